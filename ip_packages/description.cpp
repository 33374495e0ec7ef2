#include "ip_packages/description.h"

namespace velta::ip {

void describe_ip_packages(design::Design& d, fkern::Variant /*variant*/) {
    for (const auto& area : kPackageAreas) d.package(area.name, area.size);
    describe_basic_ip(d);
    describe_fp_config_helpers(d);
    describe_fp_latency(d);
    describe_mult_gen(d);
    describe_fp_runtime(d);
    describe_fp_checks(d);
}

}  // namespace velta::ip
