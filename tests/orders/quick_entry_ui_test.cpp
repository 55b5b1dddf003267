// The quick entry grid screen: typed quantities, the one still being typed
// included whichever way Process is given, become lines; Cancel, Esc and the
// File menu ask only when quantities were typed.

#include "orders/order_entry.h"
#include "orders/ui/quick_entry_screens.h"

#include "order_fixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace ordertests;
using orders::QuickChoice;
using orders::ui::Ord_Input;

namespace {

class QuickScreen : public OrderData {
public:
    QuickScreen() : entry(*db, folder.path(), kToday)
    {
        for (const auto& [number, description, sequence] :
             {std::tuple{1, "ZEBRA KINGS", 1}, std::tuple{2, "ACME LIGHTS", 3}, std::tuple{3, "MIDDLE 100S", 2}})
            platform::insertRow(*db, "Inventory", {{"Item_Number", number}, {"Description", description},
                                                   {"Sequence", sequence}, {"Price1", 2.0}});
        customer(1);
        order = entry.startNew(1, false).orderNumber;
    }
    std::vector<int> lineItems()
    {
        std::vector<int> items;
        for (const auto& r : db->query("SELECT Item_Number FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number",
                                       {order}))
            items.push_back(r.at(0).toInt32());
        return items;
    }
    orders::OrderEntry entry;
    std::int32_t order = 0;
};

void typeQty(Ord_Input& s, int row, const char* qty)
{
    auto* model = s.DBGrid1->model();
    s.DBGrid1->setCurrentIndex(model->index(row, 0));
    ASSERT_TRUE(model->setData(model->index(row, 0), qty, Qt::EditRole));
}

TEST(QuickEntryScreen, ProcessAddsTheTypedRowsInDescriptionOrderWhateverTheGridsOrder)
{
    QuickScreen t;
    Ord_Input s(t.entry, QuickChoice::All, "Zeller's Market", true);
    EXPECT_EQ(s.windowTitle(), "Zeller's Market");
    EXPECT_TRUE(s.Option1->isChecked());
    // By sort number: ZEBRA, MIDDLE, ACME. Switching keeps what was typed.
    typeQty(s, 0, "2");
    s.Option2->setChecked(true);
    typeQty(s, 2, "5");  // ZEBRA again, now the last row: its quantity becomes 5
    typeQty(s, 0, "4");  // ACME, still being typed when Process is pressed
    s.cmdUpdate->click();
    EXPECT_EQ(t.lineItems(), (std::vector<int>{2, 1}));
    EXPECT_DOUBLE_EQ(t.db->scalar("SELECT Quantity_Shipped FROM Order_Detail WHERE Item_Number = 1").toDouble(), 5);
}

TEST(QuickEntryScreen, CancelAsksOnlyWhenQuantitiesWereTyped)
{
    QuickScreen t;
    {
        Ord_Input s(t.entry, QuickChoice::All, "", false);
        s.cmdUnload->click();
        EXPECT_TRUE(t.boxes.shown().empty());
        EXPECT_EQ(s.result(), QDialog::Rejected);
    }
    Ord_Input s(t.entry, QuickChoice::All, "", false);
    typeQty(s, 1, "3");
    t.boxes.answer(platform::Answer::No);
    s.cmdUnload->click();
    EXPECT_EQ(t.boxes.last().request.title, "Quantities Entered");
    EXPECT_TRUE(t.lineItems().empty());

    // No item meets the selection: nothing to process.
    Ord_Input none(t.entry, QuickChoice::Promotion, "", false);
    EXPECT_FALSE(none.cmdUpdate->isEnabled());
}

// A key pressed and let go at `to`, as the keyboard gives it.
void press(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &up);
}

// The grid shown and active, with `qty` typed into the quantity cell of
// `row`: the cell's editor is still open and has the focus.
QWidget* typeIntoCell(Ord_Input& s, int row, const char* qty)
{
    s.show();
    QApplication::setActiveWindow(&s);
    s.DBGrid1->setFocus();
    s.DBGrid1->setCurrentIndex(s.DBGrid1->model()->index(row, 0));
    for (const char* c = qty; *c; ++c)
        QTest::keyClick(QApplication::focusWidget(), *c);
    return QApplication::focusWidget();
}

TEST(QuickEntryScreen, AQuantityStillInItsCellIsProcessedWhicheverWayProcessIsGiven)
{
    const struct {
        const char* name;
        std::function<void(Ord_Input&, QWidget*)> give;
    } ways[] = {
        {"Enter",
         [](Ord_Input&, QWidget* editor) {
             // The first Enter ends the cell, the next one is the default button's.
             press(editor, Qt::Key_Return);
             QApplication::processEvents();
             press(QApplication::focusWidget(), Qt::Key_Return);
         }},
        {"Alt+P",
         [](Ord_Input& s, QWidget* editor) {
             // The access key presses the button and lets it go a moment later.
             QEventLoop closed;
             QObject::connect(&s, &QDialog::finished, &closed, &QEventLoop::quit);
             QTimer::singleShot(5000, &closed, &QEventLoop::quit);
             press(editor, Qt::Key_P, Qt::AltModifier);
             if (s.isVisible())
                 closed.exec();
         }},
        {"a click that leaves the focus in the cell", [](Ord_Input& s, QWidget*) { s.cmdUpdate->click(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        QuickScreen t;
        Ord_Input s(t.entry, QuickChoice::All, "", false);
        QWidget* editor = typeIntoCell(s, 1, "12");  // MIDDLE 100S, item 3
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(editor, s.DBGrid1) << "the cell is being edited";
        way.give(s, editor);
        EXPECT_EQ(s.result(), QDialog::Accepted);
        EXPECT_EQ(t.lineItems(), std::vector<int>{3});
        EXPECT_DOUBLE_EQ(t.db->scalar("SELECT Quantity_Shipped FROM Order_Detail").toDouble(), 12);
    }
}

// A quantity that is no number ("1,5", a decimal comma, or "abc") is refused
// naming its column, never taken as none: left in the cell, the cell keeps
// what it held; still being typed when Process is pressed, that press adds
// nothing and the clerk stays on the grid. The next press goes on with what
// the cells kept.
TEST(QuickEntryScreen, AQuantityThatIsNoNumberIsRefusedNamingItsColumn)
{
    for (const char* typed : {"1,5", "abc"}) {
        SCOPED_TRACE(typed);
        QuickScreen t;
        Ord_Input s(t.entry, QuickChoice::All, "", false);
        typeQty(s, 0, "2");
        auto* model = s.DBGrid1->model();
        EXPECT_FALSE(model->setData(model->index(0, 0), typed, Qt::EditRole));
        EXPECT_EQ(t.boxes.last().request.text, std::string("Enter Qty: \"") + typed + "\" is not a number.");
        EXPECT_EQ(model->data(model->index(0, 0)).toString().trimmed(), "2");

        t.boxes.clear();
        s.show();
        QApplication::setActiveWindow(&s);
        s.DBGrid1->setFocus();
        s.DBGrid1->setCurrentIndex(model->index(1, 0));
        const QString held = model->data(model->index(1, 0)).toString();
        press(s.DBGrid1, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), typed);
        s.cmdUpdate->click();
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.last().request.text, std::string("Enter Qty: \"") + typed + "\" is not a number.");
        EXPECT_TRUE(t.lineItems().empty()) << "nothing added without it";
        EXPECT_TRUE(s.cmdUpdate->isEnabled());
        EXPECT_NE(s.result(), QDialog::Accepted);
        EXPECT_EQ(model->data(model->index(1, 0)).toString(), held) << "the cell keeps what it held";

        t.boxes.clear();
        s.cmdUpdate->click();
        EXPECT_EQ(s.result(), QDialog::Accepted);
        EXPECT_EQ(t.lineItems(), std::vector<int>{2});
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

// Process clicked with the mouse while a refused quantity is being typed:
// the click takes the focus from the cell, which refuses the text as it
// closes; that is told and nothing is added, the cursor and the focus back
// on the cell, which keeps what it held. The next click adds the lines.
TEST(QuickEntryScreen, AClickOnProcessWhileARefusedQuantityIsTypedIsToldAndTheNextClickGoesOn)
{
    QuickScreen t;
    Ord_Input s(t.entry, QuickChoice::All, "", false);  // ACME, MIDDLE, ZEBRA
    const QModelIndex middle = s.DBGrid1->model()->index(1, 0);
    ASSERT_NE(typeIntoCell(s, 1, "1,5"), s.DBGrid1) << "the cell is being edited";
    QTest::mouseClick(s.cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(t.boxes.texts(), std::vector<std::string>{"Enter Qty: \"1,5\" is not a number."});
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(t.lineItems().empty());
    EXPECT_EQ(s.DBGrid1->currentIndex(), middle);
    EXPECT_EQ(QApplication::focusWidget(), s.DBGrid1);

    t.boxes.clear();
    typeIntoCell(s, 0, "4");
    QTest::mouseClick(s.cmdUpdate, Qt::LeftButton);
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(t.lineItems(), std::vector<int>{2});
}

// The everyday sequence: a quantity that is no number is told as the clerk
// leaves its cell, which keeps what it held; Process then adds the lines of
// what the cells hold.
TEST(QuickEntryScreen, ARefusalToldOnLeavingTheCellLeavesProcessGoingOn)
{
    const struct {
        const char* name;
        std::function<void(Ord_Input&, QWidget* editor)> leave;
        std::function<void(Ord_Input&)> process;
    } ways[] = {
        // The first Enter ends the cell, the next one is the default button's.
        {"Enter, Enter",
         [](Ord_Input&, QWidget* editor) {
             press(editor, Qt::Key_Return);
             QApplication::processEvents();
         },
         [](Ord_Input&) { press(QApplication::focusWidget(), Qt::Key_Return); }},
        {"Tab, a click", [](Ord_Input&, QWidget* editor) { press(editor, Qt::Key_Tab); },
         [](Ord_Input& s) { QTest::mouseClick(s.cmdUpdate, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        QuickScreen t;
        Ord_Input s(t.entry, QuickChoice::All, "", false);  // ACME, MIDDLE, ZEBRA
        typeQty(s, 2, "3");
        auto* model = s.DBGrid1->model();
        const QString held = model->data(model->index(1, 0)).toString();
        QWidget* editor = typeIntoCell(s, 1, "1,5");
        ASSERT_NE(editor, s.DBGrid1) << "the cell is being edited";
        way.leave(s, editor);
        EXPECT_EQ(t.boxes.texts(), std::vector<std::string>{"Enter Qty: \"1,5\" is not a number."});
        EXPECT_EQ(model->data(model->index(1, 0)).toString(), held);

        t.boxes.clear();
        way.process(s);
        EXPECT_EQ(s.result(), QDialog::Accepted);
        EXPECT_EQ(t.lineItems(), std::vector<int>{1});
        EXPECT_TRUE(t.boxes.shown().empty());
    }
}

TEST(QuickEntryScreen, TheFileMenuAndEscGoBackThroughTheCancelButton)
{
    QuickScreen t;
    Ord_Input s(t.entry, QuickChoice::All, "", false);
    auto* file = s.findChild<QMenu*>("mnuFile");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), "&File");
    ASSERT_NE(s.mnuExit, nullptr);
    EXPECT_EQ(s.mnuExit->text(), "&Return to Order Entry");
    EXPECT_EQ(s.mnuExit->objectName(), "mnuExit");

    // A quantity still in its cell: Esc closes the cell's editor first (the
    // quantity is dropped), then asks nothing with no quantity left.
    QWidget* editor = typeIntoCell(s, 0, "4");
    ASSERT_NE(editor, s.DBGrid1);
    press(editor, Qt::Key_Escape);
    EXPECT_TRUE(s.isVisible());
    press(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(s.result(), QDialog::Rejected);
    EXPECT_TRUE(t.boxes.shown().empty());

    // With a quantity typed, Esc and the menu entry ask first.
    Ord_Input again(t.entry, QuickChoice::All, "", false);
    again.show();
    typeQty(again, 0, "4");
    t.boxes.answer(platform::Answer::No);
    press(again.DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(t.boxes.last().request.title, "Quantities Entered");
    EXPECT_TRUE(again.isVisible());
    t.boxes.answer(platform::Answer::Yes);
    again.mnuExit->trigger();
    EXPECT_EQ(t.boxes.shown().size(), 2u);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_TRUE(t.lineItems().empty());
}

}  // namespace
