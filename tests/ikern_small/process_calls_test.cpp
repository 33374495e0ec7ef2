// The kernel operations that processes of the built ikern_small library call,
// in order and with their arguments: the processes run on a design image of
// the snapshot's size whose slots this test fills, and the operations they
// call are recording stand-ins defined and exported here (the library binds
// them from this executable).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/records.h"
#include "layout.h"

using velta::Range;

namespace {

std::vector<uint8_t> g_image(layout::kImageSize + 0x400);  // the tail holds signal values
std::vector<uint8_t> g_types(0x1100);
std::vector<std::string> g_trace;

// Results the stand-ins hand out.
uint8_t g_concat[128];
uint8_t g_product[64];
uint8_t g_resized[64];

std::string name(const void* p) {
    auto b = static_cast<const uint8_t*>(p);
    if (b == g_concat) return "concat";
    if (b == g_product) return "product";
    if (b == g_resized) return "resized";
    char buf[32];
    if (b >= g_types.data() && b < g_types.data() + g_types.size())
        snprintf(buf, sizeof buf, "types+0x%x", static_cast<unsigned>(b - g_types.data()));
    else if (b >= g_image.data() && b < g_image.data() + g_image.size())
        snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(b - g_image.data()));
    else
        snprintf(buf, sizeof buf, "elsewhere");
    return buf;
}
std::string at(uint32_t offset) { return name(g_image.data() + offset); }

std::string text(const Range& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.right) + "," + std::to_string(r.length) + "," +
           std::to_string(r.dir) + "}";
}
Range frame_range(const uint8_t* frame, uint32_t off) {
    Range r;
    std::memcpy(&r, frame + off, sizeof r);
    return r;
}
const uint8_t* frame_pointer(const uint8_t* frame, uint32_t off) {
    const uint8_t* p;
    std::memcpy(&p, frame + off, sizeof p);
    return p;
}
// An array reference in a frame: its data and its range.
std::string array_ref(const uint8_t* frame, uint32_t off) {
    return name(frame_pointer(frame, off)) + " " + text(frame_range(frame, off + 4));
}

}  // namespace

extern "C" {
#define STAND_IN __attribute__((visibility("default")))

STAND_IN void* qel_vhdl_concat(Range* range_out, const void* array_type, const void* element_type, int32_t one, ...) {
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

STAND_IN int32_t qel_vhdl_array_compare_size(const Range* target, const Range* value, int32_t one) {
    g_trace.push_back("compare_size " + text(*target) + " " + text(*value) + " " + std::to_string(one));
    return 1;
}

STAND_IN void qel_vhdl_schedule_transaction_signal_fast_setback0(void* slot, void* buffer, uint32_t length) {
    g_trace.push_back("assign " + name(slot) + " " + name(buffer) + " " + std::to_string(length));
}

STAND_IN void* qel_ieee_numeric_std_signed_multiply(void*, void* package, uint8_t* frame) {
    g_trace.push_back("signed_multiply " + name(package) + " " + array_ref(frame, 0x3C) + " " +
                      array_ref(frame, 0x50));
    const Range l = frame_range(frame, 0x40), r = frame_range(frame, 0x54);
    const int32_t n = l.length + r.length;
    const Range result{n - 1, 0, n, -1};
    std::memcpy(frame + 0x2C, &result, sizeof result);
    return g_product;
}

STAND_IN void* qel_ieee_numeric_std_unsigned_resize(void*, void* package, uint8_t* frame) {
    int32_t size;
    std::memcpy(&size, frame + 0x50, sizeof size);
    g_trace.push_back("unsigned_resize " + name(package) + " " + array_ref(frame, 0x3C) + " " + std::to_string(size));
    const Range result{size - 1, 0, size, -1};
    std::memcpy(frame + 0x2C, &result, sizeof result);
    return g_resized;
}

STAND_IN void qel_dpop(uint32_t n) { g_trace.push_back("dpop " + std::to_string(n)); }
}

namespace {

using Process = void (*)(uint8_t* image, uint8_t* record);

constexpr Range downto(int32_t n) { return Range{n - 1, 0, n, -1}; }

class ProcessCalls : public ::testing::Test {
protected:
    void SetUp() override {
        lib_ = dlopen("velta.dir/mA06321D5_topH/ikern_small.dll", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib_, nullptr) << dlerror();
        std::fill(g_image.begin(), g_image.end(), 0);
        const uint8_t* types = g_types.data();
        std::memcpy(g_image.data() + velta::kTypeTableWord, &types, sizeof types);
        g_trace.clear();
    }
    void TearDown() override { dlclose(lib_); }

    Process process(const char* export_name) {
        auto p = reinterpret_cast<Process>(dlsym(lib_, export_name));
        EXPECT_NE(p, nullptr) << export_name;
        return p;
    }
    // Places the value of the vector signal at `slot` of the record at the
    // next free place of the image's tail and fills the slot.
    uint8_t* place(uint32_t record, uint32_t slot, const Range& range) {
        uint8_t* s = g_image.data() + record + slot;
        const uint8_t* base = g_image.data();
        std::memcpy(s + 4, &base, sizeof base);
        std::memcpy(s + 8, &free_, sizeof free_);
        std::memcpy(s + 0x10, &range, sizeof range);
        uint8_t* v = g_image.data() + free_;
        free_ += static_cast<uint32_t>(range.length);
        return v;
    }

    void* lib_ = nullptr;
    uint32_t free_ = layout::kImageSize;
};

// The packing process joins the two fields with the kernel's concatenation,
// checks the joined length against packed_bus and assigns the whole bus.
TEST_F(ProcessCalls, PackingJoinsChecksAndAssignsTheBus) {
    namespace R = layout::units::root;
    const uint32_t record = layout::instances::root::record;
    uint8_t* field0 = place(record, R::slot::field_in_0, downto(32));
    uint8_t* field1 = place(record, R::slot::field_in_1, downto(32));
    place(record, R::slot::packed_bus, downto(64));
    for (int i = 0; i < 32; ++i) {
        field0[i] = static_cast<uint8_t>(i % 9);  // metavalues too
        field1[i] = static_cast<uint8_t>(8 - i % 9);
    }

    process("execute_116")(g_image.data(), g_image.data() + record);

    const std::vector<std::string> expected = {
        "concat types+0x10c0 types+0x10cc 1 a " + name(field0) + " {31,0,32,-1} a " + name(field1) +
            " {31,0,32,-1} e",
        "compare_size {63,0,64,-1} {0,63,64,1} 1",
        "assign " + at(record + R::slot::packed_bus) + " " + at(record + R::buffer::pack::packed_bus) + " 64",
    };
    EXPECT_EQ(g_trace, expected);
    const uint8_t* sent = g_image.data() + record + R::buffer::pack::packed_bus + 0x10;
    EXPECT_EQ(std::memcmp(sent, field0, 32), 0);
    EXPECT_EQ(std::memcmp(sent + 32, field1, 32), 0);
}

// The product b_x * ('0' & kb): the concatenation with kb and its range from
// the data area, the signed multiply and the unsigned resize to 47 with their
// frame places, the length check, the whole assignment of pb, and both
// results released, the resize result first.
TEST_F(ProcessCalls, ProductByTheZeroExtendedConstant) {
    namespace K = layout::units::kernel;
    const uint32_t record = layout::instances::kernel::record;
    uint8_t* b_x = place(record, K::slot::b_x, downto(32));
    place(record, K::slot::pb, downto(47));
    const Range kb_range{14, 0, 15, -1};
    std::memcpy(g_image.data() + record + K::field::kb_range, &kb_range, sizeof kb_range);

    process("execute_95")(g_image.data(), g_image.data() + record);

    const std::string numeric = at(layout::packages::ieee_numeric_std);
    const std::vector<std::string> expected = {
        "concat types+0x10c0 types+0x10cc 1 c 2 a " + at(layout::literals::k95_kb) + " {14,0,15,-1} e",
        "signed_multiply " + numeric + " " + name(b_x) + " {31,0,32,-1} concat {0,15,16,1}",
        "unsigned_resize " + numeric + " product {47,0,48,-1} 47",
        "compare_size {46,0,47,-1} {46,0,47,-1} 1",
        "assign " + at(record + K::slot::pb) + " " + at(record + K::buffer::execute_95::pb) + " 47",
        "dpop 47",
        "dpop 48",
    };
    EXPECT_EQ(g_trace, expected);
}

}  // namespace
