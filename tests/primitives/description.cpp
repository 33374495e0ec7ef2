// The test designs prim_cells and prim_cells_alt (built with
// PRIM_CELLS_ALT: the slices hold prim_test::alternative_settings): one
// instance of each slice variant (s1 to s5,
// in the order of the variants), both lookup-table variants (lut1, lut2), a
// four-stage carry chain of carry-mux and carry-xor cells with a probe of
// its carries, and a flip-flop. Every port of every cell is a top-level
// port, named after the instance and the port; the values the cells keep in
// their image (the slices' inversion settings, the flip-flop's initial value
// and inversions) are top-level inputs too, and so is the global set/reset;
// the slices' mode-check signals are top-level outputs.
#include <string>

#include "kernel/design/description.h"
#include "primitives/description.h"
#include "primitives/slice_signals.h"
#include "tests/primitives/alt_settings.h"

using namespace velta::design;
namespace prim = velta::prim;
namespace image = velta::prim::image;

namespace {

const char* const kSliceInputs[] = {
#define VELTA_TEST_INPUT(label, port, width, copy, kind, setting) #port,
    VELTA_SLICE_INPUTS(VELTA_TEST_INPUT)
#undef VELTA_TEST_INPUT
};
const char* const kSliceOutputs[] = {
#define VELTA_TEST_OUTPUT(port, width) #port,
    VELTA_SLICE_OUTPUT_PORTS(VELTA_TEST_OUTPUT)
#undef VELTA_TEST_OUTPUT
};

// An image-held signal of an instance made a top-level input: a net of its
// own, starting at the value the image gives it.
void setting_port(Design& d, const std::string& instance, const std::string& signal, const std::string& port,
                  uint32_t size, const Bytes& initial) {
    const std::string net = instance + "_" + signal + "_net";
    d.net(net, size).init(initial);
    d.connect(instance, signal, net);
    d.top_port(port, Dir::In, net);
}

void slices(Design& d) {
    int k = 1;
    for (image::SliceVariant v : image::kSliceVariants) {
        const std::string name = "s" + std::to_string(k);
        prim::add_slice(d, name, v);
        prim::add_slice_clock_net(d, name, name + "_clk", k);
        for (const char* port : kSliceInputs) d.top_port(name + "_" + port, Dir::In, name + "." + port);
        for (const char* port : kSliceOutputs) d.top_port(name + "_" + port, Dir::Out, name + "." + port);
        // The mode legality check's three signals, read back by the tests.
        for (const char* signal : {"mode_code", "mode_invalid", "mode_valid"}) {
            d.top_port(name + "_" + signal, Dir::Out, name + "." + signal);
        }
        setting_port(d, name, "alu_mode_inversion", name + "_alu_mode_inversion", 4, sl("0000"));
        setting_port(d, name, "carry_in_inversion", name + "_carry_in_inversion", 1, sl("0"));
        setting_port(d, name, "clock_inversion", name + "_clock_inversion", 1, sl("0"));
        setting_port(d, name, "in_mode_inversion", name + "_in_mode_inversion", 5, sl("00000"));
        setting_port(d, name, "op_mode_inversion", name + "_op_mode_inversion", 7, sl("0000000"));
        ++k;
    }
}

void luts(Design& d) {
    int k = 1;
    for (image::LutVariant v : image::kLutVariants) {
        const std::string name = "lut" + std::to_string(k++);
        d.instance(name, prim::lut_unit(v));
        for (int a = 0; a < 5; ++a) {
            const std::string port = "address" + std::to_string(a);
            d.top_port(name + "_" + port, Dir::In, name + "." + port);
        }
        d.top_port(name + "_output", Dir::Out, name + ".output");
    }
}

// Stage i's carry-mux takes carry c_i and drives c_(i+1); its carry-xor
// gives o_i = c_i xor s_i. The probe notes, for each carry c1 to c4, the
// count of its own runs at the carry's last event.
void carry_chain(Design& d) {
    Unit& chain = d.unit("chain");
    for (int i = 0; i <= 4; ++i) chain.port("c" + std::to_string(i), Type::std_logic(), sl("0"));
    for (int i = 0; i < 4; ++i) {
        chain.port("s" + std::to_string(i), Type::std_logic(), sl("0"))
            .port("d" + std::to_string(i), Type::std_logic(), sl("0"))
            .port("o" + std::to_string(i), Type::std_logic(), sl("0"));
    }
    for (int i = 1; i <= 4; ++i) chain.port("seen" + std::to_string(i), Type::downto(7, 0), sl("00000000"));
    chain.field("runs", 4, 4, int_bytes(0));
    chain.process("probe", "execute_1")
        .drives("seen1")
        .drives("seen2")
        .drives("seen3")
        .drives("seen4")
        .reads({"c1", "c2", "c3", "c4"});
    d.instance("chain", "chain");
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i), m = "cm" + n, x = "cx" + n;
        d.instance(m, prim::kCarryMuxUnit, "chain");
        d.connect(m, "carry_in", "chain.c" + n);
        d.connect(m, "data_in", "chain.d" + n);
        d.connect(m, "select", "chain.s" + n);
        d.connect(m, "output", "chain.c" + std::to_string(i + 1));
        d.instance(x, prim::kCarryXorUnit, "chain");
        d.connect(x, "carry_in", "chain.c" + n);
        d.connect(x, "second_in", "chain.s" + n);
        d.connect(x, "output", "chain.o" + n);
        for (const char* in : {"s", "d"}) d.top_port(std::string("chain_") + in + n, Dir::In, "chain." + (in + n));
        d.top_port("chain_o" + n, Dir::Out, "chain.o" + n);
        d.top_port("chain_c" + std::to_string(i + 1), Dir::Out, "chain.c" + std::to_string(i + 1));
        d.top_port("chain_seen" + std::to_string(i + 1), Dir::Out, "chain.seen" + std::to_string(i + 1));
    }
    d.top_port("chain_c0", Dir::In, "chain.c0");
}

void flip_flop(Design& d) {
    d.instance("ff", prim::kFlipFlopUnit);
    for (const char* in : {"clock", "clock_enable", "data", "reset"}) d.top_port(std::string("ff_") + in, Dir::In, std::string("ff.") + in);
    d.top_port("ff_output", Dir::Out, "ff.output");
    d.top_port("ff_state", Dir::Out, "ff.state");
    for (const char* s : {"initial_value", "clock_inversion", "data_inversion", "reset_inversion"}) {
        setting_port(d, "ff", s, std::string("ff_") + s, 1, sl("0"));
    }
}

}  // namespace

void velta_describe(Design& d) {
    d.package("ieee_std_logic_1164", 0x260);
    d.package("ieee_std_logic_signed", 0x20);
    d.package("std_textio", 0x68);
    d.resolution("ieee_p_9a7ef1cb_sub_0", "ieee_std_logic_1164");
    add_std_logic_tables(d, velta::ieee::pool_order(velta::ieee::PoolFlavour::Fkern));
    add_type_records(d);
#if defined(PRIM_CELLS_ALT)
    prim::describe_primitives(d, velta::fkern::Variant::A, prim_test::alternative_settings);
#else
    prim::describe_primitives(d, velta::fkern::Variant::A);
#endif
    slices(d);
    luts(d);
    carry_chain(d);
    flip_flop(d);
    d.top_port("gsr", Dir::In, prim::kGlobalSetResetNet);
}
