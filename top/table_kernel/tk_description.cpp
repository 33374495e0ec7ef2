// The table kernel as the floating-point builds describe it: its main unit
// tk_kernel with every literal its processes use, the two table ROM variants
// under it, and its placement. The values come from tk_constants.h;
// docs/designs/table-kernel.md explains the netlist and every value.
#include "top/table_kernel/tk_description.h"

#include <array>
#include <string>
#include <vector>

#include "fp_cores/conversion/conversion.h"
#include "frame/fkern_numbers.h"
#include "top/table_kernel/tk_constants.h"
#include "top/table_rom_unit.h"

namespace velta::tk {
namespace {

using namespace velta::design;
using fkern::Region;

// A kind of 0 marks a std_logic row rather than a vector; no row in kSignals has a width of 0, so
// the value is free for this use.
constexpr uint32_t kLogic = 0;         // a std_logic row
// Bit 31 marks a boolean row. The largest width in kSignals is 64, so this value can never be
// mistaken for a vector width.
constexpr uint32_t kBool = 1u << 31;  // a boolean row

// One internal signal of tk_kernel; describe_kernel_unit turns its kind into a type and an initial
// value.
struct Row {
    const char* name;
    // A width of 1 gives a one-element vector (0 downto 0), which is a different type from a
    // kLogic std_logic row.
    uint32_t kind;  // elements of a vector, or kLogic, kBool
};

// The internal signals of tk_kernel in declaration order, after its ten
// ports: the order of their slots in the instance record.
const Row kSignals[] = {
        {"state", 6}, {"in_state1", kLogic}, {"is_state1", kBool}, {"t1_addr0", 11}, {"t1_ce0", kLogic},
        {"t1_q0", 16}, {"t1_addr1", 11}, {"t1_ce1", kLogic}, {"t1_q1", 16}, {"t2_addr0", 11}, {"t2_ce0", kLogic},
        {"t2_q0", 16}, {"t2_addr1", 11}, {"t2_ce1", kLogic}, {"t2_q1", 16}, {"s26", 16}, {"s27", 16}, {"s28", 16},
        {"s29", 16}, {"s30", 1}, {"s31", 1}, {"s32", 1}, {"s33", 1}, {"s34", 1}, {"s35", 1}, {"s36", 16},
        {"s37", 16}, {"s38", 1}, {"s39", 1}, {"s40", 1}, {"s41", 1}, {"s42", 6}, {"s43", 6}, {"in_state2", kLogic},
        {"is_state2", kBool}, {"s46", 1}, {"in_state3", kLogic}, {"is_state3", kBool}, {"s49", 16}, {"s50", 1},
        {"s51", 1}, {"s52", 1}, {"s53", 1}, {"s54", 16}, {"s55", 1}, {"s56", 1}, {"s57", 1}, {"s58", 1},
        {"s59", 1}, {"in_state4", kLogic}, {"is_state4", kBool}, {"s62", 1}, {"s63", 1}, {"s64", 16}, {"s65", 16},
        {"s66", 1}, {"s67", 1}, {"s68", 1}, {"s69", 1}, {"s70", 1}, {"s71", 1}, {"s72", 1}, {"s73", 1},
        {"s74", 16}, {"s75", 16}, {"s76", 1}, {"s77", 1}, {"s78", 1}, {"s79", 1}, {"s80", 5}, {"s81", 5},
        {"in_state5", kLogic}, {"is_state5", kBool}, {"s84", 1}, {"s85", 1}, {"s86", 24}, {"s87", 23}, {"s88", 5},
        {"s89", 5}, {"s90", 1}, {"s91", 1}, {"s92", 24}, {"s93", 23}, {"s94", 32}, {"s95", 32},
        {"conv_operand", 32}, {"s97", 17}, {"s98", 6}, {"s99", 23}, {"s100", 17}, {"s101", 6}, {"conv_result", 64},
        {"s103", 64}, {"s104", 11}, {"s105", 52}, {"s106", 53}, {"s107", 54}, {"s108", 1}, {"s109", 54},
        {"s110", 63}, {"s111", 12}, {"s112", 12}, {"s113", 8}, {"s114", 1}, {"s115", 12}, {"s116", 12},
        {"s117", 12}, {"s118", 54}, {"s119", 8}, {"s120", 32}, {"s121", 54}, {"s122", 54}, {"s123", 16},
        {"s124", 32}, {"s125", 32}, {"s126", 1}, {"s127", 16}, {"s128", 16}, {"s129", 12}, {"s130", 32},
        {"s131", 1}, {"s132", 1}, {"s133", 12}, {"s134", 6}, {"s135", 1}, {"s136", 6}, {"s137", 6}, {"s138", 54},
        {"s139", 54}, {"s140", 54}, {"s141", 54}, {"s142", 1}, {"s143", 1}, {"s144", 1}, {"s145", 1}, {"s146", 1},
        {"s147", 1}, {"s148", 1}, {"s149", 1}, {"s150", 1}, {"s151", 1}, {"s152", 1}, {"s153", 1}, {"s154", 1},
        {"s155", 16}, {"s156", 16}, {"s157", 16}, {"s158", 16}, {"s159", 10}, {"s160", 11}, {"s161", 11},
        {"s162", 17}, {"s163", 17}, {"s164", 17}, {"s165", 17}, {"s166", 17}, {"s167", 23}, {"s168", 5},
        {"s169", 1}, {"s170", 1}, {"s171", 1}, {"s172", 1}, {"s173", 1}, {"s174", 17}, {"s175", 17}, {"s176", 17},
        {"s177", 23}, {"s178", 5}, {"s179", 1}, {"s180", 1}, {"s181", 1}, {"s182", 1}, {"s183", 1}, {"s184", 17},
        {"s185", 17}, {"s186", 17}, {"s187", 18}, {"s188", 18}, {"s189", 18}, {"s190", 1}, {"s191", 1},
        {"s192", 17}, {"s193", 18}, {"s194", 18}, {"s195", 18}, {"s196", 1}, {"s197", 1}, {"s198", 16},
        {"s199", 16}, {"s200", 1}, {"s201", 1}, {"s202", 1}, {"s203", 1}, {"s204", 1}, {"s205", 1}, {"s206", 1},
        {"s207", 1}, {"s208", 1}, {"s209", 1}, {"s210", 1}, {"s211", 1}, {"s212", 1}, {"s213", 1}, {"s214", 1},
        {"s215", 1}, {"s216", 1}, {"s217", 1}, {"s218", 16}, {"s219", 16}, {"s220", 16}, {"s221", 16}, {"s222", 1},
        {"s223", 1}, {"s224", 1}, {"s225", 1}, {"s226", 1}, {"s227", 1}, {"s228", 1}, {"s229", 1}, {"s230", 1},
        {"s231", 1}, {"s232", 1}, {"s233", 1}, {"s234", 1}, {"s235", 1}, {"s236", 1}, {"s237", 1}, {"s238", 1},
        {"s239", 1}, {"s240", 16}, {"s241", 16}, {"s242", 16}, {"s243", 16}, {"s244", 8}, {"s245", 2},
        {"s246", 16}, {"s247", 16}, {"s248", 8}, {"s249", 2}, {"s250", 32}, {"s251", 40}, {"s252", 40},
        {"s253", 40}, {"s254", 4}, {"s255", 36}, {"s256", 5}, {"s257", 1}, {"s258", 5}, {"s259", 40}, {"s260", 40},
        {"s261", 2}, {"s262", 38}, {"s263", 5}, {"s264", 1}, {"s265", 5}, {"s266", 40}, {"s267", 40}, {"s268", 39},
        {"s269", 5}, {"s270", 1}, {"s271", 5}, {"s272", 40}, {"s273", 40}, {"s274", 2}, {"s275", 5}, {"s276", 16},
        {"s277", 16}, {"s278", 16}, {"s279", 16}, {"s280", 1}, {"s281", 1}, {"s282", 1}, {"s283", 1}, {"s284", 1},
        {"s285", 1}, {"s286", 1}, {"s287", 1}, {"s288", 1}, {"s289", 1}, {"s290", 1}, {"s291", 1}, {"s292", 1},
        {"s293", 1}, {"s294", 1}, {"s295", 32}, {"s296", 40}, {"s297", 40}, {"s298", 40}, {"s299", 4},
        {"s300", 36}, {"s301", 5}, {"s302", 1}, {"s303", 5}, {"s304", 40}, {"s305", 40}, {"s306", 2}, {"s307", 38},
        {"s308", 5}, {"s309", 1}, {"s310", 5}, {"s311", 40}, {"s312", 40}, {"s313", 39}, {"s314", 5}, {"s315", 1},
        {"s316", 5}, {"s317", 40}, {"s318", 40}, {"s319", 2}, {"s320", 5}, {"s321", 16}, {"s322", 16},
        {"s323", 16}, {"s324", 16}, {"s325", 1}, {"s326", 1}, {"s327", 1}, {"s328", 1}, {"s329", 1}, {"s330", 1},
        {"s331", 1}, {"s332", 1}, {"s333", 1}, {"s334", 1}, {"s335", 1}, {"s336", 1}, {"s337", 1}, {"s338", 1},
        {"s339", 1}, {"in_state6", kLogic}, {"is_state6", kBool}, {"s342", 25}, {"s343", 25}, {"s344", 1},
        {"s345", 5}, {"s346", 5}, {"s347", 5}, {"s348", 8}, {"s349", 23}, {"s350", 23}, {"s351", 1}, {"s352", 32},
        {"s353", 32}, {"s354", 32}, {"s355", 8}, {"s356", 32}, {"s357", 32}, {"s358", 25}, {"s359", 25},
        {"s360", 1}, {"s361", 5}, {"s362", 5}, {"s363", 5}, {"s364", 8}, {"s365", 23}, {"s366", 23}, {"s367", 1},
        {"s368", 32}, {"s369", 32}, {"s370", 32}, {"s371", 8}, {"s372", 32}, {"s373", 32}, {"s374", 32},
        {"s375", 32}, {"next_state", 6}
};

// Every literal of tk_kernel's processes, in process order, each belonging
// to one process (named tk<number>_<role> by its number in fkern_a).
void describe_literals(Design& d) {
    // Only bit 0 of 6 is set. The state register holds a one-hot code, and this is the code of
    // state 1, the same value state is given when it is declared.
    d.literal("tk670_reset", bits(1 << 0, 6));  // the first state
    d.literal("tk672_load", sl("0"));  // while lane 2 is not zero
    d.literal("tk673_load", sl("0"));  // while lane 1 is not zero
    // c1 to c6 are the six one-hot state codes, with bit k - 1 set for state k; p_next_state
    // matches the current state against them.
    d.literal("tk677_c1", bits(1 << 0, 6));
    d.literal("tk677_c2", bits(1 << 1, 6));
    d.literal("tk677_c3", bits(1 << 2, 6));
    d.literal("tk677_c4", bits(1 << 3, 6));
    d.literal("tk677_c5", bits(1 << 4, 6));
    d.literal("tk677_c6", bits(1 << 5, 6));
    // Each pair nKa, nKb holds two candidate next codes for state K: a is the code of the
    // following state, b is the code of state K itself. From state 6 the following code wraps to
    // state 1 (n6a).
    d.literal("tk677_n1a", bits(1 << 1, 6));
    d.literal("tk677_n1b", bits(1 << 0, 6));
    d.literal("tk677_n2a", bits(1 << 2, 6));
    d.literal("tk677_n2b", bits(1 << 1, 6));
    d.literal("tk677_n3a", bits(1 << 3, 6));
    d.literal("tk677_n3b", bits(1 << 2, 6));
    d.literal("tk677_n4a", bits(1 << 4, 6));
    d.literal("tk677_n4b", bits(1 << 3, 6));
    d.literal("tk677_n5a", bits(1 << 5, 6));
    d.literal("tk677_n5b", bits(1 << 4, 6));
    d.literal("tk677_n6a", bits(1 << 0, 6));
    d.literal("tk677_n6b", bits(1 << 5, 6));
    d.literal("tk677_n0", bits(1 << 0, 6));  // a state that matches no code: the first
    // p_s112 forms the 12-bit distance D = 1076 - e from this. For x = 1.0 the double's e is 1023,
    // so D = 53; its bits 11..4 hold 3, so the right path is taken with r = 37.
    d.literal("tk678_offset", bits(kDistanceOffset, 12));
    // The literals tk685 to tk690 are the '1' of the six decode processes, one process per state,
    // each of which reads only state.
    d.literal("tk685_one", sl("1"));
    d.literal("tk686_one", sl("1"));
    d.literal("tk687_one", sl("1"));
    d.literal("tk688_one", sl("1"));
    d.literal("tk689_one", sl("1"));
    d.literal("tk690_one", sl("1"));
    d.literal("tk708_one", sl("1"));
    d.literal("tk709_one", sl("1"));
    // The all-zero word that p_s375 can put on s375, and so on result_b, instead of s373; the
    // process's other input is lane 2's zero flag s71.
    d.literal("tk721_zero", bits(kZeroWord, 32));
    // The same zero word for p_s374 and result_a, in place of s357 and under lane 1's zero flag
    // s59.
    d.literal("tk722_zero", bits(kZeroWord, 32));
    // p_s161 adds this step to the port-0 index s160 to form the port-1 address. Index 1023 gives
    // 1024, the closing entry, which is why each table holds 1025 words.
    d.literal("tk726_step", bits(kPortStep, 11));
    // p_s151 compares s119, eight bits that p_s119 takes from the 12-bit shift amount s117, with
    // zero, because the left path needs the amount's bits 11..4 to be zero. An amount of 20 has 1
    // there and fails the test.
    d.literal("tk730_high", bits(kLeftAmountHigh, 8));
    // Each test also takes its two outcomes as literals: '1' when the test holds and '0'
    // otherwise. Some later tests swap them.
    d.literal("tk730_true", sl("1"));
    d.literal("tk730_false", sl("0"));
    // p_s114 compares s113, the upper 8 bits of D, with this threshold as a signed value. D = 53
    // has 3 there and takes the right path; D = 6 has 0 and takes the left path.
    d.literal("tk731_threshold", bits(kPathThreshold, 8));
    d.literal("tk731_true", sl("1"));
    d.literal("tk731_false", sl("0"));
    // p_s109 combines this zero with s107, the widened 54-bit significand. p_s118 then picks s107
    // or s109 under the sign bit s108, which gives the signed mantissa M.
    d.literal("tk734_zero", sl_fill(54, '0'));
    // The literal of p_s236, which reads only s232; tk739_one is the matching literal of p_s214,
    // which reads only s210.
    d.literal("tk737_one", sl("1"));
    d.literal("tk739_one", sl("1"));
    // p_s292 tests lane 1's 5-bit count s80 against 23; a count above 23 means bit 0 of the field
    // is a magnitude bit.
    d.literal("tk742_limit", bits(kRoundingCount, 5));
    d.literal("tk742_true", sl("1"));
    d.literal("tk742_false", sl("0"));
    // The same test on lane 2's count s88, made by p_s337.
    d.literal("tk743_limit", bits(kRoundingCount, 5));
    d.literal("tk743_true", sl("1"));
    d.literal("tk743_false", sl("0"));
    // p_s243 works from this zero and lane 1's saturated value s242. p_s64 then chooses s242 or
    // s243 under s62, which p_s62 takes from s242.
    d.literal("tk744_zero", sl_fill(16, '0'));
    // The same for lane 2: p_s247 works from s246, and p_s74 chooses between the two under s72.
    d.literal("tk745_zero", sl_fill(16, '0'));
    // p_s78 compares s249, two bits taken from s74, with "11". tk751 makes the same comparison for
    // lane 1, in p_s68, on s245 taken from s64.
    d.literal("tk750_ones", sl("11"));
    d.literal("tk750_true", sl("1"));
    d.literal("tk750_false", sl("0"));
    d.literal("tk751_ones", sl("11"));
    d.literal("tk751_true", sl("1"));
    d.literal("tk751_false", sl("0"));
    // p_s343 adds one to s342, a 25-bit copy of lane 1's 24-bit mantissa s86; the extra top bit
    // leaves room for a carry, and p_s344 reads the sum.
    d.literal("tk755_one", bits(1, 25));
    // The same increment for lane 2, made by p_s359 on s358, which comes from s92.
    d.literal("tk756_one", bits(1, 25));
    // The literal of p_s226, which reads only s55.
    d.literal("tk770_one", sl("1"));
    // p_s251 appends these 24 zeros below lane 1's 16-bit magnitude s65, which places it at bits
    // 39..24 of the 40-bit s251.
    d.literal("tk774_low", sl_fill(24, '0'));
    // p_s352 pairs lane 1's one-bit s63 with these 31 zeros to make the 32-bit s352.
    d.literal("tk779_carried", sl_fill(31, '0'));
    // Eight zeros that hold the exponent's place in s353, between s63 and the 23-bit s350 (1 + 8 +
    // 23 = 32 bits).
    d.literal("tk780_placeholder", sl_fill(8, '0'));
    // Lane 2's counterpart of tk774: p_s296 places s75 at bits 39..24.
    d.literal("tk782_low", sl_fill(24, '0'));
    // Lane 2's counterparts of tk779 and tk780, used in p_s368 and p_s369 on s73 and s366.
    d.literal("tk787_carried", sl_fill(31, '0'));
    d.literal("tk788_placeholder", sl_fill(8, '0'));
    // The literal of p_s204, which reads only s50.
    d.literal("tk790_one", sl("1"));
    // The upper saturation limit, 32767. p_s218 gives it under s216 and otherwise gives lane 1's
    // unsaturated value s199.
    d.literal("tk796_high", bits(kLaneMax, 16));
    // The lower limit, -32768, for lane 2: p_s241 gives it under s234 and otherwise gives s221.
    d.literal("tk797_low", bits(kLaneMin, 16));
    // The upper limit for lane 2, which p_s240 gives under s238.
    d.literal("tk798_high", bits(kLaneMax, 16));
    // p_s256 picks lane 1's starting count, 0 or 8, under the flag s67. The same flag makes p_s253
    // choose between the two placements, s251 (bits 39..24) and s252.
    d.literal("tk799_low_byte", bits(kCountLowByte, 5));
    d.literal("tk799_high_byte", bits(kCountHighByte, 5));
    // The same two starting counts for lane 2, which p_s301 picks under s77.
    d.literal("tk805_low_byte", bits(kCountLowByte, 5));
    d.literal("tk805_high_byte", bits(kCountHighByte, 5));
    // The lower limit for lane 1, which p_s219 gives under s212 and otherwise gives s199.
    d.literal("tk827_low", bits(kLaneMin, 16));
    // p_s136 adds this zero to s134, six bits of r - 1, to form the width of the sticky mask; r =
    // 37 gives a width of 36.
    d.literal("tk832_step", bits(kStickyStep, 6));
    // p_s128 chooses between the two floor constants under the sign s108. A right shift of 54 or
    // more leaves only the sign fill: all ones for a negative M, zero otherwise.
    d.literal("tk833_negative", bits(kFloorNegative, 16));
    d.literal("tk833_positive", bits(kFloorPositive, 16));
    // p_s170 reads s168, five low bits of the 23-bit product s167, and outputs '0' when they are
    // all zero and '1' otherwise. The outcomes are swapped here.
    d.literal("tk844_zero", sl_fill(5, '0'));
    d.literal("tk844_true", sl("0"));
    d.literal("tk844_false", sl("1"));
    // The same zero test for lane 2, made by p_s180 on s178, which comes from s177.
    d.literal("tk845_zero", sl_fill(5, '0'));
    d.literal("tk845_true", sl("0"));
    d.literal("tk845_false", sl("1"));
    // p_s250 appends 16 zeros below s65, which places the magnitude at bits 31..16; tk862 does the
    // same for lane 2's s75.
    d.literal("tk858_low", sl_fill(16, '0'));
    d.literal("tk862_low", sl_fill(16, '0'));
    // The literal of p_s146, which reads only s144; tk876 and tk877 are the literals of p_s327 and
    // p_s282.
    d.literal("tk875_one", sl("1"));
    d.literal("tk876_one", sl("1"));
    d.literal("tk877_one", sl("1"));
    // p_s36 chooses between this constant and s123, the 16 rightmost bits of M, under s147. p_s147
    // forms s147 from the special-distance flag s145 and from s146.
    d.literal("tk881_substitute", bits(kSubstitute, 16));
    d.literal("tk882_one", sl("1"));
    d.literal("tk883_one", sl("1"));
    d.literal("tk888_one", sl("1"));
    d.literal("tk893_one", sl("1"));
    // p_s371 adds 113 to lane 2's count s364. A magnitude whose leading one is at bit c gets the
    // exponent field c + 113, so V = 1 (c = 0) gives 113, which is the word for 2^-14.
    d.literal("tk898_bias", bits(kExponentOffset, 8));
    // The same bias for lane 1, added by p_s355 to s348.
    d.literal("tk899_bias", bits(kExponentOffset, 8));
    // p_s131 flags a shift amount s115 above 54. p_s30 then takes the sign s108 as the rounding
    // element in place of M's bit s132.
    d.literal("tk907_limit", bits(kRoundBitInSign, 12));
    d.literal("tk907_true", sl("1"));
    d.literal("tk907_false", sl("0"));
    // p_s129 subtracts 17 from D to get the index of the rounding element, r - 1; D = 53 gives bit
    // 36.
    d.literal("tk910_offset", bits(kRoundBitOffset, 12));
    // p_s142 checks that D > 15, the right path. p_s32 combines this with the sticky flag s143, so
    // the sticky test counts only on that path.
    d.literal("tk912_limit", bits(kRightPathDistance, 12));
    d.literal("tk912_true", sl("1"));
    d.literal("tk912_false", sl("0"));
    // p_s133 computes the same r - 1, this time as the width of the sticky mask; p_s134 keeps six
    // bits of it.
    d.literal("tk914_offset", bits(kRoundBitOffset, 12));
    // p_s135 flags r - 1 > 53, and p_s137 then uses the 54 of tk935_all in place of s136. For
    // example, r = 60 gives 59 > 53, so the mask covers all 54 bits.
    d.literal("tk915_limit", bits(kStickyBeyond, 12));
    d.literal("tk915_true", sl("1"));
    d.literal("tk915_false", sl("0"));
    // p_s143 outputs '0' when s141, the combination of M and the mask s140, has no bit set, and
    // '1' otherwise.
    d.literal("tk916_zero", sl_fill(54, '0'));
    d.literal("tk916_true", sl("0"));
    d.literal("tk916_false", sl("1"));
    // p_s144 flags s110 as all zero; s110 holds 63 bits that p_s110 takes from the 64-bit
    // converted operand s103.
    d.literal("tk917_zero", sl_fill(63, '0'));
    d.literal("tk917_true", sl("1"));
    d.literal("tk917_false", sl("0"));
    // The literals of p_s201 (on s200) and p_s203 (on s46).
    d.literal("tk924_one", sl("1"));
    d.literal("tk926_one", sl("1"));
    // The value p_s132 gives when the index s130 falls outside the bits of M it selects from.
    d.literal("tk929_outside", sl("0"));
    // The mask width used when r - 1 exceeds 53: all 54 bits of M.
    d.literal("tk935_all", bits(kStickyAll, 6));
    // The all-ones operands of p_s139 and p_s140, the two steps that turn s138, derived from the
    // width s137, into the mask s140.
    d.literal("tk937_ones", sl_fill(54, '1'));
    d.literal("tk938_ones", sl_fill(54, '1'));
    d.literal("tk942_one", sl("1"));
    // p_s115 computes r = D - 16: D = 53 gives r = 37, and then x * 2^15 = M shifted right by 37.
    d.literal("tk944_right", bits(kRightAmountOffset, 12));
    d.literal("tk947_one", sl("1"));
    // p_s257 flags the top four bits s254 of lane 1's 40-bit s253 as zero. Under that flag, p_s263
    // chooses the next count between s256 and s258, and p_s260 chooses the next value between s253
    // and s259.
    d.literal("tk950_zero", sl_fill(4, '0'));
    d.literal("tk950_true", sl("1"));
    d.literal("tk950_false", sl("0"));
    // The next narrowing step: p_s264 tests the two bits s261 of s260 for zero.
    d.literal("tk952_zero", sl_fill(2, '0'));
    d.literal("tk952_true", sl("1"));
    d.literal("tk952_false", sl("0"));
    // p_s280 flags lane 1's count s80 as exactly 24, the case with no bits below the rounding bit.
    d.literal("tk953_tie", bits(kTieCount, 5));
    d.literal("tk953_true", sl("1"));
    d.literal("tk953_false", sl("0"));
    // p_s281 flags s80 as above 23.
    d.literal("tk954_limit", bits(kRoundingCount, 5));
    d.literal("tk954_true", sl("1"));
    d.literal("tk954_false", sl("0"));
    // p_s283 compares the two bits s274, taken from s273, with "11"; p_s284 compares them with
    // "01" at tk957.
    d.literal("tk955_round_odd", sl("11"));
    d.literal("tk955_true", sl("1"));
    d.literal("tk955_false", sl("0"));
    d.literal("tk957_round_even", sl("01"));
    d.literal("tk957_true", sl("1"));
    d.literal("tk957_false", sl("0"));
    // p_s289 outputs '0' when s279, lane 1's magnitude s65 under the mask s278, is zero, and '1'
    // otherwise.
    d.literal("tk958_zero", sl_fill(16, '0'));
    d.literal("tk958_true", sl("0"));
    d.literal("tk958_false", sl("1"));
    // p_s116 computes l = 16 - D: D = 6 gives l = 10, which is e = 1070 and a left shift of 10.
    d.literal("tk959_left", bits(kLeftAmountOffset, 12));
    // Lane 2 repeats lane 1's normalisation and rounding tests: p_s302 on s299, p_s309 on s306,
    // p_s325 and p_s326 on s88, p_s328 and p_s329 on s319.
    d.literal("tk964_zero", sl_fill(4, '0'));
    d.literal("tk964_true", sl("1"));
    d.literal("tk964_false", sl("0"));
    d.literal("tk966_zero", sl_fill(2, '0'));
    d.literal("tk966_true", sl("1"));
    d.literal("tk966_false", sl("0"));
    d.literal("tk967_tie", bits(kTieCount, 5));
    d.literal("tk967_true", sl("1"));
    d.literal("tk967_false", sl("0"));
    d.literal("tk968_limit", bits(kRoundingCount, 5));
    d.literal("tk968_true", sl("1"));
    d.literal("tk968_false", sl("0"));
    d.literal("tk970_round_odd", sl("11"));
    d.literal("tk970_true", sl("1"));
    d.literal("tk970_false", sl("0"));
    d.literal("tk971_round_even", sl("01"));
    d.literal("tk971_true", sl("1"));
    d.literal("tk971_false", sl("0"));
    // (1076 - 2047) mod 4096 = 3125, the 12-bit D that an exponent field of 2047 produces; p_s145
    // flags it.
    d.literal("tk973_special", bits(kSpecialDistance, 12));
    d.literal("tk973_true", sl("1"));
    d.literal("tk973_false", sl("0"));
    // Lane 2's sticky zero test, made by p_s334 on s324.
    d.literal("tk974_zero", sl_fill(16, '0'));
    d.literal("tk974_true", sl("0"));
    d.literal("tk974_false", sl("1"));
    // p_s275 adds 8 to lane 1's count modulo 32, which equals count - 24. A count of 24 gives 0,
    // so there are no sticky bits; a count of 26 gives 2.
    d.literal("tk975_offset", bits(kStickyCountOffset, 5));
    // p_s277 and p_s278 use these ones to build, from s276, the 16-bit mask s278 that p_s279
    // applies to s65.
    d.literal("tk979_ones", sl_fill(16, '1'));
    d.literal("tk982_ones", sl_fill(16, '1'));
    // The same offset and ones for lane 2: p_s320 on s88, then p_s322 and p_s323.
    d.literal("tk988_offset", bits(kStickyCountOffset, 5));
    d.literal("tk990_ones", sl_fill(16, '1'));
    d.literal("tk991_ones", sl_fill(16, '1'));
    // p_s126 flags the shift amount s117 as below 54. p_s28 then keeps the shifted value s127 when
    // the flag is set and otherwise takes the floor constant s128.
    d.literal("tk992_limit", bits(kShiftedLimit, 12));
    d.literal("tk992_true", sl("1"));
    d.literal("tk992_false", sl("0"));
    // p_s106 places this '1' above the 52 bits s105, which gives the 53-bit significand s106.
    d.literal("tk998_hidden", sl("1"));
    // p_s70 flags lane 2's value s246 as zero.
    d.literal("tk999_zero", sl_fill(16, '0'));
    d.literal("tk999_true", sl("1"));
    d.literal("tk999_false", sl("0"));
    // p_s66 flags s244, the 8 bits p_s244 takes from lane 1's s64, as zero; tk1001 makes the same
    // test for lane 2, in p_s76 on s248.
    d.literal("tk1000_zero", sl_fill(8, '0'));
    d.literal("tk1000_true", sl("1"));
    d.literal("tk1000_false", sl("0"));
    d.literal("tk1001_zero", sl_fill(8, '0'));
    d.literal("tk1001_true", sl("1"));
    d.literal("tk1001_false", sl("0"));
    // p_s58 flags lane 1's value s242 as zero. s59, the flag that p_s374 reads, is driven by
    // load_state4.
    d.literal("tk1002_zero", sl_fill(16, '0'));
    d.literal("tk1002_true", sl("1"));
    d.literal("tk1002_false", sl("0"));
}

// Ports come first, then the kSignals rows, then the processes. Each process is bound through
// build to its export and lists the signals it drives and reads.
void describe_kernel_unit(Design& d, fkern::Variant build) {
    Unit& u = d.unit("tk_kernel");
    // The initial '0' shared by every std_logic port and signal.
    const Bytes low = sl("0");
    u.port("clk", Type::std_logic(), low);
    u.port("rst", Type::std_logic(), low);
    u.port("start", Type::std_logic(), low);
    u.port("done", Type::std_logic(), low);
    u.port("idle", Type::std_logic(), low);
    u.port("ready", Type::std_logic(), low);
    // The operand and both results are 32-bit words, and each starts as 32 '0' elements.
    u.port("x_in", Type::downto(31, 0), sl_fill(32, '0'));
    u.port("result_a", Type::downto(31, 0), sl_fill(32, '0'));
    u.port("result_b", Type::downto(31, 0), sl_fill(32, '0'));
    u.port("ce", Type::std_logic(), low);
    // Every signal starts at '0' elements (booleans false), so that no
    // process meets a metavalue at time zero; the state register starts in
    // the first state, so that a run needs no reset, and both lanes' zero
    // flags start at '1', so that the results read +0 before the first run.
    for (const Row& r : kSignals) {
        const std::string name = r.name;
        // Booleans and std_logic rows are sorted out first; a kind of 0 reaching the width branch
        // would give downto(-1, 0).
        if (r.kind == kBool) {
            u.signal(name, Type::boolean());
        } else if (r.kind == kLogic) {
            u.signal(name, Type::std_logic(), low);
        } else if (name == "state") {
            // An initial value of 1 is state 1's one-hot code, equal to tk670_reset.
            u.signal(name, Type::downto(5, 0), bits(1, 6));
        } else if (name == "s59" || name == "s71") {
            // The two zero flags are one-element vectors that start at '1'.
            u.signal(name, Type::downto(0, 0), sl("1"));
        } else {
            // Any other kind is a width: 16 gives downto(15, 0), initialised to sixteen '0'
            // elements.
            u.signal(name, Type::downto(static_cast<int32_t>(r.kind) - 1, 0), sl_fill(r.kind, '0'));
        }
    }

    // Pairs each label with the export that fkern::execute_name yields for build, the TableKernel
    // region and the number; the same number prefixes the process's literals in describe_literals.
    auto proc = [&](int32_t number, const char* label) -> Process& {
        return u.process(label, fkern::execute_name(build, Region::TableKernel, number));
    };
    // Registers next_state into state. Like the load processes below, it reads only clk.
    proc(670, "state_register").drives("state").reads({"clk"});
    proc(671, "load_state4").drives("s65").drives("s63").drives("s59").drives("s67").drives("s69").drives("s75")
        .drives("s73").drives("s71").drives("s77").drives("s79").reads({"clk"});
    // load_lane2 registers lane 2's count s89, s91, and the mantissas s92 and s93; load_lane1 does
    // the same for lane 1 with s81, s85, s86 and s87.
    proc(672, "load_lane2").drives("s89").drives("s91").drives("s92").drives("s93").reads({"clk"});
    proc(673, "load_lane1").drives("s81").drives("s85").drives("s86").drives("s87").reads({"clk"});
    proc(674, "load_state1").drives("s27").drives("s29").drives("s31").drives("s33").drives("s35").drives("s37")
        .drives("s39").drives("s41").reads({"clk"});
    proc(675, "load_state3").drives("s49").drives("s46").drives("s50").drives("s52").drives("s54").drives("s53")
        .drives("s55").drives("s57").reads({"clk"});
    proc(676, "load_state2").drives("s43").reads({"clk"});
    // Chooses next_state among the tk677 codes from state, ce and start.
    proc(677, "p_next_state").drives("next_state").reads({"state", "ce", "start"});
    // Forms D from the 12-bit exponent s111 and tk678_offset.
    proc(678, "p_s112").drives("s112").reads({"s111"});
    proc(679, "p_s99").drives("s99").reads({"s43"});
    // done, idle and ready are formed only from start, ce, in_state1 and in_state6.
    proc(680, "p_done").drives("done").reads({"start", "in_state1", "ce", "in_state6"});
    proc(681, "p_idle").drives("idle").reads({"start", "in_state1"});
    proc(682, "p_ready").drives("ready").reads({"ce", "in_state6"});
    proc(683, "p_result_a").drives("result_a").reads({"s374"});
    proc(684, "p_result_b").drives("result_b").reads({"s375"});
    proc(685, "decode_state3").drives("is_state3").reads({"state"});
    proc(686, "decode_state6").drives("is_state6").reads({"state"});
    proc(687, "decode_state4").drives("is_state4").reads({"state"});
    proc(688, "decode_state5").drives("is_state5").reads({"state"});
    proc(689, "decode_state1").drives("is_state1").reads({"state"});
    proc(690, "decode_state2").drives("is_state2").reads({"state"});
    proc(691, "p_in_state1").drives("in_state1").reads({"is_state1"});
    proc(692, "p_in_state2").drives("in_state2").reads({"is_state2"});
    proc(693, "p_in_state3").drives("in_state3").reads({"is_state3"});
    proc(694, "p_in_state4").drives("in_state4").reads({"is_state4"});
    proc(695, "p_in_state5").drives("in_state5").reads({"is_state5"});
    proc(696, "p_in_state6").drives("in_state6").reads({"is_state6"});
    // Both tables take their port-0 address from s94 and their port-1 address from s95, so the two
    // ROMs read the same index pair; all four ports are enabled from ce and in_state2.
    proc(697, "p_t1_addr0").drives("t1_addr0").reads({"s94"});
    proc(698, "p_t1_addr1").drives("t1_addr1").reads({"s95"});
    proc(699, "p_t1_ce0").drives("t1_ce0").reads({"ce", "in_state2"});
    proc(700, "p_t1_ce1").drives("t1_ce1").reads({"ce", "in_state2"});
    proc(701, "p_t2_addr0").drives("t2_addr0").reads({"s94"});
    proc(702, "p_t2_addr1").drives("t2_addr1").reads({"s95"});
    proc(703, "p_t2_ce0").drives("t2_ce0").reads({"ce", "in_state2"});
    proc(704, "p_t2_ce1").drives("t2_ce1").reads({"ce", "in_state2"});
    proc(705, "p_s239").drives("s239").reads({"s237", "s231"});
    proc(706, "p_s231").drives("s231").reads({"s222", "s230"});
    proc(707, "p_s209").drives("s209").reads({"s200", "s208"});
    proc(708, "p_s233").drives("s233").reads({"s231"});
    proc(709, "p_s211").drives("s211").reads({"s209"});
    proc(710, "p_s229").drives("s229").reads({"s222", "s228"});
    proc(711, "p_s217").drives("s217").reads({"s215", "s209"});
    proc(712, "p_s238").drives("s238").reads({"s234", "s235"});
    proc(713, "p_s207").drives("s207").reads({"s200", "s206"});
    proc(714, "p_s216").drives("s216").reads({"s212", "s213"});
    proc(715, "p_s224").drives("s224").reads({"s55", "s223"});
    proc(716, "p_s202").drives("s202").reads({"s50", "s201"});
    // x_in goes out as conv_operand to the conversion core; the core's 64-bit result comes back on
    // conv_result, which p_s103 reads.
    proc(717, "p_conv_operand").drives("conv_operand").reads({"x_in"});
    proc(718, "p_s230").drives("s230").reads({"s224", "s225", "s53"});
    proc(719, "p_s208").drives("s208").reads({"s202", "s203", "s46"});
    // s104, 11 bits of s103, is the exponent field; p_s111 widens it to the 12 bits p_s112
    // subtracts.
    proc(720, "p_s104").drives("s104").reads({"s103"});
    proc(721, "p_s375").drives("s375").reads({"s71", "s373"});
    proc(722, "p_s374").drives("s374").reads({"s59", "s357"});
    proc(723, "p_s246").drives("s246").reads({"s239", "s240", "s241"});
    proc(724, "p_s242").drives("s242").reads({"s217", "s218", "s219"});
    proc(725, "p_s158").drives("s158").reads({"s41", "s27", "s157"});
    proc(726, "p_s161").drives("s161").reads({"s160"});
    proc(727, "p_s95").drives("s95").reads({"s161"});
    // s94 is the 10-bit index s159 used as the port-0 address; p_s160 and p_s161 derive the port-1
    // address from the same index.
    proc(728, "p_s94").drives("s94").reads({"s159"});
    proc(729, "p_s160").drives("s160").reads({"s159"});
    proc(730, "p_s151").drives("s151").reads({"s119"});
    proc(731, "p_s114").drives("s114").reads({"s113"});
    proc(732, "p_s103").drives("s103").reads({"conv_result"});
    // s108 is one bit of s103, the sign that p_s118, p_s128 and p_s30 use.
    proc(733, "p_s108").drives("s108").reads({"s103"});
    proc(734, "p_s109").drives("s109").reads({"s107"});
    // Builds M from s107 or from s109 under s108.
    proc(735, "p_s118").drives("s118").reads({"s108", "s109", "s107"});
    proc(736, "p_s232").drives("s232").reads({"s53", "s227"});
    proc(737, "p_s236").drives("s236").reads({"s232"});
    proc(738, "p_s210").drives("s210").reads({"s46", "s205"});
    proc(739, "p_s214").drives("s214").reads({"s210"});
    proc(740, "p_s222").drives("s222").reads({"s221"});
    proc(741, "p_s200").drives("s200").reads({"s199"});
    proc(742, "p_s337").drives("s337").reads({"s88"});
    proc(743, "p_s292").drives("s292").reads({"s80"});
    proc(744, "p_s243").drives("s243").reads({"s242"});
    proc(745, "p_s247").drives("s247").reads({"s246"});
    proc(746, "p_s74").drives("s74").reads({"s72", "s247", "s246"});
    proc(747, "p_s64").drives("s64").reads({"s62", "s243", "s242"});
    proc(748, "p_s346").drives("s346").reads({"s81", "s345"});
    proc(749, "p_s362").drives("s362").reads({"s89", "s361"});
    proc(750, "p_s78").drives("s78").reads({"s249"});
    proc(751, "p_s68").drives("s68").reads({"s245"});
    proc(752, "p_s360").drives("s360").reads({"s359"});
    proc(753, "p_s344").drives("s344").reads({"s343"});
    proc(754, "p_s358").drives("s358").reads({"s92"});
    proc(755, "p_s343").drives("s343").reads({"s342"});
    proc(756, "p_s359").drives("s359").reads({"s358"});
    proc(757, "p_s342").drives("s342").reads({"s86"});
    proc(758, "p_s370").drives("s370").reads({"s367", "s368", "s369"});
    proc(759, "p_s354").drives("s354").reads({"s351", "s352", "s353"});
    proc(760, "p_s319").drives("s319").reads({"s318"});
    proc(761, "p_s274").drives("s274").reads({"s273"});
    proc(762, "p_s235").drives("s235").reads({"s229", "s225"});
    proc(763, "p_s213").drives("s213").reads({"s207", "s203"});
    proc(764, "p_s90").drives("s90").reads({"s338", "s339"});
    proc(765, "p_s84").drives("s84").reads({"s293", "s294"});
    proc(766, "p_s88").drives("s88").reads({"s315", "s316", "s314"});
    proc(767, "p_s80").drives("s80").reads({"s270", "s271", "s269"});
    proc(768, "p_s363").drives("s363").reads({"s91", "s362", "s89"});
    proc(769, "p_s347").drives("s347").reads({"s85", "s346", "s81"});
    proc(770, "p_s226").drives("s226").reads({"s55"});
    proc(771, "p_s299").drives("s299").reads({"s298"});
    proc(772, "p_s107").drives("s107").reads({"s106"});
    proc(773, "p_s306").drives("s306").reads({"s305"});
    proc(774, "p_s251").drives("s251").reads({"s65"});
    proc(775, "p_s258").drives("s258").reads({"s256"});
    proc(776, "p_s265").drives("s265").reads({"s263"});
    proc(777, "p_s271").drives("s271").reads({"s269"});
    proc(778, "p_s279").drives("s279").reads({"s65", "s278"});
    proc(779, "p_s352").drives("s352").reads({"s63"});
    proc(780, "p_s353").drives("s353").reads({"s63", "s350"});
    proc(781, "p_s356").drives("s356").reads({"s354", "s355"});
    proc(782, "p_s296").drives("s296").reads({"s75"});
    proc(783, "p_s303").drives("s303").reads({"s301"});
    proc(784, "p_s310").drives("s310").reads({"s308"});
    proc(785, "p_s316").drives("s316").reads({"s314"});
    proc(786, "p_s324").drives("s324").reads({"s75", "s323"});
    proc(787, "p_s368").drives("s368").reads({"s73"});
    proc(788, "p_s369").drives("s369").reads({"s73", "s366"});
    proc(789, "p_s372").drives("s372").reads({"s370", "s371"});
    proc(790, "p_s204").drives("s204").reads({"s50"});
    proc(791, "p_s254").drives("s254").reads({"s253"});
    proc(792, "p_s261").drives("s261").reads({"s260"});
    proc(793, "p_s244").drives("s244").reads({"s64"});
    proc(794, "p_s248").drives("s248").reads({"s74"});
    // Combines M with the mask s140 for the sticky test.
    proc(795, "p_s141").drives("s141").reads({"s118", "s140"});
    proc(796, "p_s218").drives("s218").reads({"s216", "s199"});
    proc(797, "p_s241").drives("s241").reads({"s234", "s221"});
    proc(798, "p_s240").drives("s240").reads({"s238", "s221"});
    proc(799, "p_s256").drives("s256").reads({"s67"});
    // s28 is the right-path argument: the shifted s127 or the floor constant s128, chosen by s126.
    proc(800, "p_s28").drives("s28").reads({"s126", "s127", "s128"});
    proc(801, "p_s97").drives("s97").reads({"s166"});
    proc(802, "p_s98").drives("s98").reads({"s99"});
    // s167 is 23 bits wide, enough for the product of the 17-bit s97 and the 6-bit s98 (17 + 6 =
    // 23).
    proc(803, "p_s167").drives("s167").reads({"s97", "s98"});
    proc(804, "p_s174").drives("s174").reads({"s167"});
    proc(805, "p_s301").drives("s301").reads({"s77"});
    proc(806, "p_s186").drives("s186").reads({"s174", "s175"});
    proc(807, "p_s100").drives("s100").reads({"s176"});
    proc(808, "p_s101").drives("s101").reads({"s99"});
    proc(809, "p_s177").drives("s177").reads({"s100", "s101"});
    proc(810, "p_s156").drives("s156").reads({"s29", "s155"});
    proc(811, "p_s184").drives("s184").reads({"s177"});
    // s192 is built from s184 and s185 for lane 2, as s186 is built for lane 1.
    proc(812, "p_s192").drives("s192").reads({"s184", "s185"});
    // s199 is lane 1's value before saturation, formed from s49 and s198.
    proc(813, "p_s199").drives("s199").reads({"s49", "s198"});
    proc(814, "p_s221").drives("s221").reads({"s54", "s220"});
    proc(815, "p_s260").drives("s260").reads({"s257", "s253", "s259"});
    proc(816, "p_s253").drives("s253").reads({"s67", "s251", "s252"});
    proc(817, "p_s263").drives("s263").reads({"s257", "s256", "s258"});
    proc(818, "p_s269").drives("s269").reads({"s264", "s263", "s265"});
    proc(819, "p_s273").drives("s273").reads({"s270", "s272", "s267"});
    proc(820, "p_s267").drives("s267").reads({"s264", "s260", "s266"});
    proc(821, "p_s298").drives("s298").reads({"s77", "s296", "s297"});
    proc(822, "p_s308").drives("s308").reads({"s302", "s301", "s303"});
    proc(823, "p_s314").drives("s314").reads({"s309", "s308", "s310"});
    proc(824, "p_s318").drives("s318").reads({"s315", "s317", "s312"});
    proc(825, "p_s305").drives("s305").reads({"s302", "s298", "s304"});
    proc(826, "p_s312").drives("s312").reads({"s309", "s305", "s311"});
    proc(827, "p_s219").drives("s219").reads({"s212", "s199"});
    proc(828, "p_s367").drives("s367").reads({"s91", "s360"});
    proc(829, "p_s351").drives("s351").reads({"s85", "s344"});
    proc(830, "p_s228").drives("s228").reads({"s53", "s224"});
    proc(831, "p_s206").drives("s206").reads({"s46", "s202"});
    proc(832, "p_s136").drives("s136").reads({"s134"});
    proc(833, "p_s128").drives("s128").reads({"s108"});
    proc(834, "p_s154").drives("s154").reads({"s153", "s31"});
    proc(835, "p_s173").drives("s173").reads({"s171", "s172"});
    proc(836, "p_s183").drives("s183").reads({"s181", "s182"});
    proc(837, "p_s51").drives("s51").reads({"s190", "s191"});
    proc(838, "p_s56").drives("s56").reads({"s196", "s197"});
    proc(839, "p_s30").drives("s30").reads({"s131", "s108", "s132"});
    proc(840, "p_s182").drives("s182").reads({"s177"});
    proc(841, "p_s191").drives("s191").reads({"s189"});
    proc(842, "p_s197").drives("s197").reads({"s195"});
    proc(843, "p_s172").drives("s172").reads({"s167"});
    proc(844, "p_s170").drives("s170").reads({"s168"});
    proc(845, "p_s180").drives("s180").reads({"s178"});
    proc(846, "p_s195").drives("s195").reads({"s193", "s194"});
    proc(847, "p_s252").drives("s252").reads({"s250"});
    proc(848, "p_s259").drives("s259").reads({"s255"});
    proc(849, "p_s266").drives("s266").reads({"s262"});
    proc(850, "p_s272").drives("s272").reads({"s268"});
    proc(851, "p_s297").drives("s297").reads({"s295"});
    proc(852, "p_s304").drives("s304").reads({"s300"});
    proc(853, "p_s311").drives("s311").reads({"s307"});
    // s158, the 16-bit argument A, is chosen under s41 between s27 and s157.
    proc(854, "p_s317").drives("s317").reads({"s313"});
    proc(855, "p_s313").drives("s313").reads({"s312"});
    proc(856, "p_s176").drives("s176").reads({"s164", "s165"});
    proc(857, "p_s189").drives("s189").reads({"s187", "s188"});
    proc(858, "p_s250").drives("s250").reads({"s65"});
    proc(859, "p_s255").drives("s255").reads({"s253"});
    proc(860, "p_s262").drives("s262").reads({"s260"});
    proc(861, "p_s268").drives("s268").reads({"s267"});
    proc(862, "p_s295").drives("s295").reads({"s75"});
    proc(863, "p_s300").drives("s300").reads({"s298"});
    // Combines s162 and s163, the port-1 and port-0 words of the first table, in 17 bits, which is
    // enough for T[i + 1] - T[i] of two 16-bit words.
    proc(864, "p_s166").drives("s166").reads({"s162", "s163"});
    proc(865, "p_s307").drives("s307").reads({"s305"});
    proc(866, "p_s32").drives("s32").reads({"s142", "s143"});
    proc(867, "p_s181").drives("s181").reads({"s179", "s180"});
    proc(868, "p_s153").drives("s153").reads({"s35", "s33"});
    proc(869, "p_s171").drives("s171").reads({"s169", "s170"});
    proc(870, "p_s339").drives("s339").reads({"s336", "s337"});
    proc(871, "p_s294").drives("s294").reads({"s291", "s292"});
    proc(872, "p_s150").drives("s150").reads({"s148", "s114"});
    proc(873, "p_s338").drives("s338").reads({"s332", "s328"});
    proc(874, "p_s293").drives("s293").reads({"s287", "s283"});
    proc(875, "p_s146").drives("s146").reads({"s144"});
    proc(876, "p_s327").drives("s327").reads({"s325"});
    proc(877, "p_s282").drives("s282").reads({"s280"});
    proc(878, "p_s147").drives("s147").reads({"s145", "s146"});
    proc(879, "p_s332").drives("s332").reads({"s326", "s327"});
    proc(880, "p_s287").drives("s287").reads({"s281", "s282"});
    proc(881, "p_s36").drives("s36").reads({"s147", "s123"});
    proc(882, "p_s330").drives("s330").reads({"s328"});
    proc(883, "p_s285").drives("s285").reads({"s283"});
    proc(884, "p_s40").drives("s40").reads({"s151", "s152"});
    proc(885, "p_s333").drives("s333").reads({"s331", "s332"});
    // s342 widens lane 1's 24-bit s86 to 25 bits before the increment in p_s343.
    proc(886, "p_s288").drives("s288").reads({"s286", "s287"});
    proc(887, "p_s148").drives("s148").reads({"s144", "s145"});
    proc(888, "p_s149").drives("s149").reads({"s148"});
    proc(889, "p_s336").drives("s336").reads({"s333", "s334", "s335"});
    proc(890, "p_s291").drives("s291").reads({"s288", "s289", "s290"});
    proc(891, "p_s38").drives("s38").reads({"s114", "s149"});
    proc(892, "p_s157").drives("s157").reads({"s39", "s156", "s37"});
    proc(893, "p_s152").drives("s152").reads({"s150"});
    proc(894, "p_s335").drives("s335").reads({"s325", "s79"});
    proc(895, "p_s290").drives("s290").reads({"s280", "s69"});
    proc(896, "p_s120").drives("s120").reads({"s117"});
    proc(897, "p_s117").drives("s117").reads({"s114", "s115", "s116"});
    proc(898, "p_s371").drives("s371").reads({"s364"});
    proc(899, "p_s355").drives("s355").reads({"s348"});
    proc(900, "p_s215").drives("s215").reads({"s213", "s214"});
    proc(901, "p_s331").drives("s331").reads({"s329", "s330"});
    proc(902, "p_s237").drives("s237").reads({"s235", "s236"});
    proc(903, "p_s286").drives("s286").reads({"s284", "s285"});
    proc(904, "p_s124").drives("s124").reads({"s123"});
    proc(905, "p_s113").drives("s113").reads({"s112"});
    proc(906, "p_s125").drives("s125").reads({"s124", "s120"});
    proc(907, "p_s131").drives("s131").reads({"s115"});
    proc(908, "p_s123").drives("s123").reads({"s118"});
    proc(909, "p_s185").drives("s185").reads({"s183"});
    proc(910, "p_s129").drives("s129").reads({"s112"});
    proc(911, "p_s188").drives("s188").reads({"t1_q0"});
    proc(912, "p_s142").drives("s142").reads({"s112"});
    proc(913, "p_s187").drives("s187").reads({"s186"});
    proc(914, "p_s133").drives("s133").reads({"s112"});
    proc(915, "p_s135").drives("s135").reads({"s133"});
    proc(916, "p_s143").drives("s143").reads({"s141"});
    proc(917, "p_s144").drives("s144").reads({"s110"});
    proc(918, "p_s163").drives("s163").reads({"t1_q0"});
    proc(919, "p_s119").drives("s119").reads({"s117"});
    proc(920, "p_s155").drives("s155").reads({"s154"});
    proc(921, "p_s198").drives("s198").reads({"s52"});
    proc(922, "p_s127").drives("s127").reads({"s122"});
    proc(923, "p_s350").drives("s350").reads({"s85", "s349", "s87"});
    proc(924, "p_s201").drives("s201").reads({"s200"});
    proc(925, "p_s26").drives("s26").reads({"s125"});
    proc(926, "p_s203").drives("s203").reads({"s46"});
    proc(927, "p_s366").drives("s366").reads({"s91", "s365", "s93"});
    proc(928, "p_s205").drives("s205").reads({"s200", "s204"});
    proc(929, "p_s132").drives("s132").reads({"s118", "s130"});
    proc(930, "p_s194").drives("s194").reads({"t2_q0"});
    proc(931, "p_s110").drives("s110").reads({"s103"});
    proc(932, "p_s164").drives("s164").reads({"t2_q1"});
    proc(933, "p_s134").drives("s134").reads({"s133"});
    proc(934, "p_s193").drives("s193").reads({"s192"});
    proc(935, "p_s137").drives("s137").reads({"s135", "s136"});
    proc(936, "p_s138").drives("s138").reads({"s137"});
    proc(937, "p_s139").drives("s139").reads({"s138"});
    proc(938, "p_s140").drives("s140").reads({"s139"});
    proc(939, "p_s34").drives("s34").reads({"s28"});
    proc(940, "p_s220").drives("s220").reads({"s57"});
    // s42 takes six bits of A and p_s159 takes ten bits of A: A = 1000 gives f = 1000 mod 64 = 40
    // and i = 15.
    proc(941, "p_s42").drives("s42").reads({"s158"});
    proc(942, "p_s223").drives("s223").reads({"s222"});
    proc(943, "p_s168").drives("s168").reads({"s167"});
    proc(944, "p_s115").drives("s115").reads({"s112"});
    proc(945, "p_s165").drives("s165").reads({"t2_q0"});
    proc(946, "p_s169").drives("s169").reads({"s167"});
    proc(947, "p_s225").drives("s225").reads({"s53"});
    proc(948, "p_s227").drives("s227").reads({"s222", "s226"});
    proc(949, "p_s178").drives("s178").reads({"s177"});
    proc(950, "p_s257").drives("s257").reads({"s254"});
    proc(951, "p_s179").drives("s179").reads({"s177"});
    proc(952, "p_s264").drives("s264").reads({"s261"});
    proc(953, "p_s280").drives("s280").reads({"s80"});
    proc(954, "p_s281").drives("s281").reads({"s80"});
    proc(955, "p_s283").drives("s283").reads({"s274"});
    proc(956, "p_s190").drives("s190").reads({"s189"});
    proc(957, "p_s284").drives("s284").reads({"s274"});
    proc(958, "p_s289").drives("s289").reads({"s279"});
    proc(959, "p_s116").drives("s116").reads({"s112"});
    proc(960, "p_s345").drives("s345").reads({"s344"});
    proc(961, "p_s348").drives("s348").reads({"s347"});
    proc(962, "p_s196").drives("s196").reads({"s195"});
    proc(963, "p_s357").drives("s357").reads({"s356"});
    proc(964, "p_s302").drives("s302").reads({"s299"});
    proc(965, "p_s62").drives("s62").reads({"s242"});
    proc(966, "p_s309").drives("s309").reads({"s306"});
    proc(967, "p_s325").drives("s325").reads({"s88"});
    proc(968, "p_s326").drives("s326").reads({"s88"});
    proc(969, "p_s270").drives("s270").reads({"s267"});
    proc(970, "p_s328").drives("s328").reads({"s319"});
    proc(971, "p_s329").drives("s329").reads({"s319"});
    proc(972, "p_s245").drives("s245").reads({"s64"});
    proc(973, "p_s145").drives("s145").reads({"s112"});
    proc(974, "p_s334").drives("s334").reads({"s324"});
    proc(975, "p_s275").drives("s275").reads({"s80"});
    proc(976, "p_s361").drives("s361").reads({"s360"});
    proc(977, "p_s276").drives("s276").reads({"s275"});
    proc(978, "p_s364").drives("s364").reads({"s363"});
    proc(979, "p_s277").drives("s277").reads({"s276"});
    proc(980, "p_s373").drives("s373").reads({"s372"});
    proc(981, "p_s159").drives("s159").reads({"s158"});
    proc(982, "p_s278").drives("s278").reads({"s277"});
    proc(983, "p_s349").drives("s349").reads({"s343"});
    proc(984, "p_s72").drives("s72").reads({"s246"});
    // The same sum for lane 2 starts from s164 and s165, the second table's port-1 and port-0
    // words.
    proc(985, "p_s122").drives("s122").reads({"s118", "s121"});
    // s189, 18 bits wide, sums s187 and the first table's port-0 word s188, giving w = T[i] plus
    // the rounded step.
    proc(986, "p_s315").drives("s315").reads({"s312"});
    proc(987, "p_s249").drives("s249").reads({"s74"});
    proc(988, "p_s320").drives("s320").reads({"s88"});
    proc(989, "p_s321").drives("s321").reads({"s320"});
    proc(990, "p_s322").drives("s322").reads({"s321"});
    proc(991, "p_s323").drives("s323").reads({"s322"});
    proc(992, "p_s126").drives("s126").reads({"s117"});
    proc(993, "p_s365").drives("s365").reads({"s359"});
    proc(994, "p_s130").drives("s130").reads({"s129"});
    proc(995, "p_s105").drives("s105").reads({"s103"});
    proc(996, "p_s121").drives("s121").reads({"s120"});
    proc(997, "p_s175").drives("s175").reads({"s173"});
    proc(998, "p_s106").drives("s106").reads({"s105"});
    proc(999, "p_s70").drives("s70").reads({"s246"});
    proc(1000, "p_s66").drives("s66").reads({"s244"});
    proc(1001, "p_s76").drives("s76").reads({"s248"});
    proc(1002, "p_s58").drives("s58").reads({"s242"});
    proc(1003, "p_s162").drives("s162").reads({"t1_q1"});
    proc(1004, "p_s111").drives("s111").reads({"s104"});
    proc(1005, "p_s234").drives("s234").reads({"s232", "s233"});
    proc(1006, "p_s212").drives("s212").reads({"s210", "s211"});
}

}  // namespace

// Adds tk_kernel and its literals, then the two ROM units that place_table_kernel instantiates by
// name.
void describe_table_kernel_units(Design& d, fkern::Variant build) {
    describe_kernel_unit(d, build);
    describe_literals(d);
    // Port 0 and port 1 of each ROM share the substitute address 1024; the highest address an
    // argument yields is 1023 + kPortStep = 1024.
    const std::array<uint16_t, 2> substitute = {kSubstituteAddress, kSubstituteAddress};
    // Table 0 becomes tk_sine_rom, instantiated as _rom1 on the t1_ signals; table 1 becomes
    // tk_cosine_rom, instantiated as _rom2 on the t2_ signals.
    top::describe_table_rom(d, top::fkern_table_rom(build, 0, "tk_sine_rom", sine_table(), substitute));
    top::describe_table_rom(d, top::fkern_table_rom(build, 1, "tk_cosine_rom", cosine_table(), substitute));
}

// Places a tk_kernel instance called name under parent, then the conversion core and both ROMs as
// its children, each wired to the instance's signals through "name.signal" paths.
void place_table_kernel(Design& d, fkern::Variant build, const std::string& name, const std::string& parent) {
    d.instance(name, "tk_kernel", parent);
    // The conversion core: conv_operand in, conv_result out.
    const std::string core = name + "_conv";
    // The core is placed with the same build as the kernel, under the kernel instance.
    fp::place_conversion_core(d, build, core, name);
    d.connect(core, "a_in", name + ".conv_operand");
    d.connect(core, "result", name + ".conv_result");
    // Port k of the first table on t1_addrk, t1_cek, t1_qk, of the second on
    // t2_...; both on the kernel's clock.
    const struct {
        const char* unit;
        const char* suffix;
        const char* prefix;
    } tables[] = {{"tk_sine_rom", "_rom1", ".t1_"}, {"tk_cosine_rom", "_rom2", ".t2_"}};
    for (const auto& t : tables) {
        const std::string instance = name + t.suffix;
        d.instance(instance, t.unit, name);
        // Each ROM port name is also the suffix of its kernel signal, so addr0 connects to
        // name.t1_addr0 or name.t2_addr0.
        for (const char* port : {"addr0", "ce0", "q0", "addr1", "ce1", "q1"})
            d.connect(instance, port, name + t.prefix + port);
        // Both ROMs are clocked from the kernel's clk port.
        d.connect(instance, "clk", name + ".clk");
    }
}

}  // namespace velta::tk
