// The process numbers of the units by which the two add/subtract cores of a
// build differ: the outer unit, the operator top wrapper and the
// operation-flag unit. Every unit below them runs the first core's code,
// numbered by the shift rule of frame/fkern_numbers.h (Region::AddSub).
//
// These three units do not follow that rule: fkern_b holds its two cores
// in the other order and fkern_c has no core with an operation input, so
// each build numbers them for its own order. Each build's numbers are
// written here once, as one of two patterns (the core with an operation
// input, the core with a fixed operation; fkern_a's numbers) moved by the
// offsets of the build and place.
#pragma once

#include <array>
#include <cstdint>

#include "fp_cores/addsub/addsub.h"
#include "fp_cores/blocks/top_wrapper.h"

namespace velta::fp::addsub {

// The outer unit's processes, in process order; 0 where a flavour has none.
enum OuterProcess : uint8_t {
    kClockCopy,
    kEnableCopy,
    kAValid,
    kAData,
    kBValid,
    kBData,
    kOpValid,
    kOpData,
    kResultCopy,
    kOperandRegister,
    kOuterProcesses,
};

struct FlavourNumbers {
    TopWrapperNumbers wrapper;
    int opflag;
    std::array<int, kOuterProcesses> outer;
};

// fkern_a's first core (operation input). The wrapper's processes follow
// those of the multiplier lane's wrapper one to one, with the operation
// channel's two copies (1024, 1025) and the 1-bit registered pipeline unit
// (1067 to 1079) between them.
inline constexpr TopWrapperNumbers kOperationWrapper{
    1011, 1013, 1014, 1018, 1019, 1024, 1025, 1029, 1031, 1032, 1033, 1034, 1035, 1036, 1037,
    1038, 1039, 1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 1050, 1053, 1055, 1056, 1057,
    1058, 1066, 1084, 1088, 0,    3096, 3098, 3099, 3101, 3103, 3104, 3105, 3106, 3107};

// fkern_a's second core (fixed operation).
inline constexpr TopWrapperNumbers kFixedWrapper{
    3122, 3124, 3125, 3129, 3130, 0,    0,    3136, 3138, 3139, 3140, 3141, 3142, 3143, 3144,
    3145, 3146, 3147, 3148, 3149, 3150, 3151, 3152, 3153, 3154, 3157, 3160, 3162, 3163, 3164,
    3165, 3173, 3192, 3195, 0,    5199, 5201, 5202, 5204, 5206, 5207, 5208, 5209, 5210};

// Where a core of a build lies against its pattern: the wrapper's processes
// up to op_code_low move by `front`, the pack call and what follows it by
// `back`; the operation-flag unit and the outer unit's first process are
// given.
struct Placement {
    bool operation;  // the operation-input pattern, else the fixed one
    int front, back;
    int opflag;
    int outer_first;
};

// build A, B, C by place 1, 2.
inline constexpr Placement kPlacements[3][2] = {
    {{true, 0, 0, 1092, 3108}, {false, 0, 0, 3201, 5211}},
    {{false, -2111, -2105, 1090, 3106}, {true, 2107, 2101, 3199, 5209}},
    {{false, -2114, -2108, 1088, 3103}, {false, -7, -7, 3194, 5204}},
};

inline FlavourNumbers flavour_numbers(Variant build, int position) {
    const Placement& p = kPlacements[static_cast<int>(build)][position - 1];
    TopWrapperNumbers w = p.operation ? kOperationWrapper : kFixedWrapper;
    int* front[] = {&w.hs_enable,  &w.a_valid,     &w.a_data,    &w.b_valid,    &w.b_data,   &w.op_valid,
                    &w.op_data,    &w.handshake,   &w.a_data_j,  &w.a_aux,      &w.a_mark,   &w.b_data_j,
                    &w.b_aux,      &w.b_mark,      &w.c_data,    &w.c_aux,      &w.c_mark,   &w.op_data_i,
                    &w.op_aux,     &w.op_mark,     &w.all_valid, &w.ready_all,  &w.b_ready,  &w.c_ready,
                    &w.op_ready,   &w.all_valid_q, &w.one,       &w.a_opnd,     &w.b_opnd,   &w.c_opnd,
                    &w.op_field,   &w.r_valid_i,   &w.op_code_high, &w.op_code_low};
    int* back[] = {&w.pack, &w.r_chan_i, &w.r_valid_j, &w.unpack, &w.r_valid,
                   &w.r_data, &w.r_aux,  &w.r_mark,    &w.a_ready};
    for (int* n : front) {
        if (*n) *n += p.front;
    }
    for (int* n : back) *n += p.back;
    FlavourNumbers f{w, p.opflag, {}};
    int next = p.outer_first;
    for (int k = 0; k < kOuterProcesses; ++k) {
        const bool present = p.operation || (k != kOpValid && k != kOpData);
        f.outer[static_cast<size_t>(k)] = present ? next++ : 0;
    }
    return f;
}

}  // namespace velta::fp::addsub
