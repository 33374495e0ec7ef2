// The fused multiply-add and accumulator latencies of the floating-point
// configuration package. The fused multiply-add is a multiplier latency plus
// the latency of an adder in a widened format; the accumulator's latency
// follows from the segmentation of its fixed-point register into 48-bit or
// narrower segments. The latency dispatcher calls both. fkern_c has no bit
// selector, so it numbers these exports two lower.
#pragma once

#include "ip_packages/fp_log.h"

#define FP_FMA_DELAY FP_CONFIG_SUB(235, 233)               // (record address, n)
#define FP_FMA_ADDER_STAGE FP_CONFIG_SUB(236, 234)         // (p1, p2, p3, family, u, w, fw) return adder-stage record
#define FP_FMA_ABOVE_ONE FP_CONFIG_SUB(237, 235)           // (x) return BOOLEAN x > 1
#define FP_FMA_SLICES FP_CONFIG_SUB(238, 236)              // (family, L) return BOOLEAN
#define FP_FMA_ADDER_CLASS FP_CONFIG_SUB(239, 237)         // (u, f)
#define FP_FMA_ADDER_LATENCY FP_CONFIG_SUB(240, 238)       // (family, L, ww, wf, -, -)
#define FP_FMA_SPAN FP_CONFIG_SUB(241, 239)                // (a, b): a - b + 1
#define FP_FMA_PRODUCT_FRACTION FP_CONFIG_SUB(242, 240)    // (-, f): 2f - 1
#define FP_FMA_MULTIPLIER_LATENCY FP_CONFIG_SUB(243, 241)  // (family, L, -, fw)
#define FP_FMA_ADDER_LATENCY_OF FP_CONFIG_SUB(244, 242)    // (family, L, ww, wf, w, fw)
#define FP_FMA_LATENCY FP_CONFIG_SUB(245, 243)             // (family, L, w, fw)
#define FP_ACC_SEGMENTS FP_CONFIG_SUB(246, 244)            // (family, L, o, im, am, lsb, rw, rfw) return segment record
#define FP_ACC_LATENCY FP_CONFIG_SUB(247, 245)             // (family, L, o, w, fw, am, im, lsb, rw, rfw)
#define FP_ACC_STAGES FP_CONFIG_SUB(248, 246)              // the same, return the stage latencies

namespace velta::ip::fp_config {

constexpr Range kAccStageRange = {0, kAccStageLength - 1, kAccStageLength, 1};

struct FmaSlicesFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
};
static_assert(offsetof(FmaSlicesFrame, l) == 0x40);

// The FMA adder latency (family, L, ww, wf, p, q), p and q not read.
struct FmaAdderFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t ww;    // 0x44: widened width
    int32_t wf;    // 0x48: widened fraction width
    int32_t p;     // 0x4C
    int32_t q;     // 0x50
};
static_assert(offsetof(FmaAdderFrame, q) == 0x50);

// The accumulator's parameters: implementation mode o, accumulator MSB am,
// input MSB im, LSB position lsb, result format (rw, rfw).
struct SegmentFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t o;     // 0x44
    int32_t im;    // 0x48
    int32_t am;    // 0x4C
    int32_t lsb;   // 0x50
    int32_t rw;    // 0x54
    int32_t rfw;   // 0x58
};
static_assert(offsetof(SegmentFrame, rfw) == 0x58);

// The accumulator latency; the stage-latency vector has the same
// parameters after its result range.
struct AccParameters {
    Array family;  // +0x00
    int32_t l;     // +0x14
    int32_t o;     // +0x18
    int32_t w;     // +0x1C
    int32_t fw;    // +0x20
    int32_t am;    // +0x24
    int32_t im;    // +0x28
    int32_t lsb;   // +0x2C
    int32_t rw;    // +0x30
    int32_t rfw;   // +0x34
};

struct AccLatencyFrame {
    FrameHead head;
    AccParameters a;  // 0x2C
};
static_assert(offsetof(AccLatencyFrame, a) + offsetof(AccParameters, l) == 0x40);
static_assert(offsetof(AccLatencyFrame, a) + offsetof(AccParameters, rfw) == 0x60);

struct AccStagesFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    AccParameters a;     // 0x3C
};
static_assert(offsetof(AccStagesFrame, a) + offsetof(AccParameters, l) == 0x50);
static_assert(offsetof(AccStagesFrame, a) + offsetof(AccParameters, rfw) == 0x70);

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(int32_t, FP_FMA_DELAY);
VELTA_IP_FUNCTION(void*, FP_FMA_ADDER_STAGE);
VELTA_IP_FUNCTION(uint8_t, FP_FMA_ABOVE_ONE);
VELTA_IP_FUNCTION(uint8_t, FP_FMA_SLICES);
VELTA_IP_FUNCTION(int32_t, FP_FMA_ADDER_CLASS);
VELTA_IP_FUNCTION(int32_t, FP_FMA_ADDER_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_FMA_SPAN);
VELTA_IP_FUNCTION(int32_t, FP_FMA_PRODUCT_FRACTION);
VELTA_IP_FUNCTION(int32_t, FP_FMA_MULTIPLIER_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_FMA_ADDER_LATENCY_OF);
VELTA_IP_FUNCTION(int32_t, FP_FMA_LATENCY);
VELTA_IP_FUNCTION(void*, FP_ACC_SEGMENTS);
VELTA_IP_FUNCTION(int32_t, FP_ACC_LATENCY);
VELTA_IP_FUNCTION(void*, FP_ACC_STAGES);
