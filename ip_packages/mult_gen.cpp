// The multiplier-generator configuration package brannock_v12_0_p_7e864581
// (see mult_gen.h). None of it runs at simulation time; the latency
// function is the only caller of the others, and the floating-point
// configuration package calls it to size its multipliers.
#include "ip_packages/mult_gen.h"

#include <climits>

#include "ip_packages/basic_ip.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::mult_gen;

namespace {

// ---- Integer rules, shared by the exports and the latency function ------------------

// r = 0, p = 1; while p < n: r + 1, p doubled. The doubling stops at 2^30,
// so every n up to INTEGER'HIGH gets its answer (31 above 2^30).
int32_t ceil_log2(int32_t n) {
    int32_t r = 0;
    // Example n = 5: p runs 1, 2, 4 while r climbs to 3, then p = 8 ends the loop; any n <= 1
    // skips the loop and gives 0.
    for (int32_t p = 1; p < n; p *= 2) {
        ++r;
        // Without this test the next p *= 2 from 2^30 would overflow int32_t.
        if (p > INT32_MAX / 2) break;
    }
    return r;
}

// A 1-bit operand costs 1 rather than ceil_log2(1) = 0; example a = 12, b = 5 gives m = 5 and a
// latency of 3, and an operand of 0 or less gives 0.
int32_t fab_latency(int32_t a, int32_t b) {
    const int32_t m = min_of(a, b);
    return m == 1 ? 1 : ceil_log2(m);
}

// Example a = b = 4, c = 1 gives 1 + 8 - 1 = 8; a = 5, b = 4, c = 0 gives 8 as well.
int32_t term_number(int32_t a, int32_t b, int32_t c) { return a == b ? c + 2 * b - 1 : c + 2 * b; }

// Each level groups the n terms in threes, leaving q sums plus the n - 3q terms left over; example
// n = 7 becomes 3 after one level and 1 after two, so the depth is 2.
int32_t adder_depth(int32_t n) {
    int32_t levels = 0;
    while (n > 1) {
        ++levels;
        const int32_t q = n / 3;
        // The n == 2 case is needed because q is 0 there and q + n would stay 2, looping forever;
        // two terms take one level.
        n = q == 0 && n == 2 ? 1 : q + (n - 3 * q);
    }
    return levels;
}

// v is w, or w + 1 only when both x and y are nonzero, and is then rounded up to a multiple of k;
// example w = 10, k = 4 gives m = 2 and 12, while w = 12 stays 12.
int32_t input_width(int32_t w, int32_t x, int32_t k, int32_t y) {
    const int32_t v = x == 0 || y == 0 ? w : w + 1;
    const int32_t m = mod_vhdl(v, k);
    return m == 0 ? v : v + k - m;
}

// The quotient rounded up when the division leaves a remainder; example 12 / 4 gives 3 and 13 / 4
// gives 4.
int32_t num_pps(int32_t a, int32_t b) { return div_trunc(a, b) + (mod_vhdl(a, b) != 0 ? 1 : 0); }

// Tiles of width d: the first takes `first` bits, every further one 17.
int32_t tiles(int32_t d, int32_t first) {
    // Widths of zero or less also count as one tile.
    if (d <= first) return 1;
    const int32_t rest = d - first;
    // Example d = 60, first = 25: rest = 35 makes 2 full steps of kTileStep plus one partial, so 1
    // + 2 + 1 = 4 tiles.
    return 1 + rest / kTileStep + (rest % kTileStep != 0 ? 1 : 0);
}

// ---- Calls into this package and the basic-IP package -----------------------------------

// The wide multiplier input of the family's slice: 27 for the second root
// group, else 25.
int32_t wide_width(void* image, const uint8_t* frame, const Array& family) {
    return basic_ip::second_group(image, frame, family) ? 27 : 25;
}

using basic_ip::generation;

// Builds the tile frame in the callee area of frame and calls the export, which counts the tiles
// of d[0] with the family's wide input as the first tile.
int32_t first_tiles(void* image, void* area, uint8_t* frame, const Array& family, const WidthPair* d) {
    auto f = callee_frame<TileFrame>(frame);
    f.family = family;
    f.d = d;
    return MULT_GEN_FIRST_TILES(image, area, frame_bytes(f));
}

// Counts the tiles of d[1], whose first tile takes kNarrowWidth bits.
int32_t second_tiles(void* image, void* area, uint8_t* frame, const WidthPair* d) {
    auto f = callee_frame<SecondTilesFrame>(frame);
    f.d = d;
    return MULT_GEN_SECOND_TILES(image, area, frame_bytes(f));
}

// Fn is one of the constant-analysis exports below; each reads s, a and b from the frame, and b
// stays 0 when not given, so the return type follows Fn.
template <auto Fn>
auto constant_call(void* image, void* area, uint8_t* frame, const Array& s, int32_t a, int32_t b = 0) {
    auto f = callee_frame<ConstantFrame>(frame);
    f.s = s;
    f.a = a;
    f.b = b;
    return Fn(image, area, frame_bytes(f));
}

// The export builds the record in its pool slot, and take_record turns the returned pointer into a
// SliceRecord.
SliceRecord slice_record(void* image, void* area, uint8_t* frame, const Array& family) {
    auto f = callee_frame<FamilyFrame>(frame);
    f.family = family;
    return take_record<SliceRecord>(MULT_GEN_SLICE_RECORD(image, area, frame_bytes(f)));
}

// minimum is read as m[0] and m[1], the lower bounds the export raises the oriented widths to.
OrientedRecord oriented(void* image, void* area, uint8_t* frame, const Array& family, int32_t wx, int32_t wy,
                        int32_t tx, int32_t ty, const int32_t* minimum) {
    auto f = callee_frame<OrientedFrame>(frame);
    f.family = family;
    f.wx = wx;
    f.wy = wy;
    f.tx = tx;
    f.ty = ty;
    f.m = minimum;
    return take_record<OrientedRecord>(MULT_GEN_ORIENTED(image, area, frame_bytes(f)));
}

TileRecord tile_record(void* image, void* area, uint8_t* frame, const Array& family, const WidthPair* d) {
    auto f = callee_frame<TileFrame>(frame);
    f.family = family;
    f.d = d;
    return take_record<TileRecord>(MULT_GEN_TILE_RECORD(image, area, frame_bytes(f)));
}

// Fn is MULT_GEN_FIRST_SLICES or MULT_GEN_SECOND_SLICES; both read only the family and the
// oriented record.
template <auto Fn>
int32_t slice_count(void* image, void* area, uint8_t* frame, const Array& family, const OrientedRecord* p) {
    auto f = callee_frame<SliceCountFrame>(frame);
    f.family = family;
    f.oriented = p;
    return Fn(image, area, frame_bytes(f));
}

// The tile-based latency of a tile record: T0 x T1 + T2 + 2.
int32_t tiled_latency(const TileRecord& t) { return t.t[0] * t.t[1] + t.t[2] + 2; }

// The exponents E0 = P0 + P2 and E1 = P1 + P3 of an oriented record.
int32_t e0(const OrientedRecord* p) { return p->p[0] + p->p[2]; }
int32_t e1(const OrientedRecord* p) { return p->p[1] + p->p[3]; }

// Indexes by the array's own index values, not from zero.
uint8_t character(const Array& s, int32_t i) { return at(s, i); }
// A positive dir is an ascending range, so left is the low bound; otherwise right is; example 7
// downto 0 gives low 0 and high 7.
int32_t low(const Range& r) { return r.dir > 0 ? r.left : r.right; }
int32_t high(const Range& r) { return r.dir > 0 ? r.right : r.left; }

}  // namespace

// ---- Integer functions ---------------------------------------------------------------------

VELTA_IP_FUNCTION(int32_t, MULT_GEN_CEIL_LOG2) {
    (void)image, (void)area;
    // Each integer export reads its N arguments as p[0] to p[N - 1] of the frame and forwards them
    // to the rule above; the image and area go unused.
    return ceil_log2(reinterpret_cast<IntegersFrame<1>*>(frame)->p[0]);
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_TERM_NUMBER) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<3>*>(frame);
    return term_number(f->p[0], f->p[1], f->p[2]);
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_ADDER_DEPTH) {
    (void)image, (void)area;
    return adder_depth(reinterpret_cast<IntegersFrame<1>*>(frame)->p[0]);
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_FAB_LATENCY) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return fab_latency(f->p[0], f->p[1]);
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_INPUT_WIDTH) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<4>*>(frame);
    return input_width(f->p[0], f->p[1], f->p[2], f->p[3]);
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_NUM_PPS) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return num_pps(f->p[0], f->p[1]);
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_MAX_OF) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    // On a tie p[0] is returned, which holds the same value.
    return f->p[0] < f->p[1] ? f->p[1] : f->p[0];
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_SELECT_VAL) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<SelectFrame*>(frame);
    // Only sel == 1 picks b; any other selector picks a.
    return f->sel == 1 ? f->b : f->a;
}

// ---- Slice geometry and tiling ---------------------------------------------------------------

VELTA_IP_FUNCTION(int32_t, MULT_GEN_FIRST_TILES) {
    (void)area;
    auto* f = reinterpret_cast<TileFrame*>(frame);
    // The wide input depends on the family's root group, so the first tile is 27 or 25 bits.
    return tiles(f->d->d[0], wide_width(image, frame, f->family));
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_SECOND_TILES) {
    (void)image, (void)area;
    return tiles(reinterpret_cast<SecondTilesFrame*>(frame)->d->d[1], kNarrowWidth);
}

// T0 and T1 from the tile counts; with a slice generation, the width pairs
// in three windows above the wide input fold one tile of the second operand
// into the reduction (T2 = 1).
VELTA_IP_FUNCTION(void*, MULT_GEN_TILE_RECORD) {
    auto* f = reinterpret_cast<TileFrame*>(frame);
    return build_record<TileRecord>(POOL(image, mult_gen_tile_record), [&](TileRecord& t) {
        t.t[0] = first_tiles(image, area, frame, f->family, f->d);
        const int32_t second = second_tiles(image, area, frame, f->d);
        // A family of generation 0 never folds: T1 is the full second count and T2 is 0.
        if (generation(image, frame, f->family) == 0) {
            t.t[1] = second;
            t.t[2] = 0;
            return;
        }
        const int32_t wm = wide_width(image, frame, f->family);
        const int32_t d0 = f->d->d[0], d1 = f->d->d[1];
        // With wm = 25 the windows are d0 in (42, 59] with d1 in (52, 59], d0 in (25, 42] with d1
        // in (35, 42], and d0 in (25, 42] with d1 in (52, 59]; example d = (50, 55) falls in the
        // first, so T0 = tiles(50, 25) = 3, T1 loses one tile and T2 = 1.
        const bool fold = (wm + 17 < d0 && d0 <= wm + 34 && 52 < d1 && d1 <= wm + 34) ||
                          (wm < d0 && d0 <= wm + 17 && 35 < d1 && d1 <= wm + 17) ||
                          (wm < d0 && d0 <= wm + 17 && 52 < d1 && d1 <= wm + 34);
        t.t[1] = fold ? second - 1 : second;
        t.t[2] = fold ? 1 : 0;
    });
}

VELTA_IP_FUNCTION(void*, MULT_GEN_SLICE_RECORD) {
    (void)area;
    auto* f = reinterpret_cast<FamilyFrame*>(frame);
    return build_record<SliceRecord>(POOL(image, mult_gen_slice_record), [&](SliceRecord& s) {
        const int32_t wm = wide_width(image, frame, f->family);
        s.wide = wm;
        s.narrow = kNarrowWidth;
        // sum is the wide and narrow inputs together, 52 or 50 plus the narrow width.
        s.sum = wm + kNarrowWidth;
        s.acc = 48;
        s.out = 48;
    });
}

// The operand pair in the order that takes fewer tiles (the first operand
// first on a tie), unsigned widths one wider, then raised to the minimum
// widths. A family of generation 0 leaves the initial constant, raised.
VELTA_IP_FUNCTION(void*, MULT_GEN_ORIENTED) {
    auto* f = reinterpret_cast<OrientedFrame*>(frame);
    return build_record<OrientedRecord>(POOL(image, mult_gen_oriented_record), [&](OrientedRecord& r) {
        if (generation(image, frame, f->family) == 0) {
            report_joined(image, SEV_ERROR, POOL_TEXT(image, mult_gen_oriented_text_a), text(f->family),
                          POOL_TEXT(image, mult_gen_oriented_text_b));
        } else {
            // Each type code is added to its width before the tile counts are compared.
            const int32_t ex = f->wx + f->tx, ey = f->wy + f->ty;
            const WidthPair xy{{ex, ey}}, yx{{ey, ex}};
            const int32_t c1 = first_tiles(image, area, frame, f->family, &xy) * second_tiles(image, area, frame, &xy);
            const int32_t c2 = first_tiles(image, area, frame, f->family, &yx) * second_tiles(image, area, frame, &yx);
            // A type that is neither kSigned nor kUnsigned leaves the field at the pool's initial
            // value.
            auto widen = [](int32_t w, int32_t type, int32_t& field) {
                if (type == kSigned) field = w;
                if (type == kUnsigned) field = w + 1;
            };
            // Only a strictly lower cost for the swapped pair exchanges the operands, so equal
            // costs keep x first.
            const bool exchange = c1 > c2;
            widen(exchange ? f->wy : f->wx, exchange ? f->ty : f->tx, r.p[0]);
            widen(exchange ? f->wx : f->wy, exchange ? f->tx : f->ty, r.p[1]);
            r.p[2] = exchange ? f->ty : f->tx;
            r.p[3] = exchange ? f->tx : f->ty;
            r.exchange = boolean(exchange);
        }
        // Done after both branches, so the generation 0 record is raised too.
        r.p[0] = max_of(r.p[0], f->m[0]);
        r.p[1] = max_of(r.p[1], f->m[1]);
    });
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_FIRST_SLICES) {
    (void)area;
    auto* f = reinterpret_cast<SliceCountFrame*>(frame);
    // Example wm = 25: E0 = 42 or more takes two slices for the first operand, E0 = 41 one.
    return e0(f->oriented) >= wide_width(image, frame, f->family) + 17 ? 2 : 1;
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_SECOND_SLICES) {
    (void)area;
    auto* f = reinterpret_cast<SliceCountFrame*>(frame);
    const int32_t wm = wide_width(image, frame, f->family);
    const int32_t x = e0(f->oriented), y = e1(f->oriented);
    // The order of the tests matters; with wm = 25, x = 30 gives 1, x = 38 gives 2 whatever y is,
    // and x = 50 with y = 20 gives 1.
    if (x >= wm + 17 && y >= 35) return 2;
    if (x < 35) return 1;
    if (x < wm + 17) return 2;
    return 1;
}

// The operand widths beyond the slices' inputs, counted per operand.
VELTA_IP_FUNCTION(int32_t, MULT_GEN_OVERFLOW) {
    (void)area;
    auto* f = reinterpret_cast<OverflowFrame*>(frame);
    const int32_t x = e0(f->oriented), y = e1(f->oriented);
    const int32_t s0 = f->slice->wide, s1 = f->slice->narrow;
    // Each comparison adds 0 or 1, so the result is 0, 1 or 2; a second slice on an operand adds
    // 17 to its input width.
    if (f->c1 == 1 && f->c2 == 1) return (x > s0) + (y > s1);
    if (f->c1 == 2 && f->c2 == 1) return (x > s0 + 17) + (y > s1);
    // With two second-operand slices the roles swap: y is checked against the wide input and x
    // against the narrow input plus 17.
    if (f->c1 == 1 && f->c2 == 2) return (y > s0) + (x > s1 + 17);
    if (f->c1 == 2 && f->c2 == 2) return (x > s0 + 17) + (y > s1 + 17);
    // Slice counts other than 1 or 2 report a failure and give 99.
    VELTA_IP_REPORT(image, mult_gen_overflow_text, SEV_FAILURE);
    return 99;
}

VELTA_IP_FUNCTION(void*, MULT_GEN_SEGMENT) {
    (void)area;
    auto* f = reinterpret_cast<SegmentFrame*>(frame);
    return build_record<SegmentRecord>(POOL(image, mult_gen_segment_record), [&](SegmentRecord& o) {
        const OrientedRecord& p = *f->oriented;
        const int32_t s0 = f->slice->wide, s1 = f->slice->narrow;
        const int32_t m0 = min_of(p.p[0], s0), m1 = min_of(p.p[1], s1);
        // A cut of 1 happens only for an operand whose type field is 1 and whose width reaches the
        // slice input; example p = (30, 10, 1, 0), s0 = 25 gives o[0] = 25 - 1 = 24.
        const int32_t cut0 = p.p[2] == 1 && p.p[0] >= s0, cut1 = p.p[3] == 1 && p.p[1] >= s1;
        const int32_t u0 = p.p[2] == 1, u1 = p.p[3] == 1;
        if (f->c1 == 1 && f->c2 == 1) {
            o.o[0] = m0 - cut0, o.o[2] = m1 - cut1;
        } else if (f->c1 == 2 && f->c2 == 1) {
            o.o[0] = s0 + 17 - cut0, o.o[2] = m1 - cut1;
        } else if (f->c1 == 1 && f->c2 == 2) {
            o.o[0] = s1 + 17 - u0, o.o[2] = m0 - u1;
        } else if (f->c1 == 2 && f->c2 == 2) {
            o.o[0] = s0 + 17 - u0, o.o[2] = s1 + 17 - u1;
        } else {
            // Unknown slice counts return the record with the pool's initial values and no type
            // fields copied.
            return;
        }
        // The odd entries carry the operands' type fields beside the even segment widths.
        o.o[1] = p.p[2];
        o.o[3] = p.p[3];
    });
}

// With one overflow, the strip of the first or the second operand beyond
// its segment.
VELTA_IP_FUNCTION(void*, MULT_GEN_REMAINDER) {
    (void)area;
    auto* f = reinterpret_cast<RemainderFrame*>(frame);
    return build_record<RemainderRecord>(POOL(image, mult_gen_remainder_record), [&](RemainderRecord& r) {
        const OrientedRecord& p = *f->oriented;
        const int32_t sp = f->o[0], sq = f->o[2], s1 = f->slice->narrow;
        // Zeroing first means a record matching neither case is all zero, f[4] included.
        for (int32_t& x : r.f) x = 0;
        // Example p = (30, 10), sp = 24, sq = 10 with one overflow: the first operand's strip
        // gives f[0] = 6, f[1] = 10, f[5] = f[6] = 6 and f[4] = 16.
        if (p.p[0] > sp && (p.p[1] <= sq || sq < s1) && f->overflow == 1) {
            r.f[0] = p.p[0] - sp, r.f[1] = p.p[1], r.f[2] = 1, r.f[3] = p.p[3];
            r.f[5] = r.f[6] = p.p[0] - sp, r.f[7] = 0;
        } else if (p.p[0] <= sp && (p.p[1] > sq || sq < s1) && f->overflow == 1) {
            r.f[0] = p.p[0], r.f[1] = p.p[1] - sq, r.f[2] = p.p[2], r.f[3] = 1;
            r.f[5] = r.f[7] = p.p[1] - sq, r.f[6] = 0;
        }
        r.f[4] = r.f[0] + r.f[1];
    });
}

// With two overflows, the strips of both operands.
VELTA_IP_FUNCTION(void*, MULT_GEN_TWO_REMAINDER) {
    (void)area;
    auto* f = reinterpret_cast<RemainderFrame*>(frame);
    return build_record<TwoRemainderRecord>(POOL(image, mult_gen_two_remainder_record), [&](TwoRemainderRecord& r) {
        const OrientedRecord& p = *f->oriented;
        const int32_t sp = f->o[0], sq = f->o[2];
        for (int32_t& x : r.f) x = 0;
        // Fewer or more than two overflows leave every field zero.
        if (f->overflow != 2) return;
        if (p.p[0] >= sp && p.p[1] >= sq) {
            // Example p = (40, 40), sp = sq = 30: f[0] = 30, f[1] = 10, f[5] = 10, then f[4] = 40,
            // f[6] = 40, f[9] = 50 and f[10] to f[13] = 10.
            r.f[0] = sp, r.f[1] = p.p[1] - sq, r.f[5] = p.p[0] - sp;
        } else if (p.p[1] >= sp && p.p[0] >= sq) {
            r.f[0] = sq, r.f[1] = p.p[1] - sp, r.f[5] = p.p[0] - sq;
        } else {
            return;
        }
        r.f[2] = f->o[1], r.f[3] = 1, r.f[4] = r.f[0] + r.f[1], r.f[6] = p.p[1], r.f[7] = 1, r.f[8] = f->o[3];
        r.f[9] = r.f[5] + r.f[6], r.f[10] = r.f[12] = r.f[5], r.f[11] = r.f[13] = r.f[1];
    });
}

// ---- Constant analysis -----------------------------------------------------------------------
// The coefficient is walked by index from s'low to s'high; its first
// character is the most significant.

VELTA_IP_FUNCTION(int32_t, MULT_GEN_BITS_TO_REP) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<ConstantFrame*>(frame);
    const Array& s = f->s;
    // The count starts at the full length and drops for each redundant leading character.
    int32_t count = s.range.length;
    const int32_t hi = high(s.range);
    for (int32_t i = low(s.range); i <= hi; ++i) {
        const uint8_t c = character(s, i);
        // Unsigned: each leading '0' drops one and the first '1' stops the walk; example "00101"
        // gives 3.
        if (f->a == kUnsigned) {
            if (c == '1') break;
            if (c == '0') --count;
        } else {
            // Any other type is treated as signed: a '0' drops one, and a '1' drops one only when
            // another '1' follows; example "1110" drops two and stops at the third '1', giving 2.
            if (c == '0') {
                --count;
            } else if (c == '1') {
                if (i == hi || character(s, i + 1) == '0') break;
                --count;
            }
        }
    }
    // A constant with no significant digits, such as an unsigned "0000", still needs 1 bit.
    return count <= 0 ? 1 : count;
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_WIDTH_SELECT) {
    auto* f = reinterpret_cast<WidthSelectFrame*>(frame);
    // The constant is analysed even when the given width is chosen; use_width 1 picks f->width.
    const int32_t count = constant_call<MULT_GEN_BITS_TO_REP>(image, area, frame, f->s, f->type);
    return f->use_width == 1 ? f->width : count;
}

// The characters before the first '1', less one for a signed constant; a
// signed constant starting with '1' counts the characters other than '1'
// up to the first '1' followed by '0'.
VELTA_IP_FUNCTION(int32_t, MULT_GEN_LEADING_DIGITS) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<ConstantFrame*>(frame);
    // Only the constant-coefficient construction has leading digits; any other gives 0.
    if (f->b != kConstantCoefficient) return 0;
    const Array& s = f->s;
    const int32_t lo = low(s.range), hi = high(s.range);
    int32_t lead = 0;
    // Example unsigned "0010" gives 2 and signed "0010" gives 1; signed "1101" gives 0, since the
    // first '1' followed by '0' ends the count before any other character.
    for (int32_t i = lo; i <= hi && character(s, i) != '1'; ++i) ++lead;
    int32_t tail = 0;
    if (f->a == kSigned && lead == 0) {
        for (int32_t i = lo; i <= hi; ++i) {
            if (character(s, i) != '1') {
                ++tail;
            } else if (i < hi && character(s, i + 1) == '0') {
                break;
            }
        }
    } else if (f->a == kSigned) {
        --lead;
    }
    return lead + tail;
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_TRAILING_ZEROS) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<ConstantFrame*>(frame);
    // A type argument of 0 turns the count off; the latency and the power-of-two test pass 1 only
    // for a constant coefficient.
    if (f->a == 0) return 0;
    const Array& s = f->s;
    const int32_t hi = high(s.range);
    int32_t count = 0;
    for (int32_t i = hi; i >= low(s.range) && character(s, i) == '0'; --i) ++count;
    // Example range 1 to 4: "1000" gives 3, while "0000" reaches 4, not below hi, and gives 0.
    return count >= hi ? 0 : count;
}

// A constant with one significant '1': false at once for a signed constant
// whose first character is '1'.
VELTA_IP_FUNCTION(uint8_t, MULT_GEN_POWER_OF_TWO) {
    auto* f = reinterpret_cast<ConstantFrame*>(frame);
    const Array& s = f->s;
    // Reads the low-index character directly, before any count is made.
    if (*element(s.data, s.range, low(s.range)) == '1' && f->a == kSigned) return 0;
    const int32_t lead = constant_call<MULT_GEN_LEADING_DIGITS>(image, area, frame, s, f->a, f->b);
    const int32_t zeros =
        constant_call<MULT_GEN_TRAILING_ZEROS>(image, area, frame, s, f->b == kConstantCoefficient ? 1 : 0);
    // Example unsigned "0100" over 1 to 4: one leading and two trailing zeros leave exactly one
    // character, so it is a power of two.
    return boolean(s.range.length - (lead + zeros) == 1);
}

VELTA_IP_FUNCTION(uint8_t, MULT_GEN_ALL_ZERO) {
    (void)area;
    auto* f = reinterpret_cast<ConstantFrame*>(frame);
    // Here a is a count of characters from index 1; a count below 1 is never all zero and reports
    // nothing.
    if (f->a < 1) return 0;
    for (int32_t i = 1; i <= f->a; ++i) {
        if (character(f->s, i) == '1') return 0;
    }
    // The warning is issued only when all of the first a characters are other than '1'.
    VELTA_IP_REPORT(image, mult_gen_all_zero_text, SEV_WARNING);
    return 1;
}

VELTA_IP_FUNCTION(int32_t, MULT_GEN_TRAILING_NON_ONE) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<ConstantFrame*>(frame);
    // Only the constant-coefficient construction counts; any other gives 0.
    if (f->b != kConstantCoefficient) return 0;
    const Array& s = f->s;
    const int32_t lo = low(s.range), hi = high(s.range);
    // A constant of '1's ending in a single '0', such as "110", gives 0, and so does a lone "0".
    if (s.range.length > 0 && character(s, hi) == '0') {
        bool others_one = true;
        for (int32_t i = lo; i < hi && others_one; ++i) others_one = character(s, i) == '1';
        if (others_one) return 0;
    }
    int32_t count = 0;
    // Otherwise the characters other than '1' are counted from the high end; example "1100" gives
    // 2.
    for (int32_t i = hi; i >= lo && character(s, i) != '1'; --i) ++count;
    return count;
}

// A string (1 to n) of the constant's last n characters, extended on the
// left with s(1) (signed) or '0'.
VELTA_IP_FUNCTION(void*, MULT_GEN_CONSTANT_RESIZE) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<ResizeFrame*>(frame);
    const Array& s = f->s;
    const int32_t n = f->length;
    // A length of zero or less gives an empty buffer and skips the copy loop.
    const uint32_t bytes = n > 0 ? static_cast<uint32_t>(n) : 0;
    Scratch scratch;
    f->result = {scratch.variable(bytes, 0), upto(1, n)};
    const uint8_t extension = f->type == kSigned ? *element(s.data, s.range, 1) : '0';
    for (int32_t i = 1; i <= n; ++i) {
        // from maps result index i onto the constant's last n characters; example "101" over 1 to
        // 3 with n = 5 gives from = -1, 0, 1, 2, 3 and the result "00101" when unsigned.
        const int32_t from = i + high(s.range) - n;
        // Indices of 0 or less are filled with the extension; with n below the length only the
        // last n characters are kept.
        ieee::store(f->result, i, from > 0 ? character(s, from) : extension);
    }
    return ieee::return_variable(f->result_range, f->result, bytes, scratch);
}

// ---- The latency function --------------------------------------------------------------------

VELTA_IP_FUNCTION(int32_t, MULT_GEN_LATENCY) {
    auto* f = reinterpret_cast<LatencyFrame*>(frame);
    const Array& family = f->family;
    const Array& constant = f->constant;

    // Preparation, for every construction.
    const SliceRecord s = slice_record(image, area, frame, family);
    const int32_t nb = constant_call<MULT_GEN_BITS_TO_REP>(image, area, frame, constant, f->ty);
    bool power_of_two = false, all_zero = false;
    if (f->construction == kConstantCoefficient) {
        constant_call<MULT_GEN_LEADING_DIGITS>(image, area, frame, constant, f->ty, kConstantCoefficient);
        constant_call<MULT_GEN_TRAILING_ZEROS>(image, area, frame, constant, 1);
        power_of_two =
            constant_call<MULT_GEN_POWER_OF_TWO>(image, area, frame, constant, f->ty, kConstantCoefficient) == 1;
        // wy is passed as the count of leading characters the all-zero test checks.
        all_zero = constant_call<MULT_GEN_ALL_ZERO>(image, area, frame, constant, f->wy) == 1;
    }
    // The oriented record is raised to the slice's widths through the minimum pointer.
    const OrientedRecord r = oriented(image, area, frame, family, f->wx, f->wy, f->tx, f->ty, &s.wide);

    if (f->construction == kFabric) {
        // Option 1 takes the logarithmic fabric latency; every other option sizes an adder tree.
        if (f->option == 1) return fab_latency(f->wx, f->wy);
        const int32_t sign = f->tx == 1 && f->ty == 1 ? 0 : 1;
        // Example wx = 12, wy = 8, both types 1: hi = 4, lo = 3, sign = 0, term_number gives 6,
        // adder_depth(6) = 2, so the latency is 3.
        const int32_t hi = (max_of(f->wx, f->wy) + 2) / 3, lo = (min_of(f->wx, f->wy) + 2) / 3;
        auto depth = callee_frame<IntegersFrame<1>>(frame);
        depth.p[0] = term_number(hi, lo, sign);
        return MULT_GEN_ADDER_DEPTH(image, area, frame_bytes(depth)) + 1;
    }

    if (f->construction == kSliceBased) {
        if (f->option == 0) {
            // This pair is neither widened nor raised like r; the wider operand comes first, and
            // on equal widths y does.
            OrientedRecord p{};
            const bool x_first = f->wx > f->wy;
            p.p[0] = x_first ? f->wx : f->wy;
            p.p[1] = x_first ? f->wy : f->wx;
            p.p[2] = x_first ? f->tx : f->ty;
            p.p[3] = x_first ? f->ty : f->tx;
            if (generation(image, frame, family) == 0) {
                VELTA_IP_REPORT(image, mult_gen_slice_text, SEV_FAILURE);
                return 0;
            }
            const int32_t c1 = slice_count<MULT_GEN_FIRST_SLICES>(image, area, frame, family, &p);
            const int32_t c2 = slice_count<MULT_GEN_SECOND_SLICES>(image, area, frame, family, &p);
            auto of = callee_frame<OverflowFrame>(frame);
            of.family = family, of.c1 = c1, of.c2 = c2, of.oriented = &p, of.slice = &s;
            // The slice counts feed the overflow count, which picks the remainder record below.
            const int32_t e = MULT_GEN_OVERFLOW(image, area, frame_bytes(of));
            auto sf = callee_frame<SegmentFrame>(frame);
            sf.family = family, sf.c1 = c1, sf.c2 = c2, sf.oriented = &p, sf.overflow = e, sf.slice = &s;
            const SegmentRecord o = take_record<SegmentRecord>(MULT_GEN_SEGMENT(image, area, frame_bytes(sf)));
            auto rf = callee_frame<RemainderFrame>(frame);
            rf.oriented = &p, rf.overflow = e, rf.slice = &s;
            for (int i = 0; i < 4; ++i) rf.o[i] = o.o[i];
            int32_t d = 0;
            if (e == 1) {
                const RemainderRecord fr = take_record<RemainderRecord>(MULT_GEN_REMAINDER(image, area, frame_bytes(rf)));
                d = fab_latency(fr.f[0], fr.f[1]);
            } else if (e == 2) {
                const TwoRemainderRecord fr =
                    take_record<TwoRemainderRecord>(MULT_GEN_TWO_REMAINDER(image, area, frame_bytes(rf)));
                d = max_of(fab_latency(fr.f[5], fr.f[6]), fab_latency(fr.f[0], fr.f[1]));
            }
            // One overflow adds a stage and two overflows add two to the remainder's fabric
            // latency; no overflow leaves d = 0.
            const int32_t x = e == 1 ? d + 1 : e == 2 ? d + 2 : d;
            // Example with no overflow and one slice per operand: max(2, 0) + 1 = 3.
            return max_of(2, x) + c1 * c2;
        }
        if (f->option == 1) {
            const WidthPair d{{r.p[0], r.p[1]}};
            const TileRecord t = tile_record(image, area, frame, family, &d);
            if (generation(image, frame, family) > 0) return tiled_latency(t);
            VELTA_IP_REPORT(image, mult_gen_tiled_text, SEV_FAILURE);
            return 0;
        }
        // Options other than 0 and 1 give a latency of 0 without a report.
        return 0;
    }

    if (f->construction == kConstantCoefficient) {
        // A power-of-two or all-zero constant needs no multiplier stages and reports latency 0.
        if (power_of_two || all_zero) return 0;
        switch (f->implementation) {
        case 0:
        case 1: {
            int32_t stages, lut;
            if (f->implementation == 0) {
                stages = 1;
                // A single stage, with 6-input or 4-input lookups depending on the family test.
                lut = basic_ip::family_test<BASIC_IP_SIX_NAMES_1>(image, frame, family) == 1 ? 6 : 4;
            } else {
                stages = basic_ip::family_test<BASIC_IP_SIX_NAMES_2B>(image, frame, family) > 0 ? 3 : 2;
                // The other 2-or-0 test is evaluated too and compared with 1,
                // a value it never gives: the comparison changes nothing.
                if (stages == 2) (void)(basic_ip::family_test<BASIC_IP_SIX_NAMES_2>(image, frame, family) == 1);
                lut = 9;
            }
            // n is the number of lut-wide groups of wx; example wx = 16, lut = 6 rounds to 18, n =
            // 3, and stage 1 plus ceil_log2(3) = 2 gives 3.
            const int32_t n = num_pps(input_width(f->wx, 0, lut, 0), lut);
            // A single group adds no stages, since ceil_log2(0) is 0.
            return stages + ceil_log2(n > 1 ? n : 0);
        }
        case 2: {
            const int32_t tz = constant_call<MULT_GEN_TRAILING_NON_ONE>(image, area, frame, constant, f->ty,
                                                                        kConstantCoefficient);
            const int32_t lz = constant_call<MULT_GEN_LEADING_DIGITS>(image, area, frame, constant, f->ty,
                                                                      kConstantCoefficient);
            // The second width is the constant's significant bits with its trailing and leading
            // non-significant digits taken off.
            const OrientedRecord r2 =
                oriented(image, area, frame, family, f->wx, nb - (tz + lz), f->tx, f->ty, &s.wide);
            const WidthPair d{{r2.p[0], r2.p[1]}};
            const TileRecord t = tile_record(image, area, frame, family, &d);
            if (generation(image, frame, family) > 0) return tiled_latency(t);
            VELTA_IP_REPORT(image, mult_gen_constant2_text, SEV_FAILURE);
            return 0;
        }
        // Implementation 3 warns and gives 0; any other unknown implementation is a failure.
        case 3: VELTA_IP_REPORT(image, mult_gen_constant3_text, SEV_WARNING); return 0;
        default: VELTA_IP_REPORT(image, mult_gen_implementation_text, SEV_FAILURE); return 0;
        }
    }

    // Reached only for a construction none of the branches above handles.
    VELTA_IP_REPORT(image, mult_gen_construction_text, SEV_FAILURE);
    return 0;
}
