// Reference model of the integer table kernel's arithmetic, written from its
// definition rather than from the process code. For operands a, b and a
// 16-bit phase:
//
//   idx = phase / 64, f = phase mod 64
//   for each table T:  q0 = T[idx], q1 = T[(idx + step) mod 2^11]
//                      (an address above 1024 reads T[substitute])
//                      i  = q0 + rnd((q1 - q0) * f / 2^6)        in 18 bits
//                      c  = sat16(rnd(i / 2))
//   r1 = sat32(rnd(a * ca / 2^14)),  r2 = sat32(rnd(b * ca / 2^14))
//   r3 = sat32(rnd(b * cb / 2^14)),  r4 = sat32(rnd(a * cb / 2^14))
//   out_s = sat32(r1 + r3),  out_d = sat32(r4 - r2)
//
// rnd rounds to the nearest integer, ties to the even neighbour; each sat
// gives the constant on the side that was crossed.
#pragma once

#include <cstdint>

#include "int_kernels/ikern_table/constants.h"
#include "tests/support/rounding.h"

namespace ikern_table_ref {

using ikern_table::Table;

struct Constants {
    Table a, b;               // table contents: A gives ca, B gives cb
    uint32_t port_step;       // port 1 reads this many entries after port 0
    uint16_t substitute;      // the entry an address above 1024 reads
    int32_t coefficient_max, coefficient_min;
    int32_t result_max, result_min;
};

inline Constants design_constants() {
    return {ikern_table::cosine_table(), ikern_table::sine_table(), ikern_table::kPortStep,
            ikern_table::kSubstituteAddress, ikern_table::kCoefficientMax, ikern_table::kCoefficientMin,
            ikern_table::kResultMax, ikern_table::kResultMin};
}

using velta::test_arith::round_half_even;
using velta::test_arith::wrap;

inline int64_t saturate(int64_t v, int bits, int64_t high, int64_t low) {
    if (v > (int64_t{1} << (bits - 1)) - 1) return high;
    if (v < -(int64_t{1} << (bits - 1))) return low;
    return v;
}

constexpr int kIndexShift = 6;  // the phase's fraction bits
constexpr int kProductShift = 14;

inline uint32_t index_of(uint16_t phase) { return phase >> kIndexShift; }
inline uint32_t fraction_of(uint16_t phase) { return phase & ((1u << kIndexShift) - 1); }

// The word a port reads at an 11-bit address.
inline int64_t read(const Table& t, uint32_t address, const Constants& k) {
    return t[address > 1024 ? k.substitute : address];
}

// The interpolated 18-bit value of table t at the phase.
inline int64_t interpolate(const Table& t, uint16_t phase, const Constants& k) {
    const uint32_t idx = index_of(phase);
    const int64_t q0 = read(t, idx, k);
    const int64_t q1 = read(t, (idx + k.port_step) % 2048, k);
    const int64_t p = wrap((q1 - q0) * fraction_of(phase), 23);
    const int64_t s = wrap(round_half_even(p, kIndexShift), 17);
    return wrap(s + q0, 18);
}

inline int32_t coefficient(int64_t interpolated, const Constants& k) {
    return static_cast<int32_t>(
        saturate(round_half_even(interpolated, 1), 16, k.coefficient_max, k.coefficient_min));
}

inline int32_t product(int32_t x, int32_t c, const Constants& k) {
    return static_cast<int32_t>(
        saturate(round_half_even(int64_t{x} * c, kProductShift), 32, k.result_max, k.result_min));
}

struct Results {
    int32_t ca, cb;
    int32_t r1, r2, r3, r4;
    int64_t sum, dif;  // before their saturation
    int32_t out_s, out_d;
};

inline Results compute(int32_t a, int32_t b, uint16_t phase, const Constants& k) {
    Results r;
    r.ca = coefficient(interpolate(k.a, phase, k), k);
    r.cb = coefficient(interpolate(k.b, phase, k), k);
    r.r1 = product(a, r.ca, k);
    r.r2 = product(b, r.ca, k);
    r.r3 = product(b, r.cb, k);
    r.r4 = product(a, r.cb, k);
    r.sum = int64_t{r.r1} + r.r3;
    r.dif = int64_t{r.r4} - r.r2;
    r.out_s = static_cast<int32_t>(saturate(r.sum, 32, k.result_max, k.result_min));
    r.out_d = static_cast<int32_t>(saturate(r.dif, 32, k.result_max, k.result_min));
    return r;
}

}  // namespace ikern_table_ref
