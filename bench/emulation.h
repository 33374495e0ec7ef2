// Whether this 32-bit x86 program runs on the processor itself or under an
// emulator (a user-mode emulator on a machine without 32-bit support, or a
// translator on a machine of another architecture). Emulated figures say
// nothing about speed, so the benchmarks print the reason instead of ratios.
//
// The test: the processor this program sees through CPUID must be the one
// the operating system describes in /proc/cpuinfo. An emulator answers CPUID
// with a model of its own, while /proc/cpuinfo still names the real machine
// (or, on another architecture, holds no x86 processor at all).
#pragma once

#include <cpuid.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace bench {

namespace detail {

inline std::string trimmed(std::string s) {
    const char* space = " \t\r\n";
    s.erase(0, s.find_first_not_of(space));
    s.erase(s.find_last_not_of(space) + 1);
    return s;
}

// The value of the first "key : value" line of /proc/cpuinfo, or "".
inline std::string cpuinfo_field(const char* key) {
    FILE* f = fopen("/proc/cpuinfo", "r");
    if (!f) return "";
    char line[1024];
    std::string value;
    const size_t key_length = strlen(key);
    while (fgets(line, sizeof line, f)) {
        const char* colon = strchr(line, ':');
        if (!colon || strncmp(line, key, key_length) != 0) continue;
        if (trimmed(std::string(line, static_cast<size_t>(colon - line))) != key) continue;
        value = trimmed(colon + 1);
        break;
    }
    fclose(f);
    return value;
}

// CPUID's vendor and brand strings, as this program sees them.
inline std::string cpuid_vendor() {
    unsigned a, b, c, d;
    if (!__get_cpuid(0, &a, &b, &c, &d)) return "";
    char v[13] = {};
    memcpy(v, &b, 4);
    memcpy(v + 4, &d, 4);
    memcpy(v + 8, &c, 4);
    return v;
}

inline std::string cpuid_brand() {
    if (__get_cpuid_max(0x80000000u, nullptr) < 0x80000004u) return "";
    char brand[49] = {};
    for (unsigned i = 0; i < 3; ++i) {
        unsigned r[4];
        __get_cpuid(0x80000002u + i, &r[0], &r[1], &r[2], &r[3]);
        memcpy(brand + 16 * i, r, 16);
    }
    return trimmed(brand);
}

}  // namespace detail

// Empty when this program runs natively; otherwise why it seems emulated.
inline std::string emulation() {
    const std::string os_vendor = detail::cpuinfo_field("vendor_id");
    if (os_vendor.empty()) return "the machine's processor (/proc/cpuinfo) is not an x86 processor";
    const std::string vendor = detail::cpuid_vendor(), os_model = detail::cpuinfo_field("model name");
    const std::string brand = detail::cpuid_brand();
    if (vendor != os_vendor || (!brand.empty() && !os_model.empty() && brand != os_model)) {
        return "this program sees processor \"" + vendor + " " + brand + "\", the machine has \"" + os_vendor + " " +
               os_model + "\"";
    }
    return "";
}

// One line for a benchmark's output when it runs emulated; returns whether it does.
inline bool warn_if_emulated() {
    const std::string why = emulation();
    if (why.empty()) return false;
    printf("EMULATED: 32-bit code runs under emulation (%s); these figures are no measure of speed\n", why.c_str());
    return true;
}

}  // namespace bench
