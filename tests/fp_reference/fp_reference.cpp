// The reference models; fp_reference.h states the rules they follow.
#include "tests/fp_reference/fp_reference.h"

namespace velta::fp_ref {

namespace {

// The 24-bit significand of a normal binary32 word: the hidden 1, then the fraction.
uint64_t significand32(uint32_t w) { return (uint64_t{1} << 23) | frac32(w); }

// x / 2^n rounded toward zero, with bit 0 set when any bit shifted out was
// nonzero ("sticky").
uint64_t shift_right_sticky(uint64_t x, int n) {
    if (n == 0) return x;
    if (n >= 64) return x != 0 ? 1 : 0;
    const uint64_t lost = x & ((uint64_t{1} << n) - 1);
    return (x >> n) | (lost != 0 ? 1 : 0);
}

}  // namespace

uint32_t round_pack32(bool sign, int exp, uint64_t sig) {
    if (exp <= 0) return zero32(sign);
    // Keep bits 63..40 (24 bits); bits 39..0 decide the rounding.
    uint64_t kept = sig >> 40;
    const uint64_t rest = sig & ((uint64_t{1} << 40) - 1);
    const uint64_t half = uint64_t{1} << 39;
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    if (kept == (uint64_t{1} << 24)) {  // rounded up to 2.0
        kept >>= 1;
        ++exp;
    }
    if (exp >= 255) return inf32(sign);
    return make32(sign, static_cast<uint32_t>(exp), static_cast<uint32_t>(kept));
}

uint64_t f32_to_f64(uint32_t a) {
    const bool sign = sign32(a);
    switch (classify32(a)) {
        case FpClass::zero:
        case FpClass::denormal:
            return make64(sign, 0, 0);
        case FpClass::infinity:
            return make64(sign, kExpMax64, 0);
        case FpClass::nan:
            return (sign ? kSign64 : 0) | kQuietNaN64;
        case FpClass::normal:
            break;
    }
    // Same value: rebias the exponent, put the 23 fraction bits at the top of the 52.
    const uint32_t exp = exp32(a) - kBias32 + kBias64;
    return make64(sign, exp, uint64_t{frac32(a)} << (kFracBits64 - kFracBits32));
}

uint32_t mul_f32(uint32_t a, uint32_t b) {
    const bool sign = sign32(a) != sign32(b);
    if (is_nan32(a) || is_nan32(b)) return kQuietNaN32;
    const bool a_zero = is_flushed_zero32(a);
    const bool b_zero = is_flushed_zero32(b);
    if ((is_inf32(a) && b_zero) || (is_inf32(b) && a_zero)) return kQuietNaN32;
    if (is_inf32(a) || is_inf32(b)) return inf32(sign);
    if (a_zero || b_zero) return zero32(sign);

    // Exact product of the two 24-bit significands: 47 or 48 bits, below 2^48.
    // a * b = (p / 2^46) * 2^(ea + eb - 254). With sig = p * 2^16,
    // sig / 2^63 = p / 2^47, so a * b = (sig / 2^63) * 2^(ea + eb - 127 + 1 - 127).
    const uint64_t p = significand32(a) * significand32(b);
    uint64_t sig = p << 16;
    int exp = static_cast<int>(exp32(a) + exp32(b)) - kBias32 + 1;
    if ((sig >> 63) == 0) {  // significand product below 2: normalise by one place
        sig <<= 1;
        --exp;
    }
    return round_pack32(sign, exp, sig);
}

uint32_t add_f32(uint32_t a, uint32_t b, bool subtract) {
    if (subtract) b ^= kSign32;
    if (is_nan32(a) || is_nan32(b)) return kQuietNaN32;
    if (is_inf32(a) && is_inf32(b)) return sign32(a) == sign32(b) ? a : kQuietNaN32;
    if (is_inf32(a)) return a;
    if (is_inf32(b)) return b;
    const bool a_zero = is_flushed_zero32(a);
    const bool b_zero = is_flushed_zero32(b);
    if (a_zero && b_zero) return zero32(sign32(a) && sign32(b));
    if (a_zero) return b;
    if (b_zero) return a;

    // Both normal. Let x be the operand of larger magnitude (ties: either),
    // y the other; the sum has x's sign.
    uint32_t x = a, y = b;
    if ((y & ~kSign32) > (x & ~kSign32)) {
        x = b;
        y = a;
    }
    // Each significand at bits 62..39 of a 64-bit word: bit 63 stays free for
    // the carry of an addition, bits 38..0 are guard bits. x's word is
    // X = (x's significand in [1, 2)) * 2^62; y's is aligned to x's exponent
    // by shifting it right by the exponent difference d.
    const int d = static_cast<int>(exp32(x) - exp32(y));
    const uint64_t X = significand32(x) << 39;
    const uint64_t Y = shift_right_sticky(significand32(y) << 39, d);
    // Y is exact when d <= 39. For larger d, bits are lost below bit 0; Y is
    // then odd (sticky) and lies within less than 1 of the exact aligned
    // value, so the exact sum and X +- Y lie strictly between the same two
    // even numbers. X +- Y >= 2^62 - 2^23 then, so after normalisation (a
    // left shift by at most 2) bit 0 lies below the rounding bit at 39, and
    // every value the rounding compares with is even here: the rounded
    // result is that of the exact sum.
    const uint64_t S = sign32(x) == sign32(y) ? X + Y : X - Y;  // X >= Y, X + Y < 2^64
    if (S == 0) return 0;                                          // exact zero sum: +0

    // The sum is (S / 2^62) * 2^(ex - 127) = (S / 2^63) * 2^(ex + 1 - 127).
    uint64_t sig = S;
    int exp = static_cast<int>(exp32(x)) + 1;
    while ((sig >> 63) == 0) {
        sig <<= 1;
        --exp;
    }
    return round_pack32(sign32(x), exp, sig);
}

}  // namespace velta::fp_ref
