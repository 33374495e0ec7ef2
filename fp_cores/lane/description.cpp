// The multiplier lane in a design description: its units, and the placement
// of one lane with its connections, port nets and net update functions.
// docs/designs/fp-lane.md gives the netlist, the reasons for every value
// and the signal behind every numbered net.
#include "fp_cores/lane/lane.h"

#include "fp_cores/blocks/blocks.h"
#include "fp_cores/blocks/top_wrapper.h"
#include "fp_cores/lane/values.h"
#include "kernel/design/unit_helpers.h"

namespace velta::fp {

using namespace design;
namespace V = lane_values;

namespace {

// The initial value of the ports and signals below: n elements of '0', each paired with a type of
// the same width, e.g. zeros(32) with vec(32).
Bytes zeros(uint32_t n) { return sl_fill(n, '0'); }
// A descending range of n elements that ends at 0, so vec(32) is 31 downto 0 and vec(2) is 1
// downto 0.
Type vec(uint32_t n) { return Type::downto(static_cast<int32_t>(n) - 1, 0); }
// One std_logic element, used with zeros(1) for the single-bit ports and signals.
const Type kBit = Type::std_logic();

// Decimal text for instance and net names and for the error message, e.g. num(3) gives the "3" of
// "side3".
std::string num(int n) { return std::to_string(n); }

// The pipeline variants the lane places: a latency-0 pipeline unit of each
// width it passes, inside its delay wrapper where the variant has one.
constexpr int kBitDelay = 265;     // 1 element
// These are the variant numbers place_lane passes to place_delay or place_pipe; this one carries
// spec_code, a vec(2), into spec_code_d.
constexpr int kCodeDelay = 506;    // 2 elements: the class code
// Placed with place_pipe rather than place_delay, since this variant has no wrapper; it carries
// exp_flags into exp_flags_d.
constexpr int kFlagsPipe = 272;    // 4 elements: the exponent range flags (no wrapper)
// Carries case_code, a vec(3), into case_code_d.
constexpr int kCaseDelay = 898;    // 3 elements: the case code
// Also placed with place_pipe; it joins the exponent unit's flags to flags_out with no net
// function or port net on either side.
constexpr int kVectorPipe = 905;   // 14 elements: the flag vector (no wrapper)
// Carries mant_r, a vec(24), into mant_d in the rounding unit.
constexpr int kMantDelay = 343;    // 24 elements: the significand word
// Fed from prod_c and written into add_lo at offset 17, so its 23 elements land on add_lo 17..39;
// mark_add_lo drives element 40 on its own.
constexpr int kAddLoDelay = 275;   // 23 elements: the kept bits into the adding slice

}  // namespace

// ---- Units --------------------------------------------------------------------------------

void describe_lane_units(Design& d, Variant build) {
    // Turns lane process number n into its export name in `build`; every process and every
    // expected reader below is named through it.
    auto ex = [&](int n) { return fkern::execute_name(build, Region::Lane, n); };
    // Registers a design literal named lane_<name> holding the std_logic value sl makes from the
    // text, e.g. lit("ka1", V::kKA1) gives lane_ka1.
    auto lit = [&](const std::string& name, const char* value) { d.literal("lane_" + name, sl(value)); };

    // Lane wrapper.
    {
        // The outermost unit of a lane: the two 32-element operands come in, substituted copies go
        // on to the operator top wrapper, and that wrapper's result comes back on r_in.
        Unit& u = d.unit("lane_wrapper");
        u.port("a_in", vec(32), zeros(32))
            .port("b_in", vec(32), zeros(32))
            .port("result", vec(32), zeros(32))
            .signal("tie1", kBit, zeros(1))
            .signal("a_sub", vec(32), zeros(32))
            .signal("tie2", kBit, zeros(1))
            .signal("b_sub", vec(32), zeros(32))
            .signal("r_in", vec(32), zeros(32));
        // Lists no reads; in place_lane tie1 feeds the operator wrapper's a_valid, as tie2 feeds
        // b_valid.
        u.process("drive_tie1", ex(6558)).drives("tie1");
        // place_lane connects a_sub, not a_in, to the operator wrapper's a_data, so the wrapper
        // sees this process's output; substitute_b does the same for B.
        u.process("substitute_a", ex(6559)).drives("a_sub").reads({"a_in"});
        u.process("drive_tie2", ex(6560)).drives("tie2");
        u.process("substitute_b", ex(6561)).drives("b_sub").reads({"b_in"});
        // place_lane drives r_in from the operator wrapper's r_data; this process copies it onto
        // the result port.
        u.process("copy_result", ex(6562)).drives("result").reads({"r_in"});
        // The literals the wrapper's processes use, registered as lane_ka1 .. lane_kb3.
        lit("ka1", V::kKA1), lit("ka2", V::kKA2), lit("ka3", V::kKA3);
        lit("kb1", V::kKB1), lit("kb2", V::kKB2), lit("kb3", V::kKB3);
    }

    // Multiplier core. Its outputs overflow, underflow, sign and invalid
    // are status the result channel does not carry.
    {
        // Holds the nets the sub units share: place_lane places the significand multiplier,
        // exponent unit, rounding parent and packing unit inside it and joins them through these
        // signals.
        Unit& u = d.unit("lane_core");
        u.port("a_word", vec(32), zeros(32))
            .port("b_word", vec(32), zeros(32))
            .port("valid_in", kBit, zeros(1))
            .port("result", vec(32), zeros(32))
            .port("valid_out", kBit, zeros(1))
            .port("overflow", kBit, zeros(1))
            .port("underflow", kBit, zeros(1))
            .port("sign", kBit, zeros(1))
            .port("invalid", kBit, zeros(1))
            .signal("a_sig24", vec(24), zeros(24))
            .signal("b_sig24", vec(24), zeros(24))
            .signal("prod_top", vec(26), zeros(26))
            .signal("zero_low", vec(2), zeros(2))
            .signal("exp8", vec(8), zeros(8))
            .signal("frac", vec(23), zeros(23))
            .signal("exp", vec(8), zeros(8))
            .signal("exp_sel", kBit, zeros(1))
            .signal("flags", vec(14), zeros(14))
            .signal("status", vec(4), zeros(4))
            .signal("r_sign", kBit, zeros(1))
            .signal("p_sign", kBit, zeros(1))
            .signal("flag", kBit, zeros(1))
            .signal("msb", kBit, zeros(1));
        // place_lane connects the multiplier's 23-element a_frac to this 24-element signal from
        // offset 1; b_sig24 serves b_frac the same way.
        u.process("build_a_sig24", ex(5285)).drives("a_sig24").reads({"a_word"});
        u.process("build_b_sig24", ex(5286)).drives("b_sig24").reads({"b_word"});
        // The literals lane_kh_a and lane_kh_b for the two build processes above.
        lit("kh_a", V::kKHA), lit("kh_b", V::kKHB);
    }

    // Significand multiplier unit.
    {
        // Holds slices #3 and #4 from place_lane: the 65-element p3_ext carries #3's result into
        // #4's c input, and #4's 31-element hi_prod is narrowed to prod_top.
        Unit& u = d.unit("lane_sigmul");
        u.port("a_frac", vec(23), zeros(23))
            .port("b_frac", vec(23), zeros(23))
            .port("prod_top", vec(26), zeros(26))
            .port("zero_low", vec(2), zeros(2))
            .signal("a_sig", vec(24), zeros(24))
            .signal("b_sig", vec(24), zeros(24))
            .signal("hi_prod", vec(31), zeros(31))
            // Slice #3's product behind 24 zeros: its elements 0..47 are
            // the product shifted right by 17, slice #4's third operand.
            .signal("p3_ext", vec(65), zeros(65))
            .signal("a_cascade", vec(30), zeros(30));
        // Lists no drives and no reads.
        u.process("wait_forever", ex(5293));
        // a_sig goes to the a input of both slices; b_sig goes to #4's b directly and to #3's b
        // through a port net.
        u.process("build_a_sig", ex(5295)).drives("a_sig").reads({"a_frac"});
        u.process("build_b_sig", ex(5296)).drives("b_sig").reads({"b_frac"});
        // Narrows slice #4's 31-element result to the 26-element prod_top port, which reaches the
        // rounding units through the core's prod_top.
        u.process("take_prod_top", ex(5742)).drives("prod_top").reads({"hi_prod"});
    }

    // Exponent-field detector unit.
    {
        // Placed once per operand inside the exponent unit: its two results leave on emax_i and
        // ezero_i, pass 1-element pipeline units in place_lane and come back on the emax and ezero
        // ports.
        Unit& u = d.unit("lane_detect");
        u.port("word", vec(32), zeros(32))
            .port("emax", kBit, zeros(1))
            .port("ezero", kBit, zeros(1))
            .signal("emax_i", kBit, zeros(1))
            .signal("ezero_i", kBit, zeros(1));
        // The two tests drive only the internal signals; the emax and ezero ports are driven by
        // the pipeline units place_lane puts behind them.
        u.process("test_max", ex(5939)).drives("emax_i").reads({"word"});
        u.process("test_zero", ex(5940)).drives("ezero_i").reads({"word"});
        lit("max_exponent", V::kMaxExponent), lit("zero_exponent", V::kZeroExponent);
    }

    // Exponent and special-case unit.
    {
        // Splits both operand words into sign and 9-element exponent, classifies each operand,
        // builds the exponent sum and its range flags, and turns their pipelined copies into the
        // case code, status and 14-element flag vector.
        Unit& u = d.unit("lane_expo");
        add_length_function(u, build, "42979e1e", 904);
        u.port("a_word", vec(32), zeros(32))
            .port("b_word", vec(32), zeros(32))
            .port("flag_in", kBit, zeros(1))
            .port("prod_msb", kBit, zeros(1))
            .port("keep_exp", kBit, zeros(1))
            .port("exp8", vec(8), zeros(8))
            .port("status", vec(4), zeros(4))
            .port("flags_out", vec(14), zeros(14))
            .port("flag_out", kBit, zeros(1))
            .port("r_sign_out", kBit, zeros(1))
            .port("p_sign_out", kBit, zeros(1))
            .port("invalid", kBit, zeros(1));
        for (const char* s : {"a_sign", "b_sign", "r_sign"}) u.signal(s, kBit, zeros(1));
        // Nine elements, one more than the 8-bit exponent field, so the sum a + b + 1 fits: at
        // most 255 + 255 + 1 = 511, the largest 9-bit value.
        u.signal("a_exp9", vec(9), zeros(9)).signal("b_exp9", vec(9), zeros(9));
        // Per-operand class bits, their any_* and inf_zero combinations, and the *_d copies that
        // 1-element pipeline units write.
        for (const char* s : {"a_fz", "a_emax", "a_ezero", "b_fz", "b_emax", "b_ezero", "a_inf", "b_inf", "a_nan",
                              "b_nan", "a_zero", "b_zero", "any_nan", "any_inf", "any_zero", "inf_zero", "nan_d",
                              "inf_d", "zero_d", "invalid_d", "sign_d", "sign_s"}) {
            u.signal(s, kBit, zeros(1));
        }
        // exp_sum is declared with Type::downto(8, 0), the same nine elements vec(9) gives; each
        // *_d signal is the pipelined copy of the signal without _d.
        u.signal("spec_code", vec(2), zeros(2))
            .signal("exp_sum", Type::downto(8, 0), zeros(9))
            .signal("exp_flags", vec(4), zeros(4))
            .signal("exp_383", kBit, zeros(1))
            .signal("spec_code_d", vec(2), zeros(2))
            .signal("case_code", vec(3), zeros(3))
            .signal("exp_flags_d", vec(4), zeros(4))
            .signal("case_code_d", vec(3), zeros(3))
            .signal("flags", vec(14), zeros(14))
            // Elements 0 and 1 of flags, on the same net: the decoder
            // drives them through this slot and elements 6..13 through
            // flags, since a process drives one part of a signal.
            .signal("flags_lo", vec(2), zeros(2))
            .signal("exp_xor", vec(8), zeros(8))
            .signal("a_chunks", vec(4), zeros(4))
            .signal("b_chunks", vec(4), zeros(4));
        // a_word and b_word are the core's operand words, reached through this unit's ports.
        u.process("take_a_sign", ex(5759)).drives("a_sign").reads({"a_word"});
        u.process("take_b_sign", ex(5760)).drives("b_sign").reads({"b_word"});
        u.process("build_a_exp9", ex(5761)).drives("a_exp9").reads({"a_word"});
        u.process("build_b_exp9", ex(5762)).drives("b_exp9").reads({"b_word"});
        // r_sign reaches sign_d through the sign pipeline unit, and class_code reads it from
        // there.
        u.process("product_sign", ex(5763)).drives("r_sign").reads({"a_sign", "b_sign"});
        // exp_xor feeds the sum chain's sel input in place_lane; it has eight elements while
        // a_exp9 has nine.
        u.process("xor_exponents", ex(5765)).drives("exp_xor").reads({"a_exp9", "b_exp9"});
        // a_emax comes from the detector through its pipeline unit and a_fz from the four-chunk
        // carry chain; the net function of a_emax expects this process and a_not_a_number.
        u.process("a_infinite", ex(6055)).drives("a_inf").reads({"a_emax", "a_fz"});
        u.process("b_infinite", ex(6056)).drives("b_inf").reads({"b_emax", "b_fz"});
        u.process("a_not_a_number", ex(6057)).drives("a_nan").reads({"a_emax", "a_fz"});
        u.process("b_not_a_number", ex(6058)).drives("b_nan").reads({"b_emax", "b_fz"});
        // Reads only a_ezero, whose net function expects this process.
        u.process("a_zero_class", ex(6059)).drives("a_zero").reads({"a_ezero"});
        u.process("b_zero_class", ex(6060)).drives("b_zero").reads({"b_ezero"});
        // any_nan, any_inf, any_zero and inf_zero each pass a 1-element pipeline unit to become
        // nan_d, inf_d, zero_d and invalid_d.
        u.process("either_nan", ex(6061)).drives("any_nan").reads({"a_nan", "b_nan"});
        u.process("either_infinite", ex(6062)).drives("any_inf").reads({"a_inf", "b_inf"});
        u.process("either_zero", ex(6063)).drives("any_zero").reads({"a_zero", "b_zero"});
        // Reads the infinity and zero bits of both operands; its result becomes invalid_d.
        u.process("infinity_times_zero", ex(6064)).drives("inf_zero").reads({"a_inf", "b_zero", "b_inf", "a_zero"});
        // Reads only the pipelined class bits; sign_s leaves through the r_sign pipeline unit to
        // r_sign_out and spec_code through the spec unit to spec_code_d.
        u.process("class_code", ex(6093))
            .drives("sign_s")
            .drives("spec_code")
            .drives("invalid")
            .reads({"nan_d", "invalid_d", "inf_d", "zero_d", "sign_d"});
        // Each of the four range flags has its own process writing one element of exp_flags, all
        // reading exp_sum.
        u.process("flag_382", ex(6122)).drives_part("exp_flags", 1, 1).reads({"exp_sum"});
        u.process("is_383", ex(6123)).drives("exp_383").reads({"exp_sum"});
        // Reads the result of is_383 as well as exp_sum.
        u.process("flag_high", ex(6124)).drives_part("exp_flags", 3, 1).reads({"exp_sum", "exp_383"});
        u.process("flag_low", ex(6125)).drives_part("exp_flags", 2, 1).reads({"exp_sum"});
        u.process("flag_128", ex(6126)).drives_part("exp_flags", 0, 1).reads({"exp_sum"});
        // Reads the pipelined spec_code_d and exp_flags_d, plus prod_msb (the core's delayed
        // product top bit) and flag_in (the core's valid_in).
        u.process("case_and_status", ex(6141))
            .drives("case_code")
            .drives("status")
            .drives("flag_out")
            .reads({"spec_code_d", "exp_flags_d", "prod_msb", "flag_in"});
        // Drives elements 6..13 of flags directly and elements 0 and 1 through flags_lo; elements
        // 2..5 are left to the copy processes.
        u.process("decode_case", ex(6170))
            .drives_part("flags", 6, 8, 1)
            .drives("flags_lo", 1)
            .reads({"case_code_d", "keep_exp"});
        // Elements 3 and 5 copy element 9, and elements 2 and 4 copy element 8.
        u.process("copy_flag_3", ex(6171)).drives_part("flags", 3, 1).reads_range("flags", 9, 1);
        u.process("copy_flag_2", ex(6172)).drives_part("flags", 2, 1).reads_range("flags", 8, 1);
        u.process("copy_flag_5", ex(6173)).drives_part("flags", 5, 1).reads_range("flags", 9, 1);
        u.process("copy_flag_4", ex(6174)).drives_part("flags", 4, 1).reads_range("flags", 8, 1);
        // exp8 goes to the core's exp8, which the rounding parent and rounding unit read.
        u.process("take_exp8", ex(6182)).drives("exp8").reads({"exp_sum"});
        // The literals lane_ke1 .. lane_case3 used by the processes above.
        lit("ke1", V::kKE1), lit("ke2", V::kKE2);
        lit("sc0", V::kSC0), lit("sc1", V::kSC1), lit("sc2", V::kSC2), lit("sc3", V::kSC3), lit("sc4", V::kSC4);
        lit("normal", V::kNormal);
        lit("st0", V::kST0), lit("st1", V::kST1), lit("st2", V::kST2);
        lit("cc1", V::kCC1), lit("cc2", V::kCC2), lit("cc3", V::kCC3), lit("cc4", V::kCC4), lit("cc5", V::kCC5);
        lit("case0", V::kCase0), lit("case1", V::kCase1), lit("case2", V::kCase2), lit("case3", V::kCase3);
    }

    // Rounding parent unit.
    {
        // Parent of the rounding unit: place_lane routes prod_top, exp8 and the results through
        // its ports, and it merges the two zero_low elements into z_and for the rounding unit's
        // low_zero.
        Unit& u = d.unit("lane_round_top");
        u.port("prod_top", vec(26), zeros(26))
            .port("z_in", vec(2), zeros(2))
            .port("exp8", vec(8), zeros(8))
            .port("frac", vec(23), zeros(23))
            .port("exp", vec(8), zeros(8))
            .port("exp_sel", kBit, zeros(1))
            .signal("z_and", kBit, zeros(1));
        // Lists no drives and no reads, like the one in lane_sigmul.
        u.process("wait_forever", ex(6185));
        // z_in's two elements come from the pattern detectors of slices #4 (offset 0) and #3
        // (offset 1), and each is read as its own range.
        u.process("and_zero", ex(6186)).drives("z_and").reads_range("z_in", 0, 1).reads_range("z_in", 1, 1);
    }

    // Rounding unit.
    {
        // Rounds the 26-element product: it keeps 24 mantissa bits, decides whether to round up,
        // has slice #5 add, and selects fraction and exponent from the slice's sum or the
        // pipelined mant_d.
        Unit& u = d.unit("lane_round");
        u.port("prod_top", vec(26), zeros(26))
            .port("low_zero", kBit, zeros(1))
            .port("spare", kBit, zeros(1))
            .port("exp8", vec(8), zeros(8))
            .port("frac_out", vec(23), zeros(23))
            .port("exp_out", vec(8), zeros(8))
            .port("exp_sel_out", kBit, zeros(1))
            .signal("prod_c", vec(26), zeros(26))
            .signal("msb", kBit, zeros(1))
            .signal("add_a", vec(48), zeros(48))
            .signal("add_c", vec(48), zeros(48))
            .signal("mant_r", vec(24), zeros(24))
            .signal("lsb", kBit, zeros(1))
            .signal("round_up", kBit, zeros(1))
            .signal("inc_lo", kBit, zeros(1))
            .signal("inc_any", kBit, zeros(1))
            .signal("sum_mid", vec(27), zeros(27))
            .signal("exp_sel", kBit, zeros(1))
            .signal("sum", vec(48), zeros(48))
            .signal("carry_x", kBit, zeros(1))
            .signal("mant_d", vec(24), zeros(24))
            .signal("sel_a", kBit, zeros(1))
            .signal("exp_top", kBit, zeros(1))
            .signal("frac_sel", vec(2), zeros(2))
            .signal("sel_c", kBit, zeros(1))
            .signal("sel_b", kBit, zeros(1))
            .signal("add_lo", vec(48), zeros(48));
        u.field("k_c2_range", 16, 4, range_bytes(7, 0));
        // Lists no reads and drives only element 40 of add_lo; the add_lo pipeline unit fills
        // elements 17..39.
        u.process("mark_add_lo", ex(6190)).drives_part("add_lo", 40, 1);
        // msb is one element of prod_top; its net function in place_lane expects the four
        // rounding-decision processes that read it.
        u.process("take_msb", ex(6191)).drives("msb").reads_range("prod_top", 0, 1);
        // Reads exp8 whole, a 7-element part of it from offset 1, and add_lo; add_a feeds slice
        // #5's a through a port net and its b from offset 30.
        u.process("build_add_a", ex(6193)).drives("add_a").reads({"exp8", "add_lo"}).reads_range("exp8", 1, 7);
        // Lists no reads: add_c is slice #5's third operand, the K_C3 the carry ripples through.
        u.process("build_add_c", ex(6194)).drives("add_c");
        // prod_c feeds last_kept_bit, increment_low, the add_lo pipeline unit and, from offset 23,
        // slice #5's ctl_a.
        u.process("copy_prod", ex(6423)).drives("prod_c").reads({"prod_top"});
        // Fills mant_r elements 0..22 from two parts of prod_top; round_last_bit drives element
        // 23, since a process drives one part of a signal.
        u.process("keep_bits", ex(6424))
            .drives_part("mant_r", 0, 23)
            .reads_range("prod_top", 1, 22)
            .reads_range("prod_top", 23, 1);
        // spare stays '0' in place_lane, so only msb, low_zero and the three prod_top elements can
        // move its result.
        u.process("decide_rounding", ex(6425))
            .drives("round_up")
            .reads({"msb", "low_zero", "spare"})
            .reads_range("prod_top", 23, 3);
        // lsb is read only by increment_any.
        u.process("last_kept_bit", ex(6426)).drives("lsb").reads({"msb", "prod_c"});
        // inc_any reaches sel_b through a 1-element pipeline unit in place_lane.
        u.process("increment_any", ex(6427)).drives("inc_any").reads({"msb", "round_up", "lsb"});
        // inc_lo reaches sel_c the same way.
        u.process("increment_low", ex(6428)).drives("inc_lo").reads({"round_up", "prod_c", "msb"});
        u.process("round_last_bit", ex(6429))
            .drives_part("mant_r", 23, 1)
            .reads({"round_up"})
            .reads_range("prod_top", 24, 1);
        // sum_mid is a 27-element part of slice #5's 48-element sum, read by the fraction and
        // exponent selectors.
        u.process("take_sum_mid", ex(6458)).drives("sum_mid").reads({"sum"});
        // frac_sel joins the pipelined sel_a and sel_b into the 2-element code select_fraction
        // reads.
        u.process("join_selects", ex(6459)).drives("frac_sel").reads({"sel_a", "sel_b"});
        // frac_out is built from sum_mid and the pipelined mant_d under frac_sel.
        u.process("select_fraction", ex(6460)).drives("frac_out").reads({"frac_sel", "sum_mid", "mant_d"});
        // exp_sel has two readers: copy_exp_sel, which puts it on exp_sel_out, and
        // select_exponent.
        u.process("select_exponent_copy", ex(6461)).drives("exp_sel").reads({"sel_a", "sel_c", "sum_mid"});
        u.process("copy_exp_sel", ex(6462)).drives("exp_sel_out").reads({"exp_sel"});
        // exp_top is the pipelined copy of the core's exp8, and carry_x comes from a pipeline unit
        // whose d input is left open.
        u.process("select_exponent", ex(6464))
            .drives("exp_out")
            .reads({"exp_sel", "sum", "exp_top", "carry_x"});
        // The literals lane_c1 .. lane_fs2 used by the processes above.
        lit("c1", V::kC1), lit("c2", V::kC2), lit("c3", V::kC3);
        lit("fs0", V::kFS0), lit("fs1", V::kFS1), lit("fs2", V::kFS2);
    }

    // Result packing unit.
    {
        // Builds the 32-element result from sign, exponent and fraction, which force_fields may
        // replace under flags, and derives overflow and underflow from status and the product top
        // bit.
        Unit& u = d.unit("lane_pack");
        u.port("flags", vec(14), zeros(14))
            .port("status", vec(4), zeros(4))
            .port("pass_b_in", kBit, zeros(1))
            .port("pass_a_in", kBit, zeros(1))
            .port("frac", vec(23), zeros(23))
            .port("exp", vec(8), zeros(8))
            .port("sign", kBit, zeros(1))
            .port("msb", kBit, zeros(1))
            .port("result", vec(32), zeros(32))
            .port("underflow", kBit, zeros(1))
            .port("overflow", kBit, zeros(1))
            .port("pass_a", kBit, zeros(1))
            .port("pass_b", kBit, zeros(1))
            .signal("exp_c", vec(8), zeros(8))
            .signal("exp_o", vec(8), zeros(8))
            .signal("frac_o", vec(23), zeros(23))
            .signal("sign_o", kBit, zeros(1));
        // The unit's subprogram "text" under this build's name; its two literals are registered
        // below as lane_pack_text_true and lane_pack_text_false.
        u.subprogram("text", fkern::subprogram_name(build, "calder_v7_0_a_972106d2_2ad649cb", 939));
        u.process("copy_exp", ex(6472)).drives("exp_c").reads({"exp"});
        // place_lane feeds pass_a_in from the core's flag and sends pass_a to the core's
        // valid_out; pass_b_in is p_sign and pass_b goes to the core's sign.
        u.process("pass_flag_a", ex(6476)).drives("pass_a").reads({"pass_a_in"});
        u.process("pass_flag_b", ex(6477)).drives("pass_b").reads({"pass_b_in"});
        // overflow and underflow end on the core's status ports, which the result channel does not
        // carry.
        u.process("detect_overflow", ex(6478)).drives("overflow").reads({"status", "msb"});
        u.process("detect_underflow", ex(6479)).drives("underflow").reads({"status", "msb"});
        // Reads flags with the incoming sign, the copied exponent exp_c and frac, and drives the
        // three fields pack_result joins; lane_exp_lo .. lane_frac_hi are registered for it.
        u.process("force_fields", ex(6484))
            .drives("sign_o")
            .drives("exp_o")
            .drives("frac_o")
            .reads({"flags", "sign", "exp_c", "frac"});
        // Joins 1 + 8 + 23 = 32 elements (sign, exponent, fraction) into result, which reaches the
        // operator wrapper's r_data_core through the core.
        u.process("pack_result", ex(6485)).drives("result").reads({"sign_o", "exp_o", "frac_o"});
        lit("exp_lo", V::kExpLo), lit("exp_hi", V::kExpHi), lit("frac_lo", V::kFracLo), lit("frac_hi", V::kFracHi);
        d.literal("lane_pack_text_true", text(V::kPackTextTrue));
        d.literal("lane_pack_text_false", text(V::kPackTextFalse));
    }
}

// ---- One lane -------------------------------------------------------------------------------

void place_lane(Design& d, Variant build, const std::string& name, const std::string& parent, int lane_index) {
    // Checked before anything is added to d, so a bad index throws DescriptionError and leaves the
    // design untouched; the net numbers below are lane-1 numbers translated for this index.
    if (lane_index < 1 || lane_index > 4) {
        throw DescriptionError("lane " + name + ": lane index " + num(lane_index) + " is not 1 .. 4");
    }
    // The build's number of this lane's counterpart of lane-1 net n.
    auto number = [&](int n) { return static_cast<uint32_t>(fkern::core_net_number(build, lane_net_number(n, lane_index))); };
    // As in describe_lane_units: process n's export name in this build, used for the readers each
    // net function expects.
    auto ex = [&](int n) { return fkern::execute_name(build, Region::Lane, n); };
    // Registers the function of `net` under the build's number for this lane's counterpart of net
    // n and returns it, so callers can chain expect().
    auto fn = [&](int n, const std::string& net, NetTemplate t) -> NetFunction& {
        return d.net_function(net, number(n), t);
    };
    // A port net mirroring `source`, with its function transaction_<n>.
    auto port = [&](int n, const std::string& source, NetTemplate t) {
        // Port nets are named from the lane and the lane-1 number, e.g. lane "L2" with n = 3563
        // gives "L2_n3563"; the name is returned so it can be connected.
        const std::string pn = name + "_n" + num(n);
        d.port_net_of(pn, source);
        d.net_function(pn, number(n), t);
        return pn;
    };
    // Short names for the net templates: port nets take PortStore or PortWake, signal nets
    // Propagate, WakeAndPropagate, RangeWake or Callback.
    const NetTemplate kPS = NetTemplate::PortStore, kPW = NetTemplate::PortWake, kP = NetTemplate::Propagate,
                      kWP = NetTemplate::WakeAndPropagate, kRW = NetTemplate::RangeWake,
                      kCB = NetTemplate::Callback;
    // The hierarchical name of a signal inside an instance, e.g. in("L2_core", "msb") is
    // "L2_core.msb".
    auto in = [](const std::string& instance, const char* signal) { return instance + "." + signal; };

    // Every instance name derives from `name`, so lanes under one parent stay apart: "L2" gives
    // "L2_core", "L2_expo", "L2_pack" and so on.
    const std::string W = name, OP = name + "_op", C = name + "_core", SIG = name + "_sig", S3 = name + "_s3",
                      S4 = name + "_s4", E = name + "_expo", RP = name + "_rtop", R = name + "_rnd",
                      S5 = name + "_s5", PK = name + "_pack";

    // Lane wrapper and operator top wrapper.
    d.instance(W, "lane_wrapper", parent);
    // The operator top wrapper sits inside the lane wrapper; its unit name comes from
    // kLaneTopWrapper.
    d.instance(OP, kLaneTopWrapper.unit, W);
    // The lane wrapper's tie and substitute signals become the operator wrapper's valid and data
    // inputs.
    d.connect(OP, "a_valid", in(W, "tie1"));
    d.connect(OP, "b_valid", in(W, "tie2"));
    d.connect(OP, "a_data", in(W, "a_sub"));
    d.connect(OP, "b_data", in(W, "b_sub"));
    // The operator wrapper's result data drives r_in, which copy_result moves to the lane
    // wrapper's result port.
    d.connect(OP, "r_data", in(W, "r_in"));

    // The result channel's side band: six bits the wrapper passes through
    // latency-0 pipeline units onto side1 .. side6, which the channel
    // does not carry. Each pair: the bit's net, its port net, side k's net
    // and its port net.
    const struct {
        // Lane-1 net numbers for one side bit: the bit's own net, the port net feeding its
        // pipeline unit, the wrapper's side k net and that net's port net.
        int bit, bit_port, side, side_port;
    } sides[6] = {{3516, 4691, 3517, 4692}, {3518, 4686, 3519, 4687}, {3520, 4676, 3521, 4677},
                  {3522, 4681, 3523, 4682}, {3524, 4696, 3525, 4697}, {3526, 4701, 3527, 4702}};
    // For k = 0 this makes net "<name>_side_bit1" and pipeline unit "<name>_p_side1", joined to
    // side1 of the operator wrapper.
    for (int k = 0; k < 6; ++k) {
        const std::string bit = name + "_side_bit" + num(k + 1), side = in(OP, ("side" + num(k + 1)).c_str());
        const std::string pipe = name + "_p_side" + num(k + 1);
        // A 1-element net starting at the kSideBand value; no process in this lane drives it.
        d.net(bit, 1).init(sl(V::kSideBand));
        fn(sides[k].bit, bit, kP);
        // Each bit runs: its net, a PortWake port net, a 1-element delay, the wrapper's side k
        // with a Callback expecting process 6546, and a PortStore port net.
        place_delay(d, pipe, kBitDelay, OP);
        d.connect(pipe, "d", port(sides[k].bit_port, bit, kPW));
        d.connect(pipe, "q", side);
        fn(sides[k].side, side, kCB).expect({ex(6546)});
        port(sides[k].side_port, side, kPS);
    }
    // Callback nets on the operator wrapper's handshake and data signals, each naming the
    // processes it expects; r_valid_i expects two.
    fn(3476, in(OP, "r_ready"), kCB).expect({ex(5237)});
    fn(3483, in(OP, "hs_enable"), kCB).expect({ex(5237)});
    fn(3529, in(OP, "r_data_core"), kCB).expect({ex(6546)});
    fn(3539, in(OP, "hs_spare"), kCB).expect({ex(5237)});
    fn(3543, in(OP, "pack_ext"), kCB).expect({ex(6546)});
    fn(3545, in(OP, "r_chan_i"), kCB).expect({ex(6551)});
    fn(3549, in(OP, "r_valid_i"), kCB).expect({ex(5237), ex(6549)});
    // r_valid_core is driven by the core's valid_out and has its own PortStore port net.
    fn(3547, in(OP, "r_valid_core"), kWP).expect({ex(5274)});
    port(3563, in(OP, "r_valid_core"), kPS);
    fn(3531, in(OP, "all_valid_q"), kP);
    // The PortWake port net of all_valid_q becomes the core's valid_in.
    const std::string valid_in = port(3562, in(OP, "all_valid_q"), kPW);

    // Multiplier core.
    d.instance(C, "lane_core", OP);
    // The core takes the wrapper's a_opnd and b_opnd and gives back r_data_core and r_valid_core.
    d.connect(C, "a_word", in(OP, "a_opnd"));
    d.connect(C, "b_word", in(OP, "b_opnd"));
    d.connect(C, "valid_in", valid_in);
    d.connect(C, "result", in(OP, "r_data_core"));
    d.connect(C, "valid_out", in(OP, "r_valid_core"));
    // These are the core signals sub units read in parts: prod_top in lane_round, zero_low as z_in
    // in lane_round_top, exp8 in build_add_a.
    fn(3568, in(C, "prod_top"), kRW);
    fn(3570, in(C, "zero_low"), kRW);
    port(3872, in(C, "zero_low"), kPS);
    fn(3576, in(C, "exp8"), kRW);
    // Expects 6484, force_fields in lane_pack, which reads r_sign through its sign port.
    fn(3572, in(C, "r_sign"), kWP).expect({ex(6484)});
    port(4322, in(C, "r_sign"), kPS);
    // Expects 6477, pass_flag_b, whose pass_b_in is p_sign.
    fn(3575, in(C, "p_sign"), kWP).expect({ex(6477)});
    port(4273, in(C, "p_sign"), kPS);
    // invalid and flag only propagate; flag also gets a PortWake port net feeding lane_pack's
    // pass_a_in.
    fn(3880, in(C, "invalid"), kP);
    port(4306, in(C, "invalid"), kPS);
    fn(4194, in(C, "flag"), kP);

    // The product's top bit for the exponent unit and the packing unit.
    const std::string msb_pipe = name + "_p_msb";
    // The product's top bit goes from a PortWake port net of prod_top through a 1-element delay
    // onto the core's msb.
    place_delay(d, msb_pipe, kBitDelay, C);
    d.connect(msb_pipe, "d", port(4310, in(C, "prod_top"), kPW));
    d.connect(msb_pipe, "q", in(C, "msb"));

    // Significand multiplier unit: slice #3 multiplies the significand of A
    // by the low 17 bits of B's, slice #4 (taking A's significand from #3's
    // cascade output) by B's high 7 bits and adds #3's product shifted right
    // by 17. Their pattern detectors test the product's bits 16..0 and
    // 21..17 for zero.
    d.instance(SIG, "lane_sigmul", C);
    // Offset 1 gives the multiplier's 23-element fraction ports 23 of the 24 elements of a_sig24
    // and b_sig24.
    d.connect(SIG, "a_frac", in(C, "a_sig24"), 1);
    d.connect(SIG, "b_frac", in(C, "b_sig24"), 1);
    d.connect(SIG, "prod_top", in(C, "prod_top"));
    d.connect(SIG, "zero_low", in(C, "zero_low"));
    // b_sig's reader is widen2 inside slice #4's wrapper, not a lane process.
    fn(3612, in(SIG, "b_sig"), kWP).expect({S4 + ".widen2"});
    // Slice #3 takes B through this port net instead of from b_sig itself.
    const std::string b_sig_port = port(3648, in(SIG, "b_sig"), kPW);
    // Slice #3 gets the build's number for lane net 3734 and the low slice's op_mode literal as
    // its initial mode.
    place_slice_wrapper(d, S3, SliceWrapper::LaneLow, SIG, number(3734)).initial("op_mode", sl(V::kLowOpMode));
    d.connect(S3, "a", in(SIG, "a_sig"));
    d.connect(S3, "b", b_sig_port, 7);
    // Written from offset 24 of p3_ext, behind its 24 zeros.
    d.connect(S3, "result", in(SIG, "p3_ext"), 24);
    d.connect(S3, "a_cascade_out", in(SIG, "a_cascade"));
    // The two pattern-detect outputs fill zero_low: #3's at offset 1 here, #4's at offset 0 below.
    d.connect(S3 + "_mac", "pattern_detect", in(SIG, "zero_low"), 1);
    // Slice #3's second operand expects its own widen2 and gets a PortStore port net.
    fn(3577, in(S3, "opnd2"), kWP).expect({S3 + ".widen2"});
    port(3649, in(S3, "opnd2"), kPS);
    // Slice #4 takes A's significand both directly and through #3's cascade output, and #3's
    // shifted product on c.
    place_slice_wrapper(d, S4, SliceWrapper::LaneHigh, SIG, number(4019)).initial("op_mode", sl(V::kHighOpMode));
    d.connect(S4, "a", in(SIG, "a_sig"));
    d.connect(S4, "a_cascade_in", in(SIG, "a_cascade"));
    d.connect(S4, "b", in(SIG, "b_sig"));
    d.connect(S4, "c", in(SIG, "p3_ext"));
    d.connect(S4, "result", in(SIG, "hi_prod"));
    d.connect(S4 + "_mac", "pattern_detect", in(SIG, "zero_low"), 0);

    // Exponent and special-case unit.
    d.instance(E, "lane_expo", C);
    // The exponent unit reads the core's operand words, valid_in as flag_in and the delayed
    // product top bit as prod_msb.
    d.connect(E, "a_word", in(C, "a_word"));
    d.connect(E, "b_word", in(C, "b_word"));
    d.connect(E, "flag_in", in(C, "valid_in"));
    d.connect(E, "prod_msb", in(C, "msb"));
    // keep_exp stays '0': an exponent below 1 gives zero whatever the rounding.
    d.connect(E, "exp8", in(C, "exp8"));
    // status, flags, flag, r_sign, p_sign and invalid are the exponent unit's outputs onto core
    // signals.
    d.connect(E, "status", in(C, "status"));
    d.connect(E, "flags_out", in(C, "flags"));
    d.connect(E, "flag_out", in(C, "flag"));
    d.connect(E, "r_sign_out", in(C, "r_sign"));
    d.connect(E, "p_sign_out", in(C, "p_sign"));
    d.connect(E, "invalid", in(C, "invalid"));
    // Joins E's flags_lo slot to E's own flags, so decode_case's writes to elements 0 and 1 land
    // in flags.
    d.connect(E, "flags_lo", in(E, "flags"));

    // One operand's detector (its two outputs through 1-element pipeline
    // units), fraction comparator and the carry chain that ands the
    // comparator's chunks.
    struct Operand {
        // Per operand: signal names inside the exponent unit, lane-1 numbers for the detector's
        // internal nets, port nets and outputs, and the process numbers that read the outputs.
        const char* tag;
        const char* word;
        const char* emax;
        const char* ezero;
        const char* fz;
        const char* chunks;
        int ezero_i, emax_i, ezero_port, emax_port, ezero_out, emax_out, ezero_mirror, emax_mirror;
        // zero_reader and max_readers are lane_expo's a_zero_class, a_infinite and a_not_a_number
        // for A (6059, 6055, 6057) and the b_ counterparts for B.
        int zero_reader, max_readers[2];
    };
    const Operand operands[2] = {
        {"a", "a_word", "a_emax", "a_ezero", "a_fz", "a_chunks", 4230, 4231, 4232, 4237, 4166, 4165, 4233, 4238,
         6059, {6055, 6057}},
        {"b", "b_word", "b_emax", "b_ezero", "b_fz", "b_chunks", 4255, 4256, 4257, 4262, 4169, 4168, 4258, 4263,
         6060, {6056, 6058}},
    };
    for (const Operand& o : operands) {
        // For tag "a": detector "<name>_det_a", comparator "<name>_cmp_a" and chain "<name>_fz_a".
        const std::string det = name + "_det_" + o.tag, cmp = name + "_cmp_" + o.tag, all = name + "_fz_" + o.tag;
        d.instance(det, "lane_detect", E);
        d.connect(det, "word", in(E, o.word));
        d.connect(det, "emax", in(E, o.emax));
        d.connect(det, "ezero", in(E, o.ezero));
        const std::string pmax = det + "_max", pzero = det + "_zero";
        // Each detector output runs: internal signal, PortWake port net, 1-element delay, detector
        // port, then the exponent unit's a_/b_ emax or ezero.
        place_delay(d, pzero, kBitDelay, det);
        fn(o.ezero_i, in(det, "ezero_i"), kP);
        d.connect(pzero, "d", port(o.ezero_port, in(det, "ezero_i"), kPW));
        d.connect(pzero, "q", in(det, "ezero"));
        place_delay(d, pmax, kBitDelay, det);
        fn(o.emax_i, in(det, "emax_i"), kP);
        d.connect(pmax, "d", port(o.emax_port, in(det, "emax_i"), kPW));
        d.connect(pmax, "q", in(det, "emax"));
        // E's ezero and emax signals wake their class processes and get PortStore port nets.
        fn(o.ezero_out, in(E, o.ezero), kWP).expect({ex(o.zero_reader)});
        port(o.ezero_mirror, in(E, o.ezero), kPS);
        fn(o.emax_out, in(E, o.emax), kWP).expect({ex(o.max_readers[0]), ex(o.max_readers[1])});
        port(o.emax_mirror, in(E, o.emax), kPS);

        // The comparator holds the kZeroFraction literal, takes the word from offset 9 and writes
        // its chunk results to a_chunks or b_chunks.
        place_comparator(d, cmp, Comparator::Lane, E, sl(V::kZeroFraction));
        d.connect(cmp, "x_in", in(E, o.word), 9);
        d.connect(cmp, "chunk_eq", in(E, o.chunks));
        // With carry_in '1', the carry reaches top only if every chunk on sel passes it on.
        place_chain(d, all, Chain::Lane4, E).initial("carry_in", sl("1"));
        d.connect(all, "sel", in(E, o.chunks));
        d.connect(all, "top", in(E, o.fz));
    }

    // The exponent sum a + b + 1 (9 bits): propagate where the fields
    // differ, generate a's bit where they agree.
    const std::string sum_chain = name + "_exp_sum";
    // carry_in '1' is the + 1; a_exp9 enters as data from offset 1, the carry out lands on exp_sum
    // at offset 0 and the eight sum elements from offset 1.
    place_chain(d, sum_chain, Chain::Lane8, E).initial("carry_in", sl("1"));
    d.connect(sum_chain, "sel", in(E, "exp_xor"));
    d.connect(sum_chain, "data", in(E, "a_exp9"), 1);
    d.connect(sum_chain, "top", in(E, "exp_sum"), 0);
    d.connect(sum_chain, "sum", in(E, "exp_sum"), 1);

    // The exponent unit's latency-0 pipeline units.
    auto pass = [&](const std::string& tag, int delay, int from, const char* source, int to, const char* target) {
        const std::string p = name + "_p_" + tag;
        place_delay(d, p, delay, E);
        fn(from, in(E, source), kP);
        d.connect(p, "d", port(to, in(E, source), kPW));
        d.connect(p, "q", in(E, target));
    };
    // e.g. pass("sign", ...) routes r_sign through "<name>_p_sign" into sign_d.
    pass("sign", kBitDelay, 4160, "r_sign", 4267, "sign_d");
    pass("nan", kBitDelay, 4176, "any_nan", 4277, "nan_d");
    pass("inf", kBitDelay, 4177, "any_inf", 4287, "inf_d");
    pass("zero", kBitDelay, 4178, "any_zero", 4292, "zero_d");
    pass("invalid", kBitDelay, 4179, "inf_zero", 4282, "invalid_d");
    // spec_code (two elements) and case_code (three) use the wider delay variants.
    pass("spec", kCodeDelay, 3585, "spec_code", 3871, "spec_code_d");
    pass("case", kCaseDelay, 4187, "case_code", 4305, "case_code_d");
    pass("r_sign", kBitDelay, 4185, "sign_s", 4300, "r_sign_out");
    {
        const std::string p = name + "_p_exp_flags";
        // exp_flags goes through a pipe with no wrapper but keeps a net function and PortWake port
        // net like the delays.
        place_pipe(d, p, kFlagsPipe, E);
        fn(3595, in(E, "exp_flags"), kP);
        d.connect(p, "d", port(3933, in(E, "exp_flags"), kPW));
        d.connect(p, "q", in(E, "exp_flags_d"));
    }
    {
        const std::string p = name + "_p_flags";
        // The flag vector goes through its pipe with no net function or port net on either side.
        place_pipe(d, p, kVectorPipe, E);
        d.connect(p, "d", in(E, "flags"));
        d.connect(p, "q", in(E, "flags_out"));
    }
    const char* classes[4] = {"nan_d", "inf_d", "zero_d", "invalid_d"};
    // k runs 0..3, giving nets 4180 nan_d, 4181 inf_d, 4182 zero_d and 4183 invalid_d, each
    // expecting class_code.
    for (int k = 0; k < 4; ++k) fn(4180 + k, in(E, classes[k]), kWP).expect({ex(6093)});
    port(4278, in(E, "nan_d"), kPS);
    port(4288, in(E, "inf_d"), kPS);
    port(4293, in(E, "zero_d"), kPS);
    port(4283, in(E, "invalid_d"), kPS);
    // sign_d feeds class_code and, through a second port net, the p_sign delay below; it is the
    // only net here given MultiplePropagate.
    fn(4184, in(E, "sign_d"), NetTemplate::MultiplePropagate).expect({ex(6093)});
    port(4268, in(E, "sign_d"), kPS);
    {
        const std::string p = name + "_p_p_sign";
        place_delay(d, p, kBitDelay, E);
        // p_sign_out is the delayed sign_d, taken from its own PortWake port net 4272.
        d.connect(p, "d", port(4272, in(E, "sign_d"), kPW));
        d.connect(p, "q", in(E, "p_sign_out"));
    }
    // Each delayed code wakes the process that reads it: spec_code_d and exp_flags_d wake
    // case_and_status, case_code_d wakes decode_case.
    fn(4193, in(E, "spec_code_d"), kWP).expect({ex(6141)});
    port(4301, in(E, "spec_code_d"), kPS);
    fn(4197, in(E, "exp_flags_d"), kWP).expect({ex(6141)});
    port(4311, in(E, "exp_flags_d"), kPS);
    fn(4200, in(E, "case_code_d"), kWP).expect({ex(6170)});
    port(4333, in(E, "case_code_d"), kPS);

    // Rounding parent and rounding unit.
    d.instance(RP, "lane_round_top", C);
    // The rounding parent sits in the core and the rounding unit in the parent, so rounding
    // reaches core signals only through lane_round_top's ports.
    d.connect(RP, "prod_top", in(C, "prod_top"));
    d.connect(RP, "z_in", in(C, "zero_low"));
    d.connect(RP, "exp8", in(C, "exp8"));
    d.connect(RP, "frac", in(C, "frac"));
    d.connect(RP, "exp", in(C, "exp"));
    d.connect(RP, "exp_sel", in(C, "exp_sel"));
    d.instance(R, "lane_round", RP);
    d.connect(R, "prod_top", in(RP, "prod_top"));
    // low_zero is z_and, the parent's merge of both pattern-detect outputs.
    d.connect(R, "low_zero", in(RP, "z_and"));
    d.connect(R, "exp8", in(RP, "exp8"));
    d.connect(R, "frac_out", in(RP, "frac"));
    d.connect(R, "exp_out", in(RP, "exp"));
    d.connect(R, "exp_sel_out", in(RP, "exp_sel"));
    // spare stays '0'.

    // Slice #5 adds add_a (first and second operands) and add_c (third);
    // its carry input, the last kept bit, ripples through the ones of K_C3.
    place_slice_wrapper(d, S5, SliceWrapper::LaneAdder, R, number(4507)).initial("op_mode", sl(V::kAdderOpMode));
    // add_a's reader lies inside the slice: the pass of "<S5>_b_p".
    fn(4196, in(R, "add_a"), kWP).expect({S5 + "_b_p.pass"});
    // add_a feeds a through a PortWake port net and b directly from offset 30.
    d.connect(S5, "a", port(4332, in(R, "add_a"), kPW));
    d.connect(S5, "b", in(R, "add_a"), 30);
    d.connect(S5, "c", in(R, "add_c"));
    // ctl_a takes prod_c from offset 23; the slice's result is the 48-element sum.
    d.connect(S5, "ctl_a", in(R, "prod_c"), 23);
    d.connect(S5, "result", in(R, "sum"));
    // opnd1 is a slice-internal signal whose reader is widen1.
    fn(3897, in(S5, "opnd1"), kWP).expect({S5 + ".widen1"});
    port(3934, in(S5, "opnd1"), kPS);

    // The rounding unit's latency-0 pipeline units.
    auto rpass = [&](const std::string& tag, int delay, int from, const std::string& source, int to,
                     const char* target, uint32_t offset = 0) {
        const std::string p = name + "_p_" + tag;
        place_delay(d, p, delay, R);
        // from = 0 skips the net function where the source already has one: msb's is registered
        // just before the calls and the core's exp8 got its own in the core section.
        if (from) fn(from, source, kP);
        // offset places the delay's input within the source; every call here keeps the default 0.
        d.connect(p, "d", port(to, source, kPW), offset);
        d.connect(p, "q", in(R, target));
    };
    // msb's four expected readers are decide_rounding, last_kept_bit, increment_any and
    // increment_low, all of which read it.
    fn(4342, in(R, "msb"), kWP).expect({ex(6425), ex(6426), ex(6427), ex(6428)});
    // sel_a is the pipelined msb.
    rpass("sel_a", kBitDelay, 0, in(R, "msb"), 4662, "sel_a");
    rpass("sel_b", kBitDelay, 4349, in(R, "inc_any"), 4652, "sel_b");
    rpass("sel_c", kBitDelay, 4348, in(R, "inc_lo"), 4657, "sel_c");
    // exp_top is taken from the core's exp8, the net behind the rounding unit's exp8 port, through
    // a PortWake port net.
    rpass("exp_top", kBitDelay, 0, in(C, "exp8"), 4644, "exp_top");
    rpass("mant", kMantDelay, 4368, in(R, "mant_r"), 4421, "mant_d");
    // Each pipelined select wakes its readers: sel_a join_selects and select_exponent_copy, sel_b
    // join_selects, sel_c select_exponent_copy, exp_top select_exponent, mant_d select_fraction.
    fn(4355, in(R, "sel_a"), kWP).expect({ex(6459), ex(6461)});
    port(4663, in(R, "sel_a"), kPS);
    fn(4359, in(R, "sel_b"), kWP).expect({ex(6459)});
    port(4653, in(R, "sel_b"), kPS);
    fn(4358, in(R, "sel_c"), kWP).expect({ex(6461)});
    port(4658, in(R, "sel_c"), kPS);
    fn(4356, in(R, "exp_top"), kWP).expect({ex(6464)});
    port(4645, in(R, "exp_top"), kPS);
    fn(4385, in(R, "mant_d"), kWP).expect({ex(6460)});
    port(4422, in(R, "mant_d"), kPS);
    {
        // carry_x: '0' (K_C1 is 0, so the top seven exponent bits never carry).
        const std::string p = name + "_p_carry_x";
        place_delay(d, p, kBitDelay, R);
        d.connect(p, "q", in(R, "carry_x"));
        // add_lo(17..39) := the kept bits 47..25 of the product.
        const std::string lo = name + "_p_add_lo";
        place_delay(d, lo, kAddLoDelay, R);
        d.connect(lo, "d", in(R, "prod_c"));
        d.connect(lo, "q", in(R, "add_lo"), 17);
    }

    // Result packing unit.
    d.instance(PK, "lane_pack", C);
    // The packing unit reads the exponent unit's flags and status through the core, and the
    // rounded frac and exp through the rounding parent.
    d.connect(PK, "flags", in(C, "flags"));
    d.connect(PK, "status", in(C, "status"));
    d.connect(PK, "pass_b_in", in(C, "p_sign"));
    // flag reaches pass_a_in through a PortWake port net, and pass_a drives the core's valid_out.
    d.connect(PK, "pass_a_in", port(4321, in(C, "flag"), kPW));
    d.connect(PK, "frac", in(C, "frac"));
    d.connect(PK, "exp", in(C, "exp"));
    d.connect(PK, "sign", in(C, "r_sign"));
    d.connect(PK, "msb", in(C, "msb"));
    d.connect(PK, "result", in(C, "result"));
    d.connect(PK, "underflow", in(C, "underflow"));
    d.connect(PK, "overflow", in(C, "overflow"));
    d.connect(PK, "pass_a", in(C, "valid_out"));
    // pass_b carries p_sign on to the core's sign port.
    d.connect(PK, "pass_b", in(C, "sign"));
}

}  // namespace velta::fp
