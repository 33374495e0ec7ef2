// Entry points of the controller test designs (the build names the
// deliverable and its snapshot).
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT(FKERN_CTL_DELIVERABLE, FKERN_CTL_SNAPSHOT)
