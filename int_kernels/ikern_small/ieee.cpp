// The compiled ieee subprograms of ikern_small, reading the tables of its own image.
#include "layout.h"

#include "frame/ieee/exports.h"

namespace {
VELTA_IEEE_LAYOUT_POOL_IKERN(LayoutPool, ::layout::literals)
}  // namespace

VELTA_IEEE_EXPORTS_IKERN(LayoutPool)
