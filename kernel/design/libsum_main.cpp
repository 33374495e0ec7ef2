// The build's record of a snapshot library, run after the library is linked:
// writes velta.libsum with the library's size and checksum, sealed with the
// snapshot identity the library carries.
//
//   velta-libsum <library> <record path>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/design/image_format.h"
#include "kernel/design/library_identity.h"
#include "kernel/design/writer.h"

using namespace velta::image_format;

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s <library> <record path>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<uint8_t> library(size > 0 && size <= UINT32_MAX ? static_cast<size_t>(size) : 0);
    if (library.empty() || !in.seekg(0) || !in.read(reinterpret_cast<char*>(library.data()), size)) {
        fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    LibraryIdentity carried;
    if (auto e = read_library_identity(library, carried); !e.empty()) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], e.c_str());
        return 1;
    }
    const LibRecord record{static_cast<uint32_t>(library.size()), crc32(library.data(), library.size())};
    std::vector<uint8_t> body(sizeof record);
    memcpy(body.data(), &record, sizeof record);
    const std::vector<uint8_t> file = sealed_file(kLibMagic, carried.identity, body);
    try {
        velta::design::write_file(argv[2], {reinterpret_cast<const char*>(file.data()), file.size()});
    } catch (const velta::design::DescriptionError& e) {
        fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
