// The export numbers of the primitive cells in the floating-point builds,
// as fkern_a numbers them. The design descriptions name every export from
// these through the builds' number map (frame/fkern_numbers.h: the cells of
// the add/subtract cores two lower in fkern_b and five in fkern_c, those of
// the conversion core three lower in fkern_c, those of the lanes seven lower
// in fkern_c; fkern_c's subprograms two lower), and the libraries take the
// names from the generated exports.h, so every number is written once.
#pragma once


// Every process of the multiply-accumulate slice in process order. A
// variant numbers them consecutively from its first process
// (VELTA_SLICE_SUBPROGRAMS).
#define VELTA_SLICE_PROCESSES(X) \
    X(in_a) \
    X(in_a_cascade) \
    X(in_alu_mode) \
    X(in_b) \
    X(in_b_cascade) \
    X(in_c) \
    X(in_carry_cascade) \
    X(in_carry) \
    X(in_carry_select) \
    X(in_ce_a1) \
    X(in_ce_a2) \
    X(in_ce_preadd) \
    X(in_ce_alu_mode) \
    X(in_ce_b1) \
    X(in_ce_b2) \
    X(in_ce_c) \
    X(in_ce_carry) \
    X(in_ce_ctrl) \
    X(in_ce_d) \
    X(in_ce_in_mode) \
    X(in_ce_product) \
    X(in_ce_result) \
    X(in_clk) \
    X(in_d) \
    X(in_in_mode) \
    X(in_multsign) \
    X(in_op_mode) \
    X(in_result_cascade) \
    X(in_rst_a) \
    X(in_rst_carry) \
    X(in_rst_alu_mode) \
    X(in_rst_b) \
    X(in_rst_c) \
    X(in_rst_ctrl) \
    X(in_rst_d) \
    X(in_rst_in_mode) \
    X(in_rst_product) \
    X(in_rst_result) \
    X(copy_gsr) \
    X(time_zero) \
    X(select_a_source) \
    X(a_registers) \
    X(a_bypass) \
    X(a_cascade) \
    X(a_select) \
    X(select_b_source) \
    X(b_registers) \
    X(b_bypass) \
    X(b_cascade) \
    X(mult_b_select) \
    X(c_register) \
    X(c_bypass) \
    X(d_register) \
    X(d_bypass) \
    X(d_gate) \
    X(preadd) \
    X(preadd_register) \
    X(preadd_bypass) \
    X(mult_a_select) \
    X(in_mode_register) \
    X(in_mode_bypass) \
    X(multiplier) \
    X(product_register) \
    X(product_select) \
    X(op_mode_register) \
    X(op_mode_bypass) \
    X(x_mux) \
    X(multsign_extend) \
    X(y_mux) \
    X(z_mux) \
    X(alu_mode_register) \
    X(alu_mode_bypass) \
    X(carry_select_register) \
    X(carry_select_bypass) \
    X(cascade_warnings) \
    X(carry_in_register) \
    X(carry_in_bypass) \
    X(multsign_carry_register) \
    X(multsign_carry_bypass) \
    X(carry_source) \
    X(gate_carry_in) \
    X(alu_front) \
    X(segment0) \
    X(seg0_term1) \
    X(seg0_term2) \
    X(seg0_carry) \
    X(seg0_carry_out) \
    X(link_segment1) \
    X(link_carry1) \
    X(segment1) \
    X(seg1_term1) \
    X(seg1_term2) \
    X(seg1_carry) \
    X(seg1_carry_out) \
    X(link_segment2) \
    X(link_carry2) \
    X(segment2) \
    X(seg2_term1) \
    X(seg2_term2) \
    X(seg2_carry) \
    X(seg2_carry_out) \
    X(link_segment3) \
    X(link_carry3) \
    X(segment3) \
    X(segment3_carry) \
    X(seg3_carry_out) \
    X(carry_cascade) \
    X(segment3_top) \
    X(compose) \
    X(carry_out_check3) \
    X(carry_out_check2) \
    X(carry_out_check1) \
    X(carry_out_check0) \
    X(auto_reset_flag) \
    X(carry_out_registers) \
    X(carry_out_bypass) \
    X(carry_output_value) \
    X(carry_cascade_bypass) \
    X(multsign_select) \
    X(multsign_bypass) \
    X(result_registers) \
    X(result_bypass) \
    X(pattern_source) \
    X(mask_source) \
    X(detect_patterns) \
    X(pattern_registers) \
    X(overflow_flags) \
    X(mode_check) \
    X(output_values) \
    X(output_drive)

// The slice variants, in the order of velta::prim::image::kSliceVariants:
// the variant, its name, the region of the design it lies in, the number of
// its first process, then those of its X-check function, the warning
// procedure of the combined check and the warning procedure of the
// operation-mode check.
#define VELTA_SLICE_SUBPROGRAMS(X)                             \
    X(AddSubFirst, c2775ebf, AddSub, 1446, 352, 353, 354)      \
    X(AddSubSecond, 697ad8c2, AddSub, 1966, 429, 430, 431)     \
    X(LaneLow, 5c669fd9, Lane, 5385, 824, 825, 826)            \
    X(LaneHigh, 1a36799a, Lane, 5611, 849, 850, 851)           \
    X(LaneAdder, 64d7620d, Lane, 6284, 926, 927, 928)

// The processes of the small cells: unit, label, number, region.
#define VELTA_CELL_PROCESSES(X)                          \
    X(carry_mux, select_carry, 435, Conversion)          \
    X(carry_xor, xor_carry, 1278, AddSub)                \
    X(flip_flop, copy_gsr, 2159, AddSub)                 \
    X(flip_flop, drive_output, 2160, AddSub)             \
    X(flip_flop, state_register, 2161, AddSub)           \
    X(lut_a20a093c, lookup, 1765, AddSub)                \
    X(lut_c5c89c2c, lookup, 1770, AddSub)

// The architecture functions of each lookup-table variant: its name, then
// the numbers of the 8-to-1 multiplexer, the 4-to-1 multiplexer and its
// second copy.
#define VELTA_LUT_SUBPROGRAMS(X) \
    X(a20a093c, 369, 370, 371)   \
    X(c5c89c2c, 372, 373, 374)

// The primitive-library package's functions (vector to integer, vector to
// string, edge test with inversion) under their names in the build: package
// subprograms, which the libraries name directly.
#define VELTA_PRIM_PACKAGE_SUB(a, b, c) \
    VELTA_FKERN_PICK(plover_p_c01846d0_sub_##a, plover_p_c01846d0_sub_##b, plover_p_c01846d0_sub_##c)
#define VELTA_PRIM_VECTOR_TO_INTEGER VELTA_PRIM_PACKAGE_SUB(349, 349, 347)
#define VELTA_PRIM_VECTOR_TO_STRING VELTA_PRIM_PACKAGE_SUB(350, 350, 348)
#define VELTA_PRIM_EDGE_WITH_INVERSION VELTA_PRIM_PACKAGE_SUB(351, 351, 349)
