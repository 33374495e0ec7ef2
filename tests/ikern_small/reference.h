// Reference model of the small integer kernel's arithmetic, written from its
// definition rather than from the process code:
//
//   p     = sat32(round_half_even(b * kb / 2^15))
//   h     = a >> 1                      (arithmetic: rounds toward minus infinity)
//   out_a = a
//   out_p = sat32(p - h)
//   out_q = sat32(((kc - p) mod 2^33) - h), the differences formed in 33 bits
//
// kb is an unsigned constant (the kernel extends it by a leading '0'), kc a
// 33-bit constant.
#pragma once

#include <cstdint>

namespace ikern_small_ref {

// The product is rounded at this bit: bits below it are the fraction.
constexpr int kFractionBits = 15;

struct Constants {
    uint32_t kb;  // unsigned multiplier
    int64_t kc;   // 33-bit offset of out_q
};

struct Results {
    int32_t out_a;
    int32_t out_p;
    int32_t out_q;
};

inline int32_t sat32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// v reduced modulo 2^33 into the signed 33-bit range.
inline int64_t wrap33(int64_t v) {
    constexpr int64_t kMod = int64_t{1} << 33;
    int64_t r = ((v % kMod) + kMod) % kMod;
    return r >= kMod / 2 ? r - kMod : r;
}

// x / 2^s rounded to the nearest integer, ties to the even neighbour.
inline int64_t round_half_even(int64_t x, int s) {
    const int64_t unit = int64_t{1} << s;
    int64_t q = x / unit;
    int64_t r = x % unit;
    if (r < 0) {  // make the remainder non-negative: q = floor(x / 2^s)
        q -= 1;
        r += unit;
    }
    const int64_t half = unit / 2;
    if (r > half || (r == half && (q % 2 != 0))) q += 1;
    return q;
}

inline int32_t product_p(int32_t b, const Constants& k) {
    return sat32(round_half_even(int64_t{b} * int64_t{k.kb}, kFractionBits));
}

inline int32_t half_a(int32_t a) {
    // Floor division by 2, written without relying on the shift of a negative value.
    int64_t v = a;
    return static_cast<int32_t>(v >= 0 ? v / 2 : -((-v + 1) / 2));
}

inline Results compute(int32_t a, int32_t b, const Constants& k) {
    const int64_t p = product_p(b, k);
    const int64_t h = half_a(a);
    Results r;
    r.out_a = a;
    r.out_p = sat32(p - h);
    r.out_q = sat32(wrap33(wrap33(k.kc - p) - h));
    return r;
}

}  // namespace ikern_small_ref
