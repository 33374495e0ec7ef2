// Datapath sizing, conversion latencies and the multiplier latency of the
// floating-point configuration package (see fp_sizing.h).
#include "ip_packages/fp_sizing.h"

#include "ip_packages/basic_ip.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;

// bits(v - 1) with v = a when sel, else b; for c > 0 reduced by c - 1 and
// rounded toward zero to an even number.
VELTA_IP_FUNCTION(int32_t, FP_SHIFT_BITS) {
    auto* f = reinterpret_cast<ShiftBitsFrame*>(frame);
    f->v = f->sel != 0 ? f->a : f->b;
    f->r = bits(image, area, frame, f->v - 1);
    if (f->c > 0) f->r = 2 * ((f->r - f->c + 1) / 2);
    return f->r;
}

// max(bits(x - 1), m) divided by d, rounded up.
VELTA_IP_FUNCTION(int32_t, FP_LEVELS_X) {
    auto* f = reinterpret_cast<LevelCountFrame*>(frame);
    return div_trunc(max_of(bits(image, area, frame, f->x - 1), f->m) + f->d - 1, f->d);
}

// The same over y.
VELTA_IP_FUNCTION(int32_t, FP_LEVELS_Y) {
    auto* f = reinterpret_cast<LevelCountFrame*>(frame);
    return div_trunc(max_of(bits(image, area, frame, f->y - 1), f->m) + f->d - 1, f->d);
}

VELTA_IP_FUNCTION(int32_t, FP_HALF_LEVELS) {
    auto* f = reinterpret_cast<IntegersFrame<1>*>(frame);
    return (bits(image, area, frame, f->p[0] - 2) + 1) / 2;
}

// The radix-4 levels of the larger of two shift ranges.
VELTA_IP_FUNCTION(int32_t, FP_TWO_DISTANCE_LEVELS) {
    auto* f = reinterpret_cast<TwoDistanceFrame*>(frame);
    f->bx = bits(image, area, frame, f->x - 1);
    f->p = level_count<FP_LEVELS_X>(image, area, frame, 2, f->x, f->y, f->bx);
    f->by = bits(image, area, frame, f->y - 1);
    f->q = level_count<FP_LEVELS_Y>(image, area, frame, 2, f->x, f->y, f->by);
    return max_of(f->p, f->q);
}

VELTA_IP_FUNCTION(void*, FP_NORMALISER) {
    auto* f = reinterpret_cast<PairFrame*>(frame);
    return build_record<Normaliser>(POOL(image, fp_sizing_normaliser), [&](Normaliser& r) {
        const int32_t s1 = shift_bits(image, area, frame, f->n, f->n, f->c, true);
        r.first_stages = (s1 + 1) / 2 + 1;
        const int32_t s2 = shift_bits(image, area, frame, f->n, f->n, 0, true);
        const int32_t t = (s2 + 1) / 2 + 1;
        r.extra_stages = t - r.first_stages;
        r.extra_bits = s2 - s1;
        r.step = 2;
    });
}

VELTA_IP_FUNCTION(void*, FP_SHIFTER) {
    auto* f = reinterpret_cast<FourFrame*>(frame);
    return build_record<Shifter>(POOL(image, fp_sizing_shifter), [&](Shifter& r) {
        r.data_width = f->d > 0 ? f->a + 1 : f->a;
        r.distance_1 = f->b;
        r.distance_2 = f->c;
        if (f->c != f->b) VELTA_IP_REPORT(image, fp_sizing_shifter_text, SEV_ERROR);
        r.distance_bits_2 = bits(image, area, frame, f->c - 1);
        r.distance_bits_1 = bits(image, area, frame, f->b - 1);
        const int32_t s1 = shift_bits(image, area, frame, f->a, f->c, f->d, false);
        r.levels = (s1 + 1) / 2;
        memcpy(r.stage_map, POOL(image, fp_sizing_stage_map), kStageMapLength);
        const int32_t s2 = shift_bits(image, area, frame, f->a, f->c, 0, false);
        int32_t e = (s2 + 1) / 2;
        if (e > 2) e = e - 1;
        r.levels_extra = e - r.levels;
        r.bits_extra = s2 - s1;
        r.levels_b = r.levels;
        r.levels_a = r.levels;
    });
}

// Levels over the operand's fraction (f1 + 1) and the result width w2, plus 3.
VELTA_IP_FUNCTION(int32_t, FP_FLOAT_TO_FIXED_LATENCY) {
    auto* f = reinterpret_cast<FourFrame*>(frame);
    return two_distance_levels(image, area, frame, f->b + 1, f->c) + 3;
}

VELTA_IP_FUNCTION(int32_t, FP_FIXED_TO_FLOAT_LATENCY) {
    auto* f = reinterpret_cast<PairFrame*>(frame);
    const int32_t n = f->n, mode = f->c;
    if (mode == 2) return (bits(image, area, frame, n + 1 - 2) + 1) / 2 + 3;
    if (mode == 3) {
        Normaliser s;
        normaliser(image, area, frame, n, 1, s);
        return s.first_stages + 3;
    }
    VELTA_IP_REPORT(image, fp_sizing_fixed_to_float_text, SEV_NOTE);
    return 0;
}

// 2 when the result has at least the operand's fraction and exponent bits.
VELTA_IP_FUNCTION(int32_t, FP_FLOAT_TO_FLOAT_LATENCY) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<FourFrame*>(frame);
    return f->b <= f->d && f->a - f->b <= f->c - f->d ? 2 : 3;
}

VELTA_IP_FUNCTION(uint8_t, FP_MULTIPLIER_KIND) {
    (void)area;
    auto* f = reinterpret_cast<MultiplierFrame*>(frame);
    bool flag = basic_ip::second_group(image, frame, f->family) && !(f->wa > 60 || f->wb > 17);
    if (!flag) {
        flag = basic_ip::generation(image, frame, f->family) == 1 && !(f->wa > 58 || f->wb > 17);
    }
    if (f->wa < f->wb) VELTA_IP_REPORT(image, fp_sizing_kind_text, SEV_ERROR);
    if (f->u == 0) return 0;
    if (f->wp <= 48) return 1;
    return flag ? 2 : 3;
}

// The multiplier generator's latency of a wa x wb signed multiplier, one
// more unless the multiplier is of kind 1.
VELTA_IP_FUNCTION(int32_t, FP_MULTIPLIER_LATENCY) {
    auto* f = reinterpret_cast<MultiplierFrame*>(frame);
    f->lat = generator_latency(image, frame, f->family, f->wa, 0, f->wb, 0, f->u != 0 ? 1 : 0, 1);
    auto k = callee_frame<MultiplierFrame>(frame);
    k.family = f->family;
    k.u = f->u;
    k.wa = f->wa;
    k.wb = f->wb;
    k.wp = f->wp;
    f->kind = FP_MULTIPLIER_KIND(image, area, frame_bytes(k));
    if (f->check != 0) VELTA_IP_REPORT(image, fp_sizing_check_text, SEV_ERROR);
    return f->kind == 1 ? f->lat : f->lat + 1;
}
