// The one-hot controller template of the integer kernels for 2, 4 and 5
// states, run on a small record against stand-ins of the kernel operations
// it calls: what each process assigns, and when it assigns nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "frame/process_templates.h"
#include "tests/support/host_design.h"

using namespace velta;
using namespace velta::tmpl;

namespace {

// The last value assigned to each slot (keyed by its address), and whether
// the clock slot has an event.
std::map<const void*, std::vector<uint8_t>> g_assigned;
bool g_event = false;

}  // namespace

extern "C" {
void qel_vhdl_schedule_transaction_signal_fast_setback0(void* slot, void* buffer, uint32_t length) {
    const uint8_t* v = tx_value(buffer);
    g_assigned[slot] = std::vector<uint8_t>(v, v + length);
}
void qel_vhdl_schedule_transaction_signal_fast_setback0_size1(void* slot, void* buffer) {
    g_assigned[slot] = {tx_value(buffer)[0]};
}
uint8_t qel_vhdl_event(void*, uint32_t, uint32_t) { return g_event ? 1 : 0; }
uint8_t qel_vhdl_array_compare_equal(const void* a, const void* b, uint32_t count_a, uint32_t count_b,
                                     uint32_t element_size) {
    return count_a == count_b && std::memcmp(a, b, count_a * element_size) == 0;
}
}

namespace {

using velta::test_host::kLevels;
using velta::test_host::level_bytes;

// The one-hot code of state k of n: state bit k - 1 set, left element first.
std::string code(uint32_t n, uint32_t k) {
    std::string s(n, '0');
    s[n - k] = '1';
    return s;
}

// A record with one slot per signal, the values in a separate area, one
// transaction buffer per slot, and the controller's literals in the image.
template <uint32_t N>
class Controller : public ::testing::Test {
protected:
    // Signals, by slot index.
    enum : uint32_t { kClk, kRst, kCe, kStart, kStall, kState, kNext, kTake, kValid, kPort, kFlag, kTarget, kEff0, kEff1, kEff2, kSt1 };
    static constexpr uint32_t kSlots = kSt1 + N;
    static constexpr uint32_t kSlotSize = 48, kValueSize = 8, kBufferSize = 32;
    static constexpr uint32_t kValues = kSlots * kSlotSize;
    static constexpr uint32_t kBuffers = kValues + kSlots * kValueSize;
    static constexpr uint32_t kLiterals = kBuffers + kSlots * kBufferSize;

    void SetUp() override {
        image_.assign(kLiterals + 64 * 8, 0);
        for (uint32_t s = 0; s < kSlots; ++s) {
            auto* signal = reinterpret_cast<SignalSlot*>(image_.data() + slot(s));
            signal->value_base = image_.data();
            signal->value_offset = kValues + s * kValueSize;
        }
        ctl_ = {slot(kClk), slot(kRst), slot(kCe), slot(kStart), slot(kStall), slot(kState), slot(kNext), {}};
        for (uint32_t k = 1; k <= N; ++k) ctl_.st[k - 1] = slot(kSt1 + k - 1);
        // Next-state codes: the usual cycle, and all '0' for a state that
        // matches none, so that each branch's code tells which one was taken.
        for (uint32_t k = 1; k <= N; ++k) codes_.q[k - 1] = literal(code(N, k));
        codes_.n1a = literal(code(N, 2));
        codes_.n1b = literal(code(N, 1));
        for (uint32_t k = 2; k <= N; ++k) codes_.n[k - 2] = literal(code(N, k % N + 1));
        codes_.nx = literal(std::string(N, '0'));
        one_ = literal("1");
        reset_code_ = literal(code(N, 1));
        reset_value_ = literal("0110");
        g_assigned.clear();
        g_event = false;
    }

    static uint32_t slot(uint32_t s) { return s * kSlotSize; }
    Target target(uint32_t s) { return {slot(s), kBuffers + s * kBufferSize}; }
    uint8_t* value(uint32_t s) { return image_.data() + kValues + s * kValueSize; }
    void set(uint32_t s, const std::string& v) {
        auto bytes = level_bytes(v);
        std::memcpy(value(s), bytes.data(), bytes.size());
    }
    void set_bool(uint32_t s, bool b) { *value(s) = b; }
    uint32_t literal(const std::string& v) {
        const uint32_t at = kLiterals + next_literal_;
        auto bytes = level_bytes(v);
        std::memcpy(image_.data() + at, bytes.data(), bytes.size());
        next_literal_ += 8;
        return at;
    }
    // Puts the controller into state k: the state vector and the decodes.
    void enter(uint32_t k) {
        set(kState, code(N, k));
        for (uint32_t j = 1; j <= N; ++j) set(kSt1 + j - 1, j == k ? "1" : "0");
    }
    // What the last run assigned to slot s, as characters ("" for nothing).
    std::string assigned(uint32_t s) {
        auto it = g_assigned.find(image_.data() + slot(s));
        if (it == g_assigned.end()) return "";
        std::string out;
        for (uint8_t b : it->second) out += kLevels[b];
        return out;
    }
    std::string assigned_bool(uint32_t s) {
        auto it = g_assigned.find(image_.data() + slot(s));
        if (it == g_assigned.end()) return "";
        return it->second.at(0) ? "true" : "false";
    }
    uint8_t* image() { return image_.data(); }
    uint8_t* record() { return image_.data(); }

    std::vector<uint8_t> image_;
    uint32_t next_literal_ = 0;
    OneHot<N> ctl_{};
    NextStateCodes<N> codes_{};
    uint32_t one_ = 0, reset_code_ = 0, reset_value_ = 0;
};

using Sizes = ::testing::Types<std::integral_constant<uint32_t, 2>, std::integral_constant<uint32_t, 4>,
                               std::integral_constant<uint32_t, 5>>;

template <class T>
class OneHotController : public Controller<T::value> {};
TYPED_TEST_SUITE(OneHotController, Sizes);

// Each state steps to the next, the last back to the first; the first only
// when enabled and not stalled. A state that is no code ('U' before reset,
// two bits set) takes Nx.
TYPED_TEST(OneHotController, NextStateStepsThroughTheCycle) {
    constexpr uint32_t N = TypeParam::value;
    using C = Controller<N>;
    struct Case {
        const char* ce;
        bool stall;
        uint32_t to;  // the state taken from the first state
    };
    const Case first[] = {{"1", false, 2}, {"1", true, 1}, {"0", false, 1}, {"H", false, 1}, {"X", false, 1}};
    for (const Case& c : first) {
        this->enter(1);
        this->set(C::kCe, c.ce);
        this->set_bool(C::kStall, c.stall);
        next_state(this->image(), this->record(), this->ctl_, this->codes_, this->target(C::kNext));
        EXPECT_EQ(this->assigned(C::kNext), code(N, c.to)) << "ce " << c.ce << ", stall " << c.stall;
    }
    for (uint32_t k = 2; k <= N; ++k) {
        this->enter(k);
        this->set(C::kCe, "0");  // only the first state waits
        next_state(this->image(), this->record(), this->ctl_, this->codes_, this->target(C::kNext));
        EXPECT_EQ(this->assigned(C::kNext), code(N, k % N + 1)) << "from state " << k;
    }
    std::string two_hot = code(N, 1);
    two_hot[0] = '1';
    for (const std::string& no_code : {std::string(N, 'U'), std::string(N, '0'), two_hot, "H" + code(N, 1).substr(1)}) {
        this->set(C::kState, no_code);
        this->set(C::kCe, "1");
        this->set_bool(C::kStall, false);
        next_state(this->image(), this->record(), this->ctl_, this->codes_, this->target(C::kNext));
        EXPECT_EQ(this->assigned(C::kNext), std::string(N, '0')) << "state " << no_code;
    }
}

// The general next-state process: the first branch whose code matches
// assigns the code its choice gives, and only that branch's choice is asked
// (so a waiting branch evaluates its condition only in its own state); a
// state that matches no code gets `others`.
TYPED_TEST(OneHotController, AnyBranchMayWait) {
    constexpr uint32_t N = TypeParam::value;
    using C = Controller<N>;
    const uint32_t waiting = N;  // the last branch waits here, for a condition of its own
    for (uint32_t k = 1; k <= N; ++k) {
        for (bool condition : {false, true}) {
            this->enter(k);
            std::vector<uint32_t> asked;
            one_hot_next_state<N>(this->image(), this->record(), this->ctl_.state, this->codes_.q, this->codes_.nx,
                                  [&](uint32_t b) {
                                      asked.push_back(b);
                                      if (b + 1 == waiting && !condition) return this->codes_.q[b];
                                      return b == 0 ? this->codes_.n1a : this->codes_.n[b - 1];
                                  },
                                  this->target(C::kNext));
            EXPECT_EQ(asked, std::vector<uint32_t>{k - 1});
            const uint32_t to = k == waiting && !condition ? k : k % N + 1;
            EXPECT_EQ(this->assigned(C::kNext), code(N, to)) << "state " << k << ", condition " << condition;
        }
    }
    this->set(C::kState, std::string(N, 'X'));
    bool asked = false;
    one_hot_next_state<N>(this->image(), this->record(), this->ctl_.state, this->codes_.q, this->codes_.nx,
                          [&](uint32_t) {
                              asked = true;
                              return this->codes_.n1a;
                          },
                          this->target(C::kNext));
    EXPECT_FALSE(asked);
    EXPECT_EQ(this->assigned(C::kNext), std::string(N, '0'));
}

// Decode k is true exactly in state k: state bit k - 1, the (N - k)-th
// element from the left.
TYPED_TEST(OneHotController, EachDecodeReadsItsStateBit) {
    constexpr uint32_t N = TypeParam::value;
    using C = Controller<N>;
    for (uint32_t k = 1; k <= N; ++k) {
        this->enter(k);
        for (uint32_t j = 1; j <= N; ++j) {
            decode_state(this->image(), this->record(), this->ctl_, j, this->one_, this->target(C::kTarget));
            EXPECT_EQ(this->assigned_bool(C::kTarget), j == k ? "true" : "false") << "state " << k << ", decode " << j;
        }
    }
}

// The state register acts at a clock edge only; reset comes first and holds
// even with ce = '0'; otherwise it loads next_state only while ce = '1'.
TYPED_TEST(OneHotController, StateRegisterResetsFirstAndHoldsWhenDisabled) {
    constexpr uint32_t N = TypeParam::value;
    using C = Controller<N>;
    struct Case {
        bool event;
        const char *clk, *rst, *ce;
        const char* loads;  // "reset", "next" or ""
    };
    const Case cases[] = {
        {false, "1", "1", "1", ""},       {true, "0", "1", "1", ""},        {true, "1", "1", "0", "reset"},
        {true, "1", "1", "1", "reset"},   {true, "1", "0", "1", "next"},    {true, "1", "0", "0", ""},
        {true, "1", "H", "1", "next"},    {true, "1", "0", "H", ""},        {true, "H", "1", "1", ""},
    };
    for (const Case& c : cases) {
        g_assigned.clear();
        g_event = c.event;
        this->set(C::kClk, c.clk);
        this->set(C::kRst, c.rst);
        this->set(C::kCe, c.ce);
        this->set(C::kNext, code(N, N));
        state_register(this->image(), this->record(), this->ctl_, this->reset_code_, this->target(C::kState));
        const std::string expected = std::string(c.loads) == "reset" ? code(N, 1)
                                     : std::string(c.loads) == "next" ? code(N, N)
                                                                       : "";
        EXPECT_EQ(this->assigned(C::kState), expected)
            << "event " << c.event << ", clk " << c.clk << ", rst " << c.rst << ", ce " << c.ce;
    }
}

// done/ready while enabled in the last state; idle in the first state while
// start is not '1'; an operand is taken while its valid is '1' unless the
// controller waits for start; it stalls while an effective valid or start is
// '0' exactly.
TYPED_TEST(OneHotController, GatesOfTheHandshake) {
    constexpr uint32_t N = TypeParam::value;
    using C = Controller<N>;
    struct Case {
        uint32_t state;
        const char *ce, *start, *valid;
        const char* effective;  // three effective valids
        const char *presenting, *idle, *take, *stall;
    };
    const Case cases[] = {
        {N, "1", "1", "1", "111", "1", "0", "true", "false"},
        {N, "H", "1", "1", "111", "0", "0", "true", "false"},
        {N - 1, "1", "0", "1", "111", "0", N - 1 == 1 ? "1" : "0", N - 1 == 1 ? "false" : "true", "true"},
        {1, "1", "0", "1", "111", "0", "1", "false", "true"},
        {1, "1", "U", "1", "UUU", "0", "1", "true", "false"},
        {1, "1", "1", "H", "101", "0", "0", "false", "true"},
        {1, "1", "1", "1", "110", "0", "0", "true", "true"},
        {1, "1", "1", "0", "X11", "0", "0", "false", "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", ce " + c.ce + ", start " + c.start + ", valid " +
                     c.valid + ", effective " + c.effective);
        this->enter(c.state);
        this->set(C::kCe, c.ce);
        this->set(C::kStart, c.start);
        this->set(C::kValid, c.valid);
        for (uint32_t i = 0; i < 3; ++i) this->set(C::kEff0 + i, std::string(1, c.effective[i]));
        presenting_gate(this->record(), this->ctl_, this->target(C::kTarget));
        EXPECT_EQ(this->assigned(C::kTarget), c.presenting);
        idle_gate(this->record(), this->ctl_, this->target(C::kTarget));
        EXPECT_EQ(this->assigned(C::kTarget), c.idle);
        take_gate(this->record(), this->ctl_, C::slot(C::kValid), this->target(C::kTarget));
        EXPECT_EQ(this->assigned_bool(C::kTarget), c.take);
        stall_gate(this->record(), this->ctl_, {C::slot(C::kEff0), C::slot(C::kEff1), C::slot(C::kEff2)},
                   this->target(C::kTarget));
        EXPECT_EQ(this->assigned_bool(C::kTarget), c.stall);
    }
}

// The operand registers: reset first (even with ce = '0'); the valid flag
// clears in the last state before it takes; the input register loads the
// port unless the controller waits for start.
TYPED_TEST(OneHotController, OperandRegisters) {
    constexpr uint32_t N = TypeParam::value;
    using C = Controller<N>;
    struct Case {
        uint32_t state;
        const char *rst, *ce, *start, *valid;
        bool take;
        const char *flag, *input;  // what each register assigns ("" nothing)
    };
    const Case cases[] = {
        {1, "1", "0", "1", "1", true, "0", "0110"},     // reset, not enabled
        {N, "0", "1", "1", "1", true, "0", "1001"},     // last state clears the flag
        {1, "0", "1", "1", "1", true, "1", "1001"},     // taken
        {1, "0", "1", "1", "1", false, "", "1001"},     // flag follows take alone
        {1, "0", "1", "0", "1", false, "", ""},         // waiting for start
        {2, "0", "1", "0", "1", true, N == 2 ? "0" : "1", "1001"},
        {1, "0", "0", "1", "1", true, "", ""},          // not enabled
        {1, "0", "1", "1", "H", true, "H", ""},         // the flag takes the valid as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + ", rst " + c.rst + ", ce " + c.ce + ", start " + c.start +
                     ", valid " + c.valid + ", take " + std::to_string(c.take));
        g_assigned.clear();
        g_event = true;
        this->set(C::kClk, "1");
        this->enter(c.state);
        this->set(C::kRst, c.rst);
        this->set(C::kCe, c.ce);
        this->set(C::kStart, c.start);
        this->set(C::kValid, c.valid);
        this->set_bool(C::kTake, c.take);
        this->set(C::kPort, "1001");
        valid_flag_register(this->record(), this->ctl_, C::slot(C::kTake), C::slot(C::kValid),
                            this->target(C::kFlag));
        EXPECT_EQ(this->assigned(C::kFlag), c.flag);
        input_register(this->image(), this->record(), this->ctl_, C::slot(C::kValid), C::slot(C::kPort),
                       this->reset_value_, 4, this->target(C::kTarget));
        EXPECT_EQ(this->assigned(C::kTarget), c.input);
    }
}

}  // namespace
