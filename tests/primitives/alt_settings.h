// The slice settings of the test design prim_cells_alt: the same five
// variants' code with other values in their image, to run the paths the
// floating-point builds' settings leave idle (two and four adder segments,
// automatic reset, the mask from the third operand and the rounding masks,
// the pattern from the third operand, overflow without pattern detection
// in use, the multiplier switched off, operand registers with values of
// their own, the settings-error report).
#pragma once

#include "primitives/image_data.h"

namespace prim_test {

inline velta::prim::image::SliceSettings alternative_settings(velta::prim::image::SliceVariant v) {
    namespace image = velta::prim::image;
    image::SliceSettings s = image::slice_settings(v);
    s.first_operand_register_set = "000001001000110100010101100111";   // 0x01234567
    s.first_operand_register_reset = "101010101111001101111011101111";  // 0x2ABCDEEF
    s.second_operand_register_set = "101111000011110000";               // 0x2F0F0
    s.second_operand_register_reset = "010101010101010101";             // 0x15555
    switch (v) {
    case image::SliceVariant::AddSubFirst:
        s.segment_mode = image::kTwoSegments;
        s.auto_reset = image::kAutoResetOnMatch;
        s.mask_source = image::kMaskFromThird;
        break;
    case image::SliceVariant::AddSubSecond:
        s.segment_mode = image::kFourSegments;
        s.auto_reset = image::kAutoResetOnMismatch;
        s.mask_source = image::kMaskRounding1;
        s.pattern_source = "FROM_C_";
        break;
    case image::SliceVariant::LaneLow:
        s.settings_error = true;
        s.multiplier_use = image::kMultiplyOff;
        s.mask_source = image::kMaskRounding2;
        s.pattern_detect_use = "UNUSED";
        s.pattern = "000100100011010001010110011110001001101010111100";  // 0x123456789ABC
        break;
    case image::SliceVariant::LaneHigh:
        s.pattern = "101010111100110111101111000000000000000000000000";  // 0xABCDEF000000
        s.mask = "000000000000000000000000111111111111111111111111";     // the low 24 bits hidden
        break;
    case image::SliceVariant::LaneAdder:
        s.segment_mode = image::kFourSegments;
        s.auto_reset = image::kAutoResetOnMatch;
        s.mask = std::string(48, '0');
        break;
    }
    return s;
}

}  // namespace prim_test
