// The fkern_c design: the floating-point compute kernel with its 6-state
// controller, three-field harness and the add/subtract instance whose
// operation code is a constant.
#include "top/fkern_design.h"

void velta_describe(velta::design::Design& d) {
    velta::fkern::describe_fkern(d, velta::fkern::Variant::C);
    velta::fkern::place_operator_cores(d, velta::fkern::Variant::C);
}
