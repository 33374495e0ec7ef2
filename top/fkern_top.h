// The top level of the floating-point builds: the root with its harness of
// 32-bit fields (four in fkern_a, three in fkern_b and fkern_c), the stream
// stage, the controller instance, the global clock and the top-level ports.
// The root and the stream stage are the units every deliverable shares
// (top/root_unit.h, top/stream_stage_unit.h); the controller unit is each
// build's own (top/controller/description.h). docs/designs/fkern.md
// describes the wiring.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/fkern_build.h"
#include "kernel/design/description.h"

namespace velta::fkern {

// The controller's input and output channels in build v.
uint32_t input_channels(Variant v);
uint32_t output_channels(Variant v);

// Adds the units root and stream_stage with build v's widths and numbers, the
// instances root, stage (child of root) and ctl (unit "controller", child of
// root, which the caller describes), the global clock net clk with its
// generated update function, the wiring and the top-level ports: clk, rst,
// start, ce, in<k>_valid, in<k>, done, idle, ready, out<k>, out<k>_valid,
// accept, armed_next. Returns the clock's function, for the caller to state
// the readers it must wake.
design::NetFunction& describe_fkern_top(design::Design& d, Variant v);

// The processes the global clock of build v wakes, in wake order: the table
// ROM read registers, the table kernel's registers, the add/subtract cores'
// clock copies and operand registers, the controller's registers and the
// stream stage's flag register (29, 27 and 24 processes).
std::vector<std::string> root_clock_readers(Variant v);

// Those of them that the top level holds: the controller's registers and the
// stream stage's flag register.
std::vector<std::string> top_clock_readers(Variant v);

}  // namespace velta::fkern
