// The workbook sources, Vantry and Tessup sales: the sheet's cells come from a reader the test
// replaces (the workbook library reads .xls only), the checks and the
// posting are the engine's.

#include "import/engine/dispatch.h"
#include "import/engine/onhand_run.h"
#include "import/engine/sales_run.h"

#include "import_fixture.h"
#include "platform/error.h"
#include "platform/workbook.h"

#include <gtest/gtest.h>

namespace {

using namespace importengine;
using namespace importtest;
using platform::Answer;

// A sheet row: UPC (A), invoice (B), date (C), description (F), quantity (I), customer (Q).
std::vector<std::string> row(const std::string& upc, const std::string& date, const std::string& description,
                             const std::string& quantity, const std::string& customer)
{
    std::vector<std::string> r(17);
    r[0] = upc;
    r[1] = "991";
    r[2] = date;
    r[5] = description;
    r[8] = quantity;
    r[16] = customer;
    return r;
}

class Vantry : public ImportFixture, public ::testing::Test {
protected:
    Vantry()
    {
        customer(10);
        item(471, "GUM");
        db->exec("UPDATE Inventory SET Upc_Number = 12345 WHERE Item_Number = 471");
    }
    SalesRunResult run(platform::SheetRows rows)
    {
        SalesRunRequest request{dbPath, importFolder, vantrySource(), {}, folder.path()};
        request.readSheet = [&](const std::filesystem::path& workbook, const std::string& sheet) {
            read.push_back(platform::pathToUtf8(workbook) + "|" + sheet);
            return rows;
        };
        return runSalesImport(request, port);
    }
    std::string warnings() { return testsupport::readBytes(folder.path() / "warnings.txt"); }

    const std::vector<std::string> headings = row("UPC", "Date", "Description", "Qty", "Customer");
    std::vector<std::string> read;
};

TEST_F(Vantry, PostsTheGoodRows_PassesOverRowsWithoutAUpc_AndOpensTheWarnings)
{
    boxes.answer(Answer::Yes);
    const auto result = run({headings, row("12345", "1/5/2024", "GUM", "12", "10"), row("", "", "", "", ""),
                             row("99999", "1/5/2024", "MINTS", "1", "10"), row("12345", "1/6/2024", "GUM", "lots", "10")});

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    EXPECT_EQ(read, std::vector<std::string>{platform::pathToUtf8(folder.path() / "qvxfer.xls") + "|qvxfer"});
    EXPECT_EQ(tracking(), std::vector<std::string>{"10 0 471 12 12 1/5/2024 0 0"});
    EXPECT_EQ(warnings(), "Warning: UPC Number 99999 not found - MINTS\r\n"
                          "Warning: Non-numeric qty, line will not be posted  Item: 12345  Qty: lots\r\n"
                          "End of Warnings\r\n");
    EXPECT_EQ(boxes.shown()[0].request.title, "Data Import Warnings: 2");
    EXPECT_EQ(boxes.last().request.text, "Processing complete.  Total line items: 1  Total Qty: 12");
    EXPECT_EQ(boxes.last().request.title, "Data Import");
    EXPECT_EQ(port.opened, std::vector<std::filesystem::path>{folder.path() / "warnings.txt"});
}

TEST_F(Vantry, AnUnknownCustomerOrABadDateRefusesTheSheet_AndAViewerThatFailsIsToldApart)
{
    port.openSucceeds = false;
    const auto result = run({headings, row("12345", "1/5/2024", "GUM", "12", "10"),
                             row("12345", "1/5/2024", "GUM", "1", "x' OR 1=1"), row("12345", "31/31/24", "GUM", "1", "10")});
    EXPECT_EQ(result.outcome, RunOutcome::Refused);
    EXPECT_TRUE(tracking().empty());
    EXPECT_EQ(warnings(), "FATAL ERROR: Customer x' OR 1=1 not found\r\n"
                          "Warning: Invalid Date  Item: 12345  Qty: 1 Date: 31/31/24\r\nEnd of Warnings\r\n");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].request.title, "Data Import Warnings: 2");
    EXPECT_EQ(boxes.shown()[1].request.text, warningsNotOpenedText(folder.path() / "warnings.txt"));
}

TEST_F(Vantry, HeadingsOnly_NoRecordsToProcess_AndAnUnreadableWorkbookIsReportedWithNothingPosted)
{
    EXPECT_EQ(run({headings}).outcome, RunOutcome::Refused);
    EXPECT_EQ(boxes.shown()[0].request.text, "No Records To Process");
    EXPECT_EQ(warnings(), "End of Warnings\r\n");

    boxes.clear();
    testsupport::writeBytes(folder.path() / "qvxfer.xls", "not a workbook");
    SalesRunRequest request{dbPath, importFolder, vantrySource(), {}, folder.path()};
    EXPECT_EQ(runSalesImport(request, port).outcome, RunOutcome::Failed);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ERROR: 3274 An unexpected error occurred."});
    EXPECT_TRUE(tracking().empty());
}

class Tessup : public ImportFixture, public ::testing::Test {
protected:
    Tessup()
    {
        customer(10);
        db->exec("UPDATE Customer SET C_Phone = '555-0100' WHERE C_Number = 10");
        customer(11);
        db->exec("UPDATE Customer SET C_Phone = '555-0111' WHERE C_Number = 11");
        item(471, "GUM");
        db->exec("UPDATE Inventory SET Upc_Number = 12345 WHERE Item_Number = 471");
    }
    SalesRunResult run(platform::SheetRows rows, const std::string& sheet = "msa sales")
    {
        SalesRunRequest request{dbPath, importFolder, tessupSalesSource(sheet), "12/12/2026", folder.path()};
        request.readSheet = [&](const std::filesystem::path& workbook, const std::string& name) {
            read.push_back(platform::pathToUtf8(workbook.filename()) + "|" + name);
            return rows;
        };
        return runSalesImport(request, port);
    }
    // Headings in another order and case than the exporter writes them.
    const std::vector<std::string> headings{"Other", "sum of sum of sum of quantity", "ITEM NUMBER", "CustNum"};
    static std::vector<std::string> customerRow(const std::string& phone) { return {"", "", "", phone}; }
    static std::vector<std::string> itemRow(const std::string& upc, const std::string& quantity)
    {
        return {"x", quantity, upc, "  "};
    }
    std::vector<std::string> read;
};

TEST_F(Tessup, ItemRowsBelongToTheCustomerRowAbove_DatedByTheWeek_ABadQuantityPostsZeroAsItSays)
{
    boxes.answer(Answer::Yes);
    const auto result = run({headings, customerRow("555-0100"), itemRow("12345", "4"), itemRow("12345", "abc"),
                             itemRow("99999", "1"), customerRow("555-0111"), itemRow("12345", "2")},
                            "Sales");

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    EXPECT_EQ(read, std::vector<std::string>{"qvsales.xls|Sales"});
    EXPECT_EQ(tracking(), (std::vector<std::string>{"10 0 471 4 4 12/12/2026 0 0", "10 0 471 0 0 12/12/2026 0 0",
                                                    "11 0 471 2 2 12/12/2026 0 0"}));
    EXPECT_EQ(port.progress.lines,
              (std::vector<std::string>{"Processing occurring ...",
                                        "Warning: Item Number: 12345 has an invalid QTY: abc QTY will be set to zero",
                                        "Warning: Item Number With UPC: 99999 was not found."}));
    EXPECT_EQ(boxes.shown()[0].request.text,
              "Validation Phase Complete. Warnings: 2  FATAL WARNINGS: 0 OK to process sales ?");
    EXPECT_EQ(boxes.last().request.text, "Sales Processing complete.");
    EXPECT_EQ(boxes.last().request.title, "Sales Import");
}

TEST_F(Tessup, RowsAboveTheFirstCustomerAndAnUnknownPhoneBlockThePosting)
{
    EXPECT_EQ(run({headings, itemRow("12345", "3"), customerRow("555-0999"), itemRow("12345", "1")}).outcome,
              RunOutcome::Refused);
    EXPECT_EQ(boxes.last().request.title, "Data Import Warnings: 2");
    EXPECT_EQ(port.progress.lines, (std::vector<std::string>{"Processing occurring ...",
                                                            "FATAL: Item Number 12345 has no customer row above it.",
                                                            "FATAL: Customer With Phone Number: 555-0999 was not found."}));
    EXPECT_TRUE(tracking().empty());

    boxes.clear();
    boxes.answer(Answer::No);
    EXPECT_EQ(run({headings, customerRow("555-0100"), itemRow("12345", "3")}).outcome, RunOutcome::Cancelled);
    EXPECT_EQ(boxes.shown()[0].request.text, "Validation Phase Complete. OK to process sales ?");
    EXPECT_EQ(boxes.last().request.text, "Import was cancelled.");
    EXPECT_TRUE(tracking().empty());
}

TEST_F(Tessup, ASheetWithoutTheNamedColumnIsReportedWithNothingPosted)
{
    EXPECT_EQ(run({{"CustNum", "Item Number"}, customerRow("555-0100")}).outcome, RunOutcome::Failed);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ERROR: 3265 An unexpected error occurred."});
    EXPECT_EQ(sheetName("'msa sales'$"), "msa sales");
    EXPECT_TRUE(tracking().empty());
}

TEST_F(Tessup, Stock_ByUpc_OnlyPositiveQuantitiesWrite_AfterTheQuestion)
{
    item(472, "MINTS", 7, 7);
    db->exec("UPDATE Inventory SET Upc_Number = 22222 WHERE Item_Number = 472");
    db->exec("UPDATE Inventory SET Inventory_Onhand = 5, Inventory_Quarterly = 5 WHERE Item_Number = 471");
    const platform::SheetRows rows{{"in_stock", "ItemNum"}, {"8", "12345"}, {"-5", "22222"}, {"3", "12345"},
                                   {"abc", "22222"}, {"1", "1 OR 1=1"}};
    const auto run = [&] {
        OnHandRequest request{dbPath, importFolder, tessupOnHandLayout("Stock"), folder.path()};
        request.readSheet = [&](const std::filesystem::path&, const std::string& sheet) {
            read.push_back(sheet);
            return rows;
        };
        return runOnHandImport(request, port);
    };
    testsupport::writeBytes(folder.path() / "qvinv.xls", "");

    boxes.answer(Answer::No);
    EXPECT_FALSE(run().posted);
    EXPECT_EQ(boxes.last().request.text, "OK to process inventory ?");
    EXPECT_EQ(stock(471), "5/5");

    boxes.clear();
    boxes.answer(Answer::Yes);
    EXPECT_TRUE(run().posted);
    EXPECT_EQ(read, (std::vector<std::string>{"Stock", "Stock"}));
    EXPECT_EQ(stock(471), "3/3");
    EXPECT_EQ(stock(472), "0/0");
    EXPECT_EQ(boxes.last().request.text, "Inventory has been updated.");
    EXPECT_EQ(boxes.last().request.title, "Process Complete");
    EXPECT_EQ(port.progress.lines.back(), "Warning: Item Number With UPC: 1 OR 1=1 was not found.");
}

TEST(Workbook, AMissingOrDamagedWorkbookIsAClearError)
{
    testsupport::TempFolder folder;
    try {
        platform::readSheet(folder.path() / "qvxfer.xls", "qvxfer");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::err::FileNotFound);
    }
    testsupport::writeBytes(folder.path() / "qvxfer.xls", "PK not a workbook at all");
    try {
        platform::readSheet(folder.path() / "qvxfer.xls", "qvxfer");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::err::WrongSpreadsheetVersion);
        EXPECT_NE(std::string(e.what()).find("is not a workbook"), std::string::npos);
    }
}

}  // namespace
