/*
 * Builds the controller unit's description pieces that the three builds share. Each *_processes
 * function returns a list of Proc records (number, label, driven signals, wake-up signals), which
 * the caller passes to declare_processes. The describe_* functions register the matching ctl_
 * literals on the Design, and range fields on the Unit. Signal and literal names are built from
 * small string helpers, so a process, the signals it reads and its literals all agree on the same
 * position and channel numbers.
 */
#include "top/controller/description.h"

#include <algorithm>
#include <map>

#include "top/controller/values.h"

namespace velta::fkern::ctl {

using design::bits;
using design::Bytes;
using design::sl;

namespace {

// Name helpers: dec(3) gives "dec_p3", is(3) gives "is_p3", and in(1, "have") gives "in1_have".
std::string dec(uint32_t position) { return "dec_p" + std::to_string(position); }
std::string is(uint32_t position) { return "is_p" + std::to_string(position); }
std::string in(uint32_t k, const char* what) { return "in" + std::to_string(k) + "_" + what; }

}  // namespace

void declare_zeroed_signals(design::Unit& u, std::initializer_list<design::SignalRow> rows) {
    std::map<std::string, Bytes> initial;
    for (const design::SignalRow& r : rows) {
        const std::string name = r.name;
        // The map is keyed by name, so if a name appears in two rows, only the last row's width is
        // filled with '0'.
        if (r.kind == design::SignalRow::Vector && name != "state" && name != "next_state")
            initial[name] = design::sl_fill(static_cast<uint32_t>(r.width), '0');
    }
    design::declare_signals(u, rows, initial);
}

void declare_processes(design::Unit& u, std::vector<Proc> procs) {
    // Sorting by number lets callers list processes in any order. std::sort is not stable, so two
    // Procs with the same number come out in no set order.
    std::sort(procs.begin(), procs.end(), [](const Proc& a, const Proc& b) { return a.number < b.number; });
    for (const Proc& p : procs) {
        // The exported name comes from the number: number 12 gives "execute_12".
        design::Process& process = u.process(p.label, "execute_" + std::to_string(p.number));
        for (const auto& target : p.drives) process.drives(target);
        process.reads(p.reads);
    }
}

Bytes word(uint32_t value) { return bits(value, 32); }

// ---- Sequencer -----------------------------------------------------------------------

std::string first_state(const Sequencer& s) { return dec(s.states - 1); }

std::vector<Proc> sequencer_processes(const Sequencer& s) {
    // Checks that compare and copy each have one entry per decoded position. A mismatch throws
    // before any process is built, because the loop below indexes all three vectors with the same
    // i.
    if (s.compare.size() != s.decoded.size() || s.copy.size() != s.decoded.size())
        throw design::DescriptionError("controller: one compare and one copy per decoded position");
    // With states = 4, first is "dec_p3" and last is "dec_p0", since branch k decodes at position
    // N - k.
    const std::string first = first_state(s), last = dec(0);
    std::vector<std::string> blocked_reads;
    // Counts down without unsigned wrap. With 2 channels the reads are in1_have, in0_have, then
    // start. With 0 channels only start is read.
    for (uint32_t k = s.channels; k-- > 0;) blocked_reads.push_back(in(k, "have"));
    blocked_reads.push_back("start");

    // drive_next_state wakes on the waiting branch's completion signal as well as on state, enable
    // and blocked.
    std::vector<Proc> procs = {
        {s.state_register, "reg_state", {"state"}, {"clk"}},
        {s.next_state, "drive_next_state", {"next_state"}, {"state", "enable", "blocked", s.completion}},
        {s.blocked, "drive_blocked", {"blocked"}, blocked_reads},
        {s.done, "drive_done", {"done"}, {"enable", last}},
        {s.idle, "drive_idle", {"idle"}, {"start", first}},
        {s.ready, "drive_ready", {"ready"}, {"enable", last}},
    };
    // Entry i pairs decoded[i] with compare[i] and copy[i]. decode_pP turns state into is_pP, and
    // copy_pP turns is_pP into dec_pP.
    for (size_t i = 0; i < s.decoded.size(); ++i) {
        const uint32_t p = s.decoded[i];
        procs.push_back({s.compare[i], "decode_p" + std::to_string(p), {is(p)}, {"state"}});
        procs.push_back({s.copy[i], "copy_p" + std::to_string(p), {dec(p)}, {is(p)}});
    }
    return procs;
}

void describe_sequencer_literals(design::Design& d, const Sequencer& s) {
    const uint32_t n = s.states;
    // The reset code is the same one-hot code as branch 1, so the sequencer restarts in its first
    // state.
    d.literal("ctl_state_reset", design::one_hot(n, 1));
    for (uint32_t k = 1; k <= n; ++k) {
        d.literal("ctl_q" + std::to_string(k), design::one_hot(n, k));
        // k % n + 1 wraps the last branch to the first. With n = 4: k = 2 gives 3, and k = 4 gives
        // 1.
        d.literal("ctl_go" + std::to_string(k), design::one_hot(n, k % n + 1));
        // Only branch 1 and the waiting branch get a stay code. If waiting_branch is 1, the single
        // ctl_stay1 covers both. If it is 0 or above n, only ctl_stay1 is made.
        if (k == 1 || k == s.waiting_branch) d.literal("ctl_stay" + std::to_string(k), design::one_hot(n, k));
    }
    d.literal("ctl_others", design::one_hot(n, 1));
    // Each decoded position gets its own one-element '1' literal, which its decode_p process
    // compares with.
    for (uint32_t p : s.decoded) d.literal("ctl_one_p" + std::to_string(p), sl("1"));
}

// ---- Channels ------------------------------------------------------------------------

std::vector<Proc> channel_processes(const Sequencer& s, uint32_t k, const ChannelNumbers& n) {
    const std::string first = first_state(s);
    return {
        {n.seen, "reg_" + in(k, "seen"), {in(k, "seen")}, {"clk"}},
        {n.hold, "reg_" + in(k, "hold"), {in(k, "hold")}, {"clk"}},
        {n.take, "drive_" + in(k, "take"), {in(k, "take")}, {in(k, "valid"), first, "start"}},
        {n.have, "drive_" + in(k, "have"), {in(k, "have")}, {in(k, "valid"), in(k, "seen")}},
        {n.cur, "drive_" + in(k, "cur"), {in(k, "cur")}, {in(k, "valid"), in(k, "data"), in(k, "hold")}},
    };
}

void describe_channel_literals(design::Design& d, uint32_t channels) {
    // Every channel's hold register resets to the 32-element word of values::kIdleOperand.
    for (uint32_t k = 0; k < channels; ++k) d.literal("ctl_" + in(k, "reset"), word(values::kIdleOperand));
}

// data and valid are process numbers. valid wakes on enable and dec_p0, the last state's decode.
std::vector<Proc> output_processes(uint32_t k, const std::string& source, int32_t data, int32_t valid) {
    const std::string out = "out" + std::to_string(k);
    return {
        {data, "drive_" + out + "_data", {out + "_data"}, {source}},
        {valid, "drive_" + out + "_valid", {out + "_valid"}, {"enable", dec(0)}},
    };
}

// ---- Post-processing -----------------------------------------------------------------

void declare_post_processing_signals(design::Unit& u) {
    using R = design::SignalRow;
    // Widths fit together: pp_exp (8) and pp_mant (23) make the 31 of pp_exp_mant, and pp_packed
    // and pp_result are 32. The row order here is the declaration order.
    declare_zeroed_signals(u, {
        {"pp_x", R::Vector, 32},          {"pp_exp", R::Vector, 8},        {"pp_mant", R::Vector, 23},
        {"pp_mant_eq", R::Vector, 1},     {"pp_exp_eq_b", R::Vector, 1},   {"pp_code_b", R::Vector, 15},
        {"pp_exp_eq_a", R::Vector, 1},    {"pp_t1", R::Vector, 1},         {"pp_t2", R::Vector, 1},
        {"pp_code_a", R::Vector, 15},     {"pp_code_c", R::Vector, 15},    {"pp_exp18", R::Vector, 18},
        {"pp_sum", R::Vector, 18},        {"pp_over", R::Vector, 1},       {"pp_under", R::Vector, 1},
        {"pp_out_of_range", R::Vector, 1}, {"pp_sat_exp", R::Vector, 8},   {"pp_sum_exp", R::Vector, 8},
        {"pp_new_exp", R::Vector, 8},     {"pp_new_mant", R::Vector, 23},  {"pp_exp_mant", R::Vector, 31},
        {"pp_packed", R::Vector, 32},     {"pp_code", R::Vector, 15},      {"pp_hit_a", R::Vector, 1},
        {"pp_hit_b", R::Vector, 1},       {"pp_apply", R::Vector, 1},      {"pp_result", R::Vector, 32},
    });
}

std::vector<Proc> post_processing_processes(const PostNumbers& n, const std::string& source) {
    // Each step drives exactly one signal, and its label is drive_ plus that signal's name.
    auto p = [](int32_t number, const std::string& target, std::vector<std::string> reads) {
        return Proc{number, "drive_" + target, {target}, std::move(reads)};
    };
    // The list follows the data flow, not the process numbers; declare_processes sorts it. source
    // enters only at pp_x and post_sel, so a caller renaming the source changes just those two
    // reads.
    return {
        p(n.pp_x, "pp_x", {source}),
        p(n.pp_exp, "pp_exp", {"pp_x"}),
        p(n.pp_mant, "pp_mant", {"pp_x"}),
        p(n.pp_exp18, "pp_exp18", {"pp_exp"}),
        p(n.pp_sum, "pp_sum", {"pp_exp18"}),
        p(n.pp_over, "pp_over", {"pp_sum"}),
        p(n.pp_under, "pp_under", {"pp_sum"}),
        p(n.pp_out_of_range, "pp_out_of_range", {"pp_over", "pp_under"}),
        p(n.pp_sum_exp, "pp_sum_exp", {"pp_sum"}),
        p(n.pp_sat_exp, "pp_sat_exp", {"pp_over"}),
        p(n.pp_new_exp, "pp_new_exp", {"pp_out_of_range", "pp_sat_exp", "pp_sum_exp"}),
        p(n.pp_new_mant, "pp_new_mant", {"pp_out_of_range", "pp_mant"}),
        p(n.pp_exp_mant, "pp_exp_mant", {"pp_new_exp", "pp_new_mant"}),
        p(n.pp_packed, "pp_packed", {"pp_x", "pp_exp_mant"}),
        p(n.pp_result, "pp_result", {"pp_packed"}),
        p(n.pp_mant_eq, "pp_mant_eq", {"pp_mant"}),
        p(n.pp_exp_eq_b, "pp_exp_eq_b", {"pp_exp"}),
        p(n.pp_exp_eq_a, "pp_exp_eq_a", {"pp_exp"}),
        p(n.pp_code_a, "pp_code_a", {"pp_mant_eq"}),
        p(n.pp_code_b, "pp_code_b", {"pp_mant_eq"}),
        p(n.pp_code_c, "pp_code_c", {"pp_exp_eq_b", "pp_code_b"}),
        p(n.pp_t1, "pp_t1", {"pp_exp_eq_b"}),
        p(n.pp_t2, "pp_t2", {"pp_exp_eq_a", "pp_t1"}),
        p(n.pp_code, "pp_code", {"pp_t2", "pp_code_a", "pp_code_c"}),
        p(n.pp_hit_a, "pp_hit_a", {"pp_code"}),
        p(n.pp_hit_b, "pp_hit_b", {"pp_code"}),
        p(n.pp_apply, "pp_apply", {"pp_hit_a", "pp_hit_b"}),
        p(n.post_sel, "post_sel", {"pp_apply", "pp_result", source}),
    };
}

void describe_post_processing_constants(design::Design& d, design::Unit& u) {
    using namespace values;
    // These range fields go with the literals below that take a range: 10 elements for pp_high and
    // 18 for addend, upper and lower.
    u.field("pp_high_range", 16, 4, design::downto_range(10));
    u.field("pp_addend_range", 16, 4, design::downto_range(18));
    u.field("pp_upper_range", 16, 4, design::downto_range(18));
    u.field("pp_lower_range", 16, 4, design::downto_range(18));

    // Every value comes from top/controller/values.h, cut to the width of the signal or operator
    // it meets. For example, the 8-element saturation exponents match pp_sat_exp.
    d.literal("ctl_pp_high", bits(kExponentHigh, 10));
    d.literal("ctl_pp_addend", bits(kExponentAddend, 18));
    d.literal("ctl_pp_upper", bits(kUpperBound, 18));
    d.literal("ctl_pp_lower", bits(kLowerBound, 18));
    d.literal("ctl_pp_sat_over", bits(kOverflowExponent, 8));
    d.literal("ctl_pp_sat_under", bits(kUnderflowExponent, 8));
    d.literal("ctl_pp_sat_fraction", bits(kSaturatedFraction, 23));
    d.literal("ctl_pp_fraction_test", bits(kFractionTest, 23));
    d.literal("ctl_pp_exp_test_b", bits(kExponentTestB, 8));
    d.literal("ctl_pp_exp_test_a", bits(kExponentTestA, 8));
    d.literal("ctl_pp_xor", bits(kXorOperand, 1));
    d.literal("ctl_pp_code_a_zero", bits(kCodeAFractionZero, 15));
    d.literal("ctl_pp_code_a_other", bits(kCodeAFractionOther, 15));
    d.literal("ctl_pp_code_b_zero", bits(kCodeBFractionZero, 15));
    d.literal("ctl_pp_code_b_other", bits(kCodeBFractionOther, 15));
    d.literal("ctl_pp_code_default", bits(kCodeDefault, 15));
    d.literal("ctl_pp_match_a", bits(kMatchA, 15));
    d.literal("ctl_pp_match_b", bits(kMatchB, 15));
    // Each comparison's result constants: '1' for true, '0' for false.
    for (const char* test : {"mant_eq", "exp_eq_b", "exp_eq_a", "over", "under", "hit_a", "hit_b"}) {
        d.literal(std::string("ctl_pp_") + test + "_true", sl("1"));
        d.literal(std::string("ctl_pp_") + test + "_false", sl("0"));
    }
}

}  // namespace velta::fkern::ctl
