// Logarithm latency (see fp_log.h): one term per range-reduction
// iteration, the squarer stage, the shifter stage, the final adder and the
// fixed stages.
#include "ip_packages/fp_log.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;

namespace {

// Computes the logarithm's pipeline latency by summing a term per datapath stage. FP_LOG_LATENCY
// sizes the format (iteration count, alpha vector, guard width) and passes it down through callee
// frames to the range-reduction, squarer, final-adder and exponent-adder functions. Range
// reduction builds the iteration table once and hands one record per iteration to the iteration
// latencies. All adder terms go through adder_latency, so any change to A(L, x) moves every stage
// at once. Each function pushing scratch data onto the kernel stack pops the same byte count
// before returning.
const Iteration& record_at(const Array& table, int32_t i) {
    check_index(table.range, i);
    return reinterpret_cast<const Iteration*>(table.data)[i - table.range.left];
}

// A multiplier of the logarithm, by the multiplier generator: slices at a
// usage level above 0.
int32_t multiplier(void* image, const uint8_t* caller, const Array& family, bool slices, int32_t x, int32_t tx,
                   int32_t y, int32_t ty, int32_t goal) {
    // The boolean becomes the generator's 0/1 slice argument; the other arguments pass through
    // unchanged.
    return generator_latency(image, caller, family, x, tx, y, ty, slices ? 1 : 0, goal);
}


}  // namespace

// single and L > 0 and z + 1 > 25
VELTA_IP_FUNCTION(uint8_t, FP_LOG_WIDE_PRODUCT) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<5>*>(frame);
    // p holds (w, fw, L, a, z); z + 1 > 25 means z of 25 or more.
    return boolean(is_single(f->p[0], f->p[1]) && f->p[2] > 0 && f->p[4] + 1 > 25);
}

// single and L = 1 and a < 18 and z < 30
VELTA_IP_FUNCTION(uint8_t, FP_LOG_SPARE_ADDER) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<5>*>(frame);
    // L must be exactly 1 here, unlike the wide-product test, which accepts any positive level.
    return boolean(is_single(f->p[0], f->p[1]) && f->p[2] == 1 && f->p[3] < 18 && f->p[4] < 30);
}

VELTA_IP_FUNCTION(uint8_t, FP_LOG_AZ_GOAL) {
    (void)image, (void)area;
    // Inverts the flag: true exactly when b is 0.
    return boolean(reinterpret_cast<BooleanFrame*>(frame)->b == 0);
}

VELTA_IP_FUNCTION(uint8_t, FP_LOG_ADDSUB_FABRIC) {
    (void)image, (void)area;
    // Because the test is unsigned, a negative level counts as non-fabric.
    return boolean(fabric_adders(reinterpret_cast<IntegersFrame<1>*>(frame)->p[0]));
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_ADDER) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<LogAdderFrame*>(frame);
    // For example L = 2 gives 2 at x = 48 and 3 at x = 49; L = 0 gives 1 at any width.
    return adder_latency(f->l, f->x);
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_ONE) {
    (void)image, (void)area, (void)frame;
    return 1;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_ONE_ALPHA) {
    (void)image, (void)area;
    // The range is rewritten even though alpha is not otherwise read.
    reinterpret_cast<AlphaOnlyFrame*>(frame)->alpha.range = kAlphaRange;
    return 1;
}

// Iteration 0: 1 + the first multiplier, x by alpha(0) + 1 bits; later
// iterations from the table.
VELTA_IP_FUNCTION(int32_t, FP_LOG_ITERATION_LATENCY) {
    auto* f = reinterpret_cast<IterationLatencyFrame*>(frame);
    f->alpha.range = kAlphaRange;
    f->table.range = kTableRange;
    check_index(f->alpha.range, 0);
    const int32_t a0 = reinterpret_cast<const int32_t*>(f->alpha.data)[0];
    // Uses alpha(0) + 1 as the second operand width, tx 0, ty 1 and goal 1.
    const int32_t m = multiplier(image, frame, f->family, f->l != 0, f->x, 0, a0 + 1, 1, 1);
    if (f->i == 0) return 1 + m;
    // The later-iteration frame has no alpha or x, so only family, level, format, table and index
    // are copied.
    auto later = callee_frame<LaterIterationFrame>(frame);
    later.family = f->family;
    later.l = f->l;
    later.w = f->w;
    later.fw = f->fw;
    later.table = f->table;
    later.i = f->i;
    return FP_LOG_LATER_ITERATION(image, area, frame_bytes(later));
}

// Iteration i >= 1: the alpha x z multiplier (or, on a single-precision
// slice of usage level 1, the package's multiplier with its spare adder)
// beside the sum's adder, then the next operand's adder.
VELTA_IP_FUNCTION(int32_t, FP_LOG_LATER_ITERATION) {
    auto* f = reinterpret_cast<LaterIterationFrame*>(frame);
    f->table.range = kTableRange;
    const int32_t l = f->l, i = f->i;
    // The multiplier's z operand is the record's z width less its trim.
    const int32_t zin = record_at(f->table, i).zw - record_at(f->table, i).az_trim;
    const int32_t alpha = record_at(f->table, i).alpha;
    const bool big = call_integers<FP_LOG_WIDE_PRODUCT>(image, area, frame, f->w, f->fw, l, alpha, zin) == 1;
    // The spare-adder test runs only when the product is not wide, so the two paths exclude each
    // other.
    const bool spare =
        big ? false : call_integers<FP_LOG_SPARE_ADDER>(image, area, frame, f->w, f->fw, l, alpha, zin) == 1;
    int32_t mult;
    if (!spare) {
        mult = multiplier(image, frame, f->family, l > 0, alpha, 1, zin, 1, big ? 0 : 1);
    } else {
        // The product width adds the record's adder width to the part of zin + alpha beyond
        // az_width, plus one bit.
        const int32_t product = record_at(f->table, i).add_width + (zin + alpha - record_at(f->table, i).az_width) + 1;
        mult = multiplier_latency(image, area, frame, f->family, l, zin + 1, alpha + 1, product, false);
    }
    const int32_t a0 = adder_latency(l, record_at(f->table, i).zw_next);
    const int32_t a6 = adder_latency(l, record_at(f->table, i).add_width);
    // With the spare adder, the multiplier covers the sum's adder as well, and only iteration 1
    // adds one cycle.
    if (spare) return mult + (i == 1 ? 1 : 0);
    // Example: L = 2, i = 1, add_width 30 gives a6 = 2 and t = 4; with mult 3 and zw_next 30 the
    // result is 4 + 2 = 6.
    const int32_t t = a6 + (i == 1 ? (l == 0 ? 1 : 2) : 0);
    return max_of(t, mult) + a0;
}

// RR: the iterations' latencies over the table of (w, fw, n, alpha).
VELTA_IP_FUNCTION(int32_t, FP_LOG_RANGE_REDUCTION) {
    auto* f = reinterpret_cast<RangeReductionFrame*>(frame);
    f->alpha.range = kAlphaRange;
    auto t = callee_frame<IterationTableFrame>(frame);
    t.w = f->w;
    t.fw = f->fw;
    t.n = f->n;
    t.alpha = f->alpha;
    ArrayResult result = take_array(FP_LOG_ITERATION_TABLE(image, area, frame_bytes(t)), t);
    auto* table = take_into_scratch<IterationTable>(result.data);
    int32_t rr = 0;
    // Runs for i = 0 to n - 1, so n of 0 or less gives RR = 0.
    for (int32_t i = 0; i <= f->n - 1; ++i) {
        auto it = callee_frame<IterationLatencyFrame>(frame);
        it.family = f->family;
        it.l = f->l;
        it.w = f->w;
        it.fw = f->fw;
        it.alpha = f->alpha;
        it.x = f->x;
        it.table = {reinterpret_cast<uint8_t*>(table), kTableRange};
        it.i = i;
        rr += FP_LOG_ITERATION_LATENCY(image, area, frame_bytes(it));
    }
    qel_spop(sizeof(IterationTable));
    return rr;
}

// SQ: the squarer of the stage-width vector's entry 0 beside the adder of
// G + 2 bits, then the adder of x bits.
VELTA_IP_FUNCTION(int32_t, FP_LOG_SQUARER) {
    auto* f = reinterpret_cast<SquarerFrame*>(frame);
    f->alpha.range = kAlphaRange;
    const int32_t l = f->l;
    auto vf = callee_frame<AlphaCountFrame>(frame);
    vf.w = f->w;
    vf.fw = f->fw;
    vf.n = f->n;
    vf.alpha = f->alpha;
    // The returned vector is copied to local stack space before the callee's data-stack copy is
    // dropped.
    auto* widths = static_cast<int32_t*>(qel_spush(kStageWidthBytes));
    memcpy(widths, FP_LOG_STAGE_WIDTHS(image, area, frame_bytes(vf)), kStageWidthBytes);
    qel_dpop(kStageWidthBytes);
    const int32_t sq = multiplier(image, frame, f->family, l != 0, widths[0], 1, widths[0], 1, 1);
    const int32_t ad = adder_latency(l, f->x);

    auto gf = callee_frame<AlphaFrame>(frame);
    gf.w = f->w;
    gf.fw = f->fw;
    gf.alpha = f->alpha;
    auto af = callee_frame<LogAdderFrame>(frame);
    af.family = f->family;
    af.l = l;
    af.x = FP_LOG_GUARD_WIDTH(image, area, frame_bytes(gf)) + 2;
    const int32_t t = FP_LOG_ADDER_PLUS(image, area, frame_bytes(af));
    // Non-fabric levels add one cycle after the squarer.
    const int32_t u = 1 + sq + (fabric_adders(l) ? 0 : 1);
    qel_spop(kStageWidthBytes);
    return max_of(t, u) + ad;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_ADDER_PLUS) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<LogAdderFrame*>(frame);
    // Example: L = 2, x = 40 gives 2 + 1 = 3; L = 0 gives 1.
    return adder_latency(f->l, f->x) + (fabric_adders(f->l) ? 0 : 1);
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_SHIFT_LEVELS) {
    auto* f = reinterpret_cast<IntegersFrame<1>*>(frame);
    // The halving truncates, so an odd bit count rounds up through the + 1.
    return (bits(image, area, frame, f->p[0] - 2) + 1) / 2;
}

// FA: the final adder of x bits in double precision, none in single; any
// other format is reported.
VELTA_IP_FUNCTION(int32_t, FP_LOG_FINAL_ADDER) {
    (void)area;
    auto* f = reinterpret_cast<FinalAdderFrame*>(frame);
    if (is_double(f->w, f->fw)) return adder_latency(f->l, f->x);
    if (is_single(f->w, f->fw)) return 0;
    // The report does not stop the sum: unsupported formats contribute 0.
    VELTA_IP_REPORT(image, fp_log_final_adder_text, SEV_ERROR);
    return 0;
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_EXPONENT_ADDER) {
    (void)image, (void)area;
    // The level is forced to 0, so this always returns 1 whatever x is.
    return adder_latency(0, reinterpret_cast<LogAdderFrame*>(frame)->x);
}

VELTA_IP_FUNCTION(int32_t, FP_LOG_ONE_B) {
    (void)image, (void)area, (void)frame;
    return 1;
}

// 1 + RR + SQ + SH + FA + EA + 1.
VELTA_IP_FUNCTION(int32_t, FP_LOG_LATENCY) {
    auto* f = reinterpret_cast<UsageFormatFrame*>(frame);
    const int32_t w = f->w, fw = f->fw, l = f->l;
    const int32_t we = w - fw;
    const int32_t n = call_integers<FP_LOG_ITERATIONS>(image, area, frame, w, fw);
    auto alf = callee_frame<AlphasFrame>(frame);
    alf.w = w;
    alf.fw = fw;
    // The alpha vector stays on the stack until the final pop.
    const Array alpha = IntegerArray::take(take_array(FP_LOG_ALPHAS(image, area, frame_bytes(alf)), alf)).v;
    // Stage-width variable initialised from the pool; released together with alpha at the end.
    auto* widths = static_cast<uint8_t*>(qel_spush(kStageWidthBytes));
    memcpy(widths, POOL(image, fp_log_latency_widths), kStageWidthBytes);

    auto gf = callee_frame<AlphaFrame>(frame);
    gf.w = w;
    gf.fw = fw;
    gf.alpha = alpha;
    const int32_t g = FP_LOG_GUARD_WIDTH(image, area, frame_bytes(gf));

    auto rf = callee_frame<RangeReductionFrame>(frame);
    rf.family = f->family;
    rf.l = l;
    rf.w = w;
    rf.fw = fw;
    rf.alpha = alpha;
    rf.n = n;
    // Range reduction works on fw + 1 bits, the fraction with its leading one.
    rf.x = fw + 1;
    const int32_t rr = FP_LOG_RANGE_REDUCTION(image, area, frame_bytes(rf));

    auto sf = callee_frame<SquarerFrame>(frame);
    sf.family = f->family;
    sf.l = l;
    sf.w = w;
    sf.fw = fw;
    // The squarer's trailing adder spans the exponent width plus the guard bits.
    sf.x = we + g;
    sf.alpha = alpha;
    sf.n = n;
    const int32_t sq = FP_LOG_SQUARER(image, area, frame_bytes(sf));

    // The shifter term is computed inline, as in FP_LOG_SHIFT_LEVELS with x = 2^6 - 1.
    const int32_t sh = (bits(image, area, frame, qel_vhdl_pow(2, 6) - 1 - 2) + 1) / 2;

    auto ff = callee_frame<FinalAdderFrame>(frame);
    ff.family = f->family;
    ff.l = l;
    ff.w = w;
    ff.fw = fw;
    // The final adder spans we + fw bits, which is the word width w.
    ff.x = we + (fw - 1) + 1;
    const int32_t fa = FP_LOG_FINAL_ADDER(image, area, frame_bytes(ff));

    auto ef = callee_frame<LogAdderFrame>(frame);
    ef.family = f->family;
    ef.l = 0;
    ef.x = we;
    const int32_t ea = FP_LOG_EXPONENT_ADDER(image, area, frame_bytes(ef));

    // One pop releases both pushes of this function, alpha first, then the stage widths, so no
    // other push may stay outstanding between them.
    qel_spop(kAlphaBytes + kStageWidthBytes);
    return 1 + rr + sq + sh + fa + ea + 1;
}
