// The short-span compare, copy and fill of the kernel's hot paths, against
// the C library's, for every length up to past the short spans, at every
// alignment: a difference anywhere in the span counts, nothing outside it is
// read into the answer or written.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kernel/spans.h"

namespace {

using velta::kernel::kShortSpan;

constexpr uint32_t kLongest = kShortSpan + 20;
constexpr uint32_t kGuard = 24;  // bytes kept around a span on both sides

// A buffer with room for a span of kLongest bytes at `align` past a 16-byte
// boundary and guard bytes around it.
struct Area {
    alignas(16) uint8_t bytes[kGuard + 16 + kLongest + kGuard];
    uint8_t* span(uint32_t align) { return bytes + kGuard + align; }
};

uint8_t pattern(uint32_t i) { return static_cast<uint8_t>(i * 7 + 3); }

TEST(Spans, CompareFindsEveryDifferenceInTheSpanAndNoneOutside) {
    for (uint32_t align = 0; align < 4; ++align) {
        for (uint32_t n = 0; n <= kLongest; ++n) {
            SCOPED_TRACE(testing::Message() << "length " << n << ", alignment " << align);
            Area a, b;
            for (uint32_t i = 0; i < sizeof a.bytes; ++i) a.bytes[i] = b.bytes[i] = pattern(i);
            uint8_t* x = a.span(align);
            uint8_t* y = b.span(align);
            // Bytes just outside the span differ; they must not count.
            x[-1] ^= 0xFF;
            x[n] ^= 0xFF;
            EXPECT_TRUE(velta::kernel::same_bytes(x, y, n));
            for (uint32_t k = 0; k < n; ++k) {
                y[k] ^= 0x10;
                EXPECT_FALSE(velta::kernel::same_bytes(x, y, n)) << "difference at " << k;
                y[k] ^= 0x10;
            }
        }
    }
}

TEST(Spans, CopyAndFillWriteExactlyTheSpan) {
    for (uint32_t align = 0; align < 4; ++align) {
        for (uint32_t n = 0; n <= kLongest; ++n) {
            SCOPED_TRACE(testing::Message() << "length " << n << ", alignment " << align);
            Area from, to;
            for (uint32_t i = 0; i < sizeof from.bytes; ++i) from.bytes[i] = pattern(i);
            memset(to.bytes, 0xEE, sizeof to.bytes);
            uint8_t* target = to.span(align);
            velta::kernel::copy_bytes(target, from.span(3 - align), n);
            EXPECT_EQ(memcmp(target, from.span(3 - align), n), 0);

            Area filled;
            memset(filled.bytes, 0xEE, sizeof filled.bytes);
            velta::kernel::fill_bytes(filled.span(align), 0x5A, n);
            for (uint32_t k = 0; k < n; ++k) EXPECT_EQ(filled.span(align)[k], 0x5A) << "filled byte " << k;

            // Both leave every byte around the span as it was.
            for (Area* area : {&to, &filled}) {
                const uint8_t* span = area->span(align);
                for (const uint8_t* p = area->bytes; p < area->bytes + sizeof area->bytes; ++p) {
                    if (p >= span && p < span + n) continue;
                    EXPECT_EQ(*p, 0xEE) << "byte " << (p - span) << " from the span";
                }
            }
        }
    }
}

// The kernel's store of a new span: equal bytes leave value and previous as
// they were; a difference anywhere moves the old bytes to previous and the
// new ones to value, and nothing outside the span changes.
TEST(Spans, ReplaceStoresOnlyADifferentSpan) {
    for (uint32_t align = 0; align < 4; ++align) {
        for (uint32_t n = 1; n <= kLongest; ++n) {
            for (int differ = -1; differ < static_cast<int>(n); differ += n > 8 ? 7 : 1) {
                SCOPED_TRACE(testing::Message() << "length " << n << ", alignment " << align << ", differing byte "
                                                << differ);
                Area value, previous, bytes;
                for (uint32_t i = 0; i < sizeof value.bytes; ++i) value.bytes[i] = bytes.bytes[i] = pattern(i);
                memset(previous.bytes, 0xEE, sizeof previous.bytes);
                uint8_t* v = value.span(align);
                uint8_t* b = bytes.span(3 - align);
                memcpy(b, v, n);
                if (differ >= 0) b[differ] ^= 0x21;
                Area value_before = value;

                EXPECT_EQ(velta::kernel::replace_bytes(v, previous.span(align), b, n), differ >= 0);
                if (differ < 0) {
                    EXPECT_EQ(memcmp(value.bytes, value_before.bytes, sizeof value.bytes), 0);
                    for (uint8_t x : previous.bytes) EXPECT_EQ(x, 0xEE);
                    continue;
                }
                EXPECT_EQ(memcmp(v, b, n), 0);
                EXPECT_EQ(memcmp(previous.span(align), value_before.span(align), n), 0);
                for (uint32_t i = 0; i < sizeof value.bytes; ++i) {
                    const bool inside = value.bytes + i >= v && value.bytes + i < v + n;
                    if (!inside) {
                        EXPECT_EQ(value.bytes[i], value_before.bytes[i]) << "value byte " << i;
                    }
                    const bool in_previous = previous.bytes + i >= previous.span(align) &&
                                             previous.bytes + i < previous.span(align) + n;
                    if (!in_previous) {
                        EXPECT_EQ(previous.bytes[i], 0xEE) << "previous byte " << i;
                    }
                }
            }
        }
    }
}

}  // namespace
