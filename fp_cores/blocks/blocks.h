// The building blocks of the floating-point operator cores, in a design
// description: their units (described once per build by describe_blocks)
// and the functions that place instances of them. docs/fp-cores.md gives
// each block's ports, what it computes, and the values its image holds.
//
// Every block's ports are signals of its unit; a core connects them like any
// signal (d.connect for a shared net, or through a port net made with
// d.port_net_of where the core's net update functions forward to it). A port
// a core leaves unconnected keeps its own net, holding the initial value the
// core gives it with Instance::initial: that is how a constant is tied to a
// block's input.
#pragma once

#include <string>

#include "frame/fkern_numbers.h"
#include "kernel/design/description.h"

namespace velta::fp {

using fkern::Region;
using fkern::Variant;

// Describes every block unit with the export names of `build`.
void describe_blocks(design::Design& d, Variant build);

// ---- Pipeline-register units and delay wrappers ------------------------------------
//
// A variant (fp_cores/blocks/pipeline_variants.h) is named by its
// init-value selector's number in fkern_a: unit pipe_<selector>. Ports, in
// order: clk, ce, s3, s4, s5 (1 element each), d and q (W elements).
// Latency-0 variants drive q := d; registered ones load d on a rising clk
// edge with ce '1' and show it on q three deltas later.
std::string pipe_unit(int selector);
design::Instance& place_pipe(design::Design& d, const std::string& name, int selector, const std::string& parent);

// A delay wrapper, named by its length function's number in fkern_a (unit
// delay_<number>): the wrapper instance `name` and its pipeline unit
// `name`_p, whose ports are the wrapper's (clk, ce, s3, s4, s5, d, q, shared
// with the child).
std::string delay_unit(int wrapper);
design::Instance& place_delay(design::Design& d, const std::string& name, int wrapper, const std::string& parent);

// The length function ("handle_negative_length": n when n >= 0, else 0)
// that a unit exports as its only architecture subprogram, under
// calder_v7_0_a_<hash>_5a6493e6_sub_<number> (fkern_a's number). Label:
// length. Library code exports it with VELTA_LENGTH_FUNCTION(unit).
void add_length_function(design::Unit& u, Variant build, const std::string& hash, int number);

// ---- Carry chains -----------------------------------------------------------------
//
// The eight members. Ports, in order: sel (N; each stage's carry-mux
// select), data (N; each stage's carry-mux data input), carry_in, clk, ce
// (the flip-flops' clock and enable, Control4 only), result (N), top, sum (N;
// the carry-xor outputs, members with carry-xor cells). Internal: carry
// (N+1), stage_out (N), cell_out (N).
//
// Stage i (i = 0 .. N-1, bit i, element N-1-i of every vector) computes
//   carry(i+1) = sel(i) ? carry(i) : data(i)   (a select other than '0' passes the carry)
//   sum(i)     = sel(i) xor carry(i)           (members with carry-xor cells)
// with carry(0) = carry_in; result(i) = carry(i+1) and top = carry(N).
// So sel = a xor b, data = a gives a + b + carry_in (sum, top the carry
// out); sel = flags, data = '0', carry_in = '1' gives top = the and of the
// flags; sel = eq, data = gt gives top = 'greater' of a magnitude compare.
// Control4's flip-flops register each carry: its result and top are the
// carries as they stood at the last enabled rising clk edge.
enum class Chain : uint8_t {
    Conversion4,  // copy form, carry-mux cells, a 4-element pipeline child
    AddSub7,      // copy form, carry-mux cells, a 7-element pipeline child
    AddSub1,      // copy form, carry-mux and carry-xor cells
    Control4,     // cell-output form, carry-mux cells and flip-flops
    Control9,     // copy form, carry-mux and carry-xor cells, a 9-element pipeline child
    Compare16,    // cell-output form, carry-mux cells
    Lane8,        // copy form, carry-mux and carry-xor cells, an 8-element pipeline child
    Lane4,        // copy form, carry-mux cells
};
uint32_t chain_stages(Chain c);
std::string chain_unit(Chain c);
design::Instance& place_chain(design::Design& d, const std::string& name, Chain c, const std::string& parent);

// ---- Chunked constant comparators ---------------------------------------------------
//
// Ports: x_in (W_in), chunk_eq (M): chunk_eq(k) = '1' when chunk k of x_in,
// sign-extended to M x w elements, equals the instance's constant for that
// chunk. `constant` is the whole M x w-element constant, left element first
// (chunk M-1 first); a 23-element input sees its bit 22 twice in the top
// chunk, so the constant's top two elements must be equal for a match.
enum class Comparator : uint8_t {
    Conversion,  // 23 elements, 4 chunks of 6
    AddSubAlign, // 14 elements, 7 chunks of 2
    Control,     // 23 elements, 4 chunks of 6
    Lane,        // 23 elements, 4 chunks of 6
};
uint32_t comparator_width(Comparator c);     // W_in
uint32_t comparator_chunks(Comparator c);    // M
uint32_t comparator_extended(Comparator c);  // L = M x w
std::string comparator_unit(Comparator c);
design::Instance& place_comparator(design::Design& d, const std::string& name, Comparator c, const std::string& parent,
                                   const design::Bytes& constant);

// ---- Slice wrappers -------------------------------------------------------------------
//
// Ports, in order: clk, ctl_b, ce, sclr, result (the low R elements of the
// slice's result), then a (first operand, width A), b (second, B), c (third,
// C), d (fourth, D), ctl_a, op_mode (7), alu_mode (4), in_mode (5),
// carry_in (1), carry_select (3). The slice gets a, b, c, d zero-extended to
// 30, 18, 48 and 25 elements; ctl_a and not ctl_b as its control bit; every
// clock enable and reset '0'; op_mode, alu_mode, in_mode, carry_in and
// carry_select as they are. place_slice_wrapper places the wrapper `name`,
// its slice `name`_mac (and its internal clock net, whose update function
// is transaction_<clock_net>) and its pipeline children.
enum class SliceWrapper : uint8_t {
    AddSubFirst,   // 24, 16, 48, 25 -> low 40
    AddSubSecond,  // 24, 16, 48, 25 -> low 35
    LaneLow,       // slice #3: 24, 17, 16, 25 -> low 41
    LaneHigh,      // slice #4: 24, 7, 48, 25 -> low 31
    LaneAdder,     // slice #5: 30, 18, 48, 25 -> all 48
};
std::string slice_wrapper_unit(SliceWrapper w);
design::Instance& place_slice_wrapper(design::Design& d, const std::string& name, SliceWrapper w,
                                      const std::string& parent, uint32_t clock_net);

}  // namespace velta::fp
