// Small pieces of process code shared by the test designs, written the way a
// snapshot library's generated code is: values read through signal slots,
// assignments through transaction buffers, offsets from the instance record.
// Header-only and free of the C++ runtime, so a snapshot library compiled with
// the snapshot flags can include it.
#pragma once

#include <cstdint>

#include "frame/kernel_api.h"
#include "frame/records.h"
#include "frame/signal_assign.h"

namespace velta::test_design {

// The current value of the signal whose slot lies at `slot` in the record.
inline const uint8_t* value_of(uint8_t* record, uint32_t slot) { return slot_value(record + slot); }

// An unsigned number from a std_logic vector of n elements, left element most
// significant; anything but '1' counts as 0.
inline uint32_t number(const uint8_t* v, uint32_t n) {
    uint32_t x = 0;
    for (uint32_t i = 0; i < n; ++i) x = (x << 1) | (v[i] == SL_1);
    return x;
}

// Writes x into n std_logic elements as '0's and '1's, left element most significant.
inline void put_number(uint8_t* v, uint32_t n, uint32_t x) {
    for (uint32_t i = 0; i < n; ++i) v[i] = (x >> (n - 1 - i)) & 1 ? SL_1 : SL_0;
}

// Counts into an 8-element vector: reads the count, adds one, assigns it
// whole with zero delay.
inline void count_up(uint8_t* record, uint32_t slot, uint32_t buffer) {
    put_number(tx_value(record + buffer), 8, number(value_of(record, slot), 8) + 1);
    qel_vhdl_schedule_transaction_signal_fast_setback0(record + slot, record + buffer, 8);
}

// A zero-delay assignment of one value to a one-element signal.
inline void assign_bit(uint8_t* record, uint32_t slot, uint32_t buffer, uint8_t value) {
    frame::assign_now1(record + slot, record + buffer, value);
}

// to <= from for one-element signals, with zero delay.
inline void copy_bit(uint8_t* record, uint32_t from, uint32_t to, uint32_t buffer) {
    assign_bit(record, to, buffer, value_of(record, from)[0]);
}

// An inertial assignment of one element: value after `delay` ps, rejecting
// the pending transactions of the same window that differ from it.
inline void assign_inertial(uint8_t* slot, uint8_t* buffer, uint8_t value, uint32_t delay) {
    tx_value(buffer)[0] = value;
    qel_vhdl_schedule_transaction_signal_slow(slot, buffer, 0, 1, delay, 0);
    qel_vhdl_inertial_reject(slot, buffer, delay, 0, delay, 0);
}

}  // namespace velta::test_design
