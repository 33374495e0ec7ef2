// Clock cycles per second of the test design sim_design through the host
// interface: its counter and reader on the clock, and in every cycle a
// stream of transactions that reach every part of the scheduler: a pulse for
// the inertial, transport and twice-assigned delayed outputs, new values for
// the two drivers of the resolved signal and the zero-delay chain.
#include "bench/emulation.h"
#include "bench/timing.h"

namespace {

constexpr uint64_t kHalfPeriod = 500;  // ps

struct Bench {
    bench::Session s{"sim_design"};
    uint64_t i = 0;

    void stream(uint64_t n) {
        static const char kLevels[] = "01";
        static const char kWired[] = "01ZLH";
        for (uint64_t end = i + n; i < end; ++i) {
            s.set("pulse_in", kLevels[i & 1]);
            s.set("d0", kWired[i % 5]);
            s.set("d1", kWired[(i / 5) % 5]);
            s.set("chain_in", kLevels[(i >> 1) & 1]);
            s.clock_cycle("clk", kHalfPeriod);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const uint64_t cycles = bench::count_arg(argc, argv, 500000);
    bench::warn_if_emulated();
    Bench b;
    b.s.set("rst", '1');
    b.stream(2);
    b.s.set("rst", '0');
    bench::time_cycles("sim_design: clock cycle with 4 more inputs changing (host)", cycles,
                       [&](uint64_t n) { b.stream(n); });
    printf("  count = %s\n", b.s.examine("count").c_str());
    return 0;
}
