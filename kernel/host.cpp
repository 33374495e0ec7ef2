// The host interface: opening a snapshot library, driving its ports and
// running it, every kernel call guarded so that a fatal condition comes back
// as an error message.
//
// Every entry point checks its arguments: a handle must be one that
// velta_host_open returned and velta_host_close has not closed (handles are
// kept in a registry, so a stale one is refused, never followed), and a
// pointer the caller must give is never taken as given without a look. No
// C++ exception leaves the interface.
#include "kernel/velta_host.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "kernel/model.h"
#include "kernel/regular_file.h"
#include "kernel/stacks.h"

using namespace velta::kernel;

struct velta_host_design {
    Design* design = nullptr;
    void* library = nullptr;
    // Port indices by name, so that a force or examine finds its port with
    // one hash of the name and, as a rule, one compare: an open-addressing
    // table of a power of two entries, at least twice as many as ports, -1
    // where empty. Built on the first look-up, and again should the port
    // list ever change in size.
    mutable std::vector<int> port_index;
    mutable size_t indexed_ports = 0;
};

namespace {

// The handles velta_host_open returned and velta_host_close has not closed:
// a few at most, so a search of the list is quicker than a hash.
std::vector<const velta_host_design*> g_open;

// The design opened last is the one a host usually drives: it is looked at first.
bool is_open(const velta_host_design* d) {
    if (!d || g_open.empty()) return false;
    return g_open.back() == d || std::find(g_open.begin(), g_open.end(), d) != g_open.end();
}

// FNV-1a of a port name, and its length.
uint32_t name_hash(const char* name, size_t& length) {
    uint32_t h = 2166136261u;
    const char* c = name;
    for (; *c; ++c) h = (h ^ static_cast<uint8_t>(*c)) * 16777619u;
    length = static_cast<size_t>(c - name);
    return h;
}
uint32_t name_hash(const char* name) {
    size_t length;
    return name_hash(name, length);
}

// Port names are short: a loop compares them sooner than a library call.
bool same_name(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// Whether every byte is a std_logic value (0 to 8), four bytes at a time:
// a byte below 0x80 gets its top bit from adding 0x77 exactly when it is 9
// or more, without a carry into the next byte; a byte of 0x80 or more has
// its top bit already (what its carry does to the next byte no longer
// matters).
bool all_levels(const uint8_t* values, uint32_t count) {
    uint32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t w;
        memcpy(&w, values + i, 4);
        if (((w + 0x77777777u) | w) & 0x80808080u) return false;
    }
    for (; i < count; ++i) {
        if (values[i] > 8) return false;
    }
    return true;
}

int fail(char* error, size_t error_size, const std::string& message) {
    if (error && error_size) snprintf(error, error_size, "%s", message.c_str());
    return -1;
}

int fail(char* error, size_t error_size, const char* message) {
    if (error && error_size) snprintf(error, error_size, "%s", message);
    return -1;
}

// Runs an entry point's body; an exception (out of memory while building a
// message or an index) comes back as its error instead of leaving the
// interface.
template <typename Body>
auto guarded(char* error, size_t error_size, decltype(std::declval<Body>()()) on_exception, Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        fail(error, error_size, "out of memory");
    } catch (...) {
        fail(error, error_size, "internal error");
    }
    return on_exception;
}

// A 32-bit readdir without large-file support fails with EOVERFLOW where the
// file system hands out 64-bit inode numbers or directory offsets.
static_assert(sizeof(ino_t) == 8 && sizeof(off_t) == 8, "the snapshot search needs -D_FILE_OFFSET_BITS=64");

// The snapshot folders under DIR/velta.dir that hold <deliverable>.dll, into
// `found`; returns "" or why the folder could not be searched. A folder
// without the library is passed over; one whose library cannot be looked at
// (permission denied, a dangling link) is an error that says so.
std::string find_snapshot(const std::string& dir, const std::string& deliverable, std::vector<std::string>& found) {
    const std::string root = dir + "/velta.dir";
    DIR* folder = opendir(root.c_str());
    if (!folder) return "cannot list " + root + ": " + strerror(errno);
    std::string error;
    for (;;) {
        errno = 0;
        dirent* e = readdir(folder);
        if (!e) {
            if (errno) error = "cannot list " + root + ": " + strerror(errno);
            break;
        }
        if (e->d_name[0] == '.') continue;
        std::string lib = root + "/" + e->d_name + "/" + deliverable + ".dll";
        struct stat st;
        if (stat(lib.c_str(), &st) == 0) {
            found.push_back(lib);
        } else if (int why = errno; (why != ENOENT && why != ENOTDIR) || lstat(lib.c_str(), &st) == 0) {
            error = "cannot open " + lib + ": " + velta::files::open_failure_reason(lib, why);
            break;
        }
    }
    closedir(folder);
    std::sort(found.begin(), found.end());
    return error;
}

struct OpenCall {
    void* (*kesh_open)(void* const*);
    const char* log_file;
    const char* library;
    Design* design;
};

// kesh_open creates the design (with its type file and heap); the kernel then
// binds the library and builds the reader links.
void open_design(void* arg) {
    auto* call = static_cast<OpenCall*>(arg);
    void* setup[1] = {const_cast<char*>(call->log_file)};
    Design* d = static_cast<Design*>(call->kesh_open(setup));
    if (!d) fatal("kesh_open of %s returned no design", call->library);
    if (d != last_created_design()) fatal("kesh_open of %s returned %p, not the design it created", call->library, d);
    call->design = d;
    d->relocate(d->image);
    d->sensitize(d);
}

void run_design(void* arg) {
    Design& d = *static_cast<Design*>(arg);
    if (!d.started) {
        d.simulate(&d);  // time-zero scheduling, then the main loop
    } else {
        run_cycles(d);
    }
}

int check_open(const velta_host_design* d, char* error, size_t error_size) {
    if (!is_open(d)) return fail(error, error_size, "no design is open under this handle");
    return 0;
}

// The index of the port called `name`, or -1. The open-addressing table is
// built on the first look-up (which may run out of memory: callers are
// guarded). The name is hashed once, which also gives its length, and
// compared with the one port its hash leads to as a rule.
VELTA_HOT int find_port_index(const velta_host_design* d, const char* name) {
    const auto& ports = d->design->top_ports;
    std::vector<int>& index = d->port_index;
    if (d->indexed_ports != ports.size() || index.empty()) [[unlikely]] {
        // Not indexed until the table is whole (an exception may stop it).
        index.clear();
        d->indexed_ports = 0;
        size_t size = 4;
        while (size < 2 * ports.size()) size *= 2;
        index.assign(size, -1);
        for (size_t i = 0; i < ports.size(); ++i) {
            // The first of equal names stays, as a search from the front finds it.
            size_t at = name_hash(ports[i].name.c_str()) & (size - 1);
            while (index[at] >= 0 && ports[static_cast<size_t>(index[at])].name != ports[i].name) {
                at = (at + 1) & (size - 1);
            }
            if (index[at] < 0) index[at] = static_cast<int>(i);
        }
        d->indexed_ports = ports.size();
    }
    size_t length = 0;
    const uint32_t hash = name_hash(name, length);
    const size_t mask = index.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const int i = index[at];
        if (i < 0) return i;
        const std::string& candidate = ports[static_cast<size_t>(i)].name;
        if (candidate.size() == length && same_name(candidate.data(), name, length)) return i;
    }
}

// The port a force or examine names; -1 with the message when there is none.
int named_port(const velta_host_design* d, const char* port, char* error, size_t error_size) {
    if (!port) return fail(error, error_size, "no port named");
    int index = find_port_index(d, port);
    if (index < 0) return fail(error, error_size, std::string("unknown port '") + port + "'");
    return index;
}

// Why a force is refused: the checks of velta_host_force, in its order,
// with their messages. Out of line, so that a force that passes them
// runs through a few compares only.
[[gnu::cold, gnu::noinline]] int refuse_force(const velta_host_design* d, const char* port, const uint8_t* values,
                                              uint32_t count, char* error, size_t error_size) {
    int index = named_port(d, port, error, error_size);
    if (index < 0) return -1;
    const TopPort& p = d->design->top_ports[index];
    if (p.driver == kNoIndex) return fail(error, error_size, std::string("port ") + port + " is an output");
    if (count != p.size) {
        return fail(error, error_size, std::string("port ") + port + " has " + std::to_string(p.size) +
                                           " elements, the value " + std::to_string(count));
    }
    if (!values) return fail(error, error_size, std::string("no values given for port ") + port);
    return fail(error, error_size, std::string("value for ") + port + " is not std_logic");
}

// Why a run until `time` is refused (the design has stopped, the time has
// passed or lies past the end of time), in that order: -1 with the message.
[[gnu::cold, gnu::noinline]] int refuse_run(const Design& design, uint64_t time, char* error, size_t error_size) {
    if (design.failed) return fail(error, error_size, "the design stopped at a fatal error: " + design.failure);
    if (time < design.now) return fail(error, error_size, "time " + std::to_string(time) + " ps has passed");
    return fail(error, error_size,
                "time " + std::to_string(time) + " ps lies past the end of time (" + std::to_string(kTimeHigh) +
                    " ps)");
}

// A run that would go past the end of time.
[[gnu::cold, gnu::noinline]] int refuse_long_run(uint64_t now, uint64_t duration, char* error, size_t error_size) {
    return guarded(error, error_size, -1, [&] {
        return fail(error, error_size,
                    "a run of " + std::to_string(duration) + " ps from " + std::to_string(now) +
                        " ps goes past the end of time (" + std::to_string(kTimeHigh) + " ps)");
    });
}

// A run that ended at a fatal condition: the design stops there, and the
// kernel's working state is left clean for the next design.
[[gnu::cold, gnu::noinline]] int run_failed(Design& design, const char* message, char* error, size_t error_size) {
    design.failed = true;
    design.phase = Phase::Idle;
    design.call_depth = 0;
    design.running = kNoIndex;
    reset_stacks();
    reclaim_temporaries();
    fail(error, error_size, message);
    design.failure = message;
    return -1;
}

// velta_host_run_until of an open design.
VELTA_HOT int run_until(Design& design, uint64_t time, char* error, size_t error_size) {
    return guarded(error, error_size, -1, [&] {
        if (design.failed || time < design.now || time > kTimeHigh) [[unlikely]]
            return refuse_run(design, time, error, error_size);
        set_current_design(&design);
        design.stop = time;
        char message[1024];
        if (!velta_kernel_guarded_call(run_design, &design, message, sizeof message)) [[likely]]
            return 0;
        return run_failed(design, message, error, error_size);
    });
}

velta_host_design* open_snapshot(const char* dir, const char* deliverable, const char* log_file, char* error,
                                 size_t error_size) {
    if (!deliverable || !*deliverable) {
        fail(error, error_size, "no deliverable named");
        return nullptr;
    }
    std::string base = dir && *dir ? dir : ".";
    std::vector<std::string> found;
    if (std::string e = find_snapshot(base, deliverable, found); !e.empty()) {
        fail(error, error_size, "cannot search for " + std::string(deliverable) + ": " + e);
        return nullptr;
    }
    if (found.empty()) {
        fail(error, error_size, "no snapshot of " + std::string(deliverable) + " under " + base + "/velta.dir");
        return nullptr;
    }
    if (found.size() > 1) {
        fail(error, error_size, std::string(deliverable) + " is in two snapshots: " + found[0] + " and " + found[1]);
        return nullptr;
    }
    // The snapshot whole, before the library is loaded: a damaged or
    // foreign library never reaches the dynamic loader, and the design is
    // built from the files as checked here.
    auto files = std::make_unique<CheckedSnapshot>();
    if (std::string e = check_snapshot(found[0].substr(0, found[0].rfind('/')), found[0], *files); !e.empty()) {
        fail(error, error_size, e);
        return nullptr;
    }
    // The handle first, so that nothing can fail once the design is open.
    auto h = std::make_unique<velta_host_design>();
    g_open.reserve(g_open.size() + 1);
    void* library = dlopen(found[0].c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        fail(error, error_size, "cannot load " + found[0] + ": " + (why ? why : "unknown error"));
        return nullptr;
    }
    OpenCall call{reinterpret_cast<void* (*)(void* const*)>(dlsym(library, "kesh_open")),
                  log_file && *log_file ? log_file : nullptr, found[0].c_str(), nullptr};
    if (!call.kesh_open) {
        dlclose(library);
        fail(error, error_size, found[0] + " has no entry point kesh_open");
        return nullptr;
    }

    set_base_directory(base);
    forget_last_created_design();
    Design* before = current_design();
    char message[1024];
    // Quiet: the message goes back to the caller, and nothing is printed.
    offer_checked_snapshot(std::move(files));
    int failed = guarded_call(open_design, &call, message, sizeof message, true);
    offer_checked_snapshot(nullptr);  // when kesh_open created no design
    set_base_directory("");
    if (failed) {
        // Whatever the open had made goes again.
        if (Design* made = last_created_design()) destroy_design(made);
        set_current_design(before);
        reset_stacks();
        reclaim_temporaries();
        dlclose(library);
        fail(error, error_size, message);
        return nullptr;
    }
    set_current_design(call.design);
    h->design = call.design;
    h->library = library;
    g_open.push_back(h.get());
    return h.release();
}

}  // namespace

extern "C" {

velta_host_design* velta_host_open(const char* dir, const char* deliverable, const char* log_file, char* error,
                                   size_t error_size) {
    return guarded(error, error_size, static_cast<velta_host_design*>(nullptr),
                   [&] { return open_snapshot(dir, deliverable, log_file, error, error_size); });
}

void velta_host_close(velta_host_design* d) {
    if (!is_open(d)) return;
    g_open.erase(std::find(g_open.begin(), g_open.end(), d));
    destroy_design(d->design);
    if (d->library) dlclose(d->library);
    delete d;
}

uint32_t velta_host_port_count(const velta_host_design* d) {
    return is_open(d) ? static_cast<uint32_t>(d->design->top_ports.size()) : 0;
}

int velta_host_port_info(const velta_host_design* d, uint32_t index, velta_host_port* out) {
    if (!is_open(d) || !out || index >= d->design->top_ports.size()) return -1;
    const TopPort& p = d->design->top_ports[index];
    *out = {p.name.c_str(), p.size, static_cast<int>(p.dir)};
    return 0;
}

VELTA_HOT int velta_host_find_port(const velta_host_design* d, const char* name) {
    if (!is_open(d) || !name) return -1;
    return guarded(nullptr, 0, -1, [&] { return find_port_index(d, name); });
}

VELTA_HOT int velta_host_force(velta_host_design* d, const char* port, const uint8_t* values, uint32_t count,
                               char* error, size_t error_size) {
    if (check_open(d, error, error_size)) return -1;
    return guarded(error, error_size, -1, [&] {
        const int index = port ? find_port_index(d, port) : -1;
        Design& design = *d->design;
        const TopPort* p = index >= 0 ? &design.top_ports[static_cast<size_t>(index)] : nullptr;
        if (!p || p->driver == kNoIndex || count != p->size || !values || !all_levels(values, count)) [[unlikely]]
            return refuse_force(d, port, values, count, error, error_size);
        drive_now(design, p->driver, values, 0, count);
        return 0;
    });
}

VELTA_HOT int velta_host_examine(velta_host_design* d, const char* port, uint8_t* values, uint32_t count, char* error,
                                 size_t error_size) {
    if (check_open(d, error, error_size)) return -1;
    return guarded(error, error_size, -1, [&] {
        int index = named_port(d, port, error, error_size);
        if (index < 0) return -1;
        const TopPort& p = d->design->top_ports[index];
        if (count < p.size) return fail(error, error_size, std::string("port ") + port + " needs a larger buffer");
        if (!values) return fail(error, error_size, std::string("no buffer given for port ") + port);
        memcpy(values, d->design->nets[p.net].value + p.offset, p.size);
        return 0;
    });
}

VELTA_HOT int velta_host_run_until(velta_host_design* d, uint64_t time, char* error, size_t error_size) {
    if (check_open(d, error, error_size)) return -1;
    return run_until(*d->design, time, error, error_size);
}

VELTA_HOT int velta_host_run(velta_host_design* d, uint64_t duration, char* error, size_t error_size) {
    if (check_open(d, error, error_size)) return -1;
    const uint64_t now = d->design->now;
    if (duration > kTimeHigh - now) [[unlikely]]
        return refuse_long_run(now, duration, error, error_size);
    return run_until(*d->design, now + duration, error, error_size);
}

uint64_t velta_host_time(const velta_host_design* d) { return is_open(d) ? d->design->now : 0; }

uint32_t velta_host_delta(const velta_host_design* d) { return is_open(d) ? d->design->delta : 0; }

}  // extern "C"
