// The files the program writes (warnings files, the week's files, listings)
// in a folder that a group shares, written by a member over a file another
// member wrote there before. Where the folder replaces the file (a setgid
// group folder, a folder shared through an access list), the writer's file
// takes the name. Where it lets only a file's owner replace it (the sticky
// bit), the other member's file takes the bytes where it stands and stays
// theirs; anything else at the name (a link, a FIFO, a folder, a file with a
// second name or one the writer may not write) is refused, naming the file
// and why, and left as it was. A set of files goes in place whole or not at
// all there too. Written where it stands, the file is written by one writer
// at a time, and only once the disk has the room: a writer that cannot
// leaves it as it was.
//
// The tests run as root, who makes the other member's files; the writer
// runs in a forked child as another user (testsupport::OtherUser).
// Elsewhere they are skipped.

#include "common/error_number.h"
#include "common/failing_flush.h"
#include "common/file_access.h"
#include "common/no_hang.h"
#include "common/other_user.h"
#include "common/rename_hook.h"
#include "common/temp_folder.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testsupport::accessOf;
using testsupport::FileAccess;
using testsupport::kDataOwner;
using testsupport::kOtherMember;
using testsupport::kSharedGroup;
using testsupport::OtherUser;
using testsupport::outcome;
using testsupport::readBytes;
using testsupport::runCommand;
using testsupport::setAccess;
using testsupport::TempFolder;
using testsupport::writeBytes;

// What the member who writes (bin, in the shared group) says of its work.
std::string asMember(const std::function<std::string()>& work)
{
    OtherUser member([&](OtherUser& me) { me.send(work()); }, kOtherMember, {kOtherMember, kSharedGroup});
    return member.receive();
}

// The member's writing of a file through the atomic writer.
std::string written(const fs::path& target, const std::string& bytes)
{
    return asMember([&] {
        return outcome([&] {
            platform::AtomicFile out(target);
            out.write(bytes);
            out.commit();
        });
    });
}

// A file of the owner (daemon), read and write for the shared group.
const FileAccess ownersFile{0664, kDataOwner, kSharedGroup};

void putOwnersFile(const fs::path& file, const std::string& bytes)
{
    writeBytes(file, bytes);
    setAccess(file, ownersFile);
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

ino_t inodeOf(const fs::path& file)
{
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A folder the group shares, made by root: "data" in a folder of its own.
class GroupFolder {
public:
    GroupFolder() { fs::create_directory(path); }

    void share(mode_t mode) const { setAccess(path, {mode, 0, kSharedGroup}); }
    // Closed to all but root, and opened to the group through access lists
    // as the README has it (its new files read and write for the group).
    void shareThroughAccessList() const
    {
        setAccess(path, {0700, 0, 0});
        ASSERT_TRUE(testsupport::shareThroughAccessList(path, kSharedGroup));
    }
    void addStickyBit() const { fs::permissions(path, fs::perms::sticky_bit, fs::perm_options::add); }

    TempFolder temp;
    const fs::path path = temp / "data";
};

#define SKIP_UNLESS_ACCESS_LISTS()                                                                                     \
    if (runCommand("command -v setfacl") != 0)                                                                         \
    GTEST_SKIP() << "setfacl is not installed (scripts/install-deps installs the package acl)"

struct Sharing {
    const char* folder;
    std::function<void(const GroupFolder&)> share;
    bool onlyOwnersReplace;  // the sticky bit
};

// clang-format off
const Sharing sharings[] = {
    {"a sticky group folder",                         [](const GroupFolder& g) { g.share(01770); }, true},
    {"a sticky setgid group folder",                  [](const GroupFolder& g) { g.share(03770); }, true},
    {"a setgid group folder",                         [](const GroupFolder& g) { g.share(02770); }, false},
    {"a folder shared through an access list",        [](const GroupFolder& g) { g.shareThroughAccessList(); }, false},
    {"a sticky folder shared through an access list", [](const GroupFolder& g) {
         g.shareThroughAccessList();
         g.addStickyBit();
     }, true},
};
// clang-format on

TEST(GroupFolderFiles, AMembersFileOverAnotherMembersIsWrittenInEveryKindOfGroupFolder)
{
    SKIP_UNLESS_ROOT();
    SKIP_UNLESS_ACCESS_LISTS();
    for (const Sharing& s : sharings) {
        SCOPED_TRACE(s.folder);
        GroupFolder group;
        s.share(group);
        const fs::path file = group.path / "warnings_item.txt";
        putOwnersFile(file, "the owner's warnings of an earlier run, longer than the new ones\r\n");
        const ino_t before = inodeOf(file);

        EXPECT_EQ(written(file, "ITEM NOT FOUND: 88\r\n"), "done");

        EXPECT_EQ(readBytes(file), "ITEM NOT FOUND: 88\r\n");
        EXPECT_THAT(namesIn(group.path), ElementsAre("warnings_item.txt")) << "no temporary file left";
        if (s.onlyOwnersReplace) {
            EXPECT_EQ(inodeOf(file), before) << "written where it stands";
            EXPECT_EQ(accessOf(file), ownersFile) << "still the owner's";
        } else {
            EXPECT_NE(inodeOf(file), before) << "replaced";
            EXPECT_EQ(accessOf(file).owner, kOtherMember);
        }
    }
}

// Only another member's regular file with no other name, that the writer
// may write, is written where it stands; whatever else the owner of a name
// in a sticky folder put there is refused, naming the file and why, and
// stays as it was, as does what it leads to. No temporary file stays.
TEST(GroupFolderFiles, InAStickyFolderAnythingButAFileTheWriterMayWriteIsRefusedNamingIt)
{
    SKIP_UNLESS_ROOT();
    struct Case {
        const char* at;
        std::function<void(const fs::path& name, const fs::path& elsewhere)> put;
        std::string reason;
        int number;
    };
    const std::string writersOwn = "the writer's own\r\n";
    // clang-format off
    const Case cases[] = {
        {"the owner's link to the writer's own file",
         [&](const fs::path& name, const fs::path& elsewhere) {
             writeBytes(elsewhere / "own", writersOwn);
             setAccess(elsewhere / "own", {0600, kOtherMember, kOtherMember});
             fs::create_symlink(elsewhere / "own", name);
             ASSERT_EQ(::lchown(name.c_str(), kDataOwner, kSharedGroup), 0);
         },
         "a symbolic link stands at its name, not a regular file", 75},
        {"the owner's FIFO",
         [](const fs::path& name, const fs::path&) {
             ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
             setAccess(name, {0666, kDataOwner, kSharedGroup});
         },
         "a FIFO stands at its name, not a regular file", 75},
        {"the owner's folder",
         [](const fs::path& name, const fs::path&) {
             fs::create_directory(name);
             setAccess(name, {0775, kDataOwner, kSharedGroup});
         },
         "a folder stands at its name, not a regular file", 75},
        {"the owner's file with a second name elsewhere",
         [](const fs::path& name, const fs::path& elsewhere) {
             putOwnersFile(name, "the owner's\r\n");
             fs::create_hard_link(name, elsewhere / "second");
         },
         "a file with another name besides this one stands at its name", 75},
        {"the owner's file that the group may only read",
         [](const fs::path& name, const fs::path&) {
             writeBytes(name, "the owner's\r\n");
             setAccess(name, {0644, kDataOwner, kSharedGroup});
         },
         std::generic_category().message(EACCES), 70},
    };
    // clang-format on
    const testsupport::NoHang noHang;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        GroupFolder group;
        group.share(01770);
        TempFolder elsewhere;
        setAccess(elsewhere.path(), {0777, 0, 0});
        const fs::path name = group.path / "warnings_item.txt";
        c.put(name, elsewhere.path());
        const FileAccess accessBefore = accessOf(name);
        const ino_t before = inodeOf(name);
        const std::string bytesBefore = fs::is_regular_file(fs::symlink_status(name)) ? readBytes(name) : "";

        EXPECT_EQ(written(name, "ITEM NOT FOUND: 88\r\n"),
                  std::to_string(c.number) + ": The file warnings_item.txt cannot be put in place in " +
                      group.path.string() +
                      ": the folder lets only a file's owner replace it, and it cannot be written where it stands (" +
                      c.reason + ").");

        EXPECT_EQ(inodeOf(name), before);
        EXPECT_EQ(accessOf(name), accessBefore);
        if (fs::is_regular_file(fs::symlink_status(name))) {
            EXPECT_EQ(readBytes(name), bytesBefore);
        }
        if (fs::exists(elsewhere / "own")) {
            EXPECT_EQ(readBytes(elsewhere / "own"), writersOwn);
        }
        EXPECT_THAT(namesIn(group.path), ElementsAre("warnings_item.txt")) << "no temporary file left";
    }
}

// A set of files (a MULTICAT file and its listing) over the owner's files in
// a sticky folder: written where they stand together, or not at all. The
// earlier bytes are kept as a copy, not a second name (which would take the
// new bytes, and refuse the writing in place): when the second file cannot
// be placed after the first was written where it stands, the first gets
// its earlier bytes back where it stands.
TEST(GroupFolderFiles, ASetOverTheOwnersFilesInAStickyFolderGoesInWholeOrNotAtAll)
{
    SKIP_UNLESS_ROOT();
    struct Case {
        const char* second;
        std::function<void(const fs::path& name)> put;
        const char* failure;  // the start of the error; empty: placed
    };
    // clang-format off
    const Case cases[] = {
        {"the owner's file",
         [](const fs::path& name) { putOwnersFile(name, "old B"); },
         ""},
        {"a folder of the writer's own, which cannot be replaced by a file",
         [](const fs::path& name) {
             fs::create_directory(name);
             writeBytes(name / "inside", "x");
             setAccess(name, {0775, kOtherMember, kSharedGroup});
         },
         "75: The file week.B could not be put in place"},
        {"the owner's link, refused before any file is placed",
         [](const fs::path& name) {
             fs::create_symlink("/nowhere", name);
             ASSERT_EQ(::lchown(name.c_str(), kDataOwner, kSharedGroup), 0);
         },
         "75: The file week.B could not be put in place"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        GroupFolder group;
        group.share(01770);
        const fs::path first = group.path / "week.A";
        const fs::path second = group.path / "week.B";
        putOwnersFile(first, "old A, longer than the new");
        c.put(second);
        const ino_t firstBefore = inodeOf(first);

        const std::string said = asMember([&] {
            return outcome([&] {
                platform::AtomicFile a(first);
                platform::AtomicFile b(second);
                a.write("new A");
                b.write("new B");
                platform::commitTogether({&a, &b});
            });
        });

        const bool placed = std::string(c.failure).empty();
        if (placed) {
            EXPECT_EQ(said, "done");
        } else {
            EXPECT_EQ(said.rfind(c.failure, 0), 0u) << said;
        }
        EXPECT_EQ(readBytes(first), placed ? "new A" : "old A, longer than the new");
        EXPECT_EQ(inodeOf(first), firstBefore);
        EXPECT_EQ(accessOf(first), ownersFile);
        EXPECT_EQ(fs::hard_link_count(first), 1u);
        if (placed) {
            EXPECT_EQ(readBytes(second), "new B");
        }
        EXPECT_THAT(namesIn(group.path), ElementsAre("week.A", "week.B")) << "no copy left";
    }
}

// While a set is put in place over the owner's file in a sticky folder, the
// file's earlier bytes are kept in a copy for putting them back: a copy that
// no one but the member who keeps it may read (the owner's file may be one
// that only the group may read), under the group folder's usual umask and
// under a default access list alike.
TEST(GroupFolderFiles, TheCopyOfTheOwnersBytesKeptWhileASetIsWrittenIsReadByItsMakerAlone)
{
    SKIP_UNLESS_ROOT();
    SKIP_UNLESS_ACCESS_LISTS();
    for (const Sharing& s : sharings) {
        if (!s.onlyOwnersReplace)
            continue;
        SCOPED_TRACE(s.folder);
        GroupFolder group;
        s.share(group);
        const fs::path first = group.path / "week.A";
        const fs::path second = group.path / "week.B";
        writeBytes(first, "the owner's A, for the group only");
        setAccess(first, {0660, kDataOwner, kSharedGroup});

        const std::string said = asMember([&] {
            ::umask(002);
            std::string kept;
            const testsupport::BeforeRename whileSetGoesIn(second, [&] {
                for (const std::string& name : namesIn(group.path)) {
                    if (name.starts_with("~week.A.")) {
                        const FileAccess a = accessOf(group.path / name);
                        std::ostringstream seen;
                        seen << " " << a.owner << ":" << std::oct << a.mode;
                        kept += seen.str();
                    }
                }
            });
            const std::string done = outcome([&] {
                platform::AtomicFile a(first);
                platform::AtomicFile b(second);
                a.write("new A");
                b.write("new B");
                platform::commitTogether({&a, &b});
            });
            return done + "; kept:" + kept;
        });

        EXPECT_EQ(said, "done; kept: " + std::to_string(kOtherMember) + ":600");
        EXPECT_EQ(readBytes(first), "new A");
        EXPECT_THAT(namesIn(group.path), ElementsAre("week.A", "week.B")) << "no copy left";
    }
}

// ---- Room, and one writer at a time --------------------------------------

// The disk's unit of room (a page of the tmpfs of a SmallDisk).
constexpr std::uintmax_t kPage = 4096;

// Pages that `bytes` take on the disk.
std::uintmax_t pagesOf(std::uintmax_t bytes) { return (bytes + kPage - 1) / kPage; }

// Takes the room on the disk at `disk` but `pages` (root's file "filler").
void leaveFree(const fs::path& disk, std::uintmax_t pages)
{
    struct statvfs st {};
    ASSERT_EQ(::statvfs(disk.c_str(), &st), 0);
    const std::uintmax_t free = st.f_bavail * st.f_frsize;
    ASSERT_GE(free, pages * kPage) << "the disk is too small for the case";
    const int fd = ::open((disk / "filler").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    const auto take = static_cast<off_t>(free - pages * kPage);
    EXPECT_TRUE(take == 0 || ::fallocate(fd, 0, 0, take) == 0);
    ::close(fd);
}

// The sticky group folder "data" on a disk of its own.
fs::path stickyFolderOn(const testsupport::SmallDisk& disk)
{
    const fs::path folder = disk / "data";
    fs::create_directory(folder);
    setAccess(folder, {01770, 0, kSharedGroup});
    return folder;
}

// `bytes` bytes of text, each line telling where it is, so that a mix of
// two or of a file with itself does not pass for it.
std::string textOf(std::size_t bytes, char mark)
{
    std::string text;
    text.reserve(bytes + 32);
    while (text.size() < bytes)
        text += std::string(1, mark) + " " + std::to_string(text.size()) + "\r\n";
    text.resize(bytes);
    return text;
}

// A member writes over the owner's file on a disk short of room, on a file
// system that reserves room ahead and on one that does not. Where the disk
// lacks the room for what the file grows by, it stays as it was, byte for
// byte, and the member is told so; a file with the room, or one that does
// not grow, is written. The room asked is that of the new file beside the
// old one, not twice the file.
TEST(GroupFolderFiles, OnANearlyFullDiskTheOwnersFileIsWrittenWholeOrLeftAsItWas)
{
    SKIP_UNLESS_ROOT();
    SKIP_UNLESS_SMALL_DISK();
    struct Case {
        const char* what;
        std::size_t had;       // the owner's file
        std::size_t size;      // the member's
        std::uintmax_t spare;  // pages free once the member's file is written beside the owner's
        bool fits;
    };
    // clang-format off
    const Case cases[] = {
        {"a longer file, with the room for what it grows by",    300000, 400000, 24, true},
        {"a longer file, short of the room for what it grows by", 300000, 400000, 16, false},
        {"a shorter file, with no room to spare",                 300000, 200000, 0,  true},
    };
    // clang-format on
    for (const bool reserves : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (reserves ? "" : ", on a file system that reserves no room"));
            testsupport::SmallDisk disk(2 * 1024 * 1024);
            const fs::path file = stickyFolderOn(disk) / "MULTICAT.QVM";
            const std::string before = textOf(c.had, 'o');
            putOwnersFile(file, before);
            const ino_t inode = inodeOf(file);
            const std::string after = textOf(c.size, 'm');
            leaveFree(disk.path(), pagesOf(c.size) + c.spare);

            const std::string said = asMember([&] {
                std::optional<testsupport::RefusedReservations> refused;
                if (!reserves)
                    refused.emplace();
                return outcome([&] {
                    platform::AtomicFile out(file);
                    out.write(after);
                    out.commit();
                });
            });

            if (c.fits) {
                EXPECT_EQ(said, "done");
                EXPECT_TRUE(readBytes(file) == after);
            } else {
                EXPECT_EQ(said, "61: Disk full: the file " + file.string() +
                                    " could not be written where it stands and is left as it was (" +
                                    std::generic_category().message(ENOSPC) + ").");
                EXPECT_TRUE(readBytes(file) == before) << "the owner's file as it was";
            }
            EXPECT_EQ(inodeOf(file), inode);
            EXPECT_EQ(accessOf(file), ownersFile);
            EXPECT_THAT(namesIn(file.parent_path()), ElementsAre("MULTICAT.QVM")) << "no temporary file left";
        }
    }
}

using testsupport::FileCall;

// A disk that fails at calls on the file that a member writes where it
// stands (each kind's call that fails, counting from 1), and how the write
// leaves the file: the words (empty: as it was) and its bytes. Written as a
// set whose putting back fails too (at the calls past the single file's),
// how the set leaves it: the words (empty: back as it was) and its bytes.
struct DiskFault {
    const char* what;
    std::vector<std::pair<FileCall, int>> failing;
    const char* left;
    std::string bytes;
    const char* putBack = "";
    std::string putBackBytes = {};
};

// What the member says of writing `bytes` over the file, alone or as a set
// of that one file, while the disk fails so; on a file system that reserves
// room ahead, or (`reserves` false) on one that does not.
std::string writtenOnAFailingDisk(const fs::path& file, const std::string& bytes, const DiskFault& fault, bool asSet,
                                  bool reserves)
{
    return asMember([&] {
        std::optional<testsupport::RefusedReservations> refused;
        if (!reserves)
            refused.emplace();
        std::vector<std::unique_ptr<testsupport::FailingFileCalls>> failing;
        for (const auto& [call, nth] : fault.failing)
            failing.push_back(std::make_unique<testsupport::FailingFileCalls>(call, file, nth));
        return outcome([&] {
            platform::AtomicFile out(file);
            out.write(bytes);
            if (asSet)
                platform::commitTogether({&out});
            else
                out.commit();
        });
    });
}

// On a file system that reserves no room ahead, the room for what the
// owner's file grows by is taken with zeros past its end before its bytes
// change. A disk that fails after that, before the first new byte is in
// (the flush of the zeros, or the write of that byte), has the zeros cut
// back: the file is as it was. Where the cut fails too, the member is told
// that the file grew by them. A disk that fails midway leaves the new bytes
// from the start and the rest of the earlier ones, no zeros after them. As
// a set (of that one file), whatever the write changed is put back; where
// the putting back fails too, before it has cut the zeros off, the member
// is told that they are still there.
TEST(GroupFolderFiles, WhereNoRoomIsReservedAFailingDiskLeavesNoZerosUntold)
{
    SKIP_UNLESS_ROOT();
    // One write of zeros (less than 64 KiB), then the new bytes in writes
    // of 64 KiB.
    const std::string before = textOf(100000, 'o');
    const std::string after = textOf(140000, 'm');
    const std::size_t block = 64 * 1024;
    const std::string grown = before + std::string(after.size() - before.size(), '\0');
    // clang-format off
    const DiskFault cases[] = {
        {"the flush of the zeros",                   {{FileCall::Flush, 1}},                   "", before},
        {"the write of the first new byte",          {{FileCall::Write, 2}},                   "", before},
        {"the flush of the zeros, and the cut",      {{FileCall::Flush, 1}, {FileCall::Cut, 1}},
         "with 40000 zero bytes added at its end", grown},
        {"the write of the first new byte, and the cut", {{FileCall::Write, 2}, {FileCall::Cut, 1}},
         "with 40000 zero bytes added at its end", grown},
        {"the write of the second block of new bytes", {{FileCall::Write, 3}},                 "incomplete",
         after.substr(0, block) + before.substr(block)},
        {"the write of the second block of new bytes, and the cut", {{FileCall::Write, 3}, {FileCall::Cut, 1}},
         "incomplete, with 40000 zero bytes added at its end",
         after.substr(0, block) + before.substr(block) + std::string(after.size() - before.size(), '\0')},
        {"the flush of the zeros, and the cut, and the set's cut as it puts the file back",
         {{FileCall::Flush, 1}, {FileCall::Cut, 1}, {FileCall::Cut, 2}},
         "with 40000 zero bytes added at its end", grown,
         "incomplete, with 40000 zero bytes added at its end", grown},
        {"the flush of the zeros, and the cut, and the set's flush once it has cut the file back",
         {{FileCall::Flush, 1}, {FileCall::Cut, 1}, {FileCall::Flush, 2}},
         "with 40000 zero bytes added at its end", grown,
         "incomplete", before},
    };
    // clang-format on
    const std::string ioError = std::generic_category().message(EIO);
    for (const bool asSet : {false, true}) {
        for (const DiskFault& c : cases) {
            SCOPED_TRACE(std::string("failing: ") + c.what + (asSet ? ", as a set" : ""));
            GroupFolder group;
            group.share(01770);
            const fs::path file = group.path / "MULTICAT.QVM";
            putOwnersFile(file, before);
            const ino_t inode = inodeOf(file);

            const std::string said = writtenOnAFailingDisk(file, after, c, asSet, false);

            const bool asItWas = std::string(c.left).empty();
            const std::string failed = "Device I/O error: the file " + file.string() +
                                       " could not be written where it stands";
            if (!asSet) {
                EXPECT_EQ(said,
                          "57: " + failed + " and is left " + (asItWas ? "as it was" : c.left) + " (" + ioError + ").");
                EXPECT_TRUE(readBytes(file) == c.bytes) << readBytes(file).size() << " bytes";
            } else {
                const bool putBack = std::string(c.putBack).empty();
                EXPECT_EQ(said,
                          "57: The file MULTICAT.QVM could not be put in place in " + group.path.string() + " (" +
                              failed +
                              (asItWas   ? " and is left as it was (" + ioError + ")); no file of the set was changed."
                               : putBack ? " (" + ioError + ")); every file of the set is back as it was."
                                         : " (" + ioError + ")); MULTICAT.QVM could not be put back and is left " +
                                               c.putBack + " (" + ioError + ")."));
                EXPECT_TRUE(readBytes(file) == (putBack ? before : c.putBackBytes))
                    << readBytes(file).size() << " bytes";
            }
            EXPECT_EQ(inodeOf(file), inode);
            EXPECT_EQ(accessOf(file), ownersFile);
            EXPECT_THAT(namesIn(group.path), ElementsAre("MULTICAT.QVM")) << "no temporary file left";
        }
    }
}

// The room a file takes on the disk, in bytes (st_blocks).
std::uintmax_t roomOf(const fs::path& file)
{
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<std::uintmax_t>(st.st_blocks) * 512 : 0;
}

// On a file system that reserves room ahead (a tmpfs here; ext4, xfs and
// btrfs alike), the room for the whole of the member's file is reserved
// past the end of the owner's small one before its bytes change. A disk
// that fails after that gives back what the new bytes did not take: the
// file takes the room of its own bytes, no more, as it did before where no
// new byte went in. Where the disk refuses that cut too, the member is
// still told of the first failure, and of the file as it is: the room
// reserved adds no bytes to it.
TEST(GroupFolderFiles, WhereRoomIsReservedAFailingDiskGivesItBack)
{
    SKIP_UNLESS_ROOT();
    SKIP_UNLESS_SMALL_DISK();
    // The new bytes go in writes of 64 KiB.
    const std::string before = textOf(1100, 'o');
    const std::string after = textOf(8 << 20, 'm');
    // clang-format off
    const DiskFault cases[] = {
        {"the write of the first new byte",              {{FileCall::Write, 1}},                     "", before},
        {"the write of the second block of new bytes",   {{FileCall::Write, 2}},                     "incomplete",
         after.substr(0, 64 * 1024)},
        {"the write of the first new byte, and the cut", {{FileCall::Write, 1}, {FileCall::Cut, 1}}, "", before},
    };
    // clang-format on
    for (const DiskFault& c : cases) {
        SCOPED_TRACE(std::string("failing: ") + c.what);
        testsupport::SmallDisk disk(32 << 20);
        const fs::path file = stickyFolderOn(disk) / "MULTICAT.QVM";
        putOwnersFile(file, before);
        ASSERT_EQ(roomOf(file), kPage);

        const std::string said = writtenOnAFailingDisk(file, after, c, false, true);

        EXPECT_EQ(said, "57: Device I/O error: the file " + file.string() +
                            " could not be written where it stands and is left " +
                            (std::string(c.left).empty() ? "as it was" : c.left) + " (" +
                            std::generic_category().message(EIO) + ").");
        EXPECT_TRUE(readBytes(file) == c.bytes) << readBytes(file).size() << " bytes";
        // The room goes back unless the disk refuses the cut as well.
        if (std::ranges::none_of(c.failing, [](const auto& call) { return call.first == FileCall::Cut; })) {
            EXPECT_EQ(roomOf(file), pagesOf(c.bytes.size()) * kPage);
        }
        EXPECT_THAT(namesIn(file.parent_path()), ElementsAre("MULTICAT.QVM")) << "no temporary file left";
    }
}

// A member's write of a larger file over the owner's, killed right after it
// reserved the room (at its first new byte), leaves the file as it was but
// holding that room past its end. The next write of a file of the same
// size as the owner's cuts it to its length all the same, and so gives the
// room back.
TEST(GroupFolderFiles, RoomAStoppedWriteReservedGoesAtTheNextWriteOfTheFilesOwnSize)
{
    SKIP_UNLESS_ROOT();
    SKIP_UNLESS_SMALL_DISK();
    const std::string before = textOf(6 << 20, 'o');
    const std::string larger = textOf(9 << 20, 'l');
    const std::string after = textOf(6 << 20, 'm');
    testsupport::SmallDisk disk(32 << 20);
    const fs::path file = stickyFolderOn(disk) / "MULTICAT.QVM";
    putOwnersFile(file, before);

    const std::string stopped = asMember([&] {
        const testsupport::StoppingFileCall stop(FileCall::Write, file, 1);
        return outcome([&] {
            platform::AtomicFile out(file);
            out.write(larger);
            out.commit();
        });
    });
    ASSERT_EQ(stopped, "(ended)");
    ASSERT_TRUE(readBytes(file) == before);
    ASSERT_GE(roomOf(file), larger.size()) << "the room reserved stays past the end";

    EXPECT_EQ(written(file, after), "done");
    EXPECT_TRUE(readBytes(file) == after);
    EXPECT_EQ(roomOf(file), pagesOf(after.size()) * kPage);
}

// A set of three files, the first two the owner's (written where they
// stand) and the third the member's own (renamed into place), that fails
// at each of its files in turn: for want of room, a disk that fails a
// flush once the file's bytes have changed, or a name the file cannot
// take. Every file of the set is left as it was, the one that failed too,
// and the message says what is left how: where a file cannot be put back
// either, it names it.
TEST(GroupFolderFiles, ASetFailingAtAnyOfItsFilesLeavesEachAsItWas)
{
    SKIP_UNLESS_ROOT();
    SKIP_UNLESS_SMALL_DISK();
    // Pages: the owner's two files of 20 grow to 22 and 60; the member's
    // three new files (83) and the copies of the owner's two (40) are
    // written before the first file is placed, and each new file's room
    // comes free once it is placed.
    const std::size_t hadA = 20 * kPage;
    const std::size_t hadB = 20 * kPage;
    const std::uintmax_t beforePlacing = 22 + 60 + 1 + 20 + 20;
    struct Case {
        const char* what;
        std::uintmax_t spare;  // pages free when the first file is placed
        int failFlushOfB;      // the flush of week.B that fails, 0: none
        int failFlushOfA;      // the same for week.A
        bool folderAtC;        // a folder of the member's at week.C's name
        int number;            // the error's
        const char* fails;     // the file named
        std::string cause;     // its cause, in the message, after the file
        std::string left;      // and how the set is left
        bool aLeft;            // week.A could not be put back
    };
    const std::string noSpace = std::generic_category().message(ENOSPC);
    const std::string ioError = std::generic_category().message(EIO);
    // clang-format off
    const Case cases[] = {
        {"week.A short of room",          1,  0, 0, false, 61, "week.A",
         "Disk full: the file {} could not be written where it stands and is left as it was (" + noSpace + ")",
         "no file of the set was changed", false},
        {"week.B short of room",          10, 0, 0, false, 61, "week.B",
         "Disk full: the file {} could not be written where it stands and is left as it was (" + noSpace + ")",
         "every file of the set is back as it was", false},
        {"the flush of week.B failing",   60, 1, 0, false, 57, "week.B",
         "Device I/O error: the file {} could not be written where it stands (" + ioError + ")",
         "every file of the set is back as it was", false},
        {"a folder at week.C's name",     60, 0, 0, true,  75, "week.C",
         "",
         "every file of the set is back as it was", false},
        {"the flush of week.B failing, and week.A's when it is put back", 60, 1, 2, false, 57, "week.B",
         "Device I/O error: the file {} could not be written where it stands (" + ioError + ")",
         "week.A could not be put back and is left incomplete (" + ioError +
             "); every other file of the set is as it was", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::SmallDisk disk(2 * 1024 * 1024);
        const fs::path folder = stickyFolderOn(disk);
        const fs::path a = folder / "week.A";
        const fs::path b = folder / "week.B";
        const fs::path cFile = folder / "week.C";
        putOwnersFile(a, textOf(hadA, 'a'));
        putOwnersFile(b, textOf(hadB, 'b'));
        if (c.folderAtC) {
            fs::create_directory(cFile);
            writeBytes(cFile / "inside", "x");
            setAccess(cFile, {0775, kOtherMember, kSharedGroup});
        } else {
            writeBytes(cFile, "the member's earlier C\r\n");
            setAccess(cFile, {0664, kOtherMember, kSharedGroup});
        }
        const std::string bytesA = readBytes(a);
        const std::string bytesB = readBytes(b);
        const std::string bytesC = c.folderAtC ? "" : readBytes(cFile);
        const ino_t inodeC = inodeOf(cFile);
        leaveFree(disk.path(), beforePlacing + c.spare);

        const std::string said = asMember([&] {
            std::vector<std::unique_ptr<testsupport::FailingFileFlushes>> failing;
            if (c.failFlushOfB)
                failing.push_back(std::make_unique<testsupport::FailingFileFlushes>(b, c.failFlushOfB));
            if (c.failFlushOfA)
                failing.push_back(std::make_unique<testsupport::FailingFileFlushes>(a, c.failFlushOfA));
            return outcome([&] {
                platform::AtomicFile newA(a);
                platform::AtomicFile newB(b);
                platform::AtomicFile newC(cFile);
                newA.write(textOf(22 * kPage, 'A'));
                newB.write(textOf(60 * kPage, 'B'));
                newC.write("the member's new C\r\n");
                platform::commitTogether({&newA, &newB, &newC});
            });
        });

        const fs::path failed = folder / c.fails;
        std::string cause = c.cause;
        if (const auto at = cause.find("{}"); at != std::string::npos)
            cause.replace(at, 2, failed.string());
        const std::string start = std::to_string(c.number) + ": The file " + c.fails +
                                  " could not be put in place in " + folder.string();
        const std::string end = "); " + c.left + ".";
        if (cause.empty()) {
            EXPECT_TRUE(said.starts_with(start + " (") && said.ends_with(end)) << said;
        } else {
            EXPECT_EQ(said, start + " (" + cause + end);
        }
        if (!c.aLeft) {
            EXPECT_TRUE(readBytes(a) == bytesA) << "week.A as it was";
        }
        EXPECT_TRUE(readBytes(b) == bytesB) << "week.B as it was";
        EXPECT_EQ(inodeOf(cFile), inodeC);
        if (!c.folderAtC) {
            EXPECT_EQ(readBytes(cFile), bytesC);
        }
        EXPECT_EQ(accessOf(a), ownersFile);
        EXPECT_EQ(accessOf(b), ownersFile);
        EXPECT_THAT(namesIn(folder), ElementsAre("week.A", "week.B", "week.C")) << "no copy left";
    }
}

// The member's writing of `bytes` bytes of `mark` into the file, once the
// test says "go": alone, or as a set of that one file. With `tellsWaits`,
// it then says what its run's progress was told of waits: the words, how
// often (once, or again and again), and how many waits were over.
std::function<void(OtherUser&)> writerOnCue(const fs::path& file, std::size_t bytes, char mark, bool asSet = false,
                                            bool tellsWaits = false)
{
    return [=](OtherUser& me) {
        platform::RecordingProgress progress;
        const platform::RunOfThisThread run(progress);
        me.send(outcome([&] {
            platform::AtomicFile out(file);
            const std::string block(1 << 20, mark);
            for (std::size_t n = 0; n < bytes; n += block.size())
                out.write(std::string_view(block).substr(0, std::min(block.size(), bytes - n)));
            if (!asSet)
                out.finish();
            me.send("ready");
            me.receive();
            if (asSet)
                platform::commitTogether({&out});
            else
                out.place();
        }));
        if (tellsWaits) {
            const std::size_t told = progress.waits.size();
            me.send((told ? progress.waits.front() : "no words") + "; told " +
                    (told > 1 ? "again and again" : std::to_string(told)) + "; over " +
                    std::to_string(progress.waitsOver));
        }
    };
}

// Is the file `bytes` bytes of `mark`, whole?
bool wholeOf(const std::string& file, std::size_t bytes, char mark)
{
    return file.size() == bytes && std::all_of(file.begin(), file.end(), [&](char b) { return b == mark; });
}

// Two members write the owner's file at once, the second starting while
// the first one's bytes go in: one waits for the other, and the file is
// one of theirs, whole. Each is told what became of theirs.
TEST(GroupFolderFiles, TwoMembersWritingTheOwnersFileAtOnceLeaveOneOfTheirsWhole)
{
    SKIP_UNLESS_ROOT();
    const testsupport::NoHang noHang(180);
    GroupFolder group;
    group.share(01770);
    const fs::path file = group.path / "MULTICAT.QVM";
    putOwnersFile(file, "the owner's\r\n");
    const ino_t inode = inodeOf(file);
    const std::size_t first = 32 << 20;
    const std::size_t second = 24 << 20;

    OtherUser one(writerOnCue(file, first, 'a'), kOtherMember, {kOtherMember, kSharedGroup});
    OtherUser two(writerOnCue(file, second, 'b'), testsupport::kOtherId, {testsupport::kOtherId, kSharedGroup});
    ASSERT_EQ(one.receive(), "ready");
    ASSERT_EQ(two.receive(), "ready");
    // The second starts once the first's bytes are going in.
    one.send("go");
    while (fs::file_size(file) < (1 << 20))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    two.send("go");
    const std::string saidOne = one.receive();
    const std::string saidTwo = two.receive();

    const std::string bytes = readBytes(file);
    const bool isFirst = wholeOf(bytes, first, 'a');
    const bool isSecond = wholeOf(bytes, second, 'b');
    EXPECT_TRUE(isFirst || isSecond) << "a mix of " << bytes.size() << " bytes";
    for (const auto& [said, theirs] : {std::pair{saidOne, isFirst}, std::pair{saidTwo, isSecond}}) {
        if (said != "done") {
            EXPECT_FALSE(theirs);
            EXPECT_NE(said.find(" is left as it was ("), std::string::npos) << said;
        }
    }
    EXPECT_TRUE(saidOne == "done" || saidTwo == "done") << saidOne << "\n" << saidTwo;
    EXPECT_EQ(inodeOf(file), inode);
    EXPECT_EQ(accessOf(file), ownersFile);
    EXPECT_THAT(namesIn(group.path), ElementsAre("MULTICAT.QVM")) << "no temporary file left";
}

// Another writer of the file (here the test, holding the lock a writer in
// place holds) is waited for: when it is done within the wait, the
// member's file is written; when it is not, the member is refused, told
// that another member is writing the file and to try again, and the file is
// left as it was. A set, which reads the file's earlier bytes first, waits
// for them to be whole as well. Meanwhile the run's progress is told what
// it waits for, again and again (its screen stays alive), and then that the
// wait is over.
TEST(GroupFolderFiles, AWriterWaitsForAnotherWriterOfTheFileAWhileThenRefuses)
{
    SKIP_UNLESS_ROOT();
    const testsupport::NoHang noHang;
    const auto wait = platform::fileio::setInPlaceWait(std::chrono::seconds(2));
    struct Case {
        const char* what;
        bool asSet;
        bool releasedInTime;
    };
    // clang-format off
    const Case cases[] = {
        {"released within the wait",        false, true},
        {"held past the wait",              false, false},
        {"held past the wait, for a set",   true,  false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupFolder group;
        group.share(01770);
        const fs::path file = group.path / "MULTICAT.QVM";
        putOwnersFile(file, "the owner's\r\n");
        const int held = ::open(file.c_str(), O_WRONLY);
        ASSERT_GE(held, 0);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);

        OtherUser member(writerOnCue(file, 1000, 'm', c.asSet, true), kOtherMember, {kOtherMember, kSharedGroup});
        ASSERT_EQ(member.receive(), "ready");
        member.send("go");
        // The member has the descriptor too (a fork): the lock goes by
        // being given up, not by a close.
        lock.l_type = F_UNLCK;
        if (c.releasedInTime) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            EXPECT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
        }
        const std::string said = member.receive();
        const std::string told = member.receive();
        EXPECT_EQ(::fcntl(held, F_OFD_SETLK, &lock), 0);
        ::close(held);

        const std::string refusal = "Permission denied: the file " + file.string() +
                                    " could not be written where it stands and is left as it was (another member is "
                                    "writing it and had not finished within 2 seconds: try again once they have)";
        if (c.releasedInTime) {
            EXPECT_EQ(said, "done");
            EXPECT_TRUE(wholeOf(readBytes(file), 1000, 'm'));
        } else {
            EXPECT_EQ(said, c.asSet ? "70: The file MULTICAT.QVM could not be put in place in " + group.path.string() +
                                          " (" + refusal + "); no file of the set was changed."
                                    : "70: " + refusal + ".");
            EXPECT_EQ(readBytes(file), "the owner's\r\n");
        }
        EXPECT_EQ(told,
                  "Waiting for another member to finish writing MULTICAT.QVM (up to 2 seconds) ....; told again and "
                  "again; over 1");
        EXPECT_THAT(namesIn(group.path), ElementsAre("MULTICAT.QVM")) << "no temporary file left";
    }
    platform::fileio::setInPlaceWait(wait);
}

}  // namespace
