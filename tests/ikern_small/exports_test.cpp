// The names the kernel binds from the ikern_small library are all exported,
// the process number without a function has none, and the library exports
// no other function.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/common/elf_exports.h"

namespace {

constexpr char kLibrary[] = "velta.dir/mA06321D5_topH/ikern_small.dll";

std::vector<std::string> expected_exports() {
    std::vector<std::string> names = {"kesh_open", "relocate", "sensitize", "simulate", "transaction_8",
                                      // std_logic_1164 vector and, or, xor of the integer kernels
                                      "ieee_p_9a7ef1cb_sub_5", "ieee_p_9a7ef1cb_sub_6", "ieee_p_9a7ef1cb_sub_7"};
    for (int n = 34; n <= 116; ++n) names.push_back("execute_" + std::to_string(n));
    for (int n = 118; n <= 125; ++n) names.push_back("execute_" + std::to_string(n));
    return names;
}

TEST(IkernSmallExports, EveryBoundNameIsExported) {
    void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const auto& name : expected_exports()) EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << name;
    EXPECT_EQ(dlsym(lib, "execute_117"), nullptr);
    EXPECT_EQ(dlsym(lib, "execute_33"), nullptr);
    EXPECT_EQ(dlsym(lib, "execute_126"), nullptr);
    dlclose(lib);

    // Besides the ieee package subprograms (checked with the other
    // deliverables' in the ieee tests), the library defines these functions
    // and no others.
    std::set<std::string> defined, expected;
    for (const auto& name : velta::test::defined_function_exports(kLibrary)) {
        if (!name.starts_with("ieee_")) defined.insert(name);
    }
    for (const auto& name : expected_exports()) {
        if (!name.starts_with("ieee_")) expected.insert(name);
    }
    EXPECT_EQ(defined, expected);
}

}  // namespace
