// Fused multiply-add and accumulator latency (see fp_fma.h).
#include "ip_packages/fp_fma.h"

#include "ip_packages/basic_ip.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;

namespace {

// ceil(a / b) as the quotient truncated toward zero, plus 1 when the
// kernel's a mod b is not 0.
int32_t ceil_div(int32_t a, int32_t b) {
    // For a of 0 or more and b above 0 this is ceil(a / b): a = 7, b = 3 gives 2 + 1 = 3, while a
    // = 6 gives 2.
    const int32_t q = div_trunc(a, b);
    return mod_vhdl(a, b) != 0 ? q + 1 : q;
}

}  // namespace

// 1 for a fabric or special stage, else 3 for a slice stage, else 2.
VELTA_IP_FUNCTION(int32_t, FP_FMA_DELAY) {
    (void)image, (void)area;
    const AdderStage* r = reinterpret_cast<AdderDelayFrame*>(frame)->record;
    // A fabric or special flag wins over the slice flag.
    if (r->fabric == 1 || r->special == 1) return 1;
    return r->dsp == 1 ? 3 : 2;
}

// The adder-stage record with width class 2 to start with and the FMA delay rule.
VELTA_IP_FUNCTION(void*, FP_FMA_ADDER_STAGE) {
    auto* f = reinterpret_cast<AdderStageFrame*>(frame);
    return build_record<AdderStage>(POOL(image, fp_fma_adder_stage), [&](AdderStage& r) {
        // The fields are filled before the delay because FP_FMA_DELAY reads them through a pointer
        // to the record still being built.
        adder_stage_fields(image, frame, *f, r, AdderWidthClass::Two);
        auto d = callee_frame<AdderDelayFrame>(frame);
        d.record = &r;
        d.fw = f->fw;
        r.delay = FP_FMA_DELAY(image, area, frame_bytes(d));
    });
}

VELTA_IP_FUNCTION(uint8_t, FP_FMA_ABOVE_ONE) {
    (void)image, (void)area;
    return boolean(reinterpret_cast<IntegersFrame<1>*>(frame)->p[0] > 1);
}

// Slices for the adder: usage level above 1 on a family of generation 1 or 2.
VELTA_IP_FUNCTION(uint8_t, FP_FMA_SLICES) {
    (void)area;
    auto* f = reinterpret_cast<FmaSlicesFrame*>(frame);
    // Levels 0 and 1 never use slices, whatever the family.
    if (f->l <= 1) return 0;
    return boolean(basic_ip::generation(image, frame, f->family) > 0);
}

VELTA_IP_FUNCTION(int32_t, FP_FMA_ADDER_CLASS) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    const int32_t u = f->p[0], fr = f->p[1];
    // From level 2 up, more than 72 fraction bits give 4, else 3; below, 16 or more fraction bits
    // give 2, else 1, so a 47-bit fraction at level 0 gets 2.
    if (u >= 2) return fr > 72 ? 4 : 3;
    return fr + 2 >= 18 ? 2 : 1;
}

// The add/subtract latency's shape over the widened format (ww, wf).
VELTA_IP_FUNCTION(int32_t, FP_FMA_ADDER_LATENCY) {
    auto* f = reinterpret_cast<FmaAdderFrame*>(frame);
    // The three local records go on the scratch stack and are freed together after the sum.
    auto* s = scratch_record<Normaliser>(POOL(image, fp_fma_normaliser));
    auto* n = scratch_record<Shifter>(POOL(image, fp_fma_shifter));
    auto* r = scratch_record<AdderStage>(POOL(image, fp_fma_adder_record));

    auto sf = callee_frame<FmaSlicesFrame>(frame);
    sf.family = f->family;
    sf.l = f->l;
    const bool dsp = FP_FMA_SLICES(image, area, frame_bytes(sf)) == 1;
    // Without slices the adder record and the adder class both see level 0, whatever L is.
    const int32_t u = dsp ? f->l : 0;

    auto rf = callee_frame<AdderStageFrame>(frame);
    rf.p1 = 0;
    rf.p2 = 1;
    rf.p3 = 1;
    rf.family = f->family;
    rf.u = u;
    rf.w = f->ww;
    rf.fw = f->wf;
    *r = take_record<AdderStage>(FP_FMA_ADDER_STAGE(image, area, frame_bytes(rf)));
    const int32_t m = r->dsp == 1 ? 1 : 2;
    normaliser(image, area, frame, f->wf + 3, m, *s);
    shifter(image, area, frame, f->wf, f->wf + 2, f->wf + 2, 2, *n);

    const int32_t latency =
        2 + n->levels + call_integers<FP_FMA_ADDER_CLASS>(image, area, frame, u, f->wf) + s->first_stages + r->delay + 1;
    qel_spop(sizeof(Normaliser) + sizeof(Shifter) + sizeof(AdderStage));
    return latency;
}

VELTA_IP_FUNCTION(int32_t, FP_FMA_SPAN) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return f->p[0] - f->p[1] + 1;
}

VELTA_IP_FUNCTION(int32_t, FP_FMA_PRODUCT_FRACTION) {
    (void)image, (void)area;
    // The first argument is ignored; fw = 24 gives 47.
    return 2 * reinterpret_cast<IntegersFrame<2>*>(frame)->p[1] - 1;
}

// The fw x fw unsigned product.
VELTA_IP_FUNCTION(int32_t, FP_FMA_MULTIPLIER_LATENCY) {
    (void)area;
    auto* f = reinterpret_cast<UsageFormatFrame*>(frame);
    // The pipelining flag is 1 at any non-zero level.
    return generator_latency(image, frame, f->family, f->fw, 1, f->fw, 1, f->l != 0 ? 1 : 0, 1);
}

VELTA_IP_FUNCTION(int32_t, FP_FMA_ADDER_LATENCY_OF) {
    // Forwards its own six arguments unchanged to the adder latency.
    auto a = same_arguments(frame, *reinterpret_cast<FmaAdderFrame*>(frame));
    return FP_FMA_ADDER_LATENCY(image, area, frame_bytes(a));
}

// The multiplier, then the adder on the product's format (w + fw, 2fw - 1).
VELTA_IP_FUNCTION(int32_t, FP_FMA_LATENCY) {
    auto* f = reinterpret_cast<UsageFormatFrame*>(frame);
    auto mf = same_arguments(frame, *f);
    const int32_t mul = FP_FMA_MULTIPLIER_LATENCY(image, area, frame_bytes(mf));
    // For w = 32, fw = 24: we1 = 9, wf = 47 and ww = 56; p and q carry w and fw along.
    const int32_t we1 = f->w - f->fw + 1;
    const int32_t wf = 2 * f->fw - 1;
    auto af = callee_frame<FmaAdderFrame>(frame);
    af.family = f->family;
    af.l = f->l;
    af.ww = wf + we1;
    af.wf = wf;
    af.p = f->w;
    af.q = f->fw;
    return FP_FMA_ADDER_LATENCY(image, area, frame_bytes(af)) + mul;
}

// The accumulator's four fixed-point formats on one binary point and the
// segmentation of its register.
VELTA_IP_FUNCTION(void*, FP_ACC_SEGMENTS) {
    (void)area;
    auto* f = reinterpret_cast<SegmentFrame*>(frame);
    // For rw = 32, rfw = 24 the bias is 2^7 - 1 = 127.
    const int32_t bias = qel_vhdl_pow(2, f->rw - f->rfw - 1) - 1;
    return build_record<Segments>(POOL(image, fp_acc_segments), [&](Segments& r) {
        // The failure report does not stop the build; the formats are still derived.
        if (f->im > f->am) VELTA_IP_REPORT(image, fp_acc_msb_text, SEV_FAILURE);
        FixedFormat* q = r.formats;
        q[0].msb = f->im;
        // Format 0 always reaches bit 0, even when lsb lies above it.
        q[0].lsb = min_of(0, f->lsb);
        q[1].msb = f->im;
        q[1].lsb = f->lsb;
        q[2].msb = f->am + 2;
        q[2].lsb = f->lsb;
        // Format 3 is clipped by the bias; with bias 127 and rfw 24 its lsb is at least 2 - 127 -
        // 24 = -149.
        q[3].msb = min_of(f->am + 1, bias);
        q[3].lsb = max_of(f->lsb, 2 - bias - f->rfw);
        r.max_frac = 0;
        // Widths and fraction bits come from the unshifted positions; the second loop then lifts
        // every format by max_frac so the lowest lsb is 0. With im 10, am 20 and lsb -30, format 2
        // spans 22 down to -30, 53 bits, and after the shift by 30 runs from 52 down to 0.
        for (FixedFormat& x : r.formats) {
            x.width = x.msb + 1 - x.lsb;
            x.frac_bits = -x.lsb;
            if (x.frac_bits > r.max_frac) r.max_frac = x.frac_bits;
        }
        for (FixedFormat& x : r.formats) {
            x.msb = x.msb + r.max_frac;
            x.lsb = x.lsb + r.max_frac;
        }
        // Level 0 in mode 2 keeps the whole format 2 register as a single segment.
        if (f->l == 0 && f->o == 2) {
            r.segments = 1;
            r.segment_width = q[2].width;
            r.segment_delay = 1;
        } else {
            r.segment_width = f->l != 0 ? 48 : max_of(f->rfw, 16);
            r.segment_delay = f->l != 0 ? 3 : 1;
            // The 53-bit register above, at a non-zero level, makes ceil_div(53, 48) = 2 segments.
            r.segments = ceil_div(q[2].width, r.segment_width);
        }
        // A register of no bits has no segments to count beyond the first.
        if (r.segment_width <= 0) {
            // Only the one-segment branch can get here, as 48 and max(rfw, 16) are positive;
            // returning early leaves extra_segments unset and keeps ceil_div below from dividing
            // by 0 or less.
            VELTA_IP_REPORT(image, fp_acc_width_text, SEV_FAILURE);
            return;
        }
        // The shift moved q3.msb and q2.lsb alike, so this span is the same as before it.
        r.extra_segments = ceil_div(q[3].msb - q[2].lsb + 1, r.segment_width) - 1;
    });
}

// V(1) + V(2) + V(3) + V(4) + V(6): every stage but the input register and
// the exponent adder.
VELTA_IP_FUNCTION(int32_t, FP_ACC_LATENCY) {
    auto* f = reinterpret_cast<AccLatencyFrame*>(frame);
    auto s = callee_frame<AccStagesFrame>(frame);
    s.a = f->a;
    const IntegerArray v = IntegerArray::take(take_array(FP_ACC_STAGES(image, area, frame_bytes(s)), s));
    int32_t latency = 0;
    int32_t i;
    Range loop;
    // The loop follows the returned array's own range, and returning true keeps it going.
    for_range(i, loop, v.v.range, [&](int32_t k) {
        if (k != 0 && k != 5) latency += v[k];
        return true;
    });
    v.release();
    return latency;
}

VELTA_IP_FUNCTION(void*, FP_ACC_STAGES) {
    auto* f = reinterpret_cast<AccStagesFrame*>(frame);
    const AccParameters& a = f->a;
    auto sf = callee_frame<SegmentFrame>(frame);
    sf.family = a.family;
    sf.l = a.l;
    sf.o = a.o;
    sf.im = a.im;
    sf.am = a.am;
    sf.lsb = a.lsb;
    sf.rw = a.rw;
    sf.rfw = a.rfw;
    // The segment record stays on the scratch stack under the vector until both are popped at the
    // end.
    const Segments* t = take_into_scratch<Segments>(FP_ACC_SEGMENTS(image, area, frame_bytes(sf)));
    auto* v = static_cast<int32_t*>(qel_spush(kAccStageBytes));
    memcpy(v, POOL(image, fp_acc_stage_vector), kAccStageBytes);

    v[0] = 1;
    const int32_t w0 = t->formats[0].width;
    v[1] = level_count<FP_LEVELS_Y>(image, area, frame, 2, a.fw + 1, w0, bits(image, area, frame, w0 - 1)) + 3;
    // Two segments of delay 3 give 6.
    v[2] = t->segments * t->segment_delay;
    // (x + 1) / 2 halves the shift bits, rounding up for non-negative counts.
    v[3] = 3 + (shift_bits(image, area, frame, t->formats[3].width, a.rfw, 0, true) + 1) / 2;
    v[4] = adder_latency(a.l, a.rfw + 1);
    v[5] = adder_latency(a.l, a.rw - a.rfw + 1);
    // The failure report leaves the vector as computed and returned.
    if (v[4] < v[5]) VELTA_IP_REPORT(image, fp_acc_adder_text, SEV_FAILURE);
    v[6] = 2;

    void* out = return_array(f->result_range, kAccStageRange, reinterpret_cast<uint8_t*>(v), kAccStageBytes);
    qel_spop(sizeof(Segments) + kAccStageBytes);
    return out;
}
