// Kernel services for hosts and tests (not used by snapshot libraries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#if defined(VELTA_BUILDING_KERNEL)
#define VELTA_KERNEL_API __attribute__((visibility("default")))
#else
#define VELTA_KERNEL_API
#endif

extern "C" {

// Runs fn(arg) under a guard. Returns 0 when it returned normally, 1 when a
// fatal kernel condition ended it; the message is copied into msg (if given).
VELTA_KERNEL_API int velta_kernel_guarded_call(void (*fn)(void*), void* arg, char* msg, size_t msg_size);

// The message of the last fatal condition, or "" if there was none.
VELTA_KERNEL_API const char* velta_kernel_last_fatal(void);

// Recording mode. mode 0: off. mode 1: record the calls the libraries make
// while every operation acts as usual. mode 2: record, and let the design
// life-cycle operations (create, relocate, sensitize, ...) record only, so an
// entry point can be exercised without a design image.
VELTA_KERNEL_API void velta_trace_mode(int mode);
VELTA_KERNEL_API const char* velta_trace_text(void);  // one call per line
VELTA_KERNEL_API void velta_trace_clear(void);

// Sends reports and fatal messages to stream (nullptr: standard error), as
// the "-log" option does with its file.
VELTA_KERNEL_API void velta_kernel_set_log_stream(FILE* stream);

}
