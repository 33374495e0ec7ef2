// The records that the sizing and latency functions of the floating-point
// configuration package build, return and pass between them: normaliser and
// shifter, square-root width record, multiplier configuration and multiply
// latency record, logarithm iteration record, exponential fixed-point
// formats, constants and width records, accumulator segment record.
// Layout-independent, so that the design description and the tests use
// them too. Every record lies in the image exactly as declared here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ip_packages/fp_config_records.h"

namespace velta::ip::fp_config {

// ---- Normaliser and shifter -----------------------------------------------------------

struct Normaliser {
    int32_t first_stages;
    int32_t extra_bits;
    int32_t extra_stages;
    int32_t step;
};
static_assert(sizeof(Normaliser) == 16);

constexpr uint32_t kStageMapLength = 200;

struct Shifter {
    int32_t data_width;
    int32_t distance_1;
    int32_t distance_2;
    int32_t distance_bits_2;
    int32_t distance_bits_1;
    int32_t levels_a;
    int32_t levels_b;
    int32_t levels_extra;
    int32_t bits_extra;
    int32_t levels;
    uint8_t stage_map[kStageMapLength];  // 40: one byte per stage
};
static_assert(sizeof(Shifter) == 240 && offsetof(Shifter, stage_map) == 40);

// ---- Reciprocal square root ---------------------------------------------------------------

// The widths of one multiplier: first operand, second operand, product.
struct MultiplierWidths {
    int32_t first;
    int32_t second;
    int32_t product;
};

constexpr uint32_t kSqrtMultipliers = 11;

struct SqrtWidths {
    MultiplierWidths multiplier[kSqrtMultipliers];
    int32_t spare;  // the 34th word, never written
};
static_assert(sizeof(SqrtWidths) == 136);

// ---- Multiplier configuration and multiply latency ------------------------------------------

struct MultiplierConfig {
    uint8_t structure;    // 0: structure code 0 .. 5
    int32_t xmult_type;   // 4
    uint8_t uses_dsp;     // 8
    int32_t stages;       // 12
    uint8_t logic_split;  // 16
    uint8_t slice_split;  // 17
    uint32_t spare;       // 20, never written
};
static_assert(sizeof(MultiplierConfig) == 24);
static_assert(offsetof(MultiplierConfig, stages) == 12 && offsetof(MultiplierConfig, slice_split) == 17);

struct MultiplyLatency {
    int32_t total;               // 0
    uint32_t unwritten;          // 4
    MultiplierConfig multiplier; // 8
    int32_t product_stages;      // 32
    int32_t fixed_stages;        // 36
    AdderStage adder;            // 40
};
static_assert(sizeof(MultiplyLatency) == 72);
static_assert(offsetof(MultiplyLatency, product_stages) == 32 && offsetof(MultiplyLatency, adder) == 40);

// ---- Logarithm -----------------------------------------------------------------------------

// The alpha vector, array (0 to 8) of INTEGER.
constexpr int32_t kAlphaLength = 9;
constexpr uint32_t kAlphaBytes = kAlphaLength * 4;

// The stage-width vector, array (0 to 7) of INTEGER.
constexpr int32_t kStageWidthLength = 8;
constexpr uint32_t kStageWidthBytes = kStageWidthLength * 4;

// One range-reduction iteration's positions and widths.
struct Iteration {
    int32_t zw_next;
    int32_t alpha;
    int32_t zw_tail;
    int32_t headroom;
    int32_t az_width;
    int32_t sum_width;
    int32_t add_width;
    int32_t lead;
    int32_t zw;
    int32_t az_lsb;
    int32_t sum_end;
    int32_t sum_lsb;
    int32_t z_lsb;
    int32_t tail_aligned;
    int32_t align_lsb;
    int32_t az_aligned;
    int32_t az_trim;
    int32_t guard_trim;
    int32_t sum_trim;
    int32_t spare;  // never written
};
static_assert(sizeof(Iteration) == 80);

// The iteration table, array (1 to 8) of iteration records.
constexpr int32_t kIterationCount = 8;
struct IterationTable {
    Iteration record[kIterationCount];  // record i at index i - 1
};
static_assert(sizeof(IterationTable) == 640);

// ---- Exponential and accumulator --------------------------------------------------------------

// A fixed-point format; all formats of one record share one binary point.
struct FixedFormat {
    int32_t int_bits;
    int32_t frac_bits;
    int32_t width;
    int32_t msb;
    int32_t lsb;
    int32_t spare;  // never written
};
static_assert(sizeof(FixedFormat) == 24);

constexpr uint32_t kExpFormats = 17;

struct ExpConstants {
    int32_t exp_width;
    int32_t frac_width;  // stored fraction bits, without the hidden bit
    int32_t a_bits;
    int32_t guard_bits;
    FixedFormat formats[kExpFormats];
    int32_t max_frac;
    int32_t spare;  // never written
};
static_assert(sizeof(ExpConstants) == 432);

// The exponential width record: positions 0 to 47, one word each; positions
// 9, 15 and 19 are one-byte enumeration fields in their word's first byte,
// and position 47 is never written.
constexpr uint32_t kExpWidthPositions = 48;
struct ExpWidths {
    int32_t p[kExpWidthPositions];
};
static_assert(sizeof(ExpWidths) == 192);

// The exponential's stage-latency vector, array (0 to 12) of INTEGER.
constexpr int32_t kExpStageLength = 13;
constexpr uint32_t kExpStageBytes = kExpStageLength * 4;

constexpr uint32_t kSegmentFormats = 4;

struct Segments {
    int32_t segments;
    int32_t segment_width;
    int32_t segment_delay;
    int32_t extra_segments;
    FixedFormat formats[kSegmentFormats];
    int32_t max_frac;
    int32_t spare;  // never written
};
static_assert(sizeof(Segments) == 120);

// The accumulator's stage-latency vector, array (0 to 6) of INTEGER.
constexpr int32_t kAccStageLength = 7;
constexpr uint32_t kAccStageBytes = kAccStageLength * 4;

}  // namespace velta::ip::fp_config
