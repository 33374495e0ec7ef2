// Opening a snapshot: velta_host_open and velta_host_close of every snapshot
// under velta.dir, the largest (library and files together) first; then, for
// fkern_a, the check's own arithmetic over its bytes in memory, each part
// alone: the CRC-32 of the library, the CRC-32 of the four files, and the
// identity the three files' bodies give, with the identity's share of
// fkern_a's open + close.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/emulation.h"
#include "bench/timing.h"
#include "kernel/design/image_format.h"
#include "kernel/velta_host.h"
#include "tests/common/snapshot_edit.h"

namespace {

using namespace velta::image_format;

// The snapshot whose check is measured part by part.
constexpr const char* kMeasured = "fkern_a";

// One snapshot folder: name is the folder under velta.dir, deliverable the stem of its .dll,
// library that file's size and files the sum of the four snapshot files' sizes.
struct Snapshot {
    std::string name, deliverable;
    uint64_t library = 0, files = 0;  // bytes
};

// A file that cannot be stat'ed counts as 0 bytes, so a missing file adds nothing to a total and
// reads as absent in the tests below.
uint64_t file_size(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// The snapshots under velta.dir: each folder with a library and its record.
std::vector<Snapshot> snapshots() {
    std::vector<Snapshot> found;
    DIR* root = opendir("velta.dir");
    if (!root) bench::die("velta.dir", "cannot list it (run from the build tree's root)");
    // Entries starting with '.' are skipped, and any entry that cannot be opened as a directory is
    // passed over.
    while (dirent* e = readdir(root)) {
        if (e->d_name[0] == '.') continue;
        const std::string folder = std::string("velta.dir/") + e->d_name;
        DIR* d = opendir(folder.c_str());
        if (!d) continue;
        Snapshot s{e->d_name, "", 0, 0};
        while (dirent* f = readdir(d)) {
            const std::string name = f->d_name;
            // If a folder holds more than one .dll, the last one readdir returns sets the
            // deliverable and library size.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dll") == 0) {
                s.deliverable = name.substr(0, name.size() - 4);
                s.library = file_size(folder + "/" + name);
            }
        }
        closedir(d);
        for (const char* name : {"velta.mem", "velta.svtype", "velta.reloc", "velta.libsum"}) {
            s.files += file_size(folder + "/" + name);
        }
        // A folder is kept only with a library and a non-empty velta.libsum; the other three files
        // may be missing.
        if (!s.deliverable.empty() && file_size(folder + "/velta.libsum")) found.push_back(s);
    }
    closedir(root);
    // Largest total first: a snapshot of 2,000,000 + 2,000,000 bytes comes before one of 3,000,000
    // + 500,000.
    std::sort(found.begin(), found.end(),
              [](const Snapshot& a, const Snapshot& b) { return a.library + a.files > b.library + b.files; });
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    bench::warn_if_emulated();
    // Each ns_per_op below times this many repetitions, 100 by default.
    const uint64_t n = bench::count_arg(argc, argv, 100);
    const std::vector<Snapshot> all = snapshots();
    if (all.empty()) bench::die("velta.dir", "no snapshot with a library record");
    // Stays 0 unless fkern_a is among the snapshots, but then the die at the find_if below ends
    // the run before the share is divided by it.
    double measured_open = 0;  // ns
    for (const Snapshot& s : all) {
        const double ns = bench::ns_per_op(
            [&](uint64_t k) {
                for (uint64_t i = 0; i < k; ++i) {
                    char error[1024];
                    // The snapshot is looked up from the current directory by its deliverable
                    // name, and any failure message from the open ends the benchmark.
                    velta_host_design* d = velta_host_open(".", s.deliverable.c_str(), nullptr, error, sizeof error);
                    if (!d) bench::die(s.deliverable.c_str(), error);
                    velta_host_close(d);
                }
            },
            n);
        printf("open + close %-14s library %8llu bytes, files %8llu bytes %10.3f ms\n", s.deliverable.c_str(),
               static_cast<unsigned long long>(s.library), static_cast<unsigned long long>(s.files), ns / 1e6);
        if (s.deliverable == kMeasured) measured_open = ns;
    }

    // fkern_a's check, its bytes already in memory.
    const auto found = std::find_if(all.begin(), all.end(), [](const Snapshot& s) { return s.deliverable == kMeasured; });
    if (found == all.end()) bench::die(kMeasured, "no snapshot of it under velta.dir");
    const Snapshot& s = *found;
    const std::string folder = "velta.dir/" + s.name + "/";
    const velta::test::Bytes library = velta::test::read_bytes(folder + s.deliverable + ".dll");
    std::vector<velta::test::Bytes> files;
    for (const char* name : {"velta.mem", "velta.svtype", "velta.reloc", "velta.libsum"}) {
        files.push_back(velta::test::read_bytes(folder + name));
    }
    // The bodies skip each file's FileHeader; indices 0, 1 and 2 are velta.mem, velta.svtype and
    // velta.reloc, in the order of the list above.
    auto body = [&](size_t i) { return Body{files[i].data() + sizeof(FileHeader), files[i].size() - sizeof(FileHeader)}; };
    // Every CRC and identity result is added here, and the exit status depends on it, so none of
    // the timed work goes unused.
    uint64_t sink = 0;
    const double library_ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) sink += crc32(library.data(), library.size());
        },
        n);
    const double files_ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                for (const auto& f : files) sink += crc32(f.data(), f.size());
            }
        },
        n);
    const double identity_ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                sink += snapshot_identity(s.deliverable, s.name, body(0), body(1), body(2))[0];
            }
        },
        n);
    printf("check of %s, its bytes in memory:\n", kMeasured);
    printf("  CRC-32 of the library (%llu bytes) %10.3f ms\n", static_cast<unsigned long long>(library.size()),
           library_ns / 1e6);
    // The byte count is the stat total from the directory scan, the same four files read into
    // memory here.
    printf("  CRC-32 of the four files (%llu bytes) %10.3f ms\n", static_cast<unsigned long long>(s.files), files_ns / 1e6);
    printf("  identity of the three bodies (%llu bytes) %10.3f ms, %.1f %% of the open + close\n",
           static_cast<unsigned long long>(body(0).size + body(1).size + body(2).size), identity_ns / 1e6,
           100 * identity_ns / measured_open);
    // Exits 1 only in the unlikely case that the sum is exactly 42, 0 otherwise.
    return sink == 42 ? 1 : 0;
}
