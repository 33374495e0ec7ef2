// The add/subtract core in a design description: its units (described once
// per build by describe_addsub_units) and place_addsub, which places one
// core's whole tree with its connections, port nets and net update
// functions. docs/designs/fp-addsub.md gives the netlist, the image values
// and the numbered nets.
//
// A core computes the binary32 sum a + b, or the difference a - b, rounded
// to nearest with ties to even, with operands of exponent field 0 read as
// zeros and results below the normal range flushed to zero (the rules in
// the document). Its result follows its operands by two enabled rising
// edges of the clock: the outer unit's operand registers and one internal
// stage.
//
// The outer unit's ports, which the caller connects:
//   clk        the root clock; the outer unit's register and clock copy read it
//   s2         read by nothing
//   ce         register enable of the operand registers and the internal stage
//   a_in       operand A, 32 elements (bit 31 first)
//   b_in       operand B, 32 elements
//   op_in      2 elements, the operation flavour only: op_in(0) = '1' subtracts
//   result_out the result, 32 elements
#pragma once

#include <string>

#include "frame/fkern_numbers.h"
#include "kernel/design/description.h"

namespace velta::fp {

using fkern::Region;
using fkern::Variant;

// What a core computes: a + b or a - b by its operation input, or always
// a - b, or always a + b.
enum class AddSubFlavour : uint8_t {
    Operation,
    FixedSubtract,
    FixedAdd,
};

// Which place of a build's two cores a flavour takes: 1 or 2 (the first
// core's code is the one both run below their operator top wrappers).
// fkern_a: Operation first, FixedSubtract second; fkern_b the other order;
// fkern_c: FixedAdd first, FixedSubtract second. Throws for a flavour the
// build does not hold.
int addsub_position(Variant build, AddSubFlavour which);

// Describes every unit of the core that `build` holds, with its export names.
void describe_addsub_units(design::Design& d, Variant build);

// Places one core `name` under `parent` ("" for the root): the outer unit
// `name` and its whole tree, with its net update functions numbered for its
// place in `build`.
design::Instance& place_addsub(design::Design& d, Variant build, const std::string& name, const std::string& parent,
                               AddSubFlavour which);

// Places both cores of `build` under `parent`, in the build's order:
// `prefix`1 and `prefix`2 (fkern_a: with an operation input, then fixed
// subtraction; fkern_b the other order; fkern_c: fixed addition, then fixed
// subtraction). Their outer ports are the caller's to connect.
void place_addsub_cores(design::Design& d, Variant build, const std::string& parent, const std::string& prefix);

}  // namespace velta::fp
