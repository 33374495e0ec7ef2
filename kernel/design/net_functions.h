// Generated net update functions: what each function of a description wakes,
// stores and forwards, derived from the netlist, checked against what the
// description declares, and emitted as C++ for the snapshot library.
//
// A net with a generated function (Design::net_function) has:
// - readers: every process whose reads resolve to the net through any chain
//   of connections (whole reads: plain, immediate or waiting by the process's
//   wake kind; range reads: range readers of the bytes they cover), plus the
//   net's explicit readers;
// - targets: the port nets made from it with port_net_of, in description
//   order;
// - its template, which must fit those: a port net stores (and wakes), a
//   signal net forwards to as many port nets as its template takes, and so on
//   (docs/net-update.md).
#pragma once

#include <string>
#include <vector>

#include "kernel/design/description.h"
#include "kernel/design/layout.h"

namespace velta::design {

struct PlannedReader {
    uint32_t process = 0;   // image offset of the process object
    WakeKind wake = WakeKind::Plain;
    uint32_t low = 0;       // range readers: bytes low..high of the net
    uint32_t high = 0;
    std::string name;       // "<instance>.<label>"
    std::string export_name;
};

struct PlannedFunction {
    const NetFunction* function = nullptr;
    uint32_t net = 0;                     // index into Layout::nets
    std::vector<PlannedReader> readers;   // whole-net readers: immediate, waiting, plain, in wake order
    std::vector<PlannedReader> ranges;    // range readers, depth first (container before contents)
    std::vector<uint32_t> targets;        // port-net records, in order
    // The wake sequence: readers, then ranges, as the function calls them.
    std::vector<const PlannedReader*> wakes() const;
};

// Plans every generated function of the description and checks it: the
// template fits the readers and targets, expected readers and counts match,
// ranges form a forest, every port net made from a source is reached by the
// source's function. Throws DescriptionError naming the net and function.
std::vector<PlannedFunction> plan_net_functions(const Design& d);

// The C++ source defining every generated function (and their target
// tables) for the snapshot library.
std::string net_functions_source(const Design& d);

// The C++ header naming each unit's exported processes and subprograms:
// VELTA_PROC_<unit>__<label> and VELTA_SUB_<unit>__<label> expand to the
// export names (frame/named_exports.h uses them).
std::string exports_header(const Design& d);

}  // namespace velta::design
