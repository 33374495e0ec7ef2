// The root clock's update function of a floating-point build (built three
// times, FKERN_BUILD_<A, B or C> naming the build), on the recording
// stand-ins: a change wakes its readers in this order, given by the numbers
// of their process bodies: the two table ROMs' read registers, the table
// kernel's seven registers, each add/subtract core's clock copy and operand
// register, the controller's registers, the stream stage's flag register.
// The snapshot's own files say which process object runs which body.
#include <map>
#include <string>

#include "layout.h"
#include "tests/common/snapshot_edit.h"
#include "tests/support/recording_fixtures.h"

namespace {

constexpr char kLibrary[] = FKERN_BUILD_LIBRARY;
constexpr char kFunction[] = FKERN_BUILD_CLOCK;
using ClockNet = recording::ClockNetFixture<kLibrary, kFunction>;

std::vector<int> readers_by_number() {
    std::vector<int> n;
    auto range = [&](int first, int last) {
        for (int k = first; k <= last; ++k) n.push_back(k);
    };
#if defined(FKERN_BUILD_A)
    n = {95, 100};
    range(670, 676);
    n.insert(n.end(), {3108, 3117, 5211, 5218});
    range(10595, 10609);
    n.push_back(10705);
#elif defined(FKERN_BUILD_B)
    n = {95, 100};
    range(670, 676);
    n.insert(n.end(), {3106, 3113, 5209, 5218});
    range(10595, 10607);
    n.push_back(10699);
#else
    n = {93, 98};
    range(667, 673);
    n.insert(n.end(), {3103, 3110, 5204, 5211});
    range(10588, 10597);
    n.push_back(10647);
#endif
    return n;
}

// The image offset of the process object bound to each process body.
std::map<std::string, uint32_t> process_objects() {
    using namespace velta::test;
    const std::string folder = std::string(FKERN_BUILD_SNAPSHOT) + "/";
    const Bytes mem = read_bytes(folder + "velta.mem"), reloc = read_bytes(folder + "velta.reloc");
    const MemTables m = mem_tables(mem);
    const RelocTables r = reloc_tables(reloc);
    std::map<std::string, uint32_t> objects;
    for (uint32_t i = 0; i < r.h.binding_count; ++i) {
        const auto b = get_at<velta::image_format::Binding>(reloc, r.binding(i));
        if (b.kind != 1) continue;
        const auto p = get_at<velta::image_format::ProcessEntry>(mem, m.process(b.index));
        objects[string_at(reloc, r.strings, b.name)] = p.object;
    }
    return objects;
}

TEST_F(ClockNet, ChangeWakesTheReadersInOrder) {
    const auto objects = process_objects();
    ASSERT_FALSE(objects.empty());
    std::vector<uint32_t> readers;
    for (int n : readers_by_number()) {
        const auto at = objects.find("execute_" + std::to_string(n));
        ASSERT_NE(at, objects.end()) << "execute_" << n;
        readers.push_back(at->second);
    }
    expect_changes_wake(readers);
}

TEST_F(ClockNet, RepeatedValueOnlyCloses) { expect_repeats_only_close(); }

}  // namespace
