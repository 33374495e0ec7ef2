// The primitive cells' exports in each floating-point build, against the
// lists their numbering gives: the five slice variants' 130 processes and
// three architecture subprograms each, the two lookup-table variants, the
// carry cells, the flip-flop and the primitive-library package. The builds
// number the cells inside the add/subtract cores two places lower in
// fkern_b and five in fkern_c, those inside the conversion core three
// places lower in fkern_c, those inside the multiplier lanes seven places
// lower in fkern_c; fkern_c's subprograms are two lower.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/common/elf_exports.h"

namespace {

enum class Core { AddSub, Conversion, Lane };

struct Build {
    const char* library;
    int add_sub_shift, conversion_shift, lane_shift, subprogram_shift;
};
const Build kBuilds[] = {
    {"velta.dir/mD8AF89DA_topH/fkern_a.dll", 0, 0, 0, 0},
    {"velta.dir/mEFAF5939_topH/fkern_b.dll", -2, 0, 0, 0},
    {"velta.dir/m7575ED77_topH/fkern_c.dll", -5, -3, -7, -2},
};

int shift(const Build& b, Core core) {
    switch (core) {
    case Core::AddSub: return b.add_sub_shift;
    case Core::Conversion: return b.conversion_shift;
    case Core::Lane: return b.lane_shift;
    }
    return 0;
}

std::string execute(int n) { return "execute_" + std::to_string(n); }

// The names the build must export, in two sets: processes and subprograms.
void expected(const Build& b, std::set<std::string>& processes, std::set<std::string>& subprograms) {
    // Slice variants: fkern_a's processes of the first variant are 1446 to
    // 1575; the others lie 520, 3939, 4165 and 4838 further.
    const struct {
        const char* hash;
        int offset;
        Core core;
        int first_subprogram;
    } slices[] = {
        {"c2775ebf", 0, Core::AddSub, 352},    {"697ad8c2", 520, Core::AddSub, 429},
        {"5c669fd9", 3939, Core::Lane, 824},   {"1a36799a", 4165, Core::Lane, 849},
        {"64d7620d", 4838, Core::Lane, 926},
    };
    for (const auto& s : slices) {
        for (int n = 1446; n <= 1575; ++n) processes.insert(execute(n + s.offset + shift(b, s.core)));
        for (int k = 0; k < 3; ++k) {
            subprograms.insert(std::string("plover_a_") + s.hash + "_c0358b53_sub_" +
                               std::to_string(s.first_subprogram + k + b.subprogram_shift));
        }
    }
    // Lookup tables: one process and three functions per variant.
    const struct {
        const char* hash;
        int process;
        int first_subprogram;
    } luts[] = {{"a20a093c", 1765, 369}, {"c5c89c2c", 1770, 372}};
    for (const auto& l : luts) {
        processes.insert(execute(l.process + shift(b, Core::AddSub)));
        for (int k = 0; k < 3; ++k) {
            subprograms.insert(std::string("plover_a_") + l.hash + "_dae5c6a1_sub_" +
                               std::to_string(l.first_subprogram + k + b.subprogram_shift));
        }
    }
    processes.insert(execute(435 + shift(b, Core::Conversion)));  // carry-mux
    processes.insert(execute(1278 + shift(b, Core::AddSub)));     // carry-xor
    for (int n = 2159; n <= 2161; ++n) processes.insert(execute(n + shift(b, Core::AddSub)));  // flip-flop
    for (int n = 349; n <= 351; ++n) subprograms.insert("plover_p_c01846d0_sub_" + std::to_string(n + b.subprogram_shift));
}

TEST(PrimitiveExports, EachBuildUnderItsOwnNumbers) {
    for (const Build& b : kBuilds) {
        SCOPED_TRACE(b.library);
        std::set<std::string> processes, subprograms;
        expected(b, processes, subprograms);
        ASSERT_EQ(processes.size(), 5u * 130 + 2 + 1 + 1 + 3);
        ASSERT_EQ(subprograms.size(), 5u * 3 + 2 * 3 + 3);
        const std::set<std::string> exported = velta::test::defined_function_exports(b.library);
        ASSERT_FALSE(exported.empty());
        for (const auto& name : processes) EXPECT_TRUE(exported.count(name)) << name << " is not exported";
        std::set<std::string> primitive_subprograms;
        for (const auto& name : exported) {
            if (name.rfind("plover_", 0) == 0) primitive_subprograms.insert(name);
        }
        EXPECT_EQ(primitive_subprograms, subprograms);
    }
}

}  // namespace
