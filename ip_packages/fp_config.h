// The floating-point operator configuration package calder_v7_0_p_12fa1c54:
// its exports, the frame records others fill to call them, and the records
// they return. Its package area is layout::packages::fp_config. fkern_c
// numbers the exports up to the register count lower (see each name).
#pragma once

#include "ip_packages/common.h"
#include "ip_packages/fp_config_records.h"

#define FP_CONFIG_SUB(ab, c) VELTA_IP_NAME(calder_v7_0_p_12fa1c54_sub_, ab, c)

// ---- Helpers, precision tests and operation code --------------------------------------

#define FP_CONFIG_EXPONENT_BIAS FP_CONFIG_SUB(103, 102)  // (w, fw)
#define FP_CONFIG_BITS FP_CONFIG_SUB(104, 103)           // bits(n)
#define FP_CONFIG_MAXIMUM FP_CONFIG_SUB(105, 104)        // (a, b)
#define FP_CONFIG_MINIMUM FP_CONFIG_SUB(106, 105)        // (a, b)
#define FP_CONFIG_OPCODE_VECTOR FP_CONFIG_SUB(107, 106)  // (code, width) return std_logic_vector(2 downto 0)
#define FP_CONFIG_TWO FP_CONFIG_SUB(108, 107)            // (family) return 2
#define FP_CONFIG_FLAG_COUNT FP_CONFIG_SUB(109, 108)     // (flags 1 .. 18)
#define FP_CONFIG_OPCODE FP_CONFIG_SUB(110, 109)         // (flags 1 .. 18) return std_logic_vector(2 downto 0)
#define FP_CONFIG_ADDER_DELAY FP_CONFIG_SUB(111, 110)    // (record address, fw)
#define FP_CONFIG_MODE_CODE FP_CONFIG_SUB(112, 111)      // (b : BOOLEAN)
#define FP_CONFIG_ADDER_STAGE FP_CONFIG_SUB(113, 112)    // (p1, p2, p3, family, u, w, fw) return adder-stage record
#define FP_CONFIG_POSITIVE FP_CONFIG_SUB(114, 113)       // (n) return BOOLEAN
#define FP_CONFIG_ADDER_CLASS FP_CONFIG_SUB(115, 114)    // (u, fw)
#define FP_CONFIG_ONE FP_CONFIG_SUB(116, 115)            // (family) return 1
#define FP_CONFIG_ONE_B FP_CONFIG_SUB(117, 116)          // (family) return 1
#define FP_CONFIG_IS_SINGLE FP_CONFIG_SUB(130, 129)      // flt_pt_is_single_precision (w, fw)
#define FP_CONFIG_IS_DOUBLE FP_CONFIG_SUB(131, 130)      // flt_pt_is_double_precision (w, fw)
#define FP_CONFIG_IDENTITY FP_CONFIG_SUB(132, 131)       // (n)

// ---- Register count (the run-time helper package's mask count calls it) ---------------

#define FP_CONFIG_REGISTER_COUNT FP_CONFIG_SUB(218, 216)  // (mask, start, count)

namespace velta::ip::fp_config {

// Single and double precision: (width, fraction width counting the hidden bit).
constexpr bool is_single(int32_t w, int32_t fw) { return w == 32 && fw == 24; }
constexpr bool is_double(int32_t w, int32_t fw) { return w == 64 && fw == 53; }

// The 18 operation flags, flag k at index k - 1.
constexpr uint32_t kFlagCount = 18;

// ---- Frame records ---------------------------------------------------------------------

// bits(n) with its locals.
struct BitsFrame {
    FrameHead head;
    int32_t n;      // 0x2C
    int32_t count;  // local
    int32_t v;      // local: the working copy
};
static_assert(offsetof(BitsFrame, n) == 0x2C);

struct OpcodeVectorFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    int32_t code;        // 0x3C
    int32_t width;       // 0x40
    uint8_t* local;      // the 3-element local vector
};
static_assert(offsetof(OpcodeVectorFrame, code) == 0x3C);
static_assert(offsetof(OpcodeVectorFrame, width) == 0x40);

struct OpcodeFrame {
    FrameHead head;
    Range result_range;         // 0x2C
    int32_t flags[kFlagCount];  // 0x3C + 4(k - 1)
    int32_t number;             // local: the operation number
    int32_t code;               // local: the number mod 8
};
static_assert(offsetof(OpcodeFrame, flags) == 0x3C);

struct AdderDelayFrame {
    FrameHead head;
    const AdderStage* record;  // 0x2C
    int32_t fw;                // 0x30
};
static_assert(offsetof(AdderDelayFrame, fw) == 0x30);

struct AdderStageFrame {
    FrameHead head;
    int32_t p1;     // 0x2C
    int32_t p2;     // 0x30
    int32_t p3;     // 0x34
    Array family;   // 0x38
    int32_t u;      // 0x4C: usage level
    int32_t w;      // 0x50
    int32_t fw;     // 0x54
};
static_assert(offsetof(AdderStageFrame, family) == 0x38);
static_assert(offsetof(AdderStageFrame, u) == 0x4C);
static_assert(offsetof(AdderStageFrame, fw) == 0x54);

// Register count (mask, start, count): the caller writes the mask's data
// pointer; the callee writes its formal range (0 to 199) after it.
struct RegisterCountFrame {
    FrameHead head;
    Array mask;     // 0x2C: data pointer, range at 0x30
    int32_t start;  // 0x40
    int32_t count;  // 0x44
    int32_t result; // local
    int32_t i;      // local: the loop variable
    Range loop;
};
static_assert(offsetof(RegisterCountFrame, start) == 0x40);
static_assert(offsetof(RegisterCountFrame, count) == 0x44);

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_EXPONENT_BIAS);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_BITS);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_MAXIMUM);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_MINIMUM);
VELTA_IP_FUNCTION(void*, FP_CONFIG_OPCODE_VECTOR);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_TWO);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_FLAG_COUNT);
VELTA_IP_FUNCTION(void*, FP_CONFIG_OPCODE);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_ADDER_DELAY);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_MODE_CODE);
VELTA_IP_FUNCTION(void*, FP_CONFIG_ADDER_STAGE);
VELTA_IP_FUNCTION(uint8_t, FP_CONFIG_POSITIVE);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_ADDER_CLASS);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_ONE);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_ONE_B);
VELTA_IP_FUNCTION(uint8_t, FP_CONFIG_IS_SINGLE);
VELTA_IP_FUNCTION(uint8_t, FP_CONFIG_IS_DOUBLE);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_IDENTITY);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_REGISTER_COUNT);

namespace velta::ip::fp_config {

// The adder-stage record's width class starts by the format (2 with slices
// or from 18 fraction bits on, else 1) or, for the fused multiply-add's
// record, at 2.
enum class AdderWidthClass { ByFormat, Two };

// Every field of the adder-stage record but `delay`, by the record's rules
// for (p1, p2, p3, family, u, w, fw); the fields no rule writes keep what r
// holds. caller is the calling function's frame.
void adder_stage_fields(void* image, const uint8_t* caller, const AdderStageFrame& f, AdderStage& r,
                        AdderWidthClass start);

// The adder-stage record of (p1, p2, p3, family, u, w, fw), called from
// another function of the package, copied out of the result stack.
inline AdderStage adder_stage(void* image, void* area, const uint8_t* caller, int32_t p1, int32_t p2, int32_t p3,
                              const Array& family, int32_t u, int32_t w, int32_t fw) {
    auto f = callee_frame<AdderStageFrame>(caller);
    f.p1 = p1;
    f.p2 = p2;
    f.p3 = p3;
    f.family = family;
    f.u = u;
    f.w = w;
    f.fw = fw;
    return take_record<AdderStage>(FP_CONFIG_ADDER_STAGE(image, area, frame_bytes(f)));
}

// bits(n), called from another function of the package with its own area:
// 0 for n <= 0 (a negative n reports an error), else the number of binary
// digits of n.
inline int32_t bits(void* image, void* area, const uint8_t* caller, int32_t n) {
    auto f = callee_frame<BitsFrame>(caller);
    f.n = n;
    return FP_CONFIG_BITS(image, area, frame_bytes(f));
}

}  // namespace velta::ip::fp_config
