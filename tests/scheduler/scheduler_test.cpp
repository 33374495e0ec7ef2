// The scheduler, observed from the host on the test design sim_design:
// delta cycles, inertial and transport delays, resolution, byte-exact
// drivers, edges, suspended processes, fatal conditions, the end of time and
// two designs side by side.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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

TEST(Scheduler, DeltaCyclesOfManyRunsAtOneTimeAreNoOscillation) {
    // 30000 forces at one time, each settled by a run of 0 ps in 4 delta
    // cycles: 120000 delta cycles at time 0, numbered on, none of them a sign
    // of a design that does not settle.
    Sim sim;
    sim.run(0);
    const uint32_t first = sim.delta();
    for (int i = 0; i < 30000; ++i) {
        sim.force("chain_in", i % 2 ? "0" : "1");
        sim.run(0);
    }
    EXPECT_EQ(sim.examine("chain_out"), "0");
    EXPECT_EQ(sim.time(), 0u);
    EXPECT_EQ(sim.delta(), first + 120000);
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

TEST(Scheduler, NoCycleRunsAtATimeWhoseTransactionsWereAllRemoved) {
    // pulse_train's rise due at 50 is removed by the fall at 20, and nothing
    // else is due at 50: a change forced there starts at delta 0.
    Sim sim;
    sim.force("pulse_in", "1");
    sim.run_until(20);
    sim.force("pulse_in", "0");
    sim.run_until(50);
    sim.force("chain_in", "1");
    sim.run(0);
    EXPECT_EQ(sim.delta(), 3u);
    EXPECT_EQ(sim.examine("chain_out"), "1");
    sim.run_until(100);
    EXPECT_EQ(sim.examine("pulse_train") + sim.examine("pulse_inertial") + sim.examine("pulse_transport"), "001");
}

TEST(Scheduler, InputTogglingFasterThanTheDelaysForLong) {
    // pulse_in toggles every picosecond, 1001 times. The transport output
    // follows every toggle 100 ps later; the inertial outputs hold still
    // until the input does. Each toggle removes the transactions of the one
    // before, a hundred times more of them than are due in any picosecond.
    Sim sim;
    sim.run(100);
    std::string forced;
    for (int i = 0; i <= 1000; ++i) {
        forced += i % 2 ? '0' : '1';
        sim.force("pulse_in", forced.substr(i, 1));
        sim.run(1);
        if (i >= 99) {
            ASSERT_EQ(sim.examine("pulse_transport"), forced.substr(i - 99, 1)) << "toggle " << i;
        }
        ASSERT_EQ(sim.examine("pulse_inertial") + sim.examine("pulse_train"), "00") << "toggle " << i;
    }
    sim.run(48);  // 49 ps after the last toggle
    EXPECT_EQ(sim.examine("pulse_inertial") + sim.examine("pulse_train"), "00");
    sim.run(1);
    EXPECT_EQ(sim.examine("pulse_inertial") + sim.examine("pulse_train"), "01");
    sim.run(50);
    EXPECT_EQ(sim.examine("pulse_inertial") + sim.examine("pulse_train") + sim.examine("pulse_transport"), "111");
}

// Values of two inputs, forced together, and the output they settle to.
struct TwoInputs {
    const char* a;
    const char* b;
    const char* out;
};

// Runs the cases one after another on one design, 10 ps each.
void expect_settles(const char* port_a, const char* port_b, const char* out, std::initializer_list<TwoInputs> cases) {
    Sim sim;
    for (const TwoInputs& c : cases) {
        EXPECT_EQ(sim.settle({{port_a, c.a}, {port_b, c.b}}, out), c.out) << c.a << " and " << c.b;
    }
}

TEST(Scheduler, TwoDriversAreResolvedElementByElement) {
    expect_settles("d0", "d1", "wired",
                   {{"0", "1", "X"}, {"1", "1", "1"}, {"0", "Z", "0"}, {"Z", "Z", "Z"},
                    {"H", "0", "0"}, {"L", "H", "W"}, {"U", "1", "U"}, {"-", "0", "X"}});
}

TEST(Scheduler, DriversChangingTogetherMakeOneEventOnTheResolvedValue) {
    // Both drivers of wired mature in the same delta. Its watcher is woken
    // only when the value resolved from both changes, never by a value that
    // exists halfway through the update.
    struct Step {
        const char* d0;
        const char* d1;
        const char* wired;
        bool event;
    };
    const Step steps[] = {{"1", "Z", "1", true}, {"Z", "1", "1", false}, {"0", "0", "0", true},
                          {"Z", "0", "0", false}, {"0", "Z", "0", false}, {"Z", "L", "L", true}};
    Sim sim;
    sim.run(10);
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.d0) + " and " + s.d1);
        std::string runs = sim.examine("wired_runs");
        EXPECT_EQ(sim.settle({{"d0", s.d0}, {"d1", s.d1}}, "wired"), s.wired);
        EXPECT_EQ(sim.examine("wired_runs") != runs, s.event);
    }
}

TEST(Scheduler, OverlappingPartialDriversAreResolvedWhereTheyMeet) {
    // lap_left drives lap(3 downto 1), lap_right lap(2 downto 0): the outer
    // elements have one driver each, the middle two are resolved. In the last
    // case only lap_left's driver changes.
    expect_settles("lap_a", "lap_b", "lap",
                   {{"01Z", "1ZH", "01ZH"}, {"1X0", "0LL", "1X0L"}, {"HHH", "LLL", "HWWL"},
                    {"ZZZ", "ZZZ", "ZZZZ"}, {"0Z1", "ZZZ", "0Z1Z"}});
}

TEST(Scheduler, HostDrivesAnInoutPortBesideTheDesign) {
    // pad has the host's driver and pad_drive's ('1' while pad_en is '1',
    // else 'Z'). The host's driver drives nothing until it is first forced.
    struct Step {
        const char* port;
        const char* value;
        const char* pad;
    };
    const Step steps[] = {{"pad_en", "1", "1"}, {"pad", "0", "X"}, {"pad_en", "0", "0"},
                          {"pad", "Z", "Z"},    {"pad_en", "1", "1"}};
    Sim sim;
    for (const Step& s : steps) {
        EXPECT_EQ(sim.settle({{s.port, s.value}}, "pad"), s.pad) << s.port << " <= " << s.value;
    }
}

TEST(Scheduler, PartialAssignmentsTouchOnlyTheirBytes) {
    // part_low drives elements 7..4 and then element 5 alone; part_high drives
    // elements 3..2; elements 1..0 have no driver and keep their 'Z'.
    Sim sim;
    sim.run(0);
    EXPECT_EQ(sim.examine("part_out"), "UU1UUUZZ");
    EXPECT_EQ(sim.settle({{"part_in", "0101"}}, "part_out"), "011101ZZ");
    EXPECT_EQ(sim.settle({{"part_in", "10X0"}}, "part_out"), "1010X0ZZ");
}

TEST(Scheduler, ZeroDelayAssignmentsOfOneTargetInOneRun) {
    // spans: two spans apart, the same span twice, an assignment of no
    // elements before one of a single element (see the design). Each mode
    // changes span_out from the value before it.
    struct Step {
        const char* mode;
        const char* out;
    };
    const Step steps[] = {{"11", "1111"}, {"00", "1011"}, {"01", "1010"}, {"10", "1000"}, {"00", "1001"}};
    Sim sim;
    sim.run(1000);  // past the design's own delayed transactions
    for (const Step& s : steps) {
        SCOPED_TRACE(s.mode);
        sim.run(10);
        EXPECT_EQ(sim.settle({{"span_mode", s.mode}}, "span_out", 0), s.out);
        EXPECT_EQ(sim.delta(), 1u);  // the mode in delta cycle 0, span_out in 1
    }
}

TEST(Scheduler, InertialAssignmentRejectsTheZeroDelayTransactionBeforeIt) {
    // veto: veto_out <= veto_in now, then an inertial assignment after 100 ps
    // of '0' for a '1' and of veto_in otherwise: the zero-delay transaction
    // stays only when it has the inertial one's value.
    struct Step {
        const char* in;
        const char* now;    // after the delta cycles at the time of the force
        const char* later;  // 100 ps after
    };
    const Step steps[] = {{"H", "H", "H"}, {"1", "H", "0"}, {"H", "H", "H"}, {"1", "H", "0"}, {"Z", "Z", "Z"}};
    Sim sim;
    sim.run(1000);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.in);
        EXPECT_EQ(sim.settle({{"veto_in", s.in}}, "veto_out", 0), s.now);
        sim.run(100);
        EXPECT_EQ(sim.examine("veto_out"), s.later);
        sim.run(100);
    }
}

TEST(Scheduler, LaterDelayedAssignmentReplacesOnlyItsOwnBytes) {
    // delayed_part: dpart <= part_in after 100 ps, then dpart(2) <= '1' after
    // 100 ps: element 2 takes the second transaction, the others the first.
    Sim sim;
    sim.run(1000);
    for (const auto& [in, out] : {std::pair{"1010", "1110"}, std::pair{"0000", "0100"}}) {
        std::string before = sim.examine("dpart");
        sim.force("part_in", in);
        sim.run(99);
        EXPECT_EQ(sim.examine("dpart"), before);
        sim.run(1);
        EXPECT_EQ(sim.examine("dpart"), out) << in;
    }
}

TEST(Scheduler, AggregateAssignmentWithoutDelayMaturesInTheNextDelta) {
    // aggregate: agg_out(1) <= part_in(0) with delay 0, agg_out(0) <=
    // part_in(3) after 100 ps, both through the aggregate form: the first is
    // a zero-delay assignment of its own byte, the second waits.
    Sim sim;
    sim.run(1000);
    EXPECT_EQ(sim.examine("agg_out"), "UU");
    struct Step {
        const char* part_in;
        const char* now;    // after the delta cycles at the time of the force
        const char* later;  // 100 ps after
    };
    for (const Step& s : {Step{"1000", "0U", "01"}, Step{"0001", "11", "10"}, Step{"1110", "00", "01"}}) {
        SCOPED_TRACE(s.part_in);
        const uint64_t start = sim.time();
        sim.force("part_in", s.part_in);
        sim.run(0);
        EXPECT_EQ(sim.examine("agg_out"), s.now);
        EXPECT_EQ(sim.time(), start);
        EXPECT_EQ(sim.delta(), 1u);
        sim.run(99);
        EXPECT_EQ(sim.examine("agg_out"), s.now);
        sim.run(1);
        EXPECT_EQ(sim.examine("agg_out"), s.later);
        sim.run(1);  // the next force falls on a time without cycles of its own
    }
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
        std::string count = sim.settle({{"clk", c.from}, {"ck2", c.from}}, "count");
        std::string edges2 = sim.examine("edges2"), edges_p = sim.examine("edges_p");
        EXPECT_EQ(sim.settle({{"clk", c.to}, {"ck2", c.to}}, "count") != count, c.edge);
        EXPECT_EQ(sim.examine("edges2") != edges2, c.edge);
        EXPECT_EQ(sim.examine("edges_p") != edges_p, c.edge);
    }
    // The four edges of the table, and the 0 -> 1 between two cases.
    EXPECT_EQ(sim.examine("edges2"), "00000101");
    EXPECT_EQ(sim.examine("edges_p"), "00000101");
}

TEST(Scheduler, EventsAndEdgesBelongToTheSlotWhoseBytesChanged) {
    // The probe's ports a and b are elements 1 and 0 of taps, two slots of one
    // net; tap_events shows a'event, b'event, rising_edge(a), rising_edge(b)
    // as the probe saw them after each change of taps.
    struct Step {
        const char* taps;
        const char* events;
    };
    const Step steps[] = {{"10", "1010"}, {"11", "0101"}, {"01", "1000"}, {"00", "0100"}, {"11", "1111"}};
    Sim sim;
    sim.run(10);
    EXPECT_EQ(sim.examine("tap_events"), "0000");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.taps);
        sim.force("taps", s.taps);
        sim.run(10);
        EXPECT_EQ(sim.examine("tap_events"), s.events);
    }
}

TEST(Scheduler, ClockedCounterWithResetAndItsReader) {
    Sim sim;
    sim.force("rst", "1");
    sim.clock_cycle("clk", 500);
    EXPECT_EQ(sim.examine("count"), "00000000");
    sim.force("rst", "0");
    for (int i = 0; i < 5; ++i) sim.clock_cycle("clk", 500);
    EXPECT_EQ(sim.examine("count"), "00000101");
    EXPECT_EQ(sim.examine("count_odd"), "1");
    sim.clock_cycle("clk", 500);
    EXPECT_EQ(sim.examine("count_odd"), "0");
    EXPECT_EQ(sim.time(), 7000u);
}

TEST(Scheduler, ProcessWokenTwiceInOneCycleRunsOnce) {
    Sim sim;
    sim.run(0);
    EXPECT_EQ(sim.examine("pair_runs"), "00000001");  // its time-zero run
    EXPECT_EQ(sim.settle({{"d0", "1"}, {"d1", "0"}}, "pair_runs"), "00000010");
    EXPECT_EQ(sim.settle({{"d0", "0"}}, "pair_runs"), "00000011");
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
        EXPECT_EQ(sim.settle({{"step", step[i]}}, "phase"), expected[i]) << "after change " << i;
    }
}

TEST(Scheduler, NetUpdateFunctionsPropagateToAPortNet) {
    // g_in's net forwards to the child's port net, whose function wakes the
    // child; its output drives elements 1..0 of wide.
    Sim sim;
    EXPECT_EQ(sim.settle({{"g_in", "01"}}, "wide"), "0010");
    EXPECT_EQ(sim.settle({{"g_in", "HX"}}, "wide"), "000X");
}

TEST(Scheduler, FatalConditionEndsTheRunWithItsMessage) {
    struct Case {
        const char* input;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"boom", "1", "assignment to bytes 1..1 of signal top.boom_out by top.bad_assignment, which drives bytes 0..0"},
        {"leak", "1",
         "process top.leaky left the stacks unbalanced: result stack 0 bytes (expected 0), scratch stack 8 bytes "
         "(expected 0)"},
        {"osc_en", "1", "the design does not settle: 100000 delta cycles at time 100 ps"},
        {"late_in", "1",
         "assignment to signal top.late_out by top.late at 100 ps after 9223372036854775807 ps goes past the end of "
         "time"},
        {"late_in", "0", "assignment to signal top.late_out by top.late with a negative delay (-1 ps)"},
    };
    // A design open beside the failing ones runs on.
    Sim other("sim_design_b");
    const char* levels[] = {"1", "0"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        Sim sim;
        sim.run(100);
        sim.force(c.input, c.value);
        EXPECT_EQ(sim.run_failing(100), c.message);
        EXPECT_EQ(sim.run_failing(100), std::string("the design stopped at a fatal error: ") + c.message);
        EXPECT_EQ(sim.examine("once"), "1");  // the design is still there to read
        EXPECT_EQ(other.settle({{"chain_in", levels[n % 2]}}, "chain_out"), levels[n % 2]);
        ++n;
    }
    // The kernel is usable afterwards.
    Sim sim;
    EXPECT_EQ(sim.settle({{"chain_in", "1"}}, "chain_out"), "1");
}

TEST(Scheduler, AssignmentThroughAnotherSignalsBufferEndsTheRun) {
    // bad_assignment names boom with boom_out's buffer ('H'), or its buffer
    // as the signal ('L'); each message names the wrong handle by address.
    struct Case {
        const char* boom;
        const char* starts;
        const char* ends;
    };
    const Case cases[] = {
        {"H", "transaction buffer ", " is not a buffer of signal top.boom"},
        {"L", "", " is not a signal slot of the design"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boom);
        Sim sim;
        sim.run(100);
        sim.force("boom", c.boom);
        const std::string message = sim.run_failing(100);
        EXPECT_EQ(message.rfind(c.starts, 0), 0u) << message;
        ASSERT_GE(message.size(), strlen(c.ends)) << message;
        EXPECT_EQ(message.substr(message.size() - strlen(c.ends)), c.ends);
    }
}

TEST(Scheduler, RunsEndAtTheEndOfTime) {
    constexpr uint64_t kEnd = INT64_MAX;  // TIME'HIGH, the last time there is
    Sim sim;
    sim.run(100);
    EXPECT_EQ(sim.run_failing(UINT64_MAX),
              "a run of 18446744073709551615 ps from 100 ps goes past the end of time (9223372036854775807 ps)");
    EXPECT_EQ(sim.run_until_failing(kEnd + 1),
              "time 9223372036854775808 ps lies past the end of time (9223372036854775807 ps)");
    // A refused run leaves the design where it was, and it runs on to the end.
    EXPECT_EQ(sim.time(), 100u);
    sim.force("chain_in", "1");
    sim.run_until(kEnd);
    EXPECT_EQ(sim.examine("chain_out"), "1");
    EXPECT_EQ(sim.time(), kEnd);
    EXPECT_EQ(sim.run_failing(1),
              "a run of 1 ps from 9223372036854775807 ps goes past the end of time (9223372036854775807 ps)");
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

TEST(HostInterface, EveryPortIsFoundByItsNameAndNoOtherNameIs) {
    Sim sim;
    velta_host_design* d = sim.handle();
    const uint32_t count = velta_host_port_count(d);
    ASSERT_GT(count, 40u);
    for (uint32_t i = 0; i < count; ++i) {
        velta_host_port port{};
        ASSERT_EQ(velta_host_port_info(d, i, &port), 0);
        EXPECT_EQ(velta_host_find_port(d, port.name), static_cast<int>(i)) << port.name;
        // The name with a character more or less, or another case, is no port.
        const std::string name = port.name;
        for (const std::string& other : {name + "x", name.substr(0, name.size() - 1), std::string("X") + name}) {
            EXPECT_EQ(velta_host_find_port(d, other.c_str()), -1) << other;
        }
    }
    EXPECT_EQ(velta_host_find_port(d, ""), -1);
}

TEST(HostInterface, ForcedValuesMustBeStdLogicInEveryElement) {
    // part_in has 4 elements, lap_a 3: each bad value in each position is
    // refused and leaves the port as it was; the nine levels pass anywhere.
    const uint8_t bad[] = {9, 0x0F, 0x77, 0x78, 0x7F, 0x80, 0x88, 0xF7, 0xFF};
    Sim sim;
    for (const auto& [port, width] : {std::pair<const char*, uint32_t>{"part_in", 4}, {"lap_a", 3}}) {
        SCOPED_TRACE(port);
        const std::string ones(width, '1');
        sim.force(port, ones);
        sim.run(10);
        auto force = [&, port = port, width = width](const std::vector<uint8_t>& values, std::string& error) {
            char text[128] = "";
            int status = velta_host_force(sim.handle(), port, values.data(), width, text, sizeof text);
            error = text;
            return status;
        };
        for (uint32_t k = 0; k < width; ++k) {
            for (uint8_t v : bad) {
                std::vector<uint8_t> values(width, 8);  // '-' around the bad byte
                values[k] = v;
                std::string error;
                EXPECT_EQ(force(values, error), -1);
                EXPECT_EQ(error, std::string("value for ") + port + " is not std_logic") << int(v) << " at " << k;
            }
        }
        sim.run(10);
        EXPECT_EQ(sim.examine(port), ones);
        for (uint32_t k = 0; k < width; ++k) {
            for (uint8_t v = 0; v <= 8; ++v) {
                std::vector<uint8_t> values(width, 2);
                values[k] = v;
                std::string error;
                EXPECT_EQ(force(values, error), 0) << error;
            }
        }
        sim.run(10);
        EXPECT_EQ(sim.examine(port), std::string(width - 1, '0') + "-");  // the last force
    }
}
