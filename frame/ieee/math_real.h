// The compiled local functions of the ieee.math_real package body:
// POWER_OF_2_SERIES, the binary exponent of a REAL and the scaling of a REAL
// by a power of two.
#pragma once

#include <cstring>

#include "frame/ieee/common.h"

namespace velta::ieee {

inline uint64_t real_bits(double x) {
    uint64_t b;
    memcpy(&b, &x, sizeof b);
    return b;
}

inline double real_from_bits(uint64_t b) {
    double x;
    memcpy(&x, &b, sizeof x);
    return x;
}

// POWER_OF_2_SERIES: V(I) for I in 0 to NUMBER_OF_VALUES starts at
// INITIAL_VALUE and halves after every I that D does not list.
inline void* power_of_2_series(uint8_t* frame) {
    auto* f = reinterpret_cast<PowerSeriesFrame*>(frame);
    const int32_t count = f->number_of_values + 1;
    const uint32_t bytes = static_cast<uint32_t>(count) * sizeof(double);
    const uint64_t real_left = real_bits(kRealLeft);
    Scratch scratch;
    // V starts at REAL'LEFT in every element.
    scratch.aligned += qel_align(bytes);
    auto* init = static_cast<uint8_t*>(qel_spushz(bytes));
    qel_memset_double(init, static_cast<uint32_t>(real_left), static_cast<uint32_t>(real_left >> 32), count);
    auto* v = static_cast<uint8_t*>(qel_spush(bytes));
    memcpy(v, init, bytes);
    f->v = {v, ascending(0, count)};
    f->temp = f->initial_value;
    f->flag = 1;
    for_range(f->i, f->i_loop, f->v.range, [&](int32_t i) {
        check_index(f->v.range, i);
        memcpy(element(f->v.data, f->v.range, i, sizeof(double)), &f->temp, sizeof(double));
        for_range(f->p, f->p_loop, f->d.range, [&](int32_t p) {
            check_index(f->d.range, p);
            int32_t listed;
            memcpy(&listed, element(f->d.data, f->d.range, p, sizeof(int32_t)), sizeof listed);
            if (listed == i) {
                f->flag = 0;
                return false;
            }
            return true;
        });
        if (f->flag) f->temp = f->temp / 2.0;
        f->flag = 1;
        return true;
    });
    return return_variable(f->result_range, f->v, bytes, scratch);
}

// The binary exponent floor(log2 |X|) of a finite nonzero X, found by
// halving or doubling |X| into [1, 2). 0.0 and 1.0 give 0, and so does a NaN
// (no comparison holds for it). An infinite X, which halving never brings
// below 2.0, gives INTEGER'HIGH: more than the exponent of any finite REAL.
inline int32_t binary_exponent(uint8_t* frame) {
    auto* f = reinterpret_cast<BinaryExponentFrame*>(frame);
    constexpr uint64_t kSignBit = uint64_t{1} << 63;
    constexpr uint64_t kInfinityBits = uint64_t{0x7FF} << 52;
    f->n = 0;
    f->y = real_from_bits(real_bits(f->x) & ~kSignBit);
    if (f->y == 1.0 || f->y == 0.0) return 0;
    if (real_bits(f->y) == kInfinityBits) return INT32_MAX;
    if (f->y > 1.0) {
        while (f->y >= 2.0) {
            f->y = f->y / 2.0;
            f->n = f->n + 1;
        }
    } else {
        while (f->y < 1.0) {
            f->y = f->y + f->y;
            f->n = f->n - 1;
        }
    }
    return f->n;
}

// X scaled by 2.0 ** N, the power from the kernel's REAL exponentiation.
inline double scale_by_power_of_2(uint8_t* frame) {
    auto* f = reinterpret_cast<ScaleFrame*>(frame);
    const uint64_t two = real_bits(2.0);
    return f->x * qel_vhdl_pow_double(static_cast<uint32_t>(two), static_cast<uint32_t>(two >> 32), f->n);
}

}  // namespace velta::ieee
