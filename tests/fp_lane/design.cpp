// Entry points of the lane test designs fp_lane and fp_lanes.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT(FP_LANE_DELIVERABLE, FP_LANE_SNAPSHOT)
