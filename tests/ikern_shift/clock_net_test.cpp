// transaction_8, the update function of ikern_shift's global clock net, taken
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

class IkernShiftClockNet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(net_.update, nullptr) << dlerror();
        recording::clear();
    }
    recording::ClockNet net_{"velta.dir/m6F7E973C_topH/ikern_shift.dll"};
};

// A change wakes the multiplier unit's register, the kernel unit's ten
// registers in process order and the stream stage's flag register, reports
// the change, keeps the old value, hands the change to the dynamic readers,
// stores it and closes.
TEST_F(IkernShiftClockNet, ChangeWakesTheTwelveReadersInOrder) {
    namespace K = layout::instances::kernel::process;
    const auto expected = recording::clock_change_trace(
        {layout::instances::mul::process::execute_41, K::execute_42, K::execute_43, K::execute_44, K::execute_45,
         K::execute_46, K::execute_47, K::execute_48, K::execute_49, K::execute_50, K::execute_51,
         layout::instances::stage::process::flag_register});
    for (auto [from, to] : {std::pair{k0, k1}, std::pair{k1, k0}, std::pair{uint8_t{0}, k1}}) {
        const auto r = net_.apply(from, to);
        EXPECT_EQ(r.trace, expected);
        EXPECT_EQ(r.value, to);
        EXPECT_EQ(r.previous, from);
    }
}

// The same value again wakes nobody and stores nothing, but still closes.
TEST_F(IkernShiftClockNet, RepeatedValueOnlyCloses) {
    for (uint8_t v : {k0, k1}) {
        const auto r = net_.apply(v, v);
        EXPECT_EQ(r.trace, recording::clock_repeat_trace());
        EXPECT_EQ(r.value, v);
        EXPECT_EQ(r.previous, 0);
    }
}

}  // namespace
