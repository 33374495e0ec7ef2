// The fake image and the frames the subprogram tests share (see subprogram_harness.h).
#include "tests/ieee_subprograms/subprogram_harness.h"

#include "frame/ieee/frames.h"

namespace velta::ieee::test {

uint8_t* test_image() {
    static std::vector<uint8_t> image = pool_image<TestPool>(PoolFlavour::Fkern);
    return image.data();
}

Outcome call_integer_pair(const IntFn& fn, int32_t left, int32_t right) {
    auto f = blank_frame<IntegerPairFrame>();
    f.left = left;
    f.right = right;
    return call_integer(fn, bytes(f));
}

}  // namespace velta::ieee::test
