// The exports of the primitive cells in one floating-point build (or a test
// design compiled with a build's numbering): the primitive-library
// package's functions, the architecture subprograms and processes of the
// five slice variants and the two lookup-table variants, and the processes
// of the carry cells and the flip-flop, each under its number in the build
// (primitives/numbering.h).
#include "frame/fkern_variant.h"
#include "primitives/cells.h"
#include "primitives/numbering.h"
#include "primitives/record_layout.h"
#include "primitives/slice_check.h"
#include "primitives/slice_pool.h"

namespace P = velta::prim;

// ---- The primitive-library package ------------------------------------------------------

VELTA_EXPORT int32_t VELTA_PRIM_VECTOR_TO_INTEGER(void*, void*, uint8_t* frame) { return P::vector_to_integer(frame); }
VELTA_EXPORT void* VELTA_PRIM_VECTOR_TO_STRING(void*, void*, uint8_t* frame) { return P::vector_to_string(frame); }
VELTA_EXPORT uint8_t VELTA_PRIM_EDGE_WITH_INVERSION(void* image, void*, uint8_t* frame) {
    return P::edge_with_inversion(static_cast<uint8_t*>(image), frame);
}

// ---- Slice variants: traits and architecture subprograms ------------------------------------

#define VELTA_SLICE_SUB_NAME(hash, a, b, c) \
    VELTA_FKERN_PICK(plover_a_##hash##_c0358b53_sub_##a, plover_a_##hash##_c0358b53_sub_##b, \
                     plover_a_##hash##_c0358b53_sub_##c)

#define VELTA_SLICE_VARIANT(variant, hash, xa, xb, xc, ca, cb, cc, oa, ob, oc)                                \
    VELTA_EXPORT uint8_t VELTA_SLICE_SUB_NAME(hash, xa, xb, xc)(void*, void*, uint8_t* frame) {               \
        return P::slice::x_check(frame);                                                                      \
    }                                                                                                         \
    VELTA_EXPORT void VELTA_SLICE_SUB_NAME(hash, ca, cb, cc)(void* image, void* record, uint8_t* frame);      \
    VELTA_EXPORT void VELTA_SLICE_SUB_NAME(hash, oa, ob, oc)(void* image, void* record, uint8_t* frame);      \
    namespace {                                                                                               \
    struct Slice_##hash {                                                                                     \
        static constexpr P::image::SliceVariant kVariant = P::image::SliceVariant::variant;                   \
        VELTA_SLICE_POOL_TRAITS(hash)                                                                         \
        static constexpr auto x_check = &VELTA_SLICE_SUB_NAME(hash, xa, xb, xc);                              \
        static constexpr auto warn_combined = &VELTA_SLICE_SUB_NAME(hash, ca, cb, cc);                        \
        static constexpr auto warn_op_mode = &VELTA_SLICE_SUB_NAME(hash, oa, ob, oc);                         \
    };                                                                                                        \
    }                                                                                                         \
    VELTA_EXPORT void VELTA_SLICE_SUB_NAME(hash, ca, cb, cc)(void* image, void*, uint8_t* frame) {            \
        P::slice::warn_illegal_combined<Slice_##hash>(static_cast<uint8_t*>(image), frame);                   \
    }                                                                                                         \
    VELTA_EXPORT void VELTA_SLICE_SUB_NAME(hash, oa, ob, oc)(void* image, void*, uint8_t* frame) {            \
        P::slice::warn_illegal_op_mode<Slice_##hash>(static_cast<uint8_t*>(image), frame);                    \
    }
VELTA_SLICE_SUBPROGRAMS(VELTA_SLICE_VARIANT)
#undef VELTA_SLICE_VARIANT

// ---- Slice processes: each row exports one process of every variant -------------------------

#define VELTA_SLICE_PROCESS_EXPORT(traits, label, a, b, c)                                                    \
    VELTA_EXPORT void VELTA_FKERN_PICK(execute_##a, execute_##b, execute_##c)(uint8_t* image, uint8_t* record) { \
        P::slice::label<traits>(image, record);                                                               \
    }
#define VELTA_SLICE_PROCESS_ROW(label, a0, b0, c0, a1, b1, c1, a2, b2, c2, a3, b3, c3, a4, b4, c4) \
    VELTA_SLICE_PROCESS_EXPORT(Slice_c2775ebf, label, a0, b0, c0)                                  \
    VELTA_SLICE_PROCESS_EXPORT(Slice_697ad8c2, label, a1, b1, c1)                                  \
    VELTA_SLICE_PROCESS_EXPORT(Slice_5c669fd9, label, a2, b2, c2)                                  \
    VELTA_SLICE_PROCESS_EXPORT(Slice_1a36799a, label, a3, b3, c3)                                  \
    VELTA_SLICE_PROCESS_EXPORT(Slice_64d7620d, label, a4, b4, c4)
VELTA_SLICE_PROCESSES(VELTA_SLICE_PROCESS_ROW)
#undef VELTA_SLICE_PROCESS_ROW
#undef VELTA_SLICE_PROCESS_EXPORT

// ---- Lookup-table variants ------------------------------------------------------------------

#define VELTA_LUT_SUB_NAME(hash, a, b, c) \
    VELTA_FKERN_PICK(plover_a_##hash##_dae5c6a1_sub_##a, plover_a_##hash##_dae5c6a1_sub_##b, \
                     plover_a_##hash##_dae5c6a1_sub_##c)

#define VELTA_LUT_VARIANT(hash, m8a, m8b, m8c, m4a, m4b, m4c, l4a, l4b, l4c)                                   \
    VELTA_EXPORT uint8_t VELTA_LUT_SUB_NAME(hash, m4a, m4b, m4c)(void* image, void*, uint8_t* frame) {         \
        return P::mux4(static_cast<uint8_t*>(image), frame);                                                  \
    }                                                                                                         \
    VELTA_EXPORT uint8_t VELTA_LUT_SUB_NAME(hash, l4a, l4b, l4c)(void* image, void*, uint8_t* frame) {         \
        return P::mux4(static_cast<uint8_t*>(image), frame);                                                  \
    }                                                                                                         \
    VELTA_EXPORT uint8_t VELTA_LUT_SUB_NAME(hash, m8a, m8b, m8c)(void* image, void* record, uint8_t* frame) {  \
        return P::mux8<&VELTA_LUT_SUB_NAME(hash, m4a, m4b, m4c)>(static_cast<uint8_t*>(image),                 \
                                                                 static_cast<uint8_t*>(record), frame);       \
    }                                                                                                         \
    namespace velta::prim {                                                                                   \
    namespace {                                                                                               \
    struct Lut_##hash {                                                                                       \
        static constexpr uint32_t kTable = ::layout::literals::lut_##hash##_table;                             \
        static constexpr uint32_t kQuarters[4] = {                                                            \
            ::layout::literals::lut_##hash##_quarter3, ::layout::literals::lut_##hash##_quarter2,             \
            ::layout::literals::lut_##hash##_quarter1, ::layout::literals::lut_##hash##_quarter0};            \
        static constexpr auto mux8 = &VELTA_LUT_SUB_NAME(hash, m8a, m8b, m8c);                                \
        static constexpr auto mux4_last = &VELTA_LUT_SUB_NAME(hash, l4a, l4b, l4c);                           \
    };                                                                                                        \
    }                                                                                                         \
    inline void lut_##hash##_lookup(uint8_t* image, uint8_t* record) { lut_output<Lut_##hash>(image, record); } \
    }
VELTA_LUT_SUBPROGRAMS(VELTA_LUT_VARIANT)
#undef VELTA_LUT_VARIANT

// ---- Processes of the small cells ------------------------------------------------------------

#define VELTA_CELL_PROCESS_EXPORT(unit, label, a, b, c)                                                       \
    VELTA_EXPORT void VELTA_FKERN_PICK(execute_##a, execute_##b, execute_##c)(uint8_t* image, uint8_t* record) { \
        P::unit##_##label(image, record);                                                                     \
    }
VELTA_CELL_PROCESSES(VELTA_CELL_PROCESS_EXPORT)
#undef VELTA_CELL_PROCESS_EXPORT
