/*
 * Checks the main window without building real screens. RegistrySpy puts an interceptor on the
 * shared ScreenRegistry, so each button or menu action records the ScreenRequest it would open,
 * with its name and presets. startupWith builds a start-up result in memory and also writes the
 * import type into the shell globals, which the menu reads when an import entry is chosen.
 * ScriptedMessages captures message boxes and can script their answers. Each test calls
 * applyStartup before clicking anything, and every interceptor is cleared afterwards because the
 * registry is shared across tests.
 */
#include "shell/ui/main_menu.h"

#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/startup_fixture.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using platform::Answer;
using platform::ScriptedMessages;
using platform::Value;
using shell::ui::MainMenu;
using shell::ui::ScreenRegistry;
using shell::ui::ScreenRequest;
using shell::ui::ScreenResult;

namespace {

// Records what the main menu asks the registry to open.
class RegistrySpy {
public:
    RegistrySpy()
    {
        // Every request is recorded and answered as opened, so no screen is built. The destructor
        // clears whatever interceptor is installed at that moment, so spies must not overlap.
        ScreenRegistry::instance().setInterceptor([this](const ScreenRequest& r) {
            requests.push_back(r);
            ScreenResult result;
            result.opened = true;
            return result;
        });
    }
    ~RegistrySpy() { ScreenRegistry::instance().setInterceptor({}); }

    const ScreenRequest& only() const
    {
        // Fails the test unless exactly one request was made, then hands back the last one.
        EXPECT_EQ(requests.size(), 1u);
        return requests.back();
    }

    std::vector<ScreenRequest> requests;
};

// Gives the result a completed start-up would produce. importMenuStates decides which import
// entries are enabled, the first programme is preselected (none for an empty list), and the
// MULTICAT update stays off. The same import type is put into the globals because import dispatch
// reads it there when the entry is clicked.
shell::StartupResult startupWith(std::vector<shell::ProgrammeEntry> programmes, std::optional<int> importType)
{
    shell::StartupResult r;
    r.dataFolderFound = true;
    r.programmes = std::move(programmes);
    r.multicatUpdateEnabled = false;
    shell::DistributorBanner d;
    d.name = "Hudson Valley Wholesale";
    d.addr1 = "14 Broadway";
    d.city = "Albany";
    d.state = "NY";
    d.zip = "12207";
    // Ten bare digits; bannerTexts must format them as "(518) 463-0192".
    d.phone = "5184630192";
    r.distributor = d;
    r.banner = shell::bannerTexts(d);
    r.importMenu = shell::importMenuStates(importType);
    r.importMenuSet = true;
    r.preselected = r.programmes.empty() ? std::nullopt : std::optional<std::size_t>(0);
    shell::globals().importType = importType;
    return r;
}

std::vector<shell::ProgrammeEntry> multicatList()
{
    // Three entries use the shell's multicat names and the rest are plain names. The second number
    // of each pair is stored as the entry's item data (1 for PEPSICO MULTICAT, 0 for Vornak) and
    // decides how Generate routes a name that is not one of the three.
    return {{shell::multicatCigarettes, 1},
            {shell::multicatCombinedFile, 1},
            {shell::multicatCombinedTob, 1},
            {"Brellin", 0},
            {"PEPSICO MULTICAT", 1},
            {"Vornak", 0}};
}

QAction* action(MainMenu& menu, const char* name)
{
    // Finds an action by object name. EXPECT is used rather than ASSERT so a missing name is
    // reported while the helper still returns.
    auto* a = menu.findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
}

void generate(MainMenu& menu, int index)
{
    // Selects the entry and then clicks Generate, the order a user would take, because the button
    // reads the combo's current entry when it is clicked.
    menu.Combo1->setCurrentIndex(index);
    menu.Command6->click();
}

bool boolPreset(const ScreenRequest& r, const char* key) { return r.preset(key).toBool(); }
std::string textPreset(const ScreenRequest& r, const char* key) { return r.preset(key).toText(); }

}  // namespace

TEST(MainMenu, CaptionsAndNames)
{
    MainMenu menu;
    EXPECT_EQ(menu.windowTitle(), "Vornak/Brellin/U.S. Tobacco Processing Software Package");
    // clang-format off
    const std::pair<const char*, const char*> buttons[] = {
        {"Command1", "&Customers"},
        {"Command2", "&Items"},
        {"Command4", "&Order Entry"},
        {"Command8", "Counted In&ventory Adjustments"},
        {"Command9", "&Update Programs"},
        {"Command6", "&Generate Manufacturer File"},
    };
    // clang-format on
    for (const auto& [name, caption] : buttons) {
        auto* b = menu.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), caption);
    }
    for (const char* name : {"Combo1"})
        EXPECT_NE(menu.findChild<QComboBox*>(name), nullptr);
    for (const char* name : {"Label1", "Label6", "Label7", "Label8", "Label9", "Label10", "Image1"})
        EXPECT_NE(menu.findChild<QLabel*>(name), nullptr) << name;
    EXPECT_NE(menu.findChild<QLineEdit*>("Text1"), nullptr);

    // Menus left to right, entries in order.
    // clang-format off
    const std::vector<std::pair<QString, std::vector<std::pair<QString, QString>>>> menus = {
        {"&File", {{"mnuFileExit", "E&xit"}}},
        {"&Edit",
         {{"mnuSetupDist", "&Distributor Information"},
          {"mnuVendor", "&Vendor Information"},
          {"mnuSetupPrice", "&Item Classes"},
          {"mnuPrograms", "&Other Vendor Programs"},
          {"mnudivider", ""},
          {"mnuSetupOptions", "&Options"}}},
        {"&Import",
         {{"mnuImpData", "Import &Data From ASCII Text File"},
          {"mnuDBF", "Import Data From DBF File"},
          {"mnuDelimit", "Import Data From Tab Delimited File"},
          {"mnuQV", "Import Data From MSA Formatted File"},
          {"mnuCSV", "Import Data From .CSV File"},
          {"mnuDd", ""},
          {"mnuWarn", "Manage 'Dismissed / Do Not Warn' Items"}}},
        {"&Setup", {{"mnuWorkSetup", "&Workstation Settings"}}},
        {"&Utilities",
         {{"mnuQI", "Quick Item Maintenance"},
          {"mnuQMSA", "Quick Items Maintenance - MULTICAT fields"},
          {"mnuQC", "Quick Customer Maintenance"},
          {"mnuReseq", "&Resequence Inventory (Sort Number)"},
          {"mnuResort", "Re-Sort Inventory"},
          {"mnuAdd", "Add Items From External Database"},
          {"mnuSupport", "Support Utilities"},
          {"mnuMulticat", "MULTICAT Update"},
          {"mnuDupA", "Verify Unique 'ALT ITEM'"},
          {"mnuDupU", "Verify Unique 'UPC'"}}},
        {"&Help", {{"mnuAbout", "&About"}}},
    };
    // clang-format on
    const auto barActions = menu.menuBar()->actions();
    // The bar must hold exactly these six menus in this order, and each menu its entries in table
    // order.
    ASSERT_EQ(barActions.size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t i = 0; i < menus.size(); ++i) {
        QMenu* m = barActions[static_cast<qsizetype>(i)]->menu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->title(), menus[i].first);
        const auto entries = m->actions();
        ASSERT_EQ(entries.size(), static_cast<qsizetype>(menus[i].second.size())) << menus[i].first.toStdString();
        for (qsizetype j = 0; j < entries.size(); ++j) {
            const auto& [name, caption] = menus[i].second[static_cast<std::size_t>(j)];
            EXPECT_EQ(entries[j]->objectName(), name);
            // An empty caption in the table marks a separator, so the entry's text is not
            // compared.
            if (caption.isEmpty())
                EXPECT_TRUE(entries[j]->isSeparator());
            else
                EXPECT_EQ(entries[j]->text(), caption);
            // No entry has a keyboard shortcut; captions reach the keyboard only through their &
            // mnemonics.
            EXPECT_TRUE(entries[j]->shortcut().isEmpty());
        }
    }
}

TEST(MainMenu, StartupResultFillsListBannerAndMenuStates)
{
    MainMenu menu;
    auto r = startupWith(multicatList(), 12);
    // Overrides the first-entry preselection from startupWith, so index 2 must be current after
    // applyStartup.
    r.preselected = 2;
    menu.applyStartup(r);
    ASSERT_EQ(menu.Combo1->count(), 6);
    EXPECT_EQ(menu.Combo1->itemText(4), "PEPSICO MULTICAT");
    EXPECT_EQ(menu.Combo1->itemData(4).toInt(), 1);
    EXPECT_EQ(menu.Combo1->itemData(5).toInt(), 0);
    EXPECT_EQ(menu.Combo1->currentIndex(), 2);
    EXPECT_FALSE(menu.Combo1->isEditable());
    EXPECT_FALSE(action(menu, "mnuMulticat")->isEnabled());

    EXPECT_EQ(menu.Text1->text(), "Hudson Valley Wholesale");
    EXPECT_EQ(menu.Label6->text(), "Hudson Valley Wholesale");
    EXPECT_EQ(menu.Label7->text(), "14 Broadway");
    // The second address line is left unset and must show as a single space.
    EXPECT_EQ(menu.Label8->text(), " ");
    // City, state and zip are joined with two spaces each.
    EXPECT_EQ(menu.Label9->text(), "Albany  NY  12207");
    EXPECT_EQ(menu.Label10->text(), "(518) 463-0192");

    // With import type 12, only the CSV import and the dismissed-items entry are on among the
    // import entries.
    EXPECT_FALSE(action(menu, "mnuImpData")->isEnabled());
    EXPECT_FALSE(action(menu, "mnuDBF")->isEnabled());
    EXPECT_FALSE(action(menu, "mnuDelimit")->isEnabled());
    EXPECT_FALSE(action(menu, "mnuQV")->isEnabled());
    EXPECT_TRUE(action(menu, "mnuCSV")->isEnabled());
    EXPECT_TRUE(action(menu, "mnuWarn")->isEnabled());
    EXPECT_TRUE(menu.workEnabled());
}

TEST(MainMenu, GenerateRoutesEachKindOfEntry)
{
    ScriptedMessages messages;
    MainMenu menu;
    menu.applyStartup(startupWith(multicatList(), 0));

    // When combined or captionSuffix is empty, the preset must be absent altogether, not false or
    // empty text. Rows 0 to 2 are the three multicat names, each with its own screen and presets.
    // Brellin (flag 0) opens plain Tracking. PEPSICO MULTICAT (flag 1) is routed like the multicat
    // cigarettes entry.
    struct Case {
        int index;
        const char* screen;
        std::optional<bool> combined;
        std::optional<std::string> captionSuffix;
    };
    // clang-format off
    const Case cases[] = {
        {0, "Tracking_Multicat", false, std::nullopt},
        {1, "Tracking_Multicat", true, " [ COMBINED ]"},
        {2, "Tracking_Multicat_TOB", true, std::nullopt},
        {3, "Tracking", std::nullopt, std::nullopt},
        {4, "Tracking_Multicat", false, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        RegistrySpy spy;
        generate(menu, c.index);
        const ScreenRequest& r = spy.only();
        const std::string text = menu.Combo1->itemText(c.index).toStdString();
        SCOPED_TRACE(text);
        EXPECT_EQ(r.name, c.screen);
        // Every request carries the chosen entry's text as the Combo1 preset.
        EXPECT_EQ(textPreset(r, "Combo1"), text);
        if (c.combined)
            EXPECT_EQ(boolPreset(r, "COMBINED_FILE"), *c.combined);
        else
            EXPECT_TRUE(r.preset("COMBINED_FILE").isEmpty());
        if (c.captionSuffix)
            EXPECT_EQ(textPreset(r, "captionSuffix"), *c.captionSuffix);
        else
            EXPECT_TRUE(r.preset("captionSuffix").isEmpty());
    }
    // Generating twice hands the screen the one entry again.
    RegistrySpy spy;
    generate(menu, 3);
    generate(menu, 3);
    // The second request for Brellin holds only Combo1, so nothing from the first click carries
    // over.
    ASSERT_EQ(spy.requests.size(), 2u);
    EXPECT_EQ(spy.requests[1].presets.size(), 1u);
    EXPECT_EQ(textPreset(spy.requests[1], "Combo1"), "Brellin");
    EXPECT_TRUE(messages.shown().empty());
}

TEST(MainMenu, GenerateWithoutAChosenEntrySaysSoAndOpensNothing)
{
    ScriptedMessages messages;
    RegistrySpy spy;
    MainMenu menu;
    // An empty list leaves nothing selected, so Generate must show one message titled after the
    // button and record no request.
    menu.applyStartup(startupWith({}, 0));
    menu.Command6->click();
    EXPECT_TRUE(spy.requests.empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().request.title, "Generate Manufacturer File");
}

TEST(MainMenu, ImportEntriesOpenTheScreenOfTheDataImportType)
{
    struct Case {
        int type;
        const char* entry;
        const char* screen;
    };
    // clang-format off
    const Case cases[] = {
        {9, "mnuDelimit", "ImportOlvane"},  {12, "mnuCSV", "ImportCSV"},       {13, "mnuCSV", "ImportQuessel"},
        {15, "mnuCSV", "ImportCSVZendry"},  {18, "mnuCSV", "ImportTamrock"},   {14, "mnuDelimit", "ImportMorvath"},
        {16, "mnuDelimit", "ImportDrumlee"}, {17, "mnuDelimit", "ImportPalvero"}, {0, "mnuImpData", "ImportUST"},
        {0, "mnuDBF", "importDbf"},         {9, "mnuQV", "MSA_MULTICAT_Conversion"}, {13, "mnuWarn", "noWarnings"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.entry);
        MainMenu menu;
        // A fresh menu for each row, so the import type decides both that the entry is enabled and
        // which screen it opens. mnuCSV alone leads to four screens for types 12, 13, 15 and 18.
        menu.applyStartup(startupWith(multicatList(), c.type));
        RegistrySpy spy;
        QAction* a = action(menu, c.entry);
        EXPECT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(spy.only().name, c.screen);
        EXPECT_TRUE(spy.only().presets.empty());
    }
}

TEST(MainMenu, ImportDispatchUsesTheCurrentDataImportType)
{
    // The import screens refresh importType; the menu takes the value it
    // finds when the entry is chosen.
    MainMenu menu;
    menu.applyStartup(startupWith(multicatList(), 12));
    // Set after applyStartup, so the menu must follow 13 rather than the 12 it started with.
    shell::globals().importType = 13;
    RegistrySpy spy;
    menu.mnuCSV->trigger();
    EXPECT_EQ(spy.only().name, "ImportQuessel");
}

TEST(MainMenu, MsaImportIgnoresErrorsOfItsScreen)
{
    ScriptedMessages messages;
    MainMenu menu;
    menu.applyStartup(startupWith(multicatList(), 9));
    // The screen fails with FileNotFound. For the MSA entry no message may appear. The interceptor
    // is cleared by hand because no spy owns it.
    ScreenRegistry::instance().setInterceptor(
        [](const ScreenRequest&) -> ScreenResult { throw platform::Error(platform::err::FileNotFound); });
    menu.mnuQV->trigger();
    ScreenRegistry::instance().setInterceptor({});
    EXPECT_TRUE(messages.shown().empty());
}

TEST(MainMenu, AnErrorAScreenLetsThroughIsShownAndTheMenuCarriesOn)
{
    ScriptedMessages messages;
    MainMenu menu;
    menu.applyStartup(startupWith(multicatList(), 0));
    // DriveNotReady escapes the Customers screen and must appear as exactly one message.
    ScreenRegistry::instance().setInterceptor(
        [](const ScreenRequest&) -> ScreenResult { throw platform::Error(platform::err::DriveNotReady); });
    menu.Command1->click();
    ScreenRegistry::instance().setInterceptor({});
    ASSERT_EQ(messages.shown().size(), 1u);
    // The title is "Error: " followed by the error number, and the text is the platform's
    // description of that number.
    EXPECT_EQ(messages.last().request.title, "Error: 71");
    EXPECT_EQ(messages.last().request.text, platform::errorDescription(platform::err::DriveNotReady));
}

TEST(MainMenu, AddItemsAsksAndPresetsTheChosenScreen)
{
    MainMenu menu;
    menu.applyStartup(startupWith(multicatList(), 0));
    {
        ScriptedMessages messages;
        // Yes leads to the grid screen with only fromWhere set. No leads to addItem with four
        // presets whose kinds are checked as well as their values: empty text, the Long 1 and the
        // Double 0.0.
        messages.answer(Answer::Yes);
        RegistrySpy spy;
        menu.mnuAdd->trigger();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().request.text, "Multiple Item Selection From Grid ?");
        EXPECT_EQ(messages.last().request.title, "Quick Item Add");
        EXPECT_EQ(messages.last().request.buttons, platform::Buttons::YesNo);
        EXPECT_EQ(spy.only().name, "addItemGrid");
        EXPECT_EQ(spy.only().presets.size(), 1u);
        EXPECT_EQ(textPreset(spy.only(), "fromWhere"), "mainmenu");
    }
    {
        ScriptedMessages messages;
        messages.answer(Answer::No);
        RegistrySpy spy;
        menu.mnuAdd->trigger();
        const ScreenRequest& r = spy.only();
        EXPECT_EQ(r.name, "addItem");
        EXPECT_EQ(r.presets.size(), 4u);
        EXPECT_EQ(textPreset(r, "fromWhere"), "mainmenu");
        EXPECT_TRUE(r.preset("sDescription").isText());
        EXPECT_EQ(textPreset(r, "sDescription"), "");
        EXPECT_EQ(r.preset("sPack").kind(), Value::Kind::Long);
        EXPECT_EQ(r.preset("sPack").toInt32(), 1);
        EXPECT_EQ(r.preset("sPrice").kind(), Value::Kind::Double);
        EXPECT_EQ(r.preset("sPrice").toDouble(), 0.0);
    }
}

TEST(MainMenu, PlainEntriesOpenTheirScreensWithNothingSet)
{
    MainMenu menu;
    menu.applyStartup(startupWith(multicatList(), 0));
    // Each of the five buttons opens its screen with no presets.
    const std::pair<const char*, const char*> buttons[] = {{"Command1", "CustMain"},  {"Command2", "InvMaint"},
                                                           {"Command4", "frmOrderEntry"}, {"Command8", "I_QAdjOpt"},
                                                           {"Command9", "Clear"}};
    for (const auto& [name, screen] : buttons) {
        RegistrySpy spy;
        menu.findChild<QPushButton*>(name)->click();
        EXPECT_EQ(spy.only().name, screen);
        EXPECT_TRUE(spy.only().presets.empty());
    }
    // clang-format off
    const std::pair<const char*, const char*> entries[] = {
        {"mnuSetupDist", "Distrib"},      {"mnuVendor", "VendMain"},     {"mnuSetupPrice", "PriceClass"},
        {"mnuPrograms", "VendorPrograms"}, {"mnuSetupOptions", "frmOptions"}, {"mnuWorkSetup", "workstation"},
        {"mnuQI", "Q_InvMaint"},          {"mnuQMSA", "Q_InvMaintMSA"},  {"mnuQC", "Q_CustMaint"},
        {"mnuReseq", "frmReseq"},         {"mnuResort", "frmResort"},    {"mnuAbout", "About"},
    };
    // clang-format on
    for (const auto& [name, screen] : entries) {
        RegistrySpy spy;
        action(menu, name)->trigger();
        EXPECT_EQ(spy.only().name, screen);
        EXPECT_TRUE(spy.only().presets.empty());
    }
}

TEST(MainMenu, ScreenNotBuiltYetIsAnsweredWithAMessage)
{
    ScriptedMessages messages;
    MainMenu menu;
    menu.applyStartup(startupWith(multicatList(), 0));
    // No spy is installed and frmReseq is not registered, so the real registry answers. The menu
    // must report it with a message containing "not available yet" and must not fail.
    ASSERT_FALSE(ScreenRegistry::instance().has("frmReseq"));
    menu.mnuReseq->trigger();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.last().request.text.find("not available yet"), std::string::npos);
}

TEST(MainMenu, EarlyEndOfStartupLeavesOnlyExitWorkstationAndAbout)
{
    MainMenu menu;
    // A result carrying an error, with no banner and no import states, must leave only Exit,
    // Workstation Settings and About usable, and show the error text in lblStartupNote.
    shell::StartupResult r;
    r.dataFolderFound = true;
    r.programmes = {{shell::multicatCigarettes, 1}};
    r.error = shell::StartupError{3021, "No current record."};
    menu.applyStartup(r);
    EXPECT_FALSE(menu.workEnabled());
    EXPECT_FALSE(menu.Command1->isEnabled());
    EXPECT_FALSE(menu.Command6->isEnabled());
    EXPECT_FALSE(menu.Combo1->isEnabled());
    EXPECT_FALSE(menu.mnuCSV->isEnabled());
    EXPECT_FALSE(menu.mnuSetupOptions->isEnabled());
    EXPECT_TRUE(menu.mnuFileExit->isEnabled());
    EXPECT_TRUE(menu.mnuWorkSetup->isEnabled());
    EXPECT_TRUE(menu.mnuAbout->isEnabled());
    auto* note = menu.findChild<QLabel*>("lblStartupNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains("No current record."));
}

TEST(MainMenu, BannerRepaintKeepsThePictureWhenTheLogoHasNoValue)
{
    MainMenu menu;
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    // A banner whose logo was never set keeps the current picture. A logo set to empty text clears
    // it, so unset and empty are told apart.
    menu.Image1->setPixmap(picture);
    shell::DistributorBanner d;
    d.name = "New Name";
    menu.repaintBanner(d);
    EXPECT_FALSE(menu.Image1->pixmap().isNull());
    EXPECT_EQ(menu.Text1->text(), "New Name");
    d.logo = "";
    menu.repaintBanner(d);
    EXPECT_TRUE(menu.Image1->pixmap().isNull());
}

TEST(MainMenu, ExitUnloadsEveryScreen)
{
    MainMenu menu;
    menu.applyStartup(startupWith(multicatList(), 0));
    menu.show();
    // A hidden child dialog stands in for a loaded screen that is not on view; the QPointer turns
    // null once the dialog is deleted.
    QPointer<QDialog> hidden = new QDialog(&menu);
    hidden->show();
    hidden->hide();
    EXPECT_EQ(MainMenu::current(), &menu);
    menu.mnuFileExit->trigger();
    // The deletion is deferred, so posted DeferredDelete events are flushed before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(hidden.isNull());
}

TEST(MainMenu, ExitAfterARealStartWritesNothing)
{
    ScriptedMessages messages;
    shelltest::StartupFixture f;
    const auto readAll = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto started = f.run();
    ASSERT_TRUE(started.completed());
    // Both database files are read byte for byte after a real start. Exit must leave them
    // identical and show no message. The menu is destroyed at the end of the block before the
    // files are compared again.
    const std::string mainBefore = readAll(f.mainDb());
    const std::string controlBefore = readAll(f.controlDb());
    {
        MainMenu menu;
        menu.applyStartup(started);
        menu.show();
        menu.mnuFileExit->trigger();
        EXPECT_FALSE(menu.isVisible());
    }
    EXPECT_EQ(readAll(f.mainDb()), mainBefore);
    EXPECT_EQ(readAll(f.controlDb()), controlBefore);
    EXPECT_TRUE(messages.shown().empty());
}
