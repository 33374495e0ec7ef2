// Reference model of the shift kernel's arithmetic, written from its
// definition rather than from the process code:
//
//   v     = b - c                                  (33 bits: never wraps)
//   a_sh  = a shifted left by s, kept to 32 bits   (bits past bit 31 are lost)
//   w     = (a_sh - b) - v = a_sh - 2b + c         (34 bits: never wraps)
//   out_v = sat32(round_half_even(v * kv / 2^28))
//   out_w = sat32(round_half_even(w * kw / 2^32))
//
// kv and kw are unsigned constants (the kernel extends each by a leading
// '0'); the products are rounded at the bits the kernel keeps: v's product
// at bit 28 (its bits 59..28 are the result), w's at bit 32 (bits 63..32).
#pragma once

#include <cstdint>

#include "tests/support/rounding.h"

namespace ikern_shift_ref {

constexpr int kVFractionBits = 28;
constexpr int kWFractionBits = 32;

struct Constants {
    uint32_t s;   // shift count
    uint32_t kv;  // unsigned multiplier of v
    uint32_t kw;  // unsigned multiplier of w
};

struct Results {
    int32_t out_w;
    int32_t out_v;
};

using velta::test_arith::sat32;

// a shifted left by s as a 32-bit pattern, read back as signed.
inline int32_t shifted(int32_t a, uint32_t s) {
    return s >= 32 ? 0 : static_cast<int32_t>(static_cast<uint32_t>(a) << s);
}

inline int64_t v_of(int32_t b, int32_t c) { return int64_t{b} - c; }

inline int64_t w_of(int32_t a, int32_t b, int32_t c, const Constants& k) {
    return (int64_t{shifted(a, k.s)} - b) - v_of(b, c);
}

// The rounded products before saturation.
inline int64_t rounded_v(int64_t v, const Constants& k) {
    return velta::test_arith::round_product_half_even(v, k.kv, kVFractionBits);
}
inline int64_t rounded_w(int64_t w, const Constants& k) {
    return velta::test_arith::round_product_half_even(w, k.kw, kWFractionBits);
}

inline Results compute(int32_t a, int32_t b, int32_t c, const Constants& k) {
    return {sat32(rounded_w(w_of(a, b, c, k), k)), sat32(rounded_v(v_of(b, c), k))};
}

}  // namespace ikern_shift_ref
