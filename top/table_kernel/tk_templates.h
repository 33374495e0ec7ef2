// Process templates of the table kernel, beyond the shared ones of
// frame/process_templates.h: the comparisons with two result constants, the
// std_logic_1164 operators on vectors, concatenation, the numeric_std shifts
// with a count built from a '0' and a slice, the single-element set and the
// bounded bit select.
//
// Every template takes its operands as offsets (slots in the instance
// record, literals in the image) or as operands built from them, and drives
// its one target whole with zero delay, except bit_set, which makes two
// zero-delay transport assignments in one run.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/export.h"
#include "frame/kernel_api.h"
#include "frame/process_templates.h"
#include "frame/records.h"

// The compiled std_logic_1164 operators of the floating-point builds.
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_6(void* image, void* area, uint8_t* frame);  // and on vectors
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_7(void* image, void* area, uint8_t* frame);  // or on vectors
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_8(void* image, void* area, uint8_t* frame);  // xor on vectors

namespace velta::tk {

using tmpl::Operand;
using tmpl::Target;

inline constexpr auto logic_and = &ieee_p_9a7ef1cb_sub_6;
inline constexpr auto logic_or = &ieee_p_9a7ef1cb_sub_7;
inline constexpr auto logic_xor = &ieee_p_9a7ef1cb_sub_8;

// A vector signal as an operand (its slot's range).
inline Operand sig(uint8_t* record, uint32_t slot) { return tmpl::signal_operand(record, slot); }
// n elements of a vector signal from `position` (counted from the left), as
// the slice (hi downto hi - n + 1).
inline Operand part(uint8_t* record, uint32_t slot, uint32_t position, int32_t hi, int32_t n) {
    return {tmpl::value(record, slot) + position, Range{hi, hi - n + 1, n, -1}};
}
// An n-element constant of the image, (n - 1 downto 0).
inline Operand lit(uint8_t* image, uint32_t k, int32_t n) { return {image + k, tmpl::downto(n)}; }

// COPY: n elements of a signal from `position`.
inline void copy(uint8_t* record, uint32_t source, uint32_t position, uint32_t n, Target t) {
    tmpl::drive_n(record, t, tmpl::value(record, source) + position, n);
}

// SEL: a when the one-element c is exactly '1', else b.
inline void select(uint8_t* record, uint32_t c, const uint8_t* a, const uint8_t* b, uint32_t n, Target t) {
    tmpl::drive_n(record, t, tmpl::is_one(record, c) ? a : b, n);
}

// CMP: the constant k_true when the numeric_std comparison of x with k
// holds, else k_false.
template <uint8_t (*op)(void*, void*, uint8_t*)>
void compare(uint8_t* image, uint8_t* record, uint32_t numeric_area, Operand x, Operand k, uint32_t k_true,
             uint32_t k_false, Target t) {
    tmpl::Frame f;
    f.array_param(frame_off::kFirstParam, x.data, x.range);
    f.array_param(frame_off::kFirstParam + sizeof(ArrayRef), k.data, k.range);
    const bool holds = op(image, image + numeric_area, f.data()) != 0;
    tmpl::drive1(record, t, image[holds ? k_true : k_false]);
}

// GATE: a op b, two n-element operands, through a std_logic_1164 vector
// operator; the result is checked, assigned and released.
template <tmpl::VectorOperator op>
void gate(uint8_t* image, uint8_t* record, uint32_t logic_area, Operand a, Operand b, uint32_t n, Target t) {
    tmpl::Frame f;
    f.array_param(tmpl::kParam1, a.data, a.range);
    f.array_param(tmpl::kParam2, b.data, b.range);
    auto* result = static_cast<uint8_t*>(op(image, image + logic_area, f.data()));
    const Range range = f.result_range();
    tmpl::drive_result(record, t, result, range, n);
    qel_dpop(static_cast<uint32_t>(range.length));
}

// The kernel's concatenation arguments of an array operand and of an
// element operand.
struct CatElement {
    uint8_t value;
};

inline const uint8_t* type_table(uint8_t* image) { return *reinterpret_cast<uint8_t**>(image + kTypeTableWord); }

// CAT of two arrays, a & b: n elements; the kernel keeps the result.
inline void concat(uint8_t* image, uint8_t* record, Operand a, Operand b, uint32_t n, Target t) {
    const uint8_t* types = type_table(image);
    Range range;
    auto* result = static_cast<const uint8_t*>(qel_vhdl_concat(
        &range, types + type_table::kStdLogicVector, types + type_table::kStdLogic, 1, kConcatArray, a.data,
        &a.range, kConcatArray, b.data, &b.range, kConcatEnd));
    tmpl::drive_result(record, t, result, range, n);
}

// CAT of three arrays, a & b & c.
inline void concat(uint8_t* image, uint8_t* record, Operand a, Operand b, Operand c, uint32_t n, Target t) {
    const uint8_t* types = type_table(image);
    Range range;
    auto* result = static_cast<const uint8_t*>(qel_vhdl_concat(
        &range, types + type_table::kStdLogicVector, types + type_table::kStdLogic, 1, kConcatArray, a.data,
        &a.range, kConcatArray, b.data, &b.range, kConcatArray, c.data, &c.range, kConcatEnd));
    tmpl::drive_result(record, t, result, range, n);
}

// CAT of an element and two arrays, e & b & c.
inline void concat(uint8_t* image, uint8_t* record, CatElement e, Operand b, Operand c, uint32_t n, Target t) {
    const uint8_t* types = type_table(image);
    Range range;
    auto* result = static_cast<const uint8_t*>(qel_vhdl_concat(
        &range, types + type_table::kStdLogicVector, types + type_table::kStdLogic, 1, kConcatChar,
        static_cast<int32_t>(e.value), kConcatArray, b.data, &b.range, kConcatArray, c.data, &c.range, kConcatEnd));
    tmpl::drive_result(record, t, result, range, n);
}

// The shift count of SHIFT: TO_INTEGER(UNSIGNED('0' & c)), c a part of a
// count signal; never negative.
inline int32_t count_of(uint8_t* image, uint32_t numeric_area, Operand c) {
    return tmpl::zero_extended_natural(image, numeric_area, c);
}

// SHIFT: numeric_std SHIFT_LEFT (unsigned) or SHIFT_RIGHT (signed) of an
// operand by `count`, n elements.
template <tmpl::VectorOperator op>
void shift(uint8_t* image, uint8_t* record, uint32_t numeric_area, Operand arg, int32_t count, uint32_t n,
           Target t) {
    tmpl::Frame f;
    f.array_param(tmpl::kParam1, arg.data, arg.range);
    f.int_param(tmpl::kParam2, count);
    auto* result = static_cast<uint8_t*>(op(image, image + numeric_area, f.data()));
    const Range range = f.result_range();
    tmpl::drive_result(record, t, result, range, n);
    qel_dpop(static_cast<uint32_t>(range.length));
}

// BITSET: the 5-element count, then '1' at bit `b` of it, both assigned
// with delay 0 in this run; the second transaction replaces the first for
// that element.
inline void bit_set(uint8_t* record, uint32_t source, uint32_t b, Target t) {
    constexpr uint32_t kCount = 5;
    uint8_t* slot = record + t.slot;
    uint8_t* buffer = record + t.buffer;
    std::memcpy(tx_value(buffer), tmpl::value(record, source), kCount);
    qel_vhdl_schedule_transaction_signal_slow(slot, buffer, 0, kCount, 0, 0);
    tx_value(buffer)[0] = SL_1;
    qel_vhdl_schedule_transaction_signal_slow(slot, buffer, tmpl::bit(kCount, b), 1, 0, 0);
}

// BITSEL: element n of the 54-element vector (53 downto 0) when 0 <= n < 54,
// n = TO_INTEGER(UNSIGNED(index)) taken as a signed integer; else the
// one-element constant k.
inline void bit_select(uint8_t* image, uint8_t* record, uint32_t numeric_area, uint32_t vector, Operand index,
                       uint32_t k, Target t) {
    constexpr int32_t kLength = 54;
    tmpl::Frame f;
    f.array_param(frame_off::kFirstParam, index.data, index.range);
    const int32_t n = qel_ieee_numeric_std_unsigned_to_integer(image, image + numeric_area, f.data());
    if (n >= 0 && n < kLength) {
        qel_vhdl_check_range_of_slice_op(kLength - 1, 0, -1, n, n, -1);
        const Range one{n, n, 1, -1};
        qel_vhdl_array_compare_size(&tmpl::kOneElement, &one, 1);
        tmpl::drive1(record, t, tmpl::value(record, vector)[kLength - 1 - n]);
    } else {
        tmpl::drive1(record, t, image[k]);
    }
}

}  // namespace velta::tk
