// transaction_8, the update function of ikern_shift's global clock net, taken
// from the built library and run against a design image of the snapshot's
// size, with the kernel operations it calls replaced by the recording
// stand-ins of tests/support/recording_kernel.h.
#include "layout.h"
#include "tests/support/recording_fixtures.h"

namespace {

constexpr char kLibrary[] = "velta.dir/m6F7E973C_topH/ikern_shift.dll";
using IkernShiftClockNet = recording::ClockNetFixture<kLibrary>;

// A change wakes the multiplier unit's register, the kernel unit's ten
// registers in process order and the stream stage's flag register.
TEST_F(IkernShiftClockNet, ChangeWakesTheTwelveReadersInOrder) {
    namespace K = layout::instances::kernel::process;
    expect_changes_wake({layout::instances::mul::process::execute_41, K::execute_42, K::execute_43, K::execute_44,
                         K::execute_45, K::execute_46, K::execute_47, K::execute_48, K::execute_49, K::execute_50,
                         K::execute_51, layout::instances::stage::process::flag_register});
}

TEST_F(IkernShiftClockNet, RepeatedValueOnlyCloses) { expect_repeats_only_close(); }

}  // namespace
