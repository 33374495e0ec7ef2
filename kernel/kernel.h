// Internal interface shared by the kernel's own source files.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "frame/kernel_api.h"
#include "kernel/velta_kernel.h"

// The operations a simulation cycle runs through, placed in a section of
// their own that the linker gathers: their code shares few cache lines and
// pages, and it does not move when other code of the kernel changes. (How
// the hot code falls on lines and pages changes a cycle's time by several
// percent.)
#define VELTA_HOT [[gnu::section(".text.hot.velta")]]

namespace velta::kernel {

// Reports a fatal condition and ends the current run: control returns to the
// innermost guard (velta_kernel_guarded_call, which the host's run uses) and
// never to the caller. With no guard armed, the process exits with status 2.
[[noreturn]] void fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// velta_kernel_guarded_call; `quiet`: a fatal condition inside prints
// nothing, for a caller that hands the message on itself.
int guarded_call(void (*fn)(void*), void* arg, char* msg, size_t msg_size, bool quiet);

// Where reports go: the log file named by "-log", standard error otherwise.
FILE* log_stream();
void set_log_stream(FILE* stream);  // nullptr: back to standard error

// Simulated time as reports show it.
uint64_t current_time();
uint32_t current_delta();

// Recording mode: when on, operations append a line "name(args)" to the trace.
bool recording();
// With recording on, the design life-cycle operations only record and do not act.
bool recording_only();
void record(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace velta::kernel
