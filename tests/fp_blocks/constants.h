// The constants the test design fp_blocks gives its comparators, shared by
// the description and the tests: each has its top two elements equal, so a
// 23-element input that sign-extends into the top chunk can match it.
#pragma once

#include <string>

#include "fp_cores/blocks/block_tables.h"
#include "kernel/design/description.h"

namespace fp_blocks_test {

inline std::string comparator_constant_text(velta::fp::Comparator c) {
    switch (c) {
        case velta::fp::Comparator::Conversion: return "110100111000011110001011";
        case velta::fp::Comparator::AddSubAlign: return "10010111000110";
        case velta::fp::Comparator::Control: return "001011100110101011100001";
        case velta::fp::Comparator::Lane: return "111111000000111111000000";
    }
    return "";
}

inline velta::design::Bytes comparator_constant(velta::fp::Comparator c) {
    return velta::design::sl(comparator_constant_text(c));
}

}  // namespace fp_blocks_test
