/*
 * Builds the slice model's settings from the values the design image holds, predicts the mode
 * legality check's verdict and valid flag from the image's tables, and drives one prefixed slice
 * instance through the host. `apply` puts a `SliceInputs` on the ports through `set`, which skips
 * any port whose forced text has not changed, and `compare` reads the outputs back as std_logic
 * text against a `SliceOutputs`. The result is a list of differences, skipping any output the
 * model leaves unknown.
 */
#include "tests/primitives/slice_driver.h"

#include <sstream>

namespace prim_test {

namespace image = velta::prim::image;
using slice_model::Logic;

namespace {

// Reads a binary text most significant character first: each character doubles the value and adds
// one only for '1', so "101" gives 5 and 'X', 'U' or '0' all count as zero bits. Texts longer than
// 64 characters lose their leading bits.
uint64_t number(const std::string& s) {
    uint64_t v = 0;
    for (char c : s) v = v * 2 + (c == '1');
    return v;
}

// Only the low 8 bits of the parsed text are kept.
uint8_t literal(const char* s) { return static_cast<uint8_t>(number(s)); }

}  // namespace

// Each text setting is copied as it stands and paired with the image literal it is compared with,
// so the model matches texts exactly. Numeric settings (pattern, mask, register set and reset
// values) are parsed with `number`, so any metavalue in them becomes a 0 bit.
slice_model::SliceSettings model_settings(SliceVariant v, const image::SliceSettings& settings) {
    slice_model::SliceSettings m;
    m.first_operand_source = settings.first_operand_source;
    m.first_operand_source_literal =
        std::string(image::takes_cascade_first_operand(v) ? image::kCascade : image::kDirect);
    m.first_operand_from_cascade = image::takes_cascade_first_operand(v);
    m.second_operand_source = settings.second_operand_source;
    m.second_operand_source_literal = std::string(image::kDirect);
    m.multiplier_use = settings.multiplier_use;
    m.multiplier_off_literal = std::string(image::kMultiplyOff);
    m.multiplier_on_literal = std::string(image::kMultiplyOn);
    m.concatenated_first_adder_input = image::concatenates_operands(v);
    m.segment_mode = settings.segment_mode;
    m.two_segment_literal = std::string(image::kTwoSegments);
    m.four_segment_literal = std::string(image::kFourSegments);
    m.pattern_source = settings.pattern_source;
    m.pattern_source_literal = std::string(image::kPatternFromSetting);
    m.pattern = number(settings.pattern);
    m.mask_source = settings.mask_source;
    m.mask_source_literals = {std::string(image::kMaskFromSetting), std::string(image::kMaskFromThird),
                              std::string(image::kMaskRounding1), std::string(image::kMaskRounding2)};
    m.mask = number(settings.mask);
    m.auto_reset = settings.auto_reset;
    m.auto_reset_on_match_literal = std::string(image::kAutoResetOnMatch);
    m.auto_reset_on_mismatch_literal = std::string(image::kAutoResetOnMismatch);
    m.pattern_detect_use = settings.pattern_detect_use;
    m.pattern_detect_use_literal = std::string(image::kDetectOn);
    m.overflow_without_pattern_detect_use = image::plain_overflow(v);
    m.first_operand_register_set = number(settings.first_operand_register_set);
    m.first_operand_register_reset = number(settings.first_operand_register_reset);
    m.second_operand_register_set = number(settings.second_operand_register_set);
    m.second_operand_register_reset = number(settings.second_operand_register_reset);
    // Constants: zero but for the undefined X case 4, which the tests keep
    // away from (it is all 'X'), and the all-ones sign extension.
    m.sign_extension_constant = number(std::string(48, image::kAllOnesFill));
    // The case literals are copied in the image's order, so the index the model's first match
    // finds is the image's case number minus one.
    for (int k = 0; k < 4; ++k) m.first_adder_input_literals[k] = literal(image::kXCases[k]);
    for (int k = 0; k < 4; ++k) m.second_adder_input_literals[k] = literal(image::kYCases[k]);
    for (int k = 0; k < 8; ++k) m.third_adder_input_literals[k] = literal(image::kZCases[k]);
    for (int k = 0; k < 8; ++k) m.carry_source_literals[k] = literal(image::kCarryCases[k]);
    m.carry_select_product_literal = literal(image::kProductIdleSelect);
    m.sign_extension_literal = literal(image::kExtendZ);
    m.multiplier_sign_literal = literal(image::kExtendZ);
    m.carry_out_operation_literal = literal(image::kMultiplyLowBits);
    m.carry_out_alu_literal = literal(image::kArithmeticAluBits);
    m.second_valid = image::kSecondValidInitial;
    return m;
}

// ---- Legality ------------------------------------------------------------------------

LegalityTracker::Verdict LegalityTracker::verdict(uint32_t op_mode, uint32_t carry_select, uint32_t alu_mode) {
    // Bits 3:2 of the ALU mode choose the check. For the first selector the key is operation mode
    // shifted left three places with the carry select in the low bits, e.g. operation mode 5 and
    // carry select 2 give 42. The other two selectors look up the operation mode alone, and any
    // further selector gives None. The static tables are built once, on the first call that
    // reaches them.
    const uint32_t check = alu_mode >> 2;
    if (check == literal(image::kCheckSelectors[0])) {
        // Only the low four operation-mode bits take part here, so any value of the top three bits
        // passes with code 0.
        if ((((op_mode & 15) << 3) | carry_select) == literal(image::kCheckShortcut)) return {Outcome::Legal, 0};
        static const std::vector<uint32_t> table = image::combined_table();
        for (size_t e = 0; e < table.size(); ++e) {
            if (table[e] != (op_mode << 3 | carry_select)) continue;
            const int16_t c = image::kCombinedCodes[e];
            // A positive entry code means legal and a negative one illegal, and the returned code
            // is its magnitude. A zero entry code counts as illegal with code 0.
            return {c > 0 ? Outcome::Legal : Outcome::Illegal, c > 0 ? c : -c};
        }
        return {Outcome::Unlisted, -1};
    }
    if (check == literal(image::kCheckSelectors[1]) || check == literal(image::kCheckSelectors[2])) {
        static const std::vector<uint32_t> table = image::operation_mode_table();
        for (size_t e = 0; e < table.size(); ++e) {
            if (table[e] == op_mode) return {image::kOperationModeLegal[e] ? Outcome::Legal : Outcome::Illegal, 0};
        }
        return {Outcome::Unlisted, -1};
    }
    return {Outcome::None, 0};
}

// Legal sets both flags and Illegal clears both. An unlisted combination clears them only while
// armed, so it leaves the valid flag alone until a legal combination has armed the check. None
// changes nothing.
LegalityTracker::Outcome LegalityTracker::classify(uint32_t op_mode, uint32_t carry_select, uint32_t alu_mode) {
    const Outcome outcome = verdict(op_mode, carry_select, alu_mode).outcome;
    switch (outcome) {
    case Outcome::Legal:
        armed_ = valid_ = true;
        break;
    case Outcome::Illegal:
        valid_ = armed_ = false;
        break;
    case Outcome::Unlisted:
        if (armed_) armed_ = valid_ = false;
        break;
    case Outcome::None: break;
    }
    return outcome;
}

// ---- Driving a slice ------------------------------------------------------------------

void SliceUnderTest::set(const std::string& port, const std::string& value) {
    // Forcing is skipped when the cached text is unchanged, which holds only while nothing but
    // this object forces these ports. "gsr" is the one port used without the instance prefix.
    auto it = forced_.find(port);
    if (it != forced_.end() && it->second == value) return;
    forced_[port] = value;
    d_.force((port == "gsr" ? port : prefix_ + port).c_str(), value);
}

// Each width passed to `bits` is the port's width, so the forced text has exactly as many
// characters as the port has elements.
void SliceUnderTest::apply(const slice_model::SliceInputs& in) {
    auto bit = [](bool b) { return std::string(1, b ? '1' : '0'); };
    set("a_in", bits(in.first_operand, 30));
    set("a_cascade_in", bits(in.first_operand_cascade, 30));
    set("alu_mode", bits(in.alu_mode, 4));
    set("b_in", bits(in.second_operand, 18));
    set("b_cascade_in", bits(in.second_operand_cascade, 18));
    set("c_in", bits(in.third_operand, 48));
    set("carry_cascade_in", bit(in.carry_cascade));
    set("carry_in", bit(in.carry));
    set("carry_in_select", bits(in.carry_input_select, 3));
    set("ce_a1", bit(in.clock_enable_1));
    set("ce_a2", bit(in.clock_enable_2));
    set("ce_preadd", bit(in.pre_adder_register_enable));
    set("ce_alu_mode", bit(in.alu_mode_register_enable));
    set("ce_b1", bit(in.clock_enable_5));
    set("ce_b2", bit(in.clock_enable_6));
    set("ce_c", bit(in.third_operand_register_enable));
    set("ce_carry_in", bit(in.carry_input_register_enable));
    set("ce_ctrl", bit(in.control_register_enable));
    set("ce_d", bit(in.fourth_operand_register_enable));
    set("ce_in_mode", bit(in.input_mode_register_enable));
    set("ce_product", bit(in.product_register_enable));
    set("ce_result", bit(in.result_register_enable));
    set("clk", bit(in.clock));
    set("d_in", bits(in.fourth_operand, 25));
    set("in_mode", bits(in.input_mode, 5));
    set("multsign_cascade_in", bit(in.multiplier_sign_cascade));
    set("op_mode", bits(in.operation_mode, 7));
    set("result_cascade_in", bits(in.result_cascade, 48));
    set("rst_a", bit(in.first_operand_register_reset));
    set("rst_carry", bit(in.carry_registers_reset));
    set("rst_alu_mode", bit(in.alu_mode_register_reset));
    set("rst_b", bit(in.second_operand_register_reset));
    set("rst_c", bit(in.third_operand_register_reset));
    set("rst_ctrl", bit(in.control_register_reset));
    set("rst_d", bit(in.fourth_operand_register_reset));
    set("rst_in_mode", bit(in.input_mode_register_reset));
    set("rst_product", bit(in.product_register_reset));
    set("rst_result", bit(in.result_register_reset));
    set("gsr", bit(in.global_set_reset));
}

// Outputs the model leaves empty or unknown are skipped, so a fully unknown expectation always
// returns "".
std::string SliceUnderTest::compare(const slice_model::SliceOutputs& want) {
    std::ostringstream diff;
    auto word = [&](const char* port, const std::optional<uint64_t>& v, int width) {
        if (!v) return;
        // The comparison is on text, so any metavalue the slice shows counts as a difference
        // against the expected '0'/'1' string.
        const std::string got = examine(port), expected = bits(*v, width);
        if (got != expected) diff << port << " " << got << " expected " << expected << "; ";
    };
    auto one = [&](const char* port, Logic v) {
        if (v == Logic::unknown) return;
        const std::string got = examine(port);
        if (got != std::string(1, slice_model::logic_char(v))) {
            diff << port << " " << got << " expected " << slice_model::logic_char(v) << "; ";
        }
    };
    word("a_cascade_out", want.first_operand_cascade, 30);
    word("b_cascade_out", want.second_operand_cascade, 18);
    one("carry_cascade_out", want.carry_cascade);
    {
        // `carry_out` is read once and checked element by element, since the model often expects
        // only some of its four bits.
        const std::string got = examine("carry_out");
        for (int k = 0; k < 4; ++k) {
            const Logic v = want.carry[k];
            // The text is leftmost bit 3 first, so bit k is character 3 - k, e.g. bit 0 is the
            // last character.
            if (v != Logic::unknown && got[3 - k] != slice_model::logic_char(v)) {
                diff << "carry_out bit " << k << " " << got[3 - k] << " expected " << slice_model::logic_char(v)
                     << "; ";
            }
        }
    }
    one("multsign_cascade_out", want.multiplier_sign_cascade);
    one("overflow", want.overflow);
    word("result", want.result, 48);
    one("pattern_b_detect", want.inverse_pattern_detect);
    one("pattern_detect", want.pattern_detect);
    word("result_cascade_out", want.result_cascade, 48);
    one("underflow", want.underflow);
    // The differences are joined with "; " in port order.
    return diff.str();
}

}  // namespace prim_test
