// Reference model of the table kernel's arithmetic, written from its
// definition rather than from the process code, in exact integer
// arithmetic. For a single-precision operand x:
//
//   d = f32_to_f64(x)                 (tests/fp_reference: denormals flush to
//                                      zero, NaN becomes the quiet NaN)
//   A = the 16-bit argument of d:
//       d = ±0:            the substitute, 0
//       d infinite or NaN: the mantissa's 16 rightmost bits (0 for every
//                          double a single converts to)
//       otherwise, d = M * 2^(e - 1075) with M = ±(2^52 + fraction):
//         round(M * 2^(e - 1060)) mod 2^16, rounded to nearest even; a left
//         shift of 16 or more gives 0
//   i = A div 64, f = A mod 64
//   for each table T (sine: result_a, cosine: result_b):
//       q0 = T[i], q1 = T[i + 1] (an address above 1024 reads the substitute)
//       w  = q0 + round((q1 - q0) * f / 64)            in 18 bits
//       V  = round(w / 2), saturated to 16 bits
//       result = V * 2^-14 as a binary32, +0 for V = 0
//
// round is to the nearest integer, ties to even.
#pragma once

#include <cstdint>

#include "tests/fp_reference/fp_reference.h"
#include "tests/support/rounding.h"
#include "top/table_kernel/tk_constants.h"

namespace tk_ref {

using velta::test_arith::round_half_even;
using velta::test_arith::wrap;
using velta::tk::Table;

struct Results {
    uint32_t a, b;  // result_a, result_b
};

// The argument of a double, as the kernel forms it.
inline uint16_t argument(uint64_t d) {
    const bool negative = (d >> 63) != 0;
    const int32_t e = static_cast<int32_t>((d >> 52) & 0x7FF);
    const int64_t magnitude = static_cast<int64_t>((d & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52));
    const int64_t m = negative ? -magnitude : magnitude;
    if ((d << 1) == 0) return static_cast<uint16_t>(velta::tk::kSubstitute);
    if (e == 0x7FF) return static_cast<uint16_t>(m & 0xFFFF);
    // x * 2^15 = m * 2^(e - 1075 + 15)
    const int32_t left = e - (velta::tk::kMantissaPoint - velta::tk::kArgumentScale);
    if (left >= 16) return 0;
    if (left >= 0) return static_cast<uint16_t>((m * (int64_t{1} << left)) & 0xFFFF);
    const int32_t right = -left;
    if (right >= 62) return 0;  // |x * 2^15| < 2^-8: rounds to 0
    return static_cast<uint16_t>(round_half_even(m, right) & 0xFFFF);
}

// The word a table port reads at an 11-bit address.
inline int64_t read(const Table& t, uint32_t address) {
    return t[address > 1024 ? velta::tk::kSubstituteAddress : address];
}

// The interpolated 18-bit value of table t at argument a.
inline int64_t interpolate(const Table& t, uint16_t a) {
    const uint32_t index = a >> 6, fraction = a & 63;
    const int64_t q0 = read(t, index);
    const int64_t q1 = read(t, (index + velta::tk::kPortStep) % 2048);
    const int64_t step = wrap(round_half_even((q1 - q0) * fraction, 6), 17);
    return wrap(q0 + step, 18);
}

// The lane's 16-bit value: the interpolated value halved, rounded and
// saturated.
inline int32_t lane(int64_t interpolated) {
    const int64_t v = round_half_even(interpolated, 1);
    if (v > velta::tk::kLaneMax) return velta::tk::kLaneMax;
    if (v < velta::tk::kLaneMin) return velta::tk::kLaneMin;
    return static_cast<int32_t>(v);
}

// V * 2^-14 as a binary32 word: exact, since |V| has at most 16 bits.
inline uint32_t to_binary32(int32_t v) {
    if (v == 0) return velta::tk::kZeroWord;
    const bool negative = v < 0;
    const uint32_t m = static_cast<uint32_t>(negative ? -static_cast<int64_t>(v) : v);
    int32_t msb = 31;
    while (!(m >> msb)) --msb;
    const uint32_t exponent = static_cast<uint32_t>(msb + velta::fp_ref::kBias32 - velta::tk::kResultScale);
    const uint32_t fraction = (m << (23 - msb)) & velta::fp_ref::kFracMask32;
    return velta::fp_ref::make32(negative, exponent, fraction);
}

struct Tables {
    Table sine = velta::tk::sine_table();
    Table cosine = velta::tk::cosine_table();
};

inline Results compute_from_double(uint64_t d, const Tables& t) {
    const uint16_t a = argument(d);
    return {to_binary32(lane(interpolate(t.sine, a))), to_binary32(lane(interpolate(t.cosine, a)))};
}

inline Results compute(uint32_t x, const Tables& t) { return compute_from_double(velta::fp_ref::f32_to_f64(x), t); }

// The binary32 word of k * 2^-15, the point k of the argument's grid,
// |k| <= 2^15.
inline uint32_t grid_point(int32_t k) {
    if (k == 0) return 0;
    const bool negative = k < 0;
    const uint32_t m = static_cast<uint32_t>(negative ? -k : k);
    int32_t msb = 31;
    while (!(m >> msb)) --msb;
    const uint32_t exponent = static_cast<uint32_t>(msb + velta::fp_ref::kBias32 - velta::tk::kArgumentScale);
    return velta::fp_ref::make32(negative, exponent, (m << (23 - msb)) & velta::fp_ref::kFracMask32);
}

}  // namespace tk_ref
