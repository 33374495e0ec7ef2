// Frame records of the compiled ieee package subprograms.
//
// A caller reserves sizeof(<frame>) bytes, fills the parameters and calls;
// the callee keeps its locals in the rest of the record. Every function
// frame starts with the frame link and the kernel-owned frame header; an
// array result's range then lies at 0x2C and the first parameter at 0x3C,
// any other result leaves 0x2C to the first parameter. REAL objects are
// aligned to 8.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/records.h"

namespace velta::ieee {

struct FrameHead {
    uint32_t link;           // caller's frame record (callers that are subprograms)
    uint8_t kernel[0x28];    // kernel-owned
};
static_assert(sizeof(FrameHead) == 0x2C);

// The header of a procedure's frame record: link, kernel words, and the
// completion word at 0x60 that the procedure sets to 1 before it returns.
struct ProcedureHead {
    uint32_t link;
    uint8_t kernel0[0x5C];
    uint32_t completion;  // 0x60
    uint8_t kernel1[0x14];
};
static_assert(sizeof(ProcedureHead) == frame_off::kProcFirstParam);
static_assert(offsetof(ProcedureHead, completion) == frame_off::kCompletion);

// ---- std_logic_1164 --------------------------------------------------------

// resolved(s : std_ulogic_vector) return std_ulogic
struct ResolvedFrame {
    FrameHead head;
    ArrayRef s;        // 0x2C
    uint8_t result;    // 0x40
    int32_t i;         // 0x44: loop variable
    Range loop;        // its range
};
static_assert(offsetof(ResolvedFrame, s) == 0x2C);
static_assert(offsetof(ResolvedFrame, result) == 0x40);
static_assert(offsetof(ResolvedFrame, i) == 0x44);

// Scalar and, or, xor, xnor (l, r : std_ulogic); not, To_X01 use l only;
// the BIT conversion to_x01 takes its BIT in l.
struct ScalarLogicFrame {
    FrameHead head;
    uint8_t l;  // 0x2C
    uint8_t r;  // 0x2D
};
static_assert(offsetof(ScalarLogicFrame, l) == 0x2C);
static_assert(offsetof(ScalarLogicFrame, r) == 0x2D);

// Vector and, or, xor (l, r : std_logic_vector) return std_logic_vector
struct VectorLogicFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    ArrayRef l;          // 0x3C
    ArrayRef r;          // 0x50
    Range lv;            // alias (1 to l'length)
    Range rv;            // alias (1 to r'length)
    ArrayRef result;     // variable (1 to l'length)
    int32_t i;
    Range loop;
};
static_assert(offsetof(VectorLogicFrame, result_range) == 0x2C);
static_assert(offsetof(VectorLogicFrame, l) == 0x3C);
static_assert(offsetof(VectorLogicFrame, r) == 0x50);

// One-argument vector functions: not on both vector types, To_bitvector and
// the conversions. `alias` is lv (1 to l'length) for not and
// sv (s'length-1 downto 0) for the conversions.
struct VectorUnaryFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    ArrayRef arg;        // 0x3C
    uint8_t xmap;        // 0x50: To_bitvector only
    Range alias;
    ArrayRef result;
    int32_t i;
    Range loop;
};
static_assert(offsetof(VectorUnaryFrame, arg) == 0x3C);
static_assert(offsetof(VectorUnaryFrame, xmap) == 0x50);

// rising_edge(signal s : std_ulogic) return BOOLEAN
struct RisingEdgeFrame {
    FrameHead head;
    alignas(8) SignalParam s;  // 0x30
};
static_assert(offsetof(RisingEdgeFrame, s) == 0x30);

// ---- integer helpers (max, min, maximum) ------------------------------------

struct IntegerPairFrame {
    FrameHead head;
    int32_t left;   // 0x2C
    int32_t right;  // 0x30
};
static_assert(offsetof(IntegerPairFrame, left) == 0x2C);
static_assert(offsetof(IntegerPairFrame, right) == 0x30);

// ---- numeric_std --------------------------------------------------------------

// ADD_UNSIGNED, ADD_SIGNED (L, R; C : STD_LOGIC)
struct AddFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    ArrayRef l;          // 0x3C
    ArrayRef r;          // 0x50
    uint8_t c;           // 0x64
    int32_t l_left;      // L_LEFT = L'length - 1
    Range xl;            // alias (L_LEFT downto 0) of L
    Range xr;            // alias (L_LEFT downto 0) of R
    ArrayRef result;     // RESULT (L_LEFT downto 0)
    uint8_t cbit;
    int32_t i;
    Range loop;
};
static_assert(offsetof(AddFrame, c) == 0x64);

// XSLL, XSRA (ARG : STD_LOGIC_VECTOR; COUNT : NATURAL)
struct ShiftFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    ArrayRef arg;        // 0x3C
    int32_t count;       // 0x50
    int32_t arg_l;       // ARG_L = ARG'length - 1
    Range xarg;          // alias (ARG_L downto 0) of ARG
    ArrayRef result;     // RESULT (ARG_L downto 0)
    int32_t xcount;      // XSRA only
};
static_assert(offsetof(ShiftFrame, count) == 0x50);

// UNSIGNED_LESS, UNSIGNED_LESS_OR_EQUAL (L, R) return BOOLEAN
struct CompareFrame {
    FrameHead head;
    ArrayRef l;  // 0x2C
    ArrayRef r;  // 0x40
};
static_assert(offsetof(CompareFrame, l) == 0x2C);
static_assert(offsetof(CompareFrame, r) == 0x40);

// SIGNED_LESS, SIGNED_LESS_OR_EQUAL (L, R) return BOOLEAN
struct SignedCompareFrame {
    FrameHead head;
    ArrayRef l;         // 0x2C
    ArrayRef r;         // 0x40
    ArrayRef intern_l;  // INTERN_L (0 to L'length - 1)
    ArrayRef intern_r;  // INTERN_R (0 to R'length - 1)
};
static_assert(offsetof(SignedCompareFrame, r) == 0x40);

// ---- std_logic_arith --------------------------------------------------------------

// metavalue test (s : vector) return BOOLEAN
struct MetavalueTestFrame {
    FrameHead head;
    ArrayRef s;      // 0x2C
    int32_t length;  // 0x40: s'length
    Range alias;     // 0x44: (1 to s'length)
    int32_t i;       // 0x54
    Range loop;
};
static_assert(offsetof(MetavalueTestFrame, length) == 0x40);
static_assert(offsetof(MetavalueTestFrame, alias) == 0x44);
static_assert(offsetof(MetavalueTestFrame, i) == 0x54);

// MAKE_BINARY (A : STD_ULOGIC) return STD_ULOGIC
struct MakeBinaryFrame {
    FrameHead head;
    uint8_t a;        // 0x2C
    uint8_t one_bit;  // 0x2D
};
static_assert(offsetof(MakeBinaryFrame, one_bit) == 0x2D);

// MAKE_BINARY (A : vector) return vector
struct MakeBinaryVectorFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    ArrayRef a;          // 0x3C
    ArrayRef result;     // 0x50: result (A'range), right after A's reference
    int32_t i;           // 0x64
    Range loop;
};
static_assert(offsetof(MakeBinaryVectorFrame, result) == 0x50);
static_assert(offsetof(MakeBinaryVectorFrame, i) == 0x64);

// bitwise_eql, bitwise_neq (x, y : std_ulogic_vector) return BOOLEAN
struct BitwiseCompareFrame {
    FrameHead head;
    ArrayRef x;      // 0x2C
    ArrayRef y;      // 0x40
    uint8_t result;  // 0x54
    int32_t i;       // 0x58
    Range loop;
};
static_assert(offsetof(BitwiseCompareFrame, y) == 0x40);
static_assert(offsetof(BitwiseCompareFrame, result) == 0x54);
static_assert(offsetof(BitwiseCompareFrame, i) == 0x58);

// ---- math_real ------------------------------------------------------------------------

// POWER_OF_2_SERIES (D : NATURAL_VECTOR; INITIAL_VALUE : REAL;
//                    NUMBER_OF_VALUES : NATURAL) return REAL_VECTOR
struct PowerSeriesFrame {
    FrameHead head;
    Range result_range;              // 0x2C
    ArrayRef d;                      // 0x3C
    alignas(8) double initial_value; // 0x50
    int32_t number_of_values;        // 0x58
    ArrayRef v;                      // 0x5C: V (0 to NUMBER_OF_VALUES)
    alignas(8) double temp;          // 0x70
    uint8_t flag;                    // 0x78
    int32_t i;                       // 0x7C
    Range i_loop;
    int32_t p;                       // 0x90
    Range p_loop;
};
static_assert(offsetof(PowerSeriesFrame, initial_value) == 0x50);
static_assert(offsetof(PowerSeriesFrame, number_of_values) == 0x58);
static_assert(offsetof(PowerSeriesFrame, v) == 0x5C);
static_assert(offsetof(PowerSeriesFrame, temp) == 0x70);
static_assert(offsetof(PowerSeriesFrame, flag) == 0x78);
static_assert(offsetof(PowerSeriesFrame, i) == 0x7C);
static_assert(offsetof(PowerSeriesFrame, p) == 0x90);

// binary exponent (X : REAL) return INTEGER
struct BinaryExponentFrame {
    FrameHead head;
    alignas(8) double x;  // 0x30
    int32_t n;            // 0x38
    alignas(8) double y;  // 0x40
};
static_assert(offsetof(BinaryExponentFrame, x) == 0x30);
static_assert(offsetof(BinaryExponentFrame, n) == 0x38);
static_assert(offsetof(BinaryExponentFrame, y) == 0x40);

// scaling (X : REAL; N : INTEGER) return REAL
struct ScaleFrame {
    FrameHead head;
    alignas(8) double x;  // 0x30
    int32_t n;            // 0x38
};
static_assert(offsetof(ScaleFrame, n) == 0x38);

}  // namespace velta::ieee
