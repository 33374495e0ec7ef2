// velta-sim: runs a snapshot from a script of commands.
//
//   velta-sim [--dir DIR] <deliverable> [SCRIPT]
//   velta-sim --help
//
// Commands, one per line, from SCRIPT or standard input:
//   ports                  list the top-level ports: name, direction, width
//   force <port> <value>   a std_logic string (0101UX) or 0x-hex for a vector
//   run <time> <unit>      simulate for a time; unit ps, ns or us ("run 10ns" too)
//   examine <port>         print the port's value as a std_logic string
//   time                   print the simulated time and delta
//   quit                   stop
// A '#' starts a comment that runs to the end of the line. A line ends at a
// line feed, a carriage return, or both (CR LF). A command with words after
// its arguments is refused.
// With a SCRIPT, the first error ends velta-sim with status 1. Reading
// standard input it reports each error and goes on; the status is 1 if any
// command failed. A line longer than kMaxLine bytes ends velta-sim with
// status 1 without being read further, a NUL byte in a line is refused, and
// running out of memory is reported as an error.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "kernel/regular_file.h"
#include "kernel/velta_host.h"

namespace {

constexpr char kChars[] = "UX01ZWLH-";
// The longest line read, line end not counted: 4 MiB, room for a value of
// millions of elements.
constexpr size_t kMaxLine = size_t{1} << 22;
const char* const kDirs[] = {"in", "out", "inout"};
constexpr char kUsage[] =
    "usage: velta-sim [--dir DIR] <deliverable> [SCRIPT]\n"
    "       velta-sim --help\n"
    "Runs the snapshot of <deliverable> found under DIR/velta.dir (DIR: the current\n"
    "folder) on the commands of SCRIPT, or of standard input:\n"
    "  ports                  list the top-level ports: name, direction, width\n"
    "  force <port> <value>   drive an input: a std_logic string (0101UX) or 0x and hex digits\n"
    "  run <time> <unit>      simulate for a time; unit ps, ns or us (\"run 10ns\" too)\n"
    "  examine <port>         print the port's value\n"
    "  time                   print the simulated time and delta\n"
    "  quit                   stop\n"
    "A '#' starts a comment.\n";

struct Error {
    std::string message;
};

// Text of the input quoted in a message: at most 40 characters of it.
std::string quoted(const std::string& text) {
    return "'" + (text.size() > 40 ? text.substr(0, 37) + "..." : text) + "'";
}

int port_index(velta_host_design* d, const std::string& name) {
    int i = velta_host_find_port(d, name.c_str());
    if (i < 0) throw Error{"unknown port " + quoted(name)};
    return i;
}

velta_host_port port_info(velta_host_design* d, const std::string& name) {
    velta_host_port p;
    velta_host_port_info(d, static_cast<uint32_t>(port_index(d, name)), &p);
    return p;
}

int hex_digit(char ch) {
    int c = tolower(static_cast<unsigned char>(ch));
    return isdigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}

// A std_logic string, or 0x followed by hex digits for the port's width.
// Both are read in one pass over the text, however long it is.
std::vector<uint8_t> parse_value(const std::string& text, uint32_t width, const std::string& port) {
    const std::string bad = "bad value " + quoted(text) + " for " + port;
    std::vector<uint8_t> v;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        size_t first = 2;  // the first digit that is not a leading zero
        for (size_t i = 2; i < text.size(); ++i) {
            if (hex_digit(text[i]) < 0) throw Error{bad + ": '" + text[i] + "' is not a hex digit"};
            if (first == i && text[i] == '0') ++first;
        }
        uint64_t bits = 0;  // significant bits
        if (first < text.size()) {
            int top = hex_digit(text[first]);
            bits = 4 * (text.size() - first - 1) + (top >= 8 ? 4 : top >= 4 ? 3 : top >= 2 ? 2 : 1);
        }
        if (bits > width) throw Error{bad + ": it does not fit " + std::to_string(width) + " elements"};
        v.assign(width, 2);
        // The digits from the right, four elements each, into the right end.
        size_t at = width;
        for (size_t i = text.size(); i-- > first && at > 0;) {
            int digit = hex_digit(text[i]);
            for (int b = 0; b < 4 && at > 0; ++b) v[--at] = (digit >> b) & 1 ? 3 : 2;
        }
        return v;
    }
    for (char c : text) {
        const char* at = strchr(kChars, toupper(static_cast<unsigned char>(c)));
        if (!at || !*at) throw Error{bad + ": '" + c + "' is not a std_logic value"};
        v.push_back(static_cast<uint8_t>(at - kChars));
    }
    if (v.size() != width) {
        throw Error{bad + ": " + std::to_string(v.size()) + " elements, the port has " + std::to_string(width)};
    }
    return v;
}

// "<amount> <unit>" (two words) or "<amount><unit>" (one).
uint64_t parse_time(const std::vector<std::string>& words, const std::string& line) {
    if (words.size() != 2 && words.size() != 3) throw Error{"usage: run <time> <unit>"};
    const std::string& amount = words[1];
    size_t digits = 0;
    while (digits < amount.size() && isdigit(static_cast<unsigned char>(amount[digits]))) ++digits;
    if (digits == 0) throw Error{"bad time in " + quoted(line)};
    // "run 10ns garbage": a word after a whole time.
    if (words.size() == 3 && digits != amount.size()) throw Error{"usage: run <time> <unit>"};
    const std::string unit = words.size() == 3 ? words[2] : amount.substr(digits);
    uint64_t scale = unit == "ps" ? 1 : unit == "ns" ? 1000 : unit == "us" ? 1000000 : 0;
    if (scale == 0) throw Error{"bad time unit " + quoted(unit) + " in " + quoted(line) + " (ps, ns or us)"};
    // Up to 19 digits always fit 64 bits; the product in picoseconds must fit
    // too. Times past the end of time are the host's to refuse.
    if (digits > 19) throw Error{"time too large in " + quoted(line)};
    const uint64_t count = std::stoull(amount.substr(0, digits));
    if (count > UINT64_MAX / scale) throw Error{"time too large in " + quoted(line)};
    return count * scale;
}

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    for (size_t i = 0; i < line.size();) {
        while (i < line.size() && isspace(static_cast<unsigned char>(line[i]))) ++i;
        size_t start = i;
        while (i < line.size() && !isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Runs one command; false for quit.
bool command(velta_host_design* d, const std::string& text) {
    // A name or value would end at a NUL: the part before it would be taken.
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        throw Error{"a NUL byte at column " + std::to_string(nul + 1) + " (the input is not text)"};
    }
    const std::string line = text.substr(0, text.find('#'));
    const std::vector<std::string> words = split_words(line);
    if (words.empty()) return true;
    const std::string& verb = words[0];
    // The number of words a command takes, its own among them.
    auto expect = [&](size_t count, const char* usage) {
        if (words.size() != count) throw Error{std::string("usage: ") + usage};
    };
    char error[1024] = "";
    if (verb == "quit") {
        expect(1, "quit (no arguments)");
        return false;
    }
    if (verb == "ports") {
        expect(1, "ports (no arguments)");
        for (uint32_t i = 0; i < velta_host_port_count(d); ++i) {
            velta_host_port p;
            velta_host_port_info(d, i, &p);
            printf("%s %s %u\n", p.name, kDirs[p.dir], p.width);
        }
    } else if (verb == "force") {
        expect(3, "force <port> <value>");
        const std::string& port = words[1];
        velta_host_port p = port_info(d, port);
        if (p.dir == VELTA_HOST_OUT) throw Error{"port " + port + " is an output"};
        std::vector<uint8_t> v = parse_value(words[2], p.width, port);
        if (velta_host_force(d, port.c_str(), v.data(), static_cast<uint32_t>(v.size()), error, sizeof error)) {
            throw Error{error};
        }
    } else if (verb == "run") {
        uint64_t t = parse_time(words, line);
        if (velta_host_run(d, t, error, sizeof error)) throw Error{std::string("run failed: ") + error};
    } else if (verb == "examine") {
        expect(2, "examine <port>");
        const std::string& port = words[1];
        std::vector<uint8_t> v(port_info(d, port).width);
        if (velta_host_examine(d, port.c_str(), v.data(), static_cast<uint32_t>(v.size()), error, sizeof error)) {
            throw Error{error};
        }
        std::string s;
        for (uint8_t b : v) s += b < 9 ? kChars[b] : '?';
        printf("%s = %s\n", port.c_str(), s.c_str());
    } else if (verb == "time") {
        expect(1, "time (no arguments)");
        printf("time = %" PRIu64 " ps (delta %u)\n", velta_host_time(d), velta_host_delta(d));
    } else {
        throw Error{"unknown command " + quoted(verb)};
    }
    fflush(stdout);
    return true;
}

// Lines of a file descriptor, each ended by LF, CR or CR LF (one line end).
// A CR is taken as the end of its line at once, so that a command typed at
// a terminal runs without waiting for what follows it.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    // The next line, without its end; false at the end of the input, on a
    // read error (error() then holds its errno), or at a line longer than
    // kMaxLine bytes (too_long()), which is read no further.
    bool next(std::string& line) {
        line.clear();
        for (;;) {
            if (at_ == size_) {
                if (!fill()) return !line.empty() && error_ == 0;
            }
            const char c = buffer_[at_++];
            const bool after_cr = after_cr_;
            after_cr_ = c == '\r';
            if (c == '\n' && after_cr) continue;  // the LF of a CR LF
            if (c == '\n' || c == '\r') return true;
            if (line.size() == kMaxLine) {
                too_long_ = true;
                return false;
            }
            line += c;
        }
    }
    int error() const { return error_; }
    bool too_long() const { return too_long_; }

private:
    bool fill() {
        for (;;) {
            ssize_t n = read(fd_, buffer_, sizeof buffer_);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error_ = errno;
            if (n <= 0) return false;
            at_ = 0;
            size_ = static_cast<size_t>(n);
            return true;
        }
    }

    int fd_;
    char buffer_[1 << 16];
    size_t at_ = 0, size_ = 0;
    bool after_cr_ = false;
    bool too_long_ = false;
    int error_ = 0;
};

int usage() {
    fputs(kUsage, stderr);
    return 2;
}

int run(int argc, char** argv) {
    std::string dir = ".";
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--help") == 0) {
            fputs(kUsage, stdout);
            return 0;
        }
        if (strcmp(argv[i], "--dir") == 0) {
            if (++i == argc) return usage();
            dir = argv[i];
        } else if (argv[i][0] == '-') {
            fprintf(stderr, "velta-sim: unknown option '%s'\n", argv[i]);
            return usage();
        } else {
            args.push_back(argv[i]);
        }
    }
    if (args.empty() || args.size() > 2) return usage();
    const bool script = args.size() == 2;
    velta::files::RegularFile file;
    if (script) {
        if (std::string e = file.open(args[1], "script"); !e.empty()) {
            fprintf(stderr, "velta-sim: %s\n", e.c_str());
            return 1;
        }
    }

    char error[1024];
    velta_host_design* d = velta_host_open(dir.c_str(), args[0].c_str(), nullptr, error, sizeof error);
    if (!d) {
        fprintf(stderr, "velta-sim: %s\n", error);
        return 1;
    }
    int status = 0;
    int number = 0;
    LineReader in(script ? file.fd() : STDIN_FILENO);
    const char* source = script ? args[1].c_str() : "standard input";
    try {
        for (std::string line; in.next(line);) {
            ++number;
            try {
                if (!command(d, line)) break;
            } catch (const Error& e) {
                fprintf(stderr, "velta-sim: line %d: %s\n", number, e.message.c_str());
                status = 1;
                if (script) break;
            } catch (const std::bad_alloc&) {
                fprintf(stderr, "velta-sim: line %d: out of memory\n", number);
                status = 1;
                if (script) break;
            }
        }
        if (in.too_long()) {
            fprintf(stderr, "velta-sim: line %d of %s is longer than %zu bytes: nothing after it is read\n",
                    number + 1, source, kMaxLine);
            status = 1;
        }
    } catch (const std::bad_alloc&) {
        fprintf(stderr, "velta-sim: out of memory reading line %d of %s\n", number + 1, source);
        status = 1;
    }
    if (in.error()) {
        fprintf(stderr, "velta-sim: cannot read %s after line %d: %s\n", source, number, strerror(in.error()));
        status = 1;
    }
    velta_host_close(d);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        fputs("velta-sim: out of memory\n", stderr);
        return 1;
    }
}
