// The staged import: the reports staged into qb_import.db (created when
// missing), the review's lists and dismissals, the do-not-warn list, and
// the posting in one transaction with unmatched sales kept.

#include "fullupdate_fixture.h"

#include "import/fullupdate/do_not_warn.h"
#include "import/fullupdate/edit_lists.h"
#include "import/fullupdate/staged_import.h"
#include "import/fullupdate/staged_posting.h"
#include "import/fullupdate/warnings_review.h"

#include <gtest/gtest.h>

namespace {

using namespace fullupdate;
using fullupdatetest::reportLine;

// "text -> key" of each entry.
std::vector<std::string> texts(const std::vector<KeyEntry>& entries)
{
    std::vector<std::string> t;
    for (const auto& e : entries)
        t.push_back(e.text + " -> " + e.key);
    return t;
}

// The fixture gives customer 10 the alternate number C100 and items 20 and 21 the alternate
// numbers A20 and A21; the reports name them by those texts, and NEW9 matches no item.
class Staged : public fullupdatetest::Fixture, public ::testing::Test {
protected:
    Staged()
    {
        customerWith(10, "C_AltNumber", "C100");
        // The second invoice names no customer and stages with C_Number 0, so an empty customer
        // number does not match this customer's empty alternate number.
        customerWith(11, "C_AltNumber", "");  // as start-up leaves every older customer
        itemWithAlt(20, "A20");
        itemWithAlt(21, "A21");
    }

    // The fields are, in order, the main database, the staging database, the import folder and a
    // date.
    StagingPaths paths() const { return {dbPath, stagingPath, importFolder, platform::dates::make(2026, 12, 14)}; }
    platform::Database staging() { return platform::Database(stagingPath); }
    // Each QB_Import row becomes one string of its values in insertion order, with a null shown as
    // "null", so a whole staged row is compared at once.
    std::vector<std::string> stagedSales()
    {
        std::vector<std::string> rows;
        auto stagingDb = staging();
        for (const auto& r : stagingDb.query("SELECT Item_Name, Item_Number, C_Name, Invoice_Ref, C_Number, Quantity, "
                                             "Price, Invoice_Date FROM QB_Import ORDER BY rowid")) {
            std::string s;
            for (const auto& v : r.values())
                s += (s.empty() ? "" : " ") + v.textOr("null");
            rows.push_back(s);
        }
        return rows;
    }
    // reportLine puts each text at the given column. Customer name "Acme" at column 4 and " Inc"
    // at column 5 stage as "Acme Inc", and "C100 (main)" resolves to customer 10. The report has
    // 15 lines, which is the "Total Lines" in the progress text.
    void salesReport()
    {
        file("Invoices.csv",
             {reportLine({{1, "Store Sales Report"}}), reportLine({{1, "Customer Name"}, {4, "Acme"}, {5, " Inc"}}),
              reportLine({{1, "Customer Number"}, {5, "C100 (main)"}}),
              reportLine({{1, "Transaction"}, {5, "1/15/2026 10:15"}}),
              reportLine({{1, "Invoice Number"}, {5, "INV-000123"}}), reportLine({{1, "Item ID"}, {6, "Description"}}),
              reportLine({{1, "A20"}, {6, "Widget"}, {15, "2"}, {20, "$12.50"}}),
              reportLine({{1, "NEW9"}, {7, "Gadget"}, {15, "1"}, {20, "n/a"}}),
              reportLine({{1, "A21"}, {15, "many"}, {20, "1"}}),
              // The second invoice names no customer of its own.
              reportLine({{1, "Invoice Number"}, {5, "AB12"}}), reportLine({{1, "Transaction"}, {5, "1/16/2026"}}),
              reportLine({{1, "A21"}, {15, "3"}, {20, "2"}}),
              // The third one's date is no date.
              reportLine({{1, "Customer Number"}, {5, "C100"}}), reportLine({{1, "Transaction"}, {5, "13/45/2026"}}),
              reportLine({{1, "A20"}, {15, "4"}, {20, "2"}})});
    }
    // Each line is 33 columns wide, with the item at column 0 and the quantity at column 27; the
    // header and "Page 1" lines are not item lines.
    void stockReport()
    {
        file("Inventory.csv",
             {reportLine({{0, "Item ID"}, {3, "Description"}}, 33), reportLine({{0, "A20"}, {3, "Widget"}, {27, "9"}}, 33),
              reportLine({{0, "NEW9"}, {3, "Gadget"}, {27, "5"}}, 33), reportLine({{0, "A21"}, {3, "Other"}, {27, "x"}}, 33),
              reportLine({{0, "Page 1"}, {3, "x"}}, 33), reportLine({{0, "A20"}, {3, "Widget"}, {27, "11"}}, 33)});
    }

    // The staging database does not exist until the first staging creates it.
    std::filesystem::path stagingPath = folder / "qb_import.db";
};

TEST_F(Staged, TheSalesReportIsStagedInvoiceByInvoiceAndUnusableLinesAreNotStaged)
{
    salesReport();
    // The Yes answers the "Some Invalid Data" question, so staging goes on despite the warnings.
    boxes.answer(platform::Answer::Yes);
    const StagingResult r = stageSalesReport(paths(), port);
    EXPECT_EQ(r.outcome, StagingOutcome::Staged);
    EXPECT_TRUE(platform::fileExists(stagingPath));
    // Trace of the first row: item A20 is number 20, the name is "C100:Acme Inc", "INV-000123"
    // keeps "000123", the customer is 10, the quantity is 2, "$12.50" becomes 12.5 and the time is
    // dropped from the date. NEW9's "n/a" price stages as 0. The "many" quantity and the 13/45
    // date are not staged at all.
    EXPECT_EQ(stagedSales(), (std::vector<std::string>{
                                 "A20 20 C100:Acme Inc 000123 10 2 12.5 1/15/2026",
                                 "NEW9 0 C100:Acme Inc 000123 10 1 0 1/15/2026",
                                 "A21 21 : 0 0 3 2 1/16/2026",
                             }));
    EXPECT_EQ(port.progress.lines,
              (std::vector<std::string>{
                  "VALIDATION: Processing occurring ...",
                  "Warning: Non-numeric price will be set to zero  Item: NEW9  Price: n/a",
                  "Warning: Non-numeric qty will not be processed  Item: A21  Qty: many",
                  "Warning: Invalid Date will not be processed  Item: A20  Date: 13/45/2026",
                  "Warnings: 2 / Customer Warnings: 1 / Total Lines: 15",
              }));
    EXPECT_EQ(boxes.last().request.text, "Some Invalid Data Was Encountered.  OK to continue ?");

    // Answering No to the same question declines the staging.
    boxes.answer(platform::Answer::No);
    EXPECT_EQ(stageSalesReport(paths(), port).outcome, StagingOutcome::Declined);
}

TEST_F(Staged, TheStockReportStagesItemLinesOnly)
{
    stockReport();
    boxes.answer(platform::Answer::Yes);
    const StagingResult r = stageStockReport(paths(), port, 2);
    EXPECT_EQ(r.outcome, StagingOutcome::Staged);
    EXPECT_EQ(r.warnings, 3);
    EXPECT_EQ(r.staged, 4);
    auto stagingDb = staging();
    EXPECT_EQ(
        stagingDb.scalar("SELECT group_concat(Item_Number || ':' || Quantity_Onhand, ' ') FROM QB_Inventory").textOr(),
        "20:9.0 0:5.0 21:0.0 20:11.0");
}

TEST_F(Staged, AMissingReportIsNamedAndNothingIsStaged)
{
    EXPECT_EQ(stageSalesReport(paths(), port).outcome, StagingOutcome::Missing);
    // The message names the file in upper case, followed by the folder.
    EXPECT_EQ(boxes.last().request.text,
              "File 'INVOICES.CSV' not found in folder: " + platform::pathToUtf8(importFolder));
    EXPECT_EQ(boxes.last().request.title, "File Not Found");
}

// The rows of a validation that was never posted go when the next one
// starts, even when its file is missing: the posting then finds no sales.
TEST_F(Staged, AMissingReportStillEmptiesItsTableSoNoEarlierValidationIsPosted)
{
    salesReport();
    stockReport();
    // A default Yes answers every question the two stagings and the later posting ask.
    boxes.setDefaultAnswer(platform::Answer::Yes);
    ASSERT_EQ(stageSalesReport(paths(), port).outcome, StagingOutcome::Staged);
    ASSERT_EQ(stageStockReport(paths(), port, 0).outcome, StagingOutcome::Staged);
    std::filesystem::remove(importFolder / "Invoices.csv");
    std::filesystem::remove(importFolder / "Inventory.csv");

    EXPECT_EQ(stageSalesReport(paths(), port).outcome, StagingOutcome::Missing);
    EXPECT_EQ(stageStockReport(paths(), port, 0).outcome, StagingOutcome::Missing);
    EXPECT_TRUE(stagedSales().empty());
    // Both tables are empty even though neither file existed on the second run.
    EXPECT_EQ(staging().scalar("SELECT COUNT(*) FROM QB_Inventory").toInt64(), 0);

    boxes.clear();
    boxes.answer({platform::Answer::Yes, platform::Answer::No});
    const PostingResult r =
        postValidatedData({dbPath, stagingPath, importFolder, clock.now()}, PostScope::SalesOnly, port);
    // With no staged sales the posting asks about going on with inventory only, ends NotPosted and
    // writes no tracking row.
    EXPECT_EQ(r.outcome, PostingOutcome::NotPosted);
    EXPECT_EQ(boxes.last().request.text, "No sales items were found to export. OK to continue (inventory only) ?");
    EXPECT_EQ(count("Item_Tracking"), 0);
}

TEST_F(Staged, TheReviewListsWhatWasNotFoundLeavingDismissedItemsOut)
{
    salesReport();
    stockReport();
    boxes.setDefaultAnswer(platform::Answer::Yes);
    stageSalesReport(paths(), port);
    stageStockReport(paths(), port, 0);
    auto st = staging();
    // This row has no Item_Number, so it is unmatched, and its review text joins the description
    // "A | B" with the name "odd".
    st.exec("INSERT INTO QB_Import (Item_Name, Item_Description, C_Name, C_Number) VALUES ('odd', 'A | B', 'C100:Acme Inc', 10)");

    // Each entry's key is the text after its last " | ". NEW9 is listed twice, the second time
    // starred, once for each staged report that has it.
    EXPECT_EQ(texts(loadItemWarnings(st, *db, false)),
              (std::vector<std::string>{"Gadget | NEW9 -> NEW9", "A | B | odd -> odd", "*Gadget | NEW9 -> NEW9"}));

    // The result is the number of keys added; the second call adds none because the list is
    // compared without regard to case.
    EXPECT_EQ(addDoNotWarn(*db, {"new9", "odd"}), 2);
    EXPECT_EQ(addDoNotWarn(*db, {"NEW9"}), 0);  // already there, whatever the case
    EXPECT_TRUE(loadItemWarnings(st, *db, false).empty());
    // Passing true brings the dismissed entries back.
    EXPECT_EQ(loadItemWarnings(st, *db, true).size(), 3u);
    // The two QB_Import rows flagged are the NEW9 sales row and the "odd" row.
    EXPECT_EQ(st.scalar("SELECT COUNT(*) FROM QB_Import WHERE itemDismissed <> 0").toInt64(), 2);

    // The edit lists leave the dismissed rows out unless asked for them.
    registerStagedReports(platform::ReportCatalogue::instance());
    // List 3 holds only the two dismissed rows, so leaving dismissed rows out empties it.
    EXPECT_EQ(platform::reportRows(editListRequest(3, false, folder.path()), st).rows.size(), 0u);
    EXPECT_EQ(platform::reportRows(editListRequest(3, true, folder.path()), st).rows.size(), 2u);
    EXPECT_EQ(platform::reportRows(editListRequest(2, false, folder.path()), st).rows.size(), 2u);
    EXPECT_EQ(platform::reportRows(editListRequest(8, true, folder.path()), st).rows.size(), 1u);

    // The one customer warning is the second invoice's, whose staged name is just ":" because it
    // has neither number nor name.
    EXPECT_EQ(loadCustomerWarnings(st), (std::vector<std::string>{":"}));
    EXPECT_EQ(customersNotFoundText(1), "WARNING: 1 customer was not found and will not be reported unless corrected.");
    EXPECT_EQ(customersNotFoundText(3), "WARNING: 3 customers were not found and will not be reported unless corrected.");
    // A count of zero gives no text at all.
    EXPECT_EQ(customersNotFoundText(0), "");
}

TEST_F(Staged, TheDoNotWarnListOffersMasterKeysAndDeletesEveryEqualKey)
{
    db->exec("UPDATE Inventory SET Description = 'Pipe | Tobacco' WHERE Item_Number = 21");
    // Because the list ignores case, "a20" hides A20 from the alternate-number candidates but not
    // item number 20 from the item-number candidates.
    addDoNotWarn(*db, {"a20"});
    EXPECT_EQ(texts(doNotWarnCandidates(*db, KeyKind::AltItem)),
              (std::vector<std::string>{"Pipe | Tobacco | A21 -> A21"}));
    EXPECT_EQ(texts(doNotWarnCandidates(*db, KeyKind::ItemNumber)),
              (std::vector<std::string>{"An Item | 20 -> 20", "Pipe | Tobacco | 21 -> 21"}));
    // A second entry that differs only in case is inserted directly, and deleting "A20" removes
    // both of them.
    db->exec("INSERT INTO Inventory_DoNotWarn (Item) VALUES ('A20')");
    EXPECT_EQ(deleteDoNotWarn(*db, {"A20"}), 2);
    EXPECT_TRUE(doNotWarnKeys(*db).empty());
}

TEST_F(Staged, PostingMovesTheMatchedRowsAndKeepsTheUnmatchedOnesWithTheirFile)
{
    salesReport();
    stockReport();
    boxes.setDefaultAnswer(platform::Answer::Yes);
    stageSalesReport(paths(), port);
    stageStockReport(paths(), port, 0);
    // Item 22 is missing from the stock report. After posting, its first number is 0 while its
    // second number, 6, is left as it was.
    item(22, "Not in the report", 6, 6);

    const PostingResult r =
        postValidatedData({dbPath, stagingPath, importFolder, clock.now()}, PostScope::Both, port);
    EXPECT_EQ(r.outcome, PostingOutcome::Posted);
    // Only the first invoice's A20 line is matched. It posts customer 10, item 20, quantity 2, the
    // date, invoice 123 from "000123" and price 12.5. NEW9 has item 0 and the second invoice has
    // customer 0, so neither is posted.
    EXPECT_EQ(tracking(), (std::vector<std::string>{"10 0 20 2 0 1/15/2026 123 12.5"}));
    EXPECT_EQ(stock(20), "11/3");
    EXPECT_EQ(stock(21), "0/3");
    EXPECT_EQ(stock(22), "0/6");
    // The quantity shipped is the matched line's 2. The inventory total is the staged quantities
    // of existing items: 9 + 11 for A20 and 0 for A21, giving 20. The on-hand value of item 20
    // ends at 11, the later A20 line.
    EXPECT_EQ(boxes.shown()[boxes.shown().size() - 2].request.text,
              "Total Qty Shipped: 2\r\n\r\nTotal Inventory: 20\r\n\r\nEnd of Posting.");
    // The two unmatched sales rows stay staged, while the stock staging is emptied.
    EXPECT_EQ(r.unposted, 2);
    EXPECT_EQ(stagedSales().size(), 2u);
    EXPECT_EQ(staging().scalar("SELECT COUNT(*) FROM QB_Inventory").toInt64(), 0);
    EXPECT_FALSE(inImportFolder("Invoices.csv"));
    // The posted sales report is kept under a name stamped with the posting's date and time.
    EXPECT_TRUE(inImportFolder("Invoices_20261214_090000.csv"));
    EXPECT_FALSE(inImportFolder("Inventory.csv"));
}

TEST_F(Staged, APostingThatFailsMidwayChangesNothing)
{
    salesReport();
    boxes.setDefaultAnswer(platform::Answer::Yes);
    stageSalesReport(paths(), port);
    // Invoice_Ref "000999" posts as invoice 999, which the trigger below refuses in the middle of
    // the posting.
    staging().exec("INSERT INTO QB_Import (Item_Name, Item_Number, C_Number, Quantity, Invoice_Ref) "
                   "VALUES ('A21', 21, 10, 5, '000999')");
    db->exec("CREATE TRIGGER refuse BEFORE INSERT ON Item_Tracking WHEN NEW.Invoice_Number = 999 "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const PostingResult r =
        postValidatedData({dbPath, stagingPath, importFolder, clock.now()}, PostScope::SalesOnly, port);
    EXPECT_EQ(r.outcome, PostingOutcome::Failed);
    EXPECT_EQ(count("Item_Tracking"), 0);
    // The three rows staged from the report plus the inserted one are still there, and the report
    // is not archived.
    EXPECT_EQ(stagedSales().size(), 4u);
    EXPECT_TRUE(inImportFolder("Invoices.csv"));
}

// Two workstations press "Post Validated Data" on the same staged rows: the
// second posts nothing, whether the first posted before its checks or
// between its checks and its transaction, and the stock the first set stays.
TEST_F(Staged, TwoWorkstationsPostingTheSameRowsPostThemOnce)
{
    for (const bool betweenChecksAndPosting : {false, true}) {
        SCOPED_TRACE(betweenChecksAndPosting);
        // Each pass starts from the same tracking and stock state, so the second pass does not see
        // the first pass's posting.
        db->exec("DELETE FROM Item_Tracking");
        db->exec("UPDATE Inventory SET Inventory_Onhand = 7");
        // Between: no sales row is matched, so the second is asked about that
        // after its checks.
        if (betweenChecksAndPosting)
            file("Invoices.csv", {reportLine({{1, "Customer Number"}, {5, "C999"}}),
                                  reportLine({{1, "Transaction"}, {5, "1/15/2026"}}),
                                  reportLine({{1, "A20"}, {15, "2"}, {20, "1"}})});
        else
            salesReport();
        stockReport();
        boxes.setDefaultAnswer(platform::Answer::Yes);
        ASSERT_EQ(stageSalesReport(paths(), port).outcome, StagingOutcome::Staged);
        ASSERT_EQ(stageStockReport(paths(), port, 0).outcome, StagingOutcome::Staged);

        // Each workstation records its own boxes and progress.
        importengine::RecordingPort first, second;
        PostingResult firstResult;
        const PostingRequest request{dbPath, stagingPath, importFolder, clock.now()};
        // When the second posting shows a box whose text begins with these words, the first
        // posting runs in full inside it. The second therefore carries on after the rows it
        // checked have already been posted.
        importtest::Meanwhile boxesOfBoth(importtest::beginning(betweenChecksAndPosting ? "No sales items" : "OK to post"),
                                          [&] { firstResult = postValidatedData(request, PostScope::Both, first); });
        boxesOfBoth.setDefaultAnswer(platform::Answer::Yes);
        const PostingResult secondResult = postValidatedData(request, PostScope::Both, second);

        EXPECT_EQ(firstResult.outcome, PostingOutcome::Posted);
        EXPECT_EQ(secondResult.outcome, PostingOutcome::AlreadyPosted);
        EXPECT_EQ(boxesOfBoth.last().request.text, kAlreadyPostedText);
        // In the second pass customer C999 matches nobody, so no tracking row is written.
        EXPECT_EQ(tracking().size(), betweenChecksAndPosting ? 0u : 1u);
        EXPECT_EQ(stock(20), "11/3");  // as the first set it, not emptied by the second
    }
}

// A posting that stops before its commit (here the staging table refuses to
// be emptied) posts nothing and keeps the staged rows; the next one posts
// them once.
TEST_F(Staged, APostingStoppedBeforeItsCommitPostsNothingAndTheNextPostsOnce)
{
    salesReport();
    stockReport();
    boxes.setDefaultAnswer(platform::Answer::Yes);
    stageSalesReport(paths(), port);
    stageStockReport(paths(), port, 0);
    // The trigger makes the emptying of QB_Inventory fail, and that emptying comes before the
    // posting commits.
    staging().exec("CREATE TRIGGER refuse BEFORE DELETE ON QB_Inventory BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    const PostingRequest request{dbPath, stagingPath, importFolder, clock.now()};

    EXPECT_EQ(postValidatedData(request, PostScope::Both, port).outcome, PostingOutcome::Failed);
    EXPECT_EQ(count("Item_Tracking"), 0);
    // The stock is as it was before the posting, with nothing set.
    EXPECT_EQ(stock(20), "7/3");
    EXPECT_EQ(stagedSales().size(), 3u);
    EXPECT_EQ(staging().scalar("SELECT COUNT(*) FROM QB_Inventory").toInt64(), 4);
    EXPECT_TRUE(inImportFolder("Invoices.csv"));

    staging().exec("DROP TRIGGER refuse");
    EXPECT_EQ(postValidatedData(request, PostScope::Both, port).outcome, PostingOutcome::Posted);
    // With no new validation staged, a second posting of the same rows is refused as already
    // posted.
    EXPECT_EQ(postValidatedData(request, PostScope::Both, port).outcome, PostingOutcome::AlreadyPosted);
    EXPECT_EQ(tracking(), (std::vector<std::string>{"10 0 20 2 0 1/15/2026 123 12.5"}));
    EXPECT_EQ(stock(20), "11/3");

    // A new validation may be posted again.
    stockReport();
    EXPECT_EQ(stageStockReport(paths(), port, 0).outcome, StagingOutcome::Staged);
    EXPECT_EQ(postValidatedData(request, PostScope::InventoryOnly, port).outcome, PostingOutcome::Posted);
}

TEST_F(Staged, InvoiceTextsAndArchiveNames)
{
    // Leading zeros are dropped. A number of seven digits or one with letters gives 0.
    EXPECT_EQ(invoiceNumber("000123"), 123);
    EXPECT_EQ(invoiceNumber("0"), 0);
    EXPECT_EQ(invoiceNumber("1234567"), 0);
    EXPECT_EQ(invoiceNumber("AB"), 0);
    // 3723 seconds are 1 h 2 min 3 s, which gives the "010203" time part.
    EXPECT_EQ(archiveName("Invoices.csv", platform::DateTime(platform::dates::make(2026, 1, 2),
                                                             std::chrono::seconds(3723))),
              "Invoices_20260102_010203.csv");
    // The split is on every comma, so quotes do not keep "c,d" together.
    EXPECT_EQ(reportFields("a,b,\"c,d\",last", 5), (std::vector<std::string>{"a", "b", "\"c", "d\"", ""}));
    // The dollar sign, the thousands comma and the spaces are ignored, and a minus before the
    // dollar sign is kept. A dollar sign alone gives no number.
    EXPECT_EQ(reportNumber(" $1,234.50 "), 1234.5);
    EXPECT_EQ(reportNumber("-$5"), -5);
    EXPECT_EQ(reportNumber("$"), std::nullopt);
}

}  // namespace
