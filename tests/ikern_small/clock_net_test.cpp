// transaction_8, the update function of ikern_small's global clock net, taken
// from the built library and run against a design image of the snapshot's
// size, with the kernel operations it calls replaced by recording stand-ins
// defined here (the library binds them from this executable, which exports
// them).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "layout.h"

namespace {

std::vector<uint8_t> g_image(layout::kImageSize);
std::vector<std::string> g_trace;
const uint8_t* g_new = nullptr;

std::string name(const void* p) {
    auto b = static_cast<const uint8_t*>(p);
    if (b == g_new) return "new";
    char buf[32];
    snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(b - g_image.data()));
    return buf;
}

std::string offset(uint32_t v) { return name(g_image.data() + v); }

}  // namespace

extern "C" {
__attribute__((visibility("default"))) void qel_schedule_process(void* process) {
    g_trace.push_back("wake " + name(process));
}
__attribute__((visibility("default"))) const uint8_t* qel_vhdl_event_callback(void* net, const uint8_t* value,
                                                                              uint32_t off, uint32_t length) {
    g_trace.push_back("callback " + name(net) + " " + name(value) + " " + std::to_string(off) + " " +
                      std::to_string(length));
    return value;
}
__attribute__((visibility("default"))) int32_t qel_dynamic_transaction_vhdl(void* net, const uint8_t* value,
                                                                            uint32_t off, uint32_t length) {
    g_trace.push_back("dynamic " + name(net) + " " + name(value) + " " + std::to_string(off) + " " +
                      std::to_string(length));
    return 0;
}
}

namespace {

using Update = void (*)(uint8_t*, const uint8_t*, uint32_t, uint32_t, uint32_t);

class ClockNet : public ::testing::Test {
protected:
    void SetUp() override {
        lib_ = dlopen("velta.dir/mA06321D5_topH/ikern_small.dll", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib_, nullptr) << dlerror();
        update_ = reinterpret_cast<Update>(dlsym(lib_, "transaction_8"));
        ASSERT_NE(update_, nullptr);
        g_trace.clear();
    }
    void TearDown() override { dlclose(lib_); }

    // Applies a transaction of one byte to the clock net.
    void apply(uint8_t v) {
        uint8_t bytes[1] = {v};
        g_new = bytes;
        update_(g_image.data(), bytes, 0xDEADBEEF, 0, 1);
        g_new = nullptr;
    }
    uint8_t& value() { return g_image[layout::nets::clk::value]; }
    uint8_t& previous() { return g_image[layout::nets::clk::previous]; }

    void* lib_ = nullptr;
    Update update_ = nullptr;
};

constexpr uint8_t k0 = 2, k1 = 3;

// A change wakes the kernel unit's six registers in process order and then
// the stream stage's flag register, reports the change, keeps the old value,
// hands the change to the dynamic readers, stores it and closes.
TEST_F(ClockNet, ChangeWakesTheSevenReadersInOrder) {
    namespace K = layout::instances::kernel::process;
    const std::string net = offset(layout::nets::clk::header);
    const std::string closing = "callback " + net + " new 0 1";
    for (auto [from, to] : {std::pair{k0, k1}, std::pair{k1, k0}}) {
        value() = from;
        previous() = 0;
        g_trace.clear();
        apply(to);
        const std::vector<std::string> expected = {
            "wake " + offset(K::execute_34),
            "wake " + offset(K::execute_35),
            "wake " + offset(K::execute_36),
            "wake " + offset(K::execute_37),
            "wake " + offset(K::execute_38),
            "wake " + offset(K::execute_39),
            "wake " + offset(layout::instances::stage::process::flag_register),
            "callback " + net + " new 0 1",
            "dynamic " + net + " new 0 1",
            closing,
        };
        EXPECT_EQ(g_trace, expected);
        EXPECT_EQ(value(), to);
        EXPECT_EQ(previous(), from);
    }
}

// The same value again wakes nobody and stores nothing, but still closes.
TEST_F(ClockNet, RepeatedValueOnlyCloses) {
    value() = k1;
    previous() = k0;
    apply(k1);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"callback " + offset(layout::nets::clk::header) + " new 0 1"}));
    EXPECT_EQ(value(), k1);
    EXPECT_EQ(previous(), k0);
}

}  // namespace
