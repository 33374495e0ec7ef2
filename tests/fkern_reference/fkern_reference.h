// Reference models of what the three floating-point builds compute, one
// transaction at a time, composed from the operator cores' references
// (tests/fp_reference): every operation rounded on its own in binary32, in
// the dataflow that docs/designs/fkern_a.md, fkern_b.md and fkern_c.md state.
// The table kernel is a parameter: the models take its two results for an
// operand from the function given, so that the end-to-end tests pass the
// table kernel's own reference and the controllers' tests a stand-in.
//
// With C and S the table kernel's cosine and sine for the table operand t, post() the post-processing step and
// K the builds' operand constants:
//
// fkern_a(in0, in1, in2, in3), t = in3:
//   P = ((in1 - in2) * KP),  Q = (((post(in0) - in1) - in2) * KQ)
//   out0 = Q, out1 = P, out2 = C*Q + S*P, out3 = C*P - S*Q
// fkern_b(in0, in1, in2), t = in2:
//   X = C*in0 - S*in1,  Y = S*in0 + C*in1,  Z = Y * K
//   out0 = out3 = X, out1 = Z - post(X), out2 = (-Z) - post(X), out4 = Y
// fkern_c(in0, in1, in2), t = in2:
//   out0 = C*in0 - S*in1, out1 = S*in0 + C*in1
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace velta::fkern_ref {

// The table kernel's two results for one operand.
struct TableResults {
    uint32_t c;  // the cosine, C
    uint32_t s;  // the sine, S
};
using TableKernel = std::function<TableResults(uint32_t operand)>;

// The post-processing step of fkern_a and fkern_b: a normal word (exponent
// field 1..254) scaled by 2^kScaleExponent, saturated to an infinity of its
// sign above the normal range and to a zero of its sign below it; every
// other word unchanged.
uint32_t post_process(uint32_t word);

std::array<uint32_t, 4> fkern_a(uint32_t in0, uint32_t in1, uint32_t in2, uint32_t in3, const TableKernel& table);
std::array<uint32_t, 5> fkern_b(uint32_t in0, uint32_t in1, uint32_t in2, const TableKernel& table);
std::array<uint32_t, 2> fkern_c(uint32_t in0, uint32_t in1, uint32_t in2, const TableKernel& table);

}  // namespace velta::fkern_ref
