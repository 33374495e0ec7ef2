// The three floating-point builds end to end, through kesh_open and the
// host interface: every core the controller drives is the build's own (the
// multiplier lanes, the add/subtract cores, the table kernel), and every
// transaction's outputs are compared with the reference composed from the
// cores' references in the dataflow the build's document states; the table
// kernel's part is its own reference model (tests/table_kernel).
// Besides the results: the transaction's length, transactions back to back,
// inputs offered early or late, words withdrawn before they are taken,
// ce = '0' at every point of a transaction and a reset at every point.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fkern_builds/driver.h"
#include "tests/table_kernel/reference.h"

namespace fkern_test {
namespace {

// The table kernel as the controller sees it: its cosine (result_b) is C,
// its sine (result_a) S.
TableResults table_kernel(uint32_t operand) {
    static const tk_ref::Tables tables;
    const tk_ref::Results r = tk_ref::compute(operand, tables);
    return {.c = r.b, .s = r.a};
}

class Builds : public ::testing::TestWithParam<const Build*> {
protected:
    Builds() : d_(*GetParam(), GetParam()->name) {}
    void SetUp() override { ASSERT_TRUE(d_.ok()); }

    const Build& info() const { return *GetParam(); }
    std::vector<uint32_t> expected(const std::vector<uint32_t>& in) const {
        return info().reference(in, table_kernel);
    }
    // Inputs for transaction i: distinct ordinary numbers from 1 upwards.
    std::vector<uint32_t> ordinary(uint32_t i) const {
        std::vector<uint32_t> in;
        for (uint32_t k = 0; k < info().inputs; ++k) in.push_back(0x3F800000u + (i * 7 + k * 3 + 1) * 0x00012345u);
        return in;
    }
    // From the start of a transaction whose inputs are there to its done:
    // one cycle in each state but the last, the table kernel's in the one
    // that waits for it.
    uint32_t cycles_to_done() const { return info().states - 1 + kTableCycles - 1; }
    // One transaction from state 1 back to state 1.
    uint32_t transaction_cycles() const { return cycles_to_done() + 1; }
    int mismatches(const std::vector<std::vector<uint32_t>>& cases) {
        return fkern_test::mismatches(d_, cases, table_kernel);
    }

    Driver d_;
};

// Words at the corners of the classes, each in every input in turn with
// ordinary numbers beside it; then inputs that make a middle step overflow
// or leave the normal range.
TEST_P(Builds, CornersMatchTheComposedReference) {
    const uint32_t specials[] = {
        0x00000000, 0x80000000, 0x00000001, 0x807FFFFF,  // zeros, denormals
        0x7F800000, 0xFF800000, 0x7FC00000, 0xFF800001,  // infinities, NaNs
        0x00800000, 0x80FFFFFF, 0x7F7FFFFF, 0xFF7FFFFF,  // the ends of the normal range
        0x7E000000, 0x7D7FFFFF, 0x3F800000, 0xC0490FDB,  // where the post-processing saturates, ordinary
        0x3E800000, 0xBF000000, 0x3F000001, 0x46FFFE00,  // table operands: a quarter, -1/2, past 1/2, far out
    };
    std::vector<std::vector<uint32_t>> cases;
    uint32_t i = 0;
    for (uint32_t s : specials) {
        for (uint32_t k = 0; k < info().inputs; ++k) {
            auto in = ordinary(i++);
            in[k] = s;
            cases.push_back(in);
        }
    }
    // Every input the same large or tiny magnitude, the signs in every
    // pattern: sums and differences overflow, products of the small ones and
    // of the table results fall below the normal range.
    for (uint32_t magnitude : {0x7F7FFFFFu, 0x7F000000u, 0x00800000u, 0x01000000u, 0x0C000000u}) {
        for (uint32_t signs = 0; signs < (1u << info().inputs); ++signs) {
            std::vector<uint32_t> in;
            for (uint32_t k = 0; k < info().inputs; ++k) in.push_back(magnitude | ((signs >> k & 1) << 31));
            in.back() = 0x3E800000;  // a table operand with both results nonzero
            cases.push_back(in);
        }
    }
    EXPECT_EQ(mismatches(cases), 0);
}

// Random transactions per build in parts that run side by side: 10,000 per
// build in the test suite (four parts of 2,500); outside it, a million over
// the three builds (two parts per build, 166,667 transactions each, one
// fewer in fkern_b's and fkern_c's second).
class RandomTransactions : public ::testing::TestWithParam<std::tuple<const Build*, int>> {
protected:
    void run(int count, uint64_t seed_base) {
        const Build& b = *std::get<0>(GetParam());
        const int part = std::get<1>(GetParam());
        Driver d(b, b.name);
        ASSERT_TRUE(d.ok());
        const uint64_t seed = seed_base + static_cast<uint64_t>(b.variant) * 16 + static_cast<uint64_t>(part);
        EXPECT_EQ(fkern_test::mismatches(d, random_inputs(b, seed, count), table_kernel), 0);
    }
};

TEST_P(RandomTransactions, MatchTheComposedReference) {
    run(2500, 0xF0E2E2D0u);
}

TEST_P(RandomTransactions, DISABLED_MillionOverTheBuilds) {
    const Build& b = *std::get<0>(GetParam());
    const int part = std::get<1>(GetParam());
    if (part >= 2) GTEST_SKIP() << "two parts per build";
    run(166667 - (b.variant != Variant::A && part == 1 ? 1 : 0), 0x5EED1000u);
}

// With the inputs there, done comes after one cycle per state (the waiting
// state as long as the table kernel), with every output valid for that
// cycle alone; a transaction whose inputs are presented while the last
// one's results are out follows at once, one cycle later than the first.
TEST_P(Builds, LengthAndBackToBack) {
    d_.reset();
    EXPECT_EQ(d_.get("idle"), '1');
    for (uint32_t t = 0; t < 3; ++t) {
        SCOPED_TRACE("transaction " + std::to_string(t));
        const auto in = ordinary(t);
        d_.present(in);
        d_.set("start", '1');
        EXPECT_EQ(d_.run_to_done(), t == 0 ? cycles_to_done() : transaction_cycles());
        EXPECT_EQ(d_.valids(), std::string(info().outputs, '1'));
        EXPECT_EQ(d_.outputs(), expected(in));
    }
    // Without start the controller waits, idle; the results keep their words
    // but are no longer valid.
    d_.set("start", '0');
    d_.withdraw();
    for (int c = 0; c < 3; ++c) {
        d_.cycle();
        EXPECT_EQ(d_.get("done"), '0');
        EXPECT_EQ(d_.get("idle"), '1');
        EXPECT_EQ(d_.valids(), std::string(info().outputs, '0'));
    }
}

// A missing valid stalls the first state ('H' counts as missing); the inputs
// that came are held and used when the last arrives.
TEST_P(Builds, MissingValidStalls) {
    for (uint32_t missing = 0; missing < info().inputs; ++missing) {
        SCOPED_TRACE("in" + std::to_string(missing) + " missing");
        d_.reset();
        d_.set("start", '1');
        const auto in = ordinary(10 + missing);
        d_.present(in);
        d_.set(("in" + std::to_string(missing) + "_valid").c_str(), missing % 2 ? 'H' : '0');
        for (int c = 0; c < 3; ++c) {
            d_.cycle();
            EXPECT_EQ(d_.get("done"), '0');
        }
        for (uint32_t k = 0; k < info().inputs; ++k) {
            if (k == missing) continue;
            d_.set(("in" + std::to_string(k) + "_valid").c_str(), '0');
            d_.set_word(("in" + std::to_string(k)).c_str(), 0x12345678);
        }
        d_.cycle();
        d_.set(("in" + std::to_string(missing) + "_valid").c_str(), '1');
        EXPECT_EQ(d_.run_to_done(), cycles_to_done());
        EXPECT_EQ(d_.outputs(), expected(in));
    }
}

// Inputs offered one at a time, each for one cycle and then withdrawn (the
// port showing another word), are all held; the transaction starts when the
// last has come.
TEST_P(Builds, OperandsHeldEarly) {
    d_.reset();
    d_.set("start", '1');
    const auto in = ordinary(20);
    for (uint32_t k = 0; k < info().inputs; ++k) {
        const std::string n = std::to_string(k);
        d_.set_word(("in" + n).c_str(), in[k]);
        d_.set(("in" + n + "_valid").c_str(), '1');
        d_.cycle();
        d_.set(("in" + n + "_valid").c_str(), '0');
        d_.set_word(("in" + n).c_str(), 0xFFFFFFFF);
    }
    EXPECT_EQ(d_.run_to_done(), cycles_to_done() - 1);
    EXPECT_EQ(d_.outputs(), expected(in));
}

// A word counts for a transaction only when its valid is '1' at an enabled
// edge of the first state with start not '0'. Words offered and withdrawn
// before such an edge (while start is '0', or in the last state of the
// transaction before) are not held: with start '1' the first state waits,
// done and idle '0', until the valids come again, and the transaction then
// computes from the words offered then.
TEST_P(Builds, WordsWithdrawnBeforeTheyAreTakenAreNotHeld) {
    struct Case {
        const char* offered;
        bool in_last_state;  // else in the first state with start '0'
    };
    for (const Case& c : {Case{"while start is '0'", false}, Case{"in the last state", true}}) {
        SCOPED_TRACE(std::string("offered ") + c.offered);
        d_.reset();
        if (c.in_last_state) {
            d_.set("start", '1');
            d_.present(ordinary(60));
            ASSERT_NE(d_.run_to_done(), 0u);
            d_.present(ordinary(61));
            d_.cycle();  // the edge that leaves the last state
        } else {
            d_.present(ordinary(61));
            for (int k = 0; k < 3; ++k) {
                d_.cycle();
                EXPECT_EQ(d_.get("idle"), '1');
            }
        }
        d_.withdraw();
        for (uint32_t k = 0; k < info().inputs; ++k) d_.set_word(("in" + std::to_string(k)).c_str(), 0xFFFFFFFF);
        d_.set("start", '1');
        EXPECT_EQ(d_.run_to_done(2 * transaction_cycles()), 0u);
        EXPECT_EQ(d_.get("idle"), '0');
        const auto in = ordinary(62);
        d_.present(in);
        EXPECT_EQ(d_.run_to_done(), cycles_to_done());
        EXPECT_EQ(d_.outputs(), expected(in));
    }
}

// ce = '0' for three cycles at any point of a transaction freezes the whole
// design, the cores and the table kernel with the controller: done and the
// valids stay '0', and the transaction ends three cycles late with the
// results it would have had.
TEST_P(Builds, EnableLowFreezesEveryCycle) {
    for (uint32_t at = 0; at < transaction_cycles() - 1; ++at) {
        SCOPED_TRACE("frozen after " + std::to_string(at) + " cycles");
        d_.reset();
        const auto in = ordinary(30 + at);
        d_.present(in);
        d_.set("start", '1');
        for (uint32_t c = 0; c < at; ++c) d_.cycle();
        d_.set("ce", '0');
        for (int c = 0; c < 3; ++c) {
            d_.cycle();
            EXPECT_EQ(d_.get("done"), '0');
            EXPECT_EQ(d_.valids(), std::string(info().outputs, '0'));
        }
        d_.set("ce", '1');
        EXPECT_EQ(d_.run_to_done(), cycles_to_done() - at);
        EXPECT_EQ(d_.outputs(), expected(in));
    }
}

// A reset edge at any point of a transaction, with ce '1' or '0', returns
// the design to its first state with nothing held; the next transaction is
// computed from its own inputs and takes its usual length.
TEST_P(Builds, ResetAtEveryCycle) {
    for (uint32_t at = 0; at < transaction_cycles(); ++at) {
        SCOPED_TRACE("reset after " + std::to_string(at) + " cycles");
        d_.reset();
        d_.present(ordinary(40 + at));
        d_.set("start", '1');
        for (uint32_t c = 0; c < at; ++c) d_.cycle();
        d_.withdraw();
        d_.set("rst", '1');
        d_.set("ce", at % 2 ? '0' : '1');
        d_.cycle();
        d_.set("rst", '0');
        d_.set("ce", '1');
        EXPECT_EQ(d_.valids(), std::string(info().outputs, '0'));
        d_.cycle();
        EXPECT_EQ(d_.get("done"), '0');
        const auto in = ordinary(50 + at);
        d_.present(in);
        EXPECT_EQ(d_.run_to_done(), cycles_to_done());
        EXPECT_EQ(d_.outputs(), expected(in));
    }
}

INSTANTIATE_TEST_SUITE_P(Each, Builds, ::testing::Values(&kBuildA, &kBuildB, &kBuildC),
                         [](const auto& p) { return std::string(p.param->name); });

INSTANTIATE_TEST_SUITE_P(Each, RandomTransactions,
                         ::testing::Combine(::testing::Values(&kBuildA, &kBuildB, &kBuildC), ::testing::Range(0, 4)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param)->name) + "_part" +
                                    std::to_string(std::get<1>(p.param));
                         });

}  // namespace
}  // namespace fkern_test
