// The three floating-point builds. Design descriptions take one as a
// parameter; library code compiled for one build finds it in
// frame/fkern_variant.h.
#pragma once

namespace velta::fkern {

enum class Variant { A, B, C };

}  // namespace velta::fkern
