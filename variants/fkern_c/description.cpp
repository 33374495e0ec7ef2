// The fkern_c design: the floating-point compute kernel with its
// 6-state controller and three-field harness.
#include "fp_cores/addsub/addsub.h"
#include "top/controller/description.h"
#include "top/fkern_design.h"
#include "top/fkern_top.h"

using namespace velta::fkern;

void velta_describe(velta::design::Design& d) {
    describe_fkern(d, Variant::C);
    ctl::describe_controller_c(d);
    // The two add/subtract cores (their outer ports wait for the controller).
    velta::fp::place_addsub_cores(d, Variant::C, "", "as");
    // Until the operator cores and the table kernel are placed as the
    // controller's children, the clock wakes the top level's readers only.
    describe_fkern_top(d, Variant::C).expect(top_clock_readers(Variant::C));
}
