// The ikern_table snapshot end to end: the real library and design files of
// the build tree, opened through kesh_open by the host interface and driven
// through the top-level ports with a clock, against the reference model.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/ikern_table/reference.h"
#include "tests/support/kernel_driver.h"

namespace {

using ikern_table_ref::Results;
using velta::test_host::binary;
using velta::test_host::KernelDriver;

constexpr uint64_t kHalfPeriod = KernelDriver::kHalfPeriod;
const ikern_table_ref::Constants kConstants = ikern_table_ref::design_constants();

struct Operands {
    int32_t a, b;
    uint16_t phase;
};

void report(const char* what, const char* message) { ADD_FAILURE() << what << ": " << message; }

class IkernTable : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(d_.ok()); }

    void cycle() { d_.cycle(); }
    void cycles(int n) {
        for (int i = 0; i < n; ++i) cycle();
    }
    // A reset edge with everything idle, the phase at 0; leaves rst at '0',
    // ce at '1' and the controller in its first state.
    void reset() {
        d_.set_number("ph", 0);
        d_.reset();
    }
    // The operands without their valids.
    void operands(const Operands& o) {
        d_.set_number("ph", o.phase);
        d_.set_number("a", o.a);
        d_.set_number("b", o.b);
    }
    void present(const Operands& o) { d_.present({o.phase, o.a, o.b}); }
    void withdraw() { d_.withdraw(); }
    char get(const char* port) { return d_.get(port); }
    // Everything a host sees while the results are presented: both results
    // and the five handshake bits.
    std::string results() {
        return d_.examine("out_s") + " " + d_.examine("out_d") + " " + get("out_s_vld") + get("out_d_vld") +
               get("done") + get("ready") + get("idle");
    }
    static std::string expected(const Operands& o) {
        const Results r = ikern_table_ref::compute(o.a, o.b, o.phase, kConstants);
        return binary(r.out_s, 32) + " " + binary(r.out_d, 32) + " 11110";
    }
    // The two results alone.
    std::string outputs() { return d_.examine("out_s") + d_.examine("out_d"); }
    static std::string expected_outputs(const Operands& o) {
        const Results r = ikern_table_ref::compute(o.a, o.b, o.phase, kConstants);
        return binary(r.out_s, 32) + binary(r.out_d, 32);
    }
    char valid() { return get("out_s_vld"); }
    // Takes the presented operands at the next edge and runs to the state
    // that presents the results: four edges.
    void run_transaction() { cycles(4); }

    KernelDriver d_{"ikern_table", {"ph", "a", "b"}, report};
};

TEST_F(IkernTable, ListsItsPorts) {
    EXPECT_EQ(d_.port_list(),
              (std::vector<std::string>{"clk in 1", "rst in 1", "start in 1", "ce in 1", "ph_vld in 1", "a_vld in 1",
                                        "b_vld in 1", "ph in 16", "a in 32", "b in 32", "done out 1", "idle out 1",
                                        "ready out 1", "out_s out 32", "out_s_vld out 1", "out_d out 32",
                                        "out_d_vld out 1", "accept out 1", "armed_next out 1"}));
}

// Phases at the table's corners and at rounding ties of both stages.
std::vector<uint16_t> corner_phases() {
    std::vector<uint16_t> v = {0x0000, 0x0001, 0x003F, 0x0020, 0x0040, 0x2000, 0x4000, 0x8000, 0xC000,
                               0xFFC0, 0xFFFF, 0xFFE0, 0x7FFF, 0x8001};
    // Interpolation ties, (q1 - q0) * f an odd multiple of 32, rounding both
    // up and down; then interpolated values that are odd, whose halving is a
    // tie, rounding up and down. Two of each kind, from each table.
    int ties[2][2] = {}, halves[2][2] = {};
    for (uint32_t phase = 0; phase < 65536; ++phase) {
        const uint32_t idx = phase >> 6, f = phase & 63;
        bool take = false;
        for (int t = 0; t < 2; ++t) {
            const auto& table = t ? kConstants.b : kConstants.a;
            const int64_t p = (int64_t{table[idx + 1]} - table[idx]) * f;
            const int64_t floor = p >> 6;
            if ((p & 63) == 32 && ties[t][floor & 1]++ < 2) take = true;
            const int64_t i = ikern_table_ref::interpolate(table, static_cast<uint16_t>(phase), kConstants);
            if ((i & 1) && halves[t][(i >> 1) & 1]++ < 2) take = true;
        }
        if (take) v.push_back(static_cast<uint16_t>(phase));
    }
    return v;
}

std::vector<Operands> corner_operands() {
    std::vector<Operands> v;
    const int32_t edges[] = {0, 1, -1, INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1, 1 << 13, 3 << 13};
    for (uint16_t phase : corner_phases()) {
        for (int32_t a : edges)
            for (int32_t b : {0, -1, INT32_MAX, INT32_MIN, 5 << 13}) v.push_back({a, b, phase});
    }
    // Sums and differences just inside and just past their limits at 45
    // degrees, where both coefficients are equal: a at one end, b found so
    // that the rounded products add up to the limit or one beyond.
    const uint16_t diagonal = 0x2000;
    const Results at_max = ikern_table_ref::compute(INT32_MAX, 0, diagonal, kConstants);
    const Results at_min = ikern_table_ref::compute(INT32_MIN, 0, diagonal, kConstants);
    auto operand_for = [&](int64_t rounded_product) {
        // The b whose product with the coefficient rounds to the target.
        int64_t b = rounded_product * 16384 / at_max.ca;
        for (int64_t step : {0, 1, -1, 2, -2, 3, -3}) {
            if (ikern_table_ref::product(static_cast<int32_t>(b + step), at_max.ca, kConstants) == rounded_product)
                return static_cast<int32_t>(b + step);
        }
        ADD_FAILURE() << "no operand for " << rounded_product;
        return int32_t{0};
    };
    for (int64_t beyond : {0, 1}) {
        v.push_back({INT32_MAX, operand_for(int64_t{INT32_MAX} + beyond - at_max.r1), diagonal});  // out_s high
        v.push_back({INT32_MIN, operand_for(int64_t{INT32_MIN} - beyond - at_min.r1), diagonal});  // out_s low
        v.push_back({INT32_MAX, -operand_for(int64_t{INT32_MAX} + beyond - at_max.r4), diagonal});  // out_d high
        v.push_back({INT32_MIN, -operand_for(int64_t{INT32_MIN} - beyond - at_min.r4), diagonal});  // out_d low
    }
    return v;
}

TEST_F(IkernTable, CornerOperandsMatchTheReference) {
    // The corners reach what they are for: both rounding directions of
    // every tie, each saturation that the ports can reach, and the result
    // limits met exactly without saturating.
    std::set<std::string> reached;
    std::set<uint32_t> fractions;
    for (const Operands& o : corner_operands()) {
        const Results r = ikern_table_ref::compute(o.a, o.b, o.phase, kConstants);
        fractions.insert(o.phase & 63);
        if (o.phase >> 6 == 1023) reached.insert("last index");
        for (int32_t p : {r.r1, r.r2, r.r3, r.r4}) {
            if (p == INT32_MAX) reached.insert("product high");
        }
        for (auto [x, c] : {std::pair{o.a, r.ca}, std::pair{o.b, r.ca}, std::pair{o.b, r.cb}, std::pair{o.a, r.cb}}) {
            const int64_t exact = int64_t{x} * c;
            if ((exact & 0x3FFF) == 0x2000) reached.insert(((exact >> 14) & 1) ? "product tie up" : "product tie down");
        }
        for (auto [raw, name] : {std::pair{r.sum, "out_s"}, std::pair{r.dif, "out_d"}}) {
            const std::string n = name;
            if (raw > INT32_MAX) reached.insert(n + " high");
            if (raw < INT32_MIN) reached.insert(n + " low");
            if (raw == INT32_MAX || raw == INT32_MIN) reached.insert(n + " limit");
        }
    }
    EXPECT_EQ(reached, (std::set<std::string>{"last index", "product high", "product tie up", "product tie down",
                                              "out_s high", "out_s low", "out_s limit", "out_d high", "out_d low",
                                              "out_d limit"}));
    EXPECT_TRUE(fractions.count(0) && fractions.count(63) && fractions.count(32));

    reset();
    d_.set("start", '1');
    for (const Operands& o : corner_operands()) {
        present(o);
        run_transaction();
        ASSERT_EQ(results(), expected(o)) << "a = " << o.a << ", b = " << o.b << ", phase = " << o.phase;
        cycle();
    }
}

// Ten thousand random transactions back to back: the operands of the next
// transaction are presented while the results of the last one are out.
TEST_F(IkernTable, RandomTransactionsBackToBack) {
    std::mt19937 rng(20240612);
    auto operand = [&] { return velta::test_host::random_operand(rng, 100000); };
    reset();
    d_.set("start", '1');
    int mismatches = 0;
    for (int i = 0; i < 10000; ++i) {
        const Operands o{operand(), operand(), static_cast<uint16_t>(rng())};
        present(o);
        run_transaction();
        const std::string got = results(), want = expected(o);
        if (got != want && ++mismatches <= 5)
            ADD_FAILURE() << "a = " << o.a << ", b = " << o.b << ", phase = " << o.phase << "\n" << got << "\n" << want;
        cycle();
    }
    EXPECT_EQ(mismatches, 0);
}

// One result every five cycles while operands keep coming; valid, done and
// ready in the fifth only; nothing at all while they do not.
TEST_F(IkernTable, ResultsComeEveryFifthCycle) {
    reset();
    d_.set("start", '1');
    present({100, 200, 0x1234});
    std::string pattern;
    for (int i = 0; i < 10; ++i) {
        cycle();
        pattern += valid();
        pattern += get("out_d_vld");
        pattern += get("done");
        pattern += get("ready");
    }
    EXPECT_EQ(pattern, "0000000000001111" "0000" "0000000000001111" "0000");
    withdraw();
    pattern.clear();
    for (int i = 0; i < 10; ++i) {
        cycle();
        pattern += valid();
    }
    EXPECT_EQ(pattern, "0000000000");
}

// Operands presented for one cycle only are held until the results are out.
TEST_F(IkernTable, OperandsAreHeldAfterTheirValidDrops) {
    reset();
    d_.set("start", '1');
    const Operands o{-123456789, 987654321, 0x5A5A};
    present(o);
    cycle();
    withdraw();
    operands({5, 6, 0x0101});
    cycles(3);
    EXPECT_EQ(results(), expected(o));
    cycle();
    EXPECT_EQ(valid(), '0');
}

// A missing valid stalls the controller in its first state; the operands
// that came early are held and used when the last one arrives. Each of the
// three is tried as the missing one.
TEST_F(IkernTable, MissingValidStalls) {
    const char* valids[] = {"a_vld", "b_vld", "ph_vld"};
    for (int missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(valids[missing]);
        reset();
        d_.set("start", '1');
        const Operands o{31 + missing, -40000, static_cast<uint16_t>(0x9000 + missing)};
        present(o);
        d_.set(valids[missing], '0');
        for (int i = 0; i < 6; ++i) {
            cycle();
            ASSERT_EQ(valid(), '0');
            ASSERT_EQ(get("idle"), '0');
        }
        withdraw();
        operands({7, 7, 7});
        cycle();
        EXPECT_EQ(valid(), '0');
        // Only the missing one arrives now; the others were held.
        if (missing == 0) d_.set_number("a", o.a);
        if (missing == 1) d_.set_number("b", o.b);
        if (missing == 2) d_.set_number("ph", o.phase);
        d_.set(valids[missing], '1');
        cycle();
        d_.set(valids[missing], '0');
        cycles(3);
        EXPECT_EQ(results(), expected(o));
    }
}

// Without start the controller idles and takes no operand.
TEST_F(IkernTable, WaitsForStart) {
    reset();
    EXPECT_EQ(get("idle"), '1');
    present({3, 4, 5});
    cycles(6);
    EXPECT_EQ(valid(), '0');
    EXPECT_EQ(get("idle"), '1');
    withdraw();
    d_.set("start", '1');
    cycles(6);
    EXPECT_EQ(valid(), '0');  // nothing was held while idle
    EXPECT_EQ(get("idle"), '0');
}

// ce = '0' freezes every register at any point of a transaction: the
// transaction resumes where it stopped once ce returns, and the presented
// results keep their values meanwhile with their valids '0'.
TEST_F(IkernTable, ClockEnableLowFreezes) {
    reset();
    d_.set("start", '1');
    const Operands first{11, 22, 0x1357};
    present(first);
    run_transaction();
    const std::string presented = outputs();
    cycle();

    const Operands o{-3000000, 45000000, 0xBEEF};
    for (int frozen_after = 0; frozen_after < 4; ++frozen_after) {
        SCOPED_TRACE(frozen_after);
        present(o);
        cycles(frozen_after);
        withdraw();
        d_.set("ce", '0');
        for (int i = 0; i < 3; ++i) {
            cycle();
            EXPECT_EQ(valid(), '0');
            EXPECT_EQ(get("done"), '0');
        }
        if (frozen_after == 0) {
            EXPECT_EQ(outputs(), presented);
            // Nothing was taken while frozen: present again.
            present(o);
        }
        d_.set("ce", '1');
        cycles(4 - frozen_after);
        EXPECT_EQ(results(), expected(o));
        // Frozen while presenting: the results stay, valid again once enabled.
        d_.set("ce", '0');
        cycles(2);
        EXPECT_EQ(valid(), '0');
        EXPECT_EQ(outputs(), expected_outputs(o));
        d_.set("ce", '1');
        d_.run(kHalfPeriod);
        EXPECT_EQ(results(), expected(o));
        cycle();
    }
}

// rst at an edge returns to the first state and clears the held valids and
// the operand registers, even with ce = '0' and in the middle of a
// transaction; the stage registers and so the presented results stay.
TEST_F(IkernTable, ResetTakesPrecedence) {
    reset();
    d_.set("start", '1');
    const Operands o{1000, 2000, 0x2000};
    present(o);
    run_transaction();
    const std::string presented = outputs();
    ASSERT_EQ(valid(), '1');

    withdraw();
    d_.set("rst", '1');
    d_.set("ce", '0');
    cycle();
    d_.set("rst", '0');
    d_.set("ce", '1');
    d_.run(kHalfPeriod);
    EXPECT_EQ(valid(), '0');  // back in the first state
    EXPECT_EQ(outputs(), presented);
    cycles(5);
    EXPECT_EQ(valid(), '0');  // no operand held: stalled

    // A reset in the middle of a transaction abandons it; with the operands
    // still valid it starts over from the first state.
    const Operands again{5, 6, 0x0700};
    present(again);
    cycles(2);
    d_.set("rst", '1');
    cycle();
    d_.set("rst", '0');
    cycles(3);
    EXPECT_EQ(valid(), '0');
    cycle();
    EXPECT_EQ(results(), expected(again));
}

// Before any reset the state matches no code and the next enabled edge
// enters the first state.
TEST_F(IkernTable, UnknownStateEntersTheFirstState) {
    d_.set("clk", '0');
    d_.set("rst", '0');
    d_.set("ce", '1');
    d_.set("start", '1');
    d_.set_number("ph", 0);
    d_.run(kHalfPeriod);
    const Operands o{-77, 12345, 0x4321};
    present(o);
    cycle();
    EXPECT_EQ(valid(), '0');
    run_transaction();
    EXPECT_EQ(results(), expected(o));
}

// The results follow a fresh operand on a live valid during the product
// state: the products read the ports while their valids are '1'.
TEST_F(IkernTable, ProductsReadLiveOperands) {
    reset();
    d_.set("start", '1');
    const Operands o{111111, 222222, 0x3000};
    present(o);
    cycles(3);  // now in the product state
    const Operands late{-7654321, 1234567, o.phase};
    operands(late);
    cycle();
    EXPECT_EQ(results(), expected(late));
}

}  // namespace
