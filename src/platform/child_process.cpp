/*
 * Runs a program as a child process under resource limits and collects its standard output.
 * runChild builds a null-terminated argv, makes a close-on-exec pipe and opens /dev/null, then
 * forks. The child sets its rlimits and redirects stdin, stdout and stderr before exec. The parent
 * reads the pipe until end of file, the wall-time deadline or the output cap, kills the child on
 * any stop but end of file, then reaps it and sets the result's end and status.
 */
#include "platform/child_process.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

// In the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void startChild(const char* program, char* const argv[], int input, int output, int nullDevice,
                             const ChildLimits& limits)
{
    // Soft and hard limits are set equal, so the child cannot raise them again.
    const auto limit = [](int resource, rlim_t value) {
        const rlimit l{value, value};
        setrlimit(resource, &l);
    };
#if !defined(__SANITIZE_ADDRESS__)
    // A sanitizer build maps terabytes of shadow memory at start: it keeps
    // the time and output limits only.
    limit(RLIMIT_AS, static_cast<rlim_t>(limits.memoryBytes));
#endif
    limit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds));
    limit(RLIMIT_CORE, 0);
    // A zero file-size limit keeps the child from writing data to regular files; the output pipe
    // is not bound by it.
    limit(RLIMIT_FSIZE, 0);
    // With a negative input, stdin reads from /dev/null; stderr is always discarded.
    if (dup2(input >= 0 ? input : nullDevice, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
        dup2(nullDevice, STDERR_FILENO) < 0)
        _exit(127);
    if (input == STDIN_FILENO)  // dup2 onto itself leaves it to be closed at exec
        fcntl(STDIN_FILENO, F_SETFD, 0);
    execv(program, argv);
    // Reached only when execv fails; 127 is the code the parent turns into NotStarted.
    _exit(127);
}

// Retries on EINTR; any other waitpid failure returns status 0.
int waitFor(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The status of a process that has closed its output, which is ending;
// killed when it lingers past the deadline.
int waitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline, bool& timedOut)
{
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return status;
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
            kill(pid, SIGKILL);
            return waitFor(pid);
        }
        // Sleeps 2 ms between checks.
        poll(nullptr, 0, 2);
    }
}

}  // namespace

ChildResult runChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const ChildLimits& limits, int input)
{
    ChildResult result;
    const std::string path = program.string();
    // argv[0] is the program path, followed by the caller's arguments.
    std::vector<std::string> args{path};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return result;
    // O_CLOEXEC drops these descriptors at exec; the child keeps only the stdout copy, since dup2
    // clears the flag on it.
    UniqueFd readEnd(pipeEnds[0]), writeEnd(pipeEnds[1]);
    UniqueFd nullDevice(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!nullDevice)
        return result;

    const pid_t pid = fork();
    if (pid < 0)
        return result;
    if (pid == 0)
        startChild(path.c_str(), argv.data(), input, writeEnd.get(), nullDevice.get(), limits);
    // Closing the parent's write end lets read see end of file once the child closes its stdout.
    writeEnd.reset();

    const auto deadline = std::chrono::steady_clock::now() + limits.wallTime;
    char buffer[65536];
    for (;;) {
        // Recomputed each pass, so every poll shares one deadline: with 5 s of wall time and 3.2 s
        // spent, poll waits at most 1800 ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.end = ChildResult::End::TimedOut;
            break;
        }
        pollfd p{readEnd.get(), POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            // A poll error other than EINTR is reported as Killed.
            result.end = ready == 0 ? ChildResult::End::TimedOut : ChildResult::End::Killed;
            break;
        }
        const ssize_t n = ::read(readEnd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            result.end = ChildResult::End::Exited;  // the output is complete; the status decides
            break;
        }
        // Checked before appending, so output never exceeds the cap: with a cap of 1000, 900 held
        // and 200 read, it stops holding 900.
        if (result.output.size() + static_cast<std::size_t>(n) > limits.outputBytes) {
            result.end = ChildResult::End::TooMuchOutput;
            break;
        }
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    if (result.end != ChildResult::End::Exited)
        kill(pid, SIGKILL);
    bool timedOut = false;
    // A child that closed its output gets until the same deadline to exit; one already sent
    // SIGKILL is waited for without limit.
    const int status = result.end == ChildResult::End::Exited ? waitUntil(pid, deadline, timedOut) : waitFor(pid);
    if (timedOut)
        result.end = ChildResult::End::TimedOut;
    if (result.end == ChildResult::End::Exited) {
        if (WIFEXITED(status)) {
            result.status = WEXITSTATUS(status);
        } else {
            result.end = ChildResult::End::Killed;
            // A signal ending, such as SIGXCPU from the CPU limit, stores the signal number as the
            // status.
            result.status = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
    }
    if (result.exited(127))
        result.end = ChildResult::End::NotStarted;
    return result;
}

}  // namespace platform
