// The std_logic_arith operators that the kernel implements for the generated
// code (also reached through std_logic_signed and std_logic_unsigned):
// SIGNED arithmetic and equality, EXT and SXT, SHL and SHR, and the
// conversions between INTEGER and vectors.
//
// Operands pass through the package's MAKE_BINARY: 'L' and 'H' read as '0'
// and '1', and an operand holding a metavalue gives one warning and makes the
// result all 'X'. Both operands are converted, left first, so two operands
// with metavalues give two warnings. Results are (n-1 downto 0).
//
// A null operand, which the package itself cannot convert, reads as the
// number zero here: it never gives a warning and never makes a result 'X'.
#include "frame/ieee/literals.h"
#include "kernel/ieee_ops.h"

using namespace velta;
using namespace velta::kernel::ieee;

namespace {

constexpr uint32_t kConvSize = 0x40;  // SIZE after an INTEGER ARG at 0x3C

constexpr const char* kConvIntegerWarning =
    "CONV_INTEGER: There is an 'U'|'X'|'W'|'Z'|'-' in an arithmetic operand, and it has been converted to 0.";
constexpr const char* kConvIntegerTooLarge = "ARG is too large in CONV_INTEGER";

// MAKE_BINARY of an operand holding a metavalue: the warning, and false.
bool not_binary() {
    qel_vhdl_report(reinterpret_cast<const char*>(ieee::kMakeBinaryText.data()),
                    static_cast<int32_t>(ieee::kMakeBinaryText.size()), SEV_WARNING);
    return false;
}

// MAKE_BINARY of a vector operand: false, after the warning, when it holds a metavalue.
bool make_binary(const ArrayRef& operand) {
    return !has_metavalue(operand.data, operand.range.length) || not_binary();
}

Binary signed_operand(const ArrayRef& a) { return Binary{a.data, a.range.length, true}; }

// A result of `size` elements: all 'X' unless both operands were binary.
uint8_t* push_or_x(uint8_t* frame, int32_t size, bool binary) {
    uint8_t* result = push_result(frame, downto_range(size));
    if (!binary && size > 0) memset(result, SL_X, static_cast<size_t>(size));
    return result;
}

void* plus_or_minus(uint8_t* frame, bool subtract) {
    ArrayRef l = array_param(frame, kL);
    ArrayRef r = array_param(frame, kR);
    int32_t size = l.range.length > r.range.length ? l.range.length : r.range.length;
    bool binary = make_binary(l);
    binary = make_binary(r) && binary;
    uint8_t* result = push_or_x(frame, size, binary);
    if (binary) add(result, size, signed_operand(l), signed_operand(r), subtract);
    return result;
}

// "=" of two SIGNED: both converted to the longer length and compared
// element by element, so two operands with metavalues (both all 'X') are equal.
bool signed_equal(uint8_t* frame) {
    ArrayRef l = array_param(frame, kCmpL);
    ArrayRef r = array_param(frame, kCmpR);
    bool l_binary = make_binary(l);
    bool r_binary = make_binary(r);
    if (!l_binary || !r_binary) return l_binary == r_binary;
    return compare(signed_operand(l), signed_operand(r)) == 0;
}

void* extend(uint8_t* frame, bool sign) {
    ArrayRef arg = array_param(frame, kL);
    int32_t size = int_param(frame, kR);
    bool binary = make_binary(arg);
    uint8_t* result = push_or_x(frame, size, binary);
    if (binary) extend_bits(result, size, Binary{arg.data, arg.range.length, sign});
    return result;
}

// SHL and SHR of UNSIGNED by an UNSIGNED count. Only the count is made
// binary; the argument's elements move as they are, and '0' fills. A count
// of the argument's length or more leaves all '0'.
void* shift(uint8_t* frame, bool left) {
    ArrayRef arg = array_param(frame, kL);
    ArrayRef count = array_param(frame, kR);
    int32_t n = arg.range.length;
    bool binary = make_binary(count);
    uint8_t* result = push_or_x(frame, n, binary);
    if (!binary) return result;
    uint32_t total = 0;
    for (int32_t i = 0; i < count.range.length && total < static_cast<uint32_t>(n); ++i) {
        if (!bit_of(count.data[count.range.length - 1 - i])) continue;
        total = i < 31 ? total + (uint32_t{1} << i) : static_cast<uint32_t>(n);
    }
    shift_elements(result, arg.data, n, total, left, SL_0);
    return result;
}

// CONV_UNSIGNED and CONV_STD_LOGIC_VECTOR of an INTEGER: its two's
// complement in SIZE elements (sign-extended beyond 32).
void* from_integer(uint8_t* frame) {
    int32_t arg = int_param(frame, kL);
    int32_t size = int_param(frame, kConvSize);
    uint8_t* result = push_result(frame, downto_range(size));
    for (int32_t k = 0; k < size; ++k) {
        int bit = k < 32 ? (static_cast<uint32_t>(arg) >> k) & 1 : arg < 0;
        result[size - 1 - k] = logic_of(bit);
    }
    return result;
}

}  // namespace

extern "C" {

void* qel_std_logic_arith_signed_signed_plus(void*, void*, uint8_t* frame) { return plus_or_minus(frame, false); }

void* qel_std_logic_arith_signed_signed_minus(void*, void*, uint8_t* frame) { return plus_or_minus(frame, true); }

// "*": L'length + R'length elements, the exact product.
void* qel_std_logic_arith_signed_signed_mult(void*, void*, uint8_t* frame) {
    ArrayRef l = array_param(frame, kL);
    ArrayRef r = array_param(frame, kR);
    int32_t size = l.range.length + r.range.length;
    bool binary = make_binary(l);
    binary = make_binary(r) && binary;
    uint8_t* result = push_or_x(frame, size, binary);
    if (binary) multiply(result, size, signed_operand(l), signed_operand(r));
    return result;
}

// SIGNED + STD_ULOGIC: the element is zero-extended, so '1' adds one.
void* qel_std_logic_arith_signed_ulogic_plus(void*, void*, uint8_t* frame) {
    ArrayRef l = array_param(frame, kL);
    uint8_t r = frame[kR];
    int32_t size = l.range.length;
    bool binary = make_binary(l);
    if (is_metavalue(r)) binary = not_binary();
    uint8_t* result = push_or_x(frame, size, binary);
    if (binary) add(result, size, signed_operand(l), Binary{&r, 1, false}, false);
    return result;
}

uint8_t qel_std_logic_arith_signed_signed_is_equal(void*, void*, uint8_t* frame) { return signed_equal(frame); }

uint8_t qel_std_logic_arith_signed_signed_is_not_equal(void*, void*, uint8_t* frame) { return !signed_equal(frame); }

void* qel_std_logic_arith_ext(void*, void*, uint8_t* frame) { return extend(frame, false); }

void* qel_std_logic_arith_sxt(void*, void*, uint8_t* frame) { return extend(frame, true); }

void* qel_std_logic_arith_unsigned_shl(void*, void*, uint8_t* frame) { return shift(frame, true); }

void* qel_std_logic_arith_unsigned_shr(void*, void*, uint8_t* frame) { return shift(frame, false); }

void* qel_std_logic_arith_conv_integer_to_unsigned(void*, void*, uint8_t* frame) { return from_integer(frame); }

void* qel_std_logic_arith_conv_integer_to_vector(void*, void*, uint8_t* frame) { return from_integer(frame); }

// CONV_INTEGER(UNSIGNED): more than 31 elements give a failure report and
// the computation goes on, wrapping at 32 bits; each metavalue element gives
// a warning and counts as '0'.
int32_t qel_std_logic_arith_conv_unsigned_to_integer(void*, void*, uint8_t* frame) {
    ArrayRef arg = array_param(frame, kCmpL);
    int32_t n = arg.range.length;
    if (n > 31) report_text(kConvIntegerTooLarge, SEV_FAILURE);
    uint32_t value = 0;
    for (int32_t i = 0; i < n; ++i) {
        value *= 2;
        if (is_metavalue(arg.data[i])) {
            report_text(kConvIntegerWarning, SEV_WARNING);
        } else {
            value += bit_of(arg.data[i]);
        }
    }
    return static_cast<int32_t>(value);
}

}  // extern "C"
