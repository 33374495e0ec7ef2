/*
 * Adds the IP configuration packages to the design description: first each package area with its
 * size, in kPackageAreas order, then each topic's literal-pool constants through that topic's
 * describe function.
 */
#include "ip_packages/description.h"

namespace velta::ip {

// The variant is not read, so every build variant gets the same areas and constants.
void describe_ip_packages(design::Design& d, fkern::Variant /*variant*/) {
    for (const auto& area : kPackageAreas) d.package(area.name, area.size);
    describe_basic_ip(d);
    describe_fp_config_helpers(d);
    describe_fp_latency(d);
    describe_mult_gen(d);
    describe_fp_runtime(d);
    describe_fp_op_latency(d);
    describe_fp_checks(d);
    describe_fp_sizing(d);
    describe_fp_recip(d);
    describe_fp_log(d);
    describe_fp_multiply(d);
    describe_fp_mask(d);
    describe_fp_exp(d);
    describe_fp_fma(d);
}

}  // namespace velta::ip
