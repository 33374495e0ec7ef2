// The processes of the multiply-accumulate slice, one function template per
// process, instantiated once per variant (primitives/exports.cpp). A
// variant's traits V give its literal-pool entries (VELTA_SLICE_POOL_TRAITS),
// its architecture subprograms and kVariant; every variant has the same
// record, whose offsets come from the first variant's layout.
//
// Element numbering: every vector is (width-1 downto 0), left (most
// significant) element stored first, so bit b of a w-element vector is
// element w-1-b. Comparisons with '0' and '1' are on the byte codes: 'L'
// and 'H' count as neither.
#pragma once

#include "primitives/code.h"
#include "primitives/frames.h"
#include "primitives/package.h"
#include "primitives/slice_signals.h"
#include "primitives/variants.h"

namespace velta::prim::slice {

namespace L = ::layout::units::slice_c2775ebf;

// ---- Shared pieces ------------------------------------------------------------------

// Whether two strings of the pool are equal (different lengths never are).
#define VELTA_SLICE_SAME(image, a, b) same_text(image, V::a, V::a##_size, V::b, V::b##_size)

// Zero-delay assignment with inertial rejection, as the input stage makes it.
inline void assign_rejecting(uint8_t* r, uint32_t slot, uint32_t buffer, const uint8_t* v, uint32_t n) {
    // The value is staged in the buffer's transaction area first, because the zero-delay
    // transaction scheduled next is built from that same buffer.
    memcpy(tx_value(r + buffer), v, n);
    qel_vhdl_schedule_transaction_signal_slow(r + slot, r + buffer, 0, n, 0, 0);
    // The reject call comes after scheduling, on the same slot and buffer, with every time
    // argument zero, so that only the newest zero-delay value stands.
    qel_vhdl_inertial_reject(r + slot, r + buffer, 0, 0, 0, 0);
}

// An input copied unchanged.
template <uint32_t N>
void input_copy(uint8_t*, uint8_t* r, uint32_t port, uint32_t copy, uint32_t buffer, uint32_t) {
    // Only the port's N bytes are used. The trailing inversion argument is ignored, which is why
    // the copy kind passes 0 for it.
    assign_rejecting(r, copy, buffer, value(r, port), N);
}

// An input combined with its inversion setting: one xor-table lookup for a
// single element, the compiled vector xor for a vector.
template <uint32_t N>
void input_invert(uint8_t* image, uint8_t* r, uint32_t port, uint32_t copy, uint32_t buffer, uint32_t inversion) {
    // N is a template constant, so only one branch is compiled for each input width.
    if constexpr (N == 1) {
        // For a single element, a table lookup of port and inversion elements replaces the vector
        // call, so nothing is pushed on the result stack and nothing needs popping.
        const uint8_t v = table2(image, tables::kXor, bit(r, port), bit(r, inversion));
        assign_rejecting(r, copy, buffer, &v, 1);
    } else {
        // Both operands share the range N-1 downto 0. An inversion setting narrower than the port
        // would read past its own bytes here.
        const Range range = downto(N);
        const Result x = binary(&ieee_p_9a7ef1cb_sub_8, image, kStdLogic1164Area, value(r, port), range,
                                value(r, inversion), range);
        // Checks that the xor result has the N elements the buffer expects before its bytes are
        // copied into the transaction area.
        qel_vhdl_array_compare_size(&range, &x.range, 1);
        memcpy(tx_value(r + buffer), x.data, N);
        qel_vhdl_schedule_transaction_signal_slow(r + copy, r + buffer, 0, N, 0, 0);
        qel_vhdl_array_compare_size(&range, &x.range, 1);
        qel_vhdl_inertial_reject(r + copy, r + buffer, 0, 0, 0, 0);
        // x.data points into the result stack, so the pop must come after the last use of the
        // bytes, here after the schedule and reject calls.
        qel_dpop(x.bytes());
    }
}

// The copy kind has no inversion setting, so this expansion yields 0 for input_copy's unused last
// argument.
#define VELTA_SLICE_INVERSION_copy(setting) 0u
// The invert kind passes the named setting's slot, which input_invert reads as the second xor
// operand.
#define VELTA_SLICE_INVERSION_invert(setting) L::slot::setting
// Defines one process per input. label names both the process and its buffer namespace, and kind
// selects input_copy or input_invert by token pasting, together with the matching inversion
// expansion.
#define VELTA_SLICE_INPUT_PROCESS(label, port, width, copy, kind, setting)                                  \
    template <class V>                                                                                     \
    void label(uint8_t* image, uint8_t* r) {                                                               \
        input_##kind<width>(image, r, L::slot::port, L::slot::copy, L::buffer::label::copy,               \
                            VELTA_SLICE_INVERSION_##kind(setting));                                       \
    }
// VELTA_SLICE_INPUTS supplies the label, port, width, copy, kind and setting of each input, so an
// input added to that list gets its process here.
VELTA_SLICE_INPUTS(VELTA_SLICE_INPUT_PROCESS)
#undef VELTA_SLICE_INPUT_PROCESS

// What a register process does on this run, tested in its fixed order:
// global set/reset copy '1' sets; anything but '0' there does nothing; then
// only at a rising edge of the internal clock: reset '1' (in the result
// group also a true auto-reset flag) resets; reset '0' with enable '1' loads.
enum class RegisterStep { None, Set, Reset, Load };

// ResultGroup is a compile-time flag. Only the result-group registers pass true, and only they
// honour the auto-reset flag.
template <bool ResultGroup = false>
RegisterStep register_step(uint8_t* r, uint32_t reset, uint32_t enable) {
    // The global set/reset copy is tested before the clock edge, so set acts on any run, edge or
    // not, and a metavalue there blocks every other step.
    const uint8_t gsr = bit(r, L::slot::gsr_copy);
    if (gsr == SL_1) return RegisterStep::Set;
    // Any code but '0' or '1', for example 'X', 'U', 'L' or 'H', makes the register hold.
    if (gsr != SL_0) return RegisterStep::None;
    // Reset and load are synchronous: without a rising edge of the internal clock, neither reset
    // nor enable is looked at.
    if (!qel_vhdl_rising_edge(r + L::slot::clk_internal, 0)) return RegisterStep::None;
    const uint8_t rst = bit(r, reset);
    // Reset wins over enable. A reset of 'X' is neither '1' nor '0', so on that edge it neither
    // resets nor loads.
    if (rst == SL_1) return RegisterStep::Reset;
    if constexpr (ResultGroup) {
        // The auto-reset flag is stored as a plain 0 or 1 byte, not as a std_logic code, hence the
        // test against 0.
        if (bit(r, L::slot::auto_reset) != 0) return RegisterStep::Reset;
    }
    // An enable slot of 0 means the register has no enable and never loads; a_registers and
    // b_registers pass 0 and so only set or reset. A load needs reset exactly '0' and enable
    // exactly '1'.
    if (enable != 0 && rst == SL_0 && bit(r, enable) == SL_1) return RegisterStep::Load;
    return RegisterStep::None;
}

// A vector register with one data input: its set, reset or data value.
template <class V>
void vector_register(uint8_t* image, uint8_t* r, RegisterStep step, uint32_t slot, uint32_t buffer, uint32_t n,
                     uint32_t set, uint32_t reset, uint32_t data) {
    // Set and reset values are pool constants at image offsets given by the variant traits. Load
    // copies n elements of the data signal's current value.
    switch (step) {
    case RegisterStep::Set: assign(r, slot, buffer, image + set, n); break;
    case RegisterStep::Reset: assign(r, slot, buffer, image + reset, n); break;
    // The data argument is a slot in the record, not an image offset, unlike set and reset.
    case RegisterStep::Load: assign(r, slot, buffer, value(r, data), n); break;
    case RegisterStep::None: break;
    }
}

// A one-element register: '0' on set and reset, its data on load.
inline void bit_register(uint8_t* r, RegisterStep step, uint32_t slot, uint32_t buffer, uint8_t data) {
    // On None no transaction is made, so the signal keeps its current value.
    if (step == RegisterStep::None) return;
    // Set and reset both drive '0', so a one-element register needs no pool constants.
    assign1(r, slot, buffer, step == RegisterStep::Load ? data : uint8_t{SL_0});
}

// target := source, whole.
inline void bypass(uint8_t* r, uint32_t source, uint32_t target, uint32_t buffer, uint32_t n) {
    // A single element goes through assign1 by value; a wider vector goes through assign with a
    // pointer to the source's n bytes.
    if (n == 1)
        assign1(r, target, buffer, bit(r, source));
    else
        assign(r, target, buffer, value(r, source), n);
}

// ---- Global set/reset copy and time zero --------------------------------------------------

template <class V>
void copy_gsr(uint8_t* image, uint8_t* r) {
    // The copy goes through the pool's kToX01 table before it is assigned. register_step and the
    // other readers compare only this copy, never the raw global value.
    const uint8_t v = table1(image, tables::kToX01, global_set_reset(image));
    assign_rejecting(r, L::slot::gsr_copy, L::buffer::copy_gsr::gsr_copy, &v, 1);
}

// Raises the check-enable signal at 100010, reports a settings error once,
// and waits forever.
template <class V>
[[gnu::noinline, gnu::noclone]] void time_zero(uint8_t* image, uint8_t* r) {
    // The process object sits in the record at the time_zero offset. Its resume field holds a
    // label address inside this function, or null before the first run.
    auto* self = reinterpret_cast<ProcessObject*>(r + L::process::time_zero);
    // Once resume is set, the call continues at the stored label through a computed goto instead
    // of falling into the block from the start.
    if (self->resume) goto* self->resume;
top: {
    uint8_t* buffer = r + L::buffer::time_zero::check_enable;
    tx_value(buffer)[0] = SL_1;
    // '1' is scheduled at 100010 with a reject window of the same length, so the check-enable
    // signal changes only at that time.
    qel_vhdl_schedule_transaction_signal_slow(r + L::slot::check_enable, buffer, 0, 1, 100010, 0);
    qel_vhdl_inertial_reject(r + L::slot::check_enable, buffer, 100010, 0, 100010, 0);
    // settings_error is a record byte; any nonzero value reports the pool text of the variant's
    // settings error at error severity.
    if (r[L::field::settings_error] != 0) {
        qel_vhdl_report(reinterpret_cast<const char*>(image + V::settings_error_text),
                        static_cast<int32_t>(V::settings_error_text_size), SEV_ERROR);
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
    self->resume = &&top;
#pragma GCC diagnostic pop
}
}

// ---- Operands -------------------------------------------------------------------------

template <class V>
void select_a_source(uint8_t* image, uint8_t* r) {
    // Unless the setting equals the literal, no transaction is made, and a_source is left as it
    // is.
    if (!VELTA_SLICE_SAME(image, a_source_setting, a_source_literal)) return;
    // The variant decides whether the cascade copy or the direct copy of the first operand feeds
    // a_source.
    const uint32_t from = image::takes_cascade_first_operand(V::kVariant) ? L::slot::a_cascade_copy : L::slot::a_copy;
    // 30 elements: the full width of the first operand.
    assign(r, L::slot::a_source, L::buffer::select_a_source::a_source, value(r, from), 30);
}

template <class V>
void a_registers(uint8_t* image, uint8_t* r) {
    // Enable slot 0, so these two registers only set or reset here and are never loaded.
    const RegisterStep step = register_step(r, L::slot::rst_a_copy, 0);
    // Each of the two registers takes its own pool value on set and on reset.
    if (step == RegisterStep::Set) {
        assign(r, L::slot::a_reg1, L::buffer::a_registers::a_reg1, image + V::a_reg1_set, 30);
        assign(r, L::slot::a_reg2, L::buffer::a_registers::a_reg2, image + V::a_reg2_set, 30);
    } else if (step == RegisterStep::Reset) {
        assign(r, L::slot::a_reg1, L::buffer::a_registers::a_reg1, image + V::a_reg1_reset, 30);
        assign(r, L::slot::a_reg2, L::buffer::a_registers::a_reg2, image + V::a_reg2_reset, 30);
    }
}

template <class V>
void a_bypass(uint8_t*, uint8_t* r) {
    // a_source is copied into a_eff, and a_cascade below copies a_eff on again, so the cascade
    // output follows the effective first operand.
    bypass(r, L::slot::a_source, L::slot::a_eff, L::buffer::a_bypass::a_eff, 30);
}

template <class V>
void a_cascade(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::a_eff, L::slot::a_cascade_value, L::buffer::a_cascade::a_cascade_value, 30);
}

// The multiplier's first operand by the effective input mode (element 0 is
// bit 4): bit 1 '1' gates it to the constant; else bit 0 picks register 1
// ('1') or the effective first operand ('0'), their rightmost 25 elements.
template <class V>
void a_select(uint8_t* image, uint8_t* r) {
    // The input mode has 5 elements; element k holds bit 4-k.
    const uint8_t* mode = value(r, L::slot::in_mode_eff);
    const uint32_t slot = L::slot::a_selected, buffer = L::buffer::a_select::a_selected;
    // Element 3 is bit 1. Gating is tested first, so the constant wins whatever bit 0 holds.
    if (mode[3] == SL_1)
        assign(r, slot, buffer, image + V::a_gate_constant, 25);
    else if (mode[4] == SL_1)
        assign(r, slot, buffer, value(r, L::slot::a_reg1) + 5, 25);
    else if (mode[4] == SL_0)
        assign(r, slot, buffer, value(r, L::slot::a_eff) + 5, 25);
}

template <class V>
void select_b_source(uint8_t* image, uint8_t* r) {
    // Like select_a_source, this assigns only when the setting matches. The second operand has no
    // cascade choice: it always takes b_copy.
    if (!VELTA_SLICE_SAME(image, b_source_setting, b_source_literal)) return;
    assign(r, L::slot::b_source, L::buffer::select_b_source::b_source, value(r, L::slot::b_copy), 18);
}

template <class V>
void b_registers(uint8_t* image, uint8_t* r) {
    // Enable slot 0 again: the two second-operand registers only set or reset.
    const RegisterStep step = register_step(r, L::slot::rst_b_copy, 0);
    if (step == RegisterStep::Set) {
        assign(r, L::slot::b_reg1, L::buffer::b_registers::b_reg1, image + V::b_reg1_set, 18);
        assign(r, L::slot::b_reg2, L::buffer::b_registers::b_reg2, image + V::b_reg2_set, 18);
    } else if (step == RegisterStep::Reset) {
        assign(r, L::slot::b_reg1, L::buffer::b_registers::b_reg1, image + V::b_reg1_reset, 18);
        assign(r, L::slot::b_reg2, L::buffer::b_registers::b_reg2, image + V::b_reg2_reset, 18);
    }
}

template <class V>
void b_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::b_source, L::slot::b_eff, L::buffer::b_bypass::b_eff, 18);
}

template <class V>
void b_cascade(uint8_t*, uint8_t* r) {
    // b_cascade_value follows b_eff, just as the first operand's cascade value follows a_eff.
    bypass(r, L::slot::b_eff, L::slot::b_cascade_value, L::buffer::b_cascade::b_cascade_value, 18);
}

// The multiplier's second operand: register 1 when input-mode bit 4 is '1',
// else the effective second operand.
template <class V>
void mult_b_select(uint8_t*, uint8_t* r) {
    // Element 0 is bit 4. Only '1' selects register 1; every other code, metavalues included,
    // selects b_eff.
    const uint32_t from = value(r, L::slot::in_mode_eff)[0] == SL_1 ? L::slot::b_reg1 : L::slot::b_eff;
    assign(r, L::slot::mult_b, L::buffer::mult_b_select::mult_b, value(r, from), 18);
}

template <class V>
void c_register(uint8_t* image, uint8_t* r) {
    // The C register has its own reset and enable and 48-element pool constants, and it loads from
    // c_copy.
    vector_register<V>(image, r, register_step(r, L::slot::rst_c_copy, L::slot::ce_c_copy), L::slot::c_reg,
                       L::buffer::c_register::c_reg, 48, V::c_reg_set, V::c_reg_reset, L::slot::c_copy);
}

template <class V>
void c_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::c_copy, L::slot::c_eff, L::buffer::c_bypass::c_eff, 48);
}

template <class V>
void d_register(uint8_t* image, uint8_t* r) {
    // The D register has its own reset and enable and loads 25 elements from d_copy.
    vector_register<V>(image, r, register_step(r, L::slot::rst_d_copy, L::slot::ce_d_copy), L::slot::d_reg,
                       L::buffer::d_register::d_reg, 25, V::d_reg_set, V::d_reg_reset, L::slot::d_copy);
}

template <class V>
void d_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::d_copy, L::slot::d_eff, L::buffer::d_bypass::d_eff, 25);
}

// The gated fourth operand: input-mode bit 2 '0' gives the constant, '1'
// the effective fourth operand, anything else nothing.
template <class V>
void d_gate(uint8_t* image, uint8_t* r) {
    // Element 2 is bit 2 in both numberings, because the vector has 5 elements.
    const uint8_t b2 = value(r, L::slot::in_mode_eff)[2];
    if (b2 == SL_0)
        assign(r, L::slot::d_gated, L::buffer::d_gate::d_gated, image + V::d_gate_constant, 25);
    else if (b2 == SL_1)
        assign(r, L::slot::d_gated, L::buffer::d_gate::d_gated, value(r, L::slot::d_eff), 25);
}

// The pre-adder: input-mode bit 3 '0' adds, '1' subtracts the selected
// first operand from the gated fourth; SIGNED, wrapping at 25 elements.
template <class V>
void preadd(uint8_t* image, uint8_t* r) {
    // Element 1 of the 5-element mode holds bit 3.
    const uint8_t b3 = value(r, L::slot::in_mode_eff)[1];
    // On a metavalue in bit 3 no sum is computed and preadd_sum keeps its value.
    if (b3 != SL_0 && b3 != SL_1) return;
    const Range range = downto(25);
    const uint8_t* a = value(r, L::slot::a_selected);
    const uint8_t* d = value(r, L::slot::d_gated);
    // The minus call takes d first, giving d - a. For example, with a = 3 and d = 10, bit 3 '0'
    // gives 13 and '1' gives 7. Both operands use 24 downto 0.
    const Result sum = b3 == SL_0 ? binary(&qel_std_logic_arith_signed_signed_plus, image, kStdLogicSignedArea, a,
                                           range, d, range)
                                  : binary(&qel_std_logic_arith_signed_signed_minus, image, kStdLogicSignedArea, d,
                                           range, a, range);
    // Only 25 elements are assigned, so a carry beyond the operand width is dropped.
    assign_result(r, L::slot::preadd_sum, L::buffer::preadd::preadd_sum, sum, 25);
    // The sum sits on the result stack and is popped only after assign_result has read it.
    qel_dpop(sum.bytes());
}

template <class V>
void preadd_register(uint8_t* image, uint8_t* r) {
    // This register shares the D register's reset but has its own enable, and it loads from
    // preadd_sum.
    vector_register<V>(image, r, register_step(r, L::slot::rst_d_copy, L::slot::ce_preadd_copy),
                       L::slot::preadd_reg, L::buffer::preadd_register::preadd_reg, 25, V::preadd_reg_set,
                       V::preadd_reg_reset, L::slot::preadd_sum);
}

template <class V>
void preadd_bypass(uint8_t*, uint8_t* r) {
    // preadd_eff follows preadd_sum directly, but mult_a_select reads a_selected, so neither
    // pre-adder signal reaches the multiplier.
    bypass(r, L::slot::preadd_sum, L::slot::preadd_eff, L::buffer::preadd_bypass::preadd_eff, 25);
}

// The pre-adder stays out of the multiplier's path.
template <class V>
void mult_a_select(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::a_selected, L::slot::mult_a, L::buffer::mult_a_select::mult_a, 25);
}

template <class V>
void in_mode_register(uint8_t* image, uint8_t* r) {
    // The 5-element input-mode register uses its own reset and enable and loads from in_mode_copy.
    vector_register<V>(image, r, register_step(r, L::slot::rst_in_mode_copy, L::slot::ce_in_mode_copy),
                       L::slot::in_mode_reg, L::buffer::in_mode_register::in_mode_reg, 5, V::in_mode_reg_set,
                       V::in_mode_reg_reset, L::slot::in_mode_copy);
}

template <class V>
void in_mode_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::in_mode_copy, L::slot::in_mode_eff, L::buffer::in_mode_bypass::in_mode_eff, 5);
}

// ---- Multiplier and adder inputs -------------------------------------------------------

// The 25 x 18 SIGNED product in 43 elements, or the off constant when the
// multiplier is out of use or the adder is split into segments.
template <class V>
void multiplier(uint8_t* image, uint8_t* r) {
    const uint32_t slot = L::slot::product, buffer = L::buffer::multiplier::product;
    // Any one of three settings gives the pool constant instead: multiplier off, or the adder
    // split into two or four segments.
    if (VELTA_SLICE_SAME(image, mult_use_setting, mult_off_literal) ||
        VELTA_SLICE_SAME(image, mult_segment_setting, mult_two_literal) ||
        VELTA_SLICE_SAME(image, mult_segment_setting, mult_four_literal)) {
        assign(r, slot, buffer, image + V::product_off_constant, 43);
        return;
    }
    // Operand widths of 25 and 18 give the 43-element signed product. For example, -1 times -1
    // gives 1: every element '0' except the rightmost.
    const Result p = binary(&qel_std_logic_arith_signed_signed_mult, image, kStdLogicSignedArea,
                            value(r, L::slot::mult_a), downto(25), value(r, L::slot::mult_b), downto(18));
    assign_result(r, slot, buffer, p, 43);
    // Popped only after assign_result has copied the 43 elements.
    qel_dpop(p.bytes());
}

template <class V>
void product_register(uint8_t* image, uint8_t* r) {
    // The product register has its own reset and enable and loads the 43-element product.
    vector_register<V>(image, r, register_step(r, L::slot::rst_product_copy, L::slot::ce_product_copy),
                       L::slot::product_reg, L::buffer::product_register::product_reg, 43, V::product_reg_set,
                       V::product_reg_reset, L::slot::product);
}

// The product, or the constant for the one carry-input select that rounds
// the slice's own result.
template <class V>
void product_select(uint8_t* image, uint8_t* r) {
    // The 3-element select is compared as a downto vector against a pool literal read with an
    // ascending range.
    const bool idle = signed_equal(image, value(r, L::slot::carry_select_eff), downto(3),
                                   image + V::product_select_literal, upto(3));
    // Only the one matching select swaps in the constant; every other select, metavalues included,
    // passes the product on.
    const uint8_t* from = idle ? image + V::product_constant : value(r, L::slot::product);
    assign(r, L::slot::product_eff, L::buffer::product_select::product_eff, from, 43);
}

template <class V>
void op_mode_register(uint8_t* image, uint8_t* r) {
    // The operation-mode register shares the control reset and enable with the carry-select
    // register.
    vector_register<V>(image, r, register_step(r, L::slot::rst_ctrl_copy, L::slot::ce_ctrl_copy),
                       L::slot::op_mode_reg, L::buffer::op_mode_register::op_mode_reg, 7, V::op_mode_reg_set,
                       V::op_mode_reg_reset, L::slot::op_mode_copy);
}

template <class V>
void op_mode_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::op_mode_copy, L::slot::op_mode_eff, L::buffer::op_mode_bypass::op_mode_eff, 7);
}

// Whether n elements of a signal equal a literal, byte for byte.
inline bool matches(const uint8_t* v, const uint8_t* image, uint32_t literal, uint32_t n) {
    // The comparison is byte by byte, so 'L', 'H' or any metavalue never equals a '0'/'1' literal,
    // and a mode holding one falls through every case of the muxes below.
    return memcmp(v, image + literal, n) == 0;
}

// The first adder input X by operation-mode bits 1:0: zero, the product
// sign-extended, the result, and the concatenated operands (only with the
// multiplier out of use; otherwise an undefined constant and a warning).
template <class V>
void x_mux(uint8_t* image, uint8_t* r) {
    const uint32_t slot = L::slot::x_input, buffer = L::buffer::x_mux::x_input;
    // +5 points at elements 5 and 6 of the 7-element operation mode, that is bits 1 and 0.
    const uint8_t* x = value(r, L::slot::op_mode_eff) + 5;
    if (matches(x, image, V::x_case1, 2)) {
        assign_delta(r, slot, buffer, image + V::x_constant1, 0, 48);
    } else if (matches(x, image, V::x_case2, 2)) {
        const uint8_t* product = value(r, L::slot::product_eff);
        // The 43 product elements fill elements 5..47. 48 - 43 = 5 elements at the left remain for
        // the sign.
        assign_delta(r, slot, buffer, product, 5, 43);
        // A five-element scratch holding the product's leftmost element, its sign. With it, X bits
        // 47..43 copy product bit 42, and X bits 42..0 are product bits 42..0.
        auto* sign = static_cast<uint8_t*>(qel_calloca(5));
        memset(sign, product[0], 5);
        assign_delta(r, slot, buffer, sign, 0, 5);
    } else if (matches(x, image, V::x_case3, 2)) {
        assign_delta(r, slot, buffer, value(r, L::slot::result_eff), 0, 48);
    } else if (matches(x, image, V::x_case4, 2)) {
        // The choice is fixed per variant at compile time.
        if constexpr (image::concatenates_operands(V::kVariant)) {
            // 30 + 18 = 48: a_eff fills elements 0..29 (bits 47..18) and b_eff fills elements
            // 30..47 (bits 17..0).
            const Range ar = downto(30), br = downto(18);
            Range joined_range;
            auto* joined = static_cast<uint8_t*>(qel_vhdl_concat(&joined_range, vector_type(image), element_type(image), 1,
                                                                 kConcatArray, value(r, L::slot::a_eff), &ar, kConcatArray,
                                                                 value(r, L::slot::b_eff), &br, kConcatEnd));
            assign_delta(r, slot, buffer, joined, 0, 48);
        } else if (VELTA_SLICE_SAME(image, x_use_setting, x_use_literal)) {
            assign_delta(r, slot, buffer, image + V::x_constant4, 0, 48);
            qel_vhdl_report(reinterpret_cast<const char*>(image + V::x_warning_text),
                            static_cast<int32_t>(V::x_warning_text_size), SEV_WARNING);
        }
    }
}

// 48 copies of the multiplier-sign cascade input in the extension mode,
// else the constant.
template <class V>
void multsign_extend(uint8_t* image, uint8_t* r) {
    // The transaction area is filled in place and scheduled with the fast call. No inertial-reject
    // call follows, unlike the input stage.
    uint8_t* buffer = tx_value(r + L::buffer::multsign_extend::multsign_extension);
    // Elements 0..2 of the operation mode, that is bits 6..4, are compared with the extension
    // literal.
    if (matches(value(r, L::slot::op_mode_eff), image, V::extend_literal, 3))
        memset(buffer, bit(r, L::slot::multsign_copy), 48);
    else
        memcpy(buffer, image + V::extend_constant, 48);
    qel_vhdl_schedule_transaction_signal_fast(r + L::slot::multsign_extension,
                                              r + L::buffer::multsign_extend::multsign_extension, 0, 48);
}

// The second adder input Y by operation-mode bits 3:2.
template <class V>
void y_mux(uint8_t* image, uint8_t* r) {
    // +3 points at elements 3 and 4, that is bits 3 and 2.
    const uint8_t* y = value(r, L::slot::op_mode_eff) + 3;
    const uint8_t* from;
    // Two of the four cases give the same constant.
    if (matches(y, image, V::y_case1, 2) || matches(y, image, V::y_case2, 2))
        from = image + V::y_constant;
    else if (matches(y, image, V::y_case3, 2))
        from = value(r, L::slot::multsign_extension);
    else if (matches(y, image, V::y_case4, 2))
        from = value(r, L::slot::c_eff);
    else
        return;
    // Reached only on a matching case; an unmatched mode, for example one with a metavalue,
    // returns early and leaves Y unchanged.
    assign(r, L::slot::y_input, L::buffer::y_mux::y_input, from, 48);
}

// source shifted right by 17 with sign extension: two assignments, the
// sign into all 48 elements, then source elements 0..30 into 17..47.
inline void assign_shifted(uint8_t* r, uint32_t slot, uint32_t buffer, const uint8_t* source) {
    // A 48-byte stack scratch, so nothing is pushed on the result stack.
    uint8_t sign[48];
    // source[0] is the leftmost element, that is the sign.
    memset(sign, source[0], 48);
    assign_delta(r, slot, buffer, sign, 0, 48);
    // Elements 17..47 take source elements 0..30. Source bit 47 lands on bit 30, so result bit b
    // is source bit b+17 for b up to 30, and the sign elsewhere. This works because the sign
    // assignment comes first.
    assign_delta(r, slot, buffer, source, 17, 31);
}

// The third adder input Z by operation-mode bits 6:4.
template <class V>
void z_mux(uint8_t* image, uint8_t* r) {
    const uint32_t slot = L::slot::z_input, buffer = L::buffer::z_mux::z_input;
    // The first three elements of the operation mode are bits 6..4.
    const uint8_t* z = value(r, L::slot::op_mode_eff);
    // The cascade input feeds both the plain case and the shifted case.
    const uint8_t* cascade = value(r, L::slot::result_cascade_copy);
    const uint8_t* result = value(r, L::slot::result_eff);
    // Eight literal cases. Cases 3 and 5 both give the result, and 7 and 8 both give the shifted
    // result. An unmatched mode assigns nothing.
    if (matches(z, image, V::z_case1, 3))
        assign_delta(r, slot, buffer, image + V::z_constant, 0, 48);
    else if (matches(z, image, V::z_case2, 3))
        assign_delta(r, slot, buffer, cascade, 0, 48);
    else if (matches(z, image, V::z_case3, 3))
        assign_delta(r, slot, buffer, result, 0, 48);
    else if (matches(z, image, V::z_case4, 3))
        assign_delta(r, slot, buffer, value(r, L::slot::c_eff), 0, 48);
    else if (matches(z, image, V::z_case5, 3))
        assign_delta(r, slot, buffer, result, 0, 48);
    else if (matches(z, image, V::z_case6, 3))
        assign_shifted(r, slot, buffer, cascade);
    else if (matches(z, image, V::z_case7, 3) || matches(z, image, V::z_case8, 3))
        assign_shifted(r, slot, buffer, result);
}

template <class V>
void alu_mode_register(uint8_t* image, uint8_t* r) {
    // The 4-element ALU-mode register uses its own reset and enable.
    vector_register<V>(image, r, register_step(r, L::slot::rst_alu_mode_copy, L::slot::ce_alu_mode_copy),
                       L::slot::alu_mode_reg, L::buffer::alu_mode_register::alu_mode_reg, 4, V::alu_mode_reg_set,
                       V::alu_mode_reg_reset, L::slot::alu_mode_copy);
}

template <class V>
void alu_mode_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::alu_mode_copy, L::slot::alu_mode_eff, L::buffer::alu_mode_bypass::alu_mode_eff, 4);
}

template <class V>
void carry_select_register(uint8_t* image, uint8_t* r) {
    // The carry-select register shares the control reset and enable with the operation-mode
    // register, so the two change together.
    vector_register<V>(image, r, register_step(r, L::slot::rst_ctrl_copy, L::slot::ce_ctrl_copy),
                       L::slot::carry_select_reg, L::buffer::carry_select_register::carry_select_reg, 3,
                       V::carry_select_reg_set, V::carry_select_reg_reset, L::slot::carry_select_copy);
}

template <class V>
void carry_select_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::carry_select_copy, L::slot::carry_select_eff,
           L::buffer::carry_select_bypass::carry_select_eff, 3);
}

// ---- Carry source and warnings ----------------------------------------------------------

inline void warn(uint8_t* image, uint32_t text, uint32_t size) {
    // The pool offset is turned into a text pointer and passed with its length; nothing here
    // relies on a terminator.
    qel_vhdl_report(reinterpret_cast<const char*>(image + text), static_cast<int32_t>(size), SEV_WARNING);
}

// The warnings about taking the carry cascade input.
template <class V>
void cascade_warnings(uint8_t* image, uint8_t* r) {
    // All three warnings apply only while the carry select equals the warning literal.
    if (!signed_equal(image, value(r, L::slot::carry_select_eff), downto(3), image + V::warn_select_literal,
                      downto(3))) {
        return;
    }
    // A sign of 'X' silences all three warnings.
    const uint8_t sign = bit(r, L::slot::multsign_copy);
    const uint8_t* op_mode = value(r, L::slot::op_mode_eff);
    // Warning 1 stays quiet once flag 1 reads '1', when the operation mode equals its literal, or
    // when both the sign and the carry cascade input are exactly '0'.
    const bool quiet = sign == SL_X || bit(r, L::slot::warning_flag1) == SL_1 ||
                       signed_equal(image, op_mode, downto(7), image + V::warn_op_mode_literal, downto(7)) ||
                       (sign == SL_0 && bit(r, L::slot::carry_cascade_copy) == SL_0);
    if (!quiet) {
        warn(image, V::warn_text1, V::warn_text1_size);
        assign1(r, L::slot::warning_flag1, L::buffer::cascade_warnings::warning_flag1, SL_1);
    }
    // Warning 2 compares elements 3..6, that is operation-mode bits 3..0. It has no flag, so it
    // repeats on every run that meets the condition.
    if (sign != SL_X &&
        signed_equal(image, op_mode + 3, downto(4), image + V::warn_multiply_literal, downto(4))) {
        warn(image, V::warn_text2, V::warn_text2_size);
    }
    // Warning 3 needs only a defined sign and is silenced once flag 2 reads '1'.
    if (sign != SL_X && bit(r, L::slot::warning_flag2) != SL_1) {
        warn(image, V::warn_text3, V::warn_text3_size);
        assign1(r, L::slot::warning_flag2, L::buffer::cascade_warnings::warning_flag2, SL_1);
    }
}

template <class V>
void carry_in_register(uint8_t*, uint8_t* r) {
    // A one-element register on the carry reset and carry-in enable. It loads carry_in_copy and
    // drives '0' on set or reset.
    bit_register(r, register_step(r, L::slot::rst_carry_copy, L::slot::ce_carry_in_copy), L::slot::carry_in_reg,
                 L::buffer::carry_in_register::carry_in_reg, bit(r, L::slot::carry_in_copy));
}

template <class V>
void carry_in_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::carry_in_copy, L::slot::carry_in_eff, L::buffer::carry_in_bypass::carry_in_eff, 1);
}

// The multiplier-sign carry: the leftmost elements of the multiplier's first
// operand and of the effective second operand, xnor'ed with xnor's tables.
inline uint8_t multsign_carry(uint8_t* image, uint8_t* r) {
    // Element 0 of each operand is its leftmost, the sign: bit 24 of mult_a and bit 17 of b_eff.
    const uint8_t x = table2(image, tables::kXnorXor, value(r, L::slot::mult_a)[0], value(r, L::slot::b_eff)[0]);
    // The second lookup completes the xnor from the xor table's output.
    return table1(image, tables::kXnorNot, x);
}

template <class V>
void multsign_carry_register(uint8_t* image, uint8_t* r) {
    // The carry reset is paired with the product enable, so this register loads together with the
    // product register.
    const RegisterStep step = register_step(r, L::slot::rst_carry_copy, L::slot::ce_product_copy);
    // Returning on None also skips computing the carry when no transaction would be made.
    if (step == RegisterStep::None) return;
    bit_register(r, step, L::slot::multsign_carry_reg, L::buffer::multsign_carry_register::multsign_carry_reg,
                 step == RegisterStep::Load ? multsign_carry(image, r) : uint8_t{SL_0});
}

template <class V>
void multsign_carry_bypass(uint8_t* image, uint8_t* r) {
    // The unregistered value is recomputed from the current operand signs on every run.
    assign1(r, L::slot::multsign_carry_eff, L::buffer::multsign_carry_bypass::multsign_carry_eff,
            multsign_carry(image, r));
}

// The carry source by the effective carry-input select.
template <class V>
void carry_source(uint8_t* image, uint8_t* r) {
    // The 3-element select is compared byte by byte with eight pool literals in turn.
    const uint8_t* select = value(r, L::slot::carry_select_eff);
    // The leftmost elements are the signs of the result cascade input and of the effective result.
    const uint8_t cascade_sign = value(r, L::slot::result_cascade_copy)[0];
    const uint8_t result_sign = value(r, L::slot::result_eff)[0];
    uint8_t v;
    if (matches(select, image, V::carry_case1, 3))
        v = bit(r, L::slot::carry_in_eff);
    else if (matches(select, image, V::carry_case2, 3))
        v = table1(image, tables::kNot, cascade_sign);
    else if (matches(select, image, V::carry_case3, 3))
        v = bit(r, L::slot::carry_cascade_copy);
    else if (matches(select, image, V::carry_case4, 3))
        v = cascade_sign;
    else if (matches(select, image, V::carry_case5, 3))
        v = bit(r, L::slot::carry_cascade_eff);
    else if (matches(select, image, V::carry_case6, 3))
        v = table1(image, tables::kNot, result_sign);
    else if (matches(select, image, V::carry_case7, 3))
        v = bit(r, L::slot::multsign_carry_eff);
    else if (matches(select, image, V::carry_case8, 3))
        v = result_sign;
    else
        return;
    // Reached only on a match; an unmatched select, for example one with a metavalue, leaves
    // selected_carry unchanged.
    assign1(r, L::slot::selected_carry, L::buffer::carry_source::selected_carry, v);
}

// '0' for the logic functions (ALU-mode bit 3 or bit 2 '1'), else the
// selected carry.
template <class V>
void gate_carry_in(uint8_t*, uint8_t* r) {
    // Element 0 is bit 3 and element 1 is bit 2 of the 4-element ALU mode.
    const uint8_t* alu = value(r, L::slot::alu_mode_eff);
    // Only an exact '1' in either bit forces '0'; metavalues there let the selected carry through.
    const uint8_t v = alu[0] == SL_1 || alu[1] == SL_1 ? uint8_t{SL_0} : bit(r, L::slot::selected_carry);
    assign1(r, L::slot::adder_carry_in, L::buffer::gate_carry_in::adder_carry_in, v);
}

// ---- ALU ---------------------------------------------------------------------------------

// The compiled vector logic on two 48-element operands; the result stays on
// the result stack.
inline Result logic(PackageOperator op, uint8_t* image, const uint8_t* a, const uint8_t* b) {
    const Range range = downto(48);
    // The result stays on the result stack; each caller pops its bytes once it is done with the
    // data.
    return binary(op, image, kStdLogic1164Area, a, range, b, range);
}

// The front end: Z' (Z, inverted by ALU-mode bit 0), the majority and xor
// vectors of X, Y, Z', then the carry and sum vectors the ALU mode chooses.
template <class V>
void alu_front(uint8_t* image, uint8_t* r) {
    // Element 3 of the ALU mode is bit 0, element 1 is bit 2 and element 0 is bit 3.
    const uint8_t* alu = value(r, L::slot::alu_mode_eff);
    const uint8_t* x = value(r, L::slot::x_input);
    const uint8_t* y = value(r, L::slot::y_input);
    const uint8_t* z = value(r, L::slot::z_input);
    const Range range = downto(48);
    // Counts the bytes of the optional inverted Z. They lie below every later result on the stack
    // and z points into them, so they are popped last.
    uint32_t pushed = 0;
    if (alu[3] == SL_1) {
        const Result inverted = unary(&ieee_p_9a7ef1cb_sub_9, image, kStdLogic1164Area, z, range);
        z = inverted.data;
        pushed += inverted.bytes();
    }
    // Majority and xor are copied into record fields so that they outlive the popped results used
    // below.
    uint8_t* majority = r + L::field::majority;
    uint8_t* xor_vector = r + L::field::xor_vector;
    {
        // The pairs X·Y, Z·Y and X·Z are each formed with one operator and then folded together
        // with a second.
        const Result xy = logic(&ieee_p_9a7ef1cb_sub_6, image, x, y);
        const Result zy = logic(&ieee_p_9a7ef1cb_sub_6, image, z, y);
        const Result either = logic(&ieee_p_9a7ef1cb_sub_7, image, xy.data, zy.data);
        const Result xz = logic(&ieee_p_9a7ef1cb_sub_6, image, x, z);
        const Result m = logic(&ieee_p_9a7ef1cb_sub_7, image, either.data, xz.data);
        // Checks the 48-element length before copying.
        qel_vhdl_array_compare_size(&range, &m.range, 1);
        memcpy(majority, m.data, 48);
        // All five intermediate results are popped in one call, after the copy.
        qel_dpop(xy.bytes() + zy.bytes() + either.bytes() + xz.bytes() + m.bytes());
    }
    {
        // Z with X, then that result with Y: one operator applied over the three inputs.
        const Result zx = logic(&ieee_p_9a7ef1cb_sub_8, image, z, x);
        const Result s = logic(&ieee_p_9a7ef1cb_sub_8, image, zx.data, y);
        qel_vhdl_array_compare_size(&range, &s.range, 1);
        memcpy(xor_vector, s.data, 48);
        qel_dpop(zx.bytes() + s.bytes());
    }
    // Popped only now, after both blocks have dropped their own results and no longer read z.
    if (pushed) qel_dpop(pushed);
    // Bit 2 '1' replaces the carry vector with a pool constant; anything else uses the majority.
    assign(r, L::slot::carry_vector, L::buffer::alu_front::carry_vector,
           alu[1] == SL_1 ? image + V::carry_vector_constant : majority, 48);
    // Bit 3 '1' makes the sum vector the majority instead of the xor.
    assign(r, L::slot::sum_vector, L::buffer::alu_front::sum_vector, alu[0] == SL_1 ? majority : xor_vector, 48);
}

// Bits hi downto lo of a 48-element vector as an array operand.
inline const uint8_t* bits_at(const uint8_t* v, int32_t hi) { return v + (47 - hi); }

// Segment k's sum: ('0' & co(12k+10 .. 12k) & carry) + ('0' & s(12k+11 .. 12k)),
// plus the link from the segment below for k > 0; segment 3 keeps co(47).
template <int K>
void segment(uint8_t* image, uint8_t* r, uint32_t slot, uint32_t buffer, uint8_t carry, uint32_t link_slot) {
    // For segments 0..2 the carry part is co(12k+10 .. 12k), 11 elements. Segment 3 also takes
    // co(47), the carry vector's top element.
    constexpr int32_t co_width = K == 3 ? 12 : 11;
    // The width is one more than the longer operand. For K=0: '0' + 11 + carry = 13 elements. For
    // K=3: '0' + 12 + carry = 14 elements.
    constexpr int32_t width = K == 3 ? 14 : 13;
    const uint8_t* co = value(r, L::slot::carry_vector);
    const uint8_t* s = value(r, L::slot::sum_vector);
    // The ranges are descending with the top bit as left. For K=1: co(22 downto 12) and s(23
    // downto 12).
    const Range co_range{12 * K + co_width - 1, 12 * K, co_width, -1};
    const Range s_range{12 * K + 11, 12 * K, 12, -1};
    Result a, b;  // concatenations: they belong to the kernel
    // bits_at turns the top bit into an element index, for example bit 22 is element 47 - 22 = 25,
    // so the concatenation reads co_width bytes from there.
    a.data = static_cast<uint8_t*>(qel_vhdl_concat(&a.range, vector_type(image), element_type(image), 1, kConcatChar,
                                                   int32_t{SL_0}, kConcatArray, bits_at(co, co_range.left), &co_range,
                                                   kConcatChar, int32_t{carry}, kConcatEnd));
    b.data = static_cast<uint8_t*>(qel_vhdl_concat(&b.range, vector_type(image), element_type(image), 1, kConcatChar,
                                                   int32_t{SL_0}, kConcatArray, bits_at(s, s_range.left), &s_range,
                                                   kConcatEnd));
    // Both operands carry a leading '0', so the signed addition behaves as an unsigned one and its
    // leftmost element is the segment's carry.
    const Result sum = binary(&qel_std_logic_arith_signed_signed_plus, image, kStdLogicSignedArea, a.data, a.range,
                              b.data, b.range);
    // Segment 0 has no link: its carry element is the adder carry input, and link_slot is unused.
    if constexpr (K == 0) {
        assign_result(r, slot, buffer, sum, width);
        qel_dpop(sum.bytes());
    } else {
        // For K > 0, the one-element link from the segment below is added through the
        // signed-plus-ulogic function, called with an argument frame.
        Frame f;
        f.array_param(kParam1, sum.data, sum.range);
        // The link's single element goes into the second parameter.
        f.bytes[kParam2] = bit(r, link_slot);
        auto* total = static_cast<uint8_t*>(
            qel_std_logic_arith_signed_ulogic_plus(image, image + kStdLogicSignedArea, f.data()));
        // The frame reports the range of the returned total.
        const Result linked{total, f.result_range()};
        assign_result(r, slot, buffer, linked, width);
        // Both the plain sum and the linked total are popped, after the assignment has read the
        // total.
        qel_dpop(sum.bytes());
        qel_dpop(linked.bytes());
    }
}

template <class V>
void segment0(uint8_t* image, uint8_t* r) {
    // Passes 0 as the link slot, which segment<0> never reads.
    segment<0>(image, r, L::slot::segment_sum0, L::buffer::segment0::segment_sum0, bit(r, L::slot::adder_carry_in), 0);
}
template <class V>
void segment1(uint8_t* image, uint8_t* r) {
    // The carry element is carry link 1, and segment link 1 is added afterwards.
    segment<1>(image, r, L::slot::segment_sum1, L::buffer::segment1::segment_sum1, bit(r, L::slot::carry_link1),
               L::slot::segment_link1);
}
template <class V>
void segment2(uint8_t* image, uint8_t* r) {
    segment<2>(image, r, L::slot::segment_sum2, L::buffer::segment2::segment_sum2, bit(r, L::slot::carry_link2),
               L::slot::segment_link2);
}
template <class V>
void segment3(uint8_t* image, uint8_t* r) {
    segment<3>(image, r, L::slot::segment_sum3, L::buffer::segment3::segment_sum3, bit(r, L::slot::carry_link3),
               L::slot::segment_link3);
}

// A carry term '0' & v (2 elements).
inline void carry_term(uint8_t* image, uint8_t* r, uint32_t slot, uint32_t buffer, uint8_t v) {
    Result t;  // a concatenation: it belongs to the kernel
    // Builds the two elements '0' and v.
    t.data = static_cast<uint8_t*>(qel_vhdl_concat(&t.range, vector_type(image), element_type(image), 1, kConcatChar,
                                                   int32_t{SL_0}, kConcatChar, int32_t{v}, kConcatEnd));
    // The concatenation belongs to the kernel, so it is assigned without a pop.
    assign(r, slot, buffer, t.data, 2);
}

// The 2-element sum of a segment's two carry terms.
inline void carry_sum(uint8_t* image, uint8_t* r, uint32_t term1, uint32_t term2, uint32_t slot, uint32_t buffer) {
    // Both operands are 2 elements. For example, "01" + "01" gives "10".
    const Result sum = binary(&qel_std_logic_arith_signed_signed_plus, image, kStdLogicSignedArea, value(r, term1),
                              downto(2), value(r, term2), downto(2));
    // Two elements are kept, so element 1, the low bit, is '1' exactly when one of two '0'/'1'
    // terms is '1'.
    assign_result(r, slot, buffer, sum, 2);
    qel_dpop(sum.bytes());
}

// Segment carry-out bit k: the carry, inverted when ALU-mode bits 1 and 0
// are both '1' (subtraction).
inline void segment_carry_out(uint8_t* image, uint8_t* r, uint32_t buffer, int k, uint8_t carry) {
    const uint8_t* alu = value(r, L::slot::alu_mode_eff);
    // Elements 3 and 2 are bits 0 and 1 of the ALU mode. The carry is inverted only when the
    // pool's and table gives '1' for them.
    const uint8_t v = table2(image, tables::kAnd, alu[3], alu[2]) == SL_1 ? table1(image, tables::kNot, carry) : carry;
    // Element 3-k of the 4-element carry-out vector is bit k; for example k = 0 writes element 3.
    assign(r, L::slot::segment_carry_out, buffer, &v, static_cast<uint32_t>(3 - k), 1);
}

// For segments 0..2: term 1 is the carry vector's top bit 12K+11, term 2 is element 0 (bit 12) of
// the segment sum, and the carry out is element 1 of their sum. For example '1' and '0' give "01",
// so '1'; two '1's give "10", so '0'.
#define VELTA_SLICE_SEGMENT_CARRY(K)                                                                               \
    template <class V>                                                                                            \
    void seg##K##_term1(uint8_t* image, uint8_t* r) {                                                             \
        carry_term(image, r, L::slot::seg##K##_carry_term1, L::buffer::seg##K##_term1::seg##K##_carry_term1,      \
                   bits_at(value(r, L::slot::carry_vector), 12 * K + 11)[0]);                                     \
    }                                                                                                             \
    template <class V>                                                                                            \
    void seg##K##_term2(uint8_t* image, uint8_t* r) {                                                             \
        carry_term(image, r, L::slot::seg##K##_carry_term2, L::buffer::seg##K##_term2::seg##K##_carry_term2,      \
                   value(r, L::slot::segment_sum##K)[0]);                                                         \
    }                                                                                                             \
    template <class V>                                                                                            \
    void seg##K##_carry(uint8_t* image, uint8_t* r) {                                                             \
        carry_sum(image, r, L::slot::seg##K##_carry_term1, L::slot::seg##K##_carry_term2,                         \
                  L::slot::seg##K##_carry_sum, L::buffer::seg##K##_carry::seg##K##_carry_sum);                    \
    }                                                                                                             \
    template <class V>                                                                                            \
    void seg##K##_carry_out(uint8_t* image, uint8_t* r) {                                                         \
        segment_carry_out(image, r, L::buffer::seg##K##_carry_out::segment_carry_out, K,                          \
                          value(r, L::slot::seg##K##_carry_sum)[1]);                                              \
    }
// Segment 3 takes a different route: its carry comes straight from bit 12 of its own sum.
VELTA_SLICE_SEGMENT_CARRY(0)
VELTA_SLICE_SEGMENT_CARRY(1)
VELTA_SLICE_SEGMENT_CARRY(2)
#undef VELTA_SLICE_SEGMENT_CARRY

// The links into segment k: '0' when the segment mode cuts there, else the
// carry vector's top element of the segment below (carry link) or bit 12 of
// its sum (segment link). Two segments cut at 24, four at 12, 24 and 36.
#define VELTA_SLICE_LINKS(K, BELOW, CUT)                                                                          \
    template <class V>                                                                                            \
    void link_segment##K(uint8_t* image, uint8_t* r) {                                                            \
        const uint8_t v = CUT(segment_link##K) ? uint8_t{SL_0} : value(r, L::slot::segment_sum##BELOW)[0];                 \
        assign1(r, L::slot::segment_link##K, L::buffer::link_segment##K::segment_link##K, v);                     \
    }                                                                                                             \
    template <class V>                                                                                            \
    void link_carry##K(uint8_t* image, uint8_t* r) {                                                              \
        const uint8_t v = CUT(carry_link##K) ? uint8_t{SL_0} : bits_at(value(r, L::slot::carry_vector), 12 * K - 1)[0];    \
        assign1(r, L::slot::carry_link##K, L::buffer::link_carry##K::carry_link##K, v);                           \
    }
#define VELTA_SLICE_CUT_FOUR(p) VELTA_SLICE_SAME(image, p##_setting, p##_four)
#define VELTA_SLICE_CUT_TWO_OR_FOUR(p) \
    (VELTA_SLICE_SAME(image, p##_setting, p##_two) || VELTA_SLICE_SAME(image, p##_setting, p##_four))
VELTA_SLICE_LINKS(1, 0, VELTA_SLICE_CUT_FOUR)
VELTA_SLICE_LINKS(2, 1, VELTA_SLICE_CUT_TWO_OR_FOUR)
VELTA_SLICE_LINKS(3, 2, VELTA_SLICE_CUT_FOUR)
#undef VELTA_SLICE_LINKS

// Segment 3's carry: bit 12 of its sum, in element 1 of a 2-element signal.
template <class V>
void segment3_carry(uint8_t*, uint8_t* r) {
    // +1 selects bit 12 of the 14-element sum, which is written to one element at offset 1.
    assign(r, L::slot::seg3_carry, L::buffer::segment3_carry::seg3_carry, value(r, L::slot::segment_sum3) + 1, 1, 1);
}

template <class V>
void seg3_carry_out(uint8_t* image, uint8_t* r) {
    // Reads back element 1, where segment3_carry put the carry.
    segment_carry_out(image, r, L::buffer::seg3_carry_out::segment_carry_out, 3, value(r, L::slot::seg3_carry)[1]);
}

// The carry cascade value: segment 3's carry, never inverted.
template <class V>
void carry_cascade(uint8_t*, uint8_t* r) {
    // Reads the same element as seg3_carry_out but skips segment_carry_out's subtraction
    // inversion.
    assign1(r, L::slot::carry_cascade_value, L::buffer::carry_cascade::carry_cascade_value,
            value(r, L::slot::seg3_carry)[1]);
}

// Bit 13 of segment 3's sum, read by nothing.
template <class V>
void segment3_top(uint8_t*, uint8_t* r) {
    // Element 0 of segment 3's sum is its bit 13.
    assign(r, L::slot::seg3_top, L::buffer::segment3_top::seg3_top, value(r, L::slot::segment_sum3), 1, 1);
}

// The ALU result: bits 11..0 of the four segment sums, segment 3 first,
// inverted when ALU-mode bit 1 is '1'.
template <class V>
void compose(uint8_t* image, uint8_t* r) {
    // Each segment contributes bits 11..0, that is 12 elements.
    const Range twelve = downto(12);
    Result all;  // a concatenation: it belongs to the kernel
    // +2 skips bits 13 and 12 of segment 3, and +1 skips bit 12 of the others. Segment 3 lands in
    // elements 0..11 (bits 47..36) and segment 0 in elements 36..47.
    all.data = static_cast<uint8_t*>(qel_vhdl_concat(
        &all.range, vector_type(image), element_type(image), 1, kConcatArray, value(r, L::slot::segment_sum3) + 2,
        &twelve, kConcatArray, value(r, L::slot::segment_sum2) + 1, &twelve, kConcatArray,
        value(r, L::slot::segment_sum1) + 1, &twelve, kConcatArray, value(r, L::slot::segment_sum0) + 1, &twelve,
        kConcatEnd));
    const uint32_t slot = L::slot::alu_result, buffer = L::buffer::compose::alu_result;
    // Element 2 of the ALU mode is bit 1.
    if (value(r, L::slot::alu_mode_eff)[2] == SL_1) {
        const Result inverted = unary(&ieee_p_9a7ef1cb_sub_9, image, kStdLogic1164Area, all.data, all.range);
        assign_result(r, slot, buffer, inverted, 48);
        // Only the inverted copy is popped; the concatenation belongs to the kernel.
        qel_dpop(inverted.bytes());
    } else {
        assign_result(r, slot, buffer, all, 48);
    }
}

// Carry-out bit b: 'X' for a multiplication or a logic function; else the
// segment carry-out bit where the segment mode makes one, 'X' elsewhere.
template <class V, int B>
void carry_out_check(uint8_t* image, uint8_t* r, uint32_t buffer, uint32_t op_literal, uint32_t alu_literal,
                     bool defined) {
    uint8_t v;
    // Operation-mode elements 3..6 (bits 3..0) are compared with the op literal, and ALU-mode
    // elements 0..1 (bits 3..2) with the ALU literal. Either test makes the bit 'X'.
    if (signed_equal(image, value(r, L::slot::op_mode_eff) + 3, downto(4), image + op_literal, downto(4)) ||
        test(&qel_std_logic_arith_signed_signed_is_not_equal, image, kStdLogicSignedArea,
             value(r, L::slot::alu_mode_eff), Range{3, 2, 2, -1}, image + alu_literal, downto(2))) {
        v = SL_X;
    } else {
        // Reads element 3-B, which segment_carry_out wrote for segment B, but only where the
        // caller says the segment mode ends a segment there.
        v = defined ? value(r, L::slot::segment_carry_out)[3 - B] : uint8_t{SL_X};
    }
    // Writes one element at 3-B, the same position as in segment_carry_out.
    assign(r, L::slot::carry_out_vector, buffer, &v, 3 - B, 1);
}

template <class V>
void carry_out_check3(uint8_t* image, uint8_t* r) {
    // Bit 3, the top segment's carry, exists in every segment mode.
    carry_out_check<V, 3>(image, r, L::buffer::carry_out_check3::carry_out_vector, V::check3_op_literal,
                          V::check3_alu_literal, true);
}
template <class V>
void carry_out_check2(uint8_t* image, uint8_t* r) {
    // Bit 2 exists only with four segments.
    carry_out_check<V, 2>(image, r, L::buffer::carry_out_check2::carry_out_vector, V::check2_op_literal,
                          V::check2_alu_literal, VELTA_SLICE_SAME(image, check2_setting, check2_four));
}
template <class V>
void carry_out_check1(uint8_t* image, uint8_t* r) {
    // Bit 1 exists with two or four segments, since a cut at 24 ends segment 1 in both.
    carry_out_check<V, 1>(image, r, L::buffer::carry_out_check1::carry_out_vector, V::check1_op_literal,
                          V::check1_alu_literal,
                          VELTA_SLICE_SAME(image, check1_setting, check1_two) ||
                              VELTA_SLICE_SAME(image, check1_setting, check1_four));
}
template <class V>
void carry_out_check0(uint8_t* image, uint8_t* r) {
    // Bit 0 exists only with four segments.
    carry_out_check<V, 0>(image, r, L::buffer::carry_out_check0::carry_out_vector, V::check0_op_literal,
                          V::check0_alu_literal, VELTA_SLICE_SAME(image, check0_setting, check0_four));
}

// ---- Result group -----------------------------------------------------------------------

template <class V>
void auto_reset_flag(uint8_t* image, uint8_t* r) {
    // The current and previous values of the pattern register.
    const uint8_t now = bit(r, L::slot::pattern_reg), before = bit(r, L::slot::pattern_reg_prev);
    // In match mode the flag follows a current '1'. In mismatch mode it needs a fall from '1' to
    // '0'. Any other setting gives 0.
    const bool v = (VELTA_SLICE_SAME(image, auto_reset_setting, auto_reset_match_literal) && now == SL_1) ||
                   (VELTA_SLICE_SAME(image, auto_reset_setting, auto_reset_mismatch_literal) && before == SL_1 &&
                    now == SL_0);
    // Stored as the bytes 1 or 0, not as std_logic codes; register_step and output_values test it
    // against 0.
    assign1(r, L::slot::auto_reset, L::buffer::auto_reset_flag::auto_reset, v ? 1 : 0);
}

template <class V>
void carry_out_registers(uint8_t* image, uint8_t* r) {
    // The result group honours the auto-reset flag.
    const RegisterStep step = register_step<true>(r, L::slot::rst_result_copy, L::slot::ce_result_copy);
    vector_register<V>(image, r, step, L::slot::carry_out_reg, L::buffer::carry_out_registers::carry_out_reg, 4,
                        V::carry_out_reg_set, V::carry_out_reg_reset, L::slot::carry_out_vector);
    // The carry cascade register shares the same step, so auto reset clears it together with the
    // carry-out register.
    bit_register(r, step, L::slot::carry_cascade_reg, L::buffer::carry_out_registers::carry_cascade_reg,
                 bit(r, L::slot::carry_cascade_value));
}

template <class V>
void carry_out_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::carry_out_vector, L::slot::carry_out_eff, L::buffer::carry_out_bypass::carry_out_eff, 4);
}

// Only the full-width carry leaves the slice: element 0, then 'X' in 1 to 3.
template <class V>
void carry_output_value(uint8_t*, uint8_t* r) {
    const uint32_t slot = L::slot::carry_out_value, buffer = L::buffer::carry_output_value::carry_out_value;
    // Element 0 is bit 3, the full-width carry.
    assign_delta(r, slot, buffer, value(r, L::slot::carry_out_eff), 0, 1);
    const uint8_t x = SL_X;
    // Elements 1..3 are each set to 'X' by their own one-element assignment.
    for (uint32_t element = 1; element < 4; ++element) assign_delta(r, slot, buffer, &x, element, 1);
}

template <class V>
void carry_cascade_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::carry_cascade_value, L::slot::carry_cascade_eff,
           L::buffer::carry_cascade_bypass::carry_cascade_eff, 1);
}

// The multiplier-sign value: the cascade input in the extension mode, else
// the effective product's sign.
template <class V>
void multsign_select(uint8_t* image, uint8_t* r) {
    // Operation-mode elements 0..2 (bits 6..4) are compared with a literal read ascending.
    const bool extend =
        signed_equal(image, value(r, L::slot::op_mode_eff), Range{6, 4, 3, -1}, image + V::multsign_literal, upto(3));
    // product_eff[0] is the leftmost element, the product's sign.
    const uint8_t v = extend ? bit(r, L::slot::multsign_copy) : value(r, L::slot::product_eff)[0];
    assign1(r, L::slot::multsign_value, L::buffer::multsign_select::multsign_value, v);
}

template <class V>
void multsign_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::multsign_value, L::slot::multsign_eff, L::buffer::multsign_bypass::multsign_eff, 1);
}

template <class V>
void result_registers(uint8_t* image, uint8_t* r) {
    // The result register and the product-sign register share one step, so both reset together,
    // auto reset included.
    const RegisterStep step = register_step<true>(r, L::slot::rst_result_copy, L::slot::ce_result_copy);
    vector_register<V>(image, r, step, L::slot::result_reg, L::buffer::result_registers::result_reg, 48,
                       V::result_reg_set, V::result_reg_reset, L::slot::alu_result);
    // Loads the sign of the registered product, not of the live one.
    bit_register(r, step, L::slot::product_sign_reg, L::buffer::result_registers::product_sign_reg,
                 value(r, L::slot::product_reg)[0]);
}

template <class V>
void result_bypass(uint8_t*, uint8_t* r) {
    bypass(r, L::slot::alu_result, L::slot::result_eff, L::buffer::result_bypass::result_eff, 48);
}

// ---- Pattern detection --------------------------------------------------------------------

// A 48-element BIT constant as std_logic, through the compiled conversion.
inline void assign_bits(uint8_t* image, uint8_t* r, uint32_t slot, uint32_t buffer, const uint8_t* bits,
                        const Range& range) {
    // The converted value is pushed by the unary call and popped after assign_result.
    const Result v = unary(&ieee_p_9a7ef1cb_sub_12, image, kStdLogic1164Area, bits, range);
    assign_result(r, slot, buffer, v, 48);
    qel_dpop(v.bytes());
}

template <class V>
void pattern_source(uint8_t* image, uint8_t* r) {
    const uint32_t slot = L::slot::pattern, buffer = L::buffer::pattern_source::pattern;
    // The pool pattern is read with an ascending range; any other setting takes C.
    if (VELTA_SLICE_SAME(image, pattern_source_setting, pattern_source_literal))
        assign_bits(image, r, slot, buffer, image + V::pattern_setting, upto(48));
    else
        assign(r, slot, buffer, value(r, L::slot::c_eff), 48);
}

// A rounding mask: not C, metavalues as 0, shifted by `count`, as std_logic.
inline void assign_rounding_mask(uint8_t* image, uint8_t* r, uint32_t slot, uint32_t buffer, int32_t count) {
    const Range range = downto(48);
    // Inverts all 48 elements of C.
    const Result inverted = unary(&ieee_p_9a7ef1cb_sub_9, image, kStdLogic1164Area, value(r, L::slot::c_eff), range);
    Frame f;
    f.array_param(kParam1, inverted.data, inverted.range);
    f.bytes[kParam2] = 0;  // xmap '0'
    // Called through a frame; its result range comes back in the frame.
    auto* b = static_cast<uint8_t*>(ieee_p_9a7ef1cb_sub_11(image, image + kStdLogic1164Area, f.data()));
    const Range b_range = f.result_range();
    // Shifts the converted bits by count positions over 48 elements before they are turned back
    // into std_logic.
    const uint8_t* shifted = qel_vhdl_bit_vector_shift_op(9, b, count, 48);
    assign_bits(image, r, slot, buffer, shifted, range);
    // Pops both the inverted C and the converted vector.
    qel_dpop(inverted.bytes());
    qel_dpop(static_cast<uint32_t>(b_range.length));
}

template <class V>
void mask_source(uint8_t* image, uint8_t* r) {
    const uint32_t slot = L::slot::mask, buffer = L::buffer::mask_source::mask;
    // The pool mask's direction depends on the variant. C, or a rounding mask shifted by 1 or 2,
    // are the other choices; an unmatched setting assigns nothing.
    if (VELTA_SLICE_SAME(image, mask_source_setting, mask_literal))
        assign_bits(image, r, slot, buffer, image + V::mask_setting,
                    image::ascending_mask(V::kVariant) ? upto(48) : downto(48));
    else if (VELTA_SLICE_SAME(image, mask_source_setting, mask_third_literal))
        assign(r, slot, buffer, value(r, L::slot::c_eff), 48);
    else if (VELTA_SLICE_SAME(image, mask_source_setting, mask_round1_literal))
        assign_rounding_mask(image, r, slot, buffer, 1);
    else if (VELTA_SLICE_SAME(image, mask_source_setting, mask_round2_literal))
        assign_rounding_mask(image, r, slot, buffer, 2);
}

// One match: 'X' for an invalid mode; else whether (ALU result or mask)
// equals (pattern or mask), with the global set/reset copy '0' and no
// metavalue in the detection vectors.
template <class V>
uint8_t match(uint8_t* image, uint8_t* r, const uint8_t* pattern, bool x_flag) {
    // mode_valid and second_valid are raw bytes, and zero in either gives 'X' before any vector
    // work.
    if (bit(r, L::slot::mode_valid) == 0 || bit(r, L::slot::second_valid) == 0) return SL_X;
    const uint8_t* mask = value(r, L::slot::mask);
    // Both sides are combined with the same mask through the same operator before they are
    // compared.
    const Result left = logic(&ieee_p_9a7ef1cb_sub_7, image, value(r, L::slot::alu_result), mask);
    const Result right = logic(&ieee_p_9a7ef1cb_sub_7, image, pattern, mask);
    const bool equal = signed_equal(image, left.data, left.range, right.data, right.range);
    qel_dpop(left.bytes() + right.bytes());
    // '1' needs equality, the global set/reset copy exactly '0' and a clear X flag.
    return equal && bit(r, L::slot::gsr_copy) == SL_0 && !x_flag ? SL_1 : SL_0;
}

template <class V>
void detect_patterns(uint8_t* image, uint8_t* r) {
    // These record fields hold the detection vectors that x_check reads through the frame.
    uint8_t* first = r + L::field::detect_vector1;
    uint8_t* second = r + L::field::detect_vector2;
    const uint8_t* operand1 = value(r, L::slot::detect_operand1);
    const uint8_t* operand2 = value(r, L::slot::detect_operand2);
    const Range range = downto(48);
    // First vector: ALU result with operand 2. Second: operand 1 with operand 2.
    const Result a = logic(&ieee_p_9a7ef1cb_sub_7, image, value(r, L::slot::alu_result), operand2);
    qel_vhdl_array_compare_size(&range, &a.range, 1);
    memcpy(first, a.data, 48);
    const Result b = logic(&ieee_p_9a7ef1cb_sub_7, image, operand1, operand2);
    qel_vhdl_array_compare_size(&range, &b.range, 1);
    memcpy(second, b.data, 48);
    // Both results are popped after their bytes are copied.
    qel_dpop(a.bytes() + b.bytes());

    XCheckFrame check;
    check.first = {first, range};
    check.second = {second, range};
    // The variant-specific check reads both vectors. Its result is kept in the record's x_flag
    // byte.
    const uint8_t x_flag = V::x_check(image, r, reinterpret_cast<uint8_t*>(&check));
    r[L::field::x_flag] = x_flag;

    const uint8_t pattern_match = match<V>(image, r, value(r, L::slot::pattern), x_flag != 0);
    assign1(r, L::slot::pattern_match, L::buffer::detect_patterns::pattern_match, pattern_match);
    uint8_t inverse = SL_X;
    // With either mode invalid, the inverse match stays 'X', as match would give, without pushing
    // the inverted pattern.
    if (bit(r, L::slot::mode_valid) != 0 && bit(r, L::slot::second_valid) != 0) {
        const Result not_pattern = unary(&ieee_p_9a7ef1cb_sub_9, image, kStdLogic1164Area, value(r, L::slot::pattern),
                                         range);
        // The inverted pattern is popped after match has finished with it.
        inverse = match<V>(image, r, not_pattern.data, x_flag != 0);
        qel_dpop(not_pattern.bytes());
    }
    assign1(r, L::slot::pattern_b_match, L::buffer::detect_patterns::pattern_b_match, inverse);
}

// The pattern-detect registers and their history H: inverse-pattern
// register, its previous value, pattern register, its previous value.
template <class V>
void pattern_registers(uint8_t*, uint8_t* r) {
    const RegisterStep step = register_step<true>(r, L::slot::rst_result_copy, L::slot::ce_result_copy);
    uint8_t* h = r + L::field::history;
    // None leaves the four signals and the history untouched.
    if (step == RegisterStep::None) return;
    const bool load = step == RegisterStep::Load;
    // On load, each previous value takes the current one and each current value takes the new
    // match, so the previous signals run one load behind.
    if (load) {
        h[1] = h[0];
        h[0] = bit(r, L::slot::pattern_b_match);
        h[3] = h[2];
        h[2] = bit(r, L::slot::pattern_match);
    }
    // Set and reset: '0' to the four signals, then to the history.
    namespace B = L::buffer::pattern_registers;
    // The signals are driven from the history bytes, so they always agree with it.
    assign1(r, L::slot::pattern_b_reg, B::pattern_b_reg, load ? h[0] : uint8_t{SL_0});
    assign1(r, L::slot::pattern_b_reg_prev, B::pattern_b_reg_prev, load ? h[1] : uint8_t{SL_0});
    assign1(r, L::slot::pattern_reg, B::pattern_reg, load ? h[2] : uint8_t{SL_0});
    assign1(r, L::slot::pattern_reg_prev, B::pattern_reg_prev, load ? h[3] : uint8_t{SL_0});
    // Set and reset clear the history after driving '0', so the next load shifts '0' into the
    // previous values.
    if (!load) memset(h, SL_0, 4);
}

// Overflow: the pattern held before and neither matches now; underflow: the
// inverse pattern held before and neither matches now.
template <class V>
void overflow_flags(uint8_t* image, uint8_t* r) {
    uint8_t over, under;
    // The global set/reset copy at '1' forces both flags to '0'.
    if (bit(r, L::slot::gsr_copy) == SL_1) {
        over = under = SL_0;
    } else if (!image::plain_overflow(V::kVariant) && VELTA_SLICE_SAME(image, detect_use_setting, detect_use_literal)) {
        const uint8_t not_p = table1(image, tables::kNot, bit(r, L::slot::pattern_reg));
        const uint8_t not_b = table1(image, tables::kNot, bit(r, L::slot::pattern_b_reg));
        // over = previous pattern and not pattern and not inverse. For example, previous '1',
        // pattern '0', inverse '0' gives '1'; pattern '1' gives '0'.
        over = table2(image, tables::kAnd, table2(image, tables::kAnd, bit(r, L::slot::pattern_reg_prev), not_p), not_b);
        under = table2(image, tables::kAnd, table2(image, tables::kAnd, bit(r, L::slot::pattern_b_reg_prev), not_p),
                       not_b);
    } else {
        // Otherwise, and on a metavalue in the global copy, both flags are 'X'.
        over = under = SL_X;
    }
    assign1(r, L::slot::overflow_value, L::buffer::overflow_flags::overflow_value, over);
    assign1(r, L::slot::underflow_value, L::buffer::overflow_flags::underflow_value, under);
}

// ---- Outputs --------------------------------------------------------------------------------

template <class V>
void output_values(uint8_t* image, uint8_t* r) {
    namespace B = L::buffer::output_values;
    // These are internal values; output_drive later passes each one to its port.
    assign(r, L::slot::a_cascade_out_int, B::a_cascade_out_int, value(r, L::slot::a_cascade_value), 30);
    assign(r, L::slot::b_cascade_out_int, B::b_cascade_out_int, value(r, L::slot::b_cascade_value), 18);
    assign1(r, L::slot::overflow_int, B::overflow_int, bit(r, L::slot::overflow_value));
    assign1(r, L::slot::underflow_int, B::underflow_int, bit(r, L::slot::underflow_value));
    // The result output and the result cascade output carry the same 48 elements.
    assign(r, L::slot::result_int, B::result_int, value(r, L::slot::result_eff), 48);
    assign(r, L::slot::result_cascade_out_int, B::result_cascade_out_int, value(r, L::slot::result_eff), 48);
    assign1(r, L::slot::multsign_cascade_out_int, B::multsign_cascade_out_int, bit(r, L::slot::multsign_eff));
    // The auto-reset byte is 0 or 1, so it is tested against 0.
    if (bit(r, L::slot::auto_reset) != 0) {
        assign1(r, L::slot::carry_cascade_out_int, B::carry_cascade_out_int, SL_0);
        // Auto reset forces the carry cascade to '0' and the carry outputs to a 4-element pool
        // constant.
        assign(r, L::slot::carry_out_int, B::carry_out_int, image + V::auto_reset_carry_out_constant, 4);
    } else {
        assign1(r, L::slot::carry_cascade_out_int, B::carry_cascade_out_int, bit(r, L::slot::carry_cascade_eff));
        assign(r, L::slot::carry_out_int, B::carry_out_int, value(r, L::slot::carry_out_value), 4);
    }
    assign1(r, L::slot::pattern_b_detect_int, B::pattern_b_detect_int, bit(r, L::slot::pattern_b_match));
    assign1(r, L::slot::pattern_detect_int, B::pattern_detect_int, bit(r, L::slot::pattern_match));
}

// Every output 100 time units after its internal value, shorter pulses rejected.
template <class V>
void output_drive(uint8_t*, uint8_t* r) {
// Each port gets its internal value 100 time units later through an inertial assignment, so
// shorter pulses are rejected.
#define VELTA_SLICE_DRIVE(internal, port, width) \
    assign_inertial(r, L::slot::port, L::buffer::output_drive::port, value(r, L::slot::internal), width, 100);
    // VELTA_SLICE_OUTPUT_DRIVES supplies the internal signal, port and width of each output.
    VELTA_SLICE_OUTPUT_DRIVES(VELTA_SLICE_DRIVE)
#undef VELTA_SLICE_DRIVE
}

}  // namespace velta::prim::slice
