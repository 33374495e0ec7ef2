// The kernel's ieee package operators where the reference VHDL simulator
// cannot serve as the oracle (its package fails at run time on these inputs,
// or its types differ), and the frame convention itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/stacks.h"
#include "kernel/velta_kernel.h"
#include "tests/ieee_operators/operator_harness.h"

namespace velta::test {
namespace {

std::string ones(int n) { return std::string(n, '1'); }
std::string zeros(int n) { return std::string(n, '0'); }

const char kArithWarning[] = "There is an 'U'|'X'|'W'|'Z'|'-' in an arithmetic operand, the result will be 'X'(es).";

Outcome vec_int(ArrayOp op, const Vec& arg, int32_t n) {
    Frame f;
    f.array(kOpL, arg).integer(kOpR, n);
    return call(op, f);
}

Outcome pair(ArrayOp op, const Vec& l, const Vec& r) {
    Frame f;
    f.array(kOpL, l).array(kOpR, r);
    return call(op, f);
}

Outcome to_integer(IntOp op, const Vec& arg) {
    Frame f;
    f.array(kCmpL, arg);
    return call(op, f);
}

// An array result: range read from frame + 0x2C, data from the returned
// block, which lies on the result stack until the caller releases it.
TEST(IeeeOperators, ArrayResultFollowsTheFrameConvention) {
    Frame f;
    f.array(kOpL, upto("0011", 0)).array(kOpR, vec("01", 5, false));
    uint32_t depth = velta::kernel::result_stack_depth();
    auto data = static_cast<uint8_t*>(qel_ieee_numeric_std_unsigned_add(nullptr, nullptr, f.bytes()));
    Range r;
    memcpy(&r, f.bytes() + 0x2C, sizeof r);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.length, 4);
    EXPECT_EQ(r.dir, -1);
    EXPECT_EQ(velta::kernel::result_stack_depth(), depth + 4);
    const uint8_t expect[] = {SL_0, SL_1, SL_0, SL_0};  // 3 + 1
    EXPECT_EQ(memcmp(data, expect, 4), 0);
    qel_dpop(4);
    EXPECT_EQ(velta::kernel::result_stack_depth(), depth);
}

// TO_INTEGER of 32 elements and more: the signed 32-bit value of the 32
// rightmost bits, where the package's NATURAL would overflow.
TEST(IeeeOperators, ToIntegerWrapsToSigned32Bits) {
    const struct {
        std::string chars;
        const char* value;
    } cases[] = {
        {"1" + zeros(31), "-2147483648"},
        {ones(32), "-1"},
        {"0" + ones(31), "2147483647"},
        {"1" + zeros(32), "0"},
        {ones(64), "-1"},
        {zeros(32) + "1" + zeros(30) + "1", "-2147483647"},
        {"HL" + zeros(30), "-2147483648"},
    };
    for (const auto& c : cases) {
        Outcome out = to_integer(qel_ieee_numeric_std_unsigned_to_integer, downto(c.chars));
        EXPECT_EQ(out.value, c.value) << c.chars;
        EXPECT_TRUE(out.reports.empty()) << c.chars;
        EXPECT_EQ(out.stack_error, "");
    }
}

// CONV_INTEGER of more than 31 elements reports a failure once, goes on and
// wraps at 32 bits.
TEST(IeeeOperators, ConvIntegerOfLongOperandsWraps) {
    for (const std::string& chars : {ones(40), "1" + zeros(31)}) {
        Outcome out = to_integer(qel_std_logic_arith_conv_unsigned_to_integer, downto(chars));
        EXPECT_EQ(out.value, chars.size() == 40 ? "-1" : "-2147483648");
        ASSERT_EQ(out.reports.size(), 1u);
        EXPECT_EQ(out.reports[0], (Report{SEV_FAILURE, "ARG is too large in CONV_INTEGER"}));
    }
}

// SHL and SHR by counts far beyond the length give the fill at once.
TEST(IeeeOperators, HugeShiftCountsGiveTheFill) {
    // Counts of 32 bits and more, with bits set from bit 31 up (the package
    // itself overflows computing 2**31).
    Vec arg = downto("1X0LH1");
    for (const std::string& count : {ones(64), "1" + zeros(40), "1" + zeros(31), zeros(20) + "1" + zeros(31)}) {
        EXPECT_EQ(pair(qel_std_logic_arith_unsigned_shl, arg, downto(count)).value, "5 0 6 downto 000000") << count;
        EXPECT_EQ(pair(qel_std_logic_arith_unsigned_shr, arg, downto(count)).value, "5 0 6 downto 000000") << count;
    }
    // A count with high '0' elements only is an ordinary small shift.
    EXPECT_EQ(pair(qel_std_logic_arith_unsigned_shl, arg, downto(zeros(60) + "0010")).value, "5 0 6 downto 0LH100");
}

// Null operands of std_logic_arith read as the number zero: no warning, and
// the usual result length (a null result is (-1 downto 0)).
TEST(IeeeOperators, StdLogicArithNullOperandsReadAsZero) {
    const Vec null = upto("", 0);
    const struct {
        const char* what;
        Outcome out;
        const char* value;
    } cases[] = {
        {"null + vector", pair(qel_std_logic_arith_signed_signed_plus, null, downto("1L01")), "3 0 4 downto 1001"},
        {"vector - null", pair(qel_std_logic_arith_signed_signed_minus, downto("H10"), null), "2 0 3 downto 110"},
        {"null + null", pair(qel_std_logic_arith_signed_signed_plus, null, null), "-1 0 0 downto "},
        {"null * vector", pair(qel_std_logic_arith_signed_signed_mult, null, downto("11")), "1 0 2 downto 00"},
        {"EXT(null, 3)", vec_int(qel_std_logic_arith_ext, null, 3), "2 0 3 downto 000"},
        {"SXT(null, 2)", vec_int(qel_std_logic_arith_sxt, null, 2), "1 0 2 downto 00"},
        {"SHL by a null count", pair(qel_std_logic_arith_unsigned_shl, upto("1X0", 4), null), "2 0 3 downto 1X0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.out.value, c.value) << c.what;
        EXPECT_TRUE(c.out.reports.empty()) << c.what;
        EXPECT_EQ(c.out.stack_error, "") << c.what;
    }

    // A metavalue in the other operand still warns and gives all 'X'.
    Outcome meta = pair(qel_std_logic_arith_signed_signed_mult, null, downto("1W"));
    EXPECT_EQ(meta.value, "1 0 2 downto XX");
    ASSERT_EQ(meta.reports.size(), 1u);
    EXPECT_EQ(meta.reports[0], (Report{SEV_WARNING, kArithWarning}));

    Frame plus_bit;
    plus_bit.array(kOpL, null).byte(kOpR, SL_1);
    EXPECT_EQ(call(qel_std_logic_arith_signed_ulogic_plus, plus_bit).value, "-1 0 0 downto ");

    struct {
        Vec l, r;
        const char* equal;
    } const equality[] = {
        {null, null, "true"},
        {null, downto("LL0"), "true"},
        {downto("01"), null, "false"},
    };
    for (const auto& e : equality) {
        Frame eq, ne;
        eq.array(kCmpL, e.l).array(kCmpR, e.r);
        ne.array(kCmpL, e.l).array(kCmpR, e.r);
        EXPECT_EQ(call(qel_std_logic_arith_signed_signed_is_equal, eq).value, e.equal)
            << e.l.chars() << "," << e.r.chars();
        EXPECT_EQ(call(qel_std_logic_arith_signed_signed_is_not_equal, ne).value,
                  std::string(e.equal) == "true" ? "false" : "true");
    }
    EXPECT_EQ(to_integer(qel_std_logic_arith_conv_unsigned_to_integer, null).value, "0");
}

// CONV_UNSIGNED of INTEGER'LOW, on which the package overflows: its two's
// complement, sign-extended.
TEST(IeeeOperators, ConvUnsignedOfIntegerLow) {
    for (ArrayOp op : {qel_std_logic_arith_conv_integer_to_unsigned, qel_std_logic_arith_conv_integer_to_vector}) {
        Frame f;
        f.integer(kOpL, INT32_MIN).integer(kOpSize, 34);
        EXPECT_EQ(call(op, f).value, "33 0 34 downto 111" + zeros(31));
    }
}

// A negative NATURAL (a size or a count) is a run-time error that ends the run.
TEST(IeeeOperators, NegativeNaturalEndsTheRun) {
    struct Call {
        ArrayOp op;
        Frame frame;
    };
    for (ArrayOp op : {qel_ieee_numeric_std_unsigned_resize, qel_ieee_numeric_std_signed_resize,
                       qel_ieee_numeric_std_unsigned_shift_left, qel_ieee_numeric_std_signed_shift_right}) {
        Call c{op, Frame()};
        c.frame.array(kOpL, downto("0101")).integer(kOpR, -2);
        char message[256] = "";
        int failed = velta_kernel_guarded_call(
            [](void* arg) {
                auto c = static_cast<Call*>(arg);
                c->op(nullptr, nullptr, c->frame.bytes());
            },
            &c, message, sizeof message);
        EXPECT_EQ(failed, 1);
        EXPECT_NE(strstr(message, "-2"), nullptr) << message;
    }
}

// LOG2 of a value <= 0.0 reports an error and returns REAL'LOW, which is
// REAL'LEFT, -1.7014111e+308.
TEST(IeeeOperators, Log2OfNonPositiveReturnsRealLow) {
    for (double x : {0.0, -3.0}) {
        Frame f;
        f.real(kRealX, x);
        Outcome out = call(qel_ieee_math_real_log2, f);
        EXPECT_EQ(out.real, kRealLeft);
        ASSERT_EQ(out.reports.size(), 1u);
        EXPECT_EQ(out.reports[0], (Report{SEV_ERROR, "X <= 0.0 in LOG2(X)"}));
    }
}

// CEIL of values beyond INTEGER'HIGH that are not integral yet: rounded up,
// where the reference package hands them back unchanged.
TEST(IeeeOperators, CeilBeyondIntegerRange) {
    const struct {
        double x, ceil;
    } cases[] = {
        {2147483647.5, 2147483648.0},
        {-2147483648.5, -2147483648.0},
        {1e15 + 0.5, 1e15 + 1.0},
        {-4503599627370495.5, -4503599627370495.0},
    };
    for (const auto& c : cases) {
        Frame f;
        f.real(kRealX, c.x);
        Outcome out = call(qel_ieee_math_real_ceil, f);
        EXPECT_EQ(out.real, c.ceil) << c.x;
        EXPECT_TRUE(out.reports.empty());
    }
}

}  // namespace
}  // namespace velta::test
