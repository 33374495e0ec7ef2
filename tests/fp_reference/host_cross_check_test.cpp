// The reference models against the host's own IEEE arithmetic on random
// operands (fp_random.h), where the flush rules agree with plain IEEE 754:
// no NaN in or out, no denormal operand, no result below the normal range.
// This file is compiled with -msse2 -mfpmath=sse, so float and double
// operations here are single SSE instructions, correctly rounded to nearest
// even, with denormals neither flushed nor treated as zero (the default
// control word).
//
// Each run also counts how often the compared cases reached the places
// where a rounding fault would show (ties, rounding carries, overflow, the
// lowest normal exponent, exact zero sums) and requires each to be reached.
// The long runs are DISABLED_ tests: 10^7 cases per operation, and the
// conversion of every one of the 2^32 words; run them with
// --gtest_also_run_disabled_tests --gtest_filter='FpReferenceHost.DISABLED_*'.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>

#include "tests/fp_reference/fp_random.h"
#include "tests/fp_reference/fp_reference.h"

#if !defined(__SSE2_MATH__) || FLT_EVAL_METHOD != 0
#error "the cross-check needs SSE2 floating point: compile with -msse2 -mfpmath=sse"
#endif

namespace {

using namespace velta::fp_ref;

float f(uint32_t w) { return std::bit_cast<float>(w); }
double d(uint32_t w) { return static_cast<double>(f(w)); }
uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }
uint64_t bits(double x) { return std::bit_cast<uint64_t>(x); }

// The binary32 biased exponent of a nonzero double's value, before rounding.
int single_exponent(double x) { return static_cast<int>(exp64(bits(x))) - kBias64 + kBias32; }

// A double that holds a value exactly, lying in the binary32 normal range:
// does rounding it to 24 significant bits meet an exact tie?
bool is_tie(double exact) { return (frac64(bits(exact)) & 0x1FFFFFFF) == 0x10000000; }

// Where the exact value had binary32 exponent exp (1..254) before rounding:
// did rounding carry the result into the next exponent?
bool carried(uint32_t result, int exp) { return exp <= 254 && static_cast<int>(exp32(result)) == exp + 1; }

struct CrossCheck {
    const char* op;
    uint64_t drawn = 0;
    uint64_t compared = 0;
    uint64_t mismatches = 0;
    uint64_t ties = 0;
    uint64_t carries = 0;     // rounding carried the significand into the next exponent
    uint64_t overflows = 0;   // finite operands, infinite result
    uint64_t lowest = 0;      // result exponent field 1
    uint64_t zero_sums = 0;   // nonzero operands, exact zero result

    void compare(uint32_t reference, uint32_t host, const char* what, uint32_t a, uint32_t b) {
        ++compared;
        if (reference == host) return;
        if (++mismatches <= 10) {
            ADD_FAILURE() << op << " " << what << std::hex << " a=0x" << a << " b=0x" << b << ": reference 0x" << reference
                          << ", host 0x" << host;
        }
    }

    void report(bool arithmetic) const {
        std::printf("%s: %llu drawn, %llu compared, %llu mismatches", op, static_cast<unsigned long long>(drawn),
                    static_cast<unsigned long long>(compared), static_cast<unsigned long long>(mismatches));
        if (arithmetic) {
            std::printf("; ties %llu, carries %llu, overflows %llu, exponent 1 %llu, exact zero sums %llu",
                        static_cast<unsigned long long>(ties), static_cast<unsigned long long>(carries),
                        static_cast<unsigned long long>(overflows), static_cast<unsigned long long>(lowest),
                        static_cast<unsigned long long>(zero_sums));
        }
        std::printf("\n");
    }
};

CrossCheck cross_check_conversion(uint64_t seed, uint64_t count) {
    CrossCheck run{"f32_to_f64"};
    Rng r(seed);
    for (; run.drawn < count; ++run.drawn) {
        const uint32_t a = interesting_word(r);
        const FpClass c = classify32(a);
        if (c != FpClass::normal && c != FpClass::infinity && c != FpClass::zero) continue;
        const uint64_t reference = f32_to_f64(a);
        const uint64_t host = bits(d(a));
        ++run.compared;
        if (reference != host && ++run.mismatches <= 10) {
            ADD_FAILURE() << "f32_to_f64" << std::hex << " a=0x" << a << ": reference 0x" << reference << ", host 0x" << host;
        }
    }
    return run;
}

CrossCheck cross_check_mul(uint64_t seed, uint64_t count) {
    CrossCheck run{"mul_f32"};
    Rng r(seed);
    for (; run.drawn < count; ++run.drawn) {
        const auto [a, b] = mul_operands(r);
        const FpClass ca = classify32(a), cb = classify32(b);
        if (ca == FpClass::nan || cb == FpClass::nan || ca == FpClass::denormal || cb == FpClass::denormal) continue;
        if ((ca == FpClass::infinity && cb == FpClass::zero) || (cb == FpClass::infinity && ca == FpClass::zero)) continue;
        const uint32_t host = bits(f(a) * f(b));
        if (ca == FpClass::normal && cb == FpClass::normal) {
            // The product of two 24-bit significands is exact in a double.
            const double exact = d(a) * d(b);
            const int exp = single_exponent(exact);
            if (exp <= 0) continue;  // flushed by the rules, denormal or rounded up in IEEE
            if (exp <= 254 && is_tie(exact)) ++run.ties;
            if (carried(host, exp)) ++run.carries;
            if (is_inf32(host)) ++run.overflows;
            if (exp32(host) == 1) ++run.lowest;
        }
        run.compare(mul_f32(a, b), host, "x", a, b);
    }
    return run;
}

CrossCheck cross_check_add(uint64_t seed, uint64_t count) {
    CrossCheck run{"add_f32"};
    Rng r(seed);
    for (; run.drawn < count; ++run.drawn) {
        const auto [a, b] = add_operands(r);
        const bool subtract = r.coin();
        const FpClass ca = classify32(a), cb = classify32(b);
        if (ca == FpClass::nan || cb == FpClass::nan || ca == FpClass::denormal || cb == FpClass::denormal) continue;
        const uint32_t host = bits(subtract ? f(a) - f(b) : f(a) + f(b));
        if (is_nan32(host)) continue;                            // inf - inf
        if (classify32(host) == FpClass::denormal) continue;    // flushed by the rules
        if (ca == FpClass::normal && cb == FpClass::normal) {
            const uint32_t b_eff = subtract ? b ^ kSign32 : b;
            // Whether the double sum is exact (Fast2Sum: with |x| >= |y|,
            // (x + y) - x is computed exactly), and then a tie.
            const bool a_larger = (a & ~kSign32) >= (b_eff & ~kSign32);
            const double x = d(a_larger ? a : b_eff), y = d(a_larger ? b_eff : a);
            const double sum = x + y;
            if (sum - x == y && sum != 0) {
                const int exp = single_exponent(sum);
                if (exp >= 1 && exp <= 254 && is_tie(sum)) ++run.ties;
                if (carried(host, exp)) ++run.carries;
            }
            if (is_inf32(host)) ++run.overflows;
            if (exp32(host) == 1) ++run.lowest;
            if (host == 0) ++run.zero_sums;
        }
        run.compare(add_f32(a, b, subtract), host, subtract ? "-" : "+", a, b);
    }
    return run;
}

// Every operation must have compared most of its draws and reached each
// place that matters; otherwise the generators or the domain filter are broken.
void expect_coverage(const CrossCheck& run, bool arithmetic) {
    run.report(arithmetic);
    EXPECT_EQ(run.mismatches, 0u) << run.op;
    EXPECT_GT(run.compared, run.drawn / 2) << run.op;
    if (!arithmetic) return;
    EXPECT_GT(run.ties, 0u) << run.op;
    EXPECT_GT(run.carries, 0u) << run.op;
    EXPECT_GT(run.overflows, 0u) << run.op;
    EXPECT_GT(run.lowest, 0u) << run.op;
}

constexpr uint64_t kCiCases = 200000;
constexpr uint64_t kLongCases = 10000000;

TEST(FpReferenceHost, ConversionMatchesHost) { expect_coverage(cross_check_conversion(1, kCiCases), false); }
TEST(FpReferenceHost, MultiplyMatchesHost) { expect_coverage(cross_check_mul(2, kCiCases), true); }
TEST(FpReferenceHost, AddMatchesHost) {
    const CrossCheck run = cross_check_add(3, kCiCases);
    expect_coverage(run, true);
    EXPECT_GT(run.zero_sums, 0u);
}

TEST(FpReferenceHost, DISABLED_LongRun) {
    expect_coverage(cross_check_conversion(101, kLongCases), false);
    expect_coverage(cross_check_mul(102, kLongCases), true);
    const CrossCheck add = cross_check_add(103, kLongCases);
    expect_coverage(add, true);
    EXPECT_GT(add.zero_sums, 0u);
}

// Every word the host converts as the rules do: all but NaNs and denormals.
TEST(FpReferenceHost, DISABLED_ConversionAllWords) {
    uint64_t compared = 0, mismatches = 0;
    uint32_t a = 0;
    do {
        const FpClass c = classify32(a);
        if (c == FpClass::normal || c == FpClass::infinity || c == FpClass::zero) {
            ++compared;
            const uint64_t reference = f32_to_f64(a), host = bits(d(a));
            if (reference != host && ++mismatches <= 10) {
                ADD_FAILURE() << std::hex << "a=0x" << a << ": reference 0x" << reference << ", host 0x" << host;
            }
        }
    } while (++a != 0);
    std::printf("f32_to_f64, all words: %llu compared with the host, %llu mismatches\n",
                static_cast<unsigned long long>(compared), static_cast<unsigned long long>(mismatches));
    EXPECT_EQ(mismatches, 0u);
}

}  // namespace
