// Description of the test design net_protocol: nets updated by library
// functions of every template, run by the real kernel.
//
// - A clock tree: the root clock net (driven by the host), a core clock
//   copied from it by a process with a zero-delay assignment, and a slice
//   clock assigned from the core clock by a clock input stage with delay 0
//   and inertial rejection; two registers on the slice clock.
// - Span nets: four process drivers assign the bytes span_first ..
//   span_first + span_len - 1 of bus_in to a net at that offset, each when its
//   go port toggles. Their nets: a 26-byte net with reader ranges 0..0, 1..22,
//   23..25 holding 23..23 and 24..24, forwarding to a port net; an 8-byte net
//   whose plain reader also reads the range 1..7; an 8-byte callback net with
//   a waiting reader and a port net; a 4-byte net forwarding to a table of two
//   port nets.
// - Immediate readers: a 1-byte and a 16-byte net (the latter with a range
//   reader) whose immediate reader arms its own flag only while arm is '1'.
// - A concurrent procedure call with four in signal parameters (the callback
//   net, a port net's signal, a kernel-updated port, a null vector on a
//   width-0 callback net) and four out signal parameters: the events it saw
//   and the last values. While hold is '1' a sibling process clears its
//   waiting flag.
//
// Observer processes report their own name each time they run.
#include "kernel/design/description.h"

using namespace velta::design;

namespace {

// The text an observer reports, named after it: "top.r_plain" is top_r_plain.
void run_text(Design& d, const std::string& instance, const std::string& process) {
    d.literal(instance + "_" + process, text(instance + "." + process));
}

// Connects top's ports and signals to the nets of the same names.
void connect_top(Design& d, std::initializer_list<const char*> names) {
    for (const char* name : names) d.connect("top", name, name);
}

}  // namespace

void velta_describe(Design& d) {
    Unit& top = d.unit("top");
    top.port("clk", Type::std_logic())
        .port("d", Type::std_logic())
        .port("span_first", Type::downto(7, 0))
        .port("span_len", Type::downto(7, 0))
        .port("bus_in", Type::downto(25, 0))
        .port("go26", Type::std_logic())
        .port("go8", Type::std_logic())
        .port("go_cb", Type::std_logic())
        .port("go_fan", Type::std_logic())
        .port("imm1", Type::std_logic())
        .port("imm16", Type::downto(15, 0))
        .port("arm", Type::std_logic(), sl("0"))
        .port("hold", Type::std_logic(), sl("0"))
        .port("kin", Type::std_logic(), sl("0"))
        .port("imm_seen", Type::downto(15, 0))
        .port("ev", Type::downto(3, 0))
        .port("last_a", Type::downto(7, 0))
        .port("last_b", Type::downto(3, 0))
        .port("last_c", Type::std_logic())
        .signal("bus26", Type::downto(25, 0))
        .signal("bus8", Type::downto(7, 0))
        .signal("cb8", Type::downto(7, 0))
        .signal("fan", Type::downto(3, 0))
        .signal("fan_b", Type::downto(3, 0))
        .signal("nul", Type::downto(-1, 0));
    top.process("drv26", "execute_1").drives("bus26").reads({"go26"});
    top.process("drv8", "execute_2").drives("bus8").reads({"go8"});
    top.process("drv_cb", "execute_3").drives("cb8").reads({"go_cb"});
    top.process("drv_fan", "execute_4").drives("fan").reads({"go_fan"});
    top.process("root_watch", "execute_5");
    top.process("r_plain", "execute_6");
    top.process("r0", "execute_7");
    top.process("r1_22", "execute_8");
    top.process("r23_25", "execute_9");
    top.process("r24", "execute_10");
    top.process("q8", "execute_11");
    top.process("fan_watch", "execute_12");
    top.process("imm_reader", "execute_13").drives("imm_seen").reads({"arm"});
    top.process("imm_range", "execute_14");
    top.process("pcall", "execute_15").drives("ev").drives("last_a").drives("last_b").drives("last_c").reads({"kin"});
    top.process("holder", "execute_16").reads({"hold"});

    Unit& core = d.unit("core");
    core.port("clk", Type::std_logic()).signal("core_clk", Type::std_logic());
    core.process("copy", "execute_20").drives("core_clk");
    core.process("core_watch", "execute_21");

    Unit& slice = d.unit("slice");
    slice.port("clk", Type::std_logic())
        .port("d", Type::std_logic())
        .port("q", Type::std_logic())
        .port("edges", Type::downto(7, 0), sl_fill(8, '0'))
        .signal("slice_clk", Type::std_logic());
    slice.field("invert", 1, 1, {0});
    slice.process("stage", "execute_30").drives("slice_clk");
    slice.process("reg0", "execute_31").drives("q");
    slice.process("reg1", "execute_32").drives("edges");

    Unit& sink = d.unit("sink");
    sink.port("a", Type::downto(25, 0));
    sink.process("watch", "execute_40");

    d.instance("top", "top");
    d.instance("core", "core", "top");
    d.instance("slice", "slice", "core");
    d.instance("sink", "sink", "top");

    // The clock tree.
    d.net("clk", 1).init(sl("0")).update("transaction_1").keep_previous();
    d.net("core_clk", 1).init(sl("0")).update("transaction_2").keep_previous();
    d.net("slice_clk", 1).init(sl("0")).update("transaction_3").keep_previous();
    connect_top(d, {"clk"});
    d.connect("core", "clk", "top.clk");
    d.connect("core", "core_clk", "core_clk");
    d.connect("slice", "clk", "core.core_clk");
    d.connect("slice", "d", "top.d");
    d.connect("slice", "slice_clk", "slice_clk");

    // Span nets and the port nets they forward to. The port nets start at
    // 'U' (zero bytes), the nets at '0', so a forwarded span shows.
    d.net("bus26", 26).init(sl_fill(26, '0')).update("transaction_4");
    d.port_net("bus26_port", 26).update("transaction_5");
    d.net("bus8", 8).init(sl_fill(8, '0')).update("transaction_6");
    d.port_net("bus8_port", 8).update("transaction_7");
    d.net("cb8", 8).init(sl_fill(8, '0')).update("transaction_8").keep_previous();
    d.port_net("cb8_port", 8).update("transaction_9");
    d.net("fan", 4).init(sl_fill(4, '0')).update("transaction_10");
    d.port_net("fan_a", 4).update("transaction_11");
    d.port_net("fan_b", 4).update("transaction_12");
    connect_top(d, {"bus26", "bus8", "cb8", "fan", "fan_b"});
    d.connect("sink", "a", "bus26_port");

    // Immediate readers, and the width-0 callback net.
    d.net("imm1", 1).init(sl("0")).update("transaction_13");
    d.net("imm16", 16).init(sl_fill(16, '0')).update("transaction_14");
    d.net("nul", 0).update("transaction_15").keep_previous();
    connect_top(d, {"imm1", "imm16", "nul"});

    d.package("chan_pkg", 16);
    add_std_logic_tables(d);
    add_type_records(d);
    for (const char* p : {"root_watch", "r_plain", "r0", "r1_22", "r23_25", "r24", "q8", "fan_watch", "imm_reader",
                          "imm_range", "pcall"}) {
        run_text(d, "top", p);
    }
    run_text(d, "core", "copy");
    run_text(d, "core", "core_watch");
    for (const char* p : {"stage", "reg0", "reg1"}) run_text(d, "slice", p);
    run_text(d, "sink", "watch");

    for (const char* in : {"clk", "d", "span_first", "span_len", "bus_in", "go26", "go8", "go_cb", "go_fan", "imm1",
                           "imm16", "arm", "hold", "kin"}) {
        d.top_port(in, Dir::In, std::string("top.") + in);
    }
    for (const char* out : {"imm_seen", "ev", "last_a", "last_b", "last_c"}) {
        d.top_port(out, Dir::Out, std::string("top.") + out);
    }
    d.top_port("q", Dir::Out, "slice.q");
    d.top_port("edges", Dir::Out, "slice.edges");
    for (const char* port : {"bus26_port", "bus8_port", "cb8_port", "fan_a", "fan_b"}) d.top_port(port, Dir::Out, port);
}
