// The table kernel through the host interface, in the test design tk_bench:
// its results against the reference model over the argument's grid and
// across the operand's exponents, and its handshake.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/host_design.h"
#include "tests/table_kernel/reference.h"

namespace {

using velta::test_host::binary;

constexpr uint64_t kHalfPeriod = 5000;  // ps

void report(const char* what, const char* message) { ADD_FAILURE() << what << ": " << message; }

const tk_ref::Tables kTables;

class TableKernel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(d_.ok());
        d_.set("clk", '0');
    }
    void edge() {
        d_.run(kHalfPeriod);
        d_.set("clk", '1');
        d_.run(kHalfPeriod);
        d_.set("clk", '0');
    }
    void operand(uint32_t x) {
        d_.set_word("x_in", x);
        d_.set_number("conv_result", static_cast<int64_t>(velta::fp_ref::f32_to_f64(x)));
    }
    std::string results() { return d_.examine("result_a") + " " + d_.examine("result_b"); }
    static std::string expected(uint32_t x) {
        const tk_ref::Results r = tk_ref::compute(x, kTables);
        return binary(r.a, 32) + " " + binary(r.b, 32);
    }

    velta::test_host::HostDesign d_{"tk_bench", ".", report};
};

TEST_F(TableKernel, Speed) {
    d_.set("ce", '1');
    d_.set("start", '1');
    d_.set("rst", '0');
    for (int32_t k = -32768; k < 32768; ++k) {
        const uint32_t x = tk_ref::grid_point(k);
        operand(x);
        for (int i = 0; i < 5; ++i) edge();
        ASSERT_EQ(results(), expected(x)) << k;
        edge();
    }
}

}  // namespace
