// The floating-point run-time helper package calder_v7_0_p_734c196d: six
// small functions the operator cores evaluate while they simulate (mask
// count, top-end resize, NOR reduction, boolean to integer, 3-element join,
// the rounding bit function). Its package area is layout::packages::fp_runtime;
// fkern_c numbers every export two lower.
#pragma once

#include "ip_packages/common.h"

#define FP_RUNTIME_SUB(ab, c) VELTA_IP_NAME(calder_v7_0_p_734c196d_sub_, ab, c)

#define FP_RUNTIME_MASK_COUNT FP_RUNTIME_SUB(249, 247)    // (mask, first, limit)
#define FP_RUNTIME_TOP_RESIZE FP_RUNTIME_SUB(250, 248)    // (arg, w) return std_logic_vector (w-1 downto 0)
#define FP_RUNTIME_NOR FP_RUNTIME_SUB(251, 249)           // (arg) return std_logic
#define FP_RUNTIME_BOOLEAN_INT FP_RUNTIME_SUB(252, 250)   // flt_boolean_2_integer (b)
#define FP_RUNTIME_JOIN FP_RUNTIME_SUB(253, 251)          // (p : std_logic_vector(1 downto 0)) return (2 downto 0)
#define FP_RUNTIME_BIT FP_RUNTIME_SUB(254, 252)           // (e, x, v : std_logic_vector(2 downto 0), spare)

namespace velta::ip::fp_runtime {

// Mask count: the mask's data pointer (the callee writes its range), FIRST, LIMIT.
struct MaskCountFrame {
    FrameHead head;
    Array mask;     // 0x2C: data pointer, range (0 to 199) at 0x30
    int32_t first;  // 0x40
    int32_t limit;  // 0x44
};
static_assert(offsetof(MaskCountFrame, first) == 0x40 && offsetof(MaskCountFrame, limit) == 0x44);

struct TopResizeFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    Array arg;           // 0x3C
    int32_t w;           // 0x50
    Array result;        // 0x54: the result variable (w-1 downto 0)
};
static_assert(offsetof(TopResizeFrame, w) == 0x50 && offsetof(TopResizeFrame, result) == 0x54);

struct NorFrame {
    FrameHead head;
    Array arg;        // 0x2C
    uint8_t acc;      // 0x40: the accumulator
    int32_t i;        // 0x44: the loop variable
    Range loop;
};
static_assert(offsetof(NorFrame, acc) == 0x40 && offsetof(NorFrame, i) == 0x44);

struct JoinFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    Array p;             // 0x3C: data pointer, range (1 downto 0) at 0x40
    uint8_t* local;      // 0x50: the local vector (2 downto 0)
};
static_assert(offsetof(JoinFrame, p) == 0x3C && offsetof(JoinFrame, local) == 0x50);

struct BitFrame {
    FrameHead head;
    uint8_t e;       // 0x2C
    uint8_t x;       // 0x2D
    uint8_t pad[2];
    Array v;         // 0x30: data pointer, range (2 downto 0) at 0x34
    uint8_t spare;   // 0x44: not read
    uint8_t t0;      // 0x45
    uint8_t t1;      // 0x46
    uint8_t t2;      // 0x47
    uint8_t result;  // 0x48
};
static_assert(offsetof(BitFrame, x) == 0x2D && offsetof(BitFrame, v) == 0x30);
static_assert(offsetof(BitFrame, spare) == 0x44 && offsetof(BitFrame, t0) == 0x45 && offsetof(BitFrame, result) == 0x48);

}  // namespace velta::ip::fp_runtime

VELTA_IP_FUNCTION(int32_t, FP_RUNTIME_MASK_COUNT);
VELTA_IP_FUNCTION(void*, FP_RUNTIME_TOP_RESIZE);
VELTA_IP_FUNCTION(uint8_t, FP_RUNTIME_NOR);
VELTA_IP_FUNCTION(int32_t, FP_RUNTIME_BOOLEAN_INT);
VELTA_IP_FUNCTION(void*, FP_RUNTIME_JOIN);
VELTA_IP_FUNCTION(uint8_t, FP_RUNTIME_BIT);
