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

#include "tests/support/host_design.h"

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

// One open snapshot, from the build tree's root (where velta.dir/ lies); any
// failing call ends the benchmark.
class Session : public velta::test_host::HostDesign {
public:
    explicit Session(const char* deliverable) : HostDesign(deliverable, ".", die) {}
};

// A stream of clock cycles: stream(n) runs n of them. Warms up with 1000
// cycles (every buffer at its working size), then reports the time per cycle
// and the memory before and after `cycles` more.
template <typename Stream>
void time_cycles(const char* what, uint64_t cycles, Stream stream) {
    stream(1000);
    MemoryWatch memory;
    const double ns = ns_per_op(stream, cycles);
    memory.end();
    report(what, ns, "cycle");
    memory.print(cycles, "cycle");
}

}  // namespace bench
