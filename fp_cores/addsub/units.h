// Names and shapes the add/subtract core's description and placement share:
// its units, which flavour each build holds at each place, the operator top
// wrapper's variant spec, the alignment table and the control's codes.
#pragma once

#include <string>
#include <utility>

#include "fp_cores/addsub/addsub.h"
#include "fp_cores/addsub/numbers.h"
#include "fp_cores/addsub/values.h"
#include "fp_cores/blocks/top_wrapper.h"
#include "kernel/design/description.h"

namespace velta::fp::addsub {

inline constexpr const char* kDatapathUnit = "as_datapath";
inline constexpr const char* kAlignUnit = "as_align";
inline constexpr const char* kNormUnit = "as_norm";
inline constexpr const char* kMantissaUnit = "as_mantissa";
inline constexpr const char* kControlUnit = "as_control";
inline constexpr const char* kMagCompareUnit = "as_mag_compare";
inline constexpr const char* kDetectorUnit = "as_exp_detector";
inline constexpr const char* kHalfCheckUnit = "as_half_check";
inline constexpr const char* kPackUnit = "as_pack";

// The units of a place: as1_* for the first core, as2_* for the second.
inline std::string outer_unit(int position) { return "as" + std::to_string(position) + "_outer"; }
inline std::string wrapper_unit(int position) { return "as" + std::to_string(position) + "_wrapper"; }
inline std::string opflag_unit(int position) { return "as" + std::to_string(position) + "_opflag"; }

// The flavour each build holds at each place.
constexpr AddSubFlavour flavour_at(Variant build, int position) {
    switch (build) {
        case Variant::A: return position == 1 ? AddSubFlavour::Operation : AddSubFlavour::FixedSubtract;
        case Variant::B: return position == 1 ? AddSubFlavour::FixedSubtract : AddSubFlavour::Operation;
        case Variant::C: break;
    }
    return position == 1 ? AddSubFlavour::FixedAdd : AddSubFlavour::FixedSubtract;
}

// The operation flag whose code a fixed core's wrapper puts in op_code(3..5).
constexpr int operation_flag(AddSubFlavour which) {
    return which == AddSubFlavour::Operation ? 0 : which == AddSubFlavour::FixedSubtract ? 2 : 1;
}

// The operator top wrapper of a place: the first place's wrapper exports the
// core wrapper's length function.
inline TopWrapperSpec wrapper_spec(Variant build, int position) {
    static const std::string names[2] = {wrapper_unit(1), wrapper_unit(2)};
    const AddSubFlavour which = flavour_at(build, position);
    TopWrapperSpec s{which == AddSubFlavour::Operation ? TopWrapperKind::AddSub : TopWrapperKind::AddSubFixed,
                     names[position - 1].c_str(),
                     Region::AddSub,
                     32,
                     1,
                     operation_flag(which),
                     position == 1 ? "e0774295" : "",
                     position == 1 ? 535 : 0,
                     flavour_numbers(build, position).wrapper,
                     true};
    return s;
}

// The nine case signals of the control, in the order its priority select
// reads their staged copies.
inline constexpr const char* kCaseSignals[9] = {"both_zero",     "any_nan", "both_inf",       "signs_differ",
                                                "both_inf_sign", "any_inf", "inf_sign",       "both_zero_sign",
                                                "result_sign"};

// The control's 2-element codes, by the names its processes use.
inline constexpr std::pair<const char*, const char*> kControlCodes[] = {
    {"z1", kCodeZero},     {"n1", kCodeNaN},      {"n2", kCodeNaN},      {"i1", kCodeInfinity},
    {"i2", kCodeInfinity}, {"r0", kCodeRegular},  {"r1", kCodeRegular},  {"z2", kCodeZero},
    {"u1", kCodeZero},     {"o1", kCodeInfinity}, {"c1", kCodeInfinity}, {"c2", kCodeNaN},
    {"c3", kCodeZero},
};

// The alignment table of 2**n records of 18 elements, rec(17) first, built
// by the table builder's rule: for distance magnitude s, rec(17) = s > 25;
// rec(16) = bit 4 of s, which then loses 14; rec(15 downto 0) = the base
// multiplier shifted right by the low five bits of s.
inline design::Bytes alignment_table(int32_t n) {
    design::Bytes out;
    const int32_t entries = 1 << n;
    const std::string base = kBaseMultiplier;
    for (int32_t i = 0; i < entries; ++i) {
        int32_t s = i < entries / 2 ? i : entries - i;
        std::string rec(18, '0');
        rec[0] = s > 25 ? '1' : '0';
        if (((s & (entries - 1)) >> 4) & 1) {
            rec[1] = '1';
            s -= 14;
        }
        const int32_t count = s & 31;
        for (int32_t k = 0; k < 16; ++k) rec[2 + k] = k - count >= 0 ? base[static_cast<size_t>(k - count)] : '0';
        const design::Bytes b = design::sl(rec);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

}  // namespace velta::fp::addsub
