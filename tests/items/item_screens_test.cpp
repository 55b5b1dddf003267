// The item master's dialogs, each opened through the screen registry from
// the item master as a user opens it, with one change stored and one
// refused.

#include "item_fixture.h"

#include "common/modal_qt.h"
#include "items/ui/comp_pricing.h"
#include "items/ui/inv_inquiry.h"
#include "items/ui/inv_lookup.h"
#include "items/ui/inv_maint.h"
#include "items/ui/item_add.h"
#include "items/ui/item_dialogs.h"
#include "items/ui/promo_code1.h"
#include "items/ui/promo_desc.h"
#include "items/ui/register_screens.h"
#include "platform/messages.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace itemtests {
namespace {

using items::ui::InvMaint;
using platform::Answer;

// Acts on the dialog of type T once it is shown; any other dialog fails the
// test and is closed, so nothing waits.
template <class T>
void whenShown(std::function<void(T&)> act)
{
    testsupport::whenModalShown([act](QWidget* modal) {
        // The callback receives whatever modal opened next as a plain QWidget, and this
        // dynamic_cast is the only check of its type, so a null result means an unexpected dialog.
        auto* dialog = dynamic_cast<T*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "another dialog opened: " << modal->objectName().toStdString();
            modal->close();
            return;
        }
        // act works on the live dialog, so what it clicks and checks is the dialog's own state
        // before it closes.
        act(*dialog);
    });
}

// Sends a press and then a release through sendEvent, which delivers synchronously, so whatever
// the widget does with the key has already happened when key returns and the caller can assert on
// it at once.
void key(QWidget* w, int k)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// Each test builds its own ItemData with three items and a fresh ScriptedMessages; tests read the
// messages the dialogs raised through last() and shown(), and queue answers with answer() before a
// question is asked.
class ItemScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Screens are registered before any InvMaint is built, because menu actions and
        // ScreenRegistry::open look dialogs up by name in this process-wide registry.
        items::ui::registerScreens(shell::ui::ScreenRegistry::instance());
        // Item 1 carries the alternate item text, a 15-digit UPC and the on-hand and quarterly
        // stock that the lookup and inquiry tests search for or show; item 2 has promotion code 2
        // with a matching Inventory_Promotion row; item 3 has only a description.
        data.addItem(1, {{"Description", Value("Apple chew")}, {"Item_Message", Value("O'Brien-1")},
                         {"Upc_Number", Value(123456789012345.0)}, {"Inventory_Onhand", Value(30.0)},
                         {"Inventory_Quarterly", Value(25.0)}});
        data.addItem(2, {{"Description", Value("Berry gum")}, {"Cig_Promo_Code", Value(2)}});
        data.add("Inventory_Promotion", {{"Item_Number", Value(2)}, {"Promotion", Value("Buy two")},
                                         {"MSA_Promotion_Code", Value("0000000000")}});
        data.addItem(3, {{"Description", Value("Cola")}});
    }
    // findChild matches the action's objectName and returns null when nothing matches, so a
    // misspelt name makes the caller's trigger() dereference null.
    QAction* action(InvMaint& screen, const char* name) { return screen.findChild<QAction*>(name); }

    ItemData data;
    platform::ScriptedMessages messages;
};

TEST_F(ItemScreens, TheNumberLookupRefusesWhatItCannotSearchAndMovesTheItemMaster)
{
    InvMaint screen;
    whenShown<items::ui::InvLookupn>([this](items::ui::InvLookupn& d) {
        EXPECT_EQ(d.windowTitle(), "Inventory Lookup");
        EXPECT_EQ(d.Label2->text(), "Item Number");
        // With the item number option selected, text that is not all digits is refused before any
        // search.
        d.Text1->setText("12a");
        d.cmdOK->click();
        EXPECT_EQ(messages.last().request.text, "Invalid Item - Non-numeric Entry");
        // Switching the kind of search relabels the entry field.
        d.optAlt->click();
        EXPECT_EQ(d.Label2->text(), "ALT Item #");
        d.Text1->setText("Nobody's");
        d.cmdOK->click();
        EXPECT_EQ(messages.last().request.title, "Invalid ALT Item #");
        d.Text1->clear();
        d.cmdOK->click();
        // By this point three messages exist: the non-numeric one, the invalid alternate item one
        // and the one raised for the empty entry; the dialog stays open through all of them.
        EXPECT_EQ(messages.shown().size(), 3u) << "an empty entry judges the failed search again";
        EXPECT_TRUE(d.isVisible());
        // This matches item 1's Item_Message, so the search succeeds and the dialog closes itself.
        d.Text1->setText("O'Brien-1");
        d.cmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    // Starting on item 3 means the later check for item 1 proves that the lookup moved the item
    // master.
    screen.showItem(3);
    // The action opens the dialog and returns only after the scripted callback has closed it,
    // which is why currentItem can be checked on the next line.
    action(screen, "mnuFindNum")->trigger();
    EXPECT_EQ(screen.currentItem(), 1);

    // A second registration handles the next dialog; this time the lookup is started through
    // findByNumber rather than through the menu action.
    whenShown<items::ui::InvLookupn>([](items::ui::InvLookupn& d) {
        d.optUPC->click();
        // The UPC is stored as the double 123456789012345.0, and any 15-digit integer is below
        // 2^53, so it is held exactly and can equal the typed digits.
        d.Text1->setText("123456789012345");
        d.cmdOK->click();
    });
    screen.showItem(3);
    screen.findByNumber();
    EXPECT_EQ(screen.currentItem(), 1) << "a 15-digit UPC";
}

TEST_F(ItemScreens, TheDescriptionLookupMovesTheItemMasterAsTheHighlightMoves)
{
    InvMaint screen;
    whenShown<items::ui::InvLookup>([&screen](items::ui::InvLookup& d) {
        // No item was shown, so the item master sits on item 1, and the list opens with that
        // item's row highlighted.
        EXPECT_EQ(d.boundText().toInt32(), 1) << "the item shown is highlighted";
        // The down arrow highlights Berry gum, and the item master follows at once, while the
        // dialog is still open.
        key(d.DBList1, Qt::Key_Down);
        EXPECT_EQ(screen.currentItem(), 2);
        // isVisibleTo judges the label against the dialog rather than the screen; the label shows
        // because item 2 has an Inventory_Promotion row.
        EXPECT_TRUE(d.lblPromo->isVisibleTo(&d));
        EXPECT_EQ(d.lblPromo->text(), "Promo: Buy two");
        // Escape closes the dialog without restoring the item the user started from.
        key(&d, Qt::Key_Escape);
    });
    action(screen, "mnuFindDesc")->trigger();
    EXPECT_EQ(screen.currentItem(), 2) << "Esc leaves it on the last item reached";
}

TEST_F(ItemScreens, ANewItemNumberIsCheckedAndTheItemCreatedAndShown)
{
    // The setting is changed before InvMaint is constructed, so the add dialog opened later works
    // from the zeroed value.
    data.db->exec("UPDATE Settings SET CustAdd_RangeEnd = 0");
    InvMaint screen;
    whenShown<items::ui::ItemAdd>([this](items::ui::ItemAdd& d) {
        // With items 1 to 3 taken, the ten offered numbers begin at 4, and the edit text is left
        // empty.
        EXPECT_EQ(d.cboAddItem->count(), 10);
        EXPECT_EQ(d.cboAddItem->itemText(0), "4");
        EXPECT_EQ(d.cboAddItem->currentText(), "") << "nothing is chosen for the user";
        d.txtNum->setText("x");
        // A count that is not a number becomes 0 when the list is refreshed.
        d.cmdRefresh->click();
        EXPECT_EQ(d.txtNum->text(), "0");
        d.cboAddItem->setEditText("2");
        d.cmdOK->click();
        EXPECT_EQ(messages.last().request.text, "This item number already exists!");
        // Text that is not a plain number is refused under its own title; the final row count
        // shows that it never reached the Inventory table.
        d.cboAddItem->setEditText("1;--");
        d.cmdOK->click();
        EXPECT_EQ(messages.last().request.title, "Invalid Item Number");
        EXPECT_TRUE(d.isVisible());
        // 7 is free, so OK creates the item and closes the dialog.
        d.cboAddItem->setEditText("7");
        d.cmdOK->click();
    });
    action(screen, "mnuAddItem")->trigger();
    EXPECT_EQ(screen.currentItem(), 7);
    EXPECT_EQ(screen.txtDesc->text(), "New Item");
    EXPECT_EQ(data.count("Inventory_History", 7), 1);
    // The four rows are items 1, 2, 3 and 7; neither refused entry added a row.
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Inventory").toInt64(), 4);
}

TEST_F(ItemScreens, ThePromotionDialogRefusesAnEmptyDescriptionAndChangesTheCode)
{
    // Item 3 starts on code 3 with a description and one component row, so moving it to another
    // code has to drop that component.
    data.setItem(3, {{"Cig_Promo_Code", Value(3)}});
    data.add("Inventory_Promotion", {{"Item_Number", Value(3)}, {"Promotion", Value("Mixed")},
                                     {"MSA_Promotion_Code", Value("0000000000")}});
    data.add("Inventory_Components", {{"Item_Number", Value(3)}, {"Component_Number", Value(1)}});
    InvMaint screen;
    screen.showItem(3);
    whenShown<items::ui::PromoDesc>([this](items::ui::PromoDesc& d) {
        // In these tests the combo index is one below the code: code 3 sits at index 2 here, and
        // code 2 at index 1 in the next test.
        EXPECT_EQ(d.cboPromoCode->currentIndex(), 2);
        EXPECT_EQ(d.Text1->text(), "Mixed");
        d.cboPromoCode->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test emits it to run the dialog's change handler.
        emit d.cboPromoCode->activated(1);
        // Blanks alone count as an empty description and are refused; the later " Twin " is stored
        // trimmed.
        d.Text1->setText("   ");
        d.cmdOK->click();
        EXPECT_EQ(messages.last().request.title, "Invalid Promotion Description");
        EXPECT_EQ(data.count("Inventory_Components", 3), 1) << "nothing written before the checks pass";
        d.Text1->setText(" Twin ");
        d.cmdOK->click();
    });
    // The dialog runs modally inside this call; the component row is removed during OK, before the
    // item itself is saved.
    screen.promotionInformation();
    EXPECT_EQ(data.count("Inventory_Components", 3), 0);
    // The item master shows the new code on screen at once, but Cig_Promo_Code in the table
    // changes only when mainMenu saves.
    EXPECT_EQ(screen.Text3->text(), "2");
    EXPECT_EQ(screen.txtPromoDesc->text(), "Twin");
    screen.mainMenu();
    EXPECT_EQ(data.field(3, "Cig_Promo_Code").toInt32(), 2);
    EXPECT_EQ(data.db->scalar("SELECT Promotion FROM Inventory_Promotion WHERE Item_Number = 3").toText(), "Twin");
}

TEST_F(ItemScreens, CancelInThePromotionDialogChangesNothing)
{
    InvMaint screen;
    screen.showItem(2);
    whenShown<items::ui::PromoDesc>([](items::ui::PromoDesc& d) {
        EXPECT_EQ(d.cboPromoCode->currentIndex(), 1);
        d.cboPromoCode->setCurrentIndex(0);
        // Moving to index 0 clears the description box, and Cancel then discards both that change
        // and the code change.
        emit d.cboPromoCode->activated(0);
        EXPECT_EQ(d.Text1->text(), "");
        d.cmdCancel->click();
    });
    screen.promotionInformation();
    // The screen and the table both keep code 2, and item 2 keeps its single promotion row.
    EXPECT_EQ(screen.Text3->text(), "2");
    screen.mainMenu();
    EXPECT_EQ(data.count("Inventory_Promotion", 2), 1);
    EXPECT_EQ(data.field(2, "Cig_Promo_Code").toInt32(), 2);
}

TEST_F(ItemScreens, CodeThreeLeadsToTheComponentsWhichAreAddedOnceAndDeletedOnYes)
{
    // Item 3 already has component 1 with zero quantity, which the later add must not duplicate.
    data.add("Inventory_Components", {{"Item_Number", Value(3)}, {"Component_Number", Value(1)},
                                      {"Quantity", Value(0.0)}});
    InvMaint screen;
    screen.showItem(3);
    whenShown<items::ui::PromoDesc>([this](items::ui::PromoDesc& d) {
        // Item 3 has no promotion code, so the description box starts disabled.
        EXPECT_FALSE(d.Text1->isEnabled()) << "code 0";
        d.cboPromoCode->setCurrentIndex(2);
        emit d.cboPromoCode->activated(2);
        EXPECT_TRUE(d.Check1->isChecked());
        d.Text1->setText("Shipper");
        d.Text2->setText("0000000000");
        // This is registered before OK is clicked, because OK shows a Reminder message and then
        // opens component pricing modally from inside this callback.
        whenShown<items::ui::CompPricing>([this](items::ui::CompPricing& c) {
            EXPECT_EQ(messages.last().request.title, "Reminder");
            EXPECT_EQ(c.windowTitle(), "Component Pricing for: Cola");
            auto& inv = c.InvData();
            // The two rows are items 1 and 2: the item being priced is left out of its own
            // candidate list.
            ASSERT_EQ(inv.rowCount(), 2) << "every item but this one";
            inv.selectRow(0);
            inv.selectRow(1);
            EXPECT_TRUE(c.cmdAddItems->isEnabled());
            c.cmdAddItems->click();
            EXPECT_TRUE(inv.selectedBookmarks().empty());
            // Adding clears the selection and disables the button until rows are picked again.
            EXPECT_FALSE(c.cmdAddItems->isEnabled());
            EXPECT_EQ(c.CompData().rowCount(), 2) << "item 1 was there already";

            c.CompData().selectRow(0);
            // Delete asks first: the scripted No keeps the row, and the Yes that follows removes
            // it and leaves nothing selected.
            messages.answer(Answer::No);
            c.cmdDelete->click();
            EXPECT_EQ(c.CompData().rowCount(), 2);
            messages.answer(Answer::Yes);
            c.cmdDelete->click();
            EXPECT_EQ(c.CompData().rowCount(), 1);
            EXPECT_FALSE(c.cmdDelete->isEnabled());

            // Column 2 holds the quantity; with the only remaining row at 0 the total is zero,
            // which Exit reports.
            c.CompData().setData(c.CompData().index(0, 2), "0");
            c.cmdExit->click();
            EXPECT_EQ(messages.last().request.text, "Total component quantity = zero.");
        });
        d.cmdOK->click();
    });
    screen.promotionInformation();
    // One component row remains, with quantity 0, while the code change waits for mainMenu to save
    // it.
    EXPECT_EQ(data.count("Inventory_Components", 3), 1);
    EXPECT_EQ(data.db->scalar("SELECT Quantity FROM Inventory_Components WHERE Item_Number = 3").toDouble(), 0.0);
    screen.mainMenu();
    EXPECT_EQ(data.field(3, "Cig_Promo_Code").toInt32(), 3);
}

TEST_F(ItemScreens, TheOpenStockPromotionSetupAddsAndRefusesADuplicate)
{
    // Item number 5 already has an open promotion, so entering 5 again has to be refused.
    data.add("Inventory_OpenPromo", {{"Item_Number", Value(5)}, {"OpenPromotion", Value("Spring")}});
    InvMaint screen;
    whenShown<items::ui::PromoCode1>([this](items::ui::PromoCode1& d) {
        d.Text1->setText("5");
        d.Text2->setText("Summer");
        d.cmdOK->click();
        EXPECT_EQ(messages.last().request.title, "Duplicate Number");
        // The refusal empties only the number box and keeps the description for another try.
        EXPECT_EQ(d.Text1->text(), "");
        EXPECT_EQ(d.Text2->text(), "Summer");
        d.Text1->setText("6");
        d.cmdOK->click();
        // The grid now holds the existing row and the new one, and the description box is cleared
        // for the next entry.
        EXPECT_EQ(d.Data1().rowCount(), 2);
        EXPECT_EQ(d.Text2->text(), "");
        d.Command1->click();
    });
    action(screen, "mnuOpenPromo")->trigger();
    EXPECT_EQ(data.db->scalar("SELECT OpenPromotion FROM Inventory_OpenPromo WHERE Item_Number = 6").toText(),
              "Summer");
}

TEST_F(ItemScreens, TheClassGridEditsDescriptionsAndRefusesATakenNumber)
{
    InvMaint screen;
    whenShown<items::ui::ClassGrid>([this](items::ui::ClassGrid& d) {
        EXPECT_EQ(d.windowTitle(), "Item Classes");
        auto& m = d.Data1();
        // The grid allows edits to existing rows but offers no new row.
        EXPECT_FALSE(m.allowAddNew());
        m.setData(m.index(0, 1), "Cigarettes");
        // Renumbering row 1 to class 1, which row 0 already uses, is refused when the row is
        // stored, and the error number appears in the message title.
        m.setData(m.index(1, 0), "1");
        EXPECT_FALSE(m.storePendingRow());
        EXPECT_EQ(messages.last().request.title, "Error: 3022");
        d.cmdOK->click();
    });
    shell::ui::ScreenRegistry::instance().open("PriceClass", &screen);
    // The description edit on row 0 is kept and class 2 still exists, so the refused renumbering
    // was never written.
    EXPECT_EQ(data.db->scalar("SELECT Class_Desc FROM Price_Classes WHERE Price_Class = 1").toText(), "Cigarettes");
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Price_Classes WHERE Price_Class = 2").toInt64(), 1);
}

TEST_F(ItemScreens, TheAlternateDescriptionAndTheCategoryPickerWriteBackToTheItem)
{
    InvMaint screen;
    whenShown<items::ui::AltDesc>([](items::ui::AltDesc& d) {
        // The dialog shows the current item's description, item 1's, and OK writes the new text to
        // that item's AltDesc field.
        EXPECT_EQ(d.lblDesc->text(), "Apple chew");
        d.Text1->setText("Apple chew 2oz");
        d.cmdOK->click();
    });
    action(screen, "mnuAltDesc")->trigger();
    EXPECT_EQ(data.field(1, "AltDesc").toText(), "Apple chew 2oz");

    // No list file: the picker says so and returns nothing.
    whenShown<items::ui::msaCatLookup>([](items::ui::msaCatLookup& d) {
        // With no list file, the picker reports File Not Found and opens with OK disabled.
        EXPECT_FALSE(d.cmdOK->isEnabled());
        d.cmdCancel->click();
    });
    screen.msaCategoryLookup();
    EXPECT_EQ(messages.last().request.title, "File Not Found");

    // Each line of the list holds a code followed by its name; choosing the second row takes that
    // row's code.
    testsupport::writeBytes(data.folder / "zr_categories.txt", "005600 Cigarettes\r\n001200 Candy\r\n");
    whenShown<items::ui::msaCatLookup>([](items::ui::msaCatLookup& d) {
        d.List1->setCurrentRow(1);
        d.cmdOK->click();
    });
    screen.msaCategoryLookup();
    screen.mainMenu();
    // The picked code reaches the table only after mainMenu saves.
    EXPECT_EQ(data.field(1, "MSA_Category_Code").toText(), "001200");
}

TEST_F(ItemScreens, TheInquiryOpensOnTheStockSummary)
{
    // One order line for 4 of item 1 gives the on-order stock.
    data.add("Order_Detail", {{"Order_Number", Value(1)}, {"Item_Number", Value(1)}, {"Quantity_Ordered", Value(4.0)}});
    InvMaint screen;
    whenShown<items::ui::InvInquiry>([](items::ui::InvInquiry& d) {
        EXPECT_EQ(d.windowTitle(), "Inventory Inquiry for Apple chew");
        // Tab index 1 is the stock summary, where the dialog opens.
        EXPECT_EQ(d.SSTab1->currentIndex(), 1);
        EXPECT_EQ(d.lblOnHand->text(), "30");
        EXPECT_EQ(d.lblOnOrder->text(), "4");
        // Available is on hand less on order: 30 - 4 = 26.
        EXPECT_EQ(d.lblAvailable->text(), "26");
        EXPECT_EQ(d.lblQuarter->text(), "Quarter Ending Inventory: 25");
        EXPECT_EQ(d.DBGrid2->rowCount(), 1);
        EXPECT_EQ(d.DBGrid2->item(0, 3)->text(), "") << "no sales: no percentage";
        d.cmdExit->click();
    });
    screen.inventoryInquiry();
}

}  // namespace
}  // namespace itemtests
