/*
 * Runs the on-hand import end to end and checks the stock it leaves, the boxes it shows and
 * whether the import file stays. Each test seeds items, writes a fixed-column file, calls run with
 * a layout, then reads back stock, boxes and the import folder. The qvinv layout sets the
 * quantities of the items it lists, zeroes only the first quantity of every other item, and
 * deletes its file. The corlin layout zeroes both quantities of the unlisted items and keeps its
 * file. A bad line or a database failure part-way leaves every quantity as it was and keeps the
 * file.
 */
#include "import/engine/onhand_run.h"

#include "import_fixture.h"
#include "lines.h"

#include <gtest/gtest.h>

namespace {

using namespace importengine;
using namespace importtest;

class OnHandRun : public ImportFixture, public ::testing::Test {
protected:
    // Bundles the database path, import folder, layout and the fixture's folder into the engine's
    // request and passes the fixture's port alongside.
    OnHandResult run(OnHandLayout layout) { return runOnHandImport({dbPath, importFolder, std::move(layout), folder.path()}, port); }

    // Item in columns 1-6 and quantity in 7-16, both right-aligned, so short values are led by
    // spaces the reader has to skip.
    static std::string qvinv(const std::string& item, const std::string& quantity)
    {
        return fixedLine({{1, 6, item}, {7, 10, quantity}});
    }
};

TEST_F(OnHandRun, SetsTheFilesQuantities_ClearsTheOthers_AndDeletesTheFile)
{
    item(1234, "A", 50, 60);
    item(77, "B", 8, 9);
    item(88, "C", 3, 4);
    // Item 88 is listed twice. Its stock ends at the later 7, while the reported total counts
    // every line: 12 - 3.5 + 5 + 7 = 20.5.
    file("qvinv.txt", {qvinv("001234", "12"), qvinv("77", "  -3.5"), qvinv("88", "5"), qvinv("88", "7")});

    const auto result = run(qvinvLayout());

    EXPECT_TRUE(result.posted);
    // The zero-padded item "001234" matches item 1234, and both reported quantities take the
    // file's value.
    EXPECT_EQ(stock(1234), "12/12");
    EXPECT_EQ(stock(77), "-3.5/-3.5");
    EXPECT_EQ(stock(88), "7/7");
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                 "The import was successful.  20.5 total on-hand units updated"});
    EXPECT_EQ(boxes.last().request.title, "Import Successful");
    EXPECT_FALSE(inImportFolder("qvinv.txt"));
}

TEST_F(OnHandRun, AnEmptyFileClearsOnHandOnly_AndTrailingBlankLinesAreNoLines)
{
    item(1, "A", 5, 6);
    item(2, "B", 5, 6);
    // An empty file still posts: item 1 goes from 5/6 to 0/6, so only the first quantity is
    // cleared.
    file("qvinv.txt", {});
    EXPECT_TRUE(run(qvinvLayout()).posted);
    EXPECT_EQ(stock(1), "0/6");
    EXPECT_EQ(boxes.last().request.text, "The import was successful.  0 total on-hand units updated");

    // The blank and space-only lines after the last data line are skipped rather than read as bad
    // lines.
    file("qvinv.txt", {qvinv("2", "4"), "", "   "});
    EXPECT_TRUE(run(qvinvLayout()).posted);
    EXPECT_EQ(stock(2), "4/4");
}

TEST_F(OnHandRun, AnUnknownItemIsToldBeforeTheStockChanges_AndTheOtherLinesApply)
{
    item(1, "A", 5, 6);
    file("qvinv.txt", {qvinv("999", "4"), qvinv("1", "2")});
    EXPECT_TRUE(run(qvinvLayout()).posted);
    // The not-found box comes before the success box, and the total counts only the 2 units of the
    // item that exists.
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                                 "SKU number  999  was not found. Process will continue for other items.",
                                 "The import was successful.  2 total on-hand units updated"}));
    EXPECT_EQ(boxes.shown()[0].request.title, "SKU Number Not Found");
    EXPECT_EQ(stock(1), "2/2");
}

TEST_F(OnHandRun, AMissingFileOrABadLineChangesNoStock_AndKeepsTheFile)
{
    item(1, "A", 5, 6);
    item(2, "B", 7, 8);
    // With no file written, the run fails with error 53 and only the start of that long message is
    // compared.
    EXPECT_FALSE(run(qvinvLayout()).posted);
    EXPECT_EQ(boxes.last().request.text.substr(0, 40), "ERROR: 53  Import file(s) not found.  Be");

    // The box names the file, the line and the field.
    struct Case {
        std::vector<std::string> lines;
        const char* where;
    } cases[] = {
        // a blank line inside the file
        {{qvinv("1", "3"), "", qvinv("2", "4")}, "line 2, field item: \"\""},
        // a quantity that is no number
        {{qvinv("1", "3"), qvinv("2", "ABC")}, "line 2, field quantity: \"       ABC\""},
        // an item that is no number
        {{qvinv("1", "3"), qvinv("2", "4"), qvinv("X2", "4")}, "line 3, field item: \"    X2\""},
        // a line that ends before the quantity
        {{qvinv("1", "3"), "2"}, "line 2, field quantity: \"\""},
    };
    for (const auto& c : cases) {
        boxes.clear();
        file("qvinv.txt", c.lines);
        EXPECT_FALSE(run(qvinvLayout()).posted);
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ERROR: 13 An unexpected error occurred.\r\n\r\nFile "
                                                          "qvinv.txt, " +
                                                          std::string(c.where)});
        // Item 1 keeps 5/6 even though its line was good: nothing is applied unless every line
        // reads.
        EXPECT_EQ(stock(1), "5/6");
        EXPECT_EQ(stock(2), "7/8");
        EXPECT_TRUE(inImportFolder("qvinv.txt"));
    }
}

TEST_F(OnHandRun, AFailureHalfWayThroughLeavesTheStockAsBefore)
{
    item(1, "A", 5, 6);
    item(2, "B", 7, 8);
    // The trigger aborts the update of item 2, which comes after item 1's line. Item 1 still
    // showing 5/6 afterwards means the earlier write was rolled back.
    db->exec("CREATE TRIGGER fail_half_way BEFORE UPDATE OF Inventory_Quarterly ON Inventory WHEN NEW.Item_Number = 2 "
             "BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    file("qvinv.txt", {qvinv("1", "3"), qvinv("2", "4")});
    EXPECT_FALSE(run(qvinvLayout()).posted);
    EXPECT_EQ(boxes.last().request.title, "ERROR MESSAGE");
    EXPECT_EQ(stock(1), "5/6");
    EXPECT_EQ(stock(2), "7/8");
    EXPECT_TRUE(inImportFolder("qvinv.txt"));
}

TEST_F(OnHandRun, Corlin_ClearsQuarterEndToo_ReadsItsColumns_AndKeepsItsFile)
{
    item(12345, "A", 5, 6);
    item(2, "B", 7, 8);
    const auto corlin = [](const std::string& item, const std::string& quantity, const std::string& noise) {
        // Item in columns 1-7, quantity in 23-32, and left-aligned text in 8-22 and 33-37 that the
        // reader must ignore. The accented byte keeps the text one byte per column.
        return fixedLine({{1, 7, item}, {8, 15, noise, true}, {23, 10, quantity}, {33, 5, noise, true}});
    };
    // An accented text (one byte in the file) before the quantity.
    file("wcsceb.dat", {corlin("0012345", "40", "CAF\xC9 MINTS"), corlin("1234567", "1", "")});

    // The file is kept, so the second pass reads the same file and must give the same stock and
    // boxes.
    for (int pass = 0; pass < 2; ++pass) {
        boxes.clear();
        EXPECT_TRUE(run(corlinLayout()).posted);
        EXPECT_EQ(stock(12345), "40/40");
        // Item 2 is not in the file, so both of its quantities go to 0.
        EXPECT_EQ(stock(2), "0/0");
        EXPECT_EQ(boxes.texts().front(),
                  "SKU number  1234567  was not found. Process will continue for other items.");
        EXPECT_TRUE(inImportFolder("wcsceb.dat"));
    }
}

}  // namespace
