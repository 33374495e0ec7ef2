// The test design prim_cells through the host interface: values as
// std_logic strings, failures reported to GoogleTest, and the reports the
// design makes read back from its log file.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "kernel/velta_host.h"
#include "tests/support/host_design.h"

namespace prim_test {

struct Report {
    uint64_t time;     // ps
    std::string severity;
    std::string text;
};

class PrimCells : public velta::test_host::HostDesign {
public:
    // deliverable: prim_cells, or prim_cells_alt for the other slice settings.
    explicit PrimCells(const char* deliverable = "prim_cells")
        : HostDesign(deliverable, ".", [](const char* what, const char* message) {
              ADD_FAILURE() << what << ": " << message;
          }, log_path()) {}

    // The reports made since the last call, in order.
    std::vector<Report> reports() {
        std::ifstream in(log_path());
        std::vector<Report> found;
        std::string line;
        for (size_t n = 0; std::getline(in, line); ++n) {
            if (n < lines_read_) continue;
            ++lines_read_;
            // "[<time> ps +<delta>] <severity>: <text>"
            const size_t close = line.find("] ");
            const size_t colon = line.find(": ", close);
            if (line.empty() || line[0] != '[' || close == std::string::npos || colon == std::string::npos) continue;
            found.push_back({std::stoull(line.substr(1)), line.substr(close + 2, colon - close - 2),
                             line.substr(colon + 2)});
        }
        return found;
    }

    // Runs until every transaction of the current time and the following
    // `ps` picoseconds has matured.
    void settle(uint64_t ps = 200) { run(ps); }

private:
    static std::string log_path() {
        return (std::filesystem::temp_directory_path() / ("prim_cells_" + std::to_string(getpid()) + ".log")).string();
    }
    size_t lines_read_ = 0;
};

}  // namespace prim_test
