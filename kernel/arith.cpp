// INTEGER mod and exponentiation, REAL ** INTEGER, and REAL to INTEGER
// conversion.
#include <cmath>
#include <cstring>

#include "kernel/kernel.h"
#include "kernel/report.h"

using namespace velta::kernel;

extern "C" {

// VHDL mod: the result has the sign of b and a magnitude below |b|.
int32_t qel_vhdl_mod(int32_t a, int32_t b) {
    if (b == 0) run_time_error("division by zero: %d mod 0", a);
    if (b == -1) return 0;  // also INTEGER'LOW mod -1, which the machine division cannot do
    int32_t r = a % b;
    if (r != 0 && (r < 0) != (b < 0)) r += b;
    return r;
}

// INTEGER ** INTEGER. A result beyond the INTEGER range saturates to
// INTEGER'HIGH or INTEGER'LOW by its sign instead of wrapping, so an
// overflowing power of 2 never turns into 0 (and a later mod by zero).
int32_t qel_vhdl_pow(int32_t base, int32_t exponent) {
    if (exponent < 0) run_time_error("negative exponent: %d ** %d", base, exponent);
    if (base == 0) return exponent == 0 ? 1 : 0;
    if (base == 1) return 1;
    if (base == -1) return exponent % 2 ? -1 : 1;
    // |base| >= 2: the magnitude grows with every step and leaves the range
    // within 32 steps; the sign of the true result decides the saturation.
    const int32_t saturated = base < 0 && exponent % 2 ? INT32_MIN : INT32_MAX;
    int64_t result = 1;
    for (int32_t i = 0; i < exponent; ++i) {
        result *= base;
        if (result > INT32_MAX || result < INT32_MIN) return saturated;
    }
    return static_cast<int32_t>(result);
}

// REAL ** INTEGER; the base arrives as its two 32-bit halves, low word first.
double qel_vhdl_pow_double(uint32_t base_lo, uint32_t base_hi, int32_t exponent) {
    const uint64_t bits = (uint64_t{base_hi} << 32) | base_lo;
    double base;
    memcpy(&base, &bits, sizeof base);
    return std::pow(base, static_cast<double>(exponent));
}

// INTEGER(x): rounds to the nearest integer, halves away from zero.
int32_t qel_vhdl_round(double value) {
    const double r = std::round(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        run_time_error("real value %.15g is out of the INTEGER range", value);
    }
    return static_cast<int32_t>(r);
}

}  // extern "C"
