// New databases are built whole under a temporary name and then renamed into
// place; a file without tables is no database.

#include "common/error_number.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/db_internal.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>

namespace {

namespace fs = std::filesystem;

void oneTable(platform::Database& db) { db.exec("CREATE TABLE T (A INTEGER)"); }

TEST(NewDatabase, IsBuiltWholeBeforeItTakesItsName)
{
    testsupport::TempFolder temp;
    const fs::path file = temp / "wsdist.db";
    // A build that fails half-way leaves nothing: no file, no temporary one.
    EXPECT_THROW(platform::buildDatabase(file,
                                         [&](platform::Database& db) {
                                             oneTable(db);
                                             EXPECT_FALSE(platform::fileExists(file));
                                             throw std::runtime_error("stopped");
                                         }),
                 std::runtime_error);
    EXPECT_EQ(temp.names(), std::vector<std::string>{});

    platform::buildDatabase(file, oneTable);
    EXPECT_EQ(temp.names(), std::vector<std::string>{"wsdist.db"});
    EXPECT_TRUE(platform::holdsTables(file));
    EXPECT_EQ(testsupport::errorNumber([&] { platform::buildDatabase(file, oneTable); }),
              platform::err::DatabaseExists);
}

TEST(NewDatabase, AFileWithoutTablesIsNoneAndIsReplaced)
{
    testsupport::TempFolder temp;
    const fs::path file = temp / "wsdist.db";
    EXPECT_FALSE(platform::holdsTables(file));
    testsupport::writeBytes(file, "");
    EXPECT_FALSE(platform::holdsTables(file));
    platform::buildDatabase(file, oneTable);
    EXPECT_TRUE(platform::holdsTables(file));

    const fs::path bare = temp / "bare.db";
    { platform::Database::create(bare); }
    EXPECT_FALSE(platform::holdsTables(bare));
    platform::buildDatabase(bare, oneTable);
    EXPECT_TRUE(platform::holdsTables(bare));

    testsupport::writeBytes(temp / "text.db", "this is no database, only some text long enough to be read as one");
    EXPECT_THROW(platform::holdsTables(temp / "text.db"), platform::Error);
}

// A build killed before its rename leaves its temporary files; the next
// build of that name removes them, and nothing else.
TEST(NewDatabase, LeftoversOfAStoppedBuildAreRemoved)
{
    testsupport::TempFolder temp;
    for (const char* name : {"~wsdist.db.0a1b2c3d.tmp", "~wsdist.db.0a1b2c3d.tmp-journal",
                             "~wsdist.db.0a1b2c3d.tmp-lock", "~wsdist.db.report.tmp", "~other.db.0a1b2c3d.tmp"})
        testsupport::writeBytes(temp / name, "left");
    platform::buildDatabase(temp / "wsdist.db", oneTable);
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"wsdist.db", "~other.db.0a1b2c3d.tmp", "~wsdist.db.report.tmp"}));
}

TEST(NewDatabase, AHotJournalThatCannotBeRolledBackIsReportedAsSuch)
{
    const platform::Error e =
        platform::translateSqlite(SQLITE_READONLY_ROLLBACK, "attempt to write a readonly database", "/data/wsdist.db");
    EXPECT_NE(e.description().find("/data/wsdist.db"), std::string::npos);
    EXPECT_NE(e.description().find("half-written"), std::string::npos);
}

}  // namespace
