// The streaming-channel procedures as concurrent procedure calls, run by
// the kernel in the test design ip_channels: the handshake's truth table
// over (c1, c2) and its inputs, pack and unpack with the wrappers' settings
// and with side bits, tails and the unsigned selections. Expected values
// follow the procedures' rules, the std_logic operators from the IEEE 1164
// tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "frame/ieee/literals.h"
#include "tests/sim_design/sim_host.h"

namespace {

using velta::test_host::binary;
using velta::test_host::kLevels;

char level_of(uint8_t v) { return kLevels[v]; }
uint8_t code(char c) { return velta::ieee::ulogic_code(c); }
char and_(char l, char r) { return level_of(velta::ieee::kAndTable[code(l) * 9u + code(r)]); }
char not_(char v) { return level_of(velta::ieee::kNotTable[code(v)]); }

class Channels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.ok());
        sim_.run(10);  // time zero: every call runs once
    }
    // Forces the inputs and lets the calls run (the outputs change one delta later).
    void apply(std::initializer_list<std::pair<const char*, std::string>> forces) {
        for (const auto& [port, value] : forces) sim_.force(port, value);
        sim_.run(10);
    }
    simtest::Sim sim_{"ip_channels"};
};

// The ready output of each (c1, c2): '1' when c2 = 0; en and not ((not rdy)
// and vld) when c1 = 1; else en. valid follows en. spare changes nothing.
TEST_F(Channels, HandshakeTruthTable) {
    struct Call {
        const char* ready;
        const char* valid;
        int c1, c2;
    };
    const Call kCalls[] = {{"ready_a", "valid_a", 1, 1},
                           {"ready_b", "valid_b", 3, 1},
                           {"ready_c", "valid_c", 1, 0},
                           {"ready_d", "valid_d", 3, 0}};
    const std::string kInputs = "01XHUZ";
    for (char en : kInputs) {
        for (char rdy : kInputs) {
            for (char vld : kInputs) {
                for (char spare : std::string("01")) {
                    apply({{"hs_en", std::string(1, en)},
                           {"hs_rdy", std::string(1, rdy)},
                           {"hs_vld", std::string(1, vld)},
                           {"hs_spare", std::string(1, spare)}});
                    for (const Call& c : kCalls) {
                        const char ready = c.c2 == 0 ? '1' : c.c1 == 1 ? and_(en, not_(and_(not_(rdy), vld))) : en;
                        ASSERT_EQ(sim_.examine(c.ready), std::string(1, ready))
                            << c.ready << " en " << en << " rdy " << rdy << " vld " << vld << " spare " << spare;
                        ASSERT_EQ(sim_.examine(c.valid), std::string(1, en)) << c.valid << " en " << en;
                    }
                }
            }
        }
    }
}

// Each call drives its outputs from time zero, before any input changes:
// 'U' inputs give ready '1' where c2 = 0.
TEST_F(Channels, CallsRunAtTimeZero) {
    EXPECT_EQ(sim_.examine("ready_c"), "1");
    EXPECT_EQ(sim_.examine("ready_d"), "1");
    EXPECT_EQ(sim_.examine("valid_a"), "U");
    EXPECT_EQ(sim_.examine("chan32"), std::string(32, 'U'));
}

// Data in the low elements, the side bits of the set flags above it in the
// order b1, b2, b3, b4, b6, b5 from the low end, the tail above those.
TEST_F(Channels, PackPlacesDataSideBitsAndTail) {
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        // Values are copied as they are, metavalues included (rounds 1 and 2).
        const std::string d32 = binary(random(), 32), d4 = binary(random() & 0xF, 4);
        const std::string d8 = round == 2 ? "UXZW01LH" : binary(random() & 0xFF, 8);
        const std::string tail4 = round == 2 ? "XUH0" : binary(random() & 0xF, 4);
        const std::string b = round == 1 ? "01XHUL" : binary(random() & 0x3F, 6);  // b[0] is b1
        apply({{"d32", d32}, {"d8", d8}, {"d4", d4}, {"tail4", tail4},
               {"b1", b.substr(0, 1)}, {"b2", b.substr(1, 1)}, {"b3", b.substr(2, 1)},
               {"b4", b.substr(3, 1)}, {"b5", b.substr(4, 1)}, {"b6", b.substr(5, 1)}});
        auto bit = [&](int k) { return std::string(1, b[static_cast<size_t>(k - 1)]); };
        EXPECT_EQ(sim_.examine("chan32"), d32);
        // Flags 1, 3, 5, 6: b1, b3, b6, b5 from the low end; tail above.
        EXPECT_EQ(sim_.examine("chan16"), tail4 + bit(5) + bit(6) + bit(3) + bit(1) + d8);
        // All six flags: b1, b2, b3, b4, b6, b5 from the low end.
        EXPECT_EQ(sim_.examine("chan10"), bit(5) + bit(6) + bit(4) + bit(3) + bit(2) + bit(1) + d4);
        // Flags 5 and 6: b6 at position 4, b5 at position 5.
        EXPECT_EQ(sim_.examine("chan6"), bit(5) + bit(6) + d4);
    }
}

// Signed resize of the low signed_width elements, or unsigned resize of the
// low 4 (field code 7) or 1 elements; the side band next above; the last
// bit from the channel's highest index. Outputs a call does not enable are
// never driven.
TEST_F(Channels, UnpackSplitsDataSideBandAndLastBit) {
    std::mt19937 random(5);
    for (int round = 0; round < 40; ++round) {
        const std::string u32 = round == 0 ? "1" + std::string(31, '0') : binary(random(), 32);
        const std::string u16 = round == 1 ? "X1010UH011010110" : binary(random() & 0xFFFF, 16);
        apply({{"uin32", u32}, {"uin16", u16}});
        EXPECT_EQ(sim_.examine("u_data32"), u32);
        EXPECT_EQ(sim_.examine("u_data64"), std::string(32, u32[0]) + u32);
        // uin16(3 downto 0) zero-extended to 8; the side band uin16(9 downto 4); uin16(15).
        EXPECT_EQ(sim_.examine("u_data8"), "0000" + u16.substr(12, 4));
        EXPECT_EQ(sim_.examine("u_side6"), u16.substr(6, 6));
        EXPECT_EQ(sim_.examine("u_last"), u16.substr(0, 1));
        // uin16(0) zero-extended to 4; the side band uin16(2 downto 1).
        EXPECT_EQ(sim_.examine("u_data4"), "000" + u16.substr(15, 1));
        EXPECT_EQ(sim_.examine("u_side2"), u16.substr(13, 2));
    }
    for (const char* never : {"plain_side", "plain_last", "wide_side", "wide_last", "bit_last"}) {
        EXPECT_EQ(sim_.examine(never), "U") << never;
    }
}

}  // namespace
