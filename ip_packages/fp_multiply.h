// The multiplier of the floating-point multiply operator: its structure
// (general logic or multiply-accumulate slices, and their arrangement), its
// configuration record and pipeline stages, the multiply latency the
// latency dispatcher calls, and the multiplier class the register-enable
// mask reads. fkern_c numbers every export one lower.
#pragma once

#include "ip_packages/fp_sizing.h"

#define FP_MULT_STRUCTURE FP_CONFIG_SUB(198, 197)       // (family, a, u, w, fw) return structure code 0 .. 5
#define FP_MULT_XMULT_TYPE FP_CONFIG_SUB(199, 198)      // flt_pt_get_xmult_type (fw, family, u)
#define FP_MULT_USAGE_FLAG FP_CONFIG_SUB(200, 199)      // (n) return BOOLEAN
#define FP_MULT_CONFIG FP_CONFIG_SUB(201, 200)          // (family, a, u, w, fw) return multiplier configuration
#define FP_MULT_CLASS FP_CONFIG_SUB(202, 201)           // (family, a, u, w, fw) return class 0 .. 6
#define FP_MULTIPLY_LATENCY FP_CONFIG_SUB(203, 202)     // (w, fw, family, a, u)
#define FP_MULTIPLY_RECORD FP_CONFIG_SUB(204, 203)      // (family, a, u, w, fw) return multiply latency record

namespace velta::ip::fp_config {

// The structure code, the configuration, the class and the latency record:
// (family, implementation mode a, usage level u, w, fw).
struct MultiplyFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t a;     // 0x40
    int32_t u;     // 0x44
    int32_t w;     // 0x48
    int32_t fw;    // 0x4C
};
static_assert(offsetof(MultiplyFrame, a) == 0x40);
static_assert(offsetof(MultiplyFrame, fw) == 0x4C);

struct XmultTypeFrame {
    FrameHead head;
    int32_t fw;    // 0x2C
    Array family;  // 0x30, not read
    int32_t u;     // 0x44
};
static_assert(offsetof(XmultTypeFrame, family) == 0x30);
static_assert(offsetof(XmultTypeFrame, u) == 0x44);

struct MultiplyLatencyFrame {
    FrameHead head;
    int32_t w;     // 0x2C
    int32_t fw;    // 0x30
    Array family;  // 0x34
    int32_t a;     // 0x48
    int32_t u;     // 0x4C
};
static_assert(offsetof(MultiplyLatencyFrame, family) == 0x34);
static_assert(offsetof(MultiplyLatencyFrame, u) == 0x4C);

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(uint8_t, FP_MULT_STRUCTURE);
VELTA_IP_FUNCTION(int32_t, FP_MULT_XMULT_TYPE);
VELTA_IP_FUNCTION(uint8_t, FP_MULT_USAGE_FLAG);
VELTA_IP_FUNCTION(void*, FP_MULT_CONFIG);
VELTA_IP_FUNCTION(uint8_t, FP_MULT_CLASS);
VELTA_IP_FUNCTION(int32_t, FP_MULTIPLY_LATENCY);
VELTA_IP_FUNCTION(void*, FP_MULTIPLY_RECORD);

namespace velta::ip::fp_config {

// A function of (family, a, u, w, fw), called from another function of the package.
template <auto Fn>
auto multiply_call(void* image, void* area, const uint8_t* caller, const Array& family, int32_t a, int32_t u,
                   int32_t w, int32_t fw) {
    auto f = callee_frame<MultiplyFrame>(caller);
    f.family = family;
    f.a = a;
    f.u = u;
    f.w = w;
    f.fw = fw;
    return Fn(image, area, frame_bytes(f));
}

}  // namespace velta::ip::fp_config
