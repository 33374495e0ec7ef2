// Arithmetic model of the 48-bit multiply-accumulate slice, written from the
// slice's described behaviour (operand selection, multiplier, adder inputs,
// ALU, segmented adder and carries, pattern detection and its history), not
// from the compiled processes. Tests drive a slice and this model with the
// same inputs and compare the settled outputs.
//
// Conventions:
// - Every vector is (width-1 downto 0); a value's bit k is element k counted
//   from the right, so bit width-1 is the leftmost element. The 48-element
//   pattern and mask settings follow the same rule: their leftmost element is
//   bit 47, whatever range the design passes them with.
// - Inputs are two-valued. Outputs can still hold 'X' where the slice drives
//   it on purpose (the carry output's three low elements, the pattern
//   matches while the mode is not valid, overflow and underflow without the
//   pattern-detect history in use, ...). Logic::x stands for that 'X'.
// - "Unknown" is different: the model cannot tell what the slice shows,
//   because it depends on a value the model does not have (a target that
//   keeps its last value when no literal matches, a register before it was
//   first set or reset, a feedback loop through the result that does not
//   settle on one value). Wide outputs are then empty optionals and one-bit
//   outputs Logic::unknown; tests skip them.
//
// The slice is combinational from its inputs to its outputs: every optional
// pipeline register is bypassed. Its only state is the first register of
// each operand pair (only ever set or reset, and selectable as a multiplier
// operand) and the four pattern-detect registers that overflow, underflow
// and the auto-reset flag read.
//
// Left out: the warnings the slice reports, and the mode legality check's
// classification, which rests on the design's own tables and on the history
// of modes; the caller supplies its verdict (SliceInputs::mode_valid). The
// outputs are the settled values; each port follows 100 time units later.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace slice_model {

// Port widths.
constexpr int kFirstOperandWidth = 30;
constexpr int kSecondOperandWidth = 18;
constexpr int kThirdOperandWidth = 48;
constexpr int kFourthOperandWidth = 25;
constexpr int kAluModeWidth = 4;
constexpr int kCarryInputSelectWidth = 3;
constexpr int kInputModeWidth = 5;
constexpr int kOperationModeWidth = 7;
constexpr int kResultWidth = 48;
constexpr int kCarryWidth = 4;
// Internal widths: the multiplier's operands and its product.
constexpr int kMultiplierFirstWidth = 25;
constexpr int kProductWidth = 43;

constexpr uint64_t low_bits(int width) { return width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1; }

// One std_logic value as the model sees it.
enum class Logic : uint8_t {
    zero,     // '0'
    one,      // '1'
    x,        // 'X', driven by the slice's own rules
    unknown,  // the model cannot tell (see the file comment)
};

inline Logic logic_of(bool b) { return b ? Logic::one : Logic::zero; }
char logic_char(Logic v);  // '0', '1', 'X' or '?' for unknown
std::ostream& operator<<(std::ostream& os, Logic v);

// Everything the slice's behaviour depends on that an instance fixes: its
// text settings, the texts and literals they and the mode inputs are
// compared with, and the constants the multiplexers select. A test of a
// design fills the fields from that design's own constants. The defaults
// describe a plain slice to start hand-worked cases from: operands taken
// directly, the multiplier in use, one 48-bit adder, pattern and mask from
// their settings, no auto-reset, the pattern-detect history in use; every
// case table in binary counting order, the product constants and adder
// constants zero, the sign-extension constant all ones, the single literals
// naming carry-input select 111 (product constant), Z field 100 (sign paths),
// operation-mode bits 0101 and ALU-mode bits 00 (carry output).
struct SliceSettings {
    // --- Text settings and the texts they are compared with. Two texts are
    // equal only when they have the same length and the same characters.

    // First operand: a match makes the first-operand input the operand; with
    // first_operand_from_cascade (one variant) a match takes the
    // first-operand cascade input instead. No match: the operand never gets a
    // value (unknown).
    std::string first_operand_source = "direct";
    std::string first_operand_source_literal = "direct";
    bool first_operand_from_cascade = false;
    // Second operand: a match takes the second-operand input; no match leaves
    // it unknown. The second-operand cascade input is never used.
    std::string second_operand_source = "direct";
    std::string second_operand_source_literal = "direct";

    // Multiplier use: equal to the "off" text, the product is the constant
    // multiplier_off_product. The "on" text is what the first adder input's
    // fourth case asks for before it selects its constant.
    std::string multiplier_use = "multiply";
    std::string multiplier_off_literal = "none";
    std::string multiplier_on_literal = "multiply";
    // One variant's fourth first-adder-input case is the effective first and
    // second operands joined (30 & 18 elements), with no text comparison.
    bool concatenated_first_adder_input = false;

    // Segment mode: equal to the two-segment text, the adder splits at bit
    // 24; equal to the four-segment text, at bits 12, 24 and 36. Either one
    // also switches the multiplier off. Anything else: one 48-bit adder.
    std::string segment_mode = "whole";
    std::string two_segment_literal = "pairs";
    std::string four_segment_literal = "quarts";

    // Pattern: the pattern setting when the pattern source equals its text,
    // else the third operand.
    std::string pattern_source = "setting";
    std::string pattern_source_literal = "setting";
    uint64_t pattern = 0;  // 48 bits

    // Mask, by the first of these texts the mask source equals: the mask
    // setting; the third operand; rounding mask 1 (not third operand, shifted
    // left by 1); rounding mask 2 (shifted left by 2). No match: unknown.
    std::string mask_source = "mask";
    std::array<std::string, 4> mask_source_literals{"mask", "c", "round_shifted1", "round_shifted2"};
    uint64_t mask = 0;  // 48 bits

    // Auto-reset: equal to the "on match" text, a set pattern-detect register
    // resets the result group at the next edge; equal to the "on mismatch"
    // text, a pattern-detect register that just fell from '1' to '0' does.
    std::string auto_reset = "no_reset";
    std::string auto_reset_on_match_literal = "reset_match";
    std::string auto_reset_on_mismatch_literal = "reset_not_match";

    // Pattern-detect use: overflow and underflow come from the pattern-detect
    // history only when this equals its text; otherwise they are 'X'. Two
    // variants make no comparison and always give 'X'
    // (overflow_without_pattern_detect_use).
    std::string pattern_detect_use = "detect";
    std::string pattern_detect_use_literal = "detect";
    bool overflow_without_pattern_detect_use = false;

    // --- Inversion settings: each input is xored with its setting first.
    uint64_t alu_mode_inversion = 0;        // 4 bits
    bool carry_input_inversion = false;
    bool clock_inversion = false;           // '1': registers load on the slice clock's falling edge
    uint64_t input_mode_inversion = 0;      // 5 bits
    uint64_t operation_mode_inversion = 0;  // 7 bits

    // --- Values of the first register of each operand pair: on global
    // set/reset and on its own reset (the only ways it ever changes).
    uint64_t first_operand_register_set = 0;     // 30 bits
    uint64_t first_operand_register_reset = 0;   // 30 bits
    uint64_t second_operand_register_set = 0;    // 18 bits
    uint64_t second_operand_register_reset = 0;  // 18 bits

    // --- Constants the datapath selects.
    uint64_t first_operand_gate = 0;              // 25 bits: multiplier first operand when input-mode bit 1 is '1'
    uint64_t multiplier_off_product = 0;          // 43 bits
    uint64_t carry_select_product = 0;            // 43 bits: effective product when the carry-input select equals carry_select_product_literal
    uint64_t first_adder_input_case_1 = 0;        // 48 bits
    uint64_t first_adder_input_case_4 = 0;        // 48 bits
    uint64_t second_adder_input_constant = 0;     // 48 bits: its cases 1 and 2
    uint64_t third_adder_input_case_1 = 0;        // 48 bits
    uint64_t sign_extension_constant = low_bits(48);        // 48 bits: second adder input case 3 when not copying the multiplier-sign cascade input
    uint64_t carry_vector_constant = 0;           // 48 bits: the ALU's carry vector when ALU-mode bit 2 is '1'
    uint64_t auto_reset_carry_output = 0;         // 4 bits: carry output while the auto-reset flag is true

    // --- Mode literals. A mode field is compared with its case literals in
    // order and the first equal one decides; no equal literal leaves the
    // target at its last value (unknown to the model).
    std::array<uint8_t, 4> first_adder_input_literals{0, 1, 2, 3};   // operation-mode bits 1:0
    std::array<uint8_t, 4> second_adder_input_literals{0, 1, 2, 3};  // operation-mode bits 3:2
    std::array<uint8_t, 8> third_adder_input_literals{0, 1, 2, 3, 4, 5, 6, 7};  // operation-mode bits 6:4
    std::array<uint8_t, 8> carry_source_literals{0, 1, 2, 3, 4, 5, 6, 7};       // carry-input select
    uint8_t carry_select_product_literal = 7;  // carry-input select (3 bits)
    uint8_t sign_extension_literal = 4;       // operation-mode bits 6:4: Y case 3 copies the multiplier-sign cascade input
    uint8_t multiplier_sign_literal = 4;      // operation-mode bits 6:4: the sign output passes the multiplier-sign cascade input
    uint8_t carry_out_operation_literal = 5;  // operation-mode bits 3:0 that make the carry output 'X'
    uint8_t carry_out_alu_literal = 0;         // ALU-mode bits 3:2 the carry output needs to be defined

    // --- Pattern-detection signals that no process drives: they keep the
    // design's initial values. Detection operands are 48 std_logic
    // characters, leftmost (bit 47) first; a metavalue in them can make the
    // matches '0'. second_valid false makes both matches 'X'.
    std::string first_detection_operand = std::string(48, '0');
    std::string second_detection_operand = std::string(48, '0');
    bool second_valid = true;
};

// The slice's input ports by role, in port order, two-valued. Vectors keep
// their low `width` bits; higher bits are ignored.
struct SliceInputs {
    uint64_t first_operand = 0;           // 30
    uint64_t first_operand_cascade = 0;   // 30
    uint64_t alu_mode = 0;                // 4
    uint64_t second_operand = 0;          // 18
    uint64_t second_operand_cascade = 0;  // 18
    uint64_t third_operand = 0;           // 48
    bool carry_cascade = false;
    bool carry = false;
    uint64_t carry_input_select = 0;  // 3
    // Clock enables, in port order. Only the result register enable changes
    // anything the model shows (the pattern-detect registers load under it);
    // every other register is bypassed and unread.
    bool clock_enable_1 = false;
    bool clock_enable_2 = false;
    bool pre_adder_register_enable = false;
    bool alu_mode_register_enable = false;
    bool clock_enable_5 = false;
    bool clock_enable_6 = false;
    bool third_operand_register_enable = false;
    bool carry_input_register_enable = false;
    bool control_register_enable = false;
    bool fourth_operand_register_enable = false;
    bool input_mode_register_enable = false;
    bool product_register_enable = false;
    bool result_register_enable = false;
    bool clock = false;
    // The fourth operand reaches only the pre-adder, whose sum is read by
    // nothing but an unused register: it changes no output.
    uint64_t fourth_operand = 0;  // 25
    uint64_t input_mode = 0;      // 5
    bool multiplier_sign_cascade = false;
    uint64_t operation_mode = 0;  // 7
    uint64_t result_cascade = 0;  // 48
    // Resets, in port order. The first- and second-operand register resets
    // load their registers' reset values; the result register reset clears
    // the pattern-detect registers; the others change no output.
    bool first_operand_register_reset = false;
    bool carry_registers_reset = false;
    bool alu_mode_register_reset = false;
    bool second_operand_register_reset = false;
    bool third_operand_register_reset = false;
    bool control_register_reset = false;
    bool fourth_operand_register_reset = false;
    bool input_mode_register_reset = false;
    bool product_register_reset = false;
    bool result_register_reset = false;

    // The primitive library's global set/reset signal.
    bool global_set_reset = false;
    // The mode legality check's current verdict. It comes from the design's
    // legality tables and from the history of modes, which the model does not
    // hold, so the caller supplies it. False makes both pattern matches 'X'.
    bool mode_valid = true;
};

// The slice's output ports by role, in port order, as they stand once the
// slice has settled (each port follows its internal value 100 time units
// later).
struct SliceOutputs {
    std::optional<uint64_t> first_operand_cascade;   // 30
    std::optional<uint64_t> second_operand_cascade;  // 18
    Logic carry_cascade = Logic::unknown;
    std::array<Logic, kCarryWidth> carry{Logic::unknown, Logic::unknown, Logic::unknown, Logic::unknown};  // [k] = bit k
    Logic multiplier_sign_cascade = Logic::unknown;
    Logic overflow = Logic::unknown;
    std::optional<uint64_t> result;  // 48
    Logic inverse_pattern_detect = Logic::unknown;
    Logic pattern_detect = Logic::unknown;
    std::optional<uint64_t> result_cascade;  // 48
    Logic underflow = Logic::unknown;
};

std::ostream& operator<<(std::ostream& os, const SliceOutputs& out);

// The pattern-detect registers, in the order the slice keeps them.
struct PatternHistory {
    Logic inverse_pattern = Logic::unknown;           // last loaded inverse-pattern match
    Logic previous_inverse_pattern = Logic::unknown;  // the one before
    Logic pattern = Logic::unknown;                   // last loaded pattern match
    Logic previous_pattern = Logic::unknown;          // the one before
};

class SliceModel {
public:
    explicit SliceModel(SliceSettings settings);

    const SliceSettings& settings() const { return settings_; }

    // The settled outputs for these inputs and the present state.
    SliceOutputs outputs(const SliceInputs& in) const;

    // One rising edge of the internal clock (the slice clock xored with the
    // clock inversion setting, see internal_clock) while `in` is applied and
    // settled: the registers see the controls and the pattern matches of
    // `in`. With the global set/reset high the registers take their set
    // values instead, whatever the clock does.
    void rising_edge(const SliceInputs& in);

    // What the global set/reset does to the state: every register takes its
    // set value. (outputs() applies it by itself while the input is high.)
    void global_set_reset();

    // The level the registers watch for a given slice clock level.
    bool internal_clock(bool slice_clock) const { return slice_clock != settings_.clock_inversion; }

    const PatternHistory& history() const { return state_.history; }

private:
    struct State {
        std::optional<uint64_t> first_operand_register;   // first register of the first-operand pair
        std::optional<uint64_t> second_operand_register;  // first register of the second-operand pair
        PatternHistory history;
    };

    SliceOutputs evaluate(const SliceInputs& in, const State& state) const;
    State after_global_set_reset() const;
    Logic auto_reset_flag(const PatternHistory& h) const;

    SliceSettings settings_;
    State state_;
};

}  // namespace slice_model
