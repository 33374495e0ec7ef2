// transaction_8, the update function of ikern_small's global clock net, taken
// from the built library and run against a design image of the snapshot's
// size, with the kernel operations it calls replaced by the recording
// stand-ins of tests/support/recording_kernel.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layout.h"
#include "tests/support/recording_kernel.h"

namespace {

constexpr uint8_t k0 = 2, k1 = 3;

class ClockNet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(net_.update, nullptr) << dlerror();
        recording::clear();
    }
    recording::ClockNet net_{"velta.dir/mA06321D5_topH/ikern_small.dll"};
};

// A change wakes the kernel unit's six registers in process order and then
// the stream stage's flag register, reports the change, keeps the old value,
// hands the change to the dynamic readers, stores it and closes.
TEST_F(ClockNet, ChangeWakesTheSevenReadersInOrder) {
    namespace K = layout::instances::kernel::process;
    const auto expected = recording::clock_change_trace({K::execute_34, K::execute_35, K::execute_36, K::execute_37,
                                                         K::execute_38, K::execute_39,
                                                         layout::instances::stage::process::flag_register});
    for (auto [from, to] : {std::pair{k0, k1}, std::pair{k1, k0}}) {
        const auto r = net_.apply(from, to);
        EXPECT_EQ(r.trace, expected);
        EXPECT_EQ(r.value, to);
        EXPECT_EQ(r.previous, from);
    }
}

// The same value again wakes nobody and stores nothing, but still closes.
TEST_F(ClockNet, RepeatedValueOnlyCloses) {
    const auto r = net_.apply(k1, k1);
    EXPECT_EQ(r.trace, recording::clock_repeat_trace());
    EXPECT_EQ(r.value, k1);
    EXPECT_EQ(r.previous, 0);
}

}  // namespace
