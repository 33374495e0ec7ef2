// Entry points of the ikern_shift snapshot.
#include "frame/entry_points.h"

namespace {
constexpr velta::frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("ikern_shift", "m6F7E973C_topH"), nullptr, 0, nullptr, 0};
}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)
