// The controller of fkern_c: a 6-state one-hot sequencer with three input
// and two output channels, two operand registers and twelve operand copies.
// docs/designs/fkern_c.md gives the schedule.
#include "top/controller/description.h"

namespace velta::fkern::ctl {

using design::Type;

namespace {

// Declares the controller unit's interface and internal signals: six single-bit control ports,
// then enable and a 32-bit data port with a valid bit for each of the three inputs and two
// outputs; each port call returns the unit, so calls chain.
void declare_signal_table(design::Unit& u) {
    const Type sl1 = Type::std_logic();
    const Type w32 = Type::downto(31, 0);
    for (const char* port : {"clk", "rst", "start", "done", "idle", "ready"}) u.port(port, sl1);
    u.port("in0_data", w32).port("enable", sl1).port("in0_valid", sl1);
    u.port("out0_data", w32).port("out0_valid", sl1);
    u.port("in1_data", w32).port("in1_valid", sl1);
    u.port("out1_data", w32).port("out1_valid", sl1);
    u.port("in2_data", w32).port("in2_valid", sl1);

    using R = design::SignalRow;
    // Every internal signal starts at zero. The 6-bit state and next_state suit the six one-hot
    // states; each state K has a dec_pK bit and an is_pK Boolean, and each input channel k has
    // cur, hold, have, seen and take signals.
    declare_zeroed_signals(u, {
        {"state", R::Vector, 6},    {"dec_p5", R::StdLogic},     {"is_p5", R::Boolean},
        {"in0_cur", R::Vector, 32}, {"in0_hold", R::Vector, 32}, {"in0_have", R::StdLogic}, {"in0_seen", R::StdLogic},
        {"in1_cur", R::Vector, 32}, {"in1_hold", R::Vector, 32}, {"in1_have", R::StdLogic}, {"in1_seen", R::StdLogic},
        {"in2_cur", R::Vector, 32}, {"in2_hold", R::Vector, 32}, {"in2_have", R::StdLogic}, {"in2_seen", R::StdLogic},
        {"blocked", R::Boolean},    {"s34", R::Vector, 32},      {"dec_p4", R::StdLogic},  {"is_p4", R::Boolean},
        {"s37", R::StdLogic},       {"s38", R::Vector, 32},      {"s39", R::Vector, 32},   {"s40", R::Vector, 32},
        {"dec_p3", R::StdLogic},    {"is_p3", R::Boolean},       {"s43", R::Vector, 32},   {"s44", R::Vector, 32},
        {"s45", R::Vector, 32},     {"s46", R::Vector, 32},      {"s47", R::Vector, 32},   {"s48", R::Vector, 32},
        {"s49", R::StdLogic},       {"s50", R::StdLogic},        {"s51", R::StdLogic},     {"s52", R::Vector, 32},
        {"s53", R::Vector, 32},     {"s54", R::Vector, 32},      {"s55", R::StdLogic},     {"s56", R::StdLogic},
        {"s57", R::Vector, 32},     {"dec_p0", R::StdLogic},     {"is_p0", R::Boolean},    {"s60", R::Vector, 32},
        {"opa_0", R::Vector, 32},   {"opb_0", R::Vector, 32},    {"dec_p2", R::StdLogic},  {"is_p2", R::Boolean},
        {"opa_1", R::Vector, 32},   {"opb_1", R::Vector, 32},    {"opa_2", R::Vector, 32}, {"opb_2", R::Vector, 32},
        {"opa_3", R::Vector, 32},   {"opb_3", R::Vector, 32},    {"opa_4", R::Vector, 32}, {"opb_4", R::Vector, 32},
        {"opa_5", R::Vector, 32},   {"opb_5", R::Vector, 32},    {"s75", R::StdLogic},     {"dec_p1", R::StdLogic},
        {"is_p1", R::Boolean},      {"s78", R::StdLogic},        {"next_state", R::Vector, 6},
        {"in0_take", R::Boolean},   {"in1_take", R::Boolean},    {"in2_take", R::Boolean},
    });
}

// Sequencer settings shared by the process list and the literal descriptions: six states, with s37
// as the signal that the second state waits on, matching load_p4, which loads only when s37 is not
// zero.
const Sequencer kSequencer{
    6, 2, "s37", {0, 1, 2, 3, 4, 5}, 3,
    10588, 10598, 10610, 10599, 10600, 10601,
    {10603, 10605, 10604, 10602, 10611, 10606},
    {10617, 10616, 10615, 10614, 10613, 10612},
};

// Builds the whole process list: the sequencer's processes first, then the channels, the outputs
// and this controller's own registers, copies and enables, in the order they are appended.
std::vector<Proc> processes() {
    std::vector<Proc> all = sequencer_processes(kSequencer);
    // Takes each batch by value and appends it to the end, so the list keeps the order of the add
    // calls.
    auto add = [&](std::vector<Proc> more) { all.insert(all.end(), more.begin(), more.end()); };

    // Input channel k gets five process numbers, while each output names the signal it presents:
    // s57 for output 0 and s60 for output 1, as the out0_data and out1_data copies read.
    add(channel_processes(kSequencer, 0, {10590, 10591, 10607, 10635, 10636}));
    add(channel_processes(kSequencer, 1, {10592, 10593, 10608, 10639, 10640}));
    add(channel_processes(kSequencer, 2, {10594, 10595, 10609, 10643, 10644}));
    add(output_processes(0, "s57", 10637, 10638));
    add(output_processes(1, "s60", 10641, 10642));

    // A copy process writes only its target and reacts only to its source, like the COPY processes
    // that take bits 0 to 31 of the source.
    auto copy = [](int32_t number, const std::string& target, const std::string& source) {
        return Proc{number, "drive_" + target, {target}, {source}};
    };
    // Clocked processes list only clk; each combinational enable lists exactly the signals its
    // gate reads: drive_s55 uses dec_p5, blocked and dec_p4, while s75 and s78 use the cores'
    // enable over dec_p0, dec_p1 and dec_p2.
    add({
        // The table kernel's start flag and its copy, the table kernel's operand.
        {10589, "reg_s56", {"s56"}, {"clk"}},
        copy(10627, "s49", "s56"),
        copy(10628, "s52", "in2_cur"),
        // Operand registers.
        {10596, "load_p4", {"s34", "s38"}, {"clk"}},
        {10597, "load_p3", {"s40", "s48", "s44", "s46"}, {"clk"}},
        // Operand copies.
        copy(10630, "opa_0", "s46"),
        copy(10631, "opb_0", "s40"),
        copy(10633, "opa_1", "s48"),
        copy(10634, "opb_1", "s44"),
        copy(10618, "opa_2", "s34"),
        copy(10619, "opb_2", "in1_cur"),
        copy(10622, "opa_3", "s34"),
        copy(10623, "opb_3", "in0_cur"),
        copy(10624, "opa_4", "s38"),
        copy(10625, "opb_4", "in0_cur"),
        copy(10620, "opa_5", "s38"),
        copy(10621, "opb_5", "in1_cur"),
        // Enables to the children.
        {10626, "drive_s55", {"s55"}, {"enable", "dec_p5", "blocked", "dec_p4"}},
        {10629, "drive_s75", {"s75"}, {"enable", "dec_p0", "dec_p2", "dec_p1"}},
        {10632, "drive_s78", {"s78"}, {"enable", "dec_p0", "dec_p2", "dec_p1"}},
    });
    return all;
}

}  // namespace

// Declares the signal table and processes of the controller unit, then the sequencer's literals
// and those of the three channels that channel_processes set up above.
void describe_controller_c(design::Design& d) {
    design::Unit& u = d.unit(kUnit);
    declare_signal_table(u);
    declare_processes(u, processes());
    describe_sequencer_literals(d, kSequencer);
    describe_channel_literals(d, 3);
}

}  // namespace velta::fkern::ctl
