// The operations of the simulation kernel (libmarl_simulator_kernel) that the
// snapshot libraries call, with the argument lists the calls use.
//
// Every argument is one 32-bit word unless noted; 64-bit times are passed as
// two words, low word first.
#pragma once

#include <cstdint>

#include "records.h"

#if defined(VELTA_BUILDING_KERNEL)
// When VELTA_BUILDING_KERNEL is defined, every declaration below is exported with default
// visibility. Otherwise the macro expands to nothing, and the same names are plain extern "C"
// declarations resolved against the kernel.
#define QEL_API __attribute__((visibility("default")))
#else
#define QEL_API
#endif

extern "C" {

using qel_entry_fn = int (*)(void*);
using qel_relocate_fn = void (*)(void*);

// ---- Design life cycle ----------------------------------------------------
QEL_API void* qel_create_design(const char* image_path, qel_relocate_fn relocate, qel_entry_fn sensitize,
                                qel_entry_fn simulate, int32_t zero, int32_t one, int32_t argc, char** argv);
QEL_API int32_t qel_set_sv_type_file_path_name(const char* path);
QEL_API int32_t qel_heap_initialize(const char* a, const char* b, int32_t zero, int32_t size, int32_t zero2);
// The relocate callback has the same qel_relocate_fn type that qel_create_design takes.
QEL_API int32_t qel_relocate(void* image, const char* reloc_path, const char* library_path,
                             qel_relocate_fn relocate);
QEL_API int32_t qel_sensitize(void* arg, const char* reloc_path);
QEL_API int32_t qel_schedule_processes_at_time_zero(void* arg, const char* reloc_path);
QEL_API int32_t qel_execute_processes(void);

// ---- Process wake-up --------------------------------------------------------
QEL_API void qel_schedule_process(void* process);
QEL_API void qel_schedule_process_immediate(void* process);

// ---- Signal assignment (the value is read at buffer + 16 during the call) ---
QEL_API void qel_vhdl_schedule_transaction_signal_fast(void* slot, void* buffer, uint32_t offset, uint32_t length);
// The size1 forms drop the length argument of the fast form, and the setback0 forms drop the
// offset.
QEL_API void qel_vhdl_schedule_transaction_signal_fast_size1(void* slot, void* buffer, uint32_t offset);
QEL_API void qel_vhdl_schedule_transaction_signal_fast_setback0(void* slot, void* buffer, uint32_t length);
QEL_API void qel_vhdl_schedule_transaction_signal_fast_setback0_size1(void* slot, void* buffer);
// delay_lo and delay_hi are the two halves of one 64-bit time. A time t is passed as uint32_t(t)
// and then uint32_t(t >> 32), so 2^32 + 5 travels as 5, 1.
QEL_API void qel_vhdl_schedule_transaction_signal_slow(void* slot, void* buffer, uint32_t offset, uint32_t length,
                                                       uint32_t delay_lo, uint32_t delay_hi);
QEL_API void qel_vhdl_schedule_transaction_signal_slow_aggregate(void* slot, void* buffer, uint32_t offset,
                                                                 uint32_t length, uint32_t delay_lo,
                                                                 uint32_t delay_hi);
// A signal parameter is reached through its SignalParam descriptor rather than a slot and buffer.
// The last two words are passed as zero.
QEL_API void qel_vhdl_schedule_transaction_signal_parameter(velta::SignalParam* descriptor, uint32_t offset,
                                                            uint32_t length, uint32_t zero0, uint32_t zero1);
// Two 64-bit times, each split low word first: the delay, then the reject limit.
QEL_API void qel_vhdl_inertial_reject(void* slot, void* buffer, uint32_t delay_lo, uint32_t delay_hi,
                                      uint32_t reject_lo, uint32_t reject_hi);

// ---- Net updates --------------------------------------------------------------
QEL_API int32_t qel_vhdl_propagate_transaction(void* net, const uint8_t* value, uint32_t offset, uint32_t length,
                                               void* port_net);
// targets points to count entries, one per net to update.
QEL_API int32_t qel_vhdl_propagate_transaction_multiple(void* net, const uint8_t* value, uint32_t offset,
                                                        uint32_t length, const uint32_t* targets, uint32_t count);
QEL_API int32_t qel_dynamic_transaction_vhdl(void* net, const uint8_t* value, uint32_t offset, uint32_t length);
QEL_API const uint8_t* qel_vhdl_event_callback(void* net, const uint8_t* value, uint32_t offset, uint32_t length);
QEL_API int32_t qel_vhdl_cmp_overlapping_netrange(const uint8_t* old_copy, const uint8_t* new_value,
                                                  uint32_t length, uint32_t offset, uint32_t last, uint32_t low,
                                                  uint32_t high);

// ---- Signal attributes ----------------------------------------------------------
QEL_API uint8_t qel_vhdl_event(void* slot, uint32_t zero, uint32_t one);
QEL_API uint8_t qel_vhdl_rising_edge(void* slot, uint32_t zero);
// rising_edge in std_logic_1164.h calls this with (descriptor, 0, 1) and treats only a return of
// exactly 1 as an event.
QEL_API uint8_t qel_vhdl_event_signal_parameter(velta::SignalParam* descriptor, uint32_t zero, uint32_t one);
// rising_edge reads one byte through the returned pointer and maps it through To_X01's table
// before comparing with '0'.
QEL_API const uint8_t* qel_vhdl_last_value_signal_parameter(velta::SignalParam* descriptor, uint32_t zero);

// ---- Result stack, scratch stack, temporaries, fills -------------------------
QEL_API void* qel_dpush(uint32_t n);
QEL_API void qel_dpop(uint32_t n);
// Every push takes a byte count. The ieee frame functions hand back scratch space with qel_spop of
// the same counts, as signed_compare does with nl and then nr.
QEL_API void* qel_spush(uint32_t n);
QEL_API void* qel_spushz(uint32_t n);
QEL_API void qel_spop(uint32_t n);
// power_of_2_series adds qel_align(bytes) to its Scratch's aligned total before pushing blocks of
// that size.
QEL_API uint32_t qel_align(uint32_t n);
QEL_API void* qel_alloca(uint32_t n);
QEL_API void* qel_calloca(uint32_t n);
QEL_API void qel_memset_data(void* target, const void* element, uint32_t element_size, uint32_t count);
// The double to repeat arrives as its 64-bit pattern in two halves, low first. power_of_2_series
// splits REAL'LEFT this way to fill count elements.
QEL_API void qel_memset_double(void* target, uint32_t low, uint32_t high, uint32_t count);

// ---- Checks (never return on failure) ------------------------------------------
QEL_API int32_t qel_vhdl_check_range_of_index_op(int32_t left, int32_t right, int32_t dir, int32_t index);
// Both directions travel with the bounds: the object's range comes first, then the slice's, and
// the call returns only when the slice fits.
QEL_API int32_t qel_vhdl_check_range_of_slice_op(int32_t left, int32_t right, int32_t dir, int32_t slice_left,
                                                 int32_t slice_right, int32_t slice_dir);
// Callers always pass 1 as the last argument. The call returns only when both ranges have the same
// length, so a memcpy of that many elements that follows stays within both blocks; add_vectors
// relies on this for an R of the wrong length.
QEL_API int32_t qel_vhdl_array_compare_size(const velta::Range* target, const velta::Range* value, int32_t one);

// ---- Arrays --------------------------------------------------------------------
QEL_API uint8_t qel_vhdl_array_compare_equal(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                             uint32_t element_size);
// Each array comparison takes both element counts, so operands of unequal length can be compared,
// plus the element size. The std_ulogic vectors pass 1.
QEL_API uint8_t qel_vhdl_array_compare_nequal(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                              uint32_t element_size);
QEL_API uint8_t qel_vhdl_array_compare_gthan(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                             uint32_t element_size);
// sthan and sequal give the predefined < and <= used by UNSIGNED_LESS and UNSIGNED_LESS_OR_EQUAL.
// The signed versions call them after inverting the sign element of each copy.
QEL_API uint8_t qel_vhdl_array_compare_sthan(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                             uint32_t element_size);
QEL_API uint8_t qel_vhdl_array_compare_sequal(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                              uint32_t element_size);
// Operands: kConcatArray, data pointer, range pointer; or kConcatChar, element; closed by kConcatEnd.
QEL_API void* qel_vhdl_concat(velta::Range* range_out, const void* array_type, const void* element_type,
                              int32_t one, ...);
// Like qel_vhdl_concat, it gives the bounds of its result through range_out and returns only the
// data pointer.
QEL_API char* qel_vhdl_image_int(velta::Range* range_out, int32_t value);
QEL_API uint8_t* qel_vhdl_bit_vector_shift_op(int32_t op, const uint8_t* data, int32_t count, int32_t length);

// ---- Arithmetic ------------------------------------------------------------------
QEL_API int32_t qel_vhdl_mod(int32_t a, int32_t b);
QEL_API int32_t qel_vhdl_pow(int32_t base, int32_t exponent);
// The base arrives as its bit pattern in two halves. scale_by_power_of_2 passes 2.0 this way, so
// with N = 3 the call gives 8.0, and an X of 1.5 scales to 12.0.
QEL_API double qel_vhdl_pow_double(uint32_t base_lo, uint32_t base_hi, int32_t exponent);
QEL_API int32_t qel_vhdl_round(double value);

// ---- Reports, access and file objects ----------------------------------------------
QEL_API void qel_vhdl_report(const char* text, int32_t length, int32_t severity);
QEL_API void qel_vhdl_init_access_variable(void* variable);
QEL_API char* qel_vhdl_access_variable_all(void* variable);
QEL_API const velta::Range* qel_vhdl_access_variable_constraints(void* variable);
QEL_API void qel_vhdl_access_variable_deallocate(void* variable);
QEL_API int32_t qel_vhdl_access_variable_register(void* variable);
QEL_API int32_t qel_vhdl_file_variable_register(void* file);

// ---- Package operators: (image base, package area, frame record) ---------------------
#define QEL_PACKAGE_OP(name) QEL_API void* name(void* image, void* package, uint8_t* frame)
// The four operator macros differ only in return type: void* for array results, uint8_t for
// BOOLEAN, int32_t for INTEGER and double for REAL. The frame record carries the parameters and
// locals, as the frame structs in the ieee headers do.
#define QEL_PACKAGE_OP_BOOL(name) QEL_API uint8_t name(void* image, void* package, uint8_t* frame)
#define QEL_PACKAGE_OP_INT(name) QEL_API int32_t name(void* image, void* package, uint8_t* frame)
#define QEL_PACKAGE_OP_REAL(name) QEL_API double name(void* image, void* package, uint8_t* frame)

// Each line expands to a full exported declaration. For example, this one becomes void*
// qel_ieee_numeric_std_unsigned_add(void* image, void* package, uint8_t* frame).
QEL_PACKAGE_OP(qel_ieee_numeric_std_unsigned_add);
QEL_PACKAGE_OP(qel_ieee_numeric_std_unsigned_subtract);
QEL_PACKAGE_OP(qel_ieee_numeric_std_signed_add);
QEL_PACKAGE_OP(qel_ieee_numeric_std_signed_subtract);
QEL_PACKAGE_OP(qel_ieee_numeric_std_signed_multiply);
QEL_PACKAGE_OP(qel_ieee_numeric_std_unsigned_resize);
QEL_PACKAGE_OP(qel_ieee_numeric_std_signed_resize);
QEL_PACKAGE_OP(qel_ieee_numeric_std_unsigned_shift_left);
QEL_PACKAGE_OP(qel_ieee_numeric_std_signed_shift_right);
// The comparisons return a uint8_t truth value, like the compiled UNSIGNED_LESS and signed_compare
// in numeric_std.h.
QEL_PACKAGE_OP_BOOL(qel_ieee_numeric_std_unsigned_greater);
QEL_PACKAGE_OP_BOOL(qel_ieee_numeric_std_unsigned_less);
QEL_PACKAGE_OP_BOOL(qel_ieee_numeric_std_signed_greater);
QEL_PACKAGE_OP_BOOL(qel_ieee_numeric_std_signed_less);
QEL_PACKAGE_OP_INT(qel_ieee_numeric_std_unsigned_to_integer);

QEL_PACKAGE_OP(qel_std_logic_arith_signed_signed_plus);
QEL_PACKAGE_OP(qel_std_logic_arith_signed_signed_minus);
QEL_PACKAGE_OP(qel_std_logic_arith_signed_signed_mult);
QEL_PACKAGE_OP(qel_std_logic_arith_signed_ulogic_plus);
QEL_PACKAGE_OP_BOOL(qel_std_logic_arith_signed_signed_is_equal);
QEL_PACKAGE_OP_BOOL(qel_std_logic_arith_signed_signed_is_not_equal);
QEL_PACKAGE_OP(qel_std_logic_arith_ext);
QEL_PACKAGE_OP(qel_std_logic_arith_sxt);
QEL_PACKAGE_OP(qel_std_logic_arith_unsigned_shl);
QEL_PACKAGE_OP(qel_std_logic_arith_unsigned_shr);
QEL_PACKAGE_OP(qel_std_logic_arith_conv_integer_to_unsigned);
QEL_PACKAGE_OP(qel_std_logic_arith_conv_integer_to_vector);
QEL_PACKAGE_OP_INT(qel_std_logic_arith_conv_unsigned_to_integer);

// The REAL operators return a double directly.
QEL_PACKAGE_OP_REAL(qel_ieee_math_real_ceil);
QEL_PACKAGE_OP_REAL(qel_ieee_math_real_log2);

// std.textio WRITE(L, VALUE, JUSTIFIED, FIELD) for strings: a procedure.
QEL_API void qel_std_textio_write7(void* image, void* package, uint8_t* frame);

}  // extern "C"
