// Entry points of the fkern_c snapshot.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("fkern_c", "m7575ED77_topH")
