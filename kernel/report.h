// Reports of the running design, and run-time errors that end the run.
#pragma once

#include <cstdint>

#include "kernel/velta_kernel.h"

namespace velta::kernel {

// Writes one report line "[<time> ps +<delta>] <severity>: <text>" to the log.
void report(const char* text, int32_t length, int32_t severity);

// Reports a run-time error of the design (a failed check, a division by
// zero, ...) as a failure, then ends the run with the same message through
// fatal(). Never returns.
[[noreturn]] void run_time_error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Reports made since the last reset, per severity 0..3.
VELTA_KERNEL_API uint32_t report_count(int32_t severity);
VELTA_KERNEL_API void reset_report_counts();

}  // namespace velta::kernel
