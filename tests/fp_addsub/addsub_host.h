// The test design fp_addsub through the host interface: both cores take one
// operand pair per clock cycle, and each cycle's results are those of the
// pair given two rising edges before.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

#include "tests/fp_reference/fp_reference.h"
#include "tests/support/host_design.h"

namespace addsub_test {

inline constexpr uint64_t kHalfPeriod = 5000;  // ps: a 10 ns clock

// A 32-element port's value as a word; a port holding anything but '0' and
// '1' reads as a value no binary32 result has, with its characters reported.
inline bool to_word(const std::string& levels, uint32_t& word) {
    word = 0;
    for (char c : levels) {
        if (c != '0' && c != '1') return false;
        word = (word << 1) | (c == '1' ? 1u : 0u);
    }
    return levels.size() == 32;
}

// One operand pair and the operation of the first core.
struct Pair {
    uint32_t a;
    uint32_t b;
    bool subtract;
};

class Cores : public velta::test_host::HostDesign {
public:
    Cores()
        : HostDesign("fp_addsub", ".", [](const char* what, const char* message) {
              ADD_FAILURE() << what << ": " << message;
          }) {}

    // Presents a pair and runs one clock cycle: low half, rising edge, high half.
    void cycle(const Pair& p) {
        set_word("a", p.a);
        set_word("b", p.b);
        force("op", p.subtract ? "01" : "00");
        clock();
    }
    void clock() { clock_cycle("clk", kHalfPeriod); }

    uint32_t result() { return word("result"); }
    uint32_t diff() { return word("diff"); }

private:
    uint32_t word(const char* port) {
        const std::string v = examine(port);
        uint32_t w = 0;
        if (!to_word(v, w)) ADD_FAILURE() << port << " holds " << v;
        return w;
    }
};

// Streams pairs through both cores, one per cycle, and checks every result
// against the reference once its second edge has passed. Returns the number of mismatches
// (each reported once, up to a limit).
class Stream {
public:
    explicit Stream(Cores& cores) : cores_(cores) {}

    void push(const Pair& p) {
        cores_.cycle(p);
        pending_.push_back(p);
        // A pair is loaded at its own edge and reaches the result at the
        // next: after this edge the results are the previous pair's.
        if (pending_.size() == 2) {
            check(pending_.front());
            pending_.pop_front();
        }
    }
    // Runs the pair still in flight out with one more edge.
    void drain() {
        if (pending_.empty()) return;
        cores_.clock();
        check(pending_.front());
        pending_.clear();
    }
    uint64_t checked() const { return checked_; }
    uint64_t failures() const { return failures_; }

private:
    void check(const Pair& p) {
        ++checked_;
        const uint32_t want = velta::fp_ref::add_f32(p.a, p.b, p.subtract);
        const uint32_t want_diff = velta::fp_ref::add_f32(p.a, p.b, true);
        const uint32_t got = cores_.result(), got_diff = cores_.diff();
        if (got != want) report("result", p, p.subtract, got, want);
        if (got_diff != want_diff) report("diff", p, true, got_diff, want_diff);
    }
    void report(const char* port, const Pair& p, bool subtract, uint32_t got, uint32_t want) {
        if (++failures_ > 20) return;
        ADD_FAILURE() << std::hex << port << ": 0x" << p.a << (subtract ? " - 0x" : " + 0x") << p.b << " gave 0x"
                      << got << ", want 0x" << want;
    }

    Cores& cores_;
    std::deque<Pair> pending_;
    uint64_t checked_ = 0;
    uint64_t failures_ = 0;
};

}  // namespace addsub_test
