// Records of the floating-point configuration package that its functions
// return and pass between them. Layout-independent, so that the design
// description and the tests can use them too.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/records.h"

namespace velta::ip::fp_config {

// The adder-stage record (32 bytes), returned on the result stack.
struct AdderStage {
    uint8_t dsp;            // 0
    int32_t delay;          // 4
    int32_t dsp_code;       // 8
    int32_t width_class;    // 12
    uint8_t fabric;         // 16
    uint8_t special;        // 17
    int32_t special_width;  // 20
    uint8_t special_clear;  // 24
    uint32_t spare;         // 28, never written
};
static_assert(sizeof(AdderStage) == 32);
static_assert(offsetof(AdderStage, fabric) == 16 && offsetof(AdderStage, special) == 17);
static_assert(offsetof(AdderStage, special_width) == 20 && offsetof(AdderStage, special_clear) == 24);

// The register-enable mask, array (0 to 199) of BOOLEAN: one element per
// pipeline stage, true where the stage has a register.
constexpr int32_t kMaskLength = 200;
constexpr Range kMaskRange = {0, kMaskLength - 1, kMaskLength, 1};

}  // namespace velta::ip::fp_config
