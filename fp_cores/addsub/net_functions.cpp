// The numbered nets of one add/subtract core.
#include "fp_cores/addsub/nets.h"
#include "fp_cores/addsub/units.h"

namespace velta::fp::addsub {

using namespace design;

void declare_net_functions(Design& d, Variant build, int position, const std::string& core) {
    auto n = [&](int number) { return net_number(build, position, number); };
    d.net_function(core + ".clk_copy", n(kCoreClock), NetTemplate::Callback);
    d.net_function(core + "_al.mult", n(951), NetTemplate::ImmediateWake);
    d.net_function(core + "_al.shift_pre", n(952), NetTemplate::ImmediateWake);
    d.net_function(core + "_nm.sum_v", n(1360), NetTemplate::RangeWake);
    const char* cells[3][3] = {{"_ct_fca", "1784", "1795"}, {"_ct_fcb", "1835", "1846"}, {"_ct_mag_ch", "1888", "1899"}};
    for (auto& c : cells) {
        d.net_function(core + c[0] + ".cell_out", n(std::stoi(c[1])), NetTemplate::RangeWake);
        d.port_net_of(core + c[0] + "_port", core + c[0] + ".cell_out");
        d.net_function(core + c[0] + "_port", n(std::stoi(c[2])), NetTemplate::PortStore);
    }
}

}  // namespace velta::fp::addsub
