// Reading, editing and resealing snapshot files (see snapshot_edit.h).
#include "tests/common/snapshot_edit.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "kernel/design/library_identity.h"

namespace velta::test {

using namespace image_format;

// A file that cannot be opened yields an empty Bytes.
Bytes read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The checksum is computed from the header and the body after it, then the header is written back.
// Call this after any header edit, so the checksum covers the final header.
void reseal(Bytes& file) {
    auto h = get_at<FileHeader>(file, 0);
    h.checksum = file_checksum(h, file.data() + sizeof h, file.size() - sizeof h);
    put_at(file, 0, h);
}

Identity reseal_files(const std::string& folder, const std::string& deliverable) {
    const char* const names[] = {"velta.mem", "velta.svtype", "velta.reloc"};
    Bytes files[3];
    for (int i = 0; i < 3; ++i) files[i] = read_bytes(folder + "/" + names[i]);
    // The bodies exclude the headers, so writing the identity into the headers below does not
    // change the identity they gave.
    auto body = [&](int i) { return Body{files[i].data() + sizeof(FileHeader), files[i].size() - sizeof(FileHeader)}; };
    // The snapshot name is the last component of folder; a folder with no '/' is used whole, since
    // npos + 1 wraps to 0.
    const Identity identity = snapshot_identity(deliverable, folder.substr(folder.rfind('/') + 1), body(0), body(1), body(2));
    for (int i = 0; i < 3; ++i) {
        auto h = get_at<FileHeader>(files[i], 0);
        memcpy(h.identity, identity.data(), kIdentitySize);
        put_at(files[i], 0, h);
        reseal(files[i]);
        write_bytes(folder + "/" + names[i], files[i]);
    }
    return identity;
}

void record_library(const std::string& folder, const std::string& deliverable) {
    const Bytes library = read_bytes(folder + "/" + deliverable + ".dll");
    // The identity the library carries; one that carries none is recorded
    // with the design image's.
    LibraryIdentity carried;
    // A non-empty result is an error text, meaning no carried identity was read.
    if (!read_library_identity(library, carried).empty()) {
        carried.identity = identity_of(get_at<FileHeader>(read_bytes(folder + "/velta.mem"), 0));
    }
    // The size and CRC-32 cover the library exactly as it is on disk now.
    const LibRecord record{static_cast<uint32_t>(library.size()), crc32(library.data(), library.size())};
    Bytes body(sizeof record);
    put_at(body, 0, record);
    write_bytes(folder + "/velta.libsum", sealed_file(kLibMagic, carried.identity, body));
}

// The order matters: the files are resealed first to get the identity, then it is stamped into the
// library at its carried offset. The library is recorded last, so its size and CRC cover the
// stamped bytes. A library whose identity cannot be read throws with the error text.
void reseal_snapshot(const std::string& folder, const std::string& deliverable) {
    const Identity identity = reseal_files(folder, deliverable);
    const std::string path = folder + "/" + deliverable + ".dll";
    Bytes library = read_bytes(path);
    LibraryIdentity carried;
    if (auto e = read_library_identity(library, carried); !e.empty()) throw std::runtime_error(e);
    put_at(library, carried.offset, identity);
    write_bytes(path, library);
    record_library(folder, deliverable);
}

MemTables mem_tables(const Bytes& file) {
    MemTables t{};
    t.header = sizeof(FileHeader);
    t.h = get_at<MemHeader>(file, t.header);
    t.image = t.header + sizeof(MemHeader);
    // The image is padded to a multiple of 4 bytes, e.g. an image_size of 5 puts the nets at image
    // + 8. Each later table starts where the previous one ends.
    t.nets = t.image + ((t.h.image_size + 3) & ~3u);
    t.slots = t.nets + t.h.net_count * sizeof(NetEntry);
    t.processes = t.slots + t.h.slot_count * sizeof(SlotEntry);
    t.buffers = t.processes + t.h.process_count * sizeof(ProcessEntry);
    t.ports = t.buffers + t.h.buffer_count * sizeof(BufferEntry);
    t.strings = t.ports + t.h.top_port_count * sizeof(TopPortEntry);
    return t;
}

RelocTables reloc_tables(const Bytes& file) {
    RelocTables t{};
    t.header = sizeof(FileHeader);
    t.h = get_at<RelocHeader>(file, t.header);
    t.bindings = t.header + sizeof(RelocHeader);
    t.readers = t.bindings + t.h.binding_count * sizeof(Binding);
    t.start = t.readers + t.h.reader_count * sizeof(ReaderEntry);
    // Each start entry takes 4 bytes.
    t.strings = t.start + t.h.start_count * 4;
    return t;
}

TypeTables type_tables(const Bytes& file) {
    TypeTables t{};
    t.header = sizeof(FileHeader);
    t.h = get_at<TypeHeader>(file, t.header);
    t.entries = t.header + sizeof(TypeHeader);
    t.strings = t.entries + t.h.count * sizeof(TypeEntry);
    return t;
}

// Reads up to the first NUL byte at strings + offset.
std::string string_at(const Bytes& file, size_t strings, uint32_t offset) {
    return std::string(reinterpret_cast<const char*>(file.data() + strings + offset));
}

}  // namespace velta::test
