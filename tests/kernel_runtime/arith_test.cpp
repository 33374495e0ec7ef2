// INTEGER mod and **, REAL ** INTEGER, and REAL to INTEGER conversion.
#include <climits>
#include <cmath>
#include <cstring>

#include "frame/kernel_api.h"
#include "runtime_test_util.h"

namespace {

using ArithTest = RuntimeTest;

// The result takes the divisor's sign: -7 = 3 * (-3) + 2, so -7 mod 3 is 2, while 7 mod -3 is -2.
// INT32_MIN mod -1 is expected to yield 0 with no overflow trap.
TEST_F(ArithTest, ModTakesTheSignOfTheDivisor) {
    // Each row is left operand, right operand, expected result.
    const int32_t cases[][3] = {
        {7, 3, 1},   {-7, 3, 2},   {7, -3, -2},  {-7, -3, -1}, {6, 3, 0},   {-6, 3, 0},  {0, -5, 0},
        {2, 8, 2},   {-2, 8, 6},   {INT32_MIN, -1, 0},          {INT32_MIN, 3, 1},       {INT32_MAX, INT32_MIN, -1},
        {INT32_MIN, INT32_MIN, 0}, {5, 1, 0},   {-5, -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(qel_vhdl_mod(c[0], c[1]), c[2]) << c[0] << " mod " << c[1];
}

TEST_F(ArithTest, ModByZeroIsFatal) {
    const Outcome out = guarded([] { qel_vhdl_mod(5, 0); });
    EXPECT_TRUE(out.fatal);
    // The fatal message names both operands in source order.
    EXPECT_EQ(out.message, "division by zero: 5 mod 0");
}

// Overflowing powers saturate by the sign of the true result, so a register
// pattern "t mod 2**n" never becomes a modulo by zero.
TEST_F(ArithTest, PowSaturatesInsteadOfWrapping) {
    // Rows are base, exponent, expected. 46340**2 = 2147395600 fits, but 46341**2 = 2147488281
    // exceeds INT32_MAX and saturates. A negative base with an odd exponent saturates to INT32_MIN
    // (-3**21), and with an even exponent to INT32_MAX (-3**20).
    const int32_t cases[][3] = {
        {2, 0, 1},           {0, 0, 1},          {0, 7, 0},           {2, 10, 1024},     {2, 30, 1 << 30},
        {2, 31, INT32_MAX},  {2, 32, INT32_MAX}, {2, 200, INT32_MAX}, {-2, 31, INT32_MIN},  // exact, no saturation
        {-2, 32, INT32_MAX}, {-3, 21, INT32_MIN}, {-3, 20, INT32_MAX}, {10, 9, 1000000000}, {-10, 9, -1000000000},
        {1, INT32_MAX, 1},   {-1, INT32_MAX, -1}, {-1, 2, 1},         {INT32_MIN, 1, INT32_MIN},
        {46340, 2, 2147395600}, {46341, 2, INT32_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(qel_vhdl_pow(c[0], c[1]), c[2]) << c[0] << " ** " << c[1];
    // 2**40 saturates to INT32_MAX, so the mod divides by INT32_MAX rather than 0 and 5 comes back
    // unchanged.
    EXPECT_EQ(qel_vhdl_mod(5, qel_vhdl_pow(2, 40)), 5);
}

TEST_F(ArithTest, PowWithNegativeExponentIsFatal) {
    const Outcome out = guarded([] { qel_vhdl_pow(2, -1); });
    EXPECT_TRUE(out.fatal);
    EXPECT_EQ(out.message, "negative exponent: 2 ** -1");
}

TEST_F(ArithTest, RealPowerOfInteger) {
    // The kernel takes the REAL base as two 32-bit words, low word first. memcpy copies the bit
    // pattern without a type-punning cast.
    const auto pow_double = [](double base, int32_t exponent) {
        uint64_t bits;
        memcpy(&bits, &base, 8);
        return qel_vhdl_pow_double(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), exponent);
    };
    EXPECT_EQ(pow_double(2.0, 10), 1024.0);
    // Unlike the INTEGER power, a negative exponent is accepted here and yields the reciprocal,
    // 2**-2 = 0.25.
    EXPECT_EQ(pow_double(2.0, -2), 0.25);
    EXPECT_EQ(pow_double(-1.5, 3), -3.375);
    EXPECT_EQ(pow_double(123.456, 0), 1.0);
    // 2**1023 is near the top of the double range and must match ldexp exactly, with no rounding.
    EXPECT_EQ(pow_double(2.0, 1023), std::ldexp(1.0, 1023));
}

// Round sends halves away from zero, so 2.5 gives 3 rather than 2. Values just inside the INTEGER
// range still round to the bound: 2147483647.4 gives INT32_MAX.
TEST_F(ArithTest, RoundHalvesAwayFromZero) {
    const std::pair<double, int32_t> cases[] = {
        {0.0, 0},         {0.5, 1},          {-0.5, -1},         {1.5, 2},          {2.5, 3},
        {-2.5, -3},       {0.49999999, 0},   {-1.2, -1},         {2147483647.4, INT32_MAX},
        {-2147483648.4, INT32_MIN},          {7.0, 7},
    };
    for (const auto& [value, want] : cases) EXPECT_EQ(qel_vhdl_round(value), want) << value;
}

TEST_F(ArithTest, RoundOutOfIntegerRangeIsFatal) {
    // 2147483647.5 rounds away from zero to 2147483648, which is just past INT32_MAX, so it must
    // fail. NaN must fail too. Only a substring of the message is checked, since the message
    // includes the value.
    for (double value : {2147483647.5, -2147483648.5, 1e10, -1e300, double{NAN}}) {
        const Outcome out = guarded([&] { qel_vhdl_round(value); });
        EXPECT_TRUE(out.fatal) << value;
        EXPECT_NE(out.message.find("out of the INTEGER range"), std::string::npos) << out.message;
    }
}

}  // namespace
