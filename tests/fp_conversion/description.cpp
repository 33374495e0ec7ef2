// The test design fp_conversion: everything the floating-point builds
// describe, and one conversion core whose outer unit's ports are the
// design's top-level ports. Top-level ports:
//   operand (31 downto 0) in:  the binary32 word, sign first (the core's a_in);
//   result  (63 downto 0) out: the binary64 word, sign first;
//   a_sub   (31 downto 0) out: the operand as it enters the interface
//                              wrapper, after the outer unit's substitution.
#include "fp_cores/conversion/conversion.h"
#include "top/fkern_design.h"

void velta_describe(velta::design::Design& d) {
    using namespace velta;
    fkern::describe_fkern(d, fkern::Variant::A);
    fp::place_conversion_core(d, fkern::Variant::A, "conv", "");
    d.top_port("operand", design::Dir::In, "conv.a_in");
    d.top_port("result", design::Dir::Out, "conv.result");
    d.top_port("a_sub", design::Dir::Out, "conv.a_sub");
}
