// The exports of the primitive cells in one floating-point build (or a test
// design compiled with a build's numbering): the primitive-library
// package's functions, the architecture subprograms and processes of the
// five slice variants and the two lookup-table variants, and the processes
// of the carry cells and the flip-flop, each under the name the build's
// description gives it (exports.h, from primitives/numbering.h).
#include "exports.h"
#include "frame/fkern_variant.h"
#include "frame/named_exports.h"
#include "primitives/cells.h"
#include "primitives/numbering.h"
#include "primitives/record_layout.h"
#include "primitives/slice_check.h"
#include "primitives/slice_pool.h"

namespace P = velta::prim;

// ---- The primitive-library package ------------------------------------------------------

VELTA_EXPORT int32_t VELTA_PRIM_VECTOR_TO_INTEGER(void*, void*, uint8_t* frame) { return P::vector_to_integer(frame); }
// Forwards the frame to P::vector_to_string and returns its pointer result unchanged; like the
// integer conversion above, it ignores the image and record arguments.
VELTA_EXPORT void* VELTA_PRIM_VECTOR_TO_STRING(void*, void*, uint8_t* frame) { return P::vector_to_string(frame); }
// The one package function here that also uses the image: P::edge_with_inversion reads both the
// image and the frame, and its uint8_t result is the boolean that the edge test returns.
VELTA_EXPORT uint8_t VELTA_PRIM_EDGE_WITH_INVERSION(void* image, void*, uint8_t* frame) {
    // Every export has the same untyped (void*, void*, uint8_t*) signature, so the image arrives
    // as void* and is cast to the byte pointer the helper takes; the record argument is not passed
    // on.
    return P::edge_with_inversion(static_cast<uint8_t*>(image), frame);
}

// ---- Slice variants: traits and architecture subprograms ------------------------------------

#define VELTA_SLICE_VARIANT(variant, hash, region, first, x, combined, op_mode)                               \
    VELTA_SUBPROGRAM(uint8_t, slice_##hash, x_check)(void*, void*, uint8_t* frame) {                          \
        return P::slice::x_check(frame);                                                                      \
    }                                                                                                         \
    VELTA_SUBPROGRAM(void, slice_##hash, warn_combined)(void* image, void* record, uint8_t* frame);           \
    VELTA_SUBPROGRAM(void, slice_##hash, warn_op_mode)(void* image, void* record, uint8_t* frame);            \
    namespace {                                                                                               \
    struct Slice_##hash {                                                                                     \
        static constexpr P::image::SliceVariant kVariant = P::image::SliceVariant::variant;                   \
        VELTA_SLICE_POOL_TRAITS(hash)                                                                         \
        static constexpr auto x_check = &VELTA_SUBPROGRAM_NAME(slice_##hash, x_check);                        \
        static constexpr auto warn_combined = &VELTA_SUBPROGRAM_NAME(slice_##hash, warn_combined);            \
        static constexpr auto warn_op_mode = &VELTA_SUBPROGRAM_NAME(slice_##hash, warn_op_mode);              \
    };                                                                                                        \
    }                                                                                                         \
    VELTA_SUBPROGRAM(void, slice_##hash, warn_combined)(void* image, void*, uint8_t* frame) {                 \
        P::slice::warn_illegal_combined<Slice_##hash>(static_cast<uint8_t*>(image), frame);                   \
    }                                                                                                         \
    VELTA_SUBPROGRAM(void, slice_##hash, warn_op_mode)(void* image, void*, uint8_t* frame) {                  \
        P::slice::warn_illegal_op_mode<Slice_##hash>(static_cast<uint8_t*>(image), frame);                    \
    }
// Expands VELTA_SLICE_VARIANT for each entry that VELTA_SLICE_SUBPROGRAMS lists, giving every
// slice variant its exported X-check, its two warning procedures and its traits struct
// Slice_<hash>. The order inside each expansion matters. The warning procedures are declared
// before the struct, because the struct takes their addresses. They are defined after it, because
// their bodies instantiate the warning templates with the struct as argument. This line must stay
// above the process exports below, since each of those names Slice_<hash>, which exists only in
// this file's anonymous namespace.
VELTA_SLICE_SUBPROGRAMS(VELTA_SLICE_VARIANT)
#undef VELTA_SLICE_VARIANT

// ---- Slice processes: each label exports one process of every variant ------------------------

#define VELTA_SLICE_PROCESS_EXPORT(hash, label) \
    VELTA_PROCESS(slice_##hash, label) { P::slice::label<Slice_##hash>(image, record); }
#define VELTA_SLICE_PROCESS_ROW(label)                   \
    VELTA_SLICE_PROCESS_EXPORT(c2775ebf, label)          \
    VELTA_SLICE_PROCESS_EXPORT(697ad8c2, label)          \
    VELTA_SLICE_PROCESS_EXPORT(5c669fd9, label)          \
    VELTA_SLICE_PROCESS_EXPORT(1a36799a, label)          \
    VELTA_SLICE_PROCESS_EXPORT(64d7620d, label)
VELTA_SLICE_PROCESSES(VELTA_SLICE_PROCESS_ROW)
#undef VELTA_SLICE_PROCESS_ROW
#undef VELTA_SLICE_PROCESS_EXPORT

// ---- Lookup-table variants ------------------------------------------------------------------

#define VELTA_LUT_VARIANT(hash, m8, m4, l4)                                                                    \
    VELTA_SUBPROGRAM(uint8_t, lut_##hash, mux4)(void* image, void*, uint8_t* frame) {                          \
        return P::mux4(static_cast<uint8_t*>(image), frame);                                                  \
    }                                                                                                         \
    VELTA_SUBPROGRAM(uint8_t, lut_##hash, mux4_last)(void* image, void*, uint8_t* frame) {                     \
        return P::mux4(static_cast<uint8_t*>(image), frame);                                                  \
    }                                                                                                         \
    VELTA_SUBPROGRAM(uint8_t, lut_##hash, mux8)(void* image, void* record, uint8_t* frame) {                   \
        return P::mux8<&VELTA_SUBPROGRAM_NAME(lut_##hash, mux4)>(static_cast<uint8_t*>(image),                 \
                                                                 static_cast<uint8_t*>(record), frame);       \
    }                                                                                                         \
    namespace velta::prim {                                                                                   \
    namespace {                                                                                               \
    struct Lut_##hash {                                                                                       \
        static constexpr uint32_t kTable = ::layout::literals::lut_##hash##_table;                             \
        static constexpr uint32_t kQuarters[4] = {                                                            \
            ::layout::literals::lut_##hash##_quarter3, ::layout::literals::lut_##hash##_quarter2,             \
            ::layout::literals::lut_##hash##_quarter1, ::layout::literals::lut_##hash##_quarter0};            \
        static constexpr auto mux8 = &VELTA_SUBPROGRAM_NAME(lut_##hash, mux8);                                \
        static constexpr auto mux4_last = &VELTA_SUBPROGRAM_NAME(lut_##hash, mux4_last);                      \
    };                                                                                                        \
    }                                                                                                         \
    inline void lut_##hash##_lookup(uint8_t* image, uint8_t* record) { lut_output<Lut_##hash>(image, record); } \
    }
VELTA_LUT_SUBPROGRAMS(VELTA_LUT_VARIANT)
#undef VELTA_LUT_VARIANT

// ---- Processes of the small cells ------------------------------------------------------------

#define VELTA_CELL_PROCESS_EXPORT(unit, label, number, region) \
    VELTA_PROCESS(unit, label) { P::unit##_##label(image, record); }
VELTA_CELL_PROCESSES(VELTA_CELL_PROCESS_EXPORT)
#undef VELTA_CELL_PROCESS_EXPORT
