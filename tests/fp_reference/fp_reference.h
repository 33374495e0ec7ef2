// Reference models of the floating-point operator cores: single-to-double
// conversion, single-precision multiply, single-precision add/subtract.
// They are written from IEEE 754 binary32/binary64 and the flush rules
// below, in exact integer arithmetic only (no float or double arithmetic,
// so the result does not depend on the x87 unit of a -m32 build). Tests
// compare a core's output word with these words bit for bit.
// docs/fp-reference.md states the same rules for readers of the cores.
//
// Rules common to all three
// - Every operand whose exponent field is 0 counts as a zero of its sign,
//   whatever its fraction: denormal operands are flushed to zero.
// - No result is ever denormal: a result below the normal range becomes a
//   zero of the result's sign.
// - Rounding is to nearest, ties to even, done once on the exact result.
// - A NaN result is one fixed quiet NaN; NaN payloads never propagate.
//
// f32_to_f64(a)
// - a normal: the same value as a binary64 word (always exact).
// - a = ±infinity: ±infinity.
// - a NaN (quiet or signalling, any payload): 0x7FF8000000000000 with a's
//   sign bit (quiet NaN, zero payload).
// - a exponent field 0 (±0 and every denormal): a zero of a's sign.
//
// mul_f32(a, b): the product, sign = sign(a) xor sign(b).
// Tried in this order:
// 1. a or b NaN: 0x7FC00000 (sign 0).
// 2. infinity times zero (either order; a denormal counts as zero):
//    0x7FC00000.
// 3. a or b infinite (the other nonzero finite or infinite): infinity with
//    the product's sign.
// 4. a or b zero (exponent field 0): a zero with the product's sign.
// 5. Both normal. E = the biased exponent of the exact product with its
//    significand normalised into [1, 2) (ea + eb - 127, plus 1 when the
//    significand product is 2 or more).
//    - E <= 0: a zero with the product's sign, even where rounding would
//      carry the significand up to the smallest normal.
//    - otherwise round the significand to 24 bits; a rounding carry to 2
//      raises E by one.
//    - E >= 255 after that (also by a carry out of 254): infinity with the
//      product's sign.
//
// add_f32(a, b, subtract): a + b, or a - b when subtract is set, which is
// computed as a + (b with its sign bit flipped); everything below speaks of
// b after that flip. Tried in this order:
// 1. a or b NaN: 0x7FC00000.
// 2. a and b infinite with different signs: 0x7FC00000; with the same sign:
//    that infinity.
// 3. one of them infinite: that infinity.
// 4. a and b both zero (exponent field 0): -0 when both signs are 1, else +0.
// 5. one of them zero: the other operand, unchanged.
// 6. Both normal: the exact sum, rounded once.
//    - an exact sum of zero: +0.
//    - a sum whose magnitude is below 2^-126 (biased exponent 0 or less):
//      a zero with the sum's sign. (Such a sum is exact, so rounding cannot
//      lift it into the normal range.)
//    - a rounded sum of 2^128 or more in magnitude (also by a rounding
//      carry out of exponent 254): infinity with the sum's sign.
#pragma once

#include <cstdint>

#include "tests/fp_reference/fp_words.h"

namespace velta::fp_ref {

uint64_t f32_to_f64(uint32_t a);
uint32_t mul_f32(uint32_t a, uint32_t b);
uint32_t add_f32(uint32_t a, uint32_t b, bool subtract);

// The rounding step the multiply and the add share. The exact value is
// (sig / 2^63) * 2^(exp - 127): sig has bit 63 set, so sig / 2^63 is the
// significand in [1, 2) and exp the biased exponent before rounding. Bit 0 of
// sig may be a sticky bit standing for nonzero bits further down. Returns the
// binary32 word: a zero of the given sign if exp <= 0, else sig rounded to
// 24 bits (nearest, ties to even), infinity if the exponent is then 255 or
// more.
uint32_t round_pack32(bool sign, int exp, uint64_t sig);

}  // namespace velta::fp_ref
