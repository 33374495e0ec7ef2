// The kernel's model of one loaded design: nets, slots, processes, drivers,
// reader links, and the scheduler's state.
//
// Records are small and flat; everything refers to everything else by index.
// The loader writes each record's index into the kernel-owned word 0 of its
// image counterpart (signal slot, process object, transaction buffer, net
// header), so the operations the library calls find their record without a
// lookup. After loading, the hot paths (wake, schedule, update) allocate
// nothing beyond the capacity reserved here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernel/design/image_format.h"
#include "kernel/kernel.h"
#include "kernel/spans.h"

namespace velta::kernel {

using ProcessFn = void (*)(uint8_t* image, uint8_t* record);
using UpdateFn = void (*)(uint8_t* image, const uint8_t* value, uint32_t ignored, uint32_t offset, uint32_t length);
using ResolveFn = uint8_t (*)(uint8_t* image, uint8_t* package, uint8_t* frame);

constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

// TIME'HIGH: times are 64-bit counts of picoseconds, and VHDL's TIME is signed.
// No transaction and no run goes past it.
constexpr uint64_t kTimeHigh = 0x7FFFFFFFFFFFFFFFull;

// What the update of a net reads, kept small; the rest is in its NetLinks.
struct Net {
    uint8_t* value = nullptr;
    uint8_t* previous = nullptr;    // in the image, or in Design::kernel_previous
    UpdateFn update = nullptr;      // bound at relocation; null: the kernel updates the net
    uint32_t first_reader = 0;      // readers of this net in Design::readers
    uint32_t reader_count = 0;
    uint32_t first_slot = 0;        // slots of this net in Design::net_slots
    uint32_t slot_count = 0;
    bool resolved = false;          // some byte has several drivers
    bool readers_whole = false;     // every reader reads all of the net (index_readers)
    bool slots_whole = false;       // every slot of the net is all of it (link_slots)
    bool dirty_listed = false;      // in Design::dirty_nets
    uint64_t event_cycle = 0;       // the cycle of the latest event on any of its bytes
    uint64_t first_event_cycle = 0; // the same for byte 0
    uint32_t size = 0;
    uint32_t flags = 0;             // image_format::NetFlags

    // Every byte has one driver and no update function is bound: the kernel
    // stores each change itself (the usual net).
    bool kernel_store() const { return !resolved && !update; }
};

// What the loader and the resolution of a net need beside its record (same
// index), so that the record every update reads stays small.
struct NetLinks {
    uint8_t* header = nullptr;
    uint32_t first_byte = 0;        // index of byte 0 in Design::source_count and Design::net_dirty
    uint32_t first_source = 0;      // drivers of this net in Design::net_sources
    uint32_t source_count = 0;
};

// The events of a signal are kept per slot, not per byte: a change of a span
// of a net stamps the slots whose bytes it changes, which costs one compare
// per slot instead of a store per byte. A slot that is all of its net (the
// usual case) has the net's events, which every change stamps anyway.
struct Slot {
    uint8_t* slot = nullptr;
    uint32_t net = 0;
    uint32_t offset = 0;  // byte offset of the value in the net
    uint32_t size = 0;
    bool whole = false;   // all of its net: the net's stamps are its own (link_slots)
    uint64_t event_cycle = 0;       // the cycle of the latest event on any of its bytes
    uint64_t first_event_cycle = 0; // the same for its first byte (element 0)
};

struct Process {
    ProcessFn fn = nullptr;  // bound at relocation
    uint8_t* object = nullptr;
    uint8_t* record = nullptr;
};
// Where a process is listed (Design::process_pending).
constexpr uint8_t kPendingNow = 1;   // in this cycle's run list
constexpr uint8_t kPendingNext = 2;  // in the next cycle's run list

struct Reader {
    uint32_t process;
    uint32_t low;   // bytes of the net it reads, inclusive
    uint32_t high;
};

// One timed transaction of one byte of a driver.
struct Wave {
    uint64_t time;
    uint32_t byte;  // offset in the driver's span
    uint8_t value;
};

// A driver: one process (or the host) driving one signal, or the part of it
// that the process assigns. It is byte-exact: every byte has its own projected
// waveform. Zero-delay transactions wait in `pending` for the next delta;
// delayed ones in the waves of its DriverWaves (Design::driver_waves, same
// index), which kHasWaves tells without a look there.
//
// Which bytes of `pending` hold a transaction: while the zero-delay
// assignments of a cycle all name one span (the usual case: the whole
// target, once), that span, kept in `span_offset`/`span_length` with
// kSpanPending set and `mask` all zero; once they name two different
// spans, `mask` holds a 1 for every such byte. `mask` is all zero between
// cycles.
//
// `value` is the driving value that resolution reads, kept for the drivers
// of resolved nets. A net whose every byte has one driver holds that
// driver's value itself: there `value` only passes on matured timed
// transactions.
//
// The fields an assignment and the update phase use come first, so that
// they share a cache line; the flags an assignment tests are one byte.
struct Driver {
    enum State : uint8_t {
        kListed = 1,       // in Design::delta_drivers
        kSpanPending = 2,  // `pending` holds the one span span_offset/span_length
        kHasWaves = 4,     // its DriverWaves holds a timed transaction
        kLastValid = 8,    // its DriverWaves holds the latest delayed assignment
    };
    const uint8_t* slot_address = nullptr;  // the target slot in the image; null for a host driver
    uint8_t* pending = nullptr;         // next-delta value bytes
    // The net bytes it drives, when it alone drives them and the kernel
    // stores the net itself (no update function): then a zero-delay
    // transaction that leaves them as they are changes nothing but brings
    // the next delta cycle. Null otherwise. Set by index_readers.
    const uint8_t* alone = nullptr;
    uint32_t shift = 0;                 // byte offset of the span in its signal
    uint32_t size = 0;
    uint8_t state = 0;                  // State flags
    uint32_t span_offset = 0;           // the one pending span, while kSpanPending
    uint32_t span_length = 0;
    uint32_t net = 0;
    uint32_t base = 0;                  // byte offset of the span in the net
    uint8_t* mask = nullptr;            // 1 where `pending` holds a transaction (see above)
    uint8_t* value = nullptr;           // driving value (size bytes); see above
    uint32_t slot = kNoIndex;           // the target slot; kNoIndex for a host driver
    uint32_t process = kNoIndex;        // kNoIndex for a host driver

    bool has(State f) const { return state & f; }
    void set(State f, bool on) { state = static_cast<uint8_t>(on ? state | f : state & ~f); }
};

// The delayed transactions of a driver. Whenever `waves` is not empty,
// Design::timed holds an entry for the time of its first wave.
struct DriverWaves {
    std::vector<Wave> waves;  // sorted by time
    // The latest delayed assignment, for a following inertial rejection
    // (while the driver's kLastValid is set).
    uint32_t last_offset = 0;
    uint32_t last_length = 0;
    uint64_t last_time = 0;
};

struct TopPort {
    std::string name;
    uint32_t dir = 0;  // 0 in, 1 out, 2 inout
    uint32_t net = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t driver = kNoIndex;  // the host's driver, for in and inout ports
};

// An entry of the time queue: the driver had its earliest transaction at
// `time` when the entry was made. Entries whose transactions were removed
// since stay until they reach the top, where they are dropped.
struct TimedEntry {
    uint64_t time;
    uint32_t driver;
    bool operator>(const TimedEntry& o) const { return time > o.time; }
};

// A list of indices (processes, drivers, nets) that the scheduler fills and
// empties in every cycle. Room for as many entries as it can hold at once is
// reserved at load time, so an append only stores; should a list ever need
// more (a process woken again for the cycle it has already run in), it grows.
struct IndexList {
    std::unique_ptr<uint32_t[]> items;
    uint32_t count = 0;
    uint32_t room = 0;

    void reserve(size_t n);
    [[gnu::noinline]] void grow();
    void push(uint32_t i) {
        if (count == room) [[unlikely]]
            grow();
        items[count++] = i;
    }
    bool empty() const { return count == 0; }
    void clear() { count = 0; }
    const uint32_t* begin() const { return items.get(); }
    const uint32_t* end() const { return items.get() + count; }
};

enum class Phase : uint8_t { Idle, Update, Execute };

// A snapshot file as read and checked: its path, header and body.
struct SnapshotFile {
    std::string path;
    image_format::FileHeader header{};
    std::vector<uint8_t> body;
};

// The files of one snapshot folder, checked together before the design is
// built from them (snapshot_check.cpp): the library against its record, the
// three files against their checksums, and the identity that their bodies
// give against their headers and the library's.
struct CheckedSnapshot {
    std::string folder;   // DIR/velta.dir/<snapshot>
    std::string library;  // its <deliverable>.dll
    image_format::Identity identity{};
    // The design image's file, which names the snapshot under any spelling
    // of its folder.
    uint64_t image_device = 0;
    uint64_t image_inode = 0;
    SnapshotFile mem, type, reloc;
};

struct Design {
    ~Design();

    // Files and library.
    std::string image_path;    // as given by the library
    std::string image_file;    // resolved against the base directory
    std::string base_dir;      // relative snapshot paths are taken from here
    std::string library_path;  // argv[0]
    // The snapshot's files as checked at open: the design is built from
    // these bytes (the image's are dropped once it is), never from a later
    // read of the files.
    std::unique_ptr<CheckedSnapshot> files;
    FILE* log = nullptr;
    uint32_t heap_size = 0;
    void (*relocate)(void*) = nullptr;
    int (*sensitize)(void*) = nullptr;
    int (*simulate)(void*) = nullptr;

    // The image, which never moves once loaded.
    uint8_t* image = nullptr;
    uint32_t image_size = 0;

    std::vector<Net> nets;
    std::vector<NetLinks> net_links;  // one per net
    std::vector<std::string> net_names;
    std::vector<Slot> slots;
    std::vector<std::string> slot_names;
    std::vector<Process> processes;
    std::vector<std::string> process_names;
    std::vector<Driver> drivers;
    // The sizes of slots, processes and drivers, fixed once the design is
    // loaded: every operation the library calls checks its handle's index
    // against one of them, read here in one load.
    struct Counts {
        uint32_t slots = 0;
        uint32_t processes = 0;
        uint32_t drivers = 0;
    } counts;
    std::vector<DriverWaves> driver_waves;  // one per driver
    std::vector<uint32_t> net_sources;     // driver indices, grouped by net
    std::vector<Reader> readers;           // grouped by net
    std::vector<uint32_t> reader_processes; // the process of each reader (index_readers)
    std::vector<TopPort> top_ports;
    std::vector<uint32_t> net_slots;       // slot indices, grouped by net (link_slots)
    std::vector<uint8_t> source_count;     // per net byte: drivers covering it (saturating)
    std::vector<uint8_t> kernel_previous;  // previous values of nets that keep none in the image
    std::vector<uint8_t> driver_bytes;     // value, pending and mask of every driver
    ResolveFn resolve = nullptr;
    uint8_t* resolution_package = nullptr;
    bool relocated = false;
    bool sensitized = false;

    // Scheduler.
    uint64_t now = 0;            // simulated time in ps
    uint32_t delta = 0;          // delta number of the latest cycle at `now`
    uint32_t settling = 0;       // delta cycles at `now` in the current run
    bool cycle_at_now = false;   // a cycle has run at `now`
    uint64_t cycle = 0;          // cycles run since start; event stamps use it
    uint64_t stop = 0;           // the current run ends after this time
    bool started = false;        // the time-zero cycle has run
    bool failed = false;         // a fatal condition ended a run
    std::string failure;
    Phase phase = Phase::Idle;
    uint32_t running = kNoIndex; // the process being executed
    uint32_t call_depth = 0;     // nested library calls (update functions propagate)
    std::vector<uint8_t> process_pending; // per process: kPendingNow, kPendingNext (apart, in few cache lines)
    IndexList runnable;                   // this cycle's processes, in wake order
    IndexList next_runnable;              // woken during execution, for the next delta
    IndexList delta_drivers;              // drivers with zero-delay transactions
    bool delta_due = false;               // a transaction that changes nothing brings the next delta
    std::vector<TimedEntry> timed;        // min-heap of delayed transactions, never above timed_limit
    size_t timed_limit = 0;               // beyond this, the heap is rebuilt without its dropped entries
    IndexList dirty_nets;                 // resolved nets whose drivers changed in this cycle
    std::vector<uint8_t> net_dirty;       // per net byte: a driver of it changed in this cycle
    std::vector<uint8_t> span_stack;      // old bytes of spans around update calls
    uint32_t span_top = 0;
    std::vector<uint8_t> scratch;         // effective values, resolution vectors
    std::vector<uint8_t> touched;         // bytes of one driver matured at once
    std::vector<uint8_t> rejection;       // per byte of an inertial rejection: new value, then whether kept
};

// The design the qel_ operations act on.
Design* current_design();
void set_current_design(Design* d);
// Like current_design(), but a fatal error when there is none. Inline: every
// operation the library calls starts with it.
extern Design* g_current_design;
[[noreturn]] void no_design_loaded();
inline Design& design() {
    if (!g_current_design) [[unlikely]]
        no_design_loaded();
    return *g_current_design;
}

// ---- Snapshot check (snapshot_check.cpp) ---------------------------------------
// Reads and checks the snapshot folder `folder` with its library `library`
// (DIR/velta.dir/<snapshot>/<deliverable>.dll): "" or the error, which names
// the file at fault.
std::string check_snapshot(const std::string& folder, const std::string& library, CheckedSnapshot& out);
// The snapshot the next qel_create_design builds its design from (the host
// checks it before it loads the library); null: none, the kernel checks the
// snapshot the library names itself.
void offer_checked_snapshot(std::unique_ptr<CheckedSnapshot> files);
std::unique_ptr<CheckedSnapshot> take_checked_snapshot();

// ---- Loader (loader.cpp) ------------------------------------------------------
// Each returns an empty string on success, otherwise the error message.
std::string load_design(const char* image_path, void (*relocate)(void*), char** argv, int32_t argc,
                        std::unique_ptr<Design>& out);
std::string load_type_file(Design& d, const char* path);
std::string bind_library(Design& d, const char* reloc_path, void (*relocate)(void*));
std::string build_reader_links(Design& d, const char* reloc_path);
std::string schedule_time_zero(Design& d, const char* reloc_path);
// Relative snapshot paths are taken from this directory for the next design created.
void set_base_directory(const std::string& dir);
// Designs loaded and not yet destroyed, and the one created last.
void register_design(Design* d);
void destroy_design(Design* d);
Design* last_created_design();
void forget_last_created_design();

// ---- Scheduler (scheduler.cpp) -----------------------------------------------
// Runs cycles until nothing is left at or before d.stop, then sets the time to d.stop.
void run_cycles(Design& d);
// Wakes a process for this cycle's execution phase, or the next cycle's when
// called while processes execute (immediate: always this cycle's). A process
// woken twice for the same cycle is listed once.
inline void wake(Design& d, uint32_t process, bool immediate) {
    uint8_t& pending = d.process_pending[process];
    if (d.phase == Phase::Execute && !immediate) {
        if (pending & kPendingNext) return;
        pending |= kPendingNext;
        d.next_runnable.push(process);
        return;
    }
    if (pending & kPendingNow) return;
    pending |= kPendingNow;
    d.runnable.push(process);
}
// Applies a span of new bytes to a net: its update function, or the kernel's store.
void net_transaction(Design& d, uint32_t net, const uint8_t* bytes, uint32_t offset, uint32_t length);
// Records this cycle as the time of the last event of the net, of its byte 0
// if that differs, and of every slot of the net with a byte in
// offset..offset+length-1 that differs between `before` and `after` (both
// indexed from offset). The caller has found the two spans to differ.
void stamp_events(Design& d, Net& n, const uint8_t* before, const uint8_t* after, uint32_t offset, uint32_t length);
// The latest events of a slot: on any of its bytes, on its first element.
inline uint64_t event_cycle(const Design& d, const Slot& s) {
    return s.whole ? d.nets[s.net].event_cycle : s.event_cycle;
}
inline uint64_t first_event_cycle(const Design& d, const Slot& s) {
    return s.whole ? d.nets[s.net].first_event_cycle : s.first_event_cycle;
}
// Groups the slots by net (Design::net_slots); the loader does it once.
void link_slots(Design& d);
// Notes the nets whose readers all read the whole net, and the drivers that
// alone drive bytes the kernel stores (Driver::alone); the loader does it
// once the library is bound and the reader links are built.
void index_readers(Design& d);
// Records the events of a change of bytes offset..offset+length-1 of a net from
// `old` to the bytes now stored; copies the old span to the previous value
// unless the net's update function keeps it in the image.
void note_change(Design& d, Net& n, const uint8_t* old, uint32_t offset, uint32_t length);
// Delayed transactions of a driver.
void drive_after(Design& d, uint32_t driver, const uint8_t* bytes, uint32_t offset, uint32_t length, uint64_t delay);
void reject_inertial(Design& d, uint32_t driver, uint64_t delay, uint64_t reject);

// The parts of drive_now off its usual path: an assignment in the update
// phase; a zero-delay transaction of a driver that is already listed for the
// next delta or has timed transactions (its value bytes are in `pending`).
[[noreturn]] void assignment_while_updating();
void another_transaction(Design& d, uint32_t index, Driver& drv, uint32_t offset, uint32_t length);
void mark_pending_span(Driver& drv);

// Lists a driver with nothing pending for the next delta cycle, with the one
// span offset..offset+length-1 pending (an empty one still brings the next
// delta cycle).
[[gnu::always_inline]] inline void list_pending_span(Design& d, uint32_t index, Driver& drv, uint32_t offset,
                                                    uint32_t length) {
    drv.state |= length ? Driver::kListed | Driver::kSpanPending : Driver::kListed;
    drv.span_offset = offset;
    drv.span_length = length;
    d.delta_drivers.push(index);
}

// A zero-delay transaction on bytes offset..offset+length-1 of a driver's
// span, which the caller has checked: it replaces the driver's timed
// transactions on those bytes and waits for the next delta cycle. Inline:
// every zero-delay assignment and every host force ends here.
[[gnu::always_inline]] inline void drive_now(Design& d, uint32_t index, Driver& drv, const uint8_t* bytes,
                                            uint32_t offset, uint32_t length) {
    if (d.phase == Phase::Update) [[unlikely]]
        assignment_while_updating();
    if (!(drv.state & (Driver::kListed | Driver::kHasWaves))) [[likely]] {
        // The first assignment of the cycle: its span is all that is
        // pending. When the driver alone drives the bytes and they would stay
        // as they are, only the delta cycle remains to be done.
        if (drv.alone) {
            if (!copy_if_different(drv.pending + offset, drv.alone + offset, bytes, length)) {
                drv.state = 0;
                d.delta_due = true;
                return;
            }
        } else {
            copy_bytes(drv.pending + offset, bytes, length);
        }
        drv.state = 0;
        list_pending_span(d, index, drv, offset, length);
        return;
    }
    copy_bytes(drv.pending + offset, bytes, length);
    another_transaction(d, index, drv, offset, length);
}
[[gnu::always_inline]] inline void drive_now(Design& d, uint32_t index, const uint8_t* bytes, uint32_t offset,
                                            uint32_t length) {
    drive_now(d, index, d.drivers[index], bytes, offset, length);
}

}  // namespace velta::kernel
