// The record offsets of the primitive cells that the cells' processes, the
// kernel and the image share: every slot, variable and process object whose
// place in an instance record is fixed, checked against the generated layout
// of each cell (and of every slice variant) at compile time.
#pragma once

#include "layout.h"

namespace velta::prim {

// The slice record, the same for all five variants.
#define VELTA_SLICE_RECORD_CHECKS(U)                                                              \
    static_assert(U::slot::a_cascade_out == 0x20);                                           \
    static_assert(U::slot::b_cascade_out == 0x40);                                           \
    static_assert(U::slot::carry_cascade_out == 0x60);                                       \
    static_assert(U::slot::carry_out == 0x90);                                               \
    static_assert(U::slot::multsign_cascade_out == 0xB0);                                    \
    static_assert(U::slot::overflow == 0xE0);                                                \
    static_assert(U::slot::result == 0x110);                                                 \
    static_assert(U::slot::pattern_b_detect == 0x130);                                       \
    static_assert(U::slot::pattern_detect == 0x160);                                         \
    static_assert(U::slot::result_cascade_out == 0x190);                                     \
    static_assert(U::slot::underflow == 0x1B0);                                              \
    static_assert(U::slot::a_in == 0x1E0);                                                   \
    static_assert(U::slot::a_cascade_in == 0x200);                                           \
    static_assert(U::slot::alu_mode == 0x220);                                               \
    static_assert(U::slot::b_in == 0x240);                                                   \
    static_assert(U::slot::b_cascade_in == 0x260);                                           \
    static_assert(U::slot::c_in == 0x280);                                                   \
    static_assert(U::slot::carry_cascade_in == 0x2A0);                                       \
    static_assert(U::slot::carry_in == 0x2D0);                                               \
    static_assert(U::slot::carry_in_select == 0x300);                                        \
    static_assert(U::slot::ce_a1 == 0x320);                                                  \
    static_assert(U::slot::ce_a2 == 0x350);                                                  \
    static_assert(U::slot::ce_preadd == 0x380);                                              \
    static_assert(U::slot::ce_alu_mode == 0x3B0);                                            \
    static_assert(U::slot::ce_b1 == 0x3E0);                                                  \
    static_assert(U::slot::ce_b2 == 0x410);                                                  \
    static_assert(U::slot::ce_c == 0x440);                                                   \
    static_assert(U::slot::ce_carry_in == 0x470);                                            \
    static_assert(U::slot::ce_ctrl == 0x4A0);                                                \
    static_assert(U::slot::ce_d == 0x4D0);                                                   \
    static_assert(U::slot::ce_in_mode == 0x500);                                             \
    static_assert(U::slot::ce_product == 0x530);                                             \
    static_assert(U::slot::ce_result == 0x560);                                              \
    static_assert(U::slot::clk == 0x590);                                                    \
    static_assert(U::slot::d_in == 0x5C0);                                                   \
    static_assert(U::slot::in_mode == 0x5E0);                                                \
    static_assert(U::slot::multsign_cascade_in == 0x600);                                    \
    static_assert(U::slot::op_mode == 0x630);                                                \
    static_assert(U::slot::result_cascade_in == 0x650);                                      \
    static_assert(U::slot::rst_a == 0x670);                                                  \
    static_assert(U::slot::rst_carry == 0x6A0);                                              \
    static_assert(U::slot::rst_alu_mode == 0x6D0);                                           \
    static_assert(U::slot::rst_b == 0x700);                                                  \
    static_assert(U::slot::rst_c == 0x730);                                                  \
    static_assert(U::slot::rst_ctrl == 0x760);                                               \
    static_assert(U::slot::rst_d == 0x790);                                                  \
    static_assert(U::slot::rst_in_mode == 0x7C0);                                            \
    static_assert(U::slot::rst_product == 0x7F0);                                            \
    static_assert(U::slot::rst_result == 0x820);                                             \
    static_assert(U::slot::alu_mode_inversion == 0x850);                                     \
    static_assert(U::slot::carry_in_inversion == 0x870);                                     \
    static_assert(U::slot::clock_inversion == 0x8A0);                                        \
    static_assert(U::slot::in_mode_inversion == 0x8D0);                                      \
    static_assert(U::slot::op_mode_inversion == 0x8F0);                                      \
    static_assert(U::slot::a_copy == 0xF80);                                                 \
    static_assert(U::slot::a_cascade_copy == 0xFA0);                                         \
    static_assert(U::slot::alu_mode_copy == 0xFC0);                                          \
    static_assert(U::slot::b_copy == 0xFE0);                                                 \
    static_assert(U::slot::b_cascade_copy == 0x1000);                                        \
    static_assert(U::slot::c_copy == 0x1020);                                                \
    static_assert(U::slot::carry_cascade_copy == 0x1040);                                    \
    static_assert(U::slot::carry_in_copy == 0x1070);                                         \
    static_assert(U::slot::carry_select_copy == 0x10A0);                                     \
    static_assert(U::slot::ce_a1_copy == 0x10C0);                                            \
    static_assert(U::slot::ce_result_copy == 0x1300);                                        \
    static_assert(U::slot::clk_internal == 0x1330);                                          \
    static_assert(U::slot::d_copy == 0x1360);                                                \
    static_assert(U::slot::in_mode_copy == 0x1380);                                          \
    static_assert(U::slot::gsr_copy == 0x13A0);                                              \
    static_assert(U::slot::multsign_copy == 0x13D0);                                         \
    static_assert(U::slot::op_mode_copy == 0x1400);                                          \
    static_assert(U::slot::result_cascade_copy == 0x1420);                                   \
    static_assert(U::slot::rst_a_copy == 0x1440);                                            \
    static_assert(U::slot::rst_result_copy == 0x15F0);                                       \
    static_assert(U::slot::a_cascade_out_int == 0x1620);                                     \
    static_assert(U::slot::b_cascade_out_int == 0x1640);                                     \
    static_assert(U::slot::carry_cascade_out_int == 0x1660);                                 \
    static_assert(U::slot::carry_out_int == 0x1690);                                         \
    static_assert(U::slot::overflow_int == 0x16B0);                                          \
    static_assert(U::slot::result_int == 0x16E0);                                            \
    static_assert(U::slot::pattern_b_detect_int == 0x1700);                                  \
    static_assert(U::slot::pattern_detect_int == 0x1730);                                    \
    static_assert(U::slot::result_cascade_out_int == 0x1760);                                \
    static_assert(U::slot::underflow_int == 0x1780);                                         \
    static_assert(U::slot::multsign_cascade_out_int == 0x17B0);                              \
    static_assert(U::slot::a_source == 0x17E0);                                              \
    static_assert(U::slot::a_reg1 == 0x1800);                                                \
    static_assert(U::slot::a_reg2 == 0x1820);                                                \
    static_assert(U::slot::a_eff == 0x1840);                                                 \
    static_assert(U::slot::a_cascade_value == 0x1860);                                       \
    static_assert(U::slot::b_source == 0x1880);                                              \
    static_assert(U::slot::b_reg1 == 0x18A0);                                                \
    static_assert(U::slot::b_reg2 == 0x18C0);                                                \
    static_assert(U::slot::b_eff == 0x18E0);                                                 \
    static_assert(U::slot::b_cascade_value == 0x1900);                                       \
    static_assert(U::slot::c_reg == 0x1920);                                                 \
    static_assert(U::slot::c_eff == 0x1940);                                                 \
    static_assert(U::slot::d_eff == 0x1980);                                                 \
    static_assert(U::slot::d_reg == 0x19A0);                                                 \
    static_assert(U::slot::in_mode_eff == 0x19C0);                                           \
    static_assert(U::slot::in_mode_reg == 0x19E0);                                           \
    static_assert(U::slot::d_gated == 0x1A00);                                               \
    static_assert(U::slot::a_selected == 0x1A20);                                            \
    static_assert(U::slot::preadd_sum == 0x1A40);                                            \
    static_assert(U::slot::mult_a == 0x1A60);                                                \
    static_assert(U::slot::preadd_reg == 0x1A80);                                            \
    static_assert(U::slot::preadd_eff == 0x1AA0);                                            \
    static_assert(U::slot::mult_b == 0x1AC0);                                                \
    static_assert(U::slot::product == 0x1AE0);                                               \
    static_assert(U::slot::product_reg == 0x1B00);                                           \
    static_assert(U::slot::product_eff == 0x1B20);                                           \
    static_assert(U::slot::op_mode_reg == 0x1B40);                                           \
    static_assert(U::slot::op_mode_eff == 0x1B60);                                           \
    static_assert(U::slot::x_input == 0x1B80);                                               \
    static_assert(U::slot::y_input == 0x1BA0);                                               \
    static_assert(U::slot::z_input == 0x1BC0);                                               \
    static_assert(U::slot::carry_select_reg == 0x1BE0);                                      \
    static_assert(U::slot::carry_select_eff == 0x1C00);                                      \
    static_assert(U::slot::carry_in_reg == 0x1C20);                                          \
    static_assert(U::slot::carry_in_eff == 0x1C50);                                          \
    static_assert(U::slot::multsign_carry_reg == 0x1C80);                                    \
    static_assert(U::slot::multsign_carry_eff == 0x1CB0);                                    \
    static_assert(U::slot::adder_carry_in == 0x1CE0);                                        \
    static_assert(U::slot::result_reg == 0x1D10);                                            \
    static_assert(U::slot::result_eff == 0x1D30);                                            \
    static_assert(U::slot::mode_invalid == 0x1D90);                                          \
    static_assert(U::slot::mode_valid == 0x1E20);                                            \
    static_assert(U::slot::second_valid == 0x1E50);                                          \
    static_assert(U::slot::alu_mode_reg == 0x1EB0);                                          \
    static_assert(U::slot::alu_mode_eff == 0x1ED0);                                          \
    static_assert(U::slot::carry_cascade_value == 0x1EF0);                                   \
    static_assert(U::slot::carry_cascade_reg == 0x1F20);                                     \
    static_assert(U::slot::carry_cascade_eff == 0x1F50);                                     \
    static_assert(U::slot::segment_carry_out == 0x1F80);                                     \
    static_assert(U::slot::carry_out_vector == 0x1FA0);                                      \
    static_assert(U::slot::carry_out_reg == 0x1FC0);                                         \
    static_assert(U::slot::carry_out_eff == 0x1FE0);                                         \
    static_assert(U::slot::carry_out_value == 0x2000);                                       \
    static_assert(U::slot::overflow_value == 0x2020);                                        \
    static_assert(U::slot::pattern_b_match == 0x2050);                                       \
    static_assert(U::slot::pattern_b_reg == 0x2080);                                         \
    static_assert(U::slot::pattern_b_reg_prev == 0x20B0);                                    \
    static_assert(U::slot::pattern_match == 0x20E0);                                         \
    static_assert(U::slot::pattern_reg == 0x2110);                                           \
    static_assert(U::slot::pattern_reg_prev == 0x2140);                                      \
    static_assert(U::slot::underflow_value == 0x2170);                                       \
    static_assert(U::slot::warning_flag1 == 0x21A0);                                         \
    static_assert(U::slot::warning_flag2 == 0x21D0);                                         \
    static_assert(U::slot::alu_result == 0x2200);                                            \
    static_assert(U::slot::detect_operand1 == 0x2220);                                       \
    static_assert(U::slot::detect_operand2 == 0x2240);                                       \
    static_assert(U::slot::product_sign_reg == 0x2260);                                      \
    static_assert(U::slot::multsign_eff == 0x2290);                                          \
    static_assert(U::slot::multsign_value == 0x22C0);                                        \
    static_assert(U::slot::mode_code == 0x22F0);                                             \
    static_assert(U::slot::check_enable == 0x2320);                                          \
    static_assert(U::slot::multsign_extension == 0x2350);                                    \
    static_assert(U::slot::selected_carry == 0x2370);                                        \
    static_assert(U::slot::auto_reset == 0x23A0);                                            \
    static_assert(U::slot::pattern == 0x23D0);                                               \
    static_assert(U::slot::mask == 0x23F0);                                                  \
    static_assert(U::slot::carry_vector == 0x2410);                                          \
    static_assert(U::slot::sum_vector == 0x2430);                                            \
    static_assert(U::slot::segment_sum0 == 0x2450);                                          \
    static_assert(U::slot::segment_sum1 == 0x2470);                                          \
    static_assert(U::slot::segment_sum2 == 0x2490);                                          \
    static_assert(U::slot::segment_sum3 == 0x24B0);                                          \
    static_assert(U::slot::seg0_carry_sum == 0x24D0);                                        \
    static_assert(U::slot::seg0_carry_term1 == 0x24F0);                                      \
    static_assert(U::slot::seg0_carry_term2 == 0x2510);                                      \
    static_assert(U::slot::seg1_carry_sum == 0x2530);                                        \
    static_assert(U::slot::seg1_carry_term1 == 0x2550);                                      \
    static_assert(U::slot::seg1_carry_term2 == 0x2570);                                      \
    static_assert(U::slot::seg2_carry_sum == 0x2590);                                        \
    static_assert(U::slot::seg2_carry_term1 == 0x25B0);                                      \
    static_assert(U::slot::seg2_carry_term2 == 0x25D0);                                      \
    static_assert(U::slot::seg3_carry == 0x25F0);                                            \
    static_assert(U::slot::seg3_top == 0x2650);                                              \
    static_assert(U::slot::carry_link1 == 0x26B0);                                           \
    static_assert(U::slot::carry_link2 == 0x26E0);                                           \
    static_assert(U::slot::carry_link3 == 0x2710);                                           \
    static_assert(U::slot::segment_link1 == 0x2740);                                         \
    static_assert(U::slot::segment_link2 == 0x2770);                                         \
    static_assert(U::slot::segment_link3 == 0x27A0);                                         \
    static_assert(U::field::settings_error == 0x2A90);                                       \
    static_assert(U::field::majority == 0x2A91);                                             \
    static_assert(U::field::xor_vector == 0x2AD4);                                           \
    static_assert(U::field::x_flag == 0x2B14);                                               \
    static_assert(U::field::detect_vector1 == 0x2B15);                                       \
    static_assert(U::field::detect_vector2 == 0x2B58);                                       \
    static_assert(U::field::history == 0x2B98);                                              \
    static_assert(U::field::check_line == 0x2B9C);                                           \
    static_assert(U::field::armed == 0x2BC8);                                                \
    static_assert(U::field::valid == 0x2BC9);                                                \
    static_assert(U::field::combined_mode == 0x2BCA);                                        \
    static_assert(U::field::spare_line + 0x138 == U::field::check_line);                   \
    static_assert(U::process::in_a == 0x2BE4);                                             \
    static_assert(U::process::mode_check == 0x63CC);                                       \
    static_assert(U::buffer::mode_check::mode_invalid == 0x641C);                          \
    static_assert(U::buffer::mode_check::mode_code == 0x6430);                             \
    static_assert(U::buffer::mode_check::mode_valid == 0x6444);                            \
    static_assert(U::kSize == ::layout::units::slice_c2775ebf::kSize);

namespace record_checks {
namespace slice_c2775ebf = ::layout::units::slice_c2775ebf;
namespace slice_697ad8c2 = ::layout::units::slice_697ad8c2;
namespace slice_5c669fd9 = ::layout::units::slice_5c669fd9;
namespace slice_1a36799a = ::layout::units::slice_1a36799a;
namespace slice_64d7620d = ::layout::units::slice_64d7620d;
// Runs the checks for the variant that heads VELTA_SLICE_SUBPROGRAMS; the four lines below follow
// that table's order. Each assertion is resolved at compile time, so a regenerated layout that
// shifts any listed slot, field, process object or buffer stops the build. The closing kSize check
// compares this unit with itself and holds trivially here; for the other four it forces every
// slice record to this one's size. The spare_line check pins only a distance: with check_line at
// 0x2B9C, spare_line must sit at 0x2A64.
VELTA_SLICE_RECORD_CHECKS(slice_c2775ebf)
VELTA_SLICE_RECORD_CHECKS(slice_697ad8c2)
VELTA_SLICE_RECORD_CHECKS(slice_5c669fd9)
VELTA_SLICE_RECORD_CHECKS(slice_1a36799a)
VELTA_SLICE_RECORD_CHECKS(slice_64d7620d)
#undef VELTA_SLICE_RECORD_CHECKS

// The lookup table, the same for both variants.
#define VELTA_LUT_RECORD_CHECKS(U)                     \
    static_assert(U::slot::output == 0x20);            \
    static_assert(U::slot::address0 == 0x50);          \
    static_assert(U::slot::address1 == 0x80);          \
    static_assert(U::slot::address2 == 0xB0);          \
    static_assert(U::slot::address3 == 0xE0);          \
    static_assert(U::slot::address4 == 0x110);         \
    static_assert(U::field::address == 0x1A0);         \
    static_assert(U::process::lookup == 0x1B8);        \
    static_assert(U::buffer::lookup::output == 0x208);
namespace lut_a20a093c = ::layout::units::lut_a20a093c;
namespace lut_c5c89c2c = ::layout::units::lut_c5c89c2c;
// Runs the lookup-table checks for both variants named in VELTA_LUT_SUBPROGRAMS and
// VELTA_CELL_PROCESSES. Unlike the slice macro, these assertions make no kSize comparison, so the
// two records agree only at the nine listed offsets. The five address slots step by 0x30 from 0x50
// to 0x110. The address field sits 0x90 beyond the last of them, at 0x1A0. The lookup process
// object lies 0x18 after that field, and its output buffer lies 0x50 after the process, at 0x208.
// The macro is undefined right after its second use, so its name does not reach files that include
// this header.
VELTA_LUT_RECORD_CHECKS(lut_a20a093c)
VELTA_LUT_RECORD_CHECKS(lut_c5c89c2c)
#undef VELTA_LUT_RECORD_CHECKS

namespace carry_mux = ::layout::units::carry_mux;
// Each small cell is checked through its layout alias, two offsets per assertion where they pair
// up. A failed assertion names the whole pair, so either offset may be the one that moved. As in
// every unit checked in this file, the first checked slot, here the output, is at 0x20, and the
// inputs step by 0x30 from it, carry_in coming first at 0x50.
static_assert(carry_mux::slot::output == 0x20 && carry_mux::slot::carry_in == 0x50);
// data_in and select continue the 0x30 steps at 0x80 and 0xB0. The select_carry process object
// begins one more step on, at 0xE0. A layout change that adds, drops or resizes a slot of this
// cell therefore moves these numbers and stops the build here or on the next line.
static_assert(carry_mux::slot::data_in == 0x80 && carry_mux::slot::select == 0xB0);
// select_carry is the cell's only checked process; VELTA_CELL_PROCESSES gives it the number 435 in
// the Conversion region. Its output buffer lies 0x50 past the process object (0x130 − 0xE0). That
// is the same gap these checks pin for the slice's mode_check (0x641C − 0x63CC), for the lookup
// process and for each flip-flop process. The slice's other two mode_check buffers follow at 0x14
// steps, 0x6430 and 0x6444.
static_assert(carry_mux::process::select_carry == 0xE0 && carry_mux::buffer::select_carry::output == 0x130);

namespace carry_xor = ::layout::units::carry_xor;
// carry_xor has two checked inputs after its output at 0x20. Its carry_in is at 0x50, the same
// offset as carry_in in carry_mux, and these two checks keep that agreement between the cells.
static_assert(carry_xor::slot::output == 0x20 && carry_xor::slot::carry_in == 0x50);
// second_in at 0x80 is the last slot. The process object follows one 0x30 step later, at 0xB0, one
// step earlier than in carry_mux, which has one more input.
static_assert(carry_xor::slot::second_in == 0x80);
// xor_carry, listed in VELTA_CELL_PROCESSES as number 1278 in the AddSub region, is the cell's
// only checked process. Its output buffer lies 0x50 past the process object, at 0x100.
static_assert(carry_xor::process::xor_carry == 0xB0 && carry_xor::buffer::xor_carry::output == 0x100);

namespace flip_flop = ::layout::units::flip_flop;
// The flip-flop's slots run from output at 0x20, in nine steps of 0x30, to gsr_copy at 0x1D0,
// which makes ten slots in all. clock follows output directly as the first input.
static_assert(flip_flop::slot::output == 0x20 && flip_flop::slot::clock == 0x50);
// clock_enable and data continue the 0x30 stride at 0x80 and 0xB0.
static_assert(flip_flop::slot::clock_enable == 0x80 && flip_flop::slot::data == 0xB0);
// reset and initial_value keep the same stride, at 0xE0 and 0x110.
static_assert(flip_flop::slot::reset == 0xE0 && flip_flop::slot::initial_value == 0x110);
// The three inversion slots come after clock, clock_enable, data, reset and initial_value.
// clock_inversion starts them at 0x140, and data_inversion follows at 0x170.
static_assert(flip_flop::slot::clock_inversion == 0x140 && flip_flop::slot::data_inversion == 0x170);
// reset_inversion at 0x1A0 closes the inversion slots. gsr_copy at 0x1D0 is the slot that
// copy_gsr's buffer is named after. The slice record also keeps a gsr_copy slot, at 0x13A0, next
// to a copy_gsr process of its own.
static_assert(flip_flop::slot::reset_inversion == 0x1A0 && flip_flop::slot::gsr_copy == 0x1D0);
// state is the only checked flip-flop slot that breaks the 0x30 stride. It lies 0x60 past
// gsr_copy, at 0x230, and the first process object begins 0x68 after it, at 0x298.
static_assert(flip_flop::slot::state == 0x230);
// The three flip-flop processes carry the consecutive numbers 2159, 2160 and 2161 in
// VELTA_CELL_PROCESSES. They lie 0x64 apart in the record, at 0x298, 0x2FC and 0x360. Each has one
// checked buffer 0x50 past its process object; copy_gsr's buffer, named for the gsr_copy slot, is
// at 0x2E8.
static_assert(flip_flop::process::copy_gsr == 0x298 && flip_flop::buffer::copy_gsr::gsr_copy == 0x2E8);
// drive_output follows copy_gsr by 0x64 (0x2FC − 0x298). Its buffer, named for the output slot,
// sits at 0x2FC + 0x50 = 0x34C.
static_assert(flip_flop::process::drive_output == 0x2FC && flip_flop::buffer::drive_output::output == 0x34C);
// state_register is the last checked object: its process is at 0x360 = 0x2FC + 0x64, and its
// buffer for the state slot is at 0x3B0, the highest offset checked for this cell. No kSize
// assertion is made for the flip-flop, carry_mux or carry_xor, so only the offsets listed for them
// are pinned.
static_assert(flip_flop::process::state_register == 0x360 && flip_flop::buffer::state_register::state == 0x3B0);
}  // namespace record_checks

}  // namespace velta::prim
