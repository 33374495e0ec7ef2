// Zero-delay signal assignment of a whole target, as process code makes it:
// the value goes into the process's transaction buffer, then the buffer is
// handed to the kernel with the target's slot.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/kernel_api.h"
#include "frame/records.h"

namespace velta::frame {

// A one-element target.
inline void assign_now1(uint8_t* slot, uint8_t* buffer, uint8_t v) {
    tx_value(buffer)[0] = v;
    qel_vhdl_schedule_transaction_signal_fast_setback0_size1(slot, buffer);
}

// A target of n elements.
inline void assign_now(uint8_t* slot, uint8_t* buffer, const uint8_t* v, uint32_t n) {
    std::memcpy(tx_value(buffer), v, n);
    qel_vhdl_schedule_transaction_signal_fast_setback0(slot, buffer, n);
}

}  // namespace velta::frame
