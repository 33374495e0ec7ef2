// Calls of the compiled ieee package subprograms the way generated code
// makes them, through the shared frame-call helpers: a frame record with the
// parameters at their offsets, the call with (image base, frame), reports
// collected and both kernel stacks checked.
//
// The subprograms read their tables and texts from a fake image that holds
// the ieee literal-pool entries where a pool traits type puts them.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/ieee/literals.h"
#include "frame/records.h"
#include "tests/common/frame_call.h"

namespace velta::ieee::test {

using velta::test::ArrayFn;
using velta::test::blank_frame;
using velta::test::ByteFn;
using velta::test::bytes;
using velta::test::call_array;
using velta::test::call_boolean;
using velta::test::call_integer;
using velta::test::call_real;
using velta::test::call_ulogic;
using velta::test::downto;
using velta::test::Element;
using velta::test::IntFn;
using velta::test::Outcome;
using velta::test::raw_vec;
using velta::test::RealFn;
using velta::test::Report;
using velta::test::upto;
using velta::test::Vec;
using velta::test::vec;

// The pool layout of the unit tests: the floating-point builds' entries, back
// to back from a small offset.
using TestPool = SequentialPool<0x40, PoolFlavour::Fkern>;

// An image with every entry of `flavour` that Pool holds at Pool's offset,
// and a marker byte everywhere else.
template <class Pool>
std::vector<uint8_t> pool_image(PoolFlavour flavour) {
    PoolOrder order = pool_order(flavour);
    uint32_t size = 0;
    for (uint32_t i = 0; i < order.count; ++i) {
        uint32_t at = Pool::offset(order.slots[i]);
        if (at != kNoSlot && at + pool_literal(order.slots[i]).size > size) {
            size = at + pool_literal(order.slots[i]).size;
        }
    }
    std::vector<uint8_t> image(size, 0xEE);
    for (uint32_t i = 0; i < order.count; ++i) {
        uint32_t at = Pool::offset(order.slots[i]);
        PoolLiteral lit = pool_literal(order.slots[i]);
        if (at != kNoSlot) memcpy(image.data() + at, lit.bytes, lit.size);
    }
    return image;
}

// The fake image of the unit tests: TestPool's entries.
uint8_t* test_image();

// A call of a function of two INTEGER parameters (max, min) with a frame of
// left and right.
Outcome call_integer_pair(const IntFn& fn, int32_t left, int32_t right);

}  // namespace velta::ieee::test
