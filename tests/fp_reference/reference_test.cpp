// The reference models against cases worked out by hand from IEEE 754 and
// the flush rules (fp_reference.h). Every expected word is written out here,
// never computed. Also the shared random generators: the documented
// sequence, and that each word generator draws what it names.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>

#include "tests/fp_reference/fp_random.h"
#include "tests/fp_reference/fp_reference.h"

namespace {

using namespace velta::fp_ref;

// Formats v as "0x" and at least digits uppercase hex digits, zero-padded. The tests compare these
// strings rather than the raw integers, so a failure prints both words in hex. The buffer holds
// "0x", up to 16 digits and the terminator.
std::string hex(uint64_t v, int digits) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%0*llX", digits, static_cast<unsigned long long>(v));
    return buf;
}

// One conversion row: the binary32 operand word, the binary64 word expected from f32_to_f64, and
// the description printed on failure.
struct ConvCase {
    uint32_t a;
    uint64_t expected;
    const char* what;
};

// The rows cover the rules case by case. Zeros keep their sign. Denormals flush to the zero of
// their sign. Normals rebias the exponent and shift the 23 fraction bits left by 29. Infinities
// map to infinities. Every NaN becomes the quiet NaN 0x7FF8... or 0xFFF8..., keeping its sign and
// dropping its payload. For example, exponent field 1 gives 1 - 127 + 1023 = 897 (0x381), and
// field 254 gives 1150 (0x47E).
TEST(FpReference, ConvertSingleToDouble) {
    const ConvCase cases[] = {
        {0x00000000, 0x0000000000000000, "+0"},
        {0x80000000, 0x8000000000000000, "-0"},
        {0x00000001, 0x0000000000000000, "smallest denormal: flushed"},
        {0x00400000, 0x0000000000000000, "denormal 2^-127: flushed"},
        {0x807FFFFF, 0x8000000000000000, "largest negative denormal: -0"},
        {0x00800000, 0x3810000000000000, "2^-126, the smallest normal: exponent 897"},
        {0x00FFFFFF, 0x381FFFFFE0000000, "all-ones fraction at exponent 1"},
        {0x3F800000, 0x3FF0000000000000, "1"},
        {0x3F800001, 0x3FF0000020000000, "1 + 2^-23: the lowest fraction bit lands at bit 29"},
        {0xBFC00000, 0xBFF8000000000000, "-1.5"},
        {0x40490FDB, 0x400921FB60000000, "pi rounded to single"},
        {0x7F7FFFFF, 0x47EFFFFFE0000000, "largest normal: exponent 1150"},
        {0xFF7FFFFF, 0xC7EFFFFFE0000000, "negative largest normal"},
        {0x7F800000, 0x7FF0000000000000, "+inf"},
        {0xFF800000, 0xFFF0000000000000, "-inf"},
        {0x7FC00000, 0x7FF8000000000000, "quiet NaN"},
        {0x7F800001, 0x7FF8000000000000, "signalling NaN, payload 1: quiet, payload dropped"},
        {0x7FFFFFFF, 0x7FF8000000000000, "quiet NaN with a full payload"},
        {0xFFA00000, 0xFFF8000000000000, "negative signalling NaN: sign kept"},
        {0xFFFFFFFF, 0xFFF8000000000000, "negative quiet NaN, full payload"},
    };
    // The message names the case and the operand, so a failing row can be found in the table.
    for (const ConvCase& c : cases) {
        EXPECT_EQ(hex(f32_to_f64(c.a), 16), hex(c.expected, 16)) << c.what << " (operand " << hex(c.a, 8) << ")";
    }
}

// One multiplication row: the two operand words, the expected binary32 result word, and its
// description.
struct MulCase {
    uint32_t a;
    uint32_t b;
    uint32_t expected;
    const char* what;
};

// Checks each row in [begin, end) twice. The first check is against the written word. The second
// checks that swapping the operands gives the identical word, so the sign of a zero and the NaN
// word must not depend on operand order either.
void check_mul(const MulCase* begin, const MulCase* end) {
    for (const MulCase* c = begin; c != end; ++c) {
        EXPECT_EQ(hex(mul_f32(c->a, c->b), 8), hex(c->expected, 8)) << c->what << " (" << hex(c->a, 8) << " x " << hex(c->b, 8) << ")";
        EXPECT_EQ(mul_f32(c->b, c->a), mul_f32(c->a, c->b)) << c->what << ": operands swapped";
    }
}

// As the rows show, any NaN operand gives the single word 0x7FC00000 with sign 0, even against
// infinity. Infinity times zero, or times a denormal (which counts as zero), gives that NaN as
// well. Otherwise a zero or infinite result takes the exclusive-or of the operand signs, and a
// denormal operand behaves as the zero of its sign.
TEST(FpReference, MultiplySpecialOperands) {
    const MulCase cases[] = {
        {0x7FC00000, 0x3F800000, 0x7FC00000, "quiet NaN x 1"},
        {0x3F800000, 0xFFC00001, 0x7FC00000, "negative NaN with payload: sign 0, payload dropped"},
        {0x7F800001, 0x40000000, 0x7FC00000, "signalling NaN"},
        {0xFFFFFFFF, 0x00000000, 0x7FC00000, "NaN x 0"},
        {0x7F800000, 0x7FC00000, 0x7FC00000, "NaN wins over infinity"},
        {0x7F800000, 0x00000000, 0x7FC00000, "inf x +0"},
        {0x80000000, 0xFF800000, 0x7FC00000, "-0 x -inf: sign 0"},
        {0xFF800000, 0x00000001, 0x7FC00000, "-inf x denormal, which counts as zero"},
        {0x7F800000, 0x40000000, 0x7F800000, "inf x 2"},
        {0xFF800000, 0x40000000, 0xFF800000, "-inf x 2"},
        {0x7F800000, 0xFF800000, 0xFF800000, "inf x -inf"},
        {0xFF800000, 0xFF7FFFFF, 0x7F800000, "-inf x -max"},
        {0x00800000, 0xFF800000, 0xFF800000, "smallest normal x -inf"},
        {0x00000000, 0x40A00000, 0x00000000, "+0 x 5"},
        {0x80000000, 0x40A00000, 0x80000000, "-0 x 5"},
        {0x00000000, 0xC0A00000, 0x80000000, "+0 x -5"},
        {0x80000000, 0x80000000, 0x00000000, "-0 x -0"},
        {0x7F7FFFFF, 0x00000000, 0x00000000, "max x 0"},
        {0x00400000, 0x7F000000, 0x00000000, "denormal 2^-127 x 2^127: zero, not 1"},
        {0x807FFFFF, 0x3F800000, 0x80000000, "negative denormal x 1"},
        {0x00000001, 0x807FFFFF, 0x80000000, "denormal x denormal"},
    };
    check_mul(std::begin(cases), std::end(cases));
}

TEST(FpReference, MultiplyRounding) {
    // 0x3FE12000 x 0x3F918E00: significands 1801 * 2^13 and 18631 * 2^9, whose
    // product is 2^22 * (2^25 - 1), i.e. 2 - 2^-24 exactly.
    const MulCase cases[] = {
        {0x3F800000, 0x3F800000, 0x3F800000, "1 x 1"},
        {0x3FC00000, 0x3FC00000, 0x40100000, "1.5 x 1.5 = 2.25"},
        {0xC0000000, 0x40400000, 0xC0C00000, "-2 x 3 = -6"},
        {0xBFC00000, 0xBFC00000, 0x40100000, "-1.5 x -1.5"},
        {0x3F800001, 0x3F800001, 0x3F800002, "(1 + 2^-23)^2: the 2^-46 is below half an ulp"},
        {0x3FC00000, 0x3F800001, 0x3FC00002, "product below 2, fraction ...1.5 ulp: tie, odd: up"},
        {0x3FC00000, 0x3F800003, 0x3FC00004, "product below 2, fraction ...4.5 ulp: tie, even: stays"},
        {0x3FC00000, 0x3FC00002, 0x40100002, "product above 2, fraction ...1.5 ulp: tie, odd: up"},
        {0x3FC00000, 0x3FC00006, 0x40100004, "product above 2, fraction ...4.5 ulp: tie, even: stays"},
        {0x3FC00001, 0x3FC00001, 0x40100002, "product above 2, 1.5 ulp + 2^-24 ulp: past the tie"},
        {0x3FFFFFFF, 0x3FFFFFFF, 0x407FFFFE, "all-ones significands"},
        {0x3FE12000, 0x3F918E00, 0x40000000, "2 - 2^-24: tie on an all-ones significand carries to 2"},
    };
    check_mul(std::begin(cases), std::end(cases));
}

// Overflow to a signed infinity is reached three ways: the exponent sum alone reaches 255, a
// significand product of 2 or more lifts 254 to 255, or a rounding carry does. At the low end, the
// exponent before rounding decides. An exponent of 0 or less flushes to the zero of the result's
// sign, even where rounding would reach 2^-126. For example, 2^-63 x 2^-63 = 2^-126 lands exactly
// on field 1.
TEST(FpReference, MultiplyRangeEdges) {
    const MulCase cases[] = {
        {0x7F7FFFFF, 0x3F800000, 0x7F7FFFFF, "max x 1"},
        {0x7F7FFFFF, 0x40000000, 0x7F800000, "max x 2 overflows"},
        {0xFF7FFFFF, 0x40000000, 0xFF800000, "-max x 2"},
        {0x7F000000, 0x40000000, 0x7F800000, "2^127 x 2: exponent 255"},
        {0x7EC00000, 0x3FC00000, 0x7F100000, "1.5*2^126 x 1.5: exponent 254"},
        {0x7F400000, 0x3FC00000, 0x7F800000, "1.5*2^127 x 1.5: significand product above 2 takes 254 to 255"},
        {0x7F612000, 0x3F918E00, 0x7F800000, "rounding carry out of exponent 254"},
        {0xFF612000, 0x3F918E00, 0xFF800000, "rounding carry out of exponent 254, negative"},
        {0x00800000, 0x3F800000, 0x00800000, "smallest normal x 1"},
        {0x20000000, 0x20000000, 0x00800000, "2^-63 x 2^-63 = 2^-126: exponent 1"},
        {0x00800000, 0x00800000, 0x00000000, "2^-126 x 2^-126: far below"},
        {0x00800000, 0x3F000000, 0x00000000, "2^-126 x 0.5: exponent 0, flushed"},
        {0x80800000, 0x3F000000, 0x80000000, "-2^-126 x 0.5: -0"},
        {0x1FC00000, 0x20400000, 0x00900000, "exponent sum at 0 but significand product above 2: exponent 1"},
        {0x1F800000, 0x20400000, 0x00000000, "exponent sum at 0, significand product below 2: flushed"},
        {0x20612000, 0x1F918E00, 0x00000000, "(2 - 2^-24)*2^-127: flushed although rounding would give 2^-126"},
        {0xA0612000, 0x1F918E00, 0x80000000, "the same, negative"},
        {0x00800000, 0x7F7FFFFF, 0x407FFFFF, "smallest x largest normal"},
    };
    check_mul(std::begin(cases), std::end(cases));
}

// One addition row. When subtract is set, the row means a - b rather than a + b.
struct AddCase {
    uint32_t a;
    uint32_t b;
    bool subtract;
    uint32_t expected;
    const char* what;
};

// Besides the written word, each row checks that b + a, with b's sign flipped when subtracting,
// gives the identical word. This ties subtraction to adding the negated operand and tests
// commutativity, including zero signs and NaN words.
void check_add(const AddCase* begin, const AddCase* end) {
    for (const AddCase* c = begin; c != end; ++c) {
        EXPECT_EQ(hex(add_f32(c->a, c->b, c->subtract), 8), hex(c->expected, 8))
            << c->what << " (" << hex(c->a, 8) << (c->subtract ? " - " : " + ") << hex(c->b, 8) << ")";
        // a - b is a + (-b), and addition commutes.
        const uint32_t b_eff = c->subtract ? c->b ^ 0x80000000u : c->b;
        EXPECT_EQ(add_f32(b_eff, c->a, false), add_f32(c->a, c->b, c->subtract)) << c->what << ": as b + a";
    }
}

// A NaN operand gives 0x7FC00000, and so does the sum of infinities with opposite effective signs.
// Otherwise the infinity wins, with its sign taken after subtraction negates b: "5 - inf" gives
// -inf, and "denormal - inf" behaves the same.
TEST(FpReference, AddSpecialOperands) {
    const AddCase cases[] = {
        {0x7FC00000, 0x3F800000, false, 0x7FC00000, "NaN + 1"},
        {0x3F800000, 0xFFFFFFFF, false, 0x7FC00000, "1 + negative NaN: sign 0"},
        {0x7F800001, 0x7F800000, false, 0x7FC00000, "signalling NaN + inf"},
        {0xFF800000, 0x7FC00000, true, 0x7FC00000, "-inf - NaN"},
        {0x7F800000, 0xFF800000, false, 0x7FC00000, "inf + -inf"},
        {0x7F800000, 0x7F800000, true, 0x7FC00000, "inf - inf"},
        {0xFF800000, 0xFF800000, true, 0x7FC00000, "-inf - -inf"},
        {0x7F800000, 0xFF800000, true, 0x7F800000, "inf - -inf"},
        {0xFF800000, 0xFF800000, false, 0xFF800000, "-inf + -inf"},
        {0x7F800000, 0xC0A00000, false, 0x7F800000, "inf + -5"},
        {0x40A00000, 0x7F800000, true, 0xFF800000, "5 - inf"},
        {0xFF800000, 0x7F7FFFFF, false, 0xFF800000, "-inf + max"},
        {0x80000000, 0x7F800000, false, 0x7F800000, "-0 + inf"},
        {0x00000001, 0x7F800000, true, 0xFF800000, "denormal - inf"},
    };
    check_add(std::begin(cases), std::end(cases));
}

// An exact zero from operands of opposite effective signs is +0. A zero result is -0 only when
// both effective operands are negative zeros or negative denormals, since denormals count as zeros
// of their sign. For the same reason, the largest denormal added to the smallest normal leaves the
// smallest normal unchanged.
TEST(FpReference, AddZeros) {
    const AddCase cases[] = {
        {0x00000000, 0x00000000, false, 0x00000000, "+0 + +0"},
        {0x80000000, 0x80000000, false, 0x80000000, "-0 + -0"},
        {0x00000000, 0x80000000, false, 0x00000000, "+0 + -0"},
        {0x80000000, 0x00000000, false, 0x00000000, "-0 + +0"},
        {0x00000000, 0x00000000, true, 0x00000000, "+0 - +0"},
        {0x80000000, 0x00000000, true, 0x80000000, "-0 - +0"},
        {0x80000000, 0x80000000, true, 0x00000000, "-0 - -0"},
        {0x00000001, 0x80000001, false, 0x00000000, "denormals of opposite signs: +0"},
        {0x80000001, 0x80400000, false, 0x80000000, "two negative denormals: -0"},
        {0x80400000, 0x00400000, true, 0x80000000, "-denormal - denormal: -0"},
        {0x00000000, 0x3FC00000, false, 0x3FC00000, "+0 + 1.5"},
        {0x80000000, 0x3FC00000, false, 0x3FC00000, "-0 + 1.5"},
        {0x00000000, 0x3FC00000, true, 0xBFC00000, "+0 - 1.5"},
        {0xBFC00000, 0x00000000, true, 0xBFC00000, "-1.5 - 0"},
        {0x007FFFFF, 0x00800000, false, 0x00800000, "largest denormal + smallest normal: the denormal counts as zero"},
        {0x00800000, 0x00000001, true, 0x00800000, "smallest normal - smallest denormal"},
        {0x3FC00000, 0xBFC00000, false, 0x00000000, "1.5 + -1.5: +0"},
        {0xBFC00000, 0x3FC00000, false, 0x00000000, "-1.5 + 1.5: +0"},
        {0xBFC00000, 0xBFC00000, true, 0x00000000, "-1.5 - -1.5: +0"},
        {0xFF7FFFFF, 0xFF7FFFFF, true, 0x00000000, "-max - -max: +0"},
        {0x80800000, 0x80800000, true, 0x00000000, "-2^-126 - -2^-126: +0"},
    };
    check_add(std::begin(cases), std::end(cases));
}

// The rows reach each rounding outcome. Take 1 + 2^-24: with an ulp of 2^-23, 2^-24 is exactly
// half, and 1's fraction is even, so the sum stays 1. Below 1 the ulp halves to 2^-24. So 1 -
// 2^-25 is a tie between the odd all-ones 1 - 2^-24 and the even 1, and it goes to 1. Sticky bits
// far below, as in 2^-60, still steer the direction of rounding.
TEST(FpReference, AddRounding) {
    const AddCase cases[] = {
        {0x3F800000, 0x3F800000, false, 0x40000000, "1 + 1"},
        {0x3FC00000, 0x40200000, false, 0x40800000, "1.5 + 2.5 = 4"},
        {0x3F800000, 0x3E800000, true, 0x3F400000, "1 - 0.25"},
        {0x3F800000, 0xC0000000, false, 0xBF800000, "1 + -2: b has the larger magnitude and gives the sign"},
        {0x3E800000, 0x3F800000, true, 0xBF400000, "0.25 - 1"},
        {0x3F800000, 0xBF800000, true, 0x40000000, "1 - -1"},
        {0xBF800000, 0x3F800000, true, 0xC0000000, "-1 - 1"},
        {0x3F800001, 0x3F800000, true, 0x34000000, "(1 + 2^-23) - 1 = 2^-23: normalised by 23 places"},
        {0x3F800000, 0x3F7FFFFF, true, 0x33800000, "1 - (1 - 2^-24) = 2^-24"},
        {0x3F800000, 0x33800000, false, 0x3F800000, "1 + 2^-24: tie, even: stays"},
        {0x3F800001, 0x33800000, false, 0x3F800002, "(1 + 2^-23) + 2^-24: tie, odd: up"},
        {0x3F800000, 0x33800001, false, 0x3F800001, "1 + (2^-24 + 2^-47): past the tie"},
        {0x3F800000, 0x33000000, false, 0x3F800000, "1 + 2^-25: below half"},
        {0x3F800000, 0x21800000, false, 0x3F800000, "1 + 2^-60: only a sticky bit"},
        {0x3F800001, 0x21800000, true, 0x3F800001, "(1 + 2^-23) - 2^-60: rounds back"},
        {0x3F800000, 0x21800000, true, 0x3F800000, "1 - 2^-60: below 1, rounds back up to 1"},
        {0x3F800000, 0x33000000, true, 0x3F800000, "1 - 2^-25: tie between 1 - 2^-24 (odd) and 1 (even)"},
        {0x3F800000, 0x33000001, true, 0x3F7FFFFF, "1 - (2^-25 + 2^-48): past the tie, down"},
        {0x3F800000, 0x33800000, true, 0x3F7FFFFF, "1 - 2^-24: exact"},
        {0x3F800001, 0x3F800000, false, 0x40000000, "(1 + 2^-23) + 1: carry, then tie, even"},
        {0x3F800003, 0x3F800000, false, 0x40000002, "(1 + 3*2^-23) + 1: carry, then tie, odd: up"},
        {0x3FFFFFFF, 0x33800000, false, 0x40000000, "(2 - 2^-23) + 2^-24: rounding carries into the exponent"},
        {0x7F000000, 0x00800000, false, 0x7F000000, "exponent difference 253"},
        {0x7F000000, 0x00800000, true, 0x7F000000, "2^127 - 2^-126: rounds back up"},
    };
    check_add(std::begin(cases), std::end(cases));
}

// The largest normal has an ulp of 2^104, so adding 2^103 is a tie on an odd, all-ones
// significand. It rounds up, carries the exponent from 254 to 255, and gives infinity. 2^102 stays
// below half an ulp. At the low end, exact differences below 2^-126, such as 2^-149, flush to a
// zero with the sign of the exact result.
TEST(FpReference, AddRangeEdges) {
    const AddCase cases[] = {
        {0x7F7FFFFF, 0x7F7FFFFF, false, 0x7F800000, "max + max"},
        {0xFF7FFFFF, 0x7F7FFFFF, true, 0xFF800000, "-max - max"},
        {0x7F000000, 0x7F000000, false, 0x7F800000, "2^127 + 2^127"},
        {0x7F7FFFFF, 0x73000000, false, 0x7F800000, "max + 2^103 (half an ulp): tie, odd: carry out of exponent 254"},
        {0xFF7FFFFF, 0xF3000000, false, 0xFF800000, "the same, negative"},
        {0x7F7FFFFF, 0x72800000, false, 0x7F7FFFFF, "max + 2^102 (a quarter ulp)"},
        {0x00800000, 0x00800000, false, 0x01000000, "2^-126 + 2^-126"},
        {0x01000000, 0x00800000, true, 0x00800000, "2^-125 - 2^-126 = 2^-126, the smallest normal"},
        {0x01000001, 0x00800000, true, 0x00800002, "(1 + 2^-23)*2^-125 - 2^-126 = (1 + 2^-22)*2^-126"},
        {0x00800001, 0x00800000, true, 0x00000000, "2^-149: below the normal range, +0"},
        {0x00800000, 0x00800001, true, 0x80000000, "-2^-149: -0"},
        {0x00C00000, 0x80800000, false, 0x00000000, "1.5*2^-126 - 2^-126 = 2^-127: flushed"},
        {0x80C00000, 0x00800000, false, 0x80000000, "the same, negative"},
        {0x01000000, 0x00FFFFFF, true, 0x00000000, "2^-125 - (2 - 2^-23)*2^-126 = 2^-149: flushed"},
    };
    check_add(std::begin(cases), std::end(cases));
}

// Pins the first three outputs for seed 0, so any change to Rng shows here instead of as different
// draws in every seeded cross-check run.
TEST(FpRandom, SplitMixSequence) {
    Rng r(0);
    EXPECT_EQ(r.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(r.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(r.next(), 0x06C45D188009454Full);
}

// Each of the 2000 rounds draws once from every generator and checks the class or field it
// promises. The loop index steers the parameters, so every value of each is covered.
TEST(FpRandom, WordGeneratorsDrawWhatTheyName) {
    Rng r(12345);
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(classify32(random_normal(r)), FpClass::normal);
        EXPECT_EQ(classify32(random_zero(r)), FpClass::zero);
        EXPECT_EQ(classify32(random_inf(r)), FpClass::infinity);
        EXPECT_EQ(classify32(random_nan(r)), FpClass::nan);
        EXPECT_EQ(classify32(random_denormal(r)), FpClass::denormal);
        const uint32_t ones = all_ones_fraction(r);
        EXPECT_TRUE(is_normal32(ones) && frac32(ones) == kFracMask32) << hex(ones, 8);
        // bits is the number of leading fraction bits allowed to be set, and the mask covers the
        // 23 - bits low ones, which must be zero. With bits 0 the mask is 0x7FFFFF, so the
        // fraction must be zero; with bits 23 the mask is 0, so any fraction passes.
        const int bits = i % 24;
        const uint32_t s = short_fraction(r, bits);
        EXPECT_TRUE(is_normal32(s) && (frac32(s) & ((1u << (23 - bits)) - 1)) == 0) << bits << " " << hex(s, 8);
        // e cycles through 1..254, every normal exponent field, within the first 254 rounds.
        const int e = 1 + i % 254;
        const uint32_t w = normal_with_exponent(r, e);
        EXPECT_EQ(exp32(w), static_cast<uint32_t>(e));
        // edge_exponent must stay within three steps of either end of the normal exponent range:
        // fields 1..3 or 252..254.
        const uint32_t edge = exp32(edge_exponent(r));
        EXPECT_TRUE((edge >= 1 && edge <= 3) || (edge >= 252 && edge <= 254)) << edge;
    }
}

}  // namespace
