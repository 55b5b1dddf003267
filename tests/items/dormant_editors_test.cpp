// The item editors that no menu opens: their rules and their screens,
// offscreen on the scripted Messages service.

#include "item_fixture.h"

#include "items/dormant_editors.h"
#include "items/ui/cig_info.h"
#include "items/ui/cig_totals.h"
#include "items/ui/inv_promo.h"
#include "items/ui/inv_qty_disc.h"
#include "items/ui/item_mesg.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/ui/recordset_model.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace itemtests {
namespace {

using platform::Answer;
using platform::ScriptedMessages;

// The fixed clock returns this date, so new specials start on it and a special is judged current
// against it.
const platform::Date kToday = platform::dates::make(2026, 3, 10);

class DormantEditors : public ::testing::Test {
protected:
    // Item 10 starts with promotion code 3, one promotion row and one component row, which the
    // CigInfo tests change or keep.
    void SetUp() override
    {
        data.addItem(10, {{"Description", Value("Cola")}, {"Cig_Promo_Code", Value(3)}});
        data.add("Inventory_Promotion", {{"Item_Number", Value(10)}, {"Promotion", Value("Buy 2")},
                                         {"MSA_Promotion_Code", Value("M1")}});
        data.add("Inventory_Components", {{"Item_Number", Value(10)}, {"Component_Number", Value(20)}});
    }

    ItemData data;
    ScriptedMessages messages;
    // The clock is declared before its scope, so it is built before the scope that refers to it.
    platform::FixedClock clock{platform::DateTime(kToday)};
    platform::ClockScope clockScope{clock};
};

TEST_F(DormantEditors, InvPromoKeepsOneSpecialAndAsksBeforeDeletingACurrentOne)
{
    items::ui::InvPromo screen(10, "Cola");
    EXPECT_EQ(screen.windowTitle(), "Promotional Pricing for: Cola");
    EXPECT_TRUE(screen.cmdAdd->isEnabled());
    EXPECT_FALSE(screen.cmdDelete->isEnabled());

    // The new special starts on today's date, and Add is disabled while the item has one.
    screen.cmdAdd->click();
    EXPECT_EQ(data.count("Inventory_Specials", 10), 1);
    EXPECT_EQ(screen.grid().value(0, "Start_Date"), Value(kToday));
    EXPECT_FALSE(screen.cmdAdd->isEnabled());
    EXPECT_TRUE(screen.cmdDelete->isEnabled());
    EXPECT_FALSE(items::addItemSpecial(*data.db, 10, kToday));  // at most one
    // The note's way of setting the yes/no cells: 1 and 0.
    auto& grid = screen.grid();
    ASSERT_TRUE(grid.setData(grid.index(0, grid.columnOf("Unlimited")), "1", Qt::EditRole));
    ASSERT_TRUE(grid.setData(grid.index(0, grid.columnOf("Price")), "0.25", Qt::EditRole));
    ASSERT_TRUE(grid.storePendingRow());
    EXPECT_TRUE(data.db->scalar("SELECT Unlimited FROM Inventory_Specials").toBool());
    EXPECT_EQ(grid.data(grid.index(0, grid.columnOf("Unlimited"))).toString(), "Yes");

    // Because the special starts today, the question calls it current; answering No keeps it.
    messages.answer(Answer::No);
    screen.cmdDelete->click();
    EXPECT_EQ(messages.last().request.text,
              "This promotion is still a current promotion.\rAre you sure that you want to delete this promotion?");
    EXPECT_EQ(messages.last().request.title, "Confirm Delete");
    EXPECT_EQ(data.count("Inventory_Specials", 10), 1);

    messages.answer(Answer::Yes);
    screen.cmdDelete->click();
    EXPECT_EQ(data.count("Inventory_Specials", 10), 0);
    EXPECT_TRUE(screen.cmdAdd->isEnabled());
    EXPECT_FALSE(screen.cmdDelete->isEnabled());

    // With the date a day before today, the question drops the "still a current promotion"
    // sentence.
    EXPECT_EQ(items::deleteSpecialQuestion(Value(platform::dates::addDays(kToday, -1)), kToday),
              "Are you sure that you want to delete this promotion?");
}

TEST_F(DormantEditors, InvQtyDiscStoresANewBreakpointUnderTheItemAndResorts)
{
    data.add("Inventory_QtyDiscounts", {{"Item_Number", Value(10)}, {"BreakQty", Value(50)}, {"BreakDiscount", Value(0.1)}});
    // The name is passed with spaces around it; the window title is not checked here.
    items::ui::InvQtyDisc screen(10, " Cola ");
    auto& grid = screen.grid();
    // The stored fraction 0.1 is shown as a percentage with two decimals.
    EXPECT_EQ(grid.data(grid.index(0, 1)).toString(), "10.00%");
    EXPECT_FALSE(screen.cmdDelete->isEnabled());

    // Row 1 is the empty new row, and the text "5%" is stored as 0.05 under item 10.
    ASSERT_TRUE(grid.setData(grid.index(1, 0), "10", Qt::EditRole));
    ASSERT_TRUE(grid.setData(grid.index(1, 1), "5%", Qt::EditRole));
    ASSERT_TRUE(grid.storePendingRow());
    EXPECT_EQ(data.db->scalar("SELECT BreakDiscount FROM Inventory_QtyDiscounts WHERE BreakQty = 10 AND "
                              "Item_Number = 10")
                  .toDouble(),
              0.05);
    // Sorting orders the rows by BreakQty ascending, putting the new 10 above the 50.
    screen.cmdSort->click();
    EXPECT_EQ(grid.value(0, "BreakQty").toDouble(), 10);
    EXPECT_EQ(grid.value(1, "BreakQty").toDouble(), 50);

    // Delete is enabled only while a row is selected.
    grid.selectRow(1);
    EXPECT_TRUE(screen.cmdDelete->isEnabled());
    messages.answer(Answer::Yes);
    screen.cmdDelete->click();
    EXPECT_EQ(messages.last().request.text, items::kDeleteBreakpointsQuestion);
    EXPECT_EQ(data.count("Inventory_QtyDiscounts", 10), 1);
    EXPECT_FALSE(screen.cmdDelete->isEnabled());
}

TEST_F(DormantEditors, ItemMesgStoresTheMessageWhenItCloses)
{
    items::ui::ItemMesg screen(10);
    EXPECT_EQ(screen.Label1->text(), "Enter an Item Message for: Cola");
    screen.Text1->setText("ALT-77");
    screen.cmdOK->click();
    EXPECT_EQ(data.field(10, "Item_Message"), Value("ALT-77"));
}

// The grid edits the existing codes but allows no new rows, and OK stores the change.
TEST_F(DormantEditors, CigTotalsEditsTheCodeTableInPlace)
{
    data.add("CigTotals", {{"Cig_Number", Value(1)}, {"Cig_Description", Value("Premium")}});
    items::ui::CigTotals screen;
    EXPECT_FALSE(screen.grid().allowAddNew());
    ASSERT_TRUE(screen.grid().setData(screen.grid().index(0, 1), "Discount", Qt::EditRole));
    screen.cmdOK->click();
    EXPECT_EQ(data.db->scalar("SELECT Cig_Description FROM CigTotals"), Value("Discount"));
}

TEST_F(DormantEditors, CigInfoChangesNothingUntilACodeIsChosen)
{
    items::ui::CigInfo screen(10, "Cola");
    EXPECT_EQ(screen.windowTitle(), "Promotional Item Information Cola");
    EXPECT_FALSE(screen.txtPromoDesc->isEnabled());
    screen.cmdOK->click();  // nothing chosen: the promotion and its components stay
    EXPECT_EQ(data.count("Inventory_Promotion", 10), 1);
    EXPECT_EQ(data.count("Inventory_Components", 10), 1);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(DormantEditors, CigInfoChecksAndStoresTheChosenCode)
{
    // The cases run in order on the same data, and each builds on the last. Case four stores code
    // 1 and removes the component. Case five, code 0, removes the promotion, leaving the item's
    // code at 0 at the end.
    const struct {
        int entry;            // of cboPromoCode
        const char* desc;
        const char* mfr;
        const char* message;  // refused with it; nullptr: stored
        int promotions;
        int components;
    } cases[] = {
        {1, "", "M1", "You must enter a description for this promotion or set the promotion code to '0'.", 1, 1},
        {1, "Buy 3", " ", "You must enter a 'Manufacturer Promotion Code' for this promotion or set the promotion "
                          "code to '0'.", 1, 1},
        {2, "Shipper", "S9", "Don't forget to setup components for this promotion\r\n('Options/Promotion Code 3: Component Setup').", 1, 1},
        {1, "Buy 3", "M3", nullptr, 1, 0},
        {0, "", "", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        messages.clear();
        items::ui::CigInfo screen(10, "Cola");
        screen.cboPromoCode->setCurrentIndex(c.entry);
        // setCurrentIndex alone does not emit activated, which Qt emits only for a user's choice,
        // so the test emits it to run the screen's handler.
        emit screen.cboPromoCode->activated(c.entry);
        screen.txtPromoDesc->setText(c.desc);
        screen.Text2->setText(c.mfr);
        screen.cmdOK->click();
        if (c.message)
            EXPECT_EQ(messages.last().request.text, c.message);
        else
            EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(data.count("Inventory_Promotion", 10), c.promotions);
        EXPECT_EQ(data.count("Inventory_Components", 10), c.components);
    }
    EXPECT_EQ(data.field(10, "Cig_Promo_Code").toInt64(), 0);
}

TEST_F(DormantEditors, CigInfoStoresAllOfItOrNone)
{
    // The trigger makes the update of the promotion fail partway through the store.
    data.db->execScript("CREATE TRIGGER refuse BEFORE UPDATE ON Inventory_Promotion "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_ANY_THROW(items::cigInfoStore(*data.db, 10, {2, "Buy 4", "M4"}));
    // After the failure the item keeps code 3 and its component, so none of the store took effect.
    EXPECT_EQ(data.field(10, "Cig_Promo_Code").toInt64(), 3);
    EXPECT_EQ(data.count("Inventory_Components", 10), 1);
}

}  // namespace
}  // namespace itemtests
