// An integer kernel driven through its top-level ports, for the end-to-end
// tests: one clock period at a time, a reset with everything idle, operands
// presented with their valids, and values as std_logic strings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/host_design.h"

namespace velta::test_host {

// The 32 std_logic characters of a word, bit 31 first.
inline std::string word_levels(int32_t value) { return binary(value, 32); }

// A random signed 32-bit operand, each a quarter of the time: anywhere,
// small (within `small` of 0), or within 1000 of either end of the range.
inline int32_t random_operand(std::mt19937& rng, int32_t small) {
    switch (rng() % 4) {
    case 0: return static_cast<int32_t>(rng());
    case 1: return static_cast<int32_t>(rng() % (2 * static_cast<uint32_t>(small) + 1)) - small;
    case 2: return INT32_MAX - static_cast<int32_t>(rng() % 1000);
    default: return INT32_MIN + static_cast<int32_t>(rng() % 1000);
    }
}

class KernelDriver : public HostDesign {
public:
    static constexpr uint64_t kHalfPeriod = 5000;  // ps

    // `operands`: the kernel's operand ports, each with its valid <name>_vld.
    KernelDriver(const char* deliverable, std::vector<std::string> operands, ErrorHandler on_error)
        : HostDesign(deliverable, ".", on_error), operands_(std::move(operands)) {}

    // One clock period: the low phase, in which the inputs set before it
    // settle through the harness, then the rising edge and the high phase.
    // Returns with the falling edge pending, everything the edge caused
    // settled.
    void cycle() {
        run(kHalfPeriod);
        set("clk", '1');
        run(kHalfPeriod);
        set("clk", '0');
    }
    // A reset edge with everything idle; leaves rst at '0', ce at '1', start
    // at '0' and the controller in its first state.
    void reset() {
        set("clk", '0');
        set("rst", '1');
        set("ce", '1');
        set("start", '0');
        withdraw();
        run(kHalfPeriod);
        cycle();
        set("rst", '0');
        run(kHalfPeriod);
    }
    // The operands, in the order given at construction, each as wide as its
    // port, with every valid '1'.
    void present(std::initializer_list<int64_t> values) {
        size_t k = 0;
        for (int64_t v : values) {
            set_number(operands_.at(k).c_str(), v);
            set((operands_.at(k) + "_vld").c_str(), '1');
            ++k;
        }
    }
    // Every operand valid '0'.
    void withdraw() {
        for (const auto& name : operands_) set((name + "_vld").c_str(), '0');
    }
    // A one-element port's character.
    char get(const char* port) { return examine(port).at(0); }

private:
    std::vector<std::string> operands_;
};

}  // namespace velta::test_host
