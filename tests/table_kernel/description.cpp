// The test design tk_bench: one table kernel, placed as the floating-point
// builds place it (numbered as in fkern_a), with its ports on top-level
// ports, on a global clock net whose generated update function wakes the
// table ROM read registers and the kernel's registers.
//
// Top-level ports (docs/designs/table-kernel.md):
//   clk, rst, start, ce   in  1    clock, reset, start, clock enable
//   x_in                  in  32   the single-precision operand
//   conv_operand          out 32   the operand as the kernel passes it on
//   conv_result           out 64   the operand widened to a double by the
//                                  kernel's conversion core
//   done, idle, ready     out 1    the handshake
//   result_a, result_b    out 32   sin(pi x), cos(pi x) as binary32 words
#include "frame/fkern_numbers.h"
#include "kernel/design/description.h"
#include "top/fkern_design.h"
#include "top/table_kernel/tk_description.h"

using namespace velta::design;
using velta::fkern::Variant;

void velta_describe(Design& d) {
    velta::fkern::describe_fkern(d, Variant::A);
    velta::tk::place_table_kernel(d, Variant::A, "tk", "");

    // The global clock: its update function wakes the table ROM read
    // registers, then the kernel's seven registers, in process order.
    d.net("clk", 1);
    d.net_function("clk", velta::fkern::global_clock_net_number(Variant::A), NetTemplate::Callback)
        .expect({"tk_rom1.read", "tk_rom2.read", "tk.state_register", "tk.load_state4", "tk.load_lane2",
                 "tk.load_lane1", "tk.load_state1", "tk.load_state3", "tk.load_state2"});
    d.connect("tk", "clk", "clk");
    d.top_port("clk", Dir::In, "clk");

    for (const char* port : {"rst", "start", "ce", "x_in"}) d.top_port(port, Dir::In, std::string("tk.") + port);
    for (const char* port : {"conv_operand", "conv_result", "done", "idle", "ready", "result_a", "result_b"})
        d.top_port(port, Dir::Out, std::string("tk.") + port);
}
