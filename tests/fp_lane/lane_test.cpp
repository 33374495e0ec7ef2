// The multiplier lane through the kernel and the host interface, against
// the reference model mul_f32 (tests/fp_reference, docs/fp-reference.md):
// random operand pairs aimed at the exponent edges, ties and rounding
// carries; hand-picked corners; the lane's timing; and two lanes that share
// their process functions.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "tests/fp_lane/lane_host.h"
#include "tests/fp_reference/fp_random.h"
#include "tests/fp_reference/fp_reference.h"

namespace {

using lane_test::kSettle;
using lane_test::Lanes;
using velta::fp_ref::mul_f32;
using velta::fp_ref::Rng;

std::string hex(uint32_t w) {
    char s[16];
    snprintf(s, sizeof s, "0x%08" PRIX32, w);
    return s;
}

// Runs `count` random pairs from `seed` through the lane: the multiply
// generator's pairs, and every fourth pair two arbitrary words. Stops after
// a few mismatches.
void random_pairs(uint64_t seed, uint64_t count) {
    Lanes lane("fp_lane");
    ASSERT_TRUE(lane.ok());
    Rng r(seed);
    int failures = 0;
    for (uint64_t k = 0; k < count && failures < 10; ++k) {
        velta::fp_ref::Operands o = velta::fp_ref::mul_operands(r);
        if (k % 4 == 3) o = {velta::fp_ref::random_word(r), velta::fp_ref::random_word(r)};
        const uint32_t got = lane.multiply(o.a, o.b), want = mul_f32(o.a, o.b);
        if (got != want) {
            ++failures;
            ADD_FAILURE() << "case " << k << ": " << hex(o.a) << " x " << hex(o.b) << " gives " << hex(got)
                          << ", the reference " << hex(want);
        }
    }
}

TEST(LaneRandom, TenThousandPairsMatchTheReference) { random_pairs(0x1A2E0001, 10000); }

// Outside CI: 10^6 pairs (VELTA_LANE_PAIRS overrides the count).
TEST(LaneRandom, DISABLED_MillionPairsMatchTheReference) {
    const char* n = std::getenv("VELTA_LANE_PAIRS");
    random_pairs(0x1A2E0002, n ? std::strtoull(n, nullptr, 10) : 1000000);
}

// Corners, each pair with the word the lane's rules give (the reference
// gives the same; both are checked).
struct Corner {
    const char* what;
    uint32_t a, b, want;
};
const Corner kCorners[] = {
    {"1 x 1", 0x3F800000, 0x3F800000, 0x3F800000},
    {"1.5 x 1.5 (significand product 2 or more)", 0x3FC00000, 0x3FC00000, 0x40100000},
    {"-2 x 3", 0xC0000000, 0x40400000, 0xC0C00000},
    {"tie below 2, last kept bit odd: rounds up", 0x3F800001, 0x3FC00000, 0x3FC00002},
    {"tie below 2, last kept bit even: stays", 0x3F800003, 0x3FC00000, 0x3FC00004},
    {"tie at 2 or more, last kept bit odd: rounds up", 0x3F800001, 0x40400000, 0x40400002},
    {"tie at 2 or more, last kept bit even: stays", 0x3F800003, 0x40400000, 0x40400004},
    {"just above half rounds up", 0x3F800001, 0x3F800003, 0x3F800004},
    {"(2 - 2^-23) x (1 + 2^-23): all-ones fraction carries to 2", 0x3FFFFFFF, 0x3F800001, 0x40000000},
    {"(2 - 2^-23)^2", 0x3FFFFFFF, 0x3FFFFFFF, 0x407FFFFE},
    {"rounding carry into the next exponent, mid range", 0x3F800001, 0x3F7FFFFE, 0x3F800000},
    {"smallest normal x 1", 0x00800000, 0x3F800000, 0x00800000},
    {"exponent 0 before rounding: zero, though the carry would give 2^-126", 0x00800001, 0x3F7FFFFE, 0x00000000},
    {"exponent 0 before rounding, negative: -0", 0x80800001, 0x3F7FFFFE, 0x80000000},
    {"exponent 1 before rounding, carry to 2", 0x01000001, 0x3F7FFFFE, 0x01000000},
    {"exponent sum far below the range", 0x00800000, 0x00800000, 0x00000000},
    {"exponent sum 127, significand product 2 or more: exponent 1", 0x00C00000, 0x3F2AAAAB, 0x00800000},
    {"largest finite x 1", 0x7F7FFFFF, 0x3F800000, 0x7F7FFFFF},
    {"exponent 254, rounding carry: infinity", 0x7F7FFFFF, 0x3F800001, 0x7F800000},
    {"exponent 254 before rounding, nearly reciprocal: infinity", 0x7F000001, 0x3FFFFFFE, 0x7F800000},
    {"exponent 253, rounding carry to 254", 0x7F000001, 0x3F7FFFFE, 0x7F000000},
    {"exponent 254, significand product 2 or more: infinity", 0x7F000000, 0x40000000, 0x7F800000},
    {"negative overflow", 0xFF000000, 0x7F000000, 0xFF800000},
    {"infinity x 0", 0x7F800000, 0x00000000, 0x7FC00000},
    {"-0 x -infinity", 0x80000000, 0xFF800000, 0x7FC00000},
    {"infinity x denormal (a zero)", 0x7F800000, 0x00000001, 0x7FC00000},
    {"NaN x infinity", 0x7FC00001, 0x7F800000, 0x7FC00000},
    {"negative signalling NaN x 1", 0xFF800001, 0x3F800000, 0x7FC00000},
    {"all-ones NaN x -1", 0xFFFFFFFF, 0xBF800000, 0x7FC00000},
    {"infinity x -2", 0x7F800000, 0xC0000000, 0xFF800000},
    {"-infinity x -infinity", 0xFF800000, 0xFF800000, 0x7F800000},
    {"+0 x -5", 0x00000000, 0xC0A00000, 0x80000000},
    {"-0 x -0", 0x80000000, 0x80000000, 0x00000000},
    {"negative denormal x 3 (a zero)", 0x807FFFFF, 0x40400000, 0x80000000},
    {"3 x smallest denormal", 0x40400000, 0x00000001, 0x00000000},
    {"-3 x largest denormal", 0xC0400000, 0x007FFFFF, 0x80000000},
};

TEST(LaneCorners, EachCornerGivesTheRuleWord) {
    Lanes lane("fp_lane");
    ASSERT_TRUE(lane.ok());
    for (const Corner& c : kCorners) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(mul_f32(c.a, c.b)), hex(c.want)) << "the reference disagrees with the table";
        EXPECT_EQ(hex(lane.multiply(c.a, c.b)), hex(c.want));
    }
}

// Every exponent sum from the underflow to the overflow edge with three
// significand pairs each: below 2, 2 or more, and below 2 with a rounding
// carry (nearly reciprocal significands).
TEST(LaneCorners, EveryExponentSumAtBothEdges) {
    Lanes lane("fp_lane");
    ASSERT_TRUE(lane.ok());
    const uint32_t fractions[3][2] = {{0x200000, 0x100000}, {0x7FFFFF, 0x400000}, {0x7FFFFF, 0x000001}};
    for (int sum : {124, 125, 126, 127, 128, 129, 380, 381, 382, 383, 384}) {
        for (const auto& f : fractions) {
            const int ea = sum / 2, eb = sum - ea;
            for (uint32_t sign : {0u, 0x80000000u}) {
                const uint32_t a = sign | static_cast<uint32_t>(ea) << 23 | f[0];
                const uint32_t b = static_cast<uint32_t>(eb) << 23 | f[1];
                EXPECT_EQ(hex(lane.multiply(a, b)), hex(mul_f32(a, b))) << hex(a) << " x " << hex(b);
            }
        }
    }
}

// A result follows its operands at most 300 ps later (three slices of
// 100 ps in series) and, where only the significands change, not before the
// first slice's 100 ps: until then it shows the earlier product.
TEST(LaneTiming, TheResultFollowsWithinThreeSlices) {
    Lanes lane("fp_lane");
    ASSERT_TRUE(lane.ok());
    Rng r(0x1A2E0004);
    uint32_t before = lane.multiply(0x3F800000, 0x3F800000);
    for (int k = 0; k < 50; ++k) {
        // Same signs and exponents as 1 x 1, other fractions.
        const uint32_t a = 0x3F800000 | (r.next32() & 0x7FFFFF), b = 0x3F800000 | (r.next32() & 0x7FFFFF);
        lane.set_word("a_in", a);
        lane.set_word("b_in", b);
        lane.run(90);
        EXPECT_EQ(hex(lane.word("result")), hex(before)) << hex(a) << " x " << hex(b) << " at 90 ps";
        lane.run(211);
        EXPECT_EQ(hex(lane.word("result")), hex(mul_f32(a, b))) << hex(a) << " x " << hex(b) << " at 301 ps";
        lane.set_word("a_in", 0x3F800000);
        lane.set_word("b_in", 0x3F800000);
        lane.run(kSettle);
        before = lane.word("result");
    }
}

// A change of a fraction shorter than one slice's 100 ps never reaches the
// result: the slices reject it.
TEST(LaneTiming, AShortFractionPulseIsRejected) {
    Lanes lane("fp_lane");
    ASSERT_TRUE(lane.ok());
    const uint32_t before = lane.multiply(0x40490FDB, 0x402DF854);
    lane.set_word("a_in", 0x40400001);  // same sign and exponent, another fraction
    lane.run(60);
    lane.set_word("a_in", 0x40490FDB);
    for (int step = 0; step < 10; ++step) {
        lane.run(100);
        EXPECT_EQ(hex(lane.word("result")), hex(before)) << "at +" << 60 + 100 * (step + 1) << " ps";
    }
}

// Two lanes run one set of process functions, each on its own records: each
// computes its own product, and a change in one leaves the other alone.
TEST(TwoLanes, EachLaneComputesOnItsOwnRecords) {
    Lanes lanes("fp_lanes");
    ASSERT_TRUE(lanes.ok());
    lanes.set_word("a1_in", 0x40400000);  // 3
    lanes.set_word("b1_in", 0xC0A00000);  // -5
    lanes.set_word("a2_in", 0x7F7FFFFF);
    lanes.set_word("b2_in", 0x3F800001);
    lanes.run(kSettle);
    EXPECT_EQ(hex(lanes.word("result1")), hex(0xC1700000));  // -15
    EXPECT_EQ(hex(lanes.word("result2")), hex(0x7F800000));  // rounds to infinity
    lanes.set_word("a1_in", 0x7FC00000);
    lanes.run(kSettle);
    EXPECT_EQ(hex(lanes.word("result1")), hex(0x7FC00000));
    EXPECT_EQ(hex(lanes.word("result2")), hex(0x7F800000));
    Rng r(0x1A2E0003);
    for (int k = 0; k < 200; ++k) {
        const auto o1 = velta::fp_ref::mul_operands(r), o2 = velta::fp_ref::mul_operands(r);
        lanes.set_word("a1_in", o1.a), lanes.set_word("b1_in", o1.b);
        lanes.set_word("a2_in", o2.a), lanes.set_word("b2_in", o2.b);
        lanes.run(kSettle);
        EXPECT_EQ(hex(lanes.word("result1")), hex(mul_f32(o1.a, o1.b))) << hex(o1.a) << " x " << hex(o1.b);
        EXPECT_EQ(hex(lanes.word("result2")), hex(mul_f32(o2.a, o2.b))) << hex(o2.a) << " x " << hex(o2.b);
    }
}

}  // namespace
