// The fkern_a design: the floating-point compute kernel with its 12-state
// controller and four-field harness.
#include "top/fkern_design.h"

void velta_describe(velta::design::Design& d) {
    velta::fkern::describe_fkern(d, velta::fkern::Variant::A);
    velta::fkern::place_operator_cores(d, velta::fkern::Variant::A);
}
