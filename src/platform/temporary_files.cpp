// Temporary names of files being written ("~<name>.<8 hex digits>.tmp"),
// and the removal of what an interrupted writer left under them.

#include "platform/file_io.h"
#include "platform/files.h"

#include <random>
#include <system_error>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

constexpr std::size_t kSuffixLength = 8;

// Random hexadecimal digits for a temporary name.
std::string randomSuffix()
{
    static thread_local std::mt19937 gen{std::random_device{}()};
    static constexpr char hex[] = "0123456789abcdef";
    std::string s(kSuffixLength, '0');
    for (auto& c : s)
        c = hex[gen() % 16];
    return s;
}

// The temporary name of a file written under another name: "~", the name, a
// dot, the suffix, ".tmp".
std::string temporaryName(const std::string& base, const std::string& suffix)
{
    return "~" + base + "." + suffix + ".tmp";
}

}  // namespace

fs::path temporaryName(const fs::path& target)
{
    return fileio::folderOf(target) / pathFromUtf8(temporaryName(pathToUtf8(target.filename()), randomSuffix()));
}

std::optional<std::string> temporaryNameBase(std::string_view entry)
{
    constexpr std::string_view tail = ".tmp";
    constexpr std::size_t suffixed = 1 + kSuffixLength + tail.size();  // ".<digits>.tmp"
    if (entry.size() < 1 + suffixed || entry.front() != '~' || !entry.ends_with(tail) ||
        entry[entry.size() - suffixed] != '.')
        return std::nullopt;
    const std::string_view digits = entry.substr(entry.size() - suffixed + 1, kSuffixLength);
    for (const char c : digits)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    return std::string(entry.substr(1, entry.size() - 1 - suffixed));
}

bool isTemporaryNameOf(const std::string& entry, const std::string& base) { return temporaryNameBase(entry) == base; }

namespace {

// Removes a file of a temporary name that nobody is writing. Its writer
// holds a lock on it while it lives (AtomicFile, commitTogether), so a file
// whose lock can be taken at once was left by a writer that has ended. A
// symbolic link at such a name is nobody's file and goes too (removing a
// link touches nothing else). A file that cannot be opened or locked
// stays: on a file system without locks nobody can tell a live writer's.
void removeLeftover(const fs::path& file) noexcept
{
#ifdef _WIN32
    deleteFileIfExists(file);  // a file open to its writer cannot be removed
#else
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat named {};
        if (errno == ELOOP && ::lstat(file.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
            ::unlink(file.c_str());
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && fileio::stillAtName(fd, file))
        ::unlink(file.c_str());  // while locked: no writer takes it meanwhile
    ::close(fd);
#endif
}

}  // namespace

void removeTemporaryLeftovers(const fs::path& target) noexcept
{
    const std::string base = pathToUtf8(target.filename());
    removeTemporaryLeftovers(fileio::folderOf(target), [&](std::string_view name) { return name == base; });
}

void removeTemporaryLeftovers(const fs::path& folder, const std::function<bool(std::string_view)>& ofTarget) noexcept
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return;
        const std::optional<std::string> base = temporaryNameBase(pathToUtf8(it->path().filename()));
        if (base && ofTarget(*base))
            removeLeftover(it->path());
    }
}

}  // namespace platform
