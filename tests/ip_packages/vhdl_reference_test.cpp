// The IP configuration packages of fkern_a against their second
// implementation in VHDL (tests/ip_packages/vhdl/), value by value over each
// bench's sweep of arguments: per rule set, which export each function of
// the bench stands for and how its frame is filled.
#include <gtest/gtest.h>

#include <array>

#include "layout.h"
#include "tests/common/vhdl_oracle.h"
#include "tests/ip_packages/vhdl_reference.h"

namespace velta::test::ipref {
namespace {

// ---- Basic-IP utility package ----------------------------------------------

constexpr uint32_t kBasicIp = layout::packages::basic_ip;

// Each export name is a fixed prefix followed by a number, and the number picks the subprogram.
std::string basic_ip(int n) { return "corvo_utils_v3_0_p_426cd889_sub_" + std::to_string(n); }

// A function of the family alone, at 0x2c.
Handler family_integer(int n) {
    // The Text decoded from the token lives in a, which outlives the call. So the ArrayRef copied
    // into the frame points at valid bytes while the export runs.
    return [n](Args& a) {
        Frame f;
        f.ref(0x2c, a.text().ref());
        return integer_call(basic_ip(n), kBasicIp, f);
    };
}

Handler family_boolean(int n) {
    return [n](Args& a) {
        Frame f;
        f.ref(0x2c, a.text().ref());
        return boolean_call(basic_ip(n), kBasicIp, f);
    };
}

// A function of two integers at 0x2c and 0x30.
Handler integer_pair(std::string name, uint32_t area) {
    // x and y are read into locals, so the first token goes to 0x2c and the second to 0x30.
    return [name, area](Args& a) {
        Frame f;
        int32_t x = a.integer(), y = a.integer();
        f.integer(0x2c, x).integer(0x30, y);
        return integer_call(name, area, f);
    };
}

RuleSet basic_ip_rules() {
    RuleSet r;
    r.files = {"oracle_text.vhd", "basic_ip_ref.vhd", "basic_ip_bench.vhd"};
    r.top = "basic_ip_bench";
    // Each key must be a function name the bench prints. compare_with_reference fails both on a
    // printed name that has no handler and on a handler whose name is never printed.
    r.handlers = {
        {"to_vector",
         [](Args& a) {
             Frame f;
             // Every array-returning export here takes its parameters from 0x3c rather than 0x2c.
             // The string takes 0x14 bytes, so the width sits at 0x50 and the fill byte at 0x54.
             // The three tokens are read into locals first, so they are taken in the bench's
             // order.
             ArrayRef s = a.text().ref();
             int32_t width = a.integer();
             uint8_t fill = a.ulogic();
             f.ref(0x3c, s).integer(0x50, width).byte(0x54, fill);
             return vector_call(basic_ip(36), kBasicIp, f);
         }},
        {"to_vector0",
         [](Args& a) {
             Frame f;
             ArrayRef s = a.text().ref();
             // Only one read remains in the chained writes, so the token order still holds:
             // string, then width.
             f.ref(0x3c, s).integer(0x50, a.integer());
             return vector_call(basic_ip(37), kBasicIp, f);
         }},
        {"minimum", integer_pair(basic_ip(38), kBasicIp)},
        {"ceiling_division", integer_pair(basic_ip(39), kBasicIp)},
        {"lower",
         [](Args& a) {
             Frame f;
             f.ref(0x3c, a.text().ref());
             return string_call(basic_ip(40), kBasicIp, f);
         }},
        {"derives",
         [](Args& a) {
             Frame f;
             ArrayRef child = a.text().ref();
             // The child string sits at 0x2c and the second string at 0x2c + 0x14 = 0x40, the
             // first read before the second.
             f.ref(0x2c, child).ref(0x40, a.text().ref());
             return boolean_call(basic_ip(41), kBasicIp, f);
         }},
        {"derives_retry",
         [](Args& a) {
             Frame f;
             ArrayRef child = a.text().ref();
             ArrayRef ancestor = a.text().ref();
             // The boolean is stored as one byte, 1 or 0, at 0x54 after the second string's 0x14
             // bytes.
             f.ref(0x2c, child).ref(0x40, ancestor).byte(0x54, a.boolean());
             return boolean_call(basic_ip(42), kBasicIp, f);
         }},
        {"root_name",
         [](Args& a) {
             Frame f;
             f.ref(0x3c, a.text().ref());
             return string_call(basic_ip(43), kBasicIp, f);
         }},
        {"first_group", family_boolean(44)},
        {"second_group", family_boolean(45)},
        {"six_names", family_boolean(46)},
        {"generation", family_integer(47)},
        {"second_group_flag", family_integer(48)},
        {"six_names_1", family_integer(49)},
        {"six_names_2", family_integer(50)},
        {"zero",
         [](Args&) {
             // No argument tokens are read, and the frame holds only marker bytes.
             Frame f;
             return integer_call(basic_ip(51), kBasicIp, f);
         }},
        {"six_names_2b", family_integer(52)},
        {"amult_width", family_integer(53)},
        {"d_width", family_integer(54)},
    };
    return r;
}

TEST(VhdlReference, BasicIpUtility) { compare_with_reference(basic_ip_rules()); }

// ---- Multiplier generator ----------------------------------------------------

constexpr uint32_t kMultGen = layout::packages::mult_gen;

std::string mult_gen(int n) { return "brannock_v12_0_p_7e864581_sub_" + std::to_string(n); }

// Records passed by address: an oriented operand record (P0 to P3, the
// exchange byte, zeros after it), a slice record (six words), a pair of
// widths.
struct Oriented {
    // Zero-initialised, so bytes 17 to 23 after the exchange byte stay 0.
    std::array<uint8_t, 24> bytes{};
    explicit Oriented(Args& a) {
        // Tokens: P0 to P3 as four integers, then the exchange boolean.
        std::vector<int32_t> p = a.integers(4);
        memcpy(bytes.data(), p.data(), 16);
        bytes[16] = a.boolean() ? 1 : 0;
    }
};

struct Words {
    // The handler keeps this object in scope until the call returns, so the frame may hold the
    // address of words.
    std::vector<int32_t> words;
    Words(Args& a, size_t n) : words(a.integers(n)) {}
};

// The 24-byte record: four integers at 0, 4, 8 and 12, and the boolean byte at 16.
std::string oriented_fields(const uint8_t* r) { return integer_fields(r, {0, 4, 8, 12}) + " " + boolean_field(r, 16); }

// A record of n 32-bit fields.
std::function<std::string(const uint8_t*)> words(uint32_t n) {
    // The offsets are 0, 4, and so on up to 4(n-1); words(4) prints the fields at 0, 4, 8 and 12.
    return [n](const uint8_t* r) {
        std::vector<uint32_t> offsets;
        for (uint32_t k = 0; k < n; ++k) offsets.push_back(4 * k);
        return integer_fields(r, offsets);
    };
}

// A function of a coefficient at 0x2c and integers from 0x40 on.
Handler coefficient_integer(int n, size_t integers) {
    return [n, integers](Args& a) {
        Frame f;
        f.ref(0x2c, a.text().ref());
        // With integers = 2, the values go to 0x40 and 0x44, after the coefficient string's 0x14
        // bytes.
        for (size_t k = 0; k < integers; ++k) f.integer(0x40 + 4 * static_cast<uint32_t>(k), a.integer());
        return integer_call(mult_gen(n), kMultGen, f);
    };
}

RuleSet mult_gen_rules() {
    RuleSet r;
    r.files = {"oracle_text.vhd", "basic_ip_ref.vhd", "mult_gen_ref.vhd", "mult_gen_bench.vhd"};
    r.top = "mult_gen_bench";
    r.handlers = {
        {"ceiling_log2",
         [](Args& a) {
             Frame f;
             f.integer(0x2c, a.integer());
             return integer_call(mult_gen(75), kMultGen, f);
         }},
        {"tiles",
         [](Args& a) {
             Frame f;
             ArrayRef family = a.text().ref();
             Words d(a, 2);
             // The two integers are passed by address: the frame holds a pointer to d's data. The
             // 16-byte result is printed as four words.
             f.ref(0x2c, family).pointer(0x40, d.words.data());
             return record_call(mult_gen(76), kMultGen, f, 16, words(4));
         }},
        {"first_tiles",
         [](Args& a) {
             Frame f;
             ArrayRef family = a.text().ref();
             Words d(a, 2);
             f.ref(0x2c, family).pointer(0x40, d.words.data());
             return integer_call(mult_gen(81), kMultGen, f);
         }},
        {"second_tiles",
         [](Args& a) {
             Frame f;
             Words d(a, 2);
             f.pointer(0x2c, d.words.data());
             return integer_call(mult_gen(82), kMultGen, f);
         }},
        {"term_number",
         [](Args& a) {
             Frame f;
             // The three integers are written in token order to consecutive words.
             for (uint32_t at : {0x2c, 0x30, 0x34}) f.integer(at, a.integer());
             return integer_call(mult_gen(77), kMultGen, f);
         }},
        {"ternary_depth",
         [](Args& a) {
             Frame f;
             f.integer(0x2c, a.integer());
             return integer_call(mult_gen(78), kMultGen, f);
         }},
        {"latency",
         [](Args& a) {
             Frame f;
             f.ref(0x2c, a.text().ref());
             // Seven integers at 0x40 to 0x58, then a second string at 0x5c.
             for (uint32_t at = 0x40; at <= 0x58; at += 4) f.integer(at, a.integer());
             f.ref(0x5c, a.text().ref());
             return integer_call(mult_gen(79), kMultGen, f);
         }},
        {"slices",
         [](Args& a) {
             Frame f;
             f.ref(0x2c, a.text().ref());
             // The 24-byte result record is printed as six words.
             return record_call(mult_gen(102), kMultGen, f, 24, words(6));
         }},
        {"significant_width",
         [](Args& a) {
             Frame f;
             ArrayRef s = a.text().ref();
             int32_t width = a.integer(), type = a.integer();
             // width and type are read before the boolean, which is read last within the chain.
             f.ref(0x2c, s).integer(0x40, width).integer(0x44, type).byte(0x48, a.boolean());
             return integer_call(mult_gen(101), kMultGen, f);
         }},
        {"oriented",
         [](Args& a) {
             Frame f;
             f.ref(0x2c, a.text().ref());
             // Four integers at 0x40 to 0x4c, then a pointer at 0x50 to the two words read next.
             for (uint32_t at = 0x40; at <= 0x4c; at += 4) f.integer(at, a.integer());
             Words m(a, 2);
             f.pointer(0x50, m.words.data());
             // The result has the same 24-byte shape as an Oriented record and is printed with
             // oriented_fields.
             return record_call(mult_gen(80), kMultGen, f, 24, oriented_fields);
         }},
        {"leading_digits", coefficient_integer(91, 2)},
        {"trailing_zeros", coefficient_integer(96, 1)},
        {"power_of_two",
         [](Args& a) {
             Frame f;
             ArrayRef s = a.text().ref();
             int32_t type = a.integer();
             f.ref(0x2c, s).integer(0x40, type).integer(0x44, a.integer());
             return boolean_call(mult_gen(93), kMultGen, f);
         }},
        {"all_zero",
         [](Args& a) {
             Frame f;
             ArrayRef s = a.text().ref();
             f.ref(0x2c, s).integer(0x40, a.integer());
             return boolean_call(mult_gen(92), kMultGen, f);
         }},
        {"max_of", integer_pair(mult_gen(99), kMultGen)},
        {"first_slices",
         [](Args& a) {
             Frame f;
             ArrayRef family = a.text().ref();
             Oriented p(a);
             // The oriented record is passed by address, and its bytes stay alive in p for the
             // call.
             f.ref(0x2c, family).pointer(0x40, p.bytes.data());
             return integer_call(mult_gen(83), kMultGen, f);
         }},
        {"second_slices",
         [](Args& a) {
             Frame f;
             ArrayRef family = a.text().ref();
             Oriented p(a);
             f.ref(0x2c, family).pointer(0x40, p.bytes.data());
             return integer_call(mult_gen(84), kMultGen, f);
         }},
        {"overflow",
         [](Args& a) {
             Frame f;
             ArrayRef family = a.text().ref();
             // Token order: the family, two integers, the five tokens of the oriented record, then
             // six slice words.
             int32_t c1 = a.integer(), c2 = a.integer();
             Oriented p(a);
             Words s(a, 6);
             f.ref(0x2c, family).integer(0x40, c1).integer(0x44, c2).pointer(0x48, p.bytes.data());
             f.pointer(0x4c, s.words.data());
             return integer_call(mult_gen(85), kMultGen, f);
         }},
        {"segments",
         [](Args& a) {
             Frame f;
             ArrayRef family = a.text().ref();
             int32_t c1 = a.integer(), c2 = a.integer();
             Oriented p(a);
             // This integer comes between the oriented record and the slice words, in the bench's
             // token order.
             int32_t e = a.integer();
             Words s(a, 6);
             f.ref(0x2c, family).integer(0x40, c1).integer(0x44, c2).pointer(0x48, p.bytes.data());
             f.integer(0x4c, e).pointer(0x50, s.words.data());
             return record_call(mult_gen(86), kMultGen, f, 16, words(4));
         }},
        {"remainders",
         [](Args& a) {
             Frame f;
             Oriented p(a);
             f.pointer(0x2c, p.bytes.data());
             // Five integers at 0x30 to 0x40 follow the record pointer at 0x2c. The slice words
             // are read after them and passed by address at 0x44.
             for (uint32_t at = 0x30; at <= 0x40; at += 4) f.integer(at, a.integer());
             Words s(a, 6);
             f.pointer(0x44, s.words.data());
             return record_call(mult_gen(87), kMultGen, f, 32, words(8));
         }},
        {"fabric_latency", integer_pair(mult_gen(89), kMultGen)},
        {"two_remainders",
         [](Args& a) {
             Frame f;
             Oriented p(a);
             f.pointer(0x2c, p.bytes.data());
             for (uint32_t at = 0x30; at <= 0x40; at += 4) f.integer(at, a.integer());
             // The 56-byte result is printed as fourteen words.
             return record_call(mult_gen(88), kMultGen, f, 56, words(14));
         }},
        {"input_width",
         [](Args& a) {
             Frame f;
             for (uint32_t at : {0x2c, 0x30, 0x34, 0x38}) f.integer(at, a.integer());
             return integer_call(mult_gen(97), kMultGen, f);
         }},
        {"partial_products", integer_pair(mult_gen(98), kMultGen)},
        {"resized",
         [](Args& a) {
             Frame f;
             f.ref(0x3c, a.text().ref());
             // The string at 0x3c takes 0x14 bytes, so the three integers follow it at 0x50, 0x54
             // and 0x58.
             for (uint32_t at : {0x50, 0x54, 0x58}) f.integer(at, a.integer());
             return string_call(mult_gen(94), kMultGen, f);
         }},
        {"trailing_non_ones", coefficient_integer(90, 2)},
        {"bits_to_represent", coefficient_integer(95, 1)},
        {"select_value",
         [](Args& a) {
             Frame f;
             int32_t x = a.integer(), y = a.integer();
             // The boolean is stored as one byte right after the two integers.
             f.integer(0x2c, x).integer(0x30, y).byte(0x34, a.boolean());
             return integer_call(mult_gen(100), kMultGen, f);
         }},
    };
    return r;
}

TEST(VhdlReference, MultiplierGenerator) { compare_with_reference(mult_gen_rules()); }

// ---- Floating-point configuration package: shared functions ---------------

constexpr uint32_t kFpConfig = layout::packages::fp_config;

std::string fp_config(int n) { return "calder_v7_0_p_12fa1c54_sub_" + std::to_string(n); }

// The adder-stage record: dsp, delay, dsp_code, width_class, fabric,
// special, special_width, special_clear, spare.
struct AdderStage {
    // Zero-initialised 32 bytes. The constructor takes the tokens in field order: a boolean at 0,
    // integers at 4, 8 and 12, booleans at 16 and 17, an integer at 20, a boolean at 24 and an
    // integer at 28. This is the order adder_stage_fields prints them, and the gap bytes stay 0.
    std::array<uint8_t, 32> bytes{};
    explicit AdderStage(Args& a) {
        bytes[0] = a.boolean() ? 1 : 0;
        for (uint32_t at : {4, 8, 12}) put(at, a.integer());
        bytes[16] = a.boolean() ? 1 : 0;
        bytes[17] = a.boolean() ? 1 : 0;
        put(20, a.integer());
        bytes[24] = a.boolean() ? 1 : 0;
        put(28, a.integer());
    }
    // memcpy writes the integer at any offset of the byte array.
    void put(uint32_t at, int32_t v) { memcpy(bytes.data() + at, &v, 4); }
};

std::string adder_stage_fields(const uint8_t* r) {
    return boolean_field(r, 0) + " " + integer_fields(r, {4, 8, 12}) + " " + boolean_field(r, 16) + " " +
           boolean_field(r, 17) + " " + integer_field(r, 20) + " " + boolean_field(r, 24) + " " +
           integer_field(r, 28);
}

// A function of one integer at 0x2c.
Handler one_integer(std::string name, uint32_t area, bool boolean_result) {
    return [name, area, boolean_result](Args& a) {
        Frame f;
        f.integer(0x2c, a.integer());
        // The same frame is used for both result kinds; only the call made differs.
        return boolean_result ? boolean_call(name, area, f) : integer_call(name, area, f);
    };
}

// The 18 operation flags from `at` on.
Handler flags(std::string name, uint32_t at, bool vector_result) {
    return [name, at, vector_result](Args& a) {
        Frame f;
        // With at = 0x2c the 18 integers fill 0x2c to 0x70; with at = 0x3c they fill 0x3c to 0x80.
        for (uint32_t k = 0; k < 18; ++k) f.integer(at + 4 * k, a.integer());
        // The vector form is used with at = 0x3c, like the other array results.
        return vector_result ? vector_call(name, kFpConfig, f) : integer_call(name, kFpConfig, f);
    };
}

// A function whose family at 0x2c it does not read.
Handler family_constant(int n) {
    return [n](Args& a) {
        Frame f;
        // The family token is still read and placed, so every argument is taken and done() holds.
        f.ref(0x2c, a.text().ref());
        return integer_call(fp_config(n), kFpConfig, f);
    };
}

RuleSet fp_config_rules() {
    RuleSet r;
    r.files = {"oracle_text.vhd", "basic_ip_ref.vhd", "fp_config_ref.vhd", "fp_config_bench.vhd"};
    r.top = "fp_config_bench";
    r.handlers = {
        {"exponent_bias", integer_pair(fp_config(103), kFpConfig)},
        {"bits", one_integer(fp_config(104), kFpConfig, false)},
        {"maximum", integer_pair(fp_config(105), kFpConfig)},
        {"minimum", integer_pair(fp_config(106), kFpConfig)},
        {"code_vector",
         [](Args& a) {
             Frame f;
             int32_t code = a.integer();
             // Array result, so the two integers sit at 0x3c and 0x40.
             f.integer(0x3c, code).integer(0x40, a.integer());
             return vector_call(fp_config(107), kFpConfig, f);
         }},
        {"constant_2", family_constant(108)},
        {"flag_count", flags(fp_config(109), 0x2c, false)},
        {"operation_code", flags(fp_config(110), 0x3c, true)},
        {"delay",
         [](Args& a) {
             Frame f;
             AdderStage r(a);
             // The adder-stage record is passed by address, and the integer after its nine tokens
             // goes to 0x30.
             f.pointer(0x2c, r.bytes.data()).integer(0x30, a.integer());
             return integer_call(fp_config(111), kFpConfig, f);
         }},
        {"mode_code",
         [](Args& a) {
             Frame f;
             // A boolean parameter is one byte, 1 or 0.
             f.byte(0x2c, a.boolean());
             return integer_call(fp_config(112), kFpConfig, f);
         }},
        {"adder_stage",
         [](Args& a) {
             Frame f;
             // Three integers, then a string at 0x38 taking 0x14 bytes, then three integers at
             // 0x4c to 0x54. The 32-byte result is printed as an adder-stage record.
             for (uint32_t at : {0x2c, 0x30, 0x34}) f.integer(at, a.integer());
             f.ref(0x38, a.text().ref());
             for (uint32_t at : {0x4c, 0x50, 0x54}) f.integer(at, a.integer());
             return record_call(fp_config(113), kFpConfig, f, 32, adder_stage_fields);
         }},
        {"positive_test", one_integer(fp_config(114), kFpConfig, true)},
        {"adder_class", integer_pair(fp_config(115), kFpConfig)},
        {"constant_1a", family_constant(116)},
        {"constant_1b", family_constant(117)},
        {"is_single",
         [](Args& a) {
             Frame f;
             int32_t w = a.integer();
             // The two integers go to 0x2c and 0x30 in token order.
             f.integer(0x2c, w).integer(0x30, a.integer());
             return boolean_call(fp_config(130), kFpConfig, f);
         }},
        {"is_double",
         [](Args& a) {
             Frame f;
             int32_t w = a.integer();
             f.integer(0x2c, w).integer(0x30, a.integer());
             return boolean_call(fp_config(131), kFpConfig, f);
         }},
        {"identity", one_integer(fp_config(132), kFpConfig, false)},
    };
    return r;
}

TEST(VhdlReference, FloatingPointConfigurationHelpers) { compare_with_reference(fp_config_rules()); }

// ---- Multiplier configuration and multiply latency ---------------------------

// The multiplier configuration record: structure, xmult_type, uses_dsp,
// stages, logic_split, slice_split, spare.
std::string multiplier_fields(const uint8_t* r) {
    // Byte 0 is printed as a number. Then come an integer at 4, a boolean at 8, an integer at 12,
    // booleans at 16 and 17, and an integer at 20: 24 bytes in all, the size
    // multiplier_configuration passes.
    return std::to_string(r[0]) + " " + integer_fields(r, {4}) + " " + boolean_field(r, 8) + " " +
           integer_field(r, 12) + " " + boolean_field(r, 16) + " " + boolean_field(r, 17) + " " +
           integer_field(r, 20);
}

// The multiply latency record: total, the unwritten word, the multiplier
// configuration, product_stages, fixed_stages, the adder-stage record.
std::string multiply_latency_fields(const uint8_t* r) {
    // The offsets add up to the record size of 72: words at 0 and 4, the 24-byte multiplier record
    // at 8 to 31, words at 32 and 36, and the 32-byte adder-stage record at 40 to 71.
    return integer_fields(r, {0, 4}) + " " + multiplier_fields(r + 8) + " " + integer_fields(r, {32, 36}) + " " +
           adder_stage_fields(r + 40);
}

// The frame (family, a, u, w, fw) most of these functions take.
Frame configuration_frame(Args& a) {
    // The frame is returned by value. The ArrayRef copied into it still points into a's Text, so a
    // must outlive the frame, as it does in each handler here.
    Frame f;
    f.ref(0x2c, a.text().ref());
    for (uint32_t at : {0x40, 0x44, 0x48, 0x4c}) f.integer(at, a.integer());
    return f;
}

RuleSet mult_config_rules() {
    RuleSet r;
    r.files = {"oracle_text.vhd", "basic_ip_ref.vhd", "fp_config_ref.vhd", "mult_config_bench.vhd"};
    r.top = "mult_config_bench";
    r.handlers = {
        {"structure_code",
         [](Args& a) {
             Frame f = configuration_frame(a);
             return enumeration_call(fp_config(198), kFpConfig, f);
         }},
        {"xmult_type",
         [](Args& a) {
             Frame f;
             // Here the integer comes first at 0x2c and the string follows at 0x30, so the last
             // integer sits at 0x30 + 0x14 = 0x44.
             f.integer(0x2c, a.integer());
             f.ref(0x30, a.text().ref());
             f.integer(0x44, a.integer());
             return integer_call(fp_config(199), kFpConfig, f);
         }},
        {"usage_flag", one_integer(fp_config(200), kFpConfig, true)},
        {"multiplier_configuration",
         [](Args& a) {
             Frame f = configuration_frame(a);
             return record_call(fp_config(201), kFpConfig, f, 24, multiplier_fields);
         }},
        {"multiplier_class",
         [](Args& a) {
             Frame f = configuration_frame(a);
             return enumeration_call(fp_config(202), kFpConfig, f);
         }},
        {"multiply_latency",
         [](Args& a) {
             Frame f;
             int32_t w = a.integer();
             f.integer(0x2c, w).integer(0x30, a.integer());
             // The string at 0x34 is followed by two integers at 0x48 and 0x4c, mode read first.
             f.ref(0x34, a.text().ref());
             int32_t mode = a.integer();
             f.integer(0x48, mode).integer(0x4c, a.integer());
             return integer_call(fp_config(203), kFpConfig, f);
         }},
        {"multiply_latency_fields",
         [](Args& a) {
             Frame f = configuration_frame(a);
             return record_call(fp_config(204), kFpConfig, f, 72, multiply_latency_fields);
         }},
    };
    return r;
}

TEST(VhdlReference, MultiplierConfiguration) { compare_with_reference(mult_config_rules()); }

// ---- Register-enable mask ----------------------------------------------------

RuleSet register_mask_rules() {
    RuleSet r;
    r.files = {"oracle_text.vhd",      "basic_ip_ref.vhd",      "fp_config_ref.vhd",
               "register_mask_values.vhd", "register_mask_ref.vhd", "register_mask_bench.vhd"};
    r.top = "register_mask_bench";
    r.handlers = {
        {"register_mask",
         [](Args& a) {
             Frame f;
             // Fifteen integers at 0x3c to 0x74, then the string at 0x78. Element::Bit prints the
             // result as an array of BOOLEAN elements.
             for (uint32_t at = 0x3c; at <= 0x74; at += 4) f.integer(at, a.integer());
             f.ref(0x78, a.text().ref());
             return vector_call(fp_config(219), kFpConfig, f, Element::Bit);
         }},
        {"register_count",
         [](Args& a) {
             Frame f;
             Text& elements = a.text();
             // The characters are turned into a 200-byte mask, one byte per character: '1' gives 1
             // and any other character gives 0. The frame holds the mask's address, and the mask
             // stays in scope for the call.
             std::array<uint8_t, 200> mask{};
             for (size_t k = 0; k < mask.size(); ++k) mask[k] = elements.bytes[k] == '1' ? 1 : 0;
             int32_t start = a.integer();
             f.pointer(0x2c, mask.data()).integer(0x40, start).integer(0x44, a.integer());
             return integer_call(fp_config(218), kFpConfig, f);
         }},
        {"bit_selector",
         [](Args& a) {
             Frame f;
             Text& t = a.text();
             // The spare marker byte at the end of the Text is dropped before the characters are
             // parsed as std_ulogic bytes.
             std::vector<uint8_t> v = parse_std_ulogic(std::string(t.bytes.begin(), t.bytes.end() - 1));
             f.pointer(0x2c, v.data());
             // The one-byte result is printed as its std_ulogic character.
             return ulogic_call(fp_config(217), kFpConfig, f);
         }},
    };
    return r;
}

TEST(VhdlReference, RegisterEnableMask) { compare_with_reference(register_mask_rules()); }

}  // namespace
}  // namespace velta::test::ipref
