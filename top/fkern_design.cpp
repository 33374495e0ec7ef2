#include "top/fkern_design.h"

#include "frame/ieee/literals.h"
#include "fp_cores/description.h"
#include "ip_packages/description.h"
#include "primitives/description.h"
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

}  // namespace velta::fkern
