// Generated net update functions: readers, ranges and targets derived from
// the netlist, the emitted templates, and the descriptions the build refuses.
#include <gtest/gtest.h>

#include <functional>

#include "kernel/design/layout.h"
#include "kernel/design/net_functions.h"

namespace {

using namespace velta::design;

// A parent whose signal bus (8 elements) is read whole by `whole`, in its
// first half by `half` and its first element by `first`, and, with `port`,
// handed to a child through a port net; the child reads its 4-element port,
// which takes elements 2..5 of the bus. A concurrent procedure call reads
// `flag`, and a copy that wakes immediately reads `wide`.
struct Fixture {
    // Each Fixture builds its own Design, so every case in the refusal table starts from the same
    // netlist and no declared function or extra instance carries over into the next case.
    Design d{"x", "mX_topH"};
    // port chooses how the child's port reaches the bus: true puts a separate port net c_a between
    // them, false connects the port straight to top.bus; any case that names c_a must pass true.
    explicit Fixture(bool port = false) {
        Unit& top = d.unit("top");
        top.port("clk", Type::std_logic())
            .signal("bus", Type::downto(7, 0))
            .signal("flag", Type::std_logic())
            .signal("wide", Type::downto(15, 0))
            .signal("out", Type::std_logic());
        // whole reads every element of bus, so it becomes a plain reader of the net rather than a
        // range reader.
        top.process("whole", "execute_20").reads({"bus"}).drives("out");
        // The last two arguments are the first element and the element count; the plan records the
        // inclusive end, so (0, 4) becomes the range 0..3.
        top.process("half", "execute_12").reads_range("bus", 0, 4);
        // (0, 1) gives the range 0..0, which lies inside half's 0..3; nested ranges like these are
        // accepted, while partly overlapping ones are refused.
        top.process("first", "execute_14").reads_range("bus", 0, 1);
        // waits_in_call makes call a waiting reader, and because it also reads clk, the clock's
        // Callback lists call ahead of the plain reader tick.
        top.process("call", "execute_16").waits_in_call().reads({"flag", "clk"});
        // copy is the one immediate reader of top.wide, which is what an ImmediateWake function on
        // that net requires.
        top.process("copy", "execute_18").wakes_immediately().reads({"wide"});
        top.process("tick", "execute_10").reads({"clk"});
        Unit& child = d.unit("child");
        // The port has 4 elements, and sink is its only reader; that is why c_a's PortWake must
        // wake exactly one reader and expect_count(2) is refused.
        child.port("a", Type::downto(3, 0));
        child.process("sink", "execute_30").reads({"a"});
        // top is placed with no parent, and c is then placed under it by name.
        d.instance("top", "top");
        d.instance("c", "child", "top");
        d.net("clk", 1);
        // Connecting top's clk port to the net clk makes top.clk another name for the same net;
        // declaring functions on both clk and top.clk is therefore refused as two functions on one
        // net.
        d.connect("top", "clk", "clk");
        if (port) {
            // The port net c_a mirrors the whole of top.bus, so its size is 8 elements and not the
            // child's 4.
            d.port_net_of("c_a", "top.bus");
            // Offset 2 places the 4-element port a over elements 2..5 of the 8-element bus.
            d.connect("c", "a", "c_a", 2);
        } else {
            d.connect("c", "a", "top.bus", 2);
        }
    }
};

TEST(NetFunctions, ReadersRangesAndTargetsComeFromTheNetlist) {
    Fixture f(true);
    // The expected list names whole by its export, execute_20, and the other readers by instance
    // path. Declaring this function also gives c_a the forwarding source that its PortWake
    // requires.
    f.d.net_function("top.bus", 7, NetTemplate::RangeWake).expect({"execute_20", "top.half", "top.first"});
    f.d.net_function("c_a", 8, NetTemplate::PortWake).expect({"c.sink"});
    // call is listed first because waiting readers are woken before plain ones.
    f.d.net_function("clk", 9, NetTemplate::Callback).expect({"top.call", "top.tick"});
    f.d.net_function("top.wide", 11, NetTemplate::ImmediateWake);
    // The plans come back in the order the functions were declared, so plans[0] is top.bus and
    // plans[2] is clk.
    const auto plans = plan_net_functions(f.d);
    ASSERT_EQ(plans.size(), 4u);
    const Layout& l = f.d.layout();

    // Only whole is a plain reader of the bus; half and first show up only in the range list.
    const PlannedFunction& bus = plans[0];
    ASSERT_EQ(bus.readers.size(), 1u);
    EXPECT_EQ(bus.readers[0].name, "top.whole");
    ASSERT_EQ(bus.ranges.size(), 2u);  // container first: 0..3, then 0..0 inside it
    EXPECT_EQ(bus.ranges[0].name, "top.half");
    EXPECT_EQ(bus.ranges[0].high, 3u);
    EXPECT_EQ(bus.ranges[1].name, "top.first");
    EXPECT_EQ(bus.ranges[1].high, 0u);
    // The bus's single target is the port net it forwards changes to.
    ASSERT_EQ(bus.targets.size(), 1u);
    EXPECT_EQ(l.nets[bus.targets[0]].name, "c_a");
    EXPECT_EQ(l.nets[bus.targets[0]].size, 8u);  // a port net mirrors its whole source

    // The waiting reader is woken before the plain one, and the clock keeps
    // its previous value.
    EXPECT_EQ(plans[2].readers[0].wake, WakeKind::Waiting);
    EXPECT_NE(l.nets[l.net_index.at("clk")].previous, 0u);

    // Each plan is rendered as one VELTA_NET_UPDATE line, whose template arguments are layout
    // addresses and process object numbers printed in hex.
    const std::string source = net_functions_source(f.d);
    // process_object returns the number that the emitted Readers and Ranges entries use for each
    // process.
    const uint32_t whole = l.process_object("top", "whole"), half = l.process_object("top", "half"),
                   first = l.process_object("top", "first");
    char expected[256];
    // For transaction 7 the expected text is: the net's value address, whole as a plain reader,
    // c_a's header as the target, then the ranges as range(low, high, object) in container-first
    // order.
    snprintf(expected, sizeof expected,
             "VELTA_NET_UPDATE(7, RangeWake<0x%x, Readers<plain(0x%x)>, Target<0x%x>, Ranges<range(0, 3, 0x%x), "
             "range(0, 0, 0x%x)>>)",
             l.nets[bus.net].value, whole, l.nets[bus.targets[0]].header, half, first);
    EXPECT_NE(source.find(expected), std::string::npos) << source;
    // Only the prefix is checked here, so top.wide's template arguments are left unchecked.
    EXPECT_NE(source.find("VELTA_NET_UPDATE(11, ImmediateWake<"), std::string::npos) << source;
    // NoForward appears because clk has no port-net target to forward its changes to.
    snprintf(expected, sizeof expected, "Callback<0x%x, 1, Readers<waiting(0x%x), plain(0x%x)>, NoForward>",
             l.nets[l.net_index.at("clk")].value, l.process_object("top", "call"), l.process_object("top", "tick"));
    EXPECT_NE(source.find(expected), std::string::npos) << source;
}

TEST(NetFunctions, PlainReadersWakeInProcessOrderUnlessOrdered) {
    // Two instances of one unit whose processes both read the clock: by
    // default by export number (a's and b's execute_10 before their
    // execute_16), else as ordered, an instance standing for its readers.
    Fixture f;
    // A second top instance adds its own call and tick, so once top2's clk is connected the clock
    // net has four readers.
    f.d.instance("top2", "top");
    f.d.connect("top2", "clk", "clk");
    // A reference to the function is kept so that a wake order can be set on it after the default
    // order has been checked.
    auto& fn = f.d.net_function("clk", 9, NetTemplate::Callback);
    // The net is planned again on every call, so a change made through fn.wake_order shows up in
    // the next result.
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto* r : plan_net_functions(f.d)[0].wakes()) out.push_back(r->name);
        return out;
    };
    // The waiting calls come first, top before top2; the plain ticks follow in the default order,
    // again top before top2.
    EXPECT_EQ(names(), (std::vector<std::string>{"top.call", "top2.call", "top.tick", "top2.tick"}));
    // Naming the instance top2 stands for all of its plain readers, so top2.tick moves ahead of
    // top.tick, while the waiting calls keep their place in front.
    fn.wake_order({"top2", "top.tick"});
    EXPECT_EQ(names(), (std::vector<std::string>{"top.call", "top2.call", "top2.tick", "top.tick"}));
}

TEST(NetFunctions, ANullVectorsNetWakesItsReaders) {
    // A concurrent procedure call reads a null vector (a net of no bytes):
    // the net's function names it, though no transaction ever changes it.
    Fixture f;
    Unit& u = f.d.unit("call");
    // downto(-1, 0) has no elements, which gives a net of zero bytes.
    u.signal("none", Type::downto(-1, 0));
    u.process("pack", "execute_50").waits_in_call().reads({"none"});
    // k has no parent instance, and the fixture's own nets have no functions declared here, so
    // k.none's function is the only plan.
    f.d.instance("k", "call");
    f.d.net_function("k.none", 13, NetTemplate::Callback).expect({"k.pack"});
    const auto plans = plan_net_functions(f.d);
    ASSERT_EQ(plans.size(), 1u);
    ASSERT_EQ(plans[0].readers.size(), 1u);
    EXPECT_EQ(plans[0].readers[0].wake, WakeKind::Waiting);
    const std::string source = net_functions_source(f.d);
    // A Callback is emitted for the empty net as well, so its reader is still named in the
    // generated source.
    EXPECT_NE(source.find("VELTA_NET_UPDATE(13, Callback<"), std::string::npos) << source;
}

TEST(NetFunctions, DescriptionsThatDoNotFitAreRefused) {
    struct Case {
        const char* what;
        std::function<void(Design&)> declare;
        std::string message;
        // port picks the fixture variant that has the c_a port net; the cases that name c_a set
        // it.
        bool port = false;
    };
    const std::vector<Case> cases = {
        {"wrong reader list",
         [](Design& d) { d.net_function("clk", 9, NetTemplate::Callback).expect({"top.tick", "top.call"}); },
         "transaction_9 (net clk, callback) must wake top.tick, top.call in this order; the description gives "
         "top.call (execute_16, waiting), top.tick (execute_10)"},
        {"wrong reader count",
         [](Design& d) {
             // The bus gets a RangeWake first so that c_a has a forwarding source; this leaves the
             // reader count as the only thing wrong.
             d.net_function("top.bus", 7, NetTemplate::RangeWake);
             d.net_function("c_a", 8, NetTemplate::PortWake).expect_count(2);
         },
         "transaction_8 (net c_a, port-wake) must wake 2 readers; the description gives 1: c.sink (execute_30)",
         true},
        {"port store with a reader",
         [](Design& d) {
             // With the forwarding source in place, the refusal comes only from c.sink reading a
             // net declared port-store.
             d.net_function("top.bus", 7, NetTemplate::RangeWake);
             d.net_function("c_a", 8, NetTemplate::PortStore);
         },
         "transaction_8 (net c_a, port-store): a port-store net has no readers", true},
        {"forwarding net with a range reader",
         [](Design& d) { d.net_function("top.bus", 7, NetTemplate::WakeAndPropagate); },
         "a wake-and-propagate net has plain readers; the description gives 1 plain, 0 immediate, 0 waiting and 2 "
         "range readers and 1 port-net targets",
         true},
        {"propagate without its target", [](Design& d) { d.net_function("top.out", 7, NetTemplate::Propagate); },
         "a propagate net forwards to one port net"},
        {"immediate net with a plain reader", [](Design& d) { d.net_function("clk", 7, NetTemplate::ImmediateWake); },
         "an immediate-wake net has one immediate reader"},
        {"signal net with a port template", [](Design& d) { d.net_function("top.out", 7, NetTemplate::PortStore); },
         "a port-store function belongs to a port net"},
        {"port net without a forwarding source", [](Design& d) { d.net_function("c_a", 8, NetTemplate::PortWake); },
         "port net c_a mirrors top.bus, which has no generated update function to forward its changes", true},
        {"wake order missing a reader",
         [](Design& d) {
             d.instance("top2", "top");
             d.connect("top2", "clk", "clk");
             // The order lists top.tick but not top2.tick; waiting readers such as the calls are
             // not part of a wake order, so only the missing plain reader is reported.
             d.net_function("clk", 9, NetTemplate::Callback).wake_order({"top.tick"});
         },
         "its wake order leaves out the reader top2.tick"},
        {"wake order naming a stranger",
         [](Design& d) { d.net_function("clk", 9, NetTemplate::Callback).wake_order({"c.sink"}); },
         "its wake order names c.sink, which is not a plain reader of the net"},
        {"two functions on one net",
         [](Design& d) {
             d.net_function("clk", 9, NetTemplate::Callback);
             // top.clk is connected to clk, so these two declarations land on one net.
             d.net_function("top.clk", 10, NetTemplate::Callback);
         },
         "has two update functions: transaction_9 and transaction_10"},
        {"ranges that overlap without nesting",
         [](Design& d) {
             Unit& u = d.unit("v");
             u.signal("s", Type::downto(7, 0));
             u.process("p", "execute_40").reads_range("s", 0, 4);
             // p covers 0..3 and q covers 2..5: they share elements 2 and 3 but neither holds the
             // other, unlike half and first in the fixture.
             u.process("q", "execute_41").reads_range("s", 2, 4);
             d.instance("v1", "v");
             d.net_function("v1.s", 12, NetTemplate::RangeWake);
         },
         "the reader ranges 0..3 (v1.p) and 2..5 (v1.q) overlap without one holding the other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case keeps one case's declarations out of the next.
        Fixture f(c.port);
        c.declare(f.d);
        try {
            // Planning must throw a DescriptionError; if it returns normally, the case is reported
            // as accepted.
            plan_net_functions(f.d);
            ADD_FAILURE() << "accepted";
        } catch (const DescriptionError& e) {
            // Only a substring is matched, so the thrown text may carry more context around the
            // expected message.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(NetFunctions, ExportsHeaderNamesEveryProcessAndSubprogram) {
    Fixture f;
    // child2 is never instantiated, yet the header must still define its subprogram and its
    // process.
    f.d.unit("child2").subprogram("length", "lib_a_12_34_sub_56").process("run", "execute_99");
    const std::string h = exports_header(f.d);
    // The unit and member names are joined by a double underscore, and each process also gets a
    // KNOWN define set to 1.
    for (const char* line : {"#define VELTA_PROC_top__whole execute_20\n", "#define VELTA_KNOWN_top__whole 1\n",
                             "#define VELTA_SUB_child2__length lib_a_12_34_sub_56\n",
                             "#define VELTA_PROC_child2__run execute_99\n"}) {
        EXPECT_NE(h.find(line), std::string::npos) << line;
    }
}

}  // namespace
