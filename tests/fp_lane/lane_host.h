// A lane test design (fp_lane, fp_lanes) through the host interface:
// operands in, the result word out, failures reported to GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "tests/support/host_design.h"

namespace lane_test {

// The lane is combinational with 300 ps from operands to result (three
// slices of 100 ps in series); every product is sampled this long after its
// operands changed.
constexpr uint64_t kSettle = 1000;  // ps

class Lanes : public velta::test_host::HostDesign {
public:
    explicit Lanes(const char* deliverable)
        : HostDesign(deliverable, ".", [](const char* what, const char* message) {
              ADD_FAILURE() << what << ": " << message;
          }, log_path(deliverable)) {}

    // The word a 32-element port shows; a metavalue fails the test and
    // reads as 0xFFFFFFFF.
    uint32_t word(const char* port) {
        const std::string levels = examine(port);
        uint32_t w = 0;
        for (char c : levels) {
            if (c != '0' && c != '1') {
                ADD_FAILURE() << port << " holds " << levels;
                return 0xFFFFFFFFu;
            }
            w = w << 1 | (c == '1');
        }
        return w;
    }

    // Drives both operands of one lane, waits kSettle and reads its result.
    uint32_t multiply(uint32_t a, uint32_t b, const std::string& lane = "") {
        set_word(("a" + lane + "_in").c_str(), a);
        set_word(("b" + lane + "_in").c_str(), b);
        run(kSettle);
        return word(("result" + lane).c_str());
    }

private:
    static std::string log_path(const char* deliverable) {
        return (std::filesystem::temp_directory_path() /
                (std::string(deliverable) + "_" + std::to_string(getpid()) + ".log"))
            .string();
    }
};

}  // namespace lane_test
