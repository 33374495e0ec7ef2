// The math_real functions (IEEE 1076.2) that the kernel implements for the
// generated code: CEIL and LOG2. X lies at frame + 0x30, the result returns
// as a double.
#include <cmath>

#include "kernel/ieee_ops.h"

using namespace velta;
using namespace velta::kernel::ieee;

namespace {
constexpr uint32_t kX = 0x30;
}  // namespace

extern "C" {

// CEIL. A value between -1.0 and 0.0 gives +0.0, as the package's own
// computation does; -0.0 stays -0.0.
double qel_ieee_math_real_ceil(void*, void*, uint8_t* frame) {
    double x = real_param(frame, kX);
    double r = std::ceil(x);
    return r == 0.0 && x != 0.0 ? 0.0 : r;
}

// LOG2 of X <= 0.0 reports an error and returns REAL'LOW.
double qel_ieee_math_real_log2(void*, void*, uint8_t* frame) {
    double x = real_param(frame, kX);
    if (x <= 0.0) {
        report_text("X <= 0.0 in LOG2(X)", SEV_ERROR);
        return kRealLeft;
    }
    return std::log2(x);
}

}  // extern "C"
