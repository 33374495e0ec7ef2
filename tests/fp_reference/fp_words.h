// IEEE 754 binary32 and binary64 words as plain integers: field accessors,
// a word built from its fields, the classes of a word, and the constant
// words the reference models return. Nothing here uses floating-point
// arithmetic.
//
// binary32: bit 31 sign, bits 30..23 biased exponent (bias 127), bits 22..0
// fraction. binary64: bit 63 sign, bits 62..52 biased exponent (bias 1023),
// bits 51..0 fraction.
#pragma once

#include <cstdint>

namespace velta::fp_ref {

// binary32 fields.
constexpr uint32_t kSign32 = 0x80000000u;
constexpr uint32_t kFracMask32 = 0x007FFFFFu;
constexpr uint32_t kExpMax32 = 0xFF;
constexpr int kBias32 = 127;
constexpr int kFracBits32 = 23;

constexpr bool sign32(uint32_t w) { return (w >> 31) != 0; }
constexpr uint32_t exp32(uint32_t w) { return (w >> 23) & 0xFF; }
constexpr uint32_t frac32(uint32_t w) { return w & kFracMask32; }
// The word with these fields; exp and frac are masked to their widths.
constexpr uint32_t make32(bool sign, uint32_t exp, uint32_t frac) {
    return (sign ? kSign32 : 0) | ((exp & 0xFF) << 23) | (frac & kFracMask32);
}

// binary64 fields.
constexpr uint64_t kSign64 = uint64_t{1} << 63;
constexpr uint64_t kFracMask64 = (uint64_t{1} << 52) - 1;
constexpr uint32_t kExpMax64 = 0x7FF;
constexpr int kBias64 = 1023;
constexpr int kFracBits64 = 52;

constexpr bool sign64(uint64_t w) { return (w >> 63) != 0; }
constexpr uint32_t exp64(uint64_t w) { return static_cast<uint32_t>(w >> 52) & 0x7FF; }
constexpr uint64_t frac64(uint64_t w) { return w & kFracMask64; }
constexpr uint64_t make64(bool sign, uint32_t exp, uint64_t frac) {
    return (sign ? kSign64 : 0) | (uint64_t{exp & 0x7FF} << 52) | (frac & kFracMask64);
}

// Special words.
constexpr uint32_t kQuietNaN32 = 0x7FC00000u;                  // the only NaN the references return
constexpr uint64_t kQuietNaN64 = 0x7FF8000000000000ull;        // with the operand's sign added
constexpr uint32_t kInf32 = 0x7F800000u;
constexpr uint64_t kInf64 = 0x7FF0000000000000ull;
constexpr uint32_t kMaxNormal32 = 0x7F7FFFFFu;
constexpr uint32_t kMinNormal32 = 0x00800000u;

constexpr uint32_t zero32(bool sign) { return sign ? kSign32 : 0; }
constexpr uint32_t inf32(bool sign) { return zero32(sign) | kInf32; }

// What the IEEE encoding of a word is. "denormal" is exponent field 0 with
// a nonzero fraction; the flush rules of the references treat it as zero.
enum class FpClass { zero, denormal, normal, infinity, nan };

constexpr FpClass classify32(uint32_t w) {
    if (exp32(w) == 0) return frac32(w) == 0 ? FpClass::zero : FpClass::denormal;
    if (exp32(w) == kExpMax32) return frac32(w) == 0 ? FpClass::infinity : FpClass::nan;
    return FpClass::normal;
}

constexpr FpClass classify64(uint64_t w) {
    if (exp64(w) == 0) return frac64(w) == 0 ? FpClass::zero : FpClass::denormal;
    if (exp64(w) == kExpMax64) return frac64(w) == 0 ? FpClass::infinity : FpClass::nan;
    return FpClass::normal;
}

constexpr bool is_nan32(uint32_t w) { return classify32(w) == FpClass::nan; }
constexpr bool is_inf32(uint32_t w) { return classify32(w) == FpClass::infinity; }
constexpr bool is_normal32(uint32_t w) { return classify32(w) == FpClass::normal; }
// Exponent field 0: a zero or a denormal, both counted as zero by the flush rules.
constexpr bool is_flushed_zero32(uint32_t w) { return exp32(w) == 0; }

constexpr const char* class_name(FpClass c) {
    switch (c) {
        case FpClass::zero: return "zero";
        case FpClass::denormal: return "denormal";
        case FpClass::normal: return "normal";
        case FpClass::infinity: return "infinity";
        case FpClass::nan: return "nan";
    }
    return "?";
}

}  // namespace velta::fp_ref
