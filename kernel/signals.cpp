// Operations completed by a later stage of the kernel: each fails loudly.
#include "kernel/kernel.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

using namespace velta;

extern "C" {

void qel_schedule_process(void* process) { QEL_NOT_YET("qel_schedule_process"); }

void qel_schedule_process_immediate(void* process) { QEL_NOT_YET("qel_schedule_process_immediate"); }

void qel_vhdl_schedule_transaction_signal_fast(void* slot, void* buffer, uint32_t offset, uint32_t length) { QEL_NOT_YET("qel_vhdl_schedule_transaction_signal_fast"); }

void qel_vhdl_schedule_transaction_signal_fast_size1(void* slot, void* buffer, uint32_t offset) { QEL_NOT_YET("qel_vhdl_schedule_transaction_signal_fast_size1"); }

void qel_vhdl_schedule_transaction_signal_fast_setback0(void* slot, void* buffer, uint32_t length) { QEL_NOT_YET("qel_vhdl_schedule_transaction_signal_fast_setback0"); }

void qel_vhdl_schedule_transaction_signal_fast_setback0_size1(void* slot, void* buffer) { QEL_NOT_YET("qel_vhdl_schedule_transaction_signal_fast_setback0_size1"); }

void qel_vhdl_schedule_transaction_signal_slow(void* slot, void* buffer, uint32_t offset, uint32_t length, uint32_t delay_lo, uint32_t delay_hi) { QEL_NOT_YET("qel_vhdl_schedule_transaction_signal_slow"); }

void qel_vhdl_schedule_transaction_signal_slow_aggregate(void* slot, void* buffer, uint32_t offset, uint32_t length, uint32_t delay_lo, uint32_t delay_hi) { QEL_NOT_YET("qel_vhdl_schedule_transaction_signal_slow_aggregate"); }

void qel_vhdl_schedule_transaction_signal_parameter(velta::SignalParam* descriptor, uint32_t offset, uint32_t length, uint32_t zero0, uint32_t zero1) { QEL_NOT_YET("qel_vhdl_schedule_transaction_signal_parameter"); }

void qel_vhdl_inertial_reject(void* slot, void* buffer, uint32_t delay_lo, uint32_t delay_hi, uint32_t reject_lo, uint32_t reject_hi) { QEL_NOT_YET("qel_vhdl_inertial_reject"); }

int32_t qel_vhdl_propagate_transaction(void* net, const uint8_t* value, uint32_t offset, uint32_t length, void* port_net) { QEL_NOT_YET("qel_vhdl_propagate_transaction"); }

int32_t qel_vhdl_propagate_transaction_multiple(void* net, const uint8_t* value, uint32_t offset, uint32_t length, const uint32_t* targets, uint32_t count) { QEL_NOT_YET("qel_vhdl_propagate_transaction_multiple"); }

int32_t qel_dynamic_transaction_vhdl(void* net, const uint8_t* value, uint32_t offset, uint32_t length) { QEL_NOT_YET("qel_dynamic_transaction_vhdl"); }

const uint8_t* qel_vhdl_event_callback(void* net, const uint8_t* value, uint32_t offset, uint32_t length) { QEL_NOT_YET("qel_vhdl_event_callback"); }

int32_t qel_vhdl_cmp_overlapping_netrange(const uint8_t* old_copy, const uint8_t* new_value, uint32_t length, uint32_t offset, uint32_t last, uint32_t low, uint32_t high) { QEL_NOT_YET("qel_vhdl_cmp_overlapping_netrange"); }

uint8_t qel_vhdl_event(void* slot, uint32_t zero, uint32_t one) { QEL_NOT_YET("qel_vhdl_event"); }

uint8_t qel_vhdl_rising_edge(void* slot, uint32_t zero) { QEL_NOT_YET("qel_vhdl_rising_edge"); }

uint8_t qel_vhdl_event_signal_parameter(velta::SignalParam* descriptor, uint32_t zero, uint32_t one) { QEL_NOT_YET("qel_vhdl_event_signal_parameter"); }

const uint8_t* qel_vhdl_last_value_signal_parameter(velta::SignalParam* descriptor, uint32_t zero) { QEL_NOT_YET("qel_vhdl_last_value_signal_parameter"); }

}
