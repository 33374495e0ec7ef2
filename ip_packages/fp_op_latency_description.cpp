// The literal-pool constants of the latency dispatcher and the mode-2 adder
// record (values and reasons: fp_op_latency_values.h, docs/ip-packages.md).
#include "ip_packages/description.h"
#include "ip_packages/fp_config_values.h"
#include "ip_packages/fp_op_latency_values.h"

namespace velta::ip {

void describe_fp_op_latency(design::Design& d) {
    using namespace fp_config;
    // The mode-2 adder record's initial constant.
    design::Bytes record;
    for (size_t i = 0; i < sizeof(Mode2Adder) / 4; ++i) {
        design::Bytes w = design::int_bytes(kMode2InitialWord);
        record.insert(record.end(), w.begin(), w.end());
    }
    d.literal("fp_op_latency_mode2_adder", record);

    // The dispatcher's code constants D0 .. D7, back to back.
    design::Bytes codes;
    for (uint32_t k : kDispatchCodes) {
        design::Bytes v = design::sl(kOpcodeValues[k]);
        codes.insert(codes.end(), v.begin(), v.end());
    }
    d.literal("fp_op_latency_codes", codes);
}

}  // namespace velta::ip
