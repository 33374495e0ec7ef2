// The ikern_shift snapshot end to end: the real library and design files of
// the build tree, opened through kesh_open by the host interface and driven
// through the top-level ports with a clock, against the reference model.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "int_kernels/ikern_shift/constants.h"
#include "tests/ikern_shift/reference.h"
#include "tests/support/kernel_driver.h"

namespace {

using velta::test_host::word_levels;
using Operands = std::tuple<int32_t, int32_t, int32_t>;

const ikern_shift_ref::Constants kConstants{ikern_shift::kShift, ikern_shift::kKv, ikern_shift::kKw};

void fail(const char* what, const char* message) { ADD_FAILURE() << what << ": " << message; }

class IkernShift : public ::testing::Test {
protected:
    velta::test_host::KernelDriver d{"ikern_shift", {"a", "b", "c"}, fail};

    void SetUp() override { ASSERT_TRUE(d.ok()); }

    void present(const Operands& o) { d.present({std::get<0>(o), std::get<1>(o), std::get<2>(o)}); }
    // Everything a host sees of the results: both words and the handshake bits.
    std::string results() {
        return d.examine("out_w") + " " + d.examine("out_v") + " " + d.get("out_w_vld") + d.get("out_v_vld") +
               d.get("done") + d.get("ready");
    }
    static std::string expected(const Operands& o) {
        const auto r = ikern_shift_ref::compute(std::get<0>(o), std::get<1>(o), std::get<2>(o), kConstants);
        return word_levels(r.out_w) + " " + word_levels(r.out_v) + " 1111";
    }
    // The two result words alone.
    std::string words() { return d.examine("out_w") + " " + d.examine("out_v"); }
    static std::string expected_words(const Operands& o) { return expected(o).substr(0, 65); }
    char valid() { return d.get("out_w_vld"); }

    // One transaction from the first state: the operands are taken at the
    // first edge, the results are presented after the third.
    void run_transaction(const Operands& o) {
        present(o);
        for (int i = 0; i < 3; ++i) d.cycle();
    }
};

TEST_F(IkernShift, ListsItsPorts) {
    EXPECT_EQ(d.port_list(),
              (std::vector<std::string>{"clk in 1", "rst in 1", "start in 1", "ce in 1", "a_vld in 1", "b_vld in 1",
                                        "c_vld in 1", "a in 32", "b in 32", "c in 32", "done out 1", "idle out 1",
                                        "ready out 1", "out_w out 32", "out_w_vld out 1", "out_v out 32",
                                        "out_v_vld out 1", "accept out 1", "armed_next out 1"}));
}

// Operands (a, b, c) for a given w = shifted(a) - 2b + c, or none: a is
// taken from a few shifted values, b chosen so that c stays in range.
bool operands_for_w(int64_t w, Operands& out) {
    for (int32_t a : {0, 0x0FFFFFFF, 0x10000000, -1}) {
        const int64_t rest = w - ikern_shift_ref::shifted(a, kConstants.s);  // = c - 2b
        int64_t b = -rest / 2;
        if (b > INT32_MAX) b = INT32_MAX;
        if (b < INT32_MIN) b = INT32_MIN;
        const int64_t c = rest + 2 * b;
        if (c >= INT32_MIN && c <= INT32_MAX) {
            out = {a, static_cast<int32_t>(b), static_cast<int32_t>(c)};
            return true;
        }
    }
    return false;
}
// Operands for a given v = b - c (a varies with it).
Operands operands_for_v(int64_t v, int32_t a) {
    const int64_t b = v >= 0 ? INT32_MAX : INT32_MIN;
    return {a, static_cast<int32_t>(b), static_cast<int32_t>(b - v)};
}

// The smallest x in [lo, hi] for which rounded(x) > limit (rounded is
// non-decreasing in x).
template <class F>
int64_t first_above(int64_t lo, int64_t hi, int64_t limit, F rounded) {
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (rounded(mid) > limit)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Operand triples that reach the corners of the arithmetic: the extremes and
// b = c, shifts that lose bits of a, ties of both products, and both
// saturation limits of both results, reached exactly and passed by one.
std::vector<Operands> corner_operands() {
    std::vector<Operands> v;
    const int32_t a_edges[] = {0,          1,          -1,          INT32_MAX,   INT32_MIN,  INT32_MAX - 1,
                               0x0FFFFFFF, 0x10000000, -0x10000000, -0x10000001, 0x20000001, 0x1FFFFFFF};
    const int32_t bc_edges[] = {0, 1, -1, INT32_MAX, INT32_MIN};
    for (int32_t a : a_edges)
        for (int32_t b : bc_edges)
            for (int32_t c : bc_edges) v.push_back({a, b, c});
    for (int32_t x : {12345, -987654321, INT32_MAX, INT32_MIN}) v.push_back({x, x, x});  // b = c: v = 0

    // Ties. kv is odd, so v * kv is an odd multiple of 2^27 exactly when v
    // is; kw is twice an odd number, so w * kw is an odd multiple of 2^31
    // exactly when w is an odd multiple of 2^30.
    for (int64_t j : {0, 1, 2, 3, 10, 11, 30, 31})
        for (int64_t sign : {1, -1}) {
            v.push_back(operands_for_v(sign * (2 * j + 1) * (int64_t{1} << 27), 5));
            Operands o;
            if (operands_for_w(sign * (2 * (j % 4) + 1) * (int64_t{1} << 30), o)) v.push_back(o);
        }

    // The saturation limits: the last value that does not saturate and the
    // first that does, on both sides of both results.
    auto rv = [](int64_t x) { return ikern_shift_ref::rounded_v(x, kConstants); };
    auto rw = [](int64_t x) { return ikern_shift_ref::rounded_w(x, kConstants); };
    const int64_t v_max = int64_t{INT32_MAX} - INT32_MIN, w_max = (int64_t{1} << 33) - 2;
    const int64_t v_over = first_above(0, v_max, INT32_MAX, rv);
    const int64_t v_under = first_above(-v_max, 0, int64_t{INT32_MIN} - 1, rv) - 1;
    const int64_t w_over = first_above(0, w_max, INT32_MAX, rw);
    const int64_t w_under = first_above(-w_max, 0, int64_t{INT32_MIN} - 1, rw) - 1;
    for (int64_t x : {v_over - 1, v_over, v_under + 1, v_under}) v.push_back(operands_for_v(x, 77));
    for (int64_t x : {w_over - 1, w_over, w_under + 1, w_under}) {
        Operands o;
        if (operands_for_w(x, o)) v.push_back(o);
    }
    return v;
}

TEST_F(IkernShift, CornerOperandsMatchTheReference) {
    // What the corners reach, by the reference: both saturations of both
    // results, both limits met exactly, ties that round up and down for both
    // products, and shifts that lose bits of a.
    std::set<std::string> reached;
    for (const auto& [a, b, c] : corner_operands()) {
        const int64_t vv = ikern_shift_ref::v_of(b, c), ww = ikern_shift_ref::w_of(a, b, c, kConstants);
        const int64_t rv = ikern_shift_ref::rounded_v(vv, kConstants);
        const int64_t rw = ikern_shift_ref::rounded_w(ww, kConstants);
        for (auto [name, r] : {std::pair{"out_v", rv}, std::pair{"out_w", rw}}) {
            if (r > INT32_MAX) reached.insert(std::string(name) + " high");
            if (r < INT32_MIN) reached.insert(std::string(name) + " low");
            if (r == INT32_MAX) reached.insert(std::string(name) + " max");
            if (r == INT32_MIN) reached.insert(std::string(name) + " min");
        }
        for (auto [name, x, k, bits, r] : {std::tuple{"v", vv, kConstants.kv, ikern_shift_ref::kVFractionBits, rv},
                                           std::tuple{"w", ww, kConstants.kw, ikern_shift_ref::kWFractionBits, rw}}) {
            // A tie: x * k is an odd multiple of 2^(bits - 1); then
            // x * k / 2^(bits - 1) is the odd number 2 floor + 1 exactly, and
            // the rounded value is above it when it was rounded up.
            const uint64_t mask = (uint64_t{1} << bits) - 1;
            if (((static_cast<uint64_t>(x) * k) & mask) != (uint64_t{1} << (bits - 1))) continue;
            const int64_t twice = velta::test_arith::round_product_half_even(x, k, bits - 1);
            reached.insert(std::string(name) + (2 * r > twice ? " tie up" : " tie down"));
        }
        if (int64_t{a} * (int64_t{1} << kConstants.s) != ikern_shift_ref::shifted(a, kConstants.s))
            reached.insert("shift loses bits");
    }
    EXPECT_EQ(reached, (std::set<std::string>{"out_v high", "out_v low", "out_v max", "out_v min", "out_w high",
                                              "out_w low", "out_w max", "out_w min", "v tie up", "v tie down",
                                              "w tie up", "w tie down", "shift loses bits"}));

    d.reset();
    d.set("start", '1');
    for (const Operands& o : corner_operands()) {
        run_transaction(o);
        ASSERT_EQ(results(), expected(o)) << "a = " << std::get<0>(o) << ", b = " << std::get<1>(o)
                                          << ", c = " << std::get<2>(o);
        d.cycle();
    }
}

// Ten thousand random transactions back to back: each set of operands is
// taken at the first edge, and the next set goes onto the ports right after
// it, valid, while the transaction before it is still in flight. A result
// every fourth cycle.
TEST_F(IkernShift, RandomTransactionsBackToBack) {
    std::mt19937 rng(20240612);
    auto operand = [&]() -> int32_t {
        switch (rng() % 5) {
        case 0: return static_cast<int32_t>(rng());                      // anywhere
        case 1: return static_cast<int32_t>(rng() % 2001) - 1000;        // small
        case 2: return static_cast<int32_t>(rng() % (1u << 29)) - (1 << 28);  // a shifts without loss
        case 3: return INT32_MAX - static_cast<int32_t>(rng() % 1000);   // near the top
        default: return INT32_MIN + static_cast<int32_t>(rng() % 1000);  // near the bottom
        }
    };
    auto next = [&]() { return Operands{operand(), operand(), operand()}; };
    d.reset();
    d.set("start", '1');
    Operands current = next();
    present(current);
    int mismatches = 0;
    for (int i = 0; i < 10000; ++i) {
        const Operands following = next();
        d.cycle();  // st1: current taken
        present(following);
        std::string early;
        for (int k = 0; k < 2; ++k) {
            early += valid();
            d.cycle();
        }
        const std::string got = results(), want = expected(current);
        if ((got != want || early != "00") && ++mismatches <= 5)
            ADD_FAILURE() << "transaction " << i << ": a = " << std::get<0>(current) << ", b = " << std::get<1>(current)
                          << ", c = " << std::get<2>(current) << "\n" << early << " " << got << "\n00 " << want;
        d.cycle();  // st4
        current = following;
    }
    EXPECT_EQ(mismatches, 0);
}

// The four-state rhythm: done, ready and both valids in every fourth cycle
// while operands keep coming, idle never; nothing while they do not.
TEST_F(IkernShift, ResultsComeEveryFourthCycle) {
    d.reset();
    d.set("start", '1');
    present({100, 200, 300});
    std::string pattern;
    for (int i = 0; i < 8; ++i) {
        d.cycle();
        pattern += std::string(1, d.get("done")) + d.get("ready") + d.get("out_w_vld") + d.get("out_v_vld") +
                   d.get("idle") + " ";
    }
    EXPECT_EQ(pattern, "00000 00000 11110 00000 00000 00000 11110 00000 ");
    d.withdraw();
    pattern.clear();
    for (int i = 0; i < 8; ++i) {
        d.cycle();
        pattern += valid();
    }
    EXPECT_EQ(pattern, "00000000");
}

// Operands presented for the first cycle only are held until the results
// are out; what the ports show afterwards does not matter.
TEST_F(IkernShift, OperandsAreHeldAfterTheirValidsDrop) {
    const Operands o{-123456789, 987654321, -55555};
    d.reset();
    d.set("start", '1');
    present(o);
    d.cycle();
    d.withdraw();
    for (const char* port : {"a", "b", "c"}) d.set_word(port, 0x13572468);
    d.cycle();
    d.cycle();
    EXPECT_EQ(results(), expected(o));
    d.cycle();
    EXPECT_EQ(valid(), '0');
}

// A missing operand stalls the controller in its first state; the operands
// that came early are held and used when the last one arrives. Each operand
// in turn is the late one.
TEST_F(IkernShift, MissingValidStalls) {
    const Operands o{0x01234567, -7654321, 42};
    const int32_t values[] = {std::get<0>(o), std::get<1>(o), std::get<2>(o)};
    const char* const names[] = {"a", "b", "c"};
    for (int late = 0; late < 3; ++late) {
        SCOPED_TRACE(std::string("late operand ") + names[late]);
        d.reset();
        d.set("start", '1');
        for (int k = 0; k < 3; ++k) {
            if (k == late) continue;
            d.set_word(names[k], static_cast<uint32_t>(values[k]));
            d.set((std::string(names[k]) + "_vld").c_str(), '1');
        }
        for (int i = 0; i < 5; ++i) {
            d.cycle();
            EXPECT_EQ(valid(), '0');
            EXPECT_EQ(d.get("idle"), '0');
        }
        d.withdraw();
        for (int k = 0; k < 3; ++k)
            if (k != late) d.set_word(names[k], 0x7777);
        d.cycle();
        EXPECT_EQ(valid(), '0');
        d.set_word(names[late], static_cast<uint32_t>(values[late]));
        d.set((std::string(names[late]) + "_vld").c_str(), '1');
        for (int i = 0; i < 3; ++i) d.cycle();
        EXPECT_EQ(results(), expected(o));
        d.withdraw();
        d.cycle();
    }
}

// Without start the controller idles and takes no operand.
TEST_F(IkernShift, WaitsForStart) {
    d.reset();
    EXPECT_EQ(d.get("idle"), '1');
    present({3, 4, 5});
    for (int i = 0; i < 6; ++i) {
        d.cycle();
        EXPECT_EQ(valid(), '0');
        EXPECT_EQ(d.get("idle"), '1');
    }
    d.withdraw();
    d.set("start", '1');
    for (int i = 0; i < 4; ++i) {
        d.cycle();
        EXPECT_EQ(valid(), '0');  // nothing was held while idle
        EXPECT_EQ(d.get("idle"), '0');
    }
}

// ce = '0' freezes every register, the multiplier's included: in any state
// a transaction frozen for a few cycles, with other operands on the ports
// meanwhile, completes with its own results once enabled again; while
// frozen, done and the valids are '0' and the results keep their values.
TEST_F(IkernShift, ClockEnableLowFreezes) {
    const Operands first{1000, -2000, 3000}, second{-0x0ABCDEF, 0x7000000, -0x6000000}, other{9, 99, 999};
    for (int frozen_after = 0; frozen_after < 4; ++frozen_after) {
        SCOPED_TRACE("frozen after " + std::to_string(frozen_after) + " cycles");
        d.reset();
        d.set("start", '1');
        run_transaction(first);
        d.cycle();
        const std::string before = words();

        present(second);
        for (int i = 0; i < frozen_after; ++i) d.cycle();
        d.set("ce", '0');
        present(other);
        for (int i = 0; i < 3; ++i) {
            d.cycle();
            EXPECT_EQ(valid(), '0');
            EXPECT_EQ(d.get("done"), '0');
            EXPECT_EQ(words(), frozen_after == 3 ? expected_words(second) : before);
        }
        if (frozen_after == 0) present(second);  // not taken yet: still wanted
        else d.withdraw();
        d.set("ce", '1');
        for (int i = frozen_after; i < 3; ++i) d.cycle();
        if (frozen_after == 3) d.run(velta::test_host::KernelDriver::kHalfPeriod);
        EXPECT_EQ(results(), expected(second));
        d.withdraw();
        d.cycle();
    }
}

// rst at an edge, in any state, returns the controller to its first state
// and clears the held valids, even with ce = '0'. The registers without a
// reset keep their values: the presented results stay, except that the
// stage-3 bank still loads at an enabled edge in st3, reset or not.
TEST_F(IkernShift, ResetTakesPrecedence) {
    const Operands first{11, 22, 33}, second{-44, 55, -66};
    for (int reset_after = 0; reset_after < 4; ++reset_after) {
        for (char ce : {'0', '1'}) {
            SCOPED_TRACE("reset after " + std::to_string(reset_after) + " cycles, ce " + ce);
            d.reset();
            d.set("start", '1');
            run_transaction(first);
            d.cycle();
            present(second);
            for (int i = 0; i < reset_after; ++i) d.cycle();
            d.withdraw();
            d.set("rst", '1');
            d.set("ce", std::string(1, ce)[0]);
            d.cycle();
            d.set("rst", '0');
            d.set("ce", '1');
            d.run(velta::test_host::KernelDriver::kHalfPeriod);
            // After three cycles the second transaction's results are out
            // already; after two the reset edge is the st3 edge.
            const bool loaded = reset_after == 3 || (reset_after == 2 && ce == '1');
            EXPECT_EQ(words(), expected_words(loaded ? second : first));
            EXPECT_EQ(valid(), '0');
            EXPECT_EQ(d.get("idle"), '0');  // the first state, start '1'
            // Back in the first state with no operand held: stalled.
            for (int i = 0; i < 4; ++i) {
                d.cycle();
                EXPECT_EQ(valid(), '0');
            }
            run_transaction(first);
            EXPECT_EQ(results(), expected(first));
            d.withdraw();
            d.cycle();
        }
    }
}

// Before any reset the state matches no code, and the next enabled edge
// enters the first state; a transaction then runs as usual.
TEST_F(IkernShift, UnknownStateEntersTheFirstState) {
    d.set("clk", '0');
    d.set("rst", '0');
    d.set("ce", '1');
    d.set("start", '1');
    const Operands o{-77, 12345, -6789};
    present(o);
    d.run(velta::test_host::KernelDriver::kHalfPeriod);
    EXPECT_EQ(valid(), '0');
    EXPECT_EQ(d.get("idle"), '0');
    d.cycle();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(valid(), '0');
        d.cycle();
    }
    EXPECT_EQ(results(), expected(o));
}

// The stream stage's flag, seen through accept (start and not rst and flag)
// and armed_next (done or (not start and flag) or rst): up after reset, down
// once the start request is taken, up again at the edge that ends the
// transaction.
TEST_F(IkernShift, StreamStageFlag) {
    d.reset();
    EXPECT_EQ(d.get("armed_next"), '1');
    d.set("start", '1');
    d.run(velta::test_host::KernelDriver::kHalfPeriod);
    EXPECT_EQ(d.get("accept"), '1');
    EXPECT_EQ(d.get("armed_next"), '0');
    present({1, 2, 3});
    std::string accept, armed;
    for (int i = 0; i < 5; ++i) {
        d.cycle();
        accept += d.get("accept");
        armed += d.get("armed_next");
    }
    EXPECT_EQ(accept, "00010");
    EXPECT_EQ(armed, "00100");
}

}  // namespace
