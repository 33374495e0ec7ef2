// The arithmetic constants of the ikern_small design. They are design data:
// the description puts them into the image, and the tests' reference model
// reads them from here. docs/designs/ikern_small.md gives the reasons.
#pragma once

#include <cstdint>

namespace ikern_small {

// p = b * kb / 2^15 rounded: kb is a 15-bit unsigned fraction, about 1/sqrt(2),
// odd so that every residue of the product modulo 2^15, ties included, occurs.
constexpr uint32_t kKb = 0x5A83;  // 23171
constexpr int32_t kKbBits = 15;

// out_q = kc - p - h, formed in 33 bits.
constexpr int64_t kKc = int64_t{1} << 24;
constexpr int32_t kKcBits = 33;

static_assert(kKb < (1u << kKbBits));
static_assert(kKc >= 0 && kKc < (int64_t{1} << (kKcBits - 1)));

}  // namespace ikern_small
