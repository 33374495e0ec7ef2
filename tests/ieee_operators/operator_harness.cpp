// Calls of the kernel's ieee package operators through the frame convention
// (see operator_harness.h).
#include "tests/ieee_operators/operator_harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "kernel/report.h"
#include "kernel/stacks.h"
#include "kernel/velta_kernel.h"
#include "tests/common/vhdl_oracle.h"

namespace velta::test {
namespace {

// The image base and package area are passed on but not used by the operators.
uint8_t g_image[16];
uint8_t g_package[16];

constexpr uint8_t kMarker = 0xA5;

// Reports made while an object of this type lives, read from the kernel's log.
class ReportCapture {
public:
    ReportCapture() {
        stream_ = open_memstream(&text_, &size_);
        velta_kernel_set_log_stream(stream_);
        velta::kernel::reset_report_counts();
    }
    ~ReportCapture() {
        velta_kernel_set_log_stream(nullptr);
        fclose(stream_);
        free(text_);
    }

    // Each log line reads "[<time>] <severity>: <text>"; the severity comes
    // from the kernel's counters, which must agree with the lines.
    std::vector<Report> reports() {
        fflush(stream_);
        static const char* const kNames[] = {"note", "warning", "error", "failure"};
        std::vector<Report> found;
        std::istringstream in(std::string(text_, size_));
        for (std::string line; std::getline(in, line);) {
            size_t close = line.find("] ");
            if (close == std::string::npos) continue;
            for (int s = 0; s < 4; ++s) {
                std::string tag = std::string(kNames[s]) + ": ";
                if (line.compare(close + 2, tag.size(), tag) == 0) {
                    found.push_back({s, line.substr(close + 2 + tag.size())});
                }
            }
        }
        uint32_t counted = 0;
        for (int s = 0; s < 4; ++s) counted += velta::kernel::report_count(s);
        if (counted != found.size()) {
            found.push_back({-1, "report counters say " + std::to_string(counted) + " reports"});
        }
        return found;
    }

private:
    FILE* stream_;
    char* text_ = nullptr;
    size_t size_ = 0;
};

struct Depths {
    uint32_t result = velta::kernel::result_stack_depth();
    uint32_t scratch = velta::kernel::scratch_stack_depth();
};

std::string scratch_check(const Depths& before) {
    uint32_t now = velta::kernel::scratch_stack_depth();
    if (now == before.scratch) return "";
    return "scratch stack moved from " + std::to_string(before.scratch) + " to " + std::to_string(now);
}

// Scalar results leave the result stack as it was.
std::string scalar_check(const Depths& before) {
    uint32_t now = velta::kernel::result_stack_depth();
    std::string error = scratch_check(before);
    if (now != before.result) {
        error += "result stack moved from " + std::to_string(before.result) + " to " + std::to_string(now);
    }
    return error;
}

}  // namespace

Range Operand::range() const {
    int32_t n = static_cast<int32_t>(chars.size());
    return ascending ? Range{left, left + n - 1, n, 1} : Range{left, left - n + 1, n, -1};
}

std::string Operand::describe() const {
    Range r = range();
    return "\"" + chars + "\" (" + std::to_string(r.left) + (ascending ? " to " : " downto ") +
           std::to_string(r.right) + ")";
}

Operand downto(const std::string& chars) { return Operand{chars, static_cast<int32_t>(chars.size()) - 1, false}; }

Frame::Frame() { memset(bytes_, kMarker, sizeof bytes_); }

Frame& Frame::array(uint32_t offset, const Operand& v) {
    data_.push_back(parse_std_ulogic(v.chars));
    // A null operand still gets a valid (if unused) data pointer.
    data_.back().push_back(kMarker);
    ArrayRef ref{data_.back().data(), v.range()};
    memcpy(bytes_ + offset, &ref, sizeof ref);
    return *this;
}

Frame& Frame::integer(uint32_t offset, int32_t v) {
    memcpy(bytes_ + offset, &v, sizeof v);
    return *this;
}

Frame& Frame::byte(uint32_t offset, uint8_t v) {
    bytes_[offset] = v;
    return *this;
}

Frame& Frame::real(uint32_t offset, double v) {
    memcpy(bytes_ + offset, &v, sizeof v);
    return *this;
}

Outcome call(ArrayOp op, Frame& frame) {
    Outcome out;
    ReportCapture capture;
    Depths before;
    auto data = static_cast<const uint8_t*>(op(g_image, g_package, frame.bytes()));
    Range r;
    memcpy(&r, frame.bytes() + frame_off::kResultRange, sizeof r);
    out.reports = capture.reports();
    if (r.length < 0 || (r.dir != 1 && r.dir != -1)) {
        out.stack_error = "no valid result range at frame + 0x2C";
        return out;
    }
    out.value = format_vector(r.left, r.right, r.length, r.dir, data);
    uint32_t after = velta::kernel::result_stack_depth();
    if (after != before.result + static_cast<uint32_t>(r.length)) {
        out.stack_error = "result stack grew by " + std::to_string(after - before.result) + " bytes for " +
                          std::to_string(r.length) + " elements; ";
    }
    qel_dpop(static_cast<uint32_t>(r.length));
    out.stack_error += scalar_check(before);
    return out;
}

Outcome call(BoolOp op, Frame& frame) {
    Outcome out;
    ReportCapture capture;
    Depths before;
    uint8_t b = op(g_image, g_package, frame.bytes());
    out.reports = capture.reports();
    out.value = b == 1 ? "true" : b == 0 ? "false" : "boolean byte " + std::to_string(b);
    out.stack_error = scalar_check(before);
    return out;
}

Outcome call(IntOp op, Frame& frame) {
    Outcome out;
    ReportCapture capture;
    Depths before;
    out.value = std::to_string(op(g_image, g_package, frame.bytes()));
    out.reports = capture.reports();
    out.stack_error = scalar_check(before);
    return out;
}

Outcome call(RealOp op, Frame& frame) {
    Outcome out;
    ReportCapture capture;
    Depths before;
    out.real = op(g_image, g_package, frame.bytes());
    out.reports = capture.reports();
    out.stack_error = scalar_check(before);
    return out;
}

}  // namespace velta::test
