// The processes of the table kernel (unit tk_kernel) and of its two table
// ROM variants, compiled into every floating-point build under the export
// names its description gives them.
//
// tk_kernel is a flat unit of small processes. Six states, one per enabled
// clock edge (the first left only on start):
//   1: the operand, widened to a double by the conversion core, becomes a
//      mantissa M and a shift distance; the right-shifted value with its
//      rounding element and remainder test, the left-shifted value and the
//      substitute are registered with the path flags;
//   2: the 16-bit argument is formed and split into index and fraction;
//      both tables are read at the index and the next word;
//   3: each lane interpolates, rounding to nearest even, in 18 bits;
//   4: each lane is halved with rounding, saturated to 16 bits, and its
//      magnitude and flags formed;
//   5: each magnitude's leading one is aligned for a 24-bit mantissa and
//      the rounding decision made;
//   6: each lane's binary32 word is packed and presented.
// The combinational processes below follow the process number; each is one
// template call (tk_templates.h, frame/process_templates.h) whose literals
// are its own (tk<number>_<role>).
#include <cstdint>
#include <cstring>

#include "exports.h"
#include "frame/named_exports.h"
#include "frame/process_templates.h"
#include "layout.h"
#include "top/table_kernel/tk_templates.h"
#include "top/table_rom.h"

using namespace velta;
using namespace velta::tmpl;
using namespace velta::tk;

namespace {

namespace K = layout::units::tk_kernel;
namespace S = K::slot;
namespace L = layout::literals;

// gate hands kLogicArea (std_logic_1164) to the logic operators. arith, compare, resize, shift,
// count, multiply and bit_select use kNumeric (numeric_std) for the arithmetic and conversions.
constexpr uint32_t kLogicArea = layout::packages::ieee_std_logic_1164;
constexpr uint32_t kNumeric = layout::packages::ieee_numeric_std;
// kStates is both the number of states and the element count of every state code. The state
// drives, the memcmp length in p_next_state and the decode index kStates - k all depend on it, so
// changing it changes all three at once.
constexpr uint32_t kStates = 6;

// These numeric_std entry points are template arguments for arith and compare. Signedness matters
// here: the interpolation sums and differences are signed (two's complement), while the exponent
// offsets and the counts are unsigned and wrap modulo 2^n.
constexpr auto unsigned_add = &qel_ieee_numeric_std_unsigned_add;
constexpr auto unsigned_subtract = &qel_ieee_numeric_std_unsigned_subtract;
constexpr auto signed_add = &qel_ieee_numeric_std_signed_add;
constexpr auto signed_subtract = &qel_ieee_numeric_std_signed_subtract;
constexpr auto signed_greater = &qel_ieee_numeric_std_signed_greater;
constexpr auto unsigned_greater = &qel_ieee_numeric_std_unsigned_greater;
constexpr auto unsigned_less = &qel_ieee_numeric_std_unsigned_less;

// v returns a signal's value bytes within the record, one byte per element. The rest of the file
// depends on that layout: drive1 reads a single byte with *v, the bit() indexes address one
// element each, and the state codes are compared with memcmp over kStates bytes.
uint8_t* v(uint8_t* record, uint32_t slot) {
    return tmpl::value(record, slot);
}

// Enabled in a state: ce = '1' and the state's in_stateK = '1'.
bool enabled_in(uint8_t* record, uint32_t in_state) {
    return is_one(record, S::ce) && is_one(record, in_state);
}

// The numeric_std templates with this build's package area.
template <VectorOperator op>
void arith(uint8_t* image, uint8_t* record, Operand l, Operand r, uint32_t n, Target t) {
    // n is the width of the result written to t. Subtractions such as "literal minus signal" wrap
    // modulo 2^n instead of failing.
    tmpl::addsub<op>(image, record, kNumeric, l, r, n, t);
}
template <uint8_t (*op)(void*, void*, uint8_t*)>
void compare(uint8_t* image, uint8_t* record, Operand x, Operand k, uint32_t k_true, uint32_t k_false, Target t) {
    // The flag it writes is one of the two literals k_true and k_false, not a computed bit. Every
    // comparison flag in the kernel is therefore literal-valued.
    tk::compare<op>(image, record, kNumeric, x, k, k_true, k_false, t);
}
template <VectorOperator op>
void gate(uint8_t* image, uint8_t* record, Operand a, Operand b, uint32_t n, Target t) {
    tk::gate<op>(image, record, kLogicArea, a, b, n, t);
}
void resize_u(uint8_t* image, uint8_t* record, uint32_t source, uint32_t n, Target t) {
    tmpl::resize<qel_ieee_numeric_std_unsigned_resize>(image, record, kNumeric, source, n, t);
}
void resize_s(uint8_t* image, uint8_t* record, uint32_t source, uint32_t n, Target t) {
    tmpl::resize<qel_ieee_numeric_std_signed_resize>(image, record, kNumeric, source, n, t);
}
int32_t count(uint8_t* image, Operand c) {
    return count_of(image, kNumeric, c);
}
void shift_left(uint8_t* image, uint8_t* record, Operand arg, int32_t n_shift, uint32_t n, Target t) {
    // Uses the unsigned left shift, which fills the vacated low elements with '0'.
    shift<qel_ieee_numeric_std_unsigned_shift_left>(image, record, kNumeric, arg, n_shift, n, t);
}
void shift_right(uint8_t* image, uint8_t* record, Operand arg, int32_t n_shift, uint32_t n, Target t) {
    // Uses the signed numeric_std shift_right, so the vacated high elements copy the sign element.
    // This keeps the two's-complement mantissa s118 negative after shifting.
    shift<qel_ieee_numeric_std_signed_shift_right>(image, record, kNumeric, arg, n_shift, n, t);
}
void multiply(uint8_t* image, uint8_t* record, uint32_t x, Operand f, uint32_t n, Target t) {
    // x is a signal slot and f an operand. n must be wide enough for the whole product: the two
    // callers pass 23 for a 17-element difference times a 6-element fraction.
    tmpl::mul_zero_extended(image, record, kNumeric, x, f, n, t);
}
void bit_select(uint8_t* image, uint8_t* record, uint32_t vector, Operand index, uint32_t k, Target t) {
    // Writes the element of `vector` found at `index`. The literal k is used when the index falls
    // outside the vector.
    tk::bit_select(image, record, kNumeric, vector, index, k, t);
}

// The table ROM variants' offsets.
constexpr uint32_t kConversions = layout::packages::ieee_std_logic_arith;
// Both ROM variants share the std_logic_arith package area for their conversions. Each one differs
// only in its unit layout, and the two macros below build their named processes from these
// offsets.
constexpr top::TableRomOffsets kSineRom = VELTA_TABLE_ROM_OFFSETS(layout::units::tk_sine_rom, kConversions);
constexpr top::TableRomOffsets kCosineRom = VELTA_TABLE_ROM_OFFSETS(layout::units::tk_cosine_rom, kConversions);

}  // namespace

// The target of a process: the signal's slot and the process's buffer.
#define OUT(label, signal) (Target{S::signal, K::buffer::label::signal})

// ---- Table ROM units ----------------------------------------------------------------

VELTA_TABLE_ROM_NAMED_PROCESSES(kSineRom, tk_sine_rom)
VELTA_TABLE_ROM_NAMED_PROCESSES(kCosineRom, tk_cosine_rom)

// ---- tk_kernel ----------------------------------------------------------------------

// The state register: the reset code under rst, else the next state while
// ce = '1'.
VELTA_PROCESS(tk_kernel, state_register) {
    // rst is checked only after a rising clk edge, so the reset is synchronous. It takes priority
    // over ce: a reset edge loads tk670_reset even while ce is '0'.
    if (!clock_rose(record, S::clk)) return;
    if (is_one(record, S::rst))
        drive(record, OUT(state_register, state), image + L::tk670_reset, kStates);
    else if (is_one(record, S::ce))
        drive(record, OUT(state_register, state), v(record, S::next_state), kStates);
}
// State 4's register: each lane's magnitude, sign, zero flag and the two
// flags of its magnitude.
VELTA_PROCESS(tk_kernel, load_state4) {
    // The values loaded here come from p_s64/p_s74 (magnitudes), p_s58/p_s70 (zero of the
    // saturated value), p_s66/p_s76 (top eight elements zero) and p_s68/p_s78 (last two elements
    // match tk750/751_ones). The normalizer and the rounding of state 5 read them.
    if (!clock_rose(record, S::clk) || !enabled_in(record, S::in_state4)) return;
    drive(record, OUT(load_state4, s65), v(record, S::s64), 16);
    // Bit 15 of the saturated 16-bit value s242 is its sign, the same element that p_s62 takes as
    // element 0 to choose the negation.
    drive1(record, OUT(load_state4, s63), v(record, S::s242)[bit(16, 15)]);
    drive1(record, OUT(load_state4, s59), *v(record, S::s58));
    drive1(record, OUT(load_state4, s67), *v(record, S::s66));
    drive1(record, OUT(load_state4, s69), *v(record, S::s68));
    drive(record, OUT(load_state4, s75), v(record, S::s74), 16);
    drive1(record, OUT(load_state4, s73), v(record, S::s246)[bit(16, 15)]);
    drive1(record, OUT(load_state4, s71), *v(record, S::s70));
    drive1(record, OUT(load_state4, s77), *v(record, S::s76));
    drive1(record, OUT(load_state4, s79), *v(record, S::s78));
}
// State 5's register of lane 2: count, rounding decision and the mantissa
// fields, loaded only while the lane's zero flag equals its constant.
VELTA_PROCESS(tk_kernel, load_lane2) {
    if (!clock_rose(record, S::clk) || !enabled_in(record, S::in_state5)) return;
    // The registers load only while s71 equals the one-element literal tk672_load. Otherwise they
    // keep their previous contents. p_s375 selects on the same s71 when it chooses between
    // tk721_zero and the packed word.
    if (!qel_vhdl_array_compare_equal(v(record, S::s71), image + L::tk672_load, 1, 1, 1)) return;
    drive(record, OUT(load_lane2, s89), v(record, S::s88), 5);
    drive1(record, OUT(load_lane2, s91), *v(record, S::s90));
    // The state-5 shifts move the leading one of the 40-element s318 to the element of bit 24. The
    // 24 elements from there form the mantissa, and s93 takes the 23 after it, the fraction
    // without the leading one.
    drive(record, OUT(load_lane2, s92), v(record, S::s318) + bit(40, 24), 24);
    drive(record, OUT(load_lane2, s93), v(record, S::s318) + bit(40, 23), 23);
}
// State 5's register of lane 1, likewise.
VELTA_PROCESS(tk_kernel, load_lane1) {
    if (!clock_rose(record, S::clk) || !enabled_in(record, S::in_state5)) return;
    if (!qel_vhdl_array_compare_equal(v(record, S::s59), image + L::tk673_load, 1, 1, 1)) return;
    drive(record, OUT(load_lane1, s81), v(record, S::s80), 5);
    drive1(record, OUT(load_lane1, s85), *v(record, S::s84));
    drive(record, OUT(load_lane1, s86), v(record, S::s273) + bit(40, 24), 24);
    drive(record, OUT(load_lane1, s87), v(record, S::s273) + bit(40, 23), 23);
}
// State 1's register: what the operand conversion derived, when the
// controller leaves the first state (start /= '0', 'X' included).
VELTA_PROCESS(tk_kernel, load_state1) {
    if (!clock_rose(record, S::clk)) return;
    // These conditions repeat p_next_state's advance test for k = 0, so the register loads on
    // exactly the edge that leaves state 1. start is checked with is_zero, so any start value
    // other than '0' loads.
    if (!is_one(record, S::in_state1) || !is_one(record, S::ce) || is_zero(record, S::start)) return;
    // s27 is the left-shifted value (p_s26), s29 the right-shifted value or sign constant (p_s28),
    // s31/s33/s35 the rounding inputs (p_s30, p_s32, p_s34), s37 the substitute choice (p_s36),
    // and s39/s41 the path flags (p_s38, p_s40).
    drive(record, OUT(load_state1, s27), v(record, S::s26), 16);
    drive(record, OUT(load_state1, s29), v(record, S::s28), 16);
    drive1(record, OUT(load_state1, s31), *v(record, S::s30));
    drive1(record, OUT(load_state1, s33), *v(record, S::s32));
    drive1(record, OUT(load_state1, s35), *v(record, S::s34));
    drive(record, OUT(load_state1, s37), v(record, S::s36), 16);
    drive1(record, OUT(load_state1, s39), *v(record, S::s38));
    drive1(record, OUT(load_state1, s41), *v(record, S::s40));
}
// State 3's register: each lane's sum, bits 16..1, 17 and 16, and its
// rounding flag.
VELTA_PROCESS(tk_kernel, load_state3) {
    // Both 18-element sums are registered on the one edge, so the two lanes stay in lockstep
    // through states 4 to 6.
    if (!clock_rose(record, S::clk) || !enabled_in(record, S::in_state3)) return;
    const uint8_t* sum1 = v(record, S::s189);
    const uint8_t* sum2 = v(record, S::s195);
    // Keeping bits 16..1 halves the sum. Bit 0 is dropped here and survives only through the
    // rounding flag s52.
    drive(record, OUT(load_state3, s49), sum1 + bit(18, 16), 16);
    // Bits 17 and 16 (s46, s50) are what the state-4 saturation logic checks against the rounded
    // sum's element 0 (s200) to detect overflow.
    drive1(record, OUT(load_state3, s46), sum1[bit(18, 17)]);
    drive1(record, OUT(load_state3, s50), sum1[bit(18, 16)]);
    drive1(record, OUT(load_state3, s52), *v(record, S::s51));
    drive(record, OUT(load_state3, s54), sum2 + bit(18, 16), 16);
    drive1(record, OUT(load_state3, s53), sum2[bit(18, 17)]);
    drive1(record, OUT(load_state3, s55), sum2[bit(18, 16)]);
    drive1(record, OUT(load_state3, s57), *v(record, S::s56));
}
// State 2's register: the fraction, taken with the table reads.
VELTA_PROCESS(tk_kernel, load_state2) {
    if (!clock_rose(record, S::clk) || !enabled_in(record, S::in_state2)) return;
    // The table ROMs are enabled on this same state-2 edge (p_t1_ce0 and the others), so the
    // fraction and both table words reach state 3 together.
    drive(record, OUT(load_state2, s43), v(record, S::s42), 6);
}
// Next state: the state's six bytes compared with the six state codes in
// order (raw bytes, so a state holding metavalues matches none and gets
// the code of a state that matches no code). State k advances while
// ce = '1', the first state only while start /= '0' too; else it holds.
VELTA_PROCESS(tk_kernel, p_next_state) {
    // The three tables run in parallel: index k holds state k+1's code, its next code while
    // advancing and its next code while holding.
    static constexpr uint32_t kCodes[kStates] = {L::tk677_c1, L::tk677_c2, L::tk677_c3,
                                                 L::tk677_c4, L::tk677_c5, L::tk677_c6};
    static constexpr uint32_t kAdvance[kStates] = {L::tk677_n1a, L::tk677_n2a, L::tk677_n3a,
                                                   L::tk677_n4a, L::tk677_n5a, L::tk677_n6a};
    static constexpr uint32_t kHold[kStates] = {L::tk677_n1b, L::tk677_n2b, L::tk677_n3b,
                                                L::tk677_n4b, L::tk677_n5b, L::tk677_n6b};
    const uint8_t* state = v(record, S::state);
    // A state that matches no code (including one holding metavalues) falls through the loop and
    // gets tk677_n0.
    uint32_t next = L::tk677_n0;
    for (uint32_t k = 0; k < kStates; ++k) {
        // The comparison is by raw bytes, so a state element stored as anything other than the
        // exact code byte fails the match.
        if (std::memcmp(state, image + kCodes[k], kStates) != 0) continue;
        // Only the first state (k == 0) also requires start; it uses is_zero, so a start of 'X' or
        // 'U' advances as '1' does.
        const bool advance = is_one(record, S::ce) && (k != 0 || !is_zero(record, S::start));
        next = advance ? kAdvance[k] : kHold[k];
        break;
    }
    drive(record, OUT(p_next_state, next_state), image + next, kStates);
}
VELTA_PROCESS(tk_kernel, p_s112) {
    // The 12-element unsigned subtract wraps modulo 4096. An exponent larger than the offset
    // therefore gives a value whose leading element is set, which the signed_greater tests on s112
    // and s113 read as negative.
    arith<unsigned_subtract>(image, record, lit(image, L::tk678_offset, 12), sig(record, S::s111), 12,
                             OUT(p_s112, s112));
}
VELTA_PROCESS(tk_kernel, p_s99) {
    // The 6-element fraction s43 is zero-extended to 23. p_s98 and p_s101 take elements 17..22
    // back out, so each multiplier sees the same 6 fraction bits.
    resize_u(image, record, S::s43, 23, OUT(p_s99, s99));
}
// done: waiting in the first state, or presenting in the last.
VELTA_PROCESS(tk_kernel, p_done) {
    // is_one is used here, whereas p_next_state uses is_zero. A start that is neither '0' nor '1'
    // therefore raises done and idle while the state leaves state 1 on the same edge.
    const bool waiting = !is_one(record, S::start) && is_one(record, S::in_state1);
    drive1(record, OUT(p_done, done), waiting || enabled_in(record, S::in_state6) ? SL_1 : SL_0);
}
VELTA_PROCESS(tk_kernel, p_idle) {
    drive1(record, OUT(p_idle, idle), !is_one(record, S::start) && is_one(record, S::in_state1) ? SL_1 : SL_0);
}
VELTA_PROCESS(tk_kernel, p_ready) {
    drive1(record, OUT(p_ready, ready), enabled_in(record, S::in_state6) ? SL_1 : SL_0);
}
VELTA_PROCESS(tk_kernel, p_result_a) {
    copy(record, S::s374, 0, 32, OUT(p_result_a, result_a));
}
VELTA_PROCESS(tk_kernel, p_result_b) {
    copy(record, S::s375, 0, 32, OUT(p_result_b, result_b));
}
VELTA_PROCESS(tk_kernel, decode_state3) {
    // decode checks element kStates - k of the state: element 3 for state 3, element 5 for state 1
    // and element 0 for state 6. Each decode compares that element with its own literal.
    decode(image, record, S::state, kStates - 3, L::tk685_one, OUT(decode_state3, is_state3));
}
VELTA_PROCESS(tk_kernel, decode_state6) {
    decode(image, record, S::state, kStates - 6, L::tk686_one, OUT(decode_state6, is_state6));
}
VELTA_PROCESS(tk_kernel, decode_state4) {
    decode(image, record, S::state, kStates - 4, L::tk687_one, OUT(decode_state4, is_state4));
}
VELTA_PROCESS(tk_kernel, decode_state5) {
    decode(image, record, S::state, kStates - 5, L::tk688_one, OUT(decode_state5, is_state5));
}
VELTA_PROCESS(tk_kernel, decode_state1) {
    decode(image, record, S::state, kStates - 1, L::tk689_one, OUT(decode_state1, is_state1));
}
VELTA_PROCESS(tk_kernel, decode_state2) {
    decode(image, record, S::state, kStates - 2, L::tk690_one, OUT(decode_state2, is_state2));
}
VELTA_PROCESS(tk_kernel, p_in_state1) {
    // The boolean from is_stateK becomes in_stateK, the std_logic form that enabled_in, the
    // registers and the done/ready outputs test.
    boolean(record, S::is_state1, OUT(p_in_state1, in_state1));
}
VELTA_PROCESS(tk_kernel, p_in_state2) {
    boolean(record, S::is_state2, OUT(p_in_state2, in_state2));
}
VELTA_PROCESS(tk_kernel, p_in_state3) {
    boolean(record, S::is_state3, OUT(p_in_state3, in_state3));
}
VELTA_PROCESS(tk_kernel, p_in_state4) {
    boolean(record, S::is_state4, OUT(p_in_state4, in_state4));
}
VELTA_PROCESS(tk_kernel, p_in_state5) {
    boolean(record, S::is_state5, OUT(p_in_state5, in_state5));
}
VELTA_PROCESS(tk_kernel, p_in_state6) {
    boolean(record, S::is_state6, OUT(p_in_state6, in_state6));
}
VELTA_PROCESS(tk_kernel, p_t1_addr0) {
    // Elements 21..31 of the 32-element s94 are its last 11. Both tables are read at the same two
    // addresses: s94 (the index) and s95 (the index plus tk726_step).
    copy(record, S::s94, 21, 11, OUT(p_t1_addr0, t1_addr0));
}
VELTA_PROCESS(tk_kernel, p_t1_addr1) {
    copy(record, S::s95, 21, 11, OUT(p_t1_addr1, t1_addr1));
}
VELTA_PROCESS(tk_kernel, p_t1_ce0) {
    // The four ROM enables share one condition: ce = '1' in state 2. With ce low, the ROM read
    // registers hold their words as well.
    drive1(record, OUT(p_t1_ce0, t1_ce0), enabled_in(record, S::in_state2) ? SL_1 : SL_0);
}
VELTA_PROCESS(tk_kernel, p_t1_ce1) {
    drive1(record, OUT(p_t1_ce1, t1_ce1), enabled_in(record, S::in_state2) ? SL_1 : SL_0);
}
VELTA_PROCESS(tk_kernel, p_t2_addr0) {
    copy(record, S::s94, 21, 11, OUT(p_t2_addr0, t2_addr0));
}
VELTA_PROCESS(tk_kernel, p_t2_addr1) {
    copy(record, S::s95, 21, 11, OUT(p_t2_addr1, t2_addr1));
}
VELTA_PROCESS(tk_kernel, p_t2_ce0) {
    drive1(record, OUT(p_t2_ce0, t2_ce0), enabled_in(record, S::in_state2) ? SL_1 : SL_0);
}
VELTA_PROCESS(tk_kernel, p_t2_ce1) {
    drive1(record, OUT(p_t2_ce1, t2_ce1), enabled_in(record, S::in_state2) ? SL_1 : SL_0);
}
VELTA_PROCESS(tk_kernel, p_s239) {
    // s239 chooses between s240 and s241 in p_s246 for lane 2. It combines the sum's element 0
    // (s222) with bits 17 and 16 registered in state 3 (s53, s55), as p_s217 does for lane 1.
    gate<logic_or>(image, record, sig(record, S::s237), sig(record, S::s231), 1, OUT(p_s239, s239));
}
VELTA_PROCESS(tk_kernel, p_s231) {
    // s231 is '1' when the sum's element 0 (s222) and s230 are both '1'. s230 is s225 or s53,
    // depending on s224.
    gate<logic_and>(image, record, sig(record, S::s222), sig(record, S::s230), 1, OUT(p_s231, s231));
}
VELTA_PROCESS(tk_kernel, p_s209) {
    gate<logic_and>(image, record, sig(record, S::s200), sig(record, S::s208), 1, OUT(p_s209, s209));
}
VELTA_PROCESS(tk_kernel, p_s233) {
    // The xor with the one-element literal tk708_one gives s233, which p_s234 combines with s232.
    gate<logic_xor>(image, record, sig(record, S::s231), lit(image, L::tk708_one, 1), 1, OUT(p_s233, s233));
}
VELTA_PROCESS(tk_kernel, p_s211) {
    gate<logic_xor>(image, record, sig(record, S::s209), lit(image, L::tk709_one, 1), 1, OUT(p_s211, s211));
}
VELTA_PROCESS(tk_kernel, p_s229) {
    gate<logic_or>(image, record, sig(record, S::s222), sig(record, S::s228), 1, OUT(p_s229, s229));
}
VELTA_PROCESS(tk_kernel, p_s217) {
    gate<logic_or>(image, record, sig(record, S::s215), sig(record, S::s209), 1, OUT(p_s217, s217));
}
VELTA_PROCESS(tk_kernel, p_s238) {
    gate<logic_or>(image, record, sig(record, S::s234), sig(record, S::s235), 1, OUT(p_s238, s238));
}
VELTA_PROCESS(tk_kernel, p_s207) {
    gate<logic_or>(image, record, sig(record, S::s200), sig(record, S::s206), 1, OUT(p_s207, s207));
}
VELTA_PROCESS(tk_kernel, p_s216) {
    gate<logic_or>(image, record, sig(record, S::s212), sig(record, S::s213), 1, OUT(p_s216, s216));
}
VELTA_PROCESS(tk_kernel, p_s224) {
    // s224 ands bit 16 (s55) with s223, lane 2's element-0 term, and feeds both p_s230 and p_s228.
    gate<logic_and>(image, record, sig(record, S::s55), sig(record, S::s223), 1, OUT(p_s224, s224));
}
VELTA_PROCESS(tk_kernel, p_s202) {
    // This is lane 1's counterpart of p_s224: s50 (bit 16) and s201.
    gate<logic_and>(image, record, sig(record, S::s50), sig(record, S::s201), 1, OUT(p_s202, s202));
}
VELTA_PROCESS(tk_kernel, p_conv_operand) {
    // The whole 32-element x_in goes to the conversion core. Its 64-element result comes back as
    // conv_result (p_s103).
    copy(record, S::x_in, 0, 32, OUT(p_conv_operand, conv_operand));
}
VELTA_PROCESS(tk_kernel, p_s230) {
    // This is lane 2's select of s230. p_s208 is lane 1's, from s203 or s46 chosen by s202.
    select(record, S::s224, v(record, S::s225), v(record, S::s53), 1, OUT(p_s230, s230));
}
VELTA_PROCESS(tk_kernel, p_s208) {
    select(record, S::s202, v(record, S::s203), v(record, S::s46), 1, OUT(p_s208, s208));
}
VELTA_PROCESS(tk_kernel, p_s104) {
    // Elements 1..11 of the binary64 word are its exponent field, with element 0 as the leftmost
    // (sign) bit.
    copy(record, S::s103, 1, 11, OUT(p_s104, s104));
}
VELTA_PROCESS(tk_kernel, p_s375) {
    // While the zero flag s71 holds, result_b is the literal word tk721_zero instead of the packed
    // lane-2 word s373.
    select(record, S::s71, image + L::tk721_zero, v(record, S::s373), 32, OUT(p_s375, s375));
}
VELTA_PROCESS(tk_kernel, p_s374) {
    // This is lane 1's counterpart: s59 picks tk722_zero over s357 for result_a.
    select(record, S::s59, image + L::tk722_zero, v(record, S::s357), 32, OUT(p_s374, s374));
}
VELTA_PROCESS(tk_kernel, p_s246) {
    // s246 is lane 2's saturated 16-bit value: s239 picks between the clamp choice s240 and s241.
    select(record, S::s239, v(record, S::s240), v(record, S::s241), 16, OUT(p_s246, s246));
}
VELTA_PROCESS(tk_kernel, p_s242) {
    // s242 is lane 1's saturated value. s217 selects s218 (tk796_high or the sum), otherwise s219
    // (tk827_low or the sum).
    select(record, S::s217, v(record, S::s218), v(record, S::s219), 16, OUT(p_s242, s242));
}
VELTA_PROCESS(tk_kernel, p_s158) {
    // This is the 16-bit argument of state 2. While the path flag s41 holds, the left-shifted
    // value s27 is used; otherwise s157, the rounded right-shifted value or the substitute.
    select(record, S::s41, v(record, S::s27), v(record, S::s157), 16, OUT(p_s158, s158));
}
VELTA_PROCESS(tk_kernel, p_s161) {
    // s160 is the 10-element index resized to 11, so the carry out of adding tk726_step is kept
    // rather than lost.
    arith<unsigned_add>(image, record, sig(record, S::s160), lit(image, L::tk726_step, 11), 11, OUT(p_s161, s161));
}
VELTA_PROCESS(tk_kernel, p_s95) {
    resize_u(image, record, S::s161, 32, OUT(p_s95, s95));
}
VELTA_PROCESS(tk_kernel, p_s94) {
    // The index is widened to 32 only so that the address copies can take its last 11 elements.
    resize_u(image, record, S::s159, 32, OUT(p_s94, s94));
}
VELTA_PROCESS(tk_kernel, p_s160) {
    // The 10-element index gets one more leading element before the step is added.
    resize_u(image, record, S::s159, 11, OUT(p_s160, s160));
}
VELTA_PROCESS(tk_kernel, p_s151) {
    // s151 compares the first eight elements of the chosen shift distance s117 with tk730_high.
    // p_s40 ands it with s152 to form the left-path flag s40.
    tmpl::eqk(image, record, S::s119, 8, L::tk730_high, L::tk730_true, L::tk730_false, OUT(p_s151, s151));
}
VELTA_PROCESS(tk_kernel, p_s114) {
    // s114 chooses the path: while s113 (the first eight elements of s112) is signed-greater than
    // tk731_threshold, p_s117 takes the right distance s115, otherwise the left distance s116.
    compare<signed_greater>(image, record, sig(record, S::s113), lit(image, L::tk731_threshold, 8), L::tk731_true,
                            L::tk731_false, OUT(p_s114, s114));
}
VELTA_PROCESS(tk_kernel, p_s103) {
    // s103 is the operand widened by the conversion core: a binary64 word, element 0 first.
    copy(record, S::conv_result, 0, 64, OUT(p_s103, s103));
}
VELTA_PROCESS(tk_kernel, p_s108) {
    // Element 0 is the binary64 sign. s108 selects the negated mantissa (p_s118) and the
    // sign-dependent constant (p_s128).
    copy(record, S::s103, 0, 1, OUT(p_s108, s108));
}
VELTA_PROCESS(tk_kernel, p_s109) {
    // Subtracting from tk734_zero in 54 elements forms the two's-complement negation, so s118
    // becomes a signed mantissa for negative operands.
    arith<unsigned_subtract>(image, record, lit(image, L::tk734_zero, 54), sig(record, S::s107), 54, OUT(p_s109, s109));
}
VELTA_PROCESS(tk_kernel, p_s118) {
    // s118 is the signed 54-element mantissa that the right shift, the bit select, the remainder
    // mask and the low-16 copy all read.
    select(record, S::s108, v(record, S::s109), v(record, S::s107), 54, OUT(p_s118, s118));
}
VELTA_PROCESS(tk_kernel, p_s232) {
    // This is lane 2's counterpart of p_s210: s53 (bit 17) with s227.
    gate<logic_and>(image, record, sig(record, S::s53), sig(record, S::s227), 1, OUT(p_s232, s232));
}
VELTA_PROCESS(tk_kernel, p_s236) {
    gate<logic_xor>(image, record, sig(record, S::s232), lit(image, L::tk737_one, 1), 1, OUT(p_s236, s236));
}
VELTA_PROCESS(tk_kernel, p_s210) {
    gate<logic_and>(image, record, sig(record, S::s46), sig(record, S::s205), 1, OUT(p_s210, s210));
}
VELTA_PROCESS(tk_kernel, p_s214) {
    gate<logic_xor>(image, record, sig(record, S::s210), lit(image, L::tk739_one, 1), 1, OUT(p_s214, s214));
}
VELTA_PROCESS(tk_kernel, p_s222) {
    // Element 0 of lane 2's rounded sum s221. It drives most of the saturation terms.
    copy(record, S::s221, 0, 1, OUT(p_s222, s222));
}
VELTA_PROCESS(tk_kernel, p_s200) {
    // Element 0 of lane 1's rounded sum s199.
    copy(record, S::s199, 0, 1, OUT(p_s200, s200));
}
VELTA_PROCESS(tk_kernel, p_s337) {
    // s337 is one input to lane 2's rounding decision s90 (through p_s339). It is set when the
    // count s88 is unsigned-greater than tk742_limit.
    compare<unsigned_greater>(image, record, sig(record, S::s88), lit(image, L::tk742_limit, 5), L::tk742_true,
                              L::tk742_false, OUT(p_s337, s337));
}
VELTA_PROCESS(tk_kernel, p_s292) {
    compare<unsigned_greater>(image, record, sig(record, S::s80), lit(image, L::tk743_limit, 5), L::tk743_true,
                              L::tk743_false, OUT(p_s292, s292));
}
VELTA_PROCESS(tk_kernel, p_s243) {
    // Subtracting from tk744_zero negates s242 modulo 2^16. p_s64 uses the result as the magnitude
    // when s62 (the sign) is set.
    arith<unsigned_subtract>(image, record, lit(image, L::tk744_zero, 16), sig(record, S::s242), 16, OUT(p_s243, s243));
}
VELTA_PROCESS(tk_kernel, p_s247) {
    arith<unsigned_subtract>(image, record, lit(image, L::tk745_zero, 16), sig(record, S::s246), 16, OUT(p_s247, s247));
}
VELTA_PROCESS(tk_kernel, p_s74) {
    // s74 is lane 2's magnitude: the negated s247 or s246 itself, chosen by its element 0 (s72).
    select(record, S::s72, v(record, S::s247), v(record, S::s246), 16, OUT(p_s74, s74));
}
VELTA_PROCESS(tk_kernel, p_s64) {
    select(record, S::s62, v(record, S::s243), v(record, S::s242), 16, OUT(p_s64, s64));
}
VELTA_PROCESS(tk_kernel, p_s346) {
    // Adds the rounding carry s345 (one element zero-extended to 5) to the count s81, so a
    // mantissa that rounds up to a carry raises the exponent by one.
    arith<unsigned_add>(image, record, sig(record, S::s81), sig(record, S::s345), 5, OUT(p_s346, s346));
}
VELTA_PROCESS(tk_kernel, p_s362) {
    arith<unsigned_add>(image, record, sig(record, S::s89), sig(record, S::s361), 5, OUT(p_s362, s362));
}
VELTA_PROCESS(tk_kernel, p_s78) {
    // s78 is set when the last two elements of lane 2's magnitude match tk750_ones. It is
    // registered as s79 and used by p_s335.
    tmpl::eqk(image, record, S::s249, 2, L::tk750_ones, L::tk750_true, L::tk750_false, OUT(p_s78, s78));
}
VELTA_PROCESS(tk_kernel, p_s68) {
    tmpl::eqk(image, record, S::s245, 2, L::tk751_ones, L::tk751_true, L::tk751_false, OUT(p_s68, s68));
}
VELTA_PROCESS(tk_kernel, p_s360) {
    copy(record, S::s359, 0, 1, OUT(p_s360, s360));
}
VELTA_PROCESS(tk_kernel, p_s344) {
    copy(record, S::s343, 0, 1, OUT(p_s344, s344));
}
VELTA_PROCESS(tk_kernel, p_s358) {
    // The 24-element mantissa is zero-extended to 25 before the increment, so a carry out lands in
    // element 0 (p_s360) instead of being lost.
    resize_u(image, record, S::s92, 25, OUT(p_s358, s358));
}
VELTA_PROCESS(tk_kernel, p_s343) {
    // This is lane 1's increment: s343 is s342 plus tk755_one. Element 0 holds the carry (p_s344),
    // and elements 2..24 give the fraction after rounding (p_s349).
    arith<unsigned_add>(image, record, sig(record, S::s342), lit(image, L::tk755_one, 25), 25, OUT(p_s343, s343));
}
VELTA_PROCESS(tk_kernel, p_s359) {
    arith<unsigned_add>(image, record, sig(record, S::s358), lit(image, L::tk756_one, 25), 25, OUT(p_s359, s359));
}
VELTA_PROCESS(tk_kernel, p_s342) {
    resize_u(image, record, S::s86, 25, OUT(p_s342, s342));
}
VELTA_PROCESS(tk_kernel, p_s370) {
    // On a rounding carry (s367 = s91 and s360), the word takes s368 (sign with tk787_carried).
    // Otherwise it takes s369 (sign, tk788_placeholder and the fraction s366).
    select(record, S::s367, v(record, S::s368), v(record, S::s369), 32, OUT(p_s370, s370));
}
VELTA_PROCESS(tk_kernel, p_s354) {
    select(record, S::s351, v(record, S::s352), v(record, S::s353), 32, OUT(p_s354, s354));
}
VELTA_PROCESS(tk_kernel, p_s319) {
    // Elements 38 and 39 of the 40-element aligned value are the last mantissa element and the one
    // after it. p_s328 and p_s329 compare them with tk970_round_odd and tk971_round_even.
    copy(record, S::s318, 38, 2, OUT(p_s319, s319));
}
VELTA_PROCESS(tk_kernel, p_s274) {
    copy(record, S::s273, 38, 2, OUT(p_s274, s274));
}
VELTA_PROCESS(tk_kernel, p_s235) {
    gate<logic_and>(image, record, sig(record, S::s229), sig(record, S::s225), 1, OUT(p_s235, s235));
}
VELTA_PROCESS(tk_kernel, p_s213) {
    gate<logic_and>(image, record, sig(record, S::s207), sig(record, S::s203), 1, OUT(p_s213, s213));
}
VELTA_PROCESS(tk_kernel, p_s90) {
    // s90 is lane 2's rounding decision, registered as s91. It is the or of s338 (s332 and s328)
    // and s339 (s336 and s337).
    gate<logic_or>(image, record, sig(record, S::s338), sig(record, S::s339), 1, OUT(p_s90, s90));
}
VELTA_PROCESS(tk_kernel, p_s84) {
    gate<logic_or>(image, record, sig(record, S::s293), sig(record, S::s294), 1, OUT(p_s84, s84));
}
VELTA_PROCESS(tk_kernel, p_s88) {
    // The count of the state-5 shifts for lane 2: s315 (element 14 set) picks s316, which has bit
    // 0 set, over s314.
    select(record, S::s315, v(record, S::s316), v(record, S::s314), 5, OUT(p_s88, s88));
}
VELTA_PROCESS(tk_kernel, p_s80) {
    select(record, S::s270, v(record, S::s271), v(record, S::s269), 5, OUT(p_s80, s80));
}
VELTA_PROCESS(tk_kernel, p_s363) {
    // When rounding (s91), the count includes the carry through s362; otherwise s89 passes
    // unchanged.
    select(record, S::s91, v(record, S::s362), v(record, S::s89), 5, OUT(p_s363, s363));
}
VELTA_PROCESS(tk_kernel, p_s347) {
    select(record, S::s85, v(record, S::s346), v(record, S::s81), 5, OUT(p_s347, s347));
}
VELTA_PROCESS(tk_kernel, p_s226) {
    gate<logic_xor>(image, record, sig(record, S::s55), lit(image, L::tk770_one, 1), 1, OUT(p_s226, s226));
}
VELTA_PROCESS(tk_kernel, p_s299) {
    // Elements 8..11 of the 40-element s298. p_s302 compares them with tk964_zero to choose the
    // shift by 4.
    copy(record, S::s298, 8, 4, OUT(p_s299, s299));
}
VELTA_PROCESS(tk_kernel, p_s107) {
    // One extra leading element gives the 53-element mantissa room for a sign after negation in
    // p_s109.
    resize_u(image, record, S::s106, 54, OUT(p_s107, s107));
}
VELTA_PROCESS(tk_kernel, p_s306) {
    // Elements 12..13 decide the shift by 2 (p_s309).
    copy(record, S::s305, 12, 2, OUT(p_s306, s306));
}
VELTA_PROCESS(tk_kernel, p_s251) {
    // Places the magnitude s65 at elements 0..15 followed by 24 tk774_low elements. p_s253 uses
    // this when the top eight magnitude elements were zero (s67), so the leading one lies in
    // elements 8..15 either way.
    concat(image, record, sig(record, S::s65), lit(image, L::tk774_low, 24), 40, OUT(p_s251, s251));
}
VELTA_PROCESS(tk_kernel, p_s258) {
    // Each bit_set marks one shift in the count: bit 2 here for the shift by 4 (p_s263), bit 1 for
    // the shift by 2 (p_s265) and bit 0 for the shift by 1 (p_s271).
    bit_set(record, S::s256, 2, OUT(p_s258, s258));
}
VELTA_PROCESS(tk_kernel, p_s265) {
    bit_set(record, S::s263, 1, OUT(p_s265, s265));
}
VELTA_PROCESS(tk_kernel, p_s271) {
    bit_set(record, S::s269, 0, OUT(p_s271, s271));
}
VELTA_PROCESS(tk_kernel, p_s279) {
    // ANDing the magnitude with the low-element mask s278 keeps the bits that the rounding drops
    // below the mantissa. p_s289 tests them against tk958_zero.
    gate<logic_and>(image, record, sig(record, S::s65), sig(record, S::s278), 16, OUT(p_s279, s279));
}
VELTA_PROCESS(tk_kernel, p_s352) {
    // The word used after a rounding carry: lane 1's sign followed by the 31-element literal
    // tk779_carried.
    concat(image, record, sig(record, S::s63), lit(image, L::tk779_carried, 31), 32, OUT(p_s352, s352));
}
VELTA_PROCESS(tk_kernel, p_s353) {
    // The normal word: the sign, eight tk780_placeholder elements, then the 23-element fraction
    // s350. p_s356 later replaces the placeholder with the biased exponent.
    concat(image, record, sig(record, S::s63), lit(image, L::tk780_placeholder, 8), sig(record, S::s350), 32,
           OUT(p_s353, s353));
}
VELTA_PROCESS(tk_kernel, p_s356) {
    // Rebuilds the word as element 0 of s354 (the sign), the 8-element exponent s355, and the last
    // 23 elements of s354. Both s352 and s353 therefore get the computed exponent.
    concat(image, record, CatElement{v(record, S::s354)[0]}, sig(record, S::s355), part(record, S::s354, 9, 22, 23), 32,
           OUT(p_s356, s356));
}
VELTA_PROCESS(tk_kernel, p_s296) {
    concat(image, record, sig(record, S::s75), lit(image, L::tk782_low, 24), 40, OUT(p_s296, s296));
}
VELTA_PROCESS(tk_kernel, p_s303) {
    bit_set(record, S::s301, 2, OUT(p_s303, s303));
}
VELTA_PROCESS(tk_kernel, p_s310) {
    bit_set(record, S::s308, 1, OUT(p_s310, s310));
}
VELTA_PROCESS(tk_kernel, p_s316) {
    bit_set(record, S::s314, 0, OUT(p_s316, s316));
}
VELTA_PROCESS(tk_kernel, p_s324) {
    gate<logic_and>(image, record, sig(record, S::s75), sig(record, S::s323), 16, OUT(p_s324, s324));
}
VELTA_PROCESS(tk_kernel, p_s368) {
    concat(image, record, sig(record, S::s73), lit(image, L::tk787_carried, 31), 32, OUT(p_s368, s368));
}
VELTA_PROCESS(tk_kernel, p_s369) {
    concat(image, record, sig(record, S::s73), lit(image, L::tk788_placeholder, 8), sig(record, S::s366), 32,
           OUT(p_s369, s369));
}
VELTA_PROCESS(tk_kernel, p_s372) {
    concat(image, record, CatElement{v(record, S::s370)[0]}, sig(record, S::s371), part(record, S::s370, 9, 22, 23), 32,
           OUT(p_s372, s372));
}
VELTA_PROCESS(tk_kernel, p_s204) {
    gate<logic_xor>(image, record, sig(record, S::s50), lit(image, L::tk790_one, 1), 1, OUT(p_s204, s204));
}
VELTA_PROCESS(tk_kernel, p_s254) {
    // These are lane 1's copies of the normalizer taps: elements 8..11 of s253 for the shift by 4,
    // and elements 12..13 of s260 for the shift by 2.
    copy(record, S::s253, 8, 4, OUT(p_s254, s254));
}
VELTA_PROCESS(tk_kernel, p_s261) {
    copy(record, S::s260, 12, 2, OUT(p_s261, s261));
}
VELTA_PROCESS(tk_kernel, p_s244) {
    // s244 holds the first eight elements of the magnitude. When they equal tk1000_zero (p_s66),
    // the normalizer starts from s251 instead of s252.
    copy(record, S::s64, 0, 8, OUT(p_s244, s244));
}
VELTA_PROCESS(tk_kernel, p_s248) {
    copy(record, S::s74, 0, 8, OUT(p_s248, s248));
}
VELTA_PROCESS(tk_kernel, p_s141) {
    // s140 keeps only the low elements of the signed mantissa, those below the integer bits, so
    // that p_s143 can test whether any of them is set.
    gate<logic_and>(image, record, sig(record, S::s118), sig(record, S::s140), 54, OUT(p_s141, s141));
}
VELTA_PROCESS(tk_kernel, p_s218) {
    // tk796_high is the clamp taken when s216 holds. Otherwise the rounded sum s199 passes
    // through.
    select(record, S::s216, image + L::tk796_high, v(record, S::s199), 16, OUT(p_s218, s218));
}
VELTA_PROCESS(tk_kernel, p_s241) {
    select(record, S::s234, image + L::tk797_low, v(record, S::s221), 16, OUT(p_s241, s241));
}
VELTA_PROCESS(tk_kernel, p_s240) {
    select(record, S::s238, image + L::tk798_high, v(record, S::s221), 16, OUT(p_s240, s240));
}
VELTA_PROCESS(tk_kernel, p_s256) {
    // The initial count is tk799_low_byte or tk799_high_byte, according to whether the first byte
    // of the magnitude was zero (s67).
    select(record, S::s67, image + L::tk799_low_byte, image + L::tk799_high_byte, 5, OUT(p_s256, s256));
}
VELTA_PROCESS(tk_kernel, p_s28) {
    // s126 (the shift distance is unsigned-less than tk992_limit) keeps the right-shifted low 16
    // (s127). Otherwise the value is the sign-dependent constant s128.
    select(record, S::s126, v(record, S::s127), v(record, S::s128), 16, OUT(p_s28, s28));
}
VELTA_PROCESS(tk_kernel, p_s97) {
    // p_s166 gives the 17-element table difference (t1_q1 minus t1_q0). All of it is multiplied by
    // the 6-element fraction s98.
    copy(record, S::s166, 0, 17, OUT(p_s97, s97));
}
VELTA_PROCESS(tk_kernel, p_s98) {
    copy(record, S::s99, 17, 6, OUT(p_s98, s98));
}
VELTA_PROCESS(tk_kernel, p_s167) {
    multiply(image, record, S::s97, sig(record, S::s98), 23, OUT(p_s167, s167));
}
VELTA_PROCESS(tk_kernel, p_s174) {
    // Elements 0..16 of the 23-element product are the product divided by 2^6. Element 17 is the
    // first dropped bit, and elements 18..22 are the rest.
    copy(record, S::s167, 0, 17, OUT(p_s174, s174));
}
VELTA_PROCESS(tk_kernel, p_s301) {
    select(record, S::s77, image + L::tk805_low_byte, image + L::tk805_high_byte, 5, OUT(p_s301, s301));
}
VELTA_PROCESS(tk_kernel, p_s186) {
    // Adds the rounding increment s175 to the scaled product. s173 is element 17 and'ed with
    // (element 16 or the tail equals tk844_zero).
    arith<unsigned_add>(image, record, sig(record, S::s174), sig(record, S::s175), 17, OUT(p_s186, s186));
}
VELTA_PROCESS(tk_kernel, p_s100) {
    copy(record, S::s176, 0, 17, OUT(p_s100, s100));
}
VELTA_PROCESS(tk_kernel, p_s101) {
    copy(record, S::s99, 17, 6, OUT(p_s101, s101));
}
VELTA_PROCESS(tk_kernel, p_s177) {
    multiply(image, record, S::s100, sig(record, S::s101), 23, OUT(p_s177, s177));
}
VELTA_PROCESS(tk_kernel, p_s156) {
    // Adds the registered rounding flag s154 to the right-shifted value s29, forming the rounded
    // candidate s156.
    arith<unsigned_add>(image, record, sig(record, S::s29), sig(record, S::s155), 16, OUT(p_s156, s156));
}
VELTA_PROCESS(tk_kernel, p_s184) {
    copy(record, S::s177, 0, 17, OUT(p_s184, s184));
}
VELTA_PROCESS(tk_kernel, p_s192) {
    arith<unsigned_add>(image, record, sig(record, S::s184), sig(record, S::s185), 17, OUT(p_s192, s192));
}
VELTA_PROCESS(tk_kernel, p_s199) {
    // Adds the halving round bit s52 (elements 16 and 17 of sum1 both set) to the halved sum s49.
    // The result s199 is then saturated.
    arith<unsigned_add>(image, record, sig(record, S::s49), sig(record, S::s198), 16, OUT(p_s199, s199));
}
VELTA_PROCESS(tk_kernel, p_s221) {
    arith<unsigned_add>(image, record, sig(record, S::s54), sig(record, S::s220), 16, OUT(p_s221, s221));
}
VELTA_PROCESS(tk_kernel, p_s260) {
    // Shift by 4 unless elements 8..11 equal tk950_zero: s259 is s253 minus its last four
    // elements, zero-extended back to 40, so everything moves four places toward the end.
    select(record, S::s257, v(record, S::s253), v(record, S::s259), 40, OUT(p_s260, s260));
}
VELTA_PROCESS(tk_kernel, p_s253) {
    // Both candidates leave the 16 magnitude elements inside 8..23, and the leading one somewhere
    // in elements 8..15.
    select(record, S::s67, v(record, S::s251), v(record, S::s252), 40, OUT(p_s253, s253));
}
VELTA_PROCESS(tk_kernel, p_s263) {
    select(record, S::s257, v(record, S::s256), v(record, S::s258), 5, OUT(p_s263, s263));
}
VELTA_PROCESS(tk_kernel, p_s269) {
    select(record, S::s264, v(record, S::s263), v(record, S::s265), 5, OUT(p_s269, s269));
}
VELTA_PROCESS(tk_kernel, p_s273) {
    // Element 14 set means the leading one is one place short. s272 shifts by one more, so the
    // mantissa starts at the element p_s274 and load_lane1 expect.
    select(record, S::s270, v(record, S::s272), v(record, S::s267), 40, OUT(p_s273, s273));
}
VELTA_PROCESS(tk_kernel, p_s267) {
    select(record, S::s264, v(record, S::s260), v(record, S::s266), 40, OUT(p_s267, s267));
}
VELTA_PROCESS(tk_kernel, p_s298) {
    select(record, S::s77, v(record, S::s296), v(record, S::s297), 40, OUT(p_s298, s298));
}
VELTA_PROCESS(tk_kernel, p_s308) {
    select(record, S::s302, v(record, S::s301), v(record, S::s303), 5, OUT(p_s308, s308));
}
VELTA_PROCESS(tk_kernel, p_s314) {
    select(record, S::s309, v(record, S::s308), v(record, S::s310), 5, OUT(p_s314, s314));
}
VELTA_PROCESS(tk_kernel, p_s318) {
    select(record, S::s315, v(record, S::s317), v(record, S::s312), 40, OUT(p_s318, s318));
}
VELTA_PROCESS(tk_kernel, p_s305) {
    select(record, S::s302, v(record, S::s298), v(record, S::s304), 40, OUT(p_s305, s305));
}
VELTA_PROCESS(tk_kernel, p_s312) {
    select(record, S::s309, v(record, S::s305), v(record, S::s311), 40, OUT(p_s312, s312));
}
VELTA_PROCESS(tk_kernel, p_s219) {
    // tk827_low is the clamp taken when s212 holds.
    select(record, S::s212, image + L::tk827_low, v(record, S::s199), 16, OUT(p_s219, s219));
}
VELTA_PROCESS(tk_kernel, p_s367) {
    gate<logic_and>(image, record, sig(record, S::s91), sig(record, S::s360), 1, OUT(p_s367, s367));
}
VELTA_PROCESS(tk_kernel, p_s351) {
    gate<logic_and>(image, record, sig(record, S::s85), sig(record, S::s344), 1, OUT(p_s351, s351));
}
VELTA_PROCESS(tk_kernel, p_s228) {
    gate<logic_xor>(image, record, sig(record, S::s53), sig(record, S::s224), 1, OUT(p_s228, s228));
}
VELTA_PROCESS(tk_kernel, p_s206) {
    gate<logic_xor>(image, record, sig(record, S::s46), sig(record, S::s202), 1, OUT(p_s206, s206));
}
VELTA_PROCESS(tk_kernel, p_s136) {
    // Adds tk832_step to the last six elements of s133, forming the mask width used when s135 is
    // not set.
    arith<unsigned_add>(image, record, sig(record, S::s134), lit(image, L::tk832_step, 6), 6, OUT(p_s136, s136));
}
VELTA_PROCESS(tk_kernel, p_s128) {
    // Both constants are 16-element literals. The sign s108 chooses which one replaces the shifted
    // value when the distance is out of range.
    select(record, S::s108, image + L::tk833_negative, image + L::tk833_positive, 16, OUT(p_s128, s128));
}
VELTA_PROCESS(tk_kernel, p_s154) {
    // s153 is the rounding element s35 or the remainder flag s33. Anding it with the registered
    // bit s31 gives the round-up bit s154.
    gate<logic_and>(image, record, sig(record, S::s153), sig(record, S::s31), 1, OUT(p_s154, s154));
}
VELTA_PROCESS(tk_kernel, p_s173) {
    gate<logic_and>(image, record, sig(record, S::s171), sig(record, S::s172), 1, OUT(p_s173, s173));
}
VELTA_PROCESS(tk_kernel, p_s183) {
    gate<logic_and>(image, record, sig(record, S::s181), sig(record, S::s182), 1, OUT(p_s183, s183));
}
VELTA_PROCESS(tk_kernel, p_s51) {
    gate<logic_and>(image, record, sig(record, S::s190), sig(record, S::s191), 1, OUT(p_s51, s51));
}
VELTA_PROCESS(tk_kernel, p_s56) {
    gate<logic_and>(image, record, sig(record, S::s196), sig(record, S::s197), 1, OUT(p_s56, s56));
}
VELTA_PROCESS(tk_kernel, p_s30) {
    // s131 (the right distance s115 is signed-greater than tk907_limit) takes the sign s108.
    // Otherwise the bit that p_s132 selects from the mantissa is used.
    select(record, S::s131, v(record, S::s108), v(record, S::s132), 1, OUT(p_s30, s30));
}
VELTA_PROCESS(tk_kernel, p_s182) {
    copy(record, S::s177, 17, 1, OUT(p_s182, s182));
}
VELTA_PROCESS(tk_kernel, p_s191) {
    copy(record, S::s189, 17, 1, OUT(p_s191, s191));
}
VELTA_PROCESS(tk_kernel, p_s197) {
    copy(record, S::s195, 17, 1, OUT(p_s197, s197));
}
VELTA_PROCESS(tk_kernel, p_s172) {
    copy(record, S::s167, 17, 1, OUT(p_s172, s172));
}
VELTA_PROCESS(tk_kernel, p_s170) {
    // Compares the five tail elements of the lane-1 product with tk844_zero. p_s171 ors the result
    // with element 16.
    tmpl::eqk(image, record, S::s168, 5, L::tk844_zero, L::tk844_true, L::tk844_false, OUT(p_s170, s170));
}
VELTA_PROCESS(tk_kernel, p_s180) {
    tmpl::eqk(image, record, S::s178, 5, L::tk845_zero, L::tk845_true, L::tk845_false, OUT(p_s180, s180));
}
VELTA_PROCESS(tk_kernel, p_s195) {
    // Lane 2's interpolation: the rounded scaled difference plus t2_q0, both sign-extended to 18
    // so the sum cannot overflow.
    arith<signed_add>(image, record, sig(record, S::s193), sig(record, S::s194), 18, OUT(p_s195, s195));
}
VELTA_PROCESS(tk_kernel, p_s252) {
    // The resize prepends eight zeros to s250, placing the magnitude at elements 8..23 of 40.
    resize_u(image, record, S::s250, 40, OUT(p_s252, s252));
}
VELTA_PROCESS(tk_kernel, p_s259) {
    resize_u(image, record, S::s255, 40, OUT(p_s259, s259));
}
VELTA_PROCESS(tk_kernel, p_s266) {
    resize_u(image, record, S::s262, 40, OUT(p_s266, s266));
}
VELTA_PROCESS(tk_kernel, p_s272) {
    resize_u(image, record, S::s268, 40, OUT(p_s272, s272));
}
VELTA_PROCESS(tk_kernel, p_s297) {
    resize_u(image, record, S::s295, 40, OUT(p_s297, s297));
}
VELTA_PROCESS(tk_kernel, p_s304) {
    resize_u(image, record, S::s300, 40, OUT(p_s304, s304));
}
VELTA_PROCESS(tk_kernel, p_s311) {
    resize_u(image, record, S::s307, 40, OUT(p_s311, s311));
}
VELTA_PROCESS(tk_kernel, p_s317) {
    resize_u(image, record, S::s313, 40, OUT(p_s317, s317));
}
VELTA_PROCESS(tk_kernel, p_s313) {
    // Dropping the last element and zero-extending back to 40 shifts lane 2's value one place
    // toward the end.
    copy(record, S::s312, 0, 39, OUT(p_s313, s313));
}
VELTA_PROCESS(tk_kernel, p_s176) {
    // This is lane 2's table difference: t2_q1 minus t2_q0, each sign-extended to 17 first.
    arith<signed_subtract>(image, record, sig(record, S::s164), sig(record, S::s165), 17, OUT(p_s176, s176));
}
VELTA_PROCESS(tk_kernel, p_s189) {
    // Lane 1's interpolation sum: the scaled difference plus t1_q0, both sign-extended to 18.
    arith<signed_add>(image, record, sig(record, S::s187), sig(record, S::s188), 18, OUT(p_s189, s189));
}
VELTA_PROCESS(tk_kernel, p_s250) {
    concat(image, record, sig(record, S::s65), lit(image, L::tk858_low, 16), 32, OUT(p_s250, s250));
}
VELTA_PROCESS(tk_kernel, p_s255) {
    copy(record, S::s253, 0, 36, OUT(p_s255, s255));
}
VELTA_PROCESS(tk_kernel, p_s262) {
    copy(record, S::s260, 0, 38, OUT(p_s262, s262));
}
VELTA_PROCESS(tk_kernel, p_s268) {
    copy(record, S::s267, 0, 39, OUT(p_s268, s268));
}
VELTA_PROCESS(tk_kernel, p_s295) {
    concat(image, record, sig(record, S::s75), lit(image, L::tk862_low, 16), 32, OUT(p_s295, s295));
}
VELTA_PROCESS(tk_kernel, p_s300) {
    copy(record, S::s298, 0, 36, OUT(p_s300, s300));
}
VELTA_PROCESS(tk_kernel, p_s166) {
    arith<signed_subtract>(image, record, sig(record, S::s162), sig(record, S::s163), 17, OUT(p_s166, s166));
}
VELTA_PROCESS(tk_kernel, p_s307) {
    copy(record, S::s305, 0, 38, OUT(p_s307, s307));
}
VELTA_PROCESS(tk_kernel, p_s32) {
    // s32 is the remainder flag for state 2. s142 (s112 is signed-greater than tk912_limit) is
    // anded with s143 (the masked mantissa equals tk916_zero).
    gate<logic_and>(image, record, sig(record, S::s142), sig(record, S::s143), 1, OUT(p_s32, s32));
}
VELTA_PROCESS(tk_kernel, p_s181) {
    gate<logic_or>(image, record, sig(record, S::s179), sig(record, S::s180), 1, OUT(p_s181, s181));
}
VELTA_PROCESS(tk_kernel, p_s153) {
    gate<logic_or>(image, record, sig(record, S::s35), sig(record, S::s33), 1, OUT(p_s153, s153));
}
VELTA_PROCESS(tk_kernel, p_s171) {
    gate<logic_or>(image, record, sig(record, S::s169), sig(record, S::s170), 1, OUT(p_s171, s171));
}
VELTA_PROCESS(tk_kernel, p_s339) {
    gate<logic_and>(image, record, sig(record, S::s336), sig(record, S::s337), 1, OUT(p_s339, s339));
}
VELTA_PROCESS(tk_kernel, p_s294) {
    gate<logic_and>(image, record, sig(record, S::s291), sig(record, S::s292), 1, OUT(p_s294, s294));
}
VELTA_PROCESS(tk_kernel, p_s150) {
    // s150 is the operand-zero test, the special exponent or the right path. Through p_s152 it
    // blocks the left-path flag s40 in each of these cases.
    gate<logic_or>(image, record, sig(record, S::s148), sig(record, S::s114), 1, OUT(p_s150, s150));
}
VELTA_PROCESS(tk_kernel, p_s338) {
    gate<logic_and>(image, record, sig(record, S::s332), sig(record, S::s328), 1, OUT(p_s338, s338));
}
VELTA_PROCESS(tk_kernel, p_s293) {
    gate<logic_and>(image, record, sig(record, S::s287), sig(record, S::s283), 1, OUT(p_s293, s293));
}
VELTA_PROCESS(tk_kernel, p_s146) {
    gate<logic_xor>(image, record, sig(record, S::s144), lit(image, L::tk875_one, 1), 1, OUT(p_s146, s146));
}
VELTA_PROCESS(tk_kernel, p_s327) {
    gate<logic_xor>(image, record, sig(record, S::s325), lit(image, L::tk876_one, 1), 1, OUT(p_s327, s327));
}
VELTA_PROCESS(tk_kernel, p_s282) {
    gate<logic_xor>(image, record, sig(record, S::s280), lit(image, L::tk877_one, 1), 1, OUT(p_s282, s282));
}
VELTA_PROCESS(tk_kernel, p_s147) {
    gate<logic_and>(image, record, sig(record, S::s145), sig(record, S::s146), 1, OUT(p_s147, s147));
}
VELTA_PROCESS(tk_kernel, p_s332) {
    gate<logic_and>(image, record, sig(record, S::s326), sig(record, S::s327), 1, OUT(p_s332, s332));
}
VELTA_PROCESS(tk_kernel, p_s287) {
    gate<logic_and>(image, record, sig(record, S::s281), sig(record, S::s282), 1, OUT(p_s287, s287));
}
VELTA_PROCESS(tk_kernel, p_s36) {
    // While s147 (special exponent and a nonzero operand) holds, the low 16 mantissa elements s123
    // are used. Otherwise the value is tk881_substitute.
    select(record, S::s147, v(record, S::s123), image + L::tk881_substitute, 16, OUT(p_s36, s36));
}
VELTA_PROCESS(tk_kernel, p_s330) {
    gate<logic_xor>(image, record, sig(record, S::s328), lit(image, L::tk882_one, 1), 1, OUT(p_s330, s330));
}
VELTA_PROCESS(tk_kernel, p_s285) {
    gate<logic_xor>(image, record, sig(record, S::s283), lit(image, L::tk883_one, 1), 1, OUT(p_s285, s285));
}
VELTA_PROCESS(tk_kernel, p_s40) {
    gate<logic_and>(image, record, sig(record, S::s151), sig(record, S::s152), 1, OUT(p_s40, s40));
}
VELTA_PROCESS(tk_kernel, p_s333) {
    gate<logic_and>(image, record, sig(record, S::s331), sig(record, S::s332), 1, OUT(p_s333, s333));
}
VELTA_PROCESS(tk_kernel, p_s288) {
    gate<logic_and>(image, record, sig(record, S::s286), sig(record, S::s287), 1, OUT(p_s288, s288));
}
VELTA_PROCESS(tk_kernel, p_s148) {
    gate<logic_or>(image, record, sig(record, S::s144), sig(record, S::s145), 1, OUT(p_s148, s148));
}
VELTA_PROCESS(tk_kernel, p_s149) {
    gate<logic_xor>(image, record, sig(record, S::s148), lit(image, L::tk888_one, 1), 1, OUT(p_s149, s149));
}
VELTA_PROCESS(tk_kernel, p_s336) {
    select(record, S::s333, v(record, S::s334), v(record, S::s335), 1, OUT(p_s336, s336));
}
VELTA_PROCESS(tk_kernel, p_s291) {
    select(record, S::s288, v(record, S::s289), v(record, S::s290), 1, OUT(p_s291, s291));
}
VELTA_PROCESS(tk_kernel, p_s38) {
    // s38, the right-path flag, is s114 anded with s149: the right path is taken unless the
    // operand is zero or has the special exponent.
    gate<logic_and>(image, record, sig(record, S::s114), sig(record, S::s149), 1, OUT(p_s38, s38));
}
VELTA_PROCESS(tk_kernel, p_s157) {
    // s39 takes the rounded right-shifted value s156. Otherwise it takes the registered substitute
    // s37.
    select(record, S::s39, v(record, S::s156), v(record, S::s37), 16, OUT(p_s157, s157));
}
VELTA_PROCESS(tk_kernel, p_s152) {
    gate<logic_xor>(image, record, sig(record, S::s150), lit(image, L::tk893_one, 1), 1, OUT(p_s152, s152));
}
VELTA_PROCESS(tk_kernel, p_s335) {
    gate<logic_and>(image, record, sig(record, S::s325), sig(record, S::s79), 1, OUT(p_s335, s335));
}
VELTA_PROCESS(tk_kernel, p_s290) {
    gate<logic_and>(image, record, sig(record, S::s280), sig(record, S::s69), 1, OUT(p_s290, s290));
}
VELTA_PROCESS(tk_kernel, p_s120) {
    // Sign-extends the 12-element distance to 32. p_s125 takes its shift count from the end of
    // s120, and p_s121 from its 54-element copy.
    resize_s(image, record, S::s117, 32, OUT(p_s120, s120));
}
VELTA_PROCESS(tk_kernel, p_s117) {
    // The right distance is s112 plus tk944_right, and the left distance is tk959_left minus s112.
    // Both are 12 elements and wrap modulo 4096.
    select(record, S::s114, v(record, S::s115), v(record, S::s116), 12, OUT(p_s117, s117));
}
VELTA_PROCESS(tk_kernel, p_s371) {
    // Biases the 8-element count for the exponent field. The addition wraps modulo 256.
    arith<unsigned_add>(image, record, sig(record, S::s364), lit(image, L::tk898_bias, 8), 8, OUT(p_s371, s371));
}
VELTA_PROCESS(tk_kernel, p_s355) {
    arith<unsigned_add>(image, record, sig(record, S::s348), lit(image, L::tk899_bias, 8), 8, OUT(p_s355, s355));
}
VELTA_PROCESS(tk_kernel, p_s215) {
    gate<logic_or>(image, record, sig(record, S::s213), sig(record, S::s214), 1, OUT(p_s215, s215));
}
VELTA_PROCESS(tk_kernel, p_s331) {
    gate<logic_and>(image, record, sig(record, S::s329), sig(record, S::s330), 1, OUT(p_s331, s331));
}
VELTA_PROCESS(tk_kernel, p_s237) {
    gate<logic_or>(image, record, sig(record, S::s235), sig(record, S::s236), 1, OUT(p_s237, s237));
}
VELTA_PROCESS(tk_kernel, p_s286) {
    gate<logic_and>(image, record, sig(record, S::s284), sig(record, S::s285), 1, OUT(p_s286, s286));
}
VELTA_PROCESS(tk_kernel, p_s124) {
    resize_s(image, record, S::s123, 32, OUT(p_s124, s124));
}
VELTA_PROCESS(tk_kernel, p_s113) {
    copy(record, S::s112, 0, 8, OUT(p_s113, s113));
}
VELTA_PROCESS(tk_kernel, p_s125) {
    // The low 16 mantissa elements, sign-extended to 32, are shifted left by the count from s120.
    // p_s26 keeps the last 16.
    shift_left(image, record, sig(record, S::s124), count(image, part(record, S::s120, 1, 30, 31)), 32,
               OUT(p_s125, s125));
}
VELTA_PROCESS(tk_kernel, p_s131) {
    compare<signed_greater>(image, record, sig(record, S::s115), lit(image, L::tk907_limit, 12), L::tk907_true,
                            L::tk907_false, OUT(p_s131, s131));
}
VELTA_PROCESS(tk_kernel, p_s123) {
    // Elements 38..53 of the 54-element mantissa are its last 16.
    copy(record, S::s118, 38, 16, OUT(p_s123, s123));
}
VELTA_PROCESS(tk_kernel, p_s185) {
    resize_u(image, record, S::s183, 17, OUT(p_s185, s185));
}
VELTA_PROCESS(tk_kernel, p_s129) {
    // s129 is the index, in s118, of the bit selected for rounding. p_s130 sign-extends it so that
    // bit_select can tell an out-of-range index.
    arith<unsigned_add>(image, record, sig(record, S::s112), lit(image, L::tk910_offset, 12), 12, OUT(p_s129, s129));
}
VELTA_PROCESS(tk_kernel, p_s188) {
    resize_s(image, record, S::t1_q0, 18, OUT(p_s188, s188));
}
VELTA_PROCESS(tk_kernel, p_s142) {
    compare<signed_greater>(image, record, sig(record, S::s112), lit(image, L::tk912_limit, 12), L::tk912_true,
                            L::tk912_false, OUT(p_s142, s142));
}
VELTA_PROCESS(tk_kernel, p_s187) {
    // The rounded scaled difference is sign-extended to 18 before adding the table word.
    resize_s(image, record, S::s186, 18, OUT(p_s187, s187));
}
VELTA_PROCESS(tk_kernel, p_s133) {
    arith<unsigned_add>(image, record, sig(record, S::s112), lit(image, L::tk914_offset, 12), 12, OUT(p_s133, s133));
}
VELTA_PROCESS(tk_kernel, p_s135) {
    compare<signed_greater>(image, record, sig(record, S::s133), lit(image, L::tk915_limit, 12), L::tk915_true,
                            L::tk915_false, OUT(p_s135, s135));
}
VELTA_PROCESS(tk_kernel, p_s143) {
    tmpl::eqk(image, record, S::s141, 54, L::tk916_zero, L::tk916_true, L::tk916_false, OUT(p_s143, s143));
}
VELTA_PROCESS(tk_kernel, p_s144) {
    // Elements 1..63 are everything but the sign. Equality with tk917_zero marks a zero operand of
    // either sign.
    tmpl::eqk(image, record, S::s110, 63, L::tk917_zero, L::tk917_true, L::tk917_false, OUT(p_s144, s144));
}
VELTA_PROCESS(tk_kernel, p_s163) {
    resize_s(image, record, S::t1_q0, 17, OUT(p_s163, s163));
}
VELTA_PROCESS(tk_kernel, p_s119) {
    copy(record, S::s117, 0, 8, OUT(p_s119, s119));
}
VELTA_PROCESS(tk_kernel, p_s155) {
    // The one-element round-up bit s154 becomes a 16-element addend.
    resize_u(image, record, S::s154, 16, OUT(p_s155, s155));
}
VELTA_PROCESS(tk_kernel, p_s198) {
    resize_u(image, record, S::s52, 16, OUT(p_s198, s198));
}
VELTA_PROCESS(tk_kernel, p_s127) {
    copy(record, S::s122, 38, 16, OUT(p_s127, s127));
}
VELTA_PROCESS(tk_kernel, p_s350) {
    select(record, S::s85, v(record, S::s349), v(record, S::s87), 23, OUT(p_s350, s350));
}
VELTA_PROCESS(tk_kernel, p_s201) {
    gate<logic_xor>(image, record, sig(record, S::s200), lit(image, L::tk924_one, 1), 1, OUT(p_s201, s201));
}
VELTA_PROCESS(tk_kernel, p_s26) {
    // Elements 16..31 of the 32-element shifted value are its last 16, the left-path argument.
    copy(record, S::s125, 16, 16, OUT(p_s26, s26));
}
VELTA_PROCESS(tk_kernel, p_s203) {
    gate<logic_xor>(image, record, sig(record, S::s46), lit(image, L::tk926_one, 1), 1, OUT(p_s203, s203));
}
VELTA_PROCESS(tk_kernel, p_s366) {
    select(record, S::s91, v(record, S::s365), v(record, S::s93), 23, OUT(p_s366, s366));
}
VELTA_PROCESS(tk_kernel, p_s205) {
    gate<logic_or>(image, record, sig(record, S::s200), sig(record, S::s204), 1, OUT(p_s205, s205));
}
VELTA_PROCESS(tk_kernel, p_s132) {
    // A distance that puts the index outside s118 yields tk929_outside instead of a mantissa
    // element.
    bit_select(image, record, S::s118, sig(record, S::s130), L::tk929_outside, OUT(p_s132, s132));
}
VELTA_PROCESS(tk_kernel, p_s194) {
    resize_s(image, record, S::t2_q0, 18, OUT(p_s194, s194));
}
VELTA_PROCESS(tk_kernel, p_s110) {
    copy(record, S::s103, 1, 63, OUT(p_s110, s110));
}
VELTA_PROCESS(tk_kernel, p_s164) {
    resize_s(image, record, S::t2_q1, 17, OUT(p_s164, s164));
}
VELTA_PROCESS(tk_kernel, p_s134) {
    // Elements 6..11 are the last six elements of s133.
    copy(record, S::s133, 6, 6, OUT(p_s134, s134));
}
VELTA_PROCESS(tk_kernel, p_s193) {
    resize_s(image, record, S::s192, 18, OUT(p_s193, s193));
}
VELTA_PROCESS(tk_kernel, p_s137) {
    // s135 (s133 is signed-greater than tk915_limit) gives tk935_all as the mask width.
    select(record, S::s135, image + L::tk935_all, v(record, S::s136), 6, OUT(p_s137, s137));
}
VELTA_PROCESS(tk_kernel, p_s138) {
    resize_u(image, record, S::s137, 54, OUT(p_s138, s138));
}
VELTA_PROCESS(tk_kernel, p_s139) {
    // The shifted tk937_ones is xored with tk938_ones in p_s140. With both all '1', a shift by 3
    // leaves a 54-element mask ending in 111.
    shift_left(image, record, lit(image, L::tk937_ones, 54), count(image, part(record, S::s138, 23, 30, 31)), 54,
               OUT(p_s139, s139));
}
VELTA_PROCESS(tk_kernel, p_s140) {
    gate<logic_xor>(image, record, sig(record, S::s139), lit(image, L::tk938_ones, 54), 54, OUT(p_s140, s140));
}
VELTA_PROCESS(tk_kernel, p_s34) {
    // Element 15 is the last element of the 16-element s28, registered as s35 for rounding.
    copy(record, S::s28, 15, 1, OUT(p_s34, s34));
}
VELTA_PROCESS(tk_kernel, p_s220) {
    resize_u(image, record, S::s57, 16, OUT(p_s220, s220));
}
VELTA_PROCESS(tk_kernel, p_s42) {
    // The argument splits into its first ten elements (p_s159, the index) and its last six (the
    // fraction).
    copy(record, S::s158, 10, 6, OUT(p_s42, s42));
}
VELTA_PROCESS(tk_kernel, p_s223) {
    gate<logic_xor>(image, record, sig(record, S::s222), lit(image, L::tk942_one, 1), 1, OUT(p_s223, s223));
}
VELTA_PROCESS(tk_kernel, p_s168) {
    copy(record, S::s167, 18, 5, OUT(p_s168, s168));
}
VELTA_PROCESS(tk_kernel, p_s115) {
    arith<unsigned_add>(image, record, sig(record, S::s112), lit(image, L::tk944_right, 12), 12, OUT(p_s115, s115));
}
VELTA_PROCESS(tk_kernel, p_s165) {
    resize_s(image, record, S::t2_q0, 17, OUT(p_s165, s165));
}
VELTA_PROCESS(tk_kernel, p_s169) {
    copy(record, S::s167, 16, 1, OUT(p_s169, s169));
}
VELTA_PROCESS(tk_kernel, p_s225) {
    gate<logic_xor>(image, record, sig(record, S::s53), lit(image, L::tk947_one, 1), 1, OUT(p_s225, s225));
}
VELTA_PROCESS(tk_kernel, p_s227) {
    gate<logic_or>(image, record, sig(record, S::s222), sig(record, S::s226), 1, OUT(p_s227, s227));
}
VELTA_PROCESS(tk_kernel, p_s178) {
    copy(record, S::s177, 18, 5, OUT(p_s178, s178));
}
VELTA_PROCESS(tk_kernel, p_s257) {
    tmpl::eqk(image, record, S::s254, 4, L::tk950_zero, L::tk950_true, L::tk950_false, OUT(p_s257, s257));
}
VELTA_PROCESS(tk_kernel, p_s179) {
    copy(record, S::s177, 16, 1, OUT(p_s179, s179));
}
VELTA_PROCESS(tk_kernel, p_s264) {
    tmpl::eqk(image, record, S::s261, 2, L::tk952_zero, L::tk952_true, L::tk952_false, OUT(p_s264, s264));
}
VELTA_PROCESS(tk_kernel, p_s280) {
    // s280 is set when the count s80 equals tk953_tie. p_s290 and p_s282 use it in lane 1's
    // rounding decision.
    tmpl::eqk(image, record, S::s80, 5, L::tk953_tie, L::tk953_true, L::tk953_false, OUT(p_s280, s280));
}
VELTA_PROCESS(tk_kernel, p_s281) {
    compare<unsigned_greater>(image, record, sig(record, S::s80), lit(image, L::tk954_limit, 5), L::tk954_true,
                              L::tk954_false, OUT(p_s281, s281));
}
VELTA_PROCESS(tk_kernel, p_s283) {
    // The last mantissa element and the following element are compared with tk955_round_odd (s283)
    // and tk957_round_even (s284).
    tmpl::eqk(image, record, S::s274, 2, L::tk955_round_odd, L::tk955_true, L::tk955_false, OUT(p_s283, s283));
}
VELTA_PROCESS(tk_kernel, p_s190) {
    copy(record, S::s189, 16, 1, OUT(p_s190, s190));
}
VELTA_PROCESS(tk_kernel, p_s284) {
    tmpl::eqk(image, record, S::s274, 2, L::tk957_round_even, L::tk957_true, L::tk957_false, OUT(p_s284, s284));
}
VELTA_PROCESS(tk_kernel, p_s289) {
    // s289 is set when the bits below the mantissa equal tk958_zero. It is selected as s291 when
    // s288 holds.
    tmpl::eqk(image, record, S::s279, 16, L::tk958_zero, L::tk958_true, L::tk958_false, OUT(p_s289, s289));
}
VELTA_PROCESS(tk_kernel, p_s116) {
    arith<unsigned_subtract>(image, record, lit(image, L::tk959_left, 12), sig(record, S::s112), 12, OUT(p_s116, s116));
}
VELTA_PROCESS(tk_kernel, p_s345) {
    resize_u(image, record, S::s344, 5, OUT(p_s345, s345));
}
VELTA_PROCESS(tk_kernel, p_s348) {
    resize_u(image, record, S::s347, 8, OUT(p_s348, s348));
}
VELTA_PROCESS(tk_kernel, p_s196) {
    copy(record, S::s195, 16, 1, OUT(p_s196, s196));
}
VELTA_PROCESS(tk_kernel, p_s357) {
    copy(record, S::s356, 0, 32, OUT(p_s357, s357));
}
VELTA_PROCESS(tk_kernel, p_s302) {
    tmpl::eqk(image, record, S::s299, 4, L::tk964_zero, L::tk964_true, L::tk964_false, OUT(p_s302, s302));
}
VELTA_PROCESS(tk_kernel, p_s62) {
    copy(record, S::s242, 0, 1, OUT(p_s62, s62));
}
VELTA_PROCESS(tk_kernel, p_s309) {
    tmpl::eqk(image, record, S::s306, 2, L::tk966_zero, L::tk966_true, L::tk966_false, OUT(p_s309, s309));
}
VELTA_PROCESS(tk_kernel, p_s325) {
    tmpl::eqk(image, record, S::s88, 5, L::tk967_tie, L::tk967_true, L::tk967_false, OUT(p_s325, s325));
}
VELTA_PROCESS(tk_kernel, p_s326) {
    compare<unsigned_greater>(image, record, sig(record, S::s88), lit(image, L::tk968_limit, 5), L::tk968_true,
                              L::tk968_false, OUT(p_s326, s326));
}
VELTA_PROCESS(tk_kernel, p_s270) {
    copy(record, S::s267, 14, 1, OUT(p_s270, s270));
}
VELTA_PROCESS(tk_kernel, p_s328) {
    tmpl::eqk(image, record, S::s319, 2, L::tk970_round_odd, L::tk970_true, L::tk970_false, OUT(p_s328, s328));
}
VELTA_PROCESS(tk_kernel, p_s329) {
    tmpl::eqk(image, record, S::s319, 2, L::tk971_round_even, L::tk971_true, L::tk971_false, OUT(p_s329, s329));
}
VELTA_PROCESS(tk_kernel, p_s245) {
    copy(record, S::s64, 14, 2, OUT(p_s245, s245));
}
VELTA_PROCESS(tk_kernel, p_s145) {
    // s145 flags the special exponent: s112 equals tk973_special.
    tmpl::eqk(image, record, S::s112, 12, L::tk973_special, L::tk973_true, L::tk973_false, OUT(p_s145, s145));
}
VELTA_PROCESS(tk_kernel, p_s334) {
    tmpl::eqk(image, record, S::s324, 16, L::tk974_zero, L::tk974_true, L::tk974_false, OUT(p_s334, s334));
}
VELTA_PROCESS(tk_kernel, p_s275) {
    // The count plus tk975_offset gives the width of the low-element mask built by p_s277 and
    // p_s278.
    arith<unsigned_add>(image, record, sig(record, S::s80), lit(image, L::tk975_offset, 5), 5, OUT(p_s275, s275));
}
VELTA_PROCESS(tk_kernel, p_s361) {
    resize_u(image, record, S::s360, 5, OUT(p_s361, s361));
}
VELTA_PROCESS(tk_kernel, p_s276) {
    resize_u(image, record, S::s275, 16, OUT(p_s276, s276));
}
VELTA_PROCESS(tk_kernel, p_s364) {
    resize_u(image, record, S::s363, 8, OUT(p_s364, s364));
}
VELTA_PROCESS(tk_kernel, p_s277) {
    // The 16-element tk979_ones is shifted left by that width. p_s278 xors it with tk982_ones, so
    // only the low elements the rounding drops stay set.
    shift_left(image, record, lit(image, L::tk979_ones, 16), count(image, sig(record, S::s276)), 16, OUT(p_s277, s277));
}
VELTA_PROCESS(tk_kernel, p_s373) {
    copy(record, S::s372, 0, 32, OUT(p_s373, s373));
}
VELTA_PROCESS(tk_kernel, p_s159) {
    copy(record, S::s158, 0, 10, OUT(p_s159, s159));
}
VELTA_PROCESS(tk_kernel, p_s278) {
    gate<logic_xor>(image, record, sig(record, S::s277), lit(image, L::tk982_ones, 16), 16, OUT(p_s278, s278));
}
VELTA_PROCESS(tk_kernel, p_s349) {
    copy(record, S::s343, 2, 23, OUT(p_s349, s349));
}
VELTA_PROCESS(tk_kernel, p_s72) {
    copy(record, S::s246, 0, 1, OUT(p_s72, s72));
}
VELTA_PROCESS(tk_kernel, p_s122) {
    // The signed mantissa s118 is shifted right by the count from s121's elements. The sign is
    // kept through shift_right's sign fill.
    shift_right(image, record, sig(record, S::s118), count(image, part(record, S::s121, 23, 30, 31)), 54,
                OUT(p_s122, s122));
}
VELTA_PROCESS(tk_kernel, p_s315) {
    copy(record, S::s312, 14, 1, OUT(p_s315, s315));
}
VELTA_PROCESS(tk_kernel, p_s249) {
    copy(record, S::s74, 14, 2, OUT(p_s249, s249));
}
VELTA_PROCESS(tk_kernel, p_s320) {
    arith<unsigned_add>(image, record, sig(record, S::s88), lit(image, L::tk988_offset, 5), 5, OUT(p_s320, s320));
}
VELTA_PROCESS(tk_kernel, p_s321) {
    resize_u(image, record, S::s320, 16, OUT(p_s321, s321));
}
VELTA_PROCESS(tk_kernel, p_s322) {
    shift_left(image, record, lit(image, L::tk990_ones, 16), count(image, sig(record, S::s321)), 16, OUT(p_s322, s322));
}
VELTA_PROCESS(tk_kernel, p_s323) {
    gate<logic_xor>(image, record, sig(record, S::s322), lit(image, L::tk991_ones, 16), 16, OUT(p_s323, s323));
}
VELTA_PROCESS(tk_kernel, p_s126) {
    compare<unsigned_less>(image, record, sig(record, S::s117), lit(image, L::tk992_limit, 12), L::tk992_true,
                           L::tk992_false, OUT(p_s126, s126));
}
VELTA_PROCESS(tk_kernel, p_s365) {
    copy(record, S::s359, 2, 23, OUT(p_s365, s365));
}
VELTA_PROCESS(tk_kernel, p_s130) {
    resize_s(image, record, S::s129, 32, OUT(p_s130, s130));
}
VELTA_PROCESS(tk_kernel, p_s105) {
    // Elements 12..63 are the 52-element binary64 fraction field.
    copy(record, S::s103, 12, 52, OUT(p_s105, s105));
}
VELTA_PROCESS(tk_kernel, p_s121) {
    resize_u(image, record, S::s120, 54, OUT(p_s121, s121));
}
VELTA_PROCESS(tk_kernel, p_s175) {
    resize_u(image, record, S::s173, 17, OUT(p_s175, s175));
}
VELTA_PROCESS(tk_kernel, p_s106) {
    // The literal tk998_hidden comes before the fraction, making the 53-element mantissa.
    concat(image, record, lit(image, L::tk998_hidden, 1), sig(record, S::s105), 53, OUT(p_s106, s106));
}
VELTA_PROCESS(tk_kernel, p_s70) {
    // s70 is lane 2's zero flag. It is registered as s71 and, when it holds, p_s375 outputs
    // tk721_zero.
    tmpl::eqk(image, record, S::s246, 16, L::tk999_zero, L::tk999_true, L::tk999_false, OUT(p_s70, s70));
}
VELTA_PROCESS(tk_kernel, p_s66) {
    tmpl::eqk(image, record, S::s244, 8, L::tk1000_zero, L::tk1000_true, L::tk1000_false, OUT(p_s66, s66));
}
VELTA_PROCESS(tk_kernel, p_s76) {
    tmpl::eqk(image, record, S::s248, 8, L::tk1001_zero, L::tk1001_true, L::tk1001_false, OUT(p_s76, s76));
}
VELTA_PROCESS(tk_kernel, p_s58) {
    // s58 is lane 1's zero flag, which p_s374 and load_lane1 read through s59.
    tmpl::eqk(image, record, S::s242, 16, L::tk1002_zero, L::tk1002_true, L::tk1002_false, OUT(p_s58, s58));
}
VELTA_PROCESS(tk_kernel, p_s162) {
    resize_s(image, record, S::t1_q1, 17, OUT(p_s162, s162));
}
VELTA_PROCESS(tk_kernel, p_s111) {
    // The 11-element exponent field is zero-extended to 12 before p_s112 subtracts it from
    // tk678_offset.
    resize_u(image, record, S::s104, 12, OUT(p_s111, s111));
}
VELTA_PROCESS(tk_kernel, p_s234) {
    gate<logic_and>(image, record, sig(record, S::s232), sig(record, S::s233), 1, OUT(p_s234, s234));
}
VELTA_PROCESS(tk_kernel, p_s212) {
    // s212 is s210 and s211. It is lane 1's condition for the tk827_low clamp in p_s219, and it
    // feeds s216.
    gate<logic_and>(image, record, sig(record, S::s210), sig(record, S::s211), 1, OUT(p_s212, s212));
}
