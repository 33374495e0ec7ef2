// The ieee part of an integer kernel's design description: the package areas
// of std_logic_1164 and numeric_std, the std_logic tables and texts that the
// compiled std_logic_1164 subprograms read, and the type records that
// concatenation takes.
#pragma once

#include "kernel/design/description.h"

namespace velta::ik {

// Package areas "ieee_std_logic_1164" and "ieee_numeric_std"; literal-pool
// entries in the integer kernels' code order, under the names that
// VELTA_IEEE_LAYOUT_POOL_IKERN (frame/ieee/literals.h) maps back to them.
void describe_ieee(design::Design& d);

}  // namespace velta::ik
