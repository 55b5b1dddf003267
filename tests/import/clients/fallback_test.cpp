// The client screens' second road: opened under another Data Import Type
// than their own, they run the import screen's routine for it, reading the
// Ostrand files and the Peachtree sales file the client way.

#include "client_fixture.h"
#include "import/engine/lines.h"
#include "shell/startup_rules.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace importclients;
using namespace importengine;
using namespace importtest;
using clienttest::InspectingBoxes;
using platform::Answer;

// What Process Data runs on a client screen: the screen's own routine for
// its own type, else the import screen's routine.
std::string routeOf(const ClientProfile& profile, int wandport, int entry, const std::string& text)
{
    const ImportTypeMode mode = screenMode(wandport, profile.screen);
    if (const ClientRoutine own = clientRoutine(profile, mode.importType, entry); own != ClientRoutine::None)
        return std::string(routineName(own));
    return std::string(actionName(dispatchImport({mode, entry, text})));
}

TEST(ClientRouting, EveryDataImportTypeOnEveryClientScreen)
{
    // Per type: the first entry, the stock entry (the second, or "Inventory
    // Qty" typed where the list has another length), nothing chosen.
    struct Row {
        std::string first, stock, none;
    };
    const Row sales{"runSalesImport", "processInventory", "runSalesImport"};
    std::map<int, Row> engine;
    for (int type = 0; type <= 18; ++type)
        engine[type] = sales;
    engine[2] = {"verifyVantry", "verifyVantry", "verifyVantry"};
    engine[3].stock = "processInventoryCorlin";
    engine[4].stock = engine[5].stock = "processInventoryPeach";
    engine[6] = {"processTessup", "processInventoryTessup", "processTessup"};
    engine[7].stock = "processInventoryPeachWendle";
    engine[8] = {"verifyHalvern", "verifyHalvern", "verifyHalvern"};
    engine[10] = {"verifyOstrand", "verifyOstrandInventory", "verifyOstrandInventory"};

    struct Screen {
        ClientProfile profile;
        std::map<int, Row> differs;
        bool ownForEveryType = false;  // never the import screen's routines
    } screens[] = {
        {importCsvProfile(), {{12, {"verifyPerrow", "verifyPerrowInventory", "verifyPerrowInventory"}}}},
        // Types 5 and 7 stay as they are: no Peachtree routine.
        {importQuesselProfile(),
         {{13, {"verifyQuessel", "verifyQuesselInventory", "verifyQuesselInventory"}}, {5, sales}, {7, sales}}},
        {importCsvZendryProfile(), {{15, {"verifyZendry", "verifyZendryInventory", "verifyZendryInventory"}}}},
        // The MSA screens: the first entry runs the sales file, any other
        // entry or none the on-hand file, whatever the type.
        {importMorvathProfile(), {}, true},
        {importDrumleeProfile(), {}, true},
        {importPalveroProfile(), {}, true},
    };
    // clang-format off
    const std::map<std::string, Row> msaRoutines{
        {"ImportMorvath", {"verifyMorvath", "verifyMorvathInventory", "verifyMorvathInventory"}},
        {"ImportDrumlee", {"verifyDrumlee", "verifyDrumleeInventory", "verifyDrumleeInventory"}},
        {"ImportPalvero", {"verifyPALVERO", "verifyPALVEROInventory", "verifyPALVEROInventory"}},
    };
    // clang-format on
    std::set<std::string> engineRoutines;
    for (const auto& [type, row] : engine)
        engineRoutines.insert({row.first, row.stock, row.none});
    // Routines only the MSA, full-update and staged screens carry: no client
    // screen holds or reaches them.
    const std::set<std::string> carriedElsewhere{"vyntemp", "verifyVantry_old", "MyBool", "MyDate", "processMorvath",
                                                 "processDrumlee", "processPALVERO", "toggleItemIgnore"};
    for (auto& s : screens) {
        for (int type = 0; type <= 18 && s.ownForEveryType; ++type)
            s.differs[type] = msaRoutines.at(s.profile.screen.formName);
        for (int type = 0; type <= 18; ++type) {
            const Row& want = s.differs.count(type) ? s.differs.at(type) : engine.at(type);
            const ScreenSetup setup = screenSetup(screenMode(type, s.profile.screen), s.profile.screen);
            const bool twoEntries = setup.entries.size() == 2;
            const Row got{routeOf(s.profile, type, 0, setup.entries.empty() ? "" : setup.entries[0]),
                          routeOf(s.profile, type, twoEntries ? 1 : -1, twoEntries ? setup.entries[1] : "Inventory Qty"),
                          routeOf(s.profile, type, -1, "")};
            const std::string what = s.profile.screen.formName + " " + std::to_string(type);
            EXPECT_EQ(got.first, want.first) << what;
            EXPECT_EQ(got.stock, want.stock) << what;
            EXPECT_EQ(got.none, want.none) << what;
            for (const auto& r : {got.first, got.stock, got.none}) {
                if (s.ownForEveryType)
                    EXPECT_FALSE(engineRoutines.count(r)) << what << " " << r;
                else
                    EXPECT_FALSE(carriedElsewhere.count(r)) << what << " " << r;
            }
            // Every entry of the list, not only the first two.
            for (int entry = 1; s.ownForEveryType && entry < static_cast<int>(setup.entries.size()); ++entry)
                EXPECT_EQ(routeOf(s.profile, type, entry, setup.entries[static_cast<std::size_t>(entry)]), want.stock)
                    << what << " entry " << entry;
        }
    }
}

std::string ostrandLine(const std::string& customer, const std::string& item, const std::string& quantity)
{
    return fixedLine({{1, 8, customer}, {9, 5, item, true}, {21, 9, quantity}});
}
std::string ostrandStock(const std::string& item, const std::string& quantity)
{
    return fixedLine({{1, 5, item, true}, {23, 10, quantity}});
}

class ClientFallback : public ClientScreenFixture, public ::testing::Test {
protected:
    ClientFallback()
    {
        customer(12);
        item(456, "GUM", 50, 60);
        db->exec("UPDATE Inventory SET Price1 = ?", {platform::Currency::fromDouble(2.5)});
    }
};

TEST_F(ClientFallback, OstrandOrdersOnEachScreen_ByTheLastThreeCharacters_AtPriceZero_OnlyAnOddLineNamed)
{
    for (const MakeScreen& make : {importCsv, importQuessel, importZendry}) {
        db->exec("DELETE FROM Item_Tracking");
        dataImportType(10);
        // The leading digits of 01456 are the client's format; the sign of -1456 is not.
        file("orders", {ostrandLine("12", "01456", "4"), "", ostrandLine("12", "-1456", "1"), ""});
        const auto screen = make();
        const std::string form = screen->objectName().toStdString();
        EXPECT_EQ(screen->Text2->text().toStdString(), "12/14/2026") << form;
        InspectingBoxes inspecting;  // the log as the last box finds it
        std::string log;
        inspecting.onBox = [&] { log = screen->Text1->toPlainText().toStdString(); };
        inspecting.answer(Answer::Yes);
        screen->Command_Inv->click();
        EXPECT_EQ(tracking(), (std::vector<std::string>{"12 0 456 4 4 12/14/2026 0 0", "12 0 456 1 1 12/14/2026 0 0"}))
            << form;
        ASSERT_GE(inspecting.shown().size(), 2u) << form;
        EXPECT_EQ(inspecting.shown()[0].request.title, "Data Import Warnings: 1") << form;
        EXPECT_EQ(inspecting.last().request.title, "Data Import Complete") << form;
        EXPECT_EQ(log,
                  "Processing occurring ...\nWarning: Line 3: Item Number -1456 is read as item 456 (its last three "
                  "characters)")
            << form;
        EXPECT_FALSE(inImportFolder("orders")) << form;

        // A clean file of the format reaches the plain question.
        db->exec("DELETE FROM Item_Tracking");
        file("orders", {ostrandLine("12", "01456", "4"), ""});
        inspecting.clear();
        inspecting.answer(Answer::Yes);
        screen->Command_Inv->setEnabled(true);
        screen->Command_Inv->click();
        ASSERT_GE(inspecting.shown().size(), 1u) << form;
        EXPECT_EQ(inspecting.shown()[0].request.title, "Data Import") << form;
        EXPECT_EQ(inspecting.shown()[0].request.text, "Data Verified ... OK to process ?\r\n\r\nDate: 12/14/2026")
            << form;
        EXPECT_EQ(tracking(), std::vector<std::string>{"12 0 456 4 4 12/14/2026 0 0"}) << form;
    }

    // The import screen keeps the engine's reading: "01" cut, the item's price.
    db->exec("DELETE FROM Item_Tracking");
    file("orders", {ostrandLine("12", "01456", "4"), ""});
    importengine::ui::ImportUST engineScreen;
    boxes.clear();
    boxes.answer(Answer::Yes);
    engineScreen.Command_Inv->click();
    EXPECT_EQ(tracking(), std::vector<std::string>{"12 0 456 4 4 12/14/2026 0 2.5"});
    EXPECT_EQ(boxes.shown()[0].request.title, "Data Import");
}

TEST_F(ClientFallback, OstrandStockOnEachScreen_AndAFieldThatIsNoNumberIsReported)
{
    item(345, "MINTS", 9, 9);
    for (const MakeScreen& make : {importCsv, importQuessel, importZendry}) {
        dataImportType(10);
        file("inventor", {ostrandStock("00456", "4"), "", ostrandStock("12E99", "7"), "", ostrandStock("456", "3"), ""});
        const auto screen = make();
        const std::string form = screen->objectName().toStdString();
        screen->Combo1->setCurrentIndex(1);
        InspectingBoxes inspecting;  // the log as the last box finds it
        std::string log;
        inspecting.onBox = [&] { log = screen->Text1->toPlainText().toStdString(); };
        inspecting.answer(Answer::Yes);
        screen->Command_Inv->click();
        EXPECT_EQ(inspecting.shown()[0].request.title, "Data Import Warnings: 1") << form;
        EXPECT_NE(log.find("Warning: Non-numeric Item Number: 12E99"), std::string::npos) << form;
        EXPECT_EQ(inspecting.last().request.title, "Import Successful") << form;
        EXPECT_EQ(stock(456), "7/7") << form;
        EXPECT_EQ(stock(345), "0/0") << form;
        EXPECT_FALSE(inImportFolder("inventor")) << form;
    }
}

TEST_F(ClientFallback, PeachtreeSales_BlankAndZeroItemsAreWarnings_AndTheQuestionHasNoTotals)
{
    customer(17);
    item(471, "CANDY");
    for (const MakeScreen& make : {importCsv, importZendry}) {
        db->exec("DELETE FROM Item_Tracking");
        dataImportType(7);
        file("sales.csv", {"17,1/31/2013,5,471", "", "17,1/31/2013,2,", "17,1/31/2013,3,0"});
        const auto screen = make();
        const std::string form = screen->objectName().toStdString();
        boxes.clear();
        boxes.answer(Answer::No);   // view the warnings
        boxes.answer(Answer::Yes);  // process the good lines
        screen->Command_Inv->click();
        ASSERT_GE(boxes.shown().size(), 2u) << form;
        EXPECT_EQ(boxes.shown()[0].request.text, "Some errors/warnings were found. View warnings ?") << form;
        EXPECT_EQ(boxes.shown()[1].request.text, "OK to Process Data (Ignore Warnings) ?") << form;
        EXPECT_EQ(fileText("warnings_sales.txt"), "NON-NUMERIC ITEM:     \r\nITEM NOT FOUND: 0  \r\n") << form;
        EXPECT_EQ(tracking(), std::vector<std::string>{"17 0 471 5 5 1/31/2013 0 0"}) << form;
    }

    // The import screen counts them apart and gives the totals.
    db->exec("DELETE FROM Item_Tracking");
    file("sales.csv", {"17,1/31/2013,5,471", "17,1/31/2013,3,0", "17,1/31/2013,3,999"});
    importengine::ui::ImportUST engineScreen;
    boxes.clear();
    boxes.answer(Answer::No);
    boxes.answer(Answer::Yes);
    engineScreen.Command_Inv->click();
    EXPECT_EQ(boxes.shown()[0].request.text, "Some errors/warnings were found. View warnings ?\r\n\r\nTotal Warnings: "
                                             "1\r\nTotal Blank/Zero Items: 1");
}

TEST_F(ClientFallback, QuesselKeepsTypesFiveAndSeven_ItsListRunsTheBaseImport)
{
    file("sales.csv", {"17,1/31/2013,5,456"});
    for (int type : {5, 7}) {
        dataImportType(type);
        const auto screen = importQuessel();
        EXPECT_EQ(shell::globals().importType, type);
        EXPECT_EQ(screen->Combo1->currentIndex(), -1);
        boxes.clear();
        screen->Command_Inv->click();
        // The three-file import, its files missing: sales.csv is not read.
        EXPECT_EQ(boxes.last().request.title, "ERROR MESSAGE") << type;
        EXPECT_EQ(boxes.last().request.text.substr(0, 10), "ERROR: 53 ") << type;
        EXPECT_TRUE(inImportFolder("sales.csv"));
    }
}

TEST_F(ClientFallback, TheMenuRoutesByTheTypeLastRead_OptionsTakeEffectWhenAScreenOpens)
{
    // Started under 12, switched to 15 in Options: ImportCSV opens once and
    // serves 15 with the import screen's base import; then ImportCSVZendry.
    shell::globals().importType = 12;
    dataImportType(15);
    ASSERT_EQ(shell::csvImportScreen(shell::globals().importType), "ImportCSV");
    {
        const auto screen = importCsv();
        EXPECT_EQ(entries(screen->Combo1), (std::vector<std::string>{"brellin.txt", "qvxfer.txt", "usxfer.txt"}));
        screen->Command_Inv->click();
        EXPECT_EQ(boxes.last().request.text.substr(0, 10), "ERROR: 53 ");
    }
    EXPECT_EQ(shell::csvImportScreen(shell::globals().importType), "ImportCSVZendry");

    // Switched to 2: the Vantry workbook is looked for as the screen opens.
    dataImportType(2);
    boxes.clear();
    const auto vantry = importZendry();
    EXPECT_EQ(vantry->Command_Inv->text().toStdString(), "Verify Data");
    EXPECT_EQ(boxes.last().request.title, "File not found");
    EXPECT_FALSE(vantry->Command_Inv->isEnabled());
    EXPECT_EQ(shell::csvImportScreen(shell::globals().importType), "ImportCSV");

    // A screen already open keeps the type it opened with.
    dataImportType(12);
    const auto perrow = importCsv();
    dataImportType(10);
    boxes.clear();
    perrow->Command_Inv->click();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{notFound("sales.csv")});
}

TEST_F(ClientFallback, AFailureHalfWayLeavesSalesAndStockAsBefore)
{
    item(457, "MINTS", 5, 6);
    db->exec("CREATE TRIGGER fail_sale BEFORE INSERT ON Item_Tracking WHEN NEW.Item_Number = 457 "
             "BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    db->exec("CREATE TRIGGER fail_stock BEFORE UPDATE OF Inventory_Quarterly ON Inventory WHEN NEW.Item_Number = 457 "
             "AND NEW.Inventory_Quarterly <> 0 BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    dataImportType(10);
    file("orders", {ostrandLine("12", "456", "4"), "", ostrandLine("12", "457", "1"), ""});
    file("inventor", {ostrandStock("456", "4"), "", ostrandStock("457", "1"), ""});
    for (int entry : {0, 1}) {
        const auto screen = importQuessel();  // Process Data stays off after a failure
        screen->Combo1->setCurrentIndex(entry);
        boxes.clear();
        boxes.answer(Answer::Yes);
        screen->Command_Inv->click();
        // Told by its own description, titled with its number.
        EXPECT_EQ(boxes.last().request.title, "Error: 3000") << entry;
        EXPECT_NE(boxes.last().request.text.find("disk gone"), std::string::npos) << entry;
    }
    EXPECT_TRUE(tracking().empty());
    EXPECT_EQ(stock(456), "50/60");
    EXPECT_EQ(stock(457), "5/6");
    EXPECT_TRUE(inImportFolder("orders") && inImportFolder("inventor"));
}

}  // namespace
