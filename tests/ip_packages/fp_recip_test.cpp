// Reciprocal and reciprocal square root: widths and latency, in the built
// library against the reference's rules (fp_reference.h).
#include <gtest/gtest.h>

#include <climits>

#include "ip_packages/fp_recip.h"
#include "tests/ip_packages/fp_test_util.h"

namespace velta::ip::test {
namespace {

namespace fc = velta::ip::fp_config;

// Handles on the fp_config routines under test, one each for the width functions, the latency
// parts, the square-root width record and the total; the tests reach the package only through
// these and report a failing one by name().
const Sub kK{kFpConfig, 133, 132};
const Sub kM{kFpConfig, 134, 133};
const Sub kMWidth{kFpConfig, 135, 134};
const Sub kDelayAdjust{kFpConfig, 136, 135};
const Sub kAlignment{kFpConfig, 137, 136};
const Sub kAddWidth{kFpConfig, 138, 137};
const Sub kEstimate{kFpConfig, 139, 138};
const Sub kTable{kFpConfig, 140, 139};
const Sub kMsbsWidth{kFpConfig, 141, 140};
const Sub kEstWidth{kFpConfig, 142, 141};
const Sub kWidths{kFpConfig, 143, 142};
const Sub kChain{kFpConfig, 144, 143};
const Sub kCorrection{kFpConfig, 145, 144};
const Sub kRefinement{kFpConfig, 146, 145};
const Sub kPost{kFpConfig, 147, 146};
const Sub kOutput{kFpConfig, 148, 147};
const Sub kTotal{kFpConfig, 149, 148};

// Each pair is {w, fw}. Only {32, 24} and {64, 53} match ref::single and ref::dbl. The other two
// match neither, so k, m and the widths come out 0 for them.
const Format kFormats[] = {{32, 24}, {64, 53}, {32, 23}, {16, 11}};

// An operation number other than 23 or 31 in a report: the text, then its image.
std::string with_op(const std::string& text, int32_t op) { return text + std::to_string(op); }

TEST(FpRecip, WidthFunctions) {
    for (Format f : kFormats) {
        for (int32_t op : {23, 31}) {
            // dsqrt is true only for double precision with op 31, the one case where the reference
            // expects an msbs width of 9 and an estimate width of 17; every other case expects 0
            // for both.
            const int32_t k = ref::recip_k(f.w, f.fw, op);
            const bool dsqrt = ref::dbl(f.w, f.fw) && op == 31;
            const std::pair<const Sub*, int32_t> kCases[] = {
                {&kK, k}, {&kMWidth, ref::recip_m_width(f.w, f.fw, op)}, {&kMsbsWidth, dsqrt ? 9 : 0},
                {&kEstWidth, dsqrt ? 17 : 0}};
            for (auto [sub, want] : kCases) {
                // trouble(out) returning "" means the call raised no report beyond those expected,
                // here none.
                Outcome out = call_integers<3>(*sub, {f.w, f.fw, op});
                EXPECT_EQ(integer_of(out), want) << sub->name() << " " << f.w << "," << f.fw << " op " << op;
                EXPECT_EQ(trouble(out), "");
            }
        }
        // The m routine takes only the format, so it is checked once per format, outside the op
        // loop.
        EXPECT_EQ(integer_of(call_integers<2>(kM, {f.w, f.fw})), ref::recip_m(f.w, f.fw));
    }
    // The tables' worked values.
    EXPECT_EQ(ref::recip_k(32, 24, 23), 7);
    EXPECT_EQ(ref::recip_k(32, 24, 31), 7);
    EXPECT_EQ(ref::recip_k(64, 53, 23), 15);
    EXPECT_EQ(ref::recip_k(64, 53, 31), 14);
    EXPECT_EQ(ref::recip_k(32, 23, 23), 0);
    // For op 23, m width is k + 1 (7+1=8, 15+1=16); for op 31 it is 4k (4*7=28, 4*14=56).
    const std::tuple<int32_t, int32_t, int32_t, int32_t> kMw[] = {
        {32, 24, 23, 8}, {32, 24, 31, 28}, {64, 53, 23, 16}, {64, 53, 31, 56}};
    for (auto [w, fw, op, want] : kMw) EXPECT_EQ(ref::recip_m_width(w, fw, op), want);

    // Ops 0 and 30 lie outside {23, 31}: the delay adjust is 1 only for op 31, while the output
    // stage is 1 for any op.
    for (int32_t op : {23, 31, 0, 30}) {
        EXPECT_EQ(call_integers<1>(kDelayAdjust, {op}).value, op == 31 ? "1" : "0");
        EXPECT_EQ(call_integers<1>(kOutput, {op}).value, "1");
    }
    // Post-processing widths: double precision, op 23: k 15, mw 16, a 13, aw 77.
    EXPECT_EQ(call_integers<3>(kAlignment, {23, 15, 16}).value, "13");
    EXPECT_EQ(call_integers<3>(kAlignment, {31, 14, 56}).value, "56");
    // Arguments are op, mw+1, b, c, a. For op 23 the sum is 17+37+22+1 = 77, with a unused. For op
    // 31 only 57+56 = 113 counts, so b and c may hold anything.
    EXPECT_EQ(call_integers<5>(kAddWidth, {23, 17, 37, 22, 13}).value, "77");
    EXPECT_EQ(call_integers<5>(kAddWidth, {31, 57, 38, 5, 56}).value, "113");
}

// Each function that knows only 23 and 31 reports another number with its
// own text followed by the number, and gives 0; the width m asks k first.
TEST(FpRecip, OtherOperationNumbersAreReported) {
    const std::string k_text = POOL_STRING(fp_recip_k_text), mw_text = POOL_STRING(fp_recip_m_width_text);
    // Three numbers outside {23, 31}: small, negative and large.
    for (int32_t op : {7, -1, 1000}) {
        Outcome k = call_integers<3>(kK, {32, 24, op});
        EXPECT_EQ(k.value, "0");
        // The k routine raises exactly one report: its own text with the op number appended.
        EXPECT_EQ(texts(k), std::vector<std::string>{with_op(k_text, op)});
        EXPECT_EQ(trouble(k, {SEV_ERROR}), "");

        // m width calls k first, so two reports come back in that order, both at error severity.
        Outcome mw = call_integers<3>(kMWidth, {64, 53, op});
        EXPECT_EQ(mw.value, "0");
        EXPECT_EQ(texts(mw), (std::vector<std::string>{with_op(k_text, op), with_op(mw_text, op)}));
        EXPECT_EQ(trouble(mw, {SEV_ERROR, SEV_ERROR}), "");

        Outcome a = call_integers<3>(kAlignment, {op, 7, 8});
        EXPECT_EQ(a.value, "0");
        EXPECT_EQ(texts(a), std::vector<std::string>{with_op(POOL_STRING(fp_recip_alignment_text), op)});
        Outcome aw = call_integers<5>(kAddWidth, {op, 1, 2, 3, 4});
        EXPECT_EQ(aw.value, "0");
        EXPECT_EQ(texts(aw), std::vector<std::string>{with_op(POOL_STRING(fp_recip_add_width_text), op)});
    }
    // The lengths of the pooled report texts are pinned here, so any change to those strings shows
    // up in this test.
    EXPECT_EQ(k_text.size(), 43u);
    EXPECT_EQ(mw_text.size(), 47u);
    EXPECT_EQ(POOL_STRING(fp_recip_alignment_text).size(), 75u);
    EXPECT_EQ(POOL_STRING(fp_recip_add_width_text).size(), 71u);
    EXPECT_EQ(POOL_STRING(fp_recip_post_text).size(), 68u);
}

TEST(FpRecip, SquareRootWidthRecord) {
    for (Format f : kFormats) {
        for (int32_t op : {23, 31}) {
            auto fr = frame_of<IntegersFrame<3>>();
            fr.p[0] = f.w;
            fr.p[1] = f.fw;
            fr.p[2] = op;
            // The routine writes a whole fc::SqrtWidths record, so the call is given that record's
            // size and the result is read back as the record.
            Outcome out = call_record(kWidths, kFpArea, fr, sizeof(fc::SqrtWidths));
            ASSERT_EQ(trouble(out), "");
            fc::SqrtWidths got = record_of<fc::SqrtWidths>(out);
            const auto want = ref::sqrt_widths(f.w, f.fw, op);
            // Each multiplier entry is a triple (first operand width, second operand width,
            // product width), compared against the reference's triple at the same index.
            for (uint32_t i = 0; i < fc::kSqrtMultipliers; ++i) {
                const fc::MultiplierWidths& m = got.multiplier[i];
                EXPECT_EQ((std::array<int32_t, 3>{m.first, m.second, m.product}), want[i])
                    << "triple " << i + 1 << " of " << f.w << "," << f.fw << " op " << op;
            }
            // The spare word is not computed; it must still equal the value in the pooled record
            // constant.
            EXPECT_EQ(got.spare, POOL_RECORD(fc::SqrtWidths, fp_recip_sqrt_widths).spare)
                << "the 34th word keeps the record constant's value";
        }
    }
    // Double precision, op 31: est 17, k 14, mw 56.
    const auto d = ref::sqrt_widths(64, 53, 31);
    EXPECT_EQ(d[0], (std::array<int32_t, 3>{18, 18, 35}));
    EXPECT_EQ(d[10], (std::array<int32_t, 3>{57, 57, 114}));
}

// The frame takes name.ref(). name is a local here, so it stays alive until call_integer has
// returned.
Outcome recip_call(const Sub& s, const ref::Family& fam, int32_t u, Format f, int32_t op) {
    auto fr = frame_of<fc::RecipFrame>();
    Str name(fam.name);
    fr.family = name.ref();
    fr.u = u;
    fr.w = f.w;
    fr.fw = f.fw;
    fr.op = op;
    return call_integer(s, kFpArea, fr);
}

// The parts that take a check flag: the same arguments, the flag before op.
Outcome checked_call(const Sub& s, const ref::Family& fam, int32_t u, Format f, int32_t op, bool check = false) {
    // The frame layout is the same as RecipFrame with check added; check defaults to false, so
    // normal calls raise no sizing reports.
    auto fr = frame_of<fc::RecipCheckFrame>();
    Str name(fam.name);
    fr.family = name.ref();
    fr.u = u;
    fr.w = f.w;
    fr.fw = f.fw;
    fr.check = check;
    fr.op = op;
    return call_integer(s, kFpArea, fr);
}

// Every part and the total, for every family kind, usage level, format and
// both operations.
TEST(FpRecip, LatencyParts) {
    // stretched records whether any case had a chain longer than correction plus refinement.
    // Without such a case, the max() in the reference total would never be exercised.
    bool stretched = false;
    for (const ref::Family& fam : ref::families()) {
        for (int32_t u = 0; u <= 3; ++u) {
            for (Format f : kFormats) {
                for (int32_t op : {23, 31}) {
                    const ref::RecipParts want = ref::recip_latency(fam, u, f.w, f.fw, op);
                    // uf is 1 for any nonzero usage level, matching how the reference passes the
                    // construction and option flags to M.
                    const int32_t m = ref::recip_m(f.w, f.fw), uf = u != 0;
                    const std::string at = std::string(fam.name) + " u " + std::to_string(u) + " " +
                                           std::to_string(f.w) + "," + std::to_string(f.fw) + " op " +
                                           std::to_string(op);
                    // The estimate stage is not a field of RecipParts, so it is checked against
                    // the same M expression that the reference adds into table.
                    EXPECT_EQ(integer_of(recip_call(kEstimate, fam, u, f, op)),
                              ref::M(fam, 2 * m + 4, 1, 2 * m + 3, 1, uf, uf) + 1)
                        << at;
                    EXPECT_EQ(integer_of(recip_call(kTable, fam, u, f, op)), want.table) << at;
                    EXPECT_EQ(integer_of(checked_call(kChain, fam, u, f, op)), want.chain) << at;
                    EXPECT_EQ(integer_of(checked_call(kCorrection, fam, u, f, op)), want.correction) << at;
                    EXPECT_EQ(integer_of(checked_call(kRefinement, fam, u, f, op)), want.refinement) << at;
                    EXPECT_EQ(integer_of(checked_call(kPost, fam, u, f, op)), want.post) << at;
                    Outcome total = recip_call(kTotal, fam, u, f, op);
                    EXPECT_EQ(integer_of(total), want.total) << at;
                    // A clean total is required only for families with a positive generation and
                    // the two known formats; the other cases may raise reports.
                    if (fam.generation > 0 && (ref::single(f.w, f.fw) || ref::dbl(f.w, f.fw))) {
                        EXPECT_EQ(trouble(total), "") << at;
                    }
                    if (want.chain > want.correction + want.refinement) stretched = true;
                    // The square-root chain exists only for double precision with op 31; every
                    // other combination must give a chain of 0.
                    if (!(op == 31 && ref::dbl(f.w, f.fw))) {
                        EXPECT_EQ(want.chain, 0) << at;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(stretched) << "no case where the square-root chain outlasts correction and refinement";
}

// The check flag reaches every multiplier of a part: one error each.
TEST(FpRecip, CheckFlagReportsPerMultiplier) {
    // Double precision with op 31 and usage level 2 on rovalta, so that every part, the chain
    // included, has multipliers to check.
    const ref::Family& fam = ref::family("rovalta");
    const Format dbl{64, 53};
    // The counts match the P terms in the reference sums: eleven chain triples, one correction
    // product, two P terms in the op-31 refinement and one post product.
    const std::pair<const Sub*, size_t> kCounts[] = {
        {&kChain, 11}, {&kCorrection, 1}, {&kRefinement, 2}, {&kPost, 1}};
    for (auto [sub, count] : kCounts) {
        Outcome out = checked_call(*sub, fam, 2, dbl, 31, true);
        EXPECT_EQ(out.reports.size(), count) << sub->name();
        for (const Report& r : out.reports) EXPECT_EQ(r.text, POOL_STRING(fp_sizing_check_text));
    }
}

// Other operation numbers: the refinement has no branch (three INTEGER'LEFT
// terms, wrapping), the post-processing reports through every width it asks.
TEST(FpRecip, LatenciesOfOtherOperationNumbers) {
    const ref::Family& fam = ref::family("rovalta");
    const Format sgl{32, 24};
    Outcome refinement = checked_call(kRefinement, fam, 1, sgl, 7);
    // With no branch for op 7, the three terms wrap: 3 * 0x80000000 mod 2^32 is 0x80000000, plus 1
    // gives 0x80000001, which is INT_MIN + 1 as int32. Only k's report is raised.
    EXPECT_EQ(integer_of(refinement), static_cast<int32_t>(3u * 0x80000000u + 1u));
    EXPECT_EQ(texts(refinement), std::vector<std::string>{with_op(POOL_STRING(fp_recip_k_text), 7)});

    // The post stage asks k twice, then m width, alignment and add width, then raises its own
    // report, giving six error reports in that order with value 0.
    Outcome post = checked_call(kPost, fam, 1, sgl, 7);
    EXPECT_EQ(post.value, "0");
    const std::vector<std::string> want = {
        with_op(POOL_STRING(fp_recip_k_text), 7),         with_op(POOL_STRING(fp_recip_k_text), 7),
        with_op(POOL_STRING(fp_recip_m_width_text), 7),   with_op(POOL_STRING(fp_recip_alignment_text), 7),
        with_op(POOL_STRING(fp_recip_add_width_text), 7), with_op(POOL_STRING(fp_recip_post_text), 7)};
    EXPECT_EQ(texts(post), want);
    EXPECT_EQ(trouble(post, std::vector<int>(6, SEV_ERROR)), "");
}

}  // namespace
}  // namespace velta::ip::test
