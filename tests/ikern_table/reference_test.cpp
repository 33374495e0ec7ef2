// The reference model against what the design is for: (out_s, out_d) is
// (a, -b) rotated by the phase angle 2 pi * phase / 65536. Exactly so at the
// quarter turns, where the coefficients are 0 and +-2^14, and within the
// tables' precision between them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "tests/ikern_table/reference.h"

namespace {

using namespace ikern_table_ref;

const Constants kConstants = design_constants();

TEST(IkernTableReference, QuarterTurnsAreExact) {
    struct Case {
        uint16_t phase;
        int64_t s_of_a, s_of_b, d_of_a, d_of_b;  // out_s = s_of_a a + s_of_b b, out_d likewise
    };
    const Case cases[] = {
        {0x0000, 1, 0, 0, -1},
        {0x4000, 0, 1, 1, 0},
        {0x8000, -1, 0, 0, 1},
        {0xC000, 0, -1, -1, 0},
    };
    const int32_t operands[] = {0, 1, -1, 12345, -98765, 1 << 30, INT32_MAX, INT32_MIN + 1};
    for (const Case& c : cases) {
        for (int32_t a : operands) {
            for (int32_t b : operands) {
                const Results r = compute(a, b, c.phase, kConstants);
                EXPECT_EQ(r.out_s, c.s_of_a * a + c.s_of_b * b) << c.phase << " " << a << " " << b;
                EXPECT_EQ(r.out_d, c.d_of_a * a + c.d_of_b * b) << c.phase << " " << a << " " << b;
            }
        }
    }
}

TEST(IkernTableReference, RotatesByThePhase) {
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const int32_t a = static_cast<int32_t>(rng()) / 2, b = static_cast<int32_t>(rng()) / 2;
        const uint16_t phase = static_cast<uint16_t>(rng());
        const double angle = 2 * std::numbers::pi * phase / 65536;
        const double s = a * std::cos(angle) + b * std::sin(angle);
        const double d = a * std::sin(angle) - b * std::cos(angle);
        const Results r = compute(a, b, phase, kConstants);
        // Table words to 2^-15, the coefficients to 2^-15 of the unit, and the
        // products to half a unit each.
        const double tolerance = (std::abs(double(a)) + std::abs(double(b))) * 1e-4 + 2;
        ASSERT_NEAR(r.out_s, s, tolerance) << a << " " << b << " " << phase;
        ASSERT_NEAR(r.out_d, d, tolerance) << a << " " << b << " " << phase;
    }
}

// The coefficients at every table entry (fraction 0) are the table words
// halved, ties to even; between entries they move monotonically from one to
// the next.
TEST(IkernTableReference, CoefficientsFollowTheTables) {
    for (uint32_t idx = 0; idx < 1024; ++idx) {
        const uint16_t phase = static_cast<uint16_t>(idx << 6);
        EXPECT_EQ(coefficient(interpolate(kConstants.a, phase, kConstants), kConstants),
                  round_half_even(kConstants.a[idx], 1));
        for (const Table* t : {&kConstants.a, &kConstants.b}) {
            const int64_t lo = std::min((*t)[idx], (*t)[idx + 1]), hi = std::max((*t)[idx], (*t)[idx + 1]);
            for (uint32_t f = 0; f < 64; ++f) {
                const int64_t v = interpolate(*t, static_cast<uint16_t>(phase + f), kConstants);
                ASSERT_GE(v, lo);
                ASSERT_LE(v, hi);
            }
        }
    }
}

TEST(IkernTableReference, RoundingAndSaturation) {
    EXPECT_EQ(round_half_even(5, 1), 2);
    EXPECT_EQ(round_half_even(7, 1), 4);
    EXPECT_EQ(round_half_even(-5, 1), -2);
    EXPECT_EQ(round_half_even(-7, 1), -4);
    EXPECT_EQ(round_half_even(33, 6), 1);
    EXPECT_EQ(round_half_even(32, 6), 0);
    EXPECT_EQ(round_half_even(96, 6), 2);
    EXPECT_EQ(coefficient(65535, kConstants), kConstants.coefficient_max);
    EXPECT_EQ(coefficient(65533, kConstants), 32766);
    EXPECT_EQ(coefficient(-65536, kConstants), -32768);
    EXPECT_EQ(coefficient(-65538, kConstants), kConstants.coefficient_min);
    EXPECT_EQ(product(INT32_MIN, -16384, kConstants), kConstants.result_max);
    EXPECT_EQ(product(INT32_MIN, 16384, kConstants), INT32_MIN);
}

}  // namespace
