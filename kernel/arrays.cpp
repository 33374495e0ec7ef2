// Array comparison, concatenation, integer image and bit-vector shifts.
// Concatenation, image and shift results are kernel temporaries.
#include <cstring>

#include "kernel/kernel.h"
#include "kernel/stacks.h"
#include "kernel/types.h"

using namespace velta;
using namespace velta::kernel;

namespace {

// Lexicographic order of two arrays of discrete elements: -1, 0 or 1. Bytes
// are enumeration positions (unsigned); 4-byte elements are INTEGERs. A
// proper prefix orders before the longer array.
int order(const void* a, const void* b, uint32_t count_a, uint32_t count_b, uint32_t element_size) {
    const uint32_t common = count_a < count_b ? count_a : count_b;
    if (element_size == 1) {
        auto x = static_cast<const uint8_t*>(a);
        auto y = static_cast<const uint8_t*>(b);
        for (uint32_t i = 0; i < common; ++i) {
            if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
        }
    } else if (element_size == 4) {
        auto x = static_cast<const uint8_t*>(a);
        auto y = static_cast<const uint8_t*>(b);
        for (uint32_t i = 0; i < common; ++i) {
            int32_t u, v;
            memcpy(&u, x + 4 * i, 4);
            memcpy(&v, y + 4 * i, 4);
            if (u != v) return u < v ? -1 : 1;
        }
    } else {
        fatal("array ordering of %u-byte elements is not defined", element_size);
    }
    if (count_a == count_b) return 0;
    return count_a < count_b ? -1 : 1;
}

bool equal(const void* a, const void* b, uint32_t count_a, uint32_t count_b, uint32_t element_size) {
    return count_a == count_b && memcmp(a, b, count_a * element_size) == 0;
}

const TypeInfo* type_record(const void* record, uint32_t kind, const char* role) {
    auto info = static_cast<const TypeInfo*>(record);
    if (!info || info->kind != kind) fatal("concatenation: bad %s type record %p", role, record);
    return info;
}

}  // namespace

extern "C" {

VELTA_HOT uint8_t qel_vhdl_array_compare_equal(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                               uint32_t element_size) {
    return equal(a, b, count_a, count_b, element_size);
}

VELTA_HOT uint8_t qel_vhdl_array_compare_nequal(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                                uint32_t element_size) {
    return !equal(a, b, count_a, count_b, element_size);
}

VELTA_HOT uint8_t qel_vhdl_array_compare_gthan(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                               uint32_t element_size) {
    return order(a, b, count_a, count_b, element_size) > 0;
}

VELTA_HOT uint8_t qel_vhdl_array_compare_sthan(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                               uint32_t element_size) {
    return order(a, b, count_a, count_b, element_size) < 0;
}

VELTA_HOT uint8_t qel_vhdl_array_compare_sequal(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                                uint32_t element_size) {
    return order(a, b, count_a, count_b, element_size) <= 0;
}

// Operands: kConcatArray, data pointer, range pointer (the elements in storage
// order, left element first); or kConcatChar, one element passed as an int
// word; closed by kConcatEnd. The word before the operands is always 1 (one
// dimension). The result's range ascends from 0.
VELTA_HOT void* qel_vhdl_concat(Range* range_out, const void* array_type, const void* element_type, int32_t one, ...) {
    type_record(array_type, kArrayType, "array");
    const uint32_t size = type_record(element_type, kElementType, "element")->element_size;

    va_list ap;
    va_start(ap, one);

    // First pass: the total number of elements.
    va_list count_ap;
    va_copy(count_ap, ap);
    uint32_t total = 0;
    for (int32_t tag = va_arg(count_ap, int32_t); tag != kConcatEnd; tag = va_arg(count_ap, int32_t)) {
        if (tag == kConcatArray) {
            va_arg(count_ap, const void*);
            const Range* r = va_arg(count_ap, const Range*);
            if (r->length < 0) fatal("concatenation: operand with negative length %d", r->length);
            total += static_cast<uint32_t>(r->length);
        } else if (tag == kConcatChar) {
            if (size > 4) fatal("concatenation: a %u-byte element cannot be passed as one word", size);
            va_arg(count_ap, int32_t);
            total += 1;
        } else {
            fatal("concatenation: unknown operand tag %d", tag);
        }
    }
    va_end(count_ap);

    // Second pass: copy the operands, left operand first.
    auto out = static_cast<uint8_t*>(temporary(total * size));
    uint8_t* p = out;
    for (int32_t tag = va_arg(ap, int32_t); tag != kConcatEnd; tag = va_arg(ap, int32_t)) {
        if (tag == kConcatArray) {
            auto data = va_arg(ap, const uint8_t*);
            const Range* r = va_arg(ap, const Range*);
            const uint32_t bytes = static_cast<uint32_t>(r->length) * size;
            memcpy(p, data, bytes);
            p += bytes;
        } else {
            const int32_t element = va_arg(ap, int32_t);
            memcpy(p, &element, size);  // little-endian: the low bytes
            p += size;
        }
    }
    va_end(ap);

    *range_out = Range{0, static_cast<int32_t>(total) - 1, static_cast<int32_t>(total), 1};
    return out;
}

// INTEGER'IMAGE: decimal digits with a leading '-' for negatives; the range
// ascends from 1 like a STRING's.
char* qel_vhdl_image_int(Range* range_out, int32_t value) {
    char digits[12];
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) digits[n++] = '-';

    auto out = static_cast<char*>(temporary(n));
    for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
    *range_out = Range{1, n, n, 1};
    return out;
}

// Shifts a bit vector of length elements (one byte each, 0 or 1). Operation
// 9 is sll: each element moves count positions toward the left end and '0'
// enters at the right end; a negative count shifts toward the right end. A
// count of at least the length shifts every element out.
uint8_t* qel_vhdl_bit_vector_shift_op(int32_t op, const uint8_t* data, int32_t count, int32_t length) {
    constexpr int32_t kShiftLeftLogical = 9;
    if (op != kShiftLeftLogical) fatal("bit-vector shift: unknown operation code %d", op);
    if (length < 0) fatal("bit-vector shift: negative length %d", length);
    auto out = static_cast<uint8_t*>(temporary(static_cast<uint32_t>(length)));
    for (int32_t i = 0; i < length; ++i) {
        const int64_t from = int64_t{i} + count;  // storage position, left element first
        out[i] = from >= 0 && from < length ? data[from] : 0;
    }
    return out;
}

}  // extern "C"
