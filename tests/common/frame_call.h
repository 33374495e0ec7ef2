// Calls of compiled subprograms and kernel operators the way generated code
// makes them: a frame record with the parameters at their offsets, the call,
// the result read back (an array result from the returned block with its
// range at frame + 0x2C, then released with qel_dpop). Every call runs under
// the kernel's guard, collects the reports it made and checks that both
// kernel stacks are balanced afterwards.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/records.h"

namespace velta::test {

// The byte that fills what the caller leaves unwritten, so that a callee
// reading or leaving it shows.
constexpr uint8_t kMarker = 0xA5;

// A vector argument: its element bytes (one marker byte more, so that a null
// vector still has a valid data pointer) and its range.
struct Vec {
    std::vector<uint8_t> bytes;
    Range range;

    ArrayRef ref() { return {bytes.data(), range}; }
    std::string chars() const;     // its std_ulogic characters, left element first
    std::string describe() const;  // "\"01X\" (2 downto 0)"
};

// Raw elements (BIT, INTEGER or std_ulogic vectors), element size taken from
// T, with the range (left to left+n-1) or (left downto left-n+1).
template <class T>
Vec raw_vec(const std::vector<T>& elements, int32_t left, bool ascending) {
    Vec v;
    int32_t n = static_cast<int32_t>(elements.size());
    v.bytes.resize(elements.size() * sizeof(T) + 1, kMarker);
    if (n) memcpy(v.bytes.data(), elements.data(), elements.size() * sizeof(T));
    v.range = ascending ? Range{left, left + n - 1, n, 1} : Range{left, left - n + 1, n, -1};
    return v;
}

// A std_ulogic vector spelled "UX01ZWLH-", left element first, with the range
// (left to left+n-1) or (left downto left-n+1).
Vec vec(const std::string& chars, int32_t left, bool ascending);
inline Vec downto(const std::string& chars) { return vec(chars, static_cast<int32_t>(chars.size()) - 1, false); }
inline Vec upto(const std::string& chars, int32_t left = 1) { return vec(chars, left, true); }

struct Report {
    int severity;
    std::string text;
    bool operator==(const Report&) const = default;
};

// What one call gave.
struct Outcome {
    // std_ulogic: its character; BOOLEAN: "true"/"false"; INTEGER: decimal;
    // REAL: the shortest text that reads back as the same double; vectors:
    // "<left> <right> <length> <to|downto> <elements>" with std_ulogic or BIT
    // characters (BOOLEAN elements as BIT), REAL or INTEGER texts separated
    // by blanks, or the CHARACTERs themselves.
    std::string value;
    double real = 0;             // a REAL result itself
    std::vector<uint8_t> record;  // the bytes of a record, bounded-array or array result
    std::vector<Report> reports;
    std::string stack_error;  // empty when both stacks were balanced
    bool fatal = false;       // a kernel check stopped the call
    std::string fatal_message;
};

// The elements of an array result.
enum class Element { Ulogic, Bit, Real, Character, Integer };

// A call of the function under test with the frame record.
using ArrayFn = std::function<void*(uint8_t*)>;
using ByteFn = std::function<uint8_t(uint8_t*)>;
using IntFn = std::function<int32_t(uint8_t*)>;
using RealFn = std::function<double(uint8_t*)>;

Outcome call_array(const ArrayFn& fn, uint8_t* frame, Element element = Element::Ulogic);
Outcome call_ulogic(const ByteFn& fn, uint8_t* frame);
Outcome call_boolean(const ByteFn& fn, uint8_t* frame);
Outcome call_integer(const IntFn& fn, uint8_t* frame);
Outcome call_real(const RealFn& fn, uint8_t* frame);
// A record or bounded-array result of `size` bytes: copied from the returned
// block (the result stack must have grown by exactly that), then released.
Outcome call_record(const ArrayFn& fn, uint8_t* frame, uint32_t size);

// A frame record of type F with every byte set to a marker, so that a result
// range or local the callee does not write shows.
template <class F>
F blank_frame() {
    F f;
    memset(static_cast<void*>(&f), kMarker, sizeof f);
    return f;
}

template <class F>
uint8_t* bytes(F& frame) {
    return reinterpret_cast<uint8_t*>(&frame);
}

// The shortest text that reads back as x.
std::string real_text(double x);

}  // namespace velta::test
