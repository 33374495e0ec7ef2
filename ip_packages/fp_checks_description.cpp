// The literal-pool constants of the format checks and the generic checker,
// each subprogram holding its own copies (values and reasons:
// fp_check_values.h, docs/ip-packages.md).
#include <cstring>

#include "ip_packages/description.h"
#include "ip_packages/fp_check_values.h"

namespace velta::ip {

namespace {

design::Bytes words(const int32_t* values, size_t count) {
    design::Bytes b(count * 4);
    memcpy(b.data(), values, b.size());
    return b;
}

}  // namespace

void describe_fp_checks(design::Design& d) {
    using namespace fp_checks;
#define VELTA_ADD_TEXT(prefix, name, length, value) d.literal(prefix #name, design::text(std::string(value)));
#define VELTA_FLOAT_FORMAT_TEXT(name, length, value) VELTA_ADD_TEXT("fpformat_", name, length, value)
#define VELTA_FIXED_FORMAT_TEXT(name, length, value) VELTA_ADD_TEXT("fxformat_", name, length, value)
#define VELTA_CONVERSION_TEXT(name, length, value) VELTA_ADD_TEXT("convcheck_", name, length, value)
#define VELTA_GENERIC_CHECK_TEXT(name, length, value) VELTA_ADD_TEXT("gencheck_", name, length, value)
    VELTA_CONVERSION_CHECK_TEXTS(VELTA_CONVERSION_TEXT)
    VELTA_FLOAT_FORMAT_TEXTS(VELTA_FLOAT_FORMAT_TEXT)
    VELTA_FIXED_FORMAT_TEXTS(VELTA_FIXED_FORMAT_TEXT)

    // The generic checker: the record template, the marker array's initial
    // value, its texts, the sixteen marker cases.
    int32_t record[sizeof(Config) / 4];
    for (int32_t& w : record) w = kTemplateWord;
    d.literal("gencheck_template", words(record, std::size(record)));
    d.literal("gencheck_marker_initial", words(kMarkerInitial, 4));
    VELTA_GENERIC_CHECK_TEXTS(VELTA_GENERIC_CHECK_TEXT)
    for (size_t c = 0; c < std::size(kMarkerCases); ++c) {
        d.literal("gencheck_case" + std::to_string(c + 1), words(kMarkerCases[c].markers, 4));
    }
#undef VELTA_GENERIC_CHECK_TEXT
#undef VELTA_CONVERSION_TEXT
#undef VELTA_FIXED_FORMAT_TEXT
#undef VELTA_FLOAT_FORMAT_TEXT
#undef VELTA_ADD_TEXT
}

}  // namespace velta::ip
