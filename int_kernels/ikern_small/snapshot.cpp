// Entry points of the ikern_small snapshot.
#include "frame/entry_points.h"

namespace {
constexpr velta::frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("ikern_small", "mA06321D5_topH"), nullptr, 0, nullptr, 0};
}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
