// The slice model against cases worked out by hand from the slice's rules,
// one group per mode family. Expected values are plain arithmetic here, not
// calls into the model.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/primitives/slice_model.h"

namespace {

using slice_model::Logic;
using slice_model::SliceInputs;
using slice_model::SliceModel;
using slice_model::SliceOutputs;
using slice_model::SliceSettings;

constexpr uint64_t kOnes48 = (uint64_t{1} << 48) - 1;
constexpr Logic L0 = Logic::zero;
constexpr Logic L1 = Logic::one;
constexpr Logic LX = Logic::x;
constexpr Logic LU = Logic::unknown;

// A signed value as a 48-bit word.
constexpr uint64_t w48(int64_t v) { return static_cast<uint64_t>(v) & kOnes48; }
// A signed value as a `width`-bit field.
constexpr uint64_t field(int64_t v, int width) { return static_cast<uint64_t>(v) & ((uint64_t{1} << width) - 1); }

// Operation mode from its three fields (the plain slice's case order).
constexpr uint64_t op(unsigned z, unsigned y, unsigned x) { return (z << 4) | (y << 2) | x; }
enum ZField : unsigned { kZZero = 0, kZResultCascade = 1, kZResult = 2, kZThird = 3, kZCascadeShift = 5, kZResultShift = 6 };
// Y's first two cases both give a constant (zero here): the product comes
// whole through X, and a multiply sets both fields to 01.
enum YField : unsigned { kYZero = 0, kYProduct = 1, kYSign = 2, kYThird = 3 };
enum XField : unsigned { kXZero = 0, kXProduct = 1, kXResult = 2, kXJoined = 3 };

// ALU modes (bit 3 majority as sum, bit 2 constant carry vector, bit 1
// invert result, bit 0 invert Z).
enum Alu : uint64_t { kAdd = 0, kNotZPlus = 1, kNotSum = 2, kSubtract = 3, kXor = 4, kXnorZ = 5, kXnorR = 6, kXorBoth = 7,
                      kAnd = 12, kAndNotZ = 13, kNand = 14, kAndNotBoth = 15 };

// The variant whose fourth first-adder-input case joins the two operands:
// any 48-bit X from the first and second operands.
SliceSettings joined_settings() {
    SliceSettings s;
    s.multiplier_use = "none";
    s.concatenated_first_adder_input = true;
    return s;
}

// Inputs that put a 48-bit value on X through the joined operands.
void put_joined(SliceInputs& in, uint64_t x) {
    in.first_operand = x >> 18;
    in.second_operand = x & 0x3FFFF;
}

TEST(SliceModel, MultiplyAdd) {
    // Z = third operand, X and Y = product: result = C + A x B, with A's
    // low 25 bits and B as signed numbers.
    struct Case {
        int64_t a;  // 30-bit field value
        int64_t b;
        int64_t c;
        bool carry;
        int64_t result;
        Logic sign;  // the product's sign on the multiplier-sign cascade output
    };
    const Case cases[] = {
        {3, 5, 100, false, 115, L0},
        {-3, 7, 0, false, -21, L1},
        {-3, -7, -1000, false, -979, L0},
        {-(1 << 24), -(1 << 17), 0, false, int64_t{1} << 41, L0},     // the two most negative operands
        {-(1 << 24), (1 << 17) - 1, 0, false, -(int64_t{1} << 24) * ((1 << 17) - 1), L1},
        {(1 << 25) + 5, 2, 0, false, 10, L0},                          // bits above 24 do not reach the multiplier
        {(1 << 24) - 1, 3, 7, true, ((int64_t{1} << 24) - 1) * 3 + 7 + 1, L0},
    };
    SliceModel model{SliceSettings{}};
    for (const Case& c : cases) {
        SliceInputs in;
        in.operation_mode = op(kZThird, kYProduct, kXProduct);
        in.first_operand = field(c.a, 30);
        in.second_operand = field(c.b, 18);
        in.third_operand = w48(c.c);
        in.carry = c.carry;
        const SliceOutputs out = model.outputs(in);
        SCOPED_TRACE(::testing::Message() << "a=" << c.a << " b=" << c.b << " c=" << c.c << ": " << out);
        EXPECT_EQ(out.result, w48(c.result));
        EXPECT_EQ(out.result_cascade, w48(c.result));
        EXPECT_EQ(out.multiplier_sign_cascade, c.sign);
        EXPECT_EQ(out.first_operand_cascade, field(c.a, 30));
        EXPECT_EQ(out.second_operand_cascade, field(c.b, 18));
        // No carry comes out of a multiply.
        EXPECT_EQ(out.carry, (std::array<Logic, 4>{LX, LX, LX, LX}));
    }
}

TEST(SliceModel, ProductConstantsAndMultiplierOff) {
    struct Case {
        const char* name;
        SliceSettings settings;
        uint64_t carry_select;
        uint64_t expected;  // result for X = product, Z = 0
        Logic sign;
    };
    SliceSettings off;
    off.multiplier_use = "none";
    off.multiplier_off_product = field(-2, 43);
    SliceSettings quarters;
    quarters.segment_mode = "quarts";
    quarters.multiplier_off_product = 0x123;
    SliceSettings pairs;
    pairs.segment_mode = "pairs";
    pairs.multiplier_off_product = 0x456;
    SliceSettings selected;  // the select of the carry cascade input, which is '0'
    selected.carry_select_product = field(-5, 43);
    selected.carry_select_product_literal = 2;
    const Case cases[] = {
        {"multiplier off", off, 0, w48(-2), L1},
        {"four segments switch it off", quarters, 0, 0x123, L0},
        {"two segments switch it off", pairs, 0, 0x456, L0},
        {"one carry-input select replaces the product", selected, 2, w48(-5), L1},
        {"other selects keep it", selected, 0, 6, L0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliceModel model{c.settings};
        SliceInputs in;
        in.operation_mode = op(kZZero, kYZero, kXProduct);
        in.carry_input_select = c.carry_select;
        in.first_operand = 2;
        in.second_operand = 3;
        const SliceOutputs out = model.outputs(in);
        EXPECT_EQ(out.result, c.expected) << out;
        EXPECT_EQ(out.multiplier_sign_cascade, c.sign) << out;
    }
}

TEST(SliceModel, JoinedOperands) {
    struct Case {
        uint64_t x;
        uint64_t c;
        uint64_t result;
        Logic carry;
    };
    const Case cases[] = {
        {(uint64_t{1} << 18) | 2, 3, (uint64_t{1} << 18) | 5, L0},
        {kOnes48, 1, 0, L1},
        {0x800000000000, 0x800000000000, 0, L1},
        {0x123456789ABC, 0x111111111111, 0x23456789ABCD, L0},
    };
    SliceModel model{joined_settings()};
    for (const Case& c : cases) {
        SliceInputs in;
        in.operation_mode = op(kZThird, kYZero, kXJoined);
        put_joined(in, c.x);
        in.third_operand = c.c;
        const SliceOutputs out = model.outputs(in);
        EXPECT_EQ(out.result, c.result) << out;
        EXPECT_EQ(out.carry, (std::array<Logic, 4>{LX, LX, LX, c.carry})) << out;
        EXPECT_EQ(out.carry_cascade, c.carry) << out;
    }

    // With the multiplier in use that case is a constant, and only when the
    // multiplier-use text asks for it; otherwise X keeps an unknown value.
    SliceSettings on;
    on.first_adder_input_case_4 = 0x777;
    SliceSettings other = on;
    other.multiplier_use = "multiplx";
    SliceInputs in;
    in.operation_mode = op(kZThird, kYZero, kXJoined);
    in.third_operand = 1;
    EXPECT_EQ(SliceModel{on}.outputs(in).result, 0x778u);
    EXPECT_EQ(SliceModel{other}.outputs(in).result, std::nullopt);

    // Three all-ones inputs carry two out of the top. The carry is the
    // weight-2^48 bit of the top segment's sum alone, so it reads '0'.
    SliceInputs three;
    three.operation_mode = op(kZThird, kYSign, kXJoined);
    put_joined(three, kOnes48);
    three.third_operand = kOnes48;
    const SliceOutputs out = SliceModel{joined_settings()}.outputs(three);
    EXPECT_EQ(out.result, w48(-3)) << out;
    EXPECT_EQ(out.carry[3], L0) << out;
    EXPECT_EQ(out.carry_cascade, L0) << out;
}

TEST(SliceModel, ArithmeticAluModes) {
    // Z = result cascade input, Y = third operand, X = 0.
    struct Case {
        uint64_t alu;
        int64_t z;
        int64_t y;
        bool carry_in;
        int64_t result;
        Logic carry;    // full-width carry out: inverted in the subtract mode
        Logic cascade;  // the carry as the adder forms it, never inverted
    };
    const Case cases[] = {
        {kAdd, 100, 30, false, 130, L0, L0},
        {kAdd, -1, 1, false, 0, L1, L1},
        {kAdd, 5, 0, true, 6, L0, L0},
        {kSubtract, 100, 30, false, 70, L1, L0},   // not 100 + 30 carries nothing: no borrow
        {kSubtract, 30, 100, false, -70, L0, L1},  // not 30 + 100 carries: a borrow
        {kSubtract, 100, 30, true, 69, L1, L0},
        {kSubtract, 0, 0, false, 0, L1, L0},
        {kNotZPlus, 100, 30, false, -71, L0, L0},  // W - Z - 1
        {kNotZPlus, 0, 0, true, 0, L1, L1},        // not 0 + 1 carries out
        {kNotSum, 100, 30, false, ~int64_t{130}, L0, L0},
    };
    SliceModel model{SliceSettings{}};
    for (const Case& c : cases) {
        SliceInputs in;
        in.operation_mode = op(kZResultCascade, kYThird, kXZero);
        in.alu_mode = c.alu;
        in.result_cascade = w48(c.z);
        in.third_operand = w48(c.y);
        in.carry = c.carry_in;
        const SliceOutputs out = model.outputs(in);
        SCOPED_TRACE(::testing::Message() << "alu=" << c.alu << " z=" << c.z << " y=" << c.y << ": " << out);
        EXPECT_EQ(out.result, w48(c.result));
        EXPECT_EQ(out.carry[3], c.carry);
        EXPECT_EQ(out.carry_cascade, c.cascade);
    }
}

TEST(SliceModel, LogicAluModes) {
    // X = joined operands, Z = third operand, Y = 0 or all ones. The carry
    // input is '1' throughout: the logic modes ignore it.
    const uint64_t x = 0x123456789ABC;
    const uint64_t z = 0xF0F0FF00F0F0;
    struct Case {
        uint64_t alu;
        unsigned y;
        uint64_t result;
    };
    const Case cases[] = {
        {kAnd, kYZero, x & z},
        {kAnd, kYSign, x | z},
        {kXor, kYZero, x ^ z},
        {kXor, kYSign, ~(x ^ z) & kOnes48},
        {kXnorZ, kYZero, ~(x ^ z) & kOnes48},
        {kXnorR, kYZero, ~(x ^ z) & kOnes48},
        {kXorBoth, kYZero, x ^ z},
        {kAndNotZ, kYZero, x & ~z & kOnes48},
        {kAndNotZ, kYSign, (x | ~z) & kOnes48},
        {kNand, kYZero, ~(x & z) & kOnes48},
        {kNand, kYSign, ~(x | z) & kOnes48},
        {kAndNotBoth, kYSign, ~x & z & kOnes48},
    };
    SliceModel model{joined_settings()};
    for (const Case& c : cases) {
        SliceInputs in;
        in.operation_mode = op(kZThird, c.y, kXJoined);
        in.alu_mode = c.alu;
        put_joined(in, x);
        in.third_operand = z;
        in.carry = true;
        const SliceOutputs out = model.outputs(in);
        EXPECT_EQ(out.result, c.result) << "alu=" << c.alu << " y=" << c.y << ": " << out;
        EXPECT_EQ(out.carry[3], LX) << "no carry out of a logic mode";
    }

    // A carry-vector constant other than zero enters the sum in the
    // constant-carry modes: xor mode with carry vector 1 adds 2.
    SliceSettings s = joined_settings();
    s.carry_vector_constant = 1;
    SliceInputs in;
    in.operation_mode = op(kZThird, kYZero, kXJoined);
    in.alu_mode = kXor;
    in.third_operand = 5;
    EXPECT_EQ(SliceModel{s}.outputs(in).result, 7u);
}

TEST(SliceModel, CarryInputSources) {
    // result = Z + carry-in with Z = third operand, X = Y = 0.
    struct Case {
        const char* name;
        uint64_t select;
        int64_t z;
        SliceInputs extra;  // the fields below are set on top
        std::optional<int64_t> result;
    };
    auto with = [](auto set) {
        SliceInputs in;
        set(in);
        return in;
    };
    const int64_t max_positive = (int64_t{1} << 47) - 1;
    const Case cases[] = {
        {"carry input", 0, 5, with([](SliceInputs& i) { i.carry = true; }), 6},
        {"carry input low", 0, 5, with([](SliceInputs&) {}), 5},
        {"not result cascade sign, positive", 1, 5, with([](SliceInputs&) {}), 6},
        {"not result cascade sign, negative", 1, 5, with([](SliceInputs& i) { i.result_cascade = w48(-1); }), 5},
        {"carry cascade input", 2, 5, with([](SliceInputs& i) { i.carry_cascade = true; }), 6},
        {"result cascade sign", 3, 5, with([](SliceInputs& i) { i.result_cascade = w48(-1); }), 6},
        // The slice's own carry cascade: 5 + 0 carries nothing, a fixed point.
        {"own carry cascade", 4, 5, with([](SliceInputs&) {}), 5},
        // All ones + c: c = 0 gives no carry, c = 1 gives a carry: both settle.
        {"own carry cascade, two fixed points", 4, -1, with([](SliceInputs&) {}), std::nullopt},
        // 5 + not sign: the sign stays '0', so the carry is '1'.
        {"not own sign", 5, 5, with([](SliceInputs&) {}), 6},
        // The largest positive number + not sign flips the sign back and forth.
        {"not own sign, never settles", 5, max_positive, with([](SliceInputs&) {}), std::nullopt},
        // The operands' signs xnored: -1 and 1 differ, -1 and -1 agree.
        {"multiplier sign, signs differ", 6, 5,
         with([](SliceInputs& i) {
             i.first_operand = field(-1, 30);
             i.second_operand = 1;
         }),
         5},
        {"multiplier sign, signs agree", 6, 5,
         with([](SliceInputs& i) {
             i.first_operand = field(-1, 30);
             i.second_operand = field(-1, 18);
         }),
         6},
        {"own sign", 7, 5, with([](SliceInputs&) {}), 5},
        {"own sign, two fixed points", 7, max_positive, with([](SliceInputs&) {}), std::nullopt},
    };
    SliceModel model{SliceSettings{}};
    for (const Case& c : cases) {
        SliceInputs in = c.extra;
        in.operation_mode = op(kZThird, kYZero, kXZero);
        in.carry_input_select = c.select;
        in.third_operand = w48(c.z);
        const SliceOutputs out = model.outputs(in);
        const std::optional<uint64_t> expected = c.result ? std::optional<uint64_t>(w48(*c.result)) : std::nullopt;
        EXPECT_EQ(out.result, expected) << c.name << ": " << out;
    }

    // The carry-input inversion setting turns the carry input around; the
    // logic modes force the carry-in to '0', so even a selected feedback
    // carry settles.
    SliceSettings inverted;
    inverted.carry_input_inversion = true;
    SliceInputs in;
    in.operation_mode = op(kZThird, kYZero, kXZero);
    in.third_operand = 5;
    EXPECT_EQ(SliceModel{inverted}.outputs(in).result, 6u);
    in.carry = true;
    EXPECT_EQ(SliceModel{inverted}.outputs(in).result, 5u);
    in.carry_input_select = 5;
    in.alu_mode = kXor;
    in.third_operand = w48(-1);
    EXPECT_EQ(model.outputs(in).result, kOnes48);
}

TEST(SliceModel, ResultFeedback) {
    // An input taken from the result closes a loop without delay: the model
    // gives the value it settles on, or nothing.
    struct Case {
        const char* name;
        uint64_t op_mode;
        uint64_t alu;
        bool carry_in;
        std::optional<uint64_t> result;
        int64_t a = 1 << 23;
    };
    // The product is A x 2^16: 2^39 unless the case says otherwise.
    const uint64_t m = uint64_t{1} << 39;
    const Case cases[] = {
        // P = M + (P >> 17): 2^39 + 2^22 + 2^5 reproduces itself.
        {"product plus result shifted", op(kZResultShift, kYZero, kXProduct), kAdd, false,
         m + (uint64_t{1} << 22) + (uint64_t{1} << 5)},
        // With M = -2^39 the shift brings the sign in: -(2^39 + 2^22 + 2^5 + 1).
        {"negative product plus result shifted", op(kZResultShift, kYZero, kXProduct), kAdd, false,
         w48(-((int64_t{1} << 39) + (int64_t{1} << 22) + (int64_t{1} << 5) + 1)), -(1 << 23)},
        // P = P + P + 1 settles on -1 one bit at a time.
        {"result doubled plus one", op(kZResult, kYZero, kXResult), kAdd, true, kOnes48},
        // P - (P + 1) is -1 whatever P was.
        {"result minus itself", op(kZResult, kYZero, kXResult), kSubtract, true, kOnes48},
        // P = P + M never settles.
        {"accumulate the product", op(kZResult, kYZero, kXProduct), kAdd, false, std::nullopt},
        // P = P holds whatever the slice held before.
        {"hold", op(kZResult, kYZero, kXZero), kAdd, false, std::nullopt},
        // P = P xor M flips for ever.
        {"xor the product", op(kZResult, kYZero, kXProduct), kXor, false, std::nullopt},
    };
    SliceModel model{SliceSettings{}};
    for (const Case& c : cases) {
        SliceInputs in;
        in.operation_mode = c.op_mode;
        in.alu_mode = c.alu;
        in.carry = c.carry_in;
        in.first_operand = field(c.a, 30);
        in.second_operand = 1 << 16;
        const SliceOutputs out = model.outputs(in);
        EXPECT_EQ(out.result, c.result) << c.name << ": " << out;
    }

    // The shifted result cascade input is no loop: -2^40 >> 17 = -2^23.
    SliceInputs in;
    in.operation_mode = op(kZCascadeShift, kYZero, kXProduct);
    in.result_cascade = w48(-(int64_t{1} << 40));
    in.first_operand = 3;
    in.second_operand = 1;
    EXPECT_EQ(model.outputs(in).result, w48(-(int64_t{1} << 23) + 3));
}

TEST(SliceModel, Segments) {
    // Z = result cascade input, Y = third operand, X = 0, added in one, two
    // or four segments.
    struct Case {
        const char* mode;
        uint64_t z;
        uint64_t y;
        uint64_t result;
        Logic carry;
    };
    const Case cases[] = {
        {"whole", kOnes48, 0x001001001001, 0x001001001000, L1},
        {"pairs", kOnes48, 0x001001001001, 0x001000001000, L1},
        {"quarts", kOnes48, 0x001001001001, 0, L1},
        {"whole", 0xFFF, 1, 0x1000, L0},
        {"pairs", 0xFFF, 1, 0x1000, L0},
        {"quarts", 0xFFF, 1, 0, L0},  // a carry out of bit 11 stops at the cut
        {"pairs", 0xFFFFFF, 1, 0, L0},
        {"quarts", 0xFFF000000000, 0x001000000000, 0, L1},
        {"neither", kOnes48, 1, 0, L1},  // a text equal to neither: one adder
    };
    for (const Case& c : cases) {
        SliceSettings s;
        s.segment_mode = c.mode;
        SliceModel model{s};
        SliceInputs in;
        in.operation_mode = op(kZResultCascade, kYThird, kXZero);
        in.result_cascade = c.z;
        in.third_operand = c.y;
        const SliceOutputs out = model.outputs(in);
        EXPECT_EQ(out.result, c.result) << c.mode << ": " << out;
        EXPECT_EQ(out.carry[3], c.carry) << c.mode << ": " << out;
    }

    // In the subtract mode each segment subtracts on its own: 0x001_001 -
    // 0x000_002 in two 12-bit segments borrows in the low one only.
    SliceSettings s;
    s.segment_mode = "quarts";
    SliceInputs in;
    in.operation_mode = op(kZResultCascade, kYThird, kXZero);
    in.alu_mode = kSubtract;
    in.result_cascade = 0x001001;
    in.third_operand = 0x000002;
    EXPECT_EQ(SliceModel{s}.outputs(in).result, uint64_t{0x001FFF});
}

TEST(SliceModel, OperandSelectionByInputMode) {
    SliceSettings s;
    s.first_operand_gate = 7;
    s.first_operand_register_set = 11;
    s.first_operand_register_reset = 13;
    s.second_operand_register_set = 17;
    s.second_operand_register_reset = 19;
    SliceInputs in;
    in.operation_mode = op(kZZero, kYZero, kXProduct);
    in.first_operand = 2;
    in.second_operand = 3;

    struct Case {
        uint64_t input_mode;
        std::optional<uint64_t> before;  // before either register was set or reset
        uint64_t after_reset;
        uint64_t after_set;
    };
    const Case cases[] = {
        {0x00, 6, 6, 6},
        {0x02, 21, 21, 21},        // bit 1: the gate constant
        {0x03, 21, 21, 21},        // bit 1 wins over bit 0
        {0x01, std::nullopt, 13 * 3, 11 * 3},  // bit 0: the first-operand register
        {0x10, std::nullopt, 2 * 19, 2 * 17},  // bit 4: the second-operand register
        {0x11, std::nullopt, 13 * 19, 11 * 17},
        {0x0C, 6, 6, 6},           // the pre-adder bits change nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "input mode " << c.input_mode);
        SliceModel model{s};
        in.input_mode = c.input_mode;
        EXPECT_EQ(model.outputs(in).result, c.before);
        SliceInputs edge = in;
        edge.first_operand_register_reset = true;
        edge.second_operand_register_reset = true;
        model.rising_edge(edge);
        EXPECT_EQ(model.outputs(in).result, c.after_reset);
        SliceInputs set = in;
        set.global_set_reset = true;
        EXPECT_EQ(model.outputs(set).result, c.after_set) << "set values while global set/reset is high";
        model.global_set_reset();
        EXPECT_EQ(model.outputs(in).result, c.after_set);
    }

    // The registers are never loaded: a clock edge without reset keeps them.
    SliceModel model{s};
    model.global_set_reset();
    in.input_mode = 0x01;
    in.result_register_enable = true;
    model.rising_edge(in);
    EXPECT_EQ(model.outputs(in).result, 11u * 3);
}

TEST(SliceModel, OperandSources) {
    SliceInputs in;
    in.operation_mode = op(kZZero, kYZero, kXProduct);
    in.first_operand = 2;
    in.first_operand_cascade = 5;
    in.second_operand = 3;
    in.second_operand_cascade = 7;

    struct Case {
        const char* name;
        SliceSettings settings;
        std::optional<uint64_t> first, second, result;
    };
    SliceSettings cascade;
    cascade.first_operand_source = cascade.first_operand_source_literal = "cascade";
    cascade.first_operand_from_cascade = true;
    SliceSettings first_unmatched;
    first_unmatched.first_operand_source = "direcT";
    SliceSettings second_unmatched;
    second_unmatched.second_operand_source = "directs";
    const Case cases[] = {
        {"direct", SliceSettings{}, 2, 3, 6},
        {"first from its cascade input", cascade, 5, 3, 15},
        {"first source unmatched", first_unmatched, std::nullopt, 3, std::nullopt},
        {"second source unmatched", second_unmatched, 2, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const SliceOutputs out = SliceModel{c.settings}.outputs(in);
        EXPECT_EQ(out.first_operand_cascade, c.first) << c.name;
        EXPECT_EQ(out.second_operand_cascade, c.second) << c.name;
        EXPECT_EQ(out.result, c.result) << c.name;
    }
}

TEST(SliceModel, InversionSettingsAndUnmatchedLiterals) {
    struct Case {
        const char* name;
        SliceSettings settings;
        SliceInputs in;
        std::optional<uint64_t> result;
    };
    SliceInputs plain;  // Z = third operand 100, X = product 2 x 3
    plain.operation_mode = op(kZThird, kYZero, kXProduct);
    plain.first_operand = 2;
    plain.second_operand = 3;
    plain.third_operand = 100;

    Case alu{"ALU-mode inversion: input 0011 adds", {}, plain, 106};
    alu.settings.alu_mode_inversion = kSubtract;
    alu.in.alu_mode = kSubtract;
    Case opm{"operation-mode inversion", {}, plain, 106};
    opm.settings.operation_mode_inversion = 0x7F;
    opm.in.operation_mode = ~op(kZThird, kYZero, kXProduct) & 0x7F;
    Case inm{"input-mode inversion selects the gate", {}, plain, 100 + 9 * 3};
    inm.settings.input_mode_inversion = 0x02;
    inm.settings.first_operand_gate = 9;
    Case x_unmatched{"no X literal matches", {}, plain, std::nullopt};
    x_unmatched.settings.first_adder_input_literals = {0, 0, 2, 3};
    Case y_unmatched{"no Y literal matches", {}, plain, std::nullopt};
    y_unmatched.settings.second_adder_input_literals = {1, 1, 2, 3};
    Case z_unmatched{"no Z literal matches", {}, plain, std::nullopt};
    z_unmatched.settings.third_adder_input_literals = {0, 1, 2, 2, 4, 5, 6, 7};
    Case c_unmatched{"no carry literal matches", {}, plain, std::nullopt};
    c_unmatched.settings.carry_source_literals = {1, 1, 2, 3, 4, 5, 6, 7};
    Case first_literal{"the first equal literal decides", {}, plain, 100};
    first_literal.settings.first_adder_input_literals = {1, 1, 2, 3};  // X field 01 selects case 1: zero
    const Case cases[] = {alu, opm, inm, x_unmatched, y_unmatched, z_unmatched, c_unmatched, first_literal};
    for (const Case& c : cases) EXPECT_EQ(SliceModel{c.settings}.outputs(c.in).result, c.result) << c.name;

    // The clock inversion setting makes the falling slice clock edge the
    // registers' rising one.
    SliceSettings s;
    EXPECT_TRUE(SliceModel{s}.internal_clock(true));
    s.clock_inversion = true;
    EXPECT_FALSE(SliceModel{s}.internal_clock(true));
    EXPECT_TRUE(SliceModel{s}.internal_clock(false));
}

TEST(SliceModel, MultiplierSignPaths) {
    // The sign-extension literal (set to the third-operand Z field here)
    // makes Y all copies of the multiplier-sign cascade input; the
    // multiplier-sign literal passes that input to the output.
    SliceSettings s;
    s.sign_extension_literal = kZThird;
    s.multiplier_sign_literal = kZThird;
    SliceModel model{s};
    SliceInputs in;
    in.operation_mode = op(kZThird, kYSign, kXZero);
    in.third_operand = 10;
    EXPECT_EQ(model.outputs(in).result, 10u);
    EXPECT_EQ(model.outputs(in).multiplier_sign_cascade, L0);
    in.multiplier_sign_cascade = true;
    EXPECT_EQ(model.outputs(in).result, 9u);
    EXPECT_EQ(model.outputs(in).multiplier_sign_cascade, L1);
    // Any other Z field: the sign-extension constant (all ones here), and
    // the product's sign on the output.
    in.operation_mode = op(kZResultCascade, kYSign, kXZero);
    in.result_cascade = 10;
    in.first_operand = 1;
    in.second_operand = field(-1, 18);
    EXPECT_EQ(model.outputs(in).result, 9u);
    EXPECT_EQ(model.outputs(in).multiplier_sign_cascade, L1);
}

// Pattern detection on the result, with Z = result cascade input as the
// result and everything else zero.
SliceInputs result_of(uint64_t p) {
    SliceInputs in;
    in.operation_mode = op(kZResultCascade, kYZero, kXZero);
    in.result_cascade = p;
    in.result_register_enable = true;
    return in;
}

TEST(SliceModel, PatternMatches) {
    struct Case {
        const char* name;
        SliceSettings settings;
        SliceInputs in;
        Logic pattern;
        Logic inverse;
    };
    SliceSettings low8;  // compare the low 8 bits with 0xFF
    low8.pattern = 0xFF;
    low8.mask = kOnes48 & ~uint64_t{0xFF};
    SliceSettings third;  // pattern and mask both the third operand
    third.pattern_source = "settinG";
    third.mask_source = "c";
    SliceSettings round1;
    round1.mask_source = "round_shifted1";
    SliceSettings round2;
    round2.mask_source = "round_shifted2";
    SliceSettings unmatched_mask;
    unmatched_mask.mask_source = "masks";
    SliceSettings not_valid = low8;
    not_valid.second_valid = false;
    // A 'U' at bit 20 of the second detection operand reaches both
    // detection vectors; a '1' there in the first operand covers it in the
    // second vector, the result's bit 20 in the first.
    SliceSettings meta_second = low8;
    meta_second.second_detection_operand[47 - 20] = 'U';
    SliceSettings meta_second_covered = meta_second;
    meta_second_covered.first_detection_operand[47 - 20] = '1';
    SliceSettings meta_first = low8;  // an 'X' in the first detection operand
    meta_first.first_detection_operand[0] = 'X';
    SliceSettings meta_first_covered = meta_first;  // ... with an 'H' beside it in the second
    meta_first_covered.second_detection_operand[0] = 'H';

    auto with_third = [](uint64_t p, uint64_t c) {
        SliceInputs in = result_of(p);
        in.third_operand = c;
        return in;
    };
    auto invalid = [](SliceInputs in) {
        in.mode_valid = false;
        return in;
    };
    auto set = [](SliceInputs in) {
        in.global_set_reset = true;
        return in;
    };
    const Case cases[] = {
        {"pattern under mask", low8, result_of(0x1234567800FF), L1, L0},
        {"inverse pattern under mask", low8, result_of(0xABCDEF000000), L0, L1},
        {"neither", low8, result_of(0x0F), L0, L0},
        {"result within the third operand", third, with_third(0x0F0, 0xFF0), L1, L0},
        {"result outside the third operand", third, with_third(0x10F0, 0xFF0), L0, L0},
        // mask = (not C) << 1 = 0x1FE ignores bits 1 to 8 against pattern 0.
        {"rounding mask 1 hit", round1, with_third(0x1FE, kOnes48 & ~uint64_t{0xFF}), L1, L0},
        {"rounding mask 1 miss", round1, with_third(0x1FF, kOnes48 & ~uint64_t{0xFF}), L0, L0},
        {"rounding mask 2 hit", round2, with_third(0x3FC, kOnes48 & ~uint64_t{0xFF}), L1, L0},
        {"rounding mask 2 miss", round2, with_third(0x3FE, kOnes48 & ~uint64_t{0xFF}), L0, L0},
        {"no mask literal matches", unmatched_mask, result_of(0), LU, LU},
        {"mode not valid", low8, invalid(result_of(0xFF)), LX, LX},
        {"second valid signal false", not_valid, result_of(0xFF), LX, LX},
        {"global set/reset", low8, set(result_of(0xFF)), L0, L0},
        {"metavalue in the second detection operand", meta_second, result_of(0x1000FF), L0, L0},
        {"metavalue under a result bit 0", meta_second_covered, result_of(0xFF), L0, L0},
        {"metavalue under a result bit 1", meta_second_covered, result_of(0x1000FF), L1, L0},
        {"metavalue in the first detection operand", meta_first, result_of(0xFF), L0, L0},
        {"metavalue ored with 'H'", meta_first_covered, result_of(0xFF), L1, L0},
    };
    for (const Case& c : cases) {
        const SliceOutputs out = SliceModel{c.settings}.outputs(c.in);
        EXPECT_EQ(out.pattern_detect, c.pattern) << c.name << ": " << out;
        EXPECT_EQ(out.inverse_pattern_detect, c.inverse) << c.name << ": " << out;
    }
}

TEST(SliceModel, OverflowAndUnderflowHistory) {
    // Pattern 0 over all bits: the pattern matches a zero result, the
    // inverse pattern an all-ones result.
    SliceSettings s;
    s.pattern = 0;
    s.mask = 0;
    struct Step {
        const char* action;  // "edge", "reset", "hold" (edge with enable low), "invalid" (edge, mode not valid)
        uint64_t result;
        Logic overflow;  // after the step
        Logic underflow;
    };
    const Step steps[] = {
        {"edge", 5, LU, LU},         // the history before it is unknown
        {"edge", 0, L0, L0},
        {"edge", 5, L1, L0},         // pattern then no pattern: overflow
        {"hold", 0, L1, L0},         // enable low: nothing loads
        {"edge", 5, L0, L0},
        {"edge", kOnes48, L0, L0},
        {"edge", 5, L0, L1},         // inverse pattern then neither: underflow
        {"edge", 0, L0, L0},
        {"edge", kOnes48, L0, L0},   // pattern then inverse pattern: neither
        {"edge", 0, L0, L0},
        {"reset", 5, L0, L0},
        {"edge", 0, L0, L0},
        {"invalid", 5, LX, L0},      // a match of 'X' after a '1'
        {"edge", 5, LX, LX},         // 'X' is now the previous match of both
        {"edge", 5, L0, L0},
    };
    SliceModel model{s};
    for (const Step& st : steps) {
        SliceInputs in = result_of(st.result);
        const std::string action = st.action;
        if (action == "reset") in.result_register_reset = true;
        if (action == "hold") in.result_register_enable = false;
        if (action == "invalid") in.mode_valid = false;
        model.rising_edge(in);
        const SliceOutputs out = model.outputs(result_of(st.result));
        EXPECT_EQ(out.overflow, st.overflow) << action << " " << st.result;
        EXPECT_EQ(out.underflow, st.underflow) << action << " " << st.result;
    }

    // After overflow, global set/reset clears the history and holds both low.
    model.rising_edge(result_of(0));
    model.rising_edge(result_of(5));
    EXPECT_EQ(model.outputs(result_of(5)).overflow, L1);
    SliceInputs set = result_of(5);
    set.global_set_reset = true;
    EXPECT_EQ(model.outputs(set).overflow, L0);
    model.rising_edge(set);
    EXPECT_EQ(model.history().previous_pattern, L0);
    EXPECT_EQ(model.outputs(result_of(5)).overflow, L0);

    // Without the pattern-detect history in use both are 'X' (but '0' during
    // global set/reset).
    SliceSettings unused = s;
    unused.pattern_detect_use = "detecT";
    SliceSettings never = s;
    never.overflow_without_pattern_detect_use = true;
    for (const SliceSettings& settings : {unused, never}) {
        SliceModel m{settings};
        m.global_set_reset();
        m.rising_edge(result_of(0));
        m.rising_edge(result_of(5));
        EXPECT_EQ(m.outputs(result_of(5)).overflow, LX);
        EXPECT_EQ(m.outputs(result_of(5)).underflow, LX);
        EXPECT_EQ(m.outputs(set).overflow, L0);
    }
}

TEST(SliceModel, AutoReset) {
    // Settings equal to neither text keep the flag false: a match changes
    // nothing on the carry outputs.
    SliceSettings s;
    s.pattern = 0;
    s.mask = 0;
    s.auto_reset_carry_output = 0b1010;
    {
        SliceModel model{s};
        model.global_set_reset();
        model.rising_edge(result_of(0));
        EXPECT_EQ(model.outputs(result_of(0)).carry_cascade, L0);
        EXPECT_EQ(model.outputs(result_of(0)).carry, (std::array<Logic, 4>{LX, LX, LX, L0}));
        model.rising_edge(result_of(0));
        EXPECT_EQ(model.history().pattern, L1);
    }
    // On match: a set pattern-detect register raises the flag, which drives
    // the carry outputs to constants and resets the history at the next edge.
    {
        SliceSettings m = s;
        m.auto_reset = "reset_match";
        SliceModel model{m};
        model.global_set_reset();
        model.rising_edge(result_of(0));
        const SliceOutputs out = model.outputs(result_of(0));
        EXPECT_EQ(out.carry_cascade, L0);
        EXPECT_EQ(out.carry, (std::array<Logic, 4>{L0, L1, L0, L1}));
        model.rising_edge(result_of(0));
        EXPECT_EQ(model.history().pattern, L0) << "reset by the flag, not loaded";
        EXPECT_EQ(model.history().previous_pattern, L0);
    }
    // On mismatch: the flag rises once the pattern-detect register falls.
    {
        SliceSettings m = s;
        m.auto_reset = "reset_not_match";
        SliceModel model{m};
        model.global_set_reset();
        model.rising_edge(result_of(0));
        EXPECT_EQ(model.outputs(result_of(0)).carry_cascade, L0);
        EXPECT_EQ(model.outputs(result_of(0)).carry[0], LX);
        model.rising_edge(result_of(5));
        EXPECT_EQ(model.outputs(result_of(5)).carry[0], L0) << "the constant's bit 0";
        model.rising_edge(result_of(0));
        EXPECT_EQ(model.history().pattern, L0) << "reset by the flag, not loaded";
    }
}

}  // namespace
