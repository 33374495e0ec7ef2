// The literal-pool constants of the exponential's sizing and latency
// functions, in code order (reasons in docs/ip-packages.md).
#include "ip_packages/description.h"
#include "ip_packages/fp_config_values.h"
#include "ip_packages/fp_datapath_records.h"
#include "ip_packages/fp_latency_values.h"
#include "ip_packages/fp_pool.h"

namespace velta::ip {
namespace {

using namespace fp_config;


// The default record of a format other than single and double precision:
// the single-precision record (exp_width 8, frac_width 23, a_bits 10,
// guard_bits 3), so that such a format is timed like single precision.
ExpConstants default_constants() {
    ExpConstants r = fp_pool::zeroed<ExpConstants>();
    r.exp_width = 8;
    r.frac_width = 23;
    r.a_bits = 10;
    r.guard_bits = 3;
    // int_bits, frac_bits, width, msb, lsb of the seventeen formats.
    constexpr int32_t kFormats[kExpFormats][5] = {
        {7, 26, 33, 48, 16},   {7, 3, 10, 48, 39},    {8, 0, 8, 49, 42},   {8, 26, 34, 49, 16},
        {0, 26, 26, 41, 16},   {8, 26, 34, 49, 16},   {0, 10, 10, 41, 32}, {-10, 26, 16, 31, 16},
        {-10, 16, 6, 31, 26},  {1, 26, 27, 42, 16},   {-20, 26, 6, 21, 16}, {-9, 26, 17, 32, 16},
        {1, 16, 17, 42, 26},   {-9, 26, 17, 32, 16},  {-8, 42, 34, 33, 0}, {1, 26, 27, 42, 16},
        {1, 25, 26, 42, 17},
    };
    for (uint32_t n = 0; n < kExpFormats; ++n) {
        const int32_t* x = kFormats[n];
        r.formats[n] = {x[0], x[1], x[2], x[3], x[4], 0};
    }
    r.max_frac = 42;
    return r;
}


}  // namespace

void describe_fp_exp(design::Design& d) {
    d.literal("fp_exp_constants", fp_pool::bytes_of(fp_pool::zeroed<ExpConstants>()));

    d.literal("fp_exp_default", fp_pool::bytes_of(default_constants()));
    d.literal("fp_exp_format_text", fp_pool::text<37>("flt_pt_exp_consts: unsupported width "));
    d.literal("fp_exp_fraction_text", fp_pool::text<19>(", fractional width "));

    d.literal("fp_exp_widths", fp_pool::bytes_of(fp_pool::zeroed<ExpWidths>()));

    // The stage-latency vector's initial value (every position is written)
    // and the two stage names handed to the latency lookups.
    d.literal("fp_exp_stage_vector", fp_pool::integers(kExpStageLength, 0));
    d.literal("fp_exp_lut_name", fp_pool::text<13>(fp_latency::kKey2Name));
    d.literal("fp_exp_zm1_name", fp_pool::text<7>(fp_latency::kKey1Name));

    // flt_pt_exp_e2zmzm1_delay's own width record variable.
    d.literal("fp_exp_e2z_widths", fp_pool::bytes_of(fp_pool::zeroed<ExpWidths>()));

    // The exponential's adder-stage record starts as every adder-stage
    // record of the package does.
    d.literal("fp_exp_adder_stage", fp_pool::bytes_of(kAdderStageInitial));
}

}  // namespace velta::ip
