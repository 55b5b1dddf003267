// A copy that did not reach the disk replaces nothing: when the flush of a
// compacted copy or of a newly built database fails, the run stops before
// the rename, the original stays as it was, the copy goes, and the caller
// gets the file system's error. A share that refuses a flush through a
// handle opened only for reading stops neither: the copy is flushed through
// a handle that may write it. Nor does a copy that would narrow a user's
// access: where its owner, group or permissions cannot be given, the run
// stops the same way; and the copy's access is set through its own
// descriptor, never through a link put at its name.

#include "common/error_number.h"
#include "common/failing_flush.h"
#include "common/other_user.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/use_lock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::AccessChange;
using testsupport::FailingFlushes;
using testsupport::FlushFailure;
using testsupport::RefusedAccessChanges;

// A database with free pages for a compaction to give back.
fs::path compactableDatabase(const testsupport::TempFolder& folder)
{
    const fs::path file = folder / "wsdist.db";
    platform::Database db = platform::Database::create(file);
    db.exec("CREATE TABLE T (A TEXT)");
    db.exec("INSERT INTO T VALUES (?)", {platform::Value(std::string(200000, 'x'))});
    db.exec("DELETE FROM T");
    db.exec("INSERT INTO T VALUES ('kept')");
    return file;
}

void expectKept(const fs::path& file)
{
    platform::Database reopened(file);
    EXPECT_EQ(reopened.scalar("SELECT A FROM T").toText(), "kept");
}

struct Case {
    const char* name;
    FlushFailure failing;
    int error;  // what the run ends with; 0: none, the file renamed into place
};
// clang-format off
const Case kCases[] = {
    {"the flush of the finished copy fails",            FlushFailure::TemporaryCopies, 57},
    {"a share refuses flushes through read-only handles", FlushFailure::ReadOnlyHandles, 0},
};
// clang-format on

TEST(FailedFlush, ACompactedCopyReplacesTheDatabaseOnlyOnceFlushed)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        const fs::path file = compactableDatabase(folder);
        const auto before = fs::file_size(file);
        {
            FailingFlushes failing(c.failing);
            EXPECT_EQ(testsupport::errorNumber([&] { platform::compactDatabase(file, folder / "db1.db"); }), c.error);
            if (c.error != 0) {
                EXPECT_EQ(failing.failed(), 1);
            }
        }
        if (c.error != 0) {
            EXPECT_EQ(fs::file_size(file), before) << "the original as it was";
        } else {
            EXPECT_LT(fs::file_size(file), before) << "compacted";
        }
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"wsdist.db", "wsdist.db-lock"})) << "the copy gone";
        expectKept(file);
    }
}

TEST(FailedFlush, ANewDatabaseTakesItsNameOnlyOnceFlushed)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        const fs::path file = folder / "wsdist.db";
        {
            FailingFlushes failing(c.failing);
            EXPECT_EQ(testsupport::errorNumber([&] {
                          platform::buildDatabase(file, [](platform::Database& db) { db.exec("CREATE TABLE T (A)"); });
                      }),
                      c.error);
        }
        if (c.error != 0) {
            EXPECT_EQ(folder.names(), std::vector<std::string>{});
        } else {
            EXPECT_TRUE(platform::holdsTables(file));
        }
    }
}

// A file's permissions, owner and group, as "664 0:65534".
std::string accessOf(const fs::path& file)
{
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0)
        return "(missing)";
    return (std::ostringstream() << std::oct << (st.st_mode & 07777) << std::dec << " " << st.st_uid << ":"
                                 << st.st_gid)
        .str();
}

void setAccess(const fs::path& file, mode_t mode, uid_t owner, gid_t group)
{
    ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
}

// The two runs that replace a database with a copy: the compaction, and a
// build over an empty file that stands at the database's name.
struct Replacement {
    const char* name;
    std::function<fs::path(const testsupport::TempFolder&)> original;
    std::function<void(const testsupport::TempFolder&, const fs::path&)> run;
};
const Replacement kReplacements[] = {
    {"the compaction", compactableDatabase,
     [](const testsupport::TempFolder& folder, const fs::path& file) {
         platform::compactDatabase(file, folder / "db1.db");
     }},
    {"a build over an empty file",
     [](const testsupport::TempFolder& folder) {
         testsupport::writeBytes(folder / "wsdist.db", "");
         return folder / "wsdist.db";
     },
     [](const testsupport::TempFolder&, const fs::path& file) {
         platform::buildDatabase(file, [](platform::Database& db) { db.exec("CREATE TABLE T (A)"); });
     }},
};

// The copy is made by root under the umask 022: 644 root:root.
TEST(RefusedAccess, ACopyThatCannotTakeTheOriginalsAccessReplacesNothing)
{
    SKIP_UNLESS_ROOT();
    struct Refusal {
        const char* name;
        mode_t mode;
        gid_t group;
        AccessChange refused;
        bool replaced;
    };
    constexpr gid_t kShared = testsupport::kOtherId;
    // clang-format off
    const Refusal cases[] = {
        {"the group refused: its members lose writing",    0664, kShared, AccessChange::Owner,       false},
        {"the permissions refused: the group loses writing", 0664, kShared, AccessChange::Permissions, false},
        {"both refused",                                   0660, kShared, AccessChange::Both,        false},
        // Left alone: a copy that already shows the original's access (as on a
        // mount with a fixed owner and mode), or gives every user as much.
        {"the copy shows the same access",                 0644, 0,       AccessChange::Both,        true},
        {"the copy gives every user at least as much",     0640, 0,       AccessChange::Permissions, true},
    };
    // clang-format on
    const mode_t savedMask = ::umask(022);
    for (const Replacement& r : kReplacements) {
        for (const Refusal& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.name);
            testsupport::TempFolder folder;
            const fs::path file = r.original(folder);
            setAccess(file, c.mode, 0, c.group);
            const std::string before = testsupport::readBytes(file);
            const std::string access = accessOf(file);
            std::string error = "none";
            {
                RefusedAccessChanges refusing(c.refused);
                try {
                    r.run(folder, file);
                } catch (const platform::Error& e) {
                    error = std::to_string(e.number()) + ": " + e.description();
                }
            }
            if (c.replaced) {
                EXPECT_EQ(error, "none");
                EXPECT_TRUE(testsupport::readBytes(file) != before) << "replaced";
            } else {
                EXPECT_EQ(error.rfind("70: The copy ", 0), 0u) << error;
                EXPECT_NE(error.find("cannot be given the owner, group and permissions of " + file.string()),
                          std::string::npos)
                    << error;
                EXPECT_TRUE(testsupport::readBytes(file) == before) << "the original as it was";
                EXPECT_EQ(accessOf(file), access);
                std::vector<std::string> left = folder.names();
                std::erase(left, "wsdist.db-lock");
                EXPECT_EQ(left, std::vector<std::string>{"wsdist.db"}) << "no copy left";
            }
        }
    }
    ::umask(savedMask);
}

// A group member who puts a link (or a second name) at the copy's name
// gets nothing re-moded: the copy is refused.
TEST(RefusedAccess, ACopysAccessIsNeverSetThroughALink)
{
    SKIP_UNLESS_ROOT();
    const std::function<void(const fs::path&, const fs::path&)> puts[] = {
        [](const fs::path& copy, const fs::path& victim) { fs::create_symlink(victim, copy); },
        [](const fs::path& copy, const fs::path& victim) { fs::create_hard_link(victim, copy); },
    };
    for (const auto& put : puts) {
        testsupport::TempFolder folder;
        const fs::path original = compactableDatabase(folder);
        setAccess(original, 0664, 0, testsupport::kOtherId);
        const fs::path victim = folder / "root-only";
        testsupport::writeBytes(victim, "");
        setAccess(victim, 0600, 0, 0);
        const fs::path copy = folder / "~wsdist.db.0123abcd.tmp";
        put(copy, victim);
        EXPECT_NE(testsupport::errorNumber([&] { platform::prepareReplacement(original, copy); }), 0);
        EXPECT_EQ(accessOf(victim), "600 0:0");
    }
}

// A use lock whose file opens but cannot be locked (a file system without
// locks) is refused with that reason, not as a file that cannot be opened.
TEST(RefusedLock, AFileThatOpensButCannotBeLockedIsRefusedSayingSo)
{
    testsupport::TempFolder folder;
    const fs::path file = compactableDatabase(folder);
    std::string said;
    {
        testsupport::RefusedLocks refusing;
        try {
            platform::Database db(file);
        } catch (const platform::Error& e) {
            said = e.description();
        }
    }
    EXPECT_NE(said.find("cannot be taken (" + std::generic_category().message(ENOLCK) + ")"), std::string::npos)
        << said;
    EXPECT_NE(said.find("The file opened, but the file system refused to lock it"), std::string::npos) << said;
    EXPECT_EQ(said.find("needs to be able to open that file"), std::string::npos) << said;
    expectKept(file);
}

}  // namespace
