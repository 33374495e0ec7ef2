// The literal-pool constants of the basic-IP utility package, in code order
// (values and reasons: basic_ip_values.h, docs/ip-packages.md).
#include "ip_packages/basic_ip_values.h"
#include "ip_packages/description.h"

namespace velta::ip {
namespace {

using design::Bytes;

// Strings stored back to back.
template <uint32_t N>
Bytes joined(const char* const (&list)[N]) {
    Bytes b;
    for (const char* s : list) {
        Bytes t = design::text(s);
        b.insert(b.end(), t.begin(), t.end());
    }
    return b;
}

}  // namespace

void describe_basic_ip(design::Design& d) {
    using namespace basic_ip;
    // The string-to-vector conversion.
    d.literal("basic_ip_width_text", design::text(kWidthText));
    d.literal("basic_ip_long_text", design::text(kLongText));
    d.literal("basic_ip_character_text", design::text(kCharacterText));

    // The derivation test: its two fill constants and the 49 entries, each a
    // string (1 to 20) filled with blanks.
    const Bytes fill(kNameWidth, static_cast<uint8_t>(kFill));
    d.literal("basic_ip_child_fill", fill);
    d.literal("basic_ip_ancestor_fill", fill);
    Bytes tree;
    for (const char* name : kFamilies) {
        Bytes entry = fill;
        for (uint32_t i = 0; name[i]; ++i) entry[i] = static_cast<uint8_t>(name[i]);
        tree.insert(tree.end(), entry.begin(), entry.end());
    }
    d.literal("basic_ip_family_names", tree);

    // The root-name function: reference names, result texts, default text.
    d.literal("basic_ip_root_names", joined(kRootNames));
    d.literal("basic_ip_root_results", joined(kRootNames));
    d.literal("basic_ip_root_default", design::text(kRootDefault));

    // The two group tests.
    d.literal("basic_ip_group1_texts", joined(kGroup1));
    d.literal("basic_ip_group2_texts", joined(kGroup2));

    // The four six-name tests, in export order, each with its own names.
    d.literal("basic_ip_six_names_bool", joined(kSixNames));
    d.literal("basic_ip_six_names_one", joined(kSixNames));
    d.literal("basic_ip_six_names_two", joined(kSixNames));
    d.literal("basic_ip_six_names_two_b", joined(kSixNames));
}

}  // namespace velta::ip
