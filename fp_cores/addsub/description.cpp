// The add/subtract core's units in a build's description: the datapath
// unit and its alignment, normalisation, mantissa, exponent-and-sign
// control (with its magnitude comparator, exponent-field detector and a
// function-only unit) and result packing units, shared by both cores; and
// per core place the outer unit, operator top wrapper and operation-flag
// unit of the flavour the build holds there.
#include <stdexcept>

#include "fp_cores/addsub/addsub.h"
#include "fp_cores/addsub/numbers.h"
#include "fp_cores/addsub/units.h"
#include "fp_cores/addsub/values.h"

namespace velta::fp {

using namespace design;

namespace {

// Makes an n-element value of '0' characters with sl_fill. Nearly every port and signal below
// takes it as its initial value, and the alignment unit's mask literal is built from it too.
Bytes zeros(uint32_t n) { return sl_fill(n, '0'); }
// The descending type (n-1 downto 0). For example, vec(23) is 22 downto 0. The width is cast to
// int32_t before the subtraction, so the bound is computed as a signed number rather than in
// unsigned arithmetic.
Type vec(uint32_t n) { return Type::downto(static_cast<int32_t>(n) - 1, 0); }
// The one-element std_logic type, used for every single-bit port and signal in these units.
const Type kBit = Type::std_logic();

// Decimal text of n, used to build numbered names such as "pair3", "status5" or "execute_"
// followed by a number.
std::string num(int n) { return std::to_string(n); }

// The export name of a process of the shared units (fkern_a's number).
struct Names {
    // The variant whose export names are produced. add_length_function also reads it, as n.build.
    Variant build;
    // Maps a process number in fkern_a's numbering to this build's export name in the AddSub
    // region. Every process of the shared units gets its export name through this call.
    std::string operator()(int number) const { return fkern::execute_name(build, Region::AddSub, number); }
    // A subprogram's export name in this build, from its prefix and number.
    std::string sub(const std::string& prefix, int number) const {
        return fkern::subprogram_name(build, prefix, number);
    }
};

// ---- Datapath unit ---------------------------------------------------------------------

void describe_datapath(Design& d, const Names& n) {
    // Ports come first, then internal signals, each with its type and initial value. The chained
    // calls add to the unit that d.unit returns.
    Unit& u = d.unit(addsub::kDatapathUnit);
    u.port("a", vec(32), zeros(32))
        .port("b", vec(32), zeros(32))
        .port("subtract", kBit, zeros(1))
        .port("clk", kBit, zeros(1))
        .port("ce", kBit, zeros(1))
        .port("result", vec(32), zeros(32))
        .signal("fraction_a", vec(23), zeros(23))
        .signal("fraction_b", vec(23), zeros(23))
        // Between the children: the aligned sum, the normalised sum's top
        // pair, the rounded fields before and after the internal stage.
        .signal("sum", vec(27), zeros(27))
        .signal("pair", vec(2), zeros(2))
        .signal("fields", vec(9), zeros(9))
        .signal("fields_r", vec(9), zeros(9))
        .signal("fraction_r", vec(23), zeros(23))
        // The slices' input mode and carry-in select, constants.
        .signal("slice_in_mode", vec(5), zeros(5))
        .signal("slice_carry_select", vec(3), zeros(3));
    // The features subprogram comes with three literals: the family text, the note text, and a
    // template of kFeatureFields four-byte words, all zero.
    u.subprogram("features", n.sub("calder_v7_0_a_9b2ec6ff_5a6493e6", 295));
    d.literal("as_datapath_family", text(addsub::kFeatureFamily));
    d.literal("as_datapath_note", text(addsub::kFeatureNote));
    d.literal("as_datapath_template", Bytes(addsub::kFeatureFields * 4, 0));
    // Only the two fraction extractors are processes of this unit. Each drives a 23-element
    // fraction signal and reads one 32-element operand. No process of this unit drives the other
    // signals.
    u.process("extract_a", n(1099)).drives("fraction_a").reads({"a"});
    u.process("extract_b", n(1100)).drives("fraction_b").reads({"b"});
}

// ---- Alignment unit ----------------------------------------------------------------------

void describe_align(Design& d, const Names& n) {
    // The alignment unit has eight ports and many internal signals. mode_x and en13 start at '1';
    // every other signal starts at '0'.
    Unit& u = d.unit(addsub::kAlignUnit);
    u.port("frac_a", vec(23), zeros(23))
        .port("frac_b", vec(23), zeros(23))
        .port("s3", kBit, zeros(1))
        .port("s4", kBit, zeros(1))
        .port("exp_diff", vec(9), zeros(9))
        .port("flag_out", kBit, zeros(1))
        .port("sum", vec(27), zeros(27))
        .port("clk", kBit, zeros(1))
        .signal("rec", vec(18), zeros(18))
        .signal("pre_shift", kBit, zeros(1))
        .signal("sig_a", vec(24), zeros(24))
        .signal("sig_b", vec(24), zeros(24))
        .signal("sig_keep", vec(24), zeros(24))
        .signal("sig_shift", vec(24), zeros(24))
        .signal("far", kBit, zeros(1))
        .signal("align_ok", kBit, zeros(1))
        .signal("mult", vec(16), zeros(16))
        .signal("shift_pre", vec(24), zeros(24))
        .signal("n_s3", kBit, zeros(1))
        .signal("g3", kBit, zeros(1))
        .signal("g_and", kBit, zeros(1))
        .signal("g4", kBit, zeros(1))
        .signal("alu_bit", kBit, zeros(1))
        .signal("mode_x", kBit, sl("1"))
        .signal("op_mode", vec(7), zeros(7))
        .signal("alu_mode", vec(4), zeros(4))
        .signal("keep48", vec(48), zeros(48))
        .signal("mode_y", kBit, zeros(1))
        .signal("keep_d", vec(24), zeros(24))
        .signal("low13", vec(13), zeros(13))
        .signal("en13", kBit, sl("1"))
        .signal("zero13", kBit, zeros(1))
        .signal("flag_in", kBit, zeros(1))
        .signal("swap", kBit, zeros(1))
        .signal("mult_c", vec(16), zeros(16))
        .signal("shift_pre_c", vec(24), zeros(24))
        .signal("slice_out", vec(40), zeros(40));
    // Both subprograms share one prefix and differ only in their numbers, 304 and 305.
    const std::string prefix = "calder_v7_0_a_16a060cb_2ad649cb";
    u.subprogram("table", n.sub(prefix, 304)).subprogram("mask", n.sub(prefix, 305));
    d.literal("as_align_hidden_a", sl(addsub::kHiddenA));
    d.literal("as_align_hidden_b", sl(addsub::kHiddenB));
    // The alignment table is built from kTableBits. The other literals are std_logic values taken
    // straight from the constants, except the mask, which is zeros of kMaskWidth elements.
    d.literal("as_align_table", addsub::alignment_table(addsub::kTableBits));
    d.literal("as_align_count", sl(addsub::kPreShiftCount));
    d.literal("as_align_c1", sl(addsub::kModeC1));
    d.literal("as_align_c2", sl(addsub::kModeC2));
    d.literal("as_align_c3", sl(addsub::kModeC3));
    d.literal("as_align_c4", sl(addsub::kModeC4));
    d.literal("as_align_base", sl(addsub::kBaseMultiplier));
    d.literal("as_align_mask", zeros(addsub::kMaskWidth));

    // Each process line gives the process's name and export name, the signal it drives, and the
    // signals it reads. The two hidden-bit processes each turn a 23-element fraction into a
    // 24-element significand.
    u.process("hidden_a", n(1149)).drives("sig_a").reads({"frac_a"});
    u.process("hidden_b", n(1150)).drives("sig_b").reads({"frac_b"});
    // keep and shift read the same three signals, swap and both significands, but drive different
    // targets: sig_keep and sig_shift.
    u.process("keep", n(1158)).drives("sig_keep").reads({"swap", "sig_a", "sig_b"});
    u.process("shift", n(1159)).drives("sig_shift").reads({"swap", "sig_a", "sig_b"});
    // lookup is the only process here that reads exp_diff to drive rec. take_pre_shift, take_far
    // and take_mult each then read rec.
    u.process("lookup", n(1167)).drives("rec").reads({"exp_diff"});
    u.process("take_pre_shift", n(1168)).drives("pre_shift").reads({"rec"});
    u.process("take_far", n(1294)).drives("far").reads({"rec"});
    u.process("pre_shifted", n(1295)).drives("shift_pre").reads({"pre_shift", "sig_shift"});
    u.process("test_align", n(1296)).drives("align_ok").reads({"far", "exp_diff", "s4"});
    u.process("take_mult", n(1297)).drives("mult").reads({"rec"});
    u.process("invert_s3", n(1333)).drives("n_s3").reads({"s3"});
    u.process("gate", n(1341)).drives("g_and").reads({"g3", "g4"});
    u.process("build_op_mode", n(1349)).drives("op_mode").reads({"mode_x", "mode_y"});
    u.process("build_alu_mode", n(1350)).drives("alu_mode").reads({"alu_bit"});
    u.process("place_keep", n(1351)).drives("keep48").reads({"keep_d"});
    u.process("test_zero13", n(1605)).drives("zero13").reads({"low13", "en13"});
    u.process("flag", n(1613)).drives("flag_out").reads({"flag_in"});
    // copy_mult and copy_shift are the only processes of this unit marked wakes_immediately. They
    // copy mult and shift_pre into their _c signals.
    u.process("copy_mult", n(1614)).drives("mult_c").reads({"mult"}).wakes_immediately();
    u.process("copy_shift", n(1615)).drives("shift_pre_c").reads({"shift_pre"}).wakes_immediately();
}

// ---- Normalisation unit ------------------------------------------------------------------

void describe_norm(Design& d, const Names& n) {
    // The normalisation unit takes the 27-element sum and gives it back with an 8-element count
    // and a top-zero flag.
    Unit& u = d.unit(addsub::kNormUnit);
    u.port("sum_in", vec(27), zeros(27))
        .port("pre_sel", kBit, zeros(1))
        .port("sum_out", vec(27), zeros(27))
        .port("lzc8", vec(8), zeros(8))
        .port("top_zero", kBit, zeros(1))
        .signal("sum_v", vec(27), zeros(27))
        .signal("zp", vec(8), zeros(8))
        .signal("zv", vec(9), zeros(9))
        .signal("m16", vec(16), zeros(16))
        .signal("sum_d", vec(27), zeros(27))
        .signal("top16", vec(16), zeros(16))
        .signal("zvc", vec(9), zeros(9))
        .signal("onehot", vec(16), zeros(16))
        .signal("p8", vec(8), zeros(8))
        .signal("lzc5", vec(5), zeros(5))
        .signal("f1", kBit, zeros(1))
        .signal("lzc5_d", vec(5), zeros(5))
        .signal("sum_v_c", vec(27), zeros(27))
        // The zero test of sum_in's top 16 elements, one cell per element.
        .signal("zchain", vec(15), zeros(15))
        .signal("sum_z", vec(27), zeros(27));
    // Adds the unit's length function, identified by its hash text and number 395 in this build.
    add_length_function(u, n.build, "6120a274", 395);
    d.literal("as_norm_count", sl(addsub::kNormShiftCount));
    // Four group codes, each written twice: as_norm_sel3_k and as_norm_sel4_k hold the same value,
    // kGroupCodes[k].
    for (int k = 0; k < 4; ++k) {
        d.literal("as_norm_sel3_" + num(k), sl(addsub::kGroupCodes[k]));
        d.literal("as_norm_sel4_" + num(k), sl(addsub::kGroupCodes[k]));
    }
    u.process("pre_shift", n(1618)).drives("sum_v").reads({"pre_sel", "sum_in"});
    // top_v reads only part of sum_v: 16 elements from offset 0.
    u.process("top_v", n(1619)).drives("m16").reads_range("sum_v", 0, 16);
    u.process("out", n(1627)).drives("sum_out").reads({"sum_d"});
    u.process("top_d", n(1628)).drives("top16").reads({"sum_d"});
    // chain_start drives the single element at offset 8 of the 9-element zv and reads nothing.
    u.process("chain_start", n(1629)).drives_part("zv", 8, 1);
    // Pair k has number 1631+7k and drives zp at offset 7-k; copy k has number 1636+7k and drives
    // zvc at offset 7-k. For example, k = 2 gives pair2 as 1645 and copy2 as 1650, both at offset
    // 5. Over k = 0..7 the two families cover offsets 0..7.
    for (int k = 0; k < 8; ++k) {
        u.process("pair" + num(k), n(1631 + 7 * k)).drives_part("zp", 7 - k, 1).reads({"m16"});
        u.process("copy" + num(k), n(1636 + 7 * k)).drives_part("zvc", 7 - k, 1).reads({"zv"});
    }
    // copy8 covers zvc's remaining offset, 8, so all nine elements of zvc have one driver each.
    u.process("copy8", n(1687)).drives_part("zvc", 8, 1).reads({"zv"});
    // Each k gives two of onehot's sixteen elements: left at offset 15-2k and right at offset
    // 14-2k, with numbers 1690+8k and 1695+8k. For example, k = 7 gives left7 as 1746 at offset 1
    // and right7 as 1751 at offset 0.
    for (int k = 0; k < 8; ++k) {
        u.process("left" + num(k), n(1690 + 8 * k)).drives_part("onehot", 15 - 2 * k, 1).reads({"zvc", "top16"});
        u.process("right" + num(k), n(1695 + 8 * k)).drives_part("onehot", 14 - 2 * k, 1).reads({"zvc", "top16"});
    }
    // lzc5 is driven one element at a time by five processes. count2, count4 and count3 also read
    // lzc5 itself. They are listed in number order, which puts count4 (1815) before count3 (1816).
    u.process("count0", n(1812)).drives_part("lzc5", 0, 1).reads({"f1"});
    u.process("count1", n(1813)).drives_part("lzc5", 1, 1).reads({"zvc"});
    u.process("count2", n(1814)).drives_part("lzc5", 2, 1).reads({"lzc5", "zvc"});
    u.process("count4", n(1815)).drives_part("lzc5", 4, 1).reads({"lzc5", "p8"});
    u.process("count3", n(1816)).drives_part("lzc5", 3, 1).reads({"lzc5", "p8"});
    // widen turns lzc5_d into the 8-element lzc8 port.
    u.process("widen", n(1824)).drives("lzc8").reads({"lzc5_d"});
    u.process("test_top_zero", n(1825)).drives("top_zero").reads({"f1", "zvc"});
    // copy_sum is the only process of this unit marked wakes_immediately.
    u.process("copy_sum", n(1826)).drives("sum_v_c").reads({"sum_v"}).wakes_immediately();
}

// ---- Mantissa unit -------------------------------------------------------------------------

void describe_mantissa(Design& d, const Names& n) {
    // The mantissa unit rounds the normalised sum and splits the slice output into fraction,
    // exponent and a step bit.
    Unit& u = d.unit(addsub::kMantissaUnit);
    u.port("norm_sum", vec(27), zeros(27))
        .port("addend_hi_b", vec(8), zeros(8))
        .port("and_a", kBit, zeros(1))
        .port("frac_out", vec(23), zeros(23))
        .port("exp_out", vec(8), zeros(8))
        .port("step_n", kBit, zeros(1))
        .port("pair_in", vec(2), zeros(2))
        .port("and_b", kBit, zeros(1))
        .port("sticky_zero_in", kBit, zeros(1))
        .port("guard_in", kBit, zeros(1))
        .port("lsb_in", kBit, zeros(1))
        .port("addend_lo_bit", kBit, zeros(1))
        .port("addend_hi_d", vec(2), zeros(2))
        .port("onehot", vec(16), zeros(16))
        .port("clk", kBit, zeros(1))
        .signal("low4", vec(4), zeros(4))
        .signal("sticky_zero", kBit, zeros(1))
        .signal("guard", kBit, zeros(1))
        .signal("lsb", kBit, zeros(1))
        .signal("and_out", kBit, zeros(1))
        .signal("pair_out", vec(2), zeros(2))
        .signal("round_up", kBit, zeros(1))
        .signal("addend", vec(48), zeros(48))
        .signal("slice_out", vec(33), zeros(33))
        .signal("slice_out_c", vec(33), zeros(33));
    // The three addend constants, as std_logic literals.
    d.literal("as_mantissa_p1", sl(addsub::kAddendP1));
    d.literal("as_mantissa_q1", sl(addsub::kAddendQ1));
    d.literal("as_mantissa_q2", sl(addsub::kAddendQ2));
    // take_low4 reads norm_sum. sticky, make_guard and make_lsb each read norm_sum together with
    // low4.
    u.process("take_low4", n(1827)).drives("low4").reads({"norm_sum"});
    u.process("sticky", n(1828)).drives("sticky_zero").reads({"norm_sum", "low4"});
    u.process("make_guard", n(1829)).drives("guard").reads({"norm_sum", "low4"});
    u.process("make_lsb", n(1830)).drives("lsb").reads({"norm_sum", "low4"});
    u.process("and_gate", n(1838)).drives("and_out").reads({"and_a", "and_b"});
    // round reads the guard, sticky and lsb inputs from its ports, not the signals of the same
    // names that this unit's own processes drive.
    u.process("round", n(1860)).drives("round_up").reads({"guard_in", "sticky_zero_in", "lsb_in"});
    u.process("pair", n(1868)).drives("pair_out").reads({"pair_in"});
    // The 48-element addend is driven in two halves: 24 elements at offset 24 from addend_lo_bit,
    // and 24 at offset 0 from the two addend_hi ports. Between them the halves cover every
    // element.
    u.process("addend_low", n(1876)).drives_part("addend", 24, 24).reads({"addend_lo_bit"});
    u.process("addend_high", n(1877)).drives_part("addend", 0, 24).reads({"addend_hi_b", "addend_hi_d"});
    // copy_slice copies the 33-element slice output. fraction, exponent and step all read the
    // copy, never slice_out directly.
    u.process("copy_slice", n(2097)).drives("slice_out_c").reads({"slice_out"});
    u.process("fraction", n(2098)).drives("frac_out").reads({"slice_out_c"});
    u.process("exponent", n(2099)).drives("exp_out").reads({"slice_out_c"});
    u.process("step", n(2100)).drives("step_n").reads({"slice_out_c"});
}

// ---- Exponent and sign control unit ------------------------------------------------------

void describe_control(Design& d, const Names& n) {
    // The exponent-and-sign control unit takes both operands, the subtract flag and the
    // leading-zero count. It gives comparison, zero, exponent-difference, override, sign, flag and
    // invalid outputs.
    Unit& u = d.unit(addsub::kControlUnit);
    u.port("a", vec(32), zeros(32))
        .port("b", vec(32), zeros(32))
        .port("subtract", kBit, zeros(1))
        .port("lz_count", vec(8), zeros(8))
        .port("b_larger_out", kBit, zeros(1))
        .port("both_zero_out", kBit, zeros(1))
        .port("any_zero_out", kBit, zeros(1))
        .port("exp_diff_out", vec(9), zeros(9))
        .port("zero_sum", kBit, zeros(1))
        .port("override_out", vec(12), zeros(12))
        .port("sign_r", kBit, zeros(1))
        .port("flags_r", vec(8), zeros(8))
        .port("invalid_r", kBit, zeros(1))
        .port("clk", kBit, zeros(1))
        .port("ce", kBit, zeros(1))
        .signal("sign_a", kBit, zeros(1))
        .signal("exp_a9", vec(9), zeros(9))
        .signal("sign_b_eff", kBit, zeros(1))
        .signal("exp_b9", vec(9), zeros(9))
        .signal("mag_a", vec(32), zeros(32))
        .signal("mag_b", vec(32), zeros(32))
        .signal("a_frac_zero", kBit, zeros(1))
        .signal("a_exp_max", kBit, zeros(1))
        .signal("a_zero", kBit, zeros(1))
        .signal("b_frac_zero", kBit, zeros(1))
        .signal("b_exp_max", kBit, zeros(1))
        .signal("b_zero", kBit, zeros(1))
        .signal("a_inf", kBit, zeros(1))
        .signal("b_inf", kBit, zeros(1))
        .signal("a_nan", kBit, zeros(1))
        .signal("b_nan", kBit, zeros(1))
        .signal("a_zero_c", kBit, zeros(1))
        .signal("b_zero_c", kBit, zeros(1))
        .signal("sign_a_r", kBit, zeros(1))
        .signal("sign_b_r", kBit, zeros(1))
        .signal("eff_sub", kBit, zeros(1))
        .signal("code_pre", vec(2), zeros(2))
        .signal("code", vec(2), zeros(2))
        .signal("invalid_pre", kBit, zeros(1))
        .signal("sign_pre", kBit, zeros(1))
        .signal("sign_in", kBit, zeros(1))
        .signal("b_exp_ge", kBit, zeros(1))
        .signal("b_larger", kBit, zeros(1))
        .signal("exp_b_r", vec(8), zeros(8))
        .signal("exp_a_r", vec(8), zeros(8))
        .signal("exp_diff", vec(9), zeros(9))
        .signal("exp_diff_r", vec(9), zeros(9))
        .signal("exp_inc", vec(8), zeros(8))
        .signal("exp_carry", kBit, zeros(1))
        .signal("sign_out", kBit, zeros(1))
        .signal("exp_adj", vec(10), zeros(10))
        .signal("exp_adj_r", vec(10), zeros(10))
        .signal("code_out", vec(2), zeros(2))
        .signal("code_d", vec(2), zeros(2))
        .signal("override", vec(12), zeros(12))
        .signal("range", vec(4), zeros(4))
        .signal("range_r", vec(4), zeros(4))
        .signal("flags_out", vec(4), zeros(4))
        .signal("both_zero", kBit, zeros(1))
        .signal("any_nan", kBit, zeros(1))
        .signal("both_inf", kBit, zeros(1))
        .signal("signs_differ", kBit, zeros(1))
        .signal("both_inf_sign", kBit, zeros(1))
        .signal("any_inf", kBit, zeros(1))
        .signal("inf_sign", kBit, zeros(1))
        .signal("both_zero_sign", kBit, zeros(1))
        .signal("result_sign", kBit, zeros(1));
    // Adds one staged signal per entry of kCaseSignals, named with an "_r" suffix and starting at
    // '0'. p_priority's reads list is built from the same table, so the two always name the same
    // signals.
    for (const char* c : addsub::kCaseSignals) u.signal(std::string(c) + "_r", kBit, zeros(1));
    // flags8 is documented as four range flags followed by four spare elements, matching the
    // internal stage's 8-element register.
    u.signal("exp_a_ext", vec(9), zeros(9))
        .signal("exp_b_ext", vec(9), zeros(9))
        .signal("sum9", vec(9), zeros(9))
        .signal("one9", vec(9), zeros(9))
        .signal("exp_max", vec(9), zeros(9))
        .signal("inc_p", vec(9), zeros(9))
        .signal("top_is_127", kBit, zeros(1))
        // The four range flags in front of four spare elements: what the
        // internal stage's 8-element register loads.
        .signal("flags8", vec(8), zeros(8));
    // The fraction-zero chains' constant carry-in, enable, clock inversion
    // (their flip-flops load on the falling edge) and reset.
    for (const char* o : {"a", "b"}) {
        // The operand letter, "a" or "b". Each operand gets a carry, enable and invert signal that
        // start at '1', and a reset signal that starts at '0'.
        const std::string x = o;
        u.signal("fz_carry_" + x, kBit, sl("1"))
            .signal("fz_enable_" + x, kBit, sl("1"))
            .signal("fz_invert_" + x, kBit, sl("1"))
            .signal("fz_reset_" + x, kBit, zeros(1));
    }
    // The select subprogram of this unit, number 432.
    u.subprogram("select", n.sub("calder_v7_0_a_93408cbb_5a6493e6", 432));
    // x1 to x4 all hold the same kExtendX value, and y1 and y2 both hold kExtendY.
    for (const char* x : {"x1", "x2", "x3", "x4"}) d.literal(std::string("as_control_") + x, sl(addsub::kExtendX));
    d.literal("as_control_y1", sl(addsub::kExtendY));
    d.literal("as_control_y2", sl(addsub::kExtendY));
    // kControlCodes holds name and code pairs. Each pair becomes a literal named "as_control_"
    // plus the name.
    for (const auto& [name, code] : addsub::kControlCodes) d.literal(std::string("as_control_") + name, sl(code));
    d.literal("as_control_f0", sl(addsub::kFlagsSpecial));
    d.literal("as_control_f1", sl(addsub::kFlagsZero));

    // The per-operand processes split each 32-element operand into exponent (widened to 9
    // elements), sign and magnitude.
    u.process("p_exp_a9", n(2103)).drives("exp_a9").reads({"a"});
    u.process("p_sign_a", n(2104)).drives("sign_a").reads({"a"});
    u.process("p_exp_b9", n(2105)).drives("exp_b9").reads({"b"});
    // p_sign_b is the only sign process that also reads subtract, so the effective sign of b
    // depends on the operation.
    u.process("p_sign_b", n(2106)).drives("sign_b_eff").reads({"b", "subtract"});
    u.process("p_mag_a", n(2355)).drives("mag_a").reads({"a"});
    u.process("p_mag_b", n(2356)).drives("mag_b").reads({"b"});
    u.process("p_b_larger", n(2570)).drives("b_larger_out").reads({"b_larger"});
    u.process("p_eff_sub", n(2659)).drives("eff_sub").reads({"sign_a", "sign_b_eff"});
    u.process("p_exp_diff", n(2682)).drives("exp_diff").reads({"exp_a9", "exp_b9"});
    u.process("p_b_exp_ge", n(2705)).drives("b_exp_ge").reads({"exp_diff_r"});
    u.process("p_exp_diff_out", n(2706)).drives("exp_diff_out").reads({"exp_diff_r"});
    u.process("p_a_zero", n(2707)).drives("a_zero_c").reads({"a_zero"});
    u.process("p_b_zero", n(2708)).drives("b_zero_c").reads({"b_zero"});
    // Both the zero outputs and the internal both_zero signal read the copied zero flags a_zero_c
    // and b_zero_c, not a_zero and b_zero.
    u.process("p_both_zero_out", n(2709)).drives("both_zero_out").reads({"a_zero_c", "b_zero_c"});
    u.process("p_any_zero_out", n(2710)).drives("any_zero_out").reads({"a_zero_c", "b_zero_c"});
    u.process("p_a_inf", n(2711)).drives("a_inf").reads({"a_exp_max", "a_frac_zero"});
    u.process("p_b_inf", n(2712)).drives("b_inf").reads({"b_exp_max", "b_frac_zero"});
    u.process("p_a_nan", n(2713)).drives("a_nan").reads({"a_exp_max", "a_frac_zero"});
    u.process("p_b_nan", n(2714)).drives("b_nan").reads({"b_exp_max", "b_frac_zero"});
    u.process("p_both_zero", n(2715)).drives("both_zero").reads({"a_zero_c", "b_zero_c"});
    u.process("p_any_nan", n(2716)).drives("any_nan").reads({"a_nan", "b_nan"});
    u.process("p_both_inf", n(2717)).drives("both_inf").reads({"a_inf", "b_inf"});
    u.process("p_signs_differ", n(2718)).drives("signs_differ").reads({"sign_a_r", "sign_b_r"});
    u.process("p_both_inf_sign", n(2719)).drives("both_inf_sign").reads({"signs_differ", "sign_a_r"});
    u.process("p_any_inf", n(2720)).drives("any_inf").reads({"a_inf", "b_inf"});
    u.process("p_inf_sign", n(2721)).drives("inf_sign").reads({"a_inf", "sign_a_r", "sign_b_r"});
    u.process("p_both_zero_sign", n(2722)).drives("both_zero_sign").reads({"sign_a_r", "sign_b_r"});
    u.process("p_result_sign", n(2723)).drives("result_sign").reads({"b_larger", "sign_a_r", "sign_b_r"});
    {
        // Names the staged case signals in kCaseSignals order, matching the ones declared by the
        // loop above.
        std::vector<std::string> staged;
        for (const char* c : addsub::kCaseSignals) staged.push_back(std::string(c) + "_r");
        // p_priority drives three signals at once, code_pre, sign_pre and invalid_pre, from every
        // staged case signal.
        u.process("p_priority", n(2787)).drives("code_pre").drives("sign_pre").drives("invalid_pre").reads(staged);
    }
    u.process("p_exp_a_ext", n(2810)).drives("exp_a_ext").reads({"exp_a_r"});
    u.process("p_exp_b_ext", n(2811)).drives("exp_b_ext").reads({"exp_b_r"});
    // p_one9 drives one9 and reads nothing.
    u.process("p_one9", n(2812)).drives("one9");
    u.process("p_exp_max", n(2813)).drives("exp_max").reads({"b_exp_ge", "exp_a_ext", "exp_b_ext"});
    u.process("p_inc_p", n(2814)).drives("inc_p").reads({"exp_max", "one9"});
    u.process("p_exp_carry", n(2943)).drives("exp_carry").reads({"sum9"});
    u.process("p_exp_inc", n(2944)).drives("exp_inc").reads({"sum9"});
    u.process("p_exp_adj", n(2948)).drives("exp_adj").reads({"exp_inc", "lz_count"});
    u.process("p_top_is_127", n(2956)).drives("top_is_127").reads({"exp_adj_r"});
    // The four elements of range each come from their own process: offsets 1 and 3 read top_is_127
    // and exp_adj_r, while offsets 0 and 2 read exp_adj_r alone.
    u.process("p_range254", n(2957)).drives_part("range", 1, 1).reads({"top_is_127", "exp_adj_r"});
    u.process("p_range255", n(2958)).drives_part("range", 3, 1).reads({"top_is_127", "exp_adj_r"});
    u.process("p_range0", n(2959)).drives_part("range", 0, 1).reads({"exp_adj_r"});
    u.process("p_range_negative", n(2960)).drives_part("range", 2, 1).reads({"exp_adj_r"});
    // p_final drives three signals, code_out, sign_out and flags_out, from the code, the incoming
    // sign, the zero-sum port and the registered range.
    u.process("p_final", n(2975))
        .drives("code_out")
        .drives("sign_out")
        .drives("flags_out")
        .reads({"code", "sign_in", "zero_sum", "range_r"});
    // The only drives_part call here with a fourth argument (1). It drives part of override from
    // code_d.
    u.process("p_override", n(2997)).drives_part("override", 4, 8, 1).reads({"code_d"});
}

void describe_mag_compare(Design& d, const Names& n) {
    // The magnitude comparator compares two 32-element inputs into one result bit. Its eq and gt
    // chains are 16 cells wide and carry is 17.
    Unit& u = d.unit(addsub::kMagCompareUnit);
    u.port("x", vec(32), zeros(32))
        .port("y", vec(32), zeros(32))
        .port("result", kBit, zeros(1))
        .signal("x_ext", vec(32), zeros(32))
        .signal("y_ext", vec(32), zeros(32))
        .signal("carry", vec(17), zeros(17))
        .signal("eq", vec(16), zeros(16))
        .signal("gt", vec(16), zeros(16))
        .signal("chain_top", kBit, zeros(1))
        .signal("chain_enable", kBit, zeros(1));
    u.process("extend_x", n(2362)).drives("x_ext").reads({"x"});
    u.process("extend_y", n(2363)).drives("y_ext").reads({"y"});
    // carry_in drives carry at offset 16, the element past the sixteen cells, and reads nothing.
    u.process("carry_in", n(2364)).drives_part("carry", 16, 1);
    // Cell k has eq at number 2366+3k and gt at 2367+3k, each driving offset k. For example, k =
    // 15 gives 2411 and 2412. Both read the extended inputs, not x and y.
    for (int k = 0; k < 16; ++k) {
        u.process("eq" + num(k), n(2366 + 3 * k)).drives_part("eq", k, 1).reads({"x_ext", "y_ext"});
        u.process("gt" + num(k), n(2367 + 3 * k)).drives_part("gt", k, 1).reads({"x_ext", "y_ext"});
    }
    // copy_result copies chain_top onto the result port.
    u.process("copy_result", n(2569)).drives("result").reads({"chain_top"});
}

void describe_exp_detector(Design& d, const Names& n) {
    // The detector compares a whole 32-element operand against two exponent constants, giving one
    // flag each.
    Unit& u = d.unit(addsub::kDetectorUnit);
    u.port("op", vec(32), zeros(32)).port("is_k1", kBit, zeros(1)).port("is_k2", kBit, zeros(1));
    // Adds the detector's length function, with hash text and number 438.
    add_length_function(u, n.build, "5424dd54", 438);
    d.literal("as_detector_k1", sl(addsub::kExponentMax));
    d.literal("as_detector_k2", sl(addsub::kExponentZero));
    u.process("test_k1", n(2185)).drives("is_k1").reads({"op"});
    u.process("test_k2", n(2186)).drives("is_k2").reads({"op"});
}

void describe_half_check(Design& d, const Names& n) {
    // The half-check unit has no ports, signals or processes, only its subprogram.
    Unit& u = d.unit(addsub::kHalfCheckUnit);
    u.subprogram("half_above", n.sub("calder_v7_0_a_ed3c0894_2ad649cb", 459));
}

// ---- Result packing unit ------------------------------------------------------------------

void describe_pack(Design& d, const Names& n) {
    // The packing unit assembles the 32-element result from sign, exponent and fraction under the
    // override and range flags. It also gives the overflow and underflow flags and passes two bits
    // through.
    Unit& u = d.unit(addsub::kPackUnit);
    u.port("override", vec(12), zeros(12))
        .port("range_flags", vec(4), zeros(4))
        .port("pass_a_in", kBit, zeros(1))
        .port("pass_b_in", kBit, zeros(1))
        .port("fraction", vec(23), zeros(23))
        .port("exponent", vec(8), zeros(8))
        .port("sign", kBit, zeros(1))
        .port("round_step", kBit, zeros(1))
        .port("result", vec(32), zeros(32))
        .port("underflow", kBit, zeros(1))
        .port("overflow", kBit, zeros(1))
        .port("pass_b_out", kBit, zeros(1))
        .port("pass_a_out", kBit, zeros(1))
        .signal("exp_f", vec(8), zeros(8))
        .signal("exp_c", vec(8), zeros(8))
        .signal("frac_f", vec(23), zeros(23))
        .signal("sign_f", kBit, zeros(1))
        .signal("ov10", kBit, zeros(1))
        .signal("ov11", kBit, zeros(1));
    u.subprogram("mode_text", n.sub("calder_v7_0_a_991ed458_2ad649cb", 534));
    d.literal("as_pack_exp1", sl(addsub::kExp1));
    d.literal("as_pack_exp2", sl(addsub::kExp2));
    // The two fraction literals are fraction_fill of '0' and of '1'.
    d.literal("as_pack_fr1", sl(addsub::fraction_fill('0')));
    d.literal("as_pack_fr2", sl(addsub::fraction_fill('1')));
    d.literal("as_pack_text_true", text(addsub::kPackTextTrue));
    d.literal("as_pack_text_false", text(addsub::kPackTextFalse));
    u.process("copy_exp", n(3019)).drives("exp_c").reads({"exponent"});
    u.process("copy_ov10", n(3020)).drives("ov10").reads({"override"});
    u.process("copy_ov11", n(3021)).drives("ov11").reads({"override"});
    u.process("pass_b", n(3024)).drives("pass_b_out").reads({"pass_b_in"});
    u.process("pass_a", n(3025)).drives("pass_a_out").reads({"pass_a_in"});
    // The overflow and underflow tests both read the range flags and the rounding step.
    u.process("test_overflow", n(3026)).drives("overflow").reads({"range_flags", "round_step"});
    u.process("test_underflow", n(3027)).drives("underflow").reads({"range_flags", "round_step"});
    // fields drives the three field signals, frac_f with an extra argument 22. It reads the
    // override bits 10 and 11 through their copies.
    u.process("fields", n(3032))
        .drives("sign_f")
        .drives("exp_f")
        .drives("frac_f", 22)
        .reads({"override", "sign", "ov10", "ov11", "exp_c", "fraction"});
    // pack joins sign_f, exp_f and frac_f into result.
    u.process("pack", n(3033)).drives("result").reads({"sign_f", "exp_f", "frac_f"});
}

// ---- The units of each core's place ---------------------------------------------------------

void describe_outer(Design& d, Variant build, int position, bool operation, const addsub::FlavourNumbers& f) {
    // The outer unit's name depends on the position, so each place gets its own unit.
    Unit& u = d.unit(addsub::outer_unit(position));
    u.port("clk", kBit, zeros(1)).port("s2", kBit, zeros(1)).port("ce", kBit, zeros(1));
    u.port("a_in", vec(32), zeros(32)).port("b_in", vec(32), zeros(32));
    // op_in exists only for the Operation flavour, as do op_valid, op_data, op_reg and the _o
    // literals below.
    if (operation) u.port("op_in", vec(2), zeros(2));
    u.port("result_out", vec(32), zeros(32))
        .signal("clk_copy", kBit, zeros(1))
        .signal("ce_copy", kBit, zeros(1))
        .signal("a_valid", kBit, zeros(1))
        .signal("a_data", vec(32), zeros(32))
        .signal("b_valid", kBit, zeros(1))
        .signal("b_data", vec(32), zeros(32));
    if (operation) u.signal("op_valid", kBit, zeros(1)).signal("op_data", vec(8), zeros(8));
    // a_reg and b_reg start filled with kSubstituteFirst, the same fill as the place's _k1
    // literal. op_reg likewise matches _o1.
    u.signal("s16", kBit, zeros(1))
        .signal("result", vec(32), zeros(32))
        .signal("a_reg", vec(32), sl_fill(32, addsub::kSubstituteFirst))
        .signal("b_reg", vec(32), sl_fill(32, addsub::kSubstituteFirst));
    if (operation) u.signal("op_reg", vec(2), sl_fill(2, addsub::kSubstituteFirst));
    // Prefixing the literal names with the outer unit's name keeps the two places' literals apart.
    const std::string pool = addsub::outer_unit(position);
    d.literal(pool + "_k1", sl_fill(32, addsub::kSubstituteFirst));
    d.literal(pool + "_k2", sl_fill(32, addsub::kSubstituteSecond));
    d.literal(pool + "_k3", sl_fill(32, addsub::kSubstituteValue));
    if (operation) {
        d.literal(pool + "_o1", sl_fill(2, addsub::kSubstituteFirst));
        d.literal(pool + "_o2", sl_fill(2, addsub::kSubstituteSecond));
        d.literal(pool + "_o3", sl(addsub::kOperationDefault));
        d.literal(pool + "_o4", sl(addsub::kOperationPrefix));
    }
    // Export names here are "execute_" plus this place's number from FlavourNumbers, indexed by
    // the process role, not through Names.
    auto exe = [&](addsub::OuterProcess p) { return "execute_" + num(f.outer[p]); };
    (void)build;
    u.process("copy_clk", exe(addsub::kClockCopy)).drives("clk_copy").reads({"clk"});
    u.process("copy_ce", exe(addsub::kEnableCopy)).drives("ce_copy").reads({"ce"});
    // The valid drivers read nothing.
    u.process("drive_a_valid", exe(addsub::kAValid)).drives("a_valid");
    u.process("substitute_a", exe(addsub::kAData)).drives("a_data").reads({"a_reg"});
    u.process("drive_b_valid", exe(addsub::kBValid)).drives("b_valid");
    u.process("substitute_b", exe(addsub::kBData)).drives("b_data").reads({"b_reg"});
    if (operation) {
        u.process("drive_op_valid", exe(addsub::kOpValid)).drives("op_valid");
        u.process("make_op_data", exe(addsub::kOpData)).drives("op_data").reads({"op_reg"});
    }
    u.process("copy_result", exe(addsub::kResultCopy)).drives("result_out").reads({"result"});
    // The operand register drives a_reg and b_reg, and op_reg when the flavour has an operation
    // input. Its reads list is set after the optional drive is added.
    Process& reg = u.process("operands", exe(addsub::kOperandRegister)).drives("a_reg").drives("b_reg");
    if (operation) reg.drives("op_reg");
    reg.reads({"clk"});
}

void describe_opflag(Design& d, int position, AddSubFlavour which, const addsub::FlavourNumbers& f) {
    // The operation-flag unit has a 6-element operation port, both operands, clock and enable, the
    // result, and six status ports.
    Unit& u = d.unit(addsub::opflag_unit(position));
    u.port("operation", vec(6), zeros(6))
        .port("a", vec(32), zeros(32))
        .port("b", vec(32), zeros(32))
        .port("clk", kBit, zeros(1))
        .port("ce", kBit, zeros(1))
        .port("result", vec(32), zeros(32));
    // The core's six status flags as the wrapper's side-band inputs see them.
    for (int k = 1; k <= 6; ++k) u.port("status" + num(k), kBit, zeros(1));
    u.signal("subtract", kBit, zeros(1));
    // take_subtract reads operation only in the Operation flavour. In the fixed flavours it reads
    // nothing.
    Process& p = u.process("take_subtract", "execute_" + num(f.opflag)).drives("subtract");
    if (which == AddSubFlavour::Operation) p.reads({"operation"});
}

void describe_place(Design& d, Variant build, int position) {
    // The flavour and process numbers come from the build and position. Outer unit, top wrapper
    // and flag unit are then described in that order.
    const AddSubFlavour which = addsub::flavour_at(build, position);
    const addsub::FlavourNumbers f = addsub::flavour_numbers(build, position);
    const bool operation = which == AddSubFlavour::Operation;
    describe_outer(d, build, position, operation, f);
    describe_top_wrapper(d, build, addsub::wrapper_spec(build, position));
    describe_opflag(d, position, which, f);
}

}  // namespace

// Checks position 1, then 2, and returns the first place holding the flavour. For example, fkern_c
// asked for Operation matches neither place and throws DescriptionError.
int addsub_position(Variant build, AddSubFlavour which) {
    for (int position = 1; position <= 2; ++position) {
        if (addsub::flavour_at(build, position) == which) return position;
    }
    throw DescriptionError("this floating-point build holds no add/subtract core of that flavour");
}

// One Names value serves every shared unit. The shared units are described once, then both places
// are described, position 1 first.
void describe_addsub_units(Design& d, Variant build) {
    const Names n{build};
    describe_datapath(d, n);
    describe_align(d, n);
    describe_norm(d, n);
    describe_mantissa(d, n);
    describe_control(d, n);
    describe_mag_compare(d, n);
    describe_exp_detector(d, n);
    describe_half_check(d, n);
    describe_pack(d, n);
    describe_place(d, build, 1);
    describe_place(d, build, 2);
}

}  // namespace velta::fp
