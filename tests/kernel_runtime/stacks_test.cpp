// Result and scratch stacks, temporaries and array fills.
#include <cstring>
#include <vector>

#include "frame/kernel_api.h"
#include "runtime_test_util.h"

using namespace velta::kernel;

namespace {

using StacksTest = RuntimeTest;

// Generated code releases by byte counts in push order; each push takes
// exactly the bytes asked for, so blocks are contiguous.
TEST_F(StacksTest, ResultStackTakesExactBytesAndReleasesInPushOrder) {
    auto a = static_cast<uint8_t*>(qel_dpush(3));
    auto b = static_cast<uint8_t*>(qel_dpush(5));
    auto c = static_cast<uint8_t*>(qel_dpush(10));
    EXPECT_EQ(b, a + 3);
    EXPECT_EQ(c, b + 5);
    EXPECT_EQ(result_stack_depth(), 18u);
    qel_dpop(3);
    qel_dpop(5);
    EXPECT_EQ(result_stack_depth(), 10u);
    qel_dpop(10);
    EXPECT_EQ(result_stack_depth(), 0u);
    EXPECT_EQ(qel_dpush(1), a);  // the next push reuses the space
    qel_dpop(1);
}

// A function with two zero-filled local arrays: spushz/spush per array, then
// the sum of the aligned blocks first, then each array in push order.
TEST_F(StacksTest, ScratchStackLocalArrayPatternBalances) {
    const uint32_t n1 = 13, n2 = 48;
    auto t1 = static_cast<uint8_t*>(qel_spushz(n1));
    auto v1 = static_cast<uint8_t*>(qel_spush(n1));
    auto t2 = static_cast<uint8_t*>(qel_spushz(n2));
    auto v2 = static_cast<uint8_t*>(qel_spush(n2));
    EXPECT_EQ(v1, t1 + qel_align(n1));
    EXPECT_EQ(t2, v1 + n1);
    EXPECT_EQ(v2, t2 + qel_align(n2));
    EXPECT_EQ(scratch_stack_depth(), qel_align(n1) + n1 + qel_align(n2) + n2);
    qel_spop(qel_align(n1) + qel_align(n2));
    qel_spop(n1);
    qel_spop(n2);
    EXPECT_EQ(scratch_stack_depth(), 0u);
}

TEST_F(StacksTest, AlignRoundsUpToEight) {
    const uint32_t cases[][2] = {{0, 0}, {1, 8}, {7, 8}, {8, 8}, {9, 16}, {48, 48}, {200, 200}, {201, 208}};
    for (const auto& c : cases) EXPECT_EQ(qel_align(c[0]), c[1]) << c[0];
}

TEST_F(StacksTest, SpushzZeroesTheWholeAlignedBlock) {
    auto dirty = static_cast<uint8_t*>(qel_spush(64));
    memset(dirty, 0xAA, 64);
    qel_spop(64);
    auto block = static_cast<uint8_t*>(qel_spushz(13));
    ASSERT_EQ(block, dirty);
    for (uint32_t i = 0; i < qel_align(13); ++i) EXPECT_EQ(block[i], 0) << i;
    EXPECT_EQ(scratch_stack_depth(), 16u);
    qel_spop(16);
}

TEST_F(StacksTest, OverflowAndUnderflowAreFatalAndRecoverable) {
    struct Case {
        std::function<void()> op;
        const char* words;
    };
    const Case cases[] = {
        {[] { qel_dpush(kResultStackSize + 1); }, "result stack overflow"},
        {[] { qel_spush(kScratchStackSize - 4); qel_spushz(5); }, "scratch stack overflow"},
        {[] { qel_spushz(0xFFFFFFFFu); }, "scratch stack overflow"},
        {[] { qel_dpush(4); qel_dpop(5); }, "result stack underflow"},
        {[] { qel_spop(1); }, "scratch stack underflow"},
    };
    for (const auto& c : cases) {
        const Outcome out = guarded(c.op);
        EXPECT_TRUE(out.fatal) << c.words;
        EXPECT_NE(out.message.find(c.words), std::string::npos) << out.message;
        reset_stacks();
    }
    // After the reset both stacks work from the bottom again.
    qel_dpush(8);
    qel_spush(8);
    EXPECT_EQ(result_stack_depth(), 8u);
    EXPECT_EQ(scratch_stack_depth(), 8u);
}

// Deep pushes never relocate what lies below: a block written first keeps its
// address and contents while the stack fills almost to its limit.
TEST_F(StacksTest, BlocksNeverMove) {
    struct Stack {
        void* (*push)(uint32_t);
        void (*pop)(uint32_t);
        uint32_t size;
    };
    for (auto [push, pop, size] : {Stack{qel_dpush, qel_dpop, kResultStackSize},
                                   Stack{qel_spush, qel_spop, kScratchStackSize}}) {
        auto first = static_cast<uint8_t*>(push(16));
        memset(first, 0x5C, 16);
        const uint32_t big = size - 32;
        auto far = static_cast<uint8_t*>(push(big));
        EXPECT_EQ(far, first + 16);
        memset(far, 0x11, big);  // the whole region is usable
        for (int i = 0; i < 16; ++i) EXPECT_EQ(first[i], 0x5C);
        pop(16);
        pop(big);
    }
}

// Temporaries live until the reclaim; repeated use with a reclaim after each
// round keeps the arena's size fixed, even after an oversized block.
TEST_F(StacksTest, ReclaimKeepsTemporariesBounded) {
    velta::Range r;
    uint32_t reserved_after_first = 0;
    for (int round = 0; round < 2000; ++round) {
        for (int i = 0; i < 50; ++i) {
            qel_alloca(100);
            qel_vhdl_image_int(&r, round * i);
        }
        if (round % 100 == 0) qel_alloca(200000);  // beyond one chunk
        EXPECT_GT(temporaries_in_use(), 0u);
        reclaim_temporaries();
        EXPECT_EQ(temporaries_in_use(), 0u);
        if (round == 0) reserved_after_first = temporaries_reserved();
        ASSERT_EQ(temporaries_reserved(), reserved_after_first) << round;
    }
    EXPECT_LE(reserved_after_first, kTemporaryChunkSize);
    EXPECT_EQ(result_stack_depth(), 0u);  // temporaries never touch the stacks
}

TEST_F(StacksTest, TemporariesAreAlignedAndCallocaZeroesReusedMemory) {
    auto a = static_cast<uint8_t*>(qel_alloca(3));
    auto b = static_cast<uint8_t*>(qel_alloca(40));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 8, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
    EXPECT_GE(b, a + 3);
    memset(a, 0xFF, 3);
    memset(b, 0xFF, 40);
    reclaim_temporaries();
    auto c = static_cast<uint8_t*>(qel_calloca(43));
    for (int i = 0; i < 43; ++i) EXPECT_EQ(c[i], 0) << i;
}

TEST_F(StacksTest, MemsetFillsElementsAndRealLeftBits) {
    const uint8_t record[3] = {1, 2, 3};
    uint8_t data[14];
    memset(data, 0xEE, sizeof data);
    qel_memset_data(data, record, 3, 4);
    const uint8_t want[14] = {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 0xEE, 0xEE};
    EXPECT_EQ(memcmp(data, want, sizeof data), 0);

    uint64_t bits;
    memcpy(&bits, &velta::kRealLeft, 8);
    uint8_t reals[1 + 3 * 8 + 1];
    memset(reals, 0xEE, sizeof reals);
    qel_memset_double(reals + 1, static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), 3);
    for (int i = 0; i < 3; ++i) {
        double d;
        memcpy(&d, reals + 1 + 8 * i, 8);
        EXPECT_EQ(d, velta::kRealLeft);
    }
    EXPECT_EQ(reals[0], 0xEE);
    EXPECT_EQ(reals[sizeof reals - 1], 0xEE);
}

}  // namespace
