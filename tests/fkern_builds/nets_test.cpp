// The net update functions of the three floating-point builds: what each
// library exports, and the template each function follows, per unit, as
// the build's generated source (compiled into the library) gives it: 976
// functions, the root clock's, the conversion core's 55, each add/subtract
// core's 202 and each multiplier lane's 129.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tests/common/elf_exports.h"

namespace {

struct BuildFiles {
    const char* name;
    const char* library;
};
const BuildFiles kBuilds[] = {
    {"fkern_a", "velta.dir/mD8AF89DA_topH/fkern_a.dll"},
    {"fkern_b", "velta.dir/mEFAF5939_topH/fkern_b.dll"},
    {"fkern_c", "velta.dir/m7575ED77_topH/fkern_c.dll"},
};

// Functions per template: port-store, port-wake, immediate-wake, propagate,
// wake-and-propagate, multiple-propagate, range-wake, callback.
using Counts = std::array<int, 8>;
const char* const kTemplates[] = {"port-store",         "port-wake",          "immediate-wake", "propagate",
                                  "wake-and-propagate", "multiple-propagate", "range-wake",     "callback"};

const std::map<std::string, Counts> kPerUnit = {
    {"root", {0, 0, 0, 0, 0, 0, 0, 1}},
    {"conversion", {12, 12, 0, 11, 7, 0, 0, 13}},
    {"add/subtract", {55, 40, 2, 39, 40, 3, 4, 19}},
    {"lane", {30, 30, 0, 25, 24, 1, 3, 16}},
};

// The unit a net's instance belongs to, from its name in the build.
std::string unit_of(const std::string& net) {
    if (net == "clk") return "root";
    if (net.rfind("tk", 0) == 0) return "conversion";  // the table kernel holds the conversion core
    if (net.rfind("as1", 0) == 0 || net.rfind("as2", 0) == 0) return "add/subtract";
    if (net.rfind("lane", 0) == 0) return "lane";
    return "?" + net;
}

struct Generated {
    std::map<std::string, std::map<std::string, Counts>> by_instance;  // unit -> instance -> counts
    std::set<int> numbers;
};

Generated read_generated(const std::string& build) {
    Generated g;
    std::ifstream in("generated/" + build + "/net_functions.cpp");
    EXPECT_TRUE(in) << "generated/" << build << "/net_functions.cpp";
    const std::regex comment(R"(^// ([A-Za-z0-9_.]+): ([a-z-]+)$)"), function(R"(^VELTA_NET_UPDATE\((\d+),)");
    std::string line, kind, net;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, comment)) {
            net = m[1];
            kind = m[2];
        } else if (std::regex_search(line, m, function)) {
            EXPECT_TRUE(g.numbers.insert(std::stoi(m[1])).second) << "transaction_" << m[1] << " twice";
            const auto t = std::find(std::begin(kTemplates), std::end(kTemplates), kind);
            EXPECT_NE(t, std::end(kTemplates)) << net << ": " << kind;
            if (t == std::end(kTemplates)) continue;
            const std::string instance = net.substr(0, net.find_first_of("_."));
            ++g.by_instance[unit_of(net)][instance][static_cast<size_t>(t - std::begin(kTemplates))];
        }
    }
    return g;
}

TEST(FkernNets, TemplatesPerUnitAndInstance) {
    const std::map<std::string, size_t> instances = {
        {"root", 1}, {"conversion", 1}, {"add/subtract", 2}, {"lane", 4}};
    for (const auto& b : kBuilds) {
        SCOPED_TRACE(b.name);
        const Generated g = read_generated(b.name);
        EXPECT_EQ(g.numbers.size(), 976u);
        ASSERT_EQ(g.by_instance.size(), kPerUnit.size());
        for (const auto& [unit, per_instance] : g.by_instance) {
            ASSERT_TRUE(kPerUnit.count(unit)) << unit;
            EXPECT_EQ(per_instance.size(), instances.at(unit)) << unit;
            for (const auto& [instance, counts] : per_instance) EXPECT_EQ(counts, kPerUnit.at(unit)) << instance;
        }
    }
}

// Each library exports a net update function for every generated one and
// no other.
TEST(FkernNets, LibrariesExportExactlyTheirFunctions) {
    for (const auto& b : kBuilds) {
        SCOPED_TRACE(b.name);
        std::set<int> exported;
        for (const std::string& name : velta::test::defined_function_exports(b.library))
            if (name.rfind("transaction_", 0) == 0) exported.insert(std::stoi(name.substr(12)));
        EXPECT_EQ(exported, read_generated(b.name).numbers);
    }
}

}  // namespace
