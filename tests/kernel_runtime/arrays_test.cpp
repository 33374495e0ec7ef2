// Array comparison, concatenation, integer image and bit-vector shifts.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "frame/kernel_api.h"
#include "kernel/types.h"
#include "runtime_test_util.h"

using velta::Range;
namespace tt = velta::type_table;

namespace {

using ArraysTest = RuntimeTest;

// Type records are addressed as byte offsets from the kernel's type-table base, and the tt
// constants are such offsets.
const void* type(uint32_t offset) { return velta::kernel::type_table_base() + offset; }

// Builds the string from exactly n bytes, so the check needs no terminator in the kernel's output.
std::string bytes(const void* data, int32_t n) { return std::string(static_cast<const char*>(data), n); }

// Holds the results of =, /=, >, < and <=, in that field order. Each field comes from a separate
// kernel call, so the cases also check the five calls against each other.
struct Ordering {
    bool eq, ne, gt, lt, le;
};

// na and nb are element counts and size is the element width in bytes. Each kernel call returns 1
// for true.
Ordering compare(const void* a, const void* b, uint32_t na, uint32_t nb, uint32_t size) {
    return {qel_vhdl_array_compare_equal(a, b, na, nb, size) == 1, qel_vhdl_array_compare_nequal(a, b, na, nb, size) == 1,
            qel_vhdl_array_compare_gthan(a, b, na, nb, size) == 1, qel_vhdl_array_compare_sthan(a, b, na, nb, size) == 1,
            qel_vhdl_array_compare_sequal(a, b, na, nb, size) == 1};
}

// Elements are compared one at a time from the left; the first difference decides, and only if one
// operand runs out first does length decide.
TEST_F(ArraysTest, CompareBytesAsEnumerationPositions) {
    struct Case {
        std::string a, b;
        Ordering want;
    };
    const Case cases[] = {
        {"abc", "abc", {true, false, false, false, true}},
        {"abc", "abd", {false, true, false, true, true}},
        {"abd", "abc", {false, true, true, false, false}},
        {"ab", "abc", {false, true, false, true, true}},    // a proper prefix is less
        {"abc", "ab", {false, true, true, false, false}},
        {"", "", {true, false, false, false, true}},
        {"", "a", {false, true, false, true, true}},
        {"b", "abc", {false, true, true, false, false}},     // the first element decides, not the length
        {"\x80", "\x01", {false, true, true, false, false}}, // positions are unsigned
        {"12345678", "1234567", {false, true, true, false, false}},  // same prefix, lengths differ
    };
    for (const auto& c : cases) {
        const Ordering got = compare(c.a.data(), c.b.data(), c.a.size(), c.b.size(), 1);
        EXPECT_EQ(got.eq, c.want.eq) << c.a << " = " << c.b;
        EXPECT_EQ(got.ne, c.want.ne) << c.a << " /= " << c.b;
        EXPECT_EQ(got.gt, c.want.gt) << c.a << " > " << c.b;
        EXPECT_EQ(got.lt, c.want.lt) << c.a << " < " << c.b;
        EXPECT_EQ(got.le, c.want.le) << c.a << " <= " << c.b;
    }
}

// 4-byte elements are compared as signed integers. {5, -3} against {5, 2} is decided at the second
// element, where -3 < 2.
TEST_F(ArraysTest, CompareIntegersAsSigned) {
    const int32_t a[] = {5, -3}, b[] = {5, 2}, c[] = {-1}, d[] = {1};
    Ordering o = compare(a, b, 2, 2, 4);
    EXPECT_TRUE(o.lt && o.le && o.ne && !o.gt && !o.eq);
    o = compare(c, d, 1, 1, 4);  // -1 < 1, though its bytes are larger
    EXPECT_TRUE(o.lt && !o.gt);
    // Passing na = 2 and nb = 1 on the same buffer compares {5, -3} with its prefix {5}, and the
    // longer operand is greater.
    o = compare(a, a, 2, 1, 4);  // prefix
    EXPECT_TRUE(o.gt && o.ne);
}

// With 8-byte elements, equality is expected to work but an ordering call is fatal, with a message
// naming the 8-byte width.
TEST_F(ArraysTest, EqualityOfWideElementsButNoOrdering) {
    const double x[] = {1.5, 2.5}, y[] = {1.5, 2.5};
    EXPECT_EQ(qel_vhdl_array_compare_equal(x, y, 2, 2, 8), 1);
    const Outcome out = guarded([&] { qel_vhdl_array_compare_gthan(x, y, 2, 2, 8); });
    EXPECT_TRUE(out.fatal);
    EXPECT_NE(out.message.find("8-byte"), std::string::npos) << out.message;
}

// Operands follow a tag: kConcatChar takes one element value, kConcatArray takes a data pointer
// and its Range, and kConcatEnd ends the list. The expected {2, 3, 4, 2, 3} is char 2, then v in
// storage order 3, 4, 2, then char 3.
TEST_F(ArraysTest, ConcatMixesElementsAndArraysInStorageOrder) {
    const uint8_t v[3] = {3, 4, 2};  // a (2 downto 0) vector, left element first
    const Range down{2, 0, 3, -1};
    Range r{};
    auto out = static_cast<uint8_t*>(qel_vhdl_concat(&r, type(tt::kStdLogicVector), type(tt::kStdLogic), 1,
                                                     velta::kConcatChar, 2, velta::kConcatArray, v, &down,
                                                     velta::kConcatChar, 3, velta::kConcatEnd));
    const uint8_t want[5] = {2, 3, 4, 2, 3};
    EXPECT_EQ(memcmp(out, want, 5), 0);
    // The result range is 0 to 4 ascending, whatever the direction of the array operand (2 downto
    // 0).
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.length, 5);
    EXPECT_EQ(r.dir, 1);
    EXPECT_EQ(velta::kernel::result_stack_depth(), 0u);  // a temporary, not a result
}

// A null operand contributes no bytes, so its "zzz" data is never copied.
TEST_F(ArraysTest, ConcatWithNullOperands) {
    const char* text = "value ";
    const Range text_range{1, 6, 6, 1}, null_range{1, 0, 0, 1};
    Range image_range{}, r{};
    const char* image = qel_vhdl_image_int(&image_range, -42);
    auto out = static_cast<char*>(qel_vhdl_concat(&r, type(tt::kString), type(tt::kCharacter), 1,
                                                  velta::kConcatArray, "zzz", &null_range, velta::kConcatArray, text,
                                                  &text_range, velta::kConcatArray, "zzz", &null_range,
                                                  velta::kConcatArray, image, &image_range, velta::kConcatEnd));
    // "value " has 6 bytes and the image "-42" has 3, giving length 9. With left fixed at 0, right
    // is 8.
    EXPECT_EQ(bytes(out, r.length), "value -42");
    EXPECT_EQ(r.right, 8);

    // When every operand is null, the result is the null ascending range 0 to -1.
    qel_vhdl_concat(&r, type(tt::kString), type(tt::kCharacter), 1, velta::kConcatArray, "", &null_range,
                    velta::kConcatEnd);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, -1);
    EXPECT_EQ(r.length, 0);
    EXPECT_EQ(r.dir, 1);
}

TEST_F(ArraysTest, ConcatRejectsUnknownOperandsAndTypeRecords) {
    Range r{};
    Outcome out = guarded([&] {
        // 'x' is passed as a tag. As a char it is 120, the number the message reports.
        qel_vhdl_concat(&r, type(tt::kStdLogicVector), type(tt::kStdLogic), 1, 'x', 0, velta::kConcatEnd);
    });
    EXPECT_TRUE(out.fatal);
    EXPECT_NE(out.message.find("unknown operand tag 120"), std::string::npos) << out.message;
    out = guarded([&] {  // element and array records swapped
        qel_vhdl_concat(&r, type(tt::kStdLogic), type(tt::kStdLogicVector), 1, velta::kConcatChar, 2,
                        velta::kConcatEnd);
    });
    // Only the fatal flag is checked here, not the message text.
    EXPECT_TRUE(out.fatal);
}

// Images start at index 1 and ascend, so right equals length. INT32_MIN must print in full, with
// no overflow from negating it.
TEST_F(ArraysTest, ImageOfIntegers) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {1000, "1000"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
    for (const auto& [value, text] : cases) {
        Range r{};
        const char* out = qel_vhdl_image_int(&r, value);
        const int32_t n = static_cast<int32_t>(strlen(text));
        EXPECT_EQ(bytes(out, r.length), text);
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(r.right, n);
        EXPECT_EQ(r.length, n);
        EXPECT_EQ(r.dir, 1);
    }
}

// Operation 9 shifts left logically, as the slice's rounding masks need:
// element k of the result is element k + count of the operand, '0' enters.
TEST_F(ArraysTest, BitVectorShiftLeftLogical) {
    // With count 1, element k of the result is b[k + 1]: {0, 1, 1, 0, 0, 1, 1} followed by an
    // entering '0'.
    const std::vector<uint8_t> b = {1, 0, 1, 1, 0, 0, 1, 1};
    const std::vector<uint8_t> zeros(8, 0);
    const std::pair<int32_t, std::vector<uint8_t>> cases[] = {
        {0, b},
        {1, {0, 1, 1, 0, 0, 1, 1, 0}},
        {2, {1, 1, 0, 0, 1, 1, 0, 0}},
        {7, {1, 0, 0, 0, 0, 0, 0, 0}},
        {8, zeros},
        {INT32_MAX, zeros},
        {-1, {0, 1, 0, 1, 1, 0, 0, 1}},  // a negative count shifts the other way
        {INT32_MIN, zeros},
    };
    for (const auto& [count, want] : cases) {
        // Operation code 9 returns a separate result buffer of 8 elements.
        const uint8_t* out = qel_vhdl_bit_vector_shift_op(9, b.data(), count, 8);
        EXPECT_EQ(std::vector<uint8_t>(out, out + 8), want) << "count " << count;
    }
    EXPECT_EQ(b[0], 1);  // the operand is untouched

    // Rounding masks of a 48-element all-ones vector: one or two '0' at the right end.
    const std::vector<uint8_t> ones(48, 1);
    // Shifting all ones left by 1 or 2 clears the last 1 or 2 of the 48 elements and leaves the
    // rest '1'.
    for (int32_t count : {1, 2}) {
        const uint8_t* out = qel_vhdl_bit_vector_shift_op(9, ones.data(), count, 48);
        std::vector<uint8_t> want(48, 1);
        for (int k = 48 - count; k < 48; ++k) want[k] = 0;
        EXPECT_EQ(std::vector<uint8_t>(out, out + 48), want) << "count " << count;
    }

    // Code 4 is expected to be rejected as fatal, with the code in the message.
    const Outcome out = guarded([&] { qel_vhdl_bit_vector_shift_op(4, b.data(), 1, 8); });
    EXPECT_TRUE(out.fatal);
    EXPECT_NE(out.message.find("unknown operation code 4"), std::string::npos) << out.message;
}

}  // namespace
