#pragma once
// InvPromo: the item's special price (Inventory_Specials), at most one per
// item through this screen. Opened with the item of the item master
// (presets txtItem, txtDesc); no menu or control opens it.

#include <QDialog>

#include <cstdint>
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

class InvPromo : public QDialog {
    Q_OBJECT
public:
    InvPromo(std::int32_t item, const std::string& description, QWidget* parent = nullptr);
    ~InvPromo() override;

    QTableView* DBGrid1 = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdDelete = nullptr;  // &Delete Promotion
    QPushButton* cmdAdd = nullptr;     // &Add New Promotion
    QPushButton* cmdOK = nullptr;      // O&K
    QAction* mnuExit = nullptr;

    platform::ui::RecordSetModel& grid() { return *model_; }

private:
    void reread();
    void addPromotion();
    void deletePromotion();

    std::int32_t item_;
    std::unique_ptr<platform::Database> db_;
    platform::ui::RecordSetModel* model_ = nullptr;
};

}  // namespace items::ui
