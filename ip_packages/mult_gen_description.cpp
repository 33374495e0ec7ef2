// The literal-pool constants of the multiplier-generator configuration
// package, in code order: the records' initial constants and the report
// texts (values and reasons: mult_gen_values.h, docs/ip-packages.md).
#include <cstring>

#include "ip_packages/description.h"
#include "ip_packages/mult_gen_values.h"

namespace velta::ip {
namespace {

// A record of 32-bit fields (and the oriented record's exchange byte, whose
// padding is 0) as image bytes.
template <class T>
design::Bytes record_bytes(const T& value) {
    design::Bytes b(sizeof(T), 0);
    memcpy(b.data(), &value, sizeof(T));
    return b;
}

}  // namespace

void describe_mult_gen(design::Design& d) {
    using namespace mult_gen;
    d.literal("mult_gen_tile_record", record_bytes(kTileInitial));
    d.literal("mult_gen_slice_text", design::text(kSliceText));
    d.literal("mult_gen_tiled_text", design::text(kTiledText));
    d.literal("mult_gen_constant2_text", design::text(kConstant2Text));
    d.literal("mult_gen_constant3_text", design::text(kConstant3Text));
    d.literal("mult_gen_implementation_text", design::text(kImplementationText));
    d.literal("mult_gen_construction_text", design::text(kConstructionText));
    d.literal("mult_gen_oriented_record", record_bytes(kOrientedInitial));
    d.literal("mult_gen_oriented_text_a", design::text(kOrientedTextA));
    d.literal("mult_gen_oriented_text_b", design::text(kOrientedTextB));
    d.literal("mult_gen_overflow_text", design::text(kOverflowText));
    d.literal("mult_gen_segment_record", record_bytes(kSegmentInitial));
    d.literal("mult_gen_remainder_record", record_bytes(kRemainderInitial));
    d.literal("mult_gen_two_remainder_record", record_bytes(kTwoRemainderInitial));
    d.literal("mult_gen_all_zero_text", design::text(kAllZeroText));
    d.literal("mult_gen_slice_record", record_bytes(kSliceInitial));
}

}  // namespace velta::ip
