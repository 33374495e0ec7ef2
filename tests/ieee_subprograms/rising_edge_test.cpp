// rising_edge through its signal-parameter descriptor. The kernel's two
// signal-parameter attributes are replaced in this executable by fakes that
// answer what the test sets and record their calls, so that the order of the
// three tests and the reading of the current value through the descriptor
// show without a running design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ieee/std_logic_1164.h"
#include "tests/ieee_subprograms/subprogram_harness.h"

namespace {

uint8_t g_event = 0;
uint8_t g_last = 0;
const velta::SignalParam* g_descriptor = nullptr;
std::vector<std::string> g_calls;

}  // namespace

extern "C" uint8_t qel_vhdl_event_signal_parameter(velta::SignalParam* descriptor, uint32_t zero, uint32_t one) {
    g_calls.push_back("event " + std::to_string(zero) + " " + std::to_string(one) +
                      (descriptor == g_descriptor ? "" : " (another descriptor)"));
    return g_event;
}

extern "C" const uint8_t* qel_vhdl_last_value_signal_parameter(velta::SignalParam* descriptor, uint32_t zero) {
    g_calls.push_back("last value " + std::to_string(zero) + (descriptor == g_descriptor ? "" : " (another descriptor)"));
    return &g_last;
}

namespace velta::ieee::test {
namespace {

TEST(RisingEdge, EventThenCurrentOneThenLastZeroThroughToX01) {
    // The signal's value lies at value base + value offset, as the slot copy says.
    uint8_t storage[8] = {};
    const uint32_t offset = 5;
    for (uint8_t event = 0; event < 2; ++event) {
        for (uint8_t current = 0; current < 9; ++current) {
            for (uint8_t last = 0; last < 9; ++last) {
                auto f = blank_frame<RisingEdgeFrame>();
                f.s.tx_buffer = nullptr;
                f.s.slot_copy[1] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(storage));
                f.s.slot_copy[2] = offset;
                storage[offset] = current;
                g_event = event;
                g_last = last;
                g_descriptor = &f.s;
                g_calls.clear();

                Outcome out = call_boolean([](uint8_t* fr) { return rising_edge<TestPool>(test_image(), fr); }, bytes(f));

                bool high = kToX01Table[current] == SL_1;
                bool was_low = kToX01Table[last] == SL_0;
                std::string what = "event " + std::to_string(event) + ", now " + std::to_string(current) +
                                   ", last " + std::to_string(last);
                EXPECT_EQ(out.value, event && high && was_low ? "true" : "false") << what;
                std::vector<std::string> calls = {"event 0 1"};
                if (event && high) calls.push_back("last value 0");
                EXPECT_EQ(g_calls, calls) << what;
                EXPECT_EQ(out.stack_error, "") << what;
            }
        }
    }
}

}  // namespace
}  // namespace velta::ieee::test
