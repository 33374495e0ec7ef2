// transaction_8, the update function of ikern_table's global clock net, taken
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
    recording::ClockNet net_{"velta.dir/m64AB1948_topH/ikern_table.dll"};
};

// A change wakes the two table units' read registers, the kernel unit's
// eleven registers in process order and then the stream stage's flag
// register, reports the change, keeps the old value, hands the change to the
// dynamic readers, stores it and closes.
TEST_F(ClockNet, ChangeWakesTheFourteenReadersInOrder) {
    namespace K = layout::instances::kernel::process;
    const auto expected = recording::clock_change_trace(
        {layout::instances::table_a::process::read, layout::instances::table_b::process::read, K::execute_46,
         K::execute_47, K::execute_48, K::execute_49, K::execute_50, K::execute_51, K::execute_52, K::execute_53,
         K::execute_54, K::execute_55, K::execute_56, layout::instances::stage::process::flag_register});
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
