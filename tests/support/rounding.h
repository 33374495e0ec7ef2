// Integer arithmetic of the tests' reference models, written from the
// definitions: saturation to 32 bits, reduction into a signed range,
// division by a power of two rounded toward minus infinity, and rounding to
// nearest with ties to even, also of products wider than 64 bits. No shift
// of a negative value is relied on.
#pragma once

#include <cstdint>

namespace velta::test_arith {

inline int32_t sat32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// v reduced modulo 2^bits into the signed range of that width, 1 <= bits < 63.
inline int64_t wrap(int64_t v, int bits) {
    const int64_t mod = int64_t{1} << bits;
    const int64_t r = ((v % mod) + mod) % mod;
    return r >= mod / 2 ? r - mod : r;
}

// floor(x / 2^s), 0 <= s < 63.
inline int64_t floor_div_pow2(int64_t x, int s) {
    const int64_t unit = int64_t{1} << s;
    int64_t q = x / unit;
    if (x % unit < 0) q -= 1;
    return q;
}

// q rounded up by one where the remainder r of a division by 2^s (0 <= r <
// 2^s) is above one half, or exactly one half and q is odd.
inline int64_t round_quotient(int64_t q, int64_t r, int s) {
    const int64_t half = int64_t{1} << (s - 1);
    return (r > half || (r == half && q % 2 != 0)) ? q + 1 : q;
}

// x / 2^s rounded to the nearest integer, ties to the even neighbour.
inline int64_t round_half_even(int64_t x, int s) {
    const int64_t q = floor_div_pow2(x, s);
    return round_quotient(q, x - q * (int64_t{1} << s), s);
}

// x * k / 2^s rounded to the nearest integer, ties to the even neighbour,
// exactly, although the product may need up to 80 bits: |x| < 2^47,
// 16 <= s <= 48. k is split into 16-bit halves, x * k = (x * k_hi) * 2^16 +
// x * k_lo, and the quotient and remainder are taken in two steps.
inline int64_t round_product_half_even(int64_t x, uint32_t k, int s) {
    const int64_t high = x * static_cast<int64_t>(k >> 16);    // |.| < 2^63
    const int64_t low = x * static_cast<int64_t>(k & 0xFFFF);  // |.| < 2^63
    const int64_t low_q = floor_div_pow2(low, 16);
    const int64_t low_r = low - low_q * (int64_t{1} << 16);    // 0 .. 2^16 - 1
    const int64_t c = high + low_q;                            // x * k = c * 2^16 + low_r
    const int64_t q = floor_div_pow2(c, s - 16);               // = floor(x * k / 2^s)
    const int64_t r = (c - q * (int64_t{1} << (s - 16))) * (int64_t{1} << 16) + low_r;
    return round_quotient(q, r, s);
}

}  // namespace velta::test_arith
