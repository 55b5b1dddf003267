#pragma once
// InvQtyDisc: the item's quantity-discount breakpoints
// (Inventory_QtyDiscounts), added, edited and deleted in the grid. Opened
// with the item of the item master (presets txtItem, txtDesc); no menu or
// control opens it.

#include "items/ui/grid_dialog.h"

#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QPushButton;

namespace items::ui {

class InvQtyDisc : public GridDialog {
    Q_OBJECT
public:
    InvQtyDisc(std::int32_t item, const std::string& description, QWidget* parent = nullptr);

    std::int32_t nItem = 0;

    QLabel* lblTitle = nullptr;
    QPushButton* cmdDelete = nullptr;  // &Delete Breakpoint(s)
    QPushButton* cmdSort = nullptr;    // &Re-Sort Table
    QPushButton* cmdOK = nullptr;      // &OK
    QAction* mnuExit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuSort = nullptr;

private:
    void selectionChanged();
    void deleteBreakpoints();
    void resort();

};

}  // namespace items::ui
