// Sanity of the reference model itself, against values worked out by hand
// and against plain 64-bit arithmetic where that suffices.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tests/ikern_shift/reference.h"

namespace {

using namespace ikern_shift_ref;
using velta::test_arith::round_half_even;
using velta::test_arith::round_product_half_even;

// The wide product rounding agrees with 64-bit arithmetic wherever the
// product fits, and rounds exact halves to the even neighbour.
TEST(IkernShiftReference, RoundsProductsHalfToEven) {
    struct Case {
        int64_t x;
        uint32_t k;
        int s;
        int64_t expected;
    };
    const Case cases[] = {
        {1, 1u << 27, 28, 0},           // 0.5 -> 0
        {3, 1u << 27, 28, 2},           // 1.5 -> 2
        {5, 1u << 27, 28, 2},           // 2.5 -> 2
        {-1, 1u << 27, 28, 0},          // -0.5 -> 0
        {-3, 1u << 27, 28, -2},         // -1.5 -> -2
        {-5, 1u << 27, 28, -2},         // -2.5 -> -2
        {1, (1u << 27) + 1, 28, 1},     // just above a half
        {-1, (1u << 27) + 1, 28, -1},   // just below minus a half
        {1, 0xFFFFFFFFu, 32, 1},        // 1 - 2^-32
        {-1, 0xFFFFFFFFu, 32, -1},
        // Products beyond 64 bits: (2^33 - 1) * 2^31 / 2^32 = 2^32 - 1/2.
        {(int64_t{1} << 33) - 1, 1u << 31, 32, int64_t{1} << 32},
        {-((int64_t{1} << 33) - 1), 1u << 31, 32, -(int64_t{1} << 32)},
        // (2^33 - 3) * 2^31 / 2^32 = 2^32 - 3/2: to the even 2^32 - 2.
        {(int64_t{1} << 33) - 3, 1u << 31, 32, (int64_t{1} << 32) - 2},
        {(int64_t{1} << 33) - 2, 0xFFFFFFFFu, 32, (int64_t{1} << 33) - 4},  // 2^33 - 2 - (2^33 - 2) / 2^32
    };
    for (const Case& c : cases)
        EXPECT_EQ(round_product_half_even(c.x, c.k, c.s), c.expected) << c.x << " * " << c.k << " / 2^" << c.s;

    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const int s = 16 + static_cast<int>(rng() % 17);
        const uint32_t k = rng() >> (rng() % 32);
        const int64_t x = static_cast<int32_t>(rng()) >> (rng() % 31);  // |x * k| < 2^63
        ASSERT_EQ(round_product_half_even(x, k, s), round_half_even(x * k, s)) << x << " * " << k << " / 2^" << s;
    }
}

TEST(IkernShiftReference, ShiftKeepsThirtyTwoBits) {
    EXPECT_EQ(shifted(1, 3), 8);
    EXPECT_EQ(shifted(-1, 3), -8);
    EXPECT_EQ(shifted(0x0FFFFFFF, 3), 0x7FFFFFF8);
    EXPECT_EQ(shifted(0x10000000, 3), INT32_MIN);  // into the sign bit
    EXPECT_EQ(shifted(0x20000001, 3), 8);          // the top bits are lost
    EXPECT_EQ(shifted(INT32_MIN, 1), 0);
    EXPECT_EQ(shifted(12345, 0), 12345);
    EXPECT_EQ(shifted(12345, 32), 0);
}

TEST(IkernShiftReference, ComputesBothResults) {
    // s = 1, kv = 1/2, kw = 1/2: out_v = (b - c) / 2, out_w = (2a - 2b + c) / 2.
    const Constants k{1, 1u << 27, 1u << 31};
    Results r = compute(10, 7, 4, k);  // v = 3 -> 1.5 -> 2; w = 20 - 14 + 4 = 10 -> 5
    EXPECT_EQ(r.out_v, 2);
    EXPECT_EQ(r.out_w, 5);
    r = compute(0, 7, 2, k);  // v = 5 -> 2.5 -> 2; w = -14 + 2 = -12 -> -6
    EXPECT_EQ(r.out_v, 2);
    EXPECT_EQ(r.out_w, -6);
    r = compute(0, 0, 1, k);  // v = -1 -> -0.5 -> 0; w = 1 -> 0.5 -> 0
    EXPECT_EQ(r.out_v, 0);
    EXPECT_EQ(r.out_w, 0);

    // The intermediates keep every bit: b - c and a_sh - 2b + c leave 32 bits.
    EXPECT_EQ(v_of(INT32_MAX, INT32_MIN), (int64_t{1} << 32) - 1);
    EXPECT_EQ(w_of(0x0FFFFFFF, INT32_MIN, INT32_MAX, Constants{3, 0, 0}), (int64_t{1} << 33) - 9);
    EXPECT_EQ(w_of(0x10000000, INT32_MAX, INT32_MIN, Constants{3, 0, 0}), -(int64_t{1} << 33) + 2);

    // Saturation of both results in both directions (kv, kw near 1).
    const Constants big{0, (1u << 28) - 1, 0xFFFFFFFFu};
    EXPECT_EQ(compute(0, INT32_MAX, INT32_MIN, big).out_v, INT32_MAX);
    EXPECT_EQ(compute(0, INT32_MIN, INT32_MAX, big).out_v, INT32_MIN);
    EXPECT_EQ(compute(INT32_MAX, INT32_MIN, INT32_MAX, big).out_w, INT32_MAX);
    EXPECT_EQ(compute(INT32_MIN, INT32_MAX, INT32_MIN, big).out_w, INT32_MIN);
}

}  // namespace
