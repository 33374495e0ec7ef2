// Records of the multiplier-generator configuration package, returned on the
// result stack and passed between its functions by address.
// Layout-independent, so that the design description and the tests can use
// them too. Fields are 32-bit integers unless stated.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velta::ip::mult_gen {

// The slice geometry of a family: {Wm, 18, Wm + 18, 48, 48}.
struct SliceRecord {
    int32_t wide;    // S0: the wide multiplier input, 25 or 27
    int32_t narrow;  // S1: 18
    int32_t sum;     // S2: Wm + 18
    int32_t acc;     // S3: 48
    int32_t out;     // S4: 48
    int32_t spare;   // keeps the initial constant
};
static_assert(sizeof(SliceRecord) == 24);

// Tiles along the first and second operand, the reduction flag, and T3,
// left at its initial constant.
struct TileRecord {
    int32_t t[4];
};
static_assert(sizeof(TileRecord) == 16);

// The operands in slice order: widths P0, P1, types P2, P3, and whether they
// were exchanged.
struct OrientedRecord {
    int32_t p[4];
    uint8_t exchange;  // 16
    uint8_t pad[3];
    int32_t spare;     // keeps the initial constant
};
static_assert(sizeof(OrientedRecord) == 24 && offsetof(OrientedRecord, exchange) == 16);

// O0, O1 (type P2), O2, O3 (type P3).
struct SegmentRecord {
    int32_t o[4];
};
static_assert(sizeof(SegmentRecord) == 16);

struct RemainderRecord {
    int32_t f[8];
};
static_assert(sizeof(RemainderRecord) == 32);

struct TwoRemainderRecord {
    int32_t f[14];
};
static_assert(sizeof(TwoRemainderRecord) == 56);

// A width pair (D0, D1), passed to the tile functions by address.
struct WidthPair {
    int32_t d[2];
};

}  // namespace velta::ip::mult_gen
