#pragma once
// A small editor over one data grid of the main database: the dialog opens
// its own connection, and its grid's record set goes before the connection
// when the dialog closes.

#include <QDialog>

#include <memory>

class QTableView;

namespace platform {
class Database;
}
namespace platform::ui {
class RecordSetModel;
}

namespace items::ui {

class GridDialog : public QDialog {
    Q_OBJECT
public:
    ~GridDialog() override;

    QTableView* DBGrid1 = nullptr;

    platform::ui::RecordSetModel& grid() { return *model_; }

protected:
    // The connection, the grid "DBGrid1" and its model, not yet attached.
    explicit GridDialog(QWidget* parent);
    // After the columns are set: the grid shows the model, and a row being
    // edited is stored (or the close refused) when the dialog closes.
    void attachGrid();

    std::unique_ptr<platform::Database> db_;
    platform::ui::RecordSetModel* model_ = nullptr;
};

}  // namespace items::ui
