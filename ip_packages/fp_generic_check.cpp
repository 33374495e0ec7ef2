// The generic checker of the floating-point configuration package: the
// whole generic set of one floating-point operator (a family name and 67
// integers) checked rule by rule in a fixed order. Every broken rule gives a
// note that starts with the message prefix; the checker always goes on to
// the end, copies the values into the resolved configuration record and
// closes an invalid configuration with one failure report.
#include "ip_packages/fp_checks.h"
#include "ip_packages/notes.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_checks;

namespace {

constexpr char kCr = kCarriageReturn;

bool zero_or_one(int32_t v) { return v == 0 || v == 1; }

// The data width of a channel: w rounded up to a multiple of 8.
int32_t up8(int32_t w) { return (w + 7) / 8 * 8; }

constexpr Range one_to(int32_t n) { return {1, n, n, 1}; }

class Checker {
public:
    // Every member reads and writes the caller's GenericCheckFrame through f_, so the flags,
    // effective values, record pointer and valid flag the rule groups share all live in that frame
    // rather than in the Checker.
    Checker(void* image, void* area, uint8_t* frame)
        : image_(image), area_(area), frame_(frame), f_(*reinterpret_cast<GenericCheckFrame*>(frame)) {}

    // The five rule groups run in this order with no early exit. Later groups read what earlier
    // ones left in the frame: the effective values from set_up, and the record fields that
    // channel_rules and marker_source_rules read back.
    void* run() {
        set_up();
        operation_rules();
        format_rules();
        latency_and_option_rules();
        channel_rules();
        marker_source_rules();
        // Reported once, after every note of every group, and only when some rule cleared valid.
        if (!f_.valid) VELTA_IP_REPORT(image_, gencheck_verdict, SEV_FAILURE);
        // The record lives in the area set_up pushed, so it is copied into a fresh dpush block
        // before the two spushes of set_up are popped. The returned pointer is that copy.
        void* out = qel_dpush(sizeof(Config));
        memcpy(out, f_.record, sizeof(Config));
        qel_spop(sizeof(Config));
        qel_spop(sizeof kMarkerInitial);
        return out;
    }

private:
    // Rules number flags from 1 to 18, and the frame stores them from index 0, so flag(1) reads
    // f_.flag[0].
    int32_t flag(int k) const { return f_.flag[k - 1]; }
    // True only for exactly 1. A flag holding 2 counts as not set here, although the accumulator
    // tests use flag(k) != 0 and would treat it as on.
    bool set(int k) const { return flag(k) == 1; }

    // A note of a broken rule: the prefix, then the pieces. It clears the
    // configuration-valid flag unless the rule says otherwise.
    template <class... Pieces>
    void note(const Pieces&... pieces) {
        // note() is used for every rule that makes the configuration invalid; report() alone
        // leaves valid untouched.
        report(SEV_NOTE, pieces...);
        f_.valid = 0;
    }
    template <class... Pieces>
    void report(int32_t severity, const Pieces&... pieces) {
        Note n(image_);
        // Each message begins with the prefix piece set_up points at, and the fold expression then
        // appends the pieces in argument order.
        n << piece(f_.prefix);
        (n << ... << pieces);
        n.report(severity);
    }
    // Builds a piece from a literal given as an offset into the image and a byte size, for note
    // texts chosen from tables.
    Piece text(uint32_t offset, uint32_t size) const {
        return piece(ip::text(static_cast<const uint8_t*>(image_) + offset, size));
    }

    // 1. The record from its template, the locals, the flag count, the
    // effective values; 2. the accumulator's override.
    void set_up() {
        // The record starts as a copy of the template. Each rule group then overwrites the fields
        // it owns, and any field no group writes keeps its template value.
        f_.record = static_cast<Config*>(qel_spush(sizeof(Config)));
        memcpy(static_cast<void*>(f_.record), POOL(image_, gencheck_template), sizeof(Config));
        // Both start at kIntegerLeft. sideband_sum is computed in channel_rules, and issue_bound
        // is set only when the issue interval is not 1.
        f_.sideband_sum = kIntegerLeft;
        f_.issue_bound = kIntegerLeft;
        // Scratch array of four 4-byte elements, one per input marker flag, that
        // marker_source_rules fills and compares with the case patterns.
        auto* markers = static_cast<uint8_t*>(qel_spush(sizeof kMarkerInitial));
        memcpy(markers, POOL(image_, gencheck_marker_initial), sizeof kMarkerInitial);
        f_.markers = {markers, one_to(4)};
        // Both texts are wrapped as 1-based arrays over their literals so piece() can print them.
        f_.issue_operations = {const_cast<uint8_t*>(POOL(image_, gencheck_issue_operations)),
                               one_to(::layout::literal_size::gencheck_issue_operations)};
        f_.prefix = {const_cast<uint8_t*>(POOL(image_, gencheck_prefix)),
                     one_to(::layout::literal_size::gencheck_prefix)};

        // The 18 flags are copied into a callee frame, and FP_CONFIG_FLAG_COUNT's result is kept
        // as selected, which the O20 and O21 rules compare with 2 and 0.
        auto count = callee_frame<IntegersFrame<fp_config::kFlagCount>>(frame_);
        memcpy(count.p, f_.flag, sizeof count.p);
        f_.selected = FP_CONFIG_FLAG_COUNT(image_, area_, frame_bytes(count));
        // Cleared by every note(), by a failed format check and by source_note.
        f_.valid = 1;

        // The later rules read only these eff_ copies, never the raw values, so the override below
        // decides what is checked and stored.
        f_.eff_operand1_has_marker = f_.operand1_has_marker;
        f_.eff_result_has_marker = f_.result_has_marker;
        f_.eff_result_marker_source = f_.result_marker_source;
        f_.eff_status_option_4 = f_.status_option[3];
        f_.eff_operand2_present = f_.operand2_present;
        f_.eff_operand3_present = f_.operand3_present;
        // Any nonzero flag 17 or 18 forces these six values. For example, with flag 17 = 1, a
        // caller's operand2_present of 1 becomes 0, so the second-operand presence rule sees 0
        // whatever was passed.
        if (flag(17) != 0 || flag(18) != 0) {
            f_.eff_operand1_has_marker = 1;
            f_.eff_result_has_marker = 1;
            f_.eff_result_marker_source = 1;
            f_.eff_status_option_4 = 0;
            f_.eff_operand2_present = 0;
            f_.eff_operand3_present = 0;
        }
    }

    // 3. O1 to O24; 4. the flags into the record.
    void operation_rules() {
        Config& r = *f_.record;
        const int32_t mode = f_.implementation_mode;
        // Mode must be 1 or 2. The value is stored in the record even when rejected.
        if (mode != 1 && mode != 2) {
            note(POOL_PIECE(image_, gencheck_o1_a), image_of(1), POOL_PIECE(image_, gencheck_o1_b), image_of(2),
                 POOL_PIECE(image_, gencheck_o1_c));
        }
        r.implementation_mode = mode;

        // This table and the next are parallel, holding offset and size of each flag's own note
        // text, indexed by flag number minus 1.
        static constexpr uint32_t kFlagText[18] = {
            ::layout::literals::gencheck_flag1,  ::layout::literals::gencheck_flag2,
            ::layout::literals::gencheck_flag3,  ::layout::literals::gencheck_flag4,
            ::layout::literals::gencheck_flag5,  ::layout::literals::gencheck_flag6,
            ::layout::literals::gencheck_flag7,  ::layout::literals::gencheck_flag8,
            ::layout::literals::gencheck_flag9,  ::layout::literals::gencheck_flag10,
            ::layout::literals::gencheck_flag11, ::layout::literals::gencheck_flag12,
            ::layout::literals::gencheck_flag13, ::layout::literals::gencheck_flag14,
            ::layout::literals::gencheck_flag15, ::layout::literals::gencheck_flag16,
            ::layout::literals::gencheck_flag17, ::layout::literals::gencheck_flag18,
        };
        static constexpr uint32_t kFlagTextSize[18] = {
            ::layout::literal_size::gencheck_flag1,  ::layout::literal_size::gencheck_flag2,
            ::layout::literal_size::gencheck_flag3,  ::layout::literal_size::gencheck_flag4,
            ::layout::literal_size::gencheck_flag5,  ::layout::literal_size::gencheck_flag6,
            ::layout::literal_size::gencheck_flag7,  ::layout::literal_size::gencheck_flag8,
            ::layout::literal_size::gencheck_flag9,  ::layout::literal_size::gencheck_flag10,
            ::layout::literal_size::gencheck_flag11, ::layout::literal_size::gencheck_flag12,
            ::layout::literal_size::gencheck_flag13, ::layout::literal_size::gencheck_flag14,
            ::layout::literal_size::gencheck_flag15, ::layout::literal_size::gencheck_flag16,
            ::layout::literal_size::gencheck_flag17, ::layout::literal_size::gencheck_flag18,
        };
        // Each flag outside 0 and 1 gets its own note, so several bad flags give several notes.
        for (int k = 1; k <= 18; ++k) {
            if (!zero_or_one(flag(k))) note(text(kFlagText[k - 1], kFlagTextSize[k - 1]));
        }

        const int32_t n = f_.selected;
        // With two selected flags, only the pairs 1 and 2 (in mode 1 or 2), 15 and 16, or 17 and
        // 18 pass. For example, flags 1 and 3 give n = 2 and the O20 note, and any n of 3 or more
        // fails regardless of which flags are set.
        const bool allowed_pair = n == 2 && ((set(1) && set(2) && (mode == 1 || mode == 2)) ||
                                             (set(15) && set(16)) || (set(17) && set(18)));
        if (n >= 2 && !allowed_pair) note(POOL_PIECE(image_, gencheck_o20));
        if (n <= 0) note(POOL_PIECE(image_, gencheck_o21));

        // Mode 2 accepts only flags 1, 2, 3, 17 or 18. Flags 1 and 2 need the (64, 53) or (32, 24)
        // result-width and fraction pair, and flag 3 needs (64, 53).
        if (mode == 2) {
            const int32_t rw = f_.result_width;
            const int32_t fw1 = f_.operand1_fraction_width;
            if (!set(1) && !set(2) && !set(3) && !set(17) && !set(18)) {
                note(POOL_PIECE(image_, gencheck_o22_a), POOL_PIECE(image_, gencheck_o22_b),
                     POOL_PIECE(image_, gencheck_mode2_tail));
            }
            if ((set(1) || set(2)) && !((rw == 64 && fw1 == 53) || (rw == 32 && fw1 == 24))) {
                note(POOL_PIECE(image_, gencheck_o23), POOL_PIECE(image_, gencheck_mode2_tail));
            }
            if (set(3) && !(rw == 64 && fw1 == 53)) {
                note(POOL_PIECE(image_, gencheck_o24), POOL_PIECE(image_, gencheck_mode2_tail));
            }
        }

        // Flags 10 and 11 are not written into the record here; they only steer the rules.
        for (int k = 1; k <= 9; ++k) r.flags_1_to_9[k - 1] = flag(k);
        for (int k = 12; k <= 18; ++k) r.flags_12_to_18[k - 12] = flag(k);
    }

    // 5. The format chain (implementation mode 1 only); 6. the formats and
    // pass-through values into the record.
    void format_rules() {
        Config& r = *f_.record;
        // In mode 2 the formats are not checked at all and are only stored below.
        if (f_.implementation_mode == 1) {
            const Array a = name(::layout::literals::gencheck_first_operand,
                                 ::layout::literal_size::gencheck_first_operand);
            const Array result = name(::layout::literals::gencheck_result, ::layout::literal_size::gencheck_result);
            const int32_t w1 = f_.operand1_width, fw1 = f_.operand1_fraction_width;
            const int32_t w2 = f_.operand2_width, fw2 = f_.operand2_fraction_width;
            const int32_t rw = f_.result_width, rfw = f_.result_fraction_width;
            // The chain takes the first branch whose flag is set, so flag 7 wins over 8, 8 over
            // the group, and so on. Flag 7 converts a fixed-point first operand to a
            // floating-point result, so the operand gets the fixed check, the conversion check
            // with the result as the floating side, and the result the float check.
            if (set(7)) {
                check(fixed_format(w1, fw1, a));
                check(conversion(rw, rfw, result, w1, fw1, a));
                check(float_format(rw, rfw, result));
            } else if (set(8)) {
                check(float_format(w1, fw1, a));
                check(fixed_format(rw, rfw, result));
                check(conversion(w1, fw1, a, rw, rfw, result));
            } else if (set(5) || set(10) || set(11) || set(12) || set(13) || set(14) || set(17) || set(18)) {
                check(float_format(w1, fw1, a));
                if (!(w1 == rw && fw1 == rfw)) {
                    note(POOL_PIECE(image_, gencheck_f3), character(kCr), POOL_PIECE(image_, gencheck_same_width),
                         character(kCr), POOL_PIECE(image_, gencheck_same_fraction));
                }
            } else if (set(9)) {
                check(float_format(w1, fw1, a));
                check(float_format(rw, rfw, result));
            } else if (set(6)) {
                check(float_format(w1, fw1, a));
                if (f_.flag6_selector == 7) {
                    if (rw != 4) note(POOL_PIECE(image_, gencheck_f5_selector7));
                } else if (rw != 1) {
                    note(POOL_PIECE(image_, gencheck_f5_other));
                }
            } else {
                check(float_format(w1, fw1, a));
                if (!(w1 == rw && fw1 == rfw && w1 == w2 && fw1 == fw2)) {
                    note(POOL_PIECE(image_, gencheck_f6_a), POOL_PIECE(image_, gencheck_f6_b), character(kCr),
                         POOL_PIECE(image_, gencheck_same_width), POOL_PIECE(image_, gencheck_f6_c), character(kCr),
                         POOL_PIECE(image_, gencheck_f6_d), POOL_PIECE(image_, gencheck_same_fraction));
                }
            }
        }
        // Stored in every mode, whether or not the checks above passed.
        r.operand1_width = f_.operand1_width;
        r.operand1_fraction_width = f_.operand1_fraction_width;
        r.operand2_width = f_.operand2_width;
        r.operand2_fraction_width = f_.operand2_fraction_width;
        r.operand3_width = f_.operand3_width;
        r.operand3_fraction_width = f_.operand3_fraction_width;
        r.result_width = f_.result_width;
        r.result_fraction_width = f_.result_fraction_width;
        for (int i = 0; i < 3; ++i) r.pass_through[i] = f_.pass_through[i];
    }

    // Wraps a literal name as a 1-based array so the format checks can print it in their notes.
    Array name(uint32_t offset, uint32_t size) const {
        return {static_cast<uint8_t*>(image_) + offset, one_to(static_cast<int32_t>(size))};
    }
    // The format checks report their own notes without the prefix and do not touch valid, so a
    // failed check is turned into a cleared valid flag here.
    void check(bool passed) {
        if (!passed) f_.valid = 0;
    }
    // Each helper fills a callee frame after the checker's frame and calls the check directly.
    // Only the float check also receives the record pointer.
    bool float_format(int32_t w, int32_t fw, const Array& operand) {
        auto c = callee_frame<FloatFormatFrame>(frame_);
        c.record = f_.record;
        c.w = w;
        c.fw = fw;
        c.name = operand;
        return FP_FLOAT_FORMAT_CHECK(image_, area_, frame_bytes(c)) != 0;
    }
    bool fixed_format(int32_t w, int32_t fw, const Array& operand) {
        auto c = callee_frame<FixedFormatFrame>(frame_);
        c.w = w;
        c.fw = fw;
        c.name = operand;
        return FP_FIXED_FORMAT_CHECK(image_, area_, frame_bytes(c)) != 0;
    }
    // Argument order is floating side first, then fixed side, matching the conversion check's
    // frame fields.
    bool conversion(int32_t float_w, int32_t float_fw, const Array& float_name, int32_t fixed_w, int32_t fixed_fw,
                    const Array& fixed_name) {
        auto c = callee_frame<ConversionCheckFrame>(frame_);
        c.float_w = float_w;
        c.float_fw = float_fw;
        c.fixed_w = fixed_w;
        c.fixed_fw = fixed_fw;
        c.float_name = float_name;
        c.fixed_name = fixed_name;
        return FP_CONVERSION_EXPONENT_CHECK(image_, area_, frame_bytes(c)) != 0;
    }

    // R1 to R21: the flag-6 selector, usage level, flow mode and latency,
    // issue interval, register and status options.
    void latency_and_option_rules() {
        Config& r = *f_.record;
        const int32_t selector = f_.flag6_selector;
        // The selector range 0 to 8 is enforced only when flag 6 is set, but the selector is
        // stored either way.
        if (set(6) && (selector < 0 || selector > 8)) {
            note(POOL_PIECE(image_, gencheck_r1_a), POOL_PIECE(image_, gencheck_r1_b), image_of(selector));
        }
        r.flag6_selector = selector;

        const int32_t u = f_.usage_level;
        if (u < 0 || u > 3) note(POOL_PIECE(image_, gencheck_r2_a), POOL_PIECE(image_, gencheck_r2_b), image_of(u));
        r.usage_level = u;

        const int32_t mode = f_.flow_mode;
        // Any flow mode outside 1 to 4 also lands in the default case of the switch below.
        if (mode < 1 || mode > 4) note(POOL_PIECE(image_, gencheck_r3));
        r.flow_mode = mode;

        // R4: the minimum latency of the flow mode (none for flag 12); a
        // flow mode outside 1 .. 4 has none, which is a failure (R3 has
        // already cleared the valid flag).
        const int32_t latency = f_.requested_latency;
        const bool exempt = set(12);
        // Minimum latencies are 1 for mode 1, 3 for mode 2, 0 for mode 3 and 1 for mode 4. The
        // number shown in each note is the mode, not the minimum.
        switch (mode) {
        case 1:
            if (!exempt && latency <= 0) {
                note(POOL_PIECE(image_, gencheck_r4_mode1), image_of(1), POOL_PIECE(image_, gencheck_r4_end));
            }
            break;
        case 2:
            if (!exempt && latency < 3) {
                note(POOL_PIECE(image_, gencheck_r4_mode2), image_of(2), POOL_PIECE(image_, gencheck_r4_end));
            }
            break;
        case 3:
            if (!exempt && latency < 0) {
                note(POOL_PIECE(image_, gencheck_r4_mode3), image_of(3), POOL_PIECE(image_, gencheck_r4_end));
            }
            break;
        case 4:
            if (!exempt && latency <= 0) {
                note(POOL_PIECE(image_, gencheck_r4_mode4), image_of(4), POOL_PIECE(image_, gencheck_r4_end));
            }
            break;
        default:
            // Reported with failure severity through report(), so valid is not cleared here a
            // second time.
            report(SEV_FAILURE, POOL_PIECE(image_, gencheck_r4_other));
            break;
        }
        // Only 1001 to 999999999 are rejected, so 5000 gives the R5 note while 1000000000 and
        // above pass this rule.
        if (latency > 1000 && latency < 1000000000) {
            note(POOL_PIECE(image_, gencheck_r5_a), image_of(1000), POOL_PIECE(image_, gencheck_r5_b));
        }
        r.requested_latency = latency;

        const int32_t interval = f_.issue_interval;
        // An interval of 1 is accepted without further checks. Any other needs flag 4 or 5 and
        // must lie in 1 to result fraction width + 4; for example, fraction width 24 gives bound
        // 28, so 0 and 29 are out.
        if (interval != 1) {
            // The fraction-width-plus-four bound, evaluated here.
            f_.issue_bound = f_.result_fraction_width + 4;
            const bool out_of_bound = interval <= 0 || interval > f_.issue_bound;
            if (!set(4) && !set(5)) {
                note(POOL_PIECE(image_, gencheck_r6_a), POOL_PIECE(image_, gencheck_r6_b), piece(f_.issue_operations),
                     POOL_PIECE(image_, gencheck_r6_c));
            }
            if (set(4) && out_of_bound) {
                note(POOL_PIECE(image_, gencheck_r7_a), image_of(f_.issue_bound), POOL_PIECE(image_, gencheck_r7_b));
            }
            // R7 covers flag 4 and this covers flag 5 without flag 4, so at most one bound note is
            // given.
            if (!set(4) && set(5) && out_of_bound) {
                note(POOL_PIECE(image_, gencheck_r7_a), image_of(f_.issue_bound), POOL_PIECE(image_, gencheck_r8_b));
            }
        }
        r.issue_interval = interval;

        const int32_t reg1 = f_.register_option[0], reg2 = f_.register_option[1];
        if (!zero_or_one(reg1)) note(POOL_PIECE(image_, gencheck_r9));
        // A register option of 1 is rejected when the latency is 0.
        if (latency == 0 && reg1 == 1) note(POOL_PIECE(image_, gencheck_r10));
        if (!zero_or_one(reg2)) note(POOL_PIECE(image_, gencheck_r11));
        if (latency == 0 && reg2 == 1) note(POOL_PIECE(image_, gencheck_r12));

        const int32_t* status = f_.status_option;
        // Option 4 is checked and stored through its effective value, which the accumulator
        // override may have forced to 0.
        const int32_t status4 = f_.eff_status_option_4;
        if (!zero_or_one(status[0])) note(POOL_PIECE(image_, gencheck_r13));
        if (!zero_or_one(status[1])) note(POOL_PIECE(image_, gencheck_r14));
        if (!zero_or_one(status[2])) note(POOL_PIECE(image_, gencheck_r15));
        if (!zero_or_one(status4)) note(POOL_PIECE(image_, gencheck_r16));
        if (!zero_or_one(status[5])) note(POOL_PIECE(image_, gencheck_r17));
        if (!zero_or_one(status[4])) note(POOL_PIECE(image_, gencheck_r18));
        // Status option 4 needs one of flags 4, 10, 11, 13, 17 or 18.
        if (status4 == 1 && !set(4) && !set(10) && !set(11) && !set(13) && !set(17) && !set(18)) {
            note(POOL_PIECE(image_, gencheck_r19));
        }
        // Status options 5 and 6 (indexes 4 and 5) are accepted only with an accumulator flag
        // nonzero.
        const bool accumulator = flag(17) != 0 || flag(18) != 0;
        if (!accumulator && status[4] == 1) note(POOL_PIECE(image_, gencheck_r20));
        if (!accumulator && status[5] == 1) note(POOL_PIECE(image_, gencheck_r21));

        r.register_option[0] = reg1;
        r.register_option[1] = reg2;
        // The raw options are stored first and then option 4 is replaced by its effective value.
        for (int i = 0; i < 6; ++i) r.status_option[i] = status[i];
        r.status_option[3] = status4;
    }

    // R22 to R53: the four input channels and the result channel.
    void channel_rules() {
        Config& r = *f_.record;
        // Shared by every data-width note of the four rounded-up channels.
        const Piece up_to_8 = POOL_PIECE(image_, gencheck_up_to_8);

        // First operand: always present.
        if (!zero_or_one(f_.operand1_has_sideband)) note(POOL_PIECE(image_, gencheck_r22));
        if (!zero_or_one(f_.eff_operand1_has_marker)) note(POOL_PIECE(image_, gencheck_r23));
        // Data width must equal the operand width rounded up to a multiple of 8; for example,
        // width 33 needs 40 and width 32 needs 32.
        if (f_.operand1_data_width != up8(f_.operand1_width)) {
            note(POOL_PIECE(image_, gencheck_r24_a), up_to_8, image_of(up8(f_.operand1_width)));
        }
        r.operand1_has_sideband = f_.operand1_has_sideband;
        r.operand1_has_marker = f_.eff_operand1_has_marker;
        r.operand1_data_width = f_.operand1_data_width;
        // A sideband width is kept only when the sideband flag is exactly 1, and is 0 otherwise.
        r.operand1_sideband_width = f_.operand1_has_sideband == 1 ? f_.operand1_sideband_width : 0;

        // Second operand.
        const bool two_operands = set(1) || set(2) || set(3) || set(15) || set(16) || set(4) || set(6);
        // Presence must match the operation: it is required for the listed flags and rejected
        // otherwise, whichever of the two ways it is wrong.
        const int32_t present2 = f_.eff_operand2_present;
        if (!zero_or_one(present2)) note(POOL_PIECE(image_, gencheck_r25));
        if (two_operands && present2 == 0) note(POOL_PIECE(image_, gencheck_r26_missing));
        if (!two_operands && present2 == 1) {
            note(POOL_PIECE(image_, gencheck_r26_extra_a), POOL_PIECE(image_, gencheck_r26_extra_b));
        }
        // The field checks run only for a present channel. An absent channel's values are neither
        // checked nor kept, since store_channel writes 0.
        if (present2 == 1) {
            if (!zero_or_one(f_.operand2_has_sideband)) note(POOL_PIECE(image_, gencheck_r27));
            if (!zero_or_one(f_.operand2_has_marker)) note(POOL_PIECE(image_, gencheck_r28));
            if (f_.operand2_data_width != up8(f_.operand2_width)) {
                note(POOL_PIECE(image_, gencheck_r29_a), up_to_8, image_of(up8(f_.operand2_width)));
            }
        }
        r.operand2_present = present2;
        store_channel(present2 == 1, f_.operand2_has_sideband, f_.operand2_has_marker, f_.operand2_data_width,
                      f_.operand2_sideband_width, r.operand2_has_sideband, r.operand2_has_marker,
                      r.operand2_data_width, r.operand2_sideband_width);

        // Third operand.
        const bool three_operands = set(15) || set(16);
        // Only flags 15 and 16 take a third operand.
        const int32_t present3 = f_.eff_operand3_present;
        if (!zero_or_one(present3)) note(POOL_PIECE(image_, gencheck_r30));
        if (three_operands && present3 == 0) note(POOL_PIECE(image_, gencheck_r31_missing));
        if (!three_operands && present3 == 1) {
            note(POOL_PIECE(image_, gencheck_r31_extra_a), POOL_PIECE(image_, gencheck_r31_extra_b));
        }
        if (present3 == 1) {
            if (!zero_or_one(f_.operand3_has_sideband)) note(POOL_PIECE(image_, gencheck_r32));
            if (!zero_or_one(f_.operand3_has_marker)) note(POOL_PIECE(image_, gencheck_r33));
            if (f_.operand3_data_width != up8(f_.operand3_width)) {
                note(POOL_PIECE(image_, gencheck_r34_a), up_to_8, image_of(up8(f_.operand3_width)));
            }
        }
        r.operand3_present = present3;
        store_channel(present3 == 1, f_.operand3_has_sideband, f_.operand3_has_marker, f_.operand3_data_width,
                      f_.operand3_sideband_width, r.operand3_has_sideband, r.operand3_has_marker,
                      r.operand3_data_width, r.operand3_sideband_width);

        // Operation channel: needed to choose between the operations of a
        // pair, or for the condition of flag 6 with selector 8.
        const bool needed = (set(1) && set(2)) || (set(15) && set(16)) || (set(17) && set(18)) ||
                            (set(6) && f_.flag6_selector == 8);
        const int32_t present_op = f_.operation_present;
        // Presence follows the same required-or-rejected rule as the operands, with need decided
        // above.
        if (!zero_or_one(present_op)) note(POOL_PIECE(image_, gencheck_r35));
        if (needed && present_op == 0) {
            note(POOL_PIECE(image_, gencheck_r36_missing_a), POOL_PIECE(image_, gencheck_r36_missing_b));
        }
        if (!needed && present_op == 1) {
            note(POOL_PIECE(image_, gencheck_r36_extra_a), POOL_PIECE(image_, gencheck_r36_extra_b),
                 POOL_PIECE(image_, gencheck_r36_extra_c));
        }
        if (present_op == 1) {
            if (!zero_or_one(f_.operation_has_sideband)) note(POOL_PIECE(image_, gencheck_r37));
            if (!zero_or_one(f_.operation_has_marker)) note(POOL_PIECE(image_, gencheck_r38));
            // The operation field has 6 bits, 8 rounded up.
            if (f_.operation_data_width != 8) {
                // Any width other than 8 is rejected, and the note shows the 6-bit field and the 8
                // it rounds to.
                note(POOL_PIECE(image_, gencheck_r39_a), image_of(6), POOL_PIECE(image_, gencheck_r39_b), image_of(8));
            }
        }
        r.operation_present = present_op;
        store_channel(present_op == 1, f_.operation_has_sideband, f_.operation_has_marker, f_.operation_data_width,
                      f_.operation_sideband_width, r.operation_has_sideband, r.operation_has_marker,
                      r.operation_data_width, r.operation_sideband_width);

        // Result channel: its side-band carries the inputs' side-bands and
        // the status options, as the record now holds them.
        const int32_t result_sideband = f_.result_has_sideband;
        if (!zero_or_one(result_sideband)) note(POOL_PIECE(image_, gencheck_r40));
        if (!zero_or_one(f_.eff_result_has_marker)) note(POOL_PIECE(image_, gencheck_r41));
        // Without a result sideband, every input sideband or status option still on is a broken
        // rule with its own note. The values come from the record, so absent channels and a
        // forced-off option 4 read 0 and give no note.
        if (result_sideband == 0) {
            const struct {
                int32_t word;
                uint32_t text;
                uint32_t size;
            } kCarried[] = {
                {r.operand1_has_sideband, ::layout::literals::gencheck_r42, ::layout::literal_size::gencheck_r42},
                {r.operand2_has_sideband, ::layout::literals::gencheck_r43, ::layout::literal_size::gencheck_r43},
                {r.operand3_has_sideband, ::layout::literals::gencheck_r44, ::layout::literal_size::gencheck_r44},
                {r.operation_has_sideband, ::layout::literals::gencheck_r45, ::layout::literal_size::gencheck_r45},
                {r.status_option[0], ::layout::literals::gencheck_r46, ::layout::literal_size::gencheck_r46},
                {r.status_option[1], ::layout::literals::gencheck_r47, ::layout::literal_size::gencheck_r47},
                {r.status_option[2], ::layout::literals::gencheck_r48, ::layout::literal_size::gencheck_r48},
                {r.status_option[3], ::layout::literals::gencheck_r49, ::layout::literal_size::gencheck_r49},
                {r.status_option[4], ::layout::literals::gencheck_r50, ::layout::literal_size::gencheck_r50},
                {r.status_option[5], ::layout::literals::gencheck_r51, ::layout::literal_size::gencheck_r51},
            };
            for (const auto& c : kCarried) {
                if (c.word == 1) note(text(c.text, c.size));
            }
        }
        if (f_.result_data_width != up8(f_.result_width)) {
            note(POOL_PIECE(image_, gencheck_r52_a), up_to_8, image_of(up8(f_.result_width)));
        }
        // For example, operand 1 sideband width 3, operands 2 and 3 and the operation channel
        // absent, and status options 1, 0, 1, 0, 0, 0 give 3 + 0 + 0 + 0 + 2 = 5.
        f_.sideband_sum = r.operand1_sideband_width + r.operand2_sideband_width + r.operand3_sideband_width +
                          r.operation_sideband_width;
        for (int i = 0; i < 6; ++i) f_.sideband_sum += r.status_option[i];
        // With a result sideband its width must equal that sum; without one the sum is computed
        // but not compared.
        if (result_sideband == 1 && f_.result_sideband_width != f_.sideband_sum) {
            note(POOL_PIECE(image_, gencheck_r53_a), POOL_PIECE(image_, gencheck_r53_b), image_of(f_.sideband_sum));
        }
        r.result_has_sideband = result_sideband;
        r.result_has_marker = f_.eff_result_has_marker;
        r.result_data_width = f_.result_data_width;
        r.result_sideband_width = result_sideband == 1 ? f_.result_sideband_width : 0;
    }

    // A present channel's values, or 0 in all four for an absent one.
    static void store_channel(bool present, int32_t has_sideband, int32_t has_marker, int32_t data_width,
                              int32_t sideband_width, int32_t& r_sideband, int32_t& r_marker, int32_t& r_data,
                              int32_t& r_sideband_width) {
        // An absent channel stores 0 in all four fields, and the sideband width also needs a
        // sideband flag of 1.
        r_sideband = present ? has_sideband : 0;
        r_marker = present ? has_marker : 0;
        r_data = present ? data_width : 0;
        r_sideband_width = present && has_sideband == 1 ? sideband_width : 0;
    }

    // R54, R55: the source of the result's marker against the markers the
    // inputs carry.
    void marker_source_rules() {
        Config& r = *f_.record;
        const int32_t source = f_.eff_result_marker_source;
        // The range rule runs before the marker test, so a bad source is reported even for a
        // result without a marker.
        if (!(source >= 0 && source <= 4) && source != 16 && source != 17) note(POOL_PIECE(image_, gencheck_r54));
        // Without a result marker the source is stored as 0 and the case matching is skipped.
        if (f_.eff_result_has_marker != 1) {
            r.result_marker_source = 0;
            return;
        }
        // The marker flags are read back from the record, so an absent channel contributes 0, and
        // they are written into the 1-based scratch array in channel order.
        const int32_t inputs[4] = {r.operand1_has_marker, r.operand2_has_marker, r.operand3_has_marker,
                                   r.operation_has_marker};
        for (int32_t i = 1; i <= 4; ++i) {
            check_index(f_.markers.range, i);
            memcpy(element(f_.markers.data, f_.markers.range, i, 4), &inputs[i - 1], 4);
        }
        static constexpr uint32_t kCase[16] = {
            ::layout::literals::gencheck_case1,  ::layout::literals::gencheck_case2,
            ::layout::literals::gencheck_case3,  ::layout::literals::gencheck_case4,
            ::layout::literals::gencheck_case5,  ::layout::literals::gencheck_case6,
            ::layout::literals::gencheck_case7,  ::layout::literals::gencheck_case8,
            ::layout::literals::gencheck_case9,  ::layout::literals::gencheck_case10,
            ::layout::literals::gencheck_case11, ::layout::literals::gencheck_case12,
            ::layout::literals::gencheck_case13, ::layout::literals::gencheck_case14,
            ::layout::literals::gencheck_case15, ::layout::literals::gencheck_case16,
        };
        // matched becomes the 1-based number of the first case pattern equal to the scratch array,
        // or stays 0 when none is equal.
        int matched = 0;
        for (int c = 1; c <= 16 && !matched; ++c) {
            if (qel_vhdl_array_compare_equal(f_.markers.data, static_cast<uint8_t*>(image_) + kCase[c - 1], 4, 4, 4)) {
                matched = c;
            }
        }
        if (!matched) {
            // A marker flag outside 0 and 1: its own rule has cleared the flag.
            report(SEV_NOTE, POOL_PIECE(image_, gencheck_r55_none_a), POOL_PIECE(image_, gencheck_r55_none_b));
        } else if (!source_allowed(matched, source)) {
            source_note(matched);
        }
        // The source is stored even when a rule above rejected it.
        r.result_marker_source = source;
    }

    // Case 1 accepts any source and case 16 any source but 0. Every other case accepts only the
    // sources listed for it in kMarkerCases.
    static bool source_allowed(int matched, int32_t source) {
        if (matched == 1) return true;
        if (matched == 16) return source != 0;
        const MarkerCase& c = kMarkerCases[matched - 1];
        for (uint32_t i = 0; i < c.source_count; ++i) {
            if (c.sources[i] == source) return true;
        }
        return false;
    }

    // P, the allowed sources separated by " or ", the case's closing text.
    void source_note(int matched) {
        // Indexed directly by case number, so rows 0 and 1 are never read: 0 is not a match and
        // case 1 always passes.
        static constexpr uint32_t kClosing[17][2] = {
            {0, 0},
            {0, 0},
            {::layout::literals::gencheck_r55_case2, ::layout::literal_size::gencheck_r55_case2},
            {::layout::literals::gencheck_r55_case3, ::layout::literal_size::gencheck_r55_case3},
            {::layout::literals::gencheck_r55_case4, ::layout::literal_size::gencheck_r55_case4},
            {::layout::literals::gencheck_r55_case5, ::layout::literal_size::gencheck_r55_case5},
            {::layout::literals::gencheck_r55_case6, ::layout::literal_size::gencheck_r55_case6},
            {::layout::literals::gencheck_r55_case7, ::layout::literal_size::gencheck_r55_case7},
            {::layout::literals::gencheck_r55_case8, ::layout::literal_size::gencheck_r55_case8},
            {::layout::literals::gencheck_r55_case9, ::layout::literal_size::gencheck_r55_case9},
            {::layout::literals::gencheck_r55_case10, ::layout::literal_size::gencheck_r55_case10},
            {::layout::literals::gencheck_r55_case11, ::layout::literal_size::gencheck_r55_case11},
            {::layout::literals::gencheck_r55_case12, ::layout::literal_size::gencheck_r55_case12},
            {::layout::literals::gencheck_r55_case13, ::layout::literal_size::gencheck_r55_case13},
            {::layout::literals::gencheck_r55_case14, ::layout::literal_size::gencheck_r55_case14},
            {::layout::literals::gencheck_r55_case15, ::layout::literal_size::gencheck_r55_case15},
            {::layout::literals::gencheck_r55_case16, ::layout::literal_size::gencheck_r55_case16},
        };
        const MarkerCase& c = kMarkerCases[matched - 1];
        // Built by hand instead of through note() because the number of sources varies; for
        // example, sources 1 and 3 give "1", the or-piece, "3", then the case's closing text.
        Note n(image_);
        n << piece(f_.prefix) << POOL_PIECE(image_, gencheck_r55_a);
        for (uint32_t i = 0; i < c.source_count; ++i) {
            if (i > 0) n << POOL_PIECE(image_, gencheck_r55_or);
            n << image_of(c.sources[i]);
        }
        n << text(kClosing[matched][0], kClosing[matched][1]);
        n.report(SEV_NOTE);
        // Cleared here because this path does not go through note().
        f_.valid = 0;
    }

    void* image_;
    void* area_;
    uint8_t* frame_;
    // Reference into frame_, bound once in the constructor; every rule reads and writes the frame
    // through it.
    GenericCheckFrame& f_;
};

}  // namespace

// Each call builds a fresh Checker over the given frame and returns the dpush copy of the resolved
// record that run() makes.
VELTA_IP_FUNCTION(void*, FP_GENERIC_CHECK) { return Checker(image, area, frame).run(); }
