// Turning a design description into the snapshot files and the layout header.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kernel/design/description.h"
#include "kernel/design/image_format.h"

namespace velta::design {

// The design image as the writer lays it out: initial values of nets,
// packages, slots' range descriptors, data areas and the literal pool. Kernel
// words stay zero; the loader fills them.
std::vector<uint8_t> image_bytes(const Design& d);

// The contents of velta.mem, velta.svtype and velta.reloc, sealed with the
// identity they share and each file's checksum.
struct SnapshotFiles {
    std::vector<uint8_t> mem, type, reloc;
    image_format::Identity identity;
};
SnapshotFiles snapshot_files(const Design& d);
// Each of them alone.
std::vector<uint8_t> mem_file(const Design& d);
std::vector<uint8_t> type_file(const Design& d);
std::vector<uint8_t> reloc_file(const Design& d);

// Writes `bytes` as the file `path`; a failure throws DescriptionError naming
// the file and the system's reason.
void write_file(const std::string& path, std::string_view bytes);

// Writes the three files into dir (which must exist); returns their identity.
image_format::Identity write_snapshot_files(const Design& d, const std::string& dir);

// The text of the generated layout header.
std::string layout_header(const Design& d);

// The text of the generated source that gives the library the identity of
// its snapshot files (an ELF note, docs/image-format.md).
std::string identity_source(const Design& d, const image_format::Identity& identity);

}  // namespace velta::design

// Defined by each snapshot's description source.
void velta_describe(velta::design::Design& d);
