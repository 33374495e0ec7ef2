// Checking a snapshot folder whole before its design is built: the library
// against the size and checksum its build recorded (before the library is
// loaded), the three snapshot files against their checksums, and the
// identity their bodies give against the one their headers and the library
// carry. One pass over each file; the design is then built from the bytes
// read here.
#include <algorithm>
#include <cstring>
#include <memory>

#include "kernel/design/image_format.h"
#include "kernel/design/library_identity.h"
#include "kernel/model.h"
#include "kernel/regular_file.h"

namespace velta::kernel {

using namespace image_format;

namespace {

std::unique_ptr<CheckedSnapshot> g_offered;

std::string hex(uint64_t v) {
    char text[24];
    snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(v));
    return text;
}

std::string base_name(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The one body size of a kind of file, or any.
constexpr uint32_t kAnySize = 0xFFFFFFFFu;

// Reads a snapshot file and checks it whole before anything of it is used:
// a regular file, its magic and version, the body size its header gives
// against `body_size` when the kind has one size, and the file's length
// against it (both before the body is read, so that a huge or endless file,
// or a header that claims one, is never read), then its checksum.
std::string read_file(const std::string& path, const char (&magic)[8], const char* kind, SnapshotFile& out,
                      files::RegularFile& file, uint32_t body_size = kAnySize) {
    out.path = path;
    if (auto e = file.open(path, kind); !e.empty()) return e;
    FileHeader& h = out.header;
    if (file.size() < sizeof h) return path + " is not a " + kind + " (too short for its header)";
    if (int e = file.read_at(&h, sizeof h, 0)) return std::string("cannot read ") + kind + " " + path + ": " + strerror(e);
    if (memcmp(h.magic, magic, 8) != 0) return path + " is not a " + kind + " (wrong magic)";
    if (h.version != kVersion) {
        return path + ": " + kind + " format version " + std::to_string(h.version) + ", this kernel reads version " +
               std::to_string(kVersion);
    }
    if (body_size != kAnySize && h.body_size != body_size) {
        return path + ": " + kind + " is malformed (its header gives a body of " + std::to_string(h.body_size) +
               " bytes, a " + kind + " has " + std::to_string(body_size) + ")";
    }
    const uint64_t have = file.size() - sizeof h;
    if (have != h.body_size) {
        return path + ": " + kind + " is " + (have < h.body_size ? "truncated" : "followed by stray bytes") +
               " (" + std::to_string(have) + " bytes after the header, " + std::to_string(h.body_size) + " expected)";
    }
    try {
        out.body.resize(h.body_size);
    } catch (const std::exception&) {  // out of memory, or more than a vector may hold
        return "cannot allocate " + std::to_string(h.body_size) + " bytes for " + kind + " " + path;
    }
    if (int e = file.read_at(out.body.data(), out.body.size(), sizeof h)) {
        return std::string("cannot read ") + kind + " " + path + ": " + strerror(e);
    }
    const uint32_t sum = file_checksum(h, out.body.data(), out.body.size());
    if (sum != h.checksum) {
        return path + ": " + kind + " is damaged (its checksum is " + hex(h.checksum) + ", its contents give " +
               hex(sum) + ")";
    }
    return "";
}

std::string read_file(const std::string& path, const char (&magic)[8], const char* kind, SnapshotFile& out,
                      uint32_t body_size = kAnySize) {
    files::RegularFile file;
    return read_file(path, magic, kind, out, file, body_size);
}

// The library against its record: its size, then its checksum (read in
// pieces), then its shape and the identity it carries.
std::string check_library(const std::string& path, const SnapshotFile& record_file, Identity& identity) {
    LibRecord record;
    memcpy(&record, record_file.body.data(), sizeof record);
    const std::string& record_path = record_file.path;
    files::RegularFile file;
    if (auto e = file.open(path, "library"); !e.empty()) return e;
    const std::string other = path + " is not the library built with this snapshot: ";
    if (file.size() != record.library_size) {
        return other + "it has " + std::to_string(file.size()) + " bytes, " + record_path + " records " +
               std::to_string(record.library_size) + " (a copy cut short, or another build's library)";
    }
    // Read in pieces that stay in the processor's cache (not mapped: a file
    // cut short by another program meanwhile is an error, not a fault).
    const size_t room = static_cast<size_t>(std::min<uint64_t>(file.size(), 128u << 10));
    std::unique_ptr<uint8_t[]> piece(new uint8_t[room]);  // read into: never cleared first
    uint32_t sum = 0;
    for (uint64_t at = 0; at < file.size();) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(room, file.size() - at));
        if (int e = file.read_at(piece.get(), n, at)) return "cannot read library " + path + ": " + strerror(e);
        sum = crc32(piece.get(), n, sum);
        at += n;
    }
    if (sum != record.library_checksum) {
        return other + "its checksum is " + hex(sum) + ", " + record_path + " records " +
               hex(record.library_checksum) + " (a damaged copy, or another build's library)";
    }
    LibraryIdentity carried;
    const auto read = [&](void* into, size_t n, uint64_t offset) { return file.read_at(into, n, offset) == 0; };
    if (auto e = read_library_identity(read, file.size(), carried); !e.empty()) return "cannot load " + path + ": " + e;
    if (carried.identity != identity_of(record_file.header)) {
        return record_path + ": library record belongs to another library than " + path + " (identity " +
               identity_text(identity_of(record_file.header)) + ", the library's " + identity_text(carried.identity) +
               ")";
    }
    identity = carried.identity;
    return "";
}

}  // namespace

std::string check_snapshot(const std::string& folder, const std::string& library, CheckedSnapshot& out) {
    out.folder = folder;
    out.library = library;
    SnapshotFile record;
    if (auto e = read_file(folder + "/velta.libsum", kLibMagic, "library record", record, sizeof(LibRecord));
        !e.empty()) {
        return e;
    }
    Identity built_with{};
    if (auto e = check_library(library, record, built_with); !e.empty()) return e;

    files::RegularFile image;
    if (auto e = read_file(folder + "/velta.mem", kMemMagic, "design image", out.mem, image); !e.empty()) return e;
    out.image_device = image.device();
    out.image_inode = image.inode();
    if (auto e = read_file(folder + "/velta.svtype", kTypeMagic, "type file", out.type); !e.empty()) return e;
    if (auto e = read_file(folder + "/velta.reloc", kRelocMagic, "relocation file", out.reloc); !e.empty()) return e;

    // The three files carry one identity: a file of another snapshot or
    // build is named as such.
    const Identity carried = identity_of(out.mem.header);
    for (const auto& [file, kind] : {std::pair{&out.type, "type file"}, std::pair{&out.reloc, "relocation file"}}) {
        if (identity_of(file->header) != carried) {
            return file->path + ": " + kind + " belongs to another snapshot or build than the design image " +
                   out.mem.path + " (identity " + identity_text(identity_of(file->header)) + ", the image's " +
                   identity_text(carried) + ")";
        }
    }
    // Their bodies give it again: a body changed after the build, even with
    // its checksum made to fit, gives another (a SHA-256 digest: no edit
    // keeps it short of a forgery).
    std::string deliverable = base_name(library);
    if (deliverable.size() > 4 && deliverable.compare(deliverable.size() - 4, 4, ".dll") == 0) {
        deliverable.resize(deliverable.size() - 4);
    }
    out.identity = snapshot_identity(deliverable, base_name(folder), {out.mem.body.data(), out.mem.body.size()},
                                     {out.type.body.data(), out.type.body.size()},
                                     {out.reloc.body.data(), out.reloc.body.size()});
    const std::string files = out.mem.path + ", " + out.type.path + " and " + out.reloc.path;
    if (out.identity != carried) {
        return files + " are not as the build of " + library + " wrote them: as deliverable " + deliverable +
               " of snapshot " + base_name(folder) + " their contents give identity " + identity_text(out.identity) +
               ", their headers carry " + identity_text(carried) +
               " (a file changed since, or the folder or library renamed)";
    }
    if (out.identity != built_with) {
        return "library " + library + " was built with other snapshot files than " + files + " (the library's identity " +
               identity_text(built_with) + ", the files' " + identity_text(out.identity) + ")";
    }
    return "";
}

void offer_checked_snapshot(std::unique_ptr<CheckedSnapshot> files) { g_offered = std::move(files); }

std::unique_ptr<CheckedSnapshot> take_checked_snapshot() { return std::move(g_offered); }

}  // namespace velta::kernel
