// The compiled local functions of the ieee.std_logic_arith package body
// (the metavalue test of a vector, max, min, MAKE_BINARY, bitwise_eql,
// bitwise_neq) and the local maximum of ieee.std_logic_signed.
#pragma once

#include "frame/ieee/common.h"

namespace velta::ieee {

inline bool is_metavalue(uint8_t v) { return v == SL_U || v == SL_X || v == SL_Z || v == SL_W || v == SL_DC; }

// TRUE when some element of s is 'U', 'X', 'Z', 'W' or '-'.
inline uint8_t has_metavalue(uint8_t* frame) {
    auto* f = reinterpret_cast<MetavalueTestFrame*>(frame);
    f->length = f->s.range.length;
    f->alias = ascending(1, f->length);
    uint8_t found = 0;
    for_range(f->i, f->loop, f->alias, [&](int32_t i) {
        check_index(f->alias, i);
        found = is_metavalue(*element(f->s.data, f->alias, i)) ? 1 : 0;
        return found == 0;
    });
    return found;
}

// max: L when L >= R, else R (also std_logic_signed's maximum). min: L when L <= R.
inline int32_t arith_max(uint8_t* frame) {
    auto* f = reinterpret_cast<IntegerPairFrame*>(frame);
    return f->left >= f->right ? f->left : f->right;
}

inline int32_t arith_min(uint8_t* frame) {
    auto* f = reinterpret_cast<IntegerPairFrame*>(frame);
    return f->left <= f->right ? f->left : f->right;
}

// The warning of a metavalue in an arithmetic operand, from the function's
// own MAKE_BINARY block.
template <class Pool, PoolSlot Block>
void report_metavalue(const uint8_t* image) {
    qel_vhdl_report(reinterpret_cast<const char*>(pool_address<Pool, Block>(image) + kMakeBinaryTextAt),
                    static_cast<int32_t>(kMakeBinaryText.size()), SEV_WARNING);
}

// MAKE_BINARY(A : STD_ULOGIC): 'X' with a warning for a metavalue, else
// tbl_BINARY(A).
template <class Pool, PoolSlot Block>
uint8_t make_binary(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<MakeBinaryFrame*>(frame);
    f->one_bit = SL_U;
    if (pool_byte<Pool, Block>(image, kMakeBinaryMetavalueAt + f->a)) {
        report_metavalue<Pool, Block>(image);
        return SL_X;
    }
    return pool_byte<Pool, Block>(image, kMakeBinaryTableAt + f->a);
}

// MAKE_BINARY on a vector: tbl_BINARY of each element, in A's own range.
// At the first metavalue one warning is reported, the whole result becomes
// 'X' and the loop stops.
template <class Pool, PoolSlot Block>
void* make_binary_vector(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<MakeBinaryVectorFrame*>(frame);
    const Range& a = f->a.range;
    const int32_t n = a.length;
    Scratch scratch;
    f->result = {scratch.variable(n, SL_U), a};
    for_range(f->i, f->loop, f->result.range, [&](int32_t i) {
        check_index(a, i);
        uint8_t v = *element(f->a.data, a, i);
        check_ulogic_value(v);
        if (pool_byte<Pool, Block>(image, kMakeBinaryMetavalueAt + v)) {
            report_metavalue<Pool, Block>(image);
            uint8_t* xes = scratch.block(n, SL_X);
            qel_vhdl_array_compare_size(&f->result.range, &f->result.range, 1);
            memcpy(f->result.data, xes, n);
            return false;
        }
        check_index(a, i);
        v = *element(f->a.data, a, i);
        check_ulogic_value(v);
        uint8_t b = pool_byte<Pool, Block>(image, kMakeBinaryTableAt + v);
        store(f->result, i, b);
        return true;
    });
    return return_variable(f->result_range, f->result, n, scratch);
}

// bitwise_eql (Equal = true) and bitwise_neq: x and y compared element by
// element over x's range; y is indexed with x's index values.
template <bool Equal>
uint8_t bitwise_compare(uint8_t* frame) {
    auto* f = reinterpret_cast<BitwiseCompareFrame*>(frame);
    f->result = 0;
    bool differs = false;
    for_range(f->i, f->loop, f->x.range, [&](int32_t i) {
        check_index(f->x.range, i);
        uint8_t a = *element(f->x.data, f->x.range, i);
        check_index(f->y.range, i);
        uint8_t b = *element(f->y.data, f->y.range, i);
        differs = a != b;
        return !differs;
    });
    return Equal ? !differs : differs;
}

}  // namespace velta::ieee
