// The stored register patterns of the register-enable mask: one row per
// combination of operation, format, mode and usage level that has patterns,
// in the order the mask function tests them, each with one pattern per
// latency of its range. The design description writes the patterns from this
// table; the mask function finds them through it. Their contents are image
// values (docs/ip-packages.md gives the rule that makes them).
#pragma once

#include <cstdint>

namespace velta::ip::fp_config::mask {

// The rows, in table order.
enum Row : uint8_t {
    kAddMode2Single,     // codes 0, 1: mode 2, no slices, single precision
    kAddMode2Double,     //             mode 2, no slices, double precision
    kAddMode1Logic,      //             mode 1, no slices, fraction width 18 to 61
    kAddMode1Single,     //             mode 1, slices, generation > 0, single
    kAddMode1Double,     //             mode 1, slices, generation > 0, double
    kMulMode2Double,     // code 2: mode 2, class 1, usage 2, double
    kMulUsage1Single,    //         mode 1, class 1, usage 1, single
    kMulUsage2Narrow,    //         mode 1, class 1, usage 2, fraction width 18 to 24
    kMulUsage2Wide,      //         mode 1, class 1, usage 2, fraction width 52 to 58
    kMulUsage3Single,    //         mode 1, class 1, usage 3, single
    kMulUsage3Narrow,    //         mode 1, class 1, usage 3, not single, fraction width 18 to 24
    kMulUsage3Wide,      //         mode 1, class 1, usage 3, fraction width 42 to 51
    kMulClass3Usage1,    //         mode 1, class 3, usage 1
    kMulClass3Usage2,    //         mode 1, class 3, usage 2
    kMulClass3Usage3,    //         mode 1, class 3, usage 3
    kToFixed,            // code 5: full latency 6
    kFromFixed,          // code 6: operand width 9 to 32
    kCode7SingleUsage0,  // code 7, pattern select 1, patterns enabled: single, usage 0
    kCode7SingleUsage1,  //                                             single, usage 1
    kCode7SingleUsage2,  //                                             single, usage 2
    kCode7DoubleUsage0,  //                                             double, usage 0
    kCode7DoubleUsage1,  //                                             double, usage 1
    kCode7DoubleUsage2,  //                                             double, usage 2
    kRowCount
};

struct PatternRow {
    int32_t length;  // elements of each pattern
    int32_t first;   // the latencies that have a pattern
    int32_t last;
};

inline constexpr PatternRow kRows[kRowCount] = {
    {8, 4, 7},   {8, 4, 7},   {12, 7, 11}, {12, 0, 12}, {15, 0, 15}, {10, 5, 9},  {8, 6, 7},  {8, 5, 7},
    {18, 15, 17}, {6, 3, 5},  {9, 7, 8},   {19, 17, 18}, {15, 8, 14}, {15, 8, 14}, {16, 9, 15}, {6, 0, 5},
    {6, 0, 5},   {24, 0, 24}, {21, 0, 21}, {29, 0, 29}, {40, 0, 40}, {45, 0, 45}, {57, 0, 57},
};

constexpr int32_t pattern_count(Row row) { return kRows[row].last - kRows[row].first + 1; }

// All patterns lie back to back in one literal-pool entry, row by row, each
// row's patterns in ascending latency.
constexpr uint32_t row_offset(Row row) {
    uint32_t at = 0;
    for (int r = 0; r < row; ++r) at += static_cast<uint32_t>(pattern_count(Row(r)) * kRows[r].length);
    return at;
}

constexpr uint32_t pattern_offset(Row row, int32_t latency) {
    return row_offset(row) + static_cast<uint32_t>((latency - kRows[row].first) * kRows[row].length);
}

constexpr uint32_t kPatternBytes = row_offset(kRowCount);

constexpr int32_t total_patterns() {
    int32_t n = 0;
    for (int r = 0; r < kRowCount; ++r) n += pattern_count(Row(r));
    return n;
}
static_assert(total_patterns() == 317);

// Whether pipeline stage k of the pattern of `latency` registers in `row`
// holds a register: the registers are spread evenly over the pattern's
// stages, by the last stage in even rows and by the first stage in odd rows
// (so that neighbouring rows with patterns of one length differ).
constexpr bool pattern_register(Row row, int32_t latency, int32_t k) {
    const int32_t n = kRows[row].length;
    if (row % 2 == 0) return (k + 1) * latency / n > k * latency / n;
    auto ceil_div = [](int32_t a, int32_t b) { return (a + b - 1) / b; };
    return ceil_div((k + 1) * latency, n) > ceil_div(k * latency, n);
}

}  // namespace velta::ip::fp_config::mask
