// The alignment unit's two architecture subprograms, called in each
// floating-point build on its described image. The table builder against
// the table written out from its rule (the distance magnitude each index
// stands for, the far and pre-shift flags, the shift left for the base
// multiplier), and fkern_a's image table, which the unit's lookup process
// reads, against the builder; the mask builder against the image constant
// with its 16-element window left 'U'. A size the rule cannot index, or a
// window outside the 48 elements, stops the call in the kernel's check.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout.h"  // fkern_a's
#include "tests/common/frame_call.h"
#include "tests/common/snapshot_image.h"
#include "tests/common/vhdl_oracle.h"

namespace {

using velta::Range;
using velta::test::Outcome;

struct Build {
    const char* deliverable;
    const char* snapshot;
    int table;  // the table builder's subprogram number; the mask builder's is one higher
};
const Build kBuilds[] = {
    {"fkern_a", "mD8AF89DA_topH", 304},
    {"fkern_b", "mEFAF5939_topH", 304},
    {"fkern_c", "m7575ED77_topH", 302},
};

constexpr char kPrefix[] = "calder_v7_0_a_16a060cb_2ad649cb_sub_";

using Subprogram = void* (*)(void* image, void* record, uint8_t* frame);

// The two builders of one build's library, called on its described image.
class Builders {
public:
    explicit Builders(const Build& b) {
        const std::string path = std::string("velta.dir/") + b.snapshot + "/" + b.deliverable + ".dll";
        library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library_) return;
        table_ = reinterpret_cast<Subprogram>(dlsym(library_, (kPrefix + std::to_string(b.table)).c_str()));
        mask_ = reinterpret_cast<Subprogram>(dlsym(library_, (kPrefix + std::to_string(b.table + 1)).c_str()));
        image_ = velta::test::subprogram_image(b.snapshot);
    }
    ~Builders() {
        if (library_) dlclose(library_);
    }
    bool ready() const { return table_ && mask_ && !image_.empty(); }

    // table(n): the records, with the outer and element ranges the frame got.
    Outcome table(int32_t n, Range& outer, Range& element) {
        uint8_t frame[0x100];
        memset(frame, velta::test::kMarker, sizeof frame);
        memcpy(frame + 0x4C, &n, 4);
        const uint32_t bytes = n >= 1 && n < 12 ? 18u << n : 0;
        Outcome out = velta::test::call_record([&](uint8_t* f) { return table_(image_.data(), nullptr, f); },
                                               frame, bytes);
        memcpy(&outer, frame + 0x2C, sizeof outer);
        memcpy(&element, frame + 0x3C, sizeof element);
        return out;
    }
    // mask(p): the 48 elements, with the range the frame got.
    Outcome mask(int32_t p, Range& range) {
        uint8_t frame[0x100];
        memset(frame, velta::test::kMarker, sizeof frame);
        memcpy(frame + 0x3C, &p, 4);
        Outcome out =
            velta::test::call_record([&](uint8_t* f) { return mask_(image_.data(), nullptr, f); }, frame, 48);
        memcpy(&range, frame + 0x2C, sizeof range);
        return out;
    }

private:
    void* library_ = nullptr;
    Subprogram table_ = nullptr, mask_ = nullptr;
    std::vector<uint8_t> image_;
};

// The record of index i in a table of n index bits, by the rule: s is the
// magnitude of i read as an n-bit two's complement number; rec(17) is
// s > 25; bit 4 of s sets rec(16) and takes 14 off s; rec(15 downto 0) is the
// base multiplier "1000000000000000" shifted right by the low five bits of
// s, so its one '1' stands that many elements from the left, or nowhere.
std::string rule_record(int n, int i) {
    const int entries = 1 << n;
    int s = i < entries / 2 ? i : entries - i;
    const bool far = s > 25, pre = (s >> 4) & 1;
    if (pre) s -= 14;
    std::string rec = {far ? '1' : '0', pre ? '1' : '0'};
    for (int k = 0; k < 16; ++k) rec += k == s % 32 ? '1' : '0';
    return rec;
}

std::string records_text(const std::vector<uint8_t>& bytes, size_t first) {
    return velta::test::std_ulogic_chars(bytes.data() + 18 * first, 18);
}

bool same_range(const Range& a, const Range& b) {
    return a.left == b.left && a.right == b.right && a.length == b.length && a.dir == b.dir;
}

// The image's 64-entry table, as the rows of its description give it:
// indices, far, pre-shift and the shift the multiplier still needs.
struct Row {
    int first, last;
    char far, pre;
    int (*shift)(int i);
};
const Row kTable6[] = {
    {0, 15, '0', '0', [](int i) { return i; }},
    {16, 25, '0', '1', [](int i) { return i - 14; }},
    {26, 31, '1', '1', [](int i) { return i - 14; }},
    {32, 32, '1', '0', [](int) { return 0; }},
    {33, 38, '1', '1', [](int i) { return 64 - i - 14; }},
    {39, 48, '0', '1', [](int i) { return 64 - i - 14; }},
    {49, 63, '0', '0', [](int i) { return 64 - i; }},
};

TEST(AlignmentBuilders, TheSixBitTableIsTheImagesTable) {
    std::vector<std::string> expected(64);
    for (const Row& row : kTable6) {
        for (int i = row.first; i <= row.last; ++i) {
            std::string rec = {row.far, row.pre};
            for (int k = 0; k < 16; ++k) rec += k == row.shift(i) ? '1' : '0';
            expected[i] = rec;
        }
    }
    const std::vector<uint8_t> image = velta::test::described_image("mD8AF89DA_topH");
    ASSERT_EQ(image.size(), layout::kImageSize);
    for (const Build& b : kBuilds) {
        SCOPED_TRACE(b.deliverable);
        Builders builders(b);
        ASSERT_TRUE(builders.ready()) << dlerror();
        Range outer, element;
        const Outcome out = builders.table(6, outer, element);
        ASSERT_FALSE(out.fatal) << out.fatal_message;
        EXPECT_EQ(out.stack_error, "");
        EXPECT_TRUE(out.reports.empty());
        EXPECT_TRUE(same_range(outer, Range{0, 63, 64, 1}));
        EXPECT_TRUE(same_range(element, Range{17, 0, 18, -1}));
        ASSERT_EQ(out.record.size(), 64u * 18);
        for (int i = 0; i < 64; ++i) EXPECT_EQ(records_text(out.record, i), expected[i]) << "index " << i;
        const std::vector<uint8_t> table(image.begin() + layout::literals::as_align_table,
                                         image.begin() + layout::literals::as_align_table + 64 * 18);
        EXPECT_EQ(out.record, table) << "the image's table is not the builder's";
    }
}

TEST(AlignmentBuilders, OtherSizesFollowTheRule) {
    for (const Build& b : kBuilds) {
        Builders builders(b);
        ASSERT_TRUE(builders.ready()) << b.deliverable;
        for (int n : {5, 7, 8}) {
            SCOPED_TRACE(std::string(b.deliverable) + " n = " + std::to_string(n));
            Range outer, element;
            const Outcome out = builders.table(n, outer, element);
            ASSERT_FALSE(out.fatal) << out.fatal_message;
            EXPECT_EQ(out.stack_error, "");
            EXPECT_TRUE(same_range(outer, Range{0, (1 << n) - 1, 1 << n, 1}));
            for (int i = 0; i < (1 << n); ++i) EXPECT_EQ(records_text(out.record, i), rule_record(n, i)) << i;
        }
        // Four index bits leave CONV_UNSIGNED(s, 4) without the element 4
        // that the rule tests: the kernel's index check stops the call.
        Range outer, element;
        const Outcome out = builders.table(4, outer, element);
        EXPECT_TRUE(out.fatal) << b.deliverable;
        EXPECT_NE(out.fatal_message.find("index 4 is out of range"), std::string::npos) << out.fatal_message;
    }
}

TEST(AlignmentBuilders, MaskLeavesItsWindowUndefined) {
    for (const Build& b : kBuilds) {
        Builders builders(b);
        ASSERT_TRUE(builders.ready()) << b.deliverable;
        for (int p : {0, 5, 32}) {
            SCOPED_TRACE(std::string(b.deliverable) + " p = " + std::to_string(p));
            Range range;
            const Outcome out = builders.mask(p, range);
            ASSERT_FALSE(out.fatal) << out.fatal_message;
            EXPECT_EQ(out.stack_error, "");
            EXPECT_TRUE(same_range(range, Range{47, 0, 48, -1}));
            std::string expected(48, '0');
            for (int k = p; k <= p + 15; ++k) expected[47 - k] = 'U';
            EXPECT_EQ(velta::test::std_ulogic_chars(out.record.data(), 48), expected);
        }
        Range range;
        const Outcome out = builders.mask(33, range);
        EXPECT_TRUE(out.fatal) << b.deliverable;
        EXPECT_NE(out.fatal_message.find("slice 48 downto 33 is out of range 47 downto 0"), std::string::npos)
            << out.fatal_message;
    }
}

}  // namespace
