// Description helpers shared by the integer kernels' units: values as
// std_logic literals, range descriptors, signal tables and the codes of the
// one-hot controller (int_kernels/common/templates.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "kernel/design/description.h"

namespace velta::ik {

// A two's-complement value as `width` std_logic elements, leftmost (most
// significant) first.
design::Bytes bits(int64_t value, int32_t width);

// The 16 bytes of the range descriptor (width-1 downto 0).
design::Bytes downto_range(int32_t width);

// One internal signal of a unit's signal table.
struct SignalRow {
    enum Kind : uint8_t { StdLogic, Boolean, Vector };
    const char* name;
    Kind kind;
    int32_t width = 1;  // vectors: (width-1 downto 0)
};
// Declares the signals in order.
void declare_signals(design::Unit& u, std::initializer_list<SignalRow> rows);

// The one-hot code of state k (1..n) of an n-state controller: state bit
// k - 1 is '1', the others '0'.
design::Bytes one_hot(uint32_t n, uint32_t k);

// The literals of an n-state next-state process that steps st1, st2, ...,
// stn and back to st1, waiting in st1 until it may advance: <prefix>_q1 ..
// <prefix>_q<n> (the state codes in branch order), <prefix>_n1a (st2),
// <prefix>_n1b (st1), <prefix>_n2 .. <prefix>_n<n> (the following state)
// and <prefix>_nx (st1), in this order.
void describe_next_state_codes(design::Design& d, const std::string& prefix, uint32_t n);

}  // namespace velta::ik
