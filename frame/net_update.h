// Net update functions: the templates from which every `transaction_<n>` is
// instantiated.
//
// The kernel calls a net's update function for each transaction that matures
// on the net, with the new bytes of one span of its value:
//
//   transaction_<n>(image base, new bytes, ignored word, byte offset, byte length)
//
// The function compares the span with the stored bytes and stops when they are
// equal. Otherwise it wakes the processes that read the net, stores the span,
// forwards it to the connected port nets and wakes the readers of the parts of
// the net that changed. A callback net also reports the change to the kernel's
// event machinery, keeps the previous value right after the value, hands the
// change to the kernel's dynamic readers and ends with a closing callback.
//
// Every constant of a net (value offset, size, readers in wake order, target or
// target table, reader ranges) is a template argument, so each instance compiles
// to straight-line code: one call per wake with a constant process object, no
// loop over a runtime list and no table of functions. The reader lists are
// expanded by fold expressions and the reader ranges by recursion over a
// constexpr forest.
//
// A net is defined with one of the eight templates below and exported with
// VELTA_NET_UPDATE:
//
//   using namespace velta::net;
//   VELTA_NET_UPDATE(662, WakeAndPropagate<kValue662, kTarget662, kReader1, kReader2>)
//   VELTA_NET_UPDATE(536, Callback<kValue536, 1, Readers<waiting(kProc357)>>)
//
// Offsets are image offsets (from the image base): of the net's value, of each
// reader's process object, of each port-net record named as a target.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/export.h"
#include "frame/kernel_api.h"
#include "frame/records.h"

namespace velta::net {

// How a reader is woken.
enum class Wake : uint8_t {
    Plain,      // on every change
    Immediate,  // through the immediate operation, only while its immediate-wake flag is 1
    Waiting,    // a procedure-call process, only while its waiting flag is 1
};

// A reader: the image offset of its process object and how it is woken.
struct Reader {
    uint32_t process;
    Wake wake;
};
constexpr Reader plain(uint32_t process) { return {process, Wake::Plain}; }
constexpr Reader immediate(uint32_t process) { return {process, Wake::Immediate}; }
constexpr Reader waiting(uint32_t process) { return {process, Wake::Waiting}; }

// The readers of a net, in wake order within each kind.
template <Reader... Rs>
struct Readers {};

// Readers all woken on every change, by their process objects.
template <uint32_t... Processes>
using PlainReaders = Readers<plain(Processes)...>;

// A range reader: woken when a change touches bytes low..high (inclusive) of the
// net's value and the kernel reports a difference there.
struct RangeReader {
    uint32_t low;
    uint32_t high;
    uint32_t process;
};
constexpr RangeReader range(uint32_t low, uint32_t high, uint32_t process) { return {low, high, process}; }

// The range readers of a net as a forest, listed depth first: a range that lies
// inside another follows it (its child), siblings by increasing low.
template <RangeReader... Rs>
struct Ranges {
    static constexpr std::array<RangeReader, sizeof...(Rs)> list{Rs...};
    static constexpr size_t count = sizeof...(Rs);

    static constexpr bool inside(const RangeReader& inner, const RangeReader& outer) {
        return inner.low >= outer.low && inner.high <= outer.high;
    }
    // One past the last range of the subtree rooted at i.
    static constexpr size_t subtree_end(size_t i) {
        size_t j = i + 1;
        while (j < count && inside(list[j], list[i])) ++j;
        return j;
    }
    // Every range is well formed, every subtree is followed by a sibling that
    // starts after it, and nothing overlaps a range without lying inside it.
    static constexpr bool well_formed(size_t first = 0, size_t end = count) {
        for (size_t i = first; i < end; i = subtree_end(i)) {
            if (list[i].low > list[i].high) return false;
            size_t next = subtree_end(i);
            if (next > end) return false;
            if (next < end && list[next].low <= list[i].high) return false;
            if (!well_formed(i + 1, next)) return false;
        }
        return true;
    }
};

// Where a changed span is forwarded.
struct NoForward {};

// One port net: the image offset of its record.
template <uint32_t Record>
struct Target {};

// Several port nets: a constant table of their record offsets in the library's
// data, passed with its count.
template <uint32_t... Records>
struct TargetTable {
    static_assert(sizeof...(Records) >= 2, "a single port net is a Target");
    static constexpr uint32_t words[] = {Records...};
    static constexpr uint32_t count = sizeof...(Records);
};

enum class NetKind : uint8_t {
    Signal,  // a net header of kNetHeaderSize bytes, then the value
    Port,    // a port-net record: a kPortNetHeaderSize-byte header, then the value
};

#define VELTA_NET_INLINE [[gnu::always_inline]] inline

namespace detail {

template <class Forward>
struct Forwarding;

template <>
struct Forwarding<NoForward> {
    VELTA_NET_INLINE static void run(uint8_t*, uint8_t*, const uint8_t*, uint32_t, uint32_t) {}
};

template <uint32_t Record>
struct Forwarding<Target<Record>> {
    VELTA_NET_INLINE static void run(uint8_t* image, uint8_t* header, const uint8_t* bytes, uint32_t offset,
                                     uint32_t length) {
        qel_vhdl_propagate_transaction(header, bytes, offset, length, image + Record);
    }
};

template <uint32_t... Records>
struct Forwarding<TargetTable<Records...>> {
    VELTA_NET_INLINE static void run(uint8_t*, uint8_t* header, const uint8_t* bytes, uint32_t offset,
                                     uint32_t length) {
        using Table = TargetTable<Records...>;
        qel_vhdl_propagate_transaction_multiple(header, bytes, offset, length, Table::words, Table::count);
    }
};

template <class R>
struct WakeReaders;

template <Reader... Rs>
struct WakeReaders<Readers<Rs...>> {
    static constexpr bool has(Wake w) { return ((Rs.wake == w) || ... || false); }

    // Steps 3 to 5 of the protocol: immediate readers, waiting readers, plain
    // readers, each kind in its listed order.
    VELTA_NET_INLINE static void wake([[maybe_unused]] uint8_t* image) {
        (wake_if<Rs, Wake::Immediate>(image), ...);
        (wake_if<Rs, Wake::Waiting>(image), ...);
        (wake_if<Rs, Wake::Plain>(image), ...);
    }

    template <Reader R, Wake Kind>
    VELTA_NET_INLINE static void wake_if(uint8_t* image) {
        if constexpr (R.wake == Kind) {
            uint8_t* process = image + R.process;
            if constexpr (Kind == Wake::Immediate) {
                if (process[offsetof(ProcessObject, immediate_flag)] == 1) qel_schedule_process_immediate(process);
            } else if constexpr (Kind == Wake::Waiting) {
                if (process[offsetof(ProcessObject, waiting_flag)] == 1) qel_schedule_process(process);
            } else {
                qel_schedule_process(process);
            }
        }
    }
};

// Step 8: visit the ranges [I, End) of one level of the forest; a range whose
// bytes changed wakes its reader and then has its children visited.
template <class RangeList, size_t I, size_t End>
VELTA_NET_INLINE void wake_ranges(uint8_t* image, const uint8_t* old, const uint8_t* bytes, uint32_t offset,
                                  uint32_t last, uint32_t length) {
    if constexpr (I < End) {
        constexpr RangeReader r = RangeList::list[I];
        constexpr size_t next = RangeList::subtree_end(I);
        // Both comparisons unsigned; with low 0 the first could never skip.
        bool touched = offset <= r.high;
        if constexpr (r.low != 0) touched = touched && last >= r.low;
        if (touched && qel_vhdl_cmp_overlapping_netrange(old, bytes, length, offset, last, r.low, r.high) != 0) {
            qel_schedule_process(image + r.process);
            wake_ranges<RangeList, I + 1, next>(image, old, bytes, offset, last, length);
        }
        wake_ranges<RangeList, next, End>(image, old, bytes, offset, last, length);
    }
}

}  // namespace detail

// The protocol. Value is the image offset of the net's value; Size its size in
// bytes, used by a callback net to place the previous value; the other
// arguments name the readers, the forwarding and the reader ranges. Each step
// is present only where the net needs it.
template <NetKind Kind, uint32_t Value, uint32_t Size, bool IsCallback, class ReaderList, class Forward,
          class RangeList>
struct Net {
    using ReaderSteps = detail::WakeReaders<ReaderList>;
    static constexpr bool has_ranges = RangeList::count > 0;

    static_assert(Kind == NetKind::Signal ||
                      (!IsCallback && !has_ranges && std::is_same_v<Forward, NoForward> &&
                       !ReaderSteps::has(Wake::Immediate) && !ReaderSteps::has(Wake::Waiting)),
                  "a port net only compares, wakes plain readers and stores");
    static_assert(IsCallback || Size == 0, "only a callback net keeps a previous value");
    static_assert(!(IsCallback && has_ranges), "no net combines the callback and range templates");
    static_assert(RangeList::well_formed(),
                  "reader ranges must form a forest listed depth first, siblings by increasing low");

    static constexpr uint32_t kHeaderSize = Kind == NetKind::Signal ? kNetHeaderSize : kPortNetHeaderSize;

    VELTA_NET_INLINE static void update(uint8_t* image, const uint8_t* bytes, uint32_t offset, uint32_t length) {
        uint8_t* value = image + Value;
        uint8_t* header = value - kHeaderSize;
        uint8_t* cur = value + offset;

        // 1. Keep the bytes about to be replaced for the range comparisons.
        [[maybe_unused]] uint8_t* old = nullptr;
        if constexpr (has_ranges) {
            old = static_cast<uint8_t*>(qel_alloca(length));
            memcpy(old, cur, length);
        }

        // 2. No event: nothing to wake, store or forward.
        if (memcmp(cur, bytes, length) == 0) {
            if constexpr (IsCallback) qel_vhdl_event_callback(header, bytes, offset, length);
            return;
        }

        // 3-5. Readers of the whole net.
        ReaderSteps::wake(image);

        // 6. Store; a callback net stores what the event callback hands back.
        const uint8_t* stored = bytes;
        if constexpr (IsCallback) {
            stored = qel_vhdl_event_callback(header, bytes, offset, length);
            memcpy(value + Size + offset, cur, length);
            qel_dynamic_transaction_vhdl(header, stored, offset, length);
        }
        memcpy(cur, stored, length);

        // 7. Forward the span to the connected port nets.
        detail::Forwarding<Forward>::run(image, header, stored, offset, length);

        // 8. Readers of the parts of the net that changed.
        if constexpr (has_ranges) {
            detail::wake_ranges<RangeList, 0, RangeList::count>(image, old, bytes, offset, offset + length - 1,
                                                                length);
        }

        // 9. The closing callback.
        if constexpr (IsCallback) qel_vhdl_event_callback(header, stored, offset, length);
    }
};

// ---- The eight templates ------------------------------------------------------
// Value is always the image offset of the net's value; Process and Record
// arguments are image offsets of process objects and port-net records.

// A port net without readers: compare, store.
template <uint32_t Value>
using PortStore = Net<NetKind::Port, Value, 0, false, Readers<>, NoForward, Ranges<>>;

// A port net with plain readers: compare, wake, store.
template <uint32_t Value, uint32_t... Process>
using PortWake = Net<NetKind::Port, Value, 0, false, Readers<plain(Process)...>, NoForward, Ranges<>>;

// A signal net with one immediate reader: compare, wake it while its flag is 1, store.
template <uint32_t Value, uint32_t Process>
using ImmediateWake = Net<NetKind::Signal, Value, 0, false, Readers<immediate(Process)>, NoForward, Ranges<>>;

// A signal net forwarding to one port net: compare, store, forward.
template <uint32_t Value, uint32_t Record>
using Propagate = Net<NetKind::Signal, Value, 0, false, Readers<>, Target<Record>, Ranges<>>;

// Compare, wake the plain readers, store, forward to one port net.
template <uint32_t Value, uint32_t Record, uint32_t... Process>
using WakeAndPropagate = Net<NetKind::Signal, Value, 0, false, Readers<plain(Process)...>, Target<Record>, Ranges<>>;

// Compare, wake the plain readers (if any), store, forward to a table of port nets.
template <uint32_t Value, class Table, uint32_t... Process>
using MultiplePropagate = Net<NetKind::Signal, Value, 0, false, Readers<plain(Process)...>, Table, Ranges<>>;

// Keep the old span, compare, wake the whole-net readers, store, forward when
// connected (Target<> or NoForward), then wake the range readers.
template <uint32_t Value, class ReaderList, class Forward, class RangeList>
using RangeWake = Net<NetKind::Signal, Value, 0, false, ReaderList, Forward, RangeList>;

// Compare (closing callback only when unchanged), wake the waiting and plain
// readers, report the change, keep the previous value, hand the change to the
// dynamic readers, store, forward when connected, closing callback.
template <uint32_t Value, uint32_t Size, class ReaderList, class Forward = NoForward>
using Callback = Net<NetKind::Signal, Value, Size, true, ReaderList, Forward, Ranges<>>;

}  // namespace velta::net

#undef VELTA_NET_INLINE

// Defines the exported update function transaction_<n> of one net from a
// template instance (the instance may contain commas). The parameter names are
// prefixed so that they cannot hide names used in the instance's arguments.
#define VELTA_NET_UPDATE(n, ...)                                                                      \
    VELTA_EXPORT void transaction_##n(uint8_t* velta_image, const uint8_t* velta_bytes, uint32_t,     \
                                      uint32_t velta_offset, uint32_t velta_length) {                 \
        __VA_ARGS__::update(velta_image, velta_bytes, velta_offset, velta_length);                    \
    }
