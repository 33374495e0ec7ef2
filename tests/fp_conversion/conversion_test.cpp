// The conversion core through the host interface (test design
// fp_conversion): every result word against the IEEE 754 reference
// (tests/fp_reference: f32_to_f64), and the cases the reference does not
// speak of (metavalues in the operand) against hand-worked words.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/fp_reference/fp_random.h"
#include "tests/fp_reference/fp_reference.h"
#include "tests/support/host_design.h"

namespace {

using velta::test_host::HostDesign;

std::string bits(uint64_t v, int width) {
    std::string s;
    for (int i = width - 1; i >= 0; --i) s += (v >> i) & 1 ? '1' : '0';
    return s;
}

class Core : public HostDesign {
public:
    Core()
        : HostDesign("fp_conversion", ".", [](const char* what, const char* message) {
              ADD_FAILURE() << what << ": " << message;
          }) {}

    // The result for an operand given as 32 std_logic characters, once every
    // delta cycle it causes has run.
    std::string convert(const std::string& operand) {
        force("operand", operand);
        run(1);
        return examine("result");
    }
    std::string convert(uint32_t word) { return convert(bits(word, 32)); }
};

class Conversion : public ::testing::Test {
protected:
    static void SetUpTestSuite() { core_ = std::make_unique<Core>(); }
    static void TearDownTestSuite() { core_.reset(); }

    // Converts `word` and compares with the reference; returns whether equal.
    static bool matches(uint32_t word) {
        const std::string got = core_->convert(word);
        const std::string want = bits(velta::fp_ref::f32_to_f64(word), 64);
        EXPECT_EQ(got, want) << "operand " << bits(word, 32);
        return got == want;
    }

    static std::unique_ptr<Core> core_;
};
std::unique_ptr<Core> Conversion::core_;

// Stops a sweep after this many differences, which are enough to see the fault.
constexpr int kReportedDifferences = 20;

// Every exponent field with the fractions 0, 1, a random one and all ones,
// both signs.
TEST_F(Conversion, EveryExponentFieldAndFractionKind) {
    ASSERT_TRUE(core_->ok());
    velta::fp_ref::Rng rng(22);
    int differences = 0;
    for (uint32_t exponent = 0; exponent < 256; ++exponent) {
        const uint32_t fractions[] = {0, 1, rng.next32() & 0x7FFFFF, 0x7FFFFF};
        for (uint32_t fraction : fractions) {
            for (uint32_t sign : {0u, 1u}) {
                if (!matches(sign << 31 | exponent << 23 | fraction) && ++differences == kReportedDifferences) return;
            }
        }
    }
}

// A negative zero and negative denormals convert to -0.0: the special
// cases' sign-flag row, which would keep the rebiased exponent (giving
// -2^-127), never fires. The positive ones give +0.0.
TEST_F(Conversion, ZerosAndDenormalsKeepTheirSign) {
    ASSERT_TRUE(core_->ok());
    const struct {
        uint32_t operand;
        uint64_t result;
    } cases[] = {
        {0x80000000, 0x8000000000000000},  // -0.0
        {0x80000001, 0x8000000000000000},  // smallest negative denormal
        {0x807FFFFF, 0x8000000000000000},  // largest negative denormal
        {0x80400000, 0x8000000000000000},
        {0x00000000, 0x0000000000000000},
        {0x00000001, 0x0000000000000000},
        {0x007FFFFF, 0x0000000000000000},
    };
    for (const auto& c : cases) {
        // After a negative normal, so that the sign and fraction have just changed.
        EXPECT_EQ(core_->convert(0xBF800000), bits(0xBFF0000000000000, 64));
        EXPECT_EQ(core_->convert(c.operand), bits(c.result, 64)) << "operand " << bits(c.operand, 32);
    }
}

// Random words, uniformly over all 2^32 (mostly normals; NaNs, infinities
// and denormals as often as they occur among all words).
TEST_F(Conversion, RandomWords) {
    ASSERT_TRUE(core_->ok());
    velta::fp_ref::Rng rng(0xC0417E);
    int differences = 0;
    for (int k = 0; k < 10000; ++k) {
        if (!matches(velta::fp_ref::random_word(rng)) && ++differences == kReportedDifferences) return;
    }
}

// The special words of every kind, drawn by the shared generators.
TEST_F(Conversion, SpecialWords) {
    ASSERT_TRUE(core_->ok());
    velta::fp_ref::Rng rng(64);
    for (int k = 0; k < 200; ++k) {
        matches(velta::fp_ref::random_nan(rng));
        matches(velta::fp_ref::random_inf(rng));
        matches(velta::fp_ref::random_zero(rng));
        matches(velta::fp_ref::random_denormal(rng));
        matches(velta::fp_ref::edge_exponent(rng));
    }
}

// The outer unit replaces the signalling NaNs 0x7F800001 and 0x7FBFFFFF by
// the quiet NaN 0x7FC00000 before the core; every other operand enters
// unchanged. The result is the same quiet NaN for all of them.
TEST_F(Conversion, OuterUnitQuietsTwoSignallingNaNs) {
    ASSERT_TRUE(core_->ok());
    const struct {
        uint32_t operand, entering;
    } cases[] = {
        {0x7F800001, 0x7FC00000}, {0x7FBFFFFF, 0x7FC00000}, {0x7FC00000, 0x7FC00000},
        {0xFF800001, 0xFF800001}, {0x7F800002, 0x7F800002}, {0x3F800000, 0x3F800000},
    };
    for (const auto& c : cases) {
        matches(c.operand);
        EXPECT_EQ(core_->examine("a_sub"), bits(c.entering, 32)) << "operand " << bits(c.operand, 32);
    }
}

// Metavalues in the operand, against words worked by hand from the core's
// netlist: a flag counts only when it is '1'; the sign passes through the
// xor with '0'; an exponent field that is neither all '1' nor all '0'
// (element for element) passes rebased, with its metavalues; a fraction
// passes unless a special case replaces it; 'H' and 'L' in the fraction
// count as '1' and '0' in its comparison with 0, and any other metavalue
// makes the comparison true.
TEST_F(Conversion, MetavaluesReachTheResultAsTheNetlistSays) {
    ASSERT_TRUE(core_->ok());
    const std::string one_exp = "01111111";                   // 1.0: exponent field 127
    const std::string frac = "10100000000000000000001";       // 23 elements
    const std::string frac52 = frac + std::string(29, '0');
    const std::string zero52(52, '0');
    const struct {
        const char* what;
        std::string operand, result;
    } cases[] = {
        // Sign: xor with '0'.
        {"sign U", "U" + one_exp + frac, "U" + std::string("01111111111") + frac52},
        {"sign X", "X" + one_exp + frac, "X" + std::string("01111111111") + frac52},
        {"sign Z", "Z" + one_exp + frac, "X" + std::string("01111111111") + frac52},
        {"sign H", "H" + one_exp + frac, "1" + std::string("01111111111") + frac52},
        {"sign L", "L" + one_exp + frac, "0" + std::string("01111111111") + frac52},
        // Exponent field: no special case; e0, not e0 three times, e1 .. e7.
        {"exponent bit 0 X", "0" + std::string("X1111111") + frac, "0" + std::string("XXXX1111111") + frac52},
        {"exponent last U", "1" + std::string("1000000U") + frac, "1" + std::string("1000000000U") + frac52},
        {"exponent all L", "0" + std::string("LLLLLLLL") + frac, "0" + std::string("L111LLLLLLL") + frac52},
        {"exponent all H", "0" + std::string("HHHHHHHH") + frac, "0" + std::string("H000HHHHHHH") + frac52},
        // Fraction of a normal number: passes, metavalues included.
        {"fraction W", "0" + one_exp + "W0000000000000000000000",
         "0" + std::string("01111111111") + "W" + std::string(51, '0')},
        // Exponent all '1': a metavalue anywhere in the fraction makes the
        // comparator's sign extension all 'X' (with a warning), every chunk
        // flag 'X', which the carry chain passes like '1': the fraction
        // counts as 0 and the word as an infinity, even beside a '1'.
        {"infinity with fraction X", "1" + std::string("11111111") + "0000000000X000000000000",
         "1" + std::string(11, '1') + zero52},
        {"infinity with fraction X and 1", "0" + std::string("11111111") + "0000000000X000000000001",
         "0" + std::string(11, '1') + zero52},
        {"NaN with fraction H", "0" + std::string("11111111") + "H0000000000000000000000",
         "0" + std::string(11, '1') + "1" + std::string(51, '0')},
        // Exponent all '0': a zero whatever the fraction holds.
        {"zero with fraction U", "1" + std::string("00000000") + "UUUUUUUUUUUUUUUUUUUUUUU",
         "1" + std::string(11, '0') + zero52},
    };
    for (const auto& c : cases) EXPECT_EQ(core_->convert(c.operand), c.result) << c.what;
    // A fully unknown operand: no special case, every field passes as 'U'
    // (the inverted exponent elements too), fraction zero-filled.
    EXPECT_EQ(core_->convert(std::string(32, 'U')), std::string(12, 'U') + std::string(23, 'U') + std::string(29, '0'));
}

// 10^6 random words: a long run kept out of the test suite (run with
// --gtest_also_run_disabled_tests).
TEST_F(Conversion, DISABLED_MillionRandomWords) {
    ASSERT_TRUE(core_->ok());
    velta::fp_ref::Rng rng(0x10E6);
    int differences = 0;
    for (int k = 0; k < 1000000; ++k) {
        if (!matches(velta::fp_ref::random_word(rng)) && ++differences == kReportedDifferences) return;
    }
    printf("1000000 random words converted, %d differences\n", differences);
}

}  // namespace
