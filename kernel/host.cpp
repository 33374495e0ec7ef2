// The host interface: opening a snapshot library, driving its ports and
// running it, every kernel call guarded so that a fatal condition comes back
// as an error message.
#include "kernel/velta_host.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kernel/model.h"
#include "kernel/stacks.h"

using namespace velta::kernel;

struct velta_host_design {
    Design* design = nullptr;
    void* library = nullptr;
    std::string log_file;
    // Port indices by name, so that a force or examine finds its port
    // without comparing every name. Built on the first look-up, and again
    // should the port list ever change in size (its names may have moved).
    mutable std::unordered_map<std::string_view, int> port_index;
    mutable size_t indexed_ports = 0;
};

namespace {

int fail(char* error, size_t error_size, const std::string& message) {
    if (error && error_size) snprintf(error, error_size, "%s", message.c_str());
    return -1;
}

// A 32-bit readdir without large-file support fails with EOVERFLOW where the
// file system hands out 64-bit inode numbers or directory offsets.
static_assert(sizeof(ino_t) == 8 && sizeof(off_t) == 8, "the snapshot search needs -D_FILE_OFFSET_BITS=64");

// The snapshot folders under DIR/velta.dir that hold <deliverable>.dll, into
// `found`; returns "" or why the folder could not be searched.
std::string find_snapshot(const std::string& dir, const std::string& deliverable, std::vector<std::string>& found) {
    const std::string root = dir + "/velta.dir";
    auto failure = [&](const std::string& what, int error) { return what + ": " + strerror(error); };
    DIR* folder = opendir(root.c_str());
    if (!folder) return failure("cannot list " + root, errno);
    std::string error;
    for (;;) {
        errno = 0;
        dirent* e = readdir(folder);
        if (!e) {
            if (errno) error = failure("cannot list " + root, errno);
            break;
        }
        if (e->d_name[0] == '.') continue;
        std::string lib = root + "/" + e->d_name + "/" + deliverable + ".dll";
        if (FILE* f = fopen(lib.c_str(), "rb")) {
            fclose(f);
            found.push_back(lib);
        } else if (errno != ENOENT && errno != ENOTDIR) {
            error = failure("cannot open " + lib, errno);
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
    Design* design;
};

// kesh_open creates the design (with its type file and heap); the kernel then
// binds the library and builds the reader links.
void open_design(void* arg) {
    auto* call = static_cast<OpenCall*>(arg);
    void* setup[1] = {const_cast<char*>(call->log_file)};
    auto* d = static_cast<Design*>(call->kesh_open(setup));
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
    if (!d || !d->design) return fail(error, error_size, "no design is open");
    return 0;
}

}  // namespace

extern "C" {

velta_host_design* velta_host_open(const char* dir, const char* deliverable, const char* log_file, char* error,
                                   size_t error_size) {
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
    void* library = dlopen(found[0].c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fail(error, error_size, std::string("cannot load ") + found[0] + ": " + dlerror());
        return nullptr;
    }
    OpenCall call{reinterpret_cast<void* (*)(void* const*)>(dlsym(library, "kesh_open")),
                  log_file && *log_file ? log_file : nullptr, nullptr};
    if (!call.kesh_open) {
        dlclose(library);
        fail(error, error_size, found[0] + " has no entry point kesh_open");
        return nullptr;
    }

    set_base_directory(base);
    forget_last_created_design();
    Design* before = current_design();
    char message[1024];
    int failed = velta_kernel_guarded_call(open_design, &call, message, sizeof message);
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
    auto* h = new velta_host_design;
    h->design = call.design;
    h->library = library;
    return h;
}

void velta_host_close(velta_host_design* d) {
    if (!d) return;
    if (d->design) destroy_design(d->design);
    if (d->library) dlclose(d->library);
    delete d;
}

uint32_t velta_host_port_count(const velta_host_design* d) {
    return d && d->design ? static_cast<uint32_t>(d->design->top_ports.size()) : 0;
}

int velta_host_port_info(const velta_host_design* d, uint32_t index, velta_host_port* out) {
    if (!d || !d->design || index >= d->design->top_ports.size()) return -1;
    const TopPort& p = d->design->top_ports[index];
    *out = {p.name.c_str(), p.size, static_cast<int>(p.dir)};
    return 0;
}

int velta_host_find_port(const velta_host_design* d, const char* name) {
    if (!d || !d->design) return -1;
    const auto& ports = d->design->top_ports;
    if (d->indexed_ports != ports.size()) {
        d->port_index.clear();
        // emplace keeps the first of equal names, as a search from the front finds it.
        for (size_t i = 0; i < ports.size(); ++i) d->port_index.emplace(ports[i].name, static_cast<int>(i));
        d->indexed_ports = ports.size();
    }
    auto found = d->port_index.find(name);
    return found == d->port_index.end() ? -1 : found->second;
}

int velta_host_force(velta_host_design* d, const char* port, const uint8_t* values, uint32_t count, char* error,
                     size_t error_size) {
    if (check_open(d, error, error_size)) return -1;
    int index = velta_host_find_port(d, port);
    if (index < 0) return fail(error, error_size, std::string("unknown port '") + port + "'");
    Design& design = *d->design;
    const TopPort& p = design.top_ports[index];
    if (p.driver == kNoIndex) return fail(error, error_size, std::string("port ") + port + " is an output");
    if (count != p.size) {
        return fail(error, error_size, std::string("port ") + port + " has " + std::to_string(p.size) +
                                           " elements, the value " + std::to_string(count));
    }
    for (uint32_t i = 0; i < count; ++i) {
        if (values[i] > 8) return fail(error, error_size, std::string("value for ") + port + " is not std_logic");
    }
    drive_now(design, p.driver, values, 0, count);
    return 0;
}

int velta_host_examine(velta_host_design* d, const char* port, uint8_t* values, uint32_t count, char* error,
                       size_t error_size) {
    if (check_open(d, error, error_size)) return -1;
    int index = velta_host_find_port(d, port);
    if (index < 0) return fail(error, error_size, std::string("unknown port '") + port + "'");
    const TopPort& p = d->design->top_ports[index];
    if (count < p.size) return fail(error, error_size, std::string("port ") + port + " needs a larger buffer");
    memcpy(values, d->design->nets[p.net].value + p.offset, p.size);
    return 0;
}

int velta_host_run_until(velta_host_design* d, uint64_t time, char* error, size_t error_size) {
    if (check_open(d, error, error_size)) return -1;
    Design& design = *d->design;
    if (design.failed) return fail(error, error_size, "the design stopped at a fatal error: " + design.failure);
    if (time < design.now) return fail(error, error_size, "time " + std::to_string(time) + " ps has passed");
    if (time > kTimeHigh) {
        return fail(error, error_size,
                    "time " + std::to_string(time) + " ps lies past the end of time (" + std::to_string(kTimeHigh) +
                        " ps)");
    }
    set_current_design(&design);
    design.stop = time;
    char message[1024];
    int failed = velta_kernel_guarded_call(run_design, &design, message, sizeof message);
    if (failed) {
        design.failed = true;
        design.failure = message;
        design.phase = Phase::Idle;
        design.call_depth = 0;
        design.running = kNoIndex;
        reset_stacks();
        reclaim_temporaries();
    }
    return failed ? fail(error, error_size, message) : 0;
}

int velta_host_run(velta_host_design* d, uint64_t duration, char* error, size_t error_size) {
    if (check_open(d, error, error_size)) return -1;
    const uint64_t now = d->design->now;
    if (duration > kTimeHigh - now) {
        return fail(error, error_size,
                    "a run of " + std::to_string(duration) + " ps from " + std::to_string(now) +
                        " ps goes past the end of time (" + std::to_string(kTimeHigh) + " ps)");
    }
    return velta_host_run_until(d, now + duration, error, error_size);
}

uint64_t velta_host_time(const velta_host_design* d) { return d && d->design ? d->design->now : 0; }

uint32_t velta_host_delta(const velta_host_design* d) { return d && d->design ? d->design->delta : 0; }

}  // extern "C"
