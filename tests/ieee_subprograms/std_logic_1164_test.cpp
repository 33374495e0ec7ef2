// The compiled std_logic_1164 subprograms, called through the frame
// convention on a fake image: values, result ranges, the length-mismatch
// failure reports, and stack balance after every call.
#include <gtest/gtest.h>

#include "frame/ieee/std_logic_1164.h"
#include "tests/common/vhdl_oracle.h"
#include "tests/ieee_subprograms/subprogram_harness.h"

namespace velta::ieee::test {
namespace {

using P = TestPool;

// Builds a blank frame for each subprogram, stores the operand vectors' references or scalar bytes
// in its fields, and calls the compiled code with the fake image base through the harness. The
// returned Outcome holds the value, the collected reports and any kernel stack imbalance. resolve
// does this for resolved, whose single std_ulogic result comes back through call_ulogic. The
// scalar operators are called directly and compared against nine-by-nine tables indexed l * 9 + r.
// Vector results come from call_array as text giving left bound, right bound, length, direction
// and elements, as in "3 0 4 downto 1001".
Outcome resolve(Vec s) {
    auto f = blank_frame<ResolvedFrame>();
    f.s = s.ref();
    return call_ulogic([](uint8_t* fr) { return resolved<P>(test_image(), fr); }, bytes(f));
}

// Every case must also raise no report and leave both stacks balanced; upto("LH", 0) shows a weak
// pair giving 'W', and downto("Z0ZL") a strong '0' winning over 'L'.
TEST(StdLogic1164, ResolvedFoldsFromZInRangeOrder) {
    struct {
        Vec s;
        const char* want;
    } cases[] = {
        {downto("01"), "X"},
        {downto(""), "Z"},             // a null vector resolves to 'Z'
        {upto("-", 5), "-"},           // one element is returned as it is, no lookup
        {vec("H", -3, false), "H"},
        {downto("ZZZ"), "Z"},
        {upto("LH", 0), "W"},
        {downto("Z0ZL"), "0"},
        {upto("1HZ1", 10), "1"},
        {downto("U01"), "U"},          // 'U' dominates
        {downto("L-"), "X"},
        {downto("WL"), "W"},
    };
    for (auto& c : cases) {
        Outcome out = resolve(c.s);
        EXPECT_EQ(out.value, c.want) << c.s.describe();
        EXPECT_TRUE(out.reports.empty()) << c.s.describe();
        EXPECT_EQ(out.stack_error, "") << c.s.describe();
    }
}

// Every operand pair of the scalar operators, each against its own table.
TEST(StdLogic1164, ScalarOperatorsReadTheirTables) {
    // l and r run over the nine encodings 0 to 8, so all 81 pairs are checked; xnor has no table
    // of its own and is expected to equal the not table applied to the xor entry.
    for (uint8_t l = 0; l < 9; ++l) {
        for (uint8_t r = 0; r < 9; ++r) {
            auto f = blank_frame<ScalarLogicFrame>();
            f.l = l;
            f.r = r;
            uint8_t* image = test_image();
            std::string pair = velta::test::std_ulogic_chars(&l, 1) + "," + velta::test::std_ulogic_chars(&r, 1);
            EXPECT_EQ((scalar_logic<P, PoolSlot::And>(image, bytes(f))), kAndTable[l * 9 + r]) << "and " << pair;
            EXPECT_EQ((scalar_logic<P, PoolSlot::Or>(image, bytes(f))), kOrTable[l * 9 + r]) << "or " << pair;
            EXPECT_EQ((scalar_logic<P, PoolSlot::Xor>(image, bytes(f))), kXorTable[l * 9 + r]) << "xor " << pair;
            EXPECT_EQ(scalar_xnor<P>(image, bytes(f)), kNotTable[kXorTable[l * 9 + r]]) << "xnor " << pair;
        }
        // Once per l, a frame with only l set checks the unary not and To_X01 lookups, which read
        // just that operand.
        auto f = blank_frame<ScalarLogicFrame>();
        f.l = l;
        EXPECT_EQ((scalar_lookup<P, PoolSlot::Not>(test_image(), bytes(f))), kNotTable[l]);
        EXPECT_EQ((scalar_lookup<P, PoolSlot::ToX01>(test_image(), bytes(f))), kToX01Table[l]);
    }
    // bit_to_x01 is called without the image: a BIT of 0 or 1 in l must map to SL_0 or SL_1.
    auto f = blank_frame<ScalarLogicFrame>();
    f.l = 0;
    EXPECT_EQ(bit_to_x01(bytes(f)), SL_0);
    f.l = 1;
    EXPECT_EQ(bit_to_x01(bytes(f)), SL_1);
}

// One vector operator under test: its compiled entry, the scalar table giving the expected element
// for each pair, and the expected length of its mismatch report text, which is one shorter for
// "or" because the name is.
struct VectorOperator {
    const char* name;
    void* (*fn)(uint8_t*, uint8_t*);
    const uint8_t* table;
    size_t text_length;
};

const VectorOperator kVectorOperators[] = {
    {"and", vector_logic<P, PoolSlot::AndText, PoolSlot::AndVector>, kAndTable.data(), 65},
    {"or", vector_logic<P, PoolSlot::OrText, PoolSlot::OrVector>, kOrTable.data(), 64},
    {"xor", vector_logic<P, PoolSlot::XorText, PoolSlot::XorVector>, kXorTable.data(), 65},
};

Outcome vector_call(const VectorOperator& op, Vec l, Vec r) {
    auto f = blank_frame<VectorLogicFrame>();
    f.l = l.ref();
    f.r = r.ref();
    // The lambda captures op by reference and supplies the image base, so call_array gets a
    // function of the frame alone.
    return call_array([&](uint8_t* fr) { return op.fn(test_image(), fr); }, bytes(f));
}

TEST(StdLogic1164, VectorOperatorsGiveRangeOneToLength) {
    // Operands with other ranges; the result is indexed (1 to 8) whatever they are.
    std::string l = "01XZLH-U", r = "110HLW01";
    for (const auto& op : kVectorOperators) {
        std::string want;
        // The expected elements are built pair by pair from the operator's own table, so the test
        // follows the table rather than hand-written results.
        for (size_t i = 0; i < l.size(); ++i) {
            uint8_t a = velta::test::parse_std_ulogic(l.substr(i, 1))[0];
            uint8_t b = velta::test::parse_std_ulogic(r.substr(i, 1))[0];
            want += velta::test::std_ulogic_chars(&op.table[a * 9 + b], 1);
        }
        // l is indexed 7 downto 0 and r ascends from -4, yet the value must read 1 to 8.
        Outcome out = vector_call(op, downto(l), vec(r, -4, true));
        EXPECT_EQ(out.value, "1 8 8 to " + want) << op.name;
        EXPECT_TRUE(out.reports.empty()) << op.name;
        EXPECT_EQ(out.stack_error, "") << op.name;

        // Two null operands of opposite directions must give an empty 1 to 0 result with balanced
        // stacks.
        Outcome null = vector_call(op, upto(""), downto(""));
        EXPECT_EQ(null.value, "1 0 0 to ") << op.name;
        EXPECT_EQ(null.stack_error, "") << op.name;
    }
}

TEST(StdLogic1164, VectorOperatorsOnUnequalLengthsReportAFailureAndGiveAllU) {
    for (const auto& op : kVectorOperators) {
        // l has four elements and r three, so the result is four 'U' elements indexed 1 to 4, with
        // exactly one report at severity 3 naming the operator.
        Outcome out = vector_call(op, downto("0101"), downto("011"));
        EXPECT_EQ(out.value, "1 4 4 to UUUU") << op.name;
        ASSERT_EQ(out.reports.size(), 1u) << op.name;
        EXPECT_EQ(out.reports[0].severity, 3);
        EXPECT_EQ(out.reports[0].text.size(), op.text_length);
        EXPECT_EQ(out.reports[0].text, std::string("arguments of overloaded '") + op.name +
                                           "' operator are not of the same length");
        EXPECT_EQ(out.stack_error, "") << op.name;

        // The result takes l's length, also when l is the shorter one.
        Outcome shorter = vector_call(op, downto(""), downto("1"));
        EXPECT_EQ(shorter.value, "1 0 0 to ") << op.name;
        EXPECT_EQ(shorter.reports.size(), 1u) << op.name;
    }
}

TEST(StdLogic1164, VectorNotOnBothVectorTypes) {
    // Both instantiations must agree: not keeps 'U', turns 'X', 'Z', 'W' and '-' into 'X', '0' and
    // 'L' into '1', and '1' and 'H' into '0'.
    for (auto fn : {vector_not<P, PoolSlot::NotLogicVector, true>, vector_not<P, PoolSlot::NotUlogicVector, false>}) {
        auto f = blank_frame<VectorUnaryFrame>();
        Vec l = downto("UX01ZWLH-");
        f.arg = l.ref();
        Outcome out = call_array([&](uint8_t* fr) { return fn(test_image(), fr); }, bytes(f));
        EXPECT_EQ(out.value, "1 9 9 to UX10XX10X");
        EXPECT_EQ(out.stack_error, "");
    }
}

// Unlike the other helpers, fn takes only the frame, and element tells call_array how to print the
// result's elements.
Outcome unary(void* (*fn)(uint8_t*), Vec arg, uint8_t xmap, Element element) {
    auto f = blank_frame<VectorUnaryFrame>();
    f.arg = arg.ref();
    f.xmap = xmap;
    return call_array(fn, bytes(f), element);
}

// Whatever the operand's range, the result runs from length - 1 down to 0, so a null operand gives
// -1 downto 0 with length 0.
TEST(StdLogic1164, ConversionsGiveLengthMinusOneDowntoZero) {
    struct {
        const char* name;
        void* (*fn)(uint8_t*);
        Vec arg;
        uint8_t xmap;
        Element element;
        const char* want;
    } cases[] = {
        {"To_bitvector", to_bitvector, upto("1LXH", 0), 0, Element::Bit, "3 0 4 downto 1001"},
        {"To_bitvector", to_bitvector, downto("UXZW-01LH"), 1, Element::Bit, "8 0 9 downto 111110101"},
        {"To_bitvector", to_bitvector, upto(""), 1, Element::Bit, "-1 0 0 downto "},
        {"from BIT_VECTOR", bit_vector_to_logic, raw_vec<uint8_t>({1, 0, 0, 1, 1}, 4, true), 0, Element::Ulogic,
         "4 0 5 downto 10011"},
        {"from BIT_VECTOR", bit_vector_to_logic, raw_vec<uint8_t>({}, 0, true), 0, Element::Ulogic, "-1 0 0 downto "},
        {"vector copy", logic_vector_copy, vec("UX01ZWLH-", 20, true), 0, Element::Ulogic,
         "8 0 9 downto UX01ZWLH-"},
        {"vector copy", logic_vector_copy, vec("10", 1, false), 0, Element::Ulogic, "1 0 2 downto 10"},
    };
    // For To_bitvector, xmap is the bit given to elements other than 0, 1, L and H: with xmap 1,
    // "UXZW-01LH" becomes 111110101.
    for (auto& c : cases) {
        Outcome out = unary(c.fn, c.arg, c.xmap, c.element);
        EXPECT_EQ(out.value, c.want) << c.name << " of " << c.arg.describe();
        EXPECT_EQ(out.stack_error, "") << c.name;
    }
}

}  // namespace
}  // namespace velta::ieee::test
