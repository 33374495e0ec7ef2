// A test's handle on the test design through the host interface: values as
// std_logic strings, failures reported to GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/velta_host.h"

namespace simtest {

inline std::vector<uint8_t> to_bytes(const std::string& s) {
    static const char kChars[] = "UX01ZWLH-";
    std::vector<uint8_t> v;
    for (char c : s) v.push_back(static_cast<uint8_t>(strchr(kChars, c) - kChars));
    return v;
}

class Sim {
public:
    explicit Sim(const char* deliverable = "sim_design", const char* dir = ".") {
        char error[512] = "";
        d_ = velta_host_open(dir, deliverable, nullptr, error, sizeof error);
        EXPECT_NE(d_, nullptr) << error;
    }
    ~Sim() { velta_host_close(d_); }
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    bool ok() const { return d_ != nullptr; }
    velta_host_design* handle() { return d_; }

    void force(const char* port, const std::string& value) {
        char error[512] = "";
        auto v = to_bytes(value);
        EXPECT_EQ(velta_host_force(d_, port, v.data(), static_cast<uint32_t>(v.size()), error, sizeof error), 0)
            << error;
    }
    std::string examine(const char* port) {
        char error[512] = "";
        uint8_t v[256];
        EXPECT_EQ(velta_host_examine(d_, port, v, sizeof v, error, sizeof error), 0) << error;
        velta_host_port info{};
        velta_host_port_info(d_, static_cast<uint32_t>(velta_host_find_port(d_, port)), &info);
        std::string s;
        for (uint32_t i = 0; i < info.width; ++i) s += "UX01ZWLH-"[v[i]];
        return s;
    }
    void run(uint64_t ps) {
        char error[512] = "";
        EXPECT_EQ(velta_host_run(d_, ps, error, sizeof error), 0) << error;
    }
    void run_until(uint64_t ps) {
        char error[512] = "";
        EXPECT_EQ(velta_host_run_until(d_, ps, error, sizeof error), 0) << error;
    }
    // Runs, expecting a failure; returns its message.
    std::string run_failing(uint64_t ps) {
        char error[512] = "";
        EXPECT_NE(velta_host_run(d_, ps, error, sizeof error), 0);
        return error;
    }
    std::string run_until_failing(uint64_t ps) {
        char error[512] = "";
        EXPECT_NE(velta_host_run_until(d_, ps, error, sizeof error), 0);
        return error;
    }
    uint64_t time() const { return velta_host_time(d_); }
    uint32_t delta() const { return velta_host_delta(d_); }

private:
    velta_host_design* d_ = nullptr;
};

}  // namespace simtest
