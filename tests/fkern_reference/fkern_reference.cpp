/*
 * Builds the three kernels' output words from fp_ref's binary32 add and multiply, so each
 * operation is rounded on its own. Each kernel first gets C and S from the given table kernel for
 * its last input, then combines its other inputs with them.
 */
#include "tests/fkern_reference/fkern_reference.h"

#include "tests/fp_reference/fp_reference.h"
#include "tests/fp_reference/fp_words.h"
#include "top/controller/values.h"

namespace velta::fkern_ref {

using fp_ref::add_f32;
using fp_ref::mul_f32;
namespace v = velta::fkern::values;

namespace {

uint32_t add(uint32_t a, uint32_t b) { return add_f32(a, b, false); }
// The third argument of add_f32 selects subtraction, so sub(a, b) rounds a - b.
uint32_t sub(uint32_t a, uint32_t b) { return add_f32(a, b, true); }
uint32_t mul(uint32_t a, uint32_t b) { return mul_f32(a, b); }

}  // namespace

uint32_t post_process(uint32_t word) {
    const uint32_t exponent = fp_ref::exp32(word);
    if (exponent == 0 || exponent == fp_ref::kExpMax32) return word;  // zeros, denormals, infinities, NaNs
    const bool sign = fp_ref::sign32(word);
    // The biased exponent moves by kScaleExponent while the fraction stays, which multiplies the
    // value exactly; with a shift of 3, exponent 127 becomes 130.
    const int32_t scaled = static_cast<int32_t>(exponent) + v::kScaleExponent;
    // 255 would be the infinity/NaN field, so anything above 254 saturates.
    if (scaled > 254) return fp_ref::inf32(sign);
    if (scaled < 1) return fp_ref::zero32(sign);
    return fp_ref::make32(sign, static_cast<uint32_t>(scaled), fp_ref::frac32(word));
}

std::array<uint32_t, 4> fkern_a(uint32_t in0, uint32_t in1, uint32_t in2, uint32_t in3, const TableKernel& table) {
    const TableResults t = table(in3);
    const uint32_t c = t.c, s = t.s;
    const uint32_t p = mul(sub(in1, in2), v::kAScaleP);
    // Only in0 is post-processed, before in1 and in2 are subtracted from it.
    const uint32_t q = mul(sub(sub(post_process(in0), in1), in2), v::kAScaleQ);
    return {q, p, add(mul(c, q), mul(s, p)), sub(mul(c, p), mul(s, q))};
}

std::array<uint32_t, 5> fkern_b(uint32_t in0, uint32_t in1, uint32_t in2, const TableKernel& table) {
    const TableResults t = table(in2);
    const uint32_t c = t.c, s = t.s;
    const uint32_t x = sub(mul(c, in0), mul(s, in1));
    const uint32_t y = add(mul(s, in0), mul(c, in1));
    const uint32_t z = mul(y, v::kBScale);
    const uint32_t post = post_process(x);
    // X fills both out0 and out3; z with kBSignMask applied stands for the header's (-Z).
    return {x, sub(z, post), sub(z ^ v::kBSignMask, post), x, y};
}

std::array<uint32_t, 2> fkern_c(uint32_t in0, uint32_t in1, uint32_t in2, const TableKernel& table) {
    const TableResults t = table(in2);
    const uint32_t c = t.c, s = t.s;
    return {sub(mul(c, in0), mul(s, in1)), add(mul(s, in0), mul(c, in1))};
}

}  // namespace velta::fkern_ref
