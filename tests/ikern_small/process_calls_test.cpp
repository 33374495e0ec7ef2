// The kernel operations that processes of the built ikern_small library call,
// in order and with their arguments: the processes run on a design image of
// the snapshot's size whose slots this test fills, and the operations they
// call are the recording stand-ins of tests/support/recording_kernel.h.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frame/records.h"
#include "layout.h"
#include "tests/support/recording_fixtures.h"

using velta::Range;
using recording::at;
using recording::downto;
using recording::g_image;
using recording::g_trace;
using recording::name;
using recording::place;

namespace {

constexpr char kLibrary[] = "velta.dir/mA06321D5_topH/ikern_small.dll";
using ProcessCalls = recording::ProcessFixture<kLibrary>;

// The packing process joins the two fields with the kernel's concatenation,
// checks the joined length against packed_bus and assigns the whole bus.
TEST_F(ProcessCalls, PackingJoinsChecksAndAssignsTheBus) {
    namespace R = layout::units::root;
    const uint32_t record = layout::instances::root::record;
    uint8_t* field0 = place(record, R::slot::field_in_0, downto(32));
    uint8_t* field1 = place(record, R::slot::field_in_1, downto(32));
    place(record, R::slot::packed_bus, downto(64));
    for (int i = 0; i < 32; ++i) {
        field0[i] = static_cast<uint8_t>(i % 9);  // metavalues too
        field1[i] = static_cast<uint8_t>(8 - i % 9);
    }

    run("execute_116", record);

    const std::vector<std::string> expected = {
        "concat types+0x10c0 types+0x10cc 1 a " + name(field0) + " {31,0,32,-1} a " + name(field1) +
            " {31,0,32,-1} e",
        "compare_size {63,0,64,-1} {0,63,64,1} 1",
        "assign " + at(record + R::slot::packed_bus) + " " + at(record + R::buffer::pack::packed_bus) + " 64",
    };
    EXPECT_EQ(g_trace, expected);
    const uint8_t* sent = g_image.data() + record + R::buffer::pack::packed_bus + 0x10;
    EXPECT_EQ(std::memcmp(sent, field0, 32), 0);
    EXPECT_EQ(std::memcmp(sent + 32, field1, 32), 0);
}

// The product b_x * ('0' & kb): the concatenation with kb and its range from
// the data area, the signed multiply and the unsigned resize to 47 with their
// frame places, the length check, the whole assignment of pb, and both
// results released, the resize result first.
TEST_F(ProcessCalls, ProductByTheZeroExtendedConstant) {
    namespace K = layout::units::kernel;
    const uint32_t record = layout::instances::kernel::record;
    uint8_t* b_x = place(record, K::slot::b_x, downto(32));
    place(record, K::slot::pb, downto(47));
    const Range kb_range{14, 0, 15, -1};
    std::memcpy(g_image.data() + record + K::field::kb_range, &kb_range, sizeof kb_range);

    run("execute_95", record);

    const std::string numeric = at(layout::packages::ieee_numeric_std);
    const std::vector<std::string> expected = {
        "concat types+0x10c0 types+0x10cc 1 c 2 a " + at(layout::literals::k95_kb) + " {14,0,15,-1} e",
        "signed_multiply " + numeric + " " + name(b_x) + " {31,0,32,-1} concat {0,15,16,1}",
        "unsigned_resize " + numeric + " product {47,0,48,-1} 47",
        "compare_size {46,0,47,-1} {46,0,47,-1} 1",
        "assign " + at(record + K::slot::pb) + " " + at(record + K::buffer::execute_95::pb) + " 47",
        "dpop 47",
        "dpop 48",
    };
    EXPECT_EQ(g_trace, expected);
}

}  // namespace
