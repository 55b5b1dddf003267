// The full update: customers by phone and items by ALT number upserted,
// stock replaced, sales checked and posted; each step one transaction and
// no file deleted after a failed run.

#include "fullupdate_fixture.h"

#include "import/fullupdate/olvane_run.h"
#include "import/fullupdate/olvane_sales.h"

#include <gtest/gtest.h>

namespace {

using namespace fullupdate;
using fullupdatetest::tabbed;

class Olvane : public fullupdatetest::Fixture, public ::testing::Test {
protected:
    // Points the run at the fixture's import folder, where file() and the helpers below write, so
    // each test's files are the ones runOlvane reads.
    Olvane() { state.ImportPath = importFolder; }

    // Every run shares this state, the fixture's database and the one recording port, so log()
    // gathers the progress lines of every run in a test, not just the latest.
    OlvaneRunResult run(OlvaneChoice choice) { return runOlvane(choice, state, dbPath, port); }

    // The file with its header line.
    void withHeader(const std::string& name, std::vector<std::string> lines)
    {
        lines.insert(lines.begin(), "header");
        file(name, lines);
    }
    // The names differ in case (PARTNERS.TXT and ITEMS.TXT, then sales.txt and inv.txt), and
    // inImportFolder checks are made with exactly these names.
    void partners(const std::vector<std::string>& lines) { withHeader("PARTNERS.TXT", lines); }
    void items(const std::vector<std::string>& lines) { withHeader("ITEMS.TXT", lines); }
    void sales(const std::vector<std::string>& lines) { withHeader("sales.txt", lines); }
    void stockFile(const std::vector<std::string>& lines) { withHeader("inv.txt", lines); }
    std::vector<std::string> log() const { return port.progress.lines; }

    OlvaneState state;
};

// Phone is field 1 and name field 3; the state is spelled out, and the full update stores
// "Illinois" as "Il".
std::string partner(const std::string& phone, const std::string& name)
{
    return tabbed({"x", phone, "y", name, "1 Main St", "NULL", "Springfield", "Illinois", "62701"});
}
// Code is field 1, description 2, UPC 3 and pack 4; the code is the ALT number items are matched
// on.
std::string itemLine(const std::string& code, const std::string& description, const std::string& upc,
                     const std::string& pack)
{
    return tabbed({"x", code, description, upc, pack, "z"});
}
// Invoice, date, phone and item code are fields 1 to 4, then quantity is field 6 and price field
// 7; field 5 is skipped.
std::string sale(const std::string& invoice, const std::string& date, const std::string& phone,
                 const std::string& code, const std::string& qty, const std::string& price)
{
    return tabbed({"x", invoice, date, phone, code, "y", qty, price});
}

TEST_F(Olvane, ARunTwiceOnTheSameFilesLeavesOneRowPerCustomerAndItem)
{
    // Customer 1200 already has the second partner line's phone, so that line renames it instead
    // of adding one; new customers follow on as 1201 and 1202.
    customerWith(1200, "C_Phone", "555-0001");
    // "old1" in the items file matches this ALT regardless of case, so item 5000 is updated in
    // place and NEW1 becomes item 5001.
    itemWithAlt(5000, "OLD1");
    // Writing the files twice is needed because the first successful run deletes all four.
    const auto write = [&] {
        // Padding is trimmed (" 555-0100 " matches and the name becomes "Corner Store"), and the
        // long name is cut to its first 30 characters.
        partners({partner(" 555-0100 ", " Corner Store "), partner("555-0001", "Renamed"),
                  partner("555-0200", "A name longer than thirty characters in all")});
        // The UPC "00012345" is stored as 12345 and the pack "2.5" as 2, as checked below.
        items({itemLine(" NEW1 ", "New Item", "00012345", "10"), itemLine("old1", "Old Item", "777", "2.5")});
        // Inventory lines carry the ALT code in field 1 and the quantity in field 5; here 12
        // becomes item 5001's stock "12/12".
        stockFile({tabbed({"", "NEW1", "", "", "", "12"})});
        sales({sale("1", "12/10/2026", "555-0100", "NEW1", "3", "1.25")});
    };
    // With Yes as the default answer, the second run also answers Yes when asked whether to post
    // an already posted sales.txt, which is why the tracking holds the same sale twice while
    // customers and items stay one row each.
    boxes.setDefaultAnswer(platform::Answer::Yes);
    write();
    EXPECT_FALSE(run(OlvaneChoice::All).failed);
    for (const char* f : {"PARTNERS.TXT", "ITEMS.TXT", "inv.txt", "sales.txt"})
        EXPECT_FALSE(inImportFolder(f)) << f;
    write();
    EXPECT_FALSE(run(OlvaneChoice::All).failed);

    EXPECT_EQ(count("Customer"), 3);
    EXPECT_EQ(text("SELECT C_Number FROM Customer WHERE C_Phone = '555-0100'"), "1201");
    EXPECT_EQ(text("SELECT C_Name FROM Customer WHERE C_Number = 1201"), "Corner Store");
    EXPECT_EQ(text("SELECT C_Name FROM Customer WHERE C_Number = 1200"), "Renamed");
    EXPECT_EQ(text("SELECT C_Name FROM Customer WHERE C_Number = 1202"), "A name longer than thirty char");
    // "Illinois" is stored as "Il", the company name is left empty, and the salesman is set to 1.
    EXPECT_EQ(text("SELECT C_State || '/' || C_CoName || '/' || C_Salesman FROM Customer WHERE C_Number = 1202"),
              "Il//1");
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM Cust_Sales_History WHERE C_Number = 1201").toInt64(), 12);

    EXPECT_EQ(count("Inventory"), 2);
    for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
             {"Item_Message", "NEW1"}, {"Upc_Number", "12345"}, {"Pack", "10"}, {"Project_Identifier", "US"}})
        EXPECT_EQ(text("SELECT " + field + " FROM Inventory WHERE Item_Number = 5001"), value) << field;
    EXPECT_EQ(text("SELECT Pack FROM Inventory WHERE Item_Number = 5000"), "2");
    EXPECT_EQ(text("SELECT Description FROM Inventory WHERE Item_Number = 5000"), "Old Item");
    EXPECT_EQ(count("Inventory_History"), 1);
    EXPECT_EQ(stock(5001), "12/12");
    EXPECT_EQ(tracking(), (std::vector<std::string>{"1201 0 5001 3 3 12/10/2026 1 1.25",
                                                    "1201 0 5001 3 3 12/10/2026 1 1.25"}));
    EXPECT_EQ(log().front(), "BEGIN IMPORT.");
    EXPECT_NE(std::find(log().begin(), log().end(), "END OF 'Customer Updates' ... 0 New | 3 Changed"), log().end());
    EXPECT_NE(std::find(log().begin(), log().end(), "END OF 'Item Updates' ... 0 New | 2 Changed"), log().end());
}

TEST_F(Olvane, ALineWithoutItsKeyNeitherAddsNorOverwrites)
{
    // An existing customer with an empty phone and an item with an empty ALT must not be matched
    // by lines whose key is blank or only spaces.
    customerWith(10, "C_Phone", "");
    db->exec("UPDATE Customer SET C_Name = 'Kept' WHERE C_Number = 10");
    itemWithAlt(20, "");
    partners({"", tabbed({"x", "  ", "y", "No Phone"})});
    items({itemLine("", "No Code", "123", "1")});
    sales({""});
    // Answers go in order: OK to the notice that inv.txt is missing, then No when asked to go on
    // despite the faulty sales lines.
    boxes.answer({platform::Answer::OK, platform::Answer::No});  // no inv.txt; No to the faulty sales lines
    EXPECT_FALSE(run(OlvaneChoice::All).failed) << ::testing::PrintToString(boxes.texts());
    EXPECT_EQ(count("Customer"), 1);
    EXPECT_EQ(text("SELECT C_Name FROM Customer WHERE C_Number = 10"), "Kept");
    EXPECT_EQ(count("Inventory"), 1);
    EXPECT_EQ(text("SELECT Description FROM Inventory WHERE Item_Number = 20"), "An Item");
    EXPECT_NE(std::find(log().begin(), log().end(), "Line Number: 1  Status: 11111"), log().end());
    EXPECT_TRUE(inImportFolder("sales.txt"));  // declined: kept
    EXPECT_FALSE(inImportFolder("PARTNERS.TXT"));
}

TEST_F(Olvane, AFailedItemStepIsRolledBackAndStopsTheRunWithEveryFileKept)
{
    itemWithAlt(20, "A20");
    partners({partner("555-0100", "Store")});
    // The second item's empty pack makes a type mismatch partway through the item step, after NEW1
    // has already been written in its transaction.
    items({itemLine("NEW1", "First", "111", "1"), itemLine("NEW2", "Second", "222", "")});
    stockFile({tabbed({"", "A20", "", "", "", "5"})});
    sales({sale("1", "12/10/2026", "555-0100", "A20", "1", "1")});
    boxes.setDefaultAnswer(platform::Answer::Yes);
    EXPECT_TRUE(run(OlvaneChoice::All).failed);

    EXPECT_EQ(boxes.last().request.title, "Item Update Error 13");
    EXPECT_EQ(boxes.last().request.text, "Type mismatch\r\n\r\nFile ITEMS.TXT, line 3, field pack: \"\"");
    // Only the fixture's item 20 remains, so NEW1's insert was undone by the rollback.
    EXPECT_EQ(count("Inventory"), 1);  // the first line's item is gone with the rollback
    // The fixture's values 7 and 3 are unchanged, showing the stock step never ran after the
    // failure.
    EXPECT_EQ(stock(20), "7/3");       // stock and sales never ran
    EXPECT_EQ(count("Item_Tracking"), 0);
    for (const char* f : {"PARTNERS.TXT", "ITEMS.TXT", "inv.txt", "sales.txt"})
        EXPECT_TRUE(inImportFolder(f)) << f;
}

TEST_F(Olvane, ASalesPostingThatFailsMidwayPostsNothingAndKeepsTheFile)
{
    customerWith(10, "C_Phone", "555-0100");
    itemWithAlt(20, "A20");
    sales({sale("1", "12/10/2026", "555-0100", "A20", "1", "1"), sale("2", "12/10/2026", "555-0100", "A20", "2", "1")});
    // The trigger lets invoice 1's tracking row in but aborts invoice 2's, so the posting fails
    // after one row has been written.
    db->exec("CREATE TRIGGER refuse BEFORE INSERT ON Item_Tracking WHEN NEW.Invoice_Number = 2 "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    boxes.setDefaultAnswer(platform::Answer::Yes);
    EXPECT_TRUE(run(OlvaneChoice::SalesOnly).failed);
    // Only the start of the title is fixed; the error text follows the prefix.
    EXPECT_EQ(boxes.last().request.title.rfind("Process Sales Error: ", 0), 0u);
    // No rows at all means invoice 1's row was rolled back with the failed one.
    EXPECT_EQ(count("Item_Tracking"), 0);
    EXPECT_TRUE(inImportFolder("sales.txt"));
}

TEST_F(Olvane, StockQuantitiesKeepTheirDigitsAndSign)
{
    // Only digits are kept and a minus sign at either end makes the value negative: "12 cs" gives
    // 12, "1,200" gives 1200 and "5-" gives -5, while a field with no digits has no value.
    struct Case {
        std::string field, cleaned;
        std::optional<double> value;
    } cases[] = {{"12 cs", "12", 12}, {"-5", "5", -5}, {"1,200", "1200", 1200}, {"", "", std::nullopt},
                 {"5-", "5", -5}, {"abc", "", std::nullopt}};
    for (const auto& c : cases) {
        const StockQuantity q = stockQuantity(c.field);
        EXPECT_EQ(q.cleaned, c.cleaned) << c.field;
        EXPECT_EQ(q.value, c.value) << c.field;
    }

    itemWithAlt(20, "A20");
    itemWithAlt(21, "A21");
    itemWithAlt(22, "A22");
    // "a20" matches A20 regardless of case; A21's empty quantity is reported as invalid yet its
    // stock is set to 0/0; NONE matches no item.
    stockFile({tabbed({"", "a20", "", "", "", "-5"}), tabbed({"", "A21", "", "", "", ""}),
               tabbed({"", "NONE", "", "", "", "4"})});
    boxes.setDefaultAnswer(platform::Answer::Yes);
    EXPECT_FALSE(run(OlvaneChoice::InventoryOnly).failed);
    EXPECT_EQ(stock(20), "-5/-5");
    EXPECT_EQ(stock(21), "0/0");
    // Item 22, absent from the file, gets 0 on hand while its second figure 3 is kept.
    EXPECT_EQ(stock(22), "0/3");  // not in the file: no stock, quarterly kept
    // Two records are counted, the a20 and A21 lines, for a total of -5; the unknown item's line
    // is left out.
    EXPECT_EQ(boxes.last().request.text, "Inventory import complete - SOME ERRORS Were Encountered.\r\n\r\nTotal "
                                         "Items: 2\r\n\r\nTotal On-Hand: -5");
    EXPECT_EQ(log(), (std::vector<std::string>{"BEGIN INVENTORY IMPORT.", "Processing 'Inventory' ...",
                                               "Line Number: 2 Invalid Qty: ", "Line Number: 3 Item Not Found: NONE",
                                               "END OF 'Inventory Processing'. Records: 2 | Total Qty: -5"}));
    // The file is deleted even though some lines had errors.
    EXPECT_FALSE(inImportFolder("inv.txt"));
}

TEST_F(Olvane, SalesLinesAreCheckedAndOnlyTheFaultlessOnesPosted)
{
    // Both customers share the phone; the postings below all go to customer 10.
    customerWith(10, "C_Phone", "555-0100");
    customerWith(11, "C_Phone", "555-0100");
    itemWithAlt(20, "A20");
    sales({sale("123.5", "12/10/2026 10:30", "555-0100", "A20", "2", "1.5"),
           sale("INV", "12/9/2026", "555-0100", "a20", "1", "2"), sale("7", "12/11/2026", "555-0100", "X", "1", "2"),
           sale("8", "bad", "999", "A20", "q", "p")});
    // One Yes answers the question whether to go on despite the two faulty lines.
    boxes.answer(platform::Answer::Yes);
    EXPECT_FALSE(run(OlvaneChoice::SalesOnly).failed);
    EXPECT_EQ(tracking(), (std::vector<std::string>{"10 0 20 2 2 12/10/2026 10:30:00 AM 124 1.5",
                                                    "10 0 20 1 1 12/9/2026 0 2"}));
    EXPECT_EQ(boxes.shown()[0].request.text, "2 errors were encountered. Do you wish to proceed with import?");
    EXPECT_EQ(boxes.last().request.title, "Data Import Complete - ERRORS ENCOUNTERED");
    EXPECT_EQ(boxes.last().request.text,
              "2 errors were encountered. Data with errors was not processed.\r\n\r\nTotal line items: 2\r\nTotal "
              "Quantity Sold: 3\r\n\r\nDate Range: 12/09/2026 to 12/11/2026");
    EXPECT_NE(std::find(log().begin(), log().end(), "Line Number: 3  Status: 01000"), log().end());
    EXPECT_NE(std::find(log().begin(), log().end(), "Line Number: 4  Status: 10111"), log().end());
    EXPECT_FALSE(inImportFolder("sales.txt"));
}

// sales.txt posted before (a run stopped after its commit, before the file
// was deleted) is posted again only when the user says so; Enter says No.
TEST_F(Olvane, ASalesFilePostedBeforeIsPostedAgainOnlyWhenTheUserSaysSo)
{
    customerWith(10, "C_Phone", "555-0100");
    itemWithAlt(20, "A20");
    const std::vector<std::string> lines{sale("1", "12/10/2026 10:30", "555-0100", "A20", "2", "1.5")};
    sales(lines);
    // The first run posts the line and deletes the file.
    EXPECT_FALSE(run(OlvaneChoice::SalesOnly).failed);
    EXPECT_FALSE(inImportFolder("sales.txt"));

    sales(lines);
    boxes.clear();
    EXPECT_FALSE(run(OlvaneChoice::SalesOnly).failed);
    // Two boxes: the 'Already Imported' question, then the notice that nothing was posted.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].request.title, "Already Imported");
    EXPECT_EQ(boxes.shown()[0].request.defaultButton, platform::DefaultButton::Second);
    EXPECT_EQ(boxes.last().request.text, "Data was not processed.");
    EXPECT_EQ(tracking().size(), 1u);
    EXPECT_TRUE(inImportFolder("sales.txt"));

    // Answering Yes posts the same line a second time and then deletes the file.
    boxes.setDefaultAnswer(platform::Answer::Yes);
    EXPECT_FALSE(run(OlvaneChoice::SalesOnly).failed);
    EXPECT_EQ(tracking().size(), 2u);
    EXPECT_FALSE(inImportFolder("sales.txt"));
}

// A second workstation running sales.txt while the first one's summary is
// open is told that the file is in use, and posts nothing.
TEST_F(Olvane, ASalesFileInUseByAnotherRunIsNotPosted)
{
    customerWith(10, "C_Phone", "555-0100");
    itemWithAlt(20, "A20");
    sales({sale("1", "12/10/2026", "555-0100", "A20", "2", "1.5")});
    OlvaneState otherState;
    otherState.ImportPath = importFolder;
    importengine::RecordingPort otherPort;
    // When the first run shows its "Data Import Complete" summary, a second run starts with its
    // own state and port on the same folder and database, while the first still holds sales.txt.
    importtest::Meanwhile boxesOfBoth(importtest::titled("Data Import Complete"), [&] {
        EXPECT_FALSE(runOlvane(OlvaneChoice::SalesOnly, otherState, dbPath, otherPort).failed);
    });

    EXPECT_FALSE(run(OlvaneChoice::SalesOnly).failed);
    EXPECT_EQ(boxesOfBoth.texts().front(), "Another workstation is importing the file sales.txt at this moment.  "
                                           "Nothing of it was posted; try again when it has finished.");
    // The single row is the first run's; the second posted nothing and left the file for the first
    // run to delete.
    EXPECT_EQ(tracking().size(), 1u);
    EXPECT_FALSE(inImportFolder("sales.txt"));
}

TEST_F(Olvane, WithoutFilesTheFullRunLogsNoUpdatesAndNamesTheMissingFiles)
{
    boxes.setDefaultAnswer(platform::Answer::Yes);
    EXPECT_FALSE(run(OlvaneChoice::All).failed);
    // Missing customer and item files are only logged as NO UPDATES, while the missing inv.txt and
    // sales.txt are each named in a message box.
    EXPECT_EQ(log(), (std::vector<std::string>{"BEGIN IMPORT.", "Processing 'Customer Updates' ... NO UPDATES",
                                               "Processing 'Item Updates' ... NO UPDATES"}));
    const std::string folderText = platform::pathToUtf8(importFolder);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"File 'inv.txt' not found in folder: " + folderText,
                                                      "File 'sales.txt' not found in folder: " + folderText}));
}

}  // namespace
