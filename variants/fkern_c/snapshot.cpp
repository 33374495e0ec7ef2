// Entry points of the fkern_c snapshot.
//
// relocate registers the two textio file objects (INPUT, OUTPUT) and the two
// access variables of each of the 16 multiply-accumulate slice instances.
// These image offsets are the provisional layout of this snapshot's image; they
// move to the design description once that lays the image out.
#include "frame/entry_points.h"

namespace {
constexpr uint32_t kTextioArea = 0x149568;
constexpr uint32_t kFileObjects[] = {kTextioArea + 0x20, kTextioArea + 0x44};
// The second access variable of a slice (its mode-check LINE) lies this far after the first.
constexpr uint32_t kLineVariableDistance = 0x138;
constexpr uint32_t kAccessVariables[] = {
    0x17915C, 0x17915C + kLineVariableDistance,
    0x18B314, 0x18B314 + kLineVariableDistance,
    0x1BB4EC, 0x1BB4EC + kLineVariableDistance,
    0x1CD6A4, 0x1CD6A4 + kLineVariableDistance,
    0x1F7294, 0x1F7294 + kLineVariableDistance,
    0x201194, 0x201194 + kLineVariableDistance,
    0x218DD4, 0x218DD4 + kLineVariableDistance,
    0x22A594, 0x22A594 + kLineVariableDistance,
    0x234494, 0x234494 + kLineVariableDistance,
    0x24C0D4, 0x24C0D4 + kLineVariableDistance,
    0x25D894, 0x25D894 + kLineVariableDistance,
    0x267794, 0x267794 + kLineVariableDistance,
    0x27F3D4, 0x27F3D4 + kLineVariableDistance,
    0x290B94, 0x290B94 + kLineVariableDistance,
    0x29AA94, 0x29AA94 + kLineVariableDistance,
    0x2B26D4, 0x2B26D4 + kLineVariableDistance,
};
constexpr velta::frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("fkern_c", "m7575ED77_topH"), kFileObjects, 2,
                                           kAccessVariables, 32};
}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
