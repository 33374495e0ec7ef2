// Building the literal-pool constants of the floating-point configuration
// package's sizing and latency functions in the design description: report
// texts of the length their function is written for, records as the bytes
// they occupy in the image, integer vectors.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "kernel/design/description.h"

namespace velta::ip::fp_pool {

// A report text of exactly Length characters.
template <size_t Length, size_t N>
design::Bytes text(const char (&s)[N]) {
    static_assert(N - 1 == Length, "a report text has the length its function is written for");
    return design::text(s);
}

// A record whose every byte starts at 0, padding included, so that its image
// bytes do not depend on the compiler.
template <class T>
T zeroed() {
    static_assert(std::is_trivially_copyable_v<T>);
    T t;
    memset(static_cast<void*>(&t), 0, sizeof t);
    return t;
}

template <class T>
design::Bytes bytes_of(const T& value) {
    design::Bytes b(sizeof(T));
    memcpy(b.data(), &value, sizeof(T));
    return b;
}

// INTEGER vector elements, 4 bytes each, left element first.
inline design::Bytes integers(std::initializer_list<int32_t> values) {
    design::Bytes b;
    for (int32_t v : values) {
        design::Bytes i = design::int_bytes(v);
        b.insert(b.end(), i.begin(), i.end());
    }
    return b;
}

// n INTEGER elements of one value.
inline design::Bytes integers(uint32_t n, int32_t value) {
    design::Bytes b;
    for (uint32_t k = 0; k < n; ++k) {
        design::Bytes i = design::int_bytes(value);
        b.insert(b.end(), i.begin(), i.end());
    }
    return b;
}

}  // namespace velta::ip::fp_pool
