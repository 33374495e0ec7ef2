// Pipeline latency of a floating-point operator: the add/subtract latency
// with its slice-adder test, the mode-2 adder record, the latency
// dispatcher (the selected operation's latency, then the requested latency
// applied) and the full latency (the dispatcher's plus the flow-control
// interface's cycles). fkern_c numbers every export one lower.
#pragma once

#include "ip_packages/fp_config.h"
#include "ip_packages/fp_op_latency_values.h"

#define FP_SLICE_ADDER FP_CONFIG_SUB(196, 195)         // (family, u, w, fw) return BOOLEAN
#define FP_ADDSUB_LATENCY FP_CONFIG_SUB(197, 196)      // (family, u, w, fw)
#define FP_FW_PLUS_FOUR FP_CONFIG_SUB(205, 204)        // (x, fw): fw + 4
#define FP_FW_PLUS_FOUR_B FP_CONFIG_SUB(206, 205)      // (x, fw): fw + 4
#define FP_MODE2_ADDER FP_CONFIG_SUB(207, 206)         // (family, u, g1, g2, c1, c2, w, fw) return the record
#define FP_LATENCY_DISPATCH FP_CONFIG_SUB(208, 207)    // (the operator configuration)
#define FP_FLOW_ADJUSTMENT FP_CONFIG_SUB(209, 208)     // (flow_mode)
#define FP_FULL_LATENCY FP_CONFIG_SUB(210, 209)        // (the operator configuration)

namespace velta::ip::fp_config {

// The slice-adder test and the add/subtract latency: (family, u, w, fw).
struct AddSubFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t u;     // 0x40: usage level
    int32_t w;     // 0x44
    int32_t fw;    // 0x48
};
static_assert(offsetof(AddSubFrame, u) == 0x40 && offsetof(AddSubFrame, fw) == 0x48);

struct Mode2AdderFrame {
    FrameHead head;
    Array family;  // 0x2C
    int32_t u;     // 0x40
    int32_t g1;    // 0x44: not read
    int32_t g2;    // 0x48: not read
    int32_t c1;    // 0x4C: conversion flags
    int32_t c2;    // 0x50
    int32_t w;     // 0x54
    int32_t fw;    // 0x58
};
static_assert(offsetof(Mode2AdderFrame, c1) == 0x4C && offsetof(Mode2AdderFrame, fw) == 0x58);

// The dispatcher's and the full latency's arguments.
struct DispatchFrame {
    FrameHead head;
    Array family;                     // 0x2C
    Array opcode;                     // 0x40: its range written (2 downto 0) by the dispatcher
    int32_t operand1_width;           // 0x54
    int32_t operand1_fraction_width;  // 0x58
    int32_t operand2_width;           // 0x5C: not read
    int32_t operand2_fraction_width;  // 0x60: not read
    int32_t operand3_width;           // 0x64: not read
    int32_t operand3_fraction_width;  // 0x68: not read
    int32_t result_width;             // 0x6C
    int32_t result_fraction_width;    // 0x70
    int32_t implementation_mode;      // 0x74
    int32_t usage_level;              // 0x78
    int32_t exp_select;               // 0x7C
    int32_t spare_word;               // 0x80: not read
    int32_t acc_param_2;              // 0x84: the accumulator's input MSB
    int32_t acc_param_1;              // 0x88: its accumulator MSB
    int32_t acc_param_3;              // 0x8C: its LSB
    int32_t flow_mode;                // 0x90
    int32_t flag[18];                 // 0x94 + 4(k - 1)
    int32_t requested_latency;        // 0xDC
    int32_t lat;                      // local: the datapath latency
};
static_assert(offsetof(DispatchFrame, opcode) == 0x40);
static_assert(offsetof(DispatchFrame, operand1_width) == 0x54);
static_assert(offsetof(DispatchFrame, result_width) == 0x6C);
static_assert(offsetof(DispatchFrame, exp_select) == 0x7C);
static_assert(offsetof(DispatchFrame, acc_param_2) == 0x84);
static_assert(offsetof(DispatchFrame, flow_mode) == 0x90);
static_assert(offsetof(DispatchFrame, flag) == 0x94);
static_assert(offsetof(DispatchFrame, requested_latency) == 0xDC);

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(uint8_t, FP_SLICE_ADDER);
VELTA_IP_FUNCTION(int32_t, FP_ADDSUB_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_FW_PLUS_FOUR);
VELTA_IP_FUNCTION(int32_t, FP_FW_PLUS_FOUR_B);
VELTA_IP_FUNCTION(void*, FP_MODE2_ADDER);
VELTA_IP_FUNCTION(int32_t, FP_LATENCY_DISPATCH);
VELTA_IP_FUNCTION(int32_t, FP_FLOW_ADJUSTMENT);
VELTA_IP_FUNCTION(int32_t, FP_FULL_LATENCY);
