// The propagation target tables of the four lanes in one floating-point
// build (built once per build, against that build's layout): each lane's
// counterpart of fkern_a's lane-1 net 4184 forwards a change to a table of
// two port nets, its counterparts of 4268 and 4272 in this order. The table
// is a constant in the library's data: the two record offsets as adjacent
// 32-bit words.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "layout.h"

namespace {

std::vector<uint8_t> file_bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool holds_table(const std::vector<uint8_t>& library, uint32_t first, uint32_t second) {
    uint8_t table[8];
    std::memcpy(table, &first, 4);
    std::memcpy(table + 4, &second, 4);
    for (size_t k = 0; k + 8 <= library.size(); k += 4) {
        if (std::memcmp(library.data() + k, table, 8) == 0) return true;
    }
    return false;
}

TEST(LaneTables, EachLaneForwardsToItsTwoPortNets) {
    const std::vector<uint8_t> library = file_bytes(FP_LANE_LIBRARY);
    ASSERT_FALSE(library.empty()) << FP_LANE_LIBRARY;
    namespace P = layout::port_nets;
    const uint32_t tables[4][2] = {{P::lane1_n4268::record, P::lane1_n4272::record},
                                   {P::lane2_n4268::record, P::lane2_n4272::record},
                                   {P::lane3_n4268::record, P::lane3_n4272::record},
                                   {P::lane4_n4268::record, P::lane4_n4272::record}};
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_TRUE(holds_table(library, tables[lane][0], tables[lane][1])) << "lane " << lane + 1;
    }
}

}  // namespace
