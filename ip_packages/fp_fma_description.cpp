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

    d.literal("fp_acc_segments", fp_pool::bytes_of(fp_pool::zeroed<Segments>()));
    d.literal("fp_acc_msb_text", fp_pool::text<70>("accumulator: the input MSB lies above the accumulator MSB; inputs wrap"));
    d.literal("fp_acc_width_text",
              fp_pool::text<75>("accumulator: the segment width is 0 or less; extra segments are not counted"));

    d.literal("fp_acc_stage_vector", fp_pool::integers(kAccStageLength, 0));
    d.literal("fp_acc_adder_text",
              fp_pool::text<110>("accumulator latency: the fraction adder is faster than the exponent adder; the "
                                 "result's stages do not line up."));
}

}  // namespace velta::ip
