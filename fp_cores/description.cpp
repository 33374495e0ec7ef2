/*
 * Describes every floating-point operator core unit of a build by handing the design to each core
 * folder's describe function: blocks, add/sub, conversion, lane.
 */
#include "fp_cores/description.h"

#include "fp_cores/addsub/addsub.h"
#include "fp_cores/blocks/blocks.h"
#include "fp_cores/conversion/conversion.h"
#include "fp_cores/lane/lane.h"

namespace velta::fp {

void describe_units(design::Design& d, fkern::Variant build) {
    describe_blocks(d, build);
    describe_addsub_units(d, build);
    describe_conversion_units(d, build);
    describe_lane_units(d, build);
}

}  // namespace velta::fp
