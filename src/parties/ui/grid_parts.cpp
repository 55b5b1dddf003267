/*
 * Provides namedGrid, which attaches a record set model to a new table view, and GridScreen, the
 * base of screens that edit one table through one grid. GridScreen opens the main database, owns
 * the model and a vertical layout, and leaves placing the grid to its subclass. Whether the screen
 * closes by its button or by the window, a pending row is stored before the dialog goes.
 */
#include "parties/ui/grid_parts.h"

#include "platform/db.h"
#include "platform/ui/recordset_model.h"
#include "shell/globals.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace parties::ui {

QTableView* namedGrid(QWidget* parent, const char* name, platform::ui::RecordSetModel& model, bool headers)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    model.attach(view);
    view->horizontalHeader()->setVisible(headers);
    // The last column stretches to fill the rest of the view's width.
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}


GridScreen::GridScreen(const char* name, const QString& caption, bool controlBox, QWidget* parent)
    : ButtonOnlyDialog(parent)
{
    setObjectName(name);
    shell::ui::makeFixedDialog(*this, caption, controlBox);
    db_ = std::make_unique<platform::Database>(shell::globals().mainDbPath);
    grid_ = std::make_unique<platform::ui::RecordSetModel>(this);
    grid_->setObjectName("Data1");
    layout_ = new QVBoxLayout(this);
}

GridScreen::~GridScreen() = default;

void GridScreen::placeGrid(bool headers)
{
    DBGrid1 = namedGrid(this, "DBGrid1", *grid_, headers);
    layout_->addWidget(DBGrid1, 1);
}

void GridScreen::closeScreen()
{
    // A row still being added or edited is stored first, so accept does not drop it.
    if (grid_->hasPendingRow())
        grid_->storePendingRow();
    accept();
}

void GridScreen::closeEvent(QCloseEvent* event)
{
    // Closing the window bypasses closeScreen, so the pending row is stored here as well.
    if (grid_->hasPendingRow())
        grid_->storePendingRow();
    ButtonOnlyDialog::closeEvent(event);
}

}  // namespace parties::ui
