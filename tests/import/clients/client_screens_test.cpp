// The client import screens offscreen: each profile's file list and
// controls per Data Import Type, its own routines on Process Data, and the
// import screen's routines for the other types.

#include "import/clients/ui/import_client.h"
#include "platform/clock.h"
#include "shell/globals.h"
#include "shell/options_tools.h"

#include "import/engine/import_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace importclients::ui;
using namespace importtest;
using importengine::ui::ImportUST;
using platform::Answer;

std::vector<std::string> entries(const QComboBox* combo)
{
    std::vector<std::string> e;
    for (int i = 0; i < combo->count(); ++i)
        e.push_back(combo->itemText(i).toStdString());
    return e;
}

const std::vector<std::string> kOther{"brellin.txt", "qvxfer.txt", "usxfer.txt"};
const std::vector<std::string> kPerrow{"Weekly Movement (Sales.CSV)", "Inventory Qty (Inv.CSV)"};
const std::vector<std::string> kQuessel{"Weekly Movement (invoice_master.csv, invoice_detail.csv)",
                                        "Inventory Qty (skusqtyonhand.csv)"};
const std::vector<std::string> kZendry{"Weekly Movement (Sales.txt)", "Inventory Qty (Inv.txt)"};
const std::vector<std::string> kPeachtree{"Weekly Sales Movement", "Inventory Qty"};

using MakeScreen = std::function<std::unique_ptr<ImportClient>()>;
const MakeScreen importCsv = [] { return std::make_unique<ImportCSV>(); };
const MakeScreen importQuessel = [] { return std::make_unique<ImportQuessel>(); };
const MakeScreen importZendry = [] { return std::make_unique<ImportCSVZendry>(); };

class ClientScreens : public ImportFixture, public ::testing::Test {
protected:
    ClientScreens() : clock(platform::DateTime(platform::dates::make(2026, 12, 14))), clockScope(clock)
    {
        shell::globals().dataPath = folder.path() / "";
        shell::globals().mainDbPath = dbPath;
    }
    void dataImportType(int wandport) { db->exec("UPDATE Settings SET wandport = ?, warehouseID = 8", {wandport}); }
    std::string notFound(const std::string& name)
    {
        return "File '" + name + "' not found in folder: " + platform::pathToUtf8(importFolder / "");
    }

    platform::FixedClock clock;
    platform::ClockScope clockScope;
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
        EXPECT_EQ(screen->mnuItemIgnore != nullptr, std::string(c.form) == "ImportQuessel") << what;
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

TEST_F(ClientScreens, OtherTypesRunTheImportScreensRoutines_AndIgnoreItemWarningsStaysChecked)
{
    dataImportType(12);
    ImportQuessel quessel;
    quessel.Combo1->setCurrentIndex(1);
    quessel.Command_Inv->click();
    // The fixed-column on-hand import of the import screen.
    EXPECT_EQ(boxes.last().request.title, "ERROR MESSAGE");
    EXPECT_EQ(boxes.last().request.text.substr(0, 10), "ERROR: 53 ");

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
