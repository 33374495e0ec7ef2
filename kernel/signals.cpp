// The signal operations the libraries call: process wake-up, assignments,
// the kernel's side of the net update protocol, and signal attributes.
//
// Every handle the library passes (signal slot, transaction buffer, process
// object, net header, port-net record) carries its kernel index in its first
// word, written by the loader; each operation checks it before use.
#include <algorithm>
#include <cstring>

#include "kernel/design/image_format.h"
#include "kernel/model.h"
#include "kernel/spans.h"

using namespace velta;
using namespace velta::kernel;
using image_format::kNetPort;

namespace {

constexpr uint8_t kToX01[9] = {SL_X, SL_X, SL_0, SL_1, SL_X, SL_X, SL_0, SL_1, SL_X};

uint32_t index_word(const void* p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

uint64_t time_of(uint32_t lo, uint32_t hi) { return (uint64_t{hi} << 32) | lo; }

[[noreturn, gnu::noinline, gnu::cold]] void not_a_slot(const void* slot) {
    fatal("%p is not a signal slot of the design", slot);
}

[[gnu::always_inline]] inline uint32_t slot_index(Design& d, const void* slot) {
    uint32_t i = slot ? index_word(slot) : kNoIndex;
    if (i >= d.counts.slots || d.slots[i].slot != slot) [[unlikely]]
        not_a_slot(slot);
    return i;
}

uint32_t parameter_slot(Design& d, const SignalParam* p) {
    uint32_t i = p ? p->slot_copy[0] : kNoIndex;
    if (i >= d.slots.size()) fatal("signal-parameter descriptor %p holds no signal slot of the design", (void*)p);
    return i;
}

[[noreturn, gnu::noinline, gnu::cold]] void not_a_process(const void* object) {
    fatal("%p is not a process object of the design", object);
}

[[gnu::always_inline]] inline uint32_t process_index(Design& d, const void* object) {
    uint32_t i = object ? index_word(object) : kNoIndex;
    if (i >= d.counts.processes || d.processes[i].object != object) [[unlikely]]
        not_a_process(object);
    return i;
}

[[noreturn, gnu::noinline, gnu::cold]] void not_a_net(const void* header) {
    fatal("%p is not a net header of the design", header);
}

[[gnu::always_inline]] inline uint32_t net_index(Design& d, const void* header) {
    uint32_t i = header ? index_word(header) : kNoIndex;
    if (i >= d.nets.size() || d.net_links[i].header != header) [[unlikely]]
        not_a_net(header);
    return i;
}

[[noreturn, gnu::noinline, gnu::cold]] void outside_net(Design& d, uint32_t net, uint32_t offset, uint32_t length,
                                                        const char* operation) {
    fatal("%s on bytes %u..%u of net %s of size %u", operation, offset, offset + length - 1,
          d.net_names[net].c_str(), d.nets[net].size);
}

// The net an update function names, for an operation on bytes offset ..
// offset+length-1 of its value, which must lie inside it.
[[gnu::always_inline]] inline uint32_t net_span(Design& d, const void* header, uint32_t offset, uint32_t length,
                                                const char* operation) {
    uint32_t i = net_index(d, header);
    if (uint64_t{offset} + length > d.nets[i].size) [[unlikely]]
        outside_net(d, i, offset, length, operation);
    return i;
}

// A change is forwarded from a signal net to port-net records only: a port
// net propagates no further, so forwarding always ends.
uint32_t propagation_source(Design& d, const void* header, uint32_t offset, uint32_t length) {
    uint32_t i = net_span(d, header, offset, length, "propagation");
    if (d.nets[i].flags & kNetPort) fatal("port net %s propagates a change", d.net_names[i].c_str());
    return i;
}

uint32_t propagation_target(Design& d, const void* record) {
    uint32_t i = net_index(d, record);
    if (!(d.nets[i].flags & kNetPort)) fatal("propagation target %s is not a port net", d.net_names[i].c_str());
    return i;
}

[[noreturn, gnu::noinline, gnu::cold]] void not_a_buffer(Design& d, const void* buffer, uint32_t slot) {
    fatal("transaction buffer %p is not a buffer of signal %s", buffer, d.slot_names[slot].c_str());
}

[[noreturn, gnu::noinline, gnu::cold]] void outside_driver(Design& d, uint32_t driver, uint32_t slot, uint32_t offset,
                                                           uint32_t length) {
    const Driver& drv = d.drivers[driver];
    fatal("assignment to bytes %u..%u of signal %s by %s, which drives bytes %u..%u", offset, offset + length - 1,
          d.slot_names[slot].c_str(), d.process_names[drv.process].c_str(), drv.shift, drv.shift + drv.size - 1);
}

// The driver of a transaction buffer, which must be the one described for
// this slot.
[[gnu::always_inline]] inline uint32_t buffer_driver(Design& d, const void* buffer, uint32_t slot) {
    uint32_t i = buffer ? index_word(buffer) : kNoIndex;
    if (i >= d.drivers.size() || d.drivers[i].slot != slot) [[unlikely]]
        not_a_buffer(d, buffer, slot);
    return i;
}

// The same, for an assignment to bytes offset .. offset+length-1 of the
// signal, which must lie in the part the driver drives. The offset becomes
// relative to the driver's span.
[[gnu::always_inline]] inline uint32_t driver_of(Design& d, const void* buffer, uint32_t slot, uint32_t& offset, uint32_t length) {
    uint32_t i = buffer_driver(d, buffer, slot);
    const Driver& drv = d.drivers[i];
    // In 32-bit arithmetic that cannot wrap: the span must start at or after
    // the driver's and hold no more bytes than remain behind that start.
    if (offset < drv.shift || offset - drv.shift > drv.size || length > drv.size - (offset - drv.shift)) [[unlikely]]
        outside_driver(d, i, slot, offset, length);
    offset -= drv.shift;
    return i;
}

// A zero-delay assignment. The buffer names its driver, whose slot must be
// the one given: one compare proves both, without a look at the slot. Should
// it fail, the full checks name what is wrong.
[[gnu::always_inline]] inline void assign(void* slot, void* buffer, uint32_t offset, uint32_t length) {
    Design& d = design();
    const uint32_t i = buffer ? index_word(buffer) : kNoIndex;
    if (i >= d.counts.drivers || !slot || d.drivers[i].slot_address != slot) [[unlikely]]
        driver_of(d, buffer, slot_index(d, slot), offset, length);
    Driver& drv = d.drivers[i];
    if (offset < drv.shift || offset - drv.shift > drv.size || length > drv.size - (offset - drv.shift)) [[unlikely]]
        outside_driver(d, i, drv.slot, offset, length);
    drive_now(d, i, drv, tx_value(buffer), offset - drv.shift, length);
}

void assign_after(void* slot, void* buffer, uint32_t offset, uint32_t length, uint32_t delay_lo, uint32_t delay_hi) {
    Design& d = design();
    uint32_t driver = driver_of(d, buffer, slot_index(d, slot), offset, length);
    drive_after(d, driver, tx_value(buffer), offset, length, time_of(delay_lo, delay_hi));
}

// The event test of one signal: has any of its bytes changed in this cycle?
bool has_event(Design& d, uint32_t slot) {
    return event_cycle(d, d.slots[slot]) == d.cycle;
}

}  // namespace

extern "C" {

// ---- Process wake-up ----------------------------------------------------------------

VELTA_HOT void qel_schedule_process(void* process) {
    Design& d = design();
    wake(d, process_index(d, process), false);
}

VELTA_HOT void qel_schedule_process_immediate(void* process) {
    Design& d = design();
    wake(d, process_index(d, process), true);
}

// ---- Assignments --------------------------------------------------------------------

VELTA_HOT void qel_vhdl_schedule_transaction_signal_fast(void* slot, void* buffer, uint32_t offset, uint32_t length) {
    assign(slot, buffer, offset, length);
}

VELTA_HOT void qel_vhdl_schedule_transaction_signal_fast_size1(void* slot, void* buffer, uint32_t offset) {
    assign(slot, buffer, offset, 1);
}

VELTA_HOT void qel_vhdl_schedule_transaction_signal_fast_setback0(void* slot, void* buffer, uint32_t length) {
    assign(slot, buffer, 0, length);
}

VELTA_HOT void qel_vhdl_schedule_transaction_signal_fast_setback0_size1(void* slot, void* buffer) {
    assign(slot, buffer, 0, 1);
}

VELTA_HOT void qel_vhdl_schedule_transaction_signal_slow(void* slot, void* buffer, uint32_t offset, uint32_t length,
                                                         uint32_t delay_lo, uint32_t delay_hi) {
    assign_after(slot, buffer, offset, length, delay_lo, delay_hi);
}

VELTA_HOT void qel_vhdl_schedule_transaction_signal_slow_aggregate(void* slot, void* buffer, uint32_t offset,
                                                                   uint32_t length, uint32_t delay_lo,
                                                                   uint32_t delay_hi) {
    assign_after(slot, buffer, offset, length, delay_lo, delay_hi);
}

VELTA_HOT void qel_vhdl_schedule_transaction_signal_parameter(SignalParam* descriptor, uint32_t offset,
                                                              uint32_t length, uint32_t, uint32_t) {
    Design& d = design();
    uint32_t slot = parameter_slot(d, descriptor);
    if (!descriptor->tx_buffer) fatal("assignment to signal parameter %s of mode in", d.slot_names[slot].c_str());
    uint32_t driver = driver_of(d, descriptor->tx_buffer, slot, offset, length);
    drive_now(d, driver, tx_value(descriptor->tx_buffer), offset, length);
}

VELTA_HOT void qel_vhdl_inertial_reject(void* slot, void* buffer, uint32_t delay_lo, uint32_t delay_hi,
                                        uint32_t reject_lo, uint32_t reject_hi) {
    Design& d = design();
    uint32_t driver = buffer_driver(d, buffer, slot_index(d, slot));
    reject_inertial(d, driver, time_of(delay_lo, delay_hi), time_of(reject_lo, reject_hi));
}

// ---- Net updates (called by update functions) -------------------------------------------

// The port net's own update function (or the kernel's store) runs at once,
// with the same bytes, offset and length.
VELTA_HOT int32_t qel_vhdl_propagate_transaction(void* net, const uint8_t* value, uint32_t offset, uint32_t length,
                                                 void* port_net) {
    Design& d = design();
    propagation_source(d, net, offset, length);
    net_transaction(d, propagation_target(d, port_net), value, offset, length);
    return 0;
}

// The same for each port net of a table of image offsets, all checked first.
VELTA_HOT int32_t qel_vhdl_propagate_transaction_multiple(void* net, const uint8_t* value, uint32_t offset,
                                                          uint32_t length, const uint32_t* targets, uint32_t count) {
    Design& d = design();
    propagation_source(d, net, offset, length);
    for (uint32_t i = 0; i < count; ++i) {
        if (targets[i] >= d.image_size) fatal("propagation target 0x%x lies outside the image", targets[i]);
        propagation_target(d, d.image + targets[i]);
    }
    for (uint32_t i = 0; i < count; ++i) net_transaction(d, index_word(d.image + targets[i]), value, offset, length);
    return 0;
}

// These designs attach no readers at run time, so there is nobody to hand the
// change to.
int32_t qel_dynamic_transaction_vhdl(void* net, const uint8_t*, uint32_t offset, uint32_t length) {
    net_span(design(), net, offset, length, "dynamic transaction");
    return 0;
}

// First call of a change (the new bytes differ from the stored ones): records
// the events of the slots whose bytes change. The closing call finds them
// equal. Either way the bytes to store are the
// caller's own.
VELTA_HOT const uint8_t* qel_vhdl_event_callback(void* net, const uint8_t* value, uint32_t offset, uint32_t length) {
    Design& d = design();
    Net& n = d.nets[net_span(d, net, offset, length, "event callback")];
    const uint8_t* cur = n.value + offset;
    if (!same_bytes(cur, value, length)) stamp_events(d, n, cur, value, offset, length);
    return value;
}

// Nonzero when a byte of the net in low..high that lies inside the span
// offset..last differs between the old copy and the new bytes (both holding
// the span's length bytes, indexed from offset). An empty span, whose last
// lies before its offset, overlaps no range.
VELTA_HOT int32_t qel_vhdl_cmp_overlapping_netrange(const uint8_t* old_copy, const uint8_t* new_value, uint32_t length,
                                                    uint32_t offset, uint32_t last, uint32_t low, uint32_t high) {
    if (length == 0) return 0;
    uint32_t lo = std::max(low, offset);
    uint32_t hi = std::min({high, last, offset + length - 1});
    if (lo > hi) return 0;
    return !same_bytes(old_copy + (lo - offset), new_value + (lo - offset), hi - lo + 1);
}

// ---- Attributes ---------------------------------------------------------------------

VELTA_HOT uint8_t qel_vhdl_event(void* slot, uint32_t, uint32_t) {
    Design& d = design();
    return has_event(d, slot_index(d, slot));
}

// Element 0 of the signal changed in this cycle from a value whose To_X01 is
// '0' to one whose To_X01 is '1'.
VELTA_HOT uint8_t qel_vhdl_rising_edge(void* slot, uint32_t) {
    Design& d = design();
    const Slot& s = d.slots[slot_index(d, slot)];
    const Net& n = d.nets[s.net];
    if (first_event_cycle(d, s) != d.cycle) return 0;
    return kToX01[n.previous[s.offset] % 9] == SL_0 && kToX01[n.value[s.offset] % 9] == SL_1;
}

VELTA_HOT uint8_t qel_vhdl_event_signal_parameter(SignalParam* descriptor, uint32_t, uint32_t) {
    Design& d = design();
    return has_event(d, parameter_slot(d, descriptor));
}

VELTA_HOT const uint8_t* qel_vhdl_last_value_signal_parameter(SignalParam* descriptor, uint32_t) {
    Design& d = design();
    const Slot& s = d.slots[parameter_slot(d, descriptor)];
    return d.nets[s.net].previous + s.offset;
}

}  // extern "C"
