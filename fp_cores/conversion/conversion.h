// The single-to-double conversion core in a design description: its units
// (described once per build by describe_conversion_units) and the function
// that places one core. docs/designs/fp-conversion.md gives the netlist, the
// constants the image holds and why, and which net carries which update
// function.
//
// The core turns the binary32 word on a_in into the binary64 word of the
// same value on result, with zero delay (a few delta cycles): normal numbers
// exactly; an exponent field of 0 (zeros and denormals) as a zero of the
// operand's sign; infinities as infinities; every NaN as the quiet NaN
// 0x7FF8000000000000 with the operand's sign.
#pragma once

#include <string>

#include "frame/fkern_numbers.h"
#include "kernel/design/description.h"

namespace velta::fp {

// Describes the conversion core's own units (outer unit, datapath,
// special-case and status unit, exponent-field detector, repacking unit)
// with the export names of `build`. The interface wrapper and the building
// blocks the core holds are described with the blocks.
void describe_conversion_units(design::Design& d, fkern::Variant build);

// The outer unit's name; its ports, in order:
//   a_in   (31 downto 0) in:  the binary32 operand, sign first;
//   result (63 downto 0) out: the binary64 result, sign first.
inline constexpr const char* kConversionOuterUnit = "conv_outer";

// Places one conversion core: its outer unit as instance `name` (a child of
// `parent`, "" for the root) and the whole tree below it, the connections,
// port nets and the core's 55 net update functions under build's numbers.
// The caller connects the outer unit's a_in and result.
design::Instance& place_conversion_core(design::Design& d, fkern::Variant build, const std::string& name,
                                        const std::string& parent);

}  // namespace velta::fp
