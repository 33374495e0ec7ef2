// The basic-IP utility package corvo_utils_v3_0_p_426cd889: string-to-vector
// conversion, lower-casing, two integer operations, and the device-family
// tests (derivation over the family tree, root name, root groups, generation
// code, slice port widths). Its package area is layout::packages::basic_ip.
// fkern_c numbers every export one lower.
#pragma once

#include "ip_packages/common.h"

#define BASIC_IP_SUB(ab, c) VELTA_IP_NAME(corvo_utils_v3_0_p_426cd889_sub_, ab, c)

#define BASIC_IP_CONVERT BASIC_IP_SUB(36, 35)          // (s, width, fill) return std_logic_vector (1 to width)
#define BASIC_IP_CONVERT_ZERO BASIC_IP_SUB(37, 36)     // (s, width): fill '0'
#define BASIC_IP_MINIMUM BASIC_IP_SUB(38, 37)          // (a, b)
#define BASIC_IP_CEIL_DIV BASIC_IP_SUB(39, 38)         // (a, b)
#define BASIC_IP_LOWER BASIC_IP_SUB(40, 39)            // (s) return string
#define BASIC_IP_DERIVES BASIC_IP_SUB(41, 40)          // (child, ancestor): retry true
#define BASIC_IP_DERIVES_RETRY BASIC_IP_SUB(42, 41)    // (child, ancestor, retry)
#define BASIC_IP_ROOT_NAME BASIC_IP_SUB(43, 42)        // (family) return string
#define BASIC_IP_FIRST_GROUP BASIC_IP_SUB(44, 43)      // (family) return BOOLEAN
#define BASIC_IP_SECOND_GROUP BASIC_IP_SUB(45, 44)     // (family) return BOOLEAN
#define BASIC_IP_SIX_NAMES BASIC_IP_SUB(46, 45)        // (family) return BOOLEAN
#define BASIC_IP_GENERATION BASIC_IP_SUB(47, 46)       // (family) return 0, 1 or 2
#define BASIC_IP_SECOND_FLAG BASIC_IP_SUB(48, 47)      // (family) return 1 or 0
#define BASIC_IP_SIX_NAMES_1 BASIC_IP_SUB(49, 48)      // (family) return 1 or 0
#define BASIC_IP_SIX_NAMES_2 BASIC_IP_SUB(50, 49)      // (family) return 2 or 0
#define BASIC_IP_ZERO BASIC_IP_SUB(51, 50)             // return 0
#define BASIC_IP_SIX_NAMES_2B BASIC_IP_SUB(52, 51)     // (family) return 2 or 0, own names
#define BASIC_IP_AMULT_WIDTH BASIC_IP_SUB(53, 52)      // fn_macslice_amult_width (family)
#define BASIC_IP_D_WIDTH BASIC_IP_SUB(54, 53)          // fn_macslice_d_width (family)

namespace velta::ip::basic_ip {

// Frame records. A family, child or ancestor is an array reference to a string.

// The conversion: s at 0x3C, width 0x50, fill 0x54; the fill-'0' conversion
// has no fill.
struct ConvertFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    Array s;             // 0x3C
    int32_t width;       // 0x50
    uint8_t fill;        // 0x54
    int32_t l;           // L, the string's length
    int32_t d;           // D = width - L, the fill positions on the left
    Array result;        // the result variable (1 to width)
    Array local;         // the string's copy (1 to L)
    int32_t i;
    Range loop;
};
static_assert(offsetof(ConvertFrame, s) == 0x3C);
static_assert(offsetof(ConvertFrame, width) == 0x50);
static_assert(offsetof(ConvertFrame, fill) == 0x54);

// The lower-casing and the root-name function: one string after the result range.
struct StringFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    Array s;             // 0x3C
    Array result;        // the result variable
    int32_t i;
    Range loop;
};
static_assert(offsetof(StringFrame, s) == 0x3C);

struct DerivesFrame {
    FrameHead head;
    Array child;     // 0x2C
    Array ancestor;  // 0x40
    uint8_t retry;   // 0x54
    Array first;     // the child's local (1 to 20)
    Array second;    // the ancestor's local (1 to 20)
};
static_assert(offsetof(DerivesFrame, ancestor) == 0x40);
static_assert(offsetof(DerivesFrame, retry) == 0x54);

}  // namespace velta::ip::basic_ip

VELTA_IP_FUNCTION(void*, BASIC_IP_CONVERT);
VELTA_IP_FUNCTION(void*, BASIC_IP_CONVERT_ZERO);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_MINIMUM);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_CEIL_DIV);
VELTA_IP_FUNCTION(void*, BASIC_IP_LOWER);
VELTA_IP_FUNCTION(uint8_t, BASIC_IP_DERIVES);
VELTA_IP_FUNCTION(uint8_t, BASIC_IP_DERIVES_RETRY);
VELTA_IP_FUNCTION(void*, BASIC_IP_ROOT_NAME);
VELTA_IP_FUNCTION(uint8_t, BASIC_IP_FIRST_GROUP);
VELTA_IP_FUNCTION(uint8_t, BASIC_IP_SECOND_GROUP);
VELTA_IP_FUNCTION(uint8_t, BASIC_IP_SIX_NAMES);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_GENERATION);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_SECOND_FLAG);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_SIX_NAMES_1);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_SIX_NAMES_2);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_ZERO);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_SIX_NAMES_2B);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_AMULT_WIDTH);
VELTA_IP_FUNCTION(int32_t, BASIC_IP_D_WIDTH);

namespace velta::ip::basic_ip {

// A call of one of the family tests (Fn: BASIC_IP_GENERATION, ...) from
// another package: the family string with the basic-IP package's area, the
// frame built in the caller's stack frame.
template <auto Fn>
auto family_test(void* image, const uint8_t* caller, const Array& family) {
    auto f = callee_frame<FamilyFrame>(caller);
    f.family = family;
    return Fn(image, package_area(image, ::layout::packages::basic_ip), frame_bytes(f));
}

// The family's generation (0, 1 or 2), called from another package.
inline int32_t generation(void* image, const uint8_t* caller, const Array& family) {
    return family_test<BASIC_IP_GENERATION>(image, caller, family);
}

// Whether the family is of the second root group, called from another
// package.
inline bool second_group(void* image, const uint8_t* caller, const Array& family) {
    return family_test<BASIC_IP_SECOND_GROUP>(image, caller, family) == 1;
}

}  // namespace velta::ip::basic_ip
