// The floating-point run-time helper package in the built library: mask
// count, top-end resize, NOR reduction, boolean to integer, the 3-element
// join and the rounding bit function. The std_logic results are checked
// against the IEEE 1164 tables (frame/ieee/literals.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ieee/literals.h"
#include "ip_packages/fp_runtime.h"
#include "ip_packages/fp_runtime_values.h"
#include "tests/common/vhdl_oracle.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {
namespace {

namespace fr = velta::ip::fp_runtime;
using velta::test::parse_std_ulogic;
using velta::test::std_ulogic_chars;

// Every call below passes this area together with its Sub, so each routine is looked up inside the
// fp_runtime package's layout.
constexpr uint32_t kArea = layout::packages::fp_runtime;

// Each of the six routines under test, all in kFpRuntime; the two numbers stay as given.
const Sub kMaskCount{kFpRuntime, 249, 247};
const Sub kTopResize{kFpRuntime, 250, 248};
const Sub kNor{kFpRuntime, 251, 249};
const Sub kBooleanInt{kFpRuntime, 252, 250};
const Sub kJoin{kFpRuntime, 253, 251};
const Sub kBit{kFpRuntime, 254, 252};

// The tables are 9 by 9 and indexed l * 9 + r, so both codes must be std_ulogic values 0 to 8;
// not_ uses a 9-entry table and level prints one code as its character.
uint8_t and_(uint8_t l, uint8_t r) { return ieee::kAndTable[l * 9u + r]; }
uint8_t or_(uint8_t l, uint8_t r) { return ieee::kOrTable[l * 9u + r]; }
uint8_t not_(uint8_t v) { return ieee::kNotTable[v]; }
std::string level(uint8_t v) { return std_ulogic_chars(&v, 1); }

// The cases show that the routine counts set elements i with first <= i < limit. For example, {1,
// 8, 3} counts 1, 5 and 7, and {8, 199, 2} counts 100 and 198 but not 199. An empty or reversed
// span ({5, 5}, {9, 3}) gives 0.
TEST(FpRuntimeMaskCount, RegistersAmongFirstToLimit) {
    std::vector<uint8_t> mask(200, 0);
    for (int i : {0, 1, 5, 7, 100, 198, 199}) mask[static_cast<size_t>(i)] = 1;
    const std::tuple<int32_t, int32_t, int32_t> kCases[] = {{0, 200, 7}, {5, 5, 0}, {0, 0, 0},   {9, 3, 0},
                                                            {0, 2, 2},   {1, 8, 3}, {8, 199, 2}, {199, 200, 1}};
    for (auto [first, limit, want] : kCases) {
        auto f = frame_of<fr::MaskCountFrame>();
        f.mask.data = mask.data();
        f.first = first;
        f.limit = limit;
        Outcome out = call_integer(kMaskCount, kArea, f);
        EXPECT_EQ(out.value, std::to_string(want)) << first << " to " << limit;
        EXPECT_EQ(trouble(out), "");
        // The call must leave the mask's range at 0 to 199 with dir 1.
        EXPECT_EQ(f.mask.range.left, 0);
        EXPECT_EQ(f.mask.range.right, 199);
        EXPECT_EQ(f.mask.range.dir, 1);
    }
    auto f = frame_of<fr::MaskCountFrame>();
    f.mask.data = mask.data();
    f.first = 150;
    f.limit = 201;
    // A limit past the 200-element mask must end in a fatal outcome rather than a count.
    EXPECT_TRUE(call_integer(kMaskCount, kArea, f).fatal);
}

// A shorter argument goes to the top, with '0' filling below it. A longer one keeps its top w
// elements. Other levels such as X and H pass through unchanged.
TEST(FpRuntimeTopResize, ArgumentAtTheTopZerosBelowOrItsTopElements) {
    const std::tuple<const char*, int32_t, std::string> kCases[] = {
        {"101", 5, "10100"},
        {"10110", 3, "101"},
        {"1X0H", 4, "1X0H"},
        {"", 3, "000"},
        {"110", 0, ""},
        {"100000000000000000000001", 39, "100000000000000000000001" + std::string(15, '0')},
        {"11111111111111111111111", 52, std::string(23, '1') + std::string(29, '0')},
    };
    for (const auto& [arg, w, want] : kCases) {
        auto f = frame_of<fr::TopResizeFrame>();
        Vec a = downto(arg);
        f.arg = a.ref();
        f.w = w;
        Outcome out = call_array(kTopResize, kArea, f);
        // The expected text is the left bound, the right bound, the length, the direction and then
        // the elements. For example, "101" at width 5 gives "4 0 5 downto 10100". Width 0 gives
        // "-1 0 0 downto ".
        EXPECT_EQ(out.value, std::to_string(w - 1) + " 0 " + std::to_string(want.size()) + " downto " + want)
            << arg << " to " << w;
        EXPECT_EQ(trouble(out), "");
    }
}

// Every pair of elements, and longer vectors with the description's cases.
TEST(FpRuntimeNor, FoldsThroughTheOrTableAndNegates) {
    // This covers all 81 two-element vectors, so every or-table entry is reached in both
    // positions.
    for (uint8_t a = 0; a < 9; ++a) {
        for (uint8_t b = 0; b < 9; ++b) {
            auto f = frame_of<fr::NorFrame>();
            Vec v = downto(level(a) + level(b));
            f.arg = v.ref();
            Outcome out = call_ulogic(kNor, kArea, f);
            // Ascending index order: element 0 (b) first, then element 1 (a).
            EXPECT_EQ(out.value, level(not_(or_(or_(SL_0, b), a)))) << v.describe();
            EXPECT_EQ(trouble(out), "");
        }
    }
    // H counts as 1 through the or table, so "000H" gives "0". U wins over X, and Z with W gives
    // X. An empty vector leaves the fold at SL_0, and negating that gives "1".
    const std::pair<Vec, const char*> kCases[] = {
        {downto("0000"), "1"},        {downto("0L0L"), "1"},       {downto("000H"), "0"},
        {downto("00X0"), "X"},        {downto("0U00"), "U"},       {downto("U1"), "0"},
        {upto("0000000000000"), "1"}, {upto("000001", 3), "0"},    {downto(""), "1"},
        {downto("UX"), "U"},          {downto("XU"), "U"},         {downto("ZW"), "X"},
    };
    for (const auto& [arg, want] : kCases) {
        auto f = frame_of<fr::NorFrame>();
        Vec v = arg;
        f.arg = v.ref();
        Outcome out = call_ulogic(kNor, kArea, f);
        EXPECT_EQ(out.value, want) << v.describe();
        EXPECT_EQ(trouble(out), "");
    }
}

// The frame's byte is 1 for true and 0 for false, and the result is the same integer as text.
TEST(FpRuntimeBooleanInt, OneForTrue) {
    for (auto [b, want] : {std::pair{1, "1"}, {0, "0"}}) {
        auto f = frame_of<BooleanFrame>();
        f.b = static_cast<uint8_t>(b);
        EXPECT_EQ(call_integer(kBooleanInt, kArea, f).value, want);
    }
}

TEST(FpRuntimeJoin, ConstantElementTwoThenTheArgument) {
    const char constant = fr::kJoinConstant[0];
    for (uint8_t a = 0; a < 9; ++a) {
        for (uint8_t b = 0; b < 9; ++b) {
            auto f = frame_of<fr::JoinFrame>();
            std::vector<uint8_t> p = {a, b};  // p(1), p(0)
            f.p.data = p.data();
            Outcome out = call_array(kJoin, kArea, f);
            // The result is 2 downto 0 with three elements: the package's constant, then p(1) and
            // p(0).
            EXPECT_EQ(out.value, std::string("2 0 3 downto ") + constant + level(a) + level(b));
            EXPECT_EQ(trouble(out), "");
        }
    }
}

// Every enable, operand and element combination over the levels that tell
// the tables apart, against the rule written out with the IEEE tables.
TEST(FpRuntimeBit, RoundingDecision) {
    const std::string kV = "01XUH";
    // Enable and v take only the five distinguishing levels, while x takes all nine. That makes 5
    // * 9 * 125 = 5625 calls, and ASSERT stops at the first mismatch.
    for (char e : std::string("01XUH")) {
        for (uint8_t x = 0; x < 9; ++x) {
            for (char v2 : kV) {
                for (char v1 : kV) {
                    for (char v0 : kV) {
                        std::vector<uint8_t> v = parse_std_ulogic(std::string{v2, v1, v0});
                        const uint8_t en = parse_std_ulogic(std::string(1, e))[0];
                        const uint8_t e0 = v[2], e1 = v[1], e2 = v[0];  // v(0), v(1), v(2)
                        uint8_t t0, t1, t2;
                        // Only an enable of exactly SL_1 shifts the window to x, v(0), v(1). Every
                        // other level, H included, masks x with not v(0) and uses v(1), v(2).
                        if (en == SL_1) {
                            t0 = x, t1 = e0, t2 = e1;
                        } else {
                            t0 = and_(x, not_(e0)), t1 = e1, t2 = e2;
                        }
                        // The bit is set when t1 is set and t0 is clear, or when t0, t1 and t2 are
                        // all set.
                        const uint8_t want = or_(and_(t1, not_(t0)), and_(and_(t1, t0), t2));
                        auto f = frame_of<fr::BitFrame>();
                        f.e = en;
                        f.x = x;
                        f.v.data = v.data();
                        Outcome out = call_ulogic(kBit, kArea, f);
                        ASSERT_EQ(out.value, level(want)) << "e " << e << " x " << level(x) << " v " << v2 << v1 << v0;
                        ASSERT_EQ(trouble(out), "");
                    }
                }
            }
        }
    }
    // Trace: "001" puts v(0) = 1 and v(1) = v(2) = 0. With e = 1 and x = 0, this gives t0 = 0, t1
    // = 1 and t2 = 0. Then t1 and not t0 is 1, so the result is "1".
    auto f = frame_of<fr::BitFrame>();
    std::vector<uint8_t> v = parse_std_ulogic("001");
    f.e = SL_1;
    f.x = SL_0;
    f.v.data = v.data();
    EXPECT_EQ(call_ulogic(kBit, kArea, f).value, "1");
}

}  // namespace
}  // namespace velta::ip::test
