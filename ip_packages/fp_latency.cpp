// The small floating-point latency package and the bus-utility package
// (see fp_latency.h).
#include "ip_packages/fp_latency.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_latency;

namespace {

enum Key { kNoKey, kKey1, kKey2 };

// The key placed in a local string (1 to 25) that starts as the fill
// constant (a longer key fails the kernel's slice check), compared with K2
// first, then K1.
Key key_of(LookupFrame* f, const uint8_t* fill, const uint8_t* k1, const uint8_t* k2) {
    constexpr uint32_t n = kKeyWidth;
    f->local = {static_cast<uint8_t*>(qel_spush(n)), upto(1, kKeyWidth)};
    memcpy(f->local.data, fill, n);
    check_slice(f->local.range, 1, f->key.range.length, 1);
    Range slice = upto(1, f->key.range.length);
    qel_vhdl_array_compare_size(&slice, &f->key.range, 1);
    memcpy(f->local.data, f->key.data, static_cast<uint32_t>(f->key.range.length));
    Key key = qel_vhdl_array_compare_equal(f->local.data, k2, n, n, 1)   ? kKey2
              : qel_vhdl_array_compare_equal(f->local.data, k1, n, n, 1) ? kKey1
                                                                          : kNoKey;
    qel_spop(n);
    return key;
}

// A level-keyed lookup: the values at usage levels 0, 1 and 2 for each key
// (K2, K1) and fraction width (23, 52). Any other key, width or level gives 0.
struct LevelTable {
    int32_t values[2][2][3];  // [K2, K1][23, 52][level]
};
constexpr LevelTable kFirstTable = {{{{36, 36, 0}, {70, 70, 0}}, {{11, 11, 0}, {15, 15, 15}}}};
constexpr LevelTable kSecondTable = {{{{4, 4, 0}, {6, 5, 0}}, {{5, 5, 0}, {5, 5, 4}}}};

int32_t by_level(Key key, int32_t fw, int32_t level, const LevelTable& t) {
    if (key == kNoKey || (fw != 23 && fw != 52) || level < 0 || level > 2) return 0;
    return t.values[key == kKey2 ? 0 : 1][fw == 23 ? 0 : 1][level];
}

}  // namespace

#define VELTA_LOOKUP_KEY(image, f, which)                                                            \
    key_of(f, POOL(image, fp_latency_##which##_fill), POOL(image, fp_latency_##which##_k1),           \
           POOL(image, fp_latency_##which##_k2))

VELTA_IP_FUNCTION(int32_t, FP_LATENCY_FIRST) {
    (void)area;
    auto* f = reinterpret_cast<LookupFrame*>(frame);
    return by_level(VELTA_LOOKUP_KEY(image, f, first), f->fw, f->level, kFirstTable);
}

VELTA_IP_FUNCTION(int32_t, FP_LATENCY_SECOND) {
    (void)area;
    auto* f = reinterpret_cast<LookupFrame*>(frame);
    return by_level(VELTA_LOOKUP_KEY(image, f, second), f->fw, f->level, kSecondTable);
}

VELTA_IP_FUNCTION(int32_t, FP_LATENCY_THIRD) {
    (void)area;
    auto* f = reinterpret_cast<LookupFrame*>(frame);
    switch (VELTA_LOOKUP_KEY(image, f, third)) {
    case kKey2: return f->fw == 23 || f->fw == 52 ? 2 : 0;
    case kKey1: return f->fw == 23 ? 2 : f->fw == 52 ? 3 : 0;
    default: return 0;
    }
}

#undef VELTA_LOOKUP_KEY

// The fixed-value functions read nothing.
#define VELTA_FIXED_VALUE(name, value)          \
    VELTA_IP_FUNCTION(int32_t, name) {           \
        (void)image, (void)area, (void)frame;    \
        return value;                            \
    }
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_1, 1)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_2, 2)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_3, 33)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_4, 2)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_5, 2)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_6, 36)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_7, 1)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_8, 2)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_9, 23)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_10, 22)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_11, 40)
VELTA_FIXED_VALUE(FP_LATENCY_FIXED_12, 32)
#undef VELTA_FIXED_VALUE

// ((x + 7) / 8) x 8, the division truncated toward zero.
VELTA_IP_FUNCTION(int32_t, BUS_UTIL_BYTE_WIDTH) {
    (void)image, (void)area;
    return (reinterpret_cast<IntegersFrame<1>*>(frame)->p[0] + 7) / 8 * 8;
}
