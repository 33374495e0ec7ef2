// The slice's three architecture subprograms and its mode legality check:
// the X-check of the pattern detection, the check's two warning procedures
// and the check process itself. Each variant instantiates them with its own
// literal pool (primitives/exports.cpp).
#pragma once

#include "primitives/check_codes.h"
#include "primitives/slice.h"

namespace velta::prim::slice {

// ---- X-check ------------------------------------------------------------------------

// Whether either 48-element vector holds an element other than '0' or '1';
// both are scanned to the end.
inline uint8_t x_check(uint8_t* frame) {
    auto* f = reinterpret_cast<XCheckFrame*>(frame);
    f->first.range = downto(48);
    f->second.range = downto(48);
    f->result = 0;
    const auto scan = [&](ArrayRef& v, int32_t& i, Range& loop) {
        ieee::for_range(i, loop, upto(48), [&](int32_t k) {
            qel_vhdl_check_range_of_index_op(47, 0, -1, k);
            f->element = *ieee::element(v.data, v.range, k);
            if (f->element != SL_0 && f->element != SL_1) f->result = 1;
            return true;
        });
    };
    scan(f->first, f->i, f->i_loop);
    scan(f->second, f->j, f->j_loop);
    return f->result;
}

// ---- Warnings built in a LINE -------------------------------------------------------------

// WRITE(line, text) with JUSTIFIED right and FIELD 0, from a subprogram
// frame (`caller`, 0 for a process).
inline void write(uint8_t* image, void* line, uint8_t* caller, const uint8_t* text, const Range& range) {
    WriteFrame f;
    f.head.link = reinterpret_cast<uintptr_t>(caller);
    f.line = line;
    f.value = {const_cast<uint8_t*>(text), range};
    f.justified = 0;
    f.field = 0;
    qel_std_textio_write7(image, image + kTextioArea, reinterpret_cast<uint8_t*>(&f));
}

inline void write_literal(uint8_t* image, void* line, uint8_t* caller, uint32_t literal, uint32_t size) {
    write(image, line, caller, image + literal, string_range(static_cast<int32_t>(size)));
}

// Reports the LINE whole as a warning and frees it.
inline void report_line(void* line) {
    qel_vhdl_report(qel_vhdl_access_variable_all(line), qel_vhdl_access_variable_constraints(line)->length,
                    SEV_WARNING);
    qel_vhdl_access_variable_deallocate(line);
}

// A mode vector as its printable string, through the primitive package.
inline Result mode_string(uint8_t* image, const uint8_t* v, int32_t width) {
    VectorToStringFrame f;
    f.v = {const_cast<uint8_t*>(v), downto(width)};
    auto* data = static_cast<uint8_t*>(VELTA_PRIM_VECTOR_TO_STRING(image, image + kPrimitiveArea,
                                                                  reinterpret_cast<uint8_t*>(&f)));
    return {data, f.result_range};
}

#define VELTA_SLICE_WRITE(role) write_literal(image, line, frame, V::role, V::role##_size)

// An illegal combination of the combined check: operation mode, carry select.
template <class V>
void warn_illegal_combined(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<TwoStringWarningFrame*>(frame);
    void* line = &f->line;
    qel_vhdl_init_access_variable(line);
    VELTA_SLICE_WRITE(illegal_combined_text1);
    write(image, line, frame, f->first.data, f->first.range);
    VELTA_SLICE_WRITE(illegal_combined_text2);
    write(image, line, frame, f->second.data, f->second.range);
    VELTA_SLICE_WRITE(illegal_combined_text3);
    VELTA_SLICE_WRITE(illegal_combined_text4);
    report_line(line);
    f->head.completion = 1;
}

// An illegal operation mode of the operation-mode check.
template <class V>
void warn_illegal_op_mode(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<OneStringWarningFrame*>(frame);
    void* line = &f->line;
    qel_vhdl_init_access_variable(line);
    VELTA_SLICE_WRITE(illegal_op_mode_text1);
    write(image, line, frame, f->text.data, f->text.range);
    VELTA_SLICE_WRITE(illegal_op_mode_text2);
    VELTA_SLICE_WRITE(illegal_op_mode_text3);
    report_line(line);
    f->head.completion = 1;
}

#undef VELTA_SLICE_WRITE

// ---- The check process -----------------------------------------------------------------------

// The check's state and its three signals, with the outcomes that change them.
struct CheckState {
    uint8_t* r;
    uint8_t& armed;
    uint8_t& valid;

    void drive_code(int32_t code) {
        namespace B = L::buffer::mode_check;
        memcpy(tx_value(r + B::mode_code), &code, 4);
        qel_vhdl_schedule_transaction_signal_fast(r + L::slot::mode_code, r + B::mode_code, 0, 4);
    }
    void drive_invalid(uint8_t v) { assign1(r, L::slot::mode_invalid, L::buffer::mode_check::mode_invalid, v); }
    // Legal: armed and valid, the mode-invalid signal '0'.
    void legal() {
        armed = 1;
        valid = 1;
        drive_invalid(SL_0);
    }
    // Illegal: not valid; the warning only when armed; disarmed either way.
    template <class Warn>
    void illegal(Warn warn) {
        valid = 0;
        if (armed) warn();
        armed = 0;
    }
    // Unlisted: code -1; when armed, disarm, invalidate, mode-invalid '1'
    // and the warning.
    template <class Warn>
    void unlisted(Warn warn) {
        drive_code(-1);
        if (!armed) return;
        armed = 0;
        valid = 0;
        drive_invalid(SL_1);
        warn();
    }
};

// An unlisted combination's warning, built in the slice's LINE variable:
// the lead text, the operation mode, then `rest` (literals and the carry
// select), each mode string released right after it is written.
template <class V, class Rest>
void warn_unlisted(uint8_t* image, uint8_t* r, uint32_t lead, uint32_t lead_size, Rest rest) {
    void* line = r + L::field::check_line;
    write_literal(image, line, nullptr, lead, lead_size);
    const Result om = mode_string(image, value(r, L::slot::op_mode_eff), 7);
    write(image, line, nullptr, om.data, om.range);
    qel_dpop(om.bytes());
    rest(line);
    report_line(line);
}

// Classifies the present operation mode and carry select once the check is
// enabled, publishes the outcome and reports the first illegal or unlisted
// combination after a legal one.
template <class V>
void mode_check(uint8_t* image, uint8_t* r) {
    const uint8_t* op_mode = value(r, L::slot::op_mode_eff);
    const uint8_t* select = value(r, L::slot::carry_select_eff);
    uint8_t* combined = r + L::field::combined_mode;
    CheckState check{r, r[L::field::armed], r[L::field::valid]};
    {
        const Range select_range = downto(3);
        const Range* op_mode_range = &reinterpret_cast<const SignalSlot*>(r + L::slot::op_mode_eff)->range;
        Range range;
        const void* joined = qel_vhdl_concat(&range, vector_type(image), element_type(image), 1, kConcatArray, op_mode,
                                             op_mode_range, kConcatArray, select, &select_range, kConcatEnd);
        memcpy(combined, joined, 10);
    }
    const uint8_t* alu = value(r, L::slot::alu_mode_eff);
    if (bit(r, L::slot::check_enable) != SL_1) {
        // Not enabled yet: nothing is classified.
    } else if (matches(alu, image, V::check_selector1, 2)) {
        if (signed_equal(image, combined + 3, downto(7), image + V::check_shortcut, upto(7))) {
            check.legal();
        } else {
            int16_t code = 0;
            for (uint32_t e = 0; e < 155 && code == 0; ++e) {
                if (memcmp(combined, image + V::check_combined_table + 10 * e, 10) == 0) code = image::kCombinedCodes[e];
            }
            if (code != 0) check.drive_code(code > 0 ? code : -code);
            if (code > 0) {
                check.legal();
            } else if (code < 0) {
                check.illegal([&] {
                    const Result om = mode_string(image, op_mode, 7);
                    const Result cs = mode_string(image, select, 3);
                    TwoStringWarningFrame f;
                    f.first = {om.data, om.range};
                    f.second = {cs.data, cs.range};
                    V::warn_combined(image, r, reinterpret_cast<uint8_t*>(&f));
                    qel_dpop(om.bytes());
                    qel_dpop(cs.bytes());
                });
            } else {
                check.unlisted([&] {
                    warn_unlisted<V>(image, r, V::check_combined_text1, V::check_combined_text1_size, [&](void* line) {
                        write_literal(image, line, nullptr, V::check_combined_text2, V::check_combined_text2_size);
                        const Result cs = mode_string(image, select, 3);
                        write(image, line, nullptr, cs.data, cs.range);
                        qel_dpop(cs.bytes());
                        write_literal(image, line, nullptr, V::check_combined_text3, V::check_combined_text3_size);
                        write_literal(image, line, nullptr, V::check_combined_text4, V::check_combined_text4_size);
                    });
                });
            }
        }
    } else if (matches(alu, image, V::check_selector2, 2) || matches(alu, image, V::check_selector3, 2)) {
        int entry = -1;
        for (int e = 0; e < 36 && entry < 0; ++e) {
            if (memcmp(op_mode, image + V::check_op_mode_table + 7 * e, 7) == 0) entry = e;
        }
        if (entry >= 0 && image::kOperationModeLegal[entry]) {
            check.legal();
        } else if (entry >= 0) {
            check.illegal([&] {
                const Result om = mode_string(image, op_mode, 7);
                OneStringWarningFrame f;
                f.text = {om.data, om.range};
                V::warn_op_mode(image, r, reinterpret_cast<uint8_t*>(&f));
                qel_dpop(om.bytes());
            });
        } else {
            check.unlisted([&] {
                warn_unlisted<V>(image, r, V::check_op_mode_text1, V::check_op_mode_text1_size, [&](void* line) {
                    write_literal(image, line, nullptr, V::check_op_mode_text2, V::check_op_mode_text2_size);
                    write_literal(image, line, nullptr, V::check_op_mode_text3, V::check_op_mode_text3_size);
                });
            });
        }
    }
    assign1(r, L::slot::mode_valid, L::buffer::mode_check::mode_valid, check.valid);
}

}  // namespace velta::prim::slice
