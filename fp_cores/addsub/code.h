// Helpers of the add/subtract core's process bodies: the std_logic tables,
// the kernel's concatenation and std_logic_arith operators, the run-time
// package's NOR reduction and top-end resize, each as the processes call
// them. Every body reads and writes through its instance record and the
// image only.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "fp_cores/blocks/code.h"
#include "frame/process_templates.h"
#include "ip_packages/fp_runtime.h"

// The compiled std_logic_1164 vector not of the floating-point builds.
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_9(void* image, void* area, uint8_t* frame);

namespace velta::fp::addsub {

using code::and_;
using code::assign1;
using code::bit;
using code::not_;
using code::or_;
using code::value;
using code::xor_;

constexpr Range downto(int32_t left, int32_t right) { return Range{left, right, left - right + 1, -1}; }
constexpr Range upto(int32_t left, int32_t right) { return Range{left, right, right - left + 1, 1}; }
constexpr Range vector(int32_t n) { return downto(n - 1, 0); }

inline uint8_t sl01(bool b) { return b ? SL_1 : SL_0; }

// target := n bytes, zero delay, offset 0 (fast form).
inline void drive(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* from, uint32_t n,
                  uint32_t offset = 0) {
    code::assign<Drive::Fast>(record, slot, buffer, from, n, offset);
}
// target := one element at `offset`, through the fast form with length 1.
inline void drive_at(uint8_t* record, uint32_t slot, uint32_t buffer, uint8_t v, uint32_t offset) {
    *tx_value(record + buffer) = v;
    qel_vhdl_schedule_transaction_signal_fast(record + slot, record + buffer, offset, 1);
}
// The delayed form with delay 0.
inline void drive_slow(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* from, uint32_t n,
                       uint32_t offset = 0) {
    std::memcpy(tx_value(record + buffer), from, n);
    qel_vhdl_schedule_transaction_signal_slow(record + slot, record + buffer, offset, n, 0, 0);
}
// The whole-value forms of the outer unit: setback0, or its size-1 form.
inline void drive_setback(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* from, uint32_t n) {
    std::memcpy(tx_value(record + buffer), from, n);
    if (n == 1)
        qel_vhdl_schedule_transaction_signal_fast_setback0_size1(record + slot, record + buffer);
    else
        qel_vhdl_schedule_transaction_signal_fast_setback0(record + slot, record + buffer, n);
}

// target := k3 when the 32 elements of source equal k1 or, failing that,
// k2; else source.
inline void substitute(uint8_t* image, uint8_t* record, uint32_t source, uint32_t target, uint32_t buffer,
                       uint32_t k1, uint32_t k2, uint32_t k3) {
    const uint8_t* v = value(record, source);
    const bool hit = qel_vhdl_array_compare_equal(v, image + k1, 32, 32, 1) ||
                     qel_vhdl_array_compare_equal(v, image + k2, 32, 32, 1);
    drive_setback(record, target, buffer, hit ? image + k3 : v, 32);
}

// Sets the immediate-wake flag of a process's own process object.
inline void wake_immediately_next(uint8_t* record, uint32_t process) {
    reinterpret_cast<ProcessObject*>(record + process)->immediate_flag = 1;
}

// ---- Concatenation --------------------------------------------------------------------

// One operand of the kernel's concatenation: an array (data and range) or
// one element.
struct Piece {
    bool element;
    const uint8_t* data;
    Range range;
    uint8_t v;
};
inline Piece array(const uint8_t* data, const Range& range) { return {false, data, range, 0}; }
inline Piece one(uint8_t v) { return {true, nullptr, {}, v}; }

// a & b, the std_logic_vector concatenation; the result belongs to the kernel.
inline uint8_t* concat(uint8_t* image, const Piece& a, const Piece& b, Range& out) {
    const uint8_t* types = *reinterpret_cast<uint8_t**>(image + kTypeTableWord);
    const uint8_t* vector_type = types + type_table::kStdLogicVector;
    const uint8_t* element_type = types + type_table::kStdLogic;
    void* r;
    if (a.element && b.element) {
        r = qel_vhdl_concat(&out, vector_type, element_type, 1, kConcatChar, int32_t{a.v}, kConcatChar, int32_t{b.v},
                            kConcatEnd);
    } else if (a.element) {
        r = qel_vhdl_concat(&out, vector_type, element_type, 1, kConcatChar, int32_t{a.v}, kConcatArray, b.data,
                            &b.range, kConcatEnd);
    } else if (b.element) {
        r = qel_vhdl_concat(&out, vector_type, element_type, 1, kConcatArray, a.data, &a.range, kConcatChar,
                            int32_t{b.v}, kConcatEnd);
    } else {
        r = qel_vhdl_concat(&out, vector_type, element_type, 1, kConcatArray, a.data, &a.range, kConcatArray, b.data,
                            &b.range, kConcatEnd);
    }
    return static_cast<uint8_t*>(r);
}

// ---- std_logic_arith ---------------------------------------------------------------------

// An operator's array result on the result stack; release() pops it.
struct Result {
    uint8_t* data;
    Range range;
    void release() const { qel_dpop(static_cast<uint32_t>(range.length)); }
};

// The link word of a callee's frame: the caller's frame when the caller is a
// subprogram; a process leaves it unwritten (nullptr).
inline void link(tmpl::Frame& f, const uint8_t* caller) {
    if (caller) f.int_param(0, static_cast<int32_t>(reinterpret_cast<uintptr_t>(caller)));
}

template <tmpl::VectorOperator op>
inline Result arith(uint8_t* image, const uint8_t* l, const Range& lr, const uint8_t* r, const Range& rr,
                    const uint8_t* caller = nullptr) {
    tmpl::Frame f;
    link(f, caller);
    f.array_param(tmpl::kParam1, l, lr);
    f.array_param(tmpl::kParam2, r, rr);
    auto* data = static_cast<uint8_t*>(op(image, image + layout::packages::ieee_std_logic_arith, f.data()));
    return {data, f.result_range()};
}

// EXT(arg, size): zero extension on the left.
inline Result ext(uint8_t* image, const uint8_t* arg, const Range& range, int32_t size) {
    tmpl::Frame f;
    f.array_param(tmpl::kParam1, arg, range);
    f.int_param(tmpl::kParam2, size);
    auto* data = static_cast<uint8_t*>(
        qel_std_logic_arith_ext(image, image + layout::packages::ieee_std_logic_arith, f.data()));
    return {data, f.result_range()};
}

// CONV_INTEGER of an unsigned vector.
inline int32_t to_integer(uint8_t* image, const uint8_t* arg, const Range& range) {
    tmpl::Frame f;
    f.array_param(frame_off::kFirstParam, arg, range);
    return qel_std_logic_arith_conv_unsigned_to_integer(image, image + layout::packages::ieee_std_logic_arith,
                                                        f.data());
}

// An integer to an array of `size` elements, by one of std_logic_arith's
// conversions: CONV_STD_LOGIC_VECTOR or CONV_UNSIGNED (the low `size` bits,
// (size-1 downto 0)).
template <tmpl::VectorOperator op>
inline Result from_integer(uint8_t* image, int32_t arg, int32_t size, const uint8_t* caller = nullptr) {
    tmpl::Frame f;
    link(f, caller);
    f.int_param(tmpl::kParam1, arg);
    f.int_param(tmpl::kParam1 + 4, size);
    auto* data = static_cast<uint8_t*>(op(image, image + layout::packages::ieee_std_logic_arith, f.data()));
    return {data, f.result_range()};
}
inline Result to_vector(uint8_t* image, int32_t arg, int32_t size) {
    return from_integer<qel_std_logic_arith_conv_integer_to_vector>(image, arg, size);
}
inline Result to_unsigned(uint8_t* image, int32_t arg, int32_t size, const uint8_t* caller) {
    return from_integer<qel_std_logic_arith_conv_integer_to_unsigned>(image, arg, size, caller);
}

// The result's length checked against an n-element target, then assigned.
inline void drive_result(uint8_t* record, uint32_t slot, uint32_t buffer, const Result& r, uint32_t n,
                         uint32_t offset = 0) {
    const Range target = vector(static_cast<int32_t>(n));
    qel_vhdl_array_compare_size(&target, &r.range, 1);
    drive(record, slot, buffer, r.data, n, offset);
}

// ---- The run-time helper package and the vector logic --------------------------------------

// NOR of a vector: '1' when every element is '0'.
inline uint8_t nor(uint8_t* image, const uint8_t* data, const Range& range) {
    ip::fp_runtime::NorFrame f{};
    f.arg = {const_cast<uint8_t*>(data), range};
    return FP_RUNTIME_NOR(image, image + layout::packages::fp_runtime, reinterpret_cast<uint8_t*>(&f));
}

// The argument resized at its most significant end to w elements.
inline Result top_resize(uint8_t* image, const uint8_t* data, const Range& range, int32_t w) {
    ip::fp_runtime::TopResizeFrame f{};
    f.arg = {const_cast<uint8_t*>(data), range};
    f.w = w;
    auto* r = static_cast<uint8_t*>(FP_RUNTIME_TOP_RESIZE(image, image + layout::packages::fp_runtime,
                                                          reinterpret_cast<uint8_t*>(&f)));
    return {r, f.result_range};
}

// not v, the compiled vector not (result (1 to n) on the result stack).
inline Result vector_not(uint8_t* image, const uint8_t* data, const Range& range) {
    tmpl::Frame f;
    f.array_param(tmpl::kParam1, data, range);
    auto* r = static_cast<uint8_t*>(ieee_p_9a7ef1cb_sub_9(image, image + layout::packages::ieee_std_logic_1164,
                                                          f.data()));
    return {r, f.result_range()};
}

// a xor b, the compiled vector xor.
inline Result vector_xor(uint8_t* image, const uint8_t* a, const Range& ar, const uint8_t* b, const Range& br) {
    tmpl::Frame f;
    f.array_param(tmpl::kParam1, a, ar);
    f.array_param(tmpl::kParam2, b, br);
    auto* r = static_cast<uint8_t*>(ieee_p_9a7ef1cb_sub_8(image, image + layout::packages::ieee_std_logic_1164,
                                                          f.data()));
    return {r, f.result_range()};
}

// Or of and-terms of std_logic values through the image's tables, so that
// metavalues pass on.
inline uint8_t and3(const uint8_t* image, uint8_t a, uint8_t b, uint8_t c) { return and_(image, and_(image, a, b), c); }
inline uint8_t and4(const uint8_t* image, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return and_(image, and3(image, a, b, c), d);
}
inline uint8_t or3(const uint8_t* image, uint8_t a, uint8_t b, uint8_t c) { return or_(image, or_(image, a, b), c); }

}  // namespace velta::fp::addsub
