// Which of the three floating-point builds a translation unit is compiled
// for. Code shared by fkern_a, fkern_b and fkern_c is compiled once per
// library with VELTA_FKERN_VARIANT set to A, B or C (velta_add_fkern in
// cmake/Snapshot.cmake does this), and names its exports through
// VELTA_FKERN_PICK, so that one source exports each function under the number
// it has in each library:
//
//   VELTA_EXPORT int32_t VELTA_FKERN_PICK(pkg_sub_38, pkg_sub_38, pkg_sub_37)(void* image, ...);
#pragma once

#include "frame/fkern_build.h"

#if !defined(VELTA_FKERN_VARIANT)
#error "compile with VELTA_FKERN_VARIANT set to A, B or C"
#endif

#define VELTA_FKERN_PICK_A(a, b, c) a
#define VELTA_FKERN_PICK_B(a, b, c) b
#define VELTA_FKERN_PICK_C(a, b, c) c
#define VELTA_FKERN_PICK_IN(variant, a, b, c) VELTA_FKERN_PICK_##variant(a, b, c)
#define VELTA_FKERN_PICK_EXPANDED(variant, a, b, c) VELTA_FKERN_PICK_IN(variant, a, b, c)

// The argument for this build: a for fkern_a, b for fkern_b, c for fkern_c.
#define VELTA_FKERN_PICK(a, b, c) VELTA_FKERN_PICK_EXPANDED(VELTA_FKERN_VARIANT, a, b, c)

namespace velta::fkern {

// The build this translation unit belongs to.
inline constexpr Variant kVariant = VELTA_FKERN_PICK(Variant::A, Variant::B, Variant::C);

}  // namespace velta::fkern
