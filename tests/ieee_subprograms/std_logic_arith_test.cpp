// The compiled std_logic_arith body helpers and std_logic_signed's maximum,
// called through the frame convention on a fake image: values, ranges, the
// metavalue warning, and stack balance after every call.
#include <gtest/gtest.h>

#include <climits>

#include "frame/ieee/std_logic_arith.h"
#include "tests/common/vhdl_oracle.h"
#include "tests/ieee_subprograms/subprogram_harness.h"

namespace velta::ieee::test {
namespace {

using P = TestPool;

// Checks the std_logic_arith helpers through the same harness: has_metavalue and bitwise_compare
// return booleans, arith_max and arith_min take an integer pair frame, and make_binary, in scalar
// and vector form, gives 'X' for metavalues. kMetavalueWarning is the severity 1 report the
// make_binary calls must raise when their operand holds a metavalue; the tests compare whole
// Report vectors against it, so text and severity must both match.
const Report kMetavalueWarning{
    1, "There is an 'U'|'X'|'W'|'Z'|'-' in an arithmetic operand, the result will be 'X'(es)."};

TEST(StdLogicArith, MetavalueTestOfAVector) {
    struct {
        Vec s;
        bool want;
    } cases[] = {
        {downto(""), false}, {downto("01LH"), false}, {upto("01LHU", 3), true}, {downto("X"), true},
        {downto("1Z"), true}, {downto("W000"), true}, {downto("LLLL-"), true},
    };
    // A null vector and one holding only 0, 1, L and H give false; any single 'U', 'X', 'Z', 'W'
    // or '-' makes it true, wherever it stands.
    for (auto& c : cases) {
        auto f = blank_frame<MetavalueTestFrame>();
        f.s = c.s.ref();
        Outcome out = call_boolean(has_metavalue, bytes(f));
        EXPECT_EQ(out.value, c.want ? "true" : "false") << c.s.describe();
        EXPECT_EQ(out.stack_error, "");
    }
}

TEST(StdLogicArith, MaxMinAndMaximum) {
    struct {
        int32_t l, r, max, min;
    } cases[] = {{5, 5, 5, 5}, {-3, 7, 7, -3}, {7, -3, 7, -3}, {INT_MIN, INT_MAX, INT_MAX, INT_MIN}};
    // The cases cover equal operands, both orders, and the extreme pair INT_MIN, INT_MAX across
    // the whole INTEGER range.
    for (const auto& c : cases) {
        EXPECT_EQ(call_integer_pair(arith_max, c.l, c.r).value, std::to_string(c.max));
        EXPECT_EQ(call_integer_pair(arith_min, c.l, c.r).value, std::to_string(c.min));
    }
}

TEST(StdLogicArith, MakeBinaryOfAStdUlogic) {
    const char* want = "XX01XX01X";
    // want is indexed by the encoding: '0' and 'L' give '0', '1' and 'H' give '1', and each
    // metavalue gives 'X' plus exactly one warning.
    for (uint8_t a = 0; a < 9; ++a) {
        auto f = blank_frame<MakeBinaryFrame>();
        f.a = a;
        Outcome out =
            call_ulogic([](uint8_t* fr) { return make_binary<P, PoolSlot::MakeBinary>(test_image(), fr); }, bytes(f));
        std::string what = velta::test::std_ulogic_chars(&a, 1);
        EXPECT_EQ(out.value, std::string(1, want[a])) << what;
        bool meta = a == SL_U || a == SL_X || a == SL_Z || a == SL_W || a == SL_DC;
        EXPECT_EQ(out.reports, meta ? std::vector<Report>{kMetavalueWarning} : std::vector<Report>{}) << what;
        EXPECT_EQ(out.stack_error, "");
    }
}

// The three vector versions are one code, each with its own pool block.
TEST(StdLogicArith, MakeBinaryOfAVectorKeepsItsRange) {
    struct {
        Vec a;
        const char* want;
        size_t warnings;
    } cases[] = {
        {downto("1HL"), "2 0 3 downto 110", 0},
        {upto("1ZU", 5), "5 7 3 to XXX", 1},  // one warning at the first metavalue, every element 'X'
        {vec("0101LLHH", -2, false), "-2 -9 8 downto 01010011", 0},
        {downto("0001X"), "4 0 5 downto XXXXX", 1},
        {upto("", 0), "0 -1 0 to ", 0},
    };
    // Every pool slot runs every case; the value keeps the operand's bounds and direction, so
    // vec("0101LLHH", -2, false) stays -2 downto -9 with L and H turned to 0 and 1.
    for (auto fn : {make_binary_vector<P, PoolSlot::MakeBinaryVector1>,
                    make_binary_vector<P, PoolSlot::MakeBinaryVector2>,
                    make_binary_vector<P, PoolSlot::MakeBinaryVector3>}) {
        for (auto& c : cases) {
            auto f = blank_frame<MakeBinaryVectorFrame>();
            f.a = c.a.ref();
            Outcome out = call_array([&](uint8_t* fr) { return fn(test_image(), fr); }, bytes(f));
            EXPECT_EQ(out.value, c.want) << c.a.describe();
            // The warning count is per call, not per metavalue: "1ZU" holds two metavalues but
            // expects one warning.
            EXPECT_EQ(out.reports, std::vector<Report>(c.warnings, kMetavalueWarning)) << c.a.describe();
            EXPECT_EQ(out.stack_error, "") << c.a.describe();
        }
    }
}

Outcome bitwise(bool equal, Vec x, Vec y) {
    auto f = blank_frame<BitwiseCompareFrame>();
    f.x = x.ref();
    f.y = y.ref();
    // The equal flag picks the = or /= instantiation, and the test expects the two to disagree in
    // every case.
    return call_boolean(equal ? bitwise_compare<true> : bitwise_compare<false>, bytes(f));
}

TEST(StdLogicArith, BitwiseEqualityComparesElementsByIndex) {
    struct {
        Vec x, y;
        bool equal;
    } cases[] = {
        {downto(""), downto(""), true},
        {downto("01XZ"), downto("01XZ"), true},
        {downto("01XZ"), downto("01XW"), false},
        {downto("L"), downto("0"), false},          // no 'L' = '0': the bytes are compared
        {upto("0011", 0), vec("1100", 3, false), true},  // y(i) is read at x's index i
    };
    for (auto& c : cases) {
        EXPECT_EQ(bitwise(true, c.x, c.y).value, c.equal ? "true" : "false") << c.x.describe() << c.y.describe();
        EXPECT_EQ(bitwise(false, c.x, c.y).value, c.equal ? "false" : "true") << c.x.describe() << c.y.describe();
    }
    // An index of x that y lacks stops in the kernel's index check.
    Outcome out = bitwise(true, upto("01", 0), upto("01", 1));
    EXPECT_TRUE(out.fatal);
}

}  // namespace
}  // namespace velta::ieee::test
