// The streaming-channel procedures and the channel width function (see
// channels.h). The procedures read their in parameters through the signal
// descriptors and drive each enabled output with zero delay through
// qel_vhdl_schedule_transaction_signal_parameter.
#include "ip_packages/channels.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::channels;

namespace {

// The frame of the kernel's numeric_std RESIZE operators.
struct ResizeFrame {
    FrameHead head;
    Range result_range;  // 0x2C
    Array arg;           // 0x3C
    int32_t new_size;    // 0x50
};
static_assert(offsetof(ResizeFrame, arg) == 0x3C && offsetof(ResizeFrame, new_size) == 0x50);

uint8_t* value(SignalParam* p) { return signal_param_value(p); }

// Drives `length` bytes of an out signal parameter at byte `offset`.
void drive(SignalParam* p, const uint8_t* bytes, int32_t offset, int32_t length) {
    const uint32_t n = length > 0 ? static_cast<uint32_t>(length) : 0;
    memcpy(tx_value(p->tx_buffer), bytes, n);
    qel_vhdl_schedule_transaction_signal_parameter(p, static_cast<uint32_t>(offset), n, 0, 0);
}

void drive1(SignalParam* p, uint8_t v) { drive(p, &v, 0, 1); }

// dst(left downto right) := a value of `from` range, with the kernel's slice
// check on dst and length check; dst is a (n-1 downto 0) local.
void assign_slice(const Array& dst, int32_t left, int32_t right, const uint8_t* src, const Range& from) {
    check_slice(dst.range, left, right, -1);
    Range slice = downto(left, right);
    qel_vhdl_array_compare_size(&slice, &from, 1);
    if (slice.length > 0) memcpy(element(dst.data, dst.range, left), src, static_cast<uint32_t>(slice.length));
}

}  // namespace

VELTA_IP_FUNCTION(void, FP_CONFIG_HANDSHAKE) {
    (void)area;
    auto* f = reinterpret_cast<HandshakeFrame*>(frame);
    const uint8_t* and_table = POOL(image, and_table);
    const uint8_t* not_table = POOL(image, not_table);
    const uint8_t s1 = *value(&f->s[0]), s3 = *value(&f->s[2]), s4 = *value(&f->s[3]);
    uint8_t o1 = s1;
    if (f->c2 == 0) {
        o1 = SL_1;
    } else if (f->c1 == 1) {
        o1 = and_table[s1 * 9u + not_table[and_table[not_table[s3] * 9u + s4]]];
    }
    drive1(&f->o1, o1);
    drive1(&f->o2, s1);
    complete(f->head);
}

VELTA_IP_FUNCTION(int32_t, FP_CONFIG_CHANNEL_WIDTH) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<ChannelWidthFrame*>(frame);
    f->result = 0;
    for (int k = 0; k < 4; ++k) {
        if (f->flag[k] != 0) f->result = f->result + f->width[k];
    }
    return f->result;
}

VELTA_IP_FUNCTION(void, FP_CONFIG_PACK) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<PackFrame*>(frame);
    const int32_t cw = f->channel_width;
    const uint32_t v_bytes = cw > 0 ? static_cast<uint32_t>(cw) : 0;
    Scratch scratch;
    f->v = {scratch.variable(v_bytes, SL_U), downto(cw - 1, 0)};
    f->pos = kIntegerLeft;
    f->n = f->flag[0] + f->flag[1] + f->flag[2] + f->flag[3] + f->flag[4] + f->flag[5];

    assign_slice(f->v, f->data_width - 1, 0, value(&f->data), f->data.range);
    f->pos = f->data_width;

    const uint32_t s_bytes = f->n > 0 ? static_cast<uint32_t>(f->n) : 0;
    if (f->n > 0) {
        f->s = {scratch.variable(s_bytes, SL_U), downto(f->n - 1, 0)};
        f->k = 0;
        for (int j : {0, 1, 2, 3, 5, 4}) {  // B1, B2, B3, B4, B6, B5
            if (f->flag[j] == 0) continue;
            ieee::store(f->s, f->k, *value(&f->bit[j]));
            f->k = f->k + 1;
        }
        assign_slice(f->v, f->pos + f->n - 1, f->pos, f->s.data, f->s.range);
        f->pos = f->pos + f->n;
    }
    if (f->tail_a + f->tail_b > 0) assign_slice(f->v, cw - 1, f->pos, value(&f->tail), f->tail.range);

    drive(&f->channel, f->v.data, f->channel.range.left - (cw - 1), cw);
    scratch.release_blocks();
    qel_spop(v_bytes);
    if (s_bytes != 0) qel_spop(s_bytes);
    complete(f->head);
}

VELTA_IP_FUNCTION(void, FP_CONFIG_UNPACK) {
    (void)area;
    auto* f = reinterpret_cast<UnpackFrame*>(frame);
    f->n = 0;
    for (int32_t g : f->side_width) f->n = f->n + g;
    f->pos = kIntegerLeft;
    uint8_t* channel = value(&f->channel);
    const Range& cr = f->channel.range;

    // The data field: the low elements of the channel, resized to DATA.
    int32_t top;
    if (f->unsigned_select != 0) {
        top = f->field_code == 7 ? 3 : 0;
        f->pos = top + 1;
    } else {
        top = f->signed_width - 1;
        f->pos = f->signed_width;
    }
    check_slice(cr, top, 0, -1);
    auto r = callee_frame<ResizeFrame>(frame);
    r.arg = {element(channel, cr, top), downto(top, 0)};
    r.new_size = f->data.range.length;
    uint8_t* numeric = package_area(image, layout::packages::ieee_numeric_std);
    auto* resized = static_cast<uint8_t*>(f->unsigned_select != 0
                                              ? qel_ieee_numeric_std_unsigned_resize(image, numeric, frame_bytes(r))
                                              : qel_ieee_numeric_std_signed_resize(image, numeric, frame_bytes(r)));
    drive(&f->data, resized, 0, f->data.range.length);
    qel_dpop(static_cast<uint32_t>(r.result_range.length));

    // The side band just above it.
    if (f->n > 0) {
        const int32_t left = f->pos + f->n - 1;
        check_slice(cr, left, f->pos, -1);
        Range slice = downto(left, f->pos);
        qel_vhdl_array_compare_size(&f->side.range, &slice, 1);
        drive(&f->side, element(channel, cr, left), 0, f->side.range.length);
    }

    // The last bit: the channel's element at its highest index.
    if (f->last_enable != 0) drive1(&f->last, *element(channel, cr, cr.dir > 0 ? cr.right : cr.left));
    complete(f->head);
}
