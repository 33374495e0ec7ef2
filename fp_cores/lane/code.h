// Helpers of the multiplier lane's process bodies: the compiled std_ulogic
// operators, the kernel's concatenation and comparisons as the processes
// call them. Every helper reads and writes through the instance record and
// the image only.
#pragma once

#include <cstdint>
#include <cstring>

#include "fp_cores/blocks/code.h"

// The compiled std_logic_1164 subprograms of the floating-point builds.
VELTA_EXPORT uint8_t ieee_p_9a7ef1cb_sub_1(void* image, void* area, uint8_t* frame);  // and
VELTA_EXPORT uint8_t ieee_p_9a7ef1cb_sub_2(void* image, void* area, uint8_t* frame);  // or
VELTA_EXPORT uint8_t ieee_p_9a7ef1cb_sub_3(void* image, void* area, uint8_t* frame);  // xor
VELTA_EXPORT uint8_t ieee_p_9a7ef1cb_sub_5(void* image, void* area, uint8_t* frame);  // not

namespace velta::fp::lane_code {

using code::assign;
using code::assign1;
using code::bit;
using code::value;

// The std_ulogic operators through the compiled subprograms.
using ScalarOp = uint8_t (*)(void*, void*, uint8_t*);
template <ScalarOp op>
inline uint8_t logic(uint8_t* image, uint8_t l, uint8_t r = 0) {
    ieee::ScalarLogicFrame f;
    f.l = l;
    f.r = r;
    return op(image, image + layout::packages::ieee_std_logic_1164, reinterpret_cast<uint8_t*>(&f));
}
inline uint8_t and_(uint8_t* image, uint8_t l, uint8_t r) { return logic<&ieee_p_9a7ef1cb_sub_1>(image, l, r); }
inline uint8_t or_(uint8_t* image, uint8_t l, uint8_t r) { return logic<&ieee_p_9a7ef1cb_sub_2>(image, l, r); }
inline uint8_t xor_(uint8_t* image, uint8_t l, uint8_t r) { return logic<&ieee_p_9a7ef1cb_sub_3>(image, l, r); }
inline uint8_t not_(uint8_t* image, uint8_t l) { return logic<&ieee_p_9a7ef1cb_sub_5>(image, l); }

constexpr Range downto(int32_t left, int32_t right) { return Range{left, right, left - right + 1, -1}; }

// One operand of the kernel's concatenation: an array (data and range) or
// one element.
struct Item {
    bool element;
    const uint8_t* data;
    Range range;
    uint8_t value;
};
inline Item array(const uint8_t* data, Range range) { return {false, data, range, 0}; }
inline Item element(uint8_t v) { return {true, nullptr, {}, v}; }

// The std_logic_vector and std_logic records of the kernel's type table.
inline const uint8_t* types(uint8_t* image) { return *reinterpret_cast<uint8_t**>(image + kTypeTableWord); }

// l & r by one qel_vhdl_concat call; the result belongs to the kernel.
inline uint8_t* concat(uint8_t* image, Range& out, const Item& l, const Item& r) {
    const uint8_t* t = types(image);
    const void* v = t + type_table::kStdLogicVector;
    const void* e = t + type_table::kStdLogic;
    if (l.element && r.element)
        return static_cast<uint8_t*>(qel_vhdl_concat(&out, v, e, 1, kConcatChar, int32_t{l.value}, kConcatChar,
                                                     int32_t{r.value}, kConcatEnd));
    if (l.element)
        return static_cast<uint8_t*>(qel_vhdl_concat(&out, v, e, 1, kConcatChar, int32_t{l.value}, kConcatArray,
                                                     r.data, &r.range, kConcatEnd));
    if (r.element)
        return static_cast<uint8_t*>(qel_vhdl_concat(&out, v, e, 1, kConcatArray, l.data, &l.range, kConcatChar,
                                                     int32_t{r.value}, kConcatEnd));
    return static_cast<uint8_t*>(
        qel_vhdl_concat(&out, v, e, 1, kConcatArray, l.data, &l.range, kConcatArray, r.data, &r.range, kConcatEnd));
}

// Whether n elements equal an image constant (element by element, so a
// metavalue never matches).
inline bool equals(const uint8_t* data, const uint8_t* constant, uint32_t n) {
    return qel_vhdl_array_compare_equal(data, constant, n, n, 1) != 0;
}

inline uint8_t sl(bool b) { return b ? SL_1 : SL_0; }

// A process that waits forever: its first run stores its resume point and
// returns, and nothing wakes it again. One copy per process, never inlined,
// so the resume address stays valid.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
template <uint32_t Process>
[[gnu::noinline, gnu::noclone]] void wait_forever(uint8_t* record) {
    auto* self = reinterpret_cast<ProcessObject*>(record + Process);
    if (self->resume) goto* self->resume;
    self->resume = &&waiting;
    return;
waiting:
    return;
}
#pragma GCC diagnostic pop

}  // namespace velta::fp::lane_code
