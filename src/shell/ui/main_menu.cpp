/*
 * Builds the window every screen is opened from. Menu entries and main-frame buttons carry a
 * screen name and pass it to open(), which hands a ScreenRequest to the screen registry. A few
 * entries instead run routines that build a request with presets first. applyStartup fills the
 * programme list, the import entries and the banner from start-up's result, and disables the work
 * controls when start-up did not finish. The constructed menu records itself in a file-level
 * pointer, and closing it closes every other top-level dialog or main window.
 */
#include "shell/ui/main_menu.h"

#include "platform/error_message.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/ui/screen_registry.h"
#include "platform/ui/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::ui {

namespace {

// Set by the constructor and returned by current(). The destructor clears it only while it still
// names that menu, so destroying an older menu never clears a newer one.
MainMenu* currentMenu = nullptr;

using platform::ui::q;

// Screens that are not forms of their own but routines of the menu, run
// through the registry like the screens so later work can plug them in.
constexpr const char* supportLauncher = "supportUtil";
// Passed to addEntry as the screen name, exactly like the quoted names, so the registry decides
// what these entries open.
constexpr const char* verifyUniqueAltItem = "verifyUniqueAltItem";
constexpr const char* verifyUniqueUpc = "verifyUniqueUpc";

}  // namespace

// The constructor builds the menus, then the central grid. Row 0 holds the main frame and the
// banner. Row 1 holds the hidden start-up note across both columns. Row 2 stretches and pushes the
// version label in row 3 to the bottom, and column 1 stretches so the banner takes any extra
// width.
MainMenu::MainMenu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("MainMenu");
    setWindowTitle("Vornak/Brellin/U.S. Tobacco Processing Software Package");
    // The customize hint makes the listed flags apply as given, so removing the maximize hint
    // leaves the window without a maximize button.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowMaximizeButtonHint);

    buildMenus();

    auto* central = new QWidget(this);
    auto* layout = new QGridLayout(central);
    layout->addWidget(buildMainFrame(), 0, 0, Qt::AlignTop);
    layout->addWidget(buildBanner(), 0, 1, Qt::AlignTop);

    startupNote_ = new QLabel(central);
    startupNote_->setObjectName("lblStartupNote");
    startupNote_->setWordWrap(true);
    startupNote_->setStyleSheet("color: #a00000;");
    // Shown only by applyStartup, when start-up did not complete.
    startupNote_->hide();
    layout->addWidget(startupNote_, 1, 0, 1, 2);

    // Set again by applyStartup from the same global once start-up has run.
    Label1 = new QLabel(q(globals().versionText), central);
    Label1->setObjectName("Label1");
    layout->setRowStretch(2, 1);
    layout->addWidget(Label1, 3, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->setColumnStretch(1, 1);
    setCentralWidget(central);

    // The constructor is the only place that sets the pointer, so it names the last menu
    // constructed.
    currentMenu = this;
}

MainMenu::~MainMenu()
{
    if (currentMenu == this)
        currentMenu = nullptr;
}

MainMenu* MainMenu::current() { return currentMenu; }

// An empty screen name leaves the action unconnected, and the caller wires it to a routine itself.
// The lambda captures the name by value, so it outlives this call.
QAction* MainMenu::addEntry(QMenu* menu, const char* name, const QString& caption, const std::string& screen)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!screen.empty())
        connect(action, &QAction::triggered, this, [this, screen] { open(screen); });
    return action;
}

void MainMenu::buildMenus()
{
    QMenuBar* bar = menuBar();
    const auto addMenu = [&](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(name);
        // Both the menu and its menu-bar action get the name, so either can be found by it.
        menu->menuAction()->setObjectName(name);
        return menu;
    };

    QMenu* file = addMenu("mnuFile", "&File");
    // With no screen attached, triggering Exit only closes the window, which runs closeEvent.
    mnuFileExit = addEntry(file, "mnuFileExit", "E&xit", {});
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = addMenu("mnuConfig", "&Edit");
    mnuSetupDist = addEntry(edit, "mnuSetupDist", "&Distributor Information", "Distrib");
    mnuVendor = addEntry(edit, "mnuVendor", "&Vendor Information", "VendMain");
    mnuSetupPrice = addEntry(edit, "mnuSetupPrice", "&Item Classes", "PriceClass");
    mnuPrograms = addEntry(edit, "mnuPrograms", "&Other Vendor Programs", "VendorPrograms");
    edit->addSeparator()->setObjectName("mnudivider");
    mnuSetupOptions = addEntry(edit, "mnuSetupOptions", "&Options", "frmOptions");

    QMenu* import = addMenu("mnuImport", "&Import");
    mnuImpData = addEntry(import, "mnuImpData", "Import &Data From ASCII Text File", "ImportUST");
    mnuDBF = addEntry(import, "mnuDBF", "Import Data From DBF File", "importDbf");
    // Tab-delimited, formatted and CSV imports choose their screen in a routine when triggered,
    // not at build time.
    mnuDelimit = addEntry(import, "mnuDelimit", "Import Data From Tab Delimited File", {});
    connect(mnuDelimit, &QAction::triggered, this, &MainMenu::importTabDelimited);
    mnuQV = addEntry(import, "mnuQV", "Import Data From MSA Formatted File", {});
    connect(mnuQV, &QAction::triggered, this, &MainMenu::importMsaFormatted);
    mnuCSV = addEntry(import, "mnuCSV", "Import Data From .CSV File", {});
    connect(mnuCSV, &QAction::triggered, this, &MainMenu::importCsv);
    import->addSeparator()->setObjectName("mnuDd");
    mnuWarn = addEntry(import, "mnuWarn", "Manage 'Dismissed / Do Not Warn' Items", "noWarnings");

    QMenu* setup = addMenu("mnuSetup", "&Setup");
    // Workstation Settings is left out of setWorkEnabled, so it stays usable after an incomplete
    // start-up, as do Exit and About.
    mnuWorkSetup = addEntry(setup, "mnuWorkSetup", "&Workstation Settings", "workstation");

    QMenu* util = addMenu("mnuUtil", "&Utilities");
    mnuQI = addEntry(util, "mnuQI", "Quick Item Maintenance", "Q_InvMaint");
    mnuQMSA = addEntry(util, "mnuQMSA", "Quick Items Maintenance - MULTICAT fields", "Q_InvMaintMSA");
    mnuQC = addEntry(util, "mnuQC", "Quick Customer Maintenance", "Q_CustMaint");
    mnuReseq = addEntry(util, "mnuReseq", "&Resequence Inventory (Sort Number)", "frmReseq");
    mnuResort = addEntry(util, "mnuResort", "Re-Sort Inventory", "frmResort");
    mnuAdd = addEntry(util, "mnuAdd", "Add Items From External Database", {});
    connect(mnuAdd, &QAction::triggered, this, &MainMenu::addItemsFromExternalDatabase);
    mnuSupport = addEntry(util, "mnuSupport", "Support Utilities", supportLauncher);
    mnuMulticat = addEntry(util, "mnuMulticat", "MULTICAT Update", "multicatUpgrade");
    mnuDupA = addEntry(util, "mnuDupA", "Verify Unique 'ALT ITEM'", verifyUniqueAltItem);
    mnuDupU = addEntry(util, "mnuDupU", "Verify Unique 'UPC'", verifyUniqueUpc);

    QMenu* help = addMenu("mnuHelp", "&Help");
    mnuAbout = addEntry(help, "mnuAbout", "&About", "About");
}

// The frame is created without a parent; adding it to the constructor's grid layout reparents it
// into the central widget. buildBanner works the same way.
QWidget* MainMenu::buildMainFrame()
{
    auto* frame = new QGroupBox("Main Menu");
    frame->setObjectName("Frame1");
    auto* column = new QVBoxLayout(frame);
    const auto addButton = [&](const char* name, const QString& caption, const std::string& screen) {
        auto* button = new QPushButton(caption, frame);
        button->setObjectName(name);
        button->setMinimumHeight(36);
        // Each button captures its screen name by value and opens it through open(), so failures
        // are shown and the menu carries on.
        connect(button, &QPushButton::clicked, this, [this, screen] { open(screen); });
        column->addWidget(button);
        return button;
    };
    Command1 = addButton("Command1", "&Customers", "CustMain");
    Command2 = addButton("Command2", "&Items", "InvMaint");
    Command4 = addButton("Command4", "&Order Entry", "frmOrderEntry");
    Command8 = addButton("Command8", "Counted In&ventory Adjustments", "I_QAdjOpt");
    Command9 = addButton("Command9", "&Update Programs", "Clear");

    auto* group = new QGroupBox(frame);
    group->setObjectName("Frame2");
    auto* groupLayout = new QVBoxLayout(group);
    auto* label = new QLabel("Program:", group);
    label->setObjectName("Label2");
    // Filled only by applyStartup. The data of each item is the routing mark that
    // generateManufacturerFile compares with routeMulticat.
    Combo1 = new QComboBox(group);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(false);
    Combo1->setMinimumWidth(260);
    Command6 = new QPushButton("&Generate Manufacturer File", group);
    Command6->setObjectName("Command6");
    Command6->setMinimumHeight(36);
    connect(Command6, &QPushButton::clicked, this, &MainMenu::generateManufacturerFile);
    groupLayout->addWidget(label);
    groupLayout->addWidget(Combo1);
    groupLayout->addWidget(Command6);
    column->addWidget(group);
    return frame;
}

QWidget* MainMenu::buildBanner()
{
    auto* banner = new QFrame;
    banner->setObjectName("Shape1");
    banner->setFrameShape(QFrame::StyledPanel);
    // The id selector limits the grey background to the frame itself rather than to every child
    // widget.
    banner->setStyleSheet("#Shape1 { background: #d8d8d8; }");
    auto* column = new QVBoxLayout(banner);

    Image1 = new QLabel(banner);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    column->addWidget(Image1);

    Text1 = new QLineEdit(banner);
    Text1->setObjectName("Text1");
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    // The line edit serves as a display only: read-only, frameless and never focused.
    // repaintBanner sizes it to the distributor name.
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setStyleSheet("background: #d8d8d8; font-size: 16pt; font-weight: bold;");
    column->addWidget(Text1);

    const auto addLabel = [&](const char* name) {
        auto* label = new QLabel(banner);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        return label;
    };
    Label6 = addLabel("Label6");
    // Hidden, yet repaintBanner still fills it with the name.
    Label6->hide();
    Label7 = addLabel("Label7");
    Label8 = addLabel("Label8");
    auto* rule = new QFrame(banner);
    rule->setObjectName("Line1");
    rule->setFrameShape(QFrame::HLine);
    column->addWidget(rule);
    Label9 = addLabel("Label9");
    Label10 = addLabel("Label10");
    return banner;
}

// The order of steps matters. The programme list, banner, import entries and selection are applied
// first. An incomplete start-up then disables all work controls, which overrides the import and
// MULTICAT enables set just before.
void MainMenu::applyStartup(const StartupResult& result)
{
    Label1->setText(q(globals().versionText));

    Combo1->clear();
    for (const auto& entry : result.programmes)
        Combo1->addItem(q(entry.text), entry.mark);
    mnuMulticat->setEnabled(result.multicatUpdateEnabled);

    // The banner is repainted only when a distributor record and the banner flag are both present;
    // otherwise it keeps what it showed.
    if (result.distributor && result.banner)
        repaintBanner(*result.distributor);

    // When importMenuSet is false, the import entries keep their current enabled state.
    if (result.importMenuSet) {
        mnuImpData->setEnabled(result.importMenu.asciiText);
        mnuDBF->setEnabled(result.importMenu.dbf);
        mnuDelimit->setEnabled(result.importMenu.tabDelimited);
        mnuQV->setEnabled(result.importMenu.msaFormatted);
        mnuCSV->setEnabled(result.importMenu.csv);
    }
    // Without a preselection the index is -1 and nothing is selected. generateManufacturerFile
    // answers that with its "choose one" message.
    Combo1->setCurrentIndex(result.preselected ? static_cast<int>(*result.preselected) : -1);

    if (!result.completed()) {
        setWorkEnabled(false);
        // The error's message is preferred; fatalMessage is used only when no error object came
        // back.
        const std::string why = result.error ? result.error->message() : result.fatalMessage;
        startupNote_->setText(
            q("Start-up did not finish, so the work of this menu is not available:\n" + why +
               "\n\nCorrect the problem (Setup > Workstation Settings names the data folder) and start the "
               "program again."));
        startupNote_->show();
    }
}

void MainMenu::repaintBanner(const DistributorBanner& distributor)
{
    const LogoChoice logo = logoChoice(distributor.logo, globals().dataPath);
    // logoChoice can ask to clear the picture or to load a file. When it asks for neither, the
    // current picture is kept.
    if (logo.clear) {
        Image1->clear();
    } else if (logo.file) {
        // Read as every input file is (fileio::openForReading): a FIFO at
        // the name is refused rather than waited on, and the picture stays
        // as it is, as it does for a file that is no picture.
        try {
            const std::string bytes = platform::readFileBytes(*logo.file);
            QPixmap picture;
            // When the bytes are not a picture Qt can read, loadFromData fails and the previous
            // picture stays.
            if (picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size())))
                Image1->setPixmap(picture);
        } catch (const platform::Error&) {}
    }
    const BannerTexts texts = bannerTexts(distributor);
    // The name whole, from its start: the banner widens for a long one.
    Text1->setText(q(texts.name));
    // The style sheet sets a 16pt bold font. Polishing first makes fontMetrics measure that font
    // rather than the default one.
    Text1->ensurePolished();
    // The minimum width is the rendered name width plus 16 px. For example, a name 200 px wide
    // asks for 216 px, so the whole name fits and the layout widens the banner.
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(Text1->text()) + 16);
    // Moves the view back to the first character, so a name is read from its start.
    Text1->setCursorPosition(0);
    Label6->setText(q(texts.name));
    Label7->setText(q(texts.addr1));
    Label8->setText(q(texts.addr2));
    Label9->setText(q(texts.cityLine));
    Label10->setText(q(texts.phone));
}

// The lists leave out Exit, Workstation Settings and About. In this file it is only ever called
// with false, so nothing re-enables the work controls once they are disabled.
void MainMenu::setWorkEnabled(bool enabled)
{
    workEnabled_ = enabled;
    // The list's type is spelled out because the buttons and the combo box are different types;
    // the QAction list below deduces its type on its own.
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command4, Command8, Command9, Combo1, Command6})
        w->setEnabled(enabled);
    for (QAction* a : {mnuSetupDist, mnuVendor, mnuSetupPrice, mnuPrograms, mnuSetupOptions, mnuImpData, mnuDBF,
                       mnuDelimit, mnuQV, mnuCSV, mnuWarn, mnuQI, mnuQMSA, mnuQC, mnuReseq, mnuResort, mnuAdd,
                       mnuSupport, mnuMulticat, mnuDupA, mnuDupU})
        a->setEnabled(enabled);
}

// A bare screen name becomes a request with no presets.
void MainMenu::open(const std::string& screen) { open(ScreenRequest{screen, {}}); }

void MainMenu::showInvoiceTerms() { open("InvTerms"); }

void MainMenu::showTaxCodes() { open("TaxCodes"); }

void MainMenu::open(const ScreenRequest& request)
{
    try {
        ScreenRegistry::instance().open(request, this);
    } catch (...) {
        // A screen's own failure that it did not report (building it, say):
        // shown, and the main menu carries on.
        platform::showUnexpectedError();
    }
}

// Routing works as follows. A mark other than routeMulticat opens "Tracking". A MULTICAT entry
// whose text equals multicatCombinedTob opens "Tracking_Multicat_TOB" with COMBINED_FILE true. One
// equal to multicatCombinedFile opens "Tracking_Multicat" with COMBINED_FILE true and the caption
// suffix. Any other MULTICAT entry opens "Tracking_Multicat" with COMBINED_FILE false and no
// suffix.
void MainMenu::generateManufacturerFile()
{
    const int index = Combo1->currentIndex();
    if (index < 0) {
        platform::messages().show("There is no program to generate a file for: choose one from the Program list.",
                                  "Generate Manufacturer File");
        return;
    }
    const std::string text = Combo1->itemText(index).toStdString();
    // If the item data cannot be read as an integer, QVariant::toInt gives 0.
    const int mark = Combo1->itemData(index).toInt();

    ScreenRequest request;
    // Every route gets the selected text as the "Combo1" preset.
    request.presets["Combo1"] = platform::Value(text);
    if (mark != routeMulticat) {
        request.name = "Tracking";
    } else if (text == multicatCombinedTob) {
        request.name = "Tracking_Multicat_TOB";
        request.presets["COMBINED_FILE"] = platform::Value::boolean(true);
    } else {
        request.name = "Tracking_Multicat";
        const bool combined = text == multicatCombinedFile;
        request.presets["COMBINED_FILE"] = platform::Value::boolean(combined);
        if (combined)
            request.presets["captionSuffix"] = platform::Value(" [ COMBINED ]");
    }
    open(request);
}

// The import type is read each time the entry is triggered, not when the menu is built.
void MainMenu::importCsv() { open(csvImportScreen(globals().importType)); }

void MainMenu::importTabDelimited() { open(tabImportScreen(globals().importType)); }

// This calls the registry directly rather than open(), so a failure here is swallowed silently
// instead of being shown with showUnexpectedError.
void MainMenu::importMsaFormatted()
{
    // Whatever goes wrong while the conversion screen loads or shows, the
    // main menu carries on.
    try {
        ScreenRegistry::instance().open(ScreenRequest{"MSA_MULTICAT_Conversion", {}}, this);
    } catch (...) {
    }
}

// Yes opens the grid screen with only "fromWhere". No opens the single-item screen with a blank
// description, a pack of 1 and a price of 0.0.
void MainMenu::addItemsFromExternalDatabase()
{
    const bool grid = platform::messages().askYesNo("Multiple Item Selection From Grid ?", "Quick Item Add",
                                                    platform::Icon::None);
    ScreenRequest request;
    request.presets["fromWhere"] = platform::Value("mainmenu");
    if (grid) {
        request.name = "addItemGrid";
    } else {
        request.name = "addItem";
        request.presets["sDescription"] = platform::Value(std::string());
        request.presets["sPack"] = platform::Value(1);
        request.presets["sPrice"] = platform::Value(0.0);
    }
    open(request);
}

// Only top-level QDialog and QMainWindow widgets are closed; other top-level widgets are left
// alone. deleteLater defers deletion to the event loop, so the list being walked is not changed
// during the loop, and a widget that refuses to close is still deleted.
void MainMenu::closeEvent(QCloseEvent* event)
{
    // Every screen still loaded (hidden lookups, other windows) is unloaded,
    // the main menu last. Nothing is written.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this)
            continue;
        if (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w)) {
            w->close();
            w->deleteLater();
        }
    }
    // Accepting lets the main menu itself close after the others.
    event->accept();
}

}  // namespace shell::ui
