// The settings screens: what each one stores is what the next start-up
// reads.

#include "shell/startup_fixture.h"

#include "common/no_hang.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/ui/about.h"
#include "shell/ui/distrib.h"
#include "shell/ui/frm_options.h"
#include "shell/ui/frm_subclass.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/screen_registry.h"
#include "shell/ui/settings_screens.h"
#include "shell/ui/vendor_programs.h"
#include "shell/ui/workstation.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::ScriptedMessages;
using platform::Value;
using shelltest::StartupFixture;

namespace {

// A workstation started once, so that the screens find their databases.
struct Started : StartupFixture {
    // The constructor runs one full start-up and expects it to finish, so every test begins with
    // databases the screens can open.
    Started() { EXPECT_TRUE(run().completed()); }

    // Opens the main database anew on each call, so it sees whatever a screen wrote after that
    // screen closed; field is pasted into the SQL text and must be a column name.
    Value setting(const char* field)
    {
        platform::Database db(mainDb());
        return db.scalar(std::string("SELECT ") + field + " FROM Settings");
    }
    // Reads the Distributor table the same way as setting() reads Settings, with a fresh
    // connection per call.
    Value distributor(const char* field)
    {
        platform::Database db(mainDb());
        return db.scalar(std::string("SELECT ") + field + " FROM Distributor");
    }
};

// Collects each programme entry's text in the order the start-up returned them, so a test can look
// at an entry's neighbours by position.
std::vector<std::string> programmeTexts(const shell::StartupResult& r)
{
    std::vector<std::string> texts;
    for (const auto& entry : r.programmes)
        texts.push_back(entry.text);
    return texts;
}

// Leaves the grid's current row for another, as a user does with the mouse.
void moveToRow(QTableView* view, int row)
{
    // ClearAndSelect moves the current index and replaces the selection together; tests pass the
    // stored row count here to step onto the row after the last stored one.
    view->selectionModel()->setCurrentIndex(view->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

}  // namespace

// ---- Options -----------------------------------------------------------------

TEST(OptionsScreen, ShowsTheStoredRecord)
{
    // Messages the screens raise are captured here, so tests read them through shown() and last()
    // instead of waiting on a box.
    ScriptedMessages messages;
    Started f;
    // The Settings row is seeded before the screen is built, because the screen reads its record
    // when constructed.
    f.exec("UPDATE Settings SET wandport = 12, MSA_Include_Prices = 2, warehouseID = 5, Pricing_Option = 'VXO'");
    shell::ui::frmOptions screen;
    EXPECT_EQ(screen.windowTitle(), "Options");
    // wandport 12 is shown as the text "12" in a list of 19 entries.
    EXPECT_EQ(screen.Combo1->currentText(), "12");
    EXPECT_EQ(screen.Combo1->count(), 19);
    EXPECT_EQ(screen.Combo2->currentText(), "5");
    // MSA_Include_Prices 2 selects "No Products"; the next test shows index 1, "All Products",
    // reaching the globals as 1.
    EXPECT_EQ(screen.Combo3->currentText(), "No Products");
    EXPECT_EQ(screen.Text3->text(), "VXO");
    // Pricing_Option is loaded into Text3 even though Text3 is hidden.
    EXPECT_TRUE(screen.Text3->isHidden());
    EXPECT_TRUE(screen.Text9->isHidden());
    EXPECT_EQ(screen.Text1->maxLength(), 6);
    EXPECT_EQ(screen.Text6->maxLength(), 50);
}

TEST(OptionsScreen, EditsAreStoredOnOkAndReadByTheNextStart)
{
    ScriptedMessages messages;
    Started f;
    f.exec("UPDATE Settings SET wandport = 12, Pricing_Option = 'WZT'");
    {
        shell::ui::frmOptions screen;
        // The entry is picked by its text "7", which the next start reads back as importType 7.
        screen.Combo1->setCurrentIndex(screen.Combo1->findText("7"));
        // Choosing index 1 also fills the hidden Text9 with "1", as the next line checks.
        screen.Combo3->setCurrentIndex(1);  // "All Products"
        EXPECT_EQ(screen.Text9->text(), "1");
        screen.Text1->setText("1000");
        screen.Text2->setText("5000");
        screen.Text4->setText("200");
        screen.Text7->setText("2");
        // A single space in Text6 leads the next start to use the data path as the output path,
        // checked below.
        screen.Text6->setText(" ");
        // " krq " comes back at start-up as invoiceFileName "KRQ", trimmed and upper-cased.
        screen.Text8->setText(" krq ");
        screen.PageBreak->setChecked(true);
        // Command1 is OK: it checks the boxes, writes the Settings row and accepts the dialog.
        screen.Command1->click();
        EXPECT_EQ(screen.result(), QDialog::Accepted);
    }
    // No message means every box passed its checks.
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(f.setting("CustAdd_RangeBegin").toInt32(), 1000);
    EXPECT_EQ(f.setting("CustAdd_RangeEnd").toInt32(), 5000);
    EXPECT_EQ(f.setting("VendAdd_RangeBegin").toInt32(), 200);
    EXPECT_TRUE(f.setting("PickList_PageBreak").toBool());
    // 'WZT' was set before the screen opened and survives the save, since hidden Text3 was never
    // edited.
    EXPECT_EQ(f.setting("Pricing_Option").toText(), "WZT");

    // The second run reads only the stored record, so these values prove the round trip rather
    // than the screen's own state.
    const auto r = f.run();
    ASSERT_TRUE(r.completed());
    const shell::Globals& g = shell::globals();
    EXPECT_EQ(g.importType, 7);
    EXPECT_EQ(g.msaIncludePrices, 1);
    EXPECT_EQ(g.invoiceFileName, "KRQ");
    EXPECT_EQ(g.msaOutputPath, g.dataPath);
    EXPECT_EQ(r.msaSelect, 2);
    // importMenuStates(7) gives the menu state expected for the stored import type.
    EXPECT_EQ(r.importMenu, shell::importMenuStates(7));
}

TEST(OptionsScreen, LettersInANumberBoxAreRefusedAndNothingIsStored)
{
    ScriptedMessages messages;
    Started f;
    shell::ui::frmOptions screen;
    // "12a" fails the whole-number check; Text6 is also set so the test can show that no box is
    // stored when one fails.
    screen.Text1->setText("12a");
    screen.Text6->setText("D:\\OUT");
    screen.Command1->click();
    // A refused OK leaves the dialog open, with no Accepted result.
    EXPECT_NE(screen.result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.text, "The Customer number start must be a whole number of 6 digits or less.");
    EXPECT_EQ(messages.last().request.title, "Invalid Entry");
    // MSA_OutputPath is still empty, so the checks run before any write.
    EXPECT_EQ(f.setting("MSA_OutputPath").toText(), "");

    // With Text1 corrected, the same open dialog accepts and stores both boxes at once.
    screen.Text1->setText("12");
    screen.Command1->click();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(f.setting("CustAdd_RangeBegin").toInt32(), 12);
    EXPECT_EQ(f.setting("MSA_OutputPath").toText(), "D:\\OUT");
}

// The output drive is a folder: the box takes a whole path, typed or
// browsed; a relative path is refused with a message and nothing stored.
TEST(OptionsScreen, TheOutputDriveIsAFolderPath)
{
    ScriptedMessages messages;
    Started f;
    shell::ui::frmOptions screen;
    const std::string folder = platform::pathToUtf8(f.temp / "a folder with a long name" / "for the copies");
    // Text5 takes at least 255 characters, so long folder paths fit.
    EXPECT_GE(screen.Text5->maxLength(), 255);
    ASSERT_NE(screen.cmdBrowseDrive, nullptr);

    // "Outgoing" is a relative path, refused with a message that asks for a full folder path.
    screen.Text5->setText("Outgoing");
    screen.Command1->click();
    EXPECT_NE(screen.result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.last().request.text.find("full folder path"), std::string::npos);
    // DisketteDrive keeps its stored "A", so nothing was written.
    EXPECT_EQ(f.setting("DisketteDrive").toText(), "A");

    QString started;
    // chooseFolder is the hook the browse button calls; replacing it returns a folder without a
    // system dialog and records the start value passed in.
    screen.chooseFolder = [&](const QString& start) {
        started = start;
        return QString::fromStdString(folder);
    };
    screen.cmdBrowseDrive->click();
    // Browsing starts from whatever Text5 holds.
    EXPECT_EQ(started, "Outgoing");
    // The chosen folder goes into Text5 and is stored only when OK is pressed.
    EXPECT_EQ(screen.Text5->text().toStdString(), folder);
    screen.Command1->click();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_EQ(f.setting("DisketteDrive").toText(), folder);
}

TEST(OptionsScreen, IncludePricesOutsideItsListSelectsNothingAndKeepsTheValue)
{
    ScriptedMessages messages;
    Started f;
    // 7 is not one of Combo3's entries.
    f.exec("UPDATE Settings SET MSA_Include_Prices = 7");
    shell::ui::frmOptions screen;
    // No entry matches the value, so Combo3 selects nothing and reports index -1.
    EXPECT_EQ(screen.Combo3->currentIndex(), -1);
    screen.Command1->click();
    // Saving with nothing selected writes back the original 7, not -1.
    EXPECT_EQ(f.setting("MSA_Include_Prices").toInt32(), 7);
}

TEST(OptionsScreen, ToolsCreateTheImportFolderAndTheInvoiceMasterTable)
{
    ScriptedMessages messages;
    Started f;
    shell::ui::frmOptions screen;
    EXPECT_EQ(screen.Command2->text(), "Create 'Data' folder for import");
    // Command2 makes a "data" folder under the data path and reports it under the title "Import
    // Folder".
    screen.Command2->click();
    EXPECT_TRUE(std::filesystem::is_directory(f.data() / "data"));
    EXPECT_EQ(messages.last().request.title, "Import Folder");

    ASSERT_NE(screen.mnuMaster, nullptr);
    EXPECT_EQ(screen.mnuMaster->text(), "Create Invoice Master Table");
    // The first trigger creates invoice_master and reports success; a second trigger reports an
    // error, and the table from the first stays.
    screen.mnuMaster->trigger();
    EXPECT_EQ(messages.last().request.text, "TABLE MODIFICATION: All Done");
    screen.mnuMaster->trigger();
    EXPECT_EQ(messages.last().request.text, "Error Modifying Table");
    platform::Database db(f.mainDb());
    EXPECT_TRUE(db.hasTable("invoice_master"));
}

// ---- Distributor ---------------------------------------------------------------

TEST(DistributorScreen, EditsAreStoredAndTheBannerFollowsAtOnce)
{
    ScriptedMessages messages;
    Started f;
    // The main menu is built before the screen so its labels can be seen changing when the screen
    // closes, with no restart.
    shell::ui::MainMenu menu;
    {
        shell::ui::Distrib screen;
        EXPECT_EQ(screen.windowTitle(), "Distributor Information");
        // D_NAME takes 32 characters and D_State takes 2.
        EXPECT_EQ(screen.D_NAME->maxLength(), 32);
        EXPECT_EQ(screen.D_State->maxLength(), 2);
        screen.QVid->setText("QV123");
        screen.D_NAME->setText("Hudson Valley Wholesale");
        screen.D_Addr1->setText("14 Broadway");
        screen.D_City->setText("Albany");
        screen.D_State->setText("NY");
        screen.D_Zip->setText("12207");
        // Ten digits, "5184630192", appear on the menu as "(518) 463-0192".
        screen.D_Phone->setText("5184630192");
        // OK writes the Distributor row and refreshes the open menu's labels.
        screen.Command1->click();
        EXPECT_EQ(screen.result(), QDialog::Accepted);
    }
    EXPECT_EQ(menu.Text1->text(), "Hudson Valley Wholesale");
    EXPECT_EQ(menu.Label6->text(), "Hudson Valley Wholesale");
    EXPECT_EQ(menu.Label7->text(), "14 Broadway");
    // City, state and zip are joined with two spaces between each: "Albany  NY  12207".
    EXPECT_EQ(menu.Label9->text(), "Albany  NY  12207");
    EXPECT_EQ(menu.Label10->text(), "(518) 463-0192");
    EXPECT_EQ(f.distributor("QV_ID").toText(), "QV123");

    {
        // A second opening reads the stored name back.
        shell::ui::Distrib screen;
        EXPECT_EQ(screen.D_NAME->text(), "Hudson Valley Wholesale");
        // "518" is not a full ten-digit number, and the phone label becomes a single space.
        screen.D_Phone->setText("518");
        screen.Command1->click();
    }
    EXPECT_EQ(menu.Label10->text(), " ");

    // The next start builds its banner from the stored row.
    const auto r = f.run();
    ASSERT_TRUE(r.banner);
    EXPECT_EQ(r.banner->name, "Hudson Valley Wholesale");
    EXPECT_EQ(r.banner->cityLine, "Albany  NY  12207");
}

TEST(DistributorScreen, LogoIsReplacedClearedOrKeptAsTheNameSays)
{
    ScriptedMessages messages;
    Started f;
    // A 4x4 red image saved as logo.png in the data folder gives the screen a real picture to
    // load.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(platform::pathToUtf8(f.data() / "logo.png"))));

    shell::ui::MainMenu menu;
    // Each call opens the screen, sets the logo name in Text1 and presses OK; the screen closes as
    // the lambda returns.
    const auto closeWithLogo = [](const char* logo) {
        shell::ui::Distrib screen;
        screen.Text1->setText(logo);
        screen.Command1->click();
    };
    closeWithLogo("logo.png");
    // An existing file loads into Image1.
    EXPECT_FALSE(menu.Image1->pixmap().isNull());
    // A name with no file behind it keeps the picture already shown.
    closeWithLogo("nothere.png");
    EXPECT_FALSE(menu.Image1->pixmap().isNull());
    // A FIFO at the name (in a data folder a group may share) is no picture,
    // and is not waited on.
    ASSERT_EQ(::mkfifo((f.data() / "fifo.png").c_str(), 0666), 0);
    {
        // The NoHang guard covers only the call that meets the FIFO, so the screen must not block
        // on it.
        const testsupport::NoHang noHang;
        closeWithLogo("fifo.png");
    }
    // The FIFO is treated like a missing file, and the old picture stays.
    EXPECT_FALSE(menu.Image1->pixmap().isNull());
    // An empty name clears the logo.
    closeWithLogo("");
    EXPECT_TRUE(menu.Image1->pixmap().isNull());
}

// ---- Workstation ---------------------------------------------------------------

TEST(WorkstationScreen, ChosenFolderIsStoredAndUsedAtTheNextStart)
{
    ScriptedMessages messages;
    Started f;
    // other is a second data folder, separate from the fixture's own.
    const std::filesystem::path other = f.temp / "otherdata";
    // A second data folder with its main database.
    std::filesystem::create_directories(f.temp / "scratch");
    // create_directories above makes scratch exist before setUpWorkstation is given it.
    shell::setUpWorkstation(f.temp / "scratch", other);
    {
        // The last argument lists the printer names for List1; here there are two.
        shell::ui::workstation screen(nullptr, f.workstation(), std::vector<std::string>{"Invoices", "Labels"});
        EXPECT_EQ(screen.windowTitle(), "Workstation Setup");
        EXPECT_EQ(screen.Label1->text(), "Exit and restart the application to apply new settings.");
        // Command2, Command3 and Text2 start disabled.
        EXPECT_FALSE(screen.Command2->isEnabled());
        EXPECT_FALSE(screen.Command3->isEnabled());
        EXPECT_FALSE(screen.Text2->isEnabled());
        // Text1 starts on the data path the current start-up uses.
        EXPECT_EQ(screen.Text1->text().toStdString(), platform::pathToUtf8(shell::globals().dataPath));

        // selectFolder picks a folder as browsing would; Command4 then copies it into Text1 as an
        // absolute path ending in a separator.
        screen.selectFolder(other);
        screen.Command4->click();
        // On POSIX, for example, this is the absolute path of other followed by "/".
        const std::string expected = platform::pathToUtf8(std::filesystem::absolute(other)) +
                                     static_cast<char>(std::filesystem::path::preferred_separator);
        EXPECT_EQ(screen.Text1->text().toStdString(), expected);
        // Nothing is stored before the screen closes.
        platform::Database control(f.controlDb(), platform::Database::Mode::ReadOnly);
        // A read-only look at the control database shows DataPath still differs while the screen
        // is open.
        EXPECT_NE(control.scalar("SELECT DataPath FROM LocalControl").toText(), expected);
    }
    // The screen closed without OK, so a new start keeps the same data path.
    const std::filesystem::path first = shell::globals().dataPath;
    ASSERT_TRUE(f.run().completed());
    EXPECT_EQ(shell::globals().dataPath, first);
    {
        shell::ui::workstation screen(nullptr, f.workstation(), std::vector<std::string>{});
        screen.selectFolder(other);
        screen.Command4->click();
        // OK stores the chosen folder.
        screen.Command1->click();
        EXPECT_EQ(screen.result(), QDialog::Accepted);
    }
    ASSERT_TRUE(f.run().completed());
    // Appending "" to the absolute path adds the trailing separator, matching the stored form.
    EXPECT_EQ(shell::globals().dataPath, std::filesystem::absolute(other) / "");
}

// A typed data folder that is not there is said so and offered for
// creation: Cancel goes back to the box, Yes creates it and stores it.
TEST(WorkstationScreen, AMissingDataFolderIsOfferedForCreation)
{
    ScriptedMessages messages;
    Started f;
    const std::filesystem::path missing = f.temp / "new" / "data";
    // The typed path ends in "/", and that exact text, slash included, appears in the message and
    // is stored.
    const std::string typed = platform::pathToUtf8(missing) + "/";
    shell::ui::workstation screen(nullptr, f.workstation(), std::vector<std::string>{});
    screen.Text1->setText(QString::fromStdString(typed));

    // Cancel is queued as the answer to the next message box.
    messages.answer(platform::Answer::Cancel);
    screen.Command1->click();
    // Cancel keeps the dialog open and creates nothing.
    EXPECT_NE(screen.result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.text, "The data folder " + typed + " does not exist.\r\n\r\nCreate it now?");
    // The question offers Yes, No and Cancel.
    EXPECT_EQ(messages.last().request.buttons, platform::Buttons::YesNoCancel);
    EXPECT_FALSE(platform::folderExists(missing));

    // missing lies two levels below temp, so Yes must create "new" as well as "data".
    messages.answer(platform::Answer::Yes);
    screen.Command1->click();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    EXPECT_TRUE(platform::folderExists(missing));
    platform::Database control(f.controlDb(), platform::Database::Mode::ReadOnly);
    // DataPath is stored as the typed text, unchanged.
    EXPECT_EQ(control.scalar("SELECT DataPath FROM LocalControl").toText(), typed);
}

TEST(WorkstationScreen, PrinterNamesFollowTheStoredPositions)
{
    ScriptedMessages messages;
    Started f;
    // InvoicePrinter 1 and PicklistPrinter 5 are positions in the printer list.
    f.execControl("UPDATE LocalControl SET InvoicePrinter = 1, PicklistPrinter = 5");
    shell::ui::workstation screen(nullptr, f.workstation(), std::vector<std::string>{"Invoices", "Labels"});
    // Two names were given, so List1 has two rows and starts on row 0.
    EXPECT_EQ(screen.List1->count(), 2);
    EXPECT_EQ(screen.List1->currentRow(), 0);
    EXPECT_EQ(screen.Text2->text(), "1");
    // Position 1 names the second printer, "Labels", so positions count from zero.
    EXPECT_EQ(screen.Text4->text(), "Labels");
    EXPECT_EQ(screen.Text3->text(), "5");
    // Position 5 is past both names, so Text5 stays empty while Text3 still shows 5.
    EXPECT_EQ(screen.Text5->text(), "");
}

// ---- Other vendor programmes -----------------------------------------------------

TEST(VendorProgramsScreen, ListsTheOtherProgrammesAndStoresAnAddedRow)
{
    ScriptedMessages messages;
    Started f;
    // R7 is added as a programme whose code the screen refuses below; the screen still lists three
    // rows.
    f.addProgramme("R7", "Hidden");
    {
        shell::ui::VendorPrograms screen;
        EXPECT_EQ(screen.windowTitle(), "Vendor Programs");
        // Data1 is the model behind DBGrid1.
        auto& model = screen.Data1();
        ASSERT_EQ(model.rowCountStored(), 3);
        EXPECT_EQ(model.value(0, "Program_Desc").toText(), "Frito Lay");
        EXPECT_EQ(model.value(2, "Program_Desc").toText(), "M&M Mars");
        EXPECT_TRUE(screen.DBGrid1->horizontalHeader()->isHidden());

        // The index one past the stored rows is where a new row is entered.
        const int added = model.rowCountStored();
        moveToRow(screen.DBGrid1, added);
        ASSERT_TRUE(model.setData(model.index(added, 0), "FL"));
        ASSERT_TRUE(model.setData(model.index(added, 1), "Frito Lay Fresh"));
        ASSERT_TRUE(model.setData(model.index(added, 2), "778899"));
        // Leaving the new row stores it, so the stored count goes from 3 to 4 before OK.
        moveToRow(screen.DBGrid1, 0);
        EXPECT_EQ(model.rowCountStored(), 4);
        screen.Command1->click();
    }
    // If the check fails, the first message text is printed.
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().front();
    const auto r = f.run();
    ASSERT_TRUE(r.completed());
    // After a restart, the new description sits between its two neighbours in the start-up's list,
    // ordered by text.
    const auto texts = programmeTexts(r);
    const auto fresh = std::find(texts.begin(), texts.end(), "Frito Lay Fresh");
    ASSERT_NE(fresh, texts.end());
    EXPECT_EQ(*(fresh - 1), "Frito Lay");
    EXPECT_EQ(*(fresh + 1), "Frito Lay New");
}

TEST(VendorProgramsScreen, RefusesCodesAndDescriptionsThatBreakTheList)
{
    ScriptedMessages messages;
    Started f;
    shell::ui::VendorPrograms screen;
    auto& model = screen.Data1();

    // A main programme's code, in any case, or no code at all.
    for (const char* code : {"QV", "us", "R7", ""}) {
        messages.clear();
        EXPECT_FALSE(model.setData(model.index(0, 0), code)) << code;
        ASSERT_EQ(messages.shown().size(), 1u) << code;
        EXPECT_EQ(messages.last().request.title, "Invalid Entry");
        EXPECT_EQ(model.value(0, "Program_ID").toText(), "FL");
    }
    // The last try, the empty code, gives the "Code must be entered" text.
    EXPECT_NE(messages.last().request.text.find("Code must be entered"), std::string::npos);

    messages.clear();
    // An empty description on row 0 is refused too; rfind at position 0 checks that the message
    // begins with the text.
    EXPECT_FALSE(model.setData(model.index(0, 1), ""));
    EXPECT_EQ(messages.last().request.text.rfind("A Description must be entered", 0), 0u);

    // A new row left without a code is refused as the user leaves it.
    const int added = model.rowCountStored();
    moveToRow(screen.DBGrid1, added);
    messages.clear();
    // setData accepts a new row that has only a description; the missing code is caught when the
    // row is left.
    ASSERT_TRUE(model.setData(model.index(added, 1), "Snacks Without Code"));
    moveToRow(screen.DBGrid1, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.text.rfind("A Code must be entered", 0), 0u);

    // A new row left without a description, refused as the screen closes.
    moveToRow(screen.DBGrid1, added);
    messages.clear();
    // The row now gets a code, and OK is refused because it has no description.
    ASSERT_TRUE(model.setData(model.index(added, 0), "SN"));
    screen.Command1->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.text.rfind("A Description must be entered", 0), 0u);

    platform::Database db(f.mainDb());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Diskette_Programs").toInt32(), 7);
    // A full start-up still completes after the refused edits.
    ASSERT_TRUE(f.run().completed());
}

// ---- About -------------------------------------------------------------------

TEST(AboutScreen, ShowsTheProductAndVersionLines)
{
    // versionText is set before About is built; lblVersion wraps it with extra words before and
    // after it.
    shell::globals().versionText = "Version 1.0.0";
    shell::ui::About screen;
    // The title is a single space.
    EXPECT_EQ(screen.windowTitle(), " ");
    EXPECT_EQ(screen.lblDate->text(), "04/08/2013");
    EXPECT_EQ(screen.lblProduct->text(), "Vornak/Brellin/U.S. Tobacco Processing");
    EXPECT_EQ(screen.lblPlatform->text(), "Software Package for 32-bit Windows 98/NT/XP/Vista/7");
    EXPECT_EQ(screen.lblVersion->text(), "Single-User Version 1.0.0 MULTICAT TOB");
    EXPECT_EQ(screen.command1->text(), "&OK");
}

// ---- Registration ----------------------------------------------------------------

TEST(SettingsScreens, RegisteredUnderTheirFormNames)
{
    // Registering the screens is all that is needed for has() to find every name below.
    shell::ui::ScreenRegistry& registry = shell::ui::ScreenRegistry::instance();
    shell::ui::registerSettingsScreens(registry);
    for (const char* name : {"frmOptions", "Distrib", "workstation", "VendorPrograms", "About", "MyInputBox",
                             "myMsgBox", "startNum", "frmFieldSet", "frmSubclass"})
        EXPECT_TRUE(registry.has(name)) << name;
}

// ---- Without a row ----------------------------------------------------------------

TEST(SettingsScreens, RecordWithoutItsRowDoesNotHoldTheUserOnTheScreen)
{
    ScriptedMessages messages;
    Started f;
    // With the Settings row deleted, the screen has no record behind it.
    f.exec("DELETE FROM Settings");
    shell::ui::frmOptions screen;
    screen.Text6->setText("D:\\OUT");
    // OK still accepts, so the user can leave, and exactly one message titled "Error: 3021" is
    // shown.
    screen.Command1->click();
    EXPECT_EQ(screen.result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.title, "Error: 3021");
}

// ---- Price subclasses --------------------------------------------------------------

TEST(SubclassScreen, GridEditsTheSubclassTable)
{
    ScriptedMessages messages;
    Started f;
    {
        shell::ui::frmSubclass screen;
        EXPECT_EQ(screen.windowTitle(), "Price Subclasses");
        EXPECT_EQ(screen.Text1->text(), "To set 'Unlimited' field:   0 = No   1 = Yes");
        auto& model = screen.Data1();
        // The grid has 13 columns; header 2 is "Date" and header 12 is "09".
        ASSERT_EQ(model.columnCount(), 13);
        EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Date");
        EXPECT_EQ(model.headerData(12, Qt::Horizontal).toString(), "09");
        const int added = model.rowCountStored();
        // The table starts empty, so the new row is at index 0.
        ASSERT_EQ(added, 0);
        moveToRow(screen.DBGrid1, added);
        ASSERT_TRUE(model.setData(model.index(added, 0), "A1"));
        ASSERT_TRUE(model.setData(model.index(added, 1), "Route A"));
        // "Yes" in column 3 is stored as a true UnlimitedFlag.
        ASSERT_TRUE(model.setData(model.index(added, 3), "Yes"));
        // "0.25" in column 4 becomes Discount01, equal to Currency::fromTicks(2500), so one unit
        // is 10000 ticks.
        ASSERT_TRUE(model.setData(model.index(added, 4), "0.25"));
        screen.Command1->click();
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().front();
    platform::Database db(f.mainDb());
    // queryFirst gives the first row, or nothing when the table is empty, hence the ASSERT.
    const auto row = db.queryFirst("SELECT * FROM Inventory_Subclass");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["Price_Subclass"].toText(), "A1");
    EXPECT_TRUE((*row)["UnlimitedFlag"].toBool());
    EXPECT_EQ((*row)["Discount01"].toCurrency(), platform::Currency::fromTicks(2500));
}
