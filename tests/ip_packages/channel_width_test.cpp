// The channel width function of the configuration package in the built
// library: the sum of the widths whose flags are not 0. (The three channel
// procedures run as concurrent procedure calls in tests/ip_channels.)
#include <gtest/gtest.h>

#include "ip_packages/channels.h"
#include "tests/ip_packages/harness.h"

namespace velta::ip::test {
namespace {

const Sub kChannelWidth{kFpConfig, 221, 219};

TEST(ChannelWidth, SumOfTheSelectedWidths) {
    struct Case {
        int32_t flag[4];
        int32_t width[4];
        int32_t want;
    };
    const Case kCases[] = {
        {{0, 0, 0, 0}, {8, 16, 32, 64}, 0},  {{1, 0, 0, 0}, {8, 16, 32, 64}, 8},
        {{0, 1, 0, 1}, {8, 16, 32, 64}, 80}, {{1, 1, 1, 1}, {8, 16, 32, 64}, 120},
        {{2, -1, 0, 0}, {8, 16, 32, 64}, 24}, {{1, 0, 1, 0}, {-3, 5, 7, 9}, 4},
    };
    for (const Case& c : kCases) {
        auto f = frame_of<channels::ChannelWidthFrame>();
        for (int k = 0; k < 4; ++k) f.flag[k] = c.flag[k], f.width[k] = c.width[k];
        Outcome out = call_integer(kChannelWidth, layout::packages::fp_config, f);
        EXPECT_EQ(out.value, std::to_string(c.want));
        EXPECT_EQ(trouble(out), "");
    }
}

}  // namespace
}  // namespace velta::ip::test
