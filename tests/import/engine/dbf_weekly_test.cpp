// weekly.dbf: a table written by the test through the dBASE library, read,
// validated and exported.

#include "import/engine/dbf_weekly.h"

#include "common/user_locale.h"
#include "import/engine/ui/import_dbf.h"
#include "import_fixture.h"
#include "platform/error.h"
#include "shell/globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>
#include <shapefil.h>

#include <algorithm>

namespace {

using namespace importengine;
using namespace importtest;

// All values are text, so a test can give a bad or empty number. An empty string becomes a NULL
// field in the table.
struct Weekly {
    std::string number, date, customer, stockCode, quantity, price, onHand;
};

// A number in a numeric field as dBASE holds it: with the field's decimals,
// right-aligned in its width. Written as text, so that the table holds a
// decimal point whatever the process's locale; the library's own number
// writing follows the C library's locale.
void writeNumber(DBFHandle h, int record, int field, const std::string& text)
{
    // The buffer has room for the library's field-name length plus a terminator; only width and
    // decimals are used.
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(h, field, name, &width, &decimals);
    const auto v = platform::numbers::parse(text);
    ASSERT_TRUE(v) << text;
    // The value is formatted with the field's decimals, then padded on the left to the field
    // width. With QUANTITY at width 10 and 2 decimals, "2" becomes "2.00" after six spaces.
    std::string digits = platform::numbers::toFixed(*v, decimals);
    // A value whose digits exceed the field width fails the test instead of being truncated.
    ASSERT_LE(digits.size(), static_cast<std::size_t>(width)) << text;
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    ASSERT_TRUE(DBFWriteAttributeDirectly(h, record, field, digits.data())) << text;
}

void writeWeekly(const std::filesystem::path& file, const std::vector<Weekly>& rows)
{
    // Fields are added in the same order as Weekly's members, which the write loop relies on by
    // counting f from 0.
    DBFHandle h = DBFCreate(platform::pathToUtf8(file).c_str());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "NUMBER", FTInteger, 8, 0);
    // TRANSDATE is added with the native 'D' type and width 8 through the native call, rather than
    // as one of the typed fields.
    DBFAddNativeFieldType(h, "TRANSDATE", 'D', 8, 0);
    DBFAddField(h, "CUSTNUM", FTString, 8, 0);
    DBFAddField(h, "STOCKCODE", FTString, 14, 0);
    DBFAddField(h, "QUANTITY", FTDouble, 10, 2);
    DBFAddField(h, "PRICE", FTDouble, 10, 2);
    DBFAddField(h, "ONHAND", FTDouble, 10, 2);
    DBFAddField(h, "OTHER", FTString, 4, 0);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Weekly& w = rows[static_cast<std::size_t>(r)];
        int f = 0;
        for (const std::string* v : {&w.number, &w.date, &w.customer, &w.stockCode, &w.quantity, &w.price, &w.onHand}) {
            // Each field's native type chooses the writer: 'N' and 'F' go through writeNumber, and
            // everything else, including the date, is written as a string first.
            const char type = DBFGetNativeFieldType(h, f);
            if (v->empty())
                DBFWriteNULLAttribute(h, r, f);
            else if (type == 'N' || type == 'F')
                writeNumber(h, r, f, *v);
            else
                DBFWriteStringAttribute(h, r, f, v->c_str());
            ++f;
        }
        // After the seven Weekly fields f is 7, the OTHER column, which always gets "x".
        DBFWriteStringAttribute(h, r, f, "x");
    }
    // A date field takes its eight digits as they are, once the record exists.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        std::string digits = rows[static_cast<std::size_t>(r)].date;
        // Field 1 is TRANSDATE; its digits overwrite whatever the string write left there.
        DBFWriteAttributeDirectly(h, r, 1, digits.data());
    }
    // Closing the handle writes the header and records out, so readDbf sees a complete file.
    DBFClose(h);
}

class DbfWeekly : public ImportFixture, public ::testing::Test {
protected:
    // Every test starts with customer 10 and three items stocked at 9/9. Setting each UPC to item
    // × 1000 makes stock code "471000" name item 471.
    DbfWeekly()
    {
        customer(10);
        item(471, "GUM", 9, 9);
        item(472, "MINTS", 9, 9);
        item(473, "TAPE", 9, 9);
        db->exec("UPDATE Inventory SET Upc_Number = Item_Number * 1000");
    }
    // Writes weekly.dbf in the fixture folder and reads it back, so each test goes through the
    // same reader as the application.
    platform::DbfTable table(const std::vector<Weekly>& rows)
    {
        writeWeekly(folder.path() / "weekly.dbf", rows);
        return platform::readDbf(folder.path() / "weekly.dbf");
    }
};

TEST_F(DbfWeekly, ValidationListsEveryFailedCheck_AndWritesNothing)
{
    const auto t = table({{"1", "20240105", "10", "471000", "2", "1.5", "40"},
                          {"2", "20240105", "99", "ABC", "1", "1", "1"},
                          {"3", "20240105", "", "471000", "1", "1", "1"},
                          {"4", "20240105", "10", "999", "1", "1", "1"}});
    // Validation only reads: four lines give four warnings in three entries, because row 2 fails
    // both stock code and customer and its two messages share one entry.
    const WeeklyCheck check = validateWeekly(*db, t);
    EXPECT_EQ(check.lines, 4);
    EXPECT_EQ(check.warnings, 4);
    // An empty customer gives an entry whose first part is blank.
    EXPECT_EQ(check.entries, (std::vector<std::string>{"ABC : Non-numeric Stock Code 99 : Customer Not Found",
                                                       "  : Customer Not Found", "999 : Item Not Found "}));
    EXPECT_EQ(validationText(check), "Validation complete. Total line items: 4 Total Warnings: 4");
    EXPECT_EQ(count("Item_Tracking"), 0);
    EXPECT_EQ(stock(471), "9/9");
}

// Both 471 rows post with their NUMBER and price. On-hand takes the last row's value (35, not 40).
// Item 472's only row names customer 77 and is skipped, and items without a posted row are set to
// 0/0.
TEST_F(DbfWeekly, ExportPostsTheGoodLines_TheLastOnHandHolds_OthersAreZero)
{
    const auto t = table({{"1", "20240105", "10", "471000", "2", "1.5", "40"},
                          {"2", "20240106", "10", "471000", "3", "1.5", "35"},
                          {"3", "20240106", "77", "472000", "1", "1", "12"}});
    const WeeklyExport withPrice = exportWeekly(*db, t, true, {});
    EXPECT_EQ(tracking(), (std::vector<std::string>{"10 0 471 2 2 1/5/2024 1 1.5", "10 0 471 3 3 1/6/2024 2 1.5"}));
    EXPECT_EQ(stock(471), "35/35");
    EXPECT_EQ(stock(472), "0/0");  // its only line failed the customer check
    EXPECT_EQ(stock(473), "0/0");
    EXPECT_EQ(exportText(withPrice), "Export complete. Total Warnings: 1\r\n\r\nLine Items: 2\r\nQuantity Shipped: 5");

    db->exec("UPDATE Inventory SET Inventory_Onhand = 1, Inventory_Quarterly = 1");
    std::vector<std::int64_t> asked;
    // The callback receives the count already posted and the table's line count (2 and 2).
    // Returning false declines, and the test checks no write transaction is open while it decides.
    const auto no = [&](std::int64_t already, std::int64_t lines) {
        asked = {already, lines};
        EXPECT_FALSE(db->inTransaction()) << "the question waits with no write transaction open";
        return false;
    };
    EXPECT_TRUE(exportWeekly(*db, t, true, no).cancelled);  // the same table again: asked, nothing changes
    EXPECT_EQ(asked, (std::vector<std::int64_t>{2, 2}));
    EXPECT_EQ(count("Item_Tracking"), 2);
    EXPECT_EQ(stock(471), "1/1");

    db->exec("DELETE FROM Item_Tracking");
    // With price off the rows post 0 as their price; the declining callback is not asked here
    // because the earlier rows were deleted.
    exportWeekly(*db, t, false, no);
    EXPECT_EQ(tracking().front(), "10 0 471 2 2 1/5/2024 1 0");
}

TEST_F(DbfWeekly, ABadNumberInAGoodLineStopsTheExportBeforeAnythingChanges)
{
    // Row 2 is valid by customer and item but has an empty ONHAND. The export throws before
    // writing, so even row 1 is not posted and 471 stays 9/9.
    const auto t = table({{"1", "20240105", "10", "471000", "2", "1.5", "40"},
                          {"2", "20240105", "10", "472000", "2", "1.5", ""}});
    EXPECT_THROW(exportWeekly(*db, t, true, {}), platform::Error);
    EXPECT_EQ(count("Item_Tracking"), 0);
    EXPECT_EQ(stock(471), "9/9");
}

TEST_F(DbfWeekly, AMissingOrDamagedTableIsReportedClearly)
{
    try {
        platform::readDbf(folder.path() / "weekly.dbf");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::err::FileNotFound);
    }
    // Bytes that are no table are reported as a wrong version, distinct from a missing file.
    testsupport::writeBytes(folder.path() / "weekly.dbf", "this is no table");
    try {
        platform::readDbf(folder.path() / "weekly.dbf");
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::err::WrongSpreadsheetVersion);
    }
    EXPECT_EQ(weeklyNotFoundText(folder.path()), "Import File Not Found: " + platform::pathToUtf8(folder.path() / "weekly.dbf"));
}

TEST_F(DbfWeekly, TextFieldsAreReadInTheFilesCodePage)
{
    // "JALAPEÑO" as the distributor's system writes it: one byte for the Ñ.
    const auto t = table({{"1", "20240105", "10", "JALAPE\xD1O", "2", "1.5", "40"}});
    // column returns an optional index, so a missing column is caught before records are read by
    // position.
    const auto stockCode = t.column("STOCKCODE");
    ASSERT_TRUE(stockCode);
    EXPECT_EQ(t.records.at(0).at(*stockCode), "JALAPE\u00D1O");
    EXPECT_EQ(validateWeekly(*db, t).entries,
              std::vector<std::string>{"JALAPE\u00D1O : Non-numeric Stock Code "});
}

// The header's record count (bytes 4 to 7) must fit the file: a count past
// its end is refused before any record is read.
TEST_F(DbfWeekly, AHeaderThatClaimsMoreRecordsThanTheFileHoldsIsRefused)
{
    table({{"1", "20240105", "10", "471000", "2", "1.5", "40"}, {"2", "20240105", "10", "471000", "1", "1", "1"}});
    const std::string written = testsupport::readBytes(folder.path() / "weekly.dbf");
    // Each case writes a little-endian record count into bytes 4 to 7 of a two-record file. Only
    // counts of two or fewer are read.
    const struct {
        std::string count;  // little-endian
        bool read;
    } cases[] = {
        {std::string("\x02\x00\x00\x00", 4), true},
        {std::string("\x01\x00\x00\x00", 4), true},  // fewer records than the file holds
        {std::string("\x03\x00\x00\x00", 4), false},
        {std::string("\xff\xff\xff\x7f", 4), false},
        {std::string("\x00\x00\x00\x80", 4), false},
        {std::string("\xff\xff\xff\xff", 4), false},
    };
    for (const auto& c : cases) {
        // Traces by the count's first byte, which equals the expected record count in the two
        // cases that read.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.count[0])));
        std::string bytes = written;
        bytes.replace(4, 4, c.count);
        testsupport::writeBytes(folder.path() / "weekly.dbf", bytes);
        try {
            const auto t = platform::readDbf(folder.path() / "weekly.dbf");
            EXPECT_TRUE(c.read);
            // A count of 1 yields one record although two are in the file, so the header count,
            // not the file size, decides.
            EXPECT_EQ(t.records.size(), static_cast<std::size_t>(static_cast<unsigned char>(c.count[0])));
        } catch (const platform::Error& e) {
            EXPECT_FALSE(c.read);
            EXPECT_EQ(e.number(), platform::err::WrongSpreadsheetVersion);
            // The refusal gives the wrong-version code but a message naming the record-count
            // problem.
            EXPECT_NE(std::string(e.what()).find("names more records than the file holds"), std::string::npos);
        }
    }
}

TEST_F(DbfWeekly, TheScreenValidatesThenExports_AndWithoutTheTableOnlyExitWorks)
{
    // The screen finds its table and database through these globals, so they are set before it is
    // built.
    shell::globals().dataPath = folder.path();
    shell::globals().mainDbPath = dbPath;
    {
        // Without weekly.dbf the screen reports the missing file at construction and disables both
        // Validate and Export, leaving only Exit.
        importengine::ui::importDbf screen;
        EXPECT_EQ(boxes.last().request.text, weeklyNotFoundText(folder.path()));
        EXPECT_EQ(boxes.last().request.title, "File Not Found");
        EXPECT_FALSE(screen.Command1->isEnabled());
        EXPECT_FALSE(screen.Command2->isEnabled());
    }
    table({{"1", "20240105", "10", "471000", "2", "1.5", "40"}, {"2", "20240105", "99", "471000", "1", "1", "1"}});
    importengine::ui::importDbf screen;
    // Export stays disabled until a validation has run, even with the table present.
    EXPECT_FALSE(screen.Command2->isEnabled());
    screen.Command1->click();
    EXPECT_EQ(boxes.last().request.title, "Data Validation");
    EXPECT_EQ(screen.List1->count(), 1);
    EXPECT_EQ(screen.List1->item(0)->text().toStdString(), " 99 : Customer Not Found");
    EXPECT_EQ(count("Item_Tracking"), 0);

    // Unchecking Check1 posts a price of 0, as the "1 0" ending of the row shows.
    screen.Check1->setChecked(false);
    screen.Command2->click();
    EXPECT_EQ(boxes.last().request.title, "Data Export");
    EXPECT_EQ(tracking(), std::vector<std::string>{"10 0 471 2 2 1/5/2024 1 0"});
    EXPECT_EQ(stock(471), "40/40");

    screen.Command2->click();  // again: No is the default answer
    // The question is second to last; the last box is the cancellation that follows the default
    // No.
    EXPECT_EQ(boxes.shown()[boxes.shown().size() - 2].request.title, "Already Imported");
    EXPECT_EQ(boxes.last().request.text, "Data was not processed.");
    EXPECT_EQ(count("Item_Tracking"), 1);
}

// Boxes that let the window lay itself out while they are up, as a box's
// own event loop does, and note the window's height.
class LayingOutBoxes : public platform::ScriptedMessages {
public:
    explicit LayingOutBoxes(QWidget& window) : window_(window) {}
    int highest = 0;

protected:
    // Processing pending events here lets the window resize for the status line while a box is up,
    // and the tallest height seen is kept.
    platform::Answer present(const platform::MessageRequest& request) override
    {
        QApplication::processEvents();
        highest = std::max(highest, window_.height());
        return ScriptedMessages::present(request);
    }

private:
    QWidget& window_;
};

// The export shows its status line while it runs, the window growing for it;
// once the export is over, done or declined, the window is back at its
// height before it.
TEST_F(DbfWeekly, AfterTheExportTheWindowIsBackAtItsHeightBeforeIt)
{
    shell::globals().dataPath = folder.path();
    shell::globals().mainDbPath = dbPath;
    table({{"1", "20240105", "10", "471000", "2", "1.5", "40"}});
    importengine::ui::importDbf screen;
    screen.show();
    QApplication::processEvents();
    screen.Command1->click();
    QApplication::processEvents();
    // The baseline height is taken after validation and its events, so only the export's status
    // line can change it.
    const int before = screen.height();
    LayingOutBoxes boxesUp(screen);
    for (const char* ending : {"Data Export", "Operation Cancelled"}) {  // the second is declined
        boxesUp.highest = 0;
        screen.Command2->click();
        // The status line sits in the validation frame: its layout first,
        // then the window's.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(boxesUp.last().request.title, ending);
        // The window must have grown while a box was up, or the check for returning to the old
        // height proves nothing.
        EXPECT_GT(boxesUp.highest, before) << ending;
        EXPECT_TRUE(screen.Label1->isHidden());
        EXPECT_EQ(screen.height(), before) << ending;
    }
}

// The table's numbers are read alike under every user's locale (German and
// Turkish write a decimal comma): written and read under it, the table holds
// and the export posts the numbers it holds under C.
TEST_F(DbfWeekly, TheTablesNumbersAreReadAlikeUnderEveryUsersLocale)
{
    // Written in C, quantity reads back as "2.50" because the field keeps two decimals, and the
    // OTHER column adds "x".
    const std::vector<Weekly> rows{{"1", "20240105", "10", "471000", "2.5", "1234.75", "40.25"}};
    const auto inC = table(rows).records;
    EXPECT_EQ(inC, (std::vector<std::vector<std::string>>{
                       {"1", "20240105", "10", "471000", "2.50", "1234.75", "40.25", "x"}}));
    for (const char* locale : testsupport::kUserLocales) {
        SCOPED_TRACE(locale);
        db->exec("DELETE FROM Item_Tracking");
        // The locale is set for this loop pass and restored when user goes out of scope.
        const testsupport::UserLocale user(locale);
        // Writing and reading both happen under the user's locale, and the records must still
        // equal those read under C.
        const auto t = table(rows);
        EXPECT_EQ(t.records, inC);
        EXPECT_EQ(exportText(exportWeekly(*db, t, true, {})),
                  "Export complete. Total Warnings: 0\r\n\r\nLine Items: 1\r\nQuantity Shipped: 2.5");
        EXPECT_EQ(tracking(), std::vector<std::string>{"10 0 471 2.5 2.5 1/5/2024 1 1234.75"});
        EXPECT_EQ(stock(471), "40.25/40.25");
    }
}

TEST_F(DbfWeekly, TheScreenFindsTheTableWhateverTheCaseOfItsName)
{
    shell::globals().dataPath = folder.path();
    shell::globals().mainDbPath = dbPath;
    // The table is written with an upper-case name, yet the screen opens without a not-found box
    // and enables validation.
    writeWeekly(folder.path() / "WEEKLY.DBF", {{"1", "20240105", "10", "471000", "2", "1.5", "40"}});
    importengine::ui::importDbf screen;
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_TRUE(screen.Command1->isEnabled());
    screen.Command1->click();
    EXPECT_EQ(boxes.last().request.text, "Validation complete. Total line items: 1 Total Warnings: 0");
}

}  // namespace
