// Calls of the compiled ieee package subprograms the way generated code
// makes them: a frame record with the parameters at their offsets, the call
// with (image base, frame), the result read back (an array result from the
// returned block with its range at frame + 0x2C, then released with
// qel_dpop). Every call runs under the kernel's guard, collects the reports
// it made and checks that both kernel stacks are balanced afterwards.
//
// The subprograms read their tables and texts from a fake image that holds
// the ieee literal-pool entries where a pool traits type puts them.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frame/ieee/literals.h"
#include "frame/records.h"

namespace velta::ieee::test {

// The pool layout of the unit tests: the floating-point builds' entries, back
// to back from a small offset.
using TestPool = SequentialPool<0x40, PoolFlavour::Fkern>;

// An image with every entry of `flavour` that Pool holds at Pool's offset,
// and a marker byte everywhere else.
template <class Pool>
std::vector<uint8_t> pool_image(PoolFlavour flavour) {
    PoolOrder order = pool_order(flavour);
    uint32_t size = 0;
    for (uint32_t i = 0; i < order.count; ++i) {
        uint32_t at = Pool::offset(order.slots[i]);
        if (at != kNoSlot && at + pool_literal(order.slots[i]).size > size) {
            size = at + pool_literal(order.slots[i]).size;
        }
    }
    std::vector<uint8_t> image(size, 0xEE);
    for (uint32_t i = 0; i < order.count; ++i) {
        uint32_t at = Pool::offset(order.slots[i]);
        PoolLiteral lit = pool_literal(order.slots[i]);
        if (at != kNoSlot) memcpy(image.data() + at, lit.bytes, lit.size);
    }
    return image;
}

// The fake image of the unit tests: TestPool's entries.
uint8_t* test_image();

// A vector argument: its bytes (one marker byte more, so that a null vector
// still has a valid data pointer) and its range.
struct Vec {
    std::vector<uint8_t> bytes;
    Range range;
    ArrayRef ref() { return {bytes.data(), range}; }
    std::string describe() const;  // "\"01X\" (2 downto 0)"
};

// A std_ulogic vector spelled "UX01ZWLH-", left element first, with the range
// (left to left+n-1) or (left downto left-n+1).
Vec vec(const std::string& chars, int32_t left, bool ascending);
inline Vec downto(const std::string& chars) { return vec(chars, static_cast<int32_t>(chars.size()) - 1, false); }
inline Vec upto(const std::string& chars, int32_t left = 1) { return vec(chars, left, true); }
// Raw elements (BIT or INTEGER vectors), element size taken from T.
template <class T>
Vec raw_vec(const std::vector<T>& elements, int32_t left, bool ascending) {
    Vec v;
    int32_t n = static_cast<int32_t>(elements.size());
    v.bytes.resize(elements.size() * sizeof(T) + 1, 0xA5);
    if (n) memcpy(v.bytes.data(), elements.data(), elements.size() * sizeof(T));
    v.range = ascending ? Range{left, left + n - 1, n, 1} : Range{left, left - n + 1, n, -1};
    return v;
}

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
    // characters, or REAL texts separated by blanks.
    std::string value;
    std::vector<Report> reports;
    std::string stack_error;    // empty when both stacks were balanced
    bool fatal = false;         // a kernel check stopped the call
    std::string fatal_message;
};

enum class Element { Ulogic, Bit, Real };

using ArrayFn = std::function<void*(uint8_t*)>;
using ByteFn = std::function<uint8_t(uint8_t*)>;
using IntFn = std::function<int32_t(uint8_t*)>;
using RealFn = std::function<double(uint8_t*)>;

Outcome call_array(const ArrayFn& fn, uint8_t* frame, Element element = Element::Ulogic);
Outcome call_ulogic(const ByteFn& fn, uint8_t* frame);
Outcome call_boolean(const ByteFn& fn, uint8_t* frame);
Outcome call_integer(const IntFn& fn, uint8_t* frame);
Outcome call_real(const RealFn& fn, uint8_t* frame);

// A frame record of type F with every byte set to a marker, so that a result
// range or local the callee does not write shows.
template <class F>
F blank_frame() {
    F f;
    memset(static_cast<void*>(&f), 0xA5, sizeof f);
    return f;
}

template <class F>
uint8_t* bytes(F& frame) {
    return reinterpret_cast<uint8_t*>(&frame);
}

std::string real_text(double x);

}  // namespace velta::ieee::test
