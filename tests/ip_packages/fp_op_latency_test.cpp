// The add/subtract latency with its slice-adder test, the mode-2 adder
// record, the fraction-width-plus-four functions, the flow-mode adjustment,
// the latency dispatcher and the full latency in the built library, through
// their frames. Values the rules compute in place are worked out here from
// the rules; where the dispatcher hands an operation to another latency
// function, its result is compared with that function called directly with
// the arguments the dispatcher must pass (each case chosen so that a wrong
// argument changes the value).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ip_packages/fp_config_values.h"
#include "ip_packages/fp_exp.h"
#include "ip_packages/fp_fma.h"
#include "ip_packages/fp_log.h"
#include "ip_packages/fp_multiply.h"
#include "ip_packages/fp_op_latency.h"
#include "ip_packages/fp_recip.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {
namespace {

namespace fc = velta::ip::fp_config;

constexpr uint32_t kArea = layout::packages::fp_config;

const Sub kSliceAdder{kFpConfig, 196, 195};
const Sub kAddSubLatency{kFpConfig, 197, 196};
const Sub kFwPlusFour{kFpConfig, 205, 204};
const Sub kFwPlusFourB{kFpConfig, 206, 205};
const Sub kMode2Adder{kFpConfig, 207, 206};
const Sub kDispatch{kFpConfig, 208, 207};
const Sub kFlowAdjustment{kFpConfig, 209, 208};
const Sub kFullLatency{kFpConfig, 210, 209};
// The latency functions the dispatcher calls.
const Sub kRecipLatency{kFpConfig, 149, 148};
const Sub kLogLatency{kFpConfig, 195, 194};
const Sub kMultiplyLatency{kFpConfig, 203, 202};
const Sub kExpLatency{kFpConfig, 229, 227};
const Sub kFmaLatency{kFpConfig, 245, 243};
const Sub kAccLatency{kFpConfig, 247, 245};

// Families of generation 1 (first root group), 2 (second group) and 0.
const char* const kGen1 = "rovalta";
const char* const kGen2 = "moravel";
const char* const kGen0 = "dunmar";

int32_t as_int(const Outcome& out) { return out.value.empty() ? INT_MIN : std::stoi(out.value); }

// ---- Slice-adder test and add/subtract latency --------------------------------------------

Outcome addsub(const Sub& s, const char* family, int32_t u, int32_t w, int32_t fw) {
    auto f = frame_of<fc::AddSubFrame>();
    Str fam(family);
    f.family = fam.ref();
    f.u = u;
    f.w = w;
    f.fw = fw;
    return &s == &kSliceAdder ? call_boolean(s, kArea, f) : call_integer(s, kArea, f);
}

TEST(FpAddSubLatency, SliceAdderTest) {
    struct Case {
        const char* family;
        int32_t u, w, fw;
        bool want;
    };
    const Case kCases[] = {
        {kGen1, 1, 32, 24, true},  {kGen2, 3, 32, 24, true},   {kGen0, 1, 32, 24, false},
        {"generic", 2, 32, 24, false}, {kGen1, 0, 32, 24, false}, {kGen1, -1, 32, 24, false},
        {kGen1, 1, 64, 53, false}, {kGen1, 1, 32, 23, false},  {kGen2, 1, 31, 24, false},
    };
    for (const Case& c : kCases) {
        Outcome out = addsub(kSliceAdder, c.family, c.u, c.w, c.fw);
        EXPECT_EQ(out.value, c.want ? "true" : "false") << c.family << " " << c.u << " " << c.w << " " << c.fw;
        EXPECT_EQ(trouble(out), "");
    }
    // The family is looked at only when the format and usage level hold: a
    // name too long for the family tree stops the run only then.
    const char* kTooLong = "a-family-name-of-more-than-twenty-characters";
    EXPECT_EQ(trouble(addsub(kSliceAdder, kTooLong, 1, 64, 53)), "");
    EXPECT_EQ(trouble(addsub(kSliceAdder, kTooLong, 0, 32, 24)), "");
    EXPECT_TRUE(addsub(kSliceAdder, kTooLong, 1, 32, 24).fatal);
}

// Worked from the rules with the adder-stage record's constant (special
// false): single precision with u = 0 gives levels 2, class 2, first stages
// 3, delay 2: 2 + 2 + 2 + 3 + 2 + 1 = 12; double precision with u > 0 gives a
// slice-based adder stage (delay 3, normaliser with c = 1: first stages 4)
// and class 3: 2 + 2 + 3 + 4 + 3 + 1 = 15; (16, 11) with u = 0: levels 1,
// class 1, first stages 2, delay 1: 8.
TEST(FpAddSubLatency, Latency) {
    struct Case {
        const char* family;
        int32_t u, w, fw, want;
    };
    const Case kCases[] = {
        {kGen1, 1, 32, 24, 12},  // the slice adder
        {kGen2, 2, 32, 24, 12},  // the slice adder
        {kGen0, 0, 32, 24, 12},  {kGen0, 1, 32, 24, 12},  // u counts only for double precision
        {kGen0, 2, 32, 24, 12},  {kGen1, 0, 64, 53, 12},  {kGen0, 2, 64, 53, 15},
        {kGen0, 1, 64, 53, 15},  {kGen2, 3, 64, 53, 15},  {kGen0, 0, 16, 11, 8},
    };
    for (const Case& c : kCases) {
        Outcome out = addsub(kAddSubLatency, c.family, c.u, c.w, c.fw);
        EXPECT_EQ(out.value, std::to_string(c.want)) << c.family << " " << c.u << " " << c.w << " " << c.fw;
        EXPECT_EQ(trouble(out), "");
    }
}

// ---- Mode-2 adder record ----------------------------------------------------------------------

struct Mode2Case {
    int32_t u, c1, c2, w, fw;
    // Words 0 to 11, 15, 17, 18 as the builder writes them.
    std::vector<std::pair<int, int32_t>> words;
};

TEST(FpAddSubLatency, Mode2AdderRecord) {
    // n = fw, or w with a conversion flag; N = shifter(n, n + 2, n + 2, 2),
    // S = normaliser(n + 1, 2); latency = max(S.first + 2, N.levels + 3) + 3.
    const Mode2Case kCases[] = {
        // n = 24: N.levels 2, S = (3, 1, 1, 2), latency max(5, 5) + 3 = 8.
        {0, 0, 0, 32, 24, {{0, 24}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 5}, {6, 4}, {7, 5}, {8, 2}, {9, 5},
                           {10, 4}, {11, 5}, {15, 6}, {17, 7}, {18, 8}}},
        // c1: n = w = 32: S = normaliser(33, 2) = (3, 2, 1, 2).
        {0, 1, 0, 32, 24, {{0, 32}, {1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 5}, {6, 4}, {7, 5}, {8, 2}, {9, 5},
                           {10, 4}, {11, 5}, {15, 6}, {17, 7}, {18, 8}}},
        // n = 15: the shifter needs bits(16) = 5, the normaliser bits(15) = 4:
        // N.levels 2 (word 5 = 5), S = (2, 2, 1, 2) (word 7 = 4); the maximum is word 5.
        {2, 0, 0, 20, 15, {{0, 15}, {1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 5}, {6, 4}, {7, 4}, {8, 2}, {9, 4},
                           {10, 4}, {11, 5}, {15, 6}, {17, 7}, {18, 8}}},
        // c2: n = w = 63: N.levels 3 (bits(64) = 7), S = (3, 2, 1, 2): latency 6 + 3 = 9.
        {0, 0, 1, 63, 53, {{0, 63}, {1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 6}, {6, 5}, {7, 5}, {8, 2}, {9, 5},
                           {10, 4}, {11, 6}, {15, 7}, {17, 8}, {18, 9}}},
    };
    for (const Mode2Case& c : kCases) {
        auto f = frame_of<fc::Mode2AdderFrame>();
        Str fam(kGen0);
        f.family = fam.ref();
        f.u = c.u;
        f.g1 = f.g2 = 7;  // not read
        f.c1 = c.c1;
        f.c2 = c.c2;
        f.w = c.w;
        f.fw = c.fw;
        Outcome out = call_record(kMode2Adder, kArea, f, sizeof(fc::Mode2Adder));
        ASSERT_EQ(trouble(out), "");
        const auto m = record_of<fc::Mode2Adder>(out);
        // Every word the builder does not write keeps the constant's value.
        std::vector<int32_t> want(20, fc::kMode2InitialWord);
        for (auto [word, value] : c.words) want[word] = value;
        EXPECT_EQ(std::vector<int32_t>(m.word, m.word + 20), want) << "n of " << c.w << ", " << c.fw;
        EXPECT_EQ(m.tail[0], fc::kMode2InitialWord);
        EXPECT_EQ(m.tail[1], fc::kMode2InitialWord);
        // Words 20 to 27: the adder-stage record with p1 = 0, p2 = 0, p3 = 2:
        // fabric (p2 is not 1), so delay 1; dsp when u is not 0.
        EXPECT_EQ(m.adder.fabric, 1);
        EXPECT_EQ(m.adder.delay, 1);
        EXPECT_EQ(m.adder.dsp, c.u != 0 ? 1 : 0);
        EXPECT_EQ(m.adder.dsp_code, c.u != 0 ? 1 : 2);
        EXPECT_EQ(m.adder.width_class, c.u != 0 || c.fw >= 18 ? 2 : 1);
    }
}

TEST(FpAddSubLatency, FractionWidthPlusFourAndFlowAdjustment) {
    for (const Sub* s : {&kFwPlusFour, &kFwPlusFourB}) {
        for (auto [fw, want] : {std::pair{24, 28}, {53, 57}, {-4, 0}, {0, 4}}) {
            auto f = frame_of<IntegersFrame<2>>();  // x is not read: it stays a marker
            f.p[1] = fw;
            Outcome out = call_integer(*s, kArea, f);
            EXPECT_EQ(out.value, std::to_string(want)) << s->name() << " " << fw;
            EXPECT_EQ(trouble(out), "");
        }
    }
    for (auto [mode, want] : {std::pair{1, 1}, {2, 3}, {3, 0}, {4, 1}, {0, 0}, {5, 0}, {-1, 0}}) {
        auto f = frame_of<IntegersFrame<1>>();
        f.p[0] = mode;
        Outcome out = call_integer(kFlowAdjustment, kArea, f);
        EXPECT_EQ(out.value, std::to_string(want)) << "flow mode " << mode;
        EXPECT_EQ(trouble(out), "");
    }
}

// ---- Dispatcher and full latency ----------------------------------------------------------------

// An operator configuration in the dispatcher's frame order.
struct Operator {
    const char* family = kGen0;
    std::vector<int> flags = {1};   // the flags set to 1
    std::string code;               // the operation-code vector; empty: the one the flags give
    int32_t w1 = 32, fw1 = 24, rw = 32, rfw = 24;
    int32_t mode = 1, u = 0, exp_select = 0;
    int32_t acc_1 = 0, acc_2 = 0, acc_3 = 0;  // acc_param_1 (accumulator MSB), _2 (input MSB), _3 (LSB)
    int32_t flow_mode = 1;
    int32_t requested = 1000;
};

// The vector of the operation number of the first flag set, in the flag
// order of the operation code (the code test covers it).
std::string code_of(const std::vector<int>& flags) {
    const std::pair<int, int> kOrder[] = {{1, 0},   {2, 1},   {3, 2},   {4, 3},   {6, 4},   {8, 5},
                                          {7, 6},   {5, 7},   {9, 15},  {10, 23}, {11, 31}, {12, 39},
                                          {13, 47}, {14, 55}, {15, 8},  {16, 9},  {17, 63}, {18, 63}};
    for (auto [flag, number] : kOrder) {
        for (int k : flags) {
            if (k == flag) return fc::kOpcodeValues[number % 8];
        }
    }
    return fc::kOpcodeValues[0];
}

struct Called {
    Outcome out;
    Range opcode_range{};  // what the frame holds at 0x44 after the call
};

Called dispatch(const Sub& s, const Operator& o) {
    auto f = frame_of<fc::DispatchFrame>();
    Str fam(o.family);
    Vec code = upto(o.code.empty() ? code_of(o.flags) : o.code, 0);  // any range: the callee writes its own
    f.family = fam.ref();
    f.opcode = code.ref();
    f.operand1_width = o.w1;
    f.operand1_fraction_width = o.fw1;
    f.operand2_width = f.operand2_fraction_width = f.operand3_width = f.operand3_fraction_width = -77;
    f.result_width = o.rw;
    f.result_fraction_width = o.rfw;
    f.implementation_mode = o.mode;
    f.usage_level = o.u;
    f.exp_select = o.exp_select;
    f.spare_word = -77;
    f.acc_param_2 = o.acc_2;
    f.acc_param_1 = o.acc_1;
    f.acc_param_3 = o.acc_3;
    f.flow_mode = o.flow_mode;
    for (int32_t& flag : f.flag) flag = 0;
    for (int k : o.flags) f.flag[k - 1] = 1;
    f.requested_latency = o.requested;
    Called c{call_integer(s, kArea, f), f.opcode.range};
    return c;
}

// The datapath latency lat of o: the dispatcher's result with requested
// latency 1000.
int32_t lat_of(Operator o) {
    o.requested = 1000;
    return as_int(dispatch(kDispatch, o).out);
}

// Direct calls of the other latency functions, with the arguments the
// dispatcher passes for o.
Outcome direct(const Sub& s, const Operator& o, int32_t op = 0) {
    Str fam(o.family);
    Outcome out;
    if (&s == &kMultiplyLatency) {
        auto f = frame_of<fc::MultiplyLatencyFrame>();
        f.w = o.rw, f.fw = o.rfw, f.family = fam.ref(), f.a = o.mode, f.u = o.u;
        out = call_integer(s, kArea, f);
    } else if (&s == &kRecipLatency) {
        auto f = frame_of<fc::RecipFrame>();
        f.family = fam.ref(), f.u = o.u, f.w = o.w1, f.fw = o.fw1, f.op = op;
        out = call_integer(s, kArea, f);
    } else if (&s == &kExpLatency) {
        auto f = frame_of<fc::ExpLatencyFrame>();
        f.family = fam.ref(), f.l = o.u, f.x = o.exp_select, f.w = o.w1, f.fw = o.fw1;
        out = call_integer(s, kArea, f);
    } else if (&s == &kAccLatency) {
        auto f = frame_of<fc::AccLatencyFrame>();
        f.a = {fam.ref(), o.u, o.mode, o.w1, o.fw1, o.acc_1, o.acc_2, o.acc_3, o.rw, o.rfw};
        out = call_integer(s, kArea, f);
    } else {  // the logarithm and the fused multiply-add: (family, L, w, fw)
        auto f = frame_of<fc::UsageFormatFrame>();
        f.family = fam.ref(), f.l = o.u, f.w = o.w1, f.fw = o.fw1;
        out = call_integer(s, kArea, f);
    }
    return out;
}

Operator with(Operator o, const std::function<void(Operator&)>& edit) {
    edit(o);
    return o;
}

// Each branch of the dispatcher, with the datapath latency worked out from
// the rules.
TEST(FpLatencyDispatch, DatapathLatencyOfEachBranch) {
    struct Case {
        const char* what;
        Operator o;
        int32_t want;
    };
    const Operator base;
    const Case kCases[] = {
        // D0, D1: add/subtract in mode 1, the reduction by the operand format.
        {"add, single, u 0", base, 12},
        {"subtract, double, u 2: 15 - 1", with(base, [](Operator& o) {
             o.flags = {2};
             o.w1 = o.rw = 64;
             o.fw1 = o.rfw = 53;
             o.u = 2;
         }), 14},
        {"add, single, u 2, generation 1: the slice adder, 12 - 1", with(base, [](Operator& o) {
             o.family = kGen1;
             o.u = 2;
         }), 11},
        {"add, single, u 2, generation 0: no reduction", with(base, [](Operator& o) { o.u = 2; }), 12},
        {"add, single, u 1, generation 1: no reduction", with(base, [](Operator& o) {
             o.family = kGen1;
             o.u = 1;
         }), 12},
        {"add, double operand, single result, u 2: the result's latency, the operand's reduction",
         with(base, [](Operator& o) {
             o.w1 = 64;
             o.fw1 = 53;
             o.u = 2;
         }), 11},
        {"add, mode 2: the mode-2 record of the operand format", with(base, [](Operator& o) {
             o.mode = 2;
             o.w1 = 63;
             o.fw1 = 53;
         }), 8},
        {"add, mode 2, flag 7: n is the operand width 63", with(base, [](Operator& o) {
             o.flags = {1, 7};
             o.mode = 2;
             o.w1 = 63;
             o.fw1 = 53;
         }), 9},
        {"subtract, mode 2, flag 8", with(base, [](Operator& o) {
             o.flags = {2, 8};
             o.mode = 2;
             o.w1 = 63;
             o.fw1 = 53;
         }), 9},
        {"add, mode 3: lat keeps INTEGER'LEFT", with(base, [](Operator& o) { o.mode = 3; }), INT_MIN},
        {"code V0 without flags 1, 2, 15, 16", with(base, [](Operator& o) { o.flags = {}; }), 0},
        // D3 (flag 4) and flag 5 in D4: the result fraction width + 4.
        {"flag 4", with(base, [](Operator& o) {
             o.flags = {4};
             o.rfw = 20;
         }), 24},
        {"flag 5", with(base, [](Operator& o) { o.flags = {5}; }), 28},
        // D4: float to float, 2 when the result has at least the fraction and
        // exponent bits of the operand.
        {"single to double", with(base, [](Operator& o) {
             o.flags = {9};
             o.rw = 64;
             o.rfw = 53;
         }), 2},
        {"double to single", with(base, [](Operator& o) {
             o.flags = {9};
             o.w1 = 64;
             o.fw1 = 53;
         }), 3},
        {"equal formats", with(base, [](Operator& o) { o.flags = {9}; }), 2},
        {"one more fraction bit, one exponent bit fewer", with(base, [](Operator& o) {
             o.flags = {9};
             o.rfw = 25;
         }), 3},
        {"flag 12", with(base, [](Operator& o) { o.flags = {12}; }), 0},
        // D5: fixed to float, mode 3: normaliser(n, 1).first_stages + 3.
        {"fixed to float, 32 bits", with(base, [](Operator& o) {
             o.flags = {7};
             o.fw1 = 0;
         }), 6},
        {"fixed to float, 8 bits", with(base, [](Operator& o) {
             o.flags = {7};
             o.w1 = 8;
             o.fw1 = 0;
         }), 5},
        {"fixed to float, 64 bits", with(base, [](Operator& o) {
             o.flags = {7};
             o.w1 = 64;
             o.fw1 = 0;
         }), 7},
        // D6: float to fixed: two-distance level count(fw1 + 1, rw) + 3.
        {"float to fixed, 32-bit result", with(base, [](Operator& o) { o.flags = {8}; }), 6},
        {"float to fixed, 65-bit result", with(base, [](Operator& o) {
             o.flags = {8};
             o.rw = 65;
         }), 7},
        {"float to fixed, 16-bit result, double operand", with(base, [](Operator& o) {
             o.flags = {8};
             o.w1 = 64;
             o.fw1 = 53;
             o.rw = 16;
         }), 6},
        // D7: flag 6.
        {"flag 6", with(base, [](Operator& o) { o.flags = {6}; }), 2},
        // No code constant equal.
        {"code UUU", with(base, [](Operator& o) { o.code = "UUU"; }), 0},
        {"code 0X1", with(base, [](Operator& o) { o.code = "0X1"; }), 0},
    };
    for (const Case& c : kCases) {
        Called got = dispatch(kDispatch, c.o);
        EXPECT_EQ(got.out.value, std::to_string(c.want)) << c.what;
        EXPECT_EQ(trouble(got.out), "") << c.what;
        EXPECT_EQ(got.opcode_range.left, 2) << "the dispatcher writes (2 downto 0) at 0x44";
        EXPECT_EQ(got.opcode_range.right, 0);
        EXPECT_EQ(got.opcode_range.length, 3);
        EXPECT_EQ(got.opcode_range.dir, -1);
    }
}

// The branches that call another latency function: the same value as that
// function called with the arguments the rules give, and a value that the
// wrong argument would change.
TEST(FpLatencyDispatch, BranchesThatCallOtherLatencyFunctions) {
    const Operator base;
    struct Case {
        const char* what;
        Operator o;
        const Sub* callee;
        int32_t op;                          // the reciprocal's operation number
        std::function<void(Operator&)> wrong;  // the same call with one argument the dispatcher must not pass
    };
    const Case kCases[] = {
        {"multiply with a family of no slice generation: the callee's errors pass through",
         with(base, [](Operator& o) {
             o.flags = {3};
             o.rw = 64;
             o.rfw = 53;
             o.u = 1;
         }),
         &kMultiplyLatency, 0, [](Operator& o) { o.u = 0; }},
        {"multiply: the result format, implementation mode and usage level",
         with(base, [](Operator& o) {
             o.flags = {3};
             o.w1 = 32;
             o.fw1 = 24;
             o.rw = 64;
             o.rfw = 53;
             o.u = 2;
             o.family = kGen1;
         }),
         &kMultiplyLatency, 0, [](Operator& o) {
             o.rw = 32;
             o.rfw = 24;
         }},
        {"multiply in mode 2", with(base, [](Operator& o) {
             o.flags = {3};
             o.rw = 64;
             o.rfw = 53;
             o.w1 = 64;
             o.fw1 = 53;
             o.u = 2;
             o.mode = 2;
             o.family = kGen1;
         }),
         &kMultiplyLatency, 0, [](Operator& o) { o.mode = 1; }},
        {"fused multiply-add (flag 15, code V0)", with(base, [](Operator& o) {
             o.flags = {15};
             o.w1 = 64;
             o.fw1 = 53;
             o.u = 2;
             o.family = kGen2;
         }),
         &kFmaLatency, 0, [](Operator& o) { o.u = 0; }},
        {"fused multiply-add (flag 16, code V1)", with(base, [](Operator& o) {
             o.flags = {16};
             o.u = 3;
             o.family = kGen1;
         }),
         &kFmaLatency, 0, [](Operator& o) { o.u = 0; }},
        {"reciprocal", with(base, [](Operator& o) {
             o.flags = {10};
             o.w1 = o.rw = 64;
             o.fw1 = o.rfw = 53;
             o.u = 1;
             o.family = kGen1;
         }),
         &kRecipLatency, 23, [](Operator& o) { o.u = 0; }},
        {"reciprocal square root", with(base, [](Operator& o) {
             o.flags = {11};
             o.w1 = o.rw = 64;
             o.fw1 = o.rfw = 53;
             o.u = 2;
             o.family = kGen2;
         }),
         &kRecipLatency, 31, [](Operator& o) { o.u = 0; }},
        {"logarithm", with(base, [](Operator& o) {
             o.flags = {13};
             o.w1 = o.rw = 64;
             o.fw1 = o.rfw = 53;
             o.u = 2;
             o.family = kGen2;
         }),
         &kLogLatency, 0, [](Operator& o) { o.u = 0; }},
        {"exponential with its option", with(base, [](Operator& o) {
             o.flags = {14};
             o.w1 = o.rw = 64;
             o.fw1 = o.rfw = 53;
             o.u = 2;
             o.exp_select = 1;
             o.family = kGen1;
         }),
         &kExpLatency, 0, [](Operator& o) { o.exp_select = 0; }},
        {"accumulator: its MSBs and LSB in the accumulator's order", with(base, [](Operator& o) {
             o.flags = {17};
             o.u = 2;
             o.family = kGen1;
             o.acc_1 = 40;  // the accumulator MSB
             o.acc_2 = 20;  // the input MSB
             o.acc_3 = -60;
         }),
         &kAccLatency, 0, [](Operator& o) { std::swap(o.acc_1, o.acc_2); }},
        {"accumulator (flag 18) in mode 2", with(base, [](Operator& o) {
             o.flags = {18};
             o.family = kGen2;
             o.mode = 2;
             o.acc_1 = 90;
             o.acc_2 = 30;
             o.acc_3 = -120;
         }),
         &kAccLatency, 0, [](Operator& o) { o.acc_3 = -20; }},
    };
    for (const Case& c : kCases) {
        const Outcome want = direct(*c.callee, c.o, c.op);
        Called got = dispatch(kDispatch, c.o);
        EXPECT_EQ(got.out.value, want.value) << c.what;
        // The dispatcher reports nothing itself; its callee's reports pass through.
        EXPECT_EQ(got.out.reports, want.reports) << c.what;
        EXPECT_EQ(got.out.stack_error, "") << c.what;
        Operator wrong = c.o;
        c.wrong(wrong);
        EXPECT_NE(direct(*c.callee, wrong, c.op).value, want.value)
            << c.what << ": the case does not tell the arguments apart";
    }
}

// The requested latency: the datapath latency (1000), a fixed number of
// cycles less the flow-control interface's, or the registers of a pattern.
TEST(FpLatencyDispatch, RequestedLatency) {
    const Operator base;
    const Operator lat3 = with(base, [](Operator& o) {  // float to float, double to single: 3
        o.flags = {9};
        o.w1 = 64;
        o.fw1 = 53;
    });
    const Operator lat0 = with(base, [](Operator& o) { o.flags = {12}; });
    const Operator lat28 = with(base, [](Operator& o) { o.flags = {4}; });
    ASSERT_EQ(lat_of(lat3), 3);
    struct Case {
        const char* what;
        Operator o;
        int32_t flow_mode, requested, want;
    };
    const Case kCases[] = {
        {"1000: the datapath latency", base, 1, 1000, 12},
        {"7 in flow mode 1", base, 1, 7, 6},
        {"7 in flow mode 2", base, 2, 7, 4},
        {"7 in flow mode 3", base, 3, 7, 7},
        {"7 in flow mode 4", base, 4, 7, 6},
        {"7 in flow mode 9", base, 9, 7, 7},
        {"0 in flow mode 2", base, 2, 0, -3},
        {"999999999 is a number of cycles", base, 3, 999999999, 999999999},
        {"pattern 1011 over 3 stages: 011", lat3, 1, 1000000000 + 0b1011, 2},
        {"pattern 1011 over 0 stages", lat0, 1, 1000000000 + 0b1011, 0},
        {"pattern 10110 over 28 stages", lat28, 2, 1000000000 + 0b10110, 3},
        {"pattern 0", lat28, 1, 1000000000, 0},
        {"the largest pattern over 28 stages: 28 bits of it", lat28, 1, INT_MAX,
         __builtin_popcount((INT_MAX - 1000000000) & ((1 << 28) - 1))},
    };
    for (const Case& c : kCases) {
        Operator o = c.o;
        o.flow_mode = c.flow_mode;
        o.requested = c.requested;
        Called got = dispatch(kDispatch, o);
        EXPECT_EQ(got.out.value, std::to_string(c.want)) << c.what;
        EXPECT_EQ(trouble(got.out), "") << c.what;
    }
}

// The full latency: the dispatcher's result plus the flow-control
// interface's cycles, 0 for flag 12.
TEST(FpLatencyDispatch, FullLatency) {
    const Operator base;
    struct Case {
        const char* what;
        Operator o;
        int32_t want;
    };
    const Case kCases[] = {
        {"add, flow mode 1", base, 12 + 1},
        {"add, flow mode 2", with(base, [](Operator& o) { o.flow_mode = 2; }), 12 + 3},
        {"add, flow mode 3", with(base, [](Operator& o) { o.flow_mode = 3; }), 12},
        {"add, flow mode 0", with(base, [](Operator& o) { o.flow_mode = 0; }), 12},
        {"a fixed request comes back whole", with(base, [](Operator& o) {
             o.flow_mode = 2;
             o.requested = 7;
         }), 7},
        {"a pattern: its registers and the interface's", with(base, [](Operator& o) {
             o.flags = {6};
             o.flow_mode = 4;
             o.requested = 1000000000 + 0b111;
         }), 2 + 1},
        {"flag 12 with the full pipeline", with(base, [](Operator& o) {
             o.flags = {12};
             o.flow_mode = 2;
         }), 0},
        {"flag 12 whatever the request", with(base, [](Operator& o) {
             o.flags = {12};
             o.flow_mode = 2;
             o.requested = 7;
         }), 0},
        {"flag 12 set beside another code", with(base, [](Operator& o) {
             o.flags = {12};
             o.code = fc::kOpcodeValues[0];
         }), 0},
        {"mode 3: the dispatcher's INTEGER'LEFT, plus the interface's cycle", with(base, [](Operator& o) {
             o.mode = 3;
         }), INT_MIN + 1},
    };
    for (const Case& c : kCases) {
        Called got = dispatch(kFullLatency, c.o);
        EXPECT_EQ(got.out.value, std::to_string(c.want)) << c.what;
        EXPECT_EQ(trouble(got.out), "") << c.what;
    }
    // With flag 12 the dispatcher still runs: the reports of the latency
    // function its code reaches come before the 0.
    const Operator mismatched = with(base, [](Operator& o) {
        o.flags = {12};
        o.code = fc::kOpcodeValues[2];
        o.rw = 64;
        o.rfw = 53;
        o.u = 1;
    });
    Called got = dispatch(kFullLatency, mismatched);
    EXPECT_EQ(got.out.value, "0");
    const Outcome multiply = direct(kMultiplyLatency, mismatched);
    ASSERT_FALSE(multiply.reports.empty()) << "the case must reach a reporting latency function";
    EXPECT_EQ(got.out.reports, multiply.reports);
}

}  // namespace
}  // namespace velta::ip::test
