// A floating-point build through the host interface, the way a host drives
// it: a reset, then transactions back to back with start and every valid
// held '1'. Each clock cycle (10 ns) is two forces of clk and two runs of
// 5 ns, then done is read; when it is '1' the host reads every output and
// presents new random ordinary operands (normal binary32 words of magnitude
// 2^-8 to 2^9, random sign and fraction; the table kernel's operand too).
// Reports clock cycles per second, and the memory: the process's peak
// resident set (VmHWM) before and after the open and after the run, and the
// snapshot's files.
//
// One source for the three builds: bench/CMakeLists.txt builds it as
// bench_<build> with BENCH_FKERN_BUILD naming the build, one process each,
// since a process's peak resident set only grows.
//
//   bench_fkern_a [CYCLES]    (10^5 by default)
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/emulation.h"
#include "bench/timing.h"

namespace {

constexpr uint64_t kHalfPeriod = 5000;  // ps

// The process's peak resident set so far (VmHWM of /proc/self/status), in
// KiB; -1 where it cannot be read.
long peak_rss_kib() {
    FILE* f = fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (fgets(line, sizeof line, f)) {
        if (strncmp(line, "VmHWM:", 6) == 0) {
            kib = strtol(line + 6, nullptr, 10);
            break;
        }
    }
    fclose(f);
    return kib;
}

uint64_t file_size(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// The sizes of the snapshot folder under velta.dir that holds <deliverable>.dll:
// the library, then the design image, type, relocation and library-record files.
void print_files(const std::string& deliverable) {
    DIR* root = opendir("velta.dir");
    if (!root) bench::die("velta.dir", "cannot list it (run from the build tree's root)");
    std::string folder;
    while (dirent* e = readdir(root)) {
        const std::string candidate = std::string("velta.dir/") + e->d_name;
        if (e->d_name[0] != '.' && file_size(candidate + "/" + deliverable + ".dll")) folder = candidate;
    }
    closedir(root);
    if (folder.empty()) bench::die(deliverable.c_str(), "no snapshot folder holds its library");
    printf("  %s: %s.dll %llu bytes", folder.c_str(), deliverable.c_str(),
           static_cast<unsigned long long>(file_size(folder + "/" + deliverable + ".dll")));
    for (const char* name : {"velta.mem", "velta.svtype", "velta.reloc", "velta.libsum"}) {
        printf(", %s %llu", name, static_cast<unsigned long long>(file_size(folder + "/" + name)));
    }
    printf("\n");
}

// One build driven by a host: its input channels and outputs found by name
// among the top-level ports (in<k>, in<k>_valid, out<k>).
struct Host {
    bench::Session s;
    std::vector<std::string> inputs, outputs;
    std::mt19937 rng{20261213};
    uint64_t transactions = 0;
    uint32_t sink = 0;

    explicit Host(const char* deliverable) : s(deliverable) {
        // <prefix> followed by a number.
        auto numbered = [](const std::string& name, const std::string& prefix) {
            return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                   name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
        };
        for (const std::string& p : s.port_list()) {
            const std::string name = p.substr(0, p.find(' '));
            if (numbered(name, "in")) inputs.push_back(name);
            if (numbered(name, "out")) outputs.push_back(name);
        }
        if (inputs.empty() || outputs.empty()) bench::die(deliverable, "no in<k> or out<k> ports");
    }

    // A normal word of magnitude 2^-8 to 2^9 with a random sign and fraction.
    uint32_t ordinary() {
        const uint32_t r = rng();
        const uint32_t exponent = 127 - 8 + (r >> 24) % 17;
        return (r & 0x80000000u) | (exponent << 23) | (rng() & 0x007FFFFFu);
    }
    void new_operands() {
        for (const std::string& in : inputs) s.set_word(in.c_str(), ordinary());
    }

    // Reset with everything idle and the first operands set, then start and
    // every valid '1' for good.
    void reset() {
        s.set("rst", '1');
        s.set("ce", '1');
        s.set("start", '0');
        for (const std::string& in : inputs) s.set((in + "_valid").c_str(), '0');
        new_operands();
        s.clock_cycle("clk", kHalfPeriod);
        s.set("rst", '0');
        s.set("start", '1');
        for (const std::string& in : inputs) s.set((in + "_valid").c_str(), '1');
    }

    // n clock cycles; at each done the outputs are read and new operands
    // presented.
    void cycles(uint64_t n) {
        for (uint64_t i = 0; i < n; ++i) {
            s.clock_cycle("clk", kHalfPeriod);
            if (s.examine("done")[0] != '1') continue;
            for (const std::string& out : outputs) sink += s.examine(out.c_str())[31];
            new_operands();
            ++transactions;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const char* build = BENCH_FKERN_BUILD;
    const uint64_t cycles = bench::count_arg(argc, argv, 100000);
    bench::warn_if_emulated();
    const long before = peak_rss_kib();
    Host h(build);
    const long opened = peak_rss_kib();
    h.reset();
    const std::string what = std::string(build) + ": clock cycle, transactions back to back (host)";
    bench::time_cycles(what.c_str(), cycles, [&](uint64_t n) { h.cycles(n); });
    printf("  %llu transactions in %llu cycles; peak RSS (VmHWM) %ld KiB before the open, %ld after it, %ld after "
           "the run\n",
           static_cast<unsigned long long>(h.transactions), static_cast<unsigned long long>(1 + 1000 + 3 * cycles),
           before, opened, peak_rss_kib());
    print_files(build);
    return h.sink == 0xFFFFFFFFu ? 1 : 0;
}
