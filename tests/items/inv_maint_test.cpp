/*
 * Drives the item maintenance screen InvMaint against a database holding items 1 (Cola) and 2
 * (Gum, promotion code 3, with a promotion row). It checks that edits are stored only when another
 * item is shown or the screen closes, how the number boxes filter keys, parse and round, and what
 * the screen does on delete, on listings and with the screens it opens. The fixture counts beeps
 * and intercepts every screen request: each is recorded in opened and answered by the handler in
 * answers under the screen's name, or else with ScreenResult{true, {}}. Message boxes go to
 * ScriptedMessages, whose queued answers must be set before the action that asks.
 */
#include "item_fixture.h"

#include "items/item_master.h"
#include "items/ui/inv_maint.h"
#include "platform/messages.h"
#include "platform/ui/binder.h"
#include "platform/ui/report_renderer.h"
#include "shell/format_routines.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace itemtests {
namespace {

using items::ui::InvMaint;
using platform::Answer;
using shell::ui::ScreenRegistry;
using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

// Keys and clicks as the user gives them, through the widgets' event filters.
void keyClick(QWidget* w, int key, const QString& text = {})
{
    // Press and release are both sent, so a filter acting on either one sees the key as a real
    // keystroke would give it.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void typeText(QWidget* w, const char* text)
{
    for (const char* c = text; *c; ++c) {
        const QChar ch = QLatin1Char(*c);
        // Qt's key codes for letters are the upper-case ones, so the code is upper-cased while the
        // text keeps the typed case; other characters use their own code.
        keyClick(w, ch.isLetter() ? ch.toUpper().unicode() : ch.unicode(), QString(ch));
    }
}

void doubleClick(QWidget* w)
{
    const QPointF at(2, 2);
    // The point (2, 2) lies inside the box, and the global position is mapped from it.
    QMouseEvent click(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &click);
}

class InvMaintScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Item 1 has price class 2 and pack 12, and item 2 has promotion code 3 and a promotion
        // row; the tests below rely on these values.
        data.addItem(1, {{"Description", Value("Cola")}, {"Price_Class", Value(2)}, {"Pack", Value(12)}});
        data.addItem(2, {{"Description", Value("Gum")}, {"Cig_Promo_Code", Value(3)}});
        data.add("Inventory_Promotion", {{"Item_Number", Value(2)}, {"Promotion", Value("Mixed box")},
                                         {"MSA_Promotion_Code", Value("0000000000")}});
        shell::setBeepHandler([this] { ++beeps; });
        // Every screen the tested screen opens is recorded. A test scripts a reply by adding a
        // handler to answers before the action; otherwise the request gets a result with no
        // values.
        ScreenRegistry::instance().setInterceptor([this](const ScreenRequest& request) {
            opened.push_back(request);
            const auto answer = answers.find(request.name);
            if (answer == answers.end())
                return ScreenResult{true, {}};
            return answer->second(request);
        });
    }
    // The registry and the beep handler outlive the fixture and their lambdas capture this, so
    // both are reset before it is destroyed.
    void TearDown() override
    {
        ScreenRegistry::instance().setInterceptor({});
        shell::setBeepHandler({});
    }

    template <class T = QLineEdit>
    T* control(InvMaint& screen, const char* name)
    {
        T* c = screen.findChild<T*>(name);
        // EXPECT rather than ASSERT, so a missing child reports its name and the caller still gets
        // null back.
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QAction* action(InvMaint& screen, const char* name) { return control<QAction>(screen, name); }
    std::vector<std::string> openedNames() const
    {
        std::vector<std::string> names;
        for (const auto& r : opened)
            names.push_back(r.name);
        return names;
    }

    ItemData data;
    platform::ScriptedMessages messages;
    int beeps = 0;
    std::vector<ScreenRequest> opened;
    std::map<std::string, std::function<ScreenResult(const ScreenRequest&)>> answers;
};

TEST_F(InvMaintScreen, AnEditIsStoredWhenAnotherItemIsShownAndWhenTheScreenCloses)
{
    InvMaint screen;
    ASSERT_EQ(screen.currentItem(), 1) << "opens on the first item";
    EXPECT_EQ(screen.txtDesc->text(), "Cola");

    // Item 1's edit is stored when item 2 is shown, and item 2's edit only when mainMenu closes
    // the screen, which then reports Accepted.
    screen.txtDesc->setText("Cola Zero");
    ASSERT_TRUE(screen.showItem(2));
    EXPECT_EQ(data.field(1, "Description").toText(), "Cola Zero");
    EXPECT_EQ(screen.txtDesc->text(), "Gum");

    screen.txtDesc->setText("Gum Mint");
    EXPECT_EQ(data.field(2, "Description").toText(), "Gum") << "nothing is stored while the item is shown";
    screen.mainMenu();
    EXPECT_EQ(data.field(2, "Description").toText(), "Gum Mint");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

TEST_F(InvMaintScreen, EnterInTheDescriptionClosesTheScreenAndKeepsTheEdit)
{
    InvMaint screen;
    screen.show();
    screen.txtDesc->setFocus();
    screen.txtDesc->setText("Cola Light");
    // Return in the description closes the screen as mainMenu does, so the edit is stored.
    keyClick(screen.txtDesc, Qt::Key_Return, "\r");

    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(data.field(1, "Description").toText(), "Cola Light");
}

TEST_F(InvMaintScreen, EscapeClosesItAsItsCloseBoxWould)
{
    InvMaint screen;
    screen.show();
    keyClick(&screen, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(InvMaintScreen, NumberBoxesStoreNumbersAndAnEmptiedBoxItsFieldsZero)
{
    InvMaint screen;
    // An emptied number box stores 0, never Null; spaces around a whole number are dropped, and
    // 2.50 is read as 2.5.
    control(screen, "txtCaseCount")->setText("");
    control(screen, "txtPrice")->setText("");
    control(screen, "txtVendor")->setText(" 12 ");
    control(screen, "txtOunces")->setText("2.50");
    control(screen, "txtSticks")->setText("");
    screen.mainMenu();

    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(data.field(1, "CaseCount").toInt32(), 0);
    EXPECT_FALSE(data.field(1, "CaseCount").isNull());
    EXPECT_FALSE(data.field(1, "Price1").isNull()) << "an emptied price is 0.00, not Null";
    EXPECT_EQ(data.field(1, "Price1").toInt64(), 0);
    EXPECT_EQ(data.field(1, "Primary_Vendor").toInt32(), 12);
    EXPECT_DOUBLE_EQ(data.field(1, "UnitOunces").toDouble(), 2.5);
}

// A mistyped number is refused by the box's name and rule; the typing stays
// and nothing of the item is stored.
TEST_F(InvMaintScreen, TextThatIsNoNumberIsRefusedNamingTheBox)
{
    // clang-format off
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"txtPrice", "1.2.3", "Price: \"1.2.3\" is not an amount."},
        {"txtPrice", "67,75", "Price: \"67,75\" is not an amount."},  // a decimal comma, not 6775
        {"txtOunces", "1,5", "Unit Ounces: \"1,5\" is not a number."},
        {"txtVendor", "12ab", "Vendor #: \"12ab\" is not a whole number from -2147483648 to 2147483647."},
        {"txtVendorItem", "ab", "Vendor Item #: \"ab\" is not a whole number from -2147483648 to 2147483647."},
    };
    // clang-format on
    for (const auto& [name, typed, text] : cases) {
        InvMaint screen;
        screen.txtDesc->setText("Cola Max");
        QLineEdit* box = control(screen, name);
        box->setText(typed);
        // The explicit focus-out runs the box's handler without the window being shown; the
        // refusal is checked once showItem(2) tries to store.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
        EXPECT_FALSE(screen.showItem(2)) << name;
        EXPECT_EQ(messages.last().request.text, text);
        EXPECT_EQ(box->text(), typed) << "the typing stays";
        EXPECT_EQ(screen.currentItem(), 1);
        EXPECT_EQ(data.field(1, "Description").toText(), "Cola") << "nothing stored";
        messages.answer(Answer::Yes);  // closing: drop the edit and leave
        screen.mainMenu();
        EXPECT_EQ(data.field(1, "Description").toText(), "Cola");
    }
    // After all five refused stores, item 1's price is still 0.
    EXPECT_EQ(data.field(1, "Price1").toInt64(), 0);
}

// Typed key by key through the box's key filter, as a clerk types: a decimal
// comma (a German keyboard's keypad types one) reaches the box and is refused
// by its rule, never dropped to make the amount a hundred times the one
// meant; a thousands separator is read as one.
TEST_F(InvMaintScreen, ADecimalCommaTypedIsRefusedAndAThousandsSeparatorRead)
{
    // clang-format off
    const std::tuple<const char*, const char*, const char*, std::string> refused[] = {
        {"txtPrice", "Price1", "67,75", "Price: \"67,75\" is not an amount."},
        {"txtOunces", "UnitOunces", "1,5", "Unit Ounces: \"1,5\" is not a number."},
    };
    // clang-format on
    for (const auto& [name, field, typed, text] : refused) {
        InvMaint screen;
        QLineEdit* box = control(screen, name);
        // selectAll makes the typed keys replace the box's text; QTest::keyClicks sends them
        // through the box's key filter, which must let the comma in.
        box->selectAll();
        QTest::keyClicks(box, typed);
        EXPECT_EQ(box->text().toStdString(), typed) << name;
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
        EXPECT_FALSE(screen.showItem(2)) << name;
        EXPECT_EQ(data.field(1, field).toDouble(), 0) << name << ": nothing stored";
        ASSERT_FALSE(messages.shown().empty()) << name << ": no word of the refusal";
        EXPECT_EQ(messages.last().request.text, text);
        EXPECT_EQ(box->text().toStdString(), typed) << "the typing stays";
        messages.answer(Answer::Yes);  // closing: drop the edit and leave
        screen.mainMenu();
        EXPECT_EQ(data.field(1, field).toDouble(), 0) << name;
        messages.clear();
    }
    // Neither comma drew a beep: the filters admit it, and only the box's rule refuses it.
    EXPECT_EQ(beeps, 0);

    InvMaint screen;
    QLineEdit* price = control(screen, "txtPrice");
    price->selectAll();
    // 1,234.50 becomes 1234.50 on focus-out, with the comma taken as a thousands separator, and is
    // stored without any message.
    QTest::keyClicks(price, "1,234.50");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(price, &out);
    EXPECT_EQ(price->text().toStdString(), "1234.50");
    screen.mainMenu();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_DOUBLE_EQ(data.field(1, "Price1").toDouble(), 1234.5);
}

// The promotion row and the item row are stored together or not at all.
TEST_F(InvMaintScreen, LeavingAnItemStoresItsPromotionAndItsRowInOneTransaction)
{
    InvMaint screen;
    ASSERT_TRUE(screen.showItem(2));
    // The trigger refuses every update of Inventory, so storing item 2 fails. The promotion row
    // keeps its old text although only the item row was refused, which shows the two are written
    // in one transaction, and the screen keeps both edits.
    data.db->execScript("CREATE TRIGGER RefuseItem BEFORE UPDATE ON Inventory BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END;");
    screen.txtPromoDesc->setText("Mixed box of ten");
    screen.txtDesc->setText("Gum Max");
    EXPECT_FALSE(screen.showItem(1));
    EXPECT_EQ(data.db->scalar("SELECT Promotion FROM Inventory_Promotion WHERE Item_Number = 2").toText(), "Mixed box");
    EXPECT_EQ(screen.txtPromoDesc->text(), "Mixed box of ten");

    // With the trigger gone, the kept edits are stored on the next try.
    data.db->exec("DROP TRIGGER RefuseItem");
    ASSERT_TRUE(screen.showItem(1));
    EXPECT_EQ(data.db->scalar("SELECT Promotion FROM Inventory_Promotion WHERE Item_Number = 2").toText(),
              "Mixed box of ten");
    EXPECT_EQ(data.field(2, "Description").toText(), "Gum Max");
}

// Another workstation stores the item between this screen's read and its
// store: the store is refused with the message, and nothing of the other's
// is lost.
TEST_F(InvMaintScreen, AnItemChangedAtAnotherWorkstationIsNotOverwritten)
{
    InvMaint screen;
    // A second connection to the same file plays the other workstation; it changes item 1 after
    // the screen has read it.
    platform::Database other(data.path);
    other.exec("UPDATE Inventory SET Description = 'Cola Classic', Pack = 24 WHERE Item_Number = 1");

    screen.txtDesc->setText("Cola Max");
    EXPECT_FALSE(screen.showItem(2));
    EXPECT_EQ(data.field(1, "Description").toText(), "Cola Classic");
    EXPECT_EQ(data.field(1, "Pack").toInt32(), 24);
    EXPECT_EQ(messages.last().request.title, "Error: 3197");
    // The message names the values now stored, so it includes the other workstation's description.
    EXPECT_NE(messages.last().request.text.find("Description: Cola Classic"), std::string::npos)
        << messages.last().request.text;
    EXPECT_EQ(screen.txtDesc->text(), "Cola Max") << "the typing stays to apply again";
    EXPECT_EQ(control(screen, "txtPack")->text(), "24") << "the rest shows the item as stored";

    // The second try stores the retyped description over the other's row and keeps its Pack of 24,
    // which the pack box now shows.
    ASSERT_TRUE(screen.showItem(2));
    EXPECT_EQ(data.field(1, "Description").toText(), "Cola Max");
    EXPECT_EQ(data.field(1, "Pack").toInt32(), 24);
}

TEST_F(InvMaintScreen, PriceAndOuncesAreRoundedToCentsWhenTheyLoseTheFocus)
{
    InvMaint screen;
    for (const char* name : {"txtPrice", "txtOunces"}) {
        QLineEdit* box = control(screen, name);
        // 1.005 rounds up to 1.01 in both boxes, and the price is stored as 1.01.
        box->setText("1.005");
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
        EXPECT_EQ(box->text(), "1.01") << name;
    }
    screen.mainMenu();
    EXPECT_DOUBLE_EQ(data.field(1, "Price1").toDouble(), 1.01);
}

TEST_F(InvMaintScreen, TheClassListEntryAtPositionPStandsForClassP)
{
    InvMaint screen;
    auto* classes = control<QComboBox>(screen, "cboClass");
    // Entry index i stands for class i + 1. Item 1's class 2 selects index 1, and activating index
    // 2 writes 3 to txtClass, which is stored for item 1 when item 2 is shown. Class 0 selects no
    // entry.
    EXPECT_EQ(classes->currentIndex(), 1) << "item 1 is of class 2";

    emit classes->activated(2);
    EXPECT_EQ(control(screen, "txtClass")->text(), "3");
    screen.showItem(2);
    EXPECT_EQ(data.field(1, "Price_Class").toInt32(), 3);
    EXPECT_EQ(classes->currentIndex(), -1) << "item 2 has class 0, which no entry stands for";
}

TEST_F(InvMaintScreen, KeyFiltersRefuseWhatTheyDoNotAdmitWithABeep)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* kept;
        int beeps;
    };
    // clang-format off
    const Case cases[] = {
        {"txtUPC", "1a2.3", "123", 2},   {"txtSort", "4-5", "45", 1},      {"txtPack", "1.5", "15", 1},
        {"txtCaseCount", "2 4", "24", 1}, {"txtPrice", "1a2.3", "12.3", 1}, {"txtOunces", "x.5", ".5", 1},
        {"txtVendor", "12ab", "12ab", 0}, {"txtSticks", "1a", "1a", 0},
    };
    // clang-format on
    InvMaint screen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit* box = control(screen, c.box);
        box->clear();
        beeps = 0;
        typeText(box, c.typed);
        EXPECT_EQ(box->text().toStdString(), c.kept);
        EXPECT_EQ(beeps, c.beeps);
    }
    // Backspace passes the whole-number filter.
    QLineEdit* upc = control(screen, "txtUPC");
    // After the cases txtUPC holds 123; Backspace deletes the 3.
    keyClick(upc, Qt::Key_Backspace, "\b");
    EXPECT_EQ(upc->text(), "12");
}

TEST_F(InvMaintScreen, AnItemOnAnOpenOrderIsNotDeleted)
{
    // An Order_Detail row for item 1 blocks its delete. The default answer Yes would accept any
    // confirmation, so the single message shown proves the refusal comes before asking.
    data.add("Order_Detail", {{"Order_Number", Value(4)}, {"Item_Number", Value(1)}});
    InvMaint screen;
    messages.setDefaultAnswer(Answer::Yes);

    action(screen, "mnuDelete")->trigger();

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.title, "Item Delete Not Allowed");
    EXPECT_EQ(data.count("Inventory", 1), 1);
    EXPECT_EQ(data.count("Inventory_History", 1), 1);
    EXPECT_EQ(screen.currentItem(), 1);
}

TEST_F(InvMaintScreen, ADeletedItemIsGoneWithItsSalesLinesAndTheScreenShowsTheFirstItem)
{
    // Item 2 gets a tracking row, so the delete must remove it along with the promotion row.
    data.add("Item_Tracking", {{"Item_Number", Value(2)}, {"C_Number", Value(9)}});
    InvMaint screen;
    screen.showItem(2);
    screen.txtDesc->setText("an edit of the item being deleted");
    messages.answer(Answer::Yes);

    action(screen, "mnuDelete")->trigger();

    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Are you sure that you want to delete this item?",
                                                          "Item and related records were deleted"}));
    EXPECT_EQ(messages.last().request.title, "Delete Item");
    EXPECT_EQ(data.count("Inventory", 2), 0);
    EXPECT_EQ(data.count("Inventory_Promotion", 2), 0);
    EXPECT_EQ(data.count("Item_Tracking", 2), 0);
    // Once item 2 is gone the screen moves to item 1 and shows its stored description.
    EXPECT_EQ(screen.currentItem(), 1);
    EXPECT_EQ(screen.txtDesc->text(), "Cola");
}

TEST_F(InvMaintScreen, NoToTheFinalQuestionKeepsTheItemAndTheEdit)
{
    InvMaint screen;
    screen.txtDesc->setText("Cola Classic");
    // No to the confirmation keeps the item and the pending edit, which mainMenu still stores.
    messages.answer(Answer::No);

    action(screen, "mnuDelete")->trigger();

    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(data.count("Inventory", 1), 1);
    screen.mainMenu();
    EXPECT_EQ(data.field(1, "Description").toText(), "Cola Classic");
}

TEST_F(InvMaintScreen, EachListingAsksForPricupciWithItsSortFieldsAndNoSelection)
{
    // clang-format off
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"mnuListSort", {"inventory.sequence", "inventory.item_number"}},
        {"mnuListItem", {"inventory.item_number"}},
        {"mnuListDesc", {"inventory.description", "inventory.item_number"}},
        {"mnuListAlt", {"inventory.item_message", "inventory.item_number"}},
        {"mnuListClass", {"inventory.price_class", "inventory.description"}},
    };
    // clang-format on
    InvMaint screen;
    platform::ui::RecordingReports reports;
    for (const auto& [entry, sorts] : cases)
        action(screen, entry)->trigger();

    ASSERT_EQ(reports.requests.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& request = reports.requests[i];
        SCOPED_TRACE(cases[i].first);
        // Every listing uses pricupci.rpt from the data folder. A sort field reads as its SQL
        // name, prefixed by - when descending, and none here is descending. Only the class listing
        // breaks ties by description rather than by item number.
        EXPECT_EQ(std::filesystem::path(request.reportFile), data.folder.path() / "pricupci.rpt");
        EXPECT_TRUE(request.selection.empty());
        EXPECT_EQ(request.windowTitle, "Preview Report");
        std::vector<std::string> got;
        for (const auto& sort : request.sortFields)
            got.push_back((sort.descending ? "-" : "") + sort.field.sql());
        EXPECT_EQ(got, cases[i].second);
    }
}

TEST_F(InvMaintScreen, TheVendorPickerFillsTheVendorBoxUnlessCancelled)
{
    InvMaint screen;
    // The picker is opened with whereFrom 99; its vendnum answer fills the box and the screen's
    // vendnum.
    answers["V_Lookup"] = [](const ScreenRequest& r) {
        EXPECT_EQ(r.preset("whereFrom").toInt32(), 99);
        return ScreenResult{true, {{"vendnum", Value(42)}}};
    };
    control<QPushButton>(screen, "cmdVendorLookup")->click();
    EXPECT_EQ(control(screen, "txtVendor")->text(), "42");
    EXPECT_EQ(screen.vendnum, 42);

    // A vendnum of 0 leaves the box as it was but still sets the screen's vendnum to 0.
    answers["V_Lookup"] = [](const ScreenRequest&) { return ScreenResult{true, {{"vendnum", Value(0)}}}; };
    screen.vendorLookup();
    EXPECT_EQ(control(screen, "txtVendor")->text(), "42");
    EXPECT_EQ(screen.vendnum, 0);

    answers["V_Lookup"] = [](const ScreenRequest&) { return ScreenResult{true, {{"vendnum", Value(123456)}}}; };
    screen.vendorLookup();
    screen.mainMenu();
    // 123456 is checked to reach Primary_Vendor whole.
    EXPECT_EQ(data.field(1, "Primary_Vendor").toInt32(), 123456) << "a six-digit vendor number is kept whole";
}

TEST_F(InvMaintScreen, TheVendorCrossReferenceOpensForTheShownItem)
{
    InvMaint screen;
    screen.vendorCrossReference();
    ASSERT_EQ(openedNames(), std::vector<std::string>{"VendXref"});
    // VendXref gets the shown item's number and description as presets.
    EXPECT_EQ(opened[0].preset("txtItem").toText(), screen.txtItem->text().toStdString());
    EXPECT_EQ(opened[0].preset("txtDesc").toText(), screen.txtDesc->text().toStdString());
    EXPECT_FALSE(opened[0].preset("txtItem").textOr().empty());
}

TEST_F(InvMaintScreen, TheMovementReportOpensOnItsItemVersion)
{
    InvMaint screen;
    action(screen, "mnuItemTrack")->trigger();
    ASSERT_EQ(openedNames(), std::vector<std::string>{"ItemTracking"});
    // ItemTracking opens with cboReport 1; the inquiry button then opens InvInquiry on tab 1 with
    // item 1's number and description.
    EXPECT_EQ(opened[0].preset("cboReport").toInt32(), 1);

    control<QPushButton>(screen, "cmdInquiry")->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].name, "InvInquiry");
    EXPECT_EQ(opened[1].preset("SSTab1").toInt32(), 1);
    EXPECT_EQ(opened[1].preset("txtItem").toText(), "1");
    EXPECT_EQ(opened[1].preset("txtDesc").toText(), "Cola");
}

TEST_F(InvMaintScreen, ThePromotionDialogsAnswerIsShownStoredWithTheItemAndLeadsToTheComponents)
{
    InvMaint screen;
    // Item 1 has promotion code 0, so the component menu is disabled and the promotion label
    // hidden.
    EXPECT_FALSE(screen.mnuCompPrice->isEnabled()) << "item 1 has code 0";
    EXPECT_FALSE(control<QLabel>(screen, "lblPromoItem")->isVisibleTo(&screen));
    answers["PromoDesc"] = [&](const ScreenRequest& r) {
        EXPECT_EQ(r.preset("Text3").toText(), "0");
        // The dialog adds the promotion row itself when the item has none.
        data.add("Inventory_Promotion", {{"Item_Number", Value(1)}, {"Promotion", Value("Twin pack")},
                                         {"MSA_Promotion_Code", Value("0000000000")}});
        // The returned values are taken into the screen's fields of the same names; with
        // mnuCompPrice true the screen goes on to open CompPricing, as openedNames shows.
        return ScreenResult{true,
                            {{"okUpdate", Value::boolean(true)},
                             {"Text3", Value("3")},
                             {"txtPromoDesc", Value("Twin pack")},
                             {"txtMSAPromo", Value("0000000000")},
                             {"CheckMSA", Value::boolean(true)},
                             {"mnuCompPrice", Value::boolean(true)}}};
    };

    control<QPushButton>(screen, "cmdPromo")->click();

    EXPECT_EQ(openedNames(), (std::vector<std::string>{"PromoDesc", "CompPricing"}));
    EXPECT_TRUE(screen.okUpdate);
    EXPECT_EQ(screen.Text3->text(), "3");
    EXPECT_EQ(screen.txtPromoDesc->text(), "Twin pack");
    EXPECT_TRUE(control<QLabel>(screen, "lblPromoItem")->isVisibleTo(&screen));
    screen.mainMenu();
    // Storing writes code 3 to Cig_Promo_Code and the CheckMSA answer to the promotion row's
    // MSA_Component.
    EXPECT_EQ(data.field(1, "Cig_Promo_Code").toInt32(), 3);
    EXPECT_EQ(data.db->scalar("SELECT MSA_Component FROM Inventory_Promotion WHERE Item_Number = 1").toBool(), true);
}

TEST_F(InvMaintScreen, CancelledPromotionDialogChangesNothingAndOpensNoComponents)
{
    InvMaint screen;
    screen.showItem(2);
    EXPECT_TRUE(screen.mnuCompPrice->isEnabled()) << "item 2 has code 3";
    EXPECT_EQ(screen.txtPromoDesc->text(), "Mixed box");
    // The default reply carries no values, so okUpdate stays false and CompPricing is not opened.
    screen.promotionInformation();
    EXPECT_EQ(openedNames(), std::vector<std::string>{"PromoDesc"});
    EXPECT_FALSE(screen.okUpdate);
}

TEST_F(InvMaintScreen, TheShipperOptionOnlyInformsForCodeZeroAndSetsTheSizeOtherwise)
{
    InvMaint screen;
    // Item 1 has code 0, so the option only informs with an OK box and leaves the size empty. Item
    // 2, with code 3, asks Yes/No, and Yes sets the size to SHIPPER*.
    action(screen, "mnuShipper")->trigger();
    EXPECT_EQ(messages.last().request.buttons, platform::Buttons::OK);
    EXPECT_EQ(messages.last().request.title, "Shipper Option");
    EXPECT_EQ(control(screen, "txtSize")->text(), "");

    screen.showItem(2);
    messages.answer(Answer::Yes);
    action(screen, "mnuShipper")->trigger();
    EXPECT_EQ(messages.last().request.buttons, platform::Buttons::YesNo);
    screen.mainMenu();
    EXPECT_EQ(data.field(2, "Size").toText(), "SHIPPER*");
}

TEST_F(InvMaintScreen, AnAddedItemIsShownWithItsDescriptionSelected)
{
    InvMaint screen;
    screen.txtDesc->setText("Cola Max");
    // The add dialog runs after item 1's edit is stored. It creates item 7 and returns its number
    // with addFlag set, which the screen clears after showing the new item.
    answers["ItemAdd"] = [&](const ScreenRequest&) {
        EXPECT_EQ(data.field(1, "Description").toText(), "Cola Max") << "the edit is stored before the add";
        data.addItem(7, {{"Description", Value("New Item")}, {"Project_Identifier", Value("QV")}});
        return ScreenResult{true, {{"Item_Number", Value(7)}, {"addFlag", Value::boolean(true)}}};
    };
    action(screen, "mnuAddItem")->trigger();

    EXPECT_EQ(screen.currentItem(), 7);
    EXPECT_EQ(screen.txtDesc->text(), "New Item");
    EXPECT_EQ(screen.txtDesc->selectedText(), "New Item");
    EXPECT_FALSE(screen.addFlag);
}

TEST_F(InvMaintScreen, DoubleClickOnTheMsaDescriptionOffersToCopyTheDescription)
{
    InvMaint screen;
    // Yes to the question copies the description, Cola, into the MSA description.
    messages.answer(Answer::Yes);
    doubleClick(control(screen, "txtMSADesc"));
    EXPECT_EQ(messages.last().request.text, "Copy from Description ?");
    EXPECT_EQ(messages.last().request.title, "Set MSA Description");
    EXPECT_EQ(control(screen, "txtMSADesc")->text(), "Cola");
}

TEST_F(InvMaintScreen, CheckUpcWarnsOfAnotherItemWithTheSameUpc)
{
    // Item 2 already has UPC 12345, so typing it for item 1 draws the warning.
    data.setItem(2, {{"Upc_Number", Value(12345.0)}});
    InvMaint screen;
    control(screen, "txtUPC")->setText("12345");
    screen.CheckUPC();
    EXPECT_EQ(messages.last().request.text, "The UPC you have entered already exists.");
    EXPECT_EQ(messages.last().request.icon, platform::Icon::Exclamation);
}

TEST(InvMaintEmpty, WithoutAnyItemTheCommandsChangeNothingAndTheScreenCloses)
{
    ItemData data;
    platform::ScriptedMessages messages;
    InvMaint screen;
    // Without any item the screen shows item 0 with its frames disabled. Delete, shipper and
    // promotion do nothing and ask nothing, and closing creates no row.
    EXPECT_EQ(screen.currentItem(), 0);
    EXPECT_FALSE(screen.findChild<QWidget*>("fraBasic")->isEnabled());
    EXPECT_FALSE(screen.findChild<QWidget*>("cmdPromo")->isEnabled());
    screen.deleteItem();
    screen.shipperOption();
    screen.promotionInformation();
    EXPECT_TRUE(messages.shown().empty());
    screen.mainMenu();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Inventory").toInt64(), 0);
}

}  // namespace
}  // namespace itemtests
