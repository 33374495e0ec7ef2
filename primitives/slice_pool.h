// The literal-pool entries of one variant of the multiply-accumulate slice,
// in the order they lie in the pool (the order of the processes that read
// them). Each process holds its own copy of the settings and literals it
// compares, so a setting appears once per process that tests it.
//
// A variant's entry <role> is the design description's literal
// slice_<variant name>_<role>; primitives/description.cpp fills it and the
// library reaches it through VELTA_SLICE_POOL_TRAITS.
#pragma once

#define VELTA_SLICE_POOL(X, A)                                                                          \
    /* time-zero process */                                                                             \
    X(A, settings_error_text)                                                                           \
    /* operand sources and registers */                                                                 \
    X(A, a_source_setting) X(A, a_source_literal)                                                       \
    X(A, a_reg1_set) X(A, a_reg2_set) X(A, a_reg1_reset) X(A, a_reg2_reset)                             \
    X(A, a_gate_constant)                                                                               \
    X(A, b_source_setting) X(A, b_source_literal)                                                       \
    X(A, b_reg1_set) X(A, b_reg2_set) X(A, b_reg1_reset) X(A, b_reg2_reset)                             \
    X(A, c_reg_set) X(A, c_reg_reset)                                                                   \
    X(A, d_reg_set) X(A, d_reg_reset)                                                                   \
    X(A, d_gate_constant)                                                                               \
    X(A, preadd_reg_set) X(A, preadd_reg_reset)                                                         \
    X(A, in_mode_reg_set) X(A, in_mode_reg_reset)                                                       \
    /* multiplier and product */                                                                        \
    X(A, mult_use_setting) X(A, mult_off_literal)                                                       \
    X(A, mult_segment_setting) X(A, mult_two_literal) X(A, mult_four_literal)                           \
    X(A, product_off_constant)                                                                          \
    X(A, product_reg_set) X(A, product_reg_reset)                                                       \
    X(A, product_select_literal) X(A, product_constant)                                                 \
    X(A, op_mode_reg_set) X(A, op_mode_reg_reset)                                                       \
    /* adder inputs */                                                                                  \
    X(A, x_case1) X(A, x_case2) X(A, x_case3) X(A, x_case4)                                             \
    X(A, x_constant1) X(A, x_use_setting) X(A, x_use_literal) X(A, x_constant4) X(A, x_warning_text)   \
    X(A, extend_literal) X(A, extend_constant)                                                          \
    X(A, y_case1) X(A, y_case2) X(A, y_case3) X(A, y_case4) X(A, y_constant)                            \
    X(A, z_case1) X(A, z_case2) X(A, z_case3) X(A, z_case4)                                             \
    X(A, z_case5) X(A, z_case6) X(A, z_case7) X(A, z_case8) X(A, z_constant)                            \
    X(A, alu_mode_reg_set) X(A, alu_mode_reg_reset)                                                     \
    X(A, carry_select_reg_set) X(A, carry_select_reg_reset)                                             \
    /* cascade warnings and carry source */                                                             \
    X(A, warn_select_literal) X(A, warn_op_mode_literal) X(A, warn_text1)                               \
    X(A, warn_multiply_literal) X(A, warn_text2) X(A, warn_text3)                                       \
    X(A, carry_case1) X(A, carry_case2) X(A, carry_case3) X(A, carry_case4)                             \
    X(A, carry_case5) X(A, carry_case6) X(A, carry_case7) X(A, carry_case8)                             \
    /* ALU front end and segment links */                                                               \
    X(A, carry_vector_constant)                                                                         \
    X(A, segment_link1_setting) X(A, segment_link1_four)                                                \
    X(A, carry_link1_setting) X(A, carry_link1_four)                                                    \
    X(A, segment_link2_setting) X(A, segment_link2_two) X(A, segment_link2_four)                        \
    X(A, carry_link2_setting) X(A, carry_link2_two) X(A, carry_link2_four)                              \
    X(A, segment_link3_setting) X(A, segment_link3_four)                                                \
    X(A, carry_link3_setting) X(A, carry_link3_four)                                                    \
    /* carry-out checks, bit 3 first */                                                                 \
    X(A, check3_op_literal) X(A, check3_alu_literal)                                                    \
    X(A, check2_op_literal) X(A, check2_alu_literal) X(A, check2_setting) X(A, check2_four)             \
    X(A, check1_op_literal) X(A, check1_alu_literal) X(A, check1_setting) X(A, check1_two)              \
    X(A, check1_four)                                                                                   \
    X(A, check0_op_literal) X(A, check0_alu_literal) X(A, check0_setting) X(A, check0_four)             \
    /* result group */                                                                                  \
    X(A, auto_reset_setting) X(A, auto_reset_match_literal) X(A, auto_reset_mismatch_literal)           \
    X(A, carry_out_reg_set) X(A, carry_out_reg_reset)                                                   \
    X(A, multsign_literal)                                                                              \
    X(A, result_reg_set) X(A, result_reg_reset)                                                         \
    /* pattern detection */                                                                             \
    X(A, pattern_source_setting) X(A, pattern_source_literal) X(A, pattern_setting)                     \
    X(A, mask_source_setting) X(A, mask_literal) X(A, mask_third_literal)                               \
    X(A, mask_round1_literal) X(A, mask_round2_literal) X(A, mask_setting)                              \
    X(A, detect_use_setting) X(A, detect_use_literal)                                                   \
    /* mode legality check */                                                                           \
    X(A, check_selector1) X(A, check_selector2) X(A, check_selector3) X(A, check_shortcut)              \
    X(A, check_combined_table)                                                                          \
    X(A, check_combined_text1) X(A, check_combined_text2) X(A, check_combined_text3)                    \
    X(A, check_combined_text4)                                                                          \
    X(A, check_op_mode_table)                                                                           \
    X(A, check_op_mode_text1) X(A, check_op_mode_text2) X(A, check_op_mode_text3)                       \
    /* the check's two warning procedures */                                                            \
    X(A, illegal_combined_text1) X(A, illegal_combined_text2) X(A, illegal_combined_text3)              \
    X(A, illegal_combined_text4)                                                                        \
    X(A, illegal_op_mode_text1) X(A, illegal_op_mode_text2) X(A, illegal_op_mode_text3)                 \
    /* output values */                                                                                 \
    X(A, auto_reset_carry_out_constant)

// Two members per entry of a variant's pool, from the generated layout
// header's literal names: <role>, its image offset, and <role>_size, its
// bytes. Expands inside a struct.
#define VELTA_SLICE_POOL_MEMBER(hash, role)                                      \
    static constexpr uint32_t role = ::layout::literals::slice_##hash##_##role; \
    static constexpr uint32_t role##_size = ::layout::literal_size::slice_##hash##_##role;
// Expands, inside a struct, to two static constexpr uint32_t members for every role. hash must be
// a bare token rather than the string slice_hash returns, because it is pasted into the names. For
// example, a token h with role a_reg1_set gives members a_reg1_set =
// ::layout::literals::slice_h_a_reg1_set and a_reg1_set_size =
// ::layout::literal_size::slice_h_a_reg1_set. Each such literal must exist in both namespaces or
// the struct fails to compile. The includer must already declare uint32_t and both layout
// namespaces, because this header includes neither.
#define VELTA_SLICE_POOL_TRAITS(hash) VELTA_SLICE_POOL(VELTA_SLICE_POOL_MEMBER, hash)
