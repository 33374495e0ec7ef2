// The literal-pool constants of the register-enable mask, in code order
// (reasons in docs/ip-packages.md).
#include "ip_packages/description.h"
#include "ip_packages/fp_config_records.h"
#include "ip_packages/fp_mask_patterns.h"
#include "ip_packages/fp_pool.h"

namespace velta::ip {

void describe_fp_mask(design::Design& d) {
    using namespace fp_config;
    using namespace fp_config::mask;
    constexpr uint32_t n = kMaskLength;
    // The mask starts with no register anywhere; the pattern vector with '0'
    // everywhere, so that a stored pattern decides the stages it covers and
    // leaves the others without a register.
    d.literal("fp_mask_initial", design::Bytes(n, 0));
    d.literal("fp_mask_vector_initial", design::sl_fill(n, '0'));
    d.literal("fp_mask_note", fp_pool::text<17>("building the mask"));

    // The whole-vector constants of codes 3, 5, 6 and 7: a register at every
    // stage, from which the rows without a stored pattern take registers away.
    for (const char* name : {"fp_mask_code3_vector", "fp_mask_code5_vector", "fp_mask_code6_vector",
                             "fp_mask_code7_vector"}) {
        d.literal(name, design::sl_fill(n, '1'));
    }

    // The 317 stored patterns, row by row, each written left element first:
    // its element length - 1 (the last stage) first.
    design::Bytes patterns;
    for (int r = 0; r < kRowCount; ++r) {
        const Row row = Row(r);
        for (int32_t lat = kRows[r].first; lat <= kRows[r].last; ++lat) {
            for (int32_t k = kRows[r].length - 1; k >= 0; --k) {
                patterns.push_back(pattern_register(row, lat, k) ? SL_1 : SL_0);
            }
        }
    }
    d.literal("fp_mask_patterns", patterns);

    // The mask the final step starts from: no register.
    d.literal("fp_mask_reset", design::Bytes(n, 0));
}

}  // namespace velta::ip
