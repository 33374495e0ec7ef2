// Computing the image layout of a described design.
#include "kernel/design/layout.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

namespace velta::design {
namespace {

// Reports every layout error by throwing DescriptionError with the message, so the constructor
// below stops at the first problem it finds.
[[noreturn]] void fail(const std::string& message) { throw DescriptionError(message); }

// Rounds v up to a multiple of a, which must be a power of two for the mask to work; for example
// align_up(13, 4) gives 16 and align_up(16, 4) stays 16.
uint32_t align_up(uint32_t v, uint32_t a) { return (v + a - 1) & ~(a - 1); }

std::string hex(uint32_t v) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%x", v);
    return buf;
}

}  // namespace

// Computes offsets inside one instance record, in this order: signal slots from kInstanceHeadSize,
// then fields each at its own alignment, then 4-aligned process objects, each followed at once by
// the transaction buffers of its targets. Offsets are relative to the record; the Layout
// constructor adds the instance's placed offset.
UnitLayout layout_unit(const Unit& u) {
    UnitLayout l;
    uint32_t at = kInstanceHeadSize;
    auto gap = u.gaps().begin();
    // Gaps are used in list order and only while the next gap's before_signal equals the index
    // just reached, so the list must be ordered by before_signal. A gap with before_signal equal
    // to the signal count pads after the last slot.
    auto skip_gaps = [&](size_t before_signal) {
        for (; gap != u.gaps().end() && gap->before_signal == before_signal; ++gap) at += gap->bytes;
    };
    for (size_t i = 0; i < u.signals().size(); ++i) {
        skip_gaps(i);
        l.slots[u.signals()[i].name] = at;
        at += u.signals()[i].type.slot_size();
    }
    skip_gaps(u.signals().size());
    l.data_area = at;
    for (const auto& f : u.fields()) {
        at = align_up(at, f.align);
        l.fields[f.name] = at;
        at += f.size;
    }
    at = align_up(at, 4);
    l.process_blocks = at;
    for (const auto& p : u.processes()) {
        l.processes[p.label] = at;
        at += sizeof(ProcessObject);
        auto& buffers = l.buffers[p.label];
        for (const auto& t : p.targets) {
            const Signal& s = u.signal_named(t.signal);  // throws for an unknown target
            std::string what = "unit " + u.name() + " process " + p.label + " target " + t.signal;
            // For example, element_size 1, first 3 and an 8-byte signal give span_offset 3;
            // elements below zero means "to the end", so span_size is 5.
            uint32_t span_offset = t.first * s.type.element_size;
            if (span_offset > s.type.bytes()) fail(what + ": first element lies past the signal's end");
            uint32_t span_size = t.elements < 0 ? s.type.bytes() - span_offset
                                                : static_cast<uint32_t>(t.elements) * s.type.element_size;
            if (span_offset + span_size > s.type.bytes()) fail(what + ": driven elements run past the signal's end");
            // A value_size of 0 makes the buffer as large as the driven span; a smaller one is
            // allowed, a larger one fails.
            uint32_t size = t.value_size ? t.value_size : span_size;
            if (size > span_size) {
                fail(what + ": buffer holds " + std::to_string(size) + " bytes, the driven part only " +
                     std::to_string(span_size));
            }
            // Buffers are appended in the order of p.targets, so buffers[label][t] belongs to
            // targets[t]; the driver check in the constructor relies on that.
            buffers.push_back({at, size, span_offset, span_size});
            at += tx_buffer_size(size);
        }
        for (const auto& r : p.sensitivity) {
            const Signal& s = u.signal_named(r.signal);
            uint32_t length = s.type.scalar() ? 1 : static_cast<uint32_t>(s.type.range.length);
            // The sum is taken in 64 bits so that a large element count cannot wrap and slip past
            // the length check. A negative count means the whole signal and needs no check.
            if (r.elements >= 0 && uint64_t{r.first} + static_cast<uint64_t>(r.elements) > length) {
                fail("unit " + u.name() + " process " + p.label + " reads elements " + std::to_string(r.first) +
                     ".." + std::to_string(r.first + r.elements - 1) + " of " + r.signal + ", which has " +
                     std::to_string(length));
            }
        }
    }
    // The record size is left unaligned; the constructor places each instance at kRecordAlign.
    l.size = at;
    return l;
}

// Builds the whole layout in one pass: unit layouts and checks of names, nets and the slot binding
// of every signal, checks of update functions and drivers, then placement and an overlap check.
// Placement runs last because only then are the port-net sizes final.
Layout::Layout(const Design& d) : d_(d) {
    // Units and instances.
    for (const auto& u : d.units()) units[u.name()] = layout_unit(u);
    for (const auto& i : d.instances()) {
        // These lookups run only for their checks on unknown units and parents; their results are
        // unused.
        d.unit_named(i.unit);
        if (!i.parent.empty()) d.instance_named(i.parent);
    }
    for (const auto& i : d.instances()) {
        const Unit& u = d.unit_named(i.unit);
        for (const auto& [name, value] : i.fields) {
            auto f = std::find_if(u.fields().begin(), u.fields().end(), [&](const Field& f) { return f.name == name; });
            if (f == u.fields().end()) fail("instance " + i.name + ": unit " + u.name() + " has no field '" + name + "'");
            // A field value may be shorter than the field but not longer. An initial value must
            // match the signal's size exactly.
            if (value.size() > f->size) {
                fail("instance " + i.name + " field " + name + ": value has " + std::to_string(value.size()) +
                     " bytes, more than " + std::to_string(f->size));
            }
        }
        for (const auto& [name, value] : i.initials) {
            const Signal& s = u.signal_named(name);
            if (value.size() != s.type.bytes()) {
                fail("instance " + i.name + " signal " + name + ": initial value has " + std::to_string(value.size()) +
                     " bytes, the signal " + std::to_string(s.type.bytes()));
            }
        }
    }
    for (const auto& i : d.instances()) {
        // Walks up the parent chain, remembering names. For example, with a whose parent is b and
        // b whose parent is a, seen starts as {a}, b is added, then a repeats and the walk fails.
        std::set<std::string> seen{i.name};
        for (const Instance* p = &i; !p->parent.empty();) {
            p = &d.instance_named(p->parent);
            if (!seen.insert(p->name).second) fail("instance " + i.name + " is its own ancestor");
        }
    }

    // Nets: the explicit ones, then one for every signal no connection names.
    for (const auto& n : d.nets()) {
        // A net's index is its position in nets: explicit nets first, in declaration order, then
        // the implicit ones.
        net_index[n.name] = static_cast<uint32_t>(nets.size());
        nets.push_back({n.name, 0, 0, 0, n.size, &n, n.update_fn, nullptr, n.keeps_previous});
    }
    // Keys have the form "instance.signal", the same form bind() and resolve() accept.
    std::map<std::string, const Connection*> connected;
    for (const auto& c : d.connections()) {
        const Instance& inst = d.instance_named(c.instance);
        d.unit_named(inst.unit).signal_named(c.signal);
        connected[c.instance + "." + c.signal] = &c;
        if (inst.initials.count(c.signal)) {
            fail("instance " + c.instance + " signal " + c.signal +
                 " is connected: its value starts with the net it is connected to, not with an initial value of its own");
        }
    }
    for (const auto& i : d.instances()) {
        for (const auto& s : d.unit_named(i.unit).signals()) {
            std::string name = i.name + "." + s.name;
            if (connected.count(name)) continue;
            // An unconnected signal gets a net of its own, sized to the signal, and its binding
            // covers that net from offset 0.
            net_index[name] = static_cast<uint32_t>(nets.size());
            nets.push_back({name, 0, 0, 0, s.type.bytes(), nullptr, "", nullptr, false});
            bindings[name] = {net_index[name], 0, s.type.bytes()};
        }
    }

    // Connected signals: follow each connection to its net.
    std::set<std::string> resolving;
    // Declared as a std::function so that bind and size_port_net can call each other recursively.
    std::function<SlotBinding(const std::string&)> bind;
    // A port net made from a source mirrors the whole of the source's net.
    auto size_port_net = [&](NetPlace& n) {
        // A dotted source names an instance signal, and the port net then mirrors the whole net
        // that signal lies in, not just the signal's bytes. A plain name is a net. Either way the
        // source net must not itself be a port net.
        const std::string& source = n.net->source;
        SlotBinding b;
        if (source.find('.') != std::string::npos) {
            d.unit_named(d.instance_named(source.substr(0, source.find('.'))).unit)
                .signal_named(source.substr(source.find('.') + 1));
            b = bind(source);
        } else if (auto i = net_index.find(source); i != net_index.end()) {
            b = {i->second, 0, nets[i->second].size};
        } else {
            fail("port net " + n.name + ": unknown source net '" + source + "'");
        }
        const NetPlace& src = nets[b.net];
        if (src.port()) fail("port net " + n.name + ": its source " + source + " lies in port net " + src.name);
        n.size = src.size;
        port_sources[n.name] = b.net;
    };
    // Bindings are memoized. The resolving set holds the names currently being followed, so
    // meeting one again means the connections form a loop.
    bind = [&](const std::string& name) -> SlotBinding {
        if (auto b = bindings.find(name); b != bindings.end()) return b->second;
        const Connection& c = *connected.at(name);
        if (!resolving.insert(name).second) fail("connections of " + name + " form a loop");
        const Signal& s = d.unit_named(d.instance_named(c.instance).unit).signal_named(c.signal);
        SlotBinding target;
        uint32_t element_size = 1;
        if (auto dot = c.target.find('.'); dot != std::string::npos) {
            const Instance& ti = d.instance_named(c.target.substr(0, dot));
            element_size = d.unit_named(ti.unit).signal_named(c.target.substr(dot + 1)).type.element_size;
            target = bind(c.target);
        } else if (auto n = net_index.find(c.target); n != net_index.end()) {
            target = {n->second, 0, nets[n->second].size};
        } else {
            fail("connection of " + name + ": unknown net '" + c.target + "'");
        }
        // The element offset counts elements of the target signal, or bytes when the target is a
        // net. For example, element_offset 2 into a signal with 4-byte elements gives offset 8, so
        // a 4-byte signal needs a target of at least 12 bytes.
        uint32_t offset = c.element_offset * element_size;
        if (offset + s.type.bytes() > target.size) {
            fail("connection of " + name + " (" + std::to_string(s.type.bytes()) + " bytes at " +
                 std::to_string(offset) + ") runs past the end of " + c.target + " (" +
                 std::to_string(target.size) + " bytes)");
        }
        resolving.erase(name);
        // Offsets compose along a chain of connections: the target's own offset in its net plus
        // this one.
        SlotBinding b{target.net, target.offset + offset, s.type.bytes()};
        bindings[name] = b;
        return b;
    };
    // Port nets are sized first because bind() reads nets[].size when a connection targets a net
    // by name.
    for (auto& n : nets) {
        if (n.port() && !n.net->source.empty()) size_port_net(n);
    }
    // After this loop every instance signal has an entry in bindings, which slot lookups and
    // resolve() rely on.
    for (const auto& [name, c] : connected) bind(name);
    for (const auto& ps : d.package_signals()) {
        SlotBinding t = resolve(ps.target);
        if (ps.type.bytes() > t.size) fail("package signal " + ps.name + " is larger than " + ps.target);
        // Package signals are stored under the key "package:<name>" so they cannot collide with
        // "instance.signal" keys.
        bindings["package:" + ps.name] = {t.net, t.offset, ps.type.bytes()};
    }

    // Readers, top ports and the resolution function name known things.
    for (const auto& u : d.units()) {
        for (const auto& p : u.processes()) {
            for (const auto& name : p.package_sensitivity) {
                if (!bindings.count("package:" + name)) {
                    fail("unit " + u.name() + " process " + p.label + " reads unknown package signal '" + name + "'");
                }
            }
        }
    }
    for (const auto& n : d.nets()) {
        // These lookups run only for their checks; the readers themselves are not used here.
        for (const auto& r : n.readers) d.unit_named(d.instance_named(r.instance).unit).process_named(r.process);
    }

    // Generated update functions: each names a net that no other function updates.
    for (const auto& f : d.net_functions()) {
        // The conflict may be with the update function a net declares itself or with an earlier
        // net function. A Callback function also makes the net keep its previous value, which adds
        // room for it at placement.
        NetPlace& n = nets[resolve(f.net).net];
        if (!n.update_fn.empty()) {
            fail("net " + n.name + " (named as " + f.net + ") has two update functions: " + n.update_fn +
                 " and transaction_" + std::to_string(f.number));
        }
        n.update_fn = "transaction_" + std::to_string(f.number);
        n.function = &f;
        if (f.kind == NetTemplate::Callback) n.keeps_previous = true;
    }
    for (const auto& t : d.top_ports()) resolve(t.target);
    // An empty resolution package name is accepted; any other name must match a package.
    bool has_resolution_package = d.resolution_package().empty();
    for (const auto& p : d.packages()) has_resolution_package |= p.name == d.resolution_package();
    if (!has_resolution_package) fail("resolution function's package '" + d.resolution_package() + "' is unknown");

    // Several drivers on one byte need the resolution function.
    if (d.resolution_export().empty()) {
        // Counts drivers per byte of each net. For example, two processes whose targets both cover
        // bytes 0 to 3 of one net push the count of byte 0 to 2 and fail. A process listing one
        // byte twice also counts twice.
        std::map<uint32_t, std::vector<uint8_t>> drivers;
        for (const auto& i : d.instances()) {
            for (const auto& p : d.unit_named(i.unit).processes()) {
                const auto& places = units.at(i.unit).buffers.at(p.label);
                for (size_t t = 0; t < p.targets.size(); ++t) {
                    SlotBinding b = bindings.at(i.name + "." + p.targets[t].signal);
                    auto& count = drivers[b.net];
                    count.resize(nets[b.net].size, 0);
                    uint32_t first = b.offset + places[t].span_offset;
                    for (uint32_t k = first; k < first + places[t].span_size; ++k) {
                        if (++count[k] > 1) {
                            fail("net " + nets[b.net].name + " has several drivers (" + i.name + "." + p.label +
                                 " among them) but the design names no resolution function");
                        }
                    }
                }
            }
        }
    }

    // Placement, region by region; fixed objects keep their offset.
    uint32_t cursor = kImageHeaderSize;
    placed.push_back({"image header", 0, kImageHeaderSize});
    // Records every object as a [begin, end) range in placed for the overlap check, and returns
    // its image offset.
    auto place = [&](const std::string& what, int64_t fixed, uint32_t size, uint32_t align) {
        uint32_t at;
        if (fixed >= 0) {
            at = static_cast<uint32_t>(fixed);
        } else {
            at = align_up(cursor, align);
            cursor = at + size;
        }
        placed.push_back({what, at, at + size});
        return at;
    };
    // Ordinary nets are placed before port nets. Each record holds the header, then the value,
    // then the previous value when kept; for example, a 6-byte ordinary net that keeps its
    // previous value takes kNetHeaderSize + 12 bytes.
    for (bool port : {false, true}) {
        for (auto& n : nets) {
            bool is_port = n.port();
            if (is_port != port) continue;
            bool keeps = n.keeps_previous;
            uint32_t head = is_port ? kPortNetHeaderSize : kNetHeaderSize;
            uint32_t size = head + n.size + (keeps ? n.size : 0);
            n.header = place((is_port ? "port net " : "net ") + n.name, n.net ? n.net->fixed_offset : -1, size,
                             kRecordAlign);
            n.value = n.header + head;
            // Without a previous value, previous is 0 rather than kNone.
            n.previous = keeps ? n.value + n.size : 0;
        }
    }
    for (const auto& p : d.packages()) packages[p.name] = place("package " + p.name, p.fixed_offset, p.size, kRecordAlign);
    for (const auto& s : d.package_signals()) {
        package_signals[s.name] = place("package signal " + s.name, s.fixed_offset, s.type.slot_size(), kRecordAlign);
    }
    for (const auto& i : d.instances()) {
        instances[i.name] = place("instance " + i.name, i.fixed_offset, units.at(i.unit).size, kRecordAlign);
    }
    for (const auto& l : d.literals()) {
        // Literals are placed byte-aligned.
        literals[l.name] = place("literal " + l.name, l.fixed_offset, static_cast<uint32_t>(l.bytes.size()), 1);
    }

    // Objects that relocate registers.
    for (const auto& f : d.file_objects()) {
        const Package* package = nullptr;
        // Keeps the last package with a matching name. The file object's image offset is that
        // package's placed offset plus its word offset.
        for (const auto& p : d.packages()) package = p.name == f.owner ? &p : package;
        if (!package) fail("file object in unknown package '" + f.owner + "'");
        if (f.offset % 4 != 0 || f.offset + 4 > package->size) {
            fail("file object at " + hex(f.offset) + " does not lie in package " + f.owner);
        }
        file_objects.push_back(packages.at(f.owner) + f.offset);
    }
    for (const auto& a : d.access_variables()) {
        const Instance& i = d.instance_named(a.owner);
        const UnitLayout& ul = units.at(i.unit);
        auto field = ul.fields.find(a.field);
        if (field == ul.fields.end()) fail("access variable: unit " + i.unit + " has no field '" + a.field + "'");
        // An access variable's offset is its instance's placed offset plus the field's offset in
        // the unit. Sorting brings duplicates next to each other for adjacent_find.
        access_variables.push_back(instances.at(i.name) + field->second);
    }
    std::sort(access_variables.begin(), access_variables.end());
    if (std::adjacent_find(access_variables.begin(), access_variables.end()) != access_variables.end()) {
        fail("an access variable is registered twice");
    }

    // Nothing may overlap.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
    });
    // last keeps the placed object that reaches furthest, so an object is checked against every
    // earlier one, not only its neighbour. Empty objects are skipped and never overlap.
    const Placed* last = nullptr;
    for (const auto& p : placed) {
        if (p.begin == p.end) continue;
        if (last && p.begin < last->end) {
            fail("objects overlap in the image: " + last->what + " [" + hex(last->begin) + ", " + hex(last->end) +
                 ") and " + p.what + " [" + hex(p.begin) + ", " + hex(p.end) + ")");
        }
        if (!last || p.end > last->end) last = &p;
        image_size = std::max(image_size, p.end);
    }
    // The image size is the furthest end of any object, rounded up to kRecordAlign.
    image_size = align_up(image_size, kRecordAlign);
}

// Checks the names, then adds the process's offset within its unit to the instance's placed
// offset. slot() below works the same way.
uint32_t Layout::process_object(const std::string& instance, const std::string& label) const {
    const Instance& i = d_.instance_named(instance);
    d_.unit_named(i.unit).process_named(label);
    return instances.at(instance) + units.at(i.unit).processes.at(label);
}

uint32_t Layout::slot(const std::string& instance, const std::string& signal) const {
    const Instance& i = d_.instance_named(instance);
    d_.unit_named(i.unit).signal_named(signal);
    return instances.at(instance) + units.at(i.unit).slots.at(signal);
}

// Narrows a signal's binding to the elements a read covers; a negative count keeps the whole
// signal. For example, element_size 1, first 2 and elements 3 turn a binding at offset 8 into
// offset 10, size 3.
SlotBinding read_span(const Layout& l, const std::string& instance, const Signal& s, const Read& r) {
    SlotBinding b = l.bindings.at(instance + "." + s.name);
    if (r.elements >= 0) {
        b.offset += r.first * s.type.element_size;
        b.size = static_cast<uint32_t>(r.elements) * s.type.element_size;
    }
    return b;
}

// A dotted target yields the signal's binding; a plain name yields its whole net from offset 0.
// Any other name fails.
SlotBinding Layout::resolve(const std::string& target) const {
    if (auto dot = target.find('.'); dot != std::string::npos) {
        d_.unit_named(d_.instance_named(target.substr(0, dot)).unit).signal_named(target.substr(dot + 1));
        return bindings.at(target);
    }
    if (auto n = net_index.find(target); n != net_index.end()) return {n->second, 0, nets[n->second].size};
    fail("unknown net '" + target + "'");
}

}  // namespace velta::design
