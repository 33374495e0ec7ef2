// Every program and library of the build tree names its library folders
// relative to itself ($ORIGIN), and through them finds the kernel library
// of its own tree: a copied or moved tree never runs on another's kernel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/elf_exports.h"

namespace fs = std::filesystem;

namespace {

// The ELF files of the build tree that load the kernel library: velta-sim
// and the tests in bin/, the snapshot libraries in velta.dir/. (Benchmarks,
// built only on request, may be older than the tree.)
std::vector<fs::path> kernel_users() {
    std::vector<fs::path> files;
    for (const char* folder : {"bin", "velta.dir"}) {
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            if (e.is_regular_file() && e.path().filename().string().rfind("bench_", 0) != 0 &&
                velta::test::needed_libraries(e.path()).count("libmarl_simulator_kernel.so")) {
                files.push_back(e.path());
            }
        }
    }
    return files;
}

TEST(BuildTree, ProgramsAndLibrariesFindTheKernelRelativeToThemselves) {
    const std::vector<fs::path> files = kernel_users();
    ASSERT_FALSE(files.empty());
    bool saw_velta_sim = false, saw_snapshot = false;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        saw_velta_sim |= file.filename() == "velta-sim";
        saw_snapshot |= file.extension() == ".dll";
        bool finds_kernel = false;
        for (const std::string& entry : velta::test::library_search_paths(file)) {
            const std::string origin = "$ORIGIN";
            if (entry.compare(0, origin.size(), origin) != 0) {
                ADD_FAILURE() << "searches " << entry;
                continue;
            }
            const fs::path folder = file.parent_path().string() + entry.substr(origin.size());
            finds_kernel |= fs::exists(folder / "libmarl_simulator_kernel.so");
        }
        EXPECT_TRUE(finds_kernel);
    }
    EXPECT_TRUE(saw_velta_sim);
    EXPECT_TRUE(saw_snapshot);
}

}  // namespace
