// Helpers that every design's description uses on top of the description
// interface (description.h): the bytes of a range descriptor, a unit's
// signal table declared in order, and the code of a one-hot state.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "kernel/design/description.h"

namespace velta::design {

// The 16 bytes of the range descriptor (left downto right) and of
// (width-1 downto 0).
Bytes range_bytes(int32_t left, int32_t right);
Bytes downto_range(int32_t width);

// One internal signal of a unit's signal table.
struct SignalRow {
    enum Kind : uint8_t { StdLogic, Boolean, Vector };
    const char* name;
    Kind kind;
    int32_t width = 1;  // vectors: (width-1 downto 0)
};
// Declares the signals in order; those named in `initial` start with that
// value, the others with their type's leftmost value.
void declare_signals(Unit& u, std::initializer_list<SignalRow> rows, const std::map<std::string, Bytes>& initial = {});

// The one-hot code of state k (1..n) of an n-state controller: state bit
// k - 1 is '1', the others '0' (the leftmost element is bit n - 1).
Bytes one_hot(uint32_t n, uint32_t k);

}  // namespace velta::design
