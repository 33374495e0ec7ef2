// The ieee package subprograms of the fkern_b snapshot library.
#include "frame/ieee/deliverables/pools.h"
#include "frame/ieee/exports.h"

VELTA_IEEE_EXPORTS_FKERN(::velta::ieee::FkernBPool)
