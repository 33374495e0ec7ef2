// Net update functions and concurrent-procedure-call processes instantiated
// from the shared templates, one for each shape that the designs use, compiled
// with the snapshot libraries' flags. The tests call them against a fake image
// with the kernel operations replaced by recording stand-ins.
#include <cstddef>
#include <utility>

#include "frame/net_update.h"
#include "frame/procedure_call.h"
#include "tests/net_update/fixture_layout.h"

using namespace velta::net;
using namespace fixture;

namespace {

// Readers<plain(proc(first)), ..., plain(proc(first + count - 1))>.
template <uint32_t First, class Seq>
struct ConsecutiveReaders;
// Unpacks the index pack 0..Count-1 into Count consecutive plain readers: for First = 4 and Count
// = 3 it gives plain(proc(4)), plain(proc(5)) and plain(proc(6)), in that rising order, which is
// the order the test's wakes() builds its expected lines in.
template <uint32_t First, size_t... I>
struct ConsecutiveReaders<First, std::index_sequence<I...>> {
    using type = Readers<plain(proc(First + I))...>;
};
// Count 0 yields an empty index pack and so Readers<>; Count is the fixture's own constant, such
// as f11::count, so each callback net's reader list follows the layout without being spelled out
// reader by reader.
template <uint32_t First, uint32_t Count>
using Consecutive = typename ConsecutiveReaders<First, std::make_index_sequence<Count>>::type;

// Only declared; the partial specialization below is its sole definition, so any Seq other than a
// std::index_sequence fails to compile.
template <uint32_t Net, uint32_t Target, uint32_t First, uint32_t Count, class Seq>
struct WakeAndPropagateN;
// Unlike Consecutive, the readers go in as bare proc offsets after the target, not wrapped in
// plain(); proc(First) comes first, so the expected wakes run upward from the fixture's first
// process before the single forwarding call.
template <uint32_t Net, uint32_t Target, uint32_t First, uint32_t Count, size_t... I>
struct WakeAndPropagateN<Net, Target, First, Count, std::index_sequence<I...>> {
    using type = WakeAndPropagate<value(Net), Target, proc(First + I)...>;
};
// Derives the index sequence from Count so that each fixture names its readers by a first process
// and a count; the test names these nets' cases for two, four and five readers.
template <uint32_t Net, uint32_t Target, uint32_t First, uint32_t Count>
using WakeAndPropagateConsecutive =
    typename WakeAndPropagateN<Net, Target, First, Count, std::make_index_sequence<Count>>::type;

}  // namespace

// Port nets.
VELTA_NET_UPDATE(713, PortStore<f713::value>)
VELTA_NET_UPDATE(712, PortWake<f712::value, f712::reader>)
VELTA_NET_UPDATE(1000, PortWake<f1000::value, f1000::reader1, f1000::reader2>)

// Immediate wake, propagation, wake and propagate with 1, 2, 4 and 5 readers.
VELTA_NET_UPDATE(951, ImmediateWake<value(f951::net), f951::reader>)
VELTA_NET_UPDATE(666, Propagate<value(f666::net), f666::target>)
VELTA_NET_UPDATE(662, WakeAndPropagate<value(f662::net), f662::target, f662::reader>)
VELTA_NET_UPDATE(670, WakeAndPropagateConsecutive<f670::net, f670::target, f670::first, f670::count>)
VELTA_NET_UPDATE(1732, WakeAndPropagateConsecutive<f1732::net, f1732::target, f1732::first, f1732::count>)
VELTA_NET_UPDATE(1731, WakeAndPropagateConsecutive<f1731::net, f1731::target, f1731::first, f1731::count>)

// Tables of port nets, without and with a reader.
VELTA_NET_UPDATE(963, MultiplePropagate<value(f963::net), TargetTable<f963::target1, f963::target2>>)
VELTA_NET_UPDATE(923, MultiplePropagate<value(f923::net), TargetTable<f923::target1, f923::target2, f923::target3>>)
VELTA_NET_UPDATE(5435,
                 MultiplePropagate<value(f5435::net), TargetTable<f5435::target1, f5435::target2>, f5435::reader>)

// Range readers.
VELTA_NET_UPDATE(1360, RangeWake<value(f1360::net), Readers<immediate(f1360::reader)>, NoForward,
                                 Ranges<range(0, 15, f1360::r0_15)>>)
VELTA_NET_UPDATE(3576, RangeWake<value(f3576::net), Readers<plain(f3576::reader)>, Target<f3576::target>,
                                 Ranges<range(1, 7, f3576::reader)>>)
VELTA_NET_UPDATE(3570, RangeWake<value(f3570::net), Readers<>, Target<f3570::target>,
                                 Ranges<range(0, 0, f3570::reader), range(1, 1, f3570::reader)>>)
VELTA_NET_UPDATE(1784, RangeWake<value(f1784::net), Readers<>, Target<f1784::target>,
                                 Ranges<range(0, 3, f1784::r0_3), range(0, 0, f1784::r0)>>)
VELTA_NET_UPDATE(1888, RangeWake<value(f1888::net), Readers<>, Target<f1888::target>,
                                 Ranges<range(0, 15, f1888::r0_15), range(0, 0, f1888::r0)>>)
VELTA_NET_UPDATE(3568, RangeWake<value(f3568::net), Readers<plain(f3568::reader)>, Target<f3568::target>,
                                 Ranges<range(0, 0, f3568::r0), range(1, 22, f3568::r1_22),
                                        range(23, 25, f3568::r23_25), range(23, 23, f3568::r23),
                                        range(24, 24, f3568::r24)>>)

// Reader ranges that do not form a depth-first forest are refused.
static_assert(!Ranges<range(0, 5, 0), range(3, 8, 0)>::well_formed(), "overlap without nesting");
// Ranges that share a parent, here the roots, must be listed with ascending bounds; 2..3 listed
// ahead of 0..1 breaks that order.
static_assert(!Ranges<range(2, 3, 0), range(0, 1, 0)>::well_formed(), "siblings out of order");
// Depth-first order puts a container ahead of the ranges inside it, so 0..0 ahead of its enclosing
// 0..3 is refused; in 1784 above, 0..3 correctly precedes 0..0.
static_assert(!Ranges<range(0, 0, 0), range(0, 3, 0)>::well_formed(), "container after its child");
// Bounds are inclusive, so low must not exceed high: range(0, 0, ...) holds one element and is
// accepted, while range(3, 2, ...) holds none.
static_assert(!Ranges<range(3, 2, 0)>::well_formed(), "empty range");

// Callback nets: clocks, waiting readers of every size, with a target or a
// plain reader, and without any static reader.
VELTA_NET_UPDATE(11, Callback<value(f11::net), f11::size, Consecutive<f11::first, f11::count>>)
VELTA_NET_UPDATE(780, Callback<value(f780::net), f780::size, Consecutive<f780::first, f780::count>>)
VELTA_NET_UPDATE(1182, Callback<value(f1182::net), f1182::size, Consecutive<f1182::first, f1182::count>>)
VELTA_NET_UPDATE(536, Callback<value(f536::net), f536::size, Readers<waiting(f536::reader)>>)
VELTA_NET_UPDATE(857, Callback<value(f857::net), f857::size, Readers<waiting(f857::reader)>>)
VELTA_NET_UPDATE(589, Callback<value(f589::net), f589::size, Readers<waiting(f589::reader)>>)
VELTA_NET_UPDATE(603, Callback<value(f603::net), f603::size, Readers<waiting(f603::reader)>>)
VELTA_NET_UPDATE(577, Callback<value(f577::net), f577::size, Readers<waiting(f577::reader)>, Target<f577::target>>)
VELTA_NET_UPDATE(609, Callback<value(f609::net), f609::size, Readers<waiting(f609::reader), plain(f609::plain)>>)
VELTA_NET_UPDATE(1788, Callback<value(f1788::net), f1788::size, Readers<>>)
VELTA_NET_UPDATE(9001, Callback<value(fspan::net), fspan::size, Readers<plain(fspan::reader)>, Target<fspan::target>>)
VELTA_NET_UPDATE(3483, Callback<value(f3483::net), f3483::size, Readers<waiting(f3483::reader)>>)

// Concurrent procedure calls shaped like the handshake, pack and unpack calls
// of an operator wrapper, calling stand-in procedures.
extern "C" void fake_handshake(uint8_t* image, uint8_t* package, uint8_t* frame);
// Same three pointer parameters as fake_handshake; only the address is used here, as the first
// template argument of the pack call below.
extern "C" void fake_pack(uint8_t* image, uint8_t* package, uint8_t* frame);
// Same parameters again; its address heads the unpack call's template arguments.
extern "C" void fake_unpack(uint8_t* image, uint8_t* package, uint8_t* frame);

using velta::proc::downto;
using velta::proc::in_signal;
using velta::proc::integer;
using velta::proc::out_signal;
using velta::proc::ProcedureCall;

// Arguments run procedure, package area, process, frame, then integer values, then signals with
// inputs ahead of outputs; each out_signal also carries a buffer from its call's layout. Slot
// numbers run 0..5 here, 6..14 for pack and 15..18 for unpack, so no two signals across the three
// calls share a slot.
VELTA_PROCEDURE_CALL(5237, ProcedureCall<&fake_handshake, kPackageArea, handshake::process, handshake::frame,
                                         integer(3), integer(0), in_signal(slot(0)), in_signal(slot(1)),
                                         in_signal(slot(2)), in_signal(slot(3)),
                                         out_signal(slot(4), handshake::buffer1),
                                         out_signal(slot(5), handshake::buffer2)>)
VELTA_PROCEDURE_CALL(6546, ProcedureCall<&fake_pack, kPackageArea, pack::process, pack::frame, integer(32),
                                         integer(0), integer(0), integer(32), integer(0), integer(0), integer(0),
                                         integer(0), integer(0), integer(0), in_signal(slot(6), downto(31, 0)),
                                         in_signal(slot(7)), in_signal(slot(8)), in_signal(slot(9)),
                                         in_signal(slot(10)), in_signal(slot(11)), in_signal(slot(12)),
                                         in_signal(slot(13), downto(-1, 0)),
                                         out_signal(slot(14), pack::buffer, downto(31, 0))>)
VELTA_PROCEDURE_CALL(6551, ProcedureCall<&fake_unpack, kPackageArea, unpack::process, unpack::frame, integer(0),
                                         integer(8), integer(32), integer(0), integer(0), integer(0), integer(0),
                                         integer(0), integer(0), integer(0), integer(0),
                                         in_signal(slot(15), downto(31, 0)),
                                         out_signal(slot(16), unpack::buffer_data, downto(31, 0)),
                                         out_signal(slot(17), unpack::buffer_side, downto(0, 0)),
                                         out_signal(slot(18), unpack::buffer_last)>)
