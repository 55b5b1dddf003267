// New databases are built whole in one transaction inside their own file;
// a file without tables is no database.

#include "common/error_number.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/db_internal.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

void oneTable(platform::Database& db) { db.exec("CREATE TABLE T (A INTEGER)"); }

TEST(NewDatabase, IsBuiltWholeOrNotAtAll)
{
    testsupport::TempFolder temp;
    const fs::path file = temp / "wsdist.db";
    // A build that fails half-way leaves a file without tables, no database,
    // and nothing else.
    EXPECT_THROW(platform::buildDatabase(file,
                                         [&](platform::Database& db) {
                                             oneTable(db);
                                             throw std::runtime_error("stopped");
                                         }),
                 std::runtime_error);
    EXPECT_FALSE(platform::holdsTables(file));
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"wsdist.db", "wsdist.db-lock"}));

    platform::buildDatabase(file, oneTable);
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"wsdist.db", "wsdist.db-lock"}));
    EXPECT_TRUE(platform::holdsTables(file));
    EXPECT_EQ(testsupport::errorNumber([&] { platform::buildDatabase(file, oneTable); }),
              platform::err::DatabaseExists);
}

TEST(NewDatabase, AFileWithoutTablesIsNoneAndIsBuiltIn)
{
    testsupport::TempFolder temp;
    const fs::path file = temp / "wsdist.db";
    EXPECT_FALSE(platform::holdsTables(file));
    testsupport::writeBytes(file, "");
    EXPECT_FALSE(platform::holdsTables(file));
    const auto inode = [](const fs::path& f) {
        struct stat st {};
        return ::stat(f.c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto before = inode(file);
    platform::buildDatabase(file, oneTable);
    EXPECT_TRUE(platform::holdsTables(file));
    EXPECT_EQ(inode(file), before) << "built inside the file that stood there";

    const fs::path bare = temp / "bare.db";
    {
        testsupport::newDatabase(bare);
    }
    EXPECT_FALSE(platform::holdsTables(bare));
    platform::buildDatabase(bare, oneTable);
    EXPECT_TRUE(platform::holdsTables(bare));

    testsupport::writeBytes(temp / "text.db", "this is no database, only some text long enough to be read as one");
    EXPECT_THROW(platform::holdsTables(temp / "text.db"), platform::Error);
}

// An earlier release built a database under a temporary name and renamed
// it into place; what such a build left when it was killed goes at the next
// build of that name, and nothing else.
TEST(NewDatabase, LeftoversOfAStoppedBuildAreRemoved)
{
    testsupport::TempFolder temp;
    for (const char* name : {"~wsdist.db.0a1b2c3d.tmp", "~wsdist.db.0a1b2c3d.tmp-journal",
                             "~wsdist.db.0a1b2c3d.tmp-lock", "~wsdist.db.report.tmp", "~other.db.0a1b2c3d.tmp"})
        testsupport::writeBytes(temp / name, "left");
    platform::buildDatabase(temp / "wsdist.db", oneTable);
    EXPECT_EQ(temp.names(), (std::vector<std::string>{"wsdist.db", "wsdist.db-lock", "~other.db.0a1b2c3d.tmp",
                                                      "~wsdist.db.report.tmp"}));
}

TEST(NewDatabase, AHotJournalThatCannotBeRolledBackIsReportedAsSuch)
{
    const platform::Error e =
        platform::translateSqlite(SQLITE_READONLY_ROLLBACK, "attempt to write a readonly database", "/data/wsdist.db");
    EXPECT_NE(e.description().find("/data/wsdist.db"), std::string::npos);
    EXPECT_NE(e.description().find("half-written"), std::string::npos);
}

}  // namespace
