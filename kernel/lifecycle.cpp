// Design life cycle: creating a design from its snapshot files, binding the
// library's exports, reader links, time-zero scheduling and the main loop.
#include <cinttypes>

#include "kernel/kernel.h"

using namespace velta::kernel;

namespace velta::kernel {
uint64_t current_time() { return 0; }
uint32_t current_delta() { return 0; }
}  // namespace velta::kernel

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
    QEL_NOT_YET("qel_create_design");
}

int32_t qel_set_sv_type_file_path_name(const char* path) {
    record("qel_set_sv_type_file_path_name(\"%s\")", path);
    if (recording_only()) return 0;
    QEL_NOT_YET("qel_set_sv_type_file_path_name");
}

int32_t qel_heap_initialize(const char* a, const char* b, int32_t zero, int32_t size, int32_t zero2) {
    record("qel_heap_initialize(\"%s\", \"%s\", %d, 0x%x, %d)", a, b, zero, (unsigned)size, zero2);
    if (recording_only()) return 0;
    QEL_NOT_YET("qel_heap_initialize");
}

int32_t qel_relocate(void* image, const char* reloc_path, const char* library_path, qel_relocate_fn relocate) {
    record("qel_relocate(%p, \"%s\", \"%s\", %p)", image, reloc_path, library_path, (void*)relocate);
    if (recording_only()) return 0;
    QEL_NOT_YET("qel_relocate");
}

int32_t qel_sensitize(void* arg, const char* reloc_path) {
    record("qel_sensitize(%p, \"%s\")", arg, reloc_path);
    if (recording_only()) return 0;
    QEL_NOT_YET("qel_sensitize");
}

int32_t qel_schedule_processes_at_time_zero(void* arg, const char* reloc_path) {
    record("qel_schedule_processes_at_time_zero(%p, \"%s\")", arg, reloc_path);
    if (recording_only()) return 0;
    QEL_NOT_YET("qel_schedule_processes_at_time_zero");
}

int32_t qel_execute_processes(void) {
    record("qel_execute_processes()");
    if (recording_only()) return 0;
    QEL_NOT_YET("qel_execute_processes");
}

}
