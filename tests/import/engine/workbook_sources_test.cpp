// The workbook sources, Vantry and Tessup sales: the sheet's cells come from a reader the test
// replaces, the checks and the posting are the engine's; the real reader is
// shown on the small workbooks of data/ (made by data/make_workbooks.py).

#include "import/engine/dispatch.h"
#include "import/engine/onhand_run.h"
#include "import/engine/sales_run.h"
#include "import/engine/workbook_view.h"

#include "import_fixture.h"
#include "platform/error.h"
#include "platform/workbook.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace importengine;
using namespace importtest;
using platform::Answer;

// A stored workbook of data/ copied into the folder the import reads, under the name it looks for.
void placeWorkbook(const std::string& stored, const std::filesystem::path& as)
{
    // With its default options copy_file throws if the target already exists, so each test places
    // a workbook once, into its own fresh folder; the target name may differ in case from the
    // stored one, as QVXFER.XLS does.
    std::filesystem::copy_file(std::filesystem::path(WS_WORKBOOK_DATA) / stored, as);
}

// A sheet row: UPC (A), invoice (B), date (C), description (F), quantity (I), customer (Q).
std::vector<std::string> row(const std::string& upc, const std::string& date, const std::string& description,
                             const std::string& quantity, const std::string& customer)
{
    // Seventeen cells, so index 16 (column Q) exists; every cell the caller does not set stays an
    // empty string, as the real reader gives for blank cells.
    std::vector<std::string> r(17);
    r[0] = upc;
    r[1] = "991";
    r[2] = date;
    r[5] = description;
    r[8] = quantity;
    r[16] = customer;
    return r;
}

// Each TEST_F builds a new Vantry, so every test starts with its own database, folders, boxes and
// port, and with customer 10 and item 471 already present.
class Vantry : public ImportFixture, public ::testing::Test {
protected:
    Vantry()
    {
        customer(10);
        item(471, "GUM");
        // Vantry rows find their item by UPC, so a row with 12345 posts to item 471, while 99999
        // matches nothing and becomes a warning.
        db->exec("UPDATE Inventory SET Upc_Number = 12345 WHERE Item_Number = 471");
    }
    // The fourth field stays empty because Vantry rows carry their own date in column C; Tessup
    // requests fill it instead, and that date appears on every row they post.
    SalesRunRequest request() { return {dbPath, importFolder, vantrySource(), {}, folder.path()}; }
    SalesRunResult run(platform::SheetRows rows)
    {
        SalesRunRequest r = request();
        // The lambda holds rows and read by reference, so it is only valid while run is executing;
        // it records the full workbook path and sheet name so tests can check what the engine
        // asked to read.
        r.readSheet = [&](const std::filesystem::path& workbook, const std::string& sheet) {
            read.push_back(platform::pathToUtf8(workbook) + "|" + sheet);
            return rows;
        };
        return runSalesImport(r, port);
    }
    // The Vantry warnings file is written in the data folder (folder.path()), not in the import
    // folder.
    std::string warnings() { return testsupport::readBytes(folder.path() / "warnings.txt"); }

    // The heading row goes through row() too, so each heading sits in the column its data uses;
    // every sheet given to run starts with it.
    const std::vector<std::string> headings = row("UPC", "Date", "Description", "Qty", "Customer");
    // read is never cleared, so a test that runs twice sees both requests in order.
    std::vector<std::string> read;
};

TEST_F(Vantry, PostsTheGoodRows_PassesOverRowsWithoutAUpc_AndOpensTheWarnings)
{
    // Yes answers the box that reports the warning count, and the engine then opens the warnings
    // file through the port, which the last check confirms.
    boxes.answer(Answer::Yes);
    // Only the first row posts: the blank row is skipped without any warning, the row with 99999
    // has no matching item, and "lots" is not a number; this gives two warnings, one line item and
    // a total of 12.
    const auto result = run({headings, row("12345", "1/5/2024", "GUM", "12", "10"), row("", "", "", "", ""),
                             row("99999", "1/5/2024", "MINTS", "1", "10"), row("12345", "1/6/2024", "GUM", "lots", "10")});

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    // The engine asks for sheet qvxfer in qvxfer.xls, in the data folder.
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
    // This makes only the opening of the warnings file fail, so the second box reports that
    // failure separately from the warnings themselves.
    port.openSucceeds = false;
    // A customer that is not found is fatal and refuses the whole sheet, including the valid first
    // row; the customer text, quote included, is reported exactly as written and matches no
    // customer.
    const auto result = run({headings, row("12345", "1/5/2024", "GUM", "12", "10"),
                             row("12345", "1/5/2024", "GUM", "1", "x' OR 1=1"), row("12345", "31/31/24", "GUM", "1", "10")});
    EXPECT_EQ(result.outcome, RunOutcome::Refused);
    EXPECT_TRUE(tracking().empty());
    EXPECT_EQ(warnings(), "FATAL ERROR: Customer x' OR 1=1 not found\r\n"
                          "Warning: Invalid Date  Item: 12345  Qty: 1 Date: 31/31/24\r\nEnd of Warnings\r\n");
    // Exactly two boxes appear, the warning count and the not-opened message, with no completion
    // box because nothing was posted.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].request.title, "Data Import Warnings: 2");
    EXPECT_EQ(boxes.shown()[1].request.text, warningsNotOpenedText(folder.path() / "warnings.txt"));
}

TEST_F(Vantry, HeadingsOnly_NoRecordsToProcess_AndAnUnreadableWorkbookIsReportedWithNothingPosted)
{
    // With only a heading row the sheet is refused, yet the warnings file is still written,
    // holding just its closing line.
    EXPECT_EQ(run({headings}).outcome, RunOutcome::Refused);
    EXPECT_EQ(boxes.shown()[0].request.text, "No Records To Process");
    EXPECT_EQ(warnings(), "End of Warnings\r\n");

    // Clearing the boxes means the checks that follow see only the second run's boxes.
    boxes.clear();
    // request() does not replace readSheet, so the real reader parses these bytes and the run ends
    // as Failed, with the same title bindingFailureBox uses for a wrong-version workbook.
    testsupport::writeBytes(folder.path() / "qvxfer.xls", "not a workbook");
    EXPECT_EQ(runSalesImport(request(), port).outcome, RunOutcome::Failed);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{platform::pathToUtf8(folder.path() / "qvxfer.xls") +
                                                      " is not a workbook this system can read."});
    EXPECT_EQ(boxes.last().request.title, "Error: 3274");
    EXPECT_TRUE(tracking().empty());
}

class Tessup : public ImportFixture, public ::testing::Test {
protected:
    // tracking() later shows phone 555-0100 posting as customer 10, 555-0111 as customer 11, and
    // UPC 12345 as item 471.
    Tessup() { tessupMasters(); }
    SalesRunRequest request(const std::string& sheet)
    {
        // Every row posted through this request gets the date 12/12/2026, since Tessup sheet rows
        // carry no date.
        return {dbPath, importFolder, tessupSalesSource(sheet), "12/12/2026", folder.path()};
    }
    SalesRunResult run(platform::SheetRows rows, const std::string& sheet = "msa sales")
    {
        SalesRunRequest r = request(sheet);
        // Only the file name is recorded here, unlike in Vantry, so expectations do not depend on
        // the temporary folder.
        r.readSheet = [&](const std::filesystem::path& workbook, const std::string& name) {
            read.push_back(platform::pathToUtf8(workbook.filename()) + "|" + name);
            return rows;
        };
        return runSalesImport(r, port);
    }
    // Headings in another order and case than the exporter writes them.
    const std::vector<std::string> headings{"Other", "sum of sum of sum of quantity", "ITEM NUMBER", "CustNum"};
    // A customer row fills only CustNum (column D); the item rows below it belong to that
    // customer.
    static std::vector<std::string> customerRow(const std::string& phone) { return {"", "", "", phone}; }
    static std::vector<std::string> itemRow(const std::string& upc, const std::string& quantity)
    {
        // CustNum holding only spaces still counts as an item row, so blank text is trimmed before
        // the row kind is chosen.
        return {"x", quantity, upc, "  "};
    }
    std::vector<std::string> read;
};

TEST_F(Tessup, ItemRowsBelongToTheCustomerRowAbove_DatedByTheWeek_ABadQuantityPostsZeroAsItSays)
{
    boxes.answer(Answer::Yes);
    // Worked case: 555-0100 gets 4, then 0 for "abc" with a warning, while 99999 is skipped with a
    // warning; 555-0111 gets 2. That gives three posted lines and two warnings.
    const auto result = run({headings, customerRow("555-0100"), itemRow("12345", "4"), itemRow("12345", "abc"),
                             itemRow("99999", "1"), customerRow("555-0111"), itemRow("12345", "2")},
                            "Sales");

    EXPECT_EQ(result.outcome, RunOutcome::Posted);
    // The sheet name is passed through in the case the caller gave ("Sales"), and the workbook
    // read is qvsales.xls.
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

TEST_F(Tessup, AnUnknownPhoneIsAFatalWarning_AskedAbout_ItsRowsLeftOutAndNamed_TheOthersPosted)
{
    boxes.answer(Answer::Yes);
    // Three findings are fatal: an item row before any customer row, the unknown phone 555-0999
    // together with its item, and 555-0998 even though it has no items; only the 2 units for
    // 555-0100 post.
    EXPECT_EQ(run({headings, itemRow("12345", "3"), customerRow("555-0999"), itemRow("12345", "1"),
                   customerRow("555-0100"), itemRow("12345", "2"), customerRow("555-0998")})
                  .outcome,
              RunOutcome::Posted);
    EXPECT_EQ(tracking(), std::vector<std::string>{"10 0 471 2 2 12/12/2026 0 0"});
    // clang-format off
    const std::vector<std::string> findings{
        "FATAL: Item Number 12345 has no customer row above it.",
        "FATAL: Customer With Phone Number: 555-0999 was not found.",
        "Not posted: Item Number 12345  Qty: 1 (Customer With Phone Number: 555-0999 was not found)",
        "FATAL: Customer With Phone Number: 555-0998 was not found."};
    // clang-format on
    std::vector<std::string> logged{"Processing occurring ..."};
    // Progress shows "Processing occurring ..." first, followed by each finding in the order the
    // rows appear.
    logged.insert(logged.end(), findings.begin(), findings.end());
    EXPECT_EQ(port.progress.lines, logged);
    std::string file;
    // The warnings file holds the same findings, each ending in CRLF, followed by the closing
    // line.
    for (const auto& f : findings)
        file += f + "\r\n";
    EXPECT_EQ(testsupport::readBytes(folder.path() / "warnings.txt"), file + "End of Warnings\r\n");
    // Tessup runs never open the warnings file, so even fatal findings leave port.opened empty.
    EXPECT_TRUE(port.opened.empty());
    EXPECT_EQ(boxes.shown()[0].request.text,
              "Validation Phase Complete. Warnings: 0  FATAL WARNINGS: 3 OK to process sales ?");
    EXPECT_EQ(boxes.shown()[0].request.title, "Sales Import");
    EXPECT_EQ(boxes.last().request.text, "Sales Processing complete.");
    EXPECT_EQ(port.progress.statuses.back(), "Processing sales data ... please wait");

    boxes.clear();
    boxes.answer(Answer::No);
    // Answering No cancels the run; with no warnings the prompt leaves out the counts, and the
    // single earlier tracking line stays the only one.
    EXPECT_EQ(run({headings, customerRow("555-0100"), itemRow("12345", "3")}).outcome, RunOutcome::Cancelled);
    EXPECT_EQ(boxes.shown()[0].request.text, "Validation Phase Complete. OK to process sales ?");
    EXPECT_EQ(boxes.last().request.text, "Import was cancelled.");
    EXPECT_EQ(tracking().size(), 1u);  // nothing more
}

TEST_F(Tessup, ASheetWithoutTheNamedColumnIsReportedWithNothingPosted)
{
    // The missing column is named in title case together with the sheet, and the run fails before
    // anything is posted.
    EXPECT_EQ(run({{"CustNum", "Item Number"}, customerRow("555-0100")}).outcome, RunOutcome::Failed);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"ERROR: 3265 An unexpected error occurred.\r\n\r\nThe sheet "
                                                      "msa sales has no column Sum Of Sum Of Sum Of Quantity."});
    // sheetName removes the quotes and the trailing $ of a sheet reference, giving back the bare
    // name.
    EXPECT_EQ(sheetName("'msa sales'$"), "msa sales");
    EXPECT_TRUE(tracking().empty());
}

TEST_F(Tessup, Stock_ByUpc_OnlyPositiveQuantitiesWrite_AfterTheQuestion)
{
    item(472, "MINTS", 7, 7);
    db->exec("UPDATE Inventory SET Upc_Number = 22222 WHERE Item_Number = 472");
    db->exec("UPDATE Inventory SET Inventory_Onhand = 5, Inventory_Quarterly = 5 WHERE Item_Number = 471");
    // Later rows for the same UPC overwrite earlier ones, so 471 ends at 3 rather than 8; 472's
    // rows are -5 and abc, and the unknown UPC "1 OR 1=1" ends up as a warning naming it exactly.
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
    // readSheet is replaced, so these bytes are never parsed; the file only gives the run a
    // workbook under the name it looks for.
    testsupport::writeBytes(folder.path() / "qvinv.xls", "");

    boxes.answer(Answer::No);
    // Answering No at the question leaves stock untouched, so 471 stays at 5/5.
    EXPECT_FALSE(run().posted);
    EXPECT_EQ(boxes.last().request.text, "OK to process inventory ?");
    EXPECT_EQ(stock(471), "5/5");

    boxes.clear();
    boxes.answer(Answer::Yes);
    EXPECT_TRUE(run().posted);
    // The sheet is read on both runs, including the one answered No, so reading happens before the
    // question.
    EXPECT_EQ(read, (std::vector<std::string>{"Stock", "Stock"}));
    EXPECT_EQ(port.progress.statuses, std::vector<std::string>{"Processing Inventory ... please wait"});
    EXPECT_EQ(stock(471), "3/3");
    EXPECT_EQ(stock(472), "0/0");
    EXPECT_EQ(boxes.last().request.text, "Inventory has been updated.");
    EXPECT_EQ(boxes.last().request.title, "Process Complete");
    EXPECT_EQ(port.progress.lines.back(), "Warning: Item Number With UPC: 1 OR 1=1 was not found.");
}

// The real reader: the sheet found by name with case ignored, each cell as
// the text the checks expect (numbers in shortest form, dates as m/d/yyyy).
TEST(Workbook, ReadsTheNamedSheet_NumbersTextsAndDatesAsTheChecksNeedThem)
{
    const std::filesystem::path data(WS_WORKBOOK_DATA);
    // The lookup is for sheet qvxfer in vantry.xls; the result holds six rows, the heading row
    // included.
    const auto vantry = platform::readSheet(data / "vantry.xls", "qvxfer");
    ASSERT_EQ(vantry.size(), 6u);
    const auto columns = [](const std::vector<std::string>& r) {
        return std::vector<std::string>{r[0], r[1], r[2], r[5], r[8], r[16]};
    };
    using Row = std::vector<std::string>;
    EXPECT_EQ(columns(vantry[0]), (Row{"UPC", "Invoice", "Date", "Description", "Qty", "Customer"}));
    EXPECT_EQ(columns(vantry[1]), (Row{"12345", "991", "1/5/2024", "GUM", "12", "10"}));
    // A date with a time keeps the time in its text, and 2.5 comes back in shortest form rather
    // than padded.
    EXPECT_EQ(columns(vantry[2]), (Row{"12345", "991", "1/6/2024 9:30:00 AM", "GUM", "2.5", "10"}));
    // A row with only an invoice keeps it, and every other cell reads as empty.
    EXPECT_EQ(columns(vantry[3]), (Row{"", "991", "", "", "", ""}));
    EXPECT_EQ(columns(vantry[4]), (Row{"99999", "991", "1/5/2024", "MINTS", "1", "10"}));  // DD-MMM-YYYY format
    EXPECT_EQ(columns(vantry[5]), (Row{"12345", "991", "1/6/2024", "GUM", "lots", "10"}));
    EXPECT_EQ(vantry[0].size(), 17u);

    // The name "SALES" finds the sheet despite the different case, and every cell comes back as
    // text.
    const auto tessup = platform::readSheet(data / "tessup.xls", "SALES");
    EXPECT_EQ(tessup, (platform::SheetRows{{"Other", "sum of sum of sum of quantity", "ITEM NUMBER", "CustNum"},
                                           {"", "", "", "555-0100"},
                                           {"x", "4", "12345", ""},
                                           {"x", "abc", "12345", ""},
                                           {"", "", "", "555-0111"},
                                           {"x", "2", "12345", ""}}));
    // headingColumn matches "Item Number" to "ITEM NUMBER" ignoring case, giving index 2.
    EXPECT_EQ(platform::headingColumn(tessup, "Item Number", "Sales"), 2u);
}

// A workbook with one byte of a record's length changed: the spreadsheet
// library reads past its buffers on it and stops the process that opens it.
std::string upsettingWorkbook()
{
    std::string bytes = testsupport::readBytes(std::filesystem::path(WS_WORKBOOK_DATA) / "vantry.xls");
    // at() throws out_of_range if the stored workbook were shorter, so a smaller regenerated file
    // fails loudly instead of writing past the end.
    bytes.at(1900) = '\x80';
    return bytes;
}

TEST(Workbook, AMissingDamagedOrWrongTypeWorkbook_OrNoSuchSheet_IsAClearError)
{
    testsupport::TempFolder folder;
    testsupport::writeBytes(folder.path() / "damaged.xls", "PK not a workbook at all");
    testsupport::writeBytes(folder.path() / "upsetting.xls", upsettingWorkbook());
    const std::filesystem::path data(WS_WORKBOOK_DATA);
    const struct {
        std::filesystem::path file;
        std::string sheet;
        int number;
        std::string text;
    } cases[] = {
        {folder.path() / "qvxfer.xls", "qvxfer", platform::err::FileNotFound, ""},
        {folder.path() / "damaged.xls", "qvxfer", platform::err::WrongSpreadsheetVersion, "is not a workbook"},
        {data / "make_workbooks.py", "qvxfer", platform::err::WrongSpreadsheetVersion, "is not a workbook"},
        {folder.path() / "upsetting.xls", "qvxfer", platform::err::WrongSpreadsheetVersion, "is not a workbook"},
        {data / "vantry.xls", "qvxfe", platform::err::ObjectNotFound, "'qvxfe' is not a sheet of"},
        {data / "tessup.xls", "qvxfer", platform::err::ObjectNotFound, "'qvxfer' is not a sheet of"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::pathToUtf8(c.file) + " " + c.sheet);
        try {
            platform::readSheet(c.file, c.sheet);
            // Reached only if readSheet returns instead of throwing.
            ADD_FAILURE() << "read";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

TEST(Workbook, TheReaderProgramIsFound_AndTellsTheVersionTheWorkbookIsSavedIn)
{
    // The path is streamed into the failure message so a missing reader program shows where it was
    // looked for.
    EXPECT_TRUE(std::filesystem::exists(platform::sheetReaderProgram())) << platform::sheetReaderProgram();
    // The sheet name in upper case still finds qvxfer, and the reader reports the version the
    // workbook is saved in.
    const auto sheet = platform::readWorkbookSheet(std::filesystem::path(WS_WORKBOOK_DATA) / "vantry.xls", "QVXFER");
    EXPECT_EQ(sheet.version, 8);
    EXPECT_EQ(sheet.rows.size(), 6u);
}

// The grid of the screen that opens with Data Import Type 2 or 6: the sheet,
// its shown columns, and a workbook saved in a later version than the one
// set refused as the Excel driver refuses it.
TEST(Workbook, TheScreensGridBindsTheSheet_InTheVersionSet)
{
    testsupport::TempFolder folder;
    placeWorkbook("vantry.xls", folder.path() / "QVXFER.XLS");
    const WorkbookView view = bindWorkbook(folder.path(), "qvxfer.xls", "qvxfer", 8, {0, 1, 2, 5, 8, 16});
    EXPECT_EQ(view.rows.size(), 6u);
    EXPECT_EQ(view.rows[1][0], "12345");
    EXPECT_EQ(view.shownColumns, (std::vector<int>{0, 1, 2, 5, 8, 16}));
    // A version of 0 means none is set, and the workbook binds whatever version it is saved in.
    EXPECT_EQ(bindWorkbook(folder.path(), "qvxfer.xls", "qvxfer", 0).rows.size(), 6u);  // no version set

    const struct {
        std::string workbook, sheet;
        int excelVersion, number;
        std::string text, title;
    } cases[] = {
        {"qvxfer.xls", "qvxfer", 5, platform::err::WrongSpreadsheetVersion,
         "Import file is an incorrect format. Open the file 'qvxfer.xls' in Excel and save it as version 5.0",
         "Error: 3274"},
        {"qvxfer.xls", "msa sales", 8, platform::err::ObjectNotFound,
         "'msa sales' is not a sheet of " + platform::pathToUtf8(folder.path() / "QVXFER.XLS") + ".", "Error: 3078"},
        {"qvsales.xls", "msa sales", 8, platform::err::FileNotFound,
         "File not found: " + platform::pathToUtf8(folder.path() / "qvsales.xls"), "Error: 53"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            bindWorkbook(folder.path(), c.workbook, c.sheet, c.excelVersion);
            ADD_FAILURE() << "bound";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), c.number);
            // bindingFailureBox builds both text and title from the error number, the workbook
            // name and the version set.
            const BindingBox box = bindingFailureBox(e, c.workbook, c.excelVersion);
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.title, c.title);
        }
    }
}

// The workbooks, and the warnings file beside them, under the names the
// exporting system gave them.
TEST_F(Vantry, WorkbooksAndTheWarningsFileAreFoundWhateverTheCaseOfTheirNames)
{
    placeWorkbook("vantry.xls", folder.path() / "QVXFER.XLS");
    // An older warnings file under another case must be reused rather than joined by a second
    // warnings.txt.
    testsupport::writeBytes(folder.path() / "Warnings.TXT", "an older run's warnings\r\n");
    boxes.answer(Answer::Yes);
    EXPECT_EQ(runSalesImport(request(), port).outcome, RunOutcome::Posted);
    // Two lines post, the 12 and the 2.5 rows of the real workbook.
    EXPECT_EQ(tracking().size(), 2u);
    EXPECT_EQ(port.opened, std::vector<std::filesystem::path>{folder.path() / "Warnings.TXT"});
    // The file now starts with this run's first warning, so the older run's line was replaced.
    EXPECT_EQ(testsupport::readBytes(folder.path() / "Warnings.TXT").substr(0, 26), "Warning: UPC Number 99999 ");
    const auto files = platform::listFiles(folder.path());
    // Exactly one name in the folder matches warnings.txt when case is ignored.
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& f) { return platform::sameFileName(f, "warnings.txt"); }),
              1);

    item(472, "MINTS");
    db->exec("UPDATE Inventory SET Upc_Number = 22222 WHERE Item_Number = 472");
    testsupport::writeBytes(folder.path() / "QVINV.XLS", "");
    OnHandRequest stockRun{dbPath, importFolder, tessupOnHandLayout("Stock"), folder.path()};
    stockRun.readSheet = [&](const std::filesystem::path& workbook, const std::string&) {
        read.push_back(platform::pathToUtf8(workbook.filename()));
        // These headings are in the opposite order to the other stock test, so columns are found
        // by name.
        return platform::SheetRows{{"ItemNum", "In_Stock"}, {"22222", "6"}};
    };
    boxes.answer(Answer::Yes);
    EXPECT_TRUE(runOnHandImport(stockRun, port).posted);
    // The reader receives the workbook name in the case it was stored under.
    EXPECT_EQ(read, std::vector<std::string>{"QVINV.XLS"});
    EXPECT_EQ(stock(472), "6/6");
}

TEST_F(Vantry, TheRealWorkbook_PostsItsGoodRows)
{
    placeWorkbook("vantry.xls", folder.path() / "qvxfer.xls");
    boxes.answer(Answer::Yes);
    EXPECT_EQ(runSalesImport(request(), port).outcome, RunOutcome::Posted);
    // The row dated "1/6/2024 9:30:00 AM" posts as 1/6/2024; 12 + 2.5 gives the total of 14.5.
    EXPECT_EQ(tracking(), (std::vector<std::string>{"10 0 471 12 12 1/5/2024 0 0", "10 0 471 2.5 2.5 1/6/2024 0 0"}));
    EXPECT_EQ(warnings(), "Warning: UPC Number 99999 not found - MINTS\r\n"
                          "Warning: Non-numeric qty, line will not be posted  Item: 12345  Qty: lots\r\n"
                          "End of Warnings\r\n");
    EXPECT_EQ(boxes.last().request.text, "Processing complete.  Total line items: 2  Total Qty: 14.5");
}

TEST_F(Tessup, TheRealWorkbook_PostsEachCustomersRows)
{
    placeWorkbook("tessup.xls", folder.path() / "qvsales.xls");
    boxes.answer(Answer::Yes);
    // The sheet name "sales" in lower case finds the sheet; the real tessup.xls has no 99999 row,
    // so the posted lines match the earlier Tessup test.
    EXPECT_EQ(runSalesImport(request("sales"), port).outcome, RunOutcome::Posted);
    EXPECT_EQ(tracking(), (std::vector<std::string>{"10 0 471 4 4 12/12/2026 0 0", "10 0 471 0 0 12/12/2026 0 0",
                                                    "11 0 471 2 2 12/12/2026 0 0"}));
    EXPECT_EQ(boxes.last().request.text, "Sales Processing complete.");
}

}  // namespace

