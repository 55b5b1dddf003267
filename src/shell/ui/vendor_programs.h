#pragma once
// VendorPrograms ("Vendor Programs"): a grid of the other vendor
// programmes, the Diskette_Programs rows other than the main programmes',
// in description order. Rows are added, changed and deleted in the grid;
// a changed row is written when the user leaves it or the screen closes. A
// row without a code, with a main programme's code or without a
// description is refused with a message naming the rule.

#include "platform/database.h"
#include "platform/ui/recordset_model.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace shell::ui {

class VendorPrograms : public QDialog {
    Q_OBJECT
public:
    explicit VendorPrograms(QWidget* parent = nullptr);
    ~VendorPrograms() override;

    QTableView* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;  // &OK

    platform::ui::RecordSetModel& Data1() { return model_; }

public slots:
    // However the screen closes, the row being edited is stored first.
    void done(int result) override;

private:
    void checkCell(platform::ui::CellEdit& edit);
    // The whole row as the grid is about to store it.
    bool checkRow(int row);

    std::optional<platform::Database> db_;
    platform::ui::RecordSetModel model_;
};

}  // namespace shell::ui
