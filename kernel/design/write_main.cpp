// The build-time writer of one snapshot: runs the snapshot's description
// function and writes velta.mem, velta.svtype, velta.reloc, layout.h and,
// beside layout.h, identity.cpp (the identity the library carries).
//
//   <writer> <deliverable> <snapshot> <snapshot directory> <layout header path>
#include <cstdio>
#include <string>

#include "kernel/design/layout.h"
#include "kernel/design/writer.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s <deliverable> <snapshot> <snapshot directory> <layout header>\n", argv[0]);
        return 2;
    }
    try {
        velta::design::Design d(argv[1], argv[2]);
        velta_describe(d);
        d.layout();
        const uint64_t identity = velta::design::write_snapshot_files(d, argv[3]);
        velta::design::write_file(argv[4], velta::design::layout_header(d));
        const std::string layout = argv[4];
        const size_t slash = layout.rfind('/');
        velta::design::write_file((slash == std::string::npos ? std::string(".") : layout.substr(0, slash)) +
                                      "/identity.cpp",
                                  velta::design::identity_source(d, identity));
    } catch (const velta::design::DescriptionError& e) {
        fprintf(stderr, "%s: design description of %s: %s\n", argv[0], argv[1], e.what());
        return 1;
    }
    return 0;
}
