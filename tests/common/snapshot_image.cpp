// Reading the image out of a snapshot's velta.mem (see snapshot_image.h).
#include "tests/common/snapshot_image.h"

#include <cstring>

#include "frame/records.h"
#include "kernel/types.h"
#include "tests/common/snapshot_edit.h"

namespace velta::test {

namespace {

namespace fmt = velta::image_format;

// The file and where its tables lie; an empty file when it is missing or
// malformed.
Bytes mem_file(const std::string& snapshot, MemTables& t) {
    // The size check lets the two headers be read: get_at copies bytes without any bounds check.
    Bytes file = read_bytes("velta.dir/" + snapshot + "/velta.mem");
    if (file.size() < sizeof(fmt::FileHeader) + sizeof(fmt::MemHeader)) return {};
    t = mem_tables(file);
    // The file must reach at least the end of the slot table, since t.slot(slot_count) is the
    // offset just past the last slot record.
    if (memcmp(get_at<fmt::FileHeader>(file, 0).magic, fmt::kMemMagic, 8) != 0 ||
        file.size() < t.slot(t.h.slot_count)) {
        return {};
    }
    return file;
}

}  // namespace

std::vector<uint8_t> described_image(const std::string& snapshot) {
    MemTables t;
    const Bytes file = mem_file(snapshot, t);
    if (file.empty()) return {};
    // Copies image_size bytes starting at the image table's offset.
    return std::vector<uint8_t>(file.begin() + t.image, file.begin() + t.image + t.h.image_size);
}

std::vector<uint8_t> subprogram_image(const std::string& snapshot) {
    std::vector<uint8_t> image = described_image(snapshot);
    // The image must hold the whole pointer word at kTypeTableWord, or the result is empty.
    if (image.size() < kTypeTableWord + sizeof(const uint8_t*)) return {};
    const uint8_t* types = velta::kernel::type_table_base();
    // memcpy writes the pointer byte by byte, so the offset needs no pointer alignment.
    memcpy(image.data() + kTypeTableWord, &types, sizeof types);
    return image;
}

std::vector<uint8_t> linked_image(const std::string& snapshot) {
    MemTables t;
    const Bytes file = mem_file(snapshot, t);
    if (file.empty()) return {};
    std::vector<uint8_t> image(file.begin() + t.image, file.begin() + t.image + t.h.image_size);
    for (uint32_t i = 0; i < t.h.slot_count; ++i) {
        const auto e = get_at<fmt::SlotEntry>(file, t.slot(i));
        // A net index at or past net_count, or a slot that does not fit in the image, empties the
        // whole result.
        if (e.net >= t.h.net_count || e.slot + sizeof(SignalSlot) > image.size()) return {};
        const auto net = get_at<fmt::NetEntry>(file, t.net(e.net));
        auto* slot = reinterpret_cast<SignalSlot*>(image.data() + e.slot);
        // The pointer goes into this vector's own storage. For example, a slot at image offset
        // 0x40 whose net value lies at 0x100 gets value_base = image.data() + 0x100. Returning the
        // vector moves its buffer, so these addresses stay valid.
        slot->value_base = image.data() + net.value;
        slot->value_offset = e.net_offset;
    }
    return image;
}

}  // namespace velta::test
