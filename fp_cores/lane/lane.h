// The single-precision multiplier lane: lane wrapper, operator top wrapper
// and multiplier core with its significand, exponent, rounding and packing
// units. docs/designs/fp-lane.md draws the datapath and gives every image
// value, the netlist and the assignment of the lane's numbered nets.
//
// The lane is combinational from operands to result: its only registers are
// those of its three multiply-accumulate slices, which the slice wrappers
// bypass. A result follows its operands 300 ps later (three slices in
// series, 100 ps each, inertial), and a change shorter than 100 ps does not
// pass the first slice.
#pragma once

#include <string>

#include "frame/fkern_numbers.h"
#include "kernel/design/description.h"

namespace velta::fp {

// Describes the lane's own units with the export names of `build`.
void describe_lane_units(design::Design& d, fkern::Variant build);

// Places lane `lane_index` (1 .. 4) under `parent` ("" for a top-level
// instance): the lane wrapper `name` and its whole tree, the connections,
// the port nets and the lane's 129 net update functions with that lane's
// numbers in `build`. The wrapper's ports are what the caller connects:
//   a_in (32, in)    operand A, a binary32 word, bit 31 (the sign) first
//   b_in (32, in)    operand B
//   result (32, out) a x b under the lane's rules (docs/designs/fp-lane.md)
// The nets behind them are the caller's; the lane gives them no update
// function. Unconnected, a_in and b_in hold +0.
void place_lane(design::Design& d, fkern::Variant build, const std::string& name, const std::string& parent,
                int lane_index);

// The lane's net numbers: lane k's counterpart of fkern_a's lane-1 net n
// (before the build's own numbering, fkern::core_net_number).
constexpr int32_t lane_net_number(int32_t lane1_number, int lane_index) {
    return lane1_number + (lane_index - 1) * 1251;
}

}  // namespace velta::fp
