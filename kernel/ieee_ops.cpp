// Shared parts of the kernel's ieee package operators (see ieee_ops.h).
#include "kernel/ieee_ops.h"

namespace velta::kernel::ieee {

Range downto_range(int32_t size) { return Range{size - 1, 0, size > 0 ? size : 0, -1}; }

uint8_t* push_result(uint8_t* frame, const Range& range) {
    memcpy(frame + frame_off::kResultRange, &range, sizeof range);
    return static_cast<uint8_t*>(qel_dpush(static_cast<uint32_t>(range.length)));
}

uint8_t* push_copy(uint8_t* frame, const ArrayRef& source) {
    uint8_t* result = push_result(frame, source.range);
    if (source.range.length > 0) memcpy(result, source.data, static_cast<size_t>(source.range.length));
    return result;
}

void report_text(const char* text, int32_t severity) {
    qel_vhdl_report(text, static_cast<int32_t>(strlen(text)), severity);
}

bool has_metavalue(const uint8_t* data, int32_t length) {
    for (int32_t i = 0; i < length; ++i) {
        if (is_metavalue(data[i])) return true;
    }
    return false;
}

void add(uint8_t* result, int32_t size, const Binary& a, const Binary& b, bool subtract) {
    // a - b is a + not b + 1.
    int flip = subtract ? 1 : 0;
    int carry = flip;
    for (int32_t i = 0; i < size; ++i) {
        int x = a.bit(i);
        int y = b.bit(i) ^ flip;
        result[size - 1 - i] = logic_of(x ^ y ^ carry);
        carry = (x & y) | (x & carry) | (y & carry);
    }
}

void multiply(uint8_t* result, int32_t size, const Binary& a, const Binary& b) {
    // Shift-and-add over the operands extended to the full result width:
    // modulo 2**size this is the product of the two's complement values too.
    memset(result, SL_0, static_cast<size_t>(size));
    for (int32_t j = 0; j < size; ++j) {
        if (!a.bit(j)) continue;
        int carry = 0;
        for (int32_t i = j; i < size; ++i) {
            uint8_t& r = result[size - 1 - i];
            int sum = bit_of(r) + b.bit(i - j) + carry;
            r = logic_of(sum & 1);
            carry = sum >> 1;
        }
    }
}

int compare(const Binary& a, const Binary& b) {
    int32_t size = a.length > b.length ? a.length : b.length;
    for (int32_t i = size - 1; i >= 0; --i) {
        int x = a.bit(i);
        int y = b.bit(i);
        if (x == y) continue;
        // A set sign bit makes the number smaller.
        bool sign = i == size - 1 && a.sign_extend;
        return (x != 0) != sign ? 1 : -1;
    }
    return 0;
}

void extend_elements(uint8_t* result, int32_t size, const uint8_t* source, int32_t length, uint8_t fill) {
    for (int32_t k = 0; k < size; ++k) {
        result[size - 1 - k] = k < length ? source[length - 1 - k] : fill;
    }
}

void extend_bits(uint8_t* result, int32_t size, const Binary& operand) {
    for (int32_t k = 0; k < size; ++k) result[size - 1 - k] = logic_of(operand.bit(k));
}

void shift_elements(uint8_t* result, const uint8_t* data, int32_t length, uint32_t count, bool left, uint8_t fill) {
    for (int32_t k = 0; k < length; ++k) {
        // Bit k of the result comes from bit k - count (left) or k + count (right).
        int64_t from = left ? int64_t{k} - count : int64_t{k} + count;
        result[length - 1 - k] = from >= 0 && from < length ? data[length - 1 - from] : fill;
    }
}

}  // namespace velta::kernel::ieee
