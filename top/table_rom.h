// Processes of the table ROM unit: a dual-port read-only table of 1025 words
// of 16 std_logic elements, indexed 0 to 1024.
//
// Each port has an 11-element unsigned address, a read enable and a
// registered 16-element output. A guard process per port passes its address
// on, or the port's substitute address (a constant of the instance record)
// when the address is above 1024. One clocked process reads both ports on
// the clock's edge to '1': each enabled port's output takes the table word at
// its guarded address. Nothing writes the table: its contents are the initial
// value of the table signal in the design image.
//
// Every deliverable instantiates the unit (each variant with its own
// contents, substitute addresses and process numbers); it fills a
// TableRomOffsets from its generated layout header and exports the guards and
// the read register under its own numbers, calling these bodies.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/export.h"
#include "frame/kernel_api.h"
#include "frame/records.h"
#include "frame/signal_assign.h"

namespace velta::top {

constexpr int32_t kTableWords = 1025;
constexpr uint32_t kTableWordElements = 16;
constexpr uint32_t kTableAddressElements = 11;

struct TableRomPort {
    uint32_t addr, ce, q, addr_safe;  // slots
    uint32_t substitute;              // record offset of the 11-element substitute address
    uint32_t guard_buffer;            // the guard's buffer for addr_safe
    uint32_t read_buffer;             // the read register's buffer for q
};

struct TableRomOffsets {
    TableRomPort port[2];
    uint32_t clk, table;  // slots
    uint32_t conversions;  // image offset of the package area of the unsigned conversions
};

namespace table_rom_detail {

// The address of a slot, taken as (10 downto 0), as an integer through the
// kernel's unsigned conversion (metavalues are its to report).
inline int32_t address(uint8_t* image, uint8_t* record, uint32_t slot, uint32_t conversions) {
    alignas(8) uint8_t frame[frame_off::kFirstParam + sizeof(ArrayRef)];
    const ArrayRef arg{slot_value(record + slot), Range{10, 0, static_cast<int32_t>(kTableAddressElements), -1}};
    std::memcpy(frame + frame_off::kFirstParam, &arg, sizeof arg);
    return qel_std_logic_arith_conv_unsigned_to_integer(image, image + conversions, frame);
}

}  // namespace table_rom_detail

// Guard of port k: addr_safe <= addr; then, in the same run, the substitute
// address when addr is above 1024, else addr again (the second assignment
// replaces the first).
inline void table_rom_guard(uint8_t* image, uint8_t* record, const TableRomOffsets& o, uint32_t k) {
    const TableRomPort& p = o.port[k];
    uint8_t* slot = record + p.addr_safe;
    uint8_t* buffer = record + p.guard_buffer;
    const uint8_t* addr = slot_value(record + p.addr);
    frame::assign_now(slot, buffer, addr, kTableAddressElements);
    const bool beyond = table_rom_detail::address(image, record, p.addr, o.conversions) > kTableWords - 1;
    frame::assign_now(slot, buffer, beyond ? record + p.substitute : addr, kTableAddressElements);
}

// Read register: at an event of clk that leaves it '1', each port whose
// enable is exactly '1' takes the word at its guarded address, port 0 first.
inline void table_rom_read(uint8_t* image, uint8_t* record, const TableRomOffsets& o) {
    if (qel_vhdl_event(record + o.clk, 0, 1) != 1 || *slot_value(record + o.clk) != SL_1) return;
    const uint8_t* table = slot_value(record + o.table);
    for (const TableRomPort& p : o.port) {
        if (*slot_value(record + p.ce) != SL_1) continue;
        const int32_t index = table_rom_detail::address(image, record, p.addr_safe, o.conversions);
        qel_vhdl_check_range_of_index_op(0, kTableWords - 1, 1, index);
        frame::assign_now(record + p.q, record + p.read_buffer, table + index * kTableWordElements,
                          kTableWordElements);
    }
}

}  // namespace velta::top

// The offsets of a table ROM variant from its layout header's unit namespace
// L (a unit described by describe_table_rom) and the image offset of the
// package area of the unsigned conversions.
#define VELTA_TABLE_ROM_OFFSETS(L, conversions)                                                                   \
    ::velta::top::TableRomOffsets {                                                                               \
        {{L::slot::addr0, L::slot::ce0, L::slot::q0, L::slot::addr0_safe, L::field::substitute0,                  \
          L::buffer::guard0::addr0_safe, L::buffer::read::q0},                                                    \
         {L::slot::addr1, L::slot::ce1, L::slot::q1, L::slot::addr1_safe, L::field::substitute1,                  \
          L::buffer::guard1::addr1_safe, L::buffer::read::q1}},                                                   \
            L::slot::clk, L::slot::table, conversions                                                             \
    }

// Exports the three processes of a table ROM variant under their numbers:
// the guards of ports 0 and 1 and the read register, with the offsets `o` (a
// TableRomOffsets).
#define VELTA_TABLE_ROM_PROCESSES(o, guard0, guard1, read)                                                       \
    VELTA_EXPORT void execute_##guard0(uint8_t* image, uint8_t* record) {                                        \
        ::velta::top::table_rom_guard(image, record, o, 0);                                                      \
    }                                                                                                            \
    VELTA_EXPORT void execute_##guard1(uint8_t* image, uint8_t* record) {                                        \
        ::velta::top::table_rom_guard(image, record, o, 1);                                                      \
    }                                                                                                            \
    VELTA_EXPORT void execute_##read(uint8_t* image, uint8_t* record) { ::velta::top::table_rom_read(image, record, o); }

// Exports the three processes of a table ROM variant under the names its
// description gives them (the generated exports.h, frame/named_exports.h):
// `unit` is the variant's unit, `o` its TableRomOffsets.
#define VELTA_TABLE_ROM_NAMED_PROCESSES(o, unit)                                                                 \
    VELTA_PROCESS(unit, guard0) { ::velta::top::table_rom_guard(image, record, o, 0); }                          \
    VELTA_PROCESS(unit, guard1) { ::velta::top::table_rom_guard(image, record, o, 1); }                          \
    VELTA_PROCESS(unit, read) { ::velta::top::table_rom_read(image, record, o); }
