// Frame records of the primitive cells' subprograms: the primitive-library
// package's three functions, the lookup table's multiplexers, and the
// slice's X-check function and mode-check warning procedures.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/ieee/frames.h"
#include "frame/records.h"

namespace velta::prim {

using ieee::FrameHead;
using ieee::ProcedureHead;

// vector to integer (V : std_logic_vector) return integer
struct VectorToIntegerFrame {
    FrameHead head;
    ArrayRef v;  // 0x2C
};
static_assert(offsetof(VectorToIntegerFrame, v) == 0x2C);

// vector to string (V : std_logic_vector) return string
struct VectorToStringFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    ArrayRef v;          // 0x3C
};
static_assert(offsetof(VectorToStringFrame, v) == 0x3C);

// edge test (signal S, INV : std_ulogic) return boolean
struct EdgeFrame {
    FrameHead head;
    alignas(8) SignalParam s;  // 0x30
    SignalParam inv;           // 0x68
};
static_assert(offsetof(EdgeFrame, s) == 0x30);
static_assert(offsetof(EdgeFrame, inv) == 0x68);

// The lookup table's multiplexers (D : std_logic_vector; S : std_logic_vector)
// return std_logic.
struct MuxFrame {
    FrameHead head;
    ArrayRef d;      // 0x2C
    ArrayRef s;      // 0x40
    uint8_t result;  // 0x54
};
static_assert(offsetof(MuxFrame, d) == 0x2C);
static_assert(offsetof(MuxFrame, s) == 0x40);
static_assert(offsetof(MuxFrame, result) == 0x54);

// The slice's X-check (two 48-element vectors) return boolean.
struct XCheckFrame {
    FrameHead head;
    ArrayRef first;   // 0x2C
    ArrayRef second;  // 0x40
    uint8_t element;  // 0x54: the element under test
    uint8_t result;   // 0x55
    int32_t i;        // 0x58: first loop
    Range i_loop;     // 0x5C
    int32_t j;        // 0x6C: second loop
    Range j_loop;     // 0x70
};
static_assert(offsetof(XCheckFrame, element) == 0x54);
static_assert(offsetof(XCheckFrame, result) == 0x55);
static_assert(offsetof(XCheckFrame, i) == 0x58);
static_assert(offsetof(XCheckFrame, i_loop) == 0x5C);
static_assert(offsetof(XCheckFrame, j) == 0x6C);
static_assert(offsetof(XCheckFrame, j_loop) == 0x70);


// The mode check's warning procedure with two strings.
struct TwoStringWarningFrame {
    ProcedureHead head;
    ArrayRef first;   // 0x78
    ArrayRef second;  // 0x8C
    uint32_t line;    // 0xA0: local LINE variable
};
static_assert(offsetof(TwoStringWarningFrame, first) == 0x78);
static_assert(offsetof(TwoStringWarningFrame, second) == 0x8C);
static_assert(offsetof(TwoStringWarningFrame, line) == 0xA0);

// The mode check's warning procedure with one string.
struct OneStringWarningFrame {
    ProcedureHead head;
    ArrayRef text;  // 0x78
    uint32_t line;  // 0x8C: local LINE variable
};
static_assert(offsetof(OneStringWarningFrame, line) == 0x8C);

// std.textio WRITE(L, VALUE, JUSTIFIED, FIELD) for a string.
struct WriteFrame {
    ProcedureHead head;
    void* line;         // 0x78: address of the LINE variable
    ArrayRef value;     // 0x7C
    uint8_t justified;  // 0x90: 0 right, 1 left
    int32_t field;      // 0x94
};
static_assert(offsetof(WriteFrame, line) == 0x78);
static_assert(offsetof(WriteFrame, value) == 0x7C);
static_assert(offsetof(WriteFrame, justified) == 0x90);
static_assert(offsetof(WriteFrame, field) == 0x94);

}  // namespace velta::prim
