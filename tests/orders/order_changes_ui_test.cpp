/*
 * Drives the order screen's change-line, delete-line, delete-order, recall and item-lookup dialogs
 * through their menu actions and keys. It checks what each dialog shows and what ends up in
 * Order_Detail, Order_Header and the screen's grid. Each test builds an OpenOrder fixture, which
 * seeds customers and a five-item catalogue, opens frmOrderEntry and starts an order by accepting
 * the customer list untouched. Dialogs are modal, so a test registers its answer with whenModal
 * before it triggers the action; that answer then runs while the dialog is up. Message boxes are
 * not shown as windows; tests read the last request's text and title from boxes.
 */
#include "orders/ui/item_input.h"
#include "orders/ui/order_change_line.h"
#include "orders/ui/order_delete_line.h"
#include "orders/ui/order_lookup_item.h"
#include "orders/ui/order_recall.h"

#include "common/modal_qt.h"
#include "order_screen.h"
#include "shell/ui/my_input_box.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace ordertests;
using namespace ordertests::screen;
using orders::ScreenState;
using namespace orders::ui;

namespace {

// An order of Abbott Fuel (customer 2) on the screen, over a small catalogue.
struct OpenOrder : OrderData {
    // A marker file, when given, is laid down before the screen is built, so the screen sees it
    // when it opens. "altnum.inf", for example, turns a typed letter into plain typing instead of
    // opening the item list.
    explicit OpenOrder(const char* markerFile = nullptr)
    {
        if (markerFile)
            marker(markerFile);
        fourCustomers();
        // The descriptions are in alphabetical order, and the lookup tests depend on that. Typing
        // "M" lands on MILK CHOC because it sorts ahead of MILKY WAY and MINTS. The F-key list's
        // second page likewise runs from ITEM 17 on into MILK CHOC.
        for (const auto& [number, description] : std::vector<std::pair<int, const char*>>{
                 {101, "CANDY BAR"}, {102, "MILK CHOC"}, {103, "MILKY WAY"}, {104, "MINTS"}, {105, "ZEBRA GUM"}})
            item(number, description);
        // The fixture owns the screen. The screen must be shown before newOrder, because the
        // lookup dialog is opened from it.
        s = std::make_unique<frmOrderEntry>();
        s->show();
        // Clicking OK on the untouched customer list starts an order for the first customer by
        // name. The new order number is then cached in order.
        newOrder(*s, [](OrderLookup& d) { d.Command1->click(); });
        // This is a copy taken at construction. A test that starts another order must refresh it
        // from currentOrder itself.
        order = s->order->currentOrder;
    }
    // Every item gets size EA and Price1 2. A nonzero promoCode goes to Cig_Promo_Code; the
    // promotion test passes 2 so that its item appears in the promoted list.
    void item(int number, const std::string& description, int promoCode = 0)
    {
        platform::insertRow(*db, "Inventory", {{"Item_Number", number}, {"Description", description},
                                               {"Size", "EA"}, {"Cig_Promo_Code", promoCode},
                                               {"Price1", platform::Currency::fromLong(2)}});
    }
    // Answers the line-number box with `typed`, then lets `next` answer the
    // dialog the command opens after it.
    template <class Next>
    void lineNumber(const char* command, const char* typed, std::function<void(Next&)> next)
    {
        // The follow-up answer is registered inside the input box's answer and before OK is
        // clicked. Clicking OK makes the command open its next dialog at once, so that answer must
        // already be waiting. Tests pass {} when the typed number opens no dialog, such as a
        // missing line or -1.
        whenModal<shell::ui::MyInputBox>([typed, next](shell::ui::MyInputBox& box) {
            EXPECT_EQ(box.windowTitle(), "Order Entry");
            if (next)
                whenModal<Next>(next);
            // The typed text goes in before OK is clicked. The command reads it from the box when
            // the box closes.
            box.Text1->setText(typed);
            box.Command1->click();
        });
        // The checks that follow this call see the results of both dialogs.
        s->action(command)->trigger();
    }
    // This dereferences the first matching row, so the caller must only ask for a line that is
    // stored for the current order.
    platform::Row stored(int line)
    {
        return *db->queryFirst("SELECT * FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?",
                               {order, line});
    }

    // The screen is owned here and destroyed with the fixture.
    std::unique_ptr<frmOrderEntry> s;
    // The current order's number. The constructor sets it, and the delete test reassigns it after
    // starting a second order.
    std::int32_t order = 0;
};

// The box loses the focus to another, as when the clerk tabs on.
void leave(QLineEdit* box, QWidget* next)
{
    // Giving the box the focus and then moving it away mimics a tab. The explicit FocusOut is sent
    // straight to the box so that its focus-out handling runs just as when the clerk leaves it.
    box->setFocus();
    next->setFocus();
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
}

TEST(OrderChangeLineScreen, ANonNumericQuantityIsRefusedWithNothingSaved)
{
    OpenOrder t;
    t.line(t.order, 1, 3);
    t.lineNumber<OrderChangeLine>("mnuChangeLine", "1", [&t](OrderChangeLine& d) {
        EXPECT_EQ(d.windowTitle(), "Order Entry:  Change Line");
        EXPECT_EQ(d.Label1.at(3)->text(), "Line Number:  1");
        EXPECT_FALSE(d.Text1[orders::kItemBox]->isEnabled());
        EXPECT_FALSE(d.Text1[orders::kCostBox]->isVisible());
        EXPECT_FALSE(d.Text1[orders::kCigPriceBox]->isVisible());
        EXPECT_FALSE(d.Label2->isVisible());
        EXPECT_EQ(d.Combo2->currentText(), "N/A");  // no open promotions at all

        // The first leave runs with the stored value, before the bad text is typed in.
        leave(d.Text1[orders::kShippedBox], d.Text1[orders::kPriceBox]);
        d.Text1[orders::kShippedBox]->setText("abc");
        leave(d.Text1[orders::kShippedBox], d.Text1[orders::kPriceBox]);
        // Leaving the box does not reformat a non-number. The later OK click is what refuses it.
        EXPECT_EQ(d.Text1[orders::kShippedBox]->text(), "abc");  // not turned into 0
        d.Command1->click();
        EXPECT_EQ(t.boxes.last().request.text, "Invalid Data:  Quantity Shipped");
        EXPECT_EQ(t.boxes.last().request.title, "Invalid Entry");
        // After the refusal the dialog stays open and nothing is written, so the stored quantity
        // is still 3.
        EXPECT_TRUE(d.isVisible());
        EXPECT_DOUBLE_EQ(t.stored(1)["Quantity_Shipped"].toDouble(), 3);

        d.Text1[orders::kShippedBox]->setText("2.346");
        leave(d.Text1[orders::kShippedBox], d.Text1[orders::kPriceBox]);
        // Leaving the box rounds the quantity to two places: 2.346 becomes 2.35.
        EXPECT_EQ(d.Text1[orders::kShippedBox]->text(), "2.35");
        // A negative price is typed here; the check below shows it stored as 4.5, without its
        // sign.
        d.Text1[orders::kPriceBox]->setText("-4.50");
        d.Command1->click();
    });
    const platform::Row line = t.stored(1);
    EXPECT_DOUBLE_EQ(line["Quantity_Shipped"].toDouble(), 2.35);
    EXPECT_DOUBLE_EQ(line["Price"].toDouble(), 4.5);
    // The grid's Expr1 is quantity times price: 2.35 × 4.5 = 10.575.
    EXPECT_DOUBLE_EQ(t.s->Data2.value(0, "Expr1").toDouble(), 10.575);  // the grid shows the change

    // A line that is not there, and the cancel answer typed, change nothing.
    t.lineNumber<OrderChangeLine>("mnuChangeLine", "7", {});
    EXPECT_EQ(t.boxes.last().request.text, "Line Number Not Found");
    EXPECT_EQ(t.boxes.last().request.title, "Invalid Line Number");
    // Taking the count of boxes shown before the "-1" answer lets the test prove that no message
    // of any kind follows it.
    const std::size_t shown = t.boxes.shown().size();
    t.lineNumber<OrderChangeLine>("mnuChangeLine", "-1", {});
    EXPECT_EQ(t.boxes.shown().size(), shown);
}

TEST(OrderChangeLineScreen, LineZeroChangesTheOrderDateShownAtOnce)
{
    OpenOrder t;
    // Line number 0 opens the order-header dialog rather than a line.
    t.lineNumber<changeLine0>("mnuChangeLine", "0", [&t](changeLine0& d) {
        EXPECT_EQ(d.windowTitle(), "Change Order Header Info");
        // The date field starts at the order's date, which is the fixture's today.
        EXPECT_EQ(d.Text1->text(), "12/14/2026");
        // February 30 does not exist in 2027. The date is refused and the dialog stays open.
        d.Text1->setText("2/30/2027");
        d.Command1->click();
        EXPECT_EQ(t.boxes.last().request.text, "Invalid Order Date");
        EXPECT_TRUE(d.isVisible());
        d.Text1->setText("01/05/2027");
        d.Command1->click();
    });
    // The header gets the new date, and CLabel[8] shows it at once without leading zeros, as
    // 1/5/2027.
    EXPECT_EQ(t.header(t.order)["Order_Date"].toDateTime(), platform::DateTime(platform::dates::make(2027, 1, 5)));
    EXPECT_EQ(t.s->CLabel[8]->text(), "1/5/2027");

    t.lineNumber<changeLine0>("mnuChangeLine", "0", [](changeLine0& d) {
        d.Text1->setText("03/03/2027");
        // Command2 cancels, so the 03/03/2027 typed before it is dropped and the label keeps
        // 1/5/2027.
        d.Command2->click();
    });
    EXPECT_EQ(t.s->CLabel[8]->text(), "1/5/2027");
}

TEST(OrderDeleteScreens, ALineAfterItsConfirmationAndTheOrderAfterYes)
{
    OpenOrder t;
    // Line n is stored with quantity n, for the first order.
    for (int n : {1, 2, 3})
        t.line(t.order, n, n);
    t.s->action("mnuPick")->trigger();
    newOrder(*t.s, [](OrderLookup& d) { d.Command1->click(); });  // a second order, on the screen
    const std::int32_t other = t.order;
    t.order = t.s->order->currentOrder;
    for (int n : {1, 2, 3})
        t.line(t.order, n, n);
    // The lines were written straight to the table, not through the screen. The screen's lastLine
    // counter is therefore set by hand to match them.
    t.s->order->lastLine = 3;

    t.lineNumber<OrderDeleteLine>("mnuDeleteLine", "2", [](OrderDeleteLine& d) {
        EXPECT_EQ(d.windowTitle(), "Order Entry:  Confirm Line Delete");
        EXPECT_EQ(d.Text1.at(0)->text(), "2");
        EXPECT_EQ(d.Text1.at(3)->text(), "2");
        EXPECT_EQ(d.Label1.at(3)->text(), "Are you sure that you want to delete this line number ?");
        // Answering No leaves all three lines stored, as the count below checks.
        d.Command2->click();  // No
    });
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = ?", {t.order}).toInt64(), 3);
    t.lineNumber<OrderDeleteLine>("mnuDeleteLine", "2", [](OrderDeleteLine& d) { d.Command1->click(); });
    EXPECT_EQ(t.s->Data2.rowCount(), 2);
    EXPECT_EQ(t.s->Data2.value(1, "Line_Number").toInt32(), 3);
    // lastLine stays at 3 after the delete, so the deleted number is never handed out again.
    EXPECT_EQ(t.s->order->lastLine, 3);  // the next line is 4
    t.lineNumber<OrderDeleteLine>("mnuDeleteLine", "0", {});
    EXPECT_EQ(t.boxes.last().request.text, "Line Number Not Found");

    // boxes.answer sets the reply that the next yes/no box receives.
    t.boxes.answer(platform::Answer::No);
    t.s->action("mnuDelete")->trigger();
    EXPECT_EQ(t.boxes.last().request.text, "Are you sure that you want to the current order ?");
    EXPECT_EQ(t.s->order->currentOrder, t.order);
    t.boxes.answer(platform::Answer::Yes);
    // Yes deletes the header and this order's lines. The first order's three lines survive, and
    // the screen drops to NoOrder with the delete command disabled.
    t.s->action("mnuDelete")->trigger();
    EXPECT_EQ(t.s->order->state(), ScreenState::NoOrder);
    EXPECT_FALSE(t.s->action("mnuDelete")->isEnabled());
    EXPECT_FALSE(t.db->queryFirst("SELECT * FROM Order_Header WHERE Order_Number = ?", {t.order}));
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = ?", {t.order}).toInt64(), 0);
    EXPECT_EQ(t.db->scalar("SELECT COUNT(*) FROM Order_Detail WHERE Order_Number = ?", {other}).toInt64(), 3);
}

TEST(OrderRecallScreen, EnterRecallsTheHighestAndAChosenOrderComesBackWithItsLines)
{
    OpenOrder t;
    const std::int32_t first = t.order;
    for (int n : {1, 2, 5})
        t.line(first, n, 1);
    newOrder(*t.s, [](OrderLookup& d) { d.Command1->click(); });
    const std::int32_t second = t.s->order->currentOrder;
    t.s->action("mnuPick")->trigger();

    // The list shows "number : name" with the first order at row 0. Row 1, the later order, is
    // preselected, so Enter recalls it.
    whenModal<OrderRecall>([&](OrderRecall& d) {
        EXPECT_EQ(d.windowTitle(), "Order Recall");
        ASSERT_EQ(d.DBList1->count(), 2);
        EXPECT_EQ(d.DBList1->item(0)->text().toStdString(), std::to_string(first) + " : Abbott Fuel");
        EXPECT_EQ(d.DBList1->currentRow(), 1);
        d.Command1->click();
    });
    t.s->action("mnuRecall")->trigger();
    EXPECT_EQ(t.s->order->currentOrder, second);
    // The second order has no lines, so its lastLine is 0.
    EXPECT_EQ(t.s->order->lastLine, 0);

    whenModal<OrderRecall>([](OrderRecall& d) {
        d.DBList1->setCurrentRow(0);
        // The click is emitted by hand, because setCurrentRow alone does not emit itemClicked. The
        // click is what fills Label2 with the order's date.
        emit d.DBList1->itemClicked(d.DBList1->item(0));
        EXPECT_EQ(d.Label2->text(), "12/14/2026");
        d.Command1->click();
    });
    t.s->action("mnuRecall")->trigger();
    EXPECT_EQ(t.s->order->currentOrder, first);
    EXPECT_EQ(t.s->CLabel[7]->text().toStdString(), std::to_string(first));
    EXPECT_EQ(t.s->CLabel[0]->text(), "Abbott Fuel");
    EXPECT_EQ(t.s->Data2.rowCount(), 3);
    // lastLine is the highest stored line number, 5, not the count of lines, 3.
    EXPECT_EQ(t.s->order->lastLine, 5);
    EXPECT_TRUE(t.s->FrameInput->isVisible());
    EXPECT_TRUE(t.s->action("mnuChangeLine")->isEnabled());

    // With nothing stored, only Cancel is left.
    t.db->exec("DELETE FROM Order_Detail");
    t.db->exec("DELETE FROM Order_Header");
    whenModal<OrderRecall>([](OrderRecall& d) {
        EXPECT_FALSE(d.Command1->isEnabled());
        d.Command2->click();
    });
    t.s->action("mnuRecall")->trigger();
    // Cancelling the recall keeps the first order on the screen, even though it is no longer
    // stored.
    EXPECT_EQ(t.s->order->currentOrder, first);
}

TEST(ItemLookupScreens, TypingIntoTheItemBoxLandsOnTheRowAndThePickIsLookedUp)
{
    OpenOrder t;
    struct Case {
        const char* typed;
        const char* landsOn;
    };
    // Each typed prefix lands on the first description that begins with it. "ZZ" begins no
    // description and still lands on ZEBRA GUM.
    for (const Case& c : {Case{"M", "MILK CHOC"}, Case{"MILKY", "MILKY WAY"}, Case{"MIN", "MINTS"},
                          Case{"ZZ", "ZEBRA GUM"}}) {
        SCOPED_TRACE(c.typed);
        whenModal<OrderLookupItem>([&c](OrderLookupItem& d) {
            EXPECT_EQ(d.windowTitle(), "Item Selection");
            EXPECT_EQ(d.DBList1->text(d.DBList1->currentRow()), c.landsOn);
            EXPECT_EQ(d.Text1->text(), c.landsOn);
            d.Command1->click();
        });
        t.s->OInput->setText(c.typed);
        // A letter opens the list only on the active screen, as the next test shows.
        QApplication::setActiveWindow(t.s.get());  // as it is again once a list has closed
        // The key is built from the last character typed: for "MILKY" that is 'Y', giving Key_A +
        // 24 = Key_Y. This works because Qt's letter keys run in order like uppercase ASCII and
        // every typed text is uppercase.
        press(t.s->OInput, Qt::Key_A + (c.typed[std::strlen(c.typed) - 1] - 'A'));
        EXPECT_EQ(t.s->order->state(), ScreenState::AwaitingQuantity);
        EXPECT_EQ(t.s->lblDescription->text(), c.landsOn);
        // Command1 returns the screen to the item box, ready for the next case.
        t.s->Command1->click();  // back to the item box
    }

    // Cancel leaves the item box empty and nothing selected.
    whenModal<OrderLookupItem>([](OrderLookupItem& d) { d.Command2->click(); });
    t.s->OInput->setText("C");
    QApplication::setActiveWindow(t.s.get());
    press(t.s->OInput, Qt::Key_C);
    EXPECT_EQ(t.s->OInput->text(), "");
    EXPECT_EQ(t.s->order->state(), ScreenState::AwaitingItem);
}

TEST(ItemLookupScreens, OnlyALetterTypedIntoTheItemBoxOfTheOpenScreenOpensTheList)
{
    OpenOrder t;
    QApplication::setActiveWindow(t.s.get());
    std::vector<std::string> opened;
    // Each modal that opens has its title recorded and is closed at once, so no answer has to be
    // set up for any particular dialog.
    testsupport::BoxAnswerer lists([&](QWidget* modal) {
        opened.push_back(modal->windowTitle().toStdString());
        modal->close();
    });
    auto key = [&](QEvent::Type type, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent e(type, code, modifiers);
        QApplication::sendEvent(t.s->OInput, &e);
    };
    // The letter of a command let go after its modifier: Ctrl+A, Alt+P
    // ("&Piece Count").
    for (const auto& [code, modifier] :
         {std::pair{Qt::Key_A, Qt::ControlModifier}, std::pair{Qt::Key_P, Qt::AltModifier}}) {
        key(QEvent::KeyPress, code, modifier);
        key(QEvent::KeyRelease, code);
    }
    // Processing events makes any list opened later in the event loop show up in opened before the
    // check.
    QApplication::processEvents();
    // front() is only evaluated when the expectation fails, and then opened holds at least one
    // title.
    EXPECT_TRUE(opened.empty()) << opened.front();

    // A letter typed does open it.
    key(QEvent::KeyPress, Qt::Key_C);
    key(QEvent::KeyRelease, Qt::Key_C);
    EXPECT_EQ(opened, std::vector<std::string>{"Item Selection"});

    // A letter let go once the screen has closed (Alt+M, "&Main Menu")
    // opens nothing over the main menu.
    key(QEvent::KeyPress, Qt::Key_C);
    // The screen closes between the key's press and its release. The release must then open
    // nothing.
    t.s->close();
    key(QEvent::KeyRelease, Qt::Key_C);
    QApplication::processEvents();
    EXPECT_EQ(opened.size(), 1u);
}

TEST(ItemLookupScreens, WithAlternateNumbersADescriptionSearchIsPickedFromTheList)
{
    // With alternate numbers on, a letter in the item box only types, and a description search
    // runs on Enter instead.
    OpenOrder t("altnum.inf");
    t.s->OInput->setText("M");
    press(t.s->OInput, Qt::Key_M);  // a letter only types
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    whenModal<OrderLookupItem>([](OrderLookupItem& d) {
        // The search ignores case: "mil" matches MILK CHOC and MILKY WAY.
        ASSERT_EQ(d.DBList1->count(), 2);  // the descriptions beginning with "mil"
        EXPECT_EQ(d.DBList1->currentRow(), 0);
        EXPECT_EQ(d.Text2->text(), "");
        d.DBList1->setCurrentRow(1);
        d.Command1->click();
    });
    enter(*t.s, t.s->OInput, "mil");
    // Picking row 1 puts MILKY WAY's item number, 103, into the item box.
    EXPECT_EQ(t.s->OInput->text(), "103");
    EXPECT_EQ(t.s->lblDescription->text(), "MILKY WAY");
}

TEST(ItemLookupScreens, ThePromotedItemsListOrItsMessage)
{
    OpenOrder t;
    // The command is enabled by hand here, in place of the item box's focus.
    t.s->action("mnuPromo")->setEnabled(true);  // as the item box's focus does
    t.s->action("mnuPromo")->trigger();
    EXPECT_EQ(t.boxes.last().request.text, "No promotions were found");
    EXPECT_EQ(t.boxes.last().request.title, "No Promotions Available");

    // Item 106 gets promo code 2 and a promotion row, so the promoted list holds exactly that
    // item.
    t.item(106, "SNUFF TIN", 2);
    platform::insertRow(*t.db, "Inventory_Promotion", {{"Item_Number", 106}, {"Promotion", "FREE LIGHTER"}});
    whenModal<OrderLookupPromo>([](OrderLookupPromo& d) {
        ASSERT_EQ(d.DBList1->count(), 1);
        EXPECT_EQ(d.Label6->text(), "Promotion: FREE LIGHTER");
        EXPECT_TRUE(d.Label6->isVisible());
        d.Command1->click();
    });
    t.s->action("mnuPromo")->setEnabled(true);
    t.s->action("mnuPromo")->trigger();
    // Choosing from the list fills the item box and moves the screen on to the quantity.
    EXPECT_EQ(t.s->OInput->text(), "106");
    EXPECT_EQ(t.s->order->state(), ScreenState::AwaitingQuantity);
}

TEST(ItemLookupScreens, TheFKeyListTurnsItsPagesAndAFunctionKeyPicks)
{
    OpenOrder t;
    // The numbers are zero-padded, so ITEM 01 to ITEM 20 sort in numeric order, between CANDY BAR
    // and MILK CHOC.
    for (int i = 1; i <= 20; ++i)
        t.item(200 + i, std::string("ITEM ") + (i < 10 ? "0" : "") + std::to_string(i));
    whenModal<itemInput>([&t](itemInput& d) {
        EXPECT_FALSE(d.selectMode);
        EXPECT_TRUE(d.Frame1->isVisible());
        // The search text is trimmed and matched regardless of case, so " item 05 " finds ITEM 05.
        d.Text1->setText(" item 05 ");
        press(d.Text1, Qt::Key_Return);
        EXPECT_TRUE(d.selectMode);
        EXPECT_TRUE(d.Frame2->isVisible());
        EXPECT_EQ(d.desc[0]->text(), "ITEM 05");
        // Row 11 shows item 216, which is ITEM 16. A page therefore holds 12 rows, starting from
        // the match at row 0.
        EXPECT_EQ(d.item[11]->text(), "216");
        press(d.Text2, Qt::Key_Return);  // the next page: 8 items, then hidden rows
        // The next page starts at ITEM 17: rows 0–3 hold ITEM 17 to ITEM 20 and rows 4–7 hold MILK
        // CHOC to ZEBRA GUM, for 8 items. Rows 8–11 are hidden.
        EXPECT_EQ(d.desc[0]->text(), "ITEM 17");
        EXPECT_EQ(d.desc[4]->text(), "MILK CHOC");
        EXPECT_TRUE(d.Label1.at(7)->isVisible());
        EXPECT_FALSE(d.Label1.at(9)->isVisible());
        // F10 would pick row 10, which is hidden on this page, so it is refused.
        press(d.Text2, Qt::Key_F10);
        EXPECT_EQ(t.boxes.last().request.text, "Invalid choice.");
        // 13 is past the twelve rows of a page. It is refused and the entry box is cleared.
        d.Text2->setText("13");
        press(d.Text2, Qt::Key_Return);
        EXPECT_EQ(t.boxes.last().request.text, "Invalid entry");
        EXPECT_EQ(d.Text2->text(), "");
        // F3 picks row 2 of the page, ITEM 19, so item 219 goes to the screen.
        press(d.Text2, Qt::Key_F3);
    });
    t.s->action("mnuFkey")->trigger();
    EXPECT_EQ(t.s->OInput->text(), "219");
    EXPECT_EQ(t.s->order->state(), ScreenState::AwaitingQuantity);

    // Esc picks nothing and closes the list for good.
    t.s->Command1->click();
    whenModal<itemInput>([](itemInput& d) {
        // Reopening the list starts with an empty search and every row shown again.
        EXPECT_EQ(d.Text1->text(), "");
        EXPECT_TRUE(d.Label1.at(11)->isVisible());  // every row shown again
        press(d.Text1, Qt::Key_Escape);
    });
    t.s->action("mnuFkey")->trigger();
    // Esc closes the list, and the screen gives up its handle to the list.
    EXPECT_EQ(t.s->fkeyList(), nullptr);
    EXPECT_EQ(t.s->order->state(), ScreenState::AwaitingItem);
}

}  // namespace
