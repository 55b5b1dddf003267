#pragma once
// Files as several OS users see them: a file's permissions, owner and group,
// and a folder mounted so that every file in it shows one owner (as a FAT or
// SMB share mounted with a fixed uid shows them), for the tests of shared
// data folders.

#ifndef _WIN32

#include "common/temp_folder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <sys/types.h>

namespace testsupport {

// A file's permissions, owner and group.
struct FileAccess {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool operator==(const FileAccess&) const = default;
};
std::ostream& operator<<(std::ostream& out, const FileAccess& a);  // "664 0:65534"

// Throws when the file is not there (or the access cannot be set).
FileAccess accessOf(const std::filesystem::path& file);
void setAccess(const std::filesystem::path& file, FileAccess a);

// A shell command's exit status, its output dropped; -1 when it could not
// be run. For the tools that set a folder up (setfacl, bindfs).
int runCommand(const std::string& command);

// Shares `folder` with `group` through access lists as the README's recipe
// has it: `setfacl -m g:<group>:rwx` and `-d -m g:<group>:rwx`, so that the
// group may pass and write the folder and what is made in it (its new files
// read and write for the group through the mask, its new folders passed as
// well). False where setfacl fails (or is not installed).
bool shareThroughAccessList(const std::filesystem::path& folder, unsigned group);

// A folder of its own mounted through FUSE (bindfs) so that every file and
// folder in it shows the owner and group given, read and write for every
// user, and chown and chmod are passed over or refused, as on a share
// mounted with a fixed owner. Unmounted when destroyed.
class FixedOwnerMount {
public:
    FixedOwnerMount(uid_t owner, gid_t group);
    ~FixedOwnerMount();
    FixedOwnerMount(const FixedOwnerMount&) = delete;
    FixedOwnerMount& operator=(const FixedOwnerMount&) = delete;

    // Why no such mount can be made here (not root, no FUSE, no bindfs);
    // empty when it can.
    static std::string unavailable();

    const std::filesystem::path& path() const { return mountPoint_; }
    // The folder behind it, as the server holds it.
    const std::filesystem::path& backing() const { return backing_.path(); }

private:
    TempFolder backing_;
    TempFolder parent_;
    std::filesystem::path mountPoint_;
};

// A file system mounted by the test (the mount system call) at a temporary
// folder of its own, unmounted when destroyed: what ReadOnlyMount and
// SmallDisk share.
class OwnMount {
public:
    using Mounter = std::function<bool(const std::filesystem::path& at)>;
    ~OwnMount();
    OwnMount(const OwnMount&) = delete;
    OwnMount& operator=(const OwnMount&) = delete;

    const std::filesystem::path& path() const { return at_.path(); }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return at_.path() / name; }

protected:
    // Throws `what` when `mount` fails.
    OwnMount(const Mounter& mount, const std::string& what);
    // Why such a mount cannot be made here (not root, or `mount` refused at
    // a folder of its own, saying `refused`); empty when it can.
    static std::string whyNot(const Mounter& mount, const std::string& refused);

private:
    TempFolder at_;
};

// A second view of a folder, mounted read-only (a bind mount), as a
// reporting workstation reaches a share it may only read.
class ReadOnlyMount : public OwnMount {
public:
    explicit ReadOnlyMount(const std::filesystem::path& folder);
    static std::string unavailable();
};

// A small file system of its own (tmpfs) of `bytes`, as a nearly full disk.
class SmallDisk : public OwnMount {
public:
    explicit SmallDisk(std::uintmax_t bytes);
    static std::string unavailable();
};

}  // namespace testsupport

// The first statement of a test that needs a SmallDisk.
#define SKIP_UNLESS_SMALL_DISK()                                                                                       \
    if (const std::string why = testsupport::SmallDisk::unavailable(); !why.empty())                                   \
    GTEST_SKIP() << why

// The first statement of a test that needs a ReadOnlyMount.
#define SKIP_UNLESS_READ_ONLY_MOUNT()                                                                                  \
    if (const std::string why = testsupport::ReadOnlyMount::unavailable(); !why.empty())                               \
    GTEST_SKIP() << why

// The first statement of a test that needs a FixedOwnerMount.
#define SKIP_UNLESS_FIXED_OWNER_MOUNT()                                                                                \
    if (const std::string why = testsupport::FixedOwnerMount::unavailable(); !why.empty())                             \
    GTEST_SKIP() << why

#endif
