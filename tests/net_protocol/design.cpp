// The test design net_protocol: its net update functions, instantiated from
// the library templates, its processes and its concurrent procedure call,
// written the way the snapshot libraries are (every offset from the generated
// layout header).
#include <cstring>

#include "frame/entry_points.h"
#include "frame/net_update.h"
#include "frame/procedure_call.h"
#include "layout.h"
#include "tests/support/design_code.h"

using namespace velta;
using namespace velta::net;
using namespace velta::test_design;

namespace {

namespace T = layout::units::top;
namespace C = layout::units::core;
namespace S = layout::units::slice;
namespace K = layout::units::sink;
namespace top = layout::instances::top::process;
namespace core = layout::instances::core::process;
namespace slice = layout::instances::slice::process;
namespace sink = layout::instances::sink::process;
namespace nets = layout::nets;
namespace ports = layout::port_nets;

constexpr frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("net_protocol", "mNETPROTO_topH"), nullptr, 0, nullptr, 0};

// An observer's report of its own run: its name, from the literal pool.
#define REPORT_RUN(image, name)                                                                  \
    qel_vhdl_report(reinterpret_cast<const char*>((image) + layout::literals::name), layout::literal_size::name, \
                    SEV_NOTE)

// A span driver: signal(first .. first+len-1) <= bus_in(first .. first+len-1),
// zero delay, assigned at that offset, for span_first and span_len read as
// numbers. An empty or oversized span assigns nothing.
void drive_span(uint8_t* record, uint32_t slot, uint32_t buffer, uint32_t size) {
    uint32_t first = number(value_of(record, T::slot::span_first), 8);
    uint32_t length = number(value_of(record, T::slot::span_len), 8);
    if (length == 0 || first + length > size) return;
    memcpy(tx_value(record + buffer), value_of(record, T::slot::bus_in) + first, length);
    qel_vhdl_schedule_transaction_signal_fast(record + slot, record + buffer, first, length);
}

// The procedure of the concurrent procedure call:
//   procedure watch(signal a : in slv(7 downto 0); signal b : in slv(3 downto 0);
//                   signal c : in std_logic; signal z : in slv(-1 downto 0);
//                   signal ev : out slv(3 downto 0); signal last_a : out slv(7 downto 0);
//                   signal last_b : out slv(3 downto 0); signal last_c : out std_logic)
// ev(i) is '1' where the i-th in parameter (a first) has an event; the
// last_ outputs take the last values of a, b and c.
constexpr uint32_t kWatchFrameSize = 0x240;

SignalParam* parameter(uint8_t* frame, uint32_t i) {
    return reinterpret_cast<SignalParam*>(frame + frame_off::kProcFirstParam + i * sizeof(SignalParam));
}

void assign_last_value(SignalParam* out, SignalParam* in, uint32_t size) {
    memcpy(tx_value(out->tx_buffer), qel_vhdl_last_value_signal_parameter(in, 0), size);
    qel_vhdl_schedule_transaction_signal_parameter(out, 0, size, 0, 0);
}

void watch(uint8_t* image, uint8_t*, uint8_t* frame) {
    REPORT_RUN(image, top_pcall);
    SignalParam* ev = parameter(frame, 4);
    for (uint32_t i = 0; i < 4; ++i) {
        tx_value(ev->tx_buffer)[i] = qel_vhdl_event_signal_parameter(parameter(frame, i), 0, 1) == 1 ? SL_1 : SL_0;
    }
    qel_vhdl_schedule_transaction_signal_parameter(ev, 0, 4, 0, 0);
    assign_last_value(parameter(frame, 5), parameter(frame, 0), 8);
    assign_last_value(parameter(frame, 6), parameter(frame, 1), 4);
    assign_last_value(parameter(frame, 7), parameter(frame, 2), 1);
    const uint32_t done = 1;
    memcpy(frame + frame_off::kCompletion, &done, 4);
}

}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)

// ---- Net update functions ---------------------------------------------------

// The clock tree: three callback nets with plain readers.
VELTA_NET_UPDATE(1, Callback<nets::clk::value, 1, Readers<plain(core::copy), plain(top::root_watch)>>)
VELTA_NET_UPDATE(2, Callback<nets::core_clk::value, 1, Readers<plain(slice::stage), plain(core::core_watch)>>)
VELTA_NET_UPDATE(3, Callback<nets::slice_clk::value, 1, Readers<plain(slice::reg0), plain(slice::reg1)>>)

// A forest of ranges: 0..0, 1..22, 23..25 holding 23..23 and 24..24; the
// reader of 1..22 reads 23..23 too.
VELTA_NET_UPDATE(4, RangeWake<nets::bus26::value, Readers<plain(top::r_plain)>, Target<ports::bus26_port::record>,
                              Ranges<range(0, 0, top::r0), range(1, 22, top::r1_22), range(23, 25, top::r23_25),
                                     range(23, 23, top::r1_22), range(24, 24, top::r24)>>)
VELTA_NET_UPDATE(5, PortWake<ports::bus26_port::value, sink::watch>)

// One process named twice: as plain reader and as reader of 1..7.
VELTA_NET_UPDATE(6, RangeWake<nets::bus8::value, Readers<plain(top::q8)>, Target<ports::bus8_port::record>,
                              Ranges<range(1, 7, top::q8)>>)
VELTA_NET_UPDATE(7, PortStore<ports::bus8_port::value>)

// A callback net with a waiting reader, forwarding to a port net.
VELTA_NET_UPDATE(8, Callback<nets::cb8::value, 8, Readers<waiting(top::pcall)>, Target<ports::cb8_port::record>>)
VELTA_NET_UPDATE(9, PortStore<ports::cb8_port::value>)

// A table of two port nets; the second wakes the procedure call.
VELTA_NET_UPDATE(10, MultiplePropagate<nets::fan::value, TargetTable<ports::fan_a::record, ports::fan_b::record>,
                                       top::fan_watch>)
VELTA_NET_UPDATE(11, PortStore<ports::fan_a::value>)
VELTA_NET_UPDATE(12, PortWake<ports::fan_b::value, top::pcall>)

// Immediate readers.
VELTA_NET_UPDATE(13, ImmediateWake<nets::imm1::value, top::imm_reader>)
VELTA_NET_UPDATE(14, RangeWake<nets::imm16::value, Readers<immediate(top::imm_reader)>, NoForward,
                               Ranges<range(0, 15, top::imm_range)>>)

// The width-0 callback net.
VELTA_NET_UPDATE(15, Callback<nets::nul::value, 0, Readers<waiting(top::pcall)>>)

// ---- Processes ---------------------------------------------------------------

VELTA_EXPORT void execute_1(uint8_t*, uint8_t* record) {
    drive_span(record, T::slot::bus26, T::buffer::drv26::bus26, 26);
}
VELTA_EXPORT void execute_2(uint8_t*, uint8_t* record) { drive_span(record, T::slot::bus8, T::buffer::drv8::bus8, 8); }
VELTA_EXPORT void execute_3(uint8_t*, uint8_t* record) { drive_span(record, T::slot::cb8, T::buffer::drv_cb::cb8, 8); }
VELTA_EXPORT void execute_4(uint8_t*, uint8_t* record) {
    drive_span(record, T::slot::fan, T::buffer::drv_fan::fan, 4);
}

// Observers: they only report that they ran.
VELTA_EXPORT void execute_5(uint8_t* image, uint8_t*) { REPORT_RUN(image, top_root_watch); }
VELTA_EXPORT void execute_6(uint8_t* image, uint8_t*) { REPORT_RUN(image, top_r_plain); }
VELTA_EXPORT void execute_7(uint8_t* image, uint8_t*) { REPORT_RUN(image, top_r0); }
VELTA_EXPORT void execute_8(uint8_t* image, uint8_t*) { REPORT_RUN(image, top_r1_22); }
VELTA_EXPORT void execute_9(uint8_t* image, uint8_t*) { REPORT_RUN(image, top_r23_25); }
VELTA_EXPORT void execute_10(uint8_t* image, uint8_t*) { REPORT_RUN(image, top_r24); }
VELTA_EXPORT void execute_11(uint8_t* image, uint8_t*) { REPORT_RUN(image, top_q8); }
VELTA_EXPORT void execute_12(uint8_t* image, uint8_t*) { REPORT_RUN(image, top_fan_watch); }
VELTA_EXPORT void execute_14(uint8_t* image, uint8_t*) { REPORT_RUN(image, top_imm_range); }
VELTA_EXPORT void execute_21(uint8_t* image, uint8_t*) { REPORT_RUN(image, core_core_watch); }

// imm_reader: asks for imm16's event, copies imm16 to imm_seen, and sets its
// own immediate-wake flag to 1 only while arm is '1'.
VELTA_EXPORT void execute_13(uint8_t* image, uint8_t* record) {
    REPORT_RUN(image, top_imm_reader);
    qel_vhdl_event(record + T::slot::imm16, 0, 1);
    memcpy(tx_value(record + T::buffer::imm_reader::imm_seen), value_of(record, T::slot::imm16), 16);
    qel_vhdl_schedule_transaction_signal_fast_setback0(record + T::slot::imm_seen,
                                                       record + T::buffer::imm_reader::imm_seen, 16);
    auto* self = reinterpret_cast<ProcessObject*>(record + T::process::imm_reader);
    self->immediate_flag = value_of(record, T::slot::arm)[0] == SL_1 ? 1 : 0;
}

// The concurrent procedure call watch(cb8, fan_b, kin, nul, ev, last_a, last_b, last_c).
VELTA_PROCEDURE_CALL(15, proc::ProcedureCall<&watch, layout::packages::chan_pkg, T::process::pcall, kWatchFrameSize,
                                             proc::in_signal(T::slot::cb8, proc::downto(7, 0)),
                                             proc::in_signal(T::slot::fan_b, proc::downto(3, 0)),
                                             proc::in_signal(T::slot::kin),
                                             proc::in_signal(T::slot::nul, proc::downto(-1, 0)),
                                             proc::out_signal(T::slot::ev, T::buffer::pcall::ev, proc::downto(3, 0)),
                                             proc::out_signal(T::slot::last_a, T::buffer::pcall::last_a,
                                                              proc::downto(7, 0)),
                                             proc::out_signal(T::slot::last_b, T::buffer::pcall::last_b,
                                                              proc::downto(3, 0)),
                                             proc::out_signal(T::slot::last_c, T::buffer::pcall::last_c)>)

// holder: while hold is '1' the procedure call is taken as not waiting (its
// waiting flag 0), so the nets it reads must not wake it; back to 1 after.
VELTA_EXPORT void execute_16(uint8_t*, uint8_t* record) {
    auto* call = reinterpret_cast<ProcessObject*>(record + T::process::pcall);
    call->waiting_flag = value_of(record, T::slot::hold)[0] == SL_1 ? 0 : 1;
}

// core.copy: core_clk <= clk, zero delay.
VELTA_EXPORT void execute_20(uint8_t* image, uint8_t* record) {
    REPORT_RUN(image, core_copy);
    copy_bit(record, C::slot::clk, C::slot::core_clk, C::buffer::copy::core_clk);
}

// slice.stage, the clock input stage: slice_clk <= clk, or not clk when the
// invert setting is 1, with delay 0 and inertial rejection.
VELTA_EXPORT void execute_30(uint8_t* image, uint8_t* record) {
    REPORT_RUN(image, slice_stage);
    uint8_t v = value_of(record, S::slot::clk)[0];
    assign_inertial(record + S::slot::slice_clk, record + S::buffer::stage::slice_clk,
                    record[S::field::invert] == 1 ? image[layout::literals::not_table + v] : v, 0);
}

// slice.reg0: q <= d on a rising edge of slice_clk.
VELTA_EXPORT void execute_31(uint8_t* image, uint8_t* record) {
    REPORT_RUN(image, slice_reg0);
    if (!qel_vhdl_rising_edge(record + S::slot::slice_clk, 0)) return;
    copy_bit(record, S::slot::d, S::slot::q, S::buffer::reg0::q);
}

// slice.reg1: counts the rising edges of slice_clk in edges.
VELTA_EXPORT void execute_32(uint8_t* image, uint8_t* record) {
    REPORT_RUN(image, slice_reg1);
    if (!qel_vhdl_rising_edge(record + S::slot::slice_clk, 0)) return;
    count_up(record, S::slot::edges, S::buffer::reg1::edges);
}

// sink.watch: reads its port, which a port net's update function updates,
// and asks for its event.
VELTA_EXPORT void execute_40(uint8_t* image, uint8_t* record) {
    REPORT_RUN(image, sink_watch);
    qel_vhdl_event(record + K::slot::a, 0, 1);
}
