// Entry points of the test design tk_bench.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("tk_bench", "mTKBENCH_topH")
