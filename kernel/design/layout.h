// Where every object of a described design lies in the design image.
//
// Computed once from a Design (Design::layout()). Record layouts follow the
// shared records: a 32-byte instance head, signal slots in declaration order
// (48 bytes scalar, 32 bytes array), the data-area fields, then one process
// block per process (an 80-byte process object followed by its transaction
// buffers of 16 + value bytes, padded to 4). Where records lie in the image is
// the layout's choice; objects given a fixed offset keep it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kernel/design/description.h"

namespace velta::design {

// Image regions, in ascending offset, after the image header (the kernel's,
// kImageHeaderSize bytes).
constexpr uint32_t kRecordAlign = 8;

// A transaction buffer and the part of its signal the process drives.
struct BufferPlace {
    uint32_t offset = 0;       // in the record
    uint32_t value_size = 0;   // bytes of the buffer's value
    uint32_t span_offset = 0;  // first driven byte of the signal
    uint32_t span_size = 0;    // driven bytes
};

struct UnitLayout {
    uint32_t size = 0;                                    // bytes of one instance record
    std::map<std::string, uint32_t> slots;                // signal name -> slot offset
    std::map<std::string, uint32_t> fields;               // field name -> offset
    std::map<std::string, uint32_t> processes;            // label -> process object offset
    std::map<std::string, std::vector<BufferPlace>> buffers;  // label -> buffers, target order
    uint32_t data_area = 0;                               // first byte after the slots
    uint32_t process_blocks = 0;                          // first process object
};

struct NetPlace {
    std::string name;        // explicit nets: their name; a signal's own net: "<instance>.<signal>"
    uint32_t header = 0;     // net header or port-net record
    uint32_t value = 0;
    uint32_t previous = 0;   // 0: the net keeps no previous value in the image
    uint32_t size = 0;
    const Net* net = nullptr;
    std::string update_fn;                  // transaction_<n> when the library updates the net
    const NetFunction* function = nullptr;  // its generated update function, if any
    bool keeps_previous = false;
    bool port() const { return net && net->port_net; }
};

// Where a signal slot's value lies: a span of one net.
struct SlotBinding {
    uint32_t net = 0;      // index into Layout::nets
    uint32_t offset = 0;   // byte offset in the net's value
    uint32_t size = 0;     // bytes of the signal's value
};

// One placed object, for the overlap check and the image map.
struct Placed {
    std::string what;  // "net clk", "instance root", ...
    uint32_t begin = 0;
    uint32_t end = 0;
};

class Layout {
public:
    explicit Layout(const Design& d);  // throws DescriptionError

    uint32_t image_size = 0;
    std::map<std::string, UnitLayout> units;
    std::map<std::string, uint32_t> instances;     // record offsets
    std::vector<NetPlace> nets;                    // explicit nets in order, then signals' own nets
    std::map<std::string, uint32_t> net_index;     // by NetPlace::name
    std::map<std::string, SlotBinding> bindings;   // "<instance>.<signal>", and "package:<name>" for package signals
    std::map<std::string, uint32_t> port_sources;  // port nets made by port_net_of: their source net
    std::map<std::string, uint32_t> packages;
    std::map<std::string, uint32_t> package_signals;  // slot offsets
    std::map<std::string, uint32_t> literals;
    std::vector<Placed> placed;                    // every object, ascending offset
    std::vector<uint32_t> file_objects;            // registered by relocate, in the description's order
    std::vector<uint32_t> access_variables;        // registered by relocate, ascending

    // Image offset of an instance's process object, slot and buffer.
    uint32_t process_object(const std::string& instance, const std::string& label) const;
    uint32_t slot(const std::string& instance, const std::string& signal) const;

    // The span a reference names: a net ("clk") or a signal ("root.clk").
    SlotBinding resolve(const std::string& target) const;

private:
    const Design& d_;
};

// The bytes of its net that a process's read covers: the signal's binding,
// narrowed to the read's elements.
SlotBinding read_span(const Layout& l, const std::string& instance, const Signal& s, const Read& r);

// Lays out a unit's record from its signal table alone.
UnitLayout layout_unit(const Unit& u);

}  // namespace velta::design
