// The table ROM unit through the host interface, in a test design of two
// variants: guarded addresses, the clocked dual read, the enables, and each
// variant reading its own contents and substitute addresses with the same
// process bodies.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "tests/support/host_design.h"
#include "tests/table_rom/contents.h"

namespace {

using velta::test_host::binary;

constexpr uint64_t kHalfPeriod = 5000;  // ps

void report(const char* what, const char* message) { ADD_FAILURE() << what << ": " << message; }

struct Variant {
    const char* prefix;  // port names start with it
    std::array<int16_t, 1025> words;
    std::array<uint16_t, 2> substitute;
};

const Variant kVariants[] = {
    {"a_", table_rom_bench::words_a(), table_rom_bench::kSubstituteA},
    {"b_", table_rom_bench::words_b(), table_rom_bench::kSubstituteB},
};

class TableRom : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(d_.ok());
        d_.set("clk", '0');
    }
    static std::string port(const Variant& v, const char* name, int k) {
        return std::string(v.prefix) + name + std::to_string(k);
    }
    void address(const Variant& v, int k, const std::string& levels) { d_.force(port(v, "addr", k).c_str(), levels); }
    void address(const Variant& v, int k, uint32_t a) { address(v, k, binary(a, 11)); }
    void enable(const Variant& v, int k, char level) { d_.set(port(v, "ce", k).c_str(), level); }
    std::string q(const Variant& v, int k) { return d_.examine(port(v, "q", k).c_str()); }
    static std::string word(const Variant& v, uint32_t index) { return binary(v.words[index], 16); }
    // The word a port's address reads: its own, or the substitute above 1024.
    static std::string read(const Variant& v, int k, uint32_t a) {
        return word(v, a > 1024 ? v.substitute[k] : a);
    }
    // The inputs set before it settle, then the rising edge; returns with the
    // falling edge pending.
    void edge() {
        d_.run(kHalfPeriod);
        d_.set("clk", '1');
        d_.run(kHalfPeriod);
        d_.set("clk", '0');
    }

    velta::test_host::HostDesign d_{"table_rom_bench", ".", report};
};

// Addresses around the end of the table on both ports of both variants:
// 1024 reads the last word, 1025 and beyond the port's substitute.
TEST_F(TableRom, AddressesAboveTheTableReadTheSubstitute) {
    const uint32_t addresses[] = {0, 1, 511, 1023, 1024, 1025, 1026, 1500, 2046, 2047};
    for (const Variant& v : kVariants) {
        for (int k : {0, 1}) enable(v, k, '1');
        for (uint32_t a : addresses) {
            for (int k : {0, 1}) address(v, k, k ? 2047 - a : a);
            edge();
            EXPECT_EQ(q(v, 0), read(v, 0, a)) << v.prefix << " port 0 address " << a;
            EXPECT_EQ(q(v, 1), read(v, 1, 2047 - a)) << v.prefix << " port 1 address " << 2047 - a;
        }
    }
}

// Both ports may read the same word at one edge.
TEST_F(TableRom, BothPortsReadOneWord) {
    const Variant& v = kVariants[0];
    for (int k : {0, 1}) {
        enable(v, k, '1');
        address(v, k, 777);
    }
    edge();
    EXPECT_EQ(q(v, 0), word(v, 777));
    EXPECT_EQ(q(v, 1), word(v, 777));
}

// A port loads only with its enable exactly '1'; the other port is not
// affected; nothing loads without a rising edge.
TEST_F(TableRom, EnablesAndEdges) {
    const Variant& v = kVariants[1];
    for (int k : {0, 1}) {
        enable(v, k, '1');
        address(v, k, 10 + k);
    }
    edge();
    ASSERT_EQ(q(v, 0), word(v, 10));
    ASSERT_EQ(q(v, 1), word(v, 11));

    struct Case {
        char ce0, ce1;
        bool loads0, loads1;
    };
    const Case cases[] = {{'0', '1', false, true}, {'1', '0', true, false}, {'H', 'X', false, false},
                          {'U', '1', false, true}, {'1', '1', true, true}};
    uint32_t a = 100;
    for (const Case& c : cases) {
        const std::string before0 = q(v, 0), before1 = q(v, 1);
        enable(v, 0, c.ce0);
        enable(v, 1, c.ce1);
        address(v, 0, ++a);
        address(v, 1, ++a);
        // The falling edge of the last cycle, with the new enables and
        // addresses, loads nothing.
        d_.run(kHalfPeriod);
        EXPECT_EQ(q(v, 0), before0);
        EXPECT_EQ(q(v, 1), before1);
        edge();
        EXPECT_EQ(q(v, 0), c.loads0 ? word(v, a - 1) : before0) << c.ce0 << c.ce1;
        EXPECT_EQ(q(v, 1), c.loads1 ? word(v, a) : before1) << c.ce0 << c.ce1;
    }
}

// The guard follows every address change, enabled or not: an address
// beyond the table set while the port is disabled, then enabled without a
// further change, reads the substitute.
TEST_F(TableRom, GuardActsWithoutTheEnable) {
    const Variant& v = kVariants[0];
    enable(v, 0, '0');
    address(v, 0, 1999);
    edge();
    enable(v, 0, '1');
    edge();
    EXPECT_EQ(q(v, 0), word(v, v.substitute[0]));
}

// Metavalues in an address: the kernel's conversion counts them as '0' (with
// its warning), and the read follows its outcome.
TEST_F(TableRom, MetavalueAddressesFollowTheConversion) {
    const Variant& v = kVariants[0];
    enable(v, 0, '1');
    enable(v, 1, '1');
    address(v, 0, "0X000000011");  // 3: not beyond the table
    address(v, 1, "11U00000000");  // 1536: beyond, the substitute
    edge();
    EXPECT_EQ(q(v, 0), word(v, 3));
    EXPECT_EQ(q(v, 1), word(v, v.substitute[1]));
}

}  // namespace
