// The natural-logarithm operator of the floating-point configuration
// package: the sizing of its datapath (range-reduction iterations, the alpha
// vector, guard widths, squarer and adder widths, the per-iteration table)
// and its latency, with the adder-latency rule A(L, x) that the exponential
// and accumulator latencies share. The latency dispatcher calls the
// logarithm latency. fkern_c numbers every export one lower.
#pragma once

#include "ip_packages/fp_sizing.h"

// ---- Sizing -------------------------------------------------------------------------------

#define FP_LOG_ITERATIONS FP_CONFIG_SUB(150, 149)       // flt_pt_log_iterations (w, fw)
#define FP_LOG_ALPHAS FP_CONFIG_SUB(151, 150)           // flt_pt_log_alphas (w, fw) return the alpha vector
#define FP_LOG_ERROR_GUARD FP_CONFIG_SUB(152, 151)      // E (w, fw, alpha)
#define FP_LOG_GUARD_WIDTH FP_CONFIG_SUB(153, 152)      // G (w, fw, alpha)
#define FP_LOG_RETIRED FP_CONFIG_SUB(154, 153)          // S (w, fw, n, alpha)
#define FP_LOG_LN2_ADJUST FP_CONFIG_SUB(155, 154)       // flt_pt_log_ln2_width_adjust (w, fw)
#define FP_LOG_LN2_WIDTH FP_CONFIG_SUB(156, 155)        // (w, fw): w + 1 - the adjustment
#define FP_LOG_DIFFERENCE FP_CONFIG_SUB(157, 156)       // (a, b): a - b
#define FP_LOG_SUM FP_CONFIG_SUB(158, 157)              // (a, b, c): a + b + c
#define FP_LOG_W1 FP_CONFIG_SUB(159, 158)               // (w, fw, n, alpha)
#define FP_LOG_W2 FP_CONFIG_SUB(160, 159)               // (w, fw, n, alpha)
#define FP_LOG_SQ_IN_GUARD FP_CONFIG_SUB(161, 160)      // flt_pt_log_rr_sq_in_trunc_guard_bits (w, fw, alpha)
#define FP_LOG_W3 FP_CONFIG_SUB(162, 161)               // (w, fw, n, alpha)
#define FP_LOG_REMAINING FP_CONFIG_SUB(163, 162)        // (w, fw, n, alpha): fw - S
#define FP_LOG_SQ_OUT_GUARD FP_CONFIG_SUB(164, 163)     // flt_pt_log_hp_sq_out_guard_bits (w, fw, alpha)
#define FP_LOG_W4 FP_CONFIG_SUB(165, 164)               // (w, fw, n, alpha)
#define FP_LOG_W4_CALLED FP_CONFIG_SUB(166, 165)        // (w, fw, n, alpha): W4 through the call
#define FP_LOG_EXCESS FP_CONFIG_SUB(167, 166)           // (w, fw, n, alpha): 2S - fw
#define FP_LOG_W4_PLUS_REMAINING FP_CONFIG_SUB(168, 167)  // (w, fw, n, alpha): W4 + (fw - S)
#define FP_LOG_GUARD_PLUS_2 FP_CONFIG_SUB(169, 168)     // (w, fw, n, alpha): G + 2
#define FP_LOG_SQUARER_WIDTH FP_CONFIG_SUB(170, 169)    // (w, fw, n, alpha): max(W2, fw - S)
#define FP_LOG_MAX_W1_W4 FP_CONFIG_SUB(171, 170)        // (w, fw, n, alpha): max(W1, W4)
#define FP_LOG_SUM_WIDTH FP_CONFIG_SUB(172, 171)        // (w, fw, n, alpha): max(G + 2, (fw - S) + W4)
#define FP_LOG_MAX_W1_W4_B FP_CONFIG_SUB(173, 172)      // (w, fw, n, alpha): max(W1, W4)
#define FP_LOG_SUM_WIDTH_B FP_CONFIG_SUB(174, 173)      // (w, fw, n, alpha): max(G + 2, W4 + (fw - S))
#define FP_LOG_GUARD_PLUS_2_B FP_CONFIG_SUB(175, 174)   // (w, fw, alpha): G + 2
#define FP_LOG_STAGE_WIDTHS FP_CONFIG_SUB(176, 175)     // (w, fw, n, alpha) return the stage-width vector
#define FP_LOG_AZ_GUARD FP_CONFIG_SUB(177, 176)         // flt_pt_log_rr_general_iteration_az_guard_bits
#define FP_LOG_ITERATION_TABLE FP_CONFIG_SUB(178, 177)  // (w, fw, n, alpha) return the iteration table

// ---- Latency -------------------------------------------------------------------------------

#define FP_LOG_WIDE_PRODUCT FP_CONFIG_SUB(179, 178)      // (w, fw, L, a, z) return BOOLEAN
#define FP_LOG_SPARE_ADDER FP_CONFIG_SUB(180, 179)       // flt_pt_log_get_use_az_mult_spare_adder
#define FP_LOG_AZ_GOAL FP_CONFIG_SUB(181, 180)           // flt_pt_log_get_az_mult_optimize_goal (b)
#define FP_LOG_ADDSUB_FABRIC FP_CONFIG_SUB(182, 181)     // flt_pt_log_is_addsub_fabric (L)
#define FP_LOG_ADDER FP_CONFIG_SUB(183, 182)             // (family, L, x): A(L, x)
#define FP_LOG_ONE FP_CONFIG_SUB(184, 183)               // (family, L, w, fw): 1
#define FP_LOG_ONE_ALPHA FP_CONFIG_SUB(185, 184)         // (alpha): 1
#define FP_LOG_ITERATION_LATENCY FP_CONFIG_SUB(186, 185) // (family, L, w, fw, alpha, x, table, i)
#define FP_LOG_LATER_ITERATION FP_CONFIG_SUB(187, 186)   // (family, L, w, fw, table, i)
#define FP_LOG_RANGE_REDUCTION FP_CONFIG_SUB(188, 187)   // (family, L, w, fw, alpha, n, x): RR
#define FP_LOG_SQUARER FP_CONFIG_SUB(189, 188)           // (family, L, w, fw, x, alpha, n): SQ
#define FP_LOG_ADDER_PLUS FP_CONFIG_SUB(190, 189)        // (family, L, x)
#define FP_LOG_SHIFT_LEVELS FP_CONFIG_SUB(191, 190)      // (x): (bits(x - 2) + 1) / 2
#define FP_LOG_FINAL_ADDER FP_CONFIG_SUB(192, 191)       // (family, L, w, fw, x): FA
#define FP_LOG_EXPONENT_ADDER FP_CONFIG_SUB(193, 192)    // (family, n, x): A(0, x)
#define FP_LOG_ONE_B FP_CONFIG_SUB(194, 193)             // (): 1
#define FP_LOG_LATENCY FP_CONFIG_SUB(195, 194)           // (family, L, w, fw)

namespace velta::ip::fp_config {

// The alpha vector's and the iteration table's ranges, which every function
// taking them writes over its parameter's range on entry.
constexpr Range kAlphaRange = {0, kAlphaLength - 1, kAlphaLength, 1};
constexpr Range kTableRange = {1, kIterationCount, kIterationCount, 1};

// (w, fw, alpha)
struct AlphaFrame {
    FrameHead head;
    int32_t w;    // 0x2C
    int32_t fw;   // 0x30
    Array alpha;  // 0x34, range at 0x38
};
static_assert(offsetof(AlphaFrame, alpha) == 0x34);

// (w, fw, n, alpha)
struct AlphaCountFrame {
    FrameHead head;
    int32_t w;    // 0x2C
    int32_t fw;   // 0x30
    int32_t n;    // 0x34
    Array alpha;  // 0x38, range at 0x3C
};
static_assert(offsetof(AlphaCountFrame, alpha) == 0x38);

// flt_pt_log_alphas (w, fw)
struct AlphasFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    int32_t w;           // 0x3C
    int32_t fw;          // 0x40
};
static_assert(offsetof(AlphasFrame, fw) == 0x40);

// The iteration table (w, fw, n, alpha)
struct IterationTableFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    int32_t w;           // 0x3C
    int32_t fw;          // 0x40
    int32_t n;           // 0x44
    Array alpha;         // 0x48, range at 0x4C
};
static_assert(offsetof(IterationTableFrame, alpha) == 0x48);

// (family, L, x): the adder latencies.
struct LogAdderFrame {
    FrameHead head;
    Array family;  // 0x2C, not read
    int32_t l;     // 0x40: usage level
    int32_t x;     // 0x44
};
static_assert(offsetof(LogAdderFrame, x) == 0x44);

// (family, L, w, fw): the logarithm latency and the constant 1, the fused
// multiply-add latency and its multiplier.
struct UsageFormatFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t w;     // 0x44
    int32_t fw;    // 0x48
};
static_assert(offsetof(UsageFormatFrame, fw) == 0x48);

// (alpha) after five words that are not read.
struct AlphaOnlyFrame {
    FrameHead head;
    uint8_t unread[0x14];  // 0x2C
    Array alpha;           // 0x40, range at 0x44
};
static_assert(offsetof(AlphaOnlyFrame, alpha) == 0x40);

struct IterationLatencyFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t w;     // 0x44
    int32_t fw;    // 0x48
    Array alpha;   // 0x4C, range at 0x50
    int32_t x;     // 0x60
    Array table;   // 0x64, range at 0x68
    int32_t i;     // 0x78
};
static_assert(offsetof(IterationLatencyFrame, alpha) == 0x4C);
static_assert(offsetof(IterationLatencyFrame, x) == 0x60);
static_assert(offsetof(IterationLatencyFrame, table) == 0x64);
static_assert(offsetof(IterationLatencyFrame, i) == 0x78);

struct LaterIterationFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t w;     // 0x44
    int32_t fw;    // 0x48
    Array table;   // 0x4C, range at 0x50
    int32_t i;     // 0x60
};
static_assert(offsetof(LaterIterationFrame, table) == 0x4C);
static_assert(offsetof(LaterIterationFrame, i) == 0x60);

struct RangeReductionFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t w;     // 0x44
    int32_t fw;    // 0x48
    Array alpha;   // 0x4C, range at 0x50
    int32_t n;     // 0x60
    int32_t x;     // 0x64
};
static_assert(offsetof(RangeReductionFrame, n) == 0x60);
static_assert(offsetof(RangeReductionFrame, x) == 0x64);

struct SquarerFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t w;     // 0x44
    int32_t fw;    // 0x48
    int32_t x;     // 0x4C
    Array alpha;   // 0x50, range at 0x54
    int32_t n;     // 0x64
};
static_assert(offsetof(SquarerFrame, alpha) == 0x50);
static_assert(offsetof(SquarerFrame, n) == 0x64);

struct FinalAdderFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t l;     // 0x40
    int32_t w;     // 0x44
    int32_t fw;    // 0x48
    int32_t x;     // 0x4C
};
static_assert(offsetof(FinalAdderFrame, x) == 0x4C);

// The adder latency A(L, x) of the logarithm, exponential and accumulator
// datapaths: 1 at usage level 0 or 1 (an unsigned test: any other bit
// pattern is a higher level), else 2 below 49 bits, else 3.
constexpr bool fabric_adders(int32_t l) { return static_cast<uint32_t>(l) < 2; }
constexpr int32_t adder_latency(int32_t l, int32_t x) {
    if (fabric_adders(l)) return 1;
    return x < 49 ? 2 : 3;
}

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(int32_t, FP_LOG_ITERATIONS);
VELTA_IP_FUNCTION(void*, FP_LOG_ALPHAS);
VELTA_IP_FUNCTION(int32_t, FP_LOG_ERROR_GUARD);
VELTA_IP_FUNCTION(int32_t, FP_LOG_GUARD_WIDTH);
VELTA_IP_FUNCTION(int32_t, FP_LOG_RETIRED);
VELTA_IP_FUNCTION(int32_t, FP_LOG_LN2_ADJUST);
VELTA_IP_FUNCTION(int32_t, FP_LOG_LN2_WIDTH);
VELTA_IP_FUNCTION(int32_t, FP_LOG_DIFFERENCE);
VELTA_IP_FUNCTION(int32_t, FP_LOG_SUM);
VELTA_IP_FUNCTION(int32_t, FP_LOG_W1);
VELTA_IP_FUNCTION(int32_t, FP_LOG_W2);
VELTA_IP_FUNCTION(int32_t, FP_LOG_SQ_IN_GUARD);
VELTA_IP_FUNCTION(int32_t, FP_LOG_W3);
VELTA_IP_FUNCTION(int32_t, FP_LOG_REMAINING);
VELTA_IP_FUNCTION(int32_t, FP_LOG_SQ_OUT_GUARD);
VELTA_IP_FUNCTION(int32_t, FP_LOG_W4);
VELTA_IP_FUNCTION(int32_t, FP_LOG_W4_CALLED);
VELTA_IP_FUNCTION(int32_t, FP_LOG_EXCESS);
VELTA_IP_FUNCTION(int32_t, FP_LOG_W4_PLUS_REMAINING);
VELTA_IP_FUNCTION(int32_t, FP_LOG_GUARD_PLUS_2);
VELTA_IP_FUNCTION(int32_t, FP_LOG_SQUARER_WIDTH);
VELTA_IP_FUNCTION(int32_t, FP_LOG_MAX_W1_W4);
VELTA_IP_FUNCTION(int32_t, FP_LOG_SUM_WIDTH);
VELTA_IP_FUNCTION(int32_t, FP_LOG_MAX_W1_W4_B);
VELTA_IP_FUNCTION(int32_t, FP_LOG_SUM_WIDTH_B);
VELTA_IP_FUNCTION(int32_t, FP_LOG_GUARD_PLUS_2_B);
VELTA_IP_FUNCTION(void*, FP_LOG_STAGE_WIDTHS);
VELTA_IP_FUNCTION(int32_t, FP_LOG_AZ_GUARD);
VELTA_IP_FUNCTION(void*, FP_LOG_ITERATION_TABLE);

VELTA_IP_FUNCTION(uint8_t, FP_LOG_WIDE_PRODUCT);
VELTA_IP_FUNCTION(uint8_t, FP_LOG_SPARE_ADDER);
VELTA_IP_FUNCTION(uint8_t, FP_LOG_AZ_GOAL);
VELTA_IP_FUNCTION(uint8_t, FP_LOG_ADDSUB_FABRIC);
VELTA_IP_FUNCTION(int32_t, FP_LOG_ADDER);
VELTA_IP_FUNCTION(int32_t, FP_LOG_ONE);
VELTA_IP_FUNCTION(int32_t, FP_LOG_ONE_ALPHA);
VELTA_IP_FUNCTION(int32_t, FP_LOG_ITERATION_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_LOG_LATER_ITERATION);
VELTA_IP_FUNCTION(int32_t, FP_LOG_RANGE_REDUCTION);
VELTA_IP_FUNCTION(int32_t, FP_LOG_SQUARER);
VELTA_IP_FUNCTION(int32_t, FP_LOG_ADDER_PLUS);
VELTA_IP_FUNCTION(int32_t, FP_LOG_SHIFT_LEVELS);
VELTA_IP_FUNCTION(int32_t, FP_LOG_FINAL_ADDER);
VELTA_IP_FUNCTION(int32_t, FP_LOG_EXPONENT_ADDER);
VELTA_IP_FUNCTION(int32_t, FP_LOG_ONE_B);
VELTA_IP_FUNCTION(int32_t, FP_LOG_LATENCY);
