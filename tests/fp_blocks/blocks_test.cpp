// The building blocks of the operator cores through the kernel and the host
// interface: the test design fp_blocks (tests/fp_blocks/description.cpp)
// against what each block computes in words.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fp_cores/blocks/block_tables.h"
#include "fp_cores/blocks/pipeline_variants.h"
#include "tests/fp_blocks/constants.h"
#include "tests/support/host_design.h"

namespace {

using velta::test_host::binary;
using velta::test_host::HostDesign;
namespace fp = velta::fp;

class Blocks : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        design_ = std::make_unique<HostDesign>("fp_blocks", ".", [](const char* what, const char* message) {
            ADD_FAILURE() << what << ": " << message;
        });
        design_->run(0);  // time zero: every process runs once
    }
    static void TearDownTestSuite() { design_.reset(); }

    HostDesign& d() { return *design_; }
    void force(const std::string& port, const std::string& levels) { d().force(port.c_str(), levels); }
    std::string examine(const std::string& port) { return d().examine(port.c_str()); }
    // Runs every delta of the current time step and the next `ps`.
    void settle(uint64_t ps = 0) { d().run(ps); }

    std::mt19937_64 rng{20261212};
    uint64_t random(uint32_t bits) { return bits >= 64 ? rng() : rng() & ((uint64_t{1} << bits) - 1); }

    static std::unique_ptr<HostDesign> design_;
};
std::unique_ptr<HostDesign> Blocks::design_;

struct Pipe {
    int selector;
    uint32_t width;
    bool registered;
};
const Pipe kPipes[] = {
#define VELTA_TEST_L0(sel, hash, w, ...) {sel, w, false},
#define VELTA_TEST_REG(sel, hash, w, ...) {sel, w, true},
    VELTA_PIPE_VARIANTS(VELTA_TEST_L0, VELTA_TEST_REG)
#undef VELTA_TEST_L0
#undef VELTA_TEST_REG
};

// ---- Pipeline-register units ---------------------------------------------------------------

TEST_F(Blocks, LatencyZeroUnitsFollowTheirInputInTheSameTimeStep) {
    for (const Pipe& p : kPipes) {
        if (p.registered) continue;
        SCOPED_TRACE("pipe " + std::to_string(p.selector));
        const std::string name = "p" + std::to_string(p.selector);
        const uint64_t t = d().time();
        for (int k = 0; k < 3; ++k) {
            const std::string v = binary(static_cast<int64_t>(random(p.width)), p.width);
            force(name + "_d", v);
            settle();
            EXPECT_EQ(examine(name + "_q"), v);
        }
        // Metavalues pass unchanged.
        const std::string meta = std::string(p.width - 1, 'X') + "U";
        force(name + "_d", meta);
        settle();
        EXPECT_EQ(examine(name + "_q"), meta);
        EXPECT_EQ(d().time(), t);
    }
}

TEST_F(Blocks, RegisteredUnitsLoadOnlyAtAnEnabledRisingEdge) {
    for (const Pipe& p : kPipes) {
        if (!p.registered) continue;
        SCOPED_TRACE("pipe " + std::to_string(p.selector));
        const std::string name = "p" + std::to_string(p.selector);
        auto value = [&] { return binary(static_cast<int64_t>(random(p.width)), p.width); };
        auto edge = [&](char from, char to) {
            force(name + "_clk", std::string(1, from));
            settle(10);
            force(name + "_clk", std::string(1, to));
            settle(10);
        };
        force(name + "_ce", "1");
        const std::string first = value();
        force(name + "_d", first);
        edge('0', '1');
        EXPECT_EQ(examine(name + "_q"), first);

        struct Case {
            const char* what;
            char ce, from, to;
            bool loads;
        };
        const Case cases[] = {
            {"enabled rising edge", '1', '0', '1', true},  {"clock enable '0'", '0', '0', '1', false},
            {"clock enable 'H'", 'H', '0', '1', false},    {"falling edge", '1', '1', '0', false},
            {"from a metavalue", '1', 'X', '1', false},    {"rising from 'L'", '1', 'L', '1', true},
        };
        std::string held = first;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Bring the clock where the case starts without an enabled edge.
            force(name + "_ce", "0");
            settle(10);
            force(name + "_clk", std::string(1, c.from));
            settle(10);
            force(name + "_ce", std::string(1, c.ce));
            settle(10);
            const std::string next = value();
            force(name + "_d", next);
            // The s3 control input is read by nothing that matters.
            force(name + "_s3", "1");
            force(name + "_clk", std::string(1, c.to));
            settle(10);
            if (c.loads) held = next;
            EXPECT_EQ(examine(name + "_q"), held);
            force(name + "_s3", "0");
        }
        // Two edges in a row each show their own sample.
        force(name + "_ce", "1");
        for (int k = 0; k < 2; ++k) {
            const std::string v = value();
            force(name + "_d", v);
            edge('0', '1');
            EXPECT_EQ(examine(name + "_q"), v);
        }
    }
}

// ---- Carry chains ----------------------------------------------------------------------------

// What a chain gives for select, data and carry in (bit i of each number is
// stage i): carry(i+1) = sel(i) ? carry(i) : data(i), sum(i) = sel(i) xor carry(i).
struct ChainOut {
    uint64_t result, sum;
    bool top;
};
ChainOut chain(uint32_t n, uint64_t sel, uint64_t data, bool carry_in) {
    ChainOut out{0, 0, false};
    bool carry = carry_in;
    for (uint32_t i = 0; i < n; ++i) {
        const bool s = (sel >> i) & 1;
        out.sum |= uint64_t{s != carry} << i;
        carry = s ? carry : ((data >> i) & 1);
        out.result |= uint64_t{carry} << i;
    }
    out.top = carry;
    return out;
}

class Chains : public Blocks {
protected:
    // Applies the inputs; a chain with flip-flops then needs an enabled clock edge.
    ChainOut apply(const fp::ChainSpec& c, uint64_t sel, uint64_t data, bool carry_in) {
        const std::string name = std::string("c_") + c.unit;
        force(name + "_sel", binary(static_cast<int64_t>(sel), c.stages));
        force(name + "_data", binary(static_cast<int64_t>(data), c.stages));
        force(name + "_carry_in", carry_in ? "1" : "0");
        settle(10);
        if (c.flip_flops) {  // they take their data 100 ps after the edge
            force(name + "_ce", "1");
            force(name + "_clk", "0");
            settle(10);
            force(name + "_clk", "1");
            settle(200);
        }
        ChainOut out{std::stoull(examine(name + "_result"), nullptr, 2), 0, examine(name + "_top") == "1"};
        if (c.xor_cells) out.sum = std::stoull(examine(name + "_sum"), nullptr, 2);
        return out;
    }
};

TEST_F(Chains, EveryStagePassesItsCarryOrItsDataAsItsSelectSays) {
    for (const auto& c : fp::kChains) {
        SCOPED_TRACE(c.unit);
        for (int k = 0; k < 40; ++k) {
            const uint64_t sel = random(c.stages), data = random(c.stages);
            const bool cin = random(1);
            const ChainOut want = chain(c.stages, sel, data, cin), got = apply(c, sel, data, cin);
            EXPECT_EQ(got.result, want.result) << "sel " << sel << " data " << data << " carry in " << cin;
            EXPECT_EQ(got.top, want.top);
            if (c.xor_cells) EXPECT_EQ(got.sum, want.sum);
        }
    }
}

TEST_F(Chains, ComputeSumsIncrementsAndComparisons) {
    for (const auto& c : fp::kChains) {
        SCOPED_TRACE(c.unit);
        const uint32_t n = c.stages;
        const uint64_t mask = (uint64_t{1} << n) - 1;
        for (int k = 0; k < 30; ++k) {
            const uint64_t a = random(n), b = random(n);
            const bool cin = random(1);
            // a + b + cin: select a xor b, data a; the carry out is the top.
            ChainOut s = apply(c, a ^ b, a, cin);
            EXPECT_EQ(s.top, a + b + cin > mask) << a << " + " << b << " + " << cin;
            if (c.xor_cells) EXPECT_EQ(s.sum, (a + b + cin) & mask) << a << " + " << b << " + " << cin;
            // a + 1: select a, data 0, carry in 1.
            ChainOut inc = apply(c, a, 0, true);
            EXPECT_EQ(inc.top, a == mask);
            if (c.xor_cells) EXPECT_EQ(inc.sum, (a + 1) & mask);
            // a > b, least significant stage first: pass the lower verdict
            // where the bits agree, take a's bit where they differ.
            ChainOut gt = apply(c, ~(a ^ b) & mask, a & ~b, false);
            EXPECT_EQ(gt.top, a > b) << a << " > " << b;
        }
    }
}

TEST_F(Chains, FlipFlopsHoldTheCarriesUntilAnEnabledEdge) {
    const fp::ChainSpec& c = fp::chain_spec(fp::Chain::Control4);
    const std::string name = std::string("c_") + c.unit;
    const ChainOut first = apply(c, 0x0, 0xF, false);  // every carry '1'
    ASSERT_EQ(first.result, 0xFu);
    force(name + "_data", "0000");
    force(name + "_ce", "0");
    force(name + "_clk", "0");
    settle(10);
    force(name + "_clk", "1");
    settle(200);
    EXPECT_EQ(examine(name + "_result"), "1111");  // not enabled: held
    force(name + "_ce", "1");
    force(name + "_clk", "0");
    settle(200);
    EXPECT_EQ(examine(name + "_result"), "1111");  // no edge: held
    force(name + "_clk", "1");
    settle(200);
    EXPECT_EQ(examine(name + "_result"), "0000");
}

// ---- Constant comparators --------------------------------------------------------------

TEST_F(Blocks, ComparatorsFlagEachChunkThatEqualsItsConstant) {
    for (const auto& c : fp::kComparators) {
        SCOPED_TRACE(c.unit);
        const std::string name = std::string("k_") + c.unit;
        const std::string k = fp_blocks_test::comparator_constant_text(c.id);
        // The input whose sign extension is the constant.
        const std::string match = k.substr(c.extended - c.width);
        force(name + "_x_in", match);
        settle();
        EXPECT_EQ(examine(name + "_chunk_eq"), std::string(c.chunks, '1'));
        // One element off in chunk j clears that chunk's flag alone.
        for (uint32_t j = 0; j < c.chunks; ++j) {
            // Chunk j's lowest element in x_in, counted from the left.
            const uint32_t at = c.width - 1 - j * c.chunk;
            std::string x = match;
            x[at] = x[at] == '1' ? '0' : '1';
            force(name + "_x_in", x);
            settle();
            std::string want(c.chunks, '1');
            want[c.chunks - 1 - j] = '0';
            EXPECT_EQ(examine(name + "_chunk_eq"), want) << "chunk " << j;
        }
        // The sign extension reads 'L' as '0' and 'H' as '1': 'L' matches a
        // '0' of the constant, 'H' does not. A metavalue anywhere makes the
        // whole extension 'X', so every flag reads 'X'.
        const uint32_t zero = static_cast<uint32_t>(match.rfind('0'));
        const uint32_t chunk = (c.width - 1 - zero) / c.chunk;
        for (const auto& [level, flag] : {std::pair{'L', '1'}, std::pair{'H', '0'}}) {
            std::string x = match;
            x[zero] = level;
            force(name + "_x_in", x);
            settle();
            std::string want(c.chunks, '1');
            want[c.chunks - 1 - chunk] = flag;
            EXPECT_EQ(examine(name + "_chunk_eq"), want) << level;
        }
        std::string x = match;
        x[zero] = 'U';
        force(name + "_x_in", x);
        settle();
        EXPECT_EQ(examine(name + "_chunk_eq"), std::string(c.chunks, 'X'));
    }
}

TEST_F(Blocks, TheTopChunkOfASignExtendedInputSeesItsTopBitTwice) {
    // A constant whose top two elements differ can never match a 23-element
    // input: the top chunk holds x_in's bit 22 twice. The test design's
    // constants have equal top elements, and match exactly when the input's
    // bit 22 equals them.
    const fp::ComparatorSpec& c = fp::comparator_spec(fp::Comparator::Lane);
    const std::string name = std::string("k_") + c.unit;
    const std::string k = fp_blocks_test::comparator_constant_text(c.id);
    ASSERT_EQ(k[0], k[1]);
    std::string x = k.substr(1);
    force(name + "_x_in", x);
    settle();
    EXPECT_EQ(examine(name + "_chunk_eq"), "1111");
    x[0] = x[0] == '1' ? '0' : '1';
    force(name + "_x_in", x);
    settle();
    EXPECT_EQ(examine(name + "_chunk_eq"), "0111");
}

// ---- Slice wrappers ---------------------------------------------------------------------

class SliceWrappers : public Blocks {
protected:
    // The low `result` bits of a × b + c + carry (the multiplier in use), or
    // of a:b + c + carry (the multiplier out of use, operands concatenated),
    // operands zero-extended from their widths.
    static uint64_t expected(const fp::SliceWrapperSpec& w, uint64_t a, uint64_t b, uint64_t c, bool carry) {
        const bool multiplies = w.id != fp::SliceWrapper::LaneAdder;
        // At most 49 bits: a 30-bit by 18-bit product or 48-bit word, plus 48 bits.
        const uint64_t x = multiplies ? a * b : (a << 18) | b;
        return (x + c + carry) & ((uint64_t{1} << w.result) - 1);
    }
};

TEST_F(SliceWrappers, EqualIntegerArithmeticAtTheirWidths) {
    uint32_t k = 1;
    for (const auto& w : fp::kSliceWrappers) {
        const std::string name = "w" + std::to_string(k++);
        SCOPED_TRACE(name + " " + w.unit);
        const bool multiplies = w.id != fp::SliceWrapper::LaneAdder;
        // Z = 0, Y = C, X = the product (01) or A:B (11); the adder sums
        // them with the carry input, which is ctl_a and not ctl_b.
        force(name + "_op_mode", multiplies ? "0001101" : "0001111");
        force(name + "_alu_mode", "0000");
        force(name + "_in_mode", "00000");
        force(name + "_carry_select", "000");
        force(name + "_ctl_b", "0");
        for (int n = 0; n < 25; ++n) {
            const uint64_t a = random(w.a), b = random(w.b), c = random(w.c);
            const bool carry = random(1);
            // Lane slice #4 takes its first operand from the cascade input.
            if (w.id == fp::SliceWrapper::LaneHigh) {
                force(name + "_a_cascade_in", binary(static_cast<int64_t>(a), 30));
            } else {
                force(name + "_a", binary(static_cast<int64_t>(a), w.a));
            }
            force(name + "_b", binary(static_cast<int64_t>(b), w.b));
            force(name + "_c", binary(static_cast<int64_t>(c), w.c));
            force(name + "_ctl_a", carry ? "1" : "0");
            settle(1000);
            EXPECT_EQ(examine(name + "_result"), binary(static_cast<int64_t>(expected(w, a, b, c, carry)), w.result))
                << "a " << a << " b " << b << " c " << c << " carry " << carry;
        }
    }
}

TEST_F(SliceWrappers, TieEveryEnableAndResetToZeroAndCombineTheControlBits) {
    uint32_t k = 1;
    for (const auto& w : fp::kSliceWrappers) {
        const std::string name = "w" + std::to_string(k++);
        SCOPED_TRACE(name);
        force(name + "_ce", "1");
        force(name + "_sclr", "1");
        force(name + "_ctl_b", "1");
        settle(10);
        for (int n = 1; n <= 13; ++n) EXPECT_EQ(examine(name + "_ce_" + std::to_string(n)), "0") << n;
        for (int n = 1; n <= 10; ++n) EXPECT_EQ(examine(name + "_rst_" + std::to_string(n)), "0") << n;
        struct Case {
            const char *a, *b, *ab;
        };
        for (const Case& c : {Case{"1", "0", "1"}, Case{"1", "1", "0"}, Case{"0", "0", "0"}, Case{"X", "0", "X"}}) {
            force(name + "_ctl_a", c.a);
            force(name + "_ctl_b", c.b);
            settle(10);
            EXPECT_EQ(examine(name + "_ctl_ab"), c.ab) << c.a << " and not " << c.b;
        }
        force(name + "_ce", "0");
        force(name + "_sclr", "0");
    }
    // A first operand of all '1' reaches the slice zero-extended.
    force("w1_a", std::string(24, '1'));
    settle(10);
    EXPECT_EQ(examine("w1_opnd1_w"), std::string(6, '0') + std::string(24, '1'));
}

// ---- Operator top wrapper --------------------------------------------------------------

TEST_F(Blocks, TopWrapperPassesTheResultThroughItsChannelProcedures) {
    EXPECT_EQ(examine("tw_hs_ready"), "1");
    EXPECT_EQ(examine("tw_hs_valid"), "1");
    // The image's low constant, then the operation code of the third flag
    // (the third of the configuration package's constants, "010").
    EXPECT_EQ(examine("tw_op_code"), "000010");
    for (const std::string v : {binary(0x3F800000, 32), binary(0x7FC00000, 32), std::string("01XU") + std::string(28, '1')}) {
        force("tw_r_data_core", v);
        settle();
        EXPECT_EQ(examine("tw_r_data"), v);
    }
    force("tw_r_valid_core", "1");
    settle();
    EXPECT_EQ(examine("tw_r_valid"), "1");
    // Neither r_ready nor the valid change the handshake's outputs.
    force("tw_r_ready", "0");
    settle();
    EXPECT_EQ(examine("tw_hs_ready"), "1");
    for (const auto& [a, b, all] : {std::tuple{"1", "1", "1"}, std::tuple{"1", "0", "0"}, std::tuple{"X", "1", "X"}}) {
        force("tw_a_valid", a);
        force("tw_b_valid", b);
        settle();
        EXPECT_EQ(examine("tw_all_valid_q"), all) << a << " and " << b;
    }
    force("tw_a_data", binary(0x12345678, 32));
    force("tw_b_data", binary(0x0BADCAFE, 32));
    settle();
    EXPECT_EQ(examine("tw_a_opnd"), binary(0x12345678, 32));
    EXPECT_EQ(examine("tw_b_opnd"), binary(0x0BADCAFE, 32));
    EXPECT_EQ(examine("tw_a_ready"), "1");
    EXPECT_EQ(examine("tw_b_ready"), "1");
}

}  // namespace
