// The literal-pool constants of the floating-point configuration package's
// helpers, in code order (values and reasons: fp_config_values.h,
// docs/ip-packages.md).
#include <cstring>

#include "ip_packages/description.h"
#include "ip_packages/fp_config_values.h"

namespace velta::ip {

void describe_fp_config_helpers(design::Design& d) {
    using namespace fp_config;
    d.literal("fp_config_bits_text", design::text(kBitsText));

    // The operation-code vector: its initial value, V0 .. V7, its two reports.
    d.literal("fp_config_opcode_initial", design::sl(kOpcodeInitial));
    design::Bytes codes;
    for (const char* v : kOpcodeValues) {
        design::Bytes b = design::sl(v);
        codes.insert(codes.end(), b.begin(), b.end());
    }
    d.literal("fp_config_opcode_values", codes);
    d.literal("fp_config_opcode_width_text", design::text(kOpcodeWidthText));
    d.literal("fp_config_opcode_code_text", design::text(kOpcodeCodeText));
    d.literal("fp_config_opcode_code_tail", design::text(kOpcodeCodeTail));

    // The adder-stage record's initial constant, padding bytes 0.
    design::Bytes record(sizeof(AdderStage), 0);
    AdderStage initial = kAdderStageInitial;
    auto put = [&](size_t at, const void* field, size_t size) { memcpy(record.data() + at, field, size); };
    put(offsetof(AdderStage, dsp), &initial.dsp, 1);
    put(offsetof(AdderStage, delay), &initial.delay, 4);
    put(offsetof(AdderStage, dsp_code), &initial.dsp_code, 4);
    put(offsetof(AdderStage, width_class), &initial.width_class, 4);
    put(offsetof(AdderStage, fabric), &initial.fabric, 1);
    put(offsetof(AdderStage, special), &initial.special, 1);
    put(offsetof(AdderStage, special_width), &initial.special_width, 4);
    put(offsetof(AdderStage, special_clear), &initial.special_clear, 1);
    put(offsetof(AdderStage, spare), &initial.spare, 4);
    d.literal("fp_config_adder_stage_record", record);
}

}  // namespace velta::ip
