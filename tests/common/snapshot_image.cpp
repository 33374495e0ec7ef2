// Reading the image out of a snapshot's velta.mem (see snapshot_image.h).
#include "tests/common/snapshot_image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "kernel/design/image_format.h"

namespace velta::test {

std::vector<uint8_t> described_image(const std::string& snapshot) {
    std::ifstream in("velta.dir/" + snapshot + "/velta.mem", std::ios::binary);
    if (!in) return {};
    std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    namespace fmt = velta::image_format;
    fmt::FileHeader header;
    fmt::MemHeader mem;
    if (file.size() < sizeof header + sizeof mem) return {};
    memcpy(&header, file.data(), sizeof header);
    memcpy(&mem, file.data() + sizeof header, sizeof mem);
    size_t start = sizeof header + sizeof mem;
    if (memcmp(header.magic, fmt::kMemMagic, sizeof header.magic) != 0 || file.size() < start + mem.image_size) {
        return {};
    }
    return std::vector<uint8_t>(file.begin() + start, file.begin() + start + mem.image_size);
}

}  // namespace velta::test
