// Fused multiply-add and accumulator latency in the built library, against
// the reference's rules (fp_reference.h).
#include <gtest/gtest.h>

#include <climits>

#include "ip_packages/fp_config_values.h"
#include "ip_packages/fp_fma.h"
#include "tests/ip_packages/fp_test_util.h"

namespace velta::ip::test {
namespace {

namespace fc = velta::ip::fp_config;
using velta::test::Element;

// Each handle names one subprogram of the kFpConfig package by a pair of numbers. The tests reach
// the library only through these handles, a frame of the matching type and the call_* helpers.
const Sub kFmaDelay{kFpConfig, 235, 233};
const Sub kFmaAdderStage{kFpConfig, 236, 234};
const Sub kAboveOne{kFpConfig, 237, 235};
const Sub kSlices{kFpConfig, 238, 236};
const Sub kAdderClass{kFpConfig, 239, 237};
const Sub kAdderLatency{kFpConfig, 240, 238};
const Sub kSpan{kFpConfig, 241, 239};
const Sub kProductFraction{kFpConfig, 242, 240};
const Sub kMultiplierLatency{kFpConfig, 243, 241};
const Sub kAdderLatencyOf{kFpConfig, 244, 242};
const Sub kFmaLatency{kFpConfig, 245, 243};
const Sub kSegments{kFpConfig, 246, 244};
const Sub kAccLatency{kFpConfig, 247, 245};
const Sub kAccStages{kFpConfig, 248, 246};

// Each entry is a total width and a fraction width, which go into the frames as w and fw. The four
// are single and double precision, single with one fraction bit fewer, and (16, 11).
const Format kFormats[] = {{32, 24}, {64, 53}, {32, 23}, {16, 11}};

// Every result is compared as text: booleans come back as "true" or "false" and integers as
// decimal strings.
TEST(FpFma, DelayRuleAndSmallFunctions) {
    // fabric, special, dsp -> delay: 1 for fabric or special, else 3 or 2.
    const std::tuple<int, int, int, const char*> kDelays[] = {
        {1, 0, 0, "1"}, {1, 1, 1, "1"}, {0, 1, 1, "1"}, {0, 0, 1, "3"}, {0, 0, 0, "2"}};
    for (auto [fabric, special, dsp, want] : kDelays) {
        // Starting from kAdderStageInitial keeps every field but the three flags at the record
        // constant's value, so only the flags vary between rows.
        fc::AdderStage r = fc::kAdderStageInitial;
        r.fabric = static_cast<uint8_t>(fabric);
        r.special = static_cast<uint8_t>(special);
        r.dsp = static_cast<uint8_t>(dsp);
        auto f = frame_of<fc::AdderDelayFrame>();
        // The frame holds a pointer to r, so r must stay alive until the call returns. It does,
        // because r is local to the loop body.
        f.record = &r;
        f.fw = 5;  // not read: no width test
        EXPECT_EQ(call_integer(kFmaDelay, kFpArea, f).value, want) << fabric << special << dsp;
    }
    // The rows straddle boundaries. With u 2 the class steps from 3 to 4 between f 72 and 73; with
    // u 1 it steps from 1 to 2 between 15 and 16.
    const std::tuple<int32_t, int32_t, const char*> kClasses[] = {
        {2, 72, "3"}, {2, 73, "4"}, {3, 105, "4"}, {1, 15, "1"}, {1, 16, "2"}, {0, 47, "2"}, {-1, 10, "1"}};
    for (auto [u, f, want] : kClasses) EXPECT_EQ(call_integers<2>(kAdderClass, {u, f}).value, want) << u << "," << f;
    // Of the three values, only 2 gives true.
    for (auto [x, want] : {std::pair{2, "true"}, {1, "false"}, {-4, "false"}}) {
        EXPECT_EQ(call_integers<1>(kAboveOne, {x}, true).value, want);
    }
    EXPECT_EQ(call_integers<2>(kSpan, {10, 4}).value, "7");
    // 47 is 2 × 24 − 1, the same wf that the latency test below derives from a fraction width of
    // 24.
    EXPECT_EQ(call_integers<2>(kProductFraction, {99, 24}).value, "47");
    // Slices for the adder: usage level above 1 and a family of generation 1 or 2.
    for (const ref::Family& fam : ref::families()) {
        // Levels run from -1 to 3, so every family is seen with a negative level and on both sides
        // of the l > 1 threshold.
        for (int32_t l = -1; l <= 3; ++l) {
            auto f = frame_of<fc::FmaSlicesFrame>();
            // Str owns the family name's storage and ref() points the frame at it, so name must
            // outlive the call. It lives to the end of the loop body.
            Str name(fam.name);
            f.family = name.ref();
            f.l = l;
            // The expected value is true only when l exceeds 1 and the family's generation is
            // above 0.
            EXPECT_EQ(call_boolean(kSlices, kFpArea, f).value, l > 1 && fam.generation > 0 ? "true" : "false")
                << fam.name << " L " << l;
        }
    }
    // L <= 1 does not consult the family: an unreadable family reference is fine.
    auto f = frame_of<fc::FmaSlicesFrame>();
    // Only l is set; family keeps whatever frame_of put there.
    f.l = 1;
    EXPECT_EQ(call_boolean(kSlices, kFpArea, f).value, "false");
}

// The loops cover every family, both p1 values, four (p2, p3) pairs, usage levels 0 to 3 and all
// four formats. Each record the library builds must match ref::adder_stage byte for byte.
TEST(FpFma, AdderStageRecord) {
    for (const ref::Family& fam : ref::families()) {
        for (int32_t p1 : {0, 1}) {
            for (auto [p2, p3] : {std::pair{1, 1}, {0, 1}, {1, 2}, {0, 2}}) {
                for (int32_t u = 0; u <= 3; ++u) {
                    for (Format fmt : kFormats) {
                        auto f = frame_of<fc::AdderStageFrame>();
                        Str name(fam.name);
                        f.p1 = p1;
                        f.p2 = p2;
                        f.p3 = p3;
                        f.family = name.ref();
                        f.u = u;
                        f.w = fmt.w;
                        f.fw = fmt.fw;
                        Outcome out = call_record(kFmaAdderStage, kFpArea, f, sizeof(fc::AdderStage));
                        const fc::AdderStage got = record_of<fc::AdderStage>(out);
                        const fc::AdderStage want =
                            ref::adder_stage(p1, p2, p3, fam, u, fmt.w, fmt.fw, fc::kAdderStageInitial, true);
                        // memcmp compares every byte, so any field the library leaves alone must
                        // still equal the reference's, which starts from kAdderStageInitial.
                        EXPECT_EQ(memcmp(&got, &want, sizeof got), 0)
                            << fam.name << " p " << p1 << p2 << p3 << " u " << u << " " << fmt.w << "," << fmt.fw;
                        EXPECT_EQ(trouble(out), "");
                    }
                }
            }
        }
    }
    // Width class 2 to start with, whatever the format; delay never 1 by width.
    const fc::AdderStage r = ref::adder_stage(0, 1, 1, ref::family("dunmar"), 0, 16, 11, fc::kAdderStageInitial, true);
    EXPECT_EQ(r.width_class, 2);
    EXPECT_EQ(r.delay, 2);
}

// For every family, level 0 to 3 and format, both adder-latency handles must agree with
// ref::fma_adder_latency. The multiplier latency must agree with ref::M, and the total must equal
// both the reference and the sum of the two.
TEST(FpFma, AdderMultiplierAndTotalLatency) {
    for (const ref::Family& fam : ref::families()) {
        for (int32_t l = 0; l <= 3; ++l) {
            for (Format fmt : kFormats) {
                Str name(fam.name);
                const std::string at_ = std::string(fam.name) + " L " + std::to_string(l) + " " +
                                        std::to_string(fmt.w) + "," + std::to_string(fmt.fw);
                // With (32, 24), ww = 32 + 24 = 56 and wf = 2 × 24 − 1 = 47.
                const int32_t ww = fmt.w + fmt.fw, wf = 2 * fmt.fw - 1;
                // The same frame contents go to both handles, so any difference between
                // kAdderLatency and kAdderLatencyOf shows up under the handle's name.
                for (const Sub* sub : {&kAdderLatency, &kAdderLatencyOf}) {
                    auto f = frame_of<fc::FmaAdderFrame>();
                    f.family = name.ref();
                    f.l = l;
                    f.ww = ww;
                    f.wf = wf;
                    // p and q carry the format's w and fw alongside the derived ww and wf.
                    f.p = fmt.w;
                    f.q = fmt.fw;
                    Outcome out = call_integer(*sub, kFpArea, f);
                    EXPECT_EQ(integer_of(out), ref::fma_adder_latency(fam, l, ww, wf)) << sub->name() << " " << at_;
                    EXPECT_EQ(trouble(out), "");
                }
                auto uf = frame_of<fc::UsageFormatFrame>();
                uf.family = name.ref();
                uf.l = l;
                uf.w = fmt.w;
                uf.fw = fmt.fw;
                // The level reaches ref::M only as the boolean l != 0.
                EXPECT_EQ(integer_of(call_integer(kMultiplierLatency, kFpArea, uf)),
                          ref::M(fam, fmt.fw, 1, fmt.fw, 1, l != 0, 1))
                    << at_;
                Outcome total = call_integer(kFmaLatency, kFpArea, uf);
                EXPECT_EQ(integer_of(total), ref::fma_latency(fam, l, fmt.w, fmt.fw)) << at_;
                // Comparing against the sum as well as against ref::fma_latency pins the total to
                // multiplier latency plus adder latency.
                EXPECT_EQ(integer_of(total), ref::M(fam, fmt.fw, 1, fmt.fw, 1, l != 0, 1) +
                                                 ref::fma_adder_latency(fam, l, ww, wf))
                    << at_;
            }
        }
    }
}

// Holds one accumulator case. The fields have the names of the SegmentFrame and AccParameters
// fields they fill.
struct Acc {
    int32_t l, o, am, im, lsb, rw, rfw;
};

// Builds the label streamed with every failing expectation on an Acc.
std::string describe(const Acc& a) {
    return "L " + std::to_string(a.l) + " o " + std::to_string(a.o) + " am " + std::to_string(a.am) + " im " +
           std::to_string(a.im) + " lsb " + std::to_string(a.lsb) + " result " + std::to_string(a.rw) + "," +
           std::to_string(a.rfw);
}

// Calls the segmentation with family "rovalta" and returns the Segments record. name is local, so
// it lives through the call.
Outcome segments_call(const Acc& a) {
    auto f = frame_of<fc::SegmentFrame>();
    Str name("rovalta");
    f.family = name.ref();
    f.l = a.l;
    f.o = a.o;
    f.im = a.im;
    f.am = a.am;
    f.lsb = a.lsb;
    f.rw = a.rw;
    f.rfw = a.rfw;
    return call_record(kSegments, kFpArea, f, sizeof(fc::Segments));
}

// name is taken by reference so that the family reference in the returned parameters points at
// storage the caller keeps alive. memset first fills every byte with kMarker, so fields not set
// below hold a known pattern.
fc::AccParameters parameters(Str& name, const Acc& a) {
    fc::AccParameters p;
    memset(static_cast<void*>(&p), velta::test::kMarker, sizeof p);
    p.family = name.ref();
    p.l = a.l;
    p.o = a.o;
    // The input format is fixed at single precision, matching the 24 the tests pass to
    // ref::acc_stages and ref::acc_latency.
    p.w = 32;
    p.fw = 24;
    p.am = a.am;
    p.im = a.im;
    p.lsb = a.lsb;
    p.rw = a.rw;
    p.rfw = a.rfw;
    return p;
}

// The fields run l, o, am, im, lsb, rw, rfw. The rows cover levels 0 to 3, both o values, negative
// and positive lsb, and (52, 2), the slow-fraction row. ref::segments takes im before am, while
// ref::acc_stages takes am before im.
const Acc kAccs[] = {
    {0, 2, 40, 30, -30, 32, 24},  {0, 1, 40, 30, -30, 32, 24},   {1, 2, 40, 30, -30, 32, 24},
    {2, 1, 63, 30, -30, 32, 24},  {3, 1, 63, 30, -31, 64, 53},   {0, 1, 20, 10, -12, 16, 11},
    {0, 1, 20, 10, 4, 16, 11},    {2, 2, 130, 100, -160, 32, 24}, {1, 1, 200, 20, -1100, 64, 53},
    {0, 2, 40, 30, 10, 32, 24},   {3, 1, 40, 30, -30, 52, 2},    {2, 1, 40, 30, -30, 40, 30},
};

// For each case, the segment fields and the four computed fields of every fixed format must match
// ref::segments.
TEST(FpAccumulator, SegmentRecord) {
    // Holds the record constant from the image; fields the call never writes must keep these
    // values.
    const fc::Segments initial = POOL_RECORD(fc::Segments, fp_acc_segments);
    for (const Acc& a : kAccs) {
        Outcome out = segments_call(a);
        // ASSERT ends the whole test at the first case that raises anything.
        ASSERT_EQ(trouble(out), "") << describe(a);
        const fc::Segments got = record_of<fc::Segments>(out);
        const fc::Segments want = ref::segments(a.l, a.o, a.im, a.am, a.lsb, a.rw, a.rfw);
        EXPECT_EQ(std::tie(got.segments, got.segment_width, got.segment_delay, got.extra_segments, got.max_frac),
                  std::tie(want.segments, want.segment_width, want.segment_delay, want.extra_segments, want.max_frac))
            << describe(a);
        for (uint32_t n = 0; n < fc::kSegmentFormats; ++n) {
            const fc::FixedFormat &g = got.formats[n], &w = want.formats[n];
            EXPECT_EQ(std::tie(g.frac_bits, g.width, g.msb, g.lsb), std::tie(w.frac_bits, w.width, w.msb, w.lsb))
                << describe(a) << " format " << n;
            EXPECT_EQ(std::tie(g.int_bits, g.spare), std::tie(initial.formats[n].int_bits, initial.formats[n].spare))
                << "never written";
        }
        EXPECT_EQ(got.spare, initial.spare);
    }
    // Segment widths: 48 with slices; rfw raised to 16 without; the whole
    // register as one segment at level 0 in mode 2.
    EXPECT_EQ(ref::segments(0, 1, 20, 10, -12, 16, 11).segment_width, 16);
    const fc::Segments one = ref::segments(0, 2, 40, 30, -30, 32, 24);
    EXPECT_EQ(std::tie(one.segments, one.segment_delay), std::make_tuple(1, 1));
    EXPECT_EQ(one.segment_width, one.formats[2].width);

    // The input MSB above the accumulator MSB: a failure, the record still built.
    const Acc high{2, 1, 20, 30, -10, 32, 24};
    // Here im 30 lies above am 20. The reference gets the same two values in its own argument
    // order, so the built record can still be checked.
    Outcome out = segments_call(high);
    // Only a failure-severity report is tolerated, and texts() must hold exactly the MSB note.
    EXPECT_EQ(trouble(out, {SEV_FAILURE}, {70}), "");
    EXPECT_EQ(texts(out), std::vector<std::string>{POOL_STRING(fp_acc_msb_text)});
    EXPECT_EQ(record_of<fc::Segments>(out).segments, ref::segments(2, 1, 30, 20, -10, 32, 24).segments);

    // A register of no bits at level 0, mode 2: no division, a failure.
    const Acc empty{0, 2, 10, 10, 13, 32, 24};
    out = segments_call(empty);
    EXPECT_EQ(trouble(out, {SEV_FAILURE}), "");
    EXPECT_EQ(texts(out), std::vector<std::string>{POOL_STRING(fp_acc_width_text)});
    EXPECT_EQ(record_of<fc::Segments>(out).extra_segments, 0) << "the record constant's value";
}

// For each case, the stage vector and total latency must match the reference, and a failure note
// is allowed only when the slow-fraction condition holds.
TEST(FpAccumulator, StageVectorAndLatency) {
    for (const Acc& a : kAccs) {
        Str name("rovalta");
        auto sf = frame_of<fc::AccStagesFrame>();
        sf.a = parameters(name, a);
        // The stage vector comes back as text built from integer elements.
        Outcome v = call_array(kAccStages, kFpArea, sf, Element::Integer);
        const auto want = ref::acc_stages(a.l, a.o, 24, a.am, a.im, a.lsb, a.rw, a.rfw);
        // The expected text is the fixed lead "0 6 7 to" followed by each reference stage,
        // separated by spaces.
        std::string text = "0 6 7 to";
        for (int32_t s : want) text += " " + std::to_string(s);
        EXPECT_EQ(v.value, text) << describe(a);
        // Stage 4 below stage 5 marks the slow-fraction case. Only then is a failure report
        // allowed and its text checked.
        const bool slow_fraction = want[4] < want[5];
        EXPECT_EQ(trouble(v, slow_fraction ? std::vector<int>{SEV_FAILURE} : std::vector<int>{}, {110}), "")
            << describe(a);
        if (slow_fraction) {
            EXPECT_EQ(texts(v), std::vector<std::string>{POOL_STRING(fp_acc_adder_text)});
        }

        auto lf = frame_of<fc::AccLatencyFrame>();
        lf.a = parameters(name, a);
        Outcome total = call_integer(kAccLatency, kFpArea, lf);
        EXPECT_EQ(integer_of(total), ref::acc_latency(a.l, a.o, 24, a.am, a.im, a.lsb, a.rw, a.rfw)) << describe(a);
        // Elements 0 and 5 are left out: the total is stages 1, 2, 3, 4 and 6.
        EXPECT_EQ(integer_of(total), want[1] + want[2] + want[3] + want[4] + want[6]) << describe(a);
        // The latency call must raise as many reports as the stage call did.
        EXPECT_EQ(total.reports.size(), v.reports.size());
    }
    // Position 2 from the segmentation's worked values.
    EXPECT_EQ(ref::acc_stages(0, 2, 24, 40, 30, -30, 32, 24)[2], 1);
    // At level 1 with am 63, im 30 and lsb -30, formats[2] is 96 wide and stage 2 is 6. Lowering
    // lsb by one, to -31, raises stage 2 to 9.
    EXPECT_EQ(ref::segments(1, 1, 30, 63, -30, 32, 24).formats[2].width, 96);
    EXPECT_EQ(ref::acc_stages(1, 1, 24, 63, 30, -30, 32, 24)[2], 6);
    EXPECT_EQ(ref::acc_stages(1, 1, 24, 63, 30, -31, 32, 24)[2], 9);
    // The slow-fraction failure: L >= 2 with rfw + 1 < 49 <= rw - rfw + 1.
    const auto slow = ref::acc_stages(3, 1, 24, 40, 30, -30, 52, 2);
    // rfw 2 and rw 52 give 2 + 1 = 3 < 49 <= 52 − 2 + 1 = 51.
    EXPECT_LT(slow[4], slow[5]);
}

}  // namespace
}  // namespace velta::ip::test
