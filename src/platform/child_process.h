#pragma once
// A program of our own run as a separate process with limits on its time,
// its memory and the output it may hand back: for work on untrusted input
// (a damaged workbook) that must not be able to harm the program itself.
// Standard output is collected; standard input is the null device unless
// the parent hands the child a descriptor of its own there (a file it
// opened for the child to read); standard error is the null device. POSIX
// only: a Windows build starts the process under a job object with the
// same limits.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct ChildLimits {
    std::chrono::milliseconds wallTime{30000};   // then the process is killed
    int cpuSeconds = 20;
    std::uint64_t memoryBytes = 1ull << 30;      // address space
    std::size_t outputBytes = 256u << 20;        // more: the process is killed
};

struct ChildResult {
    enum class End {
        Exited,        // `status` is its exit status
        Killed,        // ended by a signal (`status`: the signal), a crash or a limit
        TimedOut,      // ran past the wall-clock limit
        TooMuchOutput, // wrote more than the output limit
        NotStarted,    // the program could not be started
    } end = End::NotStarted;
    int status = 0;
    std::string output;

    bool exited(int code) const { return end == End::Exited && status == code; }
};

// `input`: the descriptor the child gets as its standard input, or -1.
ChildResult runChild(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const ChildLimits& limits = {}, int input = -1);

}  // namespace platform
