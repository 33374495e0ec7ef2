// The noting stand-ins of kernel operations (see kernel_trace.h). Each finds
// the kernel library's operation of the same name once (the next definition
// after this executable's) and calls it with the same arguments.
#include "tests/net_protocol/kernel_trace.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "frame/kernel_api.h"
#include "layout.h"

namespace kernel_trace {
namespace {

namespace L = layout;

// The design whose delta stamps each note (null gives delta 0), and the image base that
// qel_relocate records. Every name lookup below turns a pointer into an offset from this base, so
// names resolve only after relocation.
velta_host_design* g_design = nullptr;
uint8_t* g_image = nullptr;

// One noted call: the delta in which it was noted and its text, whose first word is its kind;
// lines() prefixes "d<delta> ".
struct Entry {
    uint32_t delta;
    std::string text;
};
std::vector<Entry> g_entries;

// RTLD_NEXT skips this executable's own definition and finds the next one, the kernel library's. A
// missing operation aborts with dlerror's message, because every wrapper must hand its call on.
void* kernel_symbol(const char* name) {
    void* p = dlsym(RTLD_NEXT, name);
    if (!p) {
        fprintf(stderr, "kernel operation %s not found: %s\n", name, dlerror());
        abort();
    }
    return p;
}

// The kernel library's own definition of a kernel operation, found once.
#define KERNEL(fn)                                                                            \
    ([] {                                                                                     \
        static const auto kernel_fn = reinterpret_cast<decltype(&fn)>(kernel_symbol(#fn)); \
        return kernel_fn;                                                                     \
    }())

// The delta is read when the call is noted, not when lines() is read. After attach(nullptr), as in
// TearDown, new notes carry delta 0.
void note(std::string text) { g_entries.push_back({g_design ? velta_host_delta(g_design) : 0, std::move(text)}); }

// Names of the design's objects by image offset.
const std::map<uint32_t, std::string>& process_names() {
    namespace top = L::instances::top::process;
    // Built once, on first use. It maps each process object's image offset to its dotted name, as
    // printed in the wake, immediate and run lines.
    static const std::map<uint32_t, std::string> names = {
        {top::drv26, "top.drv26"},
        {top::drv8, "top.drv8"},
        {top::drv_cb, "top.drv_cb"},
        {top::drv_fan, "top.drv_fan"},
        {top::root_watch, "top.root_watch"},
        {top::r_plain, "top.r_plain"},
        {top::r0, "top.r0"},
        {top::r1_22, "top.r1_22"},
        {top::r23_25, "top.r23_25"},
        {top::r24, "top.r24"},
        {top::q8, "top.q8"},
        {top::fan_watch, "top.fan_watch"},
        {top::imm_reader, "top.imm_reader"},
        {top::imm_range, "top.imm_range"},
        {top::pcall, "top.pcall"},
        {top::holder, "top.holder"},
        {L::instances::core::process::copy, "core.copy"},
        {L::instances::core::process::core_watch, "core.core_watch"},
        {L::instances::slice::process::stage, "slice.stage"},
        {L::instances::slice::process::reg0, "slice.reg0"},
        {L::instances::slice::process::reg1, "slice.reg1"},
        {L::instances::sink::process::watch, "sink.watch"},
    };
    return names;
}

// The header offset identifies a net when a function is given its header pointer. The value offset
// and size let parameter_net find the net that holds a signal parameter's value.
struct NetName {
    std::string name;
    uint32_t header;
    uint32_t value;
    uint32_t size;
};

// A port net is passed to the kernel by its record, so its record offset stands in the header
// field. Signal nets of top get a "top." prefix.
#define NET(n) NetName{#n, L::nets::n::header, L::nets::n::value, L::nets::n::size}
#define PORT_NET(n) NetName{#n, L::port_nets::n::record, L::port_nets::n::value, L::port_nets::n::size}
#define TOP_NET(n) \
    NetName{"top." #n, L::signal_nets::top::n::header, L::signal_nets::top::n::value, L::signal_nets::top::n::size}

const std::vector<NetName>& net_names() {
    static const std::vector<NetName> names = {
        NET(clk),  NET(core_clk), NET(slice_clk), NET(bus26), NET(bus8), NET(cb8),
        NET(fan),  NET(imm1),     NET(imm16),     NET(nul),   PORT_NET(bus26_port), PORT_NET(bus8_port),
        PORT_NET(cb8_port), PORT_NET(fan_a), PORT_NET(fan_b), TOP_NET(kin),
    };
    return names;
}

// Slot offsets are the instance record plus the unit's slot offset, matching the record + slot
// pointers that processes pass.
const std::map<uint32_t, std::string>& slot_names() {
    static const std::map<uint32_t, std::string> names = {
        {L::instances::sink::record + L::units::sink::slot::a, "sink.a"},
        {L::instances::top::record + L::units::top::slot::imm16, "top.imm16"},
        {L::instances::slice::record + L::units::slice::slot::slice_clk, "slice.slice_clk"},
    };
    return names;
}

// The offset is truncated to 32 bits. A pointer that names nothing in the tables prints through
// unknown().
uint32_t offset_of(const void* p) { return static_cast<uint32_t>(static_cast<const uint8_t*>(p) - g_image); }

// Unnamed objects print as "?0x" followed by their hex offset. For example, an offset of 0x1a0
// prints "?0x1a0".
std::string unknown(const void* p) {
    char text[32];
    snprintf(text, sizeof text, "?0x%x", offset_of(p));
    return text;
}

std::string named(const std::map<uint32_t, std::string>& names, const void* p) {
    auto it = names.find(offset_of(p));
    return it == names.end() ? unknown(p) : it->second;
}

std::string process_name(const void* p) { return named(process_names(), p); }
std::string slot_name(const void* p) { return named(slot_names(), p); }

// A linear search on the header offset; the first net in list order whose header matches wins.
std::string net_name(const void* header) {
    for (const auto& n : net_names()) {
        if (n.header == offset_of(header)) return n.name;
    }
    return unknown(header);
}

// The net whose value holds a signal parameter's value.
std::string parameter_net(const velta::SignalParam* p) {
    // The upper bound is inclusive, so a width-0 net such as nul, whose range is the single point
    // value..value, can still be matched. Where two ranges touch, the earlier net in net_names
    // wins.
    uint32_t at = offset_of(velta::signal_param_value(p));
    for (const auto& n : net_names()) {
        if (at >= n.value && at <= n.value + n.size) return n.name;
    }
    return "?";
}

std::string text_of(const uint8_t* bytes, uint32_t n) {
    std::string s;
    // Bytes 0..8 are the nine std_ulogic levels, and anything else prints '?'. The tests treat 0
    // as 'U' and 3 as '1', so the bytes {0, 3} print "U1".
    for (uint32_t i = 0; i < n; ++i) s += bytes[i] < 9 ? velta::kStdUlogicChars[bytes[i]] : '?';
    return s;
}

// Reads the first length bytes at bytes itself, not at bytes + offset, so the caller's pointer
// must already point at the span. For example, "HL" at offset 2 prints "\"HL\" 2 2".
std::string span(const uint8_t* bytes, uint32_t offset, uint32_t length) {
    return "\"" + text_of(bytes, length) + "\" " + std::to_string(offset) + " " + std::to_string(length);
}

}  // namespace

void attach(velta_host_design* design) { g_design = design; }
void clear() { g_entries.clear(); }

// A note is kept only when its whole first word equals a kind. The comparison runs up to the first
// space, or over the whole text when there is none. So the kind "propagate" does not keep
// "propagate_multiple" lines.
std::vector<std::string> lines(std::initializer_list<const char*> kinds) {
    std::vector<std::string> out;
    for (const auto& e : g_entries) {
        bool keep = kinds.size() == 0;
        for (const char* k : kinds) keep = keep || e.text.compare(0, e.text.find(' '), k) == 0;
        if (keep) out.push_back("d" + std::to_string(e.delta) + " " + e.text);
    }
    return out;
}

uint8_t* image() { return g_image; }

// Reads the image as the kernel holds it now, so it is meaningful only after qel_relocate has set
// g_image.
std::string image_text(uint32_t offset, uint32_t n) { return text_of(g_image + offset, n); }

}  // namespace kernel_trace

using namespace kernel_trace;

extern "C" {

// The image is captured before the call is handed on, so every later wrapper can name the objects
// it is given.
int32_t qel_relocate(void* image, const char* reloc_path, const char* library_path, qel_relocate_fn relocate) {
    g_image = static_cast<uint8_t*>(image);
    return KERNEL(qel_relocate)(image, reloc_path, library_path, relocate);
}

// The note comes before the call is forwarded, so the wake line precedes anything the kernel does
// in response.
void qel_schedule_process(void* process) {
    note("wake " + process_name(process));
    KERNEL(qel_schedule_process)(process);
}

void qel_schedule_process_immediate(void* process) {
    note("immediate " + process_name(process));
    KERNEL(qel_schedule_process_immediate)(process);
}

const uint8_t* qel_vhdl_event_callback(void* net, const uint8_t* value, uint32_t offset, uint32_t length) {
    note("callback " + net_name(net) + " " + span(value, offset, length));
    return KERNEL(qel_vhdl_event_callback)(net, value, offset, length);
}

int32_t qel_dynamic_transaction_vhdl(void* net, const uint8_t* value, uint32_t offset, uint32_t length) {
    note("dynamic " + net_name(net) + " " + span(value, offset, length));
    return KERNEL(qel_dynamic_transaction_vhdl)(net, value, offset, length);
}

int32_t qel_vhdl_propagate_transaction(void* net, const uint8_t* value, uint32_t offset, uint32_t length,
                                       void* port_net) {
    note("propagate " + net_name(net) + " -> " + net_name(port_net) + " " + span(value, offset, length));
    return KERNEL(qel_vhdl_propagate_transaction)(net, value, offset, length, port_net);
}

int32_t qel_vhdl_propagate_transaction_multiple(void* net, const uint8_t* value, uint32_t offset, uint32_t length,
                                                const uint32_t* targets, uint32_t count) {
    std::string text = "propagate_multiple " + net_name(net) + " ->";
    // The table holds image offsets, not pointers, so each target is rebased on g_image before it
    // is named.
    for (uint32_t i = 0; i < count; ++i) text += " " + net_name(g_image + targets[i]);
    note(text + " " + span(value, offset, length));
    return KERNEL(qel_vhdl_propagate_transaction_multiple)(net, value, offset, length, targets, count);
}

int32_t qel_vhdl_cmp_overlapping_netrange(const uint8_t* old_copy, const uint8_t* new_value, uint32_t length,
                                          uint32_t offset, uint32_t last, uint32_t low, uint32_t high) {
    // The kernel is called first, because its result is part of the noted line.
    int32_t r = KERNEL(qel_vhdl_cmp_overlapping_netrange)(old_copy, new_value, length, offset, last, low, high);
    note("cmp " + std::to_string(low) + ".." + std::to_string(high) + " over " + std::to_string(offset) + ".." +
         std::to_string(last) + " = " + std::to_string(r));
    return r;
}

void qel_vhdl_report(const char* text, int32_t length, int32_t severity) {
    // The report text is taken by length, since the literal pool holds no terminator.
    note("run " + std::string(text, static_cast<size_t>(length)));
    KERNEL(qel_vhdl_report)(text, length, severity);
}

// The result is noted after the kernel computes it, so an event line follows any notes the
// kernel's own work produced.
uint8_t qel_vhdl_event(void* slot, uint32_t zero, uint32_t one) {
    uint8_t r = KERNEL(qel_vhdl_event)(slot, zero, one);
    note("event " + slot_name(slot) + " = " + std::to_string(r));
    return r;
}

uint8_t qel_vhdl_rising_edge(void* slot, uint32_t zero) {
    uint8_t r = KERNEL(qel_vhdl_rising_edge)(slot, zero);
    note("rising_edge " + slot_name(slot) + " = " + std::to_string(r));
    return r;
}

uint8_t qel_vhdl_event_signal_parameter(velta::SignalParam* descriptor, uint32_t zero, uint32_t one) {
    uint8_t r = KERNEL(qel_vhdl_event_signal_parameter)(descriptor, zero, one);
    note("param_event " + parameter_net(descriptor) + " = " + std::to_string(r));
    return r;
}

// Noted before the call, so the net is named even if the kernel's lookup fails.
const uint8_t* qel_vhdl_last_value_signal_parameter(velta::SignalParam* descriptor, uint32_t zero) {
    note("last_value " + parameter_net(descriptor));
    return KERNEL(qel_vhdl_last_value_signal_parameter)(descriptor, zero);
}

}  // extern "C"
