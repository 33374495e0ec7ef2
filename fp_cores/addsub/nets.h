// The numbered nets of the add/subtract core: every net of a core that the
// library updates through a generated function, by its number in fkern_a's
// first core. The second core's numbers are the first's + 1337, its core
// clock's + 1338; fkern_b and fkern_c number every core net two and three
// lower (frame/fkern_numbers.h).
#pragma once

#include <cstdint>

#include <string>

#include "fp_cores/addsub/addsub.h"

namespace velta::fp::addsub {

inline constexpr int kCoreClock = 780;
inline constexpr int kSliceClock1 = 1182;
inline constexpr int kSliceClock2 = 1576;

// The number of the first core's net n (fkern_a) for core `position` of `build`.
inline uint32_t net_number(Variant build, int position, int n) {
    int m = n;
    if (position == 2) m += n == kCoreClock ? 1338 : 1337;
    return static_cast<uint32_t>(fkern::core_net_number(build, m));
}

// Declares the generated update functions of core `core` (the outer
// unit's instance name), at `position` of `build`.
void declare_net_functions(design::Design& d, Variant build, int position, const std::string& core);

}  // namespace velta::fp::addsub
