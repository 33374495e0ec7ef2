// The values the design image holds for the primitive cells: the settings
// of the five slice variants, the case literals of the slice's multiplexers,
// its constants and message texts, the tables of its mode legality check,
// the truth tables of the two lookup-table variants and the initial values
// of the cells' signals and variables.
//
// They are design data. primitives/description.cpp puts them into the image
// and the tests read them from here; the snapshot libraries read them only
// from the image. docs/primitives.md gives the reasons for each choice.
// Values spelled as strings are std_logic characters, left element first
// (the element stored first), or plain text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "primitives/check_codes.h"
#include "primitives/variants.h"

namespace velta::prim::image {

// ---- String settings and the literals they are compared with -----------------

inline constexpr std::string_view kDirect = "DIRECT";        // operand from its own input
inline constexpr std::string_view kCascade = "CASCADE";      // first operand from the cascade input
inline constexpr std::string_view kMultiplyOn = "PRODUCTS";  // multiplier in use
inline constexpr std::string_view kMultiplyOff = "SKIP";     // multiplier out of use
inline constexpr std::string_view kWholeSegment = "WHOLE";   // one 48-bit adder
inline constexpr std::string_view kTwoSegments = "DUALS";    // two 24-bit adders
inline constexpr std::string_view kFourSegments = "QUARTS";  // four 12-bit adders
inline constexpr std::string_view kPatternFromSetting = "SETTING";
inline constexpr std::string_view kMaskFromSetting = "BITS";
inline constexpr std::string_view kMaskFromThird = "T";
inline constexpr std::string_view kMaskRounding1 = "INVERT_SHIFT_1";
inline constexpr std::string_view kMaskRounding2 = "INVERT_SHIFT_2";
inline constexpr std::string_view kAutoResetOff = "DISABLED";
inline constexpr std::string_view kAutoResetOnMatch = "CLEAR_MATCH";
inline constexpr std::string_view kAutoResetOnMismatch = "CLEAR_UNMATCHED";
inline constexpr std::string_view kDetectOn = "DETECT";

static_assert(kDirect.size() == 6 && kCascade.size() == 7 && kMultiplyOn.size() == 8 && kMultiplyOff.size() == 4);
static_assert(kWholeSegment.size() == 5 && kTwoSegments.size() == 5 && kFourSegments.size() == 6);
static_assert(kPatternFromSetting.size() == 7 && kMaskFromSetting.size() == 4 && kMaskFromThird.size() == 1);
static_assert(kMaskRounding1.size() == 14 && kMaskRounding2.size() == 14);
static_assert(kAutoResetOff.size() == 8 && kAutoResetOnMatch.size() == 11 && kAutoResetOnMismatch.size() == 15);
static_assert(kDetectOn.size() == 6);

// The pattern and the mask, 48 BIT values each, bit 47 first. The pattern is
// zero; the mask hides bits 45 to 0, so the pattern matches while bits 47 and
// 46 of the result are both '0' and the inverse pattern while both are '1':
// with the history, overflow and underflow of a 47-bit signed result.
inline constexpr std::string_view kPatternBits = "000000000000000000000000000000000000000000000000";
inline constexpr std::string_view kMaskBits = "001111111111111111111111111111111111111111111111";
static_assert(kPatternBits.size() == 48 && kMaskBits.size() == 48);
// The multiplier lanes' slices #3 and #4 test the low bits of their product
// for zero (the sticky bit of the rounding): #3 its bits 16..0, #4 its bits
// 4..0 (the product's bits 21..17); the mask hides every other bit.
inline constexpr std::string_view kLaneLowMaskBits = "111111111111111111111111111111100000000000000000";
inline constexpr std::string_view kLaneHighMaskBits = "111111111111111111111111111111111111111111100000";
static_assert(kLaneLowMaskBits.size() == 48 && kLaneHighMaskBits.size() == 48);

// Every register of the slice takes all '0' on global set/reset and on reset.
constexpr char kRegisterSetValue = '0';
constexpr char kRegisterResetValue = '0';

// The string settings of a slice variant and its pattern and mask (48 '0'
// and '1' characters, bit 47 first). The floating-point builds hold
// slice_settings(v): the operands from their own inputs (lane slice #4's
// first operand from the cascade input), the multiplier in use (not in lane
// slice #5), one 48-bit adder, pattern and mask from their settings, no
// automatic reset, pattern detection in use. A test design may hold others.
struct SliceSettings {
    std::string first_operand_source;
    std::string second_operand_source;
    std::string multiplier_use;
    std::string segment_mode;
    std::string pattern_source;
    std::string mask_source;
    std::string auto_reset;
    std::string pattern_detect_use;
    std::string pattern;
    std::string mask;
    // The first register of each operand pair: its set and its reset value.
    std::string first_operand_register_set;
    std::string first_operand_register_reset;
    std::string second_operand_register_set;
    std::string second_operand_register_reset;
    // The settings-error flag of the instance data: nonzero makes the slice
    // report its settings as invalid once at time zero.
    bool settings_error = false;
};

inline SliceSettings slice_settings(SliceVariant v) {
    SliceSettings s;
    s.first_operand_source = takes_cascade_first_operand(v) ? kCascade : kDirect;
    s.second_operand_source = kDirect;
    s.multiplier_use = concatenates_operands(v) ? kMultiplyOff : kMultiplyOn;
    s.segment_mode = kWholeSegment;
    s.pattern_source = kPatternFromSetting;
    s.mask_source = kMaskFromSetting;
    s.auto_reset = kAutoResetOff;
    s.pattern_detect_use = kDetectOn;
    s.pattern = kPatternBits;
    s.mask = v == SliceVariant::LaneLow ? kLaneLowMaskBits : v == SliceVariant::LaneHigh ? kLaneHighMaskBits : kMaskBits;
    s.first_operand_register_set = std::string(30, kRegisterSetValue);
    s.first_operand_register_reset = std::string(30, kRegisterResetValue);
    s.second_operand_register_set = std::string(18, kRegisterSetValue);
    s.second_operand_register_reset = std::string(18, kRegisterResetValue);
    return s;
}

// The inversion settings of every variant: nothing inverted.
inline constexpr std::string_view kAluModeInversion = "0000";
inline constexpr std::string_view kCarryInInversion = "0";
inline constexpr std::string_view kClockInversion = "0";
inline constexpr std::string_view kInputModeInversion = "00000";
inline constexpr std::string_view kOperationModeInversion = "0000000";

// ---- Case literals of the slice's multiplexers --------------------------------
//
// The operation mode is Z (bits 6:4), Y (bits 3:2) and X (bits 1:0).

// First adder input X: zero, the product, the slice's own result, and the
// first and second operands concatenated.
inline constexpr const char* kXCases[4] = {"00", "01", "10", "11"};
// Second adder input Y: zero (00 and 01, the product's partner in X), the
// multiplier-sign extension (all '1' outside the extension mode), the third
// operand.
inline constexpr const char* kYCases[4] = {"00", "01", "10", "11"};
// Third adder input Z: zero, result cascade input, result, third operand,
// result (extension mode), result cascade input >> 17, result >> 17 twice.
inline constexpr const char* kZCases[8] = {"000", "001", "010", "011", "100", "101", "110", "111"};
// The extension mode: Z = 100 fills Y = 10 with the multiplier-sign cascade
// input, and the multiplier-sign value is taken from that input.
inline constexpr const char* kExtendZ = "100";
// Carry-input select: carry input, not sign of result cascade input, carry
// cascade input, sign of result cascade input, carry cascade output, not
// sign of result, product-sign carry, sign of result.
inline constexpr const char* kCarryCases[8] = {"000", "001", "010", "011", "100", "101", "110", "111"};
// The carry-input select that rounds the slice's own result: the product
// takes no part (the effective product is zero).
inline constexpr const char* kProductIdleSelect = "111";
// The carry-input select of the cascade warnings: the carry cascade input.
inline constexpr const char* kCascadeCarrySelect = "010";
// The operation mode that the first cascade warning accepts: extension mode
// with Y = 10 and X = 00.
inline constexpr const char* kExtendOperationMode = "1001000";
// Operation-mode bits 3:0 of a multiplication (X = 01, Y = 01): its carry out
// is undefined, and the second cascade warning names it.
inline constexpr const char* kMultiplyLowBits = "0101";
// ALU-mode bits 3:2 of the arithmetic functions: only they carry out.
inline constexpr const char* kArithmeticAluBits = "00";

// ---- Constants ---------------------------------------------------------------

inline std::string fill(uint32_t n, char c) { return std::string(n, c); }

// The gated first and fourth operands are zero; so are the product of a
// multiplier out of use, the idle effective product, the zero inputs of the
// adder and the carry vector of the logic functions.
constexpr char kZeroFill = '0';
// X = 11 with the multiplier in use gives an undefined first adder input.
constexpr char kUndefinedFill = 'X';
// Y = 10 outside the extension mode: all '1'.
constexpr char kAllOnesFill = '1';

// ---- Texts ---------------------------------------------------------------------

inline constexpr std::string_view kSettingsErrorText = "The slice settings are invalid";
inline constexpr std::string_view kConcatenationWarning =
    "Slice operation mode selects the concatenated first and second operands as first adder input, while the "
    "multiplier is in use; that input is undefined.";
inline constexpr std::string_view kCascadeWarning1 =
    "Slice carry select takes the carry cascade input while one cascade input is not '0' and the operation mode "
    "does not extend the result with the multiplier sign; the carry and multiplier-sign cascade inputs must come "
    "from one slice below.";
inline constexpr std::string_view kCascadeWarning2 =
    "Slice carry select takes the carry cascade input while the operation mode multiplies; the carry from the "
    "slice below has no meaning for the product, so the slice result may be in error.";
inline constexpr std::string_view kCascadeWarning3 =
    "Slice carry select takes the carry cascade input with the multiplier-sign cascade input in use; check that "
    "the slice below drives both of its cascade outputs from the very same result.";
static_assert(kSettingsErrorText.size() == 30 && kConcatenationWarning.size() == 150);
static_assert(kCascadeWarning1.size() == 236 && kCascadeWarning2.size() == 185 && kCascadeWarning3.size() == 184);

// The mode legality check's warnings: pieces around the operation mode (OM)
// and carry select (CS) strings.
inline constexpr std::string_view kCheckLead = "Slice mode check: operation mode \"";
// Unlisted combination, arithmetic functions: lead, OM, then these, CS between
// the first and the second.
inline constexpr std::string_view kUnlistedCombined[3] = {"\", carry select: \"", "\" form a combination",
                                                          " not listed."};
// Unlisted combination, logic functions: lead, OM, then these.
inline constexpr std::string_view kUnlistedOperationMode[2] = {"\" in logic ALU mode ",
                                                               "is a combination not listed here"};
// Illegal combination, arithmetic functions: lead, OM, first, CS, second, third.
inline constexpr std::string_view kIllegalCombined[3] = {"\", carry select \"", "\": the combination is",
                                                         " illegal; slice result undefined."};
// Illegal combination, logic functions: lead, OM, then these.
inline constexpr std::string_view kIllegalOperationMode[2] = {"\" in a logic ALU mode",
                                                              " is illegal; result is undefined."};
static_assert(kCheckLead.size() == 34);
static_assert(kUnlistedCombined[0].size() == 18 && kUnlistedCombined[1].size() == 20 &&
              kUnlistedCombined[2].size() == 12);
static_assert(kUnlistedOperationMode[0].size() == 20 && kUnlistedOperationMode[1].size() == 32);
static_assert(kIllegalCombined[0].size() == 17 && kIllegalCombined[1].size() == 21 &&
              kIllegalCombined[2].size() == 33);
static_assert(kIllegalOperationMode[0].size() == 21 && kIllegalOperationMode[1].size() == 33);

// ---- Mode legality check ---------------------------------------------------------
//
// ALU-mode bits 3:2 choose the check: 00 (the arithmetic functions) the
// combined check of operation mode and carry select, 01 and 11 (the logic
// functions) the operation-mode check; 10 is no function and is not checked.
inline constexpr const char* kCheckSelectors[3] = {"00", "01", "11"};
// A multiplication (X = 01, Y = 01) with the plain carry input is legal
// whatever Z holds: operation-mode bits 3:0 and carry select, compared as one
// 7-element value.
inline constexpr const char* kCheckShortcut = "0101000";

// The 7-bit operation mode and 3-bit carry select as std_logic strings.
inline std::string bits(uint32_t value, int width) {
    std::string s;
    for (int i = width - 1; i >= 0; --i) s += (value >> i) & 1 ? '1' : '0';
    return s;
}

// The legality of a combination in an arithmetic function, the rule from
// which the combined table is drawn:
// - a multiplication with the plain carry input (the shortcut) is legal;
// - X selects the product exactly when Y selects its partner (01);
// - Z = 111 is reserved, and Z = 100 goes only with Y = 10;
// - a carry from the result cascade input's sign (001, 011) needs Z to read
//   the result cascade input (001, 101); a carry from the slice's own result
//   or carry cascade (100, 101, 111) needs Z or X to read the result
//   (Z 010, 100, 110, or X 10); the product-sign carry (110) needs the product.
inline bool combined_legal(uint32_t op_mode, uint32_t select) {
    const uint32_t z = op_mode >> 4, y = (op_mode >> 2) & 3, x = op_mode & 3;
    if (x == 1 && y == 1 && select == 0) return true;
    if ((x == 1) != (y == 1)) return false;
    if (z == 7 || (z == 4 && y != 2)) return false;
    switch (select) {
    case 1:
    case 3: return z == 1 || z == 5;
    case 4:
    case 5:
    case 7: return z == 2 || z == 4 || z == 6 || x == 2;
    case 6: return x == 1;
    default: return true;
    }
}

// The legality of an operation mode in a logic function: the product takes
// no part (X not 01, Y 00 or 10), and Z gives zero, the result cascade input,
// the result or the third operand.
inline bool logic_legal(uint32_t op_mode) {
    const uint32_t z = op_mode >> 4, y = (op_mode >> 2) & 3, x = op_mode & 3;
    return x != 1 && (y == 0 || y == 2) && z <= 3;
}

// Draws a table from candidates in priority order: entry k takes the next
// candidate of entry k's kind (legal or illegal) not taken yet.
template <class Legal>
std::vector<uint32_t> draw_table(const std::vector<uint32_t>& candidates, const std::vector<bool>& kinds,
                                 Legal legal) {
    std::vector<uint32_t> table;
    size_t next[2] = {0, 0};
    for (bool want : kinds) {
        size_t& at = next[want];
        while (legal(candidates.at(at)) != want) ++at;
        table.push_back(candidates[at++]);
    }
    return table;
}

// The combined table, entry by entry, as operation mode (7 bits) << 3 |
// carry select. Candidates in priority order: carry select ascending, then
// operation mode ascending; the shortcut's combinations are left out, since
// the shortcut decides them first.
inline std::vector<uint32_t> combined_table() {
    std::vector<uint32_t> candidates;
    for (uint32_t select = 0; select < 8; ++select) {
        for (uint32_t op_mode = 0; op_mode < 128; ++op_mode) {
            if (select == 0 && (op_mode & 15) == 5) continue;
            candidates.push_back(op_mode << 3 | select);
        }
    }
    std::vector<bool> kinds;
    for (int16_t code : kCombinedCodes) kinds.push_back(code > 0);
    return draw_table(candidates, kinds, [](uint32_t c) { return combined_legal(c >> 3, c & 7); });
}

// The operation-mode table: operation modes in ascending order.
inline std::vector<uint32_t> operation_mode_table() {
    std::vector<uint32_t> candidates;
    for (uint32_t op_mode = 0; op_mode < 128; ++op_mode) candidates.push_back(op_mode);
    return draw_table(candidates, std::vector<bool>(std::begin(kOperationModeLegal), std::end(kOperationModeLegal)),
                      logic_legal);
}

// ---- Initial values ------------------------------------------------------------------

// The global set/reset signal starts (and stays, unless a host drives it) at
// '0', so the cells run normally.
constexpr char kGlobalSetResetInitial = '0';
// The mode check starts armed, with the last classification taken as legal,
// so pattern detection works before the check is enabled and the first
// illegal combination after that is reported. The mode code starts at 0: no
// entry matched yet.
constexpr bool kCheckArmedInitial = true;
constexpr bool kCheckValidInitial = true;
constexpr int32_t kModeCodeInitial = 0;
// The signals that no process drives: the second valid signal true and the
// two detection operands zero, so that pattern detection compares the ALU
// result itself.
constexpr bool kSecondValidInitial = true;

// ---- Lookup tables ------------------------------------------------------------------

// Truth tables of the two lookup-table variants, entry 31 first: the first
// is the odd parity of the address, the second its majority (three or more
// of the five inputs '1').
inline std::string parity_table() {
    std::string s;
    for (int k = 31; k >= 0; --k) s += __builtin_popcount(static_cast<unsigned>(k)) & 1 ? '1' : '0';
    return s;
}
inline std::string majority_table() {
    std::string s;
    for (int k = 31; k >= 0; --k) s += __builtin_popcount(static_cast<unsigned>(k)) >= 3 ? '1' : '0';
    return s;
}

inline std::string lut_table(LutVariant v) { return v == LutVariant::First ? parity_table() : majority_table(); }

// ---- Flip-flop -------------------------------------------------------------------------

// The signals no process of the flip-flop drives: the value global set/reset
// loads, and the clock, data and reset inversions.
constexpr char kFlipFlopInitialValue = '0';
constexpr char kFlipFlopClockInversion = '0';
constexpr char kFlipFlopDataInversion = '0';
constexpr char kFlipFlopResetInversion = '0';

}  // namespace velta::prim::image
