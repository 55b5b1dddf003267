/*
 * Tests the customer information screen by driving it as a user would. Each test opens the screen
 * over its own fixture, moves between customers through the number lookup and then reads back what
 * the fixture's database holds. Modal dialogs are answered by handlers registered with whenModal
 * before the action that opens them. Message boxes are recorded by the fixture's boxes, and any
 * answer a box needs must be set before the action that shows it. Reports and screen openings are
 * captured rather than carried out, so the tests read the requests the screen made.
 */
#include "parties/ui/cust_main.h"
#include "parties/ui/name_lookup.h"
#include "parties/ui/number_lookup.h"
#include "parties/ui/party_add.h"

#include "common/user_input_qt.h"
#include "parties_fixture.h"
#include "platform/ui/binder.h"
#include "platform/ui/report_renderer.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

#include <cstring>

using namespace partytests;
using parties::ui::C_Lookup;
using parties::ui::C_Lookupn;
using parties::ui::CustMain;
using parties::ui::frmCustAdd;
using platform::Answer;

namespace {

// Four customers; by name: Abbott Fuel (2), Miller Foods (3), O'Neil's (4),
// Zeller's Market (1).
struct Customers : PartiesData {
    // Customer 1 is the one the screen shows on opening. Customer 2's alt number contains an
    // apostrophe, and its terms "T-2" are found by the ALT search only under import type 8.
    // Customer 3's class of trade keeps a trailing blank and customer 4's has none, so matching
    // without blanks can be checked both ways.
    Customers()
    {
        customer(1, {{"C_Name", "Zeller's Market"}, {"C_Phone", "555-0101"}, {"C_AltNumber", "Z-1"}});
        customer(2, {{"C_Name", "Abbott Fuel"}, {"C_Phone", "555-0102"}, {"C_AltNumber", "O'NEIL-7"},
                     {"C_Terms", "T-2"}});
        customer(3, {{"C_Name", "Miller Foods"}, {"C_ClassOfTrade", "FS "}});
        customer(4, {{"C_Name", "O'Neil's"}, {"C_ClassOfTrade", "S"}});
    }
};

// Moves the screen to a customer through the number lookup, as the user
// does with F11.
void findNumber(CustMain& screen, const QString& number)
{
    // The handler has to be registered before the trigger below, because the lookup runs modally
    // inside the trigger call and the test gets control back only after it closes.
    whenModal<C_Lookupn>([number](C_Lookupn& d) {
        d.Text1->setText(number);
        d.Command1->click();
    });
    screen.mnuFindNumber->trigger();
}

TEST(CustMain, EditsAreStoredWhenTheScreenMovesAndWhenItCloses)
{
    Customers t;
    CustMain screen;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "Customer Information");
    EXPECT_EQ(screen.C_Number->text(), "1");
    // The customer number is the record's key and is shown but cannot be typed over.
    EXPECT_FALSE(screen.C_Number->isEnabled());
    EXPECT_EQ(screen.C_NAME->text(), "Zeller's Market");

    screen.C_NAME->setText("Zeller Market");
    // Moving to customer 2 stores the renamed customer 1 first, so the stored name can be read
    // straight after the move.
    findNumber(screen, "2");
    EXPECT_EQ(screen.C_Number->text(), "2");
    EXPECT_EQ(t.customerField(1, "C_Name").toText(), "Zeller Market");

    screen.C_City->setText("Albany");
    screen.Text3->setPlainText("Delivers on Tuesday");
    screen.Check1->setChecked(false);
    // Closing stores the shown customer the same way moving does, and it asks nothing when the
    // store succeeds.
    keyClick(&screen, Qt::Key_Escape);  // Esc presses "&Main Menu"
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(t.customerField(2, "C_City").toText(), "Albany");
    EXPECT_EQ(t.customerField(2, "C_Memo").toText(), "Delivers on Tuesday");
    EXPECT_FALSE(t.customerField(2, "C_AuthorizedOnly").toBool());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(CustMain, TheBoxesWithRulesOnLeavingAreStoredByThoseRules)
{
    Customers t;
    CustMain screen;
    screen.show();

    // Number keys only in the chain account; a fraction keeps its whole part.
    screen.Text5->clear();
    // typeText goes key by key so the box's key filter runs: the letter is refused, while the
    // point passes and is cut off only when the box is left.
    typeText(screen.Text5, "1a2.7");
    EXPECT_EQ(screen.Text5->text(), "12.7");
    screen.C_State->setText("ny");
    // setText leaves the box unmodified in Qt's sense, so the flag is set by hand, as typing would
    // set it, for the leaving rule to run.
    screen.C_State->setModified(true);
    findNumber(screen, "2");
    // "12.7" was stored on customer 1 as 12, and "ny" as "NY".
    EXPECT_EQ(t.customerField(1, "C_StatementAccount").toInt64(), 12);
    EXPECT_EQ(t.customerField(1, "C_State").toText(), "NY");

    // An emptied chain account becomes 0.
    screen.Text5->setText("");
    // Customer 2 is now shown, so the emptied account is stored on customer 2 when the screen
    // moves back to 1.
    screen.Text5->setModified(true);
    findNumber(screen, "1");
    EXPECT_EQ(t.customerField(2, "C_StatementAccount").toInt64(), 0);
}

// Typed key by key: a decimal comma in the chain account is refused with the
// box's message when the screen closes, neither dropped ("12,5" stored as
// 125) nor read as no number on leaving (the account lost as 0); a thousands
// separator is read as one.
TEST(CustMain, ADecimalCommaTypedInTheChainAccountIsRefused)
{
    Customers t;
    // A stored value other than 0 lets the test tell a dropped edit apart from one that was stored
    // as 0.
    t.db->exec("UPDATE Customer SET C_StatementAccount = 77 WHERE C_Number = 1");
    {
        CustMain screen;
        screen.show();
        screen.Text5->selectAll();
        // The comma passes the key filter, unlike the letter in the earlier test, so the box
        // really holds "12,5" when the store is tried.
        QTest::keyClicks(screen.Text5, "12,5");
        EXPECT_EQ(screen.Text5->text().toStdString(), "12,5");
        t.boxes.answer(Answer::Yes);  // the store refused: drop the edit and leave
        screen.Command1->click();
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(t.customerField(1, "C_StatementAccount").toInt64(), 77) << "nothing stored";
        ASSERT_EQ(t.boxes.shown().size(), 1u) << "no word of the refusal";
        EXPECT_THAT(t.boxes.last().request.text,
                    ::testing::StartsWith(
                        "Chain Account Number: \"12,5\" is not a whole number from -2147483648 to 2147483647."));
    }
    t.boxes.clear();
    CustMain screen;
    screen.show();
    screen.Text5->selectAll();
    // Here the comma is a thousands separator: "1,234" is stored as 1234 and no box is shown.
    QTest::keyClicks(screen.Text5, "1,234");
    screen.Command1->click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(t.boxes.shown().empty());
    EXPECT_EQ(t.customerField(1, "C_StatementAccount").toInt64(), 1234);
}

TEST(CustMain, TheClassOfTradeListShowsAndStoresTheCode)
{
    Customers t;
    // Customer 5's code "050" matches no entry in the list, which exercises the case where the box
    // shows the raw code.
    t.customer(5, {{"C_Name", "Odd Code"}, {"C_ClassOfTrade", "050"}});
    CustMain screen;
    screen.show();

    findNumber(screen, "3");  // "FS "
    // Entry 17 is "FS :Food Service", and it is matched by the stored "FS " including its blank.
    EXPECT_EQ(screen.Combo1->currentIndex(), 17);
    EXPECT_EQ(screen.Combo1->currentText(), "FS :Food Service");
    findNumber(screen, "4");  // "S" without its blanks
    EXPECT_EQ(screen.Combo1->currentIndex(), 18);

    findNumber(screen, "5");  // no entry has it
    // With no matching entry the list has no current row, and the edit text shows the stored code
    // unchanged.
    EXPECT_EQ(screen.Combo1->currentIndex(), -1);
    EXPECT_EQ(screen.Combo1->currentText(), "050");
    // Typing more than three characters keeps the first three.
    screen.Combo1->lineEdit()->clear();
    // Four characters are typed, but only "050" reaches customer 5 when the screen moves on.
    typeText(screen.Combo1->lineEdit(), "0501");
    findNumber(screen, "1");
    EXPECT_EQ(t.customerField(5, "C_ClassOfTrade").toText(), "050");

    // An entry chosen from the list stores its code with its blanks.
    screen.Combo1->setCurrentIndex(17);
    // setCurrentIndex does not emit activated, so the test emits it as a choice from the list
    // would, and that is what makes the screen take the entry's code.
    emit screen.Combo1->activated(17);
    findNumber(screen, "2");
    // The choice was made while customer 1 was shown, so the code lands on customer 1 when the
    // screen moves to 2.
    EXPECT_EQ(t.customerField(1, "C_ClassOfTrade").toText(), "FS ");
    // A customer only looked at keeps the code as stored.
    findNumber(screen, "4");
    findNumber(screen, "1");
    EXPECT_EQ(t.customerField(4, "C_ClassOfTrade").toText(), "S");
}

TEST(CustMain, UnderDataImportType8TheAltNumberIsTheTermsField)
{
    Customers t;
    // With import type 8 the alt number box Text1 is hidden and Text2 shows C_Terms instead. Edits
    // to Text2 go to C_Terms and leave C_AltNumber as it was.
    shell::globals().importType = 8;
    CustMain screen;
    screen.show();
    findNumber(screen, "2");
    EXPECT_TRUE(screen.Text1->isHidden());
    EXPECT_FALSE(screen.Text2->isHidden());
    EXPECT_EQ(screen.Text2->text(), "T-2");
    screen.Text2->setText("T-22");
    findNumber(screen, "1");
    EXPECT_EQ(t.customerField(2, "C_Terms").toText(), "T-22");
    EXPECT_EQ(t.customerField(2, "C_AltNumber").toText(), "O'NEIL-7");
}

TEST(CustMain, TheNameLookupMovesTheScreenWithTheHighlight)
{
    Customers t;
    CustMain screen;
    screen.show();
    findNumber(screen, "2");  // Abbott Fuel, first by name

    // By name the list runs Abbott Fuel, Miller Foods, O'Neil's, Zeller's Market, so index 2 is
    // customer 4. The lookup opens on Abbott, the customer shown. Two presses of Down reach
    // O'Neil's, and Esc closes the lookup with the screen already moved there.
    whenModal<C_Lookup>([](C_Lookup& d) {
        EXPECT_EQ(d.windowTitle(), "Customer Name Lookup");
        ASSERT_EQ(d.DBList1->count(), 4);
        EXPECT_EQ(d.DBList1->text(2), "O'Neil's");
        EXPECT_EQ(d.boundText().toInt64(), 2);  // the customer shown
        keyClick(d.DBList1, Qt::Key_Down);
        keyClick(d.DBList1, Qt::Key_Down);
        keyClick(d.DBList1, Qt::Key_Escape);
    });
    screen.mnuEditFind->trigger();
    EXPECT_EQ(screen.C_Number->text(), "4");
    EXPECT_EQ(screen.C_NAME->text(), "O'Neil's");
    // After the lookup closes, the focus goes to the "&Main Menu" button.
    EXPECT_EQ(screen.focusWidget(), screen.Command1);

    // A customer added since is listed at the next opening; a click moves
    // the screen, a double click closes the lookup.
    t.customer(5, {{"C_Name", "Baker's Dozen"}});
    // The list is read again on each opening, so "Baker's Dozen" sorts in at index 1, between
    // Abbott Fuel and Miller Foods, and is customer 5.
    whenModal<C_Lookup>([](C_Lookup& d) {
        ASSERT_EQ(d.DBList1->count(), 5);
        EXPECT_EQ(d.DBList1->text(1), "Baker's Dozen");
        testsupport::doubleClickRow(d.DBList1, 1);
    });
    screen.mnuEditFind->trigger();
    EXPECT_EQ(screen.C_Number->text(), "5");
}

TEST(CustMain, TheNumberLookupSearchesNumberPhoneAndAltNumber)
{
    // Each case picks a search option, types an entry and either expects the customer found or
    // expects a box whose text and title are given. The ALT search for "T-2" fails here because
    // without import type 8 it looks in C_AltNumber.
    struct Case {
        int option;  // 1 number, 2 phone, 3 ALT number
        const char* entry;
        const char* foundNumber;  // nullptr: a message and the screen stays
        const char* message;
        const char* title;
    };
    // clang-format off
    const Case cases[] = {
        {1, "3", "3", nullptr, nullptr},
        {1, "12a", nullptr, "Non-numeric Entry.", "Invalid Data"},
        {1, "999999", nullptr, "Customer not found!", "Invalid Customer Number"},
        {1, "1.5", nullptr, "Customer not found!", "Invalid Customer Number"},
        {2, "555-0102", "2", nullptr, nullptr},
        {2, "555-9999", nullptr, "Customer not found!", "Invalid Phone Number"},
        {3, "O'NEIL-7", "2", nullptr, nullptr},
        {3, "Z-1", "1", nullptr, nullptr},
        {3, "T-2", nullptr, "Customer not found!", "Invalid Phone Number"},
    };
    // clang-format on
    Customers t;
    CustMain screen;
    screen.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Every case starts from customer 4, so a failed search that left the screen where it was
        // can be told apart from a move.
        findNumber(screen, "4");
        t.boxes.clear();
        whenModal<C_Lookupn>([&c](C_Lookupn& d) {
            // Every opening starts with "Customer Number" and an empty entry.
            EXPECT_TRUE(d.Option1->isChecked());
            EXPECT_TRUE(d.Text1->text().isEmpty());
            QRadioButton* option = c.option == 1 ? d.Option1 : c.option == 2 ? d.Option2 : d.Option3;
            option->click();
            d.Text1->setText(c.entry);
            d.Command1->click();
            // The lookup closes itself only when it finds a customer. After a refusal it stays
            // open, and Command2 closes it so the trigger can return.
            EXPECT_EQ(d.isVisible(), c.foundNumber == nullptr);
            if (d.isVisible())
                d.Command2->click();
        });
        screen.mnuFindNumber->trigger();
        EXPECT_EQ(screen.C_Number->text(), c.foundNumber ? c.foundNumber : "4");
        if (c.message) {
            ASSERT_EQ(t.boxes.shown().size(), 1u);
            EXPECT_EQ(t.boxes.last().request.text, c.message);
            EXPECT_EQ(t.boxes.last().request.title, c.title);
            // None of these boxes shows an icon.
            EXPECT_EQ(t.boxes.last().request.icon, platform::Icon::None);
        } else {
            EXPECT_TRUE(t.boxes.shown().empty());
        }
    }

    // Under Data Import Type 8 the ALT number is searched in C_Terms.
    shell::globals().importType = 8;
    // The same entry that failed in the case list now finds customer 2, because under import type
    // 8 the ALT search reads C_Terms.
    whenModal<C_Lookupn>([](C_Lookupn& d) {
        d.Option3->click();
        d.Text1->setText("T-2");
        d.Command1->click();
    });
    screen.mnuFindNumber->trigger();
    EXPECT_EQ(screen.C_Number->text(), "2");
}

TEST(CustMain, TheDeleteFollowsTheRulesAndShowsTheFirstCustomerAfterwards)
{
    Customers t;
    // A receivables row for customer 3 makes the delete refuse with "Invalid Customer Delete", and
    // the customer stays shown.
    platform::insertRow(*t.db, "Cust_Receivables",
                        {{"C_Number", 3}, {"Invoice_Number", 7}, {"Amount", platform::Currency::fromLong(-5)},
                         {"Applied", platform::Currency{}}});
    CustMain screen;
    screen.show();

    findNumber(screen, "3");
    screen.mnuEditDelete->trigger();
    EXPECT_EQ(t.boxes.last().request.title, "Invalid Customer Delete");
    EXPECT_EQ(t.count("Customer", "C_Number = 3"), 1);
    EXPECT_EQ(screen.C_Number->text(), "3");

    findNumber(screen, "2");
    // The name typed over does not stop the delete: customer 2 is removed whatever the screen
    // held.
    screen.C_NAME->setText("typed before the delete");
    // The Yes answer goes to the "Confirm Customer Delete" box.
    t.boxes.answer(Answer::Yes);
    screen.mnuEditDelete->trigger();
    EXPECT_EQ(t.boxes.last().request.title, "Confirm Customer Delete");
    EXPECT_EQ(t.count("Customer", "C_Number = 2"), 0);
    // The customer's pricing rows go along with the customer row.
    EXPECT_EQ(t.count("Cust_Pricing", "C_Number = 2"), 0);
    // After the delete the screen shows customer 1, the lowest number, rather than the first by
    // name (Miller Foods, now that Abbott is gone).
    EXPECT_EQ(screen.C_Number->text(), "1");
    EXPECT_EQ(screen.C_NAME->text(), "Zeller's Market");
}

TEST(CustMain, AnEmptyTableShowsNoCustomerAndDeletesNothing)
{
    // The bare fixture holds no customers, so the screen opens with nothing shown and its boxes
    // disabled.
    PartiesData t;
    CustMain screen;
    screen.show();
    EXPECT_TRUE(screen.C_Number->text().isEmpty());
    EXPECT_FALSE(screen.C_NAME->isEnabled());
    // Delete with no customer shown asks nothing and deletes nothing.
    screen.mnuEditDelete->trigger();
    keyClick(&screen, Qt::Key_Escape);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(t.boxes.shown().empty());
}

TEST(CustMain, AddingACustomerProposesFreeNumbersAndShowsTheNewCustomer)
{
    Customers t;
    // The range begin setting is what the add dialog shows as its start.
    t.db->exec("UPDATE Settings SET CustAdd_RangeBegin = 1");
    CustMain screen;
    screen.show();

    whenModal<frmCustAdd>([](frmCustAdd& d) {
        EXPECT_EQ(d.windowTitle(), "Add New Customer");
        // Customers 1 to 4 exist, so from start 1 the ten free numbers proposed are 5 to 14.
        EXPECT_EQ(d.Text1->text(), "1");
        ASSERT_EQ(d.Combo1->count(), 10);
        EXPECT_EQ(d.Combo1->itemText(0), "5");
        EXPECT_EQ(d.Combo1->itemText(9), "14");
        EXPECT_TRUE(d.Combo1->currentText().isEmpty());
        // Refresh with a start that is no number starts at 0.
        d.Text1->setText("abc");
        d.Command3->click();
        // A start that is not a number is shown as 0, and the proposals from 0 again begin at 5.
        EXPECT_EQ(d.Text1->text(), "0");
        EXPECT_EQ(d.Combo1->itemText(0), "5");
        d.Text1->setText("100");
        d.Command3->click();
        // Start 100 proposes 101 first, so the proposals begin after the start. Index 2 below is
        // therefore 103.
        EXPECT_EQ(d.Combo1->itemText(0), "101");
        d.Combo1->setCurrentIndex(2);
        d.Command1->click();
    });
    // The unsaved name on customer 1 is stored before the new customer is shown.
    screen.C_NAME->setText("Zellers");
    screen.mnuEditAdd->trigger();
    EXPECT_EQ(t.customerField(1, "C_Name").toText(), "Zellers");
    EXPECT_EQ(screen.C_Number->text(), "103");
    EXPECT_EQ(screen.focusWidget(), screen.C_NAME);
    // A new customer gets 99 pricing rows and 12 sales history rows.
    EXPECT_EQ(t.count("Cust_Pricing", "C_Number = 103"), 99);
    EXPECT_EQ(t.count("Cust_Sales_History", "C_Number = 103"), 12);
    EXPECT_TRUE(screen.Check1->isChecked());

    // The new customer is filled in on the screen.
    screen.C_NAME->setText("New Corner Store");
    findNumber(screen, "1");
    EXPECT_EQ(t.customerField(103, "C_Name").toText(), "New Corner Store");

    // Cancel adds nothing; the focus goes to "&Main Menu".
    whenModal<frmCustAdd>([](frmCustAdd& d) {
        // Cancel ignores the number typed into the dialog and adds nothing.
        d.Combo1->setEditText("200");
        d.Command2->click();
    });
    screen.mnuEditAdd->trigger();
    EXPECT_EQ(t.count("Customer", "C_Number = 200"), 0);
    EXPECT_EQ(screen.focusWidget(), screen.Command1);
}

TEST(CustMain, TheAddDialogRefusesNumbersThatAreNotOneToSixDigitsOrInUse)
{
    Customers t;
    CustMain screen;
    screen.show();

    // Only "1234567" is longer than six characters and gets the length message. The others,
    // whether fractions, negatives, separators, a hex form or 0, get the range message. Each
    // refusal leaves the dialog open, and Command2 then closes it.
    for (const char* typed : {"1.5", "-5", "1,234", "&H1F", "0", "1234567"}) {
        SCOPED_TRACE(typed);
        const bool tooLong = std::strlen(typed) > 6;
        t.boxes.clear();
        whenModal<frmCustAdd>([typed](frmCustAdd& d) {
            d.Combo1->setEditText(typed);
            d.Command1->click();
            EXPECT_TRUE(d.isVisible());
            d.Command2->click();
        });
        screen.mnuEditAdd->trigger();
        ASSERT_EQ(t.boxes.shown().size(), 1u);
        EXPECT_EQ(t.boxes.last().request.text, tooLong ? "A Customer number must be 6 digits or less."
                                                       : "A Customer number must be a whole number from 1 to 999999.");
        EXPECT_EQ(t.boxes.last().request.title,
                  tooLong ? "Customer Number Exceeds Max Length" : "Invalid Customer Number");
    }
    EXPECT_EQ(t.count("Customer"), 4);

    // A number in use: the screen shows its holder, the dialog stays open.
    t.boxes.clear();
    whenModal<frmCustAdd>([&screen](frmCustAdd& d) {
        // Number 3 is taken: the screen moves to customer 3 behind the dialog, and the box carries
        // an exclamation icon.
        d.Combo1->setEditText("3");
        d.Command1->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(screen.C_Number->text(), "3");
        d.Command2->click();
    });
    screen.mnuEditAdd->trigger();
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.last().request.text, "This number has already been assigned.\r\nPlease use a different number.");
    EXPECT_EQ(t.boxes.last().request.title, "Duplicate Customer Number");
    EXPECT_EQ(t.boxes.last().request.icon, platform::Icon::Exclamation);
    EXPECT_EQ(t.count("Customer"), 4);

    // No number at all: the dialog closes without adding anything.
    whenModal<frmCustAdd>([](frmCustAdd& d) {
        d.Combo1->setEditText("abc");
        d.Command1->click();
        EXPECT_FALSE(d.isVisible());
    });
    screen.mnuEditAdd->trigger();
    EXPECT_EQ(t.count("Customer"), 4);
}

TEST(CustMain, TheListingAndTheItemMovementReportAreRequestedAsTheScreenSays)
{
    Customers t;
    // Captures the report requests made by the screen, so that nothing prints and the test can
    // read the requests back.
    platform::ui::RecordingReports reports;
    // The interceptor answers the screen request as opened, so no item movement screen is shown.
    // The screen asks for it with the report choice preset to 0.
    shell::ui::ScreenRegistry::instance().setInterceptor([](const shell::ui::ScreenRequest& r) {
        EXPECT_EQ(r.name, "ItemTracking");
        EXPECT_EQ(r.preset("cboReport").toInt64(), 0);
        shell::ui::ScreenResult result;
        result.opened = true;
        return result;
    });
    CustMain screen;
    screen.show();
    screen.mnuItmTrack->trigger();
    // Clearing the interceptor keeps later screen requests from reaching this test's checks.
    shell::ui::ScreenRegistry::instance().setInterceptor({});

    // The listing request names c_list.rpt and sorts on c_name only.
    screen.mnuCustViewReports->trigger();
    ASSERT_EQ(reports.requests.size(), 1u);
    EXPECT_EQ(reports.requests[0].reportName(), "c_list.rpt");
    ASSERT_EQ(reports.requests[0].sortFields.size(), 1u);
    EXPECT_EQ(reports.requests[0].sortFields[0].field.field, "c_name");
}

}  // namespace

namespace {

// Customers go through the same check as items: another workstation's
// change between this screen's read and its store is not overwritten.
TEST(CustMain, ACustomerChangedAtAnotherWorkstationIsNotOverwritten)
{
    Customers t;
    CustMain screen;
    screen.show();
    // A second connection to the same file acts as the other workstation, changing the phone after
    // this screen has read customer 1.
    platform::Database other(t.path);
    other.exec("UPDATE Customer SET C_Phone = '555-9999' WHERE C_Number = 1");

    screen.C_Phone->setText("555-1234");
    // The store is refused because the row changed. The box names the other workstation's value,
    // and the No answer keeps the screen open with the user's edit still in the box.
    t.boxes.answer(Answer::No);  // closing after the refusal: stay
    screen.Command1->click();
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(t.customerField(1, "C_Phone").toText(), "555-9999");
    EXPECT_NE(t.boxes.last().request.text.find("Phone: 555-9999"), std::string::npos) << t.boxes.last().request.text;
    EXPECT_EQ(screen.C_Phone->text(), "555-1234");

    // A second close, made after the refusal has shown the other workstation's value, stores the
    // edit and closes the screen.
    screen.Command1->click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(t.customerField(1, "C_Phone").toText(), "555-1234");
}

}  // namespace
