// The client import screens offscreen: each profile's file list and
// controls per Data Import Type, its own routines on Process Data, and the
// import screen's routines for the other types (the MSA screens' runs:
// msa_screens_test.cpp).

#include "client_fixture.h"
#include "common/layout_faults_qt.h"
#include "shell/options_tools.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace importclients::ui;
using namespace importtest;
using namespace clienttest;
using importengine::ui::ImportUST;
using platform::Answer;

const std::vector<std::string> kPerrow{"Weekly Movement (Sales.CSV)", "Inventory Qty (Inv.CSV)"};
const std::vector<std::string> kQuessel{"Weekly Movement (invoice_master.csv, invoice_detail.csv)",
                                        "Inventory Qty (skusqtyonhand.csv)"};
const std::vector<std::string> kZendry{"Weekly Movement (Sales.txt)", "Inventory Qty (Inv.txt)"};
const std::vector<std::string> kPeachtree{"Weekly Sales Movement", "Inventory Qty"};

const MakeScreen morvath = [] { return std::make_unique<ImportMorvath>(); };
const MakeScreen drumlee = [] { return std::make_unique<ImportDrumlee>(); };
const MakeScreen palvero = [] { return std::make_unique<ImportPalvero>(); };

// The comma screens with their sales file: a clean line, and one whose item
// is not found (customer 17, A17; item 471, XYZ100).
struct CommaScreen {
    MakeScreen make;
    int wandport;
    const char* file;
    std::string clean, itemNotFound;
};
const CommaScreen kCommaScreens[] = {
    {importCsv, 12, "sales.csv", "1001,1/31/2013,A17,XYZ100,12,2.50", "1002,1/31/2013,A17,NOPE,1,1"},
    {importZendry, 15, "sales.txt", "1/31/2013,17,XYZ100,12,2.50", "1/31/2013,17,NOPE,1,1"},
};

class ClientScreens : public ClientScreenFixture, public ::testing::Test {
protected:
    void commaMasters()
    {
        customer(17);
        db->exec("UPDATE Customer SET C_AltNumber = 'A17'");
        itemMessage(471, "XYZ100");
    }
    // The screen shown at its default size, its sales file holding `lines`.
    std::unique_ptr<ImportClient> shownWithSales(const CommaScreen& c, const std::vector<std::string>& lines)
    {
        dataImportType(c.wandport);
        file(c.file, lines);
        auto screen = c.make();
        screen->show();
        QApplication::processEvents();
        return screen;
    }
};

TEST_F(ClientScreens, EachOpensWithTheFileListOfItsDataImportType)
{
    struct Case {
        const char* form;
        MakeScreen make;
        int wandport;
        std::vector<std::string> entries;
        int selected;
        int globalType;
        std::string caption;
    } cases[] = {
        {"ImportCSV", importCsv, 12, kPerrow, 0, 12, "Import Data From .CSV files"},
        {"ImportCSV", importCsv, 13, kOther, -1, 13, "Import Data From .CSV files"},
        {"ImportCSV", importCsv, 7, kPeachtree, 0, 4, "Import Data From .CSV files"},
        {"ImportQuessel", importQuessel, 13, kQuessel, 0, 13, "Import Data - Quessel"},
        {"ImportQuessel", importQuessel, 12, kPerrow, 0, 12, "Import Data - Quessel"},
        {"ImportQuessel", importQuessel, 7, kOther, -1, 7, "Import Data - Quessel"},
        {"ImportCSVZendry", importZendry, 15, kZendry, 0, 15, "Import Data From .CSV files  -  Zendry"},
        {"ImportCSVZendry", importZendry, 12, kOther, -1, 12, "Import Data From .CSV files  -  Zendry"},
        // The MSA screens: the three file names for any other type, 5 and 7 not read as 4.
        {"ImportMorvath", morvath, 14, {"Weekly Movement (MSA_Sold.txt)", "Inventory Qty (MSA_OnHand.txt)"}, 0, 14,
         "Import Data - MORVATH"},
        {"ImportMorvath", morvath, 7, kOther, -1, 7, "Import Data - MORVATH"},
        {"ImportDrumlee", drumlee, 16, {"Weekly Movement (MSA_Sales.txt)"}, 0, 16, "Import Data - DRUMLEE"},
        {"ImportDrumlee", drumlee, 14, kOther, -1, 14, "Import Data - DRUMLEE"},
        {"ImportPalvero", palvero, 17, {"Weekly Movement (MSA_Sales.txt)"}, 0, 17, "Import Data - PALVERO"},
        {"ImportPalvero", palvero, 4, kOther, -1, 4, "Import Data - PALVERO"},
    };
    for (const auto& c : cases) {
        dataImportType(c.wandport);
        const auto screen = c.make();
        const std::string what = std::string(c.form) + " " + std::to_string(c.wandport);
        EXPECT_EQ(screen->objectName().toStdString(), c.form) << what;
        EXPECT_EQ(screen->windowTitle().toStdString(), c.caption) << what;
        EXPECT_EQ(entries(screen->Combo1), c.entries) << what;
        EXPECT_EQ(screen->Combo1->currentIndex(), c.selected) << what;
        EXPECT_EQ(shell::globals().importType, c.globalType) << what;
        EXPECT_EQ(screen->PEACHTREE_SIMPLE, c.wandport == 7 && c.globalType == 4) << what;
        EXPECT_TRUE(screen->Text2->isHidden()) << what;
        EXPECT_TRUE(screen->Command_Inv->isEnabled()) << what;
        EXPECT_TRUE(screen->Frame1->isHidden() && screen->Frame3->isHidden()) << what;
        EXPECT_EQ(screen->Combo1->isEditable(), std::string(c.form) == "ImportCSV") << what;
        EXPECT_EQ(screen->mnuItemIgnore != nullptr,
                  std::string(c.form) == "ImportQuessel" || std::string(c.form) == "ImportDrumlee")
            << what;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ClientScreens, ProcessDataRunsTheScreensOwnRoutines_AndStaysEnabled)
{
    shell::createInvoiceMasterTable(dbPath);
    boxes.clear();
    struct Case {
        MakeScreen make;
        int wandport;
        std::vector<std::string> firstEntry, secondEntry;  // the boxes each shows with no files
    } cases[] = {
        {importCsv, 12, {notFound("sales.csv")}, {notFound("inv.csv")}},
        {importQuessel, 13, {notFound("invoice_master.csv"), notFound("invoice_detail.csv")},
         {notFound("skusqtyonhand.csv")}},
        {importZendry, 15, {notFound("sales.txt")}, {notFound("inv.txt")}},
    };
    for (const auto& c : cases) {
        dataImportType(c.wandport);
        const auto screen = c.make();
        for (int entry : {0, 1}) {
            boxes.clear();
            screen->Combo1->setCurrentIndex(entry);
            screen->Command_Inv->click();
            EXPECT_EQ(boxes.texts(), entry == 0 ? c.firstEntry : c.secondEntry) << c.wandport;
            EXPECT_TRUE(screen->Command_Inv->isEnabled()) << c.wandport;
            EXPECT_FALSE(screen->Command1->isEnabled()) << c.wandport;
        }
    }
}

TEST_F(ClientScreens, APerrowRunThroughTheScreen_PostsAndCanRunAgainAtOnce)
{
    dataImportType(12);
    customer(17);
    db->exec("UPDATE Customer SET C_AltNumber = 'A17'");
    item(471);
    db->exec("UPDATE Inventory SET Item_Message = 'XYZ100'");
    file("sales.csv", {"1001,1/31/2013,A17,XYZ100,12,2.50", "1002,1/31/2013,A17,NOPE,1,1"});
    ImportCSV screen;
    boxes.answer(Answer::Yes);

    screen.Command_Inv->click();

    EXPECT_EQ(tracking(), std::vector<std::string>{"17 0 471 12 12 1/31/2013 1001 2.5"});
    EXPECT_EQ(boxes.last().request.title, "Data Import Complete");
    EXPECT_TRUE(screen.Frame3->isHidden());
    EXPECT_TRUE(screen.Command_Inv->isEnabled());
    screen.Command_Inv->click();
    EXPECT_EQ(boxes.last().request.text, notFound("sales.csv"));
}

// Each client screen at its default size, as it stands while the question
// about the warnings waits: the status line, the log with its warnings and
// its Print and Reset buttons all whole, nothing lying over the log.
TEST_F(ClientScreens, WhileTheWarningsQuestionWaitsTheLogAndItsButtonsLieApart)
{
    commaMasters();
    for (const auto& c : kCommaScreens) {
        const auto screen = shownWithSales(c, {c.clean, c.itemNotFound});
        InspectingBoxes inspecting;
        std::vector<std::string> faults;
        bool logShown = false;
        inspecting.onBox = [&] {
            logShown = logShown || screen->Text1->isVisible();
            const auto found = testsupport::layoutFaults(screen.get());
            faults.insert(faults.end(), found.begin(), found.end());
        };
        inspecting.answer(Answer::No);
        screen->Command_Inv->click();
        ASSERT_EQ(inspecting.shown().size(), 1u) << c.file;
        EXPECT_NE(inspecting.shown()[0].request.text.find("proceed anyway ?"), std::string::npos) << c.file;
        EXPECT_TRUE(logShown) << c.file;
        EXPECT_TRUE(faults.empty()) << c.file << ": " << ::testing::PrintToString(faults);
    }
}

// The window grows for the status window and the log while a run shows
// them; after a clean run they are closed, and the window is back at the
// height it had before the run, its text not floating in an empty window.
TEST_F(ClientScreens, AfterACleanRunTheWindowIsBackAtItsHeightBeforeTheRun)
{
    commaMasters();
    for (const auto& c : kCommaScreens) {
        const auto screen = shownWithSales(c, {c.clean});
        const int before = screen->height();
        InspectingBoxes inspecting;
        int highest = 0;
        inspecting.onBox = [&] { highest = std::max(highest, screen->height()); };
        inspecting.setDefaultAnswer(Answer::Yes);

        screen->Command_Inv->click();
        QApplication::processEvents();

        EXPECT_EQ(inspecting.last().request.title, "Data Import Complete") << c.file;
        EXPECT_GT(highest, before) << c.file;
        EXPECT_TRUE(screen->Frame1->isHidden() && screen->Frame3->isHidden()) << c.file;
        EXPECT_EQ(screen->height(), before) << c.file;
        const auto faults = testsupport::layoutFaults(screen.get());
        EXPECT_TRUE(faults.empty()) << c.file << ": " << ::testing::PrintToString(faults);
    }
}

// A run the user declines (lines posted before, not to be posted again):
// the status window and the log are closed, no stale "Processing occurring
// ..." left in the log, and the window is back at its height before the run.
TEST_F(ClientScreens, AfterADeclinedRepostTheWindowIsBackAtItsHeightBeforeTheRun)
{
    commaMasters();
    for (const auto& c : kCommaScreens) {
        const auto screen = shownWithSales(c, {c.clean});
        InspectingBoxes inspecting;
        inspecting.setDefaultAnswer(Answer::Yes);
        screen->Command_Inv->click();  // the lines posted once
        ASSERT_EQ(inspecting.last().request.title, "Data Import Complete") << c.file;
        file(c.file, {c.clean});
        QApplication::processEvents();
        const int before = screen->height();
        inspecting.clear();
        int highest = 0;
        inspecting.onBox = [&] { highest = std::max(highest, screen->height()); };
        inspecting.answer({Answer::Yes, Answer::No, Answer::OK});  // process, do not post again
        screen->Command_Inv->click();
        QApplication::processEvents();

        ASSERT_EQ(inspecting.shown().size(), 3u) << c.file;
        EXPECT_EQ(inspecting.shown()[1].request.title, "Already Imported") << c.file;
        EXPECT_EQ(inspecting.last().request.text, "Data was not processed.") << c.file;
        EXPECT_GT(highest, before) << c.file;
        EXPECT_TRUE(screen->Frame1->isHidden() && screen->Frame3->isHidden()) << c.file;
        EXPECT_EQ(screen->Text1->toPlainText().toStdString(), "") << c.file;
        EXPECT_FALSE(screen->Command1->isEnabled()) << c.file;
        EXPECT_EQ(screen->height(), before) << c.file;
        const auto faults = testsupport::layoutFaults(screen.get());
        EXPECT_TRUE(faults.empty()) << c.file << ": " << ::testing::PrintToString(faults);
    }
}

// A run refused for what its lines hold keeps the log open on the lines
// that say why, to be read and printed; Reset closes it, and the window is
// back at its height before the run.
TEST_F(ClientScreens, ARefusedRunKeepsItsFindingsInTheLogUntilReset)
{
    commaMasters();
    const CommaScreen& zendry = kCommaScreens[1];
    const auto screen = shownWithSales(zendry, {zendry.clean, "1/31/2013,99,XYZ100,1,1"});
    const int before = screen->height();
    boxes.clear();

    screen->Command_Inv->click();
    QApplication::processEvents();

    EXPECT_EQ(boxes.last().request.text, "Data Cannot Be Processed\r\nCustomer(s) not found or invalid date(s)");
    EXPECT_TRUE(screen->Frame1->isHidden());
    EXPECT_FALSE(screen->Frame3->isHidden());
    EXPECT_NE(screen->Text1->toPlainText().indexOf("99"), -1) << screen->Text1->toPlainText().toStdString();
    EXPECT_TRUE(screen->Command1->isEnabled());
    EXPECT_GT(screen->height(), before);

    screen->Command2->click();
    QApplication::processEvents();
    EXPECT_TRUE(screen->Frame3->isHidden());
    EXPECT_EQ(screen->height(), before);
}

TEST_F(ClientScreens, OtherTypesRunTheImportScreensRoutines_AndIgnoreItemWarningsStaysChecked)
{
    dataImportType(12);
    ImportQuessel quessel;
    quessel.Combo1->setCurrentIndex(1);
    quessel.Command_Inv->click();
    // The fixed-column on-hand import of the import screen, its missing file
    // named below the box's words.
    EXPECT_EQ(boxes.last().request.title, "ERROR MESSAGE");
    EXPECT_EQ(boxes.last().request.text.substr(0, 10), "ERROR: 53 ");
    EXPECT_TRUE(boxes.last().request.text.ends_with(".\r\n\r\nFile not found: " +
                                                    platform::pathToUtf8(importFolder / "qvinv.txt")))
        << boxes.last().request.text;

    ASSERT_NE(quessel.mnuItemIgnore, nullptr);
    EXPECT_TRUE(quessel.mnuItemIgnore->isChecked());
    quessel.mnuItemIgnore->trigger();
    EXPECT_TRUE(quessel.mnuItemIgnore->isChecked());
    const auto actions = quessel.mnuOption->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0], quessel.mnuItemIgnore);
    EXPECT_EQ(actions[1], quessel.mnuPurge);
}

}  // namespace
