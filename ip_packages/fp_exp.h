// The exponential operator of the floating-point configuration package: its
// constants record of seventeen fixed-point formats per precision, the
// multiplier widths of its double-precision stage, the two named stage
// delays, and the thirteen stage latencies whose sum (with one maximum) is
// its latency. The latency dispatcher calls the exponential latency. fkern_c
// has no bit selector, so it numbers these exports two lower.
#pragma once

#include "ip_packages/fp_log.h"

#define FP_EXP_CONSTANTS FP_CONFIG_SUB(224, 222)         // (exp_width, frac_width, a_bits, guard_bits)
#define FP_EXP_CONSTANTS_SINGLE FP_CONFIG_SUB(225, 223)  // (): the constants of (8, 23, 10, 3)
#define FP_EXP_CONSTANTS_DOUBLE FP_CONFIG_SUB(226, 224)  // (): the constants of (11, 52, 9, 4)
#define FP_EXP_CONSTS FP_CONFIG_SUB(227, 225)            // flt_pt_exp_consts (w, fw)
#define FP_EXP_WIDTHS FP_CONFIG_SUB(228, 226)            // (e, f, a, b) return the width record
#define FP_EXP_LATENCY FP_CONFIG_SUB(229, 227)           // (family, L, x, w, fw)
#define FP_EXP_STAGES FP_CONFIG_SUB(230, 228)            // (family, L, x, w, fw) return the stage latencies
#define FP_EXP_TABLE_LATENCY FP_CONFIG_SUB(231, 229)     // (family, L, name, f, b1, b2)
#define FP_EXP_E2A_DELAY FP_CONFIG_SUB(232, 230)         // flt_pt_exp_e2a_delay (b1, b2)
#define FP_EXP_E2ZMZM1_DELAY FP_CONFIG_SUB(233, 231)     // flt_pt_exp_e2zmzm1_delay (family, L, e, f, b, a, d)
#define FP_EXP_ADDER_STAGE FP_CONFIG_SUB(234, 232)       // (L) return an adder-stage record

namespace velta::ip::fp_config {

// The range of the stage-latency vector, (0 to 12).
constexpr Range kExpStageRange = {0, kExpStageLength - 1, kExpStageLength, 1};

struct ExpTableFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    Array name;    // 0x44, range at 0x48
    int32_t f;     // 0x58: stored fraction bits
    uint8_t b1;    // 0x5C
    uint8_t b2;    // 0x5D
};
static_assert(offsetof(ExpTableFrame, name) == 0x44);
static_assert(offsetof(ExpTableFrame, f) == 0x58);
static_assert(offsetof(ExpTableFrame, b2) == 0x5D);

struct ExpDelayFrame {
    FrameHead head;
    uint8_t b1;  // 0x2C
    uint8_t b2;  // 0x2D
};
static_assert(offsetof(ExpDelayFrame, b2) == 0x2D);

struct E2zFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t e;     // 0x44
    int32_t f;     // 0x48
    int32_t b;     // 0x4C
    int32_t a;     // 0x50
    uint8_t d;     // 0x54
};
static_assert(offsetof(E2zFrame, e) == 0x44);
static_assert(offsetof(E2zFrame, d) == 0x54);

struct ExpStagesFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    Array family;        // 0x3C, range at 0x40
    int32_t l;           // 0x50
    int32_t x;           // 0x54: exp_select
    int32_t w;           // 0x58
    int32_t fw;          // 0x5C
};
static_assert(offsetof(ExpStagesFrame, family) == 0x3C);
static_assert(offsetof(ExpStagesFrame, fw) == 0x5C);

struct ExpLatencyFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t x;     // 0x44: exp_select
    int32_t w;     // 0x48
    int32_t fw;    // 0x4C
};
static_assert(offsetof(ExpLatencyFrame, x) == 0x44);
static_assert(offsetof(ExpLatencyFrame, fw) == 0x4C);

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(void*, FP_EXP_CONSTANTS);
VELTA_IP_FUNCTION(void*, FP_EXP_CONSTANTS_SINGLE);
VELTA_IP_FUNCTION(void*, FP_EXP_CONSTANTS_DOUBLE);
VELTA_IP_FUNCTION(void*, FP_EXP_CONSTS);
VELTA_IP_FUNCTION(void*, FP_EXP_WIDTHS);
VELTA_IP_FUNCTION(int32_t, FP_EXP_LATENCY);
VELTA_IP_FUNCTION(void*, FP_EXP_STAGES);
VELTA_IP_FUNCTION(int32_t, FP_EXP_TABLE_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_EXP_E2A_DELAY);
VELTA_IP_FUNCTION(int32_t, FP_EXP_E2ZMZM1_DELAY);
VELTA_IP_FUNCTION(void*, FP_EXP_ADDER_STAGE);
