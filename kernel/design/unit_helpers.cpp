/*
 * Turns description shorthand into description data: range-descriptor bytes, signal declarations
 * from a row table, and one-hot state codes checked against their state count.
 */
#include "kernel/design/unit_helpers.h"

namespace velta::design {

Bytes range_bytes(int32_t left, int32_t right) {
    Bytes b;
    // Appends four words in order: left, right, the element count left - right + 1, and -1; for
    // (7, 0) these are 7, 0, 8, -1.
    for (int32_t w : {left, right, left - right + 1, int32_t{-1}}) {
        const Bytes word = int_bytes(w);
        b.insert(b.end(), word.begin(), word.end());
    }
    return b;
}

Bytes downto_range(int32_t width) { return range_bytes(width - 1, 0); }

void declare_signals(Unit& u, std::initializer_list<SignalRow> rows, const std::map<std::string, Bytes>& initial) {
    for (const SignalRow& s : rows) {
        Type type = Type::std_logic();
        switch (s.kind) {
        case SignalRow::StdLogic: break;
        case SignalRow::Boolean: type = Type::boolean(); break;
        // A width of 8 gives the type (7 downto 0).
        case SignalRow::Vector: type = Type::downto(s.width - 1, 0); break;
        }
        const auto init = initial.find(s.name);
        if (init != initial.end())
            u.signal(s.name, type, init->second);
        else
            u.signal(s.name, type);
    }
}

Bytes one_hot(uint32_t n, uint32_t k) {
    // k counts from 1, so k = 0 or k > n throws.
    if (k < 1 || k > n) {
        throw DescriptionError("one_hot: state " + std::to_string(k) + " of " + std::to_string(n));
    }
    // For n = 4, k = 3 the value is 1 << 2 = 4, coded in 4 bits.
    return bits(int64_t{1} << (k - 1), n);
}

}  // namespace velta::design
