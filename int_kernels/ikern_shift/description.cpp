// The ikern_shift design: a root with the 96-element harness, the stream
// stage, the kernel unit and its child multiplier unit, with every value its
// image holds. docs/designs/ikern_shift.md explains the wiring and the
// constants.
#include <cstdint>
#include <string>

#include "int_kernels/common/ieee_description.h"
#include "int_kernels/common/unit_description.h"
#include "int_kernels/ikern_shift/constants.h"
#include "kernel/design/description.h"
#include "kernel/design/unit_helpers.h"

using namespace velta::design;
using namespace velta::ik;

namespace {

// Saturation bounds for the 32-bit signed results, turned into 32-element literals by bits().
// out_w and out_v fall back to them when the rounded product leaves that range.
constexpr int64_t kMax32 = INT32_MAX;
constexpr int64_t kMin32 = INT32_MIN;

// An n-element vector indexed n-1 downto 0, so vec(33) is 32 downto 0.
Type vec(int32_t n) { return Type::downto(n - 1, 0); }

// The registered signed multiplier: p = a * ('0' & b), two enabled clock
// edges after a and b are presented.
void describe_multiplier_unit(Design& d) {
    // Instanced once by velta_describe, as mul under the kernel instance, which wires its ports to
    // clk, ce_mul, v_x, kv and pv.
    Unit& u = d.unit("multiplier");
    u.port("clk", Type::std_logic());
    u.port("ce", Type::std_logic());
    // The widths match the kernel signals connected to these ports: a is v_x (33 elements), b is
    // kv (29) and p is pv (61).
    u.port("a", vec(33));
    u.port("b", vec(29));
    u.port("p", vec(61));
    using R = SignalRow;
    declare_signals(u, {{"prod", R::Vector, 61},
                        {"a_d", R::Vector, 33},
                        {"b_d", R::Vector, 29},
                        {"p_q", R::Vector, 61},
                        {"a_r", R::Vector, 33},
                        {"b_r", R::Vector, 29},
                        {"p_r", R::Vector, 61}});

    // Process n is exported as execute_n in processes.cpp, so each number here must name that
    // function. The multiplier takes 36 to 41, just before the kernel's 42 to 147.
    auto p = [&](int n) -> Process& { return u.process("execute_" + std::to_string(n)); };
    // a and b are copied combinationally into a_d and b_d, and execute_41 registers them into a_r
    // and b_r.
    p(36).drives("a_d").reads({"a"});
    p(37).drives("b_d").reads({"b"});
    // p follows p_q, which follows p_r, so the product register reaches the port with no further
    // clock.
    p(38).drives("p").reads({"p_q"});
    p(39).drives("p_q").reads({"p_r"});
    // prod is combinational from the registered inputs and is registered into p_r on the next
    // enabled edge. That is why p changes two enabled edges after a and b.
    p(40).drives("prod").reads({"a_r", "b_r"});
    // This is the unit's only clocked process, so it is the one clock reader the unit adds
    // (execute_41, first in the wake list).
    p(41).drives("a_r").drives("b_r").drives("p_r").reads({"clk"});
}

// The kernel unit: the four-state controller, the capture of operands a, b and c, the v and w
// datapath, the rounding of both products, and their saturation to 32 bits.
void describe_kernel_unit(Design& d) {
    Unit& u = d.unit("kernel");

    // Ports.
    declare_kernel_ports(u, {{KernelPort::Operand, "a", 32},
                             {KernelPort::Result, "out_w", 32},
                             {KernelPort::Operand, "b", 32},
                             {KernelPort::Result, "out_v", 32},
                             {KernelPort::Operand, "c", 32}});

    // Internal signals, in declaration order.
    using R = SignalRow;
    // Widths follow the arithmetic. v and u are 33 elements, differences of sign-extended 32-bit
    // values. w is 34 (u - v). pw is 65 and pv is 61, the two products. pw_m, pv_m, rw and rv are
    // the 32 kept result bits.
    declare_signals(u, {
        {"state", R::Vector, 4},     {"st1", R::StdLogic},        {"st1_b", R::Boolean},
        {"a_eff", R::Vector, 32},    {"a_reg", R::Vector, 32},    {"a_eff_vld", R::StdLogic},
        {"a_vld_reg", R::StdLogic},  {"b_eff", R::Vector, 32},    {"b_reg", R::Vector, 32},
        {"b_eff_vld", R::StdLogic},  {"b_vld_reg", R::StdLogic},  {"c_eff", R::Vector, 32},
        {"c_reg", R::Vector, 32},    {"c_eff_vld", R::StdLogic},  {"c_vld_reg", R::StdLogic},
        {"stall", R::Boolean},       {"w", R::Vector, 34},        {"w_reg", R::Vector, 34},
        {"pw_s", R::Vector, 1},      {"st2", R::StdLogic},        {"st2_b", R::Boolean},
        {"pw_m", R::Vector, 32},     {"pw_t", R::Vector, 1},      {"pw_rnd", R::Vector, 1},
        {"pw_rnd_r", R::Vector, 1},  {"pv_s", R::Vector, 1},      {"st3", R::StdLogic},
        {"st3_b", R::Boolean},       {"pv_m", R::Vector, 32},     {"pv_t", R::Vector, 1},
        {"pv_rnd", R::Vector, 1},    {"pv_rnd_r", R::Vector, 1},  {"rw_sat", R::Vector, 32},
        {"rw_reg", R::Vector, 32},   {"st4", R::StdLogic},        {"st4_b", R::Boolean},
        {"v_x", R::Vector, 33},      {"kv", R::Vector, 29},       {"w_x", R::Vector, 34},
        {"b_33", R::Vector, 33},     {"c_33", R::Vector, 33},     {"v", R::Vector, 33},
        {"a_sh", R::Vector, 32},     {"a_sh33", R::Vector, 33},   {"u", R::Vector, 33},
        {"u_34", R::Vector, 34},     {"v_34", R::Vector, 34},     {"pw", R::Vector, 65},
        {"pw_lo", R::Vector, 30},    {"pw_lsb", R::Vector, 1},    {"pw_st", R::Vector, 1},
        {"pw_ls", R::Vector, 1},     {"pw_rb", R::Vector, 1},     {"pv", R::Vector, 61},
        {"pv_lo", R::Vector, 27},    {"pv_lsb", R::Vector, 1},    {"pv_st", R::Vector, 1},
        {"pv_ls", R::Vector, 1},     {"pv_rb", R::Vector, 1},     {"pw_rnd32", R::Vector, 32},
        {"rw", R::Vector, 32},       {"rw_msb", R::Vector, 1},    {"rw_nmsb", R::Vector, 1},
        {"w_u1", R::Vector, 1},      {"w_ns", R::Vector, 1},      {"w_nt", R::Vector, 1},
        {"w_u2", R::Vector, 1},      {"w_u3", R::Vector, 1},      {"w_u4", R::Vector, 1},
        {"w_u5", R::Vector, 1},      {"w_u6", R::Vector, 1},      {"w_u7", R::Vector, 1},
        {"w_nu6", R::Vector, 1},     {"w_neg", R::Vector, 1},     {"w_u8", R::Vector, 1},
        {"w_nu7", R::Vector, 1},     {"w_u9", R::Vector, 1},      {"w_pos", R::Vector, 1},
        {"w_ovf", R::Vector, 1},     {"rw_k1", R::Vector, 32},    {"rw_k2", R::Vector, 32},
        {"pv_rnd32", R::Vector, 32}, {"rv", R::Vector, 32},       {"rv_msb", R::Vector, 1},
        {"rv_nmsb", R::Vector, 1},   {"v_nt", R::Vector, 1},      {"v_u1", R::Vector, 1},
        {"v_u2", R::Vector, 1},      {"v_u3", R::Vector, 1},      {"v_u4", R::Vector, 1},
        {"v_u5", R::Vector, 1},      {"v_ns", R::Vector, 1},      {"v_u6", R::Vector, 1},
        {"v_u7", R::Vector, 1},      {"v_u8", R::Vector, 1},      {"v_neg", R::Vector, 1},
        {"v_u9", R::Vector, 1},      {"v_u10", R::Vector, 1},     {"v_pos", R::Vector, 1},
        {"v_ovf", R::Vector, 1},     {"rv_k1", R::Vector, 32},    {"rv_k2", R::Vector, 32},
        {"ce_mul", R::StdLogic},     {"next_state", R::Vector, 4}, {"a_take", R::Boolean},
        {"b_take", R::Boolean},      {"c_take", R::Boolean},
    });

    // The range descriptor of kw, which the product takes with its data.
    u.field("kw_range", 16, 4, downto_range(ikern_shift::kKwBits));

    // Processes in process order, each with its targets and sensitivity.
    auto p = [&](int n) -> Process& { return u.process("execute_" + std::to_string(n)); };
    // These clocked processes read only clk. With execute_41 and the stream stage's execute_150
    // they form the wake list passed in velta_describe, which the build checks, so a new clocked
    // process must be added there too.
    p(42).drives("state").reads({"clk"});
    p(43).drives("a_vld_reg").reads({"clk"});
    p(44).drives("a_reg").reads({"clk"});
    p(45).drives("b_vld_reg").reads({"clk"});
    p(46).drives("b_reg").reads({"clk"});
    p(47).drives("c_vld_reg").reads({"clk"});
    p(48).drives("c_reg").reads({"clk"});
    p(49).drives("rw_reg").drives("pv_m").drives("pv_rnd_r").drives("pv_s").drives("pv_t").reads({"clk"});
    p(50).drives("pw_m").drives("pw_rnd_r").drives("pw_s").drives("pw_t").reads({"clk"});
    p(51).drives("w_reg").reads({"clk"});
    // Combinational: the next code depends on the current state, the clock enable and whether st1
    // must wait.
    p(52).drives("next_state").reads({"state", "ce", "stall"});
    p(53).drives("done").reads({"ce", "st4"});
    p(54).drives("idle").reads({"start", "st1"});
    p(55).drives("ready").reads({"ce", "st4"});
    // Each state flag is decoded in two steps: st*_b (boolean) from one element of state, then st*
    // (std_logic) from st*_b in execute_64 to execute_67.
    p(56).drives("st3_b").reads({"state"});
    p(57).drives("st4_b").reads({"state"});
    p(58).drives("st1_b").reads({"state"});
    // The take flags are formed from the operand's valid, st1 and start. They feed the valid-flag
    // registers of execute_43, 45 and 47.
    p(59).drives("a_take").reads({"a_vld", "st1", "start"});
    p(60).drives("b_take").reads({"st1", "start", "b_vld"});
    p(61).drives("c_take").reads({"st1", "start", "c_vld"});
    // stall combines the three effective valids with start. next_state and ce_mul read it while in
    // st1.
    p(62).drives("stall").reads({"c_eff_vld", "b_eff_vld", "a_eff_vld", "start"});
    p(63).drives("st2_b").reads({"state"});
    p(64).drives("st1").reads({"st1_b"});
    p(65).drives("st2").reads({"st2_b"});
    p(66).drives("st3").reads({"st3_b"});
    p(67).drives("st4").reads({"st4_b"});
    // Processes 68 to 147 are the datapath, numbered in process order rather than dataflow order.
    // For example, w_ovf here reads w_u9, which is not driven until execute_128.
    p(68).drives("w_ovf").reads({"w_u9", "w_u6"});
    p(69).drives("w_u6").reads({"rw_msb", "w_u5"});
    p(70).drives("v_u7").reads({"pv_s", "rv_msb"});
    p(71).drives("w_nu6").reads({"w_u6"});
    p(72).drives("w_u4").reads({"rw_msb", "w_u3"});
    p(73).drives("v_u5").reads({"rv_msb", "v_u4"});
    p(74).drives("w_pos").reads({"w_neg", "w_u8"});
    p(75).drives("v_pos").reads({"v_neg", "v_u9"});
    p(76).drives("w_u1").reads({"pw_t", "rw_nmsb"});
    p(77).drives("v_u2").reads({"pv_t", "rv_nmsb"});
    p(78).drives("w_u5").reads({"w_u1", "w_ns", "pw_s"});
    p(79).drives("v_u3").reads({"pv_s", "v_u1"});
    // rw_sat is rw_k1 when w_ovf is '1', else rw_k2. execute_49 registers it into rw_reg in st3.
    p(80).drives("rw_sat").reads({"w_ovf", "rw_k1", "rw_k2"});
    // ce_mul reads ce, st4, st1 and stall. The multiplier is enabled from st1, once not stalled,
    // through st3.
    p(81).drives("ce_mul").reads({"ce", "st4", "st1", "stall"});
    p(82).drives("v_x").reads({"v"});
    p(83).drives("kv");  // a constant: assigned once, at time zero
    p(84).drives("w_nu7").reads({"w_u7"});
    p(85).drives("w_u7").reads({"pw_s", "w_u2"});
    p(86).drives("rw_msb").reads({"rw"});
    p(87).drives("rv_msb").reads({"rv"});
    p(88).drives("v_u1").reads({"rv_msb", "v_nt"});
    p(89).drives("w_u8").reads({"w_u4", "w_ns"});
    p(90).drives("v_u9").reads({"v_u5", "v_ns"});
    p(91).drives("a_eff_vld").reads({"a_vld", "a_vld_reg"});
    p(92).drives("a_eff").reads({"a_vld", "a_in", "a_reg"});
    p(93).drives("v_u6").reads({"v_u2", "pv_s"});
    // out_w copies the registered, saturated rw_reg, while out_v (execute_98) is formed
    // combinationally from the registered pv fields.
    p(94).drives("out_w").reads({"rw_reg"});
    p(95).drives("out_w_vld").reads({"ce", "st4"});
    p(96).drives("b_eff_vld").reads({"b_vld", "b_vld_reg"});
    p(97).drives("b_eff").reads({"b_vld", "b_in", "b_reg"});
    p(98).drives("out_v").reads({"v_ovf", "rv_k1", "rv_k2"});
    p(99).drives("out_v_vld").reads({"ce", "st4"});
    p(100).drives("c_eff_vld").reads({"c_vld", "c_vld_reg"});
    p(101).drives("c_eff").reads({"c_vld", "c_in", "c_reg"});
    p(102).drives("v_nt").reads({"pv_t"});
    p(103).drives("w_nt").reads({"pw_t"});
    // rw and rv add the rounding bit, widened to 32 elements, to the 32 kept bits of each product.
    p(104).drives("rw").reads({"pw_m", "pw_rnd32"});
    p(105).drives("rw_k1").reads({"w_pos", "rw"});
    p(106).drives("rv").reads({"pv_m", "pv_rnd32"});
    p(107).drives("a_sh").reads({"a_eff"});
    p(108).drives("rv_k2").reads({"v_neg", "rv"});
    p(109).drives("rv_k1").reads({"v_pos", "rv"});
    p(110).drives("w_x").reads({"w_reg"});
    // pw is combinational from w_reg, which execute_51 loads on leaving st1, so pw is ready for
    // the st2 bank (execute_50).
    p(111).drives("pw").reads({"w_x"});
    p(112).drives("rw_k2").reads({"w_neg", "rw"});
    p(113).drives("w_u3").reads({"pw_s", "w_u1"});
    p(114).drives("v_u4").reads({"v_u3"});
    p(115).drives("pv_rnd").reads({"pv_ls", "pv_rb"});
    p(116).drives("pw_rnd").reads({"pw_ls", "pw_rb"});
    p(117).drives("pw_rb").reads({"pw"});
    p(118).drives("pv_rb").reads({"pv"});
    p(119).drives("pw_st").reads({"pw_lo"});
    // u = a_sh - b and v = b - c are formed at 33 elements, then w = u - v at 34. All three follow
    // a_eff, b_eff and c_eff combinationally.
    p(120).drives("u").reads({"a_sh33", "b_33"});
    p(121).drives("w").reads({"u_34", "v_34"});
    p(122).drives("v").reads({"b_33", "c_33"});
    p(123).drives("pv_st").reads({"pv_lo"});
    p(124).drives("pw_ls").reads({"pw_lsb", "pw_st"});
    p(125).drives("pv_ls").reads({"pv_lsb", "pv_st"});
    p(126).drives("v_u8").reads({"v_u6", "v_u7"});
    p(127).drives("v_u10").reads({"rv_msb", "v_ns"});
    p(128).drives("w_u9").reads({"w_u8", "w_nu7"});
    p(129).drives("w_u2").reads({"rw_msb", "w_nt"});
    // pv_lo, pv_lsb and pv_rb are cut from pv for the round-half-to-even test. pw_lo, pw_lsb and
    // pw_rb are cut from pw the same way.
    p(130).drives("pv_lo").reads({"pv"});
    p(131).drives("pv_lsb").reads({"pv"});
    p(132).drives("c_33").reads({"c_eff"});
    p(133).drives("pw_lo").reads({"pw"});
    p(134).drives("pw_lsb").reads({"pw"});
    p(135).drives("rw_nmsb").reads({"rw_msb"});
    p(136).drives("v_34").reads({"v"});
    p(137).drives("pv_rnd32").reads({"pv_rnd_r"});
    p(138).drives("w_ns").reads({"pw_s"});
    p(139).drives("rv_nmsb").reads({"rv_msb"});
    p(140).drives("a_sh33").reads({"a_sh"});
    p(141).drives("u_34").reads({"u"});
    p(142).drives("pw_rnd32").reads({"pw_rnd_r"});
    p(143).drives("b_33").reads({"b_eff"});
    p(144).drives("v_ns").reads({"pv_s"});
    p(145).drives("w_neg").reads({"w_u7", "w_nu6"});
    p(146).drives("v_neg").reads({"v_u8", "pv_s"});
    p(147).drives("v_ovf").reads({"v_u10", "v_u6"});

    // The unit's literals, in process order, each process with its own copy.
    const Bytes one = sl("1");
    // One-hot state codes: st1 "0001" (state bit 0) .. st4 "1000" (bit 3).
    d.literal("k42_reset", one_hot(4, 1));     // reset code: the first state
    // The operand registers clear to all '0' on reset.
    d.literal("k44_reset", sl_fill(32, '0'));  // a_reg after reset
    d.literal("k46_reset", sl_fill(32, '0'));  // b_reg after reset
    d.literal("k48_reset", sl_fill(32, '0'));  // c_reg after reset
    describe_next_state_codes(d, "k52", 4);    // st1 -> st2 when it may advance, st2 -> st3 -> st4 -> st1
    d.literal("k56_one", one);                 // st3_b: state bit 2 is '1'
    d.literal("k57_one", one);                 // st4_b: state bit 3 is '1'
    d.literal("k58_one", one);                 // st1_b: state bit 0 is '1'
    d.literal("k63_one", one);                 // st2_b: state bit 1 is '1'
    d.literal("k71_one", one);                 // LOGICK: xor '1' is not
    // kv as a 29-element vector, the multiplier's b input.
    d.literal("k83_kv", bits(ikern_shift::kKv, ikern_shift::kKvBits));
    d.literal("k84_one", one);
    d.literal("k102_one", one);
    d.literal("k103_one", one);
    d.literal("k105_max", bits(kMax32, 32));  // rw_k1: out_w above the 32-bit range
    // 31 elements. execute_107 reads it as a natural with a '0' in front, so s = 3.
    d.literal("k107_k31", bits(ikern_shift::kShift, ikern_shift::kShiftBits));  // the shift count
    d.literal("k108_min", bits(kMin32, 32));  // rv_k2: out_v below the 32-bit range
    d.literal("k109_max", bits(kMax32, 32));  // rv_k1: out_v above the 32-bit range
    // kw as 31 elements. execute_111 reads it together with the kw_range field.
    d.literal("k111_kw", bits(ikern_shift::kKw, ikern_shift::kKwBits));
    d.literal("k112_min", bits(kMin32, 32));  // rw_k2: out_w below the 32-bit range
    d.literal("k114_one", one);
    d.literal("k119_zero", sl_fill(30, '0'));  // pw sticky test: bits 30..1 all '0'
    d.literal("k119_clear", sl("0"));          // ... then no sticky bit
    d.literal("k119_set", sl("1"));            // ... else sticky
    d.literal("k123_zero", sl_fill(27, '0'));  // pv sticky test: bits 26..0 all '0'
    d.literal("k123_clear", sl("0"));
    d.literal("k123_set", sl("1"));
    d.literal("k135_one", one);
    d.literal("k138_one", one);
    d.literal("k139_one", one);
    d.literal("k144_one", one);
}

}  // namespace

// Library entry point. It adds the ieee packages and tables first, then the multiplier and kernel
// units, then the top level, which creates the kernel instance. The mul instance is added last,
// after its parent kernel exists.
void velta_describe(Design& d) {
    describe_ieee(d);
    describe_multiplier_unit(d);
    describe_kernel_unit(d);
    // Operands a, b and c, 32 elements each, fill the 96-element harness bus as fields 0, 1 and 2.
    // The results are out_w and out_v. The names then give the root's pack process execute_148,
    // its split processes execute_156..158, and the stage's exports execute_150..155.
    describe_kernel_top(d, {{{"a", 32}, {"b", 32}, {"c", 32}},
                            {{"out_w", 32}, {"out_v", 32}},
                            "execute_148",
                            {"execute_156", "execute_157", "execute_158"},
                            {"execute_150", "execute_151", "execute_152", "execute_153", "execute_154",
                             "execute_155"},
                            // The global clock wakes, in this order:
                            {"execute_41", "execute_42", "execute_43", "execute_44", "execute_45",
                             "execute_46", "execute_47", "execute_48", "execute_49", "execute_50",
                             "execute_51", "execute_150"}});

    // The multiplier unit under the kernel unit: v times kv, enabled by ce_mul.
    d.instance("mul", "multiplier", "kernel");
    // The multiplier shares the kernel's clock, but its enable is ce_mul rather than ce, so it
    // holds in st4 and while st1 stalls.
    d.connect("mul", "clk", "kernel.clk");
    d.connect("mul", "ce", "kernel.ce_mul");
    // a takes v_x (all of v) and b takes kv. The 61-element product comes back as pv, which the
    // st3 bank (execute_49) reads.
    d.connect("mul", "a", "kernel.v_x");
    d.connect("mul", "b", "kernel.kv");
    d.connect("mul", "p", "kernel.pv");
}
