// Concurrent-procedure-call processes: the frame record each run builds, the
// waiting flag and resume address around the call, and the wake-up of the
// process by a callback net only while it waits.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "frame/records.h"
#include "tests/net_update/fixture_functions.h"
#include "tests/net_update/fixture_layout.h"
#include "tests/net_update/mock_kernel.h"

namespace {

using namespace fixture;
using Bytes = std::vector<uint8_t>;

// What the stand-in procedure saw at one call.
struct Call {
    uint8_t* package;
    Bytes frame;
    uint8_t waiting_flag;
    void* resume;
};
std::vector<Call> g_calls;
std::function<void()> g_during_call;  // run inside the procedure, when set

void record(uint32_t process, uint32_t frame_size, uint8_t* package, uint8_t* frame) {
    auto* object = reinterpret_cast<velta::ProcessObject*>(mock::at(kInstance + process));
    g_calls.push_back({package, Bytes(frame, frame + frame_size), object->waiting_flag, object->resume});
    if (g_during_call) g_during_call();
}

uint8_t* instance() { return mock::at(kInstance); }
velta::ProcessObject* object(uint32_t process) {
    return reinterpret_cast<velta::ProcessObject*>(mock::at(kInstance + process));
}

uint32_t word(const Bytes& frame, uint32_t offset) {
    uint32_t w;
    memcpy(&w, frame.data() + offset, 4);
    return w;
}

// Gives every slot of the instance distinct words.
void fill_slots(uint32_t seed) {
    for (uint32_t i = 0; i < 20; ++i)
        for (uint32_t w = 0; w < 4; ++w) {
            uint32_t v = seed + i * 16 + w;
            memcpy(instance() + slot(i) + 4 * w, &v, 4);
        }
}

}  // namespace

extern "C" void fake_handshake(uint8_t*, uint8_t* package, uint8_t* frame) {
    record(handshake::process, handshake::frame, package, frame);
}
extern "C" void fake_pack(uint8_t*, uint8_t* package, uint8_t* frame) {
    record(pack::process, pack::frame, package, frame);
}
extern "C" void fake_unpack(uint8_t*, uint8_t* package, uint8_t* frame) {
    record(unpack::process, unpack::frame, package, frame);
}

namespace {

// One actual as the frame must hold it.
struct Expected {
    uint32_t at;       // frame offset
    bool signal;
    int32_t value;     // integer
    uint32_t slot;     // signal: index of the actual's slot
    uint32_t buffer;   // out signal: instance-relative buffer; 0 for mode in
    bool has_range;
    velta::Range range;
};
Expected integer_at(uint32_t at, int32_t v) { return {at, false, v, 0, 0, false, {}}; }
Expected in_at(uint32_t at, uint32_t s) { return {at, true, 0, s, 0, false, {}}; }
Expected in_at(uint32_t at, uint32_t s, velta::Range r) { return {at, true, 0, s, 0, true, r}; }
Expected out_at(uint32_t at, uint32_t s, uint32_t b) { return {at, true, 0, s, b, false, {}}; }
Expected out_at(uint32_t at, uint32_t s, uint32_t b, velta::Range r) { return {at, true, 0, s, b, true, r}; }

struct Shape {
    const char* name;
    void (*run)(uint8_t*, uint8_t*);
    uint32_t process;
    std::vector<Expected> params;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const velta::Range k31downto0{31, 0, 32, -1};

// The frame offsets the channel procedures read their parameters from.
const Shape kShapes[] = {
    {"handshake",
     execute_5237,
     handshake::process,
     {integer_at(0x78, 3), integer_at(0x7C, 0), in_at(0x80, 0), in_at(0xB8, 1), in_at(0xF0, 2), in_at(0x128, 3),
      out_at(0x160, 4, handshake::buffer1), out_at(0x198, 5, handshake::buffer2)}},
    {"pack",
     execute_6546,
     pack::process,
     {integer_at(0x78, 32), integer_at(0x7C, 0), integer_at(0x80, 0), integer_at(0x84, 32), integer_at(0x88, 0),
      integer_at(0x8C, 0), integer_at(0x90, 0), integer_at(0x94, 0), integer_at(0x98, 0), integer_at(0x9C, 0),
      in_at(0xA0, 6, k31downto0), in_at(0xD8, 7), in_at(0x110, 8), in_at(0x148, 9), in_at(0x180, 10),
      in_at(0x1B8, 11), in_at(0x1F0, 12), in_at(0x228, 13, velta::Range{-1, 0, 0, -1}),
      out_at(0x260, 14, pack::buffer, k31downto0)}},
    {"unpack",
     execute_6551,
     unpack::process,
     {integer_at(0x78, 0), integer_at(0x7C, 8), integer_at(0x80, 32), integer_at(0x84, 0), integer_at(0x88, 0),
      integer_at(0x8C, 0), integer_at(0x90, 0), integer_at(0x94, 0), integer_at(0x98, 0), integer_at(0x9C, 0),
      integer_at(0xA0, 0), in_at(0xA8, 15, k31downto0), out_at(0xE0, 16, unpack::buffer_data, k31downto0),
      out_at(0x118, 17, unpack::buffer_side, velta::Range{0, 0, 1, -1}), out_at(0x150, 18, unpack::buffer_last)}},
};

class ProcedureCall : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        mock::reset();
        g_calls.clear();
        g_during_call = nullptr;
    }
    void TearDown() override { g_during_call = nullptr; }

    void expect_frame(const Bytes& frame, uint32_t seed) {
        for (const Expected& e : GetParam().params) {
            SCOPED_TRACE(::testing::Message() << "parameter at 0x" << std::hex << e.at);
            if (!e.signal) {
                EXPECT_EQ(static_cast<int32_t>(word(frame, e.at)), e.value);
                continue;
            }
            EXPECT_EQ(e.at % 8, 0u);
            uint32_t buffer = e.buffer ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(instance() + e.buffer)) : 0;
            EXPECT_EQ(word(frame, e.at), buffer);
            for (uint32_t w = 0; w < 4; ++w) EXPECT_EQ(word(frame, e.at + 8 + 4 * w), seed + e.slot * 16 + w);
            if (e.has_range) {
                EXPECT_EQ(static_cast<int32_t>(word(frame, e.at + 0x18)), e.range.left);
                EXPECT_EQ(static_cast<int32_t>(word(frame, e.at + 0x1C)), e.range.right);
                EXPECT_EQ(static_cast<int32_t>(word(frame, e.at + 0x20)), e.range.length);
                EXPECT_EQ(static_cast<int32_t>(word(frame, e.at + 0x24)), e.range.dir);
            }
        }
    }
};

// The first run starts at the top and leaves the waiting flag alone until the
// procedure has returned; every later run clears it before the call. Each run
// calls the procedure once, with a frame built from the slots as they are then.
TEST_P(ProcedureCall, BuildsTheFrameCallsAndWaits) {
    const Shape& s = GetParam();
    velta::ProcessObject* p = object(s.process);
    p->waiting_flag = 7;  // whatever the image holds
    fill_slots(0x1000);

    s.run(mock::image(), instance());
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].package, mock::at(kPackageArea));
    EXPECT_EQ(g_calls[0].waiting_flag, 7);
    EXPECT_EQ(g_calls[0].resume, nullptr);
    expect_frame(g_calls[0].frame, 0x1000);
    EXPECT_EQ(p->waiting_flag, 1);
    void* resume_point = p->resume;
    EXPECT_NE(resume_point, nullptr);

    fill_slots(0x5000);
    for (int run = 0; run < 2; ++run) {
        s.run(mock::image(), instance());
        ASSERT_EQ(g_calls.size(), 2u + run);
        EXPECT_EQ(g_calls.back().waiting_flag, 0) << "cleared before the call";
        expect_frame(g_calls.back().frame, 0x5000);
        EXPECT_EQ(p->waiting_flag, 1);
        EXPECT_EQ(p->resume, resume_point);
    }
    EXPECT_TRUE(mock::trace().empty()) << "the process itself makes no kernel call";
}

INSTANTIATE_TEST_SUITE_P(ChannelCalls, ProcedureCall, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A net that the procedure reads wakes the process only while it waits: not
// before its first run, not while it runs, and again after each run.
TEST(ProcedureCallWake, WokenOnlyWhileWaiting) {
    mock::reset();
    g_calls.clear();
    uint8_t low = velta::SL_0, high = velta::SL_1;
    auto change = [](uint8_t& b) {
        uint8_t* stored = mock::at(value(f3483::net));
        b = *stored == velta::SL_0 ? velta::SL_1 : velta::SL_0;
        mock::name_new(&b);
        transaction_3483(mock::image(), &b, 0, 0, 1);
    };
    auto wakes = [] {
        size_t n = 0;
        for (const auto& line : mock::trace()) n += line == mock::wake(f3483::reader);
        return n;
    };
    *mock::at(value(f3483::net)) = low;

    change(high);
    EXPECT_EQ(wakes(), 0u) << "before the first run the process does not wait";

    execute_5237(mock::image(), instance());
    change(low);
    EXPECT_EQ(wakes(), 1u);

    uint8_t during = 0;
    g_during_call = [&] { change(during); };
    execute_5237(mock::image(), instance());
    g_during_call = nullptr;
    EXPECT_EQ(wakes(), 1u) << "a change while the procedure runs does not wake it";

    change(high);
    EXPECT_EQ(wakes(), 2u);
    EXPECT_EQ(g_calls.size(), 2u);
}

}  // namespace
