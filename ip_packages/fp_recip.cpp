// Reciprocal and reciprocal square root: widths and latency (see fp_recip.h).
#include "ip_packages/fp_recip.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;

namespace {

int32_t recip_k(void* image, void* area, const uint8_t* caller, int32_t w, int32_t fw, int32_t op) {
    // The argument is passed to the exported function through an integer frame, so FP_RECIP_K's
    // report for an unknown operation also happens here.
    return call_integers<FP_RECIP_K>(image, area, caller, w, fw, op);
}

int32_t m_width(void* image, void* area, const uint8_t* caller, int32_t w, int32_t fw, int32_t op) {
    return call_integers<FP_RECIP_M_WIDTH>(image, area, caller, w, fw, op);
}

// 1 when the usage level asks for slices, else 0: the multiplier type, and
// the optimisation goal where the latency rules say so.
int32_t uses_slices(int32_t u) { return u != 0 ? 1 : 0; }

// A latency of the reciprocal path with the caller's family, usage level,
// format and operation number (the check flag false).
template <auto Fn>
int32_t part_latency(void* image, void* area, const uint8_t* caller, const RecipFrame& of) {
    auto f = callee_frame<RecipCheckFrame>(caller);
    f.family = of.family;
    f.u = of.u;
    f.w = of.w;
    f.fw = of.fw;
    // Every part latency called through here runs with the check flag false.
    f.check = 0;
    f.op = of.op;
    return Fn(image, area, frame_bytes(f));
}

// The multiplier latency ML(a, b, p, check) with the caller's family and usage level.
int32_t ml(void* image, void* area, const uint8_t* caller, const RecipCheckFrame& of, int32_t a, int32_t b,
           int32_t p) {
    // Any nonzero check value is passed to the multiplier latency as true.
    return multiplier_latency(image, area, caller, of.family, of.u, a, b, p, of.check != 0);
}

}  // namespace

// ---- Widths --------------------------------------------------------------------------------

VELTA_IP_FUNCTION(int32_t, FP_RECIP_K) {
    auto* f = reinterpret_cast<IntegersFrame<3>*>(frame);
    const int32_t w = f->p[0], fw = f->p[1], op = f->p[2];
    (void)area;
    // Single gives 7 and double gives 15 for the reciprocal or 14 for the square root. Other
    // formats give 0 with no report, while an unknown operation number is reported with its image
    // and gives 0.
    if (op == kRecipOp) return is_single(w, fw) ? 7 : is_double(w, fw) ? 15 : 0;
    if (op == kRecipSqrtOp) return is_single(w, fw) ? 7 : is_double(w, fw) ? 14 : 0;
    report_joined(image, SEV_ERROR, POOL_TEXT(image, fp_recip_k_text), integer_image(op));
    return 0;
}

VELTA_IP_FUNCTION(int32_t, FP_RECIP_M) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    // m is 3 for single and 7 for double; other formats give 0.
    return is_single(f->p[0], f->p[1]) ? 3 : is_double(f->p[0], f->p[1]) ? 7 : 0;
}

// k + 1 for the reciprocal, 4k for the reciprocal square root.
VELTA_IP_FUNCTION(int32_t, FP_RECIP_M_WIDTH) {
    auto* f = reinterpret_cast<IntegersFrame<3>*>(frame);
    const int32_t op = f->p[2];
    const int32_t k = recip_k(image, area, frame, f->p[0], f->p[1], op);
    // For example, a double reciprocal has k 15, so 16, and a double square root has k 14, so 56.
    if (op == kRecipOp) return k + 1;
    if (op == kRecipSqrtOp) return 4 * k;
    // recip_k has already reported an unknown operation, so such a number is reported twice.
    report_joined(image, SEV_ERROR, POOL_TEXT(image, fp_recip_m_width_text), integer_image(op));
    return 0;
}

VELTA_IP_FUNCTION(int32_t, FP_RECIP_SQRT_DELAY_ADJUST) {
    (void)image, (void)area;
    return reinterpret_cast<IntegersFrame<1>*>(frame)->p[0] == kRecipSqrtOp ? 1 : 0;
}

// (op, k, mw): k - 2 for the reciprocal, mw for the reciprocal square root.
VELTA_IP_FUNCTION(int32_t, FP_RECIP_ALIGNMENT) {
    (void)area;
    auto* f = reinterpret_cast<IntegersFrame<3>*>(frame);
    // For example, a double reciprocal with k 15 gives 13.
    if (f->p[0] == kRecipOp) return f->p[1] - 2;
    if (f->p[0] == kRecipSqrtOp) return f->p[2];
    report_joined(image, SEV_ERROR, POOL_TEXT(image, fp_recip_alignment_text), integer_image(f->p[0]));
    return 0;
}

// (op, a, b, c, d): a + b + c + 1 for the reciprocal, a + d for the square root.
VELTA_IP_FUNCTION(int32_t, FP_RECIP_ADD_WIDTH) {
    (void)area;
    auto* f = reinterpret_cast<IntegersFrame<5>*>(frame);
    // The square root ignores b and c.
    if (f->p[0] == kRecipOp) return f->p[1] + f->p[2] + f->p[3] + 1;
    if (f->p[0] == kRecipSqrtOp) return f->p[1] + f->p[4];
    report_joined(image, SEV_ERROR, POOL_TEXT(image, fp_recip_add_width_text), integer_image(f->p[0]));
    return 0;
}

VELTA_IP_FUNCTION(int32_t, FP_RECIPSQRT_MSBS_WIDTH) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<3>*>(frame);
    // The width is 9 only for a double square root and 0 otherwise; FP_RECIPSQRT_EST_WIDTH below
    // follows the same rule with 17.
    return is_double(f->p[0], f->p[1]) && f->p[2] == kRecipSqrtOp ? 9 : 0;
}

VELTA_IP_FUNCTION(int32_t, FP_RECIPSQRT_EST_WIDTH) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<3>*>(frame);
    return is_double(f->p[0], f->p[1]) && f->p[2] == kRecipSqrtOp ? 17 : 0;
}

// The eleven multipliers of the double-precision square-root chain.
VELTA_IP_FUNCTION(void*, FP_RECIPSQRT_WIDTHS) {
    auto* f = reinterpret_cast<IntegersFrame<3>*>(frame);
    const int32_t w = f->p[0], fw = f->p[1], op = f->p[2];
    return build_record<SqrtWidths>(POOL(image, fp_recip_sqrt_widths), [&](SqrtWidths& r) {
        // est is 17 only for a double square root, so multiplier[0] is then 18 by 18. In other
        // cases the record is still built, with est 0.
        const int32_t est = call_integers<FP_RECIPSQRT_EST_WIDTH>(image, area, frame, w, fw, op);
        const int32_t k = recip_k(image, area, frame, w, fw, op);
        const int32_t mw = m_width(image, area, frame, w, fw, op);
        (void)call_integers<FP_RECIPSQRT_MSBS_WIDTH>(image, area, frame, w, fw, op);
        r.multiplier[0] = {est + 1, est + 1, 35};
        r.multiplier[1] = {25, k + 2, 41};
        r.multiplier[2] = {25, est + 1, 1};
        r.multiplier[3] = {35, 35, 1};
        r.multiplier[4] = {69, k + 2, 85};
        r.multiplier[5] = {73, 35, 1};
        r.multiplier[6] = {59, 59, 119};
        r.multiplier[7] = {73, k + 2, 89};
        r.multiplier[8] = {59, 59, 119};
        r.multiplier[9] = {59, k + 2, 76};
        // With a double square root's mw of 56, the last multiplier is 57 by 57 with a product
        // width of 114.
        r.multiplier[10] = {57, mw + 1, mw + 57 + 1};
    });
}

// ---- Latencies -------------------------------------------------------------------------------

// The initial estimate's (2m + 4) x (2m + 3) unsigned multiplier, plus 1.
VELTA_IP_FUNCTION(int32_t, FP_RECIP_ESTIMATE_LATENCY) {
    auto* f = reinterpret_cast<RecipFrame*>(frame);
    const int32_t k = recip_k(image, area, frame, f->w, f->fw, f->op);
    const int32_t m = call_integers<FP_RECIP_M>(image, area, frame, f->w, f->fw);
    const int32_t uf = uses_slices(f->u);
    // k + (2m - k + 3) + 1 reduces to 2m + 4. For example, double gives m 7, so an 18 by 17
    // generator, plus 1 register.
    return generator_latency(image, frame, f->family, k + (2 * m - k + 3) + 1, 1, 2 * m + 3, 1, uf, uf) + 1;
}

VELTA_IP_FUNCTION(int32_t, FP_RECIP_TABLE_LATENCY) {
    auto* f = reinterpret_cast<RecipFrame*>(frame);
    const int32_t k = recip_k(image, area, frame, f->w, f->fw, f->op);
    auto ef = same_arguments(frame, *f);
    const int32_t e = FP_RECIP_ESTIMATE_LATENCY(image, area, frame_bytes(ef));
    const int32_t uf = uses_slices(f->u);
    const int32_t l1 = generator_latency(image, frame, f->family, k + 1, 1, k + 1, 1, uf, uf);
    // The second generator passes the slices flag only in its first slot.
    const int32_t l2 = generator_latency(image, frame, f->family, k + 3, 0, k + 2, 0, uf, 0);
    // The result is both generator latencies, a register after each, and the estimate's latency.
    return l1 + 1 + l2 + 1 + e;
}

// The eleven multipliers of the width record for double precision with the
// square root, plus 3; 0 otherwise.
VELTA_IP_FUNCTION(int32_t, FP_RECIPSQRT_CHAIN_LATENCY) {
    auto* f = reinterpret_cast<RecipCheckFrame*>(frame);
    SqrtWidths* r =
        take_into_scratch<SqrtWidths>(call_integers<FP_RECIPSQRT_WIDTHS>(image, area, frame, f->w, f->fw, f->op));
    int32_t result = 0;
    // Only a double square root sums the chain; every other case returns 0 after the widths have
    // still been computed.
    if (f->op == kRecipSqrtOp && is_double(f->w, f->fw)) {
        int32_t l[kSqrtMultipliers];
        for (uint32_t i = 0; i < kSqrtMultipliers; ++i) {
            const MultiplierWidths& m = r->multiplier[i];
            l[i] = ml(image, area, frame, *f, m.first, m.second, m.product);
        }
        result = 2 + (l[0] + l[1] + l[2]) + (l[3] + l[4] + l[5]) + (l[6] + l[7] + l[8]) + l[9] + l[10] + 1;
    }
    qel_spop(sizeof(SqrtWidths));
    return result;
}

VELTA_IP_FUNCTION(int32_t, FP_RECIP_CORRECTION_LATENCY) {
    auto* f = reinterpret_cast<RecipCheckFrame*>(frame);
    const int32_t k = recip_k(image, area, frame, f->w, f->fw, f->op);
    // For example, fw 53 with k 15 gives a 54 by 17 multiplier with a 71-bit product.
    return ml(image, area, frame, *f, f->fw + 1, k + 2, f->fw + k + 3);
}

// Three multipliers, plus 1, plus 1 more for the square root. An operation
// number other than 23 or 31 leaves the three at INTEGER'LEFT.
VELTA_IP_FUNCTION(int32_t, FP_RECIP_REFINEMENT_LATENCY) {
    auto* f = reinterpret_cast<RecipCheckFrame*>(frame);
    const int32_t k = recip_k(image, area, frame, f->w, f->fw, f->op);
    const int32_t t = f->op == kRecipSqrtOp ? 1 : 0;
    int32_t l1 = kIntegerLeft, l2 = kIntegerLeft, l3 = kIntegerLeft;
    if (f->op == kRecipOp) {
        l1 = ml(image, area, frame, *f, k + 2, k + 1, 2 * k + 3);
        l2 = ml(image, area, frame, *f, k + 2, k + 1, 3 * k + 1);
        l3 = ml(image, area, frame, *f, k + 1, k + 1, 3 * k + 2);
    } else if (f->op == kRecipSqrtOp) {
        // The square root's first stage is a generator latency rather than a multiplier latency,
        // with its last argument fixed at 1.
        l1 = generator_latency(image, frame, f->family, k + 1, 0, k + 1, 0, uses_slices(f->u), 1);
        l2 = ml(image, area, frame, *f, k + 3, k + 1, 3 * k + 3);
        l3 = ml(image, area, frame, *f, k + 4, k + 1, 3 * k + 5);
    }
    // t adds one cycle for the square root only.
    return l1 + l2 + l3 + 1 + t;
}

VELTA_IP_FUNCTION(int32_t, FP_RECIP_POST_LATENCY) {
    auto* f = reinterpret_cast<RecipCheckFrame*>(frame);
    const int32_t op = f->op, fw = f->fw;
    const int32_t k = recip_k(image, area, frame, f->w, fw, op);
    const int32_t mw = m_width(image, area, frame, f->w, fw, op);
    const int32_t a = call_integers<FP_RECIP_ALIGNMENT>(image, area, frame, op, k, mw);
    const int32_t aw =
        call_integers<FP_RECIP_ADD_WIDTH>(image, area, frame, op, mw + 1, fw - k - 1, 4 * k - fw + a + 2, a);
    if (op == kRecipOp) return ml(image, area, frame, *f, 3 * k + 2, mw + 1, aw);
    // The square root puts the two operand widths in the opposite order from the reciprocal.
    if (op == kRecipSqrtOp) return ml(image, area, frame, *f, mw + 1, 3 * k + 2, aw);
    report_joined(image, SEV_ERROR, POOL_TEXT(image, fp_recip_post_text), integer_image(op));
    return 0;
}

VELTA_IP_FUNCTION(int32_t, FP_RECIP_OUTPUT_LATENCY) {
    (void)image, (void)area, (void)frame;
    // The output stage is always one register.
    return 1;
}

// Table stage + correction + refinement (stretched to the square-root
// chain's length when that is longer) + post-processing + output stage.
VELTA_IP_FUNCTION(int32_t, FP_RECIP_LATENCY) {
    auto* f = reinterpret_cast<RecipFrame*>(frame);
    auto t = same_arguments(frame, *f);
    const int32_t lt = FP_RECIP_TABLE_LATENCY(image, area, frame_bytes(t));
    // The chain latency is nonzero only for a double square root, so the stretch below changes
    // nothing otherwise.
    const int32_t ls = part_latency<FP_RECIPSQRT_CHAIN_LATENCY>(image, area, frame, *f);
    const int32_t lc = part_latency<FP_RECIP_CORRECTION_LATENCY>(image, area, frame, *f);
    int32_t lr = part_latency<FP_RECIP_REFINEMENT_LATENCY>(image, area, frame, *f);
    // When correction plus refinement is shorter than the chain, refinement is raised so that the
    // two together equal the chain. For example, lc 5, lr 10 and ls 20 give lr 15.
    if (lc + lr < ls) lr = ls - lc;
    const int32_t lp = part_latency<FP_RECIP_POST_LATENCY>(image, area, frame, *f);
    // This is the same constant 1 that FP_RECIP_OUTPUT_LATENCY returns, used here without calling
    // it.
    const int32_t lo = 1;
    return lt + lc + lr + lp + lo;
}
