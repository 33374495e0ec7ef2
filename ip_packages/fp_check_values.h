// The image values of the floating-point configuration package's format
// checks and generic checker: every note text, the resolved configuration
// record and its template, the marker array's initial value and the sixteen
// marker cases (reasons in docs/ip-packages.md). The design description
// writes them into the literal pool; the package's code takes only their
// names, places and lengths from the generated layout and finds the bytes in
// the image. The tests build the notes they expect from the same texts, in
// the piece order the rules give.
//
// Each list below is X(name, length, text): the literal-pool entry
// <prefix>_<name> of the subprogram that names the text. The length is the
// one the note's piece has; a static_assert holds each text to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velta::ip::fp_checks {

// Pieces that several notes share, each subprogram holding its own copy.
inline constexpr std::string_view kBitsFor = " bits for value ";
// Each of the floating-point, fixed-point and conversion lists uses this as its width_of piece and
// states length 11 for it: a leading space, "(width", a space, "of" and a trailing space. Each
// list makes its own namespaced constant from it, so editing this text changes all three notes at
// once, and the 11 in every list has to change with it.
inline constexpr std::string_view kWidthOf = " (width of ";
// The minus_fraction piece of the same three lists, each stating length 16. Together with kWidthOf
// and the closing parenthesis here, it brackets a width name in a note, as in " (width of " + name
// + " minus fraction)". The number printed before it comes from the code that builds the note, not
// from here.
inline constexpr std::string_view kMinusFraction = " minus fraction)";
// The full_stop piece (length 1) of the three format lists. The generic checker does not use it:
// its own "." pieces, o1_c and r4_end, are separate literals, so changing this constant leaves
// those notes as they are.
inline constexpr std::string_view kFullStop = ".";

// ---- Floating-point format check (literal prefix fpformat_) --------------------------

#define VELTA_FLOAT_FORMAT_TEXTS(X)                                                                        \
    X(exponent, 48, "invalid floating-point format: exponent width = ")                                   \
    X(bits_for, 16, kBitsFor)                                                                              \
    X(width_of, 11, kWidthOf)                                                                              \
    X(minus_fraction, 16, kMinusFraction)                                                                  \
    X(minimum, 53, "an exponent must be wide enough for its fraction, so ")                               \
    X(minimum_needs, 48, " needs an exponent width which is not less than ")                               \
    X(full_stop, 1, kFullStop)                                                                             \
    X(minimum_reason, 85,                                                                                  \
      "A smaller exponent cannot hold the shift distances that normalising a fraction needs.")            \
    X(exponent_low, 54, "the smallest exponent width this operator supports is ")                         \
    X(exponent_high, 54, "the greatest exponent width this operator supports is ")                        \
    X(fraction, 48, "invalid floating-point format: fraction width = ")                                   \
    X(hidden_bit, 16, " (hidden bit in)")                                                                  \
    X(fraction_low, 54, "the smallest fraction width this operator supports is ")                         \
    X(fraction_high, 54, "the greatest fraction width this operator supports is ")

// ---- Fixed-point format check (literal prefix fxformat_) -----------------------------

#define VELTA_FIXED_FORMAT_TEXTS(X)                                                                        \
    X(fraction, 50, "invalid fixed-point format: the fraction width is ")                                 \
    X(bits_for, 16, kBitsFor)                                                                              \
    X(out_of_range, 16, " (out of range).")                                                                \
    X(fraction_low, 32, "the fraction width has to be >= ")                                               \
    X(full_stop, 1, kFullStop)                                                                             \
    X(fraction_high, 32, "the fraction width has to be <= ")                                              \
    X(integer, 49, "invalid fixed-point format: the integer width is ")                                   \
    X(width_of, 11, kWidthOf)                                                                              \
    X(minus_fraction, 16, kMinusFraction)                                                                  \
    X(integer_low, 32, "the integer width must not be < ")                                               \
    X(total, 47, "invalid fixed-point format: the total width is ")                                       \
    X(in_all, 7, " in all")                                                                                \
    X(total_low, 32, "the width in total has to be >= ")                                                  \
    X(total_high, 32, "the width in total has to be <= ")

// ---- Conversion exponent check (literal prefix convcheck_) ---------------------------

#define VELTA_CONVERSION_CHECK_TEXTS(X)                                                                    \
    X(exponent, 78, "invalid conversion: the exponent of the floating-point side is too narrow, at ")     \
    X(bits_for, 16, kBitsFor)                                                                              \
    X(width_of, 11, kWidthOf)                                                                              \
    X(minus_fraction, 16, kMinusFraction)                                                                  \
    X(cover, 65, "its exponent must cover every magnitude of the fixed-point value ")                     \
    X(all_bits_of, 14, ": all bits of ")                                                                   \
    X(must_fit, 17, " plus 2 must fit.")                                                                   \
    X(minimum, 32, "the exponent width has to be >= ")                                                    \
    X(full_stop, 1, kFullStop)                                                                             \
    X(reason, 132,                                                                                         \
      "Otherwise the largest fixed-point values would overflow the floating-point exponent when "         \
      "converted, and then results would be wrong.")

// ---- Generic checker (literal prefix gencheck_) ---------------------------------------
//
// Every note starts with `prefix`; then come the pieces of its rule. The
// names are those of the rules: o1 .. o24 for the operation rules, f3, f5,
// f6 for the format chain, r1 .. r55 for the latency, option and channel
// rules; pieces of one note are _a, _b, ... in order.

#define VELTA_GENERIC_CHECK_TEXTS(X)                                                                       \
    X(prefix, 43, "Floating-point operator generics rejected: ")                                          \
    X(issue_operations, 15, "divide and sqrt")                                                            \
    X(o1_a, 42, "implementation_mode must be either of the ")                                             \
    X(o1_b, 4, " or ")                                                                                     \
    X(o1_c, 1, ".")                                                                                        \
    X(flag1, 43, "operation flag 1 (addition) must be 0 or 1.")                                           \
    X(flag2, 48, "operation flag 2 for subtraction must be 0 or 1.")                                      \
    X(flag3, 48, "operation flag 3 (multiply) must be 0 or 1 only.")                                      \
    X(flag4, 46, "operation flag 4 (divide) must be 0 or 1 only.")                                        \
    X(flag5, 44, "operation flag 5 (sqrt) must be 0 or 1 only.")                                          \
    X(flag6, 47, "operation flag 6 (compare) must be 0 or 1 only.")                                       \
    X(flag7, 50, "operation flag 7 (fixed to float) is to be 0 or 1.")                                    \
    X(flag8, 50, "operation flag 8 (float to fixed) is to be 0 or 1.")                                    \
    X(flag9, 50, "operation flag 9 (float to float) is to be 0 or 1.")                                    \
    X(flag10, 45, "operation flag 10 (1 / a) can only be 0 or 1.")                                        \
    X(flag11, 50, "operation flag 11 (1/sqrt(a)) must be 0 or 1 only.")                                   \
    X(flag12, 48, "operation flag 12 (absolute) can only be 0 or 1.")                                     \
    X(flag13, 49, "operation flag 13 (logarithm) can only be 0 or 1.")                                    \
    X(flag14, 51, "operation flag 14 (exponential) can only be 0 or 1.")                                  \
    X(flag15, 43, "operation flag 15 (a*b + c) must be 0 or 1.")                                          \
    X(flag16, 43, "operation flag 16 (a*b - c) must be 0 or 1.")                                          \
    X(flag17, 53, "operation flag 17 (accumulator add) has to be 0 or 1.")                                \
    X(flag18, 53, "operation flag 18 (accumulator sub) has to be 0 or 1.")                                \
    X(o20, 64, "several operation flags are 1; only 1+2, 15+16 or 17+18 may pair")                       \
    X(o21, 39, "no operation flag is set to 1; set one.")                                                 \
    X(o22_a, 79, "implementation_mode 2 is only available with operation flags 1, 2, 3, 17 and 18")      \
    X(o22_b, 21, ", none of which is 1;")                                                                 \
    X(mode2_tail, 66, " set implementation_mode to 1 for any other operation and formats.")              \
    X(o23, 71, "implementation_mode 2 adds and subtracts in single or double precision;")                \
    X(o24, 59, "implementation_mode 2 multiplies in double precision alone;")                            \
    X(first_operand, 1, "a")                                                                               \
    X(result, 6, "result")                                                                                 \
    X(f3, 61, "a one-operand operation gives a result in its operand format:")                           \
    X(same_width, 35, "result_width must be operand1_width")                                             \
    X(same_fraction, 46, "and the fraction widths must be equal as well.")                               \
    X(f5_selector7, 45, "with flag6_selector 7 result_width must be 4.")                                 \
    X(f5_other, 45, "unless flag6_selector is 7 result_width is 1.")                                     \
    X(f6_a, 56, "a two-operand operation has its two operands and result ")                              \
    X(f6_b, 18, "all in one format:")                                                                      \
    X(f6_c, 49, ", and operand2_width must be operand1_width, too;")                                     \
    X(f6_d, 31, "so that exponent widths agree, ")                                                        \
    X(r1_a, 48, "flag6_selector must be from 0 to 8 while operati")                                       \
    X(r1_b, 22, "on flag 6 is 1; it is ")                                                                  \
    X(r2_a, 55, "usage_level (multiply-accumulate slice use) must be 0 t")                                 \
    X(r2_b, 15, "o 3, but it is ")                                                                        \
    X(r3, 35, "flow_mode can only be 1, 2, 3 or 4.")                                                      \
    X(r4_mode1, 69, "requested_latency must be above 0 (unless flag 12 is 1) in flow_mode ")             \
    X(r4_mode2, 70, "requested_latency must be 3 or more (except for flag 12) in flow_mode ")            \
    X(r4_mode3, 77, "requested_latency must be zero or greater (unless flag 12 is 1) in flow_mode ")     \
    X(r4_mode4, 70, "requested_latency must be positive (unless flag 12 is 1) in flow_mode ")            \
    X(r4_end, 1, ".")                                                                                      \
    X(r4_other, 51, "flow_mode is not 1 to 4 and has no minimum latency.")                               \
    X(r5_a, 18, "any latency above ")                                                                      \
    X(r5_b, 63, " must be a register pattern as requested_latency >= 1000000000.")                       \
    X(r6_a, 49, "an issue_interval not equal to 1 is supported for")                                      \
    X(r6_b, 16, " the operations ")                                                                        \
    X(r6_c, 6, " only.")                                                                                   \
    X(r7_a, 29, "issue_interval range is 1 to ")                                                          \
    X(r7_b, 22, " for division (flag 4)")                                                                  \
    X(r8_b, 27, " for a square root (flag 5)")                                                            \
    X(r9, 46, "register_option_1 must be set to 0 (off) or 1.")                                          \
    X(r10, 41, "register_option_1 needs a latency over 0.")                                              \
    X(r11, 47, "register_option_2 must be set to either 0 or 1.")                                        \
    X(r12, 42, "register_option_2 needs a latency above 0.")                                             \
    X(r13, 49, "status_option_1 must be either 0 (off) or 1 (on).")                                      \
    X(r14, 48, "status_option_2 must be 0 (without) or 1 (with).")                                       \
    X(r15, 50, "status_option_3 must be 0 (absent) or 1 (present).")                                     \
    X(r16, 54, "status_option_4 must be either 0 (unused) or 1 (used).")                                 \
    X(r17, 60, "generic status_option_6 must be 0 (disabled) or 1 (enabled).")                           \
    X(r18, 54, "the generic status_option_5 must be 0 (off) or 1 (on).")                                 \
    X(r19, 91, "status_option_4 can only be 1 when one of the operation flags 4, 10, 11, 13, 17 or 18 is 1.") \
    X(r20, 75, "status_option_5 can only be 1 for an accumulator (operation flag 17 or 18).")            \
    X(r21, 81, "status_option_6 is only available for the accumulators (operation flag 17 or 18).")      \
    X(r22, 47, "operand1_has_sideband must be 0 (without) or 1.")                                        \
    X(r23, 47, "the generic operand1_has_marker must be 0 or 1.")                                        \
    X(r24_a, 51, "operand1_data_width must be operand1_width rounded ")                                  \
    X(up_to_8, 39, "up to the next multiple of 8, which is ")                                            \
    X(r25, 41, "operand2_present must be 0 (absent) or 1.")                                              \
    X(r26_missing, 112,                                                                                    \
      "operand2_present must be 1: the selected operation takes two operands (operation flags 1, 2, 3, "  \
      "4, 6, 15 or 16).")                                                                                  \
    X(r26_extra_a, 63, "operand2_present must be 0: no two-operand operation is selecte")               \
    X(r26_extra_b, 121,                                                                                    \
      "d (none of operation flags 1, 2, 3, 4, 6, 15 and 16 is 1), so the second operand channel would "    \
      "have no data it can carry.")                                                                        \
    X(r27, 47, "operand2_has_sideband must be 0 (without) or 1.")                                        \
    X(r28, 47, "the generic operand2_has_marker must be 0 or 1.")                                        \
    X(r29_a, 51, "operand2_data_width must be operand2_width rounded ")                                  \
    X(r30, 41, "operand3_present must be 0 (absent) or 1.")                                              \
    X(r31_missing, 79, "operand3_present must be 1: fused multiply-add (flag 15 or 16) needs operand c.") \
    X(r31_extra_a, 83,                                                                                     \
      "operand3_present must be 0: only the fused multiply-add operations (operation flags")              \
    X(r31_extra_b, 106,                                                                                    \
      " 15 and 16) take a third operand, and neither is selected, so a third operand channel would carry " \
      "nothing.")                                                                                          \
    X(r32, 47, "operand3_has_sideband must be 0 (without) or 1.")                                        \
    X(r33, 47, "the generic operand3_has_marker must be 0 or 1.")                                        \
    X(r34_a, 51, "operand3_data_width must be operand3_width rounded ")                                  \
    X(r35, 49, "operation_present must be 0 (unused) or 1 (used).")                                      \
    X(r36_missing_a, 43, "operation_present must be 1: the operation ")                                  \
    X(r36_missing_b, 107,                                                                                  \
      "channel is needed when operation flags 1 and 2, 15 and 16 or 17 and 18 are both set or "           \
      "flag6_selector is 8.")                                                                              \
    X(r36_extra_a, 43, "operation_present must be 0: the operation ")                                    \
    X(r36_extra_b, 169,                                                                                    \
      "channel chooses at run time between the two operations of a pair (operation flags 1 and 2, 15 "    \
      "and 16, or 17 and 18, set together) or carries the condition of operation f")                    \
    X(r36_extra_c, 147,                                                                                    \
      "lag 6 when flag6_selector is 8; no such configuration is selected here, so the channel would carry "   \
      "nothing and it must be left out of the operator.")                                                 \
    X(r37, 55, "operation_has_sideband must be 0 (without) or 1 (with).")                                \
    X(r38, 55, "operation_has_marker must be 0 (absent) or 1 (present).")                                \
    X(r39_a, 49, "operation_data_width holds an operation field of ")                                    \
    X(r39_b, 40, " bits rounded up to a multiple of 8, so ")                                             \
    X(r40, 52, "result_has_sideband must be 0 (without) or 1 (with).")                                   \
    X(r41, 52, "result_has_marker must be 0 (absent) or 1 (present).")                                   \
    X(r42, 54, "operand1_has_sideband demands result_has_sideband = 1.")                                 \
    X(r43, 54, "operand2_has_sideband demands result_has_sideband = 1.")                                 \
    X(r44, 54, "operand3_has_sideband demands result_has_sideband = 1.")                                 \
    X(r45, 62, "with operation_has_sideband = 1 result_has_sideband must be 1.")                         \
    X(r46, 56, "with status_option_1 set, result_has_sideband must be 1.")                               \
    X(r47, 55, "with status_option_2 = 1 result_has_sideband must be 1.")                                \
    X(r48, 57, "status_option_3 = 1 requires result_has_sideband to be 1.")                              \
    X(r49, 61, "when status_option_4 is 1, result_has_sideband must be 1 too.")                          \
    X(r50, 61, "when status_option_5 is 1, result_has_sideband must be 1 too.")                          \
    X(r51, 67, "when status_option_6 is 1, result_has_sideband must be set as well.")                    \
    X(r52_a, 61, "result_data_width (result data) must be result_width rounded ")                        \
    X(r53_a, 72, "result_sideband_width must be the sum of the side-band widths of the inp")            \
    X(r53_b, 28, "uts and the status options: ")                                                           \
    X(r54, 36, "result_marker_source: 0-4, 16 or 17.")                                                   \
    X(r55_a, 27, "allowed marker sources are ")                                                           \
    X(r55_or, 4, " or ")                                                                                   \
    X(r55_case2, 32, ", as only operand1 has a marker.")                                                 \
    X(r55_case3, 32, ", as only operand2 has a marker.")                                                 \
    X(r55_case4, 32, ", as only operand3 has a marker.")                                                 \
    X(r55_case5, 40, ", as only the operation channel has one.")                                         \
    X(r55_case6, 40, ", as operand1 and operand2 have markers.")                                         \
    X(r55_case7, 46, ", as operand1, operand2 and operand3 have one.")                                   \
    X(r55_case8, 40, ", as operand1 and operand3 have markers.")                                         \
    X(r55_case9, 51, ", as operand1, operand3 and the operation have one.")                              \
    X(r55_case10, 40, ", as operand2 and operand3 have markers.")                                        \
    X(r55_case11, 48, ", as operand1 and the operation do have markers.")                                \
    X(r55_case12, 48, ", as operand2 and the operation do have markers.")                                \
    X(r55_case13, 51, ", as operand1, operand2 and the operation have one.")                             \
    X(r55_case14, 48, ", as operand3 and the operation do have markers.")                                \
    X(r55_case15, 51, ", as operand2, operand3 and the operation have one.")                             \
    X(r55_case16, 53, ", as the operands and the operation all have markers.")                           \
    X(r55_none_a, 81,                                                                                      \
      "result_marker_source cannot be checked: an input's marker flag is neither 0 nor 1")                \
    X(r55_none_b, 30, ", so no marker case can apply.")                                                  \
    X(verdict, 65, "Floating-point operator generics are not valid (see notes above).")

// The texts as constants of these namespaces (float_format::exponent, ...),
// each held to its length.
#define VELTA_CHECK_TEXT(name, length, text)         \
    inline constexpr std::string_view name = (text); \
    static_assert(name.size() == (length), #name " must have its piece's length");

namespace float_format {
// Turns each X entry into float_format::<name>, a string_view over the text, plus a static_assert
// comparing its size with the stated length. Editing a text without updating its number stops the
// build, with a message such as "exponent must have its piece's length". The text goes in
// parenthesised, so an entry may name a shared constant such as kBitsFor. That name is found by
// lookup in the enclosing velta::ip::fp_checks namespace.
VELTA_FLOAT_FORMAT_TEXTS(VELTA_CHECK_TEXT)
}
namespace fixed_format {
// Same expansion into fixed_format. Names that repeat those of the float list, such as fraction,
// bits_for and fraction_low, do not clash, because each list has its own namespace.
// fixed_format::fraction (50 characters) and float_format::fraction (48) are therefore two
// separate constants.
VELTA_FIXED_FORMAT_TEXTS(VELTA_CHECK_TEXT)
}
namespace conversion_check {
// Same expansion into conversion_check. Its longest piece, reason, is two adjacent string literals
// joined by the compiler into one 132-character text. The static_assert checks the joined size,
// not the size of either literal.
VELTA_CONVERSION_CHECK_TEXTS(VELTA_CHECK_TEXT)
}
namespace generic_check {
// Expands the generic checker's pieces into generic_check. Several notes are split inside a word:
// r1_a ends "operati" and r1_b begins "on flag". r2_a/r2_b, r26_extra_a/b, r36_extra_b/c and
// r53_a/b are split the same way. Joining a note's pieces with nothing between them gives the full
// words, so no separator may be added. Splitting a piece differently changes both lengths.
VELTA_GENERIC_CHECK_TEXTS(VELTA_CHECK_TEXT)
}
#undef VELTA_CHECK_TEXT

// The carriage return that separates the lines of a note.
constexpr char kCarriageReturn = '\r';

// ---- The resolved configuration record ------------------------------------------------

// The generic checker's result: 66 words, built from a literal-pool template
// of which only word 0x24 survives.
struct Config {
    // Operation flags 1 to 9, with flag k at byte 4(k - 1), so flag 9 is at 0x20. In the checker's
    // frame the same flags start at 0x40, so for these nine words the record offset is the frame
    // offset minus 0x40.
    int32_t flags_1_to_9[9];         // 0x00 .. 0x20: operation flags 1 to 9
    // Flags 10 and 11 have no place in the record; this single word lies between flag 9 and flag
    // 12. Because the checker leaves it alone, its value is whatever the template held,
    // kTemplateWord below.
    int32_t template_word;           // 0x24: never written
    // Flags 12 to 18: flag k at 0x28 + 4(k - 12), so flag 18 is at 0x40. Because of the extra word
    // at 0x24, these sit 0x44 below their frame offsets, not 0x40. Flag 12 is at frame 0x6C and
    // record 0x28.
    int32_t flags_12_to_18[7];       // 0x28 .. 0x40: operation flags 12 to 18
    // From here to the end, the fields follow the order of the checker frame's parameters from
    // operand1_width to result_sideband_width. Each is exactly 0x44 below its frame offset; for
    // example, frame 0x88 maps to record 0x44 and frame 0x148 to record 0x104.
    int32_t operand1_width;          // 0x44
    int32_t operand1_fraction_width; // 0x48
    int32_t operand2_width;          // 0x4C
    int32_t operand2_fraction_width; // 0x50
    int32_t operand3_width;          // 0x54
    int32_t operand3_fraction_width; // 0x58
    // The result format, in the same width-then-fraction-width pair as the three operands. The f3
    // and f6 notes hold this pair to operand 1's pair for one-operand and two-operand operations.
    int32_t result_width;            // 0x5C
    int32_t result_fraction_width;   // 0x60
    // Read with operation flag 6. The r1 note allows 0 to 8 while flag 6 is 1. The f5 notes tie
    // result_width to it, at 4 for selector 7 and 1 otherwise, and selector 8 is one of the cases
    // in which the r36 notes need the operation channel.
    int32_t flag6_selector;          // 0x64
    // The r4 notes give a floor that depends on flow_mode: above 0 in mode 1, 3 or more in mode 2,
    // 0 or more in mode 3 and positive in mode 4, with flag 12 exempt. The r5 notes concern values
    // of 1000000000 and above.
    int32_t requested_latency;       // 0x68
    // The o1 note allows either of two modes. By the o22 to o24 notes, mode 2 is for operation
    // flags 1, 2, 3, 17 and 18 only, adds and subtracts in single or double precision, and
    // multiplies in double precision alone.
    int32_t implementation_mode;     // 0x6C
    int32_t usage_level;             // 0x70
    // The r6 to r8 notes permit values other than 1 only for the operations named in
    // generic_check::issue_operations ("divide and sqrt"). The upper bound is given separately for
    // division (flag 4) and square root (flag 5).
    int32_t issue_interval;          // 0x74
    // Three words from 0x78 to 0x80, with no note text in this header that names them; status
    // options follow directly at 0x84.
    int32_t pass_through[3];         // 0x78 .. 0x80
    // Status option k is at status_option[k - 1], byte 0x84 + 4(k - 1), so option 6 is at 0x98.
    // The r19 to r21 notes restrict options 4, 5 and 6 to certain operation flags, and the r46 to
    // r51 notes require result_has_sideband when any option is on.
    int32_t status_option[6];        // 0x84 .. 0x98: options 1 to 6
    // register_option[0] is option 1 at 0x9C and register_option[1] is option 2 at 0xA0. By the
    // r10 and r12 notes, each needs a latency above 0.
    int32_t register_option[2];      // 0x9C, 0xA0
    // The r3 note allows only 1, 2, 3 or 4; the value picks which r4 latency note applies.
    int32_t flow_mode;               // 0xA4
    // Operand 1 has no presence word here: unlike operands 2 and 3 and the operation channel, the
    // record gives it only a side-band flag and a marker flag.
    int32_t operand1_has_sideband;   // 0xA8
    int32_t operand1_has_marker;     // 0xAC
    // The r26 notes make this 1 exactly when one of operation flags 1, 2, 3, 4, 6, 15 or 16 is 1.
    // A mismatch is reported in either direction, by r26_missing or by r26_extra_a/b.
    int32_t operand2_present;        // 0xB0
    int32_t operand2_has_sideband;   // 0xB4
    int32_t operand2_has_marker;     // 0xB8
    // By the r31 notes, this must be 1 when flag 15 or 16 is 1 and 0 otherwise.
    int32_t operand3_present;        // 0xBC
    int32_t operand3_has_sideband;   // 0xC0
    int32_t operand3_has_marker;     // 0xC4
    // By the r36 notes, this is needed when a pair of flags (1 and 2, 15 and 16, or 17 and 18) is
    // set together or flag6_selector is 8, and must be 0 otherwise.
    int32_t operation_present;       // 0xC8
    int32_t operation_has_sideband;  // 0xCC
    int32_t operation_has_marker;    // 0xD0
    // The r42 to r51 notes force this to 1 when any input has a side band or any status option is
    // on.
    int32_t result_has_sideband;     // 0xD4
    int32_t result_has_marker;       // 0xD8
    // The r54 note allows 0 to 4, 16 or 17. Which of these a configuration may use depends on the
    // marker flags, through the kMarkerCases table below.
    int32_t result_marker_source;    // 0xDC
    // Each channel has a data width and then a side-band width, one pair per input and one for the
    // result. By the r24_a and up_to_8 texts, a data width is the matching width rounded up to a
    // multiple of 8; an operand1_width of 33, for example, gives 40.
    int32_t operand1_data_width;     // 0xE0
    int32_t operand1_sideband_width; // 0xE4
    int32_t operand2_data_width;     // 0xE8
    int32_t operand2_sideband_width; // 0xEC
    int32_t operand3_data_width;     // 0xF0
    int32_t operand3_sideband_width; // 0xF4
    // The r39 texts hold this to the operation field's bit count rounded up to a multiple of 8.
    int32_t operation_data_width;    // 0xF8
    int32_t operation_sideband_width; // 0xFC
    int32_t result_data_width;       // 0x100
    // By the r53 texts, this is the sum of the inputs' side-band widths and the status options'
    // widths. The checker frame has a sideband_sum local for that total.
    int32_t result_sideband_width;   // 0x104
};
// 66 four-byte words: result_sideband_width at 0x104 plus 4 gives 0x108, which is 264. Adding,
// removing or resizing a field changes this, and so does padding the compiler might insert.
static_assert(sizeof(Config) == 264);
// Checks the word between flags 9 and 12 and the start of the width block. A wrong flag-array size
// would show up here first.
static_assert(offsetof(Config, template_word) == 0x24 && offsetof(Config, operand1_width) == 0x44);
// Checks two points in the middle of the record, the first word after the result format and the
// start of the status options, where a wrong pass_through size would show.
static_assert(offsetof(Config, flag6_selector) == 0x64 && offsetof(Config, status_option) == 0x84);
// Checks the start and end of the run of channel flags from flow_mode to result_marker_source.
static_assert(offsetof(Config, flow_mode) == 0xA4 && offsetof(Config, result_marker_source) == 0xDC);
// Checks the first and last width words, so the block of eight widths stays at 0xE0 to 0x104 and
// ends the record.
static_assert(offsetof(Config, operand1_data_width) == 0xE0 && offsetof(Config, result_sideband_width) == 0x104);

// The record's template: every word 0, as every record constant of the
// package starts; the one word the checker never writes (0x24) keeps it.
constexpr int32_t kTemplateWord = 0;

// ---- Marker cases -------------------------------------------------------------------------

// The marker array (1 to 4): the marker flags of the first, second and third
// operand and of the operation channel. It starts as "no input has a marker".
inline constexpr int32_t kMarkerInitial[4] = {0, 0, 0, 0};

// The sixteen constant arrays the marker array is compared with, in the
// order of comparison, and the sources each allows (source numbers name the
// inputs: 1 to 3 the operands, 4 the operation channel; 16 and 17 stand for
// a choice among several marked inputs). Case 1 allows any source and case
// 16 any source but 0; neither lists its sources in a note except case 16.
struct MarkerCase {
    // Compared with the marker array element by element, in the same order: first, second and
    // third operand, then the operation channel.
    int32_t markers[4];
    // Six slots fit the longest list, case 16. Aggregate initialisation fills the unused slots
    // with 0, so a trailing 0 is only padding; it does not mean source 0 is allowed.
    int32_t sources[6];
    // How many leading entries of sources are meaningful: 0 for case 1, 1 for cases 2 to 5, and 4,
    // 5 or 6 for the cases with several markers.
    uint32_t source_count;
};
// The sixteen patterns are all different and cover every combination of four 0/1 flags. A marker
// array of 0s and 1s therefore matches exactly one case, and one holding any other value matches
// none, which leads to the r55_none notes. Every case with two or more markers adds 16 and 17 to
// its single sources. For example, markers {1, 0, 0, 1} (operand 1 and operation) match case 11,
// which allows 1, 4, 16 or 17 and ends its note with r55_case11.
inline constexpr MarkerCase kMarkerCases[16] = {
    {{0, 0, 0, 0}, {}, 0},                       // 1: none
    {{1, 0, 0, 0}, {1}, 1},                      // 2: first
    {{0, 1, 0, 0}, {2}, 1},                      // 3: second
    {{0, 0, 1, 0}, {3}, 1},                      // 4: third
    {{0, 0, 0, 1}, {4}, 1},                      // 5: operation
    {{1, 1, 0, 0}, {1, 2, 16, 17}, 4},           // 6: first, second
    {{1, 1, 1, 0}, {1, 2, 3, 16, 17}, 5},        // 7: first, second, third
    {{1, 0, 1, 0}, {1, 3, 16, 17}, 4},           // 8: first, third
    {{1, 0, 1, 1}, {1, 3, 4, 16, 17}, 5},        // 9: first, third, operation
    {{0, 1, 1, 0}, {2, 3, 16, 17}, 4},           // 10: second, third
    {{1, 0, 0, 1}, {1, 4, 16, 17}, 4},           // 11: first, operation
    {{0, 1, 0, 1}, {2, 4, 16, 17}, 4},           // 12: second, operation
    {{1, 1, 0, 1}, {1, 2, 4, 16, 17}, 5},        // 13: first, second, operation
    {{0, 0, 1, 1}, {3, 4, 16, 17}, 4},           // 14: third, operation
    {{0, 1, 1, 1}, {2, 3, 4, 16, 17}, 5},        // 15: second, third, operation
    {{1, 1, 1, 1}, {1, 2, 3, 4, 16, 17}, 6},     // 16: all four
};

}  // namespace velta::ip::fp_checks
