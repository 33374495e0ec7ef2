// The image values of the floating-point configuration package's helpers:
// the eight operation-code constants, the operation-code vector's initial
// value, the adder-stage record's initial constant and the report texts
// (reasons in docs/ip-packages.md).
#pragma once

#include <cstdint>

#include "ip_packages/fp_config_records.h"

namespace velta::ip::fp_config {

// V0 .. V7: the operation number mod 8 as three binary digits, most
// significant (element 2) first.
inline constexpr const char* kOpcodeValues[8] = {"000", "001", "010", "011", "100", "101", "110", "111"};
// The operation-code vector's declared initial value.
inline constexpr char kOpcodeInitial[] = "000";

// The adder-stage record before its builder writes it: every flag false
// except special_clear, every integer 0.
inline constexpr AdderStage kAdderStageInitial = {0, 0, 0, 0, 0, 0, 0, 1, 0};

inline constexpr char kBitsText[] = "bit count of a negative number: the count stays 0.";
inline constexpr char kOpcodeWidthText[] = "operation code vector: the vector width must be 3; it is not.";
inline constexpr char kOpcodeCodeText[] = "operation code vector: the code must lie in 0 to 7";
inline constexpr char kOpcodeCodeTail[] = "; initial value kept";

static_assert(sizeof kBitsText - 1 == 50 && sizeof kOpcodeWidthText - 1 == 61);
static_assert(sizeof kOpcodeCodeText - 1 == 50 && sizeof kOpcodeCodeTail - 1 == 20);

}  // namespace velta::ip::fp_config
