// Clock cycles per second of ikern_shift through the host interface: a reset,
// then a long stream of transactions, new operands in every cycle (a result
// every fourth cycle, from the operands taken at its first edge), the way a
// host drives it.
#include "bench/emulation.h"
#include "bench/int_kernel.h"

int main(int argc, char** argv) {
    const uint64_t cycles = bench::count_arg(argc, argv, 200000);
    bench::warn_if_emulated();
    bench::KernelStream b{"ikern_shift", {"a", "b", "c"}};
    b.reset();
    bench::time_cycles("ikern_shift: clock cycle with new operands (host)", cycles,
                       [&](uint64_t n) { b.every_cycle(n); });
    printf("  out_w = %s\n", b.s.examine("out_w").c_str());
    return 0;
}
