// Operations completed by a later stage of the kernel: each fails loudly.
#include "kernel/kernel.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

using namespace velta;
using namespace velta::kernel;

extern "C" {

void* qel_dpush(uint32_t n) { QEL_NOT_YET("qel_dpush"); }

void qel_dpop(uint32_t n) { QEL_NOT_YET("qel_dpop"); }

void* qel_spush(uint32_t n) { QEL_NOT_YET("qel_spush"); }

void* qel_spushz(uint32_t n) { QEL_NOT_YET("qel_spushz"); }

void qel_spop(uint32_t n) { QEL_NOT_YET("qel_spop"); }

uint32_t qel_align(uint32_t n) { QEL_NOT_YET("qel_align"); }

void* qel_alloca(uint32_t n) { QEL_NOT_YET("qel_alloca"); }

void* qel_calloca(uint32_t n) { QEL_NOT_YET("qel_calloca"); }

// The target is filled from one element of element_size bytes, count times, as the signature gives
// it.
void qel_memset_data(void* target, const void* element, uint32_t element_size, uint32_t count) { QEL_NOT_YET("qel_memset_data"); }

// The double arrives split into two 32-bit halves, low and high.
void qel_memset_double(void* target, uint32_t low, uint32_t high, uint32_t count) { QEL_NOT_YET("qel_memset_double"); }

// The bounds come as left, right and a direction; the index, or the slice with its own three, is
// checked against them.
int32_t qel_vhdl_check_range_of_index_op(int32_t left, int32_t right, int32_t dir, int32_t index) { QEL_NOT_YET("qel_vhdl_check_range_of_index_op"); }

int32_t qel_vhdl_check_range_of_slice_op(int32_t left, int32_t right, int32_t dir, int32_t slice_left, int32_t slice_right, int32_t slice_dir) { QEL_NOT_YET("qel_vhdl_check_range_of_slice_op"); }

// Unlike the range checks above, the two sizes arrive as Range pointers.
int32_t qel_vhdl_array_compare_size(const velta::Range* target, const velta::Range* value, int32_t one) { QEL_NOT_YET("qel_vhdl_array_compare_size"); }

// Each of the five comparisons takes both arrays with their own element counts and one shared
// element size, so arrays of different lengths reach the same call.
uint8_t qel_vhdl_array_compare_equal(const void* a, const void* b, uint32_t count_a, uint32_t count_b, uint32_t element_size) { QEL_NOT_YET("qel_vhdl_array_compare_equal"); }

uint8_t qel_vhdl_array_compare_nequal(const void* a, const void* b, uint32_t count_a, uint32_t count_b, uint32_t element_size) { QEL_NOT_YET("qel_vhdl_array_compare_nequal"); }

uint8_t qel_vhdl_array_compare_gthan(const void* a, const void* b, uint32_t count_a, uint32_t count_b, uint32_t element_size) { QEL_NOT_YET("qel_vhdl_array_compare_gthan"); }

uint8_t qel_vhdl_array_compare_sthan(const void* a, const void* b, uint32_t count_a, uint32_t count_b, uint32_t element_size) { QEL_NOT_YET("qel_vhdl_array_compare_sthan"); }

uint8_t qel_vhdl_array_compare_sequal(const void* a, const void* b, uint32_t count_a, uint32_t count_b, uint32_t element_size) { QEL_NOT_YET("qel_vhdl_array_compare_sequal"); }

// The operands follow `one` as variadic arguments, after the two type pointers.
void* qel_vhdl_concat(velta::Range* range_out, const void* array_type, const void* element_type, int32_t one, ...) { QEL_NOT_YET("qel_vhdl_concat"); }

// Takes a Range pointer for its result alongside the value, as qel_vhdl_concat does.
char* qel_vhdl_image_int(velta::Range* range_out, int32_t value) { QEL_NOT_YET("qel_vhdl_image_int"); }

uint8_t* qel_vhdl_bit_vector_shift_op(int32_t op, const uint8_t* data, int32_t count, int32_t length) { QEL_NOT_YET("qel_vhdl_bit_vector_shift_op"); }

int32_t qel_vhdl_mod(int32_t a, int32_t b) { QEL_NOT_YET("qel_vhdl_mod"); }

int32_t qel_vhdl_pow(int32_t base, int32_t exponent) { QEL_NOT_YET("qel_vhdl_pow"); }

// The base arrives as two 32-bit halves, as the value does in qel_memset_double.
double qel_vhdl_pow_double(uint32_t base_lo, uint32_t base_hi, int32_t exponent) { QEL_NOT_YET("qel_vhdl_pow_double"); }

int32_t qel_vhdl_round(double value) { QEL_NOT_YET("qel_vhdl_round"); }

void qel_vhdl_report(const char* text, int32_t length, int32_t severity) { QEL_NOT_YET("qel_vhdl_report"); }

// The four access-variable operations take only the variable's address.
void qel_vhdl_init_access_variable(void* variable) { QEL_NOT_YET("qel_vhdl_init_access_variable"); }

char* qel_vhdl_access_variable_all(void* variable) { QEL_NOT_YET("qel_vhdl_access_variable_all"); }

const velta::Range* qel_vhdl_access_variable_constraints(void* variable) { QEL_NOT_YET("qel_vhdl_access_variable_constraints"); }

void qel_vhdl_access_variable_deallocate(void* variable) { QEL_NOT_YET("qel_vhdl_access_variable_deallocate"); }

// Unlike the stubs above, this records the call with the variable's address through record() and
// returns 0, so the caller carries on.
int32_t qel_vhdl_access_variable_register(void* variable) {
    record("qel_vhdl_access_variable_register(%p)", variable);
    return 0;
}

// Behaves like the access-variable registration, for a file variable.
int32_t qel_vhdl_file_variable_register(void* file) {
    record("qel_vhdl_file_variable_register(%p)", file);
    return 0;
}

// Takes an image, a package and a frame, the same three the scheduler hands to the resolution
// function, which finds its argument inside the frame.
void qel_std_textio_write7(void* image, void* package, uint8_t* frame) { QEL_NOT_YET("qel_std_textio_write7"); }

}
