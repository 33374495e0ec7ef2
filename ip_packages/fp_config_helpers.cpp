// The floating-point configuration package's small shared functions:
// exponent bias, bit count, integer maximum and minimum, constant functions,
// precision tests, the operation flags and code, and the adder-stage record
// (see fp_config.h). The integer minimum and the operation code also run at
// simulation time, called by processes of the operator cores.
#include "ip_packages/basic_ip.h"
#include "ip_packages/fp_config.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;

namespace {

// The operation number of the first flag equal to 1, in test order (flags
// 5 to 8 are tested as 6, 8, 7, 5); flags 17 and 18 are tested together.
struct FlagTest {
    uint8_t flag;    // 1 .. 18
    uint8_t number;  // the operation number it selects
};
constexpr FlagTest kFlagOrder[] = {
    {1, 0},   {2, 1},   {3, 2},   {4, 3},   {6, 4},   {8, 5},   {7, 6},   {5, 7},
    {9, 15},  {10, 23}, {11, 31}, {12, 39}, {13, 47}, {14, 55}, {15, 8},  {16, 9},
};
constexpr int32_t kAccumulatorNumber = 63;  // flag 17 or flag 18

int32_t operation_number(const int32_t* flags) {
    for (const FlagTest& t : kFlagOrder) {
        if (flags[t.flag - 1] == 1) return t.number;
    }
    if (flags[16] == 1 || flags[17] == 1) return kAccumulatorNumber;
    return 0;
}

}  // namespace

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_EXPONENT_BIAS) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return qel_vhdl_pow(2, f->p[0] - f->p[1] - 1) - 1;
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_BITS) {
    (void)area;
    auto* f = reinterpret_cast<BitsFrame*>(frame);
    f->count = 0;
    if (f->n < 0) VELTA_IP_REPORT(image, fp_config_bits_text, SEV_ERROR);
    f->v = f->n;
    while (f->v > 0) {
        f->v = f->v / 2;
        f->count = f->count + 1;
    }
    return f->count;
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_MAXIMUM) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return f->p[0] >= f->p[1] ? f->p[0] : f->p[1];
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_MINIMUM) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return f->p[0] < f->p[1] ? f->p[0] : f->p[1];
}

// V(code) as std_logic_vector(2 downto 0); a width other than 3 and a code
// outside 0 to 7 are reported, the latter keeping the initial value.
VELTA_IP_FUNCTION(void*, FP_CONFIG_OPCODE_VECTOR) {
    (void)area;
    auto* f = reinterpret_cast<OpcodeVectorFrame*>(frame);
    constexpr uint32_t n = 3;
    f->local = static_cast<uint8_t*>(qel_spush(n));
    memcpy(f->local, POOL(image, fp_config_opcode_initial), n);
    if (f->width != 3) VELTA_IP_REPORT(image, fp_config_opcode_width_text, SEV_ERROR);
    if (f->code >= 0 && f->code <= 7) {
        memcpy(f->local, POOL(image, fp_config_opcode_values) + n * static_cast<uint32_t>(f->code), n);
    } else {
        report_joined(image, SEV_ERROR, POOL_TEXT(image, fp_config_opcode_code_text),
                      POOL_TEXT(image, fp_config_opcode_code_tail));
    }
    void* out = return_array(f->result_range, downto(2, 0), f->local, n);
    qel_spop(n);
    return out;
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_TWO) {
    (void)image, (void)area, (void)frame;
    return 2;
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_FLAG_COUNT) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<kFlagCount>*>(frame);
    int32_t count = 0;
    for (int32_t flag : f->p) count += flag == 1 ? 1 : 0;
    return count;
}

// The operation-code vector of the operation number's residue mod 8: the
// callee's result block and range become this function's result.
VELTA_IP_FUNCTION(void*, FP_CONFIG_OPCODE) {
    auto* f = reinterpret_cast<OpcodeFrame*>(frame);
    f->number = operation_number(f->flags);
    f->code = qel_vhdl_mod(f->number, 8);
    auto v = callee_frame<OpcodeVectorFrame>(frame);
    v.code = f->code;
    v.width = 3;
    return pass_on(f->result_range, take_array(FP_CONFIG_OPCODE_VECTOR(image, area, frame_bytes(v)), v));
}

// 1 for a fabric or special stage, else 3 for a DSP stage, else 2 from 18
// fraction bits on, else 1.
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_ADDER_DELAY) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<AdderDelayFrame*>(frame);
    if (f->record->fabric == 1 || f->record->special == 1) return 1;
    if (f->record->dsp == 1) return 3;
    return f->fw >= 18 ? 2 : 1;
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_MODE_CODE) {
    (void)image, (void)area;
    return reinterpret_cast<BooleanFrame*>(frame)->b == 1 ? 1 : 2;
}

namespace velta::ip::fp_config {

void adder_stage_fields(void* image, const uint8_t* caller, const AdderStageFrame& f, AdderStage& r,
                        AdderWidthClass start) {
    const int32_t u = f.u, w = f.w, fw = f.fw;
    auto generation = [&] { return basic_ip::generation(image, caller, f.family); };
    r.dsp = boolean(u != 0);
    r.fabric = 0;
    r.width_class = start == AdderWidthClass::Two || r.dsp == 1 || fw >= 18 ? 2 : 1;
    if (f.p1 == 1) {
        if (r.dsp == 0) {
            r.fabric = 1;
        } else if (u == 1 && ((fw == 24 && w == 32) || (fw == 53 && w == 64 && generation() <= 0))) {
            r.fabric = 1;
        }
        if (u != 3) r.dsp = 0;
        if (u == 3 && generation() > 0) {
            r.special_clear = 0;
            if (f.p3 == 2 && fw == 53 && w == 64) {
                r.special_width = 38;
                r.special = 1;
                r.width_class = 1;
            } else if (f.p3 == 1 && fw == 24 && w == 32) {
                r.special_width = 31;
                r.special = 1;
                r.width_class = -1;
            }
        }
    } else {
        r.fabric = boolean(!(f.p2 == 1 && f.p3 == 1));
    }
    r.dsp_code = r.dsp == 1 ? 1 : 2;
}

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(void*, FP_CONFIG_ADDER_STAGE) {
    auto* f = reinterpret_cast<AdderStageFrame*>(frame);
    return build_record<AdderStage>(POOL(image, fp_config_adder_stage_record), [&](AdderStage& r) {
        adder_stage_fields(image, frame, *f, r, AdderWidthClass::ByFormat);
        auto d = callee_frame<AdderDelayFrame>(frame);
        d.record = &r;
        d.fw = f->fw;
        r.delay = FP_CONFIG_ADDER_DELAY(image, area, frame_bytes(d));
    });
}

VELTA_IP_FUNCTION(uint8_t, FP_CONFIG_POSITIVE) {
    (void)image, (void)area;
    return boolean(reinterpret_cast<IntegersFrame<1>*>(frame)->p[0] > 0);
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_ADDER_CLASS) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    if (f->p[0] > 0) return 3;
    return f->p[1] + 2 >= 18 ? 2 : 1;
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_ONE) {
    (void)image, (void)area, (void)frame;
    return 1;
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_ONE_B) {
    (void)image, (void)area, (void)frame;
    return 1;
}

VELTA_IP_FUNCTION(uint8_t, FP_CONFIG_IS_SINGLE) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return boolean(is_single(f->p[0], f->p[1]));
}

VELTA_IP_FUNCTION(uint8_t, FP_CONFIG_IS_DOUBLE) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return boolean(is_double(f->p[0], f->p[1]));
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_IDENTITY) {
    (void)image, (void)area;
    return reinterpret_cast<IntegersFrame<1>*>(frame)->p[0];
}

// The number of true elements among mask(start to start + count - 1), each
// index checked against the mask's range (0 to 199).
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_REGISTER_COUNT) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<RegisterCountFrame*>(frame);
    f->mask.range = kMaskRange;
    f->result = 0;
    for_range(f->i, f->loop, upto(f->start, f->start + f->count - 1), [&](int32_t i) {
        if (at(f->mask, i) == 1) f->result = f->result + 1;
        return true;
    });
    return f->result;
}
