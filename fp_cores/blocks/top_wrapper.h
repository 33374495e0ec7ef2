// The operator top wrapper: the streaming-interface unit above each core
// (the multiplier lanes' operator top wrapper, the conversion core's
// interface wrapper, the add/subtract cores' wrappers). One signal table and
// one set of process bodies serve every variant; a variant spec says which
// processes it has, how a few of them differ, and their numbers.
//
// Ports, in order (what a core connects): clk, en (the channel enable: a
// constant '1' drives hs_enable where the variant does not copy it), rst,
// a_valid, a_ready, a_data (32), a_aux (1), a_mark, b_valid, b_ready,
// b_data (32), c_ready, [op_valid], op_ready, [op_data (8)], r_valid,
// r_ready, r_data (W), r_aux (1), r_mark; op_valid and op_data only where
// the variant takes an operation channel. Internal signals follow, with the
// labels of docs/fp-cores.md; the core connects a_data_i, a_aux_i, a_mark_i,
// b_aux_i, b_mark_i, c_aux_i, c_mark_i, op_aux_i, op_mark_i, r_data_core,
// op_code, all_valid_q, a_opnd, b_opnd, c_opnd, op_field, hs_ready, hs_valid,
// r_valid_core and side1 .. side6 to its own ports as it needs.
#pragma once

#include <string>

#include "fp_cores/blocks/blocks.h"

namespace velta::fp {

enum class TopWrapperKind : uint8_t {
    Lane,         // hs_enable '1'; b copied; all_valid by calls; op code from the flag function
    Conversion,   // hs_enable '1'; no b copies, b_ready '1'; zero_side; op code from the flag function
    AddSub,       // hs_enable := en; operation channel copied in; op code from op_field
    AddSubFixed,  // hs_enable := en; no operation channel; op code from the flag function
};

// The numbers of a variant's processes (0: the variant has none), in
// fkern_a's numbering unless `own_numbers`.
struct TopWrapperNumbers {
    int hs_enable, a_valid, a_data, b_valid, b_data, op_valid, op_data, handshake;
    int a_data_j, a_aux, a_mark, b_data_j, b_aux, b_mark, c_data, c_aux, c_mark;
    int op_data_i, op_aux, op_mark, all_valid, ready_all, b_ready, c_ready, op_ready;
    int all_valid_q, one, a_opnd, b_opnd, c_opnd, op_field, r_valid_i, op_code_high, op_code_low;
    int zero_side, pack, r_chan_i, r_valid_j, unpack, r_valid, r_data, r_aux, r_mark, a_ready;
};

struct TopWrapperSpec {
    TopWrapperKind kind;
    const char* unit;        // the unit's name
    Region region;           // how its numbers shift between builds
    uint32_t width;          // the result channel: 32 or 64 elements
    int handshake_second;    // the handshake's second integer: 0 (ready '1') or 1 (ready := enable)
    int operation_flag;      // the flag (1 .. 18) whose operation code fills op_code(3..5); 0: op_field(3..5)
    const char* length_hash; // its length function, if it has one ("" and 0: none)
    int length;
    TopWrapperNumbers numbers;
    bool own_numbers = false;  // numbers already this build's (no shift)
};

// The variants whose numbers the lead's blocks give.
extern const TopWrapperSpec kLaneTopWrapper;
extern const TopWrapperSpec kConversionTopWrapper;

// Describes a variant's unit with the export names of `build`.
void describe_top_wrapper(design::Design& d, Variant build, const TopWrapperSpec& spec);

}  // namespace velta::fp
