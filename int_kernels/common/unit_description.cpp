#include "int_kernels/common/unit_description.h"

#include "top/root_unit.h"

namespace velta::ik {

using design::one_hot;

void declare_kernel_ports(design::Unit& u, std::initializer_list<KernelPort> ports) {
    using design::Type;
    for (const char* name : {"clk", "rst", "start", "done", "idle", "ready"}) u.port(name, Type::std_logic());
    bool first_operand = true;
    for (const KernelPort& p : ports) {
        const std::string name = p.name;
        if (p.kind == KernelPort::Operand) {
            u.port(name + "_in", Type::downto(p.width - 1, 0));
            if (first_operand) u.port("ce", Type::std_logic());
            first_operand = false;
            u.port(name + "_vld", Type::std_logic());
        } else {
            u.port(name, Type::downto(p.width - 1, 0));
            u.port(name + "_vld", Type::std_logic());
        }
    }
}

void describe_next_state_codes(design::Design& d, const std::string& prefix, uint32_t n) {
    for (uint32_t k = 1; k <= n; ++k) d.literal(prefix + "_q" + std::to_string(k), one_hot(n, k));
    d.literal(prefix + "_n1a", one_hot(n, 2));  // operands taken: move on
    d.literal(prefix + "_n1b", one_hot(n, 1));  // stalled or disabled: wait
    for (uint32_t k = 2; k <= n; ++k) d.literal(prefix + "_n" + std::to_string(k), one_hot(n, k % n + 1));
    d.literal(prefix + "_nx", one_hot(n, 1));  // any other code: the first state
}

void describe_kernel_top(design::Design& d, const KernelTop& top) {
    using design::Dir;
    using design::Type;
    const Type sl1 = Type::std_logic();
    auto vec = [](int32_t n) { return Type::downto(n - 1, 0); };

    // Root: the harness fields carry the operands; the kernel unit's control
    // and result ports are the root's ports.
    top::RootShape root;
    int32_t bus_width = 0;
    for (const auto& [name, width] : top.operands) {
        root.field_widths.push_back(static_cast<uint32_t>(width));
        bus_width += width;
    }
    std::vector<std::string> inputs = {"rst", "start", "ce"};
    for (const auto& [name, width] : top.operands) inputs.push_back(name + "_vld");
    std::vector<std::string> outputs = {"done", "idle", "ready"};
    root.ports.push_back({"clk", sl1});
    for (const auto& in : inputs) root.ports.push_back({in, sl1});
    for (const auto& out : outputs) root.ports.push_back({out, sl1});
    for (const auto& [name, width] : top.results) {
        root.ports.push_back({name, vec(width)});
        root.ports.push_back({name + "_vld", sl1});
        outputs.push_back(name);
        outputs.push_back(name + "_vld");
    }
    root.ports.push_back({"accept", sl1});
    root.ports.push_back({"armed_next", sl1});
    outputs.push_back("accept");
    outputs.push_back("armed_next");
    root.pack_export = top.pack_export;
    root.split_exports = top.split_exports;
    top::describe_root(d, root);
    top::describe_stream_stage(d, static_cast<uint32_t>(bus_width), top.stage);

    d.instance("root", "root");
    d.instance("stage", "stream_stage", "root");
    d.instance("kernel", "kernel", "root");

    // The global clock: the one net the library updates itself.
    d.net("clk", 1);
    d.net_function("clk", 8, design::NetTemplate::Callback).expect(top.clock_readers);
    d.connect("root", "clk", "clk");

    // Stream stage: the harness bus passes through it; its flag register runs
    // on the kernel's clock, reset and clock enable; a start request arms the
    // transfer (s6), a completed transaction re-arms the flag (s7), and reset
    // blocks it (s4). Its two flag outputs are top-level ports.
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

    // Kernel unit: every port on the root's port of the same name, except
    // the operand inputs, which come from the harness's output fields.
    auto is_operand_input = [&](const std::string& port) {
        for (const auto& [name, width] : top.operands)
            if (port == name + "_in") return true;
        return false;
    };
    for (const auto& s : d.unit_named("kernel").signals()) {
        if (s.port && !is_operand_input(s.name)) d.connect("kernel", s.name, "root." + s.name);
    }
    for (size_t k = 0; k < top.operands.size(); ++k)
        d.connect("kernel", top.operands[k].first + "_in", "root.field_out_" + std::to_string(k));

    // What a host sees.
    d.top_port("clk", Dir::In, "clk");
    for (const auto& in : inputs) d.top_port(in, Dir::In, "root." + in);
    for (size_t k = 0; k < top.operands.size(); ++k)
        d.top_port(top.operands[k].first, Dir::In, "root.field_in_" + std::to_string(k));
    for (const auto& out : outputs) d.top_port(out, Dir::Out, "root." + out);
}

}  // namespace velta::ik
