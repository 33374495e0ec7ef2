// Micro-benchmarks of the kernel's hot paths: a zero-delay transaction and
// the delta cycle that applies it, the result stack, concatenation, and the
// numeric_std signed multiply and add.
#include <cstring>

#include "bench/emulation.h"
#include "bench/timing.h"
#include "frame/kernel_api.h"
#include "kernel/stacks.h"
#include "kernel/types.h"

namespace {

// The time per toggle of `port` between two levels, each toggle settled by a
// run of 0 ps, on a fresh sim_design.
double toggle_and_settle(const char* port, char first, char second, uint64_t n) {
    bench::Session s("sim_design");
    s.run(0);
    return bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                s.set(port, i & 1 ? second : first);
                s.run(0);
            }
        },
        n);
}

// A force of an input that one process reads and ignores, and a run of 0 ps:
// one zero-delay transaction and the one delta cycle that applies it and
// runs the reader.
void force_and_delta(uint64_t n) {
    bench::report("host force + delta cycle running one process", toggle_and_settle("boom", 'X', '0', n), "op");
}

// The zero-delay chain chain_in -> s1 -> s2 -> chain_out: a force and four
// delta cycles, three of them applying a zero-delay assignment of a process
// and running the next process. Reported per delta cycle.
void chain_deltas(uint64_t n) {
    bench::report("zero-delay assignment by a process + its delta cycle", toggle_and_settle("chain_in", '1', '0', n) / 4,
                  "delta");
}

void result_stack(uint64_t n) {
    const double ns = bench::ns_per_op(
        [](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                auto* p = static_cast<volatile uint8_t*>(qel_dpush(32));
                p[0] = 1;
                qel_dpop(32);
            }
        },
        n);
    bench::report("qel_dpush(32) + qel_dpop(32)", ns, "pair");
}

// std_logic_vector(31 downto 0) & '1', as a process builds it; the kernel
// releases its temporaries after every process run, here after every 16.
void concat(uint64_t n) {
    const uint8_t* table = velta::kernel::type_table_base();
    const void* slv = table + velta::type_table::kStdLogicVector;
    const void* sl = table + velta::type_table::kStdLogic;
    uint8_t word[32];
    memset(word, 2, sizeof word);
    velta::Range range{31, 0, 32, -1};
    const double ns = bench::ns_per_op(
        [&](uint64_t k) {
            velta::Range out{};
            for (uint64_t i = 0; i < k; ++i) {
                qel_vhdl_concat(&out, slv, sl, 1, velta::kConcatArray, word, &range, velta::kConcatChar, 3,
                                velta::kConcatEnd);
                if ((i & 15) == 15) velta::kernel::reclaim_temporaries();
            }
            velta::kernel::reclaim_temporaries();
        },
        n);
    bench::report("qel_vhdl_concat: 32-element vector & element", ns, "op");
}

// A numeric_std operator on two SIGNED operands of random bits, called as
// generated code calls it (parameters in the frame record at 0x3C and 0x50)
// and its result released, as the caller does.
void signed_operator(const char* what, void* (*op)(void*, void*, uint8_t*), int32_t left_length,
                     int32_t right_length, uint32_t result_length, uint64_t n) {
    uint8_t left[64];
    uint8_t right[64];
    uint32_t seed = 12345;
    for (uint8_t& e : left) e = (seed = seed * 1103515245 + 12345) >> 30 & 1 ? 3 : 2;  // '1' or '0'
    for (uint8_t& e : right) e = (seed = seed * 1103515245 + 12345) >> 30 & 1 ? 3 : 2;
    velta::ArrayRef l{left, velta::Range{left_length - 1, 0, left_length, -1}};
    velta::ArrayRef r{right, velta::Range{right_length - 1, 0, right_length, -1}};
    alignas(8) uint8_t frame[0x80] = {};
    memcpy(frame + 0x3C, &l, sizeof l);
    memcpy(frame + 0x50, &r, sizeof r);
    const double ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                op(nullptr, nullptr, frame);
                qel_dpop(result_length);
            }
        },
        n);
    bench::report(what, ns, "op");
}

}  // namespace

int main(int argc, char** argv) {
    const uint64_t n = bench::count_arg(argc, argv, 1000000);
    bench::warn_if_emulated();
    force_and_delta(n);
    chain_deltas(n / 4);
    result_stack(n * 20);
    concat(n * 5);
    signed_operator("numeric_std SIGNED * SIGNED, 32 x 16 bits", qel_ieee_numeric_std_signed_multiply, 32, 16, 48, n * 5);
    signed_operator("numeric_std SIGNED + SIGNED, 32 + 32 bits", qel_ieee_numeric_std_signed_add, 32, 32, 32, n * 5);
    return 0;
}
