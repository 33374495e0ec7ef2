// The conversion core's exports, against a list of fkern_a's numbers: the
// processes and architecture subprograms of its interface wrapper, outer
// unit, datapath, repacking unit, special-case and status unit and
// exponent-field detector in each floating-point build, and its 55 net
// update functions wherever a core is placed (the test design; a build once
// its table kernel places the core). fkern_b exports the processes and
// subprograms under the same numbers and the net functions two lower;
// fkern_c the processes three lower, the subprograms two lower and the net
// functions three lower.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/common/elf_exports.h"

namespace {

struct Build {
    const char* library;
    int process_shift, subprogram_shift, net_shift;
};
const Build kBuilds[] = {
    {"velta.dir/mD8AF89DA_topH/fkern_a.dll", 0, 0, 0},
    {"velta.dir/mEFAF5939_topH/fkern_b.dll", 0, 0, -2},
    {"velta.dir/m7575ED77_topH/fkern_c.dll", -3, -2, -3},
};

const int kProcesses[] = {
    // interface wrapper
    347, 349, 350, 357, 359, 360, 361, 362, 363, 364, 365, 366, 367, 368, 369, 370, 371, 372, 373, 374, 375, 378,
    381, 383, 384, 385, 386, 394, 398, 401, 597, 655, 657, 658, 660, 662, 663, 664, 665, 666,
    // outer unit
    667, 668, 669,
    // special-case and status unit
    411, 412, 502, 503, 504, 505, 513, 515, 517, 525, 526, 527, 528, 529, 530, 559, 560, 561, 562, 563, 564,
    // exponent-field detector
    484, 485,
    // datapath
    565, 574, 575, 576,
    // repacking unit
    582, 583, 584, 587, 588, 589, 590, 595, 596,
};

const struct {
    const char* prefix;
    int number;
} kSubprograms[] = {
    {"calder_v7_0_a_c92b3c22_5a6493e6", 259},  // detector: length function
    {"calder_v7_0_a_b372e134_5a6493e6", 271},  // special-case unit: length function
    {"calder_v7_0_a_19d14166_2ad649cb", 277},  // repacking unit: get_sr_usage
    {"calder_v7_0_a_a3b9947a_5a6493e6", 278},  // interface wrapper: length function
};

const int kNets[] = {
    // port-store
    623, 699, 704, 713, 721, 729, 751, 756, 761, 766, 771, 776,
    // port-wake
    622, 698, 703, 712, 720, 728, 750, 755, 760, 765, 770, 775,
    // propagate
    576, 578, 580, 582, 584, 586, 591, 666, 676, 696, 697,
    // wake-and-propagate
    607, 662, 670, 671, 675, 679, 681,
    // callback
    536, 543, 577, 579, 581, 583, 585, 587, 589, 599, 603, 605, 609,
};

std::string missing_from(const std::set<std::string>& exports, const std::vector<std::string>& names) {
    std::string list;
    for (const auto& n : names) {
        if (!exports.count(n)) list += " " + n;
    }
    return list;
}

std::vector<std::string> net_functions(int shift) {
    std::vector<std::string> names;
    for (int n : kNets) names.push_back("transaction_" + std::to_string(n + shift));
    return names;
}

TEST(ConversionExports, EveryBuildExportsTheProcessesAndSubprograms) {
    for (const Build& b : kBuilds) {
        const std::set<std::string> exports = velta::test::defined_function_exports(b.library);
        ASSERT_FALSE(exports.empty()) << b.library;
        std::vector<std::string> names;
        for (int n : kProcesses) names.push_back("execute_" + std::to_string(n + b.process_shift));
        for (const auto& s : kSubprograms) {
            names.push_back(std::string(s.prefix) + "_sub_" + std::to_string(s.number + b.subprogram_shift));
        }
        const std::string missing = missing_from(exports, names);
        EXPECT_TRUE(missing.empty()) << b.library << " lacks" << missing;
    }
}

// The net functions come with a placed core: the test design holds one
// under fkern_a's numbers.
TEST(ConversionExports, TheTestDesignExportsTheNetFunctions) {
    static_assert(std::size(kNets) == 55);
    const std::set<std::string> exports =
        velta::test::defined_function_exports("velta.dir/mFPCONV_topH/fp_conversion.dll");
    ASSERT_FALSE(exports.empty());
    const std::string missing = missing_from(exports, net_functions(0));
    EXPECT_TRUE(missing.empty()) << "fp_conversion lacks" << missing;
}

// In the floating-point builds the table kernel places the core; a build
// that places none yet exports none of its net functions and is skipped.
TEST(ConversionExports, EveryBuildThatPlacesTheCoreExportsItsNetFunctions) {
    std::string unplaced;
    for (const Build& b : kBuilds) {
        const std::set<std::string> exports = velta::test::defined_function_exports(b.library);
        ASSERT_FALSE(exports.empty()) << b.library;
        const std::vector<std::string> names = net_functions(b.net_shift);
        const bool any = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return exports.count(n); });
        if (!any) {
            unplaced += std::string(" ") + b.library;
            continue;
        }
        const std::string missing = missing_from(exports, names);
        EXPECT_TRUE(missing.empty()) << b.library << " lacks" << missing;
    }
    if (!unplaced.empty()) GTEST_SKIP() << "no conversion core placed in" << unplaced;
}

}  // namespace
