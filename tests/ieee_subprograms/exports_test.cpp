// The ieee package subprograms of the built snapshot libraries: every export
// name is present in the deliverables that compile it and absent from the
// others, no other package subprogram is exported, and each export, called
// in the loaded library on the image its design description lays out,
// behaves as the function its number stands for.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/ieee/frames.h"
#include "tests/common/elf_exports.h"
#include "tests/common/snapshot_image.h"
#include "tests/common/vhdl_oracle.h"
#include "tests/ieee_subprograms/subprogram_harness.h"

namespace velta::ieee::test {
namespace {

using ArrayExport = void* (*)(void*, void*, uint8_t*);
using ByteExport = uint8_t (*)(void*, void*, uint8_t*);
using IntExport = int32_t (*)(void*, void*, uint8_t*);
using RealExport = double (*)(void*, void*, uint8_t*);

uint8_t g_area[16];  // the package area, passed on and never read

// One probe: calls an export (its address) with the image base and returns
// "" when it behaved as the function it stands for, else what went wrong.
using Probe = std::string (*)(void* fn, uint8_t* image);

// Returns an empty string only when the call did not stop the run, the value text matches, the
// report count matches and no stack error was recorded. A fatal outcome returns at once, so its
// value and reports are never compared. The other faults are joined with "; ", so a call that
// gives "0" instead of "1" and makes one unexpected report yields "gave 0 instead of 1; 1 reports;
// ".
std::string expect(const Outcome& out, const std::string& value, size_t reports = 0) {
    std::string error;
    if (out.fatal) return "stopped: " + out.fatal_message;
    if (out.value != value) error += "gave " + out.value + " instead of " + value + "; ";
    if (out.reports.size() != reports) error += std::to_string(out.reports.size()) + " reports; ";
    return error + out.stack_error;
}

// The flag only chooses how the returned byte is read back: as a BOOLEAN ("true"/"false") or as a
// std_ulogic character. The export is called the same way in both cases, with the image base, the
// package area and the frame.
template <class F>
Outcome byte_call(void* fn, uint8_t* image, F& frame, bool boolean) {
    auto call = [&](uint8_t* fr) { return reinterpret_cast<ByteExport>(fn)(image, g_area, fr); };
    return boolean ? call_boolean(call, bytes(frame)) : call_ulogic(call, bytes(frame));
}

// `element` tells call_array how to read the elements of the returned block. Ulogic is the
// default; the BIT and REAL results of the to_bitvector and series probes pass Bit and Real.
template <class F>
Outcome array_call(void* fn, uint8_t* image, F& frame, Element element = Element::Ulogic) {
    return call_array([&](uint8_t* fr) { return reinterpret_cast<ArrayExport>(fn)(image, g_area, fr); },
                      bytes(frame), element);
}

// Resolving a driver '0' against a driver '1' gives 'X' under the std_logic resolution, so a
// single two-element call is enough to tell this export apart.
std::string probe_resolved(void* fn, uint8_t* image) {
    auto f = blank_frame<ResolvedFrame>();
    Vec s = downto("01");
    f.s = s.ref();
    return expect(byte_call(fn, image, f, false), "X");
}

// All 81 operand pairs of a scalar operator against a table.
std::string scalar_pairs(void* fn, uint8_t* image, const uint8_t* table, const uint8_t* then_table = nullptr) {
    // l and r are std_ulogic positions in the order U X 0 1 Z W L H -, and the table is row-major
    // with 9 entries per row. For example, '1' (3) with '0' (2) reads entry 29.
    for (uint8_t l = 0; l < 9; ++l) {
        for (uint8_t r = 0; r < 9; ++r) {
            auto f = blank_frame<ScalarLogicFrame>();
            f.l = l;
            f.r = r;
            uint8_t want = table[l * 9 + r];
            // A second table maps the first lookup, so xnor is checked as NOT applied to the xor
            // entry.
            if (then_table) want = then_table[want];
            std::string error = expect(byte_call(fn, image, f, false), velta::test::std_ulogic_chars(&want, 1));
            // Stops at the first wrong pair and names both positions, so one bad table entry does
            // not flood the message.
            if (!error.empty()) return "pair " + std::to_string(l) + "," + std::to_string(r) + ": " + error;
        }
    }
    return "";
}

std::string probe_and(void* fn, uint8_t* image) { return scalar_pairs(fn, image, kAndTable.data()); }
std::string probe_or(void* fn, uint8_t* image) { return scalar_pairs(fn, image, kOrTable.data()); }
std::string probe_xor(void* fn, uint8_t* image) { return scalar_pairs(fn, image, kXorTable.data()); }
std::string probe_xnor(void* fn, uint8_t* image) {
    return scalar_pairs(fn, image, kXorTable.data(), kNotTable.data());
}

// want[l] is the expected character for position l. Only l is set, so the export is treated as
// unary.
std::string scalar_lookup(void* fn, uint8_t* image, const char* want) {
    for (uint8_t l = 0; l < 9; ++l) {
        auto f = blank_frame<ScalarLogicFrame>();
        f.l = l;
        std::string error = expect(byte_call(fn, image, f, false), std::string(1, want[l]));
        if (!error.empty()) return error;
    }
    return "";
}

// NOT in position order: U and X stay as they are, 0/L become 1, 1/H become 0, and Z, W and -
// become X.
std::string probe_not(void* fn, uint8_t* image) { return scalar_lookup(fn, image, "UX10XX10X"); }
std::string probe_to_x01(void* fn, uint8_t* image) { return scalar_lookup(fn, image, "XX01XX01X"); }
// Only the BIT value at position 1 ('1') is tried, and it must come back as '1'.
std::string probe_bit_to_x01(void* fn, uint8_t* image) {
    auto f = blank_frame<ScalarLogicFrame>();
    f.l = 1;
    return expect(byte_call(fn, image, f, false), "1");
}

// Both operands hold nine elements, and the left one holds each of the nine values once. The
// expected result is numbered 1 to 9 ascending, whatever the operands' ranges are.
std::string vector_logic(void* fn, uint8_t* image, const uint8_t* table, size_t text_length) {
    auto f = blank_frame<VectorLogicFrame>();
    Vec l = downto("01LHXZUW-"), r = downto("110HLW01X");
    f.l = l.ref();
    f.r = r.ref();
    std::string want;
    // Each expected element is the table entry for the byte pair at the same index of the two
    // operands.
    for (size_t i = 0; i < 9; ++i) want += velta::test::std_ulogic_chars(&table[l.bytes[i] * 9 + r.bytes[i]], 1);
    std::string error = expect(array_call(fn, image, f), "1 9 9 to " + want);
    // A one-element right operand makes the lengths differ. The result must then be all 'U' with
    // the left operand's length, and exactly one report is expected.
    Vec shorter = downto("0");
    f.r = shorter.ref();
    Outcome mismatch = array_call(fn, image, f);
    error += expect(mismatch, "1 9 9 to UUUUUUUUU", 1);
    // Only the length of the report text is compared, and only when exactly one report came back.
    if (mismatch.reports.size() == 1 && mismatch.reports[0].text.size() != text_length) {
        error += "report of " + std::to_string(mismatch.reports[0].text.size()) + " characters";
    }
    return error;
}

std::string probe_and_vector(void* fn, uint8_t* image) { return vector_logic(fn, image, kAndTable.data(), 65); }
std::string probe_or_vector(void* fn, uint8_t* image) { return vector_logic(fn, image, kOrTable.data(), 64); }
std::string probe_xor_vector(void* fn, uint8_t* image) { return vector_logic(fn, image, kXorTable.data(), 65); }

// The operand lists the values in position order, so the expected text is the NOT table itself.
std::string probe_not_vector(void* fn, uint8_t* image) {
    auto f = blank_frame<VectorUnaryFrame>();
    Vec l = downto("UX01ZWLH-");
    f.arg = l.ref();
    return expect(array_call(fn, image, f), "1 9 9 to UX10XX10X");
}

// With xmap set to 1, the 'X' maps to bit 1, so "0LXH" gives 0011. The ascending range 0 to 3
// comes back renumbered as 3 downto 0.
std::string probe_to_bitvector(void* fn, uint8_t* image) {
    auto f = blank_frame<VectorUnaryFrame>();
    Vec s = upto("0LXH", 0);
    f.arg = s.ref();
    f.xmap = 1;
    return expect(array_call(fn, image, f, Element::Bit), "3 0 4 downto 0011");
}

// The elements are BIT values 1,0,0,1,1, and they must come back as std_ulogic "10011" with the
// range 4 downto 0.
std::string probe_from_bit_vector(void* fn, uint8_t* image) {
    auto f = blank_frame<VectorUnaryFrame>();
    Vec b = raw_vec<uint8_t>({1, 0, 0, 1, 1}, 4, true);
    f.arg = b.ref();
    return expect(array_call(fn, image, f), "4 0 5 downto 10011");
}

// The elements, including 'L', 'X' and 'H', must come back unchanged. Only the range is
// renumbered, from 0 to 3 into 3 downto 0.
std::string probe_vector_copy(void* fn, uint8_t* image) {
    auto f = blank_frame<VectorUnaryFrame>();
    Vec s = upto("0LXH", 0);
    f.arg = s.ref();
    return expect(array_call(fn, image, f), "3 0 4 downto 0LXH");
}

std::string integer_pair(void* fn, uint8_t* image, int32_t l, int32_t r, int32_t want) {
    auto call = [&](uint8_t* fr) { return reinterpret_cast<IntExport>(fn)(image, g_area, fr); };
    return expect(call_integer_pair(call, l, r), std::to_string(want));
}

// Each operand order is tried, so an export that always returns one fixed operand fails. The two
// error strings are concatenated.
std::string probe_max(void* fn, uint8_t* image) {
    return integer_pair(fn, image, 1, 2, 2) + integer_pair(fn, image, 2, 1, 2);
}
std::string probe_min(void* fn, uint8_t* image) {
    return integer_pair(fn, image, 1, 2, 1) + integer_pair(fn, image, 2, 1, 1);
}

// 3 + 1 plus a carry-in of '1' gives 5, which is 0101 in the operands' four-element width.
std::string probe_add(void* fn, uint8_t* image) {
    auto f = blank_frame<AddFrame>();
    Vec l = downto("0011"), r = downto("0001");
    f.l = l.ref();
    f.r = r.ref();
    f.c = SL_1;
    return expect(array_call(fn, image, f), "3 0 4 downto 0101");
}

// A fixed 8-element argument is shifted by 3, and each caller supplies the text it expects.
std::string shift(void* fn, uint8_t* image, const char* want) {
    auto f = blank_frame<ShiftFrame>();
    Vec arg = downto("10110011");
    f.arg = arg.ref();
    f.count = 3;
    return expect(array_call(fn, image, f), want);
}

// Logical left shift: 10110011 loses its three high bits and takes in zeros, giving 10011000.
std::string probe_xsll(void* fn, uint8_t* image) { return shift(fn, image, "7 0 8 downto 10011000"); }
// Arithmetic right shift: the leading '1' is copied into the three vacated bits, giving 11110110.
std::string probe_xsra(void* fn, uint8_t* image) { return shift(fn, image, "7 0 8 downto 11110110"); }

// (1000, 0111) and (0101, 0101) tell the four comparisons apart.
std::string comparison(void* fn, uint8_t* image, bool first, bool second) {
    std::string error;
    // 1000 < 0111 is false unsigned (8 < 7) but true signed (-8 < 7). For the equal pair 0101,
    // 0101, < is false and <= is true. `first` and `second` are the expected answers for the two
    // pairs.
    for (auto [l, r, want] : {std::tuple{"1000", "0111", first}, std::tuple{"0101", "0101", second}}) {
        auto f = blank_frame<SignedCompareFrame>();
        Vec lv = downto(l), rv = downto(r);
        f.l = lv.ref();
        f.r = rv.ref();
        error += expect(byte_call(fn, image, f, true), want ? "true" : "false");
    }
    return error;
}

// Each comparison probe is identified by its pair of expected answers.
std::string probe_unsigned_less(void* fn, uint8_t* image) { return comparison(fn, image, false, false); }
std::string probe_signed_less(void* fn, uint8_t* image) { return comparison(fn, image, true, false); }
std::string probe_unsigned_less_equal(void* fn, uint8_t* image) { return comparison(fn, image, false, true); }
std::string probe_signed_less_equal(void* fn, uint8_t* image) { return comparison(fn, image, true, true); }

// The 'Z' among the elements must make the test answer true.
std::string probe_metavalue_test(void* fn, uint8_t* image) {
    auto f = blank_frame<MetavalueTestFrame>();
    Vec s = downto("01Z");
    f.s = s.ref();
    return expect(byte_call(fn, image, f, true), "true");
}

// 'Z' must give 'X' with one report, while 'H' converts to '1' with no report. The same frame is
// reused with only `a` changed.
std::string probe_make_binary(void* fn, uint8_t* image) {
    auto f = blank_frame<MakeBinaryFrame>();
    f.a = SL_Z;
    std::string error = expect(byte_call(fn, image, f, false), "X", 1);
    f.a = SL_H;
    return error + expect(byte_call(fn, image, f, false), "1");
}

// A single metavalue turns the whole result into 'X', with one report, and the ascending range 5
// to 7 is kept. The second operand, "1HL", converts to 110 with no report.
std::string probe_make_binary_vector(void* fn, uint8_t* image) {
    auto f = blank_frame<MakeBinaryVectorFrame>();
    Vec a = upto("1ZU", 5);
    f.a = a.ref();
    std::string error = expect(array_call(fn, image, f), "5 7 3 to XXX", 1);
    Vec b = downto("1HL");
    f.a = b.ref();
    return error + expect(array_call(fn, image, f), "2 0 3 downto 110");
}

// The two operands are identical, including their 'X', so the equality export must answer true and
// the inequality export false.
std::string bitwise(void* fn, uint8_t* image, bool equal) {
    auto f = blank_frame<BitwiseCompareFrame>();
    Vec x = downto("01X"), y = downto("01X");
    f.x = x.ref();
    f.y = y.ref();
    return expect(byte_call(fn, image, f, true), equal ? "true" : "false");
}

std::string probe_bitwise_eql(void* fn, uint8_t* image) { return bitwise(fn, image, true); }
std::string probe_bitwise_neq(void* fn, uint8_t* image) { return bitwise(fn, image, false); }

// Element::Real reads the returned block as doubles. The expected four values and the range 0 to 3
// are fixed outcomes for a one-element INTEGER array d = (2), starting at 1.0 with three values.
std::string probe_series(void* fn, uint8_t* image) {
    auto f = blank_frame<PowerSeriesFrame>();
    Vec d = raw_vec<int32_t>({2}, 0, true);
    f.d = d.ref();
    f.initial_value = 1.0;
    f.number_of_values = 3;
    return expect(array_call(fn, image, f, Element::Real), "0 3 4 to 1 0.5 0.25 0.25");
}

// 0.75 = 1.5 * 2**-1, so the expected exponent is -1. An export that answered 0, as for 0.75 *
// 2**0, would fail.
std::string probe_exponent(void* fn, uint8_t* image) {
    auto f = blank_frame<BinaryExponentFrame>();
    f.x = 0.75;
    auto call = [&](uint8_t* fr) { return reinterpret_cast<IntExport>(fn)(image, g_area, fr); };
    return expect(call_integer(call, bytes(f)), "-1");
}

// 3.0 scaled by 2**-1 must give 1.5.
std::string probe_scale(void* fn, uint8_t* image) {
    auto f = blank_frame<ScaleFrame>();
    f.x = 3.0;
    f.n = -1;
    auto call = [&](uint8_t* fr) { return reinterpret_cast<RealExport>(fn)(image, g_area, fr); };
    return expect(call_real(call, bytes(f)), "1.5");
}

// rising_edge needs a signal of a running design; its name is checked only.
std::string no_probe(void*, uint8_t*) { return ""; }

using ExportTable = std::map<std::string, Probe>;

// Name-to-probe table that the larger tables copy and extend. Several names share one probe
// (sub_10 and sub_9, for example), so the probe checks only behaviour and does not tell those
// exports apart.
const ExportTable kFkern1164 = {
    {"ieee_p_9a7ef1cb_sub_0", probe_resolved},      {"ieee_p_9a7ef1cb_sub_1", probe_and},
    {"ieee_p_9a7ef1cb_sub_2", probe_or},            {"ieee_p_9a7ef1cb_sub_3", probe_xor},
    {"ieee_p_9a7ef1cb_sub_4", probe_xnor},          {"ieee_p_9a7ef1cb_sub_5", probe_not},
    {"ieee_p_9a7ef1cb_sub_6", probe_and_vector},    {"ieee_p_9a7ef1cb_sub_7", probe_or_vector},
    {"ieee_p_9a7ef1cb_sub_8", probe_xor_vector},    {"ieee_p_9a7ef1cb_sub_9", probe_not_vector},
    {"ieee_p_9a7ef1cb_sub_10", probe_not_vector},   {"ieee_p_9a7ef1cb_sub_11", probe_to_bitvector},
    {"ieee_p_9a7ef1cb_sub_12", probe_from_bit_vector}, {"ieee_p_9a7ef1cb_sub_13", probe_vector_copy},
    {"ieee_p_9a7ef1cb_sub_14", probe_to_x01},       {"ieee_p_9a7ef1cb_sub_15", probe_bit_to_x01},
    {"ieee_p_9a7ef1cb_sub_16", no_probe},
};

// Shared by two deliverables. insert() adds only names that are not already in the base table, and
// none of these collide with it.
ExportTable fkern_a_b() {
    ExportTable t = kFkern1164;
    t.insert({
        {"ieee_p_4a0ffec9_sub_17", probe_max},          {"ieee_p_4a0ffec9_sub_18", probe_min},
        {"ieee_p_4a0ffec9_sub_19", probe_add},          {"ieee_p_4a0ffec9_sub_20", probe_add},
        {"ieee_p_4a0ffec9_sub_21", probe_xsll},         {"ieee_p_4a0ffec9_sub_22", probe_xsra},
        {"ieee_p_4a0ffec9_sub_23", probe_unsigned_less}, {"ieee_p_4a0ffec9_sub_24", probe_signed_less},
        {"ieee_p_4a0ffec9_sub_25", probe_unsigned_less_equal}, {"ieee_p_4a0ffec9_sub_26", probe_signed_less_equal},
        {"ieee_p_d09549db_sub_27", probe_metavalue_test}, {"ieee_p_d09549db_sub_28", probe_max},
        {"ieee_p_d09549db_sub_29", probe_min},          {"ieee_p_d09549db_sub_30", probe_make_binary},
        {"ieee_p_d09549db_sub_31", probe_make_binary_vector}, {"ieee_p_d09549db_sub_32", probe_make_binary_vector},
        {"ieee_p_d09549db_sub_33", probe_make_binary_vector}, {"ieee_p_d09549db_sub_34", probe_bitwise_eql},
        {"ieee_p_d09549db_sub_35", probe_bitwise_neq},  {"ieee_p_2e2d482b_sub_74", probe_max},
        {"ieee_p_ecc547d1_sub_56", probe_series},       {"ieee_p_ecc547d1_sub_57", probe_exponent},
        {"ieee_p_ecc547d1_sub_58", probe_scale},
    });
    return t;
}

// Has the same probes as fkern_a_b except probe_signed_less. From sub_24 on, each number is
// therefore one lower, so one name maps to different functions in different deliverables.
ExportTable fkern_c() {
    ExportTable t = kFkern1164;
    t.insert({
        {"ieee_p_4a0ffec9_sub_17", probe_max},          {"ieee_p_4a0ffec9_sub_18", probe_min},
        {"ieee_p_4a0ffec9_sub_19", probe_add},          {"ieee_p_4a0ffec9_sub_20", probe_add},
        {"ieee_p_4a0ffec9_sub_21", probe_xsll},         {"ieee_p_4a0ffec9_sub_22", probe_xsra},
        {"ieee_p_4a0ffec9_sub_23", probe_unsigned_less}, {"ieee_p_4a0ffec9_sub_24", probe_unsigned_less_equal},
        {"ieee_p_4a0ffec9_sub_25", probe_signed_less_equal},
        {"ieee_p_d09549db_sub_26", probe_metavalue_test}, {"ieee_p_d09549db_sub_27", probe_max},
        {"ieee_p_d09549db_sub_28", probe_min},          {"ieee_p_d09549db_sub_29", probe_make_binary},
        {"ieee_p_d09549db_sub_30", probe_make_binary_vector}, {"ieee_p_d09549db_sub_31", probe_make_binary_vector},
        {"ieee_p_d09549db_sub_32", probe_make_binary_vector}, {"ieee_p_d09549db_sub_33", probe_bitwise_eql},
        {"ieee_p_d09549db_sub_34", probe_bitwise_neq},  {"ieee_p_2e2d482b_sub_73", probe_max},
        {"ieee_p_ecc547d1_sub_55", probe_series},       {"ieee_p_ecc547d1_sub_56", probe_exponent},
        {"ieee_p_ecc547d1_sub_57", probe_scale},
    });
    return t;
}

// Built on its own rather than from kFkern1164. Here sub_4 is NOT rather than XNOR, and the
// 4a0ffec9 names start at 11.
ExportTable ikern() {
    return {
        {"ieee_p_9a7ef1cb_sub_0", probe_resolved},   {"ieee_p_9a7ef1cb_sub_1", probe_and},
        {"ieee_p_9a7ef1cb_sub_2", probe_or},         {"ieee_p_9a7ef1cb_sub_3", probe_xor},
        {"ieee_p_9a7ef1cb_sub_4", probe_not},        {"ieee_p_9a7ef1cb_sub_5", probe_and_vector},
        {"ieee_p_9a7ef1cb_sub_6", probe_or_vector},  {"ieee_p_9a7ef1cb_sub_7", probe_xor_vector},
        {"ieee_p_9a7ef1cb_sub_8", probe_not_vector}, {"ieee_p_9a7ef1cb_sub_9", probe_to_x01},
        {"ieee_p_9a7ef1cb_sub_10", no_probe},
        {"ieee_p_4a0ffec9_sub_11", probe_max},       {"ieee_p_4a0ffec9_sub_12", probe_min},
        {"ieee_p_4a0ffec9_sub_13", probe_add},       {"ieee_p_4a0ffec9_sub_14", probe_add},
        {"ieee_p_4a0ffec9_sub_15", probe_xsll},
    };
}

// `exports` is a function, so each test builds a fresh table from it.
struct Deliverable {
    const char* name;
    const char* snapshot;
    ExportTable (*exports)();
};

// Makes gtest print a parameter by its library name instead of dumping its raw bytes.
void PrintTo(const Deliverable& d, std::ostream* os) { *os << d.name; }

// Each snapshot directory holds one library. Three deliverables share the ikern table, and two
// share fkern_a_b.
const Deliverable kDeliverables[] = {
    {"fkern_a", "mD8AF89DA_topH", fkern_a_b}, {"fkern_b", "mEFAF5939_topH", fkern_a_b},
    {"fkern_c", "m7575ED77_topH", fkern_c},   {"ikern_table", "m64AB1948_topH", ikern},
    {"ikern_shift", "m6F7E973C_topH", ikern}, {"ikern_small", "mA06321D5_topH", ikern},
};

class IeeeExports : public ::testing::TestWithParam<Deliverable> {
protected:
    // The path is relative to the working directory, and the library is loaded with dlopen
    // whatever its extension.
    static std::string library_path() {
        return std::string("velta.dir/") + GetParam().snapshot + "/" + GetParam().name + ".dll";
    }
    void SetUp() override {
        // RTLD_NOW resolves every symbol at load, so an unresolved symbol fails here in SetUp and
        // not partway through a probe. RTLD_LOCAL keeps this library's symbols from being used to
        // resolve libraries loaded later.
        lib_ = dlopen(library_path().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(lib_, nullptr) << dlerror();
    }
    void TearDown() override {
        // lib_ stays null when dlopen failed, and TearDown still runs after that failed ASSERT.
        if (lib_) dlclose(lib_);
    }
    void* lib_ = nullptr;
};

// Takes the union of all deliverables' names, so each name exported by some other deliverable must
// be missing here unless this deliverable's own table also lists it.
TEST_P(IeeeExports, NamesPresentHereAndAbsentElsewhere) {
    ExportTable mine = GetParam().exports();
    std::set<std::string> all;
    for (const auto& d : kDeliverables) {
        for (const auto& [name, probe] : d.exports()) all.insert(name);
    }
    for (const auto& name : all) {
        bool present = dlsym(lib_, name.c_str()) != nullptr;
        EXPECT_EQ(present, mine.count(name) == 1) << name << (present ? " is exported" : " is missing");
    }
    // Nor does the library define any package subprogram besides its own:
    // its dynamic symbol table holds exactly the names of its table.
    std::set<std::string> defined;
    // Only names starting with "ieee_" count, so the library's other exports do not affect the
    // comparison.
    for (const auto& name : velta::test::defined_function_exports(library_path())) {
        if (name.starts_with("ieee_")) defined.insert(name);
    }
    std::set<std::string> expected;
    for (const auto& [name, probe] : mine) expected.insert(name);
    // Set equality also catches an ieee_ export that no table names at all, which the dlsym loop
    // above cannot see.
    EXPECT_EQ(defined, expected);
}

TEST_P(IeeeExports, EachNumberIsItsFunction) {
    // The library reads its tables from the image its description lays out.
    std::vector<uint8_t> image = velta::test::described_image(GetParam().snapshot);
    // The probes read their tables from this image, so the test stops at once when no image is
    // found.
    ASSERT_FALSE(image.empty()) << "the design image of " << GetParam().name << " is missing";
    // A missing name ends the test at once. A probe that misbehaves gives a non-empty message, and
    // the test goes on to the next name.
    for (const auto& [name, probe] : GetParam().exports()) {
        void* fn = dlsym(lib_, name.c_str());
        ASSERT_NE(fn, nullptr) << name;
        EXPECT_EQ(probe(fn, image.data()), "") << name;
    }
}

// The deliverable name becomes the test name suffix, so it must stay a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(Deliverables, IeeeExports, ::testing::ValuesIn(kDeliverables),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velta::ieee::test
