// The small floating-point latency package calder_v7_0_p_6f1d3dd8 (three
// latency lookups keyed by a stage name, twelve fixed values; area
// layout::packages::fp_latency) and the bus-utility package
// fennick_v2_0_p_4f3a5aaa (a width raised to a multiple of 8; no area).
// fkern_c numbers every export of both one lower.
#pragma once

#include "ip_packages/common.h"

#define FP_LATENCY_SUB(ab, c) VELTA_IP_NAME(calder_v7_0_p_6f1d3dd8_sub_, ab, c)

#define FP_LATENCY_FIRST FP_LATENCY_SUB(59, 58)   // D(fw, key, level)
#define FP_LATENCY_SECOND FP_LATENCY_SUB(60, 59)  // X(fw, key, level)
#define FP_LATENCY_THIRD FP_LATENCY_SUB(61, 60)   // K(fw, key)

// The twelve fixed-value functions, in export order.
#define FP_LATENCY_FIXED_1 FP_LATENCY_SUB(62, 61)
#define FP_LATENCY_FIXED_2 FP_LATENCY_SUB(63, 62)
#define FP_LATENCY_FIXED_3 FP_LATENCY_SUB(64, 63)
#define FP_LATENCY_FIXED_4 FP_LATENCY_SUB(65, 64)
#define FP_LATENCY_FIXED_5 FP_LATENCY_SUB(66, 65)
#define FP_LATENCY_FIXED_6 FP_LATENCY_SUB(67, 66)
#define FP_LATENCY_FIXED_7 FP_LATENCY_SUB(68, 67)
#define FP_LATENCY_FIXED_8 FP_LATENCY_SUB(69, 68)
#define FP_LATENCY_FIXED_9 FP_LATENCY_SUB(70, 69)
#define FP_LATENCY_FIXED_10 FP_LATENCY_SUB(71, 70)
#define FP_LATENCY_FIXED_11 FP_LATENCY_SUB(72, 71)
#define FP_LATENCY_FIXED_12 FP_LATENCY_SUB(73, 72)

#define BUS_UTIL_BYTE_WIDTH VELTA_IP_NAME(fennick_v2_0_p_4f3a5aaa_sub_, 55, 54)  // (x)

namespace velta::ip::fp_latency {

// The lookups: fraction width, the key (a stage name of up to 25
// characters), the usage level (first and second lookup only).
struct LookupFrame {
    FrameHead head;
    int32_t fw;     // 0x2C
    Array key;      // 0x30
    int32_t level;  // 0x44
    Array local;    // the key in a local string (1 to 25)
};
static_assert(offsetof(LookupFrame, key) == 0x30);
static_assert(offsetof(LookupFrame, level) == 0x44);

constexpr int32_t kKeyWidth = 25;

}  // namespace velta::ip::fp_latency

VELTA_IP_FUNCTION(int32_t, FP_LATENCY_FIRST);
VELTA_IP_FUNCTION(int32_t, FP_LATENCY_SECOND);
VELTA_IP_FUNCTION(int32_t, FP_LATENCY_THIRD);
VELTA_IP_FUNCTION(int32_t, BUS_UTIL_BYTE_WIDTH);
