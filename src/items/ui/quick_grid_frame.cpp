/*
 * Lays out the window every quick grid shares and holds its database and grid model. The
 * constructor builds the menu, the grid, the sort frame, a row for the screen's own controls and
 * "E&xit", then opens the main database and stops the model from adding or deleting rows. A
 * derived screen adds its options with addSort, puts its widgets into controls() and calls
 * showGrid once its columns are known. selectedItems stores any pending edit before it reads the
 * selection.
 */
#include "items/ui/quick_grid_frame.h"

#include "shell/globals.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace items::ui {

QuickGridFrame::QuickGridFrame(const char* form, const QString& caption, QWidget* parent)
    : shell::ui::ButtonOnlyDialog(parent)
{
    setObjectName(form);
    setWindowTitle(caption);
    // With CustomizeWindowHint and only the title and close hints, the window has no minimise or
    // maximise buttons, so it keeps the maximised state set on the next line.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    mnuFileExit = file->addAction("E&xit");
    mnuFileExit->setObjectName("mnuFileExit");
    layout->setMenuBar(bar);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    // Stretch factor 1 gives the grid all the height that the menu bar and the bottom row leave.
    layout->addWidget(DBGrid1, 1);

    auto* foot = new QHBoxLayout;
    fraSort = new QGroupBox("Sort Order", this);
    fraSort->setObjectName("fraSort");
    // The sort options stand one above another, so that the grid's own
    // controls and "E&xit" keep the width of the window.
    sorts_ = new QVBoxLayout(fraSort);
    foot->addWidget(fraSort);
    controls_ = new QHBoxLayout;
    // Stretch factor 1 gives the screen's controls all the width left between the sort frame and
    // "E&xit".
    foot->addLayout(controls_, 1);
    cmdOK = shell::ui::namedButton(this, "cmdOK", "E&xit");
    foot->addWidget(cmdOK);
    layout->addLayout(foot);

    // An edit still pending in the current row is stored on the way out.
    const auto leave = [this] {
        model_.storePendingRow();
        accept();
    };
    connect(cmdOK, &QPushButton::clicked, this, leave);
    connect(mnuFileExit, &QAction::triggered, this, leave);

    db_.emplace(shell::globals().mainDbPath);
    model_.setAllowAddNew(false);
    model_.setAllowDelete(false);
    model_.guardClose(this);
}

QuickGridFrame::~QuickGridFrame() = default;

QRadioButton* QuickGridFrame::addSort(const char* name, const QString& caption, std::function<void()> onChosen)
{
    auto* option = new QRadioButton(caption, fraSort);
    option->setObjectName(name);
    sorts_->addWidget(option);
    // onChosen is moved into the slot lambda, so the connection owns the function for as long as
    // the option and this frame exist.
    connect(option, &QRadioButton::clicked, this, [onChosen = std::move(onChosen)] { onChosen(); });
    return option;
}

platform::ui::GridColumn QuickGridFrame::column(const char* caption, const char* field, int width, bool locked)
{
    platform::ui::GridColumn c;
    c.caption = caption;
    c.field = field;
    c.width = width;
    c.locked = locked;
    return c;
}

std::vector<std::int32_t> QuickGridFrame::selectedItems()
{
    // Storing first puts a value just typed into the current row into the recordset before any
    // item number is read.
    model_.storePendingRow();
    std::vector<std::int32_t> items;
    for (const auto& bookmark : model_.selectedBookmarks())
        if (const int row = model_.rowOf(bookmark); row >= 0)
            items.push_back(model_.value(row, "Item_Number").toInt32());
    return items;
}

void QuickGridFrame::showGrid(std::vector<platform::ui::GridColumn> columns)
{
    model_.setColumns(std::move(columns));
    // The columns are set before the view is attached, so the grid shows this column list from the
    // start.
    model_.attach(DBGrid1);
}

}  // namespace items::ui
