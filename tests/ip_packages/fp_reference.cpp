// The reference (see fp_reference.h), written from the package's rules.
#include "tests/ip_packages/fp_reference.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "ip_packages/mult_gen.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test::ref {

// ---- Leaves --------------------------------------------------------------------------

const std::vector<Family>& families() {
    // Five families are defined. family() searches this list by name, and the generation and group
    // flags read below pick the branches; dunmar and nofamily have every numeric and flag value
    // zero or false.
    static const std::vector<Family> kFamilies = {
        {"rovalta", 1, false, true},
        {"moravel3q", 2, true, true},
        {"silvane", 2, true, true},
        {"dunmar", 0, false, false},
        {"nofamily", 0, false, false},
    };
    return kFamilies;
}

// A linear search that compares names as strings; an unknown name throws std::invalid_argument
// carrying that name.
const Family& family(const char* name) {
    for (const Family& f : families()) {
        if (std::string(f.name) == name) return f;
    }
    throw std::invalid_argument(name);
}

// Counts binary digits by repeated halving: bits(7) = 3 and bits(8) = 4. Zero or any negative n
// gives 0.
int bits(int32_t n) {
    int count = 0;
    for (int32_t v = n; v > 0; v /= 2) ++count;
    return count;
}

bool single(int32_t w, int32_t fw) { return w == 32 && fw == 24; }
bool dbl(int32_t w, int32_t fw) { return w == 64 && fw == 53; }

// Fills a mult_gen latency frame, with implementation 0, an empty constant and reserved 0, then
// calls the package routine. The decimal result is parsed with std::stoi, which throws if the
// value is not a number.
int32_t M(const Family& fam, int32_t wx, int32_t tx, int32_t wy, int32_t ty, int32_t construction, int32_t option) {
    auto f = frame_of<mult_gen::LatencyFrame>();
    Str name(fam.name);
    // empty is a local like name, so the string behind f.constant lives until the call returns.
    Str empty("");
    f.family = name.ref();
    f.wx = wx;
    f.tx = tx;
    f.wy = wy;
    f.ty = ty;
    f.construction = construction;
    f.option = option;
    f.implementation = 0;
    f.constant = empty.ref();
    f.reserved = 0;
    Outcome out = call_integer(Sub{kMultGen, 79, 78}, layout::packages::mult_gen, f);
    return std::stoi(out.value);
}

// ---- Datapath sizing ---------------------------------------------------------------------

int32_t shift_bits(int32_t a, int32_t b, int32_t c, bool sel) {
    // r is the digit count of (a or b) - 1, chosen by sel. When c > 0 it is lowered to an even
    // number: r=5, c=1 gives 2*((5-1+1)/2) = 4, while r=6 stays 6.
    int32_t r = bits((sel ? a : b) - 1);
    if (c > 0) r = 2 * ((r - c + 1) / 2);
    return r;
}

// Computes ceil(max(bits(v-1), m) / d). For example v=53, m=6, d=2: bits(52)=6, so (6+1)/2 = 3.
int32_t levels(int32_t d, int32_t v, int32_t m) { return (std::max(bits(v - 1), m) + d - 1) / d; }

int32_t two_distance(int32_t x, int32_t y) {
    // Passing m = bits(x-1) makes the max a no-op, so each side is just ceil(bits(x-1)/2); the
    // larger side wins.
    return std::max(levels(2, x, bits(x - 1)), levels(2, y, bits(y - 1)));
}

Normaliser normaliser(int32_t n, int32_t c) {
    // s1 is the digit count rounded down to even by c, and s2 is the full count. For n=56, c=2:
    // s1=4 and s2=6, so first_stages=3, extra_stages=1 and extra_bits=2; with c=1 both extras are
    // 0.
    const int32_t s1 = shift_bits(n, n, c, true);
    const int32_t s2 = bits(n - 1);
    Normaliser r;
    r.first_stages = (s1 + 1) / 2 + 1;
    r.extra_stages = (s2 + 1) / 2 + 1 - r.first_stages;
    r.extra_bits = s2 - s1;
    r.step = 2;
    return r;
}

Shifter shifter(int32_t a, int32_t b, int32_t c, int32_t d) {
    Shifter r{};
    r.data_width = d > 0 ? a + 1 : a;
    r.distance_1 = b;
    r.distance_2 = c;
    r.distance_bits_2 = bits(c - 1);
    r.distance_bits_1 = bits(b - 1);
    // With sel false, shift_bits uses c rather than a, so the level count comes from the second
    // distance.
    const int32_t s1 = shift_bits(a, c, d, false);
    r.levels = (s1 + 1) / 2;
    const int32_t s2 = bits(c - 1);
    int32_t e = (s2 + 1) / 2;
    // The extra-level count is ceil(s2/2), less one once it exceeds 2.
    if (e > 2) --e;
    r.levels_extra = e - r.levels;
    r.bits_extra = s2 - s1;
    r.levels_a = r.levels_b = r.levels;
    return r;
}

int32_t float_to_fixed(int32_t f1, int32_t w2) { return two_distance(f1 + 1, w2) + 3; }

int32_t fixed_to_float(int32_t n, int32_t mode) {
    // Mode 2 gives ceil(bits(n-1)/2) + 3 and mode 3 uses the normaliser's first stages; any other
    // mode gives 0.
    if (mode == 2) return (bits(n - 1) + 1) / 2 + 3;
    if (mode == 3) return normaliser(n, 1).first_stages + 3;
    return 0;
}

int32_t float_to_float(int32_t w1, int32_t f1, int32_t w2, int32_t f2) {
    // The result is 2 when neither the fraction width nor the exponent width shrinks, and 3
    // otherwise.
    return f1 <= f2 && w1 - f1 <= w2 - f2 ? 2 : 3;
}

int32_t multiplier_kind(const Family& fam, int32_t u, int32_t wa, int32_t wb, int32_t wp) {
    // The flag is set for second-group families with wa ≤ 60 and wb ≤ 17, or for generation 1 with
    // wa ≤ 58 and wb ≤ 17. It matters only when u != 0 and the product is wider than 48.
    bool flag = fam.second_group && !(wa > 60 || wb > 17);
    if (!flag) flag = fam.generation == 1 && !(wa > 58 || wb > 17);
    if (u == 0) return 0;
    if (wp <= 48) return 1;
    return flag ? 2 : 3;
}

int32_t P(const Family& fam, int32_t u, int32_t wa, int32_t wb, int32_t wp) {
    const int32_t lat = M(fam, wa, 0, wb, 0, u != 0 ? 1 : 0, 1);
    // Only kind 1 takes M's latency as it is; every other kind, including kind 0 at u == 0, adds
    // one stage.
    return multiplier_kind(fam, u, wa, wb, wp) == 1 ? lat : lat + 1;
}

// ---- Adder stages ------------------------------------------------------------------------

AdderStage adder_stage(int32_t p1, int32_t p2, int32_t p3, const Family& fam, int32_t u, int32_t w, int32_t fw,
                       const AdderStage& initial, bool fma) {
    AdderStage r = initial;
    r.dsp = u != 0;
    r.fabric = 0;
    // The width class is 2 for fused adds, DSP stages or fractions of 18 bits and more; the
    // special cases below may set it to 1 or -1.
    r.width_class = fma || r.dsp || fw >= 18 ? 2 : 1;
    if (p1 == 1) {
        // On this branch, fabric is set when there is no DSP, or at u == 1 for single precision,
        // or for double precision when the generation is not positive. DSP is kept only at u == 3.
        if (!r.dsp || (u == 1 && (single(w, fw) || (dbl(w, fw) && fam.generation <= 0)))) r.fabric = 1;
        if (u != 3) r.dsp = 0;
        if (u == 3 && fam.generation > 0) {
            r.special_clear = 0;
            if (p3 == 2 && dbl(w, fw)) {
                r.special_width = 38;
                r.special = 1;
                r.width_class = 1;
            } else if (p3 == 1 && single(w, fw)) {
                r.special_width = 31;
                r.special = 1;
                r.width_class = -1;
            }
        }
    } else {
        // When p1 is not 1, the stage is fabric unless p2 and p3 are both 1.
        r.fabric = !(p2 == 1 && p3 == 1);
    }
    r.dsp_code = r.dsp ? 1 : 2;
    // Fused adds and plain adds take their delays from different rules, and both read the fields
    // set above, so this must come last.
    r.delay = fma ? fma_delay(r) : adder_delay(r, fw);
    return r;
}

int32_t adder_delay(const AdderStage& r, int32_t fw) {
    // Fabric and special stages take 1 cycle and DSP takes 3; otherwise the delay is 2 for
    // fractions of 18 bits and more, else 1.
    if (r.fabric || r.special) return 1;
    if (r.dsp) return 3;
    return fw >= 18 ? 2 : 1;
}

int32_t fma_delay(const AdderStage& r) {
    if (r.fabric || r.special) return 1;
    return r.dsp ? 3 : 2;
}

int32_t A(int32_t l, int32_t x) {
    // Levels 0 and 1 always cost 1; higher levels cost 2 below width 49 and 3 from 49 on.
    if (l == 0 || l == 1) return 1;
    return x < 49 ? 2 : 3;
}

// ---- Reciprocal ----------------------------------------------------------------------------

int32_t recip_k(int32_t w, int32_t fw, int32_t op) {
    // Ops other than 23 and 31 give 0 before the format is looked at.
    if (op != 23 && op != 31) return 0;
    if (single(w, fw)) return 7;
    if (dbl(w, fw)) return op == 23 ? 15 : 14;
    return 0;
}

int32_t recip_m(int32_t w, int32_t fw) { return single(w, fw) ? 3 : dbl(w, fw) ? 7 : 0; }

int32_t recip_m_width(int32_t w, int32_t fw, int32_t op) {
    const int32_t k = recip_k(w, fw, op);
    // Any other op gives 0 here too, independently of k.
    return op == 23 ? k + 1 : op == 31 ? 4 * k : 0;
}

std::array<std::array<int32_t, 3>, 11> sqrt_widths(int32_t w, int32_t fw, int32_t op) {
    // est is 17 only for double precision with op 31. The fixed widths do not depend on the
    // format; the last product is 57 + (mw+1) = mw+58.
    const int32_t est = dbl(w, fw) && op == 31 ? 17 : 0;
    const int32_t k = recip_k(w, fw, op), mw = recip_m_width(w, fw, op);
    return {{{est + 1, est + 1, 35},
             {25, k + 2, 41},
             {25, est + 1, 1},
             {35, 35, 1},
             {69, k + 2, 85},
             {73, 35, 1},
             {59, 59, 119},
             {73, k + 2, 89},
             {59, 59, 119},
             {59, k + 2, 76},
             {57, mw + 1, mw + 58}}};
}

RecipParts recip_latency(const Family& fam, int32_t u, int32_t w, int32_t fw, int32_t op) {
    const int32_t k = recip_k(w, fw, op), m = recip_m(w, fw), mw = recip_m_width(w, fw, op);
    const int32_t uf = u != 0 ? 1 : 0;
    RecipParts r{};
    // table is two table multipliers plus the estimate multiplier, with one extra stage after each
    // of the three.
    const int32_t estimate = M(fam, 2 * m + 4, 1, 2 * m + 3, 1, uf, uf) + 1;
    r.table = M(fam, k + 1, 1, k + 1, 1, uf, uf) + 1 + M(fam, k + 3, 0, k + 2, 0, uf, 0) + 1 + estimate;
    // The chain is 3 fixed stages plus the P latency of each of the eleven square-root triples.
    if (op == 31 && dbl(w, fw)) {
        r.chain = 3;
        for (const auto& t : sqrt_widths(w, fw, op)) r.chain += P(fam, u, t[0], t[1], t[2]);
    }
    r.correction = P(fam, u, fw + 1, k + 2, fw + k + 3);
    // Op 23 uses three P products plus 1. Op 31, and any other op, uses M, two P products and 2.
    if (op == 23) {
        r.refinement = P(fam, u, k + 2, k + 1, 2 * k + 3) + P(fam, u, k + 2, k + 1, 3 * k + 1) +
                       P(fam, u, k + 1, k + 1, 3 * k + 2) + 1;
    } else {
        r.refinement = M(fam, k + 1, 0, k + 1, 0, uf, 1) + P(fam, u, k + 3, k + 1, 3 * k + 3) +
                       P(fam, u, k + 4, k + 1, 3 * k + 5) + 2;
    }
    // When the chain outlasts correction plus refinement, the excess goes into the total through
    // this max, while the refinement field keeps its own value.
    const int32_t refinement = std::max(r.refinement, r.chain - r.correction);
    // These match the alignment and add-width routines: double, op 23 gives a=13, b=37, c=22 and
    // aw=17+37+22+1=77; op 31 gives aw=(mw+1)+mw.
    const int32_t a = op == 23 ? k - 2 : mw;
    const int32_t b = fw - k - 1, c = 4 * k - fw + a + 2;
    const int32_t aw = op == 23 ? (mw + 1) + b + c + 1 : (mw + 1) + a;
    // Op 23 multiplies the 3k+2 value by mw+1, and op 31 takes the same two widths in the other
    // order.
    r.post = op == 23 ? P(fam, u, 3 * k + 2, mw + 1, aw) : P(fam, u, mw + 1, 3 * k + 2, aw);
    r.total = r.table + r.correction + refinement + r.post + 1;
    return r;
}

// ---- Multiply ------------------------------------------------------------------------------

int32_t structure(const Family& fam, int32_t a, int32_t u, int32_t w, int32_t fw) {
    // Usage level 0 always gives structure 1. Second-group families are tested before the
    // generation rule, so they get 4 rather than 3 for a == 1 in double precision.
    if (u == 0) return 1;
    if (fam.second_group && dbl(w, fw)) return a == 2 ? 2 : a == 1 ? 4 : 0;
    if (fam.generation > 0 && dbl(w, fw)) return a == 2 ? 2 : a == 1 ? 3 : 0;
    if (fam.generation > 0 && single(w, fw) && u == 3 && a == 1) return 5;
    return 0;
}

MultiplierConfig multiplier_config(const Family& fam, int32_t a, int32_t u, int32_t w, int32_t fw,
                                   const MultiplierConfig& initial) {
    MultiplierConfig r = initial;
    r.structure = static_cast<uint8_t>(structure(fam, a, u, w, fw));
    r.logic_split = 0;
    r.slice_split = 0;
    // step returns the stage count for the first bound that fw lies below, or 0 once fw reaches
    // the last bound; for example fw=24 in structure 1 gives 6 from the {48, 6} entry.
    auto step = [&](std::initializer_list<std::pair<int32_t, int32_t>> table) {
        for (auto [below, stages] : table) {
            if (fw < below) return stages;
        }
        return 0;
    };
    switch (r.structure) {
    case 1:
        r.xmult_type = 1;
        r.stages = step({{6, 3}, {12, 4}, {24, 5}, {48, 6}, {96, 7}, {192, 8}});
        break;
    case 0:
        r.uses_dsp = 1;
        r.logic_split = 1;
        if (fam.generation > 0 && (u == 2 || u == 3)) {
            r.stages = step({{18, 4}, {25, 5}, {35, 7}, {42, 9}, {52, 12}, {59, 15}, {69, 19}});
        } else if (fam.generation > 0) {
            // On generation-positive families at usage levels other than 2 and 3, only fw == 24
            // has a stage count; every other fraction width gives 0, as do non-positive
            // generations.
            r.stages = fw == 24 ? 6 : 0;
        }
        break;
    case 2: r.stages = 8; break;
    case 3: r.stages = 12; break;
    case 4: r.stages = 9; break;
    case 5: r.stages = 4; break;
    }
    return r;
}

int32_t multiplier_class(const Family& fam, int32_t a, int32_t u, int32_t w, int32_t fw) {
    const bool g = fam.generation > 0;
    // The checks run in order, so a second-group family in double precision returns 4 before the
    // generation test can return 3.
    if (a == 1 && fam.second_group && dbl(w, fw) && u != 0) return 4;
    if (a == 1 && g && dbl(w, fw) && u != 0) return 3;
    if (a == 2 && g && dbl(w, fw) && u != 0) return 6;
    if (a == 1 && g && single(w, fw) && u == 3) return 2;
    return g ? 1 : 0;
}

// ---- Logarithm -----------------------------------------------------------------------------

namespace {

// Reads `bytes` bytes from the loaded image at offset and returns them as int32 values.
std::vector<int32_t> image_integers(uint32_t offset, uint32_t bytes) {
    std::vector<int32_t> v(bytes / 4);
    memcpy(v.data(), at(offset), bytes);
    return v;
}

}  // namespace

Alpha alpha_of(int32_t w, int32_t fw) {
    // Single precision has its own alpha table; every other format, double included, reads the
    // other one.
    const std::vector<int32_t> v =
        single(w, fw) ? image_integers(layout::literals::fp_log_alpha_single, layout::literal_size::fp_log_alpha_single)
                      : image_integers(layout::literals::fp_log_alpha_other, layout::literal_size::fp_log_alpha_other);
    Alpha a{};
    std::copy(v.begin(), v.end(), a.begin());
    return a;
}

// Indices 0 to 2 select their own guard tables; any other index, negatives included, gives the
// three-guard table.
std::vector<int32_t> guard_vector(int k) {
    switch (k) {
    case 0: return image_integers(layout::literals::fp_log_guard_six_a, layout::literal_size::fp_log_guard_six_a);
    case 1: return image_integers(layout::literals::fp_log_guard_six_b, layout::literal_size::fp_log_guard_six_b);
    case 2: return image_integers(layout::literals::fp_log_guard_four, layout::literal_size::fp_log_guard_four);
    default: return image_integers(layout::literals::fp_log_guard_three, layout::literal_size::fp_log_guard_three);
    }
}

int32_t log_iterations(int32_t w, int32_t fw) { return single(w, fw) ? 3 : 6; }

int32_t error_guard(int32_t w, int32_t fw, const Alpha& a) {
    // e is ceil(log2(3n)): single precision has n=3, so log2 9 gives 4; the others have n=6, so
    // log2 18 gives 5.
    int32_t e = static_cast<int32_t>(std::ceil(std::log2(3.0 * log_iterations(w, fw))));
    if (!dbl(w, fw)) return e;
    constexpr int32_t kCorrection[4] = {2, 1, 3, 3};
    // Only the leading elements of alpha are compared, over each guard vector's length, and the
    // first match wins; with no match, double precision keeps e.
    for (int k = 0; k < 4; ++k) {
        const std::vector<int32_t> c = guard_vector(k);
        if (std::equal(c.begin(), c.end(), a.begin())) return e + kCorrection[k];
    }
    return e;
}

int32_t guard_width(int32_t w, int32_t fw, const Alpha& a) {
    // For single precision fw=24: ceil(23*3/2) = 35, plus error guard 4, gives 39.
    return static_cast<int32_t>(std::ceil((fw - 1) * 3.0 / 2.0)) + error_guard(w, fw, a);
}

int32_t retired(int32_t n, const Alpha& a) {
    int32_t s = 0;
    // The first alpha counts as 4 when it is 5 and as a[0]-2 otherwise; each later one adds
    // a[i]-1.
    for (int32_t i = 0; i < n; ++i) s += i == 0 ? (a[0] == 5 ? 4 : a[0] - 2) : a[i] - 1;
    return s;
}

LogWidths log_widths(int32_t w, int32_t fw, int32_t n, const Alpha& a) {
    const bool sgl = single(w, fw);
    const int32_t g = guard_width(w, fw, a), s = retired(n, a);
    const int32_t q = sgl ? 8 : 16;
    LogWidths r;
    // For example g=39 and q=8: ceil(47/2) = 24, so w3 = 15.
    r.w3 = g - static_cast<int32_t>(std::ceil((g + q) / 2.0));
    r.w2 = g - s - r.w3;
    const int32_t e = dbl(w, fw) ? 16 : 8;
    const int32_t h = static_cast<int32_t>(std::ceil((g + e) / 2.0));
    r.w1 = 2 * r.w2 - std::abs(2 * h - g);
    const int32_t gg = sgl ? 5 : 18;
    r.w4 = g + gg + 1 - 2 * s;
    // The seven stage widths are derived from w1, w2 and w4, which must all be set first.
    r.stage = {std::max(r.w2, fw - s), std::max(r.w1, r.w4), r.w4, 2 * s - fw,
               std::max(g + 2, fw - s + r.w4), std::max(r.w1, r.w4), std::max(g + 2, r.w4 + fw - s)};
    return r;
}

IterationTable iteration_table(int32_t w, int32_t fw, int32_t n, const Alpha& al, const IterationTable& initial) {
    IterationTable t = initial;
    const int32_t g = guard_width(w, fw, al), guard = single(w, fw) ? 2 : 5;
    int32_t t16 = 0, t17 = 0;
    int32_t p = al[0] == 5 ? 4 : al[0] - 2, zw = 0;
    // Records 0 to n-2 describe iterations 1 to n-1; iteration 0 has no record. zw starts at fw+1
    // only when the first alpha is 5, and at 0 otherwise.
    for (int32_t i = 1; i < n; ++i) {
        if (i == 1 && al[0] == 5) zw = fw + 1;
        const int32_t zl = p + zw, a = al[i];
        const int32_t tail = zw - a;
        int32_t azw = a + zw, azl = p + a + zl;
        // The first trim leaves `guard` bits above g, and the second removes those, so a trimmed
        // azl ends at g. For example azl = g+10 with guard 2 gives t16 = 8, then t17 = 2.
        if (azl > g) {
            t16 = azl - g - guard;
            azw -= t16;
            azl -= t16;
        }
        if (azl > g) {
            t17 = azl - g;
            azw -= t17;
            azl -= t17;
        }
        // The square's width is 2p, plus one extra bit on the first iteration.
        const int32_t sq = 2 * p + (i == 1);
        const int32_t top = std::min(sq, p + a + 1);
        int32_t sw = p + zw + 1 + std::max(sq - top, 0);
        const int32_t end = top + sw;
        int32_t sl = end - 1, t18 = 0;
        if (sl > g) {
            t18 = sl - g;
            sw -= t18;
            sl -= t18;
        }
        fp_config::Iteration& r = t.record[i - 1];
        r.lead = p;
        r.zw = zw;
        // p advances here, before zw_next is computed, so the next width is measured from the new
        // lead.
        p += a - 1;
        zw = top + sw + 1 - (i == 1) - 2 - p;
        r.zw_next = zw;
        r.alpha = a;
        r.zw_tail = tail;
        r.headroom = g - sq;
        r.az_width = azw;
        r.sum_width = sw;
        r.add_width = sw + 1;
        r.az_lsb = azl;
        r.sum_end = end;
        r.sum_lsb = sl;
        r.z_lsb = zl;
        r.tail_aligned = tail + std::max(sl - zl, 0);
        r.align_lsb = sl;
        r.az_aligned = azw + std::max(sl - azl, 0);
        r.az_trim = t16;
        r.guard_trim = t17;
        r.sum_trim = t18;
    }
    return t;
}

int32_t iteration_latency(const Family& fam, int32_t l, int32_t w, int32_t fw, const Alpha& a, int32_t x,
                          const IterationTable& t, int32_t i) {
    const int32_t first = M(fam, x, 0, a[0] + 1, 1, l != 0, 1);
    // Iteration 0 is just the first multiplier plus one stage, and reads no record.
    if (i == 0) return 1 + first;
    const fp_config::Iteration& r = t.record[i - 1];
    const int32_t zin = r.zw - r.az_trim;
    const bool big = single(w, fw) && l > 0 && zin + 1 > 25;
    // The spare path applies only to single precision at usage level 1, with small alpha and
    // input, and never when the input is big.
    const bool spare = !big && single(w, fw) && l == 1 && r.alpha < 18 && zin < 30;
    if (spare) return P(fam, l, zin + 1, r.alpha + 1, r.add_width + (zin + r.alpha - r.az_width) + 1) + (i == 1);
    const int32_t mult = M(fam, r.alpha, 1, zin, 1, l > 0, big ? 0 : 1);
    // The adder gets one or two extra stages on the first iteration. The adder and the multiplier
    // overlap, so only the longer one counts, and the next-width adder follows.
    const int32_t t6 = A(l, r.add_width) + (i == 1 ? (l == 0 ? 1 : 2) : 0);
    return std::max(t6, mult) + A(l, r.zw_next);
}

int32_t log_latency(const Family& fam, int32_t l, int32_t w, int32_t fw) {
    const int32_t n = log_iterations(w, fw), we = w - fw;
    const Alpha a = alpha_of(w, fw);
    const int32_t g = guard_width(w, fw, a);
    IterationTable blank{};
    const IterationTable t = iteration_table(w, fw, n, a, blank);
    int32_t rr = 0;
    // Each iteration's multiplier input width is fw + 1.
    for (int32_t i = 0; i < n; ++i) rr += iteration_latency(fam, l, w, fw, a, fw + 1, t, i);
    const int32_t v0 = log_widths(w, fw, n, a).stage[0];
    const int32_t sq_mult = M(fam, v0, 1, v0, 1, l != 0, 1);
    const bool slices = !(l == 0 || l == 1);
    // The square path takes the longer of an adder and a multiplier (plus a slice stage above
    // level 1), then one more adder over we + g.
    const int32_t sq = std::max(A(l, g + 2) + slices, 1 + sq_mult + slices) + A(l, we + g);
    const int32_t fa = dbl(w, fw) ? A(l, w) : 0;
    return rr + sq + fa + 6;
}

// ---- Exponential ---------------------------------------------------------------------------

ExpConstants exp_constants(int32_t e, int32_t f, int32_t a, int32_t b) {
    ExpConstants r{};
    r.exp_width = e;
    r.frac_width = f;
    r.a_bits = a;
    r.guard_bits = b;
    const int32_t k = f + b;
    // Each entry is {int_bits, frac_bits}. max_frac is the largest fraction, 42 for single (8, 23,
    // 10, 3) from the 2k-a entry with k=26.
    const int32_t bits_of[17][2] = {{e - 1, k}, {e - 1, b}, {e, 0},      {e, k},         {0, k},  {e, k},
                                    {0, a},     {-a, k},    {-a, k - a}, {1, k},         {-2 * a, k}, {1 - a, k},
                                    {1, k - a}, {1 - a, k}, {2 - a, 2 * k - a}, {1, k}, {1, f + 2}};
    for (int n = 0; n < 17; ++n) {
        r.formats[n].int_bits = bits_of[n][0];
        r.formats[n].frac_bits = bits_of[n][1];
        r.max_frac = std::max(r.max_frac, bits_of[n][1]);
    }
    // Formats are placed on a common grid: lsb = max_frac - frac_bits. The single-precision format
    // 0 has width 33, lsb 16 and msb 7+42-1 = 48.
    for (auto& q : r.formats) {
        q.width = q.int_bits + q.frac_bits;
        q.msb = q.int_bits + r.max_frac - 1;
        q.lsb = r.max_frac - q.frac_bits;
    }
    return r;
}

std::array<int32_t, 47> exp_widths(int32_t e, int32_t f, int32_t a, int32_t b) {
    const int32_t k = f + b;
    std::array<int32_t, 47> p{};
    // Entries 0 to 3 echo the inputs; the rest are fixed values or are built from earlier entries,
    // so their order of assignment matters.
    p[0] = e, p[1] = f, p[2] = a, p[3] = b, p[4] = k - 2 * a, p[5] = a, p[6] = k - 3 * a, p[7] = 22, p[8] = 1;
    p[9] = 2, p[10] = 23, p[11] = 33, p[12] = 1, p[13] = 32, p[14] = 2, p[15] = 2, p[16] = 36, p[17] = 2;
    p[18] = 40, p[19] = 2;
    p[20] = 22 + 2 * a, p[21] = 31 + 2 * a, p[22] = 39 + 2 * a, p[23] = k - 2 * a, p[24] = 4;
    p[25] = p[6] - 3, p[26] = p[23] - 4, p[27] = p[26] + p[20], p[28] = p[25] + 23, p[29] = p[21], p[30] = 33;
    p[31] = p[27] - p[21], p[32] = p[28] - 1 - p[31], p[33] = p[6] + 1, p[34] = p[23] + p[29];
    p[35] = p[33] + 33, p[36] = p[34] - p[22], p[37] = p[35] - 1 - p[36], p[38] = p[22], p[39] = 41, p[40] = k;
    p[41] = p[22] - k, p[42] = 41 - p[41], p[43] = p[31], p[44] = p[36], p[45] = 33 + p[43], p[46] = 41 + p[44];
    return p;
}

namespace {

// The latency lookups, by the small latency package's tables: keys K1
// (the zm1 stage) and K2 (the table stage); any other name gives 0.
int32_t lookup_first(ExpKey key, int32_t f, int32_t u) {  // D
    // Only fraction widths 23 and 52 and usage levels 0 to 2 have entries; anything else gives 0.
    if (key == ExpKey::Other || u < 0 || u > 2 || (f != 23 && f != 52)) return 0;
    if (key == ExpKey::Lut) return f == 23 ? (u < 2 ? 36 : 0) : (u < 2 ? 70 : 0);
    return f == 23 ? (u < 2 ? 11 : 0) : 15;
}
int32_t lookup_second(ExpKey key, int32_t f, int32_t u) {  // X
    if (key == ExpKey::Other || u < 0 || u > 2 || (f != 23 && f != 52)) return 0;
    if (key == ExpKey::Lut) return f == 23 ? (u < 2 ? 4 : 0) : (u == 0 ? 6 : u == 1 ? 5 : 0);
    return f == 23 ? (u < 2 ? 5 : 0) : (u < 2 ? 5 : 4);
}
int32_t lookup_third(ExpKey key, int32_t f) {  // K
    if (key == ExpKey::Other || (f != 23 && f != 52)) return 0;
    return key == ExpKey::Lut ? 2 : (f == 23 ? 2 : 3);
}

}  // namespace

int32_t exp_table_latency(const Family& fam, int32_t l, ExpKey key, int32_t f, bool b1, bool b2) {
    // Both lookups here use usage level 0, whatever l is.
    const int32_t r = lookup_third(key, f) * A(l, lookup_first(key, f, 0));
    if (b1) return r + 2;
    const int32_t six = fam.six_names ? 6 : 0;
    const int32_t t = b2 ? 2 : 1;
    // Unless b1 adds 2, one stage is added when the second lookup exceeds six - t, or when l is
    // above 1.
    return lookup_second(key, f, 0) > six - t || !(l == 0 || l == 1) ? r + 1 : r;
}

std::array<int32_t, 13> exp_stages(const Family& fam, int32_t l, int32_t x, int32_t w, int32_t fw) {
    // Double precision uses (11, 52, 9, 4) and every other format (8, 23, 10, 3); v[9] stays 0.
    const ExpConstants q = dbl(w, fw) ? exp_constants(11, 52, 9, 4) : exp_constants(8, 23, 10, 3);
    const auto& f = q.formats;
    std::array<int32_t, 13> v{};
    v[0] = 2;
    v[1] = two_distance(fw + 1, f[0].width) + 3;
    v[2] = exp_table_latency(fam, l, ExpKey::Lut, q.frac_width, false, false);
    v[3] = exp_table_latency(fam, l, ExpKey::Zm1, q.frac_width, false, true);
    v[4] = A(l, f[5].width);
    // v[5] and v[6] overlap in exp_latency, which keeps only the larger.
    v[5] = x != 0 || !(l == 0 || l == 1) ? 2 : 1;
    const int32_t base = x != 0 && q.frac_width == 52 ? 2 : 1;
    if (q.frac_width == 23) {
        v[6] = base;
    } else {
        const auto p = exp_widths(11, 52, 9, 4);
        v[6] = base + P(fam, l, p[25], p[10], p[13] + p[43]) + P(fam, l, p[30], p[33], p[18] + p[44]);
    }
    // Single precision at a nonzero level uses a fixed 4 and leaves v[8] at 0.
    if (q.frac_width == 23 && l != 0) {
        v[7] = 4;
    } else {
        v[7] = A(l, f[11].width);
        v[8] = P(fam, l, f[11].width + 1, f[12].width + 1, f[9].msb - f[14].lsb + 2);
    }
    AdderStage r{};
    // Only dsp is set, so adder_delay gives 3 at levels 2 and 3, and otherwise goes by whether
    // f[16].width - 1 is at least 18.
    r.dsp = l == 2 || l == 3;
    v[10] = adder_delay(r, f[16].width - 1);
    v[11] = 1;
    v[12] = 1;
    return v;
}

int32_t exp_latency(const Family& fam, int32_t l, int32_t x, int32_t w, int32_t fw) {
    const auto v = exp_stages(fam, l, x, w, fw);
    // v[0] is not counted.
    int32_t sum = std::max(v[5], v[6]);
    for (int i : {1, 2, 3, 4, 7, 8, 9, 10, 11, 12}) sum += v[i];
    return sum;
}

// ---- Fused multiply-add and accumulator ---------------------------------------------------

int32_t fma_adder_latency(const Family& fam, int32_t l, int32_t ww, int32_t wf) {
    const bool dsp = l > 1 && fam.generation > 0;
    const int32_t u = dsp ? l : 0;
    AdderStage blank{};
    const AdderStage r = adder_stage(0, 1, 1, fam, u, ww, wf, blank, true);
    const Normaliser s = normaliser(wf + 3, r.dsp ? 1 : 2);
    const Shifter n = shifter(wf, wf + 2, wf + 2, 2);
    // DSP levels use class 3, or 4 above 72 bits; other levels use 2 from 18 bits, else 1.
    const int32_t cls = u >= 2 ? (wf > 72 ? 4 : 3) : (wf + 2 >= 18 ? 2 : 1);
    return 2 + n.levels + cls + s.first_stages + r.delay + 1;
}

int32_t fma_latency(const Family& fam, int32_t l, int32_t w, int32_t fw) {
    return M(fam, fw, 1, fw, 1, l != 0, 1) + fma_adder_latency(fam, l, w + fw, 2 * fw - 1);
}

Segments segments(int32_t l, int32_t o, int32_t im, int32_t am, int32_t lsb, int32_t rw, int32_t rfw) {
    // bias is 2^(rw-rfw-1) - 1, with the exponent held to 31 and the power clamped to INT_MAX;
    // rw=32, rfw=24 gives 127.
    const int64_t power = int64_t{1} << std::min(rw - rfw - 1, 31);
    const int32_t bias = static_cast<int32_t>(std::min<int64_t>(power, INT_MAX)) - 1;
    Segments s{};
    auto& q = s.formats;
    q[0].msb = im, q[0].lsb = std::min(0, lsb);
    q[1].msb = im, q[1].lsb = lsb;
    q[2].msb = am + 2, q[2].lsb = lsb;
    q[3].msb = std::min(am + 1, bias), q[3].lsb = std::max(lsb, 2 - bias - rfw);
    // Each width and fraction is taken from the raw msb and lsb; the shift by max_frac that
    // follows makes every lsb non-negative.
    for (auto& x : q) {
        x.width = x.msb + 1 - x.lsb;
        x.frac_bits = -x.lsb;
        s.max_frac = std::max(s.max_frac, x.frac_bits);
    }
    for (auto& x : q) {
        x.msb += s.max_frac;
        x.lsb += s.max_frac;
    }
    auto ceil_div = [](int32_t a, int32_t b) { return a / b + (a % b != 0 ? 1 : 0); };
    // Level 0 with o == 2 uses one segment spanning format 2; otherwise there are 48-bit segments
    // of delay 3 at nonzero levels, or max(rfw, 16) bits of delay 1 at level 0.
    if (l == 0 && o == 2) {
        s.segments = 1;
        s.segment_width = q[2].width;
        s.segment_delay = 1;
    } else {
        s.segment_width = l != 0 ? 48 : std::max(rfw, 16);
        s.segment_delay = l != 0 ? 3 : 1;
        s.segments = ceil_div(q[2].width, s.segment_width);
    }
    // The span from format 2's lsb to format 3's msb, divided into segments and rounded up, less
    // one.
    if (s.segment_width > 0) s.extra_segments = ceil_div(q[3].msb - q[2].lsb + 1, s.segment_width) - 1;
    return s;
}

std::array<int32_t, 7> acc_stages(int32_t l, int32_t o, int32_t /*fw*/, int32_t am, int32_t im, int32_t lsb, int32_t rw,
                                  int32_t rfw) {
    const Segments t = segments(l, o, im, am, lsb, rw, rfw);
    const int32_t w0 = t.formats[0].width;
    return {1,
            levels(2, w0, bits(w0 - 1)) + 3,
            t.segments * t.segment_delay,
            3 + (bits(t.formats[3].width - 1) + 1) / 2,
            A(l, rfw + 1),
            A(l, rw - rfw + 1),
            2};
}

int32_t acc_latency(int32_t l, int32_t o, int32_t fw, int32_t am, int32_t im, int32_t lsb, int32_t rw, int32_t rfw) {
    const auto v = acc_stages(l, o, fw, am, im, lsb, rw, rfw);
    // Stages 0 and 5 are not part of the sum.
    return v[1] + v[2] + v[3] + v[4] + v[6];
}

// ---- Register-enable mask ----------------------------------------------------------------

namespace {

// The stored patterns' rows in the mask's test order: pattern length, the
// latencies with a pattern, and the stage the spread keeps (the last in
// rows 0, 2, 4, ..., the first in rows 1, 3, 5, ...).
struct Row {
    // length elements are written; a pattern exists for latencies first to last.
    int32_t length, first, last;
};
constexpr Row kRows[] = {
    {8, 4, 7},   {8, 4, 7},    {12, 7, 11},  {12, 0, 12},  {15, 0, 15},  {10, 5, 9},  {8, 6, 7},  {8, 5, 7},
    {18, 15, 17}, {6, 3, 5},   {9, 7, 8},    {19, 17, 18}, {15, 8, 14},  {15, 8, 14}, {16, 9, 15}, {6, 0, 5},
    {6, 0, 5},   {24, 0, 24},  {21, 0, 21},  {29, 0, 29},  {40, 0, 40},  {45, 0, 45}, {57, 0, 57},
};

// Places row r's pattern of lat registers into elements length - 1 .. 0.
bool place(std::array<char, 200>& v, int row, int32_t lat) {
    const Row& r = kRows[row];
    if (lat < r.first || lat > r.last) return false;
    for (int32_t k = 0; k < r.length; ++k) {
        // The lat registers are spread evenly over length slots. Even rows mark a slot when floor
        // rises and odd rows when ceil rises, so length 8 with lat 4 gives 0,1,0,1,... on row 0
        // and 1,0,1,0,... on row 1.
        const double a = static_cast<double>(k) * lat / r.length, b = static_cast<double>(k + 1) * lat / r.length;
        const bool reg = row % 2 == 0 ? std::floor(b) > std::floor(a) : std::ceil(b) > std::ceil(a);
        v[k] = reg ? '1' : '0';
    }
    return true;
}

// The row and whether a pattern, or whole-vector change, decides the mask.
bool decide(const MaskCase& c, std::array<char, 200>& v) {
    const Family& fam = family(c.family);
    // lat is capped at the full pipeline depth before any row is chosen.
    const int32_t lat = std::min(c.requested, c.full);
    const bool sgl = single(c.w1, c.fw1), dbl1 = dbl(c.w1, c.fw1), dsp = c.u > 0;
    const int32_t fw = c.fw1, u = c.u;
    auto in = [&](int32_t lo, int32_t hi) { return fw >= lo && fw <= hi; };
    switch (c.code) {
    case 0:
    case 1:
        if (c.mode == 2) return !dsp && (sgl ? place(v, 0, lat) : dbl1 && place(v, 1, lat));
        if (c.mode != 1) return false;
        if (!dsp) return in(18, 61) && place(v, 2, lat);
        if (fam.generation <= 0) return false;
        return sgl ? place(v, 3, lat) : dbl1 && place(v, 4, lat);
    case 2: {
        const int32_t kind = multiplier_class(fam, c.mode, u, c.rw, c.rfw);
        if (c.mode == 2) return kind == 1 && u == 2 && dbl1 && place(v, 5, lat);
        if (c.mode != 1) return false;
        if (kind == 1) {
            if (u == 1) return sgl && place(v, 6, lat);
            if (u == 2) return in(18, 24) ? place(v, 7, lat) : in(52, 58) && place(v, 8, lat);
            if (u == 3) {
                if (sgl) return place(v, 9, lat);
                return in(18, 24) ? place(v, 10, lat) : in(42, 51) && place(v, 11, lat);
            }
            return false;
        }
        // Class-3 multipliers use rows 12 to 14, one per usage level 1 to 3.
        if (kind == 3 && u >= 1 && u <= 3) return place(v, 11 + u, lat);
        return false;
    }
    case 3:
        v.fill('1');
        // One stage short of full clears the element at full-4; two short also clears full-2; any
        // other request falls back to the spread.
        if (c.requested == c.full - 1) {
            v[c.full - 4] = '0';
            return true;
        }
        if (c.requested == c.full - 2) {
            v[c.full - 2] = v[c.full - 4] = '0';
            return true;
        }
        return false;
    // The pattern overwrites only the first length elements of the all-ones vector.
    case 5: v.fill('1'); return c.full == 6 && place(v, 15, lat);
    case 6: v.fill('1'); return c.w1 >= 9 && c.w1 <= 32 && place(v, 16, lat);
    case 7:
        if (c.pattern_select == 1) {
            if (c.pattern_enable == 0 || u < 0 || u > 2) return false;
            return sgl ? place(v, 17 + u, lat) : dbl1 && place(v, 20 + u, lat);
        }
        v.fill('1');
        if (c.requested == c.full - 1) {
            v[c.full - 2] = '0';
            return true;
        }
        return false;
    default: return false;
    }
}

}  // namespace

bool mask_uses_pattern(const MaskCase& c) {
    std::array<char, 200> v;
    v.fill('0');
    // Explicit masks, requested at or above 1000000000, never use a stored pattern.
    return c.requested < 1000000000 && decide(c, v);
}

std::array<bool, 200> mask(const MaskCase& c) {
    std::array<bool, 200> m{};
    if (c.requested >= 1000000000) {
        // The requested value minus 1000000000 is the mask itself, LSB first, modulo 2^full (or
        // INT_MAX from 31 up): full=4 with 1000000013 gives 13, bits 1,0,1,1.
        const int64_t modulus = c.full >= 31 ? INT_MAX : (int64_t{1} << c.full);
        int64_t t = (int64_t{c.requested} - 1000000000) % modulus;
        for (int i = 0; t > 0; ++i, t /= 2) m[i] = t % 2 == 1;
        return m;
    }
    std::array<char, 200> v;
    v.fill('0');
    if (decide(c, v)) {
        for (int i = 0; i < 200; ++i) m[i] = v[i] == '1';
        return m;
    }
    const int32_t lat = std::min(c.requested, c.full);
    // The fallback always keeps the last stage, then spreads the rest at (full-1)*j/lat: full=8
    // and lat=3 give stages 2, 4 and 7.
    if (lat > 0) m[c.full - 1] = true;
    for (int32_t j = 1; j < lat; ++j) m[(c.full - 1) * j / lat] = true;
    return m;
}

}  // namespace velta::ip::test::ref
