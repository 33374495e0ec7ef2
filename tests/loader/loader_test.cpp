// Loading and binding a snapshot: every broken file gives a clear error that
// names it, and a failed open leaves nothing behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "kernel/design/image_format.h"
#include "tests/sim_design/sim_host.h"

namespace fs = std::filesystem;

namespace {

const std::string kSnapshot = "velta.dir/mTESTDSGN_topH";

// A private copy of the test snapshot that a test may break.
class Loader : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("velta_loader_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / kSnapshot);
        for (const auto& e : fs::directory_iterator(kSnapshot)) fs::copy_file(e.path(), dir_ / kSnapshot / e.path().filename());
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path file(const std::string& name) const { return dir_ / kSnapshot / name; }
    std::string prefix() const { return (dir_ / kSnapshot).string() + "/"; }

    std::vector<char> read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    void write(const std::string& name, const std::vector<char>& bytes) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Replaces a zero-terminated string of a file with another of at most its length.
    void rename_in(const std::string& name, const std::string& from, const std::string& to) const {
        auto bytes = read(name);
        std::string needle = from + '\0';
        auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
        ASSERT_NE(at, bytes.end()) << from;
        ASSERT_LE(to.size(), from.size());
        std::fill(at, at + static_cast<std::ptrdiff_t>(from.size()), '\0');
        std::copy(to.begin(), to.end(), at);
        write(name, bytes);
    }

    // Overwrites the 32-bit word at byte `at` of a file.
    void set_word(const std::string& name, size_t at, uint32_t value) const {
        auto bytes = read(name);
        memcpy(bytes.data() + at, &value, 4);
        write(name, bytes);
    }
    // Sets the direction of top port `name` in the copy's velta.mem.
    void set_port_direction(const std::string& name, uint32_t dir) const {
        using namespace velta::image_format;
        auto bytes = read("velta.mem");
        MemHeader h;
        size_t at = sizeof(FileHeader);
        memcpy(&h, bytes.data() + at, sizeof h);
        at += sizeof h + ((h.image_size + 3) & ~3u) + h.net_count * sizeof(NetEntry) +
              h.slot_count * sizeof(SlotEntry) + h.process_count * sizeof(ProcessEntry) +
              h.buffer_count * sizeof(BufferEntry);
        const size_t strings = at + h.top_port_count * sizeof(TopPortEntry);
        for (uint32_t i = 0; i < h.top_port_count; ++i, at += sizeof(TopPortEntry)) {
            TopPortEntry e;
            memcpy(&e, bytes.data() + at, sizeof e);
            if (name != bytes.data() + strings + e.name) continue;
            e.dir = dir;
            memcpy(bytes.data() + at, &e, sizeof e);
            write("velta.mem", bytes);
            return;
        }
        FAIL() << "no top port " << name;
    }

    // Opens the copy; returns "" or the error.
    std::string open_error(const char* deliverable = "sim_design") {
        char error[1024] = "";
        velta_host_design* d = velta_host_open(dir_.c_str(), deliverable, nullptr, error, sizeof error);
        if (d) velta_host_close(d);
        return d ? "" : error;
    }

    fs::path dir_;
};

TEST_F(Loader, IntactCopyOpensAndRuns) {
    simtest::Sim sim("sim_design", dir_.c_str());
    ASSERT_TRUE(sim.ok());
    EXPECT_EQ(sim.settle({{"chain_in", "1"}}, "chain_out"), "1");
}

TEST_F(Loader, BrokenSnapshotFilesAreNamed) {
    struct Case {
        const char* what;
        std::function<void()> breaks;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"missing image", [&] { fs::remove(file("velta.mem")); },
         "cannot open design image " + prefix() + "velta.mem: No such file or directory"},
        {"unreadable image",
         [&] {
             fs::remove(file("velta.mem"));
             fs::create_directory(file("velta.mem"));
         },
         "cannot read design image " + prefix() + "velta.mem"},
        {"wrong magic",
         [&] {
             auto b = read("velta.mem");
             b[0] = 'X';
             write("velta.mem", b);
         },
         prefix() + "velta.mem is not a design image (wrong magic)"},
        {"type file given as image",
         [&] { fs::copy_file(file("velta.svtype"), file("velta.mem"), fs::copy_options::overwrite_existing); },
         prefix() + "velta.mem is not a design image (wrong magic)"},
        {"other version",
         [&] {
             auto b = read("velta.mem");
             b[8] = 7;
             write("velta.mem", b);
         },
         prefix() + "velta.mem: design image format version 7, this kernel reads version 1"},
        {"truncated image",
         [&] {
             auto b = read("velta.mem");
             b.resize(b.size() / 2);
             write("velta.mem", b);
         },
         "truncated"},
        {"empty image", [&] { write("velta.mem", {}); },
         prefix() + "velta.mem is not a design image (too short for its header)"},
        {"record count beyond the file", [&] { set_word("velta.mem", 20, 0x7FFFFFFF); },  // the net count
         prefix() + "velta.mem: design image tables are cut short or malformed"},
        {"binding count beyond the file", [&] { set_word("velta.reloc", 16, 0x7FFFFFFF); },
         prefix() + "velta.reloc: relocation file records are cut short or malformed"},
        {"type count beyond the file", [&] { set_word("velta.svtype", 16, 0x7FFFFFFF); },
         prefix() + "velta.svtype: type file records are cut short or malformed"},
        {"missing type file", [&] { fs::remove(file("velta.svtype")); },
         "cannot open type file " + prefix() + "velta.svtype: No such file or directory"},
        {"type record unlike the kernel's",
         [&] {
             auto b = read("velta.svtype");
             b[16 + 8 + 4] = 9;  // the kind of the first record (STRING)
             write("velta.svtype", b);
         },
         prefix() + "velta.svtype: type STRING at table offset 0xfa0 is not the kernel's record there"},
        {"truncated relocation file",
         [&] {
             auto b = read("velta.reloc");
             b.pop_back();
             write("velta.reloc", b);
         },
         prefix() + "velta.reloc: relocation file is truncated"},
        {"name the library does not export", [&] { rename_in("velta.reloc", "execute_21", "execute_99"); },
         "library velta.dir/mTESTDSGN_topH/sim_design.dll does not export 'execute_99' named in " + prefix() +
             "velta.reloc"},
        {"name found only in another library", [&] { rename_in("velta.reloc", "execute_12", "qel_dpush"); },
         "library velta.dir/mTESTDSGN_topH/sim_design.dll does not export 'qel_dpush'"},
        {"name of the C library", [&] { rename_in("velta.reloc", "transaction_2", "memcpy"); },
         "does not export 'memcpy'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.breaks();
        std::string error = open_error();
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Nothing stays loaded: the intact files open at once.
        TearDown();
        SetUp();
        EXPECT_EQ(open_error(), "");
    }
}

TEST_F(Loader, InputPortThatAProcessDrivesIsRefused) {
    // An input port is driven by the host alone; an inout port may have
    // drivers inside the design as well.
    set_port_direction("count", 2);
    EXPECT_EQ(open_error(), "");
    set_port_direction("count", 0);
    EXPECT_EQ(open_error(), prefix() + "velta.mem: top port count is an input, but process top.counter drives it");
}

TEST_F(Loader, NoSnapshotOfTheDeliverable) {
    EXPECT_EQ(open_error("nosuch"), "no snapshot of nosuch under " + dir_.string() + "/velta.dir");
}

TEST_F(Loader, SnapshotFolderThatCannotBeListedIsAnError) {
    // The search says why it could not look, rather than that nothing is there.
    const fs::path folder = dir_ / "velta.dir";
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { fs::remove_all(folder); }, "No such file or directory"},
        {[&] { std::ofstream(folder) << "a file"; }, "Not a directory"},
    };
    for (const auto& [make, reason] : cases) {
        make();
        EXPECT_EQ(open_error(), "cannot search for sim_design: cannot list " + folder.string() + ": " + reason);
    }
}

// The build tree's own snapshot folder, on the file system that holds the
// build: a 32-bit listing without large-file support fails there where the
// file system hands out 64-bit directory offsets (ext4 does to a program run
// by a user-mode emulator).
TEST(SnapshotSearch, FindsTheSnapshotInTheBuildTree) {
    char error[1024] = "";
    velta_host_design* d = velta_host_open(".", "sim_design", nullptr, error, sizeof error);
    ASSERT_NE(d, nullptr) << error;
    EXPECT_GT(velta_host_port_count(d), 0u);
    velta_host_close(d);
}

TEST_F(Loader, SecondOpenOfARunningDesignIsRefused) {
    simtest::Sim first("sim_design", dir_.c_str());
    ASSERT_TRUE(first.ok());
    first.run(100);
    EXPECT_EQ(open_error(), "design " + prefix() + "velta.mem is already open");
    // The first design is untouched and runs on.
    EXPECT_EQ(first.settle({{"chain_in", "1"}}, "chain_out"), "1");
    EXPECT_EQ(first.time(), 110u);
}

TEST_F(Loader, LogOptionSendsReportsToTheNamedFile) {
    std::string log = (dir_ / "run.log").string();
    char error[512] = "";
    velta_host_design* d = velta_host_open(dir_.c_str(), "sim_design", log.c_str(), error, sizeof error);
    ASSERT_NE(d, nullptr) << error;
    uint8_t one = 3;
    ASSERT_EQ(velta_host_force(d, "boom", &one, 1, error, sizeof error), 0);
    EXPECT_NE(velta_host_run(d, 10, error, sizeof error), 0);
    velta_host_close(d);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("fatal: assignment to bytes 1..1 of signal top.boom_out"), std::string::npos) << text;
}

TEST_F(Loader, LogFileThatCannotBeOpenedIsRefused) {
    std::string log = (dir_ / "no_such_folder" / "run.log").string();
    char error[512] = "";
    velta_host_design* d = velta_host_open(dir_.c_str(), "sim_design", log.c_str(), error, sizeof error);
    EXPECT_EQ(d, nullptr);
    if (d) velta_host_close(d);
    EXPECT_EQ(std::string(error), "cannot open log file " + log + ": No such file or directory");
    // Nothing stays loaded.
    EXPECT_EQ(open_error(), "");
}

}  // namespace
