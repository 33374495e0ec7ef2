// Building blocks of the primitive cells' processes and subprograms: reading
// signals through their slots, the assignment forms the cells use, the
// compiled std_logic_1164 subprograms they call, and frame records for the
// kernel's package operators. Offsets of slots and buffers are relative to
// the instance record, literal offsets relative to the image base.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/export.h"
#include "frame/ieee/common.h"
#include "frame/kernel_api.h"
#include "frame/records.h"
#include "frame/process_templates.h"
#include "layout.h"

// The compiled std_logic_1164 subprograms the cells call; their numbers are
// the same in the three floating-point builds.
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_6(void* image, void* area, uint8_t* frame);   // and on vectors
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_7(void* image, void* area, uint8_t* frame);   // or on vectors
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_8(void* image, void* area, uint8_t* frame);   // xor on vectors
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_9(void* image, void* area, uint8_t* frame);   // not on std_logic_vector
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_11(void* image, void* area, uint8_t* frame);  // To_bitvector
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_12(void* image, void* area, uint8_t* frame);  // BIT_VECTOR to std_logic_vector
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_13(void* image, void* area, uint8_t* frame);  // std_ulogic_vector to std_logic_vector

namespace velta::prim {

using tmpl::Frame;
using tmpl::kParam1;
using tmpl::kParam2;

// Package areas the cells pass on.
constexpr uint32_t kStdLogic1164Area = ::layout::packages::ieee_std_logic_1164;
constexpr uint32_t kStdLogicSignedArea = ::layout::packages::ieee_std_logic_signed;
constexpr uint32_t kTextioArea = ::layout::packages::std_textio;
constexpr uint32_t kPrimitiveArea = ::layout::packages::primitive_package;

// The std_logic tables of the literal pool that processes read inline.
namespace tables {
constexpr uint32_t kAnd = ::layout::literals::and_table;
constexpr uint32_t kXor = ::layout::literals::xor_table;
constexpr uint32_t kNot = ::layout::literals::not_table;
constexpr uint32_t kXnorXor = ::layout::literals::xnor_xor_table;
constexpr uint32_t kXnorNot = ::layout::literals::xnor_not_table;
constexpr uint32_t kToX01 = ::layout::literals::to_x01_table;
}  // namespace tables

inline uint8_t table1(const uint8_t* image, uint32_t table, uint8_t v) { return image[table + v]; }
inline uint8_t table2(const uint8_t* image, uint32_t table, uint8_t l, uint8_t r) { return image[table + l * 9u + r]; }

// The global set/reset signal, read through its package-level slot.
inline uint8_t global_set_reset(uint8_t* image) {
    return *slot_value(image + ::layout::package_signals::primitive_gsr);
}

inline uint8_t* value(uint8_t* record, uint32_t slot) { return slot_value(record + slot); }
inline uint8_t bit(uint8_t* record, uint32_t slot) { return *slot_value(record + slot); }

constexpr Range downto(int32_t length) { return Range{length - 1, 0, length, -1}; }
constexpr Range upto(int32_t length) { return Range{0, length - 1, length, 1}; }
constexpr Range string_range(int32_t length) { return Range{1, length, length, 1}; }

// ---- Assignments -------------------------------------------------------------------
// `offset` is the first assigned element of the signal; the buffer holds
// only the assigned elements.

// Zero delay: qel_vhdl_schedule_transaction_signal_fast.
inline void assign(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* v, uint32_t offset, uint32_t n) {
    memcpy(tx_value(record + buffer), v, n);
    qel_vhdl_schedule_transaction_signal_fast(record + slot, record + buffer, offset, n);
}
inline void assign(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* v, uint32_t n) {
    assign(record, slot, buffer, v, 0, n);
}
// Zero delay, one whole element: qel_vhdl_schedule_transaction_signal_fast_size1.
inline void assign1(uint8_t* record, uint32_t slot, uint32_t buffer, uint8_t v) {
    tx_value(record + buffer)[0] = v;
    qel_vhdl_schedule_transaction_signal_fast_size1(record + slot, record + buffer, 0);
}
// The delayed form with delay 0 and no rejection.
inline void assign_delta(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* v, uint32_t offset,
                         uint32_t n) {
    memcpy(tx_value(record + buffer), v, n);
    qel_vhdl_schedule_transaction_signal_slow(record + slot, record + buffer, offset, n, 0, 0);
}
// The delayed form with `delay` and inertial rejection of shorter pulses.
inline void assign_inertial(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* v, uint32_t n,
                            uint32_t delay) {
    memcpy(tx_value(record + buffer), v, n);
    qel_vhdl_schedule_transaction_signal_slow(record + slot, record + buffer, 0, n, delay, 0);
    qel_vhdl_inertial_reject(record + slot, record + buffer, delay, 0, delay, 0);
}

// A signal-parameter descriptor of mode in for the signal whose slot is
// given: no transaction buffer, a copy of the slot's first four words.
inline void in_signal(SignalParam& d, const uint8_t* slot) {
    d.tx_buffer = nullptr;
    memcpy(d.slot_copy, slot, sizeof d.slot_copy);
}

// ---- Calls -------------------------------------------------------------------------

using PackageOperator = void* (*)(void* image, void* package, uint8_t* frame);
using PackageTest = uint8_t (*)(void* image, void* package, uint8_t* frame);

// An array result of a package operator: its data, left element first, and
// the range the callee wrote at frame + 0x2C.
struct Result {
    uint8_t* data;
    Range range;
    uint32_t bytes() const { return static_cast<uint32_t>(range.length); }
};

// l op r through a package operator with an array result (the frame's two
// array parameters at 0x3C and 0x50).
inline Result binary(PackageOperator op, uint8_t* image, uint32_t area, const uint8_t* l, const Range& lr,
                     const uint8_t* r, const Range& rr) {
    Frame f;
    f.array_param(kParam1, l, lr);
    f.array_param(kParam2, r, rr);
    auto* data = static_cast<uint8_t*>(op(image, image + area, f.data()));
    return {data, f.result_range()};
}

// A one-argument vector function (array parameter at 0x3C).
inline Result unary(PackageOperator op, uint8_t* image, uint32_t area, const uint8_t* v, const Range& vr) {
    Frame f;
    f.array_param(kParam1, v, vr);
    auto* data = static_cast<uint8_t*>(op(image, image + area, f.data()));
    return {data, f.result_range()};
}

// A boolean package operator of two array parameters at 0x2C and 0x40
// (the std_logic_arith comparisons).
inline bool test(PackageTest op, uint8_t* image, uint32_t area, const uint8_t* l, const Range& lr, const uint8_t* r,
                 const Range& rr) {
    Frame f;
    f.array_param(frame_off::kFirstParam, l, lr);
    f.array_param(frame_off::kFirstParam + sizeof(ArrayRef), r, rr);
    return op(image, image + area, f.data()) != 0;
}

// SIGNED = SIGNED, with the std_logic_signed package area.
inline bool signed_equal(uint8_t* image, const uint8_t* l, const Range& lr, const uint8_t* r, const Range& rr) {
    return test(&qel_std_logic_arith_signed_signed_is_equal, image, kStdLogicSignedArea, l, lr, r, rr);
}

// Two strings (or any byte arrays) of their own lengths: equal only when the
// lengths are.
inline bool same_text(const uint8_t* image, uint32_t a, uint32_t a_size, uint32_t b, uint32_t b_size) {
    return qel_vhdl_array_compare_equal(image + a, image + b, a_size, b_size, 1) != 0;
}

// The kernel's type-information records for concatenation.
inline const uint8_t* type_record(uint8_t* image, uint32_t table_offset) {
    return *reinterpret_cast<uint8_t**>(image + kTypeTableWord) + table_offset;
}
inline const uint8_t* vector_type(uint8_t* image) { return type_record(image, type_table::kStdLogicVector); }
inline const uint8_t* element_type(uint8_t* image) { return type_record(image, type_table::kStdLogic); }

// Copies a checked array result of n elements into a target and assigns it
// with zero delay; the result stays on the result stack.
inline void assign_result(uint8_t* record, uint32_t slot, uint32_t buffer, const Result& r, uint32_t n) {
    const Range target = downto(static_cast<int32_t>(n));
    qel_vhdl_array_compare_size(&target, &r.range, 1);
    assign(record, slot, buffer, r.data, n);
}

}  // namespace velta::prim
