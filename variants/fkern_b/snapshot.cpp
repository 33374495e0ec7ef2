// Entry points of the fkern_b snapshot. The image offsets are the provisional
// layout of this snapshot's image; they move to the design description once
// that lays the image out.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("fkern_b", "mEFAF5939_topH", 0x14B3A8,
                     0x17CD04, 0x18EEBC, 0x1BF2D4, 0x1D148C,
                     0x1FB07C, 0x204F7C, 0x21CBBC, 0x22E37C,
                     0x23827C, 0x24FEBC, 0x26167C, 0x26B57C,
                     0x2831BC, 0x29497C, 0x29E87C, 0x2B64BC)
