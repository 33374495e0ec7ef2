// The processes of the ikern_shift design and its clock net's update function.
//
// Kernel unit (execute_42 .. execute_147): a four-state controller, the
// operand capture of a, b and c, and the datapath
//   v  = b - c (33 bits);   w = ((a << s, kept to 32 bits) - b) - v (34 bits);
//   out_w = w * ('0' & kw), rounded to nearest even at bit 32, saturated;
//   out_v = v * ('0' & kv) from the multiplier unit, rounded at bit 28,
//           saturated.
// Multiplier unit (execute_36 .. execute_41): input and product registers.
// Root (execute_148, execute_156 .. execute_158) and stream stage
// (execute_150 .. execute_155): the shared units of top/, 96-element bus.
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
namespace M = layout::units::multiplier;
namespace lit = layout::literals;

// Offsets of the two ieee package areas in the image. The std_logic_1164 operators (logic2,
// logick) take kLogic; the numeric_std arithmetic, resize and shift take kNumeric.
constexpr uint32_t kLogic = layout::packages::ieee_std_logic_1164;
constexpr uint32_t kNumeric = layout::packages::ieee_numeric_std;

// The four-state controller: st1 takes the operands and w, st2 rounds w's
// product, st3 takes v's product and the saturated w, st4 presents.
constexpr OneHot<4> kCtl{S::clk,   S::rst,        S::ce,
                         S::start, S::stall,      S::state,
                         S::next_state, {S::st1, S::st2, S::st3, S::st4}};

}  // namespace

// The one target of process n: the signal's slot and the process's buffer.
#define TARGET(n, signal) (Target{S::signal, K::buffer::execute_##n::signal})
// Like TARGET, but for a process of the multiplier unit, whose slots and buffers live in its own
// layout namespace.
#define MUL_TARGET(n, signal) (Target{M::slot::signal, M::buffer::execute_##n::signal})

// ---- Multiplier unit -------------------------------------------------------------

VELTA_EXPORT void execute_36(uint8_t*, uint8_t* record) { slice(record, M::slot::a, 0, 33, MUL_TARGET(36, a_d)); }
// Whole-vector copies: each slice starts at element 0 and takes the full width, so the target
// equals the source.
VELTA_EXPORT void execute_37(uint8_t*, uint8_t* record) { slice(record, M::slot::b, 0, 29, MUL_TARGET(37, b_d)); }
VELTA_EXPORT void execute_38(uint8_t*, uint8_t* record) { slice(record, M::slot::p_q, 0, 61, MUL_TARGET(38, p)); }
VELTA_EXPORT void execute_39(uint8_t*, uint8_t* record) { slice(record, M::slot::p_r, 0, 61, MUL_TARGET(39, p_q)); }
// prod = a_r * ('0' & b_r): the 63-element product cut to its bits 60..0.
VELTA_EXPORT void execute_40(uint8_t* image, uint8_t* record) {
    // Combinational on a_r and b_r, so prod settles between edges and p_r captures it at the next
    // enabled edge.
    mul_zero_extended(image, record, kNumeric, M::slot::a_r, signal_operand(record, M::slot::b_r), 61,
                      MUL_TARGET(40, prod));
}
// Input and product registers, while the unit's ce is '1'.
VELTA_EXPORT void execute_41(uint8_t*, uint8_t* record) {
    // Both guards must pass: a rising edge of clk while ce, wired to the kernel's ce_mul, is '1'.
    if (!clock_rose(record, M::slot::clk)) return;
    if (!is_one(record, M::slot::ce)) return;
    // All three registers load on the same edge, so p_r takes the product of the a_r and b_r
    // loaded one edge earlier. With v applied in st1, pv holds its product from st3 on.
    drive(record, MUL_TARGET(41, a_r), value(record, M::slot::a_d), 33);
    drive(record, MUL_TARGET(41, b_r), value(record, M::slot::b_d), 29);
    drive(record, MUL_TARGET(41, p_r), value(record, M::slot::prod), 61);
}

// ---- Kernel unit: clocked processes ----------------------------------------------

VELTA_EXPORT void execute_42(uint8_t* image, uint8_t* record) {
    // The controller's state register. k42_reset is the one-hot code of st1, so reset returns the
    // controller to st1.
    state_register(image, record, kCtl, lit::k42_reset, TARGET(42, state));
}
VELTA_EXPORT void execute_43(uint8_t*, uint8_t* record) {
    // Each operand has a valid-flag register fed by its take flag and a data register loaded from
    // x_in while x_vld. execute_91/92, 96/97 and 100/101 choose between the live input and these
    // registers.
    valid_flag_register(record, kCtl, S::a_take, S::a_vld, TARGET(43, a_vld_reg));
}
VELTA_EXPORT void execute_44(uint8_t* image, uint8_t* record) {
    input_register(image, record, kCtl, S::a_vld, S::a_in, lit::k44_reset, 32, TARGET(44, a_reg));
}
VELTA_EXPORT void execute_45(uint8_t*, uint8_t* record) {
    valid_flag_register(record, kCtl, S::b_take, S::b_vld, TARGET(45, b_vld_reg));
}
VELTA_EXPORT void execute_46(uint8_t* image, uint8_t* record) {
    input_register(image, record, kCtl, S::b_vld, S::b_in, lit::k46_reset, 32, TARGET(46, b_reg));
}
VELTA_EXPORT void execute_47(uint8_t*, uint8_t* record) {
    valid_flag_register(record, kCtl, S::c_take, S::c_vld, TARGET(47, c_vld_reg));
}
VELTA_EXPORT void execute_48(uint8_t* image, uint8_t* record) {
    input_register(image, record, kCtl, S::c_vld, S::c_in, lit::k48_reset, 32, TARGET(48, c_reg));
}

// Stage-3 bank: in st3, the saturated w result and v's product fields.
VELTA_EXPORT void execute_49(uint8_t*, uint8_t* record) {
    // Runs on the kernel clock, gated on st3. On that edge the v product in pv is final, and
    // rw_sat already reflects the pw fields stored by the st2 bank.
    if (!clock_rose(record, S::clk)) return;
    if (!enabled_in(record, kCtl, 3)) return;
    drive(record, TARGET(49, rw_reg), value(record, S::rw_sat), 32);
    // pv_m is pv(59 downto 28), the 32 elements starting where element 59 sits, that is floor(pv /
    // 2^28) in 32 bits.
    drive(record, TARGET(49, pv_m), value(record, S::pv) + bit(61, 59), 32);
    drive1(record, TARGET(49, pv_rnd_r), value(record, S::pv_rnd)[0]);
    // pv_s is pv(60), the product's sign, and pv_t is pv(59), the top kept bit. When they differ
    // the product does not fit 32 signed bits and out_v saturates.
    drive1(record, TARGET(49, pv_s), value(record, S::pv)[bit(61, 60)]);
    drive1(record, TARGET(49, pv_t), value(record, S::pv)[bit(61, 59)]);
}

// Stage-2 bank: in st2, w's product fields.
VELTA_EXPORT void execute_50(uint8_t*, uint8_t* record) {
    if (!clock_rose(record, S::clk)) return;
    if (!enabled_in(record, kCtl, 2)) return;
    // pw_m is pw(63 downto 32), that is floor(pw / 2^32). pw_s is pw(64) and pw_t is pw(63),
    // compared the same way as for v.
    drive(record, TARGET(50, pw_m), value(record, S::pw) + bit(65, 63), 32);
    drive1(record, TARGET(50, pw_rnd_r), value(record, S::pw_rnd)[0]);
    drive1(record, TARGET(50, pw_s), value(record, S::pw)[bit(65, 64)]);
    drive1(record, TARGET(50, pw_t), value(record, S::pw)[bit(65, 63)]);
}

// w_reg: in st1, when the operands are there.
VELTA_EXPORT void execute_51(uint8_t*, uint8_t* record) {
    if (!clock_rose(record, S::clk)) return;
    // w_reg loads only on the edge on which advancing holds, so it keeps the w of the taken
    // operands through st2 to st4.
    if (advancing(record, kCtl)) drive(record, TARGET(51, w_reg), value(record, S::w), 34);
}

// ---- Kernel unit: controller -------------------------------------------------------

VELTA_EXPORT void execute_52(uint8_t* image, uint8_t* record) {
    // The codes are given in branch order. q1..q4 match the current state. From st1 the next code
    // is n1a (st2) when it may advance, else n1b (st1). st2..st4 go to n2..n4 (st3, st4, st1). Any
    // other code gives nx (st1).
    next_state(image, record, kCtl,
               {{lit::k52_q1, lit::k52_q2, lit::k52_q3, lit::k52_q4},
                lit::k52_n1a,
                lit::k52_n1b,
                {lit::k52_n2, lit::k52_n3, lit::k52_n4},
                lit::k52_nx},
               TARGET(52, next_state));
}
// done, ready and both result valids use the same presenting gate on ce and st4, so all four rise
// together in the presenting state.
VELTA_EXPORT void execute_53(uint8_t*, uint8_t* record) { presenting_gate(record, kCtl, TARGET(53, done)); }
VELTA_EXPORT void execute_54(uint8_t*, uint8_t* record) { idle_gate(record, kCtl, TARGET(54, idle)); }
VELTA_EXPORT void execute_55(uint8_t*, uint8_t* record) { presenting_gate(record, kCtl, TARGET(55, ready)); }
VELTA_EXPORT void execute_56(uint8_t* image, uint8_t* record) {
    // decode_state tests the state element chosen by its index (3 here, state bit 2, i.e. st3)
    // against the literal '1'.
    decode_state(image, record, kCtl, 3, lit::k56_one, TARGET(56, st3_b));
}
VELTA_EXPORT void execute_57(uint8_t* image, uint8_t* record) {
    decode_state(image, record, kCtl, 4, lit::k57_one, TARGET(57, st4_b));
}
VELTA_EXPORT void execute_58(uint8_t* image, uint8_t* record) {
    decode_state(image, record, kCtl, 1, lit::k58_one, TARGET(58, st1_b));
}
VELTA_EXPORT void execute_59(uint8_t*, uint8_t* record) { take_gate(record, kCtl, S::a_vld, TARGET(59, a_take)); }
VELTA_EXPORT void execute_60(uint8_t*, uint8_t* record) { take_gate(record, kCtl, S::b_vld, TARGET(60, b_take)); }
VELTA_EXPORT void execute_61(uint8_t*, uint8_t* record) { take_gate(record, kCtl, S::c_vld, TARGET(61, c_take)); }
VELTA_EXPORT void execute_62(uint8_t*, uint8_t* record) {
    stall_gate(record, kCtl, {S::c_eff_vld, S::b_eff_vld, S::a_eff_vld}, TARGET(62, stall));
}
VELTA_EXPORT void execute_63(uint8_t* image, uint8_t* record) {
    decode_state(image, record, kCtl, 2, lit::k63_one, TARGET(63, st2_b));
}
// st1..st4 are std_logic copies of the boolean decodes, for processes that test them with is_one,
// such as execute_81.
VELTA_EXPORT void execute_64(uint8_t*, uint8_t* record) { boolean(record, S::st1_b, TARGET(64, st1)); }
VELTA_EXPORT void execute_65(uint8_t*, uint8_t* record) { boolean(record, S::st2_b, TARGET(65, st2)); }
VELTA_EXPORT void execute_66(uint8_t*, uint8_t* record) { boolean(record, S::st3_b, TARGET(66, st3)); }
VELTA_EXPORT void execute_67(uint8_t*, uint8_t* record) { boolean(record, S::st4_b, TARGET(67, st4)); }

// ---- Kernel unit: datapath ---------------------------------------------------------

VELTA_EXPORT void execute_68(uint8_t* image, uint8_t* record) {
    // The w gates take pw_s, pw_t and rw_msb. w_ovf selects rw_k1 (INT32_MAX when w_pos) over
    // rw_k2 (INT32_MIN when w_neg) in execute_80.
    logic2<ieee_or>(image, record, kLogic, S::w_u9, S::w_u6, TARGET(68, w_ovf));
}
VELTA_EXPORT void execute_69(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::rw_msb, S::w_u5, TARGET(69, w_u6));
}
VELTA_EXPORT void execute_70(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::pv_s, S::rv_msb, TARGET(70, v_u7));
}
VELTA_EXPORT void execute_71(uint8_t* image, uint8_t* record) {
    // xor with '1' gives the complement, so w_nu6 = not w_u6. execute_84, 102, 103, 114, 135, 138,
    // 139 and 144 use the same form.
    logick<ieee_xor>(image, record, kLogic, S::w_u6, lit::k71_one, TARGET(71, w_nu6));
}
VELTA_EXPORT void execute_72(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::rw_msb, S::w_u3, TARGET(72, w_u4));
}
VELTA_EXPORT void execute_73(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::rv_msb, S::v_u4, TARGET(73, v_u5));
}
VELTA_EXPORT void execute_74(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::w_neg, S::w_u8, TARGET(74, w_pos));
}
VELTA_EXPORT void execute_75(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::v_neg, S::v_u9, TARGET(75, v_pos));
}
VELTA_EXPORT void execute_76(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::pw_t, S::rw_nmsb, TARGET(76, w_u1));
}
VELTA_EXPORT void execute_77(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::pv_t, S::rv_nmsb, TARGET(77, v_u2));
}
// w_u5 is w_ns when w_u1 is '1', else pw_s. w_u1 is '1' when pw_t is set but the rounding carry
// cleared rw(31), which needs pw_m all '1' plus a round-up.
VELTA_EXPORT void execute_78(uint8_t*, uint8_t* record) { mux(record, S::w_u1, S::w_ns, S::pw_s, 1, TARGET(78, w_u5)); }
VELTA_EXPORT void execute_79(uint8_t* image, uint8_t* record) {
    logic2<ieee_xor>(image, record, kLogic, S::pv_s, S::v_u1, TARGET(79, v_u3));
}
VELTA_EXPORT void execute_80(uint8_t*, uint8_t* record) {
    // Worked cases. pw_s = pw_t = rw_msb = '0' gives w_ovf '1' and w_pos '0', so rw_sat = rw. pw_s
    // '0' with pw_t '1' gives w_pos '1', so INT32_MAX. pw_s '1' with pw_t '0' gives w_ovf '0' and
    // w_neg '1', so INT32_MIN. pw_s = pw_t = rw_msb = '1' gives rw again.
    mux(record, S::w_ovf, S::rw_k1, S::rw_k2, 32, TARGET(80, rw_sat));
}
// ce_mul: the multiplier holds in st4 and while st1 is stalled.
VELTA_EXPORT void execute_81(uint8_t*, uint8_t* record) {
    // enable starts at '1' and is cleared when ce is not '1', in st4, or in st1 while stalled. In
    // st2 and st3 it equals ce, so the multiplier's two register stages advance on the edges from
    // st1 to st2 and from st2 to st3.
    uint8_t enable = SL_1;
    if (!is_one(record, S::ce) || is_one(record, S::st4))
        enable = SL_0;
    else if (is_one(record, S::st1) && is_true(record, S::stall))
        enable = SL_0;
    drive1(record, TARGET(81, ce_mul), enable);
}
VELTA_EXPORT void execute_82(uint8_t*, uint8_t* record) { slice(record, S::v, 0, 33, TARGET(82, v_x)); }
// kv: the constant multiplier, assigned whole.
VELTA_EXPORT void execute_83(uint8_t* image, uint8_t* record) { drive(record, TARGET(83, kv), image + lit::k83_kv, 29); }
VELTA_EXPORT void execute_84(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::w_u7, lit::k84_one, TARGET(84, w_nu7));
}
VELTA_EXPORT void execute_85(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::pw_s, S::w_u2, TARGET(85, w_u7));
}
// rw_msb is rw(31), the sign of the rounded 32-bit w result; rv_msb is the same for rv.
VELTA_EXPORT void execute_86(uint8_t*, uint8_t* record) { elem(record, S::rw, bit(32, 31), TARGET(86, rw_msb)); }
VELTA_EXPORT void execute_87(uint8_t*, uint8_t* record) { elem(record, S::rv, bit(32, 31), TARGET(87, rv_msb)); }
VELTA_EXPORT void execute_88(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::rv_msb, S::v_nt, TARGET(88, v_u1));
}
VELTA_EXPORT void execute_89(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::w_u4, S::w_ns, TARGET(89, w_u8));
}
VELTA_EXPORT void execute_90(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::v_u5, S::v_ns, TARGET(90, v_u9));
}
// a_eff_vld combines a_vld with a_vld_reg. a_eff is a_in while a_vld is '1', else the captured
// a_reg, so the datapath sees an operand in the cycle it arrives.
VELTA_EXPORT void execute_91(uint8_t*, uint8_t* record) { hold(record, S::a_vld, S::a_vld_reg, TARGET(91, a_eff_vld)); }
VELTA_EXPORT void execute_92(uint8_t*, uint8_t* record) { mux(record, S::a_vld, S::a_in, S::a_reg, 32, TARGET(92, a_eff)); }
VELTA_EXPORT void execute_93(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::v_u2, S::pv_s, TARGET(93, v_u6));
}
VELTA_EXPORT void execute_94(uint8_t*, uint8_t* record) { slice(record, S::rw_reg, 0, 32, TARGET(94, out_w)); }
VELTA_EXPORT void execute_95(uint8_t*, uint8_t* record) { presenting_gate(record, kCtl, TARGET(95, out_w_vld)); }
VELTA_EXPORT void execute_96(uint8_t*, uint8_t* record) { hold(record, S::b_vld, S::b_vld_reg, TARGET(96, b_eff_vld)); }
VELTA_EXPORT void execute_97(uint8_t*, uint8_t* record) { mux(record, S::b_vld, S::b_in, S::b_reg, 32, TARGET(97, b_eff)); }
// out_v chooses like rw_sat: rv_k1 (INT32_MAX when v_pos, else rv) when v_ovf is '1', else rv_k2
// (INT32_MIN when v_neg, else rv). With pv_s = pv_t = rv_msb = '0', v_ovf is '1' and v_pos '0', so
// out_v = rv.
VELTA_EXPORT void execute_98(uint8_t*, uint8_t* record) { mux(record, S::v_ovf, S::rv_k1, S::rv_k2, 32, TARGET(98, out_v)); }
VELTA_EXPORT void execute_99(uint8_t*, uint8_t* record) { presenting_gate(record, kCtl, TARGET(99, out_v_vld)); }
VELTA_EXPORT void execute_100(uint8_t*, uint8_t* record) { hold(record, S::c_vld, S::c_vld_reg, TARGET(100, c_eff_vld)); }
VELTA_EXPORT void execute_101(uint8_t*, uint8_t* record) {
    mux(record, S::c_vld, S::c_in, S::c_reg, 32, TARGET(101, c_eff));
}
VELTA_EXPORT void execute_102(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::pv_t, lit::k102_one, TARGET(102, v_nt));
}
VELTA_EXPORT void execute_103(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::pw_t, lit::k103_one, TARGET(103, w_nt));
}
VELTA_EXPORT void execute_104(uint8_t* image, uint8_t* record) {
    // Example: a = 1, b = 5, c = 7 give w = 5, and pw = 5 * 1431655766 = 7158278830 = 1 * 2^32 +
    // 2863311534. So pw_m = 1, pw(31) = '1' with lower bits nonzero, pw_rnd = '1', and rw = 2,
    // which is 5/3 rounded.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::pw_m),
                                              signal_operand(record, S::pw_rnd32), 32, TARGET(104, rw));
}
VELTA_EXPORT void execute_105(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::w_pos, lit::k105_max, S::rw, 32, TARGET(105, rw_k1));
}
VELTA_EXPORT void execute_106(uint8_t* image, uint8_t* record) {
    // Example: v = -2 gives pv = -379625062 and pv_m = floor(pv / 2^28) = -2. The remainder
    // 157245850 has pv(27) = '1' and a nonzero sticky, so rv = -1, the integer nearest -1.414.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::pv_m),
                                              signal_operand(record, S::pv_rnd32), 32, TARGET(106, rv));
}
// a_sh = SHIFT_LEFT(a_eff, s), s the natural '0' & K31; bits moved past bit
// 31 are lost.
VELTA_EXPORT void execute_107(uint8_t* image, uint8_t* record) {
    // k107_k31 is 31 elements read with a '0' in front as a natural, giving s = kShift = 3.
    const int32_t s = zero_extended_natural(image, kNumeric, Operand{image + lit::k107_k31, downto(31)});
    // Example: a_eff = 1 gives a_sh = 8. a_eff = 2^29 gives 2^32, which has no element among 32,
    // so a_sh = 0.
    shift_left(image, record, kNumeric, S::a_eff, s, 32, TARGET(107, a_sh));
}
VELTA_EXPORT void execute_108(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::v_neg, lit::k108_min, S::rv, 32, TARGET(108, rv_k2));
}
VELTA_EXPORT void execute_109(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::v_pos, lit::k109_max, S::rv, 32, TARGET(109, rv_k1));
}
VELTA_EXPORT void execute_110(uint8_t*, uint8_t* record) { slice(record, S::w_reg, 0, 34, TARGET(110, w_x)); }
// MULK: w_x * ('0' & kw), unsigned-resized to 65 elements.
VELTA_EXPORT void execute_111(uint8_t* image, uint8_t* record) {
    // kw is read from the image together with its range descriptor kw_range. The 34 by 32 element
    // product (66 elements) is cut to 65, which constants.h shows is enough for kw below 2^31.
    mul_zero_extended(image, record, kNumeric, S::w_x,
                      constant_operand(image, record, {lit::k111_kw, K::field::kw_range}), 65, TARGET(111, pw));
}
VELTA_EXPORT void execute_112(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::w_neg, lit::k112_min, S::rw, 32, TARGET(112, rw_k2));
}
VELTA_EXPORT void execute_113(uint8_t* image, uint8_t* record) {
    logic2<ieee_xor>(image, record, kLogic, S::pw_s, S::w_u1, TARGET(113, w_u3));
}
VELTA_EXPORT void execute_114(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::v_u3, lit::k114_one, TARGET(114, v_u4));
}
VELTA_EXPORT void execute_115(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::pv_ls, S::pv_rb, TARGET(115, pv_rnd));
}
VELTA_EXPORT void execute_116(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::pw_ls, S::pw_rb, TARGET(116, pw_rnd));
}
// Rounding is half to even at bit 32. pw_rb = pw(31) is the half bit, pw_lsb = pw(32) the kept
// LSB, and pw_st = '1' when any of pw(30 downto 1) is '1'. pw_rnd = pw_rb and (pw_lsb or pw_st),
// so an exact half rounds up only from an odd value.
VELTA_EXPORT void execute_117(uint8_t*, uint8_t* record) { elem(record, S::pw, bit(65, 31), TARGET(117, pw_rb)); }
// The same for pv at bit 28: pv(27) is the half bit, pv(28) the LSB, and the sticky covers pv(26
// downto 0).
VELTA_EXPORT void execute_118(uint8_t*, uint8_t* record) { elem(record, S::pv, bit(61, 27), TARGET(118, pv_rb)); }
VELTA_EXPORT void execute_119(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::pw_lo, 30, lit::k119_zero, lit::k119_clear, lit::k119_set, TARGET(119, pw_st));
}
VELTA_EXPORT void execute_120(uint8_t* image, uint8_t* record) {
    // Example: a = 1, b = 5, c = 7 give a_sh33 = 8 and u = 8 - 5 = 3. Then v = 5 - 7 = -2
    // (execute_122) and w = 3 - (-2) = 5 (execute_121).
    addsub<qel_ieee_numeric_std_signed_subtract>(image, record, kNumeric, signal_operand(record, S::a_sh33),
                                                 signal_operand(record, S::b_33), 33, TARGET(120, u));
}
VELTA_EXPORT void execute_121(uint8_t* image, uint8_t* record) {
    // u and v are first sign-extended to 34 elements (execute_141, execute_136). Each lies within
    // plus or minus (2^32 - 1), so w = u - v fits without wrapping.
    addsub<qel_ieee_numeric_std_signed_subtract>(image, record, kNumeric, signal_operand(record, S::u_34),
                                                 signal_operand(record, S::v_34), 34, TARGET(121, w));
}
VELTA_EXPORT void execute_122(uint8_t* image, uint8_t* record) {
    addsub<qel_ieee_numeric_std_signed_subtract>(image, record, kNumeric, signal_operand(record, S::b_33),
                                                 signal_operand(record, S::c_33), 33, TARGET(122, v));
}
VELTA_EXPORT void execute_123(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::pv_lo, 27, lit::k123_zero, lit::k123_clear, lit::k123_set, TARGET(123, pv_st));
}
VELTA_EXPORT void execute_124(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::pw_lsb, S::pw_st, TARGET(124, pw_ls));
}
VELTA_EXPORT void execute_125(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::pv_lsb, S::pv_st, TARGET(125, pv_ls));
}
VELTA_EXPORT void execute_126(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::v_u6, S::v_u7, TARGET(126, v_u8));
}
VELTA_EXPORT void execute_127(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::rv_msb, S::v_ns, TARGET(127, v_u10));
}
VELTA_EXPORT void execute_128(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::w_u8, S::w_nu7, TARGET(128, w_u9));
}
VELTA_EXPORT void execute_129(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::rw_msb, S::w_nt, TARGET(129, w_u2));
}
VELTA_EXPORT void execute_130(uint8_t*, uint8_t* record) { slice(record, S::pv, bit(61, 26), 27, TARGET(130, pv_lo)); }
VELTA_EXPORT void execute_131(uint8_t*, uint8_t* record) { elem(record, S::pv, bit(61, 28), TARGET(131, pv_lsb)); }
VELTA_EXPORT void execute_132(uint8_t* image, uint8_t* record) {
    // Signed resize to 33 elements sign-extends c_eff, so b - c cannot wrap: 5 - 7 gives -2, and
    // INT32_MAX - INT32_MIN gives 2^32 - 1.
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::c_eff, 33, TARGET(132, c_33));
}
VELTA_EXPORT void execute_133(uint8_t*, uint8_t* record) { slice(record, S::pw, bit(65, 30), 30, TARGET(133, pw_lo)); }
VELTA_EXPORT void execute_134(uint8_t*, uint8_t* record) { elem(record, S::pw, bit(65, 32), TARGET(134, pw_lsb)); }
VELTA_EXPORT void execute_135(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::rw_msb, lit::k135_one, TARGET(135, rw_nmsb));
}
VELTA_EXPORT void execute_136(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::v, 34, TARGET(136, v_34));
}
VELTA_EXPORT void execute_137(uint8_t* image, uint8_t* record) {
    // Unsigned resize of the one-element round bit to 32 elements holding 0 or 1, ready for the
    // unsigned add of execute_106.
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::pv_rnd_r, 32, TARGET(137, pv_rnd32));
}
VELTA_EXPORT void execute_138(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::pw_s, lit::k138_one, TARGET(138, w_ns));
}
VELTA_EXPORT void execute_139(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::rv_msb, lit::k139_one, TARGET(139, rv_nmsb));
}
VELTA_EXPORT void execute_140(uint8_t* image, uint8_t* record) {
    // Signed resize makes a_sh(31) the sign, so a_eff = 2^28 shifts to 2^31 and is read here as
    // -2^31.
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::a_sh, 33, TARGET(140, a_sh33));
}
VELTA_EXPORT void execute_141(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::u, 34, TARGET(141, u_34));
}
VELTA_EXPORT void execute_142(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::pw_rnd_r, 32, TARGET(142, pw_rnd32));
}
VELTA_EXPORT void execute_143(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::b_eff, 33, TARGET(143, b_33));
}
VELTA_EXPORT void execute_144(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::pv_s, lit::k144_one, TARGET(144, v_ns));
}
VELTA_EXPORT void execute_145(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::w_u7, S::w_nu6, TARGET(145, w_neg));
}
VELTA_EXPORT void execute_146(uint8_t* image, uint8_t* record) {
    logic2<ieee_xor>(image, record, kLogic, S::v_u8, S::pv_s, TARGET(146, v_neg));
}
VELTA_EXPORT void execute_147(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::v_u10, S::v_u6, TARGET(147, v_ovf));
}

// ---- Root: the 96-element harness bus of three 32-bit fields -----------------------

namespace {
// Three 32-bit harness fields, a, b and c in that order, make a 96-element bus.
constexpr top::RootOffsets<3> kRoot = VELTA_ROOT_OFFSETS_3(layout::units::root, 32, 32, 32);
}  // namespace

// The root's pack process (148) and its split processes (156..158), matching the names given in
// velta_describe.
VELTA_ROOT_PROCESSES_3(kRoot, 148, 156, 157, 158)

// ---- Stream stage ------------------------------------------------------------------

namespace {
// The stream stage is sized by the root's bus width, 96 here, so the stage and the bus passed
// through it agree.
constexpr top::StreamStageOffsets kStage = VELTA_STREAM_STAGE_OFFSETS(layout::units::stream_stage,
                                                                      kRoot.bus_width());
using StageLogic = top::TableLogic<lit::and_table, lit::or_table, lit::not_table>;
}  // namespace

// The six stage processes, 150..155. Of these, 150 is the one in the global clock's wake list.
VELTA_STREAM_STAGE_PROCESSES(kStage, StageLogic, 150, 151, 152, 153, 154, 155)
