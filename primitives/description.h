// The primitive cells in a design description: the primitive-library
// package area, its global set/reset signal, the units of the five slice
// variants, the two lookup-table variants, the carry cells and the
// flip-flop, with their literal pools; and helpers that place instances of
// them. docs/primitives.md describes what the image holds and why.
#pragma once

#include <string>

#include "frame/fkern_build.h"
#include "kernel/design/description.h"
#include "primitives/image_data.h"

namespace velta::prim {

// Names the description gives (and the generated layout header carries).
inline constexpr const char* kPackageArea = "primitive_package";
inline constexpr const char* kGlobalSetReset = "primitive_gsr";        // the package-level signal
inline constexpr const char* kGlobalSetResetNet = "primitive_gsr_net";  // its net
inline constexpr const char* kCarryMuxUnit = "carry_mux";
inline constexpr const char* kCarryXorUnit = "carry_xor";
inline constexpr const char* kFlipFlopUnit = "flip_flop";

std::string slice_unit(image::SliceVariant v);  // slice_<variant name>
std::string lut_unit(image::LutVariant v);      // lut_<variant name>

// Adds the package area, the global set/reset signal with its net, every
// unit and every literal of the cells, with the export names of `build`;
// each slice variant holds settings(variant). Needs the ieee package areas
// ieee_std_logic_1164, ieee_std_logic_signed and std_textio, the ieee
// literal pool and the type records.
using SliceSettingsOf = image::SliceSettings (*)(image::SliceVariant);
void describe_primitives(design::Design& d, fkern::Variant build, SliceSettingsOf settings = image::slice_settings);

// An instance of a slice variant. It also names the instance's two LINE
// variables, which relocate registers.
design::Instance& add_slice(design::Design& d, const std::string& name, image::SliceVariant v,
                            const std::string& parent = "");

// The slice's internal clock as a net of its own whose generated callback
// function transaction_<number> wakes the slice's fifteen registers in
// process order (the build checks there are fifteen).
design::Net& add_slice_clock_net(design::Design& d, const std::string& instance, const std::string& net,
                                 uint32_t number);

}  // namespace velta::prim
