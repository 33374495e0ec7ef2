// The multiplier-generator configuration package brannock_v12_0_p_7e864581:
// slice geometry, tiling of an operand pair onto slices in 17-bit steps,
// the widths left over, analysis of a constant coefficient given as a string
// of '0' and '1', adder-tree depths and the multiplier latency. Its package
// area is layout::packages::mult_gen; fkern_c numbers every export one lower.
#pragma once

#include "ip_packages/common.h"
#include "ip_packages/mult_gen_records.h"

#define MULT_GEN_SUB(ab, c) VELTA_IP_NAME(brannock_v12_0_p_7e864581_sub_, ab, c)

#define MULT_GEN_CEIL_LOG2 MULT_GEN_SUB(75, 74)          // (n)
#define MULT_GEN_TILE_RECORD MULT_GEN_SUB(76, 75)        // (family, d) return tile record
#define MULT_GEN_TERM_NUMBER MULT_GEN_SUB(77, 76)        // func_term_number (a, b, c)
#define MULT_GEN_ADDER_DEPTH MULT_GEN_SUB(78, 77)        // ternary adder depth (n)
#define MULT_GEN_LATENCY MULT_GEN_SUB(79, 78)            // the latency function
#define MULT_GEN_ORIENTED MULT_GEN_SUB(80, 79)           // (family, Wx, Wy, Tx, Ty, M) return oriented record
#define MULT_GEN_FIRST_TILES MULT_GEN_SUB(81, 80)        // (family, d)
#define MULT_GEN_SECOND_TILES MULT_GEN_SUB(82, 81)       // (d)
#define MULT_GEN_FIRST_SLICES MULT_GEN_SUB(83, 82)       // (family, oriented record)
#define MULT_GEN_SECOND_SLICES MULT_GEN_SUB(84, 83)      // (family, oriented record)
#define MULT_GEN_OVERFLOW MULT_GEN_SUB(85, 84)           // (family, C1, C2, oriented, slice)
#define MULT_GEN_SEGMENT MULT_GEN_SUB(86, 85)            // (family, C1, C2, oriented, overflow, slice)
#define MULT_GEN_REMAINDER MULT_GEN_SUB(87, 86)          // (oriented, O0 .. O3, overflow, slice)
#define MULT_GEN_TWO_REMAINDER MULT_GEN_SUB(88, 87)      // (oriented, O0 .. O3, overflow)
#define MULT_GEN_FAB_LATENCY MULT_GEN_SUB(89, 88)        // fab_mult_full_pipe_lat (a, b)
#define MULT_GEN_TRAILING_NON_ONE MULT_GEN_SUB(90, 89)   // (s, type, construction)
#define MULT_GEN_LEADING_DIGITS MULT_GEN_SUB(91, 90)     // (s, type, construction)
#define MULT_GEN_ALL_ZERO MULT_GEN_SUB(92, 91)           // (s, count) return BOOLEAN
#define MULT_GEN_POWER_OF_TWO MULT_GEN_SUB(93, 92)       // (s, type, construction) return BOOLEAN
#define MULT_GEN_CONSTANT_RESIZE MULT_GEN_SUB(94, 93)    // (s, width, type, length) return string
#define MULT_GEN_BITS_TO_REP MULT_GEN_SUB(95, 94)        // bitstorep_string (s, type)
#define MULT_GEN_TRAILING_ZEROS MULT_GEN_SUB(96, 95)     // (s, enable)
#define MULT_GEN_INPUT_WIDTH MULT_GEN_SUB(97, 96)        // calc_a_input_width (w, x, k, y)
#define MULT_GEN_NUM_PPS MULT_GEN_SUB(98, 97)            // calc_num_pps (a, b)
#define MULT_GEN_MAX_OF MULT_GEN_SUB(99, 98)             // brannock_max_of (a, b)
#define MULT_GEN_SELECT_VAL MULT_GEN_SUB(100, 99)        // select_val (a, b, sel)
#define MULT_GEN_WIDTH_SELECT MULT_GEN_SUB(101, 100)     // (s, width, type, use_width)
#define MULT_GEN_SLICE_RECORD MULT_GEN_SUB(102, 101)     // (family) return slice record

namespace velta::ip::mult_gen {

// Operand types and multiplier constructions.
constexpr int32_t kSigned = 0;
constexpr int32_t kUnsigned = 1;
constexpr int32_t kFabric = 0;
constexpr int32_t kSliceBased = 1;
constexpr int32_t kConstantCoefficient = 2;

// The narrow multiplier input of the slice, and the step of every further tile.
constexpr int32_t kNarrowWidth = 18;
constexpr int32_t kTileStep = 17;

// ---- Frame records --------------------------------------------------------------------

// Tile record and first-operand tile count: the family, and the address of
// the width pair.
struct TileFrame {
    FrameHead head;
    Array family;          // 0x2C
    const WidthPair* d;    // 0x40
};
static_assert(offsetof(TileFrame, d) == 0x40);

struct SecondTilesFrame {
    FrameHead head;
    const WidthPair* d;  // 0x2C
};
static_assert(offsetof(SecondTilesFrame, d) == 0x2C);

struct OrientedFrame {
    FrameHead head;
    Array family;          // 0x2C
    int32_t wx;            // 0x40
    int32_t wy;            // 0x44
    int32_t tx;            // 0x48
    int32_t ty;            // 0x4C
    const int32_t* m;      // 0x50: the minimum widths M0, M1
};
static_assert(offsetof(OrientedFrame, wx) == 0x40 && offsetof(OrientedFrame, ty) == 0x4C);
static_assert(offsetof(OrientedFrame, m) == 0x50);

// A constant-coefficient string and up to two integers: bitstorep_string
// (type), leading-digit count (type, construction), trailing-zero count
// (enable), power-of-two test (type, construction), all-zero test (count),
// trailing non-one count (type, construction).
struct ConstantFrame {
    FrameHead head;
    Array s;    // 0x2C
    int32_t a;  // 0x40
    int32_t b;  // 0x44
};
static_assert(offsetof(ConstantFrame, a) == 0x40 && offsetof(ConstantFrame, b) == 0x44);

struct WidthSelectFrame {
    FrameHead head;
    Array s;            // 0x2C
    int32_t width;      // 0x40
    int32_t type;       // 0x44
    uint8_t use_width;  // 0x48
};
static_assert(offsetof(WidthSelectFrame, use_width) == 0x48);

struct SelectFrame {
    FrameHead head;
    int32_t a;    // 0x2C
    int32_t b;    // 0x30
    uint8_t sel;  // 0x34
};
static_assert(offsetof(SelectFrame, sel) == 0x34);

// First and second slice count.
struct SliceCountFrame {
    FrameHead head;
    Array family;                   // 0x2C
    const OrientedRecord* oriented; // 0x40
};
static_assert(offsetof(SliceCountFrame, oriented) == 0x40);

struct OverflowFrame {
    FrameHead head;
    Array family;                    // 0x2C
    int32_t c1;                      // 0x40
    int32_t c2;                      // 0x44
    const OrientedRecord* oriented;  // 0x48
    const SliceRecord* slice;        // 0x4C
};
static_assert(offsetof(OverflowFrame, oriented) == 0x48 && offsetof(OverflowFrame, slice) == 0x4C);

struct SegmentFrame {
    FrameHead head;
    Array family;                    // 0x2C
    int32_t c1;                      // 0x40
    int32_t c2;                      // 0x44
    const OrientedRecord* oriented;  // 0x48
    int32_t overflow;                // 0x4C, not read
    const SliceRecord* slice;        // 0x50
};
static_assert(offsetof(SegmentFrame, overflow) == 0x4C && offsetof(SegmentFrame, slice) == 0x50);

// Remainder record (with the slice record) and two-remainder record.
struct RemainderFrame {
    FrameHead head;
    const OrientedRecord* oriented;  // 0x2C
    int32_t o[4];                    // 0x30 .. 0x3C: the segment record's fields
    int32_t overflow;                // 0x40
    const SliceRecord* slice;        // 0x44: remainder record only
};
static_assert(offsetof(RemainderFrame, o) == 0x30 && offsetof(RemainderFrame, overflow) == 0x40);
static_assert(offsetof(RemainderFrame, slice) == 0x44);

struct ResizeFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    Array s;             // 0x3C
    int32_t width;       // 0x50, not read
    int32_t type;        // 0x54
    int32_t length;      // 0x58
    Array result;        // the result variable (1 to length)
};
static_assert(offsetof(ResizeFrame, s) == 0x3C && offsetof(ResizeFrame, type) == 0x54);
static_assert(offsetof(ResizeFrame, length) == 0x58);

struct LatencyFrame {
    FrameHead head;
    Array family;          // 0x2C
    int32_t wx;            // 0x40
    int32_t tx;            // 0x44
    int32_t wy;            // 0x48
    int32_t ty;            // 0x4C
    int32_t construction;  // 0x50: 0 fabric, 1 slice-based, 2 constant coefficient
    int32_t option;        // 0x54
    int32_t implementation;  // 0x58: of a constant-coefficient multiplier
    Array constant;        // 0x5C: the coefficient, '0' and '1' characters
    int32_t reserved;      // 0x70: passed by callers, not read
};
static_assert(offsetof(LatencyFrame, wx) == 0x40 && offsetof(LatencyFrame, ty) == 0x4C);
static_assert(offsetof(LatencyFrame, construction) == 0x50 && offsetof(LatencyFrame, implementation) == 0x58);
static_assert(offsetof(LatencyFrame, constant) == 0x5C && offsetof(LatencyFrame, reserved) == 0x70);

}  // namespace velta::ip::mult_gen

VELTA_IP_FUNCTION(int32_t, MULT_GEN_CEIL_LOG2);
VELTA_IP_FUNCTION(void*, MULT_GEN_TILE_RECORD);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_TERM_NUMBER);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_ADDER_DEPTH);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_LATENCY);
VELTA_IP_FUNCTION(void*, MULT_GEN_ORIENTED);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_FIRST_TILES);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_SECOND_TILES);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_FIRST_SLICES);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_SECOND_SLICES);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_OVERFLOW);
VELTA_IP_FUNCTION(void*, MULT_GEN_SEGMENT);
VELTA_IP_FUNCTION(void*, MULT_GEN_REMAINDER);
VELTA_IP_FUNCTION(void*, MULT_GEN_TWO_REMAINDER);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_FAB_LATENCY);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_TRAILING_NON_ONE);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_LEADING_DIGITS);
VELTA_IP_FUNCTION(uint8_t, MULT_GEN_ALL_ZERO);
VELTA_IP_FUNCTION(uint8_t, MULT_GEN_POWER_OF_TWO);
VELTA_IP_FUNCTION(void*, MULT_GEN_CONSTANT_RESIZE);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_BITS_TO_REP);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_TRAILING_ZEROS);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_INPUT_WIDTH);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_NUM_PPS);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_MAX_OF);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_SELECT_VAL);
VELTA_IP_FUNCTION(int32_t, MULT_GEN_WIDTH_SELECT);
VELTA_IP_FUNCTION(void*, MULT_GEN_SLICE_RECORD);
