// Two OS users on one data folder, as two workstations logged on as
// different users share the database on a server: the folder and the
// database are writable for a group both belong to. Each user's connection
// takes the use lock, so a compaction by one waits for the other's
// connection to close; the compacted database keeps its permissions; a
// connection that cannot take the lock in a folder it can write is refused
// rather than working unlocked; a folder the user may only read is still
// read without the lock. The database's owner takes the lock whoever made
// it; what a group member puts at a lock's name (a link, a FIFO) is refused,
// and nothing but the lock itself is ever re-moded.
//
// The tests run as root (the first user); the second runs in a forked child
// as nobody/nogroup, or another user (testsupport::OtherUser). Elsewhere
// they are skipped.

#include "common/error_number.h"
#include "common/file_access.h"
#include "common/other_user.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/file_claim.h"
#include "platform/file_io.h"
#include "platform/files.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Database;
using testsupport::accessOf;
using testsupport::FileAccess;
using testsupport::kDataOwner;
using testsupport::kOtherId;
using testsupport::kOtherMember;
using testsupport::kSharedGroup;
using testsupport::OtherUser;
using testsupport::outcome;
using testsupport::runCommand;
using testsupport::setAccess;

// A data folder and its database, both writable for the group nogroup, made
// by root under the usual umask; a table of order lines, with free pages for
// a compaction to give back. No use lock yet: the first open makes it.
class SharedFolder {
public:
    SharedFolder() : savedMask_(::umask(022))
    {
        setAccess(folder.path(), {0775, 0, kOtherId});
        {
            Database db = testsupport::newDatabase(file);
            db.exec("CREATE TABLE Order_Lines (Line INTEGER, Item TEXT)");
            db.exec("INSERT INTO Order_Lines VALUES (0, ?)", {platform::Value(std::string(200000, 'x'))});
            db.exec("DELETE FROM Order_Lines");
        }
        setAccess(file, {0664, 0, kOtherId});
        fs::remove(lock());
    }
    ~SharedFolder() { ::umask(savedMask_); }
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    fs::path lock() const { return file.native() + "-lock"; }
    int compact() const
    {
        return testsupport::errorNumber([&] { platform::compactDatabase(file, folder / "db1.db"); });
    }
    std::int64_t lines()
    {
        Database db(file);
        return db.scalar("SELECT COUNT(*) FROM Order_Lines").toInt64();
    }

    testsupport::TempFolder folder;
    const fs::path file = folder / "wsdist.db";

private:
    mode_t savedMask_;
};

TEST(SharedFolder, TheSecondUserTakesTheUseLockAndTheCompactionWaitsForIt)
{
    SKIP_UNLESS_ROOT();
    struct Case {
        const char* lock;
        std::function<void(const SharedFolder&)> before;  // before the first user's open
        FileAccess lockAfter;                             // the first user's open
    };
    const FileAccess likeTheDatabase{0664, 0, kOtherId};
    const Case cases[] = {
        {"made by the first user's open", [](const SharedFolder&) {}, likeTheDatabase},
        {"left by an earlier open under the umask",
         [](const SharedFolder& s) {
             testsupport::writeBytes(s.lock(), "");
             setAccess(s.lock(), {0644, 0, 0});
         },
         likeTheDatabase},
        // Nobody here may change it; the second user takes it to read.
        {"left under the umask by a third user",
         [](const SharedFolder& s) {
             testsupport::writeBytes(s.lock(), "");
             setAccess(s.lock(), {0644, 1, 1});
         },
         {0644, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        SharedFolder shared;
        c.before(shared);
        Database(shared.file).scalar("SELECT COUNT(*) FROM Order_Lines");
        EXPECT_EQ(accessOf(shared.lock()), c.lockAfter);

        OtherUser second([&](OtherUser& me) {
            std::optional<Database> db;
            me.send(outcome([&] { db.emplace(shared.file); }));
            if (me.receive() == "write")
                me.send(outcome([&] { db->exec("INSERT INTO Order_Lines VALUES (1, 'PLAIN KINGS')"); }));
        });
        ASSERT_EQ(second.receive(), "done");
        EXPECT_EQ(shared.compact(), platform::err::DatabaseInUse) << "while the second user has it open";
        second.send("write");
        EXPECT_EQ(second.receive(), "done");
        EXPECT_EQ(second.receive(), "(ended)");

        EXPECT_EQ(shared.compact(), 0);
        EXPECT_EQ(shared.lines(), 1) << "the second user's line kept";
    }
}

TEST(SharedFolder, TheCompactedDatabaseKeepsItsPermissionsOwnerAndGroup)
{
    SKIP_UNLESS_ROOT();
    SharedFolder shared;
    setAccess(shared.file, {0664, kOtherId, kOtherId});
    const auto size = fs::file_size(shared.file);
    ASSERT_EQ(shared.compact(), 0);
    EXPECT_LT(fs::file_size(shared.file), size) << "compacted";
    EXPECT_EQ(accessOf(shared.file), (FileAccess{0664, kOtherId, kOtherId}));

    OtherUser second([&](OtherUser& me) {
        me.send(outcome([&] { Database(shared.file).exec("INSERT INTO Order_Lines VALUES (1, 'MINTS')"); }));
    });
    EXPECT_EQ(second.receive(), "done");
}

TEST(SharedFolder, ALockFileTheUserCannotOpenInAFolderItCanWriteIsRefusedWithTheReason)
{
    SKIP_UNLESS_ROOT();
    SharedFolder shared;
    Database(shared.file).scalar("SELECT 1");
    setAccess(shared.lock(), {0600, 0, 0});

    OtherUser second([&](OtherUser& me) {
        for (const auto mode : {Database::Mode::ReadWrite, Database::Mode::ReadOnly})
            me.send(outcome([&] { Database(shared.file, mode).scalar("SELECT COUNT(*) FROM Order_Lines"); }));
    });
    for (const char* mode : {"read-write", "read-only"}) {
        SCOPED_TRACE(mode);
        const std::string said = second.receive();
        EXPECT_EQ(said.rfind("70: ", 0), 0u) << said;
        EXPECT_NE(said.find("use lock " + shared.lock().string() + " cannot be taken (" +
                            std::generic_category().message(EACCES) + ")"),
                  std::string::npos)
            << said;
    }
}

// The claim of an import file or a programme's week file, made by the first
// user under the usual umask (its companion file theirs to write), is seen
// by the second: that one is told the file is taken and runs nothing; once
// the first lets go, the second claims it, even from a companion file left
// by a holder that ended without removing it.
TEST(SharedFolder, AClaimByOneUserIsSeenByTheOther)
{
    SKIP_UNLESS_ROOT();
    SharedFolder shared;
    const fs::path target = shared.folder / "SALES.CSV";
    const auto claimAsSecondUser = [&] {
        OtherUser second([&](OtherUser& me) {
            std::unique_ptr<platform::FileClaim> claim;
            switch (platform::FileClaim::tryClaim(target, claim)) {
            case platform::FileClaim::Result::Claimed: me.send("claimed"); break;
            case platform::FileClaim::Result::Taken: me.send("taken"); break;
            case platform::FileClaim::Result::Unavailable: me.send("unavailable"); break;
            case platform::FileClaim::Result::Refused: me.send("refused"); break;
            }
        });
        return second.receive();
    };

    std::unique_ptr<platform::FileClaim> first;
    ASSERT_EQ(platform::FileClaim::tryClaim(target, first), platform::FileClaim::Result::Claimed);
    ASSERT_EQ(accessOf(platform::FileClaim::lockFile(target)).mode, 0644u);
    EXPECT_EQ(claimAsSecondUser(), "taken");
    first.reset();
    EXPECT_EQ(claimAsSecondUser(), "claimed");

    // A holder that ended without removing its companion file.
    {
        const int fd = ::open(platform::FileClaim::lockFile(target).c_str(), O_RDWR | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    EXPECT_EQ(claimAsSecondUser(), "claimed");
}

TEST(SharedFolder, AFolderTheUserMayOnlyReadIsReadWithoutTheLock)
{
    SKIP_UNLESS_ROOT();
    struct Case {
        const char* lock;
        bool made;  // by the first user's open
    };
    const Case cases[] = {{"none made yet", false}, {"made by the first user", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        SharedFolder shared;
        shared.lines();
        if (!c.made)
            fs::remove(shared.lock());
        setAccess(shared.folder.path(), {0755, 0, 0});
        setAccess(shared.file, {0644, 0, 0});

        OtherUser second([&](OtherUser& me) {
            for (const auto mode : {Database::Mode::ReadWrite, Database::Mode::ReadOnly})
                me.send(outcome([&] { Database(shared.file, mode).scalar("SELECT COUNT(*) FROM Order_Lines"); }));
        });
        EXPECT_EQ(second.receive(), "done");
        EXPECT_EQ(second.receive(), "done");
    }
}

// A reporting workstation that reaches the data folder through a read-only
// mount still takes the use lock (to read), so the compaction refuses at
// once while it has the database open rather than waiting on the engine's
// lock; before any workstation has made the lock, it reads without one.
TEST(SharedFolder, AReaderOnAReadOnlyMountHoldsTheUseLockAgainstTheCompaction)
{
    SKIP_UNLESS_READ_ONLY_MOUNT();
    SharedFolder shared;
    shared.lines();  // makes the lock
    testsupport::ReadOnlyMount mounted(shared.folder.path());
    {
        Database reader(mounted / "wsdist.db", Database::Mode::ReadOnly);
        EXPECT_EQ(reader.scalar("SELECT COUNT(*) FROM Order_Lines").toInt64(), 0);
        EXPECT_EQ(shared.compact(), platform::err::DatabaseInUse);
    }
    EXPECT_EQ(shared.compact(), 0) << "once the reader has closed it";

    fs::remove(shared.lock());
    EXPECT_EQ(outcome([&] { Database(mounted / "wsdist.db", Database::Mode::ReadOnly).scalar("SELECT 1"); }), "done");
}

// A user who may not write the data folder (a reporting workstation's)
// cannot compact the database, whether the use lock was made before or
// not: told so, naming the database and what this user may not write.
TEST(SharedFolder, ACompactionByAUserWhoMayNotWriteNamesTheDatabaseAndWhy)
{
    SKIP_UNLESS_ROOT();
    SharedFolder shared;
    setAccess(shared.folder.path(), {0755, 0, 0});
    const std::string named = "The database " + shared.file.string() + " cannot be compacted: ";
    const struct {
        mode_t database;
        std::string why;
    } cases[] = {
        {0644, "this user may not write it."},
        {0666, "this user may not write its folder " + shared.folder.path().string() +
                   ", where the compaction keeps its journal."},
    };
    for (const auto& c : cases) {
        setAccess(shared.file, {c.database, 0, 0});
        for (const bool lockMade : {false, true}) {
            SCOPED_TRACE(c.why + (lockMade ? " (the use lock made by an earlier open)" : " (no use lock yet)"));
            fs::remove(shared.lock());
            if (lockMade)
                shared.lines();
            OtherUser reader([&](OtherUser& me) {
                me.send(outcome([&] { platform::compactDatabase(shared.file, shared.folder / "db1.db"); }));
            });
            const std::string said = reader.receive();
            EXPECT_NE(said.find(": " + named + c.why), std::string::npos) << said;
        }
    }
    EXPECT_EQ(shared.lines(), 0) << "the database as it was";
}

// What stands at a lock file's name (the use lock's, a claim's) that a group
// member put there: a symbolic link is never followed, so its target (the
// opener's own file, another user's, or a missing path) is neither re-moded
// nor made; a FIFO does not hold up the opener; each is refused with the
// reason. A file with a second name (a hard link to the opener's own file)
// is taken as a lock but not re-moded.
TEST(SharedFolder, NothingButARegularFileIsTakenAsALockAndOnlyTheLockIsReModed)
{
    SKIP_UNLESS_ROOT();
    struct Case {
        const char* at;
        std::function<void(const fs::path& name, const fs::path& victim)> put;
        bool refused;
    };
    const auto linkTo = [](const fs::path& name, const fs::path& target) { fs::create_symlink(target, name); };
    const Case cases[] = {
        {"a link to the opener's own file", linkTo, true},
        {"a link to a missing path",
         [](const fs::path& name, const fs::path& victim) { fs::create_symlink(victim.native() + "-missing", name); },
         true},
        {"a FIFO", [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0); }, true},
        {"a second name of the opener's own file",
         [](const fs::path& name, const fs::path& victim) { fs::create_hard_link(victim, name); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        SharedFolder shared;
        testsupport::TempFolder elsewhere;
        const fs::path victim = elsewhere / "own";
        testsupport::writeBytes(victim, "the opener's own");
        setAccess(victim, {0600, 0, 0});
        const fs::path claimed = shared.folder / "SALES.CSV";
        for (const fs::path& name : {shared.lock(), platform::FileClaim::lockFile(claimed)})
            c.put(name, victim);

        const std::string opened = outcome([&] { Database(shared.file).scalar("SELECT 1"); });
        std::unique_ptr<platform::FileClaim> claim;
        std::error_code reason;
        const auto claimResult = platform::FileClaim::tryClaim(claimed, claim, &reason);
        if (c.refused) {
            EXPECT_EQ(opened.rfind("75: ", 0), 0u) << opened;
            EXPECT_NE(opened.find("use lock " + shared.lock().string() + " cannot be taken ("), std::string::npos);
            EXPECT_NE(opened.find("Only a regular file is taken as a use lock"), std::string::npos) << opened;
            EXPECT_EQ(claimResult, platform::FileClaim::Result::Refused);
            EXPECT_NE(platform::FileClaim::refusal(claimed, reason).find("regular file"), std::string::npos);
        } else {
            EXPECT_EQ(opened, "done");
            EXPECT_EQ(claimResult, platform::FileClaim::Result::Claimed);
        }
        EXPECT_EQ(accessOf(victim), (FileAccess{0600, 0, 0})) << "not re-moded";
        EXPECT_EQ(testsupport::readBytes(victim), "the opener's own");
        EXPECT_FALSE(fs::exists(victim.native() + "-missing")) << "nothing made at a link's target";
    }
}

// A group member's link to another user's file: that user's file stays as
// it was, and the second user is refused rather than left waiting on a FIFO
// it may only read.
TEST(SharedFolder, ALinkOrAFifoAtALockFilesNameRefusesTheSecondUser)
{
    SKIP_UNLESS_ROOT();
    const std::function<void(const fs::path&, const fs::path&)> puts[] = {
        [](const fs::path& name, const fs::path& victim) { fs::create_symlink(victim, name); },
        [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); },
    };
    for (const auto& put : puts) {
        SharedFolder shared;
        testsupport::TempFolder elsewhere;
        const fs::path victim = elsewhere / "theirs";
        testsupport::writeBytes(victim, "");
        setAccess(elsewhere.path(), {0755, 0, 0});
        setAccess(victim, {0600, kOtherId, kOtherId});
        const fs::path claimed = shared.folder / "SALES.CSV";
        put(shared.lock(), victim);
        put(platform::FileClaim::lockFile(claimed), victim);

        OtherUser second([&](OtherUser& me) {
            ::alarm(20);  // a child held up by an open ends, and says nothing more
            me.send(outcome([&] { Database(shared.file).scalar("SELECT 1"); }));
            std::unique_ptr<platform::FileClaim> claim;
            me.send(platform::FileClaim::tryClaim(claimed, claim) == platform::FileClaim::Result::Refused
                        ? "refused"
                        : "not refused");
        });
        const std::string opened = second.receive();
        EXPECT_EQ(opened.rfind("75: ", 0), 0u) << opened;
        EXPECT_EQ(second.receive(), "refused");
        EXPECT_EQ(accessOf(victim), (FileAccess{0600, kOtherId, kOtherId}));
    }
}

// Root (or another user) who opens a database first makes its lock; the
// database's owner takes it afterwards and meanwhile, whatever its groups.
TEST(SharedFolder, TheDatabasesOwnerTakesTheLockWhoeverMadeIt)
{
    SKIP_UNLESS_ROOT();
    constexpr unsigned kOwner = 1;  // daemon: a user in neither nogroup nor root's group
    struct Case {
        const char* database;
        FileAccess access;
        unsigned firstOpener;  // 0: root
    };
    // clang-format off
    const Case cases[] = {
        {"0600, root first",                       {0600, kOwner, kOwner},   0},
        {"0640 in a group the owner is not in",    {0640, kOwner, kOtherId}, 0},
        {"0660, a member of its group first",      {0660, kOwner, kOtherId}, kOtherId},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        SharedFolder shared;
        setAccess(shared.folder.path(), {0775, kOwner, kOtherId});
        setAccess(shared.file, c.access);

        const auto openAsOwner = [&] {
            OtherUser owner(
                [&](OtherUser& me) {
                    me.send(outcome([&] { Database(shared.file).scalar("SELECT COUNT(*) FROM Order_Lines"); }));
                },
                kOwner);
            return owner.receive();
        };
        std::optional<Database> first;
        std::optional<OtherUser> member;
        if (c.firstOpener == 0) {
            first.emplace(shared.file);
        } else {
            member.emplace([&](OtherUser& me) {
                std::optional<Database> db;
                me.send(outcome([&] { db.emplace(shared.file); }));
                me.receive();  // held until the test lets go
            });
            ASSERT_EQ(member->receive(), "done");
        }
        EXPECT_EQ(openAsOwner(), "done") << "while the first opener has it open";
        if (member)
            member->send("close");
        member.reset();
        first.reset();
        EXPECT_EQ(openAsOwner(), "done") << "afterwards";
        if (c.firstOpener == 0) {
            EXPECT_EQ(accessOf(shared.lock()), (FileAccess{c.access.mode, kOwner, c.access.group}));
        }
    }
}

// ---- The database file stays where it is -----------------------------------

// Order lines, and as many again deleted, so that a compaction has pages to
// give back.
void fillWithFreePages(Database& db)
{
    db.exec("CREATE TABLE Order_Lines (Line INTEGER, Item TEXT)");
    db.exec("INSERT INTO Order_Lines VALUES (0, ?)", {platform::Value(std::string(200000, 'x'))});
    db.exec("DELETE FROM Order_Lines");
}

// A user who may write, as a workstation does.
std::string writeALine(const fs::path& file, int line)
{
    return outcome(
        [&] { Database(file).exec("INSERT INTO Order_Lines VALUES (?, 'MINTS')", {platform::Value(line)}); });
}

// What identifies a file and who may use it: its inode, owner, group and
// permissions, and its access list (empty where it has none).
struct FileIdentity {
    ino_t inode = 0;
    FileAccess access;
    std::string accessList;
    bool operator==(const FileIdentity&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FileIdentity& f)
{
    return out << "inode " << f.inode << ", " << f.access << ", access list of " << f.accessList.size() << " bytes";
}

FileIdentity identityOf(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        throw std::runtime_error(file.string() + " is not there");
    std::string list(256, '\0');
    const ssize_t n = ::getxattr(file.c_str(), "system.posix_acl_access", list.data(), list.size());
    list.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return {st.st_ino, accessOf(file), list};
}

// A member's compaction keeps the database the owner's file: the same
// inode, owner, group, permissions and access list, so the owner and every
// member go on writing, however the folder is shared.
TEST(SharedFolder, AMembersCompactionKeepsTheDatabaseTheOwnersFileThatEveryMemberWrites)
{
    SKIP_UNLESS_ROOT();
    if (runCommand("command -v setfacl") != 0)
        GTEST_SKIP() << "setfacl is not installed (scripts/install-deps installs the package acl)";
    struct Case {
        const char* folder;
        std::function<void(const fs::path&)> share;
    };
    const Case cases[] = {
        {"a setgid folder of the shared group",
         [&](const fs::path& f) {
             setAccess(f, {02770, 0, kSharedGroup});
         }},
        {"a folder shared through a default access list, not setgid",
         [&](const fs::path& f) {
             setAccess(f, {0700, 0, 0});
             ASSERT_TRUE(testsupport::shareThroughAccessList(f, kSharedGroup));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        testsupport::TempFolder temp;
        const fs::path folder = temp / "data";
        fs::create_directory(folder);
        c.share(folder);
        const fs::path file = folder / "wsdist.db";
        const auto asOwner = [&](const std::function<std::string()>& work) {
            OtherUser owner([&](OtherUser& me) { me.send(work()); }, kDataOwner, {kDataOwner, kSharedGroup});
            return owner.receive();
        };
        const auto asMember = [&](const std::function<std::string()>& work) {
            OtherUser member([&](OtherUser& me) { me.send(work()); }, kOtherMember, {kOtherMember, kSharedGroup});
            return member.receive();
        };
        // The owner's database, read and write for the group.
        ASSERT_EQ(asOwner([&] {
                      return outcome([&] {
                          platform::buildDatabase(file, fillWithFreePages);
                          fs::permissions(file, fs::perms(0664));
                      });
                  }),
                  "done");
        const FileIdentity before = identityOf(file);
        ASSERT_EQ(before.access.owner, kDataOwner);
        const auto size = fs::file_size(file);

        EXPECT_EQ(asMember([&] { return outcome([&] { platform::compactDatabase(file, folder / "db1.db"); }); }),
                  "done");
        EXPECT_LT(fs::file_size(file), size) << "compacted";
        EXPECT_EQ(identityOf(file), before);
        EXPECT_EQ(asOwner([&] { return writeALine(file, 1); }), "done");
        EXPECT_EQ(asMember([&] { return writeALine(file, 2); }), "done");
    }
}

// A share that shows every file with one owner and mode and takes no
// chown or chmod (a FAT or SMB share mounted with a fixed uid): every user
// builds a database there, where none stands or over an empty file, and
// compacts and writes it, whether or not the mount shows them as the owner.
TEST(SharedFolder, AMountThatShowsEveryFileWithOneOwnerTakesEveryUsersBuildAndCompaction)
{
    SKIP_UNLESS_FIXED_OWNER_MOUNT();
    testsupport::FixedOwnerMount share(kOtherId, kOtherId);
    const auto work = [&](const fs::path& folder) {
        std::string said;
        const auto step = [&](const char* name, const std::function<void()>& call) {
            said += std::string(name) + ": " + outcome(call) + "\n";
        };
        fs::create_directory(folder);
        step("new", [&] { platform::buildDatabase(folder / "new.db", fillWithFreePages); });
        step("over an empty file", [&] {
            testsupport::writeBytes(folder / "empty.db", "");
            platform::buildDatabase(folder / "empty.db", fillWithFreePages);
        });
        step("compacted", [&] { platform::compactDatabase(folder / "new.db", folder / "db1.db"); });
        step("written", [&] { Database(folder / "new.db").exec("INSERT INTO Order_Lines VALUES (1, 'MINTS')"); });
        return said;
    };
    const std::string allDone = "new: done\nover an empty file: done\ncompacted: done\nwritten: done\n";
    EXPECT_EQ(work(share.path() / "root"), allDone) << "as root";
    OtherUser notTheOwner([&](OtherUser& me) { me.send(work(share.path() / "daemon")); }, kDataOwner);
    EXPECT_EQ(notTheOwner.receive(), allDone) << "as a user the mount does not show as the owner";
}

// The data folder "data" in `temp`, with the access given.
fs::path dataFolder(const testsupport::TempFolder& temp, FileAccess access)
{
    const fs::path folder = temp / "data";
    fs::create_directory(folder);
    setAccess(folder, access);
    return folder;
}

// A data folder made with `access`, and the names of its database and of
// the database's journal.
struct DataFiles {
    explicit DataFiles(FileAccess access)
        : folder(dataFolder(temp, access)), file(folder / "wsdist.db"), journal(file.native() + "-journal")
    {
    }
    testsupport::TempFolder temp;
    fs::path folder;
    fs::path file;
    fs::path journal;
};

// A folder of the shared group where only a file's owner, or the folder's
// (root), may remove a file: setgid and sticky.
fs::path stickyFolder(const testsupport::TempFolder& temp) { return dataFolder(temp, {03770, 0, kSharedGroup}); }

// What `work` says, done by `user` as a member of the shared group.
std::string as(unsigned user, const std::function<std::string()>& work)
{
    OtherUser u([&](OtherUser& me) { me.send(work()); }, user, {user, kSharedGroup});
    return u.receive();
}

// Lines enough that a change of them all spills into the database before
// it is committed.
void fillWithLines(Database& db)
{
    db.exec("CREATE TABLE Order_Lines (Line INTEGER, Item TEXT)");
    db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO Order_Lines SELECT i, hex(zeroblob(250)) FROM n");
}

// A run of `user` that changes every line and is killed half-way through
// its transaction: more pages changed than its cache holds, so some are in
// the database, and its journal holds what they were.
std::string stopHalfWay(const fs::path& file, unsigned user = ::geteuid(), const std::vector<unsigned>& groups = {})
{
    OtherUser run(
        [&](OtherUser&) {
            Database db(file);
            db.execScript("PRAGMA cache_size=2");
            platform::Transaction tx(db);
            db.exec("UPDATE Order_Lines SET Item = 'CHANGED'");
            ::raise(SIGKILL);
        },
        user, groups);
    return run.receive();
}

// The lines as an open of the database finds them.
std::string linesFound(const fs::path& file, Database::Mode mode = Database::Mode::ReadWrite)
{
    std::string found;
    const std::string opened = outcome([&] {
        found = Database(file, mode)
                    .scalar("SELECT COUNT(*) || ' lines, ' || SUM(Item = 'CHANGED') || ' changed' FROM Order_Lines")
                    .toText();
    });
    return opened == "done" ? found : opened;
}

// The database's owner builds it, its lines written by every member.
std::string buildAsTheOwner(const fs::path& file)
{
    return as(kDataOwner, [&] {
        return outcome([&] {
            platform::buildDatabase(file, fillWithLines);
            fs::permissions(file, fs::perms(0664));
        });
    });
}

// A member who may write two of the owner's databases can give one of them
// a second name at the other's journal name (the system lets a user link a
// file it may read and write). Neither the owner's connection, open since
// before, nor root's open writes the journal into that database.
TEST(SharedFolder, AMembersHardLinkAtTheJournalsNameTakesNoneOfTheEnginesWrites)
{
    SKIP_UNLESS_ROOT();
    testsupport::TempFolder temp;
    const fs::path folder = stickyFolder(temp);
    const fs::path file = folder / "wsdist.db";
    const fs::path other = folder / "skus.db";
    const fs::path journal = file.native() + "-journal";
    OtherUser owner(
        [&](OtherUser& me) {
            me.send(outcome([&] {
                for (const fs::path& f : {file, other}) {
                    platform::buildDatabase(f, fillWithFreePages);
                    fs::permissions(f, fs::perms(0664));
                }
            }));
            Database db(file);
            me.send("open");
            me.receive();  // the member's link is there
            me.send(outcome([&] { db.exec("INSERT INTO Order_Lines VALUES (1, 'MINTS')"); }));
        },
        kDataOwner, {kDataOwner, kSharedGroup});
    ASSERT_EQ(owner.receive(), "done");
    ASSERT_EQ(owner.receive(), "open");
    const FileIdentity before = identityOf(other);
    const std::string bytes = testsupport::readBytes(other);
    OtherUser member([&](OtherUser& me) { me.send(outcome([&] { fs::create_hard_link(other, journal); })); },
                     kOtherMember, {kOtherMember, kSharedGroup});
    if (member.receive() != "done") {
        owner.send("go");
        GTEST_SKIP() << "the system lets no member link another user's file here";
    }
    const std::string reason = " cannot be used (a file with another name besides this one stands at its name). "
                               "Remove what stands there, and the database ";
    owner.send("go");
    EXPECT_EQ(owner.receive(), "75: The database " + file.string() + " cannot be read or written: its journal " +
                                   journal.string() + reason + "can be used again.")
        << "the owner's connection";
    EXPECT_EQ(writeALine(file, 2), "75: The database " + file.string() + " is not opened: its journal " +
                                       journal.string() + reason + "opens again.")
        << "root's open";
    EXPECT_EQ(identityOf(other), before);
    EXPECT_EQ(testsupport::readBytes(other), bytes);
}

// A member's run stopped half-way leaves a journal that the others' opens
// roll back but may not remove: where only a file's owner may remove it,
// and where the folder is only its owner's to write. They are told which
// file, why and who may remove it, rather than of a disk error; that
// user's next open removes it, and the change is undone.
TEST(SharedFolder, AStoppedRunsJournalThatTheUserMayNotRemoveIsNamedWithWhoMay)
{
    SKIP_UNLESS_ROOT();
    struct Case {
        const char* folder;
        FileAccess access;
        unsigned stopped;  // whose run stopped half-way
        unsigned refused;  // who opens the database first
        std::function<std::string(const fs::path& folder, const fs::path& file, const fs::path& journal)> said;
    };
    // clang-format off
    const Case cases[] = {
        {"a folder where only a file's owner may remove it", {03770, 0, kSharedGroup}, kOtherMember, kDataOwner,
         [](const fs::path&, const fs::path& file, const fs::path& journal) {
             return "3043: The database " + file.string() + " is not opened: its journal " + journal.string() +
                    ", left by a run that stopped half-way, belongs to the user bin, and only they or the folder's "
                    "owner may remove it. The user bin must open the database once, so that the journal is rolled "
                    "back and removed, or the folder's owner must remove it.";
         }},
        {"a folder only the database's owner may write", {02755, kDataOwner, kSharedGroup}, kDataOwner, kOtherMember,
         [](const fs::path& folder, const fs::path& file, const fs::path& journal) {
             return "3043: The database " + file.string() + " is not opened: its journal " + journal.string() +
                    " cannot be removed (" + std::generic_category().message(EACCES) +
                    "). A user who may write the folder " + folder.string() +
                    " must open the database once, so that the journal is rolled back and removed.";
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const DataFiles data(c.access);
        const fs::path& folder = data.folder;
        const fs::path& file = data.file;
        const fs::path& journal = data.journal;
        const auto changedLines = [&] {
            return outcome([&] {
                const auto n = Database(file).scalar("SELECT COUNT(*) FROM Order_Lines WHERE Item = 'CHANGED'");
                if (n.toInt64() != 0)
                    throw std::runtime_error(std::to_string(n.toInt64()) + " lines changed");
            });
        };
        ASSERT_EQ(buildAsTheOwner(file), "done");
        ASSERT_EQ(stopHalfWay(file, c.stopped, {c.stopped, kSharedGroup}), "(ended)");
        ASSERT_GT(fs::file_size(journal), 0u);

        const std::string refusal = c.said(folder, file, journal);
        EXPECT_EQ(as(c.refused, changedLines), refusal) << "the first to open it";
        EXPECT_EQ(as(c.refused, changedLines), refusal) << "again";
        EXPECT_EQ(as(c.stopped, changedLines), "done") << "the user whose run stopped";
        EXPECT_FALSE(fs::exists(journal));
        EXPECT_EQ(as(c.refused, changedLines), "done") << "the first, afterwards";
    }
}

// What a group member puts at a name where the database engine keeps a file
// of its own beside a database is refused, saying what stands there,
// whether it stood there when the database was opened or came while it was
// open: a FIFO holds up no open and no statement, a link or a second name
// of another file takes none of the engine's writes elsewhere, and none
// reads as a missing file.
TEST(SharedFolder, AnythingButTheEnginesOwnRegularFileAtItsNamesIsRefused)
{
    struct Case {
        const char* suffix;
        const char* what;  // what stands at the name, as the reason says it
        const char* role;
        std::function<void(const fs::path& name, const fs::path& other)> put;
        bool whileOpen;     // also put there while the database is open
        bool readsRefused;  // and the open connection's reads then refused
    };
    const auto fifo = [](const fs::path& name, const fs::path&) { ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0); };
    const auto hardLink = [](const fs::path& name, const fs::path& other) { fs::create_hard_link(other, name); };
    const char* const secondName = "a file with another name besides this one";
    // clang-format off
    const Case cases[] = {
        {"-journal", "a FIFO",          "its journal",         fifo,     true,  true},
        {"-wal",     "a FIFO",          "its write-ahead log", fifo,     true,  true},
        {"-shm",     "a FIFO",          "its shared memory",   fifo,     false, false},
        {"-journal", "a symbolic link", "its journal",
         [](const fs::path& n, const fs::path&) { fs::create_symlink("/nowhere/x", n); },              true,  false},
        {"-journal", "a symbolic link", "its journal",
         [](const fs::path& n, const fs::path& other) { fs::create_symlink(other, n); },               true,  true},
        {"-journal", "a folder",        "its journal",
         [](const fs::path& n, const fs::path&) { fs::create_directory(n); },                          true,  true},
        {"-journal", secondName,        "its journal",         hardLink, true,  true},
        {"-wal",     secondName,        "its write-ahead log", hardLink, true,  true},
        {"-shm",     secondName,        "its shared memory",   hardLink, false, false},
        {"",         "a FIFO",          "its file",            fifo,     false, false},
    };
    // clang-format on
    {
        SCOPED_TRACE("left alone: a database reached through a symbolic link, its journal beside its real name");
        testsupport::TempFolder folder;
        fs::create_directory(folder / "real");
        platform::buildDatabase(folder / "real" / "wsdist.db", fillWithFreePages);
        const fs::path link = folder / "wsdist.db";
        fs::create_symlink(folder / "real" / "wsdist.db", link);
        EXPECT_EQ(writeALine(link, 1), "done");
        EXPECT_EQ(outcome([&] { Database(link, Database::Mode::ReadOnly).scalar("SELECT COUNT(*) FROM Order_Lines"); }),
                  "done");
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"real", "wsdist.db", "wsdist.db-lock"}));
    }
    for (const Case& c : cases) {
        for (const bool whileOpen : {false, true}) {
            if (whileOpen && !c.whileOpen)
                continue;
            SCOPED_TRACE(std::string(c.what) + " at " + c.role + (whileOpen ? ", put while open" : ", put before"));
            testsupport::TempFolder folder;
            const fs::path file = folder / "wsdist.db";
            const fs::path other = folder / "skus.db";
            for (const fs::path& f : {file, other}) {
                Database db = testsupport::newDatabase(f);
                fillWithFreePages(db);
            }
            const std::string otherBytes = testsupport::readBytes(other);
            if (std::string(c.suffix).empty())
                fs::remove(file);
            const fs::path name = file.native() + c.suffix;
            const std::string reason = std::string(c.what) + " stands at its name" +
                                       (c.what == secondName ? "" : ", not a regular file");
            const auto refusal = [&](const char* state, const char* after) {
                return "75: The database " + file.string() + state + c.role + " " + name.string() +
                       " cannot be used (" + reason + "). Remove what stands there, and the database " + after;
            };
            OtherUser opener(
                [&](OtherUser& me) {
                    ::alarm(20);  // a child held up by an open or a statement ends, and says nothing more
                    if (!whileOpen) {
                        c.put(name, other);
                        for (const auto mode : {Database::Mode::ReadWrite, Database::Mode::ReadOnly})
                            me.send(outcome([&] { Database(file, mode).scalar("SELECT 1"); }));
                        return;
                    }
                    Database db(file);
                    c.put(name, other);
                    me.send(outcome([&] { db.scalar("SELECT COUNT(*) FROM Order_Lines"); }));
                    me.send(outcome([&] { db.exec("INSERT INTO Order_Lines VALUES (1, 'MINTS')"); }));
                },
                ::geteuid());
            if (!whileOpen) {
                for (const char* mode : {"read-write", "read-only"}) {
                    SCOPED_TRACE(mode);
                    EXPECT_EQ(opener.receive(), refusal(" is not opened: ", "opens again."));
                }
            } else {
                const std::string refused = refusal(" cannot be read or written: ", "can be used again.");
                EXPECT_EQ(opener.receive(), c.readsRefused ? refused : "done") << "a read";
                EXPECT_EQ(opener.receive(), refused) << "a write";
            }
            EXPECT_EQ(testsupport::readBytes(other), otherBytes) << "the other database untouched";
        }
    }
}

// ---- The engine's files beside a database ----------------------------------

// Records the engine's opens of files while it lives: each name, and
// whether the open took it. The program's own open of the engine's files
// must be in place before (a database opened once).
class EngineOpens {
public:
    EngineOpens() : vfs_(sqlite3_vfs_find(nullptr)), programs_(vfs_->xGetSystemCall(vfs_, "open"))
    {
        opens().clear();
        program() = programs_;
        vfs_->xSetSystemCall(vfs_, "open", reinterpret_cast<sqlite3_syscall_ptr>(&record));
    }
    ~EngineOpens() { vfs_->xSetSystemCall(vfs_, "open", programs_); }
    EngineOpens(const EngineOpens&) = delete;
    EngineOpens& operator=(const EngineOpens&) = delete;

    // Whether each open of `name` took it, in order.
    std::vector<bool> of(const fs::path& name) const
    {
        std::vector<bool> taken;
        for (const auto& [opened, took] : opens())
            if (opened == name.native())
                taken.push_back(took);
        return taken;
    }

private:
    static std::vector<std::pair<std::string, bool>>& opens()
    {
        static std::vector<std::pair<std::string, bool>> all;
        return all;
    }
    static sqlite3_syscall_ptr& program()
    {
        static sqlite3_syscall_ptr open = nullptr;
        return open;
    }
    static int record(const char* name, int flags, int mode)
    {
        const int fd = reinterpret_cast<int (*)(const char*, int, int)>(program())(name, flags, mode);
        opens().emplace_back(name, fd >= 0);
        return fd;
    }

    sqlite3_vfs* vfs_;
    sqlite3_syscall_ptr programs_;
};

// A data folder whose name ends as the engine's files beside a database do
// is no such file: the engine flushes it after it makes a journal there,
// and a later failure of the connection is said as what it is. So too
// where a folder stands at the journal's name of another database the
// program has open, whose rule it meets: what the engine went past is not
// what a later statement fails on.
TEST(SharedFolder, AFolderNamedLikeAnEnginesFileIsFlushedAndNoLaterFailureIsSaidAsItsOwn)
{
    testsupport::TempFolder temp;
    const fs::path root = fs::canonical(temp.path());
    const auto unrelatedFailure = [&](Database& db) {
        return outcome(
            [&] { db.exec("ATTACH DATABASE ? AS other", {platform::Value((root / "none" / "x.db").string())}); });
    };
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        SCOPED_TRACE(std::string("a data folder called shop") + suffix);
        const fs::path folder = root / (std::string("shop") + suffix);
        fs::create_directory(folder);
        const fs::path file = folder / "wsdist.db";
        platform::buildDatabase(file, fillWithFreePages);
        Database db(file);
        const std::string failure = unrelatedFailure(db);
        ASSERT_EQ(failure.rfind("3024: ", 0), 0u) << failure;
        {
            EngineOpens opens;
            EXPECT_EQ(outcome([&] { db.exec("INSERT INTO Order_Lines VALUES (1, 'MINTS')"); }), "done");
            const std::vector<bool> flushes = opens.of(folder);
            EXPECT_FALSE(flushes.empty()) << "the folder flushed after the journal was made";
            EXPECT_EQ(flushes, std::vector<bool>(flushes.size(), true)) << "and taken each time";
        }
        EXPECT_EQ(unrelatedFailure(db), failure);
    }
    {
        SCOPED_TRACE("a folder at the journal's name of another open database");
        Database till = testsupport::newDatabase(root / "till");
        const fs::path folder = root / "till-journal";
        fs::create_directory(folder);
        const fs::path file = folder / "wsdist.db";
        platform::buildDatabase(file, fillWithFreePages);
        Database db(file);
        const std::string failure = unrelatedFailure(db);
        EXPECT_EQ(writeALine(file, 1), "done");
        EXPECT_EQ(outcome([&] { db.exec("INSERT INTO Order_Lines VALUES (2, 'MINTS')"); }), "done");
        EXPECT_EQ(unrelatedFailure(db), failure);
    }
}

// Does the journal hold a rollback: its header's magic number written?
bool holdsRollback(const fs::path& journal)
{
    static const std::string magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    return testsupport::readBytes(journal).starts_with(magic);
}

// A copy of a data folder made with hard links (cp -al) gives every file
// there a second name, a stopped run's journal too. The next open, to
// write or to read, rolls the database back from a file of the journal's
// own, every line as before, and the copy's name keeps the journal as it
// was (the copy rolls back from it in turn). A journal with no rollback in
// it that has a second name is still refused.
TEST(SharedFolder, AStoppedRunsJournalWithASecondNameIsRolledBackAndTheOtherNameKeepsIt)
{
    for (const auto mode : {Database::Mode::ReadWrite, Database::Mode::ReadOnly}) {
        SCOPED_TRACE(mode == Database::Mode::ReadWrite ? "opened to write" : "opened to read");
        testsupport::TempFolder temp;
        const fs::path folder = temp / "data";
        const fs::path copy = temp / "copy";
        fs::create_directory(folder);
        const fs::path file = folder / "wsdist.db";
        const fs::path journal = file.native() + "-journal";
        platform::buildDatabase(file, fillWithLines);
        const std::string before = linesFound(file);
        ASSERT_EQ(before, "2000 lines, 0 changed");
        const std::string untouched = testsupport::readBytes(file);
        ASSERT_EQ(stopHalfWay(file), "(ended)");
        ASSERT_TRUE(holdsRollback(journal));
        ASSERT_NE(testsupport::readBytes(file), untouched) << "the database changed half-way";
        ASSERT_EQ(runCommand("cp -al '" + folder.string() + "' '" + copy.string() + "'"), 0);
        const std::string journalBytes = testsupport::readBytes(journal);

        EXPECT_EQ(linesFound(file, mode), before);
        EXPECT_TRUE(testsupport::readBytes(file) == untouched) << "every line as before";
        EXPECT_FALSE(fs::exists(journal)) << "rolled back and removed";
        EXPECT_TRUE(testsupport::readBytes(copy / "wsdist.db-journal") == journalBytes) << "the other name's journal";
        EXPECT_EQ(linesFound(copy / "wsdist.db", mode), before) << "the copy";
    }
    {
        SCOPED_TRACE("a journal with no rollback in it");
        testsupport::TempFolder temp;
        const fs::path file = temp / "wsdist.db";
        const fs::path journal = file.native() + "-journal";
        platform::buildDatabase(file, fillWithLines);
        {
            // A journal that stays once its transaction is done, its header
            // cleared.
            Database db(file);
            db.execScript("PRAGMA journal_mode=PERSIST");
            db.exec("UPDATE Order_Lines SET Item = 'CHANGED' WHERE Line = 1");
        }
        ASSERT_GT(fs::file_size(journal), 0u);
        ASSERT_FALSE(holdsRollback(journal));
        fs::create_hard_link(journal, temp / "other");
        const std::string otherBytes = testsupport::readBytes(temp / "other");
        EXPECT_EQ(linesFound(file), "75: The database " + file.string() + " is not opened: its journal " +
                                        journal.string() +
                                        " cannot be used (a file with another name besides this one stands at its "
                                        "name). Remove what stands there, and the database opens again.");
        EXPECT_TRUE(testsupport::readBytes(temp / "other") == otherBytes) << "the other name's file";
    }
}

// A stop while a stopped run's journal with a second name was being made
// a file of its own leaves the journal's copy, under a temporary name of
// the journal's, beside the journal, which still holds the rollback: the
// next open, which finds the journal, rolls the database back and removes
// the copy. A copy that a live process is making (it holds it) stays; once
// that process has ended, the next open that finds such a journal (one to
// roll back, with a second name) removes it.
TEST(SharedFolder, AJournalsCopyLeftByAStopIsRemovedAtTheNextOpenAndALiveOnesKept)
{
    for (const bool live : {false, true}) {
        SCOPED_TRACE(live ? "a copy a live process is making" : "a copy left by a stop");
        testsupport::TempFolder temp;
        const fs::path file = temp / "wsdist.db";
        const fs::path journal = file.native() + "-journal";
        platform::buildDatabase(file, fillWithLines);
        ASSERT_EQ(stopHalfWay(file), "(ended)");
        fs::create_hard_link(journal, temp / "other-journal");
        const fs::path copy = platform::temporaryName(journal);
        const std::string journalBytes = testsupport::readBytes(journal);
        testsupport::writeBytes(copy, journalBytes.substr(0, journalBytes.size() / 2));
        std::optional<OtherUser> maker;
        if (live) {
            maker.emplace(
                [&](OtherUser& me) {
                    const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
                    me.send(fd >= 0 && platform::fileio::holdTemporary(fd, copy) ? "held" : "not held");
                    me.receive();  // held until the test lets go
                },
                ::geteuid());
            ASSERT_EQ(maker->receive(), "held");
        }

        EXPECT_EQ(linesFound(file), "2000 lines, 0 changed");
        EXPECT_FALSE(fs::exists(journal)) << "rolled back";
        EXPECT_EQ(fs::exists(copy), live);
        if (!live)
            continue;
        maker.reset();  // waits for its process to end, its hold on the copy let go with it
        ASSERT_EQ(stopHalfWay(file), "(ended)");
        fs::remove(temp / "other-journal");
        fs::create_hard_link(journal, temp / "other-journal");
        EXPECT_EQ(linesFound(file), "2000 lines, 0 changed");
        EXPECT_FALSE(fs::exists(copy)) << "once its maker has ended";
    }
}

// A stopped run's journal with a second name on a disk without room for
// the copy that makes it a file of its own: the open says that the disk
// needs room, where and about how much (the journal's size), and leaves
// everything as it was; once there is room, the next open rolls it back.
TEST(SharedFolder, AStoppedRunsJournalWithASecondNameOnAFullDiskNamesTheRoomItsCopyNeeds)
{
    SKIP_UNLESS_SMALL_DISK();
    testsupport::SmallDisk disk(4 * 1024 * 1024);
    const fs::path folder = disk / "data";
    fs::create_directory(folder);
    const fs::path file = folder / "wsdist.db";
    const fs::path journal = file.native() + "-journal";
    platform::buildDatabase(file, fillWithLines);
    ASSERT_EQ(stopHalfWay(file), "(ended)");
    ASSERT_TRUE(holdsRollback(journal));
    fs::create_hard_link(journal, disk / "copy-journal");
    const auto size = fs::file_size(journal);
    testsupport::writeBytes(disk / "filler", std::string(fs::space(disk.path()).available - size / 2, '\0'));
    const std::string journalBytes = testsupport::readBytes(journal);
    const std::string databaseBytes = testsupport::readBytes(file);

    const std::string said = linesFound(file);
    EXPECT_TRUE(said.starts_with(
        "3026: Not enough space on disk. The database " + file.string() + " is not opened: its journal " +
        journal.string() +
        ", left by a run that stopped half-way, holds what the database must be rolled back to, but it has another "
        "name besides this one, and the copy that makes it a file of its own needs free room about the journal's "
        "size (" +
        platform::sizeText(size) + ") in the folder " + folder.string() + " ("))
        << said;
    EXPECT_TRUE(said.ends_with(" free). Make room there and open the database again, so that the journal is rolled "
                               "back."))
        << said;
    EXPECT_TRUE(testsupport::readBytes(journal) == journalBytes) << "the journal as it was";
    EXPECT_TRUE(testsupport::readBytes(file) == databaseBytes) << "the database as it was";
    EXPECT_EQ(platform::listFiles(folder),
              (std::vector<std::string>{"wsdist.db", "wsdist.db-journal", "wsdist.db-lock"}));

    fs::remove(disk / "filler");
    EXPECT_EQ(linesFound(file), "2000 lines, 0 changed") << "once there is room";
}

// Where a stopped run's journal with a second name cannot be made a file
// of its own, as the folder refuses this user the copy or its rename over
// another's file, the open says so and who must open the database to roll
// it back, never that the journal be removed; nothing is changed, and that
// user's open rolls it back.
TEST(SharedFolder, AStoppedRunsJournalWithASecondNameThatCannotBeMadeItsOwnNamesWhoRollsItBack)
{
    SKIP_UNLESS_ROOT();
    struct Case {
        const char* folder;
        FileAccess access;
        int refusal;      // the system's, as it words it in the user's language
        std::string who;  // after the folder's name
    };
    // clang-format off
    const Case cases[] = {
        {"a folder only the owner may write", {02755, kDataOwner, kSharedGroup}, EACCES,
         "A user who may write the folder "},
        {"a folder where only a file's owner may replace it", {03770, 0, kSharedGroup}, EPERM,
         "The user daemon, whose journal it is, or the folder's owner"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const DataFiles data(c.access);
        const fs::path& folder = data.folder;
        const fs::path& file = data.file;
        const fs::path& journal = data.journal;
        ASSERT_EQ(buildAsTheOwner(file), "done");
        ASSERT_EQ(stopHalfWay(file, kDataOwner, {kDataOwner, kSharedGroup}), "(ended)");
        ASSERT_TRUE(holdsRollback(journal));
        fs::create_hard_link(journal, data.temp / "copy-journal");
        const std::string journalBytes = testsupport::readBytes(journal);
        const std::string databaseBytes = testsupport::readBytes(file);

        const std::string who = c.who.ends_with(" ") ? c.who + folder.string() : c.who;
        EXPECT_EQ(as(kOtherMember, [&] { return linesFound(file); }),
                  "75: The database " + file.string() + " is not opened: its journal " + journal.string() +
                      ", left by a run that stopped half-way, holds what the database must be rolled back to, but it "
                      "has another name besides this one, and cannot be made a file of its own in the folder (" +
                      std::generic_category().message(c.refusal) + "). " + who +
                      " must open the database once, so that the journal is rolled back.");
        EXPECT_TRUE(testsupport::readBytes(journal) == journalBytes) << "the journal as it was";
        EXPECT_TRUE(testsupport::readBytes(file) == databaseBytes) << "the database as it was";
        EXPECT_EQ(platform::listFiles(folder),
                  (std::vector<std::string>{"wsdist.db", "wsdist.db-journal", "wsdist.db-lock"}));
        EXPECT_EQ(as(kDataOwner, [&] { return linesFound(file); }), "2000 lines, 0 changed");
        EXPECT_TRUE(testsupport::readBytes(data.temp / "copy-journal") == journalBytes) << "the other name's journal";
    }
}

// A file at the journal's name that this user may not write, a member's
// own, is named with its owner rather than said as a disk error: an empty
// one is to be removed, by this user where the folder lets it, else by its
// owner's next change or the folder's owner; a stopped run's journal is to
// be rolled back by its owner, whose open then does so.
TEST(SharedFolder, AFileAtTheJournalsNameThatTheUserMayNotWriteIsNamedWithItsOwner)
{
    SKIP_UNLESS_ROOT();
    struct Case {
        const char* journal;
        FileAccess folder;
        bool stoppedRun;
        std::function<std::string(const fs::path& file, const fs::path& journal)> said;
    };
    const auto notWritten = [](const fs::path& file, const fs::path& journal) {
        return "75: The database " + file.string() + " cannot be read or written: its journal " + journal.string() +
               " cannot be used (it is bin's, and this user may not write it). ";
    };
    // clang-format off
    const Case cases[] = {
        {"an empty file in a folder every member may change", {02770, 0, kSharedGroup}, false,
         [&](const fs::path& file, const fs::path& journal) {
             return notWritten(file, journal) + "Remove what stands there, and the database can be used again.";
         }},
        {"an empty file in a folder where only a file's owner may remove it", {03770, 0, kSharedGroup}, false,
         [&](const fs::path& file, const fs::path& journal) {
             return notWritten(file, journal) +
                    "Only the user bin or the folder's owner may remove it: the user bin's next change to the "
                    "database removes it, or the folder's owner must remove it; then the database can be used again.";
         }},
        {"a stopped run's journal", {03770, 0, kSharedGroup}, true,
         [](const fs::path& file, const fs::path& journal) {
             return "75: The database " + file.string() + " is not opened: its journal " + journal.string() +
                    ", left by a run that stopped half-way, holds what the database must be rolled back to, but it "
                    "is bin's, and this user may not write it. The user bin must open the database once, so that "
                    "the journal is rolled back.";
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journal);
        const DataFiles data(c.folder);
        const fs::path& file = data.file;
        const fs::path& journal = data.journal;
        ASSERT_EQ(buildAsTheOwner(file), "done");
        if (c.stoppedRun)
            ASSERT_EQ(stopHalfWay(file, kOtherMember, {kOtherMember, kSharedGroup}), "(ended)");
        else
            ASSERT_EQ(as(kOtherMember, [&] { return outcome([&] { testsupport::writeBytes(journal, ""); }); }), "done");
        setAccess(journal, {0644, kOtherMember, kOtherMember});

        EXPECT_EQ(as(kDataOwner, [&] { return c.stoppedRun ? linesFound(file) : writeALine(file, 0); }),
                  c.said(file, journal));
        EXPECT_EQ(as(kOtherMember, [&] { return c.stoppedRun ? linesFound(file) : writeALine(file, 1); }),
                  c.stoppedRun ? "2000 lines, 0 changed" : "done")
            << "its owner";
        EXPECT_FALSE(fs::exists(journal));
    }
}

}  // namespace
