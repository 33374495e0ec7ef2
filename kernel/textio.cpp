// LINE access variables, the textio string WRITE, and registered objects.
#include "kernel/textio.h"

#include <cstdlib>
#include <cstring>

#include "kernel/kernel.h"
#include "kernel/report.h"

using namespace velta;
using namespace velta::kernel;

namespace {

static_assert(sizeof(void*) == 4, "a LINE variable is one 32-bit word holding a kernel address");

struct Line {
    Range range;  // {1, n, n, +1}
    uint32_t capacity;
    char text[];
};

std::vector<void*> g_access_variables;
std::vector<void*> g_file_variables;
uint32_t g_live_lines = 0;

// The variable's word may lie anywhere in the image or a frame record.
Line* line_of(const void* variable) {
    Line* line;
    memcpy(&line, variable, sizeof line);
    return line;
}

void set_line(void* variable, Line* line) { memcpy(variable, &line, sizeof line); }

Line* existing_line(const void* variable) {
    Line* line = line_of(variable);
    if (!line) run_time_error("access through a null LINE");
    return line;
}

void deallocate(void* variable) {
    if (Line* line = line_of(variable)) {
        free(line);
        --g_live_lines;
        set_line(variable, nullptr);
    }
}

// Makes room for extra more characters in the variable's line (a null
// variable gets a new, empty line) and returns it.
Line* reserve(void* variable, uint32_t extra) {
    Line* line = line_of(variable);
    const uint32_t length = line ? static_cast<uint32_t>(line->range.length) : 0;
    if (line && length + extra <= line->capacity) return line;
    uint32_t capacity = line ? line->capacity * 2 : 64;
    while (capacity < length + extra) capacity *= 2;
    auto grown = static_cast<Line*>(realloc(line, sizeof(Line) + capacity));
    if (!grown) fatal("out of memory: a LINE of %u characters", capacity);
    if (!line) {
        grown->range = Range{1, 0, 0, 1};
        ++g_live_lines;
    }
    grown->capacity = capacity;
    set_line(variable, grown);
    return grown;
}

}  // namespace

namespace velta::kernel {

const std::vector<void*>& registered_access_variables() { return g_access_variables; }
const std::vector<void*>& registered_file_variables() { return g_file_variables; }

void release_registered_objects() {
    for (void* variable : g_access_variables) deallocate(variable);
    g_access_variables.clear();
    g_file_variables.clear();
}

uint32_t live_lines() { return g_live_lines; }

}  // namespace velta::kernel

extern "C" {

void qel_vhdl_init_access_variable(void* variable) { set_line(variable, nullptr); }

char* qel_vhdl_access_variable_all(void* variable) { return existing_line(variable)->text; }

const Range* qel_vhdl_access_variable_constraints(void* variable) { return &existing_line(variable)->range; }

void qel_vhdl_access_variable_deallocate(void* variable) { deallocate(variable); }

int32_t qel_vhdl_access_variable_register(void* variable) {
    record("qel_vhdl_access_variable_register(%p)", variable);
    g_access_variables.push_back(variable);
    return 0;
}

int32_t qel_vhdl_file_variable_register(void* file) {
    record("qel_vhdl_file_variable_register(%p)", file);
    g_file_variables.push_back(file);
    return 0;
}

// WRITE(L, VALUE, JUSTIFIED, FIELD) for a STRING: appends VALUE to the line,
// padded with spaces to FIELD characters on the left (JUSTIFIED = right, 0)
// or on the right (left, 1).
void qel_std_textio_write7(void*, void*, uint8_t* frame) {
    constexpr uint32_t kLineVariable = 0x78, kValue = 0x7C, kJustified = 0x90, kField = 0x94;
    void* variable;
    ArrayRef value;
    int32_t field;
    memcpy(&variable, frame + kLineVariable, sizeof variable);
    memcpy(&value, frame + kValue, sizeof value);
    memcpy(&field, frame + kField, sizeof field);
    const bool left_justified = frame[kJustified] != 0;

    const uint32_t n = value.range.length > 0 ? static_cast<uint32_t>(value.range.length) : 0;
    const uint32_t pad = field > static_cast<int32_t>(n) ? static_cast<uint32_t>(field) - n : 0;
    Line* line = reserve(variable, n + pad);
    char* end = line->text + line->range.length;
    if (left_justified) {
        memcpy(end, value.data, n);
        memset(end + n, ' ', pad);
    } else {
        memset(end, ' ', pad);
        memcpy(end + pad, value.data, n);
    }
    const int32_t length = line->range.length + static_cast<int32_t>(n + pad);
    line->range = Range{1, length, length, 1};

    const uint32_t done = 1;
    memcpy(frame + frame_off::kCompletion, &done, sizeof done);
}

}  // extern "C"
