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

    void reset() {
        for (const char* port : {"start", "a_vld", "b_vld"}) s.set(port, '0');
        s.set("ce", '1');
        s.set("rst", '1');
        s.clock_cycle("clk", kHalfPeriod);
        s.set("rst", '0');
        for (const char* port : {"start", "a_vld", "b_vld"}) s.set(port, '1');
    }
    // n clock cycles, each with new operands.
    void stream(uint64_t n) {
        for (uint64_t i = 0; i < n; ++i) {
            s.set_word("a", rng());
            s.set_word("b", rng());
            s.clock_cycle("clk", kHalfPeriod);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const uint64_t cycles = bench::count_arg(argc, argv, 200000);
    Bench b;
    b.reset();
    bench::time_cycles("ikern_small: clock cycle with new operands (host)", cycles, [&](uint64_t n) { b.stream(n); });
    printf("  out_p = %s\n", b.s.examine("out_p").c_str());
    return 0;
}
