// A slice of the test design driven through the host interface next to the
// slice model: the model's inputs put on the slice's top-level ports, its
// outputs read back and compared with the model's, the model's settings
// filled from the values the design image holds, and the mode legality
// check's verdict followed from its tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "primitives/image_data.h"
#include "tests/primitives/prim_host.h"
#include "tests/primitives/slice_model.h"

namespace prim_test {

using velta::prim::image::SliceVariant;

// Bits as a std_logic string, bit width-1 first.
inline std::string bits(uint64_t v, int width) {
    return velta::test_host::binary(static_cast<int64_t>(v), static_cast<uint32_t>(width));
}

// The model's settings for a variant holding `settings` in its image.
slice_model::SliceSettings model_settings(SliceVariant v, const velta::prim::image::SliceSettings& settings);

// What the mode legality check makes of one combination, and the valid
// flag it leaves, from the image's tables and the check's outcome rules.
class LegalityTracker {
public:
    enum class Outcome { None, Legal, Illegal, Unlisted };
    // Classifies operation mode, carry select and ALU mode (two-valued) as
    // the enabled check does, and applies the outcome.
    Outcome classify(uint32_t op_mode, uint32_t carry_select, uint32_t alu_mode);
    bool valid() const { return valid_; }
    bool armed() const { return armed_; }

    // The outcome alone, with the code the combination drives (the entry's
    // code, -1 for an unlisted combination, 0 when it drives none).
    struct Verdict {
        Outcome outcome;
        int32_t code;
    };
    static Verdict verdict(uint32_t op_mode, uint32_t carry_select, uint32_t alu_mode);

private:
    bool armed_ = velta::prim::image::kCheckArmedInitial;
    bool valid_ = velta::prim::image::kCheckValidInitial;
};

// One slice instance (s1 .. s5) of a design open through the host.
class SliceUnderTest {
public:
    SliceUnderTest(PrimCells& design, int index) : d_(design), prefix_("s" + std::to_string(index) + "_") {}

    // Puts every input on its port (only those that changed since the last call).
    void apply(const slice_model::SliceInputs& in);
    void set(const std::string& port, const std::string& value);
    std::string examine(const std::string& port) { return d_.examine((prefix_ + port).c_str()); }

    // "" when every output the model knows shows its value, else what differs.
    std::string compare(const slice_model::SliceOutputs& want);

private:
    PrimCells& d_;
    std::string prefix_;
    std::map<std::string, std::string> forced_;
};

}  // namespace prim_test
