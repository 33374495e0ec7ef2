// The scheduler, observed from the host on the test design sim_design:
// delta cycles, inertial and transport delays, resolution, byte-exact
// drivers, edges, suspended processes, fatal conditions and two designs side
// by side.
#include <gtest/gtest.h>

#include "tests/sim_design/sim_host.h"

namespace {

using simtest::Sim;

TEST(Scheduler, ZeroDelayChainSettlesInThreeDeltasAtTheSameTime) {
    Sim sim;
    sim.run(1000);
    sim.force("chain_in", "1");
    sim.run(0);
    EXPECT_EQ(sim.examine("chain_out"), "1");
    EXPECT_EQ(sim.time(), 1000u);
    // Delta 0 applies the input and runs the first process; chain_out changes in delta 3.
    EXPECT_EQ(sim.delta(), 3u);
    sim.run(10);
    EXPECT_EQ(sim.time(), 1010u);
    EXPECT_EQ(sim.delta(), 0u);
}

TEST(Scheduler, InertialDelayRejectsPulsesShorterThanItsWindow) {
    // pulse_inertial (inertial) and pulse_transport (transport) follow pulse_in
    // after 100 ps; the pulse starts at 1000.
    struct Case {
        uint64_t width;
        const char* at_1120;  // inertial, transport
        const char* at_1240;
    };
    for (const Case& c : {Case{50, "01", "00"}, Case{150, "11", "11"}}) {
        SCOPED_TRACE(c.width);
        Sim sim;
        sim.run_until(1000);
        sim.force("pulse_in", "1");
        bool ended = false;
        auto outputs_at = [&](uint64_t t) {
            if (!ended && t > 1000 + c.width) {
                sim.run_until(1000 + c.width);
                sim.force("pulse_in", "0");
                ended = true;
            }
            sim.run_until(t);
            return sim.examine("pulse_inertial") + sim.examine("pulse_transport");
        };
        EXPECT_EQ(outputs_at(1120), c.at_1120);
        EXPECT_EQ(outputs_at(1240), c.at_1240);
        EXPECT_EQ(outputs_at(1300), "00");
    }
}

TEST(Scheduler, InertialRejectionKeepsOnlyEqualValuesBeforeTheNewTransaction) {
    // 1 at 0, 0 at 60, 1 at 90: the 0 removes the pending 1 (due at 100) and
    // the last 1 removes the pending 0 (due at 160); the output rises at 190.
    Sim sim;
    sim.force("pulse_in", "1");
    sim.run_until(60);
    sim.force("pulse_in", "0");
    sim.run_until(90);
    sim.force("pulse_in", "1");
    sim.run_until(150);
    EXPECT_EQ(sim.examine("pulse_inertial"), "0");
    EXPECT_EQ(sim.examine("pulse_transport"), "1");
    sim.run_until(189);
    EXPECT_EQ(sim.examine("pulse_inertial"), "0");
    sim.run_until(190);
    EXPECT_EQ(sim.examine("pulse_inertial"), "1");
    // pulse_train is assigned the input after 50 ps and again after 100 ps:
    // the earlier transaction has the same value and survives, so the output
    // follows after 50 ps.
    sim.force("pulse_in", "0");
    sim.run_until(240);
    EXPECT_EQ(sim.examine("pulse_train"), "0");
    EXPECT_EQ(sim.examine("pulse_inertial"), "1");
}

TEST(Scheduler, TwoDriversAreResolvedElementByElement) {
    struct Case {
        const char* d0;
        const char* d1;
        const char* wired;
    };
    const Case cases[] = {{"0", "1", "X"}, {"1", "1", "1"}, {"0", "Z", "0"}, {"Z", "Z", "Z"},
                          {"H", "0", "0"}, {"L", "H", "W"}, {"U", "1", "U"}, {"-", "0", "X"}};
    Sim sim;
    for (const Case& c : cases) {
        sim.force("d0", c.d0);
        sim.force("d1", c.d1);
        sim.run(10);
        EXPECT_EQ(sim.examine("wired"), c.wired) << c.d0 << " and " << c.d1;
    }
}

TEST(Scheduler, PartialAssignmentsTouchOnlyTheirBytes) {
    // part_low drives elements 7..4 and then element 5 alone; part_high drives
    // elements 3..2; elements 1..0 have no driver and keep their 'Z'.
    Sim sim;
    sim.run(0);
    EXPECT_EQ(sim.examine("part_out"), "UU1UUUZZ");
    sim.force("part_in", "0101");
    sim.run(10);
    EXPECT_EQ(sim.examine("part_out"), "011101ZZ");
    sim.force("part_in", "10X0");
    sim.run(10);
    EXPECT_EQ(sim.examine("part_out"), "1010X0ZZ");
}

TEST(Scheduler, RisingEdgeNeedsX01OfZeroThenOne) {
    // The counter on clk (a net with its own update function), and two
    // counters on ck2 (a net the kernel updates): one with the kernel's edge
    // test, one through signal parameters.
    struct Case {
        const char* from;
        const char* to;
        bool edge;
    };
    const Case cases[] = {{"0", "1", true},  {"L", "H", true},  {"0", "H", true},  {"L", "1", true},
                          {"X", "1", false}, {"U", "1", false}, {"Z", "1", false}, {"1", "0", false},
                          {"1", "1", false}, {"0", "X", false}, {"H", "L", false}};
    Sim sim;
    sim.force("rst", "0");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        sim.force("clk", c.from);
        sim.force("ck2", c.from);
        sim.run(10);
        std::string count = sim.examine("count"), edges2 = sim.examine("edges2"), edges_p = sim.examine("edges_p");
        sim.force("clk", c.to);
        sim.force("ck2", c.to);
        sim.run(10);
        EXPECT_EQ(sim.examine("count") != count, c.edge);
        EXPECT_EQ(sim.examine("edges2") != edges2, c.edge);
        EXPECT_EQ(sim.examine("edges_p") != edges_p, c.edge);
    }
    // The four edges of the table, and the 0 -> 1 between two cases.
    EXPECT_EQ(sim.examine("edges2"), "00000101");
    EXPECT_EQ(sim.examine("edges_p"), "00000101");
}

TEST(Scheduler, ClockedCounterWithResetAndItsReader) {
    Sim sim;
    auto cycle = [&] {
        sim.force("clk", "0");
        sim.run(500);
        sim.force("clk", "1");
        sim.run(500);
    };
    sim.force("rst", "1");
    cycle();
    EXPECT_EQ(sim.examine("count"), "00000000");
    sim.force("rst", "0");
    for (int i = 0; i < 5; ++i) cycle();
    EXPECT_EQ(sim.examine("count"), "00000101");
    EXPECT_EQ(sim.examine("count_odd"), "1");
    cycle();
    EXPECT_EQ(sim.examine("count_odd"), "0");
    EXPECT_EQ(sim.time(), 7000u);
}

TEST(Scheduler, ProcessWokenTwiceInOneCycleRunsOnce) {
    Sim sim;
    sim.run(0);
    EXPECT_EQ(sim.examine("pair_runs"), "00000001");  // its time-zero run
    sim.force("d0", "1");
    sim.force("d1", "0");
    sim.run(10);
    EXPECT_EQ(sim.examine("pair_runs"), "00000010");
    sim.force("d0", "0");
    sim.run(10);
    EXPECT_EQ(sim.examine("pair_runs"), "00000011");
}

TEST(Scheduler, ProcessEndingInAWaitRunsOnlyAtTimeZero) {
    Sim sim;
    sim.run(0);
    EXPECT_EQ(sim.examine("once"), "1");
    sim.force("d0", "1");
    sim.force("chain_in", "1");
    sim.force("clk", "1");
    sim.run(1000);
    EXPECT_EQ(sim.examine("once_runs"), "00000001");
}

TEST(Scheduler, SuspendedProcessContinuesAtItsResumeAddress) {
    Sim sim;
    sim.run(0);
    EXPECT_EQ(sim.examine("phase"), "01");
    const char* expected[] = {"10", "11", "10", "11"};
    const char* step[] = {"1", "0", "1", "0"};
    for (int i = 0; i < 4; ++i) {
        sim.force("step", step[i]);
        sim.run(10);
        EXPECT_EQ(sim.examine("phase"), expected[i]) << "after change " << i;
    }
}

TEST(Scheduler, NetUpdateFunctionsPropagateToAPortNet) {
    // g_in's net forwards to the child's port net, whose function wakes the
    // child; its output drives elements 1..0 of wide.
    Sim sim;
    sim.force("g_in", "01");
    sim.run(10);
    EXPECT_EQ(sim.examine("wide"), "0010");
    sim.force("g_in", "HX");
    sim.run(10);
    EXPECT_EQ(sim.examine("wide"), "000X");
}

TEST(Scheduler, FatalConditionEndsTheRunWithItsMessage) {
    struct Case {
        const char* input;
        const char* message;
    };
    const Case cases[] = {
        {"boom", "assignment to bytes 1..1 of signal top.boom_out by top.bad_assignment, which drives bytes 0..0"},
        {"leak", "process top.leaky left the stacks unbalanced: result stack 0 bytes (expected 0), scratch stack 8 "
                 "bytes (expected 0)"},
        {"osc_en", "the design does not settle: 100000 delta cycles at time 100 ps"},
    };
    for (const Case& c : cases) {
        Sim sim;
        sim.run(100);
        sim.force(c.input, "1");
        EXPECT_EQ(sim.run_failing(100), c.message);
        EXPECT_EQ(sim.run_failing(100), std::string("the design stopped at a fatal error: ") + c.message);
        EXPECT_EQ(sim.examine("once"), "1");  // the design is still there to read
    }
    // The kernel is usable afterwards.
    Sim sim;
    sim.force("chain_in", "1");
    sim.run(10);
    EXPECT_EQ(sim.examine("chain_out"), "1");
}

TEST(Scheduler, TwoDeliverablesRunSideBySide) {
    // Interleaved runs: three clock cycles for a, one for b.
    Sim a("sim_design");
    Sim b("sim_design_b");
    ASSERT_TRUE(a.ok() && b.ok());
    a.force("rst", "0");
    b.force("rst", "0");
    for (int i = 0; i < 3; ++i) {
        a.force("clk", "0");
        b.force("clk", i == 0 ? "0" : "1");
        a.run(50);
        b.run(70);
        a.force("clk", "1");
        b.force("clk", "1");
        a.run(50);
        b.run(70);
    }
    EXPECT_EQ(a.examine("count"), "00000011");
    EXPECT_EQ(b.examine("count"), "00000001");
    EXPECT_EQ(a.time(), 300u);
    EXPECT_EQ(b.time(), 420u);
}

}  // namespace
