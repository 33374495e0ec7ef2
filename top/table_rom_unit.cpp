/*
 * Describes the table ROM unit and builds the variant records that name its processes.
 * describe_table_rom rejects substitute addresses wider than 11 bits and declares the ports and
 * internal signals. It packs the 1025 words into the table signal's initial value, stores the two
 * substitutes as record fields, and registers the guards and the read register with what they
 * drive and read. fkern_table_rom gives a variant's three processes consecutive export numbers
 * from a base chosen by k.
 */
#include "top/table_rom_unit.h"

#include "frame/fkern_numbers.h"
#include "top/table_rom.h"

namespace velta::top {

void describe_table_rom(design::Design& d, const TableRomVariant& v) {
    using design::Type;
    for (uint16_t a : v.substitute) {
        // Eleven bits hold at most 2047, so a value of 2048 throws and 1024 passes.
        if (a >= (1u << kTableAddressElements))
            throw design::DescriptionError(v.unit + ": a substitute address has more than 11 bits");
    }
    const Type address = Type::downto(kTableAddressElements - 1, 0);
    const Type word = Type::downto(kTableWordElements - 1, 0);
    design::Unit& u = d.unit(v.unit);
    u.port("addr0", address);
    u.port("ce0", Type::std_logic());
    u.port("q0", word);
    u.port("addr1", address);
    u.port("ce1", Type::std_logic());
    u.port("q1", word);
    u.port("clk", Type::std_logic());
    u.signal("addr0_safe", address);
    u.signal("addr1_safe", address);

    design::Bytes contents;
    for (int16_t w : v.words) {
        // The cast keeps the two's-complement bits, so -1 becomes sixteen '1' elements.
        const design::Bytes b = design::bits(static_cast<uint16_t>(w), kTableWordElements);
        contents.insert(contents.end(), b.begin(), b.end());
    }
    u.signal("table", Type::array(0, kTableWords - 1, 1, kTableWordElements), contents);
    u.field("substitute0", kTableAddressElements, 1, design::bits(v.substitute[0], kTableAddressElements));
    u.field("substitute1", kTableAddressElements, 1, design::bits(v.substitute[1], kTableAddressElements));

    u.process("guard0", v.guard0).drives("addr0_safe").reads({"addr0"});
    u.process("guard1", v.guard1).drives("addr1_safe").reads({"addr1"});
    u.process("read", v.read).drives("q0").drives("q1").reads({"clk"});
}

TableRomVariant fkern_table_rom(fkern::Variant build, int k, std::string unit, const std::array<int16_t, 1025>& words,
                                const std::array<uint16_t, 2>& substitute) {
    // The guards and the read register of fkern_a's variants.
    constexpr int32_t kFirstProcess[2] = {93, 98};
    auto name = [&](int32_t offset) {
        return fkern::execute_name(build, fkern::Region::TableRom, kFirstProcess[k] + offset);
    };
    return {std::move(unit), words, substitute, name(0), name(1), name(2)};
}

}  // namespace velta::top
