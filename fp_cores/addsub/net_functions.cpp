// The numbered nets of one add/subtract core: the 202 nets whose update
// functions the library provides (fkern_a's first-core numbers; nets.h maps
// them to the other core and builds). Each entry names the net, its
// template, how many processes its function wakes, and the port nets it
// forwards to with the child ports that read them. docs/designs/fp-addsub.md
// lists the same table with the reasons.
#include <vector>

#include "fp_cores/addsub/nets.h"
#include "fp_cores/addsub/units.h"

namespace velta::fp::addsub {

using namespace design;

namespace {

using T = NetTemplate;

// A child port that reads a port net: its instance (the core's name plus
// this suffix), the port, and the element of the port net it starts at.
struct Link {
    const char* instance;
    const char* port;
    uint32_t offset = 0;
};

struct PortNet {
    int number;
    T kind;
    std::vector<Link> links;
    int readers;  // what the port net's function wakes
};

// A net of the core ("<suffix>.<signal>", the suffix after the core's name)
// with its function; `readers` is how many processes the function wakes,
// and `expect`, where given, which ones in wake order ("<suffix>.<label>").
struct Numbered {
    int number;
    T kind;
    const char* net;
    int readers;
    std::vector<PortNet> ports;
    std::vector<const char*> expect = {};
};

PortNet wake(int n, std::vector<Link> links, int readers = 1) {
    return {n, T::PortWake, std::move(links), readers};
}
PortNet store(int n, std::vector<Link> links = {}) { return {n, T::PortStore, std::move(links), 0}; }

const std::vector<Numbered>& table() {
    static const std::vector<Numbered> nets = {
        // ---- Clock, wrapper and channel nets (callback template) -------------------------
        // 780, the core clock, is declared below with its wake order.
        {804, T::Callback, "_w.hs_enable", 1, {}},
        {811, T::Callback, "_w.hs_spare", 1, {}},
        {867, T::Callback, "_w.r_ready", 1, {}},
        {877, T::Callback, "_w.r_valid_i", 2, {}},
        {857, T::Callback, "_w.r_data_core", 1, {}},
        {871, T::Callback, "_w.pack_ext", 1, {}},
        {873, T::Callback, "_w.r_chan_i", 1, {}},
        // The status flags on the wrapper's side-band inputs, each also seen
        // by the operation-flag unit's status port.
        {845, T::Callback, "_w.side1", 1, {store(2089, {{"_f", "status1"}})}},
        {847, T::Callback, "_w.side2", 1, {store(2094, {{"_f", "status2"}})}},
        {849, T::Callback, "_w.side3", 1, {store(2099, {{"_f", "status3"}})}},
        {851, T::Callback, "_w.side4", 1, {store(2104, {{"_f", "status4"}})}},
        {853, T::Callback, "_w.side5", 1, {store(2109, {{"_f", "status5"}})}},
        {855, T::Callback, "_w.side6", 1, {store(2114, {{"_f", "status6"}})}},
        // Constant nets no process reads: the fraction-zero chains' reset,
        // the comparator chain's enable.
        {1788, T::Callback, "_ct.fz_reset_a", 0, {}},
        {1839, T::Callback, "_ct.fz_reset_b", 0, {}},
        {1892, T::Callback, "_ct_mag.chain_enable", 0, {}},

        // ---- Copies woken through the immediate operation; reader ranges --------------------
        {951, T::ImmediateWake, "_al.mult", 1, {}},
        {952, T::ImmediateWake, "_al.shift_pre", 1, {}},
        {1360, T::RangeWake, "_nm.sum_v", 2, {}},
        {1784, T::RangeWake, "_ct_fca.cell_out", 2, {store(1795)}, {"_ct_fca.copy_result", "_ct_fca.copy_top"}},
        {1835, T::RangeWake, "_ct_fcb.cell_out", 2, {store(1846)}, {"_ct_fcb.copy_result", "_ct_fcb.copy_top"}},
        {1888, T::RangeWake, "_ct_mag_ch.cell_out", 2, {store(1899)},
         {"_ct_mag_ch.copy_result", "_ct_mag_ch.copy_top"}},

        // ---- Nets forwarded to several port nets ------------------------------------------------
        {912, T::MultiplePropagate, "_d.sum", 1,
         {store(1320, {{"_al", "sum"}}), wake(1395, {{"_nm_zt", "d"}})}, {"_nm.pre_shift"}},
        {923, T::MultiplePropagate, "_d.slice_in_mode", 0,
         {wake(1012, {{"_al_mac", "in_mode"}}), wake(1020, {{"_mt_mac", "in_mode"}}), store(1947)}},
        {963, T::MultiplePropagate, "_d.slice_carry_select", 0,
         {store(1036), wake(1096, {{"_al_mac", "carry_select"}})}},

        // ---- Signals that only a child's input reads (propagate) -------------------------------
        {905, T::Propagate, "_d.fraction_a", 0, {wake(977, {{"_al", "frac_a"}})}},
        {913, T::Propagate, "_d.fraction_b", 0, {wake(2055, {{"_al", "frac_b"}})}},
        {1783, T::Propagate, "_ct.fz_carry_a", 0, {wake(1794, {{"_ct_fca", "carry_in"}})}},
        {1834, T::Propagate, "_ct.fz_carry_b", 0, {wake(1845, {{"_ct_fcb", "carry_in"}})}},
        {1887, T::Propagate, "_ct_mag.carry", 0, {wake(1898, {{"_ct_mag_ch", "carry_in", 16}})}},
        {1802, T::Propagate, "_ct.fz_enable_a", 0, {store(1804, {{"_ct_fca", "ce"}})}},
        {1803, T::Propagate, "_ct.fz_invert_a", 0,
         {store(1815, {{"_ct_fca_f0", "clock_inversion"}, {"_ct_fca_f1", "clock_inversion"},
                       {"_ct_fca_f2", "clock_inversion"}, {"_ct_fca_f3", "clock_inversion"}})}},
        {1853, T::Propagate, "_ct.fz_enable_b", 0, {store(1855, {{"_ct_fcb", "ce"}})}},
        {1854, T::Propagate, "_ct.fz_invert_b", 0,
         {store(1866, {{"_ct_fcb_f0", "clock_inversion"}, {"_ct_fcb_f1", "clock_inversion"},
                       {"_ct_fcb_f2", "clock_inversion"}, {"_ct_fcb_f3", "clock_inversion"}})}},
        {844, T::Propagate, "_al.sig_keep", 0, {wake(1025, {{"_al_keep", "d"}})}},
        {846, T::Propagate, "_al.mult_c", 0, {wake(1030, {{"_al_mult", "d"}})}},
        {848, T::Propagate, "_nm.sum_v_c", 0, {wake(1035, {{"_nm_sum", "d"}})}},
        {850, T::Propagate, "_ct.code_pre", 0, {wake(1319, {{"_ct_code", "d"}})}},
        {852, T::Propagate, "_ct.exp_diff", 0, {wake(1324, {{"_ct_diff", "d"}})}},
        {854, T::Propagate, "_ct.exp_adj", 0, {wake(1335, {{"_ct_adj", "d"}})}},
        {859, T::Propagate, "_ct.override", 0, {wake(1403, {{"_ct_ov", "d"}})}},
        {950, T::Propagate, "_f.result", 0, {wake(1408, {{"_w_result", "d"}})}},
        {953, T::Propagate, "_al.shift_pre_c", 0, {wake(1413, {{"_al_mac", "a"}})}},
        {956, T::Propagate, "_al.keep48", 0, {wake(1418, {{"_al_mac", "c"}})}},
        {967, T::Propagate, "_al.op_mode", 0, {wake(1423, {{"_al_mac", "op_mode"}})}},
        {971, T::Propagate, "_al.alu_mode", 0, {wake(1490, {{"_al_mac", "alu_mode"}})}},
        {1341, T::Propagate, "_al.g_and", 0, {wake(1966, {{"_al_mac", "ctl_a"}})}},
        {1342, T::Propagate, "_mt.addend", 0, {wake(1971, {{"_mt_mac", "c"}})}},
        {1343, T::Propagate, "_ct.mag_b", 0, {wake(1976, {{"_ct_mag", "x"}})}},
        {1346, T::Propagate, "_ct.mag_a", 0, {wake(1981, {{"_ct_mag", "y"}})}},
        {1352, T::Propagate, "_nm.lzc8", 0, {wake(1986, {{"_ct", "lz_count"}})}},
        {1435, T::Propagate, "_nm.top_zero", 0, {wake(1991, {{"_ct", "zero_sum"}})}},
        {1733, T::Propagate, "_ct.eff_sub", 0, {wake(1996, {{"_al", "alu_bit"}})}},
        {1736, T::Propagate, "_ct.any_zero_out", 0, {wake(2001, {{"_al", "s4"}})}},
        {1737, T::Propagate, "_al.zero13", 0, {wake(2006, {{"_mt", "sticky_zero_in"}})}},
        {1747, T::Propagate, "_mt.sticky_zero", 0, {wake(2014, {{"_al", "en13"}})}},
        {1757, T::Propagate, "_d.pair", 0, {wake(2019, {{"_mt", "pair_in"}})}},
        {1758, T::Propagate, "_ct.sign_r", 0, {wake(2063, {{"_pk", "sign"}})}},
        {1759, T::Propagate, ".b_data", 0, {wake(2088, {{"_w", "b_data"}})}},
        {1761, T::Propagate, "_mt.guard", 0, {wake(2093, {{"_mt", "guard_in"}})}},
        {1762, T::Propagate, "_mt.lsb", 0, {wake(2098, {{"_mt", "lsb_in"}})}},
        {1763, T::Propagate, "_mt.round_up", 0, {wake(2103, {{"_mt", "addend_lo_bit"}})}},
        {1764, T::Propagate, "_mt.pair_out", 0, {wake(2108, {{"_mt", "addend_hi_d"}})}},
        // The internal stage's register loads the fraction at the edge alone.
        {1765, T::Propagate, "_mt.frac_out", 0, {store(890, {{"_d_fr", "d"}})}},

        // ---- Signals read in their unit and forwarded (wake and propagate) ----------------------
        {917, T::WakeAndPropagate, "_ct.invalid_r", 1, {store(2015)}, {"_pk.pass_a"}},
        {918, T::WakeAndPropagate, "_d.fraction_r", 1, {store(2064)}, {"_pk.fields"}},
        // The adjusted exponent: its range tests, and the mantissa's exponent field.
        {1731, T::WakeAndPropagate, "_ct.exp_adj_r", 5, {wake(2113, {{"_mt", "addend_hi_b", 2}})}},
        // The normalised sum: the rounding bits, and the top-pair and and the
        // second slice's multiplicand.
        {1732, T::WakeAndPropagate, "_nm.sum_out", 4,
         {wake(1000, {{"_mt", "and_a", 0}, {"_mt", "and_b", 1}, {"_mt_mac", "a", 2}}, 2)}},
        // Read in their unit, each with a port net no input takes: where a
        // child's output drives the net, the view that stands for the
        // child's own port (the child drives the parent's net), else a
        // mirror of the signal kept for its number.
        {973, T::WakeAndPropagate, "_al.slice_out", 2, {store(891)}},
        {1370, T::WakeAndPropagate, "_nm.sum_d", 2, {store(978)}},
        {1720, T::WakeAndPropagate, "_ct.exp_diff_r", 2, {store(1013)}},
        {1723, T::WakeAndPropagate, "_ct.sum9", 2, {store(1021)}},
        {875, T::WakeAndPropagate, "_w.r_valid_core", 1, {store(1026)}},
        {944, T::WakeAndPropagate, "_al.keep_d", 1, {store(1031)}},
        {955, T::WakeAndPropagate, "_al.low13", 1, {store(1097)}},
        {957, T::WakeAndPropagate, "_al.flag_in", 1, {store(1325)}},
        {959, T::WakeAndPropagate, "_al.g4", 1, {store(1336)}},
        {960, T::WakeAndPropagate, "_nm.lzc5_d", 1, {store(1396)}},
        {965, T::WakeAndPropagate, "_mt_mac.result", 1, {store(1404)}},
        {970, T::WakeAndPropagate, "_ct.code", 1, {store(1409)}},
        {972, T::WakeAndPropagate, "_ct.code_d", 1, {store(1414)}},
        {1060, T::WakeAndPropagate, "_ct.a_zero", 1, {store(1419)}},
        {1345, T::WakeAndPropagate, "_ct.b_zero", 1, {store(1424)}},
        {1349, T::WakeAndPropagate, "_ct_mag.chain_top", 1, {store(1491)}},
        {1350, T::WakeAndPropagate, ".result", 1, {store(1805)}},
        {1351, T::WakeAndPropagate, "_w.r_valid_j", 1, {store(1816)}},
        {1353, T::WakeAndPropagate, "_w.ready_all", 1, {store(1856)}},
        {1454, T::WakeAndPropagate, "_w.all_valid", 1, {store(1867)}},
        {1713, T::WakeAndPropagate, "_w.r_chan", 1, {store(1924)}},
        {1715, T::WakeAndPropagate, "_w.r_data_u", 1, {store(1925)}},
        {1721, T::WakeAndPropagate, "_w.a_data_j", 1, {store(1935)}},
        {1724, T::WakeAndPropagate, "_w.b_data_i", 1, {store(1936)}},
        {1738, T::WakeAndPropagate, "_w.b_data_j", 1, {store(1946)}},
        {1750, T::WakeAndPropagate, "_w.a_valid_i", 1, {store(1967)}},
        {1760, T::WakeAndPropagate, "_w.b_valid_i", 1, {store(1972)}},
        {1766, T::WakeAndPropagate, "_w.c_data_i", 1, {store(1977)}},
        {1767, T::WakeAndPropagate, "_w.op_data_i", 1, {store(1982)}},
        {1768, T::WakeAndPropagate, ".a_reg", 1, {store(1987)}},
        {1769, T::WakeAndPropagate, ".b_reg", 1, {store(1992)}},
        {1770, T::WakeAndPropagate, "_al.far", 1, {store(1997)}},
        {1771, T::WakeAndPropagate, "_ct.one9", 1, {store(2002)}},
        {1772, T::WakeAndPropagate, "_ct.exp_inc", 1, {store(2007)}},
        {1773, T::WakeAndPropagate, "_ct.exp_a_ext", 1, {store(2020)}},
        {1774, T::WakeAndPropagate, "_ct.exp_b_ext", 1, {store(2056)}},
    };
    return nets;
}

}  // namespace

void declare_net_functions(Design& d, Variant build, int position, const std::string& core) {
    auto n = [&](int number) { return net_number(build, position, number); };
    auto at = [&](const char* suffix) { return core + suffix; };

    // The core clock: its three registers above the datapath's units, the
    // two slices' clock input stages, then the control's flip-flops and
    // registers in the order of their process objects.
    std::vector<std::string> clock_order = {at("_w_valid.load"), at("_d_fr_p.load"), at("_d_fe_p.load"),
                                            at("_al_mac_mac.in_clk"), at("_mt_mac_mac.in_clk")};
    for (const char* o : {"a", "b"}) {
        for (int i = 0; i < 4; ++i) clock_order.push_back(core + "_ct_fc" + o + "_f" + std::to_string(i) + ".state_register");
    }
    for (const char* r : {"_ct_c0_p", "_ct_c1_p", "_ct_sg_p", "_ct_iv_p", "_ct_fl_p"}) {
        clock_order.push_back(core + r + ".load");
    }
    d.net_function(at(".clk_copy"), n(kCoreClock), T::Callback).wake_order(clock_order).expect_count(18);

    for (const Numbered& e : table()) {
        const std::string net = at(e.net);
        NetFunction& f = d.net_function(net, n(e.number), e.kind).expect_count(static_cast<uint32_t>(e.readers));
        if (!e.expect.empty()) {
            std::vector<std::string> readers;
            for (const char* r : e.expect) readers.push_back(at(r));
            f.expect(readers);
        }
        for (const PortNet& p : e.ports) {
            const std::string port = core + "_port" + std::to_string(p.number);
            d.port_net_of(port, net);
            d.net_function(port, n(p.number), p.kind).expect_count(static_cast<uint32_t>(p.readers));
            for (const Link& l : p.links) d.connect(at(l.instance), l.port, port, l.offset);
        }
    }
}

}  // namespace velta::fp::addsub
