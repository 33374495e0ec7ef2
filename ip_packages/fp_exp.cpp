// Exponential sizing and latency (see fp_exp.h).
#include "ip_packages/fp_exp.h"

#include "ip_packages/basic_ip.h"
#include "ip_packages/fp_latency.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;

namespace {

// The stage and delay functions below tell the two precisions apart only by a constants record's
// frac_width.
constexpr int32_t kSingleFraction = 23;  // stored fraction bits of single precision
constexpr int32_t kDoubleFraction = 52;

// The builder's arguments (exp_width, frac_width, a_bits, guard_bits) of
// single and double precision.
constexpr int32_t kSingleArguments[4] = {8, 23, 10, 3};
constexpr int32_t kDoubleArguments[4] = {11, 52, 9, 4};

// The four entries go in array order, which must match the p[0..3] order that FP_EXP_CONSTANTS
// reads.
void* constants_of(void* image, void* area, const uint8_t* caller, const int32_t (&a)[4]) {
    return call_integers<FP_EXP_CONSTANTS>(image, area, caller, a[0], a[1], a[2], a[3]);
}

// The latency lookups of the small floating-point latency package.
template <auto Fn>
int32_t lookup(void* image, const uint8_t* caller, int32_t f, const Array& name, int32_t u) {
    // Fn gets the fp_latency package's area, not the caller's.
    auto l = callee_frame<fp_latency::LookupFrame>(caller);
    l.fw = f;
    l.key = name;
    l.level = u;
    return Fn(image, package_area(image, ::layout::packages::fp_latency), frame_bytes(l));
}

// A stage name of the literal pool as a string (1 to n).
Array pool_name(const uint8_t* data, uint32_t length) {
    // Array takes a mutable pointer, hence the const_cast; the range runs from 1 to the literal's
    // length.
    return {const_cast<uint8_t*>(data), upto(1, static_cast<int32_t>(length))};
}

// The two flags become the kernel's boolean bytes; family and usage level come from the stage
// frame.
int32_t table_latency(void* image, void* area, const uint8_t* caller, const ExpStagesFrame& of, const Array& name,
                      int32_t f, bool b1, bool b2) {
    auto t = callee_frame<ExpTableFrame>(caller);
    t.family = of.family;
    t.l = of.l;
    t.name = name;
    t.f = f;
    t.b1 = boolean(b1);
    t.b2 = boolean(b2);
    return FP_EXP_TABLE_LATENCY(image, area, frame_bytes(t));
}

}  // namespace

// Seventeen fixed-point formats on one binary point, from the exponent and
// fraction widths, the table address bits a and the guard bits b.
VELTA_IP_FUNCTION(void*, FP_EXP_CONSTANTS) {
    (void)area;
    auto* f = reinterpret_cast<IntegersFrame<4>*>(frame);
    const int32_t e = f->p[0], fr = f->p[1], a = f->p[2], b = f->p[3];
    // k is the fraction plus guard bits: 23 + 3 = 26 for single precision, 52 + 4 = 56 for double.
    const int32_t k = fr + b;
    return build_record<ExpConstants>(POOL(image, fp_exp_constants), [&](ExpConstants& r) {
        r.exp_width = e;
        r.frac_width = fr;
        r.a_bits = a;
        r.guard_bits = b;
        FixedFormat* q = r.formats;
        // Formats are set in index order because format 5 reads formats 0 and 3 and takes the
        // larger of each field; for single precision (7, 26) and (8, 26) give (8, 26).
        auto set = [&](int n, int32_t int_bits, int32_t frac_bits) {
            q[n].int_bits = int_bits;
            q[n].frac_bits = frac_bits;
        };
        set(0, e - 1, k);
        set(1, e - 1, b);
        set(2, e, 0);
        set(3, e, k);
        set(4, 0, k);
        set(5, max_of(q[0].int_bits, q[3].int_bits), max_of(q[0].frac_bits, q[3].frac_bits));
        set(6, 0, a);
        set(7, -a, k);
        set(8, -a, k - a);
        set(9, 1, k);
        set(10, -2 * a, k);
        set(11, 1 - a, k);
        set(12, 1, k - a);
        set(13, 1 - a, k);
        set(14, 2 - a, k + (k - a));
        set(15, 1, k);
        set(16, 1, fr + 2);
        // For single precision the largest is format 14's 26 + (26 - 10) = 42 fraction bits;
        // starting at 0 keeps max_frac non-negative.
        r.max_frac = 0;
        for (FixedFormat& x : r.formats) {
            if (x.frac_bits > r.max_frac) r.max_frac = x.frac_bits;
        }
        // This loop needs the final max_frac, since msb and lsb count from a bit 0 lying max_frac
        // bits below the binary point: single-precision format 0 gets width 33, msb 7 + 42 - 1 =
        // 48 and lsb 42 - 26 = 16.
        for (FixedFormat& x : r.formats) {
            x.width = x.int_bits + x.frac_bits;
            x.msb = x.int_bits + r.max_frac - 1;
            x.lsb = r.max_frac - x.frac_bits;
        }
    });
}

// Its own arguments are not read; the frame only anchors the nested call's frame.
VELTA_IP_FUNCTION(void*, FP_EXP_CONSTANTS_SINGLE) { return constants_of(image, area, frame, kSingleArguments); }

VELTA_IP_FUNCTION(void*, FP_EXP_CONSTANTS_DOUBLE) { return constants_of(image, area, frame, kDoubleArguments); }

// The constants of single or double precision; any other format is
// reported and gets the default record.
VELTA_IP_FUNCTION(void*, FP_EXP_CONSTS) {
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    const int32_t w = f->p[0], fw = f->p[1];
    // pushed counts the default record from the start, so the final pop frees it on both paths.
    auto* fallback = scratch_record<ExpConstants>(POOL(image, fp_exp_default));
    const ExpConstants* result = fallback;
    uint32_t pushed = sizeof(ExpConstants);
    // A supported format stacks its own record on the default; an unsupported one keeps the
    // default, which the pool fills with the single-precision values.
    if (is_single(w, fw) || is_double(w, fw)) {
        result = take_into_scratch<ExpConstants>(
            constants_of(image, area, frame, is_single(w, fw) ? kSingleArguments : kDoubleArguments));
        pushed += sizeof(ExpConstants);
    } else {
        report_joined(image, SEV_ERROR, POOL_TEXT(image, fp_exp_format_text), integer_image(w),
                      POOL_TEXT(image, fp_exp_fraction_text), integer_image(fw));
    }
    // The copy to the data stack must come before the pop, as result points into the scratch
    // records that the pop releases.
    void* out = qel_dpush(sizeof(ExpConstants));
    memcpy(out, result, sizeof(ExpConstants));
    qel_spop(pushed);
    return out;
}

// The widths of the double-precision stage's multipliers, position by
// position from (e, f, a, b) and the positions before.
VELTA_IP_FUNCTION(void*, FP_EXP_WIDTHS) {
    (void)area;
    auto* f = reinterpret_cast<IntegersFrame<4>*>(frame);
    const int32_t e = f->p[0], fr = f->p[1], a = f->p[2], b = f->p[3];
    const int32_t k = fr + b;
    return build_record<ExpWidths>(POOL(image, fp_exp_widths), [&](ExpWidths& r) {
        int32_t* p = r.p;
        // Writes only the first byte of slot n; the slot's other bytes stay as they were.
        auto enumeration = [&](int n, uint8_t v) { reinterpret_cast<uint8_t*>(&p[n])[0] = v; };
        p[0] = e;
        p[1] = fr;
        p[2] = a;
        p[3] = b;
        // Each position reads only (e, f, a, b) and earlier positions, so the order must stay; for
        // double precision (11, 52, 9, 4) k = 56, p[4] = 38 and p[6] = 29.
        p[4] = k - 2 * a;
        p[5] = a;
        p[6] = k - 3 * a;
        p[7] = 22;
        p[8] = 1;
        enumeration(9, 2);
        p[10] = 23;
        p[11] = 33;
        p[12] = 1;
        p[13] = 32;
        p[14] = p[11] + p[12] - 32;
        enumeration(15, 2);
        p[16] = 36;
        p[17] = 2;
        p[18] = 40;
        enumeration(19, 2);
        // For a = 9 these are 40, 49 and 57.
        p[20] = p[10] + 2 * a - 1;
        p[21] = p[13] + 2 * a - 1;
        p[22] = p[18] + 2 * a - 1;
        p[23] = k - 2 * a;
        p[24] = 4;
        // Double precision: p[25] = 29 - 4 + 1 = 26, p[26] = 34, p[27] = 74 and p[28] = 49.
        p[25] = p[6] - p[24] + 1;
        p[26] = p[23] - p[24];
        p[27] = p[26] + p[20];
        p[28] = p[25] + p[10];
        p[29] = p[21];
        p[30] = p[13] + 1;
        p[31] = p[27] - p[21];
        p[32] = p[28] - 1 - p[31];
        p[33] = p[6] + 1;
        p[34] = p[23] + p[29];
        p[35] = p[33] + p[30];
        p[36] = p[34] - p[22];
        p[37] = p[35] - 1 - p[36];
        p[38] = p[22];
        p[39] = p[18] + 1;
        p[40] = k;
        p[41] = p[38] - p[40];
        p[42] = p[39] - p[41];
        // Double precision: p[43] = 74 - 49 = 25, p[44] = 87 - 57 = 30, p[45] = 58 and p[46] = 71.
        p[43] = p[27] - p[21];
        p[44] = p[34] - p[22];
        p[45] = p[13] + p[43] + 1;
        p[46] = p[18] + p[44] + 1;
    });
}

// V(1) + V(2) + V(3) + V(4) + max(V(5), V(6)) + V(7) + ... + V(12).
VELTA_IP_FUNCTION(int32_t, FP_EXP_LATENCY) {
    auto* f = reinterpret_cast<ExpLatencyFrame*>(frame);
    auto s = callee_frame<ExpStagesFrame>(frame);
    s.family = f->family;
    s.l = f->l;
    s.x = f->x;
    s.w = f->w;
    s.fw = f->fw;
    // v owns the returned vector until the release, after the sum is read.
    const IntegerArray v = IntegerArray::take(take_array(FP_EXP_STAGES(image, area, frame_bytes(s)), s));
    int32_t latency = v[1] + v[2] + v[3] + v[4] + max_of(v[5], v[6]);
    for (int32_t i = 7; i <= 12; ++i) latency += v[i];
    v.release();
    return latency;
}

VELTA_IP_FUNCTION(void*, FP_EXP_STAGES) {
    auto* f = reinterpret_cast<ExpStagesFrame*>(frame);
    const int32_t l = f->l;
    // An unsupported (w, fw) is reported and then timed on the default record's single-precision
    // formats.
    const ExpConstants* q =
        take_into_scratch<ExpConstants>(call_integers<FP_EXP_CONSTS>(image, area, frame, f->w, f->fw));
    // The vector sits above the constants record; the final pop releases both once return_array
    // has produced the result.
    auto* v = static_cast<int32_t*>(qel_spush(kExpStageBytes));
    memcpy(v, POOL(image, fp_exp_stage_vector), kExpStageBytes);
    const FixedFormat* qf = q->formats;

    v[0] = 2;
    v[1] = two_distance_levels(image, area, frame, f->fw + 1, qf[0].width) + 3;
    // The two table stages differ in name and b2; setting b2 makes FP_EXP_TABLE_LATENCY compare
    // against six - 2 instead of six - 1.
    v[2] = table_latency(image, area, frame, *f, pool_name(POOL(image, fp_exp_lut_name), ::layout::literal_size::fp_exp_lut_name),
                         q->frac_width, false, false);
    v[3] = table_latency(image, area, frame, *f, pool_name(POOL(image, fp_exp_zm1_name), ::layout::literal_size::fp_exp_zm1_name),
                         q->frac_width, false, true);
    v[4] = adder_latency(l, qf[5].width);
    v[5] = f->x != 0 || !fabric_adders(l) ? 2 : 1;

    auto ef = callee_frame<E2zFrame>(frame);
    ef.family = f->family;
    ef.l = l;
    ef.e = q->exp_width;
    ef.f = q->frac_width;
    ef.b = q->guard_bits;
    ef.a = q->a_bits;
    // Set only for a double-precision record with exp_select non-zero; it raises the delay's base
    // from 1 to 2.
    ef.d = boolean(f->x != 0 && q->frac_width == kDoubleFraction);
    v[6] = FP_EXP_E2ZMZM1_DELAY(image, area, frame_bytes(ef));

    // The fixed values hold only for single precision at a non-zero level; single precision at
    // level 0 and double precision take the adder and multiplier path.
    if (q->frac_width == kSingleFraction && l != 0) {
        v[7] = 4;
        v[8] = 0;
        v[9] = 0;
    } else {
        v[7] = adder_latency(l, qf[11].width);
        // Single precision: formats 11 and 12 are 17 bits, so an 18 by 18 multiplier, with span 42
        // - 0 + 2 = 44 from format 9's msb and format 14's lsb.
        v[8] = multiplier_latency(image, area, frame, f->family, l, qf[11].width + 1, qf[12].width + 1,
                                  qf[9].msb - qf[14].lsb + 2, false);
        v[9] = 0;
    }

    // The adder-stage record comes back on the data stack and is popped once its delay is read,
    // with fw one below format 16's width (25 for single precision).
    auto* adder = static_cast<AdderStage*>(call_integers<FP_EXP_ADDER_STAGE>(image, area, frame, l));
    auto df = callee_frame<AdderDelayFrame>(frame);
    df.record = adder;
    df.fw = qf[16].width - 1;
    v[10] = FP_CONFIG_ADDER_DELAY(image, area, frame_bytes(df));
    qel_dpop(sizeof(AdderStage));

    // Level 0 over one more bit than format 2: 8 + 1 = 9 bits for single precision.
    v[11] = adder_latency(0, qf[2].width + 1);
    v[12] = 1;

    void* out = return_array(f->result_range, kExpStageRange, reinterpret_cast<uint8_t*>(v), kExpStageBytes);
    qel_spop(sizeof(ExpConstants) + kExpStageBytes);
    return out;
}

// A table stage: c lookups of an adder of d bits each, then a register where
// the lookups or the usage level ask for one.
VELTA_IP_FUNCTION(int32_t, FP_EXP_TABLE_LATENCY) {
    auto* f = reinterpret_cast<ExpTableFrame*>(frame);
    (void)area;
    // All three lookups use level 0; only the adder latency uses the frame's level.
    const int32_t c = lookup<FP_LATENCY_THIRD>(image, frame, f->f, f->name, 0);
    const int32_t d = lookup<FP_LATENCY_FIRST>(image, frame, f->f, f->name, 0);
    const int32_t ad = adder_latency(f->l, d);
    // six is 6 only when BASIC_IP_SIX_NAMES answers 1 for the family, else 0.
    const int32_t six = basic_ip::family_test<BASIC_IP_SIX_NAMES>(image, frame, f->family) == 1 ? 6 : 0;
    const int32_t r = c * ad;
    if (f->b1 != 0) return r + 2;
    const int32_t t = f->b2 != 0 ? 2 : 1;
    const int32_t v = lookup<FP_LATENCY_SECOND>(image, frame, f->f, f->name, 0);
    // With six = 0 and b2 clear, any v above -1 adds the cycle; with six = 6 and b2 set, any v
    // above 4 does.
    return v > six - t || !fabric_adders(f->l) ? r + 1 : r;
}

VELTA_IP_FUNCTION(int32_t, FP_EXP_E2A_DELAY) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<ExpDelayFrame*>(frame);
    return f->b1 != 0 || f->b2 != 0 ? 2 : 1;
}

// 1 or 2 cycles, plus for double precision the two multipliers of the
// width record.
VELTA_IP_FUNCTION(int32_t, FP_EXP_E2ZMZM1_DELAY) {
    auto* f = reinterpret_cast<E2zFrame*>(frame);
    // The width record is pushed whatever the precision, and the pop at the end releases it on
    // every path.
    auto* w = scratch_record<ExpWidths>(POOL(image, fp_exp_e2z_widths));
    const int32_t base = f->d != 0 ? 2 : 1;
    int32_t delay = 0;
    // A fraction width of neither 23 nor 52 leaves the delay at 0.
    if (f->f == kSingleFraction) {
        delay = base;
    } else if (f->f == kDoubleFraction) {
        *w = take_record<ExpWidths>(call_integers<FP_EXP_WIDTHS>(image, area, frame, f->e, f->f, f->a, f->b));
        const int32_t* p = w->p;
        // Double precision: a 26 by 23 multiplier with span 32 + 25 = 57, and a 33 by 30
        // multiplier with span 40 + 30 = 70.
        delay = base + multiplier_latency(image, area, frame, f->family, f->l, p[25], p[10], p[13] + p[43], false) +
                multiplier_latency(image, area, frame, f->family, f->l, p[30], p[33], p[18] + p[44], false);
    }
    qel_spop(sizeof(ExpWidths));
    return delay;
}

// Slices at usage levels 2 and 3; never general logic; the other fields as
// the record's constant holds them.
VELTA_IP_FUNCTION(void*, FP_EXP_ADDER_STAGE) {
    (void)area;
    const int32_t l = reinterpret_cast<IntegersFrame<1>*>(frame)->p[0];
    return build_record<AdderStage>(POOL(image, fp_exp_adder_stage), [&](AdderStage& r) {
        // Every other level leaves dsp 0; fabric is 0 at every level.
        r.dsp = boolean(l == 2 || l == 3);
        r.fabric = 0;
    });
}
