// The image value of the floating-point run-time helper package: the
// 3-element constant the join starts from (reason in docs/ip-packages.md).
#pragma once

namespace velta::ip::fp_runtime {

// Element 2 (the left one) becomes the join's element 2.
inline constexpr char kJoinConstant[] = "000";

}  // namespace velta::ip::fp_runtime
