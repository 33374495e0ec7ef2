// The processes of fkern_c's controller: the 6-state sequencer, three input
// and two output channels, the table kernel's start flag, two operand
// registers, twelve operand copies and the enables of the children. Branch
// k's state decodes at position 6 - k: the first state at 5, the second
// (waiting for s37) at 4, the last at 0.
#include "exports.h"
#include "layout.h"
#include "top/controller/build_processes.h"

using namespace velta;
using namespace velta::fkern::ctl;
using namespace velta::fkern::ctl::build;

namespace {

constexpr OneHot<6> kSeq{S::clk,   S::rst,   S::enable, S::start,  S::blocked, S::state, S::next_state,
                         {S::dec_p5, S::dec_p4, S::dec_p3, S::dec_p2, S::dec_p1, S::dec_p0}};

}  // namespace

// ---- Sequencer --------------------------------------------------------------------

VELTA_CTL_SEQUENCER_GATES

// Branch 1 waits for start and the three channels, branch 2 for the table
// kernel (s37 not '0'); both only while enabled.
VELTA_PROCESS(controller, drive_next_state) {
    static constexpr uint32_t q[6] = {lit::ctl_q1, lit::ctl_q2, lit::ctl_q3, lit::ctl_q4, lit::ctl_q5, lit::ctl_q6};
    static constexpr uint32_t go[6] = {lit::ctl_go1, lit::ctl_go2, lit::ctl_go3, lit::ctl_go4, lit::ctl_go5, lit::ctl_go6};
    sequencer_next_state(image, record, kSeq, q, go, lit::ctl_stay1, 1, S::s37, lit::ctl_stay2,
                         TARGET(drive_next_state, next_state));
}

VELTA_PROCESS(controller, drive_blocked) {
    stall_gate(record, kSeq, {S::in2_have, S::in1_have, S::in0_have}, TARGET(drive_blocked, blocked));
}

VELTA_CTL_DECODE(0)
VELTA_CTL_DECODE(1)
VELTA_CTL_DECODE(2)
VELTA_CTL_DECODE(3)
VELTA_CTL_DECODE(4)
VELTA_CTL_DECODE(5)

// ---- Input and output channels ----------------------------------------------------------

VELTA_CTL_CHANNEL(0)
VELTA_CTL_CHANNEL(1)
VELTA_CTL_CHANNEL(2)

#define COPY(target, source) \
    VELTA_PROCESS(controller, drive_##target) { slice(record, S::source, 0, 32, TARGET(drive_##target, target)); }
COPY(out0_data, s57)
COPY(out1_data, s60)
COPY(s52, in2_cur)
COPY(opa_0, s46)
COPY(opb_0, s40)
COPY(opa_1, s48)
COPY(opb_1, s44)
COPY(opa_2, s34)
COPY(opb_2, in1_cur)
COPY(opa_3, s34)
COPY(opb_3, in0_cur)
COPY(opa_4, s38)
COPY(opb_4, in0_cur)
COPY(opa_5, s38)
COPY(opb_5, in1_cur)
#undef COPY

VELTA_PROCESS(controller, drive_out0_valid) { presenting_gate(record, kSeq, TARGET(drive_out0_valid, out0_valid)); }
VELTA_PROCESS(controller, drive_out1_valid) { presenting_gate(record, kSeq, TARGET(drive_out1_valid, out1_valid)); }

// ---- The table kernel's start ---------------------------------------------------------------

// s56: set when the first state hands over, cleared by the table kernel (s51).
VELTA_PROCESS(controller, reg_s56) {
    start_flag(record, S::clk, S::rst,
               [&] { return on(record, S::dec_p5) && on(record, S::enable) && !is_true(record, S::blocked); }, S::s51,
               TARGET(reg_s56, s56));
}
VELTA_PROCESS(controller, drive_s49) { drive1(record, TARGET(drive_s49, s49), *value(record, S::s56)); }

// ---- Operand registers ------------------------------------------------------------------------

// Leaving the second state (the table kernel done): its two results.
VELTA_PROCESS(controller, load_p4) {
    if (!clock_rose(record, S::clk)) return;
    if (!(on(record, S::enable) && on(record, S::dec_p4) && !is_zero(record, S::s37))) return;
    drive(record, TARGET(load_p4, s34), value(record, S::s53), 32);
    drive(record, TARGET(load_p4, s38), value(record, S::s54), 32);
}
// Leaving the third state: the four lane results.
VELTA_PROCESS(controller, load_p3) {
    if (!clock_rose(record, S::clk)) return;
    if (!(on(record, S::enable) && on(record, S::dec_p3))) return;
    drive(record, TARGET(load_p3, s40), value(record, S::s39), 32);
    drive(record, TARGET(load_p3, s48), value(record, S::s47), 32);
    drive(record, TARGET(load_p3, s44), value(record, S::s43), 32);
    drive(record, TARGET(load_p3, s46), value(record, S::s45), 32);
}

// ---- Enables -------------------------------------------------------------------------------------

VELTA_PROCESS(controller, drive_s55) {
    const bool handing_over = on(record, S::dec_p5) && !is_true(record, S::blocked);
    gate(record, TARGET(drive_s55, s55), on(record, S::enable) && (handing_over || on(record, S::dec_p4)));
}

namespace {
// The cores' enables: in the last three states, while enabled.
bool cores_enabled(uint8_t* record) {
    return on(record, S::enable) && (on(record, S::dec_p0) || on(record, S::dec_p2) || on(record, S::dec_p1));
}
}  // namespace

VELTA_PROCESS(controller, drive_s75) { gate(record, TARGET(drive_s75, s75), cores_enabled(record)); }
VELTA_PROCESS(controller, drive_s78) { gate(record, TARGET(drive_s78, s78), cores_enabled(record)); }
