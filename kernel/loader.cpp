// Loading a design from its snapshot files, as checked together at open
// (snapshot_check.cpp), and binding the library to it.
//
// Every step either completes or leaves nothing behind: a design is built in
// full before it is registered, and an error comes back as a message naming
// the file, the record or the exported name at fault.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <tuple>

#include "kernel/design/image_format.h"
#include "kernel/model.h"
#include "kernel/types.h"

namespace velta::kernel {

using namespace image_format;

namespace {

std::string g_base_dir;
std::vector<Design*> g_designs;
Design* g_last_created = nullptr;

std::string resolve_path(const std::string& base, const char* path) {
    if (base.empty() || path[0] == '/') return path;
    return base + "/" + path;
}

std::string hex(uint64_t v) {
    char text[24];
    snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
    return text;
}

std::string dir_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The checked file of the design's snapshot that `path` names, resolved as
// the library gave it; "" or why the library may not name it. A library
// names the files of its own snapshot folder, which were checked together.
std::string snapshot_file(const Design& d, const char* path, const char* kind, const SnapshotFile& checked,
                          const SnapshotFile*& out) {
    const std::string file = resolve_path(d.base_dir, path);
    if (file != checked.path) {
        return "library " + d.files->library + " names " + kind + " " + file + ", not its snapshot's " + checked.path;
    }
    out = &checked;
    return "";
}

bool inside(uint32_t offset, uint64_t size, uint32_t image_size) { return offset + size <= image_size; }

// Whether tables of these byte sizes fit in a body of `body` bytes: a corrupt
// record count is refused before anything is allocated for it.
bool tables_fit(size_t body, std::initializer_list<uint64_t> sizes) {
    uint64_t sum = 0;
    for (uint64_t s : sizes) sum += s;
    return sum <= body;
}

bool reloc_tables_fit(size_t body, const RelocHeader& h) {
    return tables_fit(body, {uint64_t{h.binding_count} * sizeof(Binding),
                             uint64_t{h.reader_count} * sizeof(ReaderEntry), uint64_t{h.start_count} * 4});
}

void put_word(uint8_t* at, uint32_t v) { memcpy(at, &v, 4); }
void put_pointer(uint8_t* at, const void* p) { memcpy(at, &p, sizeof p); }

}  // namespace

Design::~Design() {
    if (log) fclose(log);
    free(image);
}

Design* g_current_design = nullptr;

Design* current_design() { return g_current_design; }

void no_design_loaded() { fatal("no design is loaded"); }

// Reports go to the current design's log file when it has one; a stream set
// from outside the kernel stays otherwise.
void set_current_design(Design* d) {
    Design* old = g_current_design;
    g_current_design = d;
    if (d && d->log) {
        set_log_stream(d->log);
    } else if (old && old->log && log_stream() == old->log) {
        set_log_stream(nullptr);
    }
}

void set_base_directory(const std::string& dir) { g_base_dir = dir; }

void register_design(Design* d) {
    g_designs.push_back(d);
    g_last_created = d;
    set_current_design(d);
}

void destroy_design(Design* d) {
    if (d->log && log_stream() == d->log) set_log_stream(nullptr);
    g_designs.erase(std::remove(g_designs.begin(), g_designs.end(), d), g_designs.end());
    if (g_last_created == d) g_last_created = nullptr;
    if (g_current_design == d) set_current_design(nullptr);
    delete d;
}

Design* last_created_design() { return g_last_created; }
void forget_last_created_design() { g_last_created = nullptr; }

namespace {

// The stretch of the image that one record the kernel writes into takes: no
// two may share a byte, or one record's kernel words would be another's.
struct Region {
    enum Kind { kImageHeader, kNet, kSlot, kProcess, kBuffer };
    uint64_t begin;
    uint64_t end;
    Kind kind;
    uint32_t index;
};

std::string region_name(const Design& d, const Region& g) {
    switch (g.kind) {
    case Region::kNet: return "net " + d.net_names[g.index];
    case Region::kSlot: return "signal slot " + d.slot_names[g.index];
    case Region::kProcess: return "process " + d.process_names[g.index];
    case Region::kBuffer: return "transaction buffer " + std::to_string(g.index);
    default: return "the image header";
    }
}

// "" when no two regions overlap, else the two that do.
std::string overlap(const Design& d, std::vector<Region>& regions) {
    std::sort(regions.begin(), regions.end(), [](const Region& a, const Region& b) {
        return std::tie(a.begin, a.end, a.kind, a.index) < std::tie(b.begin, b.end, b.kind, b.index);
    });
    for (size_t i = 1; i < regions.size(); ++i) {
        if (regions[i].begin < regions[i - 1].end) {
            return region_name(d, regions[i - 1]) + " and " + region_name(d, regions[i]) + " overlap";
        }
    }
    return "";
}

constexpr uint32_t kKnownNetFlags = kNetPort | kNetUpdateFn | kNetKeepsPrevious;

}  // namespace

std::string load_design(const char* image_path, void (*relocate)(void*), char** argv, int32_t argc,
                        std::unique_ptr<Design>& out) {
    // The host checked the snapshot before it loaded the library; a library
    // loaded otherwise has its snapshot checked now.
    std::unique_ptr<CheckedSnapshot> offered = take_checked_snapshot();
    if (!image_path) return "qel_create_design: no design image named";
    if (argc < 1 || !argv || !argv[0]) return "qel_create_design: the argument vector names no library";
    auto d = std::make_unique<Design>();
    d->image_path = image_path;
    d->base_dir = g_base_dir;
    d->image_file = resolve_path(d->base_dir, image_path);
    d->library_path = argv[0];
    d->files = std::move(offered);
    if (!d->files) {
        Dl_info self{};
        const bool found = relocate && dladdr(reinterpret_cast<void*>(relocate), &self) && self.dli_fname;
        d->files = std::make_unique<CheckedSnapshot>();
        const std::string library = found ? self.dli_fname : resolve_path(d->base_dir, argv[0]);
        if (auto e = check_snapshot(dir_name(d->image_file), library, *d->files); !e.empty()) return e;
    }
    const SnapshotFile* mem = nullptr;
    if (auto e = snapshot_file(*d, image_path, "design image", d->files->mem, mem); !e.empty()) return e;
    // One snapshot, under whatever spelling of its folder.
    for (Design* other : g_designs) {
        if (other->files->image_device == d->files->image_device && other->files->image_inode == d->files->image_inode) {
            return "design " + d->image_file + " is already open" +
                   (other->image_file == d->image_file ? "" : " (as " + other->image_file + ")");
        }
    }

    const std::vector<uint8_t>& body = mem->body;
    BodyReader r(body.data(), body.size());
    auto h = r.get<MemHeader>();
    const std::string malformed = d->image_file + ": design image tables are cut short or malformed";
    if (r.failed() ||
        !tables_fit(body.size(), {h.image_size, uint64_t{h.net_count} * sizeof(NetEntry),
                                  uint64_t{h.slot_count} * sizeof(SlotEntry),
                                  uint64_t{h.process_count} * sizeof(ProcessEntry),
                                  uint64_t{h.buffer_count} * sizeof(BufferEntry),
                                  uint64_t{h.top_port_count} * sizeof(TopPortEntry)})) {
        return malformed;
    }
    const uint8_t* image_bytes = r.take(h.image_size);
    r.take((4 - h.image_size % 4) % 4);
    std::vector<NetEntry> nets(h.net_count);
    std::vector<SlotEntry> slots(h.slot_count);
    std::vector<ProcessEntry> procs(h.process_count);
    std::vector<BufferEntry> buffers(h.buffer_count);
    std::vector<TopPortEntry> ports(h.top_port_count);
    if (!r.failed()) {
        for (auto& n : nets) n = r.get<NetEntry>();
        for (auto& s : slots) s = r.get<SlotEntry>();
        for (auto& p : procs) p = r.get<ProcessEntry>();
        for (auto& b : buffers) b = r.get<BufferEntry>();
        for (auto& p : ports) p = r.get<TopPortEntry>();
        r.begin_strings(h.string_size);
    }
    if (r.failed()) return malformed;
    // Every name, before any message uses one.
    for (const auto& e : nets) d->net_names.push_back(r.string(e.name));
    for (const auto& e : slots) d->slot_names.push_back(r.string(e.name));
    for (const auto& e : procs) d->process_names.push_back(r.string(e.name));
    std::vector<std::string> port_names;
    for (const auto& e : ports) port_names.push_back(r.string(e.name));
    if (r.failed()) return d->image_file + ": a name lies outside the string area";

    std::string bad = d->image_file + ": corrupt design image: ";
    const uint32_t size = h.image_size;
    if (size < kImageHeaderSize) return bad + "image too small for its header";

    // Where each record lies, checked before the image is touched: inside
    // the image, and no two sharing a byte.
    std::vector<Region> regions;
    regions.push_back({0, kImageHeaderSize, Region::kImageHeader, 0});
    for (uint32_t i = 0; i < nets.size(); ++i) {
        const NetEntry& e = nets[i];
        const std::string& name = d->net_names[i];
        if (e.flags & ~kKnownNetFlags) return bad + "net " + name + " has unknown flags " + hex(e.flags);
        const bool port = e.flags & kNetPort, keeps = e.flags & kNetKeepsPrevious;
        if (port && keeps) return bad + "port net " + name + " keeps a previous value";
        const uint32_t head = port ? kPortNetHeaderSize : kNetHeaderSize;
        const uint64_t end = uint64_t{e.header} + head + e.size * (keeps ? 2ull : 1ull);
        if (end > size || e.value != e.header + head || (keeps && e.previous != e.value + e.size) ||
            (!keeps && e.previous != kNone)) {
            return bad + "net " + name + " does not fit its place in the image";
        }
        regions.push_back({e.header, end, Region::kNet, i});
    }
    for (uint32_t i = 0; i < slots.size(); ++i) {
        const SlotEntry& e = slots[i];
        if (!inside(e.slot, kArraySlotSize, size) || e.net >= nets.size() ||
            uint64_t{e.net_offset} + e.size > nets[e.net].size) {
            return bad + "signal slot " + d->slot_names[i] + " is out of range";
        }
        regions.push_back({e.slot, uint64_t{e.slot} + kArraySlotSize, Region::kSlot, i});
    }
    for (uint32_t i = 0; i < procs.size(); ++i) {
        const ProcessEntry& e = procs[i];
        // The process object follows the head of its instance record.
        if (!inside(e.object, sizeof(ProcessObject), size) || uint64_t{e.record} + kInstanceHeadSize > e.object) {
            return bad + "process " + d->process_names[i] + " is out of range";
        }
        regions.push_back({e.object, uint64_t{e.object} + sizeof(ProcessObject), Region::kProcess, i});
    }
    for (uint32_t i = 0; i < buffers.size(); ++i) {
        const BufferEntry& e = buffers[i];
        const uint64_t end = uint64_t{e.buffer} + kTxHeaderSize + e.value_size;
        // A buffer follows its process object, holds at most the bytes its
        // process drives, and those lie in the signal.
        if (end > size || e.process >= procs.size() || e.slot >= slots.size() ||
            e.buffer < uint64_t{procs[e.process].object} + sizeof(ProcessObject) || e.value_size > e.span_size ||
            uint64_t{e.span_offset} + e.span_size > slots[e.slot].size) {
            return bad + "transaction buffer " + std::to_string(i) + " is out of range";
        }
        regions.push_back({e.buffer, (end + 3) & ~uint64_t{3}, Region::kBuffer, i});
    }
    if (h.resolution_package != kNone && h.resolution_package >= size) {
        return bad + "resolution package area is out of range";
    }
    if (auto clash = overlap(*d, regions); !clash.empty()) return bad + clash;
    for (uint32_t i = 0; i < ports.size(); ++i) {
        const TopPortEntry& e = ports[i];
        const std::string& name = port_names[i];
        if (e.net >= nets.size() || uint64_t{e.net_offset} + e.size > nets[e.net].size || e.dir > 2) {
            return bad + "top port " + name + " is out of range";
        }
        if (e.size == 0) return bad + "top port " + name + " has no elements";
        for (uint32_t k = 0; k < i; ++k) {
            if (port_names[k] == name) return bad + "two top ports are named " + name;
        }
    }

    // The image: one block that never moves.
    d->image_size = size;
    d->image = static_cast<uint8_t*>(aligned_alloc(16, (size + 15) & ~15u));
    if (!d->image) return d->image_file + ": cannot allocate " + std::to_string(size) + " bytes for the image";
    memcpy(d->image, image_bytes, size);
    uint8_t* image = d->image;

    // The nets lie apart in the image (checked above), so their values add
    // up to less than its size.
    uint32_t net_bytes = 0;
    d->nets.resize(nets.size());
    d->net_links.resize(nets.size());
    for (size_t i = 0; i < nets.size(); ++i) {
        const NetEntry& e = nets[i];
        Net& n = d->nets[i];
        NetLinks& links = d->net_links[i];
        links.header = image + e.header;
        n.value = image + e.value;
        n.size = e.size;
        n.flags = e.flags;
        links.first_byte = net_bytes;
        net_bytes += e.size;
        put_word(links.header + kIndexWord, static_cast<uint32_t>(i));
    }
    d->source_count.assign(net_bytes, 0);
    d->net_dirty.assign(net_bytes, 0);
    d->kernel_previous.assign(net_bytes, 0);
    for (size_t i = 0; i < nets.size(); ++i) {
        Net& n = d->nets[i];
        if (n.flags & kNetKeepsPrevious) {
            n.previous = image + nets[i].previous;
        } else {
            n.previous = d->kernel_previous.data() + d->net_links[i].first_byte;
            memcpy(n.previous, n.value, n.size);
        }
    }

    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotEntry& e = slots[i];
        Slot s{image + e.slot, e.net, e.net_offset, e.size};
        d->slots.push_back(s);
        auto* slot = reinterpret_cast<SignalSlot*>(s.slot);
        slot->kernel0 = static_cast<uint32_t>(i);
        slot->value_base = d->nets[e.net].value;
        slot->value_offset = e.net_offset;
    }
    link_slots(*d);

    for (size_t i = 0; i < procs.size(); ++i) {
        const ProcessEntry& e = procs[i];
        d->processes.push_back({nullptr, image + e.object, image + e.record});
        put_word(image + e.object + kIndexWord, static_cast<uint32_t>(i));
    }

    // Drivers: one per transaction buffer, then one for each input port (the host's).
    for (size_t i = 0; i < buffers.size(); ++i) {
        const BufferEntry& e = buffers[i];
        const Slot& s = d->slots[e.slot];
        Driver drv;
        drv.net = s.net;
        drv.base = s.offset + e.span_offset;
        drv.size = e.span_size;
        drv.shift = e.span_offset;
        drv.slot = e.slot;
        drv.slot_address = s.slot;
        drv.process = e.process;
        d->drivers.push_back(std::move(drv));
        put_word(image + e.buffer + kIndexWord, static_cast<uint32_t>(i));
    }
    for (size_t i = 0; i < ports.size(); ++i) {
        const TopPortEntry& e = ports[i];
        TopPort p{port_names[i], e.dir, e.net, e.net_offset, e.size, kNoIndex};
        if (p.dir != 1) {
            p.driver = static_cast<uint32_t>(d->drivers.size());
            Driver drv;
            drv.net = e.net;
            drv.base = e.net_offset;
            drv.size = e.size;
            d->drivers.push_back(std::move(drv));
        }
        d->top_ports.push_back(std::move(p));
    }

    // Driver storage, each driver's value starting as its net's initial bytes,
    // and the drivers of every net for resolution.
    size_t driver_bytes = 0;
    for (const auto& drv : d->drivers) driver_bytes += 3 * size_t{drv.size};
    d->driver_bytes.assign(driver_bytes, 0);
    size_t at = 0;
    uint32_t widest = 1, widest_driver = 1;
    std::vector<std::vector<uint32_t>> sources(d->nets.size());
    d->driver_waves.resize(d->drivers.size());
    for (size_t i = 0; i < d->drivers.size(); ++i) {
        Driver& drv = d->drivers[i];
        Net& n = d->nets[drv.net];
        drv.value = d->driver_bytes.data() + at;
        drv.pending = drv.value + drv.size;
        drv.mask = drv.pending + drv.size;
        at += 3 * size_t{drv.size};
        memcpy(drv.value, n.value + drv.base, drv.size);
        d->driver_waves[i].waves.reserve(8);
        widest_driver = std::max(widest_driver, drv.size);
        sources[drv.net].push_back(static_cast<uint32_t>(i));
        for (uint32_t k = 0; k < drv.size; ++k) {
            uint8_t& c = d->source_count[d->net_links[drv.net].first_byte + drv.base + k];
            if (c < 255) ++c;
            if (c > 1) n.resolved = true;
        }
    }
    // The host's driver of an inout port drives nothing ('Z') until the host
    // forces the port, so that the design's own drivers show through.
    for (const auto& p : d->top_ports) {
        if (p.dir == 2) memset(d->drivers[p.driver].value, SL_Z, p.size);
    }
    // An input port has the host's driver alone.
    for (const auto& p : d->top_ports) {
        if (p.dir != 0) continue;
        for (uint32_t i : sources[p.net]) {
            const Driver& drv = d->drivers[i];
            if (drv.process != kNoIndex && drv.base < p.offset + p.size && p.offset < drv.base + drv.size) {
                return d->image_file + ": top port " + p.name + " is an input, but process " +
                       d->process_names[drv.process] + " drives it";
            }
        }
    }
    for (size_t i = 0; i < d->nets.size(); ++i) {
        d->net_links[i].first_source = static_cast<uint32_t>(d->net_sources.size());
        d->net_links[i].source_count = static_cast<uint32_t>(sources[i].size());
        d->net_sources.insert(d->net_sources.end(), sources[i].begin(), sources[i].end());
        widest = std::max(widest, d->nets[i].size);
    }
    if (h.resolution_package != kNone) d->resolution_package = image + h.resolution_package;

    d->counts = {static_cast<uint32_t>(d->slots.size()), static_cast<uint32_t>(d->processes.size()),
                 static_cast<uint32_t>(d->drivers.size())};

    // Working room of the scheduler, reserved now so that running allocates nothing.
    d->process_pending.assign(d->processes.size(), 0);
    d->runnable.reserve(d->processes.size());
    d->next_runnable.reserve(d->processes.size());
    d->delta_drivers.reserve(d->drivers.size());
    d->timed_limit = d->drivers.size() * 2 + 16;
    d->timed.reserve(d->timed_limit + 1);
    d->dirty_nets.reserve(d->nets.size());
    d->span_stack.resize(size_t{widest} * 8);
    d->scratch.resize(size_t{widest} + d->drivers.size() + 64);
    d->touched.resize(widest);
    d->rejection.resize(size_t{widest_driver} * 2);  // an assignment lies inside its driver

    // The options: "-nolog", or "-log" and the log file's name.
    for (int32_t i = 1; i < argc; ++i) {
        if (argv[i] && strcmp(argv[i], "-log") == 0 && i + 1 < argc && argv[i + 1]) {
            d->log = fopen(argv[i + 1], "w");
            if (!d->log) return std::string("cannot open log file ") + argv[i + 1] + ": " + strerror(errno);
            ++i;
        }
    }
    std::vector<uint8_t>().swap(d->files->mem.body);  // the image holds what is needed of it
    out = std::move(d);
    return "";
}

std::string load_type_file(Design& d, const char* path) {
    if (!path) return "qel_set_sv_type_file_path_name: no type file named";
    const SnapshotFile* checked = nullptr;
    if (auto e = snapshot_file(d, path, "type file", d.files->type, checked); !e.empty()) return e;
    const std::string& file = checked->path;
    const std::vector<uint8_t>& body = checked->body;
    BodyReader r(body.data(), body.size());
    auto h = r.get<TypeHeader>();
    if (!tables_fit(body.size(), {uint64_t{h.count} * sizeof(TypeEntry)})) {
        return file + ": type file records are cut short or malformed";
    }
    std::vector<TypeEntry> entries(h.count);
    if (!r.failed()) {
        for (auto& e : entries) e = r.get<TypeEntry>();
        r.begin_strings(h.string_size);
    }
    if (r.failed()) return file + ": type file records are cut short or malformed";
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(r.string(e.name));
    if (r.failed()) return file + ": a name lies outside the string area";
    const uint8_t* table = type_table_base();
    for (size_t i = 0; i < entries.size(); ++i) {
        const TypeEntry& e = entries[i];
        TypeInfo info{};
        const bool in_table = uint64_t{e.table_offset} + sizeof info <= kTypeTableSize;
        if (in_table) memcpy(&info, table + e.table_offset, sizeof info);
        if (!in_table || info.kind != e.kind || info.element_size != e.element_size) {
            return file + ": type " + names[i] + " at table offset " + hex(e.table_offset) +
                   " is not the kernel's record there";
        }
    }
    put_pointer(d.image + kTypeTableWord, table);
    return "";
}

namespace {

// A relocation file, read whole: the bindings with their names, the reader
// links and the processes queued at time zero. relocate, sensitize and
// simulate each hand the kernel its path, so each reads it with this.
struct RelocFile {
    std::string path;
    std::vector<Binding> bindings;
    std::vector<std::string> names;  // one per binding
    std::vector<ReaderEntry> readers;
    std::vector<uint32_t> start;
};

std::string read_reloc(const Design& d, const char* reloc_path, RelocFile& out) {
    if (!reloc_path) return "no relocation file named";
    const SnapshotFile* checked = nullptr;
    if (auto e = snapshot_file(d, reloc_path, "relocation file", d.files->reloc, checked); !e.empty()) return e;
    out.path = checked->path;
    const std::vector<uint8_t>& body = checked->body;
    BodyReader r(body.data(), body.size());
    auto h = r.get<RelocHeader>();
    const std::string malformed = out.path + ": relocation file records are cut short or malformed";
    if (!reloc_tables_fit(body.size(), h)) return malformed;
    if (!r.failed()) {
        out.bindings.resize(h.binding_count);
        for (auto& b : out.bindings) b = r.get<Binding>();
        out.readers.resize(h.reader_count);
        for (auto& e : out.readers) e = r.get<ReaderEntry>();
        out.start.resize(h.start_count);
        for (auto& p : out.start) p = r.get<uint32_t>();
        r.begin_strings(h.string_size);
    }
    if (r.failed()) return malformed;
    for (const auto& b : out.bindings) out.names.push_back(r.string(b.name));
    if (r.failed()) return out.path + ": a name lies outside the string area";
    return "";
}

// Whether `name` is `prefix` followed by a decimal number.
bool numbered(const std::string& name, const char* prefix) {
    const size_t n = strlen(prefix);
    return name.size() > n && name.compare(0, n, prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(n), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `name` is a compiled package subprogram's: <library>_p_<hash>_sub_<n>.
bool package_subprogram(const std::string& name) {
    const size_t sub = name.rfind("_sub_");
    const size_t p = name.find("_p_");
    return sub != std::string::npos && p != std::string::npos && p > 0 && p + 3 < sub &&
           numbered(name.substr(sub), "_sub_");
}

// The binding's record and whether the name it binds is of the kind that
// record needs; "" or why not.
std::string check_binding(const Design& d, const std::string& file, const Binding& b, const std::string& name,
                          const std::vector<bool>& bound_process, const std::vector<bool>& bound_net,
                          bool bound_resolution) {
    const std::string quoted = "'" + name + "'";
    switch (b.kind) {
    case kBindProcess:
        if (b.index >= d.processes.size()) return file + ": binding of " + quoted + " names no process of the design";
        if (bound_process[b.index]) return file + " binds process " + d.process_names[b.index] + " twice";
        if (!numbered(name, "execute_")) {
            return file + " binds process " + d.process_names[b.index] + " to " + quoted +
                   ", which is not a process body (execute_<n>)";
        }
        return "";
    case kBindNetUpdate:
        if (b.index >= d.nets.size()) return file + ": binding of " + quoted + " names no net of the design";
        if (!(d.nets[b.index].flags & kNetUpdateFn)) {
            return file + " binds " + quoted + " to net " + d.net_names[b.index] + ", which the kernel updates";
        }
        if (bound_net[b.index]) return file + " binds net " + d.net_names[b.index] + " twice";
        if (!numbered(name, "transaction_")) {
            return file + " binds net " + d.net_names[b.index] + " to " + quoted +
                   ", which is not a net update function (transaction_<n>)";
        }
        return "";
    case kBindResolution:
        if (!d.resolution_package || b.index != 0) {
            return file + ": binding of " + quoted + " names a resolution function the design image does not have";
        }
        if (bound_resolution) return file + " binds the resolution function twice";
        if (!package_subprogram(name)) {
            return file + " binds the resolution function to " + quoted +
                   ", which is not a package subprogram (<library>_p_<hash>_sub_<n>)";
        }
        return "";
    default:
        return file + ": binding of " + quoted + " has unknown kind " + std::to_string(b.kind);
    }
}

}  // namespace


namespace {

// The address ranges a loaded library occupies (its PT_LOAD segments): a
// symbol lies in the library exactly when its address lies in one of them.
// Found once per relocation; dladdr would scan the library's whole symbol
// table for every name.
struct LoadedSegments {
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;  // [first, last)
    bool contains(const void* p) const {
        const auto a = reinterpret_cast<uintptr_t>(p);
        for (const auto& [first, last] : ranges)
            if (a >= first && a < last) return true;
        return false;
    }
};

LoadedSegments loaded_segments(void* handle) {
    LoadedSegments s;
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return s;
    struct Search {
        const link_map* map;
        LoadedSegments* out;
    } search{map, &s};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* q = static_cast<Search*>(data);
            if (info->dlpi_addr != q->map->l_addr || !info->dlpi_name || strcmp(info->dlpi_name, q->map->l_name) != 0)
                return 0;
            for (int k = 0; k < info->dlpi_phnum; ++k) {
                const auto& ph = info->dlpi_phdr[k];
                if (ph.p_type != PT_LOAD) continue;
                const uintptr_t first = info->dlpi_addr + ph.p_vaddr;
                q->out->ranges.emplace_back(first, first + ph.p_memsz);
            }
            return 1;
        },
        &search);
    return s;
}

}  // namespace

std::string bind_library(Design& d, const char* reloc_path, void (*relocate)(void*)) {
    RelocFile reloc;
    if (auto e = read_reloc(d, reloc_path, reloc); !e.empty()) return e;
    const std::string& file = reloc.path;

    // Every binding names a record of the design and an export of the kind
    // it needs, before anything is looked up.
    std::vector<bool> bound_process(d.processes.size()), bound_net(d.nets.size());
    bool bound_resolution = false;
    for (size_t i = 0; i < reloc.bindings.size(); ++i) {
        const Binding& b = reloc.bindings[i];
        if (auto e = check_binding(d, file, b, reloc.names[i], bound_process, bound_net, bound_resolution);
            !e.empty()) {
            return e;
        }
        if (b.kind == kBindProcess) bound_process[b.index] = true;
        if (b.kind == kBindNetUpdate) bound_net[b.index] = true;
        if (b.kind == kBindResolution) bound_resolution = true;
    }
    for (size_t i = 0; i < d.processes.size(); ++i) {
        if (!bound_process[i]) return file + " binds no function for process " + d.process_names[i];
    }
    for (size_t i = 0; i < d.nets.size(); ++i) {
        if ((d.nets[i].flags & kNetUpdateFn) && !bound_net[i]) {
            return file + " binds no update function for net " + d.net_names[i];
        }
    }
    if (d.resolution_package && !bound_resolution) return file + " binds no resolution function";
    if (!bound_resolution) {
        for (size_t i = 0; i < d.nets.size(); ++i) {
            if (d.nets[i].resolved) return file + ": net " + d.net_names[i] + " has several drivers but no resolution function";
        }
    }

    // The library is the one whose relocate entry point called: its own
    // handle, never the global namespace.
    Dl_info self{};
    if (!relocate || !dladdr(reinterpret_cast<void*>(relocate), &self) || !self.dli_fname) {
        return "qel_relocate: the relocate address lies in no loaded library";
    }
    void* handle = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return std::string("qel_relocate: cannot reopen ") + self.dli_fname + ": " + dlerror();
    const LoadedSegments own = loaded_segments(handle);
    std::string error;
    for (size_t i = 0; i < reloc.bindings.size(); ++i) {
        const Binding& b = reloc.bindings[i];
        const std::string& name = reloc.names[i];
        void* sym = dlsym(handle, name.c_str());
        if (!sym || !own.contains(sym)) {
            error = "library " + d.library_path + " does not export '" + name + "' named in " + file;
            break;
        }
        if (b.kind == kBindProcess) {
            d.processes[b.index].fn = reinterpret_cast<ProcessFn>(sym);
            put_pointer(d.processes[b.index].object + kFunctionWord, sym);
        } else if (b.kind == kBindNetUpdate) {
            d.nets[b.index].update = reinterpret_cast<UpdateFn>(sym);
            put_pointer(d.net_links[b.index].header + kFunctionWord, sym);
        } else {
            d.resolve = reinterpret_cast<ResolveFn>(sym);
            put_pointer(d.image + kResolutionWord, sym);
        }
    }
    dlclose(handle);
    if (!error.empty()) {
        // Nothing stays half-bound.
        for (auto& p : d.processes) p.fn = nullptr;
        for (auto& n : d.nets) n.update = nullptr;
        d.resolve = nullptr;
        return error;
    }
    d.relocated = true;
    return "";
}

namespace {

// A relocation file whose reader links and time-zero processes follow the
// writer's rules: a reader link is on a net the kernel updates (an update
// function wakes its own readers) and covers the whole net or lies within
// one signal's part of it; the time-zero list names every process once.
std::string read_reloc_links(const Design& d, const char* reloc_path, RelocFile& reloc) {
    if (auto e = read_reloc(d, reloc_path, reloc); !e.empty()) return e;
    const std::string& file = reloc.path;
    for (const auto& e : reloc.readers) {
        if (e.net >= d.nets.size() || e.process >= d.processes.size() || e.low > e.high ||
            e.high >= d.nets[e.net].size) {
            return file + ": a reader link is out of range";
        }
        const Net& n = d.nets[e.net];
        const std::string& reader = d.process_names[e.process];
        if (n.flags & kNetUpdateFn) {
            return file + ": process " + reader + " reads net " + d.net_names[e.net] +
                   " through a reader link, but the net's update function wakes its readers";
        }
        // A process reads all of a signal or a part of it (a range read).
        bool whole = e.low == 0 && e.high + 1 == n.size;
        for (uint32_t k = 0; !whole && k < n.slot_count; ++k) {
            const Slot& s = d.slots[d.net_slots[n.first_slot + k]];
            whole = s.size > 0 && s.offset <= e.low && e.high <= s.offset + s.size - 1;
        }
        if (!whole) {
            return file + ": process " + reader + " reads bytes " + std::to_string(e.low) + ".." +
                   std::to_string(e.high) + " of net " + d.net_names[e.net] + ", which are no signal's";
        }
    }
    std::vector<bool> queued(d.processes.size());
    for (uint32_t p : reloc.start) {
        if (p >= d.processes.size()) return file + ": a time-zero process is out of range";
        if (queued[p]) return file + ": the time-zero list names process " + d.process_names[p] + " twice";
        queued[p] = true;
    }
    for (size_t p = 0; p < queued.size(); ++p) {
        if (!queued[p]) return file + ": the time-zero list leaves out process " + d.process_names[p];
    }
    return "";
}

}  // namespace

std::string build_reader_links(Design& d, const char* reloc_path) {
    RelocFile reloc;
    if (auto e = read_reloc_links(d, reloc_path, reloc); !e.empty()) return e;
    std::vector<ReaderEntry>& entries = reloc.readers;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ReaderEntry& a, const ReaderEntry& b) { return a.net < b.net; });
    d.readers.clear();
    for (auto& n : d.nets) n.reader_count = 0;
    for (const auto& e : entries) {
        Net& n = d.nets[e.net];
        if (n.reader_count == 0) n.first_reader = static_cast<uint32_t>(d.readers.size());
        ++n.reader_count;
        d.readers.push_back({e.process, e.low, e.high});
    }
    index_readers(d);
    d.sensitized = true;
    return "";
}

std::string schedule_time_zero(Design& d, const char* reloc_path) {
    RelocFile reloc;
    if (auto e = read_reloc_links(d, reloc_path, reloc); !e.empty()) return e;
    for (uint32_t p : reloc.start) wake(d, p, true);
    return "";
}

}  // namespace velta::kernel
