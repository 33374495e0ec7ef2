// The design data of the ikern_table design that its arithmetic depends on:
// the contents of its two tables, the step between the entries its two read
// ports take, the substitute addresses and the saturation values. The
// description puts them into the image, and the tests' reference model reads
// them from here. docs/designs/ikern_table.md gives the reasons.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace ikern_table {

constexpr int kEntries = 1025;  // one period of 1024 steps, and its closing entry
constexpr int kSteps = 1024;

// Table A holds a cosine and table B a sine over one period: entry i is
// round(2^15 * cos(2 pi i / 1024)), likewise with sin, limited to the 16-bit
// range (only +1 itself, at entries 0, 256 and 1024, needs the limit).
using Table = std::array<int16_t, kEntries>;

inline int16_t table_word(double unit_value) {
    const long scaled = std::lround(32768.0 * unit_value);
    return static_cast<int16_t>(scaled > INT16_MAX ? INT16_MAX : scaled);
}

inline Table cosine_table() {
    Table t{};
    for (int i = 0; i < kEntries; ++i) t[i] = table_word(std::cos(2.0 * std::numbers::pi * i / kSteps));
    return t;
}

inline Table sine_table() {
    Table t{};
    for (int i = 0; i < kEntries; ++i) t[i] = table_word(std::sin(2.0 * std::numbers::pi * i / kSteps));
    return t;
}

// Port 1 of each table reads this many entries after port 0: the next one,
// the far end of the step being interpolated.
constexpr uint32_t kPortStep = 1;

// An address above 1024 reads this entry instead, on either port of either
// table: the closing entry of the period.
constexpr uint16_t kSubstituteAddress = 1024;

// Saturation values: a coefficient beyond 16 bits, a product, sum or
// difference beyond 32 bits takes the limit on its side.
constexpr int32_t kCoefficientMax = INT16_MAX;
constexpr int32_t kCoefficientMin = INT16_MIN;
constexpr int32_t kResultMax = INT32_MAX;
constexpr int32_t kResultMin = INT32_MIN;

}  // namespace ikern_table
