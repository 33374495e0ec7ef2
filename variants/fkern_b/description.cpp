// The fkern_b design: the floating-point compute kernel with its
// 10-state controller and three-field harness.
#include "top/controller/description.h"
#include "top/fkern_design.h"
#include "top/fkern_top.h"

using namespace velta::fkern;

void velta_describe(velta::design::Design& d) {
    describe_fkern(d, Variant::B);
    ctl::describe_controller_b(d);
    describe_fkern_top(d, Variant::B).expect(root_clock_readers(Variant::B));
    place_operator_cores(d, Variant::B);
}
