// The four entry points of every snapshot library, observed through the
// kernel's recording mode: argument vector, call order, literals, and the
// objects that relocate registers.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/velta_kernel.h"

namespace {

// A Deliverable is one snapshot library under test: its library name and the snapshot directory it
// lives in under velta.dir.
struct Deliverable {
    const char* name;
    const char* snapshot;
    int registrations;  // objects registered by relocate after the binding
};

// The floating-point builds register the two textio file objects, then two
// access variables per multiply-accumulate slice instance their designs hold
// (the four multiplier lanes' twelve and the two add/subtract cores' four).
const Deliverable kDeliverables[] = {
    {"fkern_a", "mD8AF89DA_topH", 34},     {"fkern_b", "mEFAF5939_topH", 34},
    {"fkern_c", "m7575ED77_topH", 34},     {"ikern_table", "m64AB1948_topH", 0},
    {"ikern_shift", "m6F7E973C_topH", 0},  {"ikern_small", "mA06321D5_topH", 0},
};

// This lets gtest print a parameter by its library name instead of dumping its bytes.
void PrintTo(const Deliverable& d, std::ostream* os) { *os << d.name; }

// The path is relative, so the tests expect to run from the directory that holds velta.dir.
std::string dir_of(const Deliverable& d) { return std::string("velta.dir/") + d.snapshot + "/"; }

// The recorded trace is split at newlines, and std::getline drops each newline, so the expected
// lines carry no line ending.
std::vector<std::string> trace_lines() {
    std::vector<std::string> lines;
    std::istringstream in(velta_trace_text());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Pointers are formatted with %p, the same way the trace prints them; with glibc a null pointer
// prints as (nil), which the argv[2] checks rely on.
std::string ptr(const void* p) {
    char buf[32];
    snprintf(buf, sizeof buf, "%p", p);
    return buf;
}

class EntryPoints : public ::testing::TestWithParam<Deliverable> {
protected:
    void SetUp() override {
        const auto& d = GetParam();
        std::string path = dir_of(d) + d.name + ".dll";
        // RTLD_LOCAL keeps each library's symbols out of the global scope, so the entry points are
        // looked up through this handle only.
        lib_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib_, nullptr) << dlerror();
        kesh_open_ = reinterpret_cast<void* (*)(void* const*)>(dlsym(lib_, "kesh_open"));
        relocate_ = reinterpret_cast<void (*)(void*)>(dlsym(lib_, "relocate"));
        sensitize_ = reinterpret_cast<int (*)(void*)>(dlsym(lib_, "sensitize"));
        simulate_ = reinterpret_cast<int (*)(void*)>(dlsym(lib_, "simulate"));
        ASSERT_TRUE(kesh_open_ && relocate_ && sensitize_ && simulate_);
        // The trace is cleared and recording switched on after loading, so only the calls made by
        // the test body are recorded.
        velta_trace_clear();
        velta_trace_mode(2);
    }
    // Recording is switched off and the trace cleared before unloading, so nothing recorded leaks
    // into the next parameterised run.
    void TearDown() override {
        velta_trace_mode(0);
        velta_trace_clear();
        if (lib_) dlclose(lib_);
    }
    void* lib_ = nullptr;
    void* (*kesh_open_)(void* const*) = nullptr;
    void (*relocate_)(void*) = nullptr;
    int (*sensitize_)(void*) = nullptr;
    int (*simulate_)(void*) = nullptr;
};

TEST_P(EntryPoints, OpenWithoutLogPassesNologAndCountTwo) {
    const auto& d = GetParam();
    void* setup[1] = {nullptr};
    // kesh_open returns the pointer value 1.
    EXPECT_EQ(kesh_open_(setup), reinterpret_cast<void*>(1));
    std::string dir = dir_of(d);
    auto lines = trace_lines();
    // The six lines are the create_design call, three argv lines, the type-file path and the heap
    // initialisation.
    ASSERT_EQ(lines.size(), 6u);
    // After the three entry-point pointers, the final argument is 2 without a log and 3 with one,
    // as the next test checks.
    EXPECT_EQ(lines[0], "qel_create_design(\"" + dir + "velta.mem\", " + ptr((void*)relocate_) + ", " +
                            ptr((void*)sensitize_) + ", " + ptr((void*)simulate_) + ", 0, 1, 2)");
    EXPECT_NE(lines[1].find("argv[0] = "), std::string::npos);
    EXPECT_NE(lines[1].find("\"" + dir + d.name + ".dll\""), std::string::npos);
    EXPECT_NE(lines[2].find("\"-nolog\""), std::string::npos);
    EXPECT_EQ(lines[3], "  argv[2] = (nil) \"(null)\"");
    EXPECT_EQ(lines[4], "qel_set_sv_type_file_path_name(\"" + dir + "velta.svtype\")");
    EXPECT_EQ(lines[5], "qel_heap_initialize(\"ms\", \"tovumm\", 0, 0xa00000, 0)");
}

TEST_P(EntryPoints, OpenWithLogPassesTheNamePointerItself) {
    // The argv[2] line must show this array's own address, which proves the kernel receives the
    // caller's name pointer itself.
    char name[] = "run.log";
    void* setup[1] = {name};
    kesh_open_(setup);
    auto lines = trace_lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[0].find(", 0, 1, 3)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("\"-log\""), std::string::npos);
    EXPECT_EQ(lines[3], "  argv[2] = " + ptr(name) + " \"run.log\"");
}

TEST_P(EntryPoints, NullSetupRecordMeansNoLog) {
    // A null setup record produces the same trace as a record whose first slot is null.
    kesh_open_(nullptr);
    auto lines = trace_lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[0].find(", 0, 1, 2)"), std::string::npos);
    EXPECT_EQ(lines[3], "  argv[2] = (nil) \"(null)\"");
}

TEST_P(EntryPoints, RelocateBindsThenRegistersImageObjects) {
    const auto& d = GetParam();
    // The buffer is static and aligned only so that it has a stable address for the trace to echo.
    alignas(8) static uint8_t fake_image[16];
    relocate_(fake_image);
    auto lines = trace_lines();
    // The trace holds one qel_relocate line followed by one line per registered object.
    ASSERT_EQ(lines.size(), 1u + d.registrations);
    EXPECT_EQ(lines[0], "qel_relocate(" + ptr(fake_image) + ", \"" + dir_of(d) + "velta.reloc\", \"" + dir_of(d) +
                            d.name + ".dll\", " + ptr((void*)relocate_) + ")");
    if (d.registrations == 0) return;
    // Two file objects 36 bytes apart, then the access variables in
    // ascending image order, each pair 0x138 apart.
    uintptr_t prev = 0;
    for (int i = 1; i <= d.registrations; ++i) {
        const char* kind = i <= 2 ? "qel_vhdl_file_variable_register(" : "qel_vhdl_access_variable_register(";
        ASSERT_EQ(lines[i].rfind(kind, 0), 0u) << lines[i];
        // std::stoul with base 16 accepts the 0x prefix and stops at the first character that is
        // not a hex digit.
        uintptr_t addr = std::stoul(lines[i].substr(lines[i].find('(') + 1), nullptr, 16);
        if (i == 2) {
            EXPECT_EQ(addr - prev, 36u);
        }
        // From the fourth line on, each address must be higher than the one before it.
        if (i > 3) {
            EXPECT_GT(addr, prev);
        }
        if (i > 3 && i % 2 == 0) {
            EXPECT_EQ(addr - prev, 0x138u);
        }
        prev = addr;
    }
}

TEST_P(EntryPoints, SensitizeAndSimulatePassTheKernelArgumentOn) {
    const auto& d = GetParam();
    // The value is only an identifiable pointer for the trace to echo.
    void* arg = reinterpret_cast<void*>(0x1234);
    sensitize_(arg);
    simulate_(arg);
    auto lines = trace_lines();
    std::string reloc = "\"" + dir_of(d) + "velta.reloc\")";
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "qel_sensitize(" + ptr(arg) + ", " + reloc);
    EXPECT_EQ(lines[1], "qel_schedule_processes_at_time_zero(" + ptr(arg) + ", " + reloc);
    EXPECT_EQ(lines[2], "qel_execute_processes()");
}

// Test names use the library name, for example
// AllSnapshots/EntryPoints.OpenWithoutLogPassesNologAndCountTwo/ikern_small.
INSTANTIATE_TEST_SUITE_P(AllSnapshots, EntryPoints, ::testing::ValuesIn(kDeliverables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EntryPointsSideBySide, TwoSnapshotsDifferOnlyInPaths) {
    void* a = dlopen("velta.dir/mA06321D5_topH/ikern_small.dll", RTLD_NOW | RTLD_LOCAL);
    void* b = dlopen("velta.dir/m6F7E973C_topH/ikern_shift.dll", RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(a && b);
    auto open_a = reinterpret_cast<void* (*)(void* const*)>(dlsym(a, "kesh_open"));
    auto open_b = reinterpret_cast<void* (*)(void* const*)>(dlsym(b, "kesh_open"));
    // Distinct kesh_open addresses show that the two libraries were loaded separately and each
    // resolves to its own entry point.
    ASSERT_NE((void*)open_a, (void*)open_b);
    velta_trace_mode(2);
    velta_trace_clear();
    open_a(nullptr);
    std::string ta = velta_trace_text();
    velta_trace_clear();
    open_b(nullptr);
    std::string tb = velta_trace_text();
    velta_trace_mode(0);
    velta_trace_clear();
    // normalise replaces every occurrence of the snapshot and library names with <X>, then masks
    // every 0x hex word, since the pointers differ between the libraries.
    auto normalise = [](std::string t, const std::string& snap, const std::string& lib) {
        for (auto* what : {&snap, &lib}) {
            for (size_t p; (p = t.find(*what)) != std::string::npos;) t.replace(p, what->size(), "<X>");
        }
        // Pointers to the entry points and the library path differ; mask hex words.
        std::string out;
        for (size_t i = 0; i < t.size(); ++i) {
            if (t.compare(i, 2, "0x") == 0) {
                out += "0x?";
                // i is moved past the prefix, then past the hex digits, and finally stepped back
                // once because the for loop increments it again.
                i += 2;
                while (i < t.size() && isxdigit(static_cast<unsigned char>(t[i]))) ++i;
                --i;
            } else {
                out += t[i];
            }
        }
        return out;
    };
    // The raw traces must differ while the normalised ones must match, so the libraries differ
    // only in their paths and pointers.
    EXPECT_NE(ta, tb);
    EXPECT_EQ(normalise(ta, "mA06321D5_topH", "ikern_small"), normalise(tb, "m6F7E973C_topH", "ikern_shift"));
    dlclose(a);
    dlclose(b);
}

}  // namespace
