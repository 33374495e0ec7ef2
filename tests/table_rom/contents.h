// The two table ROM variants of the test design table_rom_bench: contents
// where every word differs from every other, and substitute addresses that
// differ per port and per variant.
#pragma once

#include <array>
#include <cstdint>

namespace table_rom_bench {

inline std::array<int16_t, 1025> words_a() {
    std::array<int16_t, 1025> w{};
    for (int i = 0; i < 1025; ++i) w[i] = static_cast<int16_t>(31 * i - 16000);
    return w;
}

inline std::array<int16_t, 1025> words_b() {
    std::array<int16_t, 1025> w{};
    for (int i = 0; i < 1025; ++i) w[i] = static_cast<int16_t>(-17 * i - 1);
    return w;
}

constexpr std::array<uint16_t, 2> kSubstituteA = {5, 1000};
constexpr std::array<uint16_t, 2> kSubstituteB = {1024, 0};

}  // namespace table_rom_bench
