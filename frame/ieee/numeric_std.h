// The compiled local functions of the ieee.numeric_std package body: max,
// min, ADD_UNSIGNED / ADD_SIGNED, XSLL, XSRA and the four comparisons.
#pragma once

#include "frame/ieee/common.h"

namespace velta::ieee {

// max: RIGHT when LEFT < RIGHT, else LEFT.
inline int32_t numeric_max(uint8_t* frame) {
    auto* f = reinterpret_cast<IntegerPairFrame*>(frame);
    return f->left < f->right ? f->right : f->left;
}

// min: RIGHT when RIGHT < LEFT, else LEFT.
inline int32_t numeric_min(uint8_t* frame) {
    auto* f = reinterpret_cast<IntegerPairFrame*>(frame);
    return f->right < f->left ? f->right : f->left;
}

// ADD_UNSIGNED and ADD_SIGNED (one code): a ripple-carry sum of two vectors
// of equal length with carry-in C, through the std_ulogic and, or and xor
// tables. XL and XR view L and R as (L_LEFT downto 0); R's length is checked
// against that alias like any alias of an unconstrained actual, so an R of
// another length stops in the kernel's check instead of being read beyond
// its end.
template <class Pool>
void* add_vectors(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<AddFrame*>(frame);
    const int32_t n = f->l.range.length;
    f->l_left = n - 1;
    f->xl = descending(f->l_left, n);
    f->xr = descending(f->l_left, n);
    qel_vhdl_array_compare_size(&f->xr, &f->r.range, 1);
    Scratch scratch;
    f->result = {scratch.variable(n, SL_U), descending(f->l_left, n)};
    f->cbit = f->c;
    for_range(f->i, f->loop, ascending(0, n), [&](int32_t i) {
        check_index(f->xl, i);
        uint8_t xl = *element(f->l.data, f->xl, i);
        check_index(f->xr, i);
        uint8_t xr = *element(f->r.data, f->xr, i);
        uint8_t sum = table2<Pool, PoolSlot::Xor>(image, table2<Pool, PoolSlot::Xor>(image, f->cbit, xl), xr);
        store(f->result, i, sum);
        uint8_t carry_l = table2<Pool, PoolSlot::And>(image, f->cbit, xl);
        uint8_t carry_r = table2<Pool, PoolSlot::And>(image, f->cbit, xr);
        uint8_t both = table2<Pool, PoolSlot::And>(image, xl, xr);
        f->cbit = table2<Pool, PoolSlot::Or>(image, table2<Pool, PoolSlot::Or>(image, carry_l, carry_r), both);
        return true;
    });
    return return_variable(f->result_range, f->result, n, scratch);
}

// XSLL and XSRA begin alike: ARG_L, the alias XARG (ARG_L downto 0) of ARG
// and the variable RESULT (ARG_L downto 0), every element `fill`.
inline void begin_shift(ShiftFrame* f, Scratch& scratch, uint8_t fill) {
    const int32_t n = f->arg.range.length;
    f->arg_l = n - 1;
    f->xarg = descending(f->arg_l, n);
    f->result = {scratch.variable(n, fill), descending(f->arg_l, n)};
}

// RESULT(target) := XARG(source), both descending slices.
inline void assign_from_xarg(ShiftFrame* f, const Range& target, const Range& source) {
    check_slice(f->result.range, target.left, target.right, -1);
    check_slice(f->xarg, source.left, source.right, -1);
    qel_vhdl_array_compare_size(&target, &source, 1);
    memcpy(element(f->result.data, f->result.range, target.left), element(f->arg.data, f->xarg, source.left),
           source.length);
}

// XSLL: ARG shifted towards its left end by COUNT, filled with '0'.
inline void* shift_left_logical(uint8_t* frame) {
    auto* f = reinterpret_cast<ShiftFrame*>(frame);
    const int32_t n = f->arg.range.length;
    Scratch scratch;
    begin_shift(f, scratch, SL_0);
    if (f->count <= f->arg_l) {
        // RESULT(ARG_L downto COUNT) := XARG(ARG_L - COUNT downto 0)
        assign_from_xarg(f, slice_range(f->arg_l, f->count, -1), slice_range(f->arg_l - f->count, 0, -1));
    }
    return return_variable(f->result_range, f->result, n, scratch);
}

// XSRA: ARG shifted towards its right end by COUNT (at most ARG_L),
// filled with copies of its leftmost element. A vector of at most one
// element, or a COUNT of 0, comes back unchanged with its own range.
inline void* shift_right_arithmetic(uint8_t* frame) {
    auto* f = reinterpret_cast<ShiftFrame*>(frame);
    const int32_t n = f->arg.range.length;
    Scratch scratch;
    begin_shift(f, scratch, SL_U);
    f->xcount = f->count;
    void* out;
    if (n <= 1 || f->xcount == 0) {
        out = return_array(f->result_range, f->arg.range, f->arg.data, n);
    } else {
        if (f->xcount > f->arg_l) f->xcount = f->arg_l;
        // RESULT(ARG_L - XCOUNT downto 0) := XARG(ARG_L downto XCOUNT)
        assign_from_xarg(f, slice_range(f->arg_l - f->xcount, 0, -1), slice_range(f->arg_l, f->xcount, -1));
        // RESULT(ARG_L downto ARG_L - XCOUNT + 1) := (others => XARG(ARG_L))
        check_index(f->xarg, f->arg_l);
        uint8_t sign = *element(f->arg.data, f->xarg, f->arg_l);
        uint8_t* fill = scratch.block(f->xcount, sign);
        Range high_target = slice_range(f->arg_l, f->arg_l - f->xcount + 1, -1);
        Range fill_range = descending(f->xcount - 1, f->xcount);
        check_slice(f->result.range, high_target.left, high_target.right, -1);
        qel_vhdl_array_compare_size(&high_target, &fill_range, 1);
        memcpy(element(f->result.data, f->result.range, high_target.left), fill, f->xcount);
        out = return_array(f->result_range, f->result.range, f->result.data, n);
    }
    scratch.release_blocks();
    qel_spop(n);
    return out;
}

// UNSIGNED_LESS and UNSIGNED_LESS_OR_EQUAL: the predefined lexicographic
// order of the std_ulogic positions.
inline uint8_t unsigned_less(uint8_t* frame) {
    auto* f = reinterpret_cast<CompareFrame*>(frame);
    return qel_vhdl_array_compare_sthan(f->l.data, f->r.data, f->l.range.length, f->r.range.length, 1);
}

inline uint8_t unsigned_less_or_equal(uint8_t* frame) {
    auto* f = reinterpret_cast<CompareFrame*>(frame);
    return qel_vhdl_array_compare_sequal(f->l.data, f->r.data, f->l.range.length, f->r.range.length, 1);
}

// SIGNED_LESS and SIGNED_LESS_OR_EQUAL: both operands copied into
// (0 to length - 1), their sign elements inverted through the not table,
// then compared as the unsigned versions. The sign element is index-checked
// so that a null operand stops in the kernel's check rather than writing
// into an empty block.
template <class Pool, bool OrEqual>
uint8_t signed_compare(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<SignedCompareFrame*>(frame);
    const int32_t nl = f->l.range.length;
    const int32_t nr = f->r.range.length;
    Scratch scratch;
    f->intern_l = {scratch.variable(nl, SL_U), ascending(0, nl)};
    f->intern_r = {scratch.variable(nr, SL_U), ascending(0, nr)};
    qel_vhdl_array_compare_size(&f->intern_l.range, &f->l.range, 1);
    memcpy(f->intern_l.data, f->l.data, nl);
    qel_vhdl_array_compare_size(&f->intern_r.range, &f->r.range, 1);
    memcpy(f->intern_r.data, f->r.data, nr);
    check_index(f->intern_l.range, 0);
    f->intern_l.data[0] = pool_byte<Pool, PoolSlot::Not>(image, f->intern_l.data[0]);
    check_index(f->intern_r.range, 0);
    f->intern_r.data[0] = pool_byte<Pool, PoolSlot::Not>(image, f->intern_r.data[0]);
    uint8_t less = OrEqual ? qel_vhdl_array_compare_sequal(f->intern_l.data, f->intern_r.data, nl, nr, 1)
                           : qel_vhdl_array_compare_sthan(f->intern_l.data, f->intern_r.data, nl, nr, 1);
    scratch.release_blocks();
    qel_spop(nl);
    qel_spop(nr);
    return less;
}

}  // namespace velta::ieee
