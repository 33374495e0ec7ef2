// Placing one add/subtract core: its instance tree, every connection
// between its units, its constant inputs and its numbered nets.
// docs/designs/fp-addsub.md draws the netlist this builds.
#include "fp_cores/addsub/addsub.h"
#include "fp_cores/addsub/nets.h"
#include "fp_cores/addsub/units.h"
#include "fp_cores/blocks/blocks.h"
#include "primitives/description.h"

namespace velta::fp {

using namespace design;

namespace {

Bytes zeros(uint32_t n) { return sl_fill(n, '0'); }
std::string num(int n) { return std::to_string(n); }

// One core being placed: its instance names, from its prefix.
struct Core {
    Design& d;
    Variant build;
    int position;
    AddSubFlavour which;
    std::string outer, wrapper, flag, data, align, norm, mantissa, control, pack;

    Core(Design& design, Variant b, int p, AddSubFlavour w, const std::string& n)
        : d(design),
          build(b),
          position(p),
          which(w),
          outer(n),
          wrapper(n + "_w"),
          flag(n + "_f"),
          data(n + "_d"),
          align(n + "_al"),
          norm(n + "_nm"),
          mantissa(n + "_mt"),
          control(n + "_ct"),
          pack(n + "_pk") {}

    uint32_t net(int n) const { return addsub::net_number(build, position, n); }
    void link(const std::string& instance, const std::string& signal, const std::string& target,
              uint32_t offset = 0) {
        d.connect(instance, signal, target, offset);
    }
    // The core's clock and enable: the outer unit's copies.
    std::string clk() const { return at(outer, "clk_copy"); }
    std::string ce() const { return at(outer, "ce_copy"); }
    static std::string at(const std::string& instance, const std::string& signal) { return instance + "." + signal; }
};

// A delay wrapper from `from` (none: its input comes through a numbered port
// net, placed with the numbered nets) to `to`; a registered one takes the
// core's clock and enable.
void delay(Core& c, const std::string& name, int wrapper, const std::string& parent, const std::string& from,
           uint32_t from_offset, const std::string& to, uint32_t to_offset, bool registered = false) {
    place_delay(c.d, name, wrapper, parent);
    if (!from.empty()) c.link(name, "d", from, from_offset);
    c.link(name, "q", to, to_offset);
    if (registered) {
        c.link(name, "clk", c.clk());
        c.link(name, "ce", c.ce());
    }
}

// ---- Alignment unit ----------------------------------------------------------------------

void place_align(Core& c) {
    Design& d = c.d;
    const std::string& al = c.align;
    auto at = [](const std::string& i, const char* s) { return Core::at(i, s); };
    d.instance(al, addsub::kAlignUnit, c.data);
    c.link(al, "s3", at(al, "align_ok"));
    c.link(al, "exp_diff", at(c.control, "exp_diff_out"));
    c.link(al, "clk", at(c.data, "clk"));
    // Signals the unit reads from its neighbours.
    c.link(al, "swap", at(c.control, "b_larger_out"));
    c.link(al, "mode_y", at(al, "align_ok"));
    c.link(al, "g3", at(al, "pre_shift"));

    // The kept significand inward; the shifted one's low 14 elements (those
    // the constant pre-shift drops) tested for zero.
    delay(c, al + "_keep", 308, al, "", 0, at(al, "keep_d"), 0);
    place_comparator(d, al + "_cmp", Comparator::AddSubAlign, al, zeros(comparator_extended(Comparator::AddSubAlign)));
    c.link(al + "_cmp", "x_in", at(al, "sig_shift"), 24 - comparator_width(Comparator::AddSubAlign));
    place_chain(d, al + "_z14", Chain::AddSub7, al).initial("carry_in", sl("1"));
    c.link(al + "_z14", "sel", at(al + "_cmp", "chunk_eq"));
    c.link(al + "_z14", "top", at(al, "g4"));
    // The normalised sum's leading '1' lies in its top pair: carry(1) =
    // onehot(15) ? '1' : onehot(14) (position 15 marks element 0, 14 element 1).
    place_chain(d, al + "_or", Chain::AddSub1, al).initial("carry_in", sl("1"));
    c.link(al + "_or", "sel", at(c.norm, "onehot"), 15);
    c.link(al + "_or", "data", at(c.norm, "onehot"), 14);
    c.link(al + "_or", "top", at(al, "flag_in"));

    // The slice: keep48 +- shift_pre * mult, plus the carry-in g_and and not
    // n_s3 (elements dropped while the shifted operand takes part).
    const std::string mac = al + "_mac";
    place_slice_wrapper(d, mac, SliceWrapper::AddSubFirst, al, c.net(addsub::kSliceClock1));
    delay(c, al + "_mult", 315, al, "", 0, at(mac, "b"), 0);
    c.link(mac, "ctl_b", at(al, "n_s3"));
    c.link(mac, "clk", at(al, "clk"));
    c.link(mac, "result", at(al, "slice_out"));
    delay(c, al + "_low", 359, al, at(al, "slice_out"), 27, at(al, "low13"), 0);
    delay(c, al + "_sum", 361, al, at(al, "slice_out"), 0, at(c.data, "sum"), 0);
}

// ---- Normalisation unit ------------------------------------------------------------------

void place_norm(Core& c) {
    Design& d = c.d;
    const std::string& nm = c.norm;
    auto at = [](const std::string& i, const char* s) { return Core::at(i, s); };
    d.instance(nm, addsub::kNormUnit, c.data);
    c.link(nm, "sum_in", at(c.data, "sum"));
    c.link(nm, "pre_sel", at(nm, "f1"));

    // f1: sum_in's top 16 elements all '0', tested on a copy of the sum
    // through a latency-0 stage (its input comes through a numbered port
    // net), one carry-mux cell per element (select the element, data the
    // chain so far, carry '0').
    delay(c, nm + "_zt", 361, nm, "", 0, at(nm, "sum_z"), 0);
    for (int j = 0; j < 16; ++j) {
        const std::string cell = nm + "_n" + num(j);
        Instance& i = d.instance(cell, prim::kCarryMuxUnit, nm);
        c.link(cell, "select", at(nm, "sum_z"), static_cast<uint32_t>(j));
        if (j == 0)
            i.initial("data_in", sl("1"));
        else
            c.link(cell, "data_in", at(nm, "zchain"), static_cast<uint32_t>(j - 1));
        c.link(cell, "output", j == 15 ? at(nm, "f1") : at(nm, "zchain"), j == 15 ? 0u : static_cast<uint32_t>(j));
    }
    // zv[7-k] = zv[8-k] and zp[7-k]: carry-mux cells, data '0'.
    for (int k = 0; k < 8; ++k) {
        const std::string cell = nm + "_z" + num(k);
        d.instance(cell, prim::kCarryMuxUnit, nm);
        c.link(cell, "select", at(nm, "zp"), static_cast<uint32_t>(7 - k));
        c.link(cell, "carry_in", at(nm, "zv"), static_cast<uint32_t>(8 - k));
        c.link(cell, "output", at(nm, "zv"), static_cast<uint32_t>(7 - k));
    }
    // p8: per group g of four elements the count's two low bits, from the
    // one-hot vector (one '1' at most, so or is xor): bit 1 at position
    // 6 - 2g, bit 0 at 7 - 2g. Group 0 through the two lookup tables
    // (parity of two inputs; majority of two inputs and '1', '1', '0').
    auto onehot = [](int position) { return static_cast<uint32_t>(position); };
    {
        const std::string parity = nm + "_lut0", majority = nm + "_lut1";
        d.instance(parity, prim::lut_unit(prim::image::LutVariant::First), nm)
            .initial("address2", zeros(1))
            .initial("address3", zeros(1))
            .initial("address4", zeros(1));
        c.link(parity, "address0", at(nm, "onehot"), onehot(14));
        c.link(parity, "address1", at(nm, "onehot"), onehot(12));
        c.link(parity, "output", at(nm, "p8"), 7);
        d.instance(majority, prim::lut_unit(prim::image::LutVariant::Second), nm)
            .initial("address2", sl("1"))
            .initial("address3", sl("1"))
            .initial("address4", zeros(1));
        c.link(majority, "address0", at(nm, "onehot"), onehot(13));
        c.link(majority, "address1", at(nm, "onehot"), onehot(12));
        c.link(majority, "output", at(nm, "p8"), 6);
    }
    for (int g = 1; g < 4; ++g) {
        const std::string high = nm + "_x" + num(2 * g), low = nm + "_x" + num(2 * g + 1);
        d.instance(high, prim::kCarryXorUnit, nm);
        c.link(high, "carry_in", at(nm, "onehot"), onehot(13 - 4 * g));
        c.link(high, "second_in", at(nm, "onehot"), onehot(12 - 4 * g));
        c.link(high, "output", at(nm, "p8"), static_cast<uint32_t>(6 - 2 * g));
        d.instance(low, prim::kCarryXorUnit, nm);
        c.link(low, "carry_in", at(nm, "onehot"), onehot(14 - 4 * g));
        c.link(low, "second_in", at(nm, "onehot"), onehot(12 - 4 * g));
        c.link(low, "output", at(nm, "p8"), static_cast<uint32_t>(7 - 2 * g));
    }
    delay(c, nm + "_sum", 361, nm, "", 0, at(nm, "sum_d"), 0);
    place_pipe(d, nm + "_lzc", 396, nm);
    c.link(nm + "_lzc", "d", at(nm, "lzc5"));
    c.link(nm + "_lzc", "q", at(nm, "lzc5_d"));
}

// ---- Mantissa unit -------------------------------------------------------------------------

void place_mantissa(Core& c) {
    Design& d = c.d;
    const std::string& mt = c.mantissa;
    auto at = [](const std::string& i, const char* s) { return Core::at(i, s); };
    d.instance(mt, addsub::kMantissaUnit, c.data);
    c.link(mt, "norm_sum", at(c.norm, "sum_out"));
    c.link(mt, "exp_out", at(c.data, "fields"), 0);
    c.link(mt, "step_n", at(c.data, "fields"), 8);
    c.link(mt, "onehot", at(c.norm, "onehot"));
    c.link(mt, "clk", at(c.data, "clk"));
    c.link(mt, "and_out", at(c.data, "pair"), 1);
    c.link(c.align, "flag_out", at(c.data, "pair"), 0);

    // The slice: norm_sum(2..25) * onehot + addend, window mac_out(34 downto 2).
    const std::string mac = mt + "_mac";
    place_slice_wrapper(d, mac, SliceWrapper::AddSubSecond, mt, c.net(addsub::kSliceClock2))
        .initial("op_mode", sl("0110101"))
        .initial("alu_mode", zeros(4));
    c.link(mac, "b", at(mt, "onehot"));
    c.link(mac, "clk", at(mt, "clk"));
    c.link(mt, "slice_out", at(mac, "result"), 0);
}

// ---- Exponent and sign control unit ------------------------------------------------------

void place_control(Core& c) {
    Design& d = c.d;
    const std::string& ct = c.control;
    auto at = [](const std::string& i, const char* s) { return Core::at(i, s); };
    d.instance(ct, addsub::kControlUnit, c.data);
    c.link(ct, "a", at(c.data, "a"));
    c.link(ct, "b", at(c.data, "b"));
    c.link(ct, "subtract", at(c.data, "subtract"));
    c.link(ct, "clk", at(c.data, "clk"));
    c.link(ct, "ce", at(c.data, "ce"));
    // Stages of depth 0: the staged copies are the signals themselves.
    c.link(ct, "exp_a_r", at(ct, "exp_a9"), 1);
    c.link(ct, "exp_b_r", at(ct, "exp_b9"), 1);
    c.link(ct, "sign_a_r", at(ct, "sign_a"));
    c.link(ct, "sign_b_r", at(ct, "sign_b_eff"));
    for (const char* s : addsub::kCaseSignals) c.link(ct, std::string(s) + "_r", at(ct, s));
    c.link(ct, "sign_in", at(ct, "sign_pre"));
    c.link(ct, "range_r", at(ct, "range"));
    c.link(ct, "flags_out", at(ct, "flags8"), 0);

    // Fraction-zero tests: four chunk flags anded by a carry chain whose
    // flip-flops load on the falling clock edge, half a cycle after the
    // operands (carry-in, enable, clock inversion and reset come from the
    // numbered ties).
    for (const char* o : {"a", "b"}) {
        const std::string cmp = ct + "_fz" + o, chain = ct + "_fc" + o;
        place_comparator(d, cmp, Comparator::Control, ct, zeros(comparator_extended(Comparator::Control)));
        c.link(cmp, "x_in", at(ct, o), 9);
        place_chain(d, chain, Chain::Control4, ct);
        c.link(chain, "sel", at(cmp, "chunk_eq"));
        c.link(chain, "clk", at(ct, "clk"));
        for (uint32_t i = 0; i < chain_stages(Chain::Control4); ++i) {
            c.link(chain + "_f" + num(static_cast<int>(i)), "reset", at(ct, ("fz_reset_" + std::string(o)).c_str()));
        }
        c.link(chain, "top", at(ct, (std::string(o) + "_frac_zero").c_str()));
        const std::string det = ct + "_d" + o;
        d.instance(det, addsub::kDetectorUnit, ct);
        c.link(det, "op", at(ct, o));
        c.link(det, "is_k1", at(ct, (std::string(o) + "_exp_max").c_str()));
        c.link(det, "is_k2", at(ct, (std::string(o) + "_zero").c_str()));
    }
    // The magnitude comparator: b greater than a.
    const std::string mag = ct + "_mag";
    d.instance(mag, addsub::kMagCompareUnit, ct);
    c.link(mag, "result", at(ct, "b_larger"));
    place_chain(d, mag + "_ch", Chain::Compare16, mag);
    c.link(mag + "_ch", "sel", at(mag, "eq"));
    c.link(mag + "_ch", "data", at(mag, "gt"));
    c.link(mag + "_ch", "top", at(mag, "chain_top"));
    c.link(mag + "_ch", "ce", at(mag, "chain_enable"));
    // The larger exponent plus one: sel = exp_max xor 1, data = exp_max.
    place_chain(d, ct + "_inc", Chain::Control9, ct).initial("carry_in", zeros(1));
    c.link(ct + "_inc", "sel", at(ct, "inc_p"));
    c.link(ct + "_inc", "data", at(ct, "exp_max"));
    c.link(ct + "_inc", "sum", at(ct, "sum9"));
    d.instance(ct + "_half", addsub::kHalfCheckUnit, ct);

    delay(c, ct + "_code", 506, ct, "", 0, at(ct, "code"), 0);
    delay(c, ct + "_diff", 514, ct, "", 0, at(ct, "exp_diff_r"), 0);
    delay(c, ct + "_adj", 518, ct, "", 0, at(ct, "exp_adj_r"), 0);
    delay(c, ct + "_ov", 530, ct, "", 0, at(ct, "override_out"), 0);
    // The internal stage's registers of the final code, sign, range flags
    // and invalid flag.
    delay(c, ct + "_c0", 472, ct, at(ct, "code_out"), 0, at(ct, "code_d"), 0, true);
    delay(c, ct + "_c1", 472, ct, at(ct, "code_out"), 1, at(ct, "code_d"), 1, true);
    delay(c, ct + "_sg", 472, ct, at(ct, "sign_out"), 0, at(ct, "sign_r"), 0, true);
    delay(c, ct + "_iv", 472, ct, at(ct, "invalid_pre"), 0, at(ct, "invalid_r"), 0, true);
    delay(c, ct + "_fl", 464, ct, at(ct, "flags8"), 0, at(ct, "flags_r"), 0, true);
}

// ---- Datapath, packing and the units above --------------------------------------------------

void place_datapath(Core& c) {
    Design& d = c.d;
    auto at = [](const std::string& i, const char* s) { return Core::at(i, s); };
    const std::string& dp = c.data;
    d.instance(dp, addsub::kDatapathUnit, c.flag);
    c.link(dp, "a", at(c.flag, "a"));
    c.link(dp, "b", at(c.flag, "b"));
    c.link(dp, "subtract", at(c.flag, "subtract"));
    c.link(dp, "clk", at(c.flag, "clk"));
    c.link(dp, "ce", at(c.flag, "ce"));
    c.link(dp, "result", at(c.flag, "result"));
    // The internal stage of the rounded fields.
    delay(c, dp + "_fr", 296, dp, "", 0, at(dp, "fraction_r"), 0, true);
    delay(c, dp + "_fe", 484, dp, at(dp, "fields"), 0, at(dp, "fields_r"), 0, true);
    place_align(c);
    place_norm(c);
    place_mantissa(c);
    place_control(c);

    const std::string& pk = c.pack;
    d.instance(pk, addsub::kPackUnit, dp);
    c.link(pk, "override", at(c.control, "override_out"));
    c.link(pk, "range_flags", at(c.control, "flags_r"), 0);
    c.link(pk, "pass_a_in", at(c.control, "invalid_r"));
    c.link(pk, "fraction", at(dp, "fraction_r"));
    c.link(pk, "exponent", at(dp, "fields_r"), 0);
    c.link(pk, "round_step", at(dp, "fields_r"), 8);
    c.link(pk, "result", at(dp, "result"));
    // The core's status flags reach the wrapper's side-band inputs, which
    // its pack call reads (and, with no side-band bits in the channel,
    // leaves out of the result).
    c.link(pk, "pass_a_out", at(c.wrapper, "side1"));
    c.link(pk, "pass_b_out", at(c.wrapper, "side2"));
    c.link(pk, "overflow", at(c.wrapper, "side3"));
    c.link(pk, "underflow", at(c.wrapper, "side4"));
    c.link(c.control, "both_zero_out", at(c.wrapper, "side5"));
    c.link(c.control, "exp_carry", at(c.wrapper, "side6"));
}

void place_top(Core& c) {
    Design& d = c.d;
    auto at = [](const std::string& i, const char* s) { return Core::at(i, s); };
    const bool operation = c.which == AddSubFlavour::Operation;
    const std::string& w = c.wrapper;
    d.instance(w, addsub::wrapper_unit(c.position), c.outer);
    c.link(w, "clk", c.clk());
    c.link(w, "en", c.ce());
    c.link(w, "a_valid", at(c.outer, "a_valid"));
    c.link(w, "a_data", at(c.outer, "a_data"));
    c.link(w, "b_valid", at(c.outer, "b_valid"));
    if (operation) {
        c.link(w, "op_valid", at(c.outer, "op_valid"));
        c.link(w, "op_data", at(c.outer, "op_data"));
    }
    c.link(w, "a_ready", at(c.outer, "s16"));
    c.link(w, "r_data", at(c.outer, "result"));
    // The registered valid, the operation-flag unit with the datapath, and
    // the result inward to the pack call.
    place_pipe(d, w + "_valid", 292, w);
    c.link(w + "_valid", "clk", c.clk());
    c.link(w + "_valid", "ce", c.ce());
    c.link(w + "_valid", "d", at(w, "all_valid_q"));
    c.link(w + "_valid", "q", at(w, "r_valid_core"));
    d.instance(c.flag, addsub::opflag_unit(c.position), w);
    c.link(c.flag, "operation", at(w, "op_code"));
    c.link(c.flag, "a", at(w, "a_opnd"));
    c.link(c.flag, "b", at(w, "b_opnd"));
    c.link(c.flag, "clk", c.clk());
    c.link(c.flag, "ce", c.ce());
    place_datapath(c);
    place_pipe(d, w + "_result", 536, w);
    c.link(w + "_result", "q", at(w, "r_data_core"));
}

}  // namespace

Instance& place_addsub(Design& d, Variant build, const std::string& name, const std::string& parent,
                       AddSubFlavour which) {
    const int position = addsub_position(build, which);
    Core c(d, build, position, which, name);
    Instance& outer = d.instance(name, addsub::outer_unit(position), parent);
    place_top(c);
    addsub::declare_net_functions(d, build, position, name);
    return outer;
}

void place_addsub_cores(Design& d, Variant build, const std::string& parent, const std::string& prefix) {
    for (int position = 1; position <= 2; ++position) {
        place_addsub(d, build, prefix + std::to_string(position), parent, addsub::flavour_at(build, position));
    }
}

}  // namespace velta::fp
