// Files written under a temporary name and renamed into place, alone or as
// a set.

#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/progress.h"
#include "platform/unique_fd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

// Every so many bytes written, a file's data starts on its way to the disk.
constexpr std::size_t kWritebackEvery = 512 * 1024;

bool isPermissionError(int errnum)
{
    return errnum == EACCES || errnum == EPERM || errnum == EROFS;
}

// "Disk full: the file /data/week.A could not be written where it stands
// and is left as it was (No space left on device)", with `left` after
// "stands".
std::string inPlaceText(int number, const fs::path& target, std::string_view left, const std::string& why)
{
    return errorDescription(number) + ": the file " + pathToUtf8(target) + " could not be written where it stands" +
           std::string(left) + " (" + why + ")";
}

#ifndef _WIN32

// Does the target's folder let only a file's owner replace what stands at
// the target's name, and is that another user's? A folder with its sticky
// bit set (a group folder where each member's files stay their own)
// refuses a rename over a file to all but its owner and the folder's.
bool othersInStickyFolder(const fs::path& target)
{
    struct stat folder {};
    struct stat named {};
    const uid_t me = ::geteuid();
    return ::stat(fileio::folderOf(target).c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           folder.st_uid != me && ::lstat(target.c_str(), &named) == 0 && named.st_uid != me;
}

// Such a file that cannot be written where it stands either.
Error notWritableInPlace(const fs::path& target, const std::error_code& reason)
{
    return Error(fileio::fileSystemError(reason, target).number(),
                 "The file " + pathToUtf8(target.filename()) + " cannot be put in place in " +
                     pathToUtf8(fileio::folderOf(target)) +
                     ": the folder lets only a file's owner replace it, and it cannot be written where it stands (" +
                     reason.message() + ").");
}

// Hands the bytes of the descriptor's file, from where it stands, to `take`
// a block at a time; false (errno set) when a read or `take` fails.
bool readAll(int fd, const std::function<bool(std::string_view)>& take)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0 && !take(std::string_view(buffer, static_cast<std::size_t>(n))))
            return false;
    }
}

// Writes the bytes at `at` in the descriptor's file, moving `at` past those
// written; false (errno set) when a write fails.
bool writeAt(int fd, std::string_view bytes, off_t& at)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            at += n;
        }
    }
    return true;
}

// A write where a file stands that did not go through: the error of that
// file alone (its description naming the file and how the write left it),
// the reason by itself, and how the file is left where the write changed it
// (kIncomplete, or zerosAdded); empty when it is as it was. With it, the
// zero bytes at its end that `left` names, and whether the file ended where
// the new bytes do before the write failed (what stood past them is gone).
struct InPlaceFault {
    Error error;
    std::string why;
    std::string left;
    std::uintmax_t zeros = 0;
    bool endedWithNew = false;
};

constexpr const char* kIncomplete = "incomplete";

std::string zerosAdded(std::uintmax_t count)
{
    return "with " + std::to_string(count) + " zero bytes added at its end";
}

InPlaceFault inPlaceFault(int number, const fs::path& target, const std::string& why, std::string left = {})
{
    const std::string how = " and is left " + (left.empty() ? std::string("as it was") : left);
    return {Error(number, inPlaceText(number, target, how, why) + "."), why, std::move(left)};
}

InPlaceFault inPlaceFault(const fs::path& target, int errnum, std::string left = {})
{
    return inPlaceFault(fileio::writeError(errnum).number(), target, std::generic_category().message(errnum),
                        std::move(left));
}

// The wait for another writer, as the message says it.
std::string waitText(std::chrono::milliseconds wait)
{
    const auto ms = wait.count();
    if (ms % 1000 != 0)
        return std::to_string(ms) + " milliseconds";
    return std::to_string(ms / 1000) + (ms == 1000 ? " second" : " seconds");
}

// A wait of this thread's run, told to its progress (RunOfThisThread) while
// it lasts and over when this goes.
class RunWaiting {
public:
    explicit RunWaiting(std::string what) : what_(std::move(what)) {}
    ~RunWaiting()
    {
        if (told_)
            run_.waited();
    }
    RunWaiting(const RunWaiting&) = delete;
    RunWaiting& operator=(const RunWaiting&) = delete;

    // Tells the run that it still waits (and its screen stays alive).
    void stillWaiting()
    {
        run_.waiting(what_);
        told_ = true;
    }

private:
    Progress& run_ = RunOfThisThread::progress();
    std::string what_;
    bool told_ = false;
};

// Holds the file open at `fd` (opened at `target` by fileio::openInPlace)
// against every other writer where it stands, and them against it, while
// its bytes are read whole (`type` F_RDLCK) or written (F_WRLCK): a lock on
// the open file (fcntl F_OFD_SETLK), which is apart from the flock that
// holds temporary files and the second names of a set's earlier files.
// Another holder is waited for up to fileio::inPlaceWait(), the run's
// screen saying so meanwhile, then refused with the number of a file that
// another program has locked (70). Once held, the file must still be the
// one at the name, with no other name: its owner may have put a new file
// there meanwhile. The writers are kept apart only as far as the file
// system's locks reach: where it takes none (ENOLCK, EOPNOTSUPP; EINVAL
// from a system without such locks), nothing is held, and where its locks
// stay on one machine (a share mounted on two workstations whose locks do
// not meet), only the writers on this one are kept out. Two members writing
// the file at once there are not kept apart, and the file may be left with
// parts of both. Nothing when held, else why not; the file as it was.
std::optional<InPlaceFault> holdAgainstWriters(int fd, short type, const fs::path& target)
{
#ifdef F_OFD_SETLK
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;  // from 0 to the end, whatever the end becomes
    const auto wait = fileio::inPlaceWait();
    const auto until = std::chrono::steady_clock::now() + wait;
    RunWaiting waiting("Waiting for another member to finish writing " + pathToUtf8(target.filename()) + " (up to " +
                       waitText(wait) + ") ....");
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int e = errno;
        if (e == ENOLCK || e == EOPNOTSUPP || e == EINVAL)
            break;  // no such locks here
        if (e != EINTR && e != EAGAIN && e != EACCES)
            return inPlaceFault(fileio::fileSystemError(std::error_code(e, std::generic_category()), target).number(),
                                target, std::generic_category().message(e));
        if (e != EINTR && std::chrono::steady_clock::now() >= until)
            return inPlaceFault(err::PermissionDenied, target,
                                "another member is writing it and had not finished within " + waitText(wait) +
                                    ": try again once they have");
        if (e != EINTR) {
            waiting.stillWaiting();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
#endif
    struct stat held {};
    std::error_code reason;
    if (!fileio::stillAtName(fd, target))
        reason = make_error_code(fileio::LockFileFault::Replaced);
    else if (::fstat(fd, &held) != 0 || held.st_nlink != 1)
        reason = make_error_code(fileio::LockFileFault::SecondName);
    if (!reason)
        return std::nullopt;
    return InPlaceFault{notWritableInPlace(target, reason), reason.message(), {}};
}

// The room reserveRoom took for a file past its earlier end, up to `end`:
// zeros written there (`zeros`), which the file's size shows, or room the
// file system holds for it without changing its size.
struct Room {
    off_t end = 0;
    bool zeros = false;
};

// Makes room on the disk for the file open at `fd`, now of `had` bytes, to
// take `size` bytes, before any of its bytes change: a disk without the
// room refuses it here. The room is reserved without changing the file's
// size (fallocate, FALLOC_FL_KEEP_SIZE). A file system that reserves no
// room so takes zeros past the file's end instead, flushed, so that the
// disk has given the room for them (a network share says it is full only
// then). `room` is what was taken, the whole or (where the disk refused)
// a part, for the caller to give back where the new bytes do not reach it
// (giveBackRoom). 0, or the errno of the failure.
int reserveRoom(int fd, off_t had, off_t size, Room& room)
{
    if (size == 0)
        return 0;
#ifdef FALLOC_FL_KEEP_SIZE
    int e;
    while ((e = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0 ? 0 : errno) == EINTR) {}
    if (e != EOPNOTSUPP && e != ENOSYS) {
        room.end = size;
        return e;
    }
#endif
    if (size <= had)
        return 0;
    constexpr off_t kBlock = 64 * 1024;
    static const std::string zeros(kBlock, '\0');
    room = {had, true};
    bool ok = true;
    while (ok && room.end < size) {
        const auto n = static_cast<std::size_t>(std::min<off_t>(size - room.end, kBlock));
        ok = writeAt(fd, std::string_view(zeros.data(), n), room.end);
    }
    ok = ok && ::fsync(fd) == 0;
    return ok ? 0 : errno;
}

// After a write where the file open at `fd` stands failed, with its end at
// `end` (the earlier end, or the last new byte past it): gives back the
// room that reserveRoom took past there, the file cut at `end`, so that it
// holds only bytes of its own, new and earlier, and takes no more of the
// disk than they do. A cut to the file's own size gives back the room a
// file system holds past its end as well (ext4, xfs, btrfs and tmpfs do).
// False when the room stays (the disk refused the cut too).
bool giveBackRoom(int fd, off_t end, const Room& room)
{
    if (room.end <= end)
        return true;
    int r;
    while ((r = ::ftruncate(fd, end)) != 0 && errno == EINTR) {}
    return r == 0;
}

// Writes the bytes of the finished file `from` into the file open at `out`
// (the one at `target`, held against other writers): the room first, then
// the bytes over its own from the start, the file cut to their length
// (whatever its size was, so that it holds no room reserved past its end),
// and all on the disk. Nothing when done, else the failure, with the file as
// it was where none of its bytes had changed, or else incomplete (the new
// bytes from its start, the rest of the earlier ones after them), and the
// room reserved for it given back where no new byte took it; where the
// zeros reserving that room could not be cut off, the failure says so.
std::optional<InPlaceFault> writeHeld(int out, const fs::path& from, const fs::path& target)
{
    std::error_code reason;
    const int in = fileio::openInPlace(from, O_RDONLY, reason);
    if (in < 0)
        return InPlaceFault{fileio::fileSystemError(reason, from), reason.message(), {}};
    struct stat was {};
    struct stat now {};
    bool changed = false;
    bool endedWithNew = false;
    Room room;
    off_t at = 0;
    int e = ::fstat(out, &was) == 0 && ::fstat(in, &now) == 0 ? reserveRoom(out, was.st_size, now.st_size, room)
                                                              : errno;
    if (e == 0) {
        bool ok = readAll(in, [&](std::string_view block) { return writeAt(out, block, at); });
        changed = at > 0;
        // Cut to its length even where that is its size already: room that
        // an earlier write stopped after its reservation left held past the
        // end goes with the cut.
        if (ok) {
            ok = ::ftruncate(out, now.st_size) == 0;
            changed = changed || (ok && now.st_size != was.st_size);
        }
        endedWithNew = ok;
        ok = ok && ::fsync(out) == 0;
        e = ok ? 0 : errno;
    }
    ::close(in);
    if (e == 0)
        return std::nullopt;
    // Room that stays reserved past the file's end adds no byte to it: only
    // zeros that stay are told.
    const off_t end = std::max<off_t>(at, was.st_size);
    std::string left = changed ? kIncomplete : "";
    std::uintmax_t zeros = 0;
    if (!giveBackRoom(out, end, room) && room.zeros) {
        zeros = static_cast<std::uintmax_t>(room.end - end);
        left += (changed ? ", " : "") + zerosAdded(zeros);
    }
    InPlaceFault fault = inPlaceFault(target, e, left);
    fault.zeros = zeros;
    fault.endedWithNew = endedWithNew;
    return fault;
}

// Writes the bytes of the finished file `from` into the file at `target`
// where it stands, so that it stays its owner's with its group, permissions
// and access list. Only what fileio::openInPlace takes is written; anything
// else is refused, naming the file and why, and nothing is changed. One
// writer at a time, as far as the file system's locks reach
// (holdAgainstWriters), and only once the disk has the room for the whole
// of it: a failure before the first byte changes leaves the file as it was.
// A stop (or a failing disk) while the bytes go in leaves it incomplete,
// the new bytes from its start and the rest of the earlier ones after them
// (no writing in place can be atomic). Nothing when done, else the failure.
std::optional<InPlaceFault> writeInPlace(const fs::path& from, const fs::path& target)
{
    std::error_code reason;
    const int out = fileio::openInPlace(target, O_WRONLY, reason);
    if (out < 0)
        return InPlaceFault{notWritableInPlace(target, reason), reason.message(), {}};
    std::optional<InPlaceFault> fault = holdAgainstWriters(out, F_WRLCK, target);
    if (!fault)
        fault = writeHeld(out, from, target);
    if (::close(out) != 0 && !fault)
        fault = inPlaceFault(target, errno, kIncomplete);
    return fault;
}

#endif

}  // namespace

#ifndef _WIN32

std::error_code fileio::makeOwnFile(const fs::path& name)
{
    const auto systemReason = [] { return std::error_code(errno, std::generic_category()); };
    const UniqueFd in(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!in)
        return systemReason();
    std::error_code reason;
    struct stat st {};
    if (::fstat(in.get(), &st) != 0)
        reason = systemReason();
    else if (!S_ISREG(st.st_mode))
        reason = make_error_code(LockFileFault::NotRegularFile);
    fs::path copy;
    UniqueFd out;
    for (int attempt = 0; !reason && !out && attempt < 100; ++attempt) {
        copy = temporaryName(name);
        out.reset(::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!out && errno != EEXIST)
            reason = systemReason();
        else if (out && !holdTemporary(out.get(), copy))
            out.reset();  // a cleaner is removing it: another name
    }
    if (!reason && !out)
        reason = std::make_error_code(std::errc::file_exists);
    if (!reason) {
        // As root, the copy is the file's owner's, as the engine gives the
        // files it makes to the database's owner; like the engine, a
        // refusal there is passed over.
        if (::geteuid() == 0 && ::fchown(out.get(), st.st_uid, st.st_gid) != 0) {}
        off_t at = 0;
        if (!readAll(in.get(), [&](std::string_view block) { return writeAt(out.get(), block, at); }) ||
            ::fchmod(out.get(), st.st_mode & 07777) != 0 || ::fsync(out.get()) != 0)
            reason = systemReason();
        else if (!stillAtName(in.get(), name))
            reason = make_error_code(LockFileFault::Replaced);
        else if (::rename(copy.c_str(), name.c_str()) != 0)
            reason = systemReason();
    }
    if (reason && out)
        ::unlink(copy.c_str());  // while held: no cleaner takes it meanwhile
    return reason;
}

#endif

namespace {

std::atomic<std::chrono::milliseconds::rep> inPlaceWaitMs{30000};

}  // namespace

std::chrono::milliseconds fileio::inPlaceWait() { return std::chrono::milliseconds(inPlaceWaitMs.load()); }

std::chrono::milliseconds fileio::setInPlaceWait(std::chrono::milliseconds wait)
{
    return std::chrono::milliseconds(inPlaceWaitMs.exchange(wait.count()));
}

namespace {

// A new temporary file for writing: fopen's "wbx", or, for a file that only
// its maker may read, made with no permission for anyone else (not changed
// to it once made, when another user could have opened it meanwhile).
std::FILE* openTemporary(const fs::path& name, AtomicFile::Readers readers)
{
#ifndef _WIN32
    if (readers == AtomicFile::Readers::MakerOnly) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return nullptr;
        std::FILE* file = ::fdopen(fd, "wb");
        if (!file) {
            const int e = errno;
            ::close(fd);
            ::unlink(name.c_str());
            errno = e;
        }
        return file;
    }
#endif
    (void)readers;
    return fileio::open(name, "wbx");
}

}  // namespace

AtomicFile::AtomicFile(fs::path target, Readers readers) : target_(std::move(target))
{
    const fs::path folder = fileio::folderOf(target_);
    std::error_code ec;
    // Said as what it is: the user can mend a missing folder or a folder
    // without write permission once the message names it.
    if (!fs::is_directory(folder, ec))
        throw Error(err::PathNotFound, "Folder not found: " + pathToUtf8(folder));
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        temp_ = temporaryName(target_);
        file_ = openTemporary(temp_, readers);
        if (!file_ && errno != EEXIST)
            break;
        if (file_ && !holdTemporary()) {
            std::fclose(file_);  // a cleaner is removing it: another name
            file_ = nullptr;
            errno = EEXIST;
        }
    }
    if (!file_) {
        const int e = errno;
        temp_.clear();
        if (isPermissionError(e))
            throw Error(err::PermissionDenied, "Permission denied: the folder " + pathToUtf8(folder) +
                                                   " cannot be written.");
        throw Error(err::PathFileAccess);
    }
}

AtomicFile::~AtomicFile()
{
    if (!committed_)
        discard();
}

bool AtomicFile::holdTemporary()
{
#ifndef _WIN32
    // A descriptor of its own, which finish() leaves open when it closes
    // the stream: the file stays held until it is placed or removed.
    hold_ = ::fcntl(fileno(file_), F_DUPFD_CLOEXEC, 0);
    if (hold_ >= 0 && !fileio::holdTemporary(hold_, temp_)) {
        release();
        return false;
    }
#endif
    return true;
}

void AtomicFile::release() noexcept
{
#ifndef _WIN32
    if (hold_ >= 0)
        ::close(hold_);
    hold_ = -1;
#endif
}

void AtomicFile::discard() noexcept
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ec;
        fs::remove(temp_, ec);  // while still held: no cleaner takes it meanwhile
    }
    release();
}

void AtomicFile::write(std::string_view bytes)
{
    if (!file_)
        throw std::logic_error("write to a file already committed");
    if (bytes.empty())
        return;
#ifdef __GLIBC__
    // One writer per file: the stream's lock is not needed for every record.
    const std::size_t written = fwrite_unlocked(bytes.data(), 1, bytes.size(), file_);
#else
    const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file_);
#endif
    if (written != bytes.size())
        throw fileio::writeError(errno);
    sinceWriteback_ += bytes.size();
    if (sinceWriteback_ >= kWritebackEvery)
        startWriteback();
}

void AtomicFile::startWriteback() noexcept
{
    sinceWriteback_ = 0;
#ifdef __linux__
    // The disk takes the data while the rest is being written, so that the
    // flush of finish() waits for the last part only. A failure here shows
    // again, and counts, at that flush.
    if (std::fflush(file_) == 0)
        ::sync_file_range(fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void AtomicFile::commit()
{
    finish();
    place();
}

void AtomicFile::finish()
{
    if (!file_)
        throw std::logic_error("file committed twice");
    // The data is on the disk before the name is: a crash leaves the old file
    // or the whole new one.
    bool ok = std::fflush(file_) == 0;
#ifdef _WIN32
    ok = ok && _commit(_fileno(file_)) == 0;
#else
    ok = ok && fsync(fileno(file_)) == 0;
#endif
    const int e = errno;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) {
        discard();
        throw fileio::writeError(e);
    }
}

void AtomicFile::place()
{
    if (file_ || committed_ || temp_.empty())
        throw std::logic_error("file placed before it was finished");
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (!ec) {
        release();
        committed_ = true;
        return;
    }
    Error failure = fileio::fileSystemError(ec, target_);
    bool placed = false;
#ifndef _WIN32
    // Another user's file in a folder that lets only its owner replace it
    // takes the bytes where it stands.
    if ((ec == std::errc::operation_not_permitted || ec == std::errc::permission_denied) &&
        othersInStickyFolder(target_)) {
        if (const std::optional<InPlaceFault> fault = writeInPlace(temp_, target_)) {
            failure = fault->error;
            if (!fault->left.empty())
                leftChanged_ = {fault->left, fault->why, fault->zeros};
        } else {
            placed = true;
        }
    }
#endif
    discard();
    if (!placed)
        throw failure;
    committed_ = true;
}

namespace {

// A file of a set that failed: the error with the file named, its cause
// (a sentence's full stop dropped), and how the set's files are left.
Error setError(const Error& e, const fs::path& target, std::string_view cause,
               const std::string& left = "no file of the set was changed")
{
    if (cause.ends_with('.'))
        cause.remove_suffix(1);
    return Error(e.number(), "The file " + pathToUtf8(target.filename()) + " could not be put in place in " +
                                 pathToUtf8(fileio::folderOf(target)) + " (" + std::string(cause) + "); " + left + ".");
}

Error setError(const Error& e, const fs::path& target) { return setError(e, target, e.description()); }

}  // namespace

namespace {

// The earlier files of a set, kept under temporary names while the set is
// put in place: each is held as a writer holds its temporary file, so that
// a cleaner of the folder meanwhile (removeTemporaryLeftovers, at any
// workstation) leaves it.
class EarlierCopies {
public:
    explicit EarlierCopies(std::size_t count) : copies_(count) {}
    ~EarlierCopies() { removeAll(); }
    EarlierCopies(const EarlierCopies&) = delete;
    EarlierCopies& operator=(const EarlierCopies&) = delete;

    // A copy of `target` as copy `i`: a second name of it where the file
    // system has them, else a copy of its bytes. False when none can be made.
    bool make(std::size_t i, const fs::path& target)
    {
        bool secondName = true;
        for (int attempt = 0; attempt < 10; ++attempt) {
            fs::path copy = platform::temporaryName(target);
            std::error_code ec;
            if (secondName)
                fs::create_hard_link(target, copy, ec);
            if (!secondName || ec) {
                ec.clear();
                fs::copy_file(target, copy, ec);
            }
            if (ec)
                return false;
#ifndef _WIN32
            const int fd = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 || !fileio::holdTemporary(fd, copy)) {
                // Taken by a cleaner, or a second name whose lock (the
                // file's own) another writer's copy of the same file holds:
                // a copy of the bytes under another name.
                if (fd >= 0)
                    ::close(fd);
                ::unlink(copy.c_str());
                secondName = false;
                continue;
            }
            copies_[i].fd = fd;
#endif
            copies_[i].path = std::move(copy);
            return true;
        }
        return false;
    }
#ifndef _WIN32
    // A copy of the bytes of `target` as copy `i`, for a file that will be
    // written where it stands: a second name would take the new bytes with
    // it. Read as it will be written (fileio::openInPlace); what cannot be
    // is refused now, before any file of the set is placed. The copy is
    // this user's, in a folder it shares with others: only this user may
    // read it, whoever may read the file.
    void copyBytes(std::size_t i, const fs::path& target)
    {
        std::error_code reason;
        const int fd = fileio::openInPlace(target, O_RDONLY, reason);
        if (fd < 0)
            throw notWritableInPlace(target, reason);
        // Read whole, not while another writer has it half written.
        if (const std::optional<InPlaceFault> fault = holdAgainstWriters(fd, F_RDLCK, target)) {
            ::close(fd);
            throw fault->error;
        }
        std::unique_ptr<AtomicFile> copy;
        bool read = false;
        try {
            copy = std::make_unique<AtomicFile>(target, AtomicFile::Readers::MakerOnly);
            read = readAll(fd, [&](std::string_view block) {
                copy->write(block);
                return true;
            });
        } catch (const Error&) {
            ::close(fd);
            throw;
        }
        const int e = errno;
        ::close(fd);
        if (!read)
            throw fileio::fileSystemError(std::error_code(e, std::generic_category()), target);
        copy->finish();
        copies_[i].bytes = std::move(copy);
    }
#endif

    // Puts the earlier file `i` back at `target`, as it was put there: a
    // copy of its bytes where it stands, a second name by a rename; a file
    // that was new is removed. Nothing when it is back; else, for the set's
    // message, the file named, how it is left (`now`, what it holds until
    // it is put back, unless the putting back changed it in part) and why.
    // The `zeros` zero bytes at its end that `now` names (a failed write's,
    // past the earlier end) stay there, and are named, until the earlier
    // bytes end the file again.
    std::optional<std::string> putBack(std::size_t i, const fs::path& target, const std::string& now,
                                       std::uintmax_t zeros = 0)
    {
        Copy& c = copies_[i];
        const std::string name = pathToUtf8(target.filename());
        std::string why;
        std::string left = now;
        std::error_code ec;
        if (c.bytes) {
#ifndef _WIN32
            const std::optional<InPlaceFault> fault = writeInPlace(c.bytes->temporaryPath(), target);
            if (!fault)
                return std::nullopt;
            why = fault->why;
            if (!fault->left.empty())
                left = fault->left + (zeros > 0 && !fault->endedWithNew ? ", " + zerosAdded(zeros) : "");
#endif
        } else if (c.path.empty()) {
            if (fs::remove(target, ec) || !ec)
                return std::nullopt;
            return name + ", new, could not be removed (" + ec.message() + ")";
        } else {
            fs::rename(c.path, target, ec);
            if (!ec)
                return std::nullopt;
            why = ec.message();
        }
        return name + " could not be put back and is left " + left + " (" + why + ")";
    }

    void removeAll() noexcept
    {
        for (Copy& c : copies_) {
            if (!c.path.empty())
                deleteFileIfExists(c.path);  // while held
#ifndef _WIN32
            if (c.fd >= 0)
                ::close(c.fd);
            c.fd = -1;
#endif
            c.path.clear();
            c.bytes.reset();
        }
    }

private:
    struct Copy {
        fs::path path;
        int fd = -1;
        std::unique_ptr<AtomicFile> bytes;  // a copy of the bytes, held by its writer
    };
    std::vector<Copy> copies_;
};

}  // namespace

namespace {

// The error of a set whose file `failed` could not be placed (`e`), once
// each file placed before it, and that one where it was left incomplete,
// has its earlier contents back, the last placed first: what it says of
// the set names every file that could not be put back, and how it is left.
Error putBackSet(const std::vector<AtomicFile*>& files, std::size_t failed, const Error& e, EarlierCopies& earlier)
{
    const AtomicFile& f = *files[failed];
    const fs::path& target = f.target();
    std::vector<std::string> left;
    bool changed = !f.leftChanged().as.empty();
    if (changed) {
        if (auto how = earlier.putBack(failed, target, f.leftChanged().as, f.leftChanged().zeros))
            left.push_back(*how);
    }
    for (std::size_t j = failed; j-- > 0;) {
        changed = true;
        if (auto how = earlier.putBack(j, files[j]->target(), "with the set's new contents"))
            left.push_back(*how);
    }
    if (!changed)
        return setError(e, target);
    // The file that failed is said as it is now: back as it was, or left.
    const std::string cause = f.leftChanged().as.empty() ? e.description()
                                                         : inPlaceText(e.number(), target, "", f.leftChanged().why);
    if (left.empty())
        return setError(e, target, cause, "every file of the set is back as it was");
    std::string how;
    for (const std::string& l : left)
        how += (how.empty() ? "" : "; ") + l;
    if (left.size() < files.size())
        how += "; every other file of the set is as it was";
    return setError(e, target, cause, how);
}

}  // namespace

void commitTogether(const std::vector<AtomicFile*>& files)
{
    for (AtomicFile* f : files) {
        try {
            f->finish();
        } catch (const Error& e) {
            throw setError(e, f->target());
        }
    }
    // Each earlier file stays under its name while the new one replaces it;
    // a copy under a temporary name brings it back if a later file of the
    // set cannot be placed.
    EarlierCopies earlier(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path& target = files[i]->target();
#ifndef _WIN32
        if (othersInStickyFolder(target)) {
            try {
                earlier.copyBytes(i, target);
            } catch (const Error& e) {
                throw setError(e, target);
            }
            continue;
        }
#endif
        std::error_code ec;
        if (fs::is_regular_file(target, ec) && !earlier.make(i, target))
            throw setError(Error(err::PathFileAccess), target);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        try {
            files[i]->place();
        } catch (const Error& e) {
            throw putBackSet(files, i, e, earlier);
        }
    }
}

}  // namespace platform
