// The item movement report screen: versions preset by the masters, the
// boxes' checks, the pickers' hand-back, and the request "O&K" runs.

#include "common/main_data.h"
#include "common/modal_qt.h"
#include "msaconv/movement_pickers.h"
#include "msaconv/ui/item_tracking.h"
#include "msaconv/ui/movement_picker.h"
#include "platform/messages.h"
#include "platform/table_writes.h"
#include "platform/ui/report_renderer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using msaconv::ui::ItemTracking;
using msaconv::ui::MovementPicker;

// The fixture stores customers and items so that name order differs from number order. Alpha (4)
// sorts before Zeta (9), and Kings (21) sorts before Lights (20). A picker that returns the first
// row by name or description must therefore give 4 and 21, not the first row inserted.
class ItemTrackingScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& db = *data.db;
        platform::insertRow(db, "Customer", {{"C_Number", 9}, {"C_Name", "Zeta"}});
        // Only customer 4 has a city and state, which the picker's details join as "Troy  NY".
        platform::insertRow(db, "Customer", {{"C_Number", 4}, {"C_Name", "Alpha"}, {"C_City", "Troy"}, {"C_State", "NY"}});
        platform::insertRow(db, "Inventory", {{"Item_Number", 20}, {"Description", "Lights"}, {"Sequence", 3}});
        platform::insertRow(db, "Inventory", {{"Item_Number", 21}, {"Description", "Kings"}, {"Sequence", 7}});
    }
    testsupport::MainData data;
    // Captures the message boxes the screen raises, so the tests read their text and title through
    // last().
    platform::ScriptedMessages messages;
};

TEST_F(ItemTrackingScreen, VersionsAsTheMastersOpenThem)
{
    ItemTracking screen;
    // The box is set to a non-default value first, so the check below shows that choosing this
    // version resets it to 0.
    screen.Text3->setText("5");
    screen.cboReport->setCurrentIndex(1);
    EXPECT_FALSE(screen.Text7->isHidden());
    EXPECT_EQ(screen.Text7->text(), "0");
    EXPECT_FALSE(screen.vendorFrame->isHidden());
    EXPECT_EQ(screen.Text3->text(), "0");
    EXPECT_EQ(screen.Text4->text(), "999999");
    EXPECT_FALSE(screen.Check2->isEnabled());

    // The third entry of cboReport hides the vendor frame and Text7, and it forces Check1 on and
    // locks it.
    screen.cboReport->setCurrentIndex(2);
    EXPECT_TRUE(screen.vendorFrame->isHidden());
    EXPECT_TRUE(screen.Check1->isChecked());
    EXPECT_FALSE(screen.Check1->isEnabled());
    EXPECT_FALSE(screen.Option2->isEnabled());
    EXPECT_TRUE(screen.Text7->isHidden());

    // Going back re-enables Option2. Choosing Option3 then shows Check1 unticked, so the tick
    // forced by the third entry does not carry over.
    screen.cboReport->setCurrentIndex(0);
    EXPECT_TRUE(screen.Option2->isEnabled());
    screen.Option3->setChecked(true);
    EXPECT_FALSE(screen.Check1->isHidden());
    EXPECT_FALSE(screen.Check1->isChecked());
}

TEST_F(ItemTrackingScreen, BoxChecksAndTheRequestOfOK)
{
    ItemTracking screen;
    screen.Text1->setText("abc");
    // Emitting editingFinished runs the box check as leaving the box would; a non-numeric entry
    // becomes "All".
    emit screen.Text1->editingFinished();
    EXPECT_EQ(screen.Text1->text(), "All");
    // Month 13 and day 45 make the date invalid, which raises the "Invalid Date" box.
    screen.Text5->setText("13/45/2013");
    emit screen.Text5->editingFinished();
    EXPECT_EQ(messages.last().request.text, "Invalid Starting Date");
    EXPECT_EQ(messages.last().request.title, "Invalid Date");

    screen.Text1->setText("1234");
    screen.Text5->setText("4/1/2013");
    screen.Text6->setText("4/7/2013");
    // With these two boxes ticked, the run maps to TracSumC20.rpt, the same file the query tests
    // give for a Customer Detail run with nys and credit set.
    screen.Check2->setChecked(true);
    screen.Check3->setChecked(true);
    platform::ui::RecordingReports reports;
    screen.Command5_Click();
    ASSERT_EQ(reports.requests.size(), 1u);
    const auto& request = reports.requests[0];
    EXPECT_EQ(request.reportFile, "TracSumC20.rpt");
    EXPECT_EQ(request.formula("selectionText").toText(),
              "Sort Range: 0 to 999999  Customer: 1234  Date Range: 4/1/2013 thru 4/7/2013  Vendor: All State: All");
    // The first selection entry carries the customer as the integer 1234, not as the typed text.
    EXPECT_EQ(request.selection.front().value.toInt64(), 1234);
}

TEST_F(ItemTrackingScreen, PickersHandBackTheirChoice)
{
    ItemTracking screen;
    // Enter at once: the first customer by name.
    testsupport::whenModalShown([](QWidget* w) { static_cast<MovementPicker*>(w)->Command1->click(); });
    // Zeta was inserted first, yet 4 comes back because the list is ordered by name.
    screen.Command1_Click();
    EXPECT_EQ(screen.Text1->text(), "4");

    // Esc in the ending sort number picker leaves the highest sort number
    // the six-digit box holds; in the starting one, 0.
    screen.Text3->setText("5");
    testsupport::whenModalShown([](QWidget* w) { static_cast<MovementPicker*>(w)->Command2->click(); });
    screen.Command3_Click();
    EXPECT_EQ(screen.Text3->text(), "0");
    testsupport::whenModalShown([](QWidget* w) { static_cast<MovementPicker*>(w)->Command2->click(); });
    screen.Command4_Click();
    EXPECT_EQ(screen.Text4->text(), "999999");

    // Item number mode in the Item version: the first item by description.
    screen.cboReport->setCurrentIndex(1);
    // Kings sorts before Lights, so item 21 comes back even though 20 was inserted first, and its
    // description fills Label9.
    testsupport::whenModalShown([](QWidget* w) { static_cast<MovementPicker*>(w)->Command1->click(); });
    screen.Command7_Click();
    EXPECT_EQ(screen.Text7->text(), "21");
    EXPECT_EQ(screen.Label9->text(), "Kings");

    // Moving in the list shows the row's details.
    MovementPicker picker(msaconv::MovementPickerKind::Customer);
    // Moving away and back to row 0 shows that the details follow the current row. An empty field
    // shows as " ", and city and state are joined with two spaces.
    picker.DBList1->setCurrentRow(0);
    picker.DBList1->setCurrentRow(1);
    picker.DBList1->setCurrentRow(0);
    EXPECT_EQ(picker.details[0]->text(), "4");
    EXPECT_EQ(picker.details[2]->text(), " ");
    EXPECT_EQ(picker.details[3]->text(), "Troy  NY");
}

}  // namespace
