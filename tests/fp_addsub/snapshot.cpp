// Entry points of the test design fp_addsub.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("fp_addsub", "mFPADDSUB_topH")
