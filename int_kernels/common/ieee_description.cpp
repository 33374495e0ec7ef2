/*
 * Adds both ieee package areas, the std_logic tables in integer-kernel pool order, and the type
 * records.
 */
#include "int_kernels/common/ieee_description.h"

namespace velta::ik {

void describe_ieee(design::Design& d) {
    d.package("ieee_std_logic_1164", 0x260);
    d.package("ieee_numeric_std", 0xF0);
    design::add_std_logic_tables(d, ieee::pool_order(ieee::PoolFlavour::Ikern));
    design::add_type_records(d);
}

}  // namespace velta::ik
