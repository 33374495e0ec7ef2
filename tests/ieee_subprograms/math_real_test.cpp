// The compiled math_real body helpers, called through the frame convention:
// POWER_OF_2_SERIES, the binary exponent and the scaling by a power of two.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "frame/ieee/math_real.h"
#include "tests/ieee_subprograms/subprogram_harness.h"

namespace velta::ieee::test {
namespace {

Outcome series(const std::vector<int32_t>& d, bool ascending, double initial, int32_t count) {
    auto f = blank_frame<PowerSeriesFrame>();
    // A descending D gets left bound size-1, so its range is (size-1 downto 0); {0, 1, 2}
    // descending becomes (2 downto 0) with the same elements.
    Vec dv = raw_vec(d, ascending ? 0 : static_cast<int32_t>(d.size()) - 1, ascending);
    f.d = dv.ref();
    f.initial_value = initial;
    f.number_of_values = count;
    return call_array(power_of_2_series, bytes(f), Element::Real);
}

// Tracing {2} from 1.0 with count 3: V(0)=1 and is halved, V(1)=0.5 and is halved, V(2)=0.25 is
// listed so it stays, and V(3)=0.25. The result runs 0 to count, so a count of 0 gives only the
// initial value.
TEST(MathReal, PowerOf2SeriesSkipsTheHalvingAfterListedIndices) {
    struct {
        std::vector<int32_t> d;
        bool ascending;
        double initial;
        int32_t count;
        const char* want;
    } cases[] = {
        {{2}, true, 1.0, 3, "0 3 4 to 1 0.5 0.25 0.25"},
        {{}, true, -3.0, 4, "0 4 5 to -3 -1.5 -0.75 -0.375 -0.1875"},
        {{0, 1, 2}, false, 8.0, 3, "0 3 4 to 8 8 8 8"},
        {{5, 1}, true, 2.0, 0, "0 0 1 to 2"},
    };
    for (const auto& c : cases) {
        Outcome out = series(c.d, c.ascending, c.initial, c.count);
        EXPECT_EQ(out.value, c.want);
        EXPECT_EQ(out.stack_error, "");
    }
}

// std::stoi throws if the value text is not an integer.
int32_t exponent_of(double x) {
    auto f = blank_frame<BinaryExponentFrame>();
    f.x = x;
    Outcome out = call_integer(binary_exponent, bytes(f));
    EXPECT_EQ(out.stack_error, "");
    return std::stoi(out.value);
}

// For 0.49999999999999994, one doubling gives 0.9999999999999999, which is still below 1.0, so the
// answer is -2. 0.75 doubles once to 1.5, which gives -1.
TEST(MathReal, BinaryExponentIsFloorOfLog2) {
    struct {
        double x;
        int32_t want;
    } cases[] = {
        {0.75, -1}, {8.0, 3}, {-8.0, 3}, {0.0, 0}, {-0.0, 0}, {1.0, 0}, {-1.0, 0}, {1.9999999999999998, 0},
        {2.0, 1}, {0.5, -1}, {0.49999999999999994, -2}, {DBL_MAX, 1023}, {DBL_MIN, -1022},
        {std::numeric_limits<double>::denorm_min(), -1074}, {std::nan(""), 0},
        // Halving never brings an infinity below 2.0: it has the largest exponent.
        {INFINITY, INT_MAX}, {-INFINITY, INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(exponent_of(c.x), c.want) << c.x;
}

// 1.0 * 2 ** -1022 is DBL_MIN, printed to 17 significant digits.
TEST(MathReal, ScalingMultipliesByAPowerOfTwo) {
    struct {
        double x;
        int32_t n;
        const char* want;
    } cases[] = {{3.0, -1, "1.5"}, {3.0, 4, "48"}, {-0.75, 0, "-0.75"}, {1.0, -1022, "2.2250738585072014e-308"}};
    for (const auto& c : cases) {
        auto f = blank_frame<ScaleFrame>();
        f.x = c.x;
        f.n = c.n;
        Outcome out = call_real(scale_by_power_of_2, bytes(f));
        EXPECT_EQ(out.value, c.want) << c.x << " * 2 ** " << c.n;
        EXPECT_EQ(out.stack_error, "");
    }
}

}  // namespace
}  // namespace velta::ieee::test
