// The design description shared by the three floating-point builds (fkern_a,
// fkern_b, fkern_c): the package areas, the literal pool's ieee entries and
// the type records every build holds, and the objects relocate registers.
// Each build's velta_describe calls describe_fkern with its variant; the
// subsystems that live in other folders (the IP configuration packages, the
// primitive cells, the operator cores) add their own parts from here.
#pragma once

#include "frame/fkern_build.h"
#include "kernel/design/description.h"

namespace velta::fkern {

// Package areas, in image order, with the sizes the builds give them.
inline constexpr struct {
    const char* name;
    uint32_t size;
} kPackageAreas[] = {
    {"ieee_std_logic_1164", 0x260},
    {"ieee_numeric_std", 0xF0},
    {"ieee_std_logic_arith", 0x58},
    {"ieee_std_logic_unsigned", 0x40},
    {"std_textio", 0x68},
    {"ieee_math_real", 0x300},
    {"ieee_std_logic_signed", 0x20},
};

// The std.textio package's two file objects (INPUT, then OUTPUT) lie at
// these offsets in its area.
inline constexpr uint32_t kInputFileOffset = 0x20;
inline constexpr uint32_t kOutputFileOffset = 0x44;

void describe_fkern(design::Design& d, Variant variant);

// Places the operator cores each build holds, with their net update
// functions, as children of the controller (describe_fkern_top places it),
// connected by the build's binding plan (top/controller/binding.h). A test
// design that places a core of its own calls describe_fkern alone.
void place_operator_cores(design::Design& d, Variant variant);

}  // namespace velta::fkern
