// The variants of the primitive cells and what sets the slice variants
// apart; shared by the design descriptions, the library and the tests.
#pragma once

#include <cstdint>

namespace velta::prim::image {

// ---- The five slice variants --------------------------------------------------

enum class SliceVariant : uint8_t {
    AddSubFirst,   // first slice of an add/subtract core
    AddSubSecond,  // second slice of an add/subtract core
    LaneLow,       // lane slice #3: low partial product
    LaneHigh,      // lane slice #4: high partial product, first operand from the cascade input
    LaneAdder,     // lane slice #5: multiplier out of use, a 48-bit adder
};

inline constexpr SliceVariant kSliceVariants[] = {SliceVariant::AddSubFirst, SliceVariant::AddSubSecond,
                                                  SliceVariant::LaneLow, SliceVariant::LaneHigh,
                                                  SliceVariant::LaneAdder};

// The name every object of a variant carries (its unit, its literals, its
// architecture subprograms).
constexpr const char* slice_hash(SliceVariant v) {
    switch (v) {
    case SliceVariant::AddSubFirst: return "c2775ebf";
    case SliceVariant::AddSubSecond: return "697ad8c2";
    case SliceVariant::LaneLow: return "5c669fd9";
    case SliceVariant::LaneHigh: return "1a36799a";
    case SliceVariant::LaneAdder: return "64d7620d";
    }
    return "";
}

// What sets the variants' code apart: lane slice #4 compares its
// first-operand source with a 7-character literal and takes the cascade
// input; lane slice #5's first adder input case 4 is the first and second
// operands concatenated, with no comparison and no warning; the second and
// fifth variants pass the mask setting with an ascending range and compute
// overflow and underflow without their setting.
constexpr bool takes_cascade_first_operand(SliceVariant v) { return v == SliceVariant::LaneHigh; }
constexpr bool concatenates_operands(SliceVariant v) { return v == SliceVariant::LaneAdder; }
constexpr bool ascending_mask(SliceVariant v) {
    return v == SliceVariant::AddSubSecond || v == SliceVariant::LaneAdder;
}
constexpr bool plain_overflow(SliceVariant v) { return ascending_mask(v); }

// The two lookup-table variants: the same cell with two truth tables.
enum class LutVariant : uint8_t { First, Second };
inline constexpr LutVariant kLutVariants[] = {LutVariant::First, LutVariant::Second};
constexpr const char* lut_hash(LutVariant v) { return v == LutVariant::First ? "a20a093c" : "c5c89c2c"; }

}  // namespace velta::prim::image
