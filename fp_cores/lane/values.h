// The values the multiplier lane's image holds, chosen so that the lane
// computes the binary32 product under its rules; docs/designs/fp-lane.md
// gives the reason for each. Each string is std_logic, left element first.
#pragma once

namespace velta::fp::lane_values {

// ---- Lane wrapper: operand substitution --------------------------------------------
//
// An operand equal to K1 or K2 is replaced by K3. Each substitution keeps
// the product: A's two all-ones NaNs become the quiet NaN, B's two
// positive denormals become +0 (a denormal counts as a zero of its sign).
inline constexpr const char* kKA1 = "01111111111111111111111111111111";  // 0x7FFFFFFF
inline constexpr const char* kKA2 = "11111111111111111111111111111111";  // 0xFFFFFFFF
inline constexpr const char* kKA3 = "01111111110000000000000000000000";  // 0x7FC00000
inline constexpr const char* kKB1 = "00000000000000000000000000000001";  // 0x00000001
inline constexpr const char* kKB2 = "00000000011111111111111111111111";  // 0x007FFFFF
inline constexpr const char* kKB3 = "00000000000000000000000000000000";  // +0

// ---- Multiplier core ---------------------------------------------------------------------
//
// The element before each operand's fraction in a_sig24, b_sig24: the
// hidden bit (the significand unit takes the fraction alone).
inline constexpr const char* kKHA = "1";
inline constexpr const char* kKHB = "1";

// ---- Exponent and special-case unit -----------------------------------------------------
//
// The element before each exponent field in a_exp9, b_exp9 (zero extension).
inline constexpr const char* kKE1 = "0";
inline constexpr const char* kKE2 = "0";
// The exponent-field detectors' constants.
inline constexpr const char* kMaxExponent = "11111111";
inline constexpr const char* kZeroExponent = "00000000";
// The fraction comparators' constant: a zero fraction (24 elements, the
// 23-element fraction sign-extended).
inline constexpr const char* kZeroFraction = "000000000000000000000000";

// Operand class codes (spec_code). NaN and infinity times zero share the
// NaN code; two ordinary operands give K_NORMAL.
inline constexpr const char* kSC0 = "11";  // a NaN operand
inline constexpr const char* kSC1 = "11";  // infinity times zero
inline constexpr const char* kSC2 = "10";  // an infinite operand
inline constexpr const char* kSC3 = "01";  // a zero operand
inline constexpr const char* kSC4 = "00";  // ordinary operands
inline constexpr const char* kNormal = "00";

// Status patterns (overflow = (s(1) and msb) or s(3), underflow =
// (s(0) and not msb) or s(2), elements counted from the left).
inline constexpr const char* kST0 = "0000";  // a special operand: neither
inline constexpr const char* kST1 = "0001";  // exp_sum 382 and msb: overflow
inline constexpr const char* kST2 = "0000";  // exp_sum 128 and msb: a normal result

// Case codes of the exponent cases; a class code becomes '0' & code.
inline constexpr const char* kCC1 = "001";  // exp_sum below 128: zero
inline constexpr const char* kCC2 = "010";  // exp_sum 383 or more: infinity
inline constexpr const char* kCC3 = "010";  // exp_sum 382 and msb: infinity
inline constexpr const char* kCC4 = "000";  // exp_sum 128 and msb: the computed fields
inline constexpr const char* kCC5 = "001";  // exp_sum 128, no msb: zero

// The case codes the flag decoder recognises. K_CASE0 forces the largest
// finite number, which no rule of this lane asks for: no path produces its
// code (every case code starts with '0').
inline constexpr const char* kCase0 = "100";
inline constexpr const char* kCase1 = "010";  // infinity
inline constexpr const char* kCase2 = "011";  // the quiet NaN
inline constexpr const char* kCase3 = "001";  // zero

// ---- Rounding unit ----------------------------------------------------------------------
//
// add_c = K_C1 & '0' & K_C2 & K_C3: the top seven exponent bits plus 0, the
// exponent plus 129 (the exponent of a product of 2 or more, or of a
// rounding carry), and ones below the significand's last bit, through which
// the slice's carry input adds the last kept bit.
inline constexpr const char* kC1 = "0000000";
inline constexpr const char* kC2 = "10000001";
inline constexpr const char* kC3 = "00000000000000000000000001111111";
// Fraction selection (frac_sel = msb & inc_any).
inline constexpr const char* kFS0 = "11";  // msb, rounded up: sum bits 29..7
inline constexpr const char* kFS1 = "10";  // msb, not rounded up: the kept bits
inline constexpr const char* kFS2 = "01";  // no msb, carry through the last bit: sum bits 28..7 & '0'

// ---- Result packing unit -----------------------------------------------------------------
inline constexpr const char* kExpLo = "0000000";
inline constexpr const char* kExpHi = "1111111";
inline constexpr const char* kFracLo = "0000000000000000000000";
inline constexpr const char* kFracHi = "1111111111111111111111";
// The texts of its architecture subprogram (2 characters for true, 4 for false).
inline constexpr const char* kPackTextTrue = "ON";
inline constexpr const char* kPackTextFalse = "NONE";

// ---- Slice modes (operation mode Z Y X, ALU mode, input mode, carry select) ----------
inline constexpr const char* kLowOpMode = "0000101";    // slice #3: the product
inline constexpr const char* kHighOpMode = "0110101";   // slice #4: the product plus the third operand
inline constexpr const char* kAdderOpMode = "0110011";  // slice #5: the joined operands plus the third

// The side-band bits of the operator top wrapper's result channel, which
// the channel does not carry (its side-band flags are 0).
inline constexpr const char* kSideBand = "0";

}  // namespace velta::fp::lane_values
