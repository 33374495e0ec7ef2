// The single-precision post-processing step of the controllers of fkern_a
// and fkern_b: 27 combinational processes and the selector post_sel, written
// once; each build's description names them with its own numbers and gives
// pp_x its source (input channel 0 in fkern_a, the register s58 in fkern_b).
//
// The word's exponent field, widened to 18 bits, gets an addend; a signed sum
// above the upper bound or below the lower bound replaces the exponent by a
// saturation constant (chosen by the bound crossed) and the fraction by the
// saturation fraction; otherwise the low 8 bits of the sum are the new
// exponent and the fraction is kept; the sign is always kept. The adjusted
// word replaces the input only when the input's class code equals one of two
// match codes. Every constant is a literal of the image
// (top/controller/values.h gives the values and docs/designs/fkern.md why).
#include "exports.h"
#include "frame/fkern_variant.h"
#include "frame/named_exports.h"
#include "layout.h"
#include "top/controller/controller.h"

using namespace velta;
using namespace velta::fkern::ctl;

namespace {

namespace L = layout::units::controller;
namespace S = L::slot;
namespace lit = layout::literals;

constexpr uint32_t kLogic = layout::packages::ieee_std_logic_1164;
constexpr uint32_t kNumeric = layout::packages::ieee_numeric_std;

// The source of pp_x: fkern_a's input channel 0, fkern_b's register s58.
constexpr uint32_t kSource = S::VELTA_FKERN_PICK(in0_cur, s58, s58);

}  // namespace

#define TARGET(label, signal) (Target{S::signal, L::buffer::label::signal})

// ---- Field split ----------------------------------------------------------------------

VELTA_PROCESS(controller, drive_pp_x) { slice(record, kSource, 0, 32, TARGET(drive_pp_x, pp_x)); }
VELTA_PROCESS(controller, drive_pp_exp) { slice(record, S::pp_x, 1, 8, TARGET(drive_pp_exp, pp_exp)); }
VELTA_PROCESS(controller, drive_pp_mant) { slice(record, S::pp_x, 9, 23, TARGET(drive_pp_mant, pp_mant)); }

// ---- Exponent adjustment ---------------------------------------------------------------

VELTA_PROCESS(controller, drive_pp_exp18) {
    concat(image, record, constant(image, record, {lit::ctl_pp_high, L::field::pp_high_range}),
           signal_operand(record, S::pp_exp), 18, TARGET(drive_pp_exp18, pp_exp18));
}
VELTA_PROCESS(controller, drive_pp_sum) {
    addsub<qel_ieee_numeric_std_unsigned_add>(image, record, kNumeric, signal_operand(record, S::pp_exp18),
                                              constant(image, record, {lit::ctl_pp_addend, L::field::pp_addend_range}),
                                              18, TARGET(drive_pp_sum, pp_sum));
}
VELTA_PROCESS(controller, drive_pp_over) {
    compare<qel_ieee_numeric_std_signed_greater>(
        image, record, kNumeric, signal_operand(record, S::pp_sum),
        constant(image, record, {lit::ctl_pp_upper, L::field::pp_upper_range}), lit::ctl_pp_over_true,
        lit::ctl_pp_over_false, TARGET(drive_pp_over, pp_over));
}
VELTA_PROCESS(controller, drive_pp_under) {
    compare<qel_ieee_numeric_std_signed_less>(
        image, record, kNumeric, signal_operand(record, S::pp_sum),
        constant(image, record, {lit::ctl_pp_lower, L::field::pp_lower_range}), lit::ctl_pp_under_true,
        lit::ctl_pp_under_false, TARGET(drive_pp_under, pp_under));
}
VELTA_PROCESS(controller, drive_pp_out_of_range) {
    logic2<vector_or>(image, record, kLogic, S::pp_over, S::pp_under, TARGET(drive_pp_out_of_range, pp_out_of_range));
}
VELTA_PROCESS(controller, drive_pp_sum_exp) { slice(record, S::pp_sum, 10, 8, TARGET(drive_pp_sum_exp, pp_sum_exp)); }
VELTA_PROCESS(controller, drive_pp_sat_exp) {
    select_constants(image, record, S::pp_over, lit::ctl_pp_sat_over, lit::ctl_pp_sat_under, 8,
                     TARGET(drive_pp_sat_exp, pp_sat_exp));
}
VELTA_PROCESS(controller, drive_pp_new_exp) {
    mux(record, S::pp_out_of_range, S::pp_sat_exp, S::pp_sum_exp, 8, TARGET(drive_pp_new_exp, pp_new_exp));
}
VELTA_PROCESS(controller, drive_pp_new_mant) {
    muxk(image, record, S::pp_out_of_range, lit::ctl_pp_sat_fraction, S::pp_mant, 23,
         TARGET(drive_pp_new_mant, pp_new_mant));
}
VELTA_PROCESS(controller, drive_pp_exp_mant) {
    concat(image, record, signal_operand(record, S::pp_new_exp), signal_operand(record, S::pp_new_mant), 31,
           TARGET(drive_pp_exp_mant, pp_exp_mant));
}
// The sign, element 31 of pp_x, as the one-element slice (31 downto 31).
VELTA_PROCESS(controller, drive_pp_packed) {
    const Operand sign{value(record, S::pp_x), Range{31, 31, 1, -1}};
    concat(image, record, sign, signal_operand(record, S::pp_exp_mant), 32, TARGET(drive_pp_packed, pp_packed));
}
VELTA_PROCESS(controller, drive_pp_result) { slice(record, S::pp_packed, 0, 32, TARGET(drive_pp_result, pp_result)); }

// ---- Classification code --------------------------------------------------------------------

VELTA_PROCESS(controller, drive_pp_mant_eq) {
    match_constant(image, record, lit::ctl_pp_fraction_test, S::pp_mant, 23, lit::ctl_pp_mant_eq_true,
                   lit::ctl_pp_mant_eq_false, TARGET(drive_pp_mant_eq, pp_mant_eq));
}
VELTA_PROCESS(controller, drive_pp_exp_eq_b) {
    match_constant(image, record, lit::ctl_pp_exp_test_b, S::pp_exp, 8, lit::ctl_pp_exp_eq_b_true,
                   lit::ctl_pp_exp_eq_b_false, TARGET(drive_pp_exp_eq_b, pp_exp_eq_b));
}
VELTA_PROCESS(controller, drive_pp_exp_eq_a) {
    match_constant(image, record, lit::ctl_pp_exp_test_a, S::pp_exp, 8, lit::ctl_pp_exp_eq_a_true,
                   lit::ctl_pp_exp_eq_a_false, TARGET(drive_pp_exp_eq_a, pp_exp_eq_a));
}
VELTA_PROCESS(controller, drive_pp_code_a) {
    select_constants(image, record, S::pp_mant_eq, lit::ctl_pp_code_a_zero, lit::ctl_pp_code_a_other, 15,
                     TARGET(drive_pp_code_a, pp_code_a));
}
VELTA_PROCESS(controller, drive_pp_code_b) {
    select_constants(image, record, S::pp_mant_eq, lit::ctl_pp_code_b_zero, lit::ctl_pp_code_b_other, 15,
                     TARGET(drive_pp_code_b, pp_code_b));
}
VELTA_PROCESS(controller, drive_pp_code_c) {
    select_or_constant(image, record, S::pp_exp_eq_b, S::pp_code_b, lit::ctl_pp_code_default, 15,
                       TARGET(drive_pp_code_c, pp_code_c));
}
VELTA_PROCESS(controller, drive_pp_t1) {
    logick<vector_xor>(image, record, kLogic, S::pp_exp_eq_b, lit::ctl_pp_xor, TARGET(drive_pp_t1, pp_t1));
}
VELTA_PROCESS(controller, drive_pp_t2) {
    logic2<vector_and>(image, record, kLogic, S::pp_exp_eq_a, S::pp_t1, TARGET(drive_pp_t2, pp_t2));
}
VELTA_PROCESS(controller, drive_pp_code) {
    mux(record, S::pp_t2, S::pp_code_a, S::pp_code_c, 15, TARGET(drive_pp_code, pp_code));
}
VELTA_PROCESS(controller, drive_pp_hit_a) {
    match_constant(image, record, lit::ctl_pp_match_a, S::pp_code, 15, lit::ctl_pp_hit_a_true, lit::ctl_pp_hit_a_false,
                   TARGET(drive_pp_hit_a, pp_hit_a));
}
VELTA_PROCESS(controller, drive_pp_hit_b) {
    match_constant(image, record, lit::ctl_pp_match_b, S::pp_code, 15, lit::ctl_pp_hit_b_true, lit::ctl_pp_hit_b_false,
                   TARGET(drive_pp_hit_b, pp_hit_b));
}
VELTA_PROCESS(controller, drive_pp_apply) {
    logic2<vector_or>(image, record, kLogic, S::pp_hit_a, S::pp_hit_b, TARGET(drive_pp_apply, pp_apply));
}

// ---- Selection -------------------------------------------------------------------------------

VELTA_PROCESS(controller, drive_post_sel) {
    mux(record, S::pp_apply, S::pp_result, kSource, 32, TARGET(drive_post_sel, post_sel));
}
