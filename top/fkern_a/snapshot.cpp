// Entry points of the fkern_a snapshot.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("fkern_a", "mD8AF89DA_topH")
