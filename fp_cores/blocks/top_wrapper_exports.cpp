// The exports of the lane's operator top wrapper and the conversion core's
// interface wrapper, each under its build's names.
#include "fp_cores/blocks/top_wrapper_code.h"

VELTA_TOP_WRAPPER_LANE(lane_top_wrapper, 3)
VELTA_TOP_WRAPPER_CONVERSION(conv_interface_wrapper, 9)
VELTA_LENGTH_FUNCTION(conv_interface_wrapper)
