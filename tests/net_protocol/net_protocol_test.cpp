// The net update protocol through the real kernel: the test design
// net_protocol, driven through the host interface, with the calls its update
// functions and processes make into the kernel noted in order (with the
// delta cycle of each) and the values read from its ports and its image.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame/kernel_api.h"
#include "kernel/velta_kernel.h"
#include "layout.h"
#include "tests/net_protocol/kernel_trace.h"
#include "tests/sim_design/sim_host.h"

namespace {

using Lines = std::vector<std::string>;
using kernel_trace::image_text;
using kernel_trace::lines;

namespace nets = layout::nets;
namespace ports = layout::port_nets;

// The calls of the update phase (and the runs that follow), without the
// attribute calls that processes make.
const std::initializer_list<const char*> kProtocol = {"wake",      "immediate", "callback", "dynamic",
                                                       "propagate", "propagate_multiple", "cmp", "run"};

std::string bits8(uint32_t n) {
    std::string s;
    for (int i = 7; i >= 0; --i) s += (n >> i) & 1 ? '1' : '0';
    return s;
}

class NetProtocol : public ::testing::Test {
public:
    // The observers' reports go to a scratch file.
    static void SetUpTestSuite() { velta_kernel_set_log_stream(tmpfile()); }

    void SetUp() override {
        ASSERT_TRUE(sim_.ok());
        kernel_trace::attach(sim_.handle());
        sim_.run(10);  // time zero: every process runs once
        kernel_trace::clear();
    }
    void TearDown() override { kernel_trace::attach(nullptr); }

    // Forces the ports and runs 10 ps: the cycles of the step are the deltas
    // 0, 1, ... of one time, and the trace holds only them.
    void step(std::initializer_list<std::pair<const char*, std::string>> forces) {
        kernel_trace::clear();
        for (const auto& [port, value] : forces) sim_.force(port, value);
        sim_.run(10);
    }

    // The span driver behind go assigns bytes to its net at offset first
    // (delta 0); the net's update function runs in delta 1.
    void drive(const char* go, uint32_t first, const std::string& bytes) {
        std::string bus(26, '0');
        bus.replace(first, bytes.size(), bytes);
        bool& level = go_[go];
        level = !level;
        step({{"span_first", bits8(first)},
              {"span_len", bits8(static_cast<uint32_t>(bytes.size()))},
              {"bus_in", bus},
              {go, level ? "1" : "0"}});
    }

    simtest::Sim sim_{"net_protocol"};
    std::map<std::string, bool> go_;
};

// ---- The clock tree ---------------------------------------------------------------

// A root clock change wakes its readers in its own delta; the core clock,
// copied with zero delay, wakes its readers (the slice's clock input stage
// among them) one delta later; the slice clock, assigned with delay 0 and
// inertial rejection, wakes the slice registers two deltas after the root.
// A falling edge takes exactly the same road; only the registers' edge test
// differs.
Lines clock_road(const std::string& v, const std::string& rising) {
    auto callback = [&](const std::string& d, const std::string& net) {
        return Lines{d + " callback " + net + " \"" + v + "\" 0 1", d + " dynamic " + net + " \"" + v + "\" 0 1",
                     d + " callback " + net + " \"" + v + "\" 0 1"};
    };
    Lines out = {"d0 wake core.copy", "d0 wake top.root_watch"};
    for (auto& l : callback("d0", "clk")) out.push_back(l);
    out.insert(out.end(),
               {"d0 run core.copy", "d0 run top.root_watch", "d1 wake slice.stage", "d1 wake core.core_watch"});
    for (auto& l : callback("d1", "core_clk")) out.push_back(l);
    out.insert(out.end(), {"d1 run slice.stage", "d1 run core.core_watch", "d2 wake slice.reg0", "d2 wake slice.reg1"});
    for (auto& l : callback("d2", "slice_clk")) out.push_back(l);
    out.insert(out.end(), {"d2 run slice.reg0", "d2 rising_edge slice.slice_clk = " + rising, "d2 run slice.reg1",
                           "d2 rising_edge slice.slice_clk = " + rising});
    return out;
}

TEST_F(NetProtocol, BothClockEdgesTakeTheSameRoadDownTheClockTree) {
    struct Edge {
        const char* clk;
        const char* d;
        const char* rising;
        const char* q;  // after the edge
        const char* edges;
        const char* previous;  // of all three clock nets
    };
    const Edge kEdges[] = {{"1", "1", "1", "1", "00000001", "0"}, {"0", "0", "0", "1", "00000001", "1"},
                           {"1", "0", "1", "0", "00000010", "0"}};
    for (const Edge& e : kEdges) {
        SCOPED_TRACE(std::string("clk to ") + e.clk);
        step({{"clk", e.clk}, {"d", e.d}});
        EXPECT_EQ(lines(), clock_road(e.clk, e.rising));
        EXPECT_EQ(sim_.examine("q"), e.q);
        EXPECT_EQ(sim_.examine("edges"), e.edges);
        for (auto [value, previous] : {std::pair{nets::clk::value, nets::clk::previous},
                                       std::pair{nets::core_clk::value, nets::core_clk::previous},
                                       std::pair{nets::slice_clk::value, nets::slice_clk::previous}}) {
            EXPECT_EQ(image_text(value, 1), e.clk);
            EXPECT_EQ(image_text(previous, 1), e.previous);
        }
    }
}

// The same value again is no event: nothing is woken, stored or forwarded and
// the previous value stays, but the function still makes one closing
// callback, with the incoming bytes.
TEST_F(NetProtocol, UnchangedClockOnlyMakesTheClosingCallback) {
    step({{"clk", "1"}});
    ASSERT_EQ(image_text(nets::clk::previous, 1), "0");
    step({{"clk", "1"}});
    EXPECT_EQ(lines(), (Lines{"d0 callback clk \"1\" 0 1"}));
    EXPECT_EQ(image_text(nets::clk::value, 1), "1");
    EXPECT_EQ(image_text(nets::clk::previous, 1), "0");
    EXPECT_EQ(sim_.examine("edges"), "00000001");
}

// A width-0 net has no byte a driver could cover, so the kernel never has a
// transaction for it; its function, called with length 0 while the design is
// loaded, finds no difference and makes only the closing callback. Its
// previous value lies at the value itself.
TEST_F(NetProtocol, WidthZeroNetMakesOnlyTheClosingCallback) {
    static_assert(nets::nul::size == 0 && nets::nul::previous == nets::nul::value);
    void* lib = dlopen("velta.dir/mNETPROTO_topH/net_protocol.dll", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Update = void (*)(uint8_t*, const uint8_t*, uint32_t, uint32_t, uint32_t);
    auto update = reinterpret_cast<Update>(dlsym(lib, "transaction_15"));
    ASSERT_NE(update, nullptr);
    char message[256] = "";
    int failed = velta_kernel_guarded_call(
        [](void* fn) {
            const uint8_t none[1] = {0};
            reinterpret_cast<Update>(fn)(kernel_trace::image(), none, 0, 0, 0);
        },
        reinterpret_cast<void*>(update), message, sizeof message);
    EXPECT_EQ(failed, 0) << message;
    EXPECT_EQ(lines(), (Lines{"d0 callback nul \"\" 0 0"}));
    dlclose(lib);
}

// ---- Range readers --------------------------------------------------------------------

// The 26-byte net with the ranges 0..0, 1..22 and 23..25 (holding 23..23 and
// 24..24, the reader of 23..23 being the reader of 1..22): its plain reader
// and the port net's reader before the store and forwarding, the range
// readers after, each range examined only where the span reaches it and its
// inner ranges only when it changed. Steps in order; each row starts from
// the state the rows above left.
TEST_F(NetProtocol, RangeReadersWakeWhereTheSpanChanged) {
    struct Row {
        const char* what;
        uint32_t first;
        const char* bytes;
        Lines update;        // delta 1
        const char* value;   // the net afterwards
        const char* port;    // its port net
    };
    const Lines kRunPlain = {"d1 run top.r_plain", "d1 run sink.watch"};
    const Row kRows[] = {
        {"byte 23 alone",
         23,
         "1",
         {"d1 wake top.r_plain", "d1 propagate bus26 -> bus26_port \"1\" 23 1", "d1 wake sink.watch",
          "d1 cmp 23..25 over 23..23 = 1", "d1 wake top.r23_25", "d1 cmp 23..23 over 23..23 = 1",
          "d1 wake top.r1_22", "d1 run top.r_plain", "d1 run sink.watch", "d1 run top.r23_25", "d1 run top.r1_22"},
         "00000000000000000000000100",
         "UUUUUUUUUUUUUUUUUUUUUUU1UU"},
        {"bytes 22..23, only 22 changed",
         22,
         "11",
         {"d1 wake top.r_plain", "d1 propagate bus26 -> bus26_port \"11\" 22 2", "d1 wake sink.watch",
          "d1 cmp 1..22 over 22..23 = 1", "d1 wake top.r1_22", "d1 cmp 23..25 over 22..23 = 0", "d1 run top.r_plain",
          "d1 run sink.watch", "d1 run top.r1_22"},
         "00000000000000000000001100",
         "UUUUUUUUUUUUUUUUUUUUUU11UU"},
        {"byte 24 alone",
         24,
         "H",
         {"d1 wake top.r_plain", "d1 propagate bus26 -> bus26_port \"H\" 24 1", "d1 wake sink.watch",
          "d1 cmp 23..25 over 24..24 = 1", "d1 wake top.r23_25", "d1 cmp 24..24 over 24..24 = 1", "d1 wake top.r24",
          "d1 run top.r_plain", "d1 run sink.watch", "d1 run top.r23_25", "d1 run top.r24"},
         "000000000000000000000011H0",
         "UUUUUUUUUUUUUUUUUUUUUU11HU"},
        {"byte 0 alone",
         0,
         "1",
         {"d1 wake top.r_plain", "d1 propagate bus26 -> bus26_port \"1\" 0 1", "d1 wake sink.watch",
          "d1 cmp 0..0 over 0..0 = 1", "d1 wake top.r0", "d1 run top.r_plain", "d1 run sink.watch", "d1 run top.r0"},
         "100000000000000000000011H0",
         "1UUUUUUUUUUUUUUUUUUUUU11HU"},
        {"the whole net, unchanged", 0, "100000000000000000000011H0", {}, "100000000000000000000011H0",
         "1UUUUUUUUUUUUUUUUUUUUU11HU"},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        drive("go26", r.first, r.bytes);
        EXPECT_EQ(lines(kProtocol), r.update);
        EXPECT_EQ(image_text(nets::bus26::value, 26), r.value);
        EXPECT_EQ(image_text(ports::bus26_port::value, 26), r.port);
        // The port's reader sees the event the port net's function made.
        if (!r.update.empty()) {
            EXPECT_EQ(lines({"event"}), (Lines{"d1 event sink.a = 1"}));
        }
    }
}

// A process named twice in one update, as plain reader and as the reader of
// 1..7, is woken twice and runs once.
TEST_F(NetProtocol, ProcessWokenTwiceInOneUpdateRunsOnce) {
    drive("go8", 3, "1");
    EXPECT_EQ(lines(kProtocol), (Lines{"d1 wake top.q8", "d1 propagate bus8 -> bus8_port \"1\" 3 1",
                                       "d1 cmp 1..7 over 3..3 = 1", "d1 wake top.q8", "d1 run top.q8"}));
    EXPECT_EQ(image_text(ports::bus8_port::value, 8), "UUU1UUUU");
    // Byte 0 lies outside 1..7: one wake, and the range is not examined.
    drive("go8", 0, "1");
    EXPECT_EQ(lines(kProtocol),
              (Lines{"d1 wake top.q8", "d1 propagate bus8 -> bus8_port \"1\" 0 1", "d1 run top.q8"}));
    EXPECT_EQ(image_text(ports::bus8_port::value, 8), "1UU1UUUU");
}

// ---- Callback nets and the procedure call ----------------------------------------------

// A change of bytes 2..3 of the callback net: only they are reported, copied
// into the previous value and forwarded.
TEST_F(NetProtocol, CallbackNetKeepsAndForwardsOnlyTheChangedSpan) {
    auto road = [](const std::string& v) {
        const std::string s = "\"" + v + "\" 2 2";
        return Lines{"d1 wake top.pcall",      "d1 callback cb8 " + s,
                     "d1 dynamic cb8 " + s,    "d1 propagate cb8 -> cb8_port " + s,
                     "d1 callback cb8 " + s,   "d1 run top.pcall"};
    };
    drive("go_cb", 2, "HL");
    EXPECT_EQ(lines(kProtocol), road("HL"));
    EXPECT_EQ(image_text(nets::cb8::value, 8), "00HL0000");
    EXPECT_EQ(image_text(nets::cb8::previous, 8), "00000000");
    EXPECT_EQ(image_text(ports::cb8_port::value, 8), "UUHLUUUU");

    drive("go_cb", 0, "11111111");
    EXPECT_EQ(image_text(nets::cb8::previous, 8), "00HL0000");
    drive("go_cb", 2, "01");
    EXPECT_EQ(lines(kProtocol), road("01"));
    EXPECT_EQ(image_text(nets::cb8::value, 8), "11011111");
    EXPECT_EQ(image_text(nets::cb8::previous, 8), "00110000");
    EXPECT_EQ(image_text(ports::cb8_port::value, 8), "11011111");
    // The procedure saw the event and read the previous value as the last value.
    EXPECT_EQ(sim_.examine("ev"), "1000");
    EXPECT_EQ(sim_.examine("last_a"), "00110000");
}

// The procedure call is woken by the callback net only while its waiting
// flag is 1.
TEST_F(NetProtocol, ProcedureCallIsWokenOnlyWhileItWaits) {
    const uint8_t* waiting = kernel_trace::image() + layout::instances::top::process::pcall + 0x4D;
    ASSERT_EQ(*waiting, 1);
    step({{"hold", "1"}});
    ASSERT_EQ(*waiting, 0);
    drive("go_cb", 0, "1");
    EXPECT_EQ(lines({"wake", "run"}), Lines{});
    EXPECT_EQ(image_text(nets::cb8::value, 8), "10000000");
    EXPECT_EQ(sim_.examine("ev"), "0000");

    step({{"hold", "0"}});
    ASSERT_EQ(*waiting, 1);
    drive("go_cb", 0, "0");
    EXPECT_EQ(lines({"wake", "run"}), (Lines{"d1 wake top.pcall", "d1 run top.pcall"}));
    EXPECT_EQ(sim_.examine("ev"), "1000");
    EXPECT_EQ(*waiting, 1);
}

// Events and last values through signal parameters, for a callback net, a
// port net updated by its own function (reached through a table of two) and
// a net the kernel updates.
TEST_F(NetProtocol, SignalParametersSeeEventsAndLastValuesOfEveryKindOfNet) {
    struct Row {
        const char* what;
        void (*act)(NetProtocol&);
        const char* ev;
        const char* last_a;
        const char* last_b;
        const char* last_c;
    };
    const Row kRows[] = {
        {"callback net", [](NetProtocol& t) { t.drive("go_cb", 0, "1"); }, "1000", "00000000", "UUUU", "0"},
        {"port net", [](NetProtocol& t) { t.drive("go_fan", 1, "11"); }, "0100", "00000000", "UUUU", "0"},
        {"kernel-updated net", [](NetProtocol& t) { t.step({{"kin", "1"}}); }, "0010", "00000000", "UUUU", "0"},
        {"callback net again", [](NetProtocol& t) { t.drive("go_cb", 0, "0"); }, "1000", "10000000", "UUUU", "0"},
    };
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        r.act(*this);
        // One run of the procedure call, whichever net woke it.
        Lines runs = lines({"run"});
        EXPECT_EQ(std::count_if(runs.begin(), runs.end(),
                                [](const std::string& l) { return l.ends_with(" run top.pcall"); }),
                  1);
        EXPECT_EQ(sim_.examine("ev"), r.ev);
        EXPECT_EQ(sim_.examine("last_a"), r.last_a);
        EXPECT_EQ(sim_.examine("last_b"), r.last_b);
        EXPECT_EQ(sim_.examine("last_c"), r.last_c);
    }
}

// A table of port nets: each port net's function runs with the same span.
TEST_F(NetProtocol, TableOfPortNetsTakesTheSameSpan) {
    drive("go_fan", 1, "11");
    EXPECT_EQ(lines(kProtocol), (Lines{"d1 wake top.fan_watch", "d1 propagate_multiple fan -> fan_a fan_b \"11\" 1 2",
                                       "d1 wake top.pcall", "d1 run top.fan_watch", "d1 run top.pcall"}));
    EXPECT_EQ(sim_.examine("fan_a"), "U11U");
    EXPECT_EQ(sim_.examine("fan_b"), "U11U");
}

// ---- Immediate readers ------------------------------------------------------------------

// The immediate reader is woken (in the same delta, after the update) only
// while its immediate-wake flag is 1; it sets the flag from arm at the end of
// every run.
TEST_F(NetProtocol, ImmediateReaderIsWokenOnlyWhileItsFlagIsOne) {
    const uint8_t* flag = kernel_trace::image() + layout::instances::top::process::imm_reader + 0x4C;
    ASSERT_EQ(*flag, 0);
    const std::string zeros(15, '0');
    step({{"imm16", zeros + "1"}});
    EXPECT_EQ(lines(kProtocol),
              (Lines{"d0 cmp 0..15 over 0..15 = 1", "d0 wake top.imm_range", "d0 run top.imm_range"}));
    step({{"imm1", "1"}});
    EXPECT_EQ(lines(), Lines{});
    EXPECT_EQ(sim_.examine("imm_seen"), zeros + "0");

    step({{"arm", "1"}});
    ASSERT_EQ(*flag, 1);
    step({{"imm16", "1" + zeros}});
    EXPECT_EQ(lines(), (Lines{"d0 immediate top.imm_reader", "d0 cmp 0..15 over 0..15 = 1", "d0 wake top.imm_range",
                              "d0 run top.imm_reader", "d0 event top.imm16 = 1", "d0 run top.imm_range"}));
    // It ran after the update function had stored the new value.
    EXPECT_EQ(sim_.examine("imm_seen"), "1" + zeros);
    step({{"imm1", "0"}});
    EXPECT_EQ(lines(), (Lines{"d0 immediate top.imm_reader", "d0 run top.imm_reader", "d0 event top.imm16 = 0"}));

    step({{"arm", "0"}});
    ASSERT_EQ(*flag, 0);
    step({{"imm16", zeros + "0"}, {"imm1", "1"}});
    EXPECT_EQ(lines({"immediate", "wake", "run"}), (Lines{"d0 wake top.imm_range", "d0 run top.imm_range"}));
}

// ---- The kernel's checks ------------------------------------------------------------------

// Net operations that a misbuilt library could call: each is refused with a
// message naming the net, so a propagation always ends at a port net and no
// operation reaches past a net's value.
TEST_F(NetProtocol, NetOperationsOutsideTheProtocolAreRefused) {
    struct Case {
        const char* what;
        void (*call)(uint8_t* image);
        const char* message;
    };
    static const std::vector<uint8_t> kOnes(26, 3);  // '1', which no net here holds
    const Case kCases[] = {
        {"propagation to a signal net",
         [](uint8_t* image) {
             qel_vhdl_propagate_transaction(image + nets::bus26::header, kOnes.data(), 0, 1,
                                            image + nets::cb8::header);
         },
         "propagation target cb8 is not a port net"},
        {"propagation from a port net",
         [](uint8_t* image) {
             qel_vhdl_propagate_transaction(image + ports::bus26_port::record, kOnes.data(), 0, 1,
                                            image + ports::bus8_port::record);
         },
         "port net bus26_port propagates a change"},
        {"propagation through a table to a signal net",
         [](uint8_t* image) {
             static const uint32_t kTable[] = {ports::fan_a::record, nets::imm16::header};
             qel_vhdl_propagate_transaction_multiple(image + nets::fan::header, kOnes.data(), 0, 4, kTable, 2);
         },
         "propagation target imm16 is not a port net"},
        {"propagation past the net's end",
         [](uint8_t* image) {
             qel_vhdl_propagate_transaction(image + nets::bus8::header, kOnes.data(), 6, 3,
                                            image + ports::bus8_port::record);
         },
         "propagation on bytes 6..8 of net bus8 of size 8"},
        {"event callback past the net's end",
         [](uint8_t* image) { qel_vhdl_event_callback(image + nets::cb8::header, kOnes.data(), 8, 1); },
         "event callback on bytes 8..8 of net cb8 of size 8"},
        {"dynamic transaction past the net's end",
         [](uint8_t* image) { qel_dynamic_transaction_vhdl(image + nets::clk::header, kOnes.data(), 0, 2); },
         "dynamic transaction on bytes 0..1 of net clk of size 1"},
        {"event callback on something else",
         [](uint8_t* image) { qel_vhdl_event_callback(image + nets::cb8::value, kOnes.data(), 0, 1); },
         "is not a net header of the design"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        char message[256] = "";
        auto call = [](void* fn) { reinterpret_cast<void (*)(uint8_t*)>(fn)(kernel_trace::image()); };
        EXPECT_EQ(velta_kernel_guarded_call(call, reinterpret_cast<void*>(c.call), message, sizeof message), 1);
        EXPECT_NE(std::string(message).find(c.message), std::string::npos) << message;
    }
    // Nothing was forwarded on the way, not even to the table's good target.
    EXPECT_EQ(sim_.examine("fan_a"), "UUUU");
    EXPECT_EQ(sim_.examine("bus8_port"), "UUUUUUUU");
    EXPECT_EQ(lines({"wake", "run"}), Lines{});
}

// The overlap of a span with a range, compared byte by byte in the two copies
// of the span; an empty span overlaps nothing.
TEST_F(NetProtocol, OverlapCompareLooksOnlyWhereSpanAndRangeMeet) {
    struct Case {
        uint32_t offset;
        const char* old_bytes;
        const char* new_bytes;
        uint32_t low, high;
        int32_t result;
    };
    const Case kCases[] = {
        {22, "01", "11", 23, 25, 0},  // the change at 22 lies before the range
        {22, "01", "11", 1, 22, 1},
        {22, "01", "00", 1, 22, 0},   // the change at 23 lies after it
        {4, "0000", "0001", 0, 7, 1},  // a range holding the whole span
        {4, "0000", "0100", 5, 5, 1},  // a range inside the span
        {4, "0000", "1011", 5, 5, 0},
        {10, "1", "0", 0, 9, 0},       // a range that ends before the span
        {0, "", "", 0, 15, 0},         // an empty span at 0: its last wraps
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.offset) + " " + c.new_bytes + " over " + std::to_string(c.low) + ".." +
                     std::to_string(c.high));
        auto old_copy = velta::test_host::level_bytes(c.old_bytes), new_bytes = velta::test_host::level_bytes(c.new_bytes);
        const uint32_t length = static_cast<uint32_t>(old_copy.size());
        EXPECT_EQ(qel_vhdl_cmp_overlapping_netrange(old_copy.data(), new_bytes.data(), length, c.offset,
                                                    c.offset + length - 1, c.low, c.high),
                  c.result);
    }
}

}  // namespace
