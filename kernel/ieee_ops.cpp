// Shared parts of the kernel's ieee package operators (see ieee_ops.h).
#include "kernel/ieee_ops.h"

#include <emmintrin.h>

#include <array>
#include <bit>

namespace velta::kernel::ieee {

namespace {

// Elements are read and written sixteen at a time as one SSE2 vector (the
// kernel is built with SSE2, see spans.h), four at a time as one 32-bit word
// or one by one. The element at the lowest address, the leftmost, is a
// word's low byte and a number's most significant bit.
static_assert(std::endian::native == std::endian::little);

uint32_t load4(const uint8_t* p) {
    uint32_t w;
    memcpy(&w, p, sizeof w);
    return w;
}

__m128i load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The bits of four binary elements, the leftmost as bit 3: the multiply
// gathers bit 0 of each byte into the top byte, in reverse byte order.
uint32_t bits_of4(uint32_t w) { return ((w & 0x01010101u) * 0x08040201u) >> 24; }

// The eight bits of a byte in reverse order.
constexpr std::array<uint8_t, 256> kReversed = [] {
    std::array<uint8_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        for (uint32_t b = 0; b < 8; ++b) t[n] |= static_cast<uint8_t>((n >> b & 1) << (7 - b));
    }
    return t;
}();

// The bits of sixteen binary elements, the leftmost as bit 15: shifting each
// 16-bit lane left by 7 puts bit 0 of both its bytes into their top bits,
// which movemask collects with the leftmost as bit 0.
uint32_t bits_of16(__m128i v) {
    const uint32_t m = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(v, 7)));
    return uint32_t{kReversed[m & 0xFF]} << 8 | kReversed[m >> 8];
}

// The four elements '0'/'1' of four bits, as a word to store (bit 3 leftmost).
constexpr std::array<uint32_t, 16> kElements4 = [] {
    std::array<uint32_t, 16> t{};
    for (uint32_t n = 0; n < 16; ++n) {
        t[n] = 0x02020202u | (n >> 3 & 1) | (n >> 2 & 1) << 8 | (n >> 1 & 1) << 16 | (n & 1) << 24;
    }
    return t;
}();

// The sixteen elements '0'/'1' of sixteen bits (bit 15 leftmost) stored at
// p: bytes 0 to 7 take the high byte of the bits and 8 to 15 the low one,
// each then tests its own bit and becomes '0' (2) or, with its test's all
// ones (-1) taken away, '1' (3).
void store_bits16(uint8_t* p, uint32_t bits) {
    const __m128i select = _mm_set_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const uint32_t high = (bits >> 8 & 0xFF) * 0x01010101u, low = (bits & 0xFF) * 0x01010101u;
    const __m128i spread = _mm_set_epi32(static_cast<int>(low), static_cast<int>(low), static_cast<int>(high),
                                         static_cast<int>(high));
    const __m128i set = _mm_cmpeq_epi8(_mm_and_si128(spread, select), select);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_sub_epi8(_mm_set1_epi8(SL_0), set));
}

// '0', '1', 'L', 'H' (2, 3, 6, 7) are the codes whose bits other than 0
// and 2 read 0000_0010: a mask of the elements that are none of them, for
// sixteen, four or one at a time (nonzero when any is a metavalue).
uint32_t metavalues16(__m128i v) {
    const __m128i kept = _mm_and_si128(v, _mm_set1_epi8(static_cast<char>(0xFA)));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(kept, _mm_set1_epi8(SL_0)))) ^ 0xFFFFu;
}
uint32_t metavalues4(uint32_t w) { return (w & 0xFAFAFAFAu) ^ 0x02020202u; }
uint32_t metavalue1(uint8_t v) { return (v & 0xFAu) ^ 0x02u; }

// The number of the n <= 32 elements p[0 .. n-1], the last as bit 0, read
// left to right: n % 4 one by one, then four at a time up to a multiple of
// sixteen, then sixteen at a time. Metavalues found are or-ed into `meta`.
inline uint32_t read32(const uint8_t* p, int32_t n, uint32_t& meta) {
    uint32_t v = 0;
    int32_t i = 0;
    for (; i < n % 4; ++i) {
        meta |= metavalue1(p[i]);
        v = v << 1 | static_cast<uint32_t>(bit_of(p[i]));
    }
    for (; (n - i) % 16 != 0; i += 4) {
        const uint32_t w = load4(p + i);
        meta |= metavalues4(w);
        v = v << 4 | bits_of4(w);
    }
    for (; i < n; i += 16) {
        const __m128i x = load16(p + i);
        meta |= metavalues16(x);
        v = v << 16 | bits_of16(x);
    }
    return v;
}

// p[0 .. n-1] := the n <= 32 rightmost bits of v as '0'/'1', in the same
// order as read32 reads them.
inline void write32(uint8_t* p, int32_t n, uint32_t v) {
    int32_t i = 0;
    for (; i < n % 4; ++i) p[i] = logic_of(static_cast<int>(v >> (n - 1 - i)) & 1);
    for (; (n - i) % 16 != 0; i += 4) {
        const uint32_t w = kElements4[v >> (n - 4 - i) & 15];
        memcpy(p + i, &w, sizeof w);
    }
    for (; i < n; i += 16) store_bits16(p + i, v >> (n - 16 - i) & 0xFFFF);
}

}  // namespace

VELTA_HOT uint64_t read_word(const uint8_t* data, int32_t length, bool sign_extend, bool& metavalue) {
    uint32_t meta = 0;
    uint64_t v;
    if (length <= 32) {
        v = read32(data, length, meta);
    } else {
        const uint32_t high = read32(data, length - 32, meta);
        v = uint64_t{high} << 32 | read32(data + length - 32, 32, meta);
    }
    if (sign_extend && length > 0 && length < 64 && bit_of(data[0])) v |= ~uint64_t{0} << length;
    metavalue = meta != 0;
    return v;
}

VELTA_HOT void write_word(uint8_t* result, int32_t size, uint64_t value) {
    if (size <= 32) {
        write32(result, size, static_cast<uint32_t>(value));
        return;
    }
    write32(result, size - 32, static_cast<uint32_t>(value >> 32));
    write32(result + size - 32, 32, static_cast<uint32_t>(value));
}

uint64_t Binary::word() const {
    bool metavalue;
    return read_word(data, length, sign_extend, metavalue);
}

uint8_t* push_copy(uint8_t* frame, const ArrayRef& source) {
    uint8_t* result = push_result(frame, source.range);
    if (source.range.length > 0) memcpy(result, source.data, static_cast<size_t>(source.range.length));
    return result;
}

void report_text(const char* text, int32_t severity) {
    qel_vhdl_report(text, static_cast<int32_t>(strlen(text)), severity);
}

VELTA_HOT bool has_metavalue(const uint8_t* data, int32_t length) {
    int32_t i = 0;
    for (; i + 16 <= length; i += 16) {
        if (metavalues16(load16(data + i))) return true;
    }
    for (; i + 4 <= length; i += 4) {
        if (metavalues4(load4(data + i))) return true;
    }
    for (; i < length; ++i) {
        if (metavalue1(data[i])) return true;
    }
    return false;
}

VELTA_HOT void add(uint8_t* result, int32_t size, const Binary& a, const Binary& b, bool subtract) {
    if (size <= kWordBits) {
        uint64_t x = a.word();
        uint64_t y = b.word();
        write_word(result, size, subtract ? x - y : x + y);
        return;
    }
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

VELTA_HOT void multiply(uint8_t* result, int32_t size, const Binary& a, const Binary& b) {
    if (size <= kWordBits) {
        write_word(result, size, a.word() * b.word());
        return;
    }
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

VELTA_HOT int compare(const Binary& a, const Binary& b) {
    int32_t size = a.length > b.length ? a.length : b.length;
    if (size <= kWordBits) {
        uint64_t x = a.word();
        uint64_t y = b.word();
        if (x == y) return 0;
        bool less = a.sign_extend ? static_cast<int64_t>(x) < static_cast<int64_t>(y) : x < y;
        return less ? -1 : 1;
    }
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

VELTA_HOT void extend_elements(uint8_t* result, int32_t size, const uint8_t* source, int32_t length, uint8_t fill) {
    int32_t kept = size < length ? size : length;
    if (kept < 0) kept = 0;
    if (size > kept) memset(result, fill, static_cast<size_t>(size - kept));
    if (kept > 0) memcpy(result + size - kept, source + length - kept, static_cast<size_t>(kept));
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
