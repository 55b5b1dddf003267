#pragma once
// The grids of the customer and vendor screens: a table view over a record
// set model named as the form names it, and the small screens that edit one
// table through one grid.

#include "shell/ui/form_parts.h"

#include <memory>

class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace platform {
class Database;
namespace ui {
class RecordSetModel;
}
}  // namespace platform

namespace parties::ui {

// A view of `model` named `name`; without headers where the screen puts its
// own labels above the columns.
QTableView* namedGrid(QWidget* parent, const char* name, platform::ui::RecordSetModel& model, bool headers = true);

// A small screen over the main database that edits one table through one
// grid: a fixed dialog, the grid's pending row stored as it closes.
class GridScreen : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    GridScreen(const char* name, const QString& caption, bool controlBox, QWidget* parent);
    ~GridScreen() override;

    QTableView* DBGrid1 = nullptr;
    platform::ui::RecordSetModel& Data1() { return *grid_; }
    platform::Database& database() { return *db_; }

protected:
    // Puts the grid (with or without headers) into the screen's layout.
    void placeGrid(bool headers);
    QVBoxLayout* layout() const { return layout_; }
    // Stores the pending row and closes.
    void closeScreen();
    void closeEvent(QCloseEvent* event) override;

    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::ui::RecordSetModel> grid_;
    QVBoxLayout* layout_ = nullptr;
};

}  // namespace parties::ui
