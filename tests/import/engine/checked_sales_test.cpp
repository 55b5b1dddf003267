// The sales sources that check each line themselves: Peachtree sales.csv
// (full and simple), Halvern qvxfer.txt and Ostrand orders.

#include "import/engine/checked_sales.h"
#include "import/engine/sales_run.h"

#include "import_fixture.h"
#include "lines.h"

#include <gtest/gtest.h>


namespace {

using namespace importengine;
using namespace importtest;
using platform::Answer;

// A full-layout line: 46 fields, the used ones filled.
std::string peachLine(const std::string& key, const std::string& label, const std::string& date,
                      const std::string& quantity, const std::string& item, const std::string& description,
                      int fields = 46)
{
    // The vector is sized to the field count, so a shorter layout simply loses the fields past its
    // end: with fields = 43, quantity (40) and item (42) are still filled, but description (44) is
    // dropped.
    std::vector<std::string> f(static_cast<std::size_t>(fields));
    // set ignores any index at or beyond the vector's size, so the fixed positions below never
    // write outside a short line.
    const auto set = [&](std::size_t i, const std::string& v) {
        if (i < f.size())
            f[i] = v;
    };
    set(0, key);
    set(1, label);
    set(5, date);
    set(40, quantity);
    set(42, item);
    set(44, description);
    // Fields are joined with bare commas and no quoting, so an argument that holds a comma would
    // split into extra fields and shift every later position.
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i)
        line += (i ? "," : "") + f[i];
    return line;
}

// Each entry places text at a starting column with a width. UPC takes 1–10 and the description
// starts at 22, so columns 11–21 stay as fixedLine leaves them; the quantity's 11 columns end
// where the date begins at 76.
std::string halvernLine(const std::string& upc, const std::string& description, const std::string& customer,
                        const std::string& quantity, const std::string& date, const std::string& name)
{
    return fixedLine({{1, 10, upc}, {22, 30, description, true}, {53, 6, customer, true}, {65, 11, quantity},
                      {76, 8, date, true}, {87, 30, name, true}});
}

// The columns between the item and the quantity hold an accented text (one
// byte in the file) that no field reads.
std::string ostrandLine(const std::string& customer, const std::string& item, const std::string& quantity)
{
    // Customer takes columns 1–8, item 9–13, the unread text 14–20 and quantity from 21, so a
    // one-byte accent there must not shift the quantity's column.
    return fixedLine({{1, 8, customer}, {9, 5, item, true}, {14, 7, "CAF\xC9", true}, {21, 9, quantity}});
}

// Joins ImportFixture's database, import folder, scripted message boxes and port to gtest, so each
// test starts from its own fixture state.
class CheckedSales : public ImportFixture, public ::testing::Test {
protected:
    // The request is built from the fixture's paths, with source and week date moved in. Peachtree
    // and Halvern tests leave weekDate empty; the Ostrand tests pass one, and it becomes the
    // posted date of every row.
    SalesRunResult run(SalesSource source, std::string weekDate = {})
    {
        return runSalesImport({dbPath, importFolder, std::move(source), std::move(weekDate), folder.path()}, port);
    }
    // field is spliced into the SQL text, so it must be a column name; only value and number are
    // bound as parameters.
    void customerWith(long number, const std::string& field, const std::string& value)
    {
        // The customer row is created first so that the UPDATE has a row to change.
        customer(number);
        db->exec("UPDATE Customer SET " + field + " = ? WHERE C_Number = ?", {value, number});
    }
    // Customer 42 of the terms 777 and item 471, GUM, of the UPC 1234567, as
    // the Halvern lines name them.
    void halvernCustomerAndGum()
    {
        // Terms 777 and UPC 1234567 are the keys the Halvern lines carry, so lines naming "777"
        // and "1234567" resolve to customer 42 and item 471.
        customerWith(42, "C_Terms", "777");
        item(471, "GUM");
        db->exec("UPDATE Inventory SET Upc_Number = 1234567 WHERE Item_Number = 471");
    }
    // Gathers the titles of every box shown, in the order shown, for comparing a whole run's
    // dialog sequence.
    std::vector<std::string> titles()
    {
        std::vector<std::string> t;
        for (const auto& s : boxes.shown())
            t.push_back(s.request.title);
        return t;
    }
};

// The header line is read as data and yields four of the six warnings. " 555-0100 " matches after
// trimming, and the 43-field line is left out without a warning line of its own.
TEST_F(CheckedSales, PeachtreeFull_StagesGoodLinesOnly_WritesEveryWarning_AndPostsAfterTheQuestions)
{
    customerWith(10, "C_Phone", "555-0100");
    // Customers 10 and 11 share the phone key, and the posted row names 10, so a duplicate key
    // resolves to the first customer.
    customerWith(11, "C_Phone", "555-0100");  // the same key: the first customer takes the line
    item(471, "GUM");
    file("sales.csv", {peachLine("Customer ID", "Name", "Date", "Qty", "Item ID", "Description"),
                       peachLine(" 555-0100 ", "CORNER", "1/5/2024", "12", "471", "GUM"),
                       peachLine("555-0199", "NOBODY", "1/5/2024", "3", "471", "GUM"),
                       peachLine("555-0100", "CORNER", "1/6/2024", "2", "999", "MINTS"),
                       peachLine("555-0100", "CORNER", "1/7/2024", "4", "471", "GUM", 43)});
    // The first Yes accepts viewing the warnings, which fills port.viewed; the second accepts
    // posting despite them.
    boxes.answer({Answer::Yes, Answer::Yes});

    const auto result = run(peachtreeSalesSource(false));

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    // Each tracking string lists customer, a zero, item, quantity twice, date, then two trailing
    // values. Only the one fully valid line appears here.
    EXPECT_EQ(tracking(), std::vector<std::string>{"10 0 471 12 12 1/5/2024 0 0"});
    // The order follows the file: the header line's four checks, then the unknown customer, then
    // the unknown item.
    const std::vector<std::string> warnings{"CUSTOMER NOT FOUND: Customer ID  Name",
                                            "NON-NUMERIC ITEM: Item ID  Name  Description",
                                            "NON-NUMERIC QUANTITY: Qty  Name  Description",
                                            "INVALID DATE: Date  Name  Description  Qty",
                                            "CUSTOMER NOT FOUND: 555-0199  NOBODY",
                                            "ITEM NOT FOUND: 999  MINTS"};
    ASSERT_EQ(port.viewed.size(), 1u);
    EXPECT_EQ(port.viewed[0], warnings);
    std::string expectedFile;
    for (const auto& w : warnings)
        expectedFile += w + "\r\n";
    EXPECT_EQ(fileText("warnings_sales.txt"), expectedFile);
    // The warning count of 6 is the size of the list above. The blank/zero count is reported
    // separately and does not add to it.
    EXPECT_EQ(boxes.shown()[0].request.text, "Some errors/warnings were found. View warnings ?\r\n\r\nTotal Warnings: "
                                             "6\r\nTotal Blank/Zero Items: 1");
    EXPECT_EQ(titles(), (std::vector<std::string>{"Errors Encountered", "Warnings Encountered", "Import Successful"}));
    EXPECT_EQ(boxes.last().request.text, "The import was successful.  1 records were created. Total units sold: 12");
    // After posting, sales.csv is moved out of the import folder, while the warnings file stays
    // there for the user.
    EXPECT_FALSE(inImportFolder("sales.csv"));
    EXPECT_TRUE(inImportFolder("warnings_sales.txt"));
}

TEST_F(CheckedSales, PeachtreeWarnings_NoToViewing_NoToPosting_LeavesEverythingAsItWas)
{
    customer(10);
    item(471);
    // Item 888 is unknown, so the run has a warning and must ask; the first line alone would post
    // without any question.
    file("sales.csv", {"10,1/5/2024,3,471", "10,1/5/2024,3,888"});
    // No to viewing leaves port.viewed empty; No to posting cancels, and the source file stays
    // put.
    boxes.answer({Answer::No, Answer::No});

    EXPECT_EQ(run(peachtreeSalesSource(true)).outcome, RunOutcome::Cancelled);
    EXPECT_TRUE(port.viewed.empty());
    EXPECT_EQ(boxes.last().request.text, "Data was not processed.");
    EXPECT_EQ(boxes.last().request.title, "Operation Cancelled");
    EXPECT_TRUE(tracking().empty());
    EXPECT_TRUE(inImportFolder("sales.csv"));
}

// The simple layout is customer, date, quantity, item. A blank item and an item of 0 are skipped
// silently, and a negative quantity posts as given.
TEST_F(CheckedSales, PeachtreeSimple_FourFieldsPost_BlankOrZeroItemsAloneAskNothing)
{
    customer(10);
    item(471);
    file("sales.csv", {"10,1/5/2024,3,471", "10,1/5/2024,3,", "10,1/5/2024,3,0", "10,1/6/2024,-2,471"});

    const auto result = run(peachtreeSalesSource(true));

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking(), (std::vector<std::string>{"10 0 471 3 3 1/5/2024 0 0", "10 0 471 -2 -2 1/6/2024 0 0"}));
    // Units sold are summed with sign: 3 + (−2) = 1, and no question box precedes the success box.
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"The import was successful.  2 records were created. Total units sold: 1"});
    // The warnings file is still written, empty, even when nothing was warned.
    EXPECT_EQ(fileText("warnings_sales.txt"), "");
}

// The first run posts and moves the file, so each pass writes it again. On the second pass the
// same data is found already posted, and with no answer scripted the question is declined.
TEST_F(CheckedSales, ASecondRunOfTheSameFileAsksBeforePostingAgain)
{
    customer(10);
    item(471);
    for (int pass = 0; pass < 2; ++pass)
        file("sales.csv", {"10,1/5/2024,3,471"}), run(peachtreeSalesSource(true));
    EXPECT_EQ(boxes.last().request.title, "Operation Cancelled");
    // Only the first pass's single row exists, so the repeat added nothing.
    EXPECT_EQ(tracking().size(), 1u);
}

// Two customers share terms 100 and the first line posts to 40. The UPC "0001234567" still matches
// 1234567, and "01/06/24" is posted as 1/6/2024.
TEST_F(CheckedSales, Halvern_MatchesTermsAndUpc_AndPostsTheExactRows)
{
    customerWith(40, "C_Terms", "100");
    customerWith(41, "C_Terms", "100");
    halvernCustomerAndGum();
    // An accented description (one byte in the file) before the customer.
    file("qvxfer.txt", {halvernLine("0001234567", "JALAPE\xD1O GUM", "#0002", "12", "1/5/2024", "BIG STORE"),
                        halvernLine("1234567", "GUM", "777", "1.5", "01/06/24", "SMALL STORE")});
    // A single Yes answers the "Data Verified" question. With no warnings, no other question comes
    // before posting.
    boxes.answer(Answer::Yes);

    const auto result = run(halvernSource());

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking(), (std::vector<std::string>{"40 0 471 12 12 1/5/2024 0 0", "42 0 471 1.5 1.5 1/6/2024 0 0"}));
    EXPECT_EQ(boxes.shown()[0].request.text, "Data Verified ... OK to process ?");
    EXPECT_EQ(boxes.shown()[0].request.title, "Data Import");
    // Total quantity is 12 + 1.5 = 13.5, since fractional quantities post as read.
    EXPECT_EQ(boxes.last().request.text, "Processing complete.\r\n\r\nTotal line items: 2\r\nTotal Quantity Sold: 13.5");
    EXPECT_EQ(boxes.last().request.title, "Data Import Complete");
    EXPECT_FALSE(inImportFolder("qvxfer.txt"));
    EXPECT_EQ(port.progress.lines.front(), "Processing occurring ...");

    // The file was moved away by the first run, so a second run can only report it missing from
    // the import folder.
    boxes.clear();
    run(halvernSource());
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"File 'qvxfer.txt' not found in folder: " + platform::pathToUtf8(importFolder)});
}

// An unknown customer and an impossible date are errors: the run is refused with no question, and
// the box title counts both.
TEST_F(CheckedSales, Halvern_AnUnknownCustomerOrDateBlocks_WarningsAsk_AndNoQuantityIsLeftOutAsTheWarningSays)
{
    halvernCustomerAndGum();
    const std::string good = halvernLine("1234567", "GUM", "777", "12", "1/5/2024", "SMALL");
    file("qvxfer.txt", {good, halvernLine("1234567", "GUM", "555", "1", "1/5/2024", "STRANGER"),
                        halvernLine("1234567", "GUM", "777", "1", "13/45/24", "SMALL")});

    // Refused happens before any posting, which is why tracking stays empty even for the good
    // line.
    EXPECT_EQ(run(halvernSource()).outcome, RunOutcome::Refused);
    EXPECT_EQ(boxes.last().request.title, "Data Import Warnings: 2");
    EXPECT_EQ(port.progress.lines, (std::vector<std::string>{"Processing occurring ...",
                                                            "ERROR: Customer 555 - STRANGER not found",
                                                            "Warning: Invalid Date  Item: 1234567  Qty: 1 Date: 13/45/24"}));
    EXPECT_TRUE(tracking().empty());

    boxes.clear();
    port.progress.lines.clear();
    // This time every problem is only a warning: unknown UPC, non-numeric UPC and non-numeric
    // quantity. So the user is asked, and Yes posts just the good line.
    file("qvxfer.txt", {good, halvernLine("7654321", "CAF\xC9 MINTS", "777", "1", "1/5/2024", "SMALL"),
                        halvernLine("ABC", "TAPE", "777", "1", "1/5/2024", "SMALL"),
                        halvernLine("1234567", "GUM", "777", "lots", "1/5/2024", "SMALL")});
    boxes.answer(Answer::Yes);
    EXPECT_EQ(run(halvernSource()).outcome, RunOutcome::Posted);
    EXPECT_EQ(port.progress.lines, (std::vector<std::string>{
                                      "Processing occurring ...", "Warning: UPC Number 7654321 not found - CAF\u00c9 MINTS",
                                      "Warning: Non-numeric UPC Number: ABC  TAPE",
                                      "Warning: Non-numeric qty, line will not be posted  Item: GUM  Qty: lots"}));
    EXPECT_EQ(boxes.shown()[0].request.title, "Data Import Warnings: 3");
    EXPECT_EQ(tracking(), std::vector<std::string>{"42 0 471 12 12 1/5/2024 0 0"});
}

// A quantity with a decimal comma is no number: the line gets the warning
// for a quantity that is no number and is left out, not posted as 15; a
// thousands separator still reads.
TEST_F(CheckedSales, Halvern_AQuantityWithADecimalCommaIsWarnedOfAndLeftOut)
{
    // "1,5" gets the non-numeric warning and is left out, while "1,234" is read as 1234, so a
    // comma is accepted only as a thousands separator.
    halvernCustomerAndGum();
    file("qvxfer.txt", {halvernLine("1234567", "GUM", "777", "1,5", "1/5/2024", "SMALL"),
                        halvernLine("1234567", "GUM", "777", "1,234", "1/5/2024", "SMALL")});
    boxes.answer(Answer::Yes);

    EXPECT_EQ(run(halvernSource()).outcome, RunOutcome::Posted);
    EXPECT_EQ(port.progress.lines,
              (std::vector<std::string>{"Processing occurring ...",
                                        "Warning: Non-numeric qty, line will not be posted  Item: GUM  Qty: 1,5"}));
    EXPECT_EQ(tracking(), std::vector<std::string>{"42 0 471 1234 1234 1/5/2024 0 0"});
}

TEST_F(CheckedSales, ABlankCustomerKeyFindsNobody_NotACustomerWithoutAKey)
{
    // Customer 10 has no phone and no terms (Null), customer 11 empty ones.
    customer(10);
    // Customer 11 has empty strings rather than NULLs, so neither a NULL nor an empty key may
    // match a blank line's key.
    customerWith(11, "C_Phone", "");
    db->exec("UPDATE Customer SET C_Terms = '' WHERE C_Number = 11");
    customerWith(12, "C_Phone", "555-0100");
    db->exec("UPDATE Customer SET C_Terms = '777' WHERE C_Number = 12");
    item(471, "GUM");
    db->exec("UPDATE Inventory SET Upc_Number = 1234567 WHERE Item_Number = 471");

    // Peachtree: the line is told and left out, the others are posted.
    file("sales.csv", {peachLine("   ", "BLANK", "1/5/2024", "3", "471", "GUM"),
                       peachLine("555-0100", "CORNER", "1/5/2024", "2", "471", "GUM")});
    // No declines viewing the warnings, and Yes still posts the remaining good line.
    boxes.answer({Answer::No, Answer::Yes});
    EXPECT_EQ(run(peachtreeSalesSource(false)).outcome, RunOutcome::Posted);
    // The message puts the key between the label and two spaces before the name, so the
    // three-space key gives 1 + 3 + 2 = 6 spaces before BLANK.
    EXPECT_EQ(fileText("warnings_sales.txt"), "CUSTOMER NOT FOUND:      BLANK\r\n");
    EXPECT_EQ(tracking(), std::vector<std::string>{"12 0 471 2 2 1/5/2024 0 0"});

    // The client screens' reading of the same file.
    db->exec("DELETE FROM Item_Tracking");
    boxes.clear();
    // Here the key is empty, so the line shows 1 + 0 + 2 = 3 spaces before BLANK, under the
    // reading chosen by the second flag.
    file("sales.csv", {peachLine("", "BLANK", "1/5/2024", "3", "471", "GUM")});
    boxes.answer({Answer::No, Answer::No});
    // Both answers are No, so the run is Cancelled, yet the warnings file is still rewritten.
    EXPECT_EQ(run(peachtreeSalesSource(false, true)).outcome, RunOutcome::Cancelled);
    EXPECT_EQ(fileText("warnings_sales.txt"), "CUSTOMER NOT FOUND:   BLANK\r\n");
    EXPECT_TRUE(tracking().empty());

    // Halvern: the error refuses the file.
    boxes.clear();
    port.progress.lines.clear();
    // For Halvern a blank customer is an error like any unknown one: the whole file is refused and
    // left in the import folder.
    file("qvxfer.txt", {halvernLine("1234567", "GUM", "777", "12", "1/5/2024", "SMALL"),
                        halvernLine("1234567", "GUM", "", "1", "1/5/2024", "NO KEY")});
    EXPECT_EQ(run(halvernSource()).outcome, RunOutcome::Refused);
    EXPECT_EQ(port.progress.lines, (std::vector<std::string>{"Processing occurring ...",
                                                            "ERROR: Customer  - NO KEY not found"}));
    EXPECT_EQ(boxes.last().request.title, "Data Import Warnings: 1");
    EXPECT_TRUE(tracking().empty());
    EXPECT_TRUE(inImportFolder("qvxfer.txt"));
}

// One table drives parseItemCode under each rule. It checks the text shown, the numeric value, and
// whether lastThreeWarning names the line.
TEST(OstrandItemCode, OneParser_TheEngineRuleAndTheClientScreensRule)
{
    // `warned`: the client reading names the line, the characters before the
    // last three being more than digits (digits there are the format).
    struct Case {
        std::string field;
        ItemCodeRule rule;
        std::string shown;
        std::optional<double> value;
        bool warned = false;
    };
    // Under OstrandPrefix, "01123" drops to "123" and "02045" to "045", while "00123", "3456" and
    // "12345" keep their whole text.
    const auto E = ItemCodeRule::OstrandPrefix;
    // Under LastThree the value comes from the last three characters: "91234" gives 234 and "1042"
    // gives 42. A warning comes only when the leading part is not digits, as in "-1456", "+1456"
    // or "1.456", unless the whole text already reads as that same number ("+0456").
    const auto C = ItemCodeRule::LastThree;
    // clang-format off
    const std::vector<Case> cases{
        {"01123", E, "123", 123},
        {"02045", E, "045", 45},
        {"00123", E, "00123", 123},
        {"3456", E, "3456", 3456},
        {"12345", E, "12345", 12345},
        {"01AB", E, "1AB", std::nullopt},
        {"ABCDE", E, "ABCDE", std::nullopt},
        {"12E99", E, "12E99", 12e99},  // a number, but no item has it: "not found"
        {"01123", C, "01123", 123},
        {"01234", C, "01234", 234},
        {"91234", C, "91234", 234},
        {"234", C, "234", 234},
        {"3456", C, "3456", 456},
        {"12345", C, "12345", 345},
        {"1042", C, "1042", 42},
        {"-1456", C, "-1456", 456, true},
        {"+1456", C, "+1456", 456, true},
        {"1.456", C, "1.456", 456, true},
        {"+0456", C, "+0456", 456},  // the same number whole: nothing to tell
        {"00005", C, "00005", 5},
        {"77", C, "77", 77},
        {"7", C, "7", 7},
        {"AB123", C, "AB123", std::nullopt},
        {"1234X", C, "1234X", std::nullopt},
        {"12E99", C, "12E99", std::nullopt},  // its last three characters are no number: reported
        {"", C, "", std::nullopt},
        {"12.5", ItemCodeRule::Whole, "12.5", 12.5},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case streams its input field into the failure message, so a failing row names
        // itself.
        const ItemCode code = parseItemCode(c.field, c.rule);
        EXPECT_EQ(code.shown, c.shown) << c.field;
        EXPECT_EQ(code.value, c.value) << c.field;
        // The line number passed in (7) is what the warning text quotes.
        EXPECT_EQ(lastThreeWarning(code, c.rule, 7).has_value(), c.warned) << c.field;
    }
    EXPECT_EQ(lastThreeWarning(parseItemCode("-1456", C), C, 7),
              "Warning: Line 7: Item Number -1456 is read as item 456 (its last three characters)");
}

// Lines pair into records, so the second of each pair ("999…" and "ignored") is never read as an
// order. The letters-only customer "SHOP" posts to customer 9999, and item "02123" resolves to
// 123.
TEST_F(CheckedSales, Ostrand_TwoLineRecords_WeekDate_ItemPrice_AndTheCustomerOfLetters)
{
    customer(12);
    customer(9999);
    item(123, "GUM");
    // Price1 is set so the engine variant (false) can post it as the row's last value, 2.5.
    db->exec("UPDATE Inventory SET Price1 = ? WHERE Item_Number = 123", {platform::Currency::fromDouble(2.5)});
    file("orders", {ostrandLine("12", "01123", "4"), ostrandLine("999", "999", "x"), ostrandLine("SHOP", "02123", "2"),
                    "ignored"});
    boxes.answer(Answer::Yes);

    // The week date passed to run replaces any date, appearing in each row and in the confirmation
    // text.
    EXPECT_EQ(run(ostrandSalesSource(false), "12/12/2026").outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking(),
              (std::vector<std::string>{"12 0 123 4 4 12/12/2026 0 2.5", "9999 0 123 2 2 12/12/2026 0 2.5"}));
    EXPECT_EQ(boxes.shown()[0].request.text, "Data Verified ... OK to process ?\r\n\r\nDate: 12/12/2026");
    EXPECT_FALSE(inImportFolder("orders"));
}

TEST_F(CheckedSales, Ostrand_ClientVariantPostsPriceZero_ByTheLastThreeCharacters_AndNoKeepsTheFile)
{
    customer(12);
    item(456, "GUM");
    db->exec("UPDATE Inventory SET Price1 = ? WHERE Item_Number = 456", {platform::Currency::fromDouble(2.5)});
    // Blank lines fill the second half of each two-line record. Customer 13 does not exist, which
    // refuses the whole file.
    file("orders", {ostrandLine("12", "3456", "4"), "", ostrandLine("13", "777", "1"), ""});
    EXPECT_EQ(run(ostrandSalesSource(true), "12/12/2026").outcome, RunOutcome::Refused);
    // 3456 is read as 456 without a word: that is the format.
    EXPECT_EQ(port.progress.lines.at(1), "ERROR: Customer 13 not found");

    boxes.clear();
    file("orders", {ostrandLine("12", "3456", "4"), ""});
    // No at the confirmation cancels: the file stays and nothing posts, so the same file can be
    // run again at once.
    boxes.answer(Answer::No);
    EXPECT_EQ(run(ostrandSalesSource(true), "12/12/2026").outcome, RunOutcome::Cancelled);
    EXPECT_TRUE(inImportFolder("orders"));
    EXPECT_TRUE(tracking().empty());

    // The answer is scripted without clearing the boxes, and Yes posts at price 0 in the client
    // variant, despite Price1 being 2.5.
    boxes.answer(Answer::Yes);
    EXPECT_EQ(run(ostrandSalesSource(true), "12/12/2026").outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking(), std::vector<std::string>{"12 0 456 4 4 12/12/2026 0 0"});
}

TEST_F(CheckedSales, Ostrand_AfterYesEachLineLeftOutIsToldInABox)
{
    customer(12);
    item(456, "GUM");
    // "00456" posts as item 456. "00777" is unknown, "12E99" is no item number under LastThree,
    // and "x" is no quantity, so those three are each left out.
    file("orders", {ostrandLine("12", "00456", "4"), "", ostrandLine("12", "00777", "1"), "",
                    ostrandLine("12", "12E99", "1"), "", ostrandLine("12", "456", "x"), ""});
    boxes.answer(Answer::Yes);
    EXPECT_EQ(run(ostrandSalesSource(true), "12/12/2026").outcome, RunOutcome::Posted);

    std::vector<std::string> titles;
    for (const auto& b : boxes.shown())
        titles.push_back(b.request.title);
    // The first box counts the three warnings. After Yes, each left-out line gets its own box, in
    // file order, before the completion box.
    EXPECT_EQ(titles, (std::vector<std::string>{"Data Import Warnings: 3", "ITEM NOT FOUND", "NON-NUMERIC ITEM",
                                                "INVALID QUANTITY", "Data Import Complete"}));
    EXPECT_EQ(boxes.shown()[1].request.text, "Warning: Item Number 00777 not found ");
    EXPECT_EQ(boxes.shown()[2].request.text, "Warning: Non-numeric Item Number: 12E99");
    EXPECT_EQ(tracking(), std::vector<std::string>{"12 0 456 4 4 12/12/2026 0 0"});
}

TEST_F(CheckedSales, AFailureWhilePostingLeavesTheSalesRecordAsBefore)
{
    customer(10);
    item(471);
    item(472);
    // The trigger aborts only the insert for item 472, which comes after 471's insert. An empty
    // table afterwards shows that all rows of the run were posted or none.
    db->exec("CREATE TRIGGER fail_half_way BEFORE INSERT ON Item_Tracking WHEN NEW.Item_Number = 472 "
             "BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    file("sales.csv", {"10,1/5/2024,3,471", "10,1/5/2024,3,472"});
    // The run reports Failed with an error box and keeps sales.csv, so the import can be repeated
    // once the cause is gone.
    EXPECT_EQ(run(peachtreeSalesSource(true)).outcome, RunOutcome::Failed);
    EXPECT_EQ(boxes.last().request.title, "ERROR MESSAGE");
    EXPECT_TRUE(tracking().empty());
    EXPECT_TRUE(inImportFolder("sales.csv"));
}

}  // namespace
