// A flush that fails while a database is compacted or built leaves the
// database as it was: the engine's journal rolls the change back, and the
// caller gets the error. A share that refuses a flush through a handle
// opened only for reading stops neither.

#include "common/error_number.h"
#include "common/failing_flush.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/db_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::FailingFlushes;
using testsupport::FlushFailure;

// A database with free pages for a compaction to give back.
fs::path compactableDatabase(const testsupport::TempFolder& folder)
{
    const fs::path file = folder / "wsdist.db";
    platform::Database db = testsupport::newDatabase(file);
    db.exec("CREATE TABLE T (A TEXT)");
    db.exec("INSERT INTO T VALUES (?)", {platform::Value(std::string(200000, 'x'))});
    db.exec("DELETE FROM T");
    db.exec("INSERT INTO T VALUES ('kept')");
    return file;
}

void expectKept(const fs::path& file)
{
    platform::Database reopened(file);
    EXPECT_TRUE(reopened.integrityCheck().empty());
    EXPECT_EQ(reopened.scalar("SELECT A FROM T").toText(), "kept");
}

struct Case {
    const char* name;
    FlushFailure failing;
    int error;  // what the run ends with; 0: none
};
// clang-format off
const Case kCases[] = {
    {"the engine's flush of the database or its journal fails", FlushFailure::DatabaseFiles,   platform::dberr::DiskIo},
    {"a share refuses flushes through read-only handles",       FlushFailure::ReadOnlyHandles, 0},
};
// clang-format on

TEST(FailedFlush, ACompactionWhoseFlushFailsLeavesTheDatabaseAsItWas)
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
                EXPECT_GE(failing.failed(), 1);
            }
        }
        expectKept(file);
        if (c.error != 0) {
            EXPECT_EQ(fs::file_size(file), before) << "the database as it was";
        } else {
            EXPECT_LT(fs::file_size(file), before) << "compacted";
        }
        EXPECT_EQ(folder.names(), (std::vector<std::string>{"wsdist.db", "wsdist.db-lock"}))
            << "no copy, no journal left";
    }
}

TEST(FailedFlush, ABuildWhoseFlushFailsLeavesNoTables)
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
            EXPECT_FALSE(platform::holdsTables(file));
            platform::buildDatabase(file, [](platform::Database& db) { db.exec("CREATE TABLE T (A)"); });
        }
        EXPECT_TRUE(platform::holdsTables(file));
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
