#pragma once
// InvQtyDisc: the item's quantity-discount breakpoints
// (Inventory_QtyDiscounts), added, edited and deleted in the grid. Opened
// with the item of the item master (presets txtItem, txtDesc); no menu or
// control opens it.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QPushButton;
class QTableView;

namespace platform {
class Database;
}
namespace platform::ui {
class RecordSetModel;
}

namespace items::ui {

class InvQtyDisc : public QDialog {
    Q_OBJECT
public:
    InvQtyDisc(std::int32_t item, const std::string& description, QWidget* parent = nullptr);
    ~InvQtyDisc() override;

    std::int32_t nItem = 0;

    QLabel* lblTitle = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* cmdDelete = nullptr;  // &Delete Breakpoint(s)
    QPushButton* cmdSort = nullptr;    // &Re-Sort Table
    QPushButton* cmdOK = nullptr;      // &OK
    QAction* mnuExit = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuSort = nullptr;

    platform::ui::RecordSetModel& grid() { return *model_; }

private:
    void selectionChanged();
    void deleteBreakpoints();
    void resort();

    std::unique_ptr<platform::Database> db_;
    platform::ui::RecordSetModel* model_ = nullptr;
};

}  // namespace items::ui
