// The three snapshot files as tables a test can edit: where each record lies
// in the file, and a reseal that gives an edited file a valid checksum again
// so that the loader's checks beyond the checksum are what judge it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/design/image_format.h"

namespace velta::test {

using Bytes = std::vector<uint8_t>;

Bytes read_bytes(const std::string& path);
void write_bytes(const std::string& path, const Bytes& bytes);

template <typename T>
T get_at(const Bytes& b, size_t at) {
    T t{};
    memcpy(&t, b.data() + at, sizeof t);
    return t;
}
template <typename T>
void put_at(Bytes& b, size_t at, const T& t) {
    memcpy(b.data() + at, &t, sizeof t);
}

// Sets the header's checksum to the one the file's contents give.
void reseal(Bytes& file);

// What a tool that rewrote the snapshot folder's files would leave: each of
// velta.mem, velta.svtype and velta.reloc with the identity their bodies give
// (as files of `deliverable` in this folder) and a checksum that fits. The
// library keeps the identity it was built with. Returns the new identity.
image_format::Identity reseal_files(const std::string& folder, const std::string& deliverable);
// The same, and the library given that identity and recorded anew in
// velta.libsum: a snapshot rebuilt whole around its edited files, which only
// the loader's own checks of the tables judge.
void reseal_snapshot(const std::string& folder, const std::string& deliverable);
// velta.libsum written anew for the library as it is (with the identity it
// carries, or the design image's when it carries none).
void record_library(const std::string& folder, const std::string& deliverable);

// Byte offsets in a file of its tables (each the first record) and string area.
struct MemTables {
    image_format::MemHeader h;
    size_t header, image, nets, slots, processes, buffers, ports, strings;
    size_t net(uint32_t i) const { return nets + i * sizeof(image_format::NetEntry); }
    size_t slot(uint32_t i) const { return slots + i * sizeof(image_format::SlotEntry); }
    size_t process(uint32_t i) const { return processes + i * sizeof(image_format::ProcessEntry); }
    size_t buffer(uint32_t i) const { return buffers + i * sizeof(image_format::BufferEntry); }
    size_t port(uint32_t i) const { return ports + i * sizeof(image_format::TopPortEntry); }
};
MemTables mem_tables(const Bytes& file);

struct RelocTables {
    image_format::RelocHeader h;
    size_t header, bindings, readers, start, strings;
    size_t binding(uint32_t i) const { return bindings + i * sizeof(image_format::Binding); }
    size_t reader(uint32_t i) const { return readers + i * sizeof(image_format::ReaderEntry); }
};
RelocTables reloc_tables(const Bytes& file);

struct TypeTables {
    image_format::TypeHeader h;
    size_t header, entries, strings;
    size_t entry(uint32_t i) const { return entries + i * sizeof(image_format::TypeEntry); }
};
TypeTables type_tables(const Bytes& file);

// The zero-terminated string at `offset` of a string area.
std::string string_at(const Bytes& file, size_t strings, uint32_t offset);

}  // namespace velta::test
