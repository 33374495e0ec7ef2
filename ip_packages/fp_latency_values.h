// The image values of the small floating-point latency package: the two
// 25-character keys each lookup compares with and the fill they start from
// (reasons in docs/ip-packages.md). A key is a stage name followed by the
// fill; the exponential's functions pass the two names.
#pragma once

#include <cstdint>

namespace velta::ip::fp_latency {

// K1 and K2 before the fill: the stage names the exponential's table-stage
// latency passes (stage 3 and stage 2 of its stage-latency vector).
inline constexpr char kKey1Name[] = "exp_zm1";
inline constexpr char kKey2Name[] = "exp_lut_stage";
inline constexpr char kKeyFill = ' ';
inline constexpr uint32_t kKeyLength = 25;

static_assert(sizeof kKey1Name - 1 == 7 && sizeof kKey2Name - 1 == 13);

}  // namespace velta::ip::fp_latency
