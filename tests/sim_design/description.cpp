// Description of the test design sim_design: a clocked counter with reset,
// a combinational reader of it, a three-process zero-delay chain, a signal
// with two drivers, a process that ends in an unconditional wait, inertial
// and transport delays, byte-exact partial assignments by two drivers, edge
// counters on a library-updated and a kernel-updated clock, a process that
// suspends and resumes, a process woken by two signals at once, processes
// that break the kernel's rules on demand, a watcher of the resolved signal,
// two drivers of overlapping parts of one signal, an inout port that the
// design drives too, two delayed assignments to one time, aggregate
// assignments with and without a delay, several zero-delay assignments to
// one target in one run, a zero-delay assignment followed by an inertial one,
// a child instance reached through a propagating net and a port net, and a
// child whose two ports lie on different elements of one net.
#include "kernel/design/description.h"

using namespace velta::design;

void velta_describe(Design& d) {
    Unit& top = d.unit("top");
    top.port("clk", Type::std_logic())
        .port("rst", Type::std_logic())
        .port("count", Type::downto(7, 0))
        .port("count_odd", Type::std_logic())
        .port("chain_in", Type::std_logic(), sl("0"))
        .port("chain_out", Type::std_logic(), sl("0"))
        .port("d0", Type::std_logic())
        .port("d1", Type::std_logic())
        .port("wired", Type::std_logic())
        .port("once", Type::std_logic())
        .port("once_runs", Type::downto(7, 0))
        .port("pulse_in", Type::std_logic(), sl("0"))
        .port("pulse_inertial", Type::std_logic(), sl("0"))
        .port("pulse_transport", Type::std_logic(), sl("0"))
        .port("pulse_train", Type::std_logic(), sl("0"))
        .port("part_in", Type::downto(3, 0))
        .port("part_out", Type::downto(7, 0), sl("ZZZZZZZZ"))
        .port("ck2", Type::std_logic())
        .port("edges2", Type::downto(7, 0), sl("00000000"))
        .port("edges_p", Type::downto(7, 0), sl("00000000"))
        .port("step", Type::std_logic())
        .port("phase", Type::downto(1, 0))
        .port("g_in", Type::downto(1, 0))
        .port("wide", Type::downto(3, 0), sl("0000"))
        .port("pair_runs", Type::downto(7, 0), sl("00000000"))
        .port("boom", Type::std_logic())
        .port("boom_out", Type::std_logic())
        .port("leak", Type::std_logic())
        .port("osc_en", Type::std_logic())
        .port("osc_out", Type::std_logic(), sl("0"))
        .port("wired_runs", Type::downto(7, 0), sl("00000000"))
        .port("lap_a", Type::downto(2, 0))
        .port("lap_b", Type::downto(2, 0))
        .port("lap", Type::downto(3, 0))
        .port("late_in", Type::std_logic())
        .port("late_out", Type::std_logic())
        .port("pad_en", Type::std_logic())
        .port("pad", Type::std_logic())
        .port("dpart", Type::downto(3, 0))
        .port("taps", Type::downto(1, 0), sl("00"))
        .port("tap_events", Type::downto(3, 0), sl("0000"))
        .port("agg_out", Type::downto(1, 0))
        .port("span_mode", Type::downto(1, 0))
        .port("span_out", Type::downto(3, 0))
        .port("veto_in", Type::std_logic())
        .port("veto_out", Type::std_logic())
        .signal("s1", Type::std_logic(), sl("0"))
        .signal("s2", Type::std_logic(), sl("0"));
    top.field("runs", 4, 4, int_bytes(0));
    top.process("counter", "execute_2").drives("count");
    top.process("odd", "execute_3").drives("count_odd").reads({"count"});
    top.process("chain1", "execute_4").drives("s1").reads({"chain_in"});
    top.process("chain2", "execute_5").drives("s2").reads({"s1"});
    top.process("chain3", "execute_6").drives("chain_out").reads({"s2"});
    top.process("drive0", "execute_7").drives("wired").reads({"d0"});
    top.process("drive1", "execute_8").drives("wired").reads({"d1"});
    top.process("once_only", "execute_9").drives("once").drives("once_runs");
    top.process("inertial", "execute_10").drives("pulse_inertial").reads({"pulse_in"});
    top.process("transport", "execute_11").drives("pulse_transport").reads({"pulse_in"});
    top.process("train", "execute_21").drives("pulse_train").reads({"pulse_in"});
    top.process("part_low", "execute_12").drives_part("part_out", 0, 4).reads({"part_in"});
    top.process("part_high", "execute_13").drives_part("part_out", 4, 2).reads({"part_in"});
    top.process("edges", "execute_14").drives("edges2").reads({"ck2"});
    top.process("edges_param", "execute_15").drives("edges_p").reads({"ck2"});
    top.process("stepper", "execute_16").drives("phase").reads({"step"});
    top.process("pair", "execute_17").drives("pair_runs").reads({"d0", "d1"});
    top.process("bad_assignment", "execute_18").drives("boom_out").reads({"boom"});
    top.process("leaky", "execute_19").reads({"leak"});
    top.process("oscillator", "execute_22").drives("osc_out").reads({"osc_en", "osc_out"});
    top.process("wired_watch", "execute_23").drives("wired_runs").reads({"wired"});
    top.process("lap_left", "execute_24").drives_part("lap", 0, 3).reads({"lap_a"});
    top.process("lap_right", "execute_25").drives_part("lap", 1, 3).reads({"lap_b"});
    top.process("late", "execute_26").drives("late_out").reads({"late_in"});
    top.process("pad_drive", "execute_27").drives("pad").reads({"pad_en"});
    top.process("delayed_part", "execute_28").drives("dpart").reads({"part_in"});
    top.process("aggregate", "execute_30").drives("agg_out").reads({"part_in"});
    top.process("spans", "execute_31").drives("span_out").reads({"span_mode"});
    top.process("veto", "execute_32").drives("veto_out").reads({"veto_in"});

    Unit& inv = d.unit("inv");
    inv.port("a", Type::downto(1, 0)).port("y", Type::downto(1, 0));
    inv.process("invert", "execute_20").drives("y");

    // probe: its ports a and b are elements 1 and 0 of top.taps, two slots of
    // one net; it reports their events and rising edges in flags.
    Unit& probe = d.unit("probe");
    probe.port("a", Type::std_logic()).port("b", Type::std_logic()).port("flags", Type::downto(3, 0));
    probe.process("watch", "execute_29").drives("flags").reads({"a", "b"});

    d.instance("top", "top");
    d.instance("child", "inv", "top");
    d.instance("taps", "probe", "top");

    d.net("clk", 1).update("transaction_1").keep_previous();
    d.net("g_net", 2).update("transaction_2");
    d.port_net("inv_a_port", 2).update("transaction_3");
    d.connect("top", "clk", "clk");
    d.connect("top", "g_in", "g_net");
    d.connect("child", "a", "inv_a_port");
    d.connect("child", "y", "top.wide", 2);
    d.connect("taps", "a", "top.taps", 0);
    d.connect("taps", "b", "top.taps", 1);
    d.connect("taps", "flags", "top.tap_events");

    d.package("ieee_std_logic_1164", 16);
    d.resolution("ieee_p_9a7ef1cb_sub_0", "ieee_std_logic_1164");
    add_std_logic_tables(d);
    add_type_records(d);

    for (const char* in : {"clk", "rst", "chain_in", "d0", "d1", "pulse_in", "part_in", "ck2", "step", "g_in", "boom",
                           "leak", "osc_en", "lap_a", "lap_b", "late_in", "pad_en", "taps", "span_mode", "veto_in"}) {
        d.top_port(in, Dir::In, std::string("top.") + in);
    }
    for (const char* out : {"count", "count_odd", "chain_out", "wired", "once", "once_runs", "pulse_inertial",
                            "pulse_transport", "pulse_train", "part_out", "edges2", "edges_p", "phase", "wide",
                            "pair_runs", "wired_runs", "lap", "late_out", "dpart", "tap_events", "agg_out", "span_out",
                            "veto_out"}) {
        d.top_port(out, Dir::Out, std::string("top.") + out);
    }
    d.top_port("pad", Dir::InOut, "top.pad");
}
