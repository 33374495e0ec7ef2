// The slice's behaviour beyond its arithmetic, through the kernel and the
// host: when outputs follow their inputs and which pulses they reject, the
// warnings of the multiplexers and the carry select, the mode legality
// check's classifications, codes, signals and warning texts, the registers
// with clock inversion, global set/reset and metavalue controls, and
// feedback through the slice's own result where it settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/primitives/alt_settings.h"
#include "tests/primitives/slice_driver.h"

namespace {

using prim_test::bits;
using prim_test::LegalityTracker;
using prim_test::PrimCells;
using prim_test::Report;
using prim_test::SliceUnderTest;
namespace image = velta::prim::image;

constexpr uint64_t kCheckEnable = 100010;  // ps

// A slice in multiply-add mode (result = C + A x B) with every control quiet.
void multiply_add(SliceUnderTest& s, uint64_t a, uint64_t b, uint64_t c) {
    s.set("op_mode", "0110101");
    s.set("alu_mode", "0000");
    s.set("in_mode", "00000");
    s.set("carry_in_select", "000");
    s.set("a_in", bits(a, 30));
    s.set("b_in", bits(b, 18));
    s.set("c_in", bits(c, 48));
}

// The warnings among the reports whose text starts with `prefix` (the
// slice's own; the kernel's arithmetic warns of metavalues besides).
std::vector<std::string> texts(const std::vector<Report>& reports, const std::string& prefix = "Slice") {
    std::vector<std::string> out;
    for (const auto& r : reports) {
        if (r.severity == "warning" && r.text.compare(0, prefix.size(), prefix) == 0) out.push_back(r.text);
    }
    return out;
}

// A two's-complement field as a number.
int64_t signed_field(uint64_t v, int width) {
    return (v & (uint64_t{1} << (width - 1))) ? static_cast<int64_t>(v) - (int64_t{1} << width) : static_cast<int64_t>(v);
}

// ---- Output timing -----------------------------------------------------------------

TEST(SliceTiming, OutputsFollowTheirInputsAfter100) {
    PrimCells d;
    SliceUnderTest s(d, 1);
    multiply_add(s, 3, 5, 7);
    d.run(200);
    ASSERT_EQ(s.examine("result"), bits(22, 48));
    s.set("c_in", bits(9, 48));
    d.run(99);
    EXPECT_EQ(s.examine("result"), bits(22, 48));
    EXPECT_EQ(s.examine("result_cascade_out"), bits(22, 48));
    d.run(1);
    EXPECT_EQ(s.examine("result"), bits(24, 48));
    EXPECT_EQ(s.examine("result_cascade_out"), bits(24, 48));
    // The product's sign reaches the multiplier-sign cascade output the same way.
    s.set("b_in", bits(0x3FFFF, 18));  // -1
    d.run(99);
    EXPECT_EQ(s.examine("multsign_cascade_out"), "0");
    d.run(1);
    EXPECT_EQ(s.examine("multsign_cascade_out"), "1");
    EXPECT_EQ(s.examine("result"), bits(9 - 3, 48));
}

// A change that lasts 50 ps never reaches the outputs; one of 150 ps does,
// 100 ps late, for its 150 ps.
TEST(SliceTiming, ShortPulsesAreRejected) {
    PrimCells d;
    SliceUnderTest s(d, 1);
    multiply_add(s, 3, 5, 7);
    d.run(300);
    s.set("c_in", bits(100, 48));
    d.run(50);
    s.set("c_in", bits(7, 48));
    for (int step = 0; step < 6; ++step) {
        d.run(25);
        ASSERT_EQ(s.examine("result"), bits(22, 48)) << "at +" << 75 + 25 * step;
    }
    s.set("c_in", bits(100, 48));
    d.run(150);
    s.set("c_in", bits(7, 48));
    EXPECT_EQ(s.examine("result"), bits(115, 48));  // since +100
    d.run(99);
    EXPECT_EQ(s.examine("result"), bits(115, 48));
    d.run(1);
    EXPECT_EQ(s.examine("result"), bits(22, 48));
}

// ---- Warnings of the datapath ---------------------------------------------------------------

// X = 11 with the multiplier in use: an undefined first adder input, with
// the warning on every run; lane slice #5 adds the joined operands instead.
TEST(SliceWarnings, ConcatenatedOperandsNeedTheMultiplierOff) {
    PrimCells d;
    d.run(1);
    d.reports();
    SliceUnderTest s1(d, 1), s5(d, 5);
    for (SliceUnderTest* s : {&s1, &s5}) {
        multiply_add(*s, 1, 2, 0);
        s->set("op_mode", "0000011");  // X = the joined operands, Y = Z = 0
    }
    d.run(200);
    EXPECT_EQ(s1.examine("result"), std::string(48, 'X'));
    EXPECT_EQ(s5.examine("result"), bits((uint64_t{1} << 18) | 2, 48));
    std::vector<std::string> warnings = texts(d.reports());
    ASSERT_FALSE(warnings.empty());
    for (const auto& w : warnings) EXPECT_EQ(w, std::string(image::kConcatenationWarning));
    EXPECT_EQ(warnings[0].size(), 150u);
    // Again on the next run that meets the case.
    s1.set("b_in", bits(3, 18));
    d.run(200);
    EXPECT_FALSE(texts(d.reports()).empty());
}

// Carry select 010: the first and third warnings once per instance, the
// second on every run of the process that multiplies; none while the
// multiplier-sign cascade input is 'X'. The process reads the flags it sets,
// so setting them runs it once more in the next delta cycle.
TEST(SliceWarnings, CarryCascadeSelect) {
    PrimCells d;
    SliceUnderTest s(d, 2);
    multiply_add(s, 1, 1, 0);
    s.set("multsign_cascade_in", "X");
    s.set("carry_cascade_in", "1");
    d.run(200);
    d.reports();
    s.set("carry_in_select", "010");
    d.run(200);
    EXPECT_TRUE(texts(d.reports()).empty());

    s.set("multsign_cascade_in", "1");
    d.run(200);
    const std::vector<std::string> first = texts(d.reports());
    // The second again when the flags change: that run multiplies too.
    const std::vector<std::string> want{std::string(image::kCascadeWarning1), std::string(image::kCascadeWarning2),
                                        std::string(image::kCascadeWarning3), std::string(image::kCascadeWarning2)};
    EXPECT_EQ(first, want);

    // Only the second again, on the next run (another multiplication): the
    // flags keep the others quiet.
    s.set("op_mode", "0000101");
    d.run(200);
    EXPECT_EQ(texts(d.reports()), std::vector<std::string>{std::string(image::kCascadeWarning2)});
    // Outside a multiplication: nothing.
    s.set("op_mode", "0110000");
    d.run(200);
    EXPECT_TRUE(texts(d.reports()).empty());
}

// ---- The mode legality check ------------------------------------------------------------------

// The mode check's warnings among the reports.
std::vector<std::string> check_warnings(PrimCells& d) { return texts(d.reports(), std::string(image::kCheckLead)); }

struct CheckedSlice {
    PrimCells& d;
    SliceUnderTest s;
    std::string prefix;
    CheckedSlice(PrimCells& design, int index)
        : d(design), s(design, index), prefix("s" + std::to_string(index) + "_") {}

    int32_t code() {
        uint8_t v[4];
        char error[256];
        EXPECT_EQ(velta_host_examine(d.handle(), (prefix + "mode_code").c_str(), v, 4, error, sizeof error), 0) << error;
        int32_t c;
        memcpy(&c, v, 4);
        return c;
    }
    bool valid() {
        uint8_t v = 0;
        char error[256];
        EXPECT_EQ(velta_host_examine(d.handle(), (prefix + "mode_valid").c_str(), &v, 1, error, sizeof error), 0)
            << error;
        return v != 0;
    }
    std::string invalid() { return s.examine("mode_invalid"); }
    void mode(uint32_t op_mode, uint32_t select, const char* alu = "0000") {
        s.set("op_mode", bits(op_mode, 7));
        s.set("carry_in_select", bits(select, 3));
        s.set("alu_mode", alu);
        d.run(1);
    }
};

// Entries of the combined table by kind, in table order.
std::vector<uint32_t> entries(bool legal) {
    std::vector<uint32_t> out;
    const std::vector<uint32_t> table = image::combined_table();
    for (size_t e = 0; e < table.size(); ++e) {
        if ((image::kCombinedCodes[e] > 0) == legal) out.push_back(table[e]);
    }
    return out;
}

// The code an entry of the combined table drives.
int32_t code_of(uint32_t combination) {
    const std::vector<uint32_t> table = image::combined_table();
    const size_t e = std::find(table.begin(), table.end(), combination) - table.begin();
    const int16_t code = image::kCombinedCodes[e];
    return code > 0 ? code : -code;
}

uint32_t unlisted_combination() {
    for (uint32_t c = 1023; c > 0; --c) {
        if (LegalityTracker::verdict(c >> 3, c & 7, 0).outcome == LegalityTracker::Outcome::Unlisted) return c;
    }
    return 0;
}

std::string combined_warning(uint32_t c, bool illegal) {
    const std::string om = bits(c >> 3, 7), cs = bits(c & 7, 3);
    if (illegal) {
        return std::string(image::kCheckLead) + om + std::string(image::kIllegalCombined[0]) + cs +
               std::string(image::kIllegalCombined[1]) + std::string(image::kIllegalCombined[2]);
    }
    return std::string(image::kCheckLead) + om + std::string(image::kUnlistedCombined[0]) + cs +
           std::string(image::kUnlistedCombined[1]) + std::string(image::kUnlistedCombined[2]);
}

// Nothing is classified before the check is enabled at 100010 ps; then the
// present combination is, at once.
TEST(SliceModeCheck, EnabledAt100010) {
    PrimCells d;
    CheckedSlice c(d, 1);
    const uint32_t illegal = entries(false)[0];
    c.mode(illegal >> 3, illegal & 7);
    d.run(kCheckEnable - 100);
    EXPECT_TRUE(check_warnings(d).empty());
    EXPECT_TRUE(c.valid());
    EXPECT_EQ(c.code(), image::kModeCodeInitial);
    d.run(200);
    std::vector<Report> reports;
    for (const Report& r : d.reports()) {
        if (r.text.compare(0, image::kCheckLead.size(), image::kCheckLead) == 0) reports.push_back(r);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].time, kCheckEnable);
    EXPECT_EQ(reports[0].severity, "warning");
    EXPECT_EQ(reports[0].text, combined_warning(illegal, true));
    EXPECT_EQ(reports[0].text.size(), 115u);
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(c.code(), code_of(illegal));
}

// The outcomes in sequence: each run of illegal or unlisted combinations
// reports only its first member; a legal one re-arms the check.
TEST(SliceModeCheck, OutcomesCodesAndWarnings) {
    PrimCells d;
    CheckedSlice c(d, 1);
    multiply_add(c.s, 3, 5, 7);
    d.run(kCheckEnable + 100);
    d.reports();
    const std::vector<uint32_t> legal = entries(true), illegal = entries(false);

    // Legal (the shortcut): valid, nothing reported, the code unchanged.
    EXPECT_TRUE(c.valid());
    EXPECT_EQ(c.invalid(), "0");
    const int32_t before = c.code();

    // An illegal entry: its code, one warning, not valid; mode-invalid kept.
    c.mode(illegal[3] >> 3, illegal[3] & 7);
    EXPECT_EQ(check_warnings(d), std::vector<std::string>{combined_warning(illegal[3], true)});
    EXPECT_EQ(c.code(), code_of(illegal[3]));
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(c.invalid(), "0");
    EXPECT_NE(c.code(), before);
    // The pattern matches are 'X' while the mode is not valid.
    d.run(100);
    EXPECT_EQ(c.s.examine("pattern_detect"), "X");
    EXPECT_EQ(c.s.examine("pattern_b_detect"), "X");

    // Another illegal entry: its code, no warning.
    c.mode(illegal[7] >> 3, illegal[7] & 7);
    EXPECT_TRUE(check_warnings(d).empty());
    EXPECT_EQ(c.code(), code_of(illegal[7]));
    EXPECT_FALSE(c.valid());

    // Unlisted after an illegal one: -1 and nothing else.
    const uint32_t unlisted = unlisted_combination();
    c.mode(unlisted >> 3, unlisted & 7);
    EXPECT_TRUE(check_warnings(d).empty());
    EXPECT_EQ(c.code(), -1);
    EXPECT_EQ(c.invalid(), "0");
    EXPECT_FALSE(c.valid());

    // A legal entry: its code, valid, mode-invalid '0'; the check re-armed.
    c.mode(legal[5] >> 3, legal[5] & 7);
    EXPECT_TRUE(check_warnings(d).empty());
    EXPECT_EQ(c.code(), code_of(legal[5]));
    EXPECT_TRUE(c.valid());
    EXPECT_EQ(c.invalid(), "0");

    // Unlisted after a legal one: -1, mode-invalid '1', not valid, one warning.
    c.mode(unlisted >> 3, unlisted & 7);
    const std::vector<std::string> w = check_warnings(d);
    EXPECT_EQ(w, std::vector<std::string>{combined_warning(unlisted, false)});
    EXPECT_EQ(w.empty() ? 0 : w[0].size(), 94u);
    EXPECT_EQ(c.code(), -1);
    EXPECT_EQ(c.invalid(), "1");
    EXPECT_FALSE(c.valid());

    // A metavalue matches no entry: unlisted, and the check is not armed.
    c.s.set("op_mode", "01101X1");
    d.run(1);
    EXPECT_TRUE(check_warnings(d).empty());
    EXPECT_EQ(c.code(), -1);

    // ALU-mode bits 3:2 = 10 check nothing: the valid flag stays as it is.
    c.mode(legal[5] >> 3, legal[5] & 7, "1000");
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(c.code(), -1);
}

// The logic functions check the operation mode alone, without codes.
TEST(SliceModeCheck, LogicFunctions) {
    PrimCells d;
    CheckedSlice c(d, 1);
    d.run(kCheckEnable + 100);
    d.reports();
    const std::vector<uint32_t> table = image::operation_mode_table();
    uint32_t legal = 0, illegal = 0;
    for (size_t e = table.size(); e-- > 0;) (image::kOperationModeLegal[e] ? legal : illegal) = table[e];
    uint32_t unlisted = 127;
    while (std::find(table.begin(), table.end(), unlisted) != table.end()) --unlisted;
    const int32_t code = c.code();

    c.mode(illegal, 0, "0100");
    const std::string lead(image::kCheckLead);
    std::vector<std::string> w = check_warnings(d);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0], lead + bits(illegal, 7) + std::string(image::kIllegalOperationMode[0]) +
                        std::string(image::kIllegalOperationMode[1]));
    EXPECT_EQ(w[0].size(), 95u);
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(c.code(), code);

    c.mode(legal, 0, "1100");
    EXPECT_TRUE(check_warnings(d).empty());
    EXPECT_TRUE(c.valid());

    c.mode(unlisted, 0, "1101");
    w = check_warnings(d);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0], lead + bits(unlisted, 7) + std::string(image::kUnlistedOperationMode[0]) +
                        std::string(image::kUnlistedOperationMode[1]));
    EXPECT_EQ(w[0].size(), 93u);
    EXPECT_EQ(c.code(), -1);
    EXPECT_EQ(c.invalid(), "1");
}

// Every combination with the plain carry input is classified: legal by the
// shortcut or a legal entry, or illegal; none is left unlisted.
TEST(SliceModeCheck, TablesCoverThePlainCarryInput) {
    for (uint32_t op_mode = 0; op_mode < 128; ++op_mode) {
        EXPECT_NE(LegalityTracker::verdict(op_mode, 0, 0).outcome, LegalityTracker::Outcome::Unlisted) << op_mode;
    }
    // The operand cores' modes are legal: multiply(-add), add of the third
    // operand alone, subtraction alike.
    for (const char* op_mode : {"0110101", "0000101", "0110000", "0000000", "0110011", "0001100"}) {
        for (uint32_t alu : {0u, 3u}) {
            EXPECT_EQ(LegalityTracker::verdict(std::stoul(op_mode, nullptr, 2), 0, alu).outcome,
                      LegalityTracker::Outcome::Legal)
                << op_mode;
        }
    }
}

// ---- Time zero --------------------------------------------------------------------------------

// A settings error is reported once, at time zero, as an error of 30
// characters; only the alternative design's lane slice #3 holds one.
TEST(SliceTimeZero, SettingsErrorReportedOnce) {
    for (const char* design : {"prim_cells", "prim_cells_alt"}) {
        SCOPED_TRACE(design);
        PrimCells d(design);
        d.run(kCheckEnable + 1000);
        std::vector<Report> errors;
        for (const Report& r : d.reports()) {
            if (r.severity == "error") errors.push_back(r);
        }
        if (std::string(design) == "prim_cells") {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].time, 0u);
        EXPECT_EQ(errors[0].text, std::string(image::kSettingsErrorText));
        EXPECT_EQ(errors[0].text.size(), 30u);
    }
}

// ---- Registers ---------------------------------------------------------------------------------

// With the clock inversion '1' the registers capture on the slice clock's
// falling edge. Lane slice #4 of the alternative design multiplies its
// first-operand register (reset value 0x2ABCDEEF, low 25 bits 0xBCDEEF) by
// the second operand.
TEST(SliceRegisters, ClockInversionCapturesOnTheFallingEdge) {
    PrimCells d("prim_cells_alt");
    SliceUnderTest s(d, 4);
    const int64_t reg_low = signed_field(0x2ABCDEEF & 0x1FFFFFF, 25);
    s.set("clock_inversion", "1");
    s.set("clk", "1");
    d.run(10);
    multiply_add(s, 0, 3, 0);
    s.set("in_mode", "00001");  // the first operand from register 1
    s.set("rst_a", "1");
    d.run(200);
    const std::string before = s.examine("result");
    s.set("clk", "0");  // internal clock rises
    d.run(200);
    EXPECT_EQ(s.examine("result"), bits(reg_low * 3, 48));
    EXPECT_NE(before, s.examine("result"));
}

// Global set/reset loads the set values without a clock; a rising edge while
// it is 'X', or with a reset of 'X', changes nothing.
TEST(SliceRegisters, SetResetAndMetavalueControls) {
    PrimCells d("prim_cells_alt");
    SliceUnderTest s(d, 4);
    multiply_add(s, 0, 1, 0);
    s.set("in_mode", "10001");  // both multiplier operands from their registers
    s.set("clk", "0");
    d.run(200);
    s.set("gsr", "1");
    d.run(200);
    s.set("gsr", "0");
    d.run(200);
    // The set values' low 25 and 18 bits, both negative numbers.
    const int64_t a_set = signed_field(0x1234567, 25), b_set = signed_field(0x2F0F0, 18);
    EXPECT_EQ(s.examine("result"), bits(static_cast<uint64_t>(a_set * b_set), 48));

    auto edge = [&] {
        s.set("clk", "1");
        d.run(200);
        s.set("clk", "0");
        d.run(200);
    };
    s.set("rst_a", "X");
    s.set("rst_b", "1");
    s.set("gsr", "X");
    edge();
    EXPECT_EQ(s.examine("result"), bits(static_cast<uint64_t>(a_set * b_set), 48));
    s.set("gsr", "L");  // copied as '0': the registers work
    edge();
    const int64_t b_reset = signed_field(0x15555, 18);
    EXPECT_EQ(s.examine("result"), bits(static_cast<uint64_t>(a_set * b_reset), 48));
    s.set("gsr", "H");  // copied as '1': the set values again
    d.run(200);
    EXPECT_EQ(s.examine("result"), bits(static_cast<uint64_t>(a_set * b_set), 48));
    s.set("gsr", "0");
    d.run(1);
}

// ---- Pattern detection ------------------------------------------------------------------------

// A metavalue in the result makes both matches '0' (not 'X') while the mode
// is valid; the result's known values match as usual.
TEST(SliceDetection, MetavaluesInTheResultClearTheMatches) {
    PrimCells d;
    SliceUnderTest s(d, 1);
    s.set("op_mode", "0110000");  // Z = C
    s.set("alu_mode", "0000");
    s.set("c_in", bits(5, 48));
    d.run(200);
    EXPECT_EQ(s.examine("pattern_detect"), "1");  // bits 47:46 = 00
    EXPECT_EQ(s.examine("pattern_b_detect"), "0");
    s.set("c_in", std::string(47, '1') + "0");
    d.run(200);
    EXPECT_EQ(s.examine("pattern_detect"), "0");
    EXPECT_EQ(s.examine("pattern_b_detect"), "1");  // bits 47:46 = 11
    s.set("c_in", std::string(47, '1') + "X");
    d.run(200);
    EXPECT_NE(s.examine("result").find('X'), std::string::npos);
    EXPECT_EQ(s.examine("pattern_detect"), "0");
    EXPECT_EQ(s.examine("pattern_b_detect"), "0");
}

// ---- Feedback through the result ------------------------------------------------------------

// Z from the result shifted right by 17: the loop settles where the result
// reproduces itself.
TEST(SliceFeedback, ShiftedResultSettles) {
    PrimCells d;
    SliceUnderTest s(d, 1);
    const uint64_t c = 0x123456789ABC;
    s.set("c_in", bits(c, 48));
    s.set("op_mode", "0111100");  // Z = C, Y = C
    d.run(200);
    EXPECT_EQ(s.examine("result"), bits(2 * c, 48));
    s.set("op_mode", "1101100");  // Z = result >> 17, Y = C
    d.run(300);
    // p = (p >> 17) + c
    uint64_t p = 2 * c;
    for (int i = 0; i < 8; ++i) p = (p >> 17) + c;
    EXPECT_EQ(s.examine("result"), bits(p, 48));
    EXPECT_EQ(p, (p >> 17) + c);
}

}  // namespace
