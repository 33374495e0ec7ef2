// Fatal conditions, the report sink and the recording mode.
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/kernel.h"

namespace velta::kernel {
namespace {

struct Guard {
    jmp_buf env;
    Guard* outer;
    bool quiet;  // the caller reports the message itself: fatal() prints nothing
};

Guard* g_guard = nullptr;
char g_last_fatal[1024] = "";
FILE* g_log = nullptr;

int g_trace_mode = 0;
std::string g_trace;

}  // namespace

FILE* log_stream() { return g_log ? g_log : stderr; }
void set_log_stream(FILE* stream) { g_log = stream; }

void fatal(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(g_last_fatal, sizeof g_last_fatal, fmt, ap);
    va_end(ap);
    if (g_guard && g_guard->quiet) longjmp(g_guard->env, 1);
    FILE* out = log_stream();
    fprintf(out, "velta: fatal: %s\n", g_last_fatal);
    fflush(out);
    if (out != stderr) {
        fprintf(stderr, "velta: fatal: %s\n", g_last_fatal);
    }
    if (g_guard) {
        longjmp(g_guard->env, 1);
    }
    exit(2);
}

bool recording() { return g_trace_mode != 0; }
bool recording_only() { return g_trace_mode == 2; }

void record(const char* fmt, ...) {
    if (!g_trace_mode) return;
    char line[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    g_trace += line;
    g_trace += '\n';
}

VELTA_HOT int guarded_call(void (*fn)(void*), void* arg, char* msg, size_t msg_size, bool quiet) {
    // A local: the guard lives exactly as long as this frame, which the
    // longjmp of fatal() returns to; nothing changes it after setjmp.
    Guard guard;
    guard.outer = g_guard;
    guard.quiet = quiet;
    g_guard = &guard;
    g_last_fatal[0] = '\0';
    volatile int failed = 0;  // volatile: set after setjmp, read after the longjmp
    if (setjmp(guard.env) == 0) {
        fn(arg);
    } else {
        failed = 1;
    }
    g_guard = guard.outer;
    if (msg && msg_size) {
        // A successful call, the usual case, only clears the message.
        if (failed) {
            snprintf(msg, msg_size, "%s", g_last_fatal);
        } else {
            msg[0] = '\0';
        }
    }
    return failed;
}

}  // namespace velta::kernel

using namespace velta::kernel;

extern "C" {

VELTA_HOT int velta_kernel_guarded_call(void (*fn)(void*), void* arg, char* msg, size_t msg_size) {
    return guarded_call(fn, arg, msg, msg_size, false);
}

const char* velta_kernel_last_fatal(void) { return g_last_fatal; }

void velta_trace_mode(int mode) { g_trace_mode = mode; }
const char* velta_trace_text(void) { return g_trace.c_str(); }
void velta_trace_clear(void) { g_trace.clear(); }

}
