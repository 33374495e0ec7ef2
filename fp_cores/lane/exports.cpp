// The multiplier lane's processes and architecture subprogram in one
// floating-point build, each under the name the build's description gives
// it (exports.h). All four lanes run these functions, each with the
// instance records of its own units. Every assignment has zero delay.
#include "fp_cores/lane/code.h"
#include "ip_packages/fp_runtime.h"

namespace L = ::velta::fp::lane_code;
using ::velta::Range;
using ::velta::fp::Drive;
using L::and_;
using L::array;
using L::assign;
using L::assign1;
using L::bit;
using L::element;
using L::not_;
using L::or_;
using L::value;
using L::xor_;

namespace {

constexpr uint32_t kStdLogic1164 = layout::packages::ieee_std_logic_1164;

// target := the n bytes at `from`, whole, by qel_vhdl_schedule_transaction_signal_fast.
inline void whole(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* from, uint32_t n) {
    // Schedules a transaction on the whole target signal: the n bytes, one per element, are handed
    // over through the process's own transaction buffer at `buffer` for the signal at `slot` in
    // the instance record.
    assign<Drive::Fast>(record, slot, buffer, from, n);
}

// Elements first .. first+n-1 of a target := the n bytes at `from`, by the
// delayed assignment with delay 0.
inline void part_now(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* from, uint32_t first, uint32_t n) {
    // The element values go into the transaction buffer's value area first, because the slow
    // scheduler is given that buffer and not `from`; `first` and `n` select the slice, and both
    // delay arguments are 0.
    std::memcpy(velta::tx_value(record + buffer), from, n);
    qel_vhdl_schedule_transaction_signal_slow(record + slot, record + buffer, first, n, 0, 0);
}

// Operand substitution: `k3` when the operand equals k1 or k2, else the operand.
inline void substitute(uint8_t* image, uint8_t* record, uint32_t in, uint32_t out, uint32_t buffer, uint32_t k1,
                       uint32_t k2, uint32_t k3) {
    // The operand is compared element by element with the two 32-element literals in the image;
    // the second comparison runs only when the first misses. For example, an operand equal to k2
    // drives `out` with k3's 32 bytes, and any other value passes through unchanged.
    const uint8_t* operand = value(record, in);
    bool hit = L::equals(operand, image + k1, 32);
    if (!hit) hit = L::equals(operand, image + k2, 32);
    whole(record, out, buffer, hit ? image + k3 : operand, 32);
}

// word(22 downto 0) behind a one-element image constant: 24 elements.
inline void hidden_and_fraction(uint8_t* image, uint8_t* record, uint32_t word, uint32_t k, uint32_t out,
                                uint32_t buffer) {
    // The 32-element word is stored from element 31 down, so `+ 9` lands on element 22, and 22
    // downto 0 gives 23 elements. With the one constant element in front, that makes the 24
    // elements copied.
    Range r;
    const uint8_t* joined = L::concat(image, r, array(image + k, L::downto(0, 0)),
                                      array(value(record, word) + 9, L::downto(22, 0)));
    whole(record, out, buffer, joined, 24);
}

// The exponent field word(30 downto 23) behind a one-element image constant: 9 elements.
inline void exponent_field(uint8_t* image, uint8_t* record, uint32_t word, uint32_t k, uint32_t out, uint32_t buffer) {
    // `+ 1` skips element 31 and starts at element 30, so 30 downto 23 is 8 elements, and the
    // leading constant brings the total to 9.
    Range r;
    const uint8_t* joined = L::concat(image, r, array(image + k, L::downto(0, 0)),
                                      array(value(record, word) + 1, L::downto(30, 23)));
    whole(record, out, buffer, joined, 9);
}

// exp_sum read as an unsigned number (8 downto 0).
inline int32_t exp_sum(uint8_t* image, uint8_t* record, uint32_t slot) {
    // The 9-element slot is passed as the conversion's first array parameter with range 8 downto
    // 0, and the arith package's context comes from the image. The integer result is what the
    // range-flag and is_383 processes compare with fixed values.
    velta::tmpl::Frame f;
    f.array_param(velta::frame_off::kFirstParam, value(record, slot), L::downto(8, 0));
    return qel_std_logic_arith_conv_unsigned_to_integer(image, image + layout::packages::ieee_std_logic_arith,
                                                        f.data());
}

// '0' & p: the run-time helper's 3-element join of a 2-element code, copied
// into the buffer; the result stack is released.
inline void join_code(uint8_t* image, uint8_t* record, uint32_t code, uint32_t out, uint32_t buffer) {
    // The helper reads the 2-element code through `f.p.data` and returns a pointer into its result
    // stack.
    velta::ip::fp_runtime::JoinFrame f{};
    f.p.data = value(record, code);
    auto* joined = static_cast<uint8_t*>(
        FP_RUNTIME_JOIN(image, image + layout::packages::fp_runtime, reinterpret_cast<uint8_t*>(&f)));
    // The 3 elements are copied before `qel_dpop(3)` releases them; reading `joined` after the pop
    // would read released stack space.
    whole(record, out, buffer, joined, 3);
    qel_dpop(3);
}

}  // namespace

// ---- Lane wrapper --------------------------------------------------------------------------------

VELTA_PROCESS(lane_wrapper, drive_tie1) {
    namespace U = layout::units::lane_wrapper;
    // tie1 is driven with the constant '1' and depends on no other signal.
    assign1(record, U::slot::tie1, U::buffer::drive_tie1::tie1, velta::SL_1);
}

VELTA_PROCESS(lane_wrapper, substitute_a) {
    namespace U = layout::units::lane_wrapper;
    // Operand a's substitution uses its own three literals, lane_ka1 and lane_ka2 to match and
    // lane_ka3 to replace.
    substitute(image, record, U::slot::a_in, U::slot::a_sub, U::buffer::substitute_a::a_sub, layout::literals::lane_ka1,
               layout::literals::lane_ka2, layout::literals::lane_ka3);
}

// tie2 is the second constant '1' driver; its separate buffer keeps it independent of drive_tie1.
VELTA_PROCESS(lane_wrapper, drive_tie2) {
    namespace U = layout::units::lane_wrapper;
    assign1(record, U::slot::tie2, U::buffer::drive_tie2::tie2, velta::SL_1);
}

VELTA_PROCESS(lane_wrapper, substitute_b) {
    namespace U = layout::units::lane_wrapper;
    // Operand b is handled the same way as a, with the lane_kb literals.
    substitute(image, record, U::slot::b_in, U::slot::b_sub, U::buffer::substitute_b::b_sub, layout::literals::lane_kb1,
               layout::literals::lane_kb2, layout::literals::lane_kb3);
}

VELTA_PROCESS(lane_wrapper, copy_result) {
    namespace U = layout::units::lane_wrapper;
    // The incoming 32-element result r_in is passed to the wrapper's result unchanged.
    whole(record, U::slot::result, U::buffer::copy_result::result, value(record, U::slot::r_in), 32);
}

// ---- Multiplier core ----------------------------------------------------------------------------

VELTA_PROCESS(lane_core, build_a_sig24) {
    namespace U = layout::units::lane_core;
    // Operand a's 24-element significand gets lane_kh_a as its leading element, ahead of the 23
    // fraction elements.
    hidden_and_fraction(image, record, U::slot::a_word, layout::literals::lane_kh_a, U::slot::a_sig24,
                        U::buffer::build_a_sig24::a_sig24);
}

VELTA_PROCESS(lane_core, build_b_sig24) {
    namespace U = layout::units::lane_core;
    // Operand b's significand uses lane_kh_b in the same way.
    hidden_and_fraction(image, record, U::slot::b_word, layout::literals::lane_kh_b, U::slot::b_sig24,
                        U::buffer::build_b_sig24::b_sig24);
}

// ---- Significand multiplier unit -------------------------------------------------------------------

VELTA_PROCESS(lane_sigmul, wait_forever) {
    // The process is given its own process index from the unit layout as a template argument, and
    // it suspends for good.
    L::wait_forever<layout::units::lane_sigmul::process::wait_forever>(record);
}

// sig := '1' & frac: the hidden bit is a literal, whatever the exponent.
#define LANE_SIGNIFICAND(label, frac, sig)                                                                    \
    VELTA_PROCESS(lane_sigmul, label) {                                                                       \
        namespace U = layout::units::lane_sigmul;                                                             \
        Range r;                                                                                              \
        const uint8_t* joined =                                                                               \
            L::concat(image, r, element(velta::SL_1), array(value(record, U::slot::frac), L::downto(22, 0))); \
        whole(record, U::slot::sig, U::buffer::label::sig, joined, 24);                                       \
    }
// Each expansion needs a buffer namespace named after its label, so that `U::buffer::label::sig`
// resolves. The two lines give a_sig from a_frac and b_sig from b_frac.
LANE_SIGNIFICAND(build_a_sig, a_frac, a_sig)
LANE_SIGNIFICAND(build_b_sig, b_frac, b_sig)

// prod_top := slice #4's result bits 30 down to 5, product bits 47 down to 22.
VELTA_PROCESS(lane_sigmul, take_prod_top) {
    namespace U = layout::units::lane_sigmul;
    // hi_prod's first 26 elements are copied, and the rest of that signal is ignored.
    whole(record, U::slot::prod_top, U::buffer::take_prod_top::prod_top, value(record, U::slot::hi_prod), 26);
}

// ---- Exponent-field detector unit ---------------------------------------------------------------

VELTA_PROCESS(lane_detect, test_max) {
    namespace U = layout::units::lane_detect;
    // `+ 1` skips the sign element, so the 8 compared elements are the exponent field 30 downto
    // 23. emax_i is '1' exactly when they equal the lane_max_exponent literal.
    const bool equal = L::equals(value(record, U::slot::word) + 1, image + layout::literals::lane_max_exponent, 8);
    assign1(record, U::slot::emax_i, U::buffer::test_max::emax_i, L::sl(equal));
}

VELTA_PROCESS(lane_detect, test_zero) {
    namespace U = layout::units::lane_detect;
    // The same 8 exponent elements are compared with lane_zero_exponent to set ezero_i.
    const bool equal = L::equals(value(record, U::slot::word) + 1, image + layout::literals::lane_zero_exponent, 8);
    assign1(record, U::slot::ezero_i, U::buffer::test_zero::ezero_i, L::sl(equal));
}

// ---- Exponent and special-case unit --------------------------------------------------------------

namespace E = layout::units::lane_expo;

// The exponent and special-case unit's one subprogram.
VELTA_LENGTH_FUNCTION(lane_expo)

VELTA_PROCESS(lane_expo, take_a_sign) {
    // Element 0 of the downto-ordered 32-element word is bit 31, the sign.
    assign1(record, E::slot::a_sign, E::buffer::take_a_sign::a_sign, value(record, E::slot::a_word)[0]);
}

VELTA_PROCESS(lane_expo, take_b_sign) {
    assign1(record, E::slot::b_sign, E::buffer::take_b_sign::b_sign, value(record, E::slot::b_word)[0]);
}

// The 9-element exponent for a is lane_ke1 followed by a_word(30 downto 23).
VELTA_PROCESS(lane_expo, build_a_exp9) {
    exponent_field(image, record, E::slot::a_word, layout::literals::lane_ke1, E::slot::a_exp9,
                   E::buffer::build_a_exp9::a_exp9);
}

// The 9-element exponent for b is built the same way with lane_ke2.
VELTA_PROCESS(lane_expo, build_b_exp9) {
    exponent_field(image, record, E::slot::b_word, layout::literals::lane_ke2, E::slot::b_exp9,
                   E::buffer::build_b_exp9::b_exp9);
}

VELTA_PROCESS(lane_expo, product_sign) {
    // The product's sign is the xor of the two operand signs.
    assign1(record, E::slot::r_sign, E::buffer::product_sign::r_sign,
            xor_(image, bit(record, E::slot::a_sign), bit(record, E::slot::b_sign)));
}

// exp_xor := a_exp9(7 downto 0) xor b_exp9(7 downto 0), by the compiled vector xor.
VELTA_PROCESS(lane_expo, xor_exponents) {
    // In the 9-element exp9, `+ 1` skips element 8 and starts each operand's slice at element 7,
    // covering 7 downto 0.
    velta::ieee::VectorLogicFrame f;
    f.l = velta::ArrayRef{value(record, E::slot::a_exp9) + 1, L::downto(7, 0)};
    f.r = velta::ArrayRef{value(record, E::slot::b_exp9) + 1, L::downto(7, 0)};
    auto* x = static_cast<uint8_t*>(ieee_p_9a7ef1cb_sub_8(image, image + kStdLogic1164, reinterpret_cast<uint8_t*>(&f)));
    const Range target = L::downto(7, 0);
    // The xor's returned range is checked against the 8-element target before copying. The 8
    // result bytes are then released with `qel_dpop(8)` only after `whole` has read them.
    qel_vhdl_array_compare_size(&target, &f.result_range, 1);
    whole(record, E::slot::exp_xor, E::buffer::xor_exponents::exp_xor, x, 8);
    qel_dpop(8);
}

// The operand classes, one element each.
#define LANE_CLASS(label, target, expression)                                   \
    VELTA_PROCESS(lane_expo, label) {                                           \
        assign1(record, E::slot::target, E::buffer::label::target, expression); \
    }
// S reads one element of a lane_expo slot; it is redefined for each later unit after the #undef.
#define S(name) bit(record, E::slot::name)
// An operand counts as infinite when its exponent is at the maximum (emax) and fz is '1'. With the
// same exponent and fz at '0' it counts as NaN, and zero is the exponent-zero flag alone.
LANE_CLASS(a_infinite, a_inf, and_(image, S(a_emax), S(a_fz)))
LANE_CLASS(b_infinite, b_inf, and_(image, S(b_emax), S(b_fz)))
LANE_CLASS(a_not_a_number, a_nan, and_(image, S(a_emax), not_(image, S(a_fz))))
LANE_CLASS(b_not_a_number, b_nan, and_(image, S(b_emax), not_(image, S(b_fz))))
LANE_CLASS(a_zero_class, a_zero, S(a_ezero))
LANE_CLASS(b_zero_class, b_zero, S(b_ezero))
LANE_CLASS(either_nan, any_nan, or_(image, S(a_nan), S(b_nan)))
LANE_CLASS(either_infinite, any_inf, or_(image, S(a_inf), S(b_inf)))
LANE_CLASS(either_zero, any_zero, or_(image, S(a_zero), S(b_zero)))
LANE_CLASS(infinity_times_zero, inf_zero,
           or_(image, and_(image, S(a_inf), S(b_zero)), and_(image, S(b_inf), S(a_zero))))

// The operand class code: NaN first, then infinity times zero, then the
// infinite, zero and ordinary classes with the product's sign.
VELTA_PROCESS(lane_expo, class_code) {
    namespace B = E::buffer::class_code;
    // Each class code is a 2-element literal copied from the image into spec_code.
    auto code = [&](uint32_t k) { whole(record, E::slot::spec_code, B::spec_code, image + k, 2); };
    // A NaN input wins over everything: sign '0', code lane_sc0, and invalid left at '0'.
    if (S(nan_d) == velta::SL_1) {
        assign1(record, E::slot::sign_s, B::sign_s, velta::SL_0);
        code(layout::literals::lane_sc0);
        assign1(record, E::slot::invalid, B::invalid, velta::SL_0);
    } else if (S(invalid_d) == velta::SL_1) {
        assign1(record, E::slot::sign_s, B::sign_s, velta::SL_0);
        code(layout::literals::lane_sc1);
        assign1(record, E::slot::invalid, B::invalid, velta::SL_1);
    } else {
        // The remaining classes take the delayed sign. Infinite is tested before zero, so an
        // infinite operand together with a zero one never reaches here, because invalid_d would
        // have been taken first.
        code(S(inf_d) == velta::SL_1    ? layout::literals::lane_sc2
             : S(zero_d) == velta::SL_1 ? layout::literals::lane_sc3
                                        : layout::literals::lane_sc4);
        assign1(record, E::slot::sign_s, B::sign_s, S(sign_d));
        assign1(record, E::slot::invalid, B::invalid, velta::SL_0);
    }
}

// The exponent range flags, each element alone at its offset.
#define LANE_RANGE_FLAG(label, element_offset, expression)                                           \
    VELTA_PROCESS(lane_expo, label) {                                                                \
        *velta::tx_value(record + E::buffer::label::exp_flags) = (expression);                       \
        qel_vhdl_schedule_transaction_signal_fast(record + E::slot::exp_flags,                       \
                                                  record + E::buffer::label::exp_flags, element_offset, 1); \
    }
// exp_sum is 9 elements, 8 downto 0, so SUM(0) is bit 8 (weight 256) and SUM(1) is bit 7 (weight
// 128).
#define SUM(k) value(record, E::slot::exp_sum)[k]
// Each flag writes one element of exp_flags at the offset given. flag_high is '1' when bits 8 and
// 7 are both set, which means a value of at least 384, or when the sum equals 383. flag_low is '1'
// when both bits are '0', which means a value below 128. For example, a sum of 200 has bit 8 = 0
// and bit 7 = 1, so both are '0'.
LANE_RANGE_FLAG(flag_382, 1, L::sl(exp_sum(image, record, E::slot::exp_sum) == 382))
LANE_RANGE_FLAG(flag_high, 3, or_(image, and_(image, SUM(0), SUM(1)), S(exp_383)))
LANE_RANGE_FLAG(flag_low, 2, and_(image, not_(image, SUM(0)), not_(image, SUM(1))))
LANE_RANGE_FLAG(flag_128, 0, L::sl(exp_sum(image, record, E::slot::exp_sum) == 128))

VELTA_PROCESS(lane_expo, is_383) {
    // exp_383 feeds flag_high, which reads it through S(exp_383) as a separate signal.
    assign1(record, E::slot::exp_383, E::buffer::is_383::exp_383,
            L::sl(exp_sum(image, record, E::slot::exp_sum) == 383));
}

// The case code and status: the operand class first, then the exponent
// cases; flag_out follows flag_in.
VELTA_PROCESS(lane_expo, case_and_status) {
    namespace B = E::buffer::case_and_status;
    // Both inputs are the delayed forms (_d) of spec_code and exp_flags.
    const uint8_t* spec = value(record, E::slot::spec_code_d);
    const uint8_t* flags = value(record, E::slot::exp_flags_d);
    auto set_case = [&](uint32_t k) { whole(record, E::slot::case_code, B::case_code, image + k, 3); };
    auto set_status = [&](const uint8_t* s) { whole(record, E::slot::status, B::status, s, 4); };
    // Any class code other than lane_normal takes precedence over every exponent case. The case
    // code is then '0' & spec_code_d and the status is the lane_st0 literal.
    if (qel_vhdl_array_compare_nequal(spec, image + layout::literals::lane_normal, 2, 2, 1)) {
        join_code(image, record, E::slot::spec_code_d, E::slot::case_code, B::case_code);
        set_status(image + layout::literals::lane_st0);
    } else if (flags[2] == velta::SL_1) {
        set_case(layout::literals::lane_cc1);
        set_status(flags);
    } else if (flags[3] == velta::SL_1) {
        set_case(layout::literals::lane_cc2);
        set_status(flags);
    } else if (flags[1] == velta::SL_1 && S(prod_msb) == velta::SL_1) {
        set_case(layout::literals::lane_cc3);
        set_status(image + layout::literals::lane_st1);
    } else if (flags[0] == velta::SL_1) {
        if (S(prod_msb) == velta::SL_1) {
            set_case(layout::literals::lane_cc4);
            set_status(image + layout::literals::lane_st2);
        } else {
            set_case(layout::literals::lane_cc5);
            set_status(flags);
        }
    } else {
        // A normal class with no range flag set, or 382 without prod_msb, reuses the class code
        // join.
        join_code(image, record, E::slot::spec_code_d, E::slot::case_code, B::case_code);
        set_status(flags);
    }
    // flag_out is assigned on every run, whichever branch was taken.
    assign1(record, E::slot::flag_out, B::flag_out, S(flag_in));
}

// The flag vector: '0' to elements 9, 7 and 6, then the elements of the
// matching case in the order 13, 12, 1, 0, 11, 10, 8, 9. Elements 0 and 1
// go through flags_lo, the same net's first two elements.
VELTA_PROCESS(lane_expo, decode_case) {
    namespace B = E::buffer::decode_case;
    // Each element goes out as its own one-element delay-0 transaction. Indices 0 and 1 target
    // flags_lo and all others target flags, each through its own buffer.
    auto set = [&](uint32_t element_index, char v) {
        const uint8_t level = v == '1' ? velta::SL_1 : velta::SL_0;
        if (element_index < 2) {
            part_now(record, E::slot::flags_lo, B::flags_lo, &level, element_index, 1);
        } else {
            part_now(record, E::slot::flags, B::flags, &level, element_index, 1);
        }
    };
    set(9, '0'), set(7, '0'), set(6, '0');
    // Values of elements 13, 12, 1, 0, 11, 10, 8, 9, in that order.
    const char* values = "00000000";
    // The 3-element case code is compared byte for byte with four case literals. A code that
    // matches none of them leaves all eight listed elements at '0'.
    const uint8_t* code = value(record, E::slot::case_code_d);
    if (std::memcmp(code, image + layout::literals::lane_case0, 3) == 0) {
        values = "10011001";
    } else if (std::memcmp(code, image + layout::literals::lane_case1, 3) == 0) {
        values = "10100110";
    } else if (std::memcmp(code, image + layout::literals::lane_case2, 3) == 0) {
        values = "10101010";
    } else if (std::memcmp(code, image + layout::literals::lane_case3, 3) == 0) {
        // For the fourth case, keep_exp selects between two patterns that differ only in the
        // second and fourth positions, which are elements 12 and 0.
        values = S(keep_exp) == velta::SL_1 ? "00000110" : "01010110";
    }
    // Position k of `values` goes to element order[k]. For example, "10011001" sets elements 13,
    // 0, 11 and 9 to '1' and the rest to '0'. Element 9 is written '0' first and then written
    // again here.
    const uint32_t order[8] = {13, 12, 1, 0, 11, 10, 8, 9};
    for (int k = 0; k < 8; ++k) set(order[k], values[k]);
}

#define LANE_FLAG_COPY(label, to, from)                                                                   \
    VELTA_PROCESS(lane_expo, label) {                                                                     \
        *velta::tx_value(record + E::buffer::label::flags) = value(record, E::slot::flags)[from];         \
        qel_vhdl_schedule_transaction_signal_fast(record + E::slot::flags, record + E::buffer::label::flags, to, 1); \
    }
// Each copy reads the current flags value at `from` and writes it to the single element `to`. So
// elements 3 and 5 follow element 9, and elements 2 and 4 follow element 8.
LANE_FLAG_COPY(copy_flag_3, 3, 9)
LANE_FLAG_COPY(copy_flag_2, 2, 8)
LANE_FLAG_COPY(copy_flag_5, 5, 9)
LANE_FLAG_COPY(copy_flag_4, 4, 8)

VELTA_PROCESS(lane_expo, take_exp8) {
    // `+ 1` drops bit 8 of the 9-element exp_sum, so exp8 is bits 7 downto 0.
    whole(record, E::slot::exp8, E::buffer::take_exp8::exp8, value(record, E::slot::exp_sum) + 1, 8);
}
#undef S
#undef SUM

// ---- Rounding parent unit -----------------------------------------------------------------------

VELTA_PROCESS(lane_round_top, wait_forever) {
    // The rounding parent's idle process, built like the other wait_forever processes.
    L::wait_forever<layout::units::lane_round_top::process::wait_forever>(record);
}

VELTA_PROCESS(lane_round_top, and_zero) {
    namespace U = layout::units::lane_round_top;
    const uint8_t* z = value(record, U::slot::z_in);
    // z_and is the and of z_in's first two stored elements.
    assign1(record, U::slot::z_and, U::buffer::and_zero::z_and, and_(image, z[1], z[0]));
}

// ---- Rounding unit ----------------------------------------------------------------------------------

namespace R = layout::units::lane_round;
// S, PROD and PROD_C read single elements of lane_round slots; PROD(0) is the leftmost stored
// element of prod_top.
#define S(name) bit(record, R::slot::name)
#define PROD(k) value(record, R::slot::prod_top)[k]
#define PROD_C(k) value(record, R::slot::prod_c)[k]

// Only the element at offset 40 of add_lo is driven, always with '1'; this process leaves every
// other element of add_lo alone.
VELTA_PROCESS(lane_round, mark_add_lo) {
    *velta::tx_value(record + R::buffer::mark_add_lo::add_lo) = velta::SL_1;
    qel_vhdl_schedule_transaction_signal_fast(record + R::slot::add_lo, record + R::buffer::mark_add_lo::add_lo, 40, 1);
}

// msb is the leftmost stored element of prod_top.
VELTA_PROCESS(lane_round, take_msb) { assign1(record, R::slot::msb, R::buffer::take_msb::msb, PROD(0)); }

// add_a := exp8(6 downto 0) & '0' & exp8 & add_lo(31 downto 0).
VELTA_PROCESS(lane_round, build_add_a) {
    // Widths are 7 + 1 = 8, then 8 + 8 = 16, then 16 + 32 = 48, which matches the 48 elements
    // copied. `exp8 + 1` starts at element 6 of the 8-element exp8.
    const uint8_t* exp8 = value(record, R::slot::exp8);
    Range r1, r2, r3;
    const uint8_t* shifted = L::concat(image, r1, array(exp8 + 1, L::downto(6, 0)), element(velta::SL_0));
    const uint8_t* both = L::concat(image, r2, array(shifted, r1), array(exp8, L::downto(7, 0)));
    const uint8_t* word = L::concat(image, r3, array(both, r2), array(value(record, R::slot::add_lo) + 16, L::downto(31, 0)));
    whole(record, R::slot::add_a, R::buffer::build_add_a::add_a, word, 48);
}

// add_c := K_C1 & '0' & K_C2 & K_C3 (K_C2's range in the instance).
VELTA_PROCESS(lane_round, build_add_c) {
    // K_C2's range is read from the instance record, not fixed. With 7 + 1 + 32 = 40 elements
    // fixed, 8 of the 48 copied elements come from K_C2.
    Range k2_range;
    std::memcpy(&k2_range, record + R::field::k_c2_range, sizeof k2_range);
    const uint8_t* t = L::types(image);
    Range r;
    const Range k1_range = L::downto(6, 0), k3_range = L::downto(31, 0);
    // The runtime concatenation is driven by tags: each array is followed by its range, and the
    // single '0' is passed as an int, until kConcatEnd.
    auto* word = static_cast<uint8_t*>(qel_vhdl_concat(
        &r, t + velta::type_table::kStdLogicVector, t + velta::type_table::kStdLogic, 1, velta::kConcatArray,
        image + layout::literals::lane_c1, &k1_range, velta::kConcatChar, int32_t{velta::SL_0}, velta::kConcatArray,
        image + layout::literals::lane_c2, &k2_range, velta::kConcatArray, image + layout::literals::lane_c3,
        &k3_range, velta::kConcatEnd));
    whole(record, R::slot::add_c, R::buffer::build_add_c::add_c, word, 48);
}

VELTA_PROCESS(lane_round, copy_prod) {
    // prod_c is a plain copy of the 26-element prod_top; PROD_C reads it in the lsb and inc_lo
    // processes.
    whole(record, R::slot::prod_c, R::buffer::copy_prod::prod_c, value(record, R::slot::prod_top), 26);
}

// mant_r(0..22) := prod_top(1..23).
VELTA_PROCESS(lane_round, keep_bits) {
    // Only elements 0..22 of mant_r are written here; element 23 belongs to round_last_bit, so the
    // two processes drive disjoint parts.
    whole(record, R::slot::mant_r, R::buffer::keep_bits::mant_r, value(record, R::slot::prod_top) + 1, 23);
}

// round_up: the run-time helper's round-to-nearest-even decision on
// prod_top(23..25) as (2 downto 0), normalised by not msb.
VELTA_PROCESS(lane_round, decide_rounding) {
    // The helper gets the inverted msb, the low_zero bit, a view starting at prod_top element 23
    // and the spare bit, and returns one std_logic value.
    velta::ip::fp_runtime::BitFrame f{};
    f.e = not_(image, S(msb));
    f.x = S(low_zero);
    f.v.data = value(record, R::slot::prod_top) + 23;
    f.spare = S(spare);
    const uint8_t up = FP_RUNTIME_BIT(image, image + layout::packages::fp_runtime, reinterpret_cast<uint8_t*>(&f));
    assign1(record, R::slot::round_up, R::buffer::decide_rounding::round_up, up);
}

VELTA_PROCESS(lane_round, last_kept_bit) {
    // The kept lsb shifts with normalisation: with msb '1' it is prod_c element 23, otherwise
    // element 24.
    assign1(record, R::slot::lsb, R::buffer::last_kept_bit::lsb, S(msb) == velta::SL_1 ? PROD_C(23) : PROD_C(24));
}

// inc_any := (((not msb) and round_up) and lsb) or (msb and round_up).
VELTA_PROCESS(lane_round, increment_any) {
    // When msb is '1', inc_any follows round_up alone; when msb is '0', it also needs lsb.
    const uint8_t low = and_(image, and_(image, not_(image, S(msb)), S(round_up)), S(lsb));
    assign1(record, R::slot::inc_any, R::buffer::increment_any::inc_any,
            or_(image, low, and_(image, S(msb), S(round_up))));
}

// inc_lo := (round_up and prod_c(24)) and (not msb).
VELTA_PROCESS(lane_round, increment_low) {
    // inc_lo is '1' only when the product is not normalised, the rounding goes up and prod_c
    // element 24 is '1'.
    assign1(record, R::slot::inc_lo, R::buffer::increment_low::inc_lo,
            and_(image, and_(image, S(round_up), PROD_C(24)), not_(image, S(msb))));
}

// mant_r(23) := round_up or prod_top(24).
VELTA_PROCESS(lane_round, round_last_bit) {
    *velta::tx_value(record + R::buffer::round_last_bit::mant_r) = or_(image, S(round_up), PROD(24));
    // The single element at offset 23 completes mant_r next to keep_bits' elements 0..22.
    qel_vhdl_schedule_transaction_signal_fast(record + R::slot::mant_r, record + R::buffer::round_last_bit::mant_r, 23, 1);
}

VELTA_PROCESS(lane_round, take_sum_mid) {
    // Elements 16 through 42 of sum are taken, 27 in all.
    whole(record, R::slot::sum_mid, R::buffer::take_sum_mid::sum_mid, value(record, R::slot::sum) + 16, 27);
}

VELTA_PROCESS(lane_round, join_selects) {
    Range r;
    // frac_sel is sel_a followed by sel_b, and its two elements are matched against the lane_fs
    // literals.
    const uint8_t* joined = L::concat(image, r, element(S(sel_a)), element(S(sel_b)));
    whole(record, R::slot::frac_sel, R::buffer::join_selects::frac_sel, joined, 2);
}

// The fraction: from the sum (rounded with a carry) or from the kept bits.
VELTA_PROCESS(lane_round, select_fraction) {
    const uint8_t* sel = value(record, R::slot::frac_sel);
    const uint8_t* mid = value(record, R::slot::sum_mid);
    const uint8_t* mant = value(record, R::slot::mant_d);
    const uint8_t* frac;
    // lane_fs0 takes 23 elements from sum_mid offset 2 (up to offset 24 of 27). lane_fs1 takes
    // mant_d as it is. lane_fs2 takes the 22 elements from offset 3 plus a trailing '0'. Anything
    // else takes mant_d from offset 1.
    if (L::equals(sel, image + layout::literals::lane_fs0, 2)) {
        frac = mid + 2;
    } else if (L::equals(sel, image + layout::literals::lane_fs1, 2)) {
        frac = mant;
    } else if (L::equals(sel, image + layout::literals::lane_fs2, 2)) {
        Range r;
        frac = L::concat(image, r, array(mid + 3, L::downto(23, 2)), element(velta::SL_0));
    } else {
        frac = mant + 1;
    }
    whole(record, R::slot::frac_out, R::buffer::select_fraction::frac_out, frac, 23);
}

// exp_sel := sel_a or (sel_c and sum_mid(1)).
VELTA_PROCESS(lane_round, select_exponent_copy) {
    // exp_sel is '1' when sel_a is set, or when sel_c is set and sum_mid's element 1 is '1'.
    assign1(record, R::slot::exp_sel, R::buffer::select_exponent_copy::exp_sel,
            or_(image, S(sel_a), and_(image, S(sel_c), value(record, R::slot::sum_mid)[1])));
}

VELTA_PROCESS(lane_round, copy_exp_sel) {
    // exp_sel_out is a plain copy of exp_sel for the next unit.
    assign1(record, R::slot::exp_sel_out, R::buffer::copy_exp_sel::exp_sel_out, S(exp_sel));
}

// The exponent: the sum's second exponent copy, or the flipped form
// ((exp_top xor '1') xor carry_x) & sum(47 downto 41).
VELTA_PROCESS(lane_round, select_exponent) {
    const uint8_t* sum = value(record, R::slot::sum);
    // With exp_sel '1', the 8 elements at sum offset 8 are used directly and the flipped form is
    // skipped.
    if (S(exp_sel) == velta::SL_1) {
        whole(record, R::slot::exp_out, R::buffer::select_exponent::exp_out, sum + 8, 8);
        return;
    }
    // Xor with '1' inverts exp_top, and carry_x then flips it again when set; 1 + 7 elements give
    // the 8-element exponent.
    const uint8_t top = xor_(image, xor_(image, S(exp_top), velta::SL_1), S(carry_x));
    Range r;
    const uint8_t* exp = L::concat(image, r, element(top), array(sum, L::downto(47, 41)));
    const Range target = L::downto(7, 0);
    // The joined range is checked against 7 downto 0 before the 8-element copy.
    qel_vhdl_array_compare_size(&target, &r, 1);
    whole(record, R::slot::exp_out, R::buffer::select_exponent::exp_out, exp, 8);
}
#undef S
#undef PROD
#undef PROD_C

// ---- Result packing unit -------------------------------------------------------------------------

namespace P = layout::units::lane_pack;
// Here S reads one element of a lane_pack slot.
#define S(name) bit(record, P::slot::name)

VELTA_PROCESS(lane_pack, copy_exp) {
    // exp_c is the copy of exp that force_fields reads.
    whole(record, P::slot::exp_c, P::buffer::copy_exp::exp_c, value(record, P::slot::exp), 8);
}

// pass_a follows pass_a_in with no change.
VELTA_PROCESS(lane_pack, pass_flag_a) { assign1(record, P::slot::pass_a, P::buffer::pass_flag_a::pass_a, S(pass_a_in)); }

// pass_b follows pass_b_in with no change.
VELTA_PROCESS(lane_pack, pass_flag_b) { assign1(record, P::slot::pass_b, P::buffer::pass_flag_b::pass_b, S(pass_b_in)); }

// overflow := (status(1) and msb) or status(3), elements counted from the left.
VELTA_PROCESS(lane_pack, detect_overflow) {
    // The 4-element status is read from its left end, so status[1] is its second stored element.
    const uint8_t* status = value(record, P::slot::status);
    assign1(record, P::slot::overflow, P::buffer::detect_overflow::overflow,
            or_(image, and_(image, status[1], S(msb)), status[3]));
}

// underflow := (status(0) and not msb) or status(2).
VELTA_PROCESS(lane_pack, detect_underflow) {
    // Underflow uses the low-side status elements 0 and 2; the msb condition is inverted compared
    // with overflow.
    const uint8_t* status = value(record, P::slot::status);
    assign1(record, P::slot::underflow, P::buffer::detect_underflow::underflow,
            or_(image, and_(image, status[0], not_(image, S(msb))), status[2]));
}

// The fields the flags force: each pair's even element forces the low
// value and wins over the odd one, which forces the high value.
VELTA_PROCESS(lane_pack, force_fields) {
    namespace B = P::buffer::force_fields;
    // The flag pairs are (6,7) for the sign, (12,13) for exp_o 0..6, (0,1) for exp_o 7, (10,11)
    // for frac_o 0, and (8,9) for frac_o 1..22.
    const uint8_t* flags = value(record, P::slot::flags);
    const uint8_t* exp = value(record, P::slot::exp_c);
    const uint8_t* frac = value(record, P::slot::frac);
    auto on = [&](int k) { return flags[k] == velta::SL_1; };
    // The forced value of a pair (low, high), else the computed one.
    auto pick = [&](int low, uint8_t computed) -> uint8_t {
        // When both elements of a pair are '1', the low value wins; for example flags 6 and 7 both
        // set give sign '0'.
        return on(low) ? uint8_t{velta::SL_0} : on(low + 1) ? uint8_t{velta::SL_1} : computed;
    };
    const uint8_t sign = pick(6, S(sign));
    assign1(record, P::slot::sign_o, B::sign_o, sign);
    // exp_o and frac_o are each written as two delay-0 slices. Elements 0..6 of exp_o come from a
    // literal or exp_c and element 7 from its own pair; frac_o element 0 comes alone and elements
    // 1..22 come from a literal or frac + 1.
    part_now(record, P::slot::exp_o, B::exp_o,
             on(12) ? image + layout::literals::lane_exp_lo : on(13) ? image + layout::literals::lane_exp_hi : exp, 0, 7);
    const uint8_t exp7 = pick(0, exp[7]);
    part_now(record, P::slot::exp_o, B::exp_o, &exp7, 7, 1);
    const uint8_t frac0 = pick(10, frac[0]);
    part_now(record, P::slot::frac_o, B::frac_o, &frac0, 0, 1);
    part_now(record, P::slot::frac_o, B::frac_o,
             on(8) ? image + layout::literals::lane_frac_lo : on(9) ? image + layout::literals::lane_frac_hi : frac + 1, 1,
             22);
}

// result := sign_o & exp_o & frac_o.
VELTA_PROCESS(lane_pack, pack_result) {
    Range r1, r2;
    // Widths are 1 + 8 = 9, then 9 + 23 = 32, which matches the 32-element result.
    const uint8_t* head = L::concat(image, r1, element(S(sign_o)), array(value(record, P::slot::exp_o), L::downto(7, 0)));
    const uint8_t* word = L::concat(image, r2, array(head, r1), array(value(record, P::slot::frac_o), L::downto(22, 0)));
    whole(record, P::slot::result, P::buffer::pack_result::result, word, 32);
}
#undef S

// (flag : boolean) return string: the 2-character text for true, the
// 4-character one for false. No process calls it.
VELTA_SUBPROGRAM(void*, lane_pack, text)(void* image, void*, uint8_t* frame) {
    // The frame carries the flag and the range to return. text_result builds the string from the
    // literal offset and size for the branch chosen.
    auto* f = reinterpret_cast<::velta::fp::code::FlagTextFrame*>(frame);
    auto* base = static_cast<uint8_t*>(image);
    return f->flag ? ::velta::fp::code::text_result(base, f->result_range, layout::literals::lane_pack_text_true,
                                                    layout::literal_size::lane_pack_text_true)
                   : ::velta::fp::code::text_result(base, f->result_range, layout::literals::lane_pack_text_false,
                                                    layout::literal_size::lane_pack_text_false);
}
