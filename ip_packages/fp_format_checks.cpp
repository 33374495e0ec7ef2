// Floating-point and fixed-point format checks of the floating-point
// configuration package. A format is (w, fw): for a floating-point format
// the exponent width is w - fw, for a fixed-point format w - fw is the
// integer part. Every failing check reports its note (severity 0), clears
// the result variable and lets the next check run.
#include "ip_packages/fp_checks.h"
#include "ip_packages/notes.h"

using namespace velta;
using namespace velta::ip;
using namespace velta::ip::fp_checks;

namespace {

constexpr char kCr = kCarriageReturn;

// The minimum exponent width of a floating-point format that holds a
// fixed-point width x: bits(x + 2) + 1, the bit count called in a frame of
// the caller's own.
int32_t min_exponent(void* image, void* area, const uint8_t* caller, int32_t x) {
    return fp_config::bits(image, area, caller, x + 2) + 1;
}

}  // namespace

VELTA_IP_FUNCTION(int32_t, FP_MIN_EXPONENT_WIDTH) {
    auto& f = *reinterpret_cast<IntegersFrame<1>*>(frame);
    return min_exponent(image, area, frame, f.p[0]);
}

VELTA_IP_FUNCTION(uint8_t, FP_EXPONENT_TEST) {
    auto& f = *reinterpret_cast<ExponentTestFrame*>(frame);
    return boolean(f.w - f.fw >= min_exponent(image, area, frame, f.x));
}

VELTA_IP_FUNCTION(uint8_t, FP_CONVERSION_EXPONENT_CHECK) {
    auto& f = *reinterpret_cast<ConversionCheckFrame*>(frame);
    f.result = 1;
    const int32_t e = f.float_w - f.float_fw;
    if (e < min_exponent(image, area, frame, f.fixed_w)) {
        // The note shows the minimum, evaluated a second time.
        (Note(image) << POOL_PIECE(image, convcheck_exponent) << image_of(e) << POOL_PIECE(image, convcheck_bits_for)
                     << piece(f.float_name) << POOL_PIECE(image, convcheck_width_of) << piece(f.float_name)
                     << POOL_PIECE(image, convcheck_minus_fraction) << character(kCr)
                     << POOL_PIECE(image, convcheck_cover) << piece(f.fixed_name)
                     << POOL_PIECE(image, convcheck_all_bits_of) << piece(f.fixed_name)
                     << POOL_PIECE(image, convcheck_must_fit) << character(kCr) << POOL_PIECE(image, convcheck_minimum)
                     << image_of(min_exponent(image, area, frame, f.fixed_w))
                     << POOL_PIECE(image, convcheck_full_stop) << character(kCr)
                     << POOL_PIECE(image, convcheck_reason))
            .report(SEV_NOTE);
        f.result = 0;
    }
    return f.result;
}

VELTA_IP_FUNCTION(uint8_t, FP_FLOAT_FORMAT_CHECK) {
    auto& f = *reinterpret_cast<FloatFormatFrame*>(frame);
    f.result = 1;
    const int32_t e = f.w - f.fw;
    // The first line of the exponent notes: e and where it comes from.
    auto exponent_line = [&] {
        return Note(image) << POOL_PIECE(image, fpformat_exponent) << image_of(e)
                           << POOL_PIECE(image, fpformat_bits_for) << piece(f.name)
                           << POOL_PIECE(image, fpformat_width_of) << piece(f.name)
                           << POOL_PIECE(image, fpformat_minus_fraction) << character(kCr);
    };
    auto fraction_line = [&] {
        return Note(image) << POOL_PIECE(image, fpformat_fraction) << image_of(f.fw)
                           << POOL_PIECE(image, fpformat_bits_for) << piece(f.name)
                           << POOL_PIECE(image, fpformat_hidden_bit) << character(kCr);
    };

    // 1: the exponent must hold the fraction width as a fixed-point width
    // would need (the exponent test with x = fw, evaluated here); the note
    // shows the minimum, evaluated a second time.
    if (e < min_exponent(image, area, frame, f.fw)) {
        (exponent_line() << POOL_PIECE(image, fpformat_minimum) << piece(f.name)
                         << POOL_PIECE(image, fpformat_minimum_needs) << image_of(min_exponent(image, area, frame, f.fw))
                         << POOL_PIECE(image, fpformat_full_stop) << character(kCr)
                         << POOL_PIECE(image, fpformat_minimum_reason))
            .report(SEV_NOTE);
        f.result = 0;
    }
    // 2, 3: an exponent width of 4 to 16.
    if (e < 4) {
        (exponent_line() << POOL_PIECE(image, fpformat_exponent_low) << image_of(4)
                         << POOL_PIECE(image, fpformat_full_stop))
            .report(SEV_NOTE);
        f.result = 0;
    }
    if (e > 16) {
        (exponent_line() << POOL_PIECE(image, fpformat_exponent_high) << image_of(16)
                         << POOL_PIECE(image, fpformat_full_stop))
            .report(SEV_NOTE);
        f.result = 0;
    }
    // 4, 5: a fraction width of 4 to 64.
    if (f.fw < 4) {
        (fraction_line() << POOL_PIECE(image, fpformat_fraction_low) << image_of(4)
                         << POOL_PIECE(image, fpformat_full_stop))
            .report(SEV_NOTE);
        f.result = 0;
    }
    if (f.fw > 64) {
        (fraction_line() << POOL_PIECE(image, fpformat_fraction_high) << image_of(64)
                         << POOL_PIECE(image, fpformat_full_stop))
            .report(SEV_NOTE);
        f.result = 0;
    }
    return f.result;
}

VELTA_IP_FUNCTION(uint8_t, FP_FIXED_FORMAT_CHECK) {
    (void)area;
    auto& f = *reinterpret_cast<FixedFormatFrame*>(frame);
    f.result = 1;
    auto fraction_line = [&] {
        return Note(image) << POOL_PIECE(image, fxformat_fraction) << image_of(f.fw)
                           << POOL_PIECE(image, fxformat_bits_for) << piece(f.name)
                           << POOL_PIECE(image, fxformat_out_of_range) << character(kCr);
    };
    auto total_line = [&] {
        return Note(image) << POOL_PIECE(image, fxformat_total) << image_of(f.w) << POOL_PIECE(image, fxformat_bits_for)
                           << piece(f.name) << POOL_PIECE(image, fxformat_in_all) << character(kCr);
    };

    // 1, 2: a fraction width of 0 to 64.
    if (f.fw < 0) {
        (fraction_line() << POOL_PIECE(image, fxformat_fraction_low) << image_of(0)
                         << POOL_PIECE(image, fxformat_full_stop))
            .report(SEV_NOTE);
        f.result = 0;
    }
    if (f.fw > 64) {
        (fraction_line() << POOL_PIECE(image, fxformat_fraction_high) << image_of(64)
                         << POOL_PIECE(image, fxformat_full_stop))
            .report(SEV_NOTE);
        f.result = 0;
    }
    // 3: an integer part of at least one bit.
    if (f.w - f.fw <= 0) {
        (Note(image) << POOL_PIECE(image, fxformat_integer) << image_of(f.w - f.fw)
                     << POOL_PIECE(image, fxformat_bits_for) << piece(f.name) << POOL_PIECE(image, fxformat_width_of)
                     << piece(f.name) << POOL_PIECE(image, fxformat_minus_fraction) << character(kCr)
                     << POOL_PIECE(image, fxformat_integer_low) << image_of(1) << POOL_PIECE(image, fxformat_full_stop))
            .report(SEV_NOTE);
        f.result = 0;
    }
    // 4, 5: a total width of 4 to 64.
    if (f.w < 4) {
        (total_line() << POOL_PIECE(image, fxformat_total_low) << image_of(4) << POOL_PIECE(image, fxformat_full_stop))
            .report(SEV_NOTE);
        f.result = 0;
    }
    if (f.w > 64) {
        (total_line() << POOL_PIECE(image, fxformat_total_high) << image_of(64)
                      << POOL_PIECE(image, fxformat_full_stop))
            .report(SEV_NOTE);
        f.result = 0;
    }
    return f.result;
}
