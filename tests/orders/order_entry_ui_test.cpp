/*
 * Tests the order-entry screen from opening to adding lines: its three states (no order, awaiting
 * an item, awaiting a quantity), the customer lookup that starts an order, the invoice-date and
 * invoice-reference dialogs, its keys, and line entry with delivery codes, promotions and credits.
 * Each test opens the screen over the Screen fixture's seeded data. Marker files and the pricing
 * option are set before the screen opens, and they change how the lookup and the screen behave.
 * Modal answers are registered before the action that opens the dialog, and message boxes are read
 * back from boxes.
 */
#include "orders/ui/frm_order_entry.h"
#include "orders/ui/invoice_dialogs.h"
#include "orders/ui/open_promo_dialog.h"
#include "orders/ui/order_lookup.h"
#include "orders/ui/register_screens.h"

#include "order_screen.h"
#include "platform/long_date.h"
#include "shell/ui/my_msg_box.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <functional>

using namespace ordertests;
using namespace ordertests::screen;
using orders::ScreenState;
using orders::ui::frmOrderEntry;
using orders::ui::InvoiceDateSet;
using orders::ui::InvReference;
using orders::ui::OrderLookup;

namespace {

// The first group of commands follows whether an order is on the screen. The second group must
// stay enabled in either case.
void expectOpenOrderCommands(const frmOrderEntry& s, bool enabled)
{
    for (const char* name : {"mnuPick", "mnuDelete", "mnuChangeLine", "mnuDeleteLine", "mnu01", "mnu10", "mnuQuick",
                             "mnuFkey"})
        EXPECT_EQ(s.action(name)->isEnabled(), enabled) << name;
    EXPECT_EQ(s.Command2->isEnabled(), enabled);
    for (const char* name : {"mnuNew", "mnuRecall", "mnuChangeDate", "mnuOutstanding", "mnuToolInput"})
        EXPECT_TRUE(s.action(name)->isEnabled()) << name;
}

TEST(frmOrderEntry, OpensWithNoOrderAndTodaysInvoiceDate)
{
    Screen t;
    auto s = t.open();
    EXPECT_EQ(s->windowTitle(), "Order Entry");
    EXPECT_EQ(s->order->state(), ScreenState::NoOrder);
    EXPECT_FALSE(s->FrameInput->isVisible());
    EXPECT_FALSE(s->Label1.at(1)->isVisible());
    EXPECT_FALSE(s->CLabel[9]->isVisible());
    // Label8 shows the invoice date in long form; the fixture's today is Monday, December 14,
    // 2026.
    EXPECT_EQ(text(s->Label8), "Monday, December 14, 2026");
    EXPECT_EQ(s->Data2.rowCount(), 0);
    EXPECT_EQ(s->action("mnuNew")->shortcut(), QKeySequence("F2"));
    EXPECT_EQ(s->action("mnu10")->shortcut(), QKeySequence("Shift+F11"));
    // The invoice-reference command stays disabled because this test lays down no reference
    // marker.
    EXPECT_FALSE(s->action("mnuIRef")->isEnabled());
    expectOpenOrderCommands(*s, false);
    EXPECT_FALSE(shell::globals().altNumFlag);
}

TEST(frmOrderEntry, EnterOnTheUntouchedListStartsAnOrderForTheFirstCustomerByName)
{
    Screen t;
    auto s = t.open();
    newOrder(*s, [](OrderLookup& d) {
        EXPECT_EQ(d.windowTitle(), "New Order: Customer Selection");
        EXPECT_TRUE(d.DBList1->isEnabled());
        // Without the number marker, the lookup shows the name list and hides the number entry.
        EXPECT_FALSE(d.Frame3->isVisible());
        EXPECT_FALSE(d.Frame2->isVisible());  // no cash/delivered outside "VXO"
        EXPECT_EQ(d.Label9->text(), "F5 : Enter Customer Number");
        d.Command1->click();
    });
    const std::int32_t order = s->order->currentOrder;
    ASSERT_NE(order, 0);
    // Accepting the untouched list picks the first customer by name, which is customer 2.
    EXPECT_EQ(t.header(order)["C_Number"].toInt32(), 2);  // Abbott Fuel
    EXPECT_EQ(text(s->CLabel[0]), "Abbott Fuel");
    EXPECT_EQ(text(s->CLabel[1]), " ");  // a missing value shows as a blank
    EXPECT_EQ(text(s->CLabel[3]), "Albany");
    EXPECT_EQ(text(s->CLabel[5]), "2");
    EXPECT_EQ(text(s->CLabel[6]), "9");
    EXPECT_EQ(text(s->CLabel[7]), std::to_string(order));
    EXPECT_EQ(text(s->CLabel[8]), "12/14/2026");
    EXPECT_EQ(s->order->state(), ScreenState::AwaitingItem);
    EXPECT_TRUE(s->FrameInput->isVisible());
    EXPECT_EQ(s->focusWidget(), s->OInput);
    EXPECT_EQ(s->Data2.rowCount(), 0);
    EXPECT_EQ(s->order->lastLine, 0);
    expectOpenOrderCommands(*s, true);
    EXPECT_FALSE(s->action("mnuIRef")->isEnabled());  // no ref.inf

    // The third state: an item awaits its quantity; Esc goes back.
    s->showItemSelected("10101", "KING", "VORNAK RED");
    EXPECT_EQ(s->order->state(), ScreenState::AwaitingQuantity);
    EXPECT_FALSE(s->OInput->isEnabled());
    EXPECT_EQ(s->focusWidget(), s->OInputQ);
    press(s->OInputQ, Qt::Key_Escape);
    EXPECT_EQ(s->order->state(), ScreenState::AwaitingItem);
    EXPECT_TRUE(s->OInput->isEnabled());
    // Esc from the quantity box returns to the item box and resets the quantity to 1.
    EXPECT_EQ(s->OInputQ->text(), "1");

    // F5 releases the order from the screen; it stays stored.
    press(s->OInput, Qt::Key_F5);
    EXPECT_EQ(s->order->state(), ScreenState::NoOrder);
    EXPECT_EQ(text(s->CLabel[0]), "");
    EXPECT_FALSE(s->FrameInput->isVisible());
    expectOpenOrderCommands(*s, false);
    // F5 only releases the order from the screen. Its header stays stored, and no message box is
    // shown.
    EXPECT_EQ(t.count("Order_Header"), 1);
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(frmOrderEntry, ANameWithAnApostropheIsPickedFromTheList)
{
    Screen t;
    auto s = t.open();
    newOrder(*s, [](OrderLookup& d) {
        const int row = rowOf(d.DBList1, "O'Neil's");
        ASSERT_GE(row, 0);
        d.DBList1->setCurrentRow(row);
        // The click is emitted by hand, because that is what fills the customer's name and number
        // labels.
        emit d.DBList1->itemClicked(d.DBList1->item(row));
        EXPECT_EQ(d.Label1->text(), "O'Neil's");
        EXPECT_EQ(d.Label5->text(), "4");
        d.Command1->click();
    });
    EXPECT_EQ(s->order->currentCustomer, 4);
    EXPECT_EQ(text(s->CLabel[0]), "O'Neil's");
    // Customer 4's tax code 11 has no rate, so the header's TaxRate is 0.
    EXPECT_EQ(t.header(s->order->currentOrder)["TaxRate"].toDouble(), 0);  // code 11 has no rate
}

TEST(frmOrderEntry, NumberModeRefusesBadNumbersAndCancelWritesNothing)
{
    Screen t;
    // num.inf switches the lookup to number entry: the name list is disabled and the number box is
    // shown.
    t.marker("num.inf");
    auto s = t.open();
    newOrder(*s, [&t](OrderLookup& d) {
        EXPECT_FALSE(d.DBList1->isEnabled());
        EXPECT_TRUE(d.Frame3->isVisible());
        EXPECT_FALSE(d.Check1->isVisible());  // no alternate numbers
        EXPECT_EQ(d.Label9->text(), "F5 : Enter Customer Name");
        d.Text1->setText("77");
        d.Command1->click();
        // An unknown customer number is refused, and the typed text is left in place for
        // correction.
        EXPECT_EQ(t.boxes.last().request.text, "Customer number not found.");
        EXPECT_EQ(t.boxes.last().request.title, "Invalid Customer Number");
        EXPECT_EQ(d.Text1->text(), "77");
        // Both an empty entry and "12x" are refused as non-numeric.
        for (const char* bad : {"", "12x"}) {
            d.Text1->setText(bad);
            d.Command1->click();
            EXPECT_EQ(t.boxes.last().request.text, "Invalid customer number.");
            EXPECT_EQ(t.boxes.last().request.title, "Non-Numeric Entry");
        }
        EXPECT_TRUE(d.isVisible());
        // F5 toggles between number entry and the name list, from either widget.
        press(d.Text1, Qt::Key_F5);
        EXPECT_TRUE(d.DBList1->isEnabled());
        EXPECT_FALSE(d.Frame3->isVisible());
        press(d.DBList1, Qt::Key_F5);
        EXPECT_TRUE(d.Frame3->isVisible());
        d.Command2->click();
    });
    // Cancelling the lookup writes no order header.
    EXPECT_EQ(t.count("Order_Header"), 0);
    EXPECT_EQ(s->order->state(), ScreenState::NoOrder);

    newOrder(*s, [](OrderLookup& d) {
        d.Text1->setText("3");
        d.Command1->click();
    });
    EXPECT_EQ(s->order->currentCustomer, 3);
}

TEST(frmOrderEntry, AlternateNumbersMayHoldApostrophesAndTheFirstByNameWins)
{
    Screen t;
    t.marker("num.inf");
    t.marker("altnum.inf");
    auto s = t.open();
    EXPECT_TRUE(shell::globals().altNumFlag);
    EXPECT_FALSE(s->order->flags.alphaKeyLookup);
    newOrder(*s, [&t](OrderLookup& d) {
        EXPECT_TRUE(d.Check1->isVisible());
        EXPECT_TRUE(d.Check1->isChecked());
        // With the box unchecked, the text is read as a plain customer number, and "O'NEIL-7" is
        // refused as non-numeric.
        d.Check1->setChecked(false);
        d.Text1->setText("O'NEIL-7");
        d.Command1->click();
        EXPECT_EQ(t.boxes.last().request.text, "Invalid customer number.");
        // With the box checked, the same text is looked up as an alternate number, apostrophe
        // included.
        d.Check1->setChecked(true);
        d.Command1->click();
    });
    EXPECT_EQ(s->order->currentCustomer, 2);  // Abbott Fuel before Miller Foods
}

TEST(frmOrderEntry, CashOrDeliveredIsChosenUnderCashDeliveredPricing)
{
    Screen t;
    // "VXO" pricing shows the cash-or-delivered choice in the lookup.
    t.pricingOption("VXO");
    auto s = t.open();
    newOrder(*s, [](OrderLookup& d) {
        EXPECT_TRUE(d.Frame2->isVisible());
        EXPECT_TRUE(d.Option1->isChecked());
        // F2 on the list switches from Option1 to Option2.
        press(d.DBList1, Qt::Key_F2);
        EXPECT_TRUE(d.Option2->isChecked());
        d.Command1->click();
    });
    // The first order took Option2, so CashFlag is false. The next order takes the default
    // Option1, and CashFlag is true.
    EXPECT_FALSE(t.header(s->order->currentOrder)["CashFlag"].toBool());
    newOrder(*s, [](OrderLookup& d) { d.Command1->click(); });
    EXPECT_TRUE(t.header(s->order->currentOrder)["CashFlag"].toBool());
}

TEST(frmOrderEntry, TheInvoiceDateRefusesABadDateAndNewOrdersTakeIt)
{
    Screen t;
    auto s = t.open();
    whenModal<InvoiceDateSet>([&t](InvoiceDateSet& d) {
        EXPECT_EQ(d.windowTitle(), "Set Invoice Date ");
        EXPECT_EQ(d.Text1->text(), "12/14/2026");
        // Month 13 and day 45 are refused. The dialog stays open and keeps the bad text.
        d.Text1->setText("13/45/2026");
        d.Command1->click();
        EXPECT_EQ(t.boxes.last().request.text, "Invalid Date Entry");
        EXPECT_EQ(t.boxes.last().request.title, platform::applicationTitle());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Text1->text(), "13/45/2026");
        d.Command2->click();
    });
    // Ctrl+D opens the date dialog even with no order on the screen, and Cancel leaves the invoice
    // date at today.
    press(s->Command4, Qt::Key_D, Qt::ControlModifier);  // works with no order
    EXPECT_EQ(s->order->invoiceDate, kToday);
    EXPECT_EQ(text(s->Label8), "Monday, December 14, 2026");

    whenModal<InvoiceDateSet>([](InvoiceDateSet& d) {
        d.Text1->setText("12/18/2026");
        d.Command1->click();
    });
    s->action("mnuChangeDate")->trigger();
    // The label's weekday is worked out from the new date: December 18, 2026 is a Friday.
    EXPECT_EQ(text(s->Label8), "Friday, December 18, 2026");
    EXPECT_EQ(t.count("Order_Header"), 0);  // nothing written by the date

    newOrder(*s, [](OrderLookup& d) { d.Command1->click(); });
    // A new order takes the invoice date, not today, as its Order_Date.
    EXPECT_EQ(t.header(s->order->currentOrder)["Order_Date"].toDateTime(),
              platform::DateTime(platform::dates::make(2026, 12, 18)));
}

TEST(frmOrderEntry, WithReferencesTheNewOrderAsksForOneAndRefusesLetters)
{
    Screen t;
    // ref.inf makes a new order ask for an invoice reference, and it shows the reference caption.
    t.marker("ref.inf");
    auto s = t.open();
    EXPECT_TRUE(s->Label1.at(1)->isVisible());
    // Ctrl+N does nothing without an order on the screen.
    press(s->Command4, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    whenModal<OrderLookup>([&t](OrderLookup& d) {
        // The reference dialog opens while the lookup's OK click is being handled, so its answer
        // is registered inside the lookup's answer.
        whenModal<InvReference>([&t](InvReference& r) {
            EXPECT_EQ(r.windowTitle(), "Invoice Reference Number");
            EXPECT_EQ(r.Text1->text(), "");
            EXPECT_EQ(r.Text1->maxLength(), 9);
            // The reference must be numeric, so "4A" is refused and the dialog stays open.
            r.Text1->setText("4A");
            r.Command1->click();
            EXPECT_EQ(t.boxes.last().request.text, "Please enter a numeric Invoice Number Reference");
            EXPECT_TRUE(r.isVisible());
            r.Text1->setText("00042");
            // Leading zeros are dropped: "00042" is stored as the reference "42" and as invoice
            // number 42.
            r.Command1->click();
        });
        d.Command1->click();
    });
    s->action("mnuNew")->trigger();
    const std::int32_t order = s->order->currentOrder;
    EXPECT_EQ(t.header(order)["Reference"].toText(), "42");
    EXPECT_EQ(t.header(order)["Invoice_Number"].toInt32(), 42);
    EXPECT_EQ(text(s->CLabel[9]), "42");
    EXPECT_TRUE(s->action("mnuIRef")->isEnabled());

    // Ctrl+N shows the stored reference; blanks give the order number.
    whenModal<InvReference>([](InvReference& r) {
        EXPECT_EQ(r.Text1->text(), "42");
        // An answer made of blanks only sets the reference to the order's own number.
        r.Text1->setText("   ");
        r.Command1->click();
    });
    press(s->OInput, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(t.header(order)["Reference"].toText(), std::to_string(order));
    EXPECT_EQ(text(s->CLabel[9]), std::to_string(order));
}

TEST(frmOrderEntry, PieceCountPageKeysAndTheMainMenu)
{
    Screen t;
    auto s = t.open();
    // With no order on the screen, none of these keys opens a dialog or a message.
    press(s->Command4, Qt::Key_F5);   // nothing on the screen: does nothing
    press(s->Command4, Qt::Key_F12);
    press(s->Command4, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(t.boxes.shown().empty());

    whenModal<OrderLookup>([](OrderLookup& d) { d.Command1->click(); });
    press(s->Command4, Qt::Key_F2);
    const std::int32_t order = s->order->currentOrder;
    ASSERT_NE(order, 0);
    t.line(order, 1, 5);
    t.line(order, 2, 3);
    t.line(order, 3, -2);
    s->Command2->click();
    EXPECT_EQ(t.boxes.last().request.text, "Total pieces for this order\r(including credits):  6");
    EXPECT_EQ(t.boxes.last().request.title, "Order: Total Piece Count");

    press(s->OInput, Qt::Key_PageUp);
    // PageUp in the item box moves the focus to the grid.
    EXPECT_EQ(s->focusWidget(), s->DBGrid1);
    // The box or grid with the focus is cyan, white again without it.
    for (QEvent::Type type : {QEvent::FocusIn, QEvent::FocusOut}) {
        QFocusEvent focus(type);
        QApplication::sendEvent(s->DBGrid1, &focus);
        EXPECT_EQ(s->DBGrid1->palette().color(QPalette::Base),
                  type == QEvent::FocusIn ? QColor(0, 255, 255) : QColor(Qt::white));
    }

    // Command4 closes the screen, and the order's lines stay stored.
    s->Command4->click();
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(t.count("Order_Detail"), 3);  // the order stays stored
}

TEST(frmOrderEntry, ACustomerDeletedMeanwhileStartsNoOrder)
{
    Screen t;
    auto s = t.open();
    newOrder(*s, [&t](OrderLookup& d) {
        // The customer row is deleted between the list being filled and OK being clicked. The
        // order start then fails with an error box and writes no header.
        t.db->exec("DELETE FROM Customer WHERE C_Number = 2");  // on another workstation
        d.Command1->click();
    });
    EXPECT_EQ(t.boxes.last().request.title, "Error: 3021");
    EXPECT_EQ(t.count("Order_Header"), 0);
    EXPECT_EQ(s->order->state(), ScreenState::NoOrder);
    EXPECT_FALSE(s->FrameInput->isVisible());
}

TEST(frmOrderEntry, IsReachedThroughTheScreenRegistry)
{
    shell::ui::ScreenRegistry registry;
    orders::ui::registerScreens(registry);
    // The screen is registered under the name "frmOrderEntry".
    EXPECT_TRUE(registry.has("frmOrderEntry"));
}

TEST(frmOrderEntry, ItemEntryFindsTheItemAndTheQuantityAddsTheLine)
{
    Screen t;
    platform::insertRow(*t.db, "Inventory",
                        {{"Item_Number", 12345}, {"Description", "COLA 12OZ"}, {"Size", "12OZ"},
                         {"Upc_Number", 12345678905.0}, {"Price1", platform::Currency::fromLong(2)}});
    platform::insertRow(*t.db, "Inventory_OpenPromo", {{"Item_Number", 7}, {"OpenPromotion", "SUMMER CASE"}});
    auto s = t.open();
    newOrder(*s, [](OrderLookup& d) { d.Command1->click(); });
    const std::int32_t order = s->order->currentOrder;

    // A non-numeric item is refused, and the text is kept in the box.
    enter(*s, s->OInput, "abc");
    EXPECT_EQ(t.boxes.last().request.title, "ENTER ITEM: Non-Numeric Entry");
    EXPECT_EQ(s->OInput->text(), "abc");
    enter(*s, s->OInput, "999");
    EXPECT_EQ(t.boxes.last().request.title, "Invalid Item Number");
    EXPECT_EQ(s->order->state(), ScreenState::AwaitingItem);

    // A UPC finds the item; the box shows its item number.
    enter(*s, s->OInput, "12345678905");
    EXPECT_EQ(s->order->state(), ScreenState::AwaitingQuantity);
    EXPECT_EQ(s->OInput->text(), "12345");
    EXPECT_EQ(s->lblDescription->text(), "COLA 12OZ");
    EXPECT_EQ(s->lblSize->text(), "12OZ");
    EXPECT_EQ(s->focusWidget(), s->OInputQ);

    const std::size_t before = t.boxes.shown().size();
    // A delivery code alone gives exactly one message. The quantity box is cleared, and the screen
    // keeps waiting for a quantity.
    enter(*s, s->OInputQ, "T");  // a code alone is no quantity
    EXPECT_EQ(t.boxes.shown().size(), before + 1);
    EXPECT_EQ(t.boxes.last().request.title, "Invalid Quantity");
    EXPECT_EQ(s->OInputQ->text(), "");
    EXPECT_EQ(s->order->state(), ScreenState::AwaitingQuantity);

    // "2.345m" splits into the quantity 2.345, stored rounded as 2.35, and the delivery code M.
    // The price comes from Price1, and the quantity box resets to 1.
    enter(*s, s->OInputQ, "2.345m");
    EXPECT_EQ(s->order->state(), ScreenState::AwaitingItem);
    EXPECT_EQ(s->OInputQ->text(), "1");
    EXPECT_EQ(s->Data2.rowCount(), 1);
    auto line = *t.db->queryFirst("SELECT * FROM Order_Detail WHERE Order_Number = ?", {order});
    EXPECT_EQ(line["Quantity_Shipped"].toDouble(), 2.35);
    EXPECT_EQ(line["Delivery_Code"].toText(), "M");
    EXPECT_EQ(line["Price"].toDouble(), 2.0);

    // Code P opens the chooser; O&K on the promotion ties the line to it.
    enter(*s, s->OInput, "12345");
    whenModal<orders::ui::OpenPromo>([](orders::ui::OpenPromo& d) {
        EXPECT_EQ(d.windowTitle(), "Open Stock Promotion");
        EXPECT_EQ(d.Combo2->count(), 2);
        EXPECT_EQ(d.Combo2->currentText(), "None");
        d.Combo2->setCurrentIndex(1);
        d.Command1->click();
    });
    // Code P opens the promotion chooser, which offers "None" plus the one open promotion. The
    // promotion's Item_Number, 7, lands in the line's Promo_Number.
    enter(*s, s->OInputQ, "1p");
    EXPECT_EQ(s->Data2.rowCount(), 2);
    line = *t.db->queryFirst("SELECT * FROM Order_Detail WHERE Line_Number = 2");
    EXPECT_EQ(line["Promo_Number"].toInt32(), 7);
    EXPECT_EQ(line["Promotion"].toText(), "SUMMER CASE");
    EXPECT_EQ(line["Delivery_Code"].toText(), "P");

    // A credit asks "Return to stock ?" in the order entry's yes/no box.
    enter(*s, s->OInput, "12345");
    whenModal<shell::ui::myMsgBox>([](shell::ui::myMsgBox& d) {
        EXPECT_EQ(d.windowTitle(), "Credit Item");
        EXPECT_EQ(d.Label1->text(), "Return to stock ?");
        // Command1 answers yes, so the credit line is marked Credit_ReturnToStock.
        d.Command1->click();
    });
    enter(*s, s->OInputQ, "-2");
    line = *t.db->queryFirst("SELECT * FROM Order_Detail WHERE Line_Number = 3");
    EXPECT_EQ(line["Quantity_Shipped"].toDouble(), -2.0);
    EXPECT_TRUE(line["Credit_ReturnToStock"].toBool());
    // Three lines have been added through the screen, so lastLine is 3.
    EXPECT_EQ(s->order->lastLine, 3);
    EXPECT_EQ(s->Data2.rowCount(), 3);
}

}  // namespace
