// LINE variables built by the textio string WRITE, read whole and
// deallocated; registered objects.
#include <cstring>
#include <string>

#include "frame/kernel_api.h"
#include "kernel/textio.h"
#include "runtime_test_util.h"

using velta::kernel::live_lines;

namespace {

// The frame record of one WRITE(L, VALUE, JUSTIFIED, FIELD) call.
struct WriteFrame {
    alignas(4) uint8_t bytes[0x98];

    WriteFrame(void* line_variable, const std::string& value, uint8_t justified, int32_t field) {
        memset(bytes, 0xCD, sizeof bytes);
        const int32_t n = static_cast<int32_t>(value.size());
        const velta::ArrayRef ref{reinterpret_cast<uint8_t*>(const_cast<char*>(value.data())), {1, n, n, 1}};
        const uint32_t not_done = 0;
        memcpy(bytes + 0x60, &not_done, 4);
        memcpy(bytes + 0x78, &line_variable, 4);
        memcpy(bytes + 0x7C, &ref, sizeof ref);
        bytes[0x90] = justified;
        memcpy(bytes + 0x94, &field, 4);
    }
    uint32_t completion() const {
        uint32_t w;
        memcpy(&w, bytes + 0x60, 4);
        return w;
    }
};

constexpr uint8_t kRight = 0, kLeft = 1;

class TextioTest : public RuntimeTest {
protected:
    // Writes value into the LINE and checks that the procedure completed.
    void write(void* line, const std::string& value, uint8_t justified = kRight, int32_t field = 0) {
        WriteFrame frame(line, value, justified, field);
        qel_std_textio_write7(nullptr, nullptr, frame.bytes);
        EXPECT_EQ(frame.completion(), 1u);
    }

    std::string text_of(void* line) {
        const velta::Range* r = qel_vhdl_access_variable_constraints(line);
        EXPECT_EQ(r->left, 1);
        EXPECT_EQ(r->dir, 1);
        EXPECT_EQ(r->right, r->length);
        return std::string(qel_vhdl_access_variable_all(line), r->length);
    }
};

// The way the slice's warnings are made: pieces written one by one, the line
// read whole for a report, then deallocated.
TEST_F(TextioTest, LineBuiltReadWholeAndDeallocated) {
    const uint32_t lines_before = live_lines();
    uint32_t line = 0xDEADBEEF;  // a frame local starts with garbage
    qel_vhdl_init_access_variable(&line);
    EXPECT_EQ(line, 0u);
    write(&line, "mode ");
    write(&line, "abc", kRight, 6);
    write(&line, "xy", kLeft, 4);
    write(&line, "toolong", kRight, 3);
    write(&line, "", kLeft, 2);
    EXPECT_EQ(text_of(&line), "mode    abcxy  toolong  ");
    EXPECT_EQ(live_lines(), lines_before + 1);

    const velta::Range* r = qel_vhdl_access_variable_constraints(&line);
    qel_vhdl_report(qel_vhdl_access_variable_all(&line), r->length, velta::SEV_WARNING);
    EXPECT_NE(log_text().find("] warning: mode    abcxy  toolong  \n"), std::string::npos);

    qel_vhdl_access_variable_deallocate(&line);
    EXPECT_EQ(line, 0u);
    EXPECT_EQ(live_lines(), lines_before);
    qel_vhdl_access_variable_deallocate(&line);  // a null LINE: nothing happens
    EXPECT_EQ(line, 0u);
}

// Growing a line keeps its text, and the variable follows the block.
TEST_F(TextioTest, LongLineGrows) {
    uint32_t line = 0;
    std::string want;
    for (int i = 0; i < 500; ++i) {
        const std::string piece = std::to_string(i) + ",";  // 2 to 4 characters
        write(&line, piece, kLeft, 5);
        want += piece + std::string(5 - piece.size(), ' ');
    }
    EXPECT_EQ(text_of(&line), want);
    qel_vhdl_access_variable_deallocate(&line);
}

TEST_F(TextioTest, EmptyWriteMakesAnEmptyLine) {
    uint32_t line = 0;
    write(&line, "");
    ASSERT_NE(line, 0u);
    EXPECT_EQ(qel_vhdl_access_variable_constraints(&line)->length, 0);
    EXPECT_EQ(text_of(&line), "");
    qel_vhdl_access_variable_deallocate(&line);
}

TEST_F(TextioTest, NullLineCannotBeRead) {
    uint32_t line = 0;
    Outcome out = guarded([&] { qel_vhdl_access_variable_all(&line); });
    EXPECT_TRUE(out.fatal);
    EXPECT_EQ(out.message, "access through a null LINE");
    out = guarded([&] { qel_vhdl_access_variable_constraints(&line); });
    EXPECT_TRUE(out.fatal);
}

// Registration records for the trace without touching the object (the image
// may not exist yet); closing frees the registered lines.
TEST_F(TextioTest, RegisteredLinesAreFreedOnRelease) {
    velta::kernel::release_registered_objects();
    const uint32_t lines_before = live_lines();
    uint32_t used = 0, unused = 0, file[9] = {};
    velta_trace_clear();
    velta_trace_mode(1);
    qel_vhdl_file_variable_register(file);
    qel_vhdl_access_variable_register(&used);
    qel_vhdl_access_variable_register(&unused);
    velta_trace_mode(0);
    char expected[160];
    snprintf(expected, sizeof expected,
             "qel_vhdl_file_variable_register(%p)\nqel_vhdl_access_variable_register(%p)\n"
             "qel_vhdl_access_variable_register(%p)\n",
             static_cast<void*>(file), static_cast<void*>(&used), static_cast<void*>(&unused));
    EXPECT_STREQ(velta_trace_text(), expected);
    velta_trace_clear();
    EXPECT_EQ(velta::kernel::registered_access_variables().size(), 2u);
    EXPECT_EQ(velta::kernel::registered_file_variables().size(), 1u);

    write(&used, "pending warning");
    EXPECT_EQ(live_lines(), lines_before + 1);
    velta::kernel::release_registered_objects();
    EXPECT_EQ(used, 0u);
    EXPECT_EQ(unused, 0u);
    EXPECT_EQ(live_lines(), lines_before);
    EXPECT_TRUE(velta::kernel::registered_access_variables().empty());
    EXPECT_TRUE(velta::kernel::registered_file_variables().empty());
}

}  // namespace
