// The helper processes: their output handed back, and every way one can end
// (an exit status, a crash, the limits on time, memory and output) told
// apart, so that nothing a helper does reaches the program.

#include "platform/child_process.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using platform::ChildLimits;
using platform::ChildResult;
using platform::runChild;

ChildResult shell(const std::string& script, const ChildLimits& limits = {})
{
    return runChild("/bin/sh", {"-c", script}, limits);
}

TEST(ChildProcess, HandsBackTheOutputAndTheExitStatus)
{
    const ChildResult r = shell("printf 'two\\nlines'; echo ignored >&2; exit 4");
    EXPECT_EQ(r.end, ChildResult::End::Exited);
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(r.output, "two\nlines");
    EXPECT_TRUE(r.exited(4));
}

TEST(ChildProcess, RunsUnderItsMemoryAndTimeLimits)
{
    ChildLimits limits;
    limits.memoryBytes = 256u << 20;
    limits.cpuSeconds = 7;
    const ChildResult r = shell("ulimit -v; ulimit -t; ulimit -c", limits);
    EXPECT_TRUE(r.exited(0));
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(r.output, "unlimited\n7\n0\n");  // no address-space limit under the sanitizer
#else
    EXPECT_EQ(r.output, "262144\n7\n0\n");
#endif
}

TEST(ChildProcess, ACrashALimitOrAMissingProgramIsNoResult)
{
    const ChildResult crashed = shell("printf partial; kill -SEGV $$");
    EXPECT_EQ(crashed.end, ChildResult::End::Killed);
    EXPECT_EQ(crashed.status, SIGSEGV);

    ChildLimits quick;
    quick.wallTime = std::chrono::milliseconds(200);
    EXPECT_EQ(shell("while :; do :; done", quick).end, ChildResult::End::TimedOut);
    // Output closed, the process still running: killed at the deadline all the same.
    EXPECT_EQ(shell("exec >&-; while :; do :; done", quick).end, ChildResult::End::TimedOut);

    ChildLimits small;
    small.outputBytes = 1000;
    const ChildResult flood = shell("while :; do echo 0123456789; done", small);
    EXPECT_EQ(flood.end, ChildResult::End::TooMuchOutput);
    EXPECT_LE(flood.output.size(), 1000u);

    EXPECT_EQ(runChild("/nonexistent/helper", {}).end, ChildResult::End::NotStarted);
}

}  // namespace
