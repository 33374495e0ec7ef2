// The literal-pool constants of the small floating-point latency package:
// each lookup's fill constant and its two keys (values and reasons:
// fp_latency_values.h, docs/ip-packages.md).
#include "ip_packages/description.h"
#include "ip_packages/fp_latency_values.h"

namespace velta::ip {
namespace {

// A stage name followed by the fill, 25 characters.
design::Bytes key(const char* name) {
    design::Bytes b(fp_latency::kKeyLength, static_cast<uint8_t>(fp_latency::kKeyFill));
    for (uint32_t i = 0; name[i]; ++i) b[i] = static_cast<uint8_t>(name[i]);
    return b;
}

}  // namespace

void describe_fp_latency(design::Design& d) {
    for (const char* lookup : {"first", "second", "third"}) {
        const std::string prefix = std::string("fp_latency_") + lookup;
        d.literal(prefix + "_fill", key(""));
        d.literal(prefix + "_k1", key(fp_latency::kKey1Name));
        d.literal(prefix + "_k2", key(fp_latency::kKey2Name));
    }
}

}  // namespace velta::ip
