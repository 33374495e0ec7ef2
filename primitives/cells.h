// The small primitive cells: the carry-mux and carry-xor cells of a carry
// chain, the flip-flop, and the 5-input lookup table with its multiplexer
// functions. One process function serves every instance of a cell (or of a
// lookup-table variant); offsets come from the generated layout header.
#pragma once

#include "primitives/code.h"
#include "primitives/frames.h"
#include "primitives/numbering.h"
#include "primitives/package.h"

namespace velta::prim {

// ---- Carry cells ----------------------------------------------------------------

// output := data input when the select input is '0', else the carry input.
inline void carry_mux_select_carry(uint8_t*, uint8_t* record) {
    namespace L = ::layout::units::carry_mux;
    const uint8_t v = bit(record, L::slot::select) == SL_0 ? bit(record, L::slot::data_in)
                                                           : bit(record, L::slot::carry_in);
    assign(record, L::slot::output, L::buffer::select_carry::output, &v, 1);
}

// output := carry input xor second input.
inline void carry_xor_xor_carry(uint8_t* image, uint8_t* record) {
    namespace L = ::layout::units::carry_xor;
    assign1(record, L::slot::output, L::buffer::xor_carry::output,
            table2(image, tables::kXor, bit(record, L::slot::carry_in), bit(record, L::slot::second_in)));
}

// ---- Flip-flop ------------------------------------------------------------------

// The global set/reset, through To_X01, into the instance.
inline void flip_flop_copy_gsr(uint8_t* image, uint8_t* record) {
    namespace L = ::layout::units::flip_flop;
    assign1(record, L::slot::gsr_copy, L::buffer::copy_gsr::gsr_copy,
            table1(image, tables::kToX01, global_set_reset(image)));
}

// output := state.
inline void flip_flop_drive_output(uint8_t*, uint8_t* record) {
    namespace L = ::layout::units::flip_flop;
    assign(record, L::slot::output, L::buffer::drive_output::output, value(record, L::slot::state), 1);
}

// The register: the initial value while the global set/reset copy is '1';
// otherwise, at a clock edge in the direction the clock inversion names, '0'
// under the active reset, else data xor data inversion while enabled ('1' or
// 'Z'). The state follows 100 time units later, shorter pulses rejected.
inline void flip_flop_state_register(uint8_t* image, uint8_t* record) {
    namespace L = ::layout::units::flip_flop;
    uint8_t next;
    if (bit(record, L::slot::gsr_copy) == SL_1) {
        next = bit(record, L::slot::initial_value);
    } else {
        if (qel_vhdl_event(record + L::slot::clock, 0, 1) != 1) return;
        EdgeFrame f;
        in_signal(f.s, record + L::slot::clock);
        in_signal(f.inv, record + L::slot::clock_inversion);
        if (!VELTA_PRIM_EDGE_WITH_INVERSION(image, image + kPrimitiveArea, reinterpret_cast<uint8_t*>(&f))) return;
        const uint8_t reset = bit(record, L::slot::reset), reset_inversion = bit(record, L::slot::reset_inversion);
        const uint8_t enable = bit(record, L::slot::clock_enable);
        if ((reset == SL_1 && reset_inversion == SL_0) ||
            ((reset == SL_0 || reset == SL_Z) && reset_inversion == SL_1)) {
            next = SL_0;
        } else if (enable == SL_1 || enable == SL_Z) {
            next = table2(image, tables::kXor, bit(record, L::slot::data), bit(record, L::slot::data_inversion));
        } else {
            return;
        }
    }
    assign_inertial(record, L::slot::state, L::buffer::state_register::state, &next, 1, 100);
}

// ---- Lookup table ----------------------------------------------------------------

// A multiplexer's select as the index of D (high downto 0), through the
// primitive package's vector-to-integer function called from `frame`.
inline int32_t select_index(uint8_t* image, uint8_t* frame, const ArrayRef& select, int32_t high) {
    VectorToIntegerFrame address;
    address.head.link = reinterpret_cast<uintptr_t>(frame);
    address.v = select;
    const int32_t k = VELTA_PRIM_VECTOR_TO_INTEGER(image, image + kPrimitiveArea, reinterpret_cast<uint8_t*>(&address));
    qel_vhdl_check_range_of_index_op(high, 0, -1, k);
    return k;
}

// The 4-to-1 multiplexer D(3 downto 0), S(1 downto 0): the addressed entry
// when S holds no metavalue ('L' and 'H' pass, and count as '0'); otherwise
// the value every candidate entry agrees on, else 'X'.
inline uint8_t mux4(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<MuxFrame*>(frame);
    f->d.range = downto(4);
    f->s.range = downto(2);
    f->result = SL_U;
    const auto d = [&](int32_t i) { return *ieee::element(f->d.data, f->d.range, i); };
    const auto s = [&](int32_t i) { return *ieee::element(f->s.data, f->s.range, i); };
    const uint8_t known = table2(image, tables::kXor, s(1), s(0));
    if (known == SL_1 || known == SL_0) {
        f->result = d(select_index(image, frame, f->s, 3));
    } else if (table2(image, tables::kXor, d(0), d(1)) == SL_0 && table2(image, tables::kXor, d(2), d(3)) == SL_0 &&
               table2(image, tables::kXor, d(0), d(2)) == SL_0) {
        f->result = d(0);
    } else if (s(1) == SL_0 && d(0) == d(1)) {
        f->result = d(0);
    } else if (s(1) == SL_1 && d(2) == d(3)) {
        f->result = d(2);
    } else if (s(0) == SL_0 && d(0) == d(2)) {
        f->result = d(0);
    } else if (s(0) == SL_1 && d(1) == d(3)) {
        f->result = d(1);
    } else {
        f->result = SL_X;
    }
    return f->result;
}

// Calls a multiplexer function with D and S (their ranges as the caller
// sees them; the callee writes its own) from the frame of `caller`.
using MuxFunction = uint8_t (*)(void* image, void* record, uint8_t* frame);
inline uint8_t call_mux(MuxFunction mux, uint8_t* image, uint8_t* record, uint8_t* caller, const uint8_t* d,
                        const Range& dr, const uint8_t* s, const Range& sr) {
    MuxFrame f;
    f.head.link = reinterpret_cast<uintptr_t>(caller);
    f.d = {const_cast<uint8_t*>(d), dr};
    f.s = {const_cast<uint8_t*>(s), sr};
    return mux(image, record, reinterpret_cast<uint8_t*>(&f));
}

// The 8-to-1 multiplexer D(7 downto 0), S(2 downto 0): the addressed entry
// when S holds no metavalue; otherwise two 4-to-1 multiplexers on the
// halves and a third between them, selected by S(2).
template <MuxFunction Mux4>
uint8_t mux8(uint8_t* image, uint8_t* record, uint8_t* frame) {
    auto* f = reinterpret_cast<MuxFrame*>(frame);
    f->d.range = downto(8);
    f->s.range = downto(3);
    f->result = SL_U;
    uint8_t* s = f->s.data;  // S(2), S(1), S(0)
    const uint8_t known = table2(image, tables::kXor, table2(image, tables::kXor, s[0], s[1]), s[2]);
    if (known == SL_1 || known == SL_0) {
        f->result = *ieee::element(f->d.data, f->d.range, select_index(image, frame, f->s, 7));
        return f->result;
    }
    ieee::check_slice(f->d.range, 7, 4, -1);
    ieee::check_slice(f->s.range, 1, 0, -1);
    const uint8_t hi = call_mux(Mux4, image, record, frame, f->d.data, Range{7, 4, 4, -1}, s + 1, Range{1, 0, 2, -1});
    ieee::check_slice(f->d.range, 3, 0, -1);
    ieee::check_slice(f->s.range, 1, 0, -1);
    const uint8_t lo = call_mux(Mux4, image, record, frame, f->d.data + 4, Range{3, 0, 4, -1}, s + 1, Range{1, 0, 2, -1});
    const uint8_t* vector = vector_type(image);
    const uint8_t* element = element_type(image);
    Range r1, r2, r3, rs;
    auto* zz = static_cast<uint8_t*>(qel_vhdl_concat(&r1, vector, element, 1, kConcatChar, int32_t{SL_0}, kConcatChar,
                                                     int32_t{SL_0}, kConcatEnd));
    auto* zzh = static_cast<uint8_t*>(
        qel_vhdl_concat(&r2, vector, element, 1, kConcatArray, zz, &r1, kConcatChar, int32_t{hi}, kConcatEnd));
    auto* data = static_cast<uint8_t*>(
        qel_vhdl_concat(&r3, vector, element, 1, kConcatArray, zzh, &r2, kConcatChar, int32_t{lo}, kConcatEnd));
    auto* select = static_cast<uint8_t*>(
        qel_vhdl_concat(&rs, vector, element, 1, kConcatChar, int32_t{SL_0}, kConcatChar, int32_t{s[0]}, kConcatEnd));
    f->result = call_mux(Mux4, image, record, frame, data, r3, select, rs);
    return f->result;
}

// The output process of a lookup-table variant: the address from the five
// inputs, the table entry it names, or the X-pessimistic tree of the four
// quarters when an input holds a metavalue.
// Both variants have the same record; the first's layout serves both.
template <class Lut>
void lut_output(uint8_t* image, uint8_t* record) {
    namespace L = ::layout::units::lut_a20a093c;
    const uint8_t in[5] = {bit(record, L::slot::address0), bit(record, L::slot::address1),
                           bit(record, L::slot::address2), bit(record, L::slot::address3),
                           bit(record, L::slot::address4)};
    Range cr;
    auto* joined = static_cast<uint8_t*>(qel_vhdl_concat(
        &cr, type_record(image, type_table::kStdUlogicArray2), type_record(image, type_table::kStdUlogic2), 1, kConcatChar, int32_t{in[4]},
        kConcatChar, int32_t{in[3]}, kConcatChar, int32_t{in[2]}, kConcatChar, int32_t{in[1]}, kConcatChar,
        int32_t{in[0]}, kConcatEnd));
    const Result converted = unary(&ieee_p_9a7ef1cb_sub_13, image, kStdLogic1164Area, joined, upto(5));
    const Range address_range = downto(5);
    qel_vhdl_array_compare_size(&address_range, &converted.range, 1);
    uint8_t* address = record + L::field::address;
    memcpy(address, converted.data, 5);
    qel_dpop(converted.bytes());

    uint8_t result;
    uint8_t known = table2(image, tables::kXor, in[4], in[3]);
    for (int k = 2; k >= 0; --k) known = table2(image, tables::kXor, known, in[k]);
    if (known == SL_1 || known == SL_0) {
        result = image[Lut::kTable + 31 - select_index(image, nullptr, {address, address_range}, 31)];
    } else {
        uint8_t q[4];
        for (int quarter = 3; quarter >= 0; --quarter) {
            MuxFrame f;
            f.d = {image + Lut::kQuarters[3 - quarter], downto(8)};
            f.s = {address + 2, Range{2, 0, 3, -1}};
            q[quarter] = Lut::mux8(image, record, reinterpret_cast<uint8_t*>(&f));
        }
        Range r1, r2, r3;
        const uint8_t* vector = vector_type(image);
        const uint8_t* element = element_type(image);
        auto* q32 = static_cast<uint8_t*>(qel_vhdl_concat(&r1, vector, element, 1, kConcatChar, int32_t{q[3]},
                                                          kConcatChar, int32_t{q[2]}, kConcatEnd));
        auto* q321 = static_cast<uint8_t*>(
            qel_vhdl_concat(&r2, vector, element, 1, kConcatArray, q32, &r1, kConcatChar, int32_t{q[1]}, kConcatEnd));
        auto* all = static_cast<uint8_t*>(
            qel_vhdl_concat(&r3, vector, element, 1, kConcatArray, q321, &r2, kConcatChar, int32_t{q[0]}, kConcatEnd));
        MuxFrame f;
        f.d = {all, r3};
        f.s = {address, Range{4, 3, 2, -1}};
        result = Lut::mux4_last(image, record, reinterpret_cast<uint8_t*>(&f));
    }
    assign(record, L::slot::output, L::buffer::lookup::output, &result, 1);
}

}  // namespace velta::prim
