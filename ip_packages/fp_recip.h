// Widths and latency of the reciprocal (operation number 23) and reciprocal
// square root (operation number 31) operators of the floating-point
// configuration package. The latency dispatcher calls the total latency;
// everything else is called from it. fkern_c numbers every export one lower.
#pragma once

#include "ip_packages/fp_sizing.h"

#define FP_RECIP_K FP_CONFIG_SUB(133, 132)                   // flt_pt_recip_k (w, fw, op)
#define FP_RECIP_M FP_CONFIG_SUB(134, 133)                   // flt_pt_recip_m (w, fw)
#define FP_RECIP_M_WIDTH FP_CONFIG_SUB(135, 134)             // flt_pt_recip_m_width (w, fw, op)
#define FP_RECIP_SQRT_DELAY_ADJUST FP_CONFIG_SUB(136, 135)   // flt_pt_recip_sqrt_delay_adjust (op)
#define FP_RECIP_ALIGNMENT FP_CONFIG_SUB(137, 136)           // flt_pt_recip_postprocessing_plus_one_alignment
#define FP_RECIP_ADD_WIDTH FP_CONFIG_SUB(138, 137)           // flt_pt_recip_postprocessing_add_data_width
#define FP_RECIP_ESTIMATE_LATENCY FP_CONFIG_SUB(139, 138)    // (family, u, w, fw, op)
#define FP_RECIP_TABLE_LATENCY FP_CONFIG_SUB(140, 139)       // (family, u, w, fw, op)
#define FP_RECIPSQRT_MSBS_WIDTH FP_CONFIG_SUB(141, 140)      // flt_pt_recipsqrt_r_msbs_width (w, fw, op)
#define FP_RECIPSQRT_EST_WIDTH FP_CONFIG_SUB(142, 141)       // flt_pt_recipsqrt_r_initial_est_width
#define FP_RECIPSQRT_WIDTHS FP_CONFIG_SUB(143, 142)          // (w, fw, op) return square-root width record
#define FP_RECIPSQRT_CHAIN_LATENCY FP_CONFIG_SUB(144, 143)   // (family, u, w, fw, check, op)
#define FP_RECIP_CORRECTION_LATENCY FP_CONFIG_SUB(145, 144)  // (family, u, w, fw, check, op)
#define FP_RECIP_REFINEMENT_LATENCY FP_CONFIG_SUB(146, 145)  // (family, u, w, fw, check, op)
#define FP_RECIP_POST_LATENCY FP_CONFIG_SUB(147, 146)        // (family, u, w, fw, check, op)
#define FP_RECIP_OUTPUT_LATENCY FP_CONFIG_SUB(148, 147)      // (op) return 1
#define FP_RECIP_LATENCY FP_CONFIG_SUB(149, 148)             // (family, u, w, fw, op): the total

namespace velta::ip::fp_config {

// The operation numbers.
constexpr int32_t kRecipOp = 23;
constexpr int32_t kRecipSqrtOp = 31;

// The estimate and table-stage latencies and the total.
struct RecipFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t u;     // 0x40: usage level
    int32_t w;     // 0x44
    int32_t fw;    // 0x48
    int32_t op;    // 0x4C
};
static_assert(offsetof(RecipFrame, op) == 0x4C);

// The latencies that take a check flag.
struct RecipCheckFrame {
    FrameHead head;
    Array family;   // 0x2C
    int32_t u;      // 0x40
    int32_t w;      // 0x44
    int32_t fw;     // 0x48
    uint8_t check;  // 0x4C
    int32_t op;     // 0x50
};
static_assert(offsetof(RecipCheckFrame, check) == 0x4C);
static_assert(offsetof(RecipCheckFrame, op) == 0x50);

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(int32_t, FP_RECIP_K);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_M);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_M_WIDTH);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_SQRT_DELAY_ADJUST);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_ALIGNMENT);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_ADD_WIDTH);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_ESTIMATE_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_TABLE_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_RECIPSQRT_MSBS_WIDTH);
VELTA_IP_FUNCTION(int32_t, FP_RECIPSQRT_EST_WIDTH);
VELTA_IP_FUNCTION(void*, FP_RECIPSQRT_WIDTHS);
VELTA_IP_FUNCTION(int32_t, FP_RECIPSQRT_CHAIN_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_CORRECTION_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_REFINEMENT_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_POST_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_OUTPUT_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_RECIP_LATENCY);
