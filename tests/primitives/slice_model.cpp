#include "tests/primitives/slice_model.h"

#include <utility>

namespace slice_model {

namespace {

constexpr uint64_t kWord48 = low_bits(kResultWidth);

uint64_t bit_of(uint64_t v, int k) { return (v >> k) & 1; }

// v, a `width`-bit two's complement number, as a signed value.
int64_t signed_value(uint64_t v, int width) {
    const uint64_t sign = uint64_t{1} << (width - 1);
    v &= low_bits(width);
    return static_cast<int64_t>(v ^ sign) - static_cast<int64_t>(sign);
}

// A `width`-bit value sign-extended to 48 bits.
uint64_t extend_to_48(uint64_t v, int width) { return static_cast<uint64_t>(signed_value(v, width)) & kWord48; }

// A 48-bit value shifted right by 17 places, its sign copied into the top.
uint64_t shift_right_17(uint64_t v) { return static_cast<uint64_t>(signed_value(v, kResultWidth) >> 17) & kWord48; }

template <typename T>
std::optional<uint64_t> low_part(const std::optional<T>& v, int width) {
    if (!v) return std::nullopt;
    return *v & low_bits(width);
}

// Index of the first literal equal to `value`, or -1.
template <size_t N>
int first_match(const std::array<uint8_t, N>& literals, unsigned value) {
    for (size_t i = 0; i < N; ++i)
        if (literals[i] == value) return static_cast<int>(i);
    return -1;
}

// Index of the first text equal to `text` (same length, same characters), or -1.
template <size_t N>
int first_match_text(const std::array<std::string, N>& literals, const std::string& text) {
    for (size_t i = 0; i < N; ++i)
        if (literals[i] == text) return static_cast<int>(i);
    return -1;
}

// The std_logic and / not tables on what the model distinguishes. '0' and
// anything is '0' (also a value the model does not know).
Logic logic_and(Logic a, Logic b) {
    if (a == Logic::zero || b == Logic::zero) return Logic::zero;
    if (a == Logic::unknown || b == Logic::unknown) return Logic::unknown;
    if (a == Logic::x || b == Logic::x) return Logic::x;
    return Logic::one;
}

Logic logic_not(Logic a) {
    switch (a) {
        case Logic::zero: return Logic::one;
        case Logic::one: return Logic::zero;
        default: return a;
    }
}

// A 48-character std_logic string (leftmost = bit 47) as the bits that are
// '1' or 'H' and the bits that are '0' or 'L'; the rest are metavalues.
struct LevelMasks {
    uint64_t high = 0;
    uint64_t low = 0;
};

LevelMasks level_masks(const std::string& text) {
    LevelMasks m;
    for (size_t i = 0; i < text.size() && i < kResultWidth; ++i) {
        const uint64_t b = uint64_t{1} << (kResultWidth - 1 - i);
        if (text[i] == '1' || text[i] == 'H') m.high |= b;
        if (text[i] == '0' || text[i] == 'L') m.low |= b;
    }
    return m;
}

// The ALU's outputs for one set of adder inputs.
struct AluOutput {
    uint64_t result = 0;         // 48 bits
    bool carry_out = false;      // the top segment's carry, inverted in the subtract mode
    bool carry_cascade = false;  // the top segment's carry, never inverted
};

// The three-input ALU: a carry-save front end (or bitwise logic) and four
// 12-bit adders whose links the segment mode can cut.
//
// ALU-mode bit 0 inverts the third input, bit 1 inverts the result: together
// they give Z - (X + Y + carry-in), since not(not Z + W) = Z - W; bit 0 alone
// gives not Z + W = W - Z - 1; bit 1 alone not(Z + W). Bit 2 replaces the
// carry vector by a constant and bit 3 makes the sum vector the majority
// vector (the caller has then forced the carry-in to '0'). With a zero carry
// vector constant, bit 2 alone leaves X xor Y xor Z, bits 3 and 2 together
// the majority, which is X and Z when Y is zero and X or Z when Y is all ones.
AluOutput alu(uint64_t x, uint64_t y, uint64_t z, bool carry_in, unsigned alu_mode, bool two_segments,
              bool four_segments, uint64_t carry_vector_constant) {
    const uint64_t zi = (alu_mode & 1) ? ~z & kWord48 : z;
    const uint64_t majority = (x & y) | (zi & y) | (x & zi);
    const uint64_t exclusive = zi ^ x ^ y;
    const uint64_t carry_vector = (alu_mode & 4) ? carry_vector_constant & kWord48 : majority;
    const uint64_t sum_vector = (alu_mode & 8) ? majority : exclusive;

    // The links into segment k: carry-vector bit 12k-1, which the shift by
    // one place moves into the segment, and the segment below's bit 12.
    const std::array<bool, 4> cut{false, four_segments, two_segments || four_segments, four_segments};

    std::array<uint64_t, 4> sums{};
    for (int k = 0; k < 4; ++k) {
        const int lo = 12 * k;
        // Segment 3 keeps the carry vector's top bit (13 bits of carry vector
        // and link); the others leave their top carry-vector bit to the next.
        const uint64_t carry_bits = k == 3 ? (carry_vector >> lo) & 0xFFF : (carry_vector >> lo) & 0x7FF;
        uint64_t carry_link = 0;
        uint64_t segment_link = 0;
        if (k == 0) {
            carry_link = carry_in;
        } else if (!cut[k]) {
            carry_link = bit_of(carry_vector, lo - 1);
            segment_link = bit_of(sums[k - 1], 12);
        }
        sums[k] = ((carry_bits << 1) | carry_link) + ((sum_vector >> lo) & 0xFFF) + segment_link;
    }

    AluOutput out;
    uint64_t r = 0;
    for (int k = 0; k < 4; ++k) r |= (sums[k] & 0xFFF) << (12 * k);
    out.result = (alu_mode & 2) ? ~r & kWord48 : r;
    // The top segment's carry is its sum's bit 12 (its operand holds the
    // carry vector's bit 47 there). The lower segments' carries reach only
    // the three carry-output elements that are always 'X', so they are not
    // formed here.
    const bool carry = bit_of(sums[3], 12);
    const bool subtract = (alu_mode & 3) == 3;
    out.carry_out = carry != subtract;
    out.carry_cascade = carry;
    return out;
}

// Where an adder input comes from: a value, or the slice's own result.
enum class Feed { value, result, result_shifted };

struct AdderSource {
    Feed feed = Feed::value;
    std::optional<uint64_t> value;  // for Feed::value; empty when unknown
};

// Where the selected carry comes from.
enum class CarryFeed { value, carry_cascade, result_sign, inverted_result_sign };

struct CarrySource {
    CarryFeed feed = CarryFeed::value;
    Logic value = Logic::unknown;  // for CarryFeed::value
};

// Rounds a result feedback loop may take before the model gives up on it.
// A loop that settles does so within 48 rounds at most (one result bit per
// round in the slowest case, the result added to itself).
constexpr int kSettleRounds = 64;

}  // namespace

char logic_char(Logic v) {
    switch (v) {
        case Logic::zero: return '0';
        case Logic::one: return '1';
        case Logic::x: return 'X';
        default: return '?';
    }
}

std::ostream& operator<<(std::ostream& os, Logic v) { return os << logic_char(v); }

std::ostream& operator<<(std::ostream& os, const SliceOutputs& out) {
    auto word = [&](const char* name, const std::optional<uint64_t>& v) {
        os << name << '=';
        if (v)
            os << "0x" << std::hex << *v << std::dec;
        else
            os << '?';
        os << ' ';
    };
    word("first_operand_cascade", out.first_operand_cascade);
    word("second_operand_cascade", out.second_operand_cascade);
    os << "carry_cascade=" << out.carry_cascade << " carry=" << out.carry[3] << out.carry[2] << out.carry[1]
       << out.carry[0] << " multiplier_sign_cascade=" << out.multiplier_sign_cascade << " overflow=" << out.overflow
       << ' ';
    word("result", out.result);
    os << "inverse_pattern_detect=" << out.inverse_pattern_detect << " pattern_detect=" << out.pattern_detect << ' ';
    word("result_cascade", out.result_cascade);
    return os << "underflow=" << out.underflow;
}

SliceModel::SliceModel(SliceSettings settings) : settings_(std::move(settings)) {}

SliceModel::State SliceModel::after_global_set_reset() const {
    State s;
    s.first_operand_register = settings_.first_operand_register_set & low_bits(kFirstOperandWidth);
    s.second_operand_register = settings_.second_operand_register_set & low_bits(kSecondOperandWidth);
    s.history = {Logic::zero, Logic::zero, Logic::zero, Logic::zero};
    return s;
}

// The auto-reset flag, from the pattern-detect registers: with the "on
// match" text, a set pattern-detect register; with the "on mismatch" text, a
// pattern-detect register that fell from '1' to '0'. Settings equal to
// neither keep it false.
Logic SliceModel::auto_reset_flag(const PatternHistory& h) const {
    const SliceSettings& s = settings_;
    if (s.auto_reset == s.auto_reset_on_match_literal) {
        if (h.pattern == Logic::unknown) return Logic::unknown;
        return logic_of(h.pattern == Logic::one);
    }
    if (s.auto_reset == s.auto_reset_on_mismatch_literal) {
        if (h.previous_pattern == Logic::unknown || h.pattern == Logic::unknown) return Logic::unknown;
        return logic_of(h.previous_pattern == Logic::one && h.pattern == Logic::zero);
    }
    return Logic::zero;
}

void SliceModel::global_set_reset() { state_ = after_global_set_reset(); }

SliceOutputs SliceModel::outputs(const SliceInputs& in) const {
    return evaluate(in, in.global_set_reset ? after_global_set_reset() : state_);
}

SliceOutputs SliceModel::evaluate(const SliceInputs& in, const State& state) const {
    const SliceSettings& s = settings_;

    // Input stage: the inverted inputs are xored with their settings.
    const unsigned alu_mode = static_cast<unsigned>((in.alu_mode ^ s.alu_mode_inversion) & low_bits(kAluModeWidth));
    const unsigned input_mode =
        static_cast<unsigned>((in.input_mode ^ s.input_mode_inversion) & low_bits(kInputModeWidth));
    const unsigned operation_mode =
        static_cast<unsigned>((in.operation_mode ^ s.operation_mode_inversion) & low_bits(kOperationModeWidth));
    const unsigned carry_select = static_cast<unsigned>(in.carry_input_select & low_bits(kCarryInputSelectWidth));
    const bool carry_input = in.carry != s.carry_input_inversion;
    const uint64_t third = in.third_operand & kWord48;
    const uint64_t result_cascade_in = in.result_cascade & kWord48;
    const Logic sign_cascade_in = logic_of(in.multiplier_sign_cascade);

    // Operation-mode fields: X by bits 1:0, Y by bits 3:2, Z by bits 6:4.
    const unsigned x_field = operation_mode & 3;
    const unsigned y_field = (operation_mode >> 2) & 3;
    const unsigned z_field = (operation_mode >> 4) & 7;

    const bool two_segments = s.segment_mode == s.two_segment_literal;
    const bool four_segments = s.segment_mode == s.four_segment_literal;

    // Operand sources. Without a match the operand signal never gets a value.
    std::optional<uint64_t> first;
    if (s.first_operand_source == s.first_operand_source_literal)
        first = (s.first_operand_from_cascade ? in.first_operand_cascade : in.first_operand) &
                low_bits(kFirstOperandWidth);
    std::optional<uint64_t> second;
    if (s.second_operand_source == s.second_operand_source_literal)
        second = in.second_operand & low_bits(kSecondOperandWidth);

    // Multiplier operands, by the input mode: bit 1 selects a constant, else
    // bit 0 the first-operand register over the operand itself (its low 25
    // bits either way); bit 4 selects the second-operand register. The
    // pre-adder (bits 2 and 3, the fourth operand) sits outside this path.
    std::optional<uint64_t> multiplier_first;
    if (input_mode & 2)
        multiplier_first = s.first_operand_gate & low_bits(kMultiplierFirstWidth);
    else if (input_mode & 1)
        multiplier_first = low_part(state.first_operand_register, kMultiplierFirstWidth);
    else
        multiplier_first = low_part(first, kMultiplierFirstWidth);
    const std::optional<uint64_t> multiplier_second = (input_mode & 0x10) ? state.second_operand_register : second;

    // The 25 x 18 signed multiplier, or a constant product when the
    // multiplier is not in use (its setting, or a segmented adder).
    std::optional<uint64_t> product;
    if (s.multiplier_use == s.multiplier_off_literal || two_segments || four_segments)
        product = s.multiplier_off_product & low_bits(kProductWidth);
    else if (multiplier_first && multiplier_second)
        product = static_cast<uint64_t>(signed_value(*multiplier_first, kMultiplierFirstWidth) *
                                        signed_value(*multiplier_second, kSecondOperandWidth)) &
                  low_bits(kProductWidth);
    const std::optional<uint64_t> effective_product =
        carry_select == s.carry_select_product_literal
            ? std::optional<uint64_t>(s.carry_select_product & low_bits(kProductWidth))
            : product;

    // The sign carry of the multiply: the operands' signs xnored (the
    // multiplier's first operand, the effective second operand).
    Logic multiplier_sign_carry = Logic::unknown;
    if (multiplier_first && second)
        multiplier_sign_carry = logic_of(bit_of(*multiplier_first, 24) == bit_of(*second, 17));

    // First adder input (X).
    AdderSource x;
    switch (first_match(s.first_adder_input_literals, x_field)) {
        case 0: x.value = s.first_adder_input_case_1 & kWord48; break;
        case 1:
            if (effective_product) x.value = extend_to_48(*effective_product, kProductWidth);
            break;
        case 2: x.feed = Feed::result; break;
        case 3:
            if (s.concatenated_first_adder_input) {
                if (first && second) x.value = (*first << kSecondOperandWidth) | *second;
            } else if (s.multiplier_use == s.multiplier_on_literal) {
                x.value = s.first_adder_input_case_4 & kWord48;
            }
            break;
        default: break;
    }

    // Second adder input (Y). Its third case copies the multiplier-sign
    // cascade input into every bit for one Z field, else takes a constant.
    std::optional<uint64_t> y;
    switch (first_match(s.second_adder_input_literals, y_field)) {
        case 0:
        case 1: y = s.second_adder_input_constant & kWord48; break;
        case 2:
            y = z_field == s.sign_extension_literal ? (in.multiplier_sign_cascade ? kWord48 : 0)
                                                    : s.sign_extension_constant & kWord48;
            break;
        case 3: y = third; break;
        default: break;
    }

    // Third adder input (Z).
    AdderSource z;
    switch (first_match(s.third_adder_input_literals, z_field)) {
        case 0: z.value = s.third_adder_input_case_1 & kWord48; break;
        case 1: z.value = result_cascade_in; break;
        case 2:
        case 4: z.feed = Feed::result; break;
        case 3: z.value = third; break;
        case 5: z.value = shift_right_17(result_cascade_in); break;
        case 6:
        case 7: z.feed = Feed::result_shifted; break;
        default: break;
    }

    // Selected carry.
    CarrySource carry;
    switch (first_match(s.carry_source_literals, carry_select)) {
        case 0: carry.value = logic_of(carry_input); break;
        case 1: carry.value = logic_of(!bit_of(result_cascade_in, 47)); break;
        case 2: carry.value = logic_of(in.carry_cascade); break;
        case 3: carry.value = logic_of(bit_of(result_cascade_in, 47)); break;
        case 4: carry.feed = CarryFeed::carry_cascade; break;
        case 5: carry.feed = CarryFeed::inverted_result_sign; break;
        case 6: carry.value = multiplier_sign_carry; break;
        case 7: carry.feed = CarryFeed::result_sign; break;
        default: break;
    }

    // The ALU for a presumed result and carry cascade where the inputs feed
    // back from them; empty when an input the ALU needs is unknown.
    auto run_alu = [&](uint64_t fed_result, bool fed_cascade) -> std::optional<AluOutput> {
        auto pick = [&](const AdderSource& src) -> std::optional<uint64_t> {
            switch (src.feed) {
                case Feed::result: return fed_result;
                case Feed::result_shifted: return shift_right_17(fed_result);
                default: return src.value;
            }
        };
        const std::optional<uint64_t> xv = pick(x);
        const std::optional<uint64_t> zv = pick(z);
        Logic c = carry.value;
        switch (carry.feed) {
            case CarryFeed::carry_cascade: c = logic_of(fed_cascade); break;
            case CarryFeed::result_sign: c = logic_of(bit_of(fed_result, 47)); break;
            case CarryFeed::inverted_result_sign: c = logic_of(!bit_of(fed_result, 47)); break;
            default: break;
        }
        // ALU-mode bits 3 and 2 force the adder's carry-in to '0', whatever
        // was selected (also a carry the model does not know).
        if (alu_mode & 0xC) c = Logic::zero;
        if (!xv || !y || !zv || c == Logic::unknown) return std::nullopt;
        return alu(*xv, *y, *zv, c == Logic::one, alu_mode, two_segments, four_segments, s.carry_vector_constant);
    };

    // With the result register bypassed, an input taken from the result (or
    // the carry taken from its sign or from the carry cascade) closes a loop
    // with no delay. The slice settles only on a value the loop reproduces.
    // The model follows the loop from two opposite starting points, all
    // zeros and all ones; when both reach the same fixed point, that is the
    // settled value whatever the slice held before. A loop that keeps
    // changing never settles, and one with several fixed points settles on
    // whichever its past leads to: both are unknown to the model.
    const bool feedback = x.feed != Feed::value || z.feed != Feed::value || carry.feed != CarryFeed::value;
    std::optional<AluOutput> alu_out;
    if (!feedback) {
        alu_out = run_alu(0, false);
    } else {
        auto settle = [&](uint64_t fed_result, bool fed_cascade) -> std::optional<AluOutput> {
            for (int round = 0; round < kSettleRounds; ++round) {
                const std::optional<AluOutput> next = run_alu(fed_result, fed_cascade);
                if (!next) return std::nullopt;
                if (next->result == fed_result && next->carry_cascade == fed_cascade) return next;
                fed_result = next->result;
                fed_cascade = next->carry_cascade;
            }
            return std::nullopt;
        };
        const std::optional<AluOutput> from_zeros = settle(0, false);
        const std::optional<AluOutput> from_ones = settle(kWord48, true);
        if (from_zeros && from_ones && from_zeros->result == from_ones->result &&
            from_zeros->carry_cascade == from_ones->carry_cascade)
            alu_out = from_zeros;
    }
    const std::optional<uint64_t> result = alu_out ? std::optional<uint64_t>(alu_out->result) : std::nullopt;

    const PatternHistory& h = state.history;
    const Logic auto_reset = auto_reset_flag(h);

    SliceOutputs out;
    out.first_operand_cascade = first;
    out.second_operand_cascade = second;
    out.result = result;
    out.result_cascade = result;

    // Carry output and carry cascade. Only the full-width carry (bit 3)
    // leaves the slice; its other three elements are always 'X'. Bit 3 is
    // 'X' too for the operation modes the carry-out literal names and
    // outside the arithmetic ALU modes.
    if (auto_reset == Logic::one) {
        out.carry_cascade = Logic::zero;
        for (int k = 0; k < kCarryWidth; ++k) out.carry[k] = logic_of(bit_of(s.auto_reset_carry_output, k));
    } else if (auto_reset == Logic::zero) {
        out.carry_cascade = alu_out ? logic_of(alu_out->carry_cascade) : Logic::unknown;
        out.carry = {Logic::x, Logic::x, Logic::x, Logic::unknown};
        if ((operation_mode & 0xF) == s.carry_out_operation_literal || ((alu_mode >> 2) & 3) != s.carry_out_alu_literal)
            out.carry[3] = Logic::x;
        else if (alu_out)
            out.carry[3] = logic_of(alu_out->carry_out);
    }

    // Multiplier-sign cascade output: for one Z field the cascade input
    // passes through, otherwise the effective product's sign.
    if (z_field == s.multiplier_sign_literal)
        out.multiplier_sign_cascade = sign_cascade_in;
    else if (effective_product)
        out.multiplier_sign_cascade = logic_of(bit_of(*effective_product, kProductWidth - 1));

    // Pattern and mask.
    const uint64_t pattern = s.pattern_source == s.pattern_source_literal ? s.pattern & kWord48 : third;
    std::optional<uint64_t> mask;
    switch (first_match_text(s.mask_source_literals, s.mask_source)) {
        case 0: mask = s.mask & kWord48; break;
        case 1: mask = third; break;
        case 2: mask = (~third << 1) & kWord48; break;
        case 3: mask = (~third << 2) & kWord48; break;
        default: break;
    }

    // Pattern matches. The detection vectors are the result or the second
    // detection operand, and the two detection operands ored; a metavalue
    // in either makes both matches '0'. They are 'X' while the mode is not
    // valid, '0' during global set/reset.
    const LevelMasks d1 = level_masks(s.first_detection_operand);
    const LevelMasks d2 = level_masks(s.second_detection_operand);
    const uint64_t d2_meta = ~(d2.high | d2.low) & kWord48;
    const bool second_vector_meta = (~(d1.high | d2.high) & ~(d1.low & d2.low) & kWord48) != 0;
    auto match = [&](uint64_t target) -> Logic {
        if (!in.mode_valid || !s.second_valid) return Logic::x;
        if (in.global_set_reset || second_vector_meta) return Logic::zero;
        if (!result || !mask) return Logic::unknown;
        if ((d2_meta & ~*result) != 0) return Logic::zero;
        return logic_of((*result | *mask) == (target | *mask));
    };
    out.pattern_detect = match(pattern);
    out.inverse_pattern_detect = match(~pattern & kWord48);

    // Overflow: the last match failed after one that held, and the inverse
    // pattern did not match either; underflow the same for the inverse
    // pattern. Without the pattern-detect history in use both are 'X'.
    if (in.global_set_reset) {
        out.overflow = out.underflow = Logic::zero;
    } else if (s.overflow_without_pattern_detect_use || s.pattern_detect_use != s.pattern_detect_use_literal) {
        out.overflow = out.underflow = Logic::x;
    } else {
        out.overflow = logic_and(logic_and(h.previous_pattern, logic_not(h.pattern)), logic_not(h.inverse_pattern));
        out.underflow =
            logic_and(logic_and(h.previous_inverse_pattern, logic_not(h.pattern)), logic_not(h.inverse_pattern));
    }
    return out;
}

void SliceModel::rising_edge(const SliceInputs& in) {
    if (in.global_set_reset) {
        global_set_reset();
        return;
    }
    // Every register sees the values from before the edge.
    const SliceOutputs before = evaluate(in, state_);
    State next = state_;

    // The operand pairs' first registers are only ever reset, never loaded.
    if (in.first_operand_register_reset)
        next.first_operand_register = settings_.first_operand_register_reset & low_bits(kFirstOperandWidth);
    if (in.second_operand_register_reset)
        next.second_operand_register = settings_.second_operand_register_reset & low_bits(kSecondOperandWidth);

    // The pattern-detect registers belong to the result group: its reset or
    // a true auto-reset flag clears them, else its enable loads them.
    const PatternHistory& h = state_.history;
    const Logic auto_reset = auto_reset_flag(h);
    if (in.result_register_reset || auto_reset == Logic::one) {
        next.history = {Logic::zero, Logic::zero, Logic::zero, Logic::zero};
    } else if (auto_reset == Logic::unknown) {
        next.history = {};
    } else if (in.result_register_enable) {
        next.history.previous_inverse_pattern = h.inverse_pattern;
        next.history.inverse_pattern = before.inverse_pattern_detect;
        next.history.previous_pattern = h.pattern;
        next.history.pattern = before.pattern_detect;
    }
    state_ = next;
}

}  // namespace slice_model
