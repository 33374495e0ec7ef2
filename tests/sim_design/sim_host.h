// A test's handle on a test design through the host interface: values as
// std_logic strings, failures reported to GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/host_design.h"

namespace simtest {

class Sim : public velta::test_host::HostDesign {
public:
    explicit Sim(const char* deliverable = "sim_design", const char* dir = ".")
        : HostDesign(deliverable, dir, [](const char* what, const char* message) {
              ADD_FAILURE() << what << ": " << message;
          }) {}

    // Runs, expecting a failure; returns its message.
    std::string run_failing(uint64_t ps) {
        std::string error;
        EXPECT_FALSE(try_run(ps, error));
        return error;
    }
    std::string run_until_failing(uint64_t ps) {
        std::string error;
        EXPECT_FALSE(try_run_until(ps, error));
        return error;
    }
};

}  // namespace simtest
