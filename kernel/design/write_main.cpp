// The build-time writer of one snapshot: runs the snapshot's description
// function and writes velta.mem, velta.svtype and velta.reloc into the
// snapshot directory, and layout.h, exports.h, net_functions.cpp (the
// generated net update functions) and identity.cpp (the identity the library
// carries) into the generated-sources directory.
//
//   <writer> <deliverable> <snapshot> <snapshot directory> <generated directory>
#include <cstdio>
#include <string>

#include "kernel/design/layout.h"
#include "kernel/design/net_functions.h"
#include "kernel/design/writer.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s <deliverable> <snapshot> <snapshot directory> <generated directory>\n", argv[0]);
        return 2;
    }
    try {
        velta::design::Design d(argv[1], argv[2]);
        velta_describe(d);
        d.layout();
        const std::string generated = argv[4];
        const std::string functions = velta::design::net_functions_source(d);  // checks the functions first
        const auto identity = velta::design::write_snapshot_files(d, argv[3]);
        velta::design::write_file(generated + "/layout.h", velta::design::layout_header(d));
        velta::design::write_file(generated + "/exports.h", velta::design::exports_header(d));
        velta::design::write_file(generated + "/net_functions.cpp", functions);
        velta::design::write_file(generated + "/identity.cpp", velta::design::identity_source(d, identity));
    } catch (const velta::design::DescriptionError& e) {
        fprintf(stderr, "%s: design description of %s: %s\n", argv[0], argv[1], e.what());
        return 1;
    }
    return 0;
}
