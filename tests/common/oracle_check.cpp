// Cross-checks against the reference VHDL simulator (see oracle_check.h).
#include "tests/common/oracle_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace velta::test {
namespace {

// Strips only trailing blanks and carriage returns; leading blanks stay.
std::string trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

// Puts each report on its own indented line, or " none" when the list is empty.
std::string show(const std::vector<Report>& reports) {
    std::string s;
    for (const auto& r : reports) s += "\n    [severity " + std::to_string(r.severity) + "] " + r.text;
    return s.empty() ? " none" : s;
}

// Distance of two doubles in units in the last place; the sign of a zero
// counts (-0.0 is one place below +0.0). Unsigned, since values of opposite
// signs far from zero lie more than INT64_MAX places apart.
uint64_t ulp_distance(double a, double b) {
    // Two NaNs count as equal (distance 0); a NaN against any number is the largest distance.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
    // The bit patterns mapped onto one increasing unsigned scale: negative
    // values below 2**63, positive ones from 2**63 on.
    auto ordered = [](double x) {
        uint64_t bits;
        memcpy(&bits, &x, sizeof bits);
        // Negative patterns are inverted, so a larger magnitude lands lower on the scale. For
        // example, +0.0 maps to 2**63 and -0.0 to 2**63-1, one place apart.
        return bits >> 63 ? ~bits : bits | (uint64_t{1} << 63);
    };
    uint64_t x = ordered(a), y = ordered(b);
    return x > y ? x - y : y - x;
}

// Texts equal word by word, where words that read as numbers are compared as doubles.
bool same_reals(const std::string& ours, const std::string& reference) {
    std::istringstream a(ours), b(reference);
    std::string x, y;
    while (true) {
        // A different number of words makes the texts differ.
        bool more_a = static_cast<bool>(a >> x), more_b = static_cast<bool>(b >> y);
        if (more_a != more_b) return false;
        if (!more_a) return true;
        if (x == y) continue;
        char* end_x;
        char* end_y;
        double dx = strtod(x.c_str(), &end_x), dy = strtod(y.c_str(), &end_y);
        // Both words must parse completely as numbers, so "1.0" matches "1" but "1x" matches
        // nothing but itself.
        if (*end_x || *end_y || !(dx == dy || (std::isnan(dx) && std::isnan(dy)))) return false;
    }
}

}  // namespace

void cross_check(const std::vector<OracleCase>& cases, const OracleBench& bench) {
    ASSERT_TRUE(vhdl_simulator_available()) << "the reference VHDL simulator is missing (scripts/setup.sh)";
    std::string source = vhdl_helper_package() + bench.units;
    source += "library ieee;\nuse ieee.std_logic_1164.all;\n" + bench.use_clauses + "use work.velta_oracle.all;\n";
    source += "entity bench is\nend entity;\narchitecture run of bench is\nbegin\n  process\n  begin\n";
    for (size_t i = 0; i < cases.size(); ++i) {
        // The "#<i> " prefix lets each printed result be matched back to its case, whatever other
        // reports appear around it.
        source += "    report \"#" + std::to_string(i) + " \" & " + cases[i].vhdl + ";\n";
    }
    source += "    wait;\n  end process;\nend architecture;\n";
    VhdlRun run = run_vhdl(source, "bench", bench.options);
    ASSERT_TRUE(run.ok) << run.error;

    // Each result line "#<i> <text>" follows the reports its evaluation made.
    struct Expected {
        bool seen = false;
        std::string value;
        std::vector<Report> reports;
    };
    std::vector<Expected> expected(cases.size());
    std::vector<Report> pending;
    // Reports are collected into pending and credited to the next result line, so the reports made
    // while evaluating case i go to case i. Reports after the last result are dropped.
    for (const auto& line : run.output) {
        VhdlReport r;
        if (!parse_vhdl_report(line, &r)) continue;
        if (r.severity == 0 && r.text.size() > 1 && r.text[0] == '#') {
            size_t space = r.text.find(' ');
            // The digits between '#' and the first blank are the case index; an index outside the
            // table fails the check.
            size_t i = std::stoul(r.text.substr(1, space - 1));
            ASSERT_LT(i, cases.size());
            expected[i] = Expected{true, trim(r.text.substr(space + 1)), pending};
            pending.clear();
        } else {
            pending.push_back(Report{r.severity, bench.report_text ? bench.report_text(r.text) : r.text});
        }
    }

    // Each case's own call runs only after the whole reference bench has run, in table order. A
    // missing result stops the check at that case.
    for (size_t i = 0; i < cases.size(); ++i) {
        const OracleCase& c = cases[i];
        const Expected& e = expected[i];
        std::string where = c.operation + " with " + c.input;
        ASSERT_TRUE(e.seen) << "the reference printed no result for " << where;
        Outcome ours = c.run();
        EXPECT_FALSE(ours.fatal) << where << ": " << ours.fatal_message;
        EXPECT_EQ(ours.stack_error, "") << where;
        std::string want = c.expected(e.value);
        switch (c.compare) {
        case Compare::Exact: EXPECT_EQ(trim(ours.value), want) << where; break;
        case Compare::SameReals:
            EXPECT_TRUE(same_reals(ours.value, want)) << where << ": reference " << want << ", ours " << ours.value;
            break;
        case Compare::RealUlps:
            // Compares ours.real itself rather than its text, against the reference text parsed as
            // a double.
            EXPECT_LE(ulp_distance(strtod(want.c_str(), nullptr), ours.real), static_cast<uint64_t>(c.real_ulps))
                << where << ": reference " << want << ", ours " << ours.value;
            break;
        }
        // Reports must match as a whole list: the same count, order, severities and texts.
        EXPECT_TRUE(ours.reports == e.reports)
            << where << "\n  reference reports:" << show(e.reports) << "\n  our reports:" << show(ours.reports);
    }
}

std::string RandomInputs::chars(int32_t n, const char* alphabet) {
    std::string s;
    int count = static_cast<int>(strlen(alphabet));
    for (int32_t i = 0; i < n; ++i) s += alphabet[pick(count)];
    return s;
}

// Overwrites one randomly chosen position of a binary string with m.
std::string RandomInputs::with(int32_t n, char m) {
    std::string s = chars(n, "01LH");
    s[pick(n)] = m;
    return s;
}

std::string RandomInputs::small_number(int32_t n, const char* alphabet) {
    std::string s = chars(n, alphabet);
    // Zeroes all but the last 31 positions. For example, n = 33 zeroes positions 0 and 1.
    for (int32_t i = 0; i + 31 < n; ++i) s[i] = '0';
    return s;
}

Vec RandomInputs::vec(const std::string& chars) {
    int32_t n = static_cast<int32_t>(chars.size());
    // Every pick consumes a draw, so adding or reordering calls changes every input drawn
    // afterwards. The 1000 case draws once more for its direction.
    switch (pick(5)) {
        case 0: return velta::test::vec(chars, n - 1, false);
        case 1: return velta::test::vec(chars, 0, true);
        case 2: return velta::test::vec(chars, 7, true);
        case 3: return velta::test::vec(chars, -3, false);
        default: return velta::test::vec(chars, 1000, pick(2) == 0);
    }
}

// For example, n = 4 gives "1000", "0111", "1111", "0000".
std::vector<std::string> extremes(int32_t n) {
    return {"1" + std::string(n - 1, '0'), "0" + std::string(n - 1, '1'), std::string(n, '1'), std::string(n, '0')};
}

std::string vhdl_vec(const Vec& v) {
    return "vec(\"" + v.chars() + "\", " + std::to_string(v.range.left) + ", " +
           (v.range.dir > 0 ? "true" : "false") + ")";
}

std::string vhdl_int(int32_t v) {
    // INTEGER'LOW has no literal of its own.
    return v == INT32_MIN ? "integer'low" : v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
}

std::string vhdl_real(double x) {
    char buf[64];
    // Seventeen digits after the point carry enough digits to read back as the same double; a
    // negative value is parenthesised, as in vhdl_int.
    snprintf(buf, sizeof buf, "%.17e", x);
    return x < 0 ? std::string("(") + buf + ")" : buf;
}

std::string vhdl_ulogic(uint8_t b) { return "std_ulogic'(" + vhdl_char_literal(b) + ")"; }

}  // namespace velta::test
