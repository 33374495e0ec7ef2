// Reading the image out of a snapshot's velta.mem (see snapshot_image.h).
#include "tests/common/snapshot_image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "frame/records.h"
#include "kernel/design/image_format.h"

namespace velta::test {

namespace {

namespace fmt = velta::image_format;

// The file's body after its header, and the body's own header; an empty
// body when the file is missing or malformed.
std::vector<char> mem_body(const std::string& snapshot, fmt::MemHeader& mem) {
    std::ifstream in("velta.dir/" + snapshot + "/velta.mem", std::ios::binary);
    if (!in) return {};
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fmt::FileHeader header;
    if (file.size() < sizeof header + sizeof mem) return {};
    memcpy(&header, file.data(), sizeof header);
    memcpy(&mem, file.data() + sizeof header, sizeof mem);
    if (memcmp(header.magic, fmt::kMemMagic, sizeof header.magic) != 0 ||
        file.size() < sizeof header + sizeof mem + mem.image_size) {
        return {};
    }
    return std::vector<char>(file.begin() + sizeof header, file.end());
}

}  // namespace

std::vector<uint8_t> described_image(const std::string& snapshot) {
    fmt::MemHeader mem;
    const std::vector<char> body = mem_body(snapshot, mem);
    if (body.empty()) return {};
    const char* image = body.data() + sizeof mem;
    return std::vector<uint8_t>(image, image + mem.image_size);
}

std::vector<uint8_t> linked_image(const std::string& snapshot) {
    fmt::MemHeader mem;
    const std::vector<char> body = mem_body(snapshot, mem);
    if (body.empty()) return {};
    // After the image (padded to 4): the net table, then the slot table.
    const size_t nets_at = sizeof mem + ((mem.image_size + 3) & ~size_t{3});
    const size_t slots_at = nets_at + mem.net_count * sizeof(fmt::NetEntry);
    if (body.size() < slots_at + mem.slot_count * sizeof(fmt::SlotEntry)) return {};
    std::vector<uint8_t> image(body.data() + sizeof mem, body.data() + sizeof mem + mem.image_size);
    for (uint32_t i = 0; i < mem.slot_count; ++i) {
        fmt::SlotEntry e;
        memcpy(&e, body.data() + slots_at + i * sizeof e, sizeof e);
        if (e.net >= mem.net_count || e.slot + sizeof(SignalSlot) > image.size()) return {};
        fmt::NetEntry net;
        memcpy(&net, body.data() + nets_at + e.net * sizeof net, sizeof net);
        auto* slot = reinterpret_cast<SignalSlot*>(image.data() + e.slot);
        slot->value_base = image.data() + net.value;
        slot->value_offset = e.net_offset;
    }
    return image;
}

}  // namespace velta::test
