#include "int_kernels/common/ieee_description.h"

#include "frame/ieee/literals.h"

namespace velta::ik {

namespace {

const char* literal_name(ieee::PoolSlot slot) {
    using ieee::PoolSlot;
    switch (slot) {
    case PoolSlot::Resolution: return "resolution_table";
    case PoolSlot::And: return "and_table";
    case PoolSlot::Or: return "or_table";
    case PoolSlot::Xor: return "xor_table";
    case PoolSlot::Not: return "not_table";
    case PoolSlot::AndText: return "and_length_message";
    case PoolSlot::AndVector: return "and_vector_table";
    case PoolSlot::OrText: return "or_length_message";
    case PoolSlot::OrVector: return "or_vector_table";
    case PoolSlot::XorText: return "xor_length_message";
    case PoolSlot::XorVector: return "xor_vector_table";
    case PoolSlot::NotLogicVector: return "not_slv_table";
    case PoolSlot::ToX01: return "to_x01_table";
    default: throw design::DescriptionError("the integer kernels' pool holds no such ieee entry");
    }
}

}  // namespace

void describe_ieee(design::Design& d) {
    d.package("ieee_std_logic_1164", 0x260);
    d.package("ieee_numeric_std", 0xF0);
    const ieee::PoolOrder order = ieee::pool_order(ieee::PoolFlavour::Ikern);
    for (uint32_t i = 0; i < order.count; ++i) {
        const ieee::PoolLiteral bytes = ieee::pool_literal(order.slots[i]);
        d.literal(literal_name(order.slots[i]), design::Bytes(bytes.bytes, bytes.bytes + bytes.size));
    }
    design::add_type_records(d);
}

}  // namespace velta::ik
