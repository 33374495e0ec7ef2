// The scheduler: delta cycles, simulated time, drivers and their projected
// waveforms, net updates and process wake-up.
//
// Time is a 64-bit count of picoseconds. Each cycle has two phases (see
// cycle()): first every transaction that matures now updates its net (through
// the net's update function, or the kernel's own store, which wakes the net's
// readers); then every woken process runs once. A process named several times
// in one cycle runs once: its pending bit is set by the first wake.
#include <algorithm>
#include <cstring>

#include "kernel/design/image_format.h"
#include "kernel/model.h"
#include "kernel/spans.h"
#include "kernel/stacks.h"

namespace velta::kernel {

using image_format::kNetKeepsPrevious;

uint64_t current_time() {
    Design* d = current_design();
    return d ? d->now : 0;
}

uint32_t current_delta() {
    Design* d = current_design();
    return d ? d->delta : 0;
}

namespace {

// More delta cycles than this at one time in one run means the design oscillates.
constexpr uint32_t kDeltaLimit = 100000;

[[noreturn, gnu::noinline, gnu::cold]] void unbalanced(const char* kind, const std::string& name, uint32_t result_before,
                                                       uint32_t scratch_before) {
    uint32_t result = result_depth(), scratch = scratch_depth();
    reset_stacks();
    fatal("%s %s left the stacks unbalanced: result stack %u bytes (expected %u), scratch stack %u bytes "
          "(expected %u)",
          kind, name.c_str(), result, result_before, scratch, scratch_before);
}

// Brackets every call into library code, call(): the two byte stacks must be
// as deep afterwards as before, and temporaries end with the outermost call.
// `name` is called for the message of a failing check only.
template <typename Call, typename Name>
[[gnu::always_inline]] inline auto library_call(Design& d, const char* kind, Name name, Call call) {
    const uint32_t result_before = result_depth(), scratch_before = scratch_depth();
    ++d.call_depth;
    auto returned = call();
    --d.call_depth;
    if (result_depth() != result_before || scratch_depth() != scratch_before) [[unlikely]]
        unbalanced(kind, name(), result_before, scratch_before);
    if (d.call_depth == 0) end_temporaries();
    return returned;
}

// ---- Events -------------------------------------------------------------------------

// The part of stamp_events for the slots that are not all of their net.
void stamp_slots(Design& d, const Net& n, const uint8_t* before, const uint8_t* after, uint32_t offset,
                 uint32_t length) {
    const uint32_t last = offset + length - 1;
    for (uint32_t i = 0; i < n.slot_count; ++i) {
        Slot& s = d.slots[d.net_slots[n.first_slot + i]];
        if (s.whole || s.size == 0) continue;
        uint32_t lo = std::max(s.offset, offset), hi = std::min(s.offset + s.size - 1, last);
        if (lo > hi) continue;
        // The whole span differs somewhere; only a part of it needs a look.
        const bool whole = lo == offset && hi == last;
        if (!whole && same_bytes(before + (lo - offset), after + (lo - offset), hi - lo + 1)) continue;
        s.event_cycle = d.cycle;
        if (lo == s.offset && before[lo - offset] != after[lo - offset]) s.first_event_cycle = d.cycle;
    }
}

// stamp_events, inline in the kernel's own net update.
[[gnu::always_inline]] inline void stamp_span(Design& d, Net& n, const uint8_t* before, const uint8_t* after,
                                             uint32_t offset, uint32_t length) {
    n.event_cycle = d.cycle;
    if (offset == 0 && before[0] != after[0]) n.first_event_cycle = d.cycle;
    if (!n.slots_whole) stamp_slots(d, n, before, after, offset, length);
}

// ---- Net updates ----------------------------------------------------------------

// Wakes the readers of a net of which only some read every byte: those whose
// bytes among offset..offset+length-1 changed from n.previous to n.value.
[[gnu::noinline]] void wake_part_readers(Design& d, const Net& n, uint32_t offset, uint32_t length) {
    const Reader* readers = d.readers.data() + n.first_reader;
    const uint32_t last = offset + length - 1;
    for (uint32_t i = 0; i < n.reader_count; ++i) {
        const Reader& r = readers[i];
        uint32_t lo = std::max(r.low, offset), hi = std::min(r.high, last);
        if (lo > hi) continue;
        // The whole span differs somewhere; a reader of only a part of it
        // wakes when that part differs.
        const bool whole = lo == offset && hi == last;
        if (whole || !same_bytes(n.previous + lo, n.value + lo, hi - lo + 1)) wake(d, r.process, false);
    }
}

// Wakes the readers of a net whose bytes offset..offset+length-1 have just
// changed from n.previous to n.value. `updating`: the caller runs in the
// update phase, whose wakes are for this cycle.
template <bool updating>
[[gnu::always_inline]] inline void wake_readers(Design& d, const Net& n, uint32_t offset, uint32_t length) {
    const uint32_t count = n.reader_count;
    if (count == 0) return;
    if (!n.readers_whole || (!updating && d.phase == Phase::Execute)) {
        wake_part_readers(d, n, offset, length);
        return;
    }
    // Every reader, for this cycle: wake() without its tests per reader. In
    // the update phase the list holds every process at most once (its
    // pending flag guards it), and its room, reserved at load, is at least
    // the number of processes.
    IndexList& run = d.runnable;
    if constexpr (!updating) {
        while (run.room - run.count < count) run.grow();
    }
    const uint32_t* readers = d.reader_processes.data() + n.first_reader;
    uint8_t* pending = d.process_pending.data();
    uint32_t* listed = run.items.get();
    uint32_t listed_count = run.count;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t p = readers[i];
        if (pending[p] & kPendingNow) continue;
        pending[p] |= kPendingNow;
        listed[listed_count++] = p;
    }
    run.count = listed_count;
}

// The kernel's own update of a net that has no update function: store, record
// the events, wake the readers of the bytes that changed.
template <bool updating>
[[gnu::always_inline]] inline void kernel_update(Design& d, Net& n, const uint8_t* bytes, uint32_t offset,
                                                uint32_t length) {
    uint8_t* previous = n.previous + offset;
    uint8_t* cur = n.value + offset;
    if (!replace_bytes(cur, previous, bytes, length)) return;
    stamp_span(d, n, previous, cur, offset, length);
    wake_readers<updating>(d, n, offset, length);
}

// Applies a span of new bytes that lies inside the net.
VELTA_HOT void update_net(Design& d, uint32_t index, Net& n, const uint8_t* bytes, uint32_t offset, uint32_t length) {
    if (!n.update) {
        if (length != 0) kernel_update<false>(d, n, bytes, offset, length);
        return;
    }
    auto call = [&] {
        n.update(d.image, bytes, 0, offset, length);
        return 0;
    };
    auto name = [&]() -> const std::string& { return d.net_names[index]; };
    if (n.flags & kNetKeepsPrevious) {
        // A callback net reports its change through qel_vhdl_event_callback.
        library_call(d, "update function of net", name, call);
        return;
    }
    // Any other update function: compare the span before and after the call.
    uint32_t top = d.span_top;
    if (d.span_stack.size() < top + length) d.span_stack.resize(top + length);
    copy_bytes(d.span_stack.data() + top, n.value + offset, length);
    d.span_top += length;
    library_call(d, "update function of net", name, call);
    note_change(d, n, d.span_stack.data() + top, offset, length);
    d.span_top = top;
}

// ---- Drivers ------------------------------------------------------------------------

// Removes a driver's timed transactions on bytes offset..offset+length-1 at or
// after `from`.
void erase_waves(DriverWaves& drv, uint32_t offset, uint32_t length, uint64_t from) {
    auto gone = [&](const Wave& w) { return w.time >= from && w.byte >= offset && w.byte < offset + length; };
    drv.waves.erase(std::remove_if(drv.waves.begin(), drv.waves.end(), gone), drv.waves.end());
}

// ---- The time queue -----------------------------------------------------------------
// A min-heap of (time, driver). Every driver with timed transactions has an
// entry for its earliest one; an entry whose transactions were removed later
// is dropped when it reaches the top. So that dropped entries cannot pile up,
// the heap is rebuilt from the drivers' earliest transactions when it reaches
// d.timed_limit, room for which is reserved at load time.

constexpr uint64_t kNoTime = ~uint64_t{0};

uint64_t first_wave_time(const DriverWaves& drv) { return drv.waves.empty() ? kNoTime : drv.waves.front().time; }

// The entry still stands for its driver's earliest transaction.
bool entry_live(const Design& d, const TimedEntry& e) { return first_wave_time(d.driver_waves[e.driver]) == e.time; }

void pop_timed(Design& d) {
    std::pop_heap(d.timed.begin(), d.timed.end(), std::greater<>());
    d.timed.pop_back();
}

void drop_dead_entries(Design& d) {
    while (!d.timed.empty() && !entry_live(d, d.timed.front())) pop_timed(d);
}

void rebuild_timed(Design& d) {
    d.timed.clear();
    for (uint32_t i = 0; i < d.driver_waves.size(); ++i) {
        const DriverWaves& w = d.driver_waves[i];
        if (!w.waves.empty()) d.timed.push_back({w.waves.front().time, i});
    }
    std::make_heap(d.timed.begin(), d.timed.end(), std::greater<>());
}

// Keeps the queue's promise and the driver's kHasWaves after the waves of a
// driver changed: `before` is the time of its earliest transaction before
// the change.
void requeue(Design& d, uint32_t index, uint64_t before) {
    uint64_t first = first_wave_time(d.driver_waves[index]);
    d.drivers[index].set(Driver::kHasWaves, first != kNoTime);
    if (first == kNoTime || first == before) return;
    if (d.timed.size() >= d.timed_limit) {
        rebuild_timed(d);  // takes this driver's new first time too
        return;
    }
    d.timed.push_back({first, index});
    std::push_heap(d.timed.begin(), d.timed.end(), std::greater<>());
}

// ---- Matured transactions --------------------------------------------------------------

// The value of byte k of a net as its drivers give it, resolved when several
// drivers cover it.
uint8_t driving_value(Design& d, uint32_t net, uint32_t k) {
    const NetLinks& links = d.net_links[net];
    uint8_t* values = d.scratch.data();
    uint32_t count = 0;
    for (uint32_t i = 0; i < links.source_count; ++i) {
        const Driver& drv = d.drivers[d.net_sources[links.first_source + i]];
        if (k >= drv.base && k < drv.base + drv.size) values[count++] = drv.value[k - drv.base];
    }
    if (count == 1) return values[0];
    // resolved(s : std_ulogic_vector): the drivers' values as one array (0 to count-1).
    alignas(8) uint8_t frame[256] = {};
    ArrayRef arg{values, Range{0, static_cast<int32_t>(count) - 1, static_cast<int32_t>(count), 1}};
    memcpy(frame + frame_off::kFirstParam, &arg, sizeof arg);
    static const std::string kName = "resolution function";
    return library_call(
        d, "the", [&]() -> const std::string& { return kName; },
        [&] { return d.resolve(d.image, d.resolution_package, frame); });
}

// A driver's bytes offset..offset+length-1 have taken the new values at
// `bytes`. A net whose bytes have one driver each takes them at once. A
// resolved net waits until every driver maturing in this cycle holds its new
// value (update_resolved_nets), so that it never takes a value resolved from a
// mix of old and new ones.
VELTA_HOT void driver_changed(Design& d, Driver& drv, const uint8_t* bytes, uint32_t offset, uint32_t length) {
    Net& n = d.nets[drv.net];
    const uint32_t at = drv.base + offset;
    if (!n.resolved) {
        // The driver's span lies inside its net (the loader checked it).
        update_net(d, drv.net, n, bytes, at, length);
        return;
    }
    if (bytes != drv.value + offset) copy_bytes(drv.value + offset, bytes, length);
    fill_bytes(d.net_dirty.data() + d.net_links[drv.net].first_byte + at, 1, length);
    if (!n.dirty_listed) {
        n.dirty_listed = true;
        d.dirty_nets.push(drv.net);
    }
}

// Calls fn(offset, length) for every run of consecutive nonzero flags; fn may
// clear the flags of its run.
template <typename Fn>
void for_each_run(const uint8_t* flags, uint32_t size, Fn fn) {
    for (uint32_t k = 0; k < size;) {
        // Cleared flags a word at a time, then byte by byte.
        uint32_t word;
        while (k + 4 <= size && (memcpy(&word, flags + k, 4), word == 0)) k += 4;
        while (k < size && !flags[k]) ++k;
        if (k == size) return;
        // Most runs are one byte long; a longer one ends at the next cleared flag.
        uint32_t end = k + 1;
        if (end < size && flags[end]) {
            const auto* zero = static_cast<const uint8_t*>(memchr(flags + end, 0, size - end));
            end = zero ? static_cast<uint32_t>(zero - flags) : size;
        }
        fn(k, end - k);
        k = end;
    }
}

void apply_delta_transactions(Design& d) {
    // Update functions cannot assign, so the list does not grow while we apply it.
    Driver* const drivers = d.drivers.data();
    Net* const nets = d.nets.data();
    const uint32_t* const listed = d.delta_drivers.items.get();
    const uint32_t count = d.delta_drivers.count;
    for (uint32_t i = 0; i < count; ++i) {
        Driver& drv = drivers[listed[i]];
        const uint8_t state = drv.state;
        drv.state = state & static_cast<uint8_t>(~(Driver::kListed | Driver::kSpanPending));
        if (state & Driver::kSpanPending) {
            const uint8_t* bytes = drv.pending + drv.span_offset;
            Net& n = nets[drv.net];
            if (n.kernel_store()) {
                // The usual case, at once: one span for a net the kernel updates.
                kernel_update<true>(d, n, bytes, drv.base + drv.span_offset, drv.span_length);
            } else {
                driver_changed(d, drv, bytes, drv.span_offset, drv.span_length);
            }
            continue;
        }
        for_each_run(drv.mask, drv.size, [&](uint32_t offset, uint32_t length) {
            fill_bytes(drv.mask + offset, 0, length);
            driver_changed(d, drv, drv.pending + offset, offset, length);
        });
    }
    d.delta_drivers.clear();
}

void apply_timed_transactions(Design& d) {
    while (!d.timed.empty() && d.timed.front().time == d.now) {
        TimedEntry e = d.timed.front();
        pop_timed(d);
        if (!entry_live(d, e)) continue;
        Driver& drv = d.drivers[e.driver];
        std::vector<Wave>& waves = d.driver_waves[e.driver].waves;
        size_t matured = 0;
        while (matured < waves.size() && waves[matured].time == d.now) ++matured;
        uint8_t* touched = d.touched.data();
        fill_bytes(touched, 0, drv.size);
        for (size_t i = 0; i < matured; ++i) {
            drv.value[waves[i].byte] = waves[i].value;
            touched[waves[i].byte] = 1;
        }
        waves.erase(waves.begin(), waves.begin() + static_cast<ptrdiff_t>(matured));
        requeue(d, e.driver, d.now);
        for_each_run(touched, drv.size, [&](uint32_t offset, uint32_t length) {
            driver_changed(d, drv, drv.value + offset, offset, length);
        });
    }
}

// The resolved nets whose drivers changed: each run of changed bytes takes
// the value resolved from all its drivers.
void update_resolved_nets(Design& d) {
    for (uint32_t index : d.dirty_nets) {
        Net& n = d.nets[index];
        n.dirty_listed = false;
        uint8_t* dirty = d.net_dirty.data() + d.net_links[index].first_byte;
        for_each_run(dirty, n.size, [&](uint32_t offset, uint32_t length) {
            memset(dirty + offset, 0, length);
            // Behind the drivers' value vector that the resolution function reads.
            uint8_t* effective = d.scratch.data() + d.drivers.size() + 8;
            for (uint32_t k = 0; k < length; ++k) effective[k] = driving_value(d, index, offset + k);
            net_transaction(d, index, effective, offset, length);
        });
    }
    d.dirty_nets.clear();
}

// ---- Processes ----------------------------------------------------------------------

// Every process run is an outermost call into library code: the stacks must
// be as deep afterwards as before, and its temporaries end with it. The call
// depth stays raised over the whole list, so that a library call nested in a
// process (an update function it makes run) leaves them alone.
VELTA_HOT void run_processes(Design& d) {
    const Process* const processes = d.processes.data();
    uint8_t* const pending = d.process_pending.data();
    uint8_t* const image = d.image;
    const uint32_t result_before = result_depth(), scratch_before = scratch_depth();
    ++d.call_depth;
    // An immediate wake may add to the list while it runs.
    for (uint32_t i = 0; i < d.runnable.count; ++i) {
        const uint32_t p = d.runnable.items[i];
        pending[p] &= static_cast<uint8_t>(~kPendingNow);
        d.running = p;
        processes[p].fn(image, processes[p].record);
        if (result_depth() != result_before || scratch_depth() != scratch_before) [[unlikely]]
            unbalanced("process", d.process_names[p], result_before, scratch_before);
        end_temporaries();
    }
    --d.call_depth;
    d.running = kNoIndex;
    d.runnable.clear();
}

// ---- The cycle ------------------------------------------------------------------------

// Moves to the next cycle: another delta at this time when transactions or
// wakes wait for one, else the time of the earliest delayed transaction if it
// lies within the run. False when there is nothing to do before d.stop.
bool next_cycle(Design& d) {
    bool delta = !d.delta_drivers.empty() || !d.next_runnable.empty() || d.delta_due;
    d.delta_due = false;
    if (!delta) {
        drop_dead_entries(d);
        if (d.timed.empty() || d.timed.front().time > d.stop) return false;
        d.now = d.timed.front().time;
        d.cycle_at_now = false;
    }
    if (d.cycle_at_now) {
        // Delta numbers go on across runs at one time; the limit counts the
        // delta cycles of this run, which has not returned to the host since.
        ++d.delta;
        if (++d.settling >= kDeltaLimit) {
            fatal("the design does not settle: %u delta cycles at time %llu ps", d.settling,
                  static_cast<unsigned long long>(d.now));
        }
    } else {
        d.delta = 0;
        d.settling = 0;
    }
    d.cycle_at_now = true;
    ++d.cycle;
    for (uint32_t p : d.next_runnable) {
        d.process_pending[p] &= static_cast<uint8_t>(~kPendingNext);
        wake(d, p, true);
    }
    d.next_runnable.clear();
    return true;
}

// One simulation cycle.
void cycle(Design& d) {
    // 1. Update: transactions that mature now update their nets; the nets'
    //    update functions and the kernel's own updates wake the readers.
    d.phase = Phase::Update;
    apply_delta_transactions(d);
    apply_timed_transactions(d);
    update_resolved_nets(d);
    // 2. Execute: every woken process runs once, in wake order.
    d.phase = Phase::Execute;
    run_processes(d);
    d.phase = Phase::Idle;
}

// Update functions and the resolution function only compare, store and wake.
void check_not_updating(const Design& d) {
    if (d.phase == Phase::Update) assignment_while_updating();
}

}  // namespace

void stamp_events(Design& d, Net& n, const uint8_t* before, const uint8_t* after, uint32_t offset, uint32_t length) {
    stamp_span(d, n, before, after, offset, length);
}


void IndexList::reserve(size_t n) {
    items = std::make_unique<uint32_t[]>(n);
    room = static_cast<uint32_t>(n);
    count = 0;
}

void IndexList::grow() {
    const uint32_t more = room * 2 + 16;
    auto larger = std::make_unique<uint32_t[]>(more);
    std::copy(items.get(), items.get() + count, larger.get());
    items = std::move(larger);
    room = more;
}

void link_slots(Design& d) {
    for (Net& n : d.nets) {
        n.slot_count = 0;
        n.slots_whole = true;
    }
    for (Slot& s : d.slots) {
        Net& n = d.nets[s.net];
        s.whole = s.offset == 0 && s.size == n.size;
        if (!s.whole) n.slots_whole = false;
    }
    for (const Slot& s : d.slots) ++d.nets[s.net].slot_count;
    uint32_t first = 0;
    for (Net& n : d.nets) {
        n.first_slot = first;
        first += n.slot_count;
        n.slot_count = 0;
    }
    d.net_slots.resize(first);
    for (uint32_t i = 0; i < d.slots.size(); ++i) {
        Net& n = d.nets[d.slots[i].net];
        d.net_slots[n.first_slot + n.slot_count++] = i;
    }
}

void index_readers(Design& d) {
    for (Driver& drv : d.drivers) {
        const Net& n = d.nets[drv.net];
        drv.alone = n.kernel_store() ? n.value + drv.base : nullptr;
    }
    d.reader_processes.clear();
    for (const Reader& r : d.readers) d.reader_processes.push_back(r.process);
    for (Net& n : d.nets) {
        n.readers_whole = true;
        for (uint32_t i = 0; i < n.reader_count; ++i) {
            const Reader& r = d.readers[n.first_reader + i];
            if (r.low != 0 || r.high + 1 != n.size) n.readers_whole = false;
        }
    }
}

void note_change(Design& d, Net& n, const uint8_t* old, uint32_t offset, uint32_t length) {
    const uint8_t* cur = n.value + offset;
    if (same_bytes(old, cur, length)) return;
    stamp_events(d, n, old, cur, offset, length);
    if (!(n.flags & kNetKeepsPrevious)) copy_bytes(n.previous + offset, old, length);
}

void net_transaction(Design& d, uint32_t index, const uint8_t* bytes, uint32_t offset, uint32_t length) {
    Net& n = d.nets[index];
    if (offset > n.size || length > n.size - offset) {
        fatal("a transaction on bytes %u..%u of net %s runs past its %u bytes", offset, offset + length - 1,
              d.net_names[index].c_str(), n.size);
    }
    update_net(d, index, n, bytes, offset, length);
}

void assignment_while_updating() { fatal("a signal assignment during the update phase of a cycle"); }

// The one pending span of a driver goes into its mask, which from now on
// marks every pending byte.
void mark_pending_span(Driver& drv) {
    fill_bytes(drv.mask + drv.span_offset, 1, drv.span_length);
    drv.set(Driver::kSpanPending, false);
}

VELTA_HOT void another_transaction(Design& d, uint32_t index, Driver& drv, uint32_t offset, uint32_t length) {
    drv.set(Driver::kLastValid, false);
    if (drv.has(Driver::kHasWaves)) {
        DriverWaves& w = d.driver_waves[index];
        const uint64_t before = first_wave_time(w);
        erase_waves(w, offset, length, 0);
        requeue(d, index, before);
    }
    if (!drv.has(Driver::kListed)) {
        list_pending_span(d, index, drv, offset, length);
        return;
    }
    if (drv.has(Driver::kSpanPending)) {
        if (offset == drv.span_offset && length == drv.span_length) return;
        mark_pending_span(drv);
    }
    fill_bytes(drv.mask + offset, 1, length);
}

void drive_after(Design& d, uint32_t index, const uint8_t* bytes, uint32_t offset, uint32_t length, uint64_t delay) {
    check_not_updating(d);
    Driver& drv = d.drivers[index];
    if (delay > kTimeHigh) {
        fatal("assignment to signal %s by %s with a negative delay (%lld ps)", d.slot_names[drv.slot].c_str(),
              d.process_names[drv.process].c_str(), static_cast<long long>(delay));
    }
    if (delay > kTimeHigh - d.now) {
        fatal("assignment to signal %s by %s at %llu ps after %llu ps goes past the end of time",
              d.slot_names[drv.slot].c_str(), d.process_names[drv.process].c_str(),
              static_cast<unsigned long long>(d.now), static_cast<unsigned long long>(delay));
    }
    DriverWaves& w = d.driver_waves[index];
    if (delay == 0) {
        drive_now(d, index, bytes, offset, length);
    } else {
        // Transport: the new transactions replace every later one on their bytes.
        const uint64_t t = d.now + delay, before = first_wave_time(w);
        erase_waves(w, offset, length, t);
        auto at = std::upper_bound(w.waves.begin(), w.waves.end(), t,
                                   [](uint64_t time, const Wave& wave) { return time < wave.time; });
        size_t pos = static_cast<size_t>(at - w.waves.begin());
        w.waves.insert(at, length, Wave{t, 0, 0});
        for (uint32_t k = 0; k < length; ++k) w.waves[pos + k] = Wave{t, offset + k, bytes[k]};
        requeue(d, index, before);
    }
    w.last_offset = offset;
    w.last_length = length;
    w.last_time = d.now + delay;
    drv.set(Driver::kLastValid, true);
}

void reject_inertial(Design& d, uint32_t index, uint64_t delay, uint64_t reject) {
    Driver& drv = d.drivers[index];
    DriverWaves& w = d.driver_waves[index];
    if (!drv.has(Driver::kLastValid) || w.last_time != d.now + delay) {
        fatal("inertial rejection on a driver of %s without a delayed assignment of that delay just before it",
              drv.slot == kNoIndex ? "the host" : d.slot_names[drv.slot].c_str());
    }
    drv.set(Driver::kLastValid, false);
    reject = std::min(reject, delay);
    if (reject == 0) return;
    const uint64_t t = w.last_time, window = t - reject, before = first_wave_time(w);
    if (drv.has(Driver::kSpanPending)) mark_pending_span(drv);
    // Every byte b of the assignment on its own: its new transaction, then
    // its older ones inside the window from the latest back: those with the
    // new value right before a kept one stay, the first other value and
    // everything before it go. All bytes are taken in one pass over the
    // waves, each with its state: the new value and whether its transactions
    // seen so far stay. A wave that goes is marked (byte kNoIndex) and all
    // go at once, in order.
    const uint32_t first = w.last_offset, count = w.last_length;
    uint8_t* const value = d.rejection.data();
    uint8_t* const keep = value + count;
    fill_bytes(value, 0, count);
    fill_bytes(keep, 1, count);
    for (const Wave& wave : w.waves) {
        if (wave.time == t && wave.byte - first < count) value[wave.byte - first] = wave.value;
    }
    bool erased = false;
    for (size_t i = w.waves.size(); i-- > 0;) {
        Wave& wave = w.waves[i];
        const uint32_t k = wave.byte - first;
        if (k >= count || wave.time >= t || wave.time < window) continue;
        keep[k] = keep[k] && wave.value == value[k];
        if (!keep[k]) {
            wave.byte = kNoIndex;
            erased = true;
        }
    }
    if (erased) {
        auto gone = [](const Wave& wave) { return wave.byte == kNoIndex; };
        w.waves.erase(std::remove_if(w.waves.begin(), w.waves.end(), gone), w.waves.end());
    }
    // A zero-delay transaction waiting for the next delta is the oldest of all.
    if (d.now >= window) {
        for (uint32_t k = 0; k < count; ++k) {
            if (drv.mask[first + k] && !(keep[k] && drv.pending[first + k] == value[k])) drv.mask[first + k] = 0;
        }
    }
    requeue(d, index, before);
}

VELTA_HOT void run_cycles(Design& d) {
    d.settling = 0;
    if (!d.started) {
        // Time zero: every process runs once before any transaction matures.
        d.started = true;
        d.cycle_at_now = true;
        d.delta = 0;
        ++d.cycle;
        d.phase = Phase::Execute;
        run_processes(d);
        d.phase = Phase::Idle;
    }
    while (next_cycle(d)) cycle(d);
    if (d.stop > d.now) {
        d.now = d.stop;
        d.cycle_at_now = false;
        d.delta = 0;
    }
}

}  // namespace velta::kernel
