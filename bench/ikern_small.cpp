// Clock cycles per second of ikern_small through the host interface, after a
// reset, in two stimulus patterns:
//   - new operands in every cycle (a result every second cycle);
//   - the pattern of the VHDL testbench that the reference comparison
//     (bench/versus_reference.sh) runs: a new transaction every two cycles,
//     with valid and start raised 2 ns before the first rising edge, the
//     valids lowered 5 ns after the falling edge, clock period 10 ns.
// Both are driven the way a host drives the design: forces and runs.
#include "bench/emulation.h"
#include "bench/int_kernel.h"

namespace {

constexpr uint64_t kNs = 1000;  // ps

struct Bench : bench::KernelStream {
    Bench() : KernelStream("ikern_small", {"a", "b"}) {}

    // n clock cycles (n / 2 transactions) in the testbench's pattern.
    void every_second_cycle(uint64_t n) {
        for (uint64_t i = 0; i < n / 2; ++i) {
            new_operands();
            request('1');
            s.run(2 * kNs);
            s.set("clk", '1');
            s.run(5 * kNs);
            s.set("clk", '0');
            s.run(5 * kNs);
            s.set("a_vld", '0');
            s.set("b_vld", '0');
            s.run(5 * kNs);
            s.set("clk", '1');
            s.run(5 * kNs);
            s.set("clk", '0');
            s.run(5 * kNs);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const uint64_t cycles = bench::count_arg(argc, argv, 200000);
    bench::warn_if_emulated();
    {
        Bench b;
        b.reset();
        bench::time_cycles("ikern_small: clock cycle with new operands (host)", cycles,
                           [&](uint64_t n) { b.every_cycle(n); });
        printf("  out_p = %s\n", b.s.examine("out_p").c_str());
    }
    {
        Bench b;
        b.reset();
        bench::time_cycles("ikern_small: clock cycle, new operands every 2nd (host)", cycles,
                           [&](uint64_t n) { b.every_second_cycle(n); });
        printf("  out_p = %s\n", b.s.examine("out_p").c_str());
    }
    return 0;
}
