// The host interface used wrongly: every call checks its handle and its
// pointers and answers with an error, never a crash; a failed open returns
// its message, prints nothing and leaves nothing allocated. Each case runs in
// a child process, so that a crash fails the case instead of the program.
#include <gtest/gtest.h>

#include <malloc.h>

#include <filesystem>
#include <functional>
#include <string>

#include "kernel/velta_host.h"
#include "tests/common/child_process.h"
#include "tests/common/snapshot_copy.h"
#include "tests/common/snapshot_edit.h"

namespace {

constexpr uint8_t kOne = 3;  // '1'

// Opens the build tree's test design.
velta_host_design* open_design() {
    char error[512] = "";
    velta_host_design* d = velta_host_open(".", "sim_design", nullptr, error, sizeof error);
    if (!d) fprintf(stderr, "cannot open sim_design: %s\n", error);
    return d;
}

// A call's status and message, as "<status>: <message>".
std::string said(int status, const char* error) { return std::to_string(status) + ": " + error; }

struct Case {
    const char* what;
    std::function<std::string()> body;  // runs in the child; returns what the calls said
    std::string expected;
};

void expect_in_child(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto outcome = velta::test::run_in_child(c.body);
        ASSERT_TRUE(outcome.finished) << outcome.how() << "\n" << outcome.stderr_text;
        EXPECT_EQ(outcome.result, c.expected);
    }
}

TEST(HostInterfaceMisuse, NullPointersAreRefused) {
    char error[512] = "";
    expect_in_child({
        {"no deliverable",
         [&] {
             velta_host_design* d = velta_host_open(".", nullptr, nullptr, error, sizeof error);
             return std::string(d ? "opened" : error);
         },
         "no deliverable named"},
        {"failed open without an error buffer",
         [&] { return std::string(velta_host_open(".", "nosuch", nullptr, nullptr, 0) ? "opened" : "refused"); },
         "refused"},
        {"force of no port",
         [&] { return said(velta_host_force(open_design(), nullptr, &kOne, 1, error, sizeof error), error); },
         "-1: no port named"},
        {"force without values",
         [&] { return said(velta_host_force(open_design(), "rst", nullptr, 1, error, sizeof error), error); },
         "-1: no values given for port rst"},
        {"examine of no port",
         [&] {
             uint8_t v[8];
             return said(velta_host_examine(open_design(), nullptr, v, 8, error, sizeof error), error);
         },
         "-1: no port named"},
        {"examine without a buffer",
         [&] { return said(velta_host_examine(open_design(), "count", nullptr, 8, error, sizeof error), error); },
         "-1: no buffer given for port count"},
        {"port information without a place for it",
         [&] { return std::to_string(velta_host_port_info(open_design(), 0, nullptr)); }, "-1"},
        {"look-up of no name", [&] { return std::to_string(velta_host_find_port(open_design(), nullptr)); }, "-1"},
        {"calls without a handle",
         [&] {
             velta_host_port p;
             std::string s = said(velta_host_run(nullptr, 10, error, sizeof error), error);
             s += " | " + said(velta_host_force(nullptr, "rst", &kOne, 1, error, sizeof error), error);
             s += " | " + std::to_string(velta_host_port_info(nullptr, 0, &p));
             s += " " + std::to_string(velta_host_port_count(nullptr)) + " " + std::to_string(velta_host_time(nullptr));
             velta_host_close(nullptr);
             return s;
         },
         "-1: no design is open under this handle | -1: no design is open under this handle | -1 0 0"},
    });
}

TEST(HostInterfaceMisuse, ClosedAndUnknownHandlesAreRefused) {
    char error[512] = "";
    expect_in_child({
        {"close twice",
         [&] {
             velta_host_design* d = open_design();
             velta_host_close(d);
             velta_host_close(d);
             // The snapshot opens again: the first close released it.
             velta_host_design* again = open_design();
             std::string s = again ? "reopened" : "not reopened";
             velta_host_close(again);
             return s;
         },
         "reopened"},
        {"run, force and examine after close",
         [&] {
             velta_host_design* d = open_design();
             velta_host_close(d);
             uint8_t v[8];
             std::string s = said(velta_host_run(d, 10, error, sizeof error), error);
             s += " | " + said(velta_host_force(d, "rst", &kOne, 1, error, sizeof error), error);
             s += " | " + said(velta_host_examine(d, "count", v, 8, error, sizeof error), error);
             s += " | " + std::to_string(velta_host_port_count(d)) + " " + std::to_string(velta_host_find_port(d, "rst"));
             return s;
         },
         "-1: no design is open under this handle | -1: no design is open under this handle | "
         "-1: no design is open under this handle | 0 -1"},
        {"a pointer that was never a handle",
         [&] {
             alignas(16) unsigned char junk[256];
             memset(junk, 0xA5, sizeof junk);
             auto* d = reinterpret_cast<velta_host_design*>(junk);
             std::string s = said(velta_host_run_until(d, 10, error, sizeof error), error);
             velta_host_close(d);
             return s + " | " + std::to_string(velta_host_delta(d));
         },
         "-1: no design is open under this handle | 0"},
    });
}

// A snapshot copy whose open fails at each stage of the open: the design
// image, the type file, the binding, the reader links.
class FailedOpen : public ::testing::Test {
protected:
    velta::test::SnapshotCopy copy_{"mTESTDSGN_topH", "failed_open"};

    // Damages one file of the copy so that the open fails where it reads it.
    void damage(const std::string& name) const {
        auto b = velta::test::read_bytes(copy_.file(name));
        b.back() ^= 1;
        velta::test::write_bytes(copy_.file(name), b);
    }
    std::string open_error() const {
        char error[1024] = "";
        velta_host_design* d = velta_host_open(copy_.dir().c_str(), "sim_design", nullptr, error, sizeof error);
        velta_host_close(d);
        return d ? "opened" : error;
    }
};

TEST_F(FailedOpen, ReturnsItsMessageAndPrintsNothing) {
    for (const char* name : {"velta.mem", "velta.svtype", "velta.reloc"}) {
        SCOPED_TRACE(name);
        copy_.reset();
        damage(name);
        auto outcome = velta::test::run_in_child([&] { return open_error(); });
        ASSERT_TRUE(outcome.finished) << outcome.how();
        EXPECT_NE(outcome.result.find(copy_.file(name).string() + ": "), std::string::npos) << outcome.result;
        EXPECT_EQ(outcome.stderr_text, "");
    }
}

TEST_F(FailedOpen, LeavesNothingAllocated) {
    // The heap in use after some failed opens (the first ones fill the
    // dynamic loader's caches), and after many more: a message string
    // skipped by the kernel's non-local exit would add up.
    for (const char* name : {"velta.mem", "velta.svtype", "velta.reloc"}) {
        SCOPED_TRACE(name);
        copy_.reset();
        damage(name);
        auto outcome = velta::test::run_in_child([&] {
            for (int i = 0; i < 50; ++i) open_error();
            const size_t before = mallinfo2().uordblks;
            for (int i = 0; i < 200; ++i) open_error();
            return std::to_string(mallinfo2().uordblks - before);
        });
        ASSERT_TRUE(outcome.finished) << outcome.how();
        EXPECT_EQ(outcome.result, "0");
    }
}

}  // namespace
