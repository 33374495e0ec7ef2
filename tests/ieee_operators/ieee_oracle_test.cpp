// Cross-check of the kernel's ieee package operators against the reference
// VHDL simulator.
//
// For each package a generated test bench evaluates every operator on a
// table of inputs (lengths 0, 1, 2, 8, 31, 32, 33 and 64; random values;
// 'L'/'H' operands; every metavalue; ascending and descending ranges with
// various bounds; signed extremes) and reports each result. The same inputs
// go through the kernel's operators by the frame convention, and value,
// range and the reports made (severity and text) must agree case by case.
//
// Inputs on which the reference package itself fails at run time (null
// operands of std_logic_arith, integer overflow inside a loop of the
// package) are left out here; the kernel's behaviour for them is covered in
// ieee_operators_test.cpp.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/oracle_check.h"
#include "tests/ieee_operators/operator_harness.h"

namespace velta::test {
namespace {

// Operand pairs for the binary operators.
std::vector<std::pair<Vec, Vec>> binary_pairs(RandomInputs& in, bool with_null) {
    std::vector<std::pair<Vec, Vec>> pairs;
    for (int32_t nl : kLengths) {
        for (int32_t nr : kLengths) {
            if (!with_null && (nl == 0 || nr == 0)) continue;
            pairs.push_back({in.vec(in.chars(nl, "01")), in.vec(in.chars(nr, "01"))});
        }
    }
    for (int32_t n : {2, 8, 32, 33, 64}) {
        for (const auto& a : extremes(n)) {
            for (const auto& b : extremes(n)) pairs.push_back({in.vec(a), in.vec(b)});
        }
    }
    for (const auto& a : extremes(8)) {
        for (const auto& b : extremes(33)) {
            pairs.push_back({in.vec(a), in.vec(b)});
            pairs.push_back({in.vec(b), in.vec(a)});
        }
    }
    for (const char* m = kMetavalues; *m; ++m) {
        pairs.push_back({in.vec(in.with(8, *m)), in.vec(in.chars(8, "01"))});
        pairs.push_back({in.vec(in.chars(5, "01")), in.vec(in.with(3, *m))});
        pairs.push_back({in.vec(in.with(32, *m)), in.vec(in.with(1, *m))});
    }
    pairs.push_back({in.vec(in.chars(8, "01LH")), in.vec(in.chars(8, "01LH"))});
    pairs.push_back({in.vec(in.chars(33, "01LH")), in.vec(in.chars(31, "01LH"))});
    pairs.push_back({in.vec(in.chars(64, "LH")), in.vec(in.chars(1, "LH"))});
    return pairs;
}

// Single vector operands: every length with random, 'L'/'H' and extreme
// values, and one metavalue of each kind.
std::vector<Vec> single_operands(RandomInputs& in, bool with_null) {
    std::vector<Vec> ops;
    for (int32_t n : kLengths) {
        if (n == 0 && !with_null) continue;
        ops.push_back(in.vec(in.chars(n, "01")));
        ops.push_back(in.vec(in.chars(n, "01LH")));
        if (n > 1) {
            for (const auto& e : extremes(n)) ops.push_back(in.vec(e));
        }
    }
    for (const char* m = kMetavalues; *m; ++m) ops.push_back(in.vec(in.with(*m == 'U' ? 1 : 9, *m)));
    return ops;
}

// Operands of the conversions to INTEGER, whose values the reference's
// NATURAL holds only below 2**31: every length with '0'/'1' and with
// 'L'/'H' digits, and 31 '1's.
std::vector<Vec> small_numbers(RandomInputs& in) {
    std::vector<Vec> numbers;
    for (int32_t n : kLengths) {
        numbers.push_back(in.vec(in.small_number(n)));
        numbers.push_back(in.vec(in.small_number(n, "01LH")));
    }
    numbers.push_back(in.vec(std::string(31, '1')));
    return numbers;
}

// Builders of cases: `vhdl` names the operands $L, $R (vectors), $I, $J
// (integers) and $X (real).
template <class Op>
OracleCase pair_case(const char* operation, const char* vhdl, Op op, uint32_t l_off, uint32_t r_off, const Vec& l,
                     const Vec& r) {
    return OracleCase{operation, "L = " + l.describe() + ", R = " + r.describe(),
                      subst(vhdl, {{"$L", vhdl_vec(l)}, {"$R", vhdl_vec(r)}}), [=] {
                          Frame f;
                          f.array(l_off, l).array(r_off, r);
                          return call(op, f);
                      }};
}

// An operator of two vectors and the VHDL expression of its result.
template <class Op>
struct PairOperator {
    const char* operation;
    const char* vhdl;
    Op op;
};

// Every operator of `operators` on every pair.
template <class Op, size_t N>
void add_pair_cases(std::vector<OracleCase>& cases, const PairOperator<Op> (&operators)[N], uint32_t l_off,
                    uint32_t r_off, const std::vector<std::pair<Vec, Vec>>& pairs) {
    for (const auto& o : operators) {
        for (const auto& [l, r] : pairs) cases.push_back(pair_case(o.operation, o.vhdl, o.op, l_off, r_off, l, r));
    }
}

template <class Op>
OracleCase vec_int_case(const char* operation, const char* vhdl, Op op, const Vec& arg, int32_t n) {
    return OracleCase{operation, "ARG = " + arg.describe() + ", " + std::to_string(n),
                      subst(vhdl, {{"$L", vhdl_vec(arg)}, {"$I", vhdl_int(n)}}), [=] {
                          Frame f;
                          f.array(kOpL, arg).integer(kOpR, n);
                          return call(op, f);
                      }};
}

template <class Op>
OracleCase vec_case(const char* operation, const char* vhdl, Op op, const Vec& arg) {
    return OracleCase{operation, "ARG = " + arg.describe(), subst(vhdl, {{"$L", vhdl_vec(arg)}}), [=] {
                          Frame f;
                          f.array(kCmpL, arg);
                          return call(op, f);
                      }};
}

OracleCase int_int_case(const char* operation, const char* vhdl, ArrayOp op, int32_t arg, int32_t size) {
    return OracleCase{operation, "ARG = " + std::to_string(arg) + ", SIZE = " + std::to_string(size),
                      subst(vhdl, {{"$J", vhdl_int(arg)}, {"$I", vhdl_int(size)}}), [=] {
                          Frame f;
                          f.integer(kOpL, arg).integer(kOpSize, size);
                          return call(op, f);
                      }};
}

// A REAL result, which may differ from the reference's by `ulps` units in
// the last place.
OracleCase real_case(const char* operation, const char* vhdl, RealOp op, double x, int ulps) {
    OracleCase c{operation, "X = " + vhdl_real(x), subst(vhdl, {{"$X", vhdl_real(x)}}), [=] {
                     Frame f;
                     f.real(kRealX, x);
                     return call(op, f);
                 }};
    c.compare = Compare::RealUlps;
    c.real_ulps = ulps;
    return c;
}

// A result that may be REAL'LOW: the reference's is the lowest double, the
// kernel's is REAL'LEFT (-1.7014111e+308); the two stand for each other.
std::string real_low_as_real_left(const std::string& reference) {
    return strtod(reference.c_str(), nullptr) == -DBL_MAX ? real_text(kRealLeft) : reference;
}

const VhdlOptions kRunToEnd{{}, {"--assert-level=none"}};

TEST(IeeeOracle, NumericStdAgreesWithReference) {
    RandomInputs in(20240611);
    std::vector<OracleCase> cases;
    const PairOperator<ArrayOp> arithmetic[] = {
        {"numeric_std unsigned +", "img(std_logic_vector(unsigned($L) + unsigned($R)))",
         qel_ieee_numeric_std_unsigned_add},
        {"numeric_std unsigned -", "img(std_logic_vector(unsigned($L) - unsigned($R)))",
         qel_ieee_numeric_std_unsigned_subtract},
        {"numeric_std signed +", "img(std_logic_vector(signed($L) + signed($R)))", qel_ieee_numeric_std_signed_add},
        {"numeric_std signed -", "img(std_logic_vector(signed($L) - signed($R)))",
         qel_ieee_numeric_std_signed_subtract},
        {"numeric_std signed *", "img(std_logic_vector(signed($L) * signed($R)))",
         qel_ieee_numeric_std_signed_multiply},
    };
    const PairOperator<BoolOp> comparisons[] = {
        {"numeric_std unsigned >", "img(unsigned($L) > unsigned($R))", qel_ieee_numeric_std_unsigned_greater},
        {"numeric_std unsigned <", "img(unsigned($L) < unsigned($R))", qel_ieee_numeric_std_unsigned_less},
        {"numeric_std signed >", "img(signed($L) > signed($R))", qel_ieee_numeric_std_signed_greater},
        {"numeric_std signed <", "img(signed($L) < signed($R))", qel_ieee_numeric_std_signed_less},
    };
    auto pairs = binary_pairs(in, true);
    add_pair_cases(cases, arithmetic, kOpL, kOpR, pairs);
    add_pair_cases(cases, comparisons, kCmpL, kCmpR, pairs);

    auto singles = single_operands(in, true);
    for (const auto& arg : singles) {
        int32_t n = arg.range.length;
        for (int32_t size : kLengths) {
            cases.push_back(vec_int_case("numeric_std RESIZE(unsigned)",
                                         "img(std_logic_vector(resize(unsigned($L), $I)))",
                                         qel_ieee_numeric_std_unsigned_resize, arg, size));
            cases.push_back(vec_int_case("numeric_std RESIZE(signed)", "img(std_logic_vector(resize(signed($L), $I)))",
                                         qel_ieee_numeric_std_signed_resize, arg, size));
        }
        for (int32_t count : {0, 1, 2, 7, n - 1, n, n + 1, 1000, INT32_MAX}) {
            if (count < 0) continue;
            cases.push_back(vec_int_case("numeric_std SHIFT_LEFT(unsigned)",
                                         "img(std_logic_vector(shift_left(unsigned($L), $I)))",
                                         qel_ieee_numeric_std_unsigned_shift_left, arg, count));
            cases.push_back(vec_int_case("numeric_std SHIFT_RIGHT(signed)",
                                         "img(std_logic_vector(shift_right(signed($L), $I)))",
                                         qel_ieee_numeric_std_signed_shift_right, arg, count));
        }
    }

    // TO_INTEGER.
    std::vector<Vec> numbers = small_numbers(in);
    numbers.push_back(in.vec(std::string(33, '0') + std::string(31, 'H')));
    for (const char* m = kMetavalues; *m; ++m) numbers.push_back(in.vec(in.with(12, *m)));
    for (const auto& arg : numbers) {
        cases.push_back(vec_case("numeric_std TO_INTEGER(unsigned)", "integer'image(to_integer(unsigned($L)))",
                                 qel_ieee_numeric_std_unsigned_to_integer, arg));
    }

    cross_check(cases, OracleBench{"", "use ieee.numeric_std.all;\n", kRunToEnd, {}});
}

TEST(IeeeOracle, StdLogicArithAgreesWithReference) {
    RandomInputs in(20240611);
    std::vector<OracleCase> cases;
    const PairOperator<ArrayOp> arithmetic[] = {
        {"std_logic_arith signed +", "img(std_logic_vector(signed'(signed($L) + signed($R))))",
         qel_std_logic_arith_signed_signed_plus},
        {"std_logic_arith signed -", "img(std_logic_vector(signed'(signed($L) - signed($R))))",
         qel_std_logic_arith_signed_signed_minus},
        {"std_logic_arith signed *", "img(std_logic_vector(signed'(signed($L) * signed($R))))",
         qel_std_logic_arith_signed_signed_mult},
    };
    const PairOperator<BoolOp> equality[] = {
        {"std_logic_arith signed =", "img(signed($L) = signed($R))", qel_std_logic_arith_signed_signed_is_equal},
        {"std_logic_arith signed /=", "img(signed($L) /= signed($R))",
         qel_std_logic_arith_signed_signed_is_not_equal},
    };
    auto pairs = binary_pairs(in, false);
    add_pair_cases(cases, arithmetic, kOpL, kOpR, pairs);
    add_pair_cases(cases, equality, kCmpL, kCmpR, pairs);

    // SIGNED + STD_ULOGIC with every std_ulogic value.
    for (int32_t n : kLengths) {
        if (n == 0) continue;
        for (uint8_t b = 0; b < 9; ++b) {
            Vec l = in.vec(b == SL_1 ? std::string(n, '1') : in.chars(n, "01LH"));
            cases.push_back(OracleCase{
                "std_logic_arith signed + std_ulogic", "L = " + l.describe() + ", R = " + vhdl_char_literal(b),
                "img(std_logic_vector(signed'(signed(" + vhdl_vec(l) + ") + " + vhdl_ulogic(b) + ")))", [=] {
                    Frame f;
                    f.array(kOpL, l).byte(kOpR, b);
                    return call(qel_std_logic_arith_signed_ulogic_plus, f);
                }});
        }
    }

    auto singles = single_operands(in, false);
    for (const auto& arg : singles) {
        for (int32_t size : {-1, 0, 1, 2, 8, 31, 32, 33, 64}) {
            cases.push_back(
                vec_int_case("std_logic_arith EXT", "img(ext($L, $I))", qel_std_logic_arith_ext, arg, size));
            cases.push_back(
                vec_int_case("std_logic_arith SXT", "img(sxt($L, $I))", qel_std_logic_arith_sxt, arg, size));
        }
    }

    // SHL and SHR: metavalues in the argument move along; the count is made
    // binary. The reference computes 2**i for every '1' of the count, so the
    // count's bits from 31 up stay '0' here.
    std::vector<Vec> shifted;
    for (int32_t n : kLengths) shifted.push_back(in.vec(in.chars(n, "01LH")));
    shifted.push_back(in.vec("1UXZW-LH0"));
    for (const auto& arg : shifted) {
        int32_t n = arg.range.length;
        std::vector<Vec> counts = {
            in.vec("0"),
            in.vec("1"),
            in.vec("H0"),
            in.vec(in.chars(3, "01")),
            in.vec(in.chars(5, "01LH")),
            in.vec(in.small_number(64)),
            in.vec("1" + std::string(30, '0')),
            in.vec(in.with(4, kMetavalues[in.pick(5)])),
        };
        for (int32_t k : {n - 1, n}) {
            if (k < 0) continue;
            std::string bits;
            for (int i = 6; i >= 0; --i) bits += (k >> i) & 1 ? '1' : '0';
            counts.push_back(in.vec(bits));
        }
        for (const auto& count : counts) {
            cases.push_back(pair_case("std_logic_arith SHL", "img(std_logic_vector(shl(unsigned($L), unsigned($R))))",
                                      qel_std_logic_arith_unsigned_shl, kOpL, kOpR, arg, count));
            cases.push_back(pair_case("std_logic_arith SHR", "img(std_logic_vector(shr(unsigned($L), unsigned($R))))",
                                      qel_std_logic_arith_unsigned_shr, kOpL, kOpR, arg, count));
        }
    }

    // CONV_UNSIGNED and CONV_STD_LOGIC_VECTOR of an INTEGER. INTEGER'LOW is
    // left out: the reference overflows computing its bits.
    for (int32_t arg : {0, 1, -1, 5, -5, 1000, INT32_MAX, INT32_MIN + 1, in.integer(), in.integer()}) {
        for (int32_t size : {-1, 0, 1, 2, 8, 31, 32, 33, 64}) {
            cases.push_back(int_int_case("std_logic_arith CONV_UNSIGNED(integer)",
                                         "img(std_logic_vector(conv_unsigned($J, $I)))",
                                         qel_std_logic_arith_conv_integer_to_unsigned, arg, size));
            cases.push_back(int_int_case("std_logic_arith CONV_STD_LOGIC_VECTOR(integer)",
                                         "img(conv_std_logic_vector($J, $I))",
                                         qel_std_logic_arith_conv_integer_to_vector, arg, size));
        }
    }

    // CONV_INTEGER(UNSIGNED): more than 31 elements give a failure report
    // (the bench runs on past it).
    std::vector<Vec> numbers = small_numbers(in);
    for (const char* m = kMetavalues; *m; ++m) numbers.push_back(in.vec(in.with(12, *m)));
    numbers.push_back(in.vec("1X0U1"));
    numbers.push_back(in.vec(std::string(32, '0') + "1Z"));
    for (const auto& arg : numbers) {
        cases.push_back(vec_case("std_logic_arith CONV_INTEGER(unsigned)",
                                 "integer'image(conv_integer(unsigned($L)))",
                                 qel_std_logic_arith_conv_unsigned_to_integer, arg));
    }

    cross_check(cases,
                OracleBench{"", "use ieee.std_logic_arith.all;\n", {{"-fsynopsys"}, {"--assert-level=none"}}, {}});
}

// CEIL agrees exactly. LOG2 is correctly rounded here (so exact on powers
// of two), while the reference package computes it through its own series,
// which can be off by an ulp or two (it gives 5.999999999999999 for 64.0):
// a difference of up to 4 ulps is accepted. CEIL of non-integral values
// beyond INTEGER'HIGH, which the reference package returns unchanged, are
// checked in ieee_operators_test.cpp.
TEST(IeeeOracle, MathRealAgreesWithReference) {
    std::vector<OracleCase> cases;
    const double ceil_inputs[] = {0.0,     -0.0,   0.5,        -0.5,   1.0,       -1.0,    2.5,
                                  -2.5,    3.0,    1e-300,     -1e-300, 0.999999, 123456.7, -123456.7,
                                  2147483646.5, -2147483646.5, 4503599627370497.0, 1e300, -1e300, DBL_MAX, -DBL_MAX};
    for (double x : ceil_inputs) {
        cases.push_back(real_case("math_real CEIL", "real'image(ceil($X))", qel_ieee_math_real_ceil, x, 0));
    }
    std::vector<double> log2_inputs = {3.0, 9.0, 10.0, 18.0, 1e-300, 1e300, DBL_MAX, 1.5, 7.0, 1023.999, 0.1,
                                       0.0, -0.0, -1.0, -1e300};
    for (int k = -40; k <= 70; k += 3) log2_inputs.push_back(std::ldexp(1.0, k));
    for (double x : log2_inputs) {
        cases.push_back(real_case("math_real LOG2", "real'image(log2($X))", qel_ieee_math_real_log2, x, 4));
        cases.back().expected = real_low_as_real_left;
    }
    cross_check(cases, OracleBench{"", "use ieee.math_real.all;\n", kRunToEnd, {}});
}

}  // namespace
}  // namespace velta::test
