// The floating-point run-time helper package (see fp_runtime.h). The
// std_logic_1164 operators are computed inline from the tables of the
// compiled and, or and not (literal-pool entries and_table, or_table,
// not_table), as the operator cores' processes do.
#include "ip_packages/fp_runtime.h"

#include "ip_packages/fp_config.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_runtime;

namespace {

uint8_t and_(const void* image, uint8_t l, uint8_t r) { return POOL(image, and_table)[l * 9u + r]; }
uint8_t or_(const void* image, uint8_t l, uint8_t r) { return POOL(image, or_table)[l * 9u + r]; }
uint8_t not_(const void* image, uint8_t v) { return POOL(image, not_table)[v]; }

}  // namespace

// The number of registers among mask(first to limit - 1), by the
// configuration package's register count.
VELTA_IP_FUNCTION(int32_t, FP_RUNTIME_MASK_COUNT) {
    (void)area;
    auto* f = reinterpret_cast<MaskCountFrame*>(frame);
    f->mask.range = fp_config::kMaskRange;
    auto c = callee_frame<fp_config::RegisterCountFrame>(frame);
    c.mask.data = f->mask.data;
    c.start = f->first;
    c.count = f->limit - f->first;
    return FP_CONFIG_REGISTER_COUNT(image, package_area(image, layout::packages::fp_config), frame_bytes(c));
}

// ARG at the top of a (W-1 downto 0) result, zeros below; or ARG's top W
// elements when it is as long or longer.
VELTA_IP_FUNCTION(void*, FP_RUNTIME_TOP_RESIZE) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<TopResizeFrame*>(frame);
    const int32_t w = f->w, len = f->arg.range.length;
    const uint32_t n = w > 0 ? static_cast<uint32_t>(w) : 0;
    Scratch scratch;
    f->result = {scratch.variable(n, SL_U), downto(w - 1, 0)};
    if (len < w) {
        check_slice(f->result.range, w - 1, w - len, -1);
        Range top = downto(w - 1, w - len);
        qel_vhdl_array_compare_size(&top, &f->arg.range, 1);
        memcpy(element(f->result.data, f->result.range, w - 1), f->arg.data, static_cast<uint32_t>(len));
        const uint32_t fill = static_cast<uint32_t>(w - len);
        const uint8_t* zeros = scratch.block(fill, SL_0);
        check_slice(f->result.range, w - len - 1, 0, -1);
        Range bottom = downto(w - len - 1, 0);
        Range zeros_range = downto(static_cast<int32_t>(fill) - 1, 0);
        qel_vhdl_array_compare_size(&bottom, &zeros_range, 1);
        memcpy(element(f->result.data, f->result.range, w - len - 1), zeros, fill);
    } else {
        check_slice(f->arg.range, len - 1, len - w, -1);
        Range top = downto(len - 1, len - w);
        qel_vhdl_array_compare_size(&f->result.range, &top, 1);
        if (n != 0) memcpy(f->result.data, element(f->arg.data, f->arg.range, len - 1), n);
    }
    return ieee::return_variable(f->result_range, f->result, n, scratch);
}

// not (arg(low) or ... or arg(high)), folded from '0' in ascending index order.
VELTA_IP_FUNCTION(uint8_t, FP_RUNTIME_NOR) {
    (void)area;
    auto* f = reinterpret_cast<NorFrame*>(frame);
    const Range& r = f->arg.range;
    const int32_t low = r.dir > 0 ? r.left : r.right, high = r.dir > 0 ? r.right : r.left;
    f->acc = SL_0;
    for_range(f->i, f->loop, upto(low, high), [&](int32_t i) {
        f->acc = or_(image, f->acc, at(f->arg, i));
        return true;
    });
    return not_(image, f->acc);
}

VELTA_IP_FUNCTION(int32_t, FP_RUNTIME_BOOLEAN_INT) {
    (void)image, (void)area;
    return reinterpret_cast<BooleanFrame*>(frame)->b == 1 ? 1 : 0;
}

// (constant element 2, p(1), p(0)).
VELTA_IP_FUNCTION(void*, FP_RUNTIME_JOIN) {
    (void)area;
    auto* f = reinterpret_cast<JoinFrame*>(frame);
    f->p.range = downto(1, 0);
    constexpr uint32_t n = 3;
    constexpr Range local_range = downto(2, 0);
    f->local = static_cast<uint8_t*>(qel_spush(n));
    memcpy(f->local, POOL(image, fp_runtime_join_constant), n);
    Array local{f->local, local_range};
    for (int32_t i : {1, 0}) ieee::store(local, i, at(f->p, i));
    void* out = return_array(f->result_range, local_range, f->local, n);
    qel_spop(n);
    return out;
}

// The rounding decision (T1 and not T0) or ((T1 and T0) and T2).
VELTA_IP_FUNCTION(uint8_t, FP_RUNTIME_BIT) {
    (void)area;
    auto* f = reinterpret_cast<BitFrame*>(frame);
    f->v.range = downto(2, 0);
    f->t0 = f->t1 = f->t2 = SL_U;
    if (f->e == SL_1) {
        f->t0 = f->x;
        f->t1 = at(f->v, 0);
        f->t2 = at(f->v, 1);
    } else {
        f->t0 = and_(image, f->x, not_(image, at(f->v, 0)));
        f->t1 = at(f->v, 1);
        f->t2 = at(f->v, 2);
    }
    f->result = or_(image, and_(image, f->t1, not_(image, f->t0)), and_(image, and_(image, f->t1, f->t0), f->t2));
    return f->result;
}
