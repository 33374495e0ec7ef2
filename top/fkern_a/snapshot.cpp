// Entry points of the fkern_a snapshot. The image offsets are the provisional
// layout of this snapshot's image; they move to the design description once
// that lays the image out.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("fkern_a", "mD8AF89DA_topH", 0x14B9F8,
                     0x17DB4C, 0x18FD04, 0x1BFEDC, 0x1D2094,
                     0x1FBC84, 0x205B84, 0x21D7C4, 0x22EF84,
                     0x238E84, 0x250AC4, 0x262284, 0x26C184,
                     0x283DC4, 0x295584, 0x29F484, 0x2B70C4)
