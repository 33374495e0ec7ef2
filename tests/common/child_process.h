// Running a piece of a test in a child process, so that a crash or a hang
// there fails the case that caused it instead of ending the test program.
#pragma once

#include <functional>
#include <string>

namespace velta::test {

struct ChildOutcome {
    bool finished = false;  // the body returned (and the child exited 0)
    int signal = 0;         // the signal that ended the child; SIGALRM when it ran out of time
    int status = 0;         // its exit status when it exited without finishing
    std::string result;     // what the body returned
    std::string stderr_text;  // what the child wrote to standard error

    // "finished", or how the child ended: "crashed with signal 11 (...)",
    // "hung", "exited with status 2".
    std::string how() const;
};

// Runs body() in a forked child with `seconds` to finish.
ChildOutcome run_in_child(const std::function<std::string()>& body, unsigned seconds = 10);

// The same in two halves, for several children at once: start_child forks
// and returns at once; finish_child collects what the child wrote and how it
// ended (each child once).
struct RunningChild {
    int pid = -1;
    int result_fd = -1;
    int error_fd = -1;
};
RunningChild start_child(const std::function<std::string()>& body, unsigned seconds = 10);
ChildOutcome finish_child(RunningChild& child);

}  // namespace velta::test
