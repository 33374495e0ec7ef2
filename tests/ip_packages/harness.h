// Calls of the IP configuration packages' exports in a built floating-point
// library, the way generated code makes them: the library loaded with
// dlopen, the design image read from its velta.mem (the type-table word set
// to the kernel's table, as the loader does), a frame record with the
// parameters at their offsets, the callee's package area from the build's
// layout header, and every call run under the kernel's guard with its
// reports collected and both stacks checked (tests/common/frame_call.h).
//
// Each test source is compiled once per floating-point build (fkern_a,
// fkern_b, fkern_c) against that build's generated layout.h, with
// VELTA_FKERN_VARIANT and VELTA_TEST_DELIVERABLE / VELTA_TEST_SNAPSHOT set.
// A subprogram is named by its package prefix and its numbers in fkern_a /
// fkern_b and in fkern_c, as the package tables give them:
//
//   const Sub kGeneration{kBasicIp, 47, 46};
//   auto f = frame_of<velta::ip::FamilyFrame>();
//   Family fam("rovalta");
//   f.family = fam.ref();
//   Outcome out = call_integer(kGeneration, layout::packages::basic_ip, f);
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "frame/fkern_variant.h"
#include "frame/records.h"
#include "ip_packages/common.h"
#include "layout.h"
#include "tests/common/frame_call.h"

namespace velta::ip::test {

using velta::test::blank_frame;
using velta::test::bytes;
using velta::test::downto;
using velta::test::Outcome;
using velta::test::raw_vec;
using velta::test::Report;
using velta::test::upto;
using velta::test::Vec;
using velta::test::vec;

// Package prefixes.
inline constexpr char kBasicIp[] = "corvo_utils_v3_0_p_426cd889_sub_";
inline constexpr char kMultGen[] = "brannock_v12_0_p_7e864581_sub_";
inline constexpr char kFpConfig[] = "calder_v7_0_p_12fa1c54_sub_";
inline constexpr char kFpLatency[] = "calder_v7_0_p_6f1d3dd8_sub_";
inline constexpr char kFpRuntime[] = "calder_v7_0_p_734c196d_sub_";
inline constexpr char kBusUtil[] = "fennick_v2_0_p_4f3a5aaa_sub_";

// One package subprogram: its prefix and its numbers in fkern_a and fkern_b
// (ab) and in fkern_c (c).
struct Sub {
    const char* prefix;
    int ab;
    int c;
    // Its export name in this build.
    std::string name() const;
};

const char* deliverable();
const char* library_path();  // velta.dir/<snapshot>/<deliverable>.dll

// The described image of this build, loaded once, and an address in it.
uint8_t* image();
inline uint8_t* at(uint32_t offset) { return image() + offset; }

// The export's address in the loaded library (nullptr when it is missing).
void* address(const std::string& name);

// A blank frame record (every byte a marker) of type F.
template <class F>
F frame_of() {
    return blank_frame<F>();
}

// A string argument: its characters and the range (1 to n), or another range.
struct Str {
    std::vector<uint8_t> bytes;
    Range range;
    explicit Str(const std::string& s);
    Str(const std::string& s, int32_t left, bool ascending);
    ArrayRef ref() { return {bytes.data(), range}; }
};

using Function = void* (*)(void*, void*, uint8_t*);
using IntFunction = int32_t (*)(void*, void*, uint8_t*);
using ByteFunction = uint8_t (*)(void*, void*, uint8_t*);

// Calls of `s` with the package area at image offset `package` and the
// frame f; the results as Outcome::value: an INTEGER in decimal, a BOOLEAN
// "true"/"false", a std_ulogic character, an array "<left> <right> <length>
// <to|downto> <elements>", a record its bytes (Outcome::record).
Outcome call_integer(const Sub& s, uint32_t package, uint8_t* frame);
Outcome call_boolean(const Sub& s, uint32_t package, uint8_t* frame);
Outcome call_ulogic(const Sub& s, uint32_t package, uint8_t* frame);
Outcome call_array(const Sub& s, uint32_t package, uint8_t* frame,
                   velta::test::Element element = velta::test::Element::Ulogic);
Outcome call_string(const Sub& s, uint32_t package, uint8_t* frame);  // elements as characters
Outcome call_record(const Sub& s, uint32_t package, uint8_t* frame, uint32_t size);

template <class F>
Outcome call_integer(const Sub& s, uint32_t package, F& f) {
    return call_integer(s, package, bytes(f));
}
template <class F>
Outcome call_boolean(const Sub& s, uint32_t package, F& f) {
    return call_boolean(s, package, bytes(f));
}
template <class F>
Outcome call_ulogic(const Sub& s, uint32_t package, F& f) {
    return call_ulogic(s, package, bytes(f));
}
template <class F>
Outcome call_array(const Sub& s, uint32_t package, F& f,
                   velta::test::Element element = velta::test::Element::Ulogic) {
    return call_array(s, package, bytes(f), element);
}
template <class F>
Outcome call_string(const Sub& s, uint32_t package, F& f) {
    return call_string(s, package, bytes(f));
}
template <class F>
Outcome call_record(const Sub& s, uint32_t package, F& f, uint32_t size) {
    return call_record(s, package, bytes(f), size);
}

// A call of a function of N integer parameters (IntegersFrame<N> of
// ip_packages/common.h) with the package area at `package`.
template <uint32_t N>
Outcome call_integers(const Sub& s, uint32_t package, std::initializer_list<int32_t> args, bool boolean = false) {
    auto f = frame_of<velta::ip::IntegersFrame<N>>();
    uint32_t i = 0;
    for (int32_t a : args) f.p[i++] = a;
    return boolean ? call_boolean(s, package, f) : call_integer(s, package, f);
}

// A record result read back as T.
template <class T>
T record_of(const Outcome& out) {
    T t{};
    if (out.record.size() == sizeof t) memcpy(static_cast<void*>(&t), out.record.data(), sizeof t);
    return t;
}

// What a call gave besides its value, for EXPECT_EQ against "": a fatal
// stop, an unbalanced stack, reports other than `severities` (one entry per
// report, in order) or report texts of other lengths than `lengths` (when
// given).
std::string trouble(const Outcome& out, const std::vector<int>& severities = {},
                    const std::vector<size_t>& lengths = {});

}  // namespace velta::ip::test
