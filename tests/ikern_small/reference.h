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

#include "tests/support/rounding.h"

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

using velta::test_arith::round_half_even;
using velta::test_arith::sat32;
using velta::test_arith::wrap;

inline int32_t product_p(int32_t b, const Constants& k) {
    return sat32(round_half_even(int64_t{b} * int64_t{k.kb}, kFractionBits));
}

inline int32_t half_a(int32_t a) { return static_cast<int32_t>(velta::test_arith::floor_div_pow2(a, 1)); }

inline Results compute(int32_t a, int32_t b, const Constants& k) {
    const int64_t p = product_p(b, k);
    const int64_t h = half_a(a);
    Results r;
    r.out_a = a;
    r.out_p = sat32(p - h);
    r.out_q = sat32(wrap(wrap(k.kc - p, 33) - h, 33));
    return r;
}

}  // namespace ikern_small_ref
