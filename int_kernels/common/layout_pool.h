// Pool traits of an integer kernel: where its compiled ieee subprograms find
// their tables and texts, taken from the snapshot's generated layout header
// (include "layout.h" first). The entries are the ones describe_ieee adds.
#pragma once

#include "frame/ieee/literals.h"

namespace velta::ik {

struct LayoutPool {
    static constexpr uint32_t offset(ieee::PoolSlot slot) {
        using ieee::PoolSlot;
        namespace lit = ::layout::literals;
        switch (slot) {
        case PoolSlot::Resolution: return lit::resolution_table;
        case PoolSlot::And: return lit::and_table;
        case PoolSlot::Or: return lit::or_table;
        case PoolSlot::Xor: return lit::xor_table;
        case PoolSlot::Not: return lit::not_table;
        case PoolSlot::AndText: return lit::and_length_message;
        case PoolSlot::AndVector: return lit::and_vector_table;
        case PoolSlot::OrText: return lit::or_length_message;
        case PoolSlot::OrVector: return lit::or_vector_table;
        case PoolSlot::XorText: return lit::xor_length_message;
        case PoolSlot::XorVector: return lit::xor_vector_table;
        case PoolSlot::NotLogicVector: return lit::not_slv_table;
        case PoolSlot::ToX01: return lit::to_x01_table;
        default: return ieee::kNoSlot;
        }
    }
};

}  // namespace velta::ik
