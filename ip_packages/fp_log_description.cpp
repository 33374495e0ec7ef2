// The literal-pool constants of the logarithm's sizing and latency
// functions, in code order (reasons in docs/ip-packages.md).
#include "ip_packages/description.h"
#include "ip_packages/fp_datapath_records.h"
#include "ip_packages/fp_pool.h"

namespace velta::ip {

void describe_fp_log(design::Design& d) {
    using namespace fp_config;
    using fp_pool::integers;
    // The alpha vectors: the bits each range-reduction iteration retires,
    // for single precision (3 iterations) and for every other format (6).
    d.literal("fp_log_alpha_single", integers({5, 6, 7, 0, 0, 0, 0, 0, 0}));
    d.literal("fp_log_alpha_other", integers({5, 6, 7, 8, 8, 8, 0, 0, 0}));

    // The leading alpha elements that correct the error guard bits of
    // double precision (+2, +1, +3, +3).
    d.literal("fp_log_guard_six_a", integers({5, 6, 7, 8, 8, 8}));
    d.literal("fp_log_guard_six_b", integers({5, 6, 7, 8, 8, 7}));
    d.literal("fp_log_guard_four", integers({5, 6, 7, 7}));
    d.literal("fp_log_guard_three", integers({5, 6, 6}));

    // The stage-width vector's initial value (entry 7 is never computed) and
    // the iteration table's (records an iteration does not reach keep it).
    d.literal("fp_log_stage_widths", integers(kStageWidthLength, 0));

    d.literal("fp_log_iteration_table", fp_pool::bytes_of(fp_pool::zeroed<IterationTable>()));

    d.literal("fp_log_final_adder_text", fp_pool::text<54>("logarithm final adder: only single or double precision"));

    // The logarithm latency's own stage-width vector variable.
    d.literal("fp_log_latency_widths", integers(kStageWidthLength, 0));
}

}  // namespace velta::ip
