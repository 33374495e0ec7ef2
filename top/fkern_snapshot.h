// Entry points of the three floating-point kernel snapshots (fkern_a, fkern_b,
// fkern_c). Their relocate registers, after the binding, the two textio file
// objects (INPUT, then OUTPUT) and the two access variables of each of the 16
// multiply-accumulate slice instances, pair by pair in ascending image order.
#pragma once

#include <array>
#include <cstdint>

#include "frame/entry_points.h"

namespace velta::fkern {

// The file objects lie at these offsets inside the std.textio package area.
constexpr uint32_t kInputFileOffset = 0x20;
constexpr uint32_t kOutputFileOffset = 0x44;
// The second access variable of a slice (its mode-check LINE) lies this far
// after the first.
constexpr uint32_t kLineVariableDistance = 0x138;
constexpr uint32_t kSliceCount = 16;

constexpr std::array<uint32_t, 2> file_objects(uint32_t textio_area) {
    return {textio_area + kInputFileOffset, textio_area + kOutputFileOffset};
}

constexpr std::array<uint32_t, 2 * kSliceCount> access_variables(
    const std::array<uint32_t, kSliceCount>& first_of_pair) {
    std::array<uint32_t, 2 * kSliceCount> all{};
    for (uint32_t i = 0; i < kSliceCount; ++i) {
        all[2 * i] = first_of_pair[i];
        all[2 * i + 1] = first_of_pair[i] + kLineVariableDistance;
    }
    return all;
}

}  // namespace velta::fkern

// Defines the entry points of one fkern snapshot: its library and snapshot
// names, the image offset of its std.textio package area, then the image
// offset of the first access variable of each slice instance, ascending.
#define VELTA_FKERN_SNAPSHOT(deliverable, snapshot, textio_area, ...)                                    \
    namespace {                                                                                          \
    constexpr auto kFileObjects = ::velta::fkern::file_objects(textio_area);                             \
    constexpr auto kAccessVariables = ::velta::fkern::access_variables({__VA_ARGS__});                   \
    constexpr ::velta::frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS(deliverable, snapshot),            \
                                                 kFileObjects.data(), kFileObjects.size(),               \
                                                 kAccessVariables.data(), kAccessVariables.size()};      \
    }                                                                                                    \
    VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
