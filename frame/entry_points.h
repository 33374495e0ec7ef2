// The four entry points every snapshot library exports: kesh_open, relocate,
// sensitize and simulate. A deliverable instantiates them once with
// VELTA_SNAPSHOT_ENTRY_POINTS, naming its paths and the image-resident objects
// its relocate registers.
#pragma once

#include <cstdint>

#include "frame/export.h"
#include "frame/kernel_api.h"

namespace velta::frame {

// The literal paths of one snapshot and the objects that relocate registers.
struct Snapshot {
    const char* library_path;
    const char* image_path;
    const char* type_path;
    const char* reloc_path;
    const uint32_t* file_objects;   // image offsets, registered in this order
    uint32_t file_object_count;
    const uint32_t* access_vars;    // image offsets, registered in this order
    uint32_t access_var_count;
};

#define VELTA_SNAPSHOT_DIR(snapshot) "velta.dir/" snapshot "/"

// Heap literals the kernel is handed at open.
inline constexpr char kHeapName[] = "ms";
inline constexpr char kHeapMode[] = "tovumm";
inline constexpr int32_t kHeapSize = 0xA00000;

inline void* open_snapshot(const Snapshot& s, void* const* setup, qel_relocate_fn relocate, qel_entry_fn sensitize,
                           qel_entry_fn simulate) {
    static char kNoLog[] = "-nolog";
    static char kLog[] = "-log";
    // The vector lives in this frame only: the kernel copies what it keeps.
    char* argv[3] = {const_cast<char*>(s.library_path), kNoLog, nullptr};
    int32_t argc = 2;
    // A missing setup record is taken as "no log file" rather than read through.
    if (setup != nullptr && setup[0] != nullptr) {
        argv[1] = kLog;
        argv[2] = static_cast<char*>(setup[0]);
        argc = 3;
    }
    void* handle = qel_create_design(s.image_path, relocate, sensitize, simulate, 0, 1, argc, argv);
    qel_set_sv_type_file_path_name(s.type_path);
    qel_heap_initialize(kHeapName, kHeapMode, 0, kHeapSize, 0);
    return handle;
}

inline void relocate_snapshot(const Snapshot& s, void* image, qel_relocate_fn self) {
    qel_relocate(image, s.reloc_path, s.library_path, self);
    auto* base = static_cast<uint8_t*>(image);
    for (uint32_t i = 0; i < s.file_object_count; ++i) qel_vhdl_file_variable_register(base + s.file_objects[i]);
    for (uint32_t i = 0; i < s.access_var_count; ++i) qel_vhdl_access_variable_register(base + s.access_vars[i]);
}

}  // namespace velta::frame

// Defines the four exported entry points for the snapshot described by SNAP
// (a velta::frame::Snapshot constant).
#define VELTA_SNAPSHOT_ENTRY_POINTS(SNAP)                                                        \
    VELTA_EXPORT void relocate(void* image);                                                     \
    VELTA_EXPORT int sensitize(void* arg);                                                       \
    VELTA_EXPORT int simulate(void* arg);                                                        \
    VELTA_EXPORT void* kesh_open(void* const* setup) {                                           \
        return ::velta::frame::open_snapshot(SNAP, setup, &relocate, &sensitize, &simulate);     \
    }                                                                                            \
    VELTA_EXPORT void relocate(void* image) { ::velta::frame::relocate_snapshot(SNAP, image, &relocate); } \
    VELTA_EXPORT int sensitize(void* arg) { return qel_sensitize(arg, (SNAP).reloc_path); }      \
    VELTA_EXPORT int simulate(void* arg) {                                                       \
        qel_schedule_processes_at_time_zero(arg, (SNAP).reloc_path);                             \
        return qel_execute_processes();                                                          \
    }

// The four literal paths of a snapshot directory, in Snapshot's order.
#define VELTA_SNAPSHOT_PATHS(deliverable, snapshot)                                              \
    VELTA_SNAPSHOT_DIR(snapshot) deliverable ".dll", VELTA_SNAPSHOT_DIR(snapshot) "velta.mem",   \
        VELTA_SNAPSHOT_DIR(snapshot) "velta.svtype", VELTA_SNAPSHOT_DIR(snapshot) "velta.reloc"
