// An integer kernel driven through the host interface the way a host drives
// it: a reset, then transactions of random operands.
#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/timing.h"

namespace bench {

struct KernelStream {
    static constexpr uint64_t kHalfPeriod = 5000;  // ps

    Session s;
    std::vector<std::string> operands;  // operand ports, each with its valid <name>_vld
    std::mt19937 rng{20240611};

    KernelStream(const char* deliverable, std::vector<std::string> operand_ports)
        : s(deliverable), operands(std::move(operand_ports)) {}

    // start and every valid set to `level`.
    void request(char level) {
        s.set("start", level);
        for (const auto& op : operands) s.set((op + "_vld").c_str(), level);
    }
    // New random values on every operand port.
    void new_operands() {
        for (const auto& op : operands) s.set_word(op.c_str(), rng());
    }
    void reset() {
        request('0');
        s.set("ce", '1');
        s.set("rst", '1');
        s.clock_cycle("clk", kHalfPeriod);
        s.set("rst", '0');
    }
    // n clock cycles, each with new operands, valids and start held at '1'.
    void every_cycle(uint64_t n) {
        request('1');
        for (uint64_t i = 0; i < n; ++i) {
            new_operands();
            s.clock_cycle("clk", kHalfPeriod);
        }
    }
};

}  // namespace bench
