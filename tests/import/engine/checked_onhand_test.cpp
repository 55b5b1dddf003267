// The on-hand sources that check every line: Peachtree item.csv (full and
// simple) and Ostrand inventor.

#include "import/engine/onhand_run.h"

#include "import_fixture.h"
#include "lines.h"

#include <gtest/gtest.h>


namespace {

using namespace importengine;
using namespace importtest;
using platform::Answer;

class CheckedOnHand : public ImportFixture, public ::testing::Test {
protected:
    OnHandResult run(OnHandLayout layout) { return runOnHandImport({dbPath, importFolder, std::move(layout), folder.path()}, port); }
    // The columns between the item and the quantity hold an accented text
    // (one byte in the file) that no field reads.
    static std::string ostrand(const std::string& item, const std::string& quantity)
    {
        return fixedLine({{1, 5, item, true}, {6, 17, "JALAPE\xD1O GUM", true}, {23, 10, quantity}});
    }
};

TEST_F(CheckedOnHand, PeachtreeFull_SetsQuantities_ZeroesTheRest_AndWarnsWithoutStopping)
{
    item(1234, "A", 50, 60);
    item(77, "B", 8, 9);
    item(88, "C", 3, 4);
    item(12, "D", 1, 1);
    file("item.csv", {"1234,Widget,x,12,7.50", "77,Bolt", "88,Nut,-3,0", "", "12.5,Half,2,0", "ABC,Tape,1,0",
                      "1234,Widget,lots,0"});
    boxes.answer(Answer::Yes);

    const auto result = run(peachtreeOnHandLayout(false));

    EXPECT_TRUE(result.posted);
    EXPECT_EQ(stock(1234), "0/0");  // its last line: a quantity that is no number, set to zero as it says
    EXPECT_EQ(stock(77), "0/0");
    EXPECT_EQ(stock(88), "-3/-3");
    EXPECT_EQ(stock(12), "0/0");
    const std::vector<std::string> warnings{"NON-NUMERIC ITEM NUMBER:   ", "ITEM NOT FOUND: 12.5  Half",
                                            "NON-NUMERIC ITEM NUMBER: ABC  Tape",
                                            "NON-NUMERIC QTY Set to zero: 1234  Widget  Qty: lots"};
    ASSERT_EQ(port.viewed.size(), 1u);
    EXPECT_EQ(port.viewed[0], warnings);
    EXPECT_EQ(fileText("warnings_item.txt"), "NON-NUMERIC ITEM NUMBER:   \r\nITEM NOT FOUND: 12.5  Half\r\n"
                                             "NON-NUMERIC ITEM NUMBER: ABC  Tape\r\n"
                                             "NON-NUMERIC QTY Set to zero: 1234  Widget  Qty: lots\r\n");
    EXPECT_EQ(boxes.shown()[0].request.text, "Some errors/warnings were found. View warnings ?");
    EXPECT_EQ(boxes.last().request.text,
              "The import was successful.  9 total on-hand units updated. Total items: 4");
    EXPECT_TRUE(inImportFolder("item.csv"));
}

TEST_F(CheckedOnHand, PeachtreeSimple_EverythingAfterTheFirstComma_NegativesBecomeZero_ALineWithoutCommaStops)
{
    item(1234, "A", 50, 60);
    item(77, "B", 8, 9);
    item(88, "C", 8, 9);
    item(99, "D", 8, 9);
    // "5,600" is one field, and the number test reads its comma as a thousands
    // separator; "5,6" is one field too, with a decimal comma: no number.
    file("item.csv", {"1234,-3", "", "77,5,x", "88,5,600", "99,5,6"});
    boxes.answer(Answer::No);

    const auto result = run(peachtreeOnHandLayout(true));

    EXPECT_TRUE(result.posted);
    EXPECT_EQ(stock(1234), "0/0");
    EXPECT_EQ(stock(77), "0/0");
    EXPECT_EQ(stock(88), "5600/5600");
    EXPECT_EQ(stock(99), "0/0");
    EXPECT_TRUE(port.viewed.empty());
    EXPECT_EQ(fileText("warnings_item.txt"),
              "NON-NUMERIC QTY Set to zero: 77  5,x  Qty: 5,x\r\nNON-NUMERIC QTY Set to zero: 99  5,6  Qty: 5,6\r\n");
    EXPECT_EQ(boxes.last().request.text,
              "The import was successful.  5600 total on-hand units updated. Total items: 4");

    db->exec("UPDATE Inventory SET Inventory_Onhand = 4, Inventory_Quarterly = 4");
    boxes.clear();
    file("item.csv", {"1234,2", "77"});
    EXPECT_FALSE(run(peachtreeOnHandLayout(true)).posted);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ERROR: 5 An unexpected error occurred."});
    EXPECT_EQ(stock(1234), "4/4");  // the whole file is read before any stock changes
}

// An export that ends each line with a field separator: the comma after the
// quantity ends it, and is no decimal comma that would set the stock to 0.
TEST_F(CheckedOnHand, PeachtreeSimple_ATrailingCommaEndsTheQuantity)
{
    item(1234, "A", 50, 60);
    file("item.csv", {"1234,5,"});

    const auto result = run(peachtreeOnHandLayout(true));

    EXPECT_TRUE(result.posted);
    EXPECT_EQ(stock(1234), "5/5");
    EXPECT_TRUE(port.viewed.empty());
    EXPECT_EQ(fileText("warnings_item.txt"), "");
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"The import was successful.  5 total on-hand units updated. Total items: 1"});
}

TEST_F(CheckedOnHand, Ostrand_AddsTheRecordsOfAnItem_ByTheCodeRule_AndDeletesTheFile)
{
    item(123, "A", 50, 60);
    item(5, "B", 8, 9);
    file("inventor", {ostrand("01123", "4"), "ignored", ostrand("02123", "6"), "ignored", ostrand("123", "1"), "",
                      ostrand("999", "2"), "", ostrand("ABC", "x"), ""});
    boxes.answer(Answer::Yes);

    const auto result = run(ostrandOnHandLayout(false));

    EXPECT_TRUE(result.posted);
    EXPECT_EQ(stock(123), "11/11");
    EXPECT_EQ(stock(5), "0/0");
    EXPECT_EQ(port.progress.lines,
              (std::vector<std::string>{"Processing occurring ...", "Warning: Item Number 999 not found ",
                                        "Warning: Non-numeric Item Number: ABC",
                                        "Warning: Non-numeric qty will be set to zero  Item: ABC  Qty: x"}));
    // After the Yes the record of ABC is told again, its quantity first.
    std::vector<std::string> titles;
    for (const auto& b : boxes.shown())
        titles.push_back(b.request.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Data Import Warnings: 3", "INVALID QTY", "INVALID ITEM",
                                                "Import Successful"}));
    EXPECT_EQ(boxes.shown()[2].request.text, "Warning: Non-numeric Item Number: ABC");
    EXPECT_EQ(boxes.last().request.text, "The import was successful.  11 total on-hand units updated");
    EXPECT_FALSE(inImportFolder("inventor"));
}

TEST_F(CheckedOnHand, Ostrand_NoLeavesStockAndFile_TheClientVariantUsesTheLastThreeCharacters)
{
    item(456, "A", 50, 60);
    file("inventor", {ostrand("3456", "4"), ""});
    // Digits before the last three are the client's format: nothing to tell.
    boxes.answer(Answer::No);
    EXPECT_FALSE(run(ostrandOnHandLayout(true)).posted);
    EXPECT_EQ(boxes.last().request.title, "Data Import");
    EXPECT_EQ(port.progress.lines, std::vector<std::string>{"Processing occurring ..."});
    EXPECT_EQ(stock(456), "50/60");
    EXPECT_TRUE(inImportFolder("inventor"));

    boxes.answer(Answer::Yes);
    EXPECT_TRUE(run(ostrandOnHandLayout(true)).posted);
    EXPECT_EQ(stock(456), "4/4");

    // A sign before them is not: the line read by its last three characters is named.
    file("inventor", {ostrand("-1456", "5"), ""});
    port.progress.lines.clear();
    boxes.answer(Answer::Yes);
    EXPECT_TRUE(run(ostrandOnHandLayout(true)).posted);
    EXPECT_EQ(boxes.shown().at(boxes.shown().size() - 2).request.title, "Data Import Warnings: 1");
    EXPECT_EQ(port.progress.lines.at(1),
              "Warning: Line 1: Item Number -1456 is read as item 456 (its last three characters)");
    EXPECT_EQ(stock(456), "5/5");
}

TEST_F(CheckedOnHand, AFailureWhileWritingLeavesTheStockAsBefore)
{
    item(1, "A", 5, 6);
    item(2, "B", 7, 8);
    db->exec("CREATE TRIGGER fail_half_way BEFORE UPDATE OF Inventory_Quarterly ON Inventory WHEN NEW.Item_Number = 2 "
             "AND NEW.Inventory_Quarterly <> 0 BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    file("inventor", {ostrand("1", "3"), "", ostrand("2", "4"), ""});
    boxes.answer(Answer::Yes);
    EXPECT_FALSE(run(ostrandOnHandLayout(false)).posted);
    // Told by its own description, titled with its number.
    EXPECT_EQ(boxes.last().request.title, "Error: 3000");
    EXPECT_NE(boxes.last().request.text.find("disk gone"), std::string::npos) << boxes.last().request.text;
    EXPECT_EQ(stock(1), "5/6");
    EXPECT_EQ(stock(2), "7/8");
    EXPECT_TRUE(inImportFolder("inventor"));
}

}  // namespace
