// Helpers of the tests of the floating-point configuration package's sizing
// and latency functions: literal-pool texts of this build, the frames of a
// few integer parameters, report checks.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "ip_packages/common.h"
#include "tests/ip_packages/fp_reference.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {

constexpr uint32_t kFpArea = layout::packages::fp_config;

// A floating-point format: its total width and its fraction width.
struct Format {
    int32_t w, fw;
};

// The characters of a literal-pool entry of this build's image.
inline std::string pool_string(uint32_t offset, uint32_t size) {
    return std::string(reinterpret_cast<const char*>(at(offset)), size);
}
#define POOL_STRING(name) ::velta::ip::test::pool_string(::layout::literals::name, ::layout::literal_size::name)

// A record constant of this build's literal pool.
template <class T>
T pool_record(uint32_t offset) {
    T t;
    memcpy(static_cast<void*>(&t), at(offset), sizeof t);
    return t;
}
#define POOL_RECORD(type, name) ::velta::ip::test::pool_record<type>(::layout::literals::name)

// A call of a function of N integers of the configuration package.
template <uint32_t N>
Outcome call_integers(const Sub& s, std::initializer_list<int32_t> args, bool boolean = false) {
    return call_integers<N>(s, kFpArea, args, boolean);
}

// The value of an INTEGER result; a call that gave none gives INT_MIN.
inline int32_t integer_of(const Outcome& out) {
    return out.value.empty() || out.fatal ? INT32_MIN : static_cast<int32_t>(std::stol(out.value));
}

// The texts of the reports a call made, in order.
inline std::vector<std::string> texts(const Outcome& out) {
    std::vector<std::string> t;
    for (const Report& r : out.reports) t.push_back(r.text);
    return t;
}

}  // namespace velta::ip::test
