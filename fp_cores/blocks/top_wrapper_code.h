// The process bodies of the operator top wrapper, and the macro that exports
// a variant's processes under its unit (fp_cores/blocks/top_wrapper.h):
//
//   VELTA_TOP_WRAPPER(lane_top_wrapper, Lane, 32, 0, 3)
//
// names the unit, its kind, its result width, the handshake's second integer
// and the operation flag whose code fills op_code(3..5) (0: op_field(3..5)).
#pragma once

#include "fp_cores/blocks/code.h"
#include "frame/procedure_call.h"
#include "ip_packages/channels.h"

// The compiled std_ulogic and of the floating-point builds.
VELTA_EXPORT uint8_t ieee_p_9a7ef1cb_sub_1(void* image, void* area, uint8_t* frame);

namespace velta::fp::code {

// a := b, one element or a whole vector of n.
inline void copy_signal(uint8_t* record, uint32_t from, uint32_t to, uint32_t buffer, uint32_t n) {
    // A width of one reads the source's single element with bit and drives it through assign1. Any
    // other width hands assign the source's element pointer and the count, so copy_a_valid (n = 1)
    // takes this branch and copy_a_data (n = 32) the other. n comes from the macro, not from the
    // signals, so it has to match both slots.
    if (n == 1) {
        assign1(record, to, buffer, bit(record, from));
    } else {
        // The source goes in as the pointer value returns, so the copy reads whatever the source
        // slot holds when the process runs.
        assign<Drive::Fast>(record, to, buffer, value(record, from), n);
    }
}

// all_valid := one and a_valid_i and b_valid_i and c_valid_i and op_valid_i,
// by four calls of the compiled std_ulogic and, or by the and table.
template <bool Calls>
inline void all_valid(uint8_t* image, uint8_t* record, const uint32_t (&operands)[5], uint32_t target, uint32_t buffer) {
    // The fold starts from operands[0], which VELTA_TW_ALL_VALID fills with the slot of one, and
    // ands in the other four in array order. With one = '1', a_valid_i = '1', b_valid_i = '0' and
    // the rest '1', the running value is '1', '1', '0', '0', '0'.
    uint8_t v = bit(record, operands[0]);
    for (int k = 1; k < 5; ++k) {
        // Calls is fixed per variant at compile time. The lane's wrapper passes true and takes one
        // compiled call per step. The conversion and both add/subtract variants pass false and
        // look each step up in the and table.
        if constexpr (Calls) {
            ieee::ScalarLogicFrame f;
            f.l = v;
            f.r = bit(record, operands[k]);
            // The frame carries the running value in l and the next operand in r. The call gets
            // the image and the ieee_std_logic_1164 package's area inside it, and its return value
            // becomes the left operand of the next step.
            v = ieee_p_9a7ef1cb_sub_1(image, image + layout::packages::ieee_std_logic_1164, reinterpret_cast<uint8_t*>(&f));
        } else {
            v = and_(image, v, bit(record, operands[k]));
        }
    }
    // Only the final and is written to the record, once, after all four steps; no intermediate
    // value is ever driven onto all_valid.
    assign1(record, target, buffer, v);
}

// op_code(3..5) := the operation code of one flag (1 .. 18) set, by the
// configuration package's function; its result is released after the copy.
template <int Flag, auto opcode>
inline void op_code_from_flag(uint8_t* image, uint8_t* record, uint32_t op_code, uint32_t buffer) {
    // Value-initialising the frame leaves every other flag and the result range at zero, so only
    // the chosen flag is set when the function runs.
    ip::fp_config::OpcodeFrame f{};
    // Flags count from 1 while the array counts from 0: the lane's flag 3 sets flags[2], and the
    // conversion wrapper's flag 9 sets flags[8].
    f.flags[Flag - 1] = 1;
    // The configuration function gets the image, the fp_config package's area and the frame. It
    // returns a pointer to the code's elements, and the pop below reads the result's length back
    // out of the frame.
    auto* code = static_cast<uint8_t*>(opcode(image, image + layout::packages::fp_config, reinterpret_cast<uint8_t*>(&f)));
    // Three elements are written from element 3 of op_code, its upper half. op_code_low drives
    // elements 0 to 2 from the unit's literal, so the two processes never drive the same element.
    assign<Drive::Fast>(record, op_code, buffer, code, 3, 3);
    // The release has to come after the copy, because code points into the result that is being
    // released.
    qel_dpop(static_cast<uint32_t>(f.result_range.length));
}

}  // namespace velta::fp::code

// Defines one process named label in unit u. It copies slot from into slot to, through the buffer
// that the label owns for to. n is the element count copy_signal branches on, so a one-element
// signal has to pass n = 1 to take the bit path.
#define VELTA_TW_COPY(u, label, from, to, n)                                                        \
    VELTA_PROCESS(u, label) {                                                                       \
        namespace U = layout::units::u;                                                             \
        ::velta::fp::code::copy_signal(record, U::slot::from, U::slot::to, U::buffer::label::to, n); \
    }
// Drives the constant '1' into a one-element slot and reads no signal. This matches the empty read
// lists describe_top_wrapper gives drive_c_ready, drive_one and the constant forms of
// drive_hs_enable, drive_b_ready and drive_op_ready.
#define VELTA_TW_CONST(u, label, to)                                                                \
    VELTA_PROCESS(u, label) {                                                                       \
        namespace U = layout::units::u;                                                             \
        ::velta::fp::code::assign1(record, U::slot::to, U::buffer::label::to, ::velta::SL_1);        \
    }

// The processes every variant has.
#define VELTA_TW_COMMON(u, width, handshake_second)                                                          \
    VELTA_TW_COPY(u, copy_a_valid, a_valid, a_valid_i, 1)                                                    \
    VELTA_TW_COPY(u, copy_a_data, a_data, a_data_i, 32)                                                      \
    VELTA_TW_COPY(u, copy_a_data_j, a_data, a_data_j, 32)                                                    \
    VELTA_TW_COPY(u, copy_a_aux, a_aux, a_aux_i, 1)                                                          \
    VELTA_TW_COPY(u, copy_a_mark, a_mark, a_mark_i, 1)                                                       \
    VELTA_TW_COPY(u, copy_b_data_j, b_data_i, b_data_j, 32)                                                  \
    VELTA_TW_COPY(u, copy_b_aux, b_aux_src, b_aux_i, 1)                                                      \
    VELTA_TW_COPY(u, copy_b_mark, b_mark_src, b_mark_i, 1)                                                   \
    VELTA_TW_COPY(u, copy_c_data, c_data_src, c_data_i, 32)                                                  \
    VELTA_TW_COPY(u, copy_c_aux, c_aux_src, c_aux_i, 1)                                                      \
    VELTA_TW_COPY(u, copy_c_mark, c_mark_src, c_mark_i, 1)                                                   \
    VELTA_TW_COPY(u, copy_op_data_i, op_data_src, op_data_i, 8)                                              \
    VELTA_TW_COPY(u, copy_op_aux, op_aux_src, op_aux_i, 1)                                                   \
    VELTA_TW_COPY(u, copy_op_mark, op_mark_src, op_mark_i, 1)                                                \
    VELTA_TW_COPY(u, copy_ready_all, one, ready_all, 1)                                                      \
    VELTA_TW_CONST(u, drive_c_ready, c_ready)                                                                \
    VELTA_TW_COPY(u, copy_all_valid_q, all_valid, all_valid_q, 1)                                            \
    VELTA_TW_CONST(u, drive_one, one)                                                                        \
    VELTA_TW_COPY(u, copy_a_opnd, a_data_j, a_opnd, 32)                                                      \
    VELTA_TW_COPY(u, copy_b_opnd, b_data_j, b_opnd, 32)                                                      \
    VELTA_TW_COPY(u, copy_c_opnd, c_data_i, c_opnd, 32)                                                      \
    VELTA_PROCESS(u, slice_op_field) {                                                                       \
        namespace U = layout::units::u;                                                                      \
        ::velta::fp::code::assign<::velta::fp::Drive::Fast>(record, U::slot::op_field,                       \
                                                            U::buffer::slice_op_field::op_field,             \
                                                            ::velta::fp::code::value(record, U::slot::op_data_i) + 2, 6); \
    }                                                                                                        \
    VELTA_TW_COPY(u, copy_r_valid_i, r_valid_core, r_valid_i, 1)                                             \
    VELTA_PROCESS(u, op_code_low) {                                                                          \
        namespace U = layout::units::u;                                                                      \
        ::velta::fp::code::assign<::velta::fp::Drive::Fast>(record, U::slot::op_code,                        \
                                                            U::buffer::op_code_low::op_code,                 \
                                                            image + layout::literals::u##_op_code_low, 3);   \
    }                                                                                                        \
    VELTA_TW_COPY(u, copy_r_chan_i, r_chan, r_chan_i, width)                                                 \
    VELTA_TW_COPY(u, copy_r_valid_j, r_valid_i, r_valid_j, 1)                                                \
    VELTA_TW_COPY(u, copy_r_valid, r_valid_j, r_valid, 1)                                                    \
    VELTA_TW_COPY(u, copy_r_data, r_data_u, r_data, width)                                                   \
    VELTA_TW_COPY(u, copy_r_aux, r_aux_u, r_aux, 1)                                                          \
    VELTA_TW_COPY(u, copy_r_mark, r_mark_u, r_mark, 1)                                                       \
    VELTA_TW_COPY(u, copy_a_ready, ready_all, a_ready, 1)                                                    \
    VELTA_PROCESS(u, handshake) {                                                                            \
        namespace U = layout::units::u;                                                                      \
        using namespace ::velta::proc;                                                                       \
        ProcedureCall<&FP_CONFIG_HANDSHAKE, layout::packages::fp_config, U::process::handshake,              \
                      sizeof(::velta::ip::channels::HandshakeFrame), integer(3), integer(handshake_second),   \
                      in_signal(U::slot::hs_enable), in_signal(U::slot::hs_spare), in_signal(U::slot::r_ready), \
                      in_signal(U::slot::r_valid_i), out_signal(U::slot::hs_ready, U::buffer::handshake::hs_ready), \
                      out_signal(U::slot::hs_valid, U::buffer::handshake::hs_valid)>::run(image, record);      \
    }                                                                                                        \
    VELTA_PROCESS(u, pack) {                                                                                 \
        namespace U = layout::units::u;                                                                      \
        using namespace ::velta::proc;                                                                       \
        ProcedureCall<&FP_CONFIG_PACK, layout::packages::fp_config, U::process::pack,                        \
                      sizeof(::velta::ip::channels::PackFrame), integer(width), integer(0), integer(0),       \
                      integer(width), integer(0), integer(0), integer(0), integer(0), integer(0), integer(0), \
                      in_signal(U::slot::r_data_core, downto(width - 1, 0)), in_signal(U::slot::side1),      \
                      in_signal(U::slot::side2), in_signal(U::slot::side3), in_signal(U::slot::side4),       \
                      in_signal(U::slot::side5), in_signal(U::slot::side6),                                  \
                      in_signal(U::slot::pack_ext, downto(-1, 0)),                                           \
                      out_signal(U::slot::r_chan, U::buffer::pack::r_chan, downto(width - 1, 0))>::run(image, record); \
    }                                                                                                        \
    VELTA_PROCESS(u, unpack) {                                                                               \
        namespace U = layout::units::u;                                                                      \
        using namespace ::velta::proc;                                                                       \
        ProcedureCall<&FP_CONFIG_UNPACK, layout::packages::fp_config, U::process::unpack,                    \
                      sizeof(::velta::ip::channels::UnpackFrame), integer(0), integer(8), integer(width),     \
                      integer(0), integer(0), integer(0), integer(0), integer(0), integer(0), integer(0),     \
                      integer(0), in_signal(U::slot::r_chan_i, downto(width - 1, 0)),                        \
                      out_signal(U::slot::r_data_u, U::buffer::unpack::r_data_u, downto(width - 1, 0)),      \
                      out_signal(U::slot::r_aux_u, U::buffer::unpack::r_aux_u, downto(0, 0)),                \
                      out_signal(U::slot::r_mark_u, U::buffer::unpack::r_mark_u)>::run(image, record);        \
    }

// The operand array is static constexpr, so the five slot numbers are fixed at compile time. Slot
// one comes first because all_valid starts its fold from operands[0]. calls chooses between the
// compiled-call path and the table path.
#define VELTA_TW_ALL_VALID(u, calls)                                                                   \
    VELTA_PROCESS(u, and_valid) {                                                                      \
        namespace U = layout::units::u;                                                                \
        static constexpr uint32_t operands[5] = {U::slot::one, U::slot::a_valid_i, U::slot::b_valid_i, \
                                                 U::slot::c_valid_i, U::slot::op_valid_i};              \
        ::velta::fp::code::all_valid<calls>(image, record, operands, U::slot::all_valid,                \
                                            U::buffer::and_valid::all_valid);                          \
    }

// Used by the lane, conversion and fixed add/subtract variants, whose op_code(3..5) comes from a
// constant flag. The add/subtract variant with an operation channel defines its own op_code_high
// instead, which copies three elements of op_field from element 3. That is the operation-flag-0
// case, whose process reads op_field.
#define VELTA_TW_OP_CODE_FROM_FLAG(u, flag)                                                                 \
    VELTA_PROCESS(u, op_code_high) {                                                                        \
        namespace U = layout::units::u;                                                                     \
        ::velta::fp::code::op_code_from_flag<flag, &FP_CONFIG_OPCODE>(image, record, U::slot::op_code,      \
                                                                      U::buffer::op_code_high::op_code);    \
    }

// The lane's operator top wrapper.
#define VELTA_TOP_WRAPPER_LANE(u, flag)                       \
    VELTA_TW_COMMON(u, 32, 0)                                 \
    VELTA_TW_CONST(u, drive_hs_enable, hs_enable)             \
    VELTA_TW_COPY(u, copy_b_valid, b_valid, b_valid_i, 1)     \
    VELTA_TW_COPY(u, copy_b_data, b_data, b_data_i, 32)       \
    VELTA_TW_COPY(u, drive_b_ready, one, b_ready, 1)          \
    VELTA_TW_CONST(u, drive_op_ready, op_ready)               \
    VELTA_TW_ALL_VALID(u, true)                               \
    VELTA_TW_OP_CODE_FROM_FLAG(u, flag)

// The conversion core's interface wrapper.
#define VELTA_TOP_WRAPPER_CONVERSION(u, flag)                                        \
    VELTA_TW_COMMON(u, 64, 0)                                                        \
    VELTA_TW_CONST(u, drive_hs_enable, hs_enable)                                    \
    VELTA_TW_CONST(u, drive_b_ready, b_ready)                                        \
    VELTA_TW_CONST(u, drive_op_ready, op_ready)                                      \
    VELTA_TW_ALL_VALID(u, false)                                                     \
    VELTA_TW_OP_CODE_FROM_FLAG(u, flag)                                              \
    VELTA_PROCESS(u, drive_zero_side) {                                              \
        namespace U = layout::units::u;                                              \
        ::velta::fp::code::assign1(record, U::slot::zero_side, U::buffer::drive_zero_side::zero_side, \
                                   ::velta::SL_0);                                   \
    }

// The add/subtract core's wrapper with an operation channel.
#define VELTA_TOP_WRAPPER_ADDSUB(u)                                                          \
    VELTA_TW_COMMON(u, 32, 1)                                                                \
    VELTA_TW_COPY(u, drive_hs_enable, en, hs_enable, 1)                                      \
    VELTA_TW_COPY(u, copy_b_valid, b_valid, b_valid_i, 1)                                    \
    VELTA_TW_COPY(u, copy_b_data, b_data, b_data_i, 32)                                      \
    VELTA_TW_COPY(u, copy_op_valid, op_valid, op_valid_i, 1)                                 \
    VELTA_TW_COPY(u, copy_op_data, op_data, op_data_src, 8)                                  \
    VELTA_TW_COPY(u, drive_b_ready, one, b_ready, 1)                                         \
    VELTA_TW_COPY(u, drive_op_ready, one, op_ready, 1)                                       \
    VELTA_TW_ALL_VALID(u, false)                                                             \
    VELTA_PROCESS(u, op_code_high) {                                                         \
        namespace U = layout::units::u;                                                      \
        ::velta::fp::code::assign<::velta::fp::Drive::Fast>(                                 \
            record, U::slot::op_code, U::buffer::op_code_high::op_code,                      \
            ::velta::fp::code::value(record, U::slot::op_field) + 3, 3, 3);                  \
    }

// The add/subtract core's wrapper with a fixed operation.
#define VELTA_TOP_WRAPPER_ADDSUB_FIXED(u, flag)               \
    VELTA_TW_COMMON(u, 32, 1)                                 \
    VELTA_TW_COPY(u, drive_hs_enable, en, hs_enable, 1)       \
    VELTA_TW_COPY(u, copy_b_valid, b_valid, b_valid_i, 1)     \
    VELTA_TW_COPY(u, copy_b_data, b_data, b_data_i, 32)       \
    VELTA_TW_COPY(u, drive_b_ready, one, b_ready, 1)          \
    VELTA_TW_CONST(u, drive_op_ready, op_ready)               \
    VELTA_TW_ALL_VALID(u, false)                              \
    VELTA_TW_OP_CODE_FROM_FLAG(u, flag)
