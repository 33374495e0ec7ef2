// Multiplier configuration and multiply latency in the built library,
// against the reference's rules (fp_reference.h).
#include <gtest/gtest.h>

#include <climits>

#include "ip_packages/fp_config_values.h"
#include "ip_packages/fp_multiply.h"
#include "tests/ip_packages/fp_test_util.h"

namespace velta::ip::test {
namespace {

namespace fc = velta::ip::fp_config;

// The two numbers in each Sub are passed as they stand. kStructure, kClass, kXmultType and
// kLatency return integers, kConfig and kRecord return records, and kUsageFlag is called through
// call_integers.
const Sub kStructure{kFpConfig, 198, 197};
const Sub kXmultType{kFpConfig, 199, 198};
const Sub kUsageFlag{kFpConfig, 200, 199};
const Sub kConfig{kFpConfig, 201, 200};
const Sub kClass{kFpConfig, 202, 201};
const Sub kLatency{kFpConfig, 203, 202};
const Sub kRecord{kFpConfig, 204, 203};

// Single and double precision, one fraction bit short of single, and two further formats.
const Format kFormats[] = {{32, 24}, {64, 53}, {32, 23}, {48, 36}, {16, 11}};

// The caller keeps name in scope for every call made with the returned frame.
fc::MultiplyFrame multiply_frame(Str& name, int32_t a, int32_t u, Format f) {
    auto fr = frame_of<fc::MultiplyFrame>();
    fr.family = name.ref();
    fr.a = a;
    fr.u = u;
    fr.w = f.w;
    fr.fw = f.fw;
    return fr;
}

// The record constant the configuration starts from, as the image holds it.
fc::MultiplierConfig config_constant() {
    // Copies the record's bytes out of the image, so the reference builds its expected
    // configuration from the same starting values as the library.
    fc::MultiplierConfig c;
    memcpy(&c, at(layout::literals::fp_multiply_config), sizeof c);
    return c;
}

// Compares only the seven named fields; any other bytes of the record are ignored.
bool same(const fc::MultiplierConfig& a, const fc::MultiplierConfig& b) {
    return a.structure == b.structure && a.xmult_type == b.xmult_type && a.uses_dsp == b.uses_dsp &&
           a.stages == b.stages && a.logic_split == b.logic_split && a.slice_split == b.slice_split &&
           a.spare == b.spare;
}

// The two splits are printed with nothing between them, so a logic split of 1 and a slice split of
// 0 show as "10".
std::string show(const fc::MultiplierConfig& c) {
    return "{structure " + std::to_string(c.structure) + ", xmult " + std::to_string(c.xmult_type) + ", dsp " +
           std::to_string(c.uses_dsp) + ", stages " + std::to_string(c.stages) + ", splits " +
           std::to_string(c.logic_split) + std::to_string(c.slice_split) + "}";
}

// Structure code, class, configuration, latency record and latency over
// every family kind, mode 0 to 3, usage level 0 to 3 and format.
TEST(FpMultiply, ConfigurationSweep) {
    const fc::AdderStage adder_initial = fc::kAdderStageInitial;
    for (const ref::Family& fam : ref::families()) {
        for (int32_t a = 0; a <= 3; ++a) {
            for (int32_t u = 0; u <= 3; ++u) {
                for (Format f : kFormats) {
                    Str name(fam.name);
                    auto fr = multiply_frame(name, a, u, f);
                    const std::string at_ = std::string(fam.name) + " a " + std::to_string(a) + " u " +
                                            std::to_string(u) + " " + std::to_string(f.w) + "," + std::to_string(f.fw);
                    EXPECT_EQ(integer_of(call_integer(kStructure, kFpArea, fr)), ref::structure(fam, a, u, f.w, f.fw))
                        << at_;
                    EXPECT_EQ(integer_of(call_integer(kClass, kFpArea, fr)),
                              ref::multiplier_class(fam, a, u, f.w, f.fw))
                        << at_;

                    // The expected configuration comes from the reference applied to the image's
                    // constant, not from fixed numbers.
                    const fc::MultiplierConfig want = ref::multiplier_config(fam, a, u, f.w, f.fw, config_constant());
                    Outcome config = call_record(kConfig, kFpArea, fr, sizeof(fc::MultiplierConfig));
                    fc::MultiplierConfig got = record_of<fc::MultiplierConfig>(config);
                    EXPECT_TRUE(same(got, want)) << at_ << ": " << show(got) << " instead of " << show(want);

                    Outcome record = call_record(kRecord, kFpArea, fr, sizeof(fc::MultiplyLatency));
                    fc::MultiplyLatency r = record_of<fc::MultiplyLatency>(record);
                    // The adder stage the record must embed, computed by the reference from the
                    // constant adder_initial.
                    const fc::AdderStage adder = ref::adder_stage(1, 0, a, fam, u, f.w, f.fw, adder_initial);
                    EXPECT_TRUE(same(r.multiplier, want)) << at_;
                    EXPECT_EQ(memcmp(&r.adder, &adder, sizeof adder), 0) << at_;
                    EXPECT_EQ(r.fixed_stages, 2) << at_;
                    // product_stages adds the adder's width class only when its special flag is
                    // set.
                    EXPECT_EQ(r.product_stages, want.stages + (adder.special ? adder.width_class : 0)) << at_;
                    // For example, rovalta with mode 1, u 0 and single precision has 6 stages and
                    // a total of 8, which corresponds to an adder delay of 1.
                    EXPECT_EQ(r.total, adder.delay + want.stages + 1) << at_;
                    // The record's unwritten field must still hold the pool record's value.
                    EXPECT_EQ(r.unwritten, POOL_RECORD(fc::MultiplyLatency, fp_multiply_record).unwritten) << at_;
                    // The config call and the record call must raise the same number of reports.
                    EXPECT_EQ(config.reports.size(), record.reports.size()) << at_;

                    auto lf = frame_of<fc::MultiplyLatencyFrame>();
                    lf.w = f.w;
                    lf.fw = f.fw;
                    lf.family = name.ref();
                    lf.a = a;
                    lf.u = u;
                    Outcome latency = call_integer(kLatency, kFpArea, lf);
                    EXPECT_EQ(integer_of(latency), r.total) << at_;
                    // The latency function must equal the record's total and must raise as many
                    // reports as the record call, each one an error.
                    EXPECT_EQ(trouble(latency, std::vector<int>(record.reports.size(), SEV_ERROR)), "") << at_;
                }
            }
        }
    }
}

// The worked values: without slices 6 or 7 stages on general logic and a
// latency of 8 or 9; the slice arrangements of double precision; the
// single-precision special case.
TEST(FpMultiply, WorkedConfigurations) {
    struct Case {
        const char* family;
        int32_t a, u;
        Format f;
        int32_t structure, stages, product_stages, latency;
    };
    const Case kCases[] = {
        {"rovalta", 1, 0, {32, 24}, 1, 6, 6, 8},  {"dunmar", 2, 0, {64, 53}, 1, 7, 7, 9},
        {"rovalta", 1, 2, {64, 53}, 3, 12, 12, 15}, {"moravel3q", 1, 2, {64, 53}, 4, 9, 9, 12},
        {"rovalta", 2, 2, {64, 53}, 2, 8, 8, 11},   {"rovalta", 1, 3, {32, 24}, 5, 4, 3, 6},
        {"silvane", 1, 1, {32, 24}, 0, 6, 6, 8},
    };
    // Each case pins structure, stages, product stages and total. The u 3 single-precision row
    // expects 3 product stages from 4 stages.
    for (const Case& c : kCases) {
        Str name(c.family);
        auto fr = multiply_frame(name, c.a, c.u, c.f);
        fc::MultiplyLatency r = record_of<fc::MultiplyLatency>(call_record(kRecord, kFpArea, fr, sizeof r));
        EXPECT_EQ(r.multiplier.structure, c.structure) << c.family << " u " << c.u;
        EXPECT_EQ(r.multiplier.stages, c.stages) << c.family << " u " << c.u;
        EXPECT_EQ(r.product_stages, c.product_stages) << c.family << " u " << c.u;
        EXPECT_EQ(r.total, c.latency) << c.family << " u " << c.u;
    }
}

TEST(FpMultiply, StageRulesReportOutOfRangeWidths) {
    struct Case {
        const char* family;
        int32_t a, u;
        Format f;
        int32_t stages;
        std::vector<std::string> reports;
    };
    const std::string slice_width =
        POOL_STRING(fp_multiply_slice_width_text) + POOL_STRING(fp_multiply_slice_width_tail);
    const int32_t kept = config_constant().stages;
    // Pairs straddle each limit: fw 191 against 192 with u 0, fw 68 against 69 with u 2, and fw 24
    // against 30 with u 1. Past a limit, stages fall to 0 with one error; for dunmar with u 2,
    // stages keep the constant's value.
    const Case kCases[] = {
        {"rovalta", 1, 0, {200, 191}, 8, {}},
        {"rovalta", 1, 0, {200, 192}, 0, {POOL_STRING(fp_multiply_logic_width_text)}},
        {"rovalta", 1, 2, {80, 68}, 19, {}},
        {"rovalta", 1, 2, {80, 69}, 0, {slice_width}},
        {"moravel3q", 2, 3, {80, 69}, 0, {slice_width}},
        {"rovalta", 1, 1, {40, 24}, 6, {}},
        {"rovalta", 1, 1, {40, 30}, 0, {POOL_STRING(fp_multiply_usage_text)}},
        {"dunmar", 1, 2, {32, 24}, kept, {POOL_STRING(fp_multiply_family_text)}},
    };
    EXPECT_EQ(slice_width.size(), 103u);
    for (const Case& c : kCases) {
        Str name(c.family);
        auto fr = multiply_frame(name, c.a, c.u, c.f);
        Outcome out = call_record(kConfig, kFpArea, fr, sizeof(fc::MultiplierConfig));
        EXPECT_EQ(record_of<fc::MultiplierConfig>(out).stages, c.stages) << c.family << " fw " << c.f.fw;
        EXPECT_EQ(texts(out), c.reports) << c.family << " fw " << c.f.fw;
        // Every expected report must be an error, and there must be no other trouble.
        EXPECT_EQ(trouble(out, std::vector<int>(c.reports.size(), SEV_ERROR)), "");
    }
    // The lengths of the other report texts are pinned as well.
    EXPECT_EQ(POOL_STRING(fp_multiply_logic_width_text).size(), 64u);
    EXPECT_EQ(POOL_STRING(fp_multiply_usage_text).size(), 86u);
    EXPECT_EQ(POOL_STRING(fp_multiply_family_text).size(), 74u);
}

TEST(FpMultiply, XmultTypeAndUsageFlag) {
    const std::tuple<int32_t, int32_t, const char*> kCases[] = {
        {24, 0, "1"}, {53, 1, "7"}, {24, 1, "6"}, {52, 1, "6"}, {24, 2, "6"}, {53, 3, "6"}};
    // fw 24 with u 0 gives 1 and fw 53 with u 1 gives 7; the other pairs give 6.
    for (auto [fw, u, want] : kCases) {
        auto f = frame_of<fc::XmultTypeFrame>();  // the family is not read: marker bytes
        f.fw = fw;
        f.u = u;
        Outcome out = call_integer(kXmultType, kFpArea, f);
        EXPECT_EQ(out.value, want) << fw << " u " << u;
        EXPECT_EQ(trouble(out), "");
    }
    // Usage levels 4 and -1 give 0 together with one error report carrying the xmult text.
    for (int32_t u : {4, -1}) {
        auto f = frame_of<fc::XmultTypeFrame>();
        f.fw = 24;
        f.u = u;
        Outcome out = call_integer(kXmultType, kFpArea, f);
        EXPECT_EQ(out.value, "0");
        EXPECT_EQ(texts(out), std::vector<std::string>{POOL_STRING(fp_multiply_xmult_text)});
        EXPECT_EQ(trouble(out, {SEV_ERROR}, {62}), "");
    }
    // The usage flag is false only for 0; any other integer, -3 included, gives true.
    for (auto [n, want] : {std::pair{0, "false"}, {1, "true"}, {-3, "true"}}) {
        EXPECT_EQ(call_integers<1>(kUsageFlag, {n}, true).value, want);
    }
}

}  // namespace
}  // namespace velta::ip::test
