// Operations completed by a later stage of the kernel: each fails loudly.
#include "kernel/kernel.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

using namespace velta;

extern "C" {

void* qel_ieee_numeric_std_unsigned_add(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_unsigned_add"); }

void* qel_ieee_numeric_std_unsigned_subtract(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_unsigned_subtract"); }

void* qel_ieee_numeric_std_signed_add(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_signed_add"); }

void* qel_ieee_numeric_std_signed_subtract(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_signed_subtract"); }

void* qel_ieee_numeric_std_signed_multiply(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_signed_multiply"); }

void* qel_ieee_numeric_std_unsigned_resize(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_unsigned_resize"); }

void* qel_ieee_numeric_std_signed_resize(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_signed_resize"); }

void* qel_ieee_numeric_std_unsigned_shift_left(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_unsigned_shift_left"); }

void* qel_ieee_numeric_std_signed_shift_right(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_signed_shift_right"); }

uint8_t qel_ieee_numeric_std_unsigned_greater(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_unsigned_greater"); }

uint8_t qel_ieee_numeric_std_unsigned_less(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_unsigned_less"); }

uint8_t qel_ieee_numeric_std_signed_greater(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_signed_greater"); }

uint8_t qel_ieee_numeric_std_signed_less(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_signed_less"); }

int32_t qel_ieee_numeric_std_unsigned_to_integer(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_numeric_std_unsigned_to_integer"); }

void* qel_std_logic_arith_signed_signed_plus(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_signed_signed_plus"); }

void* qel_std_logic_arith_signed_signed_minus(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_signed_signed_minus"); }

void* qel_std_logic_arith_signed_signed_mult(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_signed_signed_mult"); }

void* qel_std_logic_arith_signed_ulogic_plus(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_signed_ulogic_plus"); }

uint8_t qel_std_logic_arith_signed_signed_is_equal(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_signed_signed_is_equal"); }

uint8_t qel_std_logic_arith_signed_signed_is_not_equal(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_signed_signed_is_not_equal"); }

void* qel_std_logic_arith_ext(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_ext"); }

void* qel_std_logic_arith_sxt(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_sxt"); }

void* qel_std_logic_arith_unsigned_shl(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_unsigned_shl"); }

void* qel_std_logic_arith_unsigned_shr(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_unsigned_shr"); }

void* qel_std_logic_arith_conv_integer_to_unsigned(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_conv_integer_to_unsigned"); }

void* qel_std_logic_arith_conv_integer_to_vector(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_conv_integer_to_vector"); }

int32_t qel_std_logic_arith_conv_unsigned_to_integer(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_logic_arith_conv_unsigned_to_integer"); }

double qel_ieee_math_real_ceil(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_math_real_ceil"); }

double qel_ieee_math_real_log2(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_ieee_math_real_log2"); }

}
