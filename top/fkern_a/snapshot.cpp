// Entry points of the fkern_a snapshot.
//
// These image offsets are the provisional layout of this snapshot's image;
// they move to the design description once that lays the image out.
#include "top/fkern_snapshot.h"

namespace {
constexpr auto kFileObjects = velta::fkern::file_objects(0x14B9F8);
// The first access variable of each slice instance, in ascending image order.
constexpr auto kAccessVariables = velta::fkern::access_variables({
    0x17DB4C, 0x18FD04, 0x1BFEDC, 0x1D2094,
    0x1FBC84, 0x205B84, 0x21D7C4, 0x22EF84,
    0x238E84, 0x250AC4, 0x262284, 0x26C184,
    0x283DC4, 0x295584, 0x29F484, 0x2B70C4,
});
constexpr velta::frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("fkern_a", "mD8AF89DA_topH"), kFileObjects.data(),
                                           kFileObjects.size(), kAccessVariables.data(),
                                           kAccessVariables.size()};
}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
