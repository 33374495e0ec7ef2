// The kernel operations that the processes of the built ikern_shift library
// with concatenation-built operands call, in order and with their arguments:
// the processes run on a design image of the snapshot's size whose slots this
// test fills, and the operations they call are the recording stand-ins of
// tests/support/recording_kernel.h. The concatenations belong to the kernel:
// nothing releases them.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frame/records.h"
#include "layout.h"
#include "tests/support/recording_fixtures.h"

using recording::at;
using recording::downto;
using recording::g_trace;
using recording::name;
using recording::place;
using velta::Range;

namespace {

constexpr char kLibrary[] = "velta.dir/m6F7E973C_topH/ikern_shift.dll";

class IkernShiftProcessCalls : public recording::ProcessFixture<kLibrary> {
protected:
    const std::string numeric_ = at(layout::packages::ieee_numeric_std);
    const std::string types_ = "types+0x10c0 types+0x10cc 1";
};

// The shift: s is the natural '0' & K31, K31 a 31-element constant with the
// range (30 downto 0); a_eff is shifted left by it and a_sh assigned whole.
TEST_F(IkernShiftProcessCalls, ShiftByTheZeroExtendedCount) {
    namespace K = layout::units::kernel;
    const uint32_t record = layout::instances::kernel::record;
    uint8_t* a_eff = place(record, K::slot::a_eff, downto(32));
    place(record, K::slot::a_sh, downto(32));
    recording::g_natural = 3;

    run("execute_107", record);

    const std::vector<std::string> expected = {
        "concat " + types_ + " c 2 a " + at(layout::literals::k107_k31) + " {30,0,31,-1} e",
        "unsigned_to_integer " + numeric_ + " concat {0,31,32,1}",
        "unsigned_shift_left " + numeric_ + " " + name(a_eff) + " {31,0,32,-1} 3",
        "compare_size {31,0,32,-1} {31,0,32,-1} 1",
        "assign " + at(record + K::slot::a_sh) + " " + at(record + K::buffer::execute_107::a_sh) + " 32",
        "dpop 32",
    };
    EXPECT_EQ(g_trace, expected);
}

// w_x * ('0' & kw), resized to 65 elements whatever kw's length: the range
// of kw comes from the kernel unit's data area.
TEST_F(IkernShiftProcessCalls, ProductOfWIsResizedTo65) {
    namespace K = layout::units::kernel;
    const uint32_t record = layout::instances::kernel::record;
    for (int32_t kw_length : {31, 20, 40}) {
        SCOPED_TRACE("kw of " + std::to_string(kw_length) + " elements");
        recording::clear();
        uint8_t* w_x = place(record, K::slot::w_x, downto(34));
        place(record, K::slot::pw, downto(65));
        const Range kw_range = downto(kw_length);
        std::memcpy(recording::g_image.data() + record + K::field::kw_range, &kw_range, sizeof kw_range);

        run("execute_111", record);

        const int32_t product = 34 + kw_length + 1;
        const std::vector<std::string> expected = {
            "concat " + types_ + " c 2 a " + at(layout::literals::k111_kw) + " " + recording::text(kw_range) + " e",
            "signed_multiply " + numeric_ + " " + name(w_x) + " {33,0,34,-1} concat " +
                recording::text(Range{0, kw_length, kw_length + 1, 1}),
            "unsigned_resize " + numeric_ + " product " + recording::text(downto(product)) + " 65",
            "compare_size {64,0,65,-1} {64,0,65,-1} 1",
            "assign " + at(record + K::slot::pw) + " " + at(record + K::buffer::execute_111::pw) + " 65",
            "dpop 65",
            "dpop " + std::to_string(product),
        };
        EXPECT_EQ(g_trace, expected);
    }
}

// The multiplier unit's product: a_r * ('0' & b_r), the 63-element product
// cut to 61 elements.
TEST_F(IkernShiftProcessCalls, MultiplierProductOfTheZeroExtendedRegister) {
    namespace M = layout::units::multiplier;
    const uint32_t record = layout::instances::mul::record;
    uint8_t* a_r = place(record, M::slot::a_r, downto(33));
    uint8_t* b_r = place(record, M::slot::b_r, downto(29));
    place(record, M::slot::prod, downto(61));

    run("execute_40", record);

    const std::vector<std::string> expected = {
        "concat " + types_ + " c 2 a " + name(b_r) + " {28,0,29,-1} e",
        "signed_multiply " + numeric_ + " " + name(a_r) + " {32,0,33,-1} concat {0,29,30,1}",
        "unsigned_resize " + numeric_ + " product {62,0,63,-1} 61",
        "compare_size {60,0,61,-1} {60,0,61,-1} 1",
        "assign " + at(record + M::slot::prod) + " " + at(record + M::buffer::execute_40::prod) + " 61",
        "dpop 61",
        "dpop 63",
    };
    EXPECT_EQ(g_trace, expected);
}

}  // namespace
