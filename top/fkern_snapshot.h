// Entry points of the three floating-point kernel snapshots (fkern_a, fkern_b,
// fkern_c). Their relocate registers, after the binding, the objects their
// design description names (layout::registered in the generated layout
// header): the two textio file objects (INPUT, then OUTPUT), then the access
// variables of the multiply-accumulate slice instances in ascending image
// order, each slice's pair 0x138 apart.
#pragma once

#include "frame/entry_points.h"
#include "layout.h"

// Defines the entry points of one fkern snapshot from its library and
// snapshot names.
#define VELTA_FKERN_SNAPSHOT(deliverable, snapshot)                                                        \
    namespace {                                                                                            \
    constexpr ::velta::frame::Snapshot kSnapshot{                                                          \
        VELTA_SNAPSHOT_PATHS(deliverable, snapshot),                                                       \
        ::layout::registered::file_objects.data(),                                                         \
        static_cast<uint32_t>(::layout::registered::file_objects.size()),                                  \
        ::layout::registered::access_variables.data(),                                                     \
        static_cast<uint32_t>(::layout::registered::access_variables.size())};                             \
    }                                                                                                      \
    VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
