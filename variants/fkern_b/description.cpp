// The fkern_b design: the floating-point compute kernel with its
// 10-state controller and three-field harness.
#include "fp_cores/addsub/addsub.h"
#include "top/fkern_design.h"

void velta_describe(velta::design::Design& d) {
    velta::fkern::describe_fkern(d, velta::fkern::Variant::B);
    // The two add/subtract cores (their outer ports wait for the controller).
    velta::fp::place_addsub_cores(d, velta::fkern::Variant::B, "", "as");
}
