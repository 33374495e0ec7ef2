// The values the design image holds for the add/subtract core: every
// constant its processes read and every initial value chosen for it, written
// once here (docs/designs/fp-addsub.md gives the reasons).
#pragma once

#include <cstdint>
#include <string>

namespace velta::fp::addsub {

// ---- Alignment unit ---------------------------------------------------------------------

// The hidden bit put in front of each fraction: every operand that reaches
// the significand path is normal (a zero operand is kept out of the sum).
inline constexpr const char* kHiddenA = "1";
inline constexpr const char* kHiddenB = "1";
// The base multiplier (1 to 16): 2**15, so that a table entry for distance
// s multiplies by 2**(15 - s) and the shifted significand lines up with the
// kept one placed 15 elements up.
inline constexpr const char* kBaseMultiplier = "1000000000000000";
// The constant pre-shift count (1 to 5): 14, the distance the table builder
// takes off every distance from 16 on.
inline constexpr const char* kPreShiftCount = "01110";
// The operation-mode constants: Z = (c1, x, x), Y = (c2, y), X = (c3, y), so
// x = '1', y = '1' select Z = third operand, Y and X = the product; c4 fills
// the ALU mode's top two elements (0000 adds, 0011 subtracts).
inline constexpr const char* kModeC1 = "0";
inline constexpr const char* kModeC2 = "0";
inline constexpr const char* kModeC3 = "0";
inline constexpr const char* kModeC4 = "00";
// The mask builder's 48-element constant.
inline constexpr uint32_t kMaskWidth = 48;
// The table's index width: 64 entries.
inline constexpr int32_t kTableBits = 6;

// ---- Normalisation unit -----------------------------------------------------------------

// The pre-shift count (1 to 5): 16, so a sum whose top 16 elements are all
// '0' has its leading one brought into them and the count gains 16 (f1).
inline constexpr const char* kNormShiftCount = "10000";
// The four group codes of the count's two middle bits, compared in order by
// both low-bit selections: group 0 (elements 0..3) to group 3.
inline constexpr const char* kGroupCodes[4] = {"00", "01", "10", "11"};

// ---- Mantissa unit ------------------------------------------------------------------------

// The addend: Q1 above the window, Q2 = '1' at the step position (a rounding
// carry out of the significand clears it and carries into the exponent),
// P1 below the rounding position.
inline constexpr const char* kAddendP1 = "00";
inline constexpr const char* kAddendQ1 = "0";
inline constexpr const char* kAddendQ2 = "1";

// ---- Exponent and sign control unit -------------------------------------------------------

inline constexpr const char* kExtendX = "0";   // X1 .. X4: exponents and magnitudes are unsigned
inline constexpr const char* kExtendY = "00";  // Y1, Y2: both adjust operands are non-negative
// Result codes: 00 regular, 01 zero, 10 infinity, 11 not-a-number.
inline constexpr const char* kCodeRegular = "00";
inline constexpr const char* kCodeZero = "01";
inline constexpr const char* kCodeInfinity = "10";
inline constexpr const char* kCodeNaN = "11";
inline constexpr const char* kFlagsSpecial = "0000";  // F0
inline constexpr const char* kFlagsZero = "0000";     // F1
// The exponent fields the detectors compare: K1 all ones, K2 zero.
inline constexpr const char* kExponentMax = "11111111";
inline constexpr const char* kExponentZero = "00000000";

// ---- Result packing unit -----------------------------------------------------------------

inline constexpr const char* kExp1 = "00000000";  // forced exponent of a zero
inline constexpr const char* kExp2 = "11111111";  // forced exponent of an infinity or NaN
inline std::string fraction_fill(char c) { return std::string(22, c); }
inline constexpr const char* kPackTextTrue = "ON";
inline constexpr const char* kPackTextFalse = "NONE";

// ---- Datapath unit --------------------------------------------------------------------------

inline constexpr uint32_t kFeatureFields = 30;
inline constexpr const char* kFeatureFamily = "rova";
inline constexpr const char* kFeatureNote = "Add/subtract: no slice adder for this family and format; defaults.";

// ---- Outer unit ----------------------------------------------------------------------------

// An operand register that was never loaded (all 'U') or holds 'X' reads as
// +0, an operation register likewise as addition.
inline constexpr char kSubstituteFirst = 'U';
inline constexpr char kSubstituteSecond = 'X';
inline constexpr char kSubstituteValue = '0';
inline constexpr const char* kOperationPrefix = "000000";
inline constexpr const char* kOperationDefault = "00000000";

}  // namespace velta::fp::addsub
