// The exports of the add/subtract core in one floating-point build: the
// processes and subprograms of its shared units (datapath, alignment,
// normalisation, mantissa, exponent and sign control with its comparator
// and detector, result packing) and of each place's outer unit, operator
// top wrapper and operation-flag unit, each under the name its build's
// description gives it.
#include "fp_cores/addsub/code.h"
#include "fp_cores/addsub/values.h"
#include "fp_cores/blocks/top_wrapper_code.h"
#include "frame/fkern_variant.h"
#include "ip_packages/basic_ip.h"
#include "ip_packages/fp_op_latency.h"

namespace A = ::velta::fp::addsub;
using A::and_;
using A::array;
using A::bit;
using A::drive;
using A::drive_at;
using A::drive_slow;
using A::not_;
using A::one;
using A::or_;
using ::velta::Range;
using A::sl01;
using A::value;
using A::xor_;
using ::velta::kConcatArray;
using ::velta::SL_0;
using ::velta::SL_1;
using ::velta::tx_value;

// Simulates a single-precision floating-point add/subtract core: each VELTA_PROCESS reads elements
// from its unit's record with value or bit, combines them with the A:: logic helpers, and
// schedules the results with drive, drive_at, drive_slow, assign1 or drive_setback, while each
// VELTA_SUBPROGRAM builds a record or array from a call frame. Processes share no state except
// their unit's record slots and the read-only image, whose constants they address as image plus an
// L_ offset, a uint32_t taken from a layout literal name. No process calls another; their sequence
// follows from which slots one drives and another reads. Helpers that return A::Result hand over
// temporary storage, which the process releases once the data has been driven. At the end,
// VELTA_FKERN_PICK decides, for each of the places as1 and as2, whether it registers an operation
// input or uses a fixed subtract flag.
#define L_(name) (static_cast<uint32_t>(::layout::literals::name))

// ---- Datapath unit -------------------------------------------------------------------------

VELTA_PROCESS(as_datapath, extract_a) {
    namespace U = layout::units::as_datapath;
    // Offset 9 skips element 0 (the sign) and elements 1 to 8 (the exponent), the same split that
    // magnitude uses below. The 23 driven elements are therefore operand a's bits 22 downto 0.
    drive(record, U::slot::fraction_a, U::buffer::extract_a::fraction_a, value(record, U::slot::a) + 9, 23);
}

VELTA_PROCESS(as_datapath, extract_b) {
    namespace U = layout::units::as_datapath;
    // Same split as extract_a: elements 9 to 31 of operand b, its bits 22 downto 0, become
    // fraction_b.
    drive(record, U::slot::fraction_b, U::buffer::extract_b::fraction_b, value(record, U::slot::b) + 9, 23);
}

namespace {

// The datapath unit's record function: (family, usage level, width,
// fraction width) -> a record of 30 words.
struct FeaturesFrame {
    ::velta::ieee::FrameHead head;
    ::velta::ArrayRef family;  // 0x2C
    // usage, width and fraction_width are copied unchanged into the slice-adder callee frame. The
    // record template does not depend on them.
    int32_t usage;             // 0x40
    int32_t width;             // 0x44
    int32_t fraction_width;    // 0x48
};
// The assertion fixes the offsets at which the caller writes the integer fields. If FrameHead or
// ArrayRef changed size, the build would fail instead of reading the wrong words.
static_assert(offsetof(FeaturesFrame, usage) == 0x40 && offsetof(FeaturesFrame, fraction_width) == 0x48);

}  // namespace

// The result starts as the image template at as_datapath_template. FP_SLICE_ADDER is queried with
// the frame's values, and only when it returns nonzero and the family's generation is above zero
// are five words patched. Otherwise the template is returned unchanged and the note is reported.
VELTA_SUBPROGRAM(void*, as_datapath, features)(void* image, void*, uint8_t* frame) {
    namespace ip = ::velta::ip;
    auto* f = reinterpret_cast<FeaturesFrame*>(frame);
    auto* base = static_cast<uint8_t*>(image);
    // Each record field is an int32_t, so the byte count is four times kFeatureFields.
    constexpr uint32_t bytes = A::kFeatureFields * 4;
    // The callee frame is laid out inside the current frame. Its fields must all be set before
    // ip::frame_bytes measures it for the FP_SLICE_ADDER call.
    auto slice_adder = ip::callee_frame<ip::fp_config::AddSubFrame>(frame);
    slice_adder.family = f->family;
    slice_adder.u = f->usage;
    slice_adder.w = f->width;
    slice_adder.fw = f->fraction_width;
    const uint8_t use = FP_SLICE_ADDER(image, base + layout::packages::fp_config, ip::frame_bytes(slice_adder));
    // Scratch space on the secondary stack holds the record while it is patched. The
    // qel_spop(bytes) below releases exactly this push, so the two sizes must stay equal.
    auto* record = static_cast<uint8_t*>(qel_spush(bytes));
    std::memcpy(record, base + L_(as_datapath_template), bytes);
    // The family array passed to generation covers four elements, index range 1 to 4.
    const ip::Array family{base + L_(as_datapath_family), ip::upto(1, 4)};
    // Because of short-circuit evaluation, generation is only asked when use is nonzero.
    if (use && ip::basic_ip::generation(image, frame, family) > 0) {
        auto* fields = reinterpret_cast<int32_t*>(record);
        // The five indices are distinct, so the order of the writes does not matter. For example,
        // word 8 becomes 6 whatever the template held there.
        fields[3] = 1;
        fields[8] = 6;
        fields[10] = 7;
        fields[9] = 8;
        fields[17] = 11;
    } else {
        // In this branch the record keeps the template's values. The note literal is reported with
        // its layout size and a severity argument of 0.
        qel_vhdl_report(reinterpret_cast<const char*>(base + L_(as_datapath_note)),
                        static_cast<int32_t>(layout::literal_size::as_datapath_note), 0);
    }
    // The result is copied to the data stack so that it outlives the pop of the scratch record.
    // The caller receives this pointer.
    void* out = qel_dpush(bytes);
    std::memcpy(out, record, bytes);
    // The pop comes after the copy, because popping first would release the bytes that the memcpy
    // reads.
    qel_spop(bytes);
    return out;
}

// ---- Alignment unit ---------------------------------------------------------------------------

namespace {

// hidden & fraction: the 24-element significand.
template <uint32_t Frac, uint32_t Sig, uint32_t Buffer>
void significand(uint8_t* image, uint8_t* record, uint32_t hidden) {
    // The one-element image constant at hidden comes first, so it becomes element 0 of the
    // significand. The 23 fraction elements follow as elements 1 to 23, 24 in all.
    Range r;
    uint8_t* s = A::concat(image, array(image + hidden, A::upto(0, 0)), array(value(record, Frac), A::vector(23)), r);
    // r receives the bounds of the concatenation, but the drive uses the fixed length 24, which
    // matches 1 + 23.
    drive(record, Sig, Buffer, s, 24);
}

}  // namespace

// Operand a takes its leading element from the image constant as_align_hidden_a, and operand b
// from its own constant as_align_hidden_b.
VELTA_PROCESS(as_align, hidden_a) {
    namespace U = layout::units::as_align;
    significand<U::slot::frac_a, U::slot::sig_a, U::buffer::hidden_a::sig_a>(image, record, L_(as_align_hidden_a));
}

VELTA_PROCESS(as_align, hidden_b) {
    namespace U = layout::units::as_align;
    significand<U::slot::frac_b, U::slot::sig_b, U::buffer::hidden_b::sig_b>(image, record, L_(as_align_hidden_b));
}

// Only SL_1 counts as a swap. 'U', 'X' or '0' on swap all keep sig_a.
VELTA_PROCESS(as_align, keep) {
    namespace U = layout::units::as_align;
    const bool swap = bit(record, U::slot::swap) == SL_1;
    drive(record, U::slot::sig_keep, U::buffer::keep::sig_keep, value(record, swap ? U::slot::sig_b : U::slot::sig_a),
          24);
}

// This process takes the opposite operand from keep under the same swap test, so for any swap
// value sig_keep and sig_shift come from different significands.
VELTA_PROCESS(as_align, shift) {
    namespace U = layout::units::as_align;
    const bool swap = bit(record, U::slot::swap) == SL_1;
    drive(record, U::slot::sig_shift, U::buffer::shift::sig_shift,
          value(record, swap ? U::slot::sig_a : U::slot::sig_b), 24);
}

// exp_diff has 9 elements (8 downto 0); offset 3 skips elements 8 to 6, so k is read from the low
// six, 5 downto 0.
VELTA_PROCESS(as_align, lookup) {
    namespace U = layout::units::as_align;
    const int32_t k = A::to_integer(image, value(record, U::slot::exp_diff) + 3, A::downto(5, 0));
    // The 64-record table is indexed 0 to 63. The range check runs before k is used to form an
    // address in the image.
    qel_vhdl_check_range_of_index_op(0, 63, 1, k);
    // Each record holds 18 elements, so record k starts 18*k elements into the table. For example,
    // k = 3 reads elements 54 to 71.
    drive(record, U::slot::rec, U::buffer::lookup::rec, image + L_(as_align_table) + 18 * k, 18);
}

VELTA_PROCESS(as_align, take_pre_shift) {
    namespace U = layout::units::as_align;
    // rec is laid out 17 downto 0, so position 1 is rec(16), the pre-shift flag the table builder
    // sets from bit 4 of the shift amount.
    A::assign1(record, U::slot::pre_shift, U::buffer::take_pre_shift::pre_shift, value(record, U::slot::rec)[1]);
}

VELTA_PROCESS(as_align, take_far) {
    namespace U = layout::units::as_align;
    // Position 0 is rec(17), which the table sets when the shift magnitude is above 25.
    A::assign1(record, U::slot::far, U::buffer::take_far::far, value(record, U::slot::rec)[0]);
}

// When pre_shift is '1', sig_shift is moved right by the image constant as_align_count. For those
// records the table builder has already taken 14 off the shift amount it encodes in mult.
VELTA_PROCESS(as_align, pre_shifted) {
    namespace U = layout::units::as_align;
    const uint8_t* sig = value(record, U::slot::sig_shift);
    if (bit(record, U::slot::pre_shift) == SL_1) {
        const A::Result r = A::arith<qel_std_logic_arith_unsigned_shr>(image, sig, A::vector(24),
                                                                       image + L_(as_align_count), A::upto(1, 5));
        // The release comes after the drive, so the shifted data is still valid while it is
        // driven.
        drive_slow(record, U::slot::shift_pre, U::buffer::pre_shifted::shift_pre, r.data, 24);
        r.release();
    } else {
        drive_slow(record, U::slot::shift_pre, U::buffer::pre_shifted::shift_pre, sig, 24);
    }
}

// Taken as a 9-element two's complement value, exp_diff fits six elements exactly when elements 8
// downto 5 are equal, which means values from -32 to 31. For example, +20 (000010100) fits, while
// +40 (000101000) does not, because element 5 differs from elements 8 to 6.
VELTA_PROCESS(as_align, test_align) {
    namespace U = layout::units::as_align;
    // fits: exp_diff(8 downto 5) all '0' or all '1'.
    const uint8_t* top = value(record, U::slot::exp_diff);
    const Range top_range = A::downto(8, 5);
    // zeros is '1' only when all four top elements are '0'.
    const uint8_t zeros = A::nor(image, top, top_range);
    // The ones test reuses nor on the inverted slice: all four elements are '1' exactly when their
    // inverses are all '0'.
    const A::Result inverted = A::vector_not(image, top, top_range);
    const uint8_t ones = A::nor(image, inverted.data, inverted.range);
    // inverted is released right after its last read, the second nor.
    inverted.release();
    const uint8_t fits = or_(image, zeros, ones);
    // align_ok is '1' only when far is '0', the top elements fit, and s4 is '0'. Any one of these
    // conditions blocks it.
    const uint8_t blocked =
        or_(image, or_(image, bit(record, U::slot::far), not_(image, fits)), bit(record, U::slot::s4));
    A::assign1(record, U::slot::align_ok, U::buffer::test_align::align_ok, not_(image, blocked));
}

VELTA_PROCESS(as_align, take_mult) {
    namespace U = layout::units::as_align;
    // Offset 2 skips rec(17) and rec(16), so mult receives rec(15 downto 0), the shifted base
    // stored in that table record.
    drive_slow(record, U::slot::mult, U::buffer::take_mult::mult, value(record, U::slot::rec) + 2, 16);
}

VELTA_PROCESS(as_align, invert_s3) {
    namespace U = layout::units::as_align;
    A::assign1(record, U::slot::n_s3, U::buffer::invert_s3::n_s3, not_(image, bit(record, U::slot::s3)));
}

VELTA_PROCESS(as_align, gate) {
    namespace U = layout::units::as_align;
    // g_and is '1' only for g4 = '0' with g3 = '1'.
    A::assign1(record, U::slot::g_and, U::buffer::gate::g_and,
               and_(image, not_(image, bit(record, U::slot::g4)), bit(record, U::slot::g3)));
}

// Builds the 7-element vector c1 & x & x & c2 & y & c3 & y, where c1, c2 and c3 are one-element
// image constants. For example, x = '1' and y = '0' give c1,1,1,c2,0,c3,0. Each concat takes the
// previous range, so the six steps must stay in this order.
VELTA_PROCESS(as_align, build_op_mode) {
    namespace U = layout::units::as_align;
    const uint8_t x = bit(record, U::slot::mode_x), y = bit(record, U::slot::mode_y);
    Range r1, r2, r3, r4, r5, r6;
    uint8_t* v = A::concat(image, array(image + L_(as_align_c1), A::upto(0, 0)), one(x), r1);
    v = A::concat(image, array(v, r1), one(x), r2);
    v = A::concat(image, array(v, r2), array(image + L_(as_align_c2), A::upto(0, 0)), r3);
    v = A::concat(image, array(v, r3), one(y), r4);
    v = A::concat(image, array(v, r4), array(image + L_(as_align_c3), A::upto(0, 0)), r5);
    v = A::concat(image, array(v, r5), one(y), r6);
    drive(record, U::slot::op_mode, U::buffer::build_op_mode::op_mode, v, 7);
}

// as_align_c4 has two elements (upto(0, 1)). Followed by b twice, it gives the 4-element alu_mode.
VELTA_PROCESS(as_align, build_alu_mode) {
    namespace U = layout::units::as_align;
    const uint8_t b = bit(record, U::slot::alu_bit);
    Range r1, r2;
    uint8_t* v = A::concat(image, array(image + L_(as_align_c4), A::upto(0, 1)), one(b), r1);
    v = A::concat(image, array(v, r1), one(b), r2);
    drive(record, U::slot::alu_mode, U::buffer::build_alu_mode::alu_mode, v, 4);
}

VELTA_PROCESS(as_align, place_keep) {
    namespace U = layout::units::as_align;
    // keep_d's 24 elements are resized to 39 by top_resize and then extended to 48 by ext. The
    // intermediate t must stay valid until ext has read it, which is why it is released after the
    // drive.
    const A::Result t = A::top_resize(image, value(record, U::slot::keep_d), A::vector(24), 39);
    const A::Result e = A::ext(image, t.data, t.range, 48);
    A::drive_result(record, U::slot::keep48, U::buffer::place_keep::keep48, e, 48);
    t.release();
    e.release();
}

VELTA_PROCESS(as_align, test_zero13) {
    namespace U = layout::units::as_align;
    // none is '1' only when all 13 elements of low13 are '0'. zero13 also requires en13 to be '1'.
    const uint8_t none = A::nor(image, value(record, U::slot::low13), A::vector(13));
    A::assign1(record, U::slot::zero13, U::buffer::test_zero13::zero13, and_(image, none, bit(record, U::slot::en13)));
}

VELTA_PROCESS(as_align, flag) {
    namespace U = layout::units::as_align;
    A::assign1(record, U::slot::flag_out, U::buffer::flag::flag_out, bit(record, U::slot::flag_in));
}

VELTA_PROCESS(as_align, copy_mult) {
    namespace U = layout::units::as_align;
    // Like copy_shift and copy_sum, this process registers its own process id with
    // wake_immediately_next after driving.
    drive(record, U::slot::mult_c, U::buffer::copy_mult::mult_c, value(record, U::slot::mult), 16);
    A::wake_immediately_next(record, U::process::copy_mult);
}

VELTA_PROCESS(as_align, copy_shift) {
    namespace U = layout::units::as_align;
    drive(record, U::slot::shift_pre_c, U::buffer::copy_shift::shift_pre_c, value(record, U::slot::shift_pre), 24);
    A::wake_immediately_next(record, U::process::copy_shift);
}

namespace {

// The table builder's frame: the outer range, the element range, then n.
struct TableFrame {
    ::velta::ieee::FrameHead head;
    // outer is the caller's result range and is passed to return_variable. element is written back
    // by the subprogram before it returns.
    Range outer;    // 0x2C
    Range element;  // 0x3C
    // n is the number of index bits, so the table has 2**n records.
    int32_t n;      // 0x4C
};
// The assertion fixes n at the offset where the caller places it, after the two Range fields.
static_assert(offsetof(TableFrame, n) == 0x4C);

// The mask builder's frame: the result range, then p.
struct MaskFrame {
    ::velta::ieee::FrameHead head;
    // result_range is the caller's range for the returned 48-element vector.
    Range result_range;  // 0x2C
    // p is the lowest element replaced. p + 15 must also lie in 47 downto 0, so p runs from 0 to
    // 32.
    int32_t p;           // 0x3C
};
static_assert(offsetof(MaskFrame, p) == 0x3C);

}  // namespace

// The alignment table for n index bits: 2**n records (17 downto 0). For
// each index i, s is the magnitude of i read as an n-bit two's complement
// number; rec(17) is s > 25; bit 4 of CONV_UNSIGNED(s, n) sets rec(16) and
// takes 14 off s; rec(15 downto 0) is SHR(base, CONV_UNSIGNED(s, 5)).
VELTA_SUBPROGRAM(void*, as_align, table)(void* image_base, void*, uint8_t* frame) {
    namespace ie = ::velta::ieee;
    auto* image = static_cast<uint8_t*>(image_base);
    auto* f = reinterpret_cast<TableFrame*>(frame);
    constexpr uint32_t kRecord = 18;
    const int32_t n = f->n;
    // For n = 6 there are 64 records of 18 elements, which makes bytes 1152. half is 32, the first
    // index read as negative.
    const int32_t entries = qel_vhdl_pow(2, n);
    const int32_t half = qel_vhdl_pow(2, n - 1);
    const Range outer = A::upto(0, entries - 1);
    const Range element = A::downto(17, 0);
    const Range low16 = A::downto(15, 0);
    const uint32_t bytes = kRecord * static_cast<uint32_t>(entries);
    ie::Scratch scratch;
    // result: 2**n records of 18 'U', filled from one 'U' record.
    const uint8_t* undefined = scratch.block(kRecord, ::velta::SL_U);
    uint8_t* table = scratch.composite_variable(undefined, kRecord, static_cast<uint32_t>(entries));
    // v: unsigned(n - 1 downto 0), all 'U'.
    const Range v_range = A::vector(n);
    // v lives on the secondary stack as n elements. It is popped only after return_variable, by
    // the qel_spop(n) at the end.
    uint8_t* v = scratch.variable(static_cast<uint32_t>(n), ::velta::SL_U);
    const uint8_t* base = image + L_(as_align_base);
    for (int32_t i = 0; i < entries; ++i) {
        // Indices at or above half stand for negative values, so their magnitude is entries - i.
        // With n = 6, i = 5 gives s = 5, i = 60 (-4) gives s = 4, and i = 32 (-32) gives s = 32.
        int32_t s = i < half ? i : entries - i;
        ie::check_index(outer, i);
        uint8_t* rec = ie::element(table, outer, i, kRecord);
        ie::check_index(element, 17);
        *ie::element(rec, element, 17) = sl01(s > 25);
        const A::Result wide = A::to_unsigned(image, s, n, frame);
        // The size check confirms that the converted value has exactly n elements before it is
        // copied into v.
        qel_vhdl_array_compare_size(&v_range, &wide.range, 1);
        std::memcpy(v, wide.data, static_cast<size_t>(n));
        wide.release();
        // Element 4 of v, read as unsigned (n - 1 downto 0), carries the value 16. So pre_shift is
        // '1' for s from 16 to 31.
        ie::check_index(v_range, 4);
        const bool pre_shift = *ie::element(v, v_range, 4) == SL_1;
        ie::check_index(element, 16);
        *ie::element(rec, element, 16) = sl01(pre_shift);
        // Example: s = 20 sets rec(16) and leaves a count of 6, so mult is SHR(base, 6). s = 10
        // leaves rec(16) at '0' and gives SHR(base, 10).
        if (pre_shift) s -= 14;
        const A::Result count = A::to_unsigned(image, s, 5, frame);
        // base is the 16-element image constant as_align_base. It is shifted right by the
        // 5-element count converted just before.
        const A::Result mult =
            A::arith<qel_std_logic_arith_unsigned_shr>(image, base, A::upto(1, 16), count.data, count.range, frame);
        ie::check_slice(element, 15, 0, -1);
        qel_vhdl_array_compare_size(&low16, &mult.range, 1);
        // Under the range 17 downto 0, element 15 sits two positions in, so the 16 copied elements
        // fill rec(15 downto 0) without touching bits 17 and 16.
        std::memcpy(ie::element(rec, element, 15), mult.data, 16);
        count.release();
        mult.release();
    }
    // The caller learns from this write that each returned record is indexed 17 downto 0.
    f->element = element;
    // return_variable copies the table with range outer into the result it hands back. The scratch
    // allocations are released through scratch.
    void* out = ie::return_variable(f->outer, {table, outer}, bytes, scratch);
    qel_spop(static_cast<uint32_t>(n));  // v
    return out;
}

// The 48-element image constant with elements (p+15 downto p) replaced by a
// 16-element local vector without initial value, so they read 'U'.
VELTA_SUBPROGRAM(void*, as_align, mask)(void* image, void*, uint8_t* frame) {
    namespace ie = ::velta::ieee;
    auto* f = reinterpret_cast<MaskFrame*>(frame);
    const Range whole = A::downto(47, 0);
    const Range part = A::downto(15, 0);
    ie::Scratch scratch;
    // constant_variable gives a writable 48-element copy of the image constant, so the replacement
    // does not modify the image itself.
    uint8_t* v = ie::Scratch::constant_variable(static_cast<uint8_t*>(image) + L_(as_align_mask), 48);
    uint8_t* u = scratch.variable(16, ::velta::SL_U);
    // The slice check runs before the pointer is formed. It rejects any p for which p + 15 or p
    // falls outside 47 downto 0.
    ie::check_slice(whole, f->p + 15, f->p, -1);
    const Range target = A::downto(f->p + 15, f->p);
    qel_vhdl_array_compare_size(&target, &part, 1);
    // Under 47 downto 0, element p + 15 sits 32 - p positions in. For p = 8, elements 23 downto 8
    // are bytes 24 to 39.
    std::memcpy(ie::element(v, whole, f->p + 15), u, 16);
    void* out = ie::return_variable(f->result_range, {v, whole}, 48, scratch);
    qel_spop(16);  // u
    return out;
}

// ---- Normalisation unit ---------------------------------------------------------------------

VELTA_PROCESS(as_norm, pre_shift) {
    namespace U = layout::units::as_norm;
    // Only SL_0 on pre_sel passes sum_in through unchanged. '1', 'U' or 'X' all select the left
    // shift by the image constant as_norm_count.
    const uint8_t* sum = value(record, U::slot::sum_in);
    if (bit(record, U::slot::pre_sel) == SL_0) {
        drive_slow(record, U::slot::sum_v, U::buffer::pre_shift::sum_v, sum, 27);
    } else {
        const A::Result r = A::arith<qel_std_logic_arith_unsigned_shl>(image, sum, A::vector(27),
                                                                       image + L_(as_norm_count), A::upto(1, 5));
        drive_slow(record, U::slot::sum_v, U::buffer::pre_shift::sum_v, r.data, 27);
        r.release();
    }
}

VELTA_PROCESS(as_norm, top_v) {
    namespace U = layout::units::as_norm;
    // The first 16 elements of the 27-element sum_v become m16, the input of the pair tests.
    drive(record, U::slot::m16, U::buffer::top_v::m16, value(record, U::slot::sum_v), 16);
}

VELTA_PROCESS(as_norm, out) {
    namespace U = layout::units::as_norm;
    drive(record, U::slot::sum_out, U::buffer::out::sum_out, value(record, U::slot::sum_d), 27);
}

VELTA_PROCESS(as_norm, top_d) {
    namespace U = layout::units::as_norm;
    // top16 takes the first 16 elements of the delayed sum sum_d, while out passes all 27.
    drive(record, U::slot::top16, U::buffer::top_d::top16, value(record, U::slot::sum_d), 16);
}

VELTA_PROCESS(as_norm, chain_start) {
    namespace U = layout::units::as_norm;
    // zv(8) is tied to '1'. copy8 passes it to zvc(8), which pair 0 reads as z[8] when it looks
    // for the first zero pair.
    drive_at(record, U::slot::zv, U::buffer::chain_start::zv, SL_1, 8);
}

// Pair k of m16 all '0': zp[7-k].
#define VELTA_AS_PAIR(k)                                                                                    \
    VELTA_PROCESS(as_norm, pair##k) {                                                                       \
        namespace U = layout::units::as_norm;                                                               \
        const uint8_t* m = value(record, U::slot::m16);                                                     \
        drive_at(record, U::slot::zp, U::buffer::pair##k::zp,                                               \
                 and_(image, not_(image, m[2 * k]), not_(image, m[2 * k + 1])), 7 - k);                     \
    }                                                                                                       \
    VELTA_PROCESS(as_norm, copy##k) {                                                                       \
        namespace U = layout::units::as_norm;                                                               \
        drive_at(record, U::slot::zvc, U::buffer::copy##k::zvc, value(record, U::slot::zv)[7 - k], 7 - k);  \
    }                                                                                                       \
    VELTA_PROCESS(as_norm, left##k) {                                                                       \
        namespace U = layout::units::as_norm;                                                               \
        const uint8_t* z = value(record, U::slot::zvc);                                                     \
        const uint8_t first = and_(image, z[8 - k], not_(image, z[7 - k]));                                 \
        drive_at(record, U::slot::onehot, U::buffer::left##k::onehot,                                       \
                 and_(image, first, value(record, U::slot::top16)[2 * k]), 15 - 2 * k);                     \
    }                                                                                                       \
    VELTA_PROCESS(as_norm, right##k) {                                                                      \
        namespace U = layout::units::as_norm;                                                               \
        const uint8_t* z = value(record, U::slot::zvc);                                                     \
        const uint8_t* t = value(record, U::slot::top16);                                                   \
        const uint8_t first = and_(image, z[8 - k], not_(image, z[7 - k]));                                 \
        drive_at(record, U::slot::onehot, U::buffer::right##k::onehot,                                      \
                 and_(image, and_(image, first, not_(image, t[2 * k])), t[2 * k + 1]), 14 - 2 * k);         \
    }
// Pairs 0 to 7 cover all 16 elements of m16. They drive zp and zvc elements 7 down to 0, and
// onehot elements 15-2k and 14-2k, so every element of onehot from 15 down to 0 has exactly one
// driver. For example, with k = 2, first is zvc(6) and not zvc(5); top16(4) = '1' sets onehot(11),
// and otherwise top16(5) = '1' sets onehot(10).
VELTA_AS_PAIR(0)
VELTA_AS_PAIR(1)
VELTA_AS_PAIR(2)
VELTA_AS_PAIR(3)
VELTA_AS_PAIR(4)
VELTA_AS_PAIR(5)
VELTA_AS_PAIR(6)
VELTA_AS_PAIR(7)
#undef VELTA_AS_PAIR

VELTA_PROCESS(as_norm, copy8) {
    namespace U = layout::units::as_norm;
    // copy8 carries the chain's seed element, which no pair process copies because pairs only
    // cover elements 7 to 0.
    drive_at(record, U::slot::zvc, U::buffer::copy8::zvc, value(record, U::slot::zv)[8], 8);
}

VELTA_PROCESS(as_norm, count0) {
    namespace U = layout::units::as_norm;
    // lzc5 is assembled element by element: count0 to count4 each drive one position, from f1,
    // from zvc and from p8.
    drive_at(record, U::slot::lzc5, U::buffer::count0::lzc5, bit(record, U::slot::f1), 0);
}

VELTA_PROCESS(as_norm, count1) {
    namespace U = layout::units::as_norm;
    drive_at(record, U::slot::lzc5, U::buffer::count1::lzc5, value(record, U::slot::zvc)[4], 1);
}

VELTA_PROCESS(as_norm, count2) {
    namespace U = layout::units::as_norm;
    const uint8_t* z = value(record, U::slot::zvc);
    // count2 reads lzc5(1), the element count1 drives. With lzc5(1) = '1' it takes zvc(2), and
    // otherwise zvc(6).
    drive_at(record, U::slot::lzc5, U::buffer::count2::lzc5, value(record, U::slot::lzc5)[1] == SL_1 ? z[2] : z[6],
             2);
}

namespace {

// lzc5[position] := p8[first], p8[first - 2], p8[first - 4] or p8[first - 6]
// when lzc5(1..2) equals the first, second, third or fourth code; no
// assignment when none matches.
template <uint32_t Buffer>
void count_low(uint8_t* image, uint8_t* record, uint32_t position, uint32_t first, const uint32_t (&codes)[4]) {
    namespace U = layout::units::as_norm;
    // group points at lzc5 elements 1 and 2, the two already produced by count1 and count2. It is
    // compared against each 2-element code in turn.
    const uint8_t* group = value(record, U::slot::lzc5) + 1;
    for (uint32_t j = 0; j < 4; ++j) {
        if (qel_vhdl_array_compare_equal(group, image + codes[j], 2, 2, 1)) {
            // Code j selects p8[first - 2j]. With first = 7 (count4) the choices are p8(7), p8(5),
            // p8(3) and p8(1); with first = 6 (count3) they are p8(6), p8(4), p8(2) and p8(0).
            drive_at(record, U::slot::lzc5, Buffer, value(record, U::slot::p8)[first - 2 * j], position);
            // Only the first matching code assigns. If none matches, for example when group holds
            // 'U', lzc5 at that position gets no new transaction.
            return;
        }
    }
}

}  // namespace

VELTA_PROCESS(as_norm, count4) {
    namespace U = layout::units::as_norm;
    // The codes are image offsets, not values, so each 2-element comparison reads the constant
    // from the image.
    static constexpr uint32_t codes[4] = {L_(as_norm_sel4_0), L_(as_norm_sel4_1), L_(as_norm_sel4_2),
                                          L_(as_norm_sel4_3)};
    count_low<U::buffer::count4::lzc5>(image, record, 4, 7, codes);
}

VELTA_PROCESS(as_norm, count3) {
    namespace U = layout::units::as_norm;
    static constexpr uint32_t codes[4] = {L_(as_norm_sel3_0), L_(as_norm_sel3_1), L_(as_norm_sel3_2),
                                          L_(as_norm_sel3_3)};
    count_low<U::buffer::count3::lzc5>(image, record, 3, 6, codes);
}

VELTA_PROCESS(as_norm, widen) {
    namespace U = layout::units::as_norm;
    // The 5-element count lzc5_d is extended to 8 elements by A::ext before it is driven as lzc8.
    const A::Result r = A::ext(image, value(record, U::slot::lzc5_d), A::vector(5), 8);
    A::drive_result(record, U::slot::lzc8, U::buffer::widen::lzc8, r, 8);
    r.release();
}

VELTA_PROCESS(as_norm, test_top_zero) {
    namespace U = layout::units::as_norm;
    // top_zero is '1' only when both f1 and zvc(0) are '1'.
    A::assign1(record, U::slot::top_zero, U::buffer::test_top_zero::top_zero,
               and_(image, bit(record, U::slot::f1), value(record, U::slot::zvc)[0]));
}

VELTA_PROCESS(as_norm, copy_sum) {
    namespace U = layout::units::as_norm;
    drive(record, U::slot::sum_v_c, U::buffer::copy_sum::sum_v_c, value(record, U::slot::sum_v), 27);
    A::wake_immediately_next(record, U::process::copy_sum);
}

VELTA_LENGTH_FUNCTION(as_norm)

// ---- Mantissa unit -----------------------------------------------------------------------------

VELTA_PROCESS(as_mantissa, take_low4) {
    namespace U = layout::units::as_mantissa;
    // Offset 23 takes the last four of norm_sum's 27 elements, which the guard, lsb and sticky
    // terms below index as l[0] to l[3].
    drive(record, U::slot::low4, U::buffer::take_low4::low4, value(record, U::slot::norm_sum) + 23, 4);
}

// The leading '1' among s[0] and s[1] decides which low elements count. With s0 = '1', sticky_zero
// is '1' when l3 and l2 are both '0'. With s0 = '0' and s1 = '1', only l3 must be '0'. When both
// are '0', the result is always '1'.
VELTA_PROCESS(as_mantissa, sticky) {
    namespace U = layout::units::as_mantissa;
    const uint8_t* s = value(record, U::slot::norm_sum);
    const uint8_t* l = value(record, U::slot::low4);
    const uint8_t ns0 = not_(image, s[0]), ns1 = not_(image, s[1]), nl3 = not_(image, l[3]), nl2 = not_(image, l[2]);
    A::assign1(record, U::slot::sticky_zero, U::buffer::sticky::sticky_zero,
               A::or3(image, A::and3(image, s[0], nl3, nl2), A::and3(image, ns0, s[1], nl3), and_(image, ns0, ns1)));
}

VELTA_PROCESS(as_mantissa, make_guard) {
    namespace U = layout::units::as_mantissa;
    // guard moves one element right for each leading '0': s0 = '1' takes l1, s1 = '1' takes l2,
    // and s2 = '1' takes l3. If s0 to s2 are all '0', guard is '0'.
    const uint8_t* s = value(record, U::slot::norm_sum);
    const uint8_t* l = value(record, U::slot::low4);
    const uint8_t ns0 = not_(image, s[0]), ns1 = not_(image, s[1]);
    A::assign1(record, U::slot::guard, U::buffer::make_guard::guard,
               A::or3(image, and_(image, s[0], l[1]), A::and3(image, ns0, s[1], l[2]),
                      A::and4(image, ns0, ns1, s[2], l[3])));
}

VELTA_PROCESS(as_mantissa, make_lsb) {
    namespace U = layout::units::as_mantissa;
    // lsb uses the same selection but one element to the left of guard: l0, l1 or l2. So for each
    // case lsb and guard are adjacent elements.
    const uint8_t* s = value(record, U::slot::norm_sum);
    const uint8_t* l = value(record, U::slot::low4);
    const uint8_t ns0 = not_(image, s[0]), ns1 = not_(image, s[1]);
    A::assign1(record, U::slot::lsb, U::buffer::make_lsb::lsb,
               A::or3(image, and_(image, s[0], l[0]), A::and3(image, ns0, s[1], l[1]),
                      A::and4(image, ns0, ns1, s[2], l[2])));
}

VELTA_PROCESS(as_mantissa, and_gate) {
    namespace U = layout::units::as_mantissa;
    A::assign1(record, U::slot::and_out, U::buffer::and_gate::and_out,
               and_(image, bit(record, U::slot::and_b), bit(record, U::slot::and_a)));
}

VELTA_PROCESS(as_mantissa, round) {
    namespace U = layout::units::as_mantissa;
    const uint8_t g = bit(record, U::slot::guard_in), z = bit(record, U::slot::sticky_zero_in);
    // With g = '0' there is no round-up. With g = '1' and z = '0' the result rounds up. With g =
    // '1' and z = '1' it rounds up only if lsb is '1'. Example: norm_sum starting with '1' and
    // low4 = 0110 gives g = '1', lsb = '0' and z = '0', so round_up is '1'.
    const uint8_t up = or_(image, and_(image, g, not_(image, z)),
                           and_(image, and_(image, g, z), bit(record, U::slot::lsb_in)));
    A::assign1(record, U::slot::round_up, U::buffer::round::round_up, up);
}

VELTA_PROCESS(as_mantissa, pair) {
    namespace U = layout::units::as_mantissa;
    const uint8_t* p = value(record, U::slot::pair_in);
    Range r;
    // pair_out(0) copies p[0]; pair_out(1) is '1' only when both p[0] and p[1] are '1'.
    uint8_t* v = A::concat(image, one(p[0]), one(and_(image, p[0], p[1])), r);
    drive(record, U::slot::pair_out, U::buffer::pair::pair_out, v, 2);
}

VELTA_PROCESS(as_mantissa, addend_low) {
    namespace U = layout::units::as_mantissa;
    Range r;
    uint8_t* v =
        A::concat(image, one(bit(record, U::slot::addend_lo_bit)), array(image + L_(as_mantissa_p1), A::upto(0, 1)), r);
    const A::Result e = A::ext(image, v, r, 24);
    // The final argument 24 places this part at element offset 24 of addend. addend_high drives
    // from offset 0, so the two processes write disjoint 24-element parts of the same signal.
    A::drive_result(record, U::slot::addend, U::buffer::addend_low::addend, e, 24, 24);
    e.release();
}

VELTA_PROCESS(as_mantissa, addend_high) {
    namespace U = layout::units::as_mantissa;
    Range r1, r2, r3;
    // The parts q1 (1 element), addend_hi_b (8), q2 (1) and addend_hi_d (2) concatenate to 12
    // elements, which are then extended to 24.
    uint8_t* v = A::concat(image, array(image + L_(as_mantissa_q1), A::upto(0, 0)),
                           array(value(record, U::slot::addend_hi_b), A::vector(8)), r1);
    v = A::concat(image, array(v, r1), array(image + L_(as_mantissa_q2), A::upto(0, 0)), r2);
    v = A::concat(image, array(v, r2), array(value(record, U::slot::addend_hi_d), A::vector(2)), r3);
    const A::Result e = A::ext(image, v, r3, 24);
    A::drive_result(record, U::slot::addend, U::buffer::addend_high::addend, e, 24, 0);
    e.release();
}

VELTA_PROCESS(as_mantissa, copy_slice) {
    namespace U = layout::units::as_mantissa;
    drive(record, U::slot::slice_out_c, U::buffer::copy_slice::slice_out_c, value(record, U::slot::slice_out), 33);
}

VELTA_PROCESS(as_mantissa, fraction) {
    namespace U = layout::units::as_mantissa;
    // Of slice_out_c's 33 elements, 0 to 7 form exp_out, element 8 feeds step, and 10 to 32 form
    // the 23-element frac_out. Element 9 is not read here.
    drive(record, U::slot::frac_out, U::buffer::fraction::frac_out, value(record, U::slot::slice_out_c) + 10, 23);
}

VELTA_PROCESS(as_mantissa, exponent) {
    namespace U = layout::units::as_mantissa;
    drive(record, U::slot::exp_out, U::buffer::exponent::exp_out, value(record, U::slot::slice_out_c), 8);
}

VELTA_PROCESS(as_mantissa, step) {
    namespace U = layout::units::as_mantissa;
    // step_n is the inverse of element 8, so 'U' or 'X' there give whatever not_ makes of them
    // rather than a clean '1'.
    A::assign1(record, U::slot::step_n, U::buffer::step::step_n,
               not_(image, value(record, U::slot::slice_out_c)[8]));
}

// ---- Exponent and sign control unit --------------------------------------------------------

namespace {

// X & op(1..8): the 9-element exponent.
template <uint32_t Op, uint32_t Target, uint32_t Buffer>
void exponent9(uint8_t* image, uint8_t* record, uint32_t x) {
    Range r;
    // The image constant at x replaces the operand's sign element, and elements 1 to 8 follow. The
    // result is nine elements: x followed by the exponent field (30 downto 23).
    uint8_t* v =
        A::concat(image, array(image + x, A::upto(0, 0)), array(value(record, Op) + 1, A::downto(30, 23)), r);
    drive(record, Target, Buffer, v, 9);
}

// X & op(1..8) & op(9..31): the magnitude.
template <uint32_t Op, uint32_t Target, uint32_t Buffer>
void magnitude(uint8_t* image, uint8_t* record, uint32_t x) {
    Range r1, r2;
    uint8_t* v =
        A::concat(image, array(image + x, A::upto(0, 0)), array(value(record, Op) + 1, A::downto(30, 23)), r1);
    // Elements 9 to 31 of the operand, its fraction, are appended to x and the exponent, which
    // makes 1 + 8 + 23 = 32 elements. Only the sign element is replaced.
    v = A::concat(image, array(v, r1), array(value(record, Op) + 9, A::downto(22, 0)), r2);
    drive(record, Target, Buffer, v, 32);
}

}  // namespace

VELTA_PROCESS(as_control, p_exp_a9) {
    namespace U = layout::units::as_control;
    // Operand a uses the image constant as_control_x1 as the leading element and operand b uses
    // as_control_x2. The two are separate literals.
    exponent9<U::slot::a, U::slot::exp_a9, U::buffer::p_exp_a9::exp_a9>(image, record, L_(as_control_x1));
}

VELTA_PROCESS(as_control, p_sign_a) {
    namespace U = layout::units::as_control;
    A::assign1(record, U::slot::sign_a, U::buffer::p_sign_a::sign_a, value(record, U::slot::a)[0]);
}

VELTA_PROCESS(as_control, p_exp_b9) {
    namespace U = layout::units::as_control;
    exponent9<U::slot::b, U::slot::exp_b9, U::buffer::p_exp_b9::exp_b9>(image, record, L_(as_control_x2));
}

VELTA_PROCESS(as_control, p_sign_b) {
    namespace U = layout::units::as_control;
    // sign_b_eff inverts b's sign when subtract is '1', so a subtraction proceeds as an addition
    // with b's sign flipped. For example, b positive with subtract = '1' gives '1'.
    A::assign1(record, U::slot::sign_b_eff, U::buffer::p_sign_b::sign_b_eff,
               xor_(image, value(record, U::slot::b)[0], bit(record, U::slot::subtract)));
}

VELTA_PROCESS(as_control, p_mag_a) {
    namespace U = layout::units::as_control;
    magnitude<U::slot::a, U::slot::mag_a, U::buffer::p_mag_a::mag_a>(image, record, L_(as_control_x3));
}

VELTA_PROCESS(as_control, p_mag_b) {
    namespace U = layout::units::as_control;
    magnitude<U::slot::b, U::slot::mag_b, U::buffer::p_mag_b::mag_b>(image, record, L_(as_control_x4));
}

// One-element processes of the control: target := f(operands).
#define VELTA_AS_BIT(label, target, expression)                                              \
    VELTA_PROCESS(as_control, p_##label) {                                                       \
        namespace U = layout::units::as_control;                                             \
        auto s = [&](uint32_t slot) { return bit(record, slot); };                           \
        (void)s;                                                                             \
        A::assign1(record, U::slot::target, U::buffer::p_##label::target, (expression));         \
    }

// s reads a single element; (void)s silences the unused lambda in the expansions that never call
// it, such as b_exp_ge, exp_carry and top_is_127. In this list, inf means exponent at maximum with
// a zero fraction, and NaN means exponent at maximum with a nonzero fraction. both_inf_sign is '0'
// when the signs differ, and both_zero_sign is '1' only when both signs are '1'. result_sign
// follows b when b_larger is '1'. top_is_127 reads exp_adj_r elements 9 downto 1.
VELTA_AS_BIT(b_larger, b_larger_out, s(U::slot::b_larger))
VELTA_AS_BIT(eff_sub, eff_sub, xor_(image, s(U::slot::sign_a), s(U::slot::sign_b_eff)))
VELTA_AS_BIT(b_exp_ge, b_exp_ge, not_(image, value(record, U::slot::exp_diff_r)[0]))
VELTA_AS_BIT(a_zero, a_zero_c, s(U::slot::a_zero))
VELTA_AS_BIT(b_zero, b_zero_c, s(U::slot::b_zero))
VELTA_AS_BIT(both_zero_out, both_zero_out, and_(image, s(U::slot::b_zero_c), s(U::slot::a_zero_c)))
VELTA_AS_BIT(any_zero_out, any_zero_out, or_(image, s(U::slot::b_zero_c), s(U::slot::a_zero_c)))
VELTA_AS_BIT(a_inf, a_inf, and_(image, s(U::slot::a_exp_max), s(U::slot::a_frac_zero)))
VELTA_AS_BIT(b_inf, b_inf, and_(image, s(U::slot::b_exp_max), s(U::slot::b_frac_zero)))
VELTA_AS_BIT(a_nan, a_nan, and_(image, s(U::slot::a_exp_max), not_(image, s(U::slot::a_frac_zero))))
VELTA_AS_BIT(b_nan, b_nan, and_(image, s(U::slot::b_exp_max), not_(image, s(U::slot::b_frac_zero))))
VELTA_AS_BIT(both_zero, both_zero, and_(image, s(U::slot::a_zero_c), s(U::slot::b_zero_c)))
VELTA_AS_BIT(any_nan, any_nan, or_(image, s(U::slot::a_nan), s(U::slot::b_nan)))
VELTA_AS_BIT(both_inf, both_inf, and_(image, s(U::slot::a_inf), s(U::slot::b_inf)))
VELTA_AS_BIT(signs_differ, signs_differ, xor_(image, s(U::slot::sign_a_r), s(U::slot::sign_b_r)))
VELTA_AS_BIT(both_inf_sign, both_inf_sign, s(U::slot::signs_differ) == SL_1 ? uint8_t{SL_0} : s(U::slot::sign_a_r))
VELTA_AS_BIT(any_inf, any_inf, or_(image, s(U::slot::a_inf), s(U::slot::b_inf)))
VELTA_AS_BIT(inf_sign, inf_sign, s(U::slot::a_inf) == SL_1 ? s(U::slot::sign_a_r) : s(U::slot::sign_b_r))
VELTA_AS_BIT(both_zero_sign, both_zero_sign, and_(image, s(U::slot::sign_a_r), s(U::slot::sign_b_r)))
VELTA_AS_BIT(result_sign, result_sign, s(U::slot::b_larger) == SL_1 ? s(U::slot::sign_b_r) : s(U::slot::sign_a_r))
VELTA_AS_BIT(exp_carry, exp_carry, value(record, U::slot::sum9)[0])
VELTA_AS_BIT(top_is_127, top_is_127,
             sl01(A::to_integer(image, value(record, U::slot::exp_adj_r), A::downto(9, 1)) == 127))
#undef VELTA_AS_BIT

VELTA_PROCESS(as_control, p_exp_diff) {
    namespace U = layout::units::as_control;
    // Subtracts exp_a9 from exp_b9 as 9-element signed values. The leading element of each comes
    // from its image constant, so the sign of the difference depends on those constants as well as
    // on the two exponent fields.
    const A::Result r = A::arith<qel_std_logic_arith_signed_signed_minus>(
        image, value(record, U::slot::exp_b9), A::vector(9), value(record, U::slot::exp_a9), A::vector(9));
    A::drive_result(record, U::slot::exp_diff, U::buffer::p_exp_diff::exp_diff, r, 9);
    r.release();
}

VELTA_PROCESS(as_control, p_exp_diff_out) {
    namespace U = layout::units::as_control;
    drive(record, U::slot::exp_diff_out, U::buffer::p_exp_diff_out::exp_diff_out, value(record, U::slot::exp_diff_r),
          9);
}

VELTA_PROCESS(as_control, p_priority) {
    namespace U = layout::units::as_control;
    // Any element value other than SL_1, including 'U', counts as false in the tests below.
    auto is1 = [&](uint32_t slot) { return bit(record, slot) == SL_1; };
    uint32_t code;
    uint8_t sign, invalid = SL_0;
    // The tests run in priority order: both zero, then any NaN, then both infinite with differing
    // signs, then both infinite, then any infinite, and finally the ordinary result. For example,
    // a = +inf with b = NaN takes the any_nan branch and gets sign '0'.
    if (is1(U::slot::both_zero_r)) {
        code = L_(as_control_z1);
        sign = bit(record, U::slot::both_zero_sign_r);
    } else if (is1(U::slot::any_nan_r)) {
        code = L_(as_control_n1);
        sign = SL_0;
    } else if (is1(U::slot::both_inf_r) && is1(U::slot::signs_differ_r)) {
        code = L_(as_control_n2);
        sign = bit(record, U::slot::both_inf_sign_r);
        // This is the only branch that sets invalid_pre. Every other case leaves it '0'.
        invalid = SL_1;
    } else if (is1(U::slot::both_inf_r)) {
        code = L_(as_control_i1);
        sign = bit(record, U::slot::both_inf_sign_r);
    } else if (is1(U::slot::any_inf_r)) {
        code = L_(as_control_i2);
        sign = bit(record, U::slot::inf_sign_r);
    } else {
        code = L_(as_control_r0);
        sign = bit(record, U::slot::result_sign_r);
    }
    // code is an image offset; the chosen 2-element constant is driven directly from the image.
    drive(record, U::slot::code_pre, U::buffer::p_priority::code_pre, image + code, 2);
    A::assign1(record, U::slot::sign_pre, U::buffer::p_priority::sign_pre, sign);
    A::assign1(record, U::slot::invalid_pre, U::buffer::p_priority::invalid_pre, invalid);
}

namespace {

// '0' & exponent: the 9-element extended exponent.
template <uint32_t Source, uint32_t Target, uint32_t Buffer>
void extend9(uint8_t* image, uint8_t* record) {
    Range r;
    // A '0' is prepended to the 8-element exponent, so the 9-element value is never read as
    // negative.
    uint8_t* v = A::concat(image, one(SL_0), array(value(record, Source), A::vector(8)), r);
    drive(record, Target, Buffer, v, 9);
}

}  // namespace

VELTA_PROCESS(as_control, p_exp_a_ext) {
    namespace U = layout::units::as_control;
    extend9<U::slot::exp_a_r, U::slot::exp_a_ext, U::buffer::p_exp_a_ext::exp_a_ext>(image, record);
}

VELTA_PROCESS(as_control, p_exp_b_ext) {
    namespace U = layout::units::as_control;
    extend9<U::slot::exp_b_r, U::slot::exp_b_ext, U::buffer::p_exp_b_ext::exp_b_ext>(image, record);
}

VELTA_PROCESS(as_control, p_one9) {
    namespace U = layout::units::as_control;
    // one9 is the value 1 converted to 9 elements. It stays constant and is consumed by p_inc_p.
    const A::Result r = A::to_vector(image, 1, 9);
    A::drive_result(record, U::slot::one9, U::buffer::p_one9::one9, r, 9);
    r.release();
}

VELTA_PROCESS(as_control, p_exp_max) {
    namespace U = layout::units::as_control;
    // Only SL_1 on b_exp_ge selects exp_b_ext. Any other value selects exp_a_ext.
    const bool b = bit(record, U::slot::b_exp_ge) == SL_1;
    drive(record, U::slot::exp_max, U::buffer::p_exp_max::exp_max,
          value(record, b ? U::slot::exp_b_ext : U::slot::exp_a_ext), 9);
}

VELTA_PROCESS(as_control, p_inc_p) {
    namespace U = layout::units::as_control;
    // If one9 holds 1, its only '1' is in the last element, so the xor inverts just the last
    // element of exp_max. For example, 010000010 becomes 010000011.
    const A::Result r = A::vector_xor(image, value(record, U::slot::exp_max), A::vector(9),
                                      value(record, U::slot::one9), A::vector(9));
    A::drive_result(record, U::slot::inc_p, U::buffer::p_inc_p::inc_p, r, 9);
    r.release();
}

VELTA_PROCESS(as_control, p_exp_inc) {
    namespace U = layout::units::as_control;
    // Offset 1 drops sum9's leading element, which exp_carry reads separately, and keeps the 8
    // elements after it.
    drive(record, U::slot::exp_inc, U::buffer::p_exp_inc::exp_inc, value(record, U::slot::sum9) + 1, 8);
}

VELTA_PROCESS(as_control, p_exp_adj) {
    namespace U = layout::units::as_control;
    Range r1, r2;
    // Each operand gets the 2-element image constant as_control_y1 or as_control_y2 in front of
    // its 8 elements. The signed difference then has 10 elements.
    uint8_t* l = A::concat(image, array(image + L_(as_control_y1), A::upto(0, 1)),
                           array(value(record, U::slot::exp_inc), A::vector(8)), r1);
    uint8_t* r = A::concat(image, array(image + L_(as_control_y2), A::upto(0, 1)),
                           array(value(record, U::slot::lz_count), A::vector(8)), r2);
    const A::Result d = A::arith<qel_std_logic_arith_signed_signed_minus>(image, l, r1, r, r2);
    A::drive_result(record, U::slot::exp_adj, U::buffer::p_exp_adj::exp_adj, d, 10);
    d.release();
}

VELTA_PROCESS(as_control, p_range254) {
    namespace U = layout::units::as_control;
    // If exp_adj_r reads as unsigned binary with element 0 first, 127 in elements 0 to 8 with
    // element 9 = '0' is the value 254, so range(1) marks 254. The next process marks 255 in
    // range(3).
    drive_at(record, U::slot::range, U::buffer::p_range254::range,
             and_(image, bit(record, U::slot::top_is_127), not_(image, value(record, U::slot::exp_adj_r)[9])), 1);
}

VELTA_PROCESS(as_control, p_range255) {
    namespace U = layout::units::as_control;
    drive_at(record, U::slot::range, U::buffer::p_range255::range,
             and_(image, bit(record, U::slot::top_is_127), value(record, U::slot::exp_adj_r)[9]), 3);
}

VELTA_PROCESS(as_control, p_range0) {
    namespace U = layout::units::as_control;
    // range(0) is set only when the whole 10-element value converts to 0.
    const int32_t v = A::to_integer(image, value(record, U::slot::exp_adj_r), A::downto(9, 0));
    drive_at(record, U::slot::range, U::buffer::p_range0::range, sl01(v == 0), 0);
}

VELTA_PROCESS(as_control, p_range_negative) {
    namespace U = layout::units::as_control;
    // range(2) copies exp_adj_r's leading element, element 0, unchanged.
    drive_at(record, U::slot::range, U::buffer::p_range_negative::range, value(record, U::slot::exp_adj_r)[0], 2);
}

VELTA_PROCESS(as_control, p_final) {
    namespace U = layout::units::as_control;
    const uint8_t* code = value(record, U::slot::code);
    const uint8_t* range = value(record, U::slot::range_r);
    const uint8_t* code_out;
    const uint8_t* flags;
    uint8_t sign;
    // A code that differs from as_control_r1 came from a special case in p_priority. It passes
    // through with its sign and the fixed flags f0, and range is ignored.
    if (qel_vhdl_array_compare_nequal(code, image + L_(as_control_r1), 2, 2, 1)) {
        code_out = code;
        sign = bit(record, U::slot::sign_in);
        flags = image + L_(as_control_f0);
    } else if (bit(record, U::slot::zero_sum) == SL_1) {
        code_out = image + L_(as_control_z2);
        sign = SL_0;
        flags = image + L_(as_control_f1);
    } else {
        // range(2) or range(0) wins over range(3), so a value flagged in both gets code u1.
        // range(1) alone leaves the code unchanged but still reaches flags_out through range.
        if (range[2] == SL_1 || range[0] == SL_1)
            code_out = image + L_(as_control_u1);
        else if (range[3] == SL_1)
            code_out = image + L_(as_control_o1);
        else
            code_out = code;
        sign = bit(record, U::slot::sign_in);
        flags = range;
    }
    drive(record, U::slot::code_out, U::buffer::p_final::code_out, code_out, 2);
    A::assign1(record, U::slot::sign_out, U::buffer::p_final::sign_out, sign);
    drive(record, U::slot::flags_out, U::buffer::p_final::flags_out, flags, 4);
}

VELTA_PROCESS(as_control, p_override) {
    namespace U = layout::units::as_control;
    const uint32_t slot = U::slot::override, buffer = U::buffer::p_override::override;
    // The buffer holds one element at a time, so each value is written and scheduled before the
    // next call overwrites it. Every call schedules exactly one element.
    auto set = [&](uint32_t element, uint8_t v) {
        *tx_value(record + buffer) = v;
        qel_vhdl_schedule_transaction_signal_slow(record + slot, record + buffer, element, 1, 0, 0);
    };
    set(7, SL_0);
    set(5, SL_0);
    set(4, SL_0);
    const uint8_t* code = value(record, U::slot::code_d);
    // Elements (11), (10), (9), (8), (6) for an infinity, a NaN, a zero; the
    // 2-element codes are compared inline.
    uint8_t v[5] = {SL_0, SL_0, SL_0, SL_0, SL_0};
    // The three codes are checked in order, and an unmatched code leaves all five elements '0'.
    // For example, a code equal to as_control_c1 sets elements 11, 8 and 6 to '1' and elements 10
    // and 9 to '0'.
    if (std::memcmp(code, image + L_(as_control_c1), 2) == 0) {
        const uint8_t c1[5] = {SL_1, SL_0, SL_0, SL_1, SL_1};
        std::memcpy(v, c1, 5);
    } else if (std::memcmp(code, image + L_(as_control_c2), 2) == 0) {
        const uint8_t c2[5] = {SL_1, SL_0, SL_1, SL_0, SL_1};
        std::memcpy(v, c2, 5);
    } else if (std::memcmp(code, image + L_(as_control_c3), 2) == 0) {
        const uint8_t c3[5] = {SL_0, SL_1, SL_0, SL_1, SL_1};
        std::memcpy(v, c3, 5);
    }
    set(11, v[0]);
    set(10, v[1]);
    set(9, v[2]);
    set(8, v[3]);
    set(6, v[4]);
}

// 0 for true, 1 for false.
VELTA_SUBPROGRAM(int32_t, as_control, select)(void*, void*, uint8_t* frame) {
    return reinterpret_cast<::velta::ip::BooleanFrame*>(frame)->b ? 0 : 1;
}

// ---- Magnitude comparator and exponent-field detector ---------------------------------------

namespace {

template <uint32_t From, uint32_t To, uint32_t Buffer>
void extend32(uint8_t* image, uint8_t* record) {
    // The 32-element operand is passed through A::ext with target length 32, so the length is
    // unchanged.
    const A::Result r = A::ext(image, value(record, From), A::vector(32), 32);
    A::drive_result(record, To, Buffer, r, 32);
    r.release();
}

}  // namespace

VELTA_PROCESS(as_mag_compare, extend_x) {
    namespace U = layout::units::as_mag_compare;
    extend32<U::slot::x, U::slot::x_ext, U::buffer::extend_x::x_ext>(image, record);
}

VELTA_PROCESS(as_mag_compare, extend_y) {
    namespace U = layout::units::as_mag_compare;
    extend32<U::slot::y, U::slot::y_ext, U::buffer::extend_y::y_ext>(image, record);
}

VELTA_PROCESS(as_mag_compare, carry_in) {
    namespace U = layout::units::as_mag_compare;
    // carry(16) is tied to '0'. The 16 groups below supply eq and gt for positions 0 to 15.
    drive_at(record, U::slot::carry, U::buffer::carry_in::carry, SL_0, 16);
}

// Group k compares elements 2k and 2k+1 of both operands; for example, k = 3 looks at elements 6
// and 7. For '0' and '1' elements, the VHDL ordering of two 2-element arrays matches their
// unsigned order, so "10" > "01".
#define VELTA_AS_GROUP(k)                                                                                   \
    VELTA_PROCESS(as_mag_compare, eq##k) {                                                                  \
        namespace U = layout::units::as_mag_compare;                                                        \
        const bool e = qel_vhdl_array_compare_equal(value(record, U::slot::x_ext) + 2 * k,                  \
                                                    value(record, U::slot::y_ext) + 2 * k, 2, 2, 1);        \
        drive_at(record, U::slot::eq, U::buffer::eq##k::eq, sl01(e), k);                                    \
    }                                                                                                       \
    VELTA_PROCESS(as_mag_compare, gt##k) {                                                                  \
        namespace U = layout::units::as_mag_compare;                                                        \
        const bool g = qel_vhdl_array_compare_gthan(value(record, U::slot::x_ext) + 2 * k,                  \
                                                    value(record, U::slot::y_ext) + 2 * k, 2, 2, 1);        \
        drive_at(record, U::slot::gt, U::buffer::gt##k::gt, sl01(g), k);                                    \
    }
// Sixteen groups of two elements cover all 32 elements of x_ext and y_ext, so eq and gt each get
// positions 0 to 15.
VELTA_AS_GROUP(0)
VELTA_AS_GROUP(1)
VELTA_AS_GROUP(2)
VELTA_AS_GROUP(3)
VELTA_AS_GROUP(4)
VELTA_AS_GROUP(5)
VELTA_AS_GROUP(6)
VELTA_AS_GROUP(7)
VELTA_AS_GROUP(8)
VELTA_AS_GROUP(9)
VELTA_AS_GROUP(10)
VELTA_AS_GROUP(11)
VELTA_AS_GROUP(12)
VELTA_AS_GROUP(13)
VELTA_AS_GROUP(14)
VELTA_AS_GROUP(15)
#undef VELTA_AS_GROUP

VELTA_PROCESS(as_mag_compare, copy_result) {
    namespace U = layout::units::as_mag_compare;
    A::assign1(record, U::slot::result, U::buffer::copy_result::result, bit(record, U::slot::chain_top));
}

VELTA_PROCESS(as_exp_detector, test_k1) {
    namespace U = layout::units::as_exp_detector;
    // Elements 1 to 8 of op, the exponent field, are compared with the 8-element image constant
    // as_detector_k1. test_k2 does the same with as_detector_k2.
    const bool e = qel_vhdl_array_compare_equal(value(record, U::slot::op) + 1, image + L_(as_detector_k1), 8, 8, 1);
    A::assign1(record, U::slot::is_k1, U::buffer::test_k1::is_k1, sl01(e));
}

VELTA_PROCESS(as_exp_detector, test_k2) {
    namespace U = layout::units::as_exp_detector;
    const bool e = qel_vhdl_array_compare_equal(value(record, U::slot::op) + 1, image + L_(as_detector_k2), 8, 8, 1);
    A::assign1(record, U::slot::is_k2, U::buffer::test_k2::is_k2, sl01(e));
}

VELTA_LENGTH_FUNCTION(as_exp_detector)

// Whether half of n, truncated toward zero, is above 17.
VELTA_SUBPROGRAM(uint8_t, as_half_check, half_above)(void*, void*, uint8_t* frame) {
    // Integer division truncates toward zero, so 35 gives 17 and returns 0, 36 gives 18 and
    // returns 1, and -40 gives -20 and returns 0.
    return (reinterpret_cast<::velta::ip::IntegersFrame<1>*>(frame)->p[0] / 2) > 17 ? 1 : 0;
}

// ---- Result packing unit ------------------------------------------------------------------------

VELTA_PROCESS(as_pack, copy_exp) {
    namespace U = layout::units::as_pack;
    drive(record, U::slot::exp_c, U::buffer::copy_exp::exp_c, value(record, U::slot::exponent), 8);
}

VELTA_PROCESS(as_pack, copy_ov10) {
    namespace U = layout::units::as_pack;
    // ov10 and ov11 are copied into their own slots, and fields reads these copies. The other
    // override elements are read directly.
    A::assign1(record, U::slot::ov10, U::buffer::copy_ov10::ov10, value(record, U::slot::override)[10]);
}

VELTA_PROCESS(as_pack, copy_ov11) {
    namespace U = layout::units::as_pack;
    A::assign1(record, U::slot::ov11, U::buffer::copy_ov11::ov11, value(record, U::slot::override)[11]);
}

VELTA_PROCESS(as_pack, pass_b) {
    namespace U = layout::units::as_pack;
    A::assign1(record, U::slot::pass_b_out, U::buffer::pass_b::pass_b_out, bit(record, U::slot::pass_b_in));
}

VELTA_PROCESS(as_pack, pass_a) {
    namespace U = layout::units::as_pack;
    A::assign1(record, U::slot::pass_a_out, U::buffer::pass_a::pass_a_out, bit(record, U::slot::pass_a_in));
}

VELTA_PROCESS(as_pack, test_overflow) {
    namespace U = layout::units::as_pack;
    const uint8_t* r = value(record, U::slot::range_flags);
    // overflow is '1' when range_flags(3) is '1', or when range_flags(1) is '1' together with
    // round_step = '1'.
    A::assign1(record, U::slot::overflow, U::buffer::test_overflow::overflow,
               or_(image, and_(image, r[1], bit(record, U::slot::round_step)), r[3]));
}

VELTA_PROCESS(as_pack, test_underflow) {
    namespace U = layout::units::as_pack;
    const uint8_t* r = value(record, U::slot::range_flags);
    // underflow is '1' when range_flags(2) is '1', or when range_flags(0) is '1' with round_step
    // not '1'.
    A::assign1(record, U::slot::underflow, U::buffer::test_underflow::underflow,
               or_(image, and_(image, r[0], not_(image, bit(record, U::slot::round_step))), r[2]));
}

VELTA_PROCESS(as_pack, fields) {
    namespace U = layout::units::as_pack;
    const uint8_t* ov = value(record, U::slot::override);
    const uint8_t* fraction = value(record, U::slot::fraction);
    // ov(4) takes precedence: it forces '0' even when ov(5) is also '1'. Only when both are not
    // '1' does the computed sign pass through.
    const uint8_t sign = ov[4] == SL_1 ? uint8_t{SL_0} : ov[5] == SL_1 ? uint8_t{SL_1} : bit(record, U::slot::sign);
    A::assign1(record, U::slot::sign_f, U::buffer::fields::sign_f, sign);
    // ov10 takes precedence over ov11. Each selects an 8-element image constant in place of the
    // copied exponent.
    const uint8_t* exponent = bit(record, U::slot::ov10) == SL_1   ? image + L_(as_pack_exp1)
                              : bit(record, U::slot::ov11) == SL_1 ? image + L_(as_pack_exp2)
                                                                    : value(record, U::slot::exp_c);
    drive(record, U::slot::exp_f, U::buffer::fields::exp_f, exponent, 8);
    // The first fraction element is chosen separately from the other 22. ov(8) forces '0', ov(9)
    // forces '1', and otherwise fraction(0) is kept.
    const uint8_t top = ov[8] == SL_1 ? uint8_t{SL_0} : ov[9] == SL_1 ? uint8_t{SL_1} : fraction[0];
    // frac_f is driven in two parts: one element at offset 0 here, and 22 elements at offset 1
    // below, together 23.
    drive_slow(record, U::slot::frac_f, U::buffer::fields::frac_f, &top, 1, 0);
    // ov(6) takes precedence over ov(7); each replaces the 22 remaining fraction elements with an
    // image constant.
    const uint8_t* low = ov[6] == SL_1   ? image + L_(as_pack_fr1)
                         : ov[7] == SL_1 ? image + L_(as_pack_fr2)
                                         : fraction + 1;
    drive_slow(record, U::slot::frac_f, U::buffer::fields::frac_f, low, 22, 1);
}

VELTA_PROCESS(as_pack, pack) {
    namespace U = layout::units::as_pack;
    Range r1, r2;
    // sign (1 element), then exp_f (8), then frac_f (23) makes the 32-element result in that
    // order.
    uint8_t* v = A::concat(image, one(bit(record, U::slot::sign_f)), array(value(record, U::slot::exp_f), A::vector(8)),
                           r1);
    v = A::concat(image, array(v, r1), array(value(record, U::slot::frac_f), A::vector(23)), r2);
    drive(record, U::slot::result, U::buffer::pack::result, v, 32);
}

namespace {

struct TextFrame {
    ::velta::ieee::FrameHead head;
    // result_range is the caller's range for the returned text, passed on to text_result.
    Range result_range;  // 0x2C
    // flag is read as a C++ truth value, so any nonzero byte selects the true text.
    uint8_t flag;        // 0x3C
};
// The assertion fixes flag at the offset where the caller places it, right after the Range.
static_assert(offsetof(TextFrame, flag) == 0x3C);

}  // namespace

// A 2-character text for true, a 4-character one for false.
VELTA_SUBPROGRAM(void*, as_pack, mode_text)(void* image, void*, uint8_t* frame) {
    // Both branches build the result from an image literal and its layout size, so the returned
    // text's length depends on the branch.
    auto* f = reinterpret_cast<TextFrame*>(frame);
    auto* base = static_cast<uint8_t*>(image);
    return f->flag ? ::velta::fp::code::text_result(base, f->result_range, L_(as_pack_text_true),
                                                     layout::literal_size::as_pack_text_true)
                   : ::velta::fp::code::text_result(base, f->result_range, L_(as_pack_text_false),
                                                     layout::literal_size::as_pack_text_false);
}

// ---- The units of each place ------------------------------------------------------------------

// The outer unit of place `u`; `operation`: it registers an operation input.
#define VELTA_AS_OUTER_COMMON(u)                                                                                \
    VELTA_PROCESS(u, copy_clk) {                                                                                \
        namespace U = layout::units::u;                                                                         \
        A::drive_setback(record, U::slot::clk_copy, U::buffer::copy_clk::clk_copy, value(record, U::slot::clk), \
                         1);                                                                                    \
    }                                                                                                           \
    VELTA_PROCESS(u, copy_ce) {                                                                                 \
        namespace U = layout::units::u;                                                                         \
        A::drive_setback(record, U::slot::ce_copy, U::buffer::copy_ce::ce_copy, value(record, U::slot::ce), 1); \
    }                                                                                                           \
    VELTA_PROCESS(u, drive_a_valid) {                                                                                 \
        namespace U = layout::units::u;                                                                         \
        const uint8_t v = SL_1;                                                                                 \
        A::drive_setback(record, U::slot::a_valid, U::buffer::drive_a_valid::a_valid, &v, 1);                         \
    }                                                                                                           \
    VELTA_PROCESS(u, substitute_a) {                                                                                  \
        namespace U = layout::units::u;                                                                         \
        A::substitute(image, record, U::slot::a_reg, U::slot::a_data, U::buffer::substitute_a::a_data,                \
                      L_(u##_k1), L_(u##_k2), L_(u##_k3));                                                      \
    }                                                                                                           \
    VELTA_PROCESS(u, drive_b_valid) {                                                                                 \
        namespace U = layout::units::u;                                                                         \
        const uint8_t v = SL_1;                                                                                 \
        A::drive_setback(record, U::slot::b_valid, U::buffer::drive_b_valid::b_valid, &v, 1);                         \
    }                                                                                                           \
    VELTA_PROCESS(u, substitute_b) {                                                                                  \
        namespace U = layout::units::u;                                                                         \
        A::substitute(image, record, U::slot::b_reg, U::slot::b_data, U::buffer::substitute_b::b_data,                \
                      L_(u##_k1), L_(u##_k2), L_(u##_k3));                                                      \
    }                                                                                                           \
    VELTA_PROCESS(u, copy_result) {                                                                                  \
        namespace U = layout::units::u;                                                                         \
        A::drive_setback(record, U::slot::result_out, U::buffer::copy_result::result_out,                            \
                         value(record, U::slot::result), 32);                                                   \
    }

// Adds to the common processes the op_valid tie-off, make_op_data, and an operands process that
// also registers op_in. make_op_data maps op_reg equal to either constant o1 or o2 onto the
// 8-element constant o3. Any other op_reg becomes the 6-element constant o4 followed by op_reg's
// two elements.
#define VELTA_AS_OUTER_OPERATION(u)                                                                            \
    VELTA_AS_OUTER_COMMON(u)                                                                                   \
    VELTA_PROCESS(u, drive_op_valid) {                                                                               \
        namespace U = layout::units::u;                                                                        \
        const uint8_t v = SL_1;                                                                                \
        A::drive_setback(record, U::slot::op_valid, U::buffer::drive_op_valid::op_valid, &v, 1);                     \
    }                                                                                                          \
    VELTA_PROCESS(u, make_op_data) {                                                                                \
        namespace U = layout::units::u;                                                                        \
        const uint8_t* op = value(record, U::slot::op_reg);                                                    \
        if (qel_vhdl_array_compare_equal(op, image + L_(u##_o1), 2, 2, 1) ||                                   \
            qel_vhdl_array_compare_equal(op, image + L_(u##_o2), 2, 2, 1)) {                                   \
            A::drive_setback(record, U::slot::op_data, U::buffer::make_op_data::op_data, image + L_(u##_o3), 8);    \
        } else {                                                                                               \
            Range r;                                                                                           \
            uint8_t* v = A::concat(image, array(image + L_(u##_o4), A::vector(6)), array(op, A::vector(2)), r); \
            A::drive_setback(record, U::slot::op_data, U::buffer::make_op_data::op_data, v, 8);                     \
        }                                                                                                      \
    }                                                                                                          \
    VELTA_PROCESS(u, operands) {                                                                               \
        namespace U = layout::units::u;                                                                        \
        if (!::velta::tmpl::clock_rose(record, U::slot::clk)) return;                                          \
        if (bit(record, U::slot::ce) != SL_1) return;                                                          \
        A::drive_setback(record, U::slot::a_reg, U::buffer::operands::a_reg, value(record, U::slot::a_in), 32); \
        A::drive_setback(record, U::slot::b_reg, U::buffer::operands::b_reg, value(record, U::slot::b_in), 32); \
        A::drive_setback(record, U::slot::op_reg, U::buffer::operands::op_reg, value(record, U::slot::op_in), 2); \
    }

// Registers only a_in and b_in on a rising clk edge with ce = '1'. Any ce value other than '1'
// holds the registers. No op_reg, op_valid or op_data process is generated in this variant.
#define VELTA_AS_OUTER_FIXED(u)                                                                                \
    VELTA_AS_OUTER_COMMON(u)                                                                                   \
    VELTA_PROCESS(u, operands) {                                                                               \
        namespace U = layout::units::u;                                                                        \
        if (!::velta::tmpl::clock_rose(record, U::slot::clk)) return;                                          \
        if (bit(record, U::slot::ce) != SL_1) return;                                                          \
        A::drive_setback(record, U::slot::a_reg, U::buffer::operands::a_reg, value(record, U::slot::a_in), 32); \
        A::drive_setback(record, U::slot::b_reg, U::buffer::operands::b_reg, value(record, U::slot::b_in), 32); \
    }

// The operation-flag unit: the operation's last element, or a constant.
#define VELTA_AS_OPFLAG_OPERATION(u)                                                                  \
    VELTA_PROCESS(u, take_subtract) {                                                                      \
        namespace U = layout::units::u;                                                               \
        A::assign1(record, U::slot::subtract, U::buffer::take_subtract::subtract,                          \
                   value(record, U::slot::operation)[5]);                                             \
    }
// The fixed variant drives subtract from the constant v given by the place macro, for example SL_1
// for a fixed subtraction. The operation variant reads element 5 of operation instead.
#define VELTA_AS_OPFLAG_FIXED(u, v)                                                                   \
    VELTA_PROCESS(u, take_subtract) {                                                                      \
        namespace U = layout::units::u;                                                               \
        A::assign1(record, U::slot::subtract, U::buffer::take_subtract::subtract, (v));                    \
    }

// fkern_a: operation input first, fixed subtraction second; fkern_b the
// other order; fkern_c: fixed addition first, fixed subtraction second.
#define VELTA_AS_PLACE_OPERATION(outer, wrapper, opflag) \
    VELTA_AS_OUTER_OPERATION(outer)                      \
    VELTA_TOP_WRAPPER_ADDSUB(wrapper)                    \
    VELTA_AS_OPFLAG_OPERATION(opflag)
// flag is passed unchanged to VELTA_TOP_WRAPPER_ADDSUB_FIXED, and v is the fixed subtract value
// for the place's flag unit.
#define VELTA_AS_PLACE_FIXED(outer, wrapper, opflag, flag, v) \
    VELTA_AS_OUTER_FIXED(outer)                               \
    VELTA_TOP_WRAPPER_ADDSUB_FIXED(wrapper, flag)             \
    VELTA_AS_OPFLAG_FIXED(opflag, v)

#if VELTA_FKERN_PICK(1, 2, 3) == 1
// Each choice expands as1 and as2 exactly once, so the process names of both places exist in every
// build. Only whether a place gets the op processes and which subtract constant it uses changes,
// with flags 1 or 2 and subtract '0' or '1'.
VELTA_AS_PLACE_OPERATION(as1_outer, as1_wrapper, as1_opflag)
VELTA_AS_PLACE_FIXED(as2_outer, as2_wrapper, as2_opflag, 2, SL_1)
#elif VELTA_FKERN_PICK(1, 2, 3) == 2
VELTA_AS_PLACE_FIXED(as1_outer, as1_wrapper, as1_opflag, 2, SL_1)
VELTA_AS_PLACE_OPERATION(as2_outer, as2_wrapper, as2_opflag)
#else
VELTA_AS_PLACE_FIXED(as1_outer, as1_wrapper, as1_opflag, 1, SL_0)
VELTA_AS_PLACE_FIXED(as2_outer, as2_wrapper, as2_opflag, 2, SL_1)
#endif
VELTA_LENGTH_FUNCTION(as1_wrapper)
