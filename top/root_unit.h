// Description of the root unit, shared by every deliverable: the harness bus
// and the root's place for the ports and connecting signals of its design.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/design/description.h"

namespace velta::top {

struct RootSignal {
    std::string name;
    design::Type type;
};

struct RootShape {
    std::vector<uint32_t> field_widths;     // harness fields, field 1 first
    std::vector<RootSignal> ports;          // the root's further ports, after the input fields
    std::vector<RootSignal> signals;        // internal signals joining its children
    std::string pack_export;                // the packing process
    std::vector<std::string> split_exports; // split process k, field 1 first
};

// Adds the unit "root". Its signals, in declaration order: the ports
// field_in_0 .. field_in_(K-1), then shape.ports; the internal signals
// shape.signals, field_out_0 .. field_out_(K-1), returned_bus (from the
// stream stage) and packed_bus (to it). Process labels: pack, split_0 ..
// split_(K-1).
void describe_root(design::Design& d, const RootShape& shape);

}  // namespace velta::top
