// The register-enable mask and the bit selector (see fp_mask.h).
#include "ip_packages/fp_mask.h"

#include "ip_packages/basic_ip.h"
#include "ip_packages/fp_mask_patterns.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;
using namespace velta::ip::fp_config::mask;

namespace {

constexpr int32_t kVectorLength = kMaskLength;
// A descending range from kVectorLength - 1 down to 0, with the same length as the mask.
constexpr Range kVectorRange = {kVectorLength - 1, 0, kVectorLength, -1};

// Pattern vector element i := c, index-checked.
void set_element(const MaskFrame& f, int32_t i, uint8_t c) { ieee::store(f.vector, i, c); }

// Copies a whole-vector constant into the pattern vector.
void whole_vector(MaskFrame& f, const uint8_t* constant) {
    // Checks that the vector's range has the full length before all of its elements are
    // overwritten.
    qel_vhdl_array_compare_size(&f.vector.range, &kVectorRange, 1);
    memcpy(f.vector.data, constant, kVectorLength);
}

// Places the stored pattern of `lat` registers of `row` into elements
// length - 1 downto 0 of the pattern vector when the row has one for lat;
// returns whether it had.
bool place_pattern(void* image, MaskFrame& f, Row row) {
    const PatternRow& r = kRows[row];
    // Latencies outside the row's first to last range have no stored pattern. Row kAddMode2Single
    // {8, 4, 7} rejects latency 3, and for latency 5 it reads 8 bytes starting 8 bytes into its
    // row.
    if (f.lat < r.first || f.lat > r.last) return false;
    const Range target = ieee::slice_range(r.length - 1, 0, -1);
    ieee::check_slice(f.vector.range, target.left, target.right, target.dir);
    const Range source = downto(r.length - 1, 0);
    qel_vhdl_array_compare_size(&target, &source, 1);
    // Copies length bytes starting at element length - 1. With the vector's descending range,
    // these are elements length - 1 down to 0, and the elements above keep their earlier values.
    memcpy(element(f.vector.data, f.vector.range, target.left), POOL(image, fp_mask_patterns) + pattern_offset(row, f.lat),
           static_cast<uint32_t>(r.length));
    return true;
}

bool single(const MaskFrame& f) { return is_single(f.w1, f.fw1); }
bool dbl(const MaskFrame& f) { return is_double(f.w1, f.fw1); }
bool fw_in(const MaskFrame& f, int32_t low, int32_t high) { return f.fw1 >= low && f.fw1 <= high; }

int32_t generation(void* image, const MaskFrame& f) {
    // The frame is passed as the caller's bytes together with the family argument.
    return basic_ip::generation(image, reinterpret_cast<const uint8_t*>(&f), f.family);
}

// Codes 0 and 1: the add/subtract family.
bool add_patterns(void* image, MaskFrame& f) {
    if (f.mode == 2) {
        // In mode 2 a pattern is used only without slices, that is, with usage level 0.
        if (f.dsp) return false;
        if (single(f)) return place_pattern(image, f, kAddMode2Single);
        if (dbl(f)) return place_pattern(image, f, kAddMode2Double);
        return false;
    }
    if (f.mode != 1) return false;
    if (!f.dsp) return fw_in(f, 18, 61) && place_pattern(image, f, kAddMode1Logic);
    // In mode 1 with slices, patterns exist only when the generation is above 0.
    if (generation(image, f) <= 0) return false;
    if (single(f)) return place_pattern(image, f, kAddMode1Single);
    if (dbl(f)) return place_pattern(image, f, kAddMode1Double);
    return false;
}

// Code 2: multiply, by the multiplier class.
bool multiply_patterns(void* image, MaskFrame& f) {
    const int32_t u = f.u;
    // kind is the multiplier class that FP_REGISTER_MASK computed before this call.
    if (f.mode == 2) return f.kind == 1 && u == 2 && dbl(f) && place_pattern(image, f, kMulMode2Double);
    if (f.mode != 1) return false;
    if (f.kind == 1) {
        if (u == 1) return single(f) && place_pattern(image, f, kMulUsage1Single);
        if (u == 2) {
            if (fw_in(f, 18, 24)) return place_pattern(image, f, kMulUsage2Narrow);
            if (fw_in(f, 52, 58)) return place_pattern(image, f, kMulUsage2Wide);
            return false;
        }
        if (u == 3) {
            // Single precision is tested first, so a single format that also lies in 18 to 24
            // takes the single row.
            if (single(f)) return place_pattern(image, f, kMulUsage3Single);
            if (fw_in(f, 18, 24)) return place_pattern(image, f, kMulUsage3Narrow);
            if (fw_in(f, 42, 51)) return place_pattern(image, f, kMulUsage3Wide);
        }
        return false;
    }
    if (f.kind == 3) {
        if (u == 1) return place_pattern(image, f, kMulClass3Usage1);
        if (u == 2) return place_pattern(image, f, kMulClass3Usage2);
        if (u == 3) return place_pattern(image, f, kMulClass3Usage3);
    }
    return false;
}

// Code 7 with pattern select 1: by format and usage level.
bool code7_patterns(void* image, MaskFrame& f) {
    if (f.pattern_enable == 0) return false;
    static constexpr Row kSingle[] = {kCode7SingleUsage0, kCode7SingleUsage1, kCode7SingleUsage2};
    static constexpr Row kDouble[] = {kCode7DoubleUsage0, kCode7DoubleUsage1, kCode7DoubleUsage2};
    // Usage levels outside 0 to 2 are rejected before they could index the row tables.
    if (f.u < 0 || f.u > 2) return false;
    if (single(f)) return place_pattern(image, f, kSingle[f.u]);
    if (dbl(f)) return place_pattern(image, f, kDouble[f.u]);
    return false;
}

// Sets the pattern vector by the operation code; whether it decides the mask.
bool pattern_found(void* image, MaskFrame& f) {
    switch (f.code) {
    case 0:
    case 1: return add_patterns(image, f);
    case 2: return multiply_patterns(image, f);
    case 3:
        whole_vector(f, POOL(image, fp_mask_code3_vector));
        // The all-register vector loses the register at stage full - 4; with full = 10 and
        // requested = 9, that is element 6. Both set_element calls are index-checked.
        if (f.requested == f.full - 1) {
            set_element(f, f.full - 4, SL_0);
            return true;
        }
        if (f.requested == f.full - 2) {
            set_element(f, f.full - 2, SL_0);
            set_element(f, f.full - 4, SL_0);
            return true;
        }
        return false;
    case 5:
        whole_vector(f, POOL(image, fp_mask_code5_vector));
        // The whole vector is written even when no pattern follows, but a false result leaves it
        // unread.
        return f.full == 6 && place_pattern(image, f, kToFixed);
    case 6:
        whole_vector(f, POOL(image, fp_mask_code6_vector));
        return f.w1 >= 9 && f.w1 <= 32 && place_pattern(image, f, kFromFixed);
    case 7:
        if (f.pattern_select == 1) return code7_patterns(image, f);
        whole_vector(f, POOL(image, fp_mask_code7_vector));
        if (f.requested == f.full - 1) {
            set_element(f, f.full - 2, SL_0);
            return true;
        }
        return false;
    default: return false;
    }
}

// The mask as this function's result, range (0 to 199); the two local
// arrays released.
void* return_mask(MaskFrame& f) {
    void* out = return_array(f.result_range, kMaskRange, f.mask.data, kMaskLength);
    // Pops both the mask and the pattern vector that FP_REGISTER_MASK pushed, each kMaskLength
    // bytes. Every return path of that function goes through here exactly once.
    qel_spop(2 * kMaskLength);
    return out;
}

}  // namespace

FP_BIT_SELECTOR_LINKAGE uint8_t FP_BIT_SELECTOR(void* image, void* area, uint8_t* frame) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<BitSelectorFrame*>(frame);
    // Writes the formal range 5 downto 0 over the caller's range, so element 0 is the rightmost of
    // the six.
    f->v.range = downto(5, 0);
    return at(f->v, 0);
}

VELTA_IP_FUNCTION(void*, FP_REGISTER_MASK) {
    auto* f = reinterpret_cast<MaskFrame*>(frame);
    // Two scratch arrays are pushed here; return_mask pops them together.
    f->mask = {static_cast<uint8_t*>(qel_spush(kMaskLength)), kMaskRange};
    memcpy(f->mask.data, POOL(image, fp_mask_initial), kMaskLength);
    f->vector = {static_cast<uint8_t*>(qel_spush(kVectorLength)), kVectorRange};
    memcpy(f->vector.data, POOL(image, fp_mask_vector_initial), kVectorLength);
    f->found = 0;

    // The multiplier class is computed from the result format. A usage level above 0 means slices
    // are used.
    f->kind = multiply_call<FP_MULT_CLASS>(image, area, frame, f->family, f->mode, f->u, f->rw, f->rfw);
    f->dsp = boolean(f->u > 0);
    VELTA_IP_REPORT(image, fp_mask_note, SEV_NOTE);

    // An explicit register pattern: bit i of the excess marks stage i.
    if (f->requested >= kPatternRequest) {
        // The mod keeps only the low full bits. With requested = kPatternRequest + 5 and full = 4,
        // t = 5, which sets mask(0) and mask(2). An excess of 0 leaves the initial mask unchanged.
        f->t = mod_vhdl(f->requested - kPatternRequest, qel_vhdl_pow(2, f->full));
        f->i = 0;
        while (f->t > 0) {
            ieee::store(f->mask, f->i, boolean(mod_vhdl(f->t, 2) == 1));
            f->t = f->t / 2;
            f->i = f->i + 1;
        }
        return return_mask(*f);
    }

    // A request above the full pipeline is clamped to full.
    f->lat = f->requested <= f->full ? f->requested : f->full;
    f->found = boolean(pattern_found(image, *f));

    qel_vhdl_array_compare_size(&f->mask.range, &kMaskRange, 1);
    // The mask is cleared before being set from the pattern vector, so stages that no pattern
    // covers get no register.
    memcpy(f->mask.data, POOL(image, fp_mask_reset), kMaskLength);
    if (f->found) {
        for_range(f->i, f->loop, kMaskRange, [&](int32_t i) {
            check_index(f->vector.range, i);
            // mask(i) is true exactly where vector element i holds '1'.
            ieee::store(f->mask, i, boolean(*element(f->vector.data, f->vector.range, i) == SL_1));
            return true;
        });
        return return_mask(*f);
    }

    // Registers spread evenly over the full pipeline, the last stage always
    // among them.
    const Range stages = ieee::slice_range(0, f->full - 1, 1);
    ieee::check_slice(f->mask.range, stages.left, stages.right, stages.dir);
    // Only stages 0 to full - 1 are cleared. A latency of 0 leaves them all without a register.
    memset(f->mask.data, 0, static_cast<uint32_t>(stages.length));
    if (f->lat > 0) ieee::store(f->mask, f->full - 1, 1);
    for_range(f->j, f->loop, upto(1, f->lat - 1), [&](int32_t j) {
        // With full = 10 and lat = 3, the registers land at stages 3, 6 and 9. With lat = 1 only
        // the last stage has one.
        ieee::store(f->mask, (f->full - 1) * j / f->lat, 1);
        return true;
    });
    return return_mask(*f);
}
