// The test designs of the multiplier lane. fp_lane holds one lane (lane 1's
// numbers) with its wrapper's ports as the top-level ports a_in, b_in and
// result. fp_lanes (built with FP_LANES_TWO) holds lanes 1 and 2, which run
// one set of process functions on their own records, with the top-level
// ports a1_in, b1_in, result1 and a2_in, b2_in, result2.
#include <string>

#include "fp_cores/lane/lane.h"
#include "top/fkern_design.h"

using namespace velta::design;
using velta::fkern::Variant;

namespace {

void lane_with_ports(Design& d, int index, const std::string& suffix) {
    const std::string lane = "lane" + std::to_string(index);
    velta::fp::place_lane(d, Variant::A, lane, "", index);
    d.top_port("a" + suffix + "_in", Dir::In, lane + ".a_in");
    d.top_port("b" + suffix + "_in", Dir::In, lane + ".b_in");
    d.top_port("result" + suffix, Dir::Out, lane + ".result");
}

}  // namespace

void velta_describe(Design& d) {
    velta::fkern::describe_fkern(d, Variant::A);
#ifdef FP_LANES_TWO
    lane_with_ports(d, 1, "1");
    lane_with_ports(d, 2, "2");
#else
    lane_with_ports(d, 1, "");
#endif
}
