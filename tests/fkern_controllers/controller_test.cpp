// The three controllers with their root and stream stage, through the host
// interface, with the children played by the bench (bench.h): whole
// transactions against the composed reference (which also checks the
// binding plan and the schedule it fits), the state sequence and the
// handshake, stalls, held operands, ce = '0' and reset in every state.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fkern_controllers/bench.h"
#include "tests/fp_reference/fp_random.h"
#include "tests/fp_reference/fp_words.h"

namespace fkern_ctl_test {
namespace {

class Controller : public ::testing::TestWithParam<const Build*> {
protected:
    Controller() : bench_(*GetParam()) {}
    void SetUp() override { ASSERT_TRUE(bench_.ok()); }

    const Build& info() const { return *GetParam(); }
    std::vector<uint32_t> expected(const std::vector<uint32_t>& in) const {
        return info().reference(in, table_stand_in);
    }
    // Inputs for transaction i: distinct ordinary numbers.
    std::vector<uint32_t> ordinary(uint32_t i) const {
        std::vector<uint32_t> in;
        for (uint32_t k = 0; k < info().inputs; ++k) in.push_back(0x3F800000u + (i * 7 + k * 3 + 1) * 0x00012345u);
        return in;
    }
    // The branches one transaction passes through after the first state,
    // one per cycle, back to the first: the waiting branch lasts as long as
    // the table kernel.
    std::vector<uint32_t> branch_sequence() const {
        std::vector<uint32_t> seq;
        for (uint32_t k = 2; k <= info().states; ++k) {
            const uint32_t cycles = k == info().waiting_branch ? kTableCycles : 1;
            for (uint32_t c = 0; c < cycles; ++c) seq.push_back(k);
        }
        seq.push_back(1);
        return seq;
    }
    std::string all(char c) const { return std::string(info().outputs, c); }

    Bench bench_;
};

// ---- Whole transactions ------------------------------------------------------------

int mismatches(Bench& bench, const std::vector<std::vector<uint32_t>>& cases) {
    return fkern_test::mismatches(bench, cases, table_stand_in);
}

// Words at the corners of the classes, each placed in every input in turn
// with ordinary numbers beside it, then random words.
TEST_P(Controller, TransactionsMatchTheComposedReference) {
    const uint32_t specials[] = {
        0x00000000, 0x80000000, 0x00000001, 0x807FFFFF,  // zeros, denormals
        0x7F800000, 0xFF800000, 0x7FC00000, 0xFF800001,  // infinities, NaNs
        0x00800000, 0x80FFFFFF, 0x7F7FFFFF, 0xFF7FFFFF,  // the ends of the normal range
        0x7E000000, 0x7D7FFFFF, 0x3F800000, 0xC0490FDB,  // where the post-processing saturates, ordinary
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
    for (auto& in : fkern_test::random_inputs(info(), 0xC0417011 + static_cast<uint64_t>(info().variant), 2000))
        cases.push_back(in);
    EXPECT_EQ(mismatches(bench_, cases), 0);
}

// The long run, outside the test suite: a million transactions over the
// three builds.
TEST_P(Controller, DISABLED_ManyRandomTransactions) {
    const int count = info().variant == Variant::A ? 333334 : 333333;
    EXPECT_EQ(mismatches(bench_, fkern_test::random_inputs(info(), 0x5EED0000 + static_cast<uint64_t>(info().variant), count)), 0);
}

// One transaction takes N + 5 cycles (every state once, the waiting state
// as long as the table kernel), the results valid in its last; while the
// next inputs are already there, the next transaction follows at once.
TEST_P(Controller, StatesAndHandshakeOfATransaction) {
    bench_.reset();
    EXPECT_EQ(bench_.branch(), 1u);
    EXPECT_EQ(bench_.get("idle"), '1');
    bench_.present(ordinary(1));
    bench_.set("start", '1');
    bench_.run(Bench::kStep);
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE("transaction " + std::to_string(t));
        EXPECT_EQ(bench_.get("idle"), '0');
        std::vector<uint32_t> seen;
        std::string done, ready, valid;
        for (size_t c = 0; c < branch_sequence().size(); ++c) {
            bench_.cycle();
            seen.push_back(bench_.branch());
            done += bench_.get("done");
            ready += bench_.get("ready");
            valid += bench_.valids().substr(0, 1);
            EXPECT_EQ(bench_.valids(), all(bench_.get("done")));
            EXPECT_EQ(bench_.get("idle"), '0');
        }
        EXPECT_EQ(seen, branch_sequence());
        // done, ready and the valids in the last state only: the cycle before
        // the sequence returns to the first state.
        std::string last(branch_sequence().size(), '0');
        last[last.size() - 2] = '1';
        EXPECT_EQ(done, last);
        EXPECT_EQ(ready, last);
        EXPECT_EQ(valid, last);
    }
}

// With start '0' the first state waits, idle '1', whatever the inputs; the
// first enabled edge with start '1' takes them.
TEST_P(Controller, FirstStateWaitsForStart) {
    bench_.reset();
    bench_.present(ordinary(2));
    for (int c = 0; c < 3; ++c) {
        bench_.cycle();
        EXPECT_EQ(bench_.branch(), 1u);
        EXPECT_EQ(bench_.get("idle"), '1');
        EXPECT_EQ(bench_.get("done"), '0');
    }
    bench_.set("start", '1');
    bench_.run(Bench::kStep);
    EXPECT_EQ(bench_.get("idle"), '0');
    bench_.cycle();
    EXPECT_EQ(bench_.branch(), 2u);
    EXPECT_EQ(bench_.run_to_done(), branch_sequence().size() - 2);
    EXPECT_EQ(bench_.outputs(), expected(ordinary(2)));
}

// start with a metavalue is not '0': it does not hold the first state, and
// it is not '1' either, so idle is '1' while the controller is there.
TEST_P(Controller, StartWithAMetavalueDoesNotWait) {
    bench_.reset();
    bench_.present(ordinary(3));
    bench_.set("start", 'X');
    bench_.run(Bench::kStep);
    EXPECT_EQ(bench_.get("idle"), '1');
    bench_.cycle();
    EXPECT_EQ(bench_.branch(), 2u);
    EXPECT_EQ(bench_.get("idle"), '0');
}

// Before any reset the state matches no code: every operand multiplexer
// gives its default (opa_0 .. opb_3 in fkern_a, opa_0 .. opb_2 in fkern_b;
// fkern_c has none), and the first enabled edge takes the state to the
// first state.
TEST_P(Controller, UnresetStateGoesToTheFirst) {
    bench_.set("rst", '0');
    bench_.set("ce", '1');
    bench_.set("start", '0');
    bench_.run(Bench::kStep);
    EXPECT_EQ(bench_.state(), std::string(info().states, 'U'));
    const uint32_t multiplexed = info().variant == Variant::A ? 4 : info().variant == Variant::B ? 3 : 0;
    for (uint32_t k = 0; k < multiplexed; ++k) {
        for (const char* bus : {"opa_", "opb_"}) {
            const std::string port = bus + std::to_string(k);
            EXPECT_EQ(bench_.word(port.c_str()), 0u) << port;
        }
    }
    bench_.cycle();
    EXPECT_EQ(bench_.state(), bench_.code(1));
}

// The state that waits for the table kernel leaves when its completion bit
// is anything but '0': a metavalue lets it go.
TEST_P(Controller, WaitingStateLeavesOnAnythingButZero) {
    const char* ready = velta::fkern::binding::plan(info().variant).table.ready;
    bench_.reset();
    bench_.present(ordinary(4));
    bench_.set("start", '1');
    while (bench_.branch() != info().waiting_branch) bench_.cycle();
    bench_.cycle();
    EXPECT_EQ(bench_.branch(), info().waiting_branch);
    bench_.set(ready, 'X');
    bench_.cycle();
    EXPECT_EQ(bench_.branch(), info().waiting_branch + 1);
}

// A missing valid stalls the first state; the inputs that came are held and
// used when the last arrives.
TEST_P(Controller, MissingValidStalls) {
    for (uint32_t missing = 0; missing < info().inputs; ++missing) {
        SCOPED_TRACE("in" + std::to_string(missing) + " missing");
        bench_.reset();
        bench_.set("start", '1');
        const auto in = ordinary(10 + missing);
        bench_.present(in);
        // 'H' is not '1': it counts as missing too.
        bench_.set(("in" + std::to_string(missing) + "_valid").c_str(), missing % 2 ? 'H' : '0');
        for (int c = 0; c < 3; ++c) {
            bench_.cycle();
            EXPECT_EQ(bench_.branch(), 1u);
            EXPECT_EQ(bench_.get("idle"), '0');
        }
        // The others drop their valids and show other words: they were held.
        for (uint32_t k = 0; k < info().inputs; ++k) {
            if (k == missing) continue;
            bench_.set(("in" + std::to_string(k) + "_valid").c_str(), '0');
            bench_.set_word(("in" + std::to_string(k)).c_str(), 0x12345678);
        }
        bench_.cycle();
        EXPECT_EQ(bench_.branch(), 1u);
        bench_.set(("in" + std::to_string(missing) + "_valid").c_str(), '1');
        ASSERT_NE(bench_.run_to_done(), 0u);
        EXPECT_EQ(bench_.outputs(), expected(in));
    }
}

// Inputs offered one at a time, each for one cycle and then withdrawn (the
// port showing another word), are all held; the transaction starts when the
// last has come.
TEST_P(Controller, OperandsHeldEarly) {
    bench_.reset();
    bench_.set("start", '1');
    const auto in = ordinary(20);
    for (uint32_t k = 0; k < info().inputs; ++k) {
        const std::string n = std::to_string(k);
        bench_.set_word(("in" + n).c_str(), in[k]);
        bench_.set(("in" + n + "_valid").c_str(), '1');
        bench_.cycle();
        bench_.set(("in" + n + "_valid").c_str(), '0');
        bench_.set_word(("in" + n).c_str(), 0xFFFFFFFF);
        if (k + 1 < info().inputs) {
            EXPECT_EQ(bench_.branch(), 1u);
        }
    }
    EXPECT_EQ(bench_.branch(), 2u);
    ASSERT_NE(bench_.run_to_done(), 0u);
    EXPECT_EQ(bench_.outputs(), expected(in));
    // The held valids end with the transaction: the next one waits.
    bench_.cycle();
    bench_.cycle();
    EXPECT_EQ(bench_.branch(), 1u);
}

// ce = '0' for three cycles in any cycle of a transaction freezes it: the
// state holds, no child is enabled, nothing is presented; afterwards the
// transaction ends as if nothing had happened.
TEST_P(Controller, EnableLowFreezesEveryState) {
    const auto& plan = velta::fkern::binding::plan(info().variant);
    const size_t length = branch_sequence().size();
    for (size_t at = 0; at < length; ++at) {
        SCOPED_TRACE("frozen after " + std::to_string(at) + " cycles");
        bench_.reset();
        const auto in = ordinary(30 + static_cast<uint32_t>(at));
        bench_.present(in);
        bench_.set("start", '1');
        for (size_t c = 0; c < at; ++c) bench_.cycle();
        const std::string state = bench_.state();
        const int table = bench_.table_state();
        const uint32_t loads[2] = {bench_.core_loads(0), bench_.core_loads(1)};
        bench_.set("ce", '0');
        for (int c = 0; c < 3; ++c) {
            bench_.cycle();
            EXPECT_EQ(bench_.state(), state);
            EXPECT_EQ(bench_.table_state(), table);
            EXPECT_EQ(bench_.get(plan.table.ce), '0');
            for (const auto& core : plan.cores) EXPECT_EQ(bench_.get(core.ce), '0');
            EXPECT_EQ(bench_.get("done"), '0');
            EXPECT_EQ(bench_.get("ready"), '0');
            EXPECT_EQ(bench_.valids(), all('0'));
        }
        EXPECT_EQ(bench_.core_loads(0), loads[0]);
        EXPECT_EQ(bench_.core_loads(1), loads[1]);
        bench_.set("ce", '1');
        bench_.run(Bench::kStep);
        // Frozen in the last state, done comes back at once; else at the
        // transaction's end.
        if (bench_.get("done") != '1') {
            ASSERT_NE(bench_.run_to_done(), 0u);
        }
        EXPECT_EQ(bench_.outputs(), expected(in));
    }
}

// A reset edge in any cycle of a transaction returns the controller to its
// first state and drops the inputs it held; with ce '0' as well. The next
// transaction is computed from its own inputs.
TEST_P(Controller, ResetInEveryState) {
    const size_t length = branch_sequence().size();
    for (size_t at = 0; at < length; ++at) {
        SCOPED_TRACE("reset after " + std::to_string(at) + " cycles");
        bench_.reset();
        bench_.present(ordinary(40 + static_cast<uint32_t>(at)));
        bench_.set("start", '1');
        for (size_t c = 0; c < at; ++c) bench_.cycle();
        bench_.withdraw();
        bench_.set("rst", '1');
        bench_.set("ce", at % 2 ? '0' : '1');
        bench_.cycle();
        bench_.set("rst", '0');
        bench_.set("ce", '1');
        EXPECT_EQ(bench_.state(), bench_.code(1));
        EXPECT_EQ(bench_.valids(), all('0'));
        // Nothing held: with no valid the first state waits.
        bench_.cycle();
        EXPECT_EQ(bench_.branch(), 1u);
        const auto in = ordinary(50 + static_cast<uint32_t>(at));
        EXPECT_EQ(bench_.transaction(in), expected(in));
    }
}

// The stream stage's flag outputs with the builds' std_logic operators:
// before any reset the flag is 'U' and flows into armed_next; after it the
// flag is '1', falls at the first enabled edge with start, and comes back
// the edge after done.
TEST_P(Controller, StreamStageFlags) {
    bench_.set("rst", '0');
    bench_.set("start", '0');
    bench_.set("ce", '0');
    bench_.run(Bench::kStep);
    EXPECT_EQ(bench_.get("accept"), '0');
    EXPECT_EQ(bench_.get("armed_next"), 'U');
    bench_.set("start", '1');
    bench_.run(Bench::kStep);
    EXPECT_EQ(bench_.get("accept"), 'U');

    bench_.reset();
    EXPECT_EQ(bench_.get("accept"), '0');
    EXPECT_EQ(bench_.get("armed_next"), '1');
    bench_.present(ordinary(60));
    bench_.set("start", '1');
    bench_.run(Bench::kStep);
    EXPECT_EQ(bench_.get("accept"), '1');
    EXPECT_EQ(bench_.get("armed_next"), '0');
    bench_.cycle();
    EXPECT_EQ(bench_.get("accept"), '0');
    ASSERT_NE(bench_.run_to_done(), 0u);
    EXPECT_EQ(bench_.get("armed_next"), '1');
    bench_.cycle();
    EXPECT_EQ(bench_.get("accept"), '1');
}

INSTANTIATE_TEST_SUITE_P(Builds, Controller, ::testing::Values(&kBuildA, &kBuildB, &kBuildC),
                         [](const auto& p) { return deliverable(*p.param); });

}  // namespace
}  // namespace fkern_ctl_test
