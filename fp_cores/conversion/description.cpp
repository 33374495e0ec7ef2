// The conversion core's units in a build's description, and the function
// that places a core. docs/designs/fp-conversion.md explains the netlist and
// gives the reason for every value written here.
#include "fp_cores/conversion/conversion.h"

#include <string>
#include <utility>
#include <vector>

#include "fp_cores/blocks/blocks.h"
#include "fp_cores/blocks/top_wrapper.h"

namespace velta::fp {

using namespace design;

namespace {

Bytes zeros(uint32_t n) { return sl_fill(n, '0'); }
Bytes ones(uint32_t n) { return sl_fill(n, '1'); }

std::string process(Variant build, int number) { return fkern::execute_name(build, Region::Conversion, number); }

// ---- Constants ---------------------------------------------------------------------
//
// Case codes of the special-case unit: the code the class of the operand
// selects, and the three codes the flag vector decodes.
const char* const kCodeInfinity = "01";  // exponent field all ones, fraction 0
const char* const kCodeNaN = "10";       // exponent field all ones, fraction not 0
const char* const kCodeZero = "11";      // exponent field 0
const char* const kCodeOther = "00";     // normal numbers (and every operand with a metavalue in its fields)

// ---- Units -------------------------------------------------------------------------

void describe_outer(Design& d, Variant build) {
    Unit& u = d.unit(kConversionOuterUnit);
    u.port("a_in", Type::downto(31, 0))
        .port("result", Type::downto(63, 0))
        .signal("tie1", Type::std_logic())
        .signal("a_sub", Type::downto(31, 0))
        .signal("r_in", Type::downto(63, 0));
    // Operands equal to k1 or k2 enter the core as k3: the two extreme
    // signalling NaNs (smallest and largest payload, sign 0) become the
    // default quiet NaN. All three convert to the same quiet NaN.
    u.field("k1", 32, 1, bits(0x7F800001, 32))
        .field("k2", 32, 1, bits(0x7FBFFFFF, 32))
        .field("k3", 32, 1, bits(0x7FC00000, 32));
    u.process("tie", process(build, 667)).drives("tie1");
    u.process("substitute", process(build, 668)).drives("a_sub").reads({"a_in"});
    u.process("result_copy", process(build, 669)).drives("result").reads({"r_in"});
}

void describe_datapath(Design& d, Variant build) {
    Unit& u = d.unit("conv_datapath");
    u.port("operand", Type::downto(31, 0))
        .port("result", Type::downto(63, 0))
        .port("sel", Type::std_logic())
        .signal("frac23", Type::downto(22, 0))
        .signal("exp_in", Type::downto(10, 0))
        .signal("zero_bit", Type::std_logic())
        .signal("frac52", Type::downto(51, 0))
        .signal("exp_c", Type::downto(10, 0))
        .signal("frac23_d", Type::downto(22, 0))
        .signal("flags", Type::downto(11, 0))
        .signal("cls_d", Type::downto(3, 0));
    u.process("fraction", process(build, 565)).drives("frac23").reads({"operand"});
    u.process("widen", process(build, 574)).drives("frac52").reads({"frac23_d"});
    u.process("exponent", process(build, 575)).drives("exp_c").reads({"exp_in"});
    u.process("zero", process(build, 576)).drives("zero_bit");
}

void describe_special(Design& d, Variant build) {
    Unit& u = d.unit("conv_special");
    u.port("operand", Type::downto(31, 0))
        .port("sign_ctl", Type::downto(0, 0))
        .port("flags", Type::downto(11, 0))
        .port("exp11", Type::downto(10, 0))
        .port("cls_q", Type::downto(3, 0))
        .signal("sign_x", Type::std_logic())
        .signal("exp8", Type::downto(7, 0))
        .signal("d1", Type::std_logic())
        .signal("d2", Type::std_logic())
        .signal("d3", Type::std_logic())
        .signal("both12", Type::std_logic())
        .signal("only2", Type::std_logic())
        .signal("d3c", Type::std_logic())
        .signal("d4", Type::std_logic())
        .signal("d4m", Type::std_logic())
        .signal("code", Type::downto(1, 0))
        .signal("cls", Type::downto(3, 0))
        .signal("cls_m", Type::downto(3, 0))
        .signal("code_d", Type::downto(1, 0))
        .signal("sign_d", Type::std_logic())
        .signal("fv", Type::downto(11, 0))
        .signal("exp8_d", Type::downto(7, 0));
    // The class of the operand (only2: NaN, both12: infinity, cls(2): zero)
    // selects its case code; the flag vector decodes k1 as infinity, k2 as
    // NaN and k3 as zero. c_d is never selected (cls(3) is always '0').
    u.field("c_a", 2, 1, sl(kCodeNaN))
        .field("c_b", 2, 1, sl(kCodeInfinity))
        .field("c_c", 2, 1, sl(kCodeZero))
        .field("c_d", 2, 1, sl(kCodeOther))
        .field("c_e", 2, 1, sl(kCodeOther))
        // The class vector of a special operand: status bit st_a.
        .field("c_f", 4, 1, sl("1000"))
        .field("k1", 2, 1, sl(kCodeInfinity))
        .field("k2", 2, 1, sl(kCodeNaN))
        .field("k3", 2, 1, sl(kCodeZero));
    add_length_function(u, build, "b372e134", 271);
    u.process("exponent", process(build, 411)).drives("exp8").reads({"operand"});
    u.process("sign", process(build, 412)).drives("sign_x").reads({"operand", "sign_ctl"});
    u.process("class2", process(build, 502)).drives_part("cls", 2, 1).reads({"d3c"});
    u.process("class3", process(build, 503)).drives_part("cls", 3, 1);
    u.process("class0", process(build, 504)).drives_part("cls", 0, 1);
    u.process("class1", process(build, 505)).drives_part("cls", 1, 1);
    u.process("exp_low", process(build, 513)).drives_part("exp11", 4, 7).reads({"exp8_d"});
    u.process("exp_top", process(build, 515)).drives_part("exp11", 0, 1).reads({"exp8_d"});
    u.process("exp_fill", process(build, 517)).drives_part("exp11", 1, 3).reads({"exp8_d"});
    u.process("zero_copy", process(build, 525)).drives("d3c").reads({"d3"});
    u.process("both", process(build, 526)).drives("both12").reads({"d2", "d1"});
    u.process("only", process(build, 527)).drives("only2").reads({"d2", "d1"});
    u.process("case_code", process(build, 528)).drives("code").reads({"only2", "both12", "cls"});
    u.process("mask", process(build, 529)).drives("d4m").reads({"only2", "d4"});
    u.process("class_mask", process(build, 530)).drives("cls_m").reads({"only2", "both12", "cls", "d3c"});
    u.process("flag_build", process(build, 559)).drives_part("fv", 4, 8).reads({"code_d", "sign_d"});
    u.process("flag1", process(build, 560)).drives_part("fv", 1, 1).reads({"fv"});
    u.process("flag0", process(build, 561)).drives_part("fv", 0, 1).reads({"fv"});
    u.process("flag3", process(build, 562)).drives_part("fv", 3, 1).reads({"fv"});
    u.process("flag2", process(build, 563)).drives_part("fv", 2, 1).reads({"fv"});
    u.process("flag_copy", process(build, 564)).drives("flags").reads({"fv"});
}

void describe_detector(Design& d, Variant build) {
    Unit& u = d.unit("conv_detector");
    u.port("operand", Type::downto(31, 0))
        .port("exp_k1", Type::std_logic())
        .port("exp_k2", Type::std_logic())
        .port("frac_eq", Type::std_logic())
        .signal("chunk_eq", Type::downto(3, 0));
    // The exponent fields of infinities and NaNs, and of zeros and denormals.
    u.field("k_first", 8, 1, ones(8)).field("k_second", 8, 1, zeros(8));
    add_length_function(u, build, "c92b3c22", 259);
    u.process("first", process(build, 484)).drives("exp_k1").reads({"operand"});
    u.process("second", process(build, 485)).drives("exp_k2").reads({"operand"});
}

void describe_repack(Design& d, Variant build) {
    Unit& u = d.unit("conv_repack");
    u.port("flags", Type::downto(11, 0))
        .port("cls4", Type::downto(3, 0))
        .port("in_c", Type::std_logic())
        .port("in_d", Type::std_logic())
        .port("frac_in", Type::downto(51, 0))
        .port("exp_in", Type::downto(10, 0))
        .port("sign_in", Type::std_logic())
        .port("sel_b", Type::std_logic())
        .port("result", Type::downto(63, 0))
        .port("st_a", Type::std_logic())
        .port("st_b", Type::std_logic())
        .port("st_c", Type::std_logic())
        .port("st_d", Type::std_logic())
        .signal("exp_out", Type::downto(10, 0))
        .signal("exp_w", Type::downto(10, 0))
        .signal("frac_out", Type::downto(51, 0))
        .signal("sign_out", Type::std_logic())
        .signal("f10", Type::std_logic())
        .signal("f11", Type::std_logic());
    // x1: the exponent of a zero; x2: of an infinity or NaN. y1: the
    // fraction below the leading element of every special result (a NaN
    // keeps no payload); y2 is never selected.
    u.field("x1", 11, 1, zeros(11)).field("x2", 11, 1, ones(11)).field("y1", 51, 1, zeros(51)).field("y2", 51, 1, zeros(51));
    u.subprogram("get_sr_usage", fkern::subprogram_name(build, "calder_v7_0_a_19d14166_2ad649cb", 277));
    d.literal("conv_sr_usage_true", text("ON"));
    d.literal("conv_sr_usage_false", text("NONE"));
    u.process("exp_copy", process(build, 582)).drives("exp_w").reads({"exp_in"});
    u.process("flag10", process(build, 583)).drives("f10").reads({"flags"});
    u.process("flag11", process(build, 584)).drives("f11").reads({"flags"});
    u.process("status_c", process(build, 587)).drives("st_c").reads({"in_c"});
    u.process("status_d", process(build, 588)).drives("st_d").reads({"in_d"});
    u.process("status_b", process(build, 589)).drives("st_b").reads({"cls4", "sel_b"});
    u.process("status_a", process(build, 590)).drives("st_a").reads({"cls4", "sel_b"});
    u.process("overrides", process(build, 595))
        .drives("sign_out")
        .drives("exp_out")
        .drives("frac_out")
        .reads({"flags", "sign_in", "f10", "f11", "exp_w", "frac_in"});
    u.process("pack", process(build, 596)).drives("result").reads({"sign_out", "exp_out", "frac_out"});
}

}  // namespace

void describe_conversion_units(Design& d, Variant build) {
    describe_outer(d, build);
    describe_datapath(d, build);
    describe_special(d, build);
    describe_detector(d, build);
    describe_repack(d, build);
}

// ---- Placement -----------------------------------------------------------------------

namespace {

// The core's net update functions, by fkern_a number (docs/designs/fp-conversion.md,
// "Net update functions"). Every function names the readers it must wake
// by their exports, so the build checks the wiring as well as the template.
struct CoreNets {
    Design& d;
    Variant build;
    std::vector<std::string> exports(const std::vector<int>& numbers) const {
        std::vector<std::string> names;
        for (int n : numbers) names.push_back(process(build, n));
        return names;
    }
    NetFunction& add(const std::string& net, int a_number, NetTemplate t, const std::vector<int>& readers) {
        NetFunction& f = d.net_function(net, static_cast<uint32_t>(fkern::core_net_number(build, a_number)), t);
        f.expect_count(static_cast<uint32_t>(readers.size()));
        if (!readers.empty()) f.expect(exports(readers));
        return f;
    }
    // `source`'s function forwards each change to the port net `port_net`,
    // which the listed ports of child instances read; the port net's
    // function wakes the processes that read it (port-wake), or only
    // stores when none does (port-store).
    void feed(const std::string& source, int source_number, NetTemplate source_template,
              const std::vector<int>& source_readers, const std::string& port_net, int port_number,
              const std::vector<int>& port_readers, const std::vector<std::pair<std::string, std::string>>& ports) {
        add(source, source_number, source_template, source_readers);
        d.port_net_of(port_net, source);
        for (const auto& [instance, port] : ports) d.connect(instance, port, port_net);
        add(port_net, port_number, port_readers.empty() ? NetTemplate::PortStore : NetTemplate::PortWake, port_readers);
    }
};

// The conversion datapath `dp` (a child of `parent`) and everything below
// it: the special-case and status unit with its detector, the fraction's
// pipeline unit and the repacking unit, their connections and net
// functions. The datapath's ports: operand (31 downto 0) in, result (63
// downto 0) out, sel in (the status select of the repacking unit).
void place_datapath(Design& d, Variant build, const std::string& dp, const std::string& parent) {
    const std::string fd = dp + "_fd";       // fraction delay wrapper (23)
    const std::string rk = dp + "_rk";       // repacking unit
    const std::string sc = dp + "_sc";       // special-case and status unit
    const std::string ep = sc + "_ep";       // exponent-field delay wrapper (8)
    const std::string sp = sc + "_sp";       // sign-flag delay wrapper (1)
    const std::string cp = sc + "_cp";       // case-code delay wrapper (2)
    const std::string lp = sc + "_lp";       // class pipeline unit (4)
    const std::string det = sc + "_det";     // exponent-field detector
    auto of = [](const std::string& instance, const std::string& signal) { return instance + "." + signal; };

    d.instance(dp, "conv_datapath", parent);
    d.instance(sc, "conv_special", dp);
    d.instance(det, "conv_detector", sc);
    place_comparator(d, det + "_cmp", Comparator::Conversion, det, zeros(comparator_extended(Comparator::Conversion)));
    place_chain(d, det + "_ch", Chain::Conversion4, det).initial("data", zeros(4)).initial("carry_in", ones(1));
    place_delay(d, ep, 263, sc);
    place_delay(d, sp, 265, sc);
    place_delay(d, cp, 267, sc);
    place_pipe(d, lp, 272, sc);
    place_delay(d, fd, 275, dp);
    d.instance(rk, "conv_repack", dp);

    d.connect(sc, "operand", of(dp, "operand"));
    d.connect(sc, "sign_ctl", of(dp, "zero_bit"));
    d.connect(sc, "flags", of(dp, "flags"));
    d.connect(sc, "exp11", of(dp, "exp_in"));
    d.connect(sc, "cls_q", of(dp, "cls_d"));
    d.connect(det, "operand", of(sc, "operand"));
    d.connect(det, "exp_k1", of(sc, "d2"));
    d.connect(det, "exp_k2", of(sc, "d3"));
    d.connect(det, "frac_eq", of(sc, "d1"));
    d.connect(sc, "d4", of(sc, "d2"));
    d.connect(det + "_cmp", "x_in", of(det, "operand"), 9);
    d.connect(det + "_cmp", "chunk_eq", of(det, "chunk_eq"));
    d.connect(det + "_ch", "sel", of(det, "chunk_eq"));
    d.connect(det + "_ch", "top", of(det, "frac_eq"));
    d.connect(ep, "q", of(sc, "exp8_d"));
    d.connect(sp, "q", of(sc, "sign_d"));
    d.connect(cp, "q", of(sc, "code_d"));
    d.connect(lp, "q", of(sc, "cls_q"));
    d.connect(fd, "q", of(dp, "frac23_d"));
    d.connect(rk, "flags", of(dp, "flags"));
    d.connect(rk, "cls4", of(dp, "cls_d"));
    d.connect(rk, "in_d", of(sc, "d3c"));
    d.connect(rk, "sel_b", of(dp, "sel"));
    d.connect(rk, "result", of(dp, "result"));

    CoreNets n{d, build};
    using T = NetTemplate;
    using Ports = std::vector<std::pair<std::string, std::string>>;
    // Inputs that enter a unit through a port net, which wakes the unit's
    // one reader.
    n.feed(of(dp, "frac23"), 582, T::Propagate, {}, fd + "_d_in", 712, {572}, Ports{{fd, "d"}});
    n.feed(of(dp, "exp_c"), 584, T::Propagate, {}, rk + "_exp_in", 720, {582}, Ports{{rk, "exp_in"}});
    n.feed(of(dp, "frac52"), 586, T::Propagate, {}, rk + "_frac_in", 728, {595}, Ports{{rk, "frac_in"}});
    n.feed(of(sc, "exp8"), 591, T::Propagate, {}, ep + "_d_in", 750, {511}, Ports{{ep, "d"}});
    n.feed(of(sc, "code"), 666, T::Propagate, {}, cp + "_d_in", 755, {536}, Ports{{cp, "d"}});
    n.feed(of(sc, "cls_m"), 676, T::Propagate, {}, lp + "_d_in", 760, {550}, Ports{{lp, "d"}});
    n.feed(of(sc, "sign_x"), 696, T::Propagate, {}, rk + "_sign_in", 765, {595}, Ports{{rk, "sign_in"}});
    n.feed(of(sc, "d4m"), 697, T::Propagate, {}, rk + "_in_c", 770, {587}, Ports{{rk, "in_c"}});
    // The sign flag of the special cases is the unit's sign control, tied
    // to '0' (412 xors it with the operand's sign): the flag vector's
    // sign-flag row never fires, so a negative zero keeps the exponent
    // field 0. sign_x is the result's sign instead.
    n.feed(of(dp, "zero_bit"), 662, T::WakeAndPropagate, {412}, sp + "_d_in", 775, {523}, Ports{{sp, "d"}});
    // Outputs of a unit whose net its parent reads: the port net is the
    // unit's own view of its output port, which nothing reads.
    n.feed(of(dp, "cls_d"), 670, T::WakeAndPropagate, {589, 590}, lp + "_q_view", 756, {}, {});
    n.feed(of(dp, "frac23_d"), 671, T::WakeAndPropagate, {574}, fd + "_q_view", 761, {}, {});
    n.feed(of(sc, "sign_d"), 675, T::WakeAndPropagate, {559}, sp + "_q_view", 766, {}, {});
    n.feed(of(sc, "code_d"), 679, T::WakeAndPropagate, {559}, cp + "_q_view", 771, {}, {});
}

}  // namespace

Instance& place_conversion_core(Design& d, Variant build, const std::string& name, const std::string& parent) {
    const std::string w = name + "_w";   // interface wrapper
    const std::string vp = w + "_vp";    // result valid pipeline unit (1 element)
    const std::string rp = w + "_rp";    // result data pipeline unit (64 elements)
    const std::string dp = w + "_dp";    // conversion datapath
    auto of = [](const std::string& instance, const std::string& signal) { return instance + "." + signal; };

    Instance& outer = d.instance(name, kConversionOuterUnit, parent);
    d.instance(w, kConversionTopWrapper.unit, name);
    place_pipe(d, vp, 255, w);
    place_pipe(d, rp, 279, w);
    place_datapath(d, build, dp, w);

    d.connect(w, "a_data", of(name, "a_sub"));
    d.connect(w, "r_data", of(name, "r_in"));
    d.connect(vp, "q", of(w, "r_valid_core"));
    d.connect(rp, "q", of(w, "r_data_core"));
    d.connect(dp, "operand", of(w, "a_opnd"));
    d.connect(dp, "sel", of(w, "zero_side"));

    CoreNets n{d, build};
    using T = NetTemplate;
    using Ports = std::vector<std::pair<std::string, std::string>>;
    // Nets the three channel procedure calls read: 357 the input handshake,
    // 655 the pack, 660 the unpack; 658 copies r_valid_i to r_valid_j.
    n.add(of(w, "hs_enable"), 536, T::Callback, {357});
    n.add(of(w, "hs_spare"), 543, T::Callback, {357});
    n.add(of(w, "r_data_core"), 589, T::Callback, {655});
    n.add(of(w, "r_ready"), 599, T::Callback, {357});
    n.add(of(w, "pack_ext"), 603, T::Callback, {655});
    n.add(of(w, "r_chan_i"), 605, T::Callback, {660});
    n.add(of(w, "r_valid_i"), 609, T::Callback, {357, 658});
    // The result channel's six side-band signals ride on the spare one-bit
    // inputs s3, s4, s5 of the result path's two pipeline units, which a
    // latency-0 unit does not read.
    const int side_ports[] = {623, 699, 704, 713, 721, 729};
    for (int k = 0; k < 6; ++k) {
        const std::string side = "side" + std::to_string(k + 1);
        const Ports spare{{k < 3 ? vp : rp, "s" + std::to_string(3 + k % 3)}};
        n.feed(of(w, side), 577 + 2 * k, T::Callback, {655}, w + "_" + side + "_in", side_ports[k], {}, spare);
    }
    n.feed(of(w, "all_valid_q"), 576, T::Propagate, {}, vp + "_d_in", 622, {391}, Ports{{vp, "d"}});
    n.feed(of(dp, "result"), 578, T::Propagate, {}, rp + "_d_in", 698, {611}, Ports{{rp, "d"}});
    n.feed(of(name, "tie1"), 580, T::Propagate, {}, w + "_a_valid_in", 703, {349}, Ports{{w, "a_valid"}});
    n.feed(of(w, "r_valid_core"), 607, T::WakeAndPropagate, {394}, vp + "_q_view", 751, {}, {});
    n.feed(of(name, "r_in"), 681, T::WakeAndPropagate, {669}, w + "_r_data_view", 776, {}, {});
    return outer;
}

}  // namespace velta::fp
