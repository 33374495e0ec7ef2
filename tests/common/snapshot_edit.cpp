// Reading, editing and resealing snapshot files (see snapshot_edit.h).
#include "tests/common/snapshot_edit.h"

#include <fstream>
#include <iterator>

namespace velta::test {

using namespace image_format;

Bytes read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void reseal(Bytes& file) {
    auto h = get_at<FileHeader>(file, 0);
    h.checksum = file_checksum(h, file.data() + sizeof h, file.size() - sizeof h);
    put_at(file, 0, h);
}

MemTables mem_tables(const Bytes& file) {
    MemTables t{};
    t.header = sizeof(FileHeader);
    t.h = get_at<MemHeader>(file, t.header);
    t.image = t.header + sizeof(MemHeader);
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

std::string string_at(const Bytes& file, size_t strings, uint32_t offset) {
    return std::string(reinterpret_cast<const char*>(file.data() + strings + offset));
}

}  // namespace velta::test
