// Helpers for writing the compiled subprograms of the IP configuration
// packages (the basic-IP utility, multiplier-generator, floating-point
// configuration, latency-lookup, run-time helper and bus-utility packages).
//
// How a package subprogram is written
// -----------------------------------
// - Name: each package has a name macro in its topic header, built with
//   VELTA_IP_NAME(prefix, ab, c): the number the export carries in fkern_a and
//   fkern_b, then the one it carries in fkern_c. A topic header names every
//   export once, e.g.
//     #define BASIC_IP_GENERATION VELTA_IP_NAME(corvo_utils_v3_0_p_426cd889_sub_, 47, 46)
//     VELTA_IP_FUNCTION(int32_t, BASIC_IP_GENERATION);
//   and the source defines it with the same macro and a body.
// - Arguments: (image base, package area, frame record), as for every
//   compiled subprogram. The area is the callee's own package area: a call
//   inside one package passes its own `area` on, a call into another package
//   passes `image + layout::packages::<package>` (package_area below).
// - Frame: one struct per frame shape, the header first (FrameHead, 0x2C
//   bytes; ProcedureHead, 0x78 bytes, for procedures), then the parameters
//   and locals at the offsets the function's frame record gives, each checked
//   with a static_assert. Read parameters from the struct; keep the locals
//   that the frame record names in it as well.
// - Calling another subprogram: build the callee's frame in the caller's
//   stack frame with callee_frame<F>(frame) (the link word set to the
//   caller's frame), fill the parameters and call the export directly.
//   An integer or boolean comes back as the return value; an array result
//   with take_array (range at the callee's frame + 0x2C), released with
//   qel_dpop(bytes) after its use; a record or bounded array with take_record,
//   which copies it out and releases it at once.
// - Results: return_array (from frame/ieee/common.h) for an unconstrained
//   array; build_record for a record or bounded array that starts as a
//   literal-pool constant: the constant goes to a scratch block, the body
//   writes its fields there, the block is copied to the result stack and
//   released.
// - Constants and texts live in the literal pool, named <topic>_<what>;
//   POOL(image, name) is their address, VELTA_IP_REPORT reports a text whole,
//   report_joined reports texts joined by the kernel's concatenation.
// - Loops, checks, scratch variables: for_range, check_index, check_slice,
//   element, Scratch (frame/ieee/common.h), as the ieee subprograms use them.
// - Integer arithmetic is 32-bit and wraps (-fwrapv). Truncating division,
//   rem and mod by a value that may be 0 go through div_trunc, rem_trunc and
//   mod_vhdl, which hand a zero divisor to the kernel as a run-time error
//   instead of trapping; a constant divisor takes the plain operators.
// - Every source includes the build's generated "layout.h" (through this
//   header): package areas as layout::packages::<name>, pool entries as
//   layout::literals::<name>.
#pragma once

#include <cstdint>
#include <cstring>
#include <iterator>

#include "frame/export.h"
#include "frame/fkern_variant.h"
#include "frame/ieee/common.h"
#include "frame/ieee/frames.h"
#include "frame/kernel_api.h"
#include "frame/records.h"
#include "layout.h"

// The export name of a package subprogram in this build: prefix##ab in
// fkern_a and fkern_b, prefix##c in fkern_c.
#define VELTA_IP_NAME(prefix, ab, c) VELTA_FKERN_PICK(prefix##ab, prefix##ab, prefix##c)

// Declares or defines a package subprogram: VELTA_IP_FUNCTION(int32_t, NAME);
// or VELTA_IP_FUNCTION(int32_t, NAME) { ... }. NAME is a VELTA_IP_NAME macro.
#define VELTA_IP_FUNCTION(result, name) VELTA_EXPORT result name(void* image, void* area, uint8_t* frame)

// The address of a literal-pool entry of the generated layout header.
#define POOL(image, name) (static_cast<const uint8_t*>(image) + ::layout::literals::name)

// Reports a literal-pool text whole with the given severity.
#define VELTA_IP_REPORT(image, name, severity)                                                          \
    qel_vhdl_report(reinterpret_cast<const char*>(POOL(image, name)),                                   \
                    static_cast<int32_t>(::layout::literal_size::name), (severity))

namespace velta::ip {

using ieee::check_index;
using ieee::check_slice;
using ieee::element;
using ieee::for_range;
using ieee::FrameHead;
using ieee::return_array;
using ieee::Scratch;

using ieee::ProcedureHead;

inline void complete(ProcedureHead& head) { head.completion = 1; }

inline uint8_t* image_bytes(void* image) { return static_cast<uint8_t*>(image); }

// The area of another package, for a call into it.
inline uint8_t* package_area(void* image, uint32_t package) { return image_bytes(image) + package; }

// The frame record of a callee, in the caller's stack frame, with the link
// word set to the caller's frame.
template <class F>
F callee_frame(const uint8_t* caller) {
    F f;
    f.head.link = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(caller));
    return f;
}

template <class F>
uint8_t* frame_bytes(F& f) {
    return reinterpret_cast<uint8_t*>(&f);
}

// A callee frame of the caller's own frame type holding the caller's own
// parameters, for a function that hands its arguments on unchanged; the link
// set to the caller's frame, the kernel's header words not written.
template <class F>
F same_arguments(const uint8_t* caller, const F& of) {
    F f = callee_frame<F>(caller);
    constexpr size_t head = sizeof(f.head);
    memcpy(reinterpret_cast<uint8_t*>(&f) + head, reinterpret_cast<const uint8_t*>(&of) + head, sizeof(F) - head);
    return f;
}

// ---- Parameters ---------------------------------------------------------------

// A string or vector parameter: the array reference in the frame.
using Array = ArrayRef;

// Element i of a one-byte-element array, index-checked.
inline uint8_t at(const Array& a, int32_t i) {
    check_index(a.range, i);
    return *element(a.data, a.range, i);
}

// Ranges (left downto right) and (left to right); a null range has length 0.
constexpr Range downto(int32_t left, int32_t right) { return ieee::slice_range(left, right, -1); }
constexpr Range upto(int32_t left, int32_t right) { return ieee::slice_range(left, right, 1); }

// ---- Common frame shapes ----------------------------------------------------------

// A function whose parameters are N integers from 0x2C.
template <uint32_t N>
struct IntegersFrame {
    FrameHead head;
    int32_t p[N];  // 0x2C, 0x30, ...
};
static_assert(offsetof(IntegersFrame<2>, p) == 0x2C);

// A call of Fn, a function of integer parameters, with its frame built in
// the caller's: call_integers<FN>(image, area, frame, a, b, c).
template <auto Fn, class... Args>
auto call_integers(void* image, void* area, const uint8_t* caller, Args... args) {
    auto f = callee_frame<IntegersFrame<sizeof...(Args)>>(caller);
    const int32_t values[] = {static_cast<int32_t>(args)...};
    for (size_t i = 0; i < sizeof...(Args); ++i) f.p[i] = values[i];
    return Fn(image, area, frame_bytes(f));
}

// A function of one family name (or any one string) at 0x2C.
struct FamilyFrame {
    FrameHead head;
    Array family;  // 0x2C
};
static_assert(offsetof(FamilyFrame, family) == 0x2C);

// A function of one BOOLEAN at 0x2C.
struct BooleanFrame {
    FrameHead head;
    uint8_t b;  // 0x2C
};

// ---- Results of callees ---------------------------------------------------------

// An array result: its data and the range the callee wrote at 0x2C.
struct ArrayResult {
    uint8_t* data;
    Range range;
    Array ref() const { return {data, range}; }
    uint32_t bytes(uint32_t element_size = 1) const {
        return static_cast<uint32_t>(range.length) * element_size;
    }
    void release(uint32_t element_size = 1) const { qel_dpop(bytes(element_size)); }
};

template <class F>
ArrayResult take_array(void* result, const F& callee) {
    return {static_cast<uint8_t*>(result), callee.result_range};
}

// A record or bounded-array result: copied out, then released.
template <class T>
T take_record(void* result) {
    T value;
    memcpy(&value, result, sizeof value);
    qel_dpop(sizeof value);
    return value;
}

// ---- Results of this function ---------------------------------------------------------

// A record or bounded-array result that starts as a literal-pool constant:
// the constant is copied into a scratch block, build(T&) sets its fields
// there, the block goes to the result stack and is released.
template <class T, class Build>
void* build_record(const uint8_t* constant, Build build) {
    auto* local = static_cast<T*>(qel_spush(sizeof(T)));
    memcpy(static_cast<void*>(local), constant, sizeof(T));
    build(*local);
    void* out = qel_dpush(sizeof(T));
    memcpy(out, local, sizeof(T));
    qel_spop(sizeof(T));
    return out;
}

// An unconstrained array result handed on from a callee: the callee's block
// stays on the result stack as this function's result and its range is
// copied into this frame.
inline void* pass_on(Range& result_range, const ArrayResult& r) {
    result_range = r.range;
    return r.data;
}

// ---- Reports --------------------------------------------------------------------------

// A text as the concatenation operand it is: its data and its range (1 to n).
struct Text {
    const uint8_t* data;
    Range range;
};

inline Text text(const uint8_t* data, uint32_t length) {
    return {data, {1, static_cast<int32_t>(length), static_cast<int32_t>(length), 1}};
}
inline Text text(const Array& a) { return {a.data, a.range}; }

#define POOL_TEXT(image, name) ::velta::ip::text(POOL(image, name), ::layout::literal_size::name)

// The STRING and CHARACTER records of the kernel's type table.
inline const uint8_t* string_type(const void* image) {
    return *reinterpret_cast<const uint8_t* const*>(static_cast<const uint8_t*>(image) + kTypeTableWord) +
           type_table::kString;
}
inline const uint8_t* character_type(const void* image) {
    return *reinterpret_cast<const uint8_t* const*>(static_cast<const uint8_t*>(image) + kTypeTableWord) +
           type_table::kCharacter;
}

// Reports a & b (a & b & c) built by the kernel's concatenation. The joined
// text is a kernel temporary and is not released.
inline void report_joined(const void* image, int32_t severity, const Text& a, const Text& b) {
    Range r;
    auto* s = static_cast<const char*>(qel_vhdl_concat(&r, string_type(image), character_type(image), 1, kConcatArray,
                                                       a.data, &a.range, kConcatArray, b.data, &b.range, kConcatEnd));
    qel_vhdl_report(s, r.length, severity);
}
inline void report_joined(const void* image, int32_t severity, const Text& a, const Text& b, const Text& c) {
    Range r;
    auto* s = static_cast<const char*>(qel_vhdl_concat(&r, string_type(image), character_type(image), 1, kConcatArray,
                                                       a.data, &a.range, kConcatArray, b.data, &b.range, kConcatArray,
                                                       c.data, &c.range, kConcatEnd));
    qel_vhdl_report(s, r.length, severity);
}
inline void report_joined(const void* image, int32_t severity, const Text& a, const Text& b, const Text& c,
                          const Text& d) {
    Range r;
    auto* s = static_cast<const char*>(qel_vhdl_concat(&r, string_type(image), character_type(image), 1, kConcatArray,
                                                       a.data, &a.range, kConcatArray, b.data, &b.range, kConcatArray,
                                                       c.data, &c.range, kConcatArray, d.data, &d.range, kConcatEnd));
    qel_vhdl_report(s, r.length, severity);
}
// INTEGER'IMAGE of n: a kernel temporary, not released.
inline Text integer_image(int32_t n) {
    Range r;
    const char* s = qel_vhdl_image_int(&r, n);
    return {reinterpret_cast<const uint8_t*>(s), r};
}
// a & character
inline void report_with_char(const void* image, int32_t severity, const Text& a, uint8_t character) {
    Range r;
    auto* s = static_cast<const char*>(qel_vhdl_concat(&r, string_type(image), character_type(image), 1, kConcatArray,
                                                       a.data, &a.range, kConcatChar,
                                                       static_cast<int32_t>(character), kConcatEnd));
    qel_vhdl_report(s, r.length, severity);
}

// ---- Integer arithmetic ------------------------------------------------------------------

// a / b truncated toward zero. A zero divisor is the kernel's run-time error
// (its mod operation refuses it and ends the run); INTEGER'LOW / -1 wraps.
inline int32_t div_trunc(int32_t a, int32_t b) {
    if (b == 0) qel_vhdl_mod(a, 0);
    if (b == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
    return a / b;
}

// a rem b (the sign of a), with the same guard.
inline int32_t rem_trunc(int32_t a, int32_t b) {
    if (b == 0) qel_vhdl_mod(a, 0);
    if (b == -1) return 0;
    return a % b;
}

// VHDL a mod b (the sign of b), by the kernel.
inline int32_t mod_vhdl(int32_t a, int32_t b) { return qel_vhdl_mod(a, b); }

inline int32_t max_of(int32_t a, int32_t b) { return a < b ? b : a; }
inline int32_t min_of(int32_t a, int32_t b) { return a < b ? a : b; }

inline uint8_t boolean(bool b) { return b ? 1 : 0; }

}  // namespace velta::ip
