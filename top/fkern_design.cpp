#include "top/fkern_design.h"

#include "frame/ieee/literals.h"
#include "fp_cores/addsub/addsub.h"
#include "fp_cores/description.h"
#include "fp_cores/lane/lane.h"
#include "ip_packages/description.h"
#include "primitives/description.h"
#include "top/controller/binding.h"
#include "top/table_kernel/tk_description.h"

namespace velta::fkern {

void describe_fkern(design::Design& d, Variant variant) {
    for (const auto& area : kPackageAreas) d.package(area.name, area.size);
    d.file_object("std_textio", kInputFileOffset);
    d.file_object("std_textio", kOutputFileOffset);

    // Signals with several drivers resolve through the compiled `resolved`.
    d.resolution("ieee_p_9a7ef1cb_sub_0", "ieee_std_logic_1164");
    design::add_std_logic_tables(d, ieee::pool_order(ieee::PoolFlavour::Fkern));
    design::add_type_records(d);

    // The IP configuration packages: their areas and literal-pool constants.
    ip::describe_ip_packages(d, variant);

    // The primitive cells: package area, global set/reset, units and literals.
    prim::describe_primitives(d, variant);

    // The units of the floating-point operator cores.
    fp::describe_units(d, variant);

    // The table kernel's units and their literals (the builds place it).
    tk::describe_table_kernel_units(d, variant);
}

void place_operator_cores(design::Design& d, Variant variant) {
    // The four multiplier lanes, the controller's children on the signals
    // the build's binding plan gives them.
    const binding::Plan& plan = binding::plan(variant);
    for (int k = 1; k <= 4; ++k) {
        const std::string lane = "lane" + std::to_string(k);
        const binding::Lane& b = plan.lanes[k - 1];
        fp::place_lane(d, variant, lane, "ctl", k);
        d.connect(lane, "a_in", std::string("ctl.") + b.a);
        d.connect(lane, "b_in", std::string("ctl.") + b.b);
        d.connect(lane, "result", std::string("ctl.") + b.result);
    }

    // The two add/subtract cores, in the build's order, on the controller's
    // clock and the plan's signals; their outer units' s2 stays unconnected
    // (nothing reads it). place_addsub refuses a flavour the build does not
    // hold at that place.
    for (int k = 1; k <= 2; ++k) {
        const std::string core = "as" + std::to_string(k);
        const binding::AddSub& b = plan.cores[k - 1];
        const fp::AddSubFlavour flavour = b.operation == binding::AddSub::Selected  ? fp::AddSubFlavour::Operation
                                          : b.operation == binding::AddSub::FixedAdd ? fp::AddSubFlavour::FixedAdd
                                                                                     : fp::AddSubFlavour::FixedSubtract;
        fp::place_addsub(d, variant, core, "ctl", flavour);
        d.connect(core, "clk", "ctl.clk");
        d.connect(core, "ce", std::string("ctl.") + b.ce);
        d.connect(core, "a_in", std::string("ctl.") + b.a);
        d.connect(core, "b_in", std::string("ctl.") + b.b);
        if (b.op) d.connect(core, "op_in", std::string("ctl.") + b.op);
        d.connect(core, "result_out", std::string("ctl.") + b.result);
    }

    // The table kernel, on the controller's clock and reset. Its first
    // result is the sine and its second the cosine of the angle its operand
    // stands for; the controller calls the cosine C and the sine S.
    const binding::Table& t = plan.table;
    tk::place_table_kernel(d, variant, "tk", "ctl");
    const std::pair<const char*, const char*> table_ports[] = {
        {"clk", "clk"},         {"rst", "rst"},           {"start", t.start}, {"ce", t.ce},
        {"x_in", t.operand},    {"result_b", t.cosine},   {"result_a", t.sine},
        {"done", t.done},       {"idle", t.idle},         {"ready", t.ready}};
    for (const auto& [port, signal] : table_ports) d.connect("tk", port, std::string("ctl.") + signal);
}

}  // namespace velta::fkern
