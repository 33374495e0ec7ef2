// The global clock's update function of a controller test design (built
// three times, FKERN_CTL_BUILD_<A, B or C> naming the build), on the recording
// stand-ins: a change wakes the controller's registers in number order,
// then the stream stage's flag register.
#include "layout.h"
#include "tests/support/recording_fixtures.h"

namespace {

constexpr char kLibrary[] = FKERN_CTL_LIBRARY;
constexpr char kFunction[] = FKERN_CTL_CLOCK;
using ClockNet = recording::ClockNetFixture<kLibrary, kFunction>;

namespace C = layout::instances::ctl::process;

TEST_F(ClockNet, ChangeWakesTheRegistersInNumberOrder) {
    const uint32_t stage = layout::instances::stage::process::flag_register;
#if defined(FKERN_CTL_BUILD_A)
    // execute_10595 .. execute_10609, execute_10705
    expect_changes_wake({C::reg_state, C::reg_s78, C::reg_in0_seen, C::reg_in0_hold, C::reg_in1_seen,
                         C::reg_in1_hold, C::reg_in2_seen, C::reg_in2_hold, C::reg_in3_seen, C::reg_in3_hold,
                         C::load_p4, C::load_p11, C::load_p3, C::load_p5, C::load_p8_p5, stage});
#elif defined(FKERN_CTL_BUILD_B)
    // execute_10595 .. execute_10607, execute_10699
    expect_changes_wake({C::reg_state, C::reg_s75, C::reg_in0_seen, C::reg_in0_hold, C::reg_in1_seen,
                         C::reg_in1_hold, C::reg_in2_seen, C::reg_in2_hold, C::load_p8, C::load_p4, C::load_p3,
                         C::load_p7, C::load_p7_p3, stage});
#else
    // execute_10588 .. execute_10597, execute_10647
    expect_changes_wake({C::reg_state, C::reg_s56, C::reg_in0_seen, C::reg_in0_hold, C::reg_in1_seen,
                         C::reg_in1_hold, C::reg_in2_seen, C::reg_in2_hold, C::load_p4, C::load_p3, stage});
#endif
}

TEST_F(ClockNet, RepeatedValueOnlyCloses) { expect_repeats_only_close(); }

}  // namespace
