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
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/common/vhdl_oracle.h"
#include "tests/ieee_operators/operator_harness.h"

namespace velta::test {
namespace {

const int32_t kLengths[] = {0, 1, 2, 8, 31, 32, 33, 64};
const char kMetavalues[] = "UXZW-";

// One evaluation: the VHDL expression giving the result's text, and the call
// of the kernel's operator on the same inputs.
struct Case {
    std::string operation;
    std::string input;
    std::string vhdl;
    std::function<Outcome()> run;
    bool real_result = false;
    int real_ulps = 0;  // REAL results: how many units in the last place may differ
    // The result may be REAL'LOW: the reference's is the lowest double, the
    // kernel's is REAL'LEFT (-1.7014111e+308); the two stand for each other.
    bool real_low = false;
};

std::string trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

std::string show(const std::vector<Report>& reports) {
    std::string s;
    for (const auto& r : reports) s += "\n    [severity " + std::to_string(r.severity) + "] " + r.text;
    return s.empty() ? " none" : s;
}

// Distance of two doubles in units in the last place; the sign of a zero counts.
int64_t ulp_distance(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    auto ordered = [](double x) {
        int64_t bits;
        memcpy(&bits, &x, sizeof bits);
        return bits < 0 ? INT64_MIN - bits : bits;
    };
    int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

// Operand values and ranges, from a fixed seed so every run checks the same table.
class Inputs {
public:
    // A vector with a range picked among (n-1 downto 0), (0 to n-1) and
    // ranges with other bounds, ascending or descending.
    Operand vec(const std::string& chars) {
        int32_t n = static_cast<int32_t>(chars.size());
        switch (pick(5)) {
            case 0: return Operand{chars, n - 1, false};
            case 1: return Operand{chars, 0, true};
            case 2: return Operand{chars, 7, true};
            case 3: return Operand{chars, -3, false};
            default: return Operand{chars, 1000, pick(2) == 0};
        }
    }

    std::string bits(int32_t n, const char* alphabet = "01") {
        std::string s;
        size_t count = strlen(alphabet);
        for (int32_t i = 0; i < n; ++i) s += alphabet[pick(static_cast<int>(count))];
        return s;
    }

    // Random bits with `m` at one random position.
    std::string with(int32_t n, char m) {
        std::string s = bits(n, "01LH");
        s[pick(n)] = m;
        return s;
    }

    // Random bits whose number stays below 2**31 (the rest '0' on the left).
    std::string small_number(int32_t n, const char* alphabet = "01") {
        std::string s = bits(n, alphabet);
        for (int32_t i = 0; i + 31 < n; ++i) s[i] = '0';
        return s;
    }

    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    int32_t integer() { return static_cast<int32_t>(rng_()); }

private:
    std::mt19937 rng_{20240611};
};

// The four signed extremes of n elements: most negative, most positive, -1, 0.
std::vector<std::string> extremes(int32_t n) {
    std::string low = "1" + std::string(n - 1, '0');
    std::string high = "0" + std::string(n - 1, '1');
    return {low, high, std::string(n, '1'), std::string(n, '0')};
}

// Operand pairs for the binary operators.
std::vector<std::pair<Operand, Operand>> binary_pairs(Inputs& in, bool with_null) {
    std::vector<std::pair<Operand, Operand>> pairs;
    for (int32_t nl : kLengths) {
        for (int32_t nr : kLengths) {
            if (!with_null && (nl == 0 || nr == 0)) continue;
            pairs.push_back({in.vec(in.bits(nl)), in.vec(in.bits(nr))});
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
        pairs.push_back({in.vec(in.with(8, *m)), in.vec(in.bits(8))});
        pairs.push_back({in.vec(in.bits(5)), in.vec(in.with(3, *m))});
        pairs.push_back({in.vec(in.with(32, *m)), in.vec(in.with(1, *m))});
    }
    pairs.push_back({in.vec(in.bits(8, "01LH")), in.vec(in.bits(8, "01LH"))});
    pairs.push_back({in.vec(in.bits(33, "01LH")), in.vec(in.bits(31, "01LH"))});
    pairs.push_back({in.vec(in.bits(64, "LH")), in.vec(in.bits(1, "LH"))});
    return pairs;
}

// Single vector operands: every length with random, 'L'/'H' and extreme
// values, and one metavalue of each kind.
std::vector<Operand> single_operands(Inputs& in, bool with_null) {
    std::vector<Operand> ops;
    for (int32_t n : kLengths) {
        if (n == 0 && !with_null) continue;
        ops.push_back(in.vec(in.bits(n)));
        ops.push_back(in.vec(in.bits(n, "01LH")));
        if (n > 1) {
            for (const auto& e : extremes(n)) ops.push_back(in.vec(e));
        }
    }
    for (const char* m = kMetavalues; *m; ++m) ops.push_back(in.vec(in.with(*m == 'U' ? 1 : 9, *m)));
    return ops;
}

std::string subst(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
        text.replace(at, key.size(), value);
    }
    return text;
}

std::string vhdl_vec(const Operand& v) {
    return "vec(\"" + v.chars + "\", " + std::to_string(v.left) + ", " + (v.ascending ? "true" : "false") + ")";
}

std::string vhdl_int(int32_t v) {
    // INTEGER'LOW has no literal of its own.
    return v == INT32_MIN ? "integer'low" : v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
}

std::string vhdl_real(double x) {
    char buf[64];
    snprintf(buf, sizeof buf, "%.17e", x);
    return x < 0 ? std::string("(") + buf + ")" : buf;
}

// Builders of cases: `vhdl` names the operands $L, $R (vectors), $I, $J
// (integers), $B (std_ulogic) and $X (real).
template <class Op>
Case pair_case(const char* operation, const char* vhdl, Op op, uint32_t l_off, uint32_t r_off, const Operand& l,
               const Operand& r) {
    return Case{operation, "L = " + l.describe() + ", R = " + r.describe(),
                subst(subst(vhdl, "$L", vhdl_vec(l)), "$R", vhdl_vec(r)), [=] {
                    Frame f;
                    f.array(l_off, l).array(r_off, r);
                    return call(op, f);
                }};
}

template <class Op>
Case vec_int_case(const char* operation, const char* vhdl, Op op, const Operand& arg, int32_t n) {
    return Case{operation, "ARG = " + arg.describe() + ", " + std::to_string(n),
                subst(subst(vhdl, "$L", vhdl_vec(arg)), "$I", vhdl_int(n)), [=] {
                    Frame f;
                    f.array(kOpL, arg).integer(kOpR, n);
                    return call(op, f);
                }};
}

template <class Op>
Case vec_case(const char* operation, const char* vhdl, Op op, const Operand& arg) {
    return Case{operation, "ARG = " + arg.describe(), subst(vhdl, "$L", vhdl_vec(arg)), [=] {
                    Frame f;
                    f.array(kCmpL, arg);
                    return call(op, f);
                }};
}

Case int_int_case(const char* operation, const char* vhdl, ArrayOp op, int32_t arg, int32_t size) {
    return Case{operation, "ARG = " + std::to_string(arg) + ", SIZE = " + std::to_string(size),
                subst(subst(vhdl, "$J", vhdl_int(arg)), "$I", vhdl_int(size)), [=] {
                    Frame f;
                    f.integer(kOpL, arg).integer(kOpSize, size);
                    return call(op, f);
                }};
}

Case real_case(const char* operation, const char* vhdl, RealOp op, double x, int ulps) {
    Case c{operation, "X = " + vhdl_real(x), subst(vhdl, "$X", vhdl_real(x)), [=] {
               Frame f;
               f.real(kRealX, x);
               return call(op, f);
           }};
    c.real_result = true;
    c.real_ulps = ulps;
    return c;
}

// Runs the bench of `cases` once and compares every case with the kernel.
void cross_check(const std::vector<Case>& cases, const std::string& use_clauses, const VhdlOptions& options) {
    ASSERT_TRUE(vhdl_simulator_available()) << "the reference VHDL simulator is missing (scripts/setup.sh)";
    std::string source = vhdl_helper_package();
    source += "library ieee;\nuse ieee.std_logic_1164.all;\n" + use_clauses + "use work.velta_oracle.all;\n";
    source += "entity bench is\nend entity;\narchitecture run of bench is\nbegin\n  process\n  begin\n";
    for (size_t i = 0; i < cases.size(); ++i) {
        source += "    report \"#" + std::to_string(i) + " \" & " + cases[i].vhdl + ";\n";
    }
    source += "    wait;\n  end process;\nend architecture;\n";
    VhdlRun run = run_vhdl(source, "bench", options);
    ASSERT_TRUE(run.ok) << run.error;

    // Each result line "#<i> <text>" follows the reports its evaluation made.
    struct Expected {
        bool seen = false;
        std::string value;
        std::vector<Report> reports;
    };
    std::vector<Expected> expected(cases.size());
    std::vector<Report> pending;
    for (const auto& line : run.output) {
        VhdlReport r;
        if (!parse_vhdl_report(line, &r)) continue;
        if (r.severity == 0 && r.text.size() > 1 && r.text[0] == '#') {
            size_t space = r.text.find(' ');
            size_t i = std::stoul(r.text.substr(1, space - 1));
            ASSERT_LT(i, cases.size());
            expected[i] = Expected{true, trim(r.text.substr(space + 1)), pending};
            pending.clear();
        } else {
            pending.push_back(Report{r.severity, r.text});
        }
    }

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Expected& e = expected[i];
        ASSERT_TRUE(e.seen) << "the reference printed no result for " << c.operation << " " << c.input;
        Outcome ours = c.run();
        std::string where = c.operation + " with " + c.input;
        EXPECT_EQ(ours.stack_error, "") << where;
        if (c.real_result) {
            double want = strtod(e.value.c_str(), nullptr);
            if (c.real_low && want == -DBL_MAX) want = kRealLeft;
            EXPECT_LE(ulp_distance(want, ours.real), c.real_ulps)
                << where << ": reference " << e.value << ", kernel " << ours.real;
        } else {
            EXPECT_EQ(trim(ours.value), e.value) << where;
        }
        EXPECT_TRUE(ours.reports == e.reports)
            << where << "\n  reference reports:" << show(e.reports) << "\n  kernel reports:" << show(ours.reports);
    }
}

const VhdlOptions kRunToEnd{{}, {"--assert-level=none"}};

TEST(IeeeOracle, NumericStdAgreesWithReference) {
    Inputs in;
    std::vector<Case> cases;
    struct {
        const char* operation;
        const char* vhdl;
        ArrayOp op;
    } const arithmetic[] = {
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
    struct {
        const char* operation;
        const char* vhdl;
        BoolOp op;
    } const comparisons[] = {
        {"numeric_std unsigned >", "img(unsigned($L) > unsigned($R))", qel_ieee_numeric_std_unsigned_greater},
        {"numeric_std unsigned <", "img(unsigned($L) < unsigned($R))", qel_ieee_numeric_std_unsigned_less},
        {"numeric_std signed >", "img(signed($L) > signed($R))", qel_ieee_numeric_std_signed_greater},
        {"numeric_std signed <", "img(signed($L) < signed($R))", qel_ieee_numeric_std_signed_less},
    };
    auto pairs = binary_pairs(in, true);
    for (const auto& a : arithmetic) {
        for (const auto& [l, r] : pairs) cases.push_back(pair_case(a.operation, a.vhdl, a.op, kOpL, kOpR, l, r));
    }
    for (const auto& c : comparisons) {
        for (const auto& [l, r] : pairs) cases.push_back(pair_case(c.operation, c.vhdl, c.op, kCmpL, kCmpR, l, r));
    }

    auto singles = single_operands(in, true);
    for (const auto& arg : singles) {
        int32_t n = arg.range().length;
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

    // TO_INTEGER: the reference's NATURAL holds values below 2**31 only.
    std::vector<Operand> numbers;
    for (int32_t n : kLengths) {
        numbers.push_back(in.vec(in.small_number(n)));
        numbers.push_back(in.vec(in.small_number(n, "01LH")));
    }
    numbers.push_back(in.vec(std::string(31, '1')));
    numbers.push_back(in.vec(std::string(33, '0') + std::string(31, 'H')));
    for (const char* m = kMetavalues; *m; ++m) numbers.push_back(in.vec(in.with(12, *m)));
    for (const auto& arg : numbers) {
        cases.push_back(vec_case("numeric_std TO_INTEGER(unsigned)", "integer'image(to_integer(unsigned($L)))",
                                 qel_ieee_numeric_std_unsigned_to_integer, arg));
    }

    cross_check(cases, "use ieee.numeric_std.all;\n", kRunToEnd);
}

TEST(IeeeOracle, StdLogicArithAgreesWithReference) {
    Inputs in;
    std::vector<Case> cases;
    struct {
        const char* operation;
        const char* vhdl;
        ArrayOp op;
    } const arithmetic[] = {
        {"std_logic_arith signed +", "img(std_logic_vector(signed'(signed($L) + signed($R))))",
         qel_std_logic_arith_signed_signed_plus},
        {"std_logic_arith signed -", "img(std_logic_vector(signed'(signed($L) - signed($R))))",
         qel_std_logic_arith_signed_signed_minus},
        {"std_logic_arith signed *", "img(std_logic_vector(signed'(signed($L) * signed($R))))",
         qel_std_logic_arith_signed_signed_mult},
    };
    struct {
        const char* operation;
        const char* vhdl;
        BoolOp op;
    } const equality[] = {
        {"std_logic_arith signed =", "img(signed($L) = signed($R))", qel_std_logic_arith_signed_signed_is_equal},
        {"std_logic_arith signed /=", "img(signed($L) /= signed($R))",
         qel_std_logic_arith_signed_signed_is_not_equal},
    };
    auto pairs = binary_pairs(in, false);
    for (const auto& a : arithmetic) {
        for (const auto& [l, r] : pairs) cases.push_back(pair_case(a.operation, a.vhdl, a.op, kOpL, kOpR, l, r));
    }
    for (const auto& e : equality) {
        for (const auto& [l, r] : pairs) cases.push_back(pair_case(e.operation, e.vhdl, e.op, kCmpL, kCmpR, l, r));
    }

    // SIGNED + STD_ULOGIC with every std_ulogic value.
    for (int32_t n : kLengths) {
        if (n == 0) continue;
        for (uint8_t b = 0; b < 9; ++b) {
            Operand l = in.vec(b == SL_1 ? std::string(n, '1') : in.bits(n, "01LH"));
            std::string bit = vhdl_char_literal(b);
            cases.push_back(Case{"std_logic_arith signed + std_ulogic", "L = " + l.describe() + ", R = " + bit,
                                 "img(std_logic_vector(signed'(signed(" + vhdl_vec(l) + ") + std_ulogic'(" + bit +
                                     "))))",
                                 [=] {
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
    std::vector<Operand> shifted;
    for (int32_t n : kLengths) shifted.push_back(in.vec(in.bits(n, "01LH")));
    shifted.push_back(in.vec("1UXZW-LH0"));
    for (const auto& arg : shifted) {
        int32_t n = arg.range().length;
        std::vector<Operand> counts = {
            in.vec("0"),
            in.vec("1"),
            in.vec("H0"),
            in.vec(in.bits(3)),
            in.vec(in.bits(5, "01LH")),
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
    // (the bench runs on past it); values stay below 2**31.
    std::vector<Operand> numbers;
    for (int32_t n : kLengths) {
        numbers.push_back(in.vec(in.small_number(n)));
        numbers.push_back(in.vec(in.small_number(n, "01LH")));
    }
    numbers.push_back(in.vec(std::string(31, '1')));
    for (const char* m = kMetavalues; *m; ++m) numbers.push_back(in.vec(in.with(12, *m)));
    numbers.push_back(in.vec("1X0U1"));
    numbers.push_back(in.vec(std::string(32, '0') + "1Z"));
    for (const auto& arg : numbers) {
        cases.push_back(vec_case("std_logic_arith CONV_INTEGER(unsigned)",
                                 "integer'image(conv_integer(unsigned($L)))",
                                 qel_std_logic_arith_conv_unsigned_to_integer, arg));
    }

    cross_check(cases, "use ieee.std_logic_arith.all;\n", VhdlOptions{{"-fsynopsys"}, {"--assert-level=none"}});
}

// CEIL agrees exactly. LOG2 is correctly rounded here (so exact on powers
// of two), while the reference package computes it through its own series,
// which can be off by an ulp or two (it gives 5.999999999999999 for 64.0):
// a difference of up to 4 ulps is accepted. CEIL of non-integral values
// beyond INTEGER'HIGH, which the reference package returns unchanged, are
// checked in ieee_operators_test.cpp.
TEST(IeeeOracle, MathRealAgreesWithReference) {
    std::vector<Case> cases;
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
        cases.back().real_low = true;
    }
    cross_check(cases, "use ieee.math_real.all;\n", kRunToEnd);
}

}  // namespace
}  // namespace velta::test
