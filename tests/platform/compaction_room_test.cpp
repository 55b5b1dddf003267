// A compaction that runs out of room says where: the data folder (for the
// database's journal) or the engine's temporary folder (for the compacted
// copy of a database larger than the cache), with about how much it needs.

#include "common/error_number.h"
#include "common/file_access.h"
#include "common/temp_folder.h"
#include "platform/database.h"
#include "platform/database_files.h"
#include "platform/db_errors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace {

namespace fs = std::filesystem;
using platform::CompactionRoom;

constexpr std::uintmax_t MiB = 1 << 20;

TEST(CompactionRoom, TheDescriptionNamesEachFolderThatLacksRoom)
{
    const fs::path file = "/srv/data/wsdist.db";
    const std::string head = "Not enough space on disk. The compaction of /srv/data/wsdist.db needs free room about "
                             "the size of the database (";
    const std::string tail = ". The database is as it was: make room there and run the compaction again.";
    struct Case {
        const char* what;
        CompactionRoom room;
        std::string says;
    };
    const CompactionRoom::Place data{"the data folder", "/srv/data", 3 * MiB};
    const CompactionRoom::Place roomyData{"the data folder", "/srv/data", 900 * MiB};
    const CompactionRoom::Place temporary{"the temporary folder", "/var/tmp", 512 * 1024};
    const CompactionRoom::Place roomyTemporary{"the temporary folder", "/var/tmp", 2048 * MiB};
    // clang-format off
    const Case cases[] = {
        {"the data folder alone", {12 * MiB + 300 * 1024, {data}},
         "12.3 MB) in the data folder /srv/data (3.0 MB free)"},
        {"the data folder, the temporary folder roomy", {12 * MiB, {data, roomyTemporary}},
         "12.0 MB) in the data folder /srv/data (3.0 MB free)"},
        {"the temporary folder, the data folder roomy", {12 * MiB, {roomyData, temporary}},
         "12.0 MB) in the temporary folder /var/tmp (512 KB free)"},
        {"both", {12 * MiB, {data, temporary}},
         "12.0 MB) in the data folder /srv/data (3.0 MB free) and in the temporary folder /var/tmp (512 KB free)"},
        {"neither lacks it now: both named", {5 * MiB, {roomyData, roomyTemporary}},
         "5.0 MB) in the data folder /srv/data (900.0 MB free) and in the temporary folder /var/tmp (2.0 GB free)"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(platform::notEnoughRoom(file, c.room), head + c.says + tail) << c.what;
}

TEST(CompactionRoom, TheTemporaryFolderIsTheEnginesOwn)
{
    testsupport::TempFolder chosen;
    // The engine's own setting comes first, as the engine takes it.
    char* const saved = sqlite3_temp_directory;
    sqlite3_temp_directory = sqlite3_mprintf("%s", chosen.path().c_str());
    const fs::path found = platform::engineTemporaryFolder();
    sqlite3_free(sqlite3_temp_directory);
    sqlite3_temp_directory = saved;
    EXPECT_EQ(found, chosen.path());
    EXPECT_TRUE(fs::is_directory(platform::engineTemporaryFolder()));
}

// The database (1.4 MB, nine tenths of it kept) on a disk of 2.5 MB, with
// less room than its journal needs: the
// compaction fails, saying that the data folder lacks room and how much,
// and leaves the database as it was.
TEST(CompactionRoom, ADataFolderWithoutRoomForTheJournalIsNamed)
{
    SKIP_UNLESS_SMALL_DISK();
    testsupport::SmallDisk disk(2560 * 1024);
    const fs::path file = disk / "wsdist.db";
    platform::buildDatabase(file, [](platform::Database& db) {
        db.exec("CREATE TABLE Item_Tracking (Line INTEGER, Notes TEXT)");
        for (int i = 0; i < 36; ++i)
            db.exec("INSERT INTO Item_Tracking VALUES (?, ?)", {platform::Value(i), std::string(40000, 'x')});
        db.exec("DELETE FROM Item_Tracking WHERE Line % 9 = 0");
    });
    ASSERT_GT(fs::file_size(file), 1 * MiB);
    const std::string before = testsupport::readBytes(file);

    const platform::Error e = testsupport::errorOf([&] { platform::compactDatabase(file, disk / "db1.db"); });
    EXPECT_EQ(e.number(), platform::dberr::DiskFull) << e.description();
    EXPECT_NE(e.description().find("needs free room about the size of the database (1."), std::string::npos)
        << e.description();
    EXPECT_NE(e.description().find(" in the data folder " + disk.path().string() + " ("), std::string::npos)
        << e.description();
    EXPECT_EQ(e.description().find("temporary folder"), std::string::npos) << "it fits in the cache";
    EXPECT_TRUE(testsupport::readBytes(file) == before) << "the database as it was";
    platform::Database db(file);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Item_Tracking").toInt64(), 32);
}

}  // namespace
