#pragma once
// frmOptions ("Options"): the editor of the one-row Settings record, with
// two tools: the import folder and the invoice master table. Every edit is
// stored when the screen closes through "&OK", its only way out.

#include "platform/database.h"
#include "platform/ui/binder.h"
#include "shell/ui/form_parts.h"

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell::ui {

class frmOptions : public ButtonOnlyDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    QCheckBox* PageBreak = nullptr;  // PickList_PageBreak
    QLineEdit* Text1 = nullptr;      // CustAdd_RangeBegin ("Customer:")
    QLineEdit* Text2 = nullptr;      // CustAdd_RangeEnd ("Inventory:")
    QLineEdit* Text4 = nullptr;      // VendAdd_RangeBegin ("Vendor:")
    QLineEdit* Text3 = nullptr;      // Pricing_Option, hidden
    QLineEdit* Text6 = nullptr;      // MSA_OutputPath
    QLineEdit* Text7 = nullptr;      // MSA_Select
    QComboBox* Combo1 = nullptr;     // wandport, the Data Import Type
    QComboBox* Combo2 = nullptr;     // warehouseID, the Excel version
    QLineEdit* Text5 = nullptr;      // DisketteDrive, a folder path
    QPushButton* cmdBrowseDrive = nullptr;  // picks the folder for Text5
    QLineEdit* Text8 = nullptr;      // Invoice_FileName ("Special Option:")
    QComboBox* Combo3 = nullptr;     // "Include Prices For:", through Text9
    QLineEdit* Text9 = nullptr;      // MSA_Include_Prices, hidden
    QPushButton* Command2 = nullptr; // Create 'Data' folder for import
    QPushButton* Command1 = nullptr; // &OK
    QAction* mnuMaster = nullptr;    // Tools > Create Invoice Master Table

    platform::ui::Binder& Data1() { return binder_; }

    // The folder picker of cmdBrowseDrive (a folder dialog; tests replace
    // it): the folder chosen, or an empty text when the user cancelled.
    std::function<QString(const QString& start)> chooseFolder;

    // Puts Combo3 on the entry that Text9 holds (each time the screen
    // becomes active).
    void showIncludePrices();

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    bool validate();
    void ok();
    void browseDrive();

    std::optional<platform::Database> db_;
    platform::ui::Binder binder_;
    bool syncingCombo3_ = false;
};

}  // namespace shell::ui
