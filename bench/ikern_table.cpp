// Clock cycles per second of ikern_table through the host interface, after a
// reset: transactions back to back, new random operands and phase presented
// every fifth cycle, while the last results are out (a result every fifth
// cycle), the way a host drives it.
#include "bench/emulation.h"
#include "bench/int_kernel.h"

int main(int argc, char** argv) {
    const uint64_t cycles = bench::count_arg(argc, argv, 100000);
    bench::warn_if_emulated();
    bench::KernelStream b{"ikern_table", {"ph", "a", "b"}};
    b.s.set_number("ph", 0);
    b.reset();
    b.request('1');
    bench::time_cycles("ikern_table: clock cycle, a transaction every 5th (host)", cycles, [&](uint64_t n) {
        for (uint64_t i = 0; i < n; ++i) {
            if (i % 5 == 0) {
                b.s.set_number("ph", b.rng());
                b.s.set_word("a", b.rng());
                b.s.set_word("b", b.rng());
            }
            b.s.clock_cycle("clk", bench::KernelStream::kHalfPeriod);
        }
    });
    printf("  out_s = %s\n", b.s.examine("out_s").c_str());
    return 0;
}
