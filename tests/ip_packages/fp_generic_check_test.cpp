// The generic checker in the built library, through its frame: valid
// configurations of every operation give no report; configurations that
// break one rule give exactly that rule's note (text, severity) and the
// verdict; configurations that break several give their notes in rule
// order. Every call's resolved record is compared with the record the store
// rules give, and the frame's locals with their rules.
//
// A case is a starting configuration plus edits; its expected notes are
// listed by rule (the builders below write each note from its pieces). The
// configurations are plain values, so a second implementation can be run
// over the same table and compared note by note.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "ip_packages/fp_checks.h"
#include "tests/ip_packages/fp_check_notes.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {
namespace {

namespace fk = velta::ip::fp_checks;
using namespace notes;

// Every call passes the fp_config package's layout area.
constexpr uint32_t kArea = layout::packages::fp_config;
// Handle of the generic checker; every call goes through check() below.
const Sub kGenericCheck{kFpConfig, 216, 215};

// ---- Configurations ------------------------------------------------------------------------

// The checker's 67 integers, named as the frame names them. The family name
// is not read; every call passes "rovalta".
using Generics = fk::GenericCheckFrame;

// flag(g, k): operation flag k.
int32_t& flag(Generics& g, int k) { return g.flag[k - 1]; }

// Operation flag 1 (two operands), everything single precision and every
// channel as the rules want it: no report.
Generics add_config() {
    // memset zeroes every field first. Flags 2 to 18, the options, usage level, selector, markers,
    // side-bands and the third-operand and operation channels therefore all start at 0.
    Generics g;
    memset(static_cast<void*>(&g), 0, sizeof g);
    // Flag 1 alone makes add the selected operation.
    flag(g, 1) = 1;
    // The third operand's format is set even though that channel is absent. Configurations that
    // enable the channel then need only set its presence and channel widths.
    g.operand1_width = g.operand2_width = g.operand3_width = g.result_width = 32;
    g.operand1_fraction_width = g.operand2_fraction_width = g.operand3_fraction_width = g.result_fraction_width = 24;
    // 1000 passes, 1001 and 999999999 give R5, and 1000000000 passes again.
    g.requested_latency = 1000;
    g.implementation_mode = 1;
    // For add, issue intervals 0 and 2 both give R6.
    g.issue_interval = 1;
    // Arbitrary distinct values, so the record comparison shows each pass-through word is stored
    // unchanged.
    g.pass_through[0] = 11;
    g.pass_through[1] = -22;
    g.pass_through[2] = 33;
    // In flow mode 1 latencies 0 and -5 give R4, so the latency above must stay positive.
    g.flow_mode = 1;
    // Flag 1 needs the second operand; without it, R26 reports it missing.
    g.operand2_present = 1;
    // Each data width must equal the format width rounded up to a multiple of 8, and 32 stays 32.
    g.operand1_data_width = g.operand2_data_width = g.result_data_width = 32;
    // Values that the rules do not read for absent channels.
    g.operand3_data_width = 99;
    g.operand3_sideband_width = 5;
    g.operation_data_width = 77;
    return g;
}

using Edit = std::function<void(Generics&)>;

// g is taken by value: the base configuration is copied, edited and returned, so builders never
// share one object.
Generics with(Generics g, const Edit& edit) {
    edit(g);
    return g;
}

// One operation's flags: the given ones set, the others 0.
void select(Generics& g, std::initializer_list<int> flags) {
    // Clears all 18 flags first; flag(g, k) maps k to flag[k - 1].
    for (int k = 1; k <= 18; ++k) flag(g, k) = 0;
    for (int k : flags) flag(g, k) = 1;
}

// A one-operand operation: the second operand absent, the result in the
// first operand's format.
Generics one_operand(std::initializer_list<int> flags) {
    // add_config already gives the result the first operand's (32, 24) format, so only the flags
    // and the second operand's presence change.
    return with(add_config(), [&](Generics& g) {
        select(g, flags);
        g.operand2_present = 0;
    });
}

Generics subtract_config() { return with(add_config(), [](Generics& g) { select(g, {2}); }); }
Generics multiply_config() { return with(add_config(), [](Generics& g) { select(g, {3}); }); }
// Flags 1 and 2: the operation channel chooses between them.
Generics pair_config() {
    // The operation channel is 8 wide; widths 6 and 16 give R39.
    return with(add_config(), [](Generics& g) {
        select(g, {1, 2});
        g.operation_present = 1;
        g.operation_data_width = 8;
    });
}
// 29 gives R7 with bound 28. The bound is the result's fraction width plus 4: 24 + 4 here, and 53
// + 4 = 57 in double precision.
Generics divide_config() {
    return with(add_config(), [](Generics& g) {
        select(g, {4});
        g.issue_interval = 28;
    });
}
// A 1-element result still takes an 8-wide data channel, because 1 rounds up to 8.
Generics compare_config() {
    return with(add_config(), [](Generics& g) {
        select(g, {6});
        g.result_width = 1;
        g.result_data_width = 8;
    });
}
Generics fixed_to_float_config() {
    return with(add_config(), [](Generics& g) {
        select(g, {7});
        g.operand2_present = 0;
        g.operand1_fraction_width = 0;  // a 32-bit fixed-point operand
    });
}
Generics float_to_fixed_config() {
    return with(add_config(), [](Generics& g) {
        select(g, {8});
        g.operand2_present = 0;
        g.result_fraction_width = 16;  // a 32-bit fixed-point result, 16 fraction bits
    });
}
// Only the result changes, to (64, 53) with a 64-bit channel; the operand stays single.
Generics float_to_float_config() {
    return with(add_config(), [](Generics& g) {
        select(g, {9});
        g.operand2_present = 0;
        g.result_width = 64;
        g.result_fraction_width = 53;
        g.result_data_width = 64;
    });
}
// Flag 15 (or the pair 15, 16): three operands.
Generics fma_config(bool pair) {
    // The pair needs the operation channel, as flags 1 and 2 do. The third operand's side-band
    // width goes back to 0 from the 5 that add_config leaves there.
    return with(add_config(), [&](Generics& g) {
        if (pair) {
            select(g, {15, 16});
            g.operation_present = 1;
            g.operation_data_width = 8;
        } else {
            select(g, {15});
        }
        g.operand3_present = 1;
        g.operand3_data_width = 32;
        g.operand3_sideband_width = 0;
    });
}
// The accumulator: its override makes the first operand and the result
// carry markers, with source 1, whatever the parameters say.
Generics accumulator_config(bool pair) {
    // Flags 17 and 18 trigger the override in effective(), so the marker and presence values left
    // by add_config do not reach the record.
    return with(add_config(), [&](Generics& g) {
        if (pair) {
            select(g, {17, 18});
            g.operation_present = 1;
            g.operation_data_width = 8;
        } else {
            select(g, {17});
        }
    });
}
// Copies g and changes only the implementation mode.
Generics mode2(Generics g) {
    g.implementation_mode = 2;
    return g;
}
// Operands 1 and 2 and the result move to (64, 53) with 64-bit channels; the third operand keeps
// single precision.
Generics double_precision(Generics g) {
    g.operand1_width = g.operand2_width = g.result_width = 64;
    g.operand1_fraction_width = g.operand2_fraction_width = g.result_fraction_width = 53;
    g.operand1_data_width = g.operand2_data_width = g.result_data_width = 64;
    return g;
}

// ---- The reference record and the call ---------------------------------------------------

struct Effective {
    // The six values that flags 17 and 18 override before they are stored.
    int32_t operand1_has_marker, result_has_marker, result_marker_source, status_option_4, operand2_present,
        operand3_present;
};

// flag[16] and flag[17] are flags 17 and 18, and any nonzero value triggers the override. Flag 17
// at 2 therefore still forces markers on operand 1 and the result, source 1, status option 4 at 0,
// and both extra operands absent.
Effective effective(const Generics& g) {
    Effective e{g.operand1_has_marker, g.result_has_marker, g.result_marker_source,
                g.status_option[3],    g.operand2_present,  g.operand3_present};
    if (g.flag[16] != 0 || g.flag[17] != 0) e = {1, 1, 1, 0, 0, 0};
    return e;
}

// The record the store rules give for g, with word 0x24 from the template.
fk::Config reference_record(const Generics& g) {
    const Effective e = effective(g);
    fk::Config r;
    // Flags 10 and 11 are not copied, and the template word comes from fk::kTemplateWord rather
    // than from g.
    for (int k = 1; k <= 9; ++k) r.flags_1_to_9[k - 1] = g.flag[k - 1];
    r.template_word = fk::kTemplateWord;
    for (int k = 12; k <= 18; ++k) r.flags_12_to_18[k - 12] = g.flag[k - 1];
    r.operand1_width = g.operand1_width;
    r.operand1_fraction_width = g.operand1_fraction_width;
    r.operand2_width = g.operand2_width;
    r.operand2_fraction_width = g.operand2_fraction_width;
    r.operand3_width = g.operand3_width;
    r.operand3_fraction_width = g.operand3_fraction_width;
    r.result_width = g.result_width;
    r.result_fraction_width = g.result_fraction_width;
    r.flag6_selector = g.flag6_selector;
    r.requested_latency = g.requested_latency;
    r.implementation_mode = g.implementation_mode;
    r.usage_level = g.usage_level;
    r.issue_interval = g.issue_interval;
    for (int i = 0; i < 3; ++i) r.pass_through[i] = g.pass_through[i];
    for (int i = 0; i < 6; ++i) r.status_option[i] = g.status_option[i];
    // After all six status options are copied, option 4 is replaced by its effective value.
    r.status_option[3] = e.status_option_4;
    r.register_option[0] = g.register_option[0];
    r.register_option[1] = g.register_option[1];
    r.flow_mode = g.flow_mode;
    r.operand1_has_sideband = g.operand1_has_sideband;
    r.operand1_has_marker = e.operand1_has_marker;
    r.operand1_data_width = g.operand1_data_width;
    // A side-band width is kept only when its flag is exactly 1; any other flag value stores 0.
    r.operand1_sideband_width = g.operand1_has_sideband == 1 ? g.operand1_sideband_width : 0;
    // For an absent channel all four stored values are 0. For a present channel the side-band
    // width survives only with a side-band flag of 1.
    auto channel = [](bool present, int32_t sb, int32_t marker, int32_t dw, int32_t sbw, int32_t& r_sb,
                      int32_t& r_marker, int32_t& r_dw, int32_t& r_sbw) {
        r_sb = present ? sb : 0;
        r_marker = present ? marker : 0;
        r_dw = present ? dw : 0;
        r_sbw = present && sb == 1 ? sbw : 0;
    };
    // The second and third operands use the effective presence, so the accumulator override
    // empties them. The operation channel below uses the raw presence.
    r.operand2_present = e.operand2_present;
    channel(e.operand2_present == 1, g.operand2_has_sideband, g.operand2_has_marker, g.operand2_data_width,
            g.operand2_sideband_width, r.operand2_has_sideband, r.operand2_has_marker, r.operand2_data_width,
            r.operand2_sideband_width);
    r.operand3_present = e.operand3_present;
    channel(e.operand3_present == 1, g.operand3_has_sideband, g.operand3_has_marker, g.operand3_data_width,
            g.operand3_sideband_width, r.operand3_has_sideband, r.operand3_has_marker, r.operand3_data_width,
            r.operand3_sideband_width);
    r.operation_present = g.operation_present;
    channel(g.operation_present == 1, g.operation_has_sideband, g.operation_has_marker, g.operation_data_width,
            g.operation_sideband_width, r.operation_has_sideband, r.operation_has_marker, r.operation_data_width,
            r.operation_sideband_width);
    r.result_has_sideband = g.result_has_sideband;
    r.result_has_marker = e.result_has_marker;
    // The marker source is stored only when the effective result marker is 1; otherwise 0 is
    // stored.
    r.result_marker_source = e.result_has_marker == 1 ? e.result_marker_source : 0;
    r.result_data_width = g.result_data_width;
    r.result_sideband_width = g.result_has_sideband == 1 ? g.result_sideband_width : 0;
    return r;
}

// Walks both records as sizeof(fk::Config) / 4 int32 words and lists each differing word by byte
// offset, for example " word 0x24 is 5, not 7;". Empty text means the records match.
std::string record_differences(const fk::Config& got, const fk::Config& want) {
    std::string diff;
    const auto* a = reinterpret_cast<const int32_t*>(&got);
    const auto* b = reinterpret_cast<const int32_t*>(&want);
    for (size_t i = 0; i < sizeof(fk::Config) / 4; ++i) {
        if (a[i] != b[i]) {
            char line[80];
            snprintf(line, sizeof line, " word 0x%02zX is %d, not %d;", i * 4, a[i], b[i]);
            diff += line;
        }
    }
    return diff;
}

struct Checked {
    Outcome out;
    fk::Config record{};
    Generics frame;  // the frame record after the call, with its locals
};

// Only the span from flag up to record is copied from g, so the record and the locals after it
// keep frame_of's values until the call writes them. family lives to the end of check, through the
// call.
Checked check(const Generics& g) {
    Checked c;
    c.frame = frame_of<Generics>();
    memcpy(reinterpret_cast<uint8_t*>(&c.frame) + offsetof(Generics, flag),
           reinterpret_cast<const uint8_t*>(&g) + offsetof(Generics, flag),
           offsetof(Generics, record) - offsetof(Generics, flag));
    Str family("rovalta");
    c.frame.family_name = family.ref();
    c.out = call_record(kGenericCheck, kArea, c.frame, sizeof(fk::Config));
    c.record = record_of<fk::Config>(c.out);
    return c;
}

// ---- The notes, by rule ----------------------------------------------------------------------

std::string s(std::string_view v) { return std::string(v); }

// checker takes the full note text and a length. Each builder gives that length as a literal, or
// as a literal plus the size of an inserted number's image.
Report o1() { return checker(s(gc::o1_a) + "1" + s(gc::o1_b) + "2" + s(gc::o1_c), 92); }
Report flag_note(int k) {
    // Indexed by k - 1; kLength runs in parallel.
    static const std::string_view kText[18] = {gc::flag1,  gc::flag2,  gc::flag3,  gc::flag4,  gc::flag5,  gc::flag6,
                                               gc::flag7,  gc::flag8,  gc::flag9,  gc::flag10, gc::flag11, gc::flag12,
                                               gc::flag13, gc::flag14, gc::flag15, gc::flag16, gc::flag17, gc::flag18};
    static const size_t kLength[18] = {86, 91, 91, 89, 87, 90, 93, 93, 93, 88, 93, 91, 92, 94, 86, 86, 96, 96};
    return checker(s(kText[k - 1]), kLength[k - 1]);
}
Report o20() { return checker(s(gc::o20), 107); }
Report o21() { return checker(s(gc::o21), 82); }
// O22 to O24 end with the same mode-2 tail after their own text.
Report o22() { return checker(s(gc::o22_a) + s(gc::o22_b) + s(gc::mode2_tail), 209); }
Report o23() { return checker(s(gc::o23) + s(gc::mode2_tail), 180); }
Report o24() { return checker(s(gc::o24) + s(gc::mode2_tail), 168); }
// kCr separates the note's three lines.
Report f3() { return checker(s(gc::f3) + kCr + s(gc::same_width) + kCr + s(gc::same_fraction), 187); }
// Takes the selector-7 text when selector 7 is used, and the other text otherwise.
Report f5(bool selector7) { return checker(s(selector7 ? gc::f5_selector7 : gc::f5_other), 88); }
Report f6() {
    return checker(s(gc::f6_a) + s(gc::f6_b) + kCr + s(gc::same_width) + s(gc::f6_c) + kCr + s(gc::f6_d) +
                       s(gc::same_fraction),
                   280);
}
// The selector's image is inserted, so the length grows with it; r1(9) and r1(-1) differ by their
// images' sizes.
Report r1(int32_t selector) { return checker(s(gc::r1_a) + s(gc::r1_b) + img(selector), 113 + img(selector).size()); }
Report r2(int32_t u) { return checker(s(gc::r2_a) + s(gc::r2_b) + img(u), 113 + img(u).size()); }
Report r3() { return checker(s(gc::r3), 78); }
// Flow modes 1 to 4 each have their own text ending in the mode's digit. Any other mode takes one
// fixed text, passed with SEV_FAILURE, the only builder here that names a severity.
Report r4(int32_t flow_mode) {
    switch (flow_mode) {
    case 1: return checker(s(gc::r4_mode1) + "1" + s(gc::r4_end), 114);
    case 2: return checker(s(gc::r4_mode2) + "2" + s(gc::r4_end), 115);
    case 3: return checker(s(gc::r4_mode3) + "3" + s(gc::r4_end), 122);
    case 4: return checker(s(gc::r4_mode4) + "4" + s(gc::r4_end), 115);
    default: return checker(s(gc::r4_other), 94, SEV_FAILURE);
    }
}
// The inserted "1000" matches the largest plain latency the cases accept.
Report r5() { return checker(s(gc::r5_a) + "1000" + s(gc::r5_b), 128); }
Report r6() { return checker(s(gc::r6_a) + s(gc::r6_b) + s(gc::issue_operations) + s(gc::r6_c), 129); }
// R7 and R8 share their lead and insert the bound after it; they differ in the closing text and
// the fixed length.
Report r7(int32_t bound) { return checker(s(gc::r7_a) + img(bound) + s(gc::r7_b), 94 + img(bound).size()); }
Report r8(int32_t bound) { return checker(s(gc::r7_a) + img(bound) + s(gc::r8_b), 99 + img(bound).size()); }
// The rules whose note is one literal, R9 to R23 and so on, with their lengths.
Report single(int rule) {
    struct Row {
        int rule;
        std::string_view text;
        size_t length;
    };
    static const Row kRows[] = {
        {9, gc::r9, 89},   {10, gc::r10, 84}, {11, gc::r11, 90}, {12, gc::r12, 85},  {13, gc::r13, 92},
        {14, gc::r14, 91}, {15, gc::r15, 93}, {16, gc::r16, 97}, {17, gc::r17, 103}, {18, gc::r18, 97},
        {19, gc::r19, 134}, {20, gc::r20, 118}, {21, gc::r21, 124}, {22, gc::r22, 90}, {23, gc::r23, 90},
        {25, gc::r25, 84}, {27, gc::r27, 90}, {28, gc::r28, 90}, {30, gc::r30, 84}, {32, gc::r32, 90},
        {33, gc::r33, 90}, {35, gc::r35, 92}, {37, gc::r37, 98}, {38, gc::r38, 98}, {40, gc::r40, 95},
        {41, gc::r41, 95}, {42, gc::r42, 97}, {43, gc::r43, 97}, {44, gc::r44, 97}, {45, gc::r45, 105},
        {46, gc::r46, 99}, {47, gc::r47, 98}, {48, gc::r48, 100}, {49, gc::r49, 104}, {50, gc::r50, 104},
        {51, gc::r51, 110}, {54, gc::r54, 79},
    };
    // Linear search. An unknown rule number fails the current test and returns a default Report.
    for (const Row& r : kRows) {
        if (r.rule == rule) return checker(s(r.text), r.length);
    }
    ADD_FAILURE() << "no single-literal rule R" << rule;
    return {};
}
// A data width that is not the rounded width (R24, R29, R34: operands 1
// to 3; R52: the result).
Report data_width(int channel, int32_t width) {
    // Rounds up to a multiple of 8: 33 gives 40, 24 gives 32 and 1 gives 8. The note states the
    // rounded width, not the width passed in.
    const int32_t rounded = (width + 7) / 8 * 8;
    // Channels 1 to 3 pick R24, R29 and R34; channel 4 is the result's R52 and has the longer
    // fixed length.
    const std::string_view lead[] = {gc::r24_a, gc::r29_a, gc::r34_a, gc::r52_a};
    return checker(s(lead[channel - 1]) + s(gc::up_to_8) + img(rounded), (channel == 4 ? 143 : 133) + img(rounded).size());
}
// missing means the operation needs the second operand and lacks it; otherwise the operand is
// present although no selected operation takes it.
Report r26(bool missing) {
    return missing ? checker(s(gc::r26_missing), 155) : checker(s(gc::r26_extra_a) + s(gc::r26_extra_b), 227);
}
Report r31(bool missing) {
    return missing ? checker(s(gc::r31_missing), 122) : checker(s(gc::r31_extra_a) + s(gc::r31_extra_b), 232);
}
Report r36(bool missing) {
    return missing ? checker(s(gc::r36_missing_a) + s(gc::r36_missing_b), 193)
                   : checker(s(gc::r36_extra_a) + s(gc::r36_extra_b) + s(gc::r36_extra_c), 402);
}
// Both numbers are fixed, so the note is the same whatever width was given.
Report r39() { return checker(s(gc::r39_a) + "6" + s(gc::r39_b) + "8", 134); }
// The note states the side-band sum the checker computed for the result.
Report r53(int32_t sum) { return checker(s(gc::r53_a) + s(gc::r53_b) + img(sum), 143 + img(sum).size()); }
// R55 for marker case c (2 to 16): the allowed sources and the case's text.
Report r55(int c) {
    // Entries 0 and 1 are empty: case 1, with no input marker at all, never produces an R55 note.
    static const std::string_view kClosing[17] = {
        {}, {}, gc::r55_case2, gc::r55_case3, gc::r55_case4, gc::r55_case5, gc::r55_case6, gc::r55_case7,
        gc::r55_case8, gc::r55_case9, gc::r55_case10, gc::r55_case11, gc::r55_case12, gc::r55_case13,
        gc::r55_case14, gc::r55_case15, gc::r55_case16};
    static const size_t kLength[17] = {0, 0, 103, 103, 103, 111, 128, 139, 128, 144, 128, 136, 136, 144, 136, 144, 151};
    // The allowed sources for each case. A case with a single input marker allows just that
    // input's number; cases with two or more markers also allow 16 and 17.
    static const std::vector<std::vector<int>> kSources = {
        {}, {}, {1}, {2}, {3}, {4}, {1, 2, 16, 17}, {1, 2, 3, 16, 17}, {1, 3, 16, 17}, {1, 3, 4, 16, 17},
        {2, 3, 16, 17}, {1, 4, 16, 17}, {2, 4, 16, 17}, {1, 2, 4, 16, 17}, {3, 4, 16, 17}, {2, 3, 4, 16, 17},
        {1, 2, 3, 4, 16, 17}};
    std::string list;
    // Joins the sources with the r55_or text; case 6, for example, lists 1, 2, 16 and 17.
    for (int source : kSources[c]) list += (list.empty() ? "" : s(gc::r55_or)) + img(source);
    return checker(s(gc::r55_a) + list + s(kClosing[c]), kLength[c]);
}
Report r55_unmatched() { return checker(s(gc::r55_none_a) + s(gc::r55_none_b), 154); }

// ---- The table -------------------------------------------------------------------------------

struct Case {
    const char* what;
    Generics config;
    std::vector<Report> notes;  // in order; the verdict follows when there is any
};

// Runs one case. The expected notes get one verdict appended when any note is expected. The stored
// record is compared with reference_record, and the valid flag must be 1 exactly when no note is
// expected.
void expect_case(const Case& c) {
    SCOPED_TRACE(c.what);
    Checked got = check(c.config);
    std::vector<Report> want = c.notes;
    if (!want.empty()) want.push_back(verdict());
    EXPECT_EQ(check_reports(got.out, want), "");
    EXPECT_EQ(record_differences(got.record, reference_record(c.config)), "");
    EXPECT_EQ(got.frame.valid, c.notes.empty() ? 1 : 0) << "the configuration-valid flag at 0x198";
}

// Each configuration builds on add_config and changes only what its operation needs.
TEST(FpGenericCheck, ValidConfigurationOfEveryOperationGivesNoReport) {
    const Case kCases[] = {
        {"add", add_config(), {}},
        {"subtract", subtract_config(), {}},
        {"add and subtract with the operation channel", pair_config(), {}},
        {"multiply", multiply_config(), {}},
        {"multiply, double precision, slices", with(double_precision(multiply_config()), [](Generics& g) {
             // Usage level 3 passes, while 4 and -1 give R2.
             g.usage_level = 3;
         }), {}},
        {"flag 4 with the longest issue interval", divide_config(), {}},
        {"flag 5", one_operand({5}), {}},
        {"flag 5 with an issue interval", with(one_operand({5}), [](Generics& g) { g.issue_interval = 2; }), {}},
        {"flag 6", compare_config(), {}},
        {"flag 6, selector 7, 4-element result", with(compare_config(), [](Generics& g) {
             // Selector 7 accepts a 4-element result; with 1 element it gives F5's selector-7
             // note.
             g.flag6_selector = 7;
             g.result_width = 4;
         }), {}},
        {"flag 6, selector 8, with the operation channel", with(compare_config(), [](Generics& g) {
             // Selector 8 needs the operation channel; without it, R36 reports the channel
             // missing.
             g.flag6_selector = 8;
             g.operation_present = 1;
             g.operation_data_width = 8;
         }), {}},
        {"fixed to float: (32, 0) to (32, 24)", fixed_to_float_config(), {}},
        {"float to fixed: (32, 24) to (32, 16)", float_to_fixed_config(), {}},
        {"float to float: single to double", float_to_float_config(), {}},
        {"reciprocal", one_operand({10}), {}},
        {"reciprocal square root, double", double_precision(one_operand({11})), {}},
        {"flag 12 with latency 0 in flow mode 1", with(one_operand({12}), [](Generics& g) {
             // Latency 0 passes here for flag 12, although add gives R4 in flow mode 1.
             g.requested_latency = 0;
         }), {}},
        {"logarithm", one_operand({13}), {}},
        {"exponential", one_operand({14}), {}},
        {"fused multiply-add", fma_config(false), {}},
        {"fused multiply-add pair", fma_config(true), {}},
        {"accumulator", accumulator_config(false), {}},
        {"accumulator pair with the operation channel", accumulator_config(true), {}},
        {"accumulator with status options 5 and 6 in the result side-band", with(accumulator_config(false),
             [](Generics& g) {
                 // Each status option adds one bit to the side-band sum, so options 5 and 6 with
                 // no input side-band make 2.
                 g.status_option[4] = g.status_option[5] = 1;
                 g.result_has_sideband = 1;
                 g.result_sideband_width = 2;
             }), {}},
        {"mode 2 add, single", mode2(add_config()), {}},
        {"mode 2 subtract, double", mode2(double_precision(subtract_config())), {}},
        {"mode 2 multiply, double", mode2(double_precision(multiply_config())), {}},
        {"mode 2 accumulator", mode2(accumulator_config(false)), {}},
        {"flow mode 2 with latency 3", with(add_config(), [](Generics& g) {
             // In flow mode 2, latency 3 passes while 2 gives R4.
             g.flow_mode = 2;
             g.requested_latency = 3;
         }), {}},
        {"flow mode 3 with latency 0", with(add_config(), [](Generics& g) {
             // Flow mode 3 accepts latency 0 but gives R4 for -1.
             g.flow_mode = 3;
             g.requested_latency = 0;
         }), {}},
        {"register pattern", with(add_config(), [](Generics& g) { g.requested_latency = 1000000000 + 0b1011; }), {}},
        {"side-bands of 3 bits and status options 1 and 3 make 5", with(add_config(), [](Generics& g) {
             // The 3 side-band bits of operand 1, plus one bit each for status options 1 and 3,
             // make the sum 5 that the result carries.
             g.operand1_has_sideband = 1;
             g.operand1_sideband_width = 3;
             g.status_option[0] = g.status_option[2] = 1;
             g.result_has_sideband = 1;
             g.result_sideband_width = 5;
         }), {}},
        {"a 33-bit operand in a 40-bit channel", with(add_config(), [](Generics& g) {
             // 33 rounds up to 40, so 40-bit channels are the expected data width.
             g.operand1_width = g.operand2_width = g.result_width = 33;
             g.operand1_fraction_width = g.operand2_fraction_width = g.result_fraction_width = 25;
             g.operand1_data_width = g.operand2_data_width = g.result_data_width = 40;
         }), {}},
        {"result marker from the first operand", with(add_config(), [](Generics& g) {
             // Source 1 is the source allowed when only the first operand carries a marker.
             g.operand1_has_marker = 1;
             g.result_has_marker = 1;
             g.result_marker_source = 1;
         }), {}},
    };
    for (const Case& c : kCases) expect_case(c);
}

// Operation rules O1 to O24, each broken alone.
TEST(FpGenericCheck, OperationRules) {
    // Each entry breaks one operation rule, or two where the case names both.
    std::vector<Case> cases = {
        {"implementation mode 0", with(add_config(), [](Generics& g) { g.implementation_mode = 0; }), {o1()}},
        // Mode 3 also skips the format rules: the second operand's format differs unchecked.
        {"implementation mode 3", with(add_config(), [](Generics& g) {
             // Mode 3 gives only O1, with no format note for the 40-bit second operand.
             g.implementation_mode = 3;
             g.operand2_width = 40;
             g.operand2_data_width = 40;
         }), {o1()}},
        {"flags 1 and 3", with(add_config(), [](Generics& g) { flag(g, 3) = 1; }), {o20()}},
        {"flags 1 and 2 pair only in modes 1 and 2", with(pair_config(), [](Generics& g) {
             // Mode 0 gives O1, and the pair of flags 1 and 2 then also gives O20.
             g.implementation_mode = 0;
         }), {o1(), o20()}},
        {"flags 1, 2 and 3", with(pair_config(), [](Generics& g) { flag(g, 3) = 1; }), {o20()}},
        {"no flag", with(add_config(), [](Generics& g) {
             // With no flag set, the second operand is removed so that O21 is the only note.
             select(g, {});
             g.operand2_present = 0;
         }), {o21()}},
        {"mode 2 with flag 5, result format unchecked", with(mode2(one_operand({5})), [](Generics& g) {
             // The double result gives no F3; O22 is the only note.
             g.result_width = 64;
             g.result_data_width = 64;
         }), {o22()}},
        {"mode 2 add with a double operand and a single result", with(mode2(add_config()), [](Generics& g) {
             // The differing result format raises no F6 in mode 2; only O23 appears.
             g.operand1_width = 64;
             g.operand1_fraction_width = 53;
             g.operand1_data_width = 64;
         }), {o23()}},
        {"mode 2 add with (48, 36)", with(mode2(add_config()), [](Generics& g) {
             // Even with matching operand and result formats, (48, 36) gives O23, while the single
             // and double mode-2 configurations above pass.
             g.operand1_fraction_width = g.result_fraction_width = 36;
             g.operand1_width = g.result_width = 48;
             g.operand1_data_width = g.result_data_width = 48;
         }), {o23()}},
        {"mode 2 multiply, single result", mode2(multiply_config()), {o24()}},
    };
    // A flag other than the selected one set to a value other than 0 and 1
    // (flags 17 and 18 would also override the channels).
    for (int k = 2; k <= 16; ++k) {
        for (int32_t value : {2, -1}) {
            // [&] captures k and value by reference; with() runs the lambda at once, so both are
            // still alive.
            cases.push_back({"a flag of value 2 or -1", with(add_config(), [&](Generics& g) { flag(g, k) = value; }),
                             {flag_note(k)}});
        }
    }
    // The selected flag itself at 2: no flag is 1, and nothing takes two operands.
    cases.push_back({"flag 1 at 2", with(add_config(), [](Generics& g) {
                         // With flag 1 at 2 no flag is 1, so O21 follows the flag's note. The
                         // second operand is removed so that R26 does not report.
                         flag(g, 1) = 2;
                         g.operand2_present = 0;
                     }),
                     {flag_note(1), o21()}});
    for (const Case& c : cases) expect_case(c);
}

// The format chain: the first branch that matches runs, its checks report
// their own notes, and a failing check makes the configuration invalid.
TEST(FpGenericCheck, FormatRules) {
    const Case kCases[] = {
        {"fixed to float: fixed operand with fraction -1", with(fixed_to_float_config(), [](Generics& g) {
             // Only the fixed-operand check fails, on fraction -1.
             g.operand1_fraction_width = -1;
         }), {fixed_fraction_low(-1, kFirst)}},
        {"fixed to float: result exponent 5 against a 32-bit operand", with(fixed_to_float_config(),
             [](Generics& g) {
                 // The result exponent 16 − 11 = 5 is checked against bits(34) + 1 = 7, the
                 // minimum for the 32-bit fixed operand.
                 g.result_width = 16;
                 g.result_fraction_width = 11;
                 g.result_data_width = 16;
             }), {conversion(5, 7, kResult, kFirst)}},
        {"fixed to float: result (32, 3)", with(fixed_to_float_config(), [](Generics& g) {
             // Exponent 32 − 3 = 29 is above 16 and fraction 3 is below 4. The conversion check
             // passes because 29 is not below 7.
             g.result_fraction_width = 3;
         }), {float_exponent_high(29, kResult), float_fraction_low(3, kResult)}},
        {"fixed to float: all three fail, in chain order", with(fixed_to_float_config(), [](Generics& g) {
             // The three checks fail in chain order. The fixed operand's width 70 is too large.
             // The result exponent 12 − 8 = 4 is checked against bits(72) + 1 = 8. The result's
             // own minimum is bits(10) + 1 = 5. Data widths 72 and 16 are the rounded widths, so
             // no channel note joins them.
             g.operand1_width = 70;
             g.operand1_data_width = 72;
             g.result_width = 12;
             g.result_fraction_width = 8;
             g.result_data_width = 16;
         }), {fixed_total_high(70, kFirst), conversion(4, 8, kResult, kFirst),
              float_minimum(4, 5, kResult)}},
        {"float to fixed: result (32, 40)", with(float_to_fixed_config(), [](Generics& g) {
             // The integer part is 32 − 40 = -8.
             g.result_fraction_width = 40;
         }), {fixed_integer(-8, kResult)}},
        {"float to fixed: operand exponent 5 against a 32-bit result", with(float_to_fixed_config(),
             [](Generics& g) {
                 // The operand exponent 5 is checked against 7 for the 32-bit result; the two
                 // names swap places compared with fixed to float.
                 g.operand1_width = 16;
                 g.operand1_fraction_width = 11;
                 g.operand1_data_width = 16;
             }), {conversion(5, 7, kFirst, kResult)}},
        {"one-operand operation with another result format", with(one_operand({13}), [](Generics& g) {
             // A one-operand operation wants the result in the operand's format, so a double
             // result gives F3.
             g.result_width = 64;
             g.result_fraction_width = 53;
             g.result_data_width = 64;
         }), {f3()}},
        {"accumulator pair with only the result fraction different", with(accumulator_config(true),
             [](Generics& g) { g.result_fraction_width = 23; }), {f3()}},
        {"one-operand check before the result comparison", with(one_operand({10}), [](Generics& g) {
             // The operand's own float check runs first and reports exponent 29 and fraction 3; F3
             // follows for the changed operand format.
             g.operand1_fraction_width = 3;
         }), {float_exponent_high(29, kFirst), float_fraction_low(3, kFirst), f3()}},
        {"float to float with operand (32, 2)", with(float_to_float_config(), [](Generics& g) {
             // Float to float makes no format comparison, so only the operand's own two notes
             // appear.
             g.operand1_fraction_width = 2;
         }), {float_exponent_high(30, kFirst), float_fraction_low(2, kFirst)}},
        {"float to float with result exponent 17", with(float_to_float_config(), [](Generics& g) {
             // (64, 47) has exponent 17.
             g.result_fraction_width = 47;
         }), {float_exponent_high(17, kResult)}},
        {"flag 6 with a 4-element result", with(compare_config(), [](Generics& g) { g.result_width = 4; }),
         {f5(false)}},
        {"flag 6, selector 7, 1-element result", with(compare_config(), [](Generics& g) {
             // With selector 7, the compare config's 1-element result gives F5's selector-7 text.
             g.flag6_selector = 7;
         }), {f5(true)}},
        {"add with a double second operand", with(add_config(), [](Generics& g) {
             // F6 alone: the double second operand differs from operand 1 and from the result.
             g.operand2_width = 64;
             g.operand2_fraction_width = 53;
             g.operand2_data_width = 64;
         }), {f6()}},
        {"add with exponent 3 and another result", with(add_config(), [](Generics& g) {
             // Exponent 10 − 7 = 3 is checked against bits(9) + 1 = 5 and is also below the lower
             // limit. F6 follows because operand 1 now differs from the rest.
             g.operand1_width = 10;
             g.operand1_fraction_width = 7;
             g.operand1_data_width = 16;
         }), {float_minimum(3, 5, kFirst), float_exponent_low(3, kFirst), f6()}},
        {"flags 1 and 3 take the last branch", with(add_config(), [](Generics& g) {
             // With flags 1 and 3, O20 is reported and the last branch then runs F6 on the changed
             // result fraction.
             flag(g, 3) = 1;
             g.result_fraction_width = 23;
         }), {o20(), f6()}},
    };
    for (const Case& c : kCases) expect_case(c);
}

// The flag-6 selector, usage level, flow mode and latency, issue interval,
// register and status options.
TEST(FpGenericCheck, LatencyAndOptionRules) {
    const Case kCases[] = {
        {"selector 9", with(compare_config(), [](Generics& g) { g.flag6_selector = 9; }), {r1(9)}},
        {"selector -1", with(compare_config(), [](Generics& g) { g.flag6_selector = -1; }), {r1(-1)}},
        {"a selector without flag 6 is not checked", with(add_config(), [](Generics& g) { g.flag6_selector = 12; }),
         {}},
        {"usage level 4", with(add_config(), [](Generics& g) { g.usage_level = 4; }), {r2(4)}},
        {"usage level -1", with(add_config(), [](Generics& g) { g.usage_level = -1; }), {r2(-1)}},
        {"flow mode 0", with(add_config(), [](Generics& g) { g.flow_mode = 0; }), {r3(), r4(0)}},
        {"flow mode 5 with flag 12", with(one_operand({12}), [](Generics& g) { g.flow_mode = 5; }), {r3(), r4(5)}},
        {"flow mode 1, latency 0", with(add_config(), [](Generics& g) { g.requested_latency = 0; }), {r4(1)}},
        {"flow mode 2, latency 2", with(add_config(), [](Generics& g) {
             g.flow_mode = 2;
             g.requested_latency = 2;
         }), {r4(2)}},
        {"flow mode 2, latency 2, flag 12", with(one_operand({12}), [](Generics& g) {
             g.flow_mode = 2;
             g.requested_latency = 2;
         }), {}},
        {"flow mode 3, latency -1", with(add_config(), [](Generics& g) {
             g.flow_mode = 3;
             g.requested_latency = -1;
         }), {r4(3)}},
        {"flow mode 4, latency 0", with(add_config(), [](Generics& g) {
             g.flow_mode = 4;
             g.requested_latency = 0;
         }), {r4(4)}},
        {"latency -5 in flow mode 1", with(add_config(), [](Generics& g) { g.requested_latency = -5; }), {r4(1)}},
        {"latency -5 with flag 12", with(one_operand({12}), [](Generics& g) { g.requested_latency = -5; }), {}},
        {"latency 1001", with(add_config(), [](Generics& g) { g.requested_latency = 1001; }), {r5()}},
        {"latency 999999999", with(add_config(), [](Generics& g) { g.requested_latency = 999999999; }), {r5()}},
        {"latency 1000000000", with(add_config(), [](Generics& g) { g.requested_latency = 1000000000; }), {}},
        {"issue interval 2 for add", with(add_config(), [](Generics& g) { g.issue_interval = 2; }), {r6()}},
        {"issue interval 0 for add", with(add_config(), [](Generics& g) { g.issue_interval = 0; }), {r6()}},
        {"issue interval 29 for flag 4", with(divide_config(), [](Generics& g) { g.issue_interval = 29; }),
         {r7(28)}},
        {"issue interval 0 for flag 4", with(divide_config(), [](Generics& g) { g.issue_interval = 0; }), {r7(28)}},
        {"issue interval 58 for flag 4, double", with(double_precision(divide_config()), [](Generics& g) {
             // Double precision raises the bound to 53 + 4 = 57.
             g.issue_interval = 58;
         }), {r7(57)}},
        {"the bound is the result's fraction width + 4", with(divide_config(), [](Generics& g) {
             // Result fraction 20 sets the bound to 24, and the changed result format adds F6
             // before R7.
             g.result_fraction_width = 20;
             g.issue_interval = 25;
         }), {f6(), r7(24)}},
        {"issue interval 29 for flag 5", with(one_operand({5}), [](Generics& g) { g.issue_interval = 29; }),
         {r8(28)}},
        {"register option 1 at 2", with(add_config(), [](Generics& g) { g.register_option[0] = 2; }), {single(9)}},
        {"register option 1 with latency 0", with(add_config(), [](Generics& g) {
             // Flow mode 3 makes latency 0 itself valid, so R10 for the register option is the
             // only note.
             g.flow_mode = 3;
             g.requested_latency = 0;
             g.register_option[0] = 1;
         }), {single(10)}},
        {"register option 2 at -1", with(add_config(), [](Generics& g) { g.register_option[1] = -1; }),
         {single(11)}},
        {"register option 2 with latency 0", with(add_config(), [](Generics& g) {
             g.flow_mode = 3;
             g.requested_latency = 0;
             g.register_option[1] = 1;
         }), {single(12)}},
        {"status option 1 at 2", with(add_config(), [](Generics& g) { g.status_option[0] = 2; }), {single(13)}},
        {"status option 2 at 2", with(add_config(), [](Generics& g) { g.status_option[1] = 2; }), {single(14)}},
        {"status option 3 at 2", with(add_config(), [](Generics& g) { g.status_option[2] = 2; }), {single(15)}},
        {"status option 4 at 2", with(add_config(), [](Generics& g) { g.status_option[3] = 2; }), {single(16)}},
        {"status option 5 at 2", with(add_config(), [](Generics& g) { g.status_option[4] = 2; }), {single(18)}},
        {"status option 6 at 2", with(add_config(), [](Generics& g) { g.status_option[5] = 2; }), {single(17)}},
        {"status options 5 and 6 at 2: option 6 first", with(accumulator_config(false), [](Generics& g) {
             // Option 6's note, R17, comes before option 5's, R18.
             g.status_option[4] = g.status_option[5] = 2;
         }), {single(17), single(18)}},
        {"status option 4 on add", with(add_config(), [](Generics& g) {
             // Status option 4 gives R19 on add, but flag 4 accepts it below. The 1-bit result
             // side-band matches the one option.
             g.status_option[3] = 1;
             g.result_has_sideband = 1;
             g.result_sideband_width = 1;
         }), {single(19)}},
        {"status option 4 on flag 4", with(divide_config(), [](Generics& g) {
             g.status_option[3] = 1;
             g.result_has_sideband = 1;
             g.result_sideband_width = 1;
         }), {}},
        {"status option 4 on the accumulator is overridden to 0", with(accumulator_config(false), [](Generics& g) {
             // The override stores option 4 as 0, so no note results.
             g.status_option[3] = 1;
         }), {}},
        {"status option 5 on add", with(add_config(), [](Generics& g) {
             g.status_option[4] = 1;
             g.result_has_sideband = 1;
             g.result_sideband_width = 1;
         }), {single(20)}},
        {"status option 6 on add", with(add_config(), [](Generics& g) {
             g.status_option[5] = 1;
             g.result_has_sideband = 1;
             g.result_sideband_width = 1;
         }), {single(21)}},
    };
    for (const Case& c : kCases) expect_case(c);
}

// The four input channels and the result channel.
TEST(FpGenericCheck, ChannelRules) {
    const Case kCases[] = {
        {"first operand side-band flag 2", with(add_config(), [](Generics& g) { g.operand1_has_sideband = 2; }),
         {single(22)}},
        {"first operand marker flag 2", with(add_config(), [](Generics& g) { g.operand1_has_marker = 2; }),
         {single(23)}},
        {"first operand data width 24", with(add_config(), [](Generics& g) { g.operand1_data_width = 24; }),
         {data_width(1, 32)}},
        {"a 33-bit first operand in a 33-bit channel", with(add_config(), [](Generics& g) {
             // Data width 33 is not the rounded 40, so the R24 note states 40; the other channels
             // use 40 and pass.
             g.operand1_width = 33;
             g.operand1_fraction_width = 25;
             g.operand1_data_width = 33;
             g.operand2_width = g.result_width = 33;
             g.operand2_fraction_width = g.result_fraction_width = 25;
             g.operand2_data_width = g.result_data_width = 40;
         }), {data_width(1, 33)}},
        {"second operand presence 2", with(add_config(), [](Generics& g) { g.operand2_present = 2; }),
         {single(25)}},
        {"add without its second operand", with(add_config(), [](Generics& g) { g.operand2_present = 0; }),
         {r26(true)}},
        {"one-operand operation with a second operand", with(one_operand({5}), [](Generics& g) {
             // Flag 5 takes one operand, so a present second operand gives R26's extra text.
             g.operand2_present = 1;
         }), {r26(false)}},
        {"second operand side-band flag 2", with(add_config(), [](Generics& g) { g.operand2_has_sideband = 2; }),
         {single(27)}},
        {"second operand marker flag -1", with(add_config(), [](Generics& g) { g.operand2_has_marker = -1; }),
         {single(28)}},
        {"second operand data width 16", with(add_config(), [](Generics& g) { g.operand2_data_width = 16; }),
         {data_width(2, 32)}},
        {"an absent second operand's values are not checked", with(one_operand({5}), [](Generics& g) {
             // Values of 7 and 3 in an absent channel raise no note.
             g.operand2_has_sideband = 7;
             g.operand2_has_marker = 7;
             g.operand2_data_width = 3;
         }), {}},
        {"third operand presence 2", with(add_config(), [](Generics& g) { g.operand3_present = 2; }),
         {single(30)}},
        {"fused multiply-add without its third operand", with(fma_config(false), [](Generics& g) {
             g.operand3_present = 0;
         }), {r31(true)}},
        {"add with a third operand", with(add_config(), [](Generics& g) {
             // Flag 1 takes no third operand, so R31 gives its extra text.
             g.operand3_present = 1;
             g.operand3_data_width = 32;
         }), {r31(false)}},
        {"third operand side-band flag 2", with(fma_config(false), [](Generics& g) { g.operand3_has_sideband = 2; }),
         {single(32)}},
        {"third operand marker flag 2", with(fma_config(false), [](Generics& g) { g.operand3_has_marker = 2; }),
         {single(33)}},
        {"third operand data width 24", with(fma_config(false), [](Generics& g) { g.operand3_data_width = 24; }),
         {data_width(3, 32)}},
        {"operation channel presence 2", with(add_config(), [](Generics& g) { g.operation_present = 2; }),
         {single(35)}},
        {"flags 1 and 2 without the operation channel", with(pair_config(), [](Generics& g) {
             // R36 reports the missing operation channel for each variant that needs it: the flag
             // 1 and 2 pair, the fused multiply-add pair, the accumulator pair and flag 6 with
             // selector 8.
             g.operation_present = 0;
         }), {r36(true)}},
        {"fused multiply-add pair without it", with(fma_config(true), [](Generics& g) { g.operation_present = 0; }),
         {r36(true)}},
        {"accumulator pair without it", with(accumulator_config(true), [](Generics& g) { g.operation_present = 0; }),
         {r36(true)}},
        {"flag 6 with selector 8 without it", with(compare_config(), [](Generics& g) { g.flag6_selector = 8; }),
         {r36(true)}},
        {"add with the operation channel", with(add_config(), [](Generics& g) {
             // With add, a present operation channel gives R36's extra text.
             g.operation_present = 1;
             g.operation_data_width = 8;
         }), {r36(false)}},
        {"operation side-band flag 2", with(pair_config(), [](Generics& g) { g.operation_has_sideband = 2; }),
         {single(37)}},
        {"operation marker flag 2", with(pair_config(), [](Generics& g) { g.operation_has_marker = 2; }),
         {single(38)}},
        {"operation data width 6", with(pair_config(), [](Generics& g) { g.operation_data_width = 6; }), {r39()}},
        {"operation data width 16", with(pair_config(), [](Generics& g) { g.operation_data_width = 16; }), {r39()}},
        {"result side-band flag 2", with(add_config(), [](Generics& g) { g.result_has_sideband = 2; }),
         {single(40)}},
        {"result marker flag 2", with(add_config(), [](Generics& g) { g.result_has_marker = 2; }), {single(41)}},
        {"first operand side-band without the result's", with(add_config(), [](Generics& g) {
             // Only R42 appears; an input side-band without the result's side-band raises no R53
             // sum note.
             g.operand1_has_sideband = 1;
             g.operand1_sideband_width = 3;
         }), {single(42)}},
        {"second operand side-band without the result's", with(add_config(), [](Generics& g) {
             // The side-band width stays 0 from memset, yet the flag alone needs the result's
             // side-band.
             g.operand2_has_sideband = 1;
         }), {single(43)}},
        {"third operand side-band without the result's", with(fma_config(false), [](Generics& g) {
             g.operand3_has_sideband = 1;
         }), {single(44)}},
        {"operation side-band without the result's", with(pair_config(), [](Generics& g) {
             g.operation_has_sideband = 1;
         }), {single(45)}},
        {"status option 1 without the result side-band", with(add_config(), [](Generics& g) {
             g.status_option[0] = 1;
         }), {single(46)}},
        {"status option 2 without it", with(add_config(), [](Generics& g) { g.status_option[1] = 1; }),
         {single(47)}},
        {"status option 3 without it", with(add_config(), [](Generics& g) { g.status_option[2] = 1; }),
         {single(48)}},
        {"status option 4 without it", with(divide_config(), [](Generics& g) { g.status_option[3] = 1; }),
         {single(49)}},
        {"status option 5 without it", with(accumulator_config(false), [](Generics& g) { g.status_option[4] = 1; }),
         {single(50)}},
        {"status option 6 without it", with(accumulator_config(false), [](Generics& g) { g.status_option[5] = 1; }),
         {single(51)}},
        {"an absent second operand's side-band needs nothing", with(one_operand({5}), [](Generics& g) {
             // An absent second operand's side-band flag needs no result side-band.
             g.operand2_has_sideband = 1;
         }), {}},
        {"result data width 24", with(add_config(), [](Generics& g) { g.result_data_width = 24; }),
         {data_width(4, 32)}},
        {"a 1-element result in a 1-element channel", with(compare_config(), [](Generics& g) {
             // Width 1 rounds up to 8, so the R52 note states 8.
             g.result_data_width = 1;
         }), {data_width(4, 1)}},
        {"result side-band width 4 instead of 5", with(add_config(), [](Generics& g) {
             // The sum is 3 + 1 + 1 = 5 against a result side-band of 4, so R53 states 5.
             g.operand1_has_sideband = 1;
             g.operand1_sideband_width = 3;
             g.status_option[0] = g.status_option[2] = 1;
             g.result_has_sideband = 1;
             g.result_sideband_width = 4;
         }), {r53(5)}},
        {"widths of absent channels are not summed", with(fma_config(true), [](Generics& g) {
             // With the third operand absent, its 9 bits are left out and only the operation's 4
             // count. R53 therefore states 4 against 13, after R31 for the missing operand.
             g.operand3_present = 0;
             g.operand3_has_sideband = 1;
             g.operand3_sideband_width = 9;
             g.operation_has_sideband = 1;
             g.operation_sideband_width = 4;
             g.result_has_sideband = 1;
             g.result_sideband_width = 13;
         }), {r31(true), r53(4)}},
    };
    for (const Case& c : kCases) expect_case(c);
}

// The marker source: R54 on its own value, R55 against the inputs' markers.
TEST(FpGenericCheck, MarkerSourceRules) {
    // Marker flags of the first, second and third operand and of the
    // operation channel, on the fused multiply-add pair, which has all four
    // inputs; source 0 is allowed only without markers.
    auto markers = [](int m1, int m2, int m3, int m4, int32_t source) {
        // [=] copies the five values. The pair config has all four input channels present, so
        // every marker flag is read.
        return with(fma_config(true), [=](Generics& g) {
            g.operand1_has_marker = m1;
            g.operand2_has_marker = m2;
            g.operand3_has_marker = m3;
            g.operation_has_marker = m4;
            g.result_has_marker = 1;
            g.result_marker_source = source;
        });
    };
    std::vector<Case> cases = {
        {"source 5 without a result marker", with(add_config(), [](Generics& g) { g.result_marker_source = 5; }),
         {single(54)}},
        {"source 5 with the first operand's marker", markers(1, 0, 0, 0, 5), {single(54), r55(2)}},
        {"source 5 with all four markers: allowed there", markers(1, 1, 1, 1, 5), {single(54)}},
        {"source 2 with only the first operand's marker", markers(1, 0, 0, 0, 2), {r55(2)}},
        {"no input marker: any source", markers(0, 0, 0, 0, 3), {}},
        {"no input marker: even a bad one", markers(0, 0, 0, 0, 9), {single(54)}},
        {"all four markers, source 17", markers(1, 1, 1, 1, 17), {}},
        {"a marker flag of 2: no case matches", markers(2, 0, 0, 0, 1), {single(23), r55_unmatched()}},
        {"the accumulator forces source 1 from the first operand", with(accumulator_config(false), [](Generics& g) {
             // The override forces markers on operand 1 and the result with source 1, so the
             // stored 3 and the zeros never reach the rules.
             g.result_marker_source = 3;
             g.operand1_has_marker = 0;
             g.result_has_marker = 0;
         }), {}},
    };
    // Cases 2 to 16 in the order of comparison, each with source 0 and then
    // with each of its allowed sources.
    const int kMarkers[17][4] = {{}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1},
                                 {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 0, 1, 0}, {1, 0, 1, 1}, {0, 1, 1, 0},
                                 {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1},
                                 {1, 1, 1, 1}};
    // kMarkers[c] lists the marker flags of operands 1, 2 and 3 and of the operation channel for
    // case c; row 1 has none. Each row is checked against the image's kMarkerCases[c - 1], which
    // is indexed one lower.
    for (int c = 2; c <= 16; ++c) {
        const int* m = kMarkers[c];
        EXPECT_EQ(std::vector<int>(m, m + 4), std::vector<int>(fk::kMarkerCases[c - 1].markers,
                                                              fk::kMarkerCases[c - 1].markers + 4))
            << "case " << c << " in the image";
        // Source 0 is refused whenever an input has a marker, so each case from 2 to 16 gives its
        // own R55 note.
        cases.push_back({"marker case with source 0", markers(m[0], m[1], m[2], m[3], 0), {r55(c)}});
        // Every source the image allows for the case must pass with no note.
        for (uint32_t i = 0; i < fk::kMarkerCases[c - 1].source_count; ++i) {
            cases.push_back({"marker case with an allowed source",
                             markers(m[0], m[1], m[2], m[3], fk::kMarkerCases[c - 1].sources[i]), {}});
        }
    }
    for (const Case& c : cases) expect_case(c);
}

// Configurations breaking several rules: every note, in rule order, then one
// verdict.
TEST(FpGenericCheck, SeveralBrokenRulesInRuleOrder) {
    // The notes come in rule order: operation notes, then options and latency, then channel rules.
    // Mode 5 skips the format rules, so no format note appears. R36 comes from flags 1 and 2
    // without the operation channel, and R51 from status option 6 without a result side-band.
    const Case kCases[] = {
        {"everything at once", with(add_config(), [](Generics& g) {
             g.implementation_mode = 5;           // O1, no format rules
             flag(g, 4) = 3;                      // O5
             flag(g, 1) = 1;
             flag(g, 2) = 1;                      // a pair, but the channel is missing
             flag(g, 15) = 1;                     // three flags: O20
             g.flag6_selector = 20;               // not checked without flag 6
             g.usage_level = 9;                   // R2
             g.flow_mode = 7;                     // R3, R4 failure
             g.requested_latency = 5000;          // R5
             g.issue_interval = 3;                // R8? no: flag 5 is 0, so R6
             g.register_option[1] = 4;            // R11
             g.status_option[5] = 1;              // R21, then R51
             g.operand1_data_width = 31;          // R24
             g.operand3_present = 0;              // R31: flag 15 needs it
             g.result_has_marker = 1;             // R55: no marker, any source
             g.result_marker_source = 40;         // R54
         }),
         {o1(), flag_note(4), o20(), r2(9), r3(), r4(7), r5(), r6(), single(11), single(21), data_width(1, 32),
          r31(true), r36(true), single(51), single(54)}},
        {"the accumulator flag at 2 overrides the channels", with(add_config(), [](Generics& g) {
             // Flag 17 at 2 gives its own note and still triggers the override. The override
             // empties the second operand that flag 1 needs, so R26 reports it missing.
             flag(g, 17) = 2;
         }), {flag_note(17), r26(true)}},
        {"mode 2, no two-operand flag, and its format unchecked", with(mode2(one_operand({5})), [](Generics& g) {
             flag(g, 9) = 1;                      // O20 (flags 5 and 9)
             g.operand2_present = 1;              // R26: no two-operand operation
             g.result_data_width = 8;             // R52
         }), {o20(), o22(), r26(false), data_width(4, 32)}},
        {"format notes come between the operation and the channel rules", with(fixed_to_float_config(),
             [](Generics& g) {
                 flag(g, 18) = 5;                 // O19; the accumulator override follows
                 // The integer part is 32 − 70 = -38.
                 g.operand1_fraction_width = 70;  // fixed: fraction above 64, no integer part
                 g.result_has_sideband = 3;       // R40
             }),
         {flag_note(18), fixed_fraction_high(70, kFirst), fixed_integer(-38, kFirst), single(40)}},
    };
    for (const Case& c : kCases) expect_case(c);
}

// The frame's locals after a call: the flag count, the valid flag, the six
// effective values, the issue bound and the side-band sum.
TEST(FpGenericCheck, LocalsFollowTheirRules) {
    // add_config selects one flag, has issue interval 1 and no side-band.
    Checked add = check(add_config());
    EXPECT_EQ(add.frame.selected, 1);
    EXPECT_EQ(add.frame.issue_bound, INT_MIN) << "issue interval 1 leaves the bound at INTEGER'LEFT";
    EXPECT_EQ(add.frame.sideband_sum, 0);
    EXPECT_EQ(add.frame.eff_operand2_present, 1);

    // These values contradict the override: no markers, source 9, status option 4 set and both
    // extra operands present. No note results, and every effective value is the forced one.
    Checked accumulator = check(with(accumulator_config(true), [](Generics& g) {
        g.operand1_has_marker = 0;
        g.result_has_marker = 0;
        g.result_marker_source = 9;
        g.status_option[3] = 1;
        g.operand2_present = 1;
        g.operand3_present = 1;
    }));
    EXPECT_EQ(check_reports(accumulator.out, {}), "");
    const Generics& a = accumulator.frame;
    // Flags 17 and 18 make two selected flags.
    EXPECT_EQ(a.selected, 2);
    EXPECT_EQ(std::vector<int32_t>({a.eff_operand1_has_marker, a.eff_result_has_marker, a.eff_result_marker_source,
                                    a.eff_status_option_4, a.eff_operand2_present, a.eff_operand3_present}),
              std::vector<int32_t>({1, 1, 1, 0, 0, 0}));
    // The stored source is the forced 1, not the given 9.
    EXPECT_EQ(accumulator.record.result_marker_source, 1);

    // Fractions of 20 give the bound 20 + 4 = 24, equal to the issue interval. Side-bands 2 + 5
    // plus status option 4's bit give 8.
    Checked divide = check(with(divide_config(), [](Generics& g) {
        g.result_fraction_width = g.operand1_fraction_width = g.operand2_fraction_width = 20;
        g.operand1_has_sideband = g.operand2_has_sideband = 1;
        g.operand1_sideband_width = 2;
        g.operand2_sideband_width = 5;
        g.status_option[3] = 1;
        g.result_has_sideband = 1;
        g.result_sideband_width = 8;
        g.issue_interval = 24;
    }));
    EXPECT_EQ(check_reports(divide.out, {}), "");
    EXPECT_EQ(divide.frame.issue_bound, 24);
    EXPECT_EQ(divide.frame.sideband_sum, 8);
}

}  // namespace
}  // namespace velta::ip::test
