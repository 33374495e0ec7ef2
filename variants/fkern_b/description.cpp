// The fkern_b design: the floating-point compute kernel with its
// 10-state controller and three-field harness.
#include "top/fkern_design.h"

void velta_describe(velta::design::Design& d) {
    velta::fkern::describe_fkern(d, velta::fkern::Variant::B);
    velta::fkern::place_operator_cores(d, velta::fkern::Variant::B);
}
