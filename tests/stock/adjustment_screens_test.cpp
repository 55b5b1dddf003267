// The stock adjustment screens, offscreen: the options screen's defaults,
// filters and hand-over; the quick grid's processing, leaving and zeroing;
// the individual entries' two stages and the item selection; the counted
// screen's pages; the wand import screen; and the six reports on paper.

#include "adjustments_fixture.h"

#include "common/modal_qt.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/ui/report_renderer.h"
#include "shell/format_routines.h"
#include "shell/ui/screen_registry.h"
#include "stock/stock_reports.h"
#include "stock/ui/i_qadj_opt.h"
#include "stock/ui/i_qadjust.h"
#include "stock/ui/i_qadjust2.h"
#include "stock/ui/ind_inv.h"
#include "stock/ui/inv_lookup_item.h"
#include "stock/ui/wand_inv.h"

#include "platform/report.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace stocktests;
using platform::Answer;
using shell::ui::ScreenRegistry;
using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;
using ::testing::ElementsAre;

// Sends a focus-out with a tab reason straight to the widget, as if the user tabbed away, without
// moving the real focus. This is what triggers a screen's on-leave checks.
void focusOut(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

// Delivers one key event synchronously to the widget. The text is what the key would type: empty
// for Esc, or for a key held with Alt or Ctrl.
void key(QWidget* w, QEvent::Type type, int code, const QString& text = {},
         Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent e(type, code, modifiers, text);
    QApplication::sendEvent(w, &e);
}

// A key typed: pressed and let go.
void typeKey(QWidget* w, int code, const QString& text)
{
    // Both halves are sent because a screen may react to the press, to the release, or to each.
    key(w, QEvent::KeyPress, code, text);
    key(w, QEvent::KeyRelease, code, text);
}

// While alive, every screen request is kept in requests and answered as opened without anything
// being shown. It is declared before the screen in each test, so it outlives the screen's calls.
class RegistrySpy {
public:
    RegistrySpy()
    {
        ScreenRegistry::instance().setInterceptor([this](const ScreenRequest& r) {
            requests.push_back(r);
            return ScreenResult{true, {}};
        });
    }
    ~RegistrySpy() { ScreenRegistry::instance().setInterceptor({}); }
    std::vector<ScreenRequest> requests;
};

// Four items; the values are traced from the tests below. Sort numbers are 150, 100, 200 and 300,
// so the range 100–200 lists Snuff, Cola and Sour Gum in that order. On hand is 10, 0, 3 and 8.
// Cases hold 12 and 24 for Cola and Snuff. Snuff carries the UPC 12345678901. Two vendors, 120 and
// 7, fill the vendor list.
class AdjustmentScreenTest : public ::testing::Test {
protected:
    AdjustmentScreenTest()
    {
        data.stockItem({1, "Cola", 150, 10, 12, 0, 120});
        data.stockItem({2, "Snuff", 100, 0, 24, 12345678901.0, 7});
        data.stockItem({3, "Sour Gum", 200, 3, 6, 0, 120});
        data.stockItem({4, "Tea", 300, 8, 1, 0, 120});
        data.promotion(3, "Free lighter");
        // Sour Gum gets the promotion "Free lighter" shown on the screens, and a Retail1 of 12500,
        // which the entries screen shows as "Retail: $1.25".
        data.db->exec("UPDATE Inventory SET Cig_Promo_Code = 2, Retail1 = 12500 WHERE Item_Number = 3");
        data.add("Vendor", {{"Primary_Vendor", 120}, {"V_Description", "Acme Tobacco"}});
        data.add("Vendor", {{"Primary_Vendor", 7}, {"V_Description", "Zed Snacks"}});
    }
    // Title and text joined as "title: text", so one comparison checks both for the i-th message.
    std::string shown(std::size_t i) const
    {
        const auto& r = messages.shown().at(i).request;
        return r.title + ": " + r.text;
    }
    // The options the options screen hands over, with the given sort range, date received
    // 12/24/2024 and reference PO 77. These are the reference and date that the log rows below
    // carry.
    stock::AdjustmentOptions options(std::string from = "0", std::string to = "999999")
    {
        stock::AdjustmentOptions o;
        o.from = std::move(from);
        o.to = std::move(to);
        o.dateReceived = "12/24/2024";
        o.reference = "PO 77";
        return o;
    }

    AdjustmentData data;
    // A fixed clock makes "today" the day shown as 3/31/2026. The scope installs it for the
    // fixture's lifetime and, being declared after the clock, is destroyed before it.
    platform::FixedClock clock{platform::DateTime(day(2026, 3, 31), std::chrono::hours(9))};
    platform::ClockScope clockScope{clock};
    platform::ScriptedMessages messages;
};

// ---- options ------------------------------------------------------------

TEST_F(AdjustmentScreenTest, OptionsOpenOnAllVendorsTodayAndTheWholeRangeBySortNumber)
{
    // Form_Activate fills the defaults. Vendor 99999 has no list entry selected. The date is today
    // and preselected, so typing replaces it. The range is 0 to 999999, with Option4 checked and
    // OK as the default button.
    stock::ui::I_QAdjOpt screen;
    screen.Form_Activate();
    EXPECT_EQ(screen.windowTitle(), "Options for Inventory Adjustments");
    EXPECT_EQ(screen.txtVendor->text(), "99999");
    EXPECT_EQ(screen.cboVendor->currentIndex(), -1);
    EXPECT_EQ(screen.cboVendor->count(), 2);
    EXPECT_EQ(screen.txtDateRec->text(), "3/31/2026");
    EXPECT_EQ(screen.txtDateRec->selectedText(), "3/31/2026");
    EXPECT_EQ(screen.txtFromSeq->text(), "0");
    EXPECT_EQ(screen.txtToSeq->text(), "999999");
    EXPECT_TRUE(screen.Option4->isChecked());
    EXPECT_FALSE(screen.Check1->isChecked());
    EXPECT_TRUE(screen.Command1->isDefault());
}

TEST_F(AdjustmentScreenTest, OptionNumberBoxesRefuseLettersAndFallBackToTheirDefaults)
{
    // The beep handler counts refusals: each of the three boxes beeps once on a letter and keeps
    // "12". Emptied range boxes fall back to 0 and 999999 on leaving them. The emptied vendor box
    // stays empty until the vendor list is left, which puts 99999 back.
    int beeps = 0;
    shell::setBeepHandler([&] { ++beeps; });
    stock::ui::I_QAdjOpt screen;
    for (QLineEdit* box : {screen.txtVendor, screen.txtFromSeq, screen.txtToSeq}) {
        box->setText("12");
        key(box, QEvent::KeyPress, Qt::Key_A, "a");
        EXPECT_EQ(box->text(), "12");
        box->clear();
    }
    shell::setBeepHandler({});
    EXPECT_EQ(beeps, 3);
    focusOut(screen.txtFromSeq);
    focusOut(screen.txtToSeq);
    EXPECT_EQ(screen.txtFromSeq->text(), "0");
    EXPECT_EQ(screen.txtToSeq->text(), "999999");
    EXPECT_EQ(screen.txtVendor->text(), "");
    focusOut(screen.cboVendor);
    EXPECT_EQ(screen.txtVendor->text(), "99999");
}

// A known number selects its name, and an unknown one clears the selection. activated is emitted
// by hand because setCurrentIndex alone does not emit it. Entry 0 then writes its vendor number,
// 120.
TEST_F(AdjustmentScreenTest, VendorNumberAndVendorListFollowEachOther)
{
    stock::ui::I_QAdjOpt screen;
    screen.txtVendor->setText("7");
    EXPECT_EQ(screen.cboVendor->currentText(), "Zed Snacks");
    screen.txtVendor->setText("8");
    EXPECT_EQ(screen.cboVendor->currentIndex(), -1);
    screen.cboVendor->setCurrentIndex(0);
    emit screen.cboVendor->activated(0);
    EXPECT_EQ(screen.txtVendor->text(), "120");
}

// An emptied vendor box is handed over as 99999, and the two-digit year 24 becomes 2024. Option5
// turns bySort off, and Check1 turns nonZeroOnly on. The quick screen is asked for with firstTime
// set, and the options screen is accepted.
TEST_F(AdjustmentScreenTest, OkHandsTheOptionsToTheQuickScreenAndCloses)
{
    RegistrySpy spy;
    stock::ui::I_QAdjOpt screen;
    screen.txtVendor->clear();
    screen.txtReference->setText("PO 77");
    screen.txtFromSeq->setText("100");
    screen.Option5->setChecked(true);
    screen.Check1->setChecked(true);
    screen.txtDateRec->setText("12/24/24");
    screen.Command1_Click();
    ASSERT_EQ(spy.requests.size(), 1u);
    const ScreenRequest& r = spy.requests[0];
    EXPECT_EQ(r.name, "I_QAdjust2");
    EXPECT_TRUE(r.preset("firstTime").toBool());
    const stock::AdjustmentOptions o = stock::ui::optionsFrom(r);
    EXPECT_EQ(o.vendor, "99999");
    EXPECT_EQ(o.from, "100");
    EXPECT_EQ(o.to, "999999");
    EXPECT_EQ(o.dateReceived, "12/24/2024");
    EXPECT_EQ(o.reference, "PO 77");
    EXPECT_FALSE(o.bySort);
    EXPECT_TRUE(o.nonZeroOnly);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

// The same refusal is shown three times: on leaving the box, on OK and on Individual Entries. No
// screen is requested, and the dialog is never accepted.
TEST_F(AdjustmentScreenTest, AnInvalidDateIsRefusedOnLeavingTheBoxAndByBothButtons)
{
    RegistrySpy spy;
    stock::ui::I_QAdjOpt screen;
    screen.txtDateRec->setText("abc");
    focusOut(screen.txtDateRec);
    screen.Command1_Click();
    screen.Command3_Click();
    EXPECT_THAT(messages.texts(), ElementsAre("Date entered is not a valid date! Please re-enter",
                                              "Date entered is not a valid date! Please re-enter",
                                              "Date entered is not a valid date! Please re-enter"));
    EXPECT_EQ(messages.last().request.title, "Invalid Date Entered");
    EXPECT_TRUE(spy.requests.empty());
    EXPECT_EQ(screen.result(), QDialog::Rejected);
}

// Individual Entries receives the date both as receiveDate and as Label9's text. Afterwards the
// date and vendor are back at their defaults, while the range keeps the 500 typed.
TEST_F(AdjustmentScreenTest, IndividualEntriesGetsTheDateAndTheOptionsScreenComesBackReset)
{
    RegistrySpy spy;
    stock::ui::I_QAdjOpt screen;
    screen.txtDateRec->setText("12/24/2024");
    screen.txtVendor->setText("120");
    screen.txtToSeq->setText("500");
    screen.Command3_Click();
    ASSERT_EQ(spy.requests.size(), 1u);
    EXPECT_EQ(spy.requests[0].name, "IndInv");
    EXPECT_EQ(spy.requests[0].preset("receiveDate").toDateTime().date, day(2024, 12, 24));
    EXPECT_EQ(spy.requests[0].preset("Label9").textOr(), "12/24/2024");
    EXPECT_EQ(screen.txtDateRec->text(), "3/31/2026");
    EXPECT_EQ(screen.txtVendor->text(), "99999");
    EXPECT_EQ(screen.txtToSeq->text(), "500");
}

// ---- quick adjustments --------------------------------------------------

class QuickScreenTest : public AdjustmentScreenTest {
protected:
    // Writes the quantity through the model as an editor would, then commits the row. An ASSERT
    // failing here returns only from this helper.
    void type(stock::ui::I_QAdjust2& screen, int row, const char* qty)
    {
        auto& grid = screen.grid();
        ASSERT_TRUE(grid.setData(grid.index(row, grid.columnOf("Qty")), QString(qty), Qt::EditRole));
        grid.storePendingRow();
    }
    // The screen shown and active, `count` typed key by key into the count
    // cell of `row`: its editor is still open and has the focus.
    QWidget* typeIntoCell(stock::ui::I_QAdjust2& screen, int row, const char* count)
    {
        // Focus only goes to widgets of the active window, so the screen is shown and activated
        // once before the cell's editor is opened.
        if (!screen.isVisible()) {
            screen.show();
            QApplication::setActiveWindow(&screen);
        }
        const QModelIndex cell = screen.grid().index(row, screen.grid().columnOf("Qty"));
        screen.DBGrid1->setFocus();
        screen.DBGrid1->setCurrentIndex(cell);
        screen.DBGrid1->edit(cell);
        QWidget* editor = screen.DBGrid1->indexWidget(cell);
        // A null return with a recorded failure lets callers stop with ASSERT_NE instead of typing
        // into nothing.
        if (editor == nullptr || QApplication::focusWidget() != editor) {
            ADD_FAILURE() << "the count cell is not being edited";
            return nullptr;
        }
        QTest::keyClicks(editor, count);
        return editor;
    }
};

// The range 100–200 gives three rows, with the cursor on the Qty column, the counted column
// hidden, and Sour Gum's promotion in row 2. Cola gets 2 cases. No keeps both stock and quantity.
// Yes adds 2 × 12 to 10, giving 34, and logs 2 with the third field false for a case entry. It
// then refreshes on hand, clears Qty and enables Command2.
TEST_F(QuickScreenTest, ProcessingInCasesAddsStockLogsEachQuantityAndShowsTheCount)
{
    stock::ui::I_QAdjust2 screen(options("100", "200"));
    screen.firstTime = true;
    screen.Form_Activate();
    EXPECT_EQ(screen.windowTitle(), "Quick Inventory Adjustments");
    EXPECT_EQ(screen.txtDateRec->text(), "12/24/2024");
    EXPECT_FALSE(screen.txtReference->isEnabled());
    EXPECT_TRUE(screen.Command1->isEnabled());
    EXPECT_EQ(screen.grid().rowCountStored(), 3);
    EXPECT_EQ(screen.DBGrid1->currentIndex().column(), screen.grid().columnOf("Qty"));
    EXPECT_TRUE(screen.DBGrid1->isColumnHidden(screen.grid().columnOf("Inventory_Counted")));
    EXPECT_EQ(screen.grid().value(2, "Promotion").textOr(), "Free lighter");

    type(screen, 1, "2");  // Cola, 12 to a case
    screen.Option2->setChecked(true);
    messages.answer(Answer::No);
    screen.Command1_Click();
    EXPECT_EQ(data.onHand(1), 10);
    EXPECT_EQ(screen.grid().value(1, "Qty").toDouble(), 2);

    messages.answer(Answer::Yes);
    screen.Command1_Click();
    // Message 0 is the question answered No, so the Yes run's question and total are messages 1
    // and 2.
    EXPECT_EQ(shown(1), "Update Quantities: OK to update quantities entered ?");
    EXPECT_EQ(shown(2), "Processing Complete: Total Items Updated: 1");
    EXPECT_EQ(data.onHand(1), 34);
    EXPECT_THAT(data.log(), ElementsAre(LogRow{1, 2, false, "PO 77", "2024-12-24"}));
    EXPECT_EQ(screen.grid().value(1, "Inventory_Onhand").toDouble(), 34);
    EXPECT_EQ(screen.grid().value(1, "Qty").toDouble(), 0);
    EXPECT_TRUE(screen.Command2->isEnabled());
}

// A count that is no number is refused with its column named and the cell
// keeps what it held; thousands separators and a trailing comma read, an
// empty cell is no count.
TEST_F(QuickScreenTest, ACountThatIsNoNumberIsRefusedNamingItsColumn)
{
    // Each case starts from 3 in Cola's cell. Accepted text stores its number: "1,234" gives 1234,
    // "5," gives 5, and an empty cell is null, read as 0. Refused text makes setData return false,
    // shows one message naming Qty, and leaves the 3.
    stock::ui::I_QAdjust2 screen(options("100", "200"));
    auto& grid = screen.grid();
    const QModelIndex cola = grid.index(1, grid.columnOf("Qty"));
    const struct {
        const char* typed;
        const char* refusal;  // nullptr: taken
        double count;
    } cases[] = {
        {"7", nullptr, 7},
        {"1,234", nullptr, 1234},
        {"5,", nullptr, 5},
        {"", nullptr, 0},
        {"1,5", "Enter Qty: \"1,5\" is not a number.", 3},  // a decimal comma, not 15
        {"abc", "Enter Qty: \"abc\" is not a number.", 3},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(grid.setData(cola, "3", Qt::EditRole));
        messages.clear();
        EXPECT_EQ(grid.setData(cola, c.typed, Qt::EditRole), c.refusal == nullptr) << c.typed;
        grid.storePendingRow();
        EXPECT_EQ(messages.texts(), c.refusal ? std::vector<std::string>{c.refusal} : std::vector<std::string>{})
            << c.typed;
        const Value stored = grid.value(cola.row(), "Qty");
        EXPECT_EQ(stored.isNull() ? 0.0 : stored.toDouble(), c.count) << c.typed;
    }

    // A count refused in the cell still open when processing is asked for
    // is told, and processing stops there; the cell keeps what it held. The
    // next Process asks its question and goes on with what the cells hold.
    ASSERT_TRUE(grid.setData(cola, "", Qt::EditRole));
    // Snuff holds 1234, while Cola's editor is left open on "12,5". Process shows only the
    // refusal, which is answered OK: nothing is logged, Process stays enabled and Cola stays
    // empty. The next Process asks and then adds 1234 units to Snuff's 0.
    ASSERT_TRUE(grid.setData(grid.index(0, grid.columnOf("Qty")), "1,234", Qt::EditRole));
    screen.DBGrid1->setCurrentIndex(cola);
    screen.DBGrid1->edit(cola);
    auto* editor = qobject_cast<QLineEdit*>(screen.DBGrid1->indexWidget(cola));
    ASSERT_NE(editor, nullptr);
    editor->setText("12,5");
    messages.clear();
    messages.answer(Answer::OK);
    screen.Command1_Click();
    EXPECT_THAT(messages.texts(), ElementsAre("Enter Qty: \"12,5\" is not a number."));
    EXPECT_TRUE(screen.Command1->isEnabled());
    EXPECT_TRUE(data.log().empty());
    EXPECT_EQ(grid.value(cola.row(), "Qty").toDoubleOr0(), 0);

    messages.clear();
    messages.answer(Answer::Yes);
    screen.Command1_Click();
    EXPECT_THAT(messages.texts(), ElementsAre("OK to update quantities entered ?", "Total Items Updated: 1"));
    EXPECT_EQ(data.onHand(2), 1234);
    EXPECT_EQ(data.onHand(1), 10);
    EXPECT_THAT(data.log(), ElementsAre(LogRow{2, 1234, true, "PO 77", "2024-12-24"}));
}

// Process clicked with the mouse while a refused count is being typed: the
// click takes the focus from the cell, which refuses the text as it closes;
// that is told and processing stops, the cursor and the focus back on the
// cell, which keeps what it held. The next click asks its question.
TEST_F(QuickScreenTest, AClickOnProcessWhileARefusedCountIsTypedIsToldAndTheNextClickAsks)
{
    stock::ui::I_QAdjust2 screen(options("100", "200"));
    auto& grid = screen.grid();
    const QModelIndex cola = grid.index(1, grid.columnOf("Qty"));
    // Yes as default means a wrongly asked question would go on to process, and the empty log
    // check would catch it.
    messages.setDefaultAnswer(Answer::Yes);  // the question, were it asked
    ASSERT_NE(typeIntoCell(screen, 1, "12,5"), nullptr);
    QTest::mouseClick(screen.Command1, Qt::LeftButton);
    EXPECT_THAT(messages.texts(), ElementsAre("Enter Qty: \"12,5\" is not a number."));
    EXPECT_TRUE(data.log().empty());
    EXPECT_EQ(screen.DBGrid1->currentIndex(), cola);
    EXPECT_EQ(QApplication::focusWidget(), screen.DBGrid1);
    EXPECT_EQ(grid.value(1, "Qty").toDoubleOr0(), 0);

    messages.clear();
    // The second click asks and is answered No, so still nothing is logged.
    messages.answer(Answer::No);
    QTest::mouseClick(screen.Command1, Qt::LeftButton);
    EXPECT_THAT(messages.texts(), ElementsAre("OK to update quantities entered ?"));
    EXPECT_TRUE(data.log().empty());

    messages.clear();
    // Twelve units typed this time: Cola's 10 becomes 22.
    ASSERT_NE(typeIntoCell(screen, 1, "12"), nullptr);
    QTest::mouseClick(screen.Command1, Qt::LeftButton);
    EXPECT_THAT(messages.texts(), ElementsAre("OK to update quantities entered ?", "Total Items Updated: 1"));
    EXPECT_EQ(data.onHand(1), 22);
}

// The everyday sequence: a count that is no number is told as the clerk
// leaves its cell, which keeps what it held; Process then asks its question
// and goes on with what the cells hold, however the cell was left.
TEST_F(QuickScreenTest, ARefusalToldOnLeavingTheCellLeavesProcessAsking)
{
    const struct {
        const char* name;
        std::function<void(stock::ui::I_QAdjust2&, QWidget* editor)> leave;
    } ways[] = {
        {"Tab", [](auto&, QWidget* editor) { typeKey(editor, Qt::Key_Tab, "\t"); }},
        {"a click on another cell",
         [](stock::ui::I_QAdjust2& s, QWidget*) {
             const QModelIndex other = s.grid().index(2, s.grid().columnOf("Qty"));
             QTest::mouseClick(s.DBGrid1->viewport(), Qt::LeftButton, {}, s.DBGrid1->visualRect(other).center());
         }},
        {"a click on Units", [](stock::ui::I_QAdjust2& s, QWidget*) { QTest::mouseClick(s.Option1, Qt::LeftButton); }},
    };
    // Each way starts from an empty log and a new screen. Snuff gets 2 units, and Cola's "1,5" is
    // refused on leaving its cell. Process then writes Snuff alone, as one item.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        data.db->exec("DELETE FROM Receiving_Log");
        messages.clear();
        stock::ui::I_QAdjust2 screen(options("100", "200"));
        type(screen, 0, "2");  // Snuff
        QWidget* editor = typeIntoCell(screen, 1, "1,5");
        ASSERT_NE(editor, nullptr);
        way.leave(screen, editor);
        EXPECT_THAT(messages.texts(), ElementsAre("Enter Qty: \"1,5\" is not a number."));
        EXPECT_EQ(screen.grid().value(1, "Qty").toDoubleOr0(), 0) << "the cell keeps what it held";

        messages.clear();
        messages.answer(Answer::Yes);
        QTest::mouseClick(screen.Command1, Qt::LeftButton);
        EXPECT_THAT(messages.texts(), ElementsAre("OK to update quantities entered ?", "Total Items Updated: 1"));
        EXPECT_THAT(data.log(), ElementsAre(LogRow{2, 2, true, "PO 77", "2024-12-24"}));
    }
}

// No sort number lies between 400 and 500; the highest is 300.
TEST_F(QuickScreenTest, AnEmptyRangeLeavesProcessingDisabled)
{
    stock::ui::I_QAdjust2 screen(options("400", "500"));
    screen.firstTime = true;
    screen.Form_Activate();
    EXPECT_EQ(screen.grid().rowCountStored(), 0);
    EXPECT_FALSE(screen.Command1->isEnabled());
}

// No on Cancel keeps the dialog unaccepted and the 5 typed. Yes from the File menu's Main entry
// closes it accepted, leaving Snuff's stock at 0.
TEST_F(QuickScreenTest, LeavingWithUnprocessedQuantitiesAsksFirst)
{
    stock::ui::I_QAdjust2 screen(options());
    type(screen, 0, "5");
    messages.answer(Answer::No);
    screen.Command2_Click();
    EXPECT_EQ(shown(0), "Quantities Entered: Quantities entered have not been updated. Are you sure that you want "
                        "to Cancel ?");
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_EQ(screen.grid().value(0, "Qty").toDouble(), 5);
    messages.answer(Answer::Yes);
    screen.mnuFileMain->trigger();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(data.onHand(2), 0);
}

// Esc and the window's closing go through Cancel: with no count typed the
// screen closes at once; with one, Cancel's question comes first, and No
// keeps the screen and the count.
TEST_F(QuickScreenTest, EscAndClosingTheWindowAskAsCancelDoesWhenCountsAreTyped)
{
    // The inner block is a screen with nothing typed: it closes without a question and is
    // destroyed at the brace. Then with 5 typed, No keeps the screen and the count, and Yes closes
    // it. That makes two messages in all and writes nothing.
    const struct {
        const char* name;
        std::function<void(stock::ui::I_QAdjust2&)> leave;
    } ways[] = {
        {"Esc", [](stock::ui::I_QAdjust2& s) { typeKey(s.DBGrid1, Qt::Key_Escape, {}); }},
        {"the window closed", [](stock::ui::I_QAdjust2& s) { s.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        messages.clear();
        {
            stock::ui::I_QAdjust2 screen(options());
            screen.show();
            way.leave(screen);
            EXPECT_FALSE(screen.isVisible());
            EXPECT_TRUE(messages.texts().empty());
        }
        stock::ui::I_QAdjust2 screen(options());
        screen.show();
        type(screen, 0, "5");
        messages.answer(Answer::No);
        way.leave(screen);
        EXPECT_THAT(messages.texts(), ElementsAre("Quantities entered have not been updated. Are you sure that you "
                                                  "want to Cancel ?"));
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.grid().value(0, "Qty").toDouble(), 5);

        messages.answer(Answer::Yes);
        way.leave(screen);
        EXPECT_EQ(messages.texts().size(), 2u);
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(data.onHand(2), 0);
        EXPECT_TRUE(data.log().empty());
    }
}

// The range holds Snuff only. No still drops the typed quantity and leaves Cola at 10. Yes zeroes
// on hand across the whole Inventory table, which the count checks, and writes no log row. Message
// 2 is the completion note after the two questions.
TEST_F(QuickScreenTest, ZeroingAsksSetsEveryItemToZeroAndDropsTheQuantities)
{
    stock::ui::I_QAdjust2 screen(options("100", "100"));
    type(screen, 0, "5");
    messages.answer(Answer::No);
    screen.mnuOptZero->trigger();
    EXPECT_EQ(data.onHand(1), 10);
    EXPECT_EQ(screen.grid().value(0, "Qty").toDouble(), 0);
    messages.answer(Answer::Yes);
    screen.mnuOptZero->trigger();
    EXPECT_EQ(shown(2), "Zero On-hand Inventory: Process Complete.  Inventory On-Hand Set to Zero");
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Inventory WHERE Inventory_Onhand <> 0"), 0);
    EXPECT_TRUE(data.log().empty());
}

TEST_F(QuickScreenTest, TheSixReportsRunFromTheDataFolderAndRenderToPdf)
{
    // One log row for Sour Gum gives the first report a single row. Items 1 to 4 get the messages
    // ALT-4 to ALT-1, the reverse of their numbers.
    stock::registerStockReports(platform::ReportCatalogue::instance());
    data.add("Receiving_Log", {{"Item_Number", 3},
                               {"Date_Received", day(2024, 12, 24)},
                               {"Reference", "PO 77"},
                               {"Units_Received", 2.0},
                               {"Entered_As_Units", 0},
                               {"Receiving_Code", "M"}});
    data.db->exec("UPDATE Inventory SET Item_Message = 'ALT-' || (5 - Item_Number)");
    std::vector<platform::ReportRequest> requests;
    {
        // Requests are recorded rather than run. The block ends the recorder and the screen after
        // the requests are copied out.
        platform::ui::RecordingReports reports;
        stock::ui::I_QAdjust2 screen(options());
        for (QAction* a : screen.mnuReports->actions())
            a->trigger();
        requests = reports.requests;
    }
    // Each report is rendered to its own PDF in the data folder. The first line of its first page
    // that names an item must name the expected first item.
    ASSERT_EQ(requests.size(), 6u);
    // The first item number on each report's first page, in its order.
    const char* firstItem[] = {"3", "2", "2", "1", "1", "4"};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        platform::ReportRequest r = requests[i];
        EXPECT_EQ(r.windowTitle, "Inventory Control Reports");
        EXPECT_TRUE(r.reportFile.starts_with(data.folder.path().string())) << r.reportFile;
        r.destination = platform::ReportDestination::PdfFile;
        r.pdfFile = data.folder / ("report" + std::to_string(i) + ".pdf");
        const auto run = platform::ui::runReport(r, *data.db);
        EXPECT_TRUE(std::filesystem::exists(r.pdfFile)) << r.reportName();
        EXPECT_EQ(run.rowCount, i == 0 ? 1u : 4u) << r.reportName();
        ASSERT_FALSE(run.pages.empty());
        const auto detail = std::find_if(run.pages[0].begin(), run.pages[0].end(), [](const std::string& line) {
            return line.find("Cola") != std::string::npos || line.find("Snuff") != std::string::npos ||
                   line.find("Sour Gum") != std::string::npos || line.find("Tea") != std::string::npos;
        });
        ASSERT_NE(detail, run.pages[0].end()) << r.reportName();
        // Indexed by item number; entry 0 is unused.
        const std::string name[] = {"", "Cola", "Snuff", "Sour Gum", "Tea"};
        EXPECT_NE(detail->find(name[std::stoi(firstItem[i])]), std::string::npos)
            << r.reportName() << " " << i << ": " << *detail;
    }
}

// ---- individual entries and item selection ------------------------------

class EntriesScreenTest : public AdjustmentScreenTest {
protected:
    // Every test here receives on 12/24/2024, the date the log rows carry.
    EntriesScreenTest() { screen.receiveDate = day(2024, 12, 24); }
    void find(const char* entry)
    {
        screen.Text1->setText(entry);
        screen.getNum();
    }
    // Each stage is recognised by which frame is enabled, whether Frame3 is shown, the default
    // button and the zero menu. The item stage also requires an empty item box and a quantity of
    // "0".
    bool quantityStage() const
    {
        return screen.Frame4->isEnabled() && !screen.Frame2->isEnabled() && !screen.Frame3->isHidden() &&
               screen.Command1->isDefault() && screen.mnuOptZero->isEnabled();
    }
    bool itemStage() const
    {
        return !screen.Frame4->isEnabled() && screen.Frame2->isEnabled() && screen.Frame3->isHidden() &&
               screen.Command3->isDefault() && !screen.mnuOptZero->isEnabled() && screen.Text1->text().isEmpty() &&
               screen.Text2->text() == "0";
    }

    stock::ui::IndInv screen;
};

// "12a" is refused as non-numeric, and 1234567 as not found, staying in the box. Snuff's UPC finds
// it: the box is replaced by item number 2, the UPC is labelled, and no promotion shows.
TEST_F(EntriesScreenTest, AnEntryThatIsNoNumberOrNoItemIsRefusedAndAUpcShowsTheItemNumber)
{
    EXPECT_EQ(screen.windowTitle(), "Inventory: Individual Entries");
    EXPECT_TRUE(itemStage());
    find("12a");
    find("1234567");
    EXPECT_THAT(messages.texts(), ElementsAre("Non-numeric data was entered", "Item number not found."));
    EXPECT_EQ(messages.last().request.title, "Invalid Item");
    EXPECT_FALSE(screen.mnuOptZero->isEnabled());
    EXPECT_EQ(screen.Text1->text(), "1234567");

    find("12345678901");
    EXPECT_TRUE(quantityStage());
    EXPECT_EQ(screen.Text1->text(), "2");
    EXPECT_EQ(screen.lblItem->text(), "Item: 2");
    EXPECT_EQ(screen.lblUpc->text(), "UPC: 12345678901");
    EXPECT_TRUE(screen.lblPromotion->isHidden());
}

// The item's details show while its quantity is entered, the window growing
// for them; back at the item stage, the quantity stored or the entry left,
// the window is back at its height before the item was found.
TEST_F(EntriesScreenTest, BackAtTheItemStageTheWindowIsBackAtItsHeight)
{
    // The height is taken after showing and processing events, so the layout has settled before
    // the comparison.
    screen.show();
    QApplication::processEvents();
    const int before = screen.height();
    const std::function<void()> ways[] = {
        [&] {
            screen.Text2->setText("24");
            screen.updateQty();
        },
        [&] {
            key(screen.Text2, QEvent::KeyPress, Qt::Key_Escape);
            key(screen.Text2, QEvent::KeyRelease, Qt::Key_Escape);
        },
    };
    for (const auto& backToTheItem : ways) {
        find("3");
        QApplication::processEvents();
        EXPECT_GT(screen.height(), before);
        backToTheItem();
        QApplication::processEvents();
        EXPECT_TRUE(itemStage());
        EXPECT_EQ(screen.height(), before);
    }
}

// Sour Gum starts at 3. +24 is stored, then -5 through Command1. A quantity of 0 is stored with no
// log row. "x" is refused and stays at the quantity stage, and Esc returns without closing the
// dialog. Result: 3 + 24 - 5 = 22, with two log rows and no reference.
TEST_F(EntriesScreenTest, QuantitiesAddToStockWithTheirLogRowAndEveryWayBackReturnsToTheItemStage)
{
    find("3");
    EXPECT_EQ(screen.lblRetail->text(), "Retail: $1.25");
    EXPECT_EQ(screen.lblPromotion->text(), "Promotion: Free lighter");
    EXPECT_FALSE(screen.lblPromotion->isHidden());
    EXPECT_EQ(screen.txtOnHand->text(), "3");
    screen.Text2->setText("24");
    screen.updateQty();
    EXPECT_TRUE(itemStage());
    find("3");
    screen.Text2->setText("-5");
    screen.Command1->click();
    find("3");
    screen.Text2->setText("0");
    screen.updateQty();
    find("3");
    screen.Text2->setText("x");
    screen.updateQty();
    EXPECT_EQ(shown(0), "Invalid Quantity: Non-numeric entry");
    EXPECT_TRUE(quantityStage());
    key(screen.Text2, QEvent::KeyPress, Qt::Key_Escape);
    key(screen.Text2, QEvent::KeyRelease, Qt::Key_Escape);
    EXPECT_TRUE(itemStage());
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_EQ(data.onHand(3), 22);
    EXPECT_THAT(data.log(), ElementsAre(LogRow{3, 24, true, "", "2024-12-24"}, LogRow{3, -5, true, "", "2024-12-24"}));
}

// Zeroing is disabled at the item stage. No keeps Cola at 10 and stays at the quantity stage. Yes
// zeroes it, returns to the item stage, and writes no log row.
TEST_F(EntriesScreenTest, ZeroingTheShownItemAsksAndWritesNoLogRow)
{
    EXPECT_FALSE(screen.mnuOptZero->isEnabled());
    find("1");
    messages.answer(Answer::No);
    screen.mnuOptZero->trigger();
    EXPECT_EQ(data.onHand(1), 10);
    EXPECT_TRUE(quantityStage());
    messages.answer(Answer::Yes);
    screen.mnuOptZero->trigger();
    EXPECT_EQ(shown(0), "Set to Zero: OK to set on-hand for this item to zero? (Note: Their will be no record of "
                        "this entry.)");
    EXPECT_EQ(data.onHand(1), 0);
    EXPECT_TRUE(itemStage());
    EXPECT_TRUE(data.log().empty());
}

TEST_F(EntriesScreenTest, ALetterOpensTheItemSelectionOnItsFirstDescriptionAndTheChoiceIsShown)
{
    // Tea loses its description and size; the fixture's screen was built before this change.
    data.db->exec("UPDATE Inventory SET Size = NULL, Description = NULL WHERE Item_Number = 4");
    stock::ui::IndInv fresh;  // reads the items as they are now
    fresh.show();
    QApplication::setActiveWindow(&fresh);
    QString boxWhileOpen;
    // While the list is open the box is empty. The list starts on Snuff, the first description
    // beginning with S, with the promotion label hidden. The next row, Sour Gum, shows its
    // promotion, and OK puts 3 in the box, sets alphaItem and enables the quantity frame.
    testsupport::whenModalShown([&](QWidget* modal) {
        auto* lookup = qobject_cast<stock::ui::InvLookupItem*>(modal);
        ASSERT_TRUE(lookup);
        boxWhileOpen = fresh.Text1->text();
        EXPECT_EQ(lookup->DBList1->currentItem()->text(), "Snuff");
        EXPECT_EQ(lookup->myText, "S");
        EXPECT_TRUE(lookup->Label5->isHidden());
        lookup->DBList1->setCurrentRow(lookup->DBList1->currentRow() + 1);
        EXPECT_EQ(lookup->Label2->text(), "Sour Gum");
        EXPECT_EQ(lookup->Label5->text(), "Promotion: Free lighter");
        EXPECT_FALSE(lookup->Label5->isHidden());
        lookup->Command1->click();
    });
    typeKey(fresh.Text1, Qt::Key_S, "S");
    EXPECT_EQ(boxWhileOpen, "");
    EXPECT_TRUE(fresh.alphaItem);
    EXPECT_EQ(fresh.Text1->text(), "3");
    EXPECT_TRUE(fresh.Frame4->isEnabled());

    // An item without description or size shows blanks; Cancel returns nothing.
    fresh.resetItem();
    // Row 0 here is item 4, whose missing description and size show as single blanks. Cancel
    // leaves the box empty, alphaItem unset and the quantity frame disabled.
    testsupport::whenModalShown([&](QWidget* modal) {
        auto* lookup = qobject_cast<stock::ui::InvLookupItem*>(modal);
        ASSERT_TRUE(lookup);
        lookup->DBList1->setCurrentRow(0);
        EXPECT_EQ(lookup->Label1->text(), "4");
        EXPECT_EQ(lookup->Label2->text(), " ");
        EXPECT_EQ(lookup->Label3->text(), " ");
        lookup->Command2->click();
    });
    fresh.Text1->setText("");
    QApplication::setActiveWindow(&fresh);  // as it is again once the list has closed
    typeKey(fresh.Text1, Qt::Key_X, "X");
    EXPECT_FALSE(fresh.alphaItem);
    EXPECT_EQ(fresh.Text1->text(), "");
    EXPECT_FALSE(fresh.Frame4->isEnabled());
}

TEST_F(EntriesScreenTest, OnlyALetterTypedIntoTheOpenScreensItemBoxOpensTheItemSelection)
{
    std::vector<std::string> opened;
    // Any modal shown is recorded and closed at once, so a list opened by mistake cannot block the
    // test.
    testsupport::BoxAnswerer lists([&](QWidget* modal) {
        opened.push_back(modal->windowTitle().toStdString());
        modal->close();
    });
    stock::ui::IndInv fresh;
    fresh.show();
    QApplication::setActiveWindow(&fresh);

    // The X of Alt+X (E&xit) let go after the Alt; the A of Ctrl+A.
    key(fresh.Text1, QEvent::KeyPress, Qt::Key_X, {}, Qt::AltModifier);
    key(fresh.Text1, QEvent::KeyRelease, Qt::Key_X, "x");
    key(fresh.Text1, QEvent::KeyPress, Qt::Key_A, {}, Qt::ControlModifier);
    key(fresh.Text1, QEvent::KeyRelease, Qt::Key_A, "a");
    // A letter let go once the screen has closed.
    key(fresh.Text1, QEvent::KeyPress, Qt::Key_M, "m");
    fresh.Command2->click();
    key(fresh.Text1, QEvent::KeyRelease, Qt::Key_M, "m");
    QApplication::processEvents();
    // The streamed front() is evaluated only when the check fails, that is, when opened is not
    // empty.
    EXPECT_TRUE(opened.empty()) << opened.front();
    EXPECT_FALSE(fresh.alphaItem);
}

// ---- counted adjustments ------------------------------------------------

TEST_F(AdjustmentScreenTest, CountedScreenProcessesAPageAtATimeAndClosesAfterTheLast)
{
    // The four rows fill four boxes and the fifth is hidden. Finishing an edit rounds 1.005 to
    // 1.01. Box 0 is Snuff, and 2 cases add 2 × 24 to 0, giving 48. Cola's 0.4 is passed over, and
    // with no further page the screen closes accepted.
    stock::ui::I_QAdjust screen(options());
    EXPECT_EQ(screen.windowTitle(), "Counted Inventory Adjustments");
    EXPECT_EQ(screen.grid().rowCountStored(), 4);
    EXPECT_FALSE(screen.Text1[3]->isHidden());
    EXPECT_TRUE(screen.Text1[4]->isHidden());
    screen.Text1[0]->setText("1.005");
    emit screen.Text1[0]->editingFinished();
    EXPECT_EQ(screen.Text1[0]->text(), "1.01");
    screen.Text1[0]->setText("2");    // Snuff, 24 to a case
    screen.Text1[1]->setText("0.4");  // no whole unit: passed over
    screen.Option2->setChecked(true);
    screen.Command1_Click();
    EXPECT_EQ(data.onHand(2), 48);
    EXPECT_EQ(data.onHand(1), 10);
    EXPECT_THAT(data.log(), ElementsAre(LogRow{2, 2, false, "PO 77", "2024-12-24"}));
    EXPECT_EQ(screen.result(), QDialog::Accepted);  // no items after the first page
}

TEST_F(AdjustmentScreenTest, CountedModeAddsToTheCountedStockWithoutLogAndAnEmptyRangeSaysSo)
{
    // The range 150 holds Cola only. In counted mode the 7 goes to the counted stock, while on
    // hand stays 10 and nothing is logged. A range with no items is reported as the screen is
    // built, with Process disabled.
    stock::AdjustmentOptions o = options("150", "150");
    o.countedMode = true;
    stock::ui::I_QAdjust screen(o);
    screen.Text1[0]->setText("7");
    screen.Command1_Click();
    EXPECT_EQ(data.counted(1), 7);
    EXPECT_EQ(data.onHand(1), 10);
    EXPECT_TRUE(data.log().empty());

    stock::ui::I_QAdjust empty(options("400", "500"));
    EXPECT_EQ(shown(0), "No Records Found: No records found in defined range.");
    EXPECT_FALSE(empty.Command1->isEnabled());
}

// ---- wand import --------------------------------------------------------

TEST_F(AdjustmentScreenTest, WandScreenSetsStockListsUnknownCodesAndAddsTheSelectedOnes)
{
    // The first line of ICount.dat carries the location "Front". A row whose count is no number is
    // reported under the title "Error: 13", sets nothing and keeps the button enabled. The valid
    // file sets item 1 to 5 rather than adding to its 10. It lists the unknown codes 77 and 78,
    // and adding the selected 78 sets its stock to 2 and drops its row. Deleting the last row
    // disables Add.
    stock::ui::WandInv screen;
    EXPECT_EQ(screen.windowTitle(), "Wand Inventory Import");
    EXPECT_FALSE(screen.cmdAdd->isEnabled());
    EXPECT_TRUE(screen.cmdExit->isDefault());

    testsupport::writeBytes(data.folder / "ICount.dat", "a,b,Front\n1,5\n77,x\nEnd of Data\n");
    screen.cmdInvOnHand_Click();
    EXPECT_EQ(messages.last().request.title, "Error: 13");
    EXPECT_TRUE(screen.cmdInvOnHand->isEnabled());
    EXPECT_EQ(data.onHand(1), 10);

    testsupport::writeBytes(data.folder / "ICount.dat", "a,b,Front\n1,5\n77,3\n78,2\nEnd of Data\n");
    screen.cmdInvOnHand_Click();
    EXPECT_EQ(data.onHand(1), 5);
    EXPECT_FALSE(screen.cmdInvOnHand->isEnabled());
    EXPECT_TRUE(screen.cmdAdd->isEnabled());
    ASSERT_EQ(screen.grid().rowCountStored(), 2);
    EXPECT_EQ(screen.grid().value(0, "Location").textOr(), "Front");

    screen.grid().selectRow(1);
    screen.cmdAdd_Click();
    EXPECT_EQ(data.onHand(78), 2);
    ASSERT_EQ(screen.grid().rowCountStored(), 1);
    EXPECT_TRUE(screen.cmdAdd->isEnabled());
    screen.grid().deleteRow(0);
    EXPECT_FALSE(screen.cmdAdd->isEnabled());
}

}  // namespace
