// The literal-pool constants of the datapath sizing functions, in code order
// (reasons in docs/ip-packages.md).
#include "ip_packages/description.h"
#include "ip_packages/fp_datapath_records.h"
#include "ip_packages/fp_pool.h"

namespace velta::ip {

void describe_fp_sizing(design::Design& d) {
    using namespace fp_config;
    // The normaliser record's initial value: every field is written.
    d.literal("fp_sizing_normaliser", fp_pool::bytes_of(fp_pool::zeroed<Normaliser>()));

    // The shifter record's initial value (its stage map false everywhere),
    // the stage map the builder copies into it (a register allowed at every
    // stage) and the report of two different distances.
    d.literal("fp_sizing_shifter", fp_pool::bytes_of(fp_pool::zeroed<Shifter>()));
    d.literal("fp_sizing_stage_map", design::Bytes(kStageMapLength, 1));
    d.literal("fp_sizing_shifter_text",
              fp_pool::text<71>("shifter record: the two shift distances differ; the second one is used."));

    d.literal("fp_sizing_fixed_to_float_text",
              fp_pool::text<83>("fixed-to-float latency: the mode must be 2 or 3; the latency of any other mode is 0"));
    d.literal("fp_sizing_kind_text", fp_pool::text<63>("multiplier kind: the first operand is narrower than the second."));
    d.literal("fp_sizing_check_text", fp_pool::text<53>("multiplier latency: the caller asked for width checks"));
}

}  // namespace velta::ip
