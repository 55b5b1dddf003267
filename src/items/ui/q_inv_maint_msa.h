#pragma once
// Q_InvMaintMSA ("Quick Inventory Maintenance - MSA Reporting Fields"): the
// items' MULTICAT fields in a filtered, sorted grid, each changed cell
// stored at once, and a bulk update of the selected items.

#include "items/quick_grids.h"
#include "items/ui/quick_grid_frame.h"

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace platform {
class Statement;
}

namespace items::ui {

class Q_InvMaintMSA : public QuickGridFrame {
    Q_OBJECT

public:
    explicit Q_InvMaintMSA(QWidget* parent = nullptr);
    ~Q_InvMaintMSA() override;

    std::string msaCode;  // the code picked in the MSA category lookup
    std::int32_t selClass1 = 1, selClass2 = 999, selCat1 = 1, selCat2 = 12;

    QLineEdit* Text1 = nullptr;  // "Description = "
    QLineEdit* Text4 = nullptr;  // "Project ID  = "
    QLineEdit* Text5 = nullptr;  // "MSA Cat Code = "
    QPushButton* Command1 = nullptr;  // "Refresh"
    QCheckBox* Check1 = nullptr;      // "Set Project ID ="
    QComboBox* cboProject = nullptr;
    QCheckBox* Check2 = nullptr;      // "Set MSA Category Code ="
    QLineEdit* Text2 = nullptr;
    QPushButton* Command5 = nullptr;  // "Lookup"
    QCheckBox* Check3 = nullptr;      // "Set Items per Unit ="
    QLineEdit* Text3 = nullptr;
    QPushButton* Command4 = nullptr;  // "Update"
    QPushButton* Command3 = nullptr;  // "Select All"
    QPushButton* Command2 = nullptr;  // "&Clear All"
    QRadioButton* optAlpha = nullptr;
    QRadioButton* optNumber = nullptr;  // chosen at open
    QRadioButton* Option1 = nullptr;    // "Project ID"
    QRadioButton* Option2 = nullptr;    // "MSA Cat Code"

    void refreshData();
    void update();
    void lookup();
    void selectAll();

private:
    MulticatSort sort() const;
    std::unique_ptr<platform::Statement> promotion_;
};

}  // namespace items::ui
