// The test design fp_blocks: one instance of every building block of the
// operator cores, each port on a top-level port named "<instance>_<port>",
// with the fkern_a build's numbering:
// - p<selector>: every pipeline-register variant (clk, ce, s3, d in; q out);
// - c_<member>: every carry chain (sel, data, carry_in, clk, ce in; result,
//   top, sum out);
// - k_<member>: every constant comparator (x_in in; chunk_eq out), holding
//   the constants kComparatorConstants gives;
// - w1 .. w5: the five slice wrappers around their slices (clk, ctl_a,
//   ctl_b, ce, sclr, a, b, c, d, op_mode, alu_mode, in_mode, carry_select,
//   a_cascade_in in; result, ctl_ab, opnd1_w, the 13 clock-enable and 10
//   reset ties out);
// - tw: the lane's operator top wrapper (a_valid, a_data, b_valid, b_data,
//   r_ready, and its core-side r_data_core and r_valid_core in; a_ready,
//   b_ready, r_valid, r_data, hs_ready, hs_valid, op_code, all_valid_q,
//   a_opnd, b_opnd out), whose channel procedures' inputs are callback
//   nets with generated update functions.
#include <string>

#include "fp_cores/blocks/block_tables.h"
#include "fp_cores/blocks/pipeline_variants.h"
#include "fp_cores/blocks/top_wrapper.h"
#include "tests/fp_blocks/constants.h"
#include "top/fkern_design.h"

using namespace velta::design;
namespace fp = velta::fp;

namespace {

void ports(Design& d, const std::string& instance, std::initializer_list<const char*> in,
           std::initializer_list<const char*> out) {
    for (const char* p : in) d.top_port(instance + "_" + p, Dir::In, instance + "." + p);
    for (const char* p : out) d.top_port(instance + "_" + p, Dir::Out, instance + "." + p);
}

}  // namespace

void velta_describe(Design& d) {
    velta::fkern::describe_fkern(d, velta::fkern::Variant::A);

#define VELTA_TEST_PIPE(sel, ...)                           \
    fp::place_pipe(d, "p" #sel, sel, "");                   \
    ports(d, "p" #sel, {"clk", "ce", "s3", "d"}, {"q"});
#define VELTA_TEST_PIPE_REGISTERED(sel, ...) VELTA_TEST_PIPE(sel)
    VELTA_PIPE_VARIANTS(VELTA_TEST_PIPE, VELTA_TEST_PIPE_REGISTERED)
#undef VELTA_TEST_PIPE
#undef VELTA_TEST_PIPE_REGISTERED

    for (const auto& c : fp::kChains) {
        const std::string name = std::string("c_") + c.unit;
        fp::place_chain(d, name, c.id, "");
        ports(d, name, {"sel", "data", "carry_in", "clk", "ce"}, {"result", "top", "sum"});
    }

    for (const auto& c : fp::kComparators) {
        const std::string name = std::string("k_") + c.unit;
        fp::place_comparator(d, name, c.id, "", fp_blocks_test::comparator_constant(c.id));
        ports(d, name, {"x_in"}, {"chunk_eq"});
    }

    uint32_t clock_net = 1;
    for (const auto& w : fp::kSliceWrappers) {
        const std::string name = "w" + std::to_string(clock_net);
        fp::place_slice_wrapper(d, name, w.id, "", clock_net++);
        ports(d, name,
              {"clk", "ctl_a", "ctl_b", "ce", "sclr", "a", "b", "c", "d", "op_mode", "alu_mode", "in_mode",
               "carry_select", "a_cascade_in"},
              {"result", "ctl_ab", "opnd1_w"});
        for (int k = 1; k <= 13; ++k) d.top_port(name + "_ce_" + std::to_string(k), Dir::Out, name + ".ce_" + std::to_string(k));
        for (int k = 1; k <= 10; ++k) d.top_port(name + "_rst_" + std::to_string(k), Dir::Out, name + ".rst_" + std::to_string(k));
    }

    d.instance("tw", fp::kLaneTopWrapper.unit);
    ports(d, "tw", {"a_valid", "a_data", "b_valid", "b_data", "r_ready", "r_data_core", "r_valid_core"},
          {"a_ready", "b_ready", "r_valid", "r_data", "hs_ready", "hs_valid", "op_code", "all_valid_q", "a_opnd",
           "b_opnd"});
    // The nets the three channel procedures read wake them through callback
    // functions, as in the cores.
    uint32_t fn = 100;
    d.net_function("tw.hs_enable", fn++, NetTemplate::Callback).expect({"tw.handshake"});
    d.net_function("tw.hs_spare", fn++, NetTemplate::Callback).expect({"tw.handshake"});
    d.net_function("tw.r_ready", fn++, NetTemplate::Callback).expect({"tw.handshake"});
    d.net_function("tw.r_valid_i", fn++, NetTemplate::Callback).expect({"tw.handshake", "tw.copy_r_valid_j"});
    d.net_function("tw.r_data_core", fn++, NetTemplate::Callback).expect({"tw.pack"});
    for (int k = 1; k <= 6; ++k) {
        d.net_function("tw.side" + std::to_string(k), fn++, NetTemplate::Callback).expect({"tw.pack"});
    }
    d.net_function("tw.pack_ext", fn++, NetTemplate::Callback).expect({"tw.pack"});
    d.net_function("tw.r_chan_i", fn++, NetTemplate::Callback).expect({"tw.unpack"});
}
