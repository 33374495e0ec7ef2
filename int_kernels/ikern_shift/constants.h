// The arithmetic constants of the ikern_shift design. They are design data:
// the description puts them into the image, and the tests' reference model
// reads them from here. docs/designs/ikern_shift.md gives the reasons.
#pragma once

#include <cstdint>

namespace ikern_shift {

// a is shifted left by s before the subtractions: a * 8 while |a| < 2^28,
// and bits lost beyond that. s is the 31-element constant K31, read as the
// natural '0' & K31.
constexpr uint32_t kShift = 3;
constexpr int32_t kShiftBits = 31;

// out_v = v * kv / 2^28 rounded: kv is a 29-element unsigned constant, about
// 2^28 / sqrt(2), odd, and below 2^28 so that the signed product of the
// 33-bit v and '0' & kv never leaves the 61 elements the multiplier keeps.
constexpr uint32_t kKv = 0x0B504F33;  // 189812531
constexpr int32_t kKvBits = 29;

// out_w = w * kw / 2^32 rounded: kw is a 31-element unsigned constant, about
// 2^32 / 3, and even, so that bit 0 of the product (which the sticky test
// leaves out) is always '0'. With 31 elements the 66-element product of the
// 34-bit w and '0' & kw fits the 65 elements it is resized to.
constexpr uint32_t kKw = 0x55555556;  // 1431655766
constexpr int32_t kKwBits = 31;

static_assert(kShift < (1u << kShiftBits));
static_assert(kKv < (1u << (kKvBits - 1)));
static_assert(kKw < (1u << kKwBits) && kKw % 2 == 0);

}  // namespace ikern_shift
