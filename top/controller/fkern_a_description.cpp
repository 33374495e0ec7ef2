// The controller of fkern_a: a 12-state one-hot sequencer with four input
// and four output channels, the operand registers and multiplexers of its
// datapath, and the post-processing step on input channel 0.
// docs/designs/fkern_a.md gives the schedule and the values.
#include "top/controller/description.h"
#include "top/controller/values.h"

namespace velta::fkern::ctl {

using design::bits;
using design::Type;

namespace {

// Declares every port and internal signal of the controller unit. For channel 0 the control ports
// are put before its data, so the port sequence starts clk, rst, start, done, idle, ready,
// in0_data, enable, in0_valid, out0_data, out0_valid, and then in1_data, in1_valid, out1_data and
// so on. Data ports are 32 bits wide and every other port is one std_logic.
void declare_signal_table(design::Unit& u) {
    const Type sl1 = Type::std_logic();
    const Type w32 = Type::downto(31, 0);
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k);
        if (k == 0) {
            for (const char* port : {"clk", "rst", "start", "done", "idle", "ready"}) u.port(port, sl1);
            u.port("in0_data", w32);
            u.port("enable", sl1);
        } else {
            u.port("in" + n + "_data", w32);
        }
        u.port("in" + n + "_valid", sl1);
        u.port("out" + n + "_data", w32);
        u.port("out" + n + "_valid", sl1);
    }

    using R = design::SignalRow;
    // Each row gives a name, a kind and, for vectors only, a width. No dec_p9 or is_p9 row exists,
    // because position 9 is not decoded. The table is split around the post-processing signals, so
    // those are declared between opb_5 and op_sel.
    declare_zeroed_signals(u, {
        {"state", R::Vector, 12},  {"dec_p11", R::StdLogic},   {"is_p11", R::Boolean},
        {"in0_cur", R::Vector, 32}, {"in0_hold", R::Vector, 32}, {"in0_have", R::StdLogic}, {"in0_seen", R::StdLogic},
        {"in1_cur", R::Vector, 32}, {"in1_hold", R::Vector, 32}, {"in1_have", R::StdLogic}, {"in1_seen", R::StdLogic},
        {"in2_cur", R::Vector, 32}, {"in2_hold", R::Vector, 32}, {"in2_have", R::StdLogic}, {"in2_seen", R::StdLogic},
        {"in3_cur", R::Vector, 32}, {"in3_hold", R::Vector, 32}, {"in3_have", R::StdLogic}, {"in3_seen", R::StdLogic},
        {"s43", R::Vector, 32},    {"s44", R::Vector, 32},     {"dec_p8", R::StdLogic},  {"is_p8", R::Boolean},
        {"dec_p5", R::StdLogic},   {"is_p5", R::Boolean},      {"blocked", R::Boolean},  {"post_sel", R::Vector, 32},
        {"s51", R::Vector, 32},    {"s52", R::Vector, 32},     {"s53", R::Vector, 32},   {"s54", R::Vector, 32},
        {"s55", R::Vector, 32},    {"dec_p4", R::StdLogic},    {"is_p4", R::Boolean},    {"s58", R::StdLogic},
        {"s59", R::Vector, 32},    {"s60", R::Vector, 32},     {"s61", R::Vector, 32},   {"s62", R::Vector, 32},
        {"s63", R::Vector, 32},    {"dec_p3", R::StdLogic},    {"is_p3", R::Boolean},    {"s66", R::Vector, 32},
        {"s67", R::Vector, 32},    {"s68", R::Vector, 32},     {"s69", R::Vector, 32},   {"s70", R::Vector, 32},
        {"s71", R::StdLogic},      {"s72", R::StdLogic},       {"s73", R::StdLogic},     {"s74", R::Vector, 32},
        {"s75", R::Vector, 32},    {"s76", R::Vector, 32},     {"s77", R::StdLogic},     {"s78", R::StdLogic},
        {"dec_p0", R::StdLogic},   {"is_p0", R::Boolean},      {"opa_0", R::Vector, 32}, {"opb_0", R::Vector, 32},
        {"dec_p10", R::StdLogic},  {"is_p10", R::Boolean},     {"dec_p7", R::StdLogic},  {"is_p7", R::Boolean},
        {"dec_p2", R::StdLogic},   {"is_p2", R::Boolean},      {"opa_1", R::Vector, 32}, {"opb_1", R::Vector, 32},
        {"opa_2", R::Vector, 32},  {"opb_2", R::Vector, 32},   {"opa_3", R::Vector, 32}, {"opb_3", R::Vector, 32},
        {"opa_4", R::Vector, 32},  {"opb_4", R::Vector, 32},   {"opa_5", R::Vector, 32}, {"opb_5", R::Vector, 32},
    });
    declare_post_processing_signals(u);
    declare_zeroed_signals(u, {
        {"op_sel", R::Vector, 2},  {"s127", R::StdLogic},   {"dec_p6", R::StdLogic}, {"is_p6", R::Boolean},
        {"dec_p1", R::StdLogic},   {"is_p1", R::Boolean},   {"s132", R::StdLogic},   {"next_state", R::Vector, 12},
        {"in0_take", R::Boolean},  {"in1_take", R::Boolean}, {"in2_take", R::Boolean}, {"in3_take", R::Boolean},
    });
}

// There are 12 states. The list of decoded positions leaves out 9, so the two process-number
// arrays each hold 11 entries, matched to that list in order. For example, position 10 is the
// tenth entry and gets compare process 10619 and copy process 10634. The values 8 and 4 together
// with s58 agree with load_p4, which waits on dec_p4 and a nonzero s58.
const Sequencer kSequencer{
    12, 8, "s58", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}, 4,
    10595, 10610, 10615, 10611, 10612, 10613,
    // Compare and copy processes of positions 0 .. 8, 10, 11.
    {10618, 10624, 10621, 10617, 10616, 10614, 10623, 10620, 10629, 10619, 10622},
    {10632, 10631, 10630, 10640, 10639, 10638, 10637, 10636, 10635, 10634, 10633},
};

// Gives one process number to each post-processing process and one to the post_sel selector.
// post_processing_processes names the shared processes with these numbers.
const PostNumbers kPost{
    .pp_x = 10684, .pp_exp = 10664, .pp_mant = 10663, .pp_mant_eq = 10701, .pp_exp_eq_b = 10702,
    .pp_code_b = 10686, .pp_exp_eq_a = 10699, .pp_t1 = 10687, .pp_t2 = 10688, .pp_code_a = 10685,
    .pp_code_c = 10692, .pp_exp18 = 10683, .pp_sum = 10643, .pp_over = 10696, .pp_under = 10697,
    .pp_out_of_range = 10700, .pp_sat_exp = 10694, .pp_sum_exp = 10698, .pp_new_exp = 10695,
    .pp_new_mant = 10665, .pp_exp_mant = 10693, .pp_packed = 10682, .pp_code = 10644, .pp_hit_a = 10689,
    .pp_hit_b = 10690, .pp_apply = 10691, .pp_result = 10642, .post_sel = 10641,
};

// Builds the process list in this order: sequencer, input channels, outputs, the controller's own
// processes, then post-processing. Each channel entry passes its five process numbers in the order
// seen, hold, take, have, cur.
std::vector<Proc> processes() {
    std::vector<Proc> all = sequencer_processes(kSequencer);
    auto add = [&](std::vector<Proc> more) { all.insert(all.end(), more.begin(), more.end()); };

    // Input channels (seen, hold, take, have, cur) and outputs (data, valid).
    add(channel_processes(kSequencer, 0, {10597, 10598, 10625, 10666, 10667}));
    add(channel_processes(kSequencer, 1, {10599, 10600, 10626, 10672, 10673}));
    add(channel_processes(kSequencer, 2, {10601, 10602, 10627, 10676, 10677}));
    add(channel_processes(kSequencer, 3, {10603, 10604, 10628, 10680, 10681}));
    // Each output channel is driven from one register: out0 from s60, out1 from s55, out2 from
    // s43, out3 from s52. This pairing must match the output macros in the process file.
    add(output_processes(0, "s60", 10670, 10671));
    add(output_processes(1, "s55", 10674, 10675));
    add(output_processes(2, "s43", 10678, 10679));
    add(output_processes(3, "s52", 10668, 10669));

    // Each entry gives a number, a label, the signals it drives and the signals it is sensitive
    // to. Registers list only clk. The opb_2 and opb_3 entries name dec_p4 with no data signal,
    // because in that state they select a constant literal rather than a signal.
    add({
        // The table kernel's start flag and its copy, the table kernel's operand.
        {10596, "reg_s78", {"s78"}, {"clk"}},
        {10650, "drive_s71", {"s71"}, {"s78"}},
        {10651, "drive_s74", {"s74"}, {"in3_cur"}},
        // Operand registers.
        {10605, "load_p4", {"s61", "s62", "s60", "s55"}, {"clk"}},
        {10606, "load_p11", {"s51"}, {"clk"}},
        {10607, "load_p3", {"s63", "s70", "s66", "s68"}, {"clk"}},
        {10608, "load_p5", {"s53"}, {"clk"}},
        {10609, "load_p8_p5", {"s44"}, {"clk"}},
        // Operand multiplexers and copies.
        {10654, "drive_opa_0", {"opa_0"}, {"dec_p2", "s68", "dec_p7", "in1_cur", "dec_p10", "s51"}},
        {10655, "drive_opb_0", {"opb_0"}, {"dec_p2", "s63", "dec_p7", "in2_cur", "dec_p10", "in1_cur"}},
        {10657, "drive_opa_1", {"opa_1"}, {"dec_p2", "s70", "dec_p7", "s44"}},
        {10658, "drive_opb_1", {"opb_1"}, {"dec_p2", "s66", "dec_p7", "in2_cur"}},
        {10659, "drive_opa_2", {"opa_2"}, {"dec_p3", "s61", "dec_p4", "s44"}},
        {10660, "drive_opb_2", {"opb_2"}, {"dec_p3", "s55", "dec_p4"}},
        {10661, "drive_opa_3", {"opa_3"}, {"dec_p3", "s61", "dec_p4", "s53"}},
        {10662, "drive_opb_3", {"opb_3"}, {"dec_p3", "s60", "dec_p4"}},
        {10647, "drive_opa_4", {"opa_4"}, {"s62"}},
        {10648, "drive_opb_4", {"opb_4"}, {"s60"}},
        {10645, "drive_opa_5", {"opa_5"}, {"s62"}},
        {10646, "drive_opb_5", {"opb_5"}, {"s55"}},
        // Enables and the operation select to the children.
        {10649, "drive_s77", {"s77"}, {"enable", "dec_p5", "dec_p4"}},
        {10652, "drive_s127", {"s127"}, {"dec_p11", "enable", "dec_p4", "dec_p3"}},
        {10656, "drive_s132", {"s132"}, {"enable", "dec_p5", "dec_p0", "dec_p7", "dec_p2", "dec_p6", "dec_p1"}},
        {10653, "drive_op_sel", {"op_sel"}, {"dec_p10", "dec_p7", "dec_p2"}},
    });
    // Post-processing reads in0_cur. Its output post_sel is loaded into s51 by load_p11, and s51
    // is then used as opa_0 in the dec_p10 state.
    add(post_processing_processes(kPost, "in0_cur"));
    return all;
}

}  // namespace

// The controller unit's signals and processes must be declared before the literals are added. The
// literals' names must match the lit:: constants that the processes read.
void describe_controller_a(design::Design& d) {
    design::Unit& u = d.unit(kUnit);
    declare_signal_table(u);
    describe_post_processing_constants(d, u);
    declare_processes(u, processes());

    describe_sequencer_literals(d, kSequencer);
    // The 4 is the number of input and output channels declared in declare_signal_table.
    describe_channel_literals(d, 4);
    using namespace values;
    // Builds literal names such as "ctl_opa_0_default". Only these eight multiplexers select
    // through state_select and need a default. opa_4 through opb_5 are plain slices of s62, s60
    // and s55 and have no default literal.
    for (const char* mux : {"opa_0", "opb_0", "opa_1", "opb_1", "opa_2", "opb_2", "opa_3", "opb_3"})
        d.literal(std::string("ctl_") + mux + "_default", word(kIdleOperand));
    // These are the constants opb_2 and opb_3 take while dec_p4 is '1'; values.h gives 0.5 for
    // both.
    d.literal("ctl_opb_2_p4", word(kAScaleP));
    d.literal("ctl_opb_3_p4", word(kAScaleQ));
    // Each code is 2 bits wide to fit op_sel. drive_op_sel uses the first code when dec_p10 or
    // dec_p7 is '1', otherwise the second code when dec_p2 is '1', and otherwise the third.
    d.literal("ctl_op_first", bits(kAOpFirst, 2));
    d.literal("ctl_op_second", bits(kAOpSecond, 2));
    d.literal("ctl_op_other", bits(kAOpOther, 2));
}

}  // namespace velta::fkern::ctl
