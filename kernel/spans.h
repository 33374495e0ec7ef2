// Compare, copy and fill short spans of bytes in place.
//
// Signal values are short: one byte for a std_logic element, some tens for a
// vector. For those, a call into the C library costs more than the work, so
// spans of up to kShortSpan bytes are handled here in 16-byte blocks (the
// last one overlapping the one before it), longer ones by the C library. The
// two spans of a compare or copy never overlap.
//
// The blocks use SSE2, which every x86-64 processor has; the kernel is built
// with it (kernel/CMakeLists.txt), its floating point staying on the x87 unit.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace velta::kernel {

constexpr uint32_t kShortSpan = 64;

namespace spans_detail {

inline __m128i load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store16(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline bool same16(const uint8_t* a, const uint8_t* b) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(load16(a), load16(b))) == 0xFFFF;
}

template <typename Word>
inline Word load(const uint8_t* p) {
    Word w;
    memcpy(&w, p, sizeof w);
    return w;
}
template <typename Word>
inline void store(uint8_t* p, Word w) {
    memcpy(p, &w, sizeof w);
}

}  // namespace spans_detail

inline bool same_bytes(const uint8_t* a, const uint8_t* b, uint32_t length) {
    using namespace spans_detail;
    if (length == 1) return *a == *b;
    if (length > kShortSpan) return memcmp(a, b, length) == 0;
    if (length >= 16) {
        for (uint32_t k = 0; k + 16 < length; k += 16) {
            if (!same16(a + k, b + k)) return false;
        }
        return same16(a + length - 16, b + length - 16);
    }
    if (length >= 8) {
        return load<uint64_t>(a) == load<uint64_t>(b) && load<uint64_t>(a + length - 8) == load<uint64_t>(b + length - 8);
    }
    if (length >= 4) {
        return load<uint32_t>(a) == load<uint32_t>(b) && load<uint32_t>(a + length - 4) == load<uint32_t>(b + length - 4);
    }
    for (uint32_t k = 0; k < length; ++k) {
        if (a[k] != b[k]) return false;
    }
    return true;
}

inline void copy_bytes(uint8_t* to, const uint8_t* from, uint32_t length) {
    using namespace spans_detail;
    if (length == 1) {
        *to = *from;
    } else if (length > kShortSpan) {
        memcpy(to, from, length);
    } else if (length >= 16) {
        for (uint32_t k = 0; k + 16 < length; k += 16) store16(to + k, load16(from + k));
        store16(to + length - 16, load16(from + length - 16));
    } else if (length >= 8) {
        const uint64_t head = load<uint64_t>(from), tail = load<uint64_t>(from + length - 8);
        store(to, head);
        store(to + length - 8, tail);
    } else if (length >= 4) {
        const uint32_t head = load<uint32_t>(from), tail = load<uint32_t>(from + length - 4);
        store(to, head);
        store(to + length - 4, tail);
    } else {
        for (uint32_t k = 0; k < length; ++k) to[k] = from[k];
    }
}

inline void fill_bytes(uint8_t* to, uint8_t value, uint32_t length) {
    using namespace spans_detail;
    if (length == 1) {
        *to = value;
    } else if (length > kShortSpan) {
        memset(to, value, length);
    } else if (length >= 16) {
        const __m128i v = _mm_set1_epi8(static_cast<char>(value));
        for (uint32_t k = 0; k + 16 < length; k += 16) store16(to + k, v);
        store16(to + length - 16, v);
    } else if (length >= 4) {
        const uint32_t v = value * 0x01010101u;
        for (uint32_t k = 0; k + 4 < length; k += 4) store(to + k, v);
        store(to + length - 4, v);
    } else {
        for (uint32_t k = 0; k < length; ++k) to[k] = value;
    }
}

}  // namespace velta::kernel
