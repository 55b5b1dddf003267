#pragma once
// InvPromo: the item's special price (Inventory_Specials), at most one per
// item through this screen. Opened with the item of the item master
// (presets txtItem, txtDesc); no menu or control opens it.

#include "items/ui/grid_dialog.h"

#include <cstdint>
#include <string>

class QAction;
class QLabel;
class QPushButton;

namespace items::ui {

class InvPromo : public GridDialog {
    Q_OBJECT
public:
    InvPromo(std::int32_t item, const std::string& description, QWidget* parent = nullptr);

    QLabel* lblNote = nullptr;
    QPushButton* cmdDelete = nullptr;  // &Delete Promotion
    QPushButton* cmdAdd = nullptr;     // &Add New Promotion
    QPushButton* cmdOK = nullptr;      // O&K
    QAction* mnuExit = nullptr;

private:
    void reread();
    void addPromotion();
    void deletePromotion();

    std::int32_t item_;
};

}  // namespace items::ui
