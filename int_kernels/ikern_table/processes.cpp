// The processes of the ikern_table design and its clock net's update function.
//
// Kernel unit (execute_46 .. execute_377): a five-state controller, the
// operand capture of a, b and the phase, and the datapath
//   st1: idx = phase(15 downto 6) addresses both tables, port 0 at idx and
//        port 1 at idx + K140; frac = phase(5 downto 0) is registered;
//   st2: ia = q0 + (q1 - q0) * frac / 64 for each table, rounded to nearest
//        even, in 18 bits;
//   st3: ca, cb = ia, ib / 2 rounded to nearest even, saturated to 16 bits;
//   st4: the four products a*ca, b*ca, b*cb, a*cb, each rounded to nearest
//        even at bit 14 and flagged for saturation;
//   st5: out_s = r1 + r3, out_d = r4 - r2, from the saturated products, in
//        33 bits and saturated to 32.
// Table units A (execute_38 .. execute_40) and B (execute_43 .. execute_45):
// the table ROM unit of top/. Root (execute_378, execute_386 ..
// execute_388) and stream stage (execute_380 .. execute_385): the shared
// units of top/, 80-element bus.
#include <cstdint>
#include <cstring>

#include "frame/export.h"
#include "int_kernels/common/ieee_operators.h"
#include "frame/process_templates.h"
#include "layout.h"
#include "top/root.h"
#include "top/stream_stage.h"
#include "top/table_rom.h"

using namespace velta;
using namespace velta::tmpl;
using namespace velta::ik;

namespace {

namespace K = layout::units::kernel;
namespace S = K::slot;
namespace lit = layout::literals;

// Offset of the std_logic_1164 package in the image; every logic2 and logick call in the kernel
// unit gets it, together with image, to evaluate its AND, OR or XOR.
constexpr uint32_t kLogic = layout::packages::ieee_std_logic_1164;
// Offset of the numeric_std package; each resize, addsub, mul and mul_zero_extended call gets it,
// so every width change and sum below follows that package's signed or unsigned rules.
constexpr uint32_t kNumeric = layout::packages::ieee_numeric_std;

// The five-state controller: st1 takes the operands and reads the tables,
// st2 to st4 each pass one stage on, st5 presents the results.
constexpr OneHot<5> kCtl{S::clk,   S::rst,        S::ce, S::start, S::stall, S::state, S::next_state,
                         {S::st1, S::st2, S::st3, S::st4, S::st5}};

}  // namespace

// The one target of process n: the signal's slot and the process's buffer.
#define TARGET(n, signal) (Target{S::signal, K::buffer::execute_##n::signal})

// ---- Kernel unit ---------------------------------------------------------------

VELTA_EXPORT void execute_46(uint8_t* image, uint8_t* record) {
    // Only this process drives the one-hot state that the decode_state calls, the gates and
    // enabled_in read. kCtl bundles the clock, reset, enable, start, stall and both state slots,
    // and lit::k46 goes to the template as it stands.
    state_register(image, record, kCtl, lit::k46, TARGET(46, state));
}
VELTA_EXPORT void execute_47(uint8_t*, uint8_t* record) {
    // a_vld_reg is the registered arrival flag for a. It is set from a_take and a_vld, and it
    // joins the live a_vld in a_eff_vld (execute_166), which the stall gate reads.
    valid_flag_register(record, kCtl, S::a_take, S::a_vld, TARGET(47, a_vld_reg));
}
VELTA_EXPORT void execute_48(uint8_t* image, uint8_t* record) {
    // a_reg keeps a 32-bit copy of a_in captured under a_vld, so a_eff (execute_167) has a held
    // value to pick when it does not take the live input.
    input_register(image, record, kCtl, S::a_vld, S::a_in, lit::k48, 32, TARGET(48, a_reg));
}
VELTA_EXPORT void execute_49(uint8_t*, uint8_t* record) {
    // Arrival flag for b, set from b_take and b_vld and read through b_eff_vld (execute_178).
    valid_flag_register(record, kCtl, S::b_take, S::b_vld, TARGET(49, b_vld_reg));
}
VELTA_EXPORT void execute_50(uint8_t* image, uint8_t* record) {
    // Held 32-bit copy of b_in, the other choice of b_eff in execute_179.
    input_register(image, record, kCtl, S::b_vld, S::b_in, lit::k50, 32, TARGET(50, b_reg));
}
VELTA_EXPORT void execute_51(uint8_t*, uint8_t* record) {
    // Arrival flag for the phase, read through ph_eff_vld (execute_182).
    valid_flag_register(record, kCtl, S::ph_take, S::ph_vld, TARGET(51, ph_vld_reg));
}
VELTA_EXPORT void execute_52(uint8_t* image, uint8_t* record) {
    // Held copy of the 16-bit phase. ph_eff (execute_183) picks between it and ph_in, and idx and
    // frac are both sliced from ph_eff.
    input_register(image, record, kCtl, S::ph_vld, S::ph_in, lit::k52, 16, TARGET(52, ph_reg));
}
// Stage-4 bank: at the edge that ends st4, the four rounded products and
// their saturation flags.
VELTA_EXPORT void execute_53(uint8_t*, uint8_t* record) {
    // With no rising edge the process returns before any drive, so every register in this bank
    // holds its value between edges.
    if (!clock_rose(record, S::clk)) return;
    // Only the state-4 enable loads the bank. Outside it, the products and flags computed from
    // a_eff, b_eff, ca and cb can change without being captured.
    if (!enabled_in(record, kCtl, 4)) return;
    // The saturation decision straddles this edge. do, dz and co are formed in stage 4 from
    // product bits 47 to 45 and from r's bit 31, and stage 5 reads only their _r copies, so they
    // must be taken on the same edge as r1 to r4.
    drive1(record, TARGET(53, p2_do_r), *value(record, S::p2_do));
    drive1(record, TARGET(53, p3_do_r), *value(record, S::p3_do));
    drive1(record, TARGET(53, p4_do_r), *value(record, S::p4_do));
    drive1(record, TARGET(53, p1_do_r), *value(record, S::p1_do));
    drive1(record, TARGET(53, p2_dz_r), *value(record, S::p2_dz));
    drive1(record, TARGET(53, p3_dz_r), *value(record, S::p3_dz));
    drive1(record, TARGET(53, p4_dz_r), *value(record, S::p4_dz));
    drive1(record, TARGET(53, p1_dz_r), *value(record, S::p1_dz));
    // Bit 31 of each rounded r, its top bit after the rounding add. Stage 5 ANDs it with p*_do_r
    // to form p*_u2 and ORs it with p*_ndz to form p*_u1.
    drive1(record, TARGET(53, r1_s_r), value(record, S::r1)[bit(32, 31)]);
    drive1(record, TARGET(53, r2_s_r), value(record, S::r2)[bit(32, 31)]);
    drive1(record, TARGET(53, r3_s_r), value(record, S::r3)[bit(32, 31)]);
    drive1(record, TARGET(53, r4_s_r), value(record, S::r4)[bit(32, 31)]);
    drive1(record, TARGET(53, p2_co_r), *value(record, S::p2_co));
    drive1(record, TARGET(53, p3_co_r), *value(record, S::p3_co));
    drive1(record, TARGET(53, p4_co_r), *value(record, S::p4_co));
    drive1(record, TARGET(53, p1_co_r), *value(record, S::p1_co));
    // The four rounded 32-bit results. r1_reg to r4_reg are the fallback inputs of the stage-5
    // muxk processes whenever no flag selects a literal.
    drive(record, TARGET(53, r4_reg), value(record, S::r4), 32);
    drive(record, TARGET(53, r1_reg), value(record, S::r1), 32);
    drive(record, TARGET(53, r2_reg), value(record, S::r2), 32);
    drive(record, TARGET(53, r3_reg), value(record, S::r3), 32);
    // Bit 47, the sign of each full 48-bit product. Its registered copy enters p*_neg directly and
    // enters p*_pos through p*_nsg.
    drive1(record, TARGET(53, p1_sgn_r), value(record, S::p1)[bit(48, 47)]);
    drive1(record, TARGET(53, p2_sgn_r), value(record, S::p2)[bit(48, 47)]);
    drive1(record, TARGET(53, p3_sgn_r), value(record, S::p3)[bit(48, 47)]);
    drive1(record, TARGET(53, p4_sgn_r), value(record, S::p4)[bit(48, 47)]);
}
// Stage-3 bank: at the edge that ends st3, the saturated coefficients.
VELTA_EXPORT void execute_54(uint8_t*, uint8_t* record) {
    if (!clock_rose(record, S::clk)) return;
    if (!enabled_in(record, kCtl, 3)) return;
    // Loaded only in state 3, so ca and cb stay fixed through st4 while all four multipliers read
    // them through ca_48 and cb_48.
    drive(record, TARGET(54, cb), value(record, S::cb_sat), 16);
    drive(record, TARGET(54, ca), value(record, S::ca_sat), 16);
}
// Stage-2 bank: at the edge that ends st2, bits 17 to 1 of each
// interpolated value and its rounding bit.
VELTA_EXPORT void execute_55(uint8_t*, uint8_t* record) {
    if (!clock_rose(record, S::clk)) return;
    if (!enabled_in(record, kCtl, 2)) return;
    // ia and ib are the 18-bit signed sums from execute_272 and execute_273. Each pointer is the
    // start of its vector and is indexed with bit(18, n).
    const uint8_t* ia = value(record, S::ia);
    const uint8_t* ib = value(record, S::ib);
    // Sixteen elements from bit 16 take bits 16 down to 1 and drop bit 0, which halves the value.
    // Example: ia = 7 gives ia_m = 3, and ia_rnd = 1 from execute_254 brings ca_r to 4, the even
    // neighbour of 3.5.
    drive(record, TARGET(55, ia_m), ia + bit(18, 16), 16);
    drive(record, TARGET(55, ib_m), ib + bit(18, 16), 16);
    // The round-up bit is latched on the same edge as the bits it rounds, so the stage-3 adds in
    // execute_212 and execute_214 pair each ia_m and ib_m with its own rounding bit.
    drive1(record, TARGET(55, ia_rnd_r), *value(record, S::ia_rnd));
    drive1(record, TARGET(55, ib_rnd_r), *value(record, S::ib_rnd));
    // Bit 17 is the sign of the 18-bit value, and bit 16 is the bit just above the sixteen kept
    // bits. Both feed the stage-3 flags ca_pos and ca_neg and their cb counterparts.
    drive1(record, TARGET(55, ib_s), ib[bit(18, 17)]);
    drive1(record, TARGET(55, ia_s), ia[bit(18, 17)]);
    drive1(record, TARGET(55, ia_t), ia[bit(18, 16)]);
    drive1(record, TARGET(55, ib_t), ib[bit(18, 16)]);
}
// Stage 1: the phase fraction, taken with the table reads.
VELTA_EXPORT void execute_56(uint8_t*, uint8_t* record) {
    if (!clock_rose(record, S::clk)) return;
    // frac_reg loads under kCtl's advance test, and the four table enables come from
    // advancing_gate on the same kCtl. The fraction is therefore captured alongside the table
    // reads for the same phase.
    if (advancing(record, kCtl)) drive(record, TARGET(56, frac_reg), value(record, S::frac), 6);
}
VELTA_EXPORT void execute_57(uint8_t* image, uint8_t* record) {
    // next_state is the combinational half of the controller: state_register loads whatever it
    // drives here on the next edge. The lit::k57_* groups are passed to the template as they
    // stand.
    next_state(image, record, kCtl,
               {{lit::k57_q1, lit::k57_q2, lit::k57_q3, lit::k57_q4, lit::k57_q5},
                lit::k57_n1a,
                lit::k57_n1b,
                {lit::k57_n2, lit::k57_n3, lit::k57_n4, lit::k57_n5},
                lit::k57_nx},
               TARGET(57, next_state));
}
VELTA_EXPORT void execute_58(uint8_t* image, uint8_t* record) {
    // All four multiplier inputs are sign-extended to 48 bits. The p*_x and p*_y slices then take
    // bits 31 to 0 and 15 to 0 back out, so each multiplier sees a_eff, b_eff, ca or cb unchanged.
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::b_eff, 48, TARGET(58, b_48));
}
VELTA_EXPORT void execute_59(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::a_eff, 48, TARGET(59, a_48));
}
VELTA_EXPORT void execute_60(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::cb, 48, TARGET(60, cb_48));
}
VELTA_EXPORT void execute_61(uint8_t* image, uint8_t* record) {
    // frac_reg is zero-extended, not sign-extended. fa and fb, which are bits 5 to 0 of frac_23,
    // are therefore the unsigned 6-bit fraction, 0 to 63.
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::frac_reg, 23, TARGET(61, frac_23));
}
VELTA_EXPORT void execute_62(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::ca, 48, TARGET(62, ca_48));
}
VELTA_EXPORT void execute_63(uint8_t* image, uint8_t* record) {
    // p2_top holds bits 47 and 46 of the 48-bit product. Each eqk here compares those two bits
    // with its own literal set, giving the p*_ones tests, and from execute_67 on, the p*_zeros
    // tests.
    eqk(image, record, S::p2_top, 2, lit::k63, lit::k63a, lit::k63b, TARGET(63, p2_ones));
}
VELTA_EXPORT void execute_64(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::p3_top, 2, lit::k64, lit::k64a, lit::k64b, TARGET(64, p3_ones));
}
VELTA_EXPORT void execute_65(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::p4_top, 2, lit::k65, lit::k65a, lit::k65b, TARGET(65, p4_ones));
}
VELTA_EXPORT void execute_66(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::p1_top, 2, lit::k66, lit::k66a, lit::k66b, TARGET(66, p1_ones));
}
VELTA_EXPORT void execute_67(uint8_t* image, uint8_t* record) {
    // The p*_zeros tests read the same two top bits as the p*_ones tests; the stage-4 muxes choose
    // between the two on p*_c.
    eqk(image, record, S::p2_top, 2, lit::k67, lit::k67a, lit::k67b, TARGET(67, p2_zeros));
}
VELTA_EXPORT void execute_68(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::p3_top, 2, lit::k68, lit::k68a, lit::k68b, TARGET(68, p3_zeros));
}
VELTA_EXPORT void execute_69(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::p4_top, 2, lit::k69, lit::k69a, lit::k69b, TARGET(69, p4_zeros));
}
VELTA_EXPORT void execute_70(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::p1_top, 2, lit::k70, lit::k70a, lit::k70b, TARGET(70, p1_zeros));
}
VELTA_EXPORT void execute_71(uint8_t*, uint8_t* record) {
    // done, ready (execute_73), out_s_vld (execute_181) and out_d_vld (execute_177) all come from
    // presenting_gate on the same kCtl, so the four signals change together.
    presenting_gate(record, kCtl, TARGET(71, done));
}
VELTA_EXPORT void execute_72(uint8_t*, uint8_t* record) {
    idle_gate(record, kCtl, TARGET(72, idle));
}
VELTA_EXPORT void execute_73(uint8_t*, uint8_t* record) {
    presenting_gate(record, kCtl, TARGET(73, ready));
}
VELTA_EXPORT void execute_74(uint8_t* image, uint8_t* record) {
    // Each decode_state call tests one of the five state positions with its own literal. The st*_b
    // results become the st* booleans in execute_83 to execute_87.
    decode_state(image, record, kCtl, 2, lit::k74, TARGET(74, st2_b));
}
VELTA_EXPORT void execute_75(uint8_t* image, uint8_t* record) {
    decode_state(image, record, kCtl, 3, lit::k75, TARGET(75, st3_b));
}
VELTA_EXPORT void execute_76(uint8_t* image, uint8_t* record) {
    decode_state(image, record, kCtl, 4, lit::k76, TARGET(76, st4_b));
}
VELTA_EXPORT void execute_77(uint8_t* image, uint8_t* record) {
    decode_state(image, record, kCtl, 1, lit::k77, TARGET(77, st1_b));
}
VELTA_EXPORT void execute_78(uint8_t* image, uint8_t* record) {
    decode_state(image, record, kCtl, 5, lit::k78, TARGET(78, st5_b));
}
VELTA_EXPORT void execute_79(uint8_t*, uint8_t* record) {
    // Each take gate is formed from kCtl and one live valid, so a, b and the phase are granted
    // independently of one another.
    take_gate(record, kCtl, S::a_vld, TARGET(79, a_take));
}
VELTA_EXPORT void execute_80(uint8_t*, uint8_t* record) {
    take_gate(record, kCtl, S::b_vld, TARGET(80, b_take));
}
VELTA_EXPORT void execute_81(uint8_t*, uint8_t* record) {
    take_gate(record, kCtl, S::ph_vld, TARGET(81, ph_take));
}
VELTA_EXPORT void execute_82(uint8_t*, uint8_t* record) {
    // stall reads all three effective valids. Each one combines a live valid with the flag
    // registered when that operand was taken (execute_166, execute_178, execute_182).
    stall_gate(record, kCtl, {S::ph_eff_vld, S::b_eff_vld, S::a_eff_vld}, TARGET(82, stall));
}
VELTA_EXPORT void execute_83(uint8_t*, uint8_t* record) { boolean(record, S::st1_b, TARGET(83, st1)); }
VELTA_EXPORT void execute_84(uint8_t*, uint8_t* record) { boolean(record, S::st2_b, TARGET(84, st2)); }
VELTA_EXPORT void execute_85(uint8_t*, uint8_t* record) { boolean(record, S::st3_b, TARGET(85, st3)); }
VELTA_EXPORT void execute_86(uint8_t*, uint8_t* record) { boolean(record, S::st4_b, TARGET(86, st4)); }
VELTA_EXPORT void execute_87(uint8_t*, uint8_t* record) { boolean(record, S::st5_b, TARGET(87, st5)); }
VELTA_EXPORT void execute_88(uint8_t*, uint8_t* record) {
    // Bits 10 to 0 of idx widened to 32. Example: phase 4660 gives idx = 72 (bits 15 to 6, that is
    // 4660 / 64) and frac = 52 (bits 5 to 0), so port 0 of table A reads entry 72.
    slice(record, S::idx_32, bit(32, 10), 11, TARGET(88, ta_addr0));
}
VELTA_EXPORT void execute_89(uint8_t*, uint8_t* record) {
    // Port 1 takes bits 10 to 0 of idx_n, the 11-bit sum idx + k140 from execute_140, widened to
    // 32 and sliced back.
    slice(record, S::idx_n32, bit(32, 10), 11, TARGET(89, ta_addr1));
}
VELTA_EXPORT void execute_90(uint8_t*, uint8_t* record) {
    // All four table enables, two for A and two for B, come from advancing_gate on the same kCtl.
    advancing_gate(record, kCtl, TARGET(90, ta_ce0));
}
VELTA_EXPORT void execute_91(uint8_t*, uint8_t* record) {
    advancing_gate(record, kCtl, TARGET(91, ta_ce1));
}
VELTA_EXPORT void execute_92(uint8_t*, uint8_t* record) {
    // Table B gets the same two addresses as table A, so tb_q0 and tb_q1 are read from the same
    // positions as ta_q0 and ta_q1.
    slice(record, S::idx_32, bit(32, 10), 11, TARGET(92, tb_addr0));
}
VELTA_EXPORT void execute_93(uint8_t*, uint8_t* record) {
    slice(record, S::idx_n32, bit(32, 10), 11, TARGET(93, tb_addr1));
}
VELTA_EXPORT void execute_94(uint8_t*, uint8_t* record) {
    advancing_gate(record, kCtl, TARGET(94, tb_ce0));
}
VELTA_EXPORT void execute_95(uint8_t*, uint8_t* record) {
    advancing_gate(record, kCtl, TARGET(95, tb_ce1));
}
VELTA_EXPORT void execute_96(uint8_t* image, uint8_t* record) {
    // cb_nneg ORs cb_u7 and cb_u5. It is the select of cb_sat (execute_138), choosing between
    // cb_k1 and cb_k2.
    logic2<ieee_or>(image, record, kLogic, S::cb_u7, S::cb_u5, TARGET(96, cb_nneg));
}
VELTA_EXPORT void execute_97(uint8_t* image, uint8_t* record) {
    // cb_u5 is set only when bit 15 of cb_r and cb_u4 are both set. cb_u4 is ib_ns or ib_s,
    // depending on cb_c.
    logic2<ieee_and>(image, record, kLogic, S::cb_r_s, S::cb_u4, TARGET(97, cb_u5));
}
VELTA_EXPORT void execute_98(uint8_t* image, uint8_t* record) {
    // Stage 5 of product 2 starts here: p2_u2 is set when r2's bit 31 and p2_do, both registered
    // at the end of st4, are set together.
    logic2<ieee_and>(image, record, kLogic, S::r2_s_r, S::p2_do_r, TARGET(98, p2_u2));
}
VELTA_EXPORT void execute_99(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::r3_s_r, S::p3_do_r, TARGET(99, p3_u2));
}
VELTA_EXPORT void execute_100(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::r4_s_r, S::p4_do_r, TARGET(100, p4_u2));
}
VELTA_EXPORT void execute_101(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::r1_s_r, S::p1_do_r, TARGET(101, p1_u2));
}
VELTA_EXPORT void execute_102(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::ca_r_s, S::ca_u4, TARGET(102, ca_u5));
}
VELTA_EXPORT void execute_103(uint8_t* image, uint8_t* record) {
    // cb_nu5 is cb_u5 XORed with lit::k103, and it gates cb_neg in execute_366.
    logick<ieee_xor>(image, record, kLogic, S::cb_u5, lit::k103, TARGET(103, cb_nu5));
}
VELTA_EXPORT void execute_104(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::ca_u5, lit::k104, TARGET(104, ca_nu5));
}
VELTA_EXPORT void execute_105(uint8_t* image, uint8_t* record) {
    // sum_nneg ORs bit 31 of the 33-bit sum with sum_n32, the XOR of bit 32 and lit::k147. It
    // selects between sum_k1 and sum_k2 for out_s.
    logic2<ieee_or>(image, record, kLogic, S::sum_b31, S::sum_n32, TARGET(105, sum_nneg));
}
VELTA_EXPORT void execute_106(uint8_t* image, uint8_t* record) {
    // dif_nneg is built the same way from bits 31 and 32 of dif, and it selects between dif_k1 and
    // dif_k2 for out_d.
    logic2<ieee_or>(image, record, kLogic, S::dif_b31, S::dif_n32, TARGET(106, dif_nneg));
}
VELTA_EXPORT void execute_107(uint8_t* image, uint8_t* record) {
    // cb_u3 ORs cb_r's bit 15 with cb_u2, the XOR of the ib sign and cb_c. cb_pos then also
    // requires ib_ns (execute_160).
    logic2<ieee_or>(image, record, kLogic, S::cb_r_s, S::cb_u2, TARGET(107, cb_u3));
}
VELTA_EXPORT void execute_108(uint8_t* image, uint8_t* record) {
    // p2_u1 ORs r2's bit 31 with p2_ndz, the XOR of the registered p2_dz and lit::k245. p2_pos
    // needs it together with p2_nsg.
    logic2<ieee_or>(image, record, kLogic, S::r2_s_r, S::p2_ndz, TARGET(108, p2_u1));
}
VELTA_EXPORT void execute_109(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::r3_s_r, S::p3_ndz, TARGET(109, p3_u1));
}
VELTA_EXPORT void execute_110(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::r4_s_r, S::p4_ndz, TARGET(110, p4_u1));
}
VELTA_EXPORT void execute_111(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::ca_u7, S::ca_u5, TARGET(111, ca_nneg));
}
VELTA_EXPORT void execute_112(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::r1_s_r, S::p1_ndz, TARGET(112, p1_u1));
}
VELTA_EXPORT void execute_113(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::ca_r_s, S::ca_u2, TARGET(113, ca_u3));
}
VELTA_EXPORT void execute_114(uint8_t* image, uint8_t* record) {
    // cb_ovf is set when either direction flag is set. It alone selects lit::k199 over cb_r in
    // cb_k1 (execute_199).
    logic2<ieee_or>(image, record, kLogic, S::cb_neg, S::cb_pos, TARGET(114, cb_ovf));
}
VELTA_EXPORT void execute_115(uint8_t* image, uint8_t* record) {
    // p2_ovf is the OR of the two direction flags, and it selects lit::k224 over r2_reg in r2_k1.
    logic2<ieee_or>(image, record, kLogic, S::p2_neg, S::p2_pos, TARGET(115, p2_ovf));
}
VELTA_EXPORT void execute_116(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p3_neg, S::p3_pos, TARGET(116, p3_ovf));
}
VELTA_EXPORT void execute_117(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p4_neg, S::p4_pos, TARGET(117, p4_ovf));
}
VELTA_EXPORT void execute_118(uint8_t* image, uint8_t* record) {
    // Bits 32 and 31 of the exact 33-bit sum differ only when the sum is outside the 32-bit signed
    // range. Example: r1 = r3 = 2147483647 gives sum = 4294967294, with bit 32 = 0 and bit 31 = 1,
    // so sum_ovf = 1.
    logic2<ieee_xor>(image, record, kLogic, S::sum_b32, S::sum_b31, TARGET(118, sum_ovf));
}
VELTA_EXPORT void execute_119(uint8_t* image, uint8_t* record) {
    // Same test on the 33-bit difference r4 - r2. Example: r4 = -2147483648 and r2 = 1 give dif =
    // -2147483649, whose bit 32 = 1 and bit 31 = 0, so dif_ovf = 1.
    logic2<ieee_xor>(image, record, kLogic, S::dif_b32, S::dif_b31, TARGET(119, dif_ovf));
}
VELTA_EXPORT void execute_120(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p1_neg, S::p1_pos, TARGET(120, p1_ovf));
}
VELTA_EXPORT void execute_121(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::ca_neg, S::ca_pos, TARGET(121, ca_ovf));
}
VELTA_EXPORT void execute_122(uint8_t* image, uint8_t* record) {
    // ca_c ANDs ia bit 16 (ia_t) with ca_ns, the XOR of ca_r's bit 15 and lit::k320. It steers
    // ca_u4 (execute_128) and enters ca_u2 (execute_249).
    logic2<ieee_and>(image, record, kLogic, S::ia_t, S::ca_ns, TARGET(122, ca_c));
}
VELTA_EXPORT void execute_123(uint8_t* image, uint8_t* record) {
    // p2_c ANDs bit 45, the top of p2_mid before rounding, with p2_ns, the XOR of r2's bit 31
    // after the rounding add and lit::k359. It ties the top bit before the round-up to the top bit
    // after it.
    logic2<ieee_and>(image, record, kLogic, S::p2_msb, S::p2_ns, TARGET(123, p2_c));
}
VELTA_EXPORT void execute_124(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p3_msb, S::p3_ns, TARGET(124, p3_c));
}
VELTA_EXPORT void execute_125(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p4_msb, S::p4_ns, TARGET(125, p4_c));
}
VELTA_EXPORT void execute_126(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::ib_t, S::cb_ns, TARGET(126, cb_c));
}
VELTA_EXPORT void execute_127(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p1_msb, S::p1_ns, TARGET(127, p1_c));
}
VELTA_EXPORT void execute_128(uint8_t*, uint8_t* record) {
    // ca_u4 takes ia_ns or ia_s as chosen by ca_c. With ca_r's bit 15, it forms ca_u5
    // (execute_102).
    mux(record, S::ca_c, S::ia_ns, S::ia_s, 1, TARGET(128, ca_u4));
}
VELTA_EXPORT void execute_129(uint8_t*, uint8_t* record) {
    // p2_do and p2_dz (execute_134) both switch on p2_c: p2_do picks between p2_s10 and p2_ones,
    // and p2_dz picks between p2_ones and p2_zeros. Which top-bit test gets registered therefore
    // depends on p2_c.
    mux(record, S::p2_c, S::p2_s10, S::p2_ones, 1, TARGET(129, p2_do));
}
VELTA_EXPORT void execute_130(uint8_t*, uint8_t* record) {
    mux(record, S::p3_c, S::p3_s10, S::p3_ones, 1, TARGET(130, p3_do));
}
VELTA_EXPORT void execute_131(uint8_t*, uint8_t* record) {
    mux(record, S::p4_c, S::p4_s10, S::p4_ones, 1, TARGET(131, p4_do));
}
VELTA_EXPORT void execute_132(uint8_t*, uint8_t* record) {
    mux(record, S::cb_c, S::ib_ns, S::ib_s, 1, TARGET(132, cb_u4));
}
VELTA_EXPORT void execute_133(uint8_t*, uint8_t* record) {
    mux(record, S::p1_c, S::p1_s10, S::p1_ones, 1, TARGET(133, p1_do));
}
VELTA_EXPORT void execute_134(uint8_t*, uint8_t* record) {
    mux(record, S::p2_c, S::p2_ones, S::p2_zeros, 1, TARGET(134, p2_dz));
}
VELTA_EXPORT void execute_135(uint8_t*, uint8_t* record) {
    mux(record, S::p3_c, S::p3_ones, S::p3_zeros, 1, TARGET(135, p3_dz));
}
VELTA_EXPORT void execute_136(uint8_t*, uint8_t* record) {
    mux(record, S::p4_c, S::p4_ones, S::p4_zeros, 1, TARGET(136, p4_dz));
}
VELTA_EXPORT void execute_137(uint8_t*, uint8_t* record) {
    mux(record, S::p1_c, S::p1_ones, S::p1_zeros, 1, TARGET(137, p1_dz));
}
VELTA_EXPORT void execute_138(uint8_t*, uint8_t* record) {
    // cb_sat picks cb_k1 or cb_k2 on cb_nneg. cb_k1 is lit::k199 or cb_r, chosen by cb_ovf, and
    // cb_k2 is lit::k204 or cb_r, chosen by cb_neg. cb_r passes through unless one of those flags
    // brings in a literal.
    mux(record, S::cb_nneg, S::cb_k1, S::cb_k2, 16, TARGET(138, cb_sat));
}
VELTA_EXPORT void execute_139(uint8_t*, uint8_t* record) {
    // ca_sat is formed the same way from ca_k1 (lit::k194 or ca_r, on ca_ovf) and ca_k2 (lit::k239
    // or ca_r, on ca_neg), chosen by ca_nneg.
    mux(record, S::ca_nneg, S::ca_k1, S::ca_k2, 16, TARGET(139, ca_sat));
}
VELTA_EXPORT void execute_140(uint8_t* image, uint8_t* record) {
    // idx_11 is at most 1023 and the sum is taken in 11 bits, so idx + k140 is reduced modulo
    // 2048. k140 is read with its range from K::field::k140_range.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::idx_11), constant_operand(image, record, {lit::k140, K::field::k140_range}), 11, TARGET(140, idx_n));
}
VELTA_EXPORT void execute_141(uint8_t* image, uint8_t* record) {
    // idx_n and idx are widened to 32 bits only to be sliced back to 11 bits for the four address
    // ports.
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::idx_n, 32, TARGET(141, idx_n32));
}
VELTA_EXPORT void execute_142(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::idx, 32, TARGET(142, idx_32));
}
VELTA_EXPORT void execute_143(uint8_t* image, uint8_t* record) {
    // The 10-bit idx is zero-extended to 11 bits so the unsigned add in execute_140 works in the
    // address width.
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::idx, 11, TARGET(143, idx_11));
}
// Bit 32 is the top of the 33-bit difference; dif_n32 is its XOR with lit::k145.
VELTA_EXPORT void execute_144(uint8_t*, uint8_t* record) { elem(record, S::dif, bit(33, 32), TARGET(144, dif_b32)); }
VELTA_EXPORT void execute_145(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::dif_b32, lit::k145, TARGET(145, dif_n32));
}
VELTA_EXPORT void execute_146(uint8_t*, uint8_t* record) { elem(record, S::sum, bit(33, 32), TARGET(146, sum_b32)); }
VELTA_EXPORT void execute_147(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::sum_b32, lit::k147, TARGET(147, sum_n32));
}
VELTA_EXPORT void execute_148(uint8_t* image, uint8_t* record) {
    // cb_u6 ANDs the ib sign with cb_u1, which is cb_r's bit 15 OR ib_nt. It feeds cb_neg directly
    // and feeds cb_u7 through cb_nu6.
    logic2<ieee_and>(image, record, kLogic, S::ib_s, S::cb_u1, TARGET(148, cb_u6));
}
VELTA_EXPORT void execute_149(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::cb_u6, lit::k149, TARGET(149, cb_nu6));
}
VELTA_EXPORT void execute_150(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::ia_s, S::ca_u1, TARGET(150, ca_u6));
}
VELTA_EXPORT void execute_151(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::ca_u6, lit::k151, TARGET(151, ca_nu6));
}
// Bit 15, the top bit of the rounded 16-bit cb_r. It enters cb_ns, cb_u1, cb_u3 and cb_u5.
VELTA_EXPORT void execute_152(uint8_t*, uint8_t* record) { elem(record, S::cb_r, bit(16, 15), TARGET(152, cb_r_s)); }
// r1_s is bit 31 of the live r1 and is used in stage 4 through p1_ns; stage 5 uses the registered
// copy r1_s_r instead.
VELTA_EXPORT void execute_153(uint8_t*, uint8_t* record) { elem(record, S::r1, bit(32, 31), TARGET(153, r1_s)); }
VELTA_EXPORT void execute_154(uint8_t*, uint8_t* record) { elem(record, S::r2, bit(32, 31), TARGET(154, r2_s)); }
VELTA_EXPORT void execute_155(uint8_t*, uint8_t* record) { elem(record, S::r3, bit(32, 31), TARGET(155, r3_s)); }
VELTA_EXPORT void execute_156(uint8_t*, uint8_t* record) { elem(record, S::r4, bit(32, 31), TARGET(156, r4_s)); }
VELTA_EXPORT void execute_157(uint8_t*, uint8_t* record) { elem(record, S::sum, bit(33, 31), TARGET(157, sum_b31)); }
VELTA_EXPORT void execute_158(uint8_t*, uint8_t* record) { elem(record, S::dif, bit(33, 31), TARGET(158, dif_b31)); }
VELTA_EXPORT void execute_159(uint8_t*, uint8_t* record) { elem(record, S::ca_r, bit(16, 15), TARGET(159, ca_r_s)); }
VELTA_EXPORT void execute_160(uint8_t* image, uint8_t* record) {
    // cb_pos needs both cb_u3 and ib_ns. Together with cb_neg, it makes up cb_ovf.
    logic2<ieee_and>(image, record, kLogic, S::cb_u3, S::ib_ns, TARGET(160, cb_pos));
}
VELTA_EXPORT void execute_161(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p1_u1, S::p1_nsg, TARGET(161, p1_pos));
}
VELTA_EXPORT void execute_162(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p2_u1, S::p2_nsg, TARGET(162, p2_pos));
}
VELTA_EXPORT void execute_163(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p3_u1, S::p3_nsg, TARGET(163, p3_pos));
}
VELTA_EXPORT void execute_164(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p4_u1, S::p4_nsg, TARGET(164, p4_pos));
}
VELTA_EXPORT void execute_165(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::ca_u3, S::ia_ns, TARGET(165, ca_pos));
}
VELTA_EXPORT void execute_166(uint8_t*, uint8_t* record) {
    // a_eff_vld is formed from the live a_vld and from a_vld_reg, the flag that execute_47
    // registers.
    hold(record, S::a_vld, S::a_vld_reg, TARGET(166, a_eff_vld));
}
VELTA_EXPORT void execute_167(uint8_t*, uint8_t* record) {
    // a_vld selects a_eff between the live a_in and the held a_reg. a_48 is sign-extended from it,
    // so products 1 and 4 use a_eff as it stands during st4.
    mux(record, S::a_vld, S::a_in, S::a_reg, 32, TARGET(167, a_eff));
}
VELTA_EXPORT void execute_168(uint8_t* image, uint8_t* record) {
    // p2_co is set when p2_c and p2_ones are both set. Stage 5 ORs its registered copy into p2_u3
    // and p2_nneg.
    logic2<ieee_and>(image, record, kLogic, S::p2_c, S::p2_ones, TARGET(168, p2_co));
}
VELTA_EXPORT void execute_169(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p3_c, S::p3_ones, TARGET(169, p3_co));
}
VELTA_EXPORT void execute_170(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p4_c, S::p4_ones, TARGET(170, p4_co));
}
VELTA_EXPORT void execute_171(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p1_c, S::p1_ones, TARGET(171, p1_co));
}
VELTA_EXPORT void execute_172(uint8_t* image, uint8_t* record) {
    // p2_s10 ANDs the sign bit 47 with p2_nb46, the XOR of bit 46 and lit::k360. It is one of the
    // two inputs of p2_do.
    logic2<ieee_and>(image, record, kLogic, S::p2_sgn, S::p2_nb46, TARGET(172, p2_s10));
}
VELTA_EXPORT void execute_173(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p3_sgn, S::p3_nb46, TARGET(173, p3_s10));
}
VELTA_EXPORT void execute_174(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p4_sgn, S::p4_nb46, TARGET(174, p4_s10));
}
VELTA_EXPORT void execute_175(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p1_sgn, S::p1_nb46, TARGET(175, p1_s10));
}
VELTA_EXPORT void execute_176(uint8_t*, uint8_t* record) {
    // out_d is dif_k1 or dif_k2, chosen by dif_nneg. Each is either a literal or dif_32, which is
    // bits 31 to 0 of r4 - r2.
    mux(record, S::dif_nneg, S::dif_k1, S::dif_k2, 32, TARGET(176, out_d));
}
VELTA_EXPORT void execute_177(uint8_t*, uint8_t* record) {
    presenting_gate(record, kCtl, TARGET(177, out_d_vld));
}
VELTA_EXPORT void execute_178(uint8_t*, uint8_t* record) {
    hold(record, S::b_vld, S::b_vld_reg, TARGET(178, b_eff_vld));
}
VELTA_EXPORT void execute_179(uint8_t*, uint8_t* record) {
    mux(record, S::b_vld, S::b_in, S::b_reg, 32, TARGET(179, b_eff));
}
VELTA_EXPORT void execute_180(uint8_t*, uint8_t* record) {
    // out_s is sum_k1 or sum_k2, chosen by sum_nneg. Each is either a literal or sum_32, which is
    // bits 31 to 0 of r3 + r1.
    mux(record, S::sum_nneg, S::sum_k1, S::sum_k2, 32, TARGET(180, out_s));
}
VELTA_EXPORT void execute_181(uint8_t*, uint8_t* record) {
    presenting_gate(record, kCtl, TARGET(181, out_s_vld));
}
VELTA_EXPORT void execute_182(uint8_t*, uint8_t* record) {
    hold(record, S::ph_vld, S::ph_vld_reg, TARGET(182, ph_eff_vld));
}
VELTA_EXPORT void execute_183(uint8_t*, uint8_t* record) {
    // ph_eff is the phase that idx and frac are sliced from (execute_354 and execute_319).
    mux(record, S::ph_vld, S::ph_in, S::ph_reg, 16, TARGET(183, ph_eff));
}
VELTA_EXPORT void execute_184(uint8_t*, uint8_t* record) {
    // Bits 47 and 46 of p4, the two bits above the 32 bits that r4 keeps.
    slice(record, S::p4, bit(48, 47), 2, TARGET(184, p4_top));
}
VELTA_EXPORT void execute_185(uint8_t*, uint8_t* record) {
    slice(record, S::p1, bit(48, 47), 2, TARGET(185, p1_top));
}
VELTA_EXPORT void execute_186(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::ib_t, lit::k186, TARGET(186, ib_nt));
}
VELTA_EXPORT void execute_187(uint8_t*, uint8_t* record) {
    slice(record, S::p2, bit(48, 47), 2, TARGET(187, p2_top));
}
VELTA_EXPORT void execute_188(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::ia_t, lit::k188, TARGET(188, ia_nt));
}
VELTA_EXPORT void execute_189(uint8_t*, uint8_t* record) {
    slice(record, S::p3, bit(48, 47), 2, TARGET(189, p3_top));
}
VELTA_EXPORT void execute_190(uint8_t*, uint8_t* record) {
    // Bits 45 to 14 of the 48-bit product, which is the product shifted right by 14 and cut to 32
    // bits. The rounding add in execute_191 works on this slice.
    slice(record, S::p4, bit(48, 45), 32, TARGET(190, p4_mid));
}
VELTA_EXPORT void execute_191(uint8_t* image, uint8_t* record) {
    // 32-bit unsigned add of p4_mid and the round bit. p4_c (execute_125) then pairs bit 45, the
    // top of p4_mid, with r4's bit 31 after this add.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::p4_mid), signal_operand(record, S::p4_rnd32), 32, TARGET(191, r4));
}
VELTA_EXPORT void execute_192(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::p4_ovf, lit::k192, S::r4_reg, 32, TARGET(192, r4_k1));
}
VELTA_EXPORT void execute_193(uint8_t*, uint8_t* record) {
    // r4_sat is r4_k1 or r4_k2, chosen by p4_nneg. r4_k1 is lit::k192 or r4_reg, on p4_ovf, and
    // r4_k2 is lit::k216 or r4_reg, on p4_neg.
    mux(record, S::p4_nneg, S::r4_k1, S::r4_k2, 32, TARGET(193, r4_sat));
}
VELTA_EXPORT void execute_194(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::ca_ovf, lit::k194, S::ca_r, 16, TARGET(194, ca_k1));
}
// da_c is all 17 bits of da; the slice only renames the vector for the multiplier.
VELTA_EXPORT void execute_195(uint8_t*, uint8_t* record) { slice(record, S::da, bit(17, 16), 17, TARGET(195, da_c)); }
VELTA_EXPORT void execute_196(uint8_t*, uint8_t* record) {
    slice(record, S::frac_23, bit(23, 5), 6, TARGET(196, fa));
}
VELTA_EXPORT void execute_197(uint8_t* image, uint8_t* record) {
    // The 17-bit difference times the 6-bit fraction needs 23 bits (17 + 6), so the product is
    // kept whole before the divide by 64.
    mul_zero_extended(image, record, kNumeric, S::da_c, signal_operand(record, S::fa), 23, TARGET(197, pa));
}
VELTA_EXPORT void execute_198(uint8_t*, uint8_t* record) {
    // Bits 22 to 6 are the product divided by 64. Bit 6 is the kept LSB, bit 5 is the half bit and
    // bits 4 to 0 are the rest; execute_322, execute_265 and execute_321 take these for rounding.
    slice(record, S::pa, bit(23, 22), 17, TARGET(198, pa_hi));
}
VELTA_EXPORT void execute_199(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::cb_ovf, lit::k199, S::cb_r, 16, TARGET(199, cb_k1));
}
VELTA_EXPORT void execute_200(uint8_t* image, uint8_t* record) {
    // Adds the round bit to the truncated step. The 17-bit unsigned add works modulo 2^17, and sa
    // is read as signed again in execute_310.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::pa_hi), signal_operand(record, S::pa_rnd17), 17, TARGET(200, sa));
}
VELTA_EXPORT void execute_201(uint8_t*, uint8_t* record) {
    slice(record, S::b_48, bit(48, 31), 32, TARGET(201, p2_x));
}
VELTA_EXPORT void execute_202(uint8_t*, uint8_t* record) {
    slice(record, S::ca_48, bit(48, 15), 16, TARGET(202, p2_y));
}
VELTA_EXPORT void execute_203(uint8_t* image, uint8_t* record) {
    // 32 x 16 signed product in 48 bits. From the slices, p1 = a*ca, p2 = b*ca, p3 = b*cb and p4 =
    // a*cb.
    mul(image, record, kNumeric, S::p2_x, S::p2_y, 48, TARGET(203, p2));
}
VELTA_EXPORT void execute_204(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::cb_neg, lit::k204, S::cb_r, 16, TARGET(204, cb_k2));
}
VELTA_EXPORT void execute_205(uint8_t*, uint8_t* record) { slice(record, S::db, bit(17, 16), 17, TARGET(205, db_c)); }
VELTA_EXPORT void execute_206(uint8_t*, uint8_t* record) {
    slice(record, S::frac_23, bit(23, 5), 6, TARGET(206, fb));
}
VELTA_EXPORT void execute_207(uint8_t* image, uint8_t* record) {
    // Table B path: the same 23-bit product of db and the fraction as pa, sliced and rounded the
    // same way.
    mul_zero_extended(image, record, kNumeric, S::db_c, signal_operand(record, S::fb), 23, TARGET(207, pb));
}
VELTA_EXPORT void execute_208(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::p1_ovf, lit::k208, S::r1_reg, 32, TARGET(208, r1_k1));
}
VELTA_EXPORT void execute_209(uint8_t*, uint8_t* record) {
    slice(record, S::pb, bit(23, 22), 17, TARGET(209, pb_hi));
}
VELTA_EXPORT void execute_210(uint8_t* image, uint8_t* record) {
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::pb_hi), signal_operand(record, S::pb_rnd17), 17, TARGET(210, sb));
}
VELTA_EXPORT void execute_211(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::sum_ovf, lit::k211, S::sum_32, 32, TARGET(211, sum_k1));
}
VELTA_EXPORT void execute_212(uint8_t* image, uint8_t* record) {
    // 16-bit unsigned add of the halved ia and its round bit, taken modulo 2^16. ca_r_s is read
    // from bit 15 of the result.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::ia_m), signal_operand(record, S::ia_rnd16), 16, TARGET(212, ca_r));
}
VELTA_EXPORT void execute_213(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::dif_ovf, lit::k213, S::dif_32, 32, TARGET(213, dif_k1));
}
VELTA_EXPORT void execute_214(uint8_t* image, uint8_t* record) {
    // Example: ib = 65535 gives ib_m = 32767 and ib_rnd = 1, since bits 1 and 0 are both set. cb_r
    // = 32768 then has bit 15 set even though ib's sign bit 17 is 0, and the cb flags combine
    // cb_r_s, ib_s and ib_t to detect this.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::ib_m), signal_operand(record, S::ib_rnd16), 16, TARGET(214, cb_r));
}
VELTA_EXPORT void execute_215(uint8_t*, uint8_t* record) {
    slice(record, S::p1, bit(48, 45), 32, TARGET(215, p1_mid));
}
VELTA_EXPORT void execute_216(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::p4_neg, lit::k216, S::r4_reg, 32, TARGET(216, r4_k2));
}
VELTA_EXPORT void execute_217(uint8_t*, uint8_t* record) {
    slice(record, S::p2, bit(48, 45), 32, TARGET(217, p2_mid));
}
VELTA_EXPORT void execute_218(uint8_t* image, uint8_t* record) {
    // r1 is bits 45 to 14 of a*ca plus the round bit. Example: a product of 24576 (3 * 8192) has
    // bits 14 and 13 set and bits 12 to 0 clear, so p1_mid = 1, p1_rnd = 1 and r1 = 2, the even
    // neighbour of 1.5.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::p1_mid), signal_operand(record, S::p1_rnd32), 32, TARGET(218, r1));
}
VELTA_EXPORT void execute_219(uint8_t*, uint8_t* record) {
    // r1_sat chooses between r1_k1 and r1_k2 on p1_nneg. r1_k1 is lit::k208 or r1_reg, on p1_ovf,
    // and r1_k2 is lit::k240 or r1_reg, on p1_neg.
    mux(record, S::p1_nneg, S::r1_k1, S::r1_k2, 32, TARGET(219, r1_sat));
}
VELTA_EXPORT void execute_220(uint8_t*, uint8_t* record) {
    // Bits 31 to 0 of the 33-bit sum, which out_s carries when neither sum_ovf nor sum_neg brings
    // in a literal.
    slice(record, S::sum, bit(33, 31), 32, TARGET(220, sum_32));
}
VELTA_EXPORT void execute_221(uint8_t*, uint8_t* record) {
    slice(record, S::dif, bit(33, 31), 32, TARGET(221, dif_32));
}
VELTA_EXPORT void execute_222(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::p2_neg, lit::k222, S::r2_reg, 32, TARGET(222, r2_k2));
}
VELTA_EXPORT void execute_223(uint8_t* image, uint8_t* record) {
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::p2_mid), signal_operand(record, S::p2_rnd32), 32, TARGET(223, r2));
}
VELTA_EXPORT void execute_224(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::p2_ovf, lit::k224, S::r2_reg, 32, TARGET(224, r2_k1));
}
VELTA_EXPORT void execute_225(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::sum_neg, lit::k225, S::sum_32, 32, TARGET(225, sum_k2));
}
VELTA_EXPORT void execute_226(uint8_t*, uint8_t* record) {
    mux(record, S::p2_nneg, S::r2_k1, S::r2_k2, 32, TARGET(226, r2_sat));
}
VELTA_EXPORT void execute_227(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::dif_neg, lit::k227, S::dif_32, 32, TARGET(227, dif_k2));
}
VELTA_EXPORT void execute_228(uint8_t*, uint8_t* record) {
    slice(record, S::b_48, bit(48, 31), 32, TARGET(228, p3_x));
}
VELTA_EXPORT void execute_229(uint8_t*, uint8_t* record) {
    slice(record, S::cb_48, bit(48, 15), 16, TARGET(229, p3_y));
}
VELTA_EXPORT void execute_230(uint8_t* image, uint8_t* record) {
    mul(image, record, kNumeric, S::p3_x, S::p3_y, 48, TARGET(230, p3));
}
VELTA_EXPORT void execute_231(uint8_t*, uint8_t* record) {
    slice(record, S::p3, bit(48, 45), 32, TARGET(231, p3_mid));
}
VELTA_EXPORT void execute_232(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::p3_neg, lit::k232, S::r3_reg, 32, TARGET(232, r3_k2));
}
VELTA_EXPORT void execute_233(uint8_t* image, uint8_t* record) {
    // r3 is rounded like r1 and r4, with the round bit from execute_251 widened by execute_365.
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::p3_mid), signal_operand(record, S::p3_rnd32), 32, TARGET(233, r3));
}
VELTA_EXPORT void execute_234(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::p3_ovf, lit::k234, S::r3_reg, 32, TARGET(234, r3_k1));
}
VELTA_EXPORT void execute_235(uint8_t*, uint8_t* record) {
    mux(record, S::p3_nneg, S::r3_k1, S::r3_k2, 32, TARGET(235, r3_sat));
}
VELTA_EXPORT void execute_236(uint8_t*, uint8_t* record) {
    slice(record, S::a_48, bit(48, 31), 32, TARGET(236, p4_x));
}
VELTA_EXPORT void execute_237(uint8_t*, uint8_t* record) {
    slice(record, S::cb_48, bit(48, 15), 16, TARGET(237, p4_y));
}
VELTA_EXPORT void execute_238(uint8_t* image, uint8_t* record) {
    mul(image, record, kNumeric, S::p4_x, S::p4_y, 48, TARGET(238, p4));
}
VELTA_EXPORT void execute_239(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::ca_neg, lit::k239, S::ca_r, 16, TARGET(239, ca_k2));
}
VELTA_EXPORT void execute_240(uint8_t* image, uint8_t* record) {
    muxk(image, record, S::p1_neg, lit::k240, S::r1_reg, 32, TARGET(240, r1_k2));
}
VELTA_EXPORT void execute_241(uint8_t*, uint8_t* record) {
    slice(record, S::a_48, bit(48, 31), 32, TARGET(241, p1_x));
}
VELTA_EXPORT void execute_242(uint8_t*, uint8_t* record) {
    slice(record, S::ca_48, bit(48, 15), 16, TARGET(242, p1_y));
}
VELTA_EXPORT void execute_243(uint8_t* image, uint8_t* record) {
    mul(image, record, kNumeric, S::p1_x, S::p1_y, 48, TARGET(243, p1));
}
VELTA_EXPORT void execute_244(uint8_t* image, uint8_t* record) {
    // cb_u2 is the XOR of the ib sign with cb_c; cb_u3 ORs it with cb_r's bit 15.
    logic2<ieee_xor>(image, record, kLogic, S::ib_s, S::cb_c, TARGET(244, cb_u2));
}
VELTA_EXPORT void execute_245(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p2_dz_r, lit::k245, TARGET(245, p2_ndz));
}
VELTA_EXPORT void execute_246(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p3_dz_r, lit::k246, TARGET(246, p3_ndz));
}
VELTA_EXPORT void execute_247(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p4_dz_r, lit::k247, TARGET(247, p4_ndz));
}
VELTA_EXPORT void execute_248(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p1_dz_r, lit::k248, TARGET(248, p1_ndz));
}
VELTA_EXPORT void execute_249(uint8_t* image, uint8_t* record) {
    logic2<ieee_xor>(image, record, kLogic, S::ia_s, S::ca_c, TARGET(249, ca_u2));
}
VELTA_EXPORT void execute_250(uint8_t* image, uint8_t* record) {
    // Example: da = 3 and frac = 32 give pa = 96. Bits 22 to 6 give pa_hi = 1, and bits 6 and 5
    // are both set, so pa_rnd = 1 and sa = 2, the even neighbour of 3 * 32 / 64 = 1.5.
    logic2<ieee_and>(image, record, kLogic, S::pa_ls, S::pa_b5, TARGET(250, pa_rnd));
}
VELTA_EXPORT void execute_251(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p3_ls, S::p3_rb, TARGET(251, p3_rnd));
}
VELTA_EXPORT void execute_252(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::pb_ls, S::pb_b5, TARGET(252, pb_rnd));
}
VELTA_EXPORT void execute_253(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p4_ls, S::p4_rb, TARGET(253, p4_rnd));
}
VELTA_EXPORT void execute_254(uint8_t* image, uint8_t* record) {
    // Halving drops only bit 0, so bit 0 is the half bit and bit 1 is the kept LSB. ia = 5 gives
    // ia_rnd = 0 and a result of 2 (from 2.5); ia = 7 gives ia_rnd = 1 and a result of 4 (from
    // 3.5).
    logic2<ieee_and>(image, record, kLogic, S::ia_b1, S::ia_b0, TARGET(254, ia_rnd));
}
VELTA_EXPORT void execute_255(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::ib_b1, S::ib_b0, TARGET(255, ib_rnd));
}
VELTA_EXPORT void execute_256(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p1_ls, S::p1_rb, TARGET(256, p1_rnd));
}
VELTA_EXPORT void execute_257(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p2_ls, S::p2_rb, TARGET(257, p2_rnd));
}
VELTA_EXPORT void execute_258(uint8_t*, uint8_t* record) { elem(record, S::pb, bit(23, 5), TARGET(258, pb_b5)); }
VELTA_EXPORT void execute_259(uint8_t*, uint8_t* record) { elem(record, S::ia, bit(18, 0), TARGET(259, ia_b0)); }
VELTA_EXPORT void execute_260(uint8_t*, uint8_t* record) { elem(record, S::ib, bit(18, 0), TARGET(260, ib_b0)); }
// Bit 13, the highest bit below the kept bits 45 to 14, is the half bit of the rounding at bit 14.
VELTA_EXPORT void execute_261(uint8_t*, uint8_t* record) { elem(record, S::p1, bit(48, 13), TARGET(261, p1_rb)); }
VELTA_EXPORT void execute_262(uint8_t*, uint8_t* record) { elem(record, S::p2, bit(48, 13), TARGET(262, p2_rb)); }
VELTA_EXPORT void execute_263(uint8_t*, uint8_t* record) { elem(record, S::p3, bit(48, 13), TARGET(263, p3_rb)); }
VELTA_EXPORT void execute_264(uint8_t*, uint8_t* record) { elem(record, S::p4, bit(48, 13), TARGET(264, p4_rb)); }
VELTA_EXPORT void execute_265(uint8_t*, uint8_t* record) { elem(record, S::pa, bit(23, 5), TARGET(265, pa_b5)); }
VELTA_EXPORT void execute_266(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::pb_lo, 5, lit::k266, lit::k266a, lit::k266b, TARGET(266, pb_st));
}
VELTA_EXPORT void execute_267(uint8_t* image, uint8_t* record) {
    // eqk compares the 13 bits below the half bit (12 to 0) with the lit::k267 set, and p1_ls ORs
    // the result with the kept LSB.
    eqk(image, record, S::p1_lo, 13, lit::k267, lit::k267a, lit::k267b, TARGET(267, p1_st));
}
VELTA_EXPORT void execute_268(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::p2_lo, 13, lit::k268, lit::k268a, lit::k268b, TARGET(268, p2_st));
}
VELTA_EXPORT void execute_269(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::p3_lo, 13, lit::k269, lit::k269a, lit::k269b, TARGET(269, p3_st));
}
VELTA_EXPORT void execute_270(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::p4_lo, 13, lit::k270, lit::k270a, lit::k270b, TARGET(270, p4_st));
}
VELTA_EXPORT void execute_271(uint8_t* image, uint8_t* record) {
    addsub<qel_ieee_numeric_std_signed_subtract>(image, record, kNumeric, signal_operand(record, S::tb1_17), signal_operand(record, S::tb0_17), 17, TARGET(271, db));
}
VELTA_EXPORT void execute_272(uint8_t* image, uint8_t* record) {
    // ia = q0 + the rounded step, both sign-extended to 18 bits, one more than the 17 bits of the
    // difference path.
    addsub<qel_ieee_numeric_std_signed_add>(image, record, kNumeric, signal_operand(record, S::sa_18), signal_operand(record, S::ta0_18), 18, TARGET(272, ia));
}
VELTA_EXPORT void execute_273(uint8_t* image, uint8_t* record) {
    addsub<qel_ieee_numeric_std_signed_add>(image, record, kNumeric, signal_operand(record, S::sb_18), signal_operand(record, S::tb0_18), 18, TARGET(273, ib));
}
VELTA_EXPORT void execute_274(uint8_t* image, uint8_t* record) {
    // 33-bit signed sum of r3_sat and r1_sat. It is one bit wider than the operands, so the exact
    // sum of two 32-bit values always fits.
    addsub<qel_ieee_numeric_std_signed_add>(image, record, kNumeric, signal_operand(record, S::sum_l), signal_operand(record, S::sum_r), 33, TARGET(274, sum));
}
VELTA_EXPORT void execute_275(uint8_t* image, uint8_t* record) {
    // dif = r4_sat - r2_sat, exact in 33 bits for the same reason.
    addsub<qel_ieee_numeric_std_signed_subtract>(image, record, kNumeric, signal_operand(record, S::dif_l), signal_operand(record, S::dif_r), 33, TARGET(275, dif));
}
VELTA_EXPORT void execute_276(uint8_t* image, uint8_t* record) {
    // da = q1 - q0 from the table A outputs, each sign-extended to 17 bits before the subtract.
    addsub<qel_ieee_numeric_std_signed_subtract>(image, record, kNumeric, signal_operand(record, S::ta1_17), signal_operand(record, S::ta0_17), 17, TARGET(276, da));
}
VELTA_EXPORT void execute_277(uint8_t* image, uint8_t* record) {
    eqk(image, record, S::pa_lo, 5, lit::k277, lit::k277a, lit::k277b, TARGET(277, pa_st));
}
VELTA_EXPORT void execute_278(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::pb_b6, S::pb_st, TARGET(278, pb_ls));
}
VELTA_EXPORT void execute_279(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p2_lsb, S::p2_st, TARGET(279, p2_ls));
}
VELTA_EXPORT void execute_280(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p3_lsb, S::p3_st, TARGET(280, p3_ls));
}
VELTA_EXPORT void execute_281(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p4_lsb, S::p4_st, TARGET(281, p4_ls));
}
VELTA_EXPORT void execute_282(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p1_lsb, S::p1_st, TARGET(282, p1_ls));
}
VELTA_EXPORT void execute_283(uint8_t* image, uint8_t* record) {
    // pa_ls ORs the kept LSB, bit 6, with the eqk result on bits 4 to 0. pa_rnd (execute_250)
    // requires both it and the half bit.
    logic2<ieee_or>(image, record, kLogic, S::pa_b6, S::pa_st, TARGET(283, pa_ls));
}
// Bit 47 of each product, registered as p*_sgn_r at the end of st4.
VELTA_EXPORT void execute_284(uint8_t*, uint8_t* record) { elem(record, S::p1, bit(48, 47), TARGET(284, p1_sgn)); }
VELTA_EXPORT void execute_285(uint8_t*, uint8_t* record) { elem(record, S::p2, bit(48, 47), TARGET(285, p2_sgn)); }
VELTA_EXPORT void execute_286(uint8_t*, uint8_t* record) { elem(record, S::p3, bit(48, 47), TARGET(286, p3_sgn)); }
VELTA_EXPORT void execute_287(uint8_t*, uint8_t* record) { elem(record, S::p4, bit(48, 47), TARGET(287, p4_sgn)); }
VELTA_EXPORT void execute_288(uint8_t* image, uint8_t* record) {
    // p3_u3 ORs the registered p3_co with p3_u2. p3_neg needs the XOR of p3_u3 and lit::k291
    // together with the registered sign.
    logic2<ieee_or>(image, record, kLogic, S::p3_co_r, S::p3_u2, TARGET(288, p3_u3));
}
VELTA_EXPORT void execute_289(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p4_co_r, S::p4_u2, TARGET(289, p4_u3));
}
VELTA_EXPORT void execute_290(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p2_u2, S::p2_nsg, TARGET(290, p2_u4));
}
VELTA_EXPORT void execute_291(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p3_u3, lit::k291, TARGET(291, p3_nu3));
}
VELTA_EXPORT void execute_292(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p3_u2, S::p3_nsg, TARGET(292, p3_u4));
}
VELTA_EXPORT void execute_293(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p4_u3, lit::k293, TARGET(293, p4_nu3));
}
VELTA_EXPORT void execute_294(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p4_u2, S::p4_nsg, TARGET(294, p4_u4));
}
VELTA_EXPORT void execute_295(uint8_t* image, uint8_t* record) {
    // cb_u7 ORs cb_pos with cb_nu6, the XOR of cb_u6 and lit::k149. It is one input of cb_nneg.
    logic2<ieee_or>(image, record, kLogic, S::cb_pos, S::cb_nu6, TARGET(295, cb_u7));
}
VELTA_EXPORT void execute_296(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p1_co_r, S::p1_u2, TARGET(296, p1_u3));
}
VELTA_EXPORT void execute_297(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p1_u3, lit::k297, TARGET(297, p1_nu3));
}
VELTA_EXPORT void execute_298(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p1_u2, S::p1_nsg, TARGET(298, p1_u4));
}
VELTA_EXPORT void execute_299(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p2_co_r, S::p2_u2, TARGET(299, p2_u3));
}
VELTA_EXPORT void execute_300(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p2_u3, lit::k300, TARGET(300, p2_nu3));
}
VELTA_EXPORT void execute_301(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p3_b46, lit::k301, TARGET(301, p3_nb46));
}
VELTA_EXPORT void execute_302(uint8_t* image, uint8_t* record) {
    // p3_nsg is the registered sign bit 47 XORed with lit::k302, and it gates p3_pos and p3_u4.
    logick<ieee_xor>(image, record, kLogic, S::p3_sgn_r, lit::k302, TARGET(302, p3_nsg));
}
VELTA_EXPORT void execute_303(uint8_t* image, uint8_t* record) {
    // The 1-bit round flag is zero-extended to 32 bits so unsigned_add can add it to p4_mid.
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::p4_rnd, 32, TARGET(303, p4_rnd32));
}
VELTA_EXPORT void execute_304(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::r4_s, lit::k304, TARGET(304, p4_ns));
}
VELTA_EXPORT void execute_305(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p4_b46, lit::k305, TARGET(305, p4_nb46));
}
VELTA_EXPORT void execute_306(uint8_t* image, uint8_t* record) {
    // Same widening for the table B step, to 17 bits for execute_210.
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::pb_rnd, 17, TARGET(306, pb_rnd17));
}
VELTA_EXPORT void execute_307(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p4_sgn_r, lit::k307, TARGET(307, p4_nsg));
}
VELTA_EXPORT void execute_308(uint8_t* image, uint8_t* record) {
    // ta_q0 is used twice: sign-extended to 18 bits here for the final sum, and to 17 bits in
    // execute_315 for the difference.
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::ta_q0, 18, TARGET(308, ta0_18));
}
VELTA_EXPORT void execute_309(uint8_t* image, uint8_t* record) {
    // out_s pairs r3 with r1, and out_d pairs r4 with r2. Each saturated result is sign-extended
    // to 33 bits so the add and subtract in execute_274 and execute_275 are exact.
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::r3_sat, 33, TARGET(309, sum_l));
}
VELTA_EXPORT void execute_310(uint8_t* image, uint8_t* record) {
    // sa comes from an unsigned add but is sign-extended here, so its bit 16 is treated as the
    // sign of the step.
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::sa, 18, TARGET(310, sa_18));
}
VELTA_EXPORT void execute_311(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::r1_sat, 33, TARGET(311, sum_r));
}
VELTA_EXPORT void execute_312(uint8_t* image, uint8_t* record) {
    // sum_n31 is bit 31 XORed with lit::k312; sum_neg in execute_374 ANDs it with bit 32.
    logick<ieee_xor>(image, record, kLogic, S::sum_b31, lit::k312, TARGET(312, sum_n31));
}
VELTA_EXPORT void execute_313(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::r4_sat, 33, TARGET(313, dif_l));
}
VELTA_EXPORT void execute_314(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::p1_rnd, 32, TARGET(314, p1_rnd32));
}
VELTA_EXPORT void execute_315(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::ta_q0, 17, TARGET(315, ta0_17));
}
VELTA_EXPORT void execute_316(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::r2_sat, 33, TARGET(316, dif_r));
}
VELTA_EXPORT void execute_317(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::dif_b31, lit::k317, TARGET(317, dif_n31));
}
VELTA_EXPORT void execute_318(uint8_t* image, uint8_t* record) {
    // The stage-2 round bit, zero-extended to 16 bits for the add that forms ca_r.
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::ia_rnd_r, 16, TARGET(318, ia_rnd16));
}
VELTA_EXPORT void execute_319(uint8_t*, uint8_t* record) {
    // frac is bits 5 to 0 of ph_eff, the phase modulo 64: phase 4660 gives 52.
    slice(record, S::ph_eff, bit(16, 5), 6, TARGET(319, frac));
}
VELTA_EXPORT void execute_320(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::ca_r_s, lit::k320, TARGET(320, ca_ns));
}
// Bits 4 to 0 of pa, below the half bit; only their eqk result reaches the rounding.
VELTA_EXPORT void execute_321(uint8_t*, uint8_t* record) { slice(record, S::pa, bit(23, 4), 5, TARGET(321, pa_lo)); }
VELTA_EXPORT void execute_322(uint8_t*, uint8_t* record) { elem(record, S::pa, bit(23, 6), TARGET(322, pa_b6)); }
VELTA_EXPORT void execute_323(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::ia_s, lit::k323, TARGET(323, ia_ns));
}
VELTA_EXPORT void execute_324(uint8_t* image, uint8_t* record) {
    // ca_u1 ORs ca_r's bit 15 with ia_nt, the XOR of ia bit 16 and lit::k188. ca_u6 ANDs it with
    // the ia sign.
    logic2<ieee_or>(image, record, kLogic, S::ca_r_s, S::ia_nt, TARGET(324, ca_u1));
}
VELTA_EXPORT void execute_325(uint8_t*, uint8_t* record) { slice(record, S::pb, bit(23, 4), 5, TARGET(325, pb_lo)); }
VELTA_EXPORT void execute_326(uint8_t*, uint8_t* record) { elem(record, S::pb, bit(23, 6), TARGET(326, pb_b6)); }
VELTA_EXPORT void execute_327(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::tb_q0, 18, TARGET(327, tb0_18));
}
VELTA_EXPORT void execute_328(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::r1_s, lit::k328, TARGET(328, p1_ns));
}
VELTA_EXPORT void execute_329(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::sb, 18, TARGET(329, sb_18));
}
// Bit 1 of ia, the LSB of the halved value that ia_m keeps.
VELTA_EXPORT void execute_330(uint8_t*, uint8_t* record) { elem(record, S::ia, bit(18, 1), TARGET(330, ia_b1)); }
VELTA_EXPORT void execute_331(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::ib_rnd_r, 16, TARGET(331, ib_rnd16));
}
VELTA_EXPORT void execute_332(uint8_t*, uint8_t* record) { elem(record, S::ib, bit(18, 1), TARGET(332, ib_b1)); }
VELTA_EXPORT void execute_333(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::cb_r_s, lit::k333, TARGET(333, cb_ns));
}
VELTA_EXPORT void execute_334(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p1_b46, lit::k334, TARGET(334, p1_nb46));
}
VELTA_EXPORT void execute_335(uint8_t* image, uint8_t* record) {
    // tb_q1 and tb_q0 are sign-extended to 17 bits so that db = tb_q1 - tb_q0 is formed signed in
    // execute_271.
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::tb_q1, 17, TARGET(335, tb1_17));
}
VELTA_EXPORT void execute_336(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::ib_s, lit::k336, TARGET(336, ib_ns));
}
VELTA_EXPORT void execute_337(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::cb_r_s, S::ib_nt, TARGET(337, cb_u1));
}
VELTA_EXPORT void execute_338(uint8_t*, uint8_t* record) {
    // Bits 12 to 0 of p1, the sticky part below the half bit 13.
    slice(record, S::p1, bit(48, 12), 13, TARGET(338, p1_lo));
}
// Bit 45 is the top bit kept in p1_mid, bit 14 its LSB, and bit 46 the first bit above it. p1_c,
// p1_ls and p1_nb46 use these three bits respectively.
VELTA_EXPORT void execute_339(uint8_t*, uint8_t* record) { elem(record, S::p1, bit(48, 45), TARGET(339, p1_msb)); }
VELTA_EXPORT void execute_340(uint8_t*, uint8_t* record) { elem(record, S::p1, bit(48, 14), TARGET(340, p1_lsb)); }
VELTA_EXPORT void execute_341(uint8_t*, uint8_t* record) { elem(record, S::p1, bit(48, 46), TARGET(341, p1_b46)); }
VELTA_EXPORT void execute_342(uint8_t*, uint8_t* record) {
    slice(record, S::p2, bit(48, 12), 13, TARGET(342, p2_lo));
}
VELTA_EXPORT void execute_343(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p1_sgn_r, lit::k343, TARGET(343, p1_nsg));
}
VELTA_EXPORT void execute_344(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::tb_q0, 17, TARGET(344, tb0_17));
}
VELTA_EXPORT void execute_345(uint8_t*, uint8_t* record) { elem(record, S::p2, bit(48, 45), TARGET(345, p2_msb)); }
VELTA_EXPORT void execute_346(uint8_t*, uint8_t* record) { elem(record, S::p2, bit(48, 14), TARGET(346, p2_lsb)); }
VELTA_EXPORT void execute_347(uint8_t*, uint8_t* record) { elem(record, S::p2, bit(48, 46), TARGET(347, p2_b46)); }
VELTA_EXPORT void execute_348(uint8_t*, uint8_t* record) {
    slice(record, S::p3, bit(48, 12), 13, TARGET(348, p3_lo));
}
VELTA_EXPORT void execute_349(uint8_t*, uint8_t* record) { elem(record, S::p3, bit(48, 45), TARGET(349, p3_msb)); }
VELTA_EXPORT void execute_350(uint8_t*, uint8_t* record) { elem(record, S::p3, bit(48, 14), TARGET(350, p3_lsb)); }
VELTA_EXPORT void execute_351(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::r3_s, lit::k351, TARGET(351, p3_ns));
}
VELTA_EXPORT void execute_352(uint8_t*, uint8_t* record) { elem(record, S::p3, bit(48, 46), TARGET(352, p3_b46)); }
VELTA_EXPORT void execute_353(uint8_t*, uint8_t* record) {
    slice(record, S::p4, bit(48, 12), 13, TARGET(353, p4_lo));
}
VELTA_EXPORT void execute_354(uint8_t*, uint8_t* record) {
    // idx is bits 15 to 6 of ph_eff, the phase divided by 64: phase 4660 gives 72, and phase 65535
    // gives 1023, the largest index.
    slice(record, S::ph_eff, bit(16, 15), 10, TARGET(354, idx));
}
VELTA_EXPORT void execute_355(uint8_t*, uint8_t* record) { elem(record, S::p4, bit(48, 45), TARGET(355, p4_msb)); }
VELTA_EXPORT void execute_356(uint8_t*, uint8_t* record) { elem(record, S::p4, bit(48, 14), TARGET(356, p4_lsb)); }
VELTA_EXPORT void execute_357(uint8_t*, uint8_t* record) { elem(record, S::p4, bit(48, 46), TARGET(357, p4_b46)); }
VELTA_EXPORT void execute_358(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::p2_rnd, 32, TARGET(358, p2_rnd32));
}
VELTA_EXPORT void execute_359(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::r2_s, lit::k359, TARGET(359, p2_ns));
}
VELTA_EXPORT void execute_360(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p2_b46, lit::k360, TARGET(360, p2_nb46));
}
VELTA_EXPORT void execute_361(uint8_t* image, uint8_t* record) {
    logick<ieee_xor>(image, record, kLogic, S::p2_sgn_r, lit::k361, TARGET(361, p2_nsg));
}
VELTA_EXPORT void execute_362(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::pa_rnd, 17, TARGET(362, pa_rnd17));
}
VELTA_EXPORT void execute_363(uint8_t* image, uint8_t* record) {
    // ca_u7 ORs ca_pos with ca_nu6, and it is one input of ca_nneg.
    logic2<ieee_or>(image, record, kLogic, S::ca_pos, S::ca_nu6, TARGET(363, ca_u7));
}
VELTA_EXPORT void execute_364(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, S::ta_q1, 17, TARGET(364, ta1_17));
}
VELTA_EXPORT void execute_365(uint8_t* image, uint8_t* record) {
    resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, S::p3_rnd, 32, TARGET(365, p3_rnd32));
}
VELTA_EXPORT void execute_366(uint8_t* image, uint8_t* record) {
    // cb_neg needs both cb_u6 and cb_nu5. It selects lit::k204 into cb_k2 and is one half of
    // cb_ovf.
    logic2<ieee_and>(image, record, kLogic, S::cb_u6, S::cb_nu5, TARGET(366, cb_neg));
}
VELTA_EXPORT void execute_367(uint8_t* image, uint8_t* record) {
    // p1_neg ANDs the registered sign with p1_nu3, the XOR of p1_u3 and lit::k297. It selects
    // lit::k240 into r1_k2 and is one half of p1_ovf.
    logic2<ieee_and>(image, record, kLogic, S::p1_sgn_r, S::p1_nu3, TARGET(367, p1_neg));
}
VELTA_EXPORT void execute_368(uint8_t* image, uint8_t* record) {
    // p2_nneg ORs p2_u4 (p2_u2 or p2_nsg) with the registered p2_co, and it makes r2_sat choose
    // between r2_k1 and r2_k2.
    logic2<ieee_or>(image, record, kLogic, S::p2_u4, S::p2_co_r, TARGET(368, p2_nneg));
}
VELTA_EXPORT void execute_369(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p2_sgn_r, S::p2_nu3, TARGET(369, p2_neg));
}
VELTA_EXPORT void execute_370(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p3_u4, S::p3_co_r, TARGET(370, p3_nneg));
}
VELTA_EXPORT void execute_371(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p3_sgn_r, S::p3_nu3, TARGET(371, p3_neg));
}
VELTA_EXPORT void execute_372(uint8_t* image, uint8_t* record) {
    logic2<ieee_or>(image, record, kLogic, S::p4_u4, S::p4_co_r, TARGET(372, p4_nneg));
}
VELTA_EXPORT void execute_373(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::p4_sgn_r, S::p4_nu3, TARGET(373, p4_neg));
}
VELTA_EXPORT void execute_374(uint8_t* image, uint8_t* record) {
    // sum_neg needs bit 32 of the sum together with sum_n31, and it selects lit::k225 into sum_k2.
    logic2<ieee_and>(image, record, kLogic, S::sum_b32, S::sum_n31, TARGET(374, sum_neg));
}
VELTA_EXPORT void execute_375(uint8_t* image, uint8_t* record) {
    // dif_neg is the same test on the difference, and it selects lit::k227 into dif_k2.
    logic2<ieee_and>(image, record, kLogic, S::dif_b32, S::dif_n31, TARGET(375, dif_neg));
}
VELTA_EXPORT void execute_376(uint8_t* image, uint8_t* record) {
    logic2<ieee_and>(image, record, kLogic, S::ca_u6, S::ca_nu5, TARGET(376, ca_neg));
}
VELTA_EXPORT void execute_377(uint8_t* image, uint8_t* record) {
    // p1_nneg ORs p1_u4 with the registered p1_co, and it is the select of r1_sat.
    logic2<ieee_or>(image, record, kLogic, S::p1_u4, S::p1_co_r, TARGET(377, p1_nneg));
}

// ---- Table units -----------------------------------------------------------------

namespace {
// The std_logic_arith package offset, given to both table ROM offset sets.
constexpr uint32_t kConversions = layout::packages::ieee_std_logic_arith;
// Table A and table B differ only in their layout units; the same kConversions package serves
// both.
constexpr top::TableRomOffsets kTableA = VELTA_TABLE_ROM_OFFSETS(layout::units::table_rom_a, kConversions);
constexpr top::TableRomOffsets kTableB = VELTA_TABLE_ROM_OFFSETS(layout::units::table_rom_b, kConversions);
}  // namespace

// Both tables get their processes from one template: 38 to 40 for table A here, and 43 to 45 for
// table B on the next line, each bound to its own offsets.
VELTA_TABLE_ROM_PROCESSES(kTableA, 38, 39, 40)
VELTA_TABLE_ROM_PROCESSES(kTableB, 43, 44, 45)

// ---- Root: the 80-element harness bus of the phase (16) and a and b (32 each) --------

namespace {
// VELTA_ROOT_OFFSETS_3 receives the three field widths in order, and kRoot.bus_width() is read
// again by the stream stage below.
constexpr top::RootOffsets<3> kRoot = VELTA_ROOT_OFFSETS_3(layout::units::root, 16, 32, 32);
}  // namespace

// Root processes 378, 386, 387 and 388 are generated from kRoot.
VELTA_ROOT_PROCESSES_3(kRoot, 378, 386, 387, 388)

// ---- Stream stage ------------------------------------------------------------------

namespace {
// The stage's bus width is taken from kRoot.bus_width() rather than written out, so the stream
// stage follows any change to the root's field widths.
constexpr top::StreamStageOffsets kStage = VELTA_STREAM_STAGE_OFFSETS(layout::units::stream_stage,
                                                                      kRoot.bus_width());
using StageLogic = top::TableLogic<lit::and_table, lit::or_table, lit::not_table>;
}  // namespace

// Stream-stage processes 380 to 385, evaluating their logic through the and, or and not tables
// that StageLogic names.
VELTA_STREAM_STAGE_PROCESSES(kStage, StageLogic, 380, 381, 382, 383, 384, 385)
