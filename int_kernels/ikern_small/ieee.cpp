// The compiled ieee subprograms of ikern_small, reading the tables of its own image.
#include "layout.h"

#include "frame/ieee/exports.h"
#include "int_kernels/common/layout_pool.h"

VELTA_IEEE_EXPORTS_IKERN(::velta::ik::LayoutPool)
