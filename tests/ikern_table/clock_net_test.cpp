// transaction_8, the update function of ikern_table's global clock net, taken
// from the built library and run against a design image of the snapshot's
// size, with the kernel operations it calls replaced by the recording
// stand-ins of tests/support/recording_kernel.h.
#include "layout.h"
#include "tests/support/recording_fixtures.h"

namespace {

constexpr char kLibrary[] = "velta.dir/m64AB1948_topH/ikern_table.dll";
using ClockNet = recording::ClockNetFixture<kLibrary>;

// A change wakes the two table units' read registers, the kernel unit's
// eleven registers in process order and then the stream stage's flag
// register.
TEST_F(ClockNet, ChangeWakesTheFourteenReadersInOrder) {
    namespace K = layout::instances::kernel::process;
    expect_changes_wake({layout::instances::table_a::process::read, layout::instances::table_b::process::read,
                         K::execute_46, K::execute_47, K::execute_48, K::execute_49, K::execute_50, K::execute_51,
                         K::execute_52, K::execute_53, K::execute_54, K::execute_55, K::execute_56,
                         layout::instances::stage::process::flag_register});
}

TEST_F(ClockNet, RepeatedValueOnlyCloses) { expect_repeats_only_close(); }

}  // namespace
