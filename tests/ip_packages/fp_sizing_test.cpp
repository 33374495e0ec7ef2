// Datapath sizing, conversion latencies and the multiplier latency of the
// floating-point configuration package in the built library, against the
// reference's rules (fp_reference.h).
#include <gtest/gtest.h>

#include <climits>

#include "ip_packages/fp_sizing.h"
#include "tests/ip_packages/fp_test_util.h"

namespace velta::ip::test {
namespace {

namespace fc = velta::ip::fp_config;

// Each Sub names one export of the configuration package by its prefix and two numbers: Sub::name
// uses the first in the fkern_a and fkern_b builds and the second in fkern_c.
const Sub kShiftBits{kFpConfig, 118, 117};
const Sub kLevelsX{kFpConfig, 119, 118};
const Sub kLevelsY{kFpConfig, 120, 119};
const Sub kHalfLevels{kFpConfig, 121, 120};
const Sub kTwoDistance{kFpConfig, 122, 121};
const Sub kNormaliser{kFpConfig, 123, 122};
const Sub kShifter{kFpConfig, 124, 123};
const Sub kFloatToFixed{kFpConfig, 125, 124};
const Sub kFixedToFloat{kFpConfig, 126, 125};
const Sub kFloatToFloat{kFpConfig, 127, 126};
const Sub kKind{kFpConfig, 128, 127};
const Sub kMultiplierLatency{kFpConfig, 129, 128};

// Starts from a frame whose every byte is a marker, sets all four parameters, and calls the export
// as an INTEGER function with the configuration package area at kFpArea.
Outcome shift_bits(int32_t a, int32_t b, int32_t c, bool sel) {
    auto f = frame_of<fc::ShiftBitsFrame>();
    f.a = a;
    f.b = b;
    f.c = c;
    f.sel = sel;
    return call_integer(kShiftBits, kFpArea, f);
}

// Each case is checked twice, against the reference rule and against the library's export, so a
// disagreement shows which side moved.
TEST(FpSizing, ShiftBitCount) {
    struct Case {
        int32_t a, b, c;
        bool sel;
        int32_t want;
    };
    // bits(26) = 5: reduced by c - 1 and rounded toward zero to even.
    const Case kCases[] = {
        {27, 27, 2, true, 4}, {27, 27, 0, true, 5}, {27, 27, 1, true, 4}, {27, 27, 3, true, 2},
        {27, 27, 7, true, 0}, {27, 9, 2, false, 2}, {4, 27, 0, false, 5}, {2, 9, 0, true, 1},
        {1, 1, 0, true, 0},   {56, 56, 1, true, 6}, {27, 27, -4, true, 5},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(ref::shift_bits(c.a, c.b, c.c, c.sel), c.want);
        // The streamed inputs name the failing case in the test output, since the table gives no
        // case names.
        Outcome out = shift_bits(c.a, c.b, c.c, c.sel);
        EXPECT_EQ(integer_of(out), c.want) << c.a << " " << c.b << " " << c.c << " " << c.sel;
        // An empty trouble string means no fatal stop, a balanced stack and no reports at all.
        EXPECT_EQ(trouble(out), "");
    }
    // A distance of 0 asks for bits(-1): the bit count's own error, result 0.
    Outcome out = shift_bits(0, 0, 0, true);
    // The raw value is compared as text so that a missing result does not pass as 0.
    EXPECT_EQ(out.value, "0");
    // Passes only when the call made exactly one report, of error severity, whose text is 50
    // characters long.
    EXPECT_EQ(trouble(out, {SEV_ERROR}, {50}), "");
}

// Sweeps widths, limits and the m parameter against the reference, with the divisor fixed at 2
// inside the loop; divisor 3 is checked once after it.
TEST(FpSizing, LevelCounts) {
    for (int32_t x : {1, 2, 3, 5, 17, 24, 25, 33, 54, 66, 200}) {
        for (int32_t y : {1, 4, 24, 32, 65}) {
            for (int32_t m : {0, 3, 9}) {
                auto f = frame_of<fc::LevelCountFrame>();
                f.d = 2;
                f.x = x;
                f.y = y;
                f.m = m;
                // One frame feeds both level exports: the X export must follow x and the Y export
                // must follow y from the same frame.
                EXPECT_EQ(integer_of(call_integer(kLevelsX, kFpArea, f)), ref::levels(2, x, m)) << x << " " << m;
                EXPECT_EQ(integer_of(call_integer(kLevelsY, kFpArea, f)), ref::levels(2, y, m)) << y << " " << m;
            }
            // The two-distance frame is built once per x and y pair because it takes no m.
            auto f = frame_of<fc::TwoDistanceFrame>();
            f.x = x;
            f.y = y;
            Outcome out = call_integer(kTwoDistance, kFpArea, f);
            EXPECT_EQ(integer_of(out), ref::two_distance(x, y)) << x << ", " << y;
            EXPECT_EQ(trouble(out), "");
        }
        // The half-level export takes a single integer, x + 1, and must equal the bit count of x -
        // 1 halved with rounding up.
        EXPECT_EQ(integer_of(call_integers<1>(kHalfLevels, {x + 1})), (ref::bits(x - 1) + 1) / 2) << x;
    }
    // Other divisors round up too; two-distance worked value.
    auto f = frame_of<fc::LevelCountFrame>();
    f.d = 3;
    f.x = 100;  // bits(99) = 7
    f.y = 1;
    f.m = 0;
    // With bits(99) = 7 and divisor 3, rounding up gives 3.
    EXPECT_EQ(call_integer(kLevelsX, kFpArea, f).value, "3");
    // Only the reference is pinned here: for widths 25 and 24 the two-distance value is 3.
    EXPECT_EQ(ref::two_distance(25, 24), 3);
}

TEST(FpSizing, NormaliserRecord) {
    const std::tuple<int32_t, int32_t, fc::Normaliser> kWorked[] = {
        {27, 2, {3, 1, 1, 2}}, {56, 1, {4, 0, 0, 2}}, {8, 1, {2, 1, 1, 2}}, {1, 0, {1, 0, 0, 2}}};
    // These worked records check the reference alone; the sweep below then holds the library to
    // the reference.
    for (auto [n, c, want] : kWorked) {
        fc::Normaliser r = ref::normaliser(n, c);
        EXPECT_EQ(std::tie(r.first_stages, r.extra_bits, r.extra_stages, r.step),
                  std::tie(want.first_stages, want.extra_bits, want.extra_stages, want.step))
            << n << ", " << c;
    }
    for (int32_t n : {2, 8, 9, 24, 27, 32, 50, 56, 106, 120}) {
        for (int32_t c : {0, 1, 2, 3}) {
            auto f = frame_of<fc::PairFrame>();
            f.n = n;
            f.c = c;
            Outcome out = call_record(kNormaliser, kFpArea, f, sizeof(fc::Normaliser));
            // ASSERT stops the test on a troubled call, so no record is read from a call that
            // failed.
            ASSERT_EQ(trouble(out), "");
            fc::Normaliser got = record_of<fc::Normaliser>(out), want = ref::normaliser(n, c);
            // The whole record is compared byte for byte, so every field must agree, not only the
            // ones listed above.
            EXPECT_EQ(memcmp(&got, &want, sizeof got), 0) << n << ", " << c;
        }
    }
}

Outcome shifter(int32_t a, int32_t b, int32_t c, int32_t d) {
    auto f = frame_of<fc::FourFrame>();
    f.a = a;
    f.b = b;
    f.c = c;
    f.d = d;
    return call_record(kShifter, kFpArea, f, sizeof(fc::Shifter));
}

TEST(FpSizing, ShifterRecord) {
    // A worked reference record: width 24 with both distances 26 and mode 2 gives data width 25,
    // two levels, no extra levels and one extra bit.
    fc::Shifter worked = ref::shifter(24, 26, 26, 2);
    EXPECT_EQ(worked.data_width, 25);
    EXPECT_EQ(worked.levels, 2);
    EXPECT_EQ(worked.levels_extra, 0);
    EXPECT_EQ(worked.bits_extra, 1);

    const std::string stage_map = POOL_STRING(fp_sizing_stage_map);
    // The pool's stage map is 200 bytes each of value 1.
    ASSERT_EQ(stage_map, std::string(200, '\1')) << "the stage map allows a register at every stage";
    for (int32_t a : {5, 24, 53, 105}) {
        for (int32_t d : {0, 1, 2, 3}) {
            // Both distances get the same value, so the sweep never triggers the two-distance
            // report tested at the end.
            const int32_t b = a + 2;
            Outcome out = shifter(a, b, b, d);
            ASSERT_EQ(trouble(out), "");
            fc::Shifter got = record_of<fc::Shifter>(out), want = ref::shifter(a, b, b, d);
            // Only the bytes before stage_map are compared here; the map itself is compared with
            // the pool text on the next line.
            EXPECT_EQ(memcmp(&got, &want, offsetof(fc::Shifter, stage_map)), 0) << a << ", " << d;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.stage_map), 200), stage_map);
        }
    }
    // Two distances: reported, the record built from the second.
    Outcome out = shifter(24, 30, 26, 2);
    // The differing distances must give exactly one error report with a 71-character text, and
    // that text must be the pool's own.
    EXPECT_EQ(trouble(out, {SEV_ERROR}, {71}), "");
    EXPECT_EQ(texts(out), std::vector<std::string>{POOL_STRING(fp_sizing_shifter_text)});
    fc::Shifter got = record_of<fc::Shifter>(out), want = ref::shifter(24, 30, 26, 2);
    EXPECT_EQ(memcmp(&got, &want, offsetof(fc::Shifter, stage_map)), 0);
    // The second distance, 30, and its bit count, 5, are what the record carries.
    EXPECT_EQ(got.distance_1, 30);
    EXPECT_EQ(got.distance_bits_1, 5);
}

TEST(FpSizing, ConversionLatencies) {
    for (int32_t n : {2, 8, 9, 16, 24, 32, 33, 53, 64}) {
        for (int32_t mode : {2, 3}) {
            // Modes 2 and 3 are the ones with a latency; every width must give the reference value
            // without reports.
            Outcome out = call_integers<2>(kFixedToFloat, {n, mode});
            EXPECT_EQ(integer_of(out), ref::fixed_to_float(n, mode)) << n << " mode " << mode;
            EXPECT_EQ(trouble(out), "");
        }
    }
    // Reference worked values: in mode 3, width 8 takes 5 cycles while 9, 20 and 32 take 6.
    EXPECT_EQ(ref::fixed_to_float(8, 3), 5);
    for (int32_t n : {9, 20, 32}) EXPECT_EQ(ref::fixed_to_float(n, 3), 6) << n;
    // Any other mode, negative included, gives 0 plus one note report with a 83-character text
    // from the pool.
    for (int32_t mode : {0, 1, 4, -3}) {
        Outcome out = call_integers<2>(kFixedToFloat, {32, mode});
        EXPECT_EQ(out.value, "0");
        EXPECT_EQ(trouble(out, {SEV_NOTE}, {83}), "") << mode;
        EXPECT_EQ(texts(out), std::vector<std::string>{POOL_STRING(fp_sizing_fixed_to_float_text)});
    }

    // Each entry is a total width and a fraction width; every pair is used both as source and as
    // result.
    const Format kFormats[] = {{32, 24}, {64, 53}, {16, 11}, {40, 30}, {32, 32}, {20, 8}};
    for (Format a : kFormats) {
        for (Format r : kFormats) {
            Outcome out = call_integers<4>(kFloatToFixed, {a.w, a.fw, r.w, r.fw});
            // The fixed-point latency depends only on the source fraction width and the result
            // total width, per the reference call.
            EXPECT_EQ(integer_of(out), ref::float_to_fixed(a.fw, r.w)) << a.w << "," << a.fw << " " << r.w;
            out = call_integers<4>(kFloatToFloat, {a.w, a.fw, r.w, r.fw});
            EXPECT_EQ(integer_of(out), ref::float_to_float(a.w, a.fw, r.w, r.fw));
            EXPECT_EQ(trouble(out), "");
        }
    }
    // Reference worked values: widening the 32,24 format to 64,53 takes 2, narrowing back takes 3,
    // and the same format takes 2.
    EXPECT_EQ(ref::float_to_float(32, 24, 64, 53), 2);
    EXPECT_EQ(ref::float_to_float(64, 53, 32, 24), 3);
    EXPECT_EQ(ref::float_to_float(32, 24, 32, 24), 2);
}

// The multiplier kind (no check) or the multiplier latency.
Outcome multiplier_call(const Sub& s, const ref::Family& fam, int32_t u, int32_t wa, int32_t wb, int32_t wp,
                        bool check = false) {
    auto f = frame_of<fc::MultiplierFrame>();
    // name must outlive the call because f.family points into its bytes; it lives until the
    // function returns.
    Str name(fam.name);
    f.family = name.ref();
    f.u = u;
    f.wa = wa;
    f.wb = wb;
    f.wp = wp;
    f.check = check;
    return call_integer(s, kFpArea, f);
}

Outcome kind(const ref::Family& fam, int32_t u, int32_t wa, int32_t wb, int32_t wp) {
    return multiplier_call(kKind, fam, u, wa, wb, wp);
}

Outcome multiplier_latency(const ref::Family& fam, int32_t u, int32_t wa, int32_t wb, int32_t wp, bool check) {
    return multiplier_call(kMultiplierLatency, fam, u, wa, wb, wp, check);
}

// Kind: 0 without slices, 1 up to a 48-bit product, then 2 where the family's
// slices take the widths (second group up to 60 x 17, generation 1 up to
// 58 x 17), else 3.
TEST(FpSizing, MultiplierKindAndLatency) {
    struct Widths {
        int32_t wa, wb, wp;
    };
    // Pairs sit on either side of the limits in the comment above: product 48 against 49, first
    // widths 58 against 59 and 60 against 61.
    const Widths kWidths[] = {{24, 17, 48}, {24, 17, 49}, {58, 17, 75}, {59, 17, 76},
                              {60, 17, 77}, {61, 17, 78}, {53, 18, 71}, {30, 24, 54}};
    for (const ref::Family& fam : ref::families()) {
        for (int32_t u = 0; u <= 3; ++u) {
            for (Widths w : kWidths) {
                Outcome k = kind(fam, u, w.wa, w.wb, w.wp);
                EXPECT_EQ(integer_of(k), ref::multiplier_kind(fam, u, w.wa, w.wb, w.wp))
                    << fam.name << " u " << u << " " << w.wa << "x" << w.wb << "=" << w.wp;
                EXPECT_EQ(trouble(k), "");
                Outcome l = multiplier_latency(fam, u, w.wa, w.wb, w.wp, false);
                // Latency calls are not checked for reports here, only for their value.
                EXPECT_EQ(integer_of(l), ref::P(fam, u, w.wa, w.wb, w.wp)) << fam.name << " u " << u << " " << w.wa;
            }
        }
    }
    const ref::Family& rovalta = ref::family("rovalta");
    // With u = 0 the kind is 0 whatever the widths; with u = 1 a 48-bit product gives 1 and 49
    // gives 2, while another family gives 3 for 49.
    EXPECT_EQ(ref::multiplier_kind(rovalta, 0, 24, 17, 60), 0);
    EXPECT_EQ(ref::multiplier_kind(rovalta, 1, 24, 17, 48), 1);
    EXPECT_EQ(ref::multiplier_kind(rovalta, 1, 24, 17, 49), 2);
    EXPECT_EQ(ref::multiplier_kind(ref::family("dunmar"), 1, 24, 17, 49), 3);

    // A first width below the second: the kind's error, the kind still computed.
    Outcome narrow = kind(rovalta, 2, 17, 24, 41);
    // The kind is still 1 despite the error, because the 41-bit product is within 48 bits.
    EXPECT_EQ(narrow.value, "1");
    EXPECT_EQ(trouble(narrow, {SEV_ERROR}, {63}), "");
    EXPECT_EQ(texts(narrow), std::vector<std::string>{POOL_STRING(fp_sizing_kind_text)});

    // The check flag reports after the multiplier generator's latency.
    Outcome checked = multiplier_latency(rovalta, 2, 24, 17, 41, true);
    // With the check flag set the latency value is unchanged; only the error report of 53
    // characters is added.
    EXPECT_EQ(integer_of(checked), ref::P(rovalta, 2, 24, 17, 41));
    EXPECT_EQ(trouble(checked, {SEV_ERROR}, {53}), "");
    EXPECT_EQ(texts(checked), std::vector<std::string>{POOL_STRING(fp_sizing_check_text)});
}

}  // namespace
}  // namespace velta::ip::test
