// The members of the carry-chain, comparator and slice-wrapper blocks: one
// table each, read by the design descriptions and by the library code, so
// each member's shape and numbers are written once. Numbers are fkern_a's;
// frame/fkern_numbers.h maps them to the other builds by region.
#pragma once

#include <cstdint>

#include "fp_cores/blocks/blocks.h"

namespace velta::fp {

// How a process drives its target (zero delay each):
enum class Drive : uint8_t {
    Fast,           // qel_vhdl_schedule_transaction_signal_fast(slot, buffer, 0, n)
    Size1,          // qel_vhdl_schedule_transaction_signal_fast_size1(slot, buffer, 0)
    SetBack0,       // qel_vhdl_schedule_transaction_signal_fast_setback0(slot, buffer, n)
    SetBack0Size1,  // qel_vhdl_schedule_transaction_signal_fast_setback0_size1(slot, buffer)
    Aggregate,      // qel_vhdl_schedule_transaction_signal_slow_aggregate(slot, buffer, 0, 1, 0, 0)
};

// The texts of the pipeline units' flag string function: 4 characters for
// a set flag, 5 otherwise.
inline constexpr const char* kFlagTrue = "TRUE";
inline constexpr const char* kFlagFalse = "FALSE";

// ---- Carry chains -------------------------------------------------------------------

struct ChainSpec {
    Chain id;
    const char* unit;
    uint32_t stages;
    bool copy_form;     // bit copies, outputs from stage_out; else outputs from cell_out
    bool xor_cells;     // a carry-xor cell per stage, driving sum
    bool flip_flops;    // a flip-flop per stage registering the carries into cell_out
    int pipe;           // the selector of its latency-0 pipeline child, 0: none
    int length;         // its length function's number, 0: none
    const char* length_hash;
    Region region;
    int carry_in_copy;
    int bits[16];       // bit copies, stage 0 first (copy form)
    int result_copy;
    int top_copy;
    Drive result_drive;
    Drive top_drive;
};

inline constexpr ChainSpec kChains[] = {
    {Chain::Conversion4, "chain_conversion4", 4, true, false, false, 258, 257, "e6866937", Region::Conversion, 431,
     {440, 449, 458, 467}, 470, 471, Drive::SetBack0, Drive::SetBack0Size1},
    {Chain::AddSub7, "chain_addsub7", 7, true, false, false, 312, 311, "b51c32b3", Region::AddSub, 1191,
     {1200, 1209, 1218, 1227, 1236, 1245, 1254}, 1257, 1258, Drive::Fast, Drive::Size1},
    {Chain::AddSub1, "chain_addsub1", 1, true, true, false, 0, 0, "", Region::AddSub, 1271, {1282}, 1285, 1286,
     Drive::Size1, Drive::Size1},
    {Chain::Control4, "chain_control4", 4, false, false, true, 0, 0, "", Region::AddSub, 2125, {}, 2172, 2173,
     Drive::Fast, Drive::Size1},
    {Chain::Control9, "chain_control9", 9, true, true, false, 513, 512, "f438ca25", Region::AddSub, 2818,
     {2829, 2840, 2851, 2862, 2873, 2884, 2895, 2906, 2915}, 2918, 2919, Drive::Fast, Drive::Size1},
    {Chain::Compare16, "chain_compare16", 16, false, false, false, 0, 0, "", Region::AddSub, 2417, {}, 2560, 2561,
     Drive::Fast, Drive::Size1},
    {Chain::Lane8, "chain_lane8", 8, true, true, false, 857, 856, "145032fc", Region::Lane, 5769,
     {5780, 5791, 5802, 5813, 5824, 5835, 5846, 5857}, 5860, 5861, Drive::Fast, Drive::Fast},
    {Chain::Lane4, "chain_lane4", 4, true, false, false, 0, 0, "", Region::Lane, 5887, {5896, 5905, 5914, 5923},
     5926, 5927, Drive::Fast, Drive::Size1},
};

constexpr const ChainSpec& chain_spec(Chain c) { return kChains[static_cast<int>(c)]; }

// ---- Chunked constant comparators ---------------------------------------------------

struct ComparatorSpec {
    Comparator id;
    const char* unit;
    uint32_t width;    // W_in
    uint32_t chunk;    // w
    uint32_t chunks;   // M
    uint32_t extended; // L
    Region region;
    const char* hash;  // of the chunk width function
    int width_function;
    int sign_extend;
    Drive extend_drive;  // SetBack0 or Fast
    int chunk_processes[7];
};

inline constexpr ComparatorSpec kComparators[] = {
    {Comparator::Conversion, "cmp_conversion", 23, 6, 4, 24, Region::Conversion, "ea2f8fb6", 256, 418, Drive::SetBack0,
     {420, 422, 424, 426}},
    {Comparator::AddSubAlign, "cmp_addsub_align", 14, 2, 7, 14, Region::AddSub, "152ea33", 310, 1172, Drive::Fast,
     {1174, 1176, 1178, 1180, 1182, 1184, 1186}},
    {Comparator::Control, "cmp_control", 23, 6, 4, 24, Region::AddSub, "257780ad", 433, 2112, Drive::Fast,
     {2114, 2116, 2118, 2120}},
    {Comparator::Lane, "cmp_lane", 23, 6, 4, 24, Region::Lane, "e9dd8033", 858, 5874, Drive::Fast,
     {5876, 5878, 5880, 5882}},
};

constexpr const ComparatorSpec& comparator_spec(Comparator c) { return kComparators[static_cast<int>(c)]; }

// ---- Slice wrappers -------------------------------------------------------------------

struct SliceWrapperSpec {
    SliceWrapper id;
    const char* unit;
    int slice;  // the slice variant (primitives' SliceVariant, in its order)
    uint32_t a, b, c, d, result;  // operand widths before widening; the result window
    Region region;
    int control;      // ctl_ab := ctl_a and not ctl_b
    int first_widen;  // the four widenings, then the 13 clock-enable and 10 reset ties, consecutive
    int result_copy;
    const char* hash;  // of its six subprograms
    int first_subprogram;
    int pipe_a, pipe_c, pipe_d;  // delay wrappers carrying a, c, d inward (0: straight from the port)
    int pipe_b;
};

inline constexpr SliceWrapperSpec kSliceWrappers[] = {
    {SliceWrapper::AddSubFirst, "slice_wrapper_addsub1", 0, 24, 16, 48, 25, 40, Region::AddSub, 1380, 1409, 1576,
     "ce0e4dbf", 329, 343, 341, 347, 0},
    {SliceWrapper::AddSubSecond, "slice_wrapper_addsub2", 1, 24, 16, 48, 25, 35, Region::AddSub, 1900, 1929, 2096,
     "ce0e4dc1", 423, 343, 341, 347, 0},
    {SliceWrapper::LaneLow, "slice_wrapper_lane3", 2, 24, 17, 16, 25, 41, Region::Lane, 5325, 5354, 5515,
     "ce0e4dc3", 814, 0, 0, 0, 820},
    {SliceWrapper::LaneHigh, "slice_wrapper_lane4", 3, 24, 7, 48, 25, 31, Region::Lane, 5551, 5580, 5741,
     "ce0e4dc4", 843, 0, 0, 0, 0},
    {SliceWrapper::LaneAdder, "slice_wrapper_lane5", 4, 30, 18, 48, 25, 48, Region::Lane, 6224, 6253, 6414,
     "ce0e4dc5", 914, 920, 0, 0, 922},
};

constexpr const SliceWrapperSpec& slice_wrapper_spec(SliceWrapper w) { return kSliceWrappers[static_cast<int>(w)]; }

// The slice's thirteen clock-enable and ten reset inputs, in its declared
// order: ce_1 .. ce_13 and rst_1 .. rst_10 of the wrapper drive them.
inline constexpr const char* kSliceClockEnables[13] = {
    "ce_a1", "ce_a2", "ce_preadd", "ce_alu_mode", "ce_b1", "ce_b2", "ce_c",
    "ce_carry_in", "ce_ctrl", "ce_d", "ce_in_mode", "ce_product", "ce_result"};
inline constexpr const char* kSliceResets[10] = {"rst_a", "rst_carry", "rst_alu_mode", "rst_b", "rst_c",
                                                 "rst_ctrl", "rst_d", "rst_in_mode", "rst_product", "rst_result"};

// The clock-enable ties in process order: the tie each process drives
// (index into ce_1 .. ce_13) and its stage threshold K (0: never in use).
// Processes are numbered in statement order, which drives ce_4 before ce_3.
struct Tie {
    int index;
    int threshold;
    bool at_threshold;  // in use when min(L, K) = K; else when min(L, K) > 0
};
inline constexpr Tie kClockEnableTies[13] = {
    {0, 2, true}, {1, 2, false}, {3, 1, false}, {2, 1, false}, {4, 1, false}, {5, 2, true}, {6, 2, false},
    {7, 1, false}, {8, 1, false}, {9, 1, false}, {10, 1, false}, {11, 1, false}, {12, 0, false}};
inline constexpr Tie kResetTies[10] = {{0, 2, false}, {1, 1, false}, {2, 1, false}, {3, 1, false}, {4, 2, false},
                                       {5, 1, false}, {6, 1, false}, {7, 1, false}, {8, 1, false}, {9, 0, false}};

// The generic texts of the slice wrappers' string functions: what each
// gives for true and for false (the slice's setting strings).
struct SliceWrapperText {
    const char* what;
    const char* yes;
    const char* no;
};
inline constexpr SliceWrapperText kSliceWrapperTexts[] = {
    {"cascade", "CASCADE", "DIRECT"},           // 7 and 6 characters
    {"use_pattern_detect", "DETECT", "NO_DETECT"},  // 6 and 9
    {"sel_mask", "T", "BITS"},                  // 1 and 4
    {"use_mult", "PRODUCTS", "SKIP"},           // 8 and 4
};

// The register level of every slice wrapper of these designs: no stage in
// use, so every tie drives '0'.
inline constexpr int32_t kSliceRegisterLevel = 0;

}  // namespace velta::fp
