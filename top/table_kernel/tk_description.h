// Description of the table kernel of the floating-point builds: a flat main
// unit (tk_kernel) that takes a single-precision operand, has it widened to
// double precision, turns it into a 16-bit fixed-point argument,
// interpolates two tables (the table ROM units tk_sine_rom and
// tk_cosine_rom below it) and returns two single-precision results:
// (sin(pi x), cos(pi x)). docs/designs/table-kernel.md describes it.
#pragma once

#include <string>

#include "frame/fkern_build.h"
#include "kernel/design/description.h"

namespace velta::tk {

// Adds the units tk_kernel, tk_sine_rom and tk_cosine_rom and the literals
// of tk_kernel's processes, numbered for `build`. describe_fkern calls it,
// so that every floating-point build holds the units and exports their
// processes.
void describe_table_kernel_units(design::Design& d, fkern::Variant build);

// Places a table kernel: the instance `name` of tk_kernel under `parent`
// ("" for a top-level instance), its two table ROM instances <name>_rom1
// (sine) and <name>_rom2 (cosine), connected to its table signals and its
// clock, and its conversion core <name>_conv, whose operand is the
// kernel's conv_operand and whose result is its conv_result.
//
// The caller connects tk_kernel's ports (in declaration order):
//   clk      in  1   the global clock: its net's update function wakes the
//                    table ROM read registers, then the kernel's seven
//                    registers (every one of them reads clk)
//   rst      in  1   synchronous reset of the state register
//   start    in  1   start request, taken in the first state
//   done     out 1   '1' in the first state while start /= '1', and in the
//                    last while ce = '1'
//   idle     out 1   '1' in the first state while start /= '1'
//   ready    out 1   '1' in the last state while ce = '1'
//   x_in     in  32  the single-precision operand
//   result_a out 32  sin(pi x) as a binary32
//   result_b out 32  cos(pi x) as a binary32
//   ce       in  1   clock enable of the state and every data register
void place_table_kernel(design::Design& d, fkern::Variant build, const std::string& name,
                        const std::string& parent);

}  // namespace velta::tk
