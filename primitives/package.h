// The primitive-library package's three functions: a vector's value as an
// integer (the lookup table's address), a vector as a printable string (the
// mode check's warnings) and the edge test with an inversion signal (the
// flip-flop's clock). None reads its package area or keeps state.
#pragma once

#include "frame/fkern_variant.h"
#include "primitives/code.h"
#include "primitives/frames.h"
#include "primitives/numbering.h"

// The exports, under their names in this build (primitives/exports.cpp).
VELTA_EXPORT int32_t VELTA_PRIM_VECTOR_TO_INTEGER(void* image, void* area, uint8_t* frame);
VELTA_EXPORT void* VELTA_PRIM_VECTOR_TO_STRING(void* image, void* area, uint8_t* frame);
VELTA_EXPORT uint8_t VELTA_PRIM_EDGE_WITH_INVERSION(void* image, void* area, uint8_t* frame);

namespace velta::prim {

// The index values of V from its highest down to its lowest, whatever its
// direction; body(i) for each. A null range visits none.
template <class Body>
inline void high_to_low(const Range& r, Body body) {
    const int32_t high = r.dir < 0 ? r.left : r.right;
    const int32_t low = r.dir < 0 ? r.right : r.left;
    if (r.length <= 0) return;
    for (int32_t i = high;; --i) {
        body(i);
        if (i == low) return;
    }
}

// V as a binary number, the element with the highest index most
// significant; only '1' counts as a one. 32-bit wrap, no overflow check.
inline int32_t vector_to_integer(uint8_t* frame) {
    auto* f = reinterpret_cast<VectorToIntegerFrame*>(frame);
    const Range r = f->v.range;
    uint32_t result = 0;
    high_to_low(r, [&](int32_t i) {
        ieee::check_index(r, i);
        result *= 2;
        if (*ieee::element(f->v.data, r, i) == SL_1) result += 1;
    });
    return static_cast<int32_t>(result);
}

// V as a string (N downto 1), the element with the highest index first:
// 'U', '0' and '1' as themselves, every other value as 'X'.
inline void* vector_to_string(uint8_t* frame) {
    static constexpr char kChars[9] = {'U', 'X', '0', '1', 'X', 'X', 'X', 'X', 'X'};
    auto* f = reinterpret_cast<VectorToStringFrame*>(frame);
    const Range r = f->v.range;
    const int32_t n = r.length > 0 ? r.length : 0;
    ieee::Scratch scratch;
    ArrayRef s{scratch.variable(static_cast<uint32_t>(n), 0), Range{n, 1, n, -1}};
    int32_t k = n;
    high_to_low(r, [&](int32_t i) {
        ieee::check_index(r, i);
        *ieee::element(s.data, s.range, k) = static_cast<uint8_t>(kChars[*ieee::element(f->v.data, r, i)]);
        --k;
    });
    return ieee::return_variable(f->result_range, s, static_cast<uint32_t>(n), scratch);
}

// An edge of S in the direction INV names: with INV '0' a rising edge, with
// INV '1' a falling one (both through To_X01), with INV 'X' a change between
// two metavalues; any other INV never. The caller has seen S'EVENT.
inline uint8_t edge_with_inversion(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<EdgeFrame*>(frame);
    const uint8_t inv = *signal_param_value(&f->inv);
    const uint8_t now = table1(image, tables::kToX01, *signal_param_value(&f->s));
    if (now != table1(image, tables::kNot, inv)) return 0;
    const uint8_t* last = qel_vhdl_last_value_signal_parameter(&f->s, 0);
    return table1(image, tables::kToX01, *last) == inv ? 1 : 0;
}

}  // namespace velta::prim
