/*
 * Keeps a strip of labels lined up over the columns of a table view. The constructor hooks header
 * resizes and moves, the horizontal scroll bar, and the grid's and viewport's events. fitColumns
 * sizes each visible column to the larger of its content and its label plus 8 pixels and gives the
 * stretch column what the viewport leaves. placeLabels then sets each label from the header's
 * section positions. watchModel runs inside every fitColumns, so a model set on the grid later
 * still triggers refits.
 */
#include "platform/ui/grid_headings.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace platform::ui {

GridHeadings::GridHeadings(QTableView* grid, std::vector<QLabel*> labels, int stretchColumn, QWidget* parent)
    : QWidget(parent), grid_(grid), labels_(std::move(labels)), stretchColumn_(stretchColumn)
{
    // The strip is as tall as its tallest label, and each label keeps its horizontal alignment
    // with vertical centring added.
    int height = 0;
    for (QLabel* label : labels_) {
        label->setParent(this);
        label->setAlignment(label->alignment() | Qt::AlignVCenter);
        height = std::max(height, label->sizeHint().height());
    }
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QHeaderView* header = grid_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &GridHeadings::placeLabels);
    connect(header, &QHeaderView::sectionMoved, this, &GridHeadings::placeLabels);
    connect(header, &QHeaderView::geometriesChanged, this, &GridHeadings::placeLabels);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridHeadings::placeLabels);
    grid_->installEventFilter(this);
    viewport_ = grid_->viewport();
    viewport_->installEventFilter(this);
    // Also connects to a model the grid already has, through watchModel.
    fitColumns();
}

void GridHeadings::watchModel()
{
    QAbstractItemModel* model = grid_->model();
    if (!model || model == watchedModel_)
        return;
    watchedModel_ = model;
    // Queued: the view lays its rows out before they are measured.
    connect(model, &QAbstractItemModel::modelReset, this, &GridHeadings::fitColumns, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::layoutChanged, this, &GridHeadings::fitColumns, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::rowsInserted, this, &GridHeadings::fitColumns, Qt::QueuedConnection);
    connect(model, &QAbstractItemModel::dataChanged, this, &GridHeadings::fitColumns, Qt::QueuedConnection);
    // Cleared on destruction so that a new model at the same address is not taken for the one
    // already connected.
    connect(model, &QObject::destroyed, this, [this] { watchedModel_ = nullptr; });
}

void GridHeadings::fitColumns()
{
    // A width change can resize the viewport (a scroll bar appearing or going), whose resize event
    // calls fitColumns again; the flag stops that re-entry.
    static thread_local bool fitting = false;
    if (fitting)
        return;
    fitting = true;
    watchModel();
    if (QAbstractItemModel* model = grid_->model()) {
        const int columns = model->columnCount();
        int others = 0;
        int stretchNeed = 0;
        for (int c = 0; c < columns; ++c) {
            if (grid_->isColumnHidden(c))
                continue;
            int need = static_cast<const QAbstractItemView*>(grid_)->sizeHintForColumn(c);
            if (c < static_cast<int>(labels_.size()))
                need = std::max(need, labels_[static_cast<std::size_t>(c)]->sizeHint().width() + 8);
            if (c == stretchColumn_) {
                stretchNeed = need;
                continue;
            }
            grid_->setColumnWidth(c, need);
            others += need;
        }
        if (stretchColumn_ >= 0 && stretchColumn_ < columns && !grid_->isColumnHidden(stretchColumn_))
            grid_->setColumnWidth(stretchColumn_, std::max(stretchNeed, grid_->viewport()->width() - others));
    }
    // Reset before placeLabels, which runs with or without a model.
    fitting = false;
    placeLabels();
}

void GridHeadings::placeLabels()
{
    const QHeaderView* header = grid_->horizontalHeader();
    const int columns = grid_->model() ? grid_->model()->columnCount() : 0;
    // The viewport's offset from this strip, both mapped into the window, so labels line up even
    // when the strip and the grid have different parents.
    const QPoint origin = grid_->viewport()->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        QLabel* label = labels_[i];
        const int column = static_cast<int>(i);
        // Labels past the model's columns or over hidden columns are hidden; label i follows
        // logical column i wherever a move has put it.
        if (column >= columns || grid_->isColumnHidden(column)) {
            label->hide();
            continue;
        }
        // sectionViewportPosition already accounts for the horizontal scroll, so a column scrolled
        // off gets its label left of the strip.
        label->setGeometry(origin.x() + header->sectionViewportPosition(column), 0, header->sectionSize(column),
                           height());
        label->show();
    }
}

bool GridHeadings::eventFilter(QObject* watched, QEvent* event)
{
    // Events come also while the grid is destroyed: compare pointers only.
    if (event->type() == QEvent::Resize && watched == viewport_)
        fitColumns();
    else if (watched == grid_ && (event->type() == QEvent::Move || event->type() == QEvent::Show))
        placeLabels();
    return QWidget::eventFilter(watched, event);
}

void GridHeadings::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeLabels();
}

}  // namespace platform::ui
