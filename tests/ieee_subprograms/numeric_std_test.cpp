// The compiled numeric_std body helpers, called through the frame convention
// on a fake image: values, result ranges, the kernel checks that stop invalid
// operands, and stack balance after every call.
#include <gtest/gtest.h>

#include <climits>
#include <span>

#include "frame/ieee/numeric_std.h"
#include "tests/common/vhdl_oracle.h"
#include "tests/ieee_subprograms/subprogram_harness.h"

namespace velta::ieee::test {
namespace {

using P = TestPool;

TEST(NumericStd, MaxAndMin) {
    struct {
        int32_t left, right, max, min;
    } cases[] = {
        {1, 2, 2, 1}, {2, 1, 2, 1}, {5, 5, 5, 5}, {INT_MIN, INT_MAX, INT_MAX, INT_MIN}, {-1, INT_MIN, -1, INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call_integer_pair(numeric_max, c.left, c.right).value, std::to_string(c.max));
        EXPECT_EQ(call_integer_pair(numeric_min, c.left, c.right).value, std::to_string(c.min));
    }
}

Outcome add(Vec l, Vec r, char c) {
    auto f = blank_frame<AddFrame>();
    f.l = l.ref();
    f.r = r.ref();
    f.c = velta::test::parse_std_ulogic(std::string(1, c))[0];
    return call_array([](uint8_t* fr) { return add_vectors<P>(test_image(), fr); }, bytes(f));
}

TEST(NumericStd, AddRipplesTheCarryFromElementZero) {
    struct {
        Vec l, r;
        char c;
        const char* want;
    } cases[] = {
        {downto("0011"), downto("0001"), '0', "3 0 4 downto 0100"},
        {downto("0011"), downto("0001"), '1', "3 0 4 downto 0101"},
        {downto("1111"), downto("0001"), '0', "3 0 4 downto 0000"},  // the carry out is dropped
        {upto("0110", 0), vec("0011", 9, false), '0', "3 0 4 downto 1001"},  // any ranges: (L'length-1 downto 0)
        {downto("0HL1"), downto("0001"), 'H', "3 0 4 downto 0111"},
        {downto("0X01"), downto("0001"), '0', "3 0 4 downto 0X10"},
        {downto("0X11"), downto("0001"), '0', "3 0 4 downto XX00"},  // a metavalue spreads through the carry
        {downto("0001"), downto("0001"), 'U', "3 0 4 downto 001U"},
        {downto(""), downto(""), '1', "-1 0 0 downto "},
    };
    for (auto& c : cases) {
        Outcome out = add(c.l, c.r, c.c);
        EXPECT_EQ(out.value, c.want) << c.l.describe() << " + " << c.r.describe() << " + " << c.c;
        EXPECT_EQ(out.stack_error, "");
        EXPECT_FALSE(out.fatal) << out.fatal_message;
    }
}

// R is seen through an alias with L's length: an R of another length stops in
// the kernel's length check before any element is read.
TEST(NumericStd, AddStopsOnOperandsOfUnequalLength) {
    for (auto [l, r] : {std::pair{"10101010", "1"}, std::pair{"1", "00"}}) {
        Outcome out = add(downto(l), downto(r), '0');
        EXPECT_TRUE(out.fatal) << l << " + " << r;
        EXPECT_NE(out.fatal_message.find("length"), std::string::npos) << out.fatal_message;
    }
}

struct ShiftCase {
    Vec arg;
    int32_t count;
    const char* want;
};

// Each case through fn: the result and balanced stacks.
void check_shifts(void* (*fn)(uint8_t*), std::span<ShiftCase> cases) {
    for (auto& c : cases) {
        auto f = blank_frame<ShiftFrame>();
        f.arg = c.arg.ref();
        f.count = c.count;
        Outcome out = call_array(fn, bytes(f));
        EXPECT_EQ(out.value, c.want) << c.arg.describe() << " by " << c.count;
        EXPECT_EQ(out.stack_error, "") << c.arg.describe() << " by " << c.count;
    }
}

TEST(NumericStd, ShiftLeftLogical) {
    ShiftCase cases[] = {
        {downto("10110011"), 8, "7 0 8 downto 00000000"},
        {downto("10110011"), 0, "7 0 8 downto 10110011"},
        {downto("10110011"), 3, "7 0 8 downto 10011000"},
        {upto("1XZ1", 0), 1, "3 0 4 downto XZ10"},  // the result is always (ARG'length-1 downto 0)
        {downto("1"), 1, "0 0 1 downto 0"},
        {downto("10"), INT_MAX, "1 0 2 downto 00"},
        {downto(""), 0, "-1 0 0 downto "},
    };
    check_shifts(shift_left_logical, cases);
}

TEST(NumericStd, ShiftRightArithmetic) {
    ShiftCase cases[] = {
        {downto("1000"), 5, "3 0 4 downto 1111"},  // a count beyond ARG_L is ARG_L
        {downto("10110011"), 3, "7 0 8 downto 11110110"},
        {downto("01110011"), 1, "7 0 8 downto 00111001"},
        {upto("X011", 4), 2, "3 0 4 downto XXX0"},
        // Unchanged, with the argument's own range: one element, or a count of 0.
        {upto("1", 6), 3, "6 6 1 to 1"},
        {upto("1001", 0), 0, "0 3 4 to 1001"},
        {downto(""), 2, "-1 0 0 downto "},
    };
    check_shifts(shift_right_arithmetic, cases);
}

Outcome compare(uint8_t (*fn)(uint8_t*), Vec l, Vec r) {
    auto f = blank_frame<CompareFrame>();
    f.l = l.ref();
    f.r = r.ref();
    return call_boolean(fn, bytes(f));
}

Outcome signed_compare_call(bool or_equal, Vec l, Vec r) {
    auto f = blank_frame<SignedCompareFrame>();
    f.l = l.ref();
    f.r = r.ref();
    auto fn = or_equal ? signed_compare<P, true> : signed_compare<P, false>;
    return call_boolean([&](uint8_t* fr) { return fn(test_image(), fr); }, bytes(f));
}

TEST(NumericStd, ComparisonsOrderStdUlogicPositionsLexicographically) {
    struct {
        const char* l;
        const char* r;
        bool u_less, u_less_equal, s_less, s_less_equal;
    } cases[] = {
        {"1000", "0111", false, false, true, true},  // -8 < 7 only as SIGNED
        {"0101", "0101", false, true, false, true},
        {"0110", "0101", false, false, false, false},
        {"011", "0110", true, true, true, true},     // a prefix is less
        {"1X", "10", true, true, true, true},        // 'X' comes before '0'
        {"L", "H", true, true, false, false},
    };
    for (const auto& c : cases) {
        std::string what = std::string(c.l) + " vs " + c.r;
        auto expect = [&](const Outcome& out, bool want, const char* name) {
            EXPECT_EQ(out.value, want ? "true" : "false") << name << " " << what;
            EXPECT_EQ(out.stack_error, "") << name << " " << what;
        };
        expect(compare(unsigned_less, downto(c.l), upto(c.r, 0)), c.u_less, "UNSIGNED_LESS");
        expect(compare(unsigned_less_or_equal, downto(c.l), upto(c.r, 0)), c.u_less_equal, "UNSIGNED_LESS_OR_EQUAL");
        expect(signed_compare_call(false, downto(c.l), upto(c.r, 0)), c.s_less, "SIGNED_LESS");
        expect(signed_compare_call(true, downto(c.l), upto(c.r, 0)), c.s_less_equal, "SIGNED_LESS_OR_EQUAL");
    }
    EXPECT_EQ(compare(unsigned_less, downto(""), downto("0")).value, "true");
    EXPECT_EQ(compare(unsigned_less_or_equal, downto(""), downto("")).value, "true");
}

// A null operand has no sign element to invert: the kernel's index check
// stops the call instead of a write into an empty block.
TEST(NumericStd, SignedComparisonsStopOnANullOperand) {
    for (bool or_equal : {false, true}) {
        for (auto [l, r] : {std::pair{"", "01"}, std::pair{"10", ""}}) {
            Outcome out = signed_compare_call(or_equal, downto(l), downto(r));
            EXPECT_TRUE(out.fatal) << (or_equal ? "SIGNED_LESS_OR_EQUAL " : "SIGNED_LESS ") << l << " vs " << r;
            EXPECT_NE(out.fatal_message.find("index 0"), std::string::npos) << out.fatal_message;
        }
    }
}

}  // namespace
}  // namespace velta::ieee::test
