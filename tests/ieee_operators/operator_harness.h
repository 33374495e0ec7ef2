// Calls the kernel's ieee package operators the way generated code does:
// a frame record with the parameters at their offsets, the call with
// (image base, package area, frame), the result read back (array results
// from the returned block with the range at frame + 0x2C, then released with
// qel_dpop). Every call also collects the reports the operator made and
// checks that both kernel stacks are balanced afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/kernel_api.h"

namespace velta::test {

// A vector operand: its std_ulogic characters, left element first, and its range.
struct Operand {
    std::string chars;
    int32_t left = 0;
    bool ascending = false;

    Range range() const;
    std::string describe() const;  // "\"01X\" (2 downto 0)"
};

// (n-1 downto 0), the range most operands have.
Operand downto(const std::string& chars);

struct Report {
    int severity;
    std::string text;
    bool operator==(const Report&) const = default;
};

// What one call gave.
struct Outcome {
    // Vectors: "<left> <right> <length> <to|downto> <chars>"; booleans
    // "true"/"false"; integers in decimal. Empty for REAL results.
    std::string value;
    double real = 0;
    std::vector<Report> reports;
    std::string stack_error;  // empty when both stacks were balanced
};

using ArrayOp = void* (*)(void*, void*, uint8_t*);
using BoolOp = uint8_t (*)(void*, void*, uint8_t*);
using IntOp = int32_t (*)(void*, void*, uint8_t*);
using RealOp = double (*)(void*, void*, uint8_t*);

// A frame record filled like a caller fills it. Its unwritten bytes hold a
// marker pattern, so a result range that is not written shows.
class Frame {
public:
    Frame();
    Frame& array(uint32_t offset, const Operand& v);
    Frame& integer(uint32_t offset, int32_t v);
    Frame& byte(uint32_t offset, uint8_t v);
    Frame& real(uint32_t offset, double v);
    uint8_t* bytes() { return bytes_; }

private:
    alignas(8) uint8_t bytes_[0x100];
    std::vector<std::vector<uint8_t>> data_;  // operand values, alive for the call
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
