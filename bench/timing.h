// The benchmarks' timing loop and their handle on a snapshot through the host
// interface. A benchmark runs its body in a few rounds and reports the best
// round's time per operation; any failure of the kernel ends it at once.
#pragma once

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kernel/velta_host.h"

namespace bench {

// body(n) performs n operations; the best of `rounds` timings, in ns per operation.
template <typename Body>
double ns_per_op(Body body, uint64_t n, int rounds = 3) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        auto start = std::chrono::steady_clock::now();
        body(n);
        std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
        if (took.count() / static_cast<double>(n) < best) best = took.count() / static_cast<double>(n);
    }
    return best;
}

inline void report(const char* what, double ns, const char* unit) {
    printf("%-58s %10.1f ns/%s %12.0f %ss/s\n", what, ns, unit, 1e9 / ns, unit);
}

// The largest resident set so far, in KiB.
inline long max_rss_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Bytes of the C heap in use: the same before and after a long run when the
// kernel's working storage has stopped growing.
inline size_t heap_in_use() { return mallinfo2().uordblks; }

// Memory before and after a long run: made before it, end() right after it.
struct MemoryWatch {
    long rss = max_rss_kib(), rss_end = 0;
    size_t heap = heap_in_use(), heap_end = 0;
    void end() {
        rss_end = max_rss_kib();
        heap_end = heap_in_use();
    }
    void print(uint64_t ops, const char* unit) const {
        printf("  %llu %ss x 3 rounds: heap in use %zu -> %zu bytes, max RSS %ld -> %ld KiB\n",
               static_cast<unsigned long long>(ops), unit, heap, heap_end, rss, rss_end);
    }
};

// The iteration count: the first argument if given, else `fallback`.
inline uint64_t count_arg(int argc, char** argv, uint64_t fallback) {
    return argc > 1 ? std::strtoull(argv[1], nullptr, 10) : fallback;
}

[[noreturn]] inline void die(const char* what, const char* error) {
    fprintf(stderr, "benchmark failed: %s: %s\n", what, error);
    exit(1);
}

// One open snapshot, from the build tree's root (where velta.dir/ lies).
class Session {
public:
    explicit Session(const char* deliverable) {
        char error[512] = "";
        d_ = velta_host_open(".", deliverable, nullptr, error, sizeof error);
        if (!d_) die(deliverable, error);
    }
    ~Session() { velta_host_close(d_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Values as std_logic bytes (0..8).
    void force(const char* port, const uint8_t* values, uint32_t count) {
        char error[512] = "";
        if (velta_host_force(d_, port, values, count, error, sizeof error)) die(port, error);
    }
    void set(const char* port, char c) {
        uint8_t v = static_cast<uint8_t>(strchr("UX01ZWLH-", c) - "UX01ZWLH-");
        force(port, &v, 1);
    }
    // A 32-element port from a word, left element most significant.
    void set_word(const char* port, uint32_t word) {
        uint8_t v[32];
        for (int i = 0; i < 32; ++i) v[i] = (word >> (31 - i)) & 1 ? 3 : 2;
        force(port, v, 32);
    }
    std::string examine(const char* port) {
        char error[512] = "";
        uint8_t v[256];
        if (velta_host_examine(d_, port, v, sizeof v, error, sizeof error)) die(port, error);
        velta_host_port info{};
        velta_host_port_info(d_, static_cast<uint32_t>(velta_host_find_port(d_, port)), &info);
        std::string s;
        for (uint32_t i = 0; i < info.width; ++i) s += "UX01ZWLH-"[v[i]];
        return s;
    }
    void run(uint64_t ps) {
        char error[512] = "";
        if (velta_host_run(d_, ps, error, sizeof error)) die("run", error);
    }

private:
    velta_host_design* d_ = nullptr;
};

}  // namespace bench
