// The add/subtract cores of the test design fp_addsub against the reference
// (tests/fp_reference): the first core with its operation input, the second
// with its fixed subtraction, on random pairs and on the corners where the
// datapath has a special path; the latency of two enabled edges, and the
// enable holding the result.
#include <gtest/gtest.h>

#include <vector>

#include "tests/fp_addsub/addsub_host.h"
#include "tests/fp_reference/fp_random.h"
#include "tests/fp_reference/fp_words.h"

namespace {

using addsub_test::Cores;
using addsub_test::Pair;
using addsub_test::Stream;
using namespace velta::fp_ref;

// A normal word with this exponent field and fraction.
uint32_t w(bool sign, uint32_t exp, uint32_t frac) { return make32(sign, exp, frac); }

// Pairs whose exponents lie d apart, both orders of size and sign, with
// fractions that leave every bit below the smaller one's top set, clear,
// or a tie pattern.
std::vector<Pair> distance_pairs(Rng& r, int d) {
    std::vector<Pair> out;
    const uint32_t fractions[] = {0, kFracMask32, 0x400000, 0x000001, 0x2AAAAA, 0x7FFFFE, 0x555555};
    for (uint32_t fa : fractions) {
        for (uint32_t fb : fractions) {
            for (int k = 0; k < 2; ++k) {
                const uint32_t ea = static_cast<uint32_t>(r.between(d + 1, 254));
                const uint32_t eb = ea - static_cast<uint32_t>(d);
                const bool sa = r.coin(), sb = r.coin();
                Pair p{w(sa, ea, fa), w(sb, eb, fb), r.coin()};
                if (k) std::swap(p.a, p.b);
                out.push_back(p);
            }
        }
    }
    for (int k = 0; k < 60; ++k) {
        const uint32_t ea = static_cast<uint32_t>(r.between(d + 1, 254));
        Pair p{w(r.coin(), ea, r.next32()), w(r.coin(), ea - static_cast<uint32_t>(d), r.next32()), r.coin()};
        if (r.coin()) std::swap(p.a, p.b);
        out.push_back(p);
    }
    return out;
}

class AddSub : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cores_.ok());
        cores_.set("ce", '1');
        cores_.set("s2", '0');
    }
    void run(const std::vector<Pair>& pairs) {
        Stream s(cores_);
        for (const Pair& p : pairs) s.push(p);
        s.drain();
        EXPECT_EQ(s.failures(), 0u) << "of " << s.checked() << " pairs";
    }
    Cores cores_;
};

// Exponent distances where the alignment changes how it shifts: none, one
// and two (carries, cancellation), the multiplier's reach (15), the constant
// pre-shift's first distance (16), the last ones that reach the rounding
// bits (24, 25), the first beyond them (26), and far beyond (32, 200).
TEST_F(AddSub, ExponentDistances) {
    Rng r(24);
    std::vector<Pair> pairs;
    for (int d : {0, 1, 2, 15, 16, 24, 25, 26, 32, 200}) {
        for (const Pair& p : distance_pairs(r, d)) pairs.push_back(p);
    }
    // Every distance up to 40 once more, at random.
    for (int d = 0; d <= 40; ++d) {
        for (int k = 0; k < 20; ++k) {
            const uint32_t ea = static_cast<uint32_t>(r.between(d + 1, 254));
            Pair p{w(r.coin(), ea, r.next32()), w(r.coin(), ea - static_cast<uint32_t>(d), r.next32()), r.coin()};
            if (r.coin()) std::swap(p.a, p.b);
            pairs.push_back(p);
        }
    }
    run(pairs);
}

// Results that cancel to zero or to below the normal range, ties to even
// (both directions), a rounding carry out of exponent 254, and the sums at
// the top and bottom of the range.
TEST_F(AddSub, CancellationTiesAndRangeEdges) {
    std::vector<Pair> pairs = {
        {0x3F800000, 0x3F800000, true},   // 1 - 1: +0
        {0xBF800000, 0xBF800000, true},   // -1 - -1: +0
        {0x3F800001, 0x3F800000, true},   // 2^-23: deep cancellation, exact
        {0x00800001, 0x00800000, true},   // below the normal range: +0
        {0x80800001, 0x80800000, true},   // the same, negative: -0
        {0x00800000, 0x00800001, true},   // -2^-149 flushed: -0
        {0x01000000, 0x00800001, true},   // 2^-125 - (2^-126 + ulp): below normal
        {0x00FFFFFF, 0x00800000, true},   // leaves exactly the normal range's bottom half: zero
        {0x01000001, 0x00800000, true},   // 2^-126 + 2 ulp: normal again
        {0x3F800000, 0x33800000, false},  // 1 + 2^-24: a tie, rounds to even (down)
        {0x3F800001, 0x33800000, false},  // 1 + ulp + 2^-24: a tie, rounds to even (up)
        {0x3F800000, 0x33800001, false},  // just above the tie: up
        {0x3F800000, 0x33000000, true},   // 1 - 2^-25: rounds to 1
        {0x3F800000, 0x33800000, true},   // 1 - 2^-24: exact below 1
        {0x3F800000, 0x33C00000, true},   // 1 - 1.5 * 2^-24: a tie below 1
        {0x4B000000, 0x3F000000, false},  // 2^23 + 0.5: tie to even (down)
        {0x4B000001, 0x3F000000, false},  // 2^23 + 1 + 0.5: tie to even (up)
        {0x4B000000, 0x3F000000, true},   // 2^23 - 0.5: exact
        {0x7F7FFFFF, 0x73800000, false},  // max + half an ulp: a tie, rounds up out of 254
        {0x7F7FFFFF, 0x73000000, false},  // max + a quarter ulp: stays
        {0x7F7FFFFF, 0x7F7FFFFF, false},  // overflow by carry: infinity
        {0xFF7FFFFF, 0x7F7FFFFF, true},   // negative overflow
        {0x7F7FFFFF, 0x7F000000, false},  // 254 + 253
        {0x7EFFFFFF, 0x7EFFFFFF, false},  // into exponent 254 exactly
        {0x00800000, 0x00800000, false},  // smallest normals: 2^-125
        {0x00800000, 0x80800000, false},  // smallest normal minus itself: +0
    };
    Rng r(2402);
    // Random exact cancellations and near-cancellations at every scale.
    for (int k = 0; k < 300; ++k) {
        const uint32_t e = static_cast<uint32_t>(r.between(1, 254));
        const uint32_t f = r.next32() & kFracMask32;
        const uint32_t g = (f + r.below(64)) & kFracMask32;
        pairs.push_back({w(r.coin(), e, f), w(r.coin(), e - (e > 1 && r.coin() ? 1 : 0), g), r.coin()});
    }
    // Ties at every distance from 1 to 24: the smaller operand ends exactly
    // half an ulp below the larger one's last bit.
    for (int d = 1; d <= 24; ++d) {
        for (int k = 0; k < 8; ++k) {
            const uint32_t ea = static_cast<uint32_t>(r.between(d + 1, 254));
            const uint32_t fb = d == 24 ? 0 : (1u << (d - 1)) | ((r.next32() & kFracMask32) & ~((1u << d) - 1));
            pairs.push_back({w(r.coin(), ea, r.next32() & kFracMask32), w(r.coin(), ea - d, fb), r.coin()});
        }
    }
    run(pairs);
}

// Zeros (and denormals, read as zeros), infinities and NaNs in every
// combination with each other and with normals.
TEST_F(AddSub, SpecialOperands) {
    const uint32_t words[] = {0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000,
                              0xFFC00001, 0x7F800001, 0x3F800000, 0xC0490FDB, 0x00800000, 0x7F7FFFFF};
    std::vector<Pair> pairs;
    for (uint32_t a : words) {
        for (uint32_t b : words) {
            pairs.push_back({a, b, false});
            pairs.push_back({a, b, true});
        }
    }
    run(pairs);
}

// 10,000 random pairs per operation of the first core (the second core
// subtracts every one of them); one test per operation, so that the two run
// side by side.
std::vector<Pair> random_pairs(uint64_t seed, bool subtract) {
    Rng r(seed);
    std::vector<Pair> pairs;
    for (int k = 0; k < 10000; ++k) {
        const Operands o = add_operands(r);
        pairs.push_back({o.a, o.b, subtract});
    }
    return pairs;
}

TEST_F(AddSub, RandomSums) { run(random_pairs(0xADD5AB, false)); }

TEST_F(AddSub, RandomDifferences) { run(random_pairs(0xD1FF5AB, true)); }

// The long run, outside CI: 10^6 random pairs per operation.
TEST_F(AddSub, DISABLED_MillionPairs) {
    Rng r(0x5EED);
    for (bool subtract : {false, true}) {
        Stream s(cores_);
        for (int k = 0; k < 1000000; ++k) {
            const Operands o = (k & 1) ? add_operands(r) : Operands{random_word(r), random_word(r)};
            s.push({o.a, o.b, subtract});
        }
        s.drain();
        EXPECT_EQ(s.failures(), 0u) << "of " << s.checked() << " pairs";
        std::printf("%s: %llu pairs checked, %llu failures\n", subtract ? "a - b" : "a + b",
                    static_cast<unsigned long long>(s.checked()), static_cast<unsigned long long>(s.failures()));
    }
}

// A pair reaches the result at its second rising edge, not its first; with
// ce = '0' no edge loads anything, so the result holds; the next enabled
// edges carry on where they stopped.
TEST_F(AddSub, LatencyAndEnable) {
    cores_.cycle({0x3F800000, 0x3F800000, false});  // 1 + 1
    cores_.cycle({0x3F800000, 0x3F800000, false});
    ASSERT_EQ(cores_.result(), 0x40000000u);
    ASSERT_EQ(cores_.diff(), 0x00000000u);

    // 3 + 4 at the next edge: after it the result is still 1 + 1.
    cores_.cycle({0x40400000, 0x40800000, false});
    EXPECT_EQ(cores_.result(), 0x40000000u);
    // The second edge brings 7 in.
    cores_.cycle({0x40A00000, 0x40C00000, true});  // 5 - 6 next
    EXPECT_EQ(cores_.result(), 0x40E00000u);
    EXPECT_EQ(cores_.diff(), 0xBF800000u);

    // Enable off: the operands change, four edges pass, nothing moves.
    cores_.set("ce", '0');
    for (int k = 0; k < 4; ++k) {
        cores_.cycle({0x41000000, 0x41100000, false});  // 8 + 9, offered while disabled
        EXPECT_EQ(cores_.result(), 0x40E00000u) << "edge " << k;
        EXPECT_EQ(cores_.diff(), 0xBF800000u) << "edge " << k;
    }
    // Enabled again: the first edge moves 5 - 6 (loaded before ce fell) to
    // the result and loads 8 + 9, the second brings 8 + 9 in.
    cores_.set("ce", '1');
    cores_.cycle({0x41000000, 0x41100000, false});
    EXPECT_EQ(cores_.result(), 0xBF800000u);
    cores_.cycle({0, 0, false});
    EXPECT_EQ(cores_.result(), 0x41880000u);
    EXPECT_EQ(cores_.diff(), 0xBF800000u);
}

// Before any operand is loaded the operand registers hold 'U', which the
// outer unit reads as +0: the first enabled edge loads the internal stage
// with 0 + 0 and 0 - 0, words without a metavalue.
TEST_F(AddSub, UnloadedRegistersReadAsZero) {
    cores_.clock();
    EXPECT_EQ(cores_.examine("result"), std::string(32, '0'));
    EXPECT_EQ(cores_.examine("diff"), std::string(32, '0'));
}

}  // namespace
