// The image values of the multiplier-generator configuration package: the
// records' initial constants and the report texts (reasons in
// docs/ip-packages.md).
#pragma once

#include "ip_packages/mult_gen_records.h"

namespace velta::ip::mult_gen {

// Every record starts all 0: the fields a builder does not write read as 0.
inline constexpr SliceRecord kSliceInitial{};
inline constexpr TileRecord kTileInitial{};
inline constexpr OrientedRecord kOrientedInitial{};
inline constexpr SegmentRecord kSegmentInitial{};
inline constexpr RemainderRecord kRemainderInitial{};
inline constexpr TwoRemainderRecord kTwoRemainderInitial{};

// The oriented operand record's error: before and after the family name.
inline constexpr char kOrientedTextA[] = "multiplier operand order: the name '";
inline constexpr char kOrientedTextB[] = "' has slice generation 0; no change.";
inline constexpr char kOverflowText[] = "slice overflow: invalid pair";
inline constexpr char kAllZeroText[] = "constant coefficient multiplier: the constant has no 1 bits";
// The latency function's reports.
inline constexpr char kSliceText[] =
    "multiplier latency: a slice-based multiplier needs a family with a slice generation; latency is given as 0";
inline constexpr char kTiledText[] =
    "multiplier latency: a tiled slice multiplier needs a family with a slice generation; latency is 0.";
inline constexpr char kConstant2Text[] =
    "multiplier latency: constant implementation 2 needs a family with slice generation; latency 0.";
inline constexpr char kConstant3Text[] =
    "multiplier latency: constant implementation 3 is not supported here; the latency is set to 0.";
inline constexpr char kImplementationText[] =
    "multiplier latency: constant implementation must be 0, 1, 2 or 3; latency is 0";
inline constexpr char kConstructionText[] =
    "multiplier latency: the multiplier construction must be 0, 1 or 2; latency: 0.";

static_assert(sizeof kOrientedTextA - 1 == 36 && sizeof kOrientedTextB - 1 == 36);
static_assert(sizeof kOverflowText - 1 == 28 && sizeof kAllZeroText - 1 == 59);
static_assert(sizeof kSliceText - 1 == 106 && sizeof kTiledText - 1 == 98 && sizeof kConstant2Text - 1 == 94);
static_assert(sizeof kConstant3Text - 1 == 93 && sizeof kImplementationText - 1 == 78);
static_assert(sizeof kConstructionText - 1 == 78);

}  // namespace velta::ip::mult_gen
