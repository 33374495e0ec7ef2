// The controller of fkern_b: a 10-state one-hot sequencer with three input
// and five output channels, its operand registers and multiplexers, the
// post-processing step on the register s58 and the sign flip of s40.
// docs/designs/fkern_b.md gives the schedule and the values.
#include "top/controller/description.h"
#include "top/controller/values.h"

namespace velta::fkern::ctl {

using design::bits;
using design::Type;

namespace {

// Declares the unit's signals in a fixed order: the ports, the first zeroed group, the
// post-processing signals, then a second zeroed group that ends with the next state and the three
// take flags.
void declare_signal_table(design::Unit& u) {
    const Type sl1 = Type::std_logic();
    const Type w32 = Type::downto(31, 0);
    for (const char* port : {"clk", "rst", "start", "done", "idle", "ready"}) u.port(port, sl1);
    // Each channel has a 32-element data port and a valid flag; the enable port is declared
    // between in0_data and in0_valid.
    u.port("in0_data", w32).port("enable", sl1).port("in0_valid", sl1);
    u.port("out0_data", w32).port("out0_valid", sl1);
    u.port("in1_data", w32).port("in1_valid", sl1);
    u.port("out1_data", w32).port("out1_valid", sl1);
    u.port("in2_data", w32).port("in2_valid", sl1);
    u.port("out2_data", w32).port("out2_valid", sl1);
    u.port("out3_data", w32).port("out3_valid", sl1);
    u.port("out4_data", w32).port("out4_valid", sl1);

    using R = design::SignalRow;
    // Each row is a name, a kind and, for vectors, an element count, and every signal starts at
    // zero. Each input channel has a current word, a held word, and have and seen flags. Each
    // decoded state has a dec_p std_logic paired with an is_p boolean.
    declare_zeroed_signals(u, {
        {"state", R::Vector, 10},   {"dec_p9", R::StdLogic},     {"is_p9", R::Boolean},
        {"in0_cur", R::Vector, 32}, {"in0_hold", R::Vector, 32}, {"in0_have", R::StdLogic}, {"in0_seen", R::StdLogic},
        {"in1_cur", R::Vector, 32}, {"in1_hold", R::Vector, 32}, {"in1_have", R::StdLogic}, {"in1_seen", R::StdLogic},
        {"in2_cur", R::Vector, 32}, {"in2_hold", R::Vector, 32}, {"in2_have", R::StdLogic}, {"in2_seen", R::StdLogic},
        {"s39", R::Vector, 32},     {"s40", R::Vector, 32},      {"dec_p7", R::StdLogic},  {"is_p7", R::Boolean},
        {"dec_p3", R::StdLogic},    {"is_p3", R::Boolean},       {"blocked", R::Boolean},  {"s46", R::Vector, 32},
        {"dec_p8", R::StdLogic},    {"is_p8", R::Boolean},       {"s49", R::StdLogic},     {"s50", R::Vector, 32},
        {"s51", R::Vector, 32},     {"s52", R::Vector, 32},      {"s53", R::Vector, 32},   {"s54", R::Vector, 32},
        {"s55", R::Vector, 32},     {"s56", R::Vector, 32},      {"s57", R::Vector, 32},   {"s58", R::Vector, 32},
        {"dec_p4", R::StdLogic},    {"is_p4", R::Boolean},       {"s61", R::Vector, 32},   {"s62", R::Vector, 32},
        {"post_sel", R::Vector, 32}, {"s64", R::Vector, 32},     {"s65", R::Vector, 32},   {"dec_p2", R::StdLogic},
        {"is_p2", R::Boolean},      {"s68", R::StdLogic},        {"s69", R::StdLogic},     {"s70", R::StdLogic},
        {"s71", R::Vector, 32},     {"s72", R::Vector, 32},      {"s73", R::Vector, 32},   {"s74", R::StdLogic},
        {"s75", R::StdLogic},       {"dec_p0", R::StdLogic},     {"is_p0", R::Boolean},    {"opa_0", R::Vector, 32},
        {"opb_0", R::Vector, 32},   {"dec_p6", R::StdLogic},     {"is_p6", R::Boolean},    {"opa_1", R::Vector, 32},
        {"opb_1", R::Vector, 32},   {"opa_2", R::Vector, 32},    {"opb_2", R::Vector, 32}, {"opa_3", R::Vector, 32},
        {"opb_3", R::Vector, 32},   {"opa_4", R::Vector, 32},    {"opb_4", R::Vector, 32}, {"opa_5", R::Vector, 32},
        {"opb_5", R::Vector, 32},
    });
    // The post-processing signals sit between the two zeroed groups, after opb_5 and before
    // neg_in.
    declare_post_processing_signals(u);
    declare_zeroed_signals(u, {
        {"neg_in", R::Vector, 32},  {"neg_out", R::Vector, 32},  {"s121", R::StdLogic},   {"op_sel", R::Vector, 2},
        {"s123", R::StdLogic},      {"next_state", R::Vector, 10}, {"in0_take", R::Boolean}, {"in1_take", R::Boolean},
        {"in2_take", R::Boolean},
    });
}

// The two eight-entry process lists follow the positions list in order, so position 3, the third
// entry, has compare process 10623 and copy process 10630.
const Sequencer kSequencer{
    10, 2, "s49", {0, 2, 3, 4, 6, 7, 8, 9}, 3,
    10595, 10608, 10612, 10609, 10610, 10611,
    // Compare and copy processes of positions 0, 2, 3, 4, 6, 7, 8, 9.
    {10616, 10615, 10623, 10614, 10617, 10622, 10613, 10618},
    {10624, 10631, 10630, 10629, 10628, 10627, 10626, 10625},
};

// Designated initializers must follow the member order of PostNumbers, so reordering its members
// makes this fail to compile.
const PostNumbers kPost{
    .pp_x = 10678, .pp_exp = 10658, .pp_mant = 10657, .pp_mant_eq = 10695, .pp_exp_eq_b = 10696,
    .pp_code_b = 10680, .pp_exp_eq_a = 10692, .pp_t1 = 10681, .pp_t2 = 10682, .pp_code_a = 10679,
    .pp_code_c = 10686, .pp_exp18 = 10677, .pp_sum = 10637, .pp_over = 10694, .pp_under = 10691,
    .pp_out_of_range = 10693, .pp_sat_exp = 10687, .pp_sum_exp = 10690, .pp_new_exp = 10688,
    .pp_new_mant = 10659, .pp_exp_mant = 10689, .pp_packed = 10676, .pp_code = 10638, .pp_hit_a = 10683,
    .pp_hit_b = 10684, .pp_apply = 10685, .pp_result = 10636, .post_sel = 10635,
};

// Gathers every process as number, label, driven signals and read signals. Clocked registers read
// only clk, and combinational processes read each signal they use.
std::vector<Proc> processes() {
    std::vector<Proc> all = sequencer_processes(kSequencer);
    auto add = [&](std::vector<Proc> more) { all.insert(all.end(), more.begin(), more.end()); };

    add(channel_processes(kSequencer, 0, {10597, 10598, 10619, 10660, 10661}));
    add(channel_processes(kSequencer, 1, {10599, 10600, 10620, 10668, 10669}));
    add(channel_processes(kSequencer, 2, {10601, 10602, 10621, 10672, 10673}));
    // Outputs 0 and 3 both take s58, the register the post-processing step works on.
    add(output_processes(0, "s58", 10666, 10667));
    add(output_processes(1, "s57", 10670, 10671));
    add(output_processes(2, "s61", 10674, 10675));
    add(output_processes(3, "s58", 10662, 10663));
    add(output_processes(4, "s62", 10664, 10665));

    add({
        // The table kernel's start flag and its copy, the table kernel's operand.
        {10596, "reg_s75", {"s75"}, {"clk"}},
        {10646, "drive_s68", {"s68"}, {"s75"}},
        {10647, "drive_s71", {"s71"}, {"in2_cur"}},
        // Operand registers.
        {10603, "load_p8", {"s46", "s50"}, {"clk"}},
        {10604, "load_p4", {"s62", "s58"}, {"clk"}},
        {10605, "load_p3", {"s64"}, {"clk"}},
        {10606, "load_p7", {"s54", "s56", "s52"}, {"clk"}},
        {10607, "load_p7_p3", {"s40"}, {"clk"}},
        // Operand multiplexers and copies.
        {10649, "drive_opa_0", {"opa_0"}, {"dec_p2", "s40", "dec_p6", "s54"}},
        {10650, "drive_opb_0", {"opb_0"}, {"dec_p2", "s64", "dec_p6", "s40"}},
        {10653, "drive_opa_1", {"opa_1"}, {"dec_p2", "s65", "dec_p6", "s56"}},
        {10654, "drive_opb_1", {"opb_1"}, {"dec_p2", "s64", "dec_p6", "s52"}},
        {10655, "drive_opa_2", {"opa_2"}, {"dec_p3", "s62", "dec_p7", "s46"}},
        {10656, "drive_opb_2", {"opb_2"}, {"dec_p3", "dec_p7", "in1_cur"}},
        {10643, "drive_opa_3", {"opa_3"}, {"s46"}},
        {10644, "drive_opb_3", {"opb_3"}, {"in0_cur"}},
        {10639, "drive_opa_4", {"opa_4"}, {"s50"}},
        {10640, "drive_opb_4", {"opb_4"}, {"in0_cur"}},
        {10641, "drive_opa_5", {"opa_5"}, {"s50"}},
        {10642, "drive_opb_5", {"opb_5"}, {"in1_cur"}},
        // The sign flip of s40.
        {10634, "drive_neg_in", {"neg_in"}, {"s40"}},
        {10633, "drive_neg_out", {"neg_out"}, {"neg_in"}},
        {10632, "drive_s65", {"s65"}, {"neg_out"}},
        // Enables and the operation select to the children.
        {10645, "drive_s74", {"s74"}, {"enable", "dec_p9", "blocked", "dec_p8"}},
        {10648, "drive_s121", {"s121"}, {"dec_p9", "dec_p7", "enable", "dec_p3", "dec_p8"}},
        {10651, "drive_s123", {"s123"}, {"dec_p9", "dec_p7", "enable", "dec_p3", "dec_p8"}},
        {10652, "drive_op_sel", {"op_sel"}, {"dec_p2", "dec_p6"}},
    });
    // The post-processing processes for s58, numbered by kPost.
    add(post_processing_processes(kPost, "s58"));
    return all;
}

}  // namespace

// Adds the unit's signals, constants, mask range field and processes. It then adds the image
// literals of the sequencer, the three input channels and the operand multiplexers.
void describe_controller_b(design::Design& d) {
    design::Unit& u = d.unit(kUnit);
    declare_signal_table(u);
    describe_post_processing_constants(d, u);
    // Holds the range of a 32-element downto vector, the length of ctl_neg_mask.
    u.field("neg_mask_range", 16, 4, design::downto_range(32));
    declare_processes(u, processes());

    describe_sequencer_literals(d, kSequencer);
    describe_channel_literals(d, 3);
    using namespace values;
    // Only the six two-way multiplexers get an idle default. opa_3 to opb_5 each copy a single
    // signal and need none.
    for (const char* mux : {"opa_0", "opb_0", "opa_1", "opb_1", "opa_2", "opb_2"})
        d.literal(std::string("ctl_") + mux + "_default", word(kIdleOperand));
    d.literal("ctl_opb_2_p3", word(kBScale));
    // op_sel reads dec_p2 and dec_p6, and three 2-element codes cover its cases: first, second and
    // any other.
    d.literal("ctl_op_first", bits(kBOpFirst, 2));
    d.literal("ctl_op_second", bits(kBOpSecond, 2));
    d.literal("ctl_op_other", bits(kBOpOther, 2));
    d.literal("ctl_neg_mask", word(kBSignMask));
}

}  // namespace velta::fkern::ctl
