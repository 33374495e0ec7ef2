// The test design fp_addsub: a floating-point build's description (fkern_a's
// units and numbers) with its two add/subtract cores placed at the top, their
// ports on top-level ports:
//
//   clk     in   1   the cores' root clock (a net the kernel updates)
//   ce      in   1   both cores' enable
//   a       in  32   operand A of both cores
//   b       in  32   operand B of both cores
//   op      in   2   the first core's operation: op(0) = '1' subtracts
//   result  out 32   the first core's result: a + b, or a - b
//   diff    out 32   the second core's result: always a - b
//   s2      in   1   both outer units' s2 input (read by nothing)
#include "fp_cores/addsub/addsub.h"
#include "top/fkern_design.h"

using namespace velta;

void velta_describe(design::Design& d) {
    fkern::describe_fkern(d, fkern::Variant::A);
    d.net("clk", 1).init(design::sl("0"));
    d.net("ce", 1).init(design::sl("0"));
    d.net("s2", 1).init(design::sl("0"));
    d.net("a", 32).init(design::sl_fill(32, '0'));
    d.net("b", 32).init(design::sl_fill(32, '0'));
    d.net("op", 2).init(design::sl_fill(2, '0'));
    fp::place_addsub(d, fkern::Variant::A, "as1", "", fp::AddSubFlavour::Operation);
    fp::place_addsub(d, fkern::Variant::A, "as2", "", fp::AddSubFlavour::FixedSubtract);
    for (const char* core : {"as1", "as2"}) {
        const std::string c = core;
        d.connect(c, "clk", "clk");
        d.connect(c, "ce", "ce");
        d.connect(c, "s2", "s2");
        d.connect(c, "a_in", "a");
        d.connect(c, "b_in", "b");
    }
    d.connect("as1", "op_in", "op");
    d.top_port("clk", design::Dir::In, "clk");
    d.top_port("ce", design::Dir::In, "ce");
    d.top_port("a", design::Dir::In, "a");
    d.top_port("b", design::Dir::In, "b");
    d.top_port("op", design::Dir::In, "op");
    d.top_port("s2", design::Dir::In, "s2");
    d.top_port("result", design::Dir::Out, "as1.result_out");
    d.top_port("diff", design::Dir::Out, "as2.result_out");
}
