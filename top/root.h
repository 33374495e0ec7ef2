// Processes of the root unit: the harness bus.
//
// The root joins its K input fields into one wide std_logic vector, the
// harness bus, which it hands to the stream stage; the bus that comes back is
// split into K output fields of the same widths. Field 1 is leftmost: field k
// occupies bus positions w1 + ... + w(k-1) up to w1 + ... + wk - 1, positions
// counted from the left element, which is stored first.
//
// Every deliverable has its own field widths and process numbers; it fills a
// RootOffsets from its generated layout header (VELTA_ROOT_OFFSETS_K) and
// exports one packing process and K split processes that call these bodies
// (VELTA_ROOT_PROCESSES_K).
#pragma once

#include <cstdint>

#include "frame/export.h"
#include "frame/kernel_api.h"
#include "frame/records.h"
#include "frame/signal_assign.h"

namespace velta::top {

template <uint32_t K>
struct RootOffsets {
    static_assert(K >= 2, "the harness bus joins at least two fields");
    uint32_t width[K];         // elements of field k
    uint32_t field_in[K];      // slots of the input fields
    uint32_t packed_bus;       // slot of the bus handed to the stream stage
    uint32_t pack_buffer;      // the packing process's buffer for packed_bus
    uint32_t returned_bus;     // slot of the bus coming back from the stream stage
    uint32_t field_out[K];     // slots of the output fields
    uint32_t split_buffer[K];  // split process k's buffer for field_out_k

    constexpr uint32_t bus_width() const {
        uint32_t n = 0;
        for (uint32_t k = 0; k < K; ++k) n += width[k];
        return n;
    }
    constexpr uint32_t position(uint32_t k) const {
        uint32_t p = 0;
        for (uint32_t i = 0; i < k; ++i) p += width[i];
        return p;
    }
};

// Packing process: field_in_0 & field_in_1 & ... through the kernel's
// concatenation, K - 1 joins, each taking the previous result as its left
// operand; the result's length is checked against packed_bus and the whole
// bus assigned with zero delay. The concatenation results belong to the
// kernel.
template <uint32_t K>
void root_pack(uint8_t* image, uint8_t* record, const RootOffsets<K>& o) {
    const uint8_t* types = *reinterpret_cast<uint8_t**>(image + kTypeTableWord);
    const uint8_t* vector_type = types + type_table::kStdLogicVector;
    const uint8_t* element_type = types + type_table::kStdLogic;

    auto* first = reinterpret_cast<SignalSlot*>(record + o.field_in[0]);
    auto* second = reinterpret_cast<SignalSlot*>(record + o.field_in[1]);
    Range range;
    auto* bus = static_cast<uint8_t*>(qel_vhdl_concat(&range, vector_type, element_type, 1, kConcatArray,
                                                      slot_value(first), &first->range, kConcatArray,
                                                      slot_value(second), &second->range, kConcatEnd));
    for (uint32_t k = 2; k < K; ++k) {
        auto* next = reinterpret_cast<SignalSlot*>(record + o.field_in[k]);
        const Range left = range;
        bus = static_cast<uint8_t*>(qel_vhdl_concat(&range, vector_type, element_type, 1, kConcatArray, bus, &left,
                                                    kConcatArray, slot_value(next), &next->range, kConcatEnd));
    }

    // The joined value is an array whose length the kernel computed: it is
    // checked against packed_bus before the copy, like every assigned result.
    auto* target = reinterpret_cast<SignalSlot*>(record + o.packed_bus);
    qel_vhdl_array_compare_size(&target->range, &range, 1);
    frame::assign_now(record + o.packed_bus, record + o.pack_buffer, bus, o.bus_width());
}

// Split process k: the field's slice of the returned bus, assigned whole.
template <uint32_t K>
void root_split(uint8_t* record, const RootOffsets<K>& o, uint32_t k) {
    frame::assign_now(record + o.field_out[k], record + o.split_buffer[k],
                      slot_value(record + o.returned_bus) + o.position(k), o.width[k]);
}

}  // namespace velta::top

// The offsets of a deliverable's root of two, three or four fields of the given
// widths, from its layout header's unit namespace L (the unit described by
// describe_root).
#define VELTA_ROOT_OFFSETS_2(L, w0, w1)                                                                     \
    ::velta::top::RootOffsets<2> {                                                                          \
        {w0, w1}, {L::slot::field_in_0, L::slot::field_in_1}, L::slot::packed_bus, L::buffer::pack::packed_bus, \
            L::slot::returned_bus, {L::slot::field_out_0, L::slot::field_out_1},                               \
            {L::buffer::split_0::field_out_0, L::buffer::split_1::field_out_1}                                 \
    }
#define VELTA_ROOT_OFFSETS_3(L, w0, w1, w2)                                                                 \
    ::velta::top::RootOffsets<3> {                                                                          \
        {w0, w1, w2}, {L::slot::field_in_0, L::slot::field_in_1, L::slot::field_in_2}, L::slot::packed_bus,     \
            L::buffer::pack::packed_bus, L::slot::returned_bus,                                                \
            {L::slot::field_out_0, L::slot::field_out_1, L::slot::field_out_2},                                \
            {L::buffer::split_0::field_out_0, L::buffer::split_1::field_out_1,                                 \
             L::buffer::split_2::field_out_2}                                                                  \
    }

#define VELTA_ROOT_OFFSETS_4(L, w0, w1, w2, w3)                                                             \
    ::velta::top::RootOffsets<4> {                                                                          \
        {w0, w1, w2, w3}, {L::slot::field_in_0, L::slot::field_in_1, L::slot::field_in_2, L::slot::field_in_3}, \
            L::slot::packed_bus, L::buffer::pack::packed_bus, L::slot::returned_bus,                           \
            {L::slot::field_out_0, L::slot::field_out_1, L::slot::field_out_2, L::slot::field_out_3},          \
            {L::buffer::split_0::field_out_0, L::buffer::split_1::field_out_1,                                 \
             L::buffer::split_2::field_out_2, L::buffer::split_3::field_out_3}                                 \
    }

// Exports a root's packing process and its split processes under their
// numbers, field 1 first, with the offsets `o` (a RootOffsets).
#define VELTA_ROOT_PACK_PROCESS(o, pack)                                                                    \
    VELTA_EXPORT void execute_##pack(uint8_t* image, uint8_t* record) { ::velta::top::root_pack(image, record, o); }
#define VELTA_ROOT_SPLIT_PROCESS(o, k, split)                                                               \
    VELTA_EXPORT void execute_##split(uint8_t*, uint8_t* record) { ::velta::top::root_split(record, o, k); }
#define VELTA_ROOT_PROCESSES_2(o, pack, split_0, split_1)                                                   \
    VELTA_ROOT_PACK_PROCESS(o, pack)                                                                        \
    VELTA_ROOT_SPLIT_PROCESS(o, 0, split_0)                                                                 \
    VELTA_ROOT_SPLIT_PROCESS(o, 1, split_1)
#define VELTA_ROOT_PROCESSES_3(o, pack, split_0, split_1, split_2)                                          \
    VELTA_ROOT_PROCESSES_2(o, pack, split_0, split_1)                                                       \
    VELTA_ROOT_SPLIT_PROCESS(o, 2, split_2)
