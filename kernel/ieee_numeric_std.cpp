// The numeric_std operators (IEEE 1076.3) that the kernel implements for the
// generated code: UNSIGNED and SIGNED arithmetic, resizing, shifts,
// comparisons and the conversion to INTEGER.
//
// Each follows the package body: a null operand gives the null array
// (0 downto 1) or, for comparisons and TO_INTEGER, a warning; an operand
// with a metavalue ('U', 'X', 'Z', 'W', '-') makes an arithmetic result all
// 'X' without a warning, and a comparison FALSE with a warning. Results are
// (n-1 downto 0).
#include "kernel/ieee_ops.h"
#include "kernel/report.h"

using namespace velta;
using namespace velta::kernel::ieee;

namespace {

// The package's null array (0 downto 1).
constexpr Range kNullArray{0, 1, 0, -1};

int32_t natural_param(const uint8_t* frame, uint32_t offset, const char* what) {
    int32_t v = int_param(frame, offset);
    if (v < 0) velta::kernel::run_time_error("numeric_std %s: %d is not a NATURAL", what, v);
    return v;
}

// "+" and "-": both operands resized to the longer length, then added.
VELTA_HOT void* add_or_subtract(uint8_t* frame, bool is_signed, bool subtract) {
    ArrayRef l = array_param(frame, kL);
    ArrayRef r = array_param(frame, kR);
    int32_t nl = l.range.length;
    int32_t nr = r.range.length;
    if (nl < 1 || nr < 1) return push_result(frame, kNullArray);
    int32_t size = nl > nr ? nl : nr;
    uint8_t* result = push_result(frame, downto_range(size));
    if (size <= kWordBits) {
        // Both operands read once, for their metavalues and their numbers.
        bool l_meta, r_meta;
        const uint64_t a = read_word(l.data, nl, is_signed, l_meta), b = read_word(r.data, nr, is_signed, r_meta);
        if (l_meta || r_meta) {
            memset(result, SL_X, static_cast<size_t>(size));
        } else {
            write_word(result, size, subtract ? a - b : a + b);
        }
    } else if (has_metavalue(l.data, nl) || has_metavalue(r.data, nr)) {
        memset(result, SL_X, static_cast<size_t>(size));
    } else {
        add(result, size, Binary{l.data, nl, is_signed}, Binary{r.data, nr, is_signed}, subtract);
    }
    return result;
}

// ">" and "<": FALSE with a warning for a null or metavalue operand.
uint8_t greater_or_less(uint8_t* frame, bool is_signed, bool greater) {
    ArrayRef l = array_param(frame, kCmpL);
    ArrayRef r = array_param(frame, kCmpR);
    int32_t nl = l.range.length;
    int32_t nr = r.range.length;
    if (nl < 1 || nr < 1) {
        report_text(greater ? "NUMERIC_STD.\">\": null argument detected, returning FALSE"
                            : "NUMERIC_STD.\"<\": null argument detected, returning FALSE",
                    SEV_WARNING);
        return 0;
    }
    if (has_metavalue(l.data, nl) || has_metavalue(r.data, nr)) {
        report_text(greater ? "NUMERIC_STD.\">\": metavalue detected, returning FALSE"
                            : "NUMERIC_STD.\"<\": metavalue detected, returning FALSE",
                    SEV_WARNING);
        return 0;
    }
    int order = compare(Binary{l.data, nl, is_signed}, Binary{r.data, nr, is_signed});
    return greater ? order > 0 : order < 0;
}

}  // namespace

extern "C" {

VELTA_HOT void* qel_ieee_numeric_std_unsigned_add(void*, void*, uint8_t* frame) {
    return add_or_subtract(frame, false, false);
}

VELTA_HOT void* qel_ieee_numeric_std_unsigned_subtract(void*, void*, uint8_t* frame) {
    return add_or_subtract(frame, false, true);
}

VELTA_HOT void* qel_ieee_numeric_std_signed_add(void*, void*, uint8_t* frame) {
    return add_or_subtract(frame, true, false);
}

VELTA_HOT void* qel_ieee_numeric_std_signed_subtract(void*, void*, uint8_t* frame) {
    return add_or_subtract(frame, true, true);
}

// "*"(SIGNED, SIGNED): L'length + R'length elements, the exact product.
VELTA_HOT void* qel_ieee_numeric_std_signed_multiply(void*, void*, uint8_t* frame) {
    ArrayRef l = array_param(frame, kL);
    ArrayRef r = array_param(frame, kR);
    int32_t nl = l.range.length;
    int32_t nr = r.range.length;
    if (nl < 1 || nr < 1) return push_result(frame, kNullArray);
    int32_t size = nl + nr;
    uint8_t* result = push_result(frame, downto_range(size));
    if (size <= kWordBits) {
        // Both operands read once, for their metavalues and their numbers.
        bool l_meta, r_meta;
        const uint64_t a = read_word(l.data, nl, true, l_meta), b = read_word(r.data, nr, true, r_meta);
        if (l_meta || r_meta) {
            memset(result, SL_X, static_cast<size_t>(size));
        } else {
            write_word(result, size, a * b);
        }
    } else if (has_metavalue(l.data, nl) || has_metavalue(r.data, nr)) {
        memset(result, SL_X, static_cast<size_t>(size));
    } else {
        multiply(result, size, Binary{l.data, nl, true}, Binary{r.data, nr, true});
    }
    return result;
}

// RESIZE(UNSIGNED): drops leftmost elements or pads with '0'.
VELTA_HOT void* qel_ieee_numeric_std_unsigned_resize(void*, void*, uint8_t* frame) {
    ArrayRef arg = array_param(frame, kL);
    int32_t size = natural_param(frame, kR, "RESIZE");
    if (size < 1) return push_result(frame, kNullArray);
    uint8_t* result = push_result(frame, downto_range(size));
    extend_elements(result, size, arg.data, arg.range.length, SL_0);
    return result;
}

// RESIZE(SIGNED): repeats the leftmost (sign) element to the left, or keeps
// the sign element and the size-1 rightmost elements. A null argument gives
// all '0'.
VELTA_HOT void* qel_ieee_numeric_std_signed_resize(void*, void*, uint8_t* frame) {
    ArrayRef arg = array_param(frame, kL);
    int32_t size = natural_param(frame, kR, "RESIZE");
    if (size < 1) return push_result(frame, kNullArray);
    uint8_t* result = push_result(frame, downto_range(size));
    int32_t n = arg.range.length;
    if (n == 0) {
        memset(result, SL_0, static_cast<size_t>(size));
        return result;
    }
    extend_elements(result, size, arg.data, n, arg.data[0]);
    result[0] = arg.data[0];
    return result;
}

// SHIFT_LEFT(UNSIGNED, NATURAL): '0' enters at the right.
VELTA_HOT void* qel_ieee_numeric_std_unsigned_shift_left(void*, void*, uint8_t* frame) {
    ArrayRef arg = array_param(frame, kL);
    int32_t count = natural_param(frame, kR, "SHIFT_LEFT");
    int32_t n = arg.range.length;
    if (n < 1) return push_result(frame, kNullArray);
    uint8_t* result = push_result(frame, downto_range(n));
    shift_elements(result, arg.data, n, static_cast<uint32_t>(count), true, SL_0);
    return result;
}

// SHIFT_RIGHT(SIGNED, NATURAL): the leftmost element is repeated. A count of
// 0, or an argument of one element, returns the argument with its own range.
VELTA_HOT void* qel_ieee_numeric_std_signed_shift_right(void*, void*, uint8_t* frame) {
    ArrayRef arg = array_param(frame, kL);
    int32_t count = natural_param(frame, kR, "SHIFT_RIGHT");
    int32_t n = arg.range.length;
    if (n < 1) return push_result(frame, kNullArray);
    if (n == 1 || count == 0) return push_copy(frame, arg);
    uint8_t* result = push_result(frame, downto_range(n));
    shift_elements(result, arg.data, n, static_cast<uint32_t>(count), false, arg.data[0]);
    return result;
}

VELTA_HOT uint8_t qel_ieee_numeric_std_unsigned_greater(void*, void*, uint8_t* frame) {
    return greater_or_less(frame, false, true);
}

VELTA_HOT uint8_t qel_ieee_numeric_std_unsigned_less(void*, void*, uint8_t* frame) {
    return greater_or_less(frame, false, false);
}

VELTA_HOT uint8_t qel_ieee_numeric_std_signed_greater(void*, void*, uint8_t* frame) {
    return greater_or_less(frame, true, true);
}

VELTA_HOT uint8_t qel_ieee_numeric_std_signed_less(void*, void*, uint8_t* frame) {
    return greater_or_less(frame, true, false);
}

// TO_INTEGER(UNSIGNED). Values of 2**31 and more, which a NATURAL cannot
// hold, wrap to the signed 32-bit value of the 32 rightmost bits.
VELTA_HOT int32_t qel_ieee_numeric_std_unsigned_to_integer(void*, void*, uint8_t* frame) {
    ArrayRef arg = array_param(frame, kCmpL);
    int32_t n = arg.range.length;
    if (n < 1) {
        report_text("NUMERIC_STD.TO_INTEGER: null detected, returning 0", SEV_WARNING);
        return 0;
    }
    if (has_metavalue(arg.data, n)) {
        report_text("NUMERIC_STD.TO_INTEGER: metavalue detected, returning 0", SEV_WARNING);
        return 0;
    }
    uint32_t value = 0;
    for (int32_t i = 0; i < n; ++i) value = value * 2 + bit_of(arg.data[i]);
    return static_cast<int32_t>(value);
}

}  // extern "C"
