// Every process of the controllers, the roots and the stream stages is
// exported by its build's library under the build's number, and so is the
// global clock's update function: the lists written from the builds' tables.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Range {
    int first, last;
};

struct Build {
    const char* name;
    const char* library;
    std::vector<Range> processes;  // controller, root packing, stream stage, root splits
    int absent;                    // the number between the packing process and the stream stage
    const char* clock;
};

void PrintTo(const Build& b, std::ostream* os) { *os << b.name; }

const Build kBuilds[] = {
    {"fkern_a", "velta.dir/mD8AF89DA_topH/fkern_a.dll", {{10595, 10703}, {10705, 10714}}, 10704, "transaction_11"},
    {"fkern_b", "velta.dir/mEFAF5939_topH/fkern_b.dll", {{10595, 10697}, {10699, 10707}}, 10698, "transaction_11"},
    {"fkern_c", "velta.dir/m7575ED77_topH/fkern_c.dll", {{10588, 10645}, {10647, 10655}}, 10646, "transaction_8"},
};

class TopExports : public ::testing::TestWithParam<Build> {};

TEST_P(TopExports, EveryProcessUnderItsBuildsNumber) {
    const Build& b = GetParam();
    void* lib = dlopen(b.library, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    for (const Range& r : b.processes) {
        for (int n = r.first; n <= r.last; ++n) {
            const std::string name = "execute_" + std::to_string(n);
            EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << name;
        }
    }
    EXPECT_EQ(dlsym(lib, ("execute_" + std::to_string(b.absent)).c_str()), nullptr);
    EXPECT_NE(dlsym(lib, b.clock), nullptr);
    dlclose(lib);
}

INSTANTIATE_TEST_SUITE_P(Builds, TopExports, ::testing::ValuesIn(kBuilds),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
