// The format checks and the generic checker of the floating-point
// configuration package: whether a floating-point or fixed-point number
// format can be built (with notes saying why not), and the checker that
// takes the whole generic set of one floating-point operator, reports every
// broken rule and returns the resolved configuration record. fkern_c numbers
// every export one lower.
#pragma once

#include "ip_packages/fp_check_values.h"
#include "ip_packages/fp_config.h"

#define FP_MIN_EXPONENT_WIDTH FP_CONFIG_SUB(211, 210)       // (x): bits(x + 2) + 1
#define FP_EXPONENT_TEST FP_CONFIG_SUB(212, 211)            // (w, fw, x) return BOOLEAN
#define FP_CONVERSION_EXPONENT_CHECK FP_CONFIG_SUB(213, 212) // (float w, fw, fixed w, fw, float name, fixed name)
#define FP_FLOAT_FORMAT_CHECK FP_CONFIG_SUB(214, 213)       // (record, w, fw, name) return BOOLEAN
#define FP_FIXED_FORMAT_CHECK FP_CONFIG_SUB(215, 214)       // (w, fw, name) return BOOLEAN
#define FP_GENERIC_CHECK FP_CONFIG_SUB(216, 215)            // (family, 67 integers) return the resolved record

namespace velta::ip::fp_checks {

// ---- Format checks -----------------------------------------------------------------------

struct ExponentTestFrame {
    FrameHead head;
    int32_t w;   // 0x2C
    int32_t fw;  // 0x30
    int32_t x;   // 0x34
};
static_assert(offsetof(ExponentTestFrame, x) == 0x34);

struct ConversionCheckFrame {
    FrameHead head;
    int32_t float_w;   // 0x2C
    int32_t float_fw;  // 0x30
    int32_t fixed_w;   // 0x34
    int32_t fixed_fw;  // 0x38: not read
    Array float_name;  // 0x3C
    Array fixed_name;  // 0x50
    uint8_t result;    // 0x64: the result variable
};
static_assert(offsetof(ConversionCheckFrame, float_name) == 0x3C);
static_assert(offsetof(ConversionCheckFrame, fixed_name) == 0x50);
static_assert(offsetof(ConversionCheckFrame, result) == 0x64);

struct FloatFormatFrame {
    FrameHead head;
    const Config* record;  // 0x2C: not read
    int32_t w;             // 0x30
    int32_t fw;            // 0x34
    Array name;            // 0x38
    uint8_t result;        // 0x4C: the result variable
};
static_assert(offsetof(FloatFormatFrame, w) == 0x30);
static_assert(offsetof(FloatFormatFrame, name) == 0x38);
static_assert(offsetof(FloatFormatFrame, result) == 0x4C);

struct FixedFormatFrame {
    FrameHead head;
    int32_t w;       // 0x2C
    int32_t fw;      // 0x30
    Array name;      // 0x34
    uint8_t result;  // 0x48: the result variable
};
static_assert(offsetof(FixedFormatFrame, name) == 0x34);
static_assert(offsetof(FixedFormatFrame, result) == 0x48);

// ---- Generic checker ---------------------------------------------------------------------

// Channel parameters of an input: presence (operands 2, 3 and the operation
// channel only), side-band flag, marker flag.
struct GenericCheckFrame {
    FrameHead head;
    Array family_name;                  // 0x2C: not read
    int32_t flag[18];                   // 0x40 + 4(k - 1): operation flag k at flag[k - 1]
    int32_t operand1_width;             // 0x88
    int32_t operand1_fraction_width;    // 0x8C
    int32_t operand2_width;             // 0x90
    int32_t operand2_fraction_width;    // 0x94
    int32_t operand3_width;             // 0x98
    int32_t operand3_fraction_width;    // 0x9C
    int32_t result_width;               // 0xA0
    int32_t result_fraction_width;      // 0xA4
    int32_t flag6_selector;             // 0xA8
    int32_t requested_latency;          // 0xAC
    int32_t implementation_mode;        // 0xB0
    int32_t usage_level;                // 0xB4
    int32_t issue_interval;             // 0xB8
    int32_t pass_through[3];            // 0xBC
    int32_t status_option[6];           // 0xC8: options 1 to 6
    int32_t register_option[2];         // 0xE0
    int32_t flow_mode;                  // 0xE8
    int32_t operand1_has_sideband;      // 0xEC
    int32_t operand1_has_marker;        // 0xF0
    int32_t operand2_present;           // 0xF4
    int32_t operand2_has_sideband;      // 0xF8
    int32_t operand2_has_marker;        // 0xFC
    int32_t operand3_present;           // 0x100
    int32_t operand3_has_sideband;      // 0x104
    int32_t operand3_has_marker;        // 0x108
    int32_t operation_present;          // 0x10C
    int32_t operation_has_sideband;     // 0x110
    int32_t operation_has_marker;       // 0x114
    int32_t result_has_sideband;        // 0x118
    int32_t result_has_marker;          // 0x11C
    int32_t result_marker_source;       // 0x120
    int32_t operand1_data_width;        // 0x124
    int32_t operand1_sideband_width;    // 0x128
    int32_t operand2_data_width;        // 0x12C
    int32_t operand2_sideband_width;    // 0x130
    int32_t operand3_data_width;        // 0x134
    int32_t operand3_sideband_width;    // 0x138
    int32_t operation_data_width;       // 0x13C
    int32_t operation_sideband_width;   // 0x140
    int32_t result_data_width;          // 0x144
    int32_t result_sideband_width;      // 0x148
    // Locals.
    Config* record;                     // 0x14C: the record under construction (scratch stack)
    int32_t sideband_sum;               // 0x150
    int32_t issue_bound;                // 0x154
    Array markers;                      // 0x158: the marker array (1 to 4)
    Array issue_operations;             // 0x16C: the 15-character string
    Array prefix;                       // 0x180: the message prefix
    int32_t selected;                   // 0x194: the number of flags equal to 1
    uint8_t valid;                      // 0x198: the configuration-valid flag
    // 0x19C: the effective values of six parameters.
    int32_t eff_operand1_has_marker;    // 0x19C
    int32_t eff_result_has_marker;      // 0x1A0
    int32_t eff_result_marker_source;   // 0x1A4
    int32_t eff_status_option_4;        // 0x1A8
    int32_t eff_operand2_present;       // 0x1AC
    int32_t eff_operand3_present;       // 0x1B0
};
static_assert(offsetof(GenericCheckFrame, flag) == 0x40);
static_assert(offsetof(GenericCheckFrame, operand1_width) == 0x88);
static_assert(offsetof(GenericCheckFrame, result_fraction_width) == 0xA4);
static_assert(offsetof(GenericCheckFrame, issue_interval) == 0xB8);
static_assert(offsetof(GenericCheckFrame, status_option) == 0xC8);
static_assert(offsetof(GenericCheckFrame, flow_mode) == 0xE8);
static_assert(offsetof(GenericCheckFrame, operation_present) == 0x10C);
static_assert(offsetof(GenericCheckFrame, result_marker_source) == 0x120);
static_assert(offsetof(GenericCheckFrame, result_sideband_width) == 0x148);
static_assert(offsetof(GenericCheckFrame, record) == 0x14C);
static_assert(offsetof(GenericCheckFrame, markers) == 0x158);
static_assert(offsetof(GenericCheckFrame, issue_operations) == 0x16C);
static_assert(offsetof(GenericCheckFrame, prefix) == 0x180);
static_assert(offsetof(GenericCheckFrame, selected) == 0x194);
static_assert(offsetof(GenericCheckFrame, valid) == 0x198);
static_assert(offsetof(GenericCheckFrame, eff_operand1_has_marker) == 0x19C);
static_assert(offsetof(GenericCheckFrame, eff_operand3_present) == 0x1B0);

}  // namespace velta::ip::fp_checks

VELTA_IP_FUNCTION(int32_t, FP_MIN_EXPONENT_WIDTH);
VELTA_IP_FUNCTION(uint8_t, FP_EXPONENT_TEST);
VELTA_IP_FUNCTION(uint8_t, FP_CONVERSION_EXPONENT_CHECK);
VELTA_IP_FUNCTION(uint8_t, FP_FLOAT_FORMAT_CHECK);
VELTA_IP_FUNCTION(uint8_t, FP_FIXED_FORMAT_CHECK);
VELTA_IP_FUNCTION(void*, FP_GENERIC_CHECK);
