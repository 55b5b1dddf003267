#pragma once
// Q_InvMaint ("Quick Inventory Maintenance"): every item in a grid, ten
// fields edited in place with the checks of each cell, four orders, and the
// delete of the selected items through the one item delete.

#include "items/ui/quick_grid_frame.h"

namespace items::ui {

class Q_InvMaint : public QuickGridFrame {
    Q_OBJECT

public:
    explicit Q_InvMaint(QWidget* parent = nullptr);

    QPushButton* cmdDelete = nullptr;  // "&Delete Selected Records"
    QPushButton* Command2 = nullptr;   // "&Clear Selections"
    QRadioButton* optNumber = nullptr; // "Sort Number", chosen at open
    QRadioButton* optAlpha = nullptr;
    QRadioButton* Option1 = nullptr;   // "Alt Item"
    QRadioButton* Option2 = nullptr;   // "UPC"

    void deleteSelected();
    void clearSelections();

private:
    void sortBy(const char* index);
};

}  // namespace items::ui
