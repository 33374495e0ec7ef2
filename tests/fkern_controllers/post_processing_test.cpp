// The post-processing step against its rule (tests/fkern_reference's
// post_process, written from the stated arithmetic): in fkern_a on input
// channel 0, seen as the operand the core takes in the second state; in
// fkern_b on the registered result s58, seen as the operand the cores take
// in the eighth state, beside the sign flip.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/fkern_controllers/bench.h"
#include "tests/fkern_reference/fkern_reference.h"
#include "tests/fp_reference/fp_random.h"
#include "tests/fp_reference/fp_words.h"
#include "top/controller/values.h"

namespace fkern_ctl_test {
namespace {

using velta::fkern_ref::post_process;
using velta::fp_ref::Rng;

// Words at every edge the step has: each class, both signs, the exponents
// where the scaled exponent leaves the normal range and those just inside,
// the ends of the fraction; then random words of every kind.
std::vector<uint32_t> post_processing_words() {
    std::vector<uint32_t> words = {0x00000000, 0x80000000, 0x00000001, 0x807FFFFF, 0x7F800000, 0xFF800000,
                                   0x7FC00000, 0x7F800001, 0xFFFFFFFF, 0x3F800000, 0xBF800000};
    Rng rng(0x9057);
    for (uint32_t exponent : {1u, 2u, 3u, 250u, 251u, 252u, 253u, 254u}) {
        for (bool sign : {false, true}) {
            for (uint32_t fraction : {0u, 0x7FFFFFu, rng.next32() & 0x7FFFFFu})
                words.push_back(velta::fp_ref::make32(sign, exponent, fraction));
        }
    }
    for (int n = 0; n < 120; ++n) words.push_back(n % 2 ? velta::fp_ref::random_word(rng) : velta::fp_ref::interesting_word(rng));
    return words;
}

class PostProcessingA : public ::testing::Test {
protected:
    PostProcessingA() : bench_(kBuildA) {}
    void SetUp() override {
        ASSERT_TRUE(bench_.ok());
        bench_.reset();
        bench_.set("start", '1');
    }
    // The operand the core takes in the second state for channel 0 showing
    // `in0` (a std_logic string); the controller is reset afterwards.
    std::string second_state_operand(const std::string& in0) {
        bench_.force("in0", in0);
        for (uint32_t k = 0; k < 4; ++k) bench_.set(("in" + std::to_string(k) + "_valid").c_str(), '1');
        bench_.cycle();
        EXPECT_EQ(bench_.branch(), 2u);
        const std::string operand = bench_.examine("opa_0");
        bench_.set("rst", '1');
        bench_.cycle();
        bench_.set("rst", '0');
        return operand;
    }
    Bench bench_;
};

TEST_F(PostProcessingA, ScalesNormalWordsOfChannelZero) {
    bench_.present({0, 0x3F800000, 0x40000000, 0x40400000});
    for (uint32_t w : post_processing_words())
        EXPECT_EQ(second_state_operand(levels(w)), levels(post_process(w))) << std::hex << w;
}

// Metavalues: an exponent element 'X' fails both exponent tests, so the
// word counts as normal and its exponent becomes the sum's all 'X'; the sign
// and the fraction pass. A fraction element 'X' of a normal word passes
// into the scaled word; of a word with exponent 0 it makes the word a
// denormal's class, which passes unchanged.
TEST_F(PostProcessingA, MetavaluesFollowTheOperators) {
    bench_.present({0, 0x3F800000, 0x40000000, 0x40400000});
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"0" "0111111X" "00000000000000000000000", "0" "XXXXXXXX" "00000000000000000000000"},
        {"1" "X0000000" "10000000000000000000001", "1" "XXXXXXXX" "10000000000000000000001"},
        {"0" "01111111" "0000000000000000000000X", "0" "10000010" "0000000000000000000000X"},
        {"0" "00000000" "000000000000X0000000000", "0" "00000000" "000000000000X0000000000"},
        {"U" "10000000" "00000000000000000000000", "U" "10000011" "00000000000000000000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(second_state_operand(c.in), c.out) << c.in;
}

// fkern_b: whatever word the fixed-subtract core delivers to s58 in the
// sixth state, the eighth state's operand opb_0 is its post-processed word
// (s64), and opa_1 is opa_0 (s40) with its sign flipped.
TEST(PostProcessingB, OfTheRegisteredResultAndTheSignFlip) {
    Bench bench(kBuildB);
    ASSERT_TRUE(bench.ok());
    bench.reset();
    bench.set("start", '1');
    const std::vector<uint32_t> in = {0x3FC00000, 0xC0100000, 0x3E800000};
    bench.present(in);
    for (uint32_t w : post_processing_words()) {
        SCOPED_TRACE(levels(w));
        // The core's result after the fifth state's edge is w.
        while (bench.branch() != 5) bench.cycle();
        bench.override_core(0, w);
        while (bench.branch() != 8) bench.cycle();
        EXPECT_EQ(bench.word("opb_0"), post_process(w));
        EXPECT_EQ(bench.word("opa_1"), bench.word("opa_0") ^ velta::fkern::values::kBSignMask);
        ASSERT_NE(bench.run_to_done(), 0u);
        EXPECT_EQ(bench.word("out0"), w);
        EXPECT_EQ(bench.word("out3"), w);
        bench.cycle();
    }
}

}  // namespace
}  // namespace fkern_ctl_test
