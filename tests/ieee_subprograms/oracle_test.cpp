// Cross-check of the compiled ieee package subprograms against the reference
// VHDL simulator.
//
// For each package a generated test bench evaluates the functions on a table
// of inputs (lengths 0, 1, 2, 8, 31, 32, 33 and 64; random values; every
// metavalue; ascending and descending ranges with various bounds; signed
// extremes) and reports each result. The same inputs go through our
// subprograms by the frame convention, and value, range and the reports made
// (severity and text) must agree case by case; both stacks must be balanced
// after every call.
//
// The std_logic_1164 functions are all public, so the bench calls them
// directly. The numeric_std, std_logic_arith and math_real helpers are local
// to their package bodies; for each one the bench uses the public function
// that hands its operands to the helper unchanged where there is one, and
// otherwise evaluates the helper's body, as the IEEE package writes it, in
// the bench's own package (named per helper below). Inputs on which the
// reference package itself fails at run time are left out; the unit tests
// cover them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "frame/ieee/math_real.h"
#include "frame/ieee/numeric_std.h"
#include "frame/ieee/std_logic_1164.h"
#include "frame/ieee/std_logic_arith.h"
#include "tests/common/oracle_check.h"
#include "tests/ieee_subprograms/subprogram_harness.h"

namespace velta::ieee::test {
namespace {

using P = TestPool;
using velta::test::Compare;
using velta::test::extremes;
using velta::test::kLengths;
using velta::test::kMetavalues;
using velta::test::OracleBench;
using velta::test::OracleCase;
using velta::test::RandomInputs;
using velta::test::subst;
using velta::test::vhdl_char_literal;
using velta::test::vhdl_int;
using velta::test::vhdl_real;
using velta::test::vhdl_ulogic;
using velta::test::vhdl_vec;
using velta::test::VhdlOptions;

// These are the nine std_ulogic characters in position order, so kAll[a] is the character at
// position a in the loops that run a from 0 to 8.
const char kAll[] = "UX01ZWLH-";

// The package body helpers the bench evaluates by their own text. Where two
// helpers differ in a word or two only, one text stands for both, with the
// words as $KEYs.

// numeric_std: ADD_UNSIGNED and ADD_SIGNED (one text).
const char kAddVectors[] = R"(
  function add_vectors(L, R : std_logic_vector; C : std_logic) return std_logic_vector is
    constant L_LEFT : integer := L'length - 1;
    alias XL : std_logic_vector(L_LEFT downto 0) is L;
    alias XR : std_logic_vector(L_LEFT downto 0) is R;
    variable RESULT : std_logic_vector(L_LEFT downto 0);
    variable CBIT : std_logic := C;
  begin
    for I in 0 to L_LEFT loop
      RESULT(I) := CBIT xor XL(I) xor XR(I);
      CBIT := (CBIT and XL(I)) or (CBIT and XR(I)) or (XL(I) and XR(I));
    end loop;
    return RESULT;
  end function;
)";

// numeric_std: SIGNED_LESS and SIGNED_LESS_OR_EQUAL.
const char kSignedOrder[] = R"(
  function $NAME(L, R : std_logic_vector) return boolean is
    variable INTERN_L : std_logic_vector(0 to L'length - 1);
    variable INTERN_R : std_logic_vector(0 to R'length - 1);
  begin
    INTERN_L := L;
    INTERN_R := R;
    INTERN_L(0) := not INTERN_L(0);
    INTERN_R(0) := not INTERN_R(0);
    return INTERN_L $ORDER INTERN_R;
  end function;
)";

// numeric_std's and std_logic_arith's max and min (std_logic_signed's
// maximum is std_logic_arith's max).
const char kIntegerChoice[] = R"(
  function $NAME($PARAMETERS : integer) return integer is
  begin
    if $CONDITION then
      return $THEN;
    end if;
    return $ELSE;
  end function;
)";

// std_logic_arith: bitwise_eql and bitwise_neq.
const char kBitwiseCompare[] = R"(
  function $NAME(x, y : std_ulogic_vector) return boolean is
  begin
    for i in x'range loop
      if x(i) /= y(i) then
        return $DIFFERENT;
      end if;
    end loop;
    return $SAME;
  end function;
)";

// math_real: POWER_OF_2_SERIES, the binary exponent, and the image of a REAL vector.
const char kMathReal[] = R"(
  function power_of_2_series(D : natural_vector; INITIAL_VALUE : real;
                             NUMBER_OF_VALUES : natural) return real_vector is
    variable V : real_vector(0 to NUMBER_OF_VALUES);
    variable TEMP : real := INITIAL_VALUE;
    variable FLAG : boolean := true;
  begin
    for I in 0 to NUMBER_OF_VALUES loop
      V(I) := TEMP;
      for P in D'range loop
        if I = D(P) then
          FLAG := false;
          exit;
        end if;
      end loop;
      if FLAG then
        TEMP := TEMP / 2.0;
      end if;
      FLAG := true;
    end loop;
    return V;
  end function;

  function binary_exponent(X : real) return integer is
    variable N : integer := 0;
    variable Y : real := abs(X);
  begin
    if Y = 1.0 or Y = 0.0 then
      return 0;
    end if;
    if Y > 1.0 then
      while Y >= 2.0 loop
        Y := Y / 2.0;
        N := N + 1;
      end loop;
    else
      while Y < 1.0 loop
        Y := Y + Y;
        N := N - 1;
      end loop;
    end if;
    return N;
  end function;

  function img(v : real_vector) return string is
    variable text : string(1 to 32 * v'length + 1) := (others => ' ');
    variable k : integer := 1;
  begin
    for i in v'range loop
      text(k to k + real'image(v(i))'length) := " " & real'image(v(i));
      k := k + real'image(v(i))'length + 1;
    end loop;
    return range_image(v'left, v'right, v'length, v'ascending) & text(2 to k - 1);
  end function;
)";

// The bench's own package, put after velta_oracle, whose image functions it uses.
std::string bench_package() {
    // The body's functions must match the declarations in the package header below, one for one. A
    // $KEY that subst leaves unreplaced would stop the bench package from analysing.
    std::string body = kAddVectors;
    // Here $ORDER becomes the predefined array order on the sign-inverted copies, so signed_less
    // ends in "return INTERN_L < INTERN_R".
    body += subst(kSignedOrder, {{"$NAME", "signed_less"}, {"$ORDER", "<"}});
    body += subst(kSignedOrder, {{"$NAME", "signed_less_or_equal"}, {"$ORDER", "<="}});
    // Each row fills kIntegerChoice. numeric_max returns RIGHT when LEFT < RIGHT and LEFT
    // otherwise. arith_max returns L when L > R and R otherwise. On a tie such as (5, 5), both
    // give the same integer.
    const struct {
        const char* name;
        const char* parameters;
        const char* condition;
        const char* then_value;
        const char* else_value;
    } choices[] = {
        {"numeric_max", "LEFT, RIGHT", "LEFT < RIGHT", "RIGHT", "LEFT"},
        {"numeric_min", "LEFT, RIGHT", "LEFT < RIGHT", "LEFT", "RIGHT"},
        {"arith_max", "L, R", "L > R", "L", "R"},
        {"arith_min", "L, R", "L < R", "L", "R"},
    };
    // This makes four functions from one text, each with its own parameter names.
    for (const auto& c : choices) {
        body += subst(kIntegerChoice, {{"$NAME", c.name},
                                       {"$PARAMETERS", c.parameters},
                                       {"$CONDITION", c.condition},
                                       {"$THEN", c.then_value},
                                       {"$ELSE", c.else_value}});
    }
    // The loop runs over x'range and indexes y with the same i, so y must have x's range. The
    // std_logic_arith test builds each y as a copy of x for this reason.
    body += subst(kBitwiseCompare, {{"$NAME", "bitwise_eql"}, {"$DIFFERENT", "false"}, {"$SAME", "true"}});
    body += subst(kBitwiseCompare, {{"$NAME", "bitwise_neq"}, {"$DIFFERENT", "true"}, {"$SAME", "false"}});
    // kMathReal comes last. Its img calls range_image, which velta_oracle supplies through the
    // package's use clause.
    body += kMathReal;
    // natural_vector and real_vector are declared before power_of_2_series and img, which use
    // them. The returned text is this header, then the body, then "end package body".
    return R"(library ieee;
use ieee.std_logic_1164.all;
use work.velta_oracle.all;
package subprogram_oracle is
  function add_vectors(L, R : std_logic_vector; C : std_logic) return std_logic_vector;
  function signed_less(L, R : std_logic_vector) return boolean;
  function signed_less_or_equal(L, R : std_logic_vector) return boolean;
  function numeric_max(LEFT, RIGHT : integer) return integer;
  function numeric_min(LEFT, RIGHT : integer) return integer;
  function arith_max(L, R : integer) return integer;
  function arith_min(L, R : integer) return integer;
  function bitwise_eql(x, y : std_ulogic_vector) return boolean;
  function bitwise_neq(x, y : std_ulogic_vector) return boolean;
  function binary_exponent(X : real) return integer;
  type natural_vector is array (natural range <>) of natural;
  type real_vector is array (natural range <>) of real;
  function power_of_2_series(D : natural_vector; INITIAL_VALUE : real;
                             NUMBER_OF_VALUES : natural) return real_vector;
  function img(v : real_vector) return string;
end package;

package body subprogram_oracle is)" +
           body + "end package body;\n";
}

// The reference's std_logic_1164 names the operator in front of the
// standard's length-mismatch text (STD_LOGIC_1164."and": ...); the text
// itself is what our subprograms report.
std::string without_function_name(const std::string& text) {
    // This is the quote that opens the operator name after the package prefix.
    const std::string prefix = "STD_LOGIC_1164.\"";
    // A text without the prefix comes back unchanged.
    if (text.compare(0, prefix.size(), prefix) != 0) return text;
    // For STD_LOGIC_1164."and": text, end lands on the closing quote, and end + 3 skips the quote,
    // the colon and the space, leaving text. A text with no closing quote followed by a colon is
    // left whole.
    size_t end = text.find("\": ", prefix.size());
    return end == std::string::npos ? text : text.substr(end + 3);
}

// Runs the bench of `cases`, with the bench's own package, once and compares
// every case with our subprogram.
void cross_check(const std::vector<OracleCase>& cases, const std::string& use_clauses, const VhdlOptions& options) {
    // The bench package text is rebuilt for each test. Its use clause follows the test's own
    // clauses, so the generated expressions can name add_vectors, signed_less, img and the other
    // bench functions.
    velta::test::cross_check(cases, OracleBench{bench_package(), use_clauses + "use work.subprogram_oracle.all;\n",
                                                options, without_function_name});
}

// The run option sets the assertion stop level to none, so a case whose reference report is a
// failure, such as vectors of unequal length, does not end the bench before the cases after it.
const VhdlOptions kRunToEnd{{}, {"--assert-level=none"}};
// This is the same run option, with -fsynopsys in the first list, which the std_logic_arith test
// uses for its "use ieee.std_logic_arith.all" clause.
const VhdlOptions kArithRunToEnd{{"-fsynopsys"}, {"--assert-level=none"}};

// ---- std_logic_1164 --------------------------------------------------------------

OracleCase resolved_case(Vec s) {
    // The reference converts to std_ulogic_vector because resolved takes that type, and chr gives
    // the resolved element as text. Our side passes the same vector by reference in a
    // ResolvedFrame.
    return OracleCase{"resolved", s.describe(), "chr(resolved(std_ulogic_vector(" + vhdl_vec(s) + ")))", [=]() mutable {
                          auto f = blank_frame<ResolvedFrame>();
                          f.s = s.ref();
                          return call_ulogic([](uint8_t* fr) { return resolved<P>(test_image(), fr); }, bytes(f));
                      }};
}

// op serves both as the case name and as the infix operator in the VHDL expression, so "and"
// yields chr('0' and '1') style text on the reference side.
OracleCase scalar_case(const char* op, uint8_t (*fn)(uint8_t*, uint8_t*), uint8_t l, uint8_t r) {
    return OracleCase{op, vhdl_char_literal(l) + ", " + vhdl_char_literal(r),
                      "chr(" + vhdl_ulogic(l) + " " + op + " " + vhdl_ulogic(r) + ")", [=] {
                          auto f = blank_frame<ScalarLogicFrame>();
                          f.l = l;
                          f.r = r;
                          // The lambda captures fn by reference and forwards the frame together
                          // with test_image(), which scalar_logic and its siblings take first.
                          return call_ulogic([&](uint8_t* fr) { return fn(test_image(), fr); }, bytes(f));
                      }};
}

OracleCase unary_scalar_case(const char* name, const std::string& vhdl, uint8_t (*fn)(uint8_t*, uint8_t*), uint8_t l) {
    // The caller supplies the VHDL text, so both "not" and To_X01 fit this one shape. Only the l
    // field of the frame is set.
    return OracleCase{name, vhdl_char_literal(l), vhdl, [=] {
                          auto f = blank_frame<ScalarLogicFrame>();
                          f.l = l;
                          return call_ulogic([&](uint8_t* fr) { return fn(test_image(), fr); }, bytes(f));
                      }};
}

OracleCase vector_logic_case(const char* op, void* (*fn)(uint8_t*, uint8_t*), Vec l, Vec r) {
    return OracleCase{std::string(op) + " on vectors", "l = " + l.describe() + ", r = " + r.describe(),
                      "img(" + vhdl_vec(l) + " " + op + " " + vhdl_vec(r) + ")", [=]() mutable {
                          auto f = blank_frame<VectorLogicFrame>();
                          f.l = l.ref();
                          f.r = r.ref();
                          // Both operands keep their own ranges. When the lengths differ, the
                          // case's expected result is a failure report on both sides.
                          return call_array([&](uint8_t* fr) { return fn(test_image(), fr); }, bytes(f));
                      }};
}

// One-argument vector functions.
OracleCase unary_vector_case(const char* name, const std::string& vhdl, const ArrayFn& fn, Vec arg, uint8_t xmap = 0,
                             Element element = Element::Ulogic) {
    // xmap is set only by the To_bitvector cases, as 0 or 1, matching the '0' or '1' in their VHDL
    // text. The element kind tells call_array how to print the result's elements.
    return OracleCase{name, arg.describe(), vhdl, [=]() mutable {
                          auto f = blank_frame<VectorUnaryFrame>();
                          f.arg = arg.ref();
                          f.xmap = xmap;
                          return call_array(fn, bytes(f), element);
                      }};
}

TEST(IeeeSubprogramOracle, StdLogic1164AgreesWithReference) {
    // Each test seeds its own RandomInputs with the same number, so its inputs depend only on the
    // order of the draws inside that test.
    RandomInputs in(20240612);
    std::vector<OracleCase> cases;

    // resolved: every pair, every single value, random vectors of every length.
    for (uint8_t a = 0; a < 9; ++a) {
        // Each of the nine values alone, then each of the 81 ordered pairs, covers the whole
        // resolution table.
        cases.push_back(resolved_case(in.vec(std::string(1, kAll[a]))));
        for (uint8_t b = 0; b < 9; ++b) cases.push_back(resolved_case(in.vec(std::string{kAll[a], kAll[b]})));
    }
    for (int32_t n : kLengths) {
        // Three vectors are drawn from all nine values. A fourth, drawn from 01LHZ only, leaves
        // out U, X, W and '-', so results other than a plain 'X' are likely to appear on long
        // vectors.
        for (int k = 0; k < 3; ++k) cases.push_back(resolved_case(in.vec(in.chars(n))));
        cases.push_back(resolved_case(in.vec(in.chars(n, "01LHZ"))));
    }

    // The scalar operators on every operand.
    for (uint8_t l = 0; l < 9; ++l) {
        for (uint8_t r = 0; r < 9; ++r) {
            // There are 81 operand pairs for each of the four operators. xnor has its own helper,
            // scalar_xnor, rather than a slot of scalar_logic.
            cases.push_back(scalar_case("and", scalar_logic<P, PoolSlot::And>, l, r));
            cases.push_back(scalar_case("or", scalar_logic<P, PoolSlot::Or>, l, r));
            cases.push_back(scalar_case("xor", scalar_logic<P, PoolSlot::Xor>, l, r));
            cases.push_back(scalar_case("xnor", scalar_xnor<P>, l, r));
        }
        cases.push_back(unary_scalar_case("not", "chr(not " + vhdl_ulogic(l) + ")", scalar_lookup<P, PoolSlot::Not>, l));
        cases.push_back(
            unary_scalar_case("To_X01", "chr(To_X01(" + vhdl_ulogic(l) + "))", scalar_lookup<P, PoolSlot::ToX01>, l));
    }
    // BIT's '0' and '1' are passed as 0 and 1 in the frame's l field.
    for (uint8_t b = 0; b < 2; ++b) {
        cases.push_back(
            OracleCase{"To_X01 on BIT", std::to_string(b), "chr(To_X01(bit'('" + std::to_string(b) + "')))", [=] {
                           auto f = blank_frame<ScalarLogicFrame>();
                           f.l = b;
                           return call_ulogic(bit_to_x01, bytes(f));
                       }});
    }

    // The vector operators: equal lengths, and unequal ones (a failure report).
    struct {
        const char* op;
        void* (*fn)(uint8_t*, uint8_t*);
    } const vector_ops[] = {
        {"and", vector_logic<P, PoolSlot::AndText, PoolSlot::AndVector>},
        {"or", vector_logic<P, PoolSlot::OrText, PoolSlot::OrVector>},
        {"xor", vector_logic<P, PoolSlot::XorText, PoolSlot::XorVector>},
    };
    for (const auto& op : vector_ops) {
        for (int32_t n : kLengths) {
            for (int k = 0; k < 2; ++k) cases.push_back(vector_logic_case(op.op, op.fn, in.vec(in.chars(n)), in.vec(in.chars(n))));
        }
        // These unequal pairs include a null operand on either side. The reference prefixes its
        // report with the operator name, which without_function_name strips before comparing.
        for (auto [nl, nr] : {std::pair{4, 3}, std::pair{0, 1}, std::pair{1, 0}, std::pair{33, 32}, std::pair{8, 64}}) {
            cases.push_back(vector_logic_case(op.op, op.fn, in.vec(in.chars(nl)), in.vec(in.chars(nr))));
        }
    }

    // not on both vector types, To_bitvector, and the conversions.
    for (int32_t n : kLengths) {
        for (int k = 0; k < 2; ++k) {
            // Each random vector serves the two not cases, To_bitvector with xmap 0 and 1, and
            // both To_StdLogicVector conversions.
            Vec v = in.vec(in.chars(n));
            std::string arg = vhdl_vec(v);
            cases.push_back(unary_vector_case("not on std_logic_vector", "img(not " + arg + ")",
                                              [](uint8_t* fr) {
                                                  return vector_not<P, PoolSlot::NotLogicVector, true>(test_image(), fr);
                                              },
                                              v));
            cases.push_back(unary_vector_case(
                "not on std_ulogic_vector", "img(std_logic_vector(not std_ulogic_vector(" + arg + ")))",
                [](uint8_t* fr) { return vector_not<P, PoolSlot::NotUlogicVector, false>(test_image(), fr); }, v));
            for (uint8_t xmap = 0; xmap < 2; ++xmap) {
                cases.push_back(unary_vector_case("To_bitvector",
                                                  "img(To_bitvector(" + arg + ", '" + std::to_string(xmap) + "'))",
                                                  to_bitvector, v, xmap, Element::Bit));
            }
            cases.push_back(unary_vector_case("To_StdLogicVector of std_ulogic_vector",
                                              "img(To_StdLogicVector(std_ulogic_vector(" + arg + ")))",
                                              logic_vector_copy, v));
            std::string bits = in.chars(n, "01");
            // b keeps v's range and gets 0/1 elements from bits. The VHDL bvec call is given v's
            // left bound and direction, so both sides see the same range.
            Vec b = v;
            for (int32_t i = 0; i < n; ++i) b.bytes[i] = bits[i] == '1' ? 1 : 0;
            cases.push_back(unary_vector_case("To_StdLogicVector of BIT_VECTOR",
                                              "img(To_StdLogicVector(bvec(\"" + bits + "\", " +
                                                  std::to_string(v.range.left) + ", " +
                                                  (v.range.dir > 0 ? "true" : "false") + ")))",
                                              bit_vector_to_logic, b));
        }
    }
    // Beyond the bench package's own clause, no use clause is added.
    cross_check(cases, "", kRunToEnd);
}

// ---- numeric_std -------------------------------------------------------------------

bool binary_only(const std::string& s, const char* alphabet = "01LH") {
    // This is true when every character is in the alphabet, and also for an empty string, which is
    // why add_case checks lc.empty() separately.
    return s.find_first_not_of(alphabet) == std::string::npos;
}

OracleCase add_case(bool is_signed, Vec l, Vec r, uint8_t c) {
    std::string lc = l.chars(), rc = r.chars();
    // The public + hands binary operands of equal length to the helper with a
    // carry of '0' (after To_01, which changes no sum); every other input
    // goes to the body's text in the bench.
    std::string vhdl;
    // Example: L="0101", R="0011", carry '0' goes through the public unsigned + (or signed +).
    // With a carry of '1', or an 'X' in L, the case goes through add_vectors in the bench instead.
    if (c == SL_0 && !lc.empty() && binary_only(lc) && binary_only(rc)) {
        const char* type = is_signed ? "signed" : "unsigned";
        vhdl =
            std::string("img(std_logic_vector(") + type + "(" + vhdl_vec(l) + ") + " + type + "(" + vhdl_vec(r) + ")))";
    } else {
        vhdl = "img(add_vectors(" + vhdl_vec(l) + ", " + vhdl_vec(r) + ", " + vhdl_ulogic(c) + "))";
    }
    // ADD_SIGNED and ADD_UNSIGNED share one text, so our side calls the same add_vectors for both.
    // Only the case name and the reference expression differ.
    return OracleCase{is_signed ? "ADD_SIGNED" : "ADD_UNSIGNED",
                      "L = " + l.describe() + ", R = " + r.describe() + ", C = " + vhdl_char_literal(c), vhdl,
                      [=]() mutable {
                          auto f = blank_frame<AddFrame>();
                          f.l = l.ref();
                          f.r = r.ref();
                          f.c = c;
                          return call_array([](uint8_t* fr) { return add_vectors<P>(test_image(), fr); }, bytes(f));
                      }};
}

OracleCase shift_case(bool right, Vec arg, int32_t count) {
    // The public shift functions of numeric_std pass a non-null operand to the helper as it is.
    std::string vhdl =
        right ? "img(std_logic_vector(shift_right(signed(" + vhdl_vec(arg) + "), " + vhdl_int(count) + ")))"
              : "img(std_logic_vector(shift_left(unsigned(" + vhdl_vec(arg) + "), " + vhdl_int(count) + ")))";
    // XSLL is checked through unsigned shift_left and XSRA through signed shift_right. Each result
    // is converted back to std_logic_vector for img.
    return OracleCase{right ? "XSRA" : "XSLL", "ARG = " + arg.describe() + ", COUNT = " + std::to_string(count), vhdl,
                      [=]() mutable {
                          auto f = blank_frame<ShiftFrame>();
                          f.arg = arg.ref();
                          f.count = count;
                          return call_array(right ? shift_right_arithmetic : shift_left_logical, bytes(f));
                      }};
}

OracleCase compare_case(bool is_signed, bool or_equal, Vec l, Vec r) {
    std::string lc = l.chars(), rc = r.chars();
    std::string vhdl;
    // Unsigned cases of any lengths and values use the predefined std_logic_vector order directly.
    if (!is_signed) {
        // UNSIGNED_LESS(_OR_EQUAL) is the predefined order of std_logic_vector.
        vhdl = "img(" + vhdl_vec(l) + (or_equal ? " <= " : " < ") + vhdl_vec(r) + ")";
    } else if (lc.size() == rc.size() && binary_only(lc, "01")) {
        // The public signed comparison hands '0'/'1' operands of equal length to the helper.
        vhdl = "img(signed(" + vhdl_vec(l) + ")" + (or_equal ? " <= " : " < ") + "signed(" + vhdl_vec(r) + "))";
    } else {
        vhdl = std::string("img(") + (or_equal ? "signed_less_or_equal(" : "signed_less(") + vhdl_vec(l) + ", " +
               vhdl_vec(r) + "))";
    }
    std::string name = std::string(is_signed ? "SIGNED_LESS" : "UNSIGNED_LESS") + (or_equal ? "_OR_EQUAL" : "");
    return OracleCase{name, "L = " + l.describe() + ", R = " + r.describe(), vhdl, [=]() mutable {
                          // The signed helpers take test_image() as well as the frame. The
                          // unsigned ones take only the frame.
                          if (is_signed) {
                              auto f = blank_frame<SignedCompareFrame>();
                              f.l = l.ref();
                              f.r = r.ref();
                              auto fn = or_equal ? signed_compare<P, true> : signed_compare<P, false>;
                              return call_boolean([&](uint8_t* fr) { return fn(test_image(), fr); }, bytes(f));
                          }
                          auto f = blank_frame<CompareFrame>();
                          f.l = l.ref();
                          f.r = r.ref();
                          return call_boolean(or_equal ? unsigned_less_or_equal : unsigned_less, bytes(f));
                      }};
}

OracleCase integer_pair_case(const char* name, const char* vhdl_function, int32_t (*fn)(uint8_t*), int32_t l,
                             int32_t r) {
    // integer_pair_case uses vhdl_int for the arguments, so INT32_MIN is written as an expression
    // the reference accepts as an integer literal.
    return OracleCase{name, std::to_string(l) + ", " + std::to_string(r),
                      std::string("integer'image(") + vhdl_function + "(" + vhdl_int(l) + ", " + vhdl_int(r) + "))",
                      [=] { return call_integer_pair(fn, l, r); }};
}

std::vector<std::pair<int32_t, int32_t>> integer_pairs(RandomInputs& in) {
    // The fixed pairs cover ties, both orders, the two extremes against each other and against
    // themselves, and -1 against 0. Eight random pairs follow.
    std::vector<std::pair<int32_t, int32_t>> pairs = {
        {5, 5}, {1, 2}, {2, 1}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN}, {-1, 0}, {0, -1}, {INT32_MIN, INT32_MIN}};
    for (int k = 0; k < 8; ++k) pairs.push_back({in.integer(), in.integer()});
    return pairs;
}

TEST(IeeeSubprogramOracle, NumericStdHelpersAgreeWithReference) {
    RandomInputs in(20240612);
    std::vector<OracleCase> cases;
    for (auto [l, r] : integer_pairs(in)) {
        cases.push_back(integer_pair_case("max", "numeric_max", numeric_max, l, r));
        cases.push_back(integer_pair_case("min", "numeric_min", numeric_min, l, r));
    }

    for (bool is_signed : {false, true}) {
        for (int32_t n : kLengths) {
            // There are three draws per length: plain binary, binary with L and H, and all nine
            // values with a random carry position from 0 to 8. The carry sends the third case to
            // the bench text unless it is '0' and the values are binary.
            cases.push_back(add_case(is_signed, in.vec(in.chars(n, "01")), in.vec(in.chars(n, "01")), SL_0));
            cases.push_back(add_case(is_signed, in.vec(in.chars(n, "01LH")), in.vec(in.chars(n, "01LH")), SL_0));
            cases.push_back(add_case(is_signed, in.vec(in.chars(n)), in.vec(in.chars(n)),
                                     static_cast<uint8_t>(in.pick(9))));
            if (n > 1) {
                // For n > 1, every pair from extremes(n) is added with carry '0', so signed
                // overflow such as most positive plus one wraps the same way on both sides.
                for (const auto& a : extremes(n)) {
                    for (const auto& b : extremes(n)) cases.push_back(add_case(is_signed, in.vec(a), in.vec(b), SL_0));
                }
            }
        }
        for (uint8_t c = 0; c < 9; ++c) {
            // This walks all nine carry positions on one length-8 binary pair.
            cases.push_back(add_case(is_signed, in.vec(in.chars(8, "01")), in.vec(in.chars(8, "01")), c));
        }
        for (const char* m = kMetavalues; *m; ++m) {
            // Each metavalue goes in a length-8 left operand, against a binary right one.
            cases.push_back(add_case(is_signed, in.vec(in.with(8, *m)), in.vec(in.chars(8, "01")), SL_0));
        }
    }

    for (int32_t n : kLengths) {
        // This skip exists because, as the comment says, the public shifts return their own null
        // array for a null operand rather than calling the helper.
        if (n == 0) continue;  // the public shifts return their own null array
        std::vector<std::string> args = {in.chars(n, "01"), in.chars(n)};
        if (n > 1) {
            for (const auto& e : extremes(n)) args.push_back(e);
        }
        for (const auto& a : args) {
            // For n = 1, the counts n-1 and n are 0 and 1, so some counts repeat. 1000 and
            // INT32_MAX exceed every length in kLengths.
            for (int32_t count : {0, 1, 2, 7, n - 1, n, n + 1, 1000, INT32_MAX}) {
                if (count < 0) continue;
                cases.push_back(shift_case(false, in.vec(a), count));
                cases.push_back(shift_case(true, in.vec(a), count));
            }
        }
    }

    std::vector<std::pair<std::string, std::string>> pairs;
    for (int32_t nl : kLengths) {
        // For each left length, this pairs a binary operand with a binary right operand of every
        // length, so unequal lengths reach the comparisons.
        for (int32_t nr : kLengths) pairs.push_back({in.chars(nl, "01"), in.chars(nr, "01")});
        if (nl > 1) {
            for (const auto& a : extremes(nl)) {
                for (const auto& b : extremes(nl)) pairs.push_back({a, b});
            }
        }
        // A same-length pair drawn from all nine values is added for each length.
        pairs.push_back({in.chars(nl), in.chars(nl)});
    }
    for (const char* m = kMetavalues; *m; ++m) pairs.push_back({in.with(8, *m), in.chars(8, "01")});
    // L and H in both operands keep this signed pair out of the public signed comparison, which
    // takes only '0' and '1'.
    pairs.push_back({"0101LH", "0101LH"});
    for (const auto& [a, b] : pairs) {
        for (bool or_equal : {false, true}) {
            cases.push_back(compare_case(false, or_equal, in.vec(a), in.vec(b)));
            // SIGNED_LESS needs a sign element in both operands.
            if (!a.empty() && !b.empty()) cases.push_back(compare_case(true, or_equal, in.vec(a), in.vec(b)));
        }
    }
    cross_check(cases, "use ieee.numeric_std.all;\n", kRunToEnd);
}

// ---- std_logic_arith ------------------------------------------------------------------

std::string range_prefix(const Range& r) {
    // Example: left 7, right 0, length 8, descending gives "7 0 8 downto ".
    return std::to_string(r.left) + " " + std::to_string(r.right) + " " + std::to_string(r.length) +
           (r.dir > 0 ? " to " : " downto ");
}

TEST(IeeeSubprogramOracle, StdLogicArithHelpersAgreeWithReference) {
    RandomInputs in(20240612);
    std::vector<OracleCase> cases;

    // The metavalue test answers as the public Is_X of std_logic_1164.
    for (int32_t n : kLengths) {
        // For n = 0, only the two empty strings are tested, since with needs at least one element
        // to place the metavalue.
        std::vector<std::string> values = {in.chars(n, "01LH"), in.chars(n)};
        if (n > 0) {
            for (const char* m = kMetavalues; *m; ++m) values.push_back(in.with(n, *m));
        }
        for (const auto& s : values) {
            Vec v = in.vec(s);
            cases.push_back(OracleCase{"metavalue test", v.describe(), "img(Is_X(" + vhdl_vec(v) + "))", [=]() mutable {
                                           auto f = blank_frame<MetavalueTestFrame>();
                                           f.s = v.ref();
                                           return call_boolean(has_metavalue, bytes(f));
                                       }});
        }
    }

    for (auto [l, r] : integer_pairs(in)) {
        cases.push_back(integer_pair_case("max", "arith_max", arith_max, l, r));
        cases.push_back(integer_pair_case("min", "arith_min", arith_min, l, r));
    }

    // MAKE_BINARY of a std_ulogic, through CONV_UNSIGNED(ARG, 1), whose element is that result.
    for (uint8_t a = 0; a < 9; ++a) {
        cases.push_back(OracleCase{
            "MAKE_BINARY", vhdl_char_literal(a), "chr(CONV_UNSIGNED(" + vhdl_ulogic(a) + ", 1)(0))", [=] {
                auto f = blank_frame<MakeBinaryFrame>();
                f.a = a;
                return call_ulogic([](uint8_t* fr) { return make_binary<P, PoolSlot::MakeBinary>(test_image(), fr); },
                                   bytes(f));
            }});
    }

    // MAKE_BINARY of a vector, through EXT(ARG, ARG'length), which returns its
    // elements in (ARG'length-1 downto 0); ours keep ARG's own range.
    const PoolSlot blocks[] = {PoolSlot::MakeBinaryVector1, PoolSlot::MakeBinaryVector2, PoolSlot::MakeBinaryVector3};
    const ArrayFn vector_fns[] = {
        [](uint8_t* fr) { return make_binary_vector<P, PoolSlot::MakeBinaryVector1>(test_image(), fr); },
        [](uint8_t* fr) { return make_binary_vector<P, PoolSlot::MakeBinaryVector2>(test_image(), fr); },
        [](uint8_t* fr) { return make_binary_vector<P, PoolSlot::MakeBinaryVector3>(test_image(), fr); },
    };
    for (int32_t n : kLengths) {
        if (n == 0) continue;  // the reference's EXT fails on a null operand
        std::vector<std::string> values = {in.chars(n, "01LH"), in.chars(n)};
        for (const char* m = kMetavalues; *m; ++m) values.push_back(in.with(n, *m));
        for (const auto& s : values) {
            Vec v = in.vec(s);
            // Each vector goes through one of the three MakeBinaryVector slots, picked at random.
            // The slot's name is part of the case name.
            size_t k = static_cast<size_t>(in.pick(3));
            std::string prefix = range_prefix(v.range);
            OracleCase c{"MAKE_BINARY of a vector (" + std::string(pool_slot_name(blocks[k])) + ")", v.describe(),
                         "img(EXT(" + vhdl_vec(v) + ", " + std::to_string(n) + "))", [=]() mutable {
                             auto f = blank_frame<MakeBinaryVectorFrame>();
                             f.a = v.ref();
                             return call_array(vector_fns[k], bytes(f));
                         }};
            // prefix holds v's own range, so the reference's "n-1 0 n downto " is replaced and its
            // elements are kept. " downto " never contains " to ", because its 't' follows 'n', so
            // the first find only matches an ascending reference.
            c.expected = [prefix](const std::string& reference) {
                size_t at = reference.find(" to ") != std::string::npos ? reference.find(" to ") + 4
                                                                        : reference.find(" downto ") + 8;
                return prefix + reference.substr(at);
            };
            cases.push_back(c);
        }
    }

    // bitwise_eql and bitwise_neq: operands of one range, equal or with one element changed.
    for (int32_t n : kLengths) {
        for (int k = 0; k < 3; ++k) {
            Vec x = in.vec(in.chars(n));
            Vec y = x;
            // For k > 0, one element gets a random value. That value can equal the old one, so
            // such a case may still have equal operands.
            if (n > 0 && k > 0) y.bytes[in.pick(n)] = static_cast<uint8_t>(in.pick(9));
            std::string xs = "std_ulogic_vector(" + vhdl_vec(x) + ")", ys = "std_ulogic_vector(" + vhdl_vec(y) + ")";
            for (bool equal : {true, false}) {
                cases.push_back(OracleCase{
                    equal ? "bitwise_eql" : "bitwise_neq", "x = " + x.describe() + ", y = " + y.describe(),
                    std::string("img(") + (equal ? "bitwise_eql(" : "bitwise_neq(") + xs + ", " + ys + "))",
                    [=]() mutable {
                        auto f = blank_frame<BitwiseCompareFrame>();
                        f.x = x.ref();
                        f.y = y.ref();
                        // bitwise_compare<true> answers as bitwise_eql and <false> as bitwise_neq.
                        // Both take only the frame.
                        return call_boolean(equal ? bitwise_compare<true> : bitwise_compare<false>, bytes(f));
                    }});
            }
        }
    }
    cross_check(cases, "use ieee.std_logic_arith.all;\n", kArithRunToEnd);
}

// ---- math_real ---------------------------------------------------------------------------

TEST(IeeeSubprogramOracle, MathRealHelpersAgreeWithReference) {
    RandomInputs in(20240612);
    std::vector<OracleCase> cases;

    // POWER_OF_2_SERIES, evaluated by the body's text in the bench.
    const std::vector<int32_t> lists[] = {{}, {2}, {0, 1, 2}, {5, 1, 9}, {63, 0, 31}};
    for (const auto& d : lists) {
        for (double initial : {1.0, -3.0, 1000.0, 0.75}) {
            for (int32_t count : {0, 1, 3, 10, 64}) {
                std::string dv = "natural_vector'(";
                // Named association keeps D's positions. For example, {5, 1, 9} gives
                // natural_vector'(0 => 5, 1 => 1, 2 => 9), matching raw_vec(d, 0, true) on our
                // side.
                for (size_t i = 0; i < d.size(); ++i) dv += (i ? ", " : "") + std::to_string(i) + " => " + std::to_string(d[i]);
                // An empty list becomes "1 to 0 => 0", a null aggregate, since a positional
                // aggregate cannot express zero elements.
                dv += d.empty() ? "1 to 0 => 0)" : ")";
                std::string input = "D = " + dv + ", INITIAL_VALUE = " + vhdl_real(initial) +
                                    ", NUMBER_OF_VALUES = " + std::to_string(count);
                OracleCase c{
                    "POWER_OF_2_SERIES", input,
                    "img(power_of_2_series(" + dv + ", " + vhdl_real(initial) + ", " + std::to_string(count) + "))",
                    [=] {
                        auto f = blank_frame<PowerSeriesFrame>();
                        Vec dvec = raw_vec(d, 0, true);
                        f.d = dvec.ref();
                        f.initial_value = initial;
                        f.number_of_values = count;
                        return call_array(power_of_2_series, bytes(f), Element::Real);
                    }};
                // The element texts are compared as reals, not character for character.
                c.compare = Compare::SameReals;
                cases.push_back(c);
            }
        }
    }

    // The binary exponent, evaluated by the body's text in the bench (the
    // reference's public LOG2 is not exact at powers of two, so FLOOR(LOG2)
    // cannot stand in for it): powers of two, their neighbours and values
    // inside an octave, of both signs, zero. No subnormals: the reference
    // does not read their literals back exactly (the unit tests cover them).
    std::vector<double> xs = {0.0, 0.75, 1.0, -1.0, 0.49999999999999994, 1.9999999999999998, DBL_MAX, DBL_MIN};
    for (int e : {-1022, -600, -64, -2, -1, 0, 1, 2, 3, 52, 53, 64, 600, 1023}) {
        double p = std::ldexp(1.0, e);
        xs.push_back(p);
        xs.push_back(-p);
        // The predecessor of 2^e toward zero is skipped at -1022, where it would be subnormal.
        if (e > -1022) xs.push_back(std::nextafter(p, 0.0));
        // 1 + k/2^20 lies in [1, 2), so this value stays inside the octave of 2^e and its exponent
        // is e.
        xs.push_back(std::ldexp(1.0 + in.pick(1 << 20) / double(1 << 20), e));
    }
    for (double x : xs) {
        cases.push_back(
            OracleCase{"binary exponent", vhdl_real(x), "integer'image(binary_exponent(" + vhdl_real(x) + "))", [=] {
                           auto f = blank_frame<BinaryExponentFrame>();
                           f.x = x;
                           return call_integer(binary_exponent, bytes(f));
                       }});
    }

    // The scaling is X * 2.0 ** N, results kept among the normal numbers.
    for (int k = 0; k < 40; ++k) {
        // |x| ranges from 1/1024 to 1024. With n between -120 and 120, the product lies between
        // about 2^-130 and 2^130, well inside the normal range.
        double x = (in.pick(2) ? -1 : 1) * (1 + in.pick(1 << 20)) / 1024.0;
        int32_t n = in.pick(241) - 120;
        OracleCase c{"scaling by a power of two", "X = " + vhdl_real(x) + ", N = " + std::to_string(n),
                     "real'image(" + vhdl_real(x) + " * 2.0 ** " + vhdl_int(n) + ")", [=] {
                         auto f = blank_frame<ScaleFrame>();
                         f.x = x;
                         f.n = n;
                         return call_real(scale_by_power_of_2, bytes(f));
                     }};
        c.compare = Compare::SameReals;
        cases.push_back(c);
    }
    // The math_real use clause makes the reference's "**" on REAL available to the scaling
    // expressions.
    cross_check(cases, "use ieee.math_real.all;\n", kRunToEnd);
}

}  // namespace
}  // namespace velta::ieee::test
