// Entry points of the fkern_b snapshot.
//
// relocate registers the two textio file objects (INPUT, OUTPUT) and the two
// access variables of each of the 16 multiply-accumulate slice instances.
// These image offsets are the provisional layout of this snapshot's image; they
// move to the design description once that lays the image out.
#include "frame/entry_points.h"

namespace {
constexpr uint32_t kTextioArea = 0x14B3A8;
constexpr uint32_t kFileObjects[] = {kTextioArea + 0x20, kTextioArea + 0x44};
// The second access variable of a slice (its mode-check LINE) lies this far after the first.
constexpr uint32_t kLineVariableDistance = 0x138;
constexpr uint32_t kAccessVariables[] = {
    0x17CD04, 0x17CD04 + kLineVariableDistance,
    0x18EEBC, 0x18EEBC + kLineVariableDistance,
    0x1BF2D4, 0x1BF2D4 + kLineVariableDistance,
    0x1D148C, 0x1D148C + kLineVariableDistance,
    0x1FB07C, 0x1FB07C + kLineVariableDistance,
    0x204F7C, 0x204F7C + kLineVariableDistance,
    0x21CBBC, 0x21CBBC + kLineVariableDistance,
    0x22E37C, 0x22E37C + kLineVariableDistance,
    0x23827C, 0x23827C + kLineVariableDistance,
    0x24FEBC, 0x24FEBC + kLineVariableDistance,
    0x26167C, 0x26167C + kLineVariableDistance,
    0x26B57C, 0x26B57C + kLineVariableDistance,
    0x2831BC, 0x2831BC + kLineVariableDistance,
    0x29497C, 0x29497C + kLineVariableDistance,
    0x29E87C, 0x29E87C + kLineVariableDistance,
    0x2B64BC, 0x2B64BC + kLineVariableDistance,
};
constexpr velta::frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("fkern_b", "mEFAF5939_topH"), kFileObjects, 2,
                                           kAccessVariables, 32};
}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
