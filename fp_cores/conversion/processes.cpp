// The processes and subprograms of the conversion core's own units in one
// floating-point build, each under the export name its description gives
// it: the outer unit, the datapath, the special-case and status unit, the
// exponent-field detector and the repacking unit. Every body reads and
// writes through its instance record; constants are fields of the record.
#include "fp_cores/blocks/code.h"
#include "ip_packages/fp_runtime.h"

namespace C = ::velta::fp::code;
using ::velta::SL_0;
using ::velta::SL_1;
using ::velta::fp::Drive;

namespace {

// An element compared with '1' only: 'H' and metavalues are not set.
inline bool one(uint8_t* record, uint32_t slot, uint32_t position = 0) {
    return C::value(record, slot)[position] == SL_1;
}

// A single element of a vector target: the value at the buffer's start,
// element `position` of the signal, by the delayed operation with delay 0.
inline void assign_later(uint8_t* record, uint32_t slot, uint32_t buffer, uint32_t position, uint8_t v) {
    *velta::tx_value(record + buffer) = v;
    qel_vhdl_schedule_transaction_signal_slow(record + slot, record + buffer, position, 1, 0, 0);
}

// A scalar target, zero delay.
inline void assign_scalar(uint8_t* record, uint32_t slot, uint32_t buffer, uint8_t v) {
    *velta::tx_value(record + buffer) = v;
    qel_vhdl_schedule_transaction_signal_fast_setback0_size1(record + slot, record + buffer);
}

// One element of a vector target at `position`, zero delay.
inline void assign_element(uint8_t* record, uint32_t slot, uint32_t buffer, uint32_t position, uint8_t v) {
    *velta::tx_value(record + buffer) = v;
    qel_vhdl_schedule_transaction_signal_fast(record + slot, record + buffer, position, 1);
}

}  // namespace

// ---- Outer unit ------------------------------------------------------------------------------

namespace outer = layout::units::conv_outer;

VELTA_PROCESS(conv_outer, tie) { assign_scalar(record, outer::slot::tie1, outer::buffer::tie::tie1, SL_1); }

// a_sub := k3 when a_in equals k1 or k2, else a_in.
VELTA_PROCESS(conv_outer, substitute) {
    const uint8_t* a = C::value(record, outer::slot::a_in);
    const uint8_t* chosen = a;
    if (qel_vhdl_array_compare_equal(a, record + outer::field::k1, 32, 32, 1) ||
        qel_vhdl_array_compare_equal(a, record + outer::field::k2, 32, 32, 1)) {
        chosen = record + outer::field::k3;
    }
    C::assign<Drive::Fast>(record, outer::slot::a_sub, outer::buffer::substitute::a_sub, chosen, 32);
}

VELTA_PROCESS(conv_outer, result_copy) {
    C::assign<Drive::Fast>(record, outer::slot::result, outer::buffer::result_copy::result,
                           C::value(record, outer::slot::r_in), 64);
}

// ---- Datapath -------------------------------------------------------------------------------

namespace dp = layout::units::conv_datapath;

// frac23 := operand positions 9 to 31.
VELTA_PROCESS(conv_datapath, fraction) {
    C::assign<Drive::Fast>(record, dp::slot::frac23, dp::buffer::fraction::frac23, C::value(record, dp::slot::operand) + 9,
                           23);
}

// frac52 := frac23_d at the top of 52 elements, zeros below, by the
// run-time package's top-end resize.
VELTA_PROCESS(conv_datapath, widen) {
    velta::ip::fp_runtime::TopResizeFrame f;
    f.arg.data = C::value(record, dp::slot::frac23_d);
    f.arg.range = velta::Range{22, 0, 23, -1};
    f.w = 52;
    auto* result = static_cast<uint8_t*>(
        FP_RUNTIME_TOP_RESIZE(image, image + layout::packages::fp_runtime, reinterpret_cast<uint8_t*>(&f)));
    const velta::Range target{51, 0, 52, -1};
    qel_vhdl_array_compare_size(&target, &f.result_range, 1);
    C::assign<Drive::Fast>(record, dp::slot::frac52, dp::buffer::widen::frac52, result, 52);
    qel_dpop(static_cast<uint32_t>(f.result_range.length));
}

VELTA_PROCESS(conv_datapath, exponent) {
    C::assign<Drive::Fast>(record, dp::slot::exp_c, dp::buffer::exponent::exp_c, C::value(record, dp::slot::exp_in), 11);
}

VELTA_PROCESS(conv_datapath, zero) { assign_scalar(record, dp::slot::zero_bit, dp::buffer::zero::zero_bit, SL_0); }

// ---- Special-case and status unit ----------------------------------------------------------------

namespace sc = layout::units::conv_special;

VELTA_LENGTH_FUNCTION(conv_special)

// exp8 := operand positions 1 to 8.
VELTA_PROCESS(conv_special, exponent) {
    C::assign<Drive::Fast>(record, sc::slot::exp8, sc::buffer::exponent::exp8, C::value(record, sc::slot::operand) + 1, 8);
}

// sign_x := operand(0) xor sign_ctl(0).
VELTA_PROCESS(conv_special, sign) {
    assign_scalar(record, sc::slot::sign_x, sc::buffer::sign::sign_x,
                  C::xor_(image, C::bit(record, sc::slot::operand), C::bit(record, sc::slot::sign_ctl)));
}

// The class vector: cls(2) := d3c, the other three elements '0'.
VELTA_PROCESS(conv_special, class2) {
    assign_element(record, sc::slot::cls, sc::buffer::class2::cls, 2, C::bit(record, sc::slot::d3c));
}
VELTA_PROCESS(conv_special, class3) { assign_element(record, sc::slot::cls, sc::buffer::class3::cls, 3, SL_0); }
VELTA_PROCESS(conv_special, class0) { assign_element(record, sc::slot::cls, sc::buffer::class0::cls, 0, SL_0); }
VELTA_PROCESS(conv_special, class1) { assign_element(record, sc::slot::cls, sc::buffer::class1::cls, 1, SL_0); }

// The 8-element exponent field e0 .. e7 rebased to 11 elements:
// e0, not e0, not e0, not e0, e1 .. e7 (the field plus 896 for 1 .. 254).
VELTA_PROCESS(conv_special, exp_low) {
    C::assign<Drive::Fast>(record, sc::slot::exp11, sc::buffer::exp_low::exp11, C::value(record, sc::slot::exp8_d) + 1,
                           7, 4);
}
VELTA_PROCESS(conv_special, exp_top) {
    assign_element(record, sc::slot::exp11, sc::buffer::exp_top::exp11, 0, C::bit(record, sc::slot::exp8_d));
}
VELTA_PROCESS(conv_special, exp_fill) {
    const uint8_t inverted = C::not_(image, C::bit(record, sc::slot::exp8_d));
    uint8_t* v = velta::tx_value(record + sc::buffer::exp_fill::exp11);
    v[0] = v[1] = v[2] = inverted;
    qel_vhdl_schedule_transaction_signal_fast(record + sc::slot::exp11, record + sc::buffer::exp_fill::exp11, 1, 3);
}

VELTA_PROCESS(conv_special, zero_copy) {
    assign_scalar(record, sc::slot::d3c, sc::buffer::zero_copy::d3c, C::bit(record, sc::slot::d3));
}

VELTA_PROCESS(conv_special, both) {
    assign_scalar(record, sc::slot::both12, sc::buffer::both::both12,
                  C::and_(image, C::bit(record, sc::slot::d2), C::bit(record, sc::slot::d1)));
}

VELTA_PROCESS(conv_special, only) {
    assign_scalar(record, sc::slot::only2, sc::buffer::only::only2,
                  C::and_(image, C::bit(record, sc::slot::d2), C::not_(image, C::bit(record, sc::slot::d1))));
}

// The case code of the operand's class, first match: c_a (only2), c_b
// (both12), c_c (cls(2) or cls(0)), c_d (cls(3)), else c_e.
VELTA_PROCESS(conv_special, case_code) {
    uint32_t code = sc::field::c_e;
    if (one(record, sc::slot::only2)) {
        code = sc::field::c_a;
    } else if (one(record, sc::slot::both12)) {
        code = sc::field::c_b;
    } else if (one(record, sc::slot::cls, 2) || one(record, sc::slot::cls, 0)) {
        code = sc::field::c_c;
    } else if (one(record, sc::slot::cls, 3)) {
        code = sc::field::c_d;
    }
    C::assign<Drive::Fast>(record, sc::slot::code, sc::buffer::case_code::code, record + code, 2);
}

// d4m := '0' when only2 = '1', else d4.
VELTA_PROCESS(conv_special, mask) {
    assign_scalar(record, sc::slot::d4m, sc::buffer::mask::d4m,
                  one(record, sc::slot::only2) ? uint8_t{SL_0} : C::bit(record, sc::slot::d4));
}

// cls_m := c_f for a NaN, an infinity or a zero, else cls.
VELTA_PROCESS(conv_special, class_mask) {
    const bool special = one(record, sc::slot::only2) || one(record, sc::slot::both12) ||
                         (one(record, sc::slot::cls, 2) && one(record, sc::slot::d3c));
    C::assign<Drive::Fast>(record, sc::slot::cls_m, sc::buffer::class_mask::cls_m,
                           special ? record + sc::field::c_f : C::value(record, sc::slot::cls), 4);
}

// fv(4 .. 11) from the delayed case code and sign flag, one element per
// delayed assignment (delay 0), in the order the unit has always made them.
VELTA_PROCESS(conv_special, flag_build) {
    constexpr uint32_t fv = sc::slot::fv, buffer = sc::buffer::flag_build::fv;
    assign_later(record, fv, buffer, 7, SL_0);
    assign_later(record, fv, buffer, 5, SL_0);
    assign_later(record, fv, buffer, 4, SL_0);
    assign_later(record, fv, buffer, 7, SL_0);
    // fv(11), fv(10), fv(9), fv(8), fv(6) per code.
    uint8_t f11 = SL_0, f10 = SL_0, f9 = SL_0, f8 = SL_0, f6 = SL_0;
    const uint8_t* code = C::value(record, sc::slot::code_d);
    if (std::memcmp(code, record + sc::field::k1, 2) == 0) {
        f11 = SL_1, f8 = SL_1, f6 = SL_1;
    } else if (std::memcmp(code, record + sc::field::k2, 2) == 0) {
        f11 = SL_1, f9 = SL_1, f6 = SL_1;
    } else if (std::memcmp(code, record + sc::field::k3, 2) == 0) {
        if (!one(record, sc::slot::sign_d)) f10 = SL_1;
        f8 = SL_1, f6 = SL_1;
    }
    assign_later(record, fv, buffer, 11, f11);
    assign_later(record, fv, buffer, 10, f10);
    assign_later(record, fv, buffer, 9, f9);
    assign_later(record, fv, buffer, 8, f8);
    assign_later(record, fv, buffer, 6, f6);
}

VELTA_PROCESS(conv_special, flag1) {
    assign_element(record, sc::slot::fv, sc::buffer::flag1::fv, 1, C::value(record, sc::slot::fv)[7]);
}
VELTA_PROCESS(conv_special, flag0) {
    assign_element(record, sc::slot::fv, sc::buffer::flag0::fv, 0, C::value(record, sc::slot::fv)[6]);
}
VELTA_PROCESS(conv_special, flag3) {
    assign_element(record, sc::slot::fv, sc::buffer::flag3::fv, 3, C::value(record, sc::slot::fv)[7]);
}
VELTA_PROCESS(conv_special, flag2) {
    assign_element(record, sc::slot::fv, sc::buffer::flag2::fv, 2, C::value(record, sc::slot::fv)[6]);
}

VELTA_PROCESS(conv_special, flag_copy) {
    C::assign<Drive::Fast>(record, sc::slot::flags, sc::buffer::flag_copy::flags, C::value(record, sc::slot::fv), 12);
}

// ---- Exponent-field detector ----------------------------------------------------------------------

namespace det = layout::units::conv_detector;

VELTA_LENGTH_FUNCTION(conv_detector)

namespace {

// '1' when operand positions 1 to 8 equal the constant.
inline void exponent_equals(uint8_t* record, uint32_t constant, uint32_t slot, uint32_t buffer) {
    const bool equal =
        qel_vhdl_array_compare_equal(C::value(record, det::slot::operand) + 1, record + constant, 8, 8, 1) != 0;
    assign_scalar(record, slot, buffer, equal ? SL_1 : SL_0);
}

}  // namespace

VELTA_PROCESS(conv_detector, first) {
    exponent_equals(record, det::field::k_first, det::slot::exp_k1, det::buffer::first::exp_k1);
}
VELTA_PROCESS(conv_detector, second) {
    exponent_equals(record, det::field::k_second, det::slot::exp_k2, det::buffer::second::exp_k2);
}

// ---- Repacking unit -------------------------------------------------------------------------------

namespace rk = layout::units::conv_repack;

// get_sr_usage(flag): the 2-character text when flag is true, else the
// 4-character one.
VELTA_SUBPROGRAM(void*, conv_repack, get_sr_usage)(void* image, void*, uint8_t* frame) {
    auto* f = reinterpret_cast<C::FlagTextFrame*>(frame);
    auto* base = static_cast<uint8_t*>(image);
    return f->flag ? C::text_result(base, f->result_range, layout::literals::conv_sr_usage_true,
                                    layout::literal_size::conv_sr_usage_true)
                   : C::text_result(base, f->result_range, layout::literals::conv_sr_usage_false,
                                    layout::literal_size::conv_sr_usage_false);
}

VELTA_PROCESS(conv_repack, exp_copy) {
    C::assign<Drive::Fast>(record, rk::slot::exp_w, rk::buffer::exp_copy::exp_w, C::value(record, rk::slot::exp_in), 11);
}
VELTA_PROCESS(conv_repack, flag10) {
    assign_scalar(record, rk::slot::f10, rk::buffer::flag10::f10, C::value(record, rk::slot::flags)[10]);
}
VELTA_PROCESS(conv_repack, flag11) {
    assign_scalar(record, rk::slot::f11, rk::buffer::flag11::f11, C::value(record, rk::slot::flags)[11]);
}
VELTA_PROCESS(conv_repack, status_c) {
    assign_scalar(record, rk::slot::st_c, rk::buffer::status_c::st_c, C::bit(record, rk::slot::in_c));
}
VELTA_PROCESS(conv_repack, status_d) {
    assign_scalar(record, rk::slot::st_d, rk::buffer::status_d::st_d, C::bit(record, rk::slot::in_d));
}

// st_b := (cls4(1) and sel_b) or cls4(3).
VELTA_PROCESS(conv_repack, status_b) {
    const uint8_t* cls = C::value(record, rk::slot::cls4);
    assign_scalar(record, rk::slot::st_b, rk::buffer::status_b::st_b,
                  C::or_(image, C::and_(image, cls[1], C::bit(record, rk::slot::sel_b)), cls[3]));
}

// st_a := (cls4(0) and not sel_b) or cls4(2).
VELTA_PROCESS(conv_repack, status_a) {
    const uint8_t* cls = C::value(record, rk::slot::cls4);
    assign_scalar(record, rk::slot::st_a, rk::buffer::status_a::st_a,
                  C::or_(image, C::and_(image, cls[0], C::not_(image, C::bit(record, rk::slot::sel_b))), cls[2]));
}

// The special-value overrides of sign, exponent, leading fraction element
// and the rest of the fraction; each first test that holds ('1' only) wins.
VELTA_PROCESS(conv_repack, overrides) {
    const uint8_t* flags = C::value(record, rk::slot::flags);
    const uint8_t sign = flags[4] == SL_1   ? uint8_t{SL_0}
                         : flags[5] == SL_1 ? uint8_t{SL_1}
                                            : C::bit(record, rk::slot::sign_in);
    assign_scalar(record, rk::slot::sign_out, rk::buffer::overrides::sign_out, sign);

    const uint8_t* exponent = one(record, rk::slot::f10)   ? record + rk::field::x1
                              : one(record, rk::slot::f11) ? record + rk::field::x2
                                                           : C::value(record, rk::slot::exp_w);
    C::assign<Drive::Fast>(record, rk::slot::exp_out, rk::buffer::overrides::exp_out, exponent, 11);

    const uint8_t* fraction = C::value(record, rk::slot::frac_in);
    const uint8_t leading = flags[8] == SL_1   ? uint8_t{SL_0}
                            : flags[9] == SL_1 ? uint8_t{SL_1}
                                               : fraction[0];
    assign_later(record, rk::slot::frac_out, rk::buffer::overrides::frac_out, 0, leading);

    const uint8_t* rest = flags[6] == SL_1   ? record + rk::field::y1
                          : flags[7] == SL_1 ? record + rk::field::y2
                                             : fraction + 1;
    std::memcpy(velta::tx_value(record + rk::buffer::overrides::frac_out), rest, 51);
    qel_vhdl_schedule_transaction_signal_slow(record + rk::slot::frac_out, record + rk::buffer::overrides::frac_out, 1,
                                              51, 0, 0);
}

// result := sign_out & exp_out & frac_out, by two concatenations of the
// kernel (whose results are the kernel's).
VELTA_PROCESS(conv_repack, pack) {
    const uint8_t* types = *reinterpret_cast<uint8_t**>(image + velta::kTypeTableWord);
    const void* vector = types + velta::type_table::kStdLogicVector;
    const void* element = types + velta::type_table::kStdLogic;
    const velta::Range exp_range{10, 0, 11, -1}, frac_range{51, 0, 52, -1};
    velta::Range head_range, whole_range;
    void* head = qel_vhdl_concat(&head_range, vector, element, 1, velta::kConcatChar,
                                 static_cast<int32_t>(C::bit(record, rk::slot::sign_out)), velta::kConcatArray,
                                 C::value(record, rk::slot::exp_out), &exp_range, velta::kConcatEnd);
    void* whole = qel_vhdl_concat(&whole_range, vector, element, 1, velta::kConcatArray, head, &head_range,
                                  velta::kConcatArray, C::value(record, rk::slot::frac_out), &frac_range,
                                  velta::kConcatEnd);
    C::assign<Drive::Fast>(record, rk::slot::result, rk::buffer::pack::result, static_cast<const uint8_t*>(whole), 64);
}
