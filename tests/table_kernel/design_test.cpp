// The table kernel through the host interface, in the test design tk_bench:
// its results against the reference model over the argument's grid and
// across the operand's exponents, and its six-state handshake.
//
// The kernel's conversion core widens the operand: the top-level ports
// conv_operand and conv_result show what it takes and gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/common/snapshot_copy.h"
#include "tests/common/snapshot_edit.h"
#include "tests/fp_reference/fp_random.h"
#include "tests/support/host_design.h"
#include "tests/table_kernel/reference.h"

// The test design's layout: the state register's net.
#include "layout.h"

namespace {

using velta::test_host::binary;
using velta::test_host::HostDesign;

constexpr uint64_t kHalfPeriod = 5000;  // ps
constexpr int kRunEdges = 5;            // from the first state's edge to the last state

void report(const char* what, const char* message) { ADD_FAILURE() << what << ": " << message; }

const tk_ref::Tables kTables;

std::string word(uint32_t w) { return binary(w, 32); }

// The reference's results as the two ports show them.
std::string expected(uint32_t x) {
    const tk_ref::Results r = tk_ref::compute(x, kTables);
    return word(r.a) + " " + word(r.b);
}

// The kernel in a design opened from `dir`, one clock period at a time.
class Kernel {
public:
    explicit Kernel(const char* dir = ".") : d_("tk_bench", dir, report) {}

    bool ok() const { return d_.ok(); }
    HostDesign& host() { return d_; }

    // The inputs set before it settle, then the rising edge; returns with
    // the falling edge pending.
    void edge() {
        d_.run(kHalfPeriod);
        d_.set("clk", '1');
        d_.run(kHalfPeriod);
        d_.set("clk", '0');
    }
    void edges(int n) {
        for (int i = 0; i < n; ++i) edge();
    }
    void operand(uint32_t x) { d_.set_word("x_in", x); }
    void set(const char* port, char level) { d_.set(port, level); }
    std::string results() { return d_.examine("result_a") + " " + d_.examine("result_b"); }
    // done, idle, ready, settled.
    std::string handshake() {
        d_.run(1);
        return d_.examine("done") + d_.examine("idle") + d_.examine("ready");
    }
    // ce = '1', rst = '0', start = '1': runs keep following each other.
    void streaming() {
        set("ce", '1');
        set("rst", '0');
        set("start", '1');
    }
    // One run from the first state with start = '1': the operand taken at
    // the first edge, the results read in the last state, and the edge back
    // to the first state.
    std::string run(uint32_t x) {
        operand(x);
        edges(kRunEdges);
        const std::string r = results();
        edge();
        return r;
    }

private:
    HostDesign d_;
};

class TableKernel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(k_.ok());
        k_.set("clk", '0');
    }
    Kernel k_;
};

TEST_F(TableKernel, ListsItsPorts) {
    EXPECT_EQ(k_.host().port_list(),
              (std::vector<std::string>{"clk in 1", "rst in 1", "start in 1", "ce in 1", "x_in in 32",
                                        "conv_operand out 32", "conv_result out 64", "done out 1", "idle out 1",
                                        "ready out 1", "result_a out 32", "result_b out 32"}));
}

// Every argument of the 16-bit grid, x = k * 2^-15 for k = -2^15 .. 2^15 - 1:
// every table index and fraction of both tables, runs back to back.
TEST_F(TableKernel, EveryArgumentOfTheGrid) {
    k_.streaming();
    for (int32_t k = -32768; k < 32768; ++k) {
        const uint32_t x = tk_ref::grid_point(k);
        ASSERT_EQ(k_.run(x), expected(x)) << "k = " << k;
    }
    EXPECT_EQ(k_.host().examine("conv_operand"), word(tk_ref::grid_point(32767)));
}

std::vector<uint32_t> operands_across_exponents() {
    using namespace velta::fp_ref;
    Rng r(0x7AB1E);
    std::vector<uint32_t> v = {
        0x00000000, 0x80000000,                          // zeros
        0x00000001, 0x807FFFFF, 0x00400000,              // denormals: flushed
        0x7F800000, 0xFF800000,                          // infinities
        0x7FC00000, 0xFFC00000, 0x7F800001, 0xFFBFFFFF,  // NaNs
        0x00800000, 0x80800000, 0x7F7FFFFF, 0xFF7FFFFF,  // the normal range's ends
        0x3F800000, 0xBF800000, 0x40000000, 0x40400000,  // whole and half periods
    };
    // Every exponent field with random fractions of both signs, all-ones
    // and empty fractions.
    for (uint32_t e = 0; e < 256; ++e) {
        for (int i = 0; i < 3; ++i) v.push_back(make32(r.coin(), e, r.next32() & kFracMask32));
        v.push_back(make32(r.coin(), e, kFracMask32));
        v.push_back(make32(r.coin(), e, 0));
    }
    // Ties of the argument's rounding, (2j + 1) * 2^-16, and values within
    // one unit of the last place of a tie, at several magnitudes.
    for (int i = 0; i < 200; ++i) {
        const int32_t j = r.between(-40000, 40000);
        const int64_t odd = 2 * int64_t{j} + 1;  // the tie odd * 2^-16
        const bool negative = odd < 0;
        const uint64_t m = static_cast<uint64_t>(negative ? -odd : odd);
        int msb = 63;
        while (!(m >> msb)) --msb;
        const uint32_t w = make32(negative, static_cast<uint32_t>(msb + 127 - 16),
                                  static_cast<uint32_t>((m << (23 - msb)) & kFracMask32));
        v.push_back(w);
        v.push_back(w + 1);
        v.push_back(w - 1);
    }
    for (int i = 0; i < 200; ++i) v.push_back(interesting_word(r));
    for (int i = 0; i < 200; ++i) v.push_back(random_word(r));
    return v;
}

// Operands across the exponents: tiny ones round to 0, huge ones wrap to
// 0, ±0 and the denormals give the substitute, infinities and NaNs the
// mantissa's rightmost bits (0); ties of the argument's rounding.
TEST_F(TableKernel, OperandsAcrossExponents) {
    k_.streaming();
    for (uint32_t x : operands_across_exponents()) {
        k_.operand(x);
        k_.host().run(1);
        ASSERT_EQ(k_.host().examine("conv_result"), binary(static_cast<int64_t>(velta::fp_ref::f32_to_f64(x)), 64))
            << std::hex << "x = 0x" << x;
        ASSERT_EQ(k_.run(x), expected(x)) << std::hex << "x = 0x" << x;
    }
}

// A million random operands, half any 32 bits, half the generators' mix of
// specials, edge exponents and short fractions (outside CI: run with
// --gtest_also_run_disabled_tests).
TEST_F(TableKernel, DISABLED_MillionRandomOperands) {
    velta::fp_ref::Rng r(0x51DE);
    k_.streaming();
    for (int i = 0; i < 1000000; ++i) {
        const uint32_t x = (i & 1) ? velta::fp_ref::interesting_word(r) : velta::fp_ref::random_word(r);
        ASSERT_EQ(k_.run(x), expected(x)) << std::hex << "x = 0x" << x;
    }
}

// The handshake through the six states with ce = '1': the first state
// waits while start = '0' (idle, done), the last presents (done, ready).
TEST_F(TableKernel, SixStates) {
    k_.set("ce", '1');
    k_.set("rst", '0');
    k_.set("start", '0');
    k_.operand(0x3F000000);
    EXPECT_EQ(k_.handshake(), "110");  // waiting in the first state
    k_.edge();
    EXPECT_EQ(k_.handshake(), "110");  // still waiting: start = '0'
    k_.set("start", '1');
    EXPECT_EQ(k_.handshake(), "000");  // about to leave
    k_.edge();
    k_.set("start", '0');
    for (int state = 2; state <= 5; ++state) {
        EXPECT_EQ(k_.handshake(), "000") << "state " << state;
        k_.edge();
    }
    EXPECT_EQ(k_.handshake(), "101");  // the last state
    EXPECT_EQ(k_.results(), expected(0x3F000000));
    k_.set("ce", '0');
    EXPECT_EQ(k_.handshake(), "000");  // done and ready need ce = '1' here
    k_.set("ce", '1');
    k_.edge();
    EXPECT_EQ(k_.handshake(), "110");  // back in the first state
    EXPECT_EQ(k_.results(), expected(0x3F000000));  // kept until the next run loads
}

// start neither '0' nor '1' in the first state leaves it and takes the
// operand, while idle and done read it as not '1'.
TEST_F(TableKernel, StartXLeavesTheFirstState) {
    k_.set("ce", '1');
    k_.set("rst", '0');
    k_.set("start", 'X');
    k_.operand(0x3E800000);
    EXPECT_EQ(k_.handshake(), "110");
    k_.edge();
    k_.set("start", '0');
    k_.edges(kRunEdges - 1);
    EXPECT_EQ(k_.handshake(), "101");
    EXPECT_EQ(k_.results(), expected(0x3E800000));
}

// Runs back to back with start held '1': the first state lasts one edge,
// done and idle stay '0' there, and each run takes its own operand.
TEST_F(TableKernel, BackToBackRuns) {
    k_.streaming();
    const uint32_t operands[] = {0x3F000000, 0xBE000000, 0x7FC00000, 0x3DCCCCCD, 0xC2C80000, 0x00000000};
    for (uint32_t x : operands) {
        k_.operand(x);
        EXPECT_EQ(k_.handshake(), "000");
        k_.edges(kRunEdges);
        EXPECT_EQ(k_.handshake(), "101");
        EXPECT_EQ(k_.results(), expected(x)) << std::hex << x;
        k_.edge();
    }
}

// ce = '0' freezes every state for several edges: the state holds (the run
// then needs exactly its remaining edges), no register loads (an operand
// changed meanwhile is not taken once the run has left the first state, and
// is taken in the first state only when ce returns), and the results do
// not move.
TEST_F(TableKernel, ClockEnableFreezesEveryState) {
    k_.set("rst", '0');
    k_.set("start", '1');
    for (int frozen = 1; frozen <= 6; ++frozen) {
        const uint32_t x = 0x3E000000 + static_cast<uint32_t>(frozen) * 0x123457;
        const uint32_t other = 0xBF400000;
        k_.set("ce", '1');
        k_.operand(frozen == 1 ? other : x);
        k_.edges(frozen - 1);  // now in state `frozen`
        const std::string before = k_.results();
        k_.set("ce", '0');
        if (frozen == 1) k_.operand(x);  // the operand that counts: taken after the freeze
        else k_.operand(other);
        k_.edges(3);
        EXPECT_EQ(k_.results(), before) << "frozen in state " << frozen;
        EXPECT_EQ(k_.handshake().substr(2), "0") << "ready needs ce = '1', state " << frozen;
        k_.set("ce", '1');
        if (frozen == 1) k_.operand(x);
        k_.edges(kRunEdges - (frozen == 1 ? 0 : frozen - 1));
        EXPECT_EQ(k_.handshake(), "101") << "frozen in state " << frozen;
        EXPECT_EQ(k_.results(), expected(x)) << "frozen in state " << frozen;
        k_.edge();
    }
}

// rst at an edge in every state returns the controller to the first state,
// with ce = '1' or '0' at that edge. rst acts on the state register only:
// with ce = '0' no data register loads and the results keep their values;
// with ce = '1' the registers of the state left load as in any run (in
// state 5 the lanes' words, so the results are then the run's). The next
// run completes.
TEST_F(TableKernel, ResetInEveryState) {
    k_.streaming();
    const uint32_t previous = 0x3F000000;
    ASSERT_EQ(k_.run(previous), expected(previous));
    for (char ce : {'1', '0'}) {
        for (int state = 1; state <= 6; ++state) {
            const uint32_t x = 0xBE800000 + static_cast<uint32_t>(state);
            k_.set("ce", '1');
            k_.set("start", '1');
            k_.operand(x);
            k_.edges(state - 1);  // now in `state` of a run of x
            const std::string held = k_.results();
            k_.set("rst", '1');
            k_.set("start", '0');
            k_.set("ce", ce);
            k_.edge();
            k_.set("rst", '0');
            k_.set("ce", '1');
            EXPECT_EQ(k_.handshake(), "110") << "reset in state " << state << ", ce " << ce;
            if (ce == '0' || (state != 4 && state != 5)) {
                EXPECT_EQ(k_.results(), held) << "reset in state " << state << ", ce " << ce;
            } else if (state == 5) {
                EXPECT_EQ(k_.results(), expected(x)) << "reset in state 5";
            }
            k_.set("start", '1');
            EXPECT_EQ(k_.run(previous), expected(previous)) << "after a reset in state " << state << ", ce " << ce;
        }
    }
}

// Between a run's fourth and fifth edges (its state 5) a result is +0 for a
// zero lane, else the run's sign, registered at the fourth edge, with the
// exponent and fraction of the last run in which that lane was nonzero (the
// state-5 registers load only for a nonzero lane); the run's own words
// follow at the fifth edge.
TEST_F(TableKernel, StateFiveShowsTheNewSignWithTheLastNonzeroMagnitude) {
    k_.streaming();
    ASSERT_EQ(k_.run(0x3E800000), word(0x3F350400) + " " + word(0x3F350400));  // x = 0.25: c, c
    ASSERT_EQ(k_.run(0x3F000000), word(0x3F800000) + " " + word(0));           // x = 0.5: 1, +0
    k_.operand(0xBF400000);                                                     // x = -0.75: -c, -c
    k_.edges(kRunEdges - 1);
    EXPECT_EQ(k_.results(), word(0xBF800000) + " " + word(0xBF350400));  // -1 from x = 0.5, -c from x = 0.25
    k_.edge();
    EXPECT_EQ(k_.results(), expected(0xBF400000));
}

// A run from time zero without any reset: the state register starts in
// the first state.
TEST_F(TableKernel, RunsWithoutReset) {
    EXPECT_EQ(k_.results(), word(0) + " " + word(0));  // both lanes start as zero
    k_.set("ce", '1');
    k_.set("start", '1');
    EXPECT_EQ(k_.run(0x3F000000), expected(0x3F000000));
}

// A state register holding no state code (here all 'U', edited into the
// image as its initial value and the snapshot sealed again) moves to the first state at the next enabled
// edge, and a run completes: a controller waiting for the kernel never
// waits forever.
TEST(TableKernelState, ANoCodeStateGoesToTheFirst) {
    velta::test::SnapshotCopy copy("mTKBENCH_topH", "tk_state");
    {
        using namespace velta::test;
        Bytes mem = read_bytes(copy.file("velta.mem").string());
        const MemTables t = mem_tables(mem);
        namespace state = layout::signal_nets::tk::state;
        for (uint32_t i = 0; i < state::size; ++i) mem[t.image + state::value + i] = 0;  // 'U'
        write_bytes(copy.file("velta.mem").string(), mem);
        // Sealed again whole (identity, the library's too), as a build of
        // that image would be.
        reseal_snapshot(copy.folder().string(), "tk_bench");
    }
    Kernel k(copy.dir().c_str());
    ASSERT_TRUE(k.ok());
    k.set("clk", '0');
    k.set("start", '0');
    EXPECT_EQ(k.handshake(), "000");  // no state decodes as the first
    k.set("ce", '1');
    k.edge();
    EXPECT_EQ(k.handshake(), "110");  // the first state
    k.set("start", '1');
    EXPECT_EQ(k.run(0xBF000000), expected(0xBF000000));
}

}  // namespace
