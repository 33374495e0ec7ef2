// Entry points of the ikern_table snapshot.
#include "frame/entry_points.h"

namespace {
constexpr velta::frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("ikern_table", "m64AB1948_topH"), nullptr, 0, nullptr, 0};
}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
