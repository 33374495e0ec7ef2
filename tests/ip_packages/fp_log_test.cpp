// The logarithm's sizing and latency functions in the built library, against
// the reference's rules (fp_reference.h) with the image's alpha vectors.
#include <gtest/gtest.h>

#include <climits>

#include "ip_packages/fp_log.h"
#include "tests/ip_packages/fp_test_util.h"

namespace velta::ip::test {
namespace {

namespace fc = velta::ip::fp_config;
using velta::test::Element;

// Each handle pairs kFpConfig with two numbers, the second one less than the first, and the
// numbers step by one from entry to entry. The tests reach every sizing and latency function of
// the logarithm only through these handles.
const Sub kIterations{kFpConfig, 150, 149};
const Sub kAlphas{kFpConfig, 151, 150};
const Sub kErrorGuard{kFpConfig, 152, 151};
const Sub kGuardWidth{kFpConfig, 153, 152};
const Sub kRetired{kFpConfig, 154, 153};
const Sub kLn2Adjust{kFpConfig, 155, 154};
const Sub kLn2Width{kFpConfig, 156, 155};
const Sub kDifference{kFpConfig, 157, 156};
const Sub kSum{kFpConfig, 158, 157};
const Sub kW1{kFpConfig, 159, 158};
const Sub kW2{kFpConfig, 160, 159};
const Sub kSqInGuard{kFpConfig, 161, 160};
const Sub kW3{kFpConfig, 162, 161};
const Sub kRemaining{kFpConfig, 163, 162};
const Sub kSqOutGuard{kFpConfig, 164, 163};
const Sub kW4{kFpConfig, 165, 164};
const Sub kW4Called{kFpConfig, 166, 165};
const Sub kExcess{kFpConfig, 167, 166};
const Sub kW4PlusRemaining{kFpConfig, 168, 167};
const Sub kGuardPlus2{kFpConfig, 169, 168};
const Sub kSquarerWidth{kFpConfig, 170, 169};
const Sub kMaxW1W4{kFpConfig, 171, 170};
const Sub kSumWidth{kFpConfig, 172, 171};
const Sub kMaxW1W4B{kFpConfig, 173, 172};
const Sub kSumWidthB{kFpConfig, 174, 173};
const Sub kGuardPlus2B{kFpConfig, 175, 174};
const Sub kStageWidths{kFpConfig, 176, 175};
const Sub kAzGuard{kFpConfig, 177, 176};
const Sub kTable{kFpConfig, 178, 177};
const Sub kWideProduct{kFpConfig, 179, 178};
const Sub kSpareAdder{kFpConfig, 180, 179};
const Sub kAzGoal{kFpConfig, 181, 180};
const Sub kAddsubFabric{kFpConfig, 182, 181};
const Sub kAdder{kFpConfig, 183, 182};
const Sub kOne{kFpConfig, 184, 183};
const Sub kOneAlpha{kFpConfig, 185, 184};
const Sub kIterationLatency{kFpConfig, 186, 185};
const Sub kLaterIteration{kFpConfig, 187, 186};
const Sub kRangeReduction{kFpConfig, 188, 187};
const Sub kSquarer{kFpConfig, 189, 188};
const Sub kAdderPlus{kFpConfig, 190, 189};
const Sub kShiftLevels{kFpConfig, 191, 190};
const Sub kFinalAdder{kFpConfig, 192, 191};
const Sub kExponentAdder{kFpConfig, 193, 192};
const Sub kOneB{kFpConfig, 194, 193};
const Sub kLatency{kFpConfig, 195, 194};

// The range each callee must write back into an alpha argument: elements 0 to 8, nine long,
// ascending. AlphaVectors sees the same range printed as "0 8 9 to" ahead of the values.
constexpr Range kAlphaRange = {0, 8, 9, 1};
// The range the table callee writes back into its result: eight records numbered 1 to 8, which is
// why the table comparison loops over eight records.
constexpr Range kTableRange = {1, 8, 8, 1};

// Pairs of (w, fw). 32/24 counts as single precision (three iterations, Ln2Width 33) and 64/53 as
// double (Ln2Width 62), so each ref::single and ref::dbl branch is taken both ways across the
// loops.
const Format kFormats[] = {{32, 24}, {64, 53}, {32, 23}, {16, 11}};

// An alpha vector as an argument: its nine elements and a range the callee
// must overwrite.
struct AlphaArg {
    // The nine alpha values sit in the first nine slots; the tenth stays zero.
    std::array<int32_t, 10> data{};  // one element more: a marker
    // The range handed in is {7, 7, 1, -1}, which differs from kAlphaRange in every field, so a
    // later same_range check passes only if the callee wrote the range back.
    ArrayRef ref() { return {reinterpret_cast<uint8_t*>(data.data()), {7, 7, 1, -1}}; }
    // std::copy fills the first nine slots from the nine-element vector; the buffer has room for
    // one more.
    explicit AlphaArg(const ref::Alpha& a) { std::copy(a.begin(), a.end(), data.begin()); }
};

// Two ranges match only when all four fields agree; direction counts, so a descending copy of the
// same bounds fails.
bool same_range(const Range& a, const Range& b) {
    return a.left == b.left && a.right == b.right && a.length == b.length && a.dir == b.dir;
}

// The frame type decides the fields. n is set only when the frame has an n member. The boolean
// flag chooses between the boolean and integer call, and every call is followed by the alpha range
// check.
template <class F>
Outcome alpha_call(const Sub& s, Format f, const ref::Alpha& a, int32_t n, bool boolean = false) {
    auto fr = frame_of<F>();
    // The argument buffer lives on this stack frame, so the frame's ref stays valid for the whole
    // call and the range check after it.
    AlphaArg arg(a);
    fr.w = f.w;
    fr.fw = f.fw;
    // Frames without n compile without this line, so the 0 that with_alpha passes is simply
    // dropped.
    if constexpr (requires { fr.n; }) fr.n = n;
    fr.alpha = arg.ref();
    Outcome out = boolean ? call_boolean(s, kFpArea, fr) : call_integer(s, kFpArea, fr);
    // The check reads the frame's own ref after the call, so it sees whatever the callee wrote
    // there.
    EXPECT_TRUE(same_range(fr.alpha.range, kAlphaRange)) << s.name() << " leaves the alpha range it was given";
    return out;
}

int32_t with_alpha(const Sub& s, Format f, const ref::Alpha& a) {
    return integer_of(alpha_call<fc::AlphaFrame>(s, f, a, 0));
}
int32_t with_count(const Sub& s, Format f, int32_t n, const ref::Alpha& a) {
    return integer_of(alpha_call<fc::AlphaCountFrame>(s, f, a, n));
}

// Iterations are 3 for single and 6 otherwise. Ln2Adjust is 3 only for double, and Ln2Width is w +
// 1 minus that: 64/53 gives 65 - 3 = 62, and 32/24 gives 33.
TEST(FpLogSizing, FormatConstants) {
    for (Format f : kFormats) {
        const bool single = ref::single(f.w, f.fw), dbl = ref::dbl(f.w, f.fw);
        EXPECT_EQ(integer_of(call_integers<2>(kIterations, {f.w, f.fw})), single ? 3 : 6);
        EXPECT_EQ(integer_of(call_integers<2>(kLn2Adjust, {f.w, f.fw})), dbl ? 3 : 0);
        EXPECT_EQ(integer_of(call_integers<2>(kLn2Width, {f.w, f.fw})), f.w + 1 - (dbl ? 3 : 0));
        // The guard-bit constants ignore alpha.
        for (const ref::Alpha& a : {ref::alpha_of(32, 24), ref::Alpha{1, 2, 3, 4, 5, 6, 7, 8, 9}}) {
            EXPECT_EQ(with_alpha(kSqInGuard, f, a), single ? 8 : 16);
            EXPECT_EQ(with_alpha(kSqOutGuard, f, a), single ? 5 : 18);
            EXPECT_EQ(with_alpha(kAzGuard, f, a), single ? 2 : 5);
        }
    }
    EXPECT_EQ(call_integers<2>(kLn2Width, {32, 24}).value, "33");
    EXPECT_EQ(call_integers<2>(kLn2Width, {64, 53}).value, "62");
    // Difference is first minus second, 5 - 9 = -4. Sum adds all three arguments: 5 + 9 - 3 = 11.
    EXPECT_EQ(call_integers<2>(kDifference, {5, 9}).value, "-4");
    EXPECT_EQ(call_integers<3>(kSum, {5, 9, -3}).value, "11");
}

TEST(FpLogSizing, AlphaVectors) {
    for (Format f : kFormats) {
        auto fr = frame_of<fc::AlphasFrame>();
        fr.w = f.w;
        fr.fw = f.fw;
        // The array result prints its range and then its elements, so the expected text is the
        // range followed by each value from ref::alpha_of.
        Outcome out = call_array(kAlphas, kFpArea, fr, Element::Integer);
        std::string want = "0 8 9 to";
        for (int32_t v : ref::alpha_of(f.w, f.fw)) want += " " + std::to_string(v);
        EXPECT_EQ(out.value, want) << f.w << "," << f.fw;
        EXPECT_EQ(trouble(out), "");
    }
}

// E: 4 for single precision, 5 otherwise, plus for double precision the
// correction of the first comparison vector the leading elements equal.
TEST(FpLogSizing, ErrorGuardAndGuardWidth) {
    // Alpha vectors beginning with each comparison vector (the rest 9),
    // one beginning with none of them, and the image's own.
    std::vector<std::pair<ref::Alpha, int32_t>> kDouble;
    // For vector k the wanted guard is 5 plus kCorrection[k]; for example, k = 2 gives 8. The
    // reference is held to these numbers, and so is the kernel.
    const int32_t kCorrection[4] = {2, 1, 3, 3};
    for (int k = 0; k < 4; ++k) {
        ref::Alpha a;
        a.fill(9);
        const std::vector<int32_t> c = ref::guard_vector(k);
        std::copy(c.begin(), c.end(), a.begin());
        kDouble.push_back({a, 5 + kCorrection[k]});
    }
    ref::Alpha none;
    none.fill(9);
    // A vector that starts with no comparison vector gets no correction, only the double base of
    // 5.
    kDouble.push_back({none, 5});
    // For the image's own vector the wanted value comes from the reference itself, so this row
    // checks only that the kernel agrees with it.
    kDouble.push_back({ref::alpha_of(64, 53), ref::error_guard(64, 53, ref::alpha_of(64, 53))});
    for (auto [a, want] : kDouble) {
        EXPECT_EQ(ref::error_guard(64, 53, a), want);
        EXPECT_EQ(with_alpha(kErrorGuard, {64, 53}, a), want);
        // For 64/53 the guard width is 78 plus E; the vector with no match gives 83.
        EXPECT_EQ(with_alpha(kGuardWidth, {64, 53}, a), 78 + want);
        for (Format f : {Format{32, 24}, Format{32, 23}, Format{16, 11}}) {
            // Outside double precision alpha has no effect on E: 4 for single, 5 for the rest.
            EXPECT_EQ(with_alpha(kErrorGuard, f, a), ref::single(f.w, f.fw) ? 4 : 5);
            EXPECT_EQ(with_alpha(kGuardWidth, f, a), ref::guard_width(f.w, f.fw, a));
        }
    }
    // A fixed anchor for the image's single-precision vector: a guard width of 39.
    EXPECT_EQ(with_alpha(kGuardWidth, {32, 24}, ref::alpha_of(32, 24)), 39);
}

TEST(FpLogSizing, RetiredBits) {
    // The two vectors differ only in their first element, and the count runs from -1 and 0 up to 9
    // so the edge counts are covered; at n = 1 both give 4.
    const ref::Alpha a5 = {5, 6, 7, 8, 9, 10, 11, 12, 13}, a6 = {6, 6, 7, 8, 9, 10, 11, 12, 13};
    for (int32_t n : {-1, 0, 1, 2, 3, 6, 9}) {
        for (const ref::Alpha& a : {a5, a6}) {
            EXPECT_EQ(with_count(kRetired, {32, 24}, n, a), ref::retired(n, a)) << n;
        }
    }
    EXPECT_EQ(ref::retired(1, a5), 4);
    EXPECT_EQ(ref::retired(1, a6), 4);
    // Ten iterations read past alpha(8): the kernel's index check.
    auto fr = frame_of<fc::AlphaCountFrame>();
    AlphaArg arg(a5);
    fr.w = 32;
    fr.fw = 24;
    fr.n = 10;
    fr.alpha = arg.ref();
    EXPECT_TRUE(call_integer(kRetired, kFpArea, fr).fatal);
}

// The widths and the stage-width vector for every format with its own
// alpha and iteration count, and with the other iteration count.
TEST(FpLogSizing, WidthsAndStageWidthVector) {
    const std::string initial = POOL_STRING(fp_log_stage_widths);
    int32_t entry7;
    // Bytes 28 to 31 hold the eighth int32 (7 × 4 = 28) of the initial stage-width image; the
    // callee must leave that entry as it was.
    memcpy(&entry7, initial.data() + 28, 4);
    for (Format f : kFormats) {
        const ref::Alpha a = ref::alpha_of(f.w, f.fw);
        for (int32_t n : {3, 6}) {
            const ref::LogWidths want = ref::log_widths(f.w, f.fw, n, a);
            const int32_t g = ref::guard_width(f.w, f.fw, a), s = ref::retired(n, a);
            // Each width sub takes the count. Remaining is fw minus the retired bits s. Excess is
            // 2s - fw, which is negative whenever fewer than half the fraction bits are retired.
            const std::pair<const Sub*, int32_t> kCases[] = {
                {&kW1, want.w1},
                {&kW2, want.w2},
                {&kW3, want.w3},
                {&kW4, want.w4},
                {&kW4Called, want.w4},
                {&kRemaining, f.fw - s},
                {&kExcess, 2 * s - f.fw},
                {&kW4PlusRemaining, want.w4 + f.fw - s},
                {&kGuardPlus2, g + 2},
                {&kSquarerWidth, want.stage[0]},
                {&kMaxW1W4, want.stage[1]},
                {&kSumWidth, want.stage[4]},
                {&kMaxW1W4B, want.stage[5]},
                {&kSumWidthB, want.stage[6]},
            };
            for (auto [sub, value] : kCases) {
                EXPECT_EQ(with_count(*sub, f, n, a), value) << sub->name() << " " << f.w << "," << f.fw << " n " << n;
            }
            // The second guard-plus-2 function takes no count, so it goes through with_alpha.
            EXPECT_EQ(with_alpha(kGuardPlus2B, f, a), g + 2);

            auto fr = frame_of<fc::AlphaCountFrame>();
            AlphaArg arg(a);
            fr.w = f.w;
            fr.fw = f.fw;
            fr.n = n;
            fr.alpha = arg.ref();
            // The record holds eight int32s. The first seven are computed, and the last keeps the
            // pool's initial entry.
            Outcome out = call_record(kStageWidths, kFpArea, fr, fc::kStageWidthBytes);
            ASSERT_EQ(trouble(out), "");
            std::array<int32_t, 8> got;
            memcpy(got.data(), out.record.data(), sizeof got);
            for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], want.stage[i]) << "entry " << i << " n " << n;
            EXPECT_EQ(got[7], entry7);
            // Entries 1 and 5 come from the two max(W1, W4) functions, and entries 4 and 6 from
            // the two sum widths, so each pair must agree.
            EXPECT_EQ(got[1], got[5]);
            EXPECT_EQ(got[4], got[6]);
        }
    }
}

// The image's literal iteration table is copied out so the reference can start from the same
// content the kernel overwrites.
fc::IterationTable table_initial() {
    fc::IterationTable t;
    memcpy(&t, at(layout::literals::fp_log_iteration_table), sizeof t);
    return t;
}

TEST(FpLogSizing, IterationTable) {
    const fc::IterationTable initial = table_initial();
    struct Case {
        Format f;
        int32_t n;
        ref::Alpha a;
    };
    const Case kCases[] = {
        {{32, 24}, 3, ref::alpha_of(32, 24)}, {{64, 53}, 6, ref::alpha_of(64, 53)},
        {{32, 23}, 6, ref::alpha_of(32, 23)}, {{16, 11}, 6, ref::alpha_of(16, 11)},
        {{32, 24}, 1, ref::alpha_of(32, 24)}, {{32, 24}, 0, ref::alpha_of(32, 24)},
        {{64, 53}, 3, ref::alpha_of(64, 53)}, {{64, 53}, 6, {6, 9, 2, 3, 8, 8, 0, 0, 0}},
        {{64, 53}, 9, {5, 12, 3, 2, 8, 8, 4, 4, 4}},
        // The product lands above G in iteration 2 and not in 3: record 3
        // repeats record 2's trims.
        {{32, 24}, 4, {5, 1, -1, -6, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : kCases) {
        auto fr = frame_of<fc::IterationTableFrame>();
        AlphaArg arg(c.a);
        fr.w = c.f.w;
        fr.fw = c.f.fw;
        fr.n = c.n;
        fr.alpha = arg.ref();
        // The whole table comes back as one record. Both the result range and the alpha range must
        // have been rewritten to their expected values.
        Outcome whole = call_record(kTable, kFpArea, fr, sizeof(fc::IterationTable));
        ASSERT_EQ(trouble(whole), "");
        EXPECT_TRUE(same_range(fr.result_range, kTableRange));
        EXPECT_TRUE(same_range(fr.alpha.range, kAlphaRange));
        const fc::IterationTable got = record_of<fc::IterationTable>(whole);
        const fc::IterationTable want = ref::iteration_table(c.f.w, c.f.fw, c.n, c.a, initial);
        for (int i = 0; i < 8; ++i) {
            // Each record is compared byte for byte against the reference's, so any field that
            // differs fails the record.
            EXPECT_EQ(memcmp(&got.record[i], &want.record[i], sizeof want.record[i]), 0)
                << "record " << i + 1 << " of " << c.f.w << "," << c.f.fw << " n " << c.n;
        }
    }
    const fc::IterationTable repeat =
        ref::iteration_table(32, 24, 4, {5, 1, -1, -6, 0, 0, 0, 0, 0}, initial);
    // record[1] belongs to iteration 2. A nonzero az_trim there shows the case really trims, and
    // record[2] matching it shows iteration 3 keeps those trims.
    EXPECT_NE(repeat.record[1].az_trim, 0);
    EXPECT_EQ(repeat.record[2].az_trim, repeat.record[1].az_trim);
    EXPECT_EQ(repeat.record[2].guard_trim, repeat.record[1].guard_trim);
}

// ---- Latency -------------------------------------------------------------------------------

TEST(FpLogLatency, AdderRuleAndSmallTests) {
    // Rows are (L, x, A(L, x)). At L 0 or 1 the result is 1 for any x. At L 2 the result steps
    // from 2 to 3 between x = 48 and 49. AdderPlus adds 1 except at L 0 or 1, ExponentAdder is 1
    // in every row, and AddsubFabric is true only at L 0 or 1.
    const std::tuple<int32_t, int32_t, int32_t> kAdderCases[] = {
        {0, 100, 1}, {1, 100, 1}, {2, 48, 2}, {2, 49, 3}, {3, 10, 2}, {-1, 10, 2}, {-1, 60, 3}, {5, 49, 3}};
    for (auto [l, x, want] : kAdderCases) {
        EXPECT_EQ(ref::A(l, x), want) << l << ", " << x;
        auto f = frame_of<fc::LogAdderFrame>();
        f.l = l;
        f.x = x;
        EXPECT_EQ(integer_of(call_integer(kAdder, kFpArea, f)), want) << l << ", " << x;
        EXPECT_EQ(integer_of(call_integer(kAdderPlus, kFpArea, f)), want + (l == 0 || l == 1 ? 0 : 1));
        EXPECT_EQ(call_integer(kExponentAdder, kFpArea, f).value, "1");
        EXPECT_EQ(call_integers<1>(kAddsubFabric, {l}, true).value, l == 0 || l == 1 ? "true" : "false");
    }
    // At 32/24 with L 1, the wide product turns on between z = 24 and 25. The spare adder turns
    // off between a = 17 and 18, and between z = 29 and 30.
    const std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, bool, bool> kProducts[] = {
        // w, fw, L, a, z, wide product, spare adder
        {32, 24, 1, 17, 24, false, true}, {32, 24, 1, 17, 25, true, true},  {32, 24, 0, 3, 40, false, false},
        {32, 24, 1, 17, 29, true, true},  {32, 24, 1, 18, 29, true, false}, {32, 24, 1, 17, 30, true, false},
        {32, 24, 2, 1, 1, false, false},  {64, 53, 1, 1, 1, false, false},  {64, 53, 2, 1, 40, false, false},
    };
    for (auto [w, fw, l, a, z, wide, spare] : kProducts) {
        EXPECT_EQ(call_integers<5>(kWideProduct, {w, fw, l, a, z}, true).value, wide ? "true" : "false")
            << w << " L " << l << " z " << z;
        EXPECT_EQ(call_integers<5>(kSpareAdder, {w, fw, l, a, z}, true).value, spare ? "true" : "false")
            << w << " L " << l << " a " << a << " z " << z;
    }
    // AzGoal returns the negation of its flag: 0 gives true.
    for (auto [b, want] : {std::pair{0, "true"}, {1, "false"}}) {
        auto f = frame_of<BooleanFrame>();
        f.b = static_cast<uint8_t>(b);
        EXPECT_EQ(call_boolean(kAzGoal, kFpArea, f).value, want);
    }
    // Shift levels follow (bits(x - 2) + 1) / 2, and x = 63 is also pinned to the literal 3 so the
    // formula cannot drift along with the reference.
    for (int32_t x : {3, 63, 64, 200}) {
        EXPECT_EQ(integer_of(call_integers<1>(kShiftLevels, {x})), (ref::bits(x - 2) + 1) / 2);
    }
    EXPECT_EQ(call_integers<1>(kShiftLevels, {63}).value, "3");
    // These three functions return 1 from default frames, and the alpha-only one must still
    // rewrite its alpha range.
    auto one = frame_of<fc::UsageFormatFrame>();
    EXPECT_EQ(call_integer(kOne, kFpArea, one).value, "1");
    EXPECT_EQ(call_integer(kOneB, kFpArea, one).value, "1");
    auto oa = frame_of<fc::AlphaOnlyFrame>();
    AlphaArg arg(ref::alpha_of(32, 24));
    oa.alpha = arg.ref();
    EXPECT_EQ(call_integer(kOneAlpha, kFpArea, oa).value, "1");
    EXPECT_TRUE(same_range(oa.alpha.range, kAlphaRange));
}

TEST(FpLogLatency, FinalAdder) {
    for (int32_t l = 0; l <= 3; ++l) {
        for (Format f : kFormats) {
            auto fr = frame_of<fc::FinalAdderFrame>();
            fr.l = l;
            fr.w = f.w;
            fr.fw = f.fw;
            // x is set to w, so the double format reaches A(L, 64). Every other format expects 0.
            fr.x = f.w;
            Outcome out = call_integer(kFinalAdder, kFpArea, fr);
            const bool known = ref::single(f.w, f.fw) || ref::dbl(f.w, f.fw);
            EXPECT_EQ(integer_of(out), ref::dbl(f.w, f.fw) ? ref::A(l, 64) : 0) << f.w << " L " << l;
            // Formats that are neither single nor double must report SEV_ERROR with 54, and the
            // text must equal the pool string; single and double formats may report nothing.
            EXPECT_EQ(trouble(out, known ? std::vector<int>{} : std::vector<int>{SEV_ERROR}, {54}), "");
            if (!known) {
                EXPECT_EQ(texts(out), std::vector<std::string>{POOL_STRING(fp_log_final_adder_text)});
            }
        }
    }
}

// The iteration latencies, RR, SQ and the total over family kinds, usage
// levels and formats.
TEST(FpLogLatency, IterationsRangeReductionSquarerAndTotal) {
    const fc::IterationTable initial = table_initial();
    for (const ref::Family& fam : ref::families()) {
        for (int32_t l = 0; l <= 3; ++l) {
            for (Format f : kFormats) {
                Str name(fam.name);
                const ref::Alpha a = ref::alpha_of(f.w, f.fw);
                // n comes from the reference's iteration count for the format, and we is the
                // exponent width w - fw.
                const int32_t n = ref::log_iterations(f.w, f.fw), we = f.w - f.fw;
                const int32_t g = ref::guard_width(f.w, f.fw, a);
                fc::IterationTable t = ref::iteration_table(f.w, f.fw, n, a, initial);
                const std::string at_ = std::string(fam.name) + " L " + std::to_string(l) + " " +
                                        std::to_string(f.w) + "," + std::to_string(f.fw);
                int32_t rr = 0;
                for (int32_t i = 0; i < n; ++i) {
                    // The iteration latencies are summed into rr, which range reduction must
                    // return as a whole.
                    const int32_t want = ref::iteration_latency(fam, l, f.w, f.fw, a, f.fw + 1, t, i);
                    rr += want;
                    auto fr = frame_of<fc::IterationLatencyFrame>();
                    AlphaArg arg(a);
                    fr.family = name.ref();
                    fr.l = l;
                    fr.w = f.w;
                    fr.fw = f.fw;
                    fr.alpha = arg.ref();
                    fr.x = f.fw + 1;
                    // The table is handed in with range {3, 3, 1, -1} so the later check can tell
                    // whether the callee rewrote it to kTableRange.
                    fr.table = {reinterpret_cast<uint8_t*>(&t), {3, 3, 1, -1}};
                    fr.i = i;
                    EXPECT_EQ(integer_of(call_integer(kIterationLatency, kFpArea, fr)), want) << at_ << " i " << i;
                    EXPECT_TRUE(same_range(fr.table.range, kTableRange));
                    // The later-iteration function is checked only from i = 1 onward, against the
                    // same wanted latency.
                    if (i == 0) continue;
                    auto lf = frame_of<fc::LaterIterationFrame>();
                    lf.family = name.ref();
                    lf.l = l;
                    lf.w = f.w;
                    lf.fw = f.fw;
                    lf.table = {reinterpret_cast<uint8_t*>(&t), {3, 3, 1, -1}};
                    lf.i = i;
                    EXPECT_EQ(integer_of(call_integer(kLaterIteration, kFpArea, lf)), want) << at_ << " i " << i;
                }

                auto rf = frame_of<fc::RangeReductionFrame>();
                AlphaArg ra(a);
                rf.family = name.ref();
                rf.l = l;
                rf.w = f.w;
                rf.fw = f.fw;
                rf.alpha = ra.ref();
                rf.n = n;
                rf.x = f.fw + 1;
                EXPECT_EQ(integer_of(call_integer(kRangeReduction, kFpArea, rf)), rr) << at_;

                const int32_t v0 = ref::log_widths(f.w, f.fw, n, a).stage[0];
                // Slices match AdderPlus: none at L 0 or 1, one from L 2 up.
                const int32_t slices = l == 0 || l == 1 ? 0 : 1;
                // SQ is the slower of two paths: the adder over g + 2, or one plus the multiplier
                // on the stage-0 width, each with its slices. The adder over we + g is then added
                // to the slower one.
                const int32_t sq = std::max(ref::A(l, g + 2) + slices, 1 + ref::M(fam, v0, 1, v0, 1, l != 0, 1) + slices) +
                                   ref::A(l, we + g);
                auto sf = frame_of<fc::SquarerFrame>();
                AlphaArg sa(a);
                sf.family = name.ref();
                sf.l = l;
                sf.w = f.w;
                sf.fw = f.fw;
                sf.x = we + g;
                sf.alpha = sa.ref();
                sf.n = n;
                EXPECT_EQ(integer_of(call_integer(kSquarer, kFpArea, sf)), sq) << at_;

                auto lf = frame_of<fc::UsageFormatFrame>();
                lf.family = name.ref();
                lf.l = l;
                lf.w = f.w;
                lf.fw = f.fw;
                Outcome total = call_integer(kLatency, kFpArea, lf);
                // The final adder counts only for double precision, so the total is rr + SQ + that
                // adder + 6.
                const int32_t fa = ref::dbl(f.w, f.fw) ? ref::A(l, f.w) : 0;
                EXPECT_EQ(integer_of(total), ref::log_latency(fam, l, f.w, f.fw)) << at_;
                EXPECT_EQ(integer_of(total), rr + sq + fa + 6) << at_;
                // A clean outcome is required only for families with generation above 0 on single
                // or double formats.
                if (fam.generation > 0 && (ref::single(f.w, f.fw) || ref::dbl(f.w, f.fw))) {
                    EXPECT_EQ(trouble(total), "") << at_;
                }
            }
        }
    }
}

// The sweep above meets the spare adder: iteration 2 of the image's
// single-precision table at usage level 1 (the package's multiplier latency,
// no adder beside it).
TEST(FpLogLatency, SweepMeetsTheSpareAdder) {
    const fc::IterationTable initial = table_initial();
    const ref::Alpha a = ref::alpha_of(32, 24);
    const fc::IterationTable t = ref::iteration_table(32, 24, 3, a, initial);
    bool spare_seen = false;
    for (int32_t i = 1; i < 3; ++i) {
        // record[i - 1] holds iteration i's inputs. zin is its width after the az trim, and the
        // condition is the spare-adder case: no wide product, alpha below 18, and zin below 30.
        const fc::Iteration& r = t.record[i - 1];
        const int32_t zin = r.zw - r.az_trim;
        if (!(zin + 1 > 25) && r.alpha < 18 && zin < 30) spare_seen = true;
    }
    EXPECT_TRUE(spare_seen) << "the image's single-precision table never takes the spare adder";
}

}  // namespace
}  // namespace velta::ip::test
