// Sanity of the reference model itself, against values worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/ikern_small/reference.h"

namespace {

using namespace ikern_small_ref;

constexpr int64_t kUnit = int64_t{1} << kFractionBits;
constexpr int64_t kHalf = kUnit / 2;

TEST(IkernSmallReference, RoundsHalfToEven) {
    struct Case {
        int64_t x;
        int64_t expected;
    };
    const Case cases[] = {
        {0, 0},
        {kHalf, 0},                   // 0.5 -> 0
        {3 * kHalf, 2},               // 1.5 -> 2
        {5 * kHalf, 2},               // 2.5 -> 2
        {kHalf + 1, 1},               // just above a tie
        {kHalf - 1, 0},               // just below a tie
        {-kHalf, 0},                  // -0.5 -> 0
        {-3 * kHalf, -2},             // -1.5 -> -2
        {-5 * kHalf, -2},             // -2.5 -> -2
        {-kHalf - 1, -1},
        {-kHalf + 1, 0},
        {-1, 0},
        {7 * kUnit, 7},
        {-7 * kUnit, -7},
    };
    for (const auto& c : cases) EXPECT_EQ(round_half_even(c.x, kFractionBits), c.expected) << "x = " << c.x;
}

TEST(IkernSmallReference, SaturatesAndWraps) {
    EXPECT_EQ(sat32(int64_t{INT32_MAX} + 1), INT32_MAX);
    EXPECT_EQ(sat32(int64_t{INT32_MIN} - 1), INT32_MIN);
    EXPECT_EQ(sat32(-5), -5);
    EXPECT_EQ(wrap(int64_t{1} << 32, 33), -(int64_t{1} << 32));
    EXPECT_EQ(wrap((int64_t{1} << 32) - 1, 33), (int64_t{1} << 32) - 1);
    EXPECT_EQ(wrap(-(int64_t{1} << 33) + 3, 33), 3);
}

TEST(IkernSmallReference, HalvesTowardMinusInfinity) {
    EXPECT_EQ(half_a(1), 0);
    EXPECT_EQ(half_a(-1), -1);
    EXPECT_EQ(half_a(-3), -2);
    EXPECT_EQ(half_a(INT32_MIN), -(1 << 30));
    EXPECT_EQ(half_a(INT32_MAX), (1 << 30) - 1);
}

TEST(IkernSmallReference, ComputesTheThreeResults) {
    // kb = 2^14 halves b; kc = 1000.
    const Constants k{1u << 14, 1000};
    const Results r = compute(10, 7, k);  // p = round(3.5) = 4, h = 5
    EXPECT_EQ(r.out_a, 10);
    EXPECT_EQ(r.out_p, 4 - 5);
    EXPECT_EQ(r.out_q, 1000 - 4 - 5);

    // Saturation of both differences in both directions.
    const Constants big{(1u << 15) - 1, 0};
    EXPECT_EQ(compute(INT32_MIN, INT32_MAX, big).out_p, INT32_MAX);
    EXPECT_EQ(compute(INT32_MAX, INT32_MIN, big).out_p, INT32_MIN);
    EXPECT_EQ(compute(INT32_MAX, INT32_MAX, big).out_q, INT32_MIN);
    EXPECT_EQ(compute(INT32_MIN, INT32_MIN, big).out_q, INT32_MAX);

    // The differences are 33-bit: with the largest positive kc, kc - p - h
    // = (2^32 - 1) + 2 leaves the 33-bit range and wraps to a negative value,
    // which then saturates low rather than high.
    const Constants wrap{0, (int64_t{1} << 32) - 1};
    EXPECT_EQ(compute(-4, 0, wrap).out_q, INT32_MIN);  // h = -2
    EXPECT_EQ(compute(4, 0, wrap).out_q, INT32_MAX);   // h = 2: no wrap
}

}  // namespace
