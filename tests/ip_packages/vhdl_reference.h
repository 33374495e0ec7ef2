// Comparison of the IP configuration packages in a built library with a
// second implementation of their rules written in VHDL (tests/ip_packages/
// vhdl/), which the reference VHDL simulator runs.
//
// Each rule set has a bench that sweeps its functions over arguments and
// prints one line per evaluation, "<function> <argument> ... = <result>",
// after the reports that evaluation made (the format is described in
// vhdl/oracle_text.vhd). compare_with_reference() runs the bench once, then
// for every line calls the library's export of that function through its
// frame record with the same arguments, and compares the result as the
// bench prints it, the reports (severity and text; a text of '#' characters
// stands for one of that length whose words the reference does not know),
// the balance of both kernel stacks and the absence of a fatal stop.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frame/records.h"
#include "tests/common/frame_call.h"

namespace velta::test::ipref {

// A string argument: its characters (one spare byte, so that an empty
// string still has a data pointer) and its range.
struct Text {
    std::vector<uint8_t> bytes;
    Range range;
    ArrayRef ref() { return {bytes.data(), range}; }
};

// The arguments of one case, read token by token. The strings read stay in
// place as long as the object lives, so frames may point at them.
class Args {
public:
    explicit Args(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}
    int32_t integer();
    bool boolean();
    uint8_t ulogic();  // '0', 'H', ... as a std_ulogic byte
    Text& text();      // "<characters>" or "<characters>"@<left>:<to|downto>
    // n integers in a row (a record the bench prints field by field).
    std::vector<int32_t> integers(size_t n);
    bool done() const { return next_ == tokens_.size(); }

private:
    const std::string& take();
    std::vector<std::string> tokens_;
    size_t next_ = 0;
    std::deque<Text> texts_;
};

// A frame record: every byte a marker, parameters put at their offsets.
// Large enough for the locals any of the packages' functions keep in it.
class Frame {
public:
    Frame() { memset(bytes_, kMarker, sizeof bytes_); }
    Frame& integer(uint32_t at, int32_t v) { return put(at, &v, 4); }
    Frame& byte(uint32_t at, uint8_t v) { return put(at, &v, 1); }
    Frame& ref(uint32_t at, ArrayRef r) { return put(at, &r, sizeof r); }
    Frame& pointer(uint32_t at, const void* p) { return put(at, &p, sizeof p); }
    uint8_t* data() { return bytes_; }

private:
    Frame& put(uint32_t at, const void* v, size_t n) {
        memcpy(bytes_ + at, v, n);
        return *this;
    }
    alignas(8) uint8_t bytes_[4096];
};

// An export of the library: (image base, package area, frame record).
using IntegerExport = int32_t (*)(void*, void*, uint8_t*);
using ByteExport = uint8_t (*)(void*, void*, uint8_t*);
using PointerExport = void* (*)(void*, void*, uint8_t*);

// The library under test, loaded once, on its design image with the
// kernel's type table linked in.
class Library {
public:
    static Library& get();
    bool loaded() const { return handle_ != nullptr && !image_.empty(); }
    const std::string& error() const { return error_; }
    void* symbol(const std::string& name);
    uint8_t* image() { return image_.data(); }

private:
    Library();
    void* handle_ = nullptr;
    std::vector<uint8_t> image_;
    std::string error_;
};

// How one call is made and its result printed as the bench prints it.
struct Called {
    Outcome outcome;
    std::string text;
    bool missing = false;  // the library does not export the function
};
using Handler = std::function<Called(Args&)>;

// Calls of the three kinds of export with the frame, under the kernel's
// guard; area is the callee's package area offset in the image.
Called integer_call(const std::string& name, uint32_t area, Frame& frame);
Called boolean_call(const std::string& name, uint32_t area, Frame& frame);
// An array result of std_ulogic (or, with Element::Bit, BOOLEAN) elements.
Called vector_call(const std::string& name, uint32_t area, Frame& frame, Element element = Element::Ulogic);
Called string_call(const std::string& name, uint32_t area, Frame& frame);
// An enumeration result (one byte), printed as its position.
Called enumeration_call(const std::string& name, uint32_t area, Frame& frame);
// A std_ulogic result, printed as its character.
Called ulogic_call(const std::string& name, uint32_t area, Frame& frame);
// A record of `size` bytes, printed by `print` from its bytes.
Called record_call(const std::string& name, uint32_t area, Frame& frame, uint32_t size,
                   const std::function<std::string(const uint8_t*)>& print);

// Printing of record fields: 32-bit integers at the offsets given, and a
// BOOLEAN byte ("true", "false", or the stray byte's value).
std::string integer_fields(const uint8_t* record, const std::vector<uint32_t>& offsets);
std::string boolean_field(const uint8_t* record, uint32_t offset);
std::string integer_field(const uint8_t* record, uint32_t offset);

// A string's characters as the bench quotes them.
std::string quoted(const std::string& chars);

// A case the comparison leaves out because the library is known to differ
// from the reference there: the function and its arguments as the bench
// prints them, and where the difference is written down.
struct KnownMismatch {
    std::string function;
    std::string arguments;
    std::string note;
};

// One rule set: its bench (VHDL files in tests/ip_packages/vhdl, the last
// one holding the bench entity `top`) and a handler per function name.
struct RuleSet {
    std::vector<std::string> files;
    std::string top;
    std::map<std::string, Handler> handlers;
    std::vector<KnownMismatch> known_mismatches;
};

// Runs the bench and compares every case with the library, as described at
// the top; adds a test failure per differing case and skips the test when
// the reference simulator is missing.
void compare_with_reference(const RuleSet& rules);

}  // namespace velta::test::ipref
