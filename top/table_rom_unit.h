// Description of the table ROM unit, shared by every deliverable that holds
// one: a dual-port read-only table of 1025 words of 16 elements.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/fkern_build.h"
#include "kernel/design/description.h"

namespace velta::top {

// One variant of the unit: its name, its contents and substitute addresses,
// and the export names of its three processes.
struct TableRomVariant {
    std::string unit;
    std::array<int16_t, 1025> words;      // word i, two's complement, stored bit 15 first
    std::array<uint16_t, 2> substitute;   // port k's address for addresses above 1024 (11 bits)
    std::string guard0, guard1, read;     // execute_<n> of each process
};

// Adds the unit `variant.unit`. Its signals, in declaration order: the ports
// addr0, ce0, q0, addr1, ce1, q1, clk; then addr0_safe, addr1_safe and table
// (0 to 1024 of 16-element words, initial value the contents). Its fields
// substitute0 and substitute1 hold the substitute addresses. Process labels:
// guard0, guard1, read.
void describe_table_rom(design::Design& d, const TableRomVariant& variant);

// Variant k (0: the first table, 1: the second) of the floating-point build
// `build`: the export names of its processes come from the builds' number
// map (fkern_a's first variant is execute_93 to execute_95, its second
// execute_98 to execute_100).
TableRomVariant fkern_table_rom(fkern::Variant build, int k, std::string unit, const std::array<int16_t, 1025>& words,
                                const std::array<uint16_t, 2>& substitute);

}  // namespace velta::top
