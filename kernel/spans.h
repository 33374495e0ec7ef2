// Compare, copy and fill short spans of bytes in place.
//
// Signal values are short: one byte for a std_logic element, some tens for a
// vector. For those, a call into the C library costs more than the work, so
// spans of up to kShortSpan bytes are handled here without a loop: a span of
// 16 to 32 bytes as its first and its last 16-byte block (which overlap when
// it is shorter than 32), one of 33 to 64 bytes as the first and the last 32
// bytes, shorter ones the same way in 8, 4 or 2-byte words. Longer spans go
// to the C library. The two spans of a compare or copy never overlap.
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
inline __m128i load8(const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
inline void store8(uint8_t* p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }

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

// Whether a byte compare (_mm_cmpeq_epi8, and-ed over blocks) found every byte equal.
inline bool same_blocks(__m128i equal) { return _mm_movemask_epi8(equal) == 0xFFFF; }

}  // namespace spans_detail

inline bool same_bytes(const uint8_t* a, const uint8_t* b, uint32_t length) {
    using namespace spans_detail;
    if (length == 1) return *a == *b;
    if (length > kShortSpan) return memcmp(a, b, length) == 0;
    if (length > 32) {
        const uint32_t last = length - 16;
        return same_blocks(
            _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(load16(a), load16(b)),
                                        _mm_cmpeq_epi8(load16(a + 16), load16(b + 16))),
                          _mm_and_si128(_mm_cmpeq_epi8(load16(a + last - 16), load16(b + last - 16)),
                                        _mm_cmpeq_epi8(load16(a + last), load16(b + last)))));
    }
    if (length >= 16) {
        const uint32_t last = length - 16;
        return same_blocks(
            _mm_and_si128(_mm_cmpeq_epi8(load16(a), load16(b)), _mm_cmpeq_epi8(load16(a + last), load16(b + last))));
    }
    if (length >= 8) {
        // The upper halves of both loads are zero, so they compare equal.
        return same_blocks(_mm_unpacklo_epi64(_mm_cmpeq_epi8(load8(a), load8(b)),
                                              _mm_cmpeq_epi8(load8(a + length - 8), load8(b + length - 8))));
    }
    if (length >= 4) {
        return load<uint32_t>(a) == load<uint32_t>(b) && load<uint32_t>(a + length - 4) == load<uint32_t>(b + length - 4);
    }
    if (length >= 2) {
        return load<uint16_t>(a) == load<uint16_t>(b) && load<uint16_t>(a + length - 2) == load<uint16_t>(b + length - 2);
    }
    return true;
}

inline void copy_bytes(uint8_t* to, const uint8_t* from, uint32_t length) {
    using namespace spans_detail;
    if (length == 1) {
        *to = *from;
    } else if (length > kShortSpan) {
        memcpy(to, from, length);
    } else if (length > 32) {
        const uint32_t last = length - 16;
        const __m128i w0 = load16(from), w1 = load16(from + 16), w2 = load16(from + last - 16), w3 = load16(from + last);
        store16(to, w0);
        store16(to + 16, w1);
        store16(to + last - 16, w2);
        store16(to + last, w3);
    } else if (length >= 16) {
        const __m128i head = load16(from), tail = load16(from + length - 16);
        store16(to, head);
        store16(to + length - 16, tail);
    } else if (length >= 8) {
        const __m128i head = load8(from), tail = load8(from + length - 8);
        store8(to, head);
        store8(to + length - 8, tail);
    } else if (length >= 4) {
        const uint32_t head = load<uint32_t>(from), tail = load<uint32_t>(from + length - 4);
        store(to, head);
        store(to + length - 4, tail);
    } else if (length >= 2) {
        const uint16_t head = load<uint16_t>(from), tail = load<uint16_t>(from + length - 2);
        store(to, head);
        store(to + length - 2, tail);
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
        store16(to, v);
        store16(to + length - 16, v);
        if (length > 32) {
            store16(to + 16, v);
            store16(to + length - 32, v);
        }
    } else if (length >= 4) {
        const uint32_t v = value * 0x01010101u;
        store(to, v);
        store(to + length - 4, v);
        if (length > 8) {
            store(to + 4, v);
            store(to + length - 8, v);
        }
    } else {
        for (uint32_t k = 0; k < length; ++k) to[k] = value;
    }
}

// A zero-delay assignment's store of its new span: when `bytes` differ from
// the span at `current`, they go to `to` and the answer is true; when they
// are equal nothing is written. The new bytes are read once, for the compare
// and the copy. `to` overlaps neither of the others.
[[gnu::always_inline]] inline bool copy_if_different(uint8_t* to, const uint8_t* current, const uint8_t* bytes,
                                                     uint32_t length) {
    using namespace spans_detail;
    if (length == 1) {
        const uint8_t now = *bytes;
        if (*current == now) return false;
        *to = now;
        return true;
    }
    if (length > kShortSpan) {
        if (memcmp(current, bytes, length) == 0) return false;
        memcpy(to, bytes, length);
        return true;
    }
    if (length > 32) {
        const uint32_t last = length - 16;
        const __m128i n0 = load16(bytes), n1 = load16(bytes + 16), n2 = load16(bytes + last - 16),
                      n3 = load16(bytes + last);
        if (same_blocks(_mm_and_si128(
                _mm_and_si128(_mm_cmpeq_epi8(load16(current), n0), _mm_cmpeq_epi8(load16(current + 16), n1)),
                _mm_and_si128(_mm_cmpeq_epi8(load16(current + last - 16), n2),
                              _mm_cmpeq_epi8(load16(current + last), n3)))))
            return false;
        store16(to, n0);
        store16(to + 16, n1);
        store16(to + last - 16, n2);
        store16(to + last, n3);
        return true;
    }
    if (length >= 16) {
        const uint32_t last = length - 16;
        const __m128i n0 = load16(bytes), n1 = load16(bytes + last);
        if (same_blocks(_mm_and_si128(_mm_cmpeq_epi8(load16(current), n0), _mm_cmpeq_epi8(load16(current + last), n1))))
            return false;
        store16(to, n0);
        store16(to + last, n1);
        return true;
    }
    if (length >= 8) {
        // The upper halves of the 8-byte loads are zero, so they compare equal.
        const uint32_t last = length - 8;
        const __m128i n0 = load8(bytes), n1 = load8(bytes + last);
        if (same_blocks(_mm_unpacklo_epi64(_mm_cmpeq_epi8(load8(current), n0), _mm_cmpeq_epi8(load8(current + last), n1))))
            return false;
        store8(to, n0);
        store8(to + last, n1);
        return true;
    }
    if (length >= 4) {
        const uint32_t last = length - 4;
        const uint32_t n0 = load<uint32_t>(bytes), n1 = load<uint32_t>(bytes + last);
        if (load<uint32_t>(current) == n0 && load<uint32_t>(current + last) == n1) return false;
        store(to, n0);
        store(to + last, n1);
        return true;
    }
    if (length >= 2) {
        const uint32_t last = length - 2;
        const uint16_t n0 = load<uint16_t>(bytes), n1 = load<uint16_t>(bytes + last);
        if (load<uint16_t>(current) == n0 && load<uint16_t>(current + last) == n1) return false;
        store(to, n0);
        store(to + last, n1);
        return true;
    }
    return false;
}

// The kernel's store of a new span: when `bytes` differ from the span at
// `value`, the old bytes go to `previous`, the new ones to `value`, and the
// answer is true; when they are equal nothing is written. A span of 16 to 32
// bytes (most vectors) is read once: the compare's loads are the copies'
// sources. The three spans never overlap.
inline bool replace_bytes(uint8_t* value, uint8_t* previous, const uint8_t* bytes, uint32_t length) {
    using namespace spans_detail;
    if (length == 1) {
        const uint8_t old = *value, now = *bytes;
        if (old == now) return false;
        *previous = old;
        *value = now;
        return true;
    }
    if (length >= 16 && length <= 32) {
        const uint32_t last = length - 16;
        const __m128i o0 = load16(value), o1 = load16(value + last);
        const __m128i n0 = load16(bytes), n1 = load16(bytes + last);
        if (same_blocks(_mm_and_si128(_mm_cmpeq_epi8(o0, n0), _mm_cmpeq_epi8(o1, n1)))) return false;
        store16(previous, o0);
        store16(previous + last, o1);
        store16(value, n0);
        store16(value + last, n1);
        return true;
    }
    if (same_bytes(value, bytes, length)) return false;
    copy_bytes(previous, value, length);
    copy_bytes(value, bytes, length);
    return true;
}

}  // namespace velta::kernel
