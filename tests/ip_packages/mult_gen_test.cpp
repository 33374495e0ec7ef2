// The multiplier-generator configuration package in the built library,
// against the worked values of its description and, over sweeps of widths,
// types and coefficient strings, against the second implementation in
// mult_gen_reference.cpp. Families: dunmar (generation 0), rova
// (generation 1, wide input 25) and silvane (generation 2, wide input 27);
// the six-name tests hold for the last two.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ip_packages/mult_gen.h"
#include "tests/ip_packages/harness.h"
#include "tests/ip_packages/mult_gen_reference.h"

namespace velta::ip::test {
namespace {

namespace mg = velta::ip::mult_gen;
namespace ref = mult_gen_ref;

constexpr uint32_t kArea = layout::packages::mult_gen;

// Each Sub names one package routine under kMultGen; tiles_call tells kSecondTiles apart by its
// address, so these must stay single named objects and never be passed as copies.
const Sub kCeilLog2{kMultGen, 75, 74};
const Sub kTileRecord{kMultGen, 76, 75};
const Sub kTermNumber{kMultGen, 77, 76};
const Sub kAdderDepth{kMultGen, 78, 77};
const Sub kLatency{kMultGen, 79, 78};
const Sub kOriented{kMultGen, 80, 79};
const Sub kFirstTiles{kMultGen, 81, 80};
const Sub kSecondTiles{kMultGen, 82, 81};
const Sub kFirstSlices{kMultGen, 83, 82};
const Sub kSecondSlices{kMultGen, 84, 83};
const Sub kOverflow{kMultGen, 85, 84};
const Sub kSegment{kMultGen, 86, 85};
const Sub kRemainder{kMultGen, 87, 86};
const Sub kTwoRemainder{kMultGen, 88, 87};
const Sub kFabLatency{kMultGen, 89, 88};
const Sub kTrailingNonOne{kMultGen, 90, 89};
const Sub kLeadingDigits{kMultGen, 91, 90};
const Sub kAllZero{kMultGen, 92, 91};
const Sub kPowerOfTwo{kMultGen, 93, 92};
const Sub kConstantResize{kMultGen, 94, 93};
const Sub kBitsToRep{kMultGen, 95, 94};
const Sub kTrailingZeros{kMultGen, 96, 95};
const Sub kInputWidth{kMultGen, 97, 96};
const Sub kNumPps{kMultGen, 98, 97};
const Sub kMaxOf{kMultGen, 99, 98};
const Sub kSelectVal{kMultGen, 100, 99};
const Sub kWidthSelect{kMultGen, 101, 100};
const Sub kSliceRecord{kMultGen, 102, 101};

// The three families in generation order; only kGen0 has six_names false, and it is the one whose
// orientation and latency calls produce the extra error reports checked below.
const ref::Family kGen0{"dunmar", 0, false};
const ref::Family kGen1{"rova", 1, true};
const ref::Family kGen2{"silvane", 2, true};
// Every sweep that should cover all generations loops over this array, so adding a family here
// widens those sweeps and their run time.
const ref::Family* const kFamilies[] = {&kGen0, &kGen1, &kGen2};

// Joins the values with a trailing space after each, so {2, 2, 1, 0} gives "2 2 1 0 "; comparing
// whole records as strings shows every field of a mismatch in one message.
template <size_t N>
std::string text(const std::array<int, N>& a) {
    std::string s;
    for (int x : a) s += std::to_string(x) + " ";
    return s;
}

// Same format for the fixed int32 arrays inside library records, so a record field and a reference
// std::array yield identical strings when equal.
template <size_t N>
std::string text(const int32_t (&a)[N]) {
    std::string s;
    for (int x : a) s += std::to_string(x) + " ";
    return s;
}

// ---- Calls -------------------------------------------------------------------------------

Outcome integers(const Sub& s, std::initializer_list<int32_t> args) {
    // Fills the four parameter slots in the order given; at most four arguments fit, and slots not
    // given keep whatever frame_of put there.
    auto f = frame_of<IntegersFrame<4>>();
    uint32_t i = 0;
    for (int32_t a : args) f.p[i++] = a;
    return call_integer(s, kArea, f);
}

// An empty or fatal outcome maps to INT_MIN instead of reaching std::stoi, which would throw on an
// empty string; the comparison then fails with a readable value.
int value(const Outcome& out) {
    EXPECT_EQ(trouble(out), "");
    return out.value.empty() || out.fatal ? INT_MIN : std::stoi(out.value);
}

// Second tiles has its own frame holding only the width pair, so the family and the record flag
// are ignored on that path; first tiles and the tile record share TileFrame and differ only in how
// the result comes back.
Outcome tiles_call(const Sub& s, const ref::Family& fam, int d0, int d1, bool record) {
    Str family(fam.name);
    mg::WidthPair d{{d0, d1}};
    // Address comparison: a copy of kSecondTiles would fall through to the TileFrame path.
    if (&s == &kSecondTiles) {
        auto f = frame_of<mg::SecondTilesFrame>();
        // The frame keeps a pointer to the local pair d, which lives until this function returns
        // after the call.
        f.d = &d;
        return call_integer(s, kArea, f);
    }
    auto f = frame_of<mg::TileFrame>();
    f.family = family.ref();
    f.d = &d;
    return record ? call_record(s, kArea, f, sizeof(mg::TileRecord)) : call_integer(s, kArea, f);
}

// Builds an orientation frame whose m points at the local pair {m0, m1}; the result is always read
// back as a whole OrientedRecord.
Outcome oriented_call(const ref::Family& fam, int wx, int wy, int tx, int ty, int m0, int m1) {
    Str family(fam.name);
    const int32_t m[2] = {m0, m1};
    auto f = frame_of<mg::OrientedFrame>();
    f.family = family.ref();
    f.wx = wx, f.wy = wy, f.tx = tx, f.ty = ty, f.m = m;
    return call_record(kOriented, kArea, f, sizeof(mg::OrientedRecord));
}

// Copies the reference's {P0, P1, P2, P3, exchange} into a library record; the {} initialisation
// leaves every other field, spare included, at zero.
mg::OrientedRecord to_record(const ref::Oriented& p) {
    mg::OrientedRecord r{};
    for (int i = 0; i < 4; ++i) r.p[i] = p[static_cast<size_t>(i)];
    r.exchange = static_cast<uint8_t>(p[4]);
    return r;
}

// The meaning of a and b depends on the routine: type, width, enable or construction; boolean
// selects call_boolean for routines whose value is the text "true" or "false".
Outcome constant_call(const Sub& s, const std::string& constant, int a, int b = 0, bool boolean = false) {
    Str str(constant);
    auto f = frame_of<mg::ConstantFrame>();
    f.s = str.ref();
    f.a = a;
    f.b = b;
    return boolean ? call_boolean(s, kArea, f) : call_integer(s, kArea, f);
}

// Runs the latency routine and reduces its outcome to the reference's shape, value plus the
// severity and text length of each report in order, so both can be compared through text().
ref::Latency latency_call(const ref::Family& fam, int wx, int tx, int wy, int ty, int construction, int option,
                          int implementation, const std::string& constant, Outcome* raw = nullptr) {
    Str family(fam.name), c(constant);
    auto f = frame_of<mg::LatencyFrame>();
    f.family = family.ref();
    f.wx = wx, f.tx = tx, f.wy = wy, f.ty = ty;
    f.construction = construction, f.option = option, f.implementation = implementation;
    f.constant = c.ref();
    // The reserved field is set explicitly rather than left to frame_of.
    f.reserved = 0;
    Outcome out = call_integer(kLatency, kArea, f);
    // A fatal outcome becomes INT_MIN; otherwise the value string must hold an integer or
    // std::stoi throws.
    ref::Latency got{out.fatal ? INT_MIN : std::stoi(out.value), {}, {}};
    for (const Report& r : out.reports) {
        got.severities.push_back(r.severity);
        got.lengths.push_back(r.text.size());
    }
    // Reports are compared by callers, but a stack error is never expected from any latency call.
    EXPECT_EQ(out.stack_error, "");
    if (raw) *raw = out;
    return got;
}

// Formats as value, the word "reports", then severity/length pairs, e.g. "0 reports 2/78 3/106",
// the form the failure table is written in.
std::string text(const ref::Latency& l) {
    std::string s = std::to_string(l.value) + " reports";
    for (size_t i = 0; i < l.severities.size(); ++i) {
        s += " " + std::to_string(l.severities[i]) + "/" + std::to_string(l.lengths[i]);
    }
    return s;
}

// ---- Integer functions ------------------------------------------------------------------------

TEST(MultGenIntegers, CeilingLog2AndFabricLatency) {
    // Zero and negatives give 0; powers of two are exact and one above rounds up, so 1024 gives 10
    // and 1025 gives 11; INT_MAX gives 31.
    const std::pair<int32_t, int32_t> kLog2[] = {{-5, 0}, {0, 0},       {1, 0},       {2, 1},       {3, 2},
                                                 {4, 2},  {5, 3},       {1024, 10},   {1025, 11},   {1 << 30, 30},
                                                 {(1 << 30) + 1, 31},   {INT_MAX, 31}};
    for (auto [n, want] : kLog2) EXPECT_EQ(value(integers(kCeilLog2, {n})), want) << "ceil log2 " << n;
    // Worked pairs: a zero operand gives 0 and a 1 in either place gives 1, whatever the other
    // operand.
    const std::tuple<int32_t, int32_t, int32_t> kFab[] = {{16, 8, 3}, {1, 8, 1}, {8, 1, 1}, {0, 5, 0},
                                                          {7, 32, 3}, {25, 14, 4}, {9, 53, 4}, {44, 18, 5}};
    for (auto [a, b, want] : kFab) EXPECT_EQ(value(integers(kFabLatency, {a, b})), want) << a << ", " << b;
}

// The depths the description lists for 0 to 55 terms.
TEST(MultGenIntegers, TernaryAdderDepth) {
    // Starts at -2 so inputs below the table's range are covered; the expected depth is not
    // monotone, e.g. 8 terms give 3 but 9 give 2, and from 20 to 27 even counts give 4 and odd
    // counts 3.
    for (int32_t n = -2; n <= 55; ++n) {
        int want;
        if (n <= 1) want = 0;
        else if (n <= 3) want = 1;
        else if (n <= 7) want = 2;
        else if (n == 8) want = 3;
        else if (n == 9) want = 2;
        else if (n <= 19) want = 3;
        else if (n <= 27) want = n % 2 == 0 ? 4 : 3;
        else want = 4;
        EXPECT_EQ(value(integers(kAdderDepth, {n})), want) << n << " terms";
    }
}

TEST(MultGenIntegers, SmallRules) {
    struct Case {
        const Sub* sub;
        std::vector<int32_t> args;
        int32_t want;
    };
    // Worked values per routine; num_pps gives 3 for (18, 6), 2 for (18, 9) and 3 for (19, 9), and
    // max_of returns the shared value when both are equal.
    const Case kCases[] = {
        {&kTermNumber, {6, 6, 1}, 12},     {&kTermNumber, {6, 6, 0}, 11},     {&kTermNumber, {8, 3, 1}, 7},
        {&kInputWidth, {16, 0, 6, 0}, 18}, {&kInputWidth, {16, 0, 9, 5}, 18}, {&kInputWidth, {16, 1, 9, 1}, 18},
        {&kInputWidth, {17, 1, 9, 1}, 18}, {&kInputWidth, {18, 0, 6, 0}, 18}, {&kInputWidth, {18, 2, 6, 3}, 24},
        {&kNumPps, {18, 6, 0}, 3},         {&kNumPps, {18, 9, 0}, 2},         {&kNumPps, {19, 9, 0}, 3},
        {&kNumPps, {0, 4, 0}, 0},          {&kMaxOf, {3, 5}, 5},              {&kMaxOf, {5, 3}, 5},
        {&kMaxOf, {-4, -4}, -4},
    };
    for (const Case& c : kCases) {
        // Same slot filling as integers(), done inline because the Sub comes from the table.
        auto f = frame_of<IntegersFrame<4>>();
        for (size_t i = 0; i < c.args.size(); ++i) f.p[i] = c.args[i];
        EXPECT_EQ(value(call_integer(*c.sub, kArea, f)), c.want) << c.sub->name() << ::testing::PrintToString(c.args);
    }
    // A select of 1 picks b (20), 0 picks a (10).
    for (auto [sel, want] : {std::pair{1, 20}, {0, 10}}) {
        auto f = frame_of<mg::SelectFrame>();
        f.a = 10, f.b = 20, f.sel = static_cast<uint8_t>(sel);
        EXPECT_EQ(value(call_integer(kSelectVal, kArea, f)), want);
    }
}

// A zero divisor makes these two routines end the run fatally instead of returning a value.
TEST(MultGenIntegers, ZeroDivisorIsTheKernelsRunTimeError) {
    EXPECT_TRUE(integers(kNumPps, {5, 0}).fatal);
    EXPECT_TRUE(integers(kInputWidth, {5, 0, 0, 0}).fatal);
}

// ---- Tiling ----------------------------------------------------------------------------------

TEST(MultGenTiling, TileCountsOfTheDescription) {
    // Boundaries for rova's wide input 25: 25 needs one tile, 26 two, 42 two, 43 three; the second
    // count steps at 18 and 35, both boundary pairs 17 apart.
    const std::pair<int, int> kFirst[] = {{25, 1}, {26, 2}, {42, 2}, {43, 3}};
    for (auto [d, want] : kFirst) EXPECT_EQ(value(tiles_call(kFirstTiles, kGen1, d, 0, false)), want) << d;
    const std::pair<int, int> kSecond[] = {{18, 1}, {19, 2}, {35, 2}, {36, 3}};
    for (auto [d, want] : kSecond) EXPECT_EQ(value(tiles_call(kSecondTiles, kGen1, 0, d, false)), want) << d;
}

TEST(MultGenTiling, TileCountsOverWidths) {
    for (const ref::Family* fam : kFamilies) {
        // Widths run from -3 to 130 and the other width is held at 999, which shows each count
        // reads only its own width.
        for (int d = -3; d <= 130; ++d) {
            EXPECT_EQ(value(tiles_call(kFirstTiles, *fam, d, 999, false)), ref::first_tiles(d, fam->wide()))
                << fam->name << " first " << d;
            EXPECT_EQ(value(tiles_call(kSecondTiles, *fam, 999, d, false)), ref::second_tiles(d)) << "second " << d;
        }
    }
}

TEST(MultGenTiling, TileRecordOverWidthPairs) {
    // Reads the four tile counts of the record and renders them with text(); trouble is checked
    // first so a report cannot pass unnoticed.
    auto record = [](const ref::Family& fam, int d0, int d1) {
        Outcome out = tiles_call(kTileRecord, fam, d0, d1, true);
        EXPECT_EQ(trouble(out), "");
        return text(record_of<mg::TileRecord>(out).t);
    };
    // The same widths give different records for rova and dunmar, so the family changes the
    // tiling.
    EXPECT_EQ(record(kGen1, 30, 40), "2 2 1 0 ");
    EXPECT_EQ(record(kGen0, 30, 40), "2 3 0 0 ");
    for (const ref::Family* fam : kFamilies) {
        for (int d0 = 1; d0 <= 80; ++d0) {
            for (int d1 = 1; d1 <= 80; ++d1) {
                // ASSERT stops at the first mismatch of the 3 × 80 × 80 = 19,200 pairs instead of
                // flooding the log.
                ASSERT_EQ(record(*fam, d0, d1), text(ref::tile_record(*fam, d0, d1)))
                    << fam->name << " (" << d0 << ", " << d1 << ")";
            }
        }
    }
}

TEST(MultGenTiling, SliceRecordOfEachGeneration) {
    for (const ref::Family* fam : kFamilies) {
        Str family(fam->name);
        auto f = frame_of<FamilyFrame>();
        f.family = family.ref();
        Outcome out = call_record(kSliceRecord, kArea, f, sizeof(mg::SliceRecord));
        EXPECT_EQ(trouble(out), "");
        mg::SliceRecord s = record_of<mg::SliceRecord>(out);
        // The spare word is compared too, so the library must leave it at the reference's 0.
        EXPECT_EQ(text({s.wide, s.narrow, s.sum, s.acc, s.out, s.spare}), text(ref::slice_record(*fam))) << fam->name;
    }
}

TEST(MultGenTiling, OrientedRecordOfTheDescription) {
    // Worked orientation: rova with 10 × 30, types 1 and 0, minimum widths 25 and 18 gives P = 25
    // 30 1 0 and exchange 0.
    Outcome out = oriented_call(kGen1, 10, 30, 1, 0, 25, 18);
    EXPECT_EQ(trouble(out), "");
    mg::OrientedRecord r = record_of<mg::OrientedRecord>(out);
    EXPECT_EQ(text(r.p) + std::to_string(r.exchange), "25 30 1 0 0");
}

// Widths around the slice boundaries, both types and an invalid one, two
// minimum-width pairs; a family of generation 0 reports its error (72
// characters and the name) and leaves the record at its constant, raised.
TEST(MultGenTiling, OrientedRecordOverOperands) {
    // Nineteen widths placed on and around the slice boundaries; with three types, two signedness
    // values of the second operand, two minimum pairs and three families this makes 12,996 calls.
    const int kWidths[] = {1, 8, 10, 17, 18, 19, 24, 25, 26, 27, 30, 34, 35, 36, 42, 43, 44, 53, 60};
    for (const ref::Family* fam : kFamilies) {
        for (int wx : kWidths) {
            for (int wy : kWidths) {
                for (int tx : {0, 1, 2}) {
                    for (int ty : {0, 1}) {
                        for (auto [m0, m1] : {std::pair{25, 18}, {0, 0}}) {
                            Outcome out = oriented_call(*fam, wx, wy, tx, ty, m0, m1);
                            // Only generation 0 must report, with one error whose length is 72
                            // plus the family name, 78 for "dunmar"; the other families must
                            // report nothing.
                            const std::vector<int> severities = fam->generation == 0 ? std::vector<int>{SEV_ERROR}
                                                                                     : std::vector<int>{};
                            ASSERT_EQ(trouble(out, severities, {72 + std::string(fam->name).size()}), "");
                            mg::OrientedRecord r = record_of<mg::OrientedRecord>(out);
                            ref::Oriented want = ref::oriented(*fam, wx, wy, tx, ty, m0, m1);
                            // The spare byte must also come back as 0 in every case, including the
                            // error case.
                            ASSERT_EQ(text(r.p) + std::to_string(r.exchange) + " " + std::to_string(r.spare),
                                      text(std::array<int, 4>{want[0], want[1], want[2], want[3]}) +
                                          std::to_string(want[4]) + " 0")
                                << fam->name << " " << wx << "/" << tx << " x " << wy << "/" << ty << " min " << m0;
                        }
                    }
                }
            }
        }
    }
}

TEST(MultGenTiling, OrientationErrorNamesTheFamily) {
    // The error text must quote the family name in single quotes.
    Outcome out = oriented_call(kGen0, 10, 10, 0, 0, 0, 0);
    ASSERT_EQ(out.reports.size(), 1u);
    EXPECT_NE(out.reports[0].text.find("'dunmar'"), std::string::npos) << out.reports[0].text;
}

// Slice counts, overflow, segment and remainders over oriented records of
// widths 1 to 60 and both types.
TEST(MultGenTiling, SliceCountsOverflowSegmentsAndRemainders) {
    // Only the two six_names families; the slice record is built from the reference with spare 0,
    // so the routines below get the reference's geometry rather than the library's slice routine.
    for (const ref::Family* fam : {&kGen1, &kGen2}) {
        Str family(fam->name);
        const std::array<int, 6> s = ref::slice_record(*fam);
        mg::SliceRecord slice{s[0], s[1], s[2], s[3], s[4], 0};
        for (int p0 = 1; p0 <= 60; p0 += 1) {
            // The second width steps by 7, giving the nine values 1, 8, … 57, against every first
            // width from 1 to 60.
            for (int p1 = 1; p1 <= 60; p1 += 7) {
                for (int t0 : {0, 1}) {
                    for (int t1 : {0, 1}) {
                        const ref::Oriented p{p0, p1, t0, t1, 0};
                        const mg::OrientedRecord pr = to_record(p);
                        const std::string where = std::string(fam->name) + " P " + text(pr.p);

                        auto sc = frame_of<mg::SliceCountFrame>();
                        sc.family = family.ref();
                        sc.oriented = &pr;
                        // The library's slice counts are checked against the reference and then
                        // fed onward, so overflow, segment and remainders run on exactly the
                        // inputs the reference uses.
                        const int c1 = value(call_integer(kFirstSlices, kArea, sc));
                        const int c2 = value(call_integer(kSecondSlices, kArea, sc));
                        ASSERT_EQ(c1, ref::first_slices(*fam, p)) << where;
                        ASSERT_EQ(c2, ref::second_slices(*fam, p)) << where;

                        auto of = frame_of<mg::OverflowFrame>();
                        of.family = family.ref();
                        of.c1 = c1, of.c2 = c2, of.oriented = &pr, of.slice = &slice;
                        // The overflow value e comes from the library's own counts and is passed
                        // on to the segment routine.
                        const int e = value(call_integer(kOverflow, kArea, of));
                        ASSERT_EQ(e, ref::overflow(c1, c2, p, s[0], s[1])) << where;

                        auto sf = frame_of<mg::SegmentFrame>();
                        sf.family = family.ref();
                        sf.c1 = c1, sf.c2 = c2, sf.oriented = &pr, sf.overflow = e, sf.slice = &slice;
                        Outcome so = call_record(kSegment, kArea, sf, sizeof(mg::SegmentRecord));
                        ASSERT_EQ(trouble(so), "");
                        const mg::SegmentRecord o = record_of<mg::SegmentRecord>(so);
                        const std::array<int, 4> want_o = ref::segment(c1, c2, p, s[0], s[1]);
                        ASSERT_EQ(text(o.o), text(want_o)) << where;

                        // The remainders are run with overflow 0, 1 and 2 regardless of the
                        // computed e, so every overflow branch is reached for every record.
                        for (int ee : {0, 1, 2}) {
                            auto rf = frame_of<mg::RemainderFrame>();
                            rf.oriented = &pr, rf.overflow = ee, rf.slice = &slice;
                            // The remainders take the library's segment, already asserted equal to
                            // want_o, so the reference call with want_o gets identical input.
                            for (int i = 0; i < 4; ++i) rf.o[i] = o.o[i];
                            Outcome r1 = call_record(kRemainder, kArea, rf, sizeof(mg::RemainderRecord));
                            ASSERT_EQ(trouble(r1), "");
                            ASSERT_EQ(text(record_of<mg::RemainderRecord>(r1).f),
                                      text(ref::remainder(p, want_o, ee, s[1])))
                                << where << " e " << ee;
                            Outcome r2 = call_record(kTwoRemainder, kArea, rf, sizeof(mg::TwoRemainderRecord));
                            ASSERT_EQ(trouble(r2), "");
                            ASSERT_EQ(text(record_of<mg::TwoRemainderRecord>(r2).f),
                                      text(ref::two_remainder(p, want_o, ee)))
                                << where << " e " << ee;
                        }
                    }
                }
            }
        }
    }
}

TEST(MultGenTiling, InvalidSliceCountsGive99AndAFailure) {
    // A fixed 30 × 30 record with types 0 and 0 and rova's slice geometry; only the slice counts
    // vary.
    mg::OrientedRecord p{{30, 30, 0, 0}, 0, {}, 0};
    mg::SliceRecord slice{25, 18, 43, 48, 48, 0};
    Str family("rova");
    // Three invalid count pairs: a zero first count, a first count above the second, and a
    // negative second count.
    for (auto [c1, c2] : {std::pair{0, 1}, {3, 2}, {1, -1}}) {
        auto of = frame_of<mg::OverflowFrame>();
        of.family = family.ref();
        of.c1 = c1, of.c2 = c2, of.oriented = &p, of.slice = &slice;
        Outcome out = call_integer(kOverflow, kArea, of);
        // Read from value directly because value() would flag the failure report as trouble.
        EXPECT_EQ(out.value, "99");
        // Each invalid pair gives exactly one failure report of 28 characters.
        EXPECT_EQ(trouble(out, {SEV_FAILURE}, {28}), "");
        auto sf = frame_of<mg::SegmentFrame>();
        sf.family = family.ref();
        sf.c1 = c1, sf.c2 = c2, sf.oriented = &p, sf.overflow = 99, sf.slice = &slice;
        Outcome so = call_record(kSegment, kArea, sf, sizeof(mg::SegmentRecord));
        // With overflow 99 the segment record comes back all zero.
        EXPECT_EQ(text(record_of<mg::SegmentRecord>(so).o), "0 0 0 0 ");
    }
}

// ---- Constant analysis ------------------------------------------------------------------------

// Coefficient strings: all zeros, all ones, a single '1' at every place,
// patterns, long strings and the description's examples.
std::vector<std::string> coefficients() {
    // Fixed cases, including the empty string and the description's examples, followed by
    // generated ones.
    std::vector<std::string> v = {"", "0", "1", "00101", "1110", "0011", "00100", "0110", "00101101", "00010000",
                                  "10", "01", "110", "1011", "0101010", "111111110", "1000", "0111"};
    // Runs of zeros and runs of ones for every length from 1 to 9.
    for (int n = 1; n <= 9; ++n) {
        v.push_back(std::string(static_cast<size_t>(n), '0'));
        v.push_back(std::string(static_cast<size_t>(n), '1'));
    }
    // An eight-character string with its only '1' at each of the eight places in turn.
    for (int i = 0; i < 8; ++i) {
        std::string s(8, '0');
        s[static_cast<size_t>(i)] = '1';
        v.push_back(s);
    }
    std::string long_a, long_b;
    for (int i = 0; i < 64; ++i) {
        // Since 7 and 5 share no factor, long_a has a '1' at each index divisible by 5, 0 to 60,
        // 13 ones; long_b has a single '1' at index 40 of 64.
        long_a += (i * 7 % 5 == 0) ? '1' : '0';
        long_b += i < 40 ? '0' : i == 40 ? '1' : '0';
    }
    v.push_back(long_a);
    v.push_back(long_b);
    // Sixty-three ones and a closing zero, a case with exactly one trailing zero.
    v.push_back(std::string(63, '1') + "0");
    return v;
}

TEST(MultGenConstants, ExamplesOfTheDescription) {
    // Worked values: "00101" of type 1 needs 3, "1110" of type 0 needs 2, and both the empty
    // string and "0000" of type 1 give 1.
    const std::tuple<const char*, int, int> kBits[] = {{"00101", 1, 3}, {"1110", 0, 2}, {"0011", 0, 1}, {"", 0, 1},
                                                       {"0000", 1, 1}};
    for (auto [s, type, want] : kBits) EXPECT_EQ(value(constant_call(kBitsToRep, s, type)), want) << s << " " << type;
    const std::tuple<const char*, int, const char*> kPow2[] = {{"00100", 1, "true"}, {"0110", 1, "false"},
                                                               {"1000", 0, "false"}};
    // Power-of-two examples under construction 2; the value is compared as the text the boolean
    // call returns.
    for (auto [s, type, want] : kPow2) EXPECT_EQ(constant_call(kPowerOfTwo, s, type, 2, true).value, want) << s;
    // An all-zero string with the count enabled gives 0, not its length.
    EXPECT_EQ(value(constant_call(kTrailingZeros, "00000", 1)), 0);
}

TEST(MultGenConstants, AnalysisOverCoefficientStrings) {
    for (const std::string& s : coefficients()) {
        // Every failure in this iteration carries the coefficient string in quotes.
        SCOPED_TRACE("\"" + s + "\"");
        for (int type : {0, 1}) {
            EXPECT_EQ(value(constant_call(kBitsToRep, s, type)), ref::bits_to_rep(s, type)) << "type " << type;
            for (int construction : {0, 1, 2}) {
                EXPECT_EQ(value(constant_call(kLeadingDigits, s, type, construction)),
                          ref::leading_digits(s, type, construction))
                    << "type " << type << " construction " << construction;
                EXPECT_EQ(constant_call(kPowerOfTwo, s, type, construction, true).value,
                          ref::power_of_two(s, type, construction) ? "true" : "false")
                    << "type " << type << " construction " << construction;
                EXPECT_EQ(value(constant_call(kTrailingNonOne, s, type, construction)),
                          ref::trailing_non_one(s, construction))
                    << "construction " << construction;
            }
            for (int n : {1, 3, 8}) {
                auto f = frame_of<mg::ResizeFrame>();
                Str str(s);
                f.s = str.ref();
                f.width = 0;
                f.type = type;
                f.length = n;
                if (s.empty()) continue;  // the resize reads s(1)
                Outcome out = call_string(kConstantResize, kArea, f);
                // The expected value is the prefix "1 n n to " followed by the reference resize,
                // e.g. "1 3 3 to " and then the resized text for n = 3.
                EXPECT_EQ(out.value, "1 " + std::to_string(n) + " " + std::to_string(n) + " to " +
                                         ref::constant_resize(s, type, n))
                    << "resize type " << type << " to " << n;
                EXPECT_EQ(trouble(out), "");
            }
        }
        for (int enable : {0, 1}) {
            EXPECT_EQ(value(constant_call(kTrailingZeros, s, enable)), ref::trailing_zeros(s, enable));
        }
        // n runs from -1 to the string's length; positions beyond the end are covered separately
        // because the index check makes them fatal.
        for (int n = -1; n <= static_cast<int>(s.size()); ++n) {
            Outcome out = constant_call(kAllZero, s, n, 0, true);
            const bool want = ref::all_zero(s, n);
            EXPECT_EQ(out.value, want ? "true" : "false") << "all zero in " << n;
            // When the test holds it must warn once with 59 characters; when it fails it must
            // report nothing.
            EXPECT_EQ(trouble(out, want ? std::vector<int>{SEV_WARNING} : std::vector<int>{}, {59}), "") << n;
        }
        for (int type : {0, 1}) {
            for (int use : {0, 1}) {
                auto f = frame_of<mg::WidthSelectFrame>();
                Str str(s);
                f.s = str.ref();
                f.width = 77;
                f.type = type;
                f.use_width = static_cast<uint8_t>(use);
                // With use_width set the routine returns the given 77; otherwise it returns the
                // bits the string needs for the type.
                EXPECT_EQ(value(call_integer(kWidthSelect, kArea, f)), use ? 77 : ref::bits_to_rep(s, type));
            }
        }
    }
}

TEST(MultGenConstants, AllZeroTestBeyondTheStringFailsTheIndexCheck) {
    // Asking for four characters of a three-character all-zero string runs past its end and is
    // fatal.
    EXPECT_TRUE(constant_call(kAllZero, "000", 4, 0, true).fatal);
    EXPECT_EQ(constant_call(kAllZero, "010", 9, 0, true).value, "false");  // stops at the first '1'
}

// ---- The latency function ---------------------------------------------------------------------

TEST(MultGenLatency, WorkedResultsOfTheDescription) {
    // An eight-character coefficient with several ones, and one whose only '1' is at index 3.
    const std::string constant = "00101101", one_bit = "00010000";
    struct Case {
        const ref::Family* fam;
        int wx, tx, wy, ty, construction, option, implementation;
        std::string constant;
        int want;
    };
    // Each row is the description's worked result and is also compared, reports included, with the
    // reference.
    const Case kCases[] = {
        {&kGen1, 16, 0, 8, 0, 0, 1, 0, "", 3},        {&kGen1, 1, 0, 8, 0, 0, 1, 0, "", 1},
        {&kGen1, 16, 0, 16, 0, 0, 0, 0, "", 4},       {&kGen1, 16, 1, 16, 1, 0, 0, 0, "", 4},
        {&kGen1, 24, 0, 8, 0, 0, 0, 0, "", 3},        {&kGen1, 18, 0, 18, 0, 1, 0, 0, "", 3},
        {&kGen1, 32, 0, 32, 0, 1, 0, 0, "", 7},       {&kGen1, 24, 1, 24, 1, 1, 0, 0, "", 5},
        {&kGen2, 53, 0, 53, 0, 1, 0, 0, "", 11},      {&kGen1, 24, 1, 24, 1, 1, 1, 0, "", 4},
        {&kGen2, 53, 0, 53, 0, 1, 1, 0, "", 12},      {&kGen1, 16, 1, 8, 1, 2, 0, 0, constant, 3},
        {&kGen1, 16, 1, 8, 1, 2, 0, 2, constant, 3},  {&kGen1, 16, 1, 8, 1, 2, 0, 1, constant, 4},
        {&kGen1, 16, 1, 8, 1, 2, 0, 0, one_bit, 0},   {&kGen1, 16, 1, 8, 1, 2, 0, 2, "00000000", 0},
        {&kGen1, 16, 0, 8, 0, 2, 0, 0, one_bit, 3},   {&kGen1, 16, 0, 8, 0, 2, 0, 2, one_bit, 3},
        {&kGen1, 16, 1, 8, 1, 1, 2, 0, "", 0},
    };
    for (const Case& c : kCases) {
        ref::Latency got = latency_call(*c.fam, c.wx, c.tx, c.wy, c.ty, c.construction, c.option, c.implementation,
                                        c.constant);
        EXPECT_EQ(got.value, c.want) << c.fam->name << " " << c.wx << "x" << c.wy << " construction "
                                     << c.construction << " option " << c.option << " implementation "
                                     << c.implementation << " \"" << c.constant << "\"";
        // Compares value and every report, not only the value.
        EXPECT_EQ(text(got), text(ref::latency(*c.fam, c.wx, c.tx, c.wy, c.ty, c.construction, c.option,
                                               c.implementation, c.constant)));
    }
    // Implementation 1 with a family for which the 2-or-0 test gives 0.
    EXPECT_EQ(latency_call(kGen0, 16, 1, 8, 1, 2, 0, 1, constant).value, 3);
}

// The reports of the failure table, in order, with their lengths.
TEST(MultGenLatency, ReportsOfEveryFailure) {
    struct Case {
        const ref::Family* fam;
        int construction, option, implementation;
        std::string constant;
        const char* want;
    };
    // Fixed 16 × 8 unsigned operands; dunmar's 2/78 matches the orientation error length, 72 plus
    // the six characters of "dunmar".
    const Case kCases[] = {
        {&kGen0, 0, 1, 0, "", "3 reports 2/78"},
        {&kGen0, 1, 0, 0, "", "0 reports 2/78 3/106"},
        {&kGen0, 1, 1, 0, "", "0 reports 2/78 3/98"},
        {&kGen0, 2, 0, 2, "00101101", "0 reports 2/78 2/78 3/94"},
        {&kGen1, 2, 0, 0, "00000000", "0 reports 1/59"},
        {&kGen0, 2, 0, 0, "00000000", "0 reports 1/59 2/78"},
        {&kGen1, 2, 0, 3, "00101101", "0 reports 1/93"},
        {&kGen1, 2, 0, 4, "00101101", "0 reports 3/78"},
        {&kGen1, 2, 0, -1, "00101101", "0 reports 3/78"},
        {&kGen1, 3, 0, 0, "", "0 reports 3/78"},
        {&kGen1, -1, 0, 0, "", "0 reports 3/78"},
    };
    for (const Case& c : kCases) {
        ref::Latency got = latency_call(*c.fam, 16, 0, 8, 0, c.construction, c.option, c.implementation, c.constant);
        EXPECT_EQ(text(got), c.want) << c.fam->name << " construction " << c.construction << " option " << c.option
                                     << " implementation " << c.implementation;
        // The expected strings must also agree with the reference, so table and reference cannot
        // drift apart.
        EXPECT_EQ(text(got), text(ref::latency(*c.fam, 16, 0, 8, 0, c.construction, c.option, c.implementation,
                                               c.constant)));
    }
}

// Every construction and option over operand widths and types, for each
// generation, against the second implementation.
TEST(MultGenLatency, SweepOfConstructionsWidthsAndTypes) {
    // Eighteen widths squared, four type pairs, five construction and option pairs and three
    // families give 19,440 latency calls before the constant cases.
    const int kWidths[] = {1, 2, 8, 12, 17, 18, 24, 25, 26, 27, 32, 35, 36, 42, 44, 53, 58, 64};
    const std::string kConstants[] = {"", "00101101", "1011", "0110100011", "00010000"};
    for (const ref::Family* fam : kFamilies) {
        for (int wx : kWidths) {
            for (int wy : kWidths) {
                for (int tx : {0, 1}) {
                    for (int ty : {0, 1}) {
                        // Constructions 0 and 1 with their options, run with implementation 0 and
                        // no constant.
                        for (auto [construction, option] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}}) {
                            ref::Latency want = ref::latency(*fam, wx, tx, wy, ty, construction, option, 0, "");
                            ref::Latency got = latency_call(*fam, wx, tx, wy, ty, construction, option, 0, "");
                            ASSERT_EQ(text(got), text(want)) << fam->name << " " << wx << "/" << tx << " x " << wy
                                                             << "/" << ty << " construction " << construction
                                                             << " option " << option;
                        }
                        if (wy > 4) continue;  // the all-zero test reads the first Wy characters
                        for (const std::string& c : kConstants) {
                            // Only non-empty constants reach construction 2; with Wy at most 4 the
                            // widths used are 1 and 2.
                            if (c.empty()) continue;
                            // Implementations 0, 1 and 2 for each constant, all compared against
                            // the reference.
                            for (int implementation : {0, 1, 2}) {
                                ref::Latency want = ref::latency(*fam, wx, tx, wy, ty, 2, 0, implementation, c);
                                ref::Latency got = latency_call(*fam, wx, tx, wy, ty, 2, 0, implementation, c);
                                ASSERT_EQ(text(got), text(want)) << fam->name << " " << wx << " x " << wy << " \"" << c
                                                                 << "\" implementation " << implementation;
                                }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace velta::ip::test
