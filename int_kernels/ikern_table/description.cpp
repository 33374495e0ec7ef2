// The ikern_table design: a root with the 80-element harness (phase, a, b),
// the stream stage, the kernel unit and its two table ROM units, with every
// value its image holds. docs/designs/ikern_table.md explains the wiring and
// the constants.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "int_kernels/common/ieee_description.h"
#include "int_kernels/common/unit_description.h"
#include "int_kernels/ikern_table/constants.h"
#include "kernel/design/description.h"
#include "kernel/design/unit_helpers.h"
#include "top/table_rom_unit.h"

using namespace velta::design;
using velta::design::bits;
using velta::ik::declare_kernel_ports;
using velta::ik::describe_next_state_codes;
using velta::ik::KernelPort;

namespace {

// Builds the kernel unit: its ports, its internal signals and their starting values, the process
// table with each process's targets and sensitivity, and the literals those processes use. The
// arithmetic it describes turns the phase into two table addresses one entry apart, interpolates a
// coefficient from each table, multiplies a and b by both coefficients, then saturates the four
// products and adds or subtracts them in pairs into out_s and out_d.
void describe_kernel_unit(Design& d) {
    // Every later reference to this unit goes through the name "kernel". The table instances in
    // velta_describe are placed under it and wired to the ta_* and tb_* signals declared below.
    Unit& u = d.unit("kernel");

    // Ports.
    declare_kernel_ports(u, {{KernelPort::Operand, "a", 32},
                             {KernelPort::Result, "out_d", 32},
                             {KernelPort::Operand, "b", 32},
                             {KernelPort::Result, "out_s", 32},
                             {KernelPort::Operand, "ph", 16}});

    // The operand registers start at their reset values, and the phase path
    // from ph_reg to the table addresses starts at phase 0, so that the
    // table units' address guards see no metavalue at time zero.
    const int64_t step = ikern_table::kPortStep;
    // Only the operand registers and the phase-to-address path get starting values from this map.
    // The port 1 side starts at the step rather than at 0, matching what the address processes
    // compute from idx = 0: idx_11 = 0, idx_n = 0 + 1 = 1, idx_n32 = 1, so ta_addr1 and tb_addr1
    // start at 1 while ta_addr0 and tb_addr0 start at 0. A change of kPortStep moves these four
    // values together with literal k140.
    const std::map<std::string, Bytes> initial = {
        {"a_reg", bits(0, 32)},     {"b_reg", bits(0, 32)},       {"ph_reg", bits(0, 16)},
        {"ph_eff", bits(0, 16)},    {"idx", bits(0, 10)},         {"idx_11", bits(0, 11)},
        {"idx_n", bits(step, 11)},  {"idx_32", bits(0, 32)},      {"idx_n32", bits(step, 32)},
        {"ta_addr0", bits(0, 11)},  {"ta_addr1", bits(step, 11)}, {"tb_addr0", bits(0, 11)},
        {"tb_addr1", bits(step, 11)},
    };

    // Internal signals, in declaration order.
    using R = SignalRow;
    // Widths follow the arithmetic. idx has 10 bits for the 1024 steps, and idx_n has 11 so that
    // idx = 1023 can reach the closing entry 1024. da and db have 17 bits because the difference
    // of two 16-bit table words spans -65535 to 65535. pa and pb have 23 bits, a 17-bit difference
    // times a 6-bit fraction. p1..p4 have 48 bits for a 32-bit operand times a 16-bit coefficient.
    // sum and dif have 33 bits so that INT32_MAX + INT32_MAX = 2^32 - 2 is still held exactly.
    declare_signals(u, {
        {"state", R::Vector, 5}, {"st1", R::StdLogic}, {"st1_b", R::Boolean}, {"a_eff", R::Vector, 32},
        {"a_reg", R::Vector, 32}, {"a_eff_vld", R::StdLogic}, {"a_vld_reg", R::StdLogic}, {"b_eff", R::Vector, 32},
        {"b_reg", R::Vector, 32}, {"b_eff_vld", R::StdLogic}, {"b_vld_reg", R::StdLogic}, {"ph_eff", R::Vector, 16},
        {"ph_reg", R::Vector, 16}, {"ph_eff_vld", R::StdLogic}, {"ph_vld_reg", R::StdLogic},
        {"ta_addr0", R::Vector, 11}, {"ta_ce0", R::StdLogic}, {"ta_q0", R::Vector, 16}, {"ta_addr1", R::Vector, 11},
        {"ta_ce1", R::StdLogic}, {"ta_q1", R::Vector, 16}, {"tb_addr0", R::Vector, 11}, {"tb_ce0", R::StdLogic},
        {"tb_q0", R::Vector, 16}, {"tb_addr1", R::Vector, 11}, {"tb_ce1", R::StdLogic}, {"tb_q1", R::Vector, 16},
        {"stall", R::Boolean}, {"frac", R::Vector, 6}, {"frac_reg", R::Vector, 6}, {"ia_s", R::Vector, 1},
        {"st2", R::StdLogic}, {"st2_b", R::Boolean}, {"ia_m", R::Vector, 16}, {"ia_t", R::Vector, 1},
        {"ia_rnd", R::Vector, 1}, {"ia_rnd_r", R::Vector, 1}, {"ib_s", R::Vector, 1}, {"ib_m", R::Vector, 16},
        {"ib_t", R::Vector, 1}, {"ib_rnd", R::Vector, 1}, {"ib_rnd_r", R::Vector, 1}, {"ca_sat", R::Vector, 16},
        {"ca", R::Vector, 16}, {"st3", R::StdLogic}, {"st3_b", R::Boolean}, {"cb_sat", R::Vector, 16},
        {"cb", R::Vector, 16}, {"p1_sgn", R::Vector, 1}, {"p1_sgn_r", R::Vector, 1}, {"st4", R::StdLogic},
        {"st4_b", R::Boolean}, {"r1", R::Vector, 32}, {"r1_reg", R::Vector, 32}, {"r1_s", R::Vector, 1},
        {"r1_s_r", R::Vector, 1}, {"p1_dz", R::Vector, 1}, {"p1_dz_r", R::Vector, 1}, {"p1_do", R::Vector, 1},
        {"p1_do_r", R::Vector, 1}, {"p1_co", R::Vector, 1}, {"p1_co_r", R::Vector, 1}, {"p2_sgn", R::Vector, 1},
        {"p2_sgn_r", R::Vector, 1}, {"r2", R::Vector, 32}, {"r2_reg", R::Vector, 32}, {"r2_s", R::Vector, 1},
        {"r2_s_r", R::Vector, 1}, {"p2_dz", R::Vector, 1}, {"p2_dz_r", R::Vector, 1}, {"p2_do", R::Vector, 1},
        {"p2_do_r", R::Vector, 1}, {"p2_co", R::Vector, 1}, {"p2_co_r", R::Vector, 1}, {"p3_sgn", R::Vector, 1},
        {"p3_sgn_r", R::Vector, 1}, {"r3", R::Vector, 32}, {"r3_reg", R::Vector, 32}, {"r3_s", R::Vector, 1},
        {"r3_s_r", R::Vector, 1}, {"p3_dz", R::Vector, 1}, {"p3_dz_r", R::Vector, 1}, {"p3_do", R::Vector, 1},
        {"p3_do_r", R::Vector, 1}, {"p3_co", R::Vector, 1}, {"p3_co_r", R::Vector, 1}, {"p4_sgn", R::Vector, 1},
        {"p4_sgn_r", R::Vector, 1}, {"r4", R::Vector, 32}, {"r4_reg", R::Vector, 32}, {"r4_s", R::Vector, 1},
        {"r4_s_r", R::Vector, 1}, {"p4_dz", R::Vector, 1}, {"p4_dz_r", R::Vector, 1}, {"p4_do", R::Vector, 1},
        {"p4_do_r", R::Vector, 1}, {"p4_co", R::Vector, 1}, {"p4_co_r", R::Vector, 1}, {"idx_32", R::Vector, 32},
        {"idx_n32", R::Vector, 32}, {"st5", R::StdLogic}, {"st5_b", R::Boolean}, {"da_c", R::Vector, 17},
        {"fa", R::Vector, 6}, {"frac_23", R::Vector, 23}, {"db_c", R::Vector, 17}, {"fb", R::Vector, 6},
        {"p1_x", R::Vector, 32}, {"a_48", R::Vector, 48}, {"p1_y", R::Vector, 16}, {"ca_48", R::Vector, 48},
        {"p2_x", R::Vector, 32}, {"b_48", R::Vector, 48}, {"p2_y", R::Vector, 16}, {"p3_x", R::Vector, 32},
        {"p3_y", R::Vector, 16}, {"cb_48", R::Vector, 48}, {"p4_x", R::Vector, 32}, {"p4_y", R::Vector, 16},
        {"idx", R::Vector, 10}, {"idx_11", R::Vector, 11}, {"idx_n", R::Vector, 11}, {"ta1_17", R::Vector, 17},
        {"ta0_17", R::Vector, 17}, {"tb1_17", R::Vector, 17}, {"tb0_17", R::Vector, 17}, {"da", R::Vector, 17},
        {"pa", R::Vector, 23}, {"pa_lo", R::Vector, 5}, {"pa_b6", R::Vector, 1}, {"pa_st", R::Vector, 1},
        {"pa_ls", R::Vector, 1}, {"pa_b5", R::Vector, 1}, {"pa_rnd", R::Vector, 1}, {"pa_hi", R::Vector, 17},
        {"pa_rnd17", R::Vector, 17}, {"db", R::Vector, 17}, {"pb", R::Vector, 23}, {"pb_lo", R::Vector, 5},
        {"pb_b6", R::Vector, 1}, {"pb_st", R::Vector, 1}, {"pb_ls", R::Vector, 1}, {"pb_b5", R::Vector, 1},
        {"pb_rnd", R::Vector, 1}, {"pb_hi", R::Vector, 17}, {"pb_rnd17", R::Vector, 17}, {"sa", R::Vector, 17},
        {"sa_18", R::Vector, 18}, {"ta0_18", R::Vector, 18}, {"ia", R::Vector, 18}, {"ia_b1", R::Vector, 1},
        {"ia_b0", R::Vector, 1}, {"sb", R::Vector, 17}, {"sb_18", R::Vector, 18}, {"tb0_18", R::Vector, 18},
        {"ib", R::Vector, 18}, {"ib_b1", R::Vector, 1}, {"ib_b0", R::Vector, 1}, {"ia_rnd16", R::Vector, 16},
        {"ca_r", R::Vector, 16}, {"ca_r_s", R::Vector, 1}, {"ca_ns", R::Vector, 1}, {"ca_c", R::Vector, 1},
        {"ia_ns", R::Vector, 1}, {"ia_nt", R::Vector, 1}, {"ca_u1", R::Vector, 1}, {"ca_u2", R::Vector, 1},
        {"ca_u3", R::Vector, 1}, {"ca_u4", R::Vector, 1}, {"ca_u5", R::Vector, 1}, {"ca_u6", R::Vector, 1},
        {"ca_nu5", R::Vector, 1}, {"ca_neg", R::Vector, 1}, {"ca_pos", R::Vector, 1}, {"ca_nu6", R::Vector, 1},
        {"ca_u7", R::Vector, 1}, {"ca_ovf", R::Vector, 1}, {"ca_nneg", R::Vector, 1}, {"ca_k1", R::Vector, 16},
        {"ca_k2", R::Vector, 16}, {"ib_rnd16", R::Vector, 16}, {"cb_r", R::Vector, 16}, {"cb_r_s", R::Vector, 1},
        {"cb_ns", R::Vector, 1}, {"cb_c", R::Vector, 1}, {"ib_ns", R::Vector, 1}, {"ib_nt", R::Vector, 1},
        {"cb_u1", R::Vector, 1}, {"cb_u2", R::Vector, 1}, {"cb_u3", R::Vector, 1}, {"cb_u4", R::Vector, 1},
        {"cb_u5", R::Vector, 1}, {"cb_u6", R::Vector, 1}, {"cb_nu5", R::Vector, 1}, {"cb_neg", R::Vector, 1},
        {"cb_pos", R::Vector, 1}, {"cb_nu6", R::Vector, 1}, {"cb_u7", R::Vector, 1}, {"cb_ovf", R::Vector, 1},
        {"cb_nneg", R::Vector, 1}, {"cb_k1", R::Vector, 16}, {"cb_k2", R::Vector, 16}, {"p1", R::Vector, 48},
        {"p1_lo", R::Vector, 13}, {"p1_lsb", R::Vector, 1}, {"p1_st", R::Vector, 1}, {"p1_ls", R::Vector, 1},
        {"p1_rb", R::Vector, 1}, {"p1_rnd", R::Vector, 1}, {"p1_mid", R::Vector, 32}, {"p1_rnd32", R::Vector, 32},
        {"p1_msb", R::Vector, 1}, {"p1_ns", R::Vector, 1}, {"p1_top", R::Vector, 2}, {"p1_c", R::Vector, 1},
        {"p1_ones", R::Vector, 1}, {"p1_zeros", R::Vector, 1}, {"p1_b46", R::Vector, 1}, {"p1_nb46", R::Vector, 1},
        {"p1_s10", R::Vector, 1}, {"p2", R::Vector, 48}, {"p2_lo", R::Vector, 13}, {"p2_lsb", R::Vector, 1},
        {"p2_st", R::Vector, 1}, {"p2_ls", R::Vector, 1}, {"p2_rb", R::Vector, 1}, {"p2_rnd", R::Vector, 1},
        {"p2_mid", R::Vector, 32}, {"p2_rnd32", R::Vector, 32}, {"p2_msb", R::Vector, 1}, {"p2_ns", R::Vector, 1},
        {"p2_top", R::Vector, 2}, {"p2_c", R::Vector, 1}, {"p2_ones", R::Vector, 1}, {"p2_zeros", R::Vector, 1},
        {"p2_b46", R::Vector, 1}, {"p2_nb46", R::Vector, 1}, {"p2_s10", R::Vector, 1}, {"p3", R::Vector, 48},
        {"p3_lo", R::Vector, 13}, {"p3_lsb", R::Vector, 1}, {"p3_st", R::Vector, 1}, {"p3_ls", R::Vector, 1},
        {"p3_rb", R::Vector, 1}, {"p3_rnd", R::Vector, 1}, {"p3_mid", R::Vector, 32}, {"p3_rnd32", R::Vector, 32},
        {"p3_msb", R::Vector, 1}, {"p3_ns", R::Vector, 1}, {"p3_top", R::Vector, 2}, {"p3_c", R::Vector, 1},
        {"p3_ones", R::Vector, 1}, {"p3_zeros", R::Vector, 1}, {"p3_b46", R::Vector, 1}, {"p3_nb46", R::Vector, 1},
        {"p3_s10", R::Vector, 1}, {"p4", R::Vector, 48}, {"p4_lo", R::Vector, 13}, {"p4_lsb", R::Vector, 1},
        {"p4_st", R::Vector, 1}, {"p4_ls", R::Vector, 1}, {"p4_rb", R::Vector, 1}, {"p4_rnd", R::Vector, 1},
        {"p4_mid", R::Vector, 32}, {"p4_rnd32", R::Vector, 32}, {"p4_msb", R::Vector, 1}, {"p4_ns", R::Vector, 1},
        {"p4_top", R::Vector, 2}, {"p4_c", R::Vector, 1}, {"p4_ones", R::Vector, 1}, {"p4_zeros", R::Vector, 1},
        {"p4_b46", R::Vector, 1}, {"p4_nb46", R::Vector, 1}, {"p4_s10", R::Vector, 1}, {"p1_ndz", R::Vector, 1},
        {"p1_u1", R::Vector, 1}, {"p1_nsg", R::Vector, 1}, {"p1_u2", R::Vector, 1}, {"p1_u3", R::Vector, 1},
        {"p1_nu3", R::Vector, 1}, {"p1_neg", R::Vector, 1}, {"p1_pos", R::Vector, 1}, {"p1_u4", R::Vector, 1},
        {"p1_ovf", R::Vector, 1}, {"p1_nneg", R::Vector, 1}, {"r1_k1", R::Vector, 32}, {"r1_k2", R::Vector, 32},
        {"p2_ndz", R::Vector, 1}, {"p2_u1", R::Vector, 1}, {"p2_nsg", R::Vector, 1}, {"p2_u2", R::Vector, 1},
        {"p2_u3", R::Vector, 1}, {"p2_nu3", R::Vector, 1}, {"p2_neg", R::Vector, 1}, {"p2_pos", R::Vector, 1},
        {"p2_u4", R::Vector, 1}, {"p2_ovf", R::Vector, 1}, {"p2_nneg", R::Vector, 1}, {"r2_k1", R::Vector, 32},
        {"r2_k2", R::Vector, 32}, {"p3_ndz", R::Vector, 1}, {"p3_u1", R::Vector, 1}, {"p3_nsg", R::Vector, 1},
        {"p3_u2", R::Vector, 1}, {"p3_u3", R::Vector, 1}, {"p3_nu3", R::Vector, 1}, {"p3_neg", R::Vector, 1},
        {"p3_pos", R::Vector, 1}, {"p3_u4", R::Vector, 1}, {"p3_ovf", R::Vector, 1}, {"p3_nneg", R::Vector, 1},
        {"r3_k1", R::Vector, 32}, {"r3_k2", R::Vector, 32}, {"p4_ndz", R::Vector, 1}, {"p4_u1", R::Vector, 1},
        {"p4_nsg", R::Vector, 1}, {"p4_u2", R::Vector, 1}, {"p4_u3", R::Vector, 1}, {"p4_nu3", R::Vector, 1},
        {"p4_neg", R::Vector, 1}, {"p4_pos", R::Vector, 1}, {"p4_u4", R::Vector, 1}, {"p4_ovf", R::Vector, 1},
        {"p4_nneg", R::Vector, 1}, {"r4_k1", R::Vector, 32}, {"r4_k2", R::Vector, 32}, {"r3_sat", R::Vector, 32},
        {"r1_sat", R::Vector, 32}, {"sum_l", R::Vector, 33}, {"sum_r", R::Vector, 33}, {"sum", R::Vector, 33},
        {"sum_b31", R::Vector, 1}, {"sum_b32", R::Vector, 1}, {"sum_n31", R::Vector, 1}, {"sum_n32", R::Vector, 1},
        {"sum_ovf", R::Vector, 1}, {"sum_32", R::Vector, 32}, {"sum_neg", R::Vector, 1}, {"sum_nneg", R::Vector, 1},
        {"sum_k1", R::Vector, 32}, {"sum_k2", R::Vector, 32}, {"r4_sat", R::Vector, 32}, {"r2_sat", R::Vector, 32},
        {"dif_l", R::Vector, 33}, {"dif_r", R::Vector, 33}, {"dif", R::Vector, 33}, {"dif_b31", R::Vector, 1},
        {"dif_b32", R::Vector, 1}, {"dif_n31", R::Vector, 1}, {"dif_n32", R::Vector, 1}, {"dif_ovf", R::Vector, 1},
        {"dif_32", R::Vector, 32}, {"dif_neg", R::Vector, 1}, {"dif_nneg", R::Vector, 1}, {"dif_k1", R::Vector, 32},
        {"dif_k2", R::Vector, 32}, {"next_state", R::Vector, 5}, {"a_take", R::Boolean}, {"b_take", R::Boolean},
        {"ph_take", R::Boolean}
    }, initial);

    // The range descriptor of K140, the step between the two ports' entries.
    u.field("k140_range", 16, 4, downto_range(11));

    // Processes in process order, each with its targets and sensitivity.
    auto p = [&](int n) -> Process& { return u.process("execute_" + std::to_string(n)); };
    // Processes 46 to 56 each read only clk, and velta_describe lists them among the processes the
    // global clock wakes. A process number N also names its literal kN, so k46 is the state
    // register's reset code.
    p(46).drives("state").reads({"clk"});
    p(47).drives("a_vld_reg").reads({"clk"});
    // a_reg resets to the 32 zeros of k48, and b_reg and ph_reg use k50 and k52. These agree with
    // the initial map, so reset and time zero give the same operand values.
    p(48).drives("a_reg").reads({"clk"});
    p(49).drives("b_vld_reg").reads({"clk"});
    p(50).drives("b_reg").reads({"clk"});
    p(51).drives("ph_vld_reg").reads({"clk"});
    p(52).drives("ph_reg").reads({"clk"});
    // A single clocked process registers the whole product stage at once: the rounded products
    // r1..r4 into rN_reg, plus each product's sign and its dz, do and co flags. The saturation
    // logic after it (pN_u*, pN_pos, pN_neg, rN_k1, rN_k2) reads these _r copies, so a product's
    // overflow decision and its value both come from registered data.
    p(53).drives("p2_do_r").drives("p3_do_r").drives("p4_do_r").drives("p1_do_r")
        .drives("p2_dz_r").drives("p3_dz_r").drives("p4_dz_r").drives("p1_dz_r")
        .drives("r1_s_r").drives("r2_s_r").drives("r3_s_r").drives("r4_s_r")
        .drives("p2_co_r").drives("p3_co_r").drives("p4_co_r").drives("p1_co_r")
        .drives("r4_reg").drives("r1_reg").drives("r2_reg").drives("r3_reg")
        .drives("p1_sgn_r").drives("p2_sgn_r").drives("p3_sgn_r").drives("p4_sgn_r")
        .reads({"clk"});
    // ca and cb are the 16-bit coefficients multiplied into the products: ca into p1 and p2, cb
    // into p3 and p4. They are registered together here, next to their saturated forms ca_sat and
    // cb_sat from processes 139 and 138.
    p(54).drives("cb").drives("ca").reads({"clk"});
    // Registers the coefficient path's intermediate values: the 16-bit ia_m and ib_m, their
    // rounding bits, and the s and t bits. The ca_* and cb_* overflow chains read these one stage
    // later, together with ca_r and cb_r.
    p(55).drives("ia_m").drives("ib_m").drives("ia_rnd_r").drives("ib_rnd_r")
        .drives("ib_s").drives("ia_s").drives("ia_t").drives("ib_t")
        .reads({"clk"});
    // frac_reg holds the 6-bit phase fraction for the stage after the table read. There frac_23
    // widens it, and fa and fb take it into the pa and pb products.
    p(56).drives("frac_reg").reads({"clk"});
    // This is the only process that chooses the next one-hot state code, and process 46 registers
    // the result. stall is in its sensitivity, so a missing operand holds the state from
    // advancing.
    p(57).drives("next_state").reads({"state", "ce", "stall"});
    p(58).drives("b_48").reads({"b_eff"});
    p(59).drives("a_48").reads({"a_eff"});
    p(60).drives("cb_48").reads({"cb"});
    p(61).drives("frac_23").reads({"frac_reg"});
    p(62).drives("ca_48").reads({"ca"});
    // p2_top holds two high bits of the 48-bit product. p2_ones and p2_zeros compare it with the
    // "11" and "00" literals k63 and k67, and the do, dz and co flags built from them are
    // registered by process 53.
    p(63).drives("p2_ones").reads({"p2_top"});
    p(64).drives("p3_ones").reads({"p3_top"});
    p(65).drives("p4_ones").reads({"p4_top"});
    p(66).drives("p1_ones").reads({"p1_top"});
    p(67).drives("p2_zeros").reads({"p2_top"});
    p(68).drives("p3_zeros").reads({"p3_top"});
    p(69).drives("p4_zeros").reads({"p4_top"});
    p(70).drives("p1_zeros").reads({"p1_top"});
    // done, ready and both output valids (processes 177 and 181) read only ce and st5. Results are
    // therefore signalled in the fifth state, four state steps after the operands are taken in
    // st1.
    p(71).drives("done").reads({"ce", "st5"});
    // idle is the one status output tied to start and st1 instead of ce and st5.
    p(72).drives("idle").reads({"start", "st1"});
    p(73).drives("ready").reads({"ce", "st5"});
    p(74).drives("st2_b").reads({"state"});
    p(75).drives("st3_b").reads({"state"});
    p(76).drives("st4_b").reads({"state"});
    p(77).drives("st1_b").reads({"state"});
    p(78).drives("st5_b").reads({"state"});
    // Each operand has a take signal built from its own valid, st1 and start. a_eff reads a_vld,
    // a_in and a_reg, and a_eff_vld reads a_vld and a_vld_reg, so an operand can come either from
    // the live input or from the register that captured it earlier.
    p(79).drives("a_take").reads({"a_vld", "st1", "start"});
    p(80).drives("b_take").reads({"st1", "start", "b_vld"});
    p(81).drives("ph_take").reads({"ph_vld", "start", "st1"});
    // stall reads all three effective valids and start. It feeds next_state and every table
    // enable, so one missing operand holds back both the table read and the state step.
    p(82).drives("stall").reads({"ph_eff_vld", "b_eff_vld", "a_eff_vld", "start"});
    p(83).drives("st1").reads({"st1_b"});
    p(84).drives("st2").reads({"st2_b"});
    p(85).drives("st3").reads({"st3_b"});
    p(86).drives("st4").reads({"st4_b"});
    p(87).drives("st5").reads({"st5_b"});
    // Both tables take port 0's address from idx_32 and port 1's from idx_n32, so they read the
    // same pair of entries. For example, idx = 1023 gives addresses 1023 and 1024, the last step
    // and the closing entry. An address above 1024 is replaced inside the table units by
    // kSubstituteAddress.
    p(88).drives("ta_addr0").reads({"idx_32"});
    p(89).drives("ta_addr1").reads({"idx_n32"});
    // All four port enables read the same st1, ce and stall, so both tables are enabled together,
    // in the first state.
    p(90).drives("ta_ce0").reads({"st1", "ce", "stall"});
    p(91).drives("ta_ce1").reads({"st1", "ce", "stall"});
    p(92).drives("tb_addr0").reads({"idx_32"});
    p(93).drives("tb_addr1").reads({"idx_n32"});
    p(94).drives("tb_ce0").reads({"st1", "ce", "stall"});
    p(95).drives("tb_ce1").reads({"st1", "ce", "stall"});
    // From here the coefficient, product, sum and difference overflow chains are described. Each
    // chain ends in a two-level choice: *_k1 reads the overflow flag, the value and a Max literal;
    // *_k2 reads the negative flag, the value and a Min literal; and the saturated result reads
    // *_nneg with both.
    p(96).drives("cb_nneg").reads({"cb_u7", "cb_u5"});
    p(97).drives("cb_u5").reads({"cb_r_s", "cb_u4"});
    p(98).drives("p2_u2").reads({"r2_s_r", "p2_do_r"});
    p(99).drives("p3_u2").reads({"r3_s_r", "p3_do_r"});
    p(100).drives("p4_u2").reads({"r4_s_r", "p4_do_r"});
    p(101).drives("p1_u2").reads({"r1_s_r", "p1_do_r"});
    p(102).drives("ca_u5").reads({"ca_r_s", "ca_u4"});
    p(103).drives("cb_nu5").reads({"cb_u5"});
    p(104).drives("ca_nu5").reads({"ca_u5"});
    p(105).drives("sum_nneg").reads({"sum_b31", "sum_n32"});
    p(106).drives("dif_nneg").reads({"dif_b31", "dif_n32"});
    p(107).drives("cb_u3").reads({"cb_r_s", "cb_u2"});
    p(108).drives("p2_u1").reads({"r2_s_r", "p2_ndz"});
    p(109).drives("p3_u1").reads({"r3_s_r", "p3_ndz"});
    p(110).drives("p4_u1").reads({"r4_s_r", "p4_ndz"});
    p(111).drives("ca_nneg").reads({"ca_u7", "ca_u5"});
    p(112).drives("p1_u1").reads({"r1_s_r", "p1_ndz"});
    p(113).drives("ca_u3").reads({"ca_r_s", "ca_u2"});
    p(114).drives("cb_ovf").reads({"cb_neg", "cb_pos"});
    p(115).drives("p2_ovf").reads({"p2_neg", "p2_pos"});
    p(116).drives("p3_ovf").reads({"p3_neg", "p3_pos"});
    p(117).drives("p4_ovf").reads({"p4_neg", "p4_pos"});
    // A 33-bit sum lies outside the 32-bit range exactly when bits 32 and 31 differ, and those are
    // the bits sum_ovf and dif_ovf read. For example, 0x7FFFFFFF + 1 gives bit 32 = 0 and bit 31 =
    // 1. For the negative case, sum_neg reads bit 32 together with bit 31 inverted.
    p(118).drives("sum_ovf").reads({"sum_b32", "sum_b31"});
    p(119).drives("dif_ovf").reads({"dif_b32", "dif_b31"});
    p(120).drives("p1_ovf").reads({"p1_neg", "p1_pos"});
    p(121).drives("ca_ovf").reads({"ca_neg", "ca_pos"});
    p(122).drives("ca_c").reads({"ia_t", "ca_ns"});
    p(123).drives("p2_c").reads({"p2_msb", "p2_ns"});
    p(124).drives("p3_c").reads({"p3_msb", "p3_ns"});
    p(125).drives("p4_c").reads({"p4_msb", "p4_ns"});
    p(126).drives("cb_c").reads({"ib_t", "cb_ns"});
    p(127).drives("p1_c").reads({"p1_msb", "p1_ns"});
    p(128).drives("ca_u4").reads({"ca_c", "ia_ns", "ia_s"});
    p(129).drives("p2_do").reads({"p2_c", "p2_s10", "p2_ones"});
    p(130).drives("p3_do").reads({"p3_c", "p3_s10", "p3_ones"});
    p(131).drives("p4_do").reads({"p4_c", "p4_s10", "p4_ones"});
    p(132).drives("cb_u4").reads({"cb_c", "ib_ns", "ib_s"});
    p(133).drives("p1_do").reads({"p1_c", "p1_s10", "p1_ones"});
    p(134).drives("p2_dz").reads({"p2_c", "p2_ones", "p2_zeros"});
    p(135).drives("p3_dz").reads({"p3_c", "p3_ones", "p3_zeros"});
    p(136).drives("p4_dz").reads({"p4_c", "p4_ones", "p4_zeros"});
    p(137).drives("p1_dz").reads({"p1_c", "p1_ones", "p1_zeros"});
    p(138).drives("cb_sat").reads({"cb_nneg", "cb_k1", "cb_k2"});
    p(139).drives("ca_sat").reads({"ca_nneg", "ca_k1", "ca_k2"});
    // idx_n adds the port step, literal k140 of width 11, to the 11-bit widening of idx. With idx
    // = 1023 this gives 1024 instead of the 0 that a 10-bit sum would wrap to.
    p(140).drives("idx_n").reads({"idx_11"});
    p(141).drives("idx_n32").reads({"idx_n"});
    p(142).drives("idx_32").reads({"idx"});
    p(143).drives("idx_11").reads({"idx"});
    p(144).drives("dif_b32").reads({"dif"});
    p(145).drives("dif_n32").reads({"dif_b32"});
    p(146).drives("sum_b32").reads({"sum"});
    p(147).drives("sum_n32").reads({"sum_b32"});
    p(148).drives("cb_u6").reads({"ib_s", "cb_u1"});
    p(149).drives("cb_nu6").reads({"cb_u6"});
    p(150).drives("ca_u6").reads({"ia_s", "ca_u1"});
    p(151).drives("ca_nu6").reads({"ca_u6"});
    p(152).drives("cb_r_s").reads({"cb_r"});
    p(153).drives("r1_s").reads({"r1"});
    p(154).drives("r2_s").reads({"r2"});
    p(155).drives("r3_s").reads({"r3"});
    p(156).drives("r4_s").reads({"r4"});
    p(157).drives("sum_b31").reads({"sum"});
    p(158).drives("dif_b31").reads({"dif"});
    p(159).drives("ca_r_s").reads({"ca_r"});
    p(160).drives("cb_pos").reads({"cb_u3", "ib_ns"});
    p(161).drives("p1_pos").reads({"p1_u1", "p1_nsg"});
    p(162).drives("p2_pos").reads({"p2_u1", "p2_nsg"});
    p(163).drives("p3_pos").reads({"p3_u1", "p3_nsg"});
    p(164).drives("p4_pos").reads({"p4_u1", "p4_nsg"});
    p(165).drives("ca_pos").reads({"ca_u3", "ia_ns"});
    p(166).drives("a_eff_vld").reads({"a_vld", "a_vld_reg"});
    p(167).drives("a_eff").reads({"a_vld", "a_in", "a_reg"});
    p(168).drives("p2_co").reads({"p2_c", "p2_ones"});
    p(169).drives("p3_co").reads({"p3_c", "p3_ones"});
    p(170).drives("p4_co").reads({"p4_c", "p4_ones"});
    p(171).drives("p1_co").reads({"p1_c", "p1_ones"});
    p(172).drives("p2_s10").reads({"p2_sgn", "p2_nb46"});
    p(173).drives("p3_s10").reads({"p3_sgn", "p3_nb46"});
    p(174).drives("p4_s10").reads({"p4_sgn", "p4_nb46"});
    p(175).drives("p1_s10").reads({"p1_sgn", "p1_nb46"});
    // out_d and out_s saturate the difference and the sum by the same nneg/k1/k2 choice as the
    // other chains. Their limits are k211 and k213 for kResultMax and k225 and k227 for
    // kResultMin.
    p(176).drives("out_d").reads({"dif_nneg", "dif_k1", "dif_k2"});
    p(177).drives("out_d_vld").reads({"ce", "st5"});
    p(178).drives("b_eff_vld").reads({"b_vld", "b_vld_reg"});
    p(179).drives("b_eff").reads({"b_vld", "b_in", "b_reg"});
    p(180).drives("out_s").reads({"sum_nneg", "sum_k1", "sum_k2"});
    p(181).drives("out_s_vld").reads({"ce", "st5"});
    p(182).drives("ph_eff_vld").reads({"ph_vld", "ph_vld_reg"});
    p(183).drives("ph_eff").reads({"ph_vld", "ph_in", "ph_reg"});
    p(184).drives("p4_top").reads({"p4"});
    p(185).drives("p1_top").reads({"p1"});
    p(186).drives("ib_nt").reads({"ib_t"});
    p(187).drives("p2_top").reads({"p2"});
    p(188).drives("ia_nt").reads({"ia_t"});
    p(189).drives("p3_top").reads({"p3"});
    p(190).drives("p4_mid").reads({"p4"});
    // Each product is rounded by adding its one-bit round decision, widened to 32 bits by
    // p4_rnd32, to p4_mid, the 32 bits kept from the 48-bit product.
    p(191).drives("r4").reads({"p4_mid", "p4_rnd32"});
    p(192).drives("r4_k1").reads({"p4_ovf", "r4_reg"});
    p(193).drives("r4_sat").reads({"p4_nneg", "r4_k1", "r4_k2"});
    p(194).drives("ca_k1").reads({"ca_ovf", "ca_r"});
    // da_c, fa and pa scale the table difference by the phase fraction. A 17-bit difference times
    // 6 bits gives the 23-bit pa, and pa_hi keeps its top 17 bits, dropping the 6 fraction bits.
    p(195).drives("da_c").reads({"da"});
    p(196).drives("fa").reads({"frac_23"});
    p(197).drives("pa").reads({"da_c", "fa"});
    p(198).drives("pa_hi").reads({"pa"});
    p(199).drives("cb_k1").reads({"cb_ovf", "cb_r"});
    // sa is pa_hi plus the rounding bit widened to 17 bits (pa_rnd17). ia then adds sa, at 18
    // bits, to the port 0 word ta0_18, so the coefficient starts from the entry at idx and is
    // moved by the scaled difference.
    p(200).drives("sa").reads({"pa_hi", "pa_rnd17"});
    p(201).drives("p2_x").reads({"b_48"});
    p(202).drives("p2_y").reads({"ca_48"});
    // p2 multiplies b by ca. Likewise p1 is a by ca, p3 is b by cb and p4 is a by cb (processes
    // 241 to 243, 228 to 230 and 236 to 238). The sum pairs r3 with r1 and the difference pairs r4
    // with r2.
    p(203).drives("p2").reads({"p2_x", "p2_y"});
    p(204).drives("cb_k2").reads({"cb_neg", "cb_r"});
    p(205).drives("db_c").reads({"db"});
    p(206).drives("fb").reads({"frac_23"});
    p(207).drives("pb").reads({"db_c", "fb"});
    p(208).drives("r1_k1").reads({"p1_ovf", "r1_reg"});
    p(209).drives("pb_hi").reads({"pb"});
    p(210).drives("sb").reads({"pb_hi", "pb_rnd17"});
    p(211).drives("sum_k1").reads({"sum_ovf", "sum_32"});
    // ca_r adds the registered rounding bit ia_rnd16 to the registered ia_m. Its sign bit ca_r_s
    // drives the ca overflow chain, whose limits are kCoefficientMax and kCoefficientMin (k194,
    // k239).
    p(212).drives("ca_r").reads({"ia_m", "ia_rnd16"});
    p(213).drives("dif_k1").reads({"dif_ovf", "dif_32"});
    p(214).drives("cb_r").reads({"ib_m", "ib_rnd16"});
    p(215).drives("p1_mid").reads({"p1"});
    p(216).drives("r4_k2").reads({"p4_neg", "r4_reg"});
    p(217).drives("p2_mid").reads({"p2"});
    p(218).drives("r1").reads({"p1_mid", "p1_rnd32"});
    p(219).drives("r1_sat").reads({"p1_nneg", "r1_k1", "r1_k2"});
    p(220).drives("sum_32").reads({"sum"});
    p(221).drives("dif_32").reads({"dif"});
    p(222).drives("r2_k2").reads({"p2_neg", "r2_reg"});
    p(223).drives("r2").reads({"p2_mid", "p2_rnd32"});
    p(224).drives("r2_k1").reads({"p2_ovf", "r2_reg"});
    p(225).drives("sum_k2").reads({"sum_neg", "sum_32"});
    p(226).drives("r2_sat").reads({"p2_nneg", "r2_k1", "r2_k2"});
    p(227).drives("dif_k2").reads({"dif_neg", "dif_32"});
    p(228).drives("p3_x").reads({"b_48"});
    p(229).drives("p3_y").reads({"cb_48"});
    p(230).drives("p3").reads({"p3_x", "p3_y"});
    p(231).drives("p3_mid").reads({"p3"});
    p(232).drives("r3_k2").reads({"p3_neg", "r3_reg"});
    p(233).drives("r3").reads({"p3_mid", "p3_rnd32"});
    p(234).drives("r3_k1").reads({"p3_ovf", "r3_reg"});
    p(235).drives("r3_sat").reads({"p3_nneg", "r3_k1", "r3_k2"});
    p(236).drives("p4_x").reads({"a_48"});
    p(237).drives("p4_y").reads({"cb_48"});
    p(238).drives("p4").reads({"p4_x", "p4_y"});
    p(239).drives("ca_k2").reads({"ca_neg", "ca_r"});
    p(240).drives("r1_k2").reads({"p1_neg", "r1_reg"});
    p(241).drives("p1_x").reads({"a_48"});
    p(242).drives("p1_y").reads({"ca_48"});
    p(243).drives("p1").reads({"p1_x", "p1_y"});
    p(244).drives("cb_u2").reads({"ib_s", "cb_c"});
    p(245).drives("p2_ndz").reads({"p2_dz_r"});
    p(246).drives("p3_ndz").reads({"p3_dz_r"});
    p(247).drives("p4_ndz").reads({"p4_dz_r"});
    p(248).drives("p1_ndz").reads({"p1_dz_r"});
    p(249).drives("ca_u2").reads({"ia_s", "ca_c"});
    // Each round bit comes from two inputs. For pa these are pa_b5 and pa_ls, where pa_ls folds
    // pa_b6 with the sticky bit pa_st. The products use rb, lsb and st the same way, so the
    // coefficient and product stages share one rounding structure.
    p(250).drives("pa_rnd").reads({"pa_ls", "pa_b5"});
    p(251).drives("p3_rnd").reads({"p3_ls", "p3_rb"});
    p(252).drives("pb_rnd").reads({"pb_ls", "pb_b5"});
    p(253).drives("p4_rnd").reads({"p4_ls", "p4_rb"});
    p(254).drives("ia_rnd").reads({"ia_b1", "ia_b0"});
    p(255).drives("ib_rnd").reads({"ib_b1", "ib_b0"});
    p(256).drives("p1_rnd").reads({"p1_ls", "p1_rb"});
    p(257).drives("p2_rnd").reads({"p2_ls", "p2_rb"});
    p(258).drives("pb_b5").reads({"pb"});
    p(259).drives("ia_b0").reads({"ia"});
    p(260).drives("ib_b0").reads({"ib"});
    p(261).drives("p1_rb").reads({"p1"});
    p(262).drives("p2_rb").reads({"p2"});
    p(263).drives("p3_rb").reads({"p3"});
    p(264).drives("p4_rb").reads({"p4"});
    p(265).drives("pa_b5").reads({"pa"});
    p(266).drives("pb_st").reads({"pb_lo"});
    p(267).drives("p1_st").reads({"p1_lo"});
    p(268).drives("p2_st").reads({"p2_lo"});
    p(269).drives("p3_st").reads({"p3_lo"});
    p(270).drives("p4_st").reads({"p4_lo"});
    p(271).drives("db").reads({"tb1_17", "tb0_17"});
    p(272).drives("ia").reads({"sa_18", "ta0_18"});
    p(273).drives("ib").reads({"sb_18", "tb0_18"});
    p(274).drives("sum").reads({"sum_l", "sum_r"});
    p(275).drives("dif").reads({"dif_l", "dif_r"});
    // da combines the two port words of table A, each widened to 17 bits by ta1_17 and ta0_17; db
    // does the same for table B.
    p(276).drives("da").reads({"ta1_17", "ta0_17"});
    p(277).drives("pa_st").reads({"pa_lo"});
    p(278).drives("pb_ls").reads({"pb_b6", "pb_st"});
    p(279).drives("p2_ls").reads({"p2_lsb", "p2_st"});
    p(280).drives("p3_ls").reads({"p3_lsb", "p3_st"});
    p(281).drives("p4_ls").reads({"p4_lsb", "p4_st"});
    p(282).drives("p1_ls").reads({"p1_lsb", "p1_st"});
    p(283).drives("pa_ls").reads({"pa_b6", "pa_st"});
    p(284).drives("p1_sgn").reads({"p1"});
    p(285).drives("p2_sgn").reads({"p2"});
    p(286).drives("p3_sgn").reads({"p3"});
    p(287).drives("p4_sgn").reads({"p4"});
    p(288).drives("p3_u3").reads({"p3_co_r", "p3_u2"});
    p(289).drives("p4_u3").reads({"p4_co_r", "p4_u2"});
    p(290).drives("p2_u4").reads({"p2_u2", "p2_nsg"});
    p(291).drives("p3_nu3").reads({"p3_u3"});
    p(292).drives("p3_u4").reads({"p3_u2", "p3_nsg"});
    p(293).drives("p4_nu3").reads({"p4_u3"});
    p(294).drives("p4_u4").reads({"p4_u2", "p4_nsg"});
    p(295).drives("cb_u7").reads({"cb_pos", "cb_nu6"});
    p(296).drives("p1_u3").reads({"p1_co_r", "p1_u2"});
    p(297).drives("p1_nu3").reads({"p1_u3"});
    p(298).drives("p1_u4").reads({"p1_u2", "p1_nsg"});
    p(299).drives("p2_u3").reads({"p2_co_r", "p2_u2"});
    p(300).drives("p2_nu3").reads({"p2_u3"});
    p(301).drives("p3_nb46").reads({"p3_b46"});
    p(302).drives("p3_nsg").reads({"p3_sgn_r"});
    p(303).drives("p4_rnd32").reads({"p4_rnd"});
    p(304).drives("p4_ns").reads({"r4_s"});
    p(305).drives("p4_nb46").reads({"p4_b46"});
    p(306).drives("pb_rnd17").reads({"pb_rnd"});
    p(307).drives("p4_nsg").reads({"p4_sgn_r"});
    // Port 0's word is widened twice: to 17 bits for the difference and to 18 bits for the final
    // add in ia, which adds the scaled step to a full 16-bit entry.
    p(308).drives("ta0_18").reads({"ta_q0"});
    p(309).drives("sum_l").reads({"r3_sat"});
    p(310).drives("sa_18").reads({"sa"});
    p(311).drives("sum_r").reads({"r1_sat"});
    p(312).drives("sum_n31").reads({"sum_b31"});
    p(313).drives("dif_l").reads({"r4_sat"});
    p(314).drives("p1_rnd32").reads({"p1_rnd"});
    p(315).drives("ta0_17").reads({"ta_q0"});
    p(316).drives("dif_r").reads({"r2_sat"});
    p(317).drives("dif_n31").reads({"dif_b31"});
    p(318).drives("ia_rnd16").reads({"ia_rnd_r"});
    // frac (6 bits) and idx (10 bits, process 354) both come from ph_eff and together cover its 16
    // bits. frac waits in frac_reg, while idx goes straight into the table addresses.
    p(319).drives("frac").reads({"ph_eff"});
    p(320).drives("ca_ns").reads({"ca_r_s"});
    p(321).drives("pa_lo").reads({"pa"});
    p(322).drives("pa_b6").reads({"pa"});
    p(323).drives("ia_ns").reads({"ia_s"});
    p(324).drives("ca_u1").reads({"ca_r_s", "ia_nt"});
    p(325).drives("pb_lo").reads({"pb"});
    p(326).drives("pb_b6").reads({"pb"});
    p(327).drives("tb0_18").reads({"tb_q0"});
    p(328).drives("p1_ns").reads({"r1_s"});
    p(329).drives("sb_18").reads({"sb"});
    p(330).drives("ia_b1").reads({"ia"});
    p(331).drives("ib_rnd16").reads({"ib_rnd_r"});
    p(332).drives("ib_b1").reads({"ib"});
    p(333).drives("cb_ns").reads({"cb_r_s"});
    p(334).drives("p1_nb46").reads({"p1_b46"});
    p(335).drives("tb1_17").reads({"tb_q1"});
    p(336).drives("ib_ns").reads({"ib_s"});
    p(337).drives("cb_u1").reads({"cb_r_s", "ib_nt"});
    p(338).drives("p1_lo").reads({"p1"});
    p(339).drives("p1_msb").reads({"p1"});
    p(340).drives("p1_lsb").reads({"p1"});
    p(341).drives("p1_b46").reads({"p1"});
    p(342).drives("p2_lo").reads({"p2"});
    p(343).drives("p1_nsg").reads({"p1_sgn_r"});
    p(344).drives("tb0_17").reads({"tb_q0"});
    p(345).drives("p2_msb").reads({"p2"});
    p(346).drives("p2_lsb").reads({"p2"});
    p(347).drives("p2_b46").reads({"p2"});
    p(348).drives("p3_lo").reads({"p3"});
    p(349).drives("p3_msb").reads({"p3"});
    p(350).drives("p3_lsb").reads({"p3"});
    p(351).drives("p3_ns").reads({"r3_s"});
    p(352).drives("p3_b46").reads({"p3"});
    p(353).drives("p4_lo").reads({"p4"});
    p(354).drives("idx").reads({"ph_eff"});
    p(355).drives("p4_msb").reads({"p4"});
    p(356).drives("p4_lsb").reads({"p4"});
    p(357).drives("p4_b46").reads({"p4"});
    p(358).drives("p2_rnd32").reads({"p2_rnd"});
    p(359).drives("p2_ns").reads({"r2_s"});
    p(360).drives("p2_nb46").reads({"p2_b46"});
    p(361).drives("p2_nsg").reads({"p2_sgn_r"});
    p(362).drives("pa_rnd17").reads({"pa_rnd"});
    p(363).drives("ca_u7").reads({"ca_pos", "ca_nu6"});
    p(364).drives("ta1_17").reads({"ta_q1"});
    p(365).drives("p3_rnd32").reads({"p3_rnd"});
    p(366).drives("cb_neg").reads({"cb_u6", "cb_nu5"});
    p(367).drives("p1_neg").reads({"p1_sgn_r", "p1_nu3"});
    p(368).drives("p2_nneg").reads({"p2_u4", "p2_co_r"});
    p(369).drives("p2_neg").reads({"p2_sgn_r", "p2_nu3"});
    p(370).drives("p3_nneg").reads({"p3_u4", "p3_co_r"});
    p(371).drives("p3_neg").reads({"p3_sgn_r", "p3_nu3"});
    p(372).drives("p4_nneg").reads({"p4_u4", "p4_co_r"});
    p(373).drives("p4_neg").reads({"p4_sgn_r", "p4_nu3"});
    p(374).drives("sum_neg").reads({"sum_b32", "sum_n31"});
    p(375).drives("dif_neg").reads({"dif_b32", "dif_n31"});
    p(376).drives("ca_neg").reads({"ca_u6", "ca_nu5"});
    p(377).drives("p1_nneg").reads({"p1_u4", "p1_co_r"});

    // The unit's literals, in process order, each process with its own copy.
    const Bytes one = sl("1");  // decodes compare with '1'; LOGICK's xor '1' is not
    d.literal("k46", one_hot(5, 1));        // reset code: the first state
    d.literal("k48", sl_fill(32, '0'));    // a_reg after reset
    d.literal("k50", sl_fill(32, '0'));    // b_reg after reset
    d.literal("k52", sl_fill(16, '0'));    // ph_reg after reset
    describe_next_state_codes(d, "k57", 5);  // st1 .. st5 and back, waiting in st1 until it may advance
    // Each top-bit test has three literals: the pattern, then the '1' and '0' results. k63 to k66
    // look for "11" and k67 to k70 look for "00".
    d.literal("k63", sl("11"));  // p2_ones
    d.literal("k63a", sl("1"));
    d.literal("k63b", sl("0"));
    d.literal("k64", sl("11"));  // p3_ones
    d.literal("k64a", sl("1"));
    d.literal("k64b", sl("0"));
    d.literal("k65", sl("11"));  // p4_ones
    d.literal("k65a", sl("1"));
    d.literal("k65b", sl("0"));
    d.literal("k66", sl("11"));  // p1_ones
    d.literal("k66a", sl("1"));
    d.literal("k66b", sl("0"));
    d.literal("k67", sl("00"));  // p2_zeros
    d.literal("k67a", sl("1"));
    d.literal("k67b", sl("0"));
    d.literal("k68", sl("00"));  // p3_zeros
    d.literal("k68a", sl("1"));
    d.literal("k68b", sl("0"));
    d.literal("k69", sl("00"));  // p4_zeros
    d.literal("k69a", sl("1"));
    d.literal("k69b", sl("0"));
    d.literal("k70", sl("00"));  // p1_zeros
    d.literal("k70a", sl("1"));
    d.literal("k70b", sl("0"));
    // k74 to k78 are the '1' that each stN_b decode compares its bit of the one-hot state with,
    // one literal per state.
    d.literal("k74", one);
    d.literal("k75", one);
    d.literal("k76", one);
    d.literal("k77", one);
    d.literal("k78", one);
    // The lone '1' literals from here on each belong to a process that inverts one bit, such as
    // cb_nu5 from cb_u5, sum_n32 from sum_b32 or p1_ndz from p1_dz_r.
    d.literal("k103", one);
    d.literal("k104", one);
    // Must match the initial idx_n and ta_addr1 offsets above, since both derive from kPortStep.
    // Its 11 bits match idx_11, so 1023 + 1 = 1024 fits.
    d.literal("k140", bits(ikern_table::kPortStep, 11));  // idx_n
    d.literal("k145", one);
    d.literal("k147", one);
    d.literal("k149", one);
    d.literal("k151", one);
    d.literal("k186", one);
    d.literal("k188", one);
    // The k1 literals of r1..r4, sum and dif take kResultMax at 32 bits, and their k2 literals
    // take kResultMin. The coefficient limits k194, k199, k204 and k239 are 16 bits to match ca
    // and cb.
    d.literal("k192", bits(ikern_table::kResultMax, 32));  // r4_k1
    d.literal("k194", bits(ikern_table::kCoefficientMax, 16));  // ca_k1
    d.literal("k199", bits(ikern_table::kCoefficientMax, 16));  // cb_k1
    d.literal("k204", bits(ikern_table::kCoefficientMin, 16));  // cb_k2
    d.literal("k208", bits(ikern_table::kResultMax, 32));  // r1_k1
    d.literal("k211", bits(ikern_table::kResultMax, 32));  // sum_k1
    d.literal("k213", bits(ikern_table::kResultMax, 32));  // dif_k1
    d.literal("k216", bits(ikern_table::kResultMin, 32));  // r4_k2
    d.literal("k222", bits(ikern_table::kResultMin, 32));  // r2_k2
    d.literal("k224", bits(ikern_table::kResultMax, 32));  // r2_k1
    d.literal("k225", bits(ikern_table::kResultMin, 32));  // sum_k2
    d.literal("k227", bits(ikern_table::kResultMin, 32));  // dif_k2
    d.literal("k232", bits(ikern_table::kResultMin, 32));  // r3_k2
    d.literal("k234", bits(ikern_table::kResultMax, 32));  // r3_k1
    d.literal("k239", bits(ikern_table::kCoefficientMin, 16));  // ca_k2
    d.literal("k240", bits(ikern_table::kResultMin, 32));  // r1_k2
    d.literal("k245", one);
    d.literal("k246", one);
    d.literal("k247", one);
    d.literal("k248", one);
    // Each sticky test compares the dropped low bits (5 for pa and pb, 13 for the products) with
    // all '0'. Its results are '0' then '1', the reverse of the top-bit tests, so the sticky bit
    // is the one that flags a nonzero dropped field.
    d.literal("k266", sl_fill(5, '0'));  // pb_st: the dropped bits all '0'
    d.literal("k266a", sl("0"));
    d.literal("k266b", sl("1"));
    d.literal("k267", sl_fill(13, '0'));  // p1_st: the dropped bits all '0'
    d.literal("k267a", sl("0"));
    d.literal("k267b", sl("1"));
    d.literal("k268", sl_fill(13, '0'));  // p2_st: the dropped bits all '0'
    d.literal("k268a", sl("0"));
    d.literal("k268b", sl("1"));
    d.literal("k269", sl_fill(13, '0'));  // p3_st: the dropped bits all '0'
    d.literal("k269a", sl("0"));
    d.literal("k269b", sl("1"));
    d.literal("k270", sl_fill(13, '0'));  // p4_st: the dropped bits all '0'
    d.literal("k270a", sl("0"));
    d.literal("k270b", sl("1"));
    d.literal("k277", sl_fill(5, '0'));  // pa_st: the dropped bits all '0'
    d.literal("k277a", sl("0"));
    d.literal("k277b", sl("1"));
    d.literal("k291", one);
    d.literal("k293", one);
    d.literal("k297", one);
    d.literal("k300", one);
    d.literal("k301", one);
    d.literal("k302", one);
    d.literal("k304", one);
    d.literal("k305", one);
    d.literal("k307", one);
    d.literal("k312", one);
    d.literal("k317", one);
    d.literal("k320", one);
    d.literal("k323", one);
    d.literal("k328", one);
    d.literal("k333", one);
    d.literal("k334", one);
    d.literal("k336", one);
    d.literal("k343", one);
    d.literal("k351", one);
    d.literal("k359", one);
    d.literal("k360", one);
    d.literal("k361", one);
}

}  // namespace

// Fills the whole design in this order: the IEEE packages, the kernel unit, the two table ROM
// units built from the cosine and sine tables, the root and stream stage with the harness, and
// finally the table instances under the kernel with their wiring.
void velta_describe(Design& d) {
    velta::ik::describe_ieee(d);
    // The package area of std_logic_arith's unsigned conversions, which the
    // table units' address conversions take.
    d.package("ieee_std_logic_arith", 0x40);

    // The table units' processes use the numbers 38 to 40 and 43 to 45, below the kernel's 46 to
    // 377 in the same execute_N numbering.
    describe_kernel_unit(d);
    // One substitute per read port, both the closing entry 1024, so an out-of-range address on
    // either port of either table reads the same entry.
    const std::array<uint16_t, 2> substitute = {ikern_table::kSubstituteAddress, ikern_table::kSubstituteAddress};
    // Table A gets the cosine words, each a fresh 1025-entry array. Of its three process names,
    // execute_40 is among those the global clock wakes.
    velta::top::describe_table_rom(
        d, {"table_rom_a", ikern_table::cosine_table(), substitute, "execute_38", "execute_39", "execute_40"});
    // Table B gets the sine words with the same substitutes; its execute_45 is the one the clock
    // wakes.
    velta::top::describe_table_rom(
        d, {"table_rom_b", ikern_table::sine_table(), substitute, "execute_43", "execute_44", "execute_45"});

    // Root, stream stage and kernel unit as in every integer kernel: the
    // harness fields carry the phase, a and b.
    velta::ik::describe_kernel_top(d, {{{"ph", 16}, {"a", 32}, {"b", 32}},
                                       {{"out_s", 32}, {"out_d", 32}},
                                       "execute_378",
                                       {"execute_386", "execute_387", "execute_388"},
                                       {"execute_380", "execute_381", "execute_382", "execute_383", "execute_384",
                                        "execute_385"},
                                       // The global clock wakes, in this order:
                                       {"execute_40", "execute_45", "execute_46", "execute_47", "execute_48",
                                        "execute_49", "execute_50", "execute_51", "execute_52", "execute_53",
                                        "execute_54", "execute_55", "execute_56", "execute_380"}});

    // The two table units under the kernel unit: port k of table A on
    // ta_addrk, ta_cek, ta_qk, of table B on tb_...; both on the kernel's
    // clock.
    d.instance("table_a", "table_rom_a", "kernel");
    d.instance("table_b", "table_rom_b", "kernel");
    // For table "b" and port "q1" this connects table_b.q1 to kernel.tb_q1. The six port names
    // match the ta_* and tb_* signals declared in the kernel unit, which are 11 bits wide for
    // addresses and 16 bits for data.
    for (const char* table : {"a", "b"}) {
        const std::string instance = std::string("table_") + table;
        const std::string prefix = std::string("kernel.t") + table + "_";
        for (const char* port : {"addr0", "ce0", "q0", "addr1", "ce1", "q1"})
            d.connect(instance, port, prefix + port);
        d.connect(instance, "clk", "kernel.clk");
    }
}
