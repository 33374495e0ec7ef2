// The names the kernel binds from the ikern_small library are all exported,
// and the process number without a function has none.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
}

}  // namespace
