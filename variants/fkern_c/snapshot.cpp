// Entry points of the fkern_c snapshot. The image offsets are the provisional
// layout of this snapshot's image; they move to the design description once
// that lays the image out.
#include "top/fkern_snapshot.h"

VELTA_FKERN_SNAPSHOT("fkern_c", "m7575ED77_topH", 0x149568,
                     0x17915C, 0x18B314, 0x1BB4EC, 0x1CD6A4,
                     0x1F7294, 0x201194, 0x218DD4, 0x22A594,
                     0x234494, 0x24C0D4, 0x25D894, 0x267794,
                     0x27F3D4, 0x290B94, 0x29AA94, 0x2B26D4)
