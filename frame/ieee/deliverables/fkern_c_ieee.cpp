// The ieee package subprograms of the fkern_c snapshot library.
#include "frame/ieee/deliverables/pools.h"
#include "frame/ieee/exports.h"

VELTA_IEEE_EXPORTS_FKERN_C(::velta::ieee::FkernCPool)
