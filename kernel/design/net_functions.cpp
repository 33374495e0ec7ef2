// Planning, checking and emitting the generated net update functions.
#include "kernel/design/net_functions.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace velta::design {
namespace {

[[noreturn]] void fail(const std::string& message) { throw DescriptionError(message); }

std::string hex(uint32_t v) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%x", v);
    return buf;
}

std::string function_name(const NetFunction& f) { return "transaction_" + std::to_string(f.number); }

std::string describe(const PlannedFunction& p, const Layout& l) {
    return function_name(*p.function) + " (net " + l.nets[p.net].name + ", " + template_name(p.function->kind) +
           ")";
}

std::string reader_list(const std::vector<const PlannedReader*>& readers) {
    std::string out;
    for (const auto* r : readers) {
        out += out.empty() ? "" : ", ";
        out += r->name + " (" + r->export_name;
        if (r->wake == WakeKind::Immediate) out += ", immediate";
        if (r->wake == WakeKind::Waiting) out += ", waiting";
        out += ")";
    }
    return out.empty() ? "none" : out;
}

int wake_rank(WakeKind w) { return w == WakeKind::Immediate ? 0 : w == WakeKind::Waiting ? 1 : 2; }

// A process's number: that of its export execute_<n> (the instances of a
// shared unit run one export, so within an instance this is process order).
uint64_t process_number(const PlannedReader& r) {
    const std::string prefix = "execute_";
    if (r.export_name.compare(0, prefix.size(), prefix) != 0) return UINT64_MAX;
    uint64_t n = 0;
    for (size_t k = prefix.size(); k < r.export_name.size(); ++k) {
        if (r.export_name[k] < '0' || r.export_name[k] > '9') return UINT64_MAX;
        n = n * 10 + static_cast<uint64_t>(r.export_name[k] - '0');
    }
    return n;
}

bool in_process_order(const PlannedReader& a, const PlannedReader& b) {
    const uint64_t na = process_number(a), nb = process_number(b);
    return na != nb ? na < nb : a.process < b.process;
}

// Every read of every process that lands on a net with a generated function.
void collect_readers(const Design& d, const Layout& l, std::vector<PlannedFunction>& plans,
                     const std::map<uint32_t, size_t>& plan_of) {
    auto add = [&](uint32_t net, const PlannedReader& r, bool range) {
        auto it = plan_of.find(net);
        if (it == plan_of.end()) return;
        PlannedFunction& p = plans[it->second];
        auto& list = range ? p.ranges : p.readers;
        auto same = [&](const PlannedReader& x) {
            return x.process == r.process && (!range || (x.low == r.low && x.high == r.high));
        };
        if (std::none_of(list.begin(), list.end(), same)) list.push_back(r);
    };
    for (const auto& i : d.instances()) {
        const Unit& u = d.unit_named(i.unit);
        for (const auto& p : u.processes()) {
            const uint32_t process = l.process_object(i.name, p.label);
            for (const auto& r : p.sensitivity) {
                const SlotBinding b = read_span(l, i.name, u.signal_named(r.signal), r);
                // A null vector's net has no byte to change, but its function
                // names its readers all the same.
                if (b.size == 0 && r.range) continue;
                PlannedReader reader{process, r.range ? WakeKind::Plain : p.wake, b.offset,
                                     b.offset + (b.size ? b.size - 1 : 0), i.name + "." + p.label, p.export_name};
                if (r.range && p.wake != WakeKind::Plain) {
                    fail("process " + reader.name + " reads a range of a net but is not woken plainly");
                }
                add(b.net, reader, r.range);
            }
            for (const auto& s : p.package_sensitivity) {
                const SlotBinding b = l.bindings.at("package:" + s);
                add(b.net, {process, p.wake, 0, 0, i.name + "." + p.label, p.export_name}, false);
            }
        }
    }
    for (const auto& n : d.nets()) {
        for (const auto& r : n.readers) {
            const Process& p = d.unit_named(d.instance_named(r.instance).unit).process_named(r.process);
            add(l.net_index.at(n.name),
                {l.process_object(r.instance, r.process), p.wake, 0, 0, r.instance + "." + r.process, p.export_name},
                false);
        }
    }
}

void order_readers(PlannedFunction& p, const Layout& l) {
    const NetFunction& f = *p.function;
    std::stable_sort(p.readers.begin(), p.readers.end(), [](const PlannedReader& a, const PlannedReader& b) {
        return wake_rank(a.wake) != wake_rank(b.wake) ? wake_rank(a.wake) < wake_rank(b.wake) : in_process_order(a, b);
    });
    if (!f.order.empty()) {
        auto plain = std::find_if(p.readers.begin(), p.readers.end(),
                                  [](const PlannedReader& r) { return r.wake == WakeKind::Plain; });
        std::vector<PlannedReader> ordered;
        std::vector<bool> used(p.readers.end() - plain, false);
        auto take = [&](std::vector<PlannedReader>::iterator it, const std::string& name) {
            if (used[it - plain]) fail(describe(p, l) + ": its wake order names " + it->name + " twice (" + name + ")");
            used[it - plain] = true;
            ordered.push_back(*it);
        };
        for (const auto& name : f.order) {
            if (name.find('.') == std::string::npos) {  // an instance: its plain readers in process order
                const std::string prefix = name + ".";
                bool any = false;
                for (auto it = plain; it != p.readers.end(); ++it) {
                    if (it->name.compare(0, prefix.size(), prefix) == 0) take(it, name), any = true;
                }
                if (!any) fail(describe(p, l) + ": its wake order names instance " + name + ", which reads no part of it");
                continue;
            }
            auto it = std::find_if(plain, p.readers.end(), [&](const PlannedReader& r) { return r.name == name; });
            if (it == p.readers.end()) {
                fail(describe(p, l) + ": its wake order names " + name + ", which is not a plain reader of the net");
            }
            take(it, name);
        }
        if (ordered.size() != used.size()) {
            for (auto it = plain; it != p.readers.end(); ++it) {
                if (!used[it - plain]) fail(describe(p, l) + ": its wake order leaves out the reader " + it->name);
            }
        }
        std::copy(ordered.begin(), ordered.end(), plain);
    }
    // Ranges depth first: a container before what it holds, siblings by low.
    std::stable_sort(p.ranges.begin(), p.ranges.end(), [](const PlannedReader& a, const PlannedReader& b) {
        if (a.low != b.low) return a.low < b.low;
        if (a.high != b.high) return a.high > b.high;
        return a.process < b.process;
    });
    std::vector<const PlannedReader*> open;
    for (const auto& r : p.ranges) {
        while (!open.empty() && r.low > open.back()->high) open.pop_back();
        if (!open.empty() && r.high > open.back()->high) {
            fail(describe(p, l) + ": the reader ranges " + std::to_string(open.back()->low) + ".." +
                 std::to_string(open.back()->high) + " (" + open.back()->name + ") and " + std::to_string(r.low) +
                 ".." + std::to_string(r.high) + " (" + r.name + ") overlap without one holding the other");
        }
        open.push_back(&r);
    }
}

void check_template(const PlannedFunction& p, const Layout& l) {
    const NetPlace& n = l.nets[p.net];
    size_t plain = 0, immediate = 0, waiting = 0;
    for (const auto& r : p.readers) {
        (r.wake == WakeKind::Plain ? plain : r.wake == WakeKind::Immediate ? immediate : waiting) += 1;
    }
    const size_t ranges = p.ranges.size(), targets = p.targets.size();
    auto require = [&](bool ok, const std::string& what) {
        if (!ok) {
            fail(describe(p, l) + ": " + what + "; the description gives " + std::to_string(plain) + " plain, " +
                 std::to_string(immediate) + " immediate, " + std::to_string(waiting) + " waiting and " +
                 std::to_string(ranges) + " range readers and " + std::to_string(targets) + " port-net targets");
        }
    };
    const bool port = n.port();
    switch (p.function->kind) {
        case NetTemplate::PortStore:
            require(port, "a port-store function belongs to a port net");
            require(plain + immediate + waiting + ranges == 0, "a port-store net has no readers");
            break;
        case NetTemplate::PortWake:
            require(port, "a port-wake function belongs to a port net");
            require(plain >= 1 && immediate + waiting + ranges == 0, "a port-wake net has plain readers only");
            break;
        case NetTemplate::ImmediateWake:
            require(immediate == 1 && plain + waiting + ranges == 0, "an immediate-wake net has one immediate reader");
            require(targets == 0, "an immediate-wake net forwards nothing");
            break;
        case NetTemplate::Propagate:
            require(plain + immediate + waiting + ranges == 0, "a propagate net has no readers");
            require(targets == 1, "a propagate net forwards to one port net");
            break;
        case NetTemplate::WakeAndPropagate:
            require(plain >= 1 && immediate + waiting + ranges == 0, "a wake-and-propagate net has plain readers");
            require(targets == 1, "a wake-and-propagate net forwards to one port net");
            break;
        case NetTemplate::MultiplePropagate:
            require(immediate + waiting + ranges == 0, "a multiple-propagate net has plain readers only");
            require(targets >= 2, "a multiple-propagate net forwards to a table of port nets");
            break;
        case NetTemplate::RangeWake:
            require(ranges >= 1 && waiting == 0, "a range-wake net has range readers and no waiting reader");
            require(targets <= 1, "a range-wake net forwards to at most one port net");
            break;
        case NetTemplate::Callback:
            require(immediate + ranges == 0, "a callback net has plain and waiting readers only");
            require(targets <= 1, "a callback net forwards to at most one port net");
            break;
    }
    if (p.function->kind != NetTemplate::PortStore && p.function->kind != NetTemplate::PortWake) {
        require(!port, "a port net's function is port-store or port-wake");
    }
}

void check_expected(const PlannedFunction& p, const Layout& l) {
    const NetFunction& f = *p.function;
    const auto wakes = p.wakes();
    if (f.expected_count >= 0 && wakes.size() != static_cast<size_t>(f.expected_count)) {
        fail(describe(p, l) + " must wake " + std::to_string(f.expected_count) + " readers; the description gives " +
             std::to_string(wakes.size()) + ": " + reader_list(wakes));
    }
    if (f.expected.empty()) return;
    bool same = f.expected.size() == wakes.size();
    for (size_t k = 0; same && k < wakes.size(); ++k) {
        same = f.expected[k] == wakes[k]->name || f.expected[k] == wakes[k]->export_name;
    }
    if (!same) {
        std::string want;
        for (const auto& e : f.expected) want += (want.empty() ? "" : ", ") + e;
        fail(describe(p, l) + " must wake " + want + " in this order; the description gives " + reader_list(wakes));
    }
}

void emit_readers(std::ostream& o, const PlannedFunction& p) {
    o << "Readers<";
    for (size_t k = 0; k < p.readers.size(); ++k) {
        const auto& r = p.readers[k];
        o << (k ? ", " : "")
          << (r.wake == WakeKind::Plain ? "plain" : r.wake == WakeKind::Immediate ? "immediate" : "waiting") << "("
          << hex(r.process) << ")";
    }
    o << ">";
}

void emit_processes(std::ostream& o, const PlannedFunction& p) {
    for (const auto& r : p.readers) o << ", " << hex(r.process);
}

std::string forward(const PlannedFunction& p, const Layout& l) {
    return p.targets.empty() ? "NoForward" : "Target<" + hex(l.nets[p.targets[0]].header) + ">";
}

}  // namespace

std::vector<const PlannedReader*> PlannedFunction::wakes() const {
    std::vector<const PlannedReader*> out;
    for (const auto& r : readers) out.push_back(&r);
    for (const auto& r : ranges) out.push_back(&r);
    return out;
}

std::vector<PlannedFunction> plan_net_functions(const Design& d) {
    const Layout& l = d.layout();
    std::vector<PlannedFunction> plans;
    std::map<uint32_t, size_t> plan_of;
    for (const auto& f : d.net_functions()) {
        const uint32_t net = l.resolve(f.net).net;
        plan_of[net] = plans.size();
        plans.push_back({&f, net, {}, {}, {}});
    }
    collect_readers(d, l, plans, plan_of);

    // Port nets made from a source are its function's targets.
    for (const auto& n : d.nets()) {
        if (!n.port_net || n.source.empty()) continue;
        const uint32_t source = l.port_sources.at(n.name);
        auto it = plan_of.find(source);
        if (it == plan_of.end()) {
            fail("port net " + n.name + " mirrors " + l.nets[source].name +
                 ", which has no generated update function to forward its changes");
        }
        plans[it->second].targets.push_back(l.net_index.at(n.name));
    }

    for (auto& p : plans) {
        order_readers(p, l);
        check_template(p, l);
        check_expected(p, l);
    }
    return plans;
}

std::string net_functions_source(const Design& d) {
    const Layout& l = d.layout();
    const std::vector<PlannedFunction> plans = plan_net_functions(d);
    std::ostringstream o;
    o << "// The net update functions of " << d.deliverable() << " (snapshot " << d.snapshot() << ").\n"
      << "// Generated from its design description at build time; do not edit.\n"
      << "#include \"frame/net_update.h\"\n\n"
      << "using namespace velta::net;\n\n";
    for (const auto& p : plans) {
        const NetFunction& f = *p.function;
        const NetPlace& n = l.nets[p.net];
        o << "// " << n.name << ": " << template_name(f.kind) << "\n";
        o << "VELTA_NET_UPDATE(" << f.number << ", ";
        const std::string value = hex(n.value);
        switch (f.kind) {
            case NetTemplate::PortStore: o << "PortStore<" << value << ">"; break;
            case NetTemplate::PortWake:
                o << "PortWake<" << value;
                emit_processes(o, p);
                o << ">";
                break;
            case NetTemplate::ImmediateWake: o << "ImmediateWake<" << value << ", " << hex(p.readers[0].process) << ">"; break;
            case NetTemplate::Propagate: o << "Propagate<" << value << ", " << hex(l.nets[p.targets[0]].header) << ">"; break;
            case NetTemplate::WakeAndPropagate:
                o << "WakeAndPropagate<" << value << ", " << hex(l.nets[p.targets[0]].header);
                emit_processes(o, p);
                o << ">";
                break;
            case NetTemplate::MultiplePropagate:
                o << "MultiplePropagate<" << value << ", TargetTable<";
                for (size_t k = 0; k < p.targets.size(); ++k) o << (k ? ", " : "") << hex(l.nets[p.targets[k]].header);
                o << ">";
                emit_processes(o, p);
                o << ">";
                break;
            case NetTemplate::RangeWake:
                o << "RangeWake<" << value << ", ";
                emit_readers(o, p);
                o << ", " << forward(p, l) << ", Ranges<";
                for (size_t k = 0; k < p.ranges.size(); ++k) {
                    const auto& r = p.ranges[k];
                    o << (k ? ", " : "") << "range(" << r.low << ", " << r.high << ", " << hex(r.process) << ")";
                }
                o << ">>";
                break;
            case NetTemplate::Callback:
                o << "Callback<" << value << ", " << n.size << ", ";
                emit_readers(o, p);
                o << ", " << forward(p, l) << ">";
                break;
        }
        o << ")\n";
    }
    return o.str();
}

std::string exports_header(const Design& d) {
    std::ostringstream o;
    o << "// Export names of the processes and subprograms of " << d.deliverable() << "'s units.\n"
      << "// Generated from its design description at build time; do not edit.\n"
      << "#pragma once\n\n";
    for (const auto& u : d.units()) {
        for (const auto& p : u.processes()) {
            o << "#define VELTA_PROC_" << u.name() << "__" << p.label << " " << p.export_name << "\n";
            o << "#define VELTA_KNOWN_" << u.name() << "__" << p.label << " 1\n";
        }
        for (const auto& s : u.subprograms()) {
            o << "#define VELTA_SUB_" << u.name() << "__" << s.label << " " << s.export_name << "\n";
            o << "#define VELTA_KNOWN_" << u.name() << "__" << s.label << " 1\n";
        }
    }
    return o.str();
}

}  // namespace velta::design
