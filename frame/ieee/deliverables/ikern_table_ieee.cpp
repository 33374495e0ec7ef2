// The ieee package subprograms of the ikern_table snapshot library.
#include "frame/ieee/deliverables/pools.h"
#include "frame/ieee/exports.h"

VELTA_IEEE_EXPORTS_IKERN(::velta::ieee::IkernTablePool)
