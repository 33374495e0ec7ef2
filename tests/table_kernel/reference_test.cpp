// The table kernel's reference model against hand-worked cases, and its
// tables and results against the functions they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "tests/table_kernel/reference.h"

namespace {

using tk_ref::argument;
using velta::fp_ref::f32_to_f64;

const tk_ref::Tables kTables;

constexpr uint32_t kOne = 0x3F800000, kMinusOne = 0xBF800000;

// The argument of a single through its double.
uint16_t arg(uint32_t x) { return argument(f32_to_f64(x)); }

TEST(TableKernelReference, ArgumentIsTheOperandTimes2To15RoundedAndWrapped) {
    const struct {
        uint32_t x;
        uint16_t a;
        const char* what;
    } cases[] = {
        {0x00000000, 0, "+0"},
        {0x80000000, 0, "-0"},
        {0x3F000000, 0x4000, "0.5"},
        {0xBF000000, 0xC000, "-0.5"},
        {0x3F800000, 0x8000, "1: half a period, the most negative argument"},
        {0xBF800000, 0x8000, "-1"},
        {0x40000000, 0x0000, "2: a whole period"},
        {0x40400000, 0x8000, "3"},
        {0x38000000, 0x0001, "2^-15: one step"},
        {0x37800000, 0x0000, "2^-16: a tie, rounds to even 0"},
        {0x38400000, 0x0002, "3 * 2^-16: a tie, rounds to even 2"},
        {0xB7800000, 0x0000, "-2^-16: a tie, rounds to 0"},
        {0xB8400000, 0xFFFE, "-3 * 2^-16: a tie, rounds to even -2"},
        {0x37C00000, 0x0001, "0.75 * 2^-15: rounds up"},
        {0xB7C00000, 0xFFFF, "-0.75 * 2^-15: rounds to -1"},
        {0x377FFFFF, 0x0000, "just under half a step"},
        {0x37800001, 0x0001, "just over half a step"},
        {0x00000001, 0x0000, "denormal: flushed to +0"},
        {0x80400000, 0x0000, "negative denormal"},
        {0x00800000, 0x0000, "smallest normal"},
        {0x80800000, 0x0000, "smallest negative normal rounds to 0"},
        {0x7F7FFFFF, 0x0000, "largest normal: a multiple of the period"},
        {0x46FFFE00, 0x8000, "32767: an odd number of half periods"},
        {0x3FFFFFFF, 0x0000, "just under 2: rounds to a whole period"},
        {0x7F800000, 0x0000, "+infinity: the substitute"},
        {0xFF800000, 0x0000, "-infinity"},
        {0x7FC00000, 0x0000, "quiet NaN"},
        {0x7F800001, 0x0000, "signalling NaN"},
        {0x3EAAAAAB, 0x2AAB, "1/3"},
        {0x40A00000, 0x8000, "5"},
        {0x4A000001, 0x2000, "2^21 + 2^-2: only the quarter survives the wrap"},
        {0x4B000001, 0x8000, "2^23 + 1: an odd number of half periods"},
    };
    for (const auto& c : cases) EXPECT_EQ(arg(c.x), c.a) << c.what;
}

// Points where the tables hold exact values.
TEST(TableKernelReference, QuarterPeriods) {
    const struct {
        uint32_t x, sine, cosine;
    } cases[] = {
        {0x00000000, 0, kOne},        {0x3F000000, kOne, 0},         {0x3F800000, 0, kMinusOne},
        {0xBF000000, kMinusOne, 0},   {0x40000000, 0, kOne},         {0x7FC00000, 0, kOne},
        {0xFF800000, 0, kOne},        {0x3E800000, 0x3F350400 /* 11585 * 2^-14 */, 0x3F350400},
    };
    for (const auto& c : cases) {
        const tk_ref::Results r = tk_ref::compute(c.x, kTables);
        EXPECT_EQ(r.a, c.sine) << std::hex << c.x;
        EXPECT_EQ(r.b, c.cosine) << std::hex << c.x;
    }
}

// Interpolation and halving, worked by hand at argument 0x0021 (index 0,
// fraction 33): sine words 0 and 201, 201 * 33 / 64 = 103.64 -> 104, halved
// 52 -> 52 * 2^-14; cosine words 32767 (+1 limited) and 32767
// (round(32768 cos(2 pi / 1024)) = round(32767.38)): no step, and 32767
// halved is a tie that rounds to 16384, so the result is 1.
TEST(TableKernelReference, InterpolationWorkedByHand) {
    EXPECT_EQ(kTables.sine[1], 201);
    EXPECT_EQ(kTables.cosine[1], 32767);
    EXPECT_EQ(tk_ref::interpolate(kTables.sine, 0x21), 104);
    EXPECT_EQ(tk_ref::interpolate(kTables.cosine, 0x21), 32767);
    EXPECT_EQ(tk_ref::lane(104), 52);
    EXPECT_EQ(tk_ref::lane(32767), 16384);  // 16383.5, a tie: to even
    EXPECT_EQ(tk_ref::lane(32765), 16382);  // 16382.5, a tie: to even
    EXPECT_EQ(tk_ref::lane(-3), -2);        // -1.5, a tie: to even
    EXPECT_EQ(tk_ref::lane(65535), velta::tk::kLaneMax);   // beyond 16 bits: the limits
    EXPECT_EQ(tk_ref::lane(-65538), velta::tk::kLaneMin);
    EXPECT_EQ(tk_ref::to_binary32(52), 0x3B500000u);      // 52 * 2^-14 = 1.625 * 2^-9
    EXPECT_EQ(tk_ref::to_binary32(1), 0x38800000u);       // 2^-14
    EXPECT_EQ(tk_ref::to_binary32(-1), 0xB8800000u);
    EXPECT_EQ(tk_ref::to_binary32(16384), kOne);
    EXPECT_EQ(tk_ref::to_binary32(-32768), 0xC0000000u);  // -2
    EXPECT_EQ(tk_ref::to_binary32(32767), 0x3FFFFE00u);
}

// The tables hold round(2^15 sin) and round(2^15 cos) of one period, +1
// limited to 32767: checked against the host's functions with a margin far
// below the distance of every entry from a tie.
TEST(TableKernelReference, TablesHoldOnePeriodOfSineAndCosine) {
    for (int i = 0; i < velta::tk::kTableWords; ++i) {
        const double angle = 2 * std::numbers::pi * i / velta::tk::kTableSteps;
        const double s = std::min(32768.0 * std::sin(angle), 32767.0);
        const double c = std::min(32768.0 * std::cos(angle), 32767.0);
        EXPECT_LE(std::fabs(kTables.sine[i] - s), 0.5 + 1e-6) << "sine " << i;
        EXPECT_LE(std::fabs(kTables.cosine[i] - c), 0.5 + 1e-6) << "cosine " << i;
    }
}

// Over the whole grid the results are the functions they stand for, within
// the error of a 1024-step linear interpolation and the grid of 2^-14.
TEST(TableKernelReference, ResultsFollowSineAndCosineOverTheGrid) {
    double worst = 0;
    for (int32_t k = -32768; k < 32768; ++k) {
        const tk_ref::Results r = tk_ref::compute(tk_ref::grid_point(k), kTables);
        float a, b;
        std::memcpy(&a, &r.a, 4);
        std::memcpy(&b, &r.b, 4);
        const double angle = std::numbers::pi * k / 32768.0;
        worst = std::max({worst, std::fabs(a - std::sin(angle)), std::fabs(b - std::cos(angle))});
    }
    EXPECT_LT(worst, 1.5 / 16384);
}

}  // namespace
