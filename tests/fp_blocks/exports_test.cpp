// The building blocks' exports in each floating-point build, against the
// lists the designs' elaboration gives: the 34 pipeline-register variants
// with their subprograms, the length function under all its 34 names, the eight
// carry chains, the four constant comparators, the first add/subtract slice
// wrapper and the result processes of the lane's three, and the lane's
// operator top wrapper. Numbers are fkern_a's; the other builds shift them
// by region: conversion core 0 / -3, add/subtract cores -2 / -5 (their
// registered one-element pipeline unit -4 / -7), lanes 0 / -7; fkern_c's
// subprograms are two lower.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/common/elf_exports.h"

namespace {

enum Region { Conv, AddSub, AddSubBit, Lane };

struct Build {
    const char* library;
    int shift[4];
    int subprogram_shift;
};
const Build kBuilds[] = {
    {"velta.dir/mD8AF89DA_topH/fkern_a.dll", {0, 0, 0, 0}, 0},
    {"velta.dir/mEFAF5939_topH/fkern_b.dll", {0, -2, -4, 0}, 0},
    {"velta.dir/m7575ED77_topH/fkern_c.dll", {-3, -5, -7, -7}, -2},
};

struct Expected {
    std::set<std::string> names;
    const Build& b;
    void process(Region r, int n) { names.insert("execute_" + std::to_string(n + b.shift[r])); }
    void processes(Region r, std::initializer_list<int> ns) {
        for (int n : ns) process(r, n);
    }
    void range(Region r, int first, int last) {
        for (int n = first; n <= last; ++n) process(r, n);
    }
    void sub(const std::string& prefix, int n) {
        names.insert(prefix + "_sub_" + std::to_string(n + b.subprogram_shift));
    }
};

void expected(Expected& e) {
    // Pipeline-register variants: selector hash, selector number, region,
    // processes (the registered ones also export fill and string).
    struct Pipe {
        const char* hash;
        int selector;
        Region region;
        std::vector<int> processes;
    };
    const Pipe pipes[] = {
        {"3d77772b", 276, Conv, {572}},     {"1249bab4", 264, Conv, {511}},     {"38bc2b99", 258, Conv, {478}},
        {"bc1f45f4", 266, Conv, {523}},     {"c07e602f", 268, Conv, {536}},     {"a31967f6", 272, Conv, {550}},
        {"27ba099b", 255, Conv, {391}},     {"d2c6b888", 279, Conv, {611}},     {"44dd0e42", 312, AddSub, {1264}},
        {"c31f9184", 309, AddSub, {1165}},  {"a8a9733f", 316, AddSub, {1303}},  {"50b59834", 342, AddSub, {1386}},
        {"58baddeb", 344, AddSub, {1393}},  {"c5b53c9d", 348, AddSub, {1407}},  {"2c0a1d52", 360, AddSub, {1596}},
        {"24dbf830", 362, AddSub, {1603}},  {"a5b3caef", 396, AddSub, {1822}},
        {"bd876034", 297, AddSub, {1110, 1114, 1116, 1117, 1119, 1120, 1122}},
        {"8f465bc2", 513, AddSub, {2925}},  {"14e317ad", 515, AddSub, {2932}},  {"506b3889", 519, AddSub, {2954}},
        {"87396e21", 465, AddSub, {2580, 2584, 2586, 2587, 2589, 2590, 2592}},
        {"296f9161", 473, AddSub, {2624, 2628, 2630, 2631, 2633, 2634, 2636}},
        {"1a368f57", 485, AddSub, {2692, 2696, 2698, 2699, 2701, 2702, 2704}},
        {"5bdb2c40", 507, AddSub, {2793}},  {"b105fc24", 531, AddSub, {3003}},
        {"b2cadd0e", 292, AddSubBit, {1067, 1071, 1073, 1074, 1076, 1077, 1079}},
        {"19834db5", 536, AddSub, {3052}},  {"35a69249", 821, Lane, {5345}},    {"89ecf6db", 857, Lane, {5867}},
        {"c6d4cd36", 899, Lane, {6154}},    {"49c7b792", 905, Lane, {6180}},    {"f8ed8918", 921, Lane, {6237}},
        {"633226bf", 923, Lane, {6244}},
    };
    for (const auto& p : pipes) {
        const std::string prefix = std::string("corvo_pipe_v3_0_a_") + p.hash + "_2ad649cb";
        e.sub(prefix, p.selector);
        if (p.processes.size() == 7) {
            e.sub(prefix, p.selector + 1);
            e.sub(prefix, p.selector + 2);
        }
        for (int n : p.processes) e.process(p.region, n);
    }
    // The length function under each name it has: the delay wrappers', and
    // that of the eleven other units whose one subprogram it is (four carry
    // chains; the conversion core's exponent-field detector, special-case
    // unit and interface wrapper; the add/subtract core's normalisation
    // unit, exponent-field detector and wrapper; the lane's exponent and
    // special-case unit).
    const std::pair<const char*, int> lengths[] = {
        {"88833f37", 275}, {"739e0166", 263}, {"122885bb", 265}, {"41b2de3f", 267}, {"d7fe4079", 308},
        {"96ab0ed9", 315}, {"337597a8", 341}, {"a811437c", 343}, {"2fb7883f", 347}, {"6205e255", 359},
        {"fb8b18f8", 361}, {"3178e4df", 296}, {"ba38a36d", 514}, {"319fb9d1", 518}, {"ca65da8e", 464},
        {"abd35e53", 472}, {"4dc311cd", 484}, {"e0e388d0", 506}, {"e5a32916", 530}, {"110dc59a", 820},
        {"4e8b1941", 898}, {"344bd252", 920}, {"d78ff64f", 922}, {"e6866937", 257}, {"b51c32b3", 311},
        {"f438ca25", 512}, {"145032fc", 856}, {"a3b9947a", 278}, {"c92b3c22", 259}, {"b372e134", 271},
        {"6120a274", 395}, {"5424dd54", 438}, {"e0774295", 535}, {"42979e1e", 904}};
    for (const auto& [hash, n] : lengths) e.sub(std::string("calder_v7_0_a_") + hash + "_5a6493e6", n);
    // Carry chains.
    e.processes(Conv, {431, 440, 449, 458, 467, 470, 471});
    e.processes(AddSub, {1191, 1200, 1209, 1218, 1227, 1236, 1245, 1254, 1257, 1258});
    e.processes(AddSub, {1271, 1282, 1285, 1286, 2125, 2172, 2173});
    e.processes(AddSub, {2818, 2829, 2840, 2851, 2862, 2873, 2884, 2895, 2906, 2915, 2918, 2919});
    e.processes(AddSub, {2417, 2560, 2561});
    e.processes(Lane, {5769, 5780, 5791, 5802, 5813, 5824, 5835, 5846, 5857, 5860, 5861});
    e.processes(Lane, {5887, 5896, 5905, 5914, 5923, 5926, 5927});
    // Constant comparators: chunk width function, sign extension, chunks.
    e.sub("calder_v7_0_a_ea2f8fb6_2ad649cb", 256);
    e.processes(Conv, {418, 420, 422, 424, 426});
    e.sub("calder_v7_0_a_152ea33_2ad649cb", 310);
    e.processes(AddSub, {1172, 1174, 1176, 1178, 1180, 1182, 1184, 1186});
    e.sub("calder_v7_0_a_257780ad_2ad649cb", 433);
    e.processes(AddSub, {2112, 2114, 2116, 2118, 2120});
    e.sub("calder_v7_0_a_e9dd8033_2ad649cb", 858);
    e.processes(Lane, {5874, 5876, 5878, 5880, 5882});
    // Slice wrappers: the first add/subtract variant whole, the lanes' result processes.
    for (int n = 329; n <= 334; ++n) e.sub("calder_v7_0_a_ce0e4dbf_5a6493e6", n);
    e.process(AddSub, 1380);
    e.range(AddSub, 1409, 1435);
    e.process(AddSub, 1576);
    e.processes(Lane, {5515, 5741, 6414});
    // The lane's operator top wrapper.
    e.processes(Lane, {5223, 5225, 5226, 5230, 5231, 5237, 5239, 5240, 5241, 5242, 5243, 5244, 5245, 5246,
                       5247, 5248, 5249, 5250, 5251, 5252, 5253, 5254, 5255, 5258, 5261, 5263, 5264, 5265,
                       5266, 5274, 5278, 5281, 6546, 6548, 6549, 6551, 6553, 6554, 6555, 6556, 6557});
}

TEST(BlockExports, EachBuildUnderItsOwnNumbers) {
    for (const Build& b : kBuilds) {
        SCOPED_TRACE(b.library);
        Expected e{{}, b};
        expected(e);
        const std::set<std::string> exported = velta::test::defined_function_exports(b.library);
        ASSERT_FALSE(exported.empty());
        for (const auto& name : e.names) EXPECT_TRUE(exported.count(name)) << name << " is not exported";
    }
}

}  // namespace
