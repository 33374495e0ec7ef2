// The floating-point configuration package's helpers in the built library:
// bit count, exponent bias, maximum and minimum, the constant functions,
// precision tests, the operation flags and operation code, the adder-stage
// delay and record, and the register count. Expected values come from the
// package's rules and tables, the operation-code constants from the image
// (ip_packages/fp_config_values.h).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ip_packages/fp_config.h"
#include "ip_packages/fp_config_values.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {
namespace {

namespace fc = velta::ip::fp_config;

// Every call in this file passes this area alongside its Sub.
constexpr uint32_t kArea = layout::packages::fp_config;

// The helpers under test, each a Sub of kFpConfig; the tests reach the library only through these
// constants.
const Sub kExponentBias{kFpConfig, 103, 102};
const Sub kBits{kFpConfig, 104, 103};
const Sub kMaximum{kFpConfig, 105, 104};
const Sub kMinimum{kFpConfig, 106, 105};
const Sub kOpcodeVector{kFpConfig, 107, 106};
const Sub kTwo{kFpConfig, 108, 107};
const Sub kFlagCount{kFpConfig, 109, 108};
const Sub kOpcode{kFpConfig, 110, 109};
const Sub kAdderDelay{kFpConfig, 111, 110};
const Sub kModeCode{kFpConfig, 112, 111};
const Sub kAdderStage{kFpConfig, 113, 112};
const Sub kPositive{kFpConfig, 114, 113};
const Sub kAdderClass{kFpConfig, 115, 114};
const Sub kOne{kFpConfig, 116, 115};
const Sub kOneB{kFpConfig, 117, 116};
const Sub kIsSingle{kFpConfig, 130, 129};
const Sub kIsDouble{kFpConfig, 131, 130};
const Sub kIdentity{kFpConfig, 132, 131};
const Sub kRegisterCount{kFpConfig, 218, 216};

// Shorthand for call_integers over N integer arguments in kArea. The boolean flag is passed
// through unchanged, so by default the result is read as an integer.
template <uint32_t N>
Outcome integers(const Sub& s, std::initializer_list<int32_t> args, bool boolean = false) {
    return call_integers<N>(s, kArea, args, boolean);
}

// ---- Integer helpers ------------------------------------------------------------------

Outcome bits(int32_t n) {
    // frame_of gives a fresh frame, and only n is set before the call.
    auto f = frame_of<fc::BitsFrame>();
    f.n = n;
    return call_integer(kBits, kArea, f);
}

TEST(FpConfigHelpers, BitCountIsTheNumberOfBinaryDigits) {
    // Each want is the count of binary digits of n. 0 needs none; 256 = 2^8 needs nine, one more
    // than 255. INT_MAX, the largest input, needs 31.
    const std::pair<int32_t, int32_t> kCases[] = {{0, 0},   {1, 1},    {2, 2},   {3, 2},      {4, 3},
                                                  {7, 3},   {8, 4},    {255, 8}, {256, 9},    {1000, 10},
                                                  {INT_MAX, 31}};
    for (auto [n, want] : kCases) {
        Outcome out = bits(n);
        EXPECT_EQ(out.value, std::to_string(want)) << "bits(" << n << ")";
        EXPECT_EQ(trouble(out), "") << n;
    }
    // Negative arguments, down to INT_MIN, must still return 0 but raise exactly one error report
    // of 50 characters. trouble takes the expected severities and text lengths in report order.
    for (int32_t n : {-1, -1000, INT_MIN}) {
        Outcome out = bits(n);
        EXPECT_EQ(out.value, "0") << "bits(" << n << ")";
        EXPECT_EQ(trouble(out, {SEV_ERROR}, {50}), "") << n;
    }
}

TEST(FpConfigHelpers, ExponentBias) {
    // The wants follow 2^(w - fw - 1) - 1. For 32, 24 the exponent has 8 bits, so 2^7 - 1 = 127.
    // For 64, 53 it has 11 bits, giving 2^10 - 1 = 1023.
    const std::tuple<int32_t, int32_t, int32_t> kCases[] = {{32, 24, 127}, {64, 53, 1023}, {16, 11, 15}, {8, 4, 7}};
    for (auto [w, fw, want] : kCases) {
        Outcome out = integers<2>(kExponentBias, {w, fw});
        EXPECT_EQ(out.value, std::to_string(want)) << w << ", " << fw;
        EXPECT_EQ(trouble(out), "");
    }
}

// Maximum, minimum, constants, mode code, positive test, adder class,
// precision tests and identity, each over the cases that tell its rule apart.
TEST(FpConfigHelpers, SmallFunctions) {
    // boolean picks call_boolean, whose value reads "true" or "false", over call_integer.
    struct Case {
        const Sub* sub;
        std::vector<int32_t> args;
        const char* want;
        bool boolean = false;
    };
    // The adder-class rows tell three results apart. A positive first argument gives 3 whatever
    // the second is. Otherwise a second argument of at least 16 gives 2 and 15 gives 1, with -1
    // counting as not positive. The precision tests accept only the exact pairs 32, 24 and 64, 53.
    const Case kCases[] = {
        {&kMaximum, {3, 5}, "5"},          {&kMaximum, {5, 3}, "5"},           {&kMaximum, {4, 4}, "4"},
        {&kMaximum, {INT_MIN, -1}, "-1"},  {&kMinimum, {3, 5}, "3"},           {&kMinimum, {5, 3}, "3"},
        {&kMinimum, {4, 4}, "4"},          {&kMinimum, {INT_MAX, -7}, "-7"},   {&kPositive, {1}, "true", true},
        {&kPositive, {0}, "false", true},  {&kPositive, {-5}, "false", true},  {&kAdderClass, {1, 0}, "3"},
        {&kAdderClass, {5, 60}, "3"},      {&kAdderClass, {0, 16}, "2"},       {&kAdderClass, {0, 15}, "1"},
        {&kAdderClass, {-1, 53}, "2"},     {&kIsSingle, {32, 24}, "true", true}, {&kIsSingle, {64, 53}, "false", true},
        {&kIsSingle, {32, 23}, "false", true}, {&kIsSingle, {31, 24}, "false", true},
        {&kIsDouble, {64, 53}, "true", true},  {&kIsDouble, {32, 24}, "false", true},
        {&kIsDouble, {64, 52}, "false", true}, {&kIdentity, {-42}, "-42"},    {&kIdentity, {7}, "7"},
    };
    for (const Case& c : kCases) {
        // No helper here takes more than two integers, so one two-slot frame serves every row.
        // Slots past c.args keep whatever frame_of put there.
        auto f = frame_of<IntegersFrame<2>>();
        for (size_t i = 0; i < c.args.size(); ++i) f.p[i] = c.args[i];
        Outcome out = c.boolean ? call_boolean(*c.sub, kArea, f) : call_integer(*c.sub, kArea, f);
        EXPECT_EQ(out.value, c.want) << c.sub->name() << " " << ::testing::PrintToString(c.args);
        EXPECT_EQ(trouble(out), "");
    }
}

TEST(FpConfigHelpers, ConstantsAndModeCode) {
    // The three constant helpers take a family frame but must return their constant without
    // reading it.
    for (auto [sub, want] : {std::pair{&kTwo, "2"}, {&kOne, "1"}, {&kOneB, "1"}}) {
        auto f = frame_of<FamilyFrame>();  // the family is not read: its reference is all marker bytes
        Outcome out = call_integer(*sub, kArea, f);
        EXPECT_EQ(out.value, want) << sub->name();
        EXPECT_EQ(trouble(out), "");
    }
    // The mode code maps a true boolean to 1 and a false one to 2. The byte is set directly in the
    // frame.
    for (auto [b, want] : {std::pair{1, "1"}, {0, "2"}}) {
        auto f = frame_of<BooleanFrame>();
        f.b = static_cast<uint8_t>(b);
        EXPECT_EQ(call_integer(kModeCode, kArea, f).value, want);
    }
}

// ---- Operation flags and code ----------------------------------------------------------

// The flag table in test order: flag, operation number.
const std::pair<int, int> kFlagTable[] = {
    {1, 0},   {2, 1},   {3, 2},   {4, 3},   {6, 4},   {8, 5},   {7, 6},   {5, 7},   {9, 15},
    {10, 23}, {11, 31}, {12, 39}, {13, 47}, {14, 55}, {15, 8},  {16, 9},  {17, 63}, {18, 63},
};

// The operation number of a flag set by the table: the first row whose flag is 1.
int reference_number(const std::vector<int32_t>& flags) {
    // Rows are scanned in table order, not flag order, and only a value of exactly 1 selects a
    // row. With flags 5 and 6 set, row {6, 4} comes before {5, 7}, so the result is 4. No
    // selecting flag gives 0.
    for (auto [flag, number] : kFlagTable) {
        if (flags[flag - 1] == 1) return number;
    }
    return 0;
}

std::string vector_of(int number) {
    // Only number mod 8 picks the text. The double modulo keeps a negative number inside 0 to 7.
    // For example 63, 31 and 15 all land on index 7, and 8 shares index 0 with 0.
    return std::string("2 0 3 downto ") + fc::kOpcodeValues[((number % 8) + 8) % 8];
}

std::vector<int32_t> flags_with(std::initializer_list<std::pair<int, int32_t>> set) {
    // Eighteen zeroes, then each listed flag set by its 1-based number; a later duplicate
    // overwrites an earlier one.
    std::vector<int32_t> flags(18, 0);
    for (auto [flag, value] : set) flags[flag - 1] = value;
    return flags;
}

Outcome opcode(const std::vector<int32_t>& flags) {
    auto f = frame_of<fc::OpcodeFrame>();
    // Exactly 18 flags are copied, so the vector must hold at least 18 entries.
    for (size_t i = 0; i < 18; ++i) f.flags[i] = flags[i];
    return call_array(kOpcode, kArea, f);
}

Outcome flag_count(const std::vector<int32_t>& flags) {
    auto f = frame_of<IntegersFrame<18>>();
    // The same 18 flags go to the flag-count helper as plain integers.
    for (size_t i = 0; i < 18; ++i) f.p[i] = flags[i];
    return call_integer(kFlagCount, kArea, f);
}

TEST(FpConfigOperationCode, EachFlagAloneGivesItsNumbersVector) {
    // Flags 17 and 18 both map to 63, so their vectors coincide.
    for (auto [flag, number] : kFlagTable) {
        std::vector<int32_t> flags = flags_with({{flag, 1}});
        Outcome out = opcode(flags);
        EXPECT_EQ(out.value, vector_of(number)) << "flag " << flag;
        EXPECT_EQ(trouble(out), "") << "flag " << flag;
        // A single flag of 1 must count as exactly one.
        EXPECT_EQ(flag_count(flags).value, "1") << "flag " << flag;
    }
}

// Several flags: the first in test order wins; values other than 1 select
// nothing; no flag gives number 0.
TEST(FpConfigOperationCode, FirstFlagInTestOrderWins) {
    // Set 0 gives 4 because flag 6 precedes flag 5 in the table. Set 2 gives 0 because flag 1
    // leads the table. Set 7 gives 3 because flag 3 holds 2, which selects nothing, and flag 4
    // wins. Set 9 has no flag set and gives 0.
    const std::vector<std::vector<int32_t>> kSets = {
        flags_with({{5, 1}, {6, 1}}),          flags_with({{7, 1}, {8, 1}}),
        flags_with({{1, 1}, {17, 1}}),         flags_with({{1, 1}, {2, 1}}),
        flags_with({{15, 1}, {16, 1}}),        flags_with({{17, 1}, {18, 1}}),
        flags_with({{5, 1}, {9, 1}}),          flags_with({{3, 2}, {4, 1}}),
        flags_with({{1, -1}, {2, 2}, {11, 1}}), flags_with({}),
        flags_with({{1, 2}, {18, 0}}),         flags_with({{16, 1}, {18, 1}}),
    };
    const int kNumbers[] = {4, 5, 0, 0, 8, 63, 7, 3, 31, 0, 0, 9};
    // The counts show that only entries equal to 1 are counted. Set 8 holds -1, 2 and 1, so it
    // counts 1; set 10 holds 2 and 0, so it counts 0.
    const char* kCounts[] = {"2", "2", "2", "2", "2", "2", "2", "1", "1", "0", "0", "2"};
    for (size_t i = 0; i < kSets.size(); ++i) {
        // The hand-written numbers are checked against reference_number first. That keeps the
        // table and the expectations in step before the library is tested.
        EXPECT_EQ(reference_number(kSets[i]), kNumbers[i]) << "set " << i;
        Outcome out = opcode(kSets[i]);
        EXPECT_EQ(out.value, vector_of(kNumbers[i])) << "set " << i;
        EXPECT_EQ(trouble(out), "");
        EXPECT_EQ(flag_count(kSets[i]).value, kCounts[i]) << "set " << i;
    }
}

TEST(FpConfigOperationCode, VectorOfCodeAndWidth) {
    // Vector returned when the code is outside 0 to 7.
    const std::string initial = std::string("2 0 3 downto ") + fc::kOpcodeInitial;
    // Expected lengths of the width error and the code error.
    constexpr size_t kWidthText = 61, kCodeText = 70;
    struct Case {
        int32_t code, width;
        std::string want;
        std::vector<int> severities;
        std::vector<size_t> lengths;
    };
    std::vector<Case> cases;
    // Codes 0 to 7 at width 3 give their own vector with no report.
    for (int32_t k = 0; k < 8; ++k) cases.push_back({k, 3, vector_of(k), {}, {}});
    // A width other than 3 is reported, but the code's vector is still returned.
    cases.push_back({5, 4, vector_of(5), {SEV_ERROR}, {kWidthText}});
    cases.push_back({2, 0, vector_of(2), {SEV_ERROR}, {kWidthText}});
    // A code outside 0 to 7 falls back to the initial vector. When both inputs are wrong, the
    // width error comes first.
    cases.push_back({8, 3, initial, {SEV_ERROR}, {kCodeText}});
    cases.push_back({-1, 3, initial, {SEV_ERROR}, {kCodeText}});
    cases.push_back({INT_MIN, 2, initial, {SEV_ERROR, SEV_ERROR}, {kWidthText, kCodeText}});
    for (const Case& c : cases) {
        auto f = frame_of<fc::OpcodeVectorFrame>();
        f.code = c.code;
        f.width = c.width;
        Outcome out = call_array(kOpcodeVector, kArea, f);
        EXPECT_EQ(out.value, c.want) << "code " << c.code << ", width " << c.width;
        EXPECT_EQ(trouble(out, c.severities, c.lengths), "") << "code " << c.code << ", width " << c.width;
    }
    // One more call checks that the code error's text is the two pool pieces joined.
    auto f = frame_of<fc::OpcodeVectorFrame>();
    f.code = 8;
    f.width = 3;
    Outcome out = call_array(kOpcodeVector, kArea, f);
    ASSERT_EQ(out.reports.size(), 1u);
    EXPECT_EQ(out.reports[0].text, std::string(fc::kOpcodeCodeText) + fc::kOpcodeCodeTail);
}

// ---- Adder stage ---------------------------------------------------------------------------

TEST(FpConfigAdderStage, DelayRule) {
    struct Case {
        uint8_t fabric, special, dsp;
        int32_t fw, want;
    };
    // Fabric or special alone gives 1, even with the DSP set. The DSP alone gives 3. With none
    // set, fw of 18 or more gives 2 and 17 gives 1.
    const Case kCases[] = {
        {1, 0, 1, 53, 1}, {0, 1, 1, 53, 1}, {1, 1, 0, 10, 1}, {0, 0, 1, 10, 3},
        {0, 0, 0, 18, 2}, {0, 0, 0, 17, 1}, {0, 0, 0, 53, 2},
    };
    for (const Case& c : kCases) {
        // The record starts zeroed, has three fields set, and is passed by pointer in the frame.
        fc::AdderStage r{};
        r.fabric = c.fabric;
        r.special = c.special;
        r.dsp = c.dsp;
        auto f = frame_of<fc::AdderDelayFrame>();
        f.record = &r;
        f.fw = c.fw;
        Outcome out = call_integer(kAdderDelay, kArea, f);
        EXPECT_EQ(out.value, std::to_string(c.want))
            << int(c.fabric) << int(c.special) << int(c.dsp) << " fw " << c.fw;
        EXPECT_EQ(trouble(out), "");
    }
}

struct StageArgs {
    int32_t p1, p2, p3, u, w, fw;
    const char* family;
    // Read only by reference_stage, since adder_stage never sends it to the library.
    int generation;  // of the family
};

// The record by the builder's steps, from the initial constant.
fc::AdderStage reference_stage(const StageArgs& a) {
    // Starting from the initial constant makes the fields the steps never write compare equal to
    // the library's untouched ones.
    fc::AdderStage r = fc::kAdderStageInitial;
    r.dsp = a.u != 0;
    r.fabric = 0;
    // This parses as (dsp or fw at least 18) ? 2 : 1.
    r.width_class = r.dsp || a.fw >= 18 ? 2 : 1;
    if (a.p1 == 1) {
        if (!r.dsp) {
            r.fabric = 1;
        } else if (a.u == 1 && ((a.fw == 24 && a.w == 32) || (a.fw == 53 && a.w == 64 && a.generation <= 0))) {
            r.fabric = 1;
        }
        // The DSP flag survives only when u is 3.
        if (a.u != 3) r.dsp = 0;
        if (a.u == 3 && a.generation > 0) {
            r.special_clear = 0;
            if (a.p3 == 2 && a.fw == 53 && a.w == 64) {
                r.special_width = 38, r.special = 1, r.width_class = 1;
            } else if (a.p3 == 1 && a.fw == 24 && a.w == 32) {
                r.special_width = 31, r.special = 1, r.width_class = -1;
            }
        }
    } else {
        // When p1 is not 1, fabric is set unless both p2 and p3 are 1.
        r.fabric = !(a.p2 == 1 && a.p3 == 1);
    }
    r.dsp_code = r.dsp ? 1 : 2;
    // Same precedence as DelayRule. For the plain worked case (0, 1, 1, 0, 32, 24), the DSP is
    // off, fabric is 0 and fw is 24, so delay is 2.
    r.delay = r.fabric || r.special ? 1 : r.dsp ? 3 : a.fw >= 18 ? 2 : 1;
    return r;
}

std::string describe(const fc::AdderStage& r) {
    // All nine fields go into one string, so a single comparison shows every differing field,
    // spare included.
    return "dsp " + std::to_string(r.dsp) + " delay " + std::to_string(r.delay) + " dsp_code " +
           std::to_string(r.dsp_code) + " width_class " + std::to_string(r.width_class) + " fabric " +
           std::to_string(r.fabric) + " special " + std::to_string(r.special) + " special_width " +
           std::to_string(r.special_width) + " special_clear " + std::to_string(r.special_clear) + " spare " +
           std::to_string(r.spare);
}

Outcome adder_stage(const StageArgs& a) {
    auto f = frame_of<fc::AdderStageFrame>();
    // family owns the name text that f.family refers to during the call.
    Str family(a.family);
    f.p1 = a.p1;
    f.p2 = a.p2;
    f.p3 = a.p3;
    f.family = family.ref();
    f.u = a.u;
    f.w = a.w;
    f.fw = a.fw;
    // The result is read back as a record of sizeof(fc::AdderStage) bytes.
    return call_record(kAdderStage, kArea, f, sizeof(fc::AdderStage));
}

// The two worked cases of the builder.
TEST(FpConfigAdderStage, WorkedCases) {
    fc::AdderStage plain = record_of<fc::AdderStage>(adder_stage({0, 1, 1, 0, 32, 24, "rova", 1}));
    EXPECT_EQ(plain.dsp, 0);
    EXPECT_EQ(plain.fabric, 0);
    EXPECT_EQ(plain.width_class, 2);
    EXPECT_EQ(plain.dsp_code, 2);
    EXPECT_EQ(plain.delay, 2);
    for (const char* family : {"rova", "silvane"}) {
        // The generation of 0 here is never passed on; the library judges the family by its name.
        // Here p3 is 1 with 32, 24, so it reaches the 31-wide special case. Delay becomes 1 and
        // width class becomes -1.
        fc::AdderStage special = record_of<fc::AdderStage>(adder_stage({1, 0, 1, 3, 32, 24, family, 0}));
        EXPECT_EQ(special.special, 1) << family;
        EXPECT_EQ(special.special_width, 31) << family;
        EXPECT_EQ(special.width_class, -1) << family;
        EXPECT_EQ(special.delay, 1) << family;
        EXPECT_EQ(special.dsp, 1) << family;
        EXPECT_EQ(special.dsp_code, 1) << family;
        EXPECT_EQ(special.special_clear, 0) << family;
    }
}

// Every combination of the builder's inputs that its rules tell apart, for
// a family of each generation; the fields it does not write keep the
// initial constant's values.
TEST(FpConfigAdderStage, RecordOverTheInputs) {
    // One family per generation 0, 1 and 2. The loops below run 3 * 2 * 3 * 4 * 5 = 360 input sets
    // for each family.
    const std::pair<const char*, int> kFamilies[] = {{"dunmar", 0}, {"rovamed", 1}, {"moravel3q", 2}};
    const std::pair<int32_t, int32_t> kFormats[] = {{32, 24}, {64, 53}, {16, 11}, {32, 17}, {64, 52}};
    for (auto [family, generation] : kFamilies) {
        for (int32_t p1 : {0, 1, 2}) {
            for (int32_t p2 : {0, 1}) {
                for (int32_t p3 : {0, 1, 2}) {
                    for (int32_t u : {0, 1, 2, 3}) {
                        for (auto [w, fw] : kFormats) {
                            StageArgs a{p1, p2, p3, u, w, fw, family, generation};
                            Outcome out = adder_stage(a);
                            // ASSERT stops the test at the first call that stops or reports,
                            // before thousands of comparisons cascade.
                            ASSERT_EQ(trouble(out), "");
                            EXPECT_EQ(describe(record_of<fc::AdderStage>(out)), describe(reference_stage(a)))
                                << "p " << p1 << p2 << p3 << " u " << u << " format " << w << "/" << fw << " "
                                << family;
                        }
                    }
                }
            }
        }
    }
}

// ---- Register count ---------------------------------------------------------------------------

TEST(FpConfigRegisterCount, CountsTrueElementsOfTheRange) {
    std::vector<uint8_t> mask(200, 0);
    // Adding 199 makes 68 set entries.
    for (int i = 0; i < 200; i += 3) mask[i] = 1;  // 0, 3, ..., 198: 67 registers
    mask[199] = 1;
    struct Case {
        int32_t start, count, want;
    };
    // {0, 4} covers indices 0 to 3, where 0 and 3 are set, giving 2. {10, 30} covers 10 to 39,
    // where 12, 15, ..., 39 give 10. A count of zero or below gives 0.
    const Case kCases[] = {{0, 200, 68}, {5, 0, 0}, {5, -3, 0}, {0, 1, 1}, {1, 2, 0}, {0, 4, 2},
                           {198, 2, 2},  {199, 1, 1}, {10, 30, 10}};
    for (const Case& c : kCases) {
        auto f = frame_of<fc::RegisterCountFrame>();
        f.mask.data = mask.data();
        f.start = c.start;
        f.count = c.count;
        Outcome out = call_integer(kRegisterCount, kArea, f);
        EXPECT_EQ(out.value, std::to_string(c.want)) << c.start << ", " << c.count;
        EXPECT_EQ(trouble(out), "");
        Range written;
        // After the call, the frame bytes from 0x30 must hold a range of 0 to 199, which spans the
        // 200-entry mask.
        memcpy(&written, bytes(f) + 0x30, sizeof written);
        EXPECT_EQ(written.left, 0);
        EXPECT_EQ(written.right, 199);
    }
}

TEST(FpConfigRegisterCount, IndexOutsideTheMaskFailsTheIndexCheck) {
    std::vector<uint8_t> mask(200, 1);
    // {198, 3} reaches index 200 and {-1, 2} starts at -1. Both lie outside 0 to 199, so the call
    // must stop.
    for (auto [start, count] : {std::pair{198, 3}, {-1, 2}}) {
        auto f = frame_of<fc::RegisterCountFrame>();
        f.mask.data = mask.data();
        f.start = start;
        f.count = count;
        EXPECT_TRUE(call_integer(kRegisterCount, kArea, f).fatal) << start << ", " << count;
    }
}

}  // namespace
}  // namespace velta::ip::test
