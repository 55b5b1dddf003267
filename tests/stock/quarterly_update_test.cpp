// The quarterly update's compaction and snapshot: the database file is never
// lost, whatever stops the compaction.

#include "stock_fixture.h"

#include "common/failing_flush.h"
#include "common/file_access.h"

#include "platform/db_errors.h"
#include "stock/quarterly_update.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <system_error>

namespace {

using namespace stocktests;

class QuarterlyTest : public ::testing::Test {
protected:
    QuarterlyTest()
    {
        data.item(1, "Plain Kings", 10, 1, 12);
        data.item(2, "Menthol Kings", 20, 1, -3);
        data.item(3, "Lights", 30, 1, 0);
        // Deleted rows leave free pages for the compaction to give back.
        platform::Transaction tx(*data.db);
        for (int i = 0; i < 2000; ++i)
            data.sale(1, day(2026, 1, 5), i);
        data.db->exec("DELETE FROM Item_Tracking");
        tx.commit();
    }

    std::filesystem::path copy() const { return data.folder / stock::kCompactCopyName; }

    // The database is whole, holds its items, and takes a write.
    void expectIntactAndUsable()
    {
        platform::Database db(data.path);
        EXPECT_TRUE(db.integrityCheck().empty());
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Inventory").toInt64(), 3);
        db.exec("UPDATE Inventory SET Inventory_Onhand = 13 WHERE Item_Number = 1");
    }

    // The box of a compaction that failed: its own sentence, then the reason
    // (which holds `reason`).
    static void expectFailureWithItsReason(const std::optional<platform::MessageRequest>& message,
                                           const std::string& reason)
    {
        ASSERT_TRUE(message);
        const std::string sentence = "An error occurred during the compact process.\r\r";
        EXPECT_EQ(message->text.rfind(sentence, 0), 0u) << message->text;
        EXPECT_GT(message->text.size(), sentence.size()) << "a reason after the sentence";
        EXPECT_NE(message->text.find(reason, sentence.size()), std::string::npos) << message->text;
        EXPECT_EQ(message->title.rfind("Compact Database File ERROR: ", 0), 0u);
    }

    StockData data;
};

TEST_F(QuarterlyTest, CompactionShrinksTheFileAndLeavesNoCopy)
{
    data.db.reset();
    const auto before = std::filesystem::file_size(data.path);
    EXPECT_FALSE(stock::compressData(data.folder.path(), data.path));
    EXPECT_LT(std::filesystem::file_size(data.path), before);
    EXPECT_FALSE(std::filesystem::exists(copy()));
    expectIntactAndUsable();
}

TEST_F(QuarterlyTest, ACopyLeftBehindStopsTheCompactionWith3204)
{
    data.db.reset();
    testsupport::writeBytes(copy(), "left over");
    const auto message = stock::compressData(data.folder.path(), data.path);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "Compact process could not proceed. File db1.db already exists.");
    EXPECT_EQ(message->title, "Compact Database File ERROR: 3204");
    EXPECT_EQ(testsupport::readBytes(copy()), "left over");
    expectIntactAndUsable();
}

TEST_F(QuarterlyTest, ADatabaseOpenElsewhereIsReportedAsASharingViolation)
{
    const auto message = stock::compressData(data.folder.path(), data.path);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->title, "Sharing violation - file in use");
    EXPECT_EQ(message->text, "This process requires exclusive use of the database and cannot be run at present.\r\r"
                             "The database " +
                                 data.path.string() +
                                 " is open on another workstation, or in another screen of this one. The compaction "
                                 "can be run once every screen that has the database open there has been closed.");
    EXPECT_FALSE(std::filesystem::exists(copy()));
    data.db.reset();
    expectIntactAndUsable();
}

// The file system refuses every write past the first few pages, as a full
// disk would, while the compaction writes.
TEST_F(QuarterlyTest, AFailureWritingTheCompactionLeavesTheDatabaseIntactAndUsable)
{
    data.db.reset();
    const auto before = testsupport::readBytes(data.path);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 8192;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto message = stock::compressData(data.folder.path(), data.path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    expectFailureWithItsReason(message, "");
    EXPECT_EQ(testsupport::readBytes(data.path), before);
    EXPECT_FALSE(std::filesystem::exists(copy()));
    expectIntactAndUsable();
}

// The file system cannot flush the compaction's writes to the disk: the
// database engine rolls the compaction back.
TEST_F(QuarterlyTest, AFailedFlushDuringTheCompactionIsShownAndLeavesTheDatabaseAsItWas)
{
    data.db.reset();
    const auto before = testsupport::readBytes(data.path);
    std::optional<platform::MessageRequest> message;
    {
        testsupport::FailingFlushes failing(testsupport::FlushFailure::DatabaseFiles);
        message = stock::compressData(data.folder.path(), data.path);
    }
    expectFailureWithItsReason(message, data.path.string());
    EXPECT_EQ(message->title, "Compact Database File ERROR: " + std::to_string(platform::dberr::DiskIo));
    EXPECT_TRUE(testsupport::readBytes(data.path) == before) << "the database as it was";
    EXPECT_FALSE(std::filesystem::exists(copy()));
    expectIntactAndUsable();
}

// The data folder reached through a read-only mount: the compaction cannot
// write the database there, whether the use lock was made before (it is
// taken to read) or not (it cannot be made). The box names the database
// and why, and the database is left as it was.
TEST_F(QuarterlyTest, ACompactionOnAReadOnlyMountNamesTheDatabaseAndWhy)
{
    SKIP_UNLESS_READ_ONLY_MOUNT();
    data.db.reset();
    const auto before = testsupport::readBytes(data.path);
    for (const bool lockMade : {false, true}) {
        SCOPED_TRACE(lockMade ? "the use lock made by an earlier open" : "no use lock yet");
        std::filesystem::remove(data.path.native() + "-lock");
        if (lockMade)
            platform::Database(data.path).scalar("SELECT 1");
        const testsupport::ReadOnlyMount mounted(data.folder.path());
        const auto file = mounted / data.path.filename();
        const auto message = stock::compressData(mounted.path(), file);
        expectFailureWithItsReason(message, "The database " + file.string() +
                                                " cannot be compacted: it is on a read-only mount, where it cannot "
                                                "be written.");
    }
    EXPECT_EQ(testsupport::readBytes(data.path), before);
    expectIntactAndUsable();
}

TEST_F(QuarterlyTest, TheSnapshotCopiesEveryOnHandQuantityNegativeAndZeroIncluded)
{
    data.db->exec("UPDATE Inventory SET Inventory_Quarterly = 99");
    EXPECT_EQ(stock::setQuarterlyInventory(data.path), 3);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Inventory WHERE Inventory_Quarterly = Inventory_Onhand"), 3);
    EXPECT_EQ(data.db->scalar("SELECT Inventory_Quarterly FROM Inventory WHERE Item_Number = 2").toDouble(), -3.0);
}

}  // namespace
