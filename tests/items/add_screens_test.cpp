// The catalogue add screens on screen: a scanned UPC added, found by a scan
// of it, and refused the second time, and a grid run that numbers its rows
// automatically.

#include "sku_fixture.h"

#include "common/layout_faults_qt.h"
#include "items/ui/add_item.h"
#include "items/ui/add_item_grid.h"
#include "platform/messages.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using platform::Answer;

TEST(AddScreens, AScanIsAddedAndTheSameUpcIsFoundTheNextTime)
{
    SkuData data({{{"UPC_Number", Value(1234567890.0)}, {"description", Value("Cola")}, {"pack", Value(6)}}});
    data.db->exec("UPDATE Settings SET CustAdd_RangeEnd = 500");
    platform::ScriptedMessages messages;
    items::ui::addItem screen;
    screen.Text1->setText("712345678905");
    screen.Command3->click();
    EXPECT_EQ(screen.Text2->text(), "Cola");
    EXPECT_EQ(screen.Text3->text(), "6");
    screen.Command2->click();
    EXPECT_EQ(screen.lastAdded, 501);
    EXPECT_TRUE(screen.Text1->isEnabled()) << "back to the UPC";
    // Stored in the catalogue's form, which has lost the number system 7:
    // the code scanned is recorded with the item, and a scan of it (order
    // entry, stock, lookups) finds the item.
    EXPECT_EQ(data.field(501, "Upc_Number").toDouble(), 1234567890.0);
    EXPECT_EQ(data.db->scalar("SELECT UPC_Number FROM Inventory_UPC WHERE Item_Number = 501").toDouble(),
              712345678905.0);
    EXPECT_EQ(items::scannedItemRowid(*data.db, 712345678905.0),
              data.db->scalar("SELECT rowid FROM Inventory WHERE Item_Number = 501").toInt64());

    screen.Text1->setText("712345678905");
    screen.Command3->click();
    EXPECT_EQ(messages.last().request.text, "Item found: Cola");
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Inventory").toInt32(), 1);
}

// The item data shows while an item is entered, the window growing for it;
// once the item is added or the entry reset, the window is back at its
// height before the scan.
TEST(AddScreens, AfterAnAddOrAResetTheWindowIsBackAtItsHeightBeforeTheScan)
{
    SkuData data({{{"UPC_Number", Value(1234567890.0)}, {"description", Value("Cola")}, {"pack", Value(6)}}});
    data.db->exec("UPDATE Settings SET CustAdd_RangeEnd = 500");
    platform::ScriptedMessages messages;
    items::ui::addItem screen;
    screen.show();
    QApplication::processEvents();
    const int before = screen.height();
    for (QPushButton* end : {screen.Command4, screen.Command2}) {
        screen.Text1->setText("712345678905");
        screen.Command3->click();
        QApplication::processEvents();
        EXPECT_TRUE(screen.itemData->isVisible());
        EXPECT_GT(screen.height(), before);

        end->click();
        QApplication::processEvents();
        EXPECT_TRUE(screen.itemData->isHidden());
        EXPECT_EQ(screen.height(), before) << end->objectName().toStdString();
        const auto faults = testsupport::layoutFaults(&screen);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
    EXPECT_EQ(screen.lastAdded, 501);
}

TEST(AddScreens, TheGridAddsTheSelectedRowsUnderTheNextFreeNumbers)
{
    SkuData data({{{"UPC_Number", Value(1.0)}, {"description", Value("B gum")}, {"item_number", Value(7)}},
                  {{"UPC_Number", Value(2.0)}, {"description", Value("A mint")}, {"item_number", Value(8)}},
                  {{"UPC_Number", Value(3.0)}, {"description", Value("C cola")}}});
    data.addItem(1);
    platform::ScriptedMessages messages;
    items::ui::addItemGrid screen;
    screen.Command2->click();
    EXPECT_EQ(messages.last().request.text, "No Items Have Been Selected");
    screen.Option3->click();
    screen.grid().selectRow(2);
    screen.grid().selectRow(0);
    messages.answer(Answer::Yes);
    screen.Command2->click();
    EXPECT_EQ(messages.last().request.text, "Process Complete ... Items Added: 2");
    EXPECT_EQ(data.field(2, "Description").toText(), "C cola") << "in the order selected";
    EXPECT_EQ(data.field(3, "Description").toText(), "A mint");
    EXPECT_TRUE(screen.grid().selectedBookmarks().empty());
}

}  // namespace
}  // namespace itemtests
