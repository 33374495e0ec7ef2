#include "int_kernels/common/unit_description.h"

namespace velta::ik {

using design::Bytes;

Bytes bits(int64_t value, int32_t width) {
    std::string s;
    for (int32_t i = width - 1; i >= 0; --i) s += ((value >> i) & 1) ? '1' : '0';
    return design::sl(s);
}

Bytes downto_range(int32_t width) {
    Bytes b;
    for (int32_t w : {width - 1, 0, width, -1}) {
        Bytes word = design::int_bytes(w);
        b.insert(b.end(), word.begin(), word.end());
    }
    return b;
}

void declare_signals(design::Unit& u, std::initializer_list<SignalRow> rows) {
    using design::Type;
    for (const SignalRow& s : rows) {
        switch (s.kind) {
        case SignalRow::StdLogic: u.signal(s.name, Type::std_logic()); break;
        case SignalRow::Boolean: u.signal(s.name, Type::boolean()); break;
        case SignalRow::Vector: u.signal(s.name, Type::downto(s.width - 1, 0)); break;
        }
    }
}

Bytes one_hot(uint32_t n, uint32_t k) {
    if (k < 1 || k > n) throw design::DescriptionError("one_hot: state " + std::to_string(k) + " of " +
                                                       std::to_string(n));
    return bits(int64_t{1} << (k - 1), static_cast<int32_t>(n));
}

void describe_next_state_codes(design::Design& d, const std::string& prefix, uint32_t n) {
    for (uint32_t k = 1; k <= n; ++k) d.literal(prefix + "_q" + std::to_string(k), one_hot(n, k));
    d.literal(prefix + "_n1a", one_hot(n, 2));  // operands taken: move on
    d.literal(prefix + "_n1b", one_hot(n, 1));  // stalled or disabled: wait
    for (uint32_t k = 2; k <= n; ++k) d.literal(prefix + "_n" + std::to_string(k), one_hot(n, k % n + 1));
    d.literal(prefix + "_nx", one_hot(n, 1));  // any other code: the first state
}

}  // namespace velta::ik
