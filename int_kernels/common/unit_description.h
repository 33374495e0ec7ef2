// Description helpers shared by the integer kernels: their kernel unit's
// ports, the codes of their one-hot controller's next-state process
// (frame/process_templates.h), and the top level that every integer kernel
// has around its kernel unit. What every design's description uses (range
// descriptors, signal tables, one-hot codes) is in
// kernel/design/unit_helpers.h.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kernel/design/description.h"
#include "kernel/design/unit_helpers.h"
#include "top/stream_stage_unit.h"

namespace velta::ik {

// A kernel unit's data port: an operand input or a result output.
struct KernelPort {
    enum Kind : uint8_t { Operand, Result };
    Kind kind;
    const char* name;  // operand x: ports x_in and x_vld; result r: ports r and r_vld
    int32_t width;
};
// Declares the ports of an integer kernel unit, in order: clk, rst, start,
// done, idle, ready, then each data port in the order given, an operand x as
// x_in and x_vld, a result r as r and r_vld; ce follows the first operand's
// x_in.
void declare_kernel_ports(design::Unit& u, std::initializer_list<KernelPort> ports);

// The literals of an n-state next-state process that steps st1, st2, ...,
// stn and back to st1, waiting in st1 until it may advance: <prefix>_q1 ..
// <prefix>_q<n> (the state codes in branch order), <prefix>_n1a (st2),
// <prefix>_n1b (st1), <prefix>_n2 .. <prefix>_n<n> (the following state)
// and <prefix>_nx (st1), in this order.
void describe_next_state_codes(design::Design& d, const std::string& prefix, uint32_t n);

// The top level of an integer kernel: the root with its harness, the stream
// stage, and the kernel unit (unit "kernel", described by the caller).
struct KernelTop {
    // The operands in harness-field order, with their widths: operand x is
    // the top-level port x, a harness field, and the kernel's ports x_in and
    // x_vld.
    std::vector<std::pair<std::string, int32_t>> operands;
    // The results, with their widths: result r is the kernel's port r with
    // its valid r_vld, both top-level ports.
    std::vector<std::pair<std::string, int32_t>> results;
    std::string pack_export;                 // the root's packing process
    std::vector<std::string> split_exports;  // its split processes, field 1 first
    top::StreamStageExports stage;
    // The processes the global clock wakes, in wake order (process order):
    // the function is generated from the processes that read clk, and the
    // build checks it against this list.
    std::vector<std::string> clock_readers;
};

// Adds the root and the stream stage units and the instances root, stage
// and kernel (child of root); the global clock net clk, updated by the
// generated callback function transaction_8; the wiring that docs/designs/ikern_small.md describes (the
// operands through the harness, every other kernel port on the root's port
// of its name, the stream stage on clk, rst, ce, start and done); and the
// top-level ports: clk, rst, start, ce, the operand valids, the operands,
// done, idle, ready, each result and its valid, accept and armed_next.
void describe_kernel_top(design::Design& d, const KernelTop& top);

}  // namespace velta::ik
