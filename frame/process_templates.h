// Process templates shared by the flat architectures of the integer kernels,
// the primitive cells and the floating-point designs.
//
// Each of these designs is a flat architecture of small processes cut from
// a dozen patterns. A process body binds one pattern to its operands: every
// operand, target, transaction buffer and constant is named by its offset,
// taken from the design's generated layout header, so the same pattern serves
// every instance of it in every design.
//
// Offsets: a signal is the offset of its slot in the instance record; a
// target is its slot with the offset of the process's transaction buffer in
// the record; literal constants and package areas are offsets in the image;
// range descriptors of constants lie in the instance record.
//
// Every template drives its one target with zero delay, whole. Results of
// package operators are released after the assignment, last in first out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/ieee/frames.h"
#include "frame/kernel_api.h"
#include "frame/records.h"
#include "frame/signal_assign.h"

namespace velta::tmpl {

// Room for the parameters and locals of any operator these templates call.
constexpr uint32_t kFrameSize = 0x100;
static_assert(sizeof(ieee::VectorLogicFrame) <= kFrameSize);

// A frame record, 8-byte aligned like every record the callee may lay out.
struct Frame {
    alignas(8) uint8_t bytes[kFrameSize];
    uint8_t* data() { return bytes; }
    void array_param(uint32_t at, const void* data, const Range& range) {
        ArrayRef ref{const_cast<uint8_t*>(static_cast<const uint8_t*>(data)), range};
        std::memcpy(bytes + at, &ref, sizeof ref);
    }
    void int_param(uint32_t at, int32_t value) { std::memcpy(bytes + at, &value, sizeof value); }
    Range result_range() const {
        Range r;
        std::memcpy(&r, bytes + frame_off::kResultRange, sizeof r);
        return r;
    }
};

// Frame places of the operators with an array result: the result range, then
// the parameters.
constexpr uint32_t kParam1 = frame_off::kFirstParamAfterRange;         // 0x3C
constexpr uint32_t kParam2 = frame_off::kFirstParamAfterRange + 0x14;  // 0x50

// The one target a process drives: the target's slot and the process's buffer.
struct Target {
    uint32_t slot;
    uint32_t buffer;
};

// A constant vector of the image: its data in the literal pool and its range
// descriptor in the instance record.
struct Constant {
    uint32_t data;   // image offset
    uint32_t range;  // instance-record offset
};

constexpr Range kOneElement{0, 0, 1, -1};

inline constexpr Range downto(int32_t length) { return Range{length - 1, 0, length, -1}; }

// The element of a vector (n - 1 downto 0) holding bit b: counted from the left.
constexpr uint32_t bit(uint32_t n, uint32_t b) { return n - 1 - b; }

inline uint8_t* value(uint8_t* record, uint32_t slot) { return slot_value(record + slot); }
inline const Range& slot_range(uint8_t* record, uint32_t slot) {
    return reinterpret_cast<const SignalSlot*>(record + slot)->range;
}
inline bool is_one(uint8_t* record, uint32_t slot) { return *value(record, slot) == SL_1; }
inline bool is_zero(uint8_t* record, uint32_t slot) { return *value(record, slot) == SL_0; }
inline bool is_true(uint8_t* record, uint32_t slot) { return *value(record, slot) != 0; }

// Zero-delay assignment of one element.
inline void drive1(uint8_t* record, Target t, uint8_t v) {
    frame::assign_now1(record + t.slot, record + t.buffer, v);
}

// Zero-delay assignment of a whole target of n elements.
inline void drive(uint8_t* record, Target t, const uint8_t* v, uint32_t n) {
    frame::assign_now(record + t.slot, record + t.buffer, v, n);
}

// Whole assignment that takes the one-element form for a single element.
inline void drive_n(uint8_t* record, Target t, const uint8_t* v, uint32_t n) {
    if (n == 1)
        drive1(record, t, v[0]);
    else
        drive(record, t, v, n);
}

// The clock test of every register: an event on the clock, which is now '1'.
inline bool clock_rose(uint8_t* record, uint32_t clk) {
    return qel_vhdl_event(record + clk, 0, 1) == 1 && is_one(record, clk);
}

// Assigns an operator's array result to a target of n elements after the
// length check.
inline void drive_result(uint8_t* record, Target t, const uint8_t* result, const Range& result_range, uint32_t n) {
    const Range target = downto(static_cast<int32_t>(n));
    qel_vhdl_array_compare_size(&target, &result_range, 1);
    drive_n(record, t, result, n);
}

using VectorOperator = void* (*)(void* image, void* package, uint8_t* frame);

// a op b on two one-element vectors through the compiled std_logic_1164
// vector operator `op`; the one-element result is assigned and released.
template <VectorOperator op>
void logic_one_element(uint8_t* image, uint8_t* record, uint32_t ieee_area, const uint8_t* a, const uint8_t* b,
                       Target t) {
    Frame f;
    f.array_param(kParam1, a, kOneElement);
    f.array_param(kParam2, b, kOneElement);
    auto* result = static_cast<uint8_t*>(op(image, image + ieee_area, f.data()));
    const Range range = f.result_range();
    qel_vhdl_array_compare_size(&kOneElement, &range, 1);
    drive1(record, t, result[0]);
    qel_dpop(static_cast<uint32_t>(range.length));
}

// LOGIC2: a op b on two one-element vector signals.
template <VectorOperator op>
void logic2(uint8_t* image, uint8_t* record, uint32_t ieee_area, uint32_t a, uint32_t b, Target t) {
    logic_one_element<op>(image, record, ieee_area, value(record, a), value(record, b), t);
}

// LOGICK: a xor K, K a one-element constant of the image.
template <VectorOperator xor_op>
void logick(uint8_t* image, uint8_t* record, uint32_t ieee_area, uint32_t a, uint32_t k, Target t) {
    logic_one_element<xor_op>(image, record, ieee_area, value(record, a), image + k, t);
}

// ELEM: element `position` (counted from the left) of a vector signal.
inline void elem(uint8_t* record, uint32_t source, uint32_t position, Target t) {
    drive1(record, t, value(record, source)[position]);
}

// SLICE: n elements of a vector signal starting at `position` from the left,
// assigned as an n-element target (also when n is 1).
inline void slice(uint8_t* record, uint32_t source, uint32_t position, uint32_t n, Target t) {
    drive(record, t, value(record, source) + position, n);
}

// MUX: a when sel is exactly '1', b otherwise ('H' and metavalues too).
inline void mux(uint8_t* record, uint32_t sel, uint32_t a, uint32_t b, uint32_t n, Target t) {
    drive_n(record, t, value(record, is_one(record, sel) ? a : b), n);
}

// MUXK: the image constant k when sel is exactly '1', b otherwise.
inline void muxk(uint8_t* image, uint8_t* record, uint32_t sel, uint32_t k, uint32_t b, uint32_t n, Target t) {
    drive_n(record, t, is_one(record, sel) ? image + k : value(record, b), n);
}

// HOLD: '1' while the valid v is '1', else the held flag h.
inline void hold(uint8_t* record, uint32_t v, uint32_t h, Target t) {
    drive1(record, t, is_one(record, v) ? *value(record, v) : *value(record, h));
}

// EQK: ka when the n elements of the signal equal the constant k, else kb.
inline void eqk(uint8_t* image, uint8_t* record, uint32_t source, uint32_t n, uint32_t k, uint32_t ka, uint32_t kb,
                Target t) {
    const bool equal = qel_vhdl_array_compare_equal(value(record, source), image + k, n, n, 1) != 0;
    drive1(record, t, image[equal ? ka : kb]);
}

// DECODE: whether the state element at `position` equals the one-element
// constant k; drives a boolean.
inline void decode(uint8_t* image, uint8_t* record, uint32_t state, uint32_t position, uint32_t k, Target t) {
    drive1(record, t, qel_vhdl_array_compare_equal(image + k, value(record, state) + position, 1, 1, 1));
}

// BOOL: '1' for a true boolean, '0' for false.
inline void boolean(uint8_t* record, uint32_t source, Target t) {
    drive1(record, t, is_true(record, source) ? SL_1 : SL_0);
}

// RESIZE: numeric_std resize of a vector signal to n elements, signed or
// unsigned after the operator passed.
template <VectorOperator resize_op>
void resize(uint8_t* image, uint8_t* record, uint32_t numeric_area, uint32_t source, uint32_t n, Target t) {
    Frame f;
    f.array_param(kParam1, value(record, source), slot_range(record, source));
    f.int_param(kParam2, static_cast<int32_t>(n));
    auto* result = static_cast<uint8_t*>(resize_op(image, image + numeric_area, f.data()));
    const Range range = f.result_range();
    drive_result(record, t, result, range, n);
    qel_dpop(static_cast<uint32_t>(range.length));
}

// An ADDSUB operand: a vector signal, or a constant of the image.
struct Operand {
    const uint8_t* data;
    Range range;
};
inline Operand signal_operand(uint8_t* record, uint32_t slot) { return {value(record, slot), slot_range(record, slot)}; }
inline Operand constant_operand(uint8_t* image, uint8_t* record, Constant k) {
    Range r;
    std::memcpy(&r, record + k.range, sizeof r);
    return {image + k.data, r};
}

// ADDSUB: l op r with a numeric_std adder or subtractor; n-element result.
template <VectorOperator op>
void addsub(uint8_t* image, uint8_t* record, uint32_t numeric_area, Operand l, Operand r, uint32_t n, Target t) {
    Frame f;
    f.array_param(kParam1, l.data, l.range);
    f.array_param(kParam2, r.data, r.range);
    auto* result = static_cast<uint8_t*>(op(image, image + numeric_area, f.data()));
    const Range range = f.result_range();
    drive_result(record, t, result, range, n);
    qel_dpop(static_cast<uint32_t>(range.length));
}

// Signed product of x and y, unsigned-resized to n elements and assigned;
// both results are released, the resize result first.
inline void multiply_resize(uint8_t* image, uint8_t* record, uint32_t numeric_area, Operand x, Operand y, uint32_t n,
                            Target t) {
    Frame product_frame;
    product_frame.array_param(kParam1, x.data, x.range);
    product_frame.array_param(kParam2, y.data, y.range);
    auto* product = static_cast<uint8_t*>(
        qel_ieee_numeric_std_signed_multiply(image, image + numeric_area, product_frame.data()));
    const Range product_range = product_frame.result_range();

    Frame resize_frame;
    resize_frame.array_param(kParam1, product, product_range);
    resize_frame.int_param(kParam2, static_cast<int32_t>(n));
    auto* resized = static_cast<uint8_t*>(
        qel_ieee_numeric_std_unsigned_resize(image, image + numeric_area, resize_frame.data()));
    const Range resized_range = resize_frame.result_range();
    drive_result(record, t, resized, resized_range, n);

    qel_dpop(static_cast<uint32_t>(resized_range.length));
    qel_dpop(static_cast<uint32_t>(product_range.length));
}

// '0' & v, built by the kernel's concatenation; the result belongs to the
// kernel and is never released.
inline Operand zero_extend(uint8_t* image, Operand v) {
    const uint8_t* types = *reinterpret_cast<uint8_t**>(image + kTypeTableWord);
    Operand out;
    out.data = static_cast<uint8_t*>(qel_vhdl_concat(&out.range, types + type_table::kStdLogicVector,
                                                     types + type_table::kStdLogic, 1, kConcatChar,
                                                     static_cast<int32_t>(SL_0), kConcatArray, v.data, &v.range,
                                                     kConcatEnd));
    return out;
}

// The natural number of '0' & v (v a constant of the image) by numeric_std's
// unsigned TO_INTEGER; the concatenation belongs to the kernel.
inline int32_t zero_extended_natural(uint8_t* image, uint32_t numeric_area, Operand v) {
    const Operand extended = zero_extend(image, v);
    Frame f;
    f.array_param(frame_off::kFirstParam, extended.data, extended.range);
    return qel_ieee_numeric_std_unsigned_to_integer(image, image + numeric_area, f.data());
}

// numeric_std SHIFT_LEFT of an unsigned vector signal of n elements by
// `count`: elements shifted past the left end are lost, '0's enter at the
// right.
inline void shift_left(uint8_t* image, uint8_t* record, uint32_t numeric_area, uint32_t source, int32_t count,
                       uint32_t n, Target t) {
    Frame f;
    f.array_param(kParam1, value(record, source), slot_range(record, source));
    f.int_param(kParam2, count);
    auto* result = static_cast<uint8_t*>(qel_ieee_numeric_std_unsigned_shift_left(image, image + numeric_area,
                                                                                 f.data()));
    const Range range = f.result_range();
    drive_result(record, t, result, range, n);
    qel_dpop(static_cast<uint32_t>(range.length));
}

// MUL: signed x times signed y, unsigned-resized to n (the full product width).
inline void mul(uint8_t* image, uint8_t* record, uint32_t numeric_area, uint32_t x, uint32_t y, uint32_t n, Target t) {
    multiply_resize(image, record, numeric_area, signal_operand(record, x), signal_operand(record, y), n, t);
}

// MULZ and MULK: signed x times '0' & v (v zero-extended, so never negative),
// unsigned-resized to n elements. v is a vector signal (MULZ) or a constant
// of the image (MULK).
inline void mul_zero_extended(uint8_t* image, uint8_t* record, uint32_t numeric_area, uint32_t x, Operand v,
                              uint32_t n, Target t) {
    const Operand extended = zero_extend(image, v);
    multiply_resize(image, record, numeric_area, signal_operand(record, x), extended, n, t);
}

// ---- One-hot controller ---------------------------------------------------------
//
// The controller of every integer kernel and of the floating-point builds,
// for any number N of states: the state register, the next-state process,
// the state decodes, the handshake gates, the operand take conditions and
// the stall, and the operands' valid-flag and input registers. State k
// (1..N) is marked by state bit k - 1, so st1 is the rightmost element of
// the state vector. The controller waits in st1 for start and its operands,
// steps one state per enabled clock edge (a state may also wait for a
// condition of its own, see one_hot_next_state) and presents the results in
// stN. A controller that decodes only some states leaves the others' st
// entries at kNotDecoded; the shared gates read st1 and stN only.
//
// To instantiate it for N states:
//  - describe state and next_state as N-element vectors (N-1 downto 0), a
//    boolean stK_b and a std_logic stK per state, a boolean stall and one
//    boolean take per operand; give each controller process its own
//    literals: the state register a reset code, the next-state process the
//    codes Q1..QN, N1a, N1b, N2..NN and Nx (describe_next_state_codes in
//    int_kernels/common/unit_description.h writes the usual cycle), each
//    decode a one-element constant;
//  - fill one OneHot<N> from the layout header: the unit's clk, rst, ce,
//    start, stall, state and next_state slots and the slots of st1..stN;
//  - export every process as one call: state_register, next_state with a
//    NextStateCodes<N> of its literals, decode_state (stK_b), boolean (stK),
//    presenting_gate (done, ready, the output valids), advancing_gate (read
//    enables of the first state), idle_gate, take_gate, stall_gate,
//    valid_flag_register and input_register.
//
// Every clocked process acts only at a clock edge (an event with the clock
// now '1'), makes its tests in order, '1' and '0' compared exactly, and takes
// the first branch that holds. Every gate reads only slots, so the order in
// which a process makes its tests does not change its result.

template <uint32_t N>
struct OneHot {
    static_assert(N >= 2, "a controller has at least a first and a last state");
    // Slots of the unit.
    uint32_t clk, rst, ce, start, stall, state, next_state;
    uint32_t st[N];  // std_logic stK at st[K - 1]
};

// The st entry of a state that has no decode.
constexpr uint32_t kNotDecoded = ~0u;

// The codes a next-state process compares and assigns: image offsets of its
// N-element literals.
template <uint32_t N>
struct NextStateCodes {
    uint32_t q[N];      // Q1..QN, compared in this order
    uint32_t n1a, n1b;  // from Q1: advancing, waiting
    uint32_t n[N - 1];  // from Q2..QN
    uint32_t nx;        // a state that matches no code
};

template <uint32_t N>
inline bool in_state(uint8_t* record, const OneHot<N>& c, uint32_t k) {
    return is_one(record, c.st[k - 1]);
}

// The controller waits for start: in its first state while start is '0'.
template <uint32_t N>
inline bool waiting_for_start(uint8_t* record, const OneHot<N>& c) {
    return in_state(record, c, 1) && is_zero(record, c.start);
}

// In its first state, enabled and not stalled: the operands are taken and the
// controller moves on at this edge.
template <uint32_t N>
inline bool advancing(uint8_t* record, const OneHot<N>& c) {
    return in_state(record, c, 1) && is_one(record, c.ce) && !is_true(record, c.stall);
}

// Enabled in state k: a stage register of that state loads.
template <uint32_t N>
inline bool enabled_in(uint8_t* record, const OneHot<N>& c, uint32_t k) {
    return is_one(record, c.ce) && in_state(record, c, k);
}

// State register: the reset code under rst, else next_state while ce = '1'.
template <uint32_t N>
void state_register(uint8_t* image, uint8_t* record, const OneHot<N>& c, uint32_t reset_code, Target t) {
    if (!clock_rose(record, c.clk)) return;
    if (is_one(record, c.rst))
        drive(record, t, image + reset_code, N);
    else if (is_one(record, c.ce))
        drive(record, t, value(record, c.next_state), N);
}

// Any next-state process: the N bytes of the state signal compared with the
// branch codes q[0], q[1], ... in order, raw bytes, so a state holding
// metavalues matches none and gets `others`. The first branch b (counted from
// 0) whose code matches assigns the code choose(b) returns (an image offset):
// a plain branch its one code, a branch that waits its first code while its
// condition holds and its second otherwise. `choose` is called for the
// matching branch only, so a branch's condition is evaluated only there.
template <uint32_t N, class Choose>
void one_hot_next_state(uint8_t* image, uint8_t* record, uint32_t state_slot, const uint32_t (&q)[N],
                        uint32_t others, Choose choose, Target t) {
    const uint8_t* state = value(record, state_slot);
    uint32_t next = others;
    for (uint32_t b = 0; b < N; ++b) {
        if (std::memcmp(state, image + q[b], N) == 0) {
            next = choose(b);
            break;
        }
    }
    drive(record, t, image + next, N);
}

// Next state of the usual cycle: Q1 leaves with N1a when enabled and not
// stalled, else N1b; every other state has one code; a state that matches no
// code gets Nx.
template <uint32_t N>
void next_state(uint8_t* image, uint8_t* record, const OneHot<N>& c, const NextStateCodes<N>& k, Target t) {
    one_hot_next_state<N>(image, record, c.state, k.q, k.nx,
                          [&](uint32_t b) {
                              if (b != 0) return k.n[b - 1];
                              return is_one(record, c.ce) && !is_true(record, c.stall) ? k.n1a : k.n1b;
                          },
                          t);
}

// stK_b: whether state bit K - 1 equals the one-element constant `one`.
template <uint32_t N>
void decode_state(uint8_t* image, uint8_t* record, const OneHot<N>& c, uint32_t k, uint32_t one, Target t) {
    decode(image, record, c.state, N - k, one, t);
}

// done, ready and the output valids: '1' while enabled in the last state.
template <uint32_t N>
void presenting_gate(uint8_t* record, const OneHot<N>& c, Target t) {
    drive1(record, t, enabled_in(record, c, N) ? SL_1 : SL_0);
}

// A read enable of the first state: '1' when the controller advances at this
// edge.
template <uint32_t N>
void advancing_gate(uint8_t* record, const OneHot<N>& c, Target t) {
    drive1(record, t, advancing(record, c) ? SL_1 : SL_0);
}

// idle: '1' in the first state while start is not '1'.
template <uint32_t N>
void idle_gate(uint8_t* record, const OneHot<N>& c, Target t) {
    drive1(record, t, !is_one(record, c.start) && in_state(record, c, 1) ? SL_1 : SL_0);
}

// An operand's take: its valid is '1' and the controller is not waiting for
// start.
template <uint32_t N>
void take_gate(uint8_t* record, const OneHot<N>& c, uint32_t valid, Target t) {
    drive1(record, t, is_one(record, valid) && !waiting_for_start(record, c));
}

// stall: an operand's effective valid is '0' (in the order given) or start
// is '0'; 'U' and 'X' do not stall.
template <uint32_t N, size_t K>
void stall_gate(uint8_t* record, const OneHot<N>& c, const uint32_t (&effective_valids)[K], Target t) {
    bool stall = false;
    for (uint32_t v : effective_valids) stall = stall || is_zero(record, v);
    drive1(record, t, stall || is_zero(record, c.start));
}

// Valid-flag register of an operand: '0' under rst; while ce = '1', '0' in
// the last state, else the port's valid when the operand is taken.
template <uint32_t N>
void valid_flag_register(uint8_t* record, const OneHot<N>& c, uint32_t take, uint32_t valid, Target t) {
    if (!clock_rose(record, c.clk)) return;
    if (is_one(record, c.rst)) {
        drive1(record, t, SL_0);
    } else if (is_one(record, c.ce)) {
        if (in_state(record, c, N))
            drive1(record, t, SL_0);
        else if (is_true(record, take))
            drive1(record, t, *value(record, valid));
    }
}

// Input register of an operand: the reset constant under rst; the port value
// while ce = '1', the valid is '1' and the controller is not waiting for
// start.
template <uint32_t N>
void input_register(uint8_t* image, uint8_t* record, const OneHot<N>& c, uint32_t valid, uint32_t port,
                    uint32_t reset_value, uint32_t n, Target t) {
    if (!clock_rose(record, c.clk)) return;
    if (is_one(record, c.rst)) {
        drive(record, t, image + reset_value, n);
        return;
    }
    if (is_one(record, c.ce) && is_one(record, valid) && !waiting_for_start(record, c))
        drive(record, t, value(record, port), n);
}

}  // namespace velta::tmpl
