#pragma once
// Low-level file opening shared by the file routines (file_open.cpp holds
// them, name_walk.cpp the walk of a name read and who a user is): the C
// stream calls with wide names on Windows, the one rule for what the
// program takes at a name that others can put things at, and the platform
// error numbers that their failures map to. Every open of a file by name in
// a shared folder goes through here.

#include "platform/error.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace platform::fileio {

// fopen with the mode given ("rb", "wbx"); nullptr with errno set on failure.
std::FILE* open(const std::filesystem::path& file, const char* mode);

// Opens a file to read, or throws: 53 when it is missing, 76 when its folder
// is, 75 when it cannot be opened. Only a regular file is read: a folder, a
// FIFO, a socket or a device at the name is refused at once (75, naming the
// file and what stands there), never waited on. A symbolic link, at the
// name or at any folder of it, is followed only where its maker could read
// the file it finally leads to: the reader's own links and root's; another
// user's where that user could pass through the folders it leads through
// and read the file (as its owner, as a member of its group where the group
// may read it, or where others may; where a file or folder has an access
// list, by its entries as the system judges them). A member of a shared
// folder's group cannot have another user read a file the member may not
// read. Where an access list on the way cannot be read, the link is
// refused, saying so. Each link is judged on the link that is followed,
// whatever is put at its name meanwhile.
std::FILE* openForReading(const std::filesystem::path& file);

// The error of a failed write: 61 when the disk is full, else 57.
Error writeError(int errnum);
// The error of a failed read: 57.
Error readError();

// A failure of a file system call (rename, remove) as what it is, naming the
// file and the system's reason: 70 permission denied, 61 disk full, 76 path
// not found, 57 device I/O error, else 75.
Error fileSystemError(const std::error_code& ec, const std::filesystem::path& file);

#ifndef _WIN32
// The name of a user, or the number where it has none.
std::string userName(uid_t id);

// What is wrong with what stands at a name the program opens (a lock
// file's, an input file's), beside the system's own reasons (std::errc).
enum class LockFileFault {
    SymbolicLink = 1,
    NotRegularFile,
    Folder,
    Fifo,
    Socket,
    Device,
    Replaced,    // another file took the name while it was being opened
    SecondName,  // a regular file that has another name too (a hard link)
};
std::error_code make_error_code(LockFileFault fault);
// Is the reason one of those (rather than the system's)?
bool isLockFileFault(const std::error_code& reason);
// The files the database engine keeps beside a database (its journal,
// write-ahead log and shared memory) are written by every user of the
// database and, when root writes, given to the database's owner: only a
// regular file of their own is taken at their names, never one reached
// through a symbolic link, nor one with another name too (through a hard
// link the engine would write into another file, and root give that file
// away). What stands at such a name against that rule; empty where it is
// fine or nothing is there.
std::error_code companionFaultAt(const std::filesystem::path& name);

// The first `count` bytes of the regular file at `name`, fewer where it is
// shorter: no link followed, nothing waited on. None where no regular file
// stands there or this user may not read it.
std::optional<std::string> leadingBytes(const std::filesystem::path& name, std::size_t count);

// Makes the regular file at `name`, which has another name besides this
// one, a file of its own: its bytes are copied to a new file in its folder,
// given its permissions (and, as root, its owner and group), and renamed
// over `name`; the other name keeps the file as it was. Empty, or why it
// could not be done (the folder refused the new file or the rename), with
// nothing changed.
std::error_code makeOwnFile(const std::filesystem::path& name);

// The database engine's own open of its files, replaced: with the engine's
// flags and mode, and the rule of a name that others can put things at. It
// never waits on what stands there (a FIFO opens at once, to be refused),
// and takes only a regular file; to read only, also a folder (the engine
// flushes the folder of a file it made or removed) or a device under /dev
// (its source of randomness). At the name of a file the engine keeps beside
// a database (`companion`), what companionFaultAt allows. A descriptor, or
// -1 with errno set as the engine expects it and `reason` saying why: a
// LockFileFault where what stands at the name was refused.
int openEngineFile(const char* name, int flags, mode_t mode, bool companion, std::error_code& reason);

// Opens the regular file at a name to read or write it where it stands
// (`access` O_RDONLY or O_WRONLY): nothing is made or truncated, a symbolic
// link is not followed, and a FIFO or a device is not opened, so never
// waited on. Only a regular file with no other name, still the one seen at
// the name once open, is taken: writing it changes that file and no other.
// A descriptor, or -1 with `reason` set.
int openInPlace(const std::filesystem::path& file, int access, std::error_code& reason);

// Is the file of the descriptor still the one at its name?
bool stillAtName(int fd, const std::filesystem::path& name);

// How long a write where a file stands (AtomicFile in a sticky folder) waits
// for another writer of the same file to finish before it refuses: 30
// seconds unless set. Setting it (a test's shorter wait) returns the wait
// it replaces.
std::chrono::milliseconds inPlaceWait();
std::chrono::milliseconds setInPlaceWait(std::chrono::milliseconds wait);

// Marks a temporary file that a writer has just made at `name` as being
// written: an exclusive lock on it through `fd`, held for as long as `fd`
// is open, so that removeTemporaryLeftovers (of any workstation) leaves it.
// True when held, or when the file system takes no locks (nothing to
// hold); false when a cleaner has it (it is being removed) or it is no
// longer at its name: the writer makes another.
bool holdTemporary(int fd, const std::filesystem::path& name);

// Opens the companion file of an OS lock (flock), making it where it is
// missing: to read and write, or, where another OS user made it theirs to
// write under their umask or the file system is mounted read-only, only to
// read, since the lock needs no write access and must be seen by every
// workstation. Only a regular file is taken: a symbolic link at the name is
// never followed (nor a file made at its target), and anything else there
// (a FIFO, a device, a folder) is refused without waiting on it. A
// descriptor, or -1 with `reason` set.
int openLockFile(const std::filesystem::path& file, std::error_code& reason);
// May this user write the folder of a lock file that could not be taken for
// `reason`? Where it may, the lock is refused with the reason; where it may
// not, nobody's work there depends on it.
bool lockFolderWritable(const std::filesystem::path& file, const std::error_code& reason);
#endif

// The folder a file goes into; "" stands for the current folder.
std::filesystem::path folderOf(const std::filesystem::path& file);

}  // namespace platform::fileio
