// The register-enable mask and the bit selector in the built library,
// against the reference's rules and stored-pattern rule (fp_reference.h).
#include <gtest/gtest.h>

#include "ip_packages/fp_mask.h"
#include "tests/ip_packages/fp_test_util.h"

namespace velta::ip::test {
namespace {

namespace fc = velta::ip::fp_config;

// The bit selector is called through call_ulogic with a BitSelectorFrame, except in variant C,
// where the test only checks that it has the mask's address.
const Sub kBitSelector{kFpConfig, 217, -1};
const Sub kMask{kFpConfig, 219, 217};

// A requested latency of kPattern or more is read as a stored pattern; for example kPattern + 5
// leaves 0b101, which sets stages 0 and 2.
constexpr int32_t kPattern = 1000000000;

// The mask stays all false unless the outcome's value has the exact form that call_mask decodes,
// so a result of the wrong shape compares as an empty mask.
struct MaskCall {
    Outcome out;
    std::array<bool, 200> mask{};
};

// Copies every MaskCase field into a fresh MaskFrame and then decodes the bit-array result into
// MaskCall::mask.
MaskCall call_mask(const ref::MaskCase& c) {
    auto f = frame_of<fc::MaskFrame>();
    Str name(c.family);
    f.w1 = c.w1;
    f.fw1 = c.fw1;
    f.rw = c.rw;
    f.rfw = c.rfw;
    f.requested = c.requested;
    f.full = c.full;
    f.code = c.code;
    f.pattern_select = c.pattern_select;
    f.u = c.u;
    f.mode = c.mode;
    f.pattern_enable = c.pattern_enable;
    f.family = name.ref();
    MaskCall m;
    m.out = call_array(kMask, kFpArea, f, velta::test::Element::Bit);
    const std::string prefix = "0 199 200 to ";
    // Decoding happens only when the value is this prefix followed by exactly 200 characters;
    // element i is taken as true when character prefix.size() + i is '1'.
    if (m.out.value.size() == prefix.size() + 200 && m.out.value.starts_with(prefix)) {
        for (int i = 0; i < 200; ++i) m.mask[i] = m.out.value[prefix.size() + i] == '1';
    }
    return m;
}

// Renders the true indices as "{0 2}", or "{}" when none are set, so a failure lists stage numbers
// instead of 200 booleans.
std::string stages_of(const std::array<bool, 200>& m) {
    std::string s;
    for (int i = 0; i < 200; ++i) {
        if (m[i]) s += (s.empty() ? "" : " ") + std::to_string(i);
    }
    return "{" + s + "}";
}

// Builds a one-line label of every case field, which the EXPECTs append to their failure messages.
std::string describe(const ref::MaskCase& c) {
    return std::string(c.family) + " code " + std::to_string(c.code) + " mode " + std::to_string(c.mode) + " u " +
           std::to_string(c.u) + " op " + std::to_string(c.w1) + "," + std::to_string(c.fw1) + " result " +
           std::to_string(c.rw) + "," + std::to_string(c.rfw) + " requested " + std::to_string(c.requested) +
           " full " + std::to_string(c.full) + " select " + std::to_string(c.pattern_select) + " enable " +
           std::to_string(c.pattern_enable);
}

// The call gives the reference's mask, with its range, the note and nothing else.
void expect_mask(const ref::MaskCase& c) {
    MaskCall m = call_mask(c);
    // Both sides go through stages_of, so a mismatch prints as two readable stage sets.
    EXPECT_EQ(stages_of(m.mask), stages_of(ref::mask(c))) << describe(c);
    EXPECT_EQ(trouble(m.out, {SEV_NOTE}, {17}), "") << describe(c);
}

// Fixes the operand and result formats at 32,24, with select 0, u 0, mode 1, enable 0 and family
// "rovalta"; only code, requested and full vary. The field order is the MaskCase aggregate order.
ref::MaskCase plain(int32_t code, int32_t requested, int32_t full) {
    return {32, 24, 32, 24, requested, full, code, 0, 0, 1, 0, "rovalta"};
}

// Builds an expected mask from a list of indices; each index must lie in 0 to 199.
std::array<bool, 200> stages(std::initializer_list<int> set) {
    std::array<bool, 200> m{};
    for (int i : set) m[i] = true;
    return m;
}

TEST(FpMask, RegisterPatternRequest) {
    // Bits of the excess, cut to the full latency; elements above stay false.
    EXPECT_EQ(call_mask(plain(0, kPattern + 5, 8)).mask, stages({0, 2}));
    // The same excess of 0b101 with full latency 2 keeps bit 0 only, because bit 2 lies beyond the
    // cut.
    EXPECT_EQ(call_mask(plain(0, kPattern + 5, 2)).mask, stages({0}));
    // 0b1011 has bits 0, 1 and 3; with full 3, bit 3 is cut, leaving {0, 1}.
    EXPECT_EQ(call_mask(plain(3, kPattern + 0b1011, 3)).mask, stages({0, 1}));
    // An excess of 0 gives an empty mask even though full is 12.
    EXPECT_EQ(call_mask(plain(4, kPattern, 12)).mask, stages({}));
    for (int32_t full : {0, 5, 30, 31, 40, 200}) {
        // The bit sets range from none, through single bits and a 26-bit run, to bit 29, which
        // meets full values 30 and 31 at the edge of the cut.
        for (int32_t bits : {0, 1, 0b10110, 0x3FFFFFF, 1 << 29, 0x44332211 - kPattern}) {
            if (bits < 0) continue;
            expect_mask(plain(2, kPattern + bits, full));
        }
    }
}

TEST(FpMask, EvenSpread) {
    // Code 4 spreads its requested registers over full stages so that the last one falls on full -
    // 1: 5 over 10 gives the odd stages 1 to 9, and 1 over 10 gives stage 9 alone.
    EXPECT_EQ(call_mask(plain(4, 5, 10)).mask, stages({1, 3, 5, 7, 9}));
    // A request equal to or above full fills every stage below full; zero, negative or a full of 0
    // gives an empty mask.
    EXPECT_EQ(call_mask(plain(4, 10, 10)).mask, stages({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(call_mask(plain(4, 1000, 10)).mask, stages({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(call_mask(plain(4, 1, 10)).mask, stages({9}));
    EXPECT_EQ(call_mask(plain(4, 0, 10)).mask, stages({}));
    EXPECT_EQ(call_mask(plain(4, -7, 10)).mask, stages({}));
    EXPECT_EQ(call_mask(plain(4, 3, 0)).mask, stages({}));
    // Code 0, mode 1, no slices, fraction width 24: the patterns start at 7.
    EXPECT_EQ(call_mask(plain(0, 6, 12)).mask, call_mask(plain(4, 6, 12)).mask);
    // full 200 is the largest value that fits the mask; requested covers 1, 2, 3, half of full,
    // full - 1 and full itself.
    for (int32_t full : {1, 2, 7, 64, 199, 200}) {
        for (int32_t requested : {1, 2, 3, full / 2, full - 1, full}) expect_mask(plain(4, requested, full));
    }
}

TEST(FpMask, WholeVectorRows) {
    // Code 3: the vector's register at every stage, less elements 10 and 8.
    std::array<bool, 200> want;
    want.fill(true);
    want[10] = want[8] = false;
    // With full 12, element 8 is full - 4 and element 10 is full - 2. Requested 10 clears both;
    // requested 11 clears only element 8.
    EXPECT_EQ(call_mask(plain(3, 10, 12)).mask, want);
    want[10] = true;
    EXPECT_EQ(call_mask(plain(3, 11, 12)).mask, want);
    // Code 7 without pattern select, one register less: element full - 2.
    want.fill(true);
    want[18] = false;
    EXPECT_EQ(call_mask(plain(7, 19, 20)).mask, want);
    // Otherwise those codes spread their registers.
    EXPECT_EQ(call_mask(plain(3, 9, 12)).mask, call_mask(plain(4, 9, 12)).mask);
    EXPECT_EQ(call_mask(plain(7, 12, 20)).mask, call_mask(plain(4, 12, 20)).mask);
}

// A case selecting each row of stored patterns, every latency of the row and
// one on each side of it.
TEST(FpMask, EveryStoredPattern) {
    // Each row gives a configuration and the latencies first to last for which the reference uses
    // a stored pattern.
    struct RowCase {
        int32_t code, mode, u;
        int32_t w1, fw1, rw, rfw;
        const char* family;
        int32_t select, enable;
        int32_t first, last;
        int32_t full;  // 0: three above the row's last latency
    };
    const RowCase kRows[] = {
        {0, 2, 0, 32, 24, 32, 24, "dunmar", 0, 0, 4, 7, 0},
        {1, 2, 0, 64, 53, 64, 53, "dunmar", 0, 0, 4, 7, 0},
        {0, 1, 0, 48, 36, 32, 24, "nofamily", 0, 0, 7, 11, 0},
        {1, 1, 1, 32, 24, 32, 24, "rovalta", 0, 0, 0, 12, 0},
        {0, 1, 2, 64, 53, 64, 53, "moravel3q", 0, 0, 0, 15, 0},
        {2, 2, 2, 64, 53, 32, 24, "rovalta", 0, 0, 5, 9, 0},
        {2, 1, 1, 32, 24, 32, 24, "rovalta", 0, 0, 6, 7, 0},
        {2, 1, 2, 40, 20, 32, 24, "silvane", 0, 0, 5, 7, 0},
        {2, 1, 2, 64, 53, 32, 24, "rovalta", 0, 0, 15, 17, 0},
        {2, 1, 3, 32, 24, 40, 30, "rovalta", 0, 0, 3, 5, 0},
        {2, 1, 3, 32, 23, 40, 30, "rovalta", 0, 0, 7, 8, 0},
        {2, 1, 3, 60, 48, 40, 30, "moravel3q", 0, 0, 17, 18, 0},
        {2, 1, 1, 32, 24, 64, 53, "rovalta", 0, 0, 8, 14, 0},
        {2, 1, 2, 32, 24, 64, 53, "rovalta", 0, 0, 8, 14, 0},
        {2, 1, 3, 64, 53, 64, 53, "rovalta", 0, 0, 9, 15, 0},
        {5, 1, 0, 32, 24, 32, 24, "rovalta", 0, 0, 0, 5, 6},
        {6, 1, 0, 20, 0, 32, 24, "rovalta", 0, 0, 0, 5, 0},
        {7, 1, 0, 32, 24, 32, 24, "rovalta", 1, 1, 0, 24, 0},
        {7, 1, 1, 32, 24, 32, 24, "rovalta", 1, 3, 0, 21, 0},
        {7, 1, 2, 32, 24, 32, 24, "rovalta", 1, -1, 0, 29, 0},
        {7, 2, 0, 64, 53, 32, 24, "rovalta", 1, 1, 0, 40, 0},
        {7, 2, 1, 64, 53, 32, 24, "rovalta", 1, 1, 0, 45, 0},
        {7, 2, 2, 64, 53, 32, 24, "rovalta", 1, 1, 0, 57, 0},
    };
    for (const RowCase& r : kRows) {
        // For example, the first row has last 7, so full is 10; the code 5 row sets full 6
        // explicitly.
        const int32_t full = r.full ? r.full : r.last + 3;
        // Running from first - 1 to last + 1 checks the latency on each side of the row, where the
        // pattern must not be used.
        for (int32_t lat = r.first - 1; lat <= r.last + 1; ++lat) {
            const ref::MaskCase c{r.w1, r.fw1, r.rw, r.rfw, lat, full, r.code, r.select, r.u, r.mode, r.enable,
                                  r.family};
            if (lat > full) continue;
            // The table is checked against the reference before the library's mask is compared
            // with it.
            EXPECT_EQ(ref::mask_uses_pattern(c), lat >= r.first && lat <= r.last) << describe(c);
            expect_mask(c);
        }
    }
    // A stored pattern of lat registers holds lat registers.
    for (const RowCase& r : kRows) {
        const int32_t full = r.full ? r.full : r.last + 3;
        for (int32_t lat = r.first; lat <= r.last; ++lat) {
            const ref::MaskCase c{r.w1, r.fw1, r.rw, r.rfw, lat, full, r.code, r.select, r.u, r.mode, r.enable,
                                  r.family};
            const std::array<bool, 200> m = call_mask(c).mask;
            int32_t count = 0;
            // For codes 5 and 6, only elements 0 to 5 are counted.
            for (int i = 0; i < (r.code == 5 || r.code == 6 ? 6 : 200); ++i) count += m[i];
            EXPECT_EQ(count, lat) << describe(c);
        }
    }
}

// Every code, mode, usage level, format and family against the reference.
TEST(FpMask, Sweep) {
    const Format kFormats[] = {{32, 24}, {64, 53}, {32, 23}, {60, 48}};
    // The sweep has 10 codes, 2 modes, 4 usage levels, 4 operand and 2 result formats, 3 families,
    // 5 requests and 2 selects: 19200 cases, all with full 17 and enable 1.
    for (int32_t code = -1; code <= 8; ++code) {
        for (int32_t mode = 1; mode <= 2; ++mode) {
            for (int32_t u = 0; u <= 3; ++u) {
                for (Format op : kFormats) {
                    for (Format result : {Format{32, 24}, Format{64, 53}}) {
                        for (const char* family : {"rovalta", "moravel3q", "dunmar"}) {
                            for (int32_t requested : {4, 8, 14, 16, 1000}) {
                                for (int32_t select : {0, 1}) {
                                    expect_mask({op.w, op.fw, result.w, result.fw, requested, 17, code, select, u,
                                                 mode, 1, family});
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// Stages outside the mask are the kernel's check, never a write.
TEST(FpMask, OutOfRangeStagesStopInTheKernelsCheck) {
    // Full 201 reaches past the 200-element mask, so the call must end fatal.
    EXPECT_TRUE(call_mask(plain(4, 5, 201)).out.fatal);
    EXPECT_TRUE(call_mask(plain(3, 2, 3)).out.fatal);    // element full - 4 = -1
    EXPECT_TRUE(call_mask(plain(7, 0, 1)).out.fatal);    // element full - 2 = -1
    EXPECT_FALSE(call_mask(plain(3, 3, 4)).out.fatal);  // element 0
}

TEST(FpMask, BitSelectorIsElementZero) {
    if (fkern::kVariant == fkern::Variant::C) {
        EXPECT_EQ(address("calder_v7_0_p_12fa1c54_sub_217"), address(kMask.name()));
        return;
    }
    // Each six-character vector is built with downto, so element 0 is its last character: "111110"
    // must give "0".
    for (const char* v : {"010101", "111110", "000001"}) {
        auto f = frame_of<fc::BitSelectorFrame>();
        Vec bits = downto(v);
        f.v.data = bits.bytes.data();
        Outcome out = call_ulogic(kBitSelector, kFpArea, f);
        EXPECT_EQ(out.value, std::string(1, v[5])) << v;
        EXPECT_EQ(trouble(out), "");
        // After the call, the frame's vector still holds its range, 5 downto 0.
        EXPECT_EQ(f.v.range.left, 5);
        EXPECT_EQ(f.v.range.right, 0);
        EXPECT_EQ(f.v.range.dir, -1);
    }
}

}  // namespace
}  // namespace velta::ip::test
