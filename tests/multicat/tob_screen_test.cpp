// The TOB report screen: opened by the main menu's other-tobacco entry, its
// differences from the MULTICAT report screen (caption, the TOB label, the
// quarter option locked, "Exclude Tax Jurisdiction"), and a run that writes
// yyyymmdd.TOB and hands it to the run summary as this screen's file.

#include "multicat_fixture.h"
#include "screen_globals.h"

#include "common/modal_qt.h"

#include "mfrfiles/ui/qv_last.h"
#include "multicat/ui/register_screens.h"
#include "multicat/ui/tracking_multicat_tob.h"
#include "shell/globals.h"
#include "shell/startup_rules.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace mctest;
using multicat::ui::TrackingMulticatTob;

// The menu is given one programme, the combined TOB entry, so index 0 of Combo1 is that entry and
// Command6 opens whatever screen the registry holds for it; the dynamic_cast proves it is a
// TrackingMulticatTob.
TEST(TrackingMulticatTobScreen, TheMainMenusTobEntryOpensIt)
{
    platform::ScriptedMessages messages;
    // The screens go into the shared registry before the menu exists, since Command6 opens its
    // screen through that registry.
    multicat::ui::registerScreens(shell::ui::ScreenRegistry::instance());
    shell::ui::MainMenu menu;
    shell::StartupResult startup;
    startup.dataFolderFound = true;
    startup.programmes = {{shell::multicatCombinedTob, 1}};
    startup.multicatUpdateEnabled = false;
    startup.preselected = 0;
    menu.applyStartup(startup);
    menu.Combo1->setCurrentIndex(0);

    bool inspected = false;
    // The handler runs while the screen is modal and reject() ends the modal loop so click()
    // returns; an ASSERT inside the lambda only leaves the lambda, which is why the inspected flag
    // is checked after the click.
    testsupport::whenModalShown([&](QWidget* modal) {
        auto* screen = dynamic_cast<TrackingMulticatTob*>(modal);
        ASSERT_NE(screen, nullptr);
        inspected = true;
        EXPECT_EQ(screen->objectName().toStdString(), "Tracking_Multicat_TOB");
        EXPECT_EQ(screen->windowTitle().toStdString(), "Manufacturer Report - MULTICAT Format (TOB)");
        EXPECT_TRUE(screen->run.COMBINED_FILE);
        EXPECT_EQ(screen->Combo1->count(), 1);
        EXPECT_EQ(screen->Combo1->currentText().toStdString(), shell::multicatCombinedTob);
        EXPECT_FALSE(screen->Combo1->isEnabled());
        EXPECT_EQ(screen->Label7->text().toStdString(), "TOB");
        EXPECT_TRUE(screen->Label7->isVisibleTo(screen));
        EXPECT_FALSE(screen->mnuQuarter->isEnabled());
        const auto actions = screen->mnuOptions->actions();
        // Four actions in the options menu, with the tax exclusion last and unchecked on a fresh
        // screen.
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions.back(), screen->mnuXTax);
        EXPECT_EQ(screen->mnuXTax->text().toStdString(), "Exclude Tax Jurisdiction");
        EXPECT_FALSE(screen->mnuXTax->isChecked());
        screen->reject();
    });
    menu.Command6->click();
    EXPECT_TRUE(inspected);
}

// One cigarillo line sold by the unit (code U): 40 units at 0.25 with a pack of 20 is counted as 2
// packs, worth 10.00 under price option 1.
class TrackingMulticatTobRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.distributor();
        f.item({.number = 301, .project = "OT", .upc = 3001, .description = "Cigarillo", .pack = 20, .onHand = 2});
        f.customer({.number = 7, .name = "Corner Store", .city = "Paducah", .state = "KY", .zip = "42001"});
        f.sale(7, 301, 40, day(2013, 4, 1), 0.25, 0, "U");
    }
    // O&K, with the summary looked at and closed; the SID record's tax state.
    std::string runOnce(TrackingMulticatTob& screen)
    {
        // Columns 106 onward of the PUR line hold the 2.00 units and the 10.00 dollars; the return
        // value is columns 197-198 of the SID line, the tax-state field.
        bool inspected = false;
        testsupport::whenModalShown([&](QWidget* modal) {
            auto* summary = dynamic_cast<mfrfiles::ui::QvLast*>(modal);
            ASSERT_NE(summary, nullptr);
            inspected = true;
            EXPECT_FALSE(summary->multicat);
            EXPECT_TRUE(summary->multicat_TOB);
            EXPECT_EQ(summary->opener.strFileName, f.output / "20130405.TOB");
            EXPECT_EQ(summary->opener.strShortFileName, "20130405.TOB");
            EXPECT_EQ(summary->heading(), std::string(shell::multicatCombinedTob) +
                                              " data summary for:  \r\rSaturday, March 30, 2013 thru Friday, "
                                              "April 5, 2013");
            // One PUR record, and 2.00 units from the 40 units divided by the pack of 20.
            EXPECT_EQ(summary->Label2[2]->text().toStdString(), "Total PUR Records: 1");
            EXPECT_EQ(summary->Label2[3]->text().toStdString(), "Total Units (Sales): 2.00");
            // No dollars line, although the file's records carry dollars.
            EXPECT_FALSE(summary->Label2[4]->isVisible());
            summary->reject();
        });
        screen.Command1->click();
        EXPECT_TRUE(inspected);
        EXPECT_FALSE(screen.Frame1->isVisibleTo(&screen));
        const auto lines = crlfLines(f.file("20130405.TOB"));
        // Five lines: HID, BID, SID, PUR and TOT, so lines[2] is the SID record read by the return
        // below.
        EXPECT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines.at(0).substr(11, 4), "TOB ");
        EXPECT_EQ(lines.at(3).substr(105), "00000002.00002" "00000010.00");
        return lines.at(2).substr(196, 2);
    }

    MulticatFixture f;
    // Declared after f, so it is built after the fixture's folders exist and, being destroyed
    // first, puts the globals back while those folders still exist.
    FixtureGlobals globals{f, 1};  // all products: the file's dollars
};

TEST_F(TrackingMulticatTobRun, ExcludeTaxJurisdictionBlanksTheStateUntilUnchecked)
{
    TrackingMulticatTob screen;
    // The same three settings the main menu's TOB entry leads to: the programme, the combined flag
    // and an ending date of 04/05/2013, which makes the week Saturday, March 30 thru Friday, April
    // 5.
    screen.setProgramme(shell::multicatCombinedTob);
    screen.setCombinedFile(true);
    screen.Text3->setText("04/05/2013");
    EXPECT_EQ(runOnce(screen), "KY");

    // Each trigger flips the check, and the next run on the same screen reads it: checked gives
    // two blanks in the SID's tax state, and a second trigger brings back "KY".
    screen.mnuXTax->trigger();
    EXPECT_TRUE(screen.mnuXTax->isChecked());
    EXPECT_EQ(runOnce(screen), "  ");

    screen.mnuXTax->trigger();
    EXPECT_EQ(runOnce(screen), "KY");
}

}  // namespace
