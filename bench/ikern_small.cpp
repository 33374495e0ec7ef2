// Clock cycles per second of ikern_small through the host interface: a reset,
// then a long stream of transactions, new operands in every cycle (a result
// every second cycle), the way a host drives it.
#include <random>

#include "bench/timing.h"

namespace {

constexpr uint64_t kHalfPeriod = 5000;  // ps

struct Bench {
    bench::Session s{"ikern_small"};
    std::mt19937 rng{20240611};

    void cycle() {
        s.run(kHalfPeriod);
        s.set("clk", '1');
        s.run(kHalfPeriod);
        s.set("clk", '0');
    }
    void reset() {
        s.set("clk", '0');
        s.set("rst", '1');
        s.set("ce", '1');
        s.set("start", '0');
        s.set("a_vld", '0');
        s.set("b_vld", '0');
        s.run(kHalfPeriod);
        cycle();
        s.set("rst", '0');
        s.run(kHalfPeriod);
        s.set("start", '1');
        s.set("a_vld", '1');
        s.set("b_vld", '1');
    }
    // n clock cycles, each with new operands.
    void stream(uint64_t n) {
        for (uint64_t i = 0; i < n; ++i) {
            s.set_word("a", rng());
            s.set_word("b", rng());
            cycle();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const uint64_t cycles = bench::count_arg(argc, argv, 200000);
    Bench b;
    b.reset();
    b.stream(1000);  // warm-up: every buffer at its working size
    bench::MemoryWatch memory;
    double ns = bench::ns_per_op([&](uint64_t n) { b.stream(n); }, cycles);
    memory.end();
    bench::report("ikern_small: clock cycle with new operands (host)", ns, "cycle");
    memory.print(cycles, "cycle");
    printf("  out_p = %s\n", b.s.examine("out_p").c_str());
    return 0;
}
