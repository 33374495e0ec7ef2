// The test design ip_channels (see description.cpp): its processes are
// concurrent procedure calls of the streaming-channel procedures, compiled
// here from ip_packages/channels.cpp against this design's layout, on the
// procedure-call template the operator wrappers use.
#include "frame/entry_points.h"
#include "frame/procedure_call.h"
#include "ip_packages/channels.h"
#include "layout.h"

using namespace velta;
using namespace velta::proc;
using namespace velta::ip::channels;

namespace {

namespace T = layout::units::top;
namespace B = layout::units::top::buffer;
// Every procedure call below is made against the fp_config package area, the one area the
// Handshake, Pack and Unpack templates pass as their second argument.
constexpr uint32_t kArea = layout::packages::fp_config;

// VELTA_SNAPSHOT_ENTRY_POINTS registers this snapshot below; its remaining fields are null
// pointers with zero counts.
constexpr frame::Snapshot kSnapshot{VELTA_SNAPSHOT_PATHS("ip_channels", "mIPCHANS_topH"), nullptr, 0, nullptr, 0};

// Shorthand for a scalar input with no range, such as hs_en or b1. Vector inputs like data and
// tail4 call in_signal with a range instead.
constexpr Param in(uint32_t slot) { return in_signal(slot); }
// A width becomes the range n-1 downto 0. For example, vector(32) is 31 downto 0 and vector(1) is
// 0 downto 0, matching the ports description.cpp declares, such as d32 and plain_side.
constexpr Range vector(int32_t n) { return proc::downto(n - 1, 0); }

// handshake(c1, c2, hs_en, hs_spare, hs_rdy, hs_vld, ready, valid)
template <int32_t C1, int32_t C2, uint32_t Process, uint32_t Ready, uint32_t ReadyBuffer, uint32_t Valid,
          uint32_t ValidBuffer>
using Handshake = ProcedureCall<&FP_CONFIG_HANDSHAKE, kArea, Process, sizeof(HandshakeFrame), integer(C1),
                                integer(C2), in(T::slot::hs_en), in(T::slot::hs_spare), in(T::slot::hs_rdy),
                                in(T::slot::hs_vld), out_signal(Ready, ReadyBuffer), out_signal(Valid, ValidBuffer)>;

// pack(DW, tail_a, tail_b, CW, F1 .. F6, data, b1 .. b6, tail4, channel)
template <int32_t DW, int32_t TailA, int32_t CW, int32_t F1, int32_t F2, int32_t F3, int32_t F4, int32_t F5,
          int32_t F6, uint32_t Data, uint32_t Process, uint32_t Channel, uint32_t ChannelBuffer>
using Pack = ProcedureCall<&FP_CONFIG_PACK, kArea, Process, sizeof(PackFrame), integer(DW), integer(TailA),
                           integer(0), integer(CW), integer(F1), integer(F2), integer(F3), integer(F4), integer(F5),
                           integer(F6), in_signal(Data, vector(DW)), in(T::slot::b1), in(T::slot::b2),
                           in(T::slot::b3), in(T::slot::b4), in(T::slot::b5), in(T::slot::b6),
                           in_signal(T::slot::tail4, vector(4)), out_signal(Channel, ChannelBuffer, vector(CW))>;

// unpack(m, k, W, G1 .. G7, t, channel, data, side, last)
template <int32_t M, int32_t K, int32_t W, int32_t G1, int32_t G3, int32_t G7, int32_t LastEnable, uint32_t Process,
          uint32_t Channel, int32_t ChannelWidth, uint32_t Data, uint32_t DataBuffer, int32_t DataWidth,
          uint32_t Side, uint32_t SideBuffer, int32_t SideWidth, uint32_t Last, uint32_t LastBuffer>
using Unpack = ProcedureCall<&FP_CONFIG_UNPACK, kArea, Process, sizeof(UnpackFrame), integer(M), integer(K),
                             integer(W), integer(G1), integer(0), integer(G3), integer(0), integer(0), integer(0),
                             integer(G7), integer(LastEnable), in_signal(Channel, vector(ChannelWidth)),
                             out_signal(Data, DataBuffer, vector(DataWidth)),
                             out_signal(Side, SideBuffer, vector(SideWidth)), out_signal(Last, LastBuffer)>;

using HandshakeA = Handshake<1, 1, T::process::hs_a, T::slot::ready_a, B::hs_a::ready_a, T::slot::valid_a,
                             B::hs_a::valid_a>;
using HandshakeB = Handshake<3, 1, T::process::hs_b, T::slot::ready_b, B::hs_b::ready_b, T::slot::valid_b,
                             B::hs_b::valid_b>;
using HandshakeC = Handshake<1, 0, T::process::hs_c, T::slot::ready_c, B::hs_c::ready_c, T::slot::valid_c,
                             B::hs_c::valid_c>;
using HandshakeD = Handshake<3, 0, T::process::hs_d, T::slot::ready_d, B::hs_d::ready_d, T::slot::valid_d,
                             B::hs_d::valid_d>;

using PackPlain = Pack<32, 0, 32, 0, 0, 0, 0, 0, 0, T::slot::d32, T::process::pack_plain, T::slot::chan32,
                       B::pack_plain::chan32>;
using PackSide = Pack<8, 3, 16, 1, 0, 1, 0, 1, 1, T::slot::d8, T::process::pack_side, T::slot::chan16,
                      B::pack_side::chan16>;
using PackAll = Pack<4, 0, 10, 1, 1, 1, 1, 1, 1, T::slot::d4, T::process::pack_all, T::slot::chan10,
                     B::pack_all::chan10>;
using Pack56 = Pack<4, 0, 6, 0, 0, 0, 0, 1, 1, T::slot::d4, T::process::pack_56, T::slot::chan6, B::pack_56::chan6>;

using UnpackPlain = Unpack<0, 8, 32, 0, 0, 0, 0, T::process::unpack_plain, T::slot::uin32, 32, T::slot::u_data32,
                           B::unpack_plain::u_data32, 32, T::slot::plain_side, B::unpack_plain::plain_side, 1,
                           T::slot::plain_last, B::unpack_plain::plain_last>;
using UnpackWide = Unpack<0, 8, 32, 0, 0, 0, 0, T::process::unpack_wide, T::slot::uin32, 32, T::slot::u_data64,
                          B::unpack_wide::u_data64, 64, T::slot::wide_side, B::unpack_wide::wide_side, 1,
                          T::slot::wide_last, B::unpack_wide::wide_last>;
using UnpackSide = Unpack<1, 7, 0, 2, 1, 3, 1, T::process::unpack_side, T::slot::uin16, 16, T::slot::u_data8,
                          B::unpack_side::u_data8, 8, T::slot::u_side6, B::unpack_side::u_side6, 6, T::slot::u_last,
                          B::unpack_side::u_last>;
using UnpackBit = Unpack<1, 3, 0, 2, 0, 0, 0, T::process::unpack_bit, T::slot::uin16, 16, T::slot::u_data4,
                         B::unpack_bit::u_data4, 4, T::slot::u_side2, B::unpack_bit::u_side2, 2, T::slot::bit_last,
                         B::unpack_bit::bit_last>;

// The template lays the parameters out where the procedures' frames have them.
static_assert(HandshakeA::layout[2] == offsetof(HandshakeFrame, s) &&
              HandshakeA::layout[6] == offsetof(HandshakeFrame, o1));
// layout is indexed by parameter position. Index 10 is data, after the ten integers DW, TailA, the
// fixed 0, CW and F1 to F6. Index 18 is the channel, after b1 to b6 and tail4. Reordering or
// dropping a Pack parameter breaks these offsets, and the build stops here.
static_assert(PackPlain::layout[10] == offsetof(PackFrame, data) &&
              PackPlain::layout[18] == offsetof(PackFrame, channel));
// channel is index 11, after eleven integers: M, K, W, the seven G positions (four of them fixed
// at 0) and LastEnable. last is index 14, after data and side. These asserts check the first and
// last signal of each frame.
static_assert(UnpackPlain::layout[11] == offsetof(UnpackFrame, channel) &&
              UnpackPlain::layout[14] == offsetof(UnpackFrame, last));

}  // namespace

VELTA_SNAPSHOT_ENTRY_POINTS(kSnapshot)

VELTA_PROCEDURE_CALL(1, HandshakeA)
VELTA_PROCEDURE_CALL(2, HandshakeB)
VELTA_PROCEDURE_CALL(3, HandshakeC)
VELTA_PROCEDURE_CALL(4, HandshakeD)
VELTA_PROCEDURE_CALL(5, PackPlain)
VELTA_PROCEDURE_CALL(6, PackSide)
VELTA_PROCEDURE_CALL(7, PackAll)
VELTA_PROCEDURE_CALL(8, Pack56)
VELTA_PROCEDURE_CALL(9, UnpackPlain)
VELTA_PROCEDURE_CALL(10, UnpackWide)
VELTA_PROCEDURE_CALL(11, UnpackSide)
VELTA_PROCEDURE_CALL(12, UnpackBit)
