// Building blocks of the compiled ieee package subprograms: element
// addressing, the kernel checks, for-loops over a range, local array
// variables on the scratch stack and array results on the result stack.
#pragma once

#include <cstdint>
#include <cstring>

#include "frame/ieee/frames.h"
#include "frame/ieee/literals.h"
#include "frame/kernel_api.h"
#include "frame/records.h"

namespace velta::ieee {

// The image byte at a literal-pool entry plus an index.
template <class Pool, PoolSlot Slot>
inline uint8_t pool_byte(const uint8_t* image, uint32_t index) {
    static_assert(Pool::offset(Slot) != kNoSlot, "the pool does not hold this entry");
    return image[Pool::offset(Slot) + index];
}

template <class Pool, PoolSlot Slot>
inline const uint8_t* pool_address(const uint8_t* image) {
    static_assert(Pool::offset(Slot) != kNoSlot, "the pool does not hold this entry");
    return image + Pool::offset(Slot);
}

// A 9x9 table lookup: row l, column r.
template <class Pool, PoolSlot Slot>
inline uint8_t table2(const uint8_t* image, uint8_t l, uint8_t r) {
    return pool_byte<Pool, Slot>(image, l * 9u + r);
}

constexpr Range ascending(int32_t left, int32_t length) { return {left, left + length - 1, length, 1}; }
constexpr Range descending(int32_t left, int32_t length) { return {left, left - length + 1, length, -1}; }

// Element i of an array whose data starts at `data` and whose range is r.
inline uint8_t* element(uint8_t* data, const Range& r, int32_t i, uint32_t size = 1) {
    return data + (i - r.left) * r.dir * static_cast<int32_t>(size);
}

inline void check_index(const Range& r, int32_t i) { qel_vhdl_check_range_of_index_op(r.left, r.right, r.dir, i); }

// A std_logic element about to index a 9-entry or 9x9 table.
inline void check_ulogic_value(uint8_t v) { qel_vhdl_check_range_of_index_op(0, 8, 1, v); }

inline void check_slice(const Range& r, int32_t left, int32_t right, int32_t dir) {
    qel_vhdl_check_range_of_slice_op(r.left, r.right, r.dir, left, right, dir);
}

// A slice's own range.
constexpr Range slice_range(int32_t left, int32_t right, int32_t dir) {
    int32_t length = dir > 0 ? right - left + 1 : left - right + 1;
    return {left, right, length < 0 ? 0 : length, dir};
}

// A for-loop over r as compiled code runs it: the range is copied into the
// frame, the variable starts at left, the loop is skipped for a null range,
// ends when the variable equals right and never steps past it (so a range
// ending at INTEGER'HIGH does not overflow). body(i) returns false to leave
// the loop early (an exit or return statement).
template <class Body>
inline void for_range(int32_t& var, Range& copy, const Range& r, Body body) {
    copy = r;
    if (copy.dir > 0 ? copy.left > copy.right : copy.left < copy.right) return;
    var = copy.left;
    for (;;) {
        if (!body(var)) return;
        if (var == copy.right) return;
        var += copy.dir;
    }
}

// The copies and fills of local arrays; most of these arrays are one
// element long, which a byte store does without a call.
inline void copy_local(void* to, const void* from, uint32_t n) {
    if (n == 1) {
        *static_cast<uint8_t*>(to) = *static_cast<const uint8_t*>(from);
    } else {
        memcpy(to, from, n);
    }
}
inline void fill_local(uint8_t* to, uint8_t value, uint32_t n) {
    if (n == 1) {
        *to = value;
    } else {
        memset(to, value, n);
    }
}

// The scratch blocks of one call. A local array variable of n bytes takes a
// zero-filled block of qel_align(n) bytes holding its initial value and the
// n-byte variable itself; a temporary fill block adds its aligned size. On
// return the aligned sizes are released in one pop, then each variable.
struct Scratch {
    uint32_t aligned = 0;

    // A local array variable initialised to `fill` in every byte.
    uint8_t* variable(uint32_t n, uint8_t fill) {
        uint8_t* init = block(n, fill);
        auto* var = static_cast<uint8_t*>(qel_spush(n));
        copy_local(var, init, n);
        return var;
    }
    // A local array variable of `count` composite elements of `size` bytes
    // (arrays or records), each starting as `element`: the initial value is
    // filled by the kernel's qel_memset_data.
    uint8_t* composite_variable(const uint8_t* element, uint32_t size, uint32_t count) {
        const uint32_t n = size * count;
        aligned += qel_align(n);
        auto* init = static_cast<uint8_t*>(qel_spushz(n));
        qel_memset_data(init, element, size, count);
        auto* var = static_cast<uint8_t*>(qel_spush(n));
        copy_local(var, init, n);
        return var;
    }
    // A local array variable whose initial value is a constant of the literal
    // pool: a copy of it, with no aligned block.
    static uint8_t* constant_variable(const uint8_t* constant, uint32_t n) {
        auto* var = static_cast<uint8_t*>(qel_spush(n));
        copy_local(var, constant, n);
        return var;
    }
    // A temporary block of n bytes set to `fill` (the value of an aggregate).
    uint8_t* block(uint32_t n, uint8_t fill) {
        aligned += qel_align(n);
        auto* t = static_cast<uint8_t*>(qel_spushz(n));
        fill_local(t, fill, n);
        return t;
    }
    void release_blocks() const { qel_spop(aligned); }
};

// An array result: the range goes to frame + 0x2C, the bytes to a new block
// of the result stack, whose address the function returns.
inline void* return_array(Range& result_range, const Range& range, const uint8_t* data, uint32_t bytes) {
    result_range = range;
    void* out = qel_dpush(bytes);
    copy_local(out, data, bytes);
    return out;
}

// The end of a function that returns its local array variable `var` of
// `bytes` bytes: the value as its array result, then the call's scratch
// blocks and the variable itself released.
inline void* return_variable(Range& result_range, const ArrayRef& var, uint32_t bytes, const Scratch& scratch) {
    void* out = return_array(result_range, var.range, var.data, bytes);
    scratch.release_blocks();
    qel_spop(bytes);
    return out;
}

// var(i) := v, index-checked, for a local array variable of one-byte elements.
inline void store(const ArrayRef& var, int32_t i, uint8_t v) {
    check_index(var.range, i);
    *element(var.data, var.range, i) = v;
}

}  // namespace velta::ieee
