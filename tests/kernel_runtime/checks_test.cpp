// Index, slice and length checks: passing checks return, failing ones report
// the offending values and never return to the caller.
#include "frame/kernel_api.h"
#include "runtime_test_util.h"

namespace {

using ChecksTest = RuntimeTest;

// what labels the case in failure output, check is the call under test, and failure is the exact
// expected message.
struct CheckCase {
    const char* what;
    std::function<void()> check;
    const char* failure;  // nullptr: the check passes
};

// returned is set only if the check comes back to its caller. A failing case must therefore be
// fatal and also never return, while a passing case must return with no fatal report.
void expect_cases(const std::vector<CheckCase>& cases) {
    for (const auto& c : cases) {
        bool returned = false;
        const Outcome out = guarded([&] {
            c.check();
            returned = true;
        });
        if (c.failure) {
            EXPECT_TRUE(out.fatal) << c.what;
            EXPECT_FALSE(returned) << c.what;
            EXPECT_EQ(out.message, c.failure) << c.what;
        } else {
            EXPECT_FALSE(out.fatal) << c.what << ": " << out.message;
            EXPECT_TRUE(returned) << c.what;
        }
    }
}

// Arguments are left bound, right bound, direction (-1 for downto, 1 for to) and the index. The
// "null range" case, 1 to 0, has no elements, so every index fails.
TEST_F(ChecksTest, IndexCheck) {
    expect_cases({
        {"low bound of downto", [] { qel_vhdl_check_range_of_index_op(7, 0, -1, 0); }, nullptr},
        {"high bound of downto", [] { qel_vhdl_check_range_of_index_op(7, 0, -1, 7); }, nullptr},
        {"above downto", [] { qel_vhdl_check_range_of_index_op(7, 0, -1, 9); }, "index 9 is out of range 7 downto 0"},
        {"below downto", [] { qel_vhdl_check_range_of_index_op(7, 0, -1, -1); }, "index -1 is out of range 7 downto 0"},
        {"inside to", [] { qel_vhdl_check_range_of_index_op(0, 199, 1, 199); }, nullptr},
        {"above to", [] { qel_vhdl_check_range_of_index_op(0, 199, 1, 200); }, "index 200 is out of range 0 to 199"},
        {"std_logic table index", [] { qel_vhdl_check_range_of_index_op(0, 8, 1, 9); }, "index 9 is out of range 0 to 8"},
        {"null range", [] { qel_vhdl_check_range_of_index_op(1, 0, 1, 1); }, "index 1 is out of range 1 to 0"},
        {"extreme index", [] { qel_vhdl_check_range_of_index_op(47, 0, -1, INT32_MIN); },
         "index -2147483648 is out of range 47 downto 0"},
    });
}

// Arguments are the array's left, right and direction, then the slice's. A null slice such as 20
// downto 30 passes even far outside the array, while a one-element slice of a null array fails.
TEST_F(ChecksTest, SliceCheck) {
    expect_cases({
        {"whole", [] { qel_vhdl_check_range_of_slice_op(53, 0, -1, 53, 0, -1); }, nullptr},
        {"one element", [] { qel_vhdl_check_range_of_slice_op(53, 0, -1, 53, 53, -1); }, nullptr},
        {"left outside", [] { qel_vhdl_check_range_of_slice_op(53, 0, -1, 54, 54, -1); },
         "slice 54 downto 54 is out of range 53 downto 0"},
        {"right outside", [] { qel_vhdl_check_range_of_slice_op(0, 7, 1, 4, 8, 1); }, "slice 4 to 8 is out of range 0 to 7"},
        {"null slice far outside", [] { qel_vhdl_check_range_of_slice_op(7, 0, -1, 20, 30, -1); }, nullptr},
        {"null slice of a null range", [] { qel_vhdl_check_range_of_slice_op(0, -1, 1, 5, 4, 1); }, nullptr},
        {"slice of a null range", [] { qel_vhdl_check_range_of_slice_op(0, -1, 1, 0, 0, 1); },
         "slice 0 to 0 is out of range 0 to -1"},
    });
}

// The first Range is the target and the second is the value. down8 against up8 passes because both
// have length 8, though their bounds differ.
TEST_F(ChecksTest, LengthCheckComparesLengthsOnly) {
    // Fields are left, right, length, direction. The ranges are static so the captureless lambdas
    // below can refer to them.
    static const velta::Range down8{7, 0, 8, -1}, up8{1, 8, 8, 1}, down7{6, 0, 7, -1}, null_range{0, -1, 0, 1},
        other_null{5, 4, 0, 1};
    expect_cases({
        {"same length, other bounds", [] { qel_vhdl_array_compare_size(&down8, &up8, 1); }, nullptr},
        {"two null ranges", [] { qel_vhdl_array_compare_size(&null_range, &other_null, 1); }, nullptr},
        {"shorter value", [] { qel_vhdl_array_compare_size(&down8, &down7, 1); },
         "length 7 of the value does not match length 8 of the target (7 downto 0)"},
        {"null value", [] { qel_vhdl_array_compare_size(&down7, &null_range, 1); },
         "length 0 of the value does not match length 7 of the target (6 downto 0)"},
    });
}

// The failed check appears in the log as a failure report before the run ends.
TEST_F(ChecksTest, FailedCheckIsReportedAsFailure) {
    // The Outcome is ignored; only the report count and the log line matter here.
    guarded([] { qel_vhdl_check_range_of_index_op(7, 0, -1, 9); });
    // Exactly one failure-severity report must be counted for the single failed check.
    EXPECT_EQ(velta::kernel::report_count(velta::SEV_FAILURE), 1u);
    const std::string log = log_text();
    // The log line ends with the check's message and a newline.
    EXPECT_NE(log.find("] failure: index 9 is out of range 7 downto 0\n"), std::string::npos) << log;
}

}  // namespace
