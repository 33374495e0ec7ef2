// The builds' composed references against hand-worked transactions, and the
// post-processing step against its rule at the edges of the exponent range.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/fkern_reference/fkern_reference.h"
#include "tests/fp_reference/fp_words.h"

namespace {

using namespace velta::fkern_ref;

// Table kernels that give a fixed angle: 0 (C = 1, S = 0) and a quarter
// turn (C = 0, S = 1).
const TableKernel kNoTurn = [](uint32_t) { return TableResults{0x3F800000, 0x00000000}; };
const TableKernel kQuarterTurn = [](uint32_t) { return TableResults{0x00000000, 0x3F800000}; };

constexpr uint32_t kOne = 0x3F800000, kTwo = 0x40000000, kHalf = 0x3F000000;

// Scaling by 2^3: exponents 1 .. 251 move up by three, 252 .. 254 overflow to
// an infinity of the sign; zeros, denormals, infinities and NaNs pass.
TEST(PostProcess, ScalesNormalsAndPassesTheOtherClasses) {
    const struct {
        uint32_t in, out;
    } cases[] = {
        {0x3F800000, 0x41000000},  // 1 -> 8
        {0xBFC00000, 0xC1400000},  // -1.5 -> -12
        {0x00800000, 0x02000000},  // the smallest normal, its fraction kept
        {0x00FFFFFF, 0x027FFFFF},
        {0x7D800001, 0x7F000001},  // exponent 251 -> 254
        {0x7E000000, 0x7F800000},  // exponent 252 -> +infinity
        {0xFF7FFFFF, 0xFF800000},  // the largest magnitude, negative -> -infinity
        {0x00000000, 0x00000000},  {0x80000000, 0x80000000},  // zeros
        {0x00000001, 0x00000001},  {0x807FFFFF, 0x807FFFFF},  // denormals
        {0x7F800000, 0x7F800000},  {0xFF800000, 0xFF800000},  // infinities
        {0x7FC00000, 0x7FC00000},  {0xFF800001, 0xFF800001},  // NaNs, payload kept
    };
    for (const auto& c : cases) EXPECT_EQ(post_process(c.in), c.out) << std::hex << c.in;
}

// in0 = 1, in1 = 2, in2 = 1: post(in0) = 8, P = (2 - 1) / 2 = 0.5,
// Q = ((8 - 2) - 1) / 2 = 2.5.
TEST(FkernA, RotatesTheScaledDifferences) {
    constexpr uint32_t kTwoAndHalf = 0x40200000, kMinusTwoAndHalf = 0xC0200000;
    EXPECT_EQ(fkern_a(kOne, kTwo, kOne, 0, kNoTurn), (std::array<uint32_t, 4>{kTwoAndHalf, kHalf, kTwoAndHalf, kHalf}));
    EXPECT_EQ(fkern_a(kOne, kTwo, kOne, 0, kQuarterTurn),
              (std::array<uint32_t, 4>{kTwoAndHalf, kHalf, kHalf, kMinusTwoAndHalf}));
}

// in0 = 1, in1 = 2 unturned: X = 1, Y = 2, Z = 4, post(X) = 8.
TEST(FkernB, RotatesThenSubtractsThePostProcessedX) {
    constexpr uint32_t kMinusFour = 0xC0800000, kMinusTwelve = 0xC1400000;
    EXPECT_EQ(fkern_b(kOne, kTwo, 0, kNoTurn), (std::array<uint32_t, 5>{kOne, kMinusFour, kMinusTwelve, kOne, kTwo}));
    // A quarter turn: X = -2, Y = 1, Z = 2, post(X) = -16.
    constexpr uint32_t kMinusTwo = 0xC0000000, kEighteen = 0x41900000, kFourteen = 0x41600000;
    EXPECT_EQ(fkern_b(kOne, kTwo, 0, kQuarterTurn),
              (std::array<uint32_t, 5>{kMinusTwo, kEighteen, kFourteen, kMinusTwo, kOne}));
}

TEST(FkernC, Rotates) {
    EXPECT_EQ(fkern_c(kOne, kTwo, 0, kNoTurn), (std::array<uint32_t, 2>{kOne, kTwo}));
    EXPECT_EQ(fkern_c(kOne, kTwo, 0, kQuarterTurn), (std::array<uint32_t, 2>{0xC0000000, kOne}));
}

// The table operand is the build's last input.
TEST(Composition, AsksTheTableKernelForTheLastInput) {
    uint32_t asked = 0;
    const TableKernel spy = [&](uint32_t t) {
        asked = t;
        return TableResults{kOne, 0};
    };
    fkern_a(kOne, kTwo, kOne, 0x12345678, spy);
    EXPECT_EQ(asked, 0x12345678u);
    fkern_b(kOne, kTwo, 0x0BADF00D, spy);
    EXPECT_EQ(asked, 0x0BADF00Du);
    fkern_c(kOne, kTwo, 0x00C0FFEE, spy);
    EXPECT_EQ(asked, 0x00C0FFEEu);
}

}  // namespace
