// The processes of fkern_b's controller (the post-processing step's are in
// top/controller/post_processing.cpp): the 10-state sequencer, three input
// and five output channels, the table kernel's start flag, the operand
// registers and multiplexers, the sign flip and the enables of the
// children. Branch k's state decodes at position 10 - k: the first state at
// 9, the second (waiting for s49) at 8, the last at 0.
#include "exports.h"
#include "layout.h"
#include "top/controller/build_processes.h"

using namespace velta;
using namespace velta::fkern::ctl;
using namespace velta::fkern::ctl::build;

namespace {

constexpr uint32_t kLogic = layout::packages::ieee_std_logic_1164;

constexpr OneHot<10> kSeq{S::clk,    S::rst,      S::enable,   S::start,  S::blocked, S::state, S::next_state,
                          {S::dec_p9, S::dec_p8, S::dec_p7, S::dec_p6, kNotDecoded, S::dec_p4, S::dec_p3,
                           S::dec_p2, kNotDecoded, S::dec_p0}};

}  // namespace

// ---- Sequencer --------------------------------------------------------------------

VELTA_CTL_SEQUENCER_GATES

// Branch 1 waits for start and the three channels, branch 2 for the table
// kernel (s49 not '0'); both only while enabled.
VELTA_PROCESS(controller, drive_next_state) {
    static constexpr uint32_t q[10] = {lit::ctl_q1, lit::ctl_q2, lit::ctl_q3, lit::ctl_q4, lit::ctl_q5,
                                       lit::ctl_q6, lit::ctl_q7, lit::ctl_q8, lit::ctl_q9, lit::ctl_q10};
    static constexpr uint32_t go[10] = {lit::ctl_go1, lit::ctl_go2, lit::ctl_go3, lit::ctl_go4, lit::ctl_go5,
                                        lit::ctl_go6, lit::ctl_go7, lit::ctl_go8, lit::ctl_go9, lit::ctl_go10};
    sequencer_next_state(image, record, kSeq, q, go, lit::ctl_stay1, 1, S::s49, lit::ctl_stay2,
                         TARGET(drive_next_state, next_state));
}

VELTA_PROCESS(controller, drive_blocked) {
    stall_gate(record, kSeq, {S::in2_have, S::in1_have, S::in0_have}, TARGET(drive_blocked, blocked));
}

VELTA_CTL_DECODE(0)
VELTA_CTL_DECODE(2)
VELTA_CTL_DECODE(3)
VELTA_CTL_DECODE(4)
VELTA_CTL_DECODE(6)
VELTA_CTL_DECODE(7)
VELTA_CTL_DECODE(8)
VELTA_CTL_DECODE(9)

// ---- Input and output channels ----------------------------------------------------------

VELTA_CTL_CHANNEL(0)
VELTA_CTL_CHANNEL(1)
VELTA_CTL_CHANNEL(2)

VELTA_CTL_OUTPUT(0, s58)
VELTA_CTL_OUTPUT(1, s57)
VELTA_CTL_OUTPUT(2, s61)
VELTA_CTL_OUTPUT(3, s58)
VELTA_CTL_OUTPUT(4, s62)

// ---- The table kernel's start ---------------------------------------------------------------

// s75: set when the first state hands over, cleared by the table kernel (s70).
VELTA_PROCESS(controller, reg_s75) {
    start_flag(record, S::clk, S::rst,
               [&] { return on(record, S::dec_p9) && on(record, S::enable) && !is_true(record, S::blocked); }, S::s70,
               TARGET(reg_s75, s75));
}
VELTA_PROCESS(controller, drive_s68) { drive1(record, TARGET(drive_s68, s68), *value(record, S::s75)); }
VELTA_PROCESS(controller, drive_s71) { slice(record, S::in2_cur, 0, 32, TARGET(drive_s71, s71)); }

// ---- Operand registers ------------------------------------------------------------------------

// Leaving the second state (the table kernel done): its two results.
VELTA_PROCESS(controller, load_p8) {
    if (!clock_rose(record, S::clk)) return;
    if (!(on(record, S::enable) && on(record, S::dec_p8) && !is_zero(record, S::s49))) return;
    drive(record, TARGET(load_p8, s46), value(record, S::s72), 32);
    drive(record, TARGET(load_p8, s50), value(record, S::s73), 32);
}
// Leaving the sixth state: the two cores' results.
VELTA_PROCESS(controller, load_p4) {
    if (!clock_rose(record, S::clk)) return;
    if (!(on(record, S::enable) && on(record, S::dec_p4))) return;
    drive(record, TARGET(load_p4, s62), value(record, S::s61), 32);
    drive(record, TARGET(load_p4, s58), value(record, S::s57), 32);
}
// Leaving the seventh state: the post-processed s58.
VELTA_PROCESS(controller, load_p3) {
    if (!clock_rose(record, S::clk)) return;
    if (on(record, S::enable) && on(record, S::dec_p3)) drive(record, TARGET(load_p3, s64), value(record, S::post_sel), 32);
}
// Leaving the third state: three lane results.
VELTA_PROCESS(controller, load_p7) {
    if (!clock_rose(record, S::clk)) return;
    if (!(on(record, S::enable) && on(record, S::dec_p7))) return;
    drive(record, TARGET(load_p7, s54), value(record, S::s53), 32);
    drive(record, TARGET(load_p7, s56), value(record, S::s55), 32);
    drive(record, TARGET(load_p7, s52), value(record, S::s51), 32);
}
// Leaving the third or the seventh state: the multiplexed lane's result.
VELTA_PROCESS(controller, load_p7_p3) {
    if (!clock_rose(record, S::clk)) return;
    if ((on(record, S::enable) && on(record, S::dec_p7)) || (on(record, S::enable) && on(record, S::dec_p3)))
        drive(record, TARGET(load_p7_p3, s40), value(record, S::s39), 32);
}

// ---- Operand multiplexers and copies ---------------------------------------------------------

VELTA_PROCESS(controller, drive_opa_0) {
    state_select(image, record, {when(S::dec_p2, S::s40), when(S::dec_p6, S::s54)}, lit::ctl_opa_0_default, 32,
                 TARGET(drive_opa_0, opa_0));
}
VELTA_PROCESS(controller, drive_opb_0) {
    state_select(image, record, {when(S::dec_p2, S::s64), when(S::dec_p6, S::s40)}, lit::ctl_opb_0_default, 32,
                 TARGET(drive_opb_0, opb_0));
}
VELTA_PROCESS(controller, drive_opa_1) {
    state_select(image, record, {when(S::dec_p2, S::s65), when(S::dec_p6, S::s56)}, lit::ctl_opa_1_default, 32,
                 TARGET(drive_opa_1, opa_1));
}
VELTA_PROCESS(controller, drive_opb_1) {
    state_select(image, record, {when(S::dec_p2, S::s64), when(S::dec_p6, S::s52)}, lit::ctl_opb_1_default, 32,
                 TARGET(drive_opb_1, opb_1));
}
VELTA_PROCESS(controller, drive_opa_2) {
    state_select(image, record, {when(S::dec_p3, S::s62), when(S::dec_p7, S::s46)}, lit::ctl_opa_2_default, 32,
                 TARGET(drive_opa_2, opa_2));
}
VELTA_PROCESS(controller, drive_opb_2) {
    state_select(image, record, {when_constant(S::dec_p3, lit::ctl_opb_2_p3), when(S::dec_p7, S::in1_cur)},
                 lit::ctl_opb_2_default, 32, TARGET(drive_opb_2, opb_2));
}
VELTA_PROCESS(controller, drive_opa_3) { slice(record, S::s46, 0, 32, TARGET(drive_opa_3, opa_3)); }
VELTA_PROCESS(controller, drive_opb_3) { slice(record, S::in0_cur, 0, 32, TARGET(drive_opb_3, opb_3)); }
VELTA_PROCESS(controller, drive_opa_4) { slice(record, S::s50, 0, 32, TARGET(drive_opa_4, opa_4)); }
VELTA_PROCESS(controller, drive_opb_4) { slice(record, S::in0_cur, 0, 32, TARGET(drive_opb_4, opb_4)); }
VELTA_PROCESS(controller, drive_opa_5) { slice(record, S::s50, 0, 32, TARGET(drive_opa_5, opa_5)); }
VELTA_PROCESS(controller, drive_opb_5) { slice(record, S::in1_cur, 0, 32, TARGET(drive_opb_5, opb_5)); }

// ---- The sign flip ------------------------------------------------------------------------------

VELTA_PROCESS(controller, drive_neg_in) { slice(record, S::s40, 0, 32, TARGET(drive_neg_in, neg_in)); }
VELTA_PROCESS(controller, drive_neg_out) {
    vector_logic<vector_xor>(image, record, kLogic, signal_operand(record, S::neg_in),
                             constant(image, record, {lit::ctl_neg_mask, L::field::neg_mask_range}), 32,
                             TARGET(drive_neg_out, neg_out));
}
VELTA_PROCESS(controller, drive_s65) { slice(record, S::neg_out, 0, 32, TARGET(drive_s65, s65)); }

// ---- Enables and the operation select ---------------------------------------------------------

VELTA_PROCESS(controller, drive_s74) {
    const bool handing_over = on(record, S::dec_p9) && !is_true(record, S::blocked);
    gate(record, TARGET(drive_s74, s74), on(record, S::enable) && (handing_over || on(record, S::dec_p8)));
}

namespace {
// The cores' enables: '0' in the first, second, third and seventh states and
// while disabled.
bool cores_enabled(uint8_t* record) {
    return !(on(record, S::dec_p9) || on(record, S::dec_p7) || !on(record, S::enable) || on(record, S::dec_p3) ||
             on(record, S::dec_p8));
}
}  // namespace

VELTA_PROCESS(controller, drive_s121) { gate(record, TARGET(drive_s121, s121), cores_enabled(record)); }
VELTA_PROCESS(controller, drive_s123) { gate(record, TARGET(drive_s123, s123), cores_enabled(record)); }
VELTA_PROCESS(controller, drive_op_sel) {
    const uint32_t code = on(record, S::dec_p2)   ? lit::ctl_op_first
                          : on(record, S::dec_p6) ? lit::ctl_op_second
                                                  : lit::ctl_op_other;
    drive(record, TARGET(drive_op_sel, op_sel), image + code, 2);
}
