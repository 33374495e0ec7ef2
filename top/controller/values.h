// The values the floating-point builds' controllers hold in their images
// that we chose: the post-processing step's constants, the operation codes
// and operand constants the multiplexers select, the sign mask of fkern_b.
// They are design data: the descriptions put them into the images, and the
// reference models of tests/fkern_reference read them from here.
// docs/designs/fkern.md and the builds' documents give the reasons.
#pragma once

#include <cstdint>

namespace velta::fkern::values {

// ---- The single-precision post-processing step (fkern_a, fkern_b) --------
//
// A normal word (exponent field 1..254) is scaled by 2^kScaleExponent: the
// exponent field, widened to 18 bits with kExponentHigh above it, gets
// kExponentAddend. A sum above kUpperBound saturates to an infinity of the
// word's sign, a sum below kLowerBound to a zero of its sign; in between the
// sum is the new exponent field and the fraction is kept. Every other word
// (zeros, denormals, infinities, NaNs) passes unchanged: its class code does
// not match.
constexpr int32_t kScaleExponent = 3;

constexpr uint32_t kExponentHigh = 0;                                  // 10 elements
constexpr uint32_t kExponentAddend = kScaleExponent & 0x3FFFF;         // 18 elements, two's complement
constexpr int32_t kUpperBound = 254;                                   // 18 elements, signed
constexpr int32_t kLowerBound = 1;                                     // 18 elements, signed
constexpr uint32_t kOverflowExponent = 0xFF;                           // 8 elements: an infinity ...
constexpr uint32_t kUnderflowExponent = 0x00;                          // ... or a zero,
constexpr uint32_t kSaturatedFraction = 0;                             // 23 elements: with fraction 0

// Classification: exponent field 0x00 (test a) or 0xFF (test b), fraction 0
// or not.
constexpr uint32_t kFractionTest = 0;     // 23 elements
constexpr uint32_t kExponentTestB = 0xFF; // 8 elements
constexpr uint32_t kExponentTestA = 0x00; // 8 elements
constexpr uint32_t kXorOperand = 1;       // 1 element: pp_t1 = not pp_exp_eq_b

// 15-element class codes, one bit per class.
constexpr uint32_t kClassZero = 0x0001;
constexpr uint32_t kClassDenormal = 0x0002;
constexpr uint32_t kClassInfinity = 0x0004;
constexpr uint32_t kClassNan = 0x0008;
constexpr uint32_t kClassNormal = 0x0010;
constexpr uint32_t kClassNone = 0x0000;  // produced by no word
constexpr uint32_t kCodeAFractionZero = kClassZero;     // exponent 0x00, fraction 0
constexpr uint32_t kCodeAFractionOther = kClassDenormal;
constexpr uint32_t kCodeBFractionZero = kClassInfinity; // exponent 0xFF, fraction 0
constexpr uint32_t kCodeBFractionOther = kClassNan;
constexpr uint32_t kCodeDefault = kClassNormal;         // any other exponent
constexpr uint32_t kMatchA = kClassNormal;              // the adjusted word is used for these
constexpr uint32_t kMatchB = kClassNone;

static_assert(kExponentAddend < (1u << 18));
static_assert(kUpperBound == 254 && kLowerBound == 1, "the normal exponent range");

// ---- Operation codes of the add/subtract core with an operation input ----
//
// The core reads the last element of its 2-element operation as its
// subtract flag.
constexpr uint32_t kOpAdd = 0b00;
constexpr uint32_t kOpSubtract = 0b01;

// ---- Operand constants -------------------------------------------------------

// Every multiplexer's default (no decoded state of it is '1') and every input
// hold register's reset value: +0.0.
constexpr uint32_t kIdleOperand = 0x00000000;

// fkern_a, state 8: the two lanes scale the state-7 results by one half.
constexpr uint32_t kAScaleP = 0x3F000000;  // opb_2 in state 8: 0.5
constexpr uint32_t kAScaleQ = 0x3F000000;  // opb_3 in state 8: 0.5
// fkern_a: op_sel in states 2 and 5, in state 10, otherwise.
constexpr uint32_t kAOpFirst = kOpSubtract;
constexpr uint32_t kAOpSecond = kOpAdd;
constexpr uint32_t kAOpOther = kOpAdd;

// fkern_b, state 7: one lane scales the rotated y by two.
constexpr uint32_t kBScale = 0x40000000;   // opb_2 in state 7: 2.0
// fkern_b: op_sel in state 8, in state 4, otherwise.
constexpr uint32_t kBOpFirst = kOpSubtract;
constexpr uint32_t kBOpSecond = kOpAdd;
constexpr uint32_t kBOpOther = kOpAdd;
// fkern_b: neg_out = neg_in xor kBSignMask, the sign flipped.
constexpr uint32_t kBSignMask = 0x80000000;

}  // namespace velta::fkern::values
