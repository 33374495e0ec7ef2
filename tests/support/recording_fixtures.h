// Test fixtures over the recording stand-ins of recording_kernel.h: a built
// library's processes run one at a time, and its clock net's update function
// checked against the readers it must wake. Include it (instead of
// recording_kernel.h) in the one source of the executable, after the
// deliverable's generated "layout.h".
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frame/records.h"
#include "tests/support/recording_kernel.h"

namespace recording {

// The range (n - 1 downto 0).
constexpr Range downto(int32_t n) { return Range{n - 1, 0, n, -1}; }

// The library at Path (from the build tree's root) on a fresh image, with
// its processes run on a record of that image.
template <const char* Path>
class ProcessFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(lib_.ok()) << dlerror();
        clear();
    }
    // Runs the process `export_name` on the record at image offset `record`.
    void run(const char* export_name, uint32_t record) {
        auto p = lib_.function<Process>(export_name);
        ASSERT_NE(p, nullptr) << export_name;
        p(g_image.data(), g_image.data() + record);
    }

    Library lib_{Path};
};

// The clock net's update function (Function) of the library at Path, on a
// fresh image.
inline constexpr char kClockNetFunction[] = "transaction_8";
template <const char* Path, const char* Function = kClockNetFunction>
class ClockNetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(net_.update, nullptr) << dlerror();
        clear();
    }

    // A change wakes `readers` (process objects, image offsets) in order,
    // reports the change, keeps the old value, hands the change to the
    // dynamic readers, stores it and closes: from '0' to '1', back, and
    // from 'U' to '1'.
    void expect_changes_wake(const std::vector<uint32_t>& readers) const {
        const auto expected = clock_change_trace(readers);
        for (auto [from, to] : {std::pair{k0, k1}, std::pair{k1, k0}, std::pair{kU, k1}}) {
            SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to));
            const auto r = net_.apply(from, to);
            EXPECT_EQ(r.trace, expected);
            EXPECT_EQ(r.value, to);
            EXPECT_EQ(r.previous, from);
        }
    }

    // The same value again, '0' or '1', wakes nobody and stores nothing, but
    // still closes.
    void expect_repeats_only_close() const {
        for (uint8_t v : {k0, k1}) {
            SCOPED_TRACE("at " + std::to_string(v));
            const auto r = net_.apply(v, v);
            EXPECT_EQ(r.trace, clock_repeat_trace());
            EXPECT_EQ(r.value, v);
            EXPECT_EQ(r.previous, 0);
        }
    }

    static constexpr uint8_t kU = velta::SL_U, k0 = velta::SL_0, k1 = velta::SL_1;
    ClockNet net_{Path, Function};
};

}  // namespace recording
