// A copy that did not reach the disk replaces nothing: when the flush of a
// compacted copy or of a newly built database fails, the run stops before
// the rename, the original stays as it was, the copy goes, and the caller
// gets the file system's error. A share that refuses a flush through a
// handle opened only for reading stops neither: the copy is flushed through
// a handle that may write it.

#include "common/error_number.h"
#include "common/failing_flush.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace fs = std::filesystem;
using testsupport::FailingFlushes;
using testsupport::FlushFailure;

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

}  // namespace
