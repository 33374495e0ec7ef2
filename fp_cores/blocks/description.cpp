// The building blocks' units in a build's description, and the functions
// that place them. docs/fp-cores.md gives the reasons for every value.
#include "fp_cores/blocks/blocks.h"

#include "fp_cores/blocks/block_tables.h"
#include "fp_cores/blocks/pipeline_variants.h"
#include "fp_cores/blocks/top_wrapper.h"
#include "primitives/description.h"

namespace velta::fp {

using namespace design;

namespace {

// Every port and signal in this file starts from a run of '0' elements of this length, for example
// zeros(3) gives the initial value "000".
Bytes zeros(uint32_t n) { return sl_fill(n, '0'); }

std::string num(int n) { return std::to_string(n); }

// ---- Pipeline-register units --------------------------------------------------------

struct PipeSpec {
    // The selector is the key that pipe_spec searches for, and the hash goes into each subprogram
    // name. For a latency-0 variant only processes[0] is set; the aggregate leaves the other six
    // at zero, and fill and string stay 0.
    int selector;
    const char* hash;
    uint32_t width;
    Region region;
    bool registered;
    int fill, string;   // registered: the two further subprograms
    int processes[7];   // latency-0: the one process; registered: all seven in order
};

// Each entry of VELTA_PIPE_VARIANTS expands through one of the two macros: VELTA_L0 gives an
// unregistered spec with one process, VELTA_REG gives a registered spec with seven. The op
// argument is dropped in both.
constexpr PipeSpec kPipes[] = {
#define VELTA_L0(sel, hash, w, op, region, p) {sel, #hash, w, Region::region, false, 0, 0, {p}},
#define VELTA_REG(sel, hash, w, op, region, fill, str, p1, p2, p3, p4, p5, p6, p7) \
    {sel, #hash, w, Region::region, true, fill, str, {p1, p2, p3, p4, p5, p6, p7}},
    VELTA_PIPE_VARIANTS(VELTA_L0, VELTA_REG)
#undef VELTA_L0
#undef VELTA_REG
};

// This is a linear search, so if two entries share a selector the first one wins. An unknown
// selector throws instead of returning, which lets callers use it as a check.
const PipeSpec& pipe_spec(int selector) {
    for (const auto& p : kPipes) {
        if (p.selector == selector) return p;
    }
    throw DescriptionError("no pipeline-register variant has the selector number " + num(selector));
}

// The subprogram name is the fixed prefix, the variant's hash and a fixed suffix, numbered by the
// caller: the selector number, the fill number or the string number.
std::string pipe_subprogram(Variant build, const PipeSpec& p, int number) {
    return fkern::subprogram_name(build, std::string("corvo_pipe_v3_0_a_") + p.hash + "_2ad649cb", number);
}

// The ports every pipeline unit and delay wrapper has, in order.
void pipe_ports(Unit& u, uint32_t w) {
    // place_delay connects these same seven names one to one, so adding, renaming or reordering a
    // port here must be matched in its list.
    u.port("clk", Type::std_logic(), zeros(1))
        .port("ce", Type::std_logic(), zeros(1))
        .port("s3", Type::std_logic(), zeros(1))
        .port("s4", Type::std_logic(), zeros(1))
        .port("s5", Type::std_logic(), zeros(1))
        .port("d", Type::downto(w - 1, 0), zeros(w))
        .port("q", Type::downto(w - 1, 0), zeros(w));
}

void describe_pipe(Design& d, Variant build, const PipeSpec& p) {
    const uint32_t w = p.width;
    Unit& u = d.unit(pipe_unit(p.selector));
    pipe_ports(u, w);
    // k indexes p.processes. Only k = 0 is meaningful for a latency-0 variant, because it has just
    // one process.
    auto execute = [&](int k) { return fkern::execute_name(build, p.region, p.processes[k]); };
    u.subprogram("selector", pipe_subprogram(build, p, p.selector));
    // The literal pool prefix matches pipe_unit's name, so each variant gets its own all-'0' and
    // all-'1' constants of width w, for example pipe_5_const_a and pipe_5_const_b.
    const std::string pool = "pipe_" + num(p.selector);
    d.literal(pool + "_const_a", zeros(w));
    d.literal(pool + "_const_b", sl_fill(w, '1'));
    // A latency-0 unit stops here with its ports, its selector subprogram, both constants and the
    // single pass process. It has no stage signals, no fill or flag_string, and no flag texts.
    if (!p.registered) {
        u.process("pass", execute(0)).drives("q").reads({"d"});
        return;
    }
    // The stage array (0 to 1) and the register output (0 to 0), each
    // element a W-element vector.
    u.signal("ce_copy", Type::std_logic(), zeros(1))
        .signal("s9", Type::std_logic(), zeros(1))
        .signal("s10", Type::std_logic(), zeros(1))
        .signal("s11", Type::std_logic(), zeros(1))
        .signal("stage", Type::array(0, 1, 1, w), zeros(2 * w))
        .signal("stage_reg", Type::array(0, 0, 1, w), zeros(w));
    u.subprogram("fill", pipe_subprogram(build, p, p.fill));
    u.subprogram("flag_string", pipe_subprogram(build, p, p.string));
    d.literal(pool + "_flag_true", text(kFlagTrue));
    d.literal(pool + "_flag_false", text(kFlagFalse));
    // Each copy process wakes on one port and drives only its own copy. Process numbers are taken
    // in table order 0 to 3.
    u.process("copy_ce", execute(0)).drives("ce_copy").reads({"ce"});
    u.process("copy_s3", execute(1)).drives("s9").reads({"s3"});
    u.process("copy_s4", execute(2)).drives("s10").reads({"s4"});
    u.process("copy_s5", execute(3)).drives("s11").reads({"s5"});
    // The register acts only at a rising clock edge, so the clock alone wakes it.
    u.process("load", execute(4)).drives("stage_reg").reads({"clk"});
    // copy_stage drives one element at offset 1 of stage, which is the second W-element vector.
    // copy_out reads only that element, so element 0 of stage has no driver among these processes.
    u.process("copy_stage", execute(5)).drives_part("stage", 1, 1).reads({"stage_reg"});
    u.process("copy_out", execute(6)).drives("q").reads_range("stage", 1, 1);
}

// ---- Delay wrappers -----------------------------------------------------------------

struct WrapperSpec {
    // number keys the wrapper's unit name and is also its length-function number. child is the
    // selector of the pipeline variant that place_delay nests inside it.
    int number;
    const char* hash;
    int child;
};

constexpr WrapperSpec kWrappers[] = {
#define VELTA_WRAPPER(number, hash, child) {number, #hash, child},
    VELTA_DELAY_WRAPPERS(VELTA_WRAPPER)
#undef VELTA_WRAPPER
};

// As with pipe_spec, the first match wins, and a missing number throws a DescriptionError.
const WrapperSpec& wrapper_spec(int number) {
    for (const auto& w : kWrappers) {
        if (w.number == number) return w;
    }
    throw DescriptionError("no delay wrapper has the length function number " + num(number));
}

// A delay wrapper has no processes of its own. It takes its port width from its child variant, and
// pipe_spec throws here if the child selector is unknown.
void describe_wrapper(Design& d, Variant build, const WrapperSpec& w) {
    Unit& u = d.unit(delay_unit(w.number));
    pipe_ports(u, pipe_spec(w.child).width);
    add_length_function(u, build, w.hash, w.number);
}

// ---- Carry chains -----------------------------------------------------------------------

// Element k (counted from the left) of an n-element vector holding bit i.
uint32_t at(uint32_t n, uint32_t i) { return n - 1 - i; }

// carry has n+1 elements (n downto 0), so carry(0) is element n counted from the left. With n = 4
// there are five elements, and copy_carry_in drives element 4.
void describe_chain(Design& d, Variant build, const ChainSpec& c) {
    const uint32_t n = c.stages;
    Unit& u = d.unit(c.unit);
    u.port("sel", Type::downto(n - 1, 0), zeros(n))
        .port("data", Type::downto(n - 1, 0), zeros(n))
        .port("carry_in", Type::std_logic(), zeros(1))
        .port("clk", Type::std_logic(), zeros(1))
        .port("ce", Type::std_logic(), zeros(1))
        .port("result", Type::downto(n - 1, 0), zeros(n))
        .port("top", Type::std_logic(), zeros(1))
        .port("sum", Type::downto(n - 1, 0), zeros(n))
        .signal("carry", Type::downto(n, 0), zeros(n + 1))
        .signal("stage_out", Type::downto(n - 1, 0), zeros(n))
        .signal("cell_out", Type::downto(n - 1, 0), zeros(n));
    // The length function is added only when the table gives a nonzero number.
    if (c.length) add_length_function(u, build, c.length_hash, c.length);
    auto execute = [&](int number) { return fkern::execute_name(build, c.region, number); };
    u.process("copy_carry_in", execute(c.carry_in_copy)).drives_part("carry", n, 1).reads({"carry_in"});
    // In copy form, per-bit processes fill stage_out. Otherwise cell_out is driven by primitive
    // cells that place_chain adds: carry-mux copies or flip-flops.
    const char* source = c.copy_form ? "stage_out" : "cell_out";
    if (c.copy_form) {
        // Process i drives element n-1-i of stage_out and reads element n-1-i of carry. Because
        // carry is one element longer, that element is bit i+1. For n = 4 and i = 0 this is
        // element 3 of each, which is stage_out(0) and carry(1).
        for (uint32_t i = 0; i < n; ++i) {
            u.process("copy_bit" + num(i), execute(c.bits[i]))
                .drives_part("stage_out", at(n, i), 1)
                .reads_range("carry", at(n, i), 1);
        }
    }
    // result reads all n elements of the source. top reads only element 0, the leftmost, which is
    // bit n-1.
    u.process("copy_result", execute(c.result_copy)).drives("result").reads_range(source, 0, n);
    u.process("copy_top", execute(c.top_copy)).drives("top").reads_range(source, 0, 1);
}

// ---- Chunked constant comparators -------------------------------------------------------

void describe_comparator(Design& d, Variant build, const ComparatorSpec& c) {
    Unit& u = d.unit(c.unit);
    u.port("x_in", Type::downto(c.width - 1, 0), zeros(c.width))
        .port("chunk_eq", Type::downto(c.chunks - 1, 0), zeros(c.chunks))
        .signal("x_ext", Type::downto(c.extended - 1, 0), zeros(c.extended));
    // Each field kK holds one chunk of the instance's constant, c.chunk elements long.
    // place_comparator fills it per instance.
    for (uint32_t k = 0; k < c.chunks; ++k) u.field("k" + num(k), c.chunk, 1, zeros(c.chunk));
    u.subprogram("chunk_width",
                 fkern::subprogram_name(build, std::string("calder_v7_0_a_") + c.hash + "_2ad649cb", c.width_function));
    auto execute = [&](int number) { return fkern::execute_name(build, c.region, number); };
    u.process("sign_extend", execute(c.sign_extend)).drives("x_ext").reads({"x_in"});
    // Chunk process k drives element chunks-1-k of chunk_eq, which is bit k. Every chunk process
    // reads the whole extended signal.
    for (uint32_t k = 0; k < c.chunks; ++k) {
        u.process("chunk" + num(k), execute(c.chunk_processes[k]))
            .drives_part("chunk_eq", at(c.chunks, k), 1)
            .reads({"x_ext"});
    }
}

// ---- Slice wrappers -----------------------------------------------------------------------

void describe_slice_wrapper(Design& d, Variant build, const SliceWrapperSpec& w) {
    Unit& u = d.unit(w.unit);
    auto vec = [](uint32_t n) { return Type::downto(n - 1, 0); };
    u.port("clk", Type::std_logic(), zeros(1))
        .port("ctl_b", Type::std_logic(), zeros(1))
        .port("ce", Type::std_logic(), zeros(1))
        .port("sclr", Type::std_logic(), zeros(1))
        .port("result", vec(w.result), zeros(w.result))
        .port("a", vec(w.a), zeros(w.a))
        .port("b", vec(w.b), zeros(w.b))
        .port("c", vec(w.c), zeros(w.c))
        .port("d", vec(w.d), zeros(w.d))
        .port("ctl_a", Type::std_logic(), zeros(1))
        .port("op_mode", vec(7), zeros(7))
        .port("alu_mode", vec(4), zeros(4))
        .port("in_mode", vec(5), zeros(5))
        .port("carry_select", vec(3), zeros(3))
        .port("a_cascade_in", vec(30), zeros(30))
        .port("a_cascade_out", vec(30), zeros(30))
        .signal("opnd1", vec(w.a), zeros(w.a))
        .signal("opnd2", vec(w.b), zeros(w.b))
        .signal("opnd3", vec(w.c), zeros(w.c))
        .signal("opnd4", vec(w.d), zeros(w.d))
        .signal("ctl_ab", Type::std_logic(), zeros(1))
        .signal("opnd1_w", vec(30), zeros(30))
        .signal("opnd2_w", vec(18), zeros(18))
        .signal("opnd3_w", vec(48), zeros(48))
        .signal("opnd4_w", vec(25), zeros(25))
        .signal("mac_out", vec(48), zeros(48));
    // The 13 clock-enable signals and 10 reset signals are connected in place_slice_wrapper to the
    // slice ports listed in kSliceClockEnables and kSliceResets, by position.
    for (int k = 1; k <= 13; ++k) u.signal("ce_" + num(k), Type::std_logic(), zeros(1));
    for (int k = 1; k <= 10; ++k) u.signal("rst_" + num(k), Type::std_logic(), zeros(1));

    const std::string prefix = std::string("calder_v7_0_a_") + w.hash + "_5a6493e6";
    const char* subprograms[] = {"choose", "get_cascade", "get_use_pattern_detect", "get_sel_mask", "get_use_mult",
                                 "extend"};
    // The six subprograms take consecutive numbers from first_subprogram in array order, so
    // reordering the array changes which number each name receives.
    for (int k = 0; k < 6; ++k) u.subprogram(subprograms[k], fkern::subprogram_name(build, prefix, w.first_subprogram + k));
    const std::string pool = w.unit;
    // Each text entry becomes a pair of literals under the unit's name, for example
    // "<unit>_<what>_true" and "<unit>_<what>_false".
    for (const auto& [what, yes, no] : kSliceWrapperTexts) {
        d.literal(pool + "_" + what + "_true", text(yes));
        d.literal(pool + "_" + what + "_false", text(no));
    }

    auto execute = [&](int number) { return fkern::execute_name(build, w.region, number); };
    u.process("control", execute(w.control)).drives("ctl_ab").reads({"ctl_a", "ctl_b"});
    const char* widened[4][2] = {{"opnd1", "opnd1_w"}, {"opnd2", "opnd2_w"}, {"opnd3", "opnd3_w"}, {"opnd4", "opnd4_w"}};
    // Process numbers run on from first_widen: the four widens first, then the 13 clock-enable
    // ties at +4 to +16, then the 10 reset ties at +17 to +26. With first_widen = 20 these are
    // 20–23, 24–36 and 37–46.
    for (int k = 0; k < 4; ++k) {
        u.process("widen" + num(k + 1), execute(w.first_widen + k)).drives(widened[k][1]).reads({widened[k][0]});
    }
    for (int p = 0; p < 13; ++p) {
        const Tie& t = kClockEnableTies[p];
        // Process numbers follow table position p, but the signal name follows t.index+1. A tie
        // with zero threshold reads nothing, so its process is never woken by ce.
        Process& tie = u.process("tie_ce" + num(t.index + 1), execute(w.first_widen + 4 + p)).drives("ce_" + num(t.index + 1));
        if (t.threshold) tie.reads({"ce"});
    }
    for (int p = 0; p < 10; ++p) {
        const Tie& t = kResetTies[p];
        Process& tie = u.process("tie_rst" + num(t.index + 1), execute(w.first_widen + 17 + p)).drives("rst_" + num(t.index + 1));
        // The tie with index 1 also reads ctl_b and ce_10. Other ties read sclr only when their
        // threshold is nonzero.
        if (t.index == 1) tie.reads({"sclr", "ctl_b", "ce_10"});
        else if (t.threshold) tie.reads({"sclr"});
    }
    u.process("copy_result", execute(w.result_copy)).drives("result").reads({"mac_out"});
}

}  // namespace

std::string pipe_unit(int selector) { return "pipe_" + num(selector); }
std::string delay_unit(int wrapper) { return "delay_" + num(wrapper); }

// pipe_spec is called only for its throw, so an unknown selector fails before any instance is
// made.
Instance& place_pipe(Design& d, const std::string& name, int selector, const std::string& parent) {
    pipe_spec(selector);
    return d.instance(name, pipe_unit(selector), parent);
}

// The inner pipeline is named with "_p" under the wrapper. Each of its seven ports is joined to
// the wrapper's port of the same name; for example "x_p" clk is joined to "x.clk".
Instance& place_delay(Design& d, const std::string& name, int wrapper, const std::string& parent) {
    const WrapperSpec& w = wrapper_spec(wrapper);
    Instance& outer = d.instance(name, delay_unit(wrapper), parent);
    place_pipe(d, name + "_p", w.child, name);
    for (const char* port : {"clk", "ce", "s3", "s4", "s5", "d", "q"}) d.connect(name + "_p", port, name + "." + port);
    return outer;
}

// The name takes the calder prefix, the given hash and the "_5a6493e6" suffix, numbered by the
// caller.
void add_length_function(Unit& u, Variant build, const std::string& hash, int number) {
    u.subprogram("length", fkern::subprogram_name(build, "calder_v7_0_a_" + hash + "_5a6493e6", number));
}

uint32_t chain_stages(Chain c) { return chain_spec(c).stages; }
std::string chain_unit(Chain c) { return chain_spec(c).unit; }

Instance& place_chain(Design& d, const std::string& name, Chain c, const std::string& parent) {
    const ChainSpec& s = chain_spec(c);
    const uint32_t n = s.stages;
    Instance& chain = d.instance(name, s.unit, parent);
    const std::string self = name + ".";
    const std::string pipe = name + "_p";
    // The pipeline is placed before the stage loop so that xor cells can connect to its d port by
    // name.
    if (s.pipe) place_pipe(d, pipe, s.pipe, name);
    // Stage i: bit i of each vector, element n-1-i; carry(i) is element n-i.
    for (uint32_t i = 0; i < n; ++i) {
        // For n = 4 and i = 0 the mux uses element 3 of sel and data, takes carry element 4
        // (carry(0)) and drives carry element 3 (carry(1)). Each stage feeds the next, from
        // carry(0) up to carry(n).
        const std::string mux = name + "_m" + num(i);
        d.instance(mux, prim::kCarryMuxUnit, name);
        d.connect(mux, "select", self + "sel", at(n, i));
        d.connect(mux, "data_in", self + "data", at(n, i));
        d.connect(mux, "carry_in", self + "carry", n - i);
        d.connect(mux, "output", self + "carry", at(n, i));
        if (!s.copy_form && !s.flip_flops) {
            // cell_out(i) := carry(i+1) through a second carry-mux cell whose
            // select holds '1', so that the stages read their carries from
            // carry and cell_out's readers are the result and top copies alone.
            const std::string copy = name + "_o" + num(i);
            d.instance(copy, prim::kCarryMuxUnit, name).initial("select", sl("1"));
            d.connect(copy, "carry_in", self + "carry", at(n, i));
            d.connect(copy, "output", self + "cell_out", at(n, i));
        }
        // The sum bit i combines carry(i) with sel(i). It goes into the pipeline's d when a
        // pipeline exists, otherwise straight into sum.
        if (s.xor_cells) {
            const std::string x = name + "_x" + num(i);
            d.instance(x, prim::kCarryXorUnit, name);
            d.connect(x, "carry_in", self + "carry", n - i);
            d.connect(x, "second_in", self + "sel", at(n, i));
            d.connect(x, "output", s.pipe ? pipe + ".d" : self + "sum", at(n, i));
        }
        // Each flip-flop registers carry(i+1) into cell_out(i) under clk and ce. Because copy
        // cells are skipped when flip-flops are present, cell_out has one driver per element.
        if (s.flip_flops) {
            const std::string ff = name + "_f" + num(i);
            d.instance(ff, prim::kFlipFlopUnit, name);
            d.connect(ff, "clock", self + "clk");
            d.connect(ff, "clock_enable", self + "ce");
            d.connect(ff, "data", self + "carry", at(n, i));
            d.connect(ff, "output", self + "cell_out", at(n, i));
        }
    }
    if (s.pipe) {
        // Without xor cells the pipeline is fed the whole sel vector. Either way the pipeline's q
        // drives sum.
        if (!s.xor_cells) d.connect(pipe, "d", self + "sel");
        d.connect(pipe, "q", self + "sum");
    }
    return chain;
}

uint32_t comparator_width(Comparator c) { return comparator_spec(c).width; }
uint32_t comparator_chunks(Comparator c) { return comparator_spec(c).chunks; }
uint32_t comparator_extended(Comparator c) { return comparator_spec(c).extended; }
std::string comparator_unit(Comparator c) { return comparator_spec(c).unit; }

Instance& place_comparator(Design& d, const std::string& name, Comparator c, const std::string& parent,
                           const Bytes& constant) {
    const ComparatorSpec& s = comparator_spec(c);
    // The size check guards the slicing below, which assumes exactly extended elements.
    if (constant.size() != s.extended) {
        throw DescriptionError("comparator " + name + ": its constant has " + num(static_cast<int>(constant.size())) +
                               " elements, the comparator compares " + num(static_cast<int>(s.extended)));
    }
    Instance& i = d.instance(name, s.unit, parent);
    // Chunk k holds elements L-(k+1)w .. L-kw-1, counted from the left.
    for (uint32_t k = 0; k < s.chunks; ++k) {
        // For extended = 12 and chunk = 4: k = 0 takes elements 8 to 11, the rightmost low bits,
        // and k = 2 takes elements 0 to 3.
        const auto first = constant.begin() + (s.extended - (k + 1) * s.chunk);
        i.field("k" + num(k), Bytes(first, first + s.chunk));
    }
    return i;
}

std::string slice_wrapper_unit(SliceWrapper w) { return slice_wrapper_spec(w).unit; }

Instance& place_slice_wrapper(Design& d, const std::string& name, SliceWrapper w, const std::string& parent,
                              uint32_t clock_net) {
    const SliceWrapperSpec& s = slice_wrapper_spec(w);
    Instance& wrapper = d.instance(name, s.unit, parent);
    const std::string self = name + ".";
    // The operands inward: through a delay wrapper, or straight from the port.
    auto inward = [&](int pipe, const char* port, const char* operand) {
        // A zero pipe number joins the operand signal directly to the port. Otherwise a delay
        // wrapper named "<name>_<port>" sits between them.
        if (!pipe) {
            d.connect(name, operand, self + port);
            return;
        }
        const std::string delay = name + "_" + port;
        place_delay(d, delay, pipe, name);
        d.connect(delay, "d", self + port);
        d.connect(delay, "q", self + operand);
    };
    inward(s.pipe_a, "a", "opnd1");
    inward(s.pipe_b, "b", "opnd2");
    inward(s.pipe_c, "c", "opnd3");
    inward(s.pipe_d, "d", "opnd4");

    const std::string mac = name + "_mac";
    Instance& slice = prim::add_slice(d, mac, prim::image::kSliceVariants[s.slice], name);
    prim::add_slice_clock_net(d, mac, name + "_mac_clk", clock_net);
    const char* links[][2] = {{"a_in", "opnd1_w"},       {"b_in", "opnd2_w"},         {"c_in", "opnd3_w"},
                              {"d_in", "opnd4_w"},       {"clk", "clk"},              {"op_mode", "op_mode"},
                              {"alu_mode", "alu_mode"},  {"in_mode", "in_mode"},      {"carry_in", "ctl_ab"},
                              {"carry_in_select", "carry_select"}, {"result", "mac_out"},
                              {"a_cascade_in", "a_cascade_in"},    {"a_cascade_out", "a_cascade_out"}};
    for (const auto& [port, signal] : links) d.connect(mac, port, self + signal);
    // Clock enable k of the slice takes ce_(k+1), matching kSliceClockEnables by position; resets
    // are matched the same way.
    for (int k = 0; k < 13; ++k) d.connect(mac, kSliceClockEnables[k], self + "ce_" + num(k + 1));
    for (int k = 0; k < 10; ++k) d.connect(mac, kSliceResets[k], self + "rst_" + num(k + 1));
    // The cascade inputs no wrapper uses hold '0'.
    slice.initial("b_cascade_in", zeros(18))
        .initial("carry_cascade_in", zeros(1))
        .initial("multsign_cascade_in", zeros(1))
        .initial("result_cascade_in", zeros(48));
    return wrapper;
}

void describe_blocks(Design& d, Variant build) {
    // Each table entry is described exactly once per build, followed by the two top wrappers.
    for (const auto& p : kPipes) describe_pipe(d, build, p);
    for (const auto& w : kWrappers) describe_wrapper(d, build, w);
    for (const auto& c : kChains) describe_chain(d, build, c);
    for (const auto& c : kComparators) describe_comparator(d, build, c);
    for (const auto& w : kSliceWrappers) describe_slice_wrapper(d, build, w);
    describe_top_wrapper(d, build, kLaneTopWrapper);
    describe_top_wrapper(d, build, kConversionTopWrapper);
}

}  // namespace velta::fp
