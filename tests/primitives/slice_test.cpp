// The five slice variants under the kernel, driven through the host
// interface against the slice model: random input sets per mode family
// (multiply-add, add of the concatenated operands, accumulation with the
// slice's own result, subtraction, the logic functions, every carry-in
// source, two and four adder segments), with clock edges, clock enables,
// resets and global set/reset among them; the settling time of the outputs
// and the rejection of short pulses.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>

#include "tests/primitives/alt_settings.h"
#include "tests/primitives/slice_driver.h"

namespace {

using prim_test::LegalityTracker;
using prim_test::PrimCells;
using prim_test::SliceUnderTest;
using slice_model::SliceInputs;
using slice_model::SliceModel;
namespace image = velta::prim::image;
using image::SliceVariant;

constexpr int kSets = 10000;  // random input sets per family and variant

// Operation mode from its fields, ALU modes by their function.
constexpr uint64_t op(unsigned z, unsigned y, unsigned x) { return (z << 4) | (y << 2) | x; }
enum : unsigned { kXZero = 0, kXProduct = 1, kXResult = 2, kXJoined = 3 };
enum : unsigned { kYZero = 0, kYPartner = 1, kYOnes = 2, kYThird = 3 };
enum : unsigned { kZZero = 0, kZCascade = 1, kZResult = 2, kZThird = 3, kZExtend = 4, kZCascadeShift = 5,
                  kZResultShift = 6, kZResultShift2 = 7 };
enum : uint64_t { kAdd = 0, kNotZPlus = 1, kNotSum = 2, kSubtract = 3 };

// The random part of every family: operands, clock enables and resets
// (mostly inactive), the multiplier-sign and carry cascades; the carry
// input select and the modes are the family's.
SliceInputs random_inputs(std::mt19937_64& rng) {
    SliceInputs in;
    auto bits = [&](int n) { return rng() & ((uint64_t{1} << n) - 1); };
    auto rarely = [&] { return rng() % 8 == 0; };
    in.first_operand = bits(30);
    in.first_operand_cascade = bits(30);
    in.second_operand = bits(18);
    in.second_operand_cascade = bits(18);
    in.third_operand = bits(48);
    in.fourth_operand = bits(25);
    in.result_cascade = bits(48);
    in.carry = rng() & 1;
    in.carry_cascade = rng() & 1;
    in.multiplier_sign_cascade = rng() & 1;
    for (bool* enable : {&in.clock_enable_1, &in.clock_enable_2, &in.pre_adder_register_enable,
                         &in.alu_mode_register_enable, &in.clock_enable_5, &in.clock_enable_6,
                         &in.third_operand_register_enable, &in.carry_input_register_enable,
                         &in.control_register_enable, &in.fourth_operand_register_enable,
                         &in.input_mode_register_enable, &in.product_register_enable, &in.result_register_enable}) {
        *enable = rng() % 4 != 0;
    }
    for (bool* reset : {&in.first_operand_register_reset, &in.carry_registers_reset, &in.alu_mode_register_reset,
                        &in.second_operand_register_reset, &in.third_operand_register_reset,
                        &in.control_register_reset, &in.fourth_operand_register_reset,
                        &in.input_mode_register_reset, &in.product_register_reset, &in.result_register_reset}) {
        *reset = rarely();
    }
    // The operand registers only matter once the input mode selects them;
    // the pre-adder bits only reach an unread sum.
    in.input_mode = bits(5) & (rarely() ? 0x1F : 0x0C);
    return in;
}

// One slice of an open design beside its model and the legality check's
// verdicts, run set after set.
class Bench {
public:
    Bench(PrimCells& design, int index, SliceVariant v, const image::SliceSettings& settings)
        : slice_(design, index), design_(design), model_(prim_test::model_settings(v, settings)) {
        // Past the check's enable, so that every set is classified.
        design_.run(100100);
    }

    // Applies `in` (clock low), compares the settled outputs; then, every
    // `edge_every` sets, a rising clock edge and another comparison. A set
    // whose result the model cannot tell (a feedback loop it cannot settle)
    // is not applied when `skip_unknown`; returns false for such a set.
    bool step(SliceInputs in, bool edge, bool skip_unknown = false) {
        legality_.classify(static_cast<uint32_t>(in.operation_mode), static_cast<uint32_t>(in.carry_input_select),
                           static_cast<uint32_t>(in.alu_mode));
        in.mode_valid = legality_.valid();
        in.clock = false;
        const slice_model::SliceOutputs want = model_.outputs(in);
        if (skip_unknown && !want.result) return false;
        last_result_ = want.result;
        ++applied_;
        mode_ = "op_mode " + prim_test::bits(in.operation_mode, 7) + " alu_mode " + prim_test::bits(in.alu_mode, 4) +
                " carry select " + prim_test::bits(in.carry_input_select, 3) + " in_mode " +
                prim_test::bits(in.input_mode, 5);
        slice_.apply(in);
        design_.run(200);
        check(want, "after the inputs");
        if (in.global_set_reset) model_.global_set_reset();
        if (edge) {
            model_.rising_edge(in);
            in.clock = true;
            slice_.apply(in);
            design_.run(200);
            check(model_.outputs(in), "after a clock edge");
        }
        return true;
    }

    int applied() const { return applied_; }
    // The result the last applied set settled on, when the model knows it.
    std::optional<uint64_t> last_result() const { return last_result_; }
    int failures() const { return failures_; }

private:
    void check(const slice_model::SliceOutputs& want, const char* when) {
        const std::string diff = slice_.compare(want);
        if (!diff.empty() && ++failures_ <= 5) {
            ADD_FAILURE() << "set " << applied_ << " (" << mode_ << ") " << when << ": " << diff;
        }
    }

    SliceUnderTest slice_;
    PrimCells& design_;
    SliceModel model_;
    LegalityTracker legality_;
    int applied_ = 0;
    int failures_ = 0;
    std::string mode_;
    std::optional<uint64_t> last_result_;
};

// A family: the modes it draws for a variant (`previous`: the result the
// last set settled on, where the model knows it).
using Family = std::function<void(std::mt19937_64&, SliceInputs&, SliceVariant, std::optional<uint64_t> previous)>;

// The first adder input of an arithmetic family: the product where the
// variant multiplies, the concatenated operands where it adds them.
unsigned operand_x(SliceVariant v) { return image::concatenates_operands(v) ? kXJoined : kXProduct; }
unsigned operand_y(SliceVariant v) { return image::concatenates_operands(v) ? kYZero : kYPartner; }

template <size_t N>
unsigned pick(std::mt19937_64& rng, const unsigned (&from)[N]) {
    return from[rng() % N];
}

// Z without feedback from the result.
constexpr unsigned kPlainZ[] = {kZZero, kZCascade, kZThird, kZCascadeShift};

void multiply_add(std::mt19937_64& rng, SliceInputs& in, SliceVariant v, std::optional<uint64_t>) {
    in.operation_mode = op(pick(rng, kPlainZ), operand_y(v), operand_x(v));
    in.alu_mode = kAdd;
}

void joined_add(std::mt19937_64& rng, SliceInputs& in, SliceVariant, std::optional<uint64_t>) {
    const unsigned ys[] = {kYZero, kYThird};
    in.operation_mode = op(pick(rng, kPlainZ), pick(rng, ys), kXJoined);
    in.alu_mode = kAdd;
}

// Accumulation: the result of the last set comes back as the result
// cascade input, whole or shifted right by 17, and the product (or the
// joined operands) and the third operand add to it or are subtracted.
void accumulate(std::mt19937_64& rng, SliceInputs& in, SliceVariant v, std::optional<uint64_t> previous) {
    const unsigned zs[] = {kZCascade, kZCascadeShift};
    const unsigned ys[] = {operand_y(v), kYThird};
    in.operation_mode = op(pick(rng, zs), pick(rng, ys), operand_x(v));
    const uint64_t alus[] = {kAdd, kSubtract};
    in.alu_mode = alus[rng() % 2];
    if (previous) in.result_cascade = *previous;
}

void subtract(std::mt19937_64& rng, SliceInputs& in, SliceVariant v, std::optional<uint64_t>) {
    const unsigned xs[] = {operand_x(v), kXZero};
    const unsigned x = pick(rng, xs);
    const unsigned ys[] = {x == kXProduct ? kYPartner : kYZero, kYThird, kYOnes};
    in.operation_mode = op(pick(rng, kPlainZ), pick(rng, ys), x);
    const uint64_t alus[] = {kSubtract, kNotZPlus, kNotSum};
    in.alu_mode = alus[rng() % 3];
}

// ALU modes 01xx and 11xx: xor and majority, with Z and the result inverted
// or not; Y zero, all '1' or the third operand.
void logic(std::mt19937_64& rng, SliceInputs& in, SliceVariant v, std::optional<uint64_t>) {
    const unsigned xs[] = {operand_x(v), kXZero};
    const unsigned ys[] = {kYZero, kYOnes, kYThird};
    in.operation_mode = op(pick(rng, kPlainZ), pick(rng, ys), pick(rng, xs));
    in.alu_mode = ((rng() & 1) ? 0xC : 0x4) | (rng() & 3);
}

// Every carry-input select, the feedback ones through the result's sign or
// the carry cascade among them; the cascade-carry select only outside a
// multiplication, whose warning would repeat on every set.
void carry_sources(std::mt19937_64& rng, SliceInputs& in, SliceVariant v, std::optional<uint64_t> previous) {
    multiply_add(rng, in, v, previous);
    in.alu_mode = (rng() & 1) ? kAdd : kSubtract;
    do {
        in.carry_input_select = rng() % 8;
    } while (in.carry_input_select == 2 && (in.operation_mode & 15) == 5);
}

// Sums and differences in every segment, for the variants the alternative
// settings split (and whose multiplier the split switches off): the third
// operand, the result cascade input and, where the variant joins them, the
// first and second operands.
void segments(std::mt19937_64& rng, SliceInputs& in, SliceVariant v, std::optional<uint64_t>) {
    const unsigned xs[] = {image::concatenates_operands(v) ? kXJoined : kXZero, kXZero};
    const unsigned ys[] = {kYZero, kYThird};
    in.operation_mode = op(pick(rng, kPlainZ), pick(rng, ys), pick(rng, xs));
    const uint64_t alus[] = {kAdd, kSubtract, kNotZPlus};
    in.alu_mode = alus[rng() % 3];
}

// Any of the families above, for the slices with the alternative settings.
void mixed(std::mt19937_64& rng, SliceInputs& in, SliceVariant v, std::optional<uint64_t> previous) {
    const Family families[] = {multiply_add, accumulate, subtract, logic, carry_sources, segments};
    families[rng() % 6](rng, in, v, previous);
}

struct Run {
    const char* design;
    int index;  // s1 .. s5
    Family family;
    bool feedback;
};

// kSets sets of a family on one slice; a clock edge every fourth set, a
// global set/reset pulse now and then.
void run_family(const Run& r, uint64_t seed) {
    const SliceVariant v = image::kSliceVariants[r.index - 1];
    const image::SliceSettings settings = std::string(r.design) == "prim_cells_alt"
                                              ? prim_test::alternative_settings(v)
                                              : image::slice_settings(v);
    PrimCells design(r.design);
    Bench bench(design, r.index, v, settings);
    std::mt19937_64 rng(seed);
    int tried = 0;
    while (bench.applied() < kSets && bench.failures() == 0 && tried < 4 * kSets) {
        ++tried;
        SliceInputs in = random_inputs(rng);
        r.family(rng, in, v, bench.last_result());
        in.global_set_reset = rng() % 64 == 0;
        bench.step(in, rng() % 4 == 0, r.feedback);
    }
    EXPECT_EQ(bench.applied(), kSets) << "too few sets settle";
}

struct FamilyCase {
    const char* name;
    Run run;
};

std::vector<FamilyCase> family_cases() {
    std::vector<FamilyCase> cases;
    const char* const names[] = {"AddSubFirst", "AddSubSecond", "LaneLow", "LaneHigh", "LaneAdder"};
    for (int index = 1; index <= 5; ++index) {
        const bool adder = image::concatenates_operands(image::kSliceVariants[index - 1]);
        const std::string v = names[index - 1];
        auto add = [&](const std::string& family, const char* design, Family f, bool feedback) {
            static std::vector<std::string> keep;  // names outlive the cases
            keep.push_back(v + "_" + family);
            cases.push_back({keep.back().c_str(), {design, index, f, feedback}});
        };
        if (adder) {
            add("JoinedAdd", "prim_cells", joined_add, false);
        } else {
            add("MultiplyAdd", "prim_cells", multiply_add, false);
        }
        add("Accumulate", "prim_cells", accumulate, false);
        add("Subtract", "prim_cells", subtract, false);
        add("Logic", "prim_cells", logic, false);
        add("CarrySources", "prim_cells", carry_sources, true);
        add("OtherSettings", "prim_cells_alt", mixed, true);
        // The alternative settings split these adders into two or four
        // segments: a carry out of one never reaches the next.
        if (index == 1 || index == 2 || index == 5) add("Segments", "prim_cells_alt", segments, false);
    }
    return cases;
}

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class SliceFamilies : public testing::TestWithParam<FamilyCase> {};

TEST_P(SliceFamilies, AgreeWithTheModel) {
    const FamilyCase& c = GetParam();
    run_family(c.run, std::hash<std::string>{}(c.name));
}

INSTANTIATE_TEST_SUITE_P(Variants, SliceFamilies, testing::ValuesIn(family_cases()),
                         [](const testing::TestParamInfo<FamilyCase>& info) { return std::string(info.param.name); });

// The inversion settings of the ALU mode, carry input, input mode and
// operation mode: each input is xored with its setting before use.
TEST(SliceInversions, InputsAreXoredWithTheirSettings) {
    for (int index : {1, 5}) {
        SCOPED_TRACE(index);
        const SliceVariant v = image::kSliceVariants[index - 1];
        slice_model::SliceSettings settings = prim_test::model_settings(v, image::slice_settings(v));
        settings.alu_mode_inversion = 0b0101;
        settings.carry_input_inversion = true;
        settings.input_mode_inversion = 0b10100;
        settings.operation_mode_inversion = 0b1010101;
        PrimCells design;
        SliceUnderTest slice(design, index);
        slice.set("alu_mode_inversion", prim_test::bits(settings.alu_mode_inversion, 4));
        slice.set("carry_in_inversion", "1");
        slice.set("in_mode_inversion", prim_test::bits(settings.input_mode_inversion, 5));
        slice.set("op_mode_inversion", prim_test::bits(settings.operation_mode_inversion, 7));
        design.run(10);
        // Every inverted input changes after the settings did, so each copy
        // is made with its setting: to the value that inverts to all '0'.
        SliceInputs refresh;
        refresh.alu_mode = settings.alu_mode_inversion;
        refresh.carry = true;
        refresh.input_mode = settings.input_mode_inversion;
        refresh.operation_mode = settings.operation_mode_inversion;
        slice.apply(refresh);
        design.run(10);
        design.run(100100);  // past the mode check's enable
        SliceModel model(settings);
        LegalityTracker legality;
        std::mt19937_64 rng(index);
        int failures = 0;
        for (int set = 0; set < 2000 && failures < 5; ++set) {
            SliceInputs in = random_inputs(rng);
            const Family families[] = {multiply_add, subtract, logic};
            families[rng() % 3](rng, in, v, std::nullopt);
            // The check sees the modes after their inversion; the slice's
            // inputs get them inverted back.
            legality.classify(static_cast<uint32_t>(in.operation_mode), static_cast<uint32_t>(in.carry_input_select),
                              static_cast<uint32_t>(in.alu_mode));
            in.mode_valid = legality.valid();
            in.alu_mode ^= settings.alu_mode_inversion;
            in.operation_mode ^= settings.operation_mode_inversion;
            in.input_mode ^= settings.input_mode_inversion;
            slice.apply(in);
            design.run(200);
            const std::string diff = slice.compare(model.outputs(in));
            if (!diff.empty() && ++failures) ADD_FAILURE() << "set " << set << ": " << diff;
        }
    }
}

}  // namespace
