// The ikern_small design: a root with the 64-element harness, the stream
// stage and the kernel unit, with every value its image holds.
// docs/designs/ikern_small.md explains the wiring and the constants.
#include <cstdint>
#include <string>

#include "int_kernels/common/ieee_description.h"
#include "int_kernels/common/unit_description.h"
#include "int_kernels/ikern_small/constants.h"
#include "kernel/design/description.h"
#include "kernel/design/unit_helpers.h"

using namespace velta::design;
using namespace velta::ik;

namespace {

// Bounds of the signed 32-bit range, widened to int64_t so bits() can take them beside kKc; every
// saturation literal below (k80 to k93) is built from one of these two.
constexpr int64_t kMax32 = INT32_MAX;
constexpr int64_t kMin32 = INT32_MIN;

// Declares the kernel unit: its ports, its internal signals, the range fields of its two vector
// constants, the wake lists of processes execute_34 to execute_115, and the literals those
// processes read. The names and widths here must agree with the slots, buffers, fields and
// literals that processes.cpp reaches through layout::units::kernel and layout::literals.
void describe_kernel_unit(Design& d) {
    Unit& u = d.unit("kernel");

    // Ports.
    declare_kernel_ports(u, {{KernelPort::Operand, "a", 32},
                             {KernelPort::Result, "out_a", 32},
                             {KernelPort::Operand, "b", 32},
                             {KernelPort::Result, "out_p", 32},
                             {KernelPort::Result, "out_q", 32}});

    // Internal signals, in declaration order.
    using R = SignalRow;
    // Widths must agree with what processes.cpp writes. pb is 47 because execute_95 resizes the
    // product to 47 elements, and h_reg is 31 because execute_39 copies a_eff bits 31..1. p_33,
    // h_33, kp, dp and dq are 33 so that each difference keeps one bit above the 32-bit range for
    // the tests on bits 32 and 31.
    declare_signals(u, {
        {"state", R::Vector, 2},      {"st1", R::StdLogic},         {"st1_b", R::Boolean},
        {"a_eff", R::Vector, 32},     {"a_reg", R::Vector, 32},     {"a_eff_vld", R::StdLogic},
        {"a_vld_reg", R::StdLogic},   {"b_eff", R::Vector, 32},     {"b_reg", R::Vector, 32},
        {"b_eff_vld", R::StdLogic},   {"b_vld_reg", R::StdLogic},   {"stall", R::Boolean},
        {"pb_s_r", R::Vector, 1},     {"rb", R::Vector, 32},        {"rb_reg", R::Vector, 32},
        {"rb_msb", R::Vector, 1},     {"rb_msb_r", R::Vector, 1},   {"rb_nmsb", R::Vector, 1},
        {"rb_nmsb_r", R::Vector, 1},  {"h_reg", R::Vector, 31},     {"st2", R::StdLogic},
        {"st2_b", R::Boolean},        {"b_x", R::Vector, 32},       {"pb", R::Vector, 47},
        {"pb_lo", R::Vector, 14},     {"pb_lsb", R::Vector, 1},     {"pb_st", R::Vector, 1},
        {"pb_ls", R::Vector, 1},      {"pb_rb", R::Vector, 1},      {"pb_rnd", R::Vector, 1},
        {"pb_m", R::Vector, 32},      {"pb_rnd32", R::Vector, 32},  {"s_u1", R::Vector, 1},
        {"s_ns", R::Vector, 1},       {"s_u2", R::Vector, 1},       {"s_u3", R::Vector, 1},
        {"s_u4", R::Vector, 1},       {"s_u5", R::Vector, 1},       {"s_u6", R::Vector, 1},
        {"s_nu5", R::Vector, 1},      {"s_neg", R::Vector, 1},      {"s_u7", R::Vector, 1},
        {"s_nu6", R::Vector, 1},      {"s_u8", R::Vector, 1},       {"s_pos", R::Vector, 1},
        {"s_ovf", R::Vector, 1},      {"p_k1", R::Vector, 32},      {"p_k2", R::Vector, 32},
        {"p_sat", R::Vector, 32},     {"p_33", R::Vector, 33},      {"h_33", R::Vector, 33},
        {"dp", R::Vector, 33},        {"dp_b31", R::Vector, 1},     {"dp_b32", R::Vector, 1},
        {"dp_n31", R::Vector, 1},     {"dp_n32", R::Vector, 1},     {"dp_ovf", R::Vector, 1},
        {"dp_lo", R::Vector, 32},     {"dp_neg", R::Vector, 1},     {"dp_sel", R::Vector, 1},
        {"dp_k1", R::Vector, 32},     {"dp_k2", R::Vector, 32},     {"kp", R::Vector, 33},
        {"dq", R::Vector, 33},        {"dq_b32", R::Vector, 1},     {"dq_b31", R::Vector, 1},
        {"dq_n31", R::Vector, 1},     {"dq_n32", R::Vector, 1},     {"dq_ovf", R::Vector, 1},
        {"dq_lo", R::Vector, 32},     {"dq_neg", R::Vector, 1},     {"dq_sel", R::Vector, 1},
        {"dq_k1", R::Vector, 32},     {"dq_k2", R::Vector, 32},     {"next_state", R::Vector, 2},
        {"a_take", R::Boolean},       {"b_take", R::Boolean},
    });

    // Range descriptors of the two vector constants that operators take with
    // their ranges: kc (33 bits) and kb (15 bits).
    u.field("kc_range", 16, 4, downto_range(ikern_small::kKcBits));
    // execute_90 and execute_95 pass these fields with k90_kc and k95_kb to constant_operand, so
    // each range width must equal its literal's width, kKcBits or kKbBits.
    u.field("kb_range", 16, 4, downto_range(ikern_small::kKbBits));

    // Processes in process order, each with its targets and sensitivity.
    auto p = [&](int n) -> Process& { return u.process("execute_" + std::to_string(n)); };
    // Each p(n) entry lists the slots that execute_n drives and the slots that wake it, so any
    // change to a process's inputs in processes.cpp needs the same change here. The registering
    // processes execute_34 to execute_39 read only clk.
    p(34).drives("state").reads({"clk"});
    p(35).drives("a_vld_reg").reads({"clk"});
    p(36).drives("a_reg").reads({"clk"});
    p(37).drives("b_vld_reg").reads({"clk"});
    p(38).drives("b_reg").reads({"clk"});
    // The stage bank is the one process with several targets: the five registers that execute_39
    // loads on the same edge.
    p(39).drives("rb_msb_r").drives("rb_reg").drives("pb_s_r").drives("h_reg").drives("rb_nmsb_r").reads({"clk"});
    p(40).drives("next_state").reads({"state", "ce", "stall"});
    p(41).drives("done").reads({"ce", "st2"});
    p(42).drives("idle").reads({"start", "st1"});
    p(43).drives("ready").reads({"ce", "st2"});
    p(44).drives("st1_b").reads({"state"});
    p(45).drives("a_take").reads({"a_vld", "st1", "start"});
    p(46).drives("b_take").reads({"st1", "start", "b_vld"});
    // stall depends on the effective valids, each built from a live valid and a held flag (p(70),
    // p(74)), and on start.
    p(47).drives("stall").reads({"b_eff_vld", "a_eff_vld", "start"});
    p(48).drives("st2_b").reads({"state"});
    p(49).drives("st1").reads({"st1_b"});
    p(50).drives("st2").reads({"st2_b"});
    p(51).drives("dp_sel").reads({"dp_b31", "dp_n32"});
    p(52).drives("s_u5").reads({"rb_msb_r", "s_u4"});
    p(53).drives("s_nu5").reads({"s_u5"});
    p(54).drives("s_ovf").reads({"s_u8", "s_u5"});
    p(55).drives("s_u3").reads({"rb_msb_r", "s_u2"});
    p(56).drives("dp_ovf").reads({"dp_b32", "dp_b31"});
    p(57).drives("dq_ovf").reads({"dq_b32", "dq_b31"});
    p(58).drives("s_pos").reads({"s_neg", "s_u7"});
    p(59).drives("s_u1").reads({"pb_s_r", "rb_nmsb_r"});
    p(60).drives("s_u4").reads({"s_u1", "s_ns", "pb_s_r"});
    p(61).drives("dq_b32").reads({"dq"});
    p(62).drives("dp_b32").reads({"dp"});
    p(63).drives("dp_n32").reads({"dp_b32"});
    p(64).drives("s_u6").reads({"pb_s_r", "rb_msb_r"});
    p(65).drives("s_nu6").reads({"s_u6"});
    p(66).drives("dp_b31").reads({"dp"});
    p(67).drives("dq_b31").reads({"dq"});
    p(68).drives("rb_msb").reads({"rb"});
    p(69).drives("s_u7").reads({"s_u3", "s_ns"});
    p(70).drives("a_eff_vld").reads({"a_vld", "a_vld_reg"});
    p(71).drives("a_eff").reads({"a_vld", "a_in", "a_reg"});
    p(72).drives("out_a").reads({"a_eff"});
    p(73).drives("out_a_vld").reads({"ce", "st2"});
    p(74).drives("b_eff_vld").reads({"b_vld", "b_vld_reg"});
    p(75).drives("b_eff").reads({"b_vld", "b_in", "b_reg"});
    // out_p and out_q each pick between two bound-or-value candidates by a select, so these ports
    // wait on a chain of one-bit flag processes that starts at dp or dq.
    p(76).drives("out_p").reads({"dp_sel", "dp_k1", "dp_k2"});
    p(77).drives("out_p_vld").reads({"ce", "st2"});
    p(78).drives("out_q").reads({"dq_sel", "dq_k1", "dq_k2"});
    p(79).drives("out_q_vld").reads({"ce", "st2"});
    p(80).drives("dq_k1").reads({"dq_ovf", "dq_lo"});
    p(81).drives("pb_m").reads({"pb"});
    p(82).drives("p_k2").reads({"s_neg", "rb_reg"});
    p(83).drives("rb").reads({"pb_m", "pb_rnd32"});
    p(84).drives("p_k1").reads({"s_pos", "rb_reg"});
    p(85).drives("p_sat").reads({"s_ovf", "p_k1", "p_k2"});
    p(86).drives("dp").reads({"p_33", "h_33"});
    p(87).drives("dp_lo").reads({"dp"});
    p(88).drives("dp_k2").reads({"dp_neg", "dp_lo"});
    p(89).drives("dp_k1").reads({"dp_ovf", "dp_lo"});
    // kp reads only p_33 because kc enters as the literal k90_kc rather than as a signal; likewise
    // p(95) reads only b_x.
    p(90).drives("kp").reads({"p_33"});
    p(91).drives("dq").reads({"kp", "h_33"});
    p(92).drives("dq_lo").reads({"dq"});
    p(93).drives("dq_k2").reads({"dq_neg", "dq_lo"});
    p(94).drives("b_x").reads({"b_eff"});
    p(95).drives("pb").reads({"b_x"});
    p(96).drives("s_u2").reads({"pb_s_r", "s_u1"});
    // p(97) to p(102) round pb to nearest even at bit 15, using the round bit 14, the sticky test
    // over bits 13..0 and the lsb, bit 15.
    p(97).drives("pb_rnd").reads({"pb_ls", "pb_rb"});
    p(98).drives("pb_rb").reads({"pb"});
    p(99).drives("pb_st").reads({"pb_lo"});
    p(100).drives("pb_ls").reads({"pb_lsb", "pb_st"});
    p(101).drives("pb_lo").reads({"pb"});
    p(102).drives("pb_lsb").reads({"pb"});
    p(103).drives("dq_n32").reads({"dq_b32"});
    p(104).drives("dq_n31").reads({"dq_b31"});
    p(105).drives("p_33").reads({"p_sat"});
    p(106).drives("h_33").reads({"h_reg"});
    p(107).drives("s_ns").reads({"pb_s_r"});
    p(108).drives("pb_rnd32").reads({"pb_rnd"});
    p(109).drives("dp_n31").reads({"dp_b31"});
    p(110).drives("s_u8").reads({"s_u7", "s_nu6"});
    p(111).drives("rb_nmsb").reads({"rb_msb"});
    p(112).drives("dp_neg").reads({"dp_b32", "dp_n31"});
    p(113).drives("dq_neg").reads({"dq_b32", "dq_n31"});
    p(114).drives("dq_sel").reads({"dq_b31", "dq_n32"});
    p(115).drives("s_neg").reads({"s_u6", "s_nu5"});

    // The unit's literals, in process order, each process with its own copy.
    const Bytes one = sl("1");
    // One-hot state codes: st1 is state bit 0 ("01"), st2 state bit 1 ("10").
    d.literal("k34_reset", one_hot(2, 1));     // reset code: the first state
    d.literal("k36_reset", sl_fill(32, '0'));  // a_reg after reset
    d.literal("k38_reset", sl_fill(32, '0'));  // b_reg after reset
    // execute_40 reads k40_q1, k40_q2, k40_n1a, k40_n1b, k40_n2 and k40_nx, so this prefix and the
    // state count of 2 must stay in step with it.
    describe_next_state_codes(d, "k40", 2);    // st1 -> st2 when it may advance, st2 -> st1
    d.literal("k44_one", one);       // st1_b: state bit 0 is '1'
    d.literal("k48_one", one);       // st2_b: state bit 1 is '1'
    d.literal("k53_one", one);       // LOGICK: xor '1' is not
    // k63_one flips dp_b32 into dp_n32 by the same xor, and k65_one flips s_u6 into s_nu6.
    d.literal("k63_one", one);
    d.literal("k65_one", one);
    // The bounds are 32 bits wide to match the 32-bit muxes in execute_80 to execute_93, which put
    // them in place of the low 32 bits of an out-of-range result.
    d.literal("k80_max", bits(kMax32, 32));  // dq_k1: out_q above the 32-bit range
    d.literal("k82_min", bits(kMin32, 32));  // p_k2: p below the 32-bit range
    d.literal("k84_max", bits(kMax32, 32));  // p_k1: p above the 32-bit range
    d.literal("k88_min", bits(kMin32, 32));  // dp_k2: out_p below the 32-bit range
    d.literal("k89_max", bits(kMax32, 32));  // dp_k1: out_p above the 32-bit range
    // kc = 2^24 in 33 bits, so its top bit is '0'. execute_90 subtracts p_33 from it; for example,
    // p = 100 gives kp = 16777116.
    d.literal("k90_kc", bits(ikern_small::kKc, ikern_small::kKcBits));
    d.literal("k93_min", bits(kMin32, 32));  // dq_k2: out_q below the 32-bit range
    // Only 15 bits are needed because execute_95 multiplies by '0' & kb, a 16-bit unsigned 23171,
    // so the product with a 32-bit b fits in 47 elements.
    d.literal("k95_kb", bits(ikern_small::kKb, ikern_small::kKbBits));
    // execute_99 compares pb_lo, which is product bits 13..0, with these 14 zeros. Any '1' in
    // those bits makes pb_st '1', and with bit 14 set that rounds up.
    d.literal("k99_zero", sl_fill(14, '0'));  // sticky test: bits 13..0 all '0'
    d.literal("k99_clear", sl("0"));         // ... then no sticky bit
    d.literal("k99_set", sl("1"));           // ... else sticky
    // k103_one, k104_one, k109_one and k111_one are the xor operands that invert dq_b32, dq_b31,
    // dp_b31 and rb_msb; k107_one inverts pb_s_r into s_ns.
    d.literal("k103_one", one);
    d.literal("k104_one", one);
    d.literal("k107_one", one);
    d.literal("k109_one", one);
    d.literal("k111_one", one);
}

}  // namespace

// Builds the whole design in d: first the ieee package data, then the kernel unit, then the root
// and stream stage around it.
void velta_describe(Design& d) {
    describe_ieee(d);
    describe_kernel_unit(d);
    // The two 32-bit operands make the 64-element bus that kRoot in processes.cpp also declares
    // with 32, 32. execute_116, execute_124/125 and execute_118 to execute_123 are the processes
    // that VELTA_ROOT_PROCESSES_2 and VELTA_STREAM_STAGE_PROCESSES generate there. The clock list
    // names only the registering processes; the combinational kernel processes run from their wake
    // lists.
    describe_kernel_top(d, {{{"a", 32}, {"b", 32}},
                            {{"out_a", 32}, {"out_p", 32}, {"out_q", 32}},
                            "execute_116",
                            {"execute_124", "execute_125"},
                            {"execute_118", "execute_119", "execute_120", "execute_121", "execute_122",
                             "execute_123"},
                            // The global clock wakes, in this order:
                            {"execute_34", "execute_35", "execute_36", "execute_37", "execute_38",
                             "execute_39", "execute_118"}});
}
