// Exported ieee package subprograms of a snapshot library.
//
// A deliverable's source expands the macro of its numbering flavour once,
// with its pool traits type:
//   VELTA_IEEE_EXPORTS_FKERN(P)    fkern_a, fkern_b
//   VELTA_IEEE_EXPORTS_FKERN_C(P)  fkern_c (no SIGNED_LESS; later numbers one lower)
//   VELTA_IEEE_EXPORTS_IKERN(P)    ikern_table, ikern_shift, ikern_small
// Every export takes (image base, package area, frame record); none of them
// reads the package area.
#pragma once

#include "frame/export.h"
#include "frame/ieee/math_real.h"
#include "frame/ieee/numeric_std.h"
#include "frame/ieee/std_logic_1164.h"
#include "frame/ieee/std_logic_arith.h"

// Converts the untyped `image` parameter of a VELTA_IEEE_FUNCTION body to the byte base that the
// pool-reading helpers add their pool traits' offsets to; it names that parameter, so it only
// works inside such a body. Bodies that read no pool entry, such as to_bitvector(frame), leave
// `image` unused, which the function's (void)image covers.
#define VELTA_IEEE_IMAGE static_cast<uint8_t*>(image)

// One export: `type name(image, area, frame) { return body; }`.
#define VELTA_IEEE_FUNCTION(type, name, body) \
    VELTA_EXPORT type name(void* image, void* /*area*/, uint8_t* frame) { \
        (void)image;                                                     \
        return body;                                                     \
    }

// ---- std_logic_1164 ----------------------------------------------------------

// The functions both numberings compile, under the names given.
#define VELTA_IEEE_1164_SHARED(P, AND_V, OR_V, XOR_V, NOT_L, NOT_V, TO_X01, RISING)                          \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_9a7ef1cb_sub_0, ::velta::ieee::resolved<P>(VELTA_IEEE_IMAGE, frame))   \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_9a7ef1cb_sub_1,                                                      \
                        (::velta::ieee::scalar_logic<P, ::velta::ieee::PoolSlot::And>(VELTA_IEEE_IMAGE, frame)))   \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_9a7ef1cb_sub_2,                                                      \
                        (::velta::ieee::scalar_logic<P, ::velta::ieee::PoolSlot::Or>(VELTA_IEEE_IMAGE, frame)))    \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_9a7ef1cb_sub_3,                                                      \
                        (::velta::ieee::scalar_logic<P, ::velta::ieee::PoolSlot::Xor>(VELTA_IEEE_IMAGE, frame)))   \
    VELTA_IEEE_FUNCTION(uint8_t, NOT_L,                                                                       \
                        (::velta::ieee::scalar_lookup<P, ::velta::ieee::PoolSlot::Not>(VELTA_IEEE_IMAGE, frame)))  \
    VELTA_IEEE_FUNCTION(void*, AND_V,                                                                         \
                        (::velta::ieee::vector_logic<P, ::velta::ieee::PoolSlot::AndText,                     \
                                                     ::velta::ieee::PoolSlot::AndVector>(VELTA_IEEE_IMAGE, frame))) \
    VELTA_IEEE_FUNCTION(void*, OR_V,                                                                          \
                        (::velta::ieee::vector_logic<P, ::velta::ieee::PoolSlot::OrText,                      \
                                                     ::velta::ieee::PoolSlot::OrVector>(VELTA_IEEE_IMAGE, frame)))  \
    VELTA_IEEE_FUNCTION(void*, XOR_V,                                                                         \
                        (::velta::ieee::vector_logic<P, ::velta::ieee::PoolSlot::XorText,                     \
                                                     ::velta::ieee::PoolSlot::XorVector>(VELTA_IEEE_IMAGE, frame))) \
    VELTA_IEEE_FUNCTION(void*, NOT_V,                                                                         \
                        (::velta::ieee::vector_not<P, ::velta::ieee::PoolSlot::NotLogicVector, true>(         \
                            VELTA_IEEE_IMAGE, frame)))                                                        \
    VELTA_IEEE_FUNCTION(uint8_t, TO_X01,                                                                      \
                        (::velta::ieee::scalar_lookup<P, ::velta::ieee::PoolSlot::ToX01>(VELTA_IEEE_IMAGE, frame))) \
    VELTA_IEEE_FUNCTION(uint8_t, RISING, ::velta::ieee::rising_edge<P>(VELTA_IEEE_IMAGE, frame))

// The fkern std_logic_1164 numbering: sub_0 to sub_3 come fixed from the shared set, sub_4 is the
// scalar xnor, and every shared vector and conversion function sits one or more numbers above its
// ikern slot (AND_V is sub_6 here against sub_5 in ikern, TO_X01 sub_14 against sub_9). fkern_c
// expands this same macro, so its std_logic_1164 names match fkern_a and fkern_b. Together with
// the shared set this gives 17 exports: sub_0 to sub_16.
#define VELTA_IEEE_1164_EXPORTS_FKERN(P)                                                                      \
    VELTA_IEEE_1164_SHARED(P, ieee_p_9a7ef1cb_sub_6, ieee_p_9a7ef1cb_sub_7, ieee_p_9a7ef1cb_sub_8,             \
                           ieee_p_9a7ef1cb_sub_5, ieee_p_9a7ef1cb_sub_9, ieee_p_9a7ef1cb_sub_14,               \
                           ieee_p_9a7ef1cb_sub_16)                                                            \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_9a7ef1cb_sub_4, ::velta::ieee::scalar_xnor<P>(VELTA_IEEE_IMAGE, frame))  \
    VELTA_IEEE_FUNCTION(void*, ieee_p_9a7ef1cb_sub_10,                                                        \
                        (::velta::ieee::vector_not<P, ::velta::ieee::PoolSlot::NotUlogicVector, false>(       \
                            VELTA_IEEE_IMAGE, frame)))                                                        \
    VELTA_IEEE_FUNCTION(void*, ieee_p_9a7ef1cb_sub_11, ::velta::ieee::to_bitvector(frame))                      \
    VELTA_IEEE_FUNCTION(void*, ieee_p_9a7ef1cb_sub_12, ::velta::ieee::bit_vector_to_logic(frame))               \
    VELTA_IEEE_FUNCTION(void*, ieee_p_9a7ef1cb_sub_13, ::velta::ieee::logic_vector_copy(frame))                 \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_9a7ef1cb_sub_15, ::velta::ieee::bit_to_x01(frame))

// The ikern numbering is the shared set alone, with its seven named functions packed into sub_4 to
// sub_10. It has no scalar xnor, no second vector_not over the NotUlogicVector entry and none of
// the bit and copy conversions, so it has 11 exports in all. A process compiled against fkern
// numbers that calls sub_4 would reach the xnor there but NOT_L here.
#define VELTA_IEEE_1164_EXPORTS_IKERN(P)                                                                      \
    VELTA_IEEE_1164_SHARED(P, ieee_p_9a7ef1cb_sub_5, ieee_p_9a7ef1cb_sub_6, ieee_p_9a7ef1cb_sub_7,             \
                           ieee_p_9a7ef1cb_sub_4, ieee_p_9a7ef1cb_sub_8, ieee_p_9a7ef1cb_sub_9,                \
                           ieee_p_9a7ef1cb_sub_10)

// ---- numeric_std ---------------------------------------------------------------

#define VELTA_IEEE_NUMERIC_STD_COMMON(P, MAX, MIN, ADD_U, ADD_S, XSLL)                                        \
    VELTA_IEEE_FUNCTION(int32_t, MAX, ::velta::ieee::numeric_max(frame))                                      \
    VELTA_IEEE_FUNCTION(int32_t, MIN, ::velta::ieee::numeric_min(frame))                                      \
    VELTA_IEEE_FUNCTION(void*, ADD_U, ::velta::ieee::add_vectors<P>(VELTA_IEEE_IMAGE, frame))                  \
    VELTA_IEEE_FUNCTION(void*, ADD_S, ::velta::ieee::add_vectors<P>(VELTA_IEEE_IMAGE, frame))                  \
    VELTA_IEEE_FUNCTION(void*, XSLL, ::velta::ieee::shift_left_logical(frame))

// numeric_std for fkern_a and fkern_b: the five common functions take sub_17 to sub_21, and five
// more follow from sub_22 to sub_26. ADD_U and ADD_S both expand to add_vectors<P>, so the
// unsigned and signed additions run the same code. The two signed_compare exports differ only in
// their bool argument: sub_24 passes false and sub_26 passes true.
#define VELTA_IEEE_NUMERIC_STD_EXPORTS_FKERN(P)                                                               \
    VELTA_IEEE_NUMERIC_STD_COMMON(P, ieee_p_4a0ffec9_sub_17, ieee_p_4a0ffec9_sub_18, ieee_p_4a0ffec9_sub_19,   \
                                  ieee_p_4a0ffec9_sub_20, ieee_p_4a0ffec9_sub_21)                             \
    VELTA_IEEE_FUNCTION(void*, ieee_p_4a0ffec9_sub_22, ::velta::ieee::shift_right_arithmetic(frame))            \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_4a0ffec9_sub_23, ::velta::ieee::unsigned_less(frame))                   \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_4a0ffec9_sub_24,                                                      \
                        (::velta::ieee::signed_compare<P, false>(VELTA_IEEE_IMAGE, frame)))                   \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_4a0ffec9_sub_25, ::velta::ieee::unsigned_less_or_equal(frame))          \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_4a0ffec9_sub_26,                                                      \
                        (::velta::ieee::signed_compare<P, true>(VELTA_IEEE_IMAGE, frame)))

// Matches the fkern set up to sub_23, then leaves out signed_compare<P, false>. As a result sub_24
// is unsigned_less_or_equal and sub_25 is signed_compare<P, true>, so the same name means a
// different function in fkern_c than in fkern_a and fkern_b. A caller's name must therefore follow
// the build it was generated for.
#define VELTA_IEEE_NUMERIC_STD_EXPORTS_FKERN_C(P)                                                             \
    VELTA_IEEE_NUMERIC_STD_COMMON(P, ieee_p_4a0ffec9_sub_17, ieee_p_4a0ffec9_sub_18, ieee_p_4a0ffec9_sub_19,   \
                                  ieee_p_4a0ffec9_sub_20, ieee_p_4a0ffec9_sub_21)                             \
    VELTA_IEEE_FUNCTION(void*, ieee_p_4a0ffec9_sub_22, ::velta::ieee::shift_right_arithmetic(frame))            \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_4a0ffec9_sub_23, ::velta::ieee::unsigned_less(frame))                   \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_4a0ffec9_sub_24, ::velta::ieee::unsigned_less_or_equal(frame))          \
    VELTA_IEEE_FUNCTION(uint8_t, ieee_p_4a0ffec9_sub_25,                                                      \
                        (::velta::ieee::signed_compare<P, true>(VELTA_IEEE_IMAGE, frame)))

// For ikern the numbering gives only the five common numeric_std functions, sub_11 to sub_15. It
// has no shift right and none of the comparisons.
#define VELTA_IEEE_NUMERIC_STD_EXPORTS_IKERN(P)                                                               \
    VELTA_IEEE_NUMERIC_STD_COMMON(P, ieee_p_4a0ffec9_sub_11, ieee_p_4a0ffec9_sub_12, ieee_p_4a0ffec9_sub_13,   \
                                  ieee_p_4a0ffec9_sub_14, ieee_p_4a0ffec9_sub_15)

// ---- std_logic_arith and std_logic_signed ----------------------------------------

#define VELTA_IEEE_ARITH_EXPORTS(P, META, MAX, MIN, MB, MB1, MB2, MB3, EQL, NEQ, MAXIMUM)                      \
    VELTA_IEEE_FUNCTION(uint8_t, META, ::velta::ieee::has_metavalue(frame))                                   \
    VELTA_IEEE_FUNCTION(int32_t, MAX, ::velta::ieee::arith_max(frame))                                        \
    VELTA_IEEE_FUNCTION(int32_t, MIN, ::velta::ieee::arith_min(frame))                                        \
    VELTA_IEEE_FUNCTION(uint8_t, MB,                                                                          \
                        (::velta::ieee::make_binary<P, ::velta::ieee::PoolSlot::MakeBinary>(VELTA_IEEE_IMAGE, frame))) \
    VELTA_IEEE_FUNCTION(void*, MB1,                                                                           \
                        (::velta::ieee::make_binary_vector<P, ::velta::ieee::PoolSlot::MakeBinaryVector1>(    \
                            VELTA_IEEE_IMAGE, frame)))                                                        \
    VELTA_IEEE_FUNCTION(void*, MB2,                                                                           \
                        (::velta::ieee::make_binary_vector<P, ::velta::ieee::PoolSlot::MakeBinaryVector2>(    \
                            VELTA_IEEE_IMAGE, frame)))                                                        \
    VELTA_IEEE_FUNCTION(void*, MB3,                                                                           \
                        (::velta::ieee::make_binary_vector<P, ::velta::ieee::PoolSlot::MakeBinaryVector3>(    \
                            VELTA_IEEE_IMAGE, frame)))                                                        \
    VELTA_IEEE_FUNCTION(uint8_t, EQL, ::velta::ieee::bitwise_compare<true>(frame))                            \
    VELTA_IEEE_FUNCTION(uint8_t, NEQ, ::velta::ieee::bitwise_compare<false>(frame))                           \
    VELTA_IEEE_FUNCTION(int32_t, MAXIMUM, ::velta::ieee::arith_max(frame))

// For fkern, the std_logic_arith numbers continue at sub_27, right after numeric_std's last
// number, sub_26. MAXIMUM is exported under the separate package prefix 2e2d482b, yet it runs the
// same arith_max body as MAX (sub_28). The eight d09549db names run consecutively from sub_27 to
// sub_35.
#define VELTA_IEEE_ARITH_EXPORTS_FKERN(P)                                                                     \
    VELTA_IEEE_ARITH_EXPORTS(P, ieee_p_d09549db_sub_27, ieee_p_d09549db_sub_28, ieee_p_d09549db_sub_29,        \
                             ieee_p_d09549db_sub_30, ieee_p_d09549db_sub_31, ieee_p_d09549db_sub_32,           \
                             ieee_p_d09549db_sub_33, ieee_p_d09549db_sub_34, ieee_p_d09549db_sub_35,           \
                             ieee_p_2e2d482b_sub_74)

// Each name is one lower than in the fkern set: d09549db runs from sub_26 to sub_34 and MAXIMUM is
// 2e2d482b sub_73. This matches the one numeric_std function that fkern_c leaves out before them.
#define VELTA_IEEE_ARITH_EXPORTS_FKERN_C(P)                                                                   \
    VELTA_IEEE_ARITH_EXPORTS(P, ieee_p_d09549db_sub_26, ieee_p_d09549db_sub_27, ieee_p_d09549db_sub_28,        \
                             ieee_p_d09549db_sub_29, ieee_p_d09549db_sub_30, ieee_p_d09549db_sub_31,           \
                             ieee_p_d09549db_sub_32, ieee_p_d09549db_sub_33, ieee_p_d09549db_sub_34,           \
                             ieee_p_2e2d482b_sub_73)

// ---- math_real -----------------------------------------------------------------------

#define VELTA_IEEE_MATH_REAL_EXPORTS(SERIES, EXPONENT, SCALE)                                                 \
    VELTA_IEEE_FUNCTION(void*, SERIES, ::velta::ieee::power_of_2_series(frame))                               \
    VELTA_IEEE_FUNCTION(int32_t, EXPONENT, ::velta::ieee::binary_exponent(frame))                             \
    VELTA_IEEE_FUNCTION(double, SCALE, ::velta::ieee::scale_by_power_of_2(frame))

// ---- whole sets, one per numbering flavour ----------------------------------------------

#define VELTA_IEEE_EXPORTS_FKERN(P)                                                                           \
    VELTA_IEEE_1164_EXPORTS_FKERN(P)                                                                          \
    VELTA_IEEE_NUMERIC_STD_EXPORTS_FKERN(P)                                                                   \
    VELTA_IEEE_ARITH_EXPORTS_FKERN(P)                                                                         \
    VELTA_IEEE_MATH_REAL_EXPORTS(ieee_p_ecc547d1_sub_56, ieee_p_ecc547d1_sub_57, ieee_p_ecc547d1_sub_58)

// fkern_c's full set reuses the fkern std_logic_1164 numbering unchanged, because the left-out
// subprogram comes after that package. It switches to the shifted numbering for numeric_std,
// std_logic_arith and math_real, where math_real takes sub_55 to sub_57 against fkern's sub_56 to
// sub_58. That gives 39 exports, one fewer than VELTA_IEEE_EXPORTS_FKERN's 40.
#define VELTA_IEEE_EXPORTS_FKERN_C(P)                                                                         \
    VELTA_IEEE_1164_EXPORTS_FKERN(P)                                                                          \
    VELTA_IEEE_NUMERIC_STD_EXPORTS_FKERN_C(P)                                                                 \
    VELTA_IEEE_ARITH_EXPORTS_FKERN_C(P)                                                                       \
    VELTA_IEEE_MATH_REAL_EXPORTS(ieee_p_ecc547d1_sub_55, ieee_p_ecc547d1_sub_56, ieee_p_ecc547d1_sub_57)

// The ikern set has only std_logic_1164 and numeric_std, 16 exports, with no std_logic_arith or
// math_real functions. Its pool reads go through P; for ikern_table that is IkernTablePool, an
// alias of FkernAPool, so they read the tables at the fkern_a image offsets.
#define VELTA_IEEE_EXPORTS_IKERN(P)                                                                           \
    VELTA_IEEE_1164_EXPORTS_IKERN(P)                                                                          \
    VELTA_IEEE_NUMERIC_STD_EXPORTS_IKERN(P)
