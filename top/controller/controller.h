// Process templates of the floating-point builds' controllers, beside the
// one-hot controller of frame/process_templates.h that they share with the
// integer kernels (state register, next state, decodes, handshake gates,
// input channels): the state-selected operand multiplexers, the start flag
// of the table kernel, and the operators the post-processing step and the
// sign flip of fkern_b use (concatenation, numeric_std comparison with a
// constant, constant selections, a vector logic operator with a constant).
//
// Offsets follow process_templates.h: slots and buffers in the instance
// record, literals in the image, the range descriptors of constants in the
// instance record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/export.h"
#include "frame/kernel_api.h"
#include "frame/process_templates.h"
#include "frame/records.h"

// The compiled std_logic_1164 operators the controllers and the stream stage
// call; their numbers are the same in the three floating-point builds.
VELTA_EXPORT uint8_t ieee_p_9a7ef1cb_sub_1(void* image, void* area, uint8_t* frame);  // and on std_ulogic
VELTA_EXPORT uint8_t ieee_p_9a7ef1cb_sub_2(void* image, void* area, uint8_t* frame);  // or on std_ulogic
VELTA_EXPORT uint8_t ieee_p_9a7ef1cb_sub_5(void* image, void* area, uint8_t* frame);  // not on std_ulogic
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_6(void* image, void* area, uint8_t* frame);    // and on vectors
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_7(void* image, void* area, uint8_t* frame);    // or on vectors
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_8(void* image, void* area, uint8_t* frame);    // xor on vectors

namespace velta::fkern::ctl {

using namespace velta::tmpl;

inline constexpr auto vector_and = &ieee_p_9a7ef1cb_sub_6;
inline constexpr auto vector_or = &ieee_p_9a7ef1cb_sub_7;
inline constexpr auto vector_xor = &ieee_p_9a7ef1cb_sub_8;

// A one-element assignment of '1' when `on`, else '0'.
inline void gate(uint8_t* record, Target t, bool on) { drive1(record, t, on ? SL_1 : SL_0); }

// ---- Operand multiplexers ----------------------------------------------------

// One input of a state-selected multiplexer: taken while the decoded state
// `dec` is '1'; a signal's slot, or an image constant.
struct Choice {
    uint32_t dec;
    uint32_t source;
    bool constant;
};
constexpr Choice when(uint32_t dec, uint32_t slot) { return {dec, slot, false}; }
constexpr Choice when_constant(uint32_t dec, uint32_t literal) { return {dec, literal, true}; }

// The first choice whose decoded state is exactly '1' gives the n-element
// value; with none, the image constant `otherwise`.
template <size_t K>
void state_select(uint8_t* image, uint8_t* record, const Choice (&choices)[K], uint32_t otherwise, uint32_t n,
                  Target t) {
    const uint8_t* v = image + otherwise;
    for (const Choice& c : choices) {
        if (is_one(record, c.dec)) {
            v = c.constant ? image + c.source : value(record, c.source);
            break;
        }
    }
    drive_n(record, t, v, n);
}

// ---- Start flag of the table kernel ----------------------------------------------

// At a rising edge: '0' under rst; else '1' when set() holds; else '0' when
// `clear` is exactly '1'; else nothing. set() is evaluated after the clock
// and reset tests only.
template <class Set>
void start_flag(uint8_t* record, uint32_t clk, uint32_t rst, Set set, uint32_t clear, Target t) {
    if (!clock_rose(record, clk)) return;
    if (is_one(record, rst))
        drive1(record, t, SL_0);
    else if (set())
        drive1(record, t, SL_1);
    else if (is_one(record, clear))
        drive1(record, t, SL_0);
}

// ---- Selections with constants ---------------------------------------------------

// ka when sel is exactly '1', else kb: two image constants of n elements.
inline void select_constants(uint8_t* image, uint8_t* record, uint32_t sel, uint32_t ka, uint32_t kb, uint32_t n,
                             Target t) {
    drive_n(record, t, image + (is_one(record, sel) ? ka : kb), n);
}

// The signal a when sel is exactly '1', else the image constant k.
inline void select_or_constant(uint8_t* image, uint8_t* record, uint32_t sel, uint32_t a, uint32_t k, uint32_t n,
                               Target t) {
    drive_n(record, t, is_one(record, sel) ? value(record, a) : image + k, n);
}

// The one-element constant k_true when the image constant k equals the n
// elements of the signal, else k_false (the comparison takes the constant
// first).
inline void match_constant(uint8_t* image, uint8_t* record, uint32_t k, uint32_t source, uint32_t n, uint32_t k_true,
                           uint32_t k_false, Target t) {
    const bool equal = qel_vhdl_array_compare_equal(image + k, value(record, source), n, n, 1) != 0;
    drive1(record, t, image[equal ? k_true : k_false]);
}

// ---- Operators -------------------------------------------------------------------

// The constant k of the image as an operand with its range descriptor.
inline Operand constant(uint8_t* image, uint8_t* record, Constant k) { return constant_operand(image, record, k); }

// l & r through the kernel's concatenation (std_logic_vector type
// information), its length checked against the n-element target; the result
// belongs to the kernel.
inline void concat(uint8_t* image, uint8_t* record, Operand l, Operand r, uint32_t n, Target t) {
    const uint8_t* types = *reinterpret_cast<uint8_t**>(image + kTypeTableWord);
    Range range;
    auto* joined = static_cast<uint8_t*>(qel_vhdl_concat(&range, types + type_table::kStdLogicVector,
                                                         types + type_table::kStdLogic, 1, kConcatArray, l.data,
                                                         &l.range, kConcatArray, r.data, &r.range, kConcatEnd));
    const Range target = downto(static_cast<int32_t>(n));
    qel_vhdl_array_compare_size(&target, &range, 1);
    drive_n(record, t, joined, n);
}

using Comparison = uint8_t (*)(void* image, void* package, uint8_t* frame);

// The one-element constant k_true when the numeric_std comparison `op`
// (l, r) is true, else k_false.
template <Comparison op>
void compare(uint8_t* image, uint8_t* record, uint32_t numeric_area, Operand l, Operand r, uint32_t k_true,
             uint32_t k_false, Target t) {
    Frame f;
    f.array_param(frame_off::kFirstParam, l.data, l.range);
    f.array_param(frame_off::kFirstParam + 0x14, r.data, r.range);
    const bool holds = op(image, image + numeric_area, f.data()) != 0;
    drive1(record, t, image[holds ? k_true : k_false]);
}

// a op b, two n-element vectors, through the compiled std_logic_1164 vector
// operator `op`; the result's length is checked against the target, the
// result assigned and released.
template <VectorOperator op>
void vector_logic(uint8_t* image, uint8_t* record, uint32_t ieee_area, Operand a, Operand b, uint32_t n, Target t) {
    Frame f;
    f.array_param(kParam1, a.data, a.range);
    f.array_param(kParam2, b.data, b.range);
    auto* result = static_cast<uint8_t*>(op(image, image + ieee_area, f.data()));
    const Range range = f.result_range();
    drive_result(record, t, result, range, n);
    qel_dpop(static_cast<uint32_t>(range.length));
}

// ---- std_logic scalar operators, called ------------------------------------------

// The stream stage's logic policy in the floating-point builds: not, and, or
// through the compiled std_logic_1164 functions, with the package area at
// image offset Area (see top/stream_stage.h).
template <uint32_t Area>
struct CalledLogic {
    static uint8_t call(uint8_t (*fn)(void*, void*, uint8_t*), uint8_t* image, uint8_t l, uint8_t r) {
        Frame f;
        f.bytes[frame_off::kFirstParam] = l;
        f.bytes[frame_off::kFirstParam + 1] = r;
        return fn(image, image + Area, f.data());
    }
    static uint8_t not_(uint8_t* image, uint8_t a) { return call(ieee_p_9a7ef1cb_sub_5, image, a, 0); }
    static uint8_t and_(uint8_t* image, uint8_t a, uint8_t b) { return call(ieee_p_9a7ef1cb_sub_1, image, a, b); }
    static uint8_t or_(uint8_t* image, uint8_t a, uint8_t b) { return call(ieee_p_9a7ef1cb_sub_2, image, a, b); }
};

}  // namespace velta::fkern::ctl
