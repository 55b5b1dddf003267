#pragma once
// CigTotals: the code table of the invoices' cigarette total classes, edited
// in place (no rows added or deleted). No menu or control opens it.

#include <QDialog>

#include <memory>

class QPushButton;
class QTableView;

namespace platform {
class Database;
}
namespace platform::ui {
class RecordSetModel;
}

namespace items::ui {

class CigTotals : public QDialog {
    Q_OBJECT
public:
    explicit CigTotals(QWidget* parent = nullptr);
    ~CigTotals() override;

    QTableView* DBGrid1 = nullptr;
    QPushButton* cmdOK = nullptr;

    platform::ui::RecordSetModel& grid() { return *model_; }

private:
    std::unique_ptr<platform::Database> db_;
    platform::ui::RecordSetModel* model_ = nullptr;
};

}  // namespace items::ui
