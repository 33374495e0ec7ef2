// Add/subtract latency, mode-2 adder record, latency dispatcher and full
// latency of the floating-point configuration package.
#include "ip_packages/basic_ip.h"
#include "ip_packages/fp_exp.h"
#include "ip_packages/fp_fma.h"
#include "ip_packages/fp_log.h"
#include "ip_packages/fp_multiply.h"
#include "ip_packages/fp_op_latency.h"
#include "ip_packages/fp_recip.h"
#include "ip_packages/fp_sizing.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_config;

namespace {

using basic_ip::generation;

// The sum of the two constant functions of value 1, evaluated in place: the
// shifters' last argument.
constexpr int32_t kShifterOffset = 1 + 1;

// The result is true only for a 32/24 format at a positive usage level on a family of generation
// above 0. In that case FP_ADDSUB_LATENCY returns a fixed 12.
bool slice_adder(void* image, const uint8_t* caller, const Array& family, int32_t u, int32_t w, int32_t fw) {
    // The generation function is called only when the first three hold.
    return w == 32 && fw == 24 && u > 0 && generation(image, caller, family) > 0;
}

// The cycles the flow-control interface adds, by flow mode: two local
// constants 1 and 2, mode 2 taking their sum.
int32_t flow_adjustment(int32_t flow_mode) {
    const int32_t one = 1, two = 2;
    switch (flow_mode) {
    case 1: return one;
    case 2: return one + two;
    case 4: return one;
    // Modes 1 and 4 add 1 cycle and mode 2 adds 3.
    default: return 0;  // mode 3 and any other value
    }
}

int32_t addsub_latency(void* image, void* area, const uint8_t* caller, const Array& family, int32_t u, int32_t w,
                       int32_t fw) {
    auto f = callee_frame<AddSubFrame>(caller);
    f.family = family;
    f.u = u;
    f.w = w;
    f.fw = fw;
    // The frame is built on the caller's frame and filled field by field before the call.
    return FP_ADDSUB_LATENCY(image, area, frame_bytes(f));
}

// The latency functions of the other operations, each called with the
// arguments the dispatcher passes.

// (family, L, w, fw): the logarithm and the fused multiply-add.
template <auto Fn>
int32_t usage_format_latency(void* image, void* area, const uint8_t* caller, const Array& family, int32_t u,
                             int32_t w, int32_t fw) {
    auto f = callee_frame<UsageFormatFrame>(caller);
    f.family = family;
    // The usage level goes into the callee's l slot.
    f.l = u;
    f.w = w;
    f.fw = fw;
    return Fn(image, area, frame_bytes(f));
}

int32_t multiply_latency(void* image, void* area, const uint8_t* caller, int32_t w, int32_t fw, const Array& family,
                         int32_t mode, int32_t u) {
    auto f = callee_frame<MultiplyLatencyFrame>(caller);
    f.w = w;
    f.fw = fw;
    f.family = family;
    // The dispatcher's implementation mode becomes the multiply functions' a argument.
    f.a = mode;
    f.u = u;
    return FP_MULTIPLY_LATENCY(image, area, frame_bytes(f));
}

int32_t reciprocal_latency(void* image, void* area, const uint8_t* caller, const Array& family, int32_t u,
                           int32_t w, int32_t fw, int32_t op) {
    auto f = callee_frame<RecipFrame>(caller);
    f.family = family;
    f.u = u;
    f.w = w;
    f.fw = fw;
    f.op = op;
    return FP_RECIP_LATENCY(image, area, frame_bytes(f));
}

int32_t exp_latency(void* image, void* area, const uint8_t* caller, const Array& family, int32_t u, int32_t x,
                    int32_t w, int32_t fw) {
    auto f = callee_frame<ExpLatencyFrame>(caller);
    f.family = family;
    f.l = u;
    f.x = x;
    f.w = w;
    f.fw = fw;
    return FP_EXP_LATENCY(image, area, frame_bytes(f));
}

int32_t accumulator_latency(void* image, void* area, const uint8_t* caller, const AccParameters& parameters) {
    auto f = callee_frame<AccLatencyFrame>(caller);
    // All ten accumulator parameters are passed as one struct.
    f.a = parameters;
    return FP_ACC_LATENCY(image, area, frame_bytes(f));
}

}  // namespace

VELTA_IP_FUNCTION(uint8_t, FP_SLICE_ADDER) {
    (void)area;
    auto& f = *reinterpret_cast<AddSubFrame*>(frame);
    return boolean(slice_adder(image, frame, f.family, f.u, f.w, f.fw));
}

VELTA_IP_FUNCTION(int32_t, FP_ADDSUB_LATENCY) {
    auto& f = *reinterpret_cast<AddSubFrame*>(frame);
    // The slice adder returns 12 before any adder stage, normaliser or shifter is evaluated.
    if (slice_adder(image, frame, f.family, f.u, f.w, f.fw)) return 12;
    // The adder sees the usage level only for a double with u above 0; otherwise it sees 0. For
    // example, single precision at usage 2 gives ud 0.
    const int32_t ud = f.u > 0 && is_double(f.w, f.fw) ? f.u : 0;
    const AdderStage r = adder_stage(image, area, frame, 0, 1, 1, f.family, ud, f.w, f.fw);
    Normaliser s;
    // The normaliser works on fw + 3 bits, in mode 1 when the adder uses a DSP and mode 2
    // otherwise.
    normaliser(image, area, frame, f.fw + 3, r.dsp ? 1 : 2, s);
    Shifter n;
    shifter(image, area, frame, f.fw, f.fw + 2, f.fw + 2, kShifterOffset, n);
    const int32_t adder_class = call_integers<FP_CONFIG_ADDER_CLASS>(image, area, frame, ud, f.fw);
    // The latency is the shifter levels + 2 + the adder class + the normaliser's first stages +
    // the adder delay + 1.
    return n.levels + 2 + adder_class + s.first_stages + r.delay + 1;
}

VELTA_IP_FUNCTION(int32_t, FP_FW_PLUS_FOUR) {
    (void)image, (void)area;
    // p[0] is not read.
    return reinterpret_cast<IntegersFrame<2>*>(frame)->p[1] + 4;
}

VELTA_IP_FUNCTION(int32_t, FP_FW_PLUS_FOUR_B) {
    (void)image, (void)area;
    return reinterpret_cast<IntegersFrame<2>*>(frame)->p[1] + 4;
}

VELTA_IP_FUNCTION(void*, FP_MODE2_ADDER) {
    auto& f = *reinterpret_cast<Mode2AdderFrame*>(frame);
    return build_record<Mode2Adder>(POOL(image, fp_op_latency_mode2_adder), [&](Mode2Adder& m) {
        int32_t* word = m.word;
        // The record is sized on the full width w when either conversion flag is 1, and on fw
        // otherwise.
        const int32_t n = f.c1 == 1 || f.c2 == 1 ? f.w : f.fw;
        word[0] = n;
        Shifter sh;
        shifter(image, area, frame, n, n + 2, n + 2, kShifterOffset, sh);
        Normaliser s;
        normaliser(image, area, frame, n + 1, 2, s);
        m.adder = adder_stage(image, area, frame, 0, 0, 2, f.family, f.u, f.w, f.fw);
        word[1] = s.extra_stages;
        word[2] = s.extra_bits;
        word[3] = 1;
        word[4] = 2;
        // word[6] is written before word[5] because word[5] is derived from it.
        word[6] = sh.levels + 2;
        word[5] = word[6] + 1;
        word[8] = 2;
        word[10] = 2 + s.step;
        word[7] = s.first_stages + 2;
        word[9] = s.first_stages + 2;
        // The latency is the longer of the normaliser path (word 7) and the shifter path (word 5),
        // plus 3. For example, 4 shifter levels give word 5 = 7 and 3 first stages give word 7 =
        // 5, so the latency word is 10.
        word[11] = max_of(word[7], word[5]);
        word[15] = word[11] + 1;
        word[17] = word[15] + 1;
        word[kMode2LatencyWord] = word[17] + 1;
    });
}

VELTA_IP_FUNCTION(int32_t, FP_FLOW_ADJUSTMENT) {
    (void)image, (void)area;
    return flow_adjustment(reinterpret_cast<IntegersFrame<1>*>(frame)->p[0]);
}

VELTA_IP_FUNCTION(int32_t, FP_LATENCY_DISPATCH) {
    auto& f = *reinterpret_cast<DispatchFrame*>(frame);
    // The operation-code vector is given the range 2 downto 0 before it is compared, three bytes
    // at a time, with the code constants.
    f.opcode.range = downto(2, 0);
    // Flags are numbered from 1, so flag(k) reads f.flag[k - 1].
    auto flag = [&](int k) { return f.flag[k - 1] == 1; };
    const int32_t w1 = f.operand1_width, fw1 = f.operand1_fraction_width;
    const int32_t rw = f.result_width, rfw = f.result_fraction_width;
    const int32_t u = f.usage_level;

    // The first code constant equal to the operation-code vector.
    uint32_t code = 0;
    while (code < 8 && memcmp(POOL(image, fp_op_latency_codes) + 3 * code, f.opcode.data, 3) != 0) ++code;

    f.lat = kIntegerLeft;
    // code is the index of the first matching constant D0 to D7, or 8 when none matches, which
    // falls to the default.
    switch (code) {
    case 0:  // D0, D1: add/subtract and fused multiply-add
    case 1:
        if (flag(1) || flag(2)) {
            if (f.implementation_mode == 2) {
                auto m = callee_frame<Mode2AdderFrame>(frame);
                m.family = f.family;
                // The mode-2 adder always gets usage level 0 here, whatever the dispatcher's usage
                // level is.
                m.u = 0;
                m.g1 = f.flag[0];
                m.g2 = f.flag[1];
                m.c1 = f.flag[6];
                m.c2 = f.flag[7];
                m.w = w1;
                m.fw = fw1;
                f.lat = take_record<Mode2Adder>(FP_MODE2_ADDER(image, area, frame_bytes(m))).word[kMode2LatencyWord];
            } else if (f.implementation_mode == 1) {
                // The add/subtract latency is sized on the result format, but the usage-2
                // reductions below test operand 1's format.
                f.lat = addsub_latency(image, area, frame, f.family, u, rw, rfw);
                if (u == 2 && is_double(w1, fw1)) {
                    f.lat -= 1;
                } else if (generation(image, frame, f.family) > 0 && u == 2 && is_single(w1, fw1)) {
                    f.lat -= 1;
                }
            }
        } else if (flag(15) || flag(16)) {
            f.lat = usage_format_latency<FP_FMA_LATENCY>(image, area, frame, f.family, u, w1, fw1);
        } else {
            f.lat = 0;
        }
        break;
    case 2:  // D2: multiply
        f.lat = multiply_latency(image, area, frame, rw, rfw, f.family, f.implementation_mode, u);
        break;
    case 3:  // D3
        // D3 and the fallback of D4 both use the result fraction width + 4.
        f.lat = rfw + 4;
        break;
    case 4:  // D4: the operations of number 7 or more
        if (flag(9)) {
            // The result is 2 when the result's fraction and exponent widths both hold the
            // operand's, and 3 otherwise. For example, 32/24 to 64/53 gives 24 <= 53 and 8 <= 11,
            // so 2; the reverse gives 3.
            f.lat = fw1 <= rfw && w1 - fw1 <= rw - rfw ? 2 : 3;  // float to float, evaluated here
        } else if (flag(10)) {
            // The two reciprocal paths differ only in the operation number passed, 23 here and 31
            // below.
            f.lat = reciprocal_latency(image, area, frame, f.family, u, w1, fw1, 23);
        } else if (flag(11)) {
            f.lat = reciprocal_latency(image, area, frame, f.family, u, w1, fw1, 31);
        } else if (flag(12)) {
            f.lat = 0;
        } else if (flag(13)) {
            f.lat = usage_format_latency<FP_LOG_LATENCY>(image, area, frame, f.family, u, w1, fw1);
        } else if (flag(14)) {
            f.lat = exp_latency(image, area, frame, f.family, u, f.exp_select, w1, fw1);
        } else if (flag(17) || flag(18)) {
            f.lat = accumulator_latency(image, area, frame,
                                        {f.family, u, f.implementation_mode, w1, fw1, f.acc_param_1, f.acc_param_2,
                                         f.acc_param_3, rw, rfw});
        } else {
            f.lat = rfw + 4;
        }
        break;
    case 5:  // D5: fixed to float
        f.lat = fixed_to_float_latency(image, area, frame, w1, 3);
        break;
    case 6:  // D6: float to fixed, evaluated here
        // Float to fixed takes the two-distance levels between fw1 + 1 and rw, plus 3.
        f.lat = two_distance_levels(image, area, frame, fw1 + 1, rw) + 3;
        break;
    case 7:  // D7
        f.lat = 2;
        break;
    default:  // no constant equal
        f.lat = 0;
        break;
    }

    const int32_t requested = f.requested_latency;
    // A value of a billion or more carries a register pattern in its excess over a billion. Only
    // its low lat bits count, and the set bits are the registers. For example, 1000000005 with lat
    // 3 gives 5 mod 8 = 101 in binary, so 2 registers.
    if (requested >= 1000000000) {
        // An explicit register pattern: the registers among the lat stages.
        int32_t t = mod_vhdl(requested - 1000000000, qel_vhdl_pow(2, f.lat));
        int32_t registers = 0;
        while (t > 0) {
            registers += mod_vhdl(t, 2);
            t /= 2;
        }
        return registers;
    }
    // 1000 asks for the computed latency. Any other value has the flow-control cycles taken off,
    // because FP_FULL_LATENCY adds them back. For example, 10 in flow mode 2 gives 7.
    if (requested == 1000) return f.lat;
    return requested - flow_adjustment(f.flow_mode);
}

VELTA_IP_FUNCTION(int32_t, FP_FULL_LATENCY) {
    auto& f = *reinterpret_cast<DispatchFrame*>(frame);
    const int32_t adjustment = flow_adjustment(f.flow_mode);
    auto d = same_arguments(frame, f);
    // For a plain requested latency the adjustment cancels out: 10 - 3 + 3 gives 10. A register
    // count or the computed latency gains the adjustment.
    const int32_t latency = FP_LATENCY_DISPATCH(image, area, frame_bytes(d)) + adjustment;
    // Flag 12 forces 0, but only after the dispatcher has run, so its reports still appear.
    return f.flag[11] == 1 ? 0 : latency;
}
