// Runs the reference VHDL simulator as a test oracle.
//
// A test generates a VHDL test bench that evaluates the operations under test
// on a table of inputs and reports each result; run_vhdl() analyses,
// elaborates and runs it in a fresh temporary directory and hands back the
// lines the bench printed. The helpers below turn std_ulogic bytes into VHDL
// literals and report lines back into text, so a test can compare the
// reference's answers with the kernel's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velta::test {

// Result of one run of the reference VHDL simulator.
struct VhdlRun {
    bool ok = false;                  // analysed, elaborated and ran to its end
    std::string error;                // when !ok: which step failed, with its output
    std::vector<std::string> output;  // the bench's standard output, one entry per line
};

// Options of one run. `flags` go to analysis, elaboration and run alike (for
// instance "-fsynopsys" for std_logic_arith, or "--std=08"); `run_flags` go
// to the run only, after the unit name (for instance "--assert-level=none",
// so that a failure assertion does not stop the bench).
struct VhdlOptions {
    std::vector<std::string> flags;
    std::vector<std::string> run_flags;
};

// True when the reference VHDL simulator is installed (scripts/setup.sh).
bool vhdl_simulator_available();

// Writes `source` into a new temporary directory, analyses it, elaborates the
// entity `top`, runs it and removes the directory again.
VhdlRun run_vhdl(const std::string& source, const std::string& top, const VhdlOptions& options = {});

// One report or assertion message the reference printed.
struct VhdlReport {
    int severity = 0;  // 0 note, 1 warning, 2 error, 3 failure
    std::string text;  // the message itself, without location and time
};

// Parses a line of the form "<file>:<line>:<col>:@<time>:(report note): <text>"
// or "...:(assertion warning): <text>". Returns false for any other line.
bool parse_vhdl_report(const std::string& line, VhdlReport* report);

// VHDL source of a package `velta_oracle` that benches put in front of their
// own units (it uses only ieee.std_logic_1164). It declares
//   vec(chars : string; left : integer; ascending : boolean) return std_logic_vector
//     -- the vector spelled by chars ("01XU..."), with the range
//     -- (left to left+n-1) or (left downto left-n+1)
//   bvec(chars : string; left : integer; ascending : boolean) return bit_vector
//     -- the same for BIT elements: '1' for a '1', '0' for any other character
//   img(v : std_logic_vector) return string
//   img(v : bit_vector) return string
//     -- "<left> <right> <length> <to|downto> <chars>", the format
//     -- format_vector() writes for the kernel's side
//   range_image(left, right, length : integer; ascending : boolean) return string
//     -- the "<left> <right> <length> <to|downto> " in front of the elements
//   img(b : boolean) return string   -- "true" or "false"
//   chr(s : std_ulogic) return string  -- its character, "1" for '1'
std::string vhdl_helper_package();

// `text` with each key replaced by its value wherever it stands, key by key
// in the order given (for filling in VHDL templates).
std::string subst(std::string text, const std::vector<std::pair<std::string, std::string>>& replacements);

// The characters 'U','X','0','1','Z','W','L','H','-' of std_ulogic bytes.
std::string std_ulogic_chars(const uint8_t* data, size_t count);
inline std::string std_ulogic_chars(const std::vector<uint8_t>& v) { return std_ulogic_chars(v.data(), v.size()); }

// The bytes of a string of std_ulogic characters (the inverse of the above).
// Any other character is a test-writing error and aborts.
std::vector<uint8_t> parse_std_ulogic(const std::string& chars);

// VHDL literals: a std_ulogic character literal ('1') and a string literal
// of std_ulogic characters ("01XU"; "" for a null vector).
std::string vhdl_char_literal(uint8_t value);
std::string vhdl_string_literal(const uint8_t* data, size_t count);
inline std::string vhdl_string_literal(const std::vector<uint8_t>& v) {
    return vhdl_string_literal(v.data(), v.size());
}

// "<left> <right> <length> <to|downto> <chars>", as img() prints in VHDL.
std::string format_vector(int32_t left, int32_t right, int32_t length, int32_t direction, const uint8_t* data);

}  // namespace velta::test
