// The MULTICAT report screen: opened from the main menu's MULTICAT entries
// as the main menu hands them over, its O&K checks, and a run that ends in
// the run summary with its labels.

#include "multicat_fixture.h"
#include "screen_globals.h"

#include "common/layout_faults_qt.h"
#include "common/modal_qt.h"

#include "mfrfiles/ui/qv_last.h"
#include "multicat/ui/register_screens.h"
#include "multicat/ui/tracking_multicat.h"
#include "shell/globals.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using namespace mctest;
using multicat::ui::TrackingMulticat;

// Opens a modal dialog with `open`, lets `inspect` look at it, closes it;
// returns the dialog's form name.
std::string withModal(const std::function<void()>& open, const std::function<void(QDialog&)>& inspect)
{
    // Stays empty when no modal was shown, and also when the modal was not a QDialog, because the
    // ASSERT then leaves the handler before the name is stored.
    std::string seen;
    // The handler is registered before open() runs, since open() blocks in the modal loop until
    // the handler's reject() closes the dialog.
    testsupport::whenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = dialog->objectName().toStdString();
        inspect(*dialog);
        dialog->reject();
    });
    open();
    return seen;
}

// A start-up with the data folder found, the MULTICAT update off and the first entry preselected;
// the test relies on the programmes appearing in Combo1 in the order given.
shell::StartupResult startupWith(std::vector<shell::ProgrammeEntry> programmes)
{
    shell::StartupResult r;
    r.dataFolderFound = true;
    r.programmes = std::move(programmes);
    r.multicatUpdateEnabled = false;
    r.preselected = 0;
    return r;
}

// The cigarette entry, the combined file and a Pepsico snacks entry all open the same
// Tracking_Multicat form; only the combined one carries "[ COMBINED ]" and sets COMBINED_FILE.
TEST(TrackingMulticatScreen, TheMainMenusMulticatEntriesOpenIt)
{
    platform::ScriptedMessages messages;
    multicat::ui::registerScreens(shell::ui::ScreenRegistry::instance());
    shell::ui::MainMenu menu;
    menu.applyStartup(startupWith({{shell::multicatCigarettes, 1},
                                   {shell::multicatCombinedFile, 1},
                                   {"PEPSICO MULTICAT Snacks", 1}}));

    struct Case {
        int index;
        const char* caption;
        bool combined;
    };
    // clang-format off
    const Case cases[] = {
        {0, "Manufacturer Diskette Programs - MULTICAT Format", false},
        {1, "Manufacturer Diskette Programs - MULTICAT Format [ COMBINED ]", true},
        {2, "Manufacturer Diskette Programs - MULTICAT Format", false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The menu's item text is read first, so it can be compared with the single locked item
        // the opened screen shows.
        const std::string text = menu.Combo1->itemText(c.index).toStdString();
        SCOPED_TRACE(text);
        menu.Combo1->setCurrentIndex(c.index);
        bool inspected = false;
        const std::string seen = withModal([&] { menu.Command6->click(); }, [&](QDialog& dialog) {
            auto& screen = dynamic_cast<TrackingMulticat&>(dialog);
            inspected = true;
            EXPECT_EQ(screen.windowTitle().toStdString(), c.caption);
            EXPECT_EQ(screen.run.COMBINED_FILE, c.combined);
            EXPECT_EQ(screen.Combo1->count(), 1);
            EXPECT_EQ(screen.Combo1->currentText().toStdString(), text);
            EXPECT_FALSE(screen.Combo1->isEnabled());
            // Both dates, the programme combo and the status frame start locked or hidden, with
            // Command2 as the default button.
            EXPECT_FALSE(screen.Text2->isEnabled());
            EXPECT_FALSE(screen.Text3->isEnabled());
            EXPECT_FALSE(screen.Frame1->isVisible());
            EXPECT_TRUE(screen.Command2->isDefault());
        });
        EXPECT_EQ(seen, "Tracking_Multicat");
        EXPECT_TRUE(inspected);
    }
}

// Kings (QV) has 5 on hand and Chips (PI, pack 12) has 2; each sells once in the week, giving one
// PUR record per file.
class TrackingMulticatRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.distributor();
        f.item({.number = 101, .project = "QV", .upc = 1001, .description = "Kings", .onHand = 5});
        f.item({.number = 401, .project = "PI", .upc = 4001, .description = "Chips", .pack = 12, .onHand = 2});
        f.customer({.number = 7, .name = "Corner Store", .city = "Dayton", .zip = "45402"});
        f.sale(7, 101, 10, day(2013, 4, 1), 3.0);
        f.sale(7, 401, 4, day(2013, 4, 2), 1.25);
    }
    MulticatFixture f;
    FixtureGlobals globals{f};
};

// Cigarettes write 20130405.QVM with the dollars label blank and hidden; Pepsico writes
// 20130405.PI with $5.00, that is 4 × 1.25, shown; Total Inventory is each item's on-hand count.
TEST_F(TrackingMulticatRun, ARunEndsInTheSummaryWithItsLabels)
{
    struct Case {
        const char* programme;
        const char* file;
        std::string line2, line4, line5;
        bool dollarsShown;
    };
    // clang-format off
    const Case cases[] = {
        {"Cigarettes: MULTICAT", "20130405.QVM", "Total PUR Records: 1", " ", "Total Inventory: 5.00", false},
        {"PEPSICO MULTICAT", "20130405.PI", "Total PUR Records: 1", "Total Dollars: $5.00", "Total Inventory: 2.00",
         true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programme);
        TrackingMulticat screen;
        // A fresh screen's ending date, replaced below by 04/05/2013 so the week runs March 30 to
        // April 5.
        EXPECT_EQ(screen.Text3->text().toStdString(), "04/08/2013");
        EXPECT_EQ(screen.Label8->text().toStdString(), "OUTPUT PATH: " + platform::pathToUtf8(f.output));
        // The padding shows that the spaces around the programme text reach neither the heading
        // nor the choice of file.
        screen.setProgramme(std::string("  ") + c.programme + " ");
        screen.setCombinedFile(false);
        screen.Text3->setText("04/05/2013");
        // The test-data option shows Label6 and puts "T" in column 16 of the header record,
        // checked after the run.
        screen.mnuTestData->trigger();
        EXPECT_TRUE(screen.Label6->isVisibleTo(&screen));

        bool inspected = false;
        const std::string seen = withModal([&] { screen.Command1->click(); }, [&](QDialog& dialog) {
            auto& summary = dynamic_cast<mfrfiles::ui::QvLast&>(dialog);
            inspected = true;
            // While the summary is up, the status frame Frame1 is still visible; after the run it
            // is hidden again and Text1 is cleared.
            EXPECT_TRUE(screen.Frame1->isVisibleTo(&screen));
            EXPECT_TRUE(summary.multicat);
            EXPECT_FALSE(summary.multicat_TOB);
            EXPECT_EQ(summary.opener.strFileName, f.output / c.file);
            EXPECT_EQ(summary.opener.strShortFileName, c.file);
            EXPECT_EQ(summary.heading(), std::string(c.programme) +
                                             " data summary for:  \r\rSaturday, March 30, 2013 thru Friday, "
                                             "April 5, 2013");
            EXPECT_EQ(summary.Label2[0]->text().toStdString(), "Total BID Records: 1");
            EXPECT_EQ(summary.Label2[1]->text().toStdString(), "Total SID Records: 1");
            EXPECT_EQ(summary.Label2[2]->text().toStdString(), c.line2);
            EXPECT_EQ(summary.Label2[4]->text().toStdString(), c.line4);
            EXPECT_EQ(summary.Label2[4]->isVisible(), c.dollarsShown);
            EXPECT_EQ(summary.Label2[5]->text().toStdString(), c.line5);
        });
        EXPECT_EQ(seen, "qvLast");
        EXPECT_TRUE(inspected);
        EXPECT_FALSE(screen.Frame1->isVisibleTo(&screen));
        EXPECT_TRUE(screen.Text1->text().isEmpty());
        // The test option reached the header.
        EXPECT_EQ(crlfLines(f.file(c.file)).at(0).substr(15, 1), "T");
    }
}

// The window grows for the status window while a run shows it; once the run
// is over, declined, done or failed, the window is back at its height before
// the run.
TEST_F(TrackingMulticatRun, AfterARunTheWindowIsBackAtItsHeightBeforeTheRun)
{
    // boxes counts messages: the week question alone when it is declined or the run is done, the
    // question and the error when the extract fails.
    struct Case {
        const char* outcome;
        platform::Answer toTheWeek;  // the answer to "Processing ... data for the week"
        bool salesMissing;           // the extract fails
        std::size_t boxes;
        bool summary;
    };
    // clang-format off
    const Case cases[] = {
        {"declined", platform::Answer::Cancel, false, 1, false},
        {"done",     platform::Answer::OK,     false, 1, true},
        {"failed",   platform::Answer::OK,     true,  2, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        TrackingMulticat screen;
        screen.setProgramme("Cigarettes: MULTICAT");
        screen.Text3->setText("04/05/2013");
        // The screen is shown and events processed so that before is its laid-out height, not its
        // height before layout.
        screen.show();
        QApplication::processEvents();
        const int before = screen.height();
        std::optional<int> during;
        // Replacing showSummary records the height while the summary would be shown, with no modal
        // dialog to close; it only runs on the done case.
        screen.showSummary = [&](const mfrfiles::RunSummary&, const mfrfiles::OutputFiles&) {
            QApplication::processEvents();
            during = screen.height();
        };
        // Without the Item_Tracking table the extract fails after the week is confirmed, giving
        // the second message.
        if (c.salesMissing)
            f.db->exec("DROP TABLE Item_Tracking");
        // Messages left over from the earlier case are cleared so the count is this run's alone,
        // and the answer is queued for the week question.
        f.messages.clear();
        f.messages.answer(c.toTheWeek);

        screen.Command1->click();
        QApplication::processEvents();

        EXPECT_EQ(f.messages.shown().size(), c.boxes) << ::testing::PrintToString(f.messages.texts());
        ASSERT_EQ(during.has_value(), c.summary);
        if (during) {
            EXPECT_GT(*during, before);
        }
        EXPECT_TRUE(screen.Frame1->isHidden());
        EXPECT_EQ(screen.height(), before);
        // The window must also be free of layout faults once it has shrunk back.
        const auto faults = testsupport::layoutFaults(&screen);
        EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    }
}

TEST_F(TrackingMulticatRun, OkChecksTheDatesAndIgnoresOtherProgrammes)
{
    TrackingMulticat screen;
    screen.setProgramme("Cigarettes: MULTICAT");
    // The ending date is checked first, so with both dates bad only the ending-date message is
    // shown; 13/45/2013 has no such month or day.
    screen.Text3->setText("13/45/2013");
    screen.Text2->setText("not a date");
    screen.Command1->click();
    ASSERT_EQ(f.messages.shown().size(), 1u);
    EXPECT_EQ(f.messages.last().request.text, "Please enter a valid ending date.");
    EXPECT_EQ(f.messages.last().request.title, "Invalid Date");

    screen.Text3->setText("04/05/2013");
    screen.Command1->click();
    EXPECT_EQ(f.messages.last().request.text, "Please enter a valid starting date.");

    // A MULTICAT-marked text that names no file: nothing happens, nothing is said.
    f.messages.clear();
    screen.Text2->setText("03/30/2013");
    // "Candy MULTICAT" names no file, so O&K does nothing: no message and no output file.
    screen.setProgramme("Candy MULTICAT");
    screen.Command1->click();
    EXPECT_TRUE(f.messages.shown().empty());
    EXPECT_TRUE(platform::listFiles(f.output).empty());

    // A text that begins "M&M Mars" runs the M&M Mars job, which asks first.
    f.db->exec("UPDATE Diskette_Programs SET ID_Number = '77' WHERE Program_ID = 'MM'");
    screen.setProgramme("M&M Mars MULTICAT");
    f.messages.answer(platform::Answer::Cancel);
    screen.Command1->click();
    ASSERT_EQ(f.messages.shown().size(), 1u);
    EXPECT_EQ(f.messages.last().request.title, "Date Range To Process");
    EXPECT_NE(f.messages.last().request.text.find("M&M Mars"), std::string::npos);
}

TEST_F(TrackingMulticatRun, TheEndingDateCarriesTheStartUntilTheStartIsUnlocked)
{
    TrackingMulticat screen;
    screen.Text3->setText("04/05/2013");
    // Leaving the ending date sets the start to the Saturday six days before: 04/05/2013 gives
    // 03/30/2013.
    screen.Text3_LostFocus();
    EXPECT_EQ(screen.Text2->text().toStdString(), "03/30/2013");
    // Command4_Click unlocks the start, so a later ending date of 04/12/2013 leaves the start at
    // 03/30/2013 and only the run's endDate moves.
    screen.Command4_Click();
    screen.Text3->setText("04/12/2013");
    screen.Text3_LostFocus();
    EXPECT_EQ(screen.Text2->text().toStdString(), "03/30/2013");
    EXPECT_EQ(screen.run.endDate, day(2013, 4, 12));
}

}  // namespace
