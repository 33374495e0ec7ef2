// The compiled std_logic_1164 and numeric_std subprograms, reading the tables of
// this design's image; the kernel resolves the design's multiply driven signal
// through the compiled `resolved` among them.
#include "layout.h"

#include "frame/ieee/exports.h"

namespace {
VELTA_IEEE_LAYOUT_POOL_IKERN(LayoutPool, ::layout::literals)
}  // namespace

VELTA_IEEE_EXPORTS_IKERN(LayoutPool)
