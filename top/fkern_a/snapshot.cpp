// Entry points of the fkern_a snapshot.
//
// relocate registers the two textio file objects (INPUT, OUTPUT) and the two
// access variables of each of the 16 multiply-accumulate slice instances.
// These image offsets are the provisional layout of this snapshot's image; they
// move to the design description once that lays the image out.
#include "frame/entry_points.h"

namespace {
constexpr uint32_t kTextioArea = 0x14B9F8;
constexpr uint32_t kFileObjects[] = {kTextioArea + 0x20, kTextioArea + 0x44};
// The second access variable of a slice (its mode-check LINE) lies this far after the first.
constexpr uint32_t kLineVariableDistance = 0x138;
constexpr uint32_t kAccessVariables[] = {
    0x17DB4C, 0x17DB4C + kLineVariableDistance,
    0x18FD04, 0x18FD04 + kLineVariableDistance,
    0x1BFEDC, 0x1BFEDC + kLineVariableDistance,
    0x1D2094, 0x1D2094 + kLineVariableDistance,
    0x1FBC84, 0x1FBC84 + kLineVariableDistance,
    0x205B84, 0x205B84 + kLineVariableDistance,
    0x21D7C4, 0x21D7C4 + kLineVariableDistance,
    0x22EF84, 0x22EF84 + kLineVariableDistance,
    0x238E84, 0x238E84 + kLineVariableDistance,
    0x250AC4, 0x250AC4 + kLineVariableDistance,
    0x262284, 0x262284 + kLineVariableDistance,
    0x26C184, 0x26C184 + kLineVariableDistance,
    0x283DC4, 0x283DC4 + kLineVariableDistance,
    0x295584, 0x295584 + kLineVariableDistance,
    0x29F484, 0x29F484 + kLineVariableDistance,
    0x2B70C4, 0x2B70C4 + kLineVariableDistance,
};
constexpr velta::frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("fkern_a", "mD8AF89DA_topH"), kFileObjects, 2,
                                           kAccessVariables, 32};
}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
