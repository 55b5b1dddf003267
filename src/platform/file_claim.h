#pragma once
// Producing a file that several workstations may produce at once (the
// week's file of a programme): the one that holds the file's claim writes
// it; another is told the file is being produced, and writes nothing. The
// claim is an OS lock on a companion file "~<name>.lock" beside the file,
// which its holder removes when it lets go; the OS drops the lock of a
// program that ends, so a crash never leaves the file claimed.

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace platform {

class FileClaim {
public:
    enum class Result { Claimed, Taken, Unavailable, Refused };

    // Never waits. Unavailable: the companion file cannot be made (a missing
    // or read-only folder), so nobody can write there anyway, or cannot be
    // locked (a file system without locks; the file is not left behind).
    // Taken: another holder has it. Refused: something other than a regular
    // file stands at the companion file's name (a symbolic link there is
    // never followed); `reason` (when given) says what, and refusal() words
    // it for the user.
    static Result tryClaim(const std::filesystem::path& target, std::unique_ptr<FileClaim>& out,
                           std::error_code* reason = nullptr);
    // Why `target` cannot be claimed, for a run that stops there.
    static std::string refusal(const std::filesystem::path& target, const std::error_code& reason);
    ~FileClaim();
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;

    static std::filesystem::path lockFile(const std::filesystem::path& target);

private:
    FileClaim() = default;
    std::filesystem::path lockFile_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace platform
