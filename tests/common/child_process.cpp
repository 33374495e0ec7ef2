// Forking a test body into a child process (see child_process.h).
#include "tests/common/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace velta::test {

// The checks run in this order, so a child that ran out of time reads "hung" rather than a crash.
// A nonzero signal gives, for example, "crashed with signal 11 (...)" with strsignal's text.
std::string ChildOutcome::how() const {
    if (finished) return "finished";
    if (signal == SIGALRM) return "hung";
    if (signal) return "crashed with signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exited with status " + std::to_string(status);
}

namespace {

// Loops because write may take only part of the string; it stops at the first failed or empty
// write.
void write_all(int fd, const std::string& s) {
    for (size_t at = 0; at < s.size();) {
        ssize_t n = write(fd, s.data() + at, s.size() - at);
        if (n <= 0) return;
        at += static_cast<size_t>(n);
    }
}

}  // namespace

// When a pipe cannot be made, pid stays -1, which finish_child reports as "cannot start a child
// process".
RunningChild start_child(const std::function<std::string()>& body, unsigned seconds) {
    RunningChild child;
    int result_pipe[2], error_pipe[2];
    if (pipe(result_pipe) != 0) return child;
    if (pipe(error_pipe) != 0) {
        close(result_pipe[0]);
        close(result_pipe[1]);
        return child;
    }
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    fflush(stdout);
    fflush(stderr);
    child.pid = fork();
    if (child.pid == 0) {
        close(result_pipe[0]);
        close(error_pipe[0]);
        dup2(error_pipe[1], STDERR_FILENO);
        // The alarm's SIGALRM ends the child after `seconds`, which how() reports as "hung".
        alarm(seconds);
        std::string result = body();
        write_all(result_pipe[1], result);
        fflush(stderr);
        // _exit does not flush stdio buffers, hence the explicit fflush of stderr above.
        _exit(0);
    }
    // The parent closes the write ends so that its reads reach end of file once the child exits.
    close(result_pipe[1]);
    close(error_pipe[1]);
    child.result_fd = result_pipe[0];
    child.error_fd = error_pipe[0];
    // If fork failed, the read ends are closed here and the negative pid tells finish_child.
    if (child.pid < 0) {
        close(child.result_fd);
        close(child.error_fd);
    }
    return child;
}

ChildOutcome finish_child(RunningChild& child) {
    ChildOutcome out;
    if (child.pid < 0) {
        out.status = -1;
        out.stderr_text = "cannot start a child process";
        return out;
    }
    // Both pipes are read as they fill, so that neither writer waits on the other.
    pollfd fds[2] = {{child.result_fd, POLLIN, 0}, {child.error_fd, POLLIN, 0}};
    std::string* into[2] = {&out.result, &out.stderr_text};
    int open_pipes = 2;
    // The loop ends once both pipes have read end of file or an error, or when poll fails.
    while (open_pipes > 0 && poll(fds, 2, -1) > 0) {
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char chunk[4096];
            ssize_t n = read(fds[k].fd, chunk, sizeof chunk);
            if (n > 0) {
                into[k]->append(chunk, static_cast<size_t>(n));
            } else {
                close(fds[k].fd);
                fds[k].fd = -1;
                --open_pipes;
            }
        }
    }
    int wstatus = 0;
    waitpid(child.pid, &wstatus, 0);
    // Setting pid to -1 makes a second call on the same child return the "cannot start" outcome.
    child.pid = -1;
    if (WIFSIGNALED(wstatus)) {
        out.signal = WTERMSIG(wstatus);
    } else {
        out.status = WEXITSTATUS(wstatus);
        out.finished = out.status == 0;
    }
    return out;
}

// Blocks until the child ends or its alarm fires.
ChildOutcome run_in_child(const std::function<std::string()>& body, unsigned seconds) {
    RunningChild child = start_child(body, seconds);
    return finish_child(child);
}

}  // namespace velta::test
