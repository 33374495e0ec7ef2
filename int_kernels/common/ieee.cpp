// The compiled ieee subprograms of a described integer kernel, reading the
// tables of its own image: compiled into each snapshot library with that
// library's generated layout header.
#include "layout.h"

#include "frame/ieee/exports.h"

namespace {
VELTA_IEEE_LAYOUT_POOL_IKERN(LayoutPool, ::layout::literals)
}  // namespace

VELTA_IEEE_EXPORTS_IKERN(LayoutPool)
