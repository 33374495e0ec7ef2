// The fkern_c design: the floating-point compute kernel with its 6-state
// controller, three-field harness and the add/subtract instance whose
// operation code is a constant.
#include "fp_cores/addsub/addsub.h"
#include "top/fkern_design.h"

void velta_describe(velta::design::Design& d) {
    velta::fkern::describe_fkern(d, velta::fkern::Variant::C);
    // The two add/subtract cores (their outer ports wait for the controller).
    velta::fp::place_addsub_cores(d, velta::fkern::Variant::C, "", "as");
}
