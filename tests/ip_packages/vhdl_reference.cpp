// Running the VHDL reference benches and comparing their cases with the
// library (see vhdl_reference.h).
#include "tests/ip_packages/vhdl_reference.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/common/snapshot_image.h"
#include "tests/common/vhdl_oracle.h"

namespace velta::test::ipref {
namespace {

// Value of one lowercase hexadecimal digit, as the two digits of a \hh escape are written in a
// string token; any other character gives -1.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Splits a case's arguments at whitespace. A string argument stays one token, because quoted()
// escapes every byte below 33 as \hh, the blank among them, and the bench quotes strings the same
// way.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> tokens;
    std::istringstream in(s);
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

// Reads a bench source from VELTA_IP_VHDL_DIR whole and byte for byte. A file that cannot be
// opened yields an empty string, which compare_with_reference reports as unreadable.
std::string read_source(const std::string& file) {
    std::ifstream in(std::string(VELTA_IP_VHDL_DIR) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One evaluation the bench printed.
struct BenchCase {
    // First token of the case line and the key into RuleSet::handlers.
    std::string function;
    std::string arguments;  // the tokens between the function and " = "
    // Everything after " = ", compared as text with the library's printed result.
    std::string expected;
    // The reports printed before this case line, in their printed order.
    std::vector<Report> reports;
};

// The cases of the bench's output: report lines belong to the case line
// that follows them.
std::vector<BenchCase> parse_cases(const std::vector<std::string>& lines, std::string* error) {
    std::vector<BenchCase> cases;
    std::vector<Report> reports;
    for (const auto& line : lines) {
        VhdlReport report;
        // A report line is only held here; the next case line takes all reports held so far.
        if (parse_vhdl_report(line, &report)) {
            reports.push_back({report.severity, report.text});
            continue;
        }
        // A case line is "<function> <arguments> = <result>". For "minimum 3 5 = 3", blank is 7
        // and eq is 11, so the function is "minimum", the arguments are the 3 characters "3 5"
        // from 8, and the expected text is "3". With no blank before " = ", the function has no
        // arguments.
        size_t eq = line.find(" = ");
        size_t blank = line.find(' ');
        // A line that is neither a report nor a case goes into the error text and is skipped, so
        // the remaining lines are still parsed.
        if (eq == std::string::npos) {
            *error += "unexpected bench line: " + line + "\n";
            continue;
        }
        BenchCase c;
        c.function = line.substr(0, blank);
        c.arguments = blank < eq ? line.substr(blank + 1, eq - blank - 1) : "";
        c.expected = line.substr(eq + 3);
        // swap gives the held reports to this case and leaves the held list empty for the next
        // case.
        c.reports.swap(reports);
        cases.push_back(std::move(c));
    }
    // Reports still held here have no case line after them to belong to.
    if (!reports.empty()) *error += "reports after the last case\n";
    return cases;
}

// True for a report text made only of '#' characters; an empty text is not one. difference()
// compares such a text by its length alone.
bool placeholder(const std::string& text) {
    return !text.empty() && text.find_first_not_of('#') == std::string::npos;
}

// What differs between the reference's case and the library's call; empty
// when nothing does.
std::string difference(const BenchCase& c, const Called& called) {
    const Outcome& out = called.outcome;
    // A fatal stop is reported on its own, without comparing the result text or the reports.
    if (out.fatal) return "the call stopped: " + out.fatal_message;
    std::string diff;
    if (called.text != c.expected) diff += "gave [" + called.text + "], the reference [" + c.expected + "]; ";
    // Reports match only if both lists have the same count and, pair by pair in order, the same
    // severity and text. A placeholder text matches any library text of the same length.
    bool same_reports = out.reports.size() == c.reports.size();
    for (size_t k = 0; same_reports && k < c.reports.size(); ++k) {
        const Report& want = c.reports[k];
        const Report& got = out.reports[k];
        same_reports = want.severity == got.severity &&
                       (placeholder(want.text) ? want.text.size() == got.text.size() : want.text == got.text);
    }
    // On a mismatch both lists are printed in full, severities as numbers, so the whole sequence
    // can be compared by eye.
    if (!same_reports) {
        diff += "reports differ: the library's";
        for (const auto& r : out.reports) diff += " [" + std::to_string(r.severity) + ": " + r.text + "]";
        diff += ", the reference's";
        for (const auto& r : c.reports) diff += " [" + std::to_string(r.severity) + ": " + r.text + "]";
        diff += "; ";
    }
    // A non-empty stack_error from the outcome is enough by itself to make the case differ.
    return diff + out.stack_error;
}

}  // namespace

// Hands out the tokens in order. Past the end it records a test failure and returns a static
// placeholder, so a handler that reads too many arguments still runs to its end. For example,
// integer() reads that placeholder as 0.
const std::string& Args::take() {
    if (next_ >= tokens_.size()) {
        static const std::string none = "(missing)";
        ADD_FAILURE() << "a case has too few arguments";
        return none;
    }
    return tokens_[next_++];
}

// Base-10 strtol: a token that is not a number gives 0, and the long is narrowed to 32 bits.
int32_t Args::integer() { return static_cast<int32_t>(std::strtol(take().c_str(), nullptr, 10)); }

// Only the exact token "true" is true; any other token is false.
bool Args::boolean() { return take() == "true"; }

// A character literal such as '0' or 'H' is three characters long, and its middle character is
// parsed as std_ulogic. A token of any other length gives byte 0.
uint8_t Args::ulogic() {
    const std::string& t = take();
    return t.size() == 3 ? parse_std_ulogic(t.substr(1, 1))[0] : 0;
}

// Each push_back calls integer() in turn, so the n values keep the bench's token order.
std::vector<int32_t> Args::integers(size_t n) {
    std::vector<int32_t> v;
    for (size_t k = 0; k < n; ++k) v.push_back(integer());
    return v;
}

// Decodes a quoted string token into a new Text appended to the deque. emplace_back on a deque
// leaves earlier elements in place, so references returned by earlier calls stay valid. Bytes
// between the first and the last quote are copied, and each \hh escape becomes one byte. For
// example, "a\20b" gives the bytes a, 0x20, b.
Text& Args::text() {
    const std::string& t = take();
    Text& x = texts_.emplace_back();
    size_t close = t.rfind('"');
    for (size_t k = 1; k < close; ++k) {
        if (t[k] == '\\' && k + 2 < close + 1) {
            x.bytes.push_back(static_cast<uint8_t>(hex_value(t[k + 1]) * 16 + hex_value(t[k + 2])));
            k += 2;
        } else {
            x.bytes.push_back(static_cast<uint8_t>(t[k]));
        }
    }
    // n counts only the characters. Without a suffix the range is 1 to n ascending: "abc" gives
    // {1, 3, 3, 1}, and an empty string gives {1, 0, 0, 1}.
    int32_t n = static_cast<int32_t>(x.bytes.size());
    // The marker added after the characters is the spare byte. The range does not count it.
    x.bytes.push_back(kMarker);
    x.range = {1, n, n, 1};
    // An @ suffix sets the left bound and the direction. "abc"@7:downto gives {7, 5, 3, -1}, and
    // "abc"@0:to gives {0, 2, 3, 1}. strtol stops at the ':', and only the exact text "to" after
    // it counts as ascending.
    if (close + 1 < t.size() && t[close + 1] == '@') {
        int32_t left = static_cast<int32_t>(std::strtol(t.c_str() + close + 2, nullptr, 10));
        bool ascending = t.compare(t.find(':', close) + 1, std::string::npos, "to") == 0;
        x.range = ascending ? Range{left, left + n - 1, n, 1} : Range{left, left - n + 1, n, -1};
    }
    return x;
}

// A function-local static: the library is loaded on the first call and shared by every test in the
// process.
Library& Library::get() {
    static Library library;
    return library;
}

// The library is opened by a path relative to the working directory. A failure is kept in error_
// rather than thrown, and loaded() stays false unless both the handle and a non-empty design image
// are present.
Library::Library() {
    std::string path = std::string("velta.dir/") + VELTA_REFERENCE_SNAPSHOT + "/fkern_a.dll";
    // RTLD_NOW resolves every symbol at load time, so an unresolved dependency fails here rather
    // than at the first call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = std::string("cannot load ") + path + ": " + dlerror();
        return;
    }
    image_ = subprogram_image(VELTA_REFERENCE_SNAPSHOT);
    if (image_.empty()) {
        error_ = std::string("the design image of ") + VELTA_REFERENCE_SNAPSHOT + " is missing";
    }
}

// Gives null when the library did not load, and the calls below then report the export as missing.
void* Library::symbol(const std::string& name) { return handle_ ? dlsym(handle_, name.c_str()) : nullptr; }

namespace {

void* find(const std::string& name) { return Library::get().symbol(name); }

// A package area is an offset into the design image, so its address is the image base plus that
// offset.
void* area_of(uint32_t area) { return Library::get().image() + area; }

// The text is both the failure message and the key that compare_with_reference uses to report each
// missing export only once.
Called missing(const std::string& name) {
    Called c;
    c.missing = true;
    c.text = name + " is not exported";
    return c;
}

}  // namespace

namespace {

// Calls the export `name` of type Export through `call` (one of the
// frame-call helpers), with the bound arguments (image base, package area).
template <class Export, class Call>
Called export_call(const std::string& name, uint32_t area, Frame& frame, const Call& call) {
    // An unexported name yields a missing Called and no call is made.
    auto fn = reinterpret_cast<Export>(find(name));
    if (!fn) return missing(name);
    // Binds the image base and the package area, so the helper sees a function of the frame alone.
    // fn and area are captured by reference and used only while call runs, before export_call
    // returns.
    auto bound = [&](uint8_t* f) { return fn(Library::get().image(), area_of(area), f); };
    // The text starts empty, and the public call functions below fill it.
    return {call(bound, frame.data()), ""};
}

// The result printed as the frame-call helper printed it.
Called with_value(Called c) {
    // A missing export keeps its message as its text.
    if (!c.missing) c.text = c.outcome.value;
    return c;
}

}  // namespace

Called integer_call(const std::string& name, uint32_t area, Frame& frame) {
    return with_value(export_call<IntegerExport>(name, area, frame, [](auto fn, uint8_t* f) {
        return call_integer(fn, f);
    }));
}

Called boolean_call(const std::string& name, uint32_t area, Frame& frame) {
    return with_value(export_call<ByteExport>(name, area, frame, [](auto fn, uint8_t* f) {
        return call_boolean(fn, f);
    }));
}

Called enumeration_call(const std::string& name, uint32_t area, Frame& frame) {
    return with_value(export_call<ByteExport>(name, area, frame, [](auto fn, uint8_t* f) {
        // The byte result is widened to int32, so the integer helper prints the enumeration's
        // position.
        return call_integer([&](uint8_t* g) { return static_cast<int32_t>(fn(g)); }, f);
    }));
}

Called ulogic_call(const std::string& name, uint32_t area, Frame& frame) {
    return with_value(export_call<ByteExport>(name, area, frame, [](auto fn, uint8_t* f) {
        return call_ulogic(fn, f);
    }));
}

Called vector_call(const std::string& name, uint32_t area, Frame& frame, Element element) {
    return with_value(export_call<PointerExport>(name, area, frame, [element](auto fn, uint8_t* f) {
        return call_array(fn, f, element);
    }));
}

Called string_call(const std::string& name, uint32_t area, Frame& frame) {
    Called c = with_value(export_call<PointerExport>(name, area, frame, [](auto fn, uint8_t* f) {
        return call_array(fn, f, Element::Character);
    }));
    // "<left> <right> <length> <to|downto> <characters>": the characters quoted.
    size_t at = 0;
    // Finds the fourth blank, the one before the characters. For "1 3 3 to abc" at ends at 8, and
    // the text becomes "1 3 3 to " followed by the quoted "abc". Quoting is skipped for a missing
    // export, a fatal stop, or a text with fewer than four blanks.
    for (int k = 0; k < 4 && at != std::string::npos; ++k) at = c.text.find(' ', at + 1);
    if (!c.missing && !c.outcome.fatal && at != std::string::npos) {
        c.text = c.text.substr(0, at + 1) + quoted(c.text.substr(at + 1));
    }
    return c;
}

Called record_call(const std::string& name, uint32_t area, Frame& frame, uint32_t size,
                   const std::function<std::string(const uint8_t*)>& print) {
    Called c = export_call<PointerExport>(name, area, frame, [size](auto fn, uint8_t* f) {
        return call_record(fn, f, size);
    });
    // A record of exactly `size` bytes is printed field by field. Otherwise the helper's value
    // text is used.
    if (!c.missing) c.text = c.outcome.record.size() == size ? print(c.outcome.record.data()) : c.outcome.value;
    return c;
}

std::string integer_field(const uint8_t* record, uint32_t offset) {
    int32_t v;
    // memcpy reads the 32-bit field at any offset, aligned or not.
    memcpy(&v, record + offset, sizeof v);
    return std::to_string(v);
}

std::string integer_fields(const uint8_t* record, const std::vector<uint32_t>& offsets) {
    std::string s;
    for (uint32_t at : offsets) s += (s.empty() ? "" : " ") + integer_field(record, at);
    return s;
}

std::string boolean_field(const uint8_t* record, uint32_t offset) {
    uint8_t b = record[offset];
    // Only 1 and 0 are BOOLEAN bytes. Any other byte is printed as "byte N", which no bench result
    // has the form of.
    return b == 1 ? "true" : b == 0 ? "false" : "byte " + std::to_string(b);
}

// Example: "a b" becomes "a\20b" within double quotes, the blank being 0x20. These escapes are the
// ones Args::text decodes.
std::string quoted(const std::string& chars) {
    static const char digits[] = "0123456789abcdef";
    std::string q = "\"";
    for (char ch : chars) {
        auto c = static_cast<uint8_t>(ch);
        if (c >= 33 && c <= 126 && c != '"' && c != '\\') {
            q += ch;
        } else {
            q += '\\';
            q += digits[c / 16];
            q += digits[c % 16];
        }
    }
    return q + "\"";
}

void compare_with_reference(const RuleSet& rules) {
    // GTEST_SKIP returns from this function, so no bench runs without the simulator.
    if (!vhdl_simulator_available()) GTEST_SKIP() << "the reference VHDL simulator is not installed";
    ASSERT_TRUE(Library::get().loaded()) << Library::get().error();

    // The helper package and the rule set's files, in the order given, are joined into one source
    // for a single run.
    std::string source = vhdl_helper_package();
    for (const auto& file : rules.files) {
        std::string text = read_source(file);
        ASSERT_FALSE(text.empty()) << "cannot read " << file;
        source += text;
    }
    VhdlOptions options;
    options.flags = {"--std=08"};
    // The bench's assertions print reports that the cases are compared on, so the run must not
    // stop at them.
    options.run_flags = {"--assert-level=none"};
    VhdlRun run = run_vhdl(source, rules.top, options);
    ASSERT_TRUE(run.ok) << run.error;

    std::string error;
    std::vector<BenchCase> cases = parse_cases(run.output, &error);
    // Stray lines fail the test, but the cases that did parse are still compared.
    EXPECT_EQ(error, "");
    ASSERT_FALSE(cases.empty()) << "the bench printed no case";

    std::set<std::string> seen, missing_exports;
    std::set<const KnownMismatch*> excluded;
    for (const auto& c : cases) {
        seen.insert(c.function);
        auto handler = rules.handlers.find(c.function);
        if (handler == rules.handlers.end()) {
            ADD_FAILURE() << "the bench printed a function without a handler: " << c.function;
            continue;
        }
        Args args(split(c.arguments));
        Called called = handler->second(args);
        if (called.missing) {
            // insert reports true only the first time, so each missing export fails once however
            // many cases call it.
            if (missing_exports.insert(called.text).second) ADD_FAILURE() << c.function << ": " << called.text;
            continue;
        }
        // Checked after the call, because a handler may read its arguments only as it fills the
        // frame.
        if (!args.done()) ADD_FAILURE() << c.function << " " << c.arguments << ": arguments left unread";
        std::string diff = difference(c, called);
        if (diff.empty()) continue;
        const KnownMismatch* known = nullptr;
        // If several entries match the function and the argument text, the last one wins. It is
        // recorded so the final check can tell that it still differs.
        for (const auto& k : rules.known_mismatches) {
            if (k.function == c.function && k.arguments == c.arguments) known = &k;
        }
        if (known) {
            excluded.insert(known);
            continue;
        }
        ADD_FAILURE() << c.function << " " << c.arguments << ": " << diff;
    }
    // Every function of the rule set was swept, and every known mismatch
    // still happens (once mended, its entry goes).
    for (const auto& [name, handler] : rules.handlers) {
        EXPECT_TRUE(seen.count(name)) << "the bench printed no case of " << name;
    }
    for (const auto& k : rules.known_mismatches) {
        EXPECT_TRUE(excluded.count(&k)) << "the known mismatch " << k.function << " " << k.arguments
                                        << " no longer differs; remove its entry";
    }
    ::testing::Test::RecordProperty("cases", static_cast<int>(cases.size()));
}

}  // namespace velta::test::ipref
