// The streaming-channel procedures of the floating-point configuration
// package (calder_v7_0_p_12fa1c54, area layout::packages::fp_config): the
// input handshake, the channel-pack and channel-unpack procedures, and the
// channel width function. The operator wrappers call the three procedures
// as concurrent procedure calls (frame/procedure_call.h): every call
// recomputes and drives the outputs from the current inputs, with zero
// delay, and sets the completion word. fkern_c numbers them two lower.
//
// Vector actuals are descending ranges ending at 0, (n-1 downto 0): the
// procedures address slices by absolute index.
#pragma once

#include "ip_packages/fp_config.h"

#define FP_CONFIG_HANDSHAKE FP_CONFIG_SUB(220, 218)      // (c1, c2, s1, s2, s3, s4, o1, o2)
#define FP_CONFIG_CHANNEL_WIDTH FP_CONFIG_SUB(221, 219)  // (four flags, four widths)
#define FP_CONFIG_PACK FP_CONFIG_SUB(222, 220)
#define FP_CONFIG_UNPACK FP_CONFIG_SUB(223, 221)

namespace velta::ip::channels {

// Handshake: o1 := '1' when c2 = 0; else s1 and not ((not s3) and s4) when
// c1 = 1; else s1. o2 := s1. s2 is not read.
struct HandshakeFrame {
    ProcedureHead head;
    int32_t c1;              // 0x78
    int32_t c2;              // 0x7C
    alignas(8) SignalParam s[4];  // 0x80, 0xB8, 0xF0, 0x128: in
    SignalParam o1;          // 0x160: out
    SignalParam o2;          // 0x198: out
};
static_assert(offsetof(HandshakeFrame, c2) == 0x7C && offsetof(HandshakeFrame, s) == 0x80);
static_assert(offsetof(HandshakeFrame, o1) == 0x160 && offsetof(HandshakeFrame, o2) == 0x198);

struct ChannelWidthFrame {
    FrameHead head;
    int32_t flag[4];   // 0x2C
    int32_t width[4];  // 0x3C
    int32_t result;    // 0x4C
};
static_assert(offsetof(ChannelWidthFrame, width) == 0x3C && offsetof(ChannelWidthFrame, result) == 0x4C);

// Pack: data in the low data_width elements, the side bits whose flags are
// set above it (in the order 1, 2, 3, 4, 6, 5, the first at the lowest
// position), the tail above those when tail_a + tail_b > 0.
struct PackFrame {
    ProcedureHead head;
    int32_t data_width;     // 0x78
    int32_t tail_a;         // 0x7C
    int32_t tail_b;         // 0x80
    int32_t channel_width;  // 0x84
    int32_t flag[6];        // 0x88 .. 0x9C: F1 .. F6
    alignas(8) SignalParam data;  // 0xA0: in, vector
    SignalParam bit[6];     // 0xD8 .. 0x1F0: in, B1 .. B6
    SignalParam tail;       // 0x228: in, vector
    SignalParam channel;    // 0x260: out, vector
    Array v;                // 0x298: the channel value (channel_width-1 downto 0)
    int32_t pos;            // 0x2AC
    int32_t n;              // 0x2B0: the number of side bits
    Array s;                // 0x2B4: the side-band vector (n-1 downto 0)
    int32_t k;              // 0x2C8: its fill index
};
static_assert(offsetof(PackFrame, flag) == 0x88 && offsetof(PackFrame, data) == 0xA0);
static_assert(offsetof(PackFrame, bit) == 0xD8 && offsetof(PackFrame, tail) == 0x228);
static_assert(offsetof(PackFrame, channel) == 0x260 && offsetof(PackFrame, v) == 0x298);
static_assert(offsetof(PackFrame, pos) == 0x2AC && offsetof(PackFrame, n) == 0x2B0);
static_assert(offsetof(PackFrame, s) == 0x2B4 && offsetof(PackFrame, k) == 0x2C8);

// Unpack: data from the channel's low elements (signed resize of the low
// signed_width elements, or with unsigned_select an unsigned resize of
// 4 elements for field code 7, else 1), the side band next above, and the
// channel's highest element as the last bit.
struct UnpackFrame {
    ProcedureHead head;
    int32_t unsigned_select;  // 0x78
    int32_t field_code;       // 0x7C
    int32_t signed_width;     // 0x80
    int32_t side_width[7];    // 0x84 .. 0x9C: G1 .. G7
    int32_t last_enable;      // 0xA0
    alignas(8) SignalParam channel;  // 0xA8: in, vector
    SignalParam data;         // 0xE0: out, vector
    SignalParam side;         // 0x118: out, vector
    SignalParam last;         // 0x150: out
    int32_t n;                // 0x188
    int32_t pos;              // 0x18C
};
static_assert(offsetof(UnpackFrame, side_width) == 0x84 && offsetof(UnpackFrame, last_enable) == 0xA0);
static_assert(offsetof(UnpackFrame, channel) == 0xA8 && offsetof(UnpackFrame, data) == 0xE0);
static_assert(offsetof(UnpackFrame, side) == 0x118 && offsetof(UnpackFrame, last) == 0x150);
static_assert(offsetof(UnpackFrame, n) == 0x188 && offsetof(UnpackFrame, pos) == 0x18C);

}  // namespace velta::ip::channels

VELTA_IP_FUNCTION(void, FP_CONFIG_HANDSHAKE);
VELTA_IP_FUNCTION(int32_t, FP_CONFIG_CHANNEL_WIDTH);
VELTA_IP_FUNCTION(void, FP_CONFIG_PACK);
VELTA_IP_FUNCTION(void, FP_CONFIG_UNPACK);
