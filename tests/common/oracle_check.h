// Cross-checks against the reference VHDL simulator.
//
// A test makes a table of cases, each a VHDL expression that gives a result's
// text and the same evaluation through the frame convention. cross_check()
// generates one bench that reports every expression's text, runs it once and
// compares each case with the call: value, range, the reports the evaluation
// made (severity and text), balanced stacks and no fatal stop.
//
// The inputs come from RandomInputs with a fixed seed, so every run checks
// the same table.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/common/frame_call.h"
#include "tests/common/vhdl_oracle.h"

namespace velta::test {

// The vector lengths every table covers, and the metavalues an arithmetic
// operand can hold.
inline constexpr int32_t kLengths[] = {0, 1, 2, 8, 31, 32, 33, 64};
inline constexpr char kMetavalues[] = "UXZW-";

// How the reference's result text and ours are compared.
enum class Compare {
    Exact,      // the texts are the same
    SameReals,  // word by word, where words that read as numbers must be the same doubles
    RealUlps,   // a REAL result within real_ulps units in the last place of the reference's
};

// One evaluation.
struct OracleCase {
    std::string operation;         // what is evaluated, for messages
    std::string input;             // on which inputs, for messages
    std::string vhdl;              // the VHDL expression giving the result's text
    std::function<Outcome()> run;  // the same evaluation through the frame convention
    Compare compare = Compare::Exact;
    int real_ulps = 0;
    // Turns the reference's text into the text we must give (a function that
    // returns its result in another range, a REAL that stands for another).
    std::function<std::string(const std::string&)> expected = [](const std::string& s) { return s; };
};

// What the bench holds besides the cases.
struct OracleBench {
    std::string units;        // VHDL design units put after the velta_oracle package
    std::string use_clauses;  // "use ...;" lines of the bench entity, after std_logic_1164's
    VhdlOptions options;
    // Turns the text of a report the reference made into ours (none: as it is).
    std::function<std::string(const std::string&)> report_text;
};

// Runs the bench of `cases` once and compares every case with its call.
void cross_check(const std::vector<OracleCase>& cases, const OracleBench& bench);

// Operand values and ranges drawn from a fixed seed.
class RandomInputs {
public:
    explicit RandomInputs(uint32_t seed) : rng_(seed) {}

    // n characters drawn from alphabet.
    std::string chars(int32_t n, const char* alphabet = "UX01ZWLH-");
    // n binary digits ('0', '1', 'L', 'H') with `m` at one random place.
    std::string with(int32_t n, char m);
    // n digits of alphabet whose number stays below 2**31 (the rest '0' on the left).
    std::string small_number(int32_t n, const char* alphabet = "01");
    // The vector of `chars` with a range picked among (n-1 downto 0),
    // (0 to n-1) and ranges with other bounds, ascending or descending.
    Vec vec(const std::string& chars);

    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    int32_t integer() { return static_cast<int32_t>(rng_()); }

private:
    std::mt19937 rng_;
};

// The four signed extremes of n elements: most negative, most positive, -1, 0.
std::vector<std::string> extremes(int32_t n);

// VHDL expressions of operands: vec("01X", 2, false); an INTEGER (in
// parentheses when negative, integer'low for INTEGER'LOW); a REAL with every
// digit; a std_ulogic, std_ulogic'('1').
std::string vhdl_vec(const Vec& v);
std::string vhdl_int(int32_t v);
std::string vhdl_real(double x);
std::string vhdl_ulogic(uint8_t b);

}  // namespace velta::test
