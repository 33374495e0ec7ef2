// Datapath sizing of the floating-point configuration package: the shift-bit
// and level counts of shifters and normalisers, the normaliser and shifter
// records, the latencies of the three format conversions, and the latency of
// one multiplier of the floating-point datapath (the multiplier generator's
// latency, adjusted by the multiplier kind). The latency functions of the
// reciprocal, add/subtract, exponential, logarithm, fused multiply-add and
// accumulator operators call them. fkern_c numbers every export one lower.
#pragma once

#include "ip_packages/fp_config.h"
#include "ip_packages/mult_gen.h"
#include "ip_packages/fp_datapath_records.h"

#define FP_SHIFT_BITS FP_CONFIG_SUB(118, 117)              // (a, b, c, sel : BOOLEAN)
#define FP_LEVELS_X FP_CONFIG_SUB(119, 118)                // (d, x, y, m)
#define FP_LEVELS_Y FP_CONFIG_SUB(120, 119)                // (d, x, y, m)
#define FP_HALF_LEVELS FP_CONFIG_SUB(121, 120)             // (n)
#define FP_TWO_DISTANCE_LEVELS FP_CONFIG_SUB(122, 121)     // (x, y)
#define FP_NORMALISER FP_CONFIG_SUB(123, 122)              // (n, c) return normaliser record
#define FP_SHIFTER FP_CONFIG_SUB(124, 123)                 // (a, b, c, d) return shifter record
#define FP_FLOAT_TO_FIXED_LATENCY FP_CONFIG_SUB(125, 124)  // (w1, f1, w2, f2)
#define FP_FIXED_TO_FLOAT_LATENCY FP_CONFIG_SUB(126, 125)  // (n, mode)
#define FP_FLOAT_TO_FLOAT_LATENCY FP_CONFIG_SUB(127, 126)  // (w1, f1, w2, f2)
#define FP_MULTIPLIER_KIND FP_CONFIG_SUB(128, 127)         // (family, u, wa, wb, wp) return 0 .. 3
#define FP_MULTIPLIER_LATENCY FP_CONFIG_SUB(129, 128)      // (family, u, wa, wb, wp, check : BOOLEAN)

namespace velta::ip::fp_config {

// ---- Frame records ---------------------------------------------------------------------

struct ShiftBitsFrame {
    FrameHead head;
    int32_t a;    // 0x2C
    int32_t b;    // 0x30
    int32_t c;    // 0x34
    uint8_t sel;  // 0x38
    int32_t v;    // local: the distance counted
    int32_t r;    // local: the result
};
static_assert(offsetof(ShiftBitsFrame, sel) == 0x38);

// Both level counts: (d, x, y, m).
struct LevelCountFrame {
    FrameHead head;
    int32_t d;  // 0x2C
    int32_t x;  // 0x30
    int32_t y;  // 0x34
    int32_t m;  // 0x38
};
static_assert(offsetof(LevelCountFrame, m) == 0x38);

struct TwoDistanceFrame {
    FrameHead head;
    int32_t x;   // 0x2C
    int32_t y;   // 0x30
    int32_t bx;  // locals, in the order computed
    int32_t p;
    int32_t by;
    int32_t q;
};
static_assert(offsetof(TwoDistanceFrame, y) == 0x30);

// The normaliser record (n, c) and the fixed-to-float latency (n, mode).
struct PairFrame {
    FrameHead head;
    int32_t n;  // 0x2C
    int32_t c;  // 0x30
};
static_assert(offsetof(PairFrame, c) == 0x30);

// The shifter record (a, b, c, d) and the float-to-fixed and float-to-float
// latencies (w1, f1, w2, f2).
struct FourFrame {
    FrameHead head;
    int32_t a;  // 0x2C
    int32_t b;  // 0x30
    int32_t c;  // 0x34
    int32_t d;  // 0x38
};
static_assert(offsetof(FourFrame, d) == 0x38);

// The multiplier kind and the multiplier latency (the kind has no check).
struct MultiplierFrame {
    FrameHead head;
    Array family;    // 0x2C
    int32_t u;       // 0x40: usage level
    int32_t wa;      // 0x44: first width
    int32_t wb;      // 0x48: second width
    int32_t wp;      // 0x4C: product width
    uint8_t check;   // 0x50
    int32_t lat;     // locals of the multiplier latency
    uint8_t kind;
};
static_assert(offsetof(MultiplierFrame, u) == 0x40);
static_assert(offsetof(MultiplierFrame, wp) == 0x4C);
static_assert(offsetof(MultiplierFrame, check) == 0x50);

}  // namespace velta::ip::fp_config

VELTA_IP_FUNCTION(int32_t, FP_SHIFT_BITS);
VELTA_IP_FUNCTION(int32_t, FP_LEVELS_X);
VELTA_IP_FUNCTION(int32_t, FP_LEVELS_Y);
VELTA_IP_FUNCTION(int32_t, FP_HALF_LEVELS);
VELTA_IP_FUNCTION(int32_t, FP_TWO_DISTANCE_LEVELS);
VELTA_IP_FUNCTION(void*, FP_NORMALISER);
VELTA_IP_FUNCTION(void*, FP_SHIFTER);
VELTA_IP_FUNCTION(int32_t, FP_FLOAT_TO_FIXED_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_FIXED_TO_FLOAT_LATENCY);
VELTA_IP_FUNCTION(int32_t, FP_FLOAT_TO_FLOAT_LATENCY);
VELTA_IP_FUNCTION(uint8_t, FP_MULTIPLIER_KIND);
VELTA_IP_FUNCTION(int32_t, FP_MULTIPLIER_LATENCY);

namespace velta::ip::fp_config {

// A record result copied into a new scratch block of the caller and
// released from the result stack; the caller releases the block with
// qel_spop(sizeof(T)).
template <class T>
T* take_into_scratch(void* result) {
    auto* block = static_cast<T*>(qel_spush(sizeof(T)));
    memcpy(static_cast<void*>(block), result, sizeof(T));
    qel_dpop(sizeof(T));
    return block;
}

// A scratch block of the caller holding a record's literal-pool constant
// (a local record variable with its initial value); released by the caller
// with qel_spop(sizeof(T)).
template <class T>
T* scratch_record(const uint8_t* constant) {
    auto* block = static_cast<T*>(qel_spush(sizeof(T)));
    memcpy(static_cast<void*>(block), constant, sizeof(T));
    return block;
}

// An INTEGER array result copied into a new scratch block of the caller and
// released from the result stack; its elements read index-checked against
// the range the callee returned. The caller releases the block with release().
struct IntegerArray {
    Array v;

    static IntegerArray take(const ArrayResult& r) {
        IntegerArray a{{static_cast<uint8_t*>(qel_spush(r.bytes(4))), r.range}};
        memcpy(a.v.data, r.data, r.bytes(4));
        r.release(4);
        return a;
    }
    int32_t operator[](int32_t i) const {
        check_index(v.range, i);
        int32_t x;
        memcpy(&x, element(v.data, v.range, i, 4), sizeof x);
        return x;
    }
    uint32_t bytes() const { return static_cast<uint32_t>(v.range.length) * 4; }
    void release() const { qel_spop(bytes()); }
};

// Calls from other functions of the package, with their own package area and
// the callee's frame built in the caller's stack frame.

inline int32_t shift_bits(void* image, void* area, const uint8_t* caller, int32_t a, int32_t b, int32_t c,
                          bool sel) {
    auto f = callee_frame<ShiftBitsFrame>(caller);
    f.a = a;
    f.b = b;
    f.c = c;
    f.sel = boolean(sel);
    return FP_SHIFT_BITS(image, area, frame_bytes(f));
}

template <auto Fn>
int32_t level_count(void* image, void* area, const uint8_t* caller, int32_t d, int32_t x, int32_t y, int32_t m) {
    auto f = callee_frame<LevelCountFrame>(caller);
    f.d = d;
    f.x = x;
    f.y = y;
    f.m = m;
    return Fn(image, area, frame_bytes(f));
}

inline int32_t two_distance_levels(void* image, void* area, const uint8_t* caller, int32_t x, int32_t y) {
    auto f = callee_frame<TwoDistanceFrame>(caller);
    f.x = x;
    f.y = y;
    return FP_TWO_DISTANCE_LEVELS(image, area, frame_bytes(f));
}

// The normaliser and shifter records, copied into `into` (a block of the
// caller) and released from the result stack.
inline void normaliser(void* image, void* area, const uint8_t* caller, int32_t n, int32_t c, Normaliser& into) {
    auto f = callee_frame<PairFrame>(caller);
    f.n = n;
    f.c = c;
    into = take_record<Normaliser>(FP_NORMALISER(image, area, frame_bytes(f)));
}

inline void shifter(void* image, void* area, const uint8_t* caller, int32_t a, int32_t b, int32_t c, int32_t d,
                    Shifter& into) {
    auto f = callee_frame<FourFrame>(caller);
    f.a = a;
    f.b = b;
    f.c = c;
    f.d = d;
    into = take_record<Shifter>(FP_SHIFTER(image, area, frame_bytes(f)));
}

inline int32_t fixed_to_float_latency(void* image, void* area, const uint8_t* caller, int32_t n, int32_t mode) {
    auto f = callee_frame<PairFrame>(caller);
    f.n = n;
    f.c = mode;
    return FP_FIXED_TO_FLOAT_LATENCY(image, area, frame_bytes(f));
}

// The multiplier generator's latency M of a wx x wy multiplier (operand
// types tx, ty: 0 signed, 1 unsigned) of the given construction (0 fabric,
// 1 slice-based) and build option, with the multiplier-generator package's
// area: no constant coefficient (implementation 0, an empty string
// (1 to 0)) and 0 in the last word.
inline int32_t generator_latency(void* image, const uint8_t* caller, const Array& family, int32_t wx, int32_t tx,
                                 int32_t wy, int32_t ty, int32_t construction, int32_t option) {
    auto f = callee_frame<mult_gen::LatencyFrame>(caller);
    f.family = family;
    f.wx = wx;
    f.tx = tx;
    f.wy = wy;
    f.ty = ty;
    f.construction = construction;
    f.option = option;
    f.implementation = 0;
    f.constant = {image_bytes(image), upto(1, 0)};
    f.reserved = 0;
    return MULT_GEN_LATENCY(image, package_area(image, ::layout::packages::mult_gen), frame_bytes(f));
}

// The multiplier latency P(u, wa, wb, wp) with the family and the check flag.
inline int32_t multiplier_latency(void* image, void* area, const uint8_t* caller, const Array& family, int32_t u,
                                  int32_t wa, int32_t wb, int32_t wp, bool check) {
    auto f = callee_frame<MultiplierFrame>(caller);
    f.family = family;
    f.u = u;
    f.wa = wa;
    f.wb = wb;
    f.wp = wp;
    f.check = boolean(check);
    return FP_MULTIPLIER_LATENCY(image, area, frame_bytes(f));
}

}  // namespace velta::ip::fp_config
