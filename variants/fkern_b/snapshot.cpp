// Entry points of the fkern_b snapshot.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("fkern_b", "mEFAF5939_topH")
