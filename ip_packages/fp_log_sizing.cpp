// Logarithm datapath sizing (see fp_log.h): iteration count, alpha vector,
// guard widths, squarer and adder widths, stage-width vector and iteration
// table. Functions that take the alpha vector write its range (0 to 8) over
// their parameter's on entry and index-check every element they read.
#include "ip_packages/fp_log.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;

namespace {

// Index-checks i against alpha's own range, then reads the 32-bit element at offset i - left; with
// range 0 to 8, alpha_at(a, 3) reads the fourth word.
int32_t alpha_at(const Array& alpha, int32_t i) {
    check_index(alpha.range, i);
    return reinterpret_cast<const int32_t*>(alpha.data)[i - alpha.range.left];
}

// A function of (w, fw, alpha) or (w, fw, n, alpha) of this package.
template <auto Fn>
int32_t alpha_call(void* image, void* area, const uint8_t* caller, int32_t w, int32_t fw, const Array& alpha) {
    // Fills a fresh AlphaFrame with the three arguments and hands its bytes to Fn. The callee
    // writes alpha's range on entry, so the range stored here does not have to be 0 to 8 already.
    auto f = callee_frame<AlphaFrame>(caller);
    f.w = w;
    f.fw = fw;
    f.alpha = alpha;
    return Fn(image, area, frame_bytes(f));
}

// Calls a function that also takes the iteration count n, with the same arguments as `of`.
template <auto Fn>
int32_t count_call(void* image, void* area, const uint8_t* caller, const AlphaCountFrame& of) {
    auto f = same_arguments(caller, of);
    return Fn(image, area, frame_bytes(f));
}

// Writes the range 0 to 8 over the alpha parameter before any element is read, then returns the
// frame as the (w, fw, n, alpha) frame.
AlphaCountFrame* entered(uint8_t* frame) {
    auto* f = reinterpret_cast<AlphaCountFrame*>(frame);
    f->alpha.range = kAlphaRange;
    return f;
}

// The kernel's math_real CEIL and LOG2, with math_real's package area.
struct RealFrame {
    FrameHead head;
    // The static_assert below keeps this offset in step with the layout the kernel's functions
    // read.
    alignas(8) double x;  // 0x30
};
static_assert(offsetof(RealFrame, x) == 0x30);

template <auto Op>
double math_real(void* image, const uint8_t* caller, double x) {
    // The kernel function runs with math_real's package area, not with this package's area.
    auto f = callee_frame<RealFrame>(caller);
    f.x = x;
    return Op(image, package_area(image, ::layout::packages::ieee_math_real), frame_bytes(f));
}

// round(ceil(x)), through the kernel.
int32_t round_up(void* image, const uint8_t* caller, double x) {
    // Ceil already makes the value whole, so the round only converts it; 34.5 gives 35, and 35.0
    // stays 35.
    return qel_vhdl_round(math_real<qel_ieee_math_real_ceil>(image, caller, x));
}

int32_t guard_width(void* image, void* area, const uint8_t* caller, const AlphaCountFrame& f) {
    // G, the guard width; n is dropped because FP_LOG_GUARD_WIDTH does not take it.
    return alpha_call<FP_LOG_GUARD_WIDTH>(image, area, caller, f.w, f.fw, f.alpha);
}
int32_t retired(void* image, void* area, const uint8_t* caller, const AlphaCountFrame& f) {
    // S, the bits retired over the n iterations.
    return count_call<FP_LOG_RETIRED>(image, area, caller, f);
}

}  // namespace

VELTA_IP_FUNCTION(int32_t, FP_LOG_ITERATIONS) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    // The iteration count n: 3 for single precision, 6 for any other format.
    return is_single(f->p[0], f->p[1]) ? 3 : 6;
}

VELTA_IP_FUNCTION(void*, FP_LOG_ALPHAS) {
    (void)area;
    auto* f = reinterpret_cast<AlphasFrame*>(frame);
    // Alpha is one of two constant vectors, chosen by precision. It is returned with range 0 to 8.
    const uint8_t* alpha = is_single(f->w, f->fw) ? POOL(image, fp_log_alpha_single) : POOL(image, fp_log_alpha_other);
    return return_array(f->result_range, kAlphaRange, alpha, kAlphaBytes);
}

// round(ceil(log2(3n))), plus for double precision a correction chosen by
// the first of four constants that the leading alpha elements equal.
VELTA_IP_FUNCTION(int32_t, FP_LOG_ERROR_GUARD) {
    (void)area;
    auto* f = reinterpret_cast<AlphaFrame*>(frame);
    f->alpha.range = kAlphaRange;
    // n is recomputed here with the same rule as FP_LOG_ITERATIONS. With n = 3, log2(9) = 3.17
    // rounds up to 4; with n = 6, log2(18) = 4.17 rounds up to 5.
    const int32_t n = is_single(f->w, f->fw) ? 3 : 6;
    int32_t e = round_up(image, frame, math_real<qel_ieee_math_real_log2>(image, frame, 3.0 * n));
    if (is_double(f->w, f->fw)) {
        auto leading = [&](const uint8_t* constant, int32_t k) {
            // Checks that alpha's range covers 0 to k - 1, then compares the first k elements, 4
            // bytes each, with the constant.
            ieee::check_slice(f->alpha.range, 0, k - 1, 1);
            return qel_vhdl_array_compare_equal(f->alpha.data, constant, k, k, 4) == 1;
        };
        // Only the first constant that matches adds to e, so the two six-element constants are
        // tested before the shorter ones. If none matches, e keeps its log2 value.
        if (leading(POOL(image, fp_log_guard_six_a), 6)) {
            e += 2;
        } else if (leading(POOL(image, fp_log_guard_six_b), 6)) {
            e += 1;
        } else if (leading(POOL(image, fp_log_guard_four), 4)) {
            e += 3;
        } else if (leading(POOL(image, fp_log_guard_three), 3)) {
            e += 3;
        }
    }
    return e;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_GUARD_WIDTH) {
    auto* f = reinterpret_cast<AlphaFrame*>(frame);
    f->alpha.range = kAlphaRange;
    // Half again the bits below the leading fraction bit, rounded up. With fw = 24, 23 * 3 / 2 =
    // 34.5 rounds up to 35, and an error guard of 4 makes G = 39.
    const int32_t half = round_up(image, frame, (f->fw - 1) * 3.0 / 2.0);
    return half + alpha_call<FP_LOG_ERROR_GUARD>(image, area, frame, f->w, f->fw, f->alpha);
}

// The bits the n iterations retire: alpha(0) - 1 for an alpha(0) of 5, else
// alpha(0) - 2, then alpha(i) - 1 for each further iteration.
VELTA_IP_FUNCTION(int32_t, FP_LOG_RETIRED) {
    (void)image, (void)area;
    auto* f = entered(frame);
    int32_t s = 0;
    // When n is 0 the sum is 0. An n above 9 reaches an index outside 0 to 8 and fails the index
    // check.
    for (int32_t i = 0; i < f->n; ++i) {
        const int32_t a = alpha_at(f->alpha, i);
        // With alpha (5, 3, 3) and n = 3, the terms are 4, 2 and 2, so S = 8. An alpha(0) of 6
        // instead contributes 4.
        s += i == 0 ? (a == 5 ? a - 1 : a - 2) : a - 1;
    }
    return s;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_LN2_ADJUST) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    // 3 for double precision, 0 otherwise; FP_LOG_LN2_WIDTH subtracts it.
    return is_double(f->p[0], f->p[1]) ? 3 : 0;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_LN2_WIDTH) {
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    // A first parameter of 11 gives 12 for most formats and 9 for double precision.
    return f->p[0] + 1 - call_integers<FP_LOG_LN2_ADJUST>(image, area, frame, f->p[0], f->p[1]);
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_DIFFERENCE) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return f->p[0] - f->p[1];
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_SUM) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<3>*>(frame);
    return f->p[0] + f->p[1] + f->p[2];
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_SQ_IN_GUARD) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<AlphaFrame*>(frame);
    f->alpha.range = kAlphaRange;
    // Alpha is never read here or in the next two functions; only its range is written. Each
    // result depends on precision alone.
    return is_single(f->w, f->fw) ? 8 : 16;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_SQ_OUT_GUARD) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<AlphaFrame*>(frame);
    f->alpha.range = kAlphaRange;
    return is_single(f->w, f->fw) ? 5 : 18;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_AZ_GUARD) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<AlphaFrame*>(frame);
    f->alpha.range = kAlphaRange;
    // The extra bits the iteration table keeps on the alpha x z product before its final trim to
    // G.
    return is_single(f->w, f->fw) ? 2 : 5;
}

// W3 = G - round(ceil((G + q) / 2)), q the squarer-input guard bits.
VELTA_IP_FUNCTION(int32_t, FP_LOG_W3) {
    auto* f = entered(frame);
    const int32_t q = alpha_call<FP_LOG_SQ_IN_GUARD>(image, area, frame, f->w, f->fw, f->alpha);
    const int32_t g = guard_width(image, area, frame, *f);
    // With G = 39 and q = 8, 47 / 2 = 23.5 rounds up to 24, so W3 = 15.
    return g - round_up(image, frame, (g + q) / 2.0);
}

// W2 = G - S - W3.
VELTA_IP_FUNCTION(int32_t, FP_LOG_W2) {
    auto* f = entered(frame);
    const int32_t q = alpha_call<FP_LOG_SQ_IN_GUARD>(image, area, frame, f->w, f->fw, f->alpha);
    const int32_t g = guard_width(image, area, frame, *f);
    // W3 is worked out inline with the same formula as FP_LOG_W3. With G = 39, S = 8 and W3 = 15,
    // the result is W2 = 16.
    const int32_t w3 = g - round_up(image, frame, (g + q) / 2.0);
    return g - retired(image, area, frame, *f) - w3;
}

// W1 = 2 W2 - |2h - G|, h = round(ceil((G + e) / 2)), e 16 for double
// precision, else 8.
VELTA_IP_FUNCTION(int32_t, FP_LOG_W1) {
    auto* f = entered(frame);
    const int32_t e = is_double(f->w, f->fw) ? 16 : 8;
    const int32_t g = guard_width(image, area, frame, *f);
    const int32_t h = round_up(image, frame, (g + e) / 2.0);
    // The subtraction is done in double, but both operands are whole, so the round after the
    // absolute value is exact. With G = 39 and e = 8, h = ceil(47 / 2) = 24 and d = |48 - 39| = 9,
    // giving W1 = 2 * 16 - 9 = 23.
    double difference = static_cast<double>(2 * h) - static_cast<double>(g);
    if (difference < 0.0) difference = -difference;
    const int32_t d = qel_vhdl_round(difference);
    return 2 * count_call<FP_LOG_W2>(image, area, frame, *f) - d;
}

// W4 = 2a - c with a = fw - S, b = 2S - fw, c = b + fw + 2a - 1 - G - g.
VELTA_IP_FUNCTION(int32_t, FP_LOG_W4) {
    auto* f = entered(frame);
    const int32_t g = alpha_call<FP_LOG_SQ_OUT_GUARD>(image, area, frame, f->w, f->fw, f->alpha);
    const int32_t s = retired(image, area, frame, *f);
    const int32_t a = f->fw - s;
    const int32_t b = 2 * s - f->fw;
    // Expanded, c is 2 fw - 1 - G - g, so W4 = G + g + 1 - 2S and fw cancels out. With G = 39, g =
    // 5 and S = 8, W4 = 29; through the steps, fw = 24 gives a = 16, b = -8 and c = 3.
    const int32_t c = b + f->fw + 2 * a - 1 - guard_width(image, area, frame, *f) - g;
    return 2 * a - c;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_W4_CALLED) {
    return count_call<FP_LOG_W4>(image, area, frame, *entered(frame));
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_REMAINING) {
    auto* f = entered(frame);
    return f->fw - retired(image, area, frame, *f);
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_EXCESS) {
    auto* f = entered(frame);
    return 2 * retired(image, area, frame, *f) - f->fw;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_W4_PLUS_REMAINING) {
    auto* f = entered(frame);
    const int32_t w4 = count_call<FP_LOG_W4>(image, area, frame, *f);
    return w4 + (f->fw - retired(image, area, frame, *f));
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_GUARD_PLUS_2) {
    auto* f = entered(frame);
    // G + 2, reached through the full (w, fw, n, alpha) frame. FP_LOG_GUARD_PLUS_2_B gives the
    // same value from an AlphaFrame.
    return guard_width(image, area, frame, *f) + 2;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_GUARD_PLUS_2_B) {
    auto* f = reinterpret_cast<AlphaFrame*>(frame);
    f->alpha.range = kAlphaRange;
    return alpha_call<FP_LOG_GUARD_WIDTH>(image, area, frame, f->w, f->fw, f->alpha) + 2;
}

// The squarer's operand width: max(W2, fw - S).
VELTA_IP_FUNCTION(int32_t, FP_LOG_SQUARER_WIDTH) {
    auto* f = entered(frame);
    const int32_t w2 = count_call<FP_LOG_W2>(image, area, frame, *f);
    // With W2 = 16, fw = 24 and S = 8, both candidates are 16.
    return max_of(w2, f->fw - retired(image, area, frame, *f));
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_MAX_W1_W4) {
    auto* f = entered(frame);
    // FP_LOG_MAX_W1_W4_B computes exactly the same value.
    return max_of(count_call<FP_LOG_W1>(image, area, frame, *f), count_call<FP_LOG_W4>(image, area, frame, *f));
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_MAX_W1_W4_B) {
    auto* f = entered(frame);
    return max_of(count_call<FP_LOG_W1>(image, area, frame, *f), count_call<FP_LOG_W4>(image, area, frame, *f));
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_SUM_WIDTH) {
    auto* f = entered(frame);
    const int32_t g = guard_width(image, area, frame, *f);
    const int32_t remaining = f->fw - retired(image, area, frame, *f);
    // With G = 39, fw - S = 16 and W4 = 29, this is max(41, 45) = 45. FP_LOG_SUM_WIDTH_B computes
    // the same value in another order.
    return max_of(g + 2, remaining + count_call<FP_LOG_W4>(image, area, frame, *f));
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_SUM_WIDTH_B) {
    auto* f = entered(frame);
    const int32_t g = guard_width(image, area, frame, *f);
    const int32_t w4 = count_call<FP_LOG_W4>(image, area, frame, *f);
    return max_of(g + 2, w4 + (f->fw - retired(image, area, frame, *f)));
}

// Entries 0 to 6 from their functions; entry 7 keeps the initial value.
VELTA_IP_FUNCTION(void*, FP_LOG_STAGE_WIDTHS) {
    auto* f = entered(frame);
    // The vector is built in scratch space on one stack and copied to the other stack as the
    // result. The qel_spop must match this push in size.
    auto* v = static_cast<int32_t*>(qel_spush(kStageWidthBytes));
    // Entries 0 to 6 are overwritten below, so only entry 7 of this initial value survives.
    memcpy(v, POOL(image, fp_log_stage_widths), kStageWidthBytes);
    v[0] = count_call<FP_LOG_SQUARER_WIDTH>(image, area, frame, *f);
    v[1] = count_call<FP_LOG_MAX_W1_W4>(image, area, frame, *f);
    v[2] = count_call<FP_LOG_W4>(image, area, frame, *f);
    v[3] = count_call<FP_LOG_EXCESS>(image, area, frame, *f);
    v[4] = count_call<FP_LOG_SUM_WIDTH>(image, area, frame, *f);
    v[5] = count_call<FP_LOG_MAX_W1_W4_B>(image, area, frame, *f);
    v[6] = count_call<FP_LOG_SUM_WIDTH_B>(image, area, frame, *f);
    void* out = qel_dpush(kStageWidthBytes);
    memcpy(out, v, kStageWidthBytes);
    qel_spop(kStageWidthBytes);
    return out;
}

// One record per range-reduction iteration 1 to n - 1: where the operand's
// leading bit lies, the widths of the alpha x z product, of the sum and of
// the next operand, and the trims that keep them within the guard width G.
VELTA_IP_FUNCTION(void*, FP_LOG_ITERATION_TABLE) {
    auto* f = reinterpret_cast<IterationTableFrame*>(frame);
    // The range is rewritten before the first alpha read below, as in the other alpha functions.
    f->alpha.range = kAlphaRange;
    const int32_t f1 = f->fw - 1;
    const int32_t g = alpha_call<FP_LOG_GUARD_WIDTH>(image, area, frame, f->w, f->fw, f->alpha);
    const int32_t guard = alpha_call<FP_LOG_AZ_GUARD>(image, area, frame, f->w, f->fw, f->alpha);
    // These two trims are only assigned when a trim happens, so they carry over from one iteration
    // to the next. A record gets the last such trim so far, or 0 before the first.
    int32_t t16 = 0, t17 = 0;
    auto* table = static_cast<IterationTable*>(qel_spush(sizeof(IterationTable)));
    // Records that no iteration writes keep the values of this initial table.
    memcpy(static_cast<void*>(table), POOL(image, fp_log_iteration_table), sizeof(IterationTable));

    const int32_t a0 = alpha_at(f->alpha, 0);
    // The leading bit position after iteration 0 is the same as the first term of S: 4 for an
    // alpha(0) of 5, else alpha(0) - 2.
    int32_t p = a0 == 5 ? 4 : a0 - 2;
    // zw only takes a nonzero start on the first iteration when alpha(0) is 5. With fw = 24 that
    // start is 23 + 5 + 1 - 4 = 25.
    int32_t zw = 0;
    for (int32_t i = 1; i <= f->n - 1; ++i) {
        if (i == 1 && a0 == 5) zw = f1 + a0 + 1 - p;
        const int32_t zl = p + zw;
        const int32_t a = alpha_at(f->alpha, i);
        const int32_t tail = zw - a;
        int32_t azw = a + zw;
        int32_t azl = p + a + zl;
        // The first trim brings the product's lsb down to G plus the AZ guard. The second trim
        // then brings it down to G. With azl = 50, G = 39 and a guard of 2, the trims are 9 and 2,
        // and azl ends at 39.
        if (azl > g) {
            const int32_t t = azl - g - guard;
            azw -= t;
            azl -= t;
            t16 = t;
        }
        if (azl > g) {
            const int32_t t = azl - g;
            azw -= t;
            azl -= t;
            t17 = t;
        }
        // The square of the leading bit reaches 2p, one bit further on the first iteration.
        const int32_t sq = 2 * p + (i == 1 ? 1 : 0);
        const int32_t top = min_of(sq, p + a + 1);
        const int32_t ex = sq - top;
        // Any part of the square that lies above top widens the sum by that many bits.
        int32_t sw = p + zw + 1 + (ex > 0 ? ex : 0);
        int32_t t18 = 0;
        // end is taken before the sum is trimmed; sum_lsb is capped at G below.
        const int32_t end = top + sw;
        int32_t sl = top + sw - 1;
        if (sl > g) {
            const int32_t t = sl - g;
            sw -= t;
            sl -= t;
            t18 = t;
        }
        // The z tail and the product are each extended by how far the trimmed sum's lsb lies
        // beyond their own lsb.
        const int32_t tal = tail + (sl > zl ? sl - zl : 0);
        const int32_t azal = azw + (sl > azl ? sl - azl : 0);

        // Record i - 1 holds iteration i, so i must lie in the table's range.
        check_index(kTableRange, i);
        Iteration& r = table->record[i - 1];
        // The current lead is stored before p advances by alpha(i) - 1, the same amount as the
        // matching term of S. The next operand's width nz is measured from the advanced p.
        r.lead = p;
        p = p + a - 1;
        const int32_t nz = top + (sw + 1) - (i == 1 ? 1 : 0) - 2 - p;
        r.zw = zw;
        zw = nz;
        r.zw_next = zw;
        r.alpha = a;
        r.zw_tail = tail;
        // headroom is negative when the square reaches beyond G.
        r.headroom = g - sq;
        r.az_width = azw;
        r.sum_width = sw;
        r.add_width = sw + 1;
        r.az_lsb = azl;
        r.sum_end = end;
        r.sum_lsb = sl;
        r.z_lsb = zl;
        r.tail_aligned = tal;
        r.align_lsb = sl;
        r.az_aligned = azal;
        r.az_trim = t16;
        r.guard_trim = t17;
        r.sum_trim = t18;
    }
    // The result is copied out before the scratch table is popped, because return_array reads from
    // that scratch space.
    void* out = return_array(f->result_range, kTableRange, reinterpret_cast<uint8_t*>(table), sizeof(IterationTable));
    qel_spop(sizeof(IterationTable));
    return out;
}
