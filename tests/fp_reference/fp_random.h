// Deterministic random operands for the floating-point tests, shared by the
// tests of the references and of the operator cores.
//
// Rng is SplitMix64 (the state advances by 0x9E3779B97F4A7C15 per draw and
// each output is that state through two multiply-xorshift rounds). It is
// plain 64-bit integer arithmetic, so a seed gives the same sequence on
// every build; from seed 0 the first outputs are 0xE220A8397B1DCDAF,
// 0x6E789E6AA1B965F4, 0x06C45D188009454F.
//
// The operand generators draw binary32 words of one kind each; the pair
// generators draw operand pairs for a multiply or an add aimed at the
// places where cores go wrong (the exponent edges of the result, rounding
// ties, carries, cancellation, large alignment shifts), mixed with the
// special operands. Their mixes are fixed: changing one changes the cases
// every test draws from a given seed.
#pragma once

#include <cstdint>

namespace velta::fp_ref {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t next();
    uint32_t next32() { return static_cast<uint32_t>(next() >> 32); }
    // Uniform in 0 .. n - 1 (n > 0), by multiply-shift: bias below n / 2^32.
    uint32_t below(uint32_t n);
    // Uniform in lo .. hi (lo <= hi).
    int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<uint32_t>(hi - lo) + 1)); }
    bool coin() { return (next() >> 63) != 0; }

private:
    uint64_t state_;
};

// Single words.
uint32_t random_word(Rng& r);                      // any 32 bits
uint32_t random_normal(Rng& r);                    // exponent 1..254, any sign and fraction
uint32_t normal_with_exponent(Rng& r, int exp);    // that exponent field (1..254), any sign and fraction
uint32_t random_zero(Rng& r);                      // +0 or -0
uint32_t random_inf(Rng& r);                       // +inf or -inf
uint32_t random_nan(Rng& r);                       // exponent 255, nonzero fraction: quiet or signalling, any sign
uint32_t random_denormal(Rng& r);                  // exponent 0, nonzero fraction, any sign
uint32_t all_ones_fraction(Rng& r);                // normal, fraction 0x7FFFFF
// Normal with only the top `bits` bits of the fraction random (0..23), the
// rest zero: products and sums of such words are often exact or ties.
uint32_t short_fraction(Rng& r, int bits);
// Normal with an exponent field within 2 of 1 or of 254.
uint32_t edge_exponent(Rng& r);
// One of the above, weighted towards normals: the "interesting" word.
uint32_t interesting_word(Rng& r);

struct Operands {
    uint32_t a;
    uint32_t b;
};

// Pairs for a multiply: normal pairs whose exponent sum lands the product's
// exponent within a few steps of 0/1 (underflow) or 254/255 (overflow);
// short fractions (exact products and ties); nearly reciprocal
// significands (products just below 2: rounding carries, also at exponents
// 0 and 254); all-ones fractions; random normals; special words.
Operands mul_operands(Rng& r);
// Pairs for an add or subtract: normal pairs with exponent differences of
// 0, 1, 2, around 24..26 and very large; near-equal magnitudes (cancellation
// and exact zeros); operands near the bottom and top of the normal range;
// short and all-ones fractions; random normals; special words.
Operands add_operands(Rng& r);

}  // namespace velta::fp_ref
