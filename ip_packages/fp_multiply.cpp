// Multiplier configuration and multiply latency (see fp_multiply.h).
#include "ip_packages/fp_multiply.h"

#include "ip_packages/basic_ip.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;

namespace {

using basic_ip::generation;
using basic_ip::second_group;

// flt_pt_get_xmult_type's rule; `error` is the calling function's own copy
// of the report for a usage level outside 0 to 3.
int32_t xmult_type(int32_t fw, int32_t u, const Text& error) {
    // Usage levels 2 and 3 give type 6 whatever the fraction width, and usage 1 gives 7 only for
    // fw 53. For example, fw 24 at usage 1 gives 6.
    if (u == 2 || u == 3) return 6;
    if (u == 1) return fw == 53 ? 7 : 6;
    if (u == 0) return 1;
    // Any other usage level, negative or above 3, reports the text the caller passed in as an
    // error and then returns type 0, so the caller still gets a value.
    qel_vhdl_report(reinterpret_cast<const char*>(error.data), error.range.length, SEV_ERROR);
    return 0;
}

// The first limit above fw gives its stage count; none gives -1.
struct StageStep {
    int32_t below;
    int32_t stages;
};
// Both tables must stay in ascending order of `below`, because stages_for returns the first entry
// that matches. For example, fw 24 is not below 6, 12 or 24 but is below 48, so it takes 6 logic
// stages.
constexpr StageStep kLogicStages[] = {{6, 3}, {12, 4}, {24, 5}, {48, 6}, {96, 7}, {192, 8}};
// Worked values: fw 24 takes 5 slice stages and fw 53 takes 15; fw 69 or more is past the last
// limit.
constexpr StageStep kSliceStages[] = {{18, 4}, {25, 5}, {35, 7}, {42, 9}, {52, 12}, {59, 15}, {69, 19}};

template <size_t N>
int32_t stages_for(const StageStep (&steps)[N], int32_t fw) {
    for (const StageStep& s : steps) {
        // The comparison is strict, so an fw equal to a limit takes the next entry: fw 18 takes 5
        // slice stages, not 4.
        if (fw < s.below) return s.stages;
    }
    // -1 marks a width past the last limit. FP_MULT_CONFIG turns it into an error report and 0
    // stages.
    return -1;
}

}  // namespace

VELTA_IP_FUNCTION(uint8_t, FP_MULT_STRUCTURE) {
    (void)area;
    auto* f = reinterpret_cast<MultiplyFrame*>(frame);
    const int32_t a = f->a, u = f->u;
    // Usage level 0 returns structure 1 before any family query. Structure 0 is therefore reached
    // only at a nonzero usage level.
    if (u == 0) return 1;
    // The second-group test comes before the generation test, so for such a family a double in
    // mode 1 gets 4 rather than 3. Any mode other than 1 or 2 gives 0.
    if (second_group(image, frame, f->family) && is_double(f->w, f->fw)) return a == 2 ? 2 : a == 1 ? 4 : 0;
    if (generation(image, frame, f->family) > 0 && is_double(f->w, f->fw)) return a == 2 ? 2 : a == 1 ? 3 : 0;
    // Single precision gets its own structure (5) only at usage level 3 in mode 1.
    if (generation(image, frame, f->family) > 0 && is_single(f->w, f->fw) && u == 3 && a == 1) return 5;
    return 0;
}

VELTA_IP_FUNCTION(int32_t, FP_MULT_XMULT_TYPE) {
    (void)area;
    auto* f = reinterpret_cast<XmultTypeFrame*>(frame);
    return xmult_type(f->fw, f->u, POOL_TEXT(image, fp_multiply_xmult_text));
}

VELTA_IP_FUNCTION(uint8_t, FP_MULT_USAGE_FLAG) {
    (void)image, (void)area;
    // Any nonzero argument gives true.
    return boolean(reinterpret_cast<IntegersFrame<1>*>(frame)->p[0] != 0);
}

VELTA_IP_FUNCTION(void*, FP_MULT_CONFIG) {
    auto* f = reinterpret_cast<MultiplyFrame*>(frame);
    return build_record<MultiplierConfig>(POOL(image, fp_multiply_config), [&](MultiplierConfig& r) {
        const int32_t u = f->u, fw = f->fw;
        // The structure is computed first because the switch below chooses on it.
        r.structure = multiply_call<FP_MULT_STRUCTURE>(image, area, frame, f->family, f->a, u, f->w, fw);
        r.logic_split = 0;
        r.slice_split = 0;
        // Codes 1 and 0 take their stage counts from the tables and rules below; codes 2 to 5 have
        // fixed stage counts.
        switch (r.structure) {
        case 1:
            r.xmult_type = xmult_type(fw, u, POOL_TEXT(image, fp_multiply_config_xmult_text));
            r.stages = stages_for(kLogicStages, fw);
            if (r.stages < 0) {
                VELTA_IP_REPORT(image, fp_multiply_logic_width_text, SEV_ERROR);
                r.stages = 0;
            }
            break;
        case 0: {
            r.uses_dsp = 1;
            r.logic_split = 1;
            const int32_t g = generation(image, frame, f->family);
            // At usage 2 or 3 on a generation above 0, the slice table gives the stages. For
            // example, fw 53 gives 15 stages.
            if (g > 0 && (u == 2 || u == 3)) {
                r.stages = stages_for(kSliceStages, fw);
                if (r.stages < 0) {
                    report_joined(image, SEV_ERROR, POOL_TEXT(image, fp_multiply_slice_width_text),
                                  POOL_TEXT(image, fp_multiply_slice_width_tail));
                    r.stages = 0;
                }
            } else if (g > 0) {
                // At any other nonzero usage level, slices support only fw 24, which takes 6
                // stages.
                if (fw == 24) {
                    r.stages = 6;
                } else {
                    VELTA_IP_REPORT(image, fp_multiply_usage_text, SEV_ERROR);
                    r.stages = 0;
                }
            } else {
                // A generation-0 family reports an error and does not assign stages, so stages
                // keep the value of the record's initial constant.
                VELTA_IP_REPORT(image, fp_multiply_family_text, SEV_ERROR);
            }
            break;
        }
        case 2: r.stages = 8; break;
        case 3: r.stages = 12; break;
        case 4: r.stages = 9; break;
        case 5: r.stages = 4; break;
        default: break;
        }
    });
}

VELTA_IP_FUNCTION(uint8_t, FP_MULT_CLASS) {
    (void)area;
    auto* f = reinterpret_cast<MultiplyFrame*>(frame);
    const int32_t a = f->a, u = f->u;
    const bool dbl = is_double(f->w, f->fw);
    // The order of these tests matters. Doubles in mode 1 get 4 for the second group, otherwise 3;
    // doubles in mode 2 get 6; single at usage 3 in mode 1 gets 2. Everything else on a generation
    // above 0, including usage level 0, gets 1, and generation 0 gets 0.
    if (a == 1 && second_group(image, frame, f->family) && dbl && u != 0) return 4;
    if (a == 1 && generation(image, frame, f->family) > 0 && dbl && u != 0) return 3;
    if (a == 2 && generation(image, frame, f->family) > 0 && dbl && u != 0) return 6;
    if (a == 1 && generation(image, frame, f->family) > 0 && is_single(f->w, f->fw) && u == 3) return 2;
    if (generation(image, frame, f->family) > 0) return 1;
    return 0;
}

// The record's total, copied out of a scratch block.
VELTA_IP_FUNCTION(int32_t, FP_MULTIPLY_LATENCY) {
    auto* f = reinterpret_cast<MultiplyLatencyFrame*>(frame);
    // The record is moved onto the scratch stack. It must be popped with the same size once total
    // has been read.
    auto* r = take_into_scratch<MultiplyLatency>(
        multiply_call<FP_MULTIPLY_RECORD>(image, area, frame, f->family, f->a, f->u, f->w, f->fw));
    const int32_t total = r->total;
    // r must not be used after this pop.
    qel_spop(sizeof(MultiplyLatency));
    return total;
}

// The multiplier's configuration, the adder stage behind it (p1 = 1, p2 = 0,
// p3 = a) and the total: adder delay + multiplier stages + 1.
VELTA_IP_FUNCTION(void*, FP_MULTIPLY_RECORD) {
    auto* f = reinterpret_cast<MultiplyFrame*>(frame);
    return build_record<MultiplyLatency>(POOL(image, fp_multiply_record), [&](MultiplyLatency& r) {
        // fixed_stages is not part of total.
        r.fixed_stages = 2;
        r.multiplier = take_record<MultiplierConfig>(
            multiply_call<FP_MULT_CONFIG>(image, area, frame, f->family, f->a, f->u, f->w, f->fw));
        r.adder = adder_stage(image, area, frame, 1, 0, f->a, f->family, f->u, f->w, f->fw);
        // The adder's width class is added only when its special field is 1.
        r.product_stages = r.multiplier.stages + (r.adder.special == 1 ? r.adder.width_class : 0);
        // For example, an adder delay of 3 and 6 multiplier stages give a total of 10.
        r.total = r.adder.delay + r.multiplier.stages + 1;
    });
}
