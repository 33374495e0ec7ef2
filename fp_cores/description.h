// The units of the floating-point operator cores in a build's description.
#pragma once

#include "frame/fkern_build.h"
#include "kernel/design/description.h"

namespace velta::fp {

// Describes every unit of the operator cores, with the export names of
// `build`; the cores are placed by the functions of their folders.
void describe_units(design::Design& d, fkern::Variant build);

}  // namespace velta::fp
