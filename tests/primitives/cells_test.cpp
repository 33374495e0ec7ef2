// The small primitive cells under the kernel: the lookup table over every
// address and with metavalues, the carry cells' truth tables and the order
// in which a carry ripples through a chain, the flip-flop with its
// set/reset, edges, reset, enable and inversions; and the primitive
// package's conversions called directly.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/ieee/frames.h"
#include "kernel/velta_kernel.h"
#include "layout.h"
#include "primitives/frames.h"
#include "primitives/image_data.h"
#include "tests/common/frame_call.h"
#include "tests/primitives/prim_host.h"

namespace {

using prim_test::PrimCells;
namespace image = velta::prim::image;

using velta::test_host::kLevels;
bool is_metavalue(char c) { return c != '0' && c != '1' && c != 'L' && c != 'H'; }

// ---- Lookup table ----------------------------------------------------------------

// The entry at `address` of a table spelled entry 31 first.
char entry(const std::string& table, int address) { return table[31 - address]; }

// The lookup table's output for five inputs (input 4 first): with no
// metavalue the addressed entry ('H' and 'L' read as '0', only '1' as one);
// with metavalues among '0' and '1' inputs the value every address they
// could stand for agrees on, else 'X'.
char expected_lut(const std::string& table, const std::string& in) {
    bool known = true;
    for (char c : in) known = known && !is_metavalue(c);
    if (known) {
        int address = 0;
        for (char c : in) address = address * 2 + (c == '1');
        return entry(table, address);
    }
    char common = 0;
    for (int address = 0; address < 32; ++address) {
        bool candidate = true;
        for (int k = 0; k < 5; ++k) {
            const char c = in[4 - k];
            const int b = (address >> k) & 1;
            if ((c == '0' && b) || (c == '1' && !b)) candidate = false;
        }
        if (!candidate) continue;
        if (common == 0) common = entry(table, address);
        if (entry(table, address) != common) return 'X';
    }
    return common;
}

void set_lut(PrimCells& p, const std::string& lut, const std::string& in) {
    for (int k = 0; k < 5; ++k) p.set((lut + "_address" + std::to_string(k)).c_str(), in[4 - k]);
}

TEST(LookupTable, EveryAddressOfBothVariants) {
    PrimCells p;
    for (int v = 0; v < 2; ++v) {
        const std::string lut = "lut" + std::to_string(v + 1);
        const std::string table = image::lut_table(image::kLutVariants[v]);
        for (int address = 0; address < 32; ++address) {
            std::string in;
            for (int k = 4; k >= 0; --k) in += (address >> k) & 1 ? '1' : '0';
            set_lut(p, lut, in);
            p.run(1);
            ASSERT_EQ(p.examine((lut + "_output").c_str()), std::string(1, entry(table, address)))
                << lut << " address " << address;
        }
    }
}

// Every input from '0', '1', 'L', 'H': 'H' passes the metavalue test but
// counts as '0'.
TEST(LookupTable, WeakLevelsReadAsZero) {
    PrimCells p;
    const std::string table = image::lut_table(image::LutVariant::Second);
    const char levels[] = "01LH";
    for (int code = 0; code < 1024; ++code) {
        std::string in;
        for (int k = 0; k < 5; ++k) in += levels[(code >> (2 * k)) & 3];
        set_lut(p, "lut2", in);
        p.run(1);
        ASSERT_EQ(p.examine("lut2_output"), std::string(1, expected_lut(table, in))) << in;
    }
}

// Every combination of '0', '1' and a metavalue, the metavalue cycling
// through 'U', 'X', 'Z', 'W', '-'; and both constant tables are reached
// through the parity and majority tables' halves.
TEST(LookupTable, MetavaluesGiveTheCommonEntryOrX) {
    PrimCells p;
    const char metavalues[] = "UXZW-";
    int seen_known = 0, seen_x = 0;
    for (int v = 0; v < 2; ++v) {
        const std::string lut = "lut" + std::to_string(v + 1);
        const std::string table = image::lut_table(image::kLutVariants[v]);
        for (int code = 0; code < 243; ++code) {
            std::string in;
            int c = code, metas = 0;
            for (int k = 0; k < 5; ++k, c /= 3) {
                const int d = c % 3;
                in += d == 2 ? metavalues[(code + k) % 5] : static_cast<char>('0' + d);
                metas += d == 2;
            }
            if (metas == 0) continue;
            set_lut(p, lut, in);
            p.run(1);
            const char want = expected_lut(table, in);
            ASSERT_EQ(p.examine((lut + "_output").c_str()), std::string(1, want)) << lut << " " << in;
            (want == 'X' ? seen_x : seen_known)++;
        }
    }
    EXPECT_GT(seen_known, 0);
    EXPECT_GT(seen_x, 0);
}

// ---- Carry cells -------------------------------------------------------------------

// Stage 0 of the chain over every value of its three inputs: the carry-mux
// passes the data input only for a select of '0', the carry-xor gives the
// xor table's entry.
TEST(CarryCells, TruthTables) {
    PrimCells p;
    const std::string xor_table =
        "UUUUUUUUU" "UXXXXXXXX" "UX01XX01X" "UX10XX10X" "UXXXXXXXX" "UXXXXXXXX" "UX01XX01X" "UX10XX10X" "UXXXXXXXX";
    for (int c = 0; c < 9; ++c) {
        for (int s = 0; s < 9; ++s) {
            for (int d = 0; d < 9; ++d) {
                p.set("chain_c0", kLevels[c]);
                p.set("chain_s0", kLevels[s]);
                p.set("chain_d0", kLevels[d]);
                p.run(1);
                const char carry = kLevels[s] == '0' ? kLevels[d] : kLevels[c];
                ASSERT_EQ(p.examine("chain_c1"), std::string(1, carry)) << c << s << d;
                ASSERT_EQ(p.examine("chain_o0"), std::string(1, xor_table[c * 9 + s])) << c << s << d;
            }
        }
    }
}

int seen(PrimCells& p, int stage) {
    const std::string v = p.examine(("chain_seen" + std::to_string(stage)).c_str());
    return static_cast<int>(std::stoul(v, nullptr, 2));
}

// A carry ripples through the propagating stages one delta cycle each, in
// stage order; a stage that generates (select '0') stops it.
TEST(CarryCells, ChainRipplesStageByStage) {
    PrimCells p;
    for (int i = 0; i < 4; ++i) {
        p.set(("chain_s" + std::to_string(i)).c_str(), '1');
        p.set(("chain_d" + std::to_string(i)).c_str(), '0');
    }
    p.set("chain_c0", '0');
    p.run(1);
    p.set("chain_c0", '1');
    p.run(1);
    for (int stage = 1; stage <= 4; ++stage) EXPECT_EQ(p.examine(("chain_c" + std::to_string(stage)).c_str()), "1");
    for (int stage = 2; stage <= 4; ++stage) EXPECT_EQ(seen(p, stage), seen(p, stage - 1) + 1) << stage;
    // xor outputs: c_i xor s_i with every carry '1' and every select '1'.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.examine(("chain_o" + std::to_string(i)).c_str()), "0");

    // Stage 2 generates its own carry: c3 and c4 take d2 and ignore c0.
    p.set("chain_s2", '0');
    p.set("chain_d2", '1');
    p.run(1);
    const int before = seen(p, 4);
    p.set("chain_c0", '0');
    p.run(1);
    EXPECT_EQ(p.examine("chain_c2"), "0");
    EXPECT_EQ(p.examine("chain_c3"), "1");
    EXPECT_EQ(p.examine("chain_c4"), "1");
    EXPECT_EQ(seen(p, 4), before);
    EXPECT_EQ(seen(p, 2), seen(p, 1) + 1);
}

// ---- Flip-flop --------------------------------------------------------------------------

struct FlipFlop {
    PrimCells p;
    FlipFlop() {
        p.set("ff_clock", '0');
        p.set("ff_clock_enable", '1');
        p.set("ff_reset", '0');
        p.set("ff_data", '0');
        p.run(200);
    }
    // One change of the clock from `from` to `to`, then 200 ps for the state.
    void edge(char from, char to) {
        p.set("ff_clock", from);
        p.run(200);
        p.set("ff_clock", to);
        p.run(200);
    }
    std::string state() { return p.examine("ff_state"); }
};

TEST(FlipFlop, GlobalSetResetLoadsTheInitialValueAfter100) {
    FlipFlop f;
    f.p.set("ff_initial_value", '1');
    f.p.set("gsr", 'H');  // To_X01: '1'
    f.p.run(99);
    EXPECT_EQ(f.state(), "0");
    f.p.run(1);
    EXPECT_EQ(f.state(), "1");
    EXPECT_EQ(f.p.examine("ff_output"), "1");
    // While the copy is '1', clock edges do not load the data.
    f.p.set("ff_data", '0');
    f.edge('0', '1');
    EXPECT_EQ(f.state(), "1");
    f.p.set("gsr", '0');
    f.p.run(1);
    f.edge('0', '1');
    EXPECT_EQ(f.state(), "0");
}

// The register's decision at one clock change, by the edge test with the
// clock inversion, the reset with its inversion and the enable.
TEST(FlipFlop, EdgesResetsAndEnables) {
    struct Case {
        const char* what;
        char from, to, clock_inversion, reset, reset_inversion, enable, data, data_inversion;
        char state;  // '-': no change from the '0' it holds
    };
    const Case cases[] = {
        {"rising edge", '0', '1', '0', '0', '0', '1', '1', '0', '1'},
        {"L to H is an edge", 'L', 'H', '0', '0', '0', '1', '1', '0', '1'},
        {"X to 1 is no edge", 'X', '1', '0', '0', '0', '1', '1', '0', '-'},
        {"falling edge with inversion 0", '1', '0', '0', '0', '0', '1', '1', '0', '-'},
        {"falling edge with inversion 1", '1', '0', '1', '0', '0', '1', '1', '0', '1'},
        {"metavalue change with inversion X", 'U', 'X', 'X', '0', '0', '1', '1', '0', '1'},
        {"inversion H never", '0', '1', 'H', '0', '0', '1', '1', '0', '-'},
        {"reset 1", '0', '1', '0', '1', '0', '1', '1', '0', '0'},
        {"reset H is not active", '0', '1', '0', 'H', '0', '1', '1', '0', '1'},
        {"reset Z not active uninverted", '0', '1', '0', 'Z', '0', '1', '1', '0', '1'},
        {"reset Z with inversion 1", '0', '1', '0', 'Z', '1', '1', '1', '0', '0'},
        {"reset 0 with inversion 1", '0', '1', '0', '0', '1', '1', '1', '0', '0'},
        {"enable Z loads", '0', '1', '0', '0', '0', 'Z', '1', '0', '1'},
        {"enable H does not", '0', '1', '0', '0', '0', 'H', '1', '0', '-'},
        {"enable 0 does not", '0', '1', '0', '0', '0', '0', '1', '0', '-'},
        {"data X", '0', '1', '0', '0', '0', '1', 'X', '0', 'X'},
        {"data inversion", '0', '1', '0', '0', '0', '1', '0', '1', '1'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlipFlop f;
        f.p.set("ff_data", '1');
        f.edge('0', '1');
        f.p.set("ff_data", '0');
        f.edge('0', '1');  // the state holds '0'
        ASSERT_EQ(f.state(), "0");
        f.p.set("ff_clock_inversion", c.clock_inversion);
        f.p.set("ff_reset", c.reset);
        f.p.set("ff_reset_inversion", c.reset_inversion);
        f.p.set("ff_clock_enable", c.enable);
        f.p.set("ff_data", c.data);
        f.p.set("ff_data_inversion", c.data_inversion);
        f.edge(c.from, c.to);
        EXPECT_EQ(f.state(), std::string(1, c.state == '-' ? '0' : c.state));
    }
}

// The state follows 100 ps after the edge; a second edge within 100 ps
// replaces the first value (inertial), and the output follows the state.
TEST(FlipFlop, StateFollowsTheEdgeAfter100) {
    FlipFlop f;
    f.p.set("ff_data", '1');
    f.p.set("ff_clock", '1');
    f.p.run(99);
    EXPECT_EQ(f.state(), "0");
    f.p.run(1);
    EXPECT_EQ(f.state(), "1");
    EXPECT_EQ(f.p.examine("ff_output"), "1");
}

// ---- Access variables ----------------------------------------------------------------------

// Each slice names its two LINE variables, 0x138 apart, and relocate
// registers all ten in ascending image order.
TEST(SliceLines, RegisteredByRelocate) {
    namespace L = layout::units::slice_c2775ebf;
    const uint32_t records[] = {layout::instances::s1::record, layout::instances::s2::record,
                                layout::instances::s3::record, layout::instances::s4::record,
                                layout::instances::s5::record};
    std::vector<uint32_t> want;
    for (uint32_t record : records) {
        want.push_back(record + L::field::spare_line);
        want.push_back(record + L::field::check_line);
    }
    std::sort(want.begin(), want.end());
    EXPECT_EQ(std::vector<uint32_t>(layout::registered::access_variables.begin(),
                                    layout::registered::access_variables.end()),
              want);

    velta_trace_clear();
    velta_trace_mode(1);
    {
        PrimCells p;
        p.run(1);
    }
    velta_trace_mode(0);
    const std::string trace = velta_trace_text();
    size_t registered = 0;
    for (size_t at = trace.find("qel_vhdl_access_variable_register"); at != std::string::npos;
         at = trace.find("qel_vhdl_access_variable_register", at + 1)) {
        ++registered;
    }
    EXPECT_EQ(registered, 10u);
}

// ---- Primitive package ---------------------------------------------------------------------

struct Package {
    void* lib = dlopen("velta.dir/mPRIMCELLS_topH/prim_cells.dll", RTLD_NOW | RTLD_LOCAL);
    ~Package() {
        if (lib) dlclose(lib);
    }
    void* fn(const char* name) { return lib ? dlsym(lib, name) : nullptr; }
};

using velta::test::Vec;

TEST(PrimitivePackage, VectorToInteger) {
    Package pkg;
    auto* fn = reinterpret_cast<int32_t (*)(void*, void*, uint8_t*)>(pkg.fn("plover_p_c01846d0_sub_349"));
    ASSERT_NE(fn, nullptr);
    const struct {
        Vec v;
        int32_t want;
    } cases[] = {
        {velta::test::downto(""), 0},
        {velta::test::downto("1H1"), 5},
        {velta::test::downto("10000"), 16},
        {velta::test::vec("100", 0, true), 1},  // (0 to 2): the highest index is the most significant
        {velta::test::downto("1X0L1"), 17},
        {velta::test::downto("11111111111111111111111111111111"), -1},
    };
    for (auto c : cases) {
        auto f = velta::test::blank_frame<velta::prim::VectorToIntegerFrame>();
        f.v = c.v.ref();
        auto out = velta::test::call_integer([&](uint8_t* fr) { return fn(nullptr, nullptr, fr); },
                                             velta::test::bytes(f));
        EXPECT_EQ(out.value, std::to_string(c.want)) << c.v.describe();
        EXPECT_TRUE(out.stack_error.empty()) << out.stack_error;
    }
}

TEST(PrimitivePackage, VectorToString) {
    Package pkg;
    auto* fn = reinterpret_cast<void* (*)(void*, void*, uint8_t*)>(pkg.fn("plover_p_c01846d0_sub_350"));
    ASSERT_NE(fn, nullptr);
    const struct {
        Vec v;
        std::string want;
    } cases[] = {
        {velta::test::downto("UL1"), "3 1 3 downto UX1"},
        {velta::test::downto(""), "0 1 0 downto "},
        {velta::test::downto("01XZWLH-U"), "9 1 9 downto 01XXXXXXU"},
        {velta::test::vec("10U", 0, true), "3 1 3 downto U01"},  // the highest index first
    };
    for (auto c : cases) {
        auto f = velta::test::blank_frame<velta::prim::VectorToStringFrame>();
        f.v = c.v.ref();
        auto out = velta::test::call_array([&](uint8_t* fr) { return fn(nullptr, nullptr, fr); },
                                           velta::test::bytes(f), velta::test::Element::Character);
        EXPECT_EQ(out.value, c.want) << c.v.describe();
        EXPECT_TRUE(out.stack_error.empty()) << out.stack_error;
    }
}

}  // namespace
