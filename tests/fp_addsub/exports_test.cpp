// The add/subtract core's exports in the three floating-point builds,
// against a list of the elaboration's numbers: the processes and
// architecture subprograms of its datapath, alignment, normalisation,
// mantissa, exponent and sign control (with magnitude comparator and
// exponent-field detector) and result packing units, which both cores run
// (fkern_b numbers them two lower, fkern_c five lower, fkern_c's
// subprograms two lower); the outer units, wrappers and operation-flag units
// of each build's two cores, whose numbers each build gives; and both cores'
// 202 net update functions each (the second core's numbers 1337 higher, its
// clock's 1338; fkern_b two lower, fkern_c three lower).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/common/elf_exports.h"

namespace {

struct Build {
    const char* library;
    int process_shift, subprogram_shift, net_shift;
    std::vector<int> own;  // the build's numbers of the units by which its two cores differ
};

const Build kBuilds[] = {
    {"velta.dir/mD8AF89DA_topH/fkern_a.dll",
     0,
     0,
     0,
     {// first core: outer unit, wrapper (channel copies, handshake, all_valid, op_ready, operation code,
      // pack, unpack, a_ready), operation-flag unit
      3108, 3109, 3110, 3111, 3112, 3113, 3114, 3115, 3116, 3117, 1011, 1024, 1025, 1029, 1043, 1047, 1084, 3096,
      3101, 3107, 1092,
      // second core: outer unit, wrapper (first and last of its two ranges, op_ready, operation code),
      // operation-flag unit
      5211, 5212, 5213, 5214, 5215, 5216, 5217, 5218, 3122, 3154, 3192, 3195, 5199, 5210, 3201}},
    {"velta.dir/mEFAF5939_topH/fkern_b.dll",
     -2,
     0,
     -2,
     {3106, 3107, 3108, 3109, 3110, 3111, 3112, 3113, 1081, 1090, 5209, 5210, 5211, 5212, 5213, 5214, 5215, 5216,
      5217, 5218}},
    {"velta.dir/m7575ED77_topH/fkern_c.dll",
     -5,
     -2,
     -3,
     {3103, 3104, 3105, 3106, 3107, 3108, 3109, 3110, 1040, 1078, 1088, 5204, 5205, 5206, 5207, 5208, 5209, 5210,
      5211}},
};

// fkern_a's numbers of the units both cores run.
std::vector<int> shared_processes() {
    std::vector<int> p = {
        1099, 1100,  // datapath
        // alignment
        1149, 1150, 1158, 1159, 1167, 1168, 1294, 1295, 1296, 1297, 1333, 1341, 1349, 1350, 1351, 1605, 1613, 1614,
        1615,
        // normalisation
        1618, 1619, 1627, 1628, 1629, 1687, 1812, 1813, 1814, 1815, 1816, 1824, 1825, 1826,
        // mantissa
        1827, 1828, 1829, 1830, 1838, 1860, 1868, 1876, 1877, 2097, 2098, 2099, 2100,
        // exponent and sign control
        2103, 2104, 2105, 2106, 2355, 2356, 2570, 2659, 2682, 2787, 2810, 2811, 2812, 2813, 2814, 2943, 2944, 2948,
        2956, 2957, 2958, 2959, 2960, 2975, 2997,
        // magnitude comparator, exponent-field detector
        2362, 2363, 2364, 2569, 2185, 2186,
        // result packing
        3019, 3020, 3021, 3024, 3025, 3026, 3027, 3032, 3033,
    };
    for (int k = 0; k < 8; ++k) {
        p.insert(p.end(), {1631 + 7 * k, 1636 + 7 * k, 1690 + 8 * k, 1695 + 8 * k});
    }
    for (int n = 2705; n <= 2723; ++n) p.push_back(n);
    for (int j = 0; j < 16; ++j) p.insert(p.end(), {2366 + 3 * j, 2367 + 3 * j});
    return p;
}

const struct {
    const char* prefix;
    int number;
} kSubprograms[] = {
    {"calder_v7_0_a_9b2ec6ff_5a6493e6", 295},  // datapath: record function
    {"calder_v7_0_a_16a060cb_2ad649cb", 304},  // alignment: table builder
    {"calder_v7_0_a_16a060cb_2ad649cb", 305},  // alignment: mask builder
    {"calder_v7_0_a_6120a274_5a6493e6", 395},  // normalisation: length function
    {"calder_v7_0_a_93408cbb_5a6493e6", 432},  // control: boolean to 0/1
    {"calder_v7_0_a_5424dd54_5a6493e6", 438},  // exponent-field detector: length function
    {"calder_v7_0_a_ed3c0894_2ad649cb", 459},  // half of n above 17
    {"calder_v7_0_a_991ed458_2ad649cb", 534},  // result packing: text function
    {"calder_v7_0_a_e0774295_5a6493e6", 535},  // the core's wrapper: length function
};

// The first core's 202 net functions in fkern_a.
const int kNets[] = {
    // port-store (55)
    890, 891, 978, 1013, 1021, 1026, 1031, 1036, 1097, 1320, 1325, 1336, 1396, 1404, 1409, 1414, 1419, 1424, 1491,
    1795, 1804, 1805, 1815, 1816, 1846, 1855, 1856, 1866, 1867, 1899, 1924, 1925, 1935, 1936, 1946, 1947, 1967, 1972,
    1977, 1982, 1987, 1992, 1997, 2002, 2007, 2015, 2020, 2056, 2064, 2089, 2094, 2099, 2104, 2109, 2114,
    // port-wake (40)
    977, 1000, 1012, 1020, 1025, 1030, 1035, 1096, 1319, 1324, 1335, 1395, 1403, 1408, 1413, 1418, 1423, 1490, 1794,
    1845, 1898, 1966, 1971, 1976, 1981, 1986, 1991, 1996, 2001, 2006, 2014, 2019, 2055, 2063, 2088, 2093, 2098, 2103,
    2108, 2113,
    // immediate-wake (2)
    951, 952,
    // propagate (39)
    844, 846, 848, 850, 852, 854, 859, 905, 913, 950, 953, 956, 967, 971, 1341, 1342, 1343, 1346, 1352, 1435, 1733,
    1736, 1737, 1747, 1757, 1758, 1759, 1761, 1762, 1763, 1764, 1765, 1783, 1802, 1803, 1834, 1853, 1854, 1887,
    // wake-and-propagate (40)
    875, 917, 918, 944, 955, 957, 959, 960, 965, 970, 972, 973, 1060, 1345, 1349, 1350, 1351, 1353, 1370, 1454, 1713,
    1715, 1720, 1721, 1723, 1724, 1731, 1732, 1738, 1750, 1760, 1766, 1767, 1768, 1769, 1770, 1771, 1772, 1773, 1774,
    // multiple-propagate (3)
    912, 923, 963,
    // range-wake (4)
    1360, 1784, 1835, 1888,
    // callback (19)
    780, 804, 811, 845, 847, 849, 851, 853, 855, 857, 867, 871, 873, 877, 1182, 1576, 1788, 1839, 1892,
};

std::string missing_from(const std::set<std::string>& exports, const std::vector<std::string>& names) {
    std::string list;
    for (const auto& n : names) {
        if (!exports.count(n)) list += " " + n;
    }
    return list;
}

TEST(AddSubExports, EveryBuildExportsTheProcessesAndSubprograms) {
    for (const Build& b : kBuilds) {
        const std::set<std::string> exports = velta::test::defined_function_exports(b.library);
        ASSERT_FALSE(exports.empty()) << b.library;
        std::vector<std::string> names;
        for (int n : shared_processes()) names.push_back("execute_" + std::to_string(n + b.process_shift));
        for (int n : b.own) names.push_back("execute_" + std::to_string(n));
        for (const auto& s : kSubprograms) {
            names.push_back(std::string(s.prefix) + "_sub_" + std::to_string(s.number + b.subprogram_shift));
        }
        const std::string missing = missing_from(exports, names);
        EXPECT_TRUE(missing.empty()) << b.library << " lacks" << missing;
    }
}

TEST(AddSubExports, EveryBuildExportsBothCoresNetFunctions) {
    static_assert(std::size(kNets) == 202);
    for (const Build& b : kBuilds) {
        const std::set<std::string> exports = velta::test::defined_function_exports(b.library);
        ASSERT_FALSE(exports.empty()) << b.library;
        std::vector<std::string> names;
        for (int n : kNets) {
            names.push_back("transaction_" + std::to_string(n + b.net_shift));
            names.push_back("transaction_" + std::to_string(n + (n == 780 ? 1338 : 1337) + b.net_shift));
        }
        const std::string missing = missing_from(exports, names);
        EXPECT_TRUE(missing.empty()) << b.library << " lacks" << missing;
    }
}

}  // namespace
