// The loaded library, its image and the calls (see harness.h).
#include "tests/ip_packages/harness.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "tests/common/snapshot_image.h"

namespace velta::ip::test {
namespace {

// The library handle from dlopen and a private copy of the design image; image() and every at()
// point into this vector.
struct Loaded {
    void* library = nullptr;
    std::vector<uint8_t> image;
};

// The library and image of this build, loaded on first use. A build whose
// files are missing cannot be tested at all: the run stops with the reason.
Loaded& loaded() {
    // A function-local static, so the load runs once, on the first call of any harness function,
    // and later calls reuse it.
    static Loaded l = [] {
        Loaded x;
        // RTLD_NOW resolves every symbol at load, so a library with unresolved dependencies stops
        // the run here rather than mid-test.
        x.library = dlopen(library_path(), RTLD_NOW | RTLD_LOCAL);
        if (!x.library) {
            fprintf(stderr, "cannot load %s: %s\n", library_path(), dlerror());
            abort();
        }
        x.image = velta::test::subprogram_image(VELTA_TEST_SNAPSHOT);
        // Every package and literal offset comes from layout.h, so an image of another size would
        // make at() read the wrong bytes.
        if (x.image.size() != layout::kImageSize) {
            fprintf(stderr, "the design image of %s is missing or not the size its layout gives\n", deliverable());
            abort();
        }
        return x;
    }();
    return l;
}

template <class Fn>
Fn function(const Sub& s) {
    // The export name depends on the build variant, so the same Sub resolves to different symbols
    // in fkern_c and the other builds.
    void* p = address(s.name());
    if (!p) {
        fprintf(stderr, "%s does not export %s\n", deliverable(), s.name().c_str());
        abort();
    }
    return reinterpret_cast<Fn>(p);
}

}  // namespace

// The chosen number is appended in decimal to the package prefix.
std::string Sub::name() const { return prefix + std::to_string(fkern::kVariant == fkern::Variant::C ? c : ab); }

const char* deliverable() { return VELTA_TEST_DELIVERABLE; }

const char* library_path() {
    // Static, so the pointer returned by c_str stays valid after the function returns.
    static const std::string path = std::string("velta.dir/") + VELTA_TEST_SNAPSHOT + "/" + deliverable() + ".dll";
    return path.c_str();
}

uint8_t* image() { return loaded().image.data(); }

void* address(const std::string& name) { return dlsym(loaded().library, name.c_str()); }

Str::Str(const std::string& s) : Str(s, 1, true) {}

// The range covers only the n characters, not the marker; "abc" ascending from 1 gives 1 to 3,
// descending from 1 gives 1 downto -1, both of length 3.
Str::Str(const std::string& s, int32_t left, bool ascending) {
    bytes.assign(s.begin(), s.end());
    bytes.push_back(velta::test::kMarker);  // a valid data pointer for an empty string
    const int32_t n = static_cast<int32_t>(s.size());
    range = ascending ? Range{left, left + n - 1, n, 1} : Range{left, left - n + 1, n, -1};
}

Outcome call_integer(const Sub& s, uint32_t package, uint8_t* frame) {
    auto fn = function<IntFunction>(s);
    // The callee gets the image base, its package area and the frame; wrapping it lets
    // velta::test::call_integer run it under its guard and collect the outcome.
    return velta::test::call_integer([&](uint8_t* f) { return fn(image(), at(package), f); }, frame);
}

Outcome call_boolean(const Sub& s, uint32_t package, uint8_t* frame) {
    auto fn = function<ByteFunction>(s);
    return velta::test::call_boolean([&](uint8_t* f) { return fn(image(), at(package), f); }, frame);
}

Outcome call_ulogic(const Sub& s, uint32_t package, uint8_t* frame) {
    auto fn = function<ByteFunction>(s);
    return velta::test::call_ulogic([&](uint8_t* f) { return fn(image(), at(package), f); }, frame);
}

Outcome call_array(const Sub& s, uint32_t package, uint8_t* frame, velta::test::Element element) {
    auto fn = function<Function>(s);
    return velta::test::call_array([&](uint8_t* f) { return fn(image(), at(package), f); }, frame, element);
}

Outcome call_string(const Sub& s, uint32_t package, uint8_t* frame) {
    auto fn = function<Function>(s);
    // A string is an array call whose elements are read as characters.
    return velta::test::call_array([&](uint8_t* f) { return fn(image(), at(package), f); }, frame,
                                   velta::test::Element::Character);
}

Outcome call_record(const Sub& s, uint32_t package, uint8_t* frame, uint32_t size) {
    auto fn = function<Function>(s);
    return velta::test::call_record([&](uint8_t* f) { return fn(image(), at(package), f); }, frame, size);
}

// Builds a message of everything that differs, so "" means the call matched; a fatal stop is
// returned alone with its message.
std::string trouble(const Outcome& out, const std::vector<int>& severities, const std::vector<size_t>& lengths) {
    if (out.fatal) return "stopped: " + out.fatal_message;
    std::string error = out.stack_error;
    std::vector<int> got;
    for (const Report& r : out.reports) got.push_back(r.severity);
    // Severities must match as an exact ordered list; a missing, extra or reordered report fails.
    if (got != severities) {
        error += "reports of severities";
        for (int s : got) error += " " + std::to_string(s);
        error += " (";
        for (const Report& r : out.reports) error += "\"" + r.text + "\" ";
        error += "); ";
    } else if (!lengths.empty()) {
        for (size_t i = 0; i < out.reports.size() && i < lengths.size(); ++i) {
            if (out.reports[i].text.size() != lengths[i]) {
                error += "report " + std::to_string(i) + " has " + std::to_string(out.reports[i].text.size()) +
                         " characters, not " + std::to_string(lengths[i]) + "; ";
            }
        }
    }
    return error;
}

}  // namespace velta::ip::test
