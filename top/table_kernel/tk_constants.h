// The design data of the table kernel that its arithmetic depends on: the
// fixed-point scale of its argument, the contents of its two tables, and
// every constant its processes compare with, add, select or concatenate.
// The description writes them into the image, the tests' reference model
// reads the tables and the scales from here, and
// docs/designs/table-kernel.md explains each of them.
//
// What the kernel computes: for a single-precision operand x it returns
// (sin(pi x), cos(pi x)), each as an exact binary32 on a grid of 2^-14:
//
//   A = round(x * 2^15) mod 2^16                 the 16-bit argument
//   i = A div 64, f = A mod 64                   table index and fraction
//   w = T[i] + round((T[i + 1] - T[i]) * f / 64) interpolated, 18 bits
//   V = round(w / 2), limited to 16 bits         halved and saturated
//   result = V * 2^-14, +0 for V = 0
//
// round is to the nearest integer, ties to even; T is the sine table for
// the first result and the cosine table for the second.
#pragma once

#include <array>
#include <cstdint>

namespace velta::tk {

// ---- Scales ---------------------------------------------------------------------

// The argument is x * 2^15 as a 16-bit two's-complement number, so its grid
// covers one period of sin(pi x), x in [-1, 1), and wraps beyond it.
constexpr int kArgumentScale = 15;
// A result V of 16 bits stands for V * 2^-14: the interpolated table value
// (scale 2^15) halved.
constexpr int kResultScale = 14;

// ---- Tables ---------------------------------------------------------------------

constexpr int kTableWords = 1025;  // one period of 1024 steps and its closing entry
constexpr int kTableSteps = 1024;
using Table = std::array<int16_t, kTableWords>;

// round(2^15 * sin(2 pi j / 1024)) for j = 0 .. 256, a quarter period: the
// nearest integer to each is at least 0.0036 away from a tie.
constexpr std::array<int32_t, 257> kQuarterSine = {
    0, 201, 402, 603, 804, 1005, 1206, 1407, 1608, 1809, 2009, 2210, 2411, 2611, 2811, 3012, 3212, 3412, 3612,
    3812, 4011, 4211, 4410, 4609, 4808, 5007, 5205, 5404, 5602, 5800, 5998, 6195, 6393, 6590, 6787, 6983, 7180,
    7376, 7571, 7767, 7962, 8157, 8351, 8546, 8740, 8933, 9127, 9319, 9512, 9704, 9896, 10088, 10279, 10469,
    10660, 10850, 11039, 11228, 11417, 11605, 11793, 11980, 12167, 12354, 12540, 12725, 12910, 13095, 13279,
    13463, 13646, 13828, 14010, 14192, 14373, 14553, 14733, 14912, 15091, 15269, 15447, 15624, 15800, 15976,
    16151, 16326, 16500, 16673, 16846, 17018, 17190, 17361, 17531, 17700, 17869, 18037, 18205, 18372, 18538,
    18703, 18868, 19032, 19195, 19358, 19520, 19681, 19841, 20001, 20160, 20318, 20475, 20632, 20788, 20943,
    21097, 21251, 21403, 21555, 21706, 21856, 22006, 22154, 22302, 22449, 22595, 22740, 22884, 23028, 23170,
    23312, 23453, 23593, 23732, 23870, 24008, 24144, 24279, 24414, 24548, 24680, 24812, 24943, 25073, 25202,
    25330, 25457, 25583, 25708, 25833, 25956, 26078, 26199, 26320, 26439, 26557, 26674, 26791, 26906, 27020,
    27133, 27246, 27357, 27467, 27576, 27684, 27791, 27897, 28002, 28106, 28209, 28311, 28411, 28511, 28610,
    28707, 28803, 28899, 28993, 29086, 29178, 29269, 29359, 29448, 29535, 29622, 29707, 29792, 29875, 29957,
    30038, 30118, 30196, 30274, 30350, 30425, 30499, 30572, 30644, 30715, 30784, 30853, 30920, 30986, 31050,
    31114, 31177, 31238, 31298, 31357, 31415, 31471, 31527, 31581, 31634, 31686, 31737, 31786, 31834, 31881,
    31927, 31972, 32015, 32058, 32099, 32138, 32177, 32214, 32251, 32286, 32319, 32352, 32383, 32413, 32442,
    32470, 32496, 32522, 32546, 32568, 32590, 32610, 32629, 32647, 32664, 32679, 32693, 32706, 32718, 32729,
    32738, 32746, 32753, 32758, 32762, 32766, 32767, 32768};

// round(2^15 * sin(2 pi j / 1024)) for any j >= 0, from the quarter period
// by the symmetries of the sine (unlimited: +1 gives 32768).
constexpr int32_t scaled_sine(int32_t j) {
    const int32_t k = j % kTableSteps;
    const int32_t h = k % (kTableSteps / 2);
    const int32_t q = h <= kTableSteps / 4 ? kQuarterSine[h] : kQuarterSine[kTableSteps / 2 - h];
    return k >= kTableSteps / 2 ? -q : q;
}

// A table word: the scaled value limited to 16 bits (only +1 needs it).
constexpr int16_t table_word(int32_t scaled) { return static_cast<int16_t>(scaled > INT16_MAX ? INT16_MAX : scaled); }

// The first table (first result): word i = round(2^15 sin(2 pi i / 1024)),
// limited; i / 1024 of a period is the argument i * 64, x = i / 512.
constexpr Table sine_table() {
    Table t{};
    for (int32_t i = 0; i < kTableWords; ++i) t[i] = table_word(scaled_sine(i));
    return t;
}

// The second table (second result): word i = round(2^15 cos(2 pi i / 1024)),
// limited, which is the sine a quarter period later.
constexpr Table cosine_table() {
    Table t{};
    for (int32_t i = 0; i < kTableWords; ++i) t[i] = table_word(scaled_sine(i + kTableSteps / 4));
    return t;
}

// Port 1 of each table reads this many words after port 0 (the far end of
// the step interpolated); an address above 1024, which no argument makes,
// would read the substitute word on either port of either table.
constexpr uint32_t kPortStep = 1;
constexpr uint16_t kSubstituteAddress = 1024;

// ---- Operand conversion ---------------------------------------------------------
//
// The converted double is M * 2^(e - 1075), M the signed 54-bit mantissa
// and e the exponent field; the argument x * 2^15 = M * 2^(e - 1060) is M
// shifted right by r = 1060 - e or left by l = e - 1060. The processes form
// the distance D = kDistanceOffset - e (12 bits) and take the right-shift
// path when D's bits 11..4, signed, exceed kPathThreshold: the threshold
// moves in steps of 16, so the offset puts r = 0 at the threshold, D = r + 16.
constexpr int32_t kPathThreshold = 0;
constexpr int32_t kMantissaPoint = 1075;  // e - 1075: the exponent of M's last bit
constexpr int32_t kDistanceOffset = kMantissaPoint - kArgumentScale + 16 * (kPathThreshold + 1);  // 1076
constexpr int32_t kFirstRightDistance = 16 * (kPathThreshold + 1);                                // D at r = 0
constexpr int32_t kRightAmountOffset = -kFirstRightDistance;  // r = D - 16
constexpr int32_t kLeftAmountOffset = kFirstRightDistance;    // l = 16 - D
// The rounding element is M's bit r - 1, the sticky mask its r - 1 bits below.
constexpr int32_t kRoundBitOffset = kRightAmountOffset - 1;  // r - 1 = D - 17
constexpr int32_t kMantissaBits = 54;
// A right shift of more than 54 leaves the rounding element in M's sign
// extension: the sign.
constexpr int32_t kRoundBitInSign = kMantissaBits;  // r > 54
// A right shift of 54 or more leaves only the sign's fill: the shifted
// value is then one of the two floor constants.
constexpr int32_t kShiftedLimit = kMantissaBits;  // r < 54 keeps the shifted value
constexpr int32_t kFloorNegative = -1;            // 16#FFFF#
constexpr int32_t kFloorPositive = 0;
// Sticky mask width r - 1, from 6 elements; beyond 53 every bit of M.
constexpr int32_t kStickyBeyond = kMantissaBits - 1;  // r - 1 > 53
constexpr int32_t kStickyAll = kMantissaBits;         // mask of all 54 bits
constexpr int32_t kStickyStep = 0;                    // added to the 6-element width
// The sticky test counts on the right path only: D > 15.
constexpr int32_t kRightPathDistance = kFirstRightDistance - 1;
// e = 2047 (infinity, NaN) gives this distance; such operands take the
// substitute path with the mantissa's 16 rightmost bits, which are 0 for
// every double a single converts to.
constexpr int32_t kSpecialExponent = 2047;
constexpr int32_t kSpecialDistance = (kDistanceOffset - kSpecialExponent) & 0xFFF;
// A left shift of 16 or more moves every bit out of the 16-bit argument:
// the left path is taken only while the amount's bits 11..4 are 0, else the
// substitute, which is then this constant (and also for a zero operand).
constexpr int32_t kLeftAmountHigh = 0;
constexpr int32_t kSubstitute = 0;

// ---- Lanes ----------------------------------------------------------------------

// Saturation limits of a lane's 16-bit value.
constexpr int32_t kLaneMax = INT16_MAX;
constexpr int32_t kLaneMin = INT16_MIN;

// ---- Conversion to binary32 -----------------------------------------------------
//
// A magnitude with its leading one at bit c gets the shift count c; the
// biased exponent is c + kExponentOffset, so the word is V * 2^-14.
constexpr int32_t kExponentOffset = 127 - kResultScale;  // 113
// Initial counts: the magnitude's upper byte zero (placed at bits 39..24)
// or not (placed at bits 31..16).
constexpr int32_t kCountLowByte = 0;
constexpr int32_t kCountHighByte = 8;
// Rounding of the 24-bit mantissa: bits drop below it only for a count of
// 24 or more, which no 16-bit magnitude has; the mantissa is then exact.
constexpr int32_t kRoundingCount = 23;      // count > 23: the field's bit 0 is a magnitude bit
constexpr int32_t kTieCount = 24;           // count = 24: no bits below the rounding bit
constexpr int32_t kStickyCountOffset = 8;   // count - 24, modulo 32: the sticky mask width
// The word of a zero lane.
constexpr uint32_t kZeroWord = 0x00000000;

}  // namespace velta::tk
