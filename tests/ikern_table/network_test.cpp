// The saturation networks of ikern_table that its ports never drive to
// saturation: a coefficient always lies between two table words, so it
// never leaves 16 bits, and a rounded product leaves 32 bits only upwards.
// Here the built library's own processes run on the design image with its
// slots linked, on values set straight into their signals: the kernel's
// operators do the arithmetic, and stand-ins of the assignments defined here
// (the library binds them from this executable) write each value into its
// signal at once, so calling a chain of processes in order computes what the
// chain settles to.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "frame/records.h"
#include "layout.h"
#include "tests/common/snapshot_image.h"
#include "tests/support/library.h"
#include "tests/ikern_table/reference.h"

extern "C" {
#define STAND_IN __attribute__((visibility("default")))
STAND_IN void qel_vhdl_schedule_transaction_signal_fast_setback0(void* slot, void* buffer, uint32_t length) {
    std::memcpy(velta::slot_value(slot), velta::tx_value(buffer), length);
}
STAND_IN void qel_vhdl_schedule_transaction_signal_fast_setback0_size1(void* slot, void* buffer) {
    *velta::slot_value(slot) = velta::tx_value(buffer)[0];
}
// Every clock test sees an event: the stage banks are called only for the
// edges the tests mean.
STAND_IN uint8_t qel_vhdl_event(void*, uint32_t, uint32_t) { return 1; }
}

namespace {

namespace S = layout::units::kernel::slot;
using ikern_table_ref::Constants;
const Constants kConstants = ikern_table_ref::design_constants();

using Process = void (*)(uint8_t*, uint8_t*);

class Network : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(image_.empty()) << "the design image of ikern_table is missing";
        ASSERT_TRUE(lib_.ok()) << dlerror();
    }

    uint8_t* record() { return image_.data() + layout::instances::kernel::record; }
    uint8_t* value(uint32_t slot) { return velta::slot_value(record() + slot); }
    // A two's-complement value into a signal of n elements.
    void set(uint32_t slot, int64_t v, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) value(slot)[i] = ((v >> (n - 1 - i)) & 1) ? velta::SL_1 : velta::SL_0;
    }
    // A signal of n elements as a two's-complement value; -1 << 40 marks an
    // element that is not '0' or '1'.
    int64_t get(uint32_t slot, uint32_t n) {
        int64_t v = 0;
        for (uint32_t i = 0; i < n; ++i) {
            const uint8_t e = value(slot)[i];
            if (e != velta::SL_0 && e != velta::SL_1) return -(int64_t{1} << 40);
            v = v * 2 + (e == velta::SL_1);
        }
        return v >= (int64_t{1} << (n - 1)) ? v - (int64_t{1} << n) : v;
    }
    void run(const std::vector<int>& processes) {
        for (int n : processes) {
            auto p = lib_.function<Process>(("execute_" + std::to_string(n)).c_str());
            ASSERT_NE(p, nullptr) << n;
            p(image_.data(), record());
        }
    }

    std::vector<uint8_t> image_ = velta::test::linked_image("m64AB1948_topH");
    velta::test_support::Library lib_{"velta.dir/m64AB1948_topH/ikern_table.dll"};
};

// Interpolated values over the whole 18-bit range, around every bound, in
// the stage-2 bank, through the coefficient rounding and saturation of both
// tables.
TEST_F(Network, CoefficientsRoundAndSaturate) {
    std::vector<int64_t> values;
    for (int64_t centre : {-131072, -65536, -32768, 0, 32768, 65536, 131072}) {
        for (int64_t d = -70; d <= 70; ++d) {
            if (centre + d >= -131072 && centre + d < 131072) values.push_back(centre + d);
        }
    }
    std::mt19937 rng(5);
    for (int i = 0; i < 2000; ++i) values.push_back(static_cast<int64_t>(rng() % 262144) - 131072);

    struct Table {
        uint32_t m, s, t, rnd, sat;
        std::vector<int> processes;  // in the order the network settles
    };
    const Table tables[] = {
        {S::ia_m, S::ia_s, S::ia_t, S::ia_rnd_r, S::ca_sat,
         {318, 212, 159, 320, 122, 323, 188, 324, 249, 113, 128, 102, 150, 104, 376, 165, 151, 363, 121, 111, 194,
          239, 139}},
        {S::ib_m, S::ib_s, S::ib_t, S::ib_rnd_r, S::cb_sat,
         {331, 214, 152, 333, 126, 336, 186, 337, 244, 107, 132, 97, 148, 103, 366, 160, 149, 295, 114, 96, 199,
          204, 138}},
    };
    int saturated_high = 0, saturated_low = 0;
    for (const Table& t : tables) {
        for (int64_t i : values) {
            // What the stage-2 bank holds for i: bits 16..1, bit 17, bit 16,
            // and the rounding bit (bit 1 and bit 0).
            set(t.m, i >> 1, 16);
            set(t.s, (i >> 17) & 1, 1);
            set(t.t, (i >> 16) & 1, 1);
            set(t.rnd, (i >> 1) & i & 1, 1);
            run(t.processes);
            const int32_t want = ikern_table_ref::coefficient(i, kConstants);
            ASSERT_EQ(get(t.sat, 16), want) << "interpolated value " << i;
            saturated_high += want == kConstants.coefficient_max && i > 65533;
            saturated_low += want == kConstants.coefficient_min && i < -65536;
        }
    }
    EXPECT_GT(saturated_high, 0);
    EXPECT_GT(saturated_low, 0);
}

// 48-bit products of every kind through the product rounding, the stage-4
// bank and the product saturation, all four products at once.
TEST_F(Network, ProductsRoundAndSaturate) {
    struct Product {
        uint32_t p, sat;
        std::vector<int> rounding, saturation;  // processes, in the order the networks settle
    };
    const Product products[] = {
        {S::p1, S::r1_sat,
         {215, 261, 338, 267, 340, 282, 256, 314, 218, 153, 339, 328, 127, 185, 66, 70, 284, 341, 334, 175, 133, 137,
          171},
         {248, 112, 343, 101, 296, 297, 367, 161, 298, 120, 377, 208, 240, 219}},
        {S::p2, S::r2_sat,
         {217, 262, 342, 268, 346, 279, 257, 358, 223, 154, 345, 359, 123, 187, 63, 67, 285, 347, 360, 172, 129, 134,
          168},
         {245, 108, 361, 98, 299, 300, 369, 162, 290, 115, 368, 224, 222, 226}},
        {S::p3, S::r3_sat,
         {231, 263, 348, 269, 350, 280, 251, 365, 233, 155, 349, 351, 124, 189, 64, 68, 286, 352, 301, 173, 130, 135,
          169},
         {246, 109, 302, 99, 288, 291, 371, 163, 292, 116, 370, 234, 232, 235}},
        {S::p4, S::r4_sat,
         {190, 264, 353, 270, 356, 281, 253, 303, 191, 156, 355, 304, 125, 184, 65, 69, 287, 357, 305, 174, 131, 136,
          170},
         {247, 110, 307, 100, 289, 293, 373, 164, 294, 117, 372, 192, 216, 193}},
    };

    const int64_t k2_45 = int64_t{1} << 45, k2_13 = int64_t{1} << 13;
    std::vector<int64_t> values;
    for (int64_t edge : {k2_45, -k2_45, int64_t{0}, int64_t{1} << 46, -(int64_t{1} << 46)}) {
        for (int64_t half_steps = -6; half_steps <= 6; ++half_steps) {
            for (int64_t d : {-1, 0, 1}) values.push_back(edge + half_steps * k2_13 + d);
        }
    }
    values.push_back((int64_t{1} << 47) - 1);
    values.push_back(-(int64_t{1} << 47));
    std::mt19937_64 rng(9);
    for (int i = 0; i < 2000; ++i) values.push_back(ikern_table_ref::wrap(static_cast<int64_t>(rng()), 48));

    // The bank loads only at an enabled edge in st4.
    set(S::clk, 1, 1);
    set(S::ce, 1, 1);
    set(S::st4, 1, 1);
    int high = 0, low = 0;
    for (size_t i = 0; i < values.size(); i += 4) {
        int64_t p[4];
        for (int k = 0; k < 4; ++k) {
            p[k] = values[(i + k) % values.size()];
            set(products[k].p, p[k], 48);
            run(products[k].rounding);
        }
        run({53});
        for (int k = 0; k < 4; ++k) {
            run(products[k].saturation);
            const int64_t want =
                ikern_table_ref::saturate(ikern_table_ref::round_half_even(p[k], 14), 32, INT32_MAX, INT32_MIN);
            ASSERT_EQ(get(products[k].sat, 32), want) << "product " << k + 1 << " = " << p[k];
            high += want == INT32_MAX && p[k] > INT32_MAX * (int64_t{1} << 14);
            low += want == INT32_MIN && p[k] < INT32_MIN * (int64_t{1} << 14) - k2_13;
        }
    }
    EXPECT_GT(high, 0);
    EXPECT_GT(low, 0);
}

}  // namespace
