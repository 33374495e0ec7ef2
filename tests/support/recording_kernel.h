// Recording stand-ins of the kernel operations that a snapshot library's
// processes and net update functions call, for tests that run the built
// library's code on a design image of their own: each stand-in appends a
// line to g_trace naming its arguments, and those with a result hand out a
// buffer of their own. The test executable defines and exports them (its
// target has ENABLE_EXPORTS), so the library binds them from there.
//
// Include it in one source of the executable, after the deliverable's
// generated "layout.h": the image is the snapshot's size, and a tail beyond
// it holds the signal values a test places.
#pragma once

#include <dlfcn.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/records.h"
#include "tests/support/library.h"

namespace recording {

using velta::Range;

inline std::vector<uint8_t> g_image(layout::kImageSize + 0x400);
inline std::vector<uint8_t> g_types(0x1100);  // the type table the image points to
inline std::vector<std::string> g_trace;
inline const uint8_t* g_new = nullptr;  // the new value a test hands to a net update function
inline uint32_t g_free = 0;             // the next free place of the image's tail

// Results the stand-ins hand out.
inline uint8_t g_concat[128];
inline uint8_t g_product[128];
inline uint8_t g_resized[128];
inline uint8_t g_shifted[128];
inline int32_t g_natural = 0;  // what unsigned TO_INTEGER returns

// The built library, opened from the build tree's root; its exports bind the
// stand-ins of this executable.
using velta::test_support::Library;

using Process = void (*)(uint8_t* image, uint8_t* record);

// A pointer as a test names it: one of the results above, "new", a place in
// the type table or an image offset.
inline std::string name(const void* p) {
    auto b = static_cast<const uint8_t*>(p);
    if (b == g_new) return "new";
    if (b == g_concat) return "concat";
    if (b == g_product) return "product";
    if (b == g_resized) return "resized";
    if (b == g_shifted) return "shifted";
    char buf[32];
    if (b >= g_types.data() && b < g_types.data() + g_types.size())
        snprintf(buf, sizeof buf, "types+0x%x", static_cast<unsigned>(b - g_types.data()));
    else if (b >= g_image.data() && b < g_image.data() + g_image.size())
        snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(b - g_image.data()));
    else
        snprintf(buf, sizeof buf, "elsewhere");
    return buf;
}
inline std::string at(uint32_t offset) { return name(g_image.data() + offset); }

inline std::string text(const Range& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.right) + "," + std::to_string(r.length) + "," +
           std::to_string(r.dir) + "}";
}
inline Range frame_range(const uint8_t* frame, uint32_t off) {
    Range r;
    std::memcpy(&r, frame + off, sizeof r);
    return r;
}
inline const uint8_t* frame_pointer(const uint8_t* frame, uint32_t off) {
    const uint8_t* p;
    std::memcpy(&p, frame + off, sizeof p);
    return p;
}
inline int32_t frame_int(const uint8_t* frame, uint32_t off) {
    int32_t v;
    std::memcpy(&v, frame + off, sizeof v);
    return v;
}
// An array reference in a frame: its data and its range.
inline std::string array_ref(const uint8_t* frame, uint32_t off) {
    return name(frame_pointer(frame, off)) + " " + text(frame_range(frame, off + 4));
}
// Writes an array result's range into the frame.
inline void result_range(uint8_t* frame, int32_t length) {
    const Range r{length - 1, 0, length, -1};
    std::memcpy(frame + velta::frame_off::kResultRange, &r, sizeof r);
}

// A fresh image whose type-table word points at g_types, an empty tail and
// an empty trace.
inline void clear() {
    std::fill(g_image.begin(), g_image.end(), 0);
    g_free = layout::kImageSize;
    const uint8_t* types = g_types.data();
    std::memcpy(g_image.data() + velta::kTypeTableWord, &types, sizeof types);
    g_trace.clear();
}

// Fills the slot at `slot` of the record at `record` so that its value lies
// at the next free place of the image's tail, and returns that place.
inline uint8_t* place(uint32_t record, uint32_t slot, const Range& range) {
    uint8_t* s = g_image.data() + record + slot;
    const uint8_t* base = g_image.data();
    std::memcpy(s + 4, &base, sizeof base);
    std::memcpy(s + 8, &g_free, sizeof g_free);
    std::memcpy(s + 0x10, &range, sizeof range);
    uint8_t* v = g_image.data() + g_free;
    g_free += static_cast<uint32_t>(range.length);
    return v;
}

// The clock net's update function of the library at `path`: transaction_8,
// or the export named.
using Update = void (*)(uint8_t*, const uint8_t*, uint32_t, uint32_t, uint32_t);
struct ClockResult {
    std::vector<std::string> trace;
    uint8_t value, previous;
};
struct ClockNet {
    Library lib;
    Update update;
    explicit ClockNet(const char* path, const char* function = "transaction_8")
        : lib(path), update(lib.function<Update>(function)) {}

    // Applies a transaction of one byte to a stored value `stored` (its
    // previous value 0) and returns the trace, with the value and previous
    // value it leaves.
    ClockResult apply(uint8_t stored, uint8_t to) const {
        g_image[layout::nets::clk::value] = stored;
        g_image[layout::nets::clk::previous] = 0;
        g_trace.clear();
        uint8_t bytes[1] = {to};
        g_new = bytes;
        update(g_image.data(), bytes, 0xDEADBEEF, 0, 1);
        g_new = nullptr;
        return {g_trace, g_image[layout::nets::clk::value], g_image[layout::nets::clk::previous]};
    }
};
// What a transaction that repeats the clock's value does: only the closing
// callback.
inline std::vector<std::string> clock_repeat_trace() {
    return {"callback " + at(layout::nets::clk::header) + " new 0 1"};
}
// What a change of the clock net does: wake the readers (process objects,
// image offsets) in order, report the change, hand it to the dynamic readers
// and close.
inline std::vector<std::string> clock_change_trace(const std::vector<uint32_t>& readers) {
    const std::string net = at(layout::nets::clk::header);
    std::vector<std::string> trace;
    for (uint32_t r : readers) trace.push_back("wake " + at(r));
    trace.push_back("callback " + net + " new 0 1");
    trace.push_back("dynamic " + net + " new 0 1");
    trace.push_back("callback " + net + " new 0 1");
    return trace;
}

}  // namespace recording

extern "C" {
#define RECORDING_STAND_IN __attribute__((visibility("default")))

RECORDING_STAND_IN void qel_schedule_process(void* process) { recording::g_trace.push_back("wake " + recording::name(process)); }

RECORDING_STAND_IN const uint8_t* qel_vhdl_event_callback(void* net, const uint8_t* value, uint32_t off,
                                                          uint32_t length) {
    recording::g_trace.push_back("callback " + recording::name(net) + " " + recording::name(value) + " " +
                                 std::to_string(off) + " " + std::to_string(length));
    return value;
}

RECORDING_STAND_IN int32_t qel_dynamic_transaction_vhdl(void* net, const uint8_t* value, uint32_t off,
                                                        uint32_t length) {
    recording::g_trace.push_back("dynamic " + recording::name(net) + " " + recording::name(value) + " " +
                                 std::to_string(off) + " " + std::to_string(length));
    return 0;
}

RECORDING_STAND_IN void* qel_vhdl_concat(velta::Range* range_out, const void* array_type, const void* element_type,
                                         int32_t one, ...) {
    using namespace recording;
    std::string line = "concat " + name(array_type) + " " + name(element_type) + " " + std::to_string(one);
    va_list ap;
    va_start(ap, one);
    int32_t n = 0;
    for (int32_t tag = va_arg(ap, int32_t); tag != velta::kConcatEnd; tag = va_arg(ap, int32_t)) {
        if (tag == velta::kConcatChar) {
            const int32_t element = va_arg(ap, int32_t);
            line += " c " + std::to_string(element);
            g_concat[n++] = static_cast<uint8_t>(element);
        } else {
            auto* data = va_arg(ap, const uint8_t*);
            auto* range = va_arg(ap, const Range*);
            line += " a " + name(data) + " " + text(*range);
            std::memcpy(g_concat + n, data, static_cast<size_t>(range->length));
            n += range->length;
        }
    }
    va_end(ap);
    g_trace.push_back(line + " e");
    *range_out = Range{0, n - 1, n, 1};
    return g_concat;
}

RECORDING_STAND_IN int32_t qel_vhdl_array_compare_size(const velta::Range* target, const velta::Range* value,
                                                       int32_t one) {
    recording::g_trace.push_back("compare_size " + recording::text(*target) + " " + recording::text(*value) + " " +
                                 std::to_string(one));
    return 1;
}

RECORDING_STAND_IN void qel_vhdl_schedule_transaction_signal_fast_setback0(void* slot, void* buffer, uint32_t length) {
    recording::g_trace.push_back("assign " + recording::name(slot) + " " + recording::name(buffer) + " " +
                                 std::to_string(length));
}

RECORDING_STAND_IN void* qel_ieee_numeric_std_signed_multiply(void*, void* package, uint8_t* frame) {
    using namespace recording;
    g_trace.push_back("signed_multiply " + name(package) + " " + array_ref(frame, 0x3C) + " " +
                      array_ref(frame, 0x50));
    result_range(frame, frame_range(frame, 0x40).length + frame_range(frame, 0x54).length);
    return g_product;
}

RECORDING_STAND_IN void* qel_ieee_numeric_std_unsigned_resize(void*, void* package, uint8_t* frame) {
    using namespace recording;
    const int32_t size = frame_int(frame, 0x50);
    g_trace.push_back("unsigned_resize " + name(package) + " " + array_ref(frame, 0x3C) + " " + std::to_string(size));
    result_range(frame, size);
    return g_resized;
}

RECORDING_STAND_IN int32_t qel_ieee_numeric_std_unsigned_to_integer(void*, void* package, uint8_t* frame) {
    using namespace recording;
    g_trace.push_back("unsigned_to_integer " + name(package) + " " + array_ref(frame, 0x2C));
    return g_natural;
}

RECORDING_STAND_IN void* qel_ieee_numeric_std_unsigned_shift_left(void*, void* package, uint8_t* frame) {
    using namespace recording;
    g_trace.push_back("unsigned_shift_left " + name(package) + " " + array_ref(frame, 0x3C) + " " +
                      std::to_string(frame_int(frame, 0x50)));
    result_range(frame, frame_range(frame, 0x40).length);
    return g_shifted;
}

RECORDING_STAND_IN void qel_dpop(uint32_t n) { recording::g_trace.push_back("dpop " + std::to_string(n)); }

#undef RECORDING_STAND_IN
}
