// The snapshot files and the layout header of a described design.
#include "kernel/design/writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "kernel/design/image_format.h"
#include "kernel/design/layout.h"

namespace velta::design {

using namespace image_format;

namespace {

void copy(std::vector<uint8_t>& image, uint32_t at, const Bytes& bytes) {
    if (!bytes.empty()) memcpy(image.data() + at, bytes.data(), bytes.size());
}

// The design's slots, processes and buffers in the order the kernel's tables
// number them: instances in order, each unit's signals and processes in
// order, then the package signals.
struct Tables {
    std::vector<SlotEntry> slots;
    std::vector<std::string> slot_names;
    std::vector<ProcessEntry> processes;
    std::vector<std::string> process_names;
    std::vector<std::string> process_exports;
    std::vector<BufferEntry> buffers;
    std::map<std::string, uint32_t> slot_index;
    std::map<std::string, uint32_t> process_index;

    Tables(const Design& d, const Layout& l) {
        for (const auto& i : d.instances()) {
            const Unit& u = d.unit_named(i.unit);
            const UnitLayout& ul = l.units.at(i.unit);
            uint32_t record = l.instances.at(i.name);
            for (const auto& s : u.signals()) {
                std::string name = i.name + "." + s.name;
                const SlotBinding& b = l.bindings.at(name);
                slot_index[name] = static_cast<uint32_t>(slots.size());
                slots.push_back({record + ul.slots.at(s.name), b.net, b.offset, b.size, 0});
                slot_names.push_back(name);
            }
        }
        for (const auto& s : d.package_signals()) {
            const SlotBinding& b = l.bindings.at("package:" + s.name);
            slot_index["package:" + s.name] = static_cast<uint32_t>(slots.size());
            slots.push_back({l.package_signals.at(s.name), b.net, b.offset, b.size, 0});
            slot_names.push_back(s.name);
        }
        for (const auto& i : d.instances()) {
            const Unit& u = d.unit_named(i.unit);
            const UnitLayout& ul = l.units.at(i.unit);
            uint32_t record = l.instances.at(i.name);
            for (const auto& p : u.processes()) {
                uint32_t index = static_cast<uint32_t>(processes.size());
                process_index[i.name + "." + p.label] = index;
                processes.push_back({record + ul.processes.at(p.label), record, 0});
                process_names.push_back(i.name + "." + p.label);
                process_exports.push_back(p.export_name);
                for (size_t t = 0; t < p.targets.size(); ++t) {
                    const BufferPlace& b = ul.buffers.at(p.label)[t];
                    buffers.push_back({record + b.offset, index, slot_index.at(i.name + "." + p.targets[t].signal),
                                       b.value_size, b.span_offset, b.span_size});
                }
            }
        }
    }
};

std::string hex(uint32_t v) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%x", v);
    return buf;
}

}  // namespace

void write_file(const std::string& path, std::string_view bytes) {
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) throw DescriptionError("cannot write " + path + ": " + strerror(errno));
    int error = fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() ? 0 : errno;
    if (fclose(out) != 0 && error == 0) error = errno;
    if (error) throw DescriptionError("cannot write " + path + ": " + strerror(error));
}

namespace {

// The value a net starts with: its own, or that of the signal it belongs to.
Bytes initial_value(const Design& d, const NetPlace& n) {
    if (n.net) return n.net->initial;
    auto dot = n.name.find('.');
    const Instance& i = d.instance_named(n.name.substr(0, dot));
    const std::string signal = n.name.substr(dot + 1);
    auto own = i.initials.find(signal);
    return own != i.initials.end() ? own->second : d.unit_named(i.unit).signal_named(signal).initial;
}

}  // namespace

std::vector<uint8_t> image_bytes(const Design& d) {
    const Layout& l = d.layout();
    std::vector<uint8_t> image(l.image_size, 0);
    // A net's initial value; a port net made from a source starts as the
    // source does (it mirrors it from the first change on).
    auto initial_of = [&](const NetPlace& n) {
        if (n.net && n.net->port_net && !n.net->source.empty() && n.net->initial.empty()) {
            return initial_value(d, l.nets[l.port_sources.at(n.name)]);
        }
        return initial_value(d, n);
    };
    for (const auto& n : l.nets) {
        const Bytes initial = initial_of(n);
        copy(image, n.value, initial);
        if (n.previous) copy(image, n.previous, initial);
    }
    // A port net made from a source starts with its source's value (unless
    // it names an initial value of its own): it mirrors the source, which
    // forwards only changes.
    for (const auto& [port, source] : l.port_sources) {
        const NetPlace& p = l.nets.at(l.net_index.at(port));
        if (!p.net->initial.empty()) continue;
        const NetPlace& s = l.nets.at(source);
        memcpy(image.data() + p.value, image.data() + s.value, p.size);
    }
    for (const auto& p : d.packages()) copy(image, l.packages.at(p.name), p.initial);
    auto put_range = [&](uint32_t slot, const Type& t) {
        if (!t.scalar()) memcpy(image.data() + slot + offsetof(SignalSlot, range), &t.range, sizeof(Range));
    };
    for (const auto& s : d.package_signals()) put_range(l.package_signals.at(s.name), s.type);
    for (const auto& i : d.instances()) {
        const Unit& u = d.unit_named(i.unit);
        const UnitLayout& ul = l.units.at(i.unit);
        uint32_t record = l.instances.at(i.name);
        for (const auto& s : u.signals()) put_range(record + ul.slots.at(s.name), s.type);
        for (const auto& f : u.fields()) {
            auto own = i.fields.find(f.name);
            copy(image, record + ul.fields.at(f.name), own != i.fields.end() ? own->second : f.initial);
        }
    }
    for (const auto& lit : d.literals()) copy(image, l.literals.at(lit.name), lit.bytes);
    return image;
}

namespace {

std::vector<uint8_t> mem_body(const Design& d) {
    const Layout& l = d.layout();
    Tables t(d, l);
    BodyWriter w;
    MemHeader h{};
    h.image_size = l.image_size;
    h.net_count = static_cast<uint32_t>(l.nets.size());
    h.slot_count = static_cast<uint32_t>(t.slots.size());
    h.process_count = static_cast<uint32_t>(t.processes.size());
    h.buffer_count = static_cast<uint32_t>(t.buffers.size());
    h.top_port_count = static_cast<uint32_t>(d.top_ports().size());
    h.resolution_package = d.resolution_export().empty() ? kNone : l.packages.at(d.resolution_package());

    // Strings first, so the records can name them; the header goes in front.
    std::vector<NetEntry> nets;
    for (const auto& n : l.nets) {
        uint32_t flags = 0;
        if (n.port()) flags |= kNetPort;
        if (!n.update_fn.empty()) flags |= kNetUpdateFn;
        if (n.keeps_previous) flags |= kNetKeepsPrevious;
        nets.push_back({n.header, n.value, n.previous ? n.previous : kNone, n.size, flags, w.string(n.name)});
    }
    for (size_t i = 0; i < t.slots.size(); ++i) t.slots[i].name = w.string(t.slot_names[i]);
    for (size_t i = 0; i < t.processes.size(); ++i) t.processes[i].name = w.string(t.process_names[i]);
    std::vector<TopPortEntry> ports;
    for (const auto& p : d.top_ports()) {
        SlotBinding b = l.resolve(p.target);
        ports.push_back({w.string(p.name), static_cast<uint32_t>(p.dir), b.net, b.offset, b.size});
    }
    h.string_size = w.string_size();

    w.put(h);
    std::vector<uint8_t> image = image_bytes(d);
    w.put_bytes(image.data(), image.size());
    w.pad4();
    for (const auto& n : nets) w.put(n);
    for (const auto& s : t.slots) w.put(s);
    for (const auto& p : t.processes) w.put(p);
    for (const auto& b : t.buffers) w.put(b);
    for (const auto& p : ports) w.put(p);
    return w.finished();
}

std::vector<uint8_t> type_body(const Design& d) {
    BodyWriter w;
    std::vector<TypeEntry> entries;
    for (const auto& r : d.type_records()) {
        entries.push_back({r.table_offset, r.kind, r.element_size, w.string(r.name)});
    }
    w.put(TypeHeader{static_cast<uint32_t>(entries.size()), w.string_size()});
    for (const auto& e : entries) w.put(e);
    return w.finished();
}

std::vector<uint8_t> reloc_body(const Design& d) {
    const Layout& l = d.layout();
    Tables t(d, l);
    BodyWriter w;
    std::vector<Binding> bindings;
    for (size_t p = 0; p < t.processes.size(); ++p) {
        bindings.push_back({kBindProcess, static_cast<uint32_t>(p), w.string(t.process_exports[p])});
    }
    for (size_t n = 0; n < l.nets.size(); ++n) {
        if (!l.nets[n].update_fn.empty()) {
            bindings.push_back({kBindNetUpdate, static_cast<uint32_t>(n), w.string(l.nets[n].update_fn)});
        }
    }
    if (!d.resolution_export().empty()) bindings.push_back({kBindResolution, 0, w.string(d.resolution_export())});

    // Reader links on the nets the kernel updates itself.
    std::vector<ReaderEntry> readers;
    auto updated_by_library = [&](uint32_t net) { return !l.nets[net].update_fn.empty(); };
    for (const auto& i : d.instances()) {
        const Unit& u = d.unit_named(i.unit);
        for (const auto& p : u.processes()) {
            uint32_t process = t.process_index.at(i.name + "." + p.label);
            auto link = [&](const SlotBinding& b) {
                if (b.size == 0 || updated_by_library(b.net)) return;
                readers.push_back({b.net, process, b.offset, b.offset + b.size - 1});
            };
            for (const auto& r : p.sensitivity) link(read_span(l, i.name, u.signal_named(r.signal), r));
            for (const auto& s : p.package_sensitivity) link(l.bindings.at("package:" + s));
        }
    }
    for (const auto& n : d.nets()) {
        uint32_t net = l.net_index.at(n.name);
        for (const auto& r : n.readers) {
            if (l.nets[net].function) continue;  // its generated function wakes it
            if (!n.update_fn.empty()) {
                throw DescriptionError("net " + n.name + " has an update function, which wakes its readers: reader " +
                                       r.instance + "." + r.process + " cannot be linked");
            }
            if (n.size == 0) continue;
            l.process_object(r.instance, r.process);
            readers.push_back({net, t.process_index.at(r.instance + "." + r.process), 0, n.size - 1});
        }
    }

    w.put(RelocHeader{static_cast<uint32_t>(bindings.size()), static_cast<uint32_t>(readers.size()),
                      static_cast<uint32_t>(t.processes.size()), w.string_size()});
    for (const auto& b : bindings) w.put(b);
    for (const auto& r : readers) w.put(r);
    for (uint32_t p = 0; p < t.processes.size(); ++p) w.put(p);
    return w.finished();
}

}  // namespace

SnapshotFiles snapshot_files(const Design& d) {
    const std::vector<uint8_t> mem = mem_body(d), type = type_body(d), reloc = reloc_body(d);
    const Identity identity = snapshot_identity(d.deliverable(), d.snapshot(), {mem.data(), mem.size()},
                                                {type.data(), type.size()}, {reloc.data(), reloc.size()});
    return {sealed_file(kMemMagic, identity, mem), sealed_file(kTypeMagic, identity, type),
            sealed_file(kRelocMagic, identity, reloc), identity};
}

std::vector<uint8_t> mem_file(const Design& d) { return snapshot_files(d).mem; }
std::vector<uint8_t> type_file(const Design& d) { return snapshot_files(d).type; }
std::vector<uint8_t> reloc_file(const Design& d) { return snapshot_files(d).reloc; }

Identity write_snapshot_files(const Design& d, const std::string& dir) {
    auto put = [&](const char* name, const std::vector<uint8_t>& bytes) {
        write_file(dir + "/" + name, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    };
    const SnapshotFiles files = snapshot_files(d);
    put("velta.mem", files.mem);
    put("velta.svtype", files.type);
    put("velta.reloc", files.reloc);
    return files.identity;
}

std::string identity_source(const Design& d, const Identity& identity) {
    std::ostringstream o;
    o << "// The snapshot identity of " << d.deliverable() << " (snapshot " << d.snapshot() << "): the identity of\n"
      << "// the snapshot files it is built with, as an ELF note that the kernel reads\n"
      << "// before it loads the library. Generated from its design description at\n"
      << "// build time; do not edit.\n"
      << "__asm__(\".pushsection .note.velta, \\\"a\\\", @note\\n\"\n"
      << "        \".balign 4\\n\"\n"
      << "        \".long " << sizeof kNoteName << ", " << kIdentitySize << ", " << kIdentityNote
      << "\\n\"  // name size, descriptor size, type\n"
      << "        \".asciz \\\"" << kNoteName << "\\\"\\n\"\n"
      << "        \".balign 4\\n\"\n";
    // The descriptor: the identity's bytes in order, sixteen a line.
    for (size_t line = 0; line < kIdentitySize; line += 16) {
        o << "        \".byte ";
        for (size_t i = line; i < line + 16; ++i) {
            char byte[8];
            snprintf(byte, sizeof byte, "0x%02x", identity[i]);
            o << byte << (i + 1 < line + 16 ? ", " : "");
        }
        o << "\\n\"\n";
    }
    o << "        \".popsection\\n\");\n";
    return o.str();
}

std::string layout_header(const Design& d) {
    const Layout& l = d.layout();
    std::ostringstream o;
    auto constant = [&](const std::string& name, uint32_t v) {
        o << "    constexpr uint32_t " << name << " = " << hex(v) << ";\n";
    };
    o << "// Layout of the design image of " << d.deliverable() << " (snapshot " << d.snapshot() << ").\n"
      << "// Generated from its design description at build time; do not edit.\n"
      << "#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace layout {\n\n";
    o << "constexpr uint32_t kImageSize = " << hex(l.image_size) << ";\n\n";

    for (const auto& u : d.units()) {
        const UnitLayout& ul = l.units.at(u.name());
        o << "namespace units::" << u.name() << " {\n";
        constant("kSize", ul.size);
        o << "namespace slot {\n";
        for (const auto& s : u.signals()) constant(s.name, ul.slots.at(s.name));
        o << "}\nnamespace field {\n";
        for (const auto& f : u.fields()) constant(f.name, ul.fields.at(f.name));
        o << "}\nnamespace process {\n";
        for (const auto& p : u.processes()) constant(p.label, ul.processes.at(p.label));
        o << "}\nnamespace buffer {\n";
        for (const auto& p : u.processes()) {
            if (p.targets.empty()) continue;
            o << "namespace " << p.label << " {\n";
            for (size_t t = 0; t < p.targets.size(); ++t) {
                constant(p.targets[t].signal, ul.buffers.at(p.label)[t].offset);
            }
            o << "}\n";
        }
        o << "}\n}  // namespace units::" << u.name() << "\n\n";
    }

    for (const auto& i : d.instances()) {
        uint32_t record = l.instances.at(i.name);
        o << "namespace instances::" << i.name << " {\n";
        constant("record", record);
        o << "namespace process {\n";
        for (const auto& p : d.unit_named(i.unit).processes()) {
            constant(p.label, record + l.units.at(i.unit).processes.at(p.label));
        }
        o << "}\n}  // namespace instances::" << i.name << "\n\n";
    }

    for (const auto& n : l.nets) {
        if (n.net && n.net->port_net) {
            o << "namespace port_nets::" << n.name << " {\n";
            constant("record", n.header);
        } else if (n.net) {
            o << "namespace nets::" << n.name << " {\n";
            constant("header", n.header);
        } else {
            auto dot = n.name.find('.');
            o << "namespace signal_nets::" << n.name.substr(0, dot) << "::" << n.name.substr(dot + 1) << " {\n";
            constant("header", n.header);
        }
        constant("value", n.value);
        constant("size", n.size);
        if (n.previous) constant("previous", n.previous);
        o << "}\n";
    }

    o << "\nnamespace packages {\n";
    for (const auto& p : d.packages()) constant(p.name, l.packages.at(p.name));
    o << "}\nnamespace package_signals {\n";
    for (const auto& s : d.package_signals()) constant(s.name, l.package_signals.at(s.name));
    o << "}\nnamespace literals {\n";
    for (const auto& lit : d.literals()) constant(lit.name, l.literals.at(lit.name));
    o << "}\nnamespace literal_size {\n";
    for (const auto& lit : d.literals()) constant(lit.name, static_cast<uint32_t>(lit.bytes.size()));
    o << "}\n";
    // Objects relocate registers, as arrays of image offsets.
    auto list = [&](const char* name, const std::vector<uint32_t>& offsets) {
        o << "inline constexpr std::array<uint32_t, " << offsets.size() << "> " << name << "{";
        for (size_t k = 0; k < offsets.size(); ++k) o << (k ? ", " : "") << hex(offsets[k]);
        o << "};\n";
    };
    o << "namespace registered {\n";
    list("file_objects", l.file_objects);
    list("access_variables", l.access_variables);
    o << "}\n\n}  // namespace layout\n";
    return o.str();
}

}  // namespace velta::design
