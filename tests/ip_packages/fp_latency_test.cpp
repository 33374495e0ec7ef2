// The small floating-point latency package and the bus-utility package in
// the built library: the three lookups over keys, fraction widths and usage
// levels (tables written here from the package's tables), the fixed values
// and the width rounded up to a multiple of 8.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ip_packages/fp_latency.h"
#include "ip_packages/fp_latency_values.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {
namespace {

namespace fl = velta::ip::fp_latency;

constexpr uint32_t kArea = layout::packages::fp_latency;

const Sub kFirst{kFpLatency, 59, 58};
const Sub kSecond{kFpLatency, 60, 59};
const Sub kThird{kFpLatency, 61, 60};
const Sub kByteWidth{kBusUtil, 55, 54};

// (key, fraction width) -> values at usage levels 0, 1, 2.
using LevelTable = std::map<std::pair<int, int>, std::vector<int>>;
const LevelTable kFirstTable = {
    {{2, 23}, {36, 36, 0}}, {{2, 52}, {70, 70, 0}}, {{1, 23}, {11, 11, 0}}, {{1, 52}, {15, 15, 15}}};
const LevelTable kSecondTable = {
    {{2, 23}, {4, 4, 0}}, {{2, 52}, {6, 5, 0}}, {{1, 23}, {5, 5, 0}}, {{1, 52}, {5, 5, 4}}};
const std::map<std::pair<int, int>, int> kThirdTable = {{{2, 23}, 2}, {{2, 52}, 2}, {{1, 23}, 2}, {{1, 52}, 3}};

int level_value(const LevelTable& t, int key, int fw, int level) {
    auto it = t.find({key, fw});
    return it == t.end() || level < 0 || level > 2 ? 0 : it->second[static_cast<size_t>(level)];
}

Outcome lookup(const Sub& s, const std::string& key, int32_t fw, int32_t level) {
    auto f = frame_of<fl::LookupFrame>();
    Str k(key);
    f.fw = fw;
    f.key = k.ref();
    f.level = level;
    return call_integer(s, kArea, f);
}

// Every key the lookups tell apart, with the key it reads as (1 for K1, 2
// for K2, 0 for neither): the names, the names with trailing blanks (which
// read as the fill), the whole 25 characters, and names that are not keys.
TEST(FpLatencyLookups, EveryKeyFractionWidthAndLevel) {
    const std::string k1 = fl::kKey1Name, k2 = fl::kKey2Name;
    const std::pair<std::string, int> kKeys[] = {
        {k1, 1}, {k2, 2}, {k1 + "   ", 1}, {k2 + std::string(12, ' '), 2}, {"EXP_ZM1", 0}, {"exp_zm", 0},
        {" " + k1, 0}, {"", 0}, {k2 + "x", 0},
    };
    for (const auto& [key, which] : kKeys) {
        for (int32_t fw : {23, 52, 24, 53, 0}) {
            for (int32_t level : {-1, 0, 1, 2, 3}) {
                SCOPED_TRACE("\"" + key + "\" fw " + std::to_string(fw) + " level " + std::to_string(level));
                Outcome first = lookup(kFirst, key, fw, level);
                EXPECT_EQ(first.value, std::to_string(level_value(kFirstTable, which, fw, level)));
                EXPECT_EQ(trouble(first), "");
                Outcome second = lookup(kSecond, key, fw, level);
                EXPECT_EQ(second.value, std::to_string(level_value(kSecondTable, which, fw, level)));
                EXPECT_EQ(trouble(second), "");
            }
            auto it = kThirdTable.find({which, fw});
            Outcome third = lookup(kThird, key, fw, 0);
            EXPECT_EQ(third.value, std::to_string(it == kThirdTable.end() ? 0 : it->second)) << key << " " << fw;
            EXPECT_EQ(trouble(third), "");
        }
    }
}

TEST(FpLatencyLookups, KeyLongerThan25CharactersFailsTheSliceCheck) {
    for (const Sub* s : {&kFirst, &kSecond, &kThird}) {
        EXPECT_TRUE(lookup(*s, std::string(26, 'e'), 23, 0).fatal) << s->name();
        EXPECT_FALSE(lookup(*s, std::string(25, 'e'), 23, 0).fatal) << s->name();
    }
}

TEST(FpLatencyFixedValues, InExportOrder) {
    const int kValues[] = {1, 2, 33, 2, 2, 36, 1, 2, 23, 22, 40, 32};
    for (int i = 0; i < 12; ++i) {
        auto f = frame_of<IntegersFrame<1>>();
        Outcome out = call_integer(Sub{kFpLatency, 62 + i, 61 + i}, kArea, f);
        EXPECT_EQ(out.value, std::to_string(kValues[i])) << "fixed value " << i + 1;
        EXPECT_EQ(trouble(out), "");
    }
}

// ((x + 7) / 8) x 8 with the division truncated toward zero. The package
// has no area: the image base stands in for it.
TEST(BusUtility, WidthToAMultipleOf8) {
    const std::pair<int32_t, int32_t> kCases[] = {{1, 8},   {8, 8},   {9, 16},   {64, 64}, {65, 72},
                                                  {0, 0},   {-7, 0},  {-14, 0},  {-9, 0},  {-15, -8},
                                                  {-16, -8}, {-23, -16}, {100, 104}};
    for (auto [x, want] : kCases) {
        auto f = frame_of<IntegersFrame<1>>();
        f.p[0] = x;
        Outcome out = call_integer(kByteWidth, 0, f);
        EXPECT_EQ(out.value, std::to_string(want)) << x;
        EXPECT_EQ(trouble(out), "");
    }
}

}  // namespace
}  // namespace velta::ip::test
