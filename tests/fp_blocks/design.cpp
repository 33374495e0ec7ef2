// Entry points of the test design fp_blocks.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("fp_blocks", "mFPBLOCKS_topH")
