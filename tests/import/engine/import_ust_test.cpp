// The import screen and the warnings viewer, offscreen: the screen per Data
// Import Type, Process Data into the runs, the log box, the purge hook.

#include "import_fixture.h"
#include "lines.h"

#include "common/held_file_qt.h"
#include "common/no_hang.h"
#include "common/other_user.h"
#include "common/wait_box_qt.h"
#include "common/window_geometry_qt.h"
#include "import/engine/ui/import_ust.h"
#include "import/engine/ui/view_warnings.h"
#include "platform/clock.h"
#include "platform/text_printer.h"
#include "shell/globals.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using importengine::ui::ImportUST;
using importengine::ui::viewWarnings;
using namespace importtest;

// The texts of a combo box's entries, in list order.
std::vector<std::string> entries(const QComboBox* combo)
{
    std::vector<std::string> e;
    for (int i = 0; i < combo->count(); ++i)
        e.push_back(combo->itemText(i).toStdString());
    return e;
}

// A stored workbook of data/ placed in the data folder under `name`.
void placeWorkbook(const std::string& stored, const std::string& name)
{
    // WS_WORKBOOK_DATA is the folder of stored workbooks; std::filesystem::copy_file fails if the
    // target name already exists in the data folder.
    std::filesystem::copy_file(std::filesystem::path(WS_WORKBOOK_DATA) / stored,
                               std::filesystem::path(shell::globals().dataPath) / name);
}

// The model's column indexes that the grid does not hide, in order.
std::vector<int> shownColumns(const QTableView& grid)
{
    std::vector<int> shown;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c))
            shown.push_back(c);
    return shown;
}

// Messages that note what the screen showed while each box was up.
class WatchedMessages : public platform::ScriptedMessages {
public:
    std::function<std::string()> watch;
    std::vector<std::string> seen;

protected:
    // watch runs before the scripted answer is given, so seen records the screen as it stood while
    // each box was up; watch must be set before any box shows, or the empty std::function throws.
    platform::Answer present(const platform::MessageRequest& request) override
    {
        seen.push_back(watch());
        return ScriptedMessages::present(request);
    }
};

class ImportScreen : public ImportFixture, public ::testing::Test {
protected:
    // The fixed clock makes today 14 Dec 2026, which the date box and the Tessup question show as
    // 12/14/2026; clockScope is declared after clock and so is built from it.
    ImportScreen() : clock(platform::DateTime(platform::dates::make(2026, 12, 14))), clockScope(clock)
    {
        shell::globals().dataPath = folder.path() / "";
        shell::globals().mainDbPath = dbPath;
    }
    // The registry is a single instance shared by all tests, so the purge test's interceptor is
    // cleared to keep it from catching later tests' screens.
    ~ImportScreen() override { shell::ui::ScreenRegistry::instance().setInterceptor({}); }

    // warehouseID is set to 8 as well; the workbook test later sets 5 and the same type 2 workbook
    // is then refused.
    void dataImportType(int wandport) { db->exec("UPDATE Settings SET wandport = ?, warehouseID = 8", {wandport}); }

    platform::FixedClock clock;
    platform::ClockScope clockScope;
    platform::RecordingTextPrinter printer;
};

TEST_F(ImportScreen, OpensWithTheFileListAndControlsOfItsDataImportType)
{
    struct Case {
        int wandport;
        std::vector<std::string> entries;
        int selected;
        bool dateShown;
        bool label6Shown;
        int globalType;
    } cases[] = {
        {0, {"brellin.txt", "qvxfer.txt", "usxfer.txt"}, -1, false, false, 0},
        {1, {"Weekly Movement", "Inventory Qty"}, 0, false, false, 1},
        {3, {"Weekly Movement", "Inventory Qty"}, 0, true, true, 3},
        {5, {"Weekly Sales Movement", "Inventory Qty"}, 0, false, true, 4},
        {7, {"Weekly Sales Movement", "Inventory Qty"}, 0, false, true, 4},
        {8, {"Weekly Movement"}, 0, false, false, 8},
        {10, {"Sales: (ORDERS)", "Inventory: (INVENTOR)"}, 0, true, true, 10},
    };
    // Each screen is built after the settings change, so it is set up for the new type when it
    // opens.
    for (const auto& c : cases) {
        dataImportType(c.wandport);
        ImportUST screen;
        EXPECT_EQ(entries(screen.Combo1), c.entries) << c.wandport;
        EXPECT_EQ(screen.Combo1->currentIndex(), c.selected) << c.wandport;
        EXPECT_EQ(!screen.Text2->isHidden(), c.dateShown) << c.wandport;
        EXPECT_EQ(!screen.Label6->isHidden(), c.label6Shown) << c.wandport;
        if (c.dateShown) {
            EXPECT_EQ(screen.Text2->text().toStdString(), "12/14/2026");
        }
        // The global import type follows the remapping, so types 5 and 7 both leave 4 behind.
        EXPECT_EQ(shell::globals().importType, c.globalType);
        EXPECT_EQ(screen.PEACHTREE_SIMPLE, c.wandport == 7);
        EXPECT_TRUE(screen.Command_Inv->isEnabled());
        EXPECT_TRUE(screen.Frame1->isHidden());
        EXPECT_TRUE(screen.Frame3->isHidden());
        EXPECT_EQ(screen.windowTitle().toStdString(), "Import Data From ASCII files");
    }
    // After these screens the global Excel version is expected to be 8, and none of them showed a
    // box.
    EXPECT_EQ(shell::globals().excelVersion, 8);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ImportScreen, AMissingWorkbookIsToldAndProcessDataIsOff)
{
    dataImportType(6);
    ImportUST screen;
    // Type 6 looks for qvsales.xls in the data folder, and the box names the file and the folder
    // with its trailing separator.
    EXPECT_EQ(boxes.last().request.text,
              "File: qvsales.xls was not found in folder: " + platform::pathToUtf8(folder.path() / ""));
    EXPECT_EQ(boxes.last().request.title, "File not found");
    EXPECT_FALSE(screen.Command_Inv->isEnabled());
    EXPECT_EQ(screen.windowTitle().toStdString(), "Import Data From Excel 5.0 Files");

    // Type 2 relabels the button Verify Data and shows the second frame.
    dataImportType(2);
    ImportUST vantry;
    EXPECT_EQ(vantry.Command_Inv->text().toStdString(), "Verify Data");
    EXPECT_FALSE(vantry.Frame2->isHidden());
}

TEST_F(ImportScreen, ProcessDataPostsTheChosenSource_AndStaysReadyAfterASuccess)
{
    dataImportType(1);
    customer(123);
    item(471, "A", 9, 9);
    // Type 1 reads sales from qvxfer.txt; the posted row is customer 123, promo 0, item 471, 12
    // shipped and 12 ordered, 1/5/2024, invoice 512, price 2.75.
    file("qvxfer.txt", {qvxferLine("512", "20240105", "123", "471", "12", "2.75")});
    file("qvinv.txt", {fixedLine({{1, 6, "471"}, {7, 10, "40"}})});
    ImportUST screen;

    screen.Command_Inv->click();
    EXPECT_EQ(tracking(), std::vector<std::string>{"123 0 471 12 12 1/5/2024 512 2.75"});
    EXPECT_EQ(boxes.last().request.title, "Import Successful");
    EXPECT_TRUE(screen.Command_Inv->isEnabled());
    EXPECT_TRUE(screen.Frame1->isHidden());
    EXPECT_TRUE(screen.singleFileImport);

    // The second entry is the on-hand import, which sets item 471's on-hand to the 40 in columns 7
    // to 16 of qvinv.txt.
    screen.Combo1->setCurrentIndex(1);
    screen.Command_Inv->click();
    EXPECT_EQ(db->scalar("SELECT Inventory_Onhand FROM Inventory WHERE Item_Number = 471").toDouble(), 40);
    EXPECT_EQ(boxes.last().request.text, "The import was successful.  40 total on-hand units updated");
    EXPECT_TRUE(screen.Command_Inv->isEnabled());
}

TEST_F(ImportScreen, ARefusedRunKeepsTheStatusFrame_AndProcessDataOffUntilReopened)
{
    // No customer is created here, so the run refuses at customer 123: nothing is posted,
    // usxfer.txt stays in the import folder, and the button stays off with the status frame open.
    dataImportType(0);
    item(471);
    file("usxfer.txt", {commonLine("512", "010524", "123", "471", "12", "2.75")});
    ImportUST screen;
    // Index 2 of the type 0 list is usxfer.txt.
    screen.Combo1->setCurrentIndex(2);

    screen.Command_Inv->click();
    EXPECT_EQ(boxes.last().request.title, "Invalid Customer Number");
    EXPECT_FALSE(screen.Command_Inv->isEnabled());
    EXPECT_FALSE(screen.Frame1->isHidden());
    EXPECT_TRUE(tracking().empty());
    EXPECT_TRUE(inImportFolder("usxfer.txt"));
}

// A checked sales run opens the log under its heading while it asks, and
// shows each line in the status window (a long one widens the window); once
// the lines are posted the log is emptied and closed and the window is back
// at its size before the run, no stale "Processing occurring ..." left.
TEST_F(ImportScreen, AfterAPostedRunTheLogIsClosedAndTheWindowBackAtItsSize)
{
    // Type 8 finds item 471 by its UPC 1234567, and the line's 777 field leads to customer 42,
    // whose C_Terms is 777.
    dataImportType(8);
    customer(42);
    db->exec("UPDATE Customer SET C_Terms = '777' WHERE C_Number = 42");
    item(471, "GUM");
    db->exec("UPDATE Inventory SET Upc_Number = 1234567 WHERE Item_Number = 471");
    // The 30-character description makes the logged line long enough to widen the status window.
    file("qvxfer.txt", {fixedLine({{1, 10, "1234567"},
                                   {22, 30, "CHOCOLATE PEANUT CLUSTERS 12CT", true},
                                   {53, 6, "777", true},
                                   {65, 11, "12"},
                                   {76, 8, "1/5/2024", true},
                                   {87, 30, "CORNER STORE AT MAIN AND 4TH", true}})});
    ImportUST screen;
    screen.show();
    QApplication::processEvents();
    const QSize before = screen.size();
    WatchedMessages watched;  // notes the log and the window's size as each box comes up
    int highest = 0;
    int widest = 0;
    watched.watch = [&] {
        highest = std::max(highest, screen.height());
        widest = std::max(widest, screen.width());
        return screen.Text1->toPlainText().toStdString();
    };
    // Every box is answered Yes, so the verify question lets the lines post.
    watched.setDefaultAnswer(platform::Answer::Yes);

    screen.Command_Inv->click();
    QApplication::processEvents();

    EXPECT_EQ(tracking(), std::vector<std::string>{"42 0 471 12 12 1/5/2024 0 0"});
    // The first box must be the verify question; at that moment the log held only its heading.
    ASSERT_EQ(watched.texts().at(0), "Data Verified ... OK to process ?");
    EXPECT_EQ(watched.seen.at(0), "Processing occurring ...");
    // While the boxes were up the window was taller and wider than before the run; afterwards both
    // frames are closed, the log is empty, and the size is the same as before.
    EXPECT_GT(highest, before.height());
    EXPECT_GT(widest, before.width());
    EXPECT_TRUE(screen.Frame1->isHidden() && screen.Frame3->isHidden());
    EXPECT_EQ(screen.Text1->toPlainText().toStdString(), "");
    EXPECT_EQ(screen.width(), before.width());
    EXPECT_EQ(screen.height(), before.height());
}

TEST_F(ImportScreen, RoutinesOfLaterSourcesAndTheWeekChecksAnswerPlainly)
{
    // Type 10 with the week date cleared refuses before any file is looked for.
    dataImportType(10);
    ImportUST screen;
    screen.Text2->clear();
    screen.Command_Inv->click();
    EXPECT_EQ(boxes.last().request.text, "Invalid Week Ending Date");
    EXPECT_EQ(boxes.last().request.title, "INVALID ENTRY");

    screen.Combo1->setCurrentIndex(1);
    screen.Command_Inv->click();
    // The inventory entry looks for the file inventor in the import folder.
    EXPECT_EQ(boxes.last().request.text, "File 'inventor' not found in folder: " + platform::pathToUtf8(importFolder / ""));
    EXPECT_EQ(boxes.last().request.title, "File Not Found");

    // With import.inf naming Sales~Stock, the inventory entry looks for qvinv.xls, which is not
    // placed, and gets the same not-found text that workbookNotFoundText builds.
    dataImportType(6);
    placeWorkbook("tessup.xls", "qvsales.xls");
    testsupport::writeBytes(folder.path() / "import.inf", "Sales~Stock\r\n");
    ImportUST tessup;
    tessup.Combo1->setCurrentIndex(1);
    tessup.Command_Inv->click();
    EXPECT_EQ(boxes.last().request.text, importengine::workbookNotFoundText("qvinv.xls", folder.path() / ""));
    EXPECT_EQ(boxes.last().request.title, "File not found");
}

TEST_F(ImportScreen, TheWorkbookOfTypes2And6IsShownInTheGrid_OneOfALaterVersionIsRefused)
{
    dataImportType(2);
    // The workbook is placed under an upper-case name, and the screen opens it without a box.
    placeWorkbook("vantry.xls", "QVXFER.XLS");
    {
        ImportUST screen;
        EXPECT_TRUE(boxes.shown().empty());
        EXPECT_TRUE(screen.Command_Inv->isEnabled());
        ASSERT_FALSE(screen.DBGrid1->isHidden());
        const QAbstractItemModel& sheet = *screen.DBGrid1->model();
        EXPECT_EQ(sheet.rowCount(), 5);
        EXPECT_EQ(sheet.headerData(0, Qt::Horizontal).toString().toStdString(), "UPC");
        EXPECT_EQ(sheet.data(sheet.index(0, 2)).toString().toStdString(), "1/5/2024");
        // Only six of the sheet's columns are shown, and the grid takes no edits.
        EXPECT_EQ(shownColumns(*screen.DBGrid1), (std::vector<int>{0, 1, 2, 5, 8, 16}));
        EXPECT_EQ(screen.DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    // With warehouseID 5, the same workbook is refused with Error: 3274, the grid stays hidden and
    // Process Data is off.
    db->exec("UPDATE Settings SET warehouseID = 5");
    {
        ImportUST older;
        EXPECT_EQ(boxes.last().request.text,
                  "Import file is an incorrect format. Open the file 'qvxfer.xls' in Excel and save it as version 5.0");
        EXPECT_EQ(boxes.last().request.title, "Error: 3274");
        EXPECT_FALSE(older.Command_Inv->isEnabled());
        EXPECT_TRUE(older.DBGrid1->isHidden());
    }

    dataImportType(6);
    placeWorkbook("tessup.xls", "qvsales.xls");
    // The boxes are cleared so the next check sees only this screen's boxes.
    boxes.clear();
    {
        ImportUST noSheet;  // without import.inf the sheet is msa sales, which this workbook lacks
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{"'msa sales' is not a sheet of " +
                                                          platform::pathToUtf8(folder.path() / "qvsales.xls") + "."});
        EXPECT_EQ(boxes.last().request.title, "Error: 3078");
        EXPECT_FALSE(noSheet.Command_Inv->isEnabled());
    }
    // The upper-case IMPORT.INF is read too; its sheet Sales exists, so the screen opens without a
    // box and shows four columns.
    testsupport::writeBytes(folder.path() / "IMPORT.INF", "Sales~Stock\r\n");
    boxes.clear();
    ImportUST tessup;
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(tessup.Command_Inv->isEnabled());
    ASSERT_FALSE(tessup.DBGrid1->isHidden());
    EXPECT_EQ(tessup.DBGrid1->model()->rowCount(), 5);
    EXPECT_EQ(shownColumns(*tessup.DBGrid1), (std::vector<int>{0, 1, 2, 3}));
}

// An import.inf that cannot be read (a FIFO that a member of the shared data
// folder's group put at its name) is said, and the screen opens with the
// usual sheet rather than waiting on it.
TEST_F(ImportScreen, AnImportInfThatCannotBeReadIsSaid_AndTheUsualSheetTaken)
{
    dataImportType(6);
    placeWorkbook("tessup.xls", "qvsales.xls");
    const std::filesystem::path inf = folder.path() / "import.inf";
    // import.inf is made a FIFO, which blocks an ordinary open for reading until a writer comes;
    // NoHang keeps the test from hanging if the screen waits on it.
    ASSERT_EQ(::mkfifo(inf.c_str(), 0666), 0);
    const testsupport::NoHang noHang;
    ImportUST screen;
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{
                  "Path/File access error (" + platform::pathToUtf8(inf) +
                      ": a FIFO stands at its name, not a regular file)",
                  "'msa sales' is not a sheet of " + platform::pathToUtf8(folder.path() / "qvsales.xls") + ".",
              }));
    // The first box, about the FIFO, is titled Error: 75; the second comes from falling back to
    // msa sales, which the workbook lacks.
    EXPECT_EQ(boxes.shown().at(0).request.title, "Error: 75");
}

TEST_F(ImportScreen, TheTessupSalesRunShowsItsProgressFrame)
{
    dataImportType(6);
    tessupMasters();
    placeWorkbook("tessup.xls", "qvsales.xls");
    testsupport::writeBytes(folder.path() / "import.inf", "Sales~Stock\r\n");
    ImportUST screen;
    // The progress frame stays hidden until the run starts validating.
    EXPECT_TRUE(screen.Frame4->isHidden());

    WatchedMessages watched;
    watched.watch = [&] {
        return std::string(screen.Frame4->isHidden() ? "hidden" : "shown") + ": " +
               screen.Label8->text().toStdString();
    };
    // The two questions are answered Yes; the third box is only a notice.
    watched.answer({platform::Answer::Yes, platform::Answer::Yes});
    screen.Command_Inv->click();
    EXPECT_EQ(watched.texts(), (std::vector<std::string>{
                                   "Processing data to be stored under date: 12/14/2026 OK to proceed ?",
                                   "Validation Phase Complete. Warnings: 1  FATAL WARNINGS: 0 OK to process sales ?",
                                   "Sales Processing complete."}));
    // At the first question the frame was still hidden, and during the later boxes it showed the
    // validating and then the processing text; at the end it is hidden again and three rows are
    // posted.
    EXPECT_EQ(watched.seen, (std::vector<std::string>{"hidden: Processing", "shown: Validating data ... please wait",
                                                      "shown: Processing sales data ... please wait"}));
    EXPECT_TRUE(screen.Frame4->isHidden());
    EXPECT_TRUE(screen.Frame1->isHidden());
    EXPECT_EQ(tracking().size(), 3u);
}

// Two members share the data folder, its import folder a sticky group
// folder where each member's files stay their own: the second member's
// on-hand import writes the first member's warnings file where it stands,
// and waits while another member is writing it. The screen's status
// window, which an on-hand run keeps closed, stays closed: a small box says
// that the run waits, and the screen keeps its size and its Import button
// stays where it is.
TEST_F(ImportScreen, AWaitForAnotherMembersWriteIsSaidInABox_TheClosedStatusWindowStayingClosed)
{
    // Changing owners and groups needs root, so without it the test is skipped.
    SKIP_UNLESS_ROOT();
    using testsupport::kSharedGroup;
    dataImportType(7);
    item(77, "An Item", 1, 1);
    item(88, "Another", 1, 1);
    file("item.csv", {"77,5", "88,x"});
    // share gives a path to an owner and the shared group, then a mode: 02770 sets the group bit
    // on the data folder, 03770 adds the sticky bit to the import folder, and the warnings file
    // belongs to the data owner with group write.
    const auto share = [](const std::filesystem::path& path, mode_t mode, unsigned owner = 0) {
        ASSERT_EQ(::chown(path.c_str(), owner, kSharedGroup), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    };
    share(folder.path(), 02770);
    share(dbPath, 0664);
    share(importFolder, 03770);
    const std::filesystem::path warnings = importFolder / "warnings_item.txt";
    testsupport::writeBytes(warnings, "the first member's warnings of an earlier run\r\n");
    share(warnings, 0664, testsupport::kDataOwner);
    ImportUST screen;
    screen.Combo1->setCurrentIndex(1);
    screen.show();
    QApplication::processEvents();
    ASSERT_TRUE(screen.Frame1->isHidden());
    const auto geometry = [&] { return testsupport::windowGeometry(screen, {{"Import", screen.Command_Inv}}); };
    const std::string before = geometry();
    // The fixture's connection is closed before the run and reopened afterwards to read the stock.
    db.reset();
    // No is the answer to viewing the warnings.
    boxes.answer(platform::Answer::No);  // the warnings are not viewed

    const testsupport::NoHang noHang;
    // The callback gives nothing until a wait box is up; then it returns the box's words with the
    // status window's state and the geometry, and seen() reports that text.
    const testsupport::HeldUntilSeen held(warnings, [&]() -> std::optional<std::string> {
        const std::optional<std::string> words = testsupport::waitBoxWords();
        if (!words)
            return std::nullopt;
        return *words + (screen.Frame1->isHidden() ? ", the status window closed, " : ", the status window open, ") +
               geometry();
    });
    {
        // The click runs as the other member with the shared group; leaving the scope ends that
        // identity.
        const testsupport::AsMember second(testsupport::kOtherMember, {testsupport::kOtherMember, kSharedGroup});
        screen.Command_Inv->click();
    }

    // The wait was said in a box while the status window stayed closed and the geometry matched
    // the one taken before the run.
    EXPECT_EQ(held.seen(), "Waiting for another member to finish writing warnings_item.txt (up to 5 seconds) ...., "
                           "the status window closed, " +
                               before);
    EXPECT_EQ(testsupport::waitBoxWords(), std::nullopt);
    EXPECT_TRUE(screen.Frame1->isHidden());
    EXPECT_FALSE(screen.Label3->text().startsWith("Waiting"));
    EXPECT_EQ(geometry(), before);
    // The warnings file now holds only this run's warning, for item 88's quantity x; item 77 gets
    // 5 both on hand and quarterly.
    EXPECT_EQ(testsupport::readBytes(warnings), "NON-NUMERIC QTY Set to zero: 88  x  Qty: x\r\n");
    db = std::make_unique<platform::Database>(dbPath);
    EXPECT_EQ(stock(77), "5/5");
}

TEST_F(ImportScreen, TheLogBoxPrintsAndResets_AndPurgeOpensThePurgeScreen)
{
    dataImportType(1);
    ImportUST screen;
    // The log is filled by hand so that printing has lines to send.
    screen.Frame3->setVisible(true);
    screen.Text1->setPlainText("line one\nline two");
    screen.Command1->setEnabled(true);
    screen.Command1->click();
    // Print sends the log's lines as one document, split at the newline.
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.documents[0].lines, (std::vector<std::string>{"line one", "line two"}));

    // Reset hides the log frame and turns print off.
    screen.Command2->click();
    EXPECT_TRUE(screen.Frame3->isHidden());
    EXPECT_FALSE(screen.Command1->isEnabled());

    std::vector<std::string> opened;
    // The interceptor records the screen asked for and reports it opened, so no purge screen is
    // shown.
    shell::ui::ScreenRegistry::instance().setInterceptor([&](const shell::ui::ScreenRequest& r) {
        opened.push_back(r.name);
        return shell::ui::ScreenResult{true, {}};
    });
    screen.mnuPurge->trigger();
    EXPECT_EQ(opened, std::vector<std::string>{"dbPurge"});
}

TEST(ViewWarnings, ShowsTheLines_EscPrintsInsteadOfClosing_ExitCloses)
{
    platform::RecordingTextPrinter printer;
    viewWarnings viewer;
    // appendLines writes each line followed by a newline.
    viewer.appendLines({"ITEM NOT FOUND: 12  GUM", "INVALID DATE: x"});
    EXPECT_EQ(viewer.Text1->toPlainText().toStdString(), "ITEM NOT FOUND: 12  GUM\nINVALID DATE: x\n");
    // Command2 is the default button.
    EXPECT_TRUE(viewer.Command2->isDefault());

    viewer.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc prints the lines rather than closing the viewer.
    QApplication::sendEvent(&viewer, &esc);
    EXPECT_TRUE(viewer.isVisible());
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.documents[0].lines[0], "ITEM NOT FOUND: 12  GUM");

    viewer.Command1->click();
    EXPECT_FALSE(viewer.isVisible());
    // A new viewer starts empty, so no lines carry over from the one just closed.
    viewWarnings next;
    EXPECT_TRUE(next.Text1->toPlainText().isEmpty());
}

}  // namespace
