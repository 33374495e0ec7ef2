// The register-enable mask of a floating-point operator's pipeline (200
// stage positions, true where a stage has a register) and the bit selector
// that goes with it. The register count is declared in fp_config.h.
// fkern_c has no bit selector, so it numbers the mask function two lower.
#pragma once

#include "ip_packages/fp_multiply.h"

// fkern_c compiles the bit selector as a local function that nothing calls.
#define FP_BIT_SELECTOR \
    VELTA_FKERN_PICK(calder_v7_0_p_12fa1c54_sub_217, calder_v7_0_p_12fa1c54_sub_217, bit_selector_not_exported)
#define FP_BIT_SELECTOR_LINKAGE VELTA_FKERN_PICK(VELTA_EXPORT, VELTA_EXPORT, [[maybe_unused]] static)
#define FP_REGISTER_MASK FP_CONFIG_SUB(219, 217)  // (formats, latencies, code, ...) return the mask

namespace velta::ip::fp_config {

// A requested latency of this or more carries a register pattern in its
// excess; 1000 asks for the full pipeline.
constexpr int32_t kPatternRequest = 1000000000;

struct MaskFrame {
    FrameHead head;
    Range result_range;      // 0x2C
    int32_t w1;              // 0x3C: operand1_width
    int32_t fw1;             // 0x40: operand1_fraction_width
    int32_t other_formats[4];  // 0x44 .. 0x50, not read
    int32_t rw;              // 0x54: result_width
    int32_t rfw;             // 0x58: result_fraction_width
    int32_t requested;       // 0x5C: requested_latency
    int32_t full;            // 0x60: full_latency
    int32_t code;            // 0x64: operation number mod 8
    int32_t pattern_select;  // 0x68
    int32_t u;               // 0x6C: usage_level
    int32_t mode;            // 0x70: implementation_mode
    int32_t pattern_enable;  // 0x74
    Array family;            // 0x78, range at 0x7C
    // Locals.
    Array mask;              // (0 to 199) of BOOLEAN
    Array vector;            // the pattern vector (199 downto 0)
    uint8_t found;
    uint8_t kind;
    uint8_t dsp;
    int32_t lat;
    int32_t t;
    int32_t i;
    int32_t j;
    Range loop;
};
static_assert(offsetof(MaskFrame, w1) == 0x3C);
static_assert(offsetof(MaskFrame, rw) == 0x54);
static_assert(offsetof(MaskFrame, requested) == 0x5C);
static_assert(offsetof(MaskFrame, pattern_enable) == 0x74);
static_assert(offsetof(MaskFrame, family) == 0x78);

// The bit selector's frame: the data pointer of a 6-element vector, after
// which the callee writes its formal range (5 downto 0).
struct BitSelectorFrame {
    FrameHead head;
    Array v;  // 0x2C, range at 0x30
};

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(void*, FP_REGISTER_MASK);
