// Runner of the reference VHDL simulator and literal helpers (see vhdl_oracle.h).
#include "tests/common/vhdl_oracle.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velta::test {
namespace {

// A byte's value is its character's index here: 0 is 'U' and 8 is '-', in the order of VHDL's
// std_ulogic. std_ulogic_chars and parse_std_ulogic both rely on this order.
constexpr char kChars[] = "UX01ZWLH-";

// The simulator's command, the one place it is named.
constexpr char kSimulator[] = "ghdl";

// Wraps the text in single quotes for the POSIX shell. An embedded quote closes the quoting, adds
// an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') {
            q += "'\\''";
        } else {
            q += c;
        }
    }
    return q + "'";
}

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    // Each argument gets a leading space so the result can follow a flag directly. An empty list
    // gives an empty string.
    for (const auto& a : args) s += " " + quote(a);
    return s;
}

std::string read_file(const std::filesystem::path& path) {
    // If the file cannot be opened, nothing is copied and the result is empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops each newline. A last line without a newline still counts, and no trailing
    // empty entry is added.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs one step in `dir` with its output in out.txt and err.txt; returns its status.
int run_step(const std::filesystem::path& dir, const std::string& args) {
    // The cd runs in the same shell command, so out.txt and err.txt land in dir. Each step
    // overwrites them. std::system returns a wait status, so any nonzero value means failure.
    std::string command = "cd " + quote(dir.string()) + " && " + kSimulator + args + " >out.txt 2>err.txt";
    return std::system(command.c_str());
}

}  // namespace

bool vhdl_simulator_available() {
    // command -v exits with 0 only when the shell finds the command.
    std::string command = std::string("command -v ") + kSimulator + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

VhdlRun run_vhdl(const std::string& source, const std::string& top, const VhdlOptions& options) {
    VhdlRun run;
    std::string pattern = (std::filesystem::temp_directory_path() / "velta-vhdl-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs a writable, zero-terminated buffer rather
    // than the string's own data.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        run.error = "cannot create a temporary directory from " + pattern + ": " + strerror(errno);
        return run;
    }
    std::filesystem::path dir(name.data());
    std::ofstream out(dir / "bench.vhd", std::ios::binary);
    out << source;
    out.close();
    std::string flags = joined(options.flags);
    struct Step {
        const char* what;
        std::string args;
    } steps[] = {
        {"analysis", " -a" + flags + " bench.vhd"},
        {"elaboration", " -e" + flags + " " + quote(top)},
        {"run", " -r" + flags + " " + quote(top) + joined(options.run_flags)},
    };
    // The stream state after close() tells whether the whole source was written. When it was not,
    // every step is skipped.
    run.ok = static_cast<bool>(out);
    if (!run.ok) run.error = "cannot write " + (dir / "bench.vhd").string();
    for (const auto& step : steps) {
        if (!run.ok) break;
        int status = run_step(dir, step.args);
        // The first step with a nonzero status stops the run. Its stdout and stderr are both kept
        // in the error.
        if (status != 0) {
            run.ok = false;
            run.error = std::string(step.what) + " failed (status " + std::to_string(status) + "):\n" +
                        read_file(dir / "out.txt") + read_file(dir / "err.txt");
            break;
        }
    }
    // Only the run step's output is read, because each step overwrites out.txt.
    if (run.ok) run.output = split_lines(read_file(dir / "out.txt"));
    std::error_code ignored;
    // Passing an error_code keeps a failed cleanup from throwing.
    std::filesystem::remove_all(dir, ignored);
    return run;
}

bool parse_vhdl_report(const std::string& line, VhdlReport* report) {
    static const struct {
        const char* tag;
        int severity;
    } kTags[] = {
        {":(report note): ", 0},      {":(report warning): ", 1},    {":(report error): ", 2},
        {":(report failure): ", 3},   {":(assertion note): ", 0},    {":(assertion warning): ", 1},
        {":(assertion error): ", 2},  {":(assertion failure): ", 3},
    };
    // The ":@" marks a time field. Lines without it are never reports, even when they contain a
    // tag.
    if (line.find(":@") == std::string::npos) return false;
    for (const auto& t : kTags) {
        size_t at = line.find(t.tag);
        // The first tag found wins, and the text is everything after it. For example,
        // "b.vhd:3:5:@0ms:(report note): hi" gives severity 0 and text "hi".
        if (at != std::string::npos) {
            report->severity = t.severity;
            report->text = line.substr(at + strlen(t.tag));
            return true;
        }
    }
    return false;
}

std::string vhdl_helper_package() {
    // The construction and the image of a vector, one text for both vector
    // types: $MAKE builds a $TYPE from characters through $CONVERT, img()
    // spells each element with $ELEMENT'image.
    const std::string vector_functions = R"(
  function $MAKE(chars : string; left : integer; ascending : boolean) return $TYPE is
    variable up : $TYPE(left to left + chars'length - 1);
    variable down : $TYPE(left downto left - chars'length + 1);
  begin
    for i in 0 to chars'length - 1 loop
      up(left + i) := $CONVERT(chars(chars'low + i));
      down(left - i) := $CONVERT(chars(chars'low + i));
    end loop;
    if ascending then
      return up;
    end if;
    return down;
  end function;

  function img(v : $TYPE) return string is
    variable s : string(1 to v'length);
    variable k : integer := 1;
  begin
    for i in v'range loop
      s(k) := $ELEMENT'image(v(i))(2);
      k := k + 1;
    end loop;
    return range_image(v'left, v'right, v'length, v'ascending) & s;
  end function;
)";
    // The package is built in three parts: the fixed declarations and helpers, the vector template
    // once per vector type, then img for boolean and chr.
    std::string text = R"(library ieee;
use ieee.std_logic_1164.all;
package velta_oracle is
  function vec(chars : string; left : integer; ascending : boolean) return std_logic_vector;
  function bvec(chars : string; left : integer; ascending : boolean) return bit_vector;
  function img(v : std_logic_vector) return string;
  function img(v : bit_vector) return string;
  function range_image(left, right, length : integer; ascending : boolean) return string;
  function img(b : boolean) return string;
  function chr(s : std_ulogic) return string;
end package;

package body velta_oracle is
  function to_sl(c : character) return std_logic is
  begin
    case c is
      when 'U' => return 'U';
      when 'X' => return 'X';
      when '0' => return '0';
      when '1' => return '1';
      when 'Z' => return 'Z';
      when 'W' => return 'W';
      when 'L' => return 'L';
      when 'H' => return 'H';
      when others => return '-';
    end case;
  end function;

  function to_bit(c : character) return bit is
  begin
    if c = '1' then
      return '1';
    end if;
    return '0';
  end function;

  function range_image(left, right, length : integer; ascending : boolean) return string is
    constant bounds : string := integer'image(left) & " " & integer'image(right) & " " & integer'image(length);
  begin
    if ascending then
      return bounds & " to ";
    end if;
    return bounds & " downto ";
  end function;
)";
    // Filling in the template twice yields the overloads vec/img for std_logic_vector and bvec/img
    // for bit_vector.
    text += subst(vector_functions,
                  {{"$MAKE", "vec"}, {"$TYPE", "std_logic_vector"}, {"$CONVERT", "to_sl"}, {"$ELEMENT", "std_logic"}});
    text += subst(vector_functions,
                  {{"$MAKE", "bvec"}, {"$TYPE", "bit_vector"}, {"$CONVERT", "to_bit"}, {"$ELEMENT", "bit"}});
    // In the VHDL, chr takes character 2 of the image "'1'", which is the bare 1.
    return text + R"(
  function img(b : boolean) return string is
  begin
    if b then
      return "true";
    end if;
    return "false";
  end function;

  function chr(s : std_ulogic) return string is
  begin
    return std_ulogic'image(s)(2 to 2);
  end function;
end package body;
)";
}

std::string subst(std::string text, const std::vector<std::pair<std::string, std::string>>& replacements) {
    for (const auto& [key, value] : replacements) {
        // Each search resumes after the inserted value, so a value that contains its key is not
        // replaced again. Keys are applied in order, so later keys also act on text inserted by
        // earlier ones.
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}

std::string std_ulogic_chars(const uint8_t* data, size_t count) {
    std::string s;
    // Bytes of 9 and above print as '?'.
    for (size_t i = 0; i < count; ++i) s += data[i] < 9 ? kChars[data[i]] : '?';
    return s;
}

std::vector<uint8_t> parse_std_ulogic(const std::string& chars) {
    std::vector<uint8_t> v;
    for (char c : chars) {
        // A zero character is rejected explicitly because strchr would match the terminating NUL.
        // Otherwise the byte is the character's index in kChars, so 'Z' gives 4.
        const char* at = c ? strchr(kChars, c) : nullptr;
        if (!at) {
            fprintf(stderr, "parse_std_ulogic: '%c' is no std_ulogic character\n", c);
            abort();
        }
        v.push_back(static_cast<uint8_t>(at - kChars));
    }
    return v;
}

// For example, value 3 gives "'1'".
std::string vhdl_char_literal(uint8_t value) { return "'" + std_ulogic_chars(&value, 1) + "'"; }

std::string vhdl_string_literal(const uint8_t* data, size_t count) {
    return "\"" + std_ulogic_chars(data, count) + "\"";
}

std::string format_vector(int32_t left, int32_t right, int32_t length, int32_t direction, const uint8_t* data) {
    // A direction above zero means ascending. A length of zero or less prints no characters. For
    // example, (7, 0, 8, -1) starts "7 0 8 downto ", the same prefix range_image writes in VHDL.
    return std::to_string(left) + " " + std::to_string(right) + " " + std::to_string(length) +
           (direction > 0 ? " to " : " downto ") + std_ulogic_chars(data, length > 0 ? length : 0);
}

}  // namespace velta::test
