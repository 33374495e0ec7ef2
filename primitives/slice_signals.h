// The ports of the multiply-accumulate slice and the internal signals its
// input and output processes connect them to: one list that the design
// description lays out and the library's input and output processes follow.
#pragma once

// The 38 input processes in port order: label, input port, width, the copy
// the process drives, how it makes the copy (copy: unchanged; invert: xor
// with the inversion setting named last, which the plain copies leave unused).
#define VELTA_SLICE_INPUTS(X)                                                          \
    X(in_a, a_in, 30, a_copy, copy, none)                                              \
    X(in_a_cascade, a_cascade_in, 30, a_cascade_copy, copy, none)                      \
    X(in_alu_mode, alu_mode, 4, alu_mode_copy, invert, alu_mode_inversion)             \
    X(in_b, b_in, 18, b_copy, copy, none)                                              \
    X(in_b_cascade, b_cascade_in, 18, b_cascade_copy, copy, none)                      \
    X(in_c, c_in, 48, c_copy, copy, none)                                              \
    X(in_carry_cascade, carry_cascade_in, 1, carry_cascade_copy, copy, none)           \
    X(in_carry, carry_in, 1, carry_in_copy, invert, carry_in_inversion)                \
    X(in_carry_select, carry_in_select, 3, carry_select_copy, copy, none)              \
    X(in_ce_a1, ce_a1, 1, ce_a1_copy, copy, none)                                      \
    X(in_ce_a2, ce_a2, 1, ce_a2_copy, copy, none)                                      \
    X(in_ce_preadd, ce_preadd, 1, ce_preadd_copy, copy, none)                          \
    X(in_ce_alu_mode, ce_alu_mode, 1, ce_alu_mode_copy, copy, none)                    \
    X(in_ce_b1, ce_b1, 1, ce_b1_copy, copy, none)                                      \
    X(in_ce_b2, ce_b2, 1, ce_b2_copy, copy, none)                                      \
    X(in_ce_c, ce_c, 1, ce_c_copy, copy, none)                                         \
    X(in_ce_carry, ce_carry_in, 1, ce_carry_in_copy, copy, none)                       \
    X(in_ce_ctrl, ce_ctrl, 1, ce_ctrl_copy, copy, none)                                \
    X(in_ce_d, ce_d, 1, ce_d_copy, copy, none)                                         \
    X(in_ce_in_mode, ce_in_mode, 1, ce_in_mode_copy, copy, none)                       \
    X(in_ce_product, ce_product, 1, ce_product_copy, copy, none)                       \
    X(in_ce_result, ce_result, 1, ce_result_copy, copy, none)                          \
    X(in_clk, clk, 1, clk_internal, invert, clock_inversion)                           \
    X(in_d, d_in, 25, d_copy, copy, none)                                              \
    X(in_in_mode, in_mode, 5, in_mode_copy, invert, in_mode_inversion)                 \
    X(in_multsign, multsign_cascade_in, 1, multsign_copy, copy, none)                  \
    X(in_op_mode, op_mode, 7, op_mode_copy, invert, op_mode_inversion)                 \
    X(in_result_cascade, result_cascade_in, 48, result_cascade_copy, copy, none)       \
    X(in_rst_a, rst_a, 1, rst_a_copy, copy, none)                                      \
    X(in_rst_carry, rst_carry, 1, rst_carry_copy, copy, none)                          \
    X(in_rst_alu_mode, rst_alu_mode, 1, rst_alu_mode_copy, copy, none)                 \
    X(in_rst_b, rst_b, 1, rst_b_copy, copy, none)                                      \
    X(in_rst_c, rst_c, 1, rst_c_copy, copy, none)                                      \
    X(in_rst_ctrl, rst_ctrl, 1, rst_ctrl_copy, copy, none)                             \
    X(in_rst_d, rst_d, 1, rst_d_copy, copy, none)                                      \
    X(in_rst_in_mode, rst_in_mode, 1, rst_in_mode_copy, copy, none)                    \
    X(in_rst_product, rst_product, 1, rst_product_copy, copy, none)                    \
    X(in_rst_result, rst_result, 1, rst_result_copy, copy, none)

// The eleven output ports in port order: port, width.
#define VELTA_SLICE_OUTPUT_PORTS(X) \
    X(a_cascade_out, 30)            \
    X(b_cascade_out, 18)            \
    X(carry_cascade_out, 1)         \
    X(carry_out, 4)                 \
    X(multsign_cascade_out, 1)      \
    X(overflow, 1)                  \
    X(result, 48)                   \
    X(pattern_b_detect, 1)          \
    X(pattern_detect, 1)            \
    X(result_cascade_out, 48)       \
    X(underflow, 1)

// The internal outputs in slot order, which is the order the output drive
// schedules them in: internal value, the port it drives, width.
#define VELTA_SLICE_OUTPUT_DRIVES(X)                           \
    X(a_cascade_out_int, a_cascade_out, 30)                    \
    X(b_cascade_out_int, b_cascade_out, 18)                    \
    X(carry_cascade_out_int, carry_cascade_out, 1)             \
    X(carry_out_int, carry_out, 4)                             \
    X(overflow_int, overflow, 1)                               \
    X(result_int, result, 48)                                  \
    X(pattern_b_detect_int, pattern_b_detect, 1)               \
    X(pattern_detect_int, pattern_detect, 1)                   \
    X(result_cascade_out_int, result_cascade_out, 48)          \
    X(underflow_int, underflow, 1)                             \
    X(multsign_cascade_out_int, multsign_cascade_out, 1)
