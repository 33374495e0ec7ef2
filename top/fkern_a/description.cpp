// The fkern_a design: the floating-point compute kernel with its 12-state
// controller and four-field harness.
#include "top/controller/description.h"
#include "top/fkern_design.h"
#include "top/fkern_top.h"

using namespace velta::fkern;

void velta_describe(velta::design::Design& d) {
    describe_fkern(d, Variant::A);
    ctl::describe_controller_a(d);
    describe_fkern_top(d, Variant::A).expect(root_clock_readers(Variant::A));
    place_operator_cores(d, Variant::A);
}
