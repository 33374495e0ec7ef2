// Design life cycle: creating a design from its snapshot files, binding the
// library's exports, reader links, time-zero scheduling and the main loop.
//
// The design handle that qel_create_design returns is the kernel's Design;
// the kernel passes the same pointer as the argument of sensitize and
// simulate. A failure is fatal (it ends the host's guarded call with its
// message) and leaves no half-made design behind.
#include <cinttypes>
#include <cstring>
#include <new>

#include "kernel/model.h"

using namespace velta::kernel;

namespace {

// Runs a loading step, which returns "" or its error message. The message
// is copied into `text` and every string of the step destroyed on return:
// fatal() does not return, and no destructor would run after it. A step that
// runs out of memory fails with that message; no exception reaches the
// library that called.
template <typename Step>
bool step_failed(Step&& step, char (&text)[1024]) {
    try {
        const std::string error = step();
        if (error.empty()) return false;
        snprintf(text, sizeof text, "%s", error.c_str());
    } catch (const std::bad_alloc&) {
        snprintf(text, sizeof text, "out of memory while loading the design");
    }
    return true;
}

// Runs the step and ends the operation with its error, if any.
template <typename Step>
void run_step(Step&& step) {
    char text[1024];
    if (step_failed(std::forward<Step>(step), text)) fatal("%s", text);
}

Design& design_of(void* arg, const char* operation) {
    Design* d = current_design();
    if (!d || arg != d) fatal("%s: %p is not the handle of the current design", operation, arg);
    return *d;
}

}  // namespace

extern "C" {

void* qel_create_design(const char* image_path, qel_relocate_fn relocate, qel_entry_fn sensitize,
                        qel_entry_fn simulate, int32_t zero, int32_t one, int32_t argc, char** argv) {
    if (recording()) {
        record("qel_create_design(\"%s\", %p, %p, %p, %d, %d, %d)", image_path, (void*)relocate,
               (void*)sensitize, (void*)simulate, zero, one, argc);
        for (int i = 0; i < 3; ++i) {
            record("  argv[%d] = %p \"%s\"", i, (void*)argv[i], argv[i] ? argv[i] : "(null)");
        }
        if (recording_only()) return reinterpret_cast<void*>(uintptr_t{1});
    }
    // The kernel's hot paths use SSE2 (kernel/spans.h), which every x86-64
    // processor has; a 32-bit processor without it gets a message instead
    // of an illegal instruction.
    if (!__builtin_cpu_supports("sse2")) fatal("this processor lacks SSE2, which the simulation kernel needs");
    Design* created = nullptr;
    run_step([&] {
        std::unique_ptr<Design> d;
        std::string error = load_design(image_path, relocate, argv, argc, d);
        if (error.empty()) {
            d->relocate = relocate;
            d->sensitize = sensitize;
            d->simulate = simulate;
            register_design(d.get());
            created = d.release();
        }
        return error;
    });
    return created;
}

int32_t qel_set_sv_type_file_path_name(const char* path) {
    record("qel_set_sv_type_file_path_name(\"%s\")", path);
    if (recording_only()) return 0;
    run_step([&] { return load_type_file(design(), path); });
    return 0;
}

// The kernel's heap is the C library's; the design keeps the size it asked for.
int32_t qel_heap_initialize(const char* a, const char* b, int32_t zero, int32_t size, int32_t zero2) {
    record("qel_heap_initialize(\"%s\", \"%s\", %d, 0x%x, %d)", a, b, zero, (unsigned)size, zero2);
    if (recording_only()) return 0;
    design().heap_size = static_cast<uint32_t>(size);
    return 0;
}

int32_t qel_relocate(void* image, const char* reloc_path, const char* library_path, qel_relocate_fn relocate) {
    record("qel_relocate(%p, \"%s\", \"%s\", %p)", image, reloc_path, library_path, (void*)relocate);
    if (recording_only()) return 0;
    Design& d = design();
    if (image != d.image) fatal("qel_relocate: %p is not the image of the current design", image);
    run_step([&] { return bind_library(d, reloc_path, relocate); });
    return 0;
}

int32_t qel_sensitize(void* arg, const char* reloc_path) {
    record("qel_sensitize(%p, \"%s\")", arg, reloc_path);
    if (recording_only()) return 0;
    Design& d = design_of(arg, "qel_sensitize");
    if (!d.relocated) fatal("qel_sensitize: design %s is not relocated", d.image_path.c_str());
    run_step([&] { return build_reader_links(d, reloc_path); });
    return 0;
}

int32_t qel_schedule_processes_at_time_zero(void* arg, const char* reloc_path) {
    record("qel_schedule_processes_at_time_zero(%p, \"%s\")", arg, reloc_path);
    if (recording_only()) return 0;
    Design& d = design_of(arg, "qel_schedule_processes_at_time_zero");
    if (!d.sensitized) fatal("qel_schedule_processes_at_time_zero: design %s is not sensitized", d.image_path.c_str());
    if (d.started) fatal("qel_schedule_processes_at_time_zero: design %s has already started", d.image_path.c_str());
    run_step([&] { return schedule_time_zero(d, reloc_path); });
    return 0;
}

// Runs the main loop until the current run's stop time, then returns; a
// later run continues from there.
int32_t qel_execute_processes(void) {
    record("qel_execute_processes()");
    if (recording_only()) return 0;
    run_cycles(design());
    return 0;
}

}
