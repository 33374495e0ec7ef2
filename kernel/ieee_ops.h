// Shared parts of the kernel's ieee package operators (numeric_std,
// std_logic_arith, math_real): frame access, result pushing and bit-level
// arithmetic on std_ulogic vectors.
//
// Vectors are stored left element first. Every operand is addressed through
// its length only (the packages alias it as (length-1 downto 0)), so element
// i counted from the right end, bit i of the number, lies at data[length-1-i].
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

#include "frame/kernel_api.h"
#include "kernel/kernel.h"

namespace velta::kernel::ieee {

// Parameter places in the frame of a package operator.
constexpr uint32_t kL = frame_off::kFirstParamAfterRange;  // L or ARG of a function with an array result
constexpr uint32_t kR = kL + sizeof(ArrayRef);             // R, or the second parameter, after it
constexpr uint32_t kCmpL = frame_off::kFirstParam;         // L of a comparison, ARG of an integer conversion
constexpr uint32_t kCmpR = kCmpL + sizeof(ArrayRef);
static_assert(kL == 0x3C && kR == 0x50 && kCmpL == 0x2C && kCmpR == 0x40);

inline ArrayRef array_param(const uint8_t* frame, uint32_t offset) {
    ArrayRef a;
    memcpy(&a, frame + offset, sizeof a);
    return a;
}

inline int32_t int_param(const uint8_t* frame, uint32_t offset) {
    int32_t v;
    memcpy(&v, frame + offset, sizeof v);
    return v;
}

inline double real_param(const uint8_t* frame, uint32_t offset) {
    double v;
    memcpy(&v, frame + offset, sizeof v);
    return v;
}

// The range (size-1 downto 0); null (length 0) when size <= 0. Inline: a
// range returned from a call comes back through memory.
inline Range downto_range(int32_t size) { return Range{size - 1, 0, size > 0 ? size : 0, -1}; }

// Pushes a result block of range.length elements and writes the range at
// frame + 0x2C, as a compiled function with an unconstrained result does.
// The range goes there in one 16-byte store, which the caller's read of it
// takes from the store at once, whatever words it reads it in.
inline uint8_t* push_result(uint8_t* frame, const Range& range) {
    const __m128i r = _mm_set_epi32(range.dir, range.length, range.right, range.left);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(frame + frame_off::kResultRange), r);
    return static_cast<uint8_t*>(qel_dpush(static_cast<uint32_t>(range.length)));
}

// Pushes a copy of `source` with its own range.
uint8_t* push_copy(uint8_t* frame, const ArrayRef& source);

// Reports a package message with the given severity.
void report_text(const char* text, int32_t severity);

// '0', '1', 'L' and 'H' carry a bit; 'U', 'X', 'Z', 'W' and '-' do not.
inline bool is_metavalue(uint8_t v) { return !(v == SL_0 || v == SL_1 || v == SL_L || v == SL_H); }
bool has_metavalue(const uint8_t* data, int32_t length);

// The bit of '0', '1', 'L' or 'H' (their codes 2, 3, 6, 7 keep it in bit 0).
inline int bit_of(uint8_t v) { return v & 1; }
inline uint8_t logic_of(int bit) { return bit ? SL_1 : SL_0; }

// Results of at most this many elements are computed in one 64-bit integer;
// longer ones bit by bit.
constexpr int32_t kWordBits = 64;

// A binary operand (no metavalues) read bit by bit from its right end and
// extended on the left with zeros or with its leftmost bit. A null operand
// reads as zero.
struct Binary {
    const uint8_t* data;
    int32_t length;
    bool sign_extend;

    int bit(int32_t i) const {
        if (i < length) return bit_of(data[length - 1 - i]);
        return sign_extend && length > 0 ? bit_of(data[0]) : 0;
    }

    // The operand as a number extended to 64 bits; length <= kWordBits.
    uint64_t word() const;
};

// An operand of at most kWordBits elements read in one pass: its number,
// extended to 64 bits as Binary::word extends it, and in `metavalue` whether
// it holds a metavalue (then the number means nothing). The number comes
// back in registers, not through memory.
uint64_t read_word(const uint8_t* data, int32_t length, bool sign_extend, bool& metavalue);

// result(size-1 downto 0) := the size rightmost bits of value, as '0'/'1';
// size <= kWordBits.
void write_word(uint8_t* result, int32_t size, uint64_t value);

// result(size-1 downto 0) := a + b, or a - b, modulo 2**size, as '0'/'1'.
void add(uint8_t* result, int32_t size, const Binary& a, const Binary& b, bool subtract);

// result(size-1 downto 0) := a * b modulo 2**size, as '0'/'1'.
void multiply(uint8_t* result, int32_t size, const Binary& a, const Binary& b);

// -1, 0 or 1 as a is less than, equal to or greater than b (as numbers).
int compare(const Binary& a, const Binary& b);

// result(size-1 downto 0) := source(length-1 downto 0) resized, element for
// element (metavalues copied as they are): the rightmost elements are kept
// and the left is filled with `fill`.
void extend_elements(uint8_t* result, int32_t size, const uint8_t* source, int32_t length, uint8_t fill);

// result(size-1 downto 0) := the binary operand resized, as '0'/'1'.
void extend_bits(uint8_t* result, int32_t size, const Binary& operand);

// Moves the elements of data(length-1 downto 0) by `count` positions towards
// the left end (left = true) or the right end, filling with `fill`; a count
// of length or more leaves only the fill.
void shift_elements(uint8_t* result, const uint8_t* data, int32_t length, uint32_t count, bool left, uint8_t fill);

}  // namespace velta::kernel::ieee
