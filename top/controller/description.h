// Description helpers of the floating-point builds' controllers: the parts
// the three controller units have in common (the one-hot sequencer and its
// literals, the input channels, the output valids) and the post-processing
// step of fkern_a and fkern_b, each written once and given each build's
// process numbers. Each controller unit is "controller"; its description
// (top/controller/fkern_a_description.cpp, variants/fkern_b/,
// variants/fkern_c/) lists its signals in declaration order and its
// processes with these helpers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "kernel/design/description.h"
#include "kernel/design/unit_helpers.h"

namespace velta::fkern::ctl {

// The controller unit's name in every build.
inline constexpr char kUnit[] = "controller";

// A process of the unit: its number (exported as execute_<number>), its
// label, the signals it drives and those whose changes wake it.
struct Proc {
    int32_t number;
    std::string label;
    std::vector<std::string> drives;
    std::vector<std::string> reads;
};

// Declares internal signals in order, each vector but state and next_state
// starting at all '0' (so that no operator meets a metavalue at time zero
// before the first words arrive); std_logic and boolean signals start at
// 'U' and false.
void declare_zeroed_signals(design::Unit& u, std::initializer_list<design::SignalRow> rows);

// Declares the processes in number order.
void declare_processes(design::Unit& u, std::vector<Proc> procs);

// ---- The sequencer -----------------------------------------------------------------

// The one-hot sequencer of N states. Branch k (1..N) decodes at position
// N - k; branch 1 (the first state) waits for start and the input channels,
// branch `waiting_branch` for a child's completion bit `completion`.
struct Sequencer {
    uint32_t states;
    uint32_t waiting_branch;
    std::string completion;
    std::vector<uint32_t> decoded;  // positions with a decode (is_pP, dec_pP)
    uint32_t channels;              // input channels
    // Process numbers.
    int32_t state_register, next_state, blocked, done, idle, ready;
    std::vector<int32_t> compare, copy;  // per decoded position, in the order of `decoded`
};

// First and last state's decode signal: dec_p<N-1>, dec_p0.
std::string first_state(const Sequencer& s);

// The processes of the sequencer: labels reg_state, drive_next_state,
// drive_blocked, drive_done, drive_idle, drive_ready, decode_p<P>, copy_p<P>.
std::vector<Proc> sequencer_processes(const Sequencer& s);

// Its literals, each process its own: ctl_state_reset (the first state);
// ctl_q<k> (branch k's state code), ctl_go<k> (the state after it, the
// first after the last), ctl_stay1 and ctl_stay<waiting_branch> (the branch's
// own state, while it waits), ctl_others (the first state); ctl_one_p<P>
// ('1', for the decode of position P).
void describe_sequencer_literals(design::Design& d, const Sequencer& s);

// ---- Input channels and outputs -------------------------------------------------------

struct ChannelNumbers {
    int32_t seen, hold, take, have, cur;
};

// Input channel k: labels reg_in<k>_seen, reg_in<k>_hold, drive_in<k>_take,
// drive_in<k>_have, drive_in<k>_cur.
std::vector<Proc> channel_processes(const Sequencer& s, uint32_t k, const ChannelNumbers& n);

// Its hold register's reset value ctl_in<k>_reset.
void describe_channel_literals(design::Design& d, uint32_t channels);

// Output channel k: out<k>_data copies `source` (drive_out<k>_data),
// out<k>_valid is enable and dec_p0 (drive_out<k>_valid).
std::vector<Proc> output_processes(uint32_t k, const std::string& source, int32_t data, int32_t valid);

// A 32-element word literal.
design::Bytes word(uint32_t value);

// ---- The post-processing step ------------------------------------------------------------

// Process numbers of the 27 steps and the selector.
struct PostNumbers {
    int32_t pp_x, pp_exp, pp_mant, pp_mant_eq, pp_exp_eq_b, pp_code_b, pp_exp_eq_a, pp_t1, pp_t2, pp_code_a,
        pp_code_c, pp_exp18, pp_sum, pp_over, pp_under, pp_out_of_range, pp_sat_exp, pp_sum_exp, pp_new_exp,
        pp_new_mant, pp_exp_mant, pp_packed, pp_code, pp_hit_a, pp_hit_b, pp_apply, pp_result, post_sel;
};

// Declares the 27 signals pp_x .. pp_result in order (the caller declares
// post_sel in its place of the table).
void declare_post_processing_signals(design::Unit& u);

// The processes: drive_<signal> for each, pp_x copying `source`, post_sel
// choosing between pp_result and `source`.
std::vector<Proc> post_processing_processes(const PostNumbers& n, const std::string& source);

// The step's literals (ctl_pp_...) and the range descriptors of the
// constants its operators take with a range (fields pp_high_range,
// pp_addend_range, pp_upper_range, pp_lower_range), all from
// top/controller/values.h.
void describe_post_processing_constants(design::Design& d, design::Unit& u);

// ---- The three controllers --------------------------------------------------------------

// Each adds the unit "controller" of its build with its literals.
void describe_controller_a(design::Design& d);  // top/controller/fkern_a_description.cpp
void describe_controller_b(design::Design& d);  // variants/fkern_b/controller_description.cpp
void describe_controller_c(design::Design& d);  // variants/fkern_c/controller_description.cpp

}  // namespace velta::fkern::ctl
