// The notes the format checks and the generic checker must give, written
// from their rules: each note's pieces in the rule's order (the texts from
// the image values, fp_check_values.h; names, integer images and carriage
// returns between them), and its length checked against the length the rule
// states (a constant part plus the variable pieces).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/records.h"
#include "ip_packages/fp_check_values.h"
#include "tests/common/frame_call.h"

namespace velta::ip::test::notes {

using velta::test::Report;

namespace ff = fp_checks::float_format;
namespace fx = fp_checks::fixed_format;
namespace cv = fp_checks::conversion_check;
namespace gc = fp_checks::generic_check;

inline std::string img(int32_t v) { return std::to_string(v); }
inline const std::string kCr(1, fp_checks::kCarriageReturn);

// A note (severity 0) whose text must have `length` characters.
inline Report note(const std::string& text, size_t length, int severity = SEV_NOTE) {
    EXPECT_EQ(text.size(), length) << "the rule gives this note " << length << " characters: " << text;
    return {severity, text};
}

// The bit count's error for a negative argument (50 characters).
inline Report bits_error(const std::string& text) { return {SEV_ERROR, text}; }

// "" when a call stopped nowhere, left both stacks balanced and reported
// exactly `want`; else what differs.
inline std::string check_reports(const velta::test::Outcome& out, const std::vector<Report>& want) {
    if (out.fatal) return "stopped: " + out.fatal_message;
    std::string error = out.stack_error;
    if (out.reports != want) {
        auto list = [](const std::vector<Report>& reports) {
            std::string s;
            for (const Report& r : reports) s += "\n  [" + std::to_string(r.severity) + "] " + r.text;
            return s;
        };
        error += "reports:" + list(out.reports) + "\nwanted:" + list(want);
    }
    return error;
}

// ---- Floating-point format check -----------------------------------------------------------

inline std::string float_exponent_line(int32_t e, const std::string& name) {
    return std::string(ff::exponent) + img(e) + std::string(ff::bits_for) + name + std::string(ff::width_of) + name +
           std::string(ff::minus_fraction) + kCr;
}
inline std::string float_fraction_line(int32_t fw, const std::string& name) {
    return std::string(ff::fraction) + img(fw) + std::string(ff::bits_for) + name + std::string(ff::hidden_bit) + kCr;
}
// Check 1: e below the minimum m = bits(fw + 2) + 1.
inline Report float_minimum(int32_t e, int32_t m, const std::string& name) {
    return note(float_exponent_line(e, name) + std::string(ff::minimum) + name + std::string(ff::minimum_needs) +
                    img(m) + std::string(ff::full_stop) + kCr + std::string(ff::minimum_reason),
                280 + img(e).size() + img(m).size() + 3 * name.size());
}
// Checks 2, 3: the exponent below 4 or above 16.
inline Report float_exponent_low(int32_t e, const std::string& name) {
    return note(float_exponent_line(e, name) + std::string(ff::exponent_low) + "4" + std::string(ff::full_stop),
                148 + img(e).size() + 2 * name.size());
}
inline Report float_exponent_high(int32_t e, const std::string& name) {
    return note(float_exponent_line(e, name) + std::string(ff::exponent_high) + "16" + std::string(ff::full_stop),
                149 + img(e).size() + 2 * name.size());
}
// Checks 4, 5: the fraction width below 4 or above 64.
inline Report float_fraction_low(int32_t fw, const std::string& name) {
    return note(float_fraction_line(fw, name) + std::string(ff::fraction_low) + "4" + std::string(ff::full_stop),
                137 + img(fw).size() + name.size());
}
inline Report float_fraction_high(int32_t fw, const std::string& name) {
    return note(float_fraction_line(fw, name) + std::string(ff::fraction_high) + "64" + std::string(ff::full_stop),
                138 + img(fw).size() + name.size());
}

// ---- Fixed-point format check --------------------------------------------------------------

inline std::string fixed_fraction_line(int32_t fw, const std::string& name) {
    return std::string(fx::fraction) + img(fw) + std::string(fx::bits_for) + name + std::string(fx::out_of_range) +
           kCr;
}
inline std::string fixed_total_line(int32_t w, const std::string& name) {
    return std::string(fx::total) + img(w) + std::string(fx::bits_for) + name + std::string(fx::in_all) + kCr;
}
inline Report fixed_fraction_low(int32_t fw, const std::string& name) {
    return note(fixed_fraction_line(fw, name) + std::string(fx::fraction_low) + "0" + std::string(fx::full_stop),
                117 + img(fw).size() + name.size());
}
inline Report fixed_fraction_high(int32_t fw, const std::string& name) {
    return note(fixed_fraction_line(fw, name) + std::string(fx::fraction_high) + "64" + std::string(fx::full_stop),
                118 + img(fw).size() + name.size());
}
inline Report fixed_integer(int32_t integer, const std::string& name) {
    return note(std::string(fx::integer) + img(integer) + std::string(fx::bits_for) + name + std::string(fx::width_of) +
                    name + std::string(fx::minus_fraction) + kCr + std::string(fx::integer_low) + "1" +
                    std::string(fx::full_stop),
                127 + img(integer).size() + 2 * name.size());
}
inline Report fixed_total_low(int32_t w, const std::string& name) {
    return note(fixed_total_line(w, name) + std::string(fx::total_low) + "4" + std::string(fx::full_stop),
                105 + img(w).size() + name.size());
}
inline Report fixed_total_high(int32_t w, const std::string& name) {
    return note(fixed_total_line(w, name) + std::string(fx::total_high) + "64" + std::string(fx::full_stop),
                106 + img(w).size() + name.size());
}

// ---- Conversion exponent check ---------------------------------------------------------------

// The floating-point side's exponent e below the minimum m of the fixed width.
inline Report conversion(int32_t e, int32_t m, const std::string& float_name, const std::string& fixed_name) {
    return note(std::string(cv::exponent) + img(e) + std::string(cv::bits_for) + float_name +
                    std::string(cv::width_of) + float_name + std::string(cv::minus_fraction) + kCr +
                    std::string(cv::cover) + fixed_name + std::string(cv::all_bits_of) + fixed_name +
                    std::string(cv::must_fit) + kCr + std::string(cv::minimum) + img(m) + std::string(cv::full_stop) +
                    kCr + std::string(cv::reason),
                385 + img(e).size() + img(m).size() + 2 * float_name.size() + 2 * fixed_name.size());
}

// ---- Generic checker ---------------------------------------------------------------------------

// The names the checker passes to the format checks.
inline const std::string kFirst(gc::first_operand);
inline const std::string kResult(gc::result);

// A note of the checker: the prefix, then the pieces.
inline Report checker(const std::string& pieces, size_t length, int severity = SEV_NOTE) {
    return note(std::string(gc::prefix) + pieces, length, severity);
}
inline Report verdict() { return note(std::string(gc::verdict), 65, SEV_FAILURE); }

}  // namespace velta::ip::test::notes
