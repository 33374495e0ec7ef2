// Loading a design from its snapshot files and binding the library to it.
//
// Every step either completes or leaves nothing behind: a design is built in
// full before it is registered, and an error comes back as a message naming
// the file, the record or the exported name at fault.
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// Reads a snapshot file and checks its header. On success `body` holds the
// bytes after the header.
std::string read_file(const std::string& path, const char (&magic)[8], const char* kind,
                      std::vector<uint8_t>& body) {
    FILE* in = fopen(path.c_str(), "rb");
    if (!in) return std::string("cannot open ") + kind + " " + path + ": " + strerror(errno);
    std::vector<uint8_t> bytes;
    uint8_t chunk[1 << 16];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, in)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    bool failed = ferror(in);
    int error = errno;
    fclose(in);
    if (failed) return std::string("cannot read ") + kind + " " + path + ": " + strerror(error);
    FileHeader h{};
    if (bytes.size() < sizeof h) return path + " is not a " + kind + " (too short for its header)";
    memcpy(&h, bytes.data(), sizeof h);
    if (memcmp(h.magic, magic, 8) != 0) return path + " is not a " + kind + " (wrong magic)";
    if (h.version != kVersion) {
        return path + ": " + kind + " format version " + std::to_string(h.version) + ", this kernel reads version " +
               std::to_string(kVersion);
    }
    size_t have = bytes.size() - sizeof h;
    if (have != h.body_size) {
        return path + ": " + kind + " is " + (have < h.body_size ? "truncated" : "followed by stray bytes") +
               " (" + std::to_string(have) + " bytes after the header, " + std::to_string(h.body_size) + " expected)";
    }
    body.assign(bytes.begin() + sizeof h, bytes.end());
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

std::string load_design(const char* image_path, char** argv, int32_t argc, std::unique_ptr<Design>& out) {
    auto d = std::make_unique<Design>();
    d->image_path = image_path;
    d->base_dir = g_base_dir;
    d->image_file = resolve_path(d->base_dir, image_path);
    for (Design* other : g_designs) {
        if (other->image_file == d->image_file) return "design " + d->image_file + " is already open";
    }
    if (argc < 1 || !argv || !argv[0]) return "qel_create_design: the argument vector names no library";
    d->library_path = argv[0];

    std::vector<uint8_t> body;
    if (auto e = read_file(d->image_file, kMemMagic, "design image", body); !e.empty()) return e;
    BodyReader r(body.data(), body.size());
    auto h = r.get<MemHeader>();
    if (r.failed() ||
        !tables_fit(body.size(), {h.image_size, uint64_t{h.net_count} * sizeof(NetEntry),
                                  uint64_t{h.slot_count} * sizeof(SlotEntry),
                                  uint64_t{h.process_count} * sizeof(ProcessEntry),
                                  uint64_t{h.buffer_count} * sizeof(BufferEntry),
                                  uint64_t{h.top_port_count} * sizeof(TopPortEntry)})) {
        return d->image_file + ": design image tables are cut short or malformed";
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
    if (r.failed()) return d->image_file + ": design image tables are cut short or malformed";
    std::string bad = d->image_file + ": corrupt design image: ";
    const uint32_t size = h.image_size;
    if (size < kTypeTableWord + 8 || size < kResolutionWord + 4) return bad + "image too small for its header";

    // The image: one block that never moves.
    d->image_size = size;
    d->image = static_cast<uint8_t*>(aligned_alloc(16, (size + 15) & ~15u));
    if (!d->image) return d->image_file + ": cannot allocate " + std::to_string(size) + " bytes for the image";
    memcpy(d->image, image_bytes, size);
    uint8_t* image = d->image;

    uint32_t net_bytes = 0;
    d->nets.resize(nets.size());
    for (size_t i = 0; i < nets.size(); ++i) {
        const NetEntry& e = nets[i];
        Net& n = d->nets[i];
        d->net_names.push_back(r.string(e.name));
        bool port = e.flags & kNetPort;
        uint32_t head = port ? kPortNetHeaderSize : kNetHeaderSize;
        bool keeps = e.flags & kNetKeepsPrevious;
        if (!inside(e.header, uint64_t{head} + e.size * (keeps ? 2ull : 1ull), size) || e.value != e.header + head ||
            (keeps && e.previous != e.value + e.size) || (!keeps && e.previous != kNone)) {
            return bad + "net " + d->net_names[i] + " does not fit its place in the image";
        }
        n.header = image + e.header;
        n.value = image + e.value;
        n.size = e.size;
        n.flags = e.flags;
        n.first_byte = net_bytes;
        net_bytes += e.size;
        // Nets lie apart in the image, so their values cannot add up to more.
        if (net_bytes > size) return bad + "the nets' values add up to more than the image";
        put_word(n.header + kIndexWord, static_cast<uint32_t>(i));
    }
    d->source_count.assign(net_bytes, 0);
    d->net_dirty.assign(net_bytes, 0);
    d->kernel_previous.assign(net_bytes, 0);
    for (size_t i = 0; i < nets.size(); ++i) {
        Net& n = d->nets[i];
        if (n.flags & kNetKeepsPrevious) {
            n.previous = image + nets[i].previous;
        } else {
            n.previous = d->kernel_previous.data() + n.first_byte;
            memcpy(n.previous, n.value, n.size);
        }
    }

    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotEntry& e = slots[i];
        d->slot_names.push_back(r.string(e.name));
        if (!inside(e.slot, kArraySlotSize, size) || e.net >= nets.size() ||
            uint64_t{e.net_offset} + e.size > nets[e.net].size) {
            return bad + "signal slot " + d->slot_names[i] + " is out of range";
        }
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
        d->process_names.push_back(r.string(e.name));
        if (!inside(e.object, sizeof(ProcessObject), size) || !inside(e.record, kInstanceHeadSize, size)) {
            return bad + "process " + d->process_names[i] + " is out of range";
        }
        d->processes.push_back({nullptr, image + e.object, image + e.record, 0});
        put_word(image + e.object + kIndexWord, static_cast<uint32_t>(i));
    }

    // Drivers: one per transaction buffer, then one for each input port (the host's).
    for (size_t i = 0; i < buffers.size(); ++i) {
        const BufferEntry& e = buffers[i];
        if (!inside(e.buffer, uint64_t{kTxHeaderSize} + e.value_size, size) || e.process >= procs.size() ||
            e.slot >= slots.size() || uint64_t{e.span_offset} + e.span_size > d->slots[e.slot].size) {
            return bad + "transaction buffer " + std::to_string(i) + " is out of range";
        }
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
    for (const auto& e : ports) {
        TopPort p{r.string(e.name), e.dir, e.net, e.net_offset, e.size, kNoIndex};
        if (e.net >= nets.size() || uint64_t{e.net_offset} + e.size > nets[e.net].size || e.dir > 2) {
            return bad + "top port " + p.name + " is out of range";
        }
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
    if (r.failed()) return bad + "a name lies outside the string area";

    // Driver storage, each driver's value starting as its net's initial bytes,
    // and the drivers of every net for resolution.
    size_t driver_bytes = 0;
    for (const auto& drv : d->drivers) driver_bytes += 3 * size_t{drv.size};
    d->driver_bytes.assign(driver_bytes, 0);
    size_t at = 0;
    uint32_t widest = 1;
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
        widest = std::max(widest, drv.size);
        sources[drv.net].push_back(static_cast<uint32_t>(i));
        for (uint32_t k = 0; k < drv.size; ++k) {
            uint8_t& c = d->source_count[n.first_byte + drv.base + k];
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
        d->nets[i].first_source = static_cast<uint32_t>(d->net_sources.size());
        d->nets[i].source_count = static_cast<uint32_t>(sources[i].size());
        d->net_sources.insert(d->net_sources.end(), sources[i].begin(), sources[i].end());
        widest = std::max(widest, d->nets[i].size);
    }
    if (h.resolution_package != kNone) {
        if (!inside(h.resolution_package, 0, size)) return bad + "resolution package area is out of range";
        d->resolution_package = image + h.resolution_package;
    }

    // Working room of the scheduler, reserved now so that running allocates nothing.
    d->runnable.reserve(d->processes.size());
    d->next_runnable.reserve(d->processes.size());
    d->delta_drivers.reserve(d->drivers.size());
    d->timed_limit = d->drivers.size() * 2 + 16;
    d->timed.reserve(d->timed_limit + 1);
    d->dirty_nets.reserve(d->nets.size());
    d->span_stack.resize(size_t{widest} * 8);
    d->scratch.resize(size_t{widest} + d->drivers.size() + 64);
    d->touched.resize(widest);

    // The options: "-nolog", or "-log" and the log file's name.
    for (int32_t i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "-log") == 0 && i + 1 < argc) {
            d->log = fopen(argv[i + 1], "w");
            if (!d->log) return std::string("cannot open log file ") + argv[i + 1] + ": " + strerror(errno);
            ++i;
        }
    }
    out = std::move(d);
    return "";
}

std::string load_type_file(Design& d, const char* path) {
    std::string file = resolve_path(d.base_dir, path);
    std::vector<uint8_t> body;
    if (auto e = read_file(file, kTypeMagic, "type file", body); !e.empty()) return e;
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
    const uint8_t* table = type_table_base();
    for (const auto& e : entries) {
        std::string name = r.string(e.name);
        TypeInfo info{};
        if (e.table_offset + sizeof info <= kTypeTableSize) memcpy(&info, table + e.table_offset, sizeof info);
        if (e.table_offset + sizeof info > kTypeTableSize || info.kind != e.kind ||
            info.element_size != e.element_size) {
            char at[16];
            snprintf(at, sizeof at, "0x%x", e.table_offset);
            return file + ": type " + name + " at table offset " + at + " is not the kernel's record there";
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
    out.path = resolve_path(d.base_dir, reloc_path);
    std::vector<uint8_t> body;
    if (auto e = read_file(out.path, kRelocMagic, "relocation file", body); !e.empty()) return e;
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

}  // namespace

std::string bind_library(Design& d, const char* reloc_path, void (*relocate)(void*)) {
    RelocFile reloc;
    if (auto e = read_reloc(d, reloc_path, reloc); !e.empty()) return e;
    const std::string& file = reloc.path;

    // The library is the one whose relocate entry point called: its own
    // handle, never the global namespace.
    Dl_info self{};
    if (!dladdr(reinterpret_cast<void*>(relocate), &self) || !self.dli_fname) {
        return "qel_relocate: the relocate address lies in no loaded library";
    }
    void* handle = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return std::string("qel_relocate: cannot reopen ") + self.dli_fname + ": " + dlerror();
    std::string error;
    std::vector<bool> bound_process(d.processes.size()), bound_net(d.nets.size());
    for (size_t i = 0; i < reloc.bindings.size(); ++i) {
        const Binding& b = reloc.bindings[i];
        const std::string& name = reloc.names[i];
        void* sym = dlsym(handle, name.c_str());
        Dl_info where{};
        if (!sym || !dladdr(sym, &where) || where.dli_fbase != self.dli_fbase) {
            error = "library " + d.library_path + " does not export '" + name + "' named in " + file;
            break;
        }
        if (b.kind == kBindProcess && b.index < d.processes.size()) {
            d.processes[b.index].fn = reinterpret_cast<ProcessFn>(sym);
            put_pointer(d.processes[b.index].object + kFunctionWord, sym);
            bound_process[b.index] = true;
        } else if (b.kind == kBindNetUpdate && b.index < d.nets.size()) {
            d.nets[b.index].update = reinterpret_cast<UpdateFn>(sym);
            put_pointer(d.nets[b.index].header + kFunctionWord, sym);
            bound_net[b.index] = true;
        } else if (b.kind == kBindResolution && d.resolution_package) {
            d.resolve = reinterpret_cast<ResolveFn>(sym);
            put_pointer(d.image + kResolutionWord, sym);
        } else {
            error = file + ": binding of '" + name + "' names no record of the design";
            break;
        }
    }
    dlclose(handle);
    for (size_t i = 0; error.empty() && i < d.processes.size(); ++i) {
        if (!bound_process[i]) error = file + " binds no function for process " + d.process_names[i];
    }
    for (size_t i = 0; error.empty() && i < d.nets.size(); ++i) {
        if ((d.nets[i].flags & kNetUpdateFn) && !bound_net[i]) {
            error = file + " binds no update function for net " + d.net_names[i];
        }
    }
    if (error.empty() && d.resolution_package && !d.resolve) error = file + " binds no resolution function";
    if (error.empty()) {
        for (const auto& n : d.nets) {
            if (n.resolved && !d.resolve) error = file + ": a net with several drivers has no resolution function";
        }
    }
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

// A relocation file whose reader links and time-zero processes all name
// objects of the design.
std::string read_reloc_links(const Design& d, const char* reloc_path, RelocFile& reloc) {
    if (auto e = read_reloc(d, reloc_path, reloc); !e.empty()) return e;
    const std::string& file = reloc.path;
    const auto& readers = reloc.readers;
    const auto& start = reloc.start;
    for (const auto& e : readers) {
        if (e.net >= d.nets.size() || e.process >= d.processes.size() || e.low > e.high ||
            e.high >= d.nets[e.net].size) {
            return file + ": a reader link is out of range";
        }
    }
    for (uint32_t p : start) {
        if (p >= d.processes.size()) return file + ": a time-zero process is out of range";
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
