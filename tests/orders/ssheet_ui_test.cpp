// The purchase-order screen over a workbook in the data folder: view,
// verify with its legend, add, and the message for a damaged workbook.

#include "orders/ui/ssheet.h"

#include "order_fixture.h"
#include "platform/text_printer.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace ordertests;
using orders::ui::ssheet;

namespace {

// Fixture puts a readable workbook and a file that is no workbook in the data folder, and one
// Inventory item whose vendor number AB-1 is the only one of the workbook's five detail records
// found, as the counts below show.
class SheetScreen : public OrderData {
public:
    SheetScreen()
    {
        std::filesystem::copy_file(std::filesystem::path(WS_ORDER_DATA) / "po1234.xls", folder / "po1234.xls");
        testsupport::writeBytes(folder / "broken.xls", "no workbook here");
        platform::insertRow(*db, "Inventory", {{"Item_Number", 100}, {"Vendor_ItemNumberAlpha", "AB-1"}});
    }
    // Requires exactly one list entry with that exact name; the ASSERT leaves only this helper, so
    // the caller goes on.
    void select(ssheet& s, const char* file)
    {
        const auto found = s.File1->findItems(file, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        s.File1->setCurrentItem(found[0]);
    }
};

TEST(SsheetScreen, ViewVerifyAndAddWorkOnTheSelectedWorkbook)
{
    SheetScreen t;
    ssheet s;
    EXPECT_EQ(s.windowTitle(), "Tulmer Purchase Order Creation");
    // Both files in the data folder are listed.
    ASSERT_EQ(s.File1->count(), 2);

    // Nothing selected: nothing happens.
    s.Command3->click();
    EXPECT_TRUE(t.boxes.shown().empty());

    t.select(s, "po1234.xls");
    // Command3 views the workbook: it reports the detail count and shows its rows in the grid.
    s.Command3->click();
    EXPECT_EQ(t.boxes.last().request.text, "Total detail records: 5");
    EXPECT_FALSE(s.DBGrid1->isHidden());
    EXPECT_EQ(s.DBGrid1->item(0, 0)->text(), "AB-1");

    // Command4 verifies: it hides the grid, enables add and print and the start item box, and
    // fills Text1 with the legend and results.
    s.Command4->click();
    EXPECT_EQ(t.boxes.last().request.text, "Total items not found: 4");
    EXPECT_EQ(t.boxes.last().request.title, "All Done");
    EXPECT_TRUE(s.DBGrid1->isHidden());
    EXPECT_TRUE(s.Command5->isEnabled() && s.Command6->isEnabled() && !s.Text2->isHidden());
    EXPECT_TRUE(s.Text1->toPlainText().startsWith("*** | XR'9"));

    // Captures what is printed, so the fourth printed line can be checked without a printer.
    platform::RecordingTextPrinter printer;
    s.Command6->click();
    ASSERT_EQ(printer.documents.size(), 1u);
    ASSERT_GE(printer.documents[0].lines.size(), 4u);
    EXPECT_EQ(printer.documents[0].lines[3], "*** | UPC-ONLY | Upc Known Vendor Not | 11111111111");

    // A start item that is not numeric is refused naming its field; 5000 adds the four items not
    // found, taking Inventory from 1 row to 5.
    s.Text2->setText("abc");
    s.Command5->click();
    EXPECT_EQ(t.boxes.last().request.text, "Non-numeric entry: Start Item");
    s.Text2->setText("5000");
    s.Command5->click();
    EXPECT_EQ(t.boxes.last().request.text, "Total items added: 4");
    EXPECT_EQ(t.count("Inventory"), 5);

    // View disables the add and print buttons again.
    s.Command3->click();
    EXPECT_FALSE(s.Command5->isEnabled() || s.Command6->isEnabled());
}

TEST(SsheetScreen, ADamagedWorkbookGivesAClearMessage)
{
    SheetScreen t;
    ssheet s;
    t.select(s, "broken.xls");
    s.Command3->click();
    // The title carries the platform's error number for a wrong spreadsheet version.
    EXPECT_EQ(t.boxes.last().request.title, "Error: " + std::to_string(platform::err::WrongSpreadsheetVersion));
    EXPECT_TRUE(s.DBGrid1->isHidden());

    // Create PO without an order on the order entry screen says so.
    t.select(s, "po1234.xls");
    // The fixture starts no order, so Create PO refuses.
    s.Command1->click();
    EXPECT_EQ(t.boxes.last().request.text, "Start or recall an order on the order entry screen first.");
}

}  // namespace
