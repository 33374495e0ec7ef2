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

}  // namespace velta::kernel

using namespace velta::kernel;

extern "C" {

int velta_kernel_guarded_call(void (*fn)(void*), void* arg, char* msg, size_t msg_size) {
    // volatile: read after a longjmp back into this frame.
    Guard* volatile guard = static_cast<Guard*>(malloc(sizeof(Guard)));
    guard->outer = g_guard;
    g_guard = guard;
    g_last_fatal[0] = '\0';
    volatile int failed = 0;
    if (setjmp(guard->env) == 0) {
        fn(arg);
    } else {
        failed = 1;
    }
    g_guard = guard->outer;
    free(guard);
    if (msg && msg_size) {
        snprintf(msg, msg_size, "%s", failed ? g_last_fatal : "");
    }
    return failed;
}

const char* velta_kernel_last_fatal(void) { return g_last_fatal; }

void velta_trace_mode(int mode) { g_trace_mode = mode; }
const char* velta_trace_text(void) { return g_trace.c_str(); }
void velta_trace_clear(void) { g_trace.clear(); }

}
