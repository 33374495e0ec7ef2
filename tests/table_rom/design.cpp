// The processes and entry points of the test design table_rom_bench: each
// variant's guards and read register, exported under its own numbers, are
// the table ROM unit's bodies with the variant's offsets.
#include "frame/entry_points.h"
#include "layout.h"
#include "top/table_rom.h"

using namespace velta;

namespace {
constexpr frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("table_rom_bench", "mTABLEROM_topH"), nullptr, 0, nullptr, 0};
constexpr uint32_t kConversions = layout::packages::ieee_std_logic_arith;
constexpr top::TableRomOffsets kA = VELTA_TABLE_ROM_OFFSETS(layout::units::table_rom_a, kConversions);
constexpr top::TableRomOffsets kB = VELTA_TABLE_ROM_OFFSETS(layout::units::table_rom_b, kConversions);
}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)

VELTA_TABLE_ROM_PROCESSES(kA, 1, 2, 3)
VELTA_TABLE_ROM_PROCESSES(kB, 4, 5, 6)
