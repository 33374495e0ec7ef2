// The controller test designs fkern_a_ctl, fkern_b_ctl and fkern_c_ctl: one
// build's top level (root, stream stage, controller, global clock, its
// top-level ports) without the controller's children. Every controller
// signal that the binding plan (top/controller/binding.h) connects to a
// child is a top-level port of its own name instead: those the children
// drive are inputs, those they read are outputs, so a test plays the
// children. The state vector is an output too (port "state").
#include "kernel/design/description.h"
#include "top/controller/binding.h"
#include "top/controller/description.h"
#include "top/fkern_design.h"
#include "top/fkern_top.h"

using namespace velta::design;
using namespace velta::fkern;

namespace {

constexpr Variant kVariant = Variant::FKERN_CTL_VARIANT;

void child_port(Design& d, const char* signal, Dir dir) {
    if (signal) d.top_port(signal, dir, std::string("ctl.") + signal);
}

}  // namespace

void velta_describe(Design& d) {
    describe_fkern(d, kVariant);
    ctl::FKERN_CTL_DESCRIBE(d);
    describe_fkern_top(d, kVariant).expect(top_clock_readers(kVariant));

    const binding::Plan& plan = binding::plan(kVariant);
    for (const binding::Lane& lane : plan.lanes) {
        child_port(d, lane.a, Dir::Out);
        child_port(d, lane.b, Dir::Out);
        child_port(d, lane.result, Dir::In);
    }
    for (const binding::AddSub& core : plan.cores) {
        child_port(d, core.a, Dir::Out);
        child_port(d, core.b, Dir::Out);
        child_port(d, core.op, Dir::Out);
        child_port(d, core.ce, Dir::Out);
        child_port(d, core.result, Dir::In);
    }
    const binding::Table& t = plan.table;
    for (const char* out : {t.start, t.ce, t.operand}) child_port(d, out, Dir::Out);
    for (const char* in : {t.cosine, t.sine, t.done, t.idle, t.ready}) child_port(d, in, Dir::In);
    d.top_port("state", Dir::Out, "ctl.state");
}
