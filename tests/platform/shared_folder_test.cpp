// Two OS users on one data folder, as two workstations logged on as
// different users share the database on a server: the folder and the
// database are writable for a group both belong to. Each user's connection
// takes the use lock, so a compaction by one waits for the other's
// connection to close; the compacted database keeps its permissions; a
// connection that cannot take the lock in a folder it can write is refused
// rather than working unlocked; a folder the user may only read is still
// read without the lock.
//
// The tests run as root (the first user); the second runs in a forked child
// as nobody/nogroup (testsupport::OtherUser).

#include "common/error_number.h"
#include "common/other_user.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/file_claim.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::Database;
using testsupport::kOtherId;
using testsupport::OtherUser;

// A file's permissions, owner and group.
struct FileAccess {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    bool operator==(const FileAccess&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FileAccess& a)
{
    return out << std::oct << a.mode << std::dec << " " << a.owner << ":" << a.group;
}

FileAccess accessOf(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        throw std::runtime_error(file.string() + " is not there");
    return {st.st_mode & 07777, st.st_uid, st.st_gid};
}

void setAccess(const fs::path& file, FileAccess a)
{
    if (::chown(file.c_str(), a.owner, a.group) != 0 || ::chmod(file.c_str(), a.mode) != 0)
        throw std::runtime_error(file.string() + ": permissions not set");
}

// What a call did: "done", or the number and text of its error.
std::string outcome(const std::function<void()>& call)
{
    try {
        call();
        return "done";
    } catch (const platform::Error& e) {
        return std::to_string(e.number()) + ": " + e.description();
    }
}

// A data folder and its database, both writable for the group nogroup, made
// by root under the usual umask; a table of order lines, with free pages for
// a compaction to give back. No use lock yet: the first open makes it.
class SharedFolder {
public:
    SharedFolder() : savedMask_(::umask(022))
    {
        setAccess(folder.path(), {0775, 0, kOtherId});
        {
            Database db = Database::create(file);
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
        EXPECT_NE(said.find("use lock " + shared.lock().string() + " cannot be taken (Permission denied)"),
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
    SharedFolder shared;
    const fs::path target = shared.folder / "SALES.CSV";
    const auto claimAsSecondUser = [&] {
        OtherUser second([&](OtherUser& me) {
            std::unique_ptr<platform::FileClaim> claim;
            switch (platform::FileClaim::tryClaim(target, claim)) {
            case platform::FileClaim::Result::Claimed: me.send("claimed"); break;
            case platform::FileClaim::Result::Taken: me.send("taken"); break;
            case platform::FileClaim::Result::Unavailable: me.send("unavailable"); break;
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

}  // namespace
