// Processes of the stream stage.
//
// The stage passes the harness bus through unchanged and keeps one registered
// handshake flag that resets to '1'. From the flag and three one-bit inputs it
// derives
//   s13       = s6 and not s4 and flag
//   flag_next = s7 or (not s6 and flag) or s4
// with the nine-valued std_logic operators, so metavalues pass through them by
// the std_logic tables; s9 and s10 are copies of s13 and flag_next.
//
// Every deliverable has one instance with its own bus width and process
// numbers; it fills a StreamStageOffsets from its generated layout header and
// exports six processes that call these bodies. The two logic processes take
// the std_logic operators from a Logic policy (see TableLogic).
#pragma once

#include <cstdint>

#include "frame/export.h"
#include "frame/kernel_api.h"
#include "frame/records.h"
#include "frame/signal_assign.h"

namespace velta::top {

struct StreamStageOffsets {
    uint32_t bus_width;
    // Slots, in the unit's declaration order.
    uint32_t clk, rst, enable, s4, data_in, s6, s7, data_out, s9, s10, flag, flag_next, s13;
    // Each process's buffer for the signal it drives.
    uint32_t flag_buffer, data_out_buffer, s13_buffer, flag_next_buffer, s10_buffer, s9_buffer;
};

// The std_logic operators looked up inline in the design image's and, or and
// not tables (image offsets), as the integer kernels do.
template <uint32_t AndTable, uint32_t OrTable, uint32_t NotTable>
struct TableLogic {
    static uint8_t not_(const uint8_t* image, uint8_t a) { return image[NotTable + a]; }
    static uint8_t and_(const uint8_t* image, uint8_t a, uint8_t b) { return image[AndTable + a * 9u + b]; }
    static uint8_t or_(const uint8_t* image, uint8_t a, uint8_t b) { return image[OrTable + a * 9u + b]; }
};

namespace stream_stage_detail {
inline uint8_t value(uint8_t* record, uint32_t slot) { return *slot_value(record + slot); }
inline void drive1(uint8_t* record, uint32_t slot, uint32_t buffer, uint8_t v) {
    frame::assign_now1(record + slot, record + buffer, v);
}
}  // namespace stream_stage_detail

// Flag register: on a rising edge of clk, '1' under reset, else flag_next
// while enabled. Both tests compare with '1' exactly.
inline void stream_flag_register(uint8_t* record, const StreamStageOffsets& o) {
    using namespace stream_stage_detail;
    if (!qel_vhdl_rising_edge(record + o.clk, 0)) return;
    if (value(record, o.rst) == SL_1)
        drive1(record, o.flag, o.flag_buffer, SL_1);
    else if (value(record, o.enable) == SL_1)
        drive1(record, o.flag, o.flag_buffer, value(record, o.flag_next));
}

// data_out <= data_in, the whole bus.
inline void stream_copy_data(uint8_t* record, const StreamStageOffsets& o) {
    frame::assign_now(record + o.data_out, record + o.data_out_buffer, slot_value(record + o.data_in), o.bus_width);
}

// s13 <= (s6 and not s4) and flag.
template <class Logic>
void stream_s13(uint8_t* image, uint8_t* record, const StreamStageOffsets& o) {
    using namespace stream_stage_detail;
    uint8_t t1 = Logic::not_(image, value(record, o.s4));
    uint8_t t2 = Logic::and_(image, value(record, o.s6), t1);
    drive1(record, o.s13, o.s13_buffer, Logic::and_(image, t2, value(record, o.flag)));
}

// flag_next <= (s7 or (not s6 and flag)) or s4.
template <class Logic>
void stream_flag_next(uint8_t* image, uint8_t* record, const StreamStageOffsets& o) {
    using namespace stream_stage_detail;
    uint8_t t1 = Logic::not_(image, value(record, o.s6));
    uint8_t t2 = Logic::and_(image, t1, value(record, o.flag));
    uint8_t t3 = Logic::or_(image, value(record, o.s7), t2);
    drive1(record, o.flag_next, o.flag_next_buffer, Logic::or_(image, t3, value(record, o.s4)));
}

inline void stream_copy_s10(uint8_t* record, const StreamStageOffsets& o) {
    using namespace stream_stage_detail;
    drive1(record, o.s10, o.s10_buffer, value(record, o.flag_next));
}

inline void stream_copy_s9(uint8_t* record, const StreamStageOffsets& o) {
    using namespace stream_stage_detail;
    drive1(record, o.s9, o.s9_buffer, value(record, o.s13));
}

}  // namespace velta::top

// The offsets of a deliverable's stream stage from its layout header's unit
// namespace L (the unit described by describe_stream_stage).
#define VELTA_STREAM_STAGE_OFFSETS(L, bus_width)                                                               \
    ::velta::top::StreamStageOffsets {                                                                          \
        bus_width, L::slot::clk, L::slot::rst, L::slot::enable, L::slot::s4, L::slot::data_in, L::slot::s6,     \
            L::slot::s7, L::slot::data_out, L::slot::s9, L::slot::s10, L::slot::flag, L::slot::flag_next,       \
            L::slot::s13, L::buffer::flag_register::flag, L::buffer::copy_data::data_out,                       \
            L::buffer::make_s13::s13, L::buffer::make_flag_next::flag_next, L::buffer::copy_s10::s10,           \
            L::buffer::copy_s9::s9                                                                              \
    }

// Exports the six processes of a deliverable's stream stage under their
// numbers, in process order, with the offsets `o` (a StreamStageOffsets) and
// the Logic policy of the two logic processes.
#define VELTA_STREAM_STAGE_PROCESSES(o, Logic, flag_register, copy_data, make_s13, make_flag_next, copy_s10,       \
                                     copy_s9)                                                                    \
    VELTA_EXPORT void execute_##flag_register(uint8_t*, uint8_t* record) {                                       \
        ::velta::top::stream_flag_register(record, o);                                                           \
    }                                                                                                            \
    VELTA_EXPORT void execute_##copy_data(uint8_t*, uint8_t* record) { ::velta::top::stream_copy_data(record, o); } \
    VELTA_EXPORT void execute_##make_s13(uint8_t* image, uint8_t* record) {                                      \
        ::velta::top::stream_s13<Logic>(image, record, o);                                                       \
    }                                                                                                            \
    VELTA_EXPORT void execute_##make_flag_next(uint8_t* image, uint8_t* record) {                                \
        ::velta::top::stream_flag_next<Logic>(image, record, o);                                                 \
    }                                                                                                            \
    VELTA_EXPORT void execute_##copy_s10(uint8_t*, uint8_t* record) { ::velta::top::stream_copy_s10(record, o); }  \
    VELTA_EXPORT void execute_##copy_s9(uint8_t*, uint8_t* record) { ::velta::top::stream_copy_s9(record, o); }
