// The literal-pool constants of the multiplier configuration and multiply
// latency functions, in code order (reasons in docs/ip-packages.md).
#include "ip_packages/description.h"
#include "ip_packages/fp_datapath_records.h"
#include "ip_packages/fp_pool.h"

namespace velta::ip {

void describe_fp_multiply(design::Design& d) {
    using namespace fp_config;
    constexpr char kXmultText[] = "flt_pt_get_xmult_type: usage levels are 0 to 3; the type is 0.";
    d.literal("fp_multiply_xmult_text", fp_pool::text<62>(kXmultText));

    // The multiplier configuration: its initial record (no slices, no
    // splits, 0 stages), its own copy of the type rule's report and the
    // reports of its stage rules.
    d.literal("fp_multiply_config", fp_pool::bytes_of(fp_pool::zeroed<MultiplierConfig>()));
    d.literal("fp_multiply_config_xmult_text", fp_pool::text<62>(kXmultText));
    d.literal("fp_multiply_logic_width_text",
              fp_pool::text<64>("multiplier configuration: fraction width 192 or more: no stages."));
    d.literal("fp_multiply_slice_width_text",
              fp_pool::text<81>("multiplier configuration: a fraction width of 69 or more has no slice arrangement"));
    d.literal("fp_multiply_slice_width_tail", fp_pool::text<22>(" at usage level 2 or 3"));
    d.literal("fp_multiply_usage_text",
              fp_pool::text<86>("multiplier configuration: this usage level on slices supports only a fraction width 24"));
    d.literal("fp_multiply_family_text",
              fp_pool::text<74>("multiplier configuration: a family of generation 0 has no slice multiplier"));

    // The multiply latency record: every field but its second word is
    // written on every path.
    d.literal("fp_multiply_record", fp_pool::bytes_of(fp_pool::zeroed<MultiplyLatency>()));
}

}  // namespace velta::ip
