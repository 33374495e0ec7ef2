// The IP configuration packages in the floating-point builds' design
// description: their package areas, and the literal-pool constants of each
// topic. describe_fkern (top/fkern_design.cpp) calls describe_ip_packages;
// it adds the areas and calls one describe function per topic, each kept in
// the topic's own description source.
#pragma once

#include "frame/fkern_build.h"
#include "kernel/design/description.h"

namespace velta::ip {

// Package areas, in image order, with their sizes. The bus-utility package
// has no area: its one function reads none and nothing in the library calls it.
inline constexpr struct {
    const char* name;
    uint32_t size;
} kPackageAreas[] = {
    {"basic_ip", 0x790},    // corvo_utils_v3_0_p_426cd889
    {"fp_latency", 0x20},   // calder_v7_0_p_6f1d3dd8
    {"mult_gen", 0x128},    // brannock_v12_0_p_7e864581
    {"fp_config", 0x648},   // calder_v7_0_p_12fa1c54
    {"fp_runtime", 0x660},  // calder_v7_0_p_734c196d
};

void describe_ip_packages(design::Design& d, fkern::Variant variant);

// One per topic, in literal-pool order.
void describe_basic_ip(design::Design& d);
void describe_fp_config_helpers(design::Design& d);
void describe_fp_latency(design::Design& d);
void describe_mult_gen(design::Design& d);
void describe_fp_runtime(design::Design& d);
void describe_fp_op_latency(design::Design& d);
void describe_fp_checks(design::Design& d);
void describe_fp_sizing(design::Design& d);
void describe_fp_recip(design::Design& d);
void describe_fp_multiply(design::Design& d);
void describe_fp_mask(design::Design& d);
void describe_fp_log(design::Design& d);
void describe_fp_exp(design::Design& d);
void describe_fp_fma(design::Design& d);

}  // namespace velta::ip
