// SHA-256 (FIPS 180-4), for the snapshot identity: every bit of its input
// reaches every bit of the digest, so no edit of the input keeps the digest
// short of a deliberate forgery. Where the processor has the SHA extensions
// the 64-byte blocks go through them; elsewhere, and for every block on a
// processor without them, through the portable rounds. Both give the same
// digest.
//
// Header-only: the writer, the kernel and the tests use it.
#pragma once

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velta::sha256 {

using Digest = std::array<uint8_t, 32>;

namespace detail {

inline constexpr uint32_t kRound[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

inline constexpr uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr uint32_t rotr(uint32_t x, int n) { return x >> n | x << (32 - n); }

inline uint32_t load_be(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// The state after `blocks` 64-byte blocks from p, by the rounds as FIPS
// 180-4 gives them: the message schedule kept as a ring of 16 words.
inline void blocks_portable(uint32_t state[8], const uint8_t* p, size_t blocks) {
    for (; blocks > 0; --blocks, p += 64) {
        uint32_t w[16];
        for (int i = 0; i < 16; ++i) w[i] = load_be(p + 4 * i);
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        for (int i = 0; i < 64; ++i) {
            if (i >= 16) {
                const uint32_t w15 = w[(i - 15) & 15], w2 = w[(i - 2) & 15];
                const uint32_t s0 = rotr(w15, 7) ^ rotr(w15, 18) ^ (w15 >> 3);
                const uint32_t s1 = rotr(w2, 17) ^ rotr(w2, 19) ^ (w2 >> 10);
                w[i & 15] += s0 + w[(i - 7) & 15] + s1;
            }
            const uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i & 15];
            const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

#if defined(__i386__) || defined(__x86_64__)
// The same by the SHA extensions. The state lives as two vectors, ABEF and
// CDGH (the order SHA256RNDS2 takes); each step of four rounds adds the
// round constants to four message words, and SHA256RNDS2 does two rounds
// with the low pair and two with the high one, the two state vectors
// trading places. From the fifth step on, SHA256MSG1 and SHA256MSG2 extend
// the schedule from the last four vectors of words.
__attribute__((target("sha,sse4.1,ssse3"))) inline void blocks_extensions(uint32_t state[8], const uint8_t* p,
                                                                            size_t blocks) {
    // Byte order within each 32-bit word: big-endian words to lanes.
    const __m128i swap = _mm_set_epi64x(0x0c0d0e0f08090a0bll, 0x0405060700010203ll);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + 4));
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; blocks > 0; --blocks, p += 64) {
        const __m128i abef_before = abef, cdgh_before = cdgh;
        __m128i w[4];
#pragma GCC unroll 16
        for (int i = 0; i < 16; ++i) {
            __m128i m;
            if (i < 4) {
                m = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i)), swap);
            } else {
                // w[i-4], w[i-3], w[i-2], w[i-1] of the ring: words t-16 .. t-1.
                const __m128i& w4 = w[i & 3];
                const __m128i& w3 = w[(i + 1) & 3];
                const __m128i& w2 = w[(i + 2) & 3];
                const __m128i& w1 = w[(i + 3) & 3];
                m = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(w4, w3), _mm_alignr_epi8(w1, w2, 4)), w1);
            }
            w[i & 3] = m;
            __m128i k = _mm_add_epi32(m, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kRound + 4 * i)));
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, k);
            k = _mm_shuffle_epi32(k, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, k);
        }
        abef = _mm_add_epi32(abef, abef_before);
        cdgh = _mm_add_epi32(cdgh, cdgh_before);
    }

    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + 4), hgfe);
}

// SHA (CPUID leaf 7, EBX bit 29), with SSSE3 and SSE4.1 (leaf 1, ECX bits 9
// and 19) for the byte shuffles and blends around it.
inline bool has_extensions() {
    static const bool has = [] {
        unsigned a, b, c, d;
        if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & (1u << 9)) || !(c & (1u << 19))) return false;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
        return (b & (1u << 29)) != 0;
    }();
    return has;
}
#endif

inline void blocks(uint32_t state[8], const uint8_t* p, size_t n) {
#if defined(__i386__) || defined(__x86_64__)
    if (has_extensions()) return blocks_extensions(state, p, n);
#endif
    blocks_portable(state, p, n);
}

}  // namespace detail

// A digest over input given in pieces.
class Hasher {
public:
    void update(const void* data, size_t n) {
        if (n == 0) return;
        const auto* p = static_cast<const uint8_t*>(data);
        length_ += n;
        if (used_) {
            const size_t take = n < 64 - used_ ? n : 64 - used_;
            memcpy(buffer_ + used_, p, take);
            used_ += take;
            p += take;
            n -= take;
            if (used_ < 64) return;
            detail::blocks(state_, buffer_, 1);
            used_ = 0;
        }
        if (n >= 64) {
            detail::blocks(state_, p, n / 64);
            p += n & ~size_t{63};
            n &= 63;
        }
        memcpy(buffer_, p, n);
        used_ = n;
    }

    // The digest of everything given; the hasher is spent afterwards.
    Digest finish() {
        const uint64_t bits = length_ * 8;
        const uint8_t one = 0x80;
        update(&one, 1);
        const uint8_t zeros[120] = {};
        update(zeros, (used_ <= 56 ? 56 : 120) - used_);  // to 8 bytes before a block's end
        uint8_t tail[8];
        for (int i = 0; i < 8; ++i) tail[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
        update(tail, 8);
        Digest out;
        for (int i = 0; i < 8; ++i) {
            for (int k = 0; k < 4; ++k) out[4 * i + k] = static_cast<uint8_t>(state_[i] >> (24 - 8 * k));
        }
        return out;
    }

private:
    uint32_t state_[8] = {detail::kInitial[0], detail::kInitial[1], detail::kInitial[2], detail::kInitial[3],
                          detail::kInitial[4], detail::kInitial[5], detail::kInitial[6], detail::kInitial[7]};
    uint8_t buffer_[64];
    size_t used_ = 0;
    uint64_t length_ = 0;
};

inline Digest digest(const void* data, size_t n) {
    Hasher h;
    h.update(data, n);
    return h.finish();
}

}  // namespace velta::sha256
