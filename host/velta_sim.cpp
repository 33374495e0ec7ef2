// velta-sim: runs a snapshot from a script of commands.
//
//   velta-sim [--dir DIR] <deliverable> [SCRIPT]
//
// Commands, one per line, from SCRIPT or standard input:
//   ports                  list the top-level ports: name, direction, width
//   force <port> <value>   a std_logic string (0101UX) or 0x-hex for a vector
//   run <time> <unit>      simulate for a time; unit ps, ns or us ("run 10ns" too)
//   examine <port>         print the port's value as a std_logic string
//   time                   print the simulated time and delta
//   quit                   stop
// A '#' starts a comment that runs to the end of the line.
// With a SCRIPT, the first error ends velta-sim with status 1. Reading
// standard input it reports each error and goes on; the status is 1 if any
// command failed.
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/velta_host.h"

namespace {

constexpr char kChars[] = "UX01ZWLH-";
const char* const kDirs[] = {"in", "out", "inout"};

struct Error {
    std::string message;
};

int port_index(velta_host_design* d, const std::string& name) {
    int i = velta_host_find_port(d, name.c_str());
    if (i < 0) throw Error{"unknown port '" + name + "'"};
    return i;
}

velta_host_port port_info(velta_host_design* d, const std::string& name) {
    velta_host_port p;
    velta_host_port_info(d, static_cast<uint32_t>(port_index(d, name)), &p);
    return p;
}

// A std_logic string, or 0x followed by hex digits for the port's width.
std::vector<uint8_t> parse_value(const std::string& text, uint32_t width, const std::string& port) {
    std::vector<uint8_t> v;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        std::vector<uint8_t> bits;
        for (size_t i = 2; i < text.size(); ++i) {
            int c = tolower(static_cast<unsigned char>(text[i]));
            int digit = isdigit(c) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
            if (digit < 0) throw Error{"bad value '" + text + "' for " + port + ": '" + text[i] + "' is not a hex digit"};
            for (int b = 3; b >= 0; --b) bits.push_back((digit >> b) & 1);
        }
        while (bits.size() > width) {
            if (bits.front()) throw Error{"bad value '" + text + "' for " + port + ": it does not fit " +
                                          std::to_string(width) + " elements"};
            bits.erase(bits.begin());
        }
        v.assign(width - bits.size(), 2);
        for (uint8_t b : bits) v.push_back(b ? 3 : 2);
        return v;
    }
    for (char c : text) {
        const char* at = strchr(kChars, toupper(static_cast<unsigned char>(c)));
        if (!at || !*at) throw Error{"bad value '" + text + "' for " + port + ": '" + c + "' is not a std_logic value"};
        v.push_back(static_cast<uint8_t>(at - kChars));
    }
    if (v.size() != width) {
        throw Error{"bad value '" + text + "' for " + port + ": " + std::to_string(v.size()) +
                    " elements, the port has " + std::to_string(width)};
    }
    return v;
}

uint64_t parse_time(std::istringstream& in, const std::string& line) {
    std::string amount, unit;
    in >> amount >> unit;
    size_t digits = 0;
    while (digits < amount.size() && isdigit(static_cast<unsigned char>(amount[digits]))) ++digits;
    if (digits == 0) throw Error{"bad time in '" + line + "'"};
    if (unit.empty()) unit = amount.substr(digits);
    uint64_t scale = unit == "ps" ? 1 : unit == "ns" ? 1000 : unit == "us" ? 1000000 : 0;
    if (scale == 0) throw Error{"bad time unit '" + unit + "' in '" + line + "' (ps, ns or us)"};
    if (digits != amount.size() && amount.substr(digits) != unit) throw Error{"bad time in '" + line + "'"};
    // Up to 19 digits always fit 64 bits; the product in picoseconds must fit
    // too. Times past the end of time are the host's to refuse.
    if (digits > 19) throw Error{"time too large in '" + line + "'"};
    const uint64_t count = std::stoull(amount.substr(0, digits));
    if (count > UINT64_MAX / scale) throw Error{"time too large in '" + line + "'"};
    return count * scale;
}

// Runs one command; false for quit.
bool command(velta_host_design* d, const std::string& text) {
    const std::string line = text.substr(0, text.find('#'));
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    char error[1024] = "";
    if (verb.empty()) return true;
    if (verb == "quit") return false;
    if (verb == "ports") {
        for (uint32_t i = 0; i < velta_host_port_count(d); ++i) {
            velta_host_port p;
            velta_host_port_info(d, i, &p);
            printf("%s %s %u\n", p.name, kDirs[p.dir], p.width);
        }
    } else if (verb == "force") {
        std::string port, value, extra;
        in >> port >> value >> extra;
        if (port.empty() || value.empty() || !extra.empty()) throw Error{"usage: force <port> <value>"};
        velta_host_port p = port_info(d, port);
        if (p.dir == VELTA_HOST_OUT) throw Error{"port " + port + " is an output"};
        std::vector<uint8_t> v = parse_value(value, p.width, port);
        if (velta_host_force(d, port.c_str(), v.data(), static_cast<uint32_t>(v.size()), error, sizeof error)) {
            throw Error{error};
        }
    } else if (verb == "run") {
        uint64_t t = parse_time(in, line);
        if (velta_host_run(d, t, error, sizeof error)) throw Error{std::string("run failed: ") + error};
    } else if (verb == "examine") {
        std::string port, extra;
        in >> port >> extra;
        if (port.empty() || !extra.empty()) throw Error{"usage: examine <port>"};
        std::vector<uint8_t> v(port_info(d, port).width);
        if (velta_host_examine(d, port.c_str(), v.data(), static_cast<uint32_t>(v.size()), error, sizeof error)) {
            throw Error{error};
        }
        std::string s;
        for (uint8_t b : v) s += b < 9 ? kChars[b] : '?';
        printf("%s = %s\n", port.c_str(), s.c_str());
    } else if (verb == "time") {
        printf("time = %" PRIu64 " ps (delta %u)\n", velta_host_time(d), velta_host_delta(d));
    } else {
        throw Error{"unknown command '" + verb + "'"};
    }
    fflush(stdout);
    return true;
}

int usage() {
    fprintf(stderr, "usage: velta-sim [--dir DIR] <deliverable> [SCRIPT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = ".";
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--dir") == 0) {
            if (++i == argc) return usage();
            dir = argv[i];
        } else {
            args.push_back(argv[i]);
        }
    }
    if (args.empty() || args.size() > 2) return usage();
    const bool script = args.size() == 2;
    std::ifstream file;
    if (script) {
        file.open(args[1]);
        if (!file) {
            fprintf(stderr, "velta-sim: cannot open script %s: %s\n", args[1].c_str(), strerror(errno));
            return 1;
        }
    }
    std::istream& in = script ? static_cast<std::istream&>(file) : std::cin;

    char error[1024];
    velta_host_design* d = velta_host_open(dir.c_str(), args[0].c_str(), nullptr, error, sizeof error);
    if (!d) {
        fprintf(stderr, "velta-sim: %s\n", error);
        return 1;
    }
    int status = 0;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        try {
            if (!command(d, line)) break;
        } catch (const Error& e) {
            fprintf(stderr, "velta-sim: line %d: %s\n", number, e.message.c_str());
            status = 1;
            if (script) break;
        }
    }
    if (in.bad()) {
        fprintf(stderr, "velta-sim: cannot read %s after line %d: %s\n", script ? args[1].c_str() : "standard input",
                number, strerror(errno));
        status = 1;
    }
    velta_host_close(d);
    return status;
}
