// Calls of the kernel's ieee package operators through the frame convention
// (see operator_harness.h).
#include "tests/ieee_operators/operator_harness.h"

#include <cstring>

namespace velta::test {
namespace {

// The image base and package area are passed on but not used by the operators.
uint8_t g_image[16];
uint8_t g_package[16];

}  // namespace

Frame::Frame() { memset(bytes_, kMarker, sizeof bytes_); }

Frame& Frame::array(uint32_t offset, const Vec& v) {
    data_.push_back(v);
    ArrayRef ref = data_.back().ref();
    memcpy(bytes_ + offset, &ref, sizeof ref);
    return *this;
}

Frame& Frame::integer(uint32_t offset, int32_t v) {
    memcpy(bytes_ + offset, &v, sizeof v);
    return *this;
}

Frame& Frame::byte(uint32_t offset, uint8_t v) {
    bytes_[offset] = v;
    return *this;
}

Frame& Frame::real(uint32_t offset, double v) {
    memcpy(bytes_ + offset, &v, sizeof v);
    return *this;
}

Outcome call(ArrayOp op, Frame& frame) {
    return call_array([&](uint8_t* f) { return op(g_image, g_package, f); }, frame.bytes());
}

Outcome call(BoolOp op, Frame& frame) {
    return call_boolean([&](uint8_t* f) { return op(g_image, g_package, f); }, frame.bytes());
}

Outcome call(IntOp op, Frame& frame) {
    return call_integer([&](uint8_t* f) { return op(g_image, g_package, f); }, frame.bytes());
}

Outcome call(RealOp op, Frame& frame) {
    return call_real([&](uint8_t* f) { return op(g_image, g_package, f); }, frame.bytes());
}

}  // namespace velta::test
