#pragma once
// The main menu: the window every screen is opened from, with the
// distributor banner and the manufacturer programme list. Closing it ends
// the program.
//
// Presets it hands to the screens it opens (ScreenRequest::presets):
//   Tracking, Tracking_Multicat, Tracking_Multicat_TOB:
//     "Combo1"         text: the only entry of the programme list, selected, the list disabled
//   Tracking_Multicat, Tracking_Multicat_TOB:
//     "COMBINED_FILE"  yes/no
//   Tracking_Multicat:
//     "captionSuffix"  text appended to the designed caption (" [ COMBINED ]"), only for the combined file
//   addItemGrid: "fromWhere" = "mainmenu"
//   addItem:     "fromWhere" = "mainmenu", "sDescription" = "", "sPack" = 1, "sPrice" = 0.0

#include "shell/startup.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace shell::ui {

struct ScreenRequest;

class MainMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit MainMenu(QWidget* parent = nullptr);
    ~MainMenu() override;

    // The main menu of the running program, or nullptr.
    static MainMenu* current();

    // Puts start-up's result on the menu. After an early end only Exit,
    // Workstation Settings and About stay available.
    void applyStartup(const StartupResult& result);

    // Repaints the distributor banner from the record's values: start-up and
    // the distributor screen use the same rules.
    void repaintBanner(const DistributorBanner& distributor);

    // Routines that no menu entry calls: the invoice terms (InvTerms) and
    // the sales tax codes (TaxCodes), each shown modally.
    void showInvoiceTerms();
    void showTaxCodes();

    // Whether the menu offers work (false after an early end of start-up).
    bool workEnabled() const { return workEnabled_; }

    // Controls, by their given names.
    QPushButton* Command1 = nullptr;  // &Customers
    QPushButton* Command2 = nullptr;  // &Items
    QPushButton* Command4 = nullptr;  // &Order Entry
    QPushButton* Command8 = nullptr;  // Counted In&ventory Adjustments
    QPushButton* Command9 = nullptr;  // &Update Programs
    QComboBox* Combo1 = nullptr;      // the programme list; item data: routing mark
    QPushButton* Command6 = nullptr;  // &Generate Manufacturer File
    QLabel* Label1 = nullptr;         // version
    QLineEdit* Text1 = nullptr;       // distributor name
    QLabel* Label6 = nullptr;         // distributor name (hidden)
    QLabel* Label7 = nullptr;         // address line 1
    QLabel* Label8 = nullptr;         // address line 2
    QLabel* Label9 = nullptr;         // city line
    QLabel* Label10 = nullptr;        // phone
    QLabel* Image1 = nullptr;         // logo

    QAction* mnuFileExit = nullptr;
    QAction* mnuSetupDist = nullptr;
    QAction* mnuVendor = nullptr;
    QAction* mnuSetupPrice = nullptr;
    QAction* mnuPrograms = nullptr;
    QAction* mnuSetupOptions = nullptr;
    QAction* mnuImpData = nullptr;
    QAction* mnuDBF = nullptr;
    QAction* mnuDelimit = nullptr;
    QAction* mnuQV = nullptr;
    QAction* mnuCSV = nullptr;
    QAction* mnuWarn = nullptr;
    QAction* mnuWorkSetup = nullptr;
    QAction* mnuQI = nullptr;
    QAction* mnuQMSA = nullptr;
    QAction* mnuQC = nullptr;
    QAction* mnuReseq = nullptr;
    QAction* mnuResort = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuSupport = nullptr;
    QAction* mnuMulticat = nullptr;
    QAction* mnuDupA = nullptr;
    QAction* mnuDupU = nullptr;
    QAction* mnuAbout = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QWidget* buildMainFrame();
    QWidget* buildBanner();
    QAction* addEntry(QMenu* menu, const char* name, const QString& caption, const std::string& screen);
    void setWorkEnabled(bool enabled);

    void open(const std::string& screen);
    void open(const ScreenRequest& request);
    void generateManufacturerFile();
    void importCsv();
    void importTabDelimited();
    void importMsaFormatted();
    void addItemsFromExternalDatabase();

    QLabel* startupNote_ = nullptr;
    bool workEnabled_ = true;
};

}  // namespace shell::ui
