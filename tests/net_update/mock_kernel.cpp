/*
 * Records each kernel call that a net update function or procedure-call process makes as one text
 * line in a global trace, and builds the same lines for tests to expect. Pointers are named by
 * role: the bytes registered with name_new become "new", the bytes set by callback_returns "ret",
 * the latest qel_alloca block "old", and anything inside the image its hex offset. All state is
 * global, so a test calls reset first, then name_new and optionally callback_returns, then the
 * function, then reads trace(). The event callback's returned pointer and the range compare's
 * result can change what the caller does next; the transaction operations always return 0.
 */
#include "tests/net_update/mock_kernel.h"

#include <cstdio>
#include <cstring>

#include "frame/kernel_api.h"
#include "tests/net_update/fixture_layout.h"

namespace mock {
namespace {

// Offsets into this array are how the trace names image pointers; reset() zeroes it and tests
// reach it through image() and at().
alignas(16) uint8_t g_image[fixture::kImageSize];
std::vector<std::string> g_trace;
// Null until name_new, so before that call no pointer is named "new".
const uint8_t* g_new = nullptr;
std::vector<uint8_t> g_returned;
// Kept apart from g_returned so that an empty vector is never taken for a set return value, and
// "ret" naming switches on together with the callback's returned pointer.
bool g_returns = false;
std::vector<uint8_t> g_temporary;  // the last qel_alloca block

// Lowercase hex without padding, e.g. 31 gives "0x1f"; 16 bytes hold the longest text,
// "0xffffffff", plus its terminator.
std::string hex(uint32_t v) {
    char buf[16];
    snprintf(buf, sizeof buf, "0x%x", v);
    return buf;
}

// Checked in this order, so a pointer that is both "new" and inside the image is named "new";
// g_image + 0x40 gives "0x40", and one past the end gives "?".
std::string name(const void* p) {
    auto b = static_cast<const uint8_t*>(p);
    if (b == g_new) return "new";
    if (g_returns && b == g_returned.data()) return "ret";
    if (!g_temporary.empty() && b == g_temporary.data()) return "old";
    if (b >= g_image && b < g_image + sizeof g_image) return hex(static_cast<uint32_t>(b - g_image));
    return "?";
}

// Joins the parts with ", "; an empty list gives "".
std::string args(std::initializer_list<std::string> parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : ", ") + p;
    return s;
}

// Two lowercase hex digits per byte, space separated: {0, 1, 0xff} gives "[00 01 ff]", and n = 0
// gives "[]".
std::string bytes_text(const uint8_t* p, uint32_t n) {
    std::string s = "[";
    for (uint32_t i = 0; i < n; ++i) {
        char buf[4];
        snprintf(buf, sizeof buf, "%02x", p[i]);
        s += (i ? " " : "") + std::string(buf);
    }
    return s + "]";
}

void add(const std::string& line) { g_trace.push_back(line); }

}  // namespace

uint8_t* image() { return g_image; }
uint8_t* at(uint32_t image_offset) { return g_image + image_offset; }

// Afterwards the event callback passes its value pointer back and no pointer is named new, ret or
// old.
void reset() {
    memset(g_image, 0, sizeof g_image);
    g_trace.clear();
    g_new = nullptr;
    g_returned.clear();
    g_returns = false;
    g_temporary.clear();
}

const std::vector<std::string>& trace() { return g_trace; }
void name_new(const uint8_t* bytes) { g_new = bytes; }
// Copies the bytes and keeps them until reset(); the trace names this copy "ret".
void callback_returns(const std::vector<uint8_t>& bytes) {
    g_returned = bytes;
    g_returns = true;
}

// These builders emit exactly what the matching qel_ functions add, with nets and processes given
// as image offsets and bytes as a role label such as "new" or "ret".
std::string wake(uint32_t process) { return "schedule(" + hex(process) + ")"; }
std::string wake_immediate(uint32_t process) { return "schedule_immediate(" + hex(process) + ")"; }
std::string temporary(uint32_t length) { return "alloca(" + std::to_string(length) + ")"; }
std::string callback(uint32_t header, const char* bytes, uint32_t offset, uint32_t length) {
    return "event_callback(" + args({hex(header), bytes, std::to_string(offset), std::to_string(length)}) + ")";
}
std::string dynamic(uint32_t header, const char* bytes, uint32_t offset, uint32_t length) {
    return "dynamic(" + args({hex(header), bytes, std::to_string(offset), std::to_string(length)}) + ")";
}
std::string propagate(uint32_t header, const char* bytes, uint32_t offset, uint32_t length, uint32_t target) {
    return "propagate(" +
           args({hex(header), bytes, std::to_string(offset), std::to_string(length), hex(target)}) + ")";
}
// The value is always written as "new", so this matches only calls whose value pointer was
// registered with name_new.
std::string propagate_multiple(uint32_t header, uint32_t offset, uint32_t length, std::vector<uint32_t> targets) {
    std::string table = "[";
    for (size_t i = 0; i < targets.size(); ++i) table += (i ? " " : "") + hex(targets[i]);
    table += "]";
    return "propagate_multiple(" + args({hex(header), "new", std::to_string(offset), std::to_string(length), table,
                                         std::to_string(targets.size())}) +
           ")";
}
// The old-value copy is printed from the bytes the test expects the copy to hold when the compare
// runs; the new value is always "new".
std::string cmp(std::vector<uint8_t> old, uint32_t length, uint32_t offset, uint32_t last, uint32_t low,
                uint32_t high) {
    return "cmp_overlapping(" +
           args({"old" + bytes_text(old.data(), static_cast<uint32_t>(old.size())), "new", std::to_string(length),
                 std::to_string(offset), std::to_string(last), std::to_string(low), std::to_string(high)}) +
           ")";
}

}  // namespace mock

using namespace mock;

extern "C" {

// Converts the process pointer to its image offset by subtraction, so the line names it the same
// way wake() does.
void qel_schedule_process(void* process) { add(wake(static_cast<uint32_t>(static_cast<uint8_t*>(process) - g_image))); }

void qel_schedule_process_immediate(void* process) {
    add(wake_immediate(static_cast<uint32_t>(static_cast<uint8_t*>(process) - g_image)));
}

// Hands back either the incoming pointer or the "ret" bytes, so a test can see whether later calls
// use the returned pointer instead of "new".
const uint8_t* qel_vhdl_event_callback(void* net, const uint8_t* value, uint32_t offset, uint32_t length) {
    add("event_callback(" + args({name(net), name(value), std::to_string(offset), std::to_string(length)}) + ")");
    return g_returns ? g_returned.data() : value;
}

int32_t qel_dynamic_transaction_vhdl(void* net, const uint8_t* value, uint32_t offset, uint32_t length) {
    add("dynamic(" + args({name(net), name(value), std::to_string(offset), std::to_string(length)}) + ")");
    return 0;
}

int32_t qel_vhdl_propagate_transaction(void* net, const uint8_t* value, uint32_t offset, uint32_t length,
                                       void* port_net) {
    add("propagate(" +
        args({name(net), name(value), std::to_string(offset), std::to_string(length), name(port_net)}) + ")");
    return 0;
}

// Target words are printed as raw hex, not through name(), since they are image offsets rather
// than pointers.
int32_t qel_vhdl_propagate_transaction_multiple(void* net, const uint8_t* value, uint32_t offset, uint32_t length,
                                                const uint32_t* targets, uint32_t count) {
    std::string table = "[";
    for (uint32_t i = 0; i < count; ++i) table += (i ? " " : "") + hex(targets[i]);
    table += "]";
    add("propagate_multiple(" + args({name(net), name(value), std::to_string(offset), std::to_string(length), table,
                                      std::to_string(count)}) +
        ")");
    return 0;
}

// Zero still allocates one byte, so data() gives a pointer that name() can call "old"; the trace
// records the requested n, and each call replaces the previous block.
void* qel_alloca(uint32_t n) {
    // A fresh block each call, filled with a pattern so that an uncopied byte shows.
    g_temporary.assign(n ? n : 1, 0xEE);
    add(temporary(n));
    return g_temporary.data();
}

// Nonzero when a byte of low..high inside offset..last differs between the
// old-value copy and the new bytes (both indexed from offset).
int32_t qel_vhdl_cmp_overlapping_netrange(const uint8_t* old_copy, const uint8_t* new_value, uint32_t length,
                                          uint32_t offset, uint32_t last, uint32_t low, uint32_t high) {
    // Prints the copy's first length bytes as they are at the moment of the compare, so an
    // uncopied 0xEE byte shows in the line.
    std::string old_name = old_copy == g_temporary.data() ? "old" + bytes_text(old_copy, length) : "?";
    add("cmp_overlapping(" + args({old_name, name(new_value), std::to_string(length), std::to_string(offset),
                                   std::to_string(last), std::to_string(low), std::to_string(high)}) +
        ")");
    // Clamps low..high to offset..last and stops after length bytes: for offset 22, last 23, low
    // 23, high 25 only element 23, index 1 of both buffers, is compared. If the two intervals miss
    // each other, from exceeds to and nothing is compared.
    uint32_t from = low > offset ? low : offset;
    uint32_t to = high < last ? high : last;
    for (uint32_t i = from; i <= to && i - offset < length; ++i)
        if (old_copy[i - offset] != new_value[i - offset]) return 1;
    return 0;
}

}  // extern "C"
