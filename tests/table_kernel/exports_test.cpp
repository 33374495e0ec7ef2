// The table kernel's exports in each floating-point build, against the
// lists its numbering gives: the main unit's 337 processes, execute_670 to
// execute_1006 in fkern_a and fkern_b and three lower in fkern_c, and the
// two table ROM variants' guards and read registers, execute_93 to
// execute_95 and execute_98 to execute_100 in fkern_a and fkern_b and two
// lower in fkern_c.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/common/elf_exports.h"

namespace {

struct Build {
    const char* library;
    int kernel_shift, rom_shift;
};
const Build kBuilds[] = {
    {"velta.dir/mD8AF89DA_topH/fkern_a.dll", 0, 0},
    {"velta.dir/mEFAF5939_topH/fkern_b.dll", 0, 0},
    {"velta.dir/m7575ED77_topH/fkern_c.dll", -3, -2},
};

std::string execute(int n) { return "execute_" + std::to_string(n); }

TEST(TableKernelExports, EachBuildUnderItsOwnNumbers) {
    for (const Build& b : kBuilds) {
        SCOPED_TRACE(b.library);
        std::set<std::string> expected;
        for (int n = 670; n <= 1006; ++n) expected.insert(execute(n + b.kernel_shift));
        for (int first : {93, 98}) {
            for (int k = 0; k < 3; ++k) expected.insert(execute(first + k + b.rom_shift));
        }
        ASSERT_EQ(expected.size(), 337u + 6u);
        const std::set<std::string> exported = velta::test::defined_function_exports(b.library);
        ASSERT_FALSE(exported.empty());
        for (const auto& name : expected) EXPECT_TRUE(exported.count(name)) << name << " is not exported";
    }
}

}  // namespace
