// The fkern_c design: the floating-point compute kernel with its
// 6-state controller and three-field harness.
#include "top/controller/description.h"
#include "top/fkern_design.h"
#include "top/fkern_top.h"

using namespace velta::fkern;

void velta_describe(velta::design::Design& d) {
    describe_fkern(d, Variant::C);
    ctl::describe_controller_c(d);
    describe_fkern_top(d, Variant::C).expect(root_clock_readers(Variant::C));
    place_operator_cores(d, Variant::C);
}
