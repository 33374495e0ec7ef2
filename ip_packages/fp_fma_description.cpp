// The literal-pool constants of the fused multiply-add and accumulator
// functions, in code order (reasons in docs/ip-packages.md).
#include "ip_packages/description.h"
#include "ip_packages/fp_config_values.h"
#include "ip_packages/fp_datapath_records.h"
#include "ip_packages/fp_pool.h"

namespace velta::ip {

void describe_fp_fma(design::Design& d) {
    using namespace fp_config;
    // Every adder-stage record of the package starts alike.
    d.literal("fp_fma_adder_stage", fp_pool::bytes_of(kAdderStageInitial));

    // The FMA adder latency's three local records.
    d.literal("fp_fma_normaliser", fp_pool::bytes_of(fp_pool::zeroed<Normaliser>()));
    d.literal("fp_fma_shifter", fp_pool::bytes_of(fp_pool::zeroed<Shifter>()));
    d.literal("fp_fma_adder_record", fp_pool::bytes_of(kAdderStageInitial));

    // The accumulator's segment record: every int_bits and spare field is
    // never written.
    Segments segments = fp_pool::zeroed<Segments>();
    segments.spare = fp_pool::kNever;
    for (FixedFormat& q : segments.formats) {
        q.int_bits = fp_pool::kNever;
        q.spare = fp_pool::kNever;
    }
    d.literal("fp_acc_segments", fp_pool::bytes_of(segments));
    d.literal("fp_acc_msb_text", fp_pool::text<70>("accumulator: the input MSB lies above the accumulator MSB; inputs wrap"));
    d.literal("fp_acc_width_text",
              fp_pool::text<75>("accumulator: the segment width is 0 or less; extra segments are not counted"));

    // The stage-latency vector's initial value (every position is written).
    d.literal("fp_acc_stage_vector", fp_pool::integers(kAccStageLength, fp_pool::kNever));
    d.literal("fp_acc_adder_text",
              fp_pool::text<110>("accumulator latency: the fraction adder is faster than the exponent adder; the "
                                 "result's stages do not line up."));
}

}  // namespace velta::ip
