// One design driven through the host interface, for the tests and the
// benchmarks: values as std_logic characters, a clock driver, and every
// failing call handed to a handler the user chooses (a test records a
// failure, a benchmark stops).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kernel/velta_host.h"

namespace velta::test_host {

// The std_logic characters in the order of their byte values 0..8.
inline constexpr char kLevels[] = "UX01ZWLH-";

// The byte of a std_logic character; any other character is a mistake in
// the caller's values and stops the program.
inline uint8_t level_byte(char c) {
    const char* at = c ? strchr(kLevels, c) : nullptr;
    if (!at) {
        fprintf(stderr, "'%c' is no std_logic character (%s)\n", c, kLevels);
        abort();
    }
    return static_cast<uint8_t>(at - kLevels);
}

inline std::vector<uint8_t> level_bytes(const std::string& s) {
    std::vector<uint8_t> v;
    for (char c : s) v.push_back(level_byte(c));
    return v;
}

// A two's-complement value as `width` std_logic characters, most significant
// first.
inline std::string binary(int64_t value, uint32_t width) {
    std::string s;
    for (uint32_t i = width; i-- > 0;) s += ((value >> i) & 1) ? '1' : '0';
    return s;
}

class HostDesign {
public:
    // Called with what failed (the deliverable, a port, "run") and the kernel's message.
    using ErrorHandler = void (*)(const char* what, const char* message);

    // Opens `deliverable` under dir/velta.dir; its reports go to log_file if given.
    HostDesign(const char* deliverable, const char* dir, ErrorHandler on_error, const std::string& log_file = "")
        : on_error_(on_error) {
        char error[512] = "";
        d_ = velta_host_open(dir, deliverable, log_file.empty() ? nullptr : log_file.c_str(), error, sizeof error);
        if (!d_) on_error_(deliverable, error);
    }
    ~HostDesign() { velta_host_close(d_); }
    HostDesign(const HostDesign&) = delete;
    HostDesign& operator=(const HostDesign&) = delete;

    bool ok() const { return d_ != nullptr; }
    velta_host_design* handle() { return d_; }

    // Values as std_logic bytes (0..8). A failing call writes its message;
    // the buffers of the calls made in every cycle are not cleared beforehand.
    void force(const char* port, const uint8_t* values, uint32_t count) {
        char error[512];
        error[0] = '\0';
        if (velta_host_force(d_, port, values, count, error, sizeof error)) on_error_(port, error);
    }
    // Values as std_logic characters, left element first.
    void force(const char* port, const std::string& levels) {
        auto v = level_bytes(levels);
        force(port, v.data(), static_cast<uint32_t>(v.size()));
    }
    void set(const char* port, char level) {
        uint8_t v = level_byte(level);
        force(port, &v, 1);
    }
    // A 32-element port from a word, left element most significant.
    void set_word(const char* port, uint32_t word) {
        const uint8_t zero = level_byte('0'), one = level_byte('1');
        uint8_t v[32];
        for (int i = 0; i < 32; ++i) v[i] = (word >> (31 - i)) & 1 ? one : zero;
        force(port, v, 32);
    }
    // A vector port from a two's-complement number, as many bits as it has
    // (up to 64), left element most significant.
    void set_number(const char* port, int64_t value) {
        velta_host_port info{};
        const int index = velta_host_find_port(d_, port);
        if (index < 0 || velta_host_port_info(d_, static_cast<uint32_t>(index), &info) != 0 || info.width > 64) {
            on_error_(port, "no port of up to 64 elements by this name");
            return;
        }
        const uint8_t zero = level_byte('0'), one = level_byte('1');
        uint8_t v[64];
        for (uint32_t i = 0; i < info.width; ++i) v[i] = (value >> (info.width - 1 - i)) & 1 ? one : zero;
        force(port, v, info.width);
    }
    // The port's value as std_logic characters.
    std::string examine(const char* port) {
        char error[512] = "";
        uint8_t v[256];
        if (velta_host_examine(d_, port, v, sizeof v, error, sizeof error)) {
            on_error_(port, error);
            return "";
        }
        velta_host_port info{};
        velta_host_port_info(d_, static_cast<uint32_t>(velta_host_find_port(d_, port)), &info);
        std::string s;
        for (uint32_t i = 0; i < info.width; ++i) s += kLevels[v[i]];
        return s;
    }

    void run(uint64_t ps) {
        std::string error;
        if (!try_run(ps, error)) on_error_("run", error.c_str());
    }
    void run_until(uint64_t ps) {
        std::string error;
        if (!try_run_until(ps, error)) on_error_("run", error.c_str());
    }
    // Runs that may fail: false with the kernel's message.
    bool try_run(uint64_t ps, std::string& error) {
        char text[512];
        text[0] = '\0';
        bool ran = velta_host_run(d_, ps, text, sizeof text) == 0;
        error = text;
        return ran;
    }
    bool try_run_until(uint64_t ps, std::string& error) {
        char text[512];
        text[0] = '\0';
        bool ran = velta_host_run_until(d_, ps, text, sizeof text) == 0;
        error = text;
        return ran;
    }

    // One clock cycle: clk <= '0', run half_period, clk <= '1', run half_period.
    void clock_cycle(const char* clk, uint64_t half_period) {
        set(clk, '0');
        run(half_period);
        set(clk, '1');
        run(half_period);
    }
    // Forces the given ports, runs `ps` and reads `port`.
    std::string settle(std::initializer_list<std::pair<const char*, const char*>> forces, const char* port,
                       uint64_t ps = 10) {
        for (const auto& [input, levels] : forces) force(input, levels);
        run(ps);
        return examine(port);
    }

    // The design's top-level ports in order, each as "<name> <in|out|inout> <width>".
    std::vector<std::string> port_list() {
        std::vector<std::string> ports;
        const char* const dirs[] = {"in", "out", "inout"};
        for (uint32_t i = 0; i < velta_host_port_count(d_); ++i) {
            velta_host_port p{};
            velta_host_port_info(d_, i, &p);
            ports.push_back(std::string(p.name) + " " + dirs[p.dir] + " " + std::to_string(p.width));
        }
        return ports;
    }

    uint64_t time() const { return velta_host_time(d_); }
    uint32_t delta() const { return velta_host_delta(d_); }

private:
    ErrorHandler on_error_;
    velta_host_design* d_ = nullptr;
};

}  // namespace velta::test_host
