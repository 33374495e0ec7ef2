// The compiled subprograms of ieee.std_logic_1164: resolution, the logical
// operators on std_ulogic and on vectors, To_bitvector and the vector
// conversions, To_X01 and rising_edge.
//
// Each is a template over the snapshot's pool traits (see literals.h): the
// tables it reads are its own copies in the image's literal pool.
#pragma once

#include "frame/ieee/common.h"

namespace velta::ieee {

// resolved: a one-element vector resolves to its element; otherwise every
// element is folded into 'Z' through the resolution table, in range order.
template <class Pool>
uint8_t resolved(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<ResolvedFrame*>(frame);
    const Range& s = f->s.range;
    if (s.length == 1) {
        int32_t low = s.left < s.right ? s.left : s.right;
        check_index(s, low);
        return *element(f->s.data, s, low);
    }
    f->result = SL_Z;
    for_range(f->i, f->loop, s, [&](int32_t i) {
        check_index(s, i);
        f->result = table2<Pool, PoolSlot::Resolution>(image, f->result, *element(f->s.data, s, i));
        return true;
    });
    return f->result;
}

// and, or, xor on std_ulogic: one lookup in the operator's table.
template <class Pool, PoolSlot Table>
uint8_t scalar_logic(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<ScalarLogicFrame*>(frame);
    return table2<Pool, Table>(image, f->l, f->r);
}

// xnor on std_ulogic: not (l xor r), with xnor's own copies of both tables.
template <class Pool>
uint8_t scalar_xnor(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<ScalarLogicFrame*>(frame);
    return pool_byte<Pool, PoolSlot::XnorNot>(image, table2<Pool, PoolSlot::XnorXor>(image, f->l, f->r));
}

// A 9-entry table lookup of the one std_ulogic parameter: not, To_X01.
template <class Pool, PoolSlot Table>
uint8_t scalar_lookup(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<ScalarLogicFrame*>(frame);
    return pool_byte<Pool, Table>(image, f->l);
}

// to_x01 on BIT: 0 gives '0', 1 gives '1'.
inline uint8_t bit_to_x01(uint8_t* frame) {
    auto* f = reinterpret_cast<ScalarLogicFrame*>(frame);
    return f->l == 0 ? SL_0 : SL_1;
}

// and, or, xor on std_logic_vector. The result has l's length and the range
// (1 to l'length); operands of unequal lengths give a failure report and a
// result of all 'U'.
template <class Pool, PoolSlot Text, PoolSlot Table>
void* vector_logic(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<VectorLogicFrame*>(frame);
    const int32_t n = f->l.range.length;
    f->lv = ascending(1, n);
    f->rv = ascending(1, f->r.range.length);
    Scratch scratch;
    f->result = {scratch.variable(n, SL_U), ascending(1, n)};
    if (n != f->r.range.length) {
        qel_vhdl_report(reinterpret_cast<const char*>(pool_address<Pool, Text>(image)),
                        static_cast<int32_t>(pool_literal(Text).size), SEV_FAILURE);
    } else {
        for_range(f->i, f->loop, f->result.range, [&](int32_t i) {
            check_index(f->lv, i);
            uint8_t a = *element(f->l.data, f->lv, i);
            check_ulogic_value(a);
            check_index(f->rv, i);
            uint8_t b = *element(f->r.data, f->rv, i);
            check_ulogic_value(b);
            uint8_t v = table2<Pool, Table>(image, a, b);
            store(f->result, i, v);
            return true;
        });
    }
    return return_variable(f->result_range, f->result, n, scratch);
}

// not on a vector: result (1 to l'length). The std_logic_vector version
// checks each element value before the lookup, the std_ulogic_vector
// version does not.
template <class Pool, PoolSlot Table, bool CheckValues>
void* vector_not(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<VectorUnaryFrame*>(frame);
    const int32_t n = f->arg.range.length;
    f->alias = ascending(1, n);
    Scratch scratch;
    f->result = {scratch.variable(n, SL_U), ascending(1, n)};
    for_range(f->i, f->loop, f->result.range, [&](int32_t i) {
        check_index(f->alias, i);
        uint8_t a = *element(f->arg.data, f->alias, i);
        if (CheckValues) check_ulogic_value(a);
        uint8_t v = pool_byte<Pool, Table>(image, a);
        store(f->result, i, v);
        return true;
    });
    return return_variable(f->result_range, f->result, n, scratch);
}

// The element-wise vector conversions share one shape: the argument seen
// through the alias (s'length-1 downto 0), the result variable with the same
// range starting at `Initial`, each element mapped by Convert.
template <uint8_t Initial, class Convert>
void* vector_convert(uint8_t* frame, Convert convert) {
    auto* f = reinterpret_cast<VectorUnaryFrame*>(frame);
    const int32_t n = f->arg.range.length;
    f->alias = descending(n - 1, n);
    Scratch scratch;
    f->result = {scratch.variable(n, Initial), descending(n - 1, n)};
    for_range(f->i, f->loop, f->result.range, [&](int32_t i) {
        check_index(f->alias, i);
        uint8_t v = convert(*element(f->arg.data, f->alias, i), f->xmap);
        store(f->result, i, v);
        return true;
    });
    return return_variable(f->result_range, f->result, n, scratch);
}

// To_bitvector(s, xmap): '0' and 'L' give 0, '1' and 'H' give 1, the rest xmap.
inline void* to_bitvector(uint8_t* frame) {
    return vector_convert<0>(frame, [](uint8_t s, uint8_t xmap) -> uint8_t {
        switch (s) {
        case SL_0:
        case SL_L: return 0;
        case SL_1:
        case SL_H: return 1;
        default: return xmap;
        }
    });
}

// BIT_VECTOR to std_logic_vector: 0 gives '0', 1 gives '1'.
inline void* bit_vector_to_logic(uint8_t* frame) {
    return vector_convert<SL_U>(frame, [](uint8_t b, uint8_t) -> uint8_t { return b == 0 ? SL_0 : SL_1; });
}

// Between std_ulogic_vector and std_logic_vector: an element-wise copy.
inline void* logic_vector_copy(uint8_t* frame) {
    return vector_convert<SL_U>(frame, [](uint8_t s, uint8_t) { return s; });
}

// rising_edge(s): an event on s, s now '1' and s last '0', each through
// To_X01's table; every later test only when the earlier ones hold.
template <class Pool>
uint8_t rising_edge(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<RisingEdgeFrame*>(frame);
    if (qel_vhdl_event_signal_parameter(&f->s, 0, 1) != 1) return 0;
    if (pool_byte<Pool, PoolSlot::ToX01>(image, *signal_param_value(&f->s)) != SL_1) return 0;
    const uint8_t* last = qel_vhdl_last_value_signal_parameter(&f->s, 0);
    return pool_byte<Pool, PoolSlot::ToX01>(image, *last) == SL_0 ? 1 : 0;
}

}  // namespace velta::ieee
