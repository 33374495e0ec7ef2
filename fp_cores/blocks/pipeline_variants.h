// The 34 variants of the pipeline-register unit and the 23 delay wrappers
// around them: one table that the design descriptions and the library code
// both expand, so each variant's width, form, output operation and numbers
// are written once.
//
// A variant is named by its init-value selector's number in fkern_a (the unit
// pipe_<selector>). Numbers are fkern_a's; frame/fkern_numbers.h maps them
// to the other builds by region.
#pragma once

// Latency-0 variants: LATENCY0(selector, hash, width, q operation, region,
// process). The q operation is setback0, aggregate or fast (the kernel
// operation that drives q, docs/fp-cores.md).
//
// Registered variants: REGISTERED(selector, hash, width, q operation, region,
// fill, string, ce copy, s3 copy, s4 copy, s5 copy, register, stage copy,
// output copy).
#define VELTA_PIPE_VARIANTS(LATENCY0, REGISTERED)                                                      \
    LATENCY0(276, 3d77772b, 23, setback0, Conversion, 572)                                             \
    LATENCY0(264, 1249bab4, 8, fast, Conversion, 511)                                                  \
    LATENCY0(258, 38bc2b99, 4, fast, Conversion, 478)                                                  \
    LATENCY0(266, bc1f45f4, 1, aggregate, Conversion, 523)                                             \
    LATENCY0(268, c07e602f, 2, fast, Conversion, 536)                                                  \
    LATENCY0(272, a31967f6, 4, fast, Conversion, 550)                                                  \
    LATENCY0(255, 27ba099b, 1, aggregate, Conversion, 391)                                             \
    LATENCY0(279, d2c6b888, 64, setback0, Conversion, 611)                                             \
    LATENCY0(312, 44dd0e42, 7, fast, AddSub, 1264)                                                     \
    LATENCY0(309, c31f9184, 24, fast, AddSub, 1165)                                                    \
    LATENCY0(316, a8a9733f, 16, fast, AddSub, 1303)                                                    \
    LATENCY0(342, 50b59834, 48, fast, AddSub, 1386)                                                    \
    LATENCY0(344, 58baddeb, 24, fast, AddSub, 1393)                                                    \
    LATENCY0(348, c5b53c9d, 25, fast, AddSub, 1407)                                                    \
    LATENCY0(360, 2c0a1d52, 13, fast, AddSub, 1596)                                                    \
    LATENCY0(362, 24dbf830, 27, fast, AddSub, 1603)                                                    \
    LATENCY0(396, a5b3caef, 5, fast, AddSub, 1822)                                                     \
    REGISTERED(297, bd876034, 23, fast, AddSub, 298, 299, 1110, 1114, 1116, 1117, 1119, 1120, 1122)   \
    LATENCY0(513, 8f465bc2, 9, fast, AddSub, 2925)                                                     \
    LATENCY0(515, 14e317ad, 9, fast, AddSub, 2932)                                                     \
    LATENCY0(519, 506b3889, 10, fast, AddSub, 2954)                                                    \
    REGISTERED(465, 87396e21, 8, fast, AddSub, 466, 467, 2580, 2584, 2586, 2587, 2589, 2590, 2592)     \
    REGISTERED(473, 296f9161, 1, aggregate, AddSub, 474, 475, 2624, 2628, 2630, 2631, 2633, 2634, 2636) \
    REGISTERED(485, 1a368f57, 9, fast, AddSub, 486, 487, 2692, 2696, 2698, 2699, 2701, 2702, 2704)     \
    LATENCY0(507, 5bdb2c40, 2, fast, AddSub, 2793)                                                     \
    LATENCY0(531, b105fc24, 12, fast, AddSub, 3003)                                                    \
    REGISTERED(292, b2cadd0e, 1, aggregate, AddSubBitRegister, 293, 294, 1067, 1071, 1073, 1074, 1076, \
               1077, 1079)                                                                             \
    LATENCY0(536, 19834db5, 32, fast, AddSub, 3052)                                                    \
    LATENCY0(821, 35a69249, 17, fast, Lane, 5345)                                                      \
    LATENCY0(857, 89ecf6db, 8, fast, Lane, 5867)                                                       \
    LATENCY0(899, c6d4cd36, 3, fast, Lane, 6154)                                                       \
    LATENCY0(905, 49c7b792, 14, fast, Lane, 6180)                                                      \
    LATENCY0(921, f8ed8918, 30, fast, Lane, 6237)                                                      \
    LATENCY0(923, 633226bf, 18, fast, Lane, 6244)

// The delay wrappers: WRAPPER(length function number, hash, child selector).
// A wrapper has no process; its one subprogram is the length function.
#define VELTA_DELAY_WRAPPERS(WRAPPER) \
    WRAPPER(275, 88833f37, 276)       \
    WRAPPER(263, 739e0166, 264)       \
    WRAPPER(265, 122885bb, 266)       \
    WRAPPER(267, 41b2de3f, 268)       \
    WRAPPER(308, d7fe4079, 309)       \
    WRAPPER(315, 96ab0ed9, 316)       \
    WRAPPER(341, 337597a8, 342)       \
    WRAPPER(343, a811437c, 344)       \
    WRAPPER(347, 2fb7883f, 348)       \
    WRAPPER(359, 6205e255, 360)       \
    WRAPPER(361, fb8b18f8, 362)       \
    WRAPPER(296, 3178e4df, 297)       \
    WRAPPER(514, ba38a36d, 515)       \
    WRAPPER(518, 319fb9d1, 519)       \
    WRAPPER(464, ca65da8e, 465)       \
    WRAPPER(472, abd35e53, 473)       \
    WRAPPER(484, 4dc311cd, 485)       \
    WRAPPER(506, e0e388d0, 507)       \
    WRAPPER(530, e5a32916, 531)       \
    WRAPPER(820, 110dc59a, 821)       \
    WRAPPER(898, 4e8b1941, 899)       \
    WRAPPER(920, 344bd252, 921)       \
    WRAPPER(922, d78ff64f, 923)
