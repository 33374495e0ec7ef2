// The ikern_small snapshot end to end: the real library and design files of
// the build tree, opened through kesh_open by the host interface and driven
// through the top-level ports with a clock, against the reference model.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "int_kernels/ikern_small/constants.h"
#include "tests/ikern_small/reference.h"
#include "tests/support/kernel_driver.h"

namespace {

using ikern_small_ref::Results;
using velta::test_host::KernelDriver;
using velta::test_host::word_levels;

constexpr uint64_t kHalfPeriod = KernelDriver::kHalfPeriod;
const ikern_small_ref::Constants kConstants{ikern_small::kKb, ikern_small::kKc};

void fail(const char* what, const char* message) { ADD_FAILURE() << what << ": " << message; }

class IkernSmall : public ::testing::Test, protected KernelDriver {
protected:
    IkernSmall() : KernelDriver("ikern_small", {"a", "b"}, fail) {}
    void SetUp() override { ASSERT_TRUE(ok()); }

    void present(int32_t a, int32_t b) { KernelDriver::present({a, b}); }
    // A 32-element port as a std_logic string.
    std::string get_text(const char* port) { return examine(port); }
    static std::string text_of(int32_t value) { return word_levels(value); }
    // Everything a host sees while the results are presented: the three
    // results as std_logic strings and the handshake bits.
    std::string results() {
        return get_text("out_a") + " " + get_text("out_p") + " " + get_text("out_q") + " " + get("out_a_vld") +
               get("out_p_vld") + get("out_q_vld") + get("done") + get("ready");
    }
    static std::string expected(int32_t a, int32_t b) {
        const Results r = ikern_small_ref::compute(a, b, kConstants);
        return text_of(r.out_a) + " " + text_of(r.out_p) + " " + text_of(r.out_q) + " 11111";
    }
    char valids() { return get("out_p_vld"); }
};

TEST_F(IkernSmall, ListsItsPorts) {
    EXPECT_EQ(port_list(),
              (std::vector<std::string>{"clk in 1", "rst in 1", "start in 1", "ce in 1", "a_vld in 1", "b_vld in 1",
                                        "a in 32", "b in 32", "done out 1", "idle out 1", "ready out 1",
                                        "out_a out 32", "out_a_vld out 1", "out_p out 32", "out_p_vld out 1",
                                        "out_q out 32", "out_q_vld out 1", "accept out 1", "armed_next out 1"}));
}

// Operand pairs that reach the corners of the arithmetic: zeros and ones,
// the extremes, both saturations of out_p and out_q, just past a saturation
// limit, and products that lie exactly halfway between two integers.
std::vector<std::pair<int32_t, int32_t>> corner_operands() {
    std::vector<std::pair<int32_t, int32_t>> v;
    const int32_t edges[] = {0, 1, -1, 2, -2, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1};
    for (int32_t a : edges)
        for (int32_t b : edges) v.push_back({a, b});

    // out_p = p - h just past its limits, where a wrapped difference would
    // show the opposite sign.
    const int32_t p_max = ikern_small_ref::product_p(INT32_MAX, kConstants);
    const int32_t p_min = ikern_small_ref::product_p(INT32_MIN, kConstants);
    const int64_t h_over = int64_t{p_max} - INT32_MAX - 1;   // p_max - h = 2^31
    const int64_t h_under = int64_t{p_min} - INT32_MIN + 1;  // p_min - h = -2^31 - 1
    for (int64_t h : {h_over, h_over + 1}) v.push_back({static_cast<int32_t>(2 * h), INT32_MAX});
    for (int64_t h : {h_under, h_under - 1}) v.push_back({static_cast<int32_t>(2 * h), INT32_MIN});
    // out_q = kc - p - h just past its limits.
    const int64_t q_over = ikern_small::kKc - p_min - INT32_MAX - 1;
    const int64_t q_under = ikern_small::kKc - p_max - INT32_MIN + 1;
    for (int64_t h : {q_over, q_over + 1}) v.push_back({static_cast<int32_t>(2 * h), INT32_MIN});
    for (int64_t h : {q_under, q_under - 1}) v.push_back({static_cast<int32_t>(2 * h), INT32_MAX});

    // b * kb = (2k + 1) * 2^14 with kb odd: a tie for every odd multiple of
    // 2^14, rounding up or down to the even neighbour, for both signs.
    for (int32_t k : {0, 1, 2, 3, 1000, 1001, 65535, 65534})
        for (int32_t sign : {1, -1}) v.push_back({7, sign * (2 * k + 1) * (1 << 14)});
    return v;
}

TEST_F(IkernSmall, CornerOperandsMatchTheReference) {
    // The ties above round both ways: some to an odd floor plus one, some down.
    int up = 0, down = 0;
    for (auto [a, b] : corner_operands()) {
        const int64_t floor_q = (int64_t{b} * kConstants.kb) >> 15;
        if ((int64_t{b} * kConstants.kb) - (floor_q << 15) != (1 << 14)) continue;
        (ikern_small_ref::product_p(b, kConstants) > floor_q ? up : down)++;
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
    // Both results saturate in both directions somewhere in the table, and
    // both reach their limits exactly without saturating (a difference that
    // is off by one at a limit shows).
    std::set<std::string> reached;
    for (auto [a, b] : corner_operands()) {
        const int64_t p = ikern_small_ref::product_p(b, kConstants), h = ikern_small_ref::half_a(a);
        const int64_t raw_p = p - h;
        const int64_t raw_q = ikern_small_ref::wrap(ikern_small_ref::wrap(kConstants.kc - p, 33) - h, 33);
        if (raw_p > INT32_MAX) reached.insert("out_p high");
        if (raw_p < INT32_MIN) reached.insert("out_p low");
        if (raw_q > INT32_MAX) reached.insert("out_q high");
        if (raw_q < INT32_MIN) reached.insert("out_q low");
        if (raw_p == INT32_MAX || raw_p == INT32_MIN) reached.insert("out_p limit");
        if (raw_q == INT32_MAX || raw_q == INT32_MIN) reached.insert("out_q limit");
    }
    EXPECT_EQ(reached, (std::set<std::string>{"out_p high", "out_p low", "out_p limit", "out_q high", "out_q low",
                                              "out_q limit"}));

    reset();
    set("start", '1');
    for (auto [a, b] : corner_operands()) {
        present(a, b);
        cycle();
        ASSERT_EQ(results(), expected(a, b)) << "a = " << a << ", b = " << b;
        cycle();
    }
}

// Ten thousand random transactions back to back: operands valid in every
// cycle, a result every second cycle.
TEST_F(IkernSmall, RandomTransactionsBackToBack) {
    std::mt19937 rng(20240611);
    auto operand = [&] { return velta::test_host::random_operand(rng, 1000); };
    reset();
    set("start", '1');
    int mismatches = 0;
    for (int i = 0; i < 10000; ++i) {
        const int32_t a = operand(), b = operand();
        present(a, b);
        ASSERT_EQ(valids(), '0') << "transaction " << i << ": results valid in the first state";
        cycle();
        const std::string got = results(), want = expected(a, b);
        if (got != want && ++mismatches <= 5) ADD_FAILURE() << "a = " << a << ", b = " << b << "\n" << got << "\n" << want;
        cycle();
    }
    EXPECT_EQ(mismatches, 0);
}

// The results and valids follow the two-state rhythm: valid in every second
// cycle while operands keep coming, not at all while they do not.
TEST_F(IkernSmall, ResultsComeEverySecondCycle) {
    reset();
    set("start", '1');
    present(100, 200);
    std::string pattern;
    for (int i = 0; i < 6; ++i) {
        cycle();
        pattern += valids();
        pattern += get("done");
    }
    EXPECT_EQ(pattern, "110011001100");
    set("a_vld", '0');
    set("b_vld", '0');
    pattern.clear();
    for (int i = 0; i < 4; ++i) {
        cycle();
        pattern += valids();
    }
    EXPECT_EQ(pattern, "0000");
}

// Operands presented for one cycle only are held until the results are out;
// what the ports show afterwards does not matter.
TEST_F(IkernSmall, OperandsAreHeldAfterTheirValidDrops) {
    reset();
    set("start", '1');
    present(-123456789, 987654321);
    cycle();
    set("a_vld", '0');
    set("b_vld", '0');
    set_word("a", 5);
    set_word("b", 6);
    run(kHalfPeriod);
    EXPECT_EQ(results(), expected(-123456789, 987654321));
    cycle();
    EXPECT_EQ(valids(), '0');
}

// A missing operand stalls the controller in its first state; the operand
// that came early is held and used when the other arrives.
TEST_F(IkernSmall, MissingValidStalls) {
    reset();
    set("start", '1');
    set_word("a", 31);
    set("a_vld", '1');
    for (int i = 0; i < 3; ++i) {
        cycle();
        EXPECT_EQ(valids(), '0');
        EXPECT_EQ(get("idle"), '0');
    }
    set("a_vld", '0');
    set_word("a", 0x7777);
    cycle();
    EXPECT_EQ(valids(), '0');
    set_word("b", -40000);
    set("b_vld", '1');
    cycle();
    EXPECT_EQ(results(), expected(31, -40000));
}

// Without start the controller idles and takes no operand.
TEST_F(IkernSmall, WaitsForStart) {
    reset();
    EXPECT_EQ(get("idle"), '1');
    present(3, 4);
    cycle();
    cycle();
    EXPECT_EQ(valids(), '0');
    EXPECT_EQ(get("idle"), '1');
    set("a_vld", '0');
    set("b_vld", '0');
    set("start", '1');
    cycle();
    EXPECT_EQ(valids(), '0');  // nothing was held while idle
    EXPECT_EQ(get("idle"), '0');
}

// ce = '0' freezes every register: no state change, no operand taken, the
// presented results keep their values, the valids and done are '0'.
TEST_F(IkernSmall, ClockEnableLowFreezes) {
    reset();
    set("start", '1');
    present(11, 22);
    cycle();
    cycle();
    const std::string before = get_text("out_p") + get_text("out_q");

    present(33, 44);
    set("ce", '0');
    for (int i = 0; i < 3; ++i) {
        cycle();
        EXPECT_EQ(valids(), '0');
        EXPECT_EQ(get("done"), '0');
        EXPECT_EQ(get_text("out_p") + get_text("out_q"), before);
    }
    set("ce", '1');
    cycle();
    EXPECT_EQ(results(), expected(33, 44));

    // Frozen while presenting: the results stay, valid again once enabled.
    set("ce", '0');
    set("a_vld", '0');
    set("b_vld", '0');
    cycle();
    cycle();
    EXPECT_EQ(valids(), '0');
    set("ce", '1');
    run(kHalfPeriod);
    EXPECT_EQ(results(), expected(33, 44));
}

// rst at an edge returns to the first state, clears the held valids and the
// operand registers, even with ce = '0'; the captured product stays.
TEST_F(IkernSmall, ResetTakesPrecedence) {
    reset();
    set("start", '1');
    present(1000, 2000);
    cycle();
    const std::string presented = get_text("out_p") + get_text("out_q");
    ASSERT_EQ(valids(), '1');

    set("a_vld", '0');
    set("b_vld", '0');
    set("rst", '1');
    set("ce", '0');
    cycle();
    set("rst", '0');
    set("ce", '1');
    run(kHalfPeriod);
    EXPECT_EQ(valids(), '0');                      // back in the first state
    EXPECT_EQ(get_text("out_a"), text_of(0));     // a_reg holds its reset value
    EXPECT_EQ(get_text("out_p") + get_text("out_q"), presented);
    cycle();
    EXPECT_EQ(valids(), '0');                      // no operand held: stalled

    // Under reset with ce = '1' and valid operands, nothing starts either.
    present(5, 6);
    set("rst", '1');
    cycle();
    cycle();
    EXPECT_EQ(valids(), '0');
    set("rst", '0');
    cycle();
    EXPECT_EQ(results(), expected(5, 6));
}

// Before any reset the state matches no code and the next enabled edge
// enters the first state; the held valids start unknown but a live valid
// overrides them.
TEST_F(IkernSmall, UnknownStateEntersTheFirstState) {
    set("clk", '0');
    set("rst", '0');
    set("ce", '1');
    set("start", '1');
    present(-77, 12345);
    run(kHalfPeriod);
    EXPECT_EQ(valids(), '0');
    cycle();
    EXPECT_EQ(valids(), '0');
    cycle();
    EXPECT_EQ(results(), expected(-77, 12345));
}

// A valid of 'H' is not '1': the operand registers are used instead of the
// ports.
TEST_F(IkernSmall, WeakValidDoesNotSelectThePort) {
    reset();
    set_word("a", 99);
    set("a_vld", 'H');
    run(kHalfPeriod);
    EXPECT_EQ(get_text("out_a"), text_of(0));
    set("a_vld", '1');
    run(kHalfPeriod);
    EXPECT_EQ(get_text("out_a"), text_of(99));
}

// The stream stage's flag, seen through accept (s6 and not s4 and flag) and
// armed_next (s7 or (not s6 and flag) or s4).
TEST_F(IkernSmall, StreamStageFlag) {
    // Before any reset the flag is 'U'.
    set("clk", '0');
    set("rst", '0');
    set("ce", '0');
    set("start", '1');
    run(kHalfPeriod);
    EXPECT_EQ(get("accept"), 'U');
    EXPECT_EQ(get("armed_next"), '0');  // = s7 = done
    set("start", '0');
    run(kHalfPeriod);
    EXPECT_EQ(get("armed_next"), 'U');

    // Reset sets the flag even with ce = '0'; reset itself blocks accept.
    set("rst", '1');
    set("start", '1');
    run(kHalfPeriod);
    EXPECT_EQ(get("accept"), '0');
    EXPECT_EQ(get("armed_next"), '1');
    cycle();
    set("rst", '0');
    run(kHalfPeriod);
    EXPECT_EQ(get("accept"), '1');
    EXPECT_EQ(get("armed_next"), '0');

    // Not enabled: the flag holds. Enabled: a start lowers it, and the
    // completed transaction raises it again.
    cycle();
    EXPECT_EQ(get("accept"), '1');
    set("ce", '1');
    present(1, 2);
    cycle();
    EXPECT_EQ(get("accept"), '0');
    EXPECT_EQ(get("done"), '1');
    EXPECT_EQ(get("armed_next"), '1');
    cycle();
    EXPECT_EQ(get("accept"), '1');
}

}  // namespace
