// Clock cycles per second of ikern_table through the host interface, after a
// reset: transactions back to back, new random operands and phase presented
// while the last results are out, so a result comes every fifth cycle. Each
// cycle is driven the way a host drives the design: forces and runs.
#include <random>

#include "bench/emulation.h"
#include "bench/timing.h"

namespace {

constexpr uint64_t kHalfPeriod = 5000;  // ps

struct Bench {
    bench::Session s{"ikern_table"};
    std::mt19937 rng{20240612};

    void reset() {
        for (const char* port : {"start", "a_vld", "b_vld", "ph_vld"}) s.set(port, '0');
        s.force("ph", velta::test_host::binary(0, 16));
        s.set("ce", '1');
        s.set("rst", '1');
        s.clock_cycle("clk", kHalfPeriod);
        s.set("rst", '0');
    }
    // n clock cycles: every fifth one starts a transaction with new operands.
    void back_to_back(uint64_t n) {
        for (const char* port : {"start", "a_vld", "b_vld", "ph_vld"}) s.set(port, '1');
        for (uint64_t i = 0; i < n; ++i) {
            if (i % 5 == 0) {
                s.set_word("a", rng());
                s.set_word("b", rng());
                s.force("ph", velta::test_host::binary(rng() & 0xFFFF, 16));
            }
            s.clock_cycle("clk", kHalfPeriod);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const uint64_t cycles = bench::count_arg(argc, argv, 100000);
    bench::warn_if_emulated();
    Bench b;
    b.reset();
    bench::time_cycles("ikern_table: clock cycle, a transaction every 5th (host)", cycles,
                       [&](uint64_t n) { b.back_to_back(n); });
    printf("  out_s = %s\n", b.s.examine("out_s").c_str());
    return 0;
}
