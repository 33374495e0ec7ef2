// The multiplier lane's exports in each floating-point build, against the
// lists the design's elaboration gives: the processes of the multiplier
// core, the significand multiplier, rounding parent and rounding units, the
// exponent and special-case unit with its detector, the result packing unit
// with its architecture subprogram, and the lane wrapper (fkern_a's lane-1
// numbers; fkern_c's are seven lower, its subprogram two lower); and the
// 129 net update functions of each of the four lanes (the second lane's
// numbers, lane k's those + (k - 2) x 1251; fkern_b's two lower, fkern_c's
// three lower). Lanes 2 to 4 run lane 1's processes: no process is exported
// under their numbers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/common/elf_exports.h"

namespace {

struct Build {
    const char* library;
    int process_shift, subprogram_shift, net_shift;
};
const Build kBuilds[] = {
    {"velta.dir/mD8AF89DA_topH/fkern_a.dll", 0, 0, 0},
    {"velta.dir/mEFAF5939_topH/fkern_b.dll", 0, 0, -2},
    {"velta.dir/m7575ED77_topH/fkern_c.dll", -7, -2, -3},
};

// The lane's processes in fkern_a, by unit.
const int kProcesses[][2] = {
    {5285, 5286},                                       // multiplier core
    {5293, 5293}, {5295, 5296}, {5742, 5742},           // significand multiplier unit
    {6185, 6186},                                       // rounding parent unit
    {6190, 6191}, {6193, 6194}, {6423, 6429}, {6458, 6462}, {6464, 6464},  // rounding unit
    {5759, 5763}, {5765, 5765}, {6055, 6064}, {6093, 6093}, {6122, 6126}, {6141, 6141},
    {6170, 6174}, {6182, 6182},                         // exponent and special-case unit
    {5939, 5940},                                       // exponent-field detector unit
    {6472, 6472}, {6476, 6479}, {6484, 6485},           // result packing unit
    {6558, 6562},                                       // lane wrapper
};

// The second lane's net update functions.
const int kLane2Nets[] = {
    // port store
    4814, 4900, 5123, 5185, 5484, 5489, 5509, 5514, 5519, 5524, 5529, 5534, 5539, 5544, 5552, 5557, 5562, 5573, 5584,
    5673, 5896, 5904, 5909, 5914, 5928, 5933, 5938, 5943, 5948, 5953,
    // port store and wake
    4813, 4899, 5122, 5184, 5483, 5488, 5508, 5513, 5518, 5523, 5528, 5533, 5538, 5543, 5551, 5556, 5561, 5572, 5583,
    5672, 5895, 5903, 5908, 5913, 5927, 5932, 5937, 5942, 5947, 5952,
    // forward
    4767, 4769, 4771, 4773, 4775, 4777, 4782, 4836, 4846, 5131, 5411, 5427, 5428, 5429, 5430, 5436, 5438, 5445, 5481,
    5482, 5506, 5507, 5599, 5600, 5619,
    // wake and forward
    4798, 4823, 4826, 4828, 4863, 5148, 5416, 5417, 5419, 5420, 5431, 5432, 5433, 5434, 5444, 5447, 5448, 5451, 5593,
    5606, 5607, 5609, 5610, 5636,
    // forward to table, range wake
    5435, 4819, 4821, 4827,
    // callback (the last three the slices' clocks)
    4727, 4734, 4768, 4770, 4772, 4774, 4776, 4778, 4780, 4790, 4794, 4796, 4800, 4985, 5270, 5758,
};

std::string execute(int n) { return "execute_" + std::to_string(n); }

TEST(LaneExports, EachBuildUnderItsOwnNumbers) {
    ASSERT_EQ(std::size(kLane2Nets), 129u);
    for (const Build& b : kBuilds) {
        SCOPED_TRACE(b.library);
        const std::set<std::string> exported = velta::test::defined_function_exports(b.library);
        ASSERT_FALSE(exported.empty());
        int processes = 0;
        for (const auto& range : kProcesses) {
            for (int n = range[0]; n <= range[1]; ++n, ++processes) {
                EXPECT_TRUE(exported.count(execute(n + b.process_shift))) << execute(n + b.process_shift);
                for (int lane = 2; lane <= 4; ++lane) {
                    const std::string other = execute(n + (lane - 1) * 1344 + b.process_shift);
                    EXPECT_FALSE(exported.count(other)) << other << " is exported for lane " << lane;
                }
            }
        }
        EXPECT_EQ(processes, 68);
        const std::string text = "calder_v7_0_a_972106d2_2ad649cb_sub_" + std::to_string(939 + b.subprogram_shift);
        EXPECT_TRUE(exported.count(text)) << text;
        for (int lane = 1; lane <= 4; ++lane) {
            for (int n : kLane2Nets) {
                const std::string name = "transaction_" + std::to_string(n + (lane - 2) * 1251 + b.net_shift);
                EXPECT_TRUE(exported.count(name)) << name << " (lane " << lane << ")";
            }
        }
    }
}

}  // namespace
