// The primitive cells of the test design prim_cells through the host
// interface, per input set: a slice in multiply-add (new first, second and
// third operands, then 200 ps for the outputs), lane slice #5 adding its
// joined operands, the lookup table on a new address, and a carry rippling
// through the four-stage chain.
#include <random>
#include <string>

#include "bench/emulation.h"
#include "bench/timing.h"

namespace {

using velta::test_host::binary;

struct Bench {
    bench::Session s{"prim_cells"};
    std::mt19937_64 rng{1};

    // New operands on slice `prefix` and the time for its outputs.
    void operands(const std::string& prefix, uint64_t n) {
        for (uint64_t i = 0; i < n; ++i) {
            s.force((prefix + "a_in").c_str(), binary(rng(), 30));
            s.force((prefix + "b_in").c_str(), binary(rng(), 18));
            s.force((prefix + "c_in").c_str(), binary(rng(), 48));
            s.run(200);
        }
    }
    void lookups(uint64_t n) {
        for (uint64_t i = 0; i < n; ++i) {
            const uint64_t address = rng();
            for (int k = 0; k < 5; ++k) s.set(("lut1_address" + std::to_string(k)).c_str(), (address >> k) & 1 ? '1' : '0');
            s.run(1);
        }
    }
    void carries(uint64_t n) {
        for (uint64_t i = 0; i < n; ++i) {
            s.set("chain_c0", i & 1 ? '1' : '0');
            s.run(1);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    const uint64_t sets = bench::count_arg(argc, argv, 20000);
    bench::warn_if_emulated();
    Bench b;
    b.s.force("s1_op_mode", "0110101");  // C + A x B
    b.s.force("s5_op_mode", "0110011");  // C + A:B
    for (int i = 0; i < 4; ++i) b.s.set(("chain_s" + std::to_string(i)).c_str(), '1');
    b.s.run(100100);  // past the mode check's enable
    bench::time_cycles("slice (first add/subtract variant): multiply-add, new operands", sets,
                       [&](uint64_t n) { b.operands("s1_", n); });
    bench::time_cycles("slice (lane adder variant): joined add, new operands", sets,
                       [&](uint64_t n) { b.operands("s5_", n); });
    bench::time_cycles("lookup table: new address", sets * 10, [&](uint64_t n) { b.lookups(n); });
    bench::time_cycles("carry chain: a carry through four stages", sets * 10, [&](uint64_t n) { b.carries(n); });
    printf("  s1 result = %s\n", b.s.examine("s1_result").c_str());
    return 0;
}
