// Reports: format, severities, counts, and that execution continues.
#include <unistd.h>

#include <regex>

#include "frame/kernel_api.h"
#include "runtime_test_util.h"

using velta::kernel::report_count;

namespace {

using ReportTest = RuntimeTest;

// Each severity from 0 to 3 runs under the guard and must return normally, so the counter is
// bumped once per pass. The log must then hold exactly six lines in the order written, and the
// counts must match those reports.
TEST_F(ReportTest, EverySeverityIsLoggedCountedAndReturns) {
    int returned = 0;
    // The regex below gives the order 0 note, 1 warning, 2 error, 3 failure, so even severity 3 is
    // logged without stopping execution.
    for (int32_t severity = 0; severity <= 3; ++severity) {
        const Outcome out = guarded([&] {
            qel_vhdl_report("hello world", 5, severity);  // the length, not a terminator, ends the text
            ++returned;
        });
        EXPECT_FALSE(out.fatal) << out.message;
    }
    // Four means all four passes got past the report call. A report that ended the body early
    // would leave the count short.
    EXPECT_EQ(returned, 4);  // failure included
    qel_vhdl_report("second\rline", 11, velta::SEV_WARNING);
    qel_vhdl_report("", 0, velta::SEV_NOTE);

    const std::string log = log_text();
    // regex_match must match the whole log, so an extra line, a missing newline or a reordered
    // report fails it. The \d+ parts accept any time and delta values. The raw carriage return
    // shows the text is written byte for byte, and the last line shows a zero-length report still
    // gets its prefix and newline.
    const std::regex format(
        "\\[\\d+ ps \\+\\d+\\] note: hello\n"
        "\\[\\d+ ps \\+\\d+\\] warning: hello\n"
        "\\[\\d+ ps \\+\\d+\\] error: hello\n"
        "\\[\\d+ ps \\+\\d+\\] failure: hello\n"
        "\\[\\d+ ps \\+\\d+\\] warning: second\rline\n"
        "\\[\\d+ ps \\+\\d+\\] note: \n");
    EXPECT_TRUE(std::regex_match(log, format)) << log;
    // The notes are the severity-0 pass and the empty report. The warnings are the severity-1 pass
    // and the "second\rline" report.
    EXPECT_EQ(report_count(velta::SEV_NOTE), 2u);
    EXPECT_EQ(report_count(velta::SEV_WARNING), 2u);
    EXPECT_EQ(report_count(velta::SEV_ERROR), 1u);
    EXPECT_EQ(report_count(velta::SEV_FAILURE), 1u);
}

// Without a log file, reports go to standard error.
TEST_F(ReportTest, ReportsGoToStandardErrorWithoutALog) {
    // With the stream cleared, the report below can only go to standard error.
    velta_kernel_set_log_stream(nullptr);
    FILE* captured = tmpfile();
    ASSERT_NE(captured, nullptr);
    // Flushing first keeps earlier buffered stderr output out of the captured file.
    fflush(stderr);
    // dup keeps a copy of descriptor 2 so it can be restored. dup2 then points descriptor 2 at the
    // temporary file.
    const int saved = dup(STDERR_FILENO);
    dup2(fileno(captured), STDERR_FILENO);
    qel_vhdl_report("to standard error", 17, velta::SEV_WARNING);
    // This flush must come before the dup2 that restores descriptor 2, or buffered report text
    // would go to the real stderr instead of the file.
    fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // Restoring the fixture's stream lets log_text and TearDown work on it as usual.
    velta_kernel_set_log_stream(log_);

    rewind(captured);
    char text[256] = "";
    // The read is capped at 255 bytes, and the string is built from n, so the zeroed array only
    // serves to keep the failure message terminated.
    const size_t n = fread(text, 1, sizeof text - 1, captured);
    fclose(captured);
    EXPECT_TRUE(std::regex_match(std::string(text, n), std::regex("\\[\\d+ ps \\+\\d+\\] warning: to standard error\n")))
        << text;
    // An empty log shows the report did not also go to the stream set before.
    EXPECT_EQ(log_text(), "");  // nothing in the stream set before
}

TEST_F(ReportTest, UnknownSeverityIsFatal) {
    // Severity 4 is one past failure, and the guard turns the fatal error into an Outcome.
    const Outcome out = guarded([] { qel_vhdl_report("x", 1, 4); });
    EXPECT_TRUE(out.fatal);
    EXPECT_EQ(out.message, "report with unknown severity 4");
    // A rejected report is not counted, not even under failure.
    EXPECT_EQ(report_count(velta::SEV_FAILURE), 0u);
}

}  // namespace
