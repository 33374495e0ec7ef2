// The processes of fkern_a's controller (the post-processing step's are in
// post_processing.cpp): the 12-state sequencer, the four input and output
// channels, the table kernel's start flag, the operand registers and
// multiplexers and the enables of the children. Branch k's state decodes at
// position 12 - k: the first state at 11, the eighth (waiting for s58) at 4,
// the last at 0.
#include "exports.h"
#include "layout.h"
#include "top/controller/build_processes.h"

using namespace velta;
using namespace velta::fkern::ctl;
using namespace velta::fkern::ctl::build;

namespace {

constexpr OneHot<12> kSeq{S::clk,    S::rst,    S::enable, S::start,  S::blocked, S::state, S::next_state,
                          {S::dec_p11, S::dec_p10, kNotDecoded, S::dec_p8, S::dec_p7, S::dec_p6, S::dec_p5,
                           S::dec_p4, S::dec_p3, S::dec_p2, S::dec_p1, S::dec_p0}};

}  // namespace

// ---- Sequencer --------------------------------------------------------------------

VELTA_CTL_SEQUENCER_GATES

// Branch 1 waits for start and the four channels, branch 8 for the table
// kernel (s58 not '0'); both only while enabled.
VELTA_PROCESS(controller, drive_next_state) {
    static constexpr uint32_t q[12] = {lit::ctl_q1, lit::ctl_q2, lit::ctl_q3, lit::ctl_q4,  lit::ctl_q5,  lit::ctl_q6,
                                       lit::ctl_q7, lit::ctl_q8, lit::ctl_q9, lit::ctl_q10, lit::ctl_q11, lit::ctl_q12};
    static constexpr uint32_t go[12] = {lit::ctl_go1, lit::ctl_go2, lit::ctl_go3,  lit::ctl_go4,
                                        lit::ctl_go5, lit::ctl_go6, lit::ctl_go7,  lit::ctl_go8,
                                        lit::ctl_go9, lit::ctl_go10, lit::ctl_go11, lit::ctl_go12};
    sequencer_next_state(image, record, kSeq, q, go, lit::ctl_stay1, 7, S::s58, lit::ctl_stay8,
                         TARGET(drive_next_state, next_state));
}

VELTA_PROCESS(controller, drive_blocked) {
    stall_gate(record, kSeq, {S::in3_have, S::in2_have, S::in1_have, S::in0_have}, TARGET(drive_blocked, blocked));
}

VELTA_CTL_DECODE(0)
VELTA_CTL_DECODE(1)
VELTA_CTL_DECODE(2)
VELTA_CTL_DECODE(3)
VELTA_CTL_DECODE(4)
VELTA_CTL_DECODE(5)
VELTA_CTL_DECODE(6)
VELTA_CTL_DECODE(7)
VELTA_CTL_DECODE(8)
VELTA_CTL_DECODE(10)
VELTA_CTL_DECODE(11)

// ---- Input and output channels ----------------------------------------------------------

VELTA_CTL_CHANNEL(0)
VELTA_CTL_CHANNEL(1)
VELTA_CTL_CHANNEL(2)
VELTA_CTL_CHANNEL(3)

VELTA_CTL_OUTPUT(0, s60)
VELTA_CTL_OUTPUT(1, s55)
VELTA_CTL_OUTPUT(2, s43)
VELTA_CTL_OUTPUT(3, s52)

// ---- The table kernel's start ---------------------------------------------------------------

// s78: set in the seventh state (position 5), cleared by the table kernel (s73).
VELTA_PROCESS(controller, reg_s78) {
    start_flag(record, S::clk, S::rst, [&] { return on(record, S::enable) && on(record, S::dec_p5); }, S::s73,
               TARGET(reg_s78, s78));
}
VELTA_PROCESS(controller, drive_s71) { drive1(record, TARGET(drive_s71, s71), *value(record, S::s78)); }
VELTA_PROCESS(controller, drive_s74) { slice(record, S::in3_cur, 0, 32, TARGET(drive_s74, s74)); }

// ---- Operand registers ------------------------------------------------------------------------

// Leaving the eighth state (the table kernel done): its two results and the
// two lane results of that state.
VELTA_PROCESS(controller, load_p4) {
    if (!clock_rose(record, S::clk)) return;
    if (!(on(record, S::enable) && on(record, S::dec_p4) && !is_zero(record, S::s58))) return;
    drive(record, TARGET(load_p4, s61), value(record, S::s75), 32);
    drive(record, TARGET(load_p4, s62), value(record, S::s76), 32);
    drive(record, TARGET(load_p4, s60), value(record, S::s59), 32);
    drive(record, TARGET(load_p4, s55), value(record, S::s54), 32);
}
// Leaving the first state: the post-processed channel 0.
VELTA_PROCESS(controller, load_p11) {
    if (!clock_rose(record, S::clk)) return;
    if (on(record, S::dec_p11) && on(record, S::enable) && !is_true(record, S::blocked))
        drive(record, TARGET(load_p11, s51), value(record, S::post_sel), 32);
}
// Leaving the ninth state: the four lane results.
VELTA_PROCESS(controller, load_p3) {
    if (!clock_rose(record, S::clk)) return;
    if (!(on(record, S::enable) && on(record, S::dec_p3))) return;
    drive(record, TARGET(load_p3, s63), value(record, S::s54), 32);
    drive(record, TARGET(load_p3, s70), value(record, S::s69), 32);
    drive(record, TARGET(load_p3, s66), value(record, S::s59), 32);
    drive(record, TARGET(load_p3, s68), value(record, S::s67), 32);
}
// Leaving the seventh state: the fixed-subtract core's result.
VELTA_PROCESS(controller, load_p5) {
    if (!clock_rose(record, S::clk)) return;
    if (on(record, S::enable) && on(record, S::dec_p5)) drive(record, TARGET(load_p5, s53), value(record, S::s52), 32);
}
// Leaving the fourth or the seventh state: the core with the operation input.
VELTA_PROCESS(controller, load_p8_p5) {
    if (!clock_rose(record, S::clk)) return;
    if (on(record, S::enable) && (on(record, S::dec_p8) || on(record, S::dec_p5)))
        drive(record, TARGET(load_p8_p5, s44), value(record, S::s43), 32);
}

// ---- Operand multiplexers and copies ---------------------------------------------------------

VELTA_PROCESS(controller, drive_opa_0) {
    state_select(image, record, {when(S::dec_p2, S::s68), when(S::dec_p7, S::in1_cur), when(S::dec_p10, S::s51)},
                 lit::ctl_opa_0_default, 32, TARGET(drive_opa_0, opa_0));
}
VELTA_PROCESS(controller, drive_opb_0) {
    state_select(image, record, {when(S::dec_p2, S::s63), when(S::dec_p7, S::in2_cur), when(S::dec_p10, S::in1_cur)},
                 lit::ctl_opb_0_default, 32, TARGET(drive_opb_0, opb_0));
}
VELTA_PROCESS(controller, drive_opa_1) {
    state_select(image, record, {when(S::dec_p2, S::s70), when(S::dec_p7, S::s44)}, lit::ctl_opa_1_default, 32,
                 TARGET(drive_opa_1, opa_1));
}
VELTA_PROCESS(controller, drive_opb_1) {
    state_select(image, record, {when(S::dec_p2, S::s66), when(S::dec_p7, S::in2_cur)}, lit::ctl_opb_1_default, 32,
                 TARGET(drive_opb_1, opb_1));
}
VELTA_PROCESS(controller, drive_opa_2) {
    state_select(image, record, {when(S::dec_p3, S::s61), when(S::dec_p4, S::s44)}, lit::ctl_opa_2_default, 32,
                 TARGET(drive_opa_2, opa_2));
}
VELTA_PROCESS(controller, drive_opb_2) {
    state_select(image, record, {when(S::dec_p3, S::s55), when_constant(S::dec_p4, lit::ctl_opb_2_p4)},
                 lit::ctl_opb_2_default, 32, TARGET(drive_opb_2, opb_2));
}
VELTA_PROCESS(controller, drive_opa_3) {
    state_select(image, record, {when(S::dec_p3, S::s61), when(S::dec_p4, S::s53)}, lit::ctl_opa_3_default, 32,
                 TARGET(drive_opa_3, opa_3));
}
VELTA_PROCESS(controller, drive_opb_3) {
    state_select(image, record, {when(S::dec_p3, S::s60), when_constant(S::dec_p4, lit::ctl_opb_3_p4)},
                 lit::ctl_opb_3_default, 32, TARGET(drive_opb_3, opb_3));
}
VELTA_PROCESS(controller, drive_opa_4) { slice(record, S::s62, 0, 32, TARGET(drive_opa_4, opa_4)); }
VELTA_PROCESS(controller, drive_opb_4) { slice(record, S::s60, 0, 32, TARGET(drive_opb_4, opb_4)); }
VELTA_PROCESS(controller, drive_opa_5) { slice(record, S::s62, 0, 32, TARGET(drive_opa_5, opa_5)); }
VELTA_PROCESS(controller, drive_opb_5) { slice(record, S::s55, 0, 32, TARGET(drive_opb_5, opb_5)); }

// ---- Enables and the operation select ---------------------------------------------------------

VELTA_PROCESS(controller, drive_s77) {
    gate(record, TARGET(drive_s77, s77), on(record, S::enable) && (on(record, S::dec_p5) || on(record, S::dec_p4)));
}
VELTA_PROCESS(controller, drive_s127) {
    const bool off = on(record, S::dec_p11) || !on(record, S::enable) || on(record, S::dec_p4) || on(record, S::dec_p3);
    gate(record, TARGET(drive_s127, s127), !off);
}
VELTA_PROCESS(controller, drive_s132) {
    const bool any = on(record, S::dec_p5) || on(record, S::dec_p0) || on(record, S::dec_p7) || on(record, S::dec_p2) ||
                     on(record, S::dec_p6) || on(record, S::dec_p1);
    gate(record, TARGET(drive_s132, s132), on(record, S::enable) && any);
}
VELTA_PROCESS(controller, drive_op_sel) {
    const uint32_t code = on(record, S::dec_p10) || on(record, S::dec_p7) ? lit::ctl_op_first
                          : on(record, S::dec_p2)                         ? lit::ctl_op_second
                                                                          : lit::ctl_op_other;
    drive(record, TARGET(drive_op_sel, op_sel), image + code, 2);
}
