// The floating-point and fixed-point format checks in the built library: the
// minimum exponent width, the exponent test, the conversion exponent check
// and the two five-check format checks, through their frames. Every failing
// check gives its note in check order, the next check runs in any case, and
// the frame's result variable holds the result returned.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ip_packages/fp_checks.h"
#include "tests/ip_packages/fp_check_notes.h"
#include "tests/ip_packages/fp_reference.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {
namespace {

namespace fk = velta::ip::fp_checks;
using namespace notes;

constexpr uint32_t kArea = layout::packages::fp_config;

const Sub kMinExponent{kFpConfig, 211, 210};
const Sub kExponentTest{kFpConfig, 212, 211};
const Sub kConversionCheck{kFpConfig, 213, 212};
const Sub kFloatFormat{kFpConfig, 214, 213};
const Sub kFixedFormat{kFpConfig, 215, 214};

// The smallest exponent width a fraction width x needs: bits(x + 2) + 1.
int32_t ref_minimum(int32_t x) { return ref::bits(x + 2) + 1; }

// The bit count's error text, as the image holds it: the report a call of
// the bit count with a negative argument gives.
std::string bits_error_text() {
    static const std::string text = [] {
        auto f = frame_of<fp_config::BitsFrame>();
        f.n = -1;
        Outcome out = call_integer(Sub{kFpConfig, 104, 103}, kArea, f);
        return out.reports.size() == 1 ? out.reports[0].text : std::string("(no error report)");
    }();
    return text;
}

TEST(FpFormatChecks, MinimumExponentWidthAndExponentTest) {
    const std::pair<int32_t, int32_t> kMinimum[] = {{0, 3},  {1, 3},  {2, 4},  {5, 4},  {6, 5},   {32, 7},
                                                    {61, 7}, {62, 8}, {-1, 2}, {-2, 1}, {254, 10}};
    for (auto [x, want] : kMinimum) {
        auto f = frame_of<IntegersFrame<1>>();
        f.p[0] = x;
        Outcome out = call_integer(kMinExponent, kArea, f);
        EXPECT_EQ(out.value, std::to_string(want)) << "x = " << x;
        EXPECT_EQ(want, ref_minimum(x));
        EXPECT_EQ(trouble(out), "") << x;
    }
    // A width below -2 makes the bit count report its error; the minimum is 1.
    auto f = frame_of<IntegersFrame<1>>();
    f.p[0] = -3;
    Outcome low = call_integer(kMinExponent, kArea, f);
    EXPECT_EQ(low.value, "1");
    EXPECT_EQ(check_reports(low, {bits_error(bits_error_text())}), "");

    struct Test {
        int32_t w, fw, x;
        bool want;
    };
    const Test kTests[] = {
        {32, 24, 32, true},   // exponent 8 against bits(34) + 1 = 7
        {16, 11, 32, false},  // exponent 5
        {20, 16, 16, false},  // exponent 4 against bits(18) + 1 = 6
        {64, 53, 61, true},   // 11 against 7
        {38, 31, 62, false},  // 7 against bits(64) + 1 = 8
        {39, 31, 62, true},
    };
    for (const Test& t : kTests) {
        auto e = frame_of<fk::ExponentTestFrame>();
        e.w = t.w;
        e.fw = t.fw;
        e.x = t.x;
        Outcome out = call_boolean(kExponentTest, kArea, e);
        EXPECT_EQ(out.value, t.want ? "true" : "false") << t.w << ", " << t.fw << ", " << t.x;
        EXPECT_EQ(t.want, t.w - t.fw >= ref_minimum(t.x));
        EXPECT_EQ(trouble(out), "");
    }
}

// ---- Floating-point format check -------------------------------------------------------------

Outcome float_format(int32_t w, int32_t fw, const std::string& name) {
    auto f = frame_of<fk::FloatFormatFrame>();
    Str s(name);
    f.w = w;
    f.fw = fw;
    f.name = s.ref();
    Outcome out = call_boolean(kFloatFormat, kArea, f);
    EXPECT_EQ(f.result, out.value == "true" ? 1 : 0) << "the result variable at 0x4C holds the result";
    return out;
}

// The notes of checks 1 to 5 for (w, fw), in check order, as the rules
// give them.
std::vector<Report> float_notes(int32_t w, int32_t fw, const std::string& name, const std::vector<int>& failing) {
    const int32_t e = w - fw;
    std::vector<Report> want;
    for (int check : failing) {
        switch (check) {
        case 1: want.push_back(float_minimum(e, ref_minimum(fw), name)); break;
        case 2: want.push_back(float_exponent_low(e, name)); break;
        case 3: want.push_back(float_exponent_high(e, name)); break;
        case 4: want.push_back(float_fraction_low(fw, name)); break;
        case 5: want.push_back(float_fraction_high(fw, name)); break;
        }
    }
    return want;
}

TEST(FpFormatChecks, FloatingPointFormat) {
    struct Case {
        int32_t w, fw;
        std::vector<int> failing;  // the checks that fail, in order
    };
    const Case kCases[] = {
        {32, 24, {}},      // single: exponent 8 against bits(26) + 1 = 6
        {64, 53, {}},      // double: 11 against bits(55) + 1 = 7
        {8, 4, {}},        // exponent 4 and fraction 4, the lower limits
        {26, 10, {}},      // exponent 16, the upper limit
        {80, 64, {}},      // fraction 64, the upper limit: exponent 16 against 8
        {20, 16, {1}},     // exponent 4 passes 2 and 3 but not bits(18) + 1 = 6
        {10, 7, {1, 2}},   // exponent 3: the minimum 5 and the lower limit
        {7, 4, {1, 2}},
        {27, 10, {3}},     // exponent 17
        {7, 3, {4}},       // fraction 3
        {81, 65, {5}},     // fraction 65
        {90, 70, {3, 5}},
        {100, 99, {1, 2, 5}},
        {1, 2, {1, 2, 4}},  // exponent -1
    };
    for (const Case& c : kCases) {
        for (const std::string name : {"a", "result"}) {
            Outcome out = float_format(c.w, c.fw, name);
            EXPECT_EQ(out.value, c.failing.empty() ? "true" : "false") << c.w << ", " << c.fw;
            EXPECT_EQ(check_reports(out, float_notes(c.w, c.fw, name, c.failing)), "") << c.w << ", " << c.fw;
        }
    }
}

// A fraction width below -2 makes the bit count report its error; when
// check 1 then fails, the minimum is evaluated again for the note, so the
// error comes twice before it.
TEST(FpFormatChecks, NegativeFractionWidthReachesTheBitCount) {
    Outcome passes = float_format(10, -5, "a");  // exponent 15 against the minimum 1
    EXPECT_EQ(passes.value, "false");
    EXPECT_EQ(check_reports(passes, {bits_error(bits_error_text()), float_fraction_low(-5, "a")}), "");

    Outcome fails = float_format(-10, -5, "a");  // exponent -5
    EXPECT_EQ(fails.value, "false");
    EXPECT_EQ(check_reports(fails, {bits_error(bits_error_text()), bits_error(bits_error_text()),
                                    float_minimum(-5, 1, "a"), float_exponent_low(-5, "a"),
                                    float_fraction_low(-5, "a")}),
              "");
}

// ---- Fixed-point format check ---------------------------------------------------------------

Outcome fixed_format(int32_t w, int32_t fw, const std::string& name) {
    auto f = frame_of<fk::FixedFormatFrame>();
    Str s(name);
    f.w = w;
    f.fw = fw;
    f.name = s.ref();
    Outcome out = call_boolean(kFixedFormat, kArea, f);
    EXPECT_EQ(f.result, out.value == "true" ? 1 : 0) << "the result variable at 0x48 holds the result";
    return out;
}

TEST(FpFormatChecks, FixedPointFormat) {
    struct Case {
        int32_t w, fw;
        std::vector<int> failing;
    };
    const Case kCases[] = {
        {32, 0, {}},        {32, 16, {}},   {4, 0, {}},      {64, 0, {}},        {9, 8, {}},  // integer part 1
        {64, 63, {}},       {8, -1, {1}},   {65, 64, {5}},   {70, 65, {2, 5}},   {8, 8, {3}},
        {3, 0, {4}},        {65, 0, {5}},   {2, 5, {3, 4}},  {-4, -1, {1, 3, 4}}, {200, 300, {2, 3, 5}},
        {INT_MIN, 0, {3, 4}},
    };
    for (const Case& c : kCases) {
        for (const std::string name : {"a", "result"}) {
            Outcome out = fixed_format(c.w, c.fw, name);
            EXPECT_EQ(out.value, c.failing.empty() ? "true" : "false") << c.w << ", " << c.fw;
            std::vector<Report> want;
            for (int check : c.failing) {
                switch (check) {
                case 1: want.push_back(fixed_fraction_low(c.fw, name)); break;
                case 2: want.push_back(fixed_fraction_high(c.fw, name)); break;
                case 3: want.push_back(fixed_integer(c.w - c.fw, name)); break;
                case 4: want.push_back(fixed_total_low(c.w, name)); break;
                case 5: want.push_back(fixed_total_high(c.w, name)); break;
                }
            }
            EXPECT_EQ(check_reports(out, want), "") << c.w << ", " << c.fw;
        }
    }
}

// ---- Conversion exponent check ----------------------------------------------------------------

Outcome conversion_check(int32_t fw_w, int32_t fw_fw, int32_t fx_w, int32_t fx_fw, const std::string& float_name,
                         const std::string& fixed_name) {
    auto f = frame_of<fk::ConversionCheckFrame>();
    Str fl(float_name), fx(fixed_name);
    f.float_w = fw_w;
    f.float_fw = fw_fw;
    f.fixed_w = fx_w;
    f.fixed_fw = fx_fw;
    f.float_name = fl.ref();
    f.fixed_name = fx.ref();
    Outcome out = call_boolean(kConversionCheck, kArea, f);
    EXPECT_EQ(f.result, out.value == "true" ? 1 : 0) << "the result variable at 0x64 holds the result";
    return out;
}

TEST(FpFormatChecks, ConversionExponent) {
    struct Case {
        int32_t float_w, float_fw, fixed_w, fixed_fw;
        bool passes;
    };
    const Case kCases[] = {
        {32, 24, 32, 0, true},    // exponent 8 against bits(34) + 1 = 7
        {16, 11, 32, 0, false},   // exponent 5
        {32, 24, 61, 7, true},    // bits(63) + 1 = 7
        {32, 25, 62, 7, false},   // exponent 7 against bits(64) + 1 = 8
        {64, 53, 64, 64, true},   // the fixed fraction width is not read
        {64, 53, 64, -99, true},
        {8, 4, 1, 0, true},       // exponent 4 against bits(3) + 1 = 3
        {8, 6, 1, 0, false},      // exponent 2
    };
    for (const Case& c : kCases) {
        Outcome out = conversion_check(c.float_w, c.float_fw, c.fixed_w, c.fixed_fw, "result", "a");
        EXPECT_EQ(out.value, c.passes ? "true" : "false") << c.float_w << ", " << c.float_fw << " / " << c.fixed_w;
        std::vector<Report> want;
        if (!c.passes) want.push_back(conversion(c.float_w - c.float_fw, ref_minimum(c.fixed_w), "result", "a"));
        EXPECT_EQ(check_reports(out, want), "") << c.float_w << ", " << c.float_fw << " / " << c.fixed_w;
    }
    // Names of other lengths take their places in the note.
    Outcome named = conversion_check(16, 11, 32, 0, "y", "input_x");
    EXPECT_EQ(check_reports(named, {conversion(5, 7, "y", "input_x")}), "");

    // A fixed width below -2: the bit count's error, once when the check
    // passes, twice before the note when it fails.
    Outcome passes = conversion_check(32, 24, -5, 0, "result", "a");
    EXPECT_EQ(passes.value, "true");
    EXPECT_EQ(check_reports(passes, {bits_error(bits_error_text())}), "");
    Outcome fails = conversion_check(3, 5, -5, 0, "result", "a");
    EXPECT_EQ(fails.value, "false");
    EXPECT_EQ(check_reports(fails, {bits_error(bits_error_text()), bits_error(bits_error_text()),
                                    conversion(-2, 1, "result", "a")}),
              "");
}

}  // namespace
}  // namespace velta::ip::test
