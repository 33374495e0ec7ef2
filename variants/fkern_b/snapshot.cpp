// Entry points of the fkern_b snapshot.
//
// These image offsets are the provisional layout of this snapshot's image;
// they move to the design description once that lays the image out.
#include "top/fkern_snapshot.h"

namespace {
constexpr auto kFileObjects = velta::fkern::file_objects(0x14B3A8);
// The first access variable of each slice instance, in ascending image order.
constexpr auto kAccessVariables = velta::fkern::access_variables({
    0x17CD04, 0x18EEBC, 0x1BF2D4, 0x1D148C,
    0x1FB07C, 0x204F7C, 0x21CBBC, 0x22E37C,
    0x23827C, 0x24FEBC, 0x26167C, 0x26B57C,
    0x2831BC, 0x29497C, 0x29E87C, 0x2B64BC,
});
constexpr velta::frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("fkern_b", "mEFAF5939_topH"), kFileObjects.data(),
                                           kFileObjects.size(), kAccessVariables.data(),
                                           kAccessVariables.size()};
}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
