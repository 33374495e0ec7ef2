// Entry points of the test design fp_conversion.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("fp_conversion", "mFPCONV_topH")
