// The ieee package subprograms of one floating-point build, reading the
// tables of its own image: compiled once into each of fkern_a, fkern_b and
// fkern_c, each with its own numbering (fkern_c compiles no SIGNED_LESS, so
// its later numbers are one lower).
#include "frame/fkern_variant.h"
#include "frame/ieee/exports.h"
#include "layout.h"

namespace {
VELTA_IEEE_LAYOUT_POOL_FKERN(LayoutPool, ::layout::literals)
}  // namespace

VELTA_FKERN_PICK(VELTA_IEEE_EXPORTS_FKERN, VELTA_IEEE_EXPORTS_FKERN, VELTA_IEEE_EXPORTS_FKERN_C)(LayoutPool)
