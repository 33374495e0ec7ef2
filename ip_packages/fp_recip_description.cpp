// The literal-pool constants of the reciprocal and reciprocal square root
// functions, in code order (reasons in docs/ip-packages.md). Each report
// text is followed by the image of the operation number.
#include "ip_packages/description.h"
#include "ip_packages/fp_datapath_records.h"
#include "ip_packages/fp_pool.h"

namespace velta::ip {

void describe_fp_recip(design::Design& d) {
    using namespace fp_config;
    d.literal("fp_recip_k_text", fp_pool::text<43>("flt_pt_recip_k: operation is not 23 or 31: "));
    d.literal("fp_recip_m_width_text", fp_pool::text<47>("flt_pt_recip_m_width: unknown operation number "));
    d.literal("fp_recip_alignment_text",
              fp_pool::text<75>("flt_pt_recip_postprocessing_plus_one_alignment: operation is not 23 or 31: "));
    d.literal("fp_recip_add_width_text",
              fp_pool::text<71>("flt_pt_recip_postprocessing_add_data_width: operation is not 23 or 31: "));

    // The square-root width record's initial value: the eleven triples are
    // always written; the 34th word never is.
    d.literal("fp_recip_sqrt_widths", fp_pool::bytes_of(fp_pool::zeroed<SqrtWidths>()));

    d.literal("fp_recip_post_text", fp_pool::text<68>("reciprocal post-processing latency: operation is neither 23 nor 31: "));
}

}  // namespace velta::ip
