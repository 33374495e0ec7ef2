// The names the kernel binds from each described integer kernel's library
// are all exported, the process numbers without a function have none, and
// the library exports no other function.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/common/elf_exports.h"

namespace {

struct Range {
    int first, last;
};

struct Kernel {
    const char* name;
    const char* library;
    std::vector<Range> processes;  // execute_<n>, n in these ranges
    std::vector<int> absent;       // numbers without a function
};

void PrintTo(const Kernel& k, std::ostream* os) { *os << k.name; }

const Kernel kKernels[] = {
    {"ikern_small", "velta.dir/mA06321D5_topH/ikern_small.dll", {{34, 116}, {118, 125}}, {33, 117, 126}},
    {"ikern_shift", "velta.dir/m6F7E973C_topH/ikern_shift.dll", {{36, 148}, {150, 158}}, {35, 149, 159}},
    {"ikern_table", "velta.dir/m64AB1948_topH/ikern_table.dll", {{38, 40}, {43, 378}, {380, 388}},
     {37, 41, 42, 379, 389}},
};

std::vector<std::string> expected_exports(const Kernel& k) {
    std::vector<std::string> names = {"kesh_open", "relocate", "sensitize", "simulate", "transaction_8",
                                      // std_logic_1164 vector and, or, xor of the integer kernels
                                      "ieee_p_9a7ef1cb_sub_5", "ieee_p_9a7ef1cb_sub_6", "ieee_p_9a7ef1cb_sub_7"};
    for (const Range& r : k.processes)
        for (int n = r.first; n <= r.last; ++n) names.push_back("execute_" + std::to_string(n));
    return names;
}

class IntKernelExports : public ::testing::TestWithParam<Kernel> {};

TEST_P(IntKernelExports, EveryBoundNameIsExported) {
    const Kernel& k = GetParam();
    void* lib = dlopen(k.library, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const auto& name : expected_exports(k)) EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << name;
    for (int n : k.absent) EXPECT_EQ(dlsym(lib, ("execute_" + std::to_string(n)).c_str()), nullptr) << n;
    dlclose(lib);

    // Besides the ieee package subprograms (checked with the other
    // deliverables' in the ieee tests), the library defines these functions
    // and no others.
    std::set<std::string> defined, expected;
    for (const auto& name : velta::test::defined_function_exports(k.library)) {
        if (!name.starts_with("ieee_")) defined.insert(name);
    }
    for (const auto& name : expected_exports(k)) {
        if (!name.starts_with("ieee_")) expected.insert(name);
    }
    EXPECT_EQ(defined, expected);
}

INSTANTIATE_TEST_SUITE_P(Described, IntKernelExports, ::testing::ValuesIn(kKernels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
