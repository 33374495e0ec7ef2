// The fkern_c design: the floating-point compute kernel with its
// 6-state controller and three-field harness.
#include "top/controller/description.h"
#include "top/fkern_design.h"
#include "top/fkern_top.h"

using namespace velta::fkern;

void velta_describe(velta::design::Design& d) {
    describe_fkern(d, Variant::C);
    ctl::describe_controller_c(d);
    // Until the add/subtract cores are placed as the controller's children,
    // the clock wakes every reader but theirs.
    describe_fkern_top(d, Variant::C).expect(clock_readers_without_add_sub(Variant::C));
    place_operator_cores(d, Variant::C);
}
