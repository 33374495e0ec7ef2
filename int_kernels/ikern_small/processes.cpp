// The processes of the ikern_small design and its clock net's update function.
//
// Kernel unit (execute_34 .. execute_115): a two-state controller, the
// operand capture of a and b, and the datapath
//   pb = b * ('0' & kb), rounded to nearest even at bit 15 into rb;
//   p  = rb saturated to 32 bits;   h = a >> 1;
//   out_p = p - h and out_q = (kc - p) - h in 33 bits, saturated to 32.
// Root (execute_116, execute_124, execute_125) and stream stage
// (execute_118 .. execute_123): the shared units of top/, 64-element bus.
#include <cstdint>

#include "frame/export.h"
#include "int_kernels/common/ieee_operators.h"
#include "frame/process_templates.h"
#include "layout.h"
#include "top/root.h"
#include "top/stream_stage.h"

using namespace velta;
using namespace velta::tmpl;
using namespace velta::ik;

namespace {

namespace K = layout::units::kernel;
namespace S = K::slot;
namespace lit = layout::literals;

// These are the package indices passed to each ieee operator: kLogic for the std_logic_1164 and,
// or and xor of the flag logic, and kNumeric for the numeric_std add, subtract, resize and
// multiply.
constexpr uint32_t kLogic = layout::packages::ieee_std_logic_1164;
constexpr uint32_t kNumeric = layout::packages::ieee_numeric_std;

}  // namespace

// The one target of process n: the signal's slot and the process's buffer.
#define TARGET(n, signal) (Target{S::signal, K::buffer::execute_##n::signal})

// ---- Kernel unit: controller -------------------------------------------------

namespace {
// The two-state controller: st1 takes the operands, st2 presents the results.
constexpr OneHot<2> kCtl{S::clk, S::rst, S::ce, S::start, S::stall, S::state, S::next_state, {S::st1, S::st2}};
}  // namespace

// Clocked state register; on reset it loads k34_reset, the one-hot code of st1.
VELTA_EXPORT void execute_34(uint8_t* image, uint8_t* record) {
    state_register(image, record, kCtl, lit::k34_reset, TARGET(34, state));
}
// execute_35 to execute_38 keep a per-operand valid flag, gated by a_take or b_take, and capture
// a_in and b_in under their valids; both registers reset to 32 zeros.
VELTA_EXPORT void execute_35(uint8_t*, uint8_t* record) {
    valid_flag_register(record, kCtl, S::a_take, S::a_vld, TARGET(35, a_vld_reg));
}
VELTA_EXPORT void execute_36(uint8_t* image, uint8_t* record) {
    input_register(image, record, kCtl, S::a_vld, S::a_in, lit::k36_reset, 32, TARGET(36, a_reg));
}
VELTA_EXPORT void execute_37(uint8_t*, uint8_t* record) {
    valid_flag_register(record, kCtl, S::b_take, S::b_vld, TARGET(37, b_vld_reg));
}
VELTA_EXPORT void execute_38(uint8_t* image, uint8_t* record) {
    input_register(image, record, kCtl, S::b_vld, S::b_in, lit::k38_reset, 32, TARGET(38, b_reg));
}

// Stage bank: in the first state, when the operands are there, capture the
// rounded product with its sign information and h = a_eff(31 downto 1).
VELTA_EXPORT void execute_39(uint8_t*, uint8_t* record) {
    // Registers change only on a rising clk edge and only when the controller advances. Otherwise
    // all five keep their values.
    if (!clock_rose(record, S::clk)) return;
    if (!advancing(record, kCtl)) return;
    // rb_msb_r and rb_nmsb_r register rb bit 31 and its inverse (from execute_111) at the same
    // edge as rb_reg.
    drive1(record, TARGET(39, rb_msb_r), value(record, S::rb)[bit(32, 31)]);
    drive(record, TARGET(39, rb_reg), value(record, S::rb), 32);
    // pb_s_r keeps product bit 46, the top bit of the pre-rounding slice pb_m. Comparing it with
    // rb bit 31 in execute_59 shows whether the rounding add changed the top bit.
    drive1(record, TARGET(39, pb_s_r), value(record, S::pb)[bit(47, 46)]);
    // a_eff + bit(32, 31) starts at bit 31 and takes 31 elements, which is bits 31..1. execute_106
    // sign-extends them, so h is a halved arithmetically: a = 7 gives 3, and a = -7 gives -4.
    drive(record, TARGET(39, h_reg), value(record, S::a_eff) + bit(32, 31), 31);
    drive1(record, TARGET(39, rb_nmsb_r), value(record, S::rb_nmsb)[0]);
}

VELTA_EXPORT void execute_40(uint8_t* image, uint8_t* record) {
    next_state(image, record, kCtl,
               {{lit::k40_q1, lit::k40_q2}, lit::k40_n1a, lit::k40_n1b, {lit::k40_n2}, lit::k40_nx},
               TARGET(40, next_state));
}
// done, ready and each out_*_vld come from the same presenting_gate on ce and st2, so all of them
// switch together.
VELTA_EXPORT void execute_41(uint8_t*, uint8_t* record) { presenting_gate(record, kCtl, TARGET(41, done)); }
VELTA_EXPORT void execute_42(uint8_t*, uint8_t* record) { idle_gate(record, kCtl, TARGET(42, idle)); }
VELTA_EXPORT void execute_43(uint8_t*, uint8_t* record) { presenting_gate(record, kCtl, TARGET(43, ready)); }
VELTA_EXPORT void execute_44(uint8_t* image, uint8_t* record) {
    decode_state(image, record, kCtl, 1, lit::k44_one, TARGET(44, st1_b));
}
VELTA_EXPORT void execute_45(uint8_t*, uint8_t* record) { take_gate(record, kCtl, S::a_vld, TARGET(45, a_take)); }
VELTA_EXPORT void execute_46(uint8_t*, uint8_t* record) { take_gate(record, kCtl, S::b_vld, TARGET(46, b_take)); }
// stall_gate sees both effective valids, each of which is the live valid or the held flag.
VELTA_EXPORT void execute_47(uint8_t*, uint8_t* record) {
    stall_gate(record, kCtl, {S::b_eff_vld, S::a_eff_vld}, TARGET(47, stall));
}
VELTA_EXPORT void execute_48(uint8_t* image, uint8_t* record) {
    decode_state(image, record, kCtl, 2, lit::k48_one, TARGET(48, st2_b));
}
VELTA_EXPORT void execute_49(uint8_t*, uint8_t* record) { boolean(record, S::st1_b, TARGET(49, st1)); }
VELTA_EXPORT void execute_50(uint8_t*, uint8_t* record) { boolean(record, S::st2_b, TARGET(50, st2)); }

// ---- Kernel unit: datapath -------------------------------------------------------

VELTA_EXPORT void execute_51(uint8_t* image, uint8_t* record) {
    // out_p takes dp_k2 only when dp_sel is '0', that is, when dp bits 32..31 are "10" (below
    // -2^31). For "00", "01" and "11" it takes dp_k1, which is dp_lo unless dp_ovf marks "01" and
    // substitutes k89_max. Example: p = 2147483647 and h = -1073741824 give dp = 3221225471, bits
    // "01", so out_p = 2147483647.
    logic2<ieee_or>(image, record, kLogic, S::dp_b31, S::dp_n32, TARGET(51, dp_sel));
}
VELTA_EXPORT void execute_52(uint8_t* image, uint8_t* record) {
    // s_u1 to s_u8 combine pb_s_r, rb_msb_r and rb_nmsb_r, the registered top bits before and
    // after rounding, into s_pos, s_neg and s_ovf. execute_84, execute_82 and execute_85 use these
    // to choose p_sat among k84_max, k82_min and rb_reg.
    logic2<ieee_and>(image, record, kLogic, S::rb_msb_r, S::s_u4, TARGET(52, s_u5));
}
VELTA_EXPORT void execute_53(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::s_u5, lit::k53_one, TARGET(53, s_nu5));
}
VELTA_EXPORT void execute_54(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::s_u8, S::s_u5, TARGET(54, s_ovf));
}
VELTA_EXPORT void execute_55(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::rb_msb_r, S::s_u2, TARGET(55, s_u3));
}
VELTA_EXPORT void execute_56(uint8_t* image, uint8_t* record) {
    // Bits 32 and 31 of the 33-bit difference differ exactly when the value does not fit in signed
    // 32 bits.
    logic2<ieee_xor>(image, record, kLogic, S::dp_b32, S::dp_b31, TARGET(56, dp_ovf));
}
VELTA_EXPORT void execute_57(uint8_t* image, uint8_t* record) {
    logic2<ieee_xor>(image, record, kLogic, S::dq_b32, S::dq_b31, TARGET(57, dq_ovf));
}
VELTA_EXPORT void execute_58(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::s_neg, S::s_u7, TARGET(58, s_pos));
}
VELTA_EXPORT void execute_59(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::pb_s_r, S::rb_nmsb_r, TARGET(59, s_u1));
}
VELTA_EXPORT void execute_60(uint8_t*, uint8_t* record) {
    mux(record, S::s_u1, S::s_ns, S::pb_s_r, 1, TARGET(60, s_u4));
}
VELTA_EXPORT void execute_61(uint8_t*, uint8_t* record) { elem(record, S::dq, bit(33, 32), TARGET(61, dq_b32)); }
VELTA_EXPORT void execute_62(uint8_t*, uint8_t* record) { elem(record, S::dp, bit(33, 32), TARGET(62, dp_b32)); }
VELTA_EXPORT void execute_63(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::dp_b32, lit::k63_one, TARGET(63, dp_n32));
}
VELTA_EXPORT void execute_64(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::pb_s_r, S::rb_msb_r, TARGET(64, s_u6));
}
VELTA_EXPORT void execute_65(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::s_u6, lit::k65_one, TARGET(65, s_nu6));
}
VELTA_EXPORT void execute_66(uint8_t*, uint8_t* record) { elem(record, S::dp, bit(33, 31), TARGET(66, dp_b31)); }
VELTA_EXPORT void execute_67(uint8_t*, uint8_t* record) { elem(record, S::dq, bit(33, 31), TARGET(67, dq_b31)); }
VELTA_EXPORT void execute_68(uint8_t*, uint8_t* record) { elem(record, S::rb, bit(32, 31), TARGET(68, rb_msb)); }
VELTA_EXPORT void execute_69(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::s_u3, S::s_ns, TARGET(69, s_u7));
}
// a_eff_vld and a_eff combine the live a_vld and a_in with the held a_vld_reg and a_reg;
// execute_74 and execute_75 do the same for b.
VELTA_EXPORT void execute_70(uint8_t*, uint8_t* record) { hold(record, S::a_vld, S::a_vld_reg, TARGET(70, a_eff_vld)); }
VELTA_EXPORT void execute_71(uint8_t*, uint8_t* record) { mux(record, S::a_vld, S::a_in, S::a_reg, 32, TARGET(71, a_eff)); }
VELTA_EXPORT void execute_72(uint8_t*, uint8_t* record) { slice(record, S::a_eff, 0, 32, TARGET(72, out_a)); }
VELTA_EXPORT void execute_73(uint8_t*, uint8_t* record) { presenting_gate(record, kCtl, TARGET(73, out_a_vld)); }
VELTA_EXPORT void execute_74(uint8_t*, uint8_t* record) { hold(record, S::b_vld, S::b_vld_reg, TARGET(74, b_eff_vld)); }
VELTA_EXPORT void execute_75(uint8_t*, uint8_t* record) { mux(record, S::b_vld, S::b_in, S::b_reg, 32, TARGET(75, b_eff)); }
VELTA_EXPORT void execute_76(uint8_t*, uint8_t* record) { mux(record, S::dp_sel, S::dp_k1, S::dp_k2, 32, TARGET(76, out_p)); }
VELTA_EXPORT void execute_77(uint8_t*, uint8_t* record) { presenting_gate(record, kCtl, TARGET(77, out_p_vld)); }
VELTA_EXPORT void execute_78(uint8_t*, uint8_t* record) { mux(record, S::dq_sel, S::dq_k1, S::dq_k2, 32, TARGET(78, out_q)); }
VELTA_EXPORT void execute_79(uint8_t*, uint8_t* record) { presenting_gate(record, kCtl, TARGET(79, out_q_vld)); }
VELTA_EXPORT void execute_80(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::dq_ovf, lit::k80_max, S::dq_lo, 32, TARGET(80, dq_k1));
}
// Takes bits 46..15 of pb, the product divided by 2^15 and truncated; execute_83 then adds the
// rounding bit.
VELTA_EXPORT void execute_81(uint8_t*, uint8_t* record) { slice(record, S::pb, bit(47, 46), 32, TARGET(81, pb_m)); }
VELTA_EXPORT void execute_82(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::s_neg, lit::k82_min, S::rb_reg, 32, TARGET(82, p_k2));
}
VELTA_EXPORT void execute_83(uint8_t* image, uint8_t* record) {
    // rb = pb_m + pb_rnd32 as a 32-bit unsigned sum. Example: b = 1 gives pb = 23171 and pb_m = 0;
    // bit 14 and some of bits 13..0 are set, so rb = 1.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::pb_m),
                                              signal_operand(record, S::pb_rnd32), 32, TARGET(83, rb));
}
VELTA_EXPORT void execute_84(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::s_pos, lit::k84_max, S::rb_reg, 32, TARGET(84, p_k1));
}
// p_sat takes p_k1 when s_ovf is set and p_k2 otherwise; each of those is rb_reg unless its own
// flag substitutes a bound.
VELTA_EXPORT void execute_85(uint8_t*, uint8_t* record) { mux(record, S::s_ovf, S::p_k1, S::p_k2, 32, TARGET(85, p_sat)); }
VELTA_EXPORT void execute_86(uint8_t* image, uint8_t* record) {
    // Both operands were sign-extended to 33 bits by execute_105 and execute_106, so bits 32 and
    // 31 of dp can reveal a result past the 32-bit range.
    addsub<qel_ieee_numeric_std_signed_subtract>(image, record, kNumeric, signal_operand(record, S::p_33),
                                                 signal_operand(record, S::h_33), 33, TARGET(86, dp));
}
// Starting at bit(33, 31) and taking 32 elements gives dp bits 31..0, the value out_p uses when no
// bound replaces it.
VELTA_EXPORT void execute_87(uint8_t*, uint8_t* record) { slice(record, S::dp, bit(33, 31), 32, TARGET(87, dp_lo)); }
VELTA_EXPORT void execute_88(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::dp_neg, lit::k88_min, S::dp_lo, 32, TARGET(88, dp_k2));
}
VELTA_EXPORT void execute_89(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::dp_ovf, lit::k89_max, S::dp_lo, 32, TARGET(89, dp_k1));
}
// kp = kc - p_33 as an unsigned 33-bit difference (wraps modulo 2^33).
VELTA_EXPORT void execute_90(uint8_t* image, uint8_t* record) {
    // Example: p = 100 and h = 3 give kp = 16777216 - 100 = 16777116, and then execute_91 gives dq
    // = 16777113.
    addsub<qel_ieee_numeric_std_unsigned_subtract>(image, record, kNumeric,
                                                   constant_operand(image, record, {lit::k90_kc, K::field::kc_range}),
                                                   signal_operand(record, S::p_33), 33, TARGET(90, kp));
}
VELTA_EXPORT void execute_91(uint8_t* image, uint8_t* record) {
    // dq bits 32 and 31 feed the same overflow, negative and select tests as dp's, through
    // execute_57, execute_113 and execute_114.
    addsub<qel_ieee_numeric_std_signed_subtract>(image, record, kNumeric, signal_operand(record, S::kp),
                                                 signal_operand(record, S::h_33), 33, TARGET(91, dq));
}
VELTA_EXPORT void execute_92(uint8_t*, uint8_t* record) { slice(record, S::dq, bit(33, 31), 32, TARGET(92, dq_lo)); }
VELTA_EXPORT void execute_93(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::dq_neg, lit::k93_min, S::dq_lo, 32, TARGET(93, dq_k2));
}
VELTA_EXPORT void execute_94(uint8_t*, uint8_t* record) { slice(record, S::b_eff, 0, 32, TARGET(94, b_x)); }
// MULK: b_x * ('0' & kb), unsigned-resized to 47 elements.
VELTA_EXPORT void execute_95(uint8_t* image, uint8_t* record) {
    // Since b < 2^32 and kb < 2^15, the product is below 2^47, so resizing to 47 elements loses no
    // bits. For example, b = 3 gives pb = 69513.
    mul_zero_extended(image, record, kNumeric, S::b_x,
                      constant_operand(image, record, {lit::k95_kb, K::field::kb_range}), 47, TARGET(95, pb));
}
VELTA_EXPORT void execute_96(uint8_t* image, uint8_t* record) {
    logic2<ieee_xor>(image, record, kLogic, S::pb_s_r, S::s_u1, TARGET(96, s_u2));
}
VELTA_EXPORT void execute_97(uint8_t* image, uint8_t* record) {
    // This rounds to nearest even: it rounds up only when bit 14 is set and bit 15 or any of bits
    // 13..0 is set. pb = 16384 (only bit 14 set) gives pb_rnd = '0', while pb = 49152 (bits 15 and
    // 14 set) gives '1'.
    logic2<ieee_and>(image, record, kLogic, S::pb_ls, S::pb_rb, TARGET(97, pb_rnd));
}
VELTA_EXPORT void execute_98(uint8_t*, uint8_t* record) { elem(record, S::pb, bit(47, 14), TARGET(98, pb_rb)); }
VELTA_EXPORT void execute_99(uint8_t* image, uint8_t* record) {
    // eqk writes k99_clear on equality and k99_set otherwise, so any nonzero bit in 13..0 sets
    // pb_st.
    eqk(image, record, S::pb_lo, 14, lit::k99_zero, lit::k99_clear, lit::k99_set, TARGET(99, pb_st));
}
VELTA_EXPORT void execute_100(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::pb_lsb, S::pb_st, TARGET(100, pb_ls));
}
// Starting at bit 13 and taking 14 elements gives bits 13..0.
VELTA_EXPORT void execute_101(uint8_t*, uint8_t* record) { slice(record, S::pb, bit(47, 13), 14, TARGET(101, pb_lo)); }
VELTA_EXPORT void execute_102(uint8_t*, uint8_t* record) { elem(record, S::pb, bit(47, 15), TARGET(102, pb_lsb)); }
VELTA_EXPORT void execute_103(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::dq_b32, lit::k103_one, TARGET(103, dq_n32));
}
VELTA_EXPORT void execute_104(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::dq_b31, lit::k104_one, TARGET(104, dq_n31));
}
VELTA_EXPORT void execute_105(uint8_t* image, uint8_t* record) {
    // p lies within signed 32 bits and h within signed 31 bits, so after sign extension their
    // difference in execute_86 always fits in 33 bits.
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::p_sat, 33, TARGET(105, p_33));
}
VELTA_EXPORT void execute_106(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::h_reg, 33, TARGET(106, h_33));
}
VELTA_EXPORT void execute_107(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::pb_s_r, lit::k107_one, TARGET(107, s_ns));
}
VELTA_EXPORT void execute_108(uint8_t* image, uint8_t* record) {
    // Zero-extends the single rounding bit to 32 bits so that execute_83 can add it to pb_m.
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::pb_rnd, 32, TARGET(108, pb_rnd32));
}
VELTA_EXPORT void execute_109(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::dp_b31, lit::k109_one, TARGET(109, dp_n31));
}
VELTA_EXPORT void execute_110(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::s_u7, S::s_nu6, TARGET(110, s_u8));
}
VELTA_EXPORT void execute_111(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::rb_msb, lit::k111_one, TARGET(111, rb_nmsb));
}
VELTA_EXPORT void execute_112(uint8_t* image, uint8_t* record) {
    // dp_neg marks dp bits 32..31 = "10", a difference below -2^31, and makes execute_88 choose
    // k88_min.
    logic2<ieee_and>(image, record, kLogic, S::dp_b32, S::dp_n31, TARGET(112, dp_neg));
}
VELTA_EXPORT void execute_113(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::dq_b32, S::dq_n31, TARGET(113, dq_neg));
}
VELTA_EXPORT void execute_114(uint8_t* image, uint8_t* record) {
    // This is the same select as dp_sel: out_q takes dq_k2 only when dq bits 32..31 are "10".
    logic2<ieee_or>(image, record, kLogic, S::dq_b31, S::dq_n32, TARGET(114, dq_sel));
}
VELTA_EXPORT void execute_115(uint8_t* image, uint8_t* record) {
    // s_neg is set when both registered top bits are set (s_u6) while s_u5 is clear.
    logic2<ieee_and>(image, record, kLogic, S::s_u6, S::s_nu5, TARGET(115, s_neg));
}

// ---- Root: the 64-element harness bus of two 32-bit fields ------------------------

namespace {
// The root's harness bus holds two 32-bit fields, matching operands a and b, which gives the
// 64-element width that kStage takes from bus_width().
constexpr top::RootOffsets<2> kRoot = VELTA_ROOT_OFFSETS_2(layout::units::root, 32, 32);
}  // namespace

// Generates execute_116, execute_124 and execute_125, the process names that describe_kernel_top
// in description.cpp passes.
VELTA_ROOT_PROCESSES_2(kRoot, 116, 124, 125)

// ---- Stream stage ------------------------------------------------------------------

namespace {
constexpr top::StreamStageOffsets kStage = VELTA_STREAM_STAGE_OFFSETS(layout::units::stream_stage,
                                                                      kRoot.bus_width());
using StageLogic = top::TableLogic<lit::and_table, lit::or_table, lit::not_table>;
}  // namespace

// Generates execute_118 to execute_123; StageLogic evaluates their gates from the and, or and not
// tables in the image's literals.
VELTA_STREAM_STAGE_PROCESSES(kStage, StageLogic, 118, 119, 120, 121, 122, 123)
