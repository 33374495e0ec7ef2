// The basic-IP utility package corvo_utils_v3_0_p_426cd889 (see basic_ip.h).
// Every name and text is a constant of the literal pool, each function
// holding its own copies; basic_ip_values.h gives their lengths and places.
#include "ip_packages/basic_ip.h"

#include "ip_packages/basic_ip_values.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::basic_ip;

namespace {

// Every name local of the derivation test has this range, 1 to kNameWidth, the same width as each
// padded entry of the family table.
constexpr Range kNameRange = upto(1, static_cast<int32_t>(kNameWidth));
// Marks a character outside the conversion table, so it must differ from every SL_ code that
// convert_character can return.
constexpr uint8_t kNotConvertible = 0xFF;

// The std_logic value of a character of the conversion.
uint8_t convert_character(uint8_t c) {
    switch (c) {
    case '0': return SL_0;
    case '1': return SL_1;
    case 'U':
    case 'u': return SL_U;
    case 'X':
    case 'x': return SL_X;
    default: return kNotConvertible;
    }
}

// Only ASCII 'A' to 'Z' change, for example 'Q' becomes 'q'; digits, blanks and other bytes pass
// through unchanged.
uint8_t lower(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c - 'A' + 'a') : c; }

// A text of the pool as a string (1 to n) on the result stack.
void* return_text(Range& result_range, const uint8_t* text, uint32_t n) {
    return return_array(result_range, upto(1, static_cast<int32_t>(n)), text, n);
}

// The derivation test with retry true of a family against name k of a list
// stored back to back at `names`.
template <uint32_t N>
bool derives_from(void* image, void* area, const uint8_t* caller, const Array& family, const uint8_t* names,
                  const char* const (&list)[N], uint32_t k) {
    // The callee frame is built in the caller's stack frame, and the ancestor is a slice of the
    // packed pool at the offset and length of list entry k.
    auto f = callee_frame<DerivesFrame>(caller);
    f.child = family;
    f.ancestor = {const_cast<uint8_t*>(names + offset_in(list, k)), upto(1, static_cast<int32_t>(length(list[k])))};
    // With retry 1, a failed match is tried once more with both names lower-cased.
    f.retry = 1;
    return BASIC_IP_DERIVES_RETRY(image, area, frame_bytes(f)) == 1;
}

// A six-name test: the family derives from any of the six names.
bool six_names(void* image, void* area, uint8_t* frame, const uint8_t* names) {
    auto* f = reinterpret_cast<FamilyFrame*>(frame);
    // The loop stops at the first name that matches, so the order of kSixNames only affects how
    // many derivation calls run.
    for (uint32_t k = 0; k < std::size(kSixNames); ++k) {
        if (derives_from(image, area, frame, f->family, names, kSixNames, k)) return true;
    }
    return false;
}

// A group test: the root name of the family equals one of the group's texts;
// the root name is computed again for each comparison.
template <uint32_t N>
bool group_test(void* image, void* area, uint8_t* frame, const uint8_t* texts, const char* const (&group)[N]) {
    auto* f = reinterpret_cast<FamilyFrame*>(frame);
    for (uint32_t k = 0; k < N; ++k) {
        // The root frame is rebuilt on each pass because the root-name call consumes it, and the
        // name is recomputed for every group text.
        auto root = callee_frame<StringFrame>(frame);
        root.s = f->family;
        ArrayResult name = take_array(BASIC_IP_ROOT_NAME(image, area, frame_bytes(root)), root);
        bool equal = qel_vhdl_array_compare_equal(name.data, texts + offset_in(group, k),
                                                  static_cast<uint32_t>(name.range.length), length(group[k]), 1);
        // The name is released before returning, so a match does not leave the result on the
        // stack.
        name.release();
        if (equal) return true;
    }
    return false;
}

bool second_group(void* image, void* area, uint8_t* frame) {
    // BASIC_IP_SECOND_GROUP reads a FamilyFrame from its own frame, so the family of this caller's
    // frame is copied into a fresh callee frame.
    auto f = callee_frame<FamilyFrame>(frame);
    f.family = reinterpret_cast<FamilyFrame*>(frame)->family;
    return BASIC_IP_SECOND_GROUP(image, area, frame_bytes(f)) == 1;
}

// The wide multiplier-input width of the slice: 27 for the second group, else 25.
int32_t slice_width(void* image, void* area, uint8_t* frame) { return second_group(image, area, frame) ? 27 : 25; }

// A local string (1 to 20) that starts as a fill constant and takes `name`
// in its elements 1 to name'length.
Array name_local(const uint8_t* fill, const Array& name) {
    auto* data = static_cast<uint8_t*>(qel_spush(kNameWidth));
    memcpy(data, fill, kNameWidth);
    // A name longer than kNameWidth fails this slice check against 1 to kNameWidth.
    check_slice(kNameRange, 1, name.range.length, 1);
    Range slice = ieee::slice_range(1, name.range.length, 1);
    qel_vhdl_array_compare_size(&slice, &name.range, 1);
    // Only the first name'length bytes are overwritten, so "abc" becomes abc followed by the fill
    // bytes, matching the padded table entries.
    memcpy(data, name.data, static_cast<uint32_t>(name.range.length));
    return {data, kNameRange};
}

bool is_entry(const uint8_t* names, const Array& local, uint32_t k) {
    // Entry k starts at k * kNameWidth, and both sides compare their full kNameWidth bytes,
    // padding included.
    return qel_vhdl_array_compare_equal(local.data, names + k * kNameWidth, kNameWidth, kNameWidth, 1);
}

}  // namespace

// ---- String-to-vector conversion --------------------------------------------------

VELTA_IP_FUNCTION(void*, BASIC_IP_CONVERT) {
    (void)area;
    auto* f = reinterpret_cast<ConvertFrame*>(frame);
    f->l = f->s.range.length;
    // For example, width 8 and s "101" give L 3 and D 5: positions 1 to 5 keep the fill and
    // positions 6 to 8 take '1', '0', '1'.
    f->d = f->width - f->l;
    if (f->width <= 0) VELTA_IP_REPORT(image, basic_ip_width_text, SEV_FAILURE);
    // When L exceeds width, D is negative and only the rightmost width characters are used: width
    // 2 with "101" gives D -1, and i = 1, 2 read characters 2 and 3.
    if (f->l > f->width) VELTA_IP_REPORT(image, basic_ip_long_text, SEV_NOTE);

    // A width of zero or less is clamped to an empty result after the failure report.
    const uint32_t n = f->width > 0 ? static_cast<uint32_t>(f->width) : 0;
    Scratch scratch;
    // The variable starts as all 'U', and the loop below then overwrites every position with the
    // fill.
    f->result = {scratch.variable(n, SL_U), upto(1, f->width)};
    for_range(f->i, f->loop, f->result.range, [&](int32_t i) {
        ieee::store(f->result, i, f->fill);
        return true;
    });

    const uint32_t l = static_cast<uint32_t>(f->l);
    // The local copy is pushed only for a non-empty string, which is why its pop further down has
    // the same guard.
    if (l != 0) {
        f->local = {static_cast<uint8_t*>(qel_spush(l)), upto(1, f->l)};
        qel_vhdl_array_compare_size(&f->local.range, &f->s.range, 1);
        memcpy(f->local.data, f->s.data, l);
        for_range(f->i, f->loop, f->result.range, [&](int32_t i) {
            if (i <= f->d) return true;
            uint8_t c = at(f->local, i - f->d);
            uint8_t v = convert_character(c);
            // An unconvertible character draws a warning and leaves the fill value at its
            // position.
            if (v == kNotConvertible) {
                report_with_char(image, SEV_WARNING, POOL_TEXT(image, basic_ip_character_text), c);
            } else {
                ieee::store(f->result, i, v);
            }
            return true;
        });
    }

    // The result is copied out before the scratch blocks and the stack space are released.
    void* out = return_array(f->result_range, f->result.range, f->result.data, n);
    scratch.release_blocks();
    qel_spop(n);
    if (l != 0) qel_spop(l);
    return out;
}

VELTA_IP_FUNCTION(void*, BASIC_IP_CONVERT_ZERO) {
    auto* f = reinterpret_cast<ConvertFrame*>(frame);
    // The call forwards s and width and sets the fill to '0'.
    auto c = callee_frame<ConvertFrame>(frame);
    c.s = f->s;
    c.width = f->width;
    c.fill = SL_0;
    return pass_on(f->result_range, take_array(BASIC_IP_CONVERT(image, area, frame_bytes(c)), c));
}

// ---- Integer operations -----------------------------------------------------------------

VELTA_IP_FUNCTION(int32_t, BASIC_IP_MINIMUM) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    return min_of(f->p[0], f->p[1]);
}

VELTA_IP_FUNCTION(int32_t, BASIC_IP_CEIL_DIV) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<IntegersFrame<2>*>(frame);
    const int32_t a = f->p[0], b = f->p[1];
    // This rounds a truncated quotient up when a remainder is left: 7 and 2 give 3 + 1 = 4, while
    // 6 and 2 give exactly 3.
    return rem_trunc(a, b) != 0 ? div_trunc(a, b) + 1 : div_trunc(a, b);
}

// ---- Lower-casing ---------------------------------------------------------------------

// The result has the range s'low to s'high, ascending, and maps index to index.
VELTA_IP_FUNCTION(void*, BASIC_IP_LOWER) {
    (void)image, (void)area;
    auto* f = reinterpret_cast<StringFrame*>(frame);
    const Range& s = f->s.range;
    // A descending range such as 5 downto 2 gives low 2 and high 5, so the result runs 2 to 5 and
    // index 3 maps to index 3.
    const int32_t low = s.dir > 0 ? s.left : s.right;
    const int32_t high = s.dir > 0 ? s.right : s.left;
    const uint32_t n = static_cast<uint32_t>(s.length);
    f->result = {static_cast<uint8_t*>(qel_spush(n)), {low, high, s.length, 1}};
    qel_vhdl_array_compare_size(&f->result.range, &s, 1);
    // The copy fills every element first, and the loop then lowers each one in place.
    memcpy(f->result.data, f->s.data, n);
    for_range(f->i, f->loop, f->result.range, [&](int32_t i) {
        ieee::store(f->result, i, lower(at(f->s, i)));
        return true;
    });
    void* out = return_array(f->result_range, f->result.range, f->result.data, n);
    qel_spop(n);
    return out;
}

// ---- The family tree ---------------------------------------------------------------------

VELTA_IP_FUNCTION(uint8_t, BASIC_IP_DERIVES_RETRY) {
    auto* f = reinterpret_cast<DerivesFrame*>(frame);
    const uint8_t* names = POOL(image, basic_ip_family_names);
    // Two kNameWidth locals are pushed here, and both are popped together at the end of the
    // function.
    f->first = name_local(POOL(image, basic_ip_child_fill), f->child);
    f->second = name_local(POOL(image, basic_ip_ancestor_fill), f->ancestor);

    bool match = false;
    // This looks up the child's entry in the family table.
    for (uint32_t k = 0; k < kFamilyCount && !match; ++k) {
        if (!is_entry(names, f->first, k)) continue;
        // The walk follows kParent from the child's own entry up to a negative index, so a family
        // also derives from itself.
        for (int32_t j = static_cast<int32_t>(k); j >= 0 && !match; j = kParent[j]) {
            match = is_entry(names, f->second, static_cast<uint32_t>(j));
        }
        break;  // the names are distinct: no other entry can equal the child
    }

    // The retry call passes retry 0, so the recursion goes at most one level deep.
    if (!match && f->retry == 1) {
        auto lc = callee_frame<StringFrame>(frame);
        lc.s = f->child;
        ArrayResult child = take_array(BASIC_IP_LOWER(image, area, frame_bytes(lc)), lc);
        auto la = callee_frame<StringFrame>(frame);
        la.s = f->ancestor;
        ArrayResult ancestor = take_array(BASIC_IP_LOWER(image, area, frame_bytes(la)), la);
        auto again = callee_frame<DerivesFrame>(frame);
        again.child = child.ref();
        again.ancestor = ancestor.ref();
        again.retry = 0;
        match = BASIC_IP_DERIVES_RETRY(image, area, frame_bytes(again)) == 1;
        child.release();
        ancestor.release();
    }
    // This pops the two name locals only after any retry has returned and released its lower-cased
    // strings.
    qel_spop(2 * kNameWidth);
    return boolean(match);
}

VELTA_IP_FUNCTION(uint8_t, BASIC_IP_DERIVES) {
    auto* f = reinterpret_cast<DerivesFrame*>(frame);
    auto c = callee_frame<DerivesFrame>(frame);
    c.child = f->child;
    c.ancestor = f->ancestor;
    c.retry = 1;
    return BASIC_IP_DERIVES_RETRY(image, area, frame_bytes(c));
}

// The first reference name the family derives from gives its result text;
// none gives the default text.
VELTA_IP_FUNCTION(void*, BASIC_IP_ROOT_NAME) {
    auto* f = reinterpret_cast<StringFrame*>(frame);
    const uint8_t* names = POOL(image, basic_ip_root_names);
    // The first reference name that matches wins, so the order of kRootNames decides between
    // overlapping families.
    for (uint32_t k = 0; k < std::size(kRootNames); ++k) {
        if (derives_from(image, area, frame, f->s, names, kRootNames, k)) {
            // Result texts are stored with the same layout as the reference names, so offset_in on
            // kRootNames addresses both pools.
            return return_text(f->result_range, POOL(image, basic_ip_root_results) + offset_in(kRootNames, k),
                               length(kRootNames[k]));
        }
    }
    return return_text(f->result_range, POOL(image, basic_ip_root_default), length(kRootDefault));
}

VELTA_IP_FUNCTION(uint8_t, BASIC_IP_FIRST_GROUP) {
    return boolean(group_test(image, area, frame, POOL(image, basic_ip_group1_texts), kGroup1));
}

VELTA_IP_FUNCTION(uint8_t, BASIC_IP_SECOND_GROUP) {
    return boolean(group_test(image, area, frame, POOL(image, basic_ip_group2_texts), kGroup2));
}

VELTA_IP_FUNCTION(uint8_t, BASIC_IP_SIX_NAMES) {
    // Each six-name export reads its own pool copy, and all copies share the layout of kSixNames.
    return boolean(six_names(image, area, frame, POOL(image, basic_ip_six_names_bool)));
}

// 1 for the first root group, else 2 for the second, else 0.
VELTA_IP_FUNCTION(int32_t, BASIC_IP_GENERATION) {
    auto* f = reinterpret_cast<FamilyFrame*>(frame);
    auto first = callee_frame<FamilyFrame>(frame);
    first.family = f->family;
    // The first group is tested first, so a family found in both groups yields 1.
    if (BASIC_IP_FIRST_GROUP(image, area, frame_bytes(first)) == 1) return 1;
    // The family is read from this frame, which must be a FamilyFrame.
    return second_group(image, area, frame) ? 2 : 0;
}

VELTA_IP_FUNCTION(int32_t, BASIC_IP_SECOND_FLAG) { return second_group(image, area, frame) ? 1 : 0; }

VELTA_IP_FUNCTION(int32_t, BASIC_IP_SIX_NAMES_1) {
    return six_names(image, area, frame, POOL(image, basic_ip_six_names_one)) ? 1 : 0;
}

VELTA_IP_FUNCTION(int32_t, BASIC_IP_SIX_NAMES_2) {
    return six_names(image, area, frame, POOL(image, basic_ip_six_names_two)) ? 2 : 0;
}

VELTA_IP_FUNCTION(int32_t, BASIC_IP_ZERO) {
    (void)image, (void)area, (void)frame;
    return 0;
}

VELTA_IP_FUNCTION(int32_t, BASIC_IP_SIX_NAMES_2B) {
    return six_names(image, area, frame, POOL(image, basic_ip_six_names_two_b)) ? 2 : 0;
}

// Both width exports return the same value, 27 for the second group and 25 otherwise.
VELTA_IP_FUNCTION(int32_t, BASIC_IP_AMULT_WIDTH) { return slice_width(image, area, frame); }

VELTA_IP_FUNCTION(int32_t, BASIC_IP_D_WIDTH) { return slice_width(image, area, frame); }
