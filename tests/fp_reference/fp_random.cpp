#include "tests/fp_reference/fp_random.h"

#include <algorithm>
#include <utility>

#include "tests/fp_reference/fp_words.h"

namespace velta::fp_ref {

uint64_t Rng::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Multiply-shift: uniform up to a bias below n / 2^32.
uint32_t Rng::below(uint32_t n) { return static_cast<uint32_t>((uint64_t{next32()} * n) >> 32); }

namespace {

uint32_t random_fraction(Rng& r) { return r.next32() & kFracMask32; }

// The top `bits` fraction bits random, the rest zero.
uint32_t short_fraction_bits(Rng& r, int bits) {
    if (bits <= 0) return 0;
    return (r.next32() >> (32 - bits)) << (kFracBits32 - bits);
}

// A fraction for the pair generators: random, short, all ones or one off all ones.
uint32_t mixed_fraction(Rng& r) {
    switch (r.below(8)) {
        case 0: case 1: case 2: case 3: return random_fraction(r);
        case 4: case 5: return short_fraction_bits(r, r.between(0, 23));
        case 6: return kFracMask32;
        default: return kFracMask32 - r.below(4);
    }
}

uint32_t word(Rng& r, int exp, uint32_t frac) { return make32(r.coin(), static_cast<uint32_t>(exp), frac); }

}  // namespace

uint32_t random_word(Rng& r) { return r.next32(); }
uint32_t random_normal(Rng& r) { return word(r, r.between(1, 254), random_fraction(r)); }
uint32_t normal_with_exponent(Rng& r, int exp) { return word(r, exp, random_fraction(r)); }
uint32_t random_zero(Rng& r) { return zero32(r.coin()); }
uint32_t random_inf(Rng& r) { return inf32(r.coin()); }
uint32_t random_nan(Rng& r) { return word(r, 255, 1 + r.below(kFracMask32)); }
uint32_t random_denormal(Rng& r) { return word(r, 0, 1 + r.below(kFracMask32)); }
uint32_t all_ones_fraction(Rng& r) { return word(r, r.between(1, 254), kFracMask32); }
uint32_t short_fraction(Rng& r, int bits) { return word(r, r.between(1, 254), short_fraction_bits(r, bits)); }

uint32_t edge_exponent(Rng& r) {
    const int exp = r.coin() ? r.between(1, 3) : r.between(252, 254);
    return normal_with_exponent(r, exp);
}

uint32_t interesting_word(Rng& r) {
    const uint32_t k = r.below(100);
    if (k < 40) return random_normal(r);
    if (k < 50) return short_fraction(r, r.between(0, 23));
    if (k < 58) return all_ones_fraction(r);
    if (k < 68) return edge_exponent(r);
    if (k < 74) return random_zero(r);
    if (k < 80) return random_inf(r);
    if (k < 86) return random_nan(r);
    if (k < 94) return random_denormal(r);
    return random_word(r);
}

Operands mul_operands(Rng& r) {
    const uint32_t k = r.below(16);
    if (k < 5) {
        // Exponent sum at an edge: ea + eb - 127 (the product's exponent when
        // the significand product is below 2; one more when it is not) near
        // the underflow or the overflow boundary.
        const int target = r.coin() ? r.between(-2, 2) : r.between(252, 256);
        const int eb_sum = target + kBias32;  // ea + eb
        const int ea = r.between(std::max(1, eb_sum - 254), std::min(254, eb_sum - 1));
        return {word(r, ea, mixed_fraction(r)), word(r, eb_sum - ea, mixed_fraction(r))};
    }
    if (k < 7) {
        // Short fractions whose product has 24 to 27 significant bits: exact
        // products, ties and near-ties, exponents in the middle of the range.
        const int ka = r.between(0, 23);
        const int kb = r.between(std::max(0, 23 - ka), std::min(23, 26 - ka));
        return {word(r, r.between(64, 190), short_fraction_bits(r, ka)),
                word(r, r.between(64, 190), short_fraction_bits(r, kb))};
    }
    if (k < 9) {
        // Nearly reciprocal significands: ma * mb within a few ma of 2^47, the
        // significand product just below or at 2, where rounding carries into
        // the next exponent; that exponent is often 1 (the carry the flush
        // ignores) or 255 (overflow by rounding).
        const uint64_t ma = (uint64_t{1} << 23) | mixed_fraction(r);
        const uint64_t mb = std::min<uint64_t>(((uint64_t{1} << 47) - 1) / ma + r.below(3), (uint64_t{1} << 24) - 1);
        const uint32_t pick = r.below(4);
        const int target = pick == 0 ? 0 : pick == 1 ? 254 : r.between(1, 253);  // exponent before rounding, if below 2
        const int sum = target + kBias32;
        const int ea = r.between(std::max(1, sum - 254), std::min(254, sum - 1));
        return {word(r, ea, static_cast<uint32_t>(ma)), word(r, sum - ea, static_cast<uint32_t>(mb))};
    }
    if (k < 10) {
        // All-ones and near-all-ones significands.
        return {word(r, r.between(64, 190), kFracMask32 - r.below(4)), word(r, r.between(64, 190), mixed_fraction(r))};
    }
    if (k < 13) return {random_normal(r), random_normal(r)};
    return {interesting_word(r), interesting_word(r)};
}

Operands add_operands(Rng& r) {
    const uint32_t k = r.below(16);
    Operands o{};
    if (k < 4) {
        // Exponent difference 0, 1 or 2: carries, cancellation, ties.
        const int d = r.between(0, 2);
        const int ea = r.between(1 + d, 254);
        o = {word(r, ea, mixed_fraction(r)), word(r, ea - d, mixed_fraction(r))};
    } else if (k < 6) {
        // Nearly equal magnitudes: where the effective signs differ, deep
        // cancellation and exact zeros, at any exponent or at the bottom of
        // the range where the difference leaves the normal range.
        const int ea = r.coin() ? r.between(1, 4) : r.between(1, 254);
        const uint32_t frac = mixed_fraction(r);
        const uint32_t other = std::min<uint32_t>(kFracMask32, frac + r.below(4));
        const int eb = (ea > 1 && r.below(4) == 0) ? ea - 1 : ea;
        o = {word(r, ea, frac), word(r, eb, eb == ea ? other : kFracMask32 - r.below(4))};
    } else if (k < 8) {
        // Differences around the width of the significand: the smaller
        // operand ends at the rounding bit or just around it.
        const int d = r.between(22, 27);
        const int ea = r.between(1 + d, 254);
        o = {word(r, ea, mixed_fraction(r)), word(r, ea - d, mixed_fraction(r))};
    } else if (k < 9) {
        // Large differences: the smaller operand only a sticky bit, or nothing.
        const int d = r.coin() ? r.between(28, 64) : r.between(65, 253);
        const int ea = r.between(1 + d, 254);
        o = {word(r, ea, mixed_fraction(r)), word(r, ea - d, mixed_fraction(r))};
    } else if (k < 11) {
        // Bottom of the normal range.
        o = {word(r, r.between(1, 4), mixed_fraction(r)), word(r, r.between(1, 4), mixed_fraction(r))};
    } else if (k < 12) {
        // Top of the normal range: overflow, also by rounding.
        o = {word(r, r.between(252, 254), mixed_fraction(r)), word(r, r.between(230, 254), mixed_fraction(r))};
    } else if (k < 14) {
        o = {random_normal(r), random_normal(r)};
    } else {
        o = {interesting_word(r), interesting_word(r)};
    }
    if (r.coin()) std::swap(o.a, o.b);
    return o;
}

}  // namespace velta::fp_ref
