// Index, slice and length checks. They return 0 when the check passes; a
// failing check reports the offending values and ends the run, so control
// never returns to the access that follows the call.
#include <cstdio>

#include "kernel/kernel.h"
#include "kernel/report.h"

using namespace velta;
using namespace velta::kernel;

namespace {

bool in_range(int32_t left, int32_t right, int32_t dir, int32_t value) {
    return dir < 0 ? right <= value && value <= left : left <= value && value <= right;
}

// "7 downto 0" or "0 to 7".
struct RangeText {
    char text[40];
    RangeText(int32_t left, int32_t right, int32_t dir) {
        snprintf(text, sizeof text, "%d %s %d", left, dir < 0 ? "downto" : "to", right);
    }
};

// The failures, out of line: a check that passes only compares.
[[noreturn, gnu::noinline, gnu::cold]] void index_error(int32_t left, int32_t right, int32_t dir, int32_t index) {
    run_time_error("index %d is out of range %s", index, RangeText(left, right, dir).text);
}

[[noreturn, gnu::noinline, gnu::cold]] void slice_error(int32_t left, int32_t right, int32_t dir, int32_t slice_left,
                                                        int32_t slice_right, int32_t slice_dir) {
    run_time_error("slice %s is out of range %s", RangeText(slice_left, slice_right, slice_dir).text,
                   RangeText(left, right, dir).text);
}

[[noreturn, gnu::noinline, gnu::cold]] void length_error(const Range* target, const Range* value) {
    run_time_error("length %d of the value does not match length %d of the target (%s)", value->length,
                   target->length, RangeText(target->left, target->right, target->dir).text);
}

}  // namespace

extern "C" {

VELTA_HOT int32_t qel_vhdl_check_range_of_index_op(int32_t left, int32_t right, int32_t dir, int32_t index) {
    if (!in_range(left, right, dir, index)) [[unlikely]]
        index_error(left, right, dir, index);
    return 0;
}

VELTA_HOT int32_t qel_vhdl_check_range_of_slice_op(int32_t left, int32_t right, int32_t dir, int32_t slice_left,
                                                   int32_t slice_right, int32_t slice_dir) {
    const bool null_slice = slice_dir < 0 ? slice_left < slice_right : slice_left > slice_right;
    if (!null_slice && !(in_range(left, right, dir, slice_left) && in_range(left, right, dir, slice_right)))
        [[unlikely]] slice_error(left, right, dir, slice_left, slice_right, slice_dir);
    return 0;
}

// The third argument is the number of dimensions; the libraries assign
// one-dimensional arrays only, so the lengths are all there is to compare.
VELTA_HOT int32_t qel_vhdl_array_compare_size(const Range* target, const Range* value, int32_t) {
    if (target->length != value->length) [[unlikely]]
        length_error(target, value);
    return 0;
}

}  // extern "C"
