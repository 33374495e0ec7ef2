// Loading and binding a snapshot: every broken file gives a clear error that
// names it, and a failed open leaves nothing behind.
//
// Damaged files (cut short, flipped, edited, swapped with another
// snapshot's) are refused by their checksum and identity, a library that is
// not the one built with the files by its record and the identity it
// carries. Files whose tables break the writer's rules are refused by the
// loader's own checks; to reach those, the snapshot is rebuilt whole around
// the edited file (identity, checksums, the library's identity and record).
// Every open of a broken copy runs in a child process, so that a crash or a
// hang fails the case that caused it.
#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "kernel/design/library_identity.h"
#include "tests/common/child_process.h"
#include "tests/common/snapshot_copy.h"
#include "tests/common/snapshot_edit.h"
#include "tests/sim_design/sim_host.h"

namespace fs = std::filesystem;
using namespace velta::image_format;
using velta::test::Bytes;
using velta::test::get_at;
using velta::test::put_at;

namespace {

// The path is relative to the working directory. Files copied from there carry valid checksums of
// their own, so only the identity checks can reject them.
const std::string kOtherSnapshot = "velta.dir/mTESTDSGB_topH";  // the same design, built as another deliverable

// A private copy of the test snapshot that a test may break.
class Loader : public ::testing::Test {
protected:
    // Each test works in its own copy, so these paths point into that copy's snapshot folder,
    // never into the build tree.
    fs::path file(const std::string& name) const { return copy_.file(name); }
    // Expected messages are built from this prefix because the loader names each file by its path
    // inside the snapshot folder.
    std::string prefix() const { return copy_.folder().string() + "/"; }

    Bytes read(const std::string& name) const { return velta::test::read_bytes(file(name)); }
    void write(const std::string& name, const Bytes& bytes) const { velta::test::write_bytes(file(name), bytes); }
    // Edits a file as damage would: the checksum no longer fits.
    void damage(const std::string& name, const std::function<void(Bytes&)>& edit) const {
        // The edited bytes are written back without resealing, so the file's stored checksum no
        // longer matches its contents.
        Bytes b = read(name);
        edit(b);
        write(name, b);
    }
    // Gives a file a valid checksum again, and nothing else.
    void edit_checksum_only(const std::string& name) const {
        Bytes b = read(name);
        // Only the checksum is recomputed. The identity stays as it was, so the checks that
        // compare the files with each other, and with the library, still see the edit.
        velta::test::reseal(b);
        write(name, b);
    }
    // Edits a file and rebuilds the snapshot around it: the loader's own
    // checks are what judge it.
    void edit(const std::string& name, const std::function<void(Bytes&)>& change) const {
        Bytes b = read(name);
        change(b);
        write(name, b);
        // Resealing the whole folder for deliverable sim_design fits identities, checksums, the
        // library's identity and its record to the edited file. Only the loader's structural
        // checks are left to catch the change.
        velta::test::reseal_snapshot(copy_.folder().string(), "sim_design");
    }

    // Index of the record whose name is `name`, in a table of `count` records
    // of type Entry from `first`, with the name field `Entry::*field`.
    template <typename Entry>
    static uint32_t find(const Bytes& b, size_t first, uint32_t count, size_t strings, uint32_t Entry::*field,
                         const std::string& name) {
        // This is a linear search. Record i sits at first + i * sizeof(Entry), and its name field
        // is an offset into the string area that starts at `strings`.
        for (uint32_t i = 0; i < count; ++i) {
            if (velta::test::string_at(b, strings, get_at<Entry>(b, first + i * sizeof(Entry)).*field) == name) return i;
        }
        // The missing name is recorded as a test failure, but the search still returns 0, so the
        // caller's edit goes on with record 0.
        ADD_FAILURE() << "no record named " << name;
        return 0;
    }
    // The tables are parsed again from the bytes on each call, so a lookup made after an earlier
    // edit in the same lambda sees the edited file.
    static uint32_t net(const Bytes& mem, const std::string& name) {
        auto t = velta::test::mem_tables(mem);
        return find(mem, t.nets, t.h.net_count, t.strings, &NetEntry::name, name);
    }
    static uint32_t slot(const Bytes& mem, const std::string& name) {
        auto t = velta::test::mem_tables(mem);
        return find(mem, t.slots, t.h.slot_count, t.strings, &SlotEntry::name, name);
    }
    static uint32_t process(const Bytes& mem, const std::string& name) {
        auto t = velta::test::mem_tables(mem);
        return find(mem, t.processes, t.h.process_count, t.strings, &ProcessEntry::name, name);
    }
    static uint32_t port(const Bytes& mem, const std::string& name) {
        auto t = velta::test::mem_tables(mem);
        return find(mem, t.ports, t.h.top_port_count, t.strings, &TopPortEntry::name, name);
    }
    static uint32_t binding(const Bytes& reloc, const std::string& name) {
        auto t = velta::test::reloc_tables(reloc);
        return find(reloc, t.bindings, t.h.binding_count, t.strings, &Binding::name, name);
    }

    // Replaces a whole record of a file by another record of it.
    template <typename Entry>
    static void copy_record(Bytes& b, size_t from, size_t to) {
        // get_at returns the source record by value, so it is read in full before the target's
        // bytes are overwritten.
        put_at(b, to, get_at<Entry>(b, from));
    }
    // Sets one 32-bit field of the record at `at`.
    template <typename Entry>
    static void set(Bytes& b, size_t at, uint32_t Entry::*field, uint32_t value) {
        // The record is copied out, changed and written back, because get_at gives a copy and not
        // a reference into the bytes.
        auto e = get_at<Entry>(b, at);
        e.*field = value;
        put_at(b, at, e);
    }
    // Appends a string to the string area at the end of a file; its offset there.
    static uint32_t add_string(Bytes& b, const std::string& s, uint32_t& string_size) {
        // The new string starts at the old end of the string area, because the bytes are appended
        // to the end of the file. For example, with string_size 120, "execute_99" lands at 120 and
        // string_size becomes 131. The caller must store the new size in its header.
        const uint32_t at = string_size;
        b.insert(b.end(), s.begin(), s.end());
        b.push_back(0);
        string_size += static_cast<uint32_t>(s.size() + 1);
        // Without this update the header would not cover the appended bytes, and the loader would
        // report stray bytes instead of the check under test.
        fit_body_size(b);
        return at;
    }
    // Removes n bytes at `at` (a record; the caller lowers its count).
    static void erase(Bytes& b, size_t at, size_t n) {
        // The ptrdiff_t casts keep the iterator arithmetic free of signed/unsigned conversions.
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        fit_body_size(b);
    }
    static void fit_body_size(Bytes& b) {
        auto h = get_at<FileHeader>(b, 0);
        // The body is everything after the header, so a file of 1000 bytes has a body of 1000 -
        // sizeof(FileHeader) bytes.
        h.body_size = static_cast<uint32_t>(b.size() - sizeof h);
        put_at(b, 0, h);
    }

    // Opens the copy in a child process; "" or the error, or how the child
    // ended when it did not finish.
    std::string open_error(const char* deliverable = "sim_design") {
        // The open runs in a child process, so a crash or hang in the loader fails only this call
        // and leaves the test process unchanged.
        auto outcome = velta::test::run_in_child([&] {
            char error[1024] = "";
            // No log file is given. A design that opens is closed again inside the child, so the
            // child ends with nothing open.
            velta_host_design* d = velta_host_open(dir_.c_str(), deliverable, nullptr, error, sizeof error);
            if (d) velta_host_close(d);
            // An empty string means the open succeeded. Otherwise the result is the loader's error
            // text.
            return std::string(d ? "" : error);
        });
        // If the child crashed or hung, the result says so; callers then compare it with an
        // expected error, and it does not match.
        return outcome.finished ? outcome.result : "the open " + outcome.how();
    }

    struct Case {
        const char* what;
        std::function<void()> breaks;
        std::string message;  // a part of the error
    };
    // Each case on a fresh copy: the error holds its message, and the intact
    // copy opens again afterwards.
    void expect_refusals(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Each case starts from the intact files, so earlier breakage never adds to the
            // current case.
            copy_.reset();
            c.breaks();
            std::string error = open_error();
            // Only a part of the error is compared, so paths and numbers after that part may vary.
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
        }
        // After the last case the intact copy must open again, which shows that no refused open
        // left anything loaded.
        copy_.reset();
        EXPECT_EQ(open_error(), "");
    }

    // The copy is named after the running test, so tests never share files.
    velta::test::SnapshotCopy copy_{"mTESTDSGN_topH", ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // dir_ is a reference into copy_, so it must stay declared after copy_ to be bound after copy_
    // is built.
    const fs::path& dir_ = copy_.dir();
};

// An unbroken copy must open and carry a 1 from chain_in through to chain_out.
TEST_F(Loader, IntactCopyOpensAndRuns) {
    simtest::Sim sim("sim_design", dir_.c_str());
    ASSERT_TRUE(sim.ok());
    EXPECT_EQ(sim.settle({{"chain_in", "1"}}, "chain_out"), "1");
}

TEST_F(Loader, DamagedFilesAreRefusedByName) {
    // These full paths are the ones the loader puts in its messages.
    const std::string mem = prefix() + "velta.mem", reloc = prefix() + "velta.reloc", type = prefix() + "velta.svtype";
    // No case here reseals, so a stored checksum or identity that no longer fits is what rejects
    // each broken file.
    expect_refusals({
        {"missing image", [&] { fs::remove(file("velta.mem")); },
         "cannot open design image " + mem + ": No such file or directory"},
        {"wrong magic", [&] { damage("velta.mem", [](Bytes& b) { b[0] = 'X'; }); },
         mem + " is not a design image (wrong magic)"},
        {"type file given as image",
         [&] { fs::copy_file(file("velta.svtype"), file("velta.mem"), fs::copy_options::overwrite_existing); },
         mem + " is not a design image (wrong magic)"},
        {"other version", [&] { damage("velta.mem", [](Bytes& b) { b[offsetof(FileHeader, version)] = 7; }); },
         mem + ": design image format version 7, this kernel reads version " + std::to_string(kVersion)},
        {"image cut in half", [&] { damage("velta.mem", [](Bytes& b) { b.resize(b.size() / 2); }); },
         mem + ": design image is truncated"},
        {"image with stray bytes", [&] { damage("velta.mem", [](Bytes& b) { b.push_back(0); }); },
         mem + ": design image is followed by stray bytes"},
        {"empty image", [&] { write("velta.mem", {}); }, mem + " is not a design image (too short for its header)"},
        {"one flipped bit of the image", [&] { damage("velta.mem", [](Bytes& b) { b[b.size() / 3] ^= 0x10; }); },
         mem + ": design image is damaged (its checksum is "},
        {"flipped identity", [&] { damage("velta.mem", [](Bytes& b) { b[offsetof(FileHeader, identity) + 1] ^= 1; }); },
         mem + ": design image is damaged"},
        {"net entry copied onto another net",
         [&] {
             // A copied net record would also overlap another net, but because the file is not
             // resealed, the checksum rejects it first.
             damage("velta.mem", [](Bytes& b) {
                 auto t = velta::test::mem_tables(b);
                 // The record of top.d1 is written over the record of top.d0.
                 copy_record<NetEntry>(b, t.net(net(b, "top.d1")), t.net(net(b, "top.d0")));
             });
         },
         mem + ": design image is damaged"},
        {"port moved to another net",
         [&] {
             damage("velta.mem", [](Bytes& b) {
                 // The port is moved to net top.d0; with the checksum unfixed, this is reported as
                 // damage, not as a wrong net.
                 auto t = velta::test::mem_tables(b);
                 set(b, t.port(port(b, "chain_in")), &TopPortEntry::net, net(b, "top.d0"));
             });
         },
         mem + ": design image is damaged"},
        {"a literal of the image changed", [&] { damage("velta.mem", [](Bytes& b) { b[b.size() / 2] += 1; }); },
         mem + ": design image is damaged"},
        {"two bindings swapped",
         [&] {
             damage("velta.reloc", [](Bytes& b) {
                 auto t = velta::test::reloc_tables(b);
                 // These are the record offsets of the two bindings. The swap below exchanges only
                 // their name fields.
                 const size_t a = t.binding(binding(b, "execute_4")), c = t.binding(binding(b, "execute_5"));
                 // The first name is kept before it is overwritten, so that it can be given to the
                 // second binding.
                 const uint32_t name = get_at<Binding>(b, a).name;
                 set(b, a, &Binding::name, get_at<Binding>(b, c).name);
                 set(b, c, &Binding::name, name);
             });
         },
         reloc + ": relocation file is damaged"},
        {"reader link pointed at another process",
         [&] {
             damage("velta.reloc", [](Bytes& b) {
                 // Reader link 0 gets the process of reader link 1.
                 auto t = velta::test::reloc_tables(b);
                 set(b, t.reader(0), &ReaderEntry::process, get_at<ReaderEntry>(b, t.reader(1)).process);
             });
         },
         reloc + ": relocation file is damaged"},
        {"reader links removed",
         [&] {
             damage("velta.reloc", [](Bytes& b) {
                 auto t = velta::test::reloc_tables(b);
                 set(b, t.header, &RelocHeader::reader_count, t.h.reader_count - 1);
                 // The count is lowered to match the removed record, so the tables stay consistent
                 // and only the checksum rejects the file.
                 erase(b, t.reader(0), sizeof(ReaderEntry));
             });
         },
         reloc + ": relocation file is damaged"},
        {"relocation file cut short", [&] { damage("velta.reloc", [](Bytes& b) { b.pop_back(); }); },
         reloc + ": relocation file is truncated"},
        {"type file damaged", [&] { damage("velta.svtype", [](Bytes& b) { b.back() ^= 0x20; }); },
         type + ": type file is damaged"},
        {"missing type file", [&] { fs::remove(file("velta.svtype")); },
         "cannot open type file " + type + ": No such file or directory"},
        {"relocation file of another snapshot",
         [&] {
             // The foreign file's own checksum is valid, so the rejection comes from its identity
             // not matching the design image.
             fs::copy_file(kOtherSnapshot + "/velta.reloc", file("velta.reloc"), fs::copy_options::overwrite_existing);
         },
         reloc + ": relocation file belongs to another snapshot or build than the design image " + prefix() +
             "velta.mem (identity "},
        {"type file of another snapshot",
         [&] {
             // Here, too, only the identity differs, this time between the type file and the
             // image.
             fs::copy_file(kOtherSnapshot + "/velta.svtype", file("velta.svtype"),
                           fs::copy_options::overwrite_existing);
         },
         type + ": type file belongs to another snapshot or build"},
        {"design image of another snapshot",
         [&] { fs::copy_file(kOtherSnapshot + "/velta.mem", file("velta.mem"), fs::copy_options::overwrite_existing); },
         type + ": type file belongs to another snapshot or build"},
    });
}

// Every byte of the files is the build's: an edit that a tool sealed again,
// checksum and identity, is refused, and so is a library that is not the one
// built with them, before it is loaded.
TEST_F(Loader, FilesAndLibraryOfAnotherBuildAreRefusedByName) {
    // The three files are listed in the order the loader names them in its messages.
    const std::string folder = copy_.folder().string(), lib = prefix() + "sim_design.dll";
    const std::string files = prefix() + "velta.mem, " + prefix() + "velta.svtype and " + prefix() + "velta.reloc";
    auto copy_in = [&](const std::string& from, const std::string& to) {
        // Every file copied in this test comes from the other build of the same design.
        fs::copy_file(kOtherSnapshot + "/" + from, file(to), fs::copy_options::overwrite_existing);
    };
    // A reader link moved to another process: every local check passes.
    auto move_reader = [](Bytes& b) {
        // The reader table is found afresh from the bytes handed in.
        auto t = velta::test::reloc_tables(b);
        set(b, t.reader(0), &ReaderEntry::process, get_at<ReaderEntry>(b, t.reader(1)).process);
    };
    expect_refusals({
        {"an edit resealed with its checksum",
         [&] {
             // The edit is made first, and its checksum is then fitted to it, so the file passes
             // its own checksum but still carries the identity the build recorded.
             damage("velta.reloc", move_reader);
             edit_checksum_only("velta.reloc");
         },
         files + " are not as the build of " + lib + " wrote them: as deliverable sim_design of snapshot mTESTDSGN_topH"},
        {"an edit resealed with checksum and identity",
         [&] {
             damage("velta.reloc", move_reader);
             // Sealing checksums and identities of the three files makes them consistent with each
             // other, so only the identity stored in the library tells that they changed.
             velta::test::reseal_files(folder, "sim_design");
         },
         "library " + lib + " was built with other snapshot files than " + files + " (the library's identity "},
        {"an initial value outside std_logic, resealed",
         [&] {
             damage("velta.mem", [](Bytes& b) {
                 auto t = velta::test::mem_tables(b);
                 // The byte written is the initial value of net top.count in the image. A
                 // std_logic value is one of nine, 0 to 8, so 9 lies outside the type.
                 b[t.image + get_at<NetEntry>(b, t.net(net(b, "top.count"))).value] = 9;
             });
             // After resealing, nothing inside the files shows the change, so the library is what
             // refuses it.
             velta::test::reseal_files(folder, "sim_design");
         },
         "library " + lib + " was built with other snapshot files than " + files},
        {"the three files of another build", [&] {
             // The three foreign files agree with each other, but not with the library of this
             // build.
             for (const char* name : {"velta.mem", "velta.svtype", "velta.reloc"}) copy_in(name, name);
         },
         files + " are not as the build of " + lib + " wrote them"},
        {"the library of another build", [&] { copy_in("sim_design_b.dll", "sim_design.dll"); },
         lib + " is not the library built with this snapshot: it has " +
             std::to_string(fs::file_size(kOtherSnapshot + "/sim_design_b.dll")) + " bytes, " + prefix() +
             "velta.libsum records "},
        {"the library and its record of another build",
         [&] {
             copy_in("sim_design_b.dll", "sim_design.dll");
             // With its own record the foreign library passes the size and checksum checks, so the
             // refusal comes from the files its identity names.
             copy_in("velta.libsum", "velta.libsum");
         },
         "library " + lib + " was built with other snapshot files than " + files},
        {"a library cut short", [&] { fs::resize_file(file("sim_design.dll"), fs::file_size(file("sim_design.dll")) - 1); },
         lib + " is not the library built with this snapshot: it has "},
        {"one flipped bit of the library", [&] { damage("sim_design.dll", [](Bytes& b) { b[b.size() / 2] ^= 4; }); },
         lib + " is not the library built with this snapshot: its checksum is 0x"},
        {"missing library record", [&] { fs::remove(file("velta.libsum")); },
         "cannot open library record " + prefix() + "velta.libsum: No such file or directory"},
        {"damaged library record", [&] { damage("velta.libsum", [](Bytes& b) { b[sizeof(FileHeader) + 2] ^= 1; }); },
         prefix() + "velta.libsum: library record is damaged"},
        {"library record of another library",
         [&] {
             // The flip is in the record's identity, and the next line fits the checksum again, so
             // only the identity can tell that the record belongs to another library.
             damage("velta.libsum", [](Bytes& b) { b[offsetof(FileHeader, identity)] ^= 1; });
             edit_checksum_only("velta.libsum");
         },
         prefix() + "velta.libsum: library record belongs to another library than " + lib},
    });
}

// Only regular files are read, and their size is checked before anything of
// them: a FIFO does not block the open, a device or a huge file is not read.
TEST_F(Loader, FilesThatAreNotSnapshotFilesAreRefusedUnread) {
    const std::string mem = prefix() + "velta.mem";
    // The image is removed first, so that make can create a directory, FIFO or link at its path.
    auto replace = [&](const std::function<void(const std::string&)>& make) {
        fs::remove(file("velta.mem"));
        make(file("velta.mem"));
    };
    expect_refusals({
        {"directory", [&] { replace([](const std::string& p) { fs::create_directory(p); }); },
         "cannot read design image " + mem + ": it is a directory, not a regular file"},
        {"FIFO", [&] { replace([](const std::string& p) { mkfifo(p.c_str(), 0600); }); },
         "cannot read design image " + mem + ": it is a FIFO, not a regular file"},
        {"endless device", [&] { replace([](const std::string& p) { fs::create_symlink("/dev/zero", p); }); },
         "cannot read design image " + mem + ": it is a character device, not a regular file"},
        {"dangling link", [&] { replace([](const std::string& p) { fs::create_symlink("nowhere.mem", p); }); },
         "cannot open design image " + mem + ": a dangling symbolic link (to nowhere.mem)"},
        {"3 GiB sparse file after a valid header",
         [&] {
             // The file becomes 3 GiB, mostly sparse. The header still claims the real body size,
             // so everything after the header beyond that is reported as stray, and the message
             // gives the count of bytes after the header.
             fs::resize_file(file("velta.mem"), 3ull << 30);
         },
         mem + ": design image is followed by stray bytes (" + std::to_string((3ull << 30) - sizeof(FileHeader)) +
             " bytes after the header"},
        {"4 GiB sparse file whose header claims it all",
         [&] {
             damage("velta.mem", [](Bytes& b) {
                 // Only the header is kept, with its body size raised to 0xFFFFFF00.
                 b.resize(sizeof(FileHeader));
                 auto h = get_at<FileHeader>(b, 0);
                 h.body_size = 0xFFFFFF00u;
                 put_at(b, 0, h);
             });
             // The file is then made exactly as long as the header claims. The case fails if the
             // loader tries to read it, because the child would run out of memory or time.
             fs::resize_file(file("velta.mem"), sizeof(FileHeader) + 0xFFFFFF00ull);
         },
         "bytes for design image " + mem},
    });
}

// A library record has one body size: a header that claims another is
// refused for that before the body is allocated or read, whatever the
// file's length and even with a checksum that fits.
TEST_F(Loader, LibraryRecordOfAnotherSizeIsRefusedUnread) {
    const std::string record = prefix() + "velta.libsum";
    // The record's header claiming `body_size`, its checksum fitted to the
    // bytes written, the file then `file_body` bytes long after the header
    // (sparse beyond the record's own bytes).
    auto claim = [&](uint32_t body_size, uint64_t file_body) {
        // The lambda captures everything by value and also captures this, because it runs later
        // inside expect_refusals, after claim has returned.
        return [=, this] {
            Bytes b = read("velta.libsum");
            auto h = get_at<FileHeader>(b, 0);
            h.body_size = body_size;
            put_at(b, 0, h);
            // At most one byte more than a record is written as body, which keeps the bytes
            // written and checksummed small even for the huge claims.
            b.resize(sizeof(FileHeader) + std::min<uint64_t>(file_body, sizeof(LibRecord) + 1));
            // The checksum is fitted to the bytes actually written, so a checksum failure cannot
            // be what rejects the record.
            velta::test::reseal(b);
            write("velta.libsum", b);
            // This either extends the file sparsely to the claimed length or leaves it at the
            // shorter length written above. For claim(sizeof(LibRecord) - 1, sizeof(LibRecord) -
            // 1), the file ends one byte short of a record.
            fs::resize_file(file("velta.libsum"), sizeof(FileHeader) + file_body);
        };
    };
    // Every case must be refused with this size message, whatever the file's real length.
    auto refusal = [&](uint32_t body_size) {
        return record + ": library record is malformed (its header gives a body of " + std::to_string(body_size) +
               " bytes, a library record has " + std::to_string(sizeof(LibRecord)) + ")";
    };
    expect_refusals({
        {"0xFFFFFFF0 bytes claimed, the record's own 8 there", claim(0xFFFFFFF0u, sizeof(LibRecord)),
         refusal(0xFFFFFFF0u)},
        {"0xFFFFFFF0 bytes claimed and there (4 GiB sparse)", claim(0xFFFFFFF0u, 0xFFFFFFF0u), refusal(0xFFFFFFF0u)},
        {"256 MiB claimed and there (sparse)", claim(256u << 20, 256u << 20), refusal(256u << 20)},
        {"one byte more, there and checksummed", claim(sizeof(LibRecord) + 1, sizeof(LibRecord) + 1),
         refusal(sizeof(LibRecord) + 1)},
        {"one byte less, checksummed", claim(sizeof(LibRecord) - 1, sizeof(LibRecord) - 1),
         refusal(sizeof(LibRecord) - 1)},
    });
}

TEST_F(Loader, UnreadableFileIsRefusedWithTheSystemsReason) {
    // The owner keeps only write permission, so opening the relocation file for reading fails.
    fs::permissions(file("velta.reloc"), fs::perms::owner_write);
    // The child can change its user id without affecting the test process.
    auto outcome = velta::test::run_in_child([&] {
        // Without the power to read any file (a test may run as root).
        if (geteuid() == 0 && setuid(65534) != 0) return std::string("cannot drop privileges");
        // The copy lies in the temporary folder, which that user may not
        // be able to enter (TMPDIR set to a folder of one's own).
        if (access(dir_.c_str(), X_OK) != 0) return std::string("cannot check: ") + dir_.string() + " is closed to user 65534";
        char error[1024] = "";
        velta_host_design* d = velta_host_open(dir_.c_str(), "sim_design", nullptr, error, sizeof error);
        velta_host_close(d);
        return std::string(error);
    });
    // The child must finish. A crash or hang is a failure, not a skip.
    ASSERT_TRUE(outcome.finished) << outcome.how();
    // The rfind at position 0 tests for the prefix. A folder the unprivileged user cannot enter
    // makes the case impossible to check, so it is skipped.
    if (outcome.result.rfind("cannot check: ", 0) == 0) GTEST_SKIP() << outcome.result;
    // The text after the colon is the system's reason for the failed open.
    EXPECT_EQ(outcome.result, "cannot open relocation file " + prefix() + "velta.reloc: Permission denied");
}

// Files with valid checksums whose tables break the rules the writer keeps:
// each is refused before the kernel acts on it.
TEST_F(Loader, TablesThatBreakTheWritersRulesAreRefused) {
    // Messages from structural checks start with this prefix. Name and table-size errors use other
    // wording.
    const std::string bad = prefix() + "velta.mem: corrupt design image: ";
    auto mem = [&](const std::function<void(Bytes&, const velta::test::MemTables&)>& change) {
        // Each case parses the tables of the current bytes, applies its change, and resealed the
        // snapshot through edit. Only the loader's own table checks can reject it.
        return [=, this] { edit("velta.mem", [&](Bytes& b) { change(b, velta::test::mem_tables(b)); }); };
    };
    expect_refusals({
        {"record count beyond the file", mem([](Bytes& b, auto& t) { set(b, t.header, &MemHeader::net_count, 0x7FFFFFFF); }),
         prefix() + "velta.mem: design image tables are cut short or malformed"},
        {"slot entry copied onto another slot",
         mem([](Bytes& b, auto& t) { copy_record<SlotEntry>(b, t.slot(slot(b, "top.d0")), t.slot(slot(b, "top.d1"))); }),
         bad + "signal slot top.d0 and signal slot top.d0 overlap"},
        {"slot moved onto another slot",
         mem([](Bytes& b, auto& t) {
             set(b, t.slot(slot(b, "top.d1")), &SlotEntry::slot, get_at<SlotEntry>(b, t.slot(slot(b, "top.d0"))).slot);
         }),
         bad + "signal slot top.d0 and signal slot top.d1 overlap"},
        {"net copied onto another net",
         mem([](Bytes& b, auto& t) { copy_record<NetEntry>(b, t.net(net(b, "top.d1")), t.net(net(b, "top.d0"))); }),
         bad + "net top.d1 and net top.d1 overlap"},
        {"slot on a net header",
         mem([](Bytes& b, auto& t) {
             set(b, t.slot(slot(b, "top.rst")), &SlotEntry::slot, get_at<NetEntry>(b, t.net(net(b, "top.s1"))).header);
         }),
         bad + "signal slot top.rst and net top.s1 overlap"},
        {"process on another process",
         mem([](Bytes& b, auto& t) {
             set(b, t.process(process(b, "top.odd")), &ProcessEntry::object,
                 get_at<ProcessEntry>(b, t.process(process(b, "top.counter"))).object);
         }),
         bad + "process top.counter and process top.odd overlap"},
        {"buffer on the next process object",
         mem([](Bytes& b, auto& t) {
             set(b, t.buffer(0), &BufferEntry::buffer, get_at<ProcessEntry>(b, t.process(1)).object);
         }),
         bad + "transaction buffer 0 and process top.odd overlap"},
        {"buffer inside its own process object",
         mem([](Bytes& b, auto& t) { set(b, t.buffer(0), &BufferEntry::buffer, get_at<ProcessEntry>(b, t.process(0)).object + 8); }),
         bad + "transaction buffer 0 is out of range"},
        {"buffer larger than what it drives",
         mem([](Bytes& b, auto& t) { set(b, t.buffer(0), &BufferEntry::value_size, get_at<BufferEntry>(b, t.buffer(0)).span_size + 1); }),
         bad + "transaction buffer 0 is out of range"},
        {"net with unknown flags",
         mem([](Bytes& b, auto& t) { set(b, t.net(net(b, "top.count")), &NetEntry::flags, 8u); }),
         bad + "net top.count has unknown flags 0x8"},
        {"port net keeping a previous value",
         mem([](Bytes& b, auto& t) { set(b, t.net(net(b, "inv_a_port")), &NetEntry::flags, kNetPort | kNetUpdateFn | kNetKeepsPrevious); }),
         bad + "port net inv_a_port keeps a previous value"},
        {"zero-width port", mem([](Bytes& b, auto& t) { set(b, t.port(port(b, "rst")), &TopPortEntry::size, 0u); }),
         bad + "top port rst has no elements"},
        {"two ports of one name",
         mem([](Bytes& b, auto& t) {
             set(b, t.port(port(b, "rst")), &TopPortEntry::name, get_at<TopPortEntry>(b, t.port(port(b, "clk"))).name);
         }),
         bad + "two top ports are named clk"},
        {"port past its net's end", mem([](Bytes& b, auto& t) { set(b, t.port(port(b, "rst")), &TopPortEntry::net_offset, 1u); }),
         bad + "top port rst is out of range"},
        {"net name outside the string area",
         mem([](Bytes& b, auto& t) { set(b, t.net(0), &NetEntry::name, t.h.string_size + 4); }),
         prefix() + "velta.mem: a name lies outside the string area"},
        {"slot name without its terminating zero",
         mem([](Bytes& b, auto& t) { set(b, t.slot(0), &SlotEntry::name, t.h.string_size - 1); b.back() = 'x'; }),
         prefix() + "velta.mem: a name lies outside the string area"},
        {"type name outside the string area",
         [&] {
             // The name offset of type entry 0 is moved far past the end of the string area.
             edit("velta.svtype", [](Bytes& b) {
                 auto t = velta::test::type_tables(b);
                 set(b, t.entry(0), &TypeEntry::name, 0xFFFFFFF0u);
             });
         },
         prefix() + "velta.svtype: a name lies outside the string area"},
        {"type record at an offset that wraps around",
         [&] {
             // Offset 0xFFFFFFFC plus the length of a record wraps a 32-bit sum. The message shows
             // the offset in lowercase hex, as given.
             edit("velta.svtype", [](Bytes& b) {
                 auto t = velta::test::type_tables(b);
                 set(b, t.entry(0), &TypeEntry::table_offset, 0xFFFFFFFCu);
             });
         },
         prefix() + "velta.svtype: type STRING at table offset 0xfffffffc is not the kernel's record there"},
        {"type record unlike the kernel's",
         [&] {
             // The offset is left as it is, so the message gives the type's real place, 0xfa0, and
             // only the kind differs.
             edit("velta.svtype", [](Bytes& b) {
                 auto t = velta::test::type_tables(b);
                 set(b, t.entry(0), &TypeEntry::kind, 9u);
             });
         },
         prefix() + "velta.svtype: type STRING at table offset 0xfa0 is not the kernel's record there"},
    });
}

TEST_F(Loader, BindingsOfTheWrongKindAreRefused) {
    const std::string reloc = prefix() + "velta.reloc";
    // Binding `from` gets the name that binding `to` binds.
    auto rename = [&](const std::string& from, const std::string& to) {
        // The binding `from` takes over an existing name, so two bindings end up with the same
        // function name.
        return [=, this] {
            edit("velta.reloc", [&](Bytes& b) {
                auto t = velta::test::reloc_tables(b);
                set(b, t.binding(binding(b, from)), &Binding::name, get_at<Binding>(b, t.binding(binding(b, to))).name);
            });
        };
    };
    // Binding `from` gets a name that no binding has.
    auto rename_new = [&](const std::string& from, const std::string& to) {
        return [=, this] {
            edit("velta.reloc", [&](Bytes& b) {
                auto t = velta::test::reloc_tables(b);
                // This is a working copy of the string size. add_string raises it, and the new
                // value is then stored in the header, so the added name lies inside the string
                // area.
                uint32_t size = t.h.string_size;
                // The name goes at the end of the file, which is the end of the string area, since
                // add_string appends there.
                const uint32_t name = add_string(b, to, size);
                set(b, t.header, &RelocHeader::string_size, size);
                set(b, t.binding(binding(b, from)), &Binding::name, name);
            });
        };
    };
    // This sets any one 32-bit field of the named binding, after which the snapshot is resealed
    // around the change.
    auto change = [&](const std::string& which, uint32_t Binding::*field, uint32_t value) {
        return [=, this] {
            edit("velta.reloc", [&](Bytes& b) {
                set(b, velta::test::reloc_tables(b).binding(binding(b, which)), field, value);
            });
        };
    };
    // Each expected message names the process or net the binding belongs to, as well as the
    // function's name.
    expect_refusals({
        {"net update function bound as a process", rename("execute_2", "transaction_1"),
         reloc + " binds process top.counter to 'transaction_1', which is not a process body (execute_<n>)"},
        {"package subprogram bound as a process", rename("execute_3", "ieee_p_9a7ef1cb_sub_0"),
         reloc + " binds process top.odd to 'ieee_p_9a7ef1cb_sub_0', which is not a process body"},
        {"process body bound as a net update function", rename("transaction_1", "execute_2"),
         reloc + " binds net clk to 'execute_2', which is not a net update function (transaction_<n>)"},
        {"package subprogram bound as a net update function", rename("transaction_2", "ieee_p_9a7ef1cb_sub_0"),
         reloc + " binds net g_net to 'ieee_p_9a7ef1cb_sub_0', which is not a net update function"},
        {"entry point bound as the resolution function", rename_new("ieee_p_9a7ef1cb_sub_0", "kesh_open"),
         reloc + " binds the resolution function to 'kesh_open', which is not a package subprogram"},
        {"process body bound as the resolution function", rename("ieee_p_9a7ef1cb_sub_0", "execute_2"),
         reloc + " binds the resolution function to 'execute_2', which is not a package subprogram"},
        {"name the library does not export", rename_new("execute_21", "execute_99"),
         "library velta.dir/mTESTDSGN_topH/sim_design.dll does not export 'execute_99' named in " + reloc},
        {"kernel operation bound as the resolution function", rename_new("ieee_p_9a7ef1cb_sub_0", "qel_dpush"),
         reloc + " binds the resolution function to 'qel_dpush', which is not a package subprogram"},
        {"process bound twice", change("execute_3", &Binding::index, 0),
         reloc + " binds process top.counter twice"},
        {"update function bound to a net the kernel updates", change("transaction_2", &Binding::index, 4),
         reloc + " binds 'transaction_2' to net top.count, which the kernel updates"},
        {"process binding past the processes", change("execute_3", &Binding::index, 1000),
         reloc + ": binding of 'execute_3' names no process of the design"},
        {"binding of unknown kind", change("execute_3", &Binding::kind, 9),
         reloc + ": binding of 'execute_3' has unknown kind 9"},
        {"process left unbound",
         [&] {
             edit("velta.reloc", [&](Bytes& b) {
                 auto t = velta::test::reloc_tables(b);
                 // Per the case above, execute_3 is bound to process top.odd, so that process is
                 // left without a body.
                 const size_t at = t.binding(binding(b, "execute_3"));
                 set(b, t.header, &RelocHeader::binding_count, t.h.binding_count - 1);
                 // Removing the record and lowering the count keeps the table well formed, so the
                 // error is about what is missing, not about the table's shape.
                 erase(b, at, sizeof(Binding));
             });
         },
         reloc + " binds no function for process top.odd"},
        {"net update function left unbound",
         [&] {
             edit("velta.reloc", [&](Bytes& b) {
                 auto t = velta::test::reloc_tables(b);
                 // transaction_3 binds net inv_a_port, so that net loses its update function.
                 const size_t at = t.binding(binding(b, "transaction_3"));
                 set(b, t.header, &RelocHeader::binding_count, t.h.binding_count - 1);
                 erase(b, at, sizeof(Binding));
             });
         },
         reloc + " binds no update function for net inv_a_port"},
    });
}

TEST_F(Loader, ReaderLinksAndTimeZeroListThatBreakTheWritersRulesAreRefused) {
    const std::string reloc = prefix() + "velta.reloc";
    // The reader link at `index` of the file, changed.
    auto reader = [&](uint32_t index, const std::function<void(ReaderEntry&, const Bytes&)>& change) {
        return [=, this] {
            edit("velta.reloc", [&](Bytes& b) {
                auto t = velta::test::reloc_tables(b);
                // The entry is copied out, changed by the case, and written back at the same
                // place.
                auto e = get_at<ReaderEntry>(b, t.reader(index));
                change(e, b);
                put_at(b, t.reader(index), e);
            });
        };
    };
    // The image is read once from the intact copy. The cases here edit only the relocation file,
    // so net indices such as clk's do not change between cases.
    const Bytes mem = read("velta.mem");
    // clk's index is used below to point a reader link at clk.
    const uint32_t clk = net(mem, "clk");
    expect_refusals({
        {"reader link on a net whose update function wakes its readers",
         reader(0, [&](ReaderEntry& e, const Bytes&) { e = {clk, e.process, 0, 0}; }),
         reloc + ": process top.odd reads net clk through a reader link, but the net's update function wakes its readers"},
        {"reader link naming no process", reader(0, [](ReaderEntry& e, const Bytes&) { e.process = 1000; }),
         reloc + ": a reader link is out of range"},
        {"reader link past its net's end", reader(0, [](ReaderEntry& e, const Bytes&) { e.high = 1000; }),
         reloc + ": a reader link is out of range"},
        {"time-zero list naming a process twice",
         [&] {
             edit("velta.reloc", [](Bytes& b) {
                 auto t = velta::test::reloc_tables(b);
                 // The second entry of the time-zero list takes the first's value, so the first
                 // process, top.counter, appears twice.
                 put_at(b, t.start + 4, get_at<uint32_t>(b, t.start));
             });
         },
         reloc + ": the time-zero list names process top.counter twice"},
        {"time-zero list leaving a process out",
         [&] {
             edit("velta.reloc", [](Bytes& b) {
                 auto t = velta::test::reloc_tables(b);
                 set(b, t.header, &RelocHeader::start_count, t.h.start_count - 1);
                 // The four bytes just before the string area are the list's last entry,
                 // taps.watch, as the expected message shows.
                 erase(b, t.strings - 4, 4);
             });
         },
         reloc + ": the time-zero list leaves out process taps.watch"},
    });
}

// A snapshot folder under another name: its files give another identity
// (the folder's name is part of it); sealed again for the new name, the
// library still names the files of its own folder, which it may not.
TEST_F(Loader, RenamedSnapshotFolderIsRefused) {
    // The renamed folder stays under velta.dir, so the search still finds it as the snapshot of
    // sim_design.
    const fs::path renamed = dir_ / "velta.dir" / "mRENAMED_topH";
    fs::rename(copy_.folder(), renamed);
    const std::string prefix = renamed.string() + "/";
    // The folder's name is part of the identity, so the unsealed files no longer match what the
    // library records.
    std::string error = open_error();
    EXPECT_NE(error.find(prefix + "velta.mem, " + prefix + "velta.svtype and " + prefix + "velta.reloc are not as the build of " +
                         prefix + "sim_design.dll wrote them: as deliverable sim_design of snapshot mRENAMED_topH"),
              std::string::npos)
        << error;
    // After resealing for the new name, the files and record agree with each other. Only the image
    // path inside the library still names the old folder.
    velta::test::reseal_snapshot(renamed.string(), "sim_design");
    EXPECT_EQ(open_error(), "library " + prefix + "sim_design.dll names design image " + dir_.string() +
                                "/velta.dir/mTESTDSGN_topH/velta.mem, not its snapshot's " + prefix + "velta.mem");
}

// The end of the last loadable segment of a 32-bit shared library.
uint64_t loadable_end(const std::string& path) {
    // The file is parsed as a 32-bit ELF object. The program header table is at e_phoff and holds
    // e_phnum entries.
    Bytes b = velta::test::read_bytes(path);
    auto eh = get_at<Elf32_Ehdr>(b, 0);
    uint64_t end = 0;
    for (uint32_t i = 0; i < eh.e_phnum; ++i) {
        auto ph = get_at<Elf32_Phdr>(b, eh.e_phoff + i * sizeof(Elf32_Phdr));
        // The end of each loadable segment is p_offset + p_filesz, summed in 64 bits so it cannot
        // wrap. For segments ending at 0x1200 and 0x2300, the result is 0x2300.
        if (ph.p_type == PT_LOAD) end = std::max(end, uint64_t{ph.p_offset} + ph.p_filesz);
    }
    return end;
}

TEST_F(Loader, LibraryThatTheDynamicLoaderCannotMapIsRefused) {
    // Each with a record that fits it, as though built so: the kernel's own
    // look at the library stops it before the dynamic loader does.
    const std::string lib = prefix() + "sim_design.dll", folder = copy_.folder().string();
    auto recorded = [&](const std::function<void()>& change) {
        return [=, this] {
            // The library is changed first, and then its record is rebuilt, so its size and
            // checksum match the changed file.
            change();
            velta::test::record_library(folder, "sim_design");
        };
    };
    expect_refusals({
        {"library cut short inside its segments (an interrupted copy)",
         recorded([&] { fs::resize_file(file("sim_design.dll"), loadable_end(file("sim_design.dll")) / 2); }),
         "cannot load " + lib + ": it is cut short: its loadable segments need "},
        {"library cut inside its program headers", recorded([&] { fs::resize_file(file("sim_design.dll"), 60); }),
         "cannot load " + lib + ": it is cut short: its program headers need "},
        {"library that is no shared object",
         recorded([&] { std::ofstream(file("sim_design.dll")) << "not a library\n"; }),
         "cannot load " + lib + ": it is not a 32-bit x86 shared library"},
        {"library without the identity of its snapshot",
         recorded([&] {
             damage("sim_design.dll", [](Bytes& b) {
                 // The note's name, which lies before its identity.
                 LibraryIdentity carried;
                 // A failed ASSERT here ends only the lambda, so the library stays unchanged and
                 // the case then fails on its message.
                 ASSERT_EQ(read_library_identity(b, carried), "");
                 b[carried.offset - 8] = 'V';
             });
         }),
         "cannot load " + lib + ": it carries no snapshot identity"},
        {"library that is a dangling link",
         [&] {
             fs::remove(file("sim_design.dll"));
             // The link is not recorded again, so the refusal comes from the library search, which
             // cannot open the link's target.
             fs::create_symlink("gone.dll", file("sim_design.dll"));
         },
         "cannot search for sim_design: cannot open " + lib + ": a dangling symbolic link (to gone.dll)"},
    });
}

// A library whose kesh_open hands back no design.
TEST_F(Loader, KeshOpenThatReturnsNoDesignIsAnError) {
    // In a snapshot folder of its own, with the test design's files sealed
    // for it.
    const fs::path folder = dir_ / "velta.dir" / "mNULLOPEN_topH";
    // The new folder sits beside the test snapshot under velta.dir, so searching dir_ for
    // deliverable null_open finds it.
    fs::create_directories(folder);
    fs::copy_file(NULL_OPEN_LIBRARY, folder / "null_open.dll");
    for (const char* name : {"velta.mem", "velta.svtype", "velta.reloc"}) fs::copy_file(file(name), folder / name);
    // Sealing the copied files for null_open makes them valid for that library, so the open gets
    // as far as calling its kesh_open.
    velta::test::reseal_snapshot(folder.string(), "null_open");
    auto outcome = velta::test::run_in_child([&] {
        char error[1024] = "";
        velta_host_design* d = velta_host_open(dir_.c_str(), "null_open", nullptr, error, sizeof error);
        velta_host_close(d);
        return std::string(error);
    });
    ASSERT_TRUE(outcome.finished) << outcome.how();
    // The error names the library whose kesh_open returned no design.
    EXPECT_EQ(outcome.result, "kesh_open of " + (folder / "null_open.dll").string() + " returned no design");
}

TEST_F(Loader, InputPortThatAProcessDrivesIsRefused) {
    // An input port is driven by the host alone; an inout port may have
    // drivers inside the design as well.
    auto direct = [&](uint32_t dir) {
        // Each call edits the current file and reseals it, so the second call changes the port
        // that the first already changed.
        edit("velta.mem", [&](Bytes& b) {
            set(b, velta::test::mem_tables(b).port(port(b, "count")), &TopPortEntry::dir, dir);
        });
    };
    // Direction 2 opens cleanly, even though process top.counter drives the port.
    direct(2);
    EXPECT_EQ(open_error(), "");
    // With direction 0 the port counts as an input, and the driving process is named in the
    // refusal.
    direct(0);
    EXPECT_EQ(open_error(), prefix() + "velta.mem: top port count is an input, but process top.counter drives it");
}

TEST_F(Loader, NoSnapshotOfTheDeliverable) {
    // The message gives the folder that was searched, dir_/velta.dir.
    EXPECT_EQ(open_error("nosuch"), "no snapshot of nosuch under " + dir_.string() + "/velta.dir");
}

TEST_F(Loader, SnapshotFolderThatCannotBeListedIsAnError) {
    // The search says why it could not look, rather than that nothing is there.
    const fs::path folder = dir_ / "velta.dir";
    // The cases run in order. The second writes a regular file where the first removed the folder.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { fs::remove_all(folder); }, "No such file or directory"},
        {[&] { std::ofstream(folder) << "a file"; }, "Not a directory"},
    };
    for (const auto& [make, reason] : cases) {
        make();
        // The message gives the system's reason for the failed listing, not a missing snapshot.
        EXPECT_EQ(open_error(), "cannot search for sim_design: cannot list " + folder.string() + ": " + reason);
    }
}

// The build tree's own snapshot folder, on the file system that holds the
// build: a 32-bit listing without large-file support fails there where the
// file system hands out 64-bit directory offsets (ext4 does to a program run
// by a user-mode emulator).
TEST(SnapshotSearch, FindsTheSnapshotInTheBuildTree) {
    char error[1024] = "";
    // "." means the test's working directory, the build tree, which holds the real snapshot
    // folder.
    velta_host_design* d = velta_host_open(".", "sim_design", nullptr, error, sizeof error);
    ASSERT_NE(d, nullptr) << error;
    // At least one port shows the design was actually bound, not merely found.
    EXPECT_GT(velta_host_port_count(d), 0u);
    velta_host_close(d);
}

TEST_F(Loader, SecondOpenOfARunningDesignIsRefused) {
    simtest::Sim first("sim_design", dir_.c_str());
    ASSERT_TRUE(first.ok());
    // The first design is opened and running when the second open is tried.
    first.run(100);
    char error[1024] = "";
    EXPECT_EQ(velta_host_open(dir_.c_str(), "sim_design", nullptr, error, sizeof error), nullptr);
    // A design that is open is known by its image file, so the error names that file.
    EXPECT_EQ(std::string(error), "design " + prefix() + "velta.mem is already open");
    // Under another spelling of its folder: the same files.
    const fs::path link = dir_.string() + "_link";
    fs::create_directory_symlink(dir_, link);
    // Each spelling — a trailing "/.", a symbolic link and a doubled slash — resolves to the open
    // image. The refusal gives both the spelling used and the original path.
    for (const std::string& other : {dir_.string() + "/.", link.string(), dir_.string() + "//"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(velta_host_open(other.c_str(), "sim_design", nullptr, error, sizeof error), nullptr);
        const std::string image = other + "/velta.dir/mTESTDSGN_topH/velta.mem";
        EXPECT_EQ(std::string(error), "design " + image + " is already open (as " + prefix() + "velta.mem)");
    }
    // The link is removed before the checks that follow.
    fs::remove(link);
    // The first design is untouched and runs on.
    EXPECT_EQ(first.settle({{"chain_in", "1"}}, "chain_out"), "1");
    // The earlier run reached 100, and the settle advanced time by 10, to 110.
    EXPECT_EQ(first.time(), 110u);
}

TEST_F(Loader, LogOptionSendsReportsToTheNamedFile) {
    std::string log = (dir_ / "run.log").string();
    char error[512] = "";
    // The third argument names the log file that takes the design's reports.
    velta_host_design* d = velta_host_open(dir_.c_str(), "sim_design", log.c_str(), error, sizeof error);
    ASSERT_NE(d, nullptr) << error;
    uint8_t one = 3;
    // velta_host_force returns 0 on success. The run that follows must fail.
    ASSERT_EQ(velta_host_force(d, "boom", &one, 1, error, sizeof error), 0);
    EXPECT_NE(velta_host_run(d, 10, error, sizeof error), 0);
    velta_host_close(d);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fatal message of the failed run is written to the named log file.
    EXPECT_NE(text.find("fatal: assignment to bytes 1..1 of signal top.boom_out"), std::string::npos) << text;
}

TEST_F(Loader, LogFileThatCannotBeOpenedIsRefused) {
    std::string log = (dir_ / "no_such_folder" / "run.log").string();
    char error[512] = "";
    velta_host_design* d = velta_host_open(dir_.c_str(), "sim_design", log.c_str(), error, sizeof error);
    EXPECT_EQ(d, nullptr);
    velta_host_close(d);
    // The log file is opened during the open, and its system error ends the open.
    EXPECT_EQ(std::string(error), "cannot open log file " + log + ": No such file or directory");
    // Nothing stays loaded.
    EXPECT_EQ(open_error(), "");
}

}  // namespace
