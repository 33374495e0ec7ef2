// The IP package subprograms that run at simulation time: the integer
// minimum, the operation code and the run-time helpers called through their
// frames in the loaded fkern_a on its described image, and the three
// streaming-channel procedures as concurrent procedure calls in the test
// design ip_channels (a host force, the delta cycle that applies it and the
// calls it wakes).
#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "bench/emulation.h"
#include "bench/timing.h"
#include "ip_packages/fp_config.h"
#include "ip_packages/fp_runtime.h"
#include "tests/common/snapshot_image.h"

namespace {

using namespace velta;
using namespace velta::ip;

std::vector<uint8_t> g_image;
void* g_library = nullptr;

template <class Fn>
Fn symbol(const char* name) {
    void* p = dlsym(g_library, name);
    if (!p) bench::die(name, "not exported by fkern_a");
    return reinterpret_cast<Fn>(p);
}

uint8_t* area(uint32_t offset) { return g_image.data() + offset; }

void open_fkern_a() {
    g_library = dlopen("velta.dir/mD8AF89DA_topH/fkern_a.dll", RTLD_NOW | RTLD_LOCAL);
    if (!g_library) bench::die("fkern_a", dlerror());
    g_image = velta::test::subprogram_image("mD8AF89DA_topH");
    if (g_image.size() != layout::kImageSize) bench::die("fkern_a", "its design image is missing");
}

using IntFn = int32_t (*)(void*, void*, uint8_t*);
using ByteFn = uint8_t (*)(void*, void*, uint8_t*);
using ArrayFn = void* (*)(void*, void*, uint8_t*);

// The slice wrappers' register level: minimum(a, b).
void minimum(uint64_t n) {
    auto fn = symbol<IntFn>("calder_v7_0_p_12fa1c54_sub_106");
    IntegersFrame<2> f{};
    volatile int32_t sink = 0;
    const double ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                f.p[0] = static_cast<int32_t>(i & 7);
                f.p[1] = 4;
                sink = fn(g_image.data(), area(layout::packages::fp_config), frame_bytes(f));
            }
        },
        n);
    (void)sink;
    bench::report("integer minimum", ns, "call");
}

// The lanes' operation code: flag 3 of 18, the vector popped after use.
void operation_code(uint64_t n) {
    auto fn = symbol<ArrayFn>("calder_v7_0_p_12fa1c54_sub_110");
    fp_config::OpcodeFrame f{};
    f.flags[2] = 1;
    const double ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                fn(g_image.data(), area(layout::packages::fp_config), frame_bytes(f));
                qel_dpop(3);
            }
        },
        n);
    bench::report("operation code (flag 3), result popped", ns, "call");
}

// The widest zero detector of the cores: 13 elements.
void nor13(uint64_t n) {
    auto fn = symbol<ByteFn>("calder_v7_0_p_734c196d_sub_251");
    uint8_t v[13];
    memset(v, SL_0, sizeof v);
    fp_runtime::NorFrame f{};
    f.arg = {v, {12, 0, 13, -1}};
    volatile uint8_t sink = 0;
    const double ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                v[i % 13] = (i & 64) ? SL_1 : SL_0;
                sink = fn(g_image.data(), area(layout::packages::fp_runtime), frame_bytes(f));
            }
        },
        n);
    (void)sink;
    bench::report("NOR reduction of 13 elements", ns, "call");
}

// The alignment unit's widening of 24 elements to 39, the result popped.
void top_resize(uint64_t n) {
    auto fn = symbol<ArrayFn>("calder_v7_0_p_734c196d_sub_250");
    uint8_t v[24];
    memset(v, SL_1, sizeof v);
    fp_runtime::TopResizeFrame f{};
    const double ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                f.arg = {v, {23, 0, 24, -1}};
                f.w = 39;
                fn(g_image.data(), area(layout::packages::fp_runtime), frame_bytes(f));
                qel_dpop(39);
            }
        },
        n);
    bench::report("top-end resize 24 -> 39, result popped", ns, "call");
}

// The lanes' rounding decision.
void rounding_bit(uint64_t n) {
    auto fn = symbol<ByteFn>("calder_v7_0_p_734c196d_sub_254");
    uint8_t v[3] = {SL_1, SL_0, SL_1};
    fp_runtime::BitFrame f{};
    volatile uint8_t sink = 0;
    const double ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                f.e = (i & 1) ? SL_1 : SL_0;
                f.x = SL_0;
                f.v.data = v;
                sink = fn(g_image.data(), area(layout::packages::fp_runtime), frame_bytes(f));
            }
        },
        n);
    (void)sink;
    bench::report("rounding bit function", ns, "call");
}

// A force of one input of ip_channels and the delta cycles it takes: the
// calls that read it run, and their outputs settle.
void channel_calls(const char* what, const char* port, const char* first, const char* second, uint64_t n) {
    bench::Session s("ip_channels");
    s.run(0);
    const double ns = bench::ns_per_op(
        [&](uint64_t k) {
            for (uint64_t i = 0; i < k; ++i) {
                s.force(port, i & 1 ? second : first);
                s.run(0);
            }
        },
        n);
    bench::report(what, ns, "op");
}

}  // namespace

int main(int argc, char** argv) {
    bench::warn_if_emulated();
    const uint64_t n = bench::count_arg(argc, argv, 1000000);
    open_fkern_a();
    minimum(n);
    operation_code(n);
    nor13(n);
    top_resize(n);
    rounding_bit(n);
    const uint64_t forces = n / 5;
    channel_calls("force hs_en: four handshake calls run", "hs_en", "0", "1", forces);
    channel_calls("force d32: one pack call (32 elements) runs", "d32", std::string(32, '0').c_str(),
                  std::string(32, '1').c_str(), forces);
    channel_calls("force uin32: two unpack calls (32 and 64 elements) run", "uin32", std::string(32, '0').c_str(),
                  std::string(32, '1').c_str(), forces);
    return 0;
}
