// Shared helpers of the kernel run-time tests: running an operation under the
// kernel's guard, and capturing the report log.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "kernel/report.h"
#include "kernel/stacks.h"
#include "kernel/velta_kernel.h"

// The outcome of an operation run under the guard.
struct Outcome {
    bool fatal;
    std::string message;
};

inline Outcome guarded(const std::function<void()>& body) {
    char message[512];
    auto call = [](void* arg) { (*static_cast<const std::function<void()>*>(arg))(); };
    const int failed = velta_kernel_guarded_call(call, const_cast<std::function<void()>*>(&body), message,
                                                 sizeof message);
    return {failed != 0, message};
}

// Sends the log to a temporary file for the test's lifetime; empty stacks,
// no temporaries and zero report counts at the start.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = tmpfile();
        ASSERT_NE(log_, nullptr);
        velta_kernel_set_log_stream(log_);
        velta::kernel::reset_stacks();
        velta::kernel::reclaim_temporaries();
        velta::kernel::reset_report_counts();
    }
    void TearDown() override {
        velta_kernel_set_log_stream(nullptr);
        fclose(log_);
    }

    std::string log_text() {
        fflush(log_);
        std::string text;
        rewind(log_);
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, log_)) > 0;) text.append(buf, n);
        fseek(log_, 0, SEEK_END);  // later reports append
        return text;
    }

    FILE* log_ = nullptr;
};
