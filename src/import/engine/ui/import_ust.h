#pragma once
// ImportUST, "Import Data From ASCII files": the screen through which the
// weekly exports of another billing system come in. It reads the Data
// Import Type when it opens, offers that source's entries, and Process Data
// runs the source's routine (see import/engine/dispatch.h).

#include "import/engine/dispatch.h"
#include "import/engine/onhand_run.h"
#include "import/engine/sales_source.h"

#include <QDialog>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace importengine::ui {

class ImportUST : public QDialog {
    Q_OBJECT

public:
    // Form_Load: reads Settings of the main database (mainDbPath).
    explicit ImportUST(QWidget* parent = nullptr);
    // A screen built on this one (see ScreenProfile).
    ImportUST(QWidget* parent, ScreenProfile profile);

    void Command_Inv_Click();    // "&Process Data"
    void Command_Track_Click();  // "E&xit"
    void Command1_Click();       // "Print": the log box
    void Command2_Click();       // "Reset": hides the log
    void mnuPurge_Click();       // "&Purge Records"

    // Public members of the form.
    std::filesystem::path ImportPath;
    bool singleFileImport = false;
    bool PEACHTREE_SIMPLE = false;
    std::string importSalesSource = "'msa sales'$";
    std::string importInvSource = "'msa inv'$";

    int importType() const { return mode_.importType; }

    QLabel* Label1;
    QLabel* Label4;
    QComboBox* Combo1;
    QLabel* Label6;
    QLineEdit* Text2;
    QPushButton* Command_Inv;
    QPushButton* Command_Track;
    QGroupBox* Frame1;
    QLabel* Label2;
    QLabel* Label3;
    QGroupBox* Frame3;
    QPlainTextEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QGroupBox* Frame2;
    QLabel* Label5;
    QGroupBox* Frame4;
    QLabel* Label8;
    QTableView* DBGrid1;
    QMenu* mnuFile;
    QAction* mnuFileExit;
    QMenu* mnuOption;
    QAction* mnuPurge;

protected:
    void showEvent(QShowEvent* event) override;  // Form_Activate
    // Process Data of a screen built on this one: runs the routine of a
    // type the screen serves itself and returns true; false lets the import
    // screen's own dispatch run.
    virtual bool runOwnRoutine() { return false; }

private:
    void formLoad();
    void prepare(const ScreenSetup& setup);
    // `progress`: the run's status goes to Label8 in Frame4 (the workbook
    // runs), else to the status frame Frame1.
    void runSales(SalesSource source, bool progress = false);
    void runOnHand(OnHandLayout layout, bool progress = false);
    // Shows the workbook's sheet in DBGrid1; false after the failure box.
    bool bindGrid(const std::string& workbook, const std::string& sheet, std::vector<int> columns);

    ScreenProfile profile_;
    ImportTypeMode mode_;
    bool focusDate_ = false;
};

}  // namespace importengine::ui
