/*
 * Unix-only helpers for tests of file permissions and mounts. They read and set a file's mode and
 * owner, run shell commands with their output discarded, and grant a group access to a folder
 * through an access list. They also provide mounts that are undone when their object ends.
 * FixedOwnerMount uses bindfs through the shell, so that every file in a backing folder appears
 * owned by one fixed user and group. ReadOnlyMount and SmallDisk mount through the mount system
 * call in an empty temporary folder held by OwnMount. Each unavailable() tries its mount once per
 * process and returns an empty string when it works, or else the reason, so that a test can skip.
 */
#ifndef _WIN32

#include "common/file_access.h"

#include <cstdlib>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

std::ostream& operator<<(std::ostream& out, const FileAccess& a)
{
    // The mode is printed in octal, as in "644 1000:1000"; std::dec puts the stream back for the
    // ids.
    return out << std::oct << a.mode << std::dec << " " << a.owner << ":" << a.group;
}

FileAccess accessOf(const std::filesystem::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        throw std::runtime_error(file.string() + " is not there");
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return {st.st_mode & 07777, st.st_uid, st.st_gid};
}

void setAccess(const std::filesystem::path& file, FileAccess a)
{
    // chmod is not tried when chown fails; either failure throws.
    if (::chown(file.c_str(), a.owner, a.group) != 0 || ::chmod(file.c_str(), a.mode) != 0)
        throw std::runtime_error(file.string() + ": permissions not set");
}

int runCommand(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    // -1 when the shell could not be run or did not exit normally (for example, it was killed by a
    // signal); otherwise the command's exit code, such as 127 for a command that was not found.
    return status == -1 || !WIFEXITED(status) ? -1 : WEXITSTATUS(status);
}

bool shareThroughAccessList(const std::filesystem::path& folder, unsigned group)
{
    const std::string entry = "g:" + std::to_string(group) + ":rwx '" + folder.string() + "'";
    // The same entry is set on the folder and as its default entry, which new files and folders
    // beneath it inherit; the second setfacl runs only if the first succeeds.
    return runCommand("setfacl -m " + entry + " && setfacl -d -m " + entry) == 0;
}

namespace {

bool mount(const std::filesystem::path& backing, const std::filesystem::path& at, uid_t owner, gid_t group)
{
    // The paths are temporary folders of our own making, without quotes.
    return runCommand("bindfs --force-user=" + std::to_string(owner) + " --force-group=" + std::to_string(group) +
                      " --perms=0666,a+X --chown-ignore --chmod-ignore '" + backing.string() + "' '" + at.string() +
                      "'") == 0;
}

}  // namespace

std::string FixedOwnerMount::unavailable()
{
    // The probe runs on the first call only; later calls return the stored reason.
    static const std::string why = [] {
        if (::geteuid() != 0)
            return std::string("mounts a file system, which only root may; run the suite as root (as CI does)");
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return std::string("no FUSE on this machine (/dev/fuse)");
        if (runCommand("command -v bindfs") != 0)
            return std::string("bindfs is not installed (scripts/install-deps installs it)");
        TempFolder backing;
        TempFolder at;
        // A trial mount of two empty folders, taken down at once.
        if (!mount(backing.path(), at.path(), 0, 0))
            return std::string("bindfs cannot mount a folder here");
        runCommand("umount '" + at.path().string() + "'");
        return std::string();
    }();
    return why;
}

FixedOwnerMount::FixedOwnerMount(uid_t owner, gid_t group) : mountPoint_(parent_ / "share")
{
    // Every user reaches the mount point.
    std::filesystem::create_directory(mountPoint_);
    // The parent is made root-owned and 0755 so that other users can pass through to the mount
    // point.
    setAccess(parent_.path(), {0755, 0, 0});
    if (!mount(backing_.path(), mountPoint_, owner, group))
        throw std::runtime_error("bindfs cannot mount " + mountPoint_.string());
}

FixedOwnerMount::~FixedOwnerMount() { runCommand("umount '" + mountPoint_.string() + "'"); }

OwnMount::OwnMount(const Mounter& mount, const std::string& what)
{
    if (!mount(at_.path()))
        throw std::runtime_error(what + " (at " + at_.path().string() + ")");
}

// MNT_DETACH detaches the mount even while files in it are still open.
OwnMount::~OwnMount() { ::umount2(at_.path().c_str(), MNT_DETACH); }

std::string OwnMount::whyNot(const Mounter& mount, const std::string& refused)
{
    if (::geteuid() != 0)
        return "mounts a file system, which only root may; run the suite as root (as CI does)";
    TempFolder at;
    // The same mounter is tried on a fresh folder; an empty result means that tests may use it.
    if (!mount(at.path()))
        return refused;
    ::umount2(at.path().c_str(), MNT_DETACH);
    return {};
}

namespace {

bool mountReadOnly(const std::filesystem::path& folder, const std::filesystem::path& at)
{
    if (::mount(folder.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return false;
    // A bind mount first, then a remount read-only, because a bind made with MS_RDONLY in one step
    // stays writable. If the remount fails, the bind is taken down, so no writable mount is left
    // behind.
    if (::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
        return true;
    ::umount2(at.c_str(), MNT_DETACH);
    return false;
}

bool mountSmall(const std::filesystem::path& at, std::uintmax_t bytes)
{
    // A tmpfs limited to `bytes`, with mode 0777 so that any user can write to it; the probe uses
    // 1 << 20, which is 1 MiB.
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    return ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace

ReadOnlyMount::ReadOnlyMount(const std::filesystem::path& folder)
    : OwnMount([&](const std::filesystem::path& at) { return mountReadOnly(folder, at); },
               "cannot mount " + folder.string() + " read-only")
{}

std::string ReadOnlyMount::unavailable()
{
    static const std::string why = whyNot(
        [](const std::filesystem::path& at) {
            TempFolder folder;
            return mountReadOnly(folder.path(), at);
        },
        "a read-only bind mount cannot be made here");
    return why;
}

SmallDisk::SmallDisk(std::uintmax_t bytes)
    : OwnMount([&](const std::filesystem::path& at) { return mountSmall(at, bytes); }, "cannot mount a tmpfs")
{}

std::string SmallDisk::unavailable()
{
    static const std::string why = whyNot([](const std::filesystem::path& at) { return mountSmall(at, 1 << 20); },
                                          "a tmpfs cannot be mounted here");
    return why;
}

}  // namespace testsupport

#endif
