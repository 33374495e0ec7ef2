// What the slice's mode legality check decides for each entry of its two
// tables: the code and legality of every combined-table entry, and the
// legality of every operation-mode table entry, in table order. The entries
// themselves are image data (primitives/image_data.h); these belong to the
// check's code.
#pragma once

#include <cstdint>

namespace velta::prim::image {

// The code of each combined-table entry in table order: positive for a legal
// entry, negative for an illegal one.
inline constexpr int16_t kCombinedCodes[155] = {
    1,    -3,   -4,   7,    8,    -9,   13,   15,   -17,  -18,  21,   22,   -23,  27,   28,
    -29,  -33,  -34,  -37,  -37,  38,   39,   -40,  46,   -48,  -50,  -50,  51,   53,   53,
    55,   57,   57,   58,   59,   -61,  -63,  -63,  64,   66,   66,   68,   70,   70,   70,
    -72,  -74,  -74,  -75,  -75,  77,   79,   79,   -82,  -83,  -86,  -87,  -90,  -91,  -94,
    -94,  -95,  -97,  -97,  -98,  -99,  -102, -104, -106, -106, -107, -108, -111, -111, -112,
    -114, -114, -115, -117, -117, 120,  121,  -122, -126, -127, -130, -130, 131,  132,  -133,
    139,  141,  143,  144,  -145, -149, -151, -151, 152,  156,  157,  -160, 162,  -165, 167,
    -169, -171, -171, 172,  174,  174,  176,  178,  178,  179,  180,  -182, -184, -184, 185,
    187,  187,  189,  191,  191,  -193, -195, -195, -197, -197, 198,  200,  200,  -203, -205,
    -207, -209, -209, -210, -212, -212, -213, -215, -217, -219, -219, -220, -222, -222, -223,
    -225, -225, -226, -228, -228,
};
// Which operation-mode table entries are legal, in table order.
inline constexpr bool kOperationModeLegal[36] = {
    true,  false, true,  true,  false, true,  false, false, false, true,  false, true,
    true,  false, true,  false, false, false, true,  false, true,  true,  false, true,
    false, false, false, true,  false, true,  true,  false, true,  false, false, false,
};

}  // namespace velta::prim::image
