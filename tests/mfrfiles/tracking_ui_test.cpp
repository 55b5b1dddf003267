// The programme-file screen and the run summary dialog, offscreen: the date
// rules, the options, O&K into the summary, printing and copying.

#include "mfr_fixture.h"

#include "common/held_file_qt.h"
#include "common/modal_qt.h"
#include "common/no_hang.h"
#include "common/other_user.h"
#include "common/user_input_qt.h"
#include "common/wait_box_qt.h"
#include "common/window_geometry_qt.h"
#include "mfrfiles/ui/qv_last.h"
#include "mfrfiles/ui/tracking.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/text_printer.h"
#include "platform/ui/printing.h"
#include "platform/ui/text_printer.h"
#include "shell/demo_data.h"
#include "shell/globals.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace mfrtest;
using mfrfiles::ui::QvLast;
using mfrfiles::ui::Tracking;

// The user leaves the box (Tab, unless another reason is given).
void loseFocus(QLineEdit* box, Qt::FocusReason reason = Qt::TabFocusReason)
{
    // Only the focus reason varies. The screen checks a date only for a reason that means the user
    // moved on, such as Tab.
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(box, &out);
}

// Gives `path` to `owner` and the group the members share, with `mode`.
void share(const std::filesystem::path& path, mode_t mode, unsigned owner = 0)
{
    // Changing the owner and the group needs privileges, which is why the tests that call this
    // skip unless run as root.
    ASSERT_EQ(::chown(path.c_str(), owner, testsupport::kSharedGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// The clock, its scope and the scripted messages are declared before the screen, so the screen is
// built under the fixed time of 5 April 2013 and its messages are scripted. The globals are set in
// the body, after every member, the screen included, has been built.
class TrackingTest : public ::testing::Test {
protected:
    TrackingTest()
    {
        shell::globals().mainDbPath = f.dbPath;
        shell::globals().msaOutputPath = f.output;
        // The blanks around the programme name are there to show that the run works with the
        // trimmed name.
        screen.setProgramme("  Vornak ");
        // Each finished run is recorded here instead of opening the modal summary dialog, so a
        // test can read its lines and files.
        screen.showSummary = [this](const mfrfiles::RunSummary& s, const mfrfiles::OutputFiles& files) {
            summaries.push_back(s);
            opened.push_back(files);
        };
    }

    // One distributor, item 101 with 5 on hand, customer 1001, and a sale of 3 on 2 April, which
    // is inside the week of 30 March to 5 April.
    void aWeekOfSales()
    {
        f.distributor();
        f.item({.number = 101, .upc = 101, .description = "Plain Kings", .onHand = 5});
        f.customer(1001, "Corner Store", "5 Elm", "", "Dayton", "45402");
        f.sale(1001, 101, 3, day(2013, 4, 2));
    }

    MfrFixture f;
    // 13·3600 + 5·60 + 9 = 47109 seconds, that is 13:05:09, the run time the printed summary
    // shows.
    platform::FixedClock clock{platform::DateTime(day(2013, 4, 5), std::chrono::seconds(13 * 3600 + 5 * 60 + 9))};
    platform::ClockScope clockScope{clock};
    platform::ScriptedMessages messages;
    Tracking screen;
    std::vector<mfrfiles::RunSummary> summaries;
    std::vector<mfrfiles::OutputFiles> opened;
};

// 5 April 2013 is the ending date; the start is six days earlier, 30 March. Both date boxes and
// the combo stay disabled until a command enables them.
TEST_F(TrackingTest, OpensOnTheWeekEndingTodayWithBothOptionsOff)
{
    EXPECT_EQ(screen.windowTitle(), "Manufacturer Diskette Programs");
    EXPECT_EQ(screen.Text3->text(), "04/05/2013");
    EXPECT_EQ(screen.Text2->text(), "03/30/2013");
    EXPECT_FALSE(screen.Text2->isEnabled());
    EXPECT_FALSE(screen.Text3->isEnabled());
    EXPECT_FALSE(screen.Combo1->isEnabled());
    EXPECT_EQ(screen.Combo1->count(), 1);
    EXPECT_FALSE(screen.mnuOverWrite->isChecked());
    EXPECT_FALSE(screen.mnuQuarter->isChecked());
    EXPECT_TRUE(screen.Label4->isHidden());
    EXPECT_TRUE(screen.Label5->isHidden());
    EXPECT_TRUE(screen.Frame1->isHidden());
}

TEST_F(TrackingTest, TheEndingDateMovesTheStartOnlyWhileTheStartIsLocked)
{
    // Command3 is clicked before the ending date is typed in every test that edits it.
    screen.Command3_Click();
    screen.Text3->setText("4/12/2013");
    loseFocus(screen.Text3);
    // With the start locked, the start follows the end: 12 April less six days is 6 April.
    EXPECT_EQ(screen.Text2->text(), "04/06/2013");
    EXPECT_EQ(screen.run.startDate, day(2013, 4, 6));

    // Command4 unlocks the starting date, after which a new ending date leaves the start where it
    // is.
    screen.Command4_Click();
    EXPECT_TRUE(screen.Text2->isEnabled());
    screen.Text3->setText("4/19/2013");
    loseFocus(screen.Text3);
    EXPECT_EQ(screen.run.endDate, day(2013, 4, 19));
    EXPECT_EQ(screen.Text2->text(), "04/06/2013");
    // Both dates were valid, so nothing was said.
    EXPECT_TRUE(messages.shown().empty());
}

// A popup, a message box or another window taking the focus, or Enter
// closing the screen through E&xit, is not the user leaving the box.
TEST_F(TrackingTest, TheDateIsCheckedOnlyWhenTheUserLeavesTheBox)
{
    // Month 13 makes the text no date, but none of these focus reasons is the user leaving, so no
    // message may follow.
    screen.Command3_Click();
    screen.Text3->setText("13/01/2013");
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason})
        loseFocus(screen.Text3, reason);
    EXPECT_TRUE(messages.shown().empty());

    screen.show();
    QApplication::setActiveWindow(&screen);
    screen.Text3->setFocus();
    // Tabbing to E&xit does not check the date, so the screen can be left without a complaint
    // about it.
    screen.Command2->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(messages.shown().empty());

    screen.Text3->setFocus();
    // Tabbing to O&K does check it: exactly one message.
    screen.Command1->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.text, "Please enter a valid ending date.");
    screen.hide();
}

TEST_F(TrackingTest, TextThatIsNoDateIsRefusedAndKeepsTheDate)
{
    screen.Command3_Click();
    screen.Text3->setText("13/01/2013");
    loseFocus(screen.Text3);
    EXPECT_EQ(messages.last().request.text, "Please enter a valid ending date.");
    EXPECT_EQ(messages.last().request.title, "Invalid Date");
    // The refused text stays in the box while the run keeps its last good ending date.
    EXPECT_EQ(screen.run.endDate, day(2013, 4, 5));
    EXPECT_EQ(screen.Text3->text(), "13/01/2013");

    // O&K checks the date again and refuses to run: a second message and no summary.
    screen.Command1_Click();
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.last().request.text, "Please enter a valid ending date.");
    EXPECT_TRUE(summaries.empty());

    // The ending date is made valid, so the two messages that follow concern only the starting
    // date, bringing the total to four.
    screen.Text3->setText("04/05/2013");
    screen.Command4_Click();
    screen.Text2->setText("soon");
    loseFocus(screen.Text2);
    EXPECT_EQ(messages.last().request.text, "Please enter a valid starting date.");
    screen.Command1_Click();
    EXPECT_EQ(messages.last().request.text, "Please enter a valid starting date.");
    EXPECT_EQ(messages.shown().size(), 4u);
}

TEST_F(TrackingTest, EnterInADateBoxClosesTheScreenInsteadOfRunning)
{
    aWeekOfSales();
    screen.show();
    screen.Command3_Click();
    // Enter in the ending date box hides the screen without running and without checking the date.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(screen.Text3, &enter);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(summaries.empty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(TrackingTest, TheOptionsShowTheirLabels)
{
    // Each menu option shows its own label. mnuQuarter also ticks Check1, and triggering it again
    // reverses both.
    screen.mnuOverWrite->trigger();
    EXPECT_FALSE(screen.Label4->isHidden());
    screen.mnuQuarter->trigger();
    EXPECT_TRUE(screen.Check1->isChecked());
    EXPECT_FALSE(screen.Label5->isHidden());
    screen.mnuQuarter->trigger();
    EXPECT_FALSE(screen.Check1->isChecked());
    EXPECT_TRUE(screen.Label5->isHidden());
}

// The run takes the week ending on the ending date whatever the starting
// date says, and ends in the summary.
TEST_F(TrackingTest, OkRunsTheWeekIntoTheSummary)
{
    aWeekOfSales();
    screen.Command4_Click();
    // 26 March is typed as the start, yet the run below still starts on 30 March, six days before
    // the ending date.
    screen.Text2->setText("03/26/2013");
    screen.Command1_Click();

    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(screen.run.strProgram, "Vornak");
    EXPECT_EQ(screen.run.startDate, day(2013, 3, 30));
    EXPECT_EQ(summaries[0].lines[0], "Total UIR Records: 1");
    EXPECT_EQ(summaries[0].lines[3], "Total Units: 3.00");
    // The output file is named after the ending date as year, month and day, followed by ".QV".
    EXPECT_EQ(opened[0].strShortFileName, "20130405.QV");
    EXPECT_TRUE(platform::fileExists(f.output / "20130405.QV"));
    // After the run the status frame is hidden again and its line is cleared.
    EXPECT_TRUE(screen.Frame1->isHidden());
    EXPECT_TRUE(screen.Text1->text().isEmpty());
}

// While the week's run works the window follows the desktop (moved aside
// as the run starts, it is where it was put before the run ends), and E&xit
// clicked meanwhile does nothing: the screen stays, the run ends in its
// summary.
TEST_F(TrackingTest, WhileTheRunWorksTheWindowMovesAndTakesNoCommand)
{
    aWeekOfSales();
    screen.show();
    QApplication::processEvents();
    // This is the widget's position once the shown window has settled.
    const QPoint placed = screen.pos();
    QPoint duringRun;
    // The position is read at the summary, which comes before the run ends.
    screen.showSummary = [&](const mfrfiles::RunSummary& s, const mfrfiles::OutputFiles&) {
        duringRun = screen.pos();
        summaries.push_back(s);
    };
    // The move goes through the native window, so pos() reports it only after the run lets events
    // through.
    screen.windowHandle()->setPosition(placed + QPoint(40, 40));
    // The click on E&xit is posted, not sent, so it arrives while the run processes events, not
    // before the run starts.
    testsupport::postClick(screen.Command2);
    screen.Command1_Click();
    QApplication::processEvents();

    // A position other than the first shows that the window followed the move during the run.
    EXPECT_NE(duringRun, placed);
    // The posted E&xit click had no effect: the screen is still shown.
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(summaries.size(), 1u);
    screen.hide();
}

TEST_F(TrackingTest, ARunThatFailsShowsTheErrorAndNoSummary)
{
    aWeekOfSales();
    // Without a distributor the run fails.
    f.db->exec("DELETE FROM Distributor");
    screen.Command1_Click();
    EXPECT_TRUE(summaries.empty());
    EXPECT_EQ(messages.last().request.title, "Error: 3021");
    // The failure is shown under title "Error: 3021" and its text names the missing table.
    EXPECT_NE(messages.last().request.text.find("Distributor"), std::string::npos);
    // A failed run leaves no file in the output folder.
    EXPECT_TRUE(platform::listFiles(f.output).empty());
}

// The window grows for the status window while the run shows it; once the
// run is over, done or failed, it is back at its height before the run.
TEST_F(TrackingTest, AfterARunTheWindowIsBackAtItsHeightBeforeTheRun)
{
    aWeekOfSales();
    screen.show();
    QApplication::processEvents();
    const int before = screen.height();
    int during = 0;
    // Events are processed first, so the height read here is the one the status window gave the
    // screen.
    screen.showSummary = [&](const mfrfiles::RunSummary& s, const mfrfiles::OutputFiles&) {
        QApplication::processEvents();
        during = screen.height();
        summaries.push_back(s);
    };
    // The first pass runs and gives the one summary. The second fails, which is why the count is
    // still 1 after it.
    for (const bool fails : {false, true}) {
        if (fails)
            f.db->exec("DELETE FROM Distributor");
        screen.Command1_Click();
        QApplication::processEvents();
        EXPECT_EQ(summaries.size(), 1u) << fails;
        EXPECT_TRUE(screen.Frame1->isHidden()) << fails;
        EXPECT_EQ(screen.height(), before) << fails;
    }
    EXPECT_GT(during, before);
    EXPECT_EQ(messages.last().request.title, "Error: 3021");
    screen.hide();
}

// The output folder is a sticky group folder where the week's file of that
// name is another member's: the run writes it where it stands, and waits
// while another member is writing it. The words are said whole: the status
// window's line, too narrow for them, keeps the run's status rather than
// show them cut, and a small box says them; the screen keeps its size and
// its buttons stay where they are.
TEST_F(TrackingTest, ARunThatWaitsForAnotherMembersWriteSaysSoWhole_NothingMoving)
{
    // Changing the owner of the shared files needs root.
    SKIP_UNLESS_ROOT();
    using testsupport::kSharedGroup;
    aWeekOfSales();
    // Set-group-ID folders, with sticky bit set on the output folder, so the week's file may be
    // written but not removed by a member who does not own it.
    share(f.folder.path(), 02770);
    share(f.dbPath, 0664);
    share(f.output, 03770);
    // The week's output file already exists, owned by the data owner and written by an earlier
    // run.
    const std::filesystem::path theirs = f.output / "20130405.QV";
    testsupport::writeBytes(theirs, "the first member's file of an earlier run\r\n");
    share(theirs, 0664, testsupport::kDataOwner);
    // The fixture's database handle is released before the other member runs.
    f.db.reset();
    screen.show();
    QApplication::processEvents();

    // The window's and the two buttons' positions and sizes as text, so that two moments can be
    // compared as strings.
    const auto geometry = [&] {
        return testsupport::windowGeometry(screen, {{"O&K", screen.Command1}, {"E&xit", screen.Command2}});
    };
    // What the status window's line shows: its text, and whether the line
    // scrolled it (its start cut) for want of room.
    const auto statusLine = [&] {
        const QString text = screen.Text1->text();
        // After setText the cursor stands at the end of the text. If its x is left of the text's
        // full width, the line scrolled and its start is hidden.
        const int end = screen.Text1->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        const bool cut = end < screen.Text1->fontMetrics().horizontalAdvance(text);
        return "the status window saying " + text.toStdString() + (cut ? " cut" : "");
    };
    std::string atSummary;
    screen.showSummary = [&](const mfrfiles::RunSummary& s, const mfrfiles::OutputFiles&) {
        atSummary = geometry();
        summaries.push_back(s);
    };
    const testsupport::NoHang noHang;
    // The description of what is on screen while the file is held: nothing until the wait box
    // shows. If the status line shows the waiting words itself, its state is reported instead of
    // the box.
    const testsupport::HeldUntilSeen held(theirs, [&]() -> std::optional<std::string> {
        const std::optional<std::string> words = testsupport::waitBoxWords();
        if (screen.Text1->text().startsWith("Waiting"))
            return statusLine() + ", " + geometry();
        if (!words)
            return std::nullopt;
        return "a box saying " + *words + (testsupport::waitBoxCuts().empty() ? " whole, " : " cut, ") + statusLine() +
               ", " + geometry();
    });
    {
        // For this block the run works as the other member, with that member and the shared group,
        // so the file it must write is not its own.
        const testsupport::AsMember second(testsupport::kOtherMember, {testsupport::kOtherMember, kSharedGroup});
        screen.Command1_Click();
    }

    // If the run failed, its last message is printed with the failure.
    ASSERT_EQ(summaries.size(), 1u) << (messages.shown().empty() ? "" : messages.last().request.text);
    // The words are in the box and whole, the status line still shows the run's own step, and the
    // geometry matches the one at the summary, so nothing moved or resized.
    EXPECT_EQ(held.seen(), "a box saying Waiting for another member to finish writing 20130405.QV (up to 5 seconds) "
                           ".... whole, the status window saying Writing TTL Record ...., " +
                               atSummary);
    // The wait box is gone once the run has ended.
    EXPECT_EQ(testsupport::waitBoxWords(), std::nullopt);
    // The file's text was replaced.
    EXPECT_NE(testsupport::readBytes(theirs), "the first member's file of an earlier run\r\n");
    struct stat written {};
    ASSERT_EQ(::stat(theirs.c_str(), &written), 0);
    // The owner is still the data owner, so the file was written where it stands and not replaced
    // by a new file.
    EXPECT_EQ(written.st_uid, testsupport::kDataOwner);
    screen.hide();
}

TEST_F(TrackingTest, OnlyTheExactDescriptionsStartARun)
{
    aWeekOfSales();
    // The programme differs only in case: no run starts and not even a message is shown.
    screen.setProgramme("vornak");
    screen.Command1_Click();
    EXPECT_TRUE(messages.shown().empty());
    // The exact description starts its run; Brellin has no sales this week.
    screen.setProgramme("Brellin");
    screen.Command1_Click();
    // The exact name runs: first the date range message, then "No Records Found", since this
    // programme has no sales in the week.
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].request.title, "Date Range To Process");
    EXPECT_EQ(messages.last().request.title, "No Records Found");
    EXPECT_TRUE(summaries.empty());
}

TEST_F(TrackingTest, TheSummaryDialogOpensWithTheRunsLines)
{
    aWeekOfSales();
    // A screen without the replaced showSummary, so the run opens the real modal summary dialog.
    Tracking real;
    real.setProgramme("Vornak");
    std::vector<QString> seen;
    // The run lets the window paint before the summary opens: wait for a modal.
    testsupport::whenModalShown([&](QWidget* modal) {
        // The modal that opens must be the run summary dialog; any other window is closed so the
        // test cannot hang on it.
        auto* dialog = qobject_cast<QvLast*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "no run summary dialog";
            modal->close();
            return;
        }
        // The fifth line is hidden and the sixth shows "..." after the four totals.
        for (QLabel* line : dialog->Label2)
            seen.push_back(line->isHidden() ? "(hidden)" : line->text());
        EXPECT_EQ(dialog->opener.strShortFileName, "20130405.QV");
        // Command2 closes the dialog so that Command1_Click can return.
        dialog->Command2->click();
    });
    real.Command1_Click();
    EXPECT_EQ(seen, (std::vector<QString>{"Total UIR Records: 1", "Total ROI Records: 1", "Total PCH Records: 1",
                                          "Total Units: 3.00", "(hidden)", "..."}));
}

// The demo data folder's week of sales gives a QV file from the screen.
TEST(TrackingDemo, TheDemoDataFolderProducesAQvFile)
{
    testsupport::TempFolder folder;
    const platform::Date today = day(2013, 4, 5);
    // The clock stands at midnight of the ending date, which the demo data is built for.
    platform::FixedClock clock{platform::DateTime(today)};
    platform::ClockScope clockScope{clock};
    platform::ScriptedMessages messages;
    shell::buildDemoDataFolder(folder.path(), today);
    shell::globals().mainDbPath = folder / "wsdist.db";
    // The output goes to the same folder, where the QV file is then looked for.
    shell::globals().msaOutputPath = folder.path();

    Tracking screen;
    screen.setProgramme("Vornak");
    std::vector<mfrfiles::RunSummary> summaries;
    screen.showSummary = [&](const mfrfiles::RunSummary& s, const mfrfiles::OutputFiles&) { summaries.push_back(s); };
    screen.Command1_Click();
    ASSERT_EQ(summaries.size(), 1u) << (messages.shown().empty() ? "" : messages.last().request.text);
    EXPECT_TRUE(platform::fileExists(folder / "20130405.QV"));
}

class QvLastTest : public TrackingTest {
protected:
    QvLastTest()
    {
        // The drive folder that the copy tests point the dialog at; the settings test uses it as
        // the saved drive.
        platform::createFolder(drive);
        // A stand-alone source file with only a TTL line, so that the copy tests can tell its text
        // from any other.
        std::ofstream(f.output / "20130405.QV", std::ios::binary) << "TTL\r\n";
        // The summary lines come from a fixed run rather than from a real run of the screen.
        dialog.opener = {"20130405.QV", f.output / "20130405.QV", {}, "Vornak"};
        dialog.apply(mfrfiles::weeklySummary("QV", run()));
    }
    static mfrfiles::ProgrammeRun run()
    {
        mfrfiles::ProgrammeRun r;
        r.strProgram = "Vornak";
        r.startDate = day(2013, 3, 30);
        r.endDate = day(2013, 4, 5);
        // Totals that differ from each other (5, 2, 6 and 16), so that each printed line can be
        // told apart.
        r.ttlUIR = 5;
        r.ttlROI = 2;
        r.ttlPCH = 6;
        r.ttlQuantity = 16;
        return r;
    }

    std::filesystem::path drive = f.folder / "drive";
    QvLast dialog;
};

TEST_F(QvLastTest, ReadsTheOutputDriveFromTheSettings)
{
    // A dialog built after the setting changed takes the drive from it.
    f.db->exec("UPDATE Settings SET DisketteDrive = ?", {Value(platform::pathToUtf8(drive))});
    QvLast fresh;
    EXPECT_EQ(fresh.disketteDrive, platform::pathToUtf8(drive));
    EXPECT_EQ(fresh.windowTitle(), "MSA File Creation");
    // The sixth summary line holds "..." and the floppy button is hidden.
    EXPECT_EQ(fresh.Label2[5]->text(), "...");
    EXPECT_TRUE(fresh.Command1->isHidden());
}

TEST_F(QvLastTest, PrintSummaryPrintsEveryLineAndStaysOpen)
{
    // The printer records the documents printed while it exists, and the test reads them back.
    platform::RecordingTextPrinter printer;
    dialog.show();
    // Escape prints the summary, one document, and leaves the dialog open.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &esc);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(printer.documents.size(), 1u);
    // The dates are written out in full, the units with two decimals, and the run date and time
    // come from the fixed clock.
    EXPECT_EQ(printer.documents[0].lines,
              (std::vector<std::string>{"Vornak data summary for:  ", "", "Saturday, March 30, 2013 thru Friday, April 5, 2013",
                                        "", "", "Total UIR Records: 5", "", "Total ROI Records: 2", "",
                                        "Total PCH Records: 6", "", "Total Units: 16.00", "", "", "", "", "", "...", "",
                                        "", "Run Date: 04/05/2013", "", "Run Time: 13:05:09"}));
}

TEST_F(QvLastTest, PrintSummaryGoesToAPdfFile)
{
    const auto pdfFolder = f.folder / "pdf";
    platform::createFolder(pdfFolder);
    // Print settings that send the output to a PDF in this folder; they are cleared after the
    // click.
    platform::ui::setPrintSettings({"", pdfFolder});
    platform::ui::QtTextPrinter printer;
    platform::TextPrinterScope scope(printer);
    // Command3 prints the summary through the real text printer.
    dialog.Command3->click();
    platform::ui::setPrintSettings({});
    EXPECT_TRUE(platform::fileExists(printer.lastPdf()));
    EXPECT_EQ(printer.lastPdf().parent_path(), pdfFolder);
}

TEST_F(QvLastTest, AGoodCopyDeletesTheSourceAndCloses)
{
    dialog.disketteDrive = platform::pathToUtf8(drive);
    dialog.show();
    // The copy puts the file on the drive, removes the source and closes the dialog.
    dialog.mnuCopy->trigger();
    EXPECT_EQ(messages.last().request.title, "File Transfer Complete.");
    EXPECT_TRUE(platform::fileExists(drive / "20130405.QV"));
    EXPECT_FALSE(platform::fileExists(f.output / "20130405.QV"));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(QvLastTest, TheHiddenFloppyButtonCopiesWithItsOwnTexts)
{
    dialog.disketteDrive = platform::pathToUtf8(drive);
    dialog.show();
    ASSERT_FALSE(dialog.Command1->isVisible());
    // click() works on a hidden button. It copies like the menu, but with its own message text.
    dialog.Command1->click();
    EXPECT_EQ(messages.last().request.text, "Process complete.  Diskette is now ready to mail.");
    EXPECT_EQ(messages.last().request.title, "File Transfer Complete.");
    EXPECT_TRUE(platform::fileExists(drive / "20130405.QV"));
    EXPECT_FALSE(platform::fileExists(f.output / "20130405.QV"));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(QvLastTest, AMissingOutputFolderKeepsTheDialogOpen)
{
    const std::string missing = platform::pathToUtf8(f.folder / "no_drive");
    dialog.disketteDrive = missing;
    dialog.show();
    dialog.mnuCopy->trigger();
    // A missing drive folder is reported with the drive's path, and nothing is copied or deleted.
    EXPECT_EQ(messages.last().request.title, "No Media Found");
    EXPECT_EQ(messages.last().request.text, "Please put media in drive " + missing + " and try again.");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(platform::fileExists(f.output / "20130405.QV"));

    // With the folder there the second attempt copies and closes.
    platform::createFolder(f.folder / "no_drive");
    // The same dialog copies once the folder exists.
    dialog.mnuCopy->trigger();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(platform::fileExists(f.output / "20130405.QV"));
}

// The output drive is a sticky group folder where the week's file of that
// name is another member's: the copy writes it where it stands, and waits
// while another member is writing it. The dialog has no status of its own:
// a small box says that the copy waits, under the wait cursor, and closes
// once the copy is done.
TEST_F(QvLastTest, ACopyThatWaitsForAnotherMembersWriteSaysSoInABox)
{
    SKIP_UNLESS_ROOT();
    using testsupport::kSharedGroup;
    share(f.folder.path(), 02770);
    // Here the output folder is shared but not sticky; the sticky folder is the drive, where the
    // other member's copy stands.
    share(f.output, 02770);
    share(drive, 03770);
    const std::filesystem::path theirs = drive / "20130405.QV";
    testsupport::writeBytes(theirs, "the first member's copy of an earlier run\r\n");
    share(theirs, 0664, testsupport::kDataOwner);
    dialog.disketteDrive = platform::pathToUtf8(drive);
    dialog.show();
    QApplication::processEvents();

    const testsupport::NoHang noHang;
    // The box's words, with a note when the wait cursor is up while the box shows.
    const testsupport::HeldUntilSeen held(theirs, []() -> std::optional<std::string> {
        const std::optional<std::string> words = testsupport::waitBoxWords();
        const QCursor* cursor = QApplication::overrideCursor();
        if (!words)
            return std::nullopt;
        return *words + (cursor && cursor->shape() == Qt::WaitCursor ? ", the wait cursor up" : "");
    });
    {
        const testsupport::AsMember second(testsupport::kOtherMember, {testsupport::kOtherMember, kSharedGroup});
        dialog.mnuCopy->trigger();
    }

    EXPECT_EQ(held.seen(), "Waiting for another member to finish writing 20130405.QV (up to 5 seconds) ...., the "
                           "wait cursor up");
    EXPECT_EQ(testsupport::waitBoxWords(), std::nullopt);
    EXPECT_EQ(messages.last().request.title, "File Transfer Complete.");
    // The source's text replaced the earlier copy, and the copy still closes the dialog.
    EXPECT_EQ(testsupport::readBytes(theirs), "TTL\r\n");
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
