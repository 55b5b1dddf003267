#pragma once
// Inside the file layer: the walk of a name to the file it leads to, a step
// at a time, with the links on the way judged (name_walk.cpp), and what it
// shares with the opening routines (file_open.cpp).

#include "platform/error.h"

#include <filesystem>

#ifndef _WIN32
#include "platform/file_io.h"
#include "platform/unique_fd.h"

#include <fcntl.h>
#include <optional>
#include <sys/types.h>
#endif

namespace platform::fileio {

// A name that is not there: 76 when its folder is missing too, else 53.
Error missing(const std::filesystem::path& file);

#ifndef _WIN32
// Flags of every open of a name that others can put things at: a FIFO opens
// at once, to be refused, rather than waiting for a writer.
constexpr int kAtOnce = O_NONBLOCK | O_CLOEXEC;

// What stands at a name, by its kind, when it is not a regular file.
LockFileFault faultOf(mode_t mode);

// The refusal (75) of what stands at a name, naming the file and the fault.
Error refusal(const std::filesystem::path& file, LockFileFault fault);

// The regular file a name leads to, opened to read at once (kAtOnce), every
// symbolic link on the way judged by the rule of openForReading; throws
// where the name leads to nothing or to what is refused. Nothing when the
// last step's name was swapped between its look and its open: the caller
// walks the name again.
std::optional<UniqueFd> followName(const std::filesystem::path& file);
#endif

}  // namespace platform::fileio
