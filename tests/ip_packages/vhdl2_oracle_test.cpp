// The floating-point configuration package of fkern_a against a second
// implementation written in VHDL (tests/ip_packages/vhdl2/): the sizing and
// latency functions, the latency dispatcher, the format checks and the
// generic checker, over the configurations the VHDL benches generate.
//
// The reference VHDL simulator runs the two benches once. Each prints, per
// case, the reports the evaluation made and then a line
//   <role> <arguments in frame order> = <result>
// (see vhdl2/out.vhd). For every case the test builds the frame record the
// export takes, calls the export in the loaded library on the image its
// design description lays out, and compares the result field by field and
// the reports one by one: severity, order and text. A report piece whose
// wording is an image value is known to the VHDL only by its length; its
// text is learned from the library the first time it appears and must then
// stay the same everywhere.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layout.h"
#include "tests/common/frame_call.h"
#include "tests/common/snapshot_image.h"
#include "tests/common/vhdl_oracle.h"

namespace {

using velta::ArrayRef;
using velta::Range;
using velta::test::Outcome;
using velta::test::Report;

// Snapshot key that SetUpTestSuite hands to subprogram_image to get the design image whose package
// areas every export call receives.
constexpr char kSnapshot[] = "mD8AF89DA_topH";
// dlopen is given this relative path as it stands, so the suite finds the library only when run
// from the directory that holds velta.dir.
constexpr char kLibrary[] = "velta.dir/mD8AF89DA_topH/fkern_a.dll";

// ---------------------------------------------------------------------------
// The exports: role name, package and number, parameters, result.
//
// Parameters: a kind letter and the frame offset in hex, in the order the
// case line gives the arguments.
//   I  INTEGER                      B  BOOLEAN byte (0/1)
//   F  string (array reference; '~' in the argument stands for a blank)
//   A  alpha vector, nine INTEGERs (array reference with a range the callee
//      must replace)
//   T  iteration table, made by the table function from "w,fw,n,alpha..."
//      (array reference with a range the callee must replace)
//   R  address of an adder-stage record "dsp,delay,code,class,fabric,
//      special,width,clear"
//   V  operation-code vector (array reference with a range the callee must
//      replace)
// and, taking no argument:
//   P  address of a record that is not read     Z  empty string (1 to 0)
//   N  INTEGER 0
// Results: i INTEGER; b BOOLEAN or enumeration byte; v a 3-element vector;
// r<size> a record or bounded array; a<size>:<left>:<right> an array with
// its range at frame + 0x2C. Records and arrays are compared field by field
// along a layout of b (byte) and i (INTEGER, aligned to 4).
enum class Package { FpConfig, BasicIp, MultGen };

// One row per bench role. fill_frame reads params, call picks its decoding branch from result, and
// only record and array results read layout.
struct Export {
    const char* role;
    Package package;
    // Appended after "_sub_" to the package's symbol prefix by export_name, so a wrong number
    // makes dlsym miss and check skip the test instead of failing it.
    int number;  // in fkern_a
    // Space-separated tokens of a kind letter and a hex offset, read back with stoi in base 16.
    // Example: "I4c" writes an INTEGER at frame + 0x4c.
    std::string params;
    std::string result;
    // One character per field: 'i' is an INTEGER aligned up to 4 and any other character is one
    // byte. Empty for scalar and vector results.
    std::string layout;
};

// Concatenates n copies of s, giving "" for n of zero or less. Example: times("i", 3) is "iii".
std::string times(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Under call's alignment rule the fields land at 0, 4, 8, 12, 16, 17, 20, 24 and 28, ending at 32,
// which is the r32 of the adder-stage rows. The 'R' parameter writes the first eight of these
// offsets.
const std::string kAdder = "biiibbibi";
// The fields land at 0, 4, 8, 12, 16, 17 and 20 and end at 24, matching mult_config's r24 and
// forming the middle of multiply_record's layout.
const std::string kMultConfig = "bibibbi";

// `count` INTEGER parameters from `first`, four bytes apart.
std::string int_params(int first, int count) {
    std::string s;
    char buf[16];
    for (int k = 0; k < count; ++k) {
        // The first token gets no leading blank. %x prints lowercase hex, the form fill_frame
        // parses back.
        snprintf(buf, sizeof buf, "%sI%x", k ? " " : "", first + 4 * k);
        s += buf;
    }
    return s;
}

// Built once on first use as a function-local static and shared by find_export, build_table and
// check.
const std::vector<Export>& exports() {
    using P = Package;
    // The family, the operation-code vector, 16 integers from the operand
    // widths to the flow mode, the 18 flags and the requested latency.
    static const std::string dispatcher_params =
        "F2c V40 " + int_params(0x54, 16) + " " + int_params(0x94, 18) + " Idc";
    // Roles must be unique, since find_export returns the first match. Rows with an a-result begin
    // their parameters at 0x3c because call reads the returned range from frame + 0x2c.
    static const std::vector<Export> table = {
        // Family tests and the multiplier generator the latencies rest on.
        {"generation", P::BasicIp, 47, "F2c", "i", ""},
        {"second_group", P::BasicIp, 45, "F2c", "b", ""},
        {"six_names", P::BasicIp, 46, "F2c", "b", ""},
        {"mult_gen", P::MultGen, 79, "F2c I40 I44 I48 I4c I50 I54 N58 Z5c N70", "i", ""},
        // Shared functions.
        {"bias", P::FpConfig, 103, "I2c I30", "i", ""},
        {"bits", P::FpConfig, 104, "I2c", "i", ""},
        {"max", P::FpConfig, 105, "I2c I30", "i", ""},
        {"min", P::FpConfig, 106, "I2c I30", "i", ""},
        {"code_vector", P::FpConfig, 107, "I3c I40", "v", ""},
        {"const_two", P::FpConfig, 108, "F2c", "i", ""},
        {"flag_count", P::FpConfig, 109, int_params(0x2c, 18), "i", ""},
        {"op_code", P::FpConfig, 110, int_params(0x3c, 18), "v", ""},
        {"delay_rule", P::FpConfig, 111, "R2c I30", "i", ""},
        {"mode_code", P::FpConfig, 112, "B2c", "i", ""},
        {"adder_stage", P::FpConfig, 113, "I2c I30 I34 F38 I4c I50 I54", "r32", kAdder},
        {"positive", P::FpConfig, 114, "I2c", "b", ""},
        {"adder_class", P::FpConfig, 115, "I2c I30", "i", ""},
        {"const_one_a", P::FpConfig, 116, "F2c", "i", ""},
        {"const_one_b", P::FpConfig, 117, "F2c", "i", ""},
        {"is_single", P::FpConfig, 130, "I2c I30", "b", ""},
        {"is_double", P::FpConfig, 131, "I2c I30", "b", ""},
        {"identity", P::FpConfig, 132, "I2c", "i", ""},
        // Sizing, conversions, multiplier latency.
        {"shift_bits", P::FpConfig, 118, "I2c I30 I34 B38", "i", ""},
        {"levels_x", P::FpConfig, 119, "I2c I30 I34 I38", "i", ""},
        {"levels_y", P::FpConfig, 120, "I2c I30 I34 I38", "i", ""},
        {"half_levels", P::FpConfig, 121, "I2c", "i", ""},
        {"two_distance", P::FpConfig, 122, "I2c I30", "i", ""},
        {"normaliser", P::FpConfig, 123, "I2c I30", "r16", "iiii"},
        {"shifter", P::FpConfig, 124, "I2c I30 I34 I38", "r240", times("i", 10)},
        {"float_to_fixed", P::FpConfig, 125, "I2c I30 I34 I38", "i", ""},
        {"fixed_to_float", P::FpConfig, 126, "I2c I30", "i", ""},
        {"float_to_float", P::FpConfig, 127, "I2c I30 I34 I38", "i", ""},
        {"mult_kind", P::FpConfig, 128, "F2c I40 I44 I48 I4c", "b", ""},
        {"mult_latency", P::FpConfig, 129, "F2c I40 I44 I48 I4c B50", "i", ""},
        // Reciprocal and reciprocal square root.
        {"recip_k", P::FpConfig, 133, "I2c I30 I34", "i", ""},
        {"recip_m", P::FpConfig, 134, "I2c I30", "i", ""},
        {"m_width", P::FpConfig, 135, "I2c I30 I34", "i", ""},
        {"delay_adjust", P::FpConfig, 136, "I2c", "i", ""},
        {"alignment", P::FpConfig, 137, "I2c I30 I34", "i", ""},
        {"add_width", P::FpConfig, 138, "I2c I30 I34 I38 I3c", "i", ""},
        {"estimate", P::FpConfig, 139, "F2c I40 I44 I48 I4c", "i", ""},
        {"table_stage", P::FpConfig, 140, "F2c I40 I44 I48 I4c", "i", ""},
        {"msbs_width", P::FpConfig, 141, "I2c I30 I34", "i", ""},
        {"est_width", P::FpConfig, 142, "I2c I30 I34", "i", ""},
        {"sqrt_widths", P::FpConfig, 143, "I2c I30 I34", "r136", times("i", 34)},
        {"sqrt_chain", P::FpConfig, 144, "F2c I40 I44 I48 B4c I50", "i", ""},
        {"correction", P::FpConfig, 145, "F2c I40 I44 I48 B4c I50", "i", ""},
        {"refinement", P::FpConfig, 146, "F2c I40 I44 I48 B4c I50", "i", ""},
        {"postprocessing", P::FpConfig, 147, "F2c I40 I44 I48 B4c I50", "i", ""},
        {"output_stage", P::FpConfig, 148, "I2c", "i", ""},
        {"recip_total", P::FpConfig, 149, "F2c I40 I44 I48 I4c", "i", ""},
        // Multiply.
        {"structure", P::FpConfig, 198, "F2c I40 I44 I48 I4c", "b", ""},
        {"xmult_type", P::FpConfig, 199, "I2c F30 I44", "i", ""},
        {"usage_flag", P::FpConfig, 200, "I2c", "b", ""},
        {"mult_config", P::FpConfig, 201, "F2c I40 I44 I48 I4c", "r24", kMultConfig},
        {"mult_class", P::FpConfig, 202, "F2c I40 I44 I48 I4c", "b", ""},
        {"multiply", P::FpConfig, 203, "I2c I30 F34 I48 I4c", "i", ""},
        {"multiply_record", P::FpConfig, 204, "F2c I40 I44 I48 I4c", "r72", "ii" + kMultConfig + "ii" + kAdder},
        // Logarithm sizing.
        {"log_iterations", P::FpConfig, 150, "I2c I30", "i", ""},
        {"log_alphas", P::FpConfig, 151, "I3c I40", "a36:0:8", times("i", 9)},
        {"log_e", P::FpConfig, 152, "I2c I30 A34", "i", ""},
        {"log_g", P::FpConfig, 153, "I2c I30 A34", "i", ""},
        {"log_s", P::FpConfig, 154, "I2c I30 I34 A38", "i", ""},
        {"ln2_adjust", P::FpConfig, 155, "I2c I30", "i", ""},
        {"ln2_width", P::FpConfig, 156, "I2c I30", "i", ""},
        {"log_sub", P::FpConfig, 157, "I2c I30", "i", ""},
        {"log_sum3", P::FpConfig, 158, "I2c I30 I34", "i", ""},
        {"log_w1", P::FpConfig, 159, "I2c I30 I34 A38", "i", ""},
        {"log_w2", P::FpConfig, 160, "I2c I30 I34 A38", "i", ""},
        {"sq_in_guard", P::FpConfig, 161, "I2c I30 A34", "i", ""},
        {"log_w3", P::FpConfig, 162, "I2c I30 I34 A38", "i", ""},
        {"log_fw_s", P::FpConfig, 163, "I2c I30 I34 A38", "i", ""},
        {"hp_sq_out_guard", P::FpConfig, 164, "I2c I30 A34", "i", ""},
        {"log_w4", P::FpConfig, 165, "I2c I30 I34 A38", "i", ""},
        {"log_w4b", P::FpConfig, 166, "I2c I30 I34 A38", "i", ""},
        {"log_2s_fw", P::FpConfig, 167, "I2c I30 I34 A38", "i", ""},
        {"log_w4_fw_s", P::FpConfig, 168, "I2c I30 I34 A38", "i", ""},
        {"log_g2n", P::FpConfig, 169, "I2c I30 I34 A38", "i", ""},
        {"log_stage0", P::FpConfig, 170, "I2c I30 I34 A38", "i", ""},
        {"log_stage1", P::FpConfig, 171, "I2c I30 I34 A38", "i", ""},
        {"log_stage4", P::FpConfig, 172, "I2c I30 I34 A38", "i", ""},
        {"log_stage5", P::FpConfig, 173, "I2c I30 I34 A38", "i", ""},
        {"log_stage6", P::FpConfig, 174, "I2c I30 I34 A38", "i", ""},
        {"log_g2", P::FpConfig, 175, "I2c I30 A34", "i", ""},
        {"log_stage_widths", P::FpConfig, 176, "I2c I30 I34 A38", "r32", times("i", 8)},
        {"az_guard", P::FpConfig, 177, "I2c I30 A34", "i", ""},
        {"log_table", P::FpConfig, 178, "I3c I40 I44 A48", "a640:1:8", times("i", 160)},
        // Logarithm latency.
        {"log_big", P::FpConfig, 179, "I2c I30 I34 I38 I3c", "b", ""},
        {"log_spare", P::FpConfig, 180, "I2c I30 I34 I38 I3c", "b", ""},
        {"log_goal", P::FpConfig, 181, "B2c", "b", ""},
        {"fabric_adder", P::FpConfig, 182, "I2c", "b", ""},
        {"adder_latency", P::FpConfig, 183, "F2c I40 I44", "i", ""},
        {"log_one_a", P::FpConfig, 184, "F2c I40 I44 I48", "i", ""},
        {"log_one_b", P::FpConfig, 185, "A40", "i", ""},
        {"log_iteration", P::FpConfig, 186, "F2c I40 I44 I48 A4c I60 T64 I78", "i", ""},
        {"log_later_iteration", P::FpConfig, 187, "F2c I40 I44 I48 T4c I60", "i", ""},
        {"log_rr", P::FpConfig, 188, "F2c I40 I44 I48 A4c I60 I64", "i", ""},
        {"log_sq", P::FpConfig, 189, "F2c I40 I44 I48 I4c A50 I64", "i", ""},
        {"adder_latency_plus", P::FpConfig, 190, "F2c I40 I44", "i", ""},
        {"shift_levels", P::FpConfig, 191, "I2c", "i", ""},
        {"log_fa", P::FpConfig, 192, "F2c I40 I44 I48 I4c", "i", ""},
        {"adder_latency_zero", P::FpConfig, 193, "F2c I40 I44", "i", ""},
        {"log_one_c", P::FpConfig, 194, "", "i", ""},
        {"log_latency", P::FpConfig, 195, "F2c I40 I44 I48", "i", ""},
        // Exponential.
        {"exp_consts_of", P::FpConfig, 224, "I2c I30 I34 I38", "r432", times("i", 108)},
        {"exp_consts_single", P::FpConfig, 225, "", "r432", times("i", 108)},
        {"exp_consts_double", P::FpConfig, 226, "", "r432", times("i", 108)},
        {"exp_consts", P::FpConfig, 227, "I2c I30", "r432", times("i", 108)},
        {"exp_widths", P::FpConfig, 228, "I2c I30 I34 I38", "r192",
         times("i", 9) + "b" + times("i", 5) + "b" + times("i", 3) + "b" + times("i", 28)},
        {"exp_table_stage", P::FpConfig, 231, "F2c I40 F44 I58 B5c B5d", "i", ""},
        {"e2a_delay", P::FpConfig, 232, "B2c B2d", "i", ""},
        {"exp_zm1_delay", P::FpConfig, 233, "F2c I40 I44 I48 I4c I50 B54", "i", ""},
        {"exp_adder", P::FpConfig, 234, "I2c", "r32", kAdder},
        {"exp_stages", P::FpConfig, 230, "F3c I50 I54 I58 I5c", "a52:0:12", times("i", 13)},
        {"exp_latency", P::FpConfig, 229, "F2c I40 I44 I48 I4c", "i", ""},
        // Fused multiply-add and accumulator.
        {"fma_delay", P::FpConfig, 235, "R2c I30", "i", ""},
        {"fma_adder_stage", P::FpConfig, 236, "I2c I30 I34 F38 I4c I50 I54", "r32", kAdder},
        {"greater_one", P::FpConfig, 237, "I2c", "b", ""},
        {"fma_slices", P::FpConfig, 238, "F2c I40", "b", ""},
        {"fma_class", P::FpConfig, 239, "I2c I30", "i", ""},
        {"fma_adder", P::FpConfig, 240, "F2c I40 I44 I48 I4c I50", "i", ""},
        {"fma_diff", P::FpConfig, 241, "I2c I30", "i", ""},
        {"fma_twice", P::FpConfig, 242, "I2c I30", "i", ""},
        {"fma_multiplier", P::FpConfig, 243, "F2c I40 I44 I48", "i", ""},
        {"fma_adder_b", P::FpConfig, 244, "F2c I40 I44 I48 I4c I50", "i", ""},
        {"fma_latency", P::FpConfig, 245, "F2c I40 I44 I48", "i", ""},
        {"acc_segments", P::FpConfig, 246, "F2c I40 I44 I48 I4c I50 I54 I58", "r120", times("i", 30)},
        {"acc_stages", P::FpConfig, 248, "F3c I50 I54 I58 I5c I60 I64 I68 I6c I70", "a28:0:6", times("i", 7)},
        {"acc_latency", P::FpConfig, 247, "F2c I40 I44 I48 I4c I50 I54 I58 I5c I60", "i", ""},
        // Add/subtract, the mode-2 adder record, dispatcher and full latency.
        {"slice_adder", P::FpConfig, 196, "F2c I40 I44 I48", "b", ""},
        {"addsub", P::FpConfig, 197, "F2c I40 I44 I48", "i", ""},
        {"fw_plus_four_a", P::FpConfig, 205, "I2c I30", "i", ""},
        {"fw_plus_four_b", P::FpConfig, 206, "I2c I30", "i", ""},
        {"mode2_adder", P::FpConfig, 207, "F2c I40 I44 I48 I4c I50 I54 I58", "r120",
         times("i", 20) + kAdder + "ii"},
        {"dispatch", P::FpConfig, 208,
         dispatcher_params,
         "i", ""},
        {"flow_adjust", P::FpConfig, 209, "I2c", "i", ""},
        {"full_latency", P::FpConfig, 210,
         dispatcher_params,
         "i", ""},
        // Format checks and the generic checker.
        {"min_exponent", P::FpConfig, 211, "I2c", "i", ""},
        {"exp_test", P::FpConfig, 212, "I2c I30 I34", "b", ""},
        {"conv_check", P::FpConfig, 213, "I2c I30 I34 I38 F3c F50", "b", ""},
        {"float_check", P::FpConfig, 214, "P2c I30 I34 F38", "b", ""},
        {"fixed_check", P::FpConfig, 215, "I2c I30 F34", "b", ""},
        {"checker", P::FpConfig, 216, "F2c " + int_params(0x40, 67), "r264", times("i", 66)},
    };
    return table;
}

// Linear search by role that returns null for an unknown role. compare_case turns null into a
// message, and check asserts on it.
const Export* find_export(const std::string& role) {
    for (const auto& e : exports()) {
        if (role == e.role) return &e;
    }
    return nullptr;
}

// Builds the dlsym name as the package's prefix plus the export number. Every package other than
// BasicIp and MultGen falls to the FpConfig prefix.
std::string export_name(const Export& e) {
    switch (e.package) {
    case Package::BasicIp: return "corvo_utils_v3_0_p_426cd889_sub_" + std::to_string(e.number);
    case Package::MultGen: return "brannock_v12_0_p_7e864581_sub_" + std::to_string(e.number);
    default: return "calder_v7_0_p_12fa1c54_sub_" + std::to_string(e.number);
    }
}

// Offset of the package's area within the design image. call passes g_image plus this offset as
// the callee's second argument.
uint32_t package_area(Package p) {
    switch (p) {
    case Package::BasicIp: return layout::packages::basic_ip;
    case Package::MultGen: return layout::packages::mult_gen;
    default: return layout::packages::fp_config;
    }
}

// ---------------------------------------------------------------------------
// The benches' output.

struct ExpectedReport {
    // Taken from the integer between "! " and the next blank of a bench report line.
    int severity;
    // The rest of that line: literal text with {RET} and {id:length} or {id:length:word} pieces,
    // read by match_report.
    std::string encoded;
};

// One bench result line together with the reports printed since the previous result line of the
// same bench.
struct Case {
    std::string role;
    // The tokens between the role and " = ", in the order in which the Export's params consume
    // them.
    std::vector<std::string> args;
    std::vector<std::string> value;  // result tokens, '?' where the VHDL cannot know
    std::vector<ExpectedReport> reports;
    std::string line;  // the case line, for messages
};

// Splits on any whitespace, so repeated blanks produce no empty tokens and an empty input gives an
// empty vector.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> w;
    std::istringstream in(s);
    for (std::string t; in >> t;) w.push_back(t);
    return w;
}

// Returns "" when the file cannot be opened. run_benches therefore treats an unreadable file and
// an empty one alike.
std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Either error is set or cases holds every case from both benches. check asserts that error is
// empty before it uses cases.
struct Oracle {
    std::string error;  // why the benches could not run
    std::vector<Case> cases;
};

// Concatenates the thirteen sources in the listed order into one text, runs each bench top on it,
// and turns the output into cases.
Oracle run_benches() {
    Oracle o;
    // The directory comes from a macro defined at build time.
    const std::filesystem::path dir = VELTA_VHDL2_DIR;
    std::string source;
    for (const char* f : {"out.vhd", "values.vhd", "mult_gen.vhd", "fp_base.vhd", "fp_recip.vhd", "fp_log.vhd",
                          "fp_exp.vhd", "fp_fma.vhd", "fp_latency.vhd", "fp_checks.vhd", "bench_common.vhd",
                          "bench_latency.vhd", "bench_checker.vhd"}) {
        // Any unreadable source stops the whole oracle. No bench runs, and every test fails on
        // o.error.
        std::string text = read_text(dir / f);
        if (text.empty()) {
            o.error = std::string("cannot read ") + (dir / f).string();
            return o;
        }
        // The newline keeps the last line of one file from running into the first line of the
        // next.
        source += text + "\n";
    }
    velta::test::VhdlOptions options;
    // Selects the 2008 edition of VHDL for the simulator run.
    options.flags = {"--std=08"};
    // The latency bench runs first, then the checker bench, each appending its cases. A failure of
    // either run discards everything and sets the error.
    for (const char* top : {"v2_bench_latency", "v2_bench_checker"}) {
        velta::test::VhdlRun run = velta::test::run_vhdl(source, top, options);
        if (!run.ok) {
            o.error = run.error;
            return o;
        }
        // Reports collect here until the next result line claims them. It is redeclared per bench,
        // so reports printed after a bench's last case are dropped.
        std::vector<ExpectedReport> pending;
        for (const std::string& line : run.output) {
            // Example: "! 2 abc" yields severity 2 and encoded text "abc".
            if (line.rfind("! ", 0) == 0) {
                size_t space = line.find(' ', 2);
                pending.push_back({std::stoi(line.substr(2, space - 2)), line.substr(space + 1)});
                continue;
            }
            // A non-empty line that is neither a report nor a result sets the error but parsing
            // continues, so only the last such line is kept. Blank lines are ignored.
            size_t eq = line.find(" = ");
            if (eq == std::string::npos) {
                if (!line.empty()) o.error = "unexpected bench line: " + line;
                continue;
            }
            Case c;
            std::vector<std::string> head = words(line.substr(0, eq));
            // at(0) throws when nothing comes before " = ".
            c.role = head.at(0);
            c.args.assign(head.begin() + 1, head.end());
            c.value = words(line.substr(eq + 3));
            // pending is cleared after the move so the next case starts with a known empty list.
            c.reports = std::move(pending);
            pending.clear();
            c.line = line;
            o.cases.push_back(std::move(c));
        }
    }
    return o;
}

// The simulator runs at most once per process, on the first check that gets past its asserts.
// Every test then shares the same cases.
const Oracle& oracle() {
    static const Oracle o = run_benches();
    return o;
}

// ---------------------------------------------------------------------------
// Calls.

uint8_t* g_image = nullptr;
// Set in SetUpTestSuite. It stays null when the simulator is missing or dlopen fails, and check
// asserts on it before any call.
void* g_library = nullptr;

using Fn = void* (*)(void*, void*, uint8_t*);

// Splits on commas and converts each piece with stoi. Example: "3,-1,7" gives {3, -1, 7}. A
// non-numeric piece throws, and "" gives an empty vector.
std::vector<int32_t> ints_of(const std::string& token) {
    std::vector<int32_t> v;
    std::istringstream in(token);
    for (std::string t; std::getline(in, t, ',');) v.push_back(std::stoi(t));
    return v;
}

// Storage that must outlive one call: strings, arrays, records.
struct CallData {
    // Each block is its own vector, and moving a vector keeps its buffer. Pointers already placed
    // in a frame therefore stay valid as more blocks are added.
    std::vector<std::vector<uint8_t>> blocks;
    // Allocates n + 1 bytes of fill. Even block(0), used for the empty string, therefore yields a
    // real address.
    uint8_t* block(size_t n, uint8_t fill = velta::test::kMarker) {
        blocks.emplace_back(n + 1, fill);
        return blocks.back().data();
    }
};

// memcpy stores the four bytes without assuming the frame offset is aligned.
void put32(uint8_t* at, int32_t v) { memcpy(at, &v, 4); }
// Writes a whole velta::ArrayRef, data pointer and range, into the frame slot.
void put_ref(uint8_t* at, uint8_t* data, Range r) {
    ArrayRef ref{data, r};
    memcpy(at, &ref, sizeof ref);
}

// The range a callee must replace with its own: well formed but wrong.
constexpr Range kForeignRange{7, 15, 9, 1};

// Declared ahead because fill_frame needs it for 'T' parameters while build_table itself calls
// call, which is defined further down.
bool build_table(const std::string& token, CallData& data, uint8_t** table, std::string* error);

// Fills the frame from the case's arguments; false with a message when the
// arguments do not fit the export.
bool fill_frame(const Export& e, const std::vector<std::string>& args, uint8_t* frame, CallData& data,
                std::string* error) {
    size_t next = 0;
    auto arg = [&]() -> const std::string& {
        static const std::string none;
        return next < args.size() ? args[next++] : none;
    };
    for (const std::string& p : words(e.params)) {
        char kind = p[0];
        // The offset is hex. Example: "F38" places an array reference at frame + 0x38.
        uint8_t* at = frame + std::stoi(p.substr(1), nullptr, 16);
        switch (kind) {
        case 'I': put32(at, std::stoi(arg())); break;
        // Only the low byte of the parsed value is stored.
        case 'B': *at = static_cast<uint8_t>(std::stoi(arg())); break;
        // Consumes no argument.
        case 'N': put32(at, 0); break;
        // Case lines are split on blanks, so '~' stands for one. Example: "a~b" becomes "a b" with
        // range 1 to 3 and length 3. No terminator is written; the byte after the text is the
        // block's fill.
        case 'F': {
            std::string s = arg();
            for (char& ch : s) {
                if (ch == '~') ch = ' ';
            }
            uint8_t* d = data.block(s.size());
            memcpy(d, s.data(), s.size());
            int32_t n = static_cast<int32_t>(s.size());
            put_ref(at, d, Range{1, n, n, 1});
            break;
        }
        // Null range 1 to 0 of length 0, with a one-byte block as data.
        case 'Z': put_ref(at, data.block(0), Range{1, 0, 0, 1}); break;
        // Elements are stored as raw INTEGERs. The range is kForeignRange, whose length 9 matches
        // the nine alpha values the callee expects to re-range.
        case 'A': {
            std::vector<int32_t> v = ints_of(arg());
            uint8_t* d = data.block(v.size() * 4);
            memcpy(d, v.data(), v.size() * 4);
            put_ref(at, d, kForeignRange);
            break;
        }
        // The table comes from the library's own log_table export, so a 'T' case depends on that
        // export too. Its error message passes through unchanged.
        case 'T': {
            uint8_t* table = nullptr;
            if (!build_table(arg(), data, &table, error)) return false;
            put_ref(at, table, kForeignRange);
            break;
        }
        // Exactly eight values, stored at the offsets of kAdder's first eight fields. The byte
        // fields keep only their low byte.
        case 'R': {
            std::vector<int32_t> v = ints_of(arg());
            if (v.size() != 8) {
                *error = "adder-stage record argument of " + std::to_string(v.size()) + " fields";
                return false;
            }
            uint8_t* r = data.block(32);
            r[0] = static_cast<uint8_t>(v[0]);
            put32(r + 4, v[1]);
            put32(r + 8, v[2]);
            put32(r + 12, v[3]);
            r[16] = static_cast<uint8_t>(v[4]);
            r[17] = static_cast<uint8_t>(v[5]);
            put32(r + 20, v[6]);
            r[24] = static_cast<uint8_t>(v[7]);
            // The record's address is written into a 4-byte frame slot.
            put32(at, static_cast<int32_t>(reinterpret_cast<uintptr_t>(r)));
            break;
        }
        // A 264-byte block of fill, passed by address without consuming an argument.
        case 'P': put32(at, static_cast<int32_t>(reinterpret_cast<uintptr_t>(data.block(264)))); break;
        // The bit text becomes one byte per element via parse_std_ulogic. It is passed with range
        // left 0, right 2, length 3.
        case 'V': {
            std::vector<uint8_t> bytes = velta::test::parse_std_ulogic(arg());
            uint8_t* d = data.block(bytes.size());
            memcpy(d, bytes.data(), bytes.size());
            put_ref(at, d, Range{0, 2, 3, 1});
            break;
        }
        default: *error = "unknown parameter kind " + p; return false;
        }
    }
    // Catches surplus arguments. Arguments left unread mean the case line and the params string
    // disagree.
    if (next != args.size()) {
        *error = std::to_string(args.size()) + " arguments for " + std::to_string(next) + " parameters";
        return false;
    }
    return true;
}

// Returns null when the library lacks the symbol. check uses that to skip tests whose exports are
// not built.
void* symbol(const Export& e) { return dlsym(g_library, export_name(e).c_str()); }

// Calls the export on a frame and turns its result into the tokens the VHDL
// prints.
Outcome call(const Export& e, uint8_t* frame, std::vector<std::string>* tokens) {
    // Not checked for null here. check has already skipped when a tested role's symbol is missing,
    // and build_table checks log_table itself.
    void* fn = symbol(e);
    uint8_t* area = g_image + package_area(e.package);
    // Three views of the same symbol, chosen by the result letter. The byte view widens the return
    // byte to int32 so BOOLEAN and enumeration results print as numbers.
    auto as_int = [&](uint8_t* f) {
        return reinterpret_cast<int32_t (*)(void*, void*, uint8_t*)>(fn)(g_image, area, f);
    };
    auto as_byte = [&](uint8_t* f) {
        return static_cast<int32_t>(reinterpret_cast<uint8_t (*)(void*, void*, uint8_t*)>(fn)(g_image, area, f));
    };
    auto as_block = [&](uint8_t* f) { return reinterpret_cast<Fn>(fn)(g_image, area, f); };
    Outcome out;
    const std::string& r = e.result;
    // Scalar results give one token, which compares directly with the bench's single value token.
    if (r == "i" || r == "b") {
        out = r == "i" ? velta::test::call_integer(as_int, frame) : velta::test::call_integer(as_byte, frame);
        *tokens = {out.value};
        return out;
    }
    // call_array describes the vector as "<left> <right> <length> downto <elements>". Only an
    // exact 2 0 3 downto range passes the elements through. Example: "2 0 3 downto 101" gives
    // {"101"}, and any other range produces a "range:" token that cannot match.
    if (r == "v") {
        out = velta::test::call_array(as_block, frame);
        // "<left> <right> <length> downto <elements>": the vector must be (2 downto 0).
        std::vector<std::string> w = words(out.value);
        if (w.size() == 5 && w[0] == "2" && w[1] == "0" && w[2] == "3" && w[3] == "downto") {
            *tokens = {w[4]};
        } else {
            *tokens = {"range:" + out.value};
        }
        return out;
    }
    // Records and arrays: r<size> or a<size>:<left>:<right>.
    std::vector<int32_t> shape = ints_of(r.substr(1, r.find(':') == std::string::npos ? std::string::npos
                                                                                         : r.find(':') - 1));
    uint32_t size = static_cast<uint32_t>(shape.at(0));
    out = velta::test::call_record(as_block, frame, size);
    tokens->clear();
    size_t at = 0;
    // Walks the layout like the callee's record. Example: after a byte at 0, at is 1 and the next
    // INTEGER aligns to (1 + 3) & ~3 = 4. A field past the returned bytes prints 0 or "", so the
    // token count always equals the layout length.
    for (char field : e.layout) {
        if (field == 'i') {
            at = (at + 3) & ~size_t{3};
            int32_t v = 0;
            if (at + 4 <= out.record.size()) memcpy(&v, out.record.data() + at, 4);
            tokens->push_back(std::to_string(v));
            at += 4;
        } else {
            // Bytes print as unsigned decimal.
            tokens->push_back(at < out.record.size() ? std::to_string(out.record[at]) : "");
            at += 1;
        }
    }
    // The callee must leave the array's own range at frame + 0x2c. Example: a52:0:12 expects left
    // 0, right 12, length 13, direction 1. A difference appends a token, so the count no longer
    // matches and compare_case shows the whole result.
    if (r[0] == 'a') {
        size_t first = r.find(':'), second = r.find(':', first + 1);
        int32_t left = std::stoi(r.substr(first + 1, second - first - 1));
        int32_t right = std::stoi(r.substr(second + 1));
        Range range;
        memcpy(&range, frame + 0x2c, sizeof range);
        if (range.left != left || range.right != right || range.length != right - left + 1 || range.dir != 1) {
            tokens->push_back("range " + std::to_string(range.left) + " " + std::to_string(range.right) + " " +
                              std::to_string(range.length) + " " + std::to_string(range.dir));
        }
    }
    return out;
}

// An iteration table made by the library's table function from
// "w,fw,n,alpha...".
bool build_table(const std::string& token, CallData& data, uint8_t** table, std::string* error) {
    // Three sizing integers followed by nine alphas, twelve values in all.
    std::vector<int32_t> v = ints_of(token);
    const Export* e = find_export("log_table");
    if (v.size() != 12 || !symbol(*e)) {
        *error = "cannot build the iteration table " + token;
        return false;
    }
    // A fresh frame of marker bytes laid out as log_table's "I3c I40 I44 A48".
    std::vector<uint8_t> frame(4096, velta::test::kMarker);
    uint8_t* alpha = data.block(36);
    memcpy(alpha, v.data() + 3, 36);
    put32(frame.data() + 0x3c, v[0]);
    put32(frame.data() + 0x40, v[1]);
    put32(frame.data() + 0x44, v[2]);
    // Here the alphas get their correct range 0 to 8 with length 9, not kForeignRange.
    put_ref(frame.data() + 0x48, alpha, Range{0, 8, 9, 1});
    std::vector<std::string> tokens;
    // The decoded tokens are not needed here. Only the raw record bytes are kept.
    Outcome out = call(*e, frame.data(), &tokens);
    // Accepts only the full 640-byte table that log_table's a640 result promises.
    if (out.fatal || out.record.size() != 640) {
        *error = "the table function failed for " + token;
        return false;
    }
    *table = data.block(640);
    memcpy(*table, out.record.data(), 640);
    return true;
}

// ---------------------------------------------------------------------------
// Comparison.

// Texts of the pieces the VHDL knows by length only, as the library gave
// them first.
std::map<std::string, std::string>& learned() {
    // Shared by every case of every test in the process, so the first case that meets an id fixes
    // its text for all later ones.
    static std::map<std::string, std::string> texts;
    return texts;
}

// Only carriage returns are escaped, since the reports contain them as {RET} pieces.
std::string printable(const std::string& s) {
    std::string r;
    for (char c : s) r += c == '\r' ? std::string("\\r") : std::string(1, c);
    return r;
}

// "" when the text fits the encoded report, else what does not.
std::string match_report(const std::string& encoded, const std::string& text) {
    size_t pos = 0;
    for (size_t i = 0; i < encoded.size();) {
        if (encoded[i] != '{') {
            if (pos >= text.size() || text[pos] != encoded[i]) return "differs at character " + std::to_string(pos);
            ++pos;
            ++i;
            continue;
        }
        size_t close = encoded.find('}', i);
        std::string piece = encoded.substr(i + 1, close - i - 1);
        i = close + 1;
        // A carriage return is matched here as its own piece.
        if (piece == "RET") {
            if (pos >= text.size() || text[pos] != '\r') return "no carriage return at " + std::to_string(pos);
            ++pos;
            continue;
        }
        size_t c1 = piece.find(':');
        size_t c2 = piece.find(':', c1 + 1);
        std::string id = piece.substr(0, c1);
        // The length is the number between the first and second colons, or the rest of the piece
        // when there is no word.
        size_t length = std::stoul(piece.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
        if (pos + length > text.size()) return "too short for text " + id;
        std::string got = text.substr(pos, length);
        // emplace inserts only a new id, and fresh tells whether this call learned it.
        auto [it, fresh] = learned().emplace(id, got);
        if (!fresh && it->second != got) {
            return "text " + id + " is \"" + printable(got) + "\" here but \"" + printable(it->second) + "\" before";
        }
        // The optional third part must appear somewhere inside the learned text.
        if (c2 != std::string::npos) {
            std::string word = piece.substr(c2 + 1);
            if (got.find(word) == std::string::npos) return "text " + id + " does not name " + word;
        }
        pos += length;
    }
    // Text left after the encoding is used up counts as a difference.
    if (pos != text.size()) return "longer by " + std::to_string(text.size() - pos) + " characters";
    return "";
}

// Cases left out because the library is known to differ there (each
// recorded with its reasoning in the mismatch notes): role, then the exact
// argument text.
const std::set<std::pair<std::string, std::string>> kKnownMismatches = {};

// Joins with single blanks. This gives the form in which kKnownMismatches holds a case's argument
// text.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& w : v) s += (s.empty() ? "" : " ") + w;
    return s;
}

// "" when the library gives what the case says, else the differences.
std::string compare_case(const Case& c) {
    // An unknown role is reported as a difference of this case, not as an assert.
    const Export* e = find_export(c.role);
    if (!e) return "no export for role " + c.role;
    // A fresh marker-filled frame per case, so nothing carries over between cases except the
    // learned texts.
    std::vector<uint8_t> frame(4096, velta::test::kMarker);
    // Declared here so every string, array and record block outlives the call below.
    CallData data;
    std::string error;
    if (!fill_frame(*e, c.args, frame.data(), data, &error)) return error;
    std::vector<std::string> got;
    Outcome out = call(*e, frame.data(), &got);
    // A fatal stop ends the comparison, because no result or report list can be trusted after it.
    if (out.fatal) return "stopped: " + out.fatal_message;
    std::string diff = out.stack_error;
    // A different token count prints the whole result. Otherwise each field is compared, with '?'
    // accepting any value.
    if (got.size() != c.value.size()) {
        diff += "gave " + join(got) + "; ";
    } else {
        for (size_t i = 0; i < got.size(); ++i) {
            if (c.value[i] != "?" && c.value[i] != got[i]) {
                diff += "field " + std::to_string(i) + " is " + got[i] + " not " + c.value[i] + "; ";
            }
        }
    }
    // Reports are paired in order up to the shorter list. The remainder of either list is then
    // reported as missing or extra.
    size_t n = std::min(out.reports.size(), c.reports.size());
    for (size_t i = 0; i < n; ++i) {
        const Report& seen = out.reports[i];
        const ExpectedReport& want = c.reports[i];
        std::string m = match_report(want.encoded, seen.text);
        if (seen.severity != want.severity || !m.empty()) {
            diff += "report " + std::to_string(i) + " (severity " + std::to_string(seen.severity) + ") \"" +
                    printable(seen.text) + "\" for " + std::to_string(want.severity) + " " + want.encoded + ": " +
                    m + "; ";
        }
    }
    for (size_t i = n; i < c.reports.size(); ++i) {
        diff += "missing report " + std::to_string(c.reports[i].severity) + " " + c.reports[i].encoded + "; ";
    }
    for (size_t i = n; i < out.reports.size(); ++i) {
        diff += "extra report " + std::to_string(out.reports[i].severity) + " \"" + printable(out.reports[i].text) +
                "\"; ";
    }
    return diff;
}

// Every test shares the loaded library, the image and the oracle through file-scope globals and
// statics.
class Vhdl2Oracle : public ::testing::Test {
protected:
    // Runs once before the suite. Without the simulator it leaves both globals null, and every
    // check skips before asserting on them.
    static void SetUpTestSuite() {
        if (!velta::test::vhdl_simulator_available()) return;
        g_library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        // Kept in a function-local static so the pointer stored in g_image stays valid for the
        // whole run.
        static std::vector<uint8_t> image = velta::test::subprogram_image(kSnapshot);
        g_image = image.empty() ? nullptr : image.data();
    }

    // Compares every case of the given roles. Skips when an export is not
    // built yet.
    void check(const std::set<std::string>& roles) {
        // The order matters: skip without the simulator, then require the library and image, then
        // run the benches, then skip when any export is absent. A partial build therefore skips
        // rather than fails.
        if (!velta::test::vhdl_simulator_available()) GTEST_SKIP() << "the reference VHDL simulator is not installed";
        ASSERT_NE(g_library, nullptr) << dlerror();
        ASSERT_NE(g_image, nullptr) << "the design image of fkern_a is missing";
        const Oracle& o = oracle();
        ASSERT_TRUE(o.error.empty()) << o.error;
        std::string missing;
        for (const auto& role : roles) {
            const Export* e = find_export(role);
            ASSERT_NE(e, nullptr) << role;
            if (!symbol(*e)) missing += " " + export_name(*e);
        }
        if (!missing.empty()) GTEST_SKIP() << "not exported yet:" << missing;
        size_t compared = 0, failed = 0;
        std::map<std::string, size_t> per_role;
        for (const Case& c : o.cases) {
            if (!roles.count(c.role)) continue;
            // Counted before the known-mismatch filter, so a role whose cases are all excluded
            // still counts as covered by the benches.
            ++per_role[c.role];
            if (kKnownMismatches.count({c.role, join(c.args)})) continue;
            ++compared;
            std::string diff = compare_case(c);
            // Only the first 25 differing cases are printed in full. The count below still covers
            // all of them.
            if (!diff.empty() && ++failed <= 25) ADD_FAILURE() << c.line << "\n  " << diff;
        }
        // per_role[role] inserts 0 for a role with no case, which fails this expectation.
        for (const auto& role : roles) EXPECT_GT(per_role[role], 0u) << "the benches have no case of " << role;
        EXPECT_EQ(failed, 0u) << failed << " of " << compared << " cases differ";
    }
};

// Each test passes one section of the export table to check. A role missing from the table fails
// the ASSERT_NE inside check.
TEST_F(Vhdl2Oracle, FamilyTestsAndMultiplierGenerator) {
    check({"generation", "second_group", "six_names", "mult_gen"});
}

TEST_F(Vhdl2Oracle, SharedFunctions) {
    check({"bias", "bits", "max", "min", "code_vector", "const_two", "flag_count", "op_code", "delay_rule",
           "mode_code", "adder_stage", "positive", "adder_class", "const_one_a", "const_one_b", "is_single",
           "is_double", "identity"});
}

TEST_F(Vhdl2Oracle, SizingConversionsAndMultiplierLatency) {
    check({"shift_bits", "levels_x", "levels_y", "half_levels", "two_distance", "normaliser", "shifter",
           "float_to_fixed", "fixed_to_float", "float_to_float", "mult_kind", "mult_latency"});
}

TEST_F(Vhdl2Oracle, ReciprocalAndReciprocalSquareRoot) {
    check({"recip_k", "recip_m", "m_width", "delay_adjust", "alignment", "add_width", "estimate", "table_stage",
           "msbs_width", "est_width", "sqrt_widths", "sqrt_chain", "correction", "refinement", "postprocessing",
           "output_stage", "recip_total"});
}

TEST_F(Vhdl2Oracle, Multiply) {
    check({"structure", "xmult_type", "usage_flag", "mult_config", "mult_class", "multiply", "multiply_record"});
}

TEST_F(Vhdl2Oracle, LogarithmSizing) {
    check({"log_iterations", "log_alphas", "log_e", "log_g", "log_s", "ln2_adjust", "ln2_width", "log_sub",
           "log_sum3", "log_w1", "log_w2", "sq_in_guard", "log_w3", "log_fw_s", "hp_sq_out_guard", "log_w4",
           "log_w4b", "log_2s_fw", "log_w4_fw_s", "log_g2n", "log_stage0", "log_stage1", "log_stage4", "log_stage5",
           "log_stage6", "log_g2", "log_stage_widths", "az_guard", "log_table"});
}

TEST_F(Vhdl2Oracle, LogarithmLatency) {
    check({"log_big", "log_spare", "log_goal", "fabric_adder", "adder_latency", "log_one_a", "log_one_b",
           "log_iteration", "log_later_iteration", "log_rr", "log_sq", "adder_latency_plus", "shift_levels",
           "log_fa", "adder_latency_zero", "log_one_c", "log_latency"});
}

TEST_F(Vhdl2Oracle, Exponential) {
    check({"exp_consts_of", "exp_consts_single", "exp_consts_double", "exp_consts", "exp_widths", "exp_table_stage",
           "e2a_delay", "exp_zm1_delay", "exp_adder", "exp_stages", "exp_latency"});
}

TEST_F(Vhdl2Oracle, FusedMultiplyAddAndAccumulator) {
    check({"fma_delay", "fma_adder_stage", "greater_one", "fma_slices", "fma_class", "fma_adder", "fma_diff",
           "fma_twice", "fma_multiplier", "fma_adder_b", "fma_latency", "acc_segments", "acc_stages",
           "acc_latency"});
}

// dispatch and full_latency take the same 37-argument frame built from dispatcher_params.
TEST_F(Vhdl2Oracle, AddSubtractDispatcherAndFullLatency) {
    check({"slice_adder", "addsub", "fw_plus_four_a", "fw_plus_four_b", "mode2_adder", "dispatch", "flow_adjust",
           "full_latency"});
}

TEST_F(Vhdl2Oracle, FormatChecks) {
    check({"min_exponent", "exp_test", "conv_check", "float_check", "fixed_check"});
}

// The checker takes one string and 67 INTEGERs and returns a record of 66 INTEGERs, compared field
// by field.
TEST_F(Vhdl2Oracle, GenericChecker) { check({"checker"}); }

}  // namespace
