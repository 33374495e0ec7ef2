/*
 * Builds the root unit from a RootShape: it checks the field count, declares the input-field
 * ports, the caller's ports and signals, the output fields and two buses as wide as all fields
 * together, then adds one pack process reading every input field and one split process per field
 * reading the returned bus.
 */
#include "top/root_unit.h"

namespace velta::top {

void describe_root(design::Design& d, const RootShape& shape) {
    using design::Type;
    const size_t fields = shape.field_widths.size();
    // Throws before d.unit is called, so a bad shape adds no root unit at all.
    if (fields < 2 || shape.split_exports.size() != fields)
        throw design::DescriptionError("root: the harness needs two or more fields, one split process each");
    int32_t bus_width = 0;
    // Four 32-bit fields, as in fkern_a, give 128, so both buses are downto(127, 0).
    for (uint32_t w : shape.field_widths) bus_width += static_cast<int32_t>(w);
    auto field_type = [&](size_t k) { return Type::downto(static_cast<int32_t>(shape.field_widths[k]) - 1, 0); };

    design::Unit& u = d.unit("root");
    for (size_t k = 0; k < fields; ++k) u.port("field_in_" + std::to_string(k), field_type(k));
    for (const auto& p : shape.ports) u.port(p.name, p.type);
    for (const auto& s : shape.signals) u.signal(s.name, s.type);
    for (size_t k = 0; k < fields; ++k) u.signal("field_out_" + std::to_string(k), field_type(k));
    u.signal("returned_bus", Type::downto(bus_width - 1, 0));
    u.signal("packed_bus", Type::downto(bus_width - 1, 0));

    std::vector<std::string> inputs;
    for (size_t k = 0; k < fields; ++k) inputs.push_back("field_in_" + std::to_string(k));
    u.process("pack", shape.pack_export).drives("packed_bus").reads(inputs);
    for (size_t k = 0; k < fields; ++k) {
        u.process("split_" + std::to_string(k), shape.split_exports[k])
            .drives("field_out_" + std::to_string(k))
            .reads({"returned_bus"});
    }
}

}  // namespace velta::top
