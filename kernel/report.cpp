// Reports of the running design (assertions and report statements) and the
// run-time errors that end a run.
#include "kernel/report.h"

#include <cinttypes>

#include "kernel/kernel.h"

namespace velta::kernel {
namespace {

// Indexed by severity, so its order follows SEV_NOTE through SEV_FAILURE.
const char* const kSeverityNames[] = {"note", "warning", "error", "failure"};
// One count per severity, zero until the first report and again after reset_report_counts().
uint32_t g_counts[4] = {};

}  // namespace

void report(const char* text, int32_t length, int32_t severity) {
    // Checked before counting, so g_counts and kSeverityNames are only ever indexed with 0..3.
    if (severity < SEV_NOTE || severity > SEV_FAILURE) {
        fatal("report with unknown severity %d", severity);
    }
    if (length < 0) fatal("report with negative length %d", length);
    ++g_counts[severity];
    FILE* out = log_stream();
    fprintf(out, "[%" PRIu64 " ps +%u] %s: ", current_time(), current_delta(), kSeverityNames[severity]);
    // Writes exactly length bytes, so the text needs no terminating NUL.
    fwrite(text, 1, static_cast<size_t>(length), out);
    fputc('\n', out);
    fflush(out);
}

void run_time_error(const char* fmt, ...) {
    char message[512];
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(message, sizeof message, fmt, ap);
    va_end(ap);
    // vsnprintf returns the untruncated length, e.g. 600 for a longer message, which is clamped to
    // the 511 bytes actually in the buffer; a negative result reports an empty text.
    if (n < 0) n = 0;
    if (n >= static_cast<int>(sizeof message)) n = sizeof message - 1;
    report(message, n, SEV_FAILURE);
    fatal("%s", message);
}

uint32_t report_count(int32_t severity) {
    // Any other severity counts 0 rather than indexing past the array.
    return severity >= SEV_NOTE && severity <= SEV_FAILURE ? g_counts[severity] : 0;
}

void reset_report_counts() {
    for (uint32_t& c : g_counts) c = 0;
}

}  // namespace velta::kernel

using namespace velta::kernel;

extern "C" {

void qel_vhdl_report(const char* text, int32_t length, int32_t severity) { report(text, length, severity); }

void velta_kernel_set_log_stream(FILE* stream) { set_log_stream(stream); }

}  // extern "C"
