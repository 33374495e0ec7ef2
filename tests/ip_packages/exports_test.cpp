// The package subprograms each floating-point library exports: every one
// the package tables name, under this build's number, and no other name
// under the packages' prefixes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/common/elf_exports.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {
namespace {

// Returns first..last inclusive, and is empty when first > last. For example, span(36, 54) gives
// 19 numbers.
std::vector<int> span(int first, int last) {
    std::vector<int> v;
    for (int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

// Appends b after a and keeps the order. This lets span(103, 117) + span(130, 132) line up index
// by index with its fkern_c list built the same way.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One group of subprograms: its package prefix and its numbers in fkern_a /
// fkern_b and in fkern_c, in the same order (-1: not in that build).
struct Group {
    const char* what;
    const char* prefix;
    // ab and c are paired by index; the test asserts they have equal size. A -1 in the list for
    // the running variant skips that subprogram.
    std::vector<int> ab;
    std::vector<int> c;
};

// The function-local static is built once, on the first call.
const std::vector<Group>& groups() {
    static const std::vector<Group> kGroups = {
        {"basic-IP utility package", kBasicIp, span(36, 54), span(35, 53)},
        {"configuration helpers, precision tests, operation code", kFpConfig, span(103, 117) + span(130, 132),
         span(102, 116) + span(129, 131)},
        {"add/subtract latency, dispatcher and full latency", kFpConfig, span(196, 197) + span(205, 210),
         span(195, 196) + span(204, 209)},
        {"format checks and generic checker", kFpConfig, span(211, 216), span(210, 215)},
        {"register count", kFpConfig, {218}, {216}},
        {"streaming-channel procedures and channel width", kFpConfig, span(220, 223), span(218, 221)},
        {"datapath sizing, conversion and multiplier latencies", kFpConfig, span(118, 129), span(117, 128)},
        {"reciprocal and reciprocal square root", kFpConfig, span(133, 149), span(132, 148)},
        {"logarithm sizing and latency", kFpConfig, span(150, 195), span(149, 194)},
        {"multiplier configuration and multiply latency", kFpConfig, span(198, 204), span(197, 203)},
        {"bit selector and register-enable mask", kFpConfig, {217, 219}, {-1, 217}},
        {"exponential, fused multiply-add and accumulator", kFpConfig, span(224, 248), span(222, 246)},
        {"latency lookups and fixed values", kFpLatency, span(59, 73), span(58, 72)},
        {"bus-width utility", kBusUtil, {55}, {54}},
        {"multiplier generator", kMultGen, span(75, 102), span(74, 101)},
        {"run-time helpers", kFpRuntime, span(249, 254), span(247, 252)},
    };
    return kGroups;
}

// Only defined exports starting with one of these prefixes count. Exports under any other prefix
// are ignored.
const char* const kPrefixes[] = {"corvo_utils_v3_0_p_", "brannock_v12_0_p_", "calder_v7_0_p_", "fennick_v2_0_p_"};

TEST(IpPackageExports, EverySubprogramUnderItsNumberAndNoOther) {
    std::set<std::string> expected;
    for (const Group& g : groups()) {
        ASSERT_EQ(g.ab.size(), g.c.size()) << g.what;
        for (size_t i = 0; i < g.ab.size(); ++i) {
            // The running variant picks the list that decides presence. For the bit-selector
            // group, ({217, 219} vs {-1, 217}), fkern_c expects only the second entry, while
            // fkern_a/fkern_b expect both.
            if ((fkern::kVariant == fkern::Variant::C ? g.c[i] : g.ab[i]) < 0) continue;
            std::string name = Sub{g.prefix, g.ab[i], g.c[i]}.name();
            EXPECT_NE(address(name), nullptr) << g.what << ": " << name << " is missing";
            // A false second means two groups produced the same name.
            EXPECT_TRUE(expected.insert(name).second) << name << " is named twice";
        }
    }
    std::set<std::string> defined;
    // All defined function exports are collected; the set keeps one copy of any name matching two
    // prefixes.
    for (const std::string& name : velta::test::defined_function_exports(library_path())) {
        for (const char* prefix : kPrefixes) {
            if (name.starts_with(prefix)) defined.insert(name);
        }
    }
    // Equality also flags any export under these prefixes that no group lists.
    EXPECT_EQ(defined, expected);
}

}  // namespace
}  // namespace velta::ip::test
