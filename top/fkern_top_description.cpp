#include "top/fkern_top.h"

#include "frame/fkern_numbers.h"
#include "top/root_unit.h"
#include "top/stream_stage_unit.h"

namespace velta::fkern {

namespace {

std::string ex(int32_t n) { return "execute_" + std::to_string(n); }

// The root's packing process, its first split process and the stream stage's
// first process (the flag register; the stage's six are consecutive).
struct TopNumbers {
    int32_t pack, first_split, first_stage;
};
TopNumbers top_numbers(Variant v) {
    switch (v) {
    case Variant::A: return {10703, 10711, 10705};
    case Variant::B: return {10697, 10705, 10699};
    case Variant::C: return {10645, 10653, 10647};
    }
    return {};
}

// The first of the controller's registers: the state register.
int32_t first_controller_register(Variant v) { return v == Variant::C ? 10588 : 10595; }

}  // namespace

uint32_t input_channels(Variant v) { return v == Variant::A ? 4 : 3; }
uint32_t output_channels(Variant v) { return v == Variant::A ? 4 : v == Variant::B ? 5 : 2; }

std::vector<std::string> root_clock_readers(Variant v) {
    // Table ROM read registers, table kernel registers, add/subtract cores'
    // outer units, controller registers, stream stage flag register.
    std::vector<int32_t> numbers;
    auto range = [&](int32_t first, int32_t last) {
        for (int32_t n = first; n <= last; ++n) numbers.push_back(n);
    };
    switch (v) {
    case Variant::A:
        numbers = {95, 100};
        range(670, 676);
        numbers.insert(numbers.end(), {3108, 3117, 5211, 5218});
        range(10595, 10609);
        numbers.push_back(10705);
        break;
    case Variant::B:
        numbers = {95, 100};
        range(670, 676);
        numbers.insert(numbers.end(), {3106, 3113, 5209, 5218});
        range(10595, 10607);
        numbers.push_back(10699);
        break;
    case Variant::C:
        numbers = {93, 98};
        range(667, 673);
        numbers.insert(numbers.end(), {3103, 3110, 5204, 5211});
        range(10588, 10597);
        numbers.push_back(10647);
        break;
    }
    std::vector<std::string> names;
    for (int32_t n : numbers) names.push_back(ex(n));
    return names;
}

std::vector<std::string> top_clock_readers(Variant v) {
    std::vector<std::string> names;
    const int32_t first = first_controller_register(v);
    for (const std::string& name : root_clock_readers(v))
        if (std::stoi(name.substr(name.find('_') + 1)) >= first) names.push_back(name);
    return names;
}

design::NetFunction& describe_fkern_top(design::Design& d, Variant v) {
    using design::Dir;
    using design::Type;
    const Type sl1 = Type::std_logic();
    const Type w32 = Type::downto(31, 0);
    const uint32_t inputs = input_channels(v), outputs = output_channels(v);
    const TopNumbers n = top_numbers(v);
    auto k_name = [](const char* prefix, uint32_t k, const char* suffix = "") {
        return prefix + std::to_string(k) + suffix;
    };

    // Root: the harness fields carry the input channels' data; every other
    // controller port is a root port.
    top::RootShape root;
    std::vector<std::string> root_inputs = {"rst", "start", "ce"};
    for (uint32_t k = 0; k < inputs; ++k) {
        root.field_widths.push_back(32);
        root.split_exports.push_back(ex(n.first_split + static_cast<int32_t>(k)));
        root_inputs.push_back(k_name("in", k, "_valid"));
    }
    std::vector<std::string> root_outputs = {"done", "idle", "ready"};
    root.ports.push_back({"clk", sl1});
    for (const auto& p : root_inputs) root.ports.push_back({p, sl1});
    for (const auto& p : root_outputs) root.ports.push_back({p, sl1});
    for (uint32_t k = 0; k < outputs; ++k) {
        root.ports.push_back({k_name("out", k), w32});
        root.ports.push_back({k_name("out", k, "_valid"), sl1});
        root_outputs.push_back(k_name("out", k));
        root_outputs.push_back(k_name("out", k, "_valid"));
    }
    for (const char* p : {"accept", "armed_next"}) {
        root.ports.push_back({p, sl1});
        root_outputs.push_back(p);
    }
    root.pack_export = ex(n.pack);
    top::describe_root(d, root);
    const int32_t s = n.first_stage;
    top::describe_stream_stage(d, 32 * inputs, {ex(s), ex(s + 1), ex(s + 2), ex(s + 3), ex(s + 4), ex(s + 5)});

    d.instance("root", "root");
    d.instance("stage", "stream_stage", "root");
    d.instance("ctl", "controller", "root");

    // The global clock: the one net of the top level the library updates.
    d.net("clk", 1);
    design::NetFunction& clock =
        d.net_function("clk", static_cast<uint32_t>(global_clock_net_number(v)), design::NetTemplate::Callback);
    d.connect("root", "clk", "clk");

    // Stream stage: the harness passes through it; its flag register runs on
    // the controller's clock, reset and enable; a start request arms the
    // transfer (s6), a completed transaction re-arms the flag (s7), reset
    // blocks it (s4); its two flag outputs are top-level ports.
    d.connect("stage", "clk", "root.clk");
    d.connect("stage", "rst", "root.rst");
    d.connect("stage", "enable", "root.ce");
    d.connect("stage", "s4", "root.rst");
    d.connect("stage", "data_in", "root.packed_bus");
    d.connect("stage", "s6", "root.start");
    d.connect("stage", "s7", "root.done");
    d.connect("stage", "data_out", "root.returned_bus");
    d.connect("stage", "s9", "root.accept");
    d.connect("stage", "s10", "root.armed_next");

    // Controller: its data inputs from the harness's output fields, every
    // other port on the root's port of its role.
    for (const char* p : {"clk", "rst", "start", "done", "idle", "ready"}) d.connect("ctl", p, std::string("root.") + p);
    d.connect("ctl", "enable", "root.ce");
    for (uint32_t k = 0; k < inputs; ++k) {
        d.connect("ctl", k_name("in", k, "_data"), k_name("root.field_out_", k));
        d.connect("ctl", k_name("in", k, "_valid"), k_name("root.in", k, "_valid"));
    }
    for (uint32_t k = 0; k < outputs; ++k) {
        d.connect("ctl", k_name("out", k, "_data"), k_name("root.out", k));
        d.connect("ctl", k_name("out", k, "_valid"), k_name("root.out", k, "_valid"));
    }

    // What a host sees.
    d.top_port("clk", Dir::In, "clk");
    for (const auto& p : root_inputs) d.top_port(p, Dir::In, "root." + p);
    for (uint32_t k = 0; k < inputs; ++k) d.top_port(k_name("in", k), Dir::In, k_name("root.field_in_", k));
    for (const auto& p : root_outputs) d.top_port(p, Dir::Out, "root." + p);
    return clock;
}

}  // namespace velta::fkern
