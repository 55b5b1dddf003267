// The Quessel files: invoice_master.csv into the table invoice_master,
// invoice_detail.csv checked and posted in one transaction, and
// skusqtyonhand.csv replacing the stock.

#include "import/clients/quessel_invoices.h"
#include "shell/options_tools.h"

#include "import/engine/import_files.h"
#include "import/engine/import_fixture.h"
#include "import/engine/lines.h"
#include "import/engine/sales_run.h"
#include "platform/file_claim.h"

#include <gtest/gtest.h>

namespace {

using namespace importclients;
using namespace importengine;
using namespace importtest;
using platform::Answer;

// The line is built in fixed columns, given as start and width: invoice 1/10, customer 13/6, name
// 20/20, date 46/10.
std::string masterLine(const std::string& invoice, const std::string& customer, const std::string& date)
{
    // An accented name (one byte in the file) before the date.
    return fixedLine({{1, 10, invoice}, {13, 6, customer}, {20, 20, "JOS\xC9 DELI", true}, {46, 10, date, true}});
}

std::string detailLine(const std::string& counter, const std::string& invoice, const std::string& item,
                       const std::string& description, const std::string& quantity, const std::string& amount)
{
    // The columns, given as start and width, are counter 1/10, invoice 13/10, item 25/6,
    // description 37/40, quantity 78/12 and amount 93/15.
    return fixedLine({{1, 10, counter}, {13, 10, invoice}, {25, 6, item}, {37, 40, description, true},
                      {78, 12, quantity}, {93, 15, amount}});
}

class Quessel : public ImportFixture, public ::testing::Test {
protected:
    Quessel()
    {
        // Each test starts with an invoice_master table in its own database, and the boxes
        // recorded while it is made are cleared.
        shell::createInvoiceMasterTable(dbPath);
        boxes.clear();
    }
    // The screen's order: the invoice master, then the detail whatever the
    // master's build reported, unless it failed.
    SalesRunResult invoices(bool ignoreItemWarnings = false)
    {
        const QuesselRequest request{dbPath, importFolder, ignoreItemWarnings};
        const MasterBuild master = createInvoiceMasterQuessel(request, port);
        // A failed master build returns a default result and never reads the detail file.
        if (master == MasterBuild::Failed)
            return {};
        // Only a Built master passes true; any other result apart from Failed still checks the
        // detail, passing false.
        return verifyQuessel(request, master == MasterBuild::Built, port);
    }
    std::vector<std::string> shown()
    {
        std::vector<std::string> s;
        for (const auto& b : boxes.shown())
            s.push_back(b.request.title + " | " + b.request.text);
        return s;
    }
    void masters()
    {
        customer(17);
        item(471, "GUM");
        item(472, "BAR");
        // After the header come invoice 1001 for customer 17, invoice 1002 for customer 99, which
        // has no customer row, and a second 1001 for customer 18.
        file("invoice_master.csv", {"Invoice     Cust   Name", masterLine("1001", "17", "01/31/2013"),
                                    masterLine("1002", "99", "02/01/2013"), masterLine("1001", "18", "03/01/2013")});
    }
};

TEST_F(Quessel, Invoices_LogsWarningsAndErrors_AsksWithBothCounts_ThenPostsTheGoodLinesWithUnitPrices)
{
    masters();
    file("invoice_detail.csv", {"Line      Invoice    Item",
                                detailLine("1", "1001", "000471", "GUM", "12", "30.00"),
                                detailLine("2", "1001", "000000", "", "5", "1.00"),
                                detailLine("3", "1001", "000999", "A VERY LONG DESCRIPCI\xD3N OF IT", "7", "1.00"),
                                detailLine("4", "1009", "000471", "GUM", "1", "1.00"),
                                detailLine("5", "1002", "000472", "BAR", "1", "1.00"),
                                detailLine("6", "1001", "000472", "BAR", "x", "1.00"),
                                detailLine("7", "1001", "000472", "BAR", "-2", "-5.00"),
                                detailLine("8", "1001", "000472", "BAR", "3", "10.00"),
                                detailLine("9", "1001", "000471", "GUM", "0", "9.00"),
                                "", "   "});
    boxes.answer(Answer::Yes);

    EXPECT_EQ(invoices().outcome, RunOutcome::Posted);

    // The accented description (one byte in the file) cut to 25 characters,
    // the quantity after it read in its columns.
    const std::string missing = "Warning: Item Number 000999 A VERY LONG DESCRIPCI\u00d3N O not found  QTY = 7";
    // The log holds a validation pass and then a posting pass; both repeat the missing item and
    // the errors, but the non-numeric warning appears only in validation.
    EXPECT_EQ(port.progress.lines,
              (std::vector<std::string>{
                  "Processing occurring ...",
                  "VALIDATION: Processing occurring ...",
                  missing,
                  "ERROR: Invoice Master 1009 not found",
                  "ERROR: Customer 99 not found",
                  "Warning: Non-numeric qty will not be processed  Item: 000472  Qty: x",
                  "ADD SALES RECORDS: Processing occurring ...",
                  missing,
                  "ERROR: Invoice Master 1009 not found",
                  "ERROR: Customer 99 not found",
              }));
    // The counts read warnings / errors: 2 warnings (000999 and the x quantity) and 2 errors (1009
    // and customer 99); the sold total is 12 - 2 + 3 + 0 = 13 over 4 lines.
    EXPECT_EQ(shown(),
              (std::vector<std::string>{
                  "Data Import Warnings: 2 / 2 | Some items were not found or some data was invalid ... Do you wish "
                  "to proceed anyway ?",
                  "INVALID QUANTITY | Warning: Non-numeric qty will not be processed.  Item: 000472  Qty: x",
                  "Data Import Complete | Processing complete.\r\n\r\nTotal line items: 4\r\nTotal Quantity Sold: 13",
              }));
    // Each unit price is amount over quantity: 30/12 = 2.5, -5/-2 = 2.5, 10/3 = 3.33, and a zero
    // quantity gives 0; customer 17 and 1/31/2013 come from the first 1001 master line.
    EXPECT_EQ(tracking(), (std::vector<std::string>{
                              "17 0 471 12 12 1/31/2013 1001 2.5", "17 0 472 -2 -2 1/31/2013 1001 2.5",
                              "17 0 472 3 3 1/31/2013 1001 3.33", "17 0 471 0 0 1/31/2013 1001 0"}));
    EXPECT_FALSE(inImportFolder("invoice_detail.csv"));
    EXPECT_TRUE(inImportFolder("invoice_master.csv"));
    // The detail file is deleted after posting and the master file kept; the table holds all 3
    // master lines, the duplicate 1001 included.
    EXPECT_EQ(count("invoice_master"), 3);
}

TEST_F(Quessel, Invoices_TheQuestionFollowsTheCounts_ErrorsAloneAreNotCalledVerified)
{
    masters();
    struct Case {
        bool ignore;
        std::string detail;
        std::vector<std::string> log;  // after the validation's first line
        std::string question;
    } cases[] = {
        {true, detailLine("1", "1001", "000999", "GONE", "7", "1"), {},
         "Data Import Warnings: 1 / 0 | Some items were not found or some data was invalid ... Do you wish to "
         "proceed anyway ?"},
        {true, detailLine("1", "1009", "000471", "GUM", "7", "1"), {"ERROR: Invoice Master 1009 not found"},
         "Data Import Warnings: 0 / 1 | Some items were not found or some data was invalid ... Do you wish to "
         "proceed anyway ?"},
        {false, detailLine("1", "1001", "000471", "GUM", "7", "1"), {},
         "Data Import | Data Verified ... OK to process ?"},
    };
    for (const auto& c : cases) {
        file("invoice_detail.csv", {c.detail});
        boxes.clear();
        port.progress.lines.clear();
        boxes.answer(Answer::No);
        // Answering No cancels the run, so the detail file stays and nothing is tracked.
        EXPECT_EQ(invoices(c.ignore).outcome, RunOutcome::Cancelled) << c.detail;
        std::vector<std::string> log{"Processing occurring ...", "VALIDATION: Processing occurring ..."};
        log.insert(log.end(), c.log.begin(), c.log.end());
        EXPECT_EQ(port.progress.lines, log) << c.detail;
        EXPECT_EQ(shown(), std::vector<std::string>{c.question}) << c.detail;
        EXPECT_TRUE(inImportFolder("invoice_detail.csv")) << c.detail;
    }
    EXPECT_TRUE(tracking().empty());
}

TEST_F(Quessel, WithoutTheMasterFileNothingCanBePosted_SoTheDetailFileIsKept)
{
    masters();
    // The master file is removed, so the build shows File Not Found (answered OK); the row
    // inserted next is not in the table when the detail is checked.
    platform::deleteFileIfExists(importFolder / "invoice_master.csv");
    db->exec("INSERT INTO invoice_master (Invoice_Number, C_Number, Invoice_Date) VALUES (1001, 17, '2013-01-31')");
    file("invoice_detail.csv", {detailLine("1", "1001", "000471", "GUM", "7", "1")});
    boxes.answer({Answer::OK, Answer::Yes});

    // The run still counts as Posted, with 0 line items, and since nothing was written the detail
    // file is kept.
    EXPECT_EQ(invoices().outcome, RunOutcome::Posted);

    EXPECT_EQ(shown().front(), "File Not Found | File 'invoice_master.csv' not found in folder: " +
                                   platform::pathToUtf8(importFolder));
    EXPECT_EQ(count("invoice_master"), 0);
    EXPECT_EQ(port.progress.lines.back(), "ERROR: Invoice Master 1001 not found");
    EXPECT_EQ(boxes.last().request.text, "Processing complete.\r\n\r\nTotal line items: 0\r\nTotal Quantity Sold: 0");
    EXPECT_TRUE(tracking().empty());
    EXPECT_TRUE(inImportFolder("invoice_detail.csv"));
}

TEST_F(Quessel, AFailureHalfWayThroughThePostingLeavesTheSalesRecordAsBefore_AndKeepsTheDetailFile)
{
    masters();
    // The trigger aborts only the insert for item 472, the second line, so the first line's insert
    // has already run when the posting fails.
    db->exec("CREATE TRIGGER fail_half_way BEFORE INSERT ON Item_Tracking WHEN NEW.Item_Number = 472 "
             "BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    file("invoice_detail.csv", {detailLine("1", "1001", "000471", "GUM", "1", "1"),
                                detailLine("2", "1001", "000472", "BAR", "1", "1"),
                                detailLine("3", "1001", "000471", "GUM", "1", "1")});
    boxes.answer(Answer::Yes);

    EXPECT_EQ(invoices().outcome, RunOutcome::Failed);

    EXPECT_EQ(boxes.last().request.title.substr(0, 7), "Error: ");
    // All lines post in one transaction, so the first line's record is rolled back as well.
    EXPECT_TRUE(tracking().empty());
    EXPECT_TRUE(inImportFolder("invoice_detail.csv"));
}

// A detail file whose lines are in the sales record already (a run stopped
// after its commit, before the file was deleted) is posted again only when
// the user says so; a file another workstation is importing is left alone.
TEST_F(Quessel, ADetailFilePostedBeforeIsPostedAgainOnlyWhenAsked_OneInUseIsNotPosted)
{
    masters();
    const std::vector<std::string> detail = {detailLine("1", "1001", "000471", "GUM", "4", "10.00")};
    file("invoice_detail.csv", detail);
    boxes.setDefaultAnswer(Answer::Yes);
    ASSERT_EQ(invoices().outcome, RunOutcome::Posted);

    file("invoice_detail.csv", detail);
    boxes.clear();
    boxes.setDefaultAnswer(std::nullopt);
    // The first question is answered Yes and the Already Imported question No, which leaves the
    // one earlier record and the file.
    boxes.answer({Answer::Yes, Answer::No});
    EXPECT_EQ(invoices().outcome, RunOutcome::Cancelled);
    EXPECT_EQ(shown().at(1), "Already Imported | " + alreadyPostedText(1, 1));
    EXPECT_EQ(boxes.last().request.text, "Data was not processed.");
    EXPECT_EQ(tracking().size(), 1u);
    EXPECT_TRUE(inImportFolder("invoice_detail.csv"));

    {
        RecordingPort other;
        // While another port holds the claim on the detail file, the run is Refused; the claim is
        // released when this scope ends.
        const InputClaim elsewhere(importFolder / "invoice_detail.csv", other);
        boxes.clear();
        boxes.setDefaultAnswer(Answer::Yes);
        EXPECT_EQ(invoices().outcome, RunOutcome::Refused);
        EXPECT_EQ(boxes.last().request.title, "File In Use");
        EXPECT_EQ(tracking().size(), 1u);
        EXPECT_TRUE(inImportFolder("invoice_detail.csv"));
    }
    {
        // A link at the claim's name, to a missing path: not followed, nothing posted.
        const auto claimName = platform::FileClaim::lockFile(importFolder / "invoice_detail.csv");
        // The link points to a path that does not exist, and the check afterwards shows the run
        // did not create it.
        std::filesystem::create_symlink(importFolder / "made-through-the-link", claimName);
        boxes.clear();
        boxes.setDefaultAnswer(Answer::Yes);
        EXPECT_EQ(invoices().outcome, RunOutcome::Refused);
        EXPECT_EQ(boxes.last().request.title, "File Not Claimed");
        EXPECT_EQ(tracking().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(importFolder / "made-through-the-link"));
        // The link is removed so the last run can claim the file and post a second record.
        std::filesystem::remove(claimName);
    }

    boxes.clear();
    boxes.setDefaultAnswer(Answer::Yes);
    EXPECT_EQ(invoices().outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking().size(), 2u);
    EXPECT_FALSE(inImportFolder("invoice_detail.csv"));
}

TEST_F(Quessel, ABadMasterLineOrAMissingTableStopsBeforeTheDetail)
{
    customer(17);
    item(471);
    file("invoice_detail.csv", {detailLine("1", "1001", "000471", "GUM", "1", "1")});
    file("invoice_master.csv", {masterLine("1001", "17", "01/31/2013"), masterLine("1002", "17", "13/45/2013")});
    EXPECT_EQ(createInvoiceMasterQuessel({dbPath, importFolder}, port), MasterBuild::Failed);
    EXPECT_EQ(boxes.last().request.title, "Error: 13");
    EXPECT_EQ(boxes.last().request.text,
              "Type mismatch\r\n\r\nFile invoice_master.csv, line 2, field date: \"13/45/2013\"");
    // The valid first line is not kept either, so the table is written only when the whole file
    // parses.
    EXPECT_EQ(count("invoice_master"), 0);

    // Without the table the build fails under the title Invoice Master, and the detail file stays.
    db->exec("DROP TABLE invoice_master");
    EXPECT_EQ(createInvoiceMasterQuessel({dbPath, importFolder}, port), MasterBuild::Failed);
    EXPECT_EQ(boxes.last().request.title, "Invoice Master");
    EXPECT_TRUE(inImportFolder("invoice_detail.csv"));
}

TEST_F(Quessel, OnHand_ZeroesEveryItem_AddsTheCountingLines_ItemZeroIsOnlyChecked)
{
    // The line is built in fixed columns: item 1/10, one accented byte at 11/2 and quantity 13/8.
    const auto line = [](const std::string& item, const std::string& qty) {
        // An accented character (one byte in the file) before the quantity.
        return fixedLine({{1, 10, item}, {11, 2, "\xC9", true}, {13, 8, qty, true}});
    };
    struct Case {
        bool ignore;
        std::vector<std::string> log;
    } cases[] = {
        {false,
         {"Processing occurring ...", "Warning: Item Number 999 not found  QTY= 7",
          "Warning: Non-numeric qty will be set to zero  Item: 2  Qty: x",
          "Warning: Item Number 0000000000 not found  QTY= 3"}},
        {true, {"Processing occurring ..."}},
    };
    for (const auto& c : cases) {
        db->exec("DELETE FROM Inventory");
        item(1, "A", 50, 50);
        item(2, "B", 9, 9);
        item(3, "C", 4, 4);
        // After the header, items 1 and 0000000001 are the same item, 999 is unknown, 2 has
        // quantity x and then -3, and 0000000000 is item zero.
        file("skusqtyonhand.csv", {"Item        Qty", line("1", "10"), line("0000000001", "5"), line("999", "7"),
                                   line("2", "x"), line("0000000000", "3"), line("2", "-3")});
        boxes.clear();
        port.progress.lines.clear();
        boxes.answer(Answer::Yes);

        EXPECT_TRUE(
            runOnHandImport({dbPath, importFolder, quesselOnHandLayout(c.ignore), folder.path()}, port).posted);

        // Ignoring warnings keeps them out of the log only; the boxes and the count of 3 are the
        // same either way.
        EXPECT_EQ(port.progress.lines, c.log) << c.ignore;
        EXPECT_EQ(shown(),
                  (std::vector<std::string>{
                      "Data Import Warnings: 3 | Some items were not found or some data was invalid ... Do you wish "
                      "to proceed anyway ?",
                      "INVALID QTY | Warning: Non-numeric qty will be set to zero  Item: 2  Qty: x",
                      "Import Successful | The import was successful.  12 total on-hand units updated ... Not Found = 7",
                  }))
            << c.ignore;
        EXPECT_EQ(stock(1), "15/15");
        EXPECT_EQ(stock(2), "-3/-3");
        // Item 3 is not in the file, so it is set to zero.
        EXPECT_EQ(stock(3), "0/0");
        EXPECT_FALSE(inImportFolder("skusqtyonhand.csv"));
    }
}

TEST_F(Quessel, OnHand_AnItemNumberTooLargeNamesItsFileLineAndField)
{
    item(1, "A", 50, 50);
    file("skusqtyonhand.csv", {"Item        Qty", fixedLine({{1, 10, "1"}, {13, 8, "5", true}}),
                               fixedLine({{1, 10, "9999999999"}, {13, 8, "5", true}})});

    EXPECT_FALSE(runOnHandImport({dbPath, importFolder, quesselOnHandLayout(false), folder.path()}, port).posted);

    EXPECT_EQ(shown(), std::vector<std::string>{"Error: 6 | Overflow\r\n\r\nFile skusqtyonhand.csv, line 3, field "
                                                "item: \"9999999999\""});
    EXPECT_EQ(stock(1), "50/50");
    EXPECT_TRUE(inImportFolder("skusqtyonhand.csv"));
}

}  // namespace
