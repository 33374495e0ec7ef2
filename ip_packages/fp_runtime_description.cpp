// The literal-pool constant of the floating-point run-time helper package
// (value and reason: fp_runtime_values.h, docs/ip-packages.md).
#include "ip_packages/description.h"
#include "ip_packages/fp_runtime_values.h"

namespace velta::ip {

void describe_fp_runtime(design::Design& d) { d.literal("fp_runtime_join_constant", design::sl(fp_runtime::kJoinConstant)); }

}  // namespace velta::ip
