// The fkern_a design: the floating-point compute kernel with its 12-state
// controller and four-field harness.
#include "fp_cores/addsub/addsub.h"
#include "top/fkern_design.h"

void velta_describe(velta::design::Design& d) {
    velta::fkern::describe_fkern(d, velta::fkern::Variant::A);
    // The two add/subtract cores (their outer ports wait for the controller).
    velta::fp::place_addsub_cores(d, velta::fkern::Variant::A, "", "as");
}
