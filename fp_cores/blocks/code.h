// Process and subprogram bodies of the floating-point building blocks and
// the helpers the cores' own processes share. Every body reads and writes
// through its instance record and the image only; offsets come from the
// generated layout header, widths and numbers from the block tables.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fp_cores/blocks/block_tables.h"
#include "frame/export.h"
#include "frame/ieee/common.h"
#include "frame/ieee/frames.h"
#include "frame/kernel_api.h"
#include "frame/named_exports.h"
#include "frame/process_templates.h"
#include "frame/records.h"
#include "exports.h"
#include "layout.h"

// The compiled std_logic_1164 vector xor of the floating-point builds.
VELTA_EXPORT void* ieee_p_9a7ef1cb_sub_8(void* image, void* area, uint8_t* frame);

namespace velta::fp::code {

inline uint8_t* value(uint8_t* record, uint32_t slot) { return slot_value(record + slot); }
inline uint8_t bit(uint8_t* record, uint32_t slot) { return *value(record, slot); }

// The std_logic tables of the image.
inline uint8_t and_(const uint8_t* image, uint8_t a, uint8_t b) { return image[layout::literals::and_table + a * 9u + b]; }
inline uint8_t or_(const uint8_t* image, uint8_t a, uint8_t b) { return image[layout::literals::or_table + a * 9u + b]; }
inline uint8_t xor_(const uint8_t* image, uint8_t a, uint8_t b) { return image[layout::literals::xor_table + a * 9u + b]; }
inline uint8_t not_(const uint8_t* image, uint8_t a) { return image[layout::literals::not_table + a]; }

// Assigns the n value bytes already in the buffer to the target at element
// `offset`, zero delay, by the kernel operation D names.
template <Drive D>
inline void drive(uint8_t* record, uint32_t slot, uint32_t buffer, uint32_t offset, uint32_t n) {
    uint8_t* s = record + slot;
    uint8_t* b = record + buffer;
    if constexpr (D == Drive::Fast) {
        qel_vhdl_schedule_transaction_signal_fast(s, b, offset, n);
    } else if constexpr (D == Drive::Size1) {
        qel_vhdl_schedule_transaction_signal_fast_size1(s, b, offset);
    } else if constexpr (D == Drive::SetBack0) {
        qel_vhdl_schedule_transaction_signal_fast_setback0(s, b, n);
    } else if constexpr (D == Drive::SetBack0Size1) {
        qel_vhdl_schedule_transaction_signal_fast_setback0_size1(s, b);
    } else {
        qel_vhdl_schedule_transaction_signal_slow_aggregate(s, b, offset, 1, 0, 0);
    }
}

// target := n bytes at `from`, zero delay.
template <Drive D>
inline void assign(uint8_t* record, uint32_t slot, uint32_t buffer, const uint8_t* from, uint32_t n,
                   uint32_t offset = 0) {
    std::memcpy(tx_value(record + buffer), from, n);
    drive<D>(record, slot, buffer, offset, n);
}

// target := one std_logic value.
inline void assign1(uint8_t* record, uint32_t slot, uint32_t buffer, uint8_t v, uint32_t offset = 0) {
    *tx_value(record + buffer) = v;
    qel_vhdl_schedule_transaction_signal_fast_size1(record + slot, record + buffer, offset);
}

// ---- Pipeline-register units ----------------------------------------------------------

// q := d (latency-0 form).
template <uint32_t W, Drive D>
inline void pipe_pass(uint8_t* record, uint32_t d, uint32_t q, uint32_t buffer) {
    assign<D>(record, q, buffer, value(record, d), W);
}

// A port copy of the registered form.
inline void pipe_copy_port(uint8_t* record, uint32_t from, uint32_t to, uint32_t buffer) {
    assign1(record, to, buffer, bit(record, from));
}

// The register: at a rising clk edge with ce_copy exactly '1', stage_reg(0) := d.
template <uint32_t W>
inline void pipe_load(uint8_t* record, uint32_t clk, uint32_t ce_copy, uint32_t d, uint32_t stage_reg,
                      uint32_t buffer) {
    if (!qel_vhdl_rising_edge(record + clk, 0)) return;
    if (bit(record, ce_copy) != SL_1) return;
    assign<W == 1 ? Drive::Size1 : Drive::Fast>(record, stage_reg, buffer, value(record, d), W);
}

// stage(1) := stage_reg(0), W elements at element offset W.
template <uint32_t W>
inline void pipe_copy_stage(uint8_t* record, uint32_t stage_reg, uint32_t stage, uint32_t buffer) {
    assign<Drive::Fast>(record, stage, buffer, value(record, stage_reg), W, W);
}

// q := stage(1).
template <uint32_t W, Drive D>
inline void pipe_copy_out(uint8_t* record, uint32_t stage, uint32_t q, uint32_t buffer) {
    assign<D>(record, q, buffer, value(record, stage) + W, W);
}

// The init-value selector: dflt, or constant A when f1 = 1, else B when
// f2 = 1, else alt when f3 = 1. The function writes the two vector ranges
// (W downto 1) into the frame itself.
struct SelectorFrame {
    ieee::FrameHead head;
    Range result_range;  // 0x2C
    ArrayRef dflt;       // 0x3C
    int32_t f1, f2, f3;  // 0x50, 0x54, 0x58
    ArrayRef alt;        // 0x5C
};
static_assert(offsetof(SelectorFrame, dflt) == 0x3C && offsetof(SelectorFrame, f1) == 0x50);
static_assert(offsetof(SelectorFrame, f3) == 0x58 && offsetof(SelectorFrame, alt) == 0x5C);

template <uint32_t W>
inline void* pipe_selector(uint8_t* image, uint8_t* frame, uint32_t const_a, uint32_t const_b) {
    auto* f = reinterpret_cast<SelectorFrame*>(frame);
    f->dflt.range = Range{static_cast<int32_t>(W), 1, static_cast<int32_t>(W), -1};
    f->alt.range = f->dflt.range;
    const uint8_t* result = f->dflt.data;
    if (f->f1 == 1) {
        result = image + const_a;
    } else if (f->f2 == 1) {
        result = image + const_b;
    } else if (f->f3 == 1) {
        result = f->alt.data;
    }
    return ieee::return_array(f->result_range, Range{static_cast<int32_t>(W) - 1, 0, static_cast<int32_t>(W), -1},
                              result, W);
}

// The stage fill: both elements of a (0 to 1) array of W-element vectors
// equal the argument. The frame receives the outer range, then the element
// range; the argument follows them.
struct FillFrame {
    ieee::FrameHead head;
    Range outer;    // 0x2C
    Range element;  // 0x3C
    ArrayRef arg;   // 0x4C
};
static_assert(offsetof(FillFrame, arg) == 0x4C);

template <uint32_t W>
inline void* pipe_fill(uint8_t* frame) {
    auto* f = reinterpret_cast<FillFrame*>(frame);
    uint8_t* out = static_cast<uint8_t*>(qel_dpush(2 * W));
    const Range outer{0, 1, 2, 1};
    for (int32_t i = 0; i <= 1; ++i) {
        qel_vhdl_check_range_of_index_op(outer.left, outer.right, outer.dir, i);
        std::memcpy(out + i * W, f->arg.data, W);
    }
    f->outer = outer;
    f->element = Range{static_cast<int32_t>(W) - 1, 0, static_cast<int32_t>(W), -1};
    return out;
}

// A text of the literal pool as a string result (1 to n).
inline void* text_result(uint8_t* image, Range& result_range, uint32_t text, uint32_t length) {
    return ieee::return_array(result_range, Range{1, static_cast<int32_t>(length), static_cast<int32_t>(length), 1},
                              image + text, length);
}

// The flag string: the 4-character text for 1, the 5-character one otherwise.
struct FlagStringFrame {
    ieee::FrameHead head;
    Range result_range;  // 0x2C
    int32_t flag;        // 0x3C
};
static_assert(offsetof(FlagStringFrame, flag) == 0x3C);

// The length function ("handle_negative_length"): n when n >= 0, else 0.
struct LengthFrame {
    ieee::FrameHead head;
    int32_t n;  // 0x2C
};
static_assert(offsetof(LengthFrame, n) == 0x2C);
inline int32_t handle_negative_length(uint8_t* frame) {
    const int32_t n = reinterpret_cast<LengthFrame*>(frame)->n;
    return n >= 0 ? n : 0;
}

// ---- Carry chains ----------------------------------------------------------------------------

// carry(0) := carry_in: element N of carry.
template <uint32_t N>
inline void chain_carry_in(uint8_t* record, uint32_t carry_in, uint32_t carry, uint32_t buffer) {
    *tx_value(record + buffer) = bit(record, carry_in);
    qel_vhdl_schedule_transaction_signal_fast(record + carry, record + buffer, N, 1);
}

// stage_out(i) := carry(i+1): element N-1-i of each.
template <uint32_t N, uint32_t I>
inline void chain_bit(uint8_t* record, uint32_t carry, uint32_t stage_out, uint32_t buffer) {
    *tx_value(record + buffer) = value(record, carry)[N - 1 - I];
    qel_vhdl_schedule_transaction_signal_fast(record + stage_out, record + buffer, N - 1 - I, 1);
}

// ---- Chunked constant comparators --------------------------------------------------------

// x_ext := SXT(x_in, L) by the kernel's std_logic_arith operator.
template <uint32_t W, uint32_t L, Drive D>
inline void comparator_extend(uint8_t* image, uint8_t* record, uint32_t x_in, uint32_t x_ext, uint32_t buffer) {
    tmpl::Frame f;
    f.array_param(tmpl::kParam1, value(record, x_in), tmpl::downto(W));
    f.int_param(tmpl::kParam2, L);
    auto* result = static_cast<uint8_t*>(
        qel_std_logic_arith_sxt(image, image + layout::packages::ieee_std_logic_arith, f.data()));
    Range target = tmpl::downto(L);
    Range got = f.result_range();
    qel_vhdl_array_compare_size(&target, &got, 1);
    assign<D>(record, x_ext, buffer, result, L);
    qel_dpop(L);
}

// chunk_eq(k) := NOR(x_ext(chunk k) xor K_k).
template <uint32_t L, uint32_t w, uint32_t M, uint32_t K, auto nor>
inline void comparator_chunk(uint8_t* image, uint8_t* record, uint32_t x_ext, uint32_t constant, uint32_t chunk_eq,
                             uint32_t buffer) {
    const Range chunk_range{static_cast<int32_t>(K * w + w - 1), static_cast<int32_t>(K * w), static_cast<int32_t>(w),
                            -1};
    tmpl::Frame x;
    x.array_param(tmpl::kParam1, value(record, x_ext) + (L - (K + 1) * w), chunk_range);
    x.array_param(tmpl::kParam2, record + constant, chunk_range);
    void* bits = ieee_p_9a7ef1cb_sub_8(image, image + layout::packages::ieee_std_logic_1164, x.data());
    tmpl::Frame n;
    n.array_param(frame_off::kFirstParam, bits, x.result_range());
    const uint8_t eq = nor(image, image + layout::packages::fp_runtime, n.data());
    *tx_value(record + buffer) = eq;
    qel_vhdl_schedule_transaction_signal_fast(record + chunk_eq, record + buffer, M - 1 - K, 1);
    qel_dpop(w);
}

// ---- Slice wrappers -----------------------------------------------------------------------

// extend(v, is_signed, width): numeric_std RESIZE of v to width elements,
// copied through a scratch block onto the result stack.
struct ExtendFrame {
    ieee::FrameHead head;
    Range result_range;  // 0x2C
    ArrayRef v;          // 0x3C
    uint8_t is_signed;   // 0x50
    uint8_t pad[3];
    int32_t width;       // 0x54
};
static_assert(offsetof(ExtendFrame, v) == 0x3C && offsetof(ExtendFrame, is_signed) == 0x50);
static_assert(offsetof(ExtendFrame, width) == 0x54);

inline void* slice_extend(uint8_t* image, uint8_t* frame) {
    auto* f = reinterpret_cast<ExtendFrame*>(frame);
    tmpl::Frame r;
    r.array_param(tmpl::kParam1, f->v.data, f->v.range);
    r.int_param(tmpl::kParam2, f->width);
    uint8_t* numeric = image + layout::packages::ieee_numeric_std;
    auto* resized = static_cast<uint8_t*>(f->is_signed ? qel_ieee_numeric_std_signed_resize(image, numeric, r.data())
                                                        : qel_ieee_numeric_std_unsigned_resize(image, numeric, r.data()));
    const Range range = r.result_range();
    const uint32_t n = static_cast<uint32_t>(range.length);
    auto* scratch = static_cast<uint8_t*>(qel_spush(n));
    std::memcpy(scratch, resized, n);
    qel_dpop(n);
    void* result = ieee::return_array(f->result_range, range, scratch, n);
    qel_spop(n);
    return result;
}

// opnd_w := extend(opnd, false, width).
template <uint32_t Width, uint32_t Target, auto extend>
inline void slice_widen(uint8_t* image, uint8_t* record, uint32_t from, uint32_t to, uint32_t buffer) {
    ExtendFrame f;
    f.v.data = value(record, from);
    f.v.range = reinterpret_cast<const SignalSlot*>(record + from)->range;
    f.is_signed = 0;
    f.width = Target;
    auto* result = static_cast<uint8_t*>(extend(image, record, reinterpret_cast<uint8_t*>(&f)));
    Range target = tmpl::downto(Target);
    qel_vhdl_array_compare_size(&target, &f.result_range, 1);
    assign<Drive::Fast>(record, to, buffer, result, Target);
    qel_dpop(Target);
}

// Whether a tie's stage is in use at the wrappers' register level.
constexpr bool tie_in_use(const Tie& t) {
    if (t.threshold == 0) return false;
    const int32_t level = std::min(kSliceRegisterLevel, static_cast<int32_t>(t.threshold));
    return t.at_threshold ? level == t.threshold : level > 0;
}

// choose(a, b): a when a >= 0, else b.
struct ChooseFrame {
    ieee::FrameHead head;
    int32_t a;  // 0x2C
    int32_t b;  // 0x30
};
static_assert(offsetof(ChooseFrame, a) == 0x2C && offsetof(ChooseFrame, b) == 0x30);

// The string functions: (flag : boolean) return string.
struct FlagTextFrame {
    ieee::FrameHead head;
    Range result_range;  // 0x2C
    uint8_t flag;        // 0x3C
};
static_assert(offsetof(FlagTextFrame, flag) == 0x3C);

}  // namespace velta::fp::code

// The length function of a unit whose only architecture subprogram it is.
#define VELTA_LENGTH_FUNCTION(unit)                                                              \
    VELTA_SUBPROGRAM(int32_t, unit, length)(void*, void*, uint8_t* frame) {                      \
        return ::velta::fp::code::handle_negative_length(frame);                                 \
    }
