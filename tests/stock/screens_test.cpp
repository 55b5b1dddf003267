// The period-update screens, offscreen: their confirmations, completion
// messages and the screens they open.

#include "daily_fixture.h"

#include "common/file_access.h"

#include "platform/clock.h"
#include "platform/messages.h"
#include "shell/ui/screen_registry.h"
#include "stock/quarterly_update.h"
#include "stock/ui/clear.h"
#include "stock/ui/db_purge.h"
#include "stock/ui/frm_reseq.h"
#include "stock/ui/frm_resort.h"
#include "stock/ui/period_clearing.h"
#include "stock/ui/qtclear.h"
#include "stock/ui/register_screens.h"
#include "stock/ui/update_choose.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace stocktests;
using platform::Answer;
using ::testing::ElementsAre;

// Members are built in declaration order, so clock exists before clockScope, which makes the 9:00
// on 31 March 2026 clock current for the test; messages records every box shown and gives the
// answers a test scripts.
class ScreenTest : public ::testing::Test {
protected:
    // Joins the i-th box's title and text as "title: text", the form the expectations below
    // compare.
    std::string shown(std::size_t i) const
    {
        const auto& r = messages.shown().at(i).request;
        return r.title + ": " + r.text;
    }

    DailyData data;
    platform::FixedClock clock{platform::DateTime(day(2026, 3, 31), std::chrono::hours(9))};
    platform::ClockScope clockScope{clock};
    platform::ScriptedMessages messages;
};

// screen is a member, so it is built before this body adds the four sales on 1, 15, 30 and 31
// March.
class PurgeScreenTest : public ScreenTest {
protected:
    PurgeScreenTest()
    {
        for (unsigned d : {1u, 15u, 30u, 31u})
            data.sale(101, day(2026, 3, d));
    }
    std::int64_t rows() { return data.count("SELECT COUNT(*) FROM Item_Tracking"); }

    stock::ui::dbPurge screen;
};

// Both dates default to the clock's day, so only the 31 March sale goes: four rows become three,
// after a Yes/No question and a completion box.
TEST_F(PurgeScreenTest, OpensOnTodayAndPurgesTodayOnceConfirmed)
{
    EXPECT_EQ(screen.windowTitle(), "Database Purge");
    EXPECT_EQ(screen.Text1->text(), "03/31/2026");
    EXPECT_EQ(screen.Text3->text(), "03/31/2026");
    messages.answer(Answer::Yes);
    screen.Command1_Click();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(shown(0), "Database Purge: Are you absolutely sure ?");
    EXPECT_EQ(messages.shown()[0].request.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(shown(1), "Purge Tracking Records: Purge Complete");
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

// Answering No shows only the question and deletes nothing, yet the screen still closes accepted.
TEST_F(PurgeScreenTest, AnsweringNoClosesAndDeletesNothing)
{
    screen.Text1->setText("3/1/2026");
    messages.answer(Answer::No);
    screen.Command1_Click();
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

// With both dates bad, only the ending date is reported; once it is fixed, the next click reports
// the impossible 30 February start, one box per click.
TEST_F(PurgeScreenTest, ADateThatIsNoDateIsRefusedEndingDateFirst)
{
    screen.Text1->setText("02/30/2026");
    screen.Text3->setText("13/45/2026");
    screen.Command1_Click();
    screen.Text3->setText("3/30/2026");
    screen.Command1_Click();
    EXPECT_THAT(messages.texts(),
                ElementsAre("Please enter a valid ENDING date.", "Please enter a valid STARTING date."));
    EXPECT_EQ(messages.last().request.title, "Invalid Date");
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(screen.result(), QDialog::Rejected);  // still open
}

// The trigger refuses the 30 and 31 March rows inside the 1 to 31 March range, and all four rows
// remain, so the purge is undone as a whole.
TEST_F(PurgeScreenTest, AFailedPurgeIsShownDeletesNothingAndStaysOpen)
{
    screen.Text1->setText("3/1/2026");
    data.failOn("BEFORE DELETE ON Item_Tracking", "OLD.Invoice_Date >= '2026-03-30'");
    messages.answer(Answer::Yes);
    screen.Command1_Click();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.last().request.title.rfind("Error: ", 0), 0u);
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(screen.result(), QDialog::Rejected);
}

TEST_F(ScreenTest, QuarterlyUpdateWithoutCompactionTakesOnlyTheSnapshot)
{
    data.item(1, "Plain", 1, 1, 12);
    data.db.reset();
    const auto before = testsupport::readBytes(data.path);
    stock::ui::qtclear screen;
    EXPECT_TRUE(screen.Check1->isChecked());
    EXPECT_TRUE(screen.Command2->isDefault());
    // With Check1 cleared only the snapshot's box appears, and the on-hand 12 is copied into
    // Inventory_Quarterly.
    screen.Check1->setChecked(false);
    screen.Command1_Click();
    EXPECT_THAT(messages.texts(), ElementsAre("Quarterly inventory counts have been set."));
    EXPECT_EQ(messages.last().request.title, "Quarterly Update");
    // Label1 and the disabled Command1 show the state the run leaves the screen in.
    EXPECT_EQ(screen.Label1->text(), "Processing Occurring");
    EXPECT_FALSE(screen.Command1->isEnabled());
    platform::Database db(data.path);
    EXPECT_EQ(db.scalar("SELECT Inventory_Quarterly FROM Inventory").toDouble(), 12.0);
}

// A copy file left in the data folder makes the compaction fail with 3204; its box comes first,
// the snapshot still runs, and Check1 ends disabled.
TEST_F(ScreenTest, AFailedCompactionIsReportedAndTheSnapshotIsStillTaken)
{
    data.item(1, "Plain", 1, 1, 12);
    data.db.reset();
    testsupport::writeBytes(data.folder / stock::kCompactCopyName, "left over");
    stock::ui::qtclear screen;
    screen.Command1_Click();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(shown(0), "Compact Database File ERROR: 3204: Compact process could not proceed. File db1.db already "
                        "exists.");
    EXPECT_EQ(shown(1), "Quarterly Update: Quarterly inventory counts have been set.");
    EXPECT_FALSE(screen.Check1->isEnabled());
    platform::Database db(data.path);
    EXPECT_EQ(db.scalar("SELECT Inventory_Quarterly FROM Inventory").toDouble(), 12.0);
}

// The data folder reached through a read-only mount: the compaction's box
// names the database and why it cannot be compacted there.
TEST_F(ScreenTest, ACompactionOnAReadOnlyMountIsShownNamingTheDatabaseAndWhy)
{
    SKIP_UNLESS_READ_ONLY_MOUNT();
    data.db.reset();
    const testsupport::ReadOnlyMount mounted(data.folder.path());
    auto& globals = shell::globals();
    // Pointing the globals at the mount makes the screen compact the database through it; the
    // title carries 3027 here.
    globals.dataPath = mounted.path();
    globals.mainDbPath = mounted / data.path.filename();
    stock::ui::qtclear screen;
    screen.Command1_Click();
    ASSERT_GE(messages.shown().size(), 1u);
    EXPECT_EQ(shown(0), "Compact Database File ERROR: 3027: An error occurred during the compact process.\r\rThe "
                        "database " +
                            globals.mainDbPath.string() +
                            " cannot be compacted: it is on a read-only mount, where it cannot be written.");
}

TEST_F(ScreenTest, QuarterlyUpdateCompactsTheDatabaseWhenNobodyHasItOpen)
{
    // The fixture's connection is closed first; with it open the compaction reports a sharing
    // violation instead.
    data.db.reset();
    stock::ui::qtclear screen;
    screen.Command1_Click();
    EXPECT_THAT(messages.texts(), ElementsAre("Quarterly inventory counts have been set."));
    EXPECT_FALSE(std::filesystem::exists(data.folder / stock::kCompactCopyName));
    // No copy file remains and the file passes the integrity check, so the compaction finished and
    // cleaned up.
    EXPECT_TRUE(platform::Database(data.path).integrityCheck().empty());
}

// Present order puts item 2 (5) before item 1 (40), giving 100 and 200; Text1, hidden at first,
// keeps the last status shown.
TEST_F(ScreenTest, ResequenceRunsOnYesAndReportsItsCompletion)
{
    data.item(1, "B", 40);
    data.item(2, "A", 5);
    stock::ui::frmReseq screen;
    EXPECT_TRUE(screen.Text1->isHidden());
    screen.Command1_Click();
    EXPECT_EQ(shown(0), "Resequence Complete: Processing Complete");
    EXPECT_EQ(screen.Text1->text(), "Updating Records ... please wait");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(data.count("SELECT Sequence FROM Inventory WHERE Item_Number = 2"), 100);
    EXPECT_EQ(data.count("SELECT Sequence FROM Inventory WHERE Item_Number = 1"), 200);
}

// The first click is refused, so Sequence stays 1 and Command1 stays usable; the second click's
// question is box 2, so its completion is box 3.
TEST_F(ScreenTest, ReSortAsksFirstAndARefusalLeavesItOpen)
{
    data.item(1, "Banana", 7, 2);
    data.item(2, "Apple", 9, 2);
    data.item(3, "Cherry", 1, 1);
    stock::ui::frmResort screen;
    EXPECT_TRUE(screen.Option3->isChecked());
    messages.answer(Answer::No);
    screen.Command1_Click();
    EXPECT_EQ(shown(0), "Update Sort Numbers: Are you sure ?");
    EXPECT_EQ(shown(1), "Cancel: Processing Cancelled");
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_TRUE(screen.Command1->isEnabled());
    EXPECT_EQ(data.count("SELECT Sequence FROM Inventory WHERE Item_Number = 3"), 1);

    // Option1 orders class then description: Cherry (class 1), then Apple and Banana (class 2), so
    // Apple, item 2, gets 200; description alone would give it 100.
    screen.Option1->setChecked(true);
    messages.answer(Answer::Yes);
    screen.Command1_Click();
    EXPECT_EQ(shown(3), "Re-Sort Complete: Processing Complete");
    EXPECT_EQ(screen.Text2->text(), "Phase 1 complete");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(data.count("SELECT Item_Number FROM Inventory ORDER BY Sequence LIMIT 1"), 3);
    EXPECT_EQ(data.count("SELECT Sequence FROM Inventory WHERE Item_Number = 2"), 200);
}

TEST_F(ScreenTest, AFailedRenumberingIsShownAndLeavesTheScreenOpen)
{
    data.item(1, "B", 40);
    data.item(2, "A", 5);
    // Item 1 (40) is walked after item 2 (5), so item 2 is renumbered before the trigger fails,
    // and its 5 coming back shows the rollback.
    data.failOn("BEFORE UPDATE OF Sequence ON Inventory", "OLD.Item_Number = 1");
    stock::ui::frmReseq screen;
    screen.Command1_Click();
    EXPECT_EQ(messages.last().request.title.rfind("Error: ", 0), 0u);
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_TRUE(screen.Command1->isEnabled());
    EXPECT_EQ(data.count("SELECT Sequence FROM Inventory WHERE Item_Number = 2"), 5);
}

TEST_F(ScreenTest, EachClearingScreenClosesWithItsMessage)
{
    // The clearing boxes take this title, which the last expectation checks; each box text is
    // pinned exactly.
    platform::setApplicationTitle("Back Office");
    stock::ui::wkclear week;
    stock::ui::moclear month;
    stock::ui::yrclear year;
    EXPECT_EQ(week.windowTitle(), "Week Clearing");
    EXPECT_EQ(month.Label1->text(), "This clears the month.");
    // Each screen is driven through the shared PeriodClearing base, whose Command2 is the default
    // and whose Command1 closes it accepted.
    for (stock::ui::PeriodClearing* screen : std::initializer_list<stock::ui::PeriodClearing*>{&week, &month, &year}) {
        EXPECT_TRUE(screen->Command2->isDefault());
        screen->Command1_Click();
        EXPECT_EQ(screen->result(), QDialog::Accepted);
    }
    EXPECT_THAT(messages.texts(), ElementsAre("Weekly totals have been cleared.", "Monthly totals have been cleared.",
                                              "Yearly totals have been cleared"));
    EXPECT_EQ(messages.last().request.title, "Back Office");
}

TEST_F(ScreenTest, UpdateProgramsOpensTheDailyAndQuarterlyUpdates)
{
    std::vector<std::string> opened;
    auto& registry = shell::ui::ScreenRegistry::instance();
    // The interceptor records each requested name and reports it opened, so no real screen runs;
    // the registry is a shared instance, so the interceptor is cleared before the checks.
    registry.setInterceptor([&](const shell::ui::ScreenRequest& r) {
        opened.push_back(r.name);
        return shell::ui::ScreenResult{true, {}};
    });
    stock::ui::Clear screen;
    EXPECT_EQ(screen.windowTitle(), "Update Programs");
    EXPECT_TRUE(screen.Command6->isDefault());
    screen.Command2->click();
    screen.Command6->click();
    // Escape rejects the screen; the later menu action leaves it accepted.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&screen, &escape);
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    screen.Command3_Click();
    screen.Command4_Click();
    screen.Command5_Click();
    registry.setInterceptor({});
    // Five button presses request six screens, in this order.
    EXPECT_THAT(opened, ElementsAre("UpdateChoose", "qtclear", "qtclear", "wkclear", "moclear", "yrclear"));
    screen.mnuFileMenu->trigger();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
}

// screen is built before this body runs, which adds one item with 20 on hand and three orders for
// it: 5 on 30 March, 1 on 31 March, 1 on 1 April.
class DailyUpdateScreenTest : public ScreenTest {
protected:
    DailyUpdateScreenTest()
    {
        data.item(101, "Cola", 10, 1, 20);
        data.order(1, 7, day(2026, 3, 30), 1, {{101, 5}});
        data.order(2, 7, day(2026, 3, 31), 2, {{101, 1}});
        data.order(3, 7, day(2026, 4, 1), 3, {{101, 1}});
    }

    stock::ui::UpdateChoose screen;
};

// The cutoff defaults to the clock's 31 March, so orders 1 and 2 post: two tracking rows, 20 - 5 -
// 1 = 14 on hand, order 3 still open, and Text1 naming the last order posted.
TEST_F(DailyUpdateScreenTest, PostsThroughTodayAndClosesWithItsMessage)
{
    EXPECT_EQ(screen.windowTitle(), "Daily Update");
    EXPECT_EQ(screen.Text3->text(), "03/31/2026");
    EXPECT_FALSE(screen.Text3->isEnabled());
    EXPECT_TRUE(screen.Command2->isDefault());
    EXPECT_TRUE(screen.Check1->isChecked());
    EXPECT_TRUE(screen.Check1->isHidden());
    EXPECT_TRUE(screen.Frame1->isHidden());

    screen.Command1_Click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(shown(0), "Daily Update: Daily Sales Update Complete.");
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(screen.Text1->text(), "Order Number: 2");
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Item_Tracking"), 2);
    EXPECT_EQ(data.onHand(101), 14);
    EXPECT_EQ(data.openOrders(), 1);
}

TEST_F(DailyUpdateScreenTest, AChangedCutoffThatIsNoDateChangesNothing)
{
    // Command3 unlocks the cutoff; an impossible date and empty text each get the same box and
    // post nothing, then 1 April posts all three orders.
    screen.Command3->click();
    EXPECT_TRUE(screen.Text3->isEnabled());
    for (const char* typed : {"13/45/2026", ""}) {
        screen.Text3->setText(typed);
        screen.Command1_Click();
        EXPECT_EQ(shown(messages.shown().size() - 1), "Invalid Date: Please enter a valid date.");
    }
    EXPECT_TRUE(screen.Frame1->isHidden());
    EXPECT_TRUE(screen.Command1->isEnabled());
    EXPECT_EQ(data.openOrders(), 3);
    EXPECT_EQ(data.count("SELECT COUNT(*) FROM Item_Tracking"), 0);

    screen.Text3->setText("4/1/2026");
    screen.Command1_Click();
    EXPECT_EQ(messages.last().request.text, "Daily Sales Update Complete.");
    EXPECT_EQ(data.openOrders(), 0);
}

TEST_F(DailyUpdateScreenTest, AFailedOrderIsNamedAndTheScreenCloses)
{
    // The trigger refuses order 2's tracking rows: order 1 stays posted (20 - 5 = 15), orders 2
    // and 3 stay open, and the box names order 2.
    data.failOn("BEFORE INSERT ON Item_Tracking", "NEW.Invoice_Number = 2");
    screen.Command1_Click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.title.rfind("Error: ", 0), 0u);
    EXPECT_THAT(messages.last().request.text, ::testing::HasSubstr("Order Number 2"));
    EXPECT_EQ(screen.result(), QDialog::Rejected);
    EXPECT_EQ(data.openOrders(), 2);
    EXPECT_EQ(data.onHand(101), 15);
}

TEST(StockScreensTest, EveryScreenIsRegisteredUnderItsFormName)
{
    // A fresh registry, not the shared instance, receives the stock screens; the expected names
    // are in byte order, capitals before lowercase.
    shell::ui::ScreenRegistry registry;
    stock::ui::registerScreens(registry);
    EXPECT_THAT(registry.names(),
                ElementsAre("Clear", "I_QAdjOpt", "I_QAdjust", "I_QAdjust2", "IndInv", "UpdateChoose", "WandInv",
                            "dbPurge", "frmReseq", "frmResort", "moclear", "qtclear", "wkclear", "yrclear"));
}

}  // namespace
