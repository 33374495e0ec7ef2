// The primitive cells as a design describes them: units, literal pools, the
// package area and the global set/reset signal. The values come from
// primitives/image_data.h; docs/primitives.md gives the reasons.
#include "primitives/description.h"

#include <array>
#include <functional>
#include <map>

#include "frame/fkern_numbers.h"
#include "primitives/numbering.h"
#include "primitives/slice_pool.h"
#include "primitives/slice_signals.h"

namespace velta::prim {
namespace {

using namespace velta::design;
using image::SliceVariant;

// Builds a descending range n - 1 downto 0, so vec(48) spans elements 47 down to 0; width_type
// turns a width of 1 into std_logic instead.
Type vec(int32_t n) { return Type::downto(n - 1, 0); }
Bytes str(std::string_view s) { return text(std::string(s)); }
Bytes str(const std::string& s) { return text(s); }
// Gives n elements, each image::kZeroFill. Every internal signal, input port and zeroed field
// below starts from this value.
Bytes zeros(uint32_t n) { return sl_fill(n, image::kZeroFill); }
// Gives one byte: 0 for false, 1 for true.
Bytes boolean(bool b) { return Bytes{static_cast<uint8_t>(b)}; }
// BIT values ('0' and '1' as the bytes 0 and 1).
Bytes bit_values(std::string_view s) {
    // Any character other than '1' becomes 0, so "101" gives {1, 0, 1}. check_settings rejects
    // pattern and mask strings that hold anything but '0' and '1' before this is called on them.
    Bytes b;
    for (char c : s) b.push_back(c == '1');
    return b;
}

// Scans only the first five entries of image::kSliceVariants and returns the position of v.
// kSliceNumbers is read at this index, so its rows must follow the same variant order. A variant
// not found there falls back to index 0 and gets the first row's numbers.
int variant_index(SliceVariant v) {
    for (int i = 0; i < 5; ++i) {
        if (image::kSliceVariants[i] == v) return i;
    }
    return 0;
}

// ---- Export names ------------------------------------------------------------------

// The slice's process labels in process order.
const char* const kSliceProcesses[] = {
#define VELTA_SLICE_LABEL(label) #label,
    VELTA_SLICE_PROCESSES(VELTA_SLICE_LABEL)
#undef VELTA_SLICE_LABEL
};

// Per-variant numbering. The first label in kSliceProcesses gets first_process, and each later
// label gets the next number. The three subprogram numbers are passed to fkern::subprogram_name in
// describe_slice.
struct SliceNumbers {
    fkern::Region region;
    int first_process;
    int subprograms[3];  // X check, combined warning, operation-mode warning
};
// One row per variant in the order of VELTA_SLICE_SUBPROGRAMS. The variant and hash columns are
// dropped, so a row is found only by its position.
const SliceNumbers kSliceNumbers[] = {
#define VELTA_SLICE_NUMBERS(variant, hash, region, first, x, combined, op_mode) \
    {fkern::Region::region, first, {x, combined, op_mode}},
    VELTA_SLICE_SUBPROGRAMS(VELTA_SLICE_NUMBERS)
#undef VELTA_SLICE_NUMBERS
};

// Export numbering for the small cells. cell_export finds a row by exact unit and label text.
struct CellProcess {
    const char* unit;
    const char* label;
    int number;
    fkern::Region region;
};
const CellProcess kCellProcesses[] = {
#define VELTA_CELL_NUMBER(unit, label, number, region) {#unit, #label, number, fkern::Region::region},
    VELTA_CELL_PROCESSES(VELTA_CELL_NUMBER)
#undef VELTA_CELL_NUMBER
};

// Subprogram numbers for one LUT, keyed by the LUT's hash text. describe_lut compares that text
// with image::lut_hash.
struct LutNumbers {
    const char* hash;
    int mux8, mux4, mux4_last;
};
const LutNumbers kLutNumbers[] = {
#define VELTA_LUT_NUMBERS(hash, mux8, mux4, last) {#hash, mux8, mux4, last},
    VELTA_LUT_SUBPROGRAMS(VELTA_LUT_NUMBERS)
#undef VELTA_LUT_NUMBERS
};

// Linear search; the first row matching both unit and label supplies the region and number for
// fkern::execute_name. A cell process with no row throws DescriptionError instead of getting a
// name.
std::string cell_export(const std::string& unit, const std::string& label, fkern::Variant build) {
    for (const auto& p : kCellProcesses) {
        if (unit == p.unit && label == p.label) return fkern::execute_name(build, p.region, p.number);
    }
    throw DescriptionError("no process number for " + unit + "." + label);
}

// ---- The slice's literal pool ------------------------------------------------------

// The value of one entry of a variant's pool, for the variant's settings.
Bytes slice_literal(SliceVariant v, const image::SliceSettings& settings, const std::string& role) {
    using namespace image;
    using Value = std::function<Bytes(SliceVariant, const SliceSettings&)>;
    // Built once, on the first call, and shared by every variant afterwards. Each entry is a
    // function of the variant and the settings, so values that depend on them are still computed
    // per call, not frozen at build time.
    static const std::map<std::string, Value> values = [] {
        std::map<std::string, Value> m;
        // The bytes are captured by value, and the variant and settings are ignored. A role
        // assigned twice keeps the later value, because m[role] overwrites.
        auto constant = [&](const char* role, Bytes b) { m[role] = [b](SliceVariant, const SliceSettings&) { return b; }; };
        // A setting: its value, in every process that holds a copy.
        auto setting = [&](const char* role, std::string SliceSettings::*field) {
            // Captures a pointer to a SliceSettings member and reads it from the settings passed
            // at call time. The member's text becomes the literal.
            m[role] = [field](SliceVariant, const SliceSettings& s) { return str(s.*field); };
        };
        constant("settings_error_text", str(kSettingsErrorText));
        setting("a_source_setting", &SliceSettings::first_operand_source);
        // The only value in the pool that depends on the variant. It gives kCascade when the
        // variant takes its first operand from the cascade, otherwise kDirect. This matches the
        // input select_a_source reads.
        m["a_source_literal"] = [](SliceVariant v, const SliceSettings&) {
            return str(takes_cascade_first_operand(v) ? kCascade : kDirect);
        };
        // The first register of each operand pair holds the settings' values;
        // the second takes the plain set and reset values.
        m["a_reg1_set"] = [](SliceVariant, const SliceSettings& s) { return sl(s.first_operand_register_set); };
        // Widths come from the settings strings, which check_settings holds at 30 elements for the
        // first operand.
        m["a_reg1_reset"] = [](SliceVariant, const SliceSettings& s) { return sl(s.first_operand_register_reset); };
        constant("a_reg2_set", sl_fill(30, kRegisterSetValue));
        constant("a_reg2_reset", sl_fill(30, kRegisterResetValue));
        constant("a_gate_constant", zeros(25));
        setting("b_source_setting", &SliceSettings::second_operand_source);
        constant("b_source_literal", str(kDirect));
        m["b_reg1_set"] = [](SliceVariant, const SliceSettings& s) { return sl(s.second_operand_register_set); };
        m["b_reg1_reset"] = [](SliceVariant, const SliceSettings& s) { return sl(s.second_operand_register_reset); };
        constant("b_reg2_set", sl_fill(18, kRegisterSetValue));
        constant("b_reg2_reset", sl_fill(18, kRegisterResetValue));
        // Set and reset values of the registers with a data input.
        for (auto [name, width] : std::initializer_list<std::pair<const char*, uint32_t>>{
                 {"c_reg", 48}, {"d_reg", 25}, {"preadd_reg", 25}, {"in_mode_reg", 5}, {"product_reg", 43},
                 {"op_mode_reg", 7}, {"alu_mode_reg", 4}, {"carry_select_reg", 3}, {"carry_out_reg", 4},
                 {"result_reg", 48}}) {
            // Each register gives two roles; for example "c_reg" yields c_reg_set and c_reg_reset,
            // 48 elements each. The temporary std::string behind c_str() lives until the end of
            // the full expression, which covers the copy into the map key.
            constant((std::string(name) + "_set").c_str(), sl_fill(width, kRegisterSetValue));
            constant((std::string(name) + "_reset").c_str(), sl_fill(width, kRegisterResetValue));
        }
        constant("d_gate_constant", zeros(25));
        setting("mult_use_setting", &SliceSettings::multiplier_use);
        constant("mult_off_literal", str(kMultiplyOff));
        setting("mult_segment_setting", &SliceSettings::segment_mode);
        constant("mult_two_literal", str(kTwoSegments));
        constant("mult_four_literal", str(kFourSegments));
        constant("product_off_constant", zeros(43));
        constant("product_select_literal", sl(kProductIdleSelect));
        constant("product_constant", zeros(43));
        // Roles are numbered from 1, so x_case1 to x_case4 hold kXCases[0] to kXCases[3]. The y, z
        // and carry cases below follow the same scheme.
        for (int k = 0; k < 4; ++k) constant(("x_case" + std::to_string(k + 1)).c_str(), sl(kXCases[k]));
        constant("x_constant1", zeros(48));
        setting("x_use_setting", &SliceSettings::multiplier_use);
        constant("x_use_literal", str(kMultiplyOn));
        constant("x_constant4", sl_fill(48, kUndefinedFill));
        constant("x_warning_text", str(kConcatenationWarning));
        constant("extend_literal", sl(kExtendZ));
        constant("extend_constant", sl_fill(48, kAllOnesFill));
        for (int k = 0; k < 4; ++k) constant(("y_case" + std::to_string(k + 1)).c_str(), sl(kYCases[k]));
        constant("y_constant", zeros(48));
        for (int k = 0; k < 8; ++k) constant(("z_case" + std::to_string(k + 1)).c_str(), sl(kZCases[k]));
        constant("z_constant", zeros(48));
        constant("warn_select_literal", sl(kCascadeCarrySelect));
        constant("warn_op_mode_literal", sl(kExtendOperationMode));
        constant("warn_text1", str(kCascadeWarning1));
        constant("warn_multiply_literal", sl(kMultiplyLowBits));
        constant("warn_text2", str(kCascadeWarning2));
        constant("warn_text3", str(kCascadeWarning3));
        for (int k = 0; k < 8; ++k) constant(("carry_case" + std::to_string(k + 1)).c_str(), sl(kCarryCases[k]));
        constant("carry_vector_constant", zeros(48));
        // Every process that tests the segment mode holds the setting and
        // the literals it compares it with.
        for (const char* p : {"segment_link1", "carry_link1", "segment_link2", "carry_link2", "segment_link3",
                              "carry_link3", "check2", "check1", "check0"}) {
            // Each of the nine process names gets three roles; "check2", for example, gives
            // check2_setting, check2_two and check2_four. check3 is not in this list, so it gets
            // only the op and alu literals from the next loop.
            setting((std::string(p) + "_setting").c_str(), &SliceSettings::segment_mode);
            constant((std::string(p) + "_two").c_str(), str(kTwoSegments));
            constant((std::string(p) + "_four").c_str(), str(kFourSegments));
        }
        // Adds check0_op_literal to check3_alu_literal, eight roles in all.
        for (int b = 0; b < 4; ++b) {
            constant(("check" + std::to_string(b) + "_op_literal").c_str(), sl(kMultiplyLowBits));
            constant(("check" + std::to_string(b) + "_alu_literal").c_str(), sl(kArithmeticAluBits));
        }
        setting("auto_reset_setting", &SliceSettings::auto_reset);
        constant("auto_reset_match_literal", str(kAutoResetOnMatch));
        constant("auto_reset_mismatch_literal", str(kAutoResetOnMismatch));
        constant("multsign_literal", sl(kExtendZ));
        setting("pattern_source_setting", &SliceSettings::pattern_source);
        constant("pattern_source_literal", str(kPatternFromSetting));
        // The pattern and mask settings are stored as BIT bytes through bit_values, not as text
        // like the other settings.
        m["pattern_setting"] = [](SliceVariant, const SliceSettings& s) { return bit_values(s.pattern); };
        setting("mask_source_setting", &SliceSettings::mask_source);
        constant("mask_literal", str(kMaskFromSetting));
        constant("mask_third_literal", str(kMaskFromThird));
        constant("mask_round1_literal", str(kMaskRounding1));
        constant("mask_round2_literal", str(kMaskRounding2));
        m["mask_setting"] = [](SliceVariant, const SliceSettings& s) { return bit_values(s.mask); };
        setting("detect_use_setting", &SliceSettings::pattern_detect_use);
        constant("detect_use_literal", str(kDetectOn));
        for (int k = 0; k < 3; ++k) constant(("check_selector" + std::to_string(k + 1)).c_str(), sl(kCheckSelectors[k]));
        constant("check_shortcut", sl(kCheckShortcut));
        // Flattens combined_table() into one literal of 10 elements per entry. The value entry >>
        // 3 is written in 7 bits, followed by entry & 7 in 3 bits. For entry 43 that is bits(5, 7)
        // then bits(3, 3). Ten is also the width of the combined_mode field.
        Bytes combined;
        for (uint32_t entry : combined_table()) {
            Bytes e = sl(bits(entry >> 3, 7) + bits(entry & 7, 3));
            combined.insert(combined.end(), e.begin(), e.end());
        }
        constant("check_combined_table", combined);
        constant("check_combined_text1", str(kCheckLead));
        for (int k = 0; k < 3; ++k) {
            constant(("check_combined_text" + std::to_string(k + 2)).c_str(), str(kUnlistedCombined[k]));
        }
        Bytes op_modes;
        // Each operation-mode entry becomes 7 elements, the width of op_mode_eff, and the entries
        // are joined in table order.
        for (uint32_t entry : operation_mode_table()) {
            Bytes e = sl(bits(entry, 7));
            op_modes.insert(op_modes.end(), e.begin(), e.end());
        }
        constant("check_op_mode_table", op_modes);
        constant("check_op_mode_text1", str(kCheckLead));
        for (int k = 0; k < 2; ++k) {
            constant(("check_op_mode_text" + std::to_string(k + 2)).c_str(), str(kUnlistedOperationMode[k]));
        }
        // Every check and illegal text group starts with the shared kCheckLead as its text1; the
        // specific texts follow as text2 onward.
        constant("illegal_combined_text1", str(kCheckLead));
        for (int k = 0; k < 3; ++k) {
            constant(("illegal_combined_text" + std::to_string(k + 2)).c_str(), str(kIllegalCombined[k]));
        }
        constant("illegal_op_mode_text1", str(kCheckLead));
        for (int k = 0; k < 2; ++k) {
            constant(("illegal_op_mode_text" + std::to_string(k + 2)).c_str(), str(kIllegalOperationMode[k]));
        }
        constant("auto_reset_carry_out_constant", zeros(4));
        return m;
    }();
    // A role listed in kSliceRoles but missing here throws when describe_slice builds that
    // variant's literals.
    auto it = values.find(role);
    if (it == values.end()) throw DescriptionError("slice literal '" + role + "' has no value");
    return it->second(v, settings);
}

#define VELTA_SLICE_POOL_ROLE(unused, role) #role,
// Every role the pool macro lists, in its order. describe_slice emits one design literal per
// entry, so adding a role to the macro needs a matching value in slice_literal.
const char* const kSliceRoles[] = {VELTA_SLICE_POOL(VELTA_SLICE_POOL_ROLE, _)};
#undef VELTA_SLICE_POOL_ROLE

// ---- The slice's record -------------------------------------------------------------

// The ports and the internal signals of the input and output processes.
struct InputPort {
    const char* label;
    const char* port;
    int32_t width;
    const char* copy;
};
#define VELTA_SLICE_INPUT_ROW(label, port, width, copy, kind, inversion) {#label, #port, width, #copy},
const InputPort kInputs[] = {VELTA_SLICE_INPUTS(VELTA_SLICE_INPUT_ROW)};
#undef VELTA_SLICE_INPUT_ROW

// Output ports in slot order. They get no initial value, unlike the input ports.
struct OutputPort {
    const char* port;
    int32_t width;
};
#define VELTA_SLICE_OUTPUT_ROW(port, width) {#port, width},
const OutputPort kOutputs[] = {VELTA_SLICE_OUTPUT_PORTS(VELTA_SLICE_OUTPUT_ROW)};
#undef VELTA_SLICE_OUTPUT_ROW

// Pairs each internal output signal with the port it drives. output_values and output_drive in
// slice_process_specs are built from these rows.
struct OutputDrive {
    const char* internal;
    const char* port;
    int32_t width;
};
#define VELTA_SLICE_DRIVE_ROW(internal, port, width) {#internal, #port, width},
const OutputDrive kDrives[] = {VELTA_SLICE_OUTPUT_DRIVES(VELTA_SLICE_DRIVE_ROW)};
#undef VELTA_SLICE_DRIVE_ROW

// Width 1 is std_logic, so single-bit ports and signals are scalars; every wider width is a downto
// vector.
Type width_type(int32_t n) { return n == 1 ? Type::std_logic() : vec(n); }

// The signals of the slice in slot order. Every internal signal starts at
// '0' (all elements); gaps stand for signals no process touches.
void slice_signals(Unit& u) {
    // Slots are assigned in call order, so outputs come first, then inputs (each initialised to
    // zeros of its width), then the inversion signals.
    for (const auto& o : kOutputs) u.port(o.port, width_type(o.width));
    for (const auto& i : kInputs) u.port(i.port, width_type(i.width), zeros(i.width));
    // The inversion signals take their initial values from the image constants as text. The 0x670
    // gap reserves room before the input copies.
    u.signal("alu_mode_inversion", vec(4), sl(std::string(image::kAluModeInversion)))
        .signal("carry_in_inversion", Type::std_logic(), sl(std::string(image::kCarryInInversion)))
        .signal("clock_inversion", Type::std_logic(), sl(std::string(image::kClockInversion)))
        .signal("in_mode_inversion", vec(5), sl(std::string(image::kInputModeInversion)))
        .signal("op_mode_inversion", vec(7), sl(std::string(image::kOperationModeInversion)))
        .gap(0x670);
    // Declares a zero-initialised signal of the given width, as std_logic when the width is 1.
    auto sig = [&](const char* name, int32_t width) { u.signal(name, width_type(width), zeros(width)); };
    // The input copies in port order, the global set/reset copy after the
    // input-mode copy; then the internal outputs.
    for (const auto& i : kInputs) {
        sig(i.copy, i.width);
        // gsr_copy must sit right after in_mode_copy. The comparison uses std::string because
        // comparing two const char* values would only compare addresses.
        if (std::string(i.copy) == "in_mode_copy") sig("gsr_copy", 1);
    }
    for (const auto& o : kDrives) sig(o.internal, o.width);
    // Operands, registers and bypasses.
    sig("a_source", 30);
    sig("a_reg1", 30);
    sig("a_reg2", 30);
    sig("a_eff", 30);
    sig("a_cascade_value", 30);
    sig("b_source", 18);
    sig("b_reg1", 18);
    sig("b_reg2", 18);
    sig("b_eff", 18);
    sig("b_cascade_value", 18);
    sig("c_reg", 48);
    sig("c_eff", 48);
    // Unused room between c_eff and d_eff; removing or resizing this gap moves every later signal.
    u.gap(0x20);
    sig("d_eff", 25);
    sig("d_reg", 25);
    sig("in_mode_eff", 5);
    sig("in_mode_reg", 5);
    sig("d_gated", 25);
    sig("a_selected", 25);
    sig("preadd_sum", 25);
    sig("mult_a", 25);
    sig("preadd_reg", 25);
    sig("preadd_eff", 25);
    sig("mult_b", 18);
    sig("product", 43);
    sig("product_reg", 43);
    sig("product_eff", 43);
    sig("op_mode_reg", 7);
    sig("op_mode_eff", 7);
    sig("x_input", 48);
    sig("y_input", 48);
    sig("z_input", 48);
    sig("carry_select_reg", 3);
    sig("carry_select_eff", 3);
    sig("carry_in_reg", 1);
    sig("carry_in_eff", 1);
    sig("multsign_carry_reg", 1);
    sig("multsign_carry_eff", 1);
    sig("adder_carry_in", 1);
    sig("result_reg", 48);
    sig("result_eff", 48);
    u.gap(0x40);
    sig("mode_invalid", 1);
    u.gap(0x60);
    // mode_valid starts from kCheckValidInitial, the same constant that initialises the valid
    // field in slice_fields.
    u.signal("mode_valid", Type::boolean(), boolean(image::kCheckValidInitial));
    u.signal("second_valid", Type::boolean(), boolean(image::kSecondValidInitial));
    u.gap(0x30);
    sig("alu_mode_reg", 4);
    sig("alu_mode_eff", 4);
    sig("carry_cascade_value", 1);
    sig("carry_cascade_reg", 1);
    sig("carry_cascade_eff", 1);
    sig("segment_carry_out", 4);
    sig("carry_out_vector", 4);
    sig("carry_out_reg", 4);
    sig("carry_out_eff", 4);
    sig("carry_out_value", 4);
    sig("overflow_value", 1);
    sig("pattern_b_match", 1);
    sig("pattern_b_reg", 1);
    sig("pattern_b_reg_prev", 1);
    sig("pattern_match", 1);
    sig("pattern_reg", 1);
    sig("pattern_reg_prev", 1);
    sig("underflow_value", 1);
    sig("warning_flag1", 1);
    sig("warning_flag2", 1);
    sig("alu_result", 48);
    sig("detect_operand1", 48);
    sig("detect_operand2", 48);
    sig("product_sign_reg", 1);
    sig("multsign_eff", 1);
    sig("multsign_value", 1);
    // mode_code is the one integer signal, so its initial bytes come from int_bytes rather than
    // zeros.
    u.signal("mode_code", Type::integer(), int_bytes(image::kModeCodeInitial));
    sig("check_enable", 1);
    sig("multsign_extension", 48);
    sig("selected_carry", 1);
    u.signal("auto_reset", Type::boolean(), boolean(false));
    sig("pattern", 48);
    sig("mask", 48);
    sig("carry_vector", 48);
    sig("sum_vector", 48);
    sig("segment_sum0", 13);
    sig("segment_sum1", 13);
    sig("segment_sum2", 13);
    // The four segment sums are declared as 13, 13, 13 and 14 elements wide; only the last is
    // wider.
    sig("segment_sum3", 14);
    // Each of seg0 to seg2 gets a carry sum and two carry terms, each 2 elements wide and zeroed.
    // seg3 instead gets seg3_carry and seg3_top below.
    for (int k = 0; k < 3; ++k) {
        const std::string s = "seg" + std::to_string(k);
        u.signal(s + "_carry_sum", vec(2), zeros(2));
        u.signal(s + "_carry_term1", vec(2), zeros(2));
        u.signal(s + "_carry_term2", vec(2), zeros(2));
    }
    sig("seg3_carry", 2);
    u.gap(0x40);
    sig("seg3_top", 2);
    u.gap(0x40);
    sig("carry_link1", 1);
    sig("carry_link2", 1);
    sig("carry_link3", 1);
    sig("segment_link1", 1);
    sig("segment_link2", 1);
    sig("segment_link3", 1);
}

// The data area: the variables at their places in the record, the room
// between them left as unused fields.
void slice_fields(Unit& u, bool settings_error) {
    // Fields are laid out in call order, so each size fixes the offset of everything after it. For
    // example, widening majority from 48 moves xor_vector and every later field. Only the fields
    // given an initial value have one set here; settings_error is a single byte taken from the
    // settings flag.
    u.field("unused_constants", 0x294, 1)
        .field("spare_line", 4, 1)
        .field("unused_before_flag", 0x28, 1)
        .field("settings_error", 1, 1, Bytes{static_cast<uint8_t>(settings_error)})
        .field("majority", 48, 1, zeros(48))
        .field("unused_majority_range", 0x13, 1)
        .field("xor_vector", 48, 1, zeros(48))
        .field("unused_xor_range", 0x10, 1)
        .field("x_flag", 1, 1)
        .field("detect_vector1", 48, 1, zeros(48))
        .field("unused_detect1_range", 0x13, 1)
        .field("detect_vector2", 48, 1, zeros(48))
        .field("unused_detect2_range", 0x10, 1)
        .field("history", 4, 1, zeros(4))
        .field("check_line", 4, 1)
        .field("unused_check_locals", 0x28, 1)
        .field("armed", 1, 1, boolean(image::kCheckArmedInitial))
        .field("valid", 1, 1, boolean(image::kCheckValidInitial))
        .field("combined_mode", 10, 1, zeros(10))
        .field("unused_combined_range", 0x10, 1);
}

// What each process drives and reads, by label. Register processes read the
// global set/reset copy and the internal clock (whose net wakes them when
// it has an update function).
using ProcessSpec = std::function<void(Process&, SliceVariant)>;

// Maps each process label to a function that records, on the process, what it drives and what it
// reads. describe_slice runs these in kSliceProcesses order. The map's own order does not affect
// numbering.
std::map<std::string, ProcessSpec> slice_process_specs() {
    std::map<std::string, ProcessSpec> m;
    // Each driven signal is declared separately, and the reads are passed as one list.
    auto spec = [&](const char* label, std::vector<std::string> drives, std::vector<std::string> reads) {
        m[label] = [drives, reads](Process& p, SliceVariant) {
            for (const auto& s : drives) p.drives(s);
            p.reads(reads);
        };
    };
    // There are exactly 15 reg calls below, matching kSliceRegisters, which add_slice_clock_net
    // gives the clock net as its expected count. Adding or removing a register process means
    // changing that constant too.
    auto reg = [&](const char* label, std::vector<std::string> drives) {
        spec(label, std::move(drives), {"gsr_copy", "clk_internal"});
    };
    // Input processes.
    for (const auto& i : kInputs) {
        // One process per kInputs row; it copies the port into its internal copy. The row is
        // captured by value because the loop variable does not outlive the loop.
        m[i.label] = [i](Process& p, SliceVariant) { p.drives(i.copy).reads({i.port}); };
    }
    // The only slice process that reads the package signal; every register process reads the
    // resulting gsr_copy instead.
    m["copy_gsr"] = [](Process& p, SliceVariant) { p.drives("gsr_copy").reads_package(kGlobalSetReset); };
    spec("time_zero", {"check_enable"}, {});
    // Which copy is read depends on the variant, in the same way slice_literal picks
    // a_source_literal.
    m["select_a_source"] = [](Process& p, SliceVariant v) {
        p.drives("a_source").reads({image::takes_cascade_first_operand(v) ? "a_cascade_copy" : "a_copy"});
    };
    reg("a_registers", {"a_reg1", "a_reg2"});
    spec("a_bypass", {"a_eff"}, {"a_source"});
    spec("a_cascade", {"a_cascade_value"}, {"a_eff"});
    spec("a_select", {"a_selected"}, {"in_mode_eff", "a_reg1", "a_eff"});
    spec("select_b_source", {"b_source"}, {"b_copy"});
    reg("b_registers", {"b_reg1", "b_reg2"});
    spec("b_bypass", {"b_eff"}, {"b_source"});
    spec("b_cascade", {"b_cascade_value"}, {"b_eff"});
    spec("mult_b_select", {"mult_b"}, {"in_mode_eff", "b_reg1", "b_eff"});
    reg("c_register", {"c_reg"});
    spec("c_bypass", {"c_eff"}, {"c_copy"});
    reg("d_register", {"d_reg"});
    spec("d_bypass", {"d_eff"}, {"d_copy"});
    spec("d_gate", {"d_gated"}, {"in_mode_eff", "d_eff"});
    spec("preadd", {"preadd_sum"}, {"in_mode_eff", "a_selected", "d_gated"});
    reg("preadd_register", {"preadd_reg"});
    spec("preadd_bypass", {"preadd_eff"}, {"preadd_sum"});
    spec("mult_a_select", {"mult_a"}, {"a_selected"});
    reg("in_mode_register", {"in_mode_reg"});
    spec("in_mode_bypass", {"in_mode_eff"}, {"in_mode_copy"});
    spec("multiplier", {"product"}, {"mult_a", "mult_b"});
    reg("product_register", {"product_reg"});
    spec("product_select", {"product_eff"}, {"carry_select_eff", "product"});
    reg("op_mode_register", {"op_mode_reg"});
    spec("op_mode_bypass", {"op_mode_eff"}, {"op_mode_copy"});
    m["x_mux"] = [](Process& p, SliceVariant v) {
        p.drives("x_input").reads({"op_mode_eff", "product_eff", "result_eff"});
        // Variants that concatenate operands also read the a and b operands, so a change to either
        // wakes the x multiplexer.
        if (image::concatenates_operands(v)) p.reads({"a_eff", "b_eff"});
    };
    spec("multsign_extend", {"multsign_extension"}, {"op_mode_eff", "multsign_copy"});
    spec("y_mux", {"y_input"}, {"op_mode_eff", "multsign_extension", "c_eff"});
    spec("z_mux", {"z_input"}, {"op_mode_eff", "result_cascade_copy", "result_eff", "c_eff"});
    reg("alu_mode_register", {"alu_mode_reg"});
    spec("alu_mode_bypass", {"alu_mode_eff"}, {"alu_mode_copy"});
    reg("carry_select_register", {"carry_select_reg"});
    spec("carry_select_bypass", {"carry_select_eff"}, {"carry_select_copy"});
    // It reads the warning flags it drives, so their changes wake it too.
    spec("cascade_warnings", {"warning_flag1", "warning_flag2"},
         {"carry_select_eff", "multsign_copy", "op_mode_eff", "carry_cascade_copy", "warning_flag1", "warning_flag2"});
    reg("carry_in_register", {"carry_in_reg"});
    spec("carry_in_bypass", {"carry_in_eff"}, {"carry_in_copy"});
    reg("multsign_carry_register", {"multsign_carry_reg"});
    spec("multsign_carry_bypass", {"multsign_carry_eff"}, {"mult_a", "b_eff"});
    spec("carry_source", {"selected_carry"},
         {"carry_select_eff", "carry_in_eff", "result_cascade_copy", "carry_cascade_copy", "carry_cascade_eff",
          "result_eff", "multsign_carry_eff"});
    spec("gate_carry_in", {"adder_carry_in"}, {"alu_mode_eff", "selected_carry"});
    spec("alu_front", {"carry_vector", "sum_vector"}, {"alu_mode_eff", "x_input", "y_input", "z_input"});
    // Segment k reads the carry and sum vectors plus its carry input. Segment 0 takes
    // adder_carry_in; segment k > 0 takes carry_link k and segment_link k, which the link
    // processes made by step k - 1 drive. For k = 1: link_segment2 and link_carry2 are created
    // here, and seg1_carry_out drives part 2 of segment_carry_out.
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k), s = "seg" + n;
        std::vector<std::string> reads{"carry_vector", "sum_vector"};
        if (k == 0) {
            reads.push_back("adder_carry_in");
        } else {
            reads.push_back("carry_link" + n);
            reads.push_back("segment_link" + n);
        }
        spec(("segment" + n).c_str(), {"segment_sum" + n}, reads);
        if (k < 3) {
            spec((s + "_term1").c_str(), {s + "_carry_term1"}, {"carry_vector"});
            spec((s + "_term2").c_str(), {s + "_carry_term2"}, {"segment_sum" + n});
            spec((s + "_carry").c_str(), {s + "_carry_sum"}, {s + "_carry_term1", s + "_carry_term2"});
            // s and k are captured by value because they are loop locals. Segment k drives part 3
            // - k, so segment 0 lands at part 3.
            m[s + "_carry_out"] = [s, k](Process& p, SliceVariant) {
                p.drives_part("segment_carry_out", 3 - k, 1).reads({"alu_mode_eff", s + "_carry_sum"});
            };
            const std::string next = std::to_string(k + 1);
            spec(("link_segment" + next).c_str(), {"segment_link" + next}, {"segment_sum" + n});
            spec(("link_carry" + next).c_str(), {"carry_link" + next}, {"carry_vector"});
        }
    }
    m["segment3_carry"] = [](Process& p, SliceVariant) {
        p.drives_part("seg3_carry", 1, 1).reads({"segment_sum3"});
    };
    m["seg3_carry_out"] = [](Process& p, SliceVariant) {
        // Segment 3 drives part 0 of segment_carry_out, completing the four parts the loop began
        // at 3, 2 and 1.
        p.drives_part("segment_carry_out", 0, 1).reads({"alu_mode_eff", "seg3_carry"});
    };
    spec("carry_cascade", {"carry_cascade_value"}, {"seg3_carry"});
    m["segment3_top"] = [](Process& p, SliceVariant) { p.drives_part("seg3_top", 1, 1).reads({"segment_sum3"}); };
    spec("compose", {"alu_result"},
         {"alu_mode_eff", "segment_sum0", "segment_sum1", "segment_sum2", "segment_sum3"});
    // Creates carry_out_check3 down to carry_out_check0; check b drives part 3 - b of
    // carry_out_vector. The loop's direction has no effect, because entries are looked up by
    // label.
    for (int b = 3; b >= 0; --b) {
        m["carry_out_check" + std::to_string(b)] = [b](Process& p, SliceVariant) {
            p.drives_part("carry_out_vector", 3 - b, 1).reads({"op_mode_eff", "alu_mode_eff", "segment_carry_out"});
        };
    }
    spec("auto_reset_flag", {"auto_reset"}, {"pattern_reg", "pattern_reg_prev"});
    reg("carry_out_registers", {"carry_out_reg", "carry_cascade_reg"});
    spec("carry_out_bypass", {"carry_out_eff"}, {"carry_out_vector"});
    spec("carry_output_value", {"carry_out_value"}, {"carry_out_eff"});
    spec("carry_cascade_bypass", {"carry_cascade_eff"}, {"carry_cascade_value"});
    spec("multsign_select", {"multsign_value"}, {"op_mode_eff", "multsign_copy", "product_eff"});
    spec("multsign_bypass", {"multsign_eff"}, {"multsign_value"});
    reg("result_registers", {"result_reg", "product_sign_reg"});
    spec("result_bypass", {"result_eff"}, {"alu_result"});
    spec("pattern_source", {"pattern"}, {"c_eff"});
    spec("mask_source", {"mask"}, {"c_eff"});
    spec("detect_patterns", {"pattern_match", "pattern_b_match"},
         {"alu_result", "detect_operand1", "detect_operand2", "mode_valid", "second_valid", "mask", "pattern",
          "gsr_copy"});
    reg("pattern_registers", {"pattern_b_reg", "pattern_b_reg_prev", "pattern_reg", "pattern_reg_prev"});
    spec("overflow_flags", {"overflow_value", "underflow_value"},
         {"gsr_copy", "pattern_b_reg", "pattern_b_reg_prev", "pattern_reg", "pattern_reg_prev"});
    spec("mode_check", {"mode_invalid", "mode_code", "mode_valid"},
         {"op_mode_eff", "carry_select_eff", "alu_mode_eff", "check_enable"});
    {
        // The internal outputs and their ports are taken in the same kDrives order, so
        // output_drive's reads line up with its drives.
        std::vector<std::string> internals, ports;
        for (const auto& o : kDrives) {
            internals.push_back(o.internal);
            ports.push_back(o.port);
        }
        spec("output_values", internals,
             {"a_cascade_value", "b_cascade_value", "overflow_value", "underflow_value", "result_eff",
              "multsign_eff", "auto_reset", "carry_cascade_eff", "carry_out_value", "pattern_b_match",
              "pattern_match"});
        spec("output_drive", ports, internals);
    }
    return m;
}

// The settings' vectors must fill what the processes copy.
void check_settings(SliceVariant v, const image::SliceSettings& s) {
    // Six settings strings, each of which must be exactly its width in '0' and '1' characters: 48
    // for pattern and mask, 30 for the first operand's registers and 18 for the second's. An empty
    // string therefore always fails.
    const std::pair<const std::string*, size_t> vectors[] = {
        {&s.pattern, 48}, {&s.mask, 48}, {&s.first_operand_register_set, 30}, {&s.first_operand_register_reset, 30},
        {&s.second_operand_register_set, 18}, {&s.second_operand_register_reset, 18}};
    for (const auto& [value, width] : vectors) {
        // A 47-character pattern, or a 48-character one containing 'X', throws. The message names
        // the slice hash and quotes the offending value.
        if (value->size() != width || value->find_first_not_of("01") != std::string::npos) {
            throw DescriptionError(std::string("slice ") + image::slice_hash(v) + ": setting \"" + *value +
                                   "\" is not " + std::to_string(width) + " '0' and '1' characters");
        }
    }
}

// Settings are checked before anything is added to the design, so bad settings leave no partial
// unit. A label without a spec throws later, once signals and fields already exist.
void describe_slice(Design& d, SliceVariant v, fkern::Variant build, const image::SliceSettings& settings) {
    check_settings(v, settings);
    const std::string hash = image::slice_hash(v);
    Unit& u = d.unit(slice_unit(v));
    slice_signals(u);
    slice_fields(u, settings.settings_error);
    // Built once and reused for every variant; the variant is passed to each spec at call time.
    static const std::map<std::string, ProcessSpec> specs = slice_process_specs();
    const SliceNumbers& n = kSliceNumbers[variant_index(v)];
    int number = n.first_process;
    for (const char* label : kSliceProcesses) {
        auto spec = specs.find(label);
        if (spec == specs.end()) throw DescriptionError(std::string("slice process ") + label + " has no description");
        // Post-increment gives the first label first_process and each later label the next number.
        // With first_process 100, labels get 100, 101, 102 and so on in kSliceProcesses order.
        spec->second(u.process(label, fkern::execute_name(build, n.region, number++)), v);
    }
    // The subprogram prefix joins fixed text with this variant's hash; the three names pair with
    // n.subprograms in the order of the comment on SliceNumbers.
    const std::string prefix = "plover_a_" + hash + "_c0358b53";
    const char* subprograms[] = {"x_check", "warn_combined", "warn_op_mode"};
    for (int k = 0; k < 3; ++k) u.subprogram(subprograms[k], fkern::subprogram_name(build, prefix, n.subprograms[k]));
    // Each pool role becomes a design literal named slice_<hash>_<role>, with its value computed
    // for this variant and these settings.
    for (const char* role : kSliceRoles) d.literal("slice_" + hash + "_" + role, slice_literal(v, settings, role));
}

// ---- The small cells -------------------------------------------------------------------

void describe_lut(Design& d, image::LutVariant v, fkern::Variant build) {
    // A LUT has one output and five address ports, each a zeroed std_logic.
    const std::string name = lut_unit(v);
    Unit& u = d.unit(name);
    u.port("output", Type::std_logic(), zeros(1));
    for (int k = 0; k < 5; ++k) u.port("address" + std::to_string(k), Type::std_logic(), zeros(1));
    u.field("unused_constants", 0x60, 1).field("address", 5, 1, zeros(5)).field("unused_address_range", 0x13, 1);
    u.process("lookup", cell_export(name, "lookup", build))
        .drives("output")
        .reads({"address0", "address1", "address2", "address3", "address4"});
    // Only rows whose hash equals this LUT's hash add subprograms. A hash with no row adds none
    // and raises no error.
    for (const auto& l : kLutNumbers) {
        if (image::lut_hash(v) != std::string(l.hash)) continue;
        const std::string prefix = std::string("plover_a_") + l.hash + "_dae5c6a1";
        u.subprogram("mux8", fkern::subprogram_name(build, prefix, l.mux8))
            .subprogram("mux4", fkern::subprogram_name(build, prefix, l.mux4))
            .subprogram("mux4_last", fkern::subprogram_name(build, prefix, l.mux4_last));
    }
    const std::string table = image::lut_table(v);
    d.literal(name + "_table", sl(table));
    // quarter3 holds table[0, 8) and quarter0 holds table[24, 32), so the quarter numbers run
    // opposite to string position.
    for (int q = 0; q < 4; ++q) d.literal(name + "_quarter" + std::to_string(3 - q), sl(table.substr(8 * q, 8)));
}

void describe_small_cells(Design& d, fkern::Variant build) {
    // The carry mux, carry xor and flip-flop each get fixed ports and processes named through
    // cell_export, which throws if kCellProcesses lacks the unit and label.
    Unit& mux = d.unit(kCarryMuxUnit);
    mux.port("output", Type::std_logic(), zeros(1))
        .port("carry_in", Type::std_logic(), zeros(1))
        .port("data_in", Type::std_logic(), zeros(1))
        .port("select", Type::std_logic(), zeros(1));
    mux.process("select_carry", cell_export(kCarryMuxUnit, "select_carry", build))
        .drives("output")
        .reads({"carry_in", "data_in", "select"});

    Unit& x = d.unit(kCarryXorUnit);
    x.port("output", Type::std_logic(), zeros(1))
        .port("carry_in", Type::std_logic(), zeros(1))
        .port("second_in", Type::std_logic(), zeros(1));
    x.process("xor_carry", cell_export(kCarryXorUnit, "xor_carry", build)).drives("output").reads({"carry_in", "second_in"});

    // The flip-flop's inversion and initial-value signals take one-character text from the image
    // constants. The 0x30 gap separates them and gsr_copy from state.
    Unit& ff = d.unit(kFlipFlopUnit);
    ff.port("output", Type::std_logic(), zeros(1))
        .port("clock", Type::std_logic(), zeros(1))
        .port("clock_enable", Type::std_logic(), zeros(1))
        .port("data", Type::std_logic(), zeros(1))
        .port("reset", Type::std_logic(), zeros(1))
        .signal("initial_value", Type::std_logic(), sl(std::string(1, image::kFlipFlopInitialValue)))
        .signal("clock_inversion", Type::std_logic(), sl(std::string(1, image::kFlipFlopClockInversion)))
        .signal("data_inversion", Type::std_logic(), sl(std::string(1, image::kFlipFlopDataInversion)))
        .signal("reset_inversion", Type::std_logic(), sl(std::string(1, image::kFlipFlopResetInversion)))
        .signal("gsr_copy", Type::std_logic(), zeros(1))
        .gap(0x30)
        .signal("state", Type::std_logic(), zeros(1));
    ff.field("unused_data", 0x38, 1);
    ff.process("copy_gsr", cell_export(kFlipFlopUnit, "copy_gsr", build))
        .drives("gsr_copy")
        .reads_package(kGlobalSetReset);
    ff.process("drive_output", cell_export(kFlipFlopUnit, "drive_output", build)).drives("output").reads({"state"});
    // The state register is woken by the clock port and by gsr_copy, which copy_gsr fills from the
    // package signal.
    ff.process("state_register", cell_export(kFlipFlopUnit, "state_register", build))
        .drives("state")
        .reads({"clock", "gsr_copy"});
}

}  // namespace

// Unit names join a fixed prefix with the variant's hash, so two variants with equal hashes would
// name the same unit.
std::string slice_unit(image::SliceVariant v) { return std::string("slice_") + image::slice_hash(v); }
std::string lut_unit(image::LutVariant v) { return std::string("lut_") + image::lut_hash(v); }

// The package area, the global set/reset net and the package signal bound to it are declared
// first. They come before any unit whose copy_gsr process reads that signal. Then one slice per
// variant with that variant's settings, one unit per LUT variant, and the small cells.
void describe_primitives(Design& d, fkern::Variant build, SliceSettingsOf settings) {
    d.package(kPackageArea, 0x20);
    d.net(kGlobalSetResetNet, 1).init(sl(std::string(1, image::kGlobalSetResetInitial)));
    d.package_signal(kGlobalSetReset, Type::std_logic(), kGlobalSetResetNet);
    for (SliceVariant v : image::kSliceVariants) describe_slice(d, v, build, settings(v));
    for (image::LutVariant v : image::kLutVariants) describe_lut(d, v, build);
    describe_small_cells(d, build);
}

// The instance is given access to the slice's spare_line and check_line fields, both declared in
// slice_fields.
Instance& add_slice(Design& d, const std::string& name, image::SliceVariant v, const std::string& parent) {
    Instance& i = d.instance(name, slice_unit(v), parent);
    d.access_variable(name, "spare_line");
    d.access_variable(name, "check_line");
    return i;
}

// The slice's register processes, which its internal clock wakes.
constexpr uint32_t kSliceRegisters = 15;

// Makes a one-element zeroed net and connects it to the instance's clk_internal, which every
// register process reads. It then installs a callback net function expected to wake
// kSliceRegisters processes.
Net& add_slice_clock_net(Design& d, const std::string& instance, const std::string& net, uint32_t number) {
    Net& n = d.net(net, 1).init(zeros(1));
    d.connect(instance, "clk_internal", net);
    d.net_function(net, number, NetTemplate::Callback).expect_count(kSliceRegisters);
    return n;
}

}  // namespace velta::prim
