// The processes, net update functions and entry points of the test design
// sim_design, written the way the snapshot libraries are: exported functions
// taking (image base, instance record), values read through signal slots,
// assignments through transaction buffers, every offset from the generated
// layout header.
#include <cstring>
#include <initializer_list>

#include "frame/entry_points.h"
#include "frame/net_update.h"
#include "layout.h"
#include "tests/support/design_code.h"

using namespace velta;
using namespace velta::test_design;

// A suspended process keeps the address of the label where it continues; the
// next call of the same function jumps there.
#pragma GCC diagnostic ignored "-Wdangling-pointer"

namespace {

namespace T = layout::units::top;
namespace I = layout::units::inv;

// The build names the deliverable and its snapshot (the design is built twice).
constexpr frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS(SIM_DELIVERABLE, SIM_SNAPSHOT), nullptr, 0, nullptr, 0};

}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)

// The clock net: a callback net waking the counter.
VELTA_NET_UPDATE(1, net::Callback<layout::nets::clk::value, 1,
                                  net::Readers<net::plain(layout::instances::top::process::counter)>>)
// g_net forwards every change to the child's port net, which wakes the inverter.
VELTA_NET_UPDATE(2, net::Propagate<layout::nets::g_net::value, layout::port_nets::inv_a_port::record>)
VELTA_NET_UPDATE(3, net::PortWake<layout::port_nets::inv_a_port::value, layout::instances::child::process::invert>)

// counter: on a rising edge of clk, count <= 0 under reset, else count + 1.
VELTA_EXPORT void execute_2(uint8_t*, uint8_t* record) {
    if (!qel_vhdl_rising_edge(record + T::slot::clk, 0)) return;
    if (value_of(record, T::slot::rst)[0] == SL_1) {
        memset(tx_value(record + T::buffer::counter::count), SL_0, 8);
        qel_vhdl_schedule_transaction_signal_fast_setback0(record + T::slot::count,
                                                           record + T::buffer::counter::count, 8);
        return;
    }
    count_up(record, T::slot::count, T::buffer::counter::count);
}

// odd: count_odd <= count(0), the rightmost element.
VELTA_EXPORT void execute_3(uint8_t*, uint8_t* record) {
    assign_bit(record, T::slot::count_odd, T::buffer::odd::count_odd, value_of(record, T::slot::count)[7]);
}

// The chain chain_in -> s1 -> s2 -> chain_out, one zero-delay copy each.
VELTA_EXPORT void execute_4(uint8_t*, uint8_t* record) {
    copy_bit(record, T::slot::chain_in, T::slot::s1, T::buffer::chain1::s1);
}
VELTA_EXPORT void execute_5(uint8_t*, uint8_t* record) { copy_bit(record, T::slot::s1, T::slot::s2, T::buffer::chain2::s2); }
VELTA_EXPORT void execute_6(uint8_t*, uint8_t* record) {
    copy_bit(record, T::slot::s2, T::slot::chain_out, T::buffer::chain3::chain_out);
}

// Two drivers of wired.
VELTA_EXPORT void execute_7(uint8_t*, uint8_t* record) {
    copy_bit(record, T::slot::d0, T::slot::wired, T::buffer::drive0::wired);
}
VELTA_EXPORT void execute_8(uint8_t*, uint8_t* record) {
    copy_bit(record, T::slot::d1, T::slot::wired, T::buffer::drive1::wired);
}

// once_only: counts its runs in the data area, assigns once <= '1' and the
// run count, then waits forever: it stores the address that leads back to
// its top and returns.
VELTA_EXPORT void execute_9(uint8_t*, uint8_t* record) {
    auto* self = reinterpret_cast<ProcessObject*>(record + T::process::once_only);
    if (self->resume) goto* self->resume;
top: {
    int32_t runs;
    memcpy(&runs, record + T::field::runs, 4);
    ++runs;
    memcpy(record + T::field::runs, &runs, 4);
    assign_bit(record, T::slot::once, T::buffer::once_only::once, SL_1);
    put_number(tx_value(record + T::buffer::once_only::once_runs), 8, static_cast<uint32_t>(runs));
    qel_vhdl_schedule_transaction_signal_fast_setback0(record + T::slot::once_runs,
                                                       record + T::buffer::once_only::once_runs, 8);
    self->resume = &&top;
    return;
}
}

// pulse_inertial <= pulse_in after 100 ps (inertial); pulse_transport <=
// transport pulse_in after 100 ps.
VELTA_EXPORT void execute_10(uint8_t*, uint8_t* record) {
    assign_inertial(record + T::slot::pulse_inertial, record + T::buffer::inertial::pulse_inertial,
                    value_of(record, T::slot::pulse_in)[0], 100);
}
VELTA_EXPORT void execute_11(uint8_t*, uint8_t* record) {
    uint8_t* buffer = record + T::buffer::transport::pulse_transport;
    tx_value(buffer)[0] = value_of(record, T::slot::pulse_in)[0];
    qel_vhdl_schedule_transaction_signal_slow(record + T::slot::pulse_transport, buffer, 0, 1, 100, 0);
}

// train: pulse_train <= pulse_in after 50 ps, then pulse_train <= pulse_in
// after 100 ps, both inertial: the first transaction, of the same value,
// survives the second assignment's rejection window.
VELTA_EXPORT void execute_21(uint8_t*, uint8_t* record) {
    uint8_t* slot = record + T::slot::pulse_train;
    uint8_t* buffer = record + T::buffer::train::pulse_train;
    assign_inertial(slot, buffer, value_of(record, T::slot::pulse_in)[0], 50);
    assign_inertial(slot, buffer, value_of(record, T::slot::pulse_in)[0], 100);
}

// part_low: part_out(7 downto 4) <= part_in; then part_out(5) <= '1', which
// replaces that element's first transaction.
VELTA_EXPORT void execute_12(uint8_t*, uint8_t* record) {
    uint8_t* slot = record + T::slot::part_out;
    uint8_t* buffer = record + T::buffer::part_low::part_out;
    memcpy(tx_value(buffer), value_of(record, T::slot::part_in), 4);
    qel_vhdl_schedule_transaction_signal_fast(slot, buffer, 0, 4);
    tx_value(buffer)[0] = SL_1;
    qel_vhdl_schedule_transaction_signal_fast_size1(slot, buffer, 2);
}

// part_high: part_out(3 downto 2) <= part_in(1 downto 0); part_out(1 downto 0)
// is driven by nobody and keeps its initial value.
VELTA_EXPORT void execute_13(uint8_t*, uint8_t* record) {
    uint8_t* buffer = record + T::buffer::part_high::part_out;
    memcpy(tx_value(buffer), value_of(record, T::slot::part_in) + 2, 2);
    qel_vhdl_schedule_transaction_signal_fast(record + T::slot::part_out, buffer, 4, 2);
}

// edges: counts rising edges of ck2 with the kernel's edge test.
VELTA_EXPORT void execute_14(uint8_t*, uint8_t* record) {
    if (qel_vhdl_rising_edge(record + T::slot::ck2, 0)) count_up(record, T::slot::edges2, T::buffer::edges::edges2);
}

// edges_param: the same through signal parameters, the way a procedure sees
// its signals: the edge test of rising_edge(signal s) and an assignment to
// an out signal parameter.
VELTA_EXPORT void execute_15(uint8_t* image, uint8_t* record) {
    alignas(8) SignalParam ck{};
    memcpy(ck.slot_copy, record + T::slot::ck2, 16);
    const uint8_t* x01 = image + layout::literals::to_x01_table;
    bool rising = qel_vhdl_event_signal_parameter(&ck, 0, 1) == 1 && x01[signal_param_value(&ck)[0]] == SL_1 &&
                  x01[qel_vhdl_last_value_signal_parameter(&ck, 0)[0]] == SL_0;
    if (!rising) return;
    alignas(8) SignalParam out{};
    out.tx_buffer = record + T::buffer::edges_param::edges_p;
    memcpy(out.slot_copy, record + T::slot::edges_p, 16);
    put_number(tx_value(out.tx_buffer), 8, number(signal_param_value(&out), 8) + 1);
    qel_vhdl_schedule_transaction_signal_parameter(&out, 0, 8, 0, 0);
}

// stepper: phase <= "01"; wait on step; phase <= "10"; wait on step;
// phase <= "11"; wait on step; and again from the second assignment.
VELTA_EXPORT void execute_16(uint8_t*, uint8_t* record) {
    auto* self = reinterpret_cast<ProcessObject*>(record + T::process::stepper);
    uint8_t* slot = record + T::slot::phase;
    uint8_t* buffer = record + T::buffer::stepper::phase;
    if (self->resume) goto* self->resume;
    put_number(tx_value(buffer), 2, 1);
    qel_vhdl_schedule_transaction_signal_fast_setback0(slot, buffer, 2);
    self->resume = &&second;
    return;
second:
    put_number(tx_value(buffer), 2, 2);
    qel_vhdl_schedule_transaction_signal_fast_setback0(slot, buffer, 2);
    self->resume = &&third;
    return;
third:
    put_number(tx_value(buffer), 2, 3);
    qel_vhdl_schedule_transaction_signal_fast_setback0(slot, buffer, 2);
    self->resume = &&second;
}

// pair: counts its own runs; it reads d0 and d1.
VELTA_EXPORT void execute_17(uint8_t*, uint8_t* record) {
    count_up(record, T::slot::pair_runs, T::buffer::pair::pair_runs);
}

// bad_assignment: while boom is '1', assigns a byte past its one-element
// target; while it is 'H', assigns through its buffer to boom, a signal the
// buffer is not for; while it is 'L', names its buffer as the signal.
VELTA_EXPORT void execute_18(uint8_t*, uint8_t* record) {
    const uint8_t boom = value_of(record, T::slot::boom)[0];
    uint8_t* buffer = record + T::buffer::bad_assignment::boom_out;
    tx_value(buffer)[0] = SL_1;
    if (boom == SL_1) qel_vhdl_schedule_transaction_signal_fast(record + T::slot::boom_out, buffer, 1, 1);
    if (boom == SL_H) qel_vhdl_schedule_transaction_signal_fast_setback0_size1(record + T::slot::boom, buffer);
    if (boom == SL_L) qel_vhdl_schedule_transaction_signal_fast_setback0_size1(buffer, buffer);
}

// leaky: while leak is '1', leaves 8 bytes on the scratch stack.
VELTA_EXPORT void execute_19(uint8_t*, uint8_t* record) {
    if (value_of(record, T::slot::leak)[0] == SL_1) qel_spush(8);
}

// oscillator: while osc_en is '1', osc_out <= not osc_out, with zero delay.
VELTA_EXPORT void execute_22(uint8_t* image, uint8_t* record) {
    if (value_of(record, T::slot::osc_en)[0] != SL_1) return;
    assign_bit(record, T::slot::osc_out, T::buffer::oscillator::osc_out,
               image[layout::literals::not_table + value_of(record, T::slot::osc_out)[0]]);
}

// invert (child): when a has an event (its port net is updated by a library
// function, so the kernel learns of events by comparing), y <= not a, element
// by element through the image's not table.
VELTA_EXPORT void execute_20(uint8_t* image, uint8_t* record) {
    if (!qel_vhdl_event(record + I::slot::a, 0, 1)) return;
    const uint8_t* a = value_of(record, I::slot::a);
    uint8_t* tx = tx_value(record + I::buffer::invert::y);
    for (int i = 0; i < 2; ++i) tx[i] = image[layout::literals::not_table + a[i]];
    qel_vhdl_schedule_transaction_signal_fast_setback0(record + I::slot::y, record + I::buffer::invert::y, 2);
}

// wired_watch: counts its runs; it reads the resolved signal wired.
VELTA_EXPORT void execute_23(uint8_t*, uint8_t* record) {
    count_up(record, T::slot::wired_runs, T::buffer::wired_watch::wired_runs);
}

// lap_left: lap(3 downto 1) <= lap_a; lap_right: lap(2 downto 0) <= lap_b.
// Elements 2 and 1 have both drivers.
VELTA_EXPORT void execute_24(uint8_t*, uint8_t* record) {
    uint8_t* buffer = record + T::buffer::lap_left::lap;
    memcpy(tx_value(buffer), value_of(record, T::slot::lap_a), 3);
    qel_vhdl_schedule_transaction_signal_fast(record + T::slot::lap, buffer, 0, 3);
}
VELTA_EXPORT void execute_25(uint8_t*, uint8_t* record) {
    uint8_t* buffer = record + T::buffer::lap_right::lap;
    memcpy(tx_value(buffer), value_of(record, T::slot::lap_b), 3);
    qel_vhdl_schedule_transaction_signal_fast(record + T::slot::lap, buffer, 1, 3);
}

// late: late_out <= '1' after TIME'HIGH when late_in is '1', after -1 ps
// when it is '0'; the kernel refuses both.
VELTA_EXPORT void execute_26(uint8_t*, uint8_t* record) {
    uint8_t in = value_of(record, T::slot::late_in)[0];
    if (in != SL_1 && in != SL_0) return;
    uint8_t* buffer = record + T::buffer::late::late_out;
    tx_value(buffer)[0] = SL_1;
    uint32_t high = in == SL_1 ? 0x7FFFFFFFu : 0xFFFFFFFFu;
    qel_vhdl_schedule_transaction_signal_slow(record + T::slot::late_out, buffer, 0, 1, 0xFFFFFFFFu, high);
}

// pad_drive: pad <= '1' while pad_en is '1', else 'Z'; the host drives pad too.
VELTA_EXPORT void execute_27(uint8_t*, uint8_t* record) {
    uint8_t level = value_of(record, T::slot::pad_en)[0] == SL_1 ? SL_1 : SL_Z;
    assign_bit(record, T::slot::pad, T::buffer::pad_drive::pad, level);
}

// delayed_part: dpart <= transport part_in after 100 ps; then
// dpart(2) <= transport '1' after 100 ps, which replaces that element's
// transaction of the same time and leaves the others.
VELTA_EXPORT void execute_28(uint8_t*, uint8_t* record) {
    uint8_t* slot = record + T::slot::dpart;
    uint8_t* buffer = record + T::buffer::delayed_part::dpart;
    memcpy(tx_value(buffer), value_of(record, T::slot::part_in), 4);
    qel_vhdl_schedule_transaction_signal_slow(slot, buffer, 0, 4, 100, 0);
    tx_value(buffer)[0] = SL_1;
    qel_vhdl_schedule_transaction_signal_slow(slot, buffer, 1, 1, 100, 0);
}

// watch (probe): flags <= a'event & b'event & rising_edge(a) & rising_edge(b),
// each '1' or '0'. a and b are two slots of one net.
VELTA_EXPORT void execute_29(uint8_t*, uint8_t* record) {
    namespace P = layout::units::probe;
    uint8_t* tx = tx_value(record + P::buffer::watch::flags);
    const uint8_t tests[4] = {qel_vhdl_event(record + P::slot::a, 0, 1), qel_vhdl_event(record + P::slot::b, 0, 1),
                              qel_vhdl_rising_edge(record + P::slot::a, 0),
                              qel_vhdl_rising_edge(record + P::slot::b, 0)};
    for (int i = 0; i < 4; ++i) tx[i] = tests[i] ? SL_1 : SL_0;
    qel_vhdl_schedule_transaction_signal_fast_setback0(record + P::slot::flags, record + P::buffer::watch::flags, 4);
}

// aggregate: agg_out(1) <= part_in(0) through the aggregate form with no
// delay; agg_out(0) <= transport part_in(3) after 100 ps through the same
// form.
VELTA_EXPORT void execute_30(uint8_t*, uint8_t* record) {
    uint8_t* slot = record + T::slot::agg_out;
    uint8_t* buffer = record + T::buffer::aggregate::agg_out;
    tx_value(buffer)[0] = value_of(record, T::slot::part_in)[3];
    qel_vhdl_schedule_transaction_signal_slow_aggregate(slot, buffer, 0, 1, 0, 0);
    tx_value(buffer)[0] = value_of(record, T::slot::part_in)[0];
    qel_vhdl_schedule_transaction_signal_slow_aggregate(slot, buffer, 1, 1, 100, 0);
}

// spans: several zero-delay assignments to span_out in one run, by span_mode:
//   "00": span_out(3 downto 2) <= "10", then span_out(0) <= '1' (two spans
//         apart: element 1 keeps its value);
//   "01": span_out <= "0000", then span_out <= "1010" (the second stands);
//   "10": an assignment of no elements, then span_out(1) <= '0';
//   "11": span_out <= "1111".
VELTA_EXPORT void execute_31(uint8_t*, uint8_t* record) {
    uint8_t* slot = record + T::slot::span_out;
    uint8_t* buffer = record + T::buffer::spans::span_out;
    uint8_t* tx = tx_value(buffer);
    // Byte 0 is element 3, the leftmost.
    auto assign = [&](uint32_t offset, std::initializer_list<uint8_t> levels) {
        uint32_t n = 0;
        for (uint8_t level : levels) tx[n++] = level;
        qel_vhdl_schedule_transaction_signal_fast(slot, buffer, offset, n);
    };
    const uint8_t* mode = value_of(record, T::slot::span_mode);
    const bool high = mode[0] == SL_1, low = mode[1] == SL_1;
    if (!high && !low) {
        assign(0, {SL_1, SL_0});
        assign(3, {SL_1});
    } else if (!high) {
        assign(0, {SL_0, SL_0, SL_0, SL_0});
        assign(0, {SL_1, SL_0, SL_1, SL_0});
    } else if (!low) {
        assign(1, {});
        assign(2, {SL_0});
    } else {
        assign(0, {SL_1, SL_1, SL_1, SL_1});
    }
}

// veto: veto_out <= veto_in with no delay, then veto_out <= v after 100 ps,
// inertial, where v is '0' for a '1' and veto_in otherwise. The zero-delay
// transaction lies in the second one's rejection window: it stays when its
// value is v and goes otherwise.
VELTA_EXPORT void execute_32(uint8_t*, uint8_t* record) {
    const uint8_t in = value_of(record, T::slot::veto_in)[0];
    uint8_t* buffer = record + T::buffer::veto::veto_out;
    assign_bit(record, T::slot::veto_out, T::buffer::veto::veto_out, in);
    assign_inertial(record + T::slot::veto_out, buffer, in == SL_1 ? uint8_t{SL_0} : in, 100);
}
