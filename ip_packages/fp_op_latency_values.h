// The image values of the latency dispatcher and the mode-2 adder record:
// which operation-code vector each of the dispatcher's code constants D0 to
// D7 holds, and the mode-2 adder record's initial constant (reasons in
// docs/ip-packages.md).
#pragma once

#include <cstddef>
#include <cstdint>

#include "ip_packages/fp_config_records.h"

namespace velta::ip::fp_config {

// D0 .. D7, compared in this order with the operation-code vector: the index
// k of the vector Vk (the operation number mod 8) each one holds. D0, D1, D2
// and D4 are fixed (add/subtract and fused multiply-add, the second
// add/subtract flag, multiply, and the operations of number 7 or more);
// D3 = V3 routes flag 4, D5 = V6 flag 7 (fixed to float), D6 = V5 flag 8
// (float to fixed) and D7 = V4 flag 6.
inline constexpr uint32_t kDispatchCodes[8] = {0, 1, 2, 3, 7, 6, 5, 4};

// The mode-2 adder record: 30 words, the adder-stage record in words 20 to
// 27, the latency in word 18.
struct Mode2Adder {
    int32_t word[20];   // 0 .. 19
    AdderStage adder;   // words 20 .. 27
    int32_t tail[2];    // words 28, 29
};
static_assert(sizeof(Mode2Adder) == 120 && offsetof(Mode2Adder, adder) == 80);

constexpr uint32_t kMode2LatencyWord = 18;

// Its initial constant is all 0, as every record constant of the package
// starts: the words the builder leaves (12, 13, 14, 16, 19, 28, 29) read 0.
constexpr int32_t kMode2InitialWord = 0;

}  // namespace velta::ip::fp_config
