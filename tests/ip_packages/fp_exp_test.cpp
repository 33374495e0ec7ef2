// The exponential's sizing and latency functions in the built library,
// against the reference's rules (fp_reference.h).
#include <gtest/gtest.h>

#include <climits>

#include "ip_packages/fp_config_values.h"
#include "ip_packages/fp_exp.h"
#include "ip_packages/fp_latency_values.h"
#include "tests/ip_packages/fp_test_util.h"

namespace velta::ip::test {
namespace {

namespace fc = velta::ip::fp_config;
using velta::test::Element;

// The exponential's helpers, each reached only through these constants.
const Sub kConstants{kFpConfig, 224, 222};
const Sub kConstantsSingle{kFpConfig, 225, 223};
const Sub kConstantsDouble{kFpConfig, 226, 224};
const Sub kConsts{kFpConfig, 227, 225};
const Sub kWidths{kFpConfig, 228, 226};
const Sub kLatency{kFpConfig, 229, 227};
const Sub kStages{kFpConfig, 230, 228};
const Sub kTableLatency{kFpConfig, 231, 229};
const Sub kE2aDelay{kFpConfig, 232, 230};
const Sub kE2zDelay{kFpConfig, 233, 231};
const Sub kAdderStage{kFpConfig, 234, 232};

// Only the first two pairs are single and double precision; 32, 23 and 16, 11 exercise the
// fallback paths.
const Format kFormats[] = {{32, 24}, {64, 53}, {32, 23}, {16, 11}};

// The record's header and formats; its spare fields keep the record
// constant's values.
void expect_constants(const fc::ExpConstants& got, const fc::ExpConstants& want, const std::string& what) {
    // The pool's record constant, used as the source of the expected spare fields.
    const fc::ExpConstants initial = POOL_RECORD(fc::ExpConstants, fp_exp_constants);
    EXPECT_EQ(std::tie(got.exp_width, got.frac_width, got.a_bits, got.guard_bits, got.max_frac),
              std::tie(want.exp_width, want.frac_width, want.a_bits, want.guard_bits, want.max_frac))
        << what;
    for (uint32_t n = 0; n < fc::kExpFormats; ++n) {
        // All kExpFormats entries are compared, five fields each, with spare checked against the
        // pool record rather than the reference.
        const fc::FixedFormat &g = got.formats[n], &w = want.formats[n];
        EXPECT_EQ(std::tie(g.int_bits, g.frac_bits, g.width, g.msb, g.lsb),
                  std::tie(w.int_bits, w.frac_bits, w.width, w.msb, w.lsb))
            << what << " format " << n;
        EXPECT_EQ(g.spare, initial.formats[n].spare) << what << " format " << n;
    }
    EXPECT_EQ(got.spare, initial.spare) << what;
}

fc::ExpConstants constants(int32_t e, int32_t f, int32_t a, int32_t b) {
    // The four integers go in the order e, f, a, b, as ref::exp_constants takes them.
    auto fr = frame_of<IntegersFrame<4>>();
    fr.p[0] = e;
    fr.p[1] = f;
    fr.p[2] = a;
    fr.p[3] = b;
    Outcome out = call_record(kConstants, kFpArea, fr, sizeof(fc::ExpConstants));
    EXPECT_EQ(trouble(out), "");
    return record_of<fc::ExpConstants>(out);
}

TEST(FpExp, ConstantsRecord) {
    for (auto [e, f, a, b] : {std::tuple{8, 23, 10, 3}, {11, 52, 9, 4}, {5, 10, 4, 2}, {8, 7, 12, 1}}) {
        // The reference's own values are pinned below so a change to ref shows up here too.
        expect_constants(constants(e, f, a, b), ref::exp_constants(e, f, a, b), "constants " + std::to_string(f));
    }
    const fc::ExpConstants s = ref::exp_constants(8, 23, 10, 3), d = ref::exp_constants(11, 52, 9, 4);
    EXPECT_EQ(s.max_frac, 42);
    // Width equals int_bits + frac_bits and also msb - lsb + 1: 7 + 26 = 48 - 16 + 1 = 33. The
    // double row gives 10 + 56 = 112 - 47 + 1 = 66.
    EXPECT_EQ(std::tie(s.formats[0].int_bits, s.formats[0].frac_bits, s.formats[0].width, s.formats[0].msb,
                       s.formats[0].lsb),
              std::make_tuple(7, 26, 33, 48, 16));
    EXPECT_EQ(std::tie(s.formats[14].int_bits, s.formats[14].frac_bits, s.formats[14].msb, s.formats[14].lsb),
              std::make_tuple(-8, 42, 33, 0));
    EXPECT_EQ(std::tie(s.formats[2].width, s.formats[2].lsb), std::make_tuple(8, 42));
    EXPECT_EQ(d.max_frac, 103);
    EXPECT_EQ(std::tie(d.formats[0].int_bits, d.formats[0].frac_bits, d.formats[0].width, d.formats[0].msb,
                       d.formats[0].lsb),
              std::make_tuple(10, 56, 66, 112, 47));
    EXPECT_EQ(std::tie(d.formats[14].int_bits, d.formats[14].frac_bits, d.formats[14].lsb),
              std::make_tuple(-7, 103, 0));
    for (const fc::ExpConstants& r : {s, d}) {
        // In both precisions, formats 5 and 3 are identical byte for byte.
        EXPECT_EQ(memcmp(&r.formats[5], &r.formats[3], sizeof r.formats[3]), 0);
    }

    // The single and double constant functions take a family frame left as frame_of made it.
    auto none = frame_of<FamilyFrame>();
    Outcome single = call_record(kConstantsSingle, kFpArea, none, sizeof(fc::ExpConstants));
    Outcome dbl = call_record(kConstantsDouble, kFpArea, none, sizeof(fc::ExpConstants));
    EXPECT_EQ(trouble(single), "");
    expect_constants(record_of<fc::ExpConstants>(single), s, "single");
    expect_constants(record_of<fc::ExpConstants>(dbl), d, "double");
}

// flt_pt_exp_consts: the precision's record; another format reported, with
// the default record (the single-precision one).
TEST(FpExp, ConstsOfAFormat) {
    for (Format f : kFormats) {
        auto fr = frame_of<IntegersFrame<2>>();
        fr.p[0] = f.w;
        fr.p[1] = f.fw;
        Outcome rec = call_record(kConsts, kFpArea, fr, sizeof(fc::ExpConstants));
        // Only the exact single and double pairs count as known; any other pair gets the
        // single-precision record.
        const bool dbl = ref::dbl(f.w, f.fw), known = dbl || ref::single(f.w, f.fw);
        expect_constants(record_of<fc::ExpConstants>(rec),
                         dbl ? ref::exp_constants(11, 52, 9, 4) : ref::exp_constants(8, 23, 10, 3),
                         std::to_string(f.w) + "," + std::to_string(f.fw));
        if (known) {
            EXPECT_EQ(trouble(rec), "");
        } else {
            // The error text joins the two pool pieces with the width and fraction digits. For 16,
            // 11 its length is 56 + 2 + 2 = 60.
            const std::string want = POOL_STRING(fp_exp_format_text) + std::to_string(f.w) +
                                     POOL_STRING(fp_exp_fraction_text) + std::to_string(f.fw);
            EXPECT_EQ(texts(rec), std::vector<std::string>{want});
            EXPECT_EQ(trouble(rec, {SEV_ERROR}, {56 + std::to_string(f.w).size() + std::to_string(f.fw).size()}), "");
        }
    }
}

TEST(FpExp, WidthRecord) {
    for (auto [e, f, a, b] : {std::tuple{11, 52, 9, 4}, {8, 23, 10, 3}, {5, 12, 3, 2}}) {
        auto fr = frame_of<IntegersFrame<4>>();
        fr.p[0] = e;
        fr.p[1] = f;
        fr.p[2] = a;
        fr.p[3] = b;
        Outcome out = call_record(kWidths, kFpArea, fr, sizeof(fc::ExpWidths));
        ASSERT_EQ(trouble(out), "");
        const fc::ExpWidths got = record_of<fc::ExpWidths>(out);
        const auto want = ref::exp_widths(e, f, a, b);
        // Positions 9, 15 and 19 hold enumerations, so only their first byte is compared. Position
        // 47 is left to match the pool record.
        for (int p = 0; p < 47; ++p) {
            const bool enumeration = p == 9 || p == 15 || p == 19;
            const int32_t value = enumeration ? reinterpret_cast<const uint8_t*>(&got.p[p])[0] : got.p[p];
            EXPECT_EQ(value, want[p]) << "position " << p << " of " << f;
        }
        EXPECT_EQ(got.p[47], POOL_RECORD(fc::ExpWidths, fp_exp_widths).p[47]);
    }
    const auto d = ref::exp_widths(11, 52, 9, 4);
    // The 26 and 33, and the sums 57 and 70, reappear as arguments to ref::P in
    // StageDelaysAndAdderRecord.
    EXPECT_EQ((std::array<int32_t, 7>{d[25], d[30], d[33], d[43], d[44], d[13] + d[43], d[18] + d[44]}),
              (std::array<int32_t, 7>{26, 33, 30, 25, 30, 57, 70}));
}

TEST(FpExp, StageDelaysAndAdderRecord) {
    // The delay is 1 only when both booleans are off, and 2 otherwise.
    for (auto [b1, b2, want] : {std::tuple{0, 0, "1"}, {1, 0, "2"}, {0, 1, "2"}, {1, 1, "2"}}) {
        auto f = frame_of<fc::ExpDelayFrame>();
        f.b1 = static_cast<uint8_t>(b1);
        f.b2 = static_cast<uint8_t>(b2);
        EXPECT_EQ(call_integer(kE2aDelay, kFpArea, f).value, want);
    }
    for (const ref::Family& fam : ref::families()) {
        for (int32_t l = 0; l <= 3; ++l) {
            for (auto [f, d] : {std::pair{23, 0}, {23, 1}, {52, 0}, {52, 1}, {10, 1}}) {
                auto fr = frame_of<fc::E2zFrame>();
                Str name(fam.name);
                fr.family = name.ref();
                fr.l = l;
                // e 11, b 4 and a 9 match the double-precision constants' arguments.
                fr.e = 11;
                fr.f = f;
                fr.b = 4;
                fr.a = 9;
                fr.d = static_cast<uint8_t>(d);
                const int32_t base = d ? 2 : 1;
                // f 23 gives the base of 1, or 2 when d is set. f 52 adds two ref::P terms to the
                // base. Any other f gives 0.
                const int32_t want = f == 23   ? base
                                     : f == 52 ? base + ref::P(fam, l, 26, 23, 57) + ref::P(fam, l, 33, 30, 70)
                                               : 0;
                Outcome out = call_integer(kE2zDelay, kFpArea, fr);
                EXPECT_EQ(integer_of(out), want) << fam.name << " L " << l << " f " << f << " d " << d;
                // For f 52 on a generation-0 family, the reports are not checked.
                if (f != 52 || fam.generation > 0) {
                    EXPECT_EQ(trouble(out), "");
                }
            }
        }
    }
    // Levels 0 to 4 are compared byte for byte with the initial constant. The DSP is set only for
    // 2 and 3, and fabric is 0.
    for (int32_t l = 0; l <= 4; ++l) {
        auto f = frame_of<IntegersFrame<1>>();
        f.p[0] = l;
        Outcome out = call_record(kAdderStage, kFpArea, f, sizeof(fc::AdderStage));
        fc::AdderStage want = fc::kAdderStageInitial;
        want.dsp = l == 2 || l == 3;
        want.fabric = 0;
        fc::AdderStage got = record_of<fc::AdderStage>(out);
        EXPECT_EQ(memcmp(&got, &want, sizeof got), 0) << "L " << l;
    }
}

// The table stages: the lookups of the small latency package by the two
// stage names (and a name that is neither key), and the six-name test.
TEST(FpExp, TableStageLatency) {
    // The pool's two stage names must equal the latency package's keys, so lookups by them hit
    // those keys. "exp_other" matches neither.
    const std::string lut = fp_latency::kKey2Name, zm1 = fp_latency::kKey1Name;
    EXPECT_EQ(POOL_STRING(fp_exp_lut_name), lut);
    EXPECT_EQ(POOL_STRING(fp_exp_zm1_name), zm1);
    for (const ref::Family& fam : ref::families()) {
        for (int32_t l = 0; l <= 3; ++l) {
            for (int32_t f : {23, 52, 10}) {
                for (const std::string& key : {lut, zm1, std::string("exp_other")}) {
                    for (int b1 : {0, 1}) {
                        for (int b2 : {0, 1}) {
                            auto fr = frame_of<fc::ExpTableFrame>();
                            Str name(fam.name), k(key);
                            fr.family = name.ref();
                            fr.l = l;
                            fr.name = k.ref();
                            fr.f = f;
                            fr.b1 = static_cast<uint8_t>(b1);
                            fr.b2 = static_cast<uint8_t>(b2);
                            Outcome out = call_integer(kTableLatency, kFpArea, fr);
                            const ref::ExpKey which = key == lut   ? ref::ExpKey::Lut
                                                      : key == zm1 ? ref::ExpKey::Zm1
                                                                   : ref::ExpKey::Other;
                            EXPECT_EQ(integer_of(out), ref::exp_table_latency(fam, l, which, f, b1, b2))
                                << fam.name << " L " << l << " f " << f << " " << key << " " << b1 << b2;
                            EXPECT_EQ(trouble(out), "");
                        }
                    }
                }
            }
        }
    }
}

TEST(FpExp, StageVectorAndLatency) {
    for (const ref::Family& fam : ref::families()) {
        for (int32_t l = 0; l <= 3; ++l) {
            for (int32_t x : {0, 1, -5}) {
                for (Format f : kFormats) {
                    Str name(fam.name);
                    const std::string at_ = std::string(fam.name) + " L " + std::to_string(l) + " x " +
                                            std::to_string(x) + " " + std::to_string(f.w) + "," + std::to_string(f.fw);
                    auto sf = frame_of<fc::ExpStagesFrame>();
                    sf.family = name.ref();
                    sf.l = l;
                    sf.x = x;
                    sf.w = f.w;
                    sf.fw = f.fw;
                    Outcome v = call_array(kStages, kFpArea, sf, Element::Integer);
                    // The expected text is this fixed head followed by each reference stage,
                    // separated by spaces.
                    std::string want = "0 12 13 to";
                    for (int32_t s : ref::exp_stages(fam, l, x, f.w, f.fw)) want += " " + std::to_string(s);
                    EXPECT_EQ(v.value, want) << at_;

                    auto lf = frame_of<fc::ExpLatencyFrame>();
                    lf.family = name.ref();
                    lf.l = l;
                    lf.x = x;
                    lf.w = f.w;
                    lf.fw = f.fw;
                    Outcome total = call_integer(kLatency, kFpArea, lf);
                    EXPECT_EQ(integer_of(total), ref::exp_latency(fam, l, x, f.w, f.fw)) << at_;
                    // The stage vector and the total must raise the same number of reports.
                    EXPECT_EQ(total.reports.size(), v.reports.size()) << at_;
                    // Reports are required to be empty only for families of generation above 0
                    // with a single or double format.
                    if (fam.generation > 0 && (ref::single(f.w, f.fw) || ref::dbl(f.w, f.fw))) {
                        EXPECT_EQ(trouble(total), "") << at_;
                    }
                }
            }
        }
    }
    // The worked stage values.
    const ref::Family& fam = ref::family("rovalta");
    // Worked values taken from the reference itself, pinning its stage rules for one family.
    EXPECT_EQ(ref::exp_stages(fam, 1, 0, 32, 24)[1], 6);
    EXPECT_EQ(ref::exp_stages(fam, 1, 0, 64, 53)[1], 7);
    const auto s1 = ref::exp_stages(fam, 1, 0, 32, 24);
    EXPECT_EQ((std::array<int32_t, 3>{s1[7], s1[8], s1[9]}), (std::array<int32_t, 3>{4, 0, 0}));
    const auto s0 = ref::exp_stages(fam, 0, 0, 32, 24);
    EXPECT_EQ(s0[7], 1);
    EXPECT_EQ(s0[8], ref::P(fam, 0, 18, 18, 44));
    EXPECT_EQ(ref::exp_stages(fam, 0, 1, 32, 24)[5], 2);
    EXPECT_EQ(ref::exp_stages(fam, 1, 0, 32, 24)[5], 1);
}

}  // namespace
}  // namespace velta::ip::test
