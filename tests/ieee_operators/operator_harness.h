// Calls of the kernel's ieee package operators the way generated code makes
// them: a frame record with the parameters at their offsets and the call
// with (image base, package area, frame), through the shared frame-call
// helpers (reports collected, both kernel stacks checked, array results
// read back and released).
#pragma once

#include <cstdint>
#include <vector>

#include "frame/kernel_api.h"
#include "tests/common/frame_call.h"

namespace velta::test {

using ArrayOp = void* (*)(void*, void*, uint8_t*);
using BoolOp = uint8_t (*)(void*, void*, uint8_t*);
using IntOp = int32_t (*)(void*, void*, uint8_t*);
using RealOp = double (*)(void*, void*, uint8_t*);

// A frame record filled like a caller fills it. Its unwritten bytes hold the
// marker, so a result range that is not written shows.
class Frame {
public:
    Frame();
    Frame& array(uint32_t offset, const Vec& v);
    Frame& integer(uint32_t offset, int32_t v);
    Frame& byte(uint32_t offset, uint8_t v);
    Frame& real(uint32_t offset, double v);
    uint8_t* bytes() { return bytes_; }

private:
    alignas(8) uint8_t bytes_[0x100];
    std::vector<Vec> data_;  // operand values, alive for the call
};

Outcome call(ArrayOp op, Frame& frame);
Outcome call(BoolOp op, Frame& frame);
Outcome call(IntOp op, Frame& frame);
Outcome call(RealOp op, Frame& frame);

// Frame offsets the generated code fills.
constexpr uint32_t kOpL = 0x3C;     // first parameter of a function with an array result
constexpr uint32_t kOpR = 0x50;     // the parameter after an array one
constexpr uint32_t kOpSize = 0x40;  // SIZE after an INTEGER at 0x3C
constexpr uint32_t kCmpL = 0x2C;    // first parameter of a function with a scalar result
constexpr uint32_t kCmpR = 0x40;
constexpr uint32_t kRealX = 0x30;

}  // namespace velta::test
