// Which controller signal meets which port of which child, per floating-point
// build: the plan the full designs are assembled by, and the one the
// controller test designs expose on their top-level ports (a test then plays
// the children). Every name is a signal of the controller unit;
// docs/designs/fkern_a.md, fkern_b.md and fkern_c.md explain the schedule
// these bindings fit and what the builds compute with them.
//
// Children and their ports:
// - the four multiplier lanes (the lane wrapper's a_in, b_in, result):
//   combinational, a result follows its operands without a clock edge;
// - the two add/subtract cores (the outer unit's a_in, b_in, op_in, ce,
//   result_out; clk on the controller's clk, s2 unread): the result of the
//   operands present at an enabled rising edge appears after the next
//   enabled rising edge (two enabled edges from operands to result), in the
//   order of the build's instances (the first has the lower process
//   numbers);
// - the table kernel (clk, rst on the controller's clk and rst; start, ce,
//   x_in, done, idle, ready, and its two results: result_b, its cosine,
//   is the controller's C and result_a, its sine, the controller's S).
#pragma once

#include "frame/fkern_build.h"

namespace velta::fkern::binding {

struct Lane {
    const char* a;
    const char* b;
    const char* result;
};

struct AddSub {
    enum Operation { Selected, FixedAdd, FixedSubtract };
    Operation operation;
    const char* a;
    const char* b;
    const char* op;  // Selected only
    const char* ce;
    const char* result;
};

struct Table {
    const char* start;
    const char* ce;
    const char* operand;
    const char* cosine;  // C: the table kernel's result_b
    const char* sine;    // S: its result_a
    const char* done;
    const char* idle;
    const char* ready;
};

struct Plan {
    Lane lanes[4];     // lanes 1 to 4
    AddSub cores[2];   // the first and the second add/subtract core
    Table table;
};

// fkern_a: the core with the operation input on the operands of states 2, 5
// and 10, the fixed-subtract core on those of states 5 and 10; lanes 1 and 2
// on the multiplexed pairs of states 8 and 9, lanes 3 and 4 on the pairs that
// are always there; the table kernel started in state 7 on in3.
inline constexpr Plan kPlanA{
    {{"opa_2", "opb_2", "s54"}, {"opa_3", "opb_3", "s59"}, {"opa_4", "opb_4", "s67"}, {"opa_5", "opb_5", "s69"}},
    {{AddSub::Selected, "opa_0", "opb_0", "op_sel", "s127", "s43"},
     {AddSub::FixedSubtract, "opa_1", "opb_1", nullptr, "s132", "s52"}},
    {"s71", "s77", "s74", "s76", "s75", "s73", "s72", "s58"},
};

// fkern_b: its first core is the fixed-subtract one, on the operands of
// states 4 and 8 (opa_0, opb_0); the second, with the operation input, on
// opa_1, opb_1. Lane 1 on the multiplexed pair of states 3 and 7, lanes 2 to
// 4 on the pairs that are always there; the table kernel started at the end
// of state 1 on in2.
inline constexpr Plan kPlanB{
    {{"opa_2", "opb_2", "s39"}, {"opa_3", "opb_3", "s55"}, {"opa_4", "opb_4", "s53"}, {"opa_5", "opb_5", "s51"}},
    {{AddSub::FixedSubtract, "opa_0", "opb_0", nullptr, "s121", "s57"},
     {AddSub::Selected, "opa_1", "opb_1", "op_sel", "s123", "s61"}},
    {"s68", "s74", "s71", "s73", "s72", "s70", "s69", "s49"},
};

// fkern_c: its first core adds (opa_0, opb_0), its second subtracts (opa_1,
// opb_1); the four lanes on the four pairs that are always there; the table
// kernel started at the end of state 1 on in2.
inline constexpr Plan kPlanC{
    {{"opa_2", "opb_2", "s39"}, {"opa_3", "opb_3", "s47"}, {"opa_4", "opb_4", "s45"}, {"opa_5", "opb_5", "s43"}},
    {{AddSub::FixedAdd, "opa_0", "opb_0", nullptr, "s75", "s60"},
     {AddSub::FixedSubtract, "opa_1", "opb_1", nullptr, "s78", "s57"}},
    {"s49", "s55", "s52", "s53", "s54", "s51", "s50", "s37"},
};

constexpr const Plan& plan(Variant v) { return v == Variant::A ? kPlanA : v == Variant::B ? kPlanB : kPlanC; }

}  // namespace velta::fkern::binding
