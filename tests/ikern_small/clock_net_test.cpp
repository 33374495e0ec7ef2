// transaction_8, the update function of ikern_small's global clock net, taken
// from the built library and run against a design image of the snapshot's
// size, with the kernel operations it calls replaced by the recording
// stand-ins of tests/support/recording_kernel.h.
#include "layout.h"
#include "tests/support/recording_fixtures.h"

namespace {

constexpr char kLibrary[] = "velta.dir/mA06321D5_topH/ikern_small.dll";
using ClockNet = recording::ClockNetFixture<kLibrary>;

// A change wakes the kernel unit's six registers in process order and then
// the stream stage's flag register.
TEST_F(ClockNet, ChangeWakesTheSevenReadersInOrder) {
    namespace K = layout::instances::kernel::process;
    expect_changes_wake({K::execute_34, K::execute_35, K::execute_36, K::execute_37, K::execute_38, K::execute_39,
                         layout::instances::stage::process::flag_register});
}

TEST_F(ClockNet, RepeatedValueOnlyCloses) { expect_repeats_only_close(); }

}  // namespace
