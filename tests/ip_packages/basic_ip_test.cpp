// The basic-IP utility package in the built library: the family tree and
// the tests built on it (root name, root groups, generation code, six-name
// tests, slice widths), the string-to-vector conversion, lower-casing and
// the two integer operations. Expected values follow the package's rules
// from a reference tree written here from the tree's parent table; the
// names themselves are the image's (ip_packages/basic_ip_values.h).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ip_packages/basic_ip.h"
#include "ip_packages/basic_ip_values.h"
#include "tests/common/vhdl_oracle.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {
namespace {

namespace bv = velta::ip::basic_ip;

constexpr uint32_t kArea = layout::packages::basic_ip;

const Sub kConvert{kBasicIp, 36, 35};
const Sub kConvertZero{kBasicIp, 37, 36};
const Sub kMinimum{kBasicIp, 38, 37};
const Sub kCeilDiv{kBasicIp, 39, 38};
const Sub kLower{kBasicIp, 40, 39};
const Sub kDerives{kBasicIp, 41, 40};
const Sub kDerivesRetry{kBasicIp, 42, 41};
const Sub kRootName{kBasicIp, 43, 42};
const Sub kFirstGroup{kBasicIp, 44, 43};
const Sub kSecondGroup{kBasicIp, 45, 44};
const Sub kSixNames{kBasicIp, 46, 45};
const Sub kGeneration{kBasicIp, 47, 46};
const Sub kSecondFlag{kBasicIp, 48, 47};
const Sub kSixNames1{kBasicIp, 49, 48};
const Sub kSixNames2{kBasicIp, 50, 49};
const Sub kZero{kBasicIp, 51, 50};
const Sub kSixNames2b{kBasicIp, 52, 51};
const Sub kAmultWidth{kBasicIp, 53, 52};
const Sub kDWidth{kBasicIp, 54, 53};

// ---- The reference tree -------------------------------------------------------------

// The parent of entry k, row by row as the tree's table gives them.
int parent(int k) {
    if (k == 0) return -1;
    if (k == 1 || k == 5 || k == 13 || k == 21) return 0;
    if ((k >= 2 && k <= 4) || k == 25 || (k >= 29 && k <= 32)) return 1;
    if (k >= 26 && k <= 28) return k - 24;  // C26 / C27 / C28 below C2 / C3 / C4
    if ((k >= 6 && k <= 12) || k == 33 || (k >= 37 && k <= 40)) return 5;
    if (k >= 34 && k <= 36) return k - 28;  // C34 / C35 / C36 below C6 / C7 / C8
    if ((k >= 14 && k <= 20) || k == 41 || k == 45) return 13;
    if ((k >= 42 && k <= 44) || (k >= 46 && k <= 48)) return k - 28;  // below C14 .. C16, C18 .. C20
    return 21;                                                          // C22 .. C24
}

bool ref_derives(int child, int ancestor) {
    for (int k = child; k >= 0; k = parent(k)) {
        if (k == ancestor) return true;
    }
    return false;
}

int index_of(const std::string& name) {
    for (int k = 0; k < 49; ++k) {
        if (name == bv::kFamilies[k]) return k;
    }
    return -1;
}

std::string lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// A name as the derivation test sees it: blanks after the name fill the
// 20-character local as the fill constant does, so they change nothing.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The entry a family string names after lower-casing (the retry), or -1.
int entry_of(const std::string& family) { return index_of(trimmed(lower(family))); }

// The root-name table: the first reference name the family derives from.
std::string ref_root(const std::string& family) {
    int k = entry_of(family);
    for (const char* name : bv::kRootNames) {
        if (k >= 0 && ref_derives(k, index_of(name))) return name;
    }
    return bv::kRootDefault;
}

template <size_t N>
bool in(const std::string& s, const char* const (&list)[N]) {
    for (const char* x : list) {
        if (s == x) return true;
    }
    return false;
}

int ref_generation(const std::string& family) {
    std::string root = ref_root(family);
    return in(root, bv::kGroup1) ? 1 : in(root, bv::kGroup2) ? 2 : 0;
}

bool ref_six_names(const std::string& family) {
    int k = entry_of(family);
    for (const char* name : bv::kSixNames) {
        if (k >= 0 && ref_derives(k, index_of(name))) return true;
    }
    return false;
}

// ---- Calls ---------------------------------------------------------------------------------

Outcome derives(const Sub& s, const std::string& child, const std::string& ancestor, int retry = -1) {
    auto f = frame_of<bv::DerivesFrame>();
    Str c(child), a(ancestor);
    f.child = c.ref();
    f.ancestor = a.ref();
    if (retry >= 0) f.retry = static_cast<uint8_t>(retry);
    return call_boolean(s, kArea, f);
}

Outcome of_family(const Sub& s, const Str& family_arg, bool boolean) {
    auto f = frame_of<FamilyFrame>();
    Str family = family_arg;
    f.family = family.ref();
    return boolean ? call_boolean(s, kArea, f) : call_integer(s, kArea, f);
}

Outcome root_name(Str family) {
    auto f = frame_of<bv::StringFrame>();
    f.s = family.ref();
    return call_string(kRootName, kArea, f);
}

std::string string_result(const std::string& s) {
    return "1 " + std::to_string(s.size()) + " " + std::to_string(s.size()) + " to " + s;
}

// ---- The family tree ----------------------------------------------------------------------

// Every ordered pair of the 49 entries, both ways: the relation holds for
// exactly the entries paired with themselves and their ancestors (153
// pairs), with and without the retry.
TEST(BasicIpFamilyTree, DerivationHoldsForExactlyEachEntryAndItsAncestors) {
    int pairs = 0;
    for (int child = 0; child < 49; ++child) {
        for (int ancestor = 0; ancestor < 49; ++ancestor) {
            const bool want = ref_derives(child, ancestor);
            pairs += want;
            const std::string expected = want ? "true" : "false";
            SCOPED_TRACE(std::string(bv::kFamilies[child]) + " from " + bv::kFamilies[ancestor]);
            Outcome two = derives(kDerives, bv::kFamilies[child], bv::kFamilies[ancestor]);
            EXPECT_EQ(two.value, expected);
            EXPECT_EQ(trouble(two), "");
            Outcome once = derives(kDerivesRetry, bv::kFamilies[child], bv::kFamilies[ancestor], 0);
            EXPECT_EQ(once.value, expected);
            EXPECT_EQ(trouble(once), "");
        }
    }
    EXPECT_EQ(pairs, 153);
}

// Names that need the retry (upper case) match only with it; blanks after a
// name read as the fill; unknown names and the empty string match nothing.
TEST(BasicIpFamilyTree, RetryLowerCasesBothNamesOnce) {
    struct Case {
        const char* child;
        const char* ancestor;
        const char* with_retry;
        const char* without;
    };
    const Case kCases[] = {
        {"ROVALTAQ", "rovalta", "true", "false"},   {"rovaltaq", "ROVA", "true", "false"},
        {"Silvane3Q", "SILVANE", "true", "false"},  {"rova    ", "generic", "true", "true"},
        {"rovalta", "rova  ", "true", "true"},      {"ROVA  ", "Generic ", "true", "false"},
        {"rova", "rovalta", "false", "false"},      {"rovaltaq", "silvane", "false", "false"},
        {"rovalt", "rova", "false", "false"},       {"", "generic", "false", "false"},
        {"unknown", "unknown", "false", "false"},   {" rova", "rova", "false", "false"},
        {"abcdefghijabcdefghij", "generic", "false", "false"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("\"") + c.child + "\" from \"" + c.ancestor + "\"");
        Outcome retry = derives(kDerivesRetry, c.child, c.ancestor, 1);
        EXPECT_EQ(retry.value, c.with_retry);
        EXPECT_EQ(trouble(retry), "");
        Outcome once = derives(kDerivesRetry, c.child, c.ancestor, 0);
        EXPECT_EQ(once.value, c.without);
        EXPECT_EQ(trouble(once), "");
    }
}

TEST(BasicIpFamilyTree, NameLongerThanTwentyCharactersFailsTheSliceCheck) {
    for (auto [child, ancestor] : {std::pair{"abcdefghijabcdefghijk", "rova"}, {"rova", "abcdefghijabcdefghijk"}}) {
        Outcome out = derives(kDerives, child, ancestor);
        EXPECT_TRUE(out.fatal) << child << " / " << ancestor;
    }
}

// Every entry and a set of spellings: the root name, both group tests, the
// generation code, the second-group flag, the four six-name tests and the
// two slice widths, against the rules applied to the reference tree.
TEST(BasicIpFamilyTree, RootGroupGenerationAndWidthsOfEveryName) {
    std::vector<Str> families;
    for (const char* name : bv::kFamilies) families.emplace_back(name);
    for (const char* name : {"ROVALTAQ", "Silvane3Q", "rova    ", "MORAVEL7Q  ", "dunmarb", "unknown", "",
                             "rovaltaq!", "abcdefghijabcdefghij"}) {
        families.emplace_back(name);
    }
    families.emplace_back("moravel5q", 9, false);  // a descending range: the characters in storage order
    for (const Str& family : families) {
        const std::string name(family.bytes.begin(), family.bytes.end() - 1);
        SCOPED_TRACE("\"" + name + "\"");
        const std::string root = ref_root(name);
        const int generation = ref_generation(name);
        const bool six = ref_six_names(name);

        Outcome r = root_name(family);
        EXPECT_EQ(r.value, string_result(root));
        EXPECT_EQ(trouble(r), "");
        const std::pair<const Sub*, std::string> kBooleans[] = {
            {&kFirstGroup, generation == 1 ? "true" : "false"},
            {&kSecondGroup, generation == 2 ? "true" : "false"},
            {&kSixNames, six ? "true" : "false"},
        };
        for (const auto& [sub, want] : kBooleans) {
            Outcome out = of_family(*sub, family, true);
            EXPECT_EQ(out.value, want) << sub->name();
            EXPECT_EQ(trouble(out), "") << sub->name();
        }
        const std::pair<const Sub*, int> kIntegers[] = {
            {&kGeneration, generation},        {&kSecondFlag, generation == 2 ? 1 : 0},
            {&kSixNames1, six ? 1 : 0},        {&kSixNames2, six ? 2 : 0},
            {&kSixNames2b, six ? 2 : 0},       {&kAmultWidth, generation == 2 ? 27 : 25},
            {&kDWidth, generation == 2 ? 27 : 25},
        };
        for (const auto& [sub, want] : kIntegers) {
            Outcome out = of_family(*sub, family, false);
            EXPECT_EQ(out.value, std::to_string(want)) << sub->name();
            EXPECT_EQ(trouble(out), "") << sub->name();
        }
    }
}

// The three kinds of family the generation code tells apart, spelled out.
TEST(BasicIpFamilyTree, GenerationCodesOfTheLines) {
    const std::pair<const char*, int> kCases[] = {
        {"rova", 1},      {"rovalp", 1},    {"rovamedq", 1}, {"silvane", 2}, {"silvane4q", 2},
        {"moravel1q", 2}, {"moravelhs", 2}, {"dunmar", 0},   {"dunmarc", 0}, {"generic", 0},
    };
    for (auto [name, generation] : kCases) {
        EXPECT_EQ(of_family(kGeneration, Str(name), false).value, std::to_string(generation)) << name;
    }
}

TEST(BasicIpZero, ReturnsZero) {
    auto f = frame_of<FamilyFrame>();
    Outcome out = call_integer(kZero, kArea, f);
    EXPECT_EQ(out.value, "0");
    EXPECT_EQ(trouble(out), "");
}

// ---- String-to-vector conversion --------------------------------------------------------

TEST(BasicIpConvert, RightAlignsConvertsAndReports) {
    constexpr size_t kWidthText = 67, kLongText = 64, kCharText = 92;
    struct Case {
        Str s;
        int32_t width;
        char fill;
        const char* result;  // elements (1 to width)
        std::vector<int> severities;
        std::vector<size_t> lengths;
    };
    const std::vector<Case> kCases = {
        {Str("01UX"), 6, '0', "0001UX", {}, {}},
        {Str("uxUX01"), 6, 'Z', "UXUX01", {}, {}},
        {Str("10"), 1, '0', "0", {SEV_NOTE}, {kLongText}},
        {Str("0a1"), 3, 'Z', "0Z1", {SEV_WARNING}, {kCharText}},
        {Str("2b"), 4, 'L', "LLLL", {SEV_WARNING, SEV_WARNING}, {kCharText, kCharText}},
        {Str(""), 4, 'L', "LLLL", {}, {}},
        {Str(""), 0, '0', "", {SEV_FAILURE}, {kWidthText}},
        {Str("1"), 0, '0', "", {SEV_FAILURE, SEV_NOTE}, {kWidthText, kLongText}},
        {Str("1"), -3, '0', "", {SEV_FAILURE, SEV_NOTE}, {kWidthText, kLongText}},
        {Str("01", 2, false), 3, 'X', "X01", {}, {}},
        {Str("1x0", 7, true), 3, '0', "1X0", {}, {}},
    };
    for (const Case& c : kCases) {
        auto f = frame_of<bv::ConvertFrame>();
        Str s = c.s;
        f.s = s.ref();
        f.width = c.width;
        f.fill = velta::test::parse_std_ulogic(std::string(1, c.fill))[0];
        Outcome out = call_array(kConvert, kArea, f);
        const std::string name(s.bytes.begin(), s.bytes.end() - 1);
        SCOPED_TRACE("\"" + name + "\" to width " + std::to_string(c.width));
        const int32_t n = c.width > 0 ? c.width : 0;
        EXPECT_EQ(out.value, "1 " + std::to_string(c.width) + " " + std::to_string(n) + " to " + c.result);
        EXPECT_EQ(trouble(out, c.severities, c.lengths), "");
    }
}

TEST(BasicIpConvert, WarningEndsInTheCharacter) {
    auto f = frame_of<bv::ConvertFrame>();
    Str s("0a1");
    f.s = s.ref();
    f.width = 3;
    f.fill = SL_0;
    Outcome out = call_array(kConvert, kArea, f);
    ASSERT_EQ(out.reports.size(), 1u);
    EXPECT_EQ(out.reports[0].text, std::string(bv::kCharacterText) + "a");
}

TEST(BasicIpConvert, FillZeroVariantCopiesTheRange) {
    const std::tuple<const char*, int32_t, const char*, std::vector<int>> kCases[] = {
        {"1", 3, "1 3 3 to 001", {}},
        {"1U", 2, "1 2 2 to 1U", {}},
        {"", 0, "1 0 0 to ", {SEV_FAILURE}},
    };
    for (const auto& [chars, width, want, severities] : kCases) {
        auto f = frame_of<bv::ConvertFrame>();
        Str s(chars);
        f.s = s.ref();
        f.width = width;
        Outcome out = call_array(kConvertZero, kArea, f);
        EXPECT_EQ(out.value, want) << chars;
        EXPECT_EQ(trouble(out, severities), "") << chars;
    }
}

// ---- Lower-casing -----------------------------------------------------------------------

TEST(BasicIpLower, MapsIndexToIndexOverTheAscendingRange) {
    struct Case {
        Str s;
        const char* want;
    };
    const std::vector<Case> kCases = {
        {Str("QR", 2, false), "1 2 2 to rq"},
        {Str("AZaz@[`{09", 5, true), "5 14 10 to azaz@[`{09"},
        {Str("\xC4\xD6Mix", 0, true), "0 4 5 to \xC4\xD6mix"},
        {Str("ABC", 10, false), "8 10 3 to cba"},
        {Str(""), "1 0 0 to "},
    };
    for (const Case& c : kCases) {
        auto f = frame_of<bv::StringFrame>();
        Str s = c.s;
        f.s = s.ref();
        Outcome out = call_string(kLower, kArea, f);
        EXPECT_EQ(out.value, c.want);
        EXPECT_EQ(trouble(out), "");
    }
}

// ---- Integer operations ------------------------------------------------------------------

TEST(BasicIpIntegers, MinimumAndCeilingDivision) {
    struct Case {
        const Sub* sub;
        int32_t a, b, want;
    };
    const Case kCases[] = {
        {&kMinimum, 3, 5, 3},   {&kMinimum, 5, 3, 3},      {&kMinimum, 4, 4, 4},
        {&kMinimum, -1, INT_MIN, INT_MIN},
        {&kCeilDiv, 7, 2, 4},   {&kCeilDiv, 8, 2, 4},      {&kCeilDiv, 1, 1, 1},
        {&kCeilDiv, 0, 5, 0},   {&kCeilDiv, 17, 17, 1},    {&kCeilDiv, 18, 17, 2},
        // a / b truncated toward zero, plus 1 when the remainder is not 0.
        {&kCeilDiv, -7, 2, -2}, {&kCeilDiv, 7, -2, -2},    {&kCeilDiv, -8, -2, 4},
    };
    for (const Case& c : kCases) {
        auto f = frame_of<IntegersFrame<2>>();
        f.p[0] = c.a;
        f.p[1] = c.b;
        Outcome out = call_integer(*c.sub, kArea, f);
        EXPECT_EQ(out.value, std::to_string(c.want)) << c.sub->name() << "(" << c.a << ", " << c.b << ")";
        EXPECT_EQ(trouble(out), "");
    }
}

TEST(BasicIpIntegers, CeilingDivisionByZeroIsTheKernelsRunTimeError) {
    auto f = frame_of<IntegersFrame<2>>();
    f.p[0] = 5;
    f.p[1] = 0;
    Outcome out = call_integer(kCeilDiv, kArea, f);
    EXPECT_TRUE(out.fatal);
    EXPECT_NE(out.fatal_message.find("division by zero"), std::string::npos) << out.fatal_message;
}

}  // namespace
}  // namespace velta::ip::test
