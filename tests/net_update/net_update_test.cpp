// Net update functions: for each shape of net, the exact sequence of kernel
// calls, the value stored and the previous value kept, on a fake image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/records.h"
#include "tests/net_update/fixture_functions.h"
#include "tests/net_update/fixture_layout.h"
#include "tests/net_update/mock_kernel.h"

namespace {

using namespace fixture;
using mock::cmp;
using mock::temporary;
using mock::wake;
using mock::wake_immediate;
using Bytes = std::vector<uint8_t>;
using Trace = std::vector<std::string>;
using UpdateFn = void (*)(uint8_t*, const uint8_t*, uint32_t, uint32_t, uint32_t);

// Element codes from velta's records; the cases write and compare these byte values directly.
constexpr uint8_t L0 = velta::SL_0, L1 = velta::SL_1, LX = velta::SL_X, LU = velta::SL_U;

// Every process object's immediate-wake and waiting flags.
void set_flags(uint32_t process, uint8_t immediate, uint8_t waiting) {
    // Flag bytes live at their ProcessObject field offsets inside the image, so a process is
    // addressed by its image offset.
    mock::at(process)[offsetof(velta::ProcessObject, immediate_flag)] = immediate;
    mock::at(process)[offsetof(velta::ProcessObject, waiting_flag)] = waiting;
}
// Walks proc(0), proc(1), ... while the whole object still ends at or before kPackageArea, then
// sets f3483::reader separately.
void set_all_flags(uint8_t v) {
    for (uint32_t i = 0; proc(i) + sizeof(velta::ProcessObject) <= kPackageArea; ++i) set_flags(proc(i), v, v);
    set_flags(f3483::reader, v, v);
}

Bytes read(uint32_t offset, uint32_t n) { return Bytes(mock::at(offset), mock::at(offset) + n); }
// Skips empty vectors, so a defaulted prev_before writes nothing.
void write(uint32_t offset, const Bytes& b) {
    if (!b.empty()) memcpy(mock::at(offset), b.data(), b.size());
}

Bytes filled(uint32_t n, uint8_t v) { return Bytes(n, v); }

// A value of n std_logic elements, varied so that a misplaced byte shows.
Bytes pattern(uint32_t n, uint8_t seed = 0) {
    Bytes b(n);
    // Values cycle through 0..8 shifted by seed: pattern(4, 2) is {2, 3, 4, 5}, and pattern(64, 4)
    // differs from pattern(64) at every byte since a shift of 4 never wraps to 0 mod 9.
    for (uint32_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i + seed) % 9);
    return b;
}

// ---- Transactions that change nothing ---------------------------------------

enum class Kind { Plain, Ranges, Callback };

struct Fixture {
    const char* name;
    UpdateFn fn;
    uint32_t value;   // image offset of the value
    // Element count, which is also the byte count, since each std_logic element takes one byte
    // here.
    uint32_t size;
    // Selects what NoEvent expects: no line for Plain, the old-value alloca for Ranges, the
    // closing callback for Callback.
    Kind kind;
};

// Lets gtest print a parameter by its name instead of its raw bytes.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

// One fixture of every shape of net.
const Fixture kFixtures[] = {
    {"port_store_713", transaction_713, f713::value, f713::size, Kind::Plain},
    {"port_wake_712", transaction_712, f712::value, f712::size, Kind::Plain},
    {"port_wake_two_1000", transaction_1000, f1000::value, f1000::size, Kind::Plain},
    {"immediate_wake_951", transaction_951, value(f951::net), f951::size, Kind::Plain},
    {"propagate_666", transaction_666, value(f666::net), f666::size, Kind::Plain},
    {"wake_and_propagate_662", transaction_662, value(f662::net), f662::size, Kind::Plain},
    {"wake_and_propagate_two_670", transaction_670, value(f670::net), f670::size, Kind::Plain},
    {"wake_and_propagate_four_1732", transaction_1732, value(f1732::net), f1732::size, Kind::Plain},
    {"wake_and_propagate_five_1731", transaction_1731, value(f1731::net), f1731::size, Kind::Plain},
    {"table_of_two_963", transaction_963, value(f963::net), f963::size, Kind::Plain},
    {"table_of_three_923", transaction_923, value(f923::net), f923::size, Kind::Plain},
    {"table_with_reader_5435", transaction_5435, value(f5435::net), f5435::size, Kind::Plain},
    {"range_immediate_1360", transaction_1360, value(f1360::net), f1360::size, Kind::Ranges},
    {"range_same_reader_3576", transaction_3576, value(f3576::net), f3576::size, Kind::Ranges},
    {"range_two_bytes_3570", transaction_3570, value(f3570::net), f3570::size, Kind::Ranges},
    {"range_nested_1784", transaction_1784, value(f1784::net), f1784::size, Kind::Ranges},
    {"range_nested_1888", transaction_1888, value(f1888::net), f1888::size, Kind::Ranges},
    {"range_forest_3568", transaction_3568, value(f3568::net), f3568::size, Kind::Ranges},
    {"root_clock_11", transaction_11, value(f11::net), f11::size, Kind::Callback},
    {"core_clock_780", transaction_780, value(f780::net), f780::size, Kind::Callback},
    {"slice_clock_1182", transaction_1182, value(f1182::net), f1182::size, Kind::Callback},
    {"waiting_536", transaction_536, value(f536::net), f536::size, Kind::Callback},
    {"waiting_32_857", transaction_857, value(f857::net), f857::size, Kind::Callback},
    {"waiting_64_589", transaction_589, value(f589::net), f589::size, Kind::Callback},
    {"waiting_width_0_603", transaction_603, value(f603::net), f603::size, Kind::Callback},
    {"waiting_and_target_577", transaction_577, value(f577::net), f577::size, Kind::Callback},
    {"waiting_and_plain_609", transaction_609, value(f609::net), f609::size, Kind::Callback},
    {"no_static_reader_1788", transaction_1788, value(f1788::net), f1788::size, Kind::Callback},
    {"span_9001", transaction_9001, value(fspan::net), fspan::size, Kind::Callback},
};

// Each parameter is one Fixture; the same test body runs over every shape.
class NoEvent : public ::testing::TestWithParam<Fixture> {};

// Bytes equal to the stored ones wake nobody, store and forward nothing and
// leave the previous value alone; a callback net makes exactly one closing
// callback with the incoming pointer; a range net has taken its old-value copy.
// The width-0 net can only be called with length 0 and ends here too.
TEST_P(NoEvent, UnchangedSpanDoesNothingButTheClosingCallback) {
    const Fixture& f = GetParam();
    struct Span { uint32_t offset, length; };
    // The whole net always, plus the inner span without the first and last element when size is at
    // least 3: size 4 gives 0+4 and 1+2, sizes 1 and 2 only the whole net, size 0 a single empty
    // span.
    std::vector<Span> spans = {{0, f.size}};
    if (f.size >= 3) spans.push_back({1, f.size - 2});
    for (Span s : spans) {
        mock::reset();
        // All flags 1, so any flag-gated reader would show in the trace if the function took the
        // unchanged span for a change.
        set_all_flags(1);
        write(f.value, pattern(f.size, 2));
        // Callback nets keep the previous value right after the value; filling it with 0x55 makes
        // any write into it change the image snapshot.
        if (f.kind == Kind::Callback) write(f.value + f.size, filled(f.size, 0x55));
        Bytes before(mock::image(), mock::image() + kImageSize);
        // 0x77 lies outside pattern's 0..8, so if the function stored what the callback returns,
        // the image would differ; size 0 still gets one byte so the returned pointer is a real
        // one.
        mock::callback_returns(filled(f.size ? f.size : 1, 0x77));

        // A separate buffer equal to the stored span, so the trace can tell "new" from the image's
        // own bytes.
        Bytes same = read(f.value + s.offset, s.length);
        mock::name_new(same.data());
        f.fn(mock::image(), same.data(), 0xDEADBEEF, s.offset, s.length);

        Trace expected;
        // The trace names a net by its header, kNetHeaderSize bytes below the value.
        uint32_t header = f.value - velta::kNetHeaderSize;
        // A range net takes its old-value copy of the span before finding that nothing changed, so
        // this one alloca is expected and no compare follows.
        if (f.kind == Kind::Ranges) expected = {temporary(s.length)};
        // The callback carries the incoming pointer and no second one follows, so "ret" never
        // appears.
        if (f.kind == Kind::Callback) expected = {mock::callback(header, "new", s.offset, s.length)};
        EXPECT_EQ(mock::trace(), expected) << "span " << s.offset << "+" << s.length;
        // One comparison covers the stored value, the previous value and every flag byte at once.
        EXPECT_TRUE(Bytes(mock::image(), mock::image() + kImageSize) == before) << "the image changed";
    }
}

// Each instance is named after its fixture's name field.
INSTANTIATE_TEST_SUITE_P(EveryShape, NoEvent, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Transactions that change the value ---------------------------------------

struct Case {
    const char* name;
    UpdateFn fn;
    uint32_t value;     // image offset of the value
    Bytes before;       // the stored value (its size is the net's)
    // First element of the span, counted from the start of the value.
    uint32_t offset;
    Bytes bytes;        // the new bytes of the span
    // Expected trace lines in call order, compared as a whole.
    Trace trace;
    Bytes after;        // the stored value afterwards
    // Callback nets: the previous value before and after; what the event
    // callback hands back (empty: its incoming pointer).
    Bytes prev_before = {};
    // Compared over its own size only, so an empty prev_after checks nothing.
    Bytes prev_after = {};
    Bytes returned = {};
    // Flag bytes set before the call: {process object, immediate, waiting}.
    std::vector<std::array<uint32_t, 3>> flags = {};
};

// Same purpose as the Fixture printer: gtest shows the case name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// These helpers take the net's offset and derive its header with header(net), the way the
// recording functions name the net pointer.
std::string cb(uint32_t net, const char* bytes, uint32_t offset, uint32_t length) {
    return mock::callback(header(net), bytes, offset, length);
}
std::string dyn(uint32_t net, const char* bytes, uint32_t offset, uint32_t length) {
    return mock::dynamic(header(net), bytes, offset, length);
}
// bytes defaults to "new"; pass "ret" where the callback's returned pointer is forwarded.
std::string prop(uint32_t net, uint32_t offset, uint32_t length, uint32_t target, const char* bytes = "new") {
    return mock::propagate(header(net), bytes, offset, length, target);
}
// Process objects proc(first) .. proc(first + count - 1) in rising order, as Consecutive and
// WakeAndPropagateConsecutive list them.
Trace wakes(uint32_t first, uint32_t count) {
    Trace t;
    for (uint32_t i = 0; i < count; ++i) t.push_back(wake(proc(first + i)));
    return t;
}
Trace operator+(Trace a, const Trace& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A clock edge: every reader in order, then the callback sequence of one byte.
Trace clock_edge(uint32_t net, uint32_t first, uint32_t count) {
    // A clock value is one byte here, so the callback, the dynamic transaction and the closing
    // callback all carry offset 0 and length 1.
    return wakes(first, count) + Trace{cb(net, "new", 0, 1), dyn(net, "new", 0, 1), cb(net, "new", 0, 1)};
}
// Copy of b with span written from offset: with(filled(16, L0), 5, {L1}) differs from the fill
// only at element 5.
Bytes with(Bytes b, uint32_t offset, const Bytes& span) {
    std::copy(span.begin(), span.end(), b.begin() + offset);
    return b;
}

// k26 covers the 3568 forest 0..25; k32 and k64 are patterned so a byte stored at the wrong index
// shows.
const Bytes k26 = filled(26, L0);
const Bytes k32 = pattern(32);
const Bytes k64 = pattern(64);

// Positional fields follow Case's order; trailing ones default to empty. In
// forest_bytes_22_23_only_22_changed the span is 22..23: 1..22 clamps to element 22, which
// changed, so r1_22 wakes; 23..25 clamps to element 23, unchanged, so nothing wakes and its
// children 23..23 and 24..24 are never compared. range_0_3_change_from_element_4 makes no compare
// at all, since 4..5 misses 0..3.
const Case kCases[] = {
    // Port nets compare, wake their readers in order and store the span.
    {"port_store_keeps_the_rest", transaction_713, f713::value, {L0, L0, L0, L0}, 1, {L1, LX}, {},
     {L0, L1, LX, L0}},
    {"port_wake", transaction_712, f712::value, {L0}, 0, {L1}, {wake(f712::reader)}, {L1}},
    {"port_wake_two_in_order", transaction_1000, f1000::value, {L1}, 0, {L0},
     {wake(f1000::reader1), wake(f1000::reader2)}, {L0}},

    // An immediate reader is woken through the immediate operation only while its flag is 1.
    {"immediate_flag_1", transaction_951, value(f951::net), filled(16, L0), 5, {L1},
     {wake_immediate(f951::reader)}, with(filled(16, L0), 5, {L1}), {}, {}, {}, {{f951::reader, 1, 1}}},
    {"immediate_flag_0", transaction_951, value(f951::net), filled(16, L0), 5, {L1}, {},
     with(filled(16, L0), 5, {L1}), {}, {}, {}, {{f951::reader, 0, 1}}},
    {"immediate_flag_2", transaction_951, value(f951::net), filled(16, L0), 5, {L1}, {},
     with(filled(16, L0), 5, {L1}), {}, {}, {}, {{f951::reader, 2, 1}}},

    // Forwarding to one port net after the store, and wakes before it.
    {"propagate", transaction_666, value(f666::net), {L0}, 0, {L1}, {prop(f666::net, 0, 1, f666::target)}, {L1}},
    {"wake_and_propagate", transaction_662, value(f662::net), {L0}, 0, {L1},
     {wake(f662::reader), prop(f662::net, 0, 1, f662::target)}, {L1}},
    {"wake_two_and_propagate", transaction_670, value(f670::net), {L0}, 0, {L1},
     wakes(f670::first, f670::count) + Trace{prop(f670::net, 0, 1, f670::target)}, {L1}},
    {"wake_four_and_propagate", transaction_1732, value(f1732::net), {L0}, 0, {L1},
     wakes(f1732::first, f1732::count) + Trace{prop(f1732::net, 0, 1, f1732::target)}, {L1}},
    {"wake_five_and_propagate", transaction_1731, value(f1731::net), {L0}, 0, {LU},
     wakes(f1731::first, f1731::count) + Trace{prop(f1731::net, 0, 1, f1731::target)}, {LU}},

    // Forwarding to a table of port nets: the table's words and its count.
    {"table_of_two", transaction_963, value(f963::net), {L0}, 0, {L1},
     {mock::propagate_multiple(header(f963::net), 0, 1, {f963::target1, f963::target2})}, {L1}},
    {"table_of_three", transaction_923, value(f923::net), {L0}, 0, {L1},
     {mock::propagate_multiple(header(f923::net), 0, 1, {f923::target1, f923::target2, f923::target3})}, {L1}},
    {"table_with_reader", transaction_5435, value(f5435::net), {L0}, 0, {L1},
     {wake(f5435::reader), mock::propagate_multiple(header(f5435::net), 0, 1, {f5435::target1, f5435::target2})},
     {L1}},

    // Range readers are woken after the store and the forwarding, only for a
    // change inside their range; the immediate reader of 1360 before the store.
    {"range_immediate_inside", transaction_1360, value(f1360::net), filled(27, L0), 3, {L1},
     {temporary(1), wake_immediate(f1360::reader), cmp({L0}, 1, 3, 3, 0, 15), wake(f1360::r0_15)},
     with(filled(27, L0), 3, {L1}), {}, {}, {}, {{f1360::reader, 1, 0}}},
    {"range_immediate_flag_0", transaction_1360, value(f1360::net), filled(27, L0), 3, {L1},
     {temporary(1), cmp({L0}, 1, 3, 3, 0, 15), wake(f1360::r0_15)}, with(filled(27, L0), 3, {L1}), {}, {}, {},
     {{f1360::reader, 0, 0}}},
    {"range_immediate_outside", transaction_1360, value(f1360::net), filled(27, L0), 20, {L1, L1},
     {temporary(2), wake_immediate(f1360::reader)}, with(filled(27, L0), 20, {L1, L1}), {}, {}, {},
     {{f1360::reader, 1, 0}}},
    {"range_same_process_twice", transaction_3576, value(f3576::net), filled(8, L0), 4, {L1},
     {temporary(1), wake(f3576::reader), prop(f3576::net, 4, 1, f3576::target), cmp({L0}, 1, 4, 4, 1, 7),
      wake(f3576::reader)},
     with(filled(8, L0), 4, {L1})},
    {"range_below_low_is_not_compared", transaction_3576, value(f3576::net), filled(8, L0), 0, {L1},
     {temporary(1), wake(f3576::reader), prop(f3576::net, 0, 1, f3576::target)}, with(filled(8, L0), 0, {L1})},
    {"range_two_single_bytes_one_process", transaction_3570, value(f3570::net), {L0, L0}, 0, {L1, L1},
     {temporary(2), prop(f3570::net, 0, 2, f3570::target), cmp({L0, L0}, 2, 0, 1, 0, 0), wake(f3570::reader),
      cmp({L0, L0}, 2, 0, 1, 1, 1), wake(f3570::reader)},
     {L1, L1}},
    {"range_unchanged_byte_of_span_wakes_nobody", transaction_3570, value(f3570::net), {L0, L0}, 0, {L0, L1},
     {temporary(2), prop(f3570::net, 0, 2, f3570::target), cmp({L0, L0}, 2, 0, 1, 0, 0),
      cmp({L0, L0}, 2, 0, 1, 1, 1), wake(f3570::reader)},
     {L0, L1}},
    {"range_0_3_change_from_element_4", transaction_1784, value(f1784::net), filled(6, L0), 4, {L1, L1},
     {temporary(2), prop(f1784::net, 4, 2, f1784::target)}, with(filled(6, L0), 4, {L1, L1})},
    {"range_0_3_change_of_1_to_3", transaction_1784, value(f1784::net), filled(6, L0), 0, {L0, L1, L1, L1},
     {temporary(4), prop(f1784::net, 0, 4, f1784::target), cmp(filled(4, L0), 4, 0, 3, 0, 3), wake(f1784::r0_3),
      cmp(filled(4, L0), 4, 0, 3, 0, 0)},
     with(filled(6, L0), 0, {L0, L1, L1, L1})},
    {"range_0_3_change_of_0", transaction_1784, value(f1784::net), filled(6, L0), 0, {L1},
     {temporary(1), prop(f1784::net, 0, 1, f1784::target), cmp({L0}, 1, 0, 0, 0, 3), wake(f1784::r0_3),
      cmp({L0}, 1, 0, 0, 0, 0), wake(f1784::r0)},
     with(filled(6, L0), 0, {L1})},
    {"range_0_15_change_of_15", transaction_1888, value(f1888::net), filled(20, L0), 15, {L1},
     {temporary(1), prop(f1888::net, 15, 1, f1888::target), cmp({L0}, 1, 15, 15, 0, 15), wake(f1888::r0_15)},
     with(filled(20, L0), 15, {L1})},
    {"range_0_15_change_of_16", transaction_1888, value(f1888::net), filled(20, L0), 16, {L1},
     {temporary(1), prop(f1888::net, 16, 1, f1888::target)}, with(filled(20, L0), 16, {L1})},

    // The forest 0..0, 1..22, 23..25 { 23..23, 24..24 }.
    {"forest_byte_23_alone", transaction_3568, value(f3568::net), k26, 23, {L1},
     {temporary(1), wake(f3568::reader), prop(f3568::net, 23, 1, f3568::target), cmp({L0}, 1, 23, 23, 23, 25),
      wake(f3568::r23_25), cmp({L0}, 1, 23, 23, 23, 23), wake(f3568::r23)},
     with(k26, 23, {L1})},
    {"forest_bytes_22_23_only_22_changed", transaction_3568, value(f3568::net), k26, 22, {L1, L0},
     {temporary(2), wake(f3568::reader), prop(f3568::net, 22, 2, f3568::target), cmp({L0, L0}, 2, 22, 23, 1, 22),
      wake(f3568::r1_22), cmp({L0, L0}, 2, 22, 23, 23, 25)},
     with(k26, 22, {L1, L0})},
    {"forest_byte_0", transaction_3568, value(f3568::net), k26, 0, {L1},
     {temporary(1), wake(f3568::reader), prop(f3568::net, 0, 1, f3568::target), cmp({L0}, 1, 0, 0, 0, 0),
      wake(f3568::r0)},
     with(k26, 0, {L1})},
    {"forest_byte_25_of_span_23_25", transaction_3568, value(f3568::net), k26, 23, {L0, L0, L1},
     {temporary(3), wake(f3568::reader), prop(f3568::net, 23, 3, f3568::target),
      cmp(filled(3, L0), 3, 23, 25, 23, 25), wake(f3568::r23_25), cmp(filled(3, L0), 3, 23, 25, 23, 23),
      cmp(filled(3, L0), 3, 23, 25, 24, 24)},
     with(k26, 23, {L0, L0, L1})},
    {"forest_whole_net", transaction_3568, value(f3568::net), k26, 0, filled(26, L1),
     {temporary(26), wake(f3568::reader), prop(f3568::net, 0, 26, f3568::target), cmp(k26, 26, 0, 25, 0, 0),
      wake(f3568::r0), cmp(k26, 26, 0, 25, 1, 22), wake(f3568::r1_22), cmp(k26, 26, 0, 25, 23, 25),
      wake(f3568::r23_25), cmp(k26, 26, 0, 25, 23, 23), wake(f3568::r23), cmp(k26, 26, 0, 25, 24, 24),
      wake(f3568::r24)},
     filled(26, L1)},

    // Clock nets: a falling edge wakes the same readers as a rising one.
    {"root_clock_rising", transaction_11, value(f11::net), {L0}, 0, {L1}, clock_edge(f11::net, f11::first, f11::count),
     {L1}, {LX}, {L0}},
    {"root_clock_falling", transaction_11, value(f11::net), {L1}, 0, {L0},
     clock_edge(f11::net, f11::first, f11::count), {L0}, {LX}, {L1}},
    {"core_clock", transaction_780, value(f780::net), {L0}, 0, {L1}, clock_edge(f780::net, f780::first, f780::count),
     {L1}, {L1}, {L0}},
    {"slice_clock", transaction_1182, value(f1182::net), {L1}, 0, {L0},
     clock_edge(f1182::net, f1182::first, f1182::count), {L0}, {L0}, {L1}},

    // Waiting readers are woken only while their waiting flag is 1.
    {"waiting_flag_1", transaction_536, value(f536::net), {L0}, 0, {L1},
     {wake(f536::reader), cb(f536::net, "new", 0, 1), dyn(f536::net, "new", 0, 1), cb(f536::net, "new", 0, 1)},
     {L1}, {LU}, {L0}, {}, {{f536::reader, 1, 1}}},
    {"waiting_flag_0", transaction_536, value(f536::net), {L0}, 0, {L1},
     {cb(f536::net, "new", 0, 1), dyn(f536::net, "new", 0, 1), cb(f536::net, "new", 0, 1)}, {L1}, {LU}, {L0}, {},
     {{f536::reader, 1, 0}}},
    {"waiting_32_bytes_2_3", transaction_857, value(f857::net), k32, 2, {L1, L1},
     {wake(f857::reader), cb(f857::net, "new", 2, 2), dyn(f857::net, "new", 2, 2), cb(f857::net, "new", 2, 2)},
     with(k32, 2, {L1, L1}), filled(32, 0x55), with(filled(32, 0x55), 2, {k32[2], k32[3]}), {},
     {{f857::reader, 0, 1}}},
    {"waiting_64_whole", transaction_589, value(f589::net), k64, 0, pattern(64, 4),
     {wake(f589::reader), cb(f589::net, "new", 0, 64), dyn(f589::net, "new", 0, 64),
      cb(f589::net, "new", 0, 64)},
     pattern(64, 4), filled(64, 0x55), k64, {}, {{f589::reader, 0, 1}}},
    {"waiting_and_target", transaction_577, value(f577::net), {L0}, 0, {L1},
     {wake(f577::reader), cb(f577::net, "new", 0, 1), dyn(f577::net, "new", 0, 1),
      prop(f577::net, 0, 1, f577::target), cb(f577::net, "new", 0, 1)},
     {L1}, {LU}, {L0}, {}, {{f577::reader, 0, 1}}},
    {"waiting_then_plain", transaction_609, value(f609::net), {L0}, 0, {L1},
     {wake(f609::reader), wake(f609::plain), cb(f609::net, "new", 0, 1), dyn(f609::net, "new", 0, 1),
      cb(f609::net, "new", 0, 1)},
     {L1}, {LU}, {L0}, {}, {{f609::reader, 0, 1}}},
    {"waiting_flag_0_plain_still_woken", transaction_609, value(f609::net), {L0}, 0, {L1},
     {wake(f609::plain), cb(f609::net, "new", 0, 1), dyn(f609::net, "new", 0, 1), cb(f609::net, "new", 0, 1)},
     {L1}, {LU}, {L0}, {}, {{f609::reader, 1, 0}}},
    {"no_static_reader", transaction_1788, value(f1788::net), {L1}, 0, {L0},
     {cb(f1788::net, "new", 0, 1), dyn(f1788::net, "new", 0, 1), cb(f1788::net, "new", 0, 1)}, {L0}, {LU}, {L1}},

    // A partial span of a callback net: only bytes 2..3 go to the previous
    // value, and only that span is reported, handed on and forwarded.
    {"callback_span_2_3", transaction_9001, value(fspan::net), {L0, L0, L0, L0}, 2, {L1, LX},
     {wake(fspan::reader), cb(fspan::net, "new", 2, 2), dyn(fspan::net, "new", 2, 2),
      prop(fspan::net, 2, 2, fspan::target), cb(fspan::net, "new", 2, 2)},
     {L0, L0, L1, LX}, {LU, LU, LU, LU}, {LU, LU, L0, L0}},
    // A callback net stores, hands on and forwards what the first callback returns.
    {"callback_stores_what_the_kernel_returns", transaction_9001, value(fspan::net), {L0, L1, L0, L1}, 1, {LX, LX},
     {wake(fspan::reader), cb(fspan::net, "new", 1, 2), dyn(fspan::net, "ret", 1, 2),
      prop(fspan::net, 1, 2, fspan::target, "ret"), cb(fspan::net, "ret", 1, 2)},
     {L0, LU, L1, L1}, {L1, L1, L1, L1}, {L1, L1, L0, L1}, {LU, L1}},
};

// Each parameter is one Case; the body below applies it to a freshly reset image.
class Change : public ::testing::TestWithParam<Case> {};

// Checks the trace, the stored value, the previous value, the caller's bytes and the guard bytes
// around them.
TEST_P(Change, CallsStoresAndKeepsThePreviousValue) {
    const Case& c = GetParam();
    // The net's size comes from before; prev_before and prev_after use their own sizes.
    const uint32_t size = static_cast<uint32_t>(c.before.size());
    mock::reset();
    // Flags default to 0, so only the processes a case lists in flags pass a flag test.
    set_all_flags(0);
    for (const auto& f : c.flags) set_flags(f[0], static_cast<uint8_t>(f[1]), static_cast<uint8_t>(f[2]));
    write(c.value, c.before);
    // For callback nets the previous value sits directly after the value; other cases leave
    // prev_before empty and write nothing.
    write(c.value + size, c.prev_before);
    // Without returned bytes the event callback hands back its incoming pointer, as after reset().
    if (!c.returned.empty()) mock::callback_returns(c.returned);
    // What lies around the value (and previous value) must not change.
    const uint32_t kept_end = c.value + size + static_cast<uint32_t>(c.prev_before.size());
    // 0x40 bytes on each side catch writes outside the value and previous value; the value must
    // lie at least 0x40 bytes into the image.
    Bytes below = read(c.value - 0x40, 0x40), above = read(kept_end, 0x40);

    // A private copy, registered as "new", so the check after the call shows whether the function
    // wrote through its input.
    Bytes bytes = c.bytes;
    mock::name_new(bytes.data());
    // Length is the span's byte count; the span must fit inside the net.
    c.fn(mock::image(), bytes.data(), 0xDEADBEEF, c.offset, static_cast<uint32_t>(bytes.size()));

    EXPECT_EQ(mock::trace(), c.trace);
    EXPECT_EQ(read(c.value, size), c.after);
    // Reads only prev_after's size, so cases without a previous value skip this check.
    EXPECT_EQ(read(c.value + size, static_cast<uint32_t>(c.prev_after.size())), c.prev_after);
    EXPECT_EQ(bytes, c.bytes) << "the new bytes were written through";
    EXPECT_EQ(read(c.value - 0x40, 0x40), below);
    EXPECT_EQ(read(kept_end, 0x40), above);
}

// Instances are named after each case's name field, as for NoEvent.
INSTANTIATE_TEST_SUITE_P(Shapes, Change, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
