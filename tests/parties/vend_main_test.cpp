/*
 * Tests for the vendor master screen VendMain and its dialogs: the number lookup, the name lookup
 * and the add dialog. Each test builds the three-vendor fixture and opens the screen on vendor 10.
 * It then drives each modal dialog through a whenModal handler installed before the menu action or
 * click that opens it. Stored data is checked with vendorField and count. Messages are checked
 * through t.boxes, whose scripted answers must be set before the step that asks. Edits go to the
 * database when the screen moves to another vendor or closes. The name lookup is also reached
 * through the screen registry, the route the item master takes.
 */
#include "parties/ui/name_lookup.h"
#include "parties/ui/number_lookup.h"
#include "parties/ui/party_add.h"
#include "parties/ui/register_screens.h"
#include "parties/ui/vend_main.h"

#include "common/user_input_qt.h"
#include "parties_fixture.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>

using namespace partytests;
using testsupport::clickRow;
using parties::ui::frmVendAdd;
using parties::ui::V_Lookup;
using parties::ui::V_Lookupn;
using parties::ui::VendMain;
using platform::Answer;

namespace {

// By name: Acme Tobacco (20), Brand's Best (10), Candy Co (30).
struct Vendors : PartiesData {
    // The numbers run in a different order from the names, so tests can tell number order (10, 20,
    // 30) from name order (20, 10, 30).
    Vendors()
    {
        vendor(10, "Brand's Best");
        vendor(20, "Acme Tobacco");
        vendor(30, "Candy Co");
    }
};

// Moves the screen through the number lookup. The move stores any pending edit of the vendor being
// left.
void findVendor(VendMain& screen, const QString& number)
{
    whenModal<V_Lookupn>([number](V_Lookupn& d) {
        d.Text1->setText(number);
        d.Command1->click();
    });
    screen.mnuFindNumber->trigger();
}

TEST(VendMain, EditsAreStoredOnMoveAndCloseAndEscDoesNotClose)
{
    Vendors t;
    VendMain screen;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "Vendor Information");
    // The screen opens on the lowest number, 10, not on the first name, Acme Tobacco.
    EXPECT_EQ(screen.C_Number->text(), "10");
    EXPECT_EQ(screen.C_NAME->text(), "Brand's Best");

    screen.C_CoName->setText("12 Dock Road");
    screen.C_State->setText("ny");  // stored as typed
    // 'a' is refused and the rest is kept, so "25.5" is stored in V_MinOrder_Cases.
    typeText(screen.C_SalesTaxCode, "2a5.5");
    EXPECT_EQ(screen.C_SalesTaxCode->text(), "25.5");
    // Moving to vendor 30 is what writes vendor 10's edits checked below.
    findVendor(screen, "30");
    EXPECT_EQ(screen.C_NAME->text(), "Candy Co");
    EXPECT_EQ(t.vendorField(10, "V_Addr1").toText(), "12 Dock Road");
    EXPECT_EQ(t.vendorField(10, "V_State").toText(), "ny");
    EXPECT_EQ(t.vendorField(10, "V_MinOrder_Cases").toDouble(), 25.5);

    // "&Main Menu" is no cancel button: Esc leaves the screen open.
    keyClick(&screen, Qt::Key_Escape);
    EXPECT_TRUE(screen.isVisible());
    screen.C_Truck->setText("Northern Brokers");
    screen.Text3->setPlainText("Calls on Mondays");
    // Command1 closes the screen, and the close stores vendor 30's broker and comment.
    screen.Command1->click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(t.vendorField(30, "V_Broker").toText(), "Northern Brokers");
    EXPECT_EQ(t.vendorField(30, "V_Comment").toText(), "Calls on Mondays");
}

// Typed key by key: a decimal comma in a minimum order is refused with the
// box's message, never dropped to store "12,50" as 1250; a thousands
// separator is read as one.
TEST(VendMain, ADecimalCommaTypedInAMinimumOrderIsRefused)
{
    // Each case has a member pointer to the box, the keys typed, the field the box feeds, and the
    // start of the message expected.
    struct Case {
        QLineEdit* VendMain::*box;
        const char* typed;
        const char* field;
        std::string text;
    };
    // clang-format off
    const Case cases[] = {
        {&VendMain::C_SalesTaxNumber, "2,5", "V_MinOrder_Weight", "Minimum Order - Weight: \"2,5\" is not a number."},
        {&VendMain::C_CigtLicenseNumber, "12,50", "V_MinOrder_Dollars",
         "Minimum Order - Dollars: \"12,50\" is not a number."},
        {&VendMain::C_SalesTaxCode, "1,5", "V_MinOrder_Cases", "Minimum Order - Cases: \"1,5\" is not a number."},
    };
    // clang-format on
    Vendors t;
    // A fresh screen for each case, each time on vendor 10, so every store targets the same row.
    for (const auto& c : cases) {
        VendMain screen;
        screen.show();
        QLineEdit* box = screen.*c.box;
        QTest::keyClicks(box, c.typed);
        // The box takes the comma as typed. The refusal comes only when the value is stored.
        EXPECT_EQ(box->text().toStdString(), c.typed) << c.field;
        t.boxes.answer(Answer::Yes);  // the store refused: drop the edit and leave
        // Exactly one box appears. It begins with the refusal and takes the scripted Yes, so the
        // refusal and the leave question are one message.
        screen.Command1->click();
        EXPECT_FALSE(screen.isVisible()) << c.field;
        EXPECT_TRUE(t.vendorField(10, c.field).isNull()) << c.field << ": nothing stored";
        ASSERT_EQ(t.boxes.shown().size(), 1u) << c.field << ": no word of the refusal";
        EXPECT_THAT(t.boxes.last().request.text, ::testing::StartsWith(c.text));
        // The recorded boxes are cleared so the next case's count starts at zero.
        t.boxes.clear();
    }

    VendMain screen;
    screen.show();
    // "1,250" reads the comma as a thousands separator, giving 1250, stored without any box.
    QTest::keyClicks(screen.C_CigtLicenseNumber, "1,250");
    screen.Command1->click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(t.vendorField(10, "V_MinOrder_Dollars").toDouble(), 1250);
}

TEST(VendMain, TheNumberLookupTakesDigitsOnly)
{
    Vendors t;
    VendMain screen;
    screen.show();
    whenModal<V_Lookupn>([&t](V_Lookupn& d) {
        EXPECT_EQ(d.windowTitle(), "Vendor Number Lookup");
        // Only the digits get in: "2a.,0" becomes "20".
        QTest::keyClicks(d.Text1, "2a.,0");
        EXPECT_EQ(d.Text1->text(), "20");
        d.Text1->clear();
        // The box holds six digits, so the seventh is dropped.
        typeText(d.Text1, "1234567");
        EXPECT_EQ(d.Text1->text(), "123456");
        // 123456 is no vendor, so the message appears and the dialog stays open.
        d.Command1->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(t.boxes.last().request.text, "Vendor not found!");
        EXPECT_EQ(t.boxes.last().request.title, "Invalid Vendor #");
        d.Text1->clear();
        d.Command1->click();  // nothing typed: nothing found
        EXPECT_TRUE(d.isVisible());
        d.Text1->setText("20");
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
    });
    screen.mnuFindNumber->trigger();
    EXPECT_EQ(screen.C_Number->text(), "20");
    // Two not-found boxes: one for 123456 and one for the empty box.
    EXPECT_EQ(t.boxes.shown().size(), 2u);
}

TEST(VendMain, TheNameLookupMovesTheVendorScreen)
{
    Vendors t;
    VendMain screen;
    screen.show();
    whenModal<V_Lookup>([](V_Lookup& d) {
        EXPECT_EQ(d.windowTitle(), "Vendor Name Lookup");
        // Row 0 is Acme Tobacco and row 1 Brand's Best. The bound text 10 is the screen's current
        // vendor, and Down moves to Candy Co, 30.
        EXPECT_EQ(d.DBList1->text(1), "Brand's Best");
        EXPECT_EQ(d.boundText().toInt64(), 10);
        keyClick(d.DBList1, Qt::Key_Down);
        keyClick(d.DBList1, Qt::Key_Return);
    });
    screen.mnuEditFind->trigger();
    EXPECT_EQ(screen.C_Number->text(), "30");
    // After the move, the focus is put on Command1.
    EXPECT_EQ(screen.focusWidget(), screen.Command1);
}

TEST(VendMain, TheItemMasterPicksAVendorThroughTheNameLookup)
{
    Vendors t;
    auto& registry = shell::ui::ScreenRegistry::instance();
    // Registration lets registry.open build "V_Lookup" by name and pass it the whereFrom
    // parameter.
    parties::ui::registerScreens(registry);
    const shell::ui::ScreenRequest request{"V_Lookup", {{"whereFrom", Value(99)}}};

    // A click and Enter hand the vendor over; no vendor screen is needed.
    whenModal<V_Lookup>([](V_Lookup& d) {
        EXPECT_EQ(d.whereFrom, 99);
        EXPECT_TRUE(d.boundText().isEmpty());  // nothing highlighted
        // Row 2 by name is Candy Co, so vendnum comes back as 30.
        clickRow(d.DBList1, 2);
        keyClick(d.DBList1, Qt::Key_Return);
    });
    auto result = registry.open(request, nullptr);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.value("vendnum").toInt64(), 30);

    // Esc after a click: the pick is cancelled.
    whenModal<V_Lookup>([](V_Lookup& d) {
        // Row 0 is Acme Tobacco, 20. Esc then clears vendnum to 0.
        clickRow(d.DBList1, 0);
        EXPECT_EQ(d.vendnum, 20);
        keyClick(d.DBList1, Qt::Key_Escape);
    });
    result = registry.open(request, nullptr);
    EXPECT_EQ(result.value("vendnum").toInt64(), 0);

    // The window's close button keeps the vendor last clicked.
    whenModal<V_Lookup>([](V_Lookup& d) {
        // Row 1 is Brand's Best, 10, and the close box keeps it.
        clickRow(d.DBList1, 1);
        d.close();
    });
    result = registry.open(request, nullptr);
    EXPECT_EQ(result.value("vendnum").toInt64(), 10);
}

TEST(VendMain, DeletingAVendorAsksAndLeavesItsItemsAlone)
{
    Vendors t;
    // An item whose primary vendor is 20, to show that deleting the vendor does not touch it.
    platform::insertRow(*t.db, "Inventory", {{"Item_Number", 1}, {"Primary_Vendor", 20}});
    VendMain screen;
    screen.show();
    findVendor(screen, "20");
    // No leaves all three vendors and keeps vendor 20 on screen.
    t.boxes.answer(Answer::No);
    screen.mnuEditDelete->trigger();
    EXPECT_EQ(t.count("Vendor"), 3);
    EXPECT_EQ(screen.C_Number->text(), "20");

    t.boxes.answer(Answer::Yes);
    screen.mnuEditDelete->trigger();
    EXPECT_EQ(t.boxes.last().request.text, "Are you sure that you want to delete this vendor ?");
    EXPECT_EQ(t.count("Vendor"), 2);
    // After the delete the screen shows vendor 10.
    EXPECT_EQ(screen.C_Number->text(), "10");
    // The item still names vendor 20, though that vendor is gone.
    EXPECT_EQ(t.db->scalar("SELECT Primary_Vendor FROM Inventory WHERE Item_Number = 1").toInt64(), 20);
}

TEST(VendMain, AddingAVendorRefusesBadOrTakenNumbers)
{
    Vendors t;
    VendMain screen;
    screen.show();

    // Seven digits are no vendor number.
    whenModal<frmVendAdd>([](frmVendAdd& d) {
        EXPECT_EQ(d.windowTitle(), "Add New Vendor");
        EXPECT_EQ(d.Combo1->itemText(0), "1");
        d.Combo1->setEditText("1234567");
        // A seven-digit number is refused, and the dialog stays open.
        d.Command1->click();
        EXPECT_TRUE(d.isVisible());
        keyClick(&d, Qt::Key_Escape);  // Esc is no cancel button here
        EXPECT_TRUE(d.isVisible());
        // Command2 leaves without adding, so the count stays 3.
        d.Command2->click();
    });
    screen.mnuEditAdd->trigger();
    EXPECT_EQ(t.boxes.last().request.text, "A Vendor number must be 6 digits or less.");
    EXPECT_EQ(t.count("Vendor"), 3);

    // A taken number: the message, then the dialog closes on its holder.
    whenModal<frmVendAdd>([](frmVendAdd& d) {
        // 30 is taken: after the message the dialog closes, and the screen moves to vendor 30.
        d.Combo1->setEditText("30");
        d.Command1->click();
    });
    screen.mnuEditAdd->trigger();
    EXPECT_EQ(t.boxes.last().request.title, "Duplicate Vendor Number");
    EXPECT_EQ(screen.C_Number->text(), "30");

    whenModal<frmVendAdd>([](frmVendAdd& d) {
        // Combo index 1 holds 2. The new vendor 2 is added with an empty name and becomes the
        // shown vendor.
        d.Combo1->setCurrentIndex(1);
        d.Command1->click();
    });
    screen.mnuEditAdd->trigger();
    EXPECT_EQ(screen.C_Number->text(), "2");
    EXPECT_TRUE(screen.C_NAME->text().isEmpty());
    EXPECT_EQ(t.count("Vendor"), 4);
    EXPECT_EQ(screen.focusWidget(), screen.Command1);
}

}  // namespace
