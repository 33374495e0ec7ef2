// Calls through the frame convention (see frame_call.h).
#include "tests/common/frame_call.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "frame/kernel_api.h"
#include "kernel/report.h"
#include "kernel/stacks.h"
#include "kernel/velta_kernel.h"
#include "tests/common/vhdl_oracle.h"

namespace velta::test {
namespace {

// Reports made while an object of this type lives, read from the kernel's log.
class ReportCapture {
public:
    // Opens a memory stream that grows as the kernel writes to it and routes the kernel's log
    // there. It also zeroes the report counters, so that reports() compares the counters only with
    // lines made while this capture lives.
    ReportCapture() {
        stream_ = open_memstream(&text_, &size_);
        velta_kernel_set_log_stream(stream_);
        velta::kernel::reset_report_counts();
    }
    // The log stream is detached before it is closed, so the kernel never writes to a closed
    // stream. The buffer belongs to the caller and is freed only after fclose.
    ~ReportCapture() {
        velta_kernel_set_log_stream(nullptr);
        fclose(stream_);
        free(text_);
    }

    // Each log line reads "[<time>] <severity>: <text>"; the kernel's
    // counters must agree with the lines.
    std::vector<Report> reports() {
        // Flushing brings text_ and size_ up to date with everything logged so far.
        fflush(stream_);
        static const char* const kNames[] = {"note", "warning", "error", "failure"};
        std::vector<Report> found;
        std::istringstream in(std::string(text_, size_));
        for (std::string line; std::getline(in, line);) {
            size_t close = line.find("] ");
            if (close == std::string::npos) continue;
            // The index s doubles as the severity (0 note to 3 failure). A line whose text after
            // "] " starts with none of the four tags is not a report.
            for (int s = 0; s < 4; ++s) {
                std::string tag = std::string(kNames[s]) + ": ";
                if (line.compare(close + 2, tag.size(), tag) == 0) {
                    found.push_back({s, line.substr(close + 2 + tag.size())});
                }
            }
        }
        // When the counters and the parsed lines disagree, a severity -1 entry is appended so that
        // any comparison with expected reports fails. For example, two parsed lines and counters
        // summing to 3 add {-1, "report counters say 3 reports"}.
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

// Gives an empty string when the depth is unchanged, so guarded_call can concatenate both stacks'
// results unconditionally.
std::string depth_error(const char* stack, uint32_t before, uint32_t after) {
    if (before == after) return "";
    return std::string(stack) + " moved from " + std::to_string(before) + " to " + std::to_string(after) + "; ";
}

// Runs body under the kernel's guard with the reports captured; a failing
// check ends it early and leaves the stacks as they were at the failure, so
// they are emptied again. Otherwise both stacks must be where they were
// (body releases an array result itself).
Outcome guarded_call(const std::function<void(Outcome&)>& body) {
    Outcome out;
    ReportCapture capture;
    uint32_t result_before = velta::kernel::result_stack_depth();
    uint32_t scratch_before = velta::kernel::scratch_stack_depth();
    // The lambda captures nothing, so it can be passed where a plain function and a void* argument
    // are expected. The body and outcome reach it through this struct instead.
    struct Call {
        const std::function<void(Outcome&)>& body;
        Outcome& out;
    } call{body, out};
    auto run = [](void* arg) {
        auto* c = static_cast<Call*>(arg);
        c->body(c->out);
    };
    char message[512];
    // A nonzero return means a kernel check stopped body midway, with message filled. The stacks
    // are reset because body never got to release what it pushed.
    if (velta_kernel_guarded_call(run, &call, message, sizeof message)) {
        out.fatal = true;
        out.fatal_message = message;
        velta::kernel::reset_stacks();
    }
    out.reports = capture.reports();
    // Skipped after a fatal stop because reset_stacks already moved both depths. The += keeps any
    // stack_error body set itself.
    if (!out.fatal) {
        out.stack_error += depth_error("result stack", result_before, velta::kernel::result_stack_depth()) +
                           depth_error("scratch stack", scratch_before, velta::kernel::scratch_stack_depth());
    }
    return out;
}

// Real and Integer elements are copied out with memcpy and joined by blanks, e.g. the integers 3
// and -1 give "3 -1". A Bit byte other than 0 or 1 shows as '?'.
std::string element_text(const uint8_t* data, int32_t length, Element element) {
    std::string s;
    for (int32_t i = 0; i < length; ++i) {
        switch (element) {
        case Element::Ulogic: s += std_ulogic_chars(data + i, 1); break;
        case Element::Bit: s += data[i] == 0 ? '0' : data[i] == 1 ? '1' : '?'; break;
        case Element::Character: s += static_cast<char>(data[i]); break;
        case Element::Real: {
            double x;
            memcpy(&x, data + i * sizeof(double), sizeof x);
            s += (i ? " " : "") + real_text(x);
            break;
        }
        case Element::Integer: {
            int32_t x;
            memcpy(&x, data + i * sizeof(int32_t), sizeof x);
            s += (i ? " " : "") + std::to_string(x);
            break;
        }
        }
    }
    return s;
}

// Bytes per element as laid out in an array result; Ulogic, Bit and Character take one byte each.
uint32_t element_size(Element element) {
    switch (element) {
    case Element::Real: return sizeof(double);
    case Element::Integer: return sizeof(int32_t);
    default: return 1;
    }
}

}  // namespace

// A negative length counts as zero, so a null or broken range yields "".
std::string Vec::chars() const { return std_ulogic_chars(bytes.data(), range.length > 0 ? range.length : 0); }

std::string Vec::describe() const {
    return "\"" + chars() + "\" (" + std::to_string(range.left) + (range.dir > 0 ? " to " : " downto ") +
           std::to_string(range.right) + ")";
}

Vec vec(const std::string& chars, int32_t left, bool ascending) {
    return raw_vec(parse_std_ulogic(chars), left, ascending);
}

// Tries 1 to 17 significant digits and stops at the first text that reads back exactly. For
// example, 0.1 stops at precision 1. NaN never compares equal, so it runs to 17 and returns that
// text.
std::string real_text(double x) {
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        snprintf(buf, sizeof buf, "%.*g", precision, x);
        if (strtod(buf, nullptr) == x) break;
    }
    return buf;
}

// The result depth is measured inside the guarded body so it covers only fn's own pushes.
Outcome call_array(const ArrayFn& fn, uint8_t* frame, Element element) {
    return guarded_call([&](Outcome& out) {
        uint32_t result_before = velta::kernel::result_stack_depth();
        auto* data = static_cast<const uint8_t*>(fn(frame));
        Range r;
        memcpy(&r, frame + frame_off::kResultRange, sizeof r);
        // A range the callee never wrote still holds blank_frame's marker bytes, whose dir is
        // neither 1 nor -1. The early return skips qel_dpop, so guarded_call also reports the
        // result stack as moved.
        if (r.length < 0 || (r.dir != 1 && r.dir != -1)) {
            out.stack_error = "no valid result range at frame + 0x2C; ";
            return;
        }
        out.value = std::to_string(r.left) + " " + std::to_string(r.right) + " " + std::to_string(r.length) +
                    (r.dir > 0 ? " to " : " downto ") + element_text(data, r.length, element);
        // For example, 3 Integer elements give 12 bytes.
        uint32_t bytes = static_cast<uint32_t>(r.length) * element_size(element);
        out.record.assign(data, data + bytes);
        uint32_t grown = velta::kernel::result_stack_depth() - result_before;
        if (grown != bytes) {
            out.stack_error = "result stack grew by " + std::to_string(grown) + " bytes for a result of " +
                              std::to_string(bytes) + "; ";
        }
        // Pops what was actually pushed rather than the expected size, so guarded_call's balance
        // check passes even when the size mismatch was already reported.
        qel_dpop(grown);
    });
}

Outcome call_ulogic(const ByteFn& fn, uint8_t* frame) {
    return guarded_call([&](Outcome& out) {
        uint8_t v = fn(frame);
        out.value = std_ulogic_chars(&v, 1);
    });
}

Outcome call_boolean(const ByteFn& fn, uint8_t* frame) {
    return guarded_call([&](Outcome& out) {
        uint8_t b = fn(frame);
        // A byte other than 0 or 1 is shown by its number, so it cannot pass as true or false.
        out.value = b == 1 ? "true" : b == 0 ? "false" : "boolean byte " + std::to_string(b);
    });
}

Outcome call_integer(const IntFn& fn, uint8_t* frame) {
    return guarded_call([&](Outcome& out) { out.value = std::to_string(fn(frame)); });
}

Outcome call_real(const RealFn& fn, uint8_t* frame) {
    return guarded_call([&](Outcome& out) {
        out.real = fn(frame);
        out.value = real_text(out.real);
    });
}

// The bytes are copied before qel_dpop releases the block. Each byte becomes two hex digits, e.g.
// {0x01, 0xff} gives "01ff".
Outcome call_record(const ArrayFn& fn, uint8_t* frame, uint32_t size) {
    return guarded_call([&](Outcome& out) {
        uint32_t result_before = velta::kernel::result_stack_depth();
        auto* data = static_cast<const uint8_t*>(fn(frame));
        uint32_t grown = velta::kernel::result_stack_depth() - result_before;
        if (grown != size) {
            out.stack_error = "result stack grew by " + std::to_string(grown) + " bytes for a result of " +
                              std::to_string(size) + "; ";
        }
        out.record.assign(data, data + size);
        char hex[4];
        for (uint8_t b : out.record) {
            snprintf(hex, sizeof hex, "%02x", b);
            out.value += hex;
        }
        qel_dpop(grown);
    });
}

}  // namespace velta::test
